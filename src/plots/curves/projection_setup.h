// What the horizontal and vertical projections of the mooring system share: the choice of the lines
// and stored curves to draw, the configuration of a chosen line at the vessel's present position, the
// points of a stored curve, the warning of an empty drawing and the plot loop (screen, file, new
// limits). Positions: X1 north, X2 east, X3 down (m); the sixth component is the heading (rad, from
// north towards east).
#pragma once

#include <array>
#include <functional>
#include <span>
#include <string_view>
#include <vector>

namespace pelhor {

// A chosen line or curve in the point tables of a projection: its number, the index of its first
// point (from 0) and its number of points. A line also carries the element counts of its
// characteristic's segments (the segment ends are marked).
struct ProjectedItem {
    int number = 0;
    int first = 0;
    int count = 0;
    std::vector<int> elements;
};

// Everything a projection draws. first and second: the two coordinate tables of the line and curve
// points (north and east in plan; horizontal and vertical in elevation), lines first; contour: the
// vessel contour in the same two coordinates; limits: lower and upper of the first coordinate, then
// of the second.
struct ProjectionDrawing {
    std::vector<ProjectedItem> lines, curves;
    std::vector<float> first, second;
    std::vector<float> contour_first, contour_second;
    std::array<float, 4> limits{};
};

// Carry a line's configuration (coords from line_configuration, n points) or a stored curve's nodes
// (n points of a kind) into the drawing's two tables.
using LineIntoPlane = std::function<void(std::span<const float> coords, int n, std::span<float> first,
                                         std::span<float> second, float fx, float fy, float direction)>;
using CurveIntoPlane = std::function<void(std::span<const float> nodes, int n, std::span<float> first,
                                          std::span<float> second, int kind)>;

// Puts the chosen lines (their configurations at the position) and then the chosen curves into the
// drawing's tables and widens the ranges (first lower, upper, second lower, upper) over them and over
// the contour. False when a line's configuration fails: reported under the routine's name.
bool project_lines_and_curves(std::span<const float, 6> position, std::span<const int> lines,
                              std::span<const int> curves, std::string_view routine, const LineIntoPlane& line_into,
                              const CurveIntoPlane& curve_into, ProjectionDrawing& drawing,
                              std::array<float, 4>& ranges);

// The lines and curves the user chooses: lines in use with a catenary or finite-element
// characteristic that are intact (through the line selection), then curve numbers of the curve store
// ("A" appends every stored curve, "E" ends; a curve may be chosen twice). status negative at the end
// of input.
void choose_lines_and_curves(std::vector<int>& lines, std::vector<int>& curves, int& status);

// The configuration of a line at the vessel position (6 components), with current when its
// characteristic carries it: coords(3, nodes) along the line from the fairlead, across it, depth; the
// fairlead's horizontal place (fx, fy) in heading-turned vessel axes (its tilt included) and the
// line's direction from the fairlead to the anchor relative to the heading (rad), as the projections
// carry the points across. A line whose fairlead lies nearer its anchor than the line hanging straight
// down to the bed and running straight on lies slack, as slack_line lays it (its excess on the bed).
// Returns the number of nodes; LINE_TABULATED for a line whose characteristic is a table (it holds no
// geometry); LINE_SLACK_BUOYED for a line lying slack with a buoy lifting it (its shape is not found);
// or -1 when the configuration fails.
inline constexpr int LINE_TABULATED = -3;
inline constexpr int LINE_SLACK_BUOYED = -4;
int line_configuration(int line, std::span<const float, 6> position, std::vector<float>& coords, float& fx, float& fy,
                       float& direction);

// The element counts of a line characteristic's segments (none when its segment data are not usable).
std::vector<int> segment_elements(int line);

// The nodes of stored curve c (1-based) as x, y, z triples, its kind (0 global, 1 local) and its
// number of nodes; the nodes of the curves before it are skipped. False for a curve not held.
bool stored_curve(int c, std::vector<float>& nodes, int& kind, int& count);

// " ** WARNING **" / "No drawing specified" on the message unit.
void no_drawing_warning();

// The error of a line whose configuration failed: "*** ERROR IN ROUTINE <name> ***" on the message
// unit, then the continue pause.
void projection_line_error(std::string_view routine);

// The dialogue shows "The following curves will be plotted:" and the message unit the chosen curve
// numbers, 16 to a line; or the dialogue shows "No curves will be plotted".
void show_chosen_curves(std::span<const int> curves);

// The n points (x, y, z triples) to carry into the plane, as far as every table holds them.
int projection_point_count(int n, std::span<const float> points, std::span<float> a, std::span<float> b);
// The report of a point count below 1 on the unit, under the routine's name.
void no_points_error(std::string_view routine, int n, int unit);

// Widens minimum and maximum over the first n values of the table.
void UPDRNG(std::span<const float> table, int n, float& minimum, float& maximum);

// Asks the four limits under the heading ("Lower plot limit of x-axis (m), XPMIN", ... for the first
// coordinate, the same with the second axis letter, 'y' or 'z', for the second) until each lower limit
// lies below its upper one. False at the end of input.
bool ask_projection_limits(std::string_view heading, char second_axis, std::array<float, 4>& limits);

// "Plot on screen ?" (or the question given), "Plot to file ?" and "Do you want to set NEW RANGES on
// plot?": plot(1) draws on the screen, plot(0) to a hardcopy device; new ranges ask the limits again.
void projection_plot_loop(std::string_view screen_question, std::string_view limits_heading, char second_axis,
                          std::array<float, 4>& limits, const std::function<void(int screen)>& plot);

}  // namespace pelhor

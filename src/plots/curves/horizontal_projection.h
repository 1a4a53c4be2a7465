// DRAW HORIZONTAL PROJECTION: the mooring system seen from above at the vessel's present position,
// the chosen lines as their computed shapes, chosen stored curves and the vessel contour, drawn with
// equal scales in the plot frame. In the drawing east runs across and north upwards; in the dialogue
// the "x" limits bound north and the "y" limits bound east.
#pragma once

#include <array>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "model/io_units.h"
#include "plots/curves/projection_setup.h"
#include "plots/frame/plot_frame.h"

namespace pelhor {

// The command: asks the lines, curves and vessel contour, computes every point in global axes,
// proposes limits and draws on the screen or a hardcopy device as often as asked. position: X1, X2,
// X3 (m), roll, pitch, heading (rad). status: -1 after a failed allocation (reported), otherwise as on
// entry.
void HORMOO(std::span<float, 6> position, int& status);

namespace horizontal {

// Line points into the plane: each point (x along the line, y across it, z) of the line's own frame is
// turned by the line direction and moved to the fairlead (fx, fy) in vessel axes, then turned by the
// heading and moved to the vessel position (x1, x2): north and east (m). n below 1 is reported on the
// unit and changes nothing.
void TRVPRO(std::span<const float> points, int n, std::span<float> north, std::span<float> east, float fx, float fy,
            float direction, float x1, float x2, float heading, float unused, int unit, int& status);

// Curve points into the plane: kind 1 (vessel axes) turned by the heading and moved to the vessel
// position (x1, x2), any other kind taken as they are.
void TRVPCU(std::span<const float> points, int n, std::span<float> north, std::span<float> east, int kind, float x1,
            float x2, float heading, float unused, int unit, int& status);

}  // namespace horizontal

// The default vessel contour: the fairleads of the lines in use ordered by their direction angles in 0
// to 2 pi, in global axes at the position, closed back to the first (none without lines).
void default_vessel_contour(std::span<const float, 6> position, std::vector<float>& north, std::vector<float>& east);

// The limits HORMOO proposes for the north and east ranges (minimum, maximum each): equal scales, the
// shorter range stretched about its middle to the longer one's length, then every limit times 1.05.
// A range of zero length takes the other's length; two of them become 1 m either side of the point.
// Returns north lower, north upper, east lower, east upper.
std::array<float, 4> equal_scale_limits(float nmin, float nmax, float emin, float emax);

// The plot driver: heading "HORIZONTAL PROJ. OF MOORING SYSTEM", the vessel heading (rad) in the
// caption, the drawing of HORDRW. screen 1: on the screen, 0: to a hardcopy device.
void HORFRM(UnitList& units, std::string& prompt, const ProjectionDrawing& drawing, float heading, int screen);

// The drawing (picture 2) in the diagram area: axes East and North from the limits (first pair
// north, second east), the lines and curves numbered, circles at the ends of the lines' segments, the
// vessel contour.
void HORDRW(int rotation, const PlotRect& area, const ProjectionDrawing& drawing);

// What both projections' drawings begin and draw with.
// The diagram picture (2) in the area: page 0.1-0.9 both ways, the frame, characters of 1/80 of its
// width by 1/40 of its height, marker size 0.006, the three-sided border, clipping on; the box of the
// axes made square where `square` (the plan's equal scales).
void begin_projection_picture(int rotation, const PlotRect& area, bool square);
// A polyline of the drawing in user coordinates (the water surface, the vessel contour).
struct UserPolyline {
    std::span<const float> x, y;
};
// Each item's polyline through its points (x, y tables), and its number where `label` gives its place
// (false for no number; a place outside the box of the axes gives none). Numbers whose places lie
// within a character's width of one another share one label ("2, 3"); each label stands beside one
// of its items anywhere along it inside the box, nearest its places first, clear of the other labels,
// of the items' lines and markers and of `other_ink`, and nearer each of its own items than any other
// ink; where a label finds no such place it is joined with its nearest neighbour. Items from the index
// `kinds_from` on (curves after lines) never share a label with those before it.
using LabelPlace = std::function<bool(const ProjectedItem& item, float& x, float& y)>;
void draw_numbered_items(std::span<const ProjectedItem> items, std::span<const float> x, std::span<const float> y,
                         const LabelPlace& label, std::size_t kinds_from = static_cast<std::size_t>(-1),
                         std::span<const UserPolyline> other_ink = {});
// The number of each line (2 digits) beside its first point, the anchor, inside the box of the axes
// and clear of the point's marker and of the lines: beyond the point, away from its line, or turned
// about the point towards the first side where it fits. A line whose first point lies outside the box
// is not numbered.
void number_line_ends(std::span<const ProjectedItem> lines, std::span<const float> x, std::span<const float> y);
// The marker at the first point of each line, at the end of each of its segments and at its last point.
void mark_segment_ends(std::span<const ProjectedItem> lines, std::span<const float> x, std::span<const float> y,
                       int marker);

}  // namespace pelhor

// The result plots of single lines, restoring forces and line tensions, each drawn in the plot frame:
// the line characteristic diagram, the line profile plot, the restoring-force plot and the tension
// bar-chart plot. The profile and restoring-force drawings belong to the line and static-force
// commands above this library; those commands hand them in.
#pragma once

#include <span>
#include <string>

#include "model/io_units.h"
#include "plots/frame/plot_frame.h"

namespace pelhor {

// Draws a line profile into the diagram area: rotation flag, area, horizontal distance from the
// fairlead and height (m, upwards) of the n nodes, segment count, integers per segment and segment
// table, bottom slope (rad), largest horizontal distance shown (m), equal scaling 1 or 0.
using ProfileDiagram = void (*)(int rotation, const PlotRect& area, std::span<const float> x,
                                std::span<const float> height, int n, int segments, int leading,
                                std::span<const int> segment_table, float bottom_slope, float extent, int equal);

// Draws the restoring force or moment into the diagram area: rotation flag, kind (0 force, 1 moment),
// n points, abscissa, force (N), moment (Nm), largest tension (N), a work table of n reals, area.
using RestoringDiagram = void (*)(int rotation, int kind, int n, std::span<const float> abscissa,
                                  std::span<const float> force, std::span<const float> moment,
                                  std::span<const float> tension, std::span<float> work, const PlotRect& area);

// Line characteristic diagram (picture 2): total tension (solid) and horizontal tension (dashed) in
// kN against the distance to the anchor; n points of the three tables (N, N, m), work n reals.
void PLTTDA(int rotation, const PlotRect& area, std::span<const float> horizontal, std::span<const float> total,
            std::span<const float> distance, int n, std::span<float> work);

// Line profile plot of a line at the fairlead tension (N): x(1) is the fairlead's horizontal distance
// to the anchor, -height(1) the water depth; the extent offered is x(point) for point above 1, else
// x(1). segments, leading, segment_table and bottom_slope are handed on to the drawing. screen 1: on
// the screen, 0: to a plot file.
void PLTPRO(UnitList& units, std::string& prompt, int unused, int line, std::span<const float> x,
            std::span<const float> height, int n, int segments, int leading, std::span<const int> segment_table,
            int point, float tension, float bottom_slope, int screen, ProfileDiagram diagram);

// Restoring force against offset (kind 0) or moment against rotation (kind 1) from the position
// (X1, X2 in m, heading in rad): abscissa (m or deg), force (N), moment (Nm) and largest line tension
// (N), n = 11 points; thrust 1 when the thrusters are included; direction: the offset direction (deg).
void PLTRES(float pi, UnitList& units, std::string& prompt, int unused, int kind, int thrust, float direction,
            float x1, float x2, float heading, std::span<const float> abscissa, std::span<const float> force,
            std::span<const float> moment, std::span<const float> tension, int screen, RestoringDiagram diagram);

// Line tension bar chart: the lines of the list (count of them) with their flags, mean and second
// tension and breaking strength (N, by line number); offset (m) and its direction (rad) for kind -1
// (tension at a specified offset), kind 0 or 1 (maximum tension, 1 with line dynamics), motion 1 HF,
// 2 LF, 3 HF + LF; centres receives the slot centres. minimum: the second tensions are the minimum
// tensions (kinds 0 and 1), and the title and legend say so.
void PLTTEN(UnitList& units, std::string& prompt, int unused, float pi, std::span<const int> list,
            std::span<const int> flags, int count, std::span<const float> mean, std::span<const float> second,
            std::span<const float> breaking, float offset, float direction, int kind, int motion,
            std::span<float> centres, int screen, bool minimum = false);

// The heading of the tension bar chart: kind -1 "LINE TENSION AT SPECIFIED OFFSET", kind 0 or 1
// "MAXIMUM LINE TENSION", or "MINIMUM LINE TENSION" when minimum is set; blank for other kinds.
std::string tension_plot_heading(int kind, bool minimum);

// The bar chart itself (picture 1 in the diagram area): per slot the mean tension plain, the second
// tension hatched, marks at a third and a half of the breaking strength, the tension axis in kN, the
// line numbers and a legend (mode -1 "Tension at specified point", 0 and above "Max. tension", or
// "Min. tension" when minimum is set, below -1 no text). Lines whose flag is 0 keep their slot but get
// no bars.
void TENBAR(int rotation, const PlotRect& area, int mode, std::span<const int> list, std::span<const int> flags,
            int count, std::span<const float> mean, std::span<const float> second, std::span<const float> breaking,
            std::span<float> centres, bool minimum = false);

// Hatches a column (x: entry 1 its left edge, entry 4 its right; y: entry 1 its bottom, entry 2 its
// top) with lines rising to the right at angle t (rad) from the vertical, spacing s measured square to
// them in x units; f is the size of one y unit in x units.
void HACCOL(std::span<const float, 4> x, std::span<const float, 4> y, float s, float t, float f);

}  // namespace pelhor

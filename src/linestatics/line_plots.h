// The plots of a single line: its profile as the line data command computed it, and its tabulated
// characteristic (fairlead and horizontal tension against the distance to the anchor).
#pragma once

#include <span>
#include <string>

#include "model/io_units.h"
#include "plots/frame/plot_frame.h"

namespace pelhor {

// Draws the profile into the diagram area of the plot frame: x the horizontal distance of each node
// from the fairlead (node 1 the anchor), height the node heights (m, upwards), n nodes; the segment
// table holds `leading` integers per segment, the second the segment's element count; the seabed runs
// from the anchor at the bottom slope (rad); the horizontal axis reaches `extent` (m); equal 1 gives
// both axes one scale. Axis ranges always include 0.
void PLLPRO(int rotation, const PlotRect& area, std::span<const float> x, std::span<const float> height, int n,
            int segments, int leading, std::span<const int> segment_table, float bottom_slope, float extent,
            int equal);

// Plot of the characteristic of a line: tenslc and txlc (N) against xllc (m), n points; linpty 1 (a
// direct table) has no water-depth caption; net_depth the water depth under the fairlead (m); work
// n reals. screen non-zero: on the screen; 0: to a plot file with its number from the report pages.
void PLLICH(UnitList& units, std::string& prompt, int unused, int line, int linpty, float net_depth,
            std::span<const float> tenslc, std::span<const float> txlc, std::span<const float> xllc, int n,
            std::span<float> work, int screen);

}  // namespace pelhor

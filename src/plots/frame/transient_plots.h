// The diagrams of a transient after a line breaks, each drawn into the diagram area of the plot frame:
// one line's tension against time, three stacked time series of the motion, and the vessel's track in
// the north-east plane with heading arrows. Times in s, tensions in kN, positions in m, headings in rad
// from north towards east.
#pragma once

#include <span>
#include <string>

#include "plots/frame/plot_frame.h"

namespace pelhor {

// Tension (kN) against time (s) of n points (picture 2).
void PLTTRT(int rotation, int n, std::span<const float> time, std::span<const float> tension, const PlotRect& area);

// Three time series of n values stacked in the area, the first at the top of the page (pictures 3, 4,
// 4 after the border in picture 2); titles end in "*."; time receives 0, dt, 2 dt, ...
void PLTTSR(int rotation, std::span<const std::string, 3> titles, int n, std::span<const float> first,
            std::span<const float> second, std::span<const float> third, std::span<float> time, float dt,
            const PlotRect& area);

// The track of n points (north X1, east X2, heading) with an arrow every `interval` points, the start
// marked, and the fixed point (north, east) marked unless both lie within 0.01 m of zero (picture 2).
void PLTTRK(int rotation, float pi, const PlotRect& area, std::span<const float> north, std::span<const float> east,
            std::span<const float> heading, int n, int interval, float fixed_north, float fixed_east);

// An empty range (lower = upper) made into one that a scale can be chosen for: 0 gives 0-1, a value
// v the range 1 % around it.
void WIDRNG(float& lower, float& upper);

// An arrow of the length centred on (x, y) pointing in the direction (rad, counter-clockwise from the
// x axis), in plot coordinates.
void DRWARR(float pi, float x, float y, float direction, float length);

}  // namespace pelhor

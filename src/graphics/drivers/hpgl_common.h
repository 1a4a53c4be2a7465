// What the HP-GL and pen-plot drivers share: the HP-GL number format, the stroke table of markers drawn
// with the pen, the sweep of an arc through the current point, its end and its centre, and the
// direction of a label.
#pragma once

#include <span>
#include <string>

namespace pelhor {

// A real: "-" when negative, the integer part only when above 0, ".", and one to three decimals
// (value + 0.0005 truncated) with trailing zeros dropped: 0.2 ".2", 5.0 "5.0", 12.3456 "12.346".
std::string hpgl_real(float v);

// Marker strokes on a grid of 0-4 by 0-4 around the marker position; draw: pen down to the grid point.
struct MarkerStroke {
    bool draw;
    int i, j;
};
// The strokes of marker 0-7 (small square, triangle, inverted triangle, plus, cross, square, diamond,
// octagon); marker 8 is 3 and 4 together.
std::span<const MarkerStroke> marker_strokes(int m);

// Sweep in degrees of the arc from the current point to its end d1 about its centre d2 (both relative
// to the current point, components below one device unit dropped): (90 - a) x 2 with a the angle from
// d1 to d2, less 360 for a clockwise arc (reverse 1) short of a full circle. False when the centre
// coincides with the current point.
bool hpgl_arc_sweep(float d1x, float d1y, float& d2x, float& d2y, int reverse, float& sweep);

// Direction (run, rise) of a text baseline scaled to at most 127 in size.
void hpgl_direction(float bx, float by, float& run, float& rise);

}  // namespace pelhor

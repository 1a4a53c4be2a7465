// Geometry of a line at the present vessel position: horizontal distance, direction and vertical
// distance from the fairlead to the anchor; which lines have segment data; where a line stands in a
// list. Axes: X1 north, X2 east, X3 down; vessel axes x forward, y starboard, z down; m and rad.
#pragma once

#include <span>

namespace pelhor {

// Horizontal distance xl, direction (rad in [0, 2pi), from X1 towards X2) and vertical distance zl
// (positive when the anchor is deeper) from a fairlead to its anchor.
// fairlead: (x, y, z) in vessel axes; anchor: (X1, X2, X3) in global axes.
// position: 3 components (X1, X2, heading) or 6 (X1, X2, X3, roll, pitch, yaw). With 3 components the
// fairlead depth is its z plus the reference vertical position of the vessel.
// Returns 0, or -1 when the position has neither 3 nor 6 components (results then undefined).
int ANDIST_D(std::span<const float> fairlead, std::span<const float> position, std::span<const float> anchor,
             float& xl, float& direction, float& zl);

// The reference vertical position (X3, m) of the vessel in the three-degree-of-freedom mode; 0 at
// program start, set by the mooring system initialisation.
void set_reference_vertical_position(float x3);
float reference_vertical_position();

// True when the line's characteristic is computed from segment data (catenary 2 or finite elements 3).
bool LINCFG(int line);

// The first place (1..n) of `line` in list(1..n), or 0. With print 1 a missing line is reported on unit.
int LOCLIN(int line, int n, std::span<const int> list, int print, int unit);

}  // namespace pelhor

// Covariances of the low-frequency rigid-body motion moved from the vessel origin to a point of the
// vessel and turned onto a direction.
#pragma once

#include <span>

#include "services/farray.h"

namespace pelhor {

// C (n x n, n = 3 surge, sway, yaw or n = 6 surge .. yaw; vessel axes) becomes the covariance of the
// motion of the point (r1, r2, r3) in vessel axes, u = x + theta x r, when some point component is
// not 0, and then of that motion in the axes turned by a1 about X3 and a2 about the new X2 (the first
// component along the direction), when some angle is not 0. After the turn the rotational entries
// are 0. Positions and velocities transform alike. status 0, or -1 (C unchanged) unless n is 3 or 6.
void COVTRF(std::span<const float> point, std::span<const float> direction, FArray<float>& c, int& status);

}  // namespace pelhor

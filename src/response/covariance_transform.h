// Covariances of the low-frequency rigid-body motion moved from the vessel origin to a point of the
// vessel and turned onto a direction; and the low-frequency model and force spectra moved and turned
// the same way.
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

// The mass, damping and stiffness matrices m1, m2, m3 (n x n; rows loads, columns motions; vessel
// axes at the origin) of the low-frequency model taken about the point (x, y, z; n = 3 uses x, y) and
// into the axes turned by a1 about X3 and (n = 6) a2 about the new X2, as T X T^T: loads move to the
// point as loads do (moment at the point = moment at the origin - point x force), and with the
// motions taken there likewise the model's response at the point is the response at the origin
// moved as COVTRF moves it. A stage is left out when all of its values are 0.
// status -1 (nothing changed) unless all three are 3 x 3 or 6 x 6; else left as it came.
void MODTRF(std::span<const float> point, std::span<const float> angles, FArray<float>& m1, FArray<float>& m2,
            FArray<float>& m3, int& status);

// The force spectral matrices s(frequency, p, q) (n = 3 or 6 from the second extent) moved and
// turned as the loads of MODTRF. status -1 (nothing changed) unless s is nf x n x n with n 3 or 6.
void SPCTRF(std::span<const float> point, std::span<const float> angles, FArray<float>& s, int& status);

// c := t c t^T for square matrices of one size (n x n), through an intermediate t c.
void congruence(const FArray<float>& t, FArray<float>& c);

}  // namespace pelhor

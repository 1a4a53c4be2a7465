// Standard deviation of a linear response in one sea state, from the amplitudes of its transfer
// function on one frequency grid and a wave spectrum tabulated on another.
#pragma once

#include <span>

namespace pelhor {

// Piecewise-linear interpolation of y(x) at the points xi (straight-line extrapolation on the first or
// last two points outside [x(1), x(nt)]). x must increase strictly, and so must xi when it has more
// than one point. A grid with fewer than two points or out of order is reported on unit 6 and leaves
// yi unchanged. Returns 0, or -1 when the grid was refused.
int LININ(std::span<const float> x, std::span<const float> y, std::span<const float> xi, std::span<float> yi);

// sigma: standard deviation of the response of amplitudes a(omega) in the sea state S(omega_s)
// (trapezoid rule on the response spectrum). An amplitude that the extrapolation makes negative counts
// as 0. sigma is 0 for fewer than two spectrum points or a grid that LININ refuses.
void RESSIG(std::span<const float> a, std::span<const float> omega, std::span<const float> S,
            std::span<const float> omega_s, float& sigma);

}  // namespace pelhor

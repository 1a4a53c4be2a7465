// Equivalent linear damping and stiffness of the low-frequency vessel model for a Gaussian motion
// about the mean position: the Gaussian least-squares fit of the total static force to the velocity
// (at the mean position) and to the displacement (at rest), over a Gauss-Hermite grid.
#pragma once

#include <functional>
#include <span>

#include "services/farray.h"

namespace pelhor {

// The total static force on the vessel, with the arguments of the total-force routine: force out
// (n values in the vessel's axes at the heading of the position), position (n values, global axes,
// heading last), velocity (n values, global axes), message unit, status (0, negative on a failure; a
// failure may also be told by raising the program-wide error flag).
using StaticForce = std::function<void(std::span<float> force, std::span<const float> position,
                                       std::span<const float> velocity, int unit, int& status)>;

// Damping b and stiffness k (n x n; rows force, columns motion; vessel axes at the mean heading) for
// the motion of position covariance cx and velocity covariance cv (n x n, lower triangles used, same
// axes) about the mean position (n = 3 surge, sway, yaw or 6; global axes, heading last):
// b = -E[F v^T] cv^-1 with the force at the mean position, k = -E[F d^T] cx^-1 at rest, the force of
// each displaced sample turned from its own heading's axes to the mean heading's. points (n x M) and
// weights (M) form the grid of standard normal variables (M a whole n-th power, at least 2 per
// dimension). A covariance that is not positive definite loses the correlations of the degree of
// freedom where its factorisation stops; a degree of freedom without variance gets no column.
// status 0; -1 after a report (bad sizes, a failed factorisation); the force's negative status (or -1
// when it raised the error flag) at the first failed evaluation, which ends the computation.
void EQVLIN(std::span<const float> mean, const FArray<float>& cx, const FArray<float>& cv, const FArray<float>& points,
            std::span<const float> weights, FArray<float>& b, FArray<float>& k, int unit, int& status,
            const StaticForce& fmtot);

}  // namespace pelhor

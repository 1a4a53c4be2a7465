// Directions and weights of a short-crested sea: cos^n spreading about the main direction.
#pragma once

#include <span>

namespace pelhor {

// For k = 1..N: direction k = theta0 + theta_k with theta_k = -pi/2 + k pi/(N + 1), and weight k
// = |cos theta_k|^n divided by the sum over all k (the weights add up to 1). With N = 11 the
// directions run from theta0 - 75 deg to theta0 + 75 deg in steps of 15 deg; they are not
// reduced to [0, 2 pi). N is bounded by the lengths of the two output arrays.
void DIRFAC(const float& theta0, const float& n, const int& N, std::span<float> directions, std::span<float> weights);

}  // namespace pelhor

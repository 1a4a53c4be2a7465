/*
 * Steps across the half circle about the main direction, storing raw cosine powers and their sum,
 * then divides by the sum. A second pass replaces the weights if that sum is unusable.
 */
#include "environment/directional_spreading.h"

#include "numerics/geometry.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace pelhor {

void DIRFAC(const float& theta0, const float& n, const int& N, std::span<float> directions, std::span<float> weights) {
    const int count = std::clamp(N, 0, static_cast<int>(std::min(directions.size(), weights.size())));
    if (count == 0) return;
    // Uses N, not the clamped count, so short arrays keep the spacing and lose the last
    // directions.
    const float step = PI_F / static_cast<float>(N + 1);
    // The step is added before use, which leaves out both ends, where the cosine vanishes.
    float theta = -1.5707964f;
    float sum = 0.0f;
    float largest = 0.0f;
    float smallest = 1.0f;
    for (int k = 0; k < count; ++k) {
        theta += step;
        const auto kk = static_cast<std::size_t>(k);
        directions[kk] = theta0 + theta;
        weights[kk] = std::pow(std::fabs(std::cos(theta)), n);
        sum += weights[kk];
        largest = std::max(largest, std::fabs(std::cos(theta)));
        smallest = std::min(smallest, std::fabs(std::cos(theta)));
    }
    // The negated test also catches a NaN sum.
    if (!(sum > 0.0f) || !std::isfinite(sum)) {
        // A very large exponent underflows (a very negative one overflows) the raw weights: weigh
        // against the largest (smallest) cosine instead, which gives the same normalised weights.
        const float reference = n >= 0.0f ? largest : smallest;
        sum = 0.0f;
        theta = -1.5707964f;
        for (int k = 0; k < count; ++k) {
            theta += step;
            const auto kk = static_cast<std::size_t>(k);
            weights[kk] = reference > 0.0f ? std::pow(std::fabs(std::cos(theta)) / reference, n) : 1.0f;
            sum += weights[kk];
        }
    }
    for (int k = 0; k < count; ++k) weights[static_cast<std::size_t>(k)] /= sum;
}

}  // namespace pelhor

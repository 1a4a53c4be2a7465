#include "numerics/tolerance.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>

namespace pelhor {

namespace {
float tolerance = 1.0e-5f;
}

bool FEQTOL(const float& a, const float& b) {
    const float difference = std::fabs(a - b);
    return difference < tolerance;
}

void FEQSET(const float& t) { tolerance = std::fabs(t); }

void SRTIDX(std::span<const float> values, std::span<int> index, std::optional<int> order) {
    // an index list shorter than the values cannot hold their permutation: sort what fits
    const std::size_t n = std::min(values.size(), index.size());
    for (std::size_t i = 0; i < n; ++i) index[i] = static_cast<int>(i + 1);
    const bool ascending = !order.has_value() || *order >= 1;
    constexpr float largest = 3.4028235e38f;
    // Each pass brings the first strict extreme of what is left to position c, exchanging on the
    // way with every better value it meets.
    for (std::size_t c = 0; c < n; ++c) {
        float best = ascending ? largest : -largest;
        for (std::size_t r = c; r < n; ++r) {
            const float v = values[static_cast<std::size_t>(index[r] - 1)];
            if (ascending ? v < best : v > best) {
                std::swap(index[c], index[r]);
                best = v;
            }
        }
    }
}

}  // namespace pelhor

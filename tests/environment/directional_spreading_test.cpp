#include "environment/directional_spreading.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <numeric>

namespace pelhor {
namespace {

TEST(Dirfac, CosineSquaredOverElevenDirections) {
    std::array<float, 11> dirs{}, weights{};
    DIRFAC(1.0f, 2.0f, 11, dirs, weights);
    // cos^2 over -75 .. 75 deg in steps of 15 sums to 6: weights cos^2(theta_k)/6
    const double expected[11] = {0.0111645, 0.0416667, 0.0833333, 0.125, 0.1555021, 1.0 / 6.0,
                                 0.1555021, 0.125, 0.0833333, 0.0416667, 0.0111645};
    for (int k = 0; k < 11; ++k) {
        EXPECT_NEAR(weights[k], expected[k], 1e-6) << k;
        EXPECT_NEAR(weights[k], weights[10 - k], 1e-6) << k;
        EXPECT_NEAR(dirs[k], 1.0 + (k - 5) * 3.14159265 / 12.0, 1e-5) << k;
    }
    EXPECT_NEAR(std::accumulate(weights.begin(), weights.end(), 0.0), 1.0, 1e-6);
}

TEST(Dirfac, LargeAndNonIntegerExponents) {
    std::array<float, 11> dirs{}, weights{};
    // exponent 1.5: |cos|^1.5 normalised (python: 0.0197405 at -75 deg, 0.1499213 in the middle)
    DIRFAC(0.0f, 1.5f, 11, dirs, weights);
    EXPECT_NEAR(weights[0], 0.0197405f, 1e-6f);
    EXPECT_NEAR(weights[5], 0.1499213f, 1e-6f);
    // a huge exponent puts all the weight on the middle direction and still sums to 1
    struct Case { float n, middle; };
    // python: cos(k 15 deg)^200 normalised gives 0.9980549 in the middle; 1e6 leaves only the middle
    for (const Case c : {Case{200.0f, 0.9980549f}, Case{1.0e6f, 1.0f}}) {
        const float n = c.n;
        DIRFAC(0.0f, n, 11, dirs, weights);
        EXPECT_NEAR(weights[5], c.middle, 1e-5f) << n;
        EXPECT_NEAR(std::accumulate(weights.begin(), weights.end(), 0.0), 1.0, 1e-6) << n;
    }
    // an even count has no middle direction; the two nearest share the weight
    std::array<float, 4> d4{}, w4{};
    DIRFAC(0.0f, 1000.0f, 4, d4, w4);
    EXPECT_NEAR(w4[1], 0.5f, 1e-4f);
    EXPECT_NEAR(w4[2], 0.5f, 1e-4f);
    EXPECT_NEAR(w4[0] + w4[3], 0.0f, 1e-6f);
}

}  // namespace
}  // namespace pelhor

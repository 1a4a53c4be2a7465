#include "environment/wave_number.h"

#include <gtest/gtest.h>

namespace pelhor {
namespace {

// References: the exact root of omega^2 = g k tanh(k h) (Newton's method to convergence in double
// precision, by hand), g = 9.81.
TEST(WaveNumber, RootOfTheDispersionRelation) {
    struct Case { float omega, depth, k; int steps; };
    const Case cases[] = {{1.0f, 1000.0f, 0.101937f, 0}, {0.5f, 20.0f, 0.039026f, 4}, {1.0f, 10.0f, 0.121582f, -1},
                          {2.0f, 5.0f, 0.420144f, -1}, {0.3f, 50.0f, 0.014672f, -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.depth);
        int status = 1, steps = -1;
        const float k = WAVN(3.1415927f, c.omega, 9.81f, c.depth, status, steps);
        EXPECT_EQ(status, 0);
        EXPECT_NEAR(k, c.k, 2e-6f);
        if (c.steps >= 0) {
            EXPECT_EQ(steps, c.steps);
        }
    }
}

TEST(WaveNumber, StillSeaAndNoDepth) {
    int status = 1;
    EXPECT_EQ(WAVN(3.1415927f, 0.0f, 9.81f, 50.0f, status), 0.0f);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(WAVN(3.1415927f, 1.0f, 9.81f, 0.0f, status), 0.0f);
    EXPECT_EQ(status, -1);
    EXPECT_EQ(WAVN(3.1415927f, 1.0f, 9.81f, -3.0f, status), 0.0f);
    EXPECT_EQ(status, -1);
}

// The switch to deep water: at 2 pi g/(omega^2 h) = 0.3 exactly the iteration still runs.
TEST(WaveNumber, DeepWaterSwitch) {
    int status = 0, steps = -1;
    const float h = 2.0f * 3.1415927f * 9.81f / 0.29f;  // ratio just below 0.3
    WAVN(3.1415927f, 1.0f, 9.81f, h, status, steps);
    EXPECT_EQ(steps, 0);
    WAVN(3.1415927f, 1.0f, 9.81f, 2.0f * 3.1415927f * 9.81f / 0.31f, status, steps);
    EXPECT_GT(steps, 0);
}

}  // namespace
}  // namespace pelhor

// The 3 x 3 balance of three lines of OPTIMUM LINE TENSIONS: solved by cofactors, a singular or nearly
// singular set of columns refused rather than solved with a shifted determinant.
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "mooring/optimum_tensions.h"

namespace {

using pelhor::det3;
using pelhor::singular3;
using pelhor::solve3;
using Column = std::array<float, 3>;

TEST(OptimumTensions, BalanceOfThreeLinesSolvedByHand) {
    // lines at 45, 135, 225 deg from (50, 20), (-50, 20), (-50, -20): columns (cos, sin, x sin - y cos);
    // by hand x1 - x2 - x3 = -241.42, x1 + x2 - x3 = 100, x1 - x2 + x3 = 100 give x = (100, 170.71, 170.71)
    const float c = std::cos(0.78539816f);
    const Column a{c, c, 30.0f * c}, b{-c, c, -30.0f * c}, d{-c, -c, 30.0f * c};
    // det = c^3 det[[1, -1, -1], [1, 1, -1], [30, -30, 30]] = 120 c^3
    EXPECT_NEAR(det3(a, b, d), 120.0f * c * c * c, 1e-3f);
    const Column r{-170.71f, 70.71f, 2121.3f};
    Column x{};
    ASSERT_TRUE(solve3(a, b, d, r, x));
    EXPECT_NEAR(x[0], 100.0f, 0.02f);
    EXPECT_NEAR(x[1], 170.71f, 0.02f);
    EXPECT_NEAR(x[2], 170.71f, 0.02f);
}

TEST(OptimumTensions, SingularBasesAreRefused) {
    struct Case {
        Column a, b, c;
        bool singular;
    };
    const Case cases[] = {
        // two parallel lines from the same fairlead: no moment to balance with
        {{1.0f, 0.0f, 5.0f}, {1.0f, 0.0f, 5.0f}, {0.0f, 1.0f, 2.0f}, true},
        // the determinant -1e-6 that a shifted determinant would turn into a division by zero
        {{1.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, -1.0e-6f}, true},
        // moment arms of 30 m: the entries' scale decides, not the determinant's size alone
        {{1.0e-3f, 0.0f, 0.0f}, {0.0f, 1.0e-3f, 0.0f}, {0.0f, 0.0f, 1.0e-3f}, false},
        {{0.7071f, 0.7071f, 21.2f}, {-0.7071f, 0.7071f, -21.2f}, {-0.7071f, -0.7071f, 21.2f}, false},
    };
    for (const auto& k : cases) {
        EXPECT_EQ(singular3(det3(k.a, k.b, k.c), k.a, k.b, k.c), k.singular);
        Column x{7.0f, 7.0f, 7.0f};
        EXPECT_EQ(solve3(k.a, k.b, k.c, Column{1.0f, 1.0f, 1.0f}, x), !k.singular);
        if (k.singular) {
            EXPECT_EQ(x, (Column{7.0f, 7.0f, 7.0f}));
        }
    }
}

}  // namespace

#include "linedynamics/wave_kinematics.h"

#include <gtest/gtest.h>

#include <cmath>

#include "line_fixture.h"

namespace pelhor {
namespace {

constexpr double PI_SINGLE = 3.1415927410125732;

TEST(Dpwavn, RootOfTheDispersionRelation) {
    // references: the root of w^2 = g k tanh(k H) (bisection here), g 9.81
    struct Case { double w, H, k; };
    const Case cases[] = {{0.5, 100, 0.0257797372}, {1.0, 20, 0.1050360087}, {0.3, 50, 0.0146724247},
                          {2.0, 100, 0.4077471967}};
    for (const Case& c : cases) {
        double lo = 1e-9, hi = 10.0;
        for (int i = 0; i < 200; ++i) {
            const double m = 0.5 * (lo + hi);
            (9.81 * m * std::tanh(m * c.H) > c.w * c.w ? hi : lo) = m;
        }
        EXPECT_NEAR(lo, c.k, 5e-9 * c.k) << c.w;  // the quoted values carry ten digits
        EXPECT_NEAR(DPWAVN(PI_SINGLE, c.w, 9.81, c.H, test::OUT_UNIT), lo, 1e-9 * lo) << c.w;
    }
    EXPECT_EQ(DPWAVN(PI_SINGLE, 2.0, 9.81, 100, test::OUT_UNIT), 4.0 / 9.81);  // deep water, no iteration
    EXPECT_EQ(DPWAVN(PI_SINGLE, 0.0, 9.81, 100, test::OUT_UNIT), 0.0);
}

TEST(Depatt, AttenuationPairs) {
    struct Case { double z, h, v; };
    const Case cases[] = {{-20, 0.368020, 0.367773}, {0, 1.000091, 1.0}, {-100, 0.013477, 0.0}};
    for (const Case& c : cases) {
        double pair[2] = {-1, -1};
        DEPATT(0.05, 100.0, c.z, pair);
        EXPECT_NEAR(pair[0], c.h, 1e-6) << c.z;
        EXPECT_NEAR(pair[1], c.v, 1e-6) << c.z;
    }
    double pair[2];
    DEPATT(1.0, 60.0, -3.0, pair);  // k h >= 50: exp(k z)
    EXPECT_EQ(pair[0], std::exp(-3.0));
    EXPECT_EQ(pair[1], std::exp(-3.0));
    DEPATT(1.0, 60.0, -50.0, pair);
    EXPECT_EQ(pair[0], 0.0);
}

}  // namespace
}  // namespace pelhor

#include "numerics/interpolation.h"

#include <gtest/gtest.h>

#include <vector>

namespace pelhor {
namespace {

TEST(Linip2, StraightLineThroughTwoPoints) {
    struct Case { float x1, y1, x2, y2, x, y; };
    // Hand values of the straight line through the two points.
    const Case cases[] = {
        {0.0f, 0.0f, 2.0f, 4.0f, 1.0f, 2.0f},     // midpoint
        {1.0f, 10.0f, 3.0f, 20.0f, 1.0f, 10.0f},  // at the first point
        {1.0f, 10.0f, 3.0f, 20.0f, 3.0f, 20.0f},  // at the second point
        {1.0f, 10.0f, 3.0f, 20.0f, 5.0f, 30.0f},  // extrapolated above
        {1.0f, 10.0f, 3.0f, 20.0f, 0.0f, 5.0f},   // extrapolated below
        {3.0f, 20.0f, 1.0f, 10.0f, 2.0f, 15.0f},  // points given in descending order
    };
    for (const auto& c : cases) EXPECT_FLOAT_EQ(LINIP2(c.x1, c.y1, c.x2, c.y2, c.x), c.y) << c.x;
}

TEST(Linip2, EqualAbscissaeGiveFirstValue) {
    EXPECT_EQ(LINIP2(2.0f, 7.0f, 2.0f, 9.0f, 2.0f), 7.0f);
    EXPECT_EQ(LINIP2(2.0f, 7.0f, 2.0f, 9.0f, 5.0f), 7.0f);
}

TEST(Dzero2, ClearsNTimesMValuesOnly) {
    std::vector<double> a(12, 3.5);
    DZERO2(a, 2, 5);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(a[i], 0.0);
    EXPECT_EQ(a[10], 3.5);
    EXPECT_EQ(a[11], 3.5);
}

TEST(Dzero2, NonPositiveCountsLeaveArray) {
    std::vector<double> a(4, 1.0);
    DZERO2(a, 0, 3);
    DZERO2(a, 3, -1);
    DZERO2(a, -2, -2);
    for (double v : a) EXPECT_EQ(v, 1.0);
    DZERO2(a, 10, 10);  // never beyond the array
    for (double v : a) EXPECT_EQ(v, 0.0);
}

}  // namespace
}  // namespace pelhor

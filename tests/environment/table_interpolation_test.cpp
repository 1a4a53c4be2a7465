#include "environment/table_interpolation.h"

#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <vector>

namespace pelhor {
namespace {

// Table over X = 0, 1, 3 with two components: c1 = 2x + 1 (straight), c2 = 10, 20, 0.
const std::vector<float> X{0.0f, 1.0f, 3.0f};
const std::vector<float> T{1.0f, 3.0f, 7.0f, 10.0f, 20.0f, 0.0f};

TEST(Intvec, InsideAndAtTheEnds) {
    struct Case { float x, r1, r2, d1, d2; };
    // Hand values of the piecewise straight lines; end rows without slope outside and at the ends.
    const Case cases[] = {
        {-1.0f, 1.0f, 10.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 10.0f, 0.0f, 0.0f}, {0.5f, 2.0f, 15.0f, 2.0f, 10.0f},
        {1.0f, 3.0f, 20.0f, 2.0f, -10.0f}, {2.0f, 5.0f, 10.0f, 2.0f, -10.0f}, {3.0f, 7.0f, 0.0f, 0.0f, 0.0f},
        {4.0f, 7.0f, 0.0f, 0.0f, 0.0f},
    };
    for (const auto& c : cases) {
        std::array<float, 2> r{}, d{};
        INTVEC(r, d, c.x, X, T, 3);
        EXPECT_FLOAT_EQ(r[0], c.r1) << c.x;
        EXPECT_FLOAT_EQ(r[1], c.r2) << c.x;
        EXPECT_FLOAT_EQ(d[0], c.d1) << c.x;
        EXPECT_FLOAT_EQ(d[1], c.d2) << c.x;
    }
}

TEST(Intvec, LeadingDimensionOfALargerTable) {
    // the same table stored with room for 5 points per column
    const std::vector<float> big{1.0f, 3.0f, 7.0f, -1.0f, -1.0f, 10.0f, 20.0f, 0.0f, -1.0f, -1.0f};
    std::array<float, 2> r{}, d{};
    INTVEC(r, d, 2.0f, X, big, 3, 5);
    EXPECT_FLOAT_EQ(r[0], 5.0f);
    EXPECT_FLOAT_EQ(r[1], 10.0f);
}

TEST(Intvec, ContinuousAcrossNorth) {
    // directions 0 .. 2 pi with equal end rows: values just either side of north agree
    const std::vector<float> dirs{0.0f, 3.1415927f, 6.2831853f};
    const std::vector<float> vals{5.0f, -5.0f, 5.0f};
    std::array<float, 1> a{}, b{}, d{};
    INTVEC(a, d, 1.0e-4f, dirs, vals, 3);
    INTVEC(b, d, 6.2830853f, dirs, vals, 3);
    EXPECT_NEAR(a[0], b[0], 1e-3f);
}

TEST(Fndint, WalksEveryIntervalOnceAndInterpolatesAtTheFirstPoint) {
    std::array<float, 2> r{}, d{};
    int i = 1;
    FNDINT(r, d, 0.0f, X, T, 3, i);
    // exactly at X(1): on the first interval, with its slope
    EXPECT_EQ(i, 1);
    EXPECT_FLOAT_EQ(r[0], 1.0f);
    EXPECT_FLOAT_EQ(d[0], 2.0f);
    std::vector<int> seen;
    for (float x : {0.25f, 0.75f, 1.5f, 2.5f}) {
        FNDINT(r, d, x, X, T, 3, i);
        EXPECT_FLOAT_EQ(r[0], 2.0f * x + 1.0f) << x;
        seen.push_back(i);
    }
    EXPECT_EQ(seen, (std::vector<int>{1, 1, 2, 2}));
    FNDINT(r, d, 5.0f, X, T, 3, i);
    EXPECT_EQ(i, 3);
    EXPECT_FLOAT_EQ(r[1], 0.0f);
    EXPECT_FLOAT_EQ(d[1], 0.0f);
    // below the table from the first point: the end row
    i = 1;
    FNDINT(r, d, -2.0f, X, T, 3, i);
    EXPECT_EQ(i, 1);
    EXPECT_FLOAT_EQ(r[0], 1.0f);
    EXPECT_FLOAT_EQ(d[0], 0.0f);
    // below X(i) from a later index: extrapolated on the interval ending at i
    i = 3;
    FNDINT(r, d, 0.5f, X, T, 3, i);
    EXPECT_EQ(i, 2);
    EXPECT_FLOAT_EQ(r[1], 25.0f);  // 20 - 10 (0.5 - 1)
    // an index outside the table starts from the first point
    i = 99;
    FNDINT(r, d, 0.5f, X, T, 3, i);
    EXPECT_EQ(i, 1);
    EXPECT_FLOAT_EQ(r[1], 15.0f);
}

TEST(Intwgt, IndexAndWeight) {
    struct Case { float x; int k; float w; };
    // w T(k) + (1 - w) T(k+1) reproduces the straight line between the points.
    const Case cases[] = {{-1.0f, 1, 1.0f}, {0.0f, 1, 1.0f}, {0.25f, 1, 0.75f}, {1.0f, 2, 1.0f},
                          {2.5f, 2, 0.25f}, {3.0f, 2, 0.0f}, {7.0f, 2, 0.0f}};
    for (const auto& c : cases) {
        int k = -1;
        float w = -1.0f;
        INTWGT(k, w, c.x, X);
        EXPECT_EQ(k, c.k) << c.x;
        EXPECT_FLOAT_EQ(w, c.w) << c.x;
    }
    const std::vector<float> one{2.0f};
    int k = -1;
    float w = -1.0f;
    INTWGT(k, w, 1.0f, one);
    EXPECT_EQ(k, 1);
    EXPECT_EQ(w, 1.0f);
    INTWGT(k, w, 3.0f, one);
    EXPECT_EQ(k, 0);
    EXPECT_EQ(w, 0.0f);
}

TEST(TableInterpolation, NotANumberStaysInsideTheTable) {
    // A NaN abscissa passes every "outside" test and is never below a table point; the search must
    // stop at the table's end (the last row, no slope) instead of reading past it.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    std::array<float, 2> r{-1.0f, -1.0f}, d{-1.0f, -1.0f};
    INTVEC(r, d, nan, X, T, 3);
    EXPECT_EQ(r[0], 7.0f);
    EXPECT_EQ(r[1], 0.0f);
    EXPECT_EQ(d[0], 0.0f);
    int k = -1;
    float w = -1.0f;
    INTWGT(k, w, nan, X);
    EXPECT_EQ(k, 2);
    EXPECT_EQ(w, 0.0f);
    int i = 1;
    FNDINT(r, d, nan, X, T, 3, i);
    EXPECT_EQ(i, 3);
    EXPECT_EQ(r[0], 7.0f);
}

TEST(Fndint, EqualAbscissaeBelowTheStartTakeTheFirstRow) {
    // X = 0, 1, 1, 3 (a repeated point); starting at index 3 with x = 0.5, the interval ending at 3
    // has no width: the row of its first point (3, 20) with slope 0, not a division by zero.
    const std::vector<float> x4{0.0f, 1.0f, 1.0f, 3.0f};
    const std::vector<float> t4{1.0f, 3.0f, 3.0f, 7.0f, 10.0f, 20.0f, 20.0f, 0.0f};
    std::array<float, 2> r{}, d{};
    int i = 3;
    FNDINT(r, d, 0.5f, x4, t4, 4, i);
    EXPECT_EQ(i, 2);
    EXPECT_EQ(r[0], 3.0f);
    EXPECT_EQ(r[1], 20.0f);
    EXPECT_EQ(d[0], 0.0f);
    EXPECT_EQ(d[1], 0.0f);
}

}  // namespace
}  // namespace pelhor

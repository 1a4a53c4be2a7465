/*
 * Checks piecewise linear interpolation and the response standard deviation built on it. RESSIG
 * brings an amplitude curve onto the frequencies of the wave spectrum, integrates amplitude
 * squared times spectrum by trapezoids and gives the square root. LININ reports a refused grid by
 * status -1 and screen lines, while RESSIG has no status and shows the same trouble as a sigma of
 * zero.
 */
#include "hydroprecalc/response_sigma.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "hydro_fixture.h"

namespace pelhor {
namespace {

using test::ScratchDir;
using test::screen_lines;

TEST(Linin, InterpolatesInsideAndExtrapolatesOnTheEndIntervals) {
    const std::vector<float> x{1, 2, 4}, y{1, 3, 2};
    // hand values of the broken line through (1,1), (2,3), (4,2) and its end segments produced
    struct Case { float xi, yi; };
    // Outside the grid the end slopes carry on: at 0 the first slope 2 gives 1 - 2 = -1, at 6 the
    // last slope -0.5 gives 2 - 1 = 1.
    const Case cases[] = {{0.0f, -1.0f}, {1.0f, 1.0f}, {1.5f, 2.0f}, {3.0f, 2.5f}, {4.0f, 2.0f}, {6.0f, 1.0f}};
    for (const auto& c : cases) {
        // 99 is no expected value, so a call that returns 0 without writing fails.
        std::vector<float> out(1, 99.0f);
        ASSERT_EQ(LININ(x, y, std::vector<float>{c.xi}, out), 0);
        EXPECT_NEAR(out[0], c.yi, 1e-6) << c.xi;
    }
    std::vector<float> xi{0.5f, 1.5f, 2.5f, 4.0f}, out(4);
    ASSERT_EQ(LININ(x, y, xi, out), 0);
    EXPECT_NEAR(out[0], 0.0f, 1e-6);
    EXPECT_NEAR(out[1], 2.0f, 1e-6);
    EXPECT_NEAR(out[2], 2.75f, 1e-6);
    EXPECT_NEAR(out[3], 2.0f, 1e-6);
}

TEST(Linin, RefusesAShortOrUnorderedGridWithItsMessages) {
    ScratchDir dir;
    std::vector<float> out{7.0f};
    auto lines = screen_lines(dir, [&] { EXPECT_EQ(LININ(std::vector<float>{1}, std::vector<float>{1}, std::vector<float>{1}, out), -1); });
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "          *** ERROR IN LININ *** N1=   1");
    lines = screen_lines(dir, [&] {
        EXPECT_EQ(LININ(std::vector<float>{0, 2, 1}, std::vector<float>{1, 1, 1}, std::vector<float>{1}, out), -1);
    });
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "          *** ERROR IN LININ *** ");
    // The pair's indices, its two values and their difference 1 - 2, in columns six wide, hence no
    // blank before the minus.
    EXPECT_EQ(lines[1], "ARGUMENTS NOT IN INCREASING ORDER  2  3 2.000 1.000-1.000");
    // the points asked for are checked too
    lines = screen_lines(dir, [&] {
        // Two equal points are refused as well: the order must be strictly increasing.
        std::vector<float> two(2);
        EXPECT_EQ(LININ(std::vector<float>{0, 1}, std::vector<float>{1, 1}, std::vector<float>{1, 1}, two), -1);
    });
    EXPECT_EQ(lines.size(), 2u);
    // The refused calls given this vector left it untouched.
    EXPECT_EQ(out[0], 7.0f);
}

TEST(Ressig, StandardDeviationByTrapezoidOfTheResponseSpectrum) {
    const std::vector<float> ws{1, 2, 3, 4};
    struct Case { std::vector<float> omega, a, S; float sigma; };
    const Case cases[] = {
        // unit amplitude: sqrt(m0), m0 = (1+2)/2 + (2+3)/2 + (3+2)/2 = 6.5 by hand
        {{0.5f, 5.0f}, {1, 1}, {1, 2, 3, 2}, std::sqrt(6.5f)},
        // amplitudes 1, 0.5, 0 and a clipped -0.5: (1 + 0.25)/2 + 0.25/2 = 0.75
        {{1, 2}, {1, 0.5f}, {1, 1, 1, 1}, 0.866025f},
        // no sea: nothing
        {{1, 2}, {1, 0.5f}, {0, 0, 0, 0}, 0.0f},
    };
    for (const auto& c : cases) {
        // No standard deviation is negative, so the zero case also proves that sigma was written.
        float sigma = -1.0f;
        RESSIG(c.a, c.omega, c.S, ws, sigma);
        EXPECT_NEAR(sigma, c.sigma, 1e-5);
    }
}

TEST(Ressig, GivesZeroForTooFewSpectrumPointsOrARefusedGrid) {
    ScratchDir dir;
    float sigma = -1.0f;
    // One spectrum point leaves no interval to integrate over.
    RESSIG(std::vector<float>{1, 1}, std::vector<float>{1, 2}, std::vector<float>{1}, std::vector<float>{1}, sigma);
    EXPECT_EQ(sigma, 0.0f);
    sigma = -1.0f;
    const auto lines = screen_lines(dir, [&] {
        RESSIG(std::vector<float>{1}, std::vector<float>{1}, std::vector<float>{1, 1}, std::vector<float>{1, 2}, sigma);
    });
    EXPECT_EQ(sigma, 0.0f);
    EXPECT_EQ(lines.size(), 1u);
}

}  // namespace
}  // namespace pelhor

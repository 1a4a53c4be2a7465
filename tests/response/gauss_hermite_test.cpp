/*
 * Checks the quadrature rule that GAUSHERM builds against tabulated one-dimensional values, then
 * its moments, its symmetry, the point order of a two-dimensional grid and its error reports.
 * Points are numbered from one but the weights sit in a zero-based vector, so point m goes with
 * weights[m - 1]. A successful call sizes both outputs itself, while a refused one must leave them
 * as they were.
 */
#include "response/gauss_hermite.h"

#include <gtest/gtest.h>

#include <cmath>

#include "capture.h"

namespace pelhor {
namespace {

using test::contains;
using test::report_unit;
using test::reports;

// Reference points and weights: the published Gauss-Hermite abscissas and weights (weight exp(-x^2)),
// scaled by sqrt(2) and 1/sqrt(pi) to the standard normal distribution.
TEST(Gausherm, OneDimensionalRulesMatchThePublishedValues) {
    struct Case { int n, k; double z, v; };
    const double s3 = std::sqrt(3.0);
    const Case cases[] = {
        {3, 1, -s3, 1.0 / 6},        {3, 2, 0.0, 2.0 / 3},          {3, 3, s3, 1.0 / 6},
        {4, 1, -2.33441422, 0.04587585}, {4, 2, -0.74196378, 0.45412415}, {4, 3, 0.74196378, 0.45412415},
        {4, 4, 2.33441422, 0.04587585},  {10, 1, -4.8594628, 4.3106526e-6}, {10, 10, 4.8594628, 4.3106526e-6},
        {10, 5, -0.48493571, 0.34464233}, {10, 6, 0.48493571, 0.34464233},
    };
    for (const auto& c : cases) {
        FArray<float> points;
        std::vector<float> weights;
        // Starts at a value other than success, so the check for 0 also proves that the call sets
        // the status.
        int status = 9;
        GAUSHERM(1, c.n, points, weights, report_unit, status);
        ASSERT_EQ(status, 0);
        ASSERT_EQ(points.extent(2), c.n);
        // The tolerance is relative with a floor of 2e-6, because the middle abscissa of the
        // three-point rule is 0 and would otherwise allow no error.
        EXPECT_NEAR(points(1, c.k), c.z, 2e-6 * std::max(1.0, std::abs(c.z))) << c.n << " " << c.k;
        EXPECT_NEAR(weights[static_cast<std::size_t>(c.k - 1)], c.v, 2e-6 * c.v) << c.n << " " << c.k;
    }
}

TEST(Gausherm, WeightsSumToOneAndTheRuleIsSymmetric) {
    for (int n = 2; n <= 10; ++n) {
        FArray<float> points;
        std::vector<float> weights;
        int status = 0;
        GAUSHERM(2, n, points, weights, report_unit, status);
        ASSERT_EQ(status, 0);
        const int total = n * n;
        double sum = 0.0, second = 0.0;
        for (int m = 1; m <= total; ++m) {
            sum += weights[static_cast<std::size_t>(m - 1)];
            second += weights[static_cast<std::size_t>(m - 1)] * points(1, m) * points(1, m);
            // Reversing the point number negates both coordinates. With n = 3, point 1 mirrors
            // point 9, and point 5 mirrors itself, so it must lie at zero.
            EXPECT_FLOAT_EQ(points(1, m), -points(1, total + 1 - m));
            EXPECT_FLOAT_EQ(points(2, m), -points(2, total + 1 - m));
        }
        EXPECT_NEAR(sum, 1.0, 1e-6) << n;
        EXPECT_NEAR(second, 1.0, 1e-5) << n;  // unit variance of the standard normal variable
    }
}

TEST(Gausherm, TwoDimensionalGridRunsTheFirstCoordinateFastest) {
    FArray<float> points;
    std::vector<float> weights;
    int status = 0;
    GAUSHERM(2, 3, points, weights, report_unit, status);
    ASSERT_EQ(status, 0);
    ASSERT_EQ(points.extent(1), 2);
    ASSERT_EQ(points.extent(2), 9);
    const float s3 = std::sqrt(3.0f);
    EXPECT_NEAR(points(1, 1), -s3, 1e-6);
    EXPECT_NEAR(points(2, 1), -s3, 1e-6);
    EXPECT_NEAR(points(1, 2), 0.0, 1e-6);
    EXPECT_NEAR(points(2, 2), -s3, 1e-6);
    // A row holds three points, so point 4 opens the second row: the first coordinate returns to
    // -sqrt(3) and the second steps to 0.
    EXPECT_NEAR(points(1, 4), -s3, 1e-6);
    EXPECT_NEAR(points(2, 4), 0.0, 1e-6);
    // Point 5 is the grid centre, weighted by the product (2/3)^2 = 4/9; the corner below gets
    // (1/6)^2 = 1/36.
    EXPECT_NEAR(weights[4], 4.0 / 9, 1e-7);
    EXPECT_NEAR(points(1, 9), s3, 1e-6);
    EXPECT_NEAR(points(2, 9), s3, 1e-6);
    EXPECT_NEAR(weights[8], 1.0 / 36, 1e-8);
}

TEST(Gausherm, BadCountsAreReportedAndLeaveTheOutputs) {
    struct Case { int d, n; std::vector<std::string> expected; };
    const Case cases[] = {
        {1, 1, {" *********** ERROR  1 in GAUSHERM ************", " Gauss-Hermite integration requested with  1 points.",
                "  Must be in range 2 - 10"}},
        {2, 11, {" *********** ERROR  1 in GAUSHERM ************", " Gauss-Hermite integration requested with 11 points.",
                 "  Must be in range 2 - 10"}},
        {0, 3, {" *********** ERROR  2 in GAUSHERM ************", " Number of dimensions must be positive"}},
    };
    for (const auto& c : cases) {
        // Recognisable contents of size one, which show whether a refused call resized or
        // overwrote the outputs.
        FArray<float> points(1, 1, 1, 7.0f);
        std::vector<float> weights{5.0f};
        int status = 0;
        const auto lines = reports([&] { GAUSHERM(c.d, c.n, points, weights, report_unit, status); });
        EXPECT_EQ(status, -1);
        ASSERT_GE(lines.size(), c.expected.size() + 1);
        // The offset skips the first captured line, whose text is not checked.
        for (std::size_t i = 0; i < c.expected.size(); ++i) EXPECT_EQ(lines[i + 1], c.expected[i]);
        EXPECT_EQ(points.size(), 1u);
        EXPECT_EQ(points(1, 1), 7.0f);
        EXPECT_EQ(weights, std::vector<float>{5.0f});
    }
}

}  // namespace
}  // namespace pelhor

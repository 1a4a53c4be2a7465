// The line profile drawing on the captured instruction stream: axis ranges that always include 0,
// equal scaling of the axes, and the seabed along its slope from the anchor.
#include "linestatics/line_plots.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "../plots/frame/plot_fixture.h"
#include "graphics/core/devices.h"
#include "graphics/core/diagram/diagram_state.h"

namespace pelhor {
namespace {

using test::PlotTest;

const PlotRect area{0.25f, 1.13f, 0.09f, 0.97f};
// A profile from the anchor (785.5 m from the fairlead, 110 m deep) to the fairlead 10 m deep, in one
// segment of 3 elements.
const std::array<float, 4> x{785.5f, 400.0f, 120.0f, 0.0f}, height{-110.0f, -110.0f, -60.0f, -10.0f};
const std::array<int, 5> segment{0, 3, 0, 0, 0};

TEST_F(PlotTest, ProfileAxesIncludeZeroAndScaleEqually) {
    NITDEV(90);
    for (const int equal : {0, 1}) {
        PLLPRO(0, area, x, height, 4, 1, 5, segment, 0.0f, 785.5f, equal);
        const auto& r = KAVDIA.axis_range;
        // every height below 0 and every distance above it: the vertical axis still reaches 0, the
        // horizontal one starts there
        EXPECT_EQ(r[0][0], 0.0f) << equal;
        EXPECT_GE(r[0][1], 785.5f) << equal;
        EXPECT_LE(r[1][0], -110.0f) << equal;
        EXPECT_GE(r[1][1], 0.0f) << equal;
        if (equal == 1) {
            EXPECT_FLOAT_EQ(r[0][1] - r[0][0], r[1][1] - r[1][0]);
        } else {
            EXPECT_LT(r[1][1] - r[1][0], r[0][1] - r[0][0]);
        }
    }
}

// On a diagram area wider than high (a screen page widened for its text) or higher than wide, equal
// scales keep the Part of the square: the box of the axes is made square and the axes' ends span equal
// lengths, so a metre across is as long as a metre up and the axes end where the rule puts them (the
// horizontal axis from 0, the vertical one about the middle of its range).
TEST_F(PlotTest, EqualScalesOnAnAreaThatIsNotSquare) {
    NITDEV(90);
    for (const PlotRect& r : {PlotRect{0.1f, 1.3f, 0.1f, 0.9f}, PlotRect{0.3f, 0.9f, 0.05f, 0.95f}}) {
        PLLPRO(0, r, x, height, 4, 1, 5, segment, 0.0f, 785.5f, 1);
        const auto& page = KAVDIA.page_range;
        const auto& axis = KAVDIA.axis_range;
        EXPECT_NEAR(page[0][1] - page[0][0], page[1][1] - page[1][0], 1.0e-5f) << r[1];
        EXPECT_FLOAT_EQ(axis[0][1] - axis[0][0], axis[1][1] - axis[1][0]) << r[1];
        EXPECT_EQ(axis[0][0], 0.0f);
    }
}

TEST_F(PlotTest, SeabedRunsFromTheAnchorAlongItsSlope) {
    NITDEV(90);
    const float slope = 0.05f;
    clear();
    PLLPRO(0, area, x, height, 4, 1, 5, segment, slope, 785.5f, 0);
    const auto drawn = segments(sent());
    ASSERT_FALSE(drawn.empty());
    // the last piece: from the anchor to below the fairlead, rising 785.5 tan(0.05) = 39.31 m
    float ax = 0, ay = 0, fx = 0, fy = 0;
    PLOPAG(785.5f, -110.0f, ax, ay);
    PLOPAG(0.0f, -110.0f + 785.5f * std::tan(slope), fx, fy);
    const auto& last = drawn.back();
    EXPECT_NEAR(last.x0, ax, 1e-5f);
    EXPECT_NEAR(last.y0, ay, 1e-5f);
    EXPECT_NEAR(last.x1, fx, 1e-5f);
    EXPECT_NEAR(last.y1, fy, 1e-5f);
    // the diagram, then its drawing again in a picture clipped at the axes' box
    EXPECT_EQ(pictures(sent()), (std::vector<int>{2, 2}));
}

}  // namespace
}  // namespace pelhor

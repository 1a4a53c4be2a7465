// The plan view of the mooring system: line and curve points carried into the north-east plane (by
// hand-turned points), the proposed equal-scale limits, the default vessel contour through the
// fairleads in the order of their line directions, and what the drawing puts on the captured
// instruction stream.
#include "plots/curves/horizontal_projection.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "../../model/test_support.h"
#include "../frame/plot_fixture.h"
#include "graphics/core/devices.h"
#include "graphics/core/diagram/diagram_state.h"
#include "model/system_data.h"

namespace pelhor {
namespace {

using test::PlotTest;

constexpr float PI = 3.14159265f;
constexpr float DEG = PI / 180.0f;

TEST(HorizontalProjection, LinePointsAreTurnedByLineDirectionAndHeading) {
    struct Case {
        float x, y;            // point in the line's frame
        float fx, fy, dir;     // fairlead (vessel axes), line direction
        float x1, x2, heading; // vessel position
        float north, east;
    };
    // by hand: (x, y) turned by dir plus the fairlead, that turned by the heading plus the position;
    // e.g. (100, 5) at 90 deg -> (-5, 100), + (50, 10) = (45, 110), at heading 90 -> (-110, 45),
    // + (100, 200) = (-10, 245)
    const Case cases[] = {{100, 5, 50, 10, 90 * DEG, 100, 200, 90 * DEG, -10, 245},
                          {0, 0, 50, 10, 90 * DEG, 100, 200, 90 * DEG, 90, 250},
                          {100, 0, 50, 10, 0, 100, 200, 0, 250, 210},
                          {30, 0, 0, 0, 45 * DEG, 0, 0, 45 * DEG, 0, 30}};
    for (const auto& c : cases) {
        const float points[3] = {c.x, c.y, 77.0f};
        float north[1] = {0}, east[1] = {0};
        int status = 0;
        horizontal::TRVPRO(points, 1, north, east, c.fx, c.fy, c.dir, c.x1, c.x2, c.heading, 0.0f, 6, status);
        EXPECT_NEAR(north[0], c.north, 1e-3f) << c.x << " " << c.y;
        EXPECT_NEAR(east[0], c.east, 1e-3f) << c.x << " " << c.y;
        EXPECT_EQ(status, 0);
    }
}

TEST(HorizontalProjection, LocalCurvesTurnWithTheVesselGlobalOnesStay) {
    // (10, 0) in vessel axes at heading 90 deg lies 10 m east of the vessel at (100, 200)
    const float points[6] = {10.0f, 0.0f, 5.0f, -3.0f, 4.0f, 6.0f};
    float north[2] = {}, east[2] = {};
    int status = 0;
    horizontal::TRVPCU(points, 2, north, east, 1, 100.0f, 200.0f, 90 * DEG, 0.0f, 6, status);
    EXPECT_NEAR(north[0], 100.0f, 1e-4f);
    EXPECT_NEAR(east[0], 210.0f, 1e-4f);
    EXPECT_NEAR(north[1], 96.0f, 1e-4f);  // (-3, 4) -> (-4, -3)
    EXPECT_NEAR(east[1], 197.0f, 1e-4f);
    horizontal::TRVPCU(points, 2, north, east, 0, 100.0f, 200.0f, 90 * DEG, 0.0f, 6, status);
    EXPECT_EQ(north[0], 10.0f);
    EXPECT_EQ(east[0], 0.0f);
    EXPECT_EQ(north[1], -3.0f);
    EXPECT_EQ(east[1], 4.0f);
}

TEST(HorizontalProjection, NoPointsIsReportedAndChangesNothing) {
    test::ScratchDir dir;
    test::CapturedUnit unit(dir, 14);
    const float points[3] = {1, 2, 3};
    float north[1] = {42.0f}, east[1] = {43.0f};
    int status = 0;
    horizontal::TRVPRO(points, 0, north, east, 0, 0, 0, 0, 0, 0, 0, 14, status);
    horizontal::TRVPCU(points, -2, north, east, 1, 0, 0, 0, 0, 14, status);
    EXPECT_EQ(north[0], 42.0f);
    EXPECT_EQ(east[0], 43.0f);
    const auto lines = unit.lines();
    const std::vector<std::string> expected{"     *** ERROR IN ROUTINE TRVPRO ***",
                                            "     NUMBER OF POINTS, NPL MUST BE GREATER THAN ZERO",
                                            "     NPL =      0",
                                            "     *** ERROR IN ROUTINE TRVPCU ***",
                                            "     NUMBER OF POINTS, NPL MUST BE GREATER THAN ZERO",
                                            "     NPL =     -2"};
    EXPECT_EQ(lines, expected);
}

TEST(HorizontalProjection, RangesWidenOverTheTable) {
    const float table[4] = {3.0f, -2.0f, 8.0f, 100.0f};
    float lo = 1.0e10f, hi = -1.0e10f;
    UPDRNG(table, 3, lo, hi);
    EXPECT_EQ(lo, -2.0f);
    EXPECT_EQ(hi, 8.0f);  // the fourth value is not among the three
    UPDRNG(table, 1, lo, hi);
    EXPECT_EQ(lo, -2.0f);
    EXPECT_EQ(hi, 8.0f);
}

TEST(HorizontalProjection, ProposedLimitsHaveEqualScalesAndAMargin) {
    struct Case {
        std::array<float, 4> range;  // north min, max, east min, max
        std::array<float, 4> limits;
    };
    // by hand: the shorter range stretched about its middle to the longer one's length, then x 1.05
    const Case cases[] = {
        {{0, 100, 0, 50}, {0, 105, -26.25f, 78.75f}},     // east 25 +- 50
        {{0, 20, 0, 100}, {-42, 63, 0, 105}},             // north 10 +- 50
        {{10, 20, 10, 20}, {10.5f, 21, 10.5f, 21}},       // both above zero: the lower one moves up too
        {{5, 5, 7, 7}, {4.2f, 6.3f, 6.3f, 8.4f}},         // a single point: 1 m either side
        {{5, 5, 0, 40}, {-15.75f, 26.25f, 0, 42}},        // no north extent: east's length
        {{-30, 10, 3, 3}, {-31.5f, 10.5f, -17.85f, 24.15f}}  // no east extent: north's length
    };
    for (const auto& c : cases) {
        const auto l = equal_scale_limits(c.range[0], c.range[1], c.range[2], c.range[3]);
        for (std::size_t k = 0; k < 4; ++k) EXPECT_NEAR(l[k], c.limits[k], 1e-4f) << c.range[0] << " " << k;
    }
}

// Four lines whose directions are 315, 45, 225 and 135 degrees (lines 1-4), fairleads at (+-40, +-20)
// on the side they leave from.
void four_lines() {
    MOORING_DAT.reset();
    SYSDIM.lines_in_use = SYSDIM.lines_read = 4;
    const float angles[4] = {315, 45, 225, 135};
    const float fx[4] = {40, 40, -40, -40}, fy[4] = {-20, 20, -20, 20};
    for (int l = 1; l <= 4; ++l) {
        const auto k = static_cast<std::size_t>(l - 1);
        MOORING_DAT.line_list(l) = l;
        MOORING_DAT.alfa(l) = angles[k] * DEG - (l == 1 ? 2 * PI : 0.0f);  // -45 deg counts as 315
        MOORING_DAT.tpx1(l) = fx[k];
        MOORING_DAT.tpx2(l) = fy[k];
    }
}

TEST(HorizontalProjection, DefaultVesselContourFollowsTheLineDirections) {
    four_lines();
    // 45 (line 2), 135 (line 4), 225 (line 3), 315 (line 1), back to line 2; at heading 90 deg a vessel
    // point (x, y) lies at (100 - y, 10 + x)
    const std::array<float, 6> position{100, 10, 0, 0, 0, 90 * DEG};
    std::vector<float> north, east;
    default_vessel_contour(position, north, east);
    const float expected_north[5] = {80, 80, 120, 120, 80}, expected_east[5] = {50, -30, -30, 50, 50};
    ASSERT_EQ(north.size(), 5u);
    for (std::size_t k = 0; k < 5; ++k) {
        EXPECT_NEAR(north[k], expected_north[k], 1e-3f) << k;
        EXPECT_NEAR(east[k], expected_east[k], 1e-3f) << k;
    }
    SYSDIM.lines_in_use = 0;
    default_vessel_contour(position, north, east);
    EXPECT_TRUE(north.empty());
    MOORING_DAT.reset();
    SYSDIM.reset();
}

TEST_F(PlotTest, PlanDrawsTheClosedContourAndEachLineWithItsSegmentEnds) {
    NITDEV(90);
    four_lines();
    ProjectionDrawing d;
    default_vessel_contour(std::array<float, 6>{0, 0, 0, 0, 0, 0}, d.contour_first, d.contour_second);
    // one line of 5 points due north from (0, 0), two segments of 1 and 3 elements
    d.first = {0, 10, 20, 30, 40};
    d.second = {0, 0, 0, 0, 0};
    d.lines.push_back({7, 0, 5, {1, 3}});
    d.limits = {-50, 50, -50, 50};
    clear();
    HORDRW(0, {0.1f, 0.9f, 0.1f, 0.9f}, d);
    MOORING_DAT.reset();
    SYSDIM.reset();
    const auto s = segments(sent());
    const auto page = [](float north, float east) {
        float px = 0, py = 0;
        PLOPAG(east, north, px, py);
        return std::array<float, 2>{px, py};
    };
    const auto drawn = [&](std::array<float, 2> a, std::array<float, 2> b) {
        for (const auto& g : s)
            if (std::abs(g.x0 - a[0]) < 1e-5f && std::abs(g.y0 - a[1]) < 1e-5f && std::abs(g.x1 - b[0]) < 1e-5f &&
                std::abs(g.y1 - b[1]) < 1e-5f)
                return true;
        return false;
    };
    // the quadrilateral through the fairleads of 45, 135, 225, 315 degrees and back
    const float n[5] = {40, -40, -40, 40, 40}, e[5] = {20, 20, -20, -20, 20};
    for (std::size_t k = 0; k < 4; ++k)
        EXPECT_TRUE(drawn(page(n[k], e[k]), page(n[k + 1], e[k + 1]))) << k;
    for (int k = 0; k < 4; ++k)
        EXPECT_TRUE(drawn(page(10.0f * static_cast<float>(k), 0), page(10.0f * static_cast<float>(k + 1), 0))) << k;
    // circles (marker 7) at point 1, at 2 (after one element), at 5 (after four, the last point); the
    // line itself runs straight up the page, so strokes beside it are the circles'
    const auto circled = [&](float north) {
        const auto p = page(north, 0);
        for (const auto& g : s)
            for (const auto& q : {std::array<float, 2>{g.x0, g.y0}, std::array<float, 2>{g.x1, g.y1}})
                if (std::abs(q[0] - p[0]) > 1e-4f && std::hypot(q[0] - p[0], q[1] - p[1]) < 0.02f) return true;
        return false;
    };
    EXPECT_TRUE(circled(0));
    EXPECT_TRUE(circled(10));
    EXPECT_FALSE(circled(20));
    EXPECT_FALSE(circled(30));
    EXPECT_TRUE(circled(40));
}

TEST_F(PlotTest, PlanNumbersLinesBesideTheirFirstPointAndCurvesHalfWay) {
    NITDEV(90);
    ProjectionDrawing d;
    // line 4 of 2 points due north from (0, 0); curve 6 of 5 points due east from (-40, -40)
    d.first = {0, 40, -40, -40, -40, -40, -40};
    d.second = {0, 0, -40, -30, -20, -10, 0};
    d.lines.push_back({4, 0, 2, {1}});
    d.curves.push_back({6, 2, 5, {}});
    d.limits = {-50, 50, -50, 50};
    clear();
    HORDRW(0, {0.1f, 0.9f, 0.1f, 0.9f}, d);
    const auto words = sent();
    // the number, written in a field of 2 from the point, has its digit's strokes in the second
    // character cell (1/80 wide, 1/40 high on this square area) after the point
    const auto strokes_after = [&](float north, float east) {
        float x = 0, y = 0;
        PLOPAG(east, north, x, y);
        int n = 0;
        for (const auto& p : graphics_test::points_of(words))
            n += p.x >= x + 1.0f / 80.0f - 1e-5f && p.x <= x + 2.0f / 80.0f + 1e-5f && p.y >= y - 1e-5f &&
                 p.y <= y + 1.0f / 40.0f + 1e-5f;
        return n;
    };
    // line 4 beside its first point, beyond it away from the line (which runs north): below the
    // point, across its column, clear of its circle (radius 0.003 of the device's unit, 1.25 page
    // units on this area of 0.8: 0.00375) by three quarters of a character's width; not with its
    // corner on the point
    constexpr float CIRCLE = 0.00375f, GAP = 0.75f / 80.0f;
    float x0 = 0, y0 = 0;
    PLOPAG(0, 0, x0, y0);
    int below = 0, too_near = 0;
    for (const auto& p : graphics_test::points_of(words)) {
        const float d = std::hypot(p.x - x0, p.y - y0);
        if (std::abs(p.x - x0) > 1.0f / 80.0f || p.y >= y0 - 1e-5f || p.y < y0 - 0.04f || d < CIRCLE + 1e-4f) continue;
        ++below;
        too_near += d < CIRCLE + GAP - 1e-5f;
    }
    EXPECT_GT(below, 2);
    EXPECT_EQ(too_near, 0);
    EXPECT_EQ(strokes_after(0, 0), 0);
    EXPECT_EQ(strokes_after(40, 0), 0);       // not at its last
    // curve 6 beside point 1 + 5 div 2 = 3, its nearest clear place: within two characters of it
    // across and up (the curve runs east: above or below it), not at its first point
    const auto strokes_beside = [&](float north, float east) {
        float x = 0, y = 0;
        PLOPAG(east, north, x, y);
        int n = 0;
        for (const auto& p : graphics_test::points_of(words))
            n += std::abs(p.x - x) <= 2.0f / 80.0f && std::abs(p.y - y) <= 2.0f / 40.0f;
        return n;
    };
    EXPECT_GT(strokes_beside(-40, -20), 2);
    EXPECT_EQ(strokes_after(-40, -40), 0);
}

}  // namespace
}  // namespace pelhor

// The elevation of the mooring system: points projected on the plane ROTZ (by hand), the scaling of
// tables, where a line crosses the label height, and what the drawing puts on the captured
// instruction stream (the water surface, the line numbers at the label height).
#include "plots/curves/vertical_projection.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "../../model/test_support.h"
#include "../frame/plot_fixture.h"
#include "graphics/core/devices.h"
#include "graphics/core/diagram/diagram_state.h"

namespace pelhor {
namespace {

using test::PlotTest;

constexpr float DEG = 3.14159265f / 180.0f;

TEST(VerticalProjection, LinePointsAreProjectedOnThePlane) {
    // a line due east (direction 90 deg at heading 0) from a fairlead at the vessel origin: ROTZ 90
    // shows its full horizontal length, ROTZ 0 none of it; the across coordinate is not used
    const float points[6] = {0.0f, 0.0f, 10.0f, 500.0f, 30.0f, 110.0f};
    struct Case {
        float rotz, h0, h1;
    };
    const Case cases[] = {{90 * DEG, 0, 500}, {0, 0, 0}, {45 * DEG, 0, 353.5534f}, {180 * DEG, 0, 0}};
    for (const auto& c : cases) {
        float h[2] = {}, v[2] = {};
        int status = 0;
        vertical::TRVPRO(points, 2, h, v, 0, 0, 90 * DEG, 0, 0, 0, c.rotz, 6, status);
        EXPECT_NEAR(h[0], c.h0, 1e-3f) << c.rotz;
        EXPECT_NEAR(h[1], c.h1, 1e-2f) << c.rotz;
        EXPECT_EQ(v[0], 10.0f);
        EXPECT_EQ(v[1], 110.0f);
    }
    // with the vessel at (100, 200), heading 90 deg and the fairlead at (50, 10): the fairlead lies at
    // (100 - 10, 200 + 50); a point 100 m along direction 0 (ahead) at (90, 350); ROTZ 0 gives north
    const float ahead[3] = {100.0f, 0.0f, 50.0f};
    float h[1] = {}, v[1] = {};
    int status = 0;
    vertical::TRVPRO(ahead, 1, h, v, 50, 10, 0, 100, 200, 90 * DEG, 0, 6, status);
    EXPECT_NEAR(h[0], 90.0f, 1e-3f);
    vertical::TRVPRO(ahead, 1, h, v, 50, 10, 0, 100, 200, 90 * DEG, 90 * DEG, 6, status);
    EXPECT_NEAR(h[0], 350.0f, 1e-3f);
}

TEST(VerticalProjection, CurvePointsAreProjectedOnThePlane) {
    // (10, 0, 5) in vessel axes at heading 90 deg and vessel (100, 200) is global (100, 210)
    const float points[3] = {10.0f, 0.0f, 5.0f};
    float h[1] = {}, v[1] = {};
    int status = 0;
    vertical::TRVPCU(points, 1, h, v, 1, 100, 200, 90 * DEG, 90 * DEG, 0, 6, status);
    EXPECT_NEAR(h[0], 210.0f, 1e-3f);
    EXPECT_EQ(v[0], 5.0f);
    vertical::TRVPCU(points, 1, h, v, 1, 100, 200, 90 * DEG, 0, 0, 6, status);
    EXPECT_NEAR(h[0], 100.0f, 1e-3f);
    vertical::TRVPCU(points, 1, h, v, 0, 100, 200, 90 * DEG, 0, 0, 6, status);
    EXPECT_NEAR(h[0], 10.0f, 1e-5f);
}

TEST(VerticalProjection, TablesAreScaledAndAnEmptyOneRefused) {
    test::ScratchDir dir;
    test::CapturedUnit unit(dir, 14);
    float table[3] = {1.0f, -2.0f, 3.0f};
    int status = 0;
    CRMUL(table, 2, -1.0f, 14, status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(table[0], -1.0f);
    EXPECT_EQ(table[1], 2.0f);
    EXPECT_EQ(table[2], 3.0f);
    CRMUL(table, 0, -1.0f, 14, status);
    EXPECT_EQ(status, -1);
    EXPECT_EQ(table[0], -1.0f);
    const auto lines = unit.lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "     *** ERROR IN ROUTINE CRMUL ***");
    EXPECT_EQ(lines[1], "     NUMBER OF POINT MUST BE GREATER THAN ZERO, NP =      0");
}

TEST(VerticalProjection, LabelWhereTheLineCrossesTheHeight) {
    struct Case {
        std::vector<float> h, v;
        float minimum, maximum, height;
        int found;
        float position;
    };
    // by hand: linear between the two points around the height
    const Case cases[] = {
        {{0, 100, 200}, {-10, -110, -110}, 0, 200, -60, 1, 50},     // going down from above
        {{0, 100}, {-110, -10}, 0, 200, -60, 1, 50},                  // going up from below
        {{0, 40, 100}, {-10, -20, -70}, 0, 200, -60, 1, 88},          // the third point first below
        {{0, 100}, {-10, -110}, 60, 200, -60, 0, 0},                  // crossing left of the limits
        {{0, 100}, {-10, -110}, 0, 50, -60, 1, 50},                   // on the limit: still inside
        {{0, 100, 200}, {-10, -20, -30}, 0, 200, -60, 0, 0},          // never reaches the height
        {{0, 100}, {-60, -60}, 0, 200, -60, 0, 0},                    // along the height, never below
    };
    for (const auto& c : cases) {
        float position = -1;
        int found = -1;
        LABPOS(c.minimum, c.maximum, c.h, c.v, static_cast<int>(c.h.size()), c.height, position, found);
        EXPECT_EQ(found, c.found) << c.h.size() << " " << c.minimum;
        if (c.found == 1) {
            EXPECT_NEAR(position, c.position, 1e-4f);
        }
    }
}

TEST_F(PlotTest, ElevationDrawsTheWaterSurfaceAndNumbersLinesAtTheLabelHeight) {
    NITDEV(90);
    ProjectionDrawing d;
    // line 3 from the fairlead at 10 m to an anchor 100 m deep 400 m away (drawn heights negated);
    // line 8 stays between 10 and 20 m depth
    d.first = {0, 400, 0, 400};
    d.second = {-10, -100, -10, -20};
    d.lines.push_back({3, 0, 2, {1}});
    d.lines.push_back({8, 2, 2, {1}});
    d.limits = {0, 400, 0, 100};  // depths; drawn from -100 to 0
    clear();
    VRTDRW(0, {0.1f, 0.9f, 0.1f, 0.9f}, d);
    const auto words = sent();
    const auto s = segments(words);
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    PLOPAG(0, 0, x0, y0);
    PLOPAG(400, 0, x1, y1);
    bool surface = false;
    for (const auto& g : s)
        surface = surface || (std::abs(g.x0 - x0) < 1e-5f && std::abs(g.y0 - y0) < 1e-5f &&
                              std::abs(g.x1 - x1) < 1e-5f && std::abs(g.y1 - y1) < 1e-5f);
    EXPECT_TRUE(surface);
    // label height 0.75 x (-100 + 0) = -75: line 3 crosses it at 400 x 65 / 90 m and gets its number
    // "3" beside that point, off the line (strokes within three character cells of 1/80 either side
    // and a row of 1/40 above or below it); line 8 never crosses it: nothing else is drawn in that
    // band inside the diagram
    float lx = 0, ly = 0;
    PLOPAG(400.0f * 65.0f / 90.0f, -75.0f, lx, ly);
    int in_label = 0, elsewhere = 0;
    for (const auto& p : graphics_test::points_of(words)) {
        // inside the box of the axes, from 0.1 across (the depth axis's labels stand left of it)
        if (p.y < ly - 1.0f / 40.0f - 1e-5f || p.y > ly + 1.0f / 40.0f + 1e-5f || p.x < 0.1f || p.x > 0.95f) continue;
        if (p.x >= lx - 3.0f / 80.0f - 1e-5f && p.x <= lx + 3.0f / 80.0f + 1e-5f)
            ++in_label;
        else
            ++elsewhere;
    }
    EXPECT_GT(in_label, 5);
    EXPECT_EQ(elsewhere, 0);
}

}  // namespace
}  // namespace pelhor

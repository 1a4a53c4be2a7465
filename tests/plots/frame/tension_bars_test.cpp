// The tension bar chart and its column hatching on the captured instruction stream: slot centres and
// drawing units by hand, bars only for flagged lines, level marks at a third and a half of the breaking
// strength, the legend text by mode, the captions of the tension plot, and hatch lines whose angle and
// spacing follow from the column's geometry.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "../../model/test_support.h"
#include "services/text.h"
#include "graphics/core/devices.h"
#include "graphics/core/diagram/axes.h"
#include "graphics/core/lines.h"
#include "graphics/core/pictures.h"
#include "graphics/core/text.h"
#include "graphics/core/transformations.h"
#include "plot_fixture.h"
#include "plots/frame/result_plots.h"

namespace pelhor {
namespace {

using test::PlotTest;
using test::Segment;

const PlotRect area{0.25f, 1.13f, 0.09f, 0.97f};

// Four lines 1-4 in slots 1-4: mean 100, 200, 300, 400 kN, second 1.5 times that, breaking strength
// 1000 kN; the largest value is 600 kN.
// The chart's height in drawing units: the rounded scale over 0 to 1.01 x the largest value (kN) / 0.7.
float chart_height(float largest_kN) {
    float start = 0, end = 0, step = 0;
    NICLAB(0.0f, largest_kN * 1.01f, 5, start, end, step);
    return (end - start) / 0.7f;
}

struct Chart {
    std::array<int, 4> list{1, 2, 3, 4};
    std::array<int, 100> flags{};
    std::array<float, 100> mean{}, second{}, breaking{};
    std::array<float, 4> centres{};
    Chart() {
        for (int l = 1; l <= 4; ++l) {
            const auto k = static_cast<std::size_t>(l - 1);
            flags[k] = 1;
            mean[k] = 1.0e5f * static_cast<float>(l);
            second[k] = 1.5f * mean[k];
            breaking[k] = 1.0e6f;
        }
    }
    void draw(int rotation, int mode, bool minimum = false) {
        TENBAR(rotation, area, mode, list, flags, 4, mean, second, breaking, centres, minimum);
    }
};

TEST_F(PlotTest, SlotCentresAndDrawingUnitsInBothOrientations) {
    // W = 4 / 0.7 = 5.714286; the frame runs from 0.16 W = 0.914286 to 0.94 W = 5.371429, four slots of
    // 1.114286 with their centres half a slot in
    const std::array<float, 4> expected{1.471429f, 2.585714f, 3.700000f, 4.814286f};
    NITDEV(90);
    for (const int rotation : {0, 1}) {
        Chart c;
        clear();
        c.draw(rotation, 0);
        for (std::size_t k = 0; k < 4; ++k) EXPECT_NEAR(c.centres[k], expected[k], 2e-6f) << rotation;
        const auto w = window(sent());
        // turned, the window's axes change places
        const float H = chart_height(600.0f);
        const std::array<float, 4> upright{0.0f, 5.714286f, 0.0f, H}, turned{0.0f, H, 0.0f, 5.714286f};
        for (std::size_t k = 0; k < 4; ++k)
            EXPECT_NEAR(w[k], (rotation == 1 ? turned : upright)[k], 1e-3f) << rotation << " " << k;
        EXPECT_EQ(pictures(sent()), std::vector<int>{1});
    }
}

// The pieces lying within the column from x = left to right that reach above the base line y0.
int pieces_above(const std::vector<Segment>& s, float left, float right, float y0) {
    int n = 0;
    for (const auto& g : s)
        if (std::min(g.x0, g.x1) >= left - 1e-4f && std::max(g.x0, g.x1) <= right + 1e-4f &&
            std::max(g.y0, g.y1) > y0 + 1e-3f)
            ++n;
    return n;
}

TEST_F(PlotTest, BarsAndLevelMarksOnlyForFlaggedLines) {
    NITDEV(90);
    Chart c;
    c.flags[1] = 0;        // line 2 keeps its slot without bars
    c.breaking[2] = 1.0f;  // line 3: no level marks
    clear();
    c.draw(0, 0);
    const auto drawn = segments(sent());
    // the scale is set by line 4; the base line lies at 0.18 H
    const float y0 = 0.18f * chart_height(600.0f), q = 1.114286f / 4.0f;
    EXPECT_EQ(pieces_above(drawn, c.centres[1] - q, c.centres[1] + q, y0), 0);
    EXPECT_GT(pieces_above(drawn, c.centres[0] - q, c.centres[0] + q, y0), 6);
    // level marks: pieces of 2q from the bar's left edge at y0 + 1000/3 and y0 + 500 kN
    auto marks = [&](int slot) {
        std::vector<float> heights;
        const float left = c.centres[static_cast<std::size_t>(slot)] - q;
        for (const auto& g : drawn)
            if (std::abs(g.x0 - left) < 1e-4f && std::abs(g.x1 - (left + 2 * q)) < 1e-4f && g.y0 == g.y1)
                heights.push_back(g.y0);
        return heights;
    };
    const auto first = marks(0);
    ASSERT_EQ(first.size(), 2u);
    EXPECT_NEAR(first[0], y0 + 1000.0f / 3.0f, 1e-3f);
    EXPECT_NEAR(first[1], y0 + 500.0f, 1e-3f);
    EXPECT_TRUE(marks(1).empty());
    EXPECT_TRUE(marks(2).empty());
    // the plain bar of line 1: up its left side to 100 kN
    bool plain = false;
    for (const auto& g : drawn)
        plain = plain || (std::abs(g.x0 - (c.centres[0] - q)) < 1e-4f && std::abs(g.y0 - y0) < 1e-3f &&
                          std::abs(g.x1 - g.x0) < 1e-4f && std::abs(g.y1 - (y0 + 100.0f)) < 1e-3f);
    EXPECT_TRUE(plain);
}

TEST_F(PlotTest, LegendTextByMode) {
    NITDEV(90);
    SOFCHA(0);
    struct Case {
        int mode;
        bool minimum;
        const char* text;
    };
    const Case cases[] = {{-1, false, "Tension at specified point"}, {0, false, "Max. tension"},
                          {1, false, "Max. tension"},                {-2, false, ""},
                          {0, true, "Min. tension"},                 {1, true, "Min. tension"}};
    for (const auto& k : cases) {
        Chart c;
        clear();
        c.draw(0, k.mode, k.minimum);
        const std::string text = graphics_test::hardware_text(sent());
        EXPECT_NE(text.find("Mean tension"), std::string::npos);
        EXPECT_EQ(text.find("Tension at specified point") != std::string::npos, k.mode == -1) << k.mode;
        EXPECT_EQ(text.find("Max. tension") != std::string::npos, k.mode >= 0 && !k.minimum) << k.mode;
        EXPECT_EQ(text.find("Min. tension") != std::string::npos, k.mode >= 0 && k.minimum) << k.mode;
        // line numbers in three columns, the axis values in eight without decimals
        EXPECT_NE(text.find("  1  2  3  4Line no."), std::string::npos) << text;
        EXPECT_NE(text.find("      0.    100.    200."), std::string::npos) << text;
    }
}

// Hatch lines of a column 0..1 x 0..1: every piece ends on the column's outline, runs at the angle t
// from the vertical in the frame where one y unit is f x units, and the pieces lie s apart square to
// their direction there.
TEST_F(PlotTest, HatchLinesFollowAngleSpacingAndFactor) {
    NITDEV(90);
    const std::array<float, 4> unit{0.0f, 1.0f, 0.0f, 1.0f};
    WINDW(unit);
    BGNPIC(1);
    struct Case {
        float t, f, s;
        int pieces;  // lines crossing the column: offsets k s along the normal within its width
    };
    // 45 deg, f 1: the lines x - y = c with c from -1 to 1 are 0.1 sqrt 2 apart along x: 14 of them;
    // f 2 doubles the column's height in x units
    const Case cases[] = {{0.7853982f, 1.0f, 0.1f, 14}, {0.7853982f, 2.0f, 0.1f, 21}, {1.0471976f, 1.0f, 0.1f, 13}};
    for (const auto& c : cases) {
        clear();
        const std::array<float, 4> x{0.0f, 0.0f, 1.0f, 1.0f}, y{0.0f, 1.0f, 1.0f, 0.0f};
        HACCOL(x, y, c.s, c.t, c.f);
        const auto drawn = segments(sent());
        ASSERT_EQ(static_cast<int>(drawn.size()), c.pieces) << c.t << " " << c.f;
        const float nx = std::cos(c.t), ny = -std::sin(c.t);  // normal of direction (sin t, cos t)
        float previous = 0.0f;
        for (std::size_t k = 0; k < drawn.size(); ++k) {
            const auto& g = drawn[k];
            const float dx = g.x1 - g.x0, dy = (g.y1 - g.y0) * c.f;
            EXPECT_NEAR(std::atan2(dx, dy), c.t, 1e-4f) << k;
            for (const auto& [px, py] : {std::pair{g.x0, g.y0}, std::pair{g.x1, g.y1}})
                EXPECT_TRUE(std::abs(px) < 1e-5f || std::abs(px - 1) < 1e-5f || std::abs(py) < 1e-5f ||
                            std::abs(py - 1) < 1e-5f)
                    << k;
            const float offset = g.x0 * nx + g.y0 * c.f * ny;
            if (k > 0) {
                EXPECT_NEAR(offset - previous, c.s, 1e-4f) << k;
            }
            previous = offset;
        }
    }
    // no spacing, no lines
    clear();
    const std::array<float, 4> x{0.0f, 0.0f, 1.0f, 1.0f}, y{0.0f, 1.0f, 1.0f, 0.0f};
    HACCOL(x, y, 0.0f, 0.7853982f, 1.0f);
    EXPECT_TRUE(segments(sent()).empty());
    ENDPIC();
}

TEST_F(PlotTest, TensionPlotHeadingSaysMinimumForMinimumTensions) {
    const auto heading = [](int kind, bool minimum) { return std::string(trimmed(tension_plot_heading(kind, minimum))); };
    EXPECT_NE(heading(0, false).find("MAXIMUM LINE TENSION"), std::string::npos);
    EXPECT_NE(heading(1, false).find("MAXIMUM LINE TENSION"), std::string::npos);
    EXPECT_NE(heading(0, true).find("MINIMUM LINE TENSION"), std::string::npos);
    EXPECT_NE(heading(1, true).find("MINIMUM LINE TENSION"), std::string::npos);
    EXPECT_NE(heading(-1, true).find("LINE TENSION AT SPECIFIED OFFSET"), std::string::npos);
}

TEST_F(PlotTest, TensionPlotCaptionsByKind) {
    struct Case {
        int kind, motion;
        const char* line1;
        const char* line2;
    };
    const Case cases[] = {
        {-1, 0, "     Line tension at offset   12.5 m in direction   90.0 deg*.", "     from current position.*."},
        {0, 1, "  Vessel motion: HF (1st order wave induced motion.)*.", "*."},
        {0, 2, "  Vessel motion: LF (slowdrift, induced by waves and wind).*.", "*."},
        {1, 3, " Vessel motion: HF + LF (1st order wave induced + slowdrift.*.", "  ( including line dynamics )*."},
        {-2, 3, "kept 1*.", "kept 2*."}};
    for (const auto& k : cases) {
        test::LineDialogue dialogue("/\n");
        PLTTXT.set(1, "kept 1*.");
        PLTTXT.set(2, "kept 2*.");
        Chart c;
        std::string prompt(72, ' ');
        PLTTEN(IOUNITS.units, prompt, 0, 3.1415927f, c.list, c.flags, 4, c.mean, c.second, c.breaking, 12.5f,
               1.5707964f, k.kind, k.motion, c.centres, 1);
        std::string l1 = k.line1, l2 = k.line2;
        l1.resize(64, ' ');
        l2.resize(64, ' ');
        EXPECT_EQ(PLTTXT.line[0], l1) << k.kind;
        EXPECT_EQ(PLTTXT.line[1], l2) << k.kind;
        EXPECT_EQ(PLTTXT.line[2].substr(0, 59), " Levels corresponding to 1/3 and 1/2 of breaking strength*.");
        EXPECT_EQ(PLTTXT.line[3].substr(0, 50), " of upper segments are indicated on the columns.*.");
        EXPECT_NEAR(c.centres[3], 4.814286f, 2e-6f);
    }
}

}  // namespace
}  // namespace pelhor

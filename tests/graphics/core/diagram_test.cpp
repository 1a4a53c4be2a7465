// The diagram layer on the instruction stream of a capturing driver (driver 58, device type 90): rounded
// scales and label formats (computed by hand in single precision), the tick grid, the call trace of error
// reports, curves, markers with their hatching, and the stacking of axes. The window is the unit square
// and the page ranges the defaults 0.15-0.85, so a plot value v on an axis 0..1 lies at 0.15 + 0.7 v.
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <string>
#include <vector>

#include "../../model/test_support.h"
#include "graphics/core/devices.h"
#include "graphics/core/diagram/axes.h"
#include "graphics/core/diagram/curves.h"
#include "graphics/core/diagram/diagram_state.h"
#include "graphics/core/driver_interface.h"
#include "graphics/core/lines.h"
#include "graphics/core/markers.h"
#include "graphics/core/package_state.h"
#include "graphics/core/pictures.h"
#include "graphics/core/text.h"
#include "graphics/core/transformations.h"
#include "graphics/drivers/install.h"
#include "graphics/graphics_test_support.h"

namespace pelhor {
namespace {

using graphics_test::capture_driver;
using graphics_test::capture_log;
using graphics_test::report_on_standard_error;
using Words = std::vector<std::int32_t>;

using graphics_test::Point;
using graphics_test::points_of;

class Diagram : public ::testing::Test {
protected:
    void SetUp() override {
        kavi_reset();
        install_graphics_drivers();
        set_graphics_driver(58, capture_driver);
        capture_log() = {};
        // one NDC unit of the device is 0.2 m long
        capture_log().answers.reals = {0.0f, 0.0f, 0.0f, 0.2f};
        KAVI();
    }
    void TearDown() override {
        set_graphics_driver(58, nullptr);
        kavi_reset();
    }
    void open() {
        NITDEV(90);
        const std::array<float, 4> unit{0.0f, 1.0f, 0.0f, 1.0f};
        WINDW(unit);
        BGNPIC(1);
    }
    // Opens the device and defines both axes 0..1 with step 0.1.
    void open_with_axes() {
        open();
        DEFAX(0.0f, 1.0f, 0.1f, 1);
        DEFAX(0.0f, 1.0f, 0.1f, 2);
        capture_log().clear();
    }
    template <class F>
    std::vector<Words> drawing(F action) {
        capture_log().clear();
        action();
        return capture_log().instructions();
    }
    test::ScratchDir dir_;
};

// ---- scales and formats --------------------------------------------------------------------------

TEST_F(Diagram, RoundedScales) {
    struct Case {
        float lo, hi;
        float start, end, step;
    };
    // by hand: d = (hi - lo) / 5, step 1, 2, 5 or 10 times the power of ten below d
    const Case cases[] = {{0.0f, 10.0f, 0.0f, 10.0f, 2.0f},     {0.0f, 1.0f, 0.0f, 1.0f, 0.2f},
                          {0.0f, 7.3f, 0.0f, 8.0f, 2.0f},       {-5.3f, -0.4f, -6.0f, 0.0f, 1.0f},
                          {1.0f, 1.0001f, 1.0f, 1.0001f, 2e-5f}, {985.0f, 1042.0f, 980.0f, 1050.0f, 10.0f}};
    for (const auto& c : cases) {
        float start = 0, end = 0, step = 0;
        NICLAB(c.lo, c.hi, 5, start, end, step);
        // the ends are multiples of the step within single-precision rounding of hi / step
        EXPECT_NEAR(start, c.start, 1e-5f * std::fabs(c.start) + 1e-6f) << c.lo << " " << c.hi;
        EXPECT_NEAR(end, c.end, 1e-5f * std::fabs(c.end) + c.step) << c.lo << " " << c.hi;
        EXPECT_LE(start, c.lo);
        EXPECT_GE(end, c.hi);
        EXPECT_NEAR(step, c.step, 1e-4f * c.step) << c.lo << " " << c.hi;
    }
}

TEST_F(Diagram, LabelFormats) {
    struct Case {
        float a, b, c;
        int type, width, decimals;
    };
    const Case cases[] = {{0.0f, 5.0f, 0.5f, 2, 3, 1},
                          {0.0f, 10000.0f, 1000.0f, 1, 5, 0},
                          {0.0f, 2000000.0f, 100000.0f, 3, 7, 1},
                          {1200.0f, 1201.0f, 0.2f, 2, 6, 1},
                          {-10.0f, 10.0f, 5.0f, 1, 3, 0}};
    for (const auto& c : cases) {
        int type = 0, width = 0, decimals = 0;
        NICFMT(c.a, c.b, c.c, type, width, decimals);
        EXPECT_EQ(type, c.type) << c.b;
        EXPECT_EQ(width, c.width) << c.b;
        EXPECT_EQ(decimals, c.decimals) << c.b;
    }
    // the leading zero goes only when the field has no room for it
    open();
    float length = 0;
    EXPECT_EQ(PLNFMT(0.5f, 2, 2, 1, length), ".5");
    EXPECT_EQ(PLNFMT(0.5f, 2, 3, 1, length), "0.5");
    EXPECT_EQ(PLNFMT(-0.5f, 2, 3, 1, length), "-.5");
    EXPECT_EQ(PLNFMT(2.5f, 1, 3, 0, length), "3");
    EXPECT_EQ(PLNFMT(-2.5f, 1, 3, 0, length), "-3");
    EXPECT_EQ(PLNFMT(2000000.0f, 3, 7, 1, length), "2.0E+06");
}

TEST_F(Diagram, TickGrid) {
    open();
    struct Case {
        float start, end, step;
        float first;
        int count;
    };
    const Case cases[] = {{0.05f, 1.05f, 0.1f, 0.1f, 10}, {-0.05f, 0.95f, 0.1f, 0.0f, 10},
                          {0.1f, 1.1f, 0.1f, 0.1f, 11},   {0.0f, 10.0f, 2.0f, 0.0f, 6},
                          {10.0f, 0.0f, -2.0f, 10.0f, 6}};
    DEFAX(0.0f, 1.0f, 0.5f, 2);
    for (const auto& c : cases) {
        DEFAX(c.start, c.end, c.step, 1);
        float px = 0, py = 0;
        PLOPAG(c.start, 0.0f, px, py);
        EXPECT_NEAR(px, 0.15f, 1e-6f);
        EXPECT_NEAR(KAVDIA.first_tick[0], c.first, 1e-6f) << c.start;
        EXPECT_EQ(KAVDIA.tick_count[0], c.count) << c.start;
        EXPECT_NEAR(KAVDIA.first_tick_offset[0], (c.first - c.start) * 0.7f / (c.end - c.start), 1e-6f);
    }
    // a table axis: rounded from the data, reversed for a negative count
    const std::array<float, 3> data{1.0f, 7.3f, 3.0f};
    DEFAXA(data, -3, 1);
    EXPECT_EQ(KAVDIA.axis_range[0], (std::array<float, 2>{8.0f, 1.0f}));
    EXPECT_FLOAT_EQ(KAVDIA.tick_step[0], -1.0f);
    DEFAXA(data, 3, 1);
    EXPECT_EQ(KAVDIA.axis_range[0], (std::array<float, 2>{1.0f, 8.0f}));
}

TEST_F(Diagram, ExtremesOfATable) {
    const std::array<float, 5> x{1.0f, 100.0f, -2.0f, 100.0f, 3.0f};
    float lo = 0, hi = 0;
    MIMATB(x, 3, 2, lo, hi);
    EXPECT_EQ(lo, -2.0f);
    EXPECT_EQ(hi, 3.0f);
    const std::array<float, 2> undefined{1e30f, 2e30f};
    MIMATB(undefined, 2, 1, lo, hi);
    EXPECT_EQ(lo, 1e30f);
    EXPECT_EQ(hi, -1e30f);
}

// ---- the layer's frame ---------------------------------------------------------------------------

TEST_F(Diagram, OptionsAndMillimetres) {
    EXPECT_EQ(PLOPTM("PLOPAGWINNDC", 3, 4, "page", 4), 2);
    EXPECT_EQ(PLOPTM("PLOPAGWINNDC", 3, 4, "PAGE", 4), 2);
    EXPECT_EQ(PLOPTM("PLOPAGWINNDC", 3, 4, "ndc", 3), 4);
    EXPECT_EQ(PLOPTM("PLOPAGWINNDC", 3, 4, "PA", 2), 0);
    open_with_axes();
    // 1 mm is 0.005 NDC units on a device whose unit is 0.2 m; page = window = NDC here
    float mx = 0, my = 0;
    MMLENG("PAGE", 4, mx, my);
    EXPECT_NEAR(mx, 0.005f, 1e-7f);
    EXPECT_NEAR(my, 0.005f, 1e-7f);
    // a plot unit is 0.7 page units long on both axes
    MMLENG("PLO", 3, mx, my);
    EXPECT_NEAR(mx, 0.005f / 0.7f, 1e-7f);
    float ux = -7, uy = -8;
    MMLENG("PA", 2, ux, uy);
    EXPECT_EQ(KAVCTL.error_number(), 68);
    EXPECT_EQ(ux, -7);
    EXPECT_EQ(uy, -8);
}

TEST_F(Diagram, ALayerCallCountsAsOneCall) {
    open_with_axes();
    const int before = KAVCTL.call_number();
    const std::array<float, 2> x{0.1f, 0.2f};
    PLOTAB(x, x, 2, 1);
    EXPECT_EQ(KAVCTL.call_number(), before + 1);
    // an error inside a layer routine reports the call number of the outermost one
    const int at_entry = KAVCTL.call_number() + 1;
    float ux = 0, uy = 0;
    MMLENG("XX", 2, ux, uy);
    EXPECT_EQ(KAVCTL.error_block[4], at_entry);
}

TEST_F(Diagram, PackageStartResetsTheLayer) {
    open_with_axes();
    EXPECT_EQ(KAVDIA.first_call, 1);
    EXPECT_EQ(KAVDIA.initialised, 2);
    KAVI();
    EXPECT_EQ(KAVDIA.first_call, 0);
    EXPECT_EQ(KAVDIA.initialised, 0);
}

// ---- curves --------------------------------------------------------------------------------------

TEST_F(Diagram, PolylineBreaksAtUndefinedValues) {
    open_with_axes();
    const std::array<float, 4> x{0.1f, 1e30f, 0.3f, 0.4f}, y{0.1f, 0.2f, 0.3f, 0.5f};
    const auto p = points_of(drawing([&] { PLOTAB(x, y, 4, 1); }));
    ASSERT_EQ(p.size(), 2u);
    EXPECT_EQ(p[0].item, 1);
    EXPECT_NEAR(p[0].x, 0.15f + 0.7f * 0.3f, 1e-6f);
    EXPECT_NEAR(p[0].y, 0.15f + 0.7f * 0.3f, 1e-6f);
    EXPECT_EQ(p[1].item, 3);
    EXPECT_NEAR(p[1].x, 0.15f + 0.7f * 0.4f, 1e-6f);
    EXPECT_NEAR(p[1].y, 0.15f + 0.7f * 0.5f, 1e-6f);
    // the pen ends at the right end of the page range, at the last point's height
    float cx = 0, cy = 0, cz = 0;
    DATUSR(cx, cy, cz);
    EXPECT_NEAR(cx, 0.85f, 1e-6f);
    EXPECT_NEAR(cy, 0.15f + 0.7f * 0.5f, 1e-6f);
}

TEST_F(Diagram, SmoothCurves) {
    open_with_axes();
    // two points: a straight line of m pieces ending at the far point
    const std::array<float, 2> x2{0.0f, 1.0f}, y2{0.0f, 0.5f};
    auto p = points_of(drawing([&] { PLOSMO(x2, y2, 2, 4, 1); }));
    ASSERT_EQ(p.size(), 5u);
    EXPECT_EQ(p[0].item, 1);
    for (int j = 1; j <= 4; ++j) {
        EXPECT_EQ(p[static_cast<std::size_t>(j)].item, 3);
        EXPECT_NEAR(p[static_cast<std::size_t>(j)].x, 0.15f + 0.7f * 0.25f * static_cast<float>(j), 1e-6f);
        EXPECT_NEAR(p[static_cast<std::size_t>(j)].y, 0.15f + 0.35f * 0.25f * static_cast<float>(j), 1e-6f);
    }
    // a repeated point: two smooth pieces meeting at it in a corner
    const std::array<float, 5> x{0.0f, 0.25f, 0.5f, 0.5f, 0.8f}, y{0.0f, 0.4f, 0.5f, 0.5f, 0.0f};
    p = points_of(drawing([&] { PLOSMO(x, y, 5, 8, 1); }));
    // one move, m pieces on each of three intervals, and the free start of the second piece moves to
    // the repeated point again
    ASSERT_EQ(p.size(), 1u + 8u * 3u + 1u);
    const auto& corner = p[16];
    EXPECT_NEAR(corner.x, 0.15f + 0.7f * 0.5f, 1e-6f);
    EXPECT_NEAR(corner.y, 0.15f + 0.7f * 0.5f, 1e-6f);
    EXPECT_EQ(p[17].item, 1);
    EXPECT_NEAR(p[17].x, corner.x, 1e-6f);
    const float in = std::atan2(corner.y - p[15].y, corner.x - p[15].x);
    const float out = std::atan2(p[18].y - corner.y, p[18].x - corner.x);
    EXPECT_GT(std::fabs(in - out), 0.5f);
    // the pieces pass through every table point
    EXPECT_NEAR(p[8].x, 0.15f + 0.7f * 0.25f, 1e-6f);
    EXPECT_NEAR(p[8].y, 0.15f + 0.7f * 0.4f, 1e-6f);
    // a single defined point between gaps draws nothing
    const std::array<float, 3> lone{1e30f, 0.5f, 1e30f};
    EXPECT_TRUE(drawing([&] { PLOSMO(lone, lone, 3, 4, 1); }).empty());
}

TEST_F(Diagram, SmoothCurveThroughManyPointsKeepsItsTangents) {
    open_with_axes();
    // points on a straight line: every piece lies on it, whatever the window
    std::array<float, 9> x{}, y{};
    for (std::size_t i = 0; i < x.size(); ++i) {
        x[i] = 0.1f * static_cast<float>(i);
        y[i] = 0.05f * static_cast<float>(i * i % 3);  // a zigzag
    }
    std::array<float, 9> line_y{};
    for (std::size_t i = 0; i < x.size(); ++i) line_y[i] = 0.2f + 0.3f * x[i];
    const auto p = points_of(drawing([&] { PLOSMO(x, line_y, 9, 3, 1); }));
    ASSERT_EQ(p.size(), 1u + 3u * 8u);
    for (const auto& q : p) EXPECT_NEAR(q.y - 0.15f, 0.7f * (0.2f + 0.3f * (q.x - 0.15f) / 0.7f), 1e-5f);
    // a curve through the zigzag passes through each table point
    const auto z = points_of(drawing([&] { PLOSMO(x, y, 9, 3, 1); }));
    ASSERT_EQ(z.size(), 1u + 3u * 8u);
    for (std::size_t i = 1; i < x.size(); ++i) {
        EXPECT_NEAR(z[3 * i].x, 0.15f + 0.7f * x[i], 1e-5f) << i;
        EXPECT_NEAR(z[3 * i].y, 0.15f + 0.7f * y[i], 1e-5f) << i;
    }
}

// ---- markers -------------------------------------------------------------------------------------

TEST_F(Diagram, MarkerTablesAgree) {
    // every base symbol entry points into the vector table, and its run ends with pen code 1 or 2
    for (std::size_t s = 0; s < base_symbols.size(); ++s) {
        const int first = base_symbols[s] / 100, count = base_symbols[s] % 100;
        ASSERT_GE(first, 1);
        ASSERT_LE(first + count - 1, 102) << s;
        EXPECT_GT(marker_vectors[static_cast<std::size_t>(first + count - 1)] / 10000, 0) << s;
    }
    EXPECT_EQ(marker_vectors[1], 2020);     // (-20, -20) with pen 0
    EXPECT_EQ(marker_vectors[102], 24080);  // (0, 40) closing symbol 20
}

TEST_F(Diagram, MarkersAreDrawnAtThreeMillimetres) {
    open_with_axes();
    // 3 mm = 0.015 page units; the drawing unit is 1/80 of that; the small square reaches 20 units
    const float half_small = 20.0f * 0.015f / 80.0f, half_large = 40.0f * 0.015f / 80.0f;
    struct Case {
        int marker;
        float half;
        bool hatched;
    };
    const std::array<float, 1> at{0.5f};
    for (const Case c : {Case{0, half_small, false}, Case{-5, half_small, false}, Case{95, half_small, false},
                         Case{150, half_small, true}, Case{105, half_large, true}, Case{5, half_large, false}}) {
        const auto p = points_of(drawing([&] { PLOMAR(at, at, 1, c.marker); }));
        ASSERT_GE(p.size(), 5u) << c.marker;
        // the outline is the last closed polyline: four corners and back to the first
        const std::size_t n = p.size();
        const auto& first = p[n - 5];
        EXPECT_EQ(first.item, 1) << c.marker;
        EXPECT_NEAR(first.x, 0.5f - c.half, 1e-6f) << c.marker;
        EXPECT_NEAR(first.y, 0.5f - c.half, 1e-6f) << c.marker;
        EXPECT_NEAR(p[n - 3].x, 0.5f + c.half, 1e-6f) << c.marker;
        EXPECT_NEAR(p[n - 1].x, first.x, 1e-6f) << c.marker;
        EXPECT_EQ(n > 5, c.hatched) << c.marker;
    }
}

TEST_F(Diagram, FilledMarkerIsHatchedEveryThirdOfAMillimetre) {
    open_with_axes();
    const std::array<float, 1> at{0.5f};
    const auto p = points_of(drawing([&] { PLOMAR(at, at, 1, 150); }));
    // hatch segments (move, draw) before the outline, 0.3 mm = 0.0015 page units apart, through the
    // first vertex's height, drawn alternately left to right and right to left
    const float y0 = 0.5f - 20.0f * 0.015f / 80.0f;
    ASSERT_GE(p.size(), 5u + 6u);
    std::vector<Point> hatch(p.begin(), p.end() - 5);
    ASSERT_EQ(hatch.size() % 2, 0u);
    for (std::size_t i = 0; i < hatch.size(); i += 2) {
        EXPECT_EQ(hatch[i].item, 1);
        EXPECT_EQ(hatch[i + 1].item, 3);
        EXPECT_FLOAT_EQ(hatch[i].y, hatch[i + 1].y);
        const float lines = (hatch[i].y - y0) / 0.0015f;
        EXPECT_NEAR(lines, std::round(lines), 1e-3f);
        if (i >= 2) {
            EXPECT_NEAR(hatch[i].y - hatch[i - 2].y, 0.0015f, 1e-6f);
            EXPECT_NE(hatch[i].x < hatch[i + 1].x, hatch[i - 2].x < hatch[i - 1].x);  // alternating
        }
    }
}

TEST_F(Diagram, HatchingStopsAtFortyCrossingsAndRestoresThePolygon) {
    open();
    // a comb: a base 0.2 high with 21 teeth up to 1; the line y = 0.1 crosses the base twice, the line
    // y = 0.5 the teeth 42 times
    std::vector<float> x{0.0f, 0.41f}, y{0.0f, 0.0f};
    for (int t = 20; t >= 0; --t) {
        const float left = 0.02f * static_cast<float>(t);
        x.insert(x.end(), {left + 0.01f, left + 0.01f, left, left});
        y.insert(y.end(), {0.2f, 1.0f, 1.0f, 0.2f});
    }
    const auto x_before = x, y_before = y;
    capture_log().clear();
    const int status = PLHATC(x, y, static_cast<int>(x.size()), {}, 0, 0.0f, 0.1f, 0.4f, 0.0f, 1);
    EXPECT_EQ(status, -1);
    EXPECT_EQ(x, x_before);
    EXPECT_EQ(y, y_before);
    // the line below the failing one stays: across the base from x = 0 to 0.41
    const auto p = points_of(capture_log().instructions());
    ASSERT_EQ(p.size(), 2u);
    EXPECT_NEAR(p[0].y, 0.1f, 1e-6f);
    EXPECT_NEAR(p[0].x, 0.0f, 1e-6f);
    EXPECT_NEAR(p[1].x, 0.41f, 1e-6f);
    // a turned square keeps its corners exactly too, and its hatch lines run at the angle
    std::array<float, 4> sx{0.1f, 0.3f, 0.3f, 0.1f}, sy{0.1f, 0.1f, 0.3f, 0.3f};
    const auto sx0 = sx, sy0 = sy;
    capture_log().clear();
    EXPECT_EQ(PLHATC(sx, sy, 4, {}, 0, 0.2f, 0.2f, 0.05f, 0.7853982f, 1), 0);
    EXPECT_EQ(sx, sx0);
    EXPECT_EQ(sy, sy0);
    const auto h = points_of(capture_log().instructions());
    ASSERT_GE(h.size(), 2u);
    for (std::size_t i = 0; i + 1 < h.size(); i += 2)
        EXPECT_NEAR(std::fabs(h[i + 1].y - h[i].y), std::fabs(h[i + 1].x - h[i].x), 1e-5f);
}

// ---- axes ----------------------------------------------------------------------------------------

TEST_F(Diagram, AxesOnOneSideStack) {
    open_with_axes();
    // character height h = 0.025 (from the window): tick 0.5 h, labels 0.25 h + 0.5 h + 0.5 h, title
    // 0.25 h + 0.5 h + 0.5 h: the next axis line lies 3 h below the page range
    const auto first = points_of(drawing([] {
        AXIS(1, 1);
        AXALAB();
        AXTIT("DISTANCE");
    }));
    ASSERT_GE(first.size(), 2u);
    EXPECT_NEAR(first[0].x, 0.85f, 1e-6f);
    EXPECT_NEAR(first[0].y, 0.15f, 1e-6f);
    EXPECT_NEAR(first[1].x, 0.15f, 1e-6f);
    // the first tick, down by half a character height
    EXPECT_NEAR(first[2].x, 0.15f, 1e-6f);
    EXPECT_NEAR(first[3].y, 0.15f - 0.0125f, 1e-6f);
    const auto second = points_of(drawing([] { AXIS(2, 1); }));
    ASSERT_GE(second.size(), 2u);
    EXPECT_NEAR(second[0].y, 0.15f - 3.0f * 0.025f, 1e-6f);
    EXPECT_NEAR(second[1].y, 0.15f - 3.0f * 0.025f, 1e-6f);
    // a vertical axis on side 2 lies along the right end, its ticks to the right
    const auto right = points_of(drawing([] { AXIS(1, -2); }));
    EXPECT_NEAR(right[0].x, 0.85f, 1e-6f);
    EXPECT_NEAR(right[0].y, 0.85f, 1e-6f);
    EXPECT_NEAR(right[3].x, 0.85f + 0.0125f, 1e-6f);
}

TEST_F(Diagram, PositionOnlyAxisDrawsNothingButIsCurrent) {
    open_with_axes();
    EXPECT_TRUE(drawing([] { AXIS(-1, 2); }).empty());
    EXPECT_EQ(KAVDIA.axis.direction, 2);
    EXPECT_FALSE(drawing([] { AXTIT("FORCE"); }).empty());
}

TEST_F(Diagram, CrowdedLabelsAreTurned) {
    open();
    DEFAX(0.0f, 100.0f, 1.0f, 1);
    DEFAX(0.0f, 1.0f, 0.5f, 2);
    SOFCHA(0);
    AXIS(1, 1);
    // hardware labels: the up point of the first label shows the text direction
    const auto p = points_of(drawing([] { AXLAB(1, 3, 0); }));
    ASSERT_GE(p.size(), 3u);
    std::size_t up = 0;
    while (up < p.size() && p[up].item != 9) ++up;
    ASSERT_LT(up, p.size());
    const float angle = std::atan2(p[up].y - p[up - 1].y, p[up].x - p[up - 1].x) - 1.5707964f;
    EXPECT_NEAR(angle, 0.5340708f, 1e-4f);
    EXPECT_NEAR(KAVCTL.attributes.text_angle, 0.0f, 1e-7f);  // restored
}

// Hardware labels level under a horizontal axis, 0.025 high, their characters 0.0125 apart and the
// last one's ink 0.00875 wide ("100" 0.03375 long), centred on their ticks (page 0.15, 0.5 and 0.85
// for 0, 100 and 200): a label that reaches past the bounds set for its direction, less a quarter of
// a character (0.00625), is left out; every label stands at its tick (one moved inside would be read
// as another value).
TEST_F(Diagram, LabelsAtAnAxisEndStayInsideTheirBounds) {
    struct Case {
        const char* name;
        float step, from, to;
        std::string text;
        float first_start, last_start;  // the left ends of the first and last label drawn
    };
    const std::vector<Case> cases{
        {"no bounds", 100.0f, 0.0f, 0.0f, "0100200", 0.145625f, 0.833125f},
        {"room enough", 100.0f, 0.0f, 0.9f, "0100200", 0.145625f, 0.833125f},
        // "200" ends at 0.866875, past 0.86 - 0.00625: left out, "100" the last at its tick
        {"last left out of three", 100.0f, 0.0f, 0.86f, "0100", 0.145625f, 0.483125f},
        // "0" starts at 0.145625, before 0.15 + 0.00625: left out
        {"first left out of three", 100.0f, 0.15f, 1.0f, "100200", 0.483125f, 0.833125f},
        // five labels: "200" left out, four stay at their ticks
        {"last left out", 50.0f, 0.0f, 0.86f, "050100150", 0.145625f, 0.675f - 0.016875f},
        // "200" beyond the bounds of a shorter frame
        {"beyond a short frame", 100.0f, 0.0f, 0.55f, "0100", 0.145625f, 0.483125f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        kavi_reset();
        KAVI();
        open();
        DEFAX(0.0f, 200.0f, c.step, 1);
        DEFAX(0.0f, 1.0f, 0.5f, 2);
        SOFCHA(0);
        AXIS(1, 1);
        set_label_bounds(1, c.from, c.to);
        const auto sent = drawing([] { AXLAB(1, 3, 0); });
        EXPECT_EQ(graphics_test::hardware_text(sent), c.text);
        std::vector<float> starts;
        for (const auto& p : points_of(sent))
            if (p.item == 1) starts.push_back(p.x);
        ASSERT_FALSE(starts.empty());
        EXPECT_NEAR(starts.front(), c.first_start, 1e-5f);
        EXPECT_NEAR(starts.back(), c.last_start, 1e-5f);
    }
}

TEST_F(Diagram, TitleAtAnObliqueAngleIsRefused) {
    open_with_axes();
    AXIS(1, 1);
    CROTA(0.7853982f);
    const auto sent = drawing([] { AXTIT("X"); });
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(KAVCTL.error_number(), 65);
    EXPECT_EQ(KAVCTL.severity(), 1);
}

TEST_F(Diagram, SecondModeWithoutAPreviousAxisActsAsTheFirst) {
    open_with_axes();
    std::vector<Point> p;
    const auto report = [&] {
        test::CapturedUnit unit(dir_, 6, "report.txt");
        p = points_of(drawing([] { AXIS(2, -1); }));
        return unit.lines();
    }();
    ASSERT_GE(report.size(), 2u);
    EXPECT_EQ(report[0], " **KAVI ERROR            64");
    EXPECT_EQ(report[1], " * SEVERITY               2");
    ASSERT_GE(p.size(), 2u);
    EXPECT_NEAR(p[0].y, 0.85f, 1e-6f);
}

// ---- fatal errors with the call trace ----------------------------------------------------------------

using DiagramDeathTest = Diagram;

TEST_F(DiagramDeathTest, ErrorsStopWithTheCallTrace) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    struct Case {
        const char* name;
        void (*run)();
        const char* report;
    };
    const Case cases[] = {
        {"sixth nested routine",
         [] {
             for (int r = 601; r <= 606; ++r) PLENTR(r);
         },
         "ERROR +16\n.*SEVERITY +3\n.*\n.*ROUTINE NO. +605\n.*\n.*VALUE +5\n.*VERSION.*\n"
         " \\* Called by +604\n \\* Called by +603\n \\* Called by +602\n \\* Called by +601\n"},
        {"line code from a curve",
         [] {
             NITDEV(90);
             BGNPIC(1);
             DEFAX(0.0f, 1.0f, 0.5f, 1);
             DEFAX(0.0f, 1.0f, 0.5f, 2);
             const std::array<float, 2> x{0.1f, 0.2f};
             PLOTAB(x, x, 2, 300);
         },
         "ERROR +11\n.*SEVERITY +3\n.*\n.*ROUTINE NO. +106\n.*\n.*VALUE +300\n.*VERSION.*\n \\* Called by           621\n"},
        {"curve before the axes",
         [] {
             NITDEV(90);
             BGNPIC(1);
             const std::array<float, 2> x{0.1f, 0.2f};
             PLOTAB(x, x, 2, 1);
         },
         "ERROR +61\n.*SEVERITY +3\n.*\n.*ROUTINE NO. +621\n.*\n.*VALUE +1\n"},
        {"empty page range", [] { DEFPAG(0.5f, 0.5f, 1); }, "ERROR +62\n.*SEVERITY +3\n.*\n.*ROUTINE NO. +600\n.*ARGUMENT NO. +2\n"},
        {"equal scale ends", [] { float a = 0, b = 0, c = 0; NICLAB(1.0f, 1.0f, 5, a, b, c); }, "ERROR +11\n.*SEVERITY +3\n.*\n.*ROUTINE NO. +642\n"},
        {"step of the wrong sign", [] { DEFAX(0.0f, 1.0f, -0.1f, 1); }, "ERROR +62\n.*\n.*\n.*ROUTINE NO. +601\n.*ARGUMENT NO. +3\n"},
        {"labels without an axis", [] { AXALAB(); }, "ERROR +63\n.*SEVERITY +3\n.*\n.*ROUTINE NO. +672\n"},
        {"axis 3 drawn", [] {
             DEFAX(0.0f, 1.0f, 0.5f, 1);
             DEFAX(0.0f, 1.0f, 0.5f, 2);
             SELAX(3);
         },
         "ERROR +11\n.*\n.*\n.*ROUTINE NO. +603\n.*\n.*VALUE +3\n"},
        {"marker number", [] { const std::array<float, 1> x{0.5f}; PLOMAR(x, x, 1, 256); }, "ERROR +11\n.*\n.*\n.*ROUTINE NO. +624\n.*ARGUMENT NO. +4\n"},
    };
    for (const auto& c : cases)
        EXPECT_EXIT({ report_on_standard_error(); c.run(); }, ::testing::ExitedWithCode(1), c.report) << c.name;
}

}  // namespace
}  // namespace pelhor

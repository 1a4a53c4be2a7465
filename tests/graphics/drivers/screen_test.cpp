// The screen device on the memory backend: the open and its window, device windows and their errors,
// the driver's drawing (fills, line types, markers, device text), input waits and reads, and the picture
// dump. Expected values come from the geometry of the fake screen (1280 x 1024 pixels, 338 mm wide) worked
// by hand in each test's comment.
#include <gtest/gtest.h>


#include <algorithm>
#include <array>
#include <bit>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "graphics/core/colour.h"
#include "graphics/core/device_windows.h"
#include "graphics/core/devices.h"
#include "graphics/core/driver_interface.h"
#include "graphics/core/lines.h"
#include "graphics/core/package_state.h"
#include "graphics/core/pictures.h"
#include "graphics/core/polygons.h"
#include "graphics/core/text.h"
#include "graphics/drivers/install.h"
#include "graphics/drivers/screen/memory_display.h"
#include "graphics/graphics_test_support.h"
#include "graphics/rendered_page.h"
#include "program_run.h"

namespace pelhor {
namespace {

using screen::QueuedEvent;

// The memory backend, keeping the polylines, polygons and texts the driver hands it.
class RecordingDisplay : public screen::MemoryDisplay {
public:
    struct Polyline {
        std::vector<int> x, y;
        std::array<int, 3> attributes;
    };
    struct Polygon {
        std::vector<int> x, y;
        int colour, mode;
    };
    std::vector<Polyline> polylines;
    std::vector<Polygon> polygons;
    std::vector<screen::TextRecord> texts;

    void ScrPolyline(std::span<const int> x, std::span<const int> y, int count,
                     const std::array<int, 3>& attributes) override {
        polylines.push_back({{x.begin(), x.begin() + count}, {y.begin(), y.begin() + count}, attributes});
        MemoryDisplay::ScrPolyline(x, y, count, attributes);
    }
    void ScrPolygon(std::span<const int> x, std::span<const int> y, int count, int colour, int mode) override {
        polygons.push_back({{x.begin(), x.begin() + count}, {y.begin(), y.begin() + count}, colour, mode});
        MemoryDisplay::ScrPolygon(x, y, count, colour, mode);
    }
    void ScrText(std::span<const int> characters, int count, const screen::TextRecord& text, int escapement,
                 int draw, int& width) override {
        if (draw != 0) texts.push_back(text);
        MemoryDisplay::ScrText(characters, count, text, escapement, draw, width);
    }
};

constexpr screen::Rgb rgb(int r, int g, int b) { return static_cast<screen::Rgb>((r << 16) | (g << 8) | b); }

class ScreenDevice : public ::testing::Test {
protected:
    RecordingDisplay* display = nullptr;

    void SetUp() override {
        kavi_reset();
        install_graphics_drivers();
        auto d = std::make_unique<RecordingDisplay>();
        display = d.get();
        screen::set_active_display(std::move(d));
        unsetenv("PELHOR_SCREEN_DUMP");
        KAVI();
    }
    void TearDown() override { screen::set_active_display(nullptr); }

    // The dialogue's options: window 1 at 10-120 % by 14-99 % of the screen's smaller extent, no
    // backing store, colour scheme `scheme`, a palette.
    void open(const std::string& title = "PELHOR", int scheme = 0) {
        const std::array<int, 10> options{0, 0, 10, 120, 14, 99, 0, -1, scheme, 15};
        NITOPT(options, 10);
        if (!title.empty()) {
            const std::vector<std::string> texts{title};
            DEVOPT({}, 0, {}, 0, texts, 40, -1);
        }
        NITDEV(72);
    }
    // Integer options 1-11 of the next device window.
    void window_options(std::array<int, 11> options) { DEVOPT(options, 11, {}, 0, {}, 40, 0); }
    int error() const { return KAVCTL.error_block[0]; }
    int severity() const { return KAVCTL.error_block[3]; }

    // A read request straight to the driver, as the package's request worker sends it.
    void read_request(int code, int ni, int nr) {
        KAVBUF.param[1] = 256 * (code / 100) + code % 100;
        KAVBUF.param[2] = ni;
        KAVBUF.param[3] = 1;
        KAVBUF.param[4] = nr;
        KAVBUF.param[5] = 81;
        KVDCMD(5, CMD_READ);
    }
    void point(int item, float x, float y) {
        const std::array<float, 3> p{x, y, 0.0f};
        KVEMID(5, item, std::span<const float>(p), 3);
    }
};

TEST_F(ScreenDevice, OpenMakesWindowOneWithTheDataOfTheFakeScreen) {
    open();
    const auto& w = display->window(1);
    // m = min(1279, 1023) = 1023: left 102, right 1227, lower 143, upper 1012; y = 1023 - 1012
    EXPECT_EQ(w.kind, 1);
    EXPECT_EQ(w.width, 1125);
    EXPECT_EQ(w.height, 869);
    EXPECT_EQ(w.x, 102);
    EXPECT_EQ(w.y, 11);
    EXPECT_EQ(w.title, "PELHOR");
    EXPECT_FALSE(w.backing);
    std::array<int, 27> ints{};
    std::array<float, 7> reals{};
    DATDEV(ints, 27, reals, 7);
    // W = 1124, H = S = 868: 1124/868; 868 x 338 / 1279 / 1000 m; 1 / 868.1
    EXPECT_FLOAT_EQ(reals[0], 1.29493088f);
    EXPECT_FLOAT_EQ(reals[1], 1.0f);
    EXPECT_FLOAT_EQ(reals[2], 10000.0f);
    EXPECT_NEAR(reals[3], 0.229385457, 1e-7);
    EXPECT_NEAR(reals[4], 0.00115194, 1e-8);
    EXPECT_FLOAT_EQ(reals[5], 0.1f);
    EXPECT_FLOAT_EQ(reals[6], reals[4]);
    EXPECT_EQ(ints[17], 255);
    EXPECT_EQ(ints[25], 30);
    EXPECT_EQ(ints[26], 235);
    // the open's colour table on a 256-colour screen
    EXPECT_EQ(display->colour(2), rgb(255, 0, 0));
    EXPECT_EQ(display->colour(4), rgb(0, 0, 255));
    EXPECT_EQ(display->colour(8), rgb(219, 147, 112));
    EXPECT_EQ(display->colour(17), rgb(192, 192, 192));
    EXPECT_EQ(display->colour(19), rgb(255, 255, 255));
    // scheme 0 on 256 colours: a dark background
    EXPECT_EQ(display->colour(0), rgb(0, 0, 0));
}

TEST_F(ScreenDevice, WithoutATitleWindowOneIsNamedByItsNumber) {
    open("");
    EXPECT_EQ(display->window(1).title, "KAVI-F 01");
}

TEST_F(ScreenDevice, ChildWindowsInPixelsPercentagesAndTheDefaultRectangle) {
    open();
    struct Case {
        int window, left, right, lower, upper, units, width, height;
    };
    // window 1's client extent 1124 x 868: m = 868; the default child is 20-80 % by 25-75 % of m
    const Case cases[] = {{2, 10, 20, 10, 20, 11, 10, 10},
                          {3, 10, 20, 10, 20, 10, 173 - 86, 173 - 86},
                          {4, 20, 20, 10, 20, 11, 694 - 173, 651 - 217}};
    for (const auto& c : cases) {
        window_options({0, 0, c.left, c.right, c.lower, c.upper, c.units, 0, 0, 0, 0});
        NITDWI(c.window, 2, 1);
        EXPECT_EQ(error(), 0) << c.window;
        const auto& w = display->window(c.window);
        EXPECT_EQ(w.kind, 2);
        EXPECT_EQ(w.parent, 1);
        EXPECT_EQ(w.width, c.width) << c.window;
        EXPECT_EQ(w.height, c.height) << c.window;
        EXPECT_EQ(w.title, "KAVI-F 0" + std::to_string(c.window));
    }
}

TEST_F(ScreenDevice, RefusedWindowOperationsAreWarnings) {
    open();
    window_options({0, 0, 10, 20, 10, 20, 11, 0, 0, 0, 0});
    NITDWI(5, 2, 1);
    ASSERT_EQ(error(), 0);
    struct Case {
        const char* what;
        void (*call)();
        int error;
    };
    const Case cases[] = {
        {"open 5 again", [] { NITDWI(5, 2, 1); }, 101},
        {"window 31", [] { SELDWI(31); }, 105},
        {"parent not open", [] { NITDWI(6, 2, 9); }, 107},
        {"window not open", [] { CLRDWI(12); }, 100},
        {"move an adopted window", [] { NITDWI(7, 4, 4711); MOVDWI(7, 1, 1, 1, 4); }, 106},
        {"unknown request", [] { const std::array<int, 1> i{0}; WRITOL(999, i, 1, {}, 0); }, 41},
    };
    for (const auto& c : cases) {
        c.call();
        EXPECT_EQ(error(), c.error) << c.what;
        EXPECT_EQ(severity(), 1) << c.what;
    }
    // the run went on: window 5 still answers
    SELDWI(5);
    EXPECT_EQ(error(), 0);
}

TEST_F(ScreenDevice, HidingWindowOneMinimisesItAndHidingAChildRemovesIt) {
    open();
    window_options({0, 0, 10, 20, 10, 20, 11, 0, 0, 0, 0});
    NITDWI(2, 2, 1);
    VISDWI(1, 0);
    VISDWI(2, 0);
    EXPECT_TRUE(display->window(1).minimised);
    EXPECT_TRUE(display->window(1).visible);
    EXPECT_FALSE(display->window(2).visible);
    VISDWI(1, 1);
    EXPECT_FALSE(display->window(1).minimised);
}

TEST_F(ScreenDevice, MoveAndResizeInPixelsAndPercentages) {
    open();
    window_options({0, 0, 10, 110, 10, 60, 11, 0, 0, 0, 0});
    NITDWI(2, 2, 1);
    // placement 1 (lower left) in pixels: y = P_H - y - H = 868 - 20 - 49
    MOVDWI(2, 30, 20, 1, 1);
    EXPECT_EQ(display->window(2).x, 30);
    EXPECT_EQ(display->window(2).y, 868 - 20 - 49);
    // percentages of m = 868: 10 % = 86, 5 % = 43 (top left corner)
    MOVDWI(2, 10, 5, 0, 4);
    EXPECT_EQ(display->window(2).x, 86);
    EXPECT_EQ(display->window(2).y, 43);
    RSZDWI(2, 200, 150, 1);
    EXPECT_EQ(display->window(2).width, 200);
    EXPECT_EQ(display->window(2).height, 150);
    // DATDWI reads the recorded extent: a cleared window reads it again
    CLRDEV(72, 0);
    std::array<int, 4> ints{};
    std::array<float, 2> reals{};
    DATDWI(2, ints, 4, reals, 2);
    EXPECT_EQ(ints, (std::array<int, 4>{0, 199, 868 - 149, 868}));
    EXPECT_FLOAT_EQ(reals[0], 199.0f / 149.0f);
    EXPECT_FLOAT_EQ(reals[1], 1.0f);
}

TEST_F(ScreenDevice, AFillKeepsTwoHundredVerticesTheLastOnesInTheLast) {
    open();
    BGNPIC(1);
    KVEMIA(8, 11, 1);
    for (int i = 1; i <= 250; ++i) point(3, 0.001f * static_cast<float>(i), 0.5f);
    KVEMIA(8, 11, 0);
    ENDPIC();
    ASSERT_EQ(display->polygons.size(), 1u);
    const auto& p = display->polygons[0];
    ASSERT_EQ(p.x.size(), 200u);
    // x_d = 868 x 0.001 i + 0.5, truncated: vertex k is point k up to 199, vertex 200 the 250th point
    EXPECT_EQ(p.x[0], 1);
    EXPECT_EQ(p.x[198], static_cast<int>(868 * 0.199f + 0.5f));
    EXPECT_EQ(p.x[199], static_cast<int>(868 * 0.250f + 0.5f));
    EXPECT_EQ(p.mode, 1);
}

TEST_F(ScreenDevice, LineTypesAboveTenDrawSolidAndTypeZeroOnlyMoves) {
    open();
    BGNPIC(1);
    KVEMIA(8, 1, 11);
    point(1, 0.1f, 0.1f);
    point(3, 0.2f, 0.1f);
    KVEMIA(8, 1, 0);
    point(3, 0.3f, 0.1f);
    ENDPIC();
    ASSERT_EQ(display->polylines.size(), 2u);
    EXPECT_EQ(display->polylines[0].attributes[1], 1);
    EXPECT_EQ(display->polylines[1].attributes[1], 0);
    // the type-0 piece left no pixel: 868 x 0.25 + 0.5 = 217 lies between 0.2 and 0.3
    EXPECT_EQ(display->pixel(1, 217, 87), display->colour(0));
    EXPECT_EQ(display->pixel(1, 130, 87), display->colour(1));
}

TEST_F(ScreenDevice, MarkerNineIsAPlusAndACrossAndTinyMarkersAreTwoAndAHalfMillimetres) {
    open();
    BGNPIC(1);
    // 0.0001 NDC is 0.02 mm: below 0.5 mm, so 2.5 mm = 2.5 / 0.229385 x 868 / 1000 = 9.46 pixels: half
    // size 4, stroke unit 2, arms of 4 pixels
    const std::array<float, 1> size{0.0001f};
    KVEMID(4, 6, std::span<const float>(size), 1);
    point(1, 0.5f, 0.5f);
    KVEMIA(8, 0, 9);
    ENDPIC();
    ASSERT_EQ(display->polylines.size(), 4u);
    const int c = 434;  // 868 x 0.5 + 0.5
    const std::vector<std::vector<int>> expected{{c, c, c - 4, c + 4}, {c - 4, c + 4, c, c},
                                                 {c - 4, c + 4, c - 4, c + 4}, {c - 4, c + 4, c + 4, c - 4}};
    for (std::size_t i = 0; i < 4; ++i) {
        const auto& l = display->polylines[i];
        ASSERT_EQ(l.x.size(), 2u) << i;
        EXPECT_EQ((std::vector<int>{l.x[0], l.x[1], l.y[0], l.y[1]}), expected[i]) << i;
    }
}

TEST_F(ScreenDevice, LeftAlignedTextsRunOnAndACentredTextEndsAtTheBaselineEnd) {
    open();
    BGNPIC(1);
    const std::array<float, 2> left{0.0f, 0.0f}, centre{0.5f, 0.0f};
    KVEMID(4, 4, std::span<const float>(left), 2);
    // baseline 0.2 NDC long, up point 0.1 NDC above: L = 173.6 px, cross / L = 86.8, h = 0.5 x 86.8 = 43
    point(1, 0.1f, 0.1f);
    point(5, 0.3f, 0.1f);
    point(9, 0.1f, 0.2f);
    const std::vector<int> ab{65, 66};
    KVTXSND(ab, 1);
    // no move in between: the second text starts where the first ended, two cells of L / 2 = 86.8
    // pixels on (174, rounded), where the package put the end of the first text's baseline
    point(5, 0.5f, 0.1f);
    point(9, 0.3f, 0.2f);
    KVTXSND(ab, 1);
    ASSERT_EQ(display->texts.size(), 2u);
    EXPECT_EQ(display->texts[0].height, 43);
    EXPECT_EQ(display->texts[0].x, 87);
    EXPECT_EQ(display->texts[1].x, 87 + 174);
    EXPECT_EQ(display->texts[1].y, display->texts[0].y);
    // a centred text: the current point becomes the baseline's far end A, where the next line starts
    KVEMID(4, 4, std::span<const float>(centre), 2);
    point(1, 0.1f, 0.5f);
    point(5, 0.3f, 0.5f);
    point(9, 0.1f, 0.6f);
    KVTXSND(ab, 1);
    point(3, 0.3f, 0.7f);
    ENDPIC();
    ASSERT_FALSE(display->polylines.empty());
    const auto& line = display->polylines.back();
    EXPECT_EQ(line.x[0], static_cast<int>(868 * 0.3f + 0.5f));
    EXPECT_EQ(line.y[0], static_cast<int>(868 * 0.5f + 0.5f));
    // the stroke text is drawn: the foreground appears inside the first text's cell
    int lit = 0;
    for (int x = 87; x < 87 + 86; ++x)
        for (int y = 87; y < 87 + 43; ++y) lit += display->pixel(1, x, y) == display->colour(1);
    EXPECT_GT(lit, 20);
}

TEST_F(ScreenDevice, TypedCharactersAnswerRequests201And211) {
    open();
    std::array<int, 4> ints{};
    std::array<float, 2> reals{};
    const std::array<int, 2> stroke201{201, -1}, stroke211{211, -1};
    display->queue({screen::event::CHARACTER, 'A', 0, 0, 1});
    INWAIT(-1.0f, stroke201, ints, 4, reals, 2);
    // the code in the first byte and three blanks: 65 + 0x20202000
    EXPECT_EQ(ints[0], 538976321);
    EXPECT_EQ(ints[1], 2);
    display->queue({screen::event::CHARACTER, 'A', 0, 0, 1});
    INWAIT(-1.0f, stroke211, ints, 4, reals, 2);
    EXPECT_EQ(ints[0], 65);
    int window = 0;
    READWI(window);
    EXPECT_EQ(window, 1);
}

TEST_F(ScreenDevice, ACloseRequestIsReportedAtEveryWaitUntilTheWindowIsScrolled) {
    open();
    window_options({0, 0, 10, 20, 10, 20, 11, 0, 0, 0, 0});
    NITDWI(8, 2, 1);
    const std::array<int, 1> on{1};
    WRITOL(911, on, 1, {}, 0);
    SELDWI(1);
    std::array<int, 4> ints{};
    std::array<float, 2> reals{};
    const std::array<int, 2> kinds{211, -1};
    display->queue({screen::event::CLOSE_REQUEST, 0, 0, 0, 8});
    INWAIT(-1.0f, kinds, ints, 4, reals, 2);
    int window = 0;
    READWI(window);
    EXPECT_EQ(ints[0], 8);
    EXPECT_EQ(ints[1], 13);
    EXPECT_EQ(window, 8);
    EXPECT_NE(display->window(8).handle, 0);
    // a typed key does not take its place while the close is pending
    display->queue({screen::event::CHARACTER, 'x', 0, 0, 1});
    INWAIT(-1.0f, kinds, ints, 4, reals, 2);
    EXPECT_EQ(ints[1], 13);
    EXPECT_EQ(ints[0], 8);
    const std::array<int, 2> scroll{8, 0};
    WRITOL(912, scroll, 2, {}, 0);
    display->queue({screen::event::CHARACTER, 'y', 0, 0, 1});
    INWAIT(-1.0f, kinds, ints, 4, reals, 2);
    EXPECT_EQ(ints[1], 2);
    EXPECT_EQ(ints[0], 'y');
}

TEST_F(ScreenDevice, UncoveredAndResizedWindowsAreReported) {
    open();
    const std::array<int, 1> on{1};
    WRITOL(911, on, 1, {}, 0);
    std::array<int, 4> ints{};
    std::array<float, 2> reals{};
    const std::array<int, 2> kinds{211, -1};
    display->uncover(1);  // window 1 has no backing store: its contents are lost
    INWAIT(-1.0f, kinds, ints, 4, reals, 2);
    EXPECT_EQ(ints[1], 12);
    EXPECT_EQ(ints[0], 1);
    display->resize_by_user(1, 600, 400);
    INWAIT(-1.0f, kinds, ints, 4, reals, 2);
    EXPECT_EQ(ints[1], 11);
    EXPECT_EQ(ints[0], 1);
}

TEST_F(ScreenDevice, SampledLeftButtonAndTheLocatorReadAfterAWait) {
    open();
    // a press at (100, 200) downwards in window 1 (H = 868)
    display->queue({screen::event::PRESS, 1, 100, 200, 1});
    const std::array<int, 1> sample{-2};
    WRITOL(401, sample, 1, {}, 0);
    read_request(401, 2, 0);
    EXPECT_EQ(KAVBUF.words[0], 1);
    EXPECT_EQ(KAVBUF.words[1], 1);
    // a locator wait answered by the release, then a read of request 3 with 3 integers
    display->queue({screen::event::RELEASE, 1, 434, 434, 1});
    const std::array<int, 2> kinds{3, -1};
    std::array<int, 3> ints{};
    std::array<float, 2> reals{};
    INWAIT(-1.0f, kinds, ints, 3, reals, 2);
    EXPECT_EQ(ints, (std::array<int, 3>{-1, -1, -1}));
    int window = 0;
    READWI(window);
    EXPECT_EQ(window, 1);
    // (434 / 868, (868 - 434) / 868)
    EXPECT_FLOAT_EQ(reals[0], 0.5f);
    EXPECT_FLOAT_EQ(reals[1], 0.5f);
    // a second read without a wait answers the stored result words: code 1, kind 1
    read_request(3, 2, 2);
    EXPECT_EQ(KAVBUF.words[0], 1);
    EXPECT_EQ(KAVBUF.words[1], 1);
    EXPECT_EQ(KAVBUF.words[2], 1);
}

TEST_F(ScreenDevice, InputFromEveryOpenWindowAfter802WithZeroAndOne) {
    open();
    window_options({0, 0, 10, 20, 10, 20, 11, 0, 0, 0, 0});
    NITDWI(2, 2, 1);
    SELDWI(1);
    std::array<int, 4> ints{};
    std::array<float, 2> reals{};
    const std::array<int, 2> kinds{211, -1};
    // following the selection, window 2's key is passed over
    display->queue({screen::event::CHARACTER, 'a', 0, 0, 2});
    display->queue({screen::event::CHARACTER, 'b', 0, 0, 1});
    INWAIT(-1.0f, kinds, ints, 4, reals, 2);
    EXPECT_EQ(ints[0], 'b');
    INPDWI(0, 1);
    display->queue({screen::event::CHARACTER, 'c', 0, 0, 2});
    INWAIT(-1.0f, kinds, ints, 4, reals, 2);
    EXPECT_EQ(ints[0], 'c');
    int window = 0;
    READWI(window);
    EXPECT_EQ(window, 2);
}

TEST_F(ScreenDevice, AWaitThatCannotBeAnsweredStopsTheProgram) {
    open();
    std::array<int, 4> ints{};
    std::array<float, 2> reals{};
    const std::array<int, 2> kinds{211, -1};
    // nothing queued and window states not reported: error 40, fatal
    EXPECT_EXIT(INWAIT(-1.0f, kinds, ints, 4, reals, 2), ::testing::ExitedWithCode(1), "");
    const std::array<int, 1> empty{-1};
    EXPECT_EXIT(INWAIT(-1.0f, empty, ints, 4, reals, 2), ::testing::ExitedWithCode(1), "");
}

// The red, green and blue of pixel (x, y) (from the top) of a PNG file; empty when it cannot be read.
struct Png : test::Image {
    screen::Rgb at(int x, int y) const {
        const auto c = Image::at(x, y);
        return static_cast<screen::Rgb>((c[0] << 16) | (c[1] << 8) | c[2]);
    }
};
Png read_png(const std::string& path) { return Png{test::read_png(path)}; }

TEST_F(ScreenDevice, TheDumpShowsTheDrawingOnTheLightScheme) {
    test::ProgramFolder dir;
    setenv("PELHOR_SCREEN_DUMP", dir.path().c_str(), 1);
    // a 400 x 300 window in pixels, with backing store, light scheme
    const std::array<int, 10> options{0, 0, 0, 400, 0, 300, 1, 0, 1, 15};
    NITOPT(options, 10);
    NITDEV(72);
    BGNPIC(1);
    COTIND(2);
    const std::array<float, 3> x{0.1f, 0.5f, 0.3f}, y{0.1f, 0.1f, 0.5f};
    POLY(x, y, 3, 1);
    COTIND(4);
    LINE(0.1f, 0.8f, 0);
    LINE(0.9f, 0.8f, 1);
    ENDPIC();
    RLSDEV(72);
    unsetenv("PELHOR_SCREEN_DUMP");
    const Png p = read_png(dir.file("window01.png"));
    ASSERT_EQ(p.width, 400);
    ASSERT_EQ(p.height, 300);
    ASSERT_FALSE(p.rgb.empty());
    // S = min(399, 299) = 299: the centroid (0.3, 0.2333) at pixel (90, 70) up, row 299 - 70 from the
    // top; the line at y = 0.8 x 299 + 0.5 = 239, row 60
    EXPECT_EQ(p.at(90, 229), rgb(255, 0, 0));
    EXPECT_EQ(p.at(150, 60), rgb(0, 0, 255));
    EXPECT_EQ(p.at(350, 150), rgb(255, 255, 255));
    EXPECT_EQ(p.at(5, 5), rgb(255, 255, 255));
}

// The ink of one character drawn with software characters at (x, y) of the unit square: the pixels
// marked in the 60 x 60 pixel box above and right of its origin, as rows of 0 and 1 from the top.
std::vector<std::string> glyph_ink(const screen::MemoryDisplay& d, int ox, int oy) {
    std::vector<std::string> rows;
    for (int y = oy + 59; y >= oy - 5; --y) {
        std::string row;
        for (int x = ox - 5; x < ox + 55; ++x) row += d.pixel(1, x, y) == rgb(255, 255, 255) ? '0' : '1';
        rows.push_back(row);
    }
    return rows;
}

int ink_rows(const std::vector<std::string>& ink) {
    int rows = 0;
    for (const auto& r : ink) rows += r.find('1') != std::string::npos;
    return rows;
}

// Software characters on the screen: capitals of fewer than 7 pixels are raised to 7 (the advance
// kept), and a zero too narrow for its slash is drawn as the plain oval (the glyph of O); at a
// size where the slash stands apart it keeps it.
TEST_F(ScreenDevice, SmallTextIsRaisedAndItsZerosLoseTheSlash) {
    // a 400 x 300 window, light scheme: S = 299 pixels to the unit square
    const std::array<int, 10> options{0, 0, 0, 400, 0, 300, 1, 0, 1, 15};
    NITOPT(options, 10);
    NITDEV(72);
    BGNPIC(1);
    struct Case {
        float size;
        int capital_rows;   // the rows of a capital's ink
        bool slashed_zero;  // the zero differs from O
    };
    // 0.01: a height of 3 pixels, capitals 1.5 pixels high, raised to 7; 0.1: capitals
    // 0.5 x 0.1 x 299 = 15 pixels high and a body 0.7 x 29.9 = 21 pixels wide, room for the slash
    const Case cases[] = {{0.01f, 7, false}, {0.1f, 15, true}};
    // whole pixels (of S = 299) for the origins, so that both glyphs meet the raster alike
    const auto at_pixel = [](int p) { return static_cast<float>(p) / 299.0f; };
    int base = 30;
    for (const auto& c : cases) {
        CSIZES(c.size, c.size);
        std::array<int, 1> none{};
        std::array<float, 2> size{};
        DATCHR(none, 0, size, 2);
        EXPECT_FLOAT_EQ(size[0], c.size);
        EXPECT_GE(size[1], c.size);
        LINE(at_pixel(60), at_pixel(base), 0);
        CHARC("0");
        LINE(at_pixel(180), at_pixel(base), 0);
        CHARC("O");
        base += 120;
    }
    ENDPIC();
    base = 30;
    for (const auto& c : cases) {
        const auto zero = glyph_ink(*display, 60, base), o = glyph_ink(*display, 180, base);
        // the strokes' rounding may add a row
        EXPECT_GE(ink_rows(o), c.capital_rows) << c.size;
        EXPECT_LE(ink_rows(o), c.capital_rows + 1) << c.size;
        EXPECT_EQ(zero != o, c.slashed_zero) << c.size;
        base += 120;
    }
}

// Every character the plots write (codes 33-126) in every stroke font (the fixed-pitch font 0 and the
// proportional fonts 1-7; the program writes its plots in font 2, drawn upright as font 1 at this
// size) at the screen's least height, as narrow as text narrowed to fit may become (a cell 3.2 pixels
// wide, capitals raised from 1.5 to 7 pixels): none fills its box. A glyph's ink box of at least 3 by 3
// pixels keeps at least a fifth of its pixels clear (an "N" of font 0 filled 81 % of it; a "w" in 4 or
// 5 pixels was a solid block, 17 or 18 of its 20 pixels
// inked).
TEST_F(ScreenDevice, NoCharacterFillsItsBoxAtTheLeastHeight) {
    // a 400 x 300 window, light scheme: S = 299 pixels to the unit square
    const std::array<int, 10> options{0, 0, 0, 400, 0, 300, 1, 0, 1, 15};
    NITOPT(options, 10);
    NITDEV(72);
    const auto at_pixel = [](int p) { return static_cast<float>(p) / 299.0f; };
    int checked = 0;
    for (int font = 0; font <= 7; ++font) {
        for (int code = 33; code <= 126; ++code) {
            CLRDEV(72, 0);
            BGNPIC(1);
            CFONT(font);
            CSIZES(3.2f / 299.0f, 0.01f);
            LINE(at_pixel(100), at_pixel(100), 0);
            const std::string text{static_cast<char>(code)};
            CHARC(text == "*" ? "**" : text);
            ENDPIC();
            int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1, ink = 0;
            for (int y = 60; y < 160; ++y)
                for (int x = 60; x < 160; ++x)
                    if (display->pixel(1, x, y) != rgb(255, 255, 255)) {
                        ++ink;
                        x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
                    }
            const int w = x1 - x0 + 1, h = y1 - y0 + 1;
            if (ink == 0 || w < 3 || h < 3) continue;
            ++checked;
            std::string drawing;
            for (int y = y1; y >= y0; --y) {
                drawing += "\n";
                for (int x = x0; x <= x1; ++x) drawing += display->pixel(1, x, y) != rgb(255, 255, 255) ? '#' : '.';
            }
            EXPECT_LE(5 * ink, 4 * w * h) << "font " << font << ", code " << code << " fills its box:" << drawing;
        }
    }
    EXPECT_GT(checked, 7 * 70);
}

// Device text: every stroke of a character stays in its cell. "A" begins with a stroke from its
// cell's origin; a height of 20 gives a cell 20 wide from the reference point (100, 40) upwards.
TEST(ScreenText, TheStrokesOfACharacterStayInItsCell) {
    screen::MemoryDisplay d;
    d.ScrInitDisplay(0, 0);
    std::array<int, 5> answers{};
    int status = 0;
    d.ScrOpenDisplay(0, 0, answers, status);
    screen::Geometry g{};
    g[screen::geometry::WIDTH] = 200;
    g[screen::geometry::HEIGHT] = 100;
    const std::array<int, 1> no_title{};
    d.ScrCreateWindow(1, 1, 0, g, no_title, 0, no_title, 0);
    int xmax = 0, ymax = 0, x0 = 0, y0 = 0;
    d.ScrClientExtent(0, 1, 1, xmax, ymax, x0, y0);
    d.ScrSelectWindow(1);
    d.ScrClearWindow(1);
    for (const int c : {'A', 'V', 'W', 'M'}) {
        d.ScrClearWindow(1);
        const std::array<int, 1> text{c};
        int width = 0;
        d.ScrText(text, 1, {100, 40, 1, 0, 20, 0, 0}, 0, 1, width);
        int marked = 0;
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 200; ++x)
                if (d.pixel(1, x, y) != d.colour(0)) {
                    ++marked;
                    EXPECT_TRUE(x >= 99 && x <= 121 && y >= 39 && y <= 61)
                        << static_cast<char>(c) << " marks (" << x << ", " << y << ")";
                }
        EXPECT_GT(marked, 0) << static_cast<char>(c);
    }
}

TEST(ScreenScript, GraphicsScriptWaitsOnQueuedEventsAndPrintsTheAnswers) {
    test::ProgramFolder dir;
    dir.write("calls.txt",
              "KAVI\nNITOPT 0,0,10,120,14,99,0,-1,0,15 10\nNITDEV 72\nEVENT 7 65 0 0 1\n"
              "INWAIT -1.0 201,-1 4 0\nREADWI\nEVENT 7 66 0 0 1\nINWAIT -1.0 211,-1 4 0\nDATDWI 1 4 2\n"
              "WRITOL 911 1 1 0 0\nINWAIT -1.0 211,-1 2 0\nRLSDEV 72\n");
    test::RunOptions options;
    options.environment = {{"PELHOR_SCREEN", "memory"}};
    const auto r = test::run_executable(GRAPHICS_SCRIPT_EXE, dir.path(), {"calls.txt"}, options);
    EXPECT_EQ(r.status, 0) << r.err;
    // window 1: W = 1124, H = 868 with its top at the screen's top (1023): 1023 - 868 = 155; nothing
    // queued at the last wait: window 1 counts as closed
    EXPECT_EQ(test::text_lines(r.out), (std::vector<std::string>{"INWAIT 538976321 2 0 0", "READWI 1", "INWAIT 66 2 0 0",
                                                                 "DATDWI 0 1124 155 1023 1.29493093 1",
                                                                 "INWAIT 1 13"}));
}

}  // namespace
}  // namespace pelhor

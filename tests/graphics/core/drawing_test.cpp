// Drawing primitives of the graphics package on the instruction stream of a capturing driver
// (driver 58, device type 90): transformations, lines and clipping, colour, markers and polygons.
// Expected words are formed by hand from the instruction layout: group + 16 x item + 256 x count.
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <string>
#include <vector>

#include "../../model/test_support.h"
#include "graphics/core/colour.h"
#include "graphics/core/devices.h"
#include "graphics/core/driver_interface.h"
#include "graphics/core/lines.h"
#include "graphics/core/markers.h"
#include "graphics/core/package_state.h"
#include "graphics/core/pictures.h"
#include "graphics/core/polygons.h"
#include "graphics/core/transformations.h"
#include "graphics/drivers/install.h"
#include "graphics/graphics_test_support.h"

namespace pelhor {
namespace {

using graphics_test::capture_driver;
using graphics_test::capture_log;
using graphics_test::report_on_standard_error;
using Words = std::vector<std::int32_t>;

// Packs an instruction's first word: the group sits in the low four bits, the item in the next
// four and the count above them, so word(8, 1, 2) = 8 + 16 + 512 = 536. Group and item must stay
// below 16 or they spill into the neighbouring field.
constexpr std::int32_t word(int group, int item, int count) { return group + 16 * item + 256 * count; }

// Reals travel in the integer stream as their bit patterns, so the word is reinterpreted; a
// numeric conversion would give a meaningless value.
float real_of(std::int32_t w) { return std::bit_cast<float>(w); }

using graphics_test::Point;
using graphics_test::points_of;

// Each test runs on a freshly reset package whose driver 58 only records. The usual path is
// open(), a few drawing calls, then a comparison of sent() with the expected words. Tests that
// need no device work on the package state directly and skip open().
class Drawing : public ::testing::Test {
protected:
    // Some tests call this again inside a loop. The reset closes the books on the device of the
    // previous pass, and without it a second NITDEV(90) would ask for a driver that is already
    // open, which is a fatal error.
    void SetUp() override {
        kavi_reset();
        install_graphics_drivers();
        // Comes after the installation so that the capturing driver is the one left at number 58.
        set_graphics_driver(58, capture_driver);
        // Clears the recorded calls and also the prepared answers, so a capability or real set by
        // an earlier test cannot leak into this one.
        capture_log() = {};
        KAVI();
    }
    void TearDown() override {
        set_graphics_driver(58, nullptr);
        kavi_reset();
    }
    // Opens the capturing device with a capability word and begins picture 1.
    void open(int capability, bool window = true) {
        // Must be set before NITDEV, because the device is asked for its properties while it is
        // being opened.
        capture_log().answers.capability = capability;
        NITDEV(90);
        // Passing false keeps the package's initial window, for tests on the state before any
        // WINDW call.
        if (window) {
            const std::array<float, 4> unit{0.0f, 1.0f, 0.0f, 1.0f};
            WINDW(unit);
        }
        // BGNPIC sends words of its own. Clearing the log after it lets the tests count
        // instructions from zero.
        BGNPIC(1);
        capture_log().clear();
    }
    std::vector<Words> sent() const { return capture_log().instructions(); }
    // Runs the action while unit 6 is diverted to a scratch file and returns what was written. One
    // error report is seven lines, so a size of 7 means exactly one report and an empty result
    // means none.
    template <class F>
    std::vector<std::string> report_of(F action) {
        test::CapturedUnit out(dir_, 6, "report.txt");
        action();
        return out.lines();
    }
    test::ScratchDir dir_;
};

// ---- transformations -----------------------------------------------------------------------------

TEST_F(Drawing, CompositionModes) {
    struct Case {
        int mode;
        float x, y;  // window image of user (1, 0) after XLAT (1, 0) and ROTAD (90, 3)
    };
    // With mode 0 the later call acts on the point first: (1, 0) turns to (0, 1) and then shifts
    // to (1, 1). With mode 1 the calls act in the order given: (1, 0) shifts to (2, 0) and then
    // turns to (0, 2).
    for (const Case c : {Case{0, 1.0f, 1.0f}, Case{1, 0.0f, 2.0f}}) {
        IDEN();
        MODTRN(c.mode);
        XLAT(1.0f, 0.0f);
        ROTAD(90.0f, 3);
        float x = 0, y = 0, z = 0;
        USRWIN(1.0f, 0.0f, 0.0f, x, y, z);
        EXPECT_NEAR(x, c.x, 1e-6) << c.mode;
        EXPECT_NEAR(y, c.y, 1e-6) << c.mode;
        // and back through the inverse
        float u = 0, v = 0, w = 0;
        // The leading 1 asks for a new inversion of the current matrix. It matters in the second
        // pass, where an inverse kept from the first would belong to another matrix.
        WINUSR(1, x, y, z, u, v, w);
        EXPECT_NEAR(u, 1.0f, 1e-6);
        EXPECT_NEAR(v, 0.0f, 1e-6);
    }
}

TEST_F(Drawing, PictureStartsAtTheImageOfTheUserOrigin) {
    for (int mode : {0, 1}) {
        SetUp();
        IDEN();
        MODTRN(mode);
        // The shift is set before the picture begins and no move is made afterwards. The pen must
        // therefore start at the image of user (0, 0), which is (1, 0), and the line to 0.5 ends
        // at 1.5. A single shift gives the same result in both modes.
        XLAT(1.0f, 0.0f);
        open(1);
        LINE(0.5f, 0.0f, 1);
        const auto p = points_of(sent());
        ASSERT_EQ(p.size(), 2u);
        EXPECT_EQ(p[0].item, 1);
        EXPECT_FLOAT_EQ(p[0].x, 1.0f);
        EXPECT_EQ(p[1].item, 3);
        EXPECT_FLOAT_EQ(p[1].x, 1.5f);
        EXPECT_FLOAT_EQ(p[1].y, 0.0f);
    }
}

TEST_F(Drawing, RelativeStepTurnsWithTheMatrix) {
    ROTAD(90.0f, 3);
    open(1);
    LINE(0.0f, 0.0f, 0);
    // The step (1, 0) is given in user coordinates, so after the quarter turn it leads to (0, 1)
    // in the window. Adding it to the window position directly would give (1, 0).
    LINER(1.0f, 0.0f, 1);
    const auto p = points_of(sent());
    ASSERT_EQ(p.size(), 2u);
    EXPECT_NEAR(p[1].x, 0.0f, 1e-6);
    EXPECT_NEAR(p[1].y, 1.0f, 1e-6);
}

TEST_F(Drawing, TransformationStack) {
    std::array<float, 16> m{};
    std::vector<std::array<float, 16>> saved;
    const auto lines = report_of([&] {
        // Every level shifts by one more unit before it is pushed, so saved[level][12] is level +
        // 1 and each stack entry can be told apart. Ten pushes fit; the eleventh is refused with a
        // report and leaves the depth at 10.
        for (int level = 0; level < 11; ++level) {
            XLAT(1.0f, 0.0f);
            SAVTRN(m);
            saved.push_back(m);
            BGNTRN();
        }
    });
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_EQ(lines[0], " **KAVI ERROR            16");
    EXPECT_EQ(lines[1], " * SEVERITY               2");
    EXPECT_EQ(lines[5], " * VALUE                 10");
    EXPECT_EQ(KAVCTL.transformation_depth, 10);
    // The first ENDTRN brings back the tenth entry, with a shift of 10, and not the 11 that was
    // current when the eleventh push was refused.
    for (int level = 9; level >= 0; --level) {
        ENDTRN();
        SAVTRN(m);
        EXPECT_EQ(m[12], saved[static_cast<std::size_t>(level)][12]) << level;  // translation x
    }
    EXPECT_EQ(m[12], 1.0f);
    // Popping an empty stack gives the same error number as overfilling it, and control returns to
    // the caller.
    const auto empty = report_of([] { ENDTRN(); });
    ASSERT_EQ(empty.size(), 7u);
    EXPECT_EQ(empty[0], " **KAVI ERROR            16");
}

// The stack keeps the modelling mode and the identity flag along with the matrix. If the flag were
// not restored, the package would go on treating the identity as a real transformation after the
// last ENDTRN.
TEST_F(Drawing, StackRestoresTheModeAndTheIdentityFlag) {
    BGNTRN();     // identity, mode 0
    MODTRN(1);
    XLAT(2.0f, 0.0f);
    BGNTRN();     // translated, mode 1
    MODTRN(0);
    ENDTRN();
    EXPECT_EQ(KAVCTL.modelling_mode, 1);
    ENDTRN();
    EXPECT_EQ(KAVCTL.modelling_mode, 0);
    EXPECT_EQ(KAVCTL.transformation_not_identity, 0);
}

TEST_F(Drawing, DegenerateWindowAxes) {
    const std::array<float, 4> flat{0.5f, 0.5f, 0.0f, 2.0f};
    auto lines = report_of([&] { WINDW(flat); });
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_EQ(lines[0], " **KAVI ERROR            15");
    // VALUE is the position in the array where the faulty pair starts: 1 for x, 3 for y. The pairs
    // are handled in order and the first faulty one ends the call, so the valid y range 0 to 2 is
    // not taken here either.
    EXPECT_EQ(lines[5], " * VALUE                  1");
    EXPECT_EQ(KAVCTL.window_upper[0], 1.0f);
    EXPECT_EQ(KAVCTL.window_upper[1], 1.0f);
    const std::array<float, 4> reversed_y{2.0f, 4.0f, 1.0f, 0.0f};
    lines = report_of([&] { WINDW(reversed_y); });
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_EQ(lines[5], " * VALUE                  3");
    EXPECT_EQ(KAVCTL.window_lower[0], 2.0f);  // x is taken, y is not
    EXPECT_EQ(KAVCTL.window_width[0], 2.0f);
    EXPECT_EQ(KAVCTL.window_lower[1], 0.0f);
    EXPECT_EQ(KAVCTL.window_upper[1], 1.0f);
}

TEST_F(Drawing, WindowToNormalisedDeviceCoordinatesAndBack) {
    const std::array<float, 4> window{-10.0f, 30.0f, 5.0f, 25.0f};
    const std::array<float, 4> viewport{0.1f, 0.5f, 0.2f, 0.6f};
    WINDW(window);
    VPORT(viewport);
    float x = 0, y = 0, z = 0;
    WINNDC(-10.0f, 5.0f, 0.0f, x, y, z);
    EXPECT_NEAR(x, 0.1f, 1e-6);
    EXPECT_NEAR(y, 0.2f, 1e-6);
    // The point lies at the right edge and halfway up: x gives 0.5, and y gives 0.2 + (15 - 5) /
    // 20 x 0.4 = 0.4.
    WINNDC(30.0f, 15.0f, 0.0f, x, y, z);
    EXPECT_NEAR(x, 0.5f, 1e-6);
    EXPECT_NEAR(y, 0.4f, 1e-6);
    float u = 0, v = 0, w = 0;
    NDCWIN(x, y, z, u, v, w);
    // Neighbouring floats near 30 are about 2e-6 apart, so the 1e-6 used above would amount to
    // asking for equality.
    EXPECT_NEAR(u, 30.0f, 1e-5);
    EXPECT_NEAR(v, 15.0f, 1e-5);
    // the window's width sets the character size unless the caller set it
    EXPECT_FLOAT_EQ(KAVCTL.attributes.char_width, 40.0f * 0.0125f);
}

TEST_F(Drawing, InverseOfAGeneralMatrix) {
    // a scaled, turned and shifted matrix with a perspective row: M times its inverse is the identity
    const std::array<float, 16> m{2.0f, 0.5f, 0.0f, 0.01f, -1.0f, 3.0f, 0.0f, 0.0f,
                                  0.0f, 0.0f, 1e-3f, 0.0f, 4.0f, -2.0f, 0.5f, 1.0f};
    FArray<float> a(4, 4), inv(4, 4);
    // The flat array is stored column by column. Element k = 3 lands in row 4, column 1 (the
    // perspective term 0.01) and k = 12 in row 1, column 4 (the x shift 4).
    for (int k = 0; k < 16; ++k) a(k % 4 + 1, k / 4 + 1) = m[static_cast<std::size_t>(k)];
    // KVMINV overwrites its argument with the inverse, so a is kept for the product below.
    inv = a;
    int error = 0;
    KVMINV(inv, error);
    // The matrix has 1e-3 alone in its third column. That small pivot must not be mistaken for a
    // singular matrix.
    ASSERT_EQ(error, 0);
    FArray<float> product(4, 4);
    KVMMUL(a, inv, product);
    for (int i = 1; i <= 4; ++i)
        for (int j = 1; j <= 4; ++j) EXPECT_NEAR(product(i, j), i == j ? 1.0f : 0.0f, 1e-4) << i << j;
    FArray<float> singular(4, 4);
    singular(1, 1) = 1.0f;
    KVMINV(singular, error);
    // A matrix without an inverse is reported through the return argument. The run goes on here,
    // whereas WINUSR stops with error 50 in the same situation.
    EXPECT_EQ(error, -1);
}

TEST_F(Drawing, WindowToUserBeforeAnyInversionUsesTheIdentity) {
    XLAT(5.0f, 0.0f);
    float u = 0, v = 0, w = 0;
    // The leading 0 reuses the last inverse, and none has been computed since the reset. The point
    // comes back unchanged instead of as (-4, 2), which inverting the shift by 5 would give.
    WINUSR(0, 1.0f, 2.0f, 3.0f, u, v, w);
    EXPECT_EQ(u, 1.0f);
    EXPECT_EQ(v, 2.0f);
}

// ---- lines and clipping --------------------------------------------------------------------------

TEST_F(Drawing, ClippingAgainstTheWindow) {
    open(1);
    // Turns clipping on; without this call points outside the window are sent as they are.
    CLICTL(1);
    LINE(-1.0f, 0.5f, 0);
    // The ends lie beyond different edges, one to the left and one above, so they alone do not
    // show that the line misses. It already reaches y = 1 at x = -0.5 and passes the corner
    // outside.
    LINE(0.5f, 2.0f, 1);  // wholly outside: nothing
    EXPECT_TRUE(sent().empty());
    LINE(0.5f, 0.5f, 1);  // comes in: starts with a move on the boundary
    auto p = points_of(sent());
    ASSERT_EQ(p.size(), 2u);
    EXPECT_EQ(p[0].item, 1);
    EXPECT_FLOAT_EQ(p[0].y, 1.0f);
    EXPECT_FLOAT_EQ(p[0].x, 0.5f);
    capture_log().clear();
    // The pen is already at (0.5, 0.5), so no move is needed and a single draw to x = 1 is sent.
    // The package still remembers the unclipped end (2, 0.5) as the start of the next line.
    LINE(2.0f, 0.5f, 1);  // goes out: drawn to the boundary
    p = points_of(sent());
    ASSERT_EQ(p.size(), 1u);
    EXPECT_EQ(p[0].item, 3);
    EXPECT_FLOAT_EQ(p[0].x, 1.0f);
    EXPECT_FLOAT_EQ(p[0].y, 0.5f);
    capture_log().clear();
    LINE(0.5f, 0.5f, 1);  // back in: a move to the boundary, then the draw
    p = points_of(sent());
    ASSERT_EQ(p.size(), 2u);
    EXPECT_EQ(p[0].item, 1);
    EXPECT_FLOAT_EQ(p[0].x, 1.0f);
    EXPECT_EQ(p[1].item, 3);
    EXPECT_FLOAT_EQ(p[1].x, 0.5f);
    capture_log().clear();
    // Points on the boundary count as inside, so a line along the edge is drawn in full.
    LINE(1.0f, 0.5f, 0);
    LINE(1.0f, 0.9f, 1);  // along x = xmax: inside
    p = points_of(sent());
    ASSERT_EQ(p.size(), 2u);
    EXPECT_FLOAT_EQ(p[1].y, 0.9f);
}

TEST_F(Drawing, ThreeDimensionalWindowBeforeAnyWindowCall) {
    open(1, false);
    CLICTL(1);
    LINE3(0.5f, 0.5f, 0.5f, 0);
    // The window also limits z. Before any WINDW call its upper z is 1, so the line from z = 0.5
    // to 1.5 is cut there.
    LINE3(0.5f, 0.5f, 1.5f, 1);
    const auto p = points_of(sent());
    ASSERT_EQ(p.size(), 2u);
    EXPECT_FLOAT_EQ(p[1].z, 1.0f);
}

TEST_F(Drawing, MovesCostNothingAndLineCodesAreSentOnChange) {
    open(1);
    LINE(0.2f, 0.2f, 0);
    LINE(0.2f, 0.2f, 0);
    LINE(0.3f, 0.3f, 0);
    // A move is only remembered. When a line follows, one move to the latest position (0.3, 0.3)
    // goes out ahead of it.
    EXPECT_TRUE(sent().empty());
    LINE(0.4f, 0.4f, 1);
    LINE(0.5f, 0.5f, 1);
    // The new code precedes the draw and travels in the count field. Code 1 needed no word because
    // it was already in force when the picture began.
    LINE(0.6f, 0.6f, 2);
    const auto s = sent();
    ASSERT_EQ(s.size(), 5u);
    EXPECT_EQ(s[0][0], 5 + 16);      // move
    EXPECT_EQ(s[1][0], 5 + 48);      // draw
    EXPECT_EQ(s[2][0], 5 + 48);      // draw, same code: no code word
    EXPECT_EQ(s[3][0], word(8, 1, 2));
    EXPECT_EQ(s[4][0], 5 + 48);
    // far outside with clipping off: sent unchanged
    LINE(1000.0f, -50.0f, 2);
    EXPECT_FLOAT_EQ(points_of(sent()).back().x, 1000.0f);
}

using DrawingDeathTest = Drawing;

TEST_F(DrawingDeathTest, FatalArguments) {
    // This style starts the test program again for each death test, so every case runs in a new
    // process that passes through SetUp first.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    struct Case {
        const char* name;
        void (*run)();
        const char* report;
    };
    // In the expressions " +" matches the blanks that pad a number, and each ".*\n" steps over one
    // report line. ARGUMENT NO. counts from 1: the code 256 in LINE(0.5, 0.5, 256) is argument 3.
    const Case cases[] = {
        {"line code 256", [] { LINE(0.5f, 0.5f, 256); }, "ERROR +11\n.*SEVERITY +3\n.*\n.*ROUTINE NO. +106\n.*ARGUMENT NO. +3\n"},
        {"polygon of two points", [] { const std::array<float, 2> x{0, 1}; POLY(x, x, 2, 0); },
         "ERROR +11\n.*\n.*\n.*ROUTINE NO. +134\n.*ARGUMENT NO. +3\n"},
        {"singular inversion", [] { const std::array<float, 16> zero{}; COMP(zero); float a, b, c; WINUSR(1, 0, 0, 0, a, b, c); },
         "ERROR +50\n.*SEVERITY +3\n"},
        {"rotation axis", [] { ROTAD(10.0f, 4); }, "ERROR +11\n.*\n.*\n.*ROUTINE NO. +33\n.*ARGUMENT NO. +2\n"},
        {"intensity above 1", [] { const std::array<float, 1> r{1.5f}, g{0}, b{0}; COTRGB(0, r, g, b, 1); },
         "ERROR +11\n.*\n.*\n.*ROUTINE NO. +201\n.*ARGUMENT NO. +2\n.*VALUE +-9999\n"},
        {"marker type", [] { MARKER(300); }, "ERROR +11\n.*\n.*\n.*ROUTINE NO. +146\n"},
    };
    // The report is sent to standard error inside the child, since that is the only output
    // EXPECT_EXIT compares. The device is opened there as well.
    for (const auto& c : cases)
        EXPECT_EXIT({ report_on_standard_error(); open(1); c.run(); }, ::testing::ExitedWithCode(1), c.report) << c.name;
}

// ---- colour --------------------------------------------------------------------------------------

TEST_F(Drawing, ColourTableOfADirectColourDevice) {
    open(1);
    std::vector<float> r(40), g(40), b(40);
    for (int k = 0; k < 40; ++k) r[static_cast<std::size_t>(k)] = static_cast<float>(k) / 40.0f;
    // Forty colours do not fit into one instruction. The first takes 39, with a count of 1 index +
    // 39 x 3 intensities = 118, and the second starts at index 10 + 39 = 49 with the remaining
    // one, count 4.
    COTRGB(10, r, g, b, 40);
    COTIND(9);
    const auto s = sent();
    ASSERT_EQ(s.size(), 3u);
    EXPECT_EQ(s[0][0], 30235);
    ASSERT_EQ(s[0].size(), 119u);
    EXPECT_EQ(s[0][1], 10);
    // Words 2 to 4 belong to colour 10, so colour 11 starts at word 5. Its red is 6.375, truncated
    // to 6.
    EXPECT_EQ(s[0][5], static_cast<int>(1.0f / 40.0f * 255.0f));  // red of colour 11
    EXPECT_EQ(s[1][0], 1051);
    EXPECT_EQ(s[1][1], 49);
    EXPECT_EQ(s[1][2], static_cast<int>(39.0f / 40.0f * 255.0f));
    EXPECT_EQ(s[2], (Words{word(11, 0, 1), 9}));
}

TEST_F(Drawing, ColourCodesOfAPenDevice) {
    open(0);
    const std::array<float, 1> one{1.0f}, zero{0.0f};
    // A pen device has no colour table to load, so the colour is only matched to a pen in the
    // package. COTIND then sends that pen in the count field: 15416 = 8 + 48 + 256 x 60, pen 60
    // for pure red.
    COTRGB(2, one, zero, zero, 1);
    EXPECT_TRUE(sent().empty());
    COTIND(2);
    EXPECT_EQ(sent().back(), (Words{15416}));
    COTRGB(10, zero, one, zero, 1);  // beyond the pen table: no change
    COTIND(9);                       // above 7: entry 1
    EXPECT_EQ(sent().back(), (Words{word(8, 3, 0)}));
    struct Case {
        int red, green, blue, code;
    };
    // quantisation: red and blue at 128, green at 64 and 192
    const Case cases[] = {{127, 0, 0, 100}, {130, 0, 0, 60}, {255, 63, 0, 60}, {255, 66, 0, 50},
                          {0, 255, 255, 70}, {255, 191, 0, 50}, {255, 192, 0, 40}, {127, 127, 127, 0}};
    for (const auto& c : cases) EXPECT_EQ(KVRGBC(c.red, c.green, c.blue), c.code) << c.red << " " << c.green;
    // 0.5 x 255 truncates to 127 (below 128), 0.51 to 130
    const std::array<float, 1> half{0.5f}, more{0.51f};
    COTRGB(3, half, zero, zero, 1);
    EXPECT_EQ(KAVCTL.attributes.slot_pens[0][3], 100);
    COTRGB(3, more, zero, zero, 1);
    EXPECT_EQ(KAVCTL.attributes.slot_pens[0][3], 60);
}

// ---- markers -------------------------------------------------------------------------------------

TEST_F(Drawing, MarkersSendSizeMoveAndType) {
    open(1);
    MSIZE(0.02f);
    LINE(0.5f, 0.5f, 0);
    // The size set by MSIZE waits until a marker needs it: 356 = 4 + 16 x 6 + 256, one real. The
    // second marker has the same size and place, so only its type word 776 = 8 + 256 x 3 goes out.
    MARKER(3);
    MARKER(3);
    const auto s = sent();
    ASSERT_EQ(s.size(), 4u);
    EXPECT_EQ(s[0][0], 356);
    EXPECT_FLOAT_EQ(real_of(s[0][1]), 0.02f);
    EXPECT_EQ(s[1][0], 5 + 16);
    EXPECT_EQ(s[2], (Words{776}));
    EXPECT_EQ(s[3], (Words{776}));
}

TEST_F(Drawing, MarkersOutsideTheWindowSendNothing) {
    open(1);
    CLICTL(1);
    LINE(1.0f, 0.5f, 0);
    MARKER(1);
    EXPECT_EQ(sent().size(), 3u);  // on the edge: size, move, marker
    capture_log().clear();
    MSIZE(0.5f);
    // Just beyond the edge the marker is dropped before anything is sent, so the new size stays
    // pending.
    LINE(1.001f, 0.5f, 0);
    MARKER(1);
    EXPECT_TRUE(sent().empty());  // not even the size
    // A severity 2 error returns to the caller and the refused size leaves the earlier 0.5 in
    // place.
    const auto lines = report_of([] { MSIZE(-1.0f); });
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_EQ(lines[0], " **KAVI ERROR            11");
    EXPECT_EQ(lines[1], " * SEVERITY               2");
    float size = 0;
    DATMAR(size);
    EXPECT_EQ(size, 0.5f);
}

// ---- polygons ------------------------------------------------------------------------------------

TEST_F(Drawing, OutlineOfATriangle) {
    open(1);
    const std::array<float, 3> x{0.1f, 0.5f, 0.3f}, y{0.1f, 0.1f, 0.4f};
    // Three points give one move and three draws, the last closing the figure. The word 184 = 8 +
    // 16 x 11 stands on both sides, and the user position ends at the first corner.
    POLY(x, y, 3, 0);
    const auto s = sent();
    ASSERT_EQ(s.size(), 6u);
    EXPECT_EQ(s[0], (Words{184}));
    EXPECT_EQ(s[1][0], 5 + 16);
    for (int k = 2; k <= 4; ++k) EXPECT_EQ(s[static_cast<std::size_t>(k)][0], 5 + 48);
    EXPECT_FLOAT_EQ(real_of(s[4][1]), 0.1f);  // back to the first point
    EXPECT_EQ(s[5], (Words{184}));
    float ux = 0, uy = 0, uz = 0;
    DATUSR(ux, uy, uz);
    EXPECT_EQ(ux, 0.1f);
}

// Hatch lines of the square (0.1, 0.1)-(0.3, 0.3): 20 lines 0.01 apart, the last along the top edge.
void expect_square_hatched(const std::vector<Words>& s) {
    ASSERT_FALSE(s.empty());
    // 284 = 12 + 16 + 256; its count of 1 marks hatching, while pattern filling sends the same
    // word with count 2.
    EXPECT_EQ(s[0], (Words{284}));
    const auto p = points_of(s);
    ASSERT_EQ(p.size(), 40u);
    std::vector<float> ys;
    for (std::size_t k = 0; k < p.size(); k += 2) {
        EXPECT_EQ(p[k].item, 1);
        EXPECT_EQ(p[k + 1].item, 3);
        EXPECT_NEAR(p[k].y, p[k + 1].y, 1e-6);
        // Successive lines run in opposite directions, which keeps the moves between them short.
        const bool left_to_right = (k / 2) % 2 == 0;
        EXPECT_NEAR(p[k].x, left_to_right ? 0.1f : 0.3f, 1e-6) << k;
        EXPECT_NEAR(p[k + 1].x, left_to_right ? 0.3f : 0.1f, 1e-6) << k;
        ys.push_back(p[k].y);
    }
    // The order in which the lines are drawn is left open; only their heights, 0.11 up to 0.30,
    // are checked.
    std::sort(ys.begin(), ys.end());
    for (std::size_t j = 0; j < ys.size(); ++j) EXPECT_NEAR(ys[j], 0.11f + 0.01f * static_cast<float>(j), 1e-5) << j;
    EXPECT_EQ(s.size(), 41u);  // no outline besides
}

TEST_F(Drawing, HatchedSquareOnADeviceWithoutHatching) {
    const std::array<float, 4> x{0.1f, 0.3f, 0.3f, 0.1f}, y{0.1f, 0.1f, 0.3f, 0.3f};
    // Style 14 folds onto 14 - 8 = 6, so both must give the same horizontal lines.
    for (int style : {6, 14}) {
        SetUp();
        open(9);
        POLY(x, y, 4, style);
        expect_square_hatched(sent());
    }
}

TEST_F(Drawing, DeviceHatchingGetsItsDefinitionOnce) {
    // The 16 in the capability word makes the package leave the hatching to the device: it sends
    // the outline's points between two style words and no hatch lines of its own.
    open(1 + 16);
    const std::array<float, 4> x{0.1f, 0.3f, 0.3f, 0.1f}, y{0.1f, 0.1f, 0.3f, 0.3f};
    POLY(x, y, 4, 3);
    POLY(x, y, 4, 3);
    const auto s = sent();
    // 284, definition, style, 5 points, end of style; the second time without the definition
    ASSERT_EQ(s.size(), 9u + 8u);
    EXPECT_EQ(s[1], (Words{word(11, 3, 2), 3, 235}));  // 100 x 3 pi / 4, truncated
    EXPECT_EQ(s[2], (Words{word(8, 11, 3)}));
    EXPECT_EQ(s[8], (Words{word(8, 11, 0)}));
    EXPECT_EQ(s[9], (Words{284}));
    EXPECT_EQ(s[10], (Words{word(8, 11, 3)}));
}

TEST_F(Drawing, PolygonOutsideTheWindowWithClipping) {
    open(1);
    CLICTL(1);
    const std::array<float, 4> x{2.0f, 3.0f, 3.0f, 2.0f}, y{2.0f, 2.0f, 3.0f, 3.0f};
    POLY(x, y, 4, 0);
    POLY(x, y, 4, 6);
    // Only the points are checked, because words that frame a polygon may still be sent.
    EXPECT_TRUE(points_of(sent()).empty());
}

TEST_F(Drawing, ClippedOutlineIsClosed) {
    open(1);
    CLICTL(1);
    // a square sticking out over the right edge, its first corner outside
    const std::array<float, 4> x{1.5f, 0.5f, 0.5f, 1.5f}, y{0.2f, 0.2f, 0.6f, 0.6f};
    // Clipping leaves the corners (1, 0.2), (0.5, 0.2), (0.5, 0.6) and (1, 0.6). With the closing
    // draw that makes five points, and the closing one must return to the clipped start and not to
    // the corner at x = 1.5.
    POLY(x, y, 4, 0);
    const auto p = points_of(sent());
    ASSERT_EQ(p.size(), 5u);
    EXPECT_EQ(p[0].item, 1);
    EXPECT_FLOAT_EQ(p[4].x, p[0].x);
    EXPECT_FLOAT_EQ(p[4].y, p[0].y);
    for (const auto& q : p) EXPECT_LE(q.x, 1.0f);
}

TEST_F(Drawing, ClippedSquareIsHatchedInsideTheWindow) {
    open(9);
    CLICTL(1);
    const std::array<float, 4> x{0.9f, 1.5f, 1.5f, 0.9f}, y{0.1f, 0.1f, 0.3f, 0.3f};
    // Clipping shortens the hatch lines to 0.9 to 1.0 but drops none: the height from 0.1 to 0.3
    // still gives 20 lines, or 40 points.
    POLY(x, y, 4, 6);
    const auto p = points_of(sent());
    ASSERT_EQ(p.size(), 40u);
    for (const auto& q : p) {
        EXPECT_GE(q.x, 0.9f - 1e-6f);
        EXPECT_LE(q.x, 1.0f + 1e-6f);
    }
}

TEST_F(Drawing, PatternTable) {
    // rows first to last as drawn, '#' a set cell
    const std::vector<std::vector<std::string>> rows = {
        {".#", "#."}, {".#", ".#"}, {"..", ".."},
        {"#...", ".#.#", "..#.", "...."}, {"#...", ".#..", "..#.", ".#.."}, {"..#.", "..#.", "####", "..#."},
        {"#...", "....", "..#.", "...."}, {"....", ".#..", "###.", ".#.."}};
    // Styles 3 to 5 use cells of 2 x 2 and styles 6 to 10 cells of 4 x 4. Rows and columns of
    // set() count from 1, hence the - 1 into the strings.
    for (int style = 3; style <= 10; ++style) {
        const auto& r = rows[static_cast<std::size_t>(style - 3)];
        const FillPattern p = fill_pattern(style);
        ASSERT_EQ(p.height, static_cast<int>(r.size())) << style;
        ASSERT_EQ(p.width, static_cast<int>(r[0].size())) << style;
        for (int row = 1; row <= p.height; ++row)
            for (int col = 1; col <= p.width; ++col)
                EXPECT_EQ(p.set(row, col), r[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(col - 1)] == '#')
                    << style << " " << row << " " << col;
        EXPECT_EQ(fill_pattern(style + 8).cells, p.cells);  // 11-18 fold onto 3-10
    }
}

TEST_F(Drawing, PatternSpansWrittenByThePackage) {
    // pattern preferred, some pattern support, but neither pattern polygons nor raster-span fill:
    // the package writes the spans; 1024 raster units per normalised unit (1 / 0.0009765625)
    capture_log().answers.reals = {1.0f, 1.0f, 1.0f, 1.0f, 0.0009765625f, 1.0f, 0.0009765625f};
    open(32 + 2);
    const std::array<float, 4> x{0.125f, 0.375f, 0.375f, 0.125f}, y{0.125f, 0.125f, 0.375f, 0.375f};
    POLY(x, y, 4, 6);
    const auto s = sent();
    ASSERT_GE(s.size(), 4u);
    EXPECT_EQ(s[0], (Words{word(12, 1, 2)}));
    EXPECT_EQ(s[1], (Words{word(12, 0, 1)}));
    EXPECT_EQ(s.back(), (Words{12}));
    // the top row, y = 384: 257 points from x = 128, in instructions of 117, 117 and 23
    ASSERT_GE(s.size(), 8u);
    // One header word, x, y and 117 cells make 120 words; the count 119 leaves out the header.
    ASSERT_EQ(s[2].size(), 120u);
    EXPECT_EQ(s[2][0], word(11, 6, 119));
    EXPECT_EQ(s[2][1], 128);
    EXPECT_EQ(s[2][2], 384);
    EXPECT_EQ(s[3][1], 128 + 117);
    ASSERT_EQ(s[4].size(), 1u + 2u + 23u);
    EXPECT_EQ(s[4][1], 128 + 234);
    EXPECT_EQ(s[4][2], 384);
    // y = 384 is pattern row 4 - 384 mod 4 = 4, "...."; y = 383 row 1, "#...", from column 128 mod 4 + 1 = 1
    for (std::size_t k = 3; k < s[2].size(); ++k) EXPECT_EQ(s[2][k], 0) << k;
    // The rows are written from the top down, so the fourth span instruction begins the row below.
    EXPECT_EQ(s[5][2], 383);
    for (int k = 0; k < 8; ++k) EXPECT_EQ(s[5][static_cast<std::size_t>(3 + k)], k % 4 == 0 ? 1 : 0) << k;
}

TEST_F(Drawing, PatternFillLeftToTheDeviceWithoutPatternSupport) {
    open(32);
    const std::array<float, 3> x{0.1f, 0.5f, 0.3f}, y{0.1f, 0.1f, 0.4f};
    // Seven instructions: the pattern word, the style, a move and three draws, and the end of the
    // style.
    POLY(x, y, 3, 7);
    const auto s = sent();
    ASSERT_EQ(s.size(), 7u);
    EXPECT_EQ(s[0], (Words{word(12, 1, 2)}));
    EXPECT_EQ(s[1], (Words{word(8, 11, 2)}));  // the device's own style 2 instead
    EXPECT_EQ(s.back(), (Words{word(8, 11, 0)}));
}

}  // namespace
}  // namespace pelhor

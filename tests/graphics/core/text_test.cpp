// Text and stroke fonts on the instruction stream of a capturing driver (driver 58, device type 90):
// escapes, numbers, justification, glyph geometry, national characters, device stroke text, hardware
// text and the device-measured extent. Expected points are computed by hand from the character size
// (w = 0.1, h = 0.2), the body of a font-0 capital (0.7 w by 0.5 h over 4 by 6 grid units) and the
// 21-unit grid of the proportional fonts; the window is the unit square, so window, NDC and user
// coordinates coincide.
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <string>
#include <vector>

#include "../../model/test_support.h"
#include "graphics/core/devices.h"
#include "graphics/core/driver_interface.h"
#include "graphics/core/lines.h"
#include "graphics/core/package_state.h"
#include "graphics/core/pictures.h"
#include "graphics/core/stroke_fonts.h"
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

constexpr std::int32_t word(int group, int item, int count) { return group + 16 * item + 256 * count; }
float real_of(std::int32_t w) { return std::bit_cast<float>(w); }

constexpr float W = 0.1f, H = 0.2f, X0 = 0.2f, Y0 = 0.3f;

class Text : public ::testing::Test {
protected:
    void SetUp() override {
        kavi_reset();
        install_graphics_drivers();
        set_graphics_driver(58, capture_driver);
        capture_log() = {};
        KAVI();
    }
    void TearDown() override {
        set_graphics_driver(58, nullptr);
        kavi_reset();
    }
    // Opens the capturing device with a text word, begins picture 1 on the unit window, sets the
    // character size and puts the current point at (X0, Y0).
    void open(int text_word = 0) {
        capture_log().answers.text = text_word;
        NITDEV(90);
        const std::array<float, 4> unit{0.0f, 1.0f, 0.0f, 1.0f};
        WINDW(unit);
        BGNPIC(1);
        CSIZES(W, H);
        LINE(X0, Y0, 0);
        capture_log().clear();
    }
    // The instructions an action sends, starting from (X0, Y0).
    template <class F>
    std::vector<Words> drawing(F action) {
        LINE(X0, Y0, 0);
        capture_log().clear();
        action();
        return capture_log().instructions();
    }
    static std::array<float, 2> current_point() {
        float x = 0, y = 0, z = 0;
        DATUSR(x, y, z);
        return {x, y};
    }
    // The characters of the hardware text sent (group 7 item 1).
    static std::string hardware_text(const std::vector<Words>& sent) { return graphics_test::hardware_text(sent); }
    test::ScratchDir dir_;
};

// Two instruction streams alike: the same words, reals of points and attributes within 1e-6.
void expect_same_drawing(const std::vector<Words>& a, const std::vector<Words>& b, const std::string& what) {
    ASSERT_EQ(a.size(), b.size()) << what;
    for (std::size_t i = 0; i < a.size(); ++i) {
        ASSERT_EQ(a[i].size(), b[i].size()) << what << " instruction " << i;
        ASSERT_EQ(a[i][0], b[i][0]) << what << " instruction " << i;
        const int group = a[i][0] & 15;
        for (std::size_t k = 1; k < a[i].size(); ++k) {
            if (group == 4 || group == 5)
                EXPECT_NEAR(real_of(a[i][k]), real_of(b[i][k]), 1e-6) << what << " instruction " << i;
            else
                EXPECT_EQ(a[i][k], b[i][k]) << what << " instruction " << i;
        }
    }
}

using graphics_test::Point;
using graphics_test::points_of;

int draws_in(const std::vector<Words>& sent) {
    int n = 0;
    for (const auto& p : points_of(sent)) n += p.item == 3 ? 1 : 0;
    return n;
}

// ---- escapes -------------------------------------------------------------------------------------

TEST_F(Text, EscapesDrawAsTheirPlainTexts) {
    open();
    struct Case {
        std::string escaped, plain;
        int error;  // error number reported by the escaped text
    };
    const Case cases[] = {
        {"AB*LCD*UEF", "ABcdEF", 0},
        {"X*.Y", "X", 0},
        {"X**", "X#", 0},  // "#" stands for the escape character drawn with escape "#" set below
        {std::string("X\0\0\0", 4), "X  ", 17},
        {"A*QB", "A", 17},
        {"A*PB", "AB", 0},
        {"*LA[*U[", "a{[", 0},
        {"A*S\061", "A\261", 0},
    };
    for (const auto& c : cases) {
        KAVCTL.error_number() = 0;
        const auto escaped = drawing([&] { CHARC(c.escaped); });
        EXPECT_EQ(KAVCTL.error_number(), c.error) << c.escaped;
        std::vector<Words> plain;
        if (c.plain.find('#') != std::string::npos) {
            CESCAP('#');
            std::string p = c.plain;
            p.back() = '*';
            plain = drawing([&] { CHARC(p); });
            CESCAP('*');
        } else {
            plain = drawing([&] { CHARC(c.plain); });
        }
        expect_same_drawing(escaped, plain, c.escaped);
        EXPECT_GT(draws_in(escaped), 0) << c.escaped;
    }
}

TEST_F(Text, NewLineAndCarriageReturnGoBackToTheLineStart) {
    open();
    struct Case {
        const char* text;
        float y;  // where B starts
    };
    for (const Case c : {Case{"A*NB", Y0 - H}, Case{"A*CB", Y0}}) {
        const auto escaped = drawing([&] { CHARC(c.text); });
        const auto plain = drawing([&] {
            CHARC("A");
            LINE(X0, c.y, 0);
            CHARC("B");
        });
        expect_same_drawing(escaped, plain, c.text);
    }
    // a turned text goes down across its baseline: with the direction 90 degrees, along -x
    CROTA(1.5707964f);
    const auto turned = drawing([] { CHARC("A*NB"); });
    const auto parts = drawing([] {
        CHARC("A");
        LINE(X0 + H, Y0, 0);
        CHARC("B");
    });
    expect_same_drawing(turned, parts, "turned");
}

TEST_F(Text, EscapeErrorIsReportedWithSeverityTwo) {
    open();
    const auto out = [&] {
        test::CapturedUnit unit(dir_, 6, "report.txt");
        CHARC("A*QB");
        return unit.lines();
    }();
    ASSERT_GE(out.size(), 7u);
    EXPECT_EQ(out[0], " **KAVI ERROR            17");
    EXPECT_EQ(out[1], " * SEVERITY               2");
    EXPECT_EQ(out[3], " * ROUTINE NO.          145");
}

TEST_F(Text, JustifiedTextWithAnEscapeErrorDrawsNothing) {
    open();
    CJUST(0.5f, 0.0f);
    const auto sent = drawing([] { CHARC("A*QB"); });
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(KAVCTL.error_number(), 17);
}

TEST_F(Text, AnotherEscapeCharacterMakesTheStarOrdinary) {
    open();
    CESCAP('#');
    const auto with_hash = drawing([] { CHARC("A*B#LC"); });
    CESCAP('*');
    const auto with_star = drawing([] { CHARC("A**B*LC"); });
    expect_same_drawing(with_hash, with_star, "escape #");
}

TEST_F(Text, LongTextGoesInChunksOfEightyWithoutABreak) {
    open();
    CSIZES(0.01f, 0.02f);
    std::string text;
    for (int i = 0; i < 81; ++i) text += static_cast<char>('A' + i % 26);
    const auto whole = drawing([&] { CHARC(text); });
    const auto pieces = drawing([&] {
        CHARC(text.substr(0, 80));
        CHARC(text.substr(80));
    });
    expect_same_drawing(whole, pieces, "software");
    // as hardware text the chunks are visible: 80 and 1 characters, the second ending at 81 w
    SOFCHA(0);
    const auto sent = drawing([&] { CHARC(text); });
    std::vector<int> counts;
    for (const auto& w : sent)
        if (w[0] % 256 == word(7, 1, 0)) counts.push_back(w[0] / 256);
    EXPECT_EQ(counts, (std::vector<int>{80, 1}));
    EXPECT_EQ(hardware_text(sent), text);
    const auto p = points_of(sent);
    ASSERT_FALSE(p.empty());
    EXPECT_EQ(p.back().item, 5);
    EXPECT_NEAR(p.back().x, X0 + 81 * 0.01f, 1e-6);
}

// ---- integers and reals --------------------------------------------------------------------------

TEST_F(Text, NumbersFillTheirFields) {
    open();
    SOFCHA(0);
    struct IntCase {
        int value, width;
        const char* field;
    };
    for (const IntCase c : {IntCase{12345, 3, "***"}, IntCase{-5, 3, " -5"}, IntCase{42, 1, "*"},
                            IntCase{0, 2, " 0"}, IntCase{-12345, 6, "-12345"}})
        EXPECT_EQ(hardware_text(drawing([&] { CHARI(c.value, c.width); })), c.field) << c.value;
    struct RealCase {
        float value;
        int width, decimals;
        const char* field;
    };
    const RealCase reals[] = {
        {2.345f, 6, 2, "  2.35"}, {0.5f, 4, 1, " 0.5"},   {0.5f, 2, 1, ".5"},      {-0.25f, 5, 1, " -0.3"},
        {123.4f, 4, 1, "****"},   {1e-31f, 4, 1, " 0.0"}, {0.05f, 4, 1, " 0.1"},   {-2.0f, 5, 0, "  -2."},
        {999.96f, 6, 1, "1000.0"}, {-0.5f, 3, 1, "-.5"},
    };
    for (const auto& c : reals)
        EXPECT_EQ(hardware_text(drawing([&] { CHARF(c.value, c.width, c.decimals); })), c.field) << c.value;
}

TEST_F(Text, NumbersAreRawTextAndLeaveTheEscapeAlone) {
    open();
    // the asterisks of an overflowing field are characters, not escapes: three star glyphs
    const auto number = drawing([] { CHARI(12345, 3); });
    const auto stars = drawing([] { CHARC("******"); });
    expect_same_drawing(number, stars, "asterisks");
}

// ---- justification and extent --------------------------------------------------------------------

TEST_F(Text, JustificationShiftsByTheExtentAndRestoresThePoint) {
    open();
    SOFCHA(0);
    struct Case {
        float horizontal, vertical;
        float x, y;  // start of the text
    };
    // four font-0 characters: extent 4 w - 0.3 w = 0.37
    const Case cases[] = {{0.5f, 0.0f, X0 - 0.185f, Y0}, {1.0f, 0.0f, X0 - 0.37f, Y0}, {0.0f, 0.5f, X0, Y0 - 0.1f}};
    for (const auto& c : cases) {
        CJUST(c.horizontal, c.vertical);
        const auto p = points_of(drawing([] { CHARC("ABCD"); }));
        ASSERT_GE(p.size(), 3u);
        EXPECT_EQ(p[0].item, 1);
        EXPECT_NEAR(p[0].x, c.x, 1e-6) << c.horizontal;
        EXPECT_NEAR(p[0].y, c.y, 1e-6) << c.vertical;
        EXPECT_NEAR(p[2].x, c.x + 4 * W, 1e-6);  // the end point
        const auto at = current_point();
        EXPECT_NEAR(at[0], X0, 1e-7);
        EXPECT_NEAR(at[1], Y0, 1e-7);
    }
    // software characters shift alike: the justified text draws as the plain one at the start
    SOFCHA(1);
    CJUST(0.5f, 0.0f);
    const auto justified = drawing([] { CHARC("ABCD"); });
    CJUST(0.0f, 0.0f);
    const auto plain = drawing([] {
        LINE(X0 - 0.185f, Y0, 0);
        CHARC("ABCD");
    });
    expect_same_drawing(justified, plain, "software");
}

TEST_F(Text, ExtentOfTheWidestLine) {
    open();
    struct Case {
        const char* text;
        float extent;
        int lines;
    };
    for (const Case c : {Case{"AB*NCDE", 2.7f * W, 2}, Case{"ABCD", 3.7f * W, 1}, Case{"ABC*CD", 2.7f * W, 1},
                         Case{"A*N*NB", 0.7f * W, 3}}) {
        float extent = 0;
        int lines = 0;
        DATCXC(c.text, extent, lines);
        EXPECT_NEAR(extent, c.extent, 1e-6) << c.text;
        EXPECT_EQ(lines, c.lines) << c.text;
    }
    // proportional font 1: the advances (A 18, blank 20 units of w / 21), no trailing blank
    CFONT(1);
    float extent = 0;
    int lines = 0;
    DATCXC("A A", extent, lines);
    EXPECT_NEAR(extent, 56.0f * W / 21.0f, 1e-6);
}

// ---- glyphs --------------------------------------------------------------------------------------

TEST_F(Text, FontZeroCapitalAIsFourStrokesOnTheBody) {
    open();
    // grid units: x 0.7 w / 4 = 0.0175, y 0.5 h / 6 = 1/60; A is draw (2, 6), draw (4, 0), move (3, 3),
    // draw (1, 3) from the cell origin
    struct Case {
        float angle, shear;
        std::array<std::array<float, 2>, 4> offsets;
        std::array<float, 2> next;  // the current point after the character
    };
    const float u = 1.0f / 60.0f;
    const Case cases[] = {
        {0.0f, 0.0f, {{{0.035f, 6 * u}, {0.07f, 0.0f}, {0.0525f, 3 * u}, {0.0175f, 3 * u}}}, {X0 + W, Y0}},
        {1.5707964f, 0.0f, {{{-6 * u, 0.035f}, {0.0f, 0.07f}, {-3 * u, 0.0525f}, {-3 * u, 0.0175f}}}, {X0, Y0 + W}},
        {0.0f, 0.5f, {{{0.085f, 6 * u}, {0.07f, 0.0f}, {0.0775f, 3 * u}, {0.0425f, 3 * u}}}, {X0 + W, Y0}},
    };
    for (const auto& c : cases) {
        CROTA(c.angle);
        CSHEA(c.shear);
        const auto p = points_of(drawing([] { CHARC("A"); }));
        ASSERT_EQ(p.size(), 5u) << c.angle;
        const std::array<int, 5> items{1, 3, 3, 1, 3};
        const std::array<std::array<float, 2>, 5> expected{
            {{0, 0}, c.offsets[0], c.offsets[1], c.offsets[2], c.offsets[3]}};
        for (std::size_t i = 0; i < 5; ++i) {
            EXPECT_EQ(p[i].item, items[i]);
            EXPECT_NEAR(p[i].x, X0 + expected[i][0], 1e-6) << c.angle << " point " << i;
            EXPECT_NEAR(p[i].y, Y0 + expected[i][1], 1e-6) << c.angle << " point " << i;
        }
        const auto at = current_point();
        EXPECT_NEAR(at[0], c.next[0], 1e-6);
        EXPECT_NEAR(at[1], c.next[1], 1e-6);
    }
}

TEST_F(Text, FontZeroCodeOfTheTellingGlyphs) {
    // decoded without the package: I is move (2, 0), draw (2, 6); 2 the eight points
    struct Case {
        int code;
        std::vector<std::array<int, 3>> points;  // x, y, pen
    };
    const Case cases[] = {
        {'A', {{2, 6, 1}, {4, 0, 1}, {3, 3, 0}, {1, 3, 1}}},
        {'I', {{2, 0, 0}, {2, 6, 1}}},
        {'2', {{0, 5, 0}, {1, 6, 1}, {3, 6, 1}, {4, 5, 1}, {4, 4, 1}, {0, 1, 1}, {0, 0, 1}, {4, 0, 1}}},
    };
    for (const auto& c : cases) {
        std::array<GlyphPoint, GLYPH_POINTS_MAX> g;
        const int n = decode_font0_glyph(CHRMAP(c.code, 1), g);
        ASSERT_EQ(n, static_cast<int>(c.points.size())) << c.code;
        for (int i = 0; i < n; ++i) {
            const auto& e = c.points[static_cast<std::size_t>(i)];
            EXPECT_EQ(g[static_cast<std::size_t>(i)].x, static_cast<float>(e[0])) << c.code;
            EXPECT_EQ(g[static_cast<std::size_t>(i)].y, static_cast<float>(e[1])) << c.code;
            EXPECT_EQ(g[static_cast<std::size_t>(i)].pen, e[2]) << c.code;
        }
    }
    // B and 0 reach shared parts through calls (a byte of 128 or more)
    for (int code : {'B', '0'}) {
        bool calls = false;
        for (int at = CHRMAP(code, 1); FNTBYT(at) != 0; ++at) {
            const int b = FNTBYT(at);
            if (b >= 128) {
                calls = true;
                break;
            }
            if (b >= 96) ++at;  // the x byte of a point
        }
        EXPECT_TRUE(calls) << code;
    }
    // codes below 32 are blanks, 128-159 share the entries of 96-127
    EXPECT_EQ(CHRMAP(5, 2), CHRMAP(32, 2));
    EXPECT_EQ(CHRMAP(130, 2), CHRMAP(98, 2));
}

TEST_F(Text, ProportionalCapitalAAndBlank) {
    open();
    CFONT(1);
    // x scale w / 21, y scale 0.5 h / 21 = 0.1 / 21: move (1, 0), draw (9, 21), draw (17, 0),
    // move (4, 7), draw (14, 7); advance 18 w / 21
    const float s = 0.1f / 21.0f;
    const auto p = points_of(drawing([] { CHARC("A"); }));
    const std::array<std::array<float, 3>, 5> expected{{{1, 1, 0}, {3, 9, 21}, {3, 17, 0}, {1, 4, 7}, {3, 14, 7}}};
    ASSERT_EQ(p.size(), 5u);
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(p[i].item, static_cast<int>(expected[i][0]));
        EXPECT_NEAR(p[i].x, X0 + expected[i][1] * s, 1e-6) << i;
        EXPECT_NEAR(p[i].y, Y0 + expected[i][2] * s, 1e-6) << i;
    }
    EXPECT_NEAR(current_point()[0], X0 + 18 * s, 1e-6);
    const auto blank = drawing([] { CHARC(" "); });
    EXPECT_TRUE(blank.empty());
    EXPECT_NEAR(current_point()[0], X0 + 20 * s, 1e-6);
    // a shear slants the strokes: the top of the A moves by 0.5 of its height
    CSHEA(0.5f);
    const auto sheared = points_of(drawing([] { CHARC("A"); }));
    ASSERT_EQ(sheared.size(), 5u);
    EXPECT_NEAR(sheared[1].x, X0 + (9 + 0.5f * 21) * s, 1e-6);
}

TEST_F(Text, NationalCharactersFollowTheLanguage) {
    open();
    for (int font = 0; font <= 4; ++font) {
        CFONT(font);
        CLANG(2);
        const auto ae = drawing([] { CHARC("\306"); });
        EXPECT_GT(draws_in(ae), 0) << font;
        expect_same_drawing(drawing([] { CHARC("["); }), ae, "language 2, font " + std::to_string(font));
        for (int language : {0, 12}) {
            CLANG(language);
            expect_same_drawing(drawing([] { CHARC("["); }), ae, "language " + std::to_string(language));
        }
        CLANG(1);
        const auto bracket = drawing([] { CHARC("["); });
        EXPECT_GT(draws_in(bracket), 0) << font;
        EXPECT_NE(points_of(bracket).size() == points_of(ae).size() &&
                      points_of(bracket)[1].x == points_of(ae)[1].x && points_of(bracket)[1].y == points_of(ae)[1].y,
                  true)
            << font;
    }
    // font 5 has no national glyphs: an empty glyph of width 0
    CFONT(5);
    CLANG(2);
    EXPECT_TRUE(drawing([] { CHARC("["); }).empty());
    EXPECT_NEAR(current_point()[0], X0, 1e-7);
    // fonts 6 and 7 draw their own bracket in every language
    for (int font : {6, 7}) {
        CFONT(font);
        CLANG(1);
        const auto own = drawing([] { CHARC("["); });
        EXPECT_GT(draws_in(own), 0) << font;
        CLANG(2);
        expect_same_drawing(drawing([] { CHARC("["); }), own, "font " + std::to_string(font));
    }
}

TEST_F(Text, CodesBeyondAFontsRangeAreBlanks) {
    open();
    CFONT(5);
    drawing([] { CHARC(" "); });
    const float blank = current_point()[0] - X0;
    EXPECT_GT(blank, 0.0f);
    EXPECT_TRUE(drawing([] { CHARC("\310"); }).empty());  // 200: above font 5's highest code
    EXPECT_NEAR(current_point()[0] - X0, blank, 1e-7);
    // 128-159 are blanked in every font but 6, where 176-223 are
    for (int font : {0, 1, 5, 7}) {
        CFONT(font);
        EXPECT_TRUE(drawing([] { CHARC("\202"); }).empty()) << font;
    }
    CFONT(6);
    EXPECT_GT(draws_in(drawing([] { CHARC("\202"); })), 0);  // a Greek capital
    EXPECT_TRUE(drawing([] { CHARC("\264"); }).empty());      // 180
    EXPECT_GT(draws_in(drawing([] { CHARC("\340"); })), 0);  // 224, a mathematical sign
}

TEST_F(Text, NoStrayLineJoinsTwoCharacters) {
    open();
    for (int font = 0; font <= 7; ++font) {
        CFONT(font);
        // every draw continues from the previous point or from an explicit move: the first point sent
        // for each character is a move
        const auto sent = drawing([] { CHARC("HI"); });
        const auto p = points_of(sent);
        ASSERT_FALSE(p.empty());
        EXPECT_EQ(p[0].item, 1) << font;
        // the I starts with a move, never with a draw from the H's last point
        bool found_second = false;
        for (std::size_t i = 1; i < p.size(); ++i) {
            if (p[i].x > X0 + 0.8f * W * (font == 0 ? 1.0f : 0.5f) && !found_second) {
                found_second = true;
                EXPECT_EQ(p[i].item, 1) << font;
            }
        }
        EXPECT_TRUE(found_second) << font;
    }
}

// ---- device stroke text and hardware text --------------------------------------------------------

TEST_F(Text, DeviceStrokeTextSendsTheTextMatrix) {
    open(2);
    const auto sent = drawing([] { CHARC("ABC"); });
    const std::vector<Words> expected{
        {word(4, 7, 2), std::bit_cast<std::int32_t>(0.7f), std::bit_cast<std::int32_t>(0.5f)},
        {word(5, 1, 0), std::bit_cast<std::int32_t>(X0), std::bit_cast<std::int32_t>(Y0), 0},
        {word(4, 12, 16), std::bit_cast<std::int32_t>(W), 0, 0, 0, 0, std::bit_cast<std::int32_t>(H), 0, 0, 0, 0,
         std::bit_cast<std::int32_t>(1.0f), 0, 0, 0, 0, std::bit_cast<std::int32_t>(1.0f)},
        {word(7, 2, 3), 'A' * 256 + 'B', 'C' * 256},
        {word(4, 14, 0)},
    };
    expect_same_drawing(sent, expected, "device stroke text");
    EXPECT_NEAR(current_point()[0], X0 + 3 * W, 1e-6);
    // two characters are drawn as strokes
    EXPECT_GT(draws_in(drawing([] { CHARC("AB"); })), 0);
    // a turned modelling matrix turns the text matrix
    ROTAD(90.0f, 3);
    const auto turned = drawing([] { CHARC("ABC"); });
    ASSERT_GE(turned.size(), 2u);
    const auto& m = turned[turned.size() - 3];
    ASSERT_EQ(m[0], word(4, 12, 16));
    EXPECT_NEAR(real_of(m[1]), 0.0f, 1e-7);
    EXPECT_NEAR(real_of(m[2]), W, 1e-7);
    EXPECT_NEAR(real_of(m[5]), -H, 1e-7);
}

TEST_F(Text, HardwareTextSendsUpPointEndPointAndAttributesOnce) {
    open();
    SOFCHA(0);
    const auto sent = drawing([] { CHARC("ABCDE"); });
    auto real = [](float v) { return std::bit_cast<std::int32_t>(v); };
    const std::vector<Words> expected{
        {word(8, 12, 2)},
        {word(8, 13, 0)},
        {word(5, 1, 0), real(X0), real(Y0), 0},
        {word(5, 9, 0), real(X0), real(Y0 + H), 0},
        {word(5, 5, 0), real(X0 + 5 * W), real(Y0), 0},
        {word(4, 7, 2), real(0.7f), real(0.5f)},
        {word(4, 4, 2), 0, 0},
        {word(7, 1, 5), 'A' * 256 + 'B', 'C' * 256 + 'D', 'E' * 256},
    };
    expect_same_drawing(sent, expected, "hardware text");
    // the second text sends no attributes; a new font sends font and language again
    const auto again = drawing([] { CHARC("AB"); });
    ASSERT_EQ(again.size(), 4u);
    EXPECT_EQ(again[0][0], word(5, 1, 0));
    CFONT(3);
    CLANG(5);
    const auto font = drawing([] { CHARC("AB"); });
    EXPECT_EQ(font[0][0], word(8, 12, 5));
    EXPECT_EQ(font[1][0], word(8, 13, 3));
}

TEST_F(Text, HardwareTextLosesTheCharactersCrossingTheWindowEdge) {
    open();
    SOFCHA(0);
    CLICTL(1);
    // characters at 0.7, 0.8, 0.9, 1.0, 1.1: boxes 0.07 wide, so the first three lie inside
    const auto sent = drawing([] {
        LINE(0.7f, Y0, 0);
        CHARC("ABCDE");
    });
    EXPECT_EQ(hardware_text(sent), "ABC");
    const auto p = points_of(sent);
    ASSERT_GE(p.size(), 3u);
    EXPECT_NEAR(p[p.size() - 1].x, 1.0f, 1e-6);  // the end point of the drawn run
    EXPECT_NEAR(current_point()[0], 1.2f, 1e-6);  // the end of the whole text
    // a text wholly outside sends nothing
    EXPECT_TRUE(drawing([] {
                    LINE(1.5f, Y0, 0);
                    CHARC("ABC");
                }).empty());
}

TEST_F(Text, DeviceMeasuresTheExtentOfHardwareText) {
    open(256);
    SOFCHA(0);
    capture_log().answers.text_extent = {0.3f, 0.0f};
    float extent = 0;
    int lines = 0;
    DATCXC("ABCD", extent, lines);
    EXPECT_NEAR(extent, 0.3f, 1e-6);
    EXPECT_EQ(lines, 1);
    const graphics_test::DriverCall* command = nullptr;
    for (const auto& c : capture_log().calls)
        if (c.function == DRIVER_COMMAND && c.command == 256 * 5 + CMD_TEXT_EXTENT) command = &c;
    ASSERT_NE(command, nullptr);
    EXPECT_EQ(command->words[0], -4);
    EXPECT_NEAR(real_of(command->words[1]), 4 * W, 1e-6);
    EXPECT_NEAR(real_of(command->words[2]), 0.0f, 1e-6);
    EXPECT_NEAR(real_of(command->words[3]), 0.0f, 1e-6);
    EXPECT_NEAR(real_of(command->words[4]), H, 1e-6);
    // the pending attributes went first
    const auto sent = capture_log().instructions();
    ASSERT_EQ(sent.size(), 4u);
    EXPECT_EQ(sent[0][0], word(8, 12, 2));
    EXPECT_EQ(sent[3][0], word(4, 4, 2));
    // without bit 8 the extent is computed: 4 w - 0.3 w
    capture_log().answers.text = 0;
    KAVDEV.slot_record[0][1] = 0;
    DATCXC("ABCD", extent, lines);
    EXPECT_NEAR(extent, 3.7f * W, 1e-6);
}

// ---- attributes ----------------------------------------------------------------------------------

TEST_F(Text, AttributesAsSetAndInquired) {
    CSIZES(0.3f, 0.4f);
    CSHEA(0.25f);
    CROTA(0.5f);
    CJUST(0.5f, 1.0f);
    CFONT(9);
    CLANG(12);
    CESCAP(256 + '^');
    SOFCHA(0);
    std::array<int, 4> ints{};
    std::array<float, 10> reals{};
    DATCHR(ints, 4, reals, 10);
    EXPECT_EQ(ints[0], 0);
    EXPECT_EQ(ints[1], '^' + 0x20202000);  // "^   "
    EXPECT_EQ(ints[2], 12);
    EXPECT_EQ(ints[3], 9);
    const std::array<float, 10> expected{0.3f, 0.4f, 0.7f, 0.5f, std::sin(0.5f), std::cos(0.5f), 0.25f, 0.5f, 0.5f, 1.0f};
    for (std::size_t i = 0; i < 10; ++i) EXPECT_FLOAT_EQ(reals[i], expected[i]) << i;
    EXPECT_EQ(KAVCTL.attributes.effective_font, 0);
    EXPECT_EQ(KAVCTL.attributes.effective_language, 2);
    // the window sets the size only while CSIZES was never called
    const std::array<float, 4> window{0.0f, 40.0f, 0.0f, 20.0f};
    WINDW(window);
    EXPECT_FLOAT_EQ(KAVCTL.attributes.char_width, 0.3f);
    kavi_reset();
    KAVI();
    WINDW(window);
    EXPECT_FLOAT_EQ(KAVCTL.attributes.char_width, 0.5f);
    EXPECT_FLOAT_EQ(KAVCTL.attributes.char_height, 0.5f);
}

TEST_F(Text, TextOutsideAPictureDrawsNothing) {
    capture_log().answers.text = 0;
    NITDEV(90);
    capture_log().clear();
    CHARC("ABC");
    EXPECT_TRUE(capture_log().instructions().empty());
    EXPECT_EQ(KAVCTL.error_number(), 8);
}

using TextDeathTest = Text;

TEST_F(TextDeathTest, OutOfRangeArgumentsStopTheProgram) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    struct Case {
        const char* name;
        void (*run)();
        const char* report;
    };
    const Case cases[] = {
        {"font", [] { CFONT(128); }, "ERROR +11\n.*SEVERITY +3\n.*\n.*ROUTINE NO. +196\n.*ARGUMENT NO. +1\n.*VALUE +128\n"},
        {"language", [] { CLANG(-1); }, "ERROR +11\n.*SEVERITY +3\n.*\n.*ROUTINE NO. +197\n"},
        {"escape", [] { CESCAP(256 + 31); }, "ERROR +11\n.*\n.*\n.*ROUTINE NO. +91\n.*\n.*VALUE +31\n"},
        {"software switch", [] { SOFCHA(2); }, "ERROR +11\n.*\n.*\n.*ROUTINE NO. +90\n"},
        {"integer field",
         [] {
             NITDEV(90);
             BGNPIC(1);
             CHARI(1, 31);
         },
         "ERROR +11\n.*\n.*\n.*ROUTINE NO. +142\n.*ARGUMENT NO. +2\n.*VALUE +31\n"},
        {"real field",
         [] {
             NITDEV(90);
             BGNPIC(1);
             CHARF(1.0f, 0, 1);
         },
         "ERROR +11\n.*\n.*\n.*ROUTINE NO. +144\n.*ARGUMENT NO. +2\n.*VALUE +0\n"},
        {"attribute count", [] { std::array<int, 1> i{}; std::array<float, 1> r{}; DATCHR(i, 1, r, 10001); },
         "ERROR +11\n.*\n.*\n.*ROUTINE NO. +313\n.*ARGUMENT NO. +4\n"},
    };
    for (const auto& c : cases)
        EXPECT_EXIT({ report_on_standard_error(); c.run(); }, ::testing::ExitedWithCode(1), c.report) << c.name;
}

}  // namespace
}  // namespace pelhor

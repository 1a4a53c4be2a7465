// The PostScript driver through the package: the prolog, the worked page of the driver's
// description line by line, number and string forms, paths, patterns, and pages rendered by
// Ghostscript where it is installed.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "../../model/test_support.h"
#include "graphics/core/devices.h"
#include "graphics/core/driver_interface.h"
#include "graphics/core/package_state.h"
#include "graphics/core/pictures.h"
#include "graphics/drivers/install.h"
#include "graphics/drivers/postscript_driver.h"
#include "graphics/drivers/postscript_prolog.h"
#include "file_device_fixture.h"
#include "graphics/rendered_page.h"
#include "program_run.h"

namespace pelhor {
namespace {

const char* const kClock = "Fri Oct 15 10:20:30 2010";

// 64-bit FNV-1a of a text: the prolog is compared against the hash of the published listing.
std::uint64_t fnv1a(const std::string& s) {
    std::uint64_t h = 0xcbf29ce484222325ull;
    for (unsigned char c : s) {
        h ^= c;
        h *= 0x100000001b3ull;
    }
    return h;
}

std::vector<std::string> lines_after(const std::string& text, const std::string& marker) {
    const auto at = text.find(marker);
    if (at == std::string::npos) return {};
    return test::text_lines(text.substr(at + marker.size()));
}

class PostScript : public test::FileDeviceTest {
protected:
    PostScript() : FileDeviceTest(90, postscript_reset, "plot.ps", kClock) {}
    // Opens device 90 on a new file with integer options 2 on.
    void open(std::vector<int> options = {0, 1, 4, 0}) { open_device(std::move(options)); }
    std::string close() { return release_device(); }
    static void reals(int item, std::initializer_list<float> v) {
        const std::vector<float> r(v);
        KVEMID(4, item, std::span<const float>(r), static_cast<int>(r.size()));
    }
    // The worked page's line from (0.1, 0.1) to (0.5, 0.1) and its solid triangle.
    static void line_and_triangle() {
        point(1, 0.1f, 0.1f);
        point(3, 0.5f, 0.1f);
        KVEMIA(8, 11, 1);
        point(1, 0.2f, 0.3f);
        point(3, 0.4f, 0.3f);
        point(3, 0.3f, 0.5f);
        KVEMIA(8, 11, 0);
    }
};

TEST_F(PostScript, PrologOfTheColourAndGreyModes) {
    PrologSettings s;
    s.date = kClock;
    const std::string colour = postscript_prolog(s);
    EXPECT_EQ(test::text_lines(colour).size(), 136u);
    EXPECT_EQ(fnv1a(colour), 0x5136517c9ad351cfull);
    s.colour = false;
    const std::string grey = postscript_prolog(s);
    EXPECT_EQ(test::text_lines(grey).size(), 123u);
    EXPECT_EQ(fnv1a(grey), 0xf874da3a4fdeb769ull);
    for (const auto& l : test::text_lines(grey)) EXPECT_FALSE(l.empty());
    s.colour = true;
    s.rotated = false;
    s.showpage = false;
    const auto portrait = test::text_lines(postscript_prolog(s));
    EXPECT_EQ(portrait[10], "/PgSta{/gpag save def 20 25 translate");
    EXPECT_EQ(portrait[11], "0.24 dup scale}def/PgEnd{gpag restore}def");
}

TEST_F(PostScript, OpenWritesTheProlog) {
    open();
    const std::string text = close();
    PrologSettings s;
    s.date = kClock;
    const std::string prolog = postscript_prolog(s);
    ASSERT_EQ(text.substr(0, prolog.size()), prolog);
    const auto rest = test::text_lines(text.substr(prolog.size()));
    ASSERT_GE(rest.size(), 3u);
    EXPECT_EQ(rest[0], "%%Page: ? 1");
    EXPECT_EQ(rest[1], "PgSta");
    EXPECT_EQ(rest[2], "0 SlC 0 SlJ 2.613 SmL");
    EXPECT_EQ(text.back(), '\n');
}

TEST_F(PostScript, WorkedPage) {
    open();
    const float S = 2312.0f;
    KVEMIA(8, 13, 1);
    reals(7, {0.7f, 1.0f});
    reals(4, {0.0f});
    reals(6, {0.01f});
    BGNPIC(1);
    line_and_triangle();
    point(1, 0.6f, 0.2f);
    KVEMIA(8, 0, 3);
    point(1, 0.1f, 0.2f);
    point(5, 0.1f + 200.0f / S, 0.2f);
    point(9, 0.1f, 0.2f + 50.0f / S);
    // HELLO: five characters, two to a word, the first in bits 8-15
    KAVBUF.words[0] = 7 + 16 + 256 * 5;
    KAVBUF.words[1] = ('H' << 8) | 'E';
    KAVBUF.words[2] = ('L' << 8) | 'L';
    KAVBUF.words[3] = 'O' << 8;
    KAVBUF.count = 4;
    KVSEND();
    ENDPIC();
    const auto lines = lines_after(close(), "0 SlC 0 SlJ 2.613 SmL\n");
    const std::vector<std::string> expected = {"0 0 0 RGB",
                                               "Lt1",
                                               "1.5 SlW",
                                               "231.2 231.2 GpS",
                                               "1 924.8 0 1 GpV",
                                               "462.4 693.6 GpS",
                                               "1 -231.2 462.4 462.4 0 2 GpP",
                                               "3 11.6 1387.2 462.4 Mark",
                                               "/Helvetica /GfB 1 Cfont",
                                               "[54.87 0 0 68.59 0 0] 1 Sfont",
                                               "(HELLO) 0 231.2 462.4 GtX",
                                               "PgEnd",
                                               "%%Trailer",
                                               "Kv$End Kv$Ps restore",
                                               "%%BoundingBox: 75 484 298 762",
                                               "%%Pages: 1"};
    EXPECT_EQ(lines, expected);
}

TEST_F(PostScript, PolylinesInBatchesAndJoinedPaths) {
    open();
    BGNPIC(1);
    point(1, 0.0f, 0.0f);
    for (int k = 1; k <= 100; ++k) point(3, 0.001f * static_cast<float>(k), 0.0f);  // 101 points
    point(1, 0.5f, 0.5f);
    point(3, 0.6f, 0.5f);  // a second polyline joins the same path
    ENDPIC();
    const auto text = close();
    const auto lines = lines_after(text, "1.5 SlW\n");
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[0], "0 0 GpS");
    // first batch: 100 points, 99 steps, flag 0
    std::string joined;
    for (const auto& l : lines) joined += l + "\n";
    EXPECT_NE(joined.find("\n99 GpV\n"), std::string::npos) << joined;
    EXPECT_EQ(joined.substr(0, 10), "0 0 GpS\n0 ");
    // second batch: the 101st point continues with GpV (path state 1) and is joined by GpR
    EXPECT_NE(joined.find("0 2.3 0 1 GpV\n"), std::string::npos) << joined;
    EXPECT_NE(joined.find("1 231.2 0 1 924.8 1156 GpR\n"), std::string::npos) << joined;
}

TEST_F(PostScript, LineTypeTwoDrawsDots) {
    open();
    BGNPIC(1);
    KVEMIA(8, 1, 2);
    point(1, 0.1f, 0.1f);
    point(3, 0.2f, 0.1f);
    point(3, 0.3f, 0.1f);
    ENDPIC();
    const auto lines = lines_after(close(), "1.5 SlW\n");
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[0], "1 SlC");
    EXPECT_EQ(lines[1], "231.2 231.2 GpS");
    EXPECT_EQ(lines[2], "231.2 0 231.2 0 2 Gp2");
}

TEST_F(PostScript, NumbersStringsAndNationalCharacters) {
    open();
    BGNPIC(1);
    point(1, 0.1f, 0.1f);
    point(5, 0.1f + 400.0f / 2312.0f, 0.1f);
    point(9, 0.1f, 0.1f + 50.0f / 2312.0f);
    // "(a)\[" then code 200 with national set 2: parentheses escaped, \ and [ are the national
    // characters O-slash and AE, 200 in octal
    const std::array<std::int32_t, 4> s{('(' << 8) | 'a', (')' << 8) | '\\', ('[' << 8) | 200, 0};
    KAVBUF.words[0] = 7 + 16 + 256 * 6;
    std::copy(s.begin(), s.end(), KAVBUF.words.begin() + 1);
    KAVBUF.count = 4;
    KVSEND();
    KVEMIA(8, 13, 18);  // the Symbol font keeps [
    point(1, 0.1f, 0.3f);
    point(5, 0.1f + 400.0f / 2312.0f, 0.3f);
    point(9, 0.1f, 0.3f + 50.0f / 2312.0f);
    KAVBUF.words[0] = 7 + 16 + 256 * 1;
    KAVBUF.words[1] = '[' << 8;
    KAVBUF.count = 2;
    KVSEND();
    KVEMIA(8, 12, 1);  // no national characters: the backslash is escaped
    KVEMIA(8, 13, 1);
    point(1, 0.1f, 0.5f);
    point(5, 0.1f + 400.0f / 2312.0f, 0.5f);
    point(9, 0.1f, 0.5f + 50.0f / 2312.0f);
    KAVBUF.words[0] = 7 + 16 + 256 * 2;
    KAVBUF.words[1] = ('\\' << 8) | '[';
    KAVBUF.count = 2;
    KVSEND();
    ENDPIC();
    const auto text = close();
    EXPECT_NE(text.find("(\\(a\\)\\330\\306\\310) 0 231.2 231.2 GtX"), std::string::npos) << text;
    EXPECT_NE(text.find("([) 0 231.2 693.6 GtX"), std::string::npos);
    EXPECT_NE(text.find("(\\\\[) 0 231.2 1156 GtX"), std::string::npos) << text;
}

TEST_F(PostScript, NumberFormsAndLongStrings) {
    open();
    BGNPIC(1);
    // a marker at x = -0.01 units: "-0"; a miter limit of 12.5 with three decimals is "12.5"
    point(1, -0.01f / 2312.0f, 0.0f);
    KVEMIA(8, 0, 1);
    KAVBUF.param[1] = 256 * 23 + 36;
    KAVBUF.param[2] = 0;
    KAVBUF.param[4] = 1;
    KAVBUF.set_real(1, 12.5f);
    KVDCMD(5, CMD_WRITE);
    // a string of 90 characters continues after a backslash and a line break
    point(1, 0.1f, 0.5f);
    point(5, 0.1f + 900.0f / 2312.0f, 0.5f);
    point(9, 0.1f, 0.5f + 20.0f / 2312.0f);
    KAVBUF.words[0] = 7 + 16 + 256 * 90;
    for (int k = 1; k <= 45; ++k) KAVBUF.words[static_cast<std::size_t>(k)] = ('x' << 8) | 'y';
    KAVBUF.count = 46;
    KVSEND();
    ENDPIC();
    const auto text = close();
    EXPECT_NE(text.find("\n1 14.7 -0 0 Mark\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\n12.5 SmL\n"), std::string::npos) << text;
    const auto open_paren = text.find("(xyxy");
    ASSERT_NE(open_paren, std::string::npos);
    const auto cont = text.find("\\\n", open_paren);
    ASSERT_NE(cont, std::string::npos);
    EXPECT_LT(cont, text.find(')', open_paren));
    EXPECT_EQ(text.rfind('\n', cont - 1) + 71 + 1, cont);  // the line held 71 characters
}

TEST_F(PostScript, NumbersAreNeverSplitWhereTheStagedOutputIsWritten) {
    open();
    BGNPIC(1);
    // a long path of numbers with decimals: some number ends where the staged characters are written
    // out, and must still come out whole ("12.3", never "12 .3")
    for (int i = 0; i < 400; ++i) point(i == 0 ? 1 : 3, 0.1f + 0.00123f * static_cast<float>(i), 0.2f + 0.00071f * static_cast<float>(i));
    ENDPIC();
    const auto text = close();
    const auto page = text.substr(text.find("%%Page:"));
    EXPECT_EQ(page.find(" ."), std::string::npos);
    EXPECT_EQ(page.find("\n."), std::string::npos);
}

TEST_F(PostScript, DeviceDataAndSecondDocumentEnd) {
    open();
    std::array<int, 17> ints{};
    std::array<float, 2> r{};
    DATDEV(ints, 17, r, 2);
    EXPECT_FLOAT_EQ(r[0], 791.0f / 555.0f);
    EXPECT_FLOAT_EQ(r[1], 1.0f);
    EXPECT_EQ(ints[12], 33);
    EXPECT_EQ(ints[16], 0);  // colour mode
    KVEMIA(8, 4, 255);       // a first document end, then the release writes a second
    const auto text = close();
    std::size_t trailers = 0;
    for (auto p = text.find("%%Trailer\n"); p != std::string::npos; p = text.find("%%Trailer\n", p + 1)) ++trailers;
    EXPECT_EQ(trailers, 2u);
}

TEST_F(PostScript, UserPatternUploadedAsAHexString) {
    open();
    BGNPIC(1);
    const std::array<std::int32_t, 7> def{3, 2, 2, 1, 0, 0, 1};  // style 3, 2 x 2 cells, last part
    KVEMID(11, 2, std::span<const std::int32_t>(def), 7);
    KVEMIA(8, 11, 3);
    point(1, 0.1f, 0.1f);
    point(3, 0.3f, 0.1f);
    point(3, 0.3f, 0.3f);
    KVEMIA(8, 11, 0);
    ENDPIC();
    const auto text = close();
    // black, white, white, black: channels halved (0 or 127); the second white repeats the last
    // value of each channel, a run of one (129)
    EXPECT_NE(text.find("0 <0000007f7f7f818181000000> 4 UdP\n"), std::string::npos) << text;
    EXPECT_NE(text.find("Fudf\n"), std::string::npos);
}

TEST_F(PostScript, OpenWithoutAFileFails) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // a channel below 3 is no file the package opened: the open fails with error 13
    auto open_on_standard_output = [] {
        const std::array<int, 1> none{1};
        NITOPT(none, 1);
        NITDEV(90);
    };
    EXPECT_EXIT(open_on_standard_output(), ::testing::ExitedWithCode(1), "");
}

// ---- rendered pages ------------------------------------------------------------------------------

using test::Image;
using test::ink;
using test::render;
using test::skip_without_ghostscript;

TEST_F(PostScript, WorkedPageRendersItsTriangleAndLine) {
    open();
    BGNPIC(1);
    line_and_triangle();
    ENDPIC();
    close();
    Image image;
    if (!render(dir_.path(), "plot.ps", image)) return skip_without_ghostscript();
    ASSERT_EQ(image.width, 595);
    ASSERT_EQ(image.height, 842);
    EXPECT_EQ(image.at(223, 192), (std::array<int, 3>{0, 0, 0}));  // inside the filled triangle
    EXPECT_EQ(image.at(75, 150), (std::array<int, 3>{0, 0, 0}));   // on the line
    EXPECT_EQ(image.at(300, 600), (std::array<int, 3>{255, 255, 255}));
}

TEST(PostScriptScript, RedTriangleThroughThePackage) {
    test::ProgramFolder dir;
    dir.write("calls.txt",
              "DEVFIL 90 \"tri.ps\"\nNITOPT H,0,1,4,0 5\nNITDEV 90\nBGNPIC 1\nCOTIND 2\n"
              "POLY 0.2,0.4,0.3 0.3,0.3,0.5 3 1\nENDPIC\nRLSDEV 90\n");
    const auto run = test::run_executable(GRAPHICS_SCRIPT_EXE, dir.path(), {"--clock", kClock, "calls.txt"});
    ASSERT_EQ(run.status, 0) << run.out << run.err;
    Image image;
    if (!render(dir.path(), "tri.ps", image)) return skip_without_ghostscript();
    ASSERT_EQ(image.width, 595);
    EXPECT_EQ(image.at(223, 192), (std::array<int, 3>{255, 0, 0}));
}

// ---- rendered text -------------------------------------------------------------------------------

// Runs package calls through graphics_script in the folder; the status must be 0.
void run_calls(const test::ProgramFolder& dir, const std::string& calls) {
    dir.write("calls.txt", calls);
    const auto run = test::run_executable(GRAPHICS_SCRIPT_EXE, dir.path(), {"--clock", kClock, "calls.txt"});
    ASSERT_EQ(run.status, 0) << run.out << run.err;
}

TEST(PostScriptText, NationalBracketRendersAsTheLetterAE) {
    // language 2: "[" is AE; the two glyphs 0.5 apart in x lie 0.5 x 578.1 pt = 289 rows apart at
    // 75 dpi on the turned page, and must match pixel for pixel
    test::ProgramFolder dir;
    run_calls(dir, "DEVFIL 90 \"t.ps\"\nNITOPT H,0,1,4,0 5\nNITDEV 90\nBGNPIC 1\nCLANG 2\n"
                   "LINE 0.2 0.5 0\nCHARC \"[\"\nLINE 0.7 0.5 0\nCHARC \"\\306\"\nENDPIC\nRLSDEV 90\n");
    Image image;
    if (!render(dir.path(), "t.ps", image, 75)) return skip_without_ghostscript();
    ASSERT_EQ(image.height, 877);
    constexpr int shift = 289, from = 60, to = 289;
    EXPECT_GT(ink(image, from, to), 10);
    EXPECT_EQ(ink(image, from, to), ink(image, from + shift, to + shift));
    EXPECT_EQ(ink(image, 0, image.height), 2 * ink(image, from, to));
    for (int y = from; y < to; ++y)
        for (int x = 0; x < image.width; ++x)
            ASSERT_EQ(image.at(x, y), image.at(x, y + shift)) << x << " " << y;
}

TEST(PostScriptText, OverflowingIntegerRendersAsAsterisks) {
    test::ProgramFolder dir;
    const std::string open = "DEVFIL 90 \"t.ps\"\nNITOPT H,0,1,4,0 5\nNITDEV 90\nBGNPIC 1\nLINE 0.3 0.4 0\n";
    run_calls(dir, open + "CHARI 12345 3\nENDPIC\nRLSDEV 90\n");
    Image number;
    if (!render(dir.path(), "t.ps", number, 75)) return skip_without_ghostscript();
    run_calls(dir, open + "CHARC \"******\"\nENDPIC\nRLSDEV 90\n");
    Image stars;
    ASSERT_TRUE(render(dir.path(), "t.ps", stars, 75));
    EXPECT_GT(ink(number, 0, number.height), 10);
    EXPECT_TRUE(number.rgb == stars.rgb);
}

TEST(PostScriptText, FontSheetRenders) {
    // tests/graphics/drivers/font_sheet.png is this page at 75 dpi, turned upright
    test::ProgramFolder dir;
    dir.copy_from_source("tests/graphics/drivers/font_sheet.txt", "calls.txt");
    const auto run = test::run_executable(GRAPHICS_SCRIPT_EXE, dir.path(), {"--clock", kClock, "calls.txt"});
    ASSERT_EQ(run.status, 0) << run.out << run.err;
    Image image;
    if (!render(dir.path(), "sheet.ps", image, 75)) return skip_without_ghostscript();
    // on the turned page each column of fonts is a band of about 130 rows, 144.5 rows apart
    for (int column = 0; column < 4; ++column)
        EXPECT_GT(ink(image, 35 + 145 * column, 155 + 145 * column), 1000) << column;
}

TEST(PostScriptText, DiagramRenders) {
    // tests/graphics/drivers/diagram.png is this page at 75 dpi, turned upright
    test::ProgramFolder dir;
    dir.copy_from_source("tests/graphics/drivers/diagram.txt", "calls.txt");
    const auto run = test::run_executable(GRAPHICS_SCRIPT_EXE, dir.path(), {"--clock", kClock, "calls.txt"});
    ASSERT_EQ(run.status, 0) << run.out << run.err;
    Image image;
    if (!render(dir.path(), "diagram.ps", image, 75)) return skip_without_ghostscript();
    // the horizontal axis at page y = 0.15 is a column of ink 0.7 x 578 = 405 rows long, plus the
    // round caps of the line
    int longest = 0;
    for (int x = 0; x < image.width; ++x) {
        int run_length = 0;
        for (int y = 0; y < image.height; ++y) {
            run_length = image.at(x, y)[0] < 128 ? run_length + 1 : 0;
            longest = std::max(longest, run_length);
        }
    }
    EXPECT_GE(longest, 405);
    EXPECT_LE(longest, 415);
    EXPECT_GT(ink(image, 0, image.height), 2000);
}

}  // namespace
}  // namespace pelhor

// The printer device on the file printer: the default-printer entry, the pages of a print run as PNG
// files, colours, markers after a clear and the turned landscape page. Expected pixels come from the
// A4 sheet at 150 dpi worked by hand: 1240 x 1754 pixels, 5 pixels a millimetre both ways, so a portrait
// drawing area of 1230 x 1744 pixels, W = 1229, H = 1743, S = 1229, NDC point (u, v) at drawing pixel
// (trunc(1229 u + 0.5), trunc(1229 v + 0.5)) and sheet pixel (x + 5, 1754 - y - 5) from the top left.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "graphics/core/colour.h"
#include "graphics/core/devices.h"
#include "graphics/core/driver_interface.h"
#include "graphics/core/lines.h"
#include "graphics/core/markers.h"
#include "graphics/core/package_state.h"
#include "graphics/core/pictures.h"
#include "graphics/core/text.h"
#include "graphics/drivers/install.h"
#include "graphics/drivers/printer_driver.h"
#include "graphics/drivers/screen/file_printer.h"
#include "graphics/rendered_page.h"
#include "program_run.h"

namespace pelhor {
namespace {

constexpr int PRINTER = 6;

TEST(PrinterEntry, SplitAsTheDefaultPrinterEntry) {
    struct Case {
        const char* entry;
        bool found;
        const char* name;
        const char* driver;
        const char* port;
    };
    const Case cases[] = {
        {"Office Laser,png,/tmp/pages", true, "Office Laser", "png", "/tmp/pages"},
        // a blank ends the driver and the port parts; only a comma ends the name
        {"Laser 2,png x,/tmp", true, "Laser 2", "png", "x"},
        {"Laser,png,/tmp/a b", true, "Laser", "png", "/tmp/a"},
        // empty fields are skipped as strtok skips them
        {"Laser,,png,,/tmp", true, "Laser", "png", "/tmp"},
        {",,,", false, "", "", ""},
        {"Laser,png", false, "", "", ""},
        {"Laser", false, "", "", ""},
        {"", false, "", "", ""},
    };
    for (const auto& c : cases) {
        screen::PrinterEntry p;
        EXPECT_EQ(screen::split_printer_entry(c.entry, p), c.found) << c.entry;
        if (!c.found) continue;
        EXPECT_EQ(p.name, c.name) << c.entry;
        EXPECT_EQ(p.driver, c.driver) << c.entry;
        EXPECT_EQ(p.port, c.port) << c.entry;
    }
}

class PrinterDevice : public ::testing::Test {
protected:
    test::ProgramFolder dir;

    void SetUp() override {
        kavi_reset();
        install_graphics_drivers();
        setenv(screen::PRINTER_VARIABLE, ("Pages,png," + dir.path().string()).c_str(), 1);
        KAVI();
    }
    void TearDown() override { unsetenv(screen::PRINTER_VARIABLE); }

    // Colour option `colours` (option 10) and orientation option `orientation` (option 9).
    void open(int colours = 0, int orientation = 0) {
        const std::array<int, 10> options{0, 0, 0, 0, 0, 0, 0, 0, orientation, colours};
        NITOPT(options, 10);
        NITDEV(PRINTER);
    }
    std::vector<std::string> pages() const {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(dir.path())) names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    // A picture of one line from (x0, y0) to (x1, y1).
    static void picture_with_line(float x0, float y0, float x1, float y1) {
        BGNPIC(1);
        LINE(x0, y0, 0);
        LINE(x1, y1, 1);
        ENDPIC();
    }
    test::Image page(const std::string& name) const { return test::read_png(dir.file(name)); }
    static bool black(const test::Image& p, int x, int y) { return p.at(x, y) == std::array<int, 3>{0, 0, 0}; }
};

TEST_F(PrinterDevice, EachClearedPictureIsAPageOfItsOwn) {
    open();
    picture_with_line(0.1f, 0.5f, 0.9f, 0.5f);
    CLRDEV(PRINTER, 0);
    picture_with_line(0.5f, 0.1f, 0.5f, 0.9f);
    RLSDEV(PRINTER);
    ASSERT_EQ(pages(), (std::vector<std::string>{"KAVI Printer 001.png", "KAVI Printer 002.png"}));
    const auto first = page("KAVI Printer 001.png"), second = page("KAVI Printer 002.png");
    ASSERT_EQ(first.width, 1240);
    ASSERT_EQ(first.height, 1754);
    ASSERT_EQ(second.width, 1240);
    // the horizontal line: y = trunc(615.0) = 615, sheet row 1754 - 615 - 5 = 1134, columns 123 + 5 = 128
    // to 1106 + 5 = 1111
    EXPECT_TRUE(black(first, 128, 1134));
    EXPECT_TRUE(black(first, 1111, 1134));
    EXPECT_FALSE(black(first, 127, 1134));
    EXPECT_FALSE(black(first, 1112, 1134));
    EXPECT_EQ(test::ink(first, 0, 1754), 1111 - 128 + 1);
    // the vertical line on the second sheet only: column 620, rows 1754 - 1106 - 5 = 643 to 1626
    EXPECT_TRUE(black(second, 620, 643));
    EXPECT_TRUE(black(second, 620, 1626));
    EXPECT_FALSE(black(second, 300, 1134));
    EXPECT_EQ(test::ink(second, 0, 1754), 1626 - 643 + 1);
}

TEST_F(PrinterDevice, AClearBeforeAnyDrawingPrintsNothing) {
    open();
    CLRDEV(PRINTER, 0);
    CLRDEV(PRINTER, 0);
    RLSDEV(PRINTER);
    EXPECT_TRUE(pages().empty());
    // a picture after such a clear is the first page
    open();
    CLRDEV(PRINTER, 0);
    picture_with_line(0.1f, 0.1f, 0.2f, 0.2f);
    RLSDEV(PRINTER);
    EXPECT_EQ(pages(), (std::vector<std::string>{"KAVI Printer 001.png"}));
}

TEST_F(PrinterDevice, PagesAlreadyInTheFolderAreKept) {
    dir.write("KAVI Printer 001.png", "earlier page");
    open();
    picture_with_line(0.1f, 0.1f, 0.2f, 0.2f);
    RLSDEV(PRINTER);
    EXPECT_EQ(dir.text("KAVI Printer 001.png"), "earlier page");
    EXPECT_EQ(page("KAVI Printer 002.png").width, 1240);
}

TEST_F(PrinterDevice, TheDeviceDataOfAPortraitSheet) {
    open();
    std::array<int, 25> ints{};
    std::array<float, 6> reals{};
    DATDEV(ints, 25, reals, 6);
    EXPECT_EQ(ints[16], 0);    // not two-colour
    EXPECT_EQ(ints[17], 255);  // the highest colour index
    EXPECT_EQ(ints[18], 2);
    EXPECT_EQ(ints[24], 1);
    // W / S = 1, H / S = 1743 / 1229; the unit square is 1229 of 1229 pixels across 208 mm; 1 / 1229
    EXPECT_FLOAT_EQ(reals[0], 1.0f);
    EXPECT_FLOAT_EQ(reals[1], 1743.0f / 1229.0f);
    EXPECT_FLOAT_EQ(reals[2], 10000.0f);
    EXPECT_FLOAT_EQ(reals[3], 0.208f);
    EXPECT_FLOAT_EQ(reals[4], 1.0f / 1229.0f);
    EXPECT_FLOAT_EQ(reals[5], 0.1f);
    RLSDEV(PRINTER);
}

TEST_F(PrinterDevice, ATwoColourPrinterIgnoresColourDefinitions) {
    struct Case {
        int option;
        int two_colour_word;
        std::array<int, 3> line;
    };
    // colour option 1: two colours; 0: the full table, where colour 1 becomes red
    const Case cases[] = {{1, 1, {0, 0, 0}}, {0, 0, {255, 0, 0}}};
    for (const auto& c : cases) {
        std::filesystem::remove_all(dir.path());
        std::filesystem::create_directory(dir.path());
        open(c.option);
        std::array<int, 18> ints{};
        std::array<float, 1> reals{};
        DATDEV(ints, 18, reals, 0);
        EXPECT_EQ(ints[16], c.two_colour_word) << c.option;
        const std::array<float, 1> red{1.0f}, none{0.0f};
        COTRGB(1, red, none, none, 1);
        picture_with_line(0.1f, 0.5f, 0.9f, 0.5f);
        RLSDEV(PRINTER);
        EXPECT_EQ(page("KAVI Printer 001.png").at(620, 1134), c.line) << c.option;
    }
}

TEST_F(PrinterDevice, AMarkerAfterAClearIsAPointUntilTheNextMarkerSize) {
    open();
    // no marker size given, or one below 0.5 mm: 2.5 mm = 2.5 / 208 x 1229 = 14.8 pixels, half-size 7,
    // a stroke unit of 3, the cross's arms 6 pixels from the centre
    MSIZE(0.0001f);
    BGNPIC(1);
    LINE(0.5f, 0.5f, 0);
    MARKER(4);
    ENDPIC();
    CLRDEV(PRINTER, 0);
    // the package sends the size with a picture's first marker: the driver gets the move and the marker
    // alone
    BGNPIC(1);
    const std::array<float, 3> centre{0.5f, 0.5f, 0.0f};
    KVEMID(5, 1, std::span<const float>(centre), 3);
    KVEMIA(8, 0, 4);
    ENDPIC();
    RLSDEV(PRINTER);
    ASSERT_EQ(pages().size(), 2u);
    const auto cross = page("KAVI Printer 001.png"), point = page("KAVI Printer 002.png");
    // the centre (615, 615) on the sheet at (620, 1134); two diagonals of 13 pixels sharing it
    EXPECT_EQ(test::ink(cross, 0, 1754), 25);
    EXPECT_TRUE(black(cross, 614, 1128));
    EXPECT_TRUE(black(cross, 626, 1140));
    EXPECT_EQ(test::ink(point, 0, 1754), 1);
    EXPECT_TRUE(black(point, 620, 1134));
}

TEST_F(PrinterDevice, ALandscapePictureRunsDownTheSheet) {
    open(0, 2);
    std::array<int, 1> none{};
    std::array<float, 4> reals{};
    DATDEV(none, 0, reals, 4);
    // the drawing's x along the sheet's 1754 pixels: W = 1743, H = S = 1229; 295 mm along x
    EXPECT_FLOAT_EQ(reals[0], 1743.0f / 1229.0f);
    EXPECT_FLOAT_EQ(reals[1], 1.0f);
    EXPECT_FLOAT_EQ(reals[3], 0.295f * 1229.0f / 1743.0f);
    picture_with_line(0.1f, 0.05f, 0.5f, 0.05f);
    RLSDEV(PRINTER);
    const auto p = page("KAVI Printer 001.png");
    // (x, y) = (123 .. 615, 61) goes to the sheet's column y + 5 = 66, rows x + 5 = 128 .. 620
    EXPECT_TRUE(black(p, 66, 128));
    EXPECT_TRUE(black(p, 66, 374));
    EXPECT_TRUE(black(p, 66, 620));
    EXPECT_EQ(test::ink(p, 0, 1754), 620 - 128 + 1);
}

TEST_F(PrinterDevice, ALandscapeTextAndRasterRowRunDownTheSheet) {
    open(0, 2);
    BGNPIC(1);
    const auto point = [](int item, float x, float y) {
        const std::array<float, 3> p{x, y, 0.0f};
        KVEMID(5, item, std::span<const float>(p), 3);
    };
    // a left-aligned text at (123, 123) of the drawing, the baseline 0.4 NDC along x, the up point 0.1
    // above: L = 491.6 pixels, cross / L = 122.9, h = 0.5 x 122.9 = 61; four characters in cells of
    // L / 4 = 122.9 pixels
    const std::array<float, 2> left{0.0f, 0.0f};
    KVEMID(4, 4, std::span<const float>(left), 2);
    point(1, 0.1f, 0.1f);
    point(5, 0.5f, 0.1f);
    point(9, 0.1f, 0.2f);
    const std::vector<int> text{'H', 'H', 'H', 'H'};
    KVTXSND(text, 1);
    // a row of three red pixels from drawing (800, 900): sheet column 900 + 5, rows 800 + 5 onwards
    const std::array<std::int32_t, 5> row{800, 900, 2, 2, 2};
    KVEMID(11, 6, std::span<const std::int32_t>(row), 5);
    ENDPIC();
    RLSDEV(PRINTER);
    const auto p = page("KAVI Printer 001.png");
    // the text runs down the sheet from row 128 at column 128, its letters' tops towards the right: the
    // fourth H's body is 0.7 h = 43 pixels from row 128 + 3 x 122.9 = 496.7
    const int text_ink = test::ink(p, 120, 560, 120, 200);
    EXPECT_GT(text_ink, 200);
    EXPECT_GT(test::ink(p, 497, 541, 120, 200), 20);
    EXPECT_EQ(test::ink(p, 541, 1754, 0, 800), 0);
    EXPECT_EQ(test::ink(p, 0, 1754, 0, 800), text_ink);
    for (int k = 0; k < 3; ++k) EXPECT_EQ(p.at(905, 805 + k), (std::array<int, 3>{255, 0, 0})) << k;
    EXPECT_EQ(p.at(905, 808), (std::array<int, 3>{255, 255, 255}));
}

TEST_F(PrinterDevice, WithoutAUsablePrinterTheOpenAnswers234) {
    struct Case {
        bool set;
        std::string entry;
    };
    const Case cases[] = {{false, ""},
                          {true, "Pages,png"},
                          {true, "Pages,pdf," + dir.path().string()},
                          {true, "Pages,png," + (dir.path() / "missing").string()}};
    for (const auto& c : cases) {
        if (c.set)
            setenv(screen::PRINTER_VARIABLE, c.entry.c_str(), 1);
        else
            unsetenv(screen::PRINTER_VARIABLE);
        // the open and the status command straight to the driver
        KAVBUF.param[3] = PRINTER * 256 + 2;
        KAVBUF.command = 16 * 256 + CMD_OPEN;
        int function = DRIVER_COMMAND;
        DRV07(function);
        KAVBUF.command = 256 + CMD_STATUS;
        KAVBUF.param[1] = 0;
        DRV07(function);
        EXPECT_EQ(KAVBUF.param[1], 234) << c.entry;
        // through the package: error 23 of severity 4 stops the run with status 1
        EXPECT_EXIT(NITDEV(PRINTER), ::testing::ExitedWithCode(1), "") << c.entry;
    }
}

}  // namespace
}  // namespace pelhor

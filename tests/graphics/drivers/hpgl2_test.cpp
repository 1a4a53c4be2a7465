// The HP-GL/2 driver through the package: the PCL set-up and end, moves and draws as encoded offsets,
// paper sizes, fills, numbers, labels and pens. Expected texts are formed by hand from the command set.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "../../model/test_support.h"
#include "graphics/core/devices.h"
#include "graphics/core/driver_interface.h"
#include "graphics/core/package_state.h"
#include "graphics/core/pictures.h"
#include "graphics/drivers/hpgl2_driver.h"
#include "graphics/drivers/install.h"
#include "file_device_fixture.h"
#include "program_run.h"

namespace pelhor {
namespace {

const std::string ESC(1, '\x1b');

class Hpgl2 : public test::FileDeviceTest {
protected:
    Hpgl2() : FileDeviceTest(93, hpgl2_reset, "plot.hp") {}
    // Opens device 93 on a new file; options 2-10 as given.
    void open(std::vector<int> options) { open_device(std::move(options)); }
    std::string close() { return release_device(); }
};

TEST_F(Hpgl2, PclSetUpAndEndOfAnUnrotatedA4Page) {
    open({0, 0, 4, 0});
    const std::string text = close();
    const std::string start = ESC + "E" + ESC + "&l26a1o1h0E" + ESC + "*p0x0Y" + ESC + "*c8121x5710y0T" + ESC +
                              "%0B" + "INTR0AC;DT\x07";
    EXPECT_EQ(text.substr(0, start.size()), start);
    const std::string end = ESC + "%0A" + ESC + "E\r\n";
    EXPECT_EQ(text.substr(text.size() - end.size()), end);
}

TEST_F(Hpgl2, MoveAndDrawWithoutPcl) {
    open({0, 1, 4, 0});
    BGNPIC(1);
    point(1, 0.1f, 0.1f);
    point(3, 0.5f, 0.1f);
    ENDPIC();
    const std::string text = close();
    // (0.1, 0.1) is (780, 780) on the 7800-unit short side; the draw of 3120 units in x is
    // 6240 in base 32: '?' (0), 'B' (3), then 95 + 6 'e'; a zero offset is '_'
    EXPECT_NE(text.find("SP1LTPW.2PA780,780PE7?Be_;PU;"), std::string::npos) << text;
    const std::string end = "PA0,0;SPPG;\r\n";
    EXPECT_EQ(text.substr(text.size() - end.size()), end);
}

TEST_F(Hpgl2, CustomPaperAndPenFills) {
    open({0, 1, 4, 1, 300, 200});  // mode 1, 300 x 200 mm
    std::array<int, 1> none{};
    std::array<float, 2> ratio{};
    DATDEV(none, 0, ratio, 2);
    EXPECT_FLOAT_EQ(ratio[0], 11400.0f / 7400.0f);
    BGNPIC(1);
    KVEMIA(8, 11, 176);  // pen 7, level 90
    point(1, 0.1f, 0.1f);
    point(3, 0.2f, 0.1f);
    point(3, 0.2f, 0.2f);
    KVEMIA(8, 11, 0);
    KVEMIA(8, 11, 177);  // beyond the shades of seven pens: no fill
    const std::array<std::int32_t, 1> pen{300};
    KVEMID(11, 0, std::span<const std::int32_t>(pen), 1);  // above the highest pen: pen 1
    point(1, 0.5f, 0.5f);
    point(3, 0.6f, 0.5f);
    ENDPIC();
    const std::string text = close();
    EXPECT_NE(text.find("SP7LTPW.2FT10,90"), std::string::npos) << text;
    EXPECT_NE(text.find(";PM2FP"), std::string::npos);
    EXPECT_EQ(text.find("FT10,90", text.find(";PM2FP")), std::string::npos);
    EXPECT_NE(text.find("SP1", text.find(";PM2FP")), std::string::npos);
}

TEST_F(Hpgl2, WidthsAndLabels) {
    open({0, 1, 4, 0});
    BGNPIC(1);
    KVEMIA(8, 1, 2);     // dots: at least 0.36 mm
    point(1, 0.1f, 0.1f);
    point(3, 0.2f, 0.1f);
    KVEMIA(8, 1, 1);
    KVEMIA(12, 2, 250);  // 25 x 0.2 mm
    point(3, 0.3f, 0.1f);
    // a label of two characters along x: direction (127, 0)
    point(1, 0.1f, 0.5f);
    point(5, 0.3f, 0.5f);
    point(9, 0.1f, 0.55f);
    send_text("OK");
    // a label too short to write: no LB, but the current point moves on
    point(1, 0.5f, 0.5f);
    point(5, 0.5f, 0.5f);
    KVSEND();
    ENDPIC();
    const std::string text = close();
    EXPECT_NE(text.find("PW5.0"), std::string::npos) << text;
    EXPECT_NE(text.find("LA1,4LTPW.36"), std::string::npos) << text;
    EXPECT_NE(text.find("DI127.0,.0"), std::string::npos) << text;
    EXPECT_NE(text.find("LBOK\x07"), std::string::npos) << text;
    EXPECT_EQ(text.find("LB", text.find("LBOK") + 2), std::string::npos);
}

TEST_F(Hpgl2, OpenWithoutAFileFails) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    auto open_on_standard_output = [] {
        const std::array<int, 1> none{1};
        NITOPT(none, 1);
        NITDEV(93);
    };
    EXPECT_EXIT(open_on_standard_output(), ::testing::ExitedWithCode(1), "");
}

// hp2xx, an independent HP-GL/2 reader, renders a rectangle outline of 0.4 x 0.2 of the unit square as
// a bitmap of its extents: twice as wide as high, its top and bottom rows drawn, its middle row only at
// the two sides.
TEST_F(Hpgl2, Hp2xxRendersTheDrawing) {
    open({0, 1, 4, 0});
    BGNPIC(1);
    point(1, 0.1f, 0.1f);
    point(3, 0.5f, 0.1f);
    point(3, 0.5f, 0.3f);
    point(3, 0.1f, 0.3f);
    point(3, 0.1f, 0.1f);
    ENDPIC();
    close();
    if (!std::filesystem::exists("/usr/bin/hp2xx")) {
        if (std::getenv("CI") == nullptr) GTEST_SKIP() << "hp2xx is not installed";
        FAIL() << "hp2xx is not installed";
    }
    const auto run = test::run_executable("/usr/bin/hp2xx", dir_.path(), {"-q", "-m", "pbm", "-f", "plot.pbm", "plot.hp"});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string image = test::file_text(dir_.file("plot.pbm"));
    // P4: "P4", width and height, then rows of bits, most significant first, 1 black
    std::istringstream header(image);
    std::string magic;
    int w = 0, h = 0;
    header >> magic >> w >> h;
    ASSERT_EQ(magic, "P4");
    ASSERT_GT(h, 10);
    EXPECT_NEAR(static_cast<double>(w) / h, 2.0, 0.06);
    const std::size_t start = static_cast<std::size_t>(header.tellg()) + 1, row = static_cast<std::size_t>((w + 7) / 8);
    ASSERT_EQ(image.size(), start + row * static_cast<std::size_t>(h));
    auto black_in_row = [&](int y) {
        int n = 0;
        for (int x = 0; x < w; ++x)
            n += (static_cast<unsigned char>(image[start + static_cast<std::size_t>(y) * row + static_cast<std::size_t>(x / 8)]) >>
                  (7 - x % 8)) & 1;
        return n;
    };
    int top = 0, bottom = 0;
    for (int y = 0; y < 5; ++y) top = std::max(top, black_in_row(y));
    for (int y = h - 5; y < h; ++y) bottom = std::max(bottom, black_in_row(y));
    EXPECT_GT(top, w * 9 / 10);
    EXPECT_GT(bottom, w * 9 / 10);
    EXPECT_LT(black_in_row(h / 2), w / 10);
    EXPECT_GT(black_in_row(h / 2), 0);
}

}  // namespace
}  // namespace pelhor

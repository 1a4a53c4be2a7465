// The HP-GL pen plotters through the package: set-up escapes, hard-clip limits by model and paper,
// absolute and relative point lists, pens, arcs, labels with the older character sets, markers, and
// the bounded wait for a plotter that never answers. Expected texts are formed by hand from the command
// set and the plotter units.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "file_device_fixture.h"
#include "graphics/core/devices.h"
#include "graphics/core/driver_interface.h"
#include "graphics/core/pictures.h"
#include "graphics/drivers/hpgl_driver.h"

namespace pelhor {
namespace {

const std::string ESC(1, '\x1b');

void reset_hpgl() {
    hpgl_reset();
    hpgl_set_poll_pause(1);
}

template <int TYPE>
class Hpgl : public test::FileDeviceTest {
protected:
    Hpgl() : FileDeviceTest(TYPE, reset_hpgl, "plot.hpgl") {}
    // Opens the device with options given (option 3 = 1) and option 4 as given, starts picture 1 and
    // sets window and viewport to the unit square.
    void start(int option4 = 4) {
        open_device({0, 1, option4, 0});
        BGNPIC(1);
        const std::array<float, 4> w{1.0f, 0.5f, 1.0f, 0.5f};
        KVEMID(4, 8, std::span<const float>(w), 4);
        KVEMID(4, 10, std::span<const float>(w), 4);
    }
    static void pen(int p) {
        const std::array<std::int32_t, 1> w{p};
        KVEMID(11, 0, std::span<const std::int32_t>(w), 1);
    }
    std::string finish() {
        ENDPIC();
        return release_device();
    }
    // An arc from (0.1, 0.1) about (0.2, 0.1) to (0.3, 0.1), then a draw to (0.3, 0.3); on a side of
    // 7649 units.
    std::string arc_then_draw() {
        point(1, 0.1f, 0.1f);
        point(5, 0.3f, 0.1f);
        point(9, 0.2f, 0.1f);
        KVEMIA(8, 8, 0);
        point(3, 0.3f, 0.3f);
        return finish();
    }
};
using Hpgl7475 = Hpgl<4>;
using Hpgl7470 = Hpgl<9>;
using Hpgl7550 = Hpgl<80>;
using Hpgl7440 = Hpgl<83>;

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// The plot frame's options (file, 0, 1, 4, 0): A4 limits (0, 0)-(11040, 7721) in units of 0.024876 mm.
TEST_F(Hpgl7475, SetUpAndHardClipWithThePlotFrameOptions) {
    open_device({0, 1, 4, 0});
    std::array<int, 18> ints{};
    std::array<float, 6> reals{};
    DATDEV(ints, 18, reals, 6);
    EXPECT_EQ(ints[17], 6);  // pens
    EXPECT_FLOAT_EQ(reals[0], 11040.0f / 7721.0f);
    EXPECT_FLOAT_EQ(reals[1], 1.0f);
    EXPECT_NEAR(reals[3], 7721 * 2.4876e-5, 1e-6);
    const std::string text = release_device();
    const std::string start = ESC + ".(" + ESC + ".I30;;17:" + ESC + ".N;19;:" + ESC + ".M;0;10:DFDT\x07VS;";
    EXPECT_EQ(text.substr(0, start.size()), start) << text;
}

TEST_F(Hpgl7475, PaperCodeThreeIsA3) {
    open_device({0, 1, 3, 0});
    std::array<int, 1> none{};
    std::array<float, 2> reals{};
    DATDEV(none, 0, reals, 2);
    EXPECT_FLOAT_EQ(reals[0], 16158.0f / 11040.0f);
    release_device();
}

// On the 7550 (A4: 7600 units short side) the first point after the picture start is absolute, the
// following ones a relative list (started again with "PR" after a command); the pen going up
// inside the list reads "PU,dx,dy".
TEST_F(Hpgl7550, AbsoluteThenRelativePoints) {
    start();
    point(1, 0.1f, 0.1f);
    point(3, 0.2f, 0.1f);
    point(3, 0.2f, 0.2f);
    point(1, 0.3f, 0.3f);
    point(3, 0.4f, 0.3f);
    const std::string text = finish();
    EXPECT_TRUE(contains(text, "DFAP7CA5DT\x07VS;CV0;")) << text;
    EXPECT_TRUE(contains(text, "SP1PA760,760LTPDPR760,0,0,760PU,760,760PD,760,0PU;")) << text;
    EXPECT_TRUE(contains(text, "SPPG;" + ESC + ".)")) << text;
}

// The 7475 parks the pen at (0, 0) for a pen change; pen 7 is beyond its six pens and selects pen 1.
TEST_F(Hpgl7475, PenBeyondThePensSelectsPenOne) {
    start();
    pen(7);
    point(1, 0.1f, 0.1f);
    point(3, 0.2f, 0.1f);
    const std::string text = finish();
    // 0.1 of the 7721-unit side is 772
    EXPECT_TRUE(contains(text, "PA0,0SP1PR772,772LTPDPR772,0")) << text;
    EXPECT_FALSE(contains(text, "SP7")) << text;
}

TEST_F(Hpgl7470, ArcIsNotDrawnButTheCurrentPointMoves) {
    start();
    const std::string text = arc_then_draw();
    EXPECT_FALSE(contains(text, "AA")) << text;
    // the pen parked at (0, 3820) for the pen change; the draw starts at the arc end (2294, 764)
    EXPECT_TRUE(contains(text, "PA0,3820SP1PR2294,-3056LTPDPR0,1530")) << text;
}

TEST_F(Hpgl7440, ArcWithoutOptionBoardIsNotDrawn) {
    start(0);
    const std::string text = arc_then_draw();
    EXPECT_FALSE(contains(text, "AA")) << text;
    EXPECT_TRUE(contains(text, "PR2294,764LTPDPR0,1530")) << text;
}

// With the option board a half circle: d1 = (1530, 0), d2 = (765, 0), angle 0, sweep 180; chord 5.0
// (8000 / 765 is above 5).
TEST_F(Hpgl7440, ArcWithOptionBoard) {
    start(1);
    const std::string text = arc_then_draw();
    EXPECT_TRUE(contains(text, "PR764,764LTPDAA1529,764,180.0,5.0PA2294,2294")) << text;
}

// Labels on the 7470 use its older character sets: national positions become pairs or other codes.
TEST_F(Hpgl7470, LabelCharacterTranslation) {
    struct Case {
        int national;
        std::string text, set, written;
    };
    const Case cases[] = {
        {3, "[A", "CS3", "LBA{A\x07"},          // 91 becomes 65 followed by 123
        {2, "[\\", "CS3", "LB\\[\x07"},         // swapped
        {8, "#'", "CS4", "LB  '\x07"},          // 35 a blank, 39 a blank and 39
        {1, "[_", "CS0", "LB[_\x07"},           // set 0 is not translated
        {5, "A_", "CS2", "LBA _\x07"},          // 95 after a blank
    };
    for (const auto& c : cases) {
        SetUp();
        start();
        KVEMIA(8, 12, c.national);
        point(1, 0.1f, 0.1f);
        point(5, 0.5f, 0.1f);
        point(9, 0.1f, 0.2f);
        send_text(c.text);
        const std::string text = finish();
        EXPECT_TRUE(contains(text, c.set)) << c.national << ": " << text;
        EXPECT_TRUE(contains(text, c.written)) << c.national << ": " << text;
        TearDown();
    }
}

// The 7550 draws markers as characters of its symbol set: marker 2 is "H".
TEST_F(Hpgl7550, MarkerIsASymbolCharacter) {
    start();
    point(1, 0.1f, 0.1f);
    KVEMIA(8, 0, 2);
    const std::string text = finish();
    EXPECT_TRUE(contains(text, "SA")) << text;
    EXPECT_TRUE(contains(text, "LBH\x07")) << text;
}

// The 7475 strokes its markers: marker 3 (plus) of 160 units around (772, 772) steps 40 units.
TEST_F(Hpgl7475, MarkerIsStroked) {
    start();
    const std::array<float, 1> size{160.5f / 7721.0f};
    KVEMID(4, 6, std::span<const float>(size), 1);
    point(1, 0.1f, 0.1f);
    KVEMIA(8, 0, 3);
    const std::string text = finish();
    // s = 80, grid step 40: (772, 692) up, (772, 852) down, (692, 772) up, (852, 772) down
    EXPECT_TRUE(contains(text, "PR772,692PD,0,160PU,-80,-80PD,160,0")) << text;
}

// hp2xx, an independent HP-GL reader, renders a 7475 plot with a relative list, a pen lift inside it
// and a label into a PNG picture.
TEST_F(Hpgl7475, Hp2xxRendersThePlot) {
    start();
    point(1, 0.1f, 0.1f);
    point(3, 0.5f, 0.1f);
    point(3, 0.5f, 0.3f);
    point(1, 0.6f, 0.3f);
    point(3, 0.6f, 0.5f);
    point(5, 0.9f, 0.5f);
    point(9, 0.6f, 0.6f);
    send_text("PELHOR");
    finish();
    if (!std::filesystem::exists("/usr/bin/hp2xx")) {
        if (std::getenv("CI") == nullptr) GTEST_SKIP() << "hp2xx is not installed";
        FAIL() << "hp2xx is not installed";
    }
    const auto run = test::run_executable("/usr/bin/hp2xx", dir_.path(), {"-q", "-m", "png", "-f", "plot.png", "plot.hpgl"});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string image = test::file_text(dir_.file("plot.png"));
    ASSERT_GT(image.size(), 8u);
    EXPECT_EQ(image.substr(1, 3), "PNG");
}

// A plotter on a terminal line that never answers: the open gives up after its bounded polls with
// status 133 (severity 3), which ends the run with exit status 1.
TEST_F(Hpgl7475, SilentPlotterFailsTheOpen) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    auto open_on_a_silent_line = [this] {
        const int master = posix_openpt(O_RDWR | O_NOCTTY);
        if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) std::exit(9);
        const std::string name = ptsname(master);
        const int fd = DEVFIL(4, name, static_cast<int>(name.size()));
        if (fd < 3) std::exit(8);
        const std::array<int, 3> options{fd, 0, 0};
        NITOPT(options, 3);
        NITDEV(4);
        std::exit(0);
    };
    EXPECT_EXIT(open_on_a_silent_line(), ::testing::ExitedWithCode(1), "");
}

}  // namespace
}  // namespace pelhor

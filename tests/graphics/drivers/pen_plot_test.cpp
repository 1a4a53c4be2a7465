// The pen-plot driver through the package: the mapping onto 80 x 80 cm with its clamps, dash patterns
// carried across vertices, pending pen changes and frame advances, markers and font-0 text. Expected
// items are worked out by hand from the mapping and the pattern lengths.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <span>
#include <string>
#include <vector>

#include "../graphics_test_support.h"
#include "file_device_fixture.h"
#include "graphics/core/devices.h"
#include "graphics/core/driver_interface.h"
#include "graphics/core/pen_plot_file.h"
#include "graphics/core/pictures.h"
#include "graphics/drivers/pen_plot_driver.h"

namespace pelhor {
namespace {

using Item = std::array<float, 3>;

void reset_pen_plot() {
    pen_plot_driver_reset();
    pen_plot_file_reset();
}

class PenPlot : public test::FileDeviceTest {
protected:
    PenPlot() : FileDeviceTest(13, reset_pen_plot, "plot.pen") {}
    // Opens the device, starts picture 1 and sets window and viewport to the unit square.
    void start() {
        open_device({});
        BGNPIC(1);
        unit_square(8);
        unit_square(10);
    }
    static void unit_square(int item) {
        const std::array<float, 4> w{1.0f, 0.5f, 1.0f, 0.5f};
        KVEMID(4, item, std::span<const float>(w), 4);
    }
    // Releases the device; the items after the start item.
    std::vector<Item> items() {
        release_device();
        records_ = graphics_test::read_pen_plot_file(dir_.file("plot.pen"));
        auto all = graphics_test::pen_plot_items(records_);
        EXPECT_FALSE(all.empty());
        if (all.empty()) return all;
        EXPECT_EQ(all.front(), (Item{0.0f, static_cast<float>(handle_), 6.0f}));
        return std::vector<Item>(all.begin() + 1, all.end());
    }
    // Points in centimetres: the window's unit square spans 80 cm.
    static void move(float x, float y) { point(1, x / 80.0f, y / 80.0f); }
    static void draw(float x, float y) { point(3, x / 80.0f, y / 80.0f); }
    static void pen(int p) {
        const std::array<std::int32_t, 1> w{p};
        KVEMID(11, 0, std::span<const std::int32_t>(w), 1);
    }
    std::vector<std::vector<float>> records_;
};

void expect_items(const std::vector<Item>& got, const std::vector<Item>& want) {
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t k = 0; k < want.size(); ++k)
        for (std::size_t w = 0; w < 3; ++w) EXPECT_NEAR(got[k][w], want[k][w], 1e-4) << "item " << k << " word " << w;
}

// (1, 1) of the window is the far corner (80, 80); y beyond the area is written as 80, negative x as 0.
TEST_F(PenPlot, MappingAndClamps) {
    start();
    point(1, 0.5f, 0.5f);
    point(3, 1.0f, 1.0f);
    point(3, 0.5f, 1.2f);
    point(3, -0.1f, 0.5f);
    ENDPIC();
    expect_items(items(), {{1, 0, 12}, {40, 40, 3}, {80, 80, 2}, {40, 80, 2}, {0, 40, 2}, {0, 0, 999}});
    ASSERT_GE(records_.size(), 3u);
    // the two end records of -1 ... -200 close the file
    for (std::size_t r = records_.size() - 2; r < records_.size(); ++r) {
        ASSERT_EQ(records_[r].size(), 200u);
        EXPECT_EQ(records_[r][0], -1.0f);
        EXPECT_EQ(records_[r][199], -200.0f);
    }
}

// Line type 4 (0.25 draw, 0.25 move) over two 0.3 cm segments: draw to 0.25, move to 0.3 with 0.2 of
// the gap left, move 0.2 further to 0.5, then draw the last 0.1.
TEST_F(PenPlot, DashPhaseRunsAcrossVertices) {
    start();
    KVEMIA(8, 1, 4);
    move(8.0f, 8.0f);
    draw(8.3f, 8.0f);
    draw(8.6f, 8.0f);
    ENDPIC();
    expect_items(items(), {{1, 0, 12}, {8, 8, 3}, {8.25f, 8, 2}, {8.3f, 8, 3}, {8.5f, 8, 3}, {8.6f, 8, 2}, {0, 0, 999}});
}

// Two moves write nothing; the draw after them starts with one pen-up move to the second.
TEST_F(PenPlot, MovesWriteNothingUntilADraw) {
    start();
    move(1, 1);
    move(2, 2);
    draw(3, 2);
    ENDPIC();
    expect_items(items(), {{1, 0, 12}, {2, 2, 3}, {3, 2, 2}, {0, 0, 999}});
}

// A colour index above 7 is pen 1, the pen already in use: no change; pen 3 is written once, with the
// next point.
TEST_F(PenPlot, PenChangesGoWithTheNextPoint) {
    start();
    move(1, 1);
    pen(9);
    draw(2, 1);
    pen(3);
    pen(3);
    draw(3, 1);
    pen(3);
    draw(4, 1);
    ENDPIC();
    expect_items(items(), {{1, 0, 12}, {1, 1, 3}, {2, 1, 2}, {3, 0, 12}, {3, 1, 2}, {4, 1, 2}, {0, 0, 999}});
}

// A clear with mode 0 writes the frame advance with the next point, not at once.
TEST_F(PenPlot, ClearAdvancesTheFrameAtTheNextPoint) {
    start();
    move(1, 1);
    draw(2, 1);
    ENDPIC();
    CLRDEV(13, 0);
    BGNPIC(2);
    move(5, 5);
    draw(6, 5);
    ENDPIC();
    expect_items(items(), {{1, 0, 12}, {1, 1, 3}, {2, 1, 2}, {0, 0, 16}, {5, 5, 3}, {6, 5, 2}, {0, 0, 999}});
}

// Marker 3 (plus) of size 1 cm at (10, 10): grid steps of 0.5 cm around the point.
TEST_F(PenPlot, MarkerStrokes) {
    start();
    const std::array<float, 1> size{1.0f / 40.0f};  // 80 x value x 0.5 = 1 cm
    KVEMID(4, 6, std::span<const float>(size), 1);
    move(10, 10);
    draw(10, 10);
    KVEMIA(8, 0, 3);
    ENDPIC();
    expect_items(items(), {{1, 0, 12}, {10, 10, 3}, {10, 10, 2}, {10, 9, 3}, {10, 11, 2}, {9, 10, 3}, {11, 10, 2},
                           {0, 0, 999}});
}

// A capital fills its body of 0.7 of the pitch by 0.5 of the height: "H" on a baseline of 2 cm with
// the up point 1 cm above spans 1.4 by 0.5 cm; turned a quarter, it spans 0.5 by 1.4 to the left.
TEST_F(PenPlot, TextFollowsBaselineAndUpPoint) {
    struct Case {
        float ex, ey, ux, uy;         // text end and up points from the start (10, 10)
        float x0, x1, y0, y1;         // expected extent of the strokes
    };
    const Case cases[] = {{12, 10, 10, 11, 10, 11.4f, 10, 10.5f}, {10, 12, 9, 10, 9.5f, 10, 10, 11.4f}};
    for (const auto& c : cases) {
        SetUp();
        start();
        move(10, 10);
        point(5, c.ex / 80.0f, c.ey / 80.0f);
        point(9, c.ux / 80.0f, c.uy / 80.0f);
        send_text("H");
        draw(20, 20);
        ENDPIC();
        const auto got = items();
        ASSERT_GE(got.size(), 4u);
        float x0 = 1e9f, x1 = -1e9f, y0 = 1e9f, y1 = -1e9f;
        for (std::size_t k = 1; k + 3 < got.size(); ++k) {
            x0 = std::min(x0, got[k][0]);
            x1 = std::max(x1, got[k][0]);
            y0 = std::min(y0, got[k][1]);
            y1 = std::max(y1, got[k][1]);
        }
        EXPECT_NEAR(x0, c.x0, 1e-4);
        EXPECT_NEAR(x1, c.x1, 1e-4);
        EXPECT_NEAR(y0, c.y0, 1e-4);
        EXPECT_NEAR(y1, c.y1, 1e-4);
        // after the text the next draw starts from the text end point with the pen up
        expect_items({got[got.size() - 3], got[got.size() - 2]}, {{c.ex, c.ey, 3}, {20, 20, 2}});
        TearDown();
    }
}

TEST_F(PenPlot, DeviceData) {
    open_device({});
    std::array<int, 18> ints{};
    std::array<float, 6> reals{};
    DATDEV(ints, 18, reals, 6);
    EXPECT_EQ(ints[12], 33);
    EXPECT_EQ(ints[17], 7);
    EXPECT_FLOAT_EQ(reals[3], 0.8f);  // the 80 cm height in metres
    release_device();
}

}  // namespace
}  // namespace pelhor

// The transient diagrams on the captured instruction stream: the widening of empty ranges, the heading
// arrows of the track and its fixed point, and the pictures of the stacked time series.
#include "plots/frame/transient_plots.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "graphics/core/devices.h"
#include "graphics/core/diagram/diagram_state.h"
#include "plot_fixture.h"

namespace pelhor {
namespace {

using test::PlotTest;

constexpr float PI = 3.1415927f;
const PlotRect area{0.1f, 0.9f, 0.1f, 0.9f};

TEST(TransientRanges, EmptyRangesAreWidened) {
    struct Case {
        float value, lower, upper;
    };
    // a constant series of 5, 0 and -5; by hand: 5 x 0.99, 5 x 1.01 and so on
    const Case cases[] = {{5.0f, 4.95f, 5.05f}, {0.0f, 0.0f, 1.0f}, {-5.0f, -5.05f, -4.95f}};
    for (const auto& c : cases) {
        float lo = c.value, hi = c.value;
        WIDRNG(lo, hi);
        EXPECT_FLOAT_EQ(lo, c.lower) << c.value;
        EXPECT_FLOAT_EQ(hi, c.upper) << c.value;
    }
    float lo = 1.0f, hi = 2.0f;
    WIDRNG(lo, hi);
    EXPECT_EQ(lo, 1.0f);
    EXPECT_EQ(hi, 2.0f);
}

// A track of 10 points heading north-east along X2 with headings 0, 0.1, ... rad.
struct Track {
    std::array<float, 10> north{}, east{}, heading{};
    Track() {
        for (int k = 0; k < 10; ++k) {
            const auto i = static_cast<std::size_t>(k);
            north[i] = 2.0f * static_cast<float>(k);
            east[i] = 5.0f * static_cast<float>(k);
            heading[i] = 0.1f * static_cast<float>(k);
        }
    }
};

TEST_F(PlotTest, TrackArrowsEveryIntervalPoints) {
    NITDEV(90);
    Track t;
    clear();
    PLTTRK(0, PI, area, t.north, t.east, t.heading, 10, 3, 0.0f, 0.0f);
    const auto p = graphics_test::points_of(sent());
    // an arrow: a move to its tail, the shaft to its tip, one head stroke, a move back to the tip and
    // the other stroke; its middle is the track point
    std::vector<std::array<float, 2>> middles;
    for (std::size_t i = 0; i + 4 < p.size(); ++i)
        if (p[i].item == 1 && p[i + 1].item == 3 && p[i + 2].item == 3 && p[i + 3].item == 1 && p[i + 4].item == 3 &&
            p[i + 3].x == p[i + 1].x && p[i + 3].y == p[i + 1].y)
            middles.push_back({(p[i].x + p[i + 1].x) / 2, (p[i].y + p[i + 1].y) / 2});
    ASSERT_EQ(middles.size(), 4u);
    const int points[] = {0, 3, 6, 9};
    for (std::size_t a = 0; a < 4; ++a) {
        float px = 0, py = 0;
        PLOPAG(t.east[static_cast<std::size_t>(points[a])], t.north[static_cast<std::size_t>(points[a])], px, py);
        EXPECT_NEAR(middles[a][0], px, 1e-5f) << a;
        EXPECT_NEAR(middles[a][1], py, 1e-5f) << a;
    }
}

TEST_F(PlotTest, FixedPointWithinOneCentimetreOfZeroIsNone) {
    NITDEV(90);
    Track t;
    const auto drawing = [&](float north, float east) {
        clear();
        PLTTRK(0, PI, area, t.north, t.east, t.heading, 10, 3, north, east);
        return sent();
    };
    const auto none = drawing(0.0f, 0.0f);
    EXPECT_EQ(drawing(0.005f, -0.008f), none);
    // a fixed point away from zero widens the ranges and adds its mark and legend
    EXPECT_NE(drawing(-20.0f, 10.0f), none);
    EXPECT_NE(drawing(0.02f, 0.0f), none);
}

TEST_F(PlotTest, TimeSeriesBandsAreItsOwnPictures) {
    NITDEV(90);
    const std::array<std::string, 3> titles{"Surge (m)*.", "Sway (m)*.", "Yaw (deg)*."};
    std::array<float, 6> a{0, 1, 2, 3, 2, 1}, b{5, 5, 5, 5, 5, 5}, c{0, -1, -2, -1, 0, 1}, time{};
    for (const int rotation : {0, 1}) {
        clear();
        PLTTSR(rotation, titles, 6, a, b, c, time, 0.5f, area);
        EXPECT_EQ(pictures(sent()), (std::vector<int>{2, 3, 4, 4})) << rotation;
        EXPECT_EQ(time, (std::array<float, 6>{0.0f, 0.5f, 1.0f, 1.5f, 2.0f, 2.5f}));
    }
}

// A record of 10,000 s in steps of 0.1 s: point k at k x 0.1 s (a sum of steps in single precision ends
// at 9998.56 s), the time axis up to 10000 s, and the whole record drawn though it holds more points
// than one curve of the package takes.
TEST_F(PlotTest, LongTimeSeriesKeepsItsClock) {
    NITDEV(90);
    const std::array<std::string, 3> titles{"Surge (m)*.", "Sway (m)*.", "Yaw (deg)*."};
    const std::size_t n = 100001;
    std::vector<float> a(n), b(n, 5.0f), c(n), time(n);
    for (std::size_t k = 0; k < n; ++k) a[k] = std::sin(0.001f * static_cast<float>(k)), c[k] = -a[k];
    PLTTSR(0, titles, static_cast<int>(n), a, b, c, time, 0.1f, area);
    EXPECT_EQ(time[4000], 400.0f);
    EXPECT_EQ(time[n - 1], 10000.0f);
    EXPECT_EQ(KAVDIA.axis_range[0][1], 10000.0f);
}

}  // namespace
}  // namespace pelhor

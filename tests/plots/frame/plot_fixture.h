// The plots under test: the graphics package started with every driver installed and the capturing
// driver serving the screen (device 72) and PostScript (device 90), answering the display-surface size
// it is told; the plot frame, captions, units and report header fresh. Drawing is checked on the
// captured instruction stream, whose points are window coordinates (user coordinates when no turn is
// set).
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "graphics/core/diagram/diagram_state.h"
#include "graphics/core/driver_interface.h"
#include "graphics/core/package_state.h"
#include "graphics/drivers/install.h"
#include "graphics/graphics_test_support.h"
#include "model/io_units.h"
#include "model/report.h"
#include "plots/frame/plot_frame.h"

namespace pelhor::test {

using Words = std::vector<std::int32_t>;

// A drawn line piece from (x0, y0) to (x1, y1).
struct Segment {
    float x0, y0, x1, y1;
};

class PlotTest : public ::testing::Test {
protected:
    void SetUp() override {
        kavi_reset();
        KAVDIA.reset();
        install_graphics_drivers();
        set_graphics_driver(57, graphics_test::capture_driver);
        set_graphics_driver(58, graphics_test::capture_driver);
        graphics_test::capture_log() = {};
        surface(791.0f / 555.0f, 1.0f);
        KAVI();
        PLOT_FRAME.reset();
        PLTTXT.reset();
        IOUNITS.reset();
        REPORT_HDR.reset();
    }
    void TearDown() override {
        set_graphics_driver(57, nullptr);
        set_graphics_driver(58, nullptr);
        kavi_reset();
        KAVDIA.reset();
        PLOT_FRAME.reset();
    }
    // The display-surface size the capturing device answers.
    static void surface(float width, float height) { graphics_test::capture_log().answers.reals = {width, height}; }
    static std::vector<Words> sent() { return graphics_test::capture_log().instructions(); }
    static void clear() { graphics_test::capture_log().clear(); }
    // The drawn pieces (draws, item 3) of the instructions, each from the point before it.
    static std::vector<Segment> segments(const std::vector<Words>& words) {
        std::vector<Segment> out;
        const auto p = graphics_test::points_of(words);
        for (std::size_t i = 1; i < p.size(); ++i)
            if (p[i].item == 3) out.push_back({p[i - 1].x, p[i - 1].y, p[i].x, p[i].y});
        return out;
    }
    // The picture numbers begun, in order.
    static std::vector<int> pictures(const std::vector<Words>& words) {
        std::vector<int> out;
        for (const auto& w : words)
            if ((w[0] & 15) == 10 && (w[0] >> 4) != 0) out.push_back(static_cast<int>(static_cast<std::uint32_t>(w[0]) >> 4));
        return out;
    }
    // The window of the last picture begun (group 4 item 11: width and centre per axis) as x from,
    // x to, y from, y to.
    static std::array<float, 4> window(const std::vector<Words>& words) {
        std::array<float, 4> r{};
        for (const auto& w : words)
            if (w[0] % 256 == 4 + 16 * 11 && w.size() >= 5) {
                const auto real = [&](std::size_t i) { return std::bit_cast<float>(w[i]); };
                r = {real(2) - real(1) / 2, real(2) + real(1) / 2, real(4) - real(3) / 2, real(4) + real(3) / 2};
            }
        return r;
    }
};

}  // namespace pelhor::test

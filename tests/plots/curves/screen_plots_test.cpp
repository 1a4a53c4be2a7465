// The plot drawing routines on the screen (plot code 72) of the memory display, in the window a screen
// plot gets (903 x 626 pixels), in the font the program selects at start, with small data sets of
// their own: no label's ink may touch a frame line, and small text keeps the dots of i and j apart and
// its zeros plain. The picture is drawn twice, with and without its texts: the frame lines are the long
// straight runs of the picture without texts, the labels' ink is what the texts add. The plots as the
// program draws them from the examples are read in tests/plots/frame/screen_program_plots_test.cpp.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "graphics/core/devices.h"
#include "graphics/core/lines.h"
#include "graphics/core/package_state.h"
#include "graphics/core/pictures.h"
#include "graphics/core/text.h"
#include "graphics/core/transformations.h"
#include "graphics/drivers/install.h"
#include "graphics/drivers/screen/memory_display.h"
#include "linestatics/line_plots.h"
#include "model/io_units.h"
#include "model/report.h"
#include "plots/curves/horizontal_projection.h"
#include "plots/curves/vertical_projection.h"
#include "plots/frame/plot_frame.h"
#include "plots/frame/result_plots.h"
#include "plots/frame/transient_plots.h"
#include "statics/restoring_force.h"

namespace pelhor {
namespace {

using screen::Rgb;
using Diagram = std::function<void(int rotation, const PlotRect& area)>;

constexpr int SCREEN = 72;
constexpr float PI = 3.14159265f;
constexpr Rgb WHITE = 0xFFFFFF;

struct Picture {
    int width = 0, height = 0;
    std::vector<Rgb> rgb;  // rows from the top
    bool ink(int x, int y) const {
        return x >= 0 && y >= 0 && x < width && y < height &&
               rgb[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)] != WHITE;
    }
};

// The plot in the frame as the screen shows it: the heading, the diagram, four captions.
Picture draw_on_screen(const std::string& heading, const Diagram& diagram, bool texts) {
    kavi_reset();
    install_graphics_drivers();
    screen::set_active_display(std::make_unique<screen::MemoryDisplay>());
    KAVI();
    CFONT(2);  // the font the program selects at start
    PLOT_FRAME.reset();
    PLTTXT.reset();
    IOUNITS.reset();
    REPORT_HDR.reset();
    REPORT_HDR.title1 = "Screen plot of every kind";
    REPORT_HDR.title2 = "Spread mooring, 100 m water depth";
    for (int i = 1; i <= 4; ++i) PLTTXT.set(i, "Caption line " + std::to_string(i) + " of the plot*.");
    set_texts_drawn(texts);
    int code = SCREEN, file = 0;
    OPNPLT(IOUNITS.units, code, file);
    GRAFON(code);
    PageLayout page;
    PLTLAY(page.surface, 4, page.rotation, page.number, page.diagram, page.title, page.header, code);
    PLTHDR(page.header, page.rotation);
    PLTNUM(IOUNITS.units(4), page.number, plot_heading(heading, 9), 50, page.rotation, 0);
    diagram(page.rotation, page.diagram);
    PLTSTR(page.title, PLTTXT.line, 64, 64, 4, page.rotation);
    set_texts_drawn(true);
    Picture p;
    if (auto* d = screen::memory_display()) {
        p.rgb = d->compose(1);
        p.width = d->window(1).width;
        p.height = d->window(1).height;
    }
    RLSDEV(SCREEN);
    kavi_reset();
    screen::set_active_display(nullptr);
    return p;
}

// Pixels of the straight frame lines: runs of ink at least `run` pixels long, across or up.
std::vector<bool> frame_lines(const Picture& p, int run) {
    std::vector<bool> line(p.rgb.size(), false);
    const auto mark = [&](int x, int y) { line[static_cast<std::size_t>(y * p.width + x)] = true; };
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width;) {
            int end = x;
            while (p.ink(end, y)) ++end;
            if (end - x >= run)
                for (int k = x; k < end; ++k) mark(k, y);
            x = end + 1;
        }
    for (int x = 0; x < p.width; ++x)
        for (int y = 0; y < p.height;) {
            int end = y;
            while (p.ink(x, end)) ++end;
            if (end - y >= run)
                for (int k = y; k < end; ++k) mark(x, k);
            y = end + 1;
        }
    return line;
}

// Label pixels (ink the texts add) on or next to a frame line; the first one's position.
int labels_on_frame_lines(const Picture& with, const Picture& without, int& first_x, int& first_y) {
    const auto line = frame_lines(without, 40);
    int touching = 0;
    for (int y = 0; y < with.height; ++y)
        for (int x = 0; x < with.width; ++x) {
            if (!with.ink(x, y) || without.ink(x, y)) continue;
            bool near = false;
            for (int dy = -1; dy <= 1 && !near; ++dy)
                for (int dx = -1; dx <= 1 && !near; ++dx) {
                    const int u = x + dx, v = y + dy;
                    near = u >= 0 && v >= 0 && u < with.width && v < with.height &&
                           line[static_cast<std::size_t>(v * with.width + u)];
                }
            if (near && touching++ == 0) {
                first_x = x;
                first_y = y;
            }
        }
    return touching;
}

struct Kind {
    const char* name;
    const char* heading;
    Diagram diagram;
};

std::vector<Kind> every_kind() {
    std::vector<Kind> kinds;
    kinds.push_back({"characteristic", "LINE CHARACTERISTIC*.", [](int rotation, const PlotRect& area) {
                         const std::vector<float> distance{970, 985, 1000, 1015, 1030};
                         const std::vector<float> total{100e3f, 250e3f, 400e3f, 600e3f, 900e3f};
                         const std::vector<float> horizontal{50e3f, 200e3f, 300e3f, 500e3f, 800e3f};
                         std::vector<float> work(5);
                         PLTTDA(rotation, area, horizontal, total, distance, 5, work);
                     }});
    kinds.push_back({"profile", "LINE PROFILE*.", [](int rotation, const PlotRect& area) {
                         const std::array<float, 4> x{785.5f, 400.0f, 120.0f, 0.0f};
                         const std::array<float, 4> height{-110.0f, -110.0f, -60.0f, -10.0f};
                         const std::array<int, 5> segment{0, 3, 0, 0, 0};
                         PLLPRO(rotation, area, x, height, 4, 1, 5, segment, 0.0f, 785.5f, 0);
                     }});
    kinds.push_back({"tension_bars", "MAXIMUM LINE TENSION*.", [](int rotation, const PlotRect& area) {
                         std::array<int, 4> list{1, 2, 3, 4};
                         std::array<int, 100> flags{};
                         std::array<float, 100> mean{}, second{}, breaking{};
                         std::array<float, 4> centres{};
                         for (int l = 1; l <= 4; ++l) {
                             const auto k = static_cast<std::size_t>(l - 1);
                             flags[k] = 1;
                             mean[k] = 1.0e5f * static_cast<float>(l);
                             second[k] = 1.5f * mean[k];
                             breaking[k] = 1.0e6f;
                         }
                         TENBAR(rotation, area, 0, list, flags, 4, mean, second, breaking, centres);
                     }});
    for (const int kind : {0, 1})
        kinds.push_back({kind == 0 ? "restoring_force" : "restoring_moment", "RESTORING FORCE*.",
                         [kind](int rotation, const PlotRect& area) {
                             std::array<float, 11> abscissa{}, force{}, moment{}, tension{}, work{};
                             for (int i = 0; i < 11; ++i) {
                                 const auto k = static_cast<std::size_t>(i);
                                 abscissa[k] = 5.0f * static_cast<float>(i);
                                 force[k] = -20401.0f * static_cast<float>(i * i);
                                 moment[k] = -512400.0f * static_cast<float>(i);
                                 tension[k] = 300000.0f + 100000.0f * static_cast<float>(i);
                             }
                             PLREST(rotation, kind, 11, abscissa, force, moment, tension, work, area);
                         }});
    kinds.push_back({"transient_tension", "TRANSIENT LINE TENSION*.", [](int rotation, const PlotRect& area) {
                         std::array<float, 8> time{}, tension{};
                         for (int i = 0; i < 8; ++i) {
                             time[static_cast<std::size_t>(i)] = 10.0f * static_cast<float>(i);
                             tension[static_cast<std::size_t>(i)] = 1500.0f + 300.0f * std::sin(0.8f * static_cast<float>(i));
                         }
                         PLTTRT(rotation, 8, time, tension, area);
                     }});
    kinds.push_back({"time_series", "TRANSIENT MOTION*.", [](int rotation, const PlotRect& area) {
                         const std::array<std::string, 3> titles{"Surge (m)*.", "Sway (m)*.", "Yaw (deg)*."};
                         std::array<float, 6> a{0, 10, 20, 30, 20, 10}, b{5, 6, 7, 6, 5, 4}, c{0, -1, -2, -1, 0, 1},
                             time{};
                         PLTTSR(rotation, titles, 6, a, b, c, time, 10.0f, area);
                     }});
    kinds.push_back({"track", "TRANSIENT TRACK*.", [](int rotation, const PlotRect& area) {
                         std::array<float, 10> north{}, east{}, heading{};
                         for (int i = 0; i < 10; ++i) {
                             const auto k = static_cast<std::size_t>(i);
                             north[k] = 3.0f * static_cast<float>(i);
                             east[k] = 0.5f * static_cast<float>(i * i) - 10.0f;
                             heading[k] = 0.05f * static_cast<float>(i);
                         }
                         PLTTRK(rotation, PI, area, north, east, heading, 10, 3, 0.0f, 0.0f);
                     }});
    kinds.push_back({"horizontal_projection", "HORIZONTAL PROJ. OF MOORING SYSTEM*.",
                     [](int rotation, const PlotRect& area) {
                         ProjectionDrawing d;
                         d.first = {0, 250, 500, 750, 1000, 0, -300, -600, -900};
                         d.second = {0, 60, 120, 180, 240, 0, 100, 200, 300};
                         d.lines.push_back({1, 0, 5, {1, 3}});
                         d.lines.push_back({2, 5, 4, {3}});
                         d.contour_first = {-40, -40, 40, 60, 40, -40};
                         d.contour_second = {-15, 15, 15, 0, -15, -15};
                         d.limits = {-1000, 1000, -1000, 1000};
                         HORDRW(rotation, area, d);
                     }});
    kinds.push_back({"vertical_projection", "VERTICAL PROJ. OF MOORING SYSTEM*.",
                     [](int rotation, const PlotRect& area) {
                         ProjectionDrawing d;
                         d.first = {0, 200, 400, 600, 800, 0, 250, 500, 700};
                         d.second = {-10, -40, -80, -100, -100, -10, -50, -90, -100};
                         d.lines.push_back({3, 0, 5, {1, 3}});
                         d.lines.push_back({8, 5, 4, {3}});
                         d.limits = {0, 800, 0, 120};
                         VRTDRW(rotation, area, d);
                     }});
    return kinds;
}

// Connected groups of ink (8-neighbours) in the pixel box [x0, x1) x [y0, y1), and the groups of
// background inside the ink's bounding box that do not reach its edge (the holes of the glyphs).
struct Groups {
    int ink = 0, holes = 0;
};
Groups groups_in(const Picture& p, int x0, int x1, int y0, int y1) {
    const int w = x1 - x0, h = y1 - y0;
    int bx0 = x1, bx1 = x0, by0 = y1, by1 = y0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (p.ink(x, y)) {
                bx0 = std::min(bx0, x), bx1 = std::max(bx1, x + 1), by0 = std::min(by0, y), by1 = std::max(by1, y + 1);
            }
    std::vector<int> seen(static_cast<std::size_t>(w * h), 0);
    const auto count = [&](bool of_ink, int& groups, bool only_enclosed) {
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const auto i = static_cast<std::size_t>((y - y0) * w + (x - x0));
                if (seen[i] != 0 || p.ink(x, y) != of_ink || (!of_ink && (x < bx0 || x >= bx1 || y < by0 || y >= by1)))
                    continue;
                bool edge = false;
                std::vector<std::pair<int, int>> stack{{x, y}};
                seen[i] = 1;
                while (!stack.empty()) {
                    const auto [cx, cy] = stack.back();
                    stack.pop_back();
                    if (cx == bx0 || cx == bx1 - 1 || cy == by0 || cy == by1 - 1) edge = true;
                    for (int dy = -1; dy <= 1; ++dy)
                        for (int dx = -1; dx <= 1; ++dx) {
                            // background holes join only across sides, ink also across corners
                            if (!of_ink && dx != 0 && dy != 0) continue;
                            const int nx = cx + dx, ny = cy + dy;
                            if (nx < x0 || ny < y0 || nx >= x1 || ny >= y1) continue;
                            if (!of_ink && (nx < bx0 || nx >= bx1 || ny < by0 || ny >= by1)) continue;
                            const auto j = static_cast<std::size_t>((ny - y0) * w + (nx - x0));
                            if (seen[j] != 0 || p.ink(nx, ny) != of_ink) continue;
                            seen[j] = 1;
                            stack.push_back({nx, ny});
                        }
                }
                if (!only_enclosed || !edge) ++groups;
            }
    };
    Groups g;
    count(true, g.ink, false);
    count(false, g.holes, true);
    return g;
}

// Small text as the program's plots draw it on the screen: in the stroke font the program selects at
// start (2), at the size of the projections' line numbers (1/80 of the diagram wide, 1/40 high),
// which the screen raises to capitals of 7 pixels. The dot of i and of j stands apart from its
// stem, and a zero too narrow for its slash is drawn as a plain oval: one hole, not two.
TEST(ScreenPlots, SmallTextOfTheProgramsFontKeepsDotsApartAndZerosPlain) {
    const std::array<const char*, 4> texts{"i*.", "j*.", "0*.", "i*."};
    const std::array<float, 4> across{0.2f, 0.4f, 0.6f, 0.8f}, up{0.5f, 0.5f, 0.5f, 0.2317f};
    const Diagram draw = [&](int rotation, const PlotRect& area) {
        float w = 0.0f, h = 0.0f;
        box_frame(area, 1.0f, rotation, w, h);
        CFONT(2);
        CSIZES(w / 80.0f, h / 40.0f);
        BGNPIC(2);
        for (std::size_t k = 0; k < texts.size(); ++k) {
            LINE(across[k] * w, up[k] * h, 0);
            CHARC(texts[k]);
        }
        ENDPIC();
        IDEN();
    };
    const Picture p = draw_on_screen("SMALL TEXT*.", draw, true);
    ASSERT_EQ(p.width, 903);
    // the square diagram of the upright page on the 903 x 626 window (see the projections' clip test)
    const double A = 0.88 * 626, B = A / 1.4142135, x0 = 0.75 * (903 - B), y0 = 0.5 * (626 - A);
    const double bottom = 626 - (y0 + 0.57 * (A - B));
    for (std::size_t k = 0; k < texts.size(); ++k) {
        SCOPED_TRACE(texts[k]);
        const int column = static_cast<int>(x0 + across[k] * B), row = static_cast<int>(bottom - up[k] * B);
        const Groups g = groups_in(p, column - 3, column + 14, row - 14, row + 6);
        if (texts[k][0] == '0') {
            EXPECT_EQ(g.ink, 1);
            EXPECT_EQ(g.holes, 1);
        } else {
            EXPECT_EQ(g.ink, 2);
        }
    }
}

TEST(ScreenPlots, NoLabelTouchesAFrameLineInAnyKind) {
    for (const auto& kind : every_kind()) {
        SCOPED_TRACE(kind.name);
        const Picture with = draw_on_screen(kind.heading, kind.diagram, true);
        const Picture without = draw_on_screen(kind.heading, kind.diagram, false);
        ASSERT_EQ(with.width, 903);
        ASSERT_EQ(with.height, 626);
        int x = -1, y = -1;
        EXPECT_EQ(labels_on_frame_lines(with, without, x, y), 0) << "first at x " << x << ", y " << y << " from the top";
    }
}

}  // namespace
}  // namespace pelhor

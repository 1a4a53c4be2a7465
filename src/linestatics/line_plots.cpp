#include "linestatics/line_plots.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "graphics/core/diagram/axes.h"
#include "graphics/core/diagram/curves.h"
#include "graphics/core/diagram/diagram_state.h"
#include "graphics/core/lines.h"
#include "graphics/core/markers.h"
#include "graphics/core/pictures.h"
#include "graphics/core/text.h"
#include "graphics/core/transformations.h"
#include "plots/frame/result_plots.h"
#include "services/format.h"

namespace pelhor {

namespace {

std::size_t at(int i) { return static_cast<std::size_t>(i); }

}  // namespace

void PLLPRO(int rotation, const PlotRect& area, std::span<const float> x, std::span<const float> height, int n,
            int segments, int leading, std::span<const int> segment_table, float bottom_slope, float extent,
            int equal) {
    n = std::min({n, static_cast<int>(x.size()), static_cast<int>(height.size())});
    if (n < 1) return;
    float xmin = 0.0f, hmin = 0.0f, hmax = 0.0f;
    for (int k = 0; k < n; ++k) {
        xmin = std::min(xmin, x[at(k)]);
        hmin = std::min(hmin, height[at(k)]);
        hmax = std::max(hmax, height[at(k)]);
    }
    const float a = (area[3] - area[2]) / (area[1] - area[0]);
    const float x2 = rotation == 1 ? a : 1.0f, y2 = rotation == 1 ? 1.0f : a;
    float w = 0.0f, h = 0.0f;
    box_frame(area, 1.0f, rotation, w, h);
    CSIZES(x2 / 80.0f, y2 / 40.0f);
    diagram_page(0.1f, 0.95f, 1, w, y2 / 40.0f, AXIS_TITLED_ROWS);
    diagram_page(0.1f, 0.95f, 2, h, y2 / 40.0f, AXIS_TITLED_ROWS);
    // equal scales on a square box of the axes (a small screen grows its margins for legible text,
    // and widens its page for the title strip)
    if (equal == 1) square_axes_box();
    BGNPIC(2);
    open_border(w, h);
    CLICTL(1);

    // an extent at or below the nearest point would leave the horizontal axis empty
    const float xmax = extent > xmin ? extent : std::max(xmin + 1.0f, *std::max_element(x.begin(), x.begin() + n));
    if (hmax <= hmin) hmax = hmin + 1.0f;
    float xs = 0.0f, xe = 0.0f, xstep = 0.0f, hs = 0.0f, he = 0.0f, hstep = 0.0f;
    NICLAB(xmin, xmax, 6, xs, xe, xstep);
    NICLAB(hmin, hmax, 6, hs, he, hstep);
    if (xmin == 0.0f) xs = 0.0f;
    if (hmin == 0.0f) hs = 0.0f;
    if (equal == 1) {
        if (xe - xs < he - hs) {
            xe = xs + (he - hs);
            xstep = hstep;
        } else {
            hs = (hs + he) / 2.0f - (xe - xs) / 2.0f;
            he = hs + (xe - xs);
            hstep = xstep;
        }
    }
    DEFAX(xs, xe, xstep, 1);
    DEFAX(hs, he, hstep, 2);
    axis_with_title(1, "Horizontal distance (m)*.");
    axis_with_title(2, "  Depth (m)*.");
    // the line on the seabed and the seabed run on to the anchor, mostly beyond the extent shown: they
    // end at the sides of the axes' box instead of crossing the labels to the diagram's border
    clip_at_axes(area);

    PLOTAB(x, height, n, 1);
    // the fairlead stands on the box's side (at no distance): its mark is drawn whole; a point beyond
    // the axes (an anchor past the Xmax asked) keeps the clip, whose mark would stand outside the page
    const bool on_the_axes = x[0] >= std::min(xs, xe) && x[0] <= std::max(xs, xe) &&
                             height[0] >= std::min(hs, he) && height[0] <= std::max(hs, he);
    if (on_the_axes) CLICTL(0);
    MSIZE(0.009f);
    PLOMAR(x.first(1), height.first(1), 1, 9);
    MSIZE(0.006f);
    CLICTL(1);
    int node = 1;
    for (int k = 1; k <= segments; ++k) {
        const auto element_count = at((k - 1) * leading + 1);
        if (leading < 2 || element_count >= segment_table.size()) break;  // beyond the segment table
        node += segment_table[element_count];
        if (node < 1 || node > n) break;
        PLOMAR(x.subspan(at(node - 1), 1), height.subspan(at(node - 1), 1), 1, 7);
    }
    PLOLIN(x[0], height[0], 0);
    PLOLIN(x[at(n - 1)], height[0] + (x[0] - x[at(n - 1)]) * std::tan(bottom_slope), 1);
    CLICTL(0);
    ENDPIC();
    IDEN();
}

void PLLICH(UnitList& units, std::string& prompt, int, int line, int linpty, float net_depth,
            std::span<const float> tenslc, std::span<const float> txlc, std::span<const float> xllc, int n,
            std::span<float> work, int screen) {
    int code = screen != 0 ? units(10) : units(5);
    PLTTXT.blank();
    PLTTXT.set(1, fmt::X(4) + "Tension/displacement characteristics of line no. " + fmt::I(line, 3) + " *.");
    PLTTXT.set(3, fmt::X(4) + "Total and horizontal tension  (solid and dashed line)*. ");
    PLTTXT.set(4, linpty == 1 ? std::string("*.") : fmt::X(4) + "Net water depth" + fmt::F(net_depth, 8, 1) + " m*.");
    const std::string heading = plot_heading("LINE CHARACTERISTIC*. ", 15);
    ASKPDV(prompt, code);
    const int number = plot_number(units, screen != 0);
    draw_framed_plot(units, code, number, heading, 4, [&](int rotation, const PlotRect& area) {
        PLTTDA(rotation, area, txlc, tenslc, xllc, n, work);
    });
}

}  // namespace pelhor

// The line tension bar chart and the hatching of its columns.
#include <algorithm>
#include <array>
#include <cmath>

#include "graphics/core/diagram/axes.h"
#include "graphics/core/lines.h"
#include "graphics/core/pictures.h"
#include "graphics/core/text.h"
#include "graphics/core/transformations.h"
#include "plots/frame/result_plots.h"

namespace pelhor {

namespace {

constexpr int MAX_PHASE_STEPS = 99999;

// The value of a table by line number (from 1); 0 outside the table.
template <class T>
T by_line(std::span<const T> table, int line) {
    return line >= 1 && line <= static_cast<int>(table.size()) ? table[static_cast<std::size_t>(line - 1)] : T{};
}

// Outline of a column standing on y0: up the left side, across the top, down the right side.
void column_sides(float left, float right, float y0, float top) {
    LINE(left, y0, 0);
    LINE(left, top, 1);
    LINE(right, top, 1);
    LINE(right, y0, 1);
}

}  // namespace

void HACCOL(std::span<const float, 4> x, std::span<const float, 4> y, float s, float t, float f) {
    const float xl = x[0], xr = x[3], yb = y[0], yt = y[1];
    const float c = std::cos(t), sn = std::sin(t);
    // the lines rise to the right: an angle outside 0-90 degrees, a spacing or factor of 0 or less or
    // an empty column would never end or divide by zero
    if (!(s > 0.0f) || !(f > 0.0f) || !(c > 0.0f) || !(sn > 0.0f) || !(xr > xl) || !(yt > yb)) return;
    const float dx = s / c, dy = s / sn / f, g = sn / c;
    float lx = xl, ly = yt, ux = xl, uy = yt;
    bool l_on_bottom = false, u_on_right = false;
    int l_steps = 0, u_steps = 0;
    for (;;) {
        if (l_on_bottom) lx += dx; else ly -= dy;
        if (u_on_right) uy -= dy; else ux += dx;
        if (!u_on_right && ux > xr) {
            const float over = ux - xr;
            ux = xr;
            uy = yt - over / g / f;
            u_on_right = true;
            u_steps = 0;
        }
        if (!l_on_bottom && ly < yb) {
            const float over = yb - ly;
            ly = yb;
            lx = xl + over * g * f;
            l_on_bottom = true;
            l_steps = 0;
        }
        if ((l_on_bottom && lx > xr) || (u_on_right && uy < yb)) break;
        if (++l_steps > MAX_PHASE_STEPS || ++u_steps > MAX_PHASE_STEPS) break;
        LINE(lx, ly, 0);
        LINE(ux, uy, 1);
    }
}

void TENBAR(int rotation, const PlotRect& area, int mode, std::span<const int> list, std::span<const int> flags,
            int count, std::span<const float> mean, std::span<const float> second, std::span<const float> breaking,
            std::span<float> centres, bool minimum) {
    // the slots are those the list and the centre table both hold
    count = std::min({count, static_cast<int>(list.size()), static_cast<int>(centres.size())});
    if (count <= 0) return;
    const auto slot_line = [&](int i) { return list[static_cast<std::size_t>(i)]; };
    const auto drawn = [&](int line) { return by_line(flags, line) != 0; };

    float largest = 0.0f;
    for (int i = 0; i < count; ++i) {
        const int line = slot_line(i);
        if (!drawn(line)) continue;
        for (const float v : {by_line(mean, line), by_line(second, line), 0.5f * by_line(breaking, line)})
            if (v > largest) largest = v;
    }
    float top = largest * 1.01f / 1000.0f;
    if (!(top > 0.0f)) top = 1.0f;  // no tension to show: an axis of 1 kN rather than an empty one
    float start = 0.0f, end = 0.0f, step = 0.0f;
    NICLAB(0.0f, top, 5, start, end, step);

    // the window: the count of columns across, the tensions (kN) up, the columns' box 0.7 of each
    const float W = static_cast<float>(count) / 0.7f, span = end - start;
    float H = span / 0.7f;
    const float x0 = 0.16f * W, x1 = 0.94f * W;
    const auto window_of = [&] {
        IDEN();
        VPORT(area);
        if (rotation == 1) {
            WINDW(std::array<float, 4>{0.0f, H, 0.0f, W});
            XLAT(H, 0.0f);
            ROTAD(90.0f, 3);
        } else {
            WINDW(std::array<float, 4>{0.0f, W, 0.0f, H});
        }
        CSIZES(W / 70.0f, H / 40.0f);
    };
    window_of();
    // the rows of text below the columns (the line numbers, "Line no." and the legend's two rows) and
    // above them (the axis title) are rows of the height drawn: where a raster device raises the text
    // to its legible minimum the window grows up and down to hold them, the tensions keeping their
    // scale in the box
    const float share = legible_enlargement(H / 40.0f) / 40.0f;  // a row of text, of the window's height
    const float below = std::max(0.18f, 4.25f * share), above = std::max(0.12f, 3.2f * share);
    if (below > 0.18f || above > 0.12f) {
        H = span / std::max(0.3f, 1.0f - below - above);
        window_of();
    }
    const float chw = W / 70.0f, row = share * H;
    const float y0 = below * H, y1 = y0 + span;
    BGNPIC(1);
    LINE(0.0f, H, 0);
    LINE(0.0f, 0.0f, 1);
    LINE(W, 0.0f, 1);
    LINE(W, H, 1);
    LINE(x0, y0, 0);
    LINE(x1, y0, 1);

    const float w = (x1 - x0) / static_cast<float>(count);
    for (int i = 0; i < count; ++i) {
        const float c = x0 + w / 2.0f + static_cast<float>(i) * w;
        centres[static_cast<std::size_t>(i)] = c;
        LINE(c - 2.0f * chw, y0 - 1.5f * row, 0);
        CHARI(slot_line(i), 3);
    }
    LINE(x1 - 10.0f * chw, y0 - 2.5f * row, 0);
    CHARC("Line no.*.");
    LINE(x0, y0, 0);
    LINE(x0, y1, 1);
    LINE(x1, y0, 0);
    LINE(x1, y1, 1);

    if (step > 0.0f) {
        const int ticks = static_cast<int>((end - start) / step + 0.001f) + 1;
        for (int k = 0; k < ticks; ++k) {
            const float y = y0 + static_cast<float>(k) * step;
            LINE(x0 - chw, y, 0);
            LINE(x0, y, 1);
            LINE(x0 - 10.0f * chw, y - 0.3f * row, 0);
            CHARF(start + static_cast<float>(k) * step, 8, 0);
            LINE(x1, y, 0);
            LINE(x1 + chw, y, 1);
        }
    }
    LINE(x0 - 9.0f * chw, y1 + 2.5f * row, 0);
    CHARC("Tension*.");
    LINE(x0 - 8.0f * chw, y1 + 1.5f * row, 0);
    CHARC("(kN)*.");

    const float q = w / 4.0f, spacing = q / 3.3f, angle = 0.7853982f, aspect = (x1 - x0) / (y1 - y0);
    for (int i = 0; i < count; ++i) {
        const int line = slot_line(i);
        if (!drawn(line)) continue;
        const float c = centres[static_cast<std::size_t>(i)];
        column_sides(c - q, c, y0, y0 + by_line(mean, line) / 1000.0f);
        const float top_second = y0 + by_line(second, line) / 1000.0f;
        const std::array<float, 4> hx{c, c, c + q, c + q}, hy{y0, top_second, top_second, y0};
        HACCOL(hx, hy, spacing, angle, aspect);
        column_sides(c, c + q, y0, top_second);
        const float strength = by_line(breaking, line);
        if (strength > 1.0f) {
            for (const float level : {strength / 3000.0f, strength / 2000.0f}) {
                LINE(c - q, y0 + level, 0);
                LINER(2.0f * q, 0.0f, 1);
            }
        }
    }

    const float yb = y0 - 1.5f * row, bw = std::min(0.05f * W, q), bx = 0.1f * W;
    const auto box = [&](float lower, float upper) {
        LINE(bx, lower, 0);
        LINE(bx + bw, lower, 1);
        LINE(bx + bw, upper, 1);
        LINE(bx, upper, 1);
        LINE(bx, lower, 1);
    };
    box(0.6f * yb, 0.8f * yb);
    LINE(bx + bw + 2.0f * chw, 0.65f * yb, 0);
    CHARC("Mean tension*.");
    box(0.2f * yb, 0.4f * yb);
    const std::array<float, 4> lx{bx, bx, bx + bw, bx + bw}, ly{0.2f * yb, 0.4f * yb, 0.4f * yb, 0.2f * yb};
    HACCOL(lx, ly, spacing, angle, aspect);
    if (mode >= -1) {
        LINE(bx + bw + 2.0f * chw, 0.25f * yb, 0);
        CHARC(mode == -1 ? "Tension at specified point*." : minimum ? "Min. tension*." : "Max. tension*.");
    }
    ENDPIC();
    IDEN();
}

}  // namespace pelhor

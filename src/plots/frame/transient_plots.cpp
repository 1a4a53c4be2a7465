#include "plots/frame/transient_plots.h"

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

namespace pelhor {

namespace {

std::size_t at(int i) { return static_cast<std::size_t>(i); }

// The count that every table holds.
int common_count(int n, std::initializer_list<std::size_t> sizes) {
    for (const std::size_t s : sizes) n = std::min(n, static_cast<int>(s));
    return std::max(n, 0);
}

// The most points one call of the diagram layer takes.
constexpr int MOST_POINTS = 10000;

// An axis over the range of a record of any length (DEFAXA's rule: five nice intervals over its least
// and largest values); DEFAXA itself takes at most MOST_POINTS values.
void axis_over(std::span<const float> v, int n, int axis) {
    if (n <= MOST_POINTS) return DEFAXA(v, n, axis);
    const auto [lo, hi] = std::minmax_element(v.begin(), v.begin() + n);
    float start = 0.0f, end = 0.0f, step = 0.0f;
    NICLAB(*lo, *hi, 5, start, end, step);
    DEFAX(start, end, step, axis);
}

// A record's curve (PLOSMO with `pieces` per interval), a long transient's in runs of at most
// MOST_POINTS points that share their ends.
void long_curve(std::span<const float> x, std::span<const float> y, int n, int pieces) {
    for (int first = 0; first < n - 1; first += MOST_POINTS - 1) {
        const int count = std::min(MOST_POINTS, n - first);
        PLOSMO(x.subspan(at(first)), y.subspan(at(first)), count, pieces, 1);
    }
}

}  // namespace

void WIDRNG(float& lower, float& upper) {
    if (upper != lower) return;
    if (upper == 0.0f) {
        lower = 0.0f;
        upper = 1.0f;
    } else if (upper > 0.0f) {
        upper *= 1.01f;
        lower *= 0.99f;
    } else {
        lower *= 1.01f;
        upper *= 0.99f;
    }
}

void DRWARR(float pi, float x, float y, float direction, float length) {
    const float tail_x = x + std::cos(direction + pi) * length / 2.0f;
    const float tail_y = y + std::sin(direction + pi) * length / 2.0f;
    PLOLIN(tail_x, tail_y, 0);
    const float tip_x = 2.0f * x - tail_x, tip_y = 2.0f * y - tail_y;
    PLOLIN(tip_x, tip_y, 1);
    const float head = 0.15f * length;
    PLOLIN(tip_x + head * std::cos(direction + 3.0f * pi / 4.0f), tip_y + head * std::sin(direction + 3.0f * pi / 4.0f), 1);
    PLOLIN(tip_x, tip_y, 0);
    PLOLIN(tip_x + head * std::cos(direction + 5.0f * pi / 4.0f), tip_y + head * std::sin(direction + 5.0f * pi / 4.0f), 1);
}

void PLTTRT(int rotation, int n, std::span<const float> time, std::span<const float> tension, const PlotRect& area) {
    n = common_count(n, {time.size(), tension.size()});
    float w = 0.0f, h = 0.0f;
    begin_diagram(area, rotation, 0.01f, 40.0f, w, h);
    diagram_page(0.15f, 0.85f, 1, w, 1.0f / 40.0f, AXIS_TITLED_ROWS);
    diagram_page(0.15f, 0.85f, 2, h, 1.0f / 40.0f, AXIS_TITLED_ROWS);
    if (n >= 2) {
        axis_over(time, n, 1);
        axis_over(tension, n, 2);
        axis_with_title(1, "Time (seconds)*.");
        axis_with_title(2, "Tension (kN)*.");
        long_curve(time, tension, n, 1);
    }
    ENDPIC();
    IDEN();
}

void PLTTSR(int rotation, std::span<const std::string, 3> titles, int n, std::span<const float> first,
            std::span<const float> second, std::span<const float> third, std::span<float> time, float dt,
            const PlotRect& area) {
    n = common_count(n, {first.size(), second.size(), third.size(), time.size()});
    const float width = area[1] - area[0], height = area[3] - area[2];
    const float a = height / width;
    float w = 0.0f, h = 0.0f;
    box_frame(area, 1.0f, rotation, w, h);
    BGNPIC(2);
    open_border(w, h);
    ENDPIC();
    IDEN();
    for (int k = 0; k < n; ++k) time[at(k)] = static_cast<float>(k) * dt;

    const std::array<std::span<const float>, 3> values{first, second, third};
    for (int j = 1; j <= 3; ++j) {
        // the first band is the top of the page: the top third upright, the left third rotated
        const float f = static_cast<float>(j);
        const PlotRect band = rotation == 1
                                  ? PlotRect{area[0] + (f - 1.0f) * width / 3.0f, area[0] + f * width / 3.0f, area[2], area[3]}
                                  : PlotRect{area[0], area[1], area[3] - f * height / 3.0f, area[3] - (f - 1.0f) * height / 3.0f};
        float bw = 0.0f, bh = 0.0f;
        box_frame(band, rotation == 1 ? 1.0f / 3.0f : 1.0f, rotation, bw, bh);
        CSIZES(a / 70.0f, 1.0f / 40.0f);
        BGNPIC(j == 1 ? 3 : 4);
        // room inside the band for the value labels and the band title on the left, and for the time
        // labels (and under the middle band the time title) below: drawn closer, they would sit on
        // the page's border and on the next band's frame. A turned page on a plot file keeps its own
        // closer margins; where a raster device draws the text taller than asked (a small window or
        // graphics area) it gets the room of an upright page, whose band has the same extents.
        const float ch = 1.0f / 40.0f;
        const float rows = j == 2 ? AXIS_TITLED_ROWS : AXIS_LABELLED_ROWS;
        if (rotation == 1 && legible_enlargement(ch) <= 1.0f) {
            DEFPAG(0.1f * a, 0.97f * a, 1);
            DEFPAG(0.04f, 0.3f, 2);
            // the labels stay inside the band: the value axis's top label, at 0.3 of the band's third,
            // reached through the frame line under the header
            for (const int direction : {1, 2, 3}) set_label_bounds(direction, 0.0f, 0.0f);
            set_label_bounds(KAVDIA.axis_map[0], 0.0f, bw);
            set_label_bounds(KAVDIA.axis_map[1], 0.0f, bh);
        } else {
            diagram_page(rotation == 1 ? 0.3f * bh : 0.3f * a / 3.0f, rotation == 1 ? 0.9f * bh : 0.9f * a / 3.0f, 2,
                         bh, ch, rows);
            // on a raster device's taller text the band's axis is shorter than its title even broken
            // ("X1: Northwards (m)" ran onto the next band): the title may use the band's whole
            // height, half a row clear of its edges, centred in it
            if (legible_enlargement(ch) > 1.0f) {
                const float row = ch * legible_enlargement(ch);
                set_title_span(KAVDIA.axis_map[1], 0.5f * row, bh - 0.5f * row);
            }
            // a band title longer than its band even in its narrowest legible letters goes on more
            // lines, each taking a row more beside the band, and a row more for the value labels,
            // which stand turned (and longer across) in a band that short
            float extent = 0.0f;
            int lines = 1;
            DATCXC(broken_to_fit(titles[at(j - 1)], axis_title_room(KAVDIA.axis_map[1], ch)), extent, lines);
            CSIZES(a / 70.0f, ch);
            diagram_page(0.14f, 0.95f, 1, bw, ch, AXIS_TITLED_ROWS + (lines > 1 ? static_cast<float>(lines) : 0.0f));
        }
        if (n >= 2) {
            const auto v = values[at(j - 1)];
            axis_over(time, n, 1);
            float lo = 0.0f, hi = 0.0f, start = 0.0f, end = 0.0f, step = 0.0f;
            if (n > 0) {
                const auto [least, most] = std::minmax_element(v.begin(), v.begin() + n);
                lo = *least;
                hi = *most;
            }
            WIDRNG(lo, hi);
            NICLAB(lo, hi, 4, start, end, step);
            DEFAX(start, end, step, 2);
            room_for_level_labels();
            AXIS(1, 1);
            AXALAB();
            if (j == 2) AXTIT("Time (seconds) *.");
            axis_with_title(2, titles[at(j - 1)]);
            long_curve(time, v, n, 1);
        }
        set_title_span(KAVDIA.axis_map[1], 0.0f, 0.0f);
        ENDPIC();
        IDEN();
    }
}

void PLTTRK(int rotation, float pi, const PlotRect& area, std::span<const float> north, std::span<const float> east,
            std::span<const float> heading, int n, int interval, float fixed_north, float fixed_east) {
    n = common_count(n, {north.size(), east.size(), heading.size()});
    const float marker = 0.015f * (area[3] - area[2]);
    const bool fixed = !(std::abs(fixed_north) <= 0.01f && std::abs(fixed_east) <= 0.01f);

    std::array<float, 2> nr{0.0f, 0.0f}, er{0.0f, 0.0f};
    if (fixed) {
        nr = {fixed_north, fixed_north};
        er = {fixed_east, fixed_east};
    } else if (n > 0) {
        nr = {north[0], north[0]};
        er = {east[0], east[0]};
    }
    for (int k = 0; k < n; ++k) {
        nr = {std::min(nr[0], north[at(k)]), std::max(nr[1], north[at(k)])};
        er = {std::min(er[0], east[at(k)]), std::max(er[1], east[at(k)])};
    }
    for (auto* r : {&nr, &er}) {
        const float margin = 0.05f * ((*r)[1] - (*r)[0]);
        (*r)[0] -= margin;
        (*r)[1] += margin;
    }
    const float ln = nr[1] - nr[0], le = er[1] - er[0];
    auto& shorter = ln < le ? nr : er;
    const float half = std::abs(ln - le) / 2.0f;
    shorter[0] -= half;
    shorter[1] += half;

    float w = 0.0f, h = 0.0f;
    const float cw = begin_diagram(area, rotation, marker, 40.0f, w, h) / 70.0f, ch = 1.0f / 40.0f;
    // the legend's rows (of the height drawn) stand in the bottom margin, under the axis's labels
    const float legend = std::max(ch, ch * legible_enlargement(ch));
    diagram_page(0.15f, 0.85f, 1, w, ch, AXIS_TITLED_ROWS);
    diagram_page(0.15f, 0.85f, 2, h, ch, AXIS_TITLED_ROWS + 2.4f);

    float ns = 0.0f, ne = 0.0f, nstep = 0.0f, es = 0.0f, ee = 0.0f, estep = 0.0f;
    WIDRNG(nr[0], nr[1]);
    NICLAB(nr[0], nr[1], 6, ns, ne, nstep);
    WIDRNG(er[0], er[1]);
    NICLAB(er[0], er[1], 6, es, ee, estep);
    DEFAX(ns, ne, nstep, 2);
    DEFAX(es, ee, estep, 1);
    axis_with_title(1, "X2 ;  Eastwards  (m)*.");
    axis_with_title(2, "X1 ;  Northwards  (m)*.");

    if (n >= 2) long_curve(east, north, n, 2);
    if (n >= 1) {
        PLOLIN(east[0], north[0], 0);
        MARKER(6);
    }
    if (fixed) {
        PLOLIN(fixed_east, fixed_north, 2);
        MARKER(5);
    }
    const float length = 0.03f * (ne - ns);
    const int m = std::max(interval, 1);
    for (int k = 0; k < n; k += m) {
        PLOLIN(east[at(k)], north[at(k)], 0);
        DRWARR(pi, east[at(k)], north[at(k)], pi / 2.0f - heading[at(k)], length);
    }

    LINE(8.0f * cw, 3.0f * legend, 0);
    MARKER(6);
    LINE(10.0f * cw, 2.5f * legend, 0);
    CHARC("Start position*.");
    if (fixed) {
        LINE(8.0f * cw, 2.0f * legend, 2);
        MARKER(5);
        LINE(10.0f * cw, 1.5f * legend, 0);
        CHARC("Fixed point*.");
    }
    ENDPIC();
    IDEN();
}

}  // namespace pelhor

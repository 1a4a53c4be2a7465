#include "plots/curves/horizontal_projection.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <optional>
#include <string_view>
#include <vector>

#include "dialogue/questions.h"
#include "graphics/core/diagram/axes.h"
#include "graphics/core/diagram/curves.h"
#include "graphics/core/diagram/diagram_state.h"
#include "graphics/core/lines.h"
#include "graphics/core/markers.h"
#include "graphics/core/package_state.h"
#include "graphics/core/pictures.h"
#include "graphics/core/text.h"
#include "graphics/core/transformations.h"
#include "model/error_reporter.h"
#include "model/parameter_questions.h"
#include "model/printouts.h"
#include "model/system_data.h"
#include "numerics/geometry.h"
#include "numerics/ordering.h"
#include "plots/curves/curve_distances.h"
#include "services/format.h"
#include "services/units.h"

namespace pelhor {

namespace {

using fmt::F;
using fmt::I;
using fmt::X;

std::size_t at(int i) { return static_cast<std::size_t>(i); }

constexpr float TWO_PI = 6.2831853f;
constexpr int MAX_PLOT_POINTS = 10000;  // the most points a polyline of the diagram layer takes

// The n points (x, y, z) of a table as far as every table holds them.

// The vessel contour point by point; the number of points asked is kept for the next time in this
// command. False when the menu is to be shown again.
bool entered_contour(std::span<const float, 6> position, int& count, std::vector<float>& north,
                     std::vector<float>& east) {
    DialogueCopies d;
    int status = 0;
    ask_int_parameter(d.file, d.result, d.print_pair, "Number of points for drawing vessel (in projection plane)",
                      count, 0, 100, status);
    if (status < 0) return false;
    // with range checking switched off the answer is not held to the contour's capacity
    count = std::clamp(count, 0, 100);
    north.clear();
    east.clear();
    const std::string types[2] = {"R", "R"};
    const std::string names[2] = {"X-coordinate for plot of vessel (m), XPROJ",
                                  "Y-coordinate for plot of vessel (m), YPROJ"};
    const double range[4] = {-1.0e10, 1.0e10, -1.0e10, 1.0e10};
    for (int k = 1; k <= count; ++k) {
        double values[2] = {0.0, 0.0};
        int ints[2] = {0, 0};
        std::string words[2];
        TEPUPAR(d.file, d.result, d.print_pair, "XPROJ,YPROJ for point number = " + I(k, 3), 2, types, names, range,
                values, ints, words, status);
        if (status < 0) return false;
        float gn = 0.0f, ge = 0.0f;
        ROTTRA(position[0], position[1], position[5], static_cast<float>(values[0]), static_cast<float>(values[1]), gn,
               ge);
        north.push_back(gn);
        east.push_back(ge);
    }
    return true;
}

// The vessel choice: false when the command ends (Return or the end of input).
bool choose_contour(std::span<const float, 6> position, std::vector<float>& north, std::vector<float>& east) {
    const std::string options[3] = {"No vessel plot ", "Default vessel plot", "Direct input of vessel coordinates"};
    int count = 0;
    int choice = 1;
    for (;;) {
        DialogueCopies d;
        std::string title = "DRAW VESSEL";
        int status = 0;
        MENU(d.file, d.result, d.print_pair, title, 3, options, 1, choice, status);
        if (status < 0 || choice == 0) return false;
        if (choice == 1) {
            north.clear();
            east.clear();
            return true;
        }
        if (choice == 2) {
            default_vessel_contour(position, north, east);
            return true;
        }
        if (choice == 3 && entered_contour(position, count, north, east)) return true;
    }
}

void draw_horizontal(std::span<const float, 6> position) {
    std::vector<int> lines, curves;
    int chosen = 0;
    choose_lines_and_curves(lines, curves, chosen);
    if (chosen < 0) return;
    ProjectionDrawing drawing;
    if (!choose_contour(position, drawing.contour_first, drawing.contour_second)) return;
    if (lines.empty() && curves.empty() && drawing.contour_first.empty()) {
        no_drawing_warning();
        return;
    }

    const int unit = IOUNITS.message;
    const float x1 = position[0], x2 = position[1], heading = position[5];
    int st = 0;
    const auto line_into = [&](std::span<const float> coords, int n, std::span<float> north, std::span<float> east,
                               float fx, float fy, float direction) {
        horizontal::TRVPRO(coords, n, north, east, fx, fy, direction, x1, x2, heading, 0.0f, unit, st);
    };
    const auto curve_into = [&](std::span<const float> nodes, int n, std::span<float> north, std::span<float> east,
                                int kind) { horizontal::TRVPCU(nodes, n, north, east, kind, x1, x2, heading, 0.0f, unit, st); };
    std::array<float, 4> range{1.0e10f, -1.0e10f, 1.0e10f, -1.0e10f};
    if (!project_lines_and_curves(position, lines, curves, "HORMOO", line_into, curve_into, drawing, range)) return;
    const auto [nmin, nmax, emin, emax] = range;
    if (nmin > nmax) return;  // nothing had a point after all
    drawing.limits = equal_scale_limits(nmin, nmax, emin, emax);

    std::string prompt(72, ' ');
    projection_plot_loop("Plot on screen?", "Lower and upper X and Y limits", 'y', drawing.limits,
                         [&](int screen) { HORFRM(IOUNITS.units, prompt, drawing, heading, screen); });
}

}  // namespace

namespace horizontal {

void TRVPRO(std::span<const float> points, int n, std::span<float> north, std::span<float> east, float fx, float fy,
            float direction, float x1, float x2, float heading, float, int unit, int&) {
    if (n < 1) {
        no_points_error("TRVPRO", n, unit);
        return;
    }
    n = projection_point_count(n, points, north, east);
    const float ca = std::cos(direction), sa = std::sin(direction);
    for (int k = 0; k < n; ++k) {
        const float x = points[3 * at(k)], y = points[3 * at(k) + 1];
        ROTTRA(x1, x2, heading, fx + x * ca - y * sa, fy + x * sa + y * ca, north[at(k)], east[at(k)]);
    }
}

void TRVPCU(std::span<const float> points, int n, std::span<float> north, std::span<float> east, int kind, float x1,
            float x2, float heading, float, int unit, int&) {
    if (n < 1) {
        no_points_error("TRVPCU", n, unit);
        return;
    }
    n = projection_point_count(n, points, north, east);
    for (int k = 0; k < n; ++k) {
        const float x = points[3 * at(k)], y = points[3 * at(k) + 1];
        if (kind == 1) {
            ROTTRA(x1, x2, heading, x, y, north[at(k)], east[at(k)]);
        } else {
            north[at(k)] = x;
            east[at(k)] = y;
        }
    }
}

}  // namespace horizontal

void default_vessel_contour(std::span<const float, 6> position, std::vector<float>& north, std::vector<float>& east) {
    const std::vector<int> lines = listed_lines();
    const int n = static_cast<int>(lines.size());
    north.clear();
    east.clear();
    if (n == 0) return;
    std::vector<float> angle(at(n));
    std::vector<int> order(at(n), 0);
    for (int k = 0; k < n; ++k) {
        float a = std::fmod(MOORING_DAT.alfa(lines[at(k)]), TWO_PI);
        if (a < 0.0f) a += TWO_PI;
        angle[at(k)] = a;
    }
    ORDIDX(n, angle, order);
    for (int k = 0; k <= n; ++k) {
        const int l = lines[at(order[at(k % n)] - 1)];
        float gn = 0.0f, ge = 0.0f;
        ROTTRA(position[0], position[1], position[5], MOORING_DAT.tpx1(l), MOORING_DAT.tpx2(l), gn, ge);
        north.push_back(gn);
        east.push_back(ge);
    }
}

// a range of zero length would give a stretch factor with a zero divisor
std::array<float, 4> equal_scale_limits(float nmin, float nmax, float emin, float emax) {
    const float a = nmax - nmin, b = emax - emin;
    const float nmid = 0.5f * (nmin + nmax), emid = 0.5f * (emin + emax);
    if (a <= 0.0f && b <= 0.0f) {
        nmin = nmid - 1.0f;
        nmax = nmid + 1.0f;
        emin = emid - 1.0f;
        emax = emid + 1.0f;
    } else if (a <= b) {
        nmin = nmid - 0.5f * b;
        nmax = nmid + 0.5f * b;
    } else {
        emin = emid - 0.5f * a;
        emax = emid + 0.5f * a;
    }
    return {1.05f * nmin, 1.05f * nmax, 1.05f * emin, 1.05f * emax};
}

void HORMOO(std::span<float, 6> position, int& status) {
    try {
        draw_horizontal(position);
    } catch (const std::bad_alloc&) {
        PELERR("HORMOO", std::nullopt, "Allocation error. STAT=" + I(1, 4), SEV_ERROR, IOUNITS.message);
        status = -1;
    }
}

void HORFRM(UnitList& units, std::string& prompt, const ProjectionDrawing& drawing, float heading, int screen) {
    PLTTXT.blank();
    int code = default_plot_code(units, screen != 0);
    const int number = plot_number(units, screen != 0);
    const std::string title = plot_heading("HORIZONTAL PROJ. OF MOORING SYSTEM*.", 9);
    PLTTXT.set(1, X(4) + "Heading of vessel = " + F(heading * 57.29578f, 7, 2) + "   deg. rel. North *.");
    for (int k = 2; k <= 4; ++k) PLTTXT.set(k, "*.");
    ASKPDV(prompt, code);
    draw_framed_plot(units, code, number, title, 4,
                     [&](int rotation, const PlotRect& area) { HORDRW(rotation, area, drawing); });
}

void begin_projection_picture(int rotation, const PlotRect& area, bool square) {
    float w = 0.0f, h = 0.0f;
    box_frame(area, 1.0f, rotation, w, h);
    MSIZE(0.006f);
    CSIZES(w / 80.0f, h / 40.0f);
    diagram_page(0.1f, 0.9f, 1, w, h / 40.0f, AXIS_TITLED_ROWS);
    // room below the horizontal axis for its labels and its title, whose descenders would otherwise
    // reach the diagram's border on a screen's legible text
    diagram_page(0.13f, 0.9f, 2, h, h / 40.0f, AXIS_TITLED_ROWS);
    if (square) square_axes_box();
    BGNPIC(2);
    open_border(w, h);
    CLICTL(1);
}

namespace {

// A rectangle of the page: left, right, bottom, top.
using PageBox = std::array<float, 4>;

// Distance from a point to a rectangle of the page (0 inside it).
float point_to_box(float x, float y, const PageBox& b) {
    return std::hypot(std::max({b[0] - x, 0.0f, x - b[1]}), std::max({b[2] - y, 0.0f, y - b[3]}));
}

// Distance from the segment p-q to a rectangle of the page (0 where it enters the rectangle).
float segment_to_box(const Point3& p, const Point3& q, const PageBox& b) {
    if (point_to_box(p[0], p[1], b) == 0.0f || point_to_box(q[0], q[1], b) == 0.0f) return 0.0f;
    const Point3 corners[4] = {{b[0], b[2], 0.0f}, {b[1], b[2], 0.0f}, {b[1], b[3], 0.0f}, {b[0], b[3], 0.0f}};
    float d = 1.0e6f;
    for (int k = 0; k < 4; ++k) {
        Point3 on_segment{}, on_side{};
        d = std::min(d, SEGDIS(p, q, corners[k], corners[(k + 1) % 4], on_segment, on_side));
    }
    return d;
}

// Page units to one unit of the normalised device coordinates, in which the marker size is given.
float page_per_ndc() {
    float w[2][3]{}, n[2][3]{};
    for (int k = 0; k < 2; ++k) {
        USRWIN(static_cast<float>(k), 0.0f, 0.0f, w[k][0], w[k][1], w[k][2]);
        WINNDC(w[k][0], w[k][1], w[k][2], n[k][0], n[k][1], n[k][2]);
    }
    const float ndc = std::hypot(n[1][0] - n[0][0], n[1][1] - n[0][1]);
    return ndc > 0.0f ? 1.0f / ndc : 1.0f;
}

// A number's drawing point held so that its text (extent wide) stands wholly inside the box of the
// axes, half a character in from its sides.
void hold_in_box(float& px, float& py, float extent) {
    const auto& page = KAVDIA.page_range;
    const auto& a = KAVCTL.attributes;
    const float margin = 0.5f * a.char_width;
    px = std::max(page[0][0] + margin, std::min(px, page[0][1] - margin - extent));
    py = std::max(page[1][0] + margin, std::min(py, page[1][1] - margin - a.char_height));
}

}  // namespace

namespace {

// Text as a raster device draws it: small text taller than asked, up to its legible minimum, and its
// digits as wide as their height needs (a digit's ink is some 0.7 of its body's height across, whatever
// the width asked). The numbers' boxes, the gap kept around them and a character's width are those of
// the text as drawn.
struct DrawnText {
    float drawn, body, char_width, gap;
};
DrawnText drawn_text() {
    const auto& a = KAVCTL.attributes;
    DrawnText t{};
    t.drawn = std::max(1.0f, legible_enlargement(a.char_height));
    t.body = t.drawn * a.body_fractions[1] * a.char_height;
    t.char_width = std::max(t.drawn * a.char_width, 0.7f * t.body);
    t.gap = 0.75f * t.char_width;
    return t;
}

// The reach of a marker's circle on the page.
float marker_reach() {
    float marker = 0.0f;
    DATMAR(marker);
    return 0.5f * marker * page_per_ndc();
}

// A line's points on the page, and the points its markers stand at (its ends and the ends of its
// segments).
std::vector<Point3> page_path(const ProjectedItem& item, std::span<const float> x, std::span<const float> y,
                              std::vector<Point3>& marked) {
    std::vector<Point3> path;
    if (item.first < 0 || item.count < 1 || at(item.first + item.count) > std::min(x.size(), y.size())) return path;
    const int n = std::min(item.count, MAX_PLOT_POINTS);
    for (int k = 0; k < n; ++k) {
        Point3 p{0.0f, 0.0f, 0.0f};
        PLOPAG(x[at(item.first + k)], y[at(item.first + k)], p[0], p[1]);
        path.push_back(p);
    }
    int end = 0;
    marked.push_back(path.front());
    for (const int e : item.elements) {
        end += std::max(e, 0);
        if (end < n) marked.push_back(path[at(end)]);
    }
    marked.push_back(path.back());
    return path;
}

// Whether a box of the page keeps `gap` from every line and, beyond their circles, from the markers;
// from the lines `own` marks, `own_gap`.
bool clear_of_ink(const PageBox& b, const std::vector<std::vector<Point3>>& paths, const std::vector<Point3>& marked,
                  float gap, float circle, const std::vector<bool>& own = {}, float own_gap = 0.0f) {
    for (std::size_t j = 0; j < paths.size(); ++j) {
        const auto& line = paths[j];
        const float keep = j < own.size() && own[j] ? own_gap : gap;
        for (std::size_t k = 1; k < line.size(); ++k)
            if (segment_to_box(line[k - 1], line[k], b) < keep) return false;
    }
    for (const Point3& m : marked)
        if (point_to_box(m[0], m[1], b) < circle + gap) return false;
    return true;
}

// Whether a box stands a character's width from every box written (two numbers closer read as one),
// or, where given, `height` above or below it (numbers standing a little up and down, side by side,
// read as one too: "6" 4 pixels left of "5" and 6 rows above it).
bool apart_from(const PageBox& b, const std::vector<PageBox>& written, float width, float height = -1.0f) {
    for (const PageBox& n : written) {
        const float across = std::max(n[0] - b[1], b[0] - n[1]), up = std::max(n[2] - b[3], b[2] - n[3]);
        if (height < 0.0f ? std::max(across, up) < width : across < width && up < height) return false;
    }
    return true;
}

}  // namespace

void draw_numbered_items(std::span<const ProjectedItem> items, std::span<const float> x, std::span<const float> y,
                         const LabelPlace& label) {
    // the numbers to write: where each line's place is (page coordinates); numbers whose places
    // coincide (lines that project onto one another), or stand within a character's width of one
    // another, are written as one label, "2, 3": drawn on one another they would read as another number
    // ("8"). A label gathers only places that all stand within that width of one another, so that it
    // names the lines beside it: a row of lines a little over half a character apart is not chained
    // into one label
    struct Place {
        float px, py;
        int number;
        std::size_t order;  // among the items
        std::size_t item;   // its line's path
    };
    struct Label {
        std::vector<std::size_t> places;
        std::vector<int> numbers;
        std::size_t first = 0;  // its first item
    };
    const auto extent_of = [](const std::string& text) {
        float extent = 0.0f;
        int rows = 0;
        DATCXC(text, extent, rows);
        return extent;
    };
    const auto joined = [](std::span<const int> numbers) {
        std::string text;
        for (const int n : numbers) text += (text.empty() ? "" : ", ") + std::to_string(n);
        return text;
    };
    std::vector<std::vector<Point3>> paths;
    std::vector<Point3> marked;
    std::vector<Place> places;
    for (const ProjectedItem& item : items) {
        paths.push_back(page_path(item, x, y, marked));
        if (paths.back().empty()) continue;
        const int n = std::min(item.count, MAX_PLOT_POINTS);
        PLOTAB(x.subspan(at(item.first)), y.subspan(at(item.first)), n, 1);
        float lx = 0.0f, ly = 0.0f;
        if (!label(item, lx, ly)) continue;
        // a number whose point lies outside the box of the axes is left out with the line there
        float px = 0.0f, py = 0.0f;
        PLOPAG(lx, ly, px, py);
        const auto& page = KAVDIA.page_range;
        if (px < page[0][0] || px > page[0][1] || py < page[1][0] || py > page[1][1]) continue;
        places.push_back({px, py, item.number, places.size(), paths.size() - 1});
    }
    const DrawnText t = drawn_text();
    const auto apart = [&](std::size_t i, std::size_t j) {
        return std::hypot(places[i].px - places[j].px, places[i].py - places[j].py);
    };
    // the labels: from each place alone, the two labels whose places together lie closest (their
    // farthest two) joined, as long as those lie within a character's width of each other
    std::vector<Label> labels;
    for (std::size_t k = 0; k < places.size(); ++k) labels.push_back({{k}, {}, places[k].order});
    for (;;) {
        float closest = t.char_width;
        std::size_t into = 0, from = 0;
        for (std::size_t i = 0; i < labels.size(); ++i)
            for (std::size_t j = i + 1; j < labels.size(); ++j) {
                float farthest = 0.0f;
                for (const std::size_t p : labels[i].places)
                    for (const std::size_t q : labels[j].places) farthest = std::max(farthest, apart(p, q));
                if (farthest < closest) closest = farthest, into = i, from = j;
            }
        if (!(closest < t.char_width)) break;
        auto& joined_places = labels[into].places;
        joined_places.insert(joined_places.end(), labels[from].places.begin(), labels[from].places.end());
        labels[into].first = std::min(labels[into].first, labels[from].first);
        labels.erase(labels.begin() + static_cast<std::ptrdiff_t>(from));
    }
    // each label's numbers in ascending order; the labels placed in the order of their first items
    for (Label& l : labels) {
        for (const std::size_t k : l.places) l.numbers.push_back(places[k].number);
        std::sort(l.numbers.begin(), l.numbers.end());
    }
    std::sort(labels.begin(), labels.end(), [](const Label& p, const Label& q) { return p.first < q.first; });
    std::vector<int> label_of(places.size(), -1);
    for (std::size_t index = 0; index < labels.size(); ++index)
        for (const std::size_t k : labels[index].places) label_of[k] = static_cast<int>(index);
    // how far a box stands from the label's places: from the farthest of its own, and from the
    // nearest place of another label
    const auto reach_of = [&](const PageBox& b, int index) {
        float own = 0.0f, other = 1.0e30f;
        for (std::size_t k = 0; k < places.size(); ++k) {
            const float d = point_to_box(places[k].px, places[k].py, b);
            if (label_of[k] == index) own = std::max(own, d);
            else other = std::min(other, d);
        }
        return std::pair{own, other};
    };
    // each label beside its places on clear ground: off the lines and markers, inside the box of the
    // axes, a character's width from the other labels, and nearer each of its own places than any
    // place of another label (by half a character where that is clear, else by a little: the text as
    // drawn, its strokes on whole pixels, may stand a pixel off its box). The places tried stand
    // around its places a quarter of a character across and half a row up or down at a time, right
    // or left of them, above or below them, the nearest first; a long label is broken into rows (of
    // half, a third, ... of its numbers) where that stands nearer. Beside a close group of lines the
    // room between its lines and the next group's is a few characters wide
    const float circle = marker_reach(), row = 1.4f * t.body;
    const auto& page = KAVDIA.page_range;
    std::vector<PageBox> written;
    for (std::size_t index = 0; index < labels.size(); ++index) {
        const Label& l = labels[index];
        const int count = static_cast<int>(l.numbers.size());
        float left = 1.0e30f, right = -1.0e30f, low = 1.0e30f, high = -1.0e30f;
        for (const std::size_t k : l.places) {
            left = std::min(left, places[k].px), right = std::max(right, places[k].px);
            low = std::min(low, places[k].py), high = std::max(high, places[k].py);
        }
        const float middle = 0.5f * (low + high);
        // a label keeps three quarters of the gap from its own lines
        std::vector<bool> own(paths.size(), false);
        for (const std::size_t k : l.places) own[places[k].item] = true;
        struct Candidate {
            float order;
            int rows;
            PageBox box;
        };
        std::vector<Candidate> candidates;
        std::vector<std::vector<std::string>> texts(at(count) + 1);
        for (int rows = 1; rows <= count; ++rows) {
            const int per = (count + rows - 1) / rows;
            if (rows > 1 && (count + per - 1) / per != rows) continue;
            float width = 0.0f;
            for (int k = 0; k < count; k += per) {
                const auto part = std::span<const int>(l.numbers).subspan(at(k), at(std::min(per, count - k)));
                texts[at(rows)].push_back(joined(part) + (k + per < count ? "," : ""));
                width = std::max(width, t.drawn * extent_of(texts[at(rows)].back()) + 0.2f * t.body);
            }
            const float height = static_cast<float>(rows - 1) * row + t.body;
            const float step = 0.25f * t.char_width;
            const float from = left - t.gap - width - 12.0f * t.char_width, to = right + t.gap + 12.0f * t.char_width;
            for (float x0 = from; x0 <= to; x0 += step)
                for (int shift = -12; shift <= 12; ++shift) {
                    const float y0 = middle - 0.5f * height + 0.5f * row * static_cast<float>(shift);
                    const PageBox b{x0, x0 + width, y0, y0 + height};
                    const bool inside = b[0] >= page[0][0] + t.gap && b[1] <= page[0][1] - t.gap &&
                                        b[2] >= page[1][0] + t.gap && b[3] <= page[1][1] - t.gap;
                    if (!inside) continue;
                    // nearest first, a row more counted as a character further, right before left
                    const float order = reach_of(b, static_cast<int>(index)).first + static_cast<float>(rows - 1) * t.char_width +
                                        (b[0] < left ? 0.01f * t.char_width : 0.0f);
                    candidates.push_back({order, rows, b});
                }
        }
        std::stable_sort(candidates.begin(), candidates.end(),
                         [](const Candidate& p, const Candidate& q) { return p.order < q.order; });
        const Candidate* chosen = nullptr;
        for (const float margin : {0.5f * t.char_width, 0.15f * t.char_width}) {
            for (const Candidate& c : candidates) {
                const auto [near, far] = reach_of(c.box, static_cast<int>(index));
                if (near + margin < far && apart_from(c.box, written, t.char_width) &&
                    clear_of_ink(c.box, paths, marked, t.gap, circle, own, 0.75f * t.gap)) {
                    chosen = &c;
                    break;
                }
            }
            if (chosen != nullptr) break;
        }
        if (chosen == nullptr) {
            // nowhere clear: at its places on one row, held wholly inside the box
            const std::string text = count == 1 ? I(l.numbers[0], 2) : " " + joined(l.numbers);
            float px = 0.5f * (left + right), py = middle;
            hold_in_box(px, py, extent_of(text));
            LINE(px, py, 0);
            CHARC(text + "*.");
            continue;
        }
        written.push_back(chosen->box);
        // the rows from the top, each from the box's left side
        const auto& lines = texts[at(chosen->rows)];
        for (std::size_t r = 0; r < lines.size(); ++r) {
            LINE(chosen->box[0], chosen->box[3] - t.body - static_cast<float>(r) * row, 0);
            CHARC(lines[r] + "*.");
        }
    }
}

void mark_segment_ends(std::span<const ProjectedItem> lines, std::span<const float> x, std::span<const float> y,
                       int marker) {
    for (const ProjectedItem& line : lines) {
        if (line.first < 0 || line.count < 1 || at(line.first + line.count) > std::min(x.size(), y.size())) continue;
        std::vector<int> points{0};
        int end = 0;
        for (const int e : line.elements) {
            end += std::max(e, 0);
            if (end < line.count) points.push_back(end);
        }
        points.push_back(line.count - 1);
        for (const int p : points) {
            const std::size_t i = at(line.first + p);
            PLOMAR(x.subspan(i, 1), y.subspan(i, 1), 1, marker);
        }
    }
}

void number_line_ends(std::span<const ProjectedItem> lines, std::span<const float> x, std::span<const float> y) {
    // every line in page coordinates, with the points its markers stand at
    std::vector<std::vector<Point3>> paths;
    std::vector<Point3> marked;
    for (const ProjectedItem& line : lines) paths.push_back(page_path(line, x, y, marked));
    const auto& page = KAVDIA.page_range;
    // the numbers' boxes, the gap kept between a number and any other ink and a character's width are
    // those of the text as drawn; the reach of a marker's circle
    const DrawnText t = drawn_text();
    const float drawn = t.drawn, body = t.body, char_width = t.char_width, gap = t.gap;
    const float circle = marker_reach();
    // the ink of a number drawn at a point: its digits after the field's leading blanks, up to the
    // height of the characters' body (the slanted fonts lean right by up to a fifth of it)
    const float height = body;
    constexpr float PI = 3.14159265f;
    std::vector<PageBox> written;  // the numbers' boxes so far
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::vector<Point3>& path = paths[i];
        if (path.empty()) continue;
        const Point3 end = path.front();
        // a number whose line ends outside the box of the axes is left out with the line there
        if (end[0] < page[0][0] || end[0] > page[0][1] || end[1] < page[1][0] || end[1] > page[1][1]) continue;
        const std::string field = I(lines[i].number, 2);
        const std::string digits = field.substr(field.find_first_not_of(' '));
        float extent = 0.0f, digits_extent = 0.0f;
        int rows = 0;
        DATCXC(field, extent, rows);
        DATCXC(digits, digits_extent, rows);
        const float width = drawn * digits_extent + 0.2f * height;
        // away from the line: from the first point along it that lies clear of the marker back to
        // the line's end
        float away = -0.5f * PI;
        for (const Point3& p : path)
            if (std::hypot(p[0] - end[0], p[1] - end[1]) > circle + gap) {
                away = std::atan2(end[1] - p[1], end[0] - p[0]);
                break;
            }
        // the number's box set off from the end in a direction, just clear of the marker, and further
        // out by `further`
        const auto box_towards = [&](float angle, float further) {
            const float ux = std::cos(angle), uy = std::sin(angle);
            const float reach = circle + gap + further + 0.5f * (std::fabs(ux) * width + std::fabs(uy) * height);
            const float cx = end[0] + ux * reach, cy = end[1] + uy * reach;
            return PageBox{cx - 0.5f * width, cx + 0.5f * width, cy - 0.5f * height, cy + 0.5f * height};
        };
        const auto inside = [&](const PageBox& b) {
            return b[0] >= page[0][0] + gap && b[1] <= page[0][1] - gap && b[2] >= page[1][0] + gap &&
                   b[3] <= page[1][1] - gap;
        };
        const auto clear_of = [&](const PageBox& b, const std::vector<Point3>& line) {
            for (std::size_t k = 1; k < line.size(); ++k)
                if (segment_to_box(line[k - 1], line[k], b) < gap) return false;
            return true;
        };
        // it names its own anchor: nearer to it than to any other, clear of every anchor's circle, and
        // a character's width from the numbers already written (two numbers closer read as one, "43")
        const auto names_its_anchor = [&](const PageBox& b, bool nearest) {
            const float own = point_to_box(end[0], end[1], b);
            if (own < circle + gap) return false;
            for (std::size_t j = 0; j < paths.size(); ++j) {
                if (j == i || paths[j].empty()) continue;
                const float other = point_to_box(paths[j].front()[0], paths[j].front()[1], b);
                if (other < circle + gap || (nearest && other <= own + 0.25f * char_width)) return false;
            }
            return apart_from(b, written, char_width, 1.3f * height);
        };
        // first choice beyond the end, then turned about it a step at a time to either side: clear of
        // every line and marker and nearer its own anchor than any other, up to three rows further
        // out; where anchors lie close together, clear of the lines and markers though nearer another
        // anchor, up to six rows out (a number on a neighbouring line's ink cannot be read where lines
        // run close); else clear of its own line, crossing another; else the same a row or two
        // further out
        std::optional<PageBox> chosen;
        for (int pass = 0; pass < 13 && !chosen; ++pass)
            for (int step = 0; step < 16 && !chosen; ++step) {
                const bool every_line = pass < 10, nearest = pass < 4 || pass >= 10;
                const float further = static_cast<float>(pass < 4 ? pass : pass < 10 ? pass - 4 : pass - 10) * height;
                const float turn = static_cast<float>((step + 1) / 2) * (step % 2 == 1 ? 1.0f : -1.0f) * PI / 8.0f;
                const PageBox b = box_towards(away + turn, further);
                bool clear = inside(b) && names_its_anchor(b, nearest);
                for (std::size_t j = 0; clear && j < paths.size(); ++j)
                    if (every_line || j == i) clear = clear_of(b, paths[j]);
                for (std::size_t m = 0; clear && every_line && m < marked.size(); ++m)
                    clear = point_to_box(marked[m][0], marked[m][1], b) >= circle + gap;
                if (clear) chosen = b;
            }
        if (chosen) {
            // the digits alone from the box's left side: a raster device draws the field's leading
            // blank narrower than it measures, which would set the digits off their box
            written.push_back(*chosen);
            LINE((*chosen)[0], (*chosen)[2], 0);
            CHARC(digits + "*.");
        } else {
            // nowhere clear (a crowded corner): at the end, held wholly inside the box
            float px = end[0], py = end[1];
            hold_in_box(px, py, extent);
            LINE(px, py, 0);
            CHARI(lines[i].number, 2);
        }
    }
}

void HORDRW(int rotation, const PlotRect& area, const ProjectionDrawing& drawing) {
    begin_projection_picture(rotation, area, true);
    // the limits are the axes' ends; the box of the axes is square, so that limits of equal length (as
    // proposed) give a metre east as long as a metre north, and unequal ones keep their proportion
    const std::array<float, 4> lim = drawing.limits;
    float start = 0.0f, end = 0.0f, step = 0.0f;
    NICLAB(lim[2], lim[3], 6, start, end, step);
    DEFAX(lim[2], lim[3], step, 1);
    NICLAB(lim[0], lim[1], 6, start, end, step);
    DEFAX(lim[0], lim[1], step, 2);
    axis_with_title(1, "  East (m)*.");
    axis_with_title(2, "  North (m)*.");
    clip_at_axes(area);

    const std::span<const float> east = drawing.second, north = drawing.first;
    // the lines without a number where they are drawn: each number stands beside its anchor instead
    draw_numbered_items(drawing.lines, east, north, [](const ProjectedItem&, float&, float&) { return false; });
    number_line_ends(drawing.lines, east, north);
    draw_numbered_items(drawing.curves, east, north, [&](const ProjectedItem& item, float& x, float& y) {
        const std::size_t i = at(item.first + item.count / 2);
        x = east[i];
        y = north[i];
        return true;
    });
    mark_segment_ends(drawing.lines, east, north, 7);
    const int contour = std::min(static_cast<int>(drawing.contour_first.size()), MAX_PLOT_POINTS);
    if (contour > 0) PLOTAB(drawing.contour_second, drawing.contour_first, contour, 1);
    CLICTL(0);
    ENDPIC();
    IDEN();
}

}  // namespace pelhor

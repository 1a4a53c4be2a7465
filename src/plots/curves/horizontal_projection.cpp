#include "plots/curves/horizontal_projection.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <new>
#include <optional>
#include <string_view>
#include <utility>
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

// Distance from a point to the segment p-q.
float point_to_segment(float x, float y, const Point3& p, const Point3& q) {
    const float dx = q[0] - p[0], dy = q[1] - p[1], length = dx * dx + dy * dy;
    const float f = length > 0.0f ? std::clamp(((x - p[0]) * dx + (y - p[1]) * dy) / length, 0.0f, 1.0f) : 0.0f;
    return std::hypot(x - p[0] - f * dx, y - p[1] - f * dy);
}

// Distance from the segment p-q to a rectangle of the page (0 where it enters the rectangle): apart,
// the nearest two points are an end of the segment and the rectangle, or a corner and the segment.
float segment_to_box(const Point3& p, const Point3& q, const PageBox& b) {
    // the part of the segment within the rectangle's columns, then whether it reaches its rows
    float t0 = 0.0f, t1 = 1.0f;
    const float d[2] = {q[0] - p[0], q[1] - p[1]};
    bool meets = true;
    for (int axis = 0; axis < 2 && meets; ++axis) {
        const float lo = b[at(2 * axis)] - p[at(axis)], hi = b[at(2 * axis + 1)] - p[at(axis)];
        if (d[axis] == 0.0f) {
            meets = lo <= 0.0f && hi >= 0.0f;
            continue;
        }
        const float e0 = std::min(lo, hi) / d[axis], e1 = std::max(lo, hi) / d[axis];
        t0 = std::max(t0, std::min(e0, e1)), t1 = std::min(t1, std::max(e0, e1));
        meets = t0 <= t1;
    }
    if (meets) return 0.0f;
    float distance = std::min(point_to_box(p[0], p[1], b), point_to_box(q[0], q[1], b));
    for (const float cx : {b[0], b[1]})
        for (const float cy : {b[2], b[3]}) distance = std::min(distance, point_to_segment(cx, cy, p, q));
    return distance;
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

namespace {

// A piece of a projection's ink on the page: a segment (a point where its ends coincide) and how far
// its ink reaches beyond it (a marker's circle), of an item (its index) or of none (-1: the water
// surface, the vessel contour).
struct Ink {
    Point3 a, b;
    float reach;
    int owner;
};

// The part of the segment p-q inside the page's range (the box of the axes, where the diagram clips
// its lines); false where none of it is.
bool clipped_to(const PageBox& range, Point3& p, Point3& q) {
    float t0 = 0.0f, t1 = 1.0f;
    const float d[2] = {q[0] - p[0], q[1] - p[1]};
    for (int axis = 0; axis < 2; ++axis) {
        const float lo = range[at(2 * axis)] - p[at(axis)], hi = range[at(2 * axis + 1)] - p[at(axis)];
        if (d[axis] == 0.0f) {
            if (lo > 0.0f || hi < 0.0f) return false;
            continue;
        }
        float e0 = lo / d[axis], e1 = hi / d[axis];
        if (e0 > e1) std::swap(e0, e1);
        t0 = std::max(t0, e0), t1 = std::min(t1, e1);
        if (t0 > t1) return false;
    }
    const Point3 from = p;
    p = {from[0] + t0 * d[0], from[1] + t0 * d[1], 0.0f};
    q = {from[0] + t1 * d[0], from[1] + t1 * d[1], 0.0f};
    return true;
}

// The ink of a page sorted into the square cells of a grid, so that what stands near a box is found
// without going through every piece.
class InkGrid {
public:
    InkGrid(std::vector<Ink> ink, float left, float bottom, float cell) : ink_(std::move(ink)), left_(left), bottom_(bottom), cell_(cell) {
        for (std::size_t k = 0; k < ink_.size(); ++k) {
            const Ink& i = ink_[k];
            const auto [c0, r0] = cell_of(std::min(i.a[0], i.b[0]) - i.reach, std::min(i.a[1], i.b[1]) - i.reach);
            const auto [c1, r1] = cell_of(std::max(i.a[0], i.b[0]) + i.reach, std::max(i.a[1], i.b[1]) + i.reach);
            for (int r = r0; r <= r1; ++r)
                for (int c = c0; c <= c1; ++c) cells_[{c, r}].push_back(k);
        }
    }
    // Each piece of ink whose cell lies within `reach` of the box, once; f returns false to stop.
    template <class F>
    void near(const PageBox& b, float reach, F f) const {
        const auto [c0, r0] = cell_of(b[0] - reach, b[2] - reach);
        const auto [c1, r1] = cell_of(b[1] + reach, b[3] + reach);
        if (seen_.size() != ink_.size()) seen_.assign(ink_.size(), 0);
        ++stamp_;
        for (int r = r0; r <= r1; ++r)
            for (int c = c0; c <= c1; ++c) {
                const auto found = cells_.find({c, r});
                if (found == cells_.end()) continue;
                for (const std::size_t k : found->second) {
                    if (seen_[k] == stamp_) continue;
                    seen_[k] = stamp_;
                    if (!f(ink_[k])) return;
                }
            }
    }
    const std::vector<Ink>& ink() const { return ink_; }

private:
    std::pair<int, int> cell_of(float x, float y) const {
        return {static_cast<int>(std::floor((x - left_) / cell_)), static_cast<int>(std::floor((y - bottom_) / cell_))};
    }
    std::vector<Ink> ink_;
    float left_, bottom_, cell_;
    std::map<std::pair<int, int>, std::vector<std::size_t>> cells_;
    mutable std::vector<unsigned> seen_;  // the call that last met each piece
    mutable unsigned stamp_ = 0;
};

// How far a piece of ink stands from a box.
float ink_to_box(const Ink& i, const PageBox& b) { return segment_to_box(i.a, i.b, b) - i.reach; }

}  // namespace

void draw_numbered_items(std::span<const ProjectedItem> items, std::span<const float> x, std::span<const float> y,
                         const LabelPlace& label, std::size_t kinds_from, std::span<const UserPolyline> other_ink) {
    // where each item's number belongs (page coordinates): its place, as `label` gives it
    struct Place {
        float px, py;
        int number;
        std::size_t item;  // its index among the items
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
    const auto& page = KAVDIA.page_range;
    const PageBox axes_box{page[0][0], page[0][1], page[1][0], page[1][1]};
    const float circle = marker_reach();
    // the ink the numbers keep clear of and are read against: the items' polylines and markers as the
    // box of the axes clips them, and the other lines of the drawing
    std::vector<Ink> ink;
    const auto add_path = [&](const std::vector<Point3>& path, int owner) {
        for (std::size_t k = 1; k < path.size(); ++k) {
            Point3 p = path[k - 1], q = path[k];
            if (clipped_to(axes_box, p, q)) ink.push_back({p, q, 0.0f, owner});
        }
    };
    std::vector<std::vector<Point3>> paths;
    std::vector<Place> places;
    for (std::size_t index = 0; index < items.size(); ++index) {
        const ProjectedItem& item = items[index];
        std::vector<Point3> marked;
        paths.push_back(page_path(item, x, y, marked));
        if (paths.back().empty()) continue;
        add_path(paths.back(), static_cast<int>(index));
        for (const Point3& m : marked)
            if (point_to_box(m[0], m[1], axes_box) < circle)
                ink.push_back({m, m, circle, static_cast<int>(index)});
        const int n = std::min(item.count, MAX_PLOT_POINTS);
        PLOTAB(x.subspan(at(item.first)), y.subspan(at(item.first)), n, 1);
        float lx = 0.0f, ly = 0.0f;
        if (!label(item, lx, ly)) continue;
        // a number whose point lies outside the box of the axes is left out with the line there
        float px = 0.0f, py = 0.0f;
        PLOPAG(lx, ly, px, py);
        if (px < page[0][0] || px > page[0][1] || py < page[1][0] || py > page[1][1]) continue;
        places.push_back({px, py, item.number, index});
    }
    for (const UserPolyline& line : other_ink) {
        std::vector<Point3> path;
        for (std::size_t k = 0; k < std::min(line.x.size(), line.y.size()); ++k) {
            Point3 p{0.0f, 0.0f, 0.0f};
            PLOPAG(line.x[k], line.y[k], p[0], p[1]);
            path.push_back(p);
        }
        add_path(path, -1);
    }
    if (places.empty()) return;
    const DrawnText t = drawn_text();
    const float row = 1.4f * t.body, own_gap = 0.75f * t.gap;
    const InkGrid grid(std::move(ink), page[0][0], page[1][0], 4.0f * t.char_width);

    // the labels: from each place alone, the two labels whose places together lie closest (their
    // farthest two) joined, as long as those lie within a character's width of each other: numbers
    // drawn on one another would read as another number ("8"), and lines that project onto one
    // another share one label ("2, 3"). A label gathers only places that all stand within that width
    // of one another, so that it names the lines beside it; lines and curves are never joined
    const auto apart = [&](std::size_t i, std::size_t j) {
        return std::hypot(places[i].px - places[j].px, places[i].py - places[j].py);
    };
    const auto kind = [&](const Label& l) { return places[l.places.front()].item >= kinds_from; };
    const auto farthest_of = [&](const Label& a, const Label& b) {
        float farthest = 0.0f;
        for (const std::size_t p : a.places)
            for (const std::size_t q : b.places) farthest = std::max(farthest, apart(p, q));
        return farthest;
    };
    const auto nearest_of = [&](const Label& a, const Label& b) {
        float nearest = 1.0e30f;
        for (const std::size_t p : a.places)
            for (const std::size_t q : b.places) nearest = std::min(nearest, apart(p, q));
        return nearest;
    };
    std::vector<Label> labels;
    for (std::size_t k = 0; k < places.size(); ++k) labels.push_back({{k}, {}, places[k].item});
    const auto join = [&](std::size_t into, std::size_t from) {
        auto& joined_places = labels[into].places;
        joined_places.insert(joined_places.end(), labels[from].places.begin(), labels[from].places.end());
        labels[into].first = std::min(labels[into].first, labels[from].first);
        labels.erase(labels.begin() + static_cast<std::ptrdiff_t>(from));
    };
    for (;;) {
        float closest = t.char_width;
        std::size_t into = 0, from = 0;
        for (std::size_t i = 0; i < labels.size(); ++i)
            for (std::size_t j = i + 1; j < labels.size(); ++j) {
                const float farthest = farthest_of(labels[i], labels[j]);
                if (kind(labels[i]) == kind(labels[j]) && farthest < closest) closest = farthest, into = i, from = j;
            }
        if (!(closest < t.char_width)) break;
        join(into, from);
    }

    // Where a label may stand, nearest its places first: beside one of its lines anywhere along it
    // inside the box of the axes (lines spread apart towards their anchors), right or left of it,
    // above or below it, as near it as three quarters of the usual gap allow; clear of every other
    // line and marker by the gap, and nearer each of its own lines than any other ink by a character
    // (by half a character where no place is so clear; the text as drawn, its strokes on whole
    // pixels, may stand a pixel or two off its box): the ink nearest a number names its line. A
    // long label is broken into rows (of half, a third, ... of its numbers) where that stands nearer.
    struct Candidate {
        bool clear;  // by a character
        float order;
        int rows;
        PageBox box;
    };
    const auto candidates_of = [&](const Label& l) {
        std::vector<int> numbers;
        std::vector<bool> own(items.size(), false);
        for (const std::size_t k : l.places) numbers.push_back(places[k].number), own[places[k].item] = true;
        std::sort(numbers.begin(), numbers.end());
        const int count = static_cast<int>(numbers.size());
        const float reach_limit = 16.0f * t.char_width;
        std::vector<Candidate> found;
        for (int rows = 1; rows <= std::min(count, 4); ++rows) {
            const int per = (count + rows - 1) / rows;
            if (rows > 1 && (count + per - 1) / per != rows) continue;
            float width = 0.0f;
            for (int k = 0; k < count; k += per) {
                const auto part = std::span<const int>(numbers).subspan(at(k), at(std::min(per, count - k)));
                width = std::max(width, t.drawn * extent_of(joined(part) + (k + per < count ? "," : "")) + 0.2f * t.body);
            }
            const float height = static_cast<float>(rows - 1) * row + t.body;
            // the box set off from a point of its line, d further than the least gap, in a direction
            const auto box_at = [&](const Point3& p, int direction, float d) {
                const float x0 = direction == 0 ? p[0] + d : direction == 1 ? p[0] - d - width : p[0] - 0.5f * width;
                const float y0 = direction == 2 ? p[1] + d : direction == 3 ? p[1] - d - height : p[1] - 0.5f * height;
                return PageBox{x0, x0 + width, y0, y0 + height};
            };
            // whether the box is clear of the ink; `own_only` set where only its own lines stand too near
            const auto clear_of = [&](const PageBox& b, bool& own_only) {
                bool clear = true;
                own_only = true;
                grid.near(b, std::max(t.gap, own_gap), [&](const Ink& i) {
                    const bool mine = i.owner >= 0 && own[at(i.owner)];
                    if (ink_to_box(i, b) < (mine ? own_gap : t.gap)) {
                        clear = false;
                        own_only = own_only && mine;
                        if (!mine) return false;
                    }
                    return true;
                });
                return clear;
            };
            // how much nearer the box its farthest own line stands than any other ink; below zero
            // where another line is as near
            const auto lead_of = [&](const PageBox& b) {
                std::vector<float> mine(items.size(), 1.0e30f);
                grid.near(b, reach_limit, [&](const Ink& i) {
                    if (i.owner >= 0 && own[at(i.owner)]) mine[at(i.owner)] = std::min(mine[at(i.owner)], ink_to_box(i, b));
                    return true;
                });
                float farthest = 0.0f;
                for (std::size_t j = 0; j < items.size(); ++j)
                    if (own[j]) farthest = std::max(farthest, mine[j]);
                if (farthest > reach_limit) return -1.0f;
                float other = 1.0e30f;
                grid.near(b, farthest + 2.0f * t.char_width, [&](const Ink& i) {
                    if (i.owner < 0 || !own[at(i.owner)]) other = std::min(other, ink_to_box(i, b));
                    return true;
                });
                return std::min(other, farthest + 2.0f * t.char_width) - farthest;
            };
            const float step = 0.5f * t.char_width;
            for (const Ink& i : grid.ink()) {
                if (i.owner < 0 || !own[at(i.owner)] || i.reach > 0.0f) continue;
                const float length = std::hypot(i.b[0] - i.a[0], i.b[1] - i.a[1]);
                const int samples = static_cast<int>(length / step) + 1;
                for (int s = 0; s <= samples; ++s) {
                    const float f = static_cast<float>(s) / static_cast<float>(samples);
                    const Point3 p{i.a[0] + f * (i.b[0] - i.a[0]), i.a[1] + f * (i.b[1] - i.a[1]), 0.0f};
                    for (int direction = 0; direction < 4; ++direction)
                        for (int k = 0; k < 8; ++k) {
                            const PageBox b = box_at(p, direction, own_gap + 0.25f * t.char_width * static_cast<float>(k));
                            const bool inside = b[0] >= page[0][0] + t.gap && b[1] <= page[0][1] - t.gap &&
                                                b[2] >= page[1][0] + t.gap && b[3] <= page[1][1] - t.gap;
                            if (!inside) break;
                            bool own_only = true;
                            if (!clear_of(b, own_only)) {
                                if (own_only) continue;  // further from its own line
                                break;
                            }
                            const float lead = lead_of(b);
                            if (lead > 0.5f * t.char_width) {
                                float order = 0.0f;
                                for (const std::size_t q : l.places) order = std::max(order, point_to_box(places[q].px, places[q].py, b));
                                order += static_cast<float>(rows - 1) * t.char_width + (direction == 1 ? 0.01f * t.char_width : 0.0f);
                                found.push_back({lead > t.char_width, order, rows, b});
                            }
                            break;
                        }
                }
            }
        }
        std::stable_sort(found.begin(), found.end(), [](const Candidate& p, const Candidate& q) {
            return p.clear != q.clear ? p.clear : p.order < q.order;
        });
        return found;
    };

    // The labels placed, each at its first place a character's width across or a character's height
    // up or down from those already placed (two numbers closer read as one), the labels with the
    // fewest places first; where one finds none, it goes first the next time; where it still finds
    // none, it and the label whose places lie nearest its own become one label ("7, 10" and "1, 16"
    // beside one another written "1, 7, 10, 16"), readable where numbers on one another are not.
    std::vector<std::vector<Candidate>> candidates;
    for (const Label& l : labels) candidates.push_back(candidates_of(l));
    std::vector<const Candidate*> chosen;
    std::vector<std::size_t> failed;
    for (;;) {
        std::vector<std::size_t> order(labels.size());
        for (std::size_t k = 0; k < order.size(); ++k) order[k] = k;
        std::stable_sort(order.begin(), order.end(), [&](std::size_t p, std::size_t q) {
            return candidates[p].size() != candidates[q].size() ? candidates[p].size() < candidates[q].size()
                                                                 : labels[p].first < labels[q].first;
        });
        for (int attempt = 0; attempt < 3; ++attempt) {
            std::vector<PageBox> written;
            chosen.assign(labels.size(), nullptr);
            failed.clear();
            for (const std::size_t index : order) {
                for (const Candidate& c : candidates[index])
                    if (apart_from(c.box, written, 2.0f * t.char_width, t.body)) {
                        chosen[index] = &c;
                        written.push_back(c.box);
                        break;
                    }
                if (chosen[index] == nullptr) failed.push_back(index);
            }
            if (failed.empty()) break;
            std::stable_partition(order.begin(), order.end(), [&](std::size_t index) { return chosen[index] == nullptr; });
        }
        if (failed.empty()) break;
        // the label that found no place joined with one of its two nearest neighbours of its kind:
        // the one with which it finds a place, else the nearer
        const std::size_t lost = failed.front();
        std::vector<std::pair<float, std::size_t>> neighbours;
        for (std::size_t k = 0; k < labels.size(); ++k)
            if (k != lost && kind(labels[k]) == kind(labels[lost])) neighbours.push_back({nearest_of(labels[k], labels[lost]), k});
        if (neighbours.empty()) break;
        std::sort(neighbours.begin(), neighbours.end());
        neighbours.resize(std::min<std::size_t>(neighbours.size(), 2));
        std::size_t neighbour = neighbours.front().second;
        std::vector<Candidate> merged;
        for (const auto& [distance, k] : neighbours) {
            Label trial = labels[lost];
            trial.places.insert(trial.places.end(), labels[k].places.begin(), labels[k].places.end());
            std::vector<Candidate> found = candidates_of(trial);
            // (a place first, then the fewer numbers)
            const bool better = k == neighbours.front().second ||
                                (merged.empty() ? !found.empty()
                                                : !found.empty() && labels[k].places.size() < labels[neighbour].places.size());
            if (better) neighbour = k, merged = std::move(found);
        }
        const std::size_t into = std::min(lost, neighbour), from = std::max(lost, neighbour);
        join(into, from);
        candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(from));
        candidates[into] = std::move(merged);
    }

    // the labels drawn, the rows from the top, each from the box's left side
    std::vector<PageBox> written;
    for (std::size_t index = 0; index < labels.size(); ++index)
        if (chosen[index] != nullptr) written.push_back(chosen[index]->box);
    for (std::size_t index = 0; index < labels.size(); ++index) {
        Label& l = labels[index];
        for (const std::size_t k : l.places) l.numbers.push_back(places[k].number);
        std::sort(l.numbers.begin(), l.numbers.end());
        const int count = static_cast<int>(l.numbers.size());
        int rows = 1;
        PageBox box{};
        if (chosen[index] != nullptr) {
            rows = chosen[index]->rows;
            box = chosen[index]->box;
        } else {
            // nowhere beside its lines (a crowded page): where it stands clear of the other numbers
            // and of the frame, nearest its places; never on another number
            const float width = t.drawn * extent_of(joined(l.numbers)) + 0.2f * t.body;
            float left = 1.0e30f, low = 1.0e30f;
            for (const std::size_t k : l.places) left = std::min(left, places[k].px), low = std::min(low, places[k].py);
            std::optional<PageBox> best;
            float best_order = 1.0e30f;
            for (float y0 = page[1][0] + t.gap; y0 + t.body <= page[1][1] - t.gap; y0 += 0.5f * row)
                for (float x0 = page[0][0] + t.gap; x0 + width <= page[0][1] - t.gap; x0 += 0.5f * t.char_width) {
                    const PageBox b{x0, x0 + width, y0, y0 + t.body};
                    const float order = point_to_box(left, low, b);
                    bool ink_free = true;
                    grid.near(b, 0.0f, [&](const Ink& i) {
                        ink_free = ink_to_box(i, b) > 0.0f;
                        return ink_free;
                    });
                    if (order + (ink_free ? 0.0f : 1.0e10f) < best_order && apart_from(b, written, 2.0f * t.char_width, t.body))
                        best = b, best_order = order + (ink_free ? 0.0f : 1.0e10f);
                }
            if (!best) continue;
            box = *best;
            written.push_back(box);
        }
        const int per = (count + rows - 1) / rows;
        for (int k = 0, r = 0; k < count; k += per, ++r) {
            const auto part = std::span<const int>(l.numbers).subspan(at(k), at(std::min(per, count - k)));
            LINE(box[0], box[3] - t.body - static_cast<float>(r) * row, 0);
            CHARC(joined(part) + (k + per < count ? "," : "") + "*.");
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

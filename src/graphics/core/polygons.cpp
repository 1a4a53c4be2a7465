/*
 * Draws a closed polygon either by handing its outline to the device or by filling it here with
 * hatch lines or pattern cells. POLY makes that choice from the style and the device's capability
 * bits, then feeds the points, directly or through the clipper, to the device or into one shared
 * vertex area. The fill routines change that area in place, from user to window and, for patterns,
 * on to raster coordinates, so a stored polygon serves for one fill only. The scan routine then
 * pairs the edge crossings of each line and sends what lies between them. Package state supplies
 * the transformation, window and current slot, and has to be set up before POLY is called.
 */
#include "graphics/core/polygons.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "graphics/core/devices.h"
#include "graphics/core/driver_interface.h"
#include "graphics/core/errors.h"
#include "graphics/core/lines.h"
#include "graphics/core/package_state.h"
#include "graphics/core/transformations.h"

namespace pelhor {

namespace {

constexpr int VERTEX_MAX = 10000;
constexpr int CROSSINGS_MAX = 20;
constexpr float HATCH_SPACING = 0.01f;
// The start x and the row take two words, so 2 + 117 = 119.
constexpr int SPAN_POINTS = 117;   // raster points of one span instruction (119 data words)
// Style, width and height take three words, so 3 + 116 = 119.
constexpr int PATTERN_CELLS = 116; // cells of one pattern definition (119 data words)

// Vertices of the polygon being filled, and of the clipper's output: fixed work areas, made once.
struct PolygonWork {
    std::vector<float> x, y, z;
    int count = 0;
    // One element beyond the limit, so that index 10000 is still valid when the clipper stores a
    // closing vertex.
    PolygonWork() : x(VERTEX_MAX + 1), y(VERTEX_MAX + 1), z(VERTEX_MAX + 1) {}
};
PolygonWork& vertices() {
    static PolygonWork work;
    return work;
}

// Styles below 3 become 3, and those above 10 repeat in eights: 11 gives 3, 18 gives 10, 19 gives
// 3 again.
int fold(int style) { return style < 3 ? 3 : style > 10 ? (style - 11) % 8 + 3 : style; }

std::size_t at(int i) { return static_cast<std::size_t>(i); }

// Bits tested here: 4 device draws spans, 8 device fills patterns, 16 device hatches, 32 styles
// from 3 up mean patterns, not hatching. Slots count from 1, so a device must be current.
int capability() { return KAVDEV.slot_record[at(KAVCTL.current_slot - 1)][2]; }
int pattern_limit() { return KAVDEV.slot_record[at(KAVCTL.current_slot - 1)][3]; }
int hatch_limit() { return KAVDEV.slot_record[at(KAVCTL.current_slot - 1)][4]; }

void emit_point(int item, float x, float y, float z) {
    const std::array<float, 3> p{x, y, z};
    KVEMID(5, item, std::span<const float>(p), 3);
}

// The stored vertices as an outline: a move to the first, draws to the others and back to the first.
void emit_outline(const PolygonWork& v) {
    emit_point(1, v.x[0], v.y[0], v.z[0]);
    for (int i = 1; i < v.count; ++i) emit_point(3, v.x[at(i)], v.y[at(i)], v.z[at(i)]);
    emit_point(3, v.x[0], v.y[0], v.z[0]);
}

void send_line_code_one() {
    // The last code sent is remembered, so the instruction goes out only on a change.
    if (KAVCTL.last_line_code != 1) {
        KAVCTL.last_line_code = 1;
        KVEMIA(8, 1, 1);
    }
}

// Applies a 4 x 4 matrix to the stored vertices (divided by w).
void transform_vertices(PolygonWork& v, const FArray<float>& m) {
    for (int i = 0; i < v.count; ++i) {
        std::array<float, 4> p{v.x[at(i)], v.y[at(i)], v.z[at(i)], 1.0f};
        // The result replaces the vertex, so a second call works on top of the first; the order of
        // calls is the order of the transformations.
        KVXFPT(m, p, p);
        v.x[at(i)] = p[0] / p[3];
        v.y[at(i)] = p[1] / p[3];
        v.z[at(i)] = p[2] / p[3];
    }
}

// ---- polygon clipper (Sutherland-Hodgman, reentrant, in homogeneous window coordinates) ----------

struct Clipper {
    int planes = 4;
    // Index 0 is unused, as planes count from 1. Keeping just the first and previous vertex per
    // plane lets the points stream through all planes without a list between them.
    std::array<std::array<float, 4>, 7> first{}, previous{};
    std::array<bool, 7> started{};
    bool device_draws = false;
    bool overflow = false;
    int step = 0;
    bool any_output = false;
    std::array<float, 3> first_output{}, last_output{};
    PolygonWork* out = nullptr;

    // positive inside plane k: 1 x >= xmin w, 2 x <= xmax w, 3 y >= ymin w, 4 y <= ymax w, 5, 6 in z
    static float side(const std::array<float, 4>& p, int k) {
        // Planes 1 and 2 give axis 0, 3 and 4 axis 1, 5 and 6 axis 2; odd planes are the lower
        // bounds. Comparing with bound times w avoids a division before clipping.
        const auto axis = at((k - 1) / 2);
        const bool lower = (k % 2) == 1;
        const float bound = lower ? KAVCTL.window_lower[axis] : KAVCTL.window_upper[axis];
        return lower ? p[axis] - bound * p[3] : bound * p[3] - p[axis];
    }
    static std::array<float, 4> cut(const std::array<float, 4>& p, const std::array<float, 4>& q, int k) {
        const auto axis = at((k - 1) / 2);
        const float bound = (k % 2) == 1 ? KAVCTL.window_lower[axis] : KAVCTL.window_upper[axis];
        // Callers pass points on opposite sides of the plane, so the divisor is not zero. With
        // bound 1, w 1 and x going from 0 to 4, t = 1 / (1 + 3) = 0.25, which gives x = 1.
        const float t = (p[3] * bound - p[axis]) / ((p[3] * bound - p[axis]) - (q[3] * bound - q[axis]));
        std::array<float, 4> r{};
        for (std::size_t i = 0; i < 4; ++i) r[i] = p[i] + t * (q[i] - p[i]);
        // Puts the point on the plane itself, removing the rounding error of the interpolation.
        r[axis] = r[3] * bound;
        return r;
    }
    void output(const std::array<float, 4>& p) {
        if (overflow) return;
        const std::array<float, 3> v{p[0] / p[3], p[1] / p[3], p[2] / p[3]};
        if (!any_output) send_line_code_one();
        // A package fill needs the whole polygon in store, so it gives up once 9999 vertices are
        // held. A device draw sends each point at once and may go on; it merely stops storing when
        // the area is full.
        if (!device_draws && out->count >= VERTEX_MAX - 1) {
            KVERR(kavi_error::TOO_MANY_VERTICES, step);
            overflow = true;
            return;
        }
        if (out->count <= VERTEX_MAX) {
            out->x[at(out->count)] = v[0];
            out->y[at(out->count)] = v[1];
            out->z[at(out->count)] = v[2];
            ++out->count;
        }
        // The first point out is a move (item 1), the later ones are draws (item 3).
        if (device_draws) emit_point(any_output ? 3 : 1, v[0], v[1], v[2]);
        if (!any_output) first_output = v;
        last_output = v;
        any_output = true;
    }
    void vertex(const std::array<float, 4>& p, int k) {
        // Plane numbers count down as a vertex passes inward; at 0 it has passed them all.
        if (k == 0) {
            output(p);
            return;
        }
        const auto u = at(k);
        if (!started[u]) {
            started[u] = true;
            first[u] = p;
        } else if ((side(previous[u], k) >= 0.0f) != (side(p, k) >= 0.0f)) {
            // The crossing point goes on before the vertex itself, which keeps the output in order
            // round the polygon.
            vertex(cut(previous[u], p, k), k - 1);
        }
        // Updated only after the cut, which needs the old value. The nested calls work on lower
        // planes and leave this entry alone.
        previous[u] = p;
        if (side(p, k) >= 0.0f) vertex(p, k - 1);
    }
    // each plane closes its own edge back to its first vertex
    void close(int k) {
        if (k == 0) return;
        const auto u = at(k);
        if (started[u] && (side(previous[u], k) >= 0.0f) != (side(first[u], k) >= 0.0f))
            vertex(cut(previous[u], first[u], k), k - 1);
        // Higher planes close first, because closing one may send a further vertex to the planes
        // below it.
        close(k - 1);
    }
    void finish() {
        close(planes);
        // the output closes on its first vertex, so the outline is closed and the count is one more
        // than the polygon's vertices
        if (any_output && !overflow && last_output != first_output) {
            // The stored output is already divided by w, hence the 1.
            output({first_output[0], first_output[1], first_output[2], 1.0f});
        }
    }
};

// ---- scan-line fill ------------------------------------------------------------------------------

struct Crossing {
    float x, z;
};

// Crossings of the scan line y with the polygon's edges, sorted by x; false after error 53 or 54.
bool crossings_at(const PolygonWork& v, const std::vector<float>& ys, float y, std::vector<Crossing>& found) {
    found.clear();
    for (int i = 0; i < v.count; ++i) {
        const int j = (i + 1) % v.count;
        const float y1 = ys[at(i)], y2 = ys[at(j)];
        // A vertex exactly on the line counts as above it. With y = 5, an edge from 5 to 3 crosses
        // and one from 5 to 7 does not, so a shared vertex is not counted twice where the outline
        // passes through. Round a closed polygon the changes of side are even in number, and
        // horizontal edges are skipped, so the division below is never by zero.
        if ((y1 >= y) == (y2 >= y)) continue;
        if (static_cast<int>(found.size()) == CROSSINGS_MAX) {
            KVERR(kavi_error::POLYGON_CROSSINGS, CROSSINGS_MAX + 1);
            return false;
        }
        const float t = (y - y1) / (y2 - y1);
        found.push_back({v.x[at(i)] + t * (v.x[at(j)] - v.x[at(i)]), v.z[at(i)] + t * (v.z[at(j)] - v.z[at(i)])});
    }
    if (found.size() % 2 != 0) {
        KVERR(kavi_error::SCAN_CONVERSION, static_cast<int>(found.size()));
        return false;
    }
    // bubble sort: a scan line has at most 20 crossings
    for (std::size_t a = 0; a + 1 < found.size(); ++a)
        for (std::size_t b = 0; b + 1 < found.size() - a; ++b)
            if (found[b].x > found[b + 1].x) std::swap(found[b], found[b + 1]);
    return true;
}

// One pattern span from x1 to x2 on raster row y, written as cell values.
void KVSPAN(float x1f, float x2f, float yf, int style) {
    const FillPattern pattern = fill_pattern(style);
    const int x1 = static_cast<int>(x1f), x2 = static_cast<int>(x2f), y = static_cast<int>(yf);
    // Both ends are included: x from 3.7 to 7.2 is cut to 3 and 7, which makes 5 points.
    const int points = static_cast<int>(std::lround(static_cast<double>(x2 - x1) + 0.1)) + 1;
    // Rows count down as y grows: with height 4, y = 0 gives row 4, y = 1 row 3 and y = -1 row 1.
    // The pattern is tied to the raster, not to the polygon, so neighbouring spans fit together.
    const int row = pattern.height - ((y % pattern.height) + pattern.height) % pattern.height;
    int column = ((x1 % pattern.width) + pattern.width) % pattern.width + 1;
    std::array<std::int32_t, 2 + SPAN_POINTS> words{};
    for (int sent = 0; sent < points; sent += SPAN_POINTS) {
        const int n = std::min(SPAN_POINTS, points - sent);
        // Long spans are split: 250 points go as 117, 117 and 16, starting at x1, x1 + 117 and x1
        // + 234. The column runs on from one part to the next.
        words[0] = x1 + sent;
        words[1] = y;
        for (int k = 0; k < n; ++k) {
            words[at(2 + k)] = pattern.set(row, column) ? 1 : 0;
            column = column % pattern.width + 1;
        }
        KVEMID(11, 6, std::span<const std::int32_t>(words), 2 + n);
    }
}

// Scan-line fill of the stored vertices: mode 1 hatch lines, mode 0 pattern spans.
void KVSCAN(PolygonWork& v, int mode, int style) {
    // Needs at least one vertex, as the extremes below are read without a check; POLY calls for a
    // fill only with three or more.
    std::vector<float> ys(at(v.count));
    float co = 1.0f, si = 0.0f;
    if (mode == 1) {
        const float a = hatch_angle(style);
        co = std::cos(a);
        si = std::sin(a);
        // turn the polygon so that the hatch lines become horizontal
        for (int i = 0; i < v.count; ++i) {
            const float x = v.x[at(i)], y = v.y[at(i)];
            // From here x is in the turned axes, while the turned y is kept apart in ys, which the
            // crossings use.
            v.x[at(i)] = x * co + y * si;
            ys[at(i)] = y * co - x * si;
        }
    } else {
        for (int i = 0; i < v.count; ++i) ys[at(i)] = v.y[at(i)];
    }
    const auto [low, high] = std::minmax_element(ys.begin(), ys.end());
    const float ymin = *low, ymax = *high;
    // Must stay the same test as in KVPATF, which sends its instructions around the cell rows by
    // it.
    const bool device_spans = (capability() & 4) != 0 && style <= pattern_limit();
    std::vector<Crossing> found;
    found.reserve(CROSSINGS_MAX);
    bool left_to_right = true;
    if (mode == 1) {
        for (long j = static_cast<long>(std::floor(ymax / HATCH_SPACING)); static_cast<float>(j) * HATCH_SPACING >= ymin; --j) {
            const float y = static_cast<float>(j) * HATCH_SPACING;
            if (!crossings_at(v, ys, y, found)) return;
            for (std::size_t p = 0; p + 1 < found.size(); p += 2) {
                const Crossing& a = left_to_right ? found[p] : found[p + 1];
                const Crossing& b = left_to_right ? found[p + 1] : found[p];
                // Turns the end points back by the hatch angle into window coordinates.
                emit_point(1, a.x * co - y * si, y * co + a.x * si, a.z);
                emit_point(3, b.x * co - y * si, y * co + b.x * si, b.z);
            }
            // The direction changes after each line that met the polygon, so the pen runs back and
            // forth with shorter idle moves.
            if (!found.empty()) left_to_right = !left_to_right;
        }
        return;
    }
    // KVPATF has cut the vertex heights to whole numbers, so steps of 1 down from ymax stay on
    // raster rows.
    for (float y = ymax; y >= ymin - 0.1f; y -= 1.0f) {
        if (!crossings_at(v, ys, y, found)) return;
        for (std::size_t p = 0; p + 1 < found.size(); p += 2) {
            if (device_spans) {
                const std::array<std::int32_t, 3> span{static_cast<std::int32_t>(std::lround(found[p].x)),
                                                       static_cast<std::int32_t>(std::lround(found[p + 1].x)),
                                                       static_cast<std::int32_t>(std::lround(y))};
                KVEMID(11, 8, std::span<const std::int32_t>(span), 3);
            } else {
                KVSPAN(found[p].x, found[p + 1].x, y, style);
            }
        }
    }
}

// Sends the definition of a hatch or pattern style to the device once per slot.
void KVPDEF(int style, bool pattern) {
    // The flag tables are indexed by style - 3, so only styles 3 to 10 may pass; callers send none
    // below 3.
    if (style >= 11) return;
    auto& defined = pattern ? KAVCTL.attributes.pattern_defined : KAVCTL.attributes.hatch_defined;
    int& flag = defined[at(KAVCTL.current_slot - 1)][at(style - 3)];
    if (flag != 0) return;
    flag = 1;
    if (!pattern) {
        // The angle goes as whole hundredths of a radian: style 3, 2.356 radians, is sent as 235.
        const std::array<std::int32_t, 2> words{style, static_cast<std::int32_t>(100.0f * hatch_angle(style))};
        KVEMID(11, 3, std::span<const std::int32_t>(words), 2);
        return;
    }
    const FillPattern p = fill_pattern(style);
    const int cells = p.width * p.height;
    std::array<std::int32_t, 3 + PATTERN_CELLS> words{};
    for (int sent = 0; sent < cells || sent == 0; sent += PATTERN_CELLS) {
        const int n = std::min(PATTERN_CELLS, cells - sent);
        // 256 is added to the style in each instruction except the last of a definition. Patterns
        // of up to 16 cells fit in one.
        words[0] = style + (sent + n < cells ? 256 : 0);
        words[1] = p.width;
        words[2] = p.height;
        for (int k = 0; k < n; ++k) {
            const int cell = sent + k;
            words[at(3 + k)] = p.set(cell / p.width + 1, cell % p.width + 1) ? 1 : 0;
        }
        KVEMID(11, 2, std::span<const std::int32_t>(words), 3 + n);
        if (n <= 0) break;
    }
}

// The window-to-raster matrix: raster units per normalised device unit from the device data, then the
// window-to-viewport mapping.
void KVRAST(FArray<float>& r) {
    std::array<int, 1> none{};
    std::array<float, 7> reals{};
    device_data(none, 0, reals, 7);
    const float rx = std::trunc(1.0f / reals[4]), ry = std::trunc(1.0f / reals[6]);
    const auto& c = KAVCTL;
    KVIDNT(r);
    r(1, 1) = rx * c.viewport_width[0] / c.window_width[0];
    r(2, 2) = ry * c.viewport_width[1] / c.window_width[1];
    // Maps the lower window edge to the lower viewport edge. With rx 1000, viewport width and
    // centre 0.5, window width 10 and centre 5, the scale is 50 and the shift 500 - 0 - 250 = 250,
    // so x = 0 falls on 250 and x = 10 on 750.
    r(1, 4) = rx * c.viewport_centre[0] - (c.window_centre[0] - c.window_width[0] / 2) * r(1, 1) -
              rx * c.viewport_width[0] / 2;
    r(2, 4) = ry * c.viewport_centre[1] - (c.window_centre[1] - c.window_width[1] / 2) * r(2, 2) -
              ry * c.viewport_width[1] / 2;
}

void KVHATF(PolygonWork& v, int style) {
    if (KAVCTL.transformation_not_identity != 0) transform_vertices(v, KAVCTL.total_transformation);
    if ((capability() & 16) != 0 && style <= hatch_limit()) {
        // The definition has to precede the style's use; sending style 0 after the outline ends
        // the fill.
        KVPDEF(style, false);
        KVEMIA(8, 11, style);
        emit_outline(v);
        KVEMIA(8, 11, 0);
        return;
    }
    send_line_code_one();
    KVSCAN(v, 1, style);
}

void KVPATF(PolygonWork& v, int style) {
    const int cap = capability();
    if (((cap & 8) != 0 || (cap & 4) != 0) && style <= pattern_limit()) KVPDEF(style, true);
    if ((cap & 8) != 0 && style <= pattern_limit()) {
        if (KAVCTL.transformation_not_identity != 0) transform_vertices(v, KAVCTL.total_transformation);
        KVEMIA(8, 11, style);
        emit_outline(v);
        KVEMIA(8, 11, 0);
        return;
    }
    FArray<float> raster(4, 4);
    KVRAST(raster);
    // User to window first, then window to raster; the raster matrix is built for window
    // coordinates.
    if (KAVCTL.transformation_not_identity != 0) transform_vertices(v, KAVCTL.total_transformation);
    transform_vertices(v, raster);
    for (int i = 0; i < v.count; ++i) v.y[at(i)] = std::trunc(v.y[at(i)]);
    const bool device_spans = (cap & 4) != 0 && style <= pattern_limit();
    if (!device_spans) KVEMIA(12, 0, 1);
    KVSCAN(v, 0, style);
    // Sent even when the scan stops early on an error, so the instruction before it is always
    // matched.
    if (!device_spans) KVEMIA(12, 0, 0);
}

}  // namespace

FillPattern fill_pattern(int style) {
    // rows first to last, bit (row - 1) x width + (column - 1)
    auto cells = [](std::initializer_list<int> numbers) {
        unsigned bits = 0;
        for (int n : numbers) bits |= 1u << (n - 1);
        return bits;
    };
    switch (fold(style)) {
    // Cells 2 and 3 are row 1 column 2 and row 2 column 1, a checkerboard; in the next style 2 and
    // 4 are both column 2, giving upright stripes.
    case 3: return {2, 2, cells({2, 3})};
    case 4: return {2, 2, cells({2, 4})};
    case 5: return {2, 2, 0u};
    case 6: return {4, 4, cells({1, 6, 8, 11})};
    case 7: return {4, 4, cells({1, 6, 11, 14})};
    case 8: return {4, 4, cells({3, 7, 9, 10, 11, 12, 15})};
    case 9: return {4, 4, cells({1, 11})};
    default: return {4, 4, cells({6, 9, 10, 11, 14})};
    }
}

float hatch_angle(int style) {
    // In degrees: 135, 90, 45, 0, 157.5, 112.5, 67.5 and 22.5 for styles 3 to 10.
    static constexpr std::array<float, 8> angles{2.3561945f, 1.5707964f, 0.7853982f, 0.0f,
                                                 2.7488937f, 1.9634955f, 1.1780972f, 0.39269909f};
    return angles[at(fold(style) - 3)];
}

void POLY(std::span<const float> xs, std::span<const float> ys, int n, int style) {
    if (!KVENTR(kavi_routine::POLY, 0)) return;
    auto& k = KAVCTL;
    k.argument_number() = 3;
    KVRNGE(n, 3, VERTEX_MAX);
    k.argument_number() = 4;
    KVRNGE(style, 0, 127);
    // Never reads past the shorter of the two arrays; fewer than three points left means nothing
    // is drawn.
    n = std::min<int>(n, static_cast<int>(std::min(xs.size(), ys.size())));
    if (n < 3) return;
    const float z = k.current_point[2];

    int kind = style;
    if (style >= 3) {
        // Kind 3 is hatching, kind 4 a pattern; the device is told which, as 1 or 2.
        kind = (capability() & 32) != 0 ? 4 : 3;
        KVEMIA(12, 1, kind == 4 ? 2 : 1);
    }
    bool package_fills = kind >= 3;
    int device_style = style;
    // pattern fill asked of a device with no pattern support at all: the device fills as it can
    if (kind == 4 && (capability() & 14) == 0) {
        package_fills = false;
        device_style = 2;
    }
    const bool device_draws = !package_fills;
    if (device_draws) KVEMIA(8, 11, device_style);

    const int clipping = k.clipping;
    // Turned off while the polygon goes out, since clipping is done here; the caller's setting is
    // put back at the end, so no return may be added in between.
    k.clipping = 0;
    bool moves_sent = false;
    PolygonWork& v = vertices();
    v.count = 0;
    if (clipping == 0) {
        // The first vertex comes round again at step n to close the outline. A package fill skips
        // step 0 and so stores each vertex once: for n = 3 the order is 1, 2, 0.
        for (int step = 0; step <= n; ++step) {
            const auto i = at(step % n);
            if (device_draws) {
                KVPNT({xs[i], ys[i], z, 1.0f}, 0, step == 0 ? 0 : 1);
            } else if (step > 0) {
                v.x[at(v.count)] = xs[i];
                v.y[at(v.count)] = ys[i];
                v.z[at(v.count)] = z;
                ++v.count;
            }
        }
    } else {
        Clipper clip;
        clip.planes = k.window_dimensions == 2 ? 4 : 6;
        clip.device_draws = device_draws;
        clip.out = &v;
        for (int step = 0; step <= n && !clip.overflow; ++step) {
            const auto i = at(step % n);
            std::array<float, 4> p{xs[i], ys[i], z, 1.0f};
            if (k.transformation_not_identity != 0) KVXFPT(k.total_transformation, p, p);
            clip.step = step;
            clip.vertex(p, clip.planes);
        }
        if (!clip.overflow) clip.finish();
        moves_sent = clip.any_output && device_draws;
        // Drops the closing copy of the first vertex, as the fill routines close the polygon
        // themselves.
        if (v.count > 0) v.count -= 1;
        // clipped vertices go back to user coordinates for the fill
        if (package_fills && v.count >= 3 && k.transformation_not_identity != 0) {
            // The fill routines apply the total transformation again, so without this step it
            // would act twice.
            FArray<float> inverse = k.total_transformation;
            int error = 0;
            KVMINV(inverse, error);
            if (error != 0) KVERR(kavi_error::SINGULAR_MATRIX, error);
            transform_vertices(v, inverse);
        }
    }
    if (device_draws) {
        KVEMIA(8, 11, 0);
    } else if (v.count >= 3) {
        moves_sent = true;
        if (kind == 3)
            KVHATF(v, style);
        else
            KVPATF(v, style);
    }

    k.clipping = clipping;
    k.current_point = {xs[0], ys[0], z};
    std::array<float, 4> first{xs[0], ys[0], z, 1.0f};
    if (k.transformation_not_identity != 0) KVXFPT(k.total_transformation, first, first);
    k.current_point_h = first;
    // The device may have been left elsewhere, so the next draw must begin with a move. An
    // unclipped device outline already ends on the first vertex and needs none.
    if (moves_sent) k.pending_move = 1;
}

}  // namespace pelhor

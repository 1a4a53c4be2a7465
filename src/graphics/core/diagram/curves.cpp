/*
 * Turns tables of data values into curves and markers on the page. Each table routine makes sure
 * the diagram transformation is ready, converts its values with PLVAL, skips undefined ones and
 * ends with PLEND. PLOTAB joins the converted points directly, while PLOSMO feeds them through a
 * sliding window of four points held in the shared spline work area, so a second smooth curve
 * cannot start before the first is done. PLOMAR hands each point to PLSYMB, which decodes a marker
 * number through three packed tables into polylines and hatched fills.
 */
#include "graphics/core/diagram/curves.h"

#include <algorithm>
#include <cmath>

#include "graphics/core/diagram/diagram_state.h"
#include "graphics/core/errors.h"
#include "graphics/core/lines.h"
#include "graphics/core/markers.h"
#include "graphics/core/package_state.h"
#include "graphics/core/transformations.h"

namespace pelhor {

namespace {

std::size_t at(int i) { return static_cast<std::size_t>(i); }

// NaN also counts as undefined, because the comparison is then false.
bool defined(float v) { return v < KAVDIA.undefined; }

// ---- the spline over a window of at most four page points -------------------------------------------

constexpr int WINDOW = 4;

// Tangents are derivatives with respect to chord length, not to a 0..1 parameter, so a tangent
// found in one window can be the start of the next without rescaling. Chord i is a divisor
// throughout, which is why neighbouring points must differ; PLOSMO filters repeats before they get
// here.
struct SplineWork {
    std::array<std::array<float, WINDOW>, 2> p{};       // window points: x, y
    std::array<float, WINDOW> chord{};                  // chord i from point i to i + 1
    std::array<float, WINDOW> sub{}, diagonal{}, super{};
    std::array<std::array<float, WINDOW>, 2> rhs{}, tangent{};
    int k = 0;                                           // points in the window
    bool given_start = false;
    std::array<float, 2> start_tangent{};
};
SplineWork spline;

// SPLSET: chords and the tridiagonal system of the tangents (free or given start, free end).
void SPLSET() {
    auto& s = spline;
    const int k = s.k;
    for (int i = 0; i + 1 < k; ++i)
        s.chord[at(i)] = std::hypot(s.p[0][at(i + 1)] - s.p[0][at(i)], s.p[1][at(i + 1)] - s.p[1][at(i)]);
    for (int c = 0; c < 2; ++c) {
        const auto& p = s.p[at(c)];
        auto& r = s.rhs[at(c)];
        if (s.given_start) {
            s.diagonal[0] = 1.0f;
            s.super[0] = 0.0f;
            r[0] = s.start_tangent[at(c)];
        } else {
            // Free start: the second derivative is zero at the first point, giving t0 + t1 / 2 =
            // 1.5 * slope. The last row states the same condition for the end, so a window of two
            // points with a free start comes out as a straight line.
            s.diagonal[0] = 1.0f;
            s.super[0] = 0.5f;
            r[0] = 1.5f * (p[1] - p[0]) / s.chord[0];
        }
        s.sub[0] = 0.0f;
        // Inner rows make the second derivative continuous at point i. With both chords 1 and
        // coordinates 0, 1, 2 the row is 1, 4, 1 with right side 3 * (1 + 1) = 6, which tangents
        // of 1 satisfy.
        for (int i = 1; i + 1 < k; ++i) {
            const float before = s.chord[at(i - 1)], after = s.chord[at(i)];
            s.sub[at(i)] = after;
            s.diagonal[at(i)] = 2.0f * (before + after);
            s.super[at(i)] = before;
            r[at(i)] = 3.0f / (before * after) *
                       (before * before * (p[at(i + 1)] - p[at(i)]) + after * after * (p[at(i)] - p[at(i - 1)]));
        }
        const int last = k - 1;
        s.sub[at(last)] = 2.0f;
        s.diagonal[at(last)] = 4.0f;
        s.super[at(last)] = 0.0f;
        r[at(last)] = 6.0f * (p[at(last)] - p[at(last - 1)]) / s.chord[at(last - 1)];
    }
}

// SPLSOL: forward elimination (a row with a zero sub-diagonal stays) and back substitution, for both
// coordinates at once.
void SPLSOL() {
    auto& s = spline;
    const int k = s.k;
    // Elimination works on copies, so the system in the work area stays as SPLSET built it. The
    // superdiagonal is not changed by the elimination and is read in place.
    auto diagonal = s.diagonal;
    auto rhs = s.rhs;
    for (int i = 1; i < k; ++i) {
        if (s.sub[at(i)] == 0.0f) continue;
        const float w = s.sub[at(i)] / diagonal[at(i - 1)];
        diagonal[at(i)] -= w * s.super[at(i - 1)];
        for (int c = 0; c < 2; ++c) rhs[at(c)][at(i)] -= w * rhs[at(c)][at(i - 1)];
    }
    for (int c = 0; c < 2; ++c) {
        auto& t = s.tangent[at(c)];
        t[at(k - 1)] = rhs[at(c)][at(k - 1)] / diagonal[at(k - 1)];
        for (int i = k - 2; i >= 0; --i) t[at(i)] = (rhs[at(c)][at(i)] - s.super[at(i)] * t[at(i + 1)]) / diagonal[at(i)];
    }
}

// SPLDRW: interval i of the window as m straight pieces.
void SPLDRW(int i, int m, int code) {
    // Uses the cubic p + t * s + a * t² + b * t³ with s the start tangent, where a and b are set
    // so that it reaches the next point with the tangent there. For d = 2, length = 2 and both
    // tangents 1, a and b are 0 and the piece is straight. The start point is not drawn, so the
    // pen must already stand on it.
    const auto& s = spline;
    const float length = s.chord[at(i)];
    std::array<float, 2> a{}, b{};
    for (int c = 0; c < 2; ++c) {
        const float d = s.p[at(c)][at(i + 1)] - s.p[at(c)][at(i)];
        const float ti = s.tangent[at(c)][at(i)], tk = s.tangent[at(c)][at(i + 1)];
        a[at(c)] = 3.0f * d / (length * length) - (2.0f * ti + tk) / length;
        b[at(c)] = (ti + tk) / (length * length) - 2.0f * d / (length * length * length);
    }
    const float step = length / static_cast<float>(m);
    float t = 0.0f;
    for (int j = 1; j <= m; ++j) {
        t += step;
        std::array<float, 2> q{};
        for (int c = 0; c < 2; ++c)
            q[at(c)] = s.p[at(c)][at(i)] + s.tangent[at(c)][at(i)] * t + a[at(c)] * t * t + b[at(c)] * t * t * t;
        PLDRAW(q[0], q[1], code);
    }
}

// Draws the window's first interval (first_only) or all of them.
void draw_window(bool first_only, int m, int code) {
    auto& s = spline;
    // A lone point between gaps has no interval and leaves nothing on the page.
    if (s.k < 2) return;
    // With a given start the previous window's first interval ended on this point, so the pen is
    // already there; a move is needed just for a new curve.
    if (!s.given_start) PLDRAW(s.p[0][0], s.p[1][0], 0);
    SPLSET();
    SPLSOL();
    const int intervals = first_only ? 1 : s.k - 1;
    for (int i = 0; i < intervals; ++i) SPLDRW(i, m, code);
}

// Drops the window's first point, keeping the tangent there as the next window's given start.
void slide_window() {
    // Must follow draw_window, which computes the tangent at point 1 that is kept here. Reusing it
    // makes the direction continuous across windows, although later points no longer influence it.
    auto& s = spline;
    for (int c = 0; c < 2; ++c) {
        s.start_tangent[at(c)] = s.tangent[at(c)][1];
        for (int i = 0; i + 1 < s.k; ++i) s.p[at(c)][at(i)] = s.p[at(c)][at(i + 1)];
    }
    --s.k;
    s.given_start = true;
}

// ---- marker data ------------------------------------------------------------------------------------

// Vertices of base symbols 0-20 in drawing units, pen code 1 ending an open polyline and 2 a closed
// outline; symbols 21-23 reuse runs of symbols 5, 3 and 4.
struct Vertex {
    int dx, dy, pen;
};
constexpr Vertex SYMBOL_VERTICES[] = {
    // 0 small square
    {-20, -20, 0}, {-20, 20, 0}, {20, 20, 0}, {20, -20, 2},
    // 1 triangle
    {-34, -20, 0}, {34, -20, 0}, {0, 40, 2},
    // 2 large square
    {-40, -40, 0}, {40, -40, 0}, {40, 40, 0}, {-40, 40, 2},
    // 3 diamond
    {0, -40, 0}, {40, 0, 0}, {0, 40, 0}, {-40, 0, 2},
    // 4 circle
    {-37, -15, 0}, {-28, -28, 0}, {-15, -37, 0}, {0, -40, 0}, {15, -37, 0}, {28, -28, 0}, {37, -15, 0}, {40, 0, 0},
    {37, 15, 0}, {28, 28, 0}, {15, 37, 0}, {0, 40, 0}, {-15, 37, 0}, {-28, 28, 0}, {-37, 15, 0}, {-40, 0, 2},
    // 5 flat diamond
    {0, -25, 0}, {40, 0, 0}, {0, 25, 0}, {-40, 0, 2},
    // 6 narrow triangle
    {25, 0, 0}, {0, 40, 0}, {-25, 0, 2},
    // 7 plus
    {0, -40, 0}, {0, 40, 1}, {-40, 0, 0}, {40, 0, 1},
    // 8 cross
    {-40, -40, 0}, {40, 40, 1}, {-40, 40, 0}, {40, -40, 1},
    // 9 fork
    {-34, -20, 0}, {0, 0, 0}, {34, -20, 1}, {0, 0, 0}, {0, 40, 1},
    // 10 small cross
    {-20, -20, 0}, {20, 20, 1}, {-20, 20, 0}, {20, -20, 1},
    // 11 middle cross
    {-28, -28, 0}, {28, 28, 1}, {-28, 28, 0}, {28, -28, 1},
    // 12 flat plus
    {-40, 0, 0}, {40, 0, 1}, {0, 25, 0}, {0, -25, 1},
    // 13 dot
    {-2, -2, 0}, {2, -2, 0}, {2, 2, 0}, {-2, 2, 2},
    // 14 upper part of the triangle
    {23, 0, 0}, {0, 40, 0}, {-23, 0, 2},
    // 15 lower part of the triangle
    {-23, 0, 0}, {-34, -20, 0}, {34, -20, 0}, {23, 0, 2},
    // 16 upper half of the large square
    {40, 0, 0}, {40, 40, 0}, {-40, 40, 0}, {-40, 0, 2},
    // 17 hourglass
    {-40, -40, 0}, {40, -40, 0}, {0, 0, 0}, {40, 40, 0}, {-40, 40, 0}, {0, 0, 2},
    // 18 bow tie of quarter circles
    {28, 28, 0}, {15, 37, 0}, {0, 40, 0}, {-15, 37, 0}, {-28, 28, 0}, {0, 0, 0}, {-28, -28, 0}, {-15, -37, 0},
    {0, -40, 0}, {15, -37, 0}, {28, -28, 0}, {0, 0, 2},
    // 19 left half of the triangle
    {-34, -20, 0}, {0, -20, 0}, {0, 40, 2},
    // 20 right half of the triangle
    {0, -20, 0}, {34, -20, 0}, {0, 40, 2},
};
// The size 103 of the packed array (entry 0 is unused) and the limit 102 in PLSYMB go with this
// count and must change together with it.
static_assert(std::size(SYMBOL_VERTICES) == 102, "the vector table holds 102 vectors");

constexpr std::array<int, 103> build_vectors() {
    std::array<int, 103> v{};
    for (std::size_t i = 0; i < std::size(SYMBOL_VERTICES); ++i) {
        const auto& s = SYMBOL_VERTICES[i];
        // Adding 40 brings offsets of -40..40 to 0..80, two decimal digits each. The vertex {20,
        // -20, 2} becomes 20000 + 6000 + 20 = 26020, and PLSYMB takes it apart again with / and %.
        // An offset outside -40..40 could not be packed this way.
        v[i + 1] = s.pen * 10000 + (s.dx + 40) * 100 + (s.dy + 40);
    }
    return v;
}

// A unit of marker drawing in page units per millimetre (from MMLENG "PAGE"), along x.
float page_units_per_mm() {
    float mx = 0, my = 0;
    MMLENG("PAGE", 4, mx, my);
    return mx;
}

}  // namespace

const std::array<int, 103> marker_vectors = build_vectors();
// Each entry is first vector * 100 + number of vectors, counted from 1: 1616 is the circle,
// vectors 16 to 31. The last three start inside another symbol's run and reach its closing vertex,
// so 2309 gives the upper half of the circle.
const std::array<int, 24> base_symbols{104,  503,  804,  1204, 1616, 3204, 3603, 3904, 4304, 4705, 5204,  5604,
                                       6004, 6404, 6803, 7104, 7504, 7906, 8512, 9703, 10003, 3303, 1303, 2309};
// Indexed by marker number modulo 100. An entry below 100 is one part, a larger one is first part
// * 100 + second part, so symbol 0 unturned can be the first part only when it stands alone. A
// part is quarter turns * 25 + base symbol: 51 is symbol 1 after two turns. The remainder 24 must
// not occur, as base_symbols ends at 23.
const std::array<int, 90> marker_table{
    0,    1,    51,   7,    8,    2,    3,    4,    708,  703,  700,  901,  5951, 1205, 3730, 702,  703,  704,
    904,  5904, 800,  901,  5951, 5,    30,   802,  1003, 1104, 104,  5104, 1300, 1301, 1351, 1305, 1330, 1302,
    1303, 1304, 504,  3004, 0,    1,    51,   5,    30,   2,    3,    4,    1702, 4202, 0,    1401, 6551, 2105,
    630,  1602, 2203, 2304, 1804, 4304, 0,    1501, 6451, 7105, 5630, 6602, 7203, 7304, 104,  5104, 0,    1901,
    7051, 8105, 9630, 9102, 9703, 9804, 504,  3004, 0,    2001, 6951, 3105, 4630, 4102, 4703, 4804, 502,  3002};

float PLVAL(int direction, std::span<const float> table, int i) {
    if (i < 1 || at(i) > table.size()) return KAVDIA.undefined;  // beyond the caller's table: a gap
    const float v = table[at(i - 1)];
    // An undefined value is passed on unscaled, so callers can still recognise it after the
    // conversion.
    if (!defined(v)) return v;
    const auto& t = KAVDIA.transformation;
    return t(direction, direction) * v + t(direction, 4);
}

void PLDRAW(float x, float y, int code) {
    // Code -1 suppresses the call completely, so the pen position does not follow the curve
    // either.
    if (code == -1) return;
    LINE(x, y, code);
}

void PLPOLY(std::span<const float> x, std::span<const float> y, int n, int closed, int code) {
    // The count is cut to the shorter table, so a too large n reads nothing beyond either span.
    n = std::min<int>({n, static_cast<int>(x.size()), static_cast<int>(y.size())});
    if (n < 1) return;
    LINE(x[0], y[0], 0);
    for (int i = 1; i < n; ++i) LINE(x[at(i)], y[at(i)], code);
    if (closed == 1) LINE(x[0], y[0], code);
}

void PLEND() {
    float x = 0, y = 0, z = 0;
    // Keeps the y that DATUSR returns and replaces x by the end of the page range, so what was
    // drawn last decides the height of this final move.
    DATUSR(x, y, z);
    LINE(KAVDIA.page_range[0][1], y, 0);
}

void PLOTAB(std::span<const float> x, std::span<const float> y, int n, int code) {
    PLENTR(diagram_routine::PLOTAB);
    // PLARG takes the position of the argument that the next KVRNGE checks, here n as the third;
    // keep the number in step with the parameter list.
    PLARG(3);
    KVRNGE(n, 1, 10000);
    if (KAVDIA.transformation_ready == 0) PLTRAN();
    int pending = 0;
    for (int i = 1; i <= n; ++i) {
        const float px = PLVAL(1, x, i), py = PLVAL(2, y, i);
        if (!defined(px) || !defined(py)) {
            // The point after a gap is reached by a move, not a line. A defined point with gaps on
            // both sides therefore draws nothing.
            pending = 0;
            continue;
        }
        PLDRAW(px, py, pending);
        pending = code;
    }
    PLEND();
    PLEXIT();
}

void PLOSMO(std::span<const float> x, std::span<const float> y, int n, int m, int code) {
    PLENTR(diagram_routine::PLOSMO);
    PLARG(3);
    KVRNGE(n, 2, 10000);
    PLARG(4);
    KVRNGE(m, 1, 100);
    if (KAVDIA.transformation_ready == 0) PLTRAN();
    auto& s = spline;
    s.k = 0;
    // The work area still holds the state of the previous curve, so both the count and the start
    // flag need resetting.
    s.given_start = false;
    for (int i = 1; i <= n; ++i) {
        const float px = PLVAL(1, x, i), py = PLVAL(2, y, i);
        bool point = defined(px) && defined(py);
        bool repeat = false;
        // A point equal to its predecessor would give a chord of length 0 and a division by it. It
        // ends the curve instead, and a new one with a free start begins at the same place, so
        // repeating a point in the data makes a corner.
        if (point && s.k > 0 &&
            std::fabs(px - s.p[0][at(s.k - 1)]) + std::fabs(py - s.p[1][at(s.k - 1)]) == 0.0f) {
            point = false;
            repeat = true;
        }
        if (!point) {
            // The points still waiting in the window are drawn in full before it is emptied, since
            // nothing after the gap may influence them.
            draw_window(false, m, code);
            if (repeat) {
                s.p[0][0] = s.p[0][at(s.k - 1)];
                s.p[1][0] = s.p[1][at(s.k - 1)];
                s.k = 1;
            } else {
                s.k = 0;
            }
            s.given_start = false;
            continue;
        }
        s.p[0][at(s.k)] = px;
        s.p[1][at(s.k)] = py;
        ++s.k;
        // At the last point the window is left whole for the final call below. With n = 6, point 4
        // draws interval 1-2, point 5 draws 2-3, and the final call draws 3-4, 4-5 and 5-6.
        if (s.k == WINDOW && i < n) {
            draw_window(true, m, code);
            slide_window();
        }
    }
    draw_window(false, m, code);
    PLEND();
    PLEXIT();
}

void PLOLIN(float x, float y, int code) {
    PLENTR(diagram_routine::PLOLIN);
    float px = 0, py = 0;
    PLOPAG(x, y, px, py);
    PLDRAW(px, py, code);
    PLEXIT();
}

void MIMATB(std::span<const float> x, int n, int stride, float& minimum, float& maximum) {
    PLENTR(diagram_routine::MIMATB);
    PLARG(2);
    KVRNGE(n, 1, 10000);
    // If no element is below 1.0e30 these values are returned as they are, with minimum above
    // maximum, which a caller can test for.
    minimum = 1.0e30f;
    maximum = -1.0e30f;
    for (int i = 1; i <= n; ++i) {
        // Stride counts elements: n = 3 with stride 2 reads elements 1, 3 and 5. The 64-bit
        // product keeps a large stride from overflowing before the bounds test.
        const long long index = 1 + static_cast<long long>(i - 1) * stride;
        // elements beyond the caller's table are not read
        if (index < 1 || index > static_cast<long long>(x.size())) break;
        const float v = x[static_cast<std::size_t>(index - 1)];
        if (v < 1.0e30f) {
            maximum = std::max(maximum, v);
            minimum = std::min(minimum, v);
        }
    }
    PLEXIT();
}

void PLOMAR(std::span<const float> x, std::span<const float> y, int n, int marker) {
    PLENTR(diagram_routine::PLOMAR);
    PLARG(3);
    KVRNGE(n, 1, 10000);
    PLARG(4);
    KVRNGE(marker, -255, 255);
    if (KAVDIA.transformation_ready == 0) PLTRAN();
    // Negative asks PLSYMB to work out the size; it writes the result back through the reference,
    // so the first marker sets it and the others reuse it.
    float size = -1.0f;
    std::array<float, 2> last{0.5f, 0.5f};
    for (int i = 1; i <= n; ++i) {
        const float px = PLVAL(1, x, i), py = PLVAL(2, y, i);
        if (!defined(px) || !defined(py)) continue;
        PLSYMB(marker, px, py, size, 0);
        last = {px, py};
    }
    // Symbols leave the pen somewhere on their outline, so it returns to the last marker's centre
    // before PLEND. Without a defined point it goes to the start value 0.5, 0.5.
    LINE(last[0], last[1], 0);
    PLEND();
    PLEXIT();
}

void PLUSYM() {}

void PLSYMB(int marker, float x, float y, float& size, int /*blank*/) {
    int m = 0;
    bool filled = false;
    if (marker < 0) {
        PLUSYM();
    } else {
        m = marker % 100;
        if (m >= 90) m = 0;
        // The hundreds fill just the symbols 0 to 7: 103 is symbol 3 filled, while 110 is the same
        // as 10. Numbers from 40 on have a filled first part by themselves, and 90 to 99 have
        // already become 0, so 95 is open and 195 is filled.
        filled = m >= 40 || (m < 8 && marker > 99);
    }
    if (size < 0.0f) {
        float marker_size = 0;
        DATMAR(marker_size);
        float millimetres = 3.0f;
        if (marker_size > 0.0f) {
            float mx = 0, my = 0;
            MMLENG("NDC", 3, mx, my);
            millimetres = marker_size / mx;
        }
        size = millimetres * page_units_per_mm();
    }
    // Symbol coordinates run from -40 to 40, so 80 drawing units make up the full marker size.
    const float unit = size / 80.0f;
    const int entry = marker_table[at(m)];
    const std::array<int, 2> parts{entry < 100 ? entry : entry / 100, entry < 100 ? -1 : entry % 100};
    std::array<float, 32> px{}, py{};
    for (int part = 0; part < 2; ++part) {
        const int p = parts[at(part)];
        if (p < 0) break;
        const int turns = p / 25;
        const int symbol = base_symbols[at(p % 25)];
        const int first = symbol / 100, count = symbol % 100;
        int points = 0;
        for (int v = first; v < first + count && v <= 102; ++v) {
            const int word = marker_vectors[at(v)];
            const int pen = word / 10000;
            const float dx = static_cast<float>((word / 100) % 100 - 40) * unit;
            const float dy = static_cast<float>(word % 100 - 40) * unit;
            float du = dx, dv = dy;
            switch (turns % 4) {
            // One turn takes (0, 40) to (40, 0); offsets are turned before the marker's position
            // is added, so the symbol rotates about its own centre.
            case 1: du = dy; dv = -dx; break;
            case 2: du = -dx; dv = -dy; break;
            case 3: du = -dy; dv = dx; break;
            default: break;
            }
            if (points < 32) {
                px[at(points)] = x + du;
                py[at(points)] = y + dv;
                ++points;
            }
            if (pen == 1) {
                PLPOLY(px, py, points, 0, 1);
                points = 0;
            } else if (pen == 2) {
                // Just the first part is filled, the second stays an outline. Marker 51 has entry
                // 1401: part 14, the top of the triangle, is hatched and then part 1 draws the
                // whole triangle.
                if (filled && part == 0) {
                    auto& d = KAVDIA;
                    const int families = d.hatch_families;
                    const float offset = d.hatch_family_offset;
                    d.hatch_families = 1;
                    d.hatch_family_offset = 0.0f;
                    PLHATC(std::span<float>(px.data(), at(points)), std::span<float>(py.data(), at(points)), points, {},
                           0, px[0], py[0], 0.3f * page_units_per_mm(), 0.0f, 1);
                    d.hatch_families = families;
                    d.hatch_family_offset = offset;
                }
                PLPOLY(px, py, points, 1, 1);
                // Emptying the buffer lets the next vertex start a new polyline within the same
                // symbol, as the two strokes of the plus need.
                points = 0;
            }
        }
    }
}

}  // namespace pelhor

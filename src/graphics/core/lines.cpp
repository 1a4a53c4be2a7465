/*
 * Carries lines, steps and moves from user coordinates to driver instructions. The line routines
 * go through KVLINE, which updates the user current point, runs the entry check and checks the
 * code; KVPNT then transforms, clips and sends. Between calls KAVCTL holds the undivided window
 * point where the next segment starts, and pending_move, which holds a move back until something
 * visible is drawn. KVOUTR and KVOUTS test offsets with the same outcodes but draw nothing.
 */
#include "graphics/core/lines.h"

#include "graphics/core/driver_interface.h"
#include "graphics/core/errors.h"
#include "graphics/core/package_state.h"
#include "graphics/core/transformations.h"

namespace pelhor {

namespace {

constexpr float SMALL_W = 1.0e-6f;

std::array<float, 3> divided(const std::array<float, 4>& p) {
    if (p[3] == 1.0f) return {p[0], p[1], p[2]};
    return {p[0] / p[3], p[1] / p[3], p[2] / p[3]};
}

bool three_dimensional() { return KAVCTL.window_dimensions != 2; }

}  // namespace

int KVOUTC(const std::array<float, 3>& p) {
    const auto& c = KAVCTL;
    int k = 0;
    if (p[0] > c.window_upper[0]) k |= 2;
    else if (p[0] < c.window_lower[0]) k |= 1;
    if (p[1] > c.window_upper[1]) k |= 8;
    else if (p[1] < c.window_lower[1]) k |= 4;
    if (three_dimensional()) {
        if (p[2] > c.window_upper[2]) k |= 32;
        else if (p[2] < c.window_lower[2]) k |= 16;
    }
    return k;
}

void KVCEND(std::array<float, 3>& p, const std::array<float, 3>& q, int k) {
    // The highest set bit wins, so z is cut before y and y before x. k must not be 0: the search
    // would end at bit 1 and cut at the lower x bound.
    int bit = 32;
    while (bit > 1 && (k & bit) == 0) bit >>= 1;
    const int d = bit >= 16 ? 2 : bit >= 4 ? 1 : 0;
    const auto du = static_cast<std::size_t>(d);
    const float bound = (bit == 1 || bit == 4 || bit == 16) ? KAVCTL.window_lower[du] : KAVCTL.window_upper[du];
    // With p at x = 1.5, q at 0.5 and an upper bound of 1, t is 0.5 and the other coordinates move
    // half way to q.
    const float t = (p[du] - bound) / (p[du] - q[du]);
    for (std::size_t e = 0; e < 3; ++e)
        if (e != du) p[e] += t * (q[e] - p[e]);
    // Stored exactly rather than computed, so rounding cannot leave the point outside this
    // boundary and set the same bit again.
    p[du] = bound;
}

int KVCLIP(std::array<float, 3>& s, std::array<float, 3>& q, const std::array<float, 4>& hs,
           const std::array<float, 4>& hq) {
    if (three_dimensional() && !(hs[3] >= SMALL_W && hq[3] >= SMALL_W)) {
        // a segment reaching behind the eye: cut it where it crosses the plane Z = zmax W
        if (hs[3] < SMALL_W && hq[3] < SMALL_W) return 4;
        const float zmax = KAVCTL.window_upper[2];
        const bool start_visible = hs[3] >= SMALL_W;
        if ((start_visible ? s : q)[2] > zmax) return 4;
        const auto& n = start_visible ? hs : hq;  // the visible end
        const auto& o = start_visible ? hq : hs;
        // Both ends are measured by zmax W - Z, and t is where that reaches 0. With zmax 1, a
        // visible end Z = 0, W = 1 and a hidden end Z = 1, W = -1, t is 1/3; Z and W are then both
        // 1/3, which divides to zmax.
        const float t = (n[3] * zmax - n[2]) / ((n[3] * zmax - n[2]) - o[3] * zmax + o[2]);
        const float w = n[3] + t * (o[3] - n[3]);
        std::array<float, 3>& hidden = start_visible ? q : s;
        const float x = (n[0] + t * (o[0] - n[0])) / w, y = (n[1] + t * (o[1] - n[1])) / w;
        hidden[0] = x;
        hidden[1] = y;
        hidden[2] = zmax;
    }
    int a = KVOUTC(s), b = KVOUTC(q);
    if (a == 0 && b == 0) return 0;
    bool start_moved = false, end_moved = false;
    for (int i = 0; i < 3 && a != 0; ++i) {
        // A shared bit puts both ends beyond one boundary, so nothing can show. Without it the
        // ends differ along the axis being cut, and KVCEND does not divide by zero.
        if ((a & b) != 0) return 4;
        KVCEND(s, q, a);
        start_moved = true;
        a = KVOUTC(s);
    }
    for (int i = 0; i < 3 && b != 0; ++i) {
        KVCEND(q, s, b);
        end_moved = true;
        b = KVOUTC(q);
    }
    return (start_moved ? 1 : 0) + (end_moved ? 2 : 0);
}

void KVPNT(std::array<float, 4> p, int m, int c) {
    auto& k = KAVCTL;
    if (k.transformation_not_identity != 0) KVXFPT(k.total_transformation, p, p);
    // A step has w = 0, so the matrix adds no translation to it; adding the undivided current
    // point restores w. A negative mode skips this and is then treated by its absolute value.
    if (m > 0)
        for (std::size_t i = 0; i < 4; ++i) p[i] += k.current_point_h[i];
    m = m < 0 ? -m : m;
    int status = 0;
    if (c != 0) {
        std::array<float, 3> q = divided(p);
        bool visible = true;
        if (k.pending_move != 0 || k.clipping != 0) {
            std::array<float, 3> s = divided(k.current_point_h);
            if (k.clipping != 0) status = KVCLIP(s, q, k.current_point_h, p);
            if (status == 4) {
                visible = false;
            } else if (k.pending_move != 0 || status == 1 || status == 3) {
                // The device pen is not at the segment's start after a deferred move or when
                // clipping has shifted the start, so a move goes first.
                KVEMID(5, 1, std::span<const float>(s), 3);
            }
        }
        if (visible) {
            if (c != k.last_line_code) {
                k.last_line_code = c;
                KVEMIA(8, 1, c);
            }
            KVEMID(5, m == 2 ? 5 : m == 3 ? 9 : 3, std::span<const float>(q), 3);
            k.pending_move = 0;
            // A visible mode 3 point leaves the current point where it was.
            if (m == 3) return;
        }
    }
    // The unclipped end is kept, so the next segment starts from the true point. If this end was
    // cut or nothing was visible, the pen is elsewhere and the next draw needs a move.
    k.current_point_h = p;
    if (c == 0 || status >= 2) k.pending_move = 1;
}

void KVLINE(int routine, int relative, std::array<float, 3> point, int code, int code_argument) {
    auto& k = KAVCTL;
    std::array<float, 4> p{point[0], point[1], point[2], 1.0f};
    if (relative != 0) {
        // This comes before the entry check, so once the package is initialised a call refused for
        // want of a picture still moves the user point.
        for (std::size_t i = 0; i < 3; ++i) k.current_point[i] += point[i];
        p[3] = 0.0f;
    } else {
        k.current_point = point;
    }
    if (!KVENTR(routine, 0)) return;
    if (code < 0 || code > 255) {
        k.argument_number() = code_argument;
        KVRNGE(code, 0, 255);
    }
    KVPNT(p, relative != 0 ? 1 : 0, code);
}

void LINE(float x, float y, int code) {
    KVLINE(kavi_routine::LINE, 0, {x, y, KAVCTL.current_point[2]}, code, 3);
}

void LINER(float dx, float dy, int code) { KVLINE(kavi_routine::LINER, 1, {dx, dy, 0.0f}, code, 3); }

void LINE3(float x, float y, float z, int code) { KVLINE(kavi_routine::LINE3, 0, {x, y, z}, code, 4); }

void CLICTL(int on) {
    if (!KVENTR(kavi_routine::CLICTL, -1)) return;
    KAVCTL.argument_number() = 1;
    KAVCTL.clipping = KVRNGE(on, 0, 1) == 1 ? 1 : 0;
}

int KVOUTR(const std::array<float, 3>& offset) {
    const auto& k = KAVCTL;
    std::array<float, 4> v{offset[0], offset[1], offset[2], 0.0f};
    if (k.transformation_not_identity != 0) KVXFPT(k.total_transformation, v, v);
    std::array<float, 4> p{};
    for (std::size_t i = 0; i < 4; ++i) p[i] = v[i] + k.current_point_h[i];
    // A point behind the eye gets every bit, so it never clears a boundary shared by the other
    // points in KVOUTS.
    if (three_dimensional() && p[3] < SMALL_W) return 63;
    return KVOUTC(divided(p));
}

int KVOUTS(std::span<const std::array<float, 3>> offsets) {
    int all = 63;
    bool any = false;
    for (const auto& o : offsets) {
        const int code = KVOUTR(o);
        if (code != 0) any = true;
        // Codes 2 and 10 leave 2, all beyond xmax, giving 4; codes 2 and 1 leave 0, giving 1 at
        // once, since later points cannot bring a bit back. An empty set gives 0.
        all &= code;
        if (code != 0 && all == 0) return 1;
    }
    if (all != 0 && !offsets.empty()) return 4;
    return any ? 1 : 0;
}

}  // namespace pelhor

#include "plots/curves/curve_distances.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>
#include <vector>

#include "numerics/geometry.h"

namespace pelhor {

// ---- vectors of three reals

void VSUB(std::span<const float> a, std::span<const float> b, std::span<float> c) {
    for (std::size_t i = 0; i < 3; ++i) c[i] = b[i] - a[i];
}

void VUNIT(std::span<const float> a, std::span<float> u) {
    const float len = VLEN(a);
    for (std::size_t i = 0; i < 3; ++i) u[i] = len > 0.0f ? a[i] / len : 0.0f;
}

float VDOT(std::span<const float> a, std::span<const float> b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

float VLEN(std::span<const float> a) { return std::sqrt(VDOT(a, a)); }

void VCOPY(std::span<const float> a, std::span<float> b, int n) {
    for (std::size_t i = 0; i < static_cast<std::size_t>(std::max(n, 0)); ++i) b[i] = a[i];
}

void PTONLN(std::span<const float> a, std::span<const float> d, float t, std::span<float> p) {
    for (std::size_t i = 0; i < 3; ++i) p[i] = a[i] + t * d[i];
}

namespace {

Point3 sub(const Point3& a, const Point3& b) {
    Point3 c{};
    VSUB(a, b, c);
    return c;
}

Point3 unit(const Point3& a) {
    Point3 u{};
    VUNIT(a, u);
    return u;
}

Point3 cross(const Point3& a, const Point3& b) {
    Point3 c{};
    CROSS3(a, b, c);
    return c;
}

float distance(const Point3& a, const Point3& b) { return VLEN(sub(a, b)); }

// Point k (0-based) of a table of points, three reals each.
Point3 point_at(std::span<const float> points, int k) {
    const auto i = static_cast<std::size_t>(3 * k);
    return {points[i], points[i + 1], points[i + 2]};
}

bool enough_points(std::span<const float> points, int count) {
    return count >= 2 && points.size() >= static_cast<std::size_t>(3) * static_cast<std::size_t>(count);
}

// The value a distance search starts from: the single-precision value just below 1.0E6.
constexpr float kNoDistance = 999999.875f;

// The start of a search over the segment pairs of two curves: status 0 and the distance at its start
// value, or status -1 (and false) when a curve has fewer than two points or fewer points than its count.
bool start_search(std::span<const float> points1, std::span<const float> points2, int count1, int count2,
                  CurveDistance& result, int& status) {
    status = 0;
    if (!enough_points(points1, count1) || !enough_points(points2, count2)) {
        status = -1;
        return false;
    }
    result = CurveDistance{};
    result.distance = kNoDistance;
    return true;
}

// The axis-aligned box of a segment, and the squared distance between two boxes.
struct Box {
    Point3 lo{}, hi{};
    Box() = default;
    Box(const Point3& a, const Point3& b) {
        for (std::size_t i = 0; i < 3; ++i) {
            lo[i] = std::min(a[i], b[i]);
            hi[i] = std::max(a[i], b[i]);
        }
    }
    float gap2(const Box& o) const {
        float sum = 0.0f;
        for (std::size_t i = 0; i < 3; ++i) {
            const float g = std::max({0.0f, o.lo[i] - hi[i], lo[i] - o.hi[i]});
            sum += g * g;
        }
        return sum;
    }
};

}  // namespace

bool BETW3(const Point3& p, const Point3& a, const Point3& b) {
    const float length = distance(a, b);
    return distance(p, a) <= length && distance(p, b) <= length;
}

float PTSEG(const Point3& c, const Point3& a, const Point3& b, Point3& foot, bool& within) {
    const Point3 d = sub(a, b);
    const float length = VLEN(d);
    if (length <= 0.0f) {
        // a segment of zero length is its one point
        foot = a;
        within = true;
        return distance(c, a);
    }
    const Point3 f = cross(sub(a, c), d);
    const float dist = VLEN(f) / length;
    // f x d points from c towards the line, across it
    PTONLN(c, unit(cross(f, d)), dist, foot);
    within = BETW3(foot, a, b);
    return dist;
}

float SEGDIS(const Point3& p1, const Point3& p2, const Point3& q1, const Point3& q2, Point3& on_p, Point3& on_q) {
    const Point3 u1 = unit(sub(p1, p2)), u2 = unit(sub(q1, q2));
    float result = 1.0e6f;
    const float l1 = VLEN(u1), l2 = VLEN(u2);
    if (l1 > 0.0f && l2 > 0.0f && std::fabs(VDOT(u1, u2)) / (l1 * l2) <= 0.9999f) {
        // the common perpendicular: the line where the plane through A along n meets the plane
        // through B along n, n the direction normal to both segments
        const Point3 n = cross(u1, u2);
        const float h1 = VDOT(n, p2), h2 = VDOT(n, q2);
        const Point3 m1 = cross(u1, n), m2 = cross(u2, n);
        const Point3 w = cross(m1, m2);
        const float g1 = VDOT(m1, p2), g2 = VDOT(m2, q2);
        // a point of it in the coordinate plane across n's largest component
        const float ax = std::fabs(n[0]), ay = std::fabs(n[1]), az = std::fabs(n[2]);
        const std::size_t m = ax >= ay && ax >= az ? 0 : (ay > az ? 1 : 2);
        const std::size_t i = m == 0 ? 1 : 0, j = m == 2 ? 1 : 2;
        const float det = m1[i] * m2[j] - m1[j] * m2[i];
        const float nw = VDOT(n, w);
        if (det != 0.0f && nw != 0.0f) {
            Point3 x0{};
            x0[i] = (g1 * m2[j] - m1[j] * g2) / det;
            x0[j] = (m1[i] * g2 - g1 * m2[i]) / det;
            Point3 foot1{}, foot2{};
            PTONLN(x0, w, (h1 - VDOT(n, x0)) / nw, foot1);
            PTONLN(x0, w, (h2 - VDOT(n, x0)) / nw, foot2);
            if (BETW3(foot1, p1, p2) && BETW3(foot2, q1, q2)) {
                on_p = foot1;
                on_q = foot2;
                return std::fabs(h1 - h2) / VLEN(n);
            }
        }
    }
    // an end point against the other segment
    Point3 foot{};
    bool within = false;
    for (const Point3* q : {&q2, &q1}) {
        const float d = PTSEG(*q, p1, p2, foot, within);
        if (within && d < result) {
            result = d;
            on_p = foot;
            on_q = *q;
        }
    }
    for (const Point3* p : {&p2, &p1}) {
        const float d = PTSEG(*p, q1, q2, foot, within);
        if (within && d < result) {
            result = d;
            on_p = *p;
            on_q = foot;
        }
    }
    // End point against end point. These are compared even when a foot fell within its segment: two
    // segments whose nearest ends almost meet can have another end facing the other segment from
    // far away, and that distance alone would be the wrong answer.
    const std::pair<const Point3*, const Point3*> ends[4] = {{&p2, &q2}, {&p2, &q1}, {&p1, &q2}, {&p1, &q1}};
    for (const auto& [p, q] : ends) {
        const float d = distance(*p, *q);
        if (d < result) {
            result = d;
            on_p = *p;
            on_q = *q;
        }
    }
    return result;
}

void DIST2L(int /*msg_unit*/, std::span<const float> points1, std::span<const float> points2, int start1, int start2,
            int count1, int count2, CurveDistance& result, int& status) {
    if (!start_search(points1, points2, count1, count2, result, status)) return;
    // Bounding boxes of curve 2's segments: a pair whose boxes lie farther apart than the best
    // distance so far cannot give a smaller one and is not measured. The margin keeps the rounding
    // of the box test from leaving out a pair that the measure would have taken.
    std::vector<Box> boxes2(static_cast<std::size_t>(count2 - 1));
    for (int j = 0; j < count2 - 1; ++j)
        boxes2[static_cast<std::size_t>(j)] = Box(point_at(points2, j), point_at(points2, j + 1));
    Point3 on1{}, on2{};
    for (int i = 0; i < count1 - 1; ++i) {
        const Point3 p1 = point_at(points1, i), p2 = point_at(points1, i + 1);
        const Box box1(p1, p2);
        for (int j = 0; j < count2 - 1; ++j) {
            const float bound = result.distance * (1.0f + 1.0e-4f) + 1.0e-4f;
            if (box1.gap2(boxes2[static_cast<std::size_t>(j)]) > bound * bound) continue;
            const float d = SEGDIS(p1, p2, point_at(points2, j), point_at(points2, j + 1), on1, on2);
            if (d < result.distance) {
                result.distance = d;
                result.element1 = start1 + i;
                result.element2 = start2 + j;
                result.point1 = on1;
                result.point2 = on2;
            }
        }
    }
}

// ---- plan view

bool LINXY(const Point3& p1, const Point3& p2, PlanLine& line) {
    line.a = p2[1] - p1[1];
    line.b = p1[0] - p2[0];
    line.c = line.a * p1[0] + line.b * p1[1];
    return line.a != 0.0f || line.b != 0.0f;
}

bool PARXY(const PlanLine& l1, const PlanLine& l2) {
    const float smaller = std::min(std::hypot(l1.a, l1.b), std::hypot(l2.a, l2.b));
    return std::fabs(l1.a * l2.b - l1.b * l2.a) < 0.0001f * smaller;
}

namespace {

// True when the plan point lies on the plan line, up to the rounding of its terms.
bool on_plan_line(const PlanLine& l, float x, float y) {
    const float ax = l.a * x, by = l.b * y;
    return std::fabs(ax + by - l.c) <= 1.0e-6f * (std::fabs(ax) + std::fabs(by) + std::fabs(l.c));
}

}  // namespace

bool COLXY(const PlanLine& l1, const PlanLine& l2) {
    // the coefficients are proportional when a point of line 2 satisfies line 1
    const float n2 = l2.a * l2.a + l2.b * l2.b;
    if (n2 <= 0.0f) return false;
    return on_plan_line(l1, l2.a * l2.c / n2, l2.b * l2.c / n2);
}

void SOLV2(const PlanLine& l1, const PlanLine& l2, float& x, float& y) {
    const float det = l1.a * l2.b - l1.b * l2.a;
    x = (l1.c * l2.b - l1.b * l2.c) / det;
    y = (l1.a * l2.c - l1.c * l2.a) / det;
}

float HDIST2(const Point3& a, const Point3& b) { return std::hypot(b[0] - a[0], b[1] - a[1]); }

bool BETWXY(float x, float y, const Point3& p1, const Point3& p2) {
    const Point3 p{x, y, 0.0f};
    const float length = HDIST2(p1, p2);
    return HDIST2(p, p1) <= length && HDIST2(p, p2) <= length;
}

float ZATXY(const Point3& p1, const Point3& p2, float x, float y, float other) {
    if (p1[0] != p2[0]) return p1[2] + (x - p1[0]) / (p2[0] - p1[0]) * (p2[2] - p1[2]);
    if (p1[1] != p2[1]) return p1[2] + (y - p1[1]) / (p2[1] - p1[1]) * (p2[2] - p1[2]);
    // a vertical segment: the height of it nearest to the other curve's (which it may span)
    return std::clamp(other, std::min(p1[2], p2[2]), std::max(p1[2], p2[2]));
}

void VERDIS(int /*msg_unit*/, std::span<const float> points1, std::span<const float> points2, int start1, int start2,
            int count1, int count2, CurveDistance& result, int& status) {
    if (!start_search(points1, points2, count1, count2, result, status)) return;
    bool found = false;
    auto take = [&](float d, const Point3& on1, const Point3& on2, int i, int j) {
        if (d >= result.distance) return;
        found = true;
        result.distance = d;
        result.point1 = on1;
        result.point2 = on2;
        result.element1 = start1 + i;
        result.element2 = start2 + j;
    };
    // vertical distance between a vertical segment standing at its plan point and a sloping one
    auto vertical_against = [](const Point3& v1, const Point3& v2, const PlanLine& line, const Point3& s1,
                               const Point3& s2, Point3& on_v, Point3& on_s) {
        const float x = v1[0], y = v1[1];
        if (!on_plan_line(line, x, y) || !BETWXY(x, y, s1, s2)) return false;
        const float zs = ZATXY(s1, s2, x, y, 0.0f);
        on_s = {x, y, zs};
        on_v = {x, y, ZATXY(v1, v2, x, y, zs)};
        return true;
    };
    Point3 on1{}, on2{};
    for (int i = 0; i < count1 - 1; ++i) {
        const Point3 p1 = point_at(points1, i), p2 = point_at(points1, i + 1);
        PlanLine l1;
        const bool sloping1 = LINXY(p1, p2, l1);
        for (int j = 0; j < count2 - 1; ++j) {
            const Point3 q1 = point_at(points2, j), q2 = point_at(points2, j + 1);
            PlanLine l2;
            const bool sloping2 = LINXY(q1, q2, l2);
            if (sloping1 && sloping2) {
                if (!PARXY(l1, l2)) {
                    float x = 0, y = 0;
                    SOLV2(l1, l2, x, y);
                    if (BETWXY(x, y, p1, p2) && BETWXY(x, y, q1, q2)) {
                        const float z1 = ZATXY(p1, p2, x, y, 0.0f), z2 = ZATXY(q1, q2, x, y, 0.0f);
                        take(std::fabs(z2 - z1), {x, y, z1}, {x, y, z2}, i, j);
                    }
                } else if (COLXY(l1, l2) && (BETWXY(q1[0], q1[1], p1, p2) || BETWXY(q2[0], q2[1], p1, p2))) {
                    const float d = SEGDIS(p1, p2, q1, q2, on1, on2);
                    take(d, on1, on2, i, j);
                }
            } else if (sloping2) {
                if (vertical_against(p1, p2, l2, q1, q2, on1, on2)) take(std::fabs(on2[2] - on1[2]), on1, on2, i, j);
            } else if (sloping1) {
                if (vertical_against(q1, q2, l1, p1, p2, on2, on1)) take(std::fabs(on2[2] - on1[2]), on1, on2, i, j);
            } else if (p1[0] == q1[0] && p1[1] == q1[1]) {
                const float d = SEGDIS(p1, p2, q1, q2, on1, on2);
                take(d, on1, on2, i, j);
            }
        }
    }
    if (!found) result.distance = -1.0f;
}

// ---- horizontal distance, point to curve

int PTLINH(const Point3& p, const Point3& a, const Point3& b, Point3& foot) {
    const float dx = b[0] - a[0], dy = b[1] - a[1];
    const float length2 = dx * dx + dy * dy;
    const float t = length2 > 0.0f ? ((p[0] - a[0]) * dx + (p[1] - a[1]) * dy) / length2 : 0.0f;
    foot = {a[0] + t * dx, a[1] + t * dy, a[2] + t * (b[2] - a[2])};
    const float length = std::sqrt(length2);
    if (HDIST2(foot, b) > length) return FOOT_BEFORE;
    if (HDIST2(foot, a) > length) return FOOT_AFTER;
    return FOOT_WITHIN;
}

float PTCURV(const Point3& p, const Point3& a, const Point3& b, Point3& foot, int& code) {
    code = PTLINH(p, a, b, foot);
    const float dx = b[0] - a[0], dy = b[1] - a[1];
    const float length = std::hypot(dx, dy);
    // a segment standing vertically has no side: its distance is the plan distance to it
    if (length <= 0.0f) return HDIST2(p, a);
    return (dx * (p[1] - a[1]) - dy * (p[0] - a[0])) / length;
}

void HORDIS(std::span<const float> points1, std::span<const float> points2, int start1, int start2, int count2,
            CurveDistance& result, int& status) {
    if (points1.size() < 3 || !enough_points(points2, count2)) {
        status = -1;
        return;
    }
    result = CurveDistance{};
    const Point3 p = point_at(points1, 0);
    result.element1 = start1;
    result.point1 = p;

    // the node of curve 2 nearest to P in plan view (the first of equals)
    int near = 0;
    float nearest = HDIST2(p, point_at(points2, 0));
    for (int k = 1; k < count2; ++k) {
        const float d = HDIST2(p, point_at(points2, k));
        if (d < nearest) {
            nearest = d;
            near = k;
        }
    }
    const Point3 node = point_at(points2, near);
    const bool first = near == 0, last = near == count2 - 1;
    result.element2 = start2 + near;
    result.point2 = node;
    status = 0;
    if (nearest == 0.0f) {
        result.distance = 0.0f;
        return;
    }

    // the segments on either side of that node
    float best = 10000.0f;
    Point3 foot{};
    int code_before = FOOT_WITHIN, code_after = FOOT_WITHIN;
    bool found = false;
    if (!first) {
        const float s = PTCURV(p, point_at(points2, near - 1), node, foot, code_before);
        if (code_before == FOOT_WITHIN && std::fabs(s) < std::fabs(best)) {
            best = s;
            found = true;
            result.element2 = start2 + near - 1;
            result.point2 = foot;
        }
    }
    if (!last) {
        const float s = PTCURV(p, node, point_at(points2, near + 1), foot, code_after);
        if (code_after == FOOT_WITHIN && std::fabs(s) < std::fabs(best)) {
            best = s;
            found = true;
            result.element2 = start2 + near;
            result.point2 = foot;
        }
    }
    if (found) {
        result.distance = best;
        return;
    }
    if (first || last) {
        result.distance = nearest;
        status = first ? 1 : 2;
        return;
    }
    // P faces an interior node (the corner between the segments, or no segment's foot on it):
    // the distance to the node, on the outer side of a bend when the sign of the turn says so
    const Point3 before = sub(point_at(points2, near - 1), node), after = sub(node, point_at(points2, near + 1));
    const float turn = before[0] * after[1] - before[1] * after[0];
    result.distance = turn > 0.0f ? -nearest : nearest;
}

}  // namespace pelhor

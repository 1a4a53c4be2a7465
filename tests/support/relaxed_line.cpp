#include "relaxed_line.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>

namespace pelhor::test {

namespace {

using Vec2 = std::array<double, 2>;
using Mat2 = std::array<double, 4>;  // row by row: a b / c d

// The line cut into links: rest length and stiffness EA / rest length of each, the weight each node
// carries (kN, downwards), and the bed's frame: u along the bed from the anchor towards the fairlead,
// v normal to it, upwards.
struct Links {
    std::vector<double> rest, stiffness, load;
    std::vector<double> normal_drag, tangential_drag, point_drag;  // per link, per link, per node
    std::vector<int> joints;
    double c = 1.0, s = 0.0;  // cos and sin of the slope
    Vec2 fairlead{};          // (u, v) of the fairlead
    double total = 0.0;       // sum of the nodes' weights and lifts, without sign
};

Links cut(const RelaxedSetting& g) {
    Links k;
    k.c = std::cos(g.slope);
    k.s = std::sin(g.slope);
    k.load.push_back(0.0);
    for (std::size_t n = 0; n < g.segments.size(); ++n) {
        const RelaxedSegment& seg = g.segments[n];
        const int count = std::max(1, static_cast<int>(std::ceil(seg.length / g.link - 1e-9)));
        const double l = seg.length / count;
        k.joints.push_back(static_cast<int>(k.load.size()) - 1);
        k.point_drag.resize(k.load.size(), 0.0);
        if (n > 0) {  // the anchor bears its own point force
            k.load.back() += seg.point_force;
            k.point_drag.back() += seg.point_drag;
        }
        for (int i = 0; i < count; ++i) {
            k.rest.push_back(l);
            k.stiffness.push_back(seg.ea / l);
            k.normal_drag.push_back(seg.normal_drag);
            k.tangential_drag.push_back(seg.tangential_drag);
            k.load.back() += 0.5 * seg.weight * l;
            k.load.push_back(0.5 * seg.weight * l);
        }
    }
    k.point_drag.resize(k.load.size(), 0.0);
    for (const double w : k.load) k.total += std::fabs(w);
    const double x = g.distance, z = g.anchor_depth - g.fairlead_depth;
    k.fairlead = {x * k.c + z * k.s, -x * k.s + z * k.c};
    return k;
}

Vec2 to_bed(const Links& k, const RelaxedSetting& g, const RelaxedPoint& p) {
    const double x = p[0], z = g.anchor_depth - p[1];
    return {x * k.c + z * k.s, -x * k.s + z * k.c};
}

RelaxedPoint from_bed(const Links& k, const RelaxedSetting& g, const Vec2& q) {
    return {q[0] * k.c - q[1] * k.s, g.anchor_depth - (q[0] * k.s + q[1] * k.c)};
}

double tension(const Links& k, std::size_t link, double length) {
    return length > k.rest[link] ? k.stiffness[link] * (length - k.rest[link]) : 0.0;
}

double energy(const Links& k, const std::vector<Vec2>& p) {
    double e = 0.0;
    for (std::size_t i = 0; i < p.size(); ++i) e += k.load[i] * (p[i][0] * k.s + p[i][1] * k.c);
    for (std::size_t l = 0; l + 1 < p.size(); ++l) {
        const double length = std::hypot(p[l + 1][0] - p[l][0], p[l + 1][1] - p[l][1]);
        const double stretch = std::max(length - k.rest[l], 0.0);
        e += 0.5 * k.stiffness[l] * stretch * stretch;
    }
    return e;
}

// The energy's gradient at every node (the out-of-balance force, reversed).
void gradient(const Links& k, const std::vector<Vec2>& p, std::vector<Vec2>& grad) {
    for (std::size_t i = 0; i < p.size(); ++i) grad[i] = {k.load[i] * k.s, k.load[i] * k.c};
    for (std::size_t l = 0; l + 1 < p.size(); ++l) {
        const double du = p[l + 1][0] - p[l][0], dv = p[l + 1][1] - p[l][1], length = std::hypot(du, dv);
        const double f = tension(k, l, length);
        if (f == 0.0) continue;
        grad[l + 1][0] += f * du / length;
        grad[l + 1][1] += f * dv / length;
        grad[l][0] -= f * du / length;
        grad[l][1] -= f * dv / length;
    }
}

// a slack link's stiffness along itself in the step, as a share of its own: enough to keep the
// links' lengths, little enough to let a slack stretch straighten
constexpr double SLACK = 0.01;
constexpr double ON_BED = 1e-10;  // m; a node this close to the bed (or the anchor's end of it) lies on it

// Whether the bound on a node's coordinate c holds it, the node lying there pressed onto it: across the
// bed (1), not below it; along it (0), for a node lying on the bed, not behind the anchor where the bed
// ends (above the bed a node may pass behind it).
bool held_at(const Vec2& p, const Vec2& grad, int c) {
    return p[c] <= ON_BED && grad[c] > 0.0 && (c == 1 || p[1] <= ON_BED);
}

// A node moved back onto the bed where it went below it, and onto the bed's end where it went behind
// the anchor lying on the bed.
Vec2 onto_bed(Vec2 q) {
    q[1] = std::max(q[1], 0.0);
    if (q[1] <= ON_BED) q[0] = std::max(q[0], 0.0);
    return q;
}

// The largest force a free node is out of balance by; a node pressed onto a bound is balanced across
// it.
double residual(const std::vector<Vec2>& p, const std::vector<Vec2>& grad) {
    double r = 0.0;
    for (std::size_t i = 1; i + 1 < p.size(); ++i)
        for (int c = 0; c < 2; ++c)
            if (!held_at(p[i], grad[i], c)) r = std::max(r, std::fabs(grad[i][c]));
    return r;
}

Mat2 inverse(const Mat2& m, bool& positive) {
    const double det = m[0] * m[3] - m[1] * m[2];
    positive = positive && m[0] > 0.0 && m[3] > 0.0 && det > 1e-13 * m[0] * m[3];
    return {m[3] / det, -m[1] / det, -m[2] / det, m[0] / det};
}
Mat2 times(const Mat2& a, const Mat2& b) {
    return {a[0] * b[0] + a[1] * b[2], a[0] * b[1] + a[1] * b[3], a[2] * b[0] + a[3] * b[2],
            a[2] * b[1] + a[3] * b[3]};
}
Vec2 times(const Mat2& a, const Vec2& x) { return {a[0] * x[0] + a[1] * x[1], a[2] * x[0] + a[3] * x[1]}; }
Mat2 transposed(const Mat2& a) { return {a[0], a[2], a[1], a[3]}; }

// Work arrays of the Newton step, sized once per relaxation.
struct Newton {
    std::vector<Mat2> diagonal, upper, pivot_inverse;  // upper[j]: node j+1's block in node j's rows
    std::vector<Vec2> rhs;
    std::vector<std::array<bool, 2>> held;  // coordinates a bound holds: no step across it
};

Newton newton_for(std::size_t nodes) {
    Newton w;
    w.diagonal.resize(nodes - 2);
    w.upper.resize(nodes - 2);
    w.pivot_inverse.resize(nodes - 2);
    w.rhs.resize(nodes - 2);
    w.held.resize(nodes - 2);
    return w;
}

// The nodes of `start` in the bed's frame, the ends in their places and none below the bed.
std::vector<Vec2> placed(const Links& k, const RelaxedSetting& g, const std::vector<RelaxedPoint>& start) {
    std::vector<Vec2> p(start.size());
    for (std::size_t i = 0; i < start.size(); ++i) p[i] = to_bed(k, g, start[i]);
    p.front() = {0.0, 0.0};
    p.back() = k.fairlead;
    for (std::size_t i = 1; i + 1 < p.size(); ++i) p[i] = onto_bed(p[i]);
    return p;
}

// The line's nodes (depth frame), which lie on the bed, and its links' tensions.
void shape_of(const Links& k, const RelaxedSetting& g, const std::vector<Vec2>& p, RelaxedLine& out) {
    const std::size_t n = p.size();
    out.nodes.resize(n);
    out.on_bed.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        out.nodes[i] = from_bed(k, g, p[i]);
        out.on_bed[i] = i == 0 || (i + 1 < n && p[i][1] <= ON_BED);
    }
    out.tensions.resize(n - 1);
    for (std::size_t l = 0; l + 1 < n; ++l)
        out.tensions[l] = tension(k, l, std::hypot(p[l + 1][0] - p[l][0], p[l + 1][1] - p[l][1]));
}

// The blocks of the energy's second derivative over the free nodes 1..n-2 (index j = node - 1).
// exact: the energy's own (a slack link none); otherwise the slack links' stand-in above, without its
// stiffness along a slack link lying on the bed where free_on_bed (a line piling up on the bed in a
// current, whose touch-down the drag pushes towards the anchor, is held by nothing there).
void hessian(const Links& k, const std::vector<Vec2>& p, Newton& w, bool exact, double floor,
             bool free_on_bed = false) {
    const std::size_t m = p.size() - 2;
    std::fill(w.diagonal.begin(), w.diagonal.end(), Mat2{});
    std::fill(w.upper.begin(), w.upper.end(), Mat2{});
    for (std::size_t l = 0; l + 1 < p.size(); ++l) {
        const double du = p[l + 1][0] - p[l][0], dv = p[l + 1][1] - p[l][1], length = std::hypot(du, dv);
        if (length < 1e-12) continue;  // links of a slack stretch piled at the anchor
        // a slack link has no stiffness; the step is taken as if it carried a little tension across
        // and, nearly taut, had a little stiffness along itself, so that a slack stretch swings
        // rather than creeps (a link far from taut none: it is free to open)
        double a = 1.0 - k.rest[l] / length, b = k.rest[l] / length;
        if (length <= k.rest[l]) {
            if (exact) continue;
            a = floor / (k.stiffness[l] * length);
            b = length > 0.9 * k.rest[l] && !(free_on_bed && p[l][1] <= ON_BED && p[l + 1][1] <= ON_BED) ? SLACK : 0.0;
        }
        const double nu = du / length, nv = dv / length;
        const Mat2 stiff{k.stiffness[l] * (a + b * nu * nu), k.stiffness[l] * b * nu * nv,
                         k.stiffness[l] * b * nu * nv, k.stiffness[l] * (a + b * nv * nv)};
        const bool lower_free = l >= 1, upper_free = l + 1 <= m;
        for (int e = 0; e < 4; ++e) {
            if (lower_free) w.diagonal[l - 1][e] += stiff[e];
            if (upper_free) w.diagonal[l][e] += stiff[e];
            if (lower_free && upper_free) w.upper[l - 1][e] -= stiff[e];
        }
    }
}

// Solves (H + damping I) step = rhs over the free nodes, the held coordinates' step zero; false where
// the damped matrix is not positive definite.
bool solve(Newton& w, double damping, std::vector<Vec2>& step) {
    const std::size_t m = w.diagonal.size();
    std::vector<Mat2>& upper = w.upper;
    for (std::size_t j = 0; j < m; ++j) {
        for (int c = 0; c < 2; ++c) {
            if (!w.held[j][c]) continue;
            const int o = 1 - c;  // the other coordinate
            w.diagonal[j][2 * c + o] = w.diagonal[j][2 * o + c] = 0.0;
            w.diagonal[j][3 * c] = 1.0;
            w.rhs[j][c] = 0.0;
            if (j + 1 < m) upper[j][2 * c] = upper[j][2 * c + 1] = 0.0;  // node j's row c
            if (j > 0) upper[j - 1][c] = upper[j - 1][2 + c] = 0.0;      // node j's column c
        }
    }
    bool positive = true;
    std::vector<Vec2>& y = step;
    for (std::size_t j = 0; j < m; ++j) {
        Mat2 c = w.diagonal[j];
        c[0] += damping;
        c[3] += damping;
        Vec2 r = w.rhs[j];
        if (j > 0) {
            const Mat2 bt = transposed(upper[j - 1]);
            const Mat2 reduce = times(bt, times(w.pivot_inverse[j - 1], upper[j - 1]));
            for (int e = 0; e < 4; ++e) c[e] -= reduce[e];
            const Vec2 carried = times(bt, times(w.pivot_inverse[j - 1], y[j - 1]));
            r = {r[0] - carried[0], r[1] - carried[1]};
        }
        w.pivot_inverse[j] = inverse(c, positive);
        if (!positive) return false;
        y[j] = r;
    }
    for (std::size_t j = m; j-- > 0;) {
        Vec2 r = y[j];
        if (j + 1 < m) {
            const Vec2 back = times(upper[j], step[j + 1]);
            r = {r[0] - back[0], r[1] - back[1]};
        }
        step[j] = times(w.pivot_inverse[j], r);
    }
    return true;
}

}  // namespace

std::vector<int> relaxed_joints(const RelaxedSetting& setting, int& nodes) {
    const Links k = cut(setting);
    nodes = static_cast<int>(k.load.size());
    return k.joints;
}

RelaxedLine relax_line(const RelaxedSetting& setting, std::vector<RelaxedPoint> start) {
    const Links k = cut(setting);
    const std::size_t n = k.load.size();
    RelaxedLine out;
    out.joints = k.joints;
    if (start.size() != n || n < 3) return out;
    std::vector<Vec2> p = placed(k, setting, start), trial(n), grad(n), trial_grad(n), step(n - 2);
    Newton w = newton_for(n);

    const double tolerance = 1e-9 * k.total;
    const double floor = 1e-3 * k.total;  // kN, the tension a slack link's step is taken with
    const double scale = k.total * (setting.anchor_depth + setting.distance + 1.0);  // of the energy
    double r = 0.0;
    // Newton's steps on the stiff links take little of a slack shape's swing before stretching them:
    // the shape is found first with soft links (stretching by up to a tenth under the line's whole
    // weight) and followed as they are stiffened tenfold at a time to their own EA
    for (double soft = 10.0;; soft *= 10.0) {
        Links stage = k;
        bool last = true;
        for (std::size_t l = 0; l < stage.rest.size(); ++l) {
            const double cap = soft * k.total / stage.rest[l];
            if (stage.stiffness[l] > cap) {
                stage.stiffness[l] = cap;
                last = false;
            }
        }
        double e = energy(stage, p);
        gradient(stage, p, grad);
        r = residual(p, grad);
        double damping = 1e-3 * k.total;
        const double wanted = last ? tolerance : 1e-4 * k.total;
        for (int it = 0; it < 20000 && r > wanted; ++it, ++out.iterations) {
            hessian(stage, p, w, false, floor, true);
            for (std::size_t j = 0; j < n - 2; ++j) {
                w.held[j] = {held_at(p[j + 1], grad[j + 1], 0), held_at(p[j + 1], grad[j + 1], 1)};
                w.rhs[j] = {-grad[j + 1][0], -grad[j + 1][1]};
            }
            if (!solve(w, damping, step)) {
                damping *= 8.0;
                if (damping > 1e15) break;
                continue;
            }
            trial = p;
            for (std::size_t j = 0; j < n - 2; ++j) {
                for (int c = 0; c < 2; ++c)
                    if (!w.held[j][c]) trial[j + 1][c] += step[j][c];
                trial[j + 1] = onto_bed(trial[j + 1]);
            }
            const double te = energy(stage, trial);
            gradient(stage, trial, trial_grad);
            const double tr = residual(trial, trial_grad);
            // near the minimum the energy stops telling steps apart (its rounding is larger than the
            // change); the residual then decides
            if (te < e - 1e-15 * scale || (te <= e + 1e-13 * scale && tr < r)) {
                p.swap(trial);
                grad.swap(trial_grad);
                e = te;
                r = tr;
                damping = std::max(damping / 4.0, 1e-9);
            } else {
                damping *= 8.0;
                if (damping > 1e15) break;
            }
        }
        if (last) break;
    }
    out.converged = r <= tolerance;
    out.residual = r;
    // a minimum where the undamped second derivative (bed-held nodes fixed across it) is positive
    hessian(k, p, w, true, floor);
    for (std::size_t j = 0; j < n - 2; ++j) {
        w.held[j] = {held_at(p[j + 1], grad[j + 1], 0), held_at(p[j + 1], grad[j + 1], 1)};
        w.rhs[j] = {0.0, 0.0};
    }
    double largest = 0.0;
    for (const Mat2& d : w.diagonal) largest = std::max({largest, d[0], d[3]});
    out.stable = solve(w, 1e-12 * largest, step);

    shape_of(k, setting, p, out);
    // the pulls on the ends: the end link's tension and the end node's share of the weight (at the
    // anchor the bed bears that share across itself where the first link lies on it)
    const auto pull = [&](std::size_t end, std::size_t other, bool bed_bears) {
        const double du = p[other][0] - p[end][0], dv = p[other][1] - p[end][1], length = std::hypot(du, dv);
        const double t = length > 0.0 ? out.tensions[std::min(end, other)] : 0.0;
        if (t == 0.0) return Vec2{-k.load[end] * k.s, bed_bears ? 0.0 : -k.load[end] * k.c};
        return Vec2{t * du / length - k.load[end] * k.s, t * dv / length - (bed_bears ? 0.0 : k.load[end] * k.c)};
    };
    const Vec2 f = pull(n - 1, n - 2, false);
    const double fx = f[0] * k.c - f[1] * k.s, fz = f[0] * k.s + f[1] * k.c;
    out.horizontal = -fx;
    out.vertical = -fz;
    out.top = std::hypot(fx, fz);
    out.top_angle = std::atan2(-fz, -fx) * 180.0 / 3.14159265358979323846;
    const Vec2 a = pull(0, 1, out.on_bed[1]);
    out.anchor = std::hypot(a[0], a[1]);
    return out;
}

std::vector<RelaxedPoint> moved_to(const RelaxedSetting& setting, const std::vector<RelaxedPoint>& nodes) {
    std::vector<RelaxedPoint> moved = nodes;
    const double from = nodes.back()[0], t = std::tan(setting.slope);
    for (RelaxedPoint& q : moved) {
        q[0] *= setting.distance / from;
        q[1] = std::min(q[1], setting.anchor_depth - q[0] * t);  // not below the bed
    }
    return moved;
}

std::vector<std::vector<RelaxedPoint>> starting_shapes(const RelaxedSetting& g) {
    int count = 0;
    const std::vector<int> joints = relaxed_joints(g, count);
    const std::size_t n = static_cast<std::size_t>(count);
    const double t = std::tan(g.slope), height = g.anchor_depth - g.fairlead_depth;
    double length = 0.0;
    for (const RelaxedSegment& seg : g.segments) length += seg.length;
    // every node's unstretched distance along the line from the anchor
    std::vector<double> along(n, 0.0);
    for (std::size_t s = 0; s < g.segments.size(); ++s) {
        const int last = s + 1 < g.segments.size() ? joints[s + 1] : count - 1;
        for (int i = joints[s] + 1; i <= last; ++i)
            along[static_cast<std::size_t>(i)] =
                along[static_cast<std::size_t>(joints[s])] + g.segments[s].length * (i - joints[s]) / (last - joints[s]);
    }
    const auto bed = [&](double x) { return x * t; };  // the bed's height above the anchor
    // nodes along a polyline of (x, height) corners at the given distances along the line
    const auto along_polyline = [&](const std::vector<std::array<double, 3>>& corners) {
        std::vector<RelaxedPoint> shape(n);
        std::size_t c = 0;
        for (std::size_t i = 0; i < n; ++i) {
            while (c + 2 < corners.size() && along[i] > corners[c + 1][0]) ++c;
            const auto& a = corners[c];
            const auto& b = corners[c + 1];
            const double f = b[0] > a[0] ? std::clamp((along[i] - a[0]) / (b[0] - a[0]), 0.0, 1.0) : 1.0;
            const double x = a[1] + f * (b[1] - a[1]), z = std::max(a[2] + f * (b[2] - a[2]), bed(x));
            shape[i] = {x, g.anchor_depth - z};
        }
        return shape;
    };
    std::vector<std::vector<RelaxedPoint>> shapes;
    // laid along the bed from the anchor, then straight to the fairlead: the bed's share b such that
    // the two pieces are as long as the line (or the chord where the line is shorter)
    {
        double lo = 0.0, hi = length;
        const auto pieces = [&](double b) {
            const double x = b * std::cos(g.slope);
            return b + std::hypot(g.distance - x, height - bed(x));
        };
        const double stretched = length * (1.0 + 1e-3);
        if (pieces(0.0) < stretched) {
            hi = stretched;
            for (int i = 0; i < 100; ++i) ((pieces(0.5 * (lo + hi)) < stretched) ? hi : lo) = 0.5 * (lo + hi);
        } else {
            hi = 0.0;
        }
        const double b = 0.5 * (lo + hi) * (hi > 0.0), xb = b * std::cos(g.slope);
        shapes.push_back(along_polyline({{{0.0, 0.0, 0.0}, {b * length / stretched, xb, bed(xb)}, {length, g.distance, height}}}));
        shapes.push_back(along_polyline({{{0.0, 0.0, 0.0}, {length, g.distance, height}}}));
    }
    // polylines through the loaded joints
    std::vector<std::size_t> loaded;
    for (std::size_t s = 1; s < g.segments.size(); ++s)
        if (g.segments[s].point_force != 0.0) loaded.push_back(s);
    for (const double spread : {1.0, 0.15, 1.5}) {
        for (unsigned pattern = 0; pattern < (1u << loaded.size()); ++pattern) {
            std::vector<std::array<double, 3>> corners{{0.0, 0.0, 0.0}};
            for (std::size_t j = 0; j < loaded.size(); ++j) {
                const double a = along[static_cast<std::size_t>(joints[loaded[j]])];
                const double x = g.distance * spread * a / length;
                const bool high = ((pattern >> j) & 1u) != 0;
                corners.push_back({a, x, high ? std::max(0.8 * height, bed(x) + 1.0) : bed(x)});
            }
            corners.push_back({length, g.distance, height});
            shapes.push_back(along_polyline(corners));
        }
    }
    return shapes;
}

std::vector<RelaxedLine> relaxed_minima(const RelaxedSetting& setting,
                                        const std::vector<std::vector<RelaxedPoint>>& more) {
    std::vector<std::vector<RelaxedPoint>> starts = starting_shapes(setting);
    starts.insert(starts.end(), more.begin(), more.end());
    std::vector<RelaxedLine> found;
    for (const auto& start : starts) {
        RelaxedLine line = relax_line(setting, start);
        if (!line.converged || !line.stable) continue;
        const bool known = std::any_of(found.begin(), found.end(), [&](const RelaxedLine& other) {
            if (std::fabs(other.top - line.top) > 1e-3) return false;
            for (std::size_t i = 0; i < line.nodes.size(); ++i)
                if (std::hypot(line.nodes[i][0] - other.nodes[i][0], line.nodes[i][1] - other.nodes[i][1]) > 0.05)
                    return false;
            return true;
        });
        if (!known) found.push_back(std::move(line));
    }
    std::sort(found.begin(), found.end(), [](const RelaxedLine& a, const RelaxedLine& b) { return a.top < b.top; });
    return found;
}

namespace {

// The drag (kN, bed frame) on link l running along d (bed frame, its length the link's) in the current
// u (bed frame) with the speed w across the line's plane.
Vec2 link_drag(const Links& k, std::size_t l, const Vec2& d, const Vec2& u, double w) {
    const double length = std::hypot(d[0], d[1]);
    if (length < 1e-12) return {0.0, 0.0};
    const double tu = d[0] / length, tv = d[1] / length;
    const double ut = u[0] * tu + u[1] * tv, nu = u[0] - ut * tu, nv = u[1] - ut * tv;
    const double along = k.tangential_drag[l] * std::fabs(ut) * ut;
    const double across = k.normal_drag[l] * std::sqrt(nu * nu + nv * nv + w * w);
    return {k.rest[l] * (along * tu + across * nu), k.rest[l] * (along * tv + across * nv)};
}

bool on_bed_link(const std::vector<Vec2>& p, std::size_t l) { return p[l][1] <= ON_BED && p[l + 1][1] <= ON_BED; }

// The bed shelters a link lying on it from the current: its drag grows from none with both its ends on
// the bed to the whole with its middle a hundredth of its length above it (a ramp rather than a step,
// so that the balance of forces stays continuous where the line touches down).
constexpr double SHELTER = 0.01;

// The drag on link l from its end nodes a and b (bed frame), sheltered by the bed.
Vec2 sheltered_drag(const Links& k, std::size_t l, const Vec2& a, const Vec2& b, const Vec2& u, double w) {
    const double share = std::clamp(0.5 * (a[1] + b[1]) / (SHELTER * k.rest[l]), 0.0, 1.0);
    if (share == 0.0) return {0.0, 0.0};
    const Vec2 f = link_drag(k, l, {b[0] - a[0], b[1] - a[1]}, u, w);
    return {share * f[0], share * f[1]};
}

// The drag on a buoy or clump at node i per m/s of the current (kN/(m/s)), sheltered by the bed as a link
// is (over a hundredth of the length of the link below it).
double point_drag(const Links& k, std::size_t i, const Vec2& q, double speed) {
    if (k.point_drag[i] == 0.0) return 0.0;
    const double share = std::clamp(q[1] / (SHELTER * k.rest[i > 0 ? i - 1 : 0]), 0.0, 1.0);
    return share * k.point_drag[i] * speed;
}

// The forces on every node reversed (as the energy's gradient in still water): links, weights and drag.
void current_gradient(const Links& k, const std::vector<Vec2>& p, const Vec2& u, double w, double buoy_speed,
                      std::vector<Vec2>& grad) {
    gradient(k, p, grad);
    for (std::size_t i = 0; i < p.size(); ++i) {
        const double f = point_drag(k, i, p[i], buoy_speed);
        grad[i][0] -= f * u[0];
        grad[i][1] -= f * u[1];
    }
    for (std::size_t l = 0; l + 1 < p.size(); ++l) {
        const Vec2 f = sheltered_drag(k, l, p[l], p[l + 1], u, w);
        for (const std::size_t i : {l, l + 1}) {
            grad[i][0] -= 0.5 * f[0];
            grad[i][1] -= 0.5 * f[1];
        }
    }
}

// Solves the block-tridiagonal system (diagonal, upper, lower blocks; lower[j]: node j+2's row, node
// j+1's column, in free-node indices j+1 and j) with the held coordinates' step zero; false where a
// pivot is singular.
bool solve_general(std::vector<Mat2> diagonal, std::vector<Mat2> upper, std::vector<Mat2> lower,
                   std::vector<Vec2> rhs, const std::vector<std::array<bool, 2>>& held, double damping,
                   std::vector<Vec2>& step) {
    const std::size_t m = diagonal.size();
    for (std::size_t j = 0; j < m; ++j) {
        diagonal[j][0] += damping;
        diagonal[j][3] += damping;
        for (int c = 0; c < 2; ++c) {
            if (!held[j][c]) continue;
            const int o = 1 - c;
            diagonal[j][2 * c + o] = diagonal[j][2 * o + c] = 0.0;
            diagonal[j][3 * c] = 1.0;
            rhs[j][c] = 0.0;
            if (j + 1 < m) upper[j][2 * c] = upper[j][2 * c + 1] = 0.0;  // row c of node j
            if (j > 0) lower[j - 1][2 * c] = lower[j - 1][2 * c + 1] = 0.0;
            if (j + 1 < m) lower[j][c] = lower[j][2 + c] = 0.0;  // column c of node j
            if (j > 0) upper[j - 1][c] = upper[j - 1][2 + c] = 0.0;
        }
    }
    std::vector<Mat2> pivot(m);
    for (std::size_t j = 0; j < m; ++j) {
        Mat2 c = diagonal[j];
        if (j > 0) {
            const Mat2 reduce = times(lower[j - 1], times(pivot[j - 1], upper[j - 1]));
            for (int e = 0; e < 4; ++e) c[e] -= reduce[e];
            const Vec2 carried = times(lower[j - 1], times(pivot[j - 1], rhs[j - 1]));
            rhs[j] = {rhs[j][0] - carried[0], rhs[j][1] - carried[1]};
        }
        const double det = c[0] * c[3] - c[1] * c[2];
        if (!(std::fabs(det) > 1e-300) || !std::isfinite(det)) return false;
        pivot[j] = {c[3] / det, -c[1] / det, -c[2] / det, c[0] / det};
    }
    for (std::size_t j = m; j-- > 0;) {
        Vec2 r = rhs[j];
        if (j + 1 < m) {
            const Vec2 back = times(upper[j], step[j + 1]);
            r = {r[0] - back[0], r[1] - back[1]};
        }
        step[j] = times(pivot[j], r);
    }
    return true;
}

double squares(const std::vector<Vec2>& p, const std::vector<Vec2>& grad) {
    double r = 0.0;
    for (std::size_t i = 1; i + 1 < p.size(); ++i)
        for (int c = 0; c < 2; ++c)
            if (!held_at(p[i], grad[i], c)) r += grad[i][c] * grad[i][c];
    return r;
}

}  // namespace

RelaxedInCurrent relax_in_current(const RelaxedSetting& setting, const RelaxedCurrent& current,
                                  std::vector<RelaxedPoint> start, int steps) {
    const Links k = cut(setting);
    const std::size_t n = k.load.size();
    RelaxedInCurrent result;
    RelaxedLine& out = result.line;
    out.joints = k.joints;
    if (start.size() != n || n < 3 || steps < 1) return result;
    std::vector<Vec2> p = placed(k, setting, start), trial(n), grad(n), trial_grad(n), step(n - 2);
    Newton w = newton_for(n);
    std::vector<Mat2> lower(n - 2);

    const double tolerance = 1e-9 * k.total;
    const double floor = 1e-3 * k.total;
    const double speed = std::hypot(current.in_plane, current.normal);
    double r = 0.0;
    Vec2 u{};
    // As in still water, Newton's steps on stiff links take little of a slack line's swing before
    // stretching them: the current is raised on soft links (stretching by up to a tenth under the line's
    // whole weight), and the shape followed as they are stiffened tenfold at a time to their own EA.
    // Where that comes to no balance (a taut line made slack by the soft links may not), the current is
    // raised on the links as they are, from the start again.
    struct Stage {
        double soft, share;
    };
    const std::vector<Vec2> first = p;
    for (int attempt = 0; attempt < 2; ++attempt) {
        std::vector<Stage> schedule;
        const double softest = attempt == 0 ? 10.0 : std::numeric_limits<double>::infinity();
        for (int s = 0; s <= steps; ++s) schedule.push_back({softest, static_cast<double>(s) / steps});
        for (double soft = 100.0; attempt == 0 && soft < 1e30; soft *= 10.0) {
            schedule.push_back({soft, 1.0});
            bool capped = false;
            for (std::size_t l = 0; l < k.rest.size(); ++l)
                capped = capped || k.stiffness[l] > soft * k.total / k.rest[l];
            if (!capped) break;
        }
        p = first;
        result.step_reached = 0.0;
        for (const Stage& st : schedule) {
            const double share = st.share;
            Links stage = k;
            bool last = true;
            for (std::size_t l = 0; l < stage.rest.size(); ++l) {
                const double cap = st.soft * k.total / stage.rest[l];
                if (stage.stiffness[l] > cap) {
                    stage.stiffness[l] = cap;
                    last = false;
                }
            }
            const double wanted = last ? tolerance : 1e-6 * k.total;
            // the in-plane current in the bed's frame, and the speed across the plane
            u = {share * current.in_plane * k.c, -share * current.in_plane * k.s};
            const double across = share * current.normal, buoy_speed = share * speed;
            current_gradient(stage, p, u, across, buoy_speed, grad);
            double merit = squares(p, grad);
            r = residual(p, grad);
            double damping = 1e-6 * k.total;
            for (int it = 0; it < 20000 && r > wanted; ++it, ++out.iterations) {
                hessian(stage, p, w, false, floor, true);
                std::fill(lower.begin(), lower.end(), Mat2{});
                for (std::size_t j = 0; j + 1 < n - 2; ++j) lower[j] = transposed(w.upper[j]);
                // the drag's derivatives by its link's end nodes, by central differences
                for (std::size_t l = 0; l + 1 < n; ++l) {
                    if (on_bed_link(p, l)) continue;
                    const double h = 1e-7 * std::max(k.rest[l], 1e-3);
                    std::array<Mat2, 2> jd{};  // by node l and by node l+1; row: force component, column: coordinate
                    for (int end = 0; end < 2; ++end) {
                        for (int c = 0; c < 2; ++c) {
                            std::array<Vec2, 2> hi{p[l], p[l + 1]}, lo = hi;
                            hi[end][c] += h;
                            lo[end][c] -= h;
                            const Vec2 fa = sheltered_drag(stage, l, hi[0], hi[1], u, across);
                            const Vec2 fb = sheltered_drag(stage, l, lo[0], lo[1], u, across);
                            jd[end][c] = (fa[0] - fb[0]) / (2 * h);
                            jd[end][2 + c] = (fa[1] - fb[1]) / (2 * h);
                        }
                    }
                    // nodes l and l+1 each lose half the drag from their reversed forces
                    for (int e = 0; e < 4; ++e) {
                        if (l >= 1) w.diagonal[l - 1][e] -= 0.5 * jd[0][e];
                        if (l + 1 <= n - 2) w.diagonal[l][e] -= 0.5 * jd[1][e];
                        if (l >= 1 && l + 1 <= n - 2) {
                            w.upper[l - 1][e] -= 0.5 * jd[1][e];  // node l's forces by node l+1
                            lower[l - 1][e] -= 0.5 * jd[0][e];    // node l+1's forces by node l
                        }
                    }
                }
                // a buoy's or clump's drag grows from the bed over its shelter
                for (std::size_t i = 1; i + 1 < n; ++i) {
                    if (k.point_drag[i] == 0.0) continue;
                    const double h = 1e-7;
                    const double rate = (point_drag(stage, i, {p[i][0], p[i][1] + h}, buoy_speed) -
                                         point_drag(stage, i, {p[i][0], std::max(p[i][1] - h, 0.0)}, buoy_speed)) /
                                        (p[i][1] + h - std::max(p[i][1] - h, 0.0));
                    w.diagonal[i - 1][1] -= rate * u[0];
                    w.diagonal[i - 1][3] -= rate * u[1];
                }
                for (std::size_t j = 0; j < n - 2; ++j) {
                    w.held[j] = {held_at(p[j + 1], grad[j + 1], 0), held_at(p[j + 1], grad[j + 1], 1)};
                    w.rhs[j] = {-grad[j + 1][0], -grad[j + 1][1]};
                }
                if (!solve_general(w.diagonal, w.upper, lower, w.rhs, w.held, damping, step)) {
                    damping *= 8.0;
                    if (damping > 1e15) break;
                    continue;
                }
                // the step, shortened by halves where the whole one leaves more out of balance (a slack
                // line swings far on its softest mode where the drag moves it)
                bool taken = false;
                for (double t = 1.0; t > 1e-3 && !taken; t *= 0.5) {
                    trial = p;
                    for (std::size_t j = 0; j < n - 2; ++j) {
                        for (int c = 0; c < 2; ++c)
                            if (!w.held[j][c]) trial[j + 1][c] += t * step[j][c];
                        trial[j + 1] = onto_bed(trial[j + 1]);
                    }
                    current_gradient(stage, trial, u, across, buoy_speed, trial_grad);
                    const double tm = squares(trial, trial_grad);
                    if (tm < merit) {
                        p.swap(trial);
                        grad.swap(trial_grad);
                        merit = tm;
                        r = residual(p, grad);
                        taken = true;
                        if (t == 1.0) damping = std::max(damping / 4.0, 1e-12);
                    }
                }
                if (!taken) {
                    damping *= 8.0;
                    if (damping > 1e15) break;
                }
            }
            if (r > wanted) break;
            result.step_reached = share;
        }
        if (r <= tolerance && result.step_reached == 1.0) break;
    }
    out.converged = r <= tolerance && result.step_reached == 1.0;
    out.residual = r;
    out.stable = out.converged;

    shape_of(k, setting, p, out);
    result.least_tension = 1e300;
    for (std::size_t l = 0; l + 1 < n; ++l) {
        if (on_bed_link(p, l)) {
            if (out.tensions[l] == 0.0) ++result.slack_on_bed;
        } else {
            result.least_tension = std::min(result.least_tension, out.tensions[l]);
        }
    }
    // the line's pulls on its ends: everything acting on the end node but its support (the bed's
    // reaction at the anchor where the first link lies on it, across the bed)
    const auto pull = [&](std::size_t end, bool bed_bears) {
        return Vec2{-grad[end][0], -grad[end][1] + (bed_bears ? k.load[end] * k.c : 0.0)};
    };
    const Vec2 f = pull(n - 1, false);
    const double fx = f[0] * k.c - f[1] * k.s, fz = f[0] * k.s + f[1] * k.c;
    out.horizontal = -fx;
    out.vertical = -fz;
    out.top = std::hypot(fx, fz);
    out.top_angle = std::atan2(-fz, -fx) * 180.0 / 3.14159265358979323846;
    const Vec2 a = pull(0, out.on_bed[1]);
    out.anchor = std::hypot(a[0], a[1]);
    return result;
}

}  // namespace pelhor::test

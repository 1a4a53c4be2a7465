// An own double-precision reference for a line lifted off a sea bed by buoys between two grounded
// stretches. From the anchor the line lies on the bed, lifts off where its force runs along the bed,
// rises over its buoys (going up the line the vertical tension grows by the weight per metre and falls
// by each buoy's lift) and comes back to the bed where its force runs along it again; then it lies on
// the bed until its top span, a catenary from its touch-down point on the top segment (its force along
// the bed there) to the fairlead. Elastic catenaries throughout (kN, m).
//
// The bed is a plane through the anchor of slope beta (rad, positive where it rises from the anchor
// towards the fairlead) and friction mu. On the bed the line is pulled towards the fairlead: towards
// the anchor its tension falls by w (sin beta + mu cos beta) per metre (unstretched), never below zero
// (the line beyond lies on the bed carrying none), so each hanging
// stretch has its own horizontal tension: the top span's, that of the arc over the buoys (the top
// span's touch-down tension less what the top segment on the bed loses), and at the anchor less again.
// Nested bisections: the top span's vertical tension at the fairlead puts its touch-down on the bed;
// the lift-off point of the arc puts its far end on the bed; the length of the top segment on the bed
// is what the arc, under the tension that length leaves it, does not take up; the top span's
// horizontal tension puts the anchor at distance 0.
#pragma once

#include <algorithm>
#include <cmath>
#include <vector>

#include "../examples/elastic_catenary.h"

namespace pelhor::test {

struct OverBuoys {
    double top = 0.0, anchor = 0.0, distance = 0.0;  // tensions at the fairlead and anchor; fairlead from anchor
    std::vector<double> joint_rise;                   // each segment's lower end above the anchor (m)
    // the arc carries tension, both grounded stretches have a length, every buoy stands in the arc, the
    // arc comes back to the bed on the top segment, and every bisection held its zero
    bool valid = false;
};

namespace over_buoys_detail {

// The run and rise of an elastic span of g under horizontal tension h from vertical tension v0 up to v1.
inline void span(const Segment& g, double h, double v0, double v1, double& run, double& rise) {
    run += h / g.weight * (std::asinh(v1 / h) - std::asinh(v0 / h)) + h * (v1 - v0) / (g.weight * g.ea);
    rise += (std::hypot(h, v1) - std::hypot(h, v0)) / g.weight + (v1 * v1 - v0 * v0) / (2 * g.weight * g.ea);
}

// A zero of f between lo and hi by bisection (f(lo) > 0 towards lo); `held` turns false where f has
// one sign at both ends.
template <class F>
double bisect(double lo, double hi, F&& f, bool& held) {
    const bool up = f(lo) > 0;
    if ((f(hi) > 0) == up) held = false;
    for (int i = 0; i < 200 && lo < hi; ++i) {
        const double mid = 0.5 * (lo + hi);
        if (mid <= lo || mid >= hi) break;
        ((f(mid) > 0) == up ? lo : hi) = mid;
    }
    return 0.5 * (lo + hi);
}

}  // namespace over_buoys_detail

// The line (segments from the anchor up; a buoy a negative point force at a segment's lower end) with
// its fairlead `height` above the anchor at distance x from it, on a bed of slope beta and friction mu.
inline OverBuoys lay_over_buoys(double x, double height, const std::vector<Segment>& line, double beta = 0.0,
                                double mu = 0.0) {
    using over_buoys_detail::bisect;
    using over_buoys_detail::span;
    const std::size_t n = line.size();
    const double sb = std::sin(beta), cb = std::cos(beta), tb = sb / cb, per_metre = sb + mu * cb;
    std::vector<double> start(n + 1, 0.0);  // each segment's lower end along the line from the anchor
    for (std::size_t k = 0; k < n; ++k) start[k + 1] = start[k] + line[k].length;
    double first_buoy = start[n];
    int buoys = 0;
    for (std::size_t k = n; k-- > 0;)
        if (line[k].point_force < 0.0) {
            first_buoy = start[k];
            ++buoys;
        }
    bool held = true;
    OverBuoys r;
    // The arc under horizontal tension h lifting off at s: where it comes back to the bed's direction
    // (its end), its run and the height of that end above the bed line through the lift-off point (a
    // large height where it never comes back); the joints' rises above the lift-off point.
    struct Arc {
        double end = 0.0, run = 0.0, rise = 0.0;
        int passed = 0;
        std::vector<double> joint;
    };
    const auto arc = [&](double h, double s) {
        Arc a;
        a.joint.assign(n + 1, 0.0);
        const double vt = h * tb;
        double v = vt;
        for (std::size_t k = 0; k < n; ++k) {
            if (start[k + 1] <= s) continue;
            if (start[k] > s) {
                v += line[k].point_force;
                a.joint[k] = a.rise;
                if (line[k].point_force < 0.0) ++a.passed;
            }
            const double len = start[k + 1] - std::max(s, start[k]);
            if (v < vt && a.passed > 0 && v + line[k].weight * len >= vt) {
                a.end = std::max(s, start[k]) + (vt - v) / line[k].weight;
                span(line[k], h, v, vt, a.run, a.rise);
                a.rise -= tb * a.run;
                return a;
            }
            span(line[k], h, v, v + line[k].weight * len, a.run, a.rise);
            v += line[k].weight * len;
        }
        a.end = start[n];
        a.rise = 1e9;
        return a;
    };
    // the arc under tension t at its ends, lifting off where it comes back to the bed
    const auto arc_at = [&](double t) {
        const double h = t * cb;
        const double s = bisect(0.0, first_buoy, [&](double v) { return arc(h, v).rise; }, held);
        return std::pair<double, Arc>{s, arc(h, s)};
    };
    // The stretched length of [a, b] on the bed with tension t at b; t becomes the tension at a (its
    // fall towards the anchor never below zero, the line beyond carrying none).
    const auto on_bed = [&](double a, double b, double& t) {
        double stretched = 0.0;
        for (std::size_t k = n; k-- > 0;) {
            const double part = std::min(b, start[k + 1]) - std::max(a, start[k]);
            if (part <= 0.0) continue;
            const double rate = line[k].weight * per_metre, end = t - rate * part;
            const double carried = end >= 0.0 ? part : t / rate;
            stretched += part + carried * 0.5 * (t + std::max(end, 0.0)) / line[k].ea;
            t = std::max(end, 0.0);
        }
        return stretched;
    };
    const Segment& top = line[n - 1];
    // everything from the top span's horizontal tension h; returns the anchor's x
    const auto from_top = [&](double h) {
        const double vt = h * tb;
        double run3 = 0.0, rise3 = 0.0;
        const double vf = bisect(vt, vt + 1e6, [&](double v) {
            run3 = rise3 = 0.0;
            span(top, h, vt, v, run3, rise3);
            return (height - rise3) - tb * (x - run3);  // the touch-down point above the bed: positive
        }, held);
        run3 = rise3 = 0.0;
        span(top, h, vt, vf, run3, rise3);
        const double touch_down = start[n] - (vf - vt) / top.weight;
        const double t3 = h / cb, rate = top.weight * per_metre;
        // the top segment on the bed: as long as the arc under the tension it leaves does not take up
        const double reach = rate > 0.0 ? std::min(touch_down, t3 / rate * (1.0 - 1e-12)) : touch_down;
        const double g = bisect(0.0, reach, [&](double l) { return touch_down - l - arc_at(t3 - rate * l).second.end; },
                                held);
        const double t2 = t3 - rate * g;
        const auto [lift_off, a] = arc_at(t2);
        double t1 = t2, t = t3;
        const double chain_bed = on_bed(0.0, lift_off, t1), top_bed = on_bed(a.end, touch_down, t);
        r.top = std::hypot(h, vf);
        r.anchor = t1;
        r.distance = x;
        r.joint_rise.assign(n + 1, 0.0);
        // the lift-off point lies on the bed, the stretched chain on the bed from the anchor
        for (std::size_t k = 0; k <= n; ++k)
            if (start[k] > lift_off && start[k] < a.end) r.joint_rise[k] = chain_bed * sb + a.joint[k];
        r.valid = t2 > 0.0 && g > 0.0 && lift_off > 0.0 && lift_off < start[1] &&
                  a.end > start[n - 1] && a.passed == buoys;
        return x - run3 - top_bed * cb - a.run - chain_bed * cb;
    };
    const double h = bisect(1e-3, 1e5, from_top, held);
    held = true;
    const double anchor_x = from_top(h);
    r.valid = r.valid && held && std::fabs(anchor_x) < 1e-6 * x;
    return r;
}

}  // namespace pelhor::test

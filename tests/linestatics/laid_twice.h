// An own double-precision reference for a buoyed line lying on the sea bed twice: chain from the
// anchor along the bed, rising from its lift-off point over the buoy at the joint of chain and wire,
// the wire falling back to the bed, lying on it and rising to the fairlead. The bed is a plane through
// the anchor of slope beta (rad, positive where it rises from the anchor towards the fairlead) and
// friction mu. Units kN, m.
//
// Written out stretch by stretch, from the fairlead down, with the textbook elastic catenary between
// the points where the line runs parallel to the bed: the top span hangs from its touch-down point,
// where its tension runs along the bed; on the bed the tension falls towards the anchor by
// w (sin beta + mu cos beta) per metre (never below zero: on the chain it may run out before the
// anchor, the chain beyond lying there without tension; the wire keeps some to the arc); the arc over
// the buoy leaves the bed and comes back to it parallel to it, under one horizontal tension, so the
// weight of its wire and chain together is the buoy's lift; its chain end lies on the bed. Nested
// bisections: the top span's vertical tension puts its touch-down on the bed, the wire on the bed is
// as long as the rest of the wire leaves it, the arc's wire length puts its chain end on the bed, and
// the horizontal tension of the top span puts the anchor at distance 0.
#pragma once

#include <algorithm>
#include <cmath>
#include <functional>

namespace pelhor::test {

// length (m), weight in water (kN/m), EA (kN).
struct LaidSegment {
    double length, weight, ea;
};

struct LaidTwice {
    double top = 0, anchor = 0, horizontal = 0;  // fairlead tension, anchor tension, top horizontal tension
    double wire_on_bed = 0, chain_on_bed = 0;     // unstretched lengths on the bed
    double grounded = 0;                          // stretched length on the bed, both stretches
    double buoy_height = 0;                       // above the bed under it (m)
    double distance = 0;                          // fairlead from the anchor (m)
    bool valid = false;                           // both stretches on the bed have a length
};

namespace laid_twice_detail {

// A zero of f between lo and hi, halved `halvings` times (64: to the last digits of a double);
// `bracketed` turns false where f has one sign at both ends.
inline double bisect(double lo, double hi, const std::function<double(double)>& f, bool& bracketed,
                     int halvings = 64) {
    const double flo = f(lo);
    if ((flo > 0) == (f(hi) > 0)) bracketed = false;
    for (int i = 0; i < halvings; ++i) {
        const double mid = 0.5 * (lo + hi);
        if ((f(mid) > 0) == (flo > 0)) lo = mid;
        else hi = mid;
    }
    return 0.5 * (lo + hi);
}

// The span of segment g from vertical tension v0 up to v1 under horizontal tension h: run and rise.
inline void span(const LaidSegment& g, double h, double v0, double v1, double& run, double& rise) {
    run = h / g.weight * (std::asinh(v1 / h) - std::asinh(v0 / h)) + h * (v1 - v0) / (g.weight * g.ea);
    rise = (std::hypot(h, v1) - std::hypot(h, v0)) / g.weight + (v1 * v1 - v0 * v0) / (2 * g.weight * g.ea);
}

}  // namespace laid_twice_detail

// The line at fairlead distance `distance` from the anchor, the fairlead `height` above the anchor;
// chain at the anchor, wire above, a buoy of lift b (kN) at their joint.
inline LaidTwice lay_twice_on_bed(double distance, double height, const LaidSegment& chain, const LaidSegment& wire,
                                  double b, double beta, double mu) {
    using laid_twice_detail::bisect;
    using laid_twice_detail::span;
    const double sb = std::sin(beta), cb = std::cos(beta), tb = sb / cb;
    LaidTwice r;
    bool bracketed = true;
    // everything below follows from the top span's horizontal tension h; returns the anchor's x
    const auto from_top = [&](double h, LaidTwice& out) {
        const double vt = h * tb;  // vertical tension where a span runs parallel to the bed
        // top span: its vertical tension at the fairlead puts the touch-down point on the bed
        double run3 = 0, rise3 = 0;
        const double vf = bisect(vt, vt + 1e6, [&](double v) {
            span(wire, h, vt, v, run3, rise3);
            return (height - rise3) - tb * (distance - run3);  // touch-down above the bed: positive
        }, bracketed);
        span(wire, h, vt, vf, run3, rise3);
        const double top_wire = (vf - vt) / wire.weight;
        const double t3 = h / cb;
        const double rate_w = wire.weight * (sb + mu * cb), rate_c = chain.weight * (sb + mu * cb);
        // the arc under horizontal tension h2: wire arm b_w, chain arm (b - w b_w) / w_c, chain end on the bed
        double arc_run = 0, buoy_rise = 0;
        const auto arc = [&](double h2, double& bw) {
            const double v = h2 * tb;
            bw = bisect(0.0, b / wire.weight, [&](double l) {
                double rw = 0, zw = 0, rc = 0, zc = 0;
                span(wire, h2, v - wire.weight * l, v, rw, zw);      // wire arm: P2 up to the buoy (negative rise)
                const double lc = (b - wire.weight * l) / chain.weight;
                span(chain, h2, v, v + chain.weight * lc, rc, zc);  // chain arm: P1 up to the buoy
                arc_run = rw + rc;
                buoy_rise = zc;
                // P1 - P2 height against the bed's drop over the arc
                return (zc + zw) - tb * (rw + rc);
            }, bracketed);
            return (b - wire.weight * bw) / chain.weight;
        };
        // the wire on the bed: as long as the arc leaves of the wire
        double bw = 0, bc = 0;
        // (as far as the wire keeps tension to the arc)
        const double g_most = rate_w > 0 ? std::min(wire.length - top_wire, t3 / rate_w * (1 - 1e-12))
                                         : wire.length - top_wire;
        const double g2 = bisect(0.0, g_most, [&](double g) {
            const double t2 = t3 - rate_w * g;
            double l = 0;
            arc(t2 * cb, l);
            return wire.length - top_wire - l - g;
        }, bracketed);
        const double t2 = t3 - rate_w * g2;
        bc = arc(t2 * cb, bw);
        const double g1 = chain.length - bc;
        // the chain on the bed carries tension as far as it lasts, none beyond
        const double t1 = std::max(t2 - rate_c * g1, 0.0), carried = t1 > 0.0 ? g1 : t2 / rate_c;
        out.top = std::hypot(h, vf);
        out.horizontal = h;
        out.anchor = t1;
        out.wire_on_bed = g2;
        out.chain_on_bed = g1;
        const double s2 = g2 * (1 + 0.5 * (t3 + t2) / wire.ea), s1 = g1 + carried * 0.5 * (t2 + t1) / chain.ea;
        out.grounded = s2 + s1;
        out.buoy_height = buoy_rise;  // above P1; P1 lies on the bed, the bed under the buoy higher by the slope
        double x = distance - run3 - s2 * cb;
        double rw = 0, zw = 0, rc = 0, zc = 0;
        const double v2 = t2 * cb * tb;
        span(wire, t2 * cb, v2 - wire.weight * bw, v2, rw, zw);
        span(chain, t2 * cb, v2, v2 + chain.weight * bc, rc, zc);
        out.buoy_height = zc - tb * rc;
        x -= rw + rc + s1 * cb;
        out.distance = distance;
        out.valid = g1 > 0 && g2 > 0 && t2 > 0;
        return x;
    };
    const double h = bisect(1e-3, 1e5, [&](double hh) { return from_top(hh, r); }, bracketed);
    // every bisection on the way to the answer must have held its zero
    bracketed = true;
    const double anchor_x = from_top(h, r);
    r.valid = r.valid && bracketed && std::fabs(anchor_x) < 1e-6 * distance;
    return r;
}

}  // namespace pelhor::test

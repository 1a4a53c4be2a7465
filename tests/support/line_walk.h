// The cable's equations of a line of no links in a uniform current in its plane, integrated on the
// unstretched length by Runge-Kutta steps of the fourth order (the references piled_line.h and
// friction_line.h): the load per unstretched metre is the weight and the drag as relaxed_line.h takes it
// (along the line on the current's component along it, across it on the component across it, whose
// speed counts the current across the plane too), the buoys and clumps pulled along the current in the
// plane by cdh |u| u (|u| the whole speed). The drag of the current across the plane, out of the plane,
// is not part of the shape. The bed is a plane through the anchor rising by the angle whose cosine and
// sine are ca and sa towards the fairlead. Double precision; kN, m.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

#include "relaxed_line.h"

namespace pelhor::test::line_walk {

// A segment from s0 to s1 (unstretched, from the anchor) and the buoy or clump at its lower end.
struct Piece {
    double s0 = 0.0, s1 = 0.0;
    RelaxedSegment g;
};

// A point of the line: its place (horizontal and upwards, from where the walk starts on the bed: the
// pile's end, or the anchor) and the line force there (kN), pulling along the line upwards.
struct State {
    double x = 0.0, z = 0.0, fx = 0.0, fz = 0.0;
};

inline State plus(const State& a, const State& b, double f) {
    return {a.x + f * b.x, a.z + f * b.z, a.fx + f * b.fx, a.fz + f * b.fz};
}

struct Walk {
    std::vector<Piece> pieces;
    double u = 0.0, step = 0.1;
    double cross = 0.0;  // the current across the plane (m/s)
    double ca = 1.0, sa = 0.0;  // the bed's rise towards the fairlead

    // a point's height above the bed, and the line force's share across the bed (upwards)
    double clearance(const State& s) const { return ca * s.z - sa * s.x; }
    double off_bed(const State& s) const { return ca * s.fz - sa * s.fx; }

    // The load per unstretched metre (kN/m) on a line of segment g running along (tx, tz).
    void load(const RelaxedSegment& g, double tx, double tz, double& qx, double& qz) const {
        const double ut = u * tx, nx = u - ut * tx, nz = -ut * tz;
        const double along = g.tangential_drag * std::fabs(ut) * ut;
        const double across_line = g.normal_drag * std::sqrt(nx * nx + nz * nz + cross * cross);
        qx = along * tx + across_line * nx;
        qz = along * tz + across_line * nz - g.weight;
    }

    // d/ds of the state: the line stretched along its force, the force changed by the load
    State rate(const RelaxedSegment& g, const State& s) const {
        const double t = std::hypot(s.fx, s.fz), tx = s.fx / t, tz = s.fz / t;
        double qx = 0.0, qz = 0.0;
        load(g, tx, tz, qx, qz);
        const double stretch = 1.0 + (g.ea > 0.0 ? t / g.ea : 0.0);
        return {tx * stretch, tz * stretch, -qx, -qz};
    }

    State rk4(const RelaxedSegment& g, const State& s, double h) const {
        const State k1 = rate(g, s), k2 = rate(g, plus(s, k1, h / 2)), k3 = rate(g, plus(s, k2, h / 2)),
                    k4 = rate(g, plus(s, k3, h));
        return {s.x + h / 6 * (k1.x + 2 * k2.x + 2 * k3.x + k4.x), s.z + h / 6 * (k1.z + 2 * k2.z + 2 * k3.z + k4.z),
                s.fx + h / 6 * (k1.fx + 2 * k2.fx + 2 * k3.fx + k4.fx),
                s.fz + h / 6 * (k1.fz + 2 * k2.fz + 2 * k3.fz + k4.fz)};
    }

    std::size_t piece_at(double s) const {
        std::size_t k = 0;
        while (k + 1 < pieces.size() && pieces[k + 1].s0 <= s) ++k;
        return k;
    }

    // From s at `from` up the line to `to`, crossing the joints above `from`; with `vertex`, stopped
    // where the line coming down turns up again (its force along the bed): then at is where. lowest:
    // the least clearance walked.
    struct End {
        State s;
        double at = 0.0, lowest = 0.0;
        bool vertex = false;
    };
    End up(State s, double from, double to, bool vertex) const {
        End e;
        e.lowest = clearance(s);
        for (std::size_t k = piece_at(from); k < pieces.size() && from < to; ++k) {
            const Piece& p = pieces[k];
            if (from <= p.s0 && k > 0) {
                s.fx -= p.g.point_drag * std::hypot(u, cross) * u;
                s.fz += p.g.point_force;
                from = p.s0;
            }
            const double b = std::min(p.s1, to);
            const int n = std::max(1, static_cast<int>(std::ceil((b - from) / step)));
            const double h = (b - from) / n;
            for (int i = 0; i < n; ++i) {
                const State next = rk4(p.g, s, h);
                if (vertex && off_bed(s) < 0.0 && off_bed(next) >= 0.0) {
                    double lo = 0.0, hi = h;
                    for (int it = 0; it < 80; ++it) {
                        const double mid = 0.5 * (lo + hi);
                        (off_bed(rk4(p.g, s, mid)) >= 0.0 ? hi : lo) = mid;
                    }
                    e.s = rk4(p.g, s, 0.5 * (lo + hi));
                    e.at = from + i * h + 0.5 * (lo + hi);
                    e.vertex = true;
                    e.lowest = std::min(e.lowest, clearance(e.s));
                    return e;
                }
                s = next;
                e.lowest = std::min(e.lowest, clearance(s));
            }
            from = b;
        }
        e.s = s;
        e.at = to;
        return e;
    }

    // The line leaving the pile of length `pile` with no tension, along the load on it: at the angle phi
    // above the bed at which the load has no share across the line, pulling it down along itself, and
    // where the line, turned a little off it, turns back (the load's share across it turning it as the
    // line force, growing from none, does not hold it); nearest upright where there are several.
    End from_pile(double pile, bool vertex) const {
        const RelaxedSegment& g = pieces[piece_at(pile)].g;
        // the load's share across the line at phi (positive turning it towards the fairlead)
        const auto across = [&](double phi, double& along) {
            double qx = 0.0, qz = 0.0;
            load(g, std::cos(phi), std::sin(phi), qx, qz);
            along = qx * std::cos(phi) + qz * std::sin(phi);
            return std::cos(phi) * qz - std::sin(phi) * qx;
        };
        constexpr int SCAN = 720;
        double best = std::nan(""), along = 0.0;
        for (int i = 0; i < SCAN; ++i) {
            double a = 3.14159265358979323846 * i / SCAN, b = 3.14159265358979323846 * (i + 1) / SCAN;
            const double ga = across(a, along), gb = across(b, along);
            if (!(ga < 0.0 && gb >= 0.0)) continue;
            for (int it = 0; it < 100; ++it) {
                const double m = 0.5 * (a + b);
                (across(m, along) < 0.0 ? a : b) = m;
            }
            const double phi = 0.5 * (a + b);
            across(phi, along);
            if (along < 0.0 && !(std::fabs(best - 1.5707963267948966) < std::fabs(phi - 1.5707963267948966))) best = phi;
        }
        if (!std::isfinite(best)) return End{State{0.0, std::nan(""), 0.0, 0.0}, pile, std::nan(""), false};
        const double tx = std::cos(best), tz = std::sin(best);
        double qx = 0.0, qz = 0.0;
        load(g, tx, tz, qx, qz);
        const double s0 = 1.0e-7, q = std::hypot(qx, qz);
        return up({tx * s0, tz * s0, tx * q * s0, tz * q * s0}, pile + s0, pieces.back().s1, vertex);
    }
};

// The line of `setting` (its segments and bed; its distance and link not used) in a current of
// `in_plane` m/s in its plane (negative from the fairlead towards the anchor) and `cross` m/s across
// it, walked in steps of at most `step` metres.
inline Walk walk_of(const RelaxedSetting& setting, double in_plane, double step, double cross = 0.0) {
    Walk w;
    w.u = in_plane;
    w.cross = cross;
    w.step = step;
    w.ca = std::cos(setting.slope);
    w.sa = std::sin(setting.slope);
    double s = 0.0;
    for (const RelaxedSegment& g : setting.segments) {
        w.pieces.push_back({s, s + g.length, g});
        s += g.length;
    }
    return w;
}

// The root of f between 0 and `length` met first going up from 0 (`samples` samples, then bisection); NaN where
// none. f may be NaN where it has no value.
template <class F>
double first_root(F&& f, double length, int samples = 64) {
    double a = 0.0, fa = f(a);
    for (int i = 1; i <= samples; ++i) {
        const double b = i == samples ? length * (1.0 - 1.0e-9) : length * i / samples, fb = f(b);
        if (std::isfinite(fa) && std::isfinite(fb) && (fa > 0.0) != (fb > 0.0)) {
            double lo = a, hi = b;
            for (int it = 0; it < 200 && hi - lo > 1.0e-12 * length; ++it) {
                const double m = 0.5 * (lo + hi), fm = f(m);
                if (!std::isfinite(fm)) return std::nan("");
                ((fm > 0.0) == (fa > 0.0) ? lo : hi) = m;
            }
            return 0.5 * (lo + hi);
        }
        a = b;
        fa = fb;
    }
    return std::nan("");
}

}  // namespace pelhor::test::line_walk

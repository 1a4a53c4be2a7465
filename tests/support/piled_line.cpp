#include "piled_line.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

namespace pelhor::test {

namespace {

// A segment from s0 to s1 (unstretched, from the anchor) and the buoy or clump at its lower end.
struct Piece {
    double s0 = 0.0, s1 = 0.0;
    RelaxedSegment g;
};

// A point of the line: its place (horizontal from where the line leaves the pile, height above the
// bed) and the line force there (kN), pulling along the line upwards.
struct State {
    double x = 0.0, z = 0.0, fx = 0.0, fz = 0.0;
};

State plus(const State& a, const State& b, double f) {
    return {a.x + f * b.x, a.z + f * b.z, a.fx + f * b.fx, a.fz + f * b.fz};
}

struct Walk {
    std::vector<Piece> pieces;
    double u = 0.0, step = 0.1;

    // The load per unstretched metre (kN/m) on a line of segment g running along (tx, tz).
    void load(const RelaxedSegment& g, double tx, double tz, double& qx, double& qz) const {
        const double ut = u * tx, nx = u - ut * tx, nz = -ut * tz;
        const double along = g.tangential_drag * std::fabs(ut) * ut;
        const double across = g.normal_drag * std::hypot(nx, nz);
        qx = along * tx + across * nx;
        qz = along * tz + across * nz - g.weight;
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
    // where the line coming down turns up again (its force horizontal): then at is where.
    struct End {
        State s;
        double at = 0.0, lowest = 0.0;
        bool vertex = false;
    };
    End up(State s, double from, double to, bool vertex) const {
        End e;
        e.lowest = s.z;
        for (std::size_t k = piece_at(from); k < pieces.size() && from < to; ++k) {
            const Piece& p = pieces[k];
            if (from <= p.s0 && k > 0) {
                s.fx -= p.g.point_drag * std::fabs(u) * u;
                s.fz += p.g.point_force;
                from = p.s0;
            }
            const double b = std::min(p.s1, to);
            const int n = std::max(1, static_cast<int>(std::ceil((b - from) / step)));
            const double h = (b - from) / n;
            for (int i = 0; i < n; ++i) {
                const State next = rk4(p.g, s, h);
                if (vertex && s.fz < 0.0 && next.fz >= 0.0) {
                    double lo = 0.0, hi = h;
                    for (int it = 0; it < 80; ++it) {
                        const double mid = 0.5 * (lo + hi);
                        (rk4(p.g, s, mid).fz >= 0.0 ? hi : lo) = mid;
                    }
                    e.s = rk4(p.g, s, 0.5 * (lo + hi));
                    e.at = from + i * h + 0.5 * (lo + hi);
                    e.vertex = true;
                    e.lowest = std::min(e.lowest, e.s.z);
                    return e;
                }
                s = next;
                e.lowest = std::min(e.lowest, s.z);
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

// The root of f between 0 and `length` met first going up from 0 (samples, then bisection); NaN where
// none. f may be NaN where it has no value.
template <class F>
double first_root(F&& f, double length) {
    constexpr int SAMPLES = 64;
    double a = 0.0, fa = f(a);
    for (int i = 1; i <= SAMPLES; ++i) {
        const double b = i == SAMPLES ? length * (1.0 - 1.0e-9) : length * i / SAMPLES, fb = f(b);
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

}  // namespace

PiledLine piled_in_current(const RelaxedSetting& setting, double in_plane, double step) {
    PiledLine out;
    if (setting.slope != 0.0 || setting.segments.empty() || !(step > 0.0)) return out;
    Walk w;
    w.u = in_plane;
    w.step = step;
    double s = 0.0;
    for (const RelaxedSegment& g : setting.segments) {
        w.pieces.push_back({s, s + g.length, g});
        s += g.length;
    }
    const double length = s, rise = setting.anchor_depth - setting.fairlead_depth;
    // the pile ends below the first buoy (which would lift it)
    double most = length;
    for (const Piece& p : w.pieces)
        if (p.g.point_force < 0.0 && p.s0 > 0.0) most = std::min(most, p.s0);
    // hanging from the pile to the fairlead
    double pile = first_root([&](double p) { return w.from_pile(p, false).s.z - rise; }, most);
    Walk::End top;
    if (std::isfinite(pile)) top = w.from_pile(pile, false);
    double bed = 0.0;
    if (!std::isfinite(pile) || top.lowest < -1.0e-9 * rise) {
        // coming down to the bed again: tangent to it there, then the stretch on the bed and the rise
        pile = first_root([&](double p) {
            const Walk::End e = w.from_pile(p, true);
            return e.vertex ? e.s.z : std::nan("");
        }, most);
        if (!std::isfinite(pile)) return out;
        const Walk::End down = w.from_pile(pile, true);
        const double tension = down.s.fx;
        const RelaxedSegment& g = w.pieces[w.piece_at(down.at)].g;
        const double stretch = 1.0 + (g.ea > 0.0 ? tension / g.ea : 0.0);
        const auto rising = [&](double b) {
            return w.up({down.s.x + b * stretch, 0.0, tension, 0.0}, down.at + b, length, false);
        };
        bed = first_root([&](double b) { return rising(b).s.z - rise; }, length - down.at);
        if (!std::isfinite(bed)) return out;
        top = rising(bed);
        if (top.lowest < -1.0e-9 * rise) return out;
        out.bed_tension = tension;
        bed *= stretch;
    }
    out.found = true;
    out.pile = pile;
    out.horizontal = top.s.fx;
    out.vertical = top.s.fz;
    out.top = std::hypot(top.s.fx, top.s.fz);
    out.on_bed = pile + bed;
    out.nearest = top.s.x;
    out.farthest = top.s.x + pile;
    return out;
}

}  // namespace pelhor::test

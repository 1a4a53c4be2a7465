// An own double-precision reference for a line lying on a sloped sea bed: the suspended part an elastic
// catenary from the point where it runs parallel to the bed up to the fairlead, the grounded part
// along the bed down to the anchor. Units kN, m; the slope beta positive where the bed rises from the
// anchor towards the fairlead (the anchor the deepest point of the bed).
//
// On the bed the line is pulled towards the fairlead and held at the anchor: per metre (unstretched)
// towards the anchor its tension falls by its weight along the bed, w sin beta (downhill: the weight
// pulls the line towards the anchor; uphill, with beta negative, the tension grows), and by the
// friction of its weight normal to the bed, mu w cos beta; never below zero. A clump lying on the bed
// takes F (sin beta + mu cos beta) off likewise.
#pragma once

#include <algorithm>
#include <cmath>
#include <vector>

namespace pelhor::test {

// Segments from the anchor up: length (m), weight in water (kN/m), EA (kN), the vertical force at the
// lower end (kN, positive downwards: a clump's weight).
struct BedSegment {
    double length, weight, ea, point_force = 0.0;
};

struct BedLine {
    double anchor = 0.0, distance = 0.0, touchdown_tension = 0.0, grounded = 0.0;
    bool valid = false;  // the shot reached the bed (false: the tension cannot hold the line there)
};

namespace sloped_bed_detail {

// The line hung from the top with tension t and the tension ttd where it runs parallel to the bed:
// the rise from the anchor to the fairlead and the rest.
// first_segment: the touch-down only on the first segment (at the anchor), the line above free to pass
// through the bed's direction in mid-water.
inline BedLine shot(double t, double ttd, const std::vector<BedSegment>& line, double beta, double mu,
                    double& rise, bool first_segment = false) {
    BedLine r;
    const double sb = std::sin(beta), cb = std::cos(beta);
    const double h = ttd * cb, vtd = ttd * sb;
    double v = std::sqrt(std::max(t * t - h * h, 0.0));
    rise = 0.0;
    const auto up = [&](const BedSegment& g, double v1, double v0) {
        rise += h / g.weight * (std::hypot(1.0, v1 / h) - std::hypot(1.0, v0 / h)) +
                (v1 * v1 - v0 * v0) / (2.0 * g.weight * g.ea);
        r.distance += h / g.weight * (std::asinh(v1 / h) - std::asinh(v0 / h)) + h * (v1 - v0) / (g.weight * g.ea);
    };
    std::size_t k = line.size();
    double on_bed = 0.0;
    for (;;) {
        if (k == 0) {
            rise = 1e30;  // the whole line hangs steeper than the bed: too little tension along it
            return r;
        }
        const BedSegment& g = line[--k];
        const double v0 = v - g.weight * g.length;
        if (v0 <= vtd && (!first_segment || k == 0)) {
            up(g, v, vtd);
            on_bed = g.length - (v - vtd) / g.weight;
            break;
        }
        up(g, v, v0);
        v = v0 - g.point_force;
        if (k > 0 && v < vtd && !first_segment) {  // a clump at the touch-down point: not modelled here
            rise = 1e30;
            return r;
        }
    }
    double tension = ttd;
    const double per_metre = sb + mu * cb;
    for (std::size_t j = k + 1; j-- > 0;) {
        const BedSegment& g = line[j];
        const double l = j == k ? on_bed : g.length;
        const double drop = g.weight * per_metre;
        double end = tension - drop * l;
        // stretched at the mean tension of the part that carries tension
        double stretch = l * (tension + end) / 2.0 / g.ea;
        if (end < 0.0) {
            stretch = tension / drop * tension / 2.0 / g.ea;
            end = 0.0;
        }
        r.grounded += l + stretch;
        tension = end;
        if (j > 0) tension = std::max(tension - g.point_force * per_metre, 0.0);
    }
    rise += r.grounded * sb;
    r.distance += r.grounded * cb;
    r.anchor = tension;
    r.touchdown_tension = ttd;
    r.valid = true;
    return r;
}

}  // namespace sloped_bed_detail

// The line of top tension t whose fairlead lies `height` above its anchor on a bed of slope beta (rad)
// with friction mu: the tension where it runs parallel to the bed found by bisection (a larger one
// hangs the line flatter, with less rise).
inline BedLine on_sloped_bed(double t, double height, const std::vector<BedSegment>& line, double beta, double mu) {
    double lo = 1e-9 * t, hi = t;
    BedLine r;
    for (int i = 0; i < 200; ++i) {
        const double m = 0.5 * (lo + hi);
        double rise = 0.0;
        r = sloped_bed_detail::shot(t, m, line, beta, mu, rise);
        (rise > height ? lo : hi) = m;
    }
    double rise = 0.0;
    return sloped_bed_detail::shot(t, 0.5 * (lo + hi), line, beta, mu, rise);
}

// Every line of top tension t on that bed touching it on its first segment, the line above free to sag
// in mid-water below the bed's direction: the rise is then no monotone function of the tension where
// it runs parallel to the bed, and more than one such tension lays the fairlead at its height (each
// sign change of a scan of 400 tensions, bisected).
inline std::vector<BedLine> all_on_sloped_bed(double t, double height, const std::vector<BedSegment>& line,
                                              double beta, double mu) {
    std::vector<BedLine> lines;
    const auto off = [&](double m) {
        double rise = 0.0;
        sloped_bed_detail::shot(t, m, line, beta, mu, rise, true);
        return rise - height;
    };
    constexpr int SCAN = 400;
    double prev_m = 1e-9 * t, prev = off(prev_m);
    for (int i = 1; i <= SCAN; ++i) {
        const double m = 1e-9 * t * std::pow(1e9, static_cast<double>(i) / SCAN), f = off(m);
        if ((prev > 0) != (f > 0) && prev < 1e29 && f < 1e29) {
            double lo = prev_m, hi = m;
            for (int k = 0; k < 200; ++k) {
                const double mid = 0.5 * (lo + hi);
                ((off(mid) > 0) == (prev > 0) ? lo : hi) = mid;
            }
            double rise = 0.0;
            const BedLine r = sloped_bed_detail::shot(t, 0.5 * (lo + hi), line, beta, mu, rise, true);
            if (r.valid) lines.push_back(r);
        }
        prev_m = m;
        prev = f;
    }
    return lines;
}

}  // namespace pelhor::test

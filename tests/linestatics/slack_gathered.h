// Buoyed lines nearer in than their least line, on a level bed or a sloped one whose friction holds a
// stretch without tension, where no horizontal tension is left: each hanging stretch hangs straight down,
// from the fairlead or a buoy, and the slack it no longer spans lies on the bed.
#pragma once

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "current_test_line.h"

namespace pelhor::test {

// `line` from the fairlead down with no horizontal tension left: each piece's unstretched length (m),
// weight w (kN/m), stiffness EA = E pi d^2 / 4 (kN) and the vertical force at its end nearer the anchor
// (kN, a buoy's negative), so that a hanging stretch can be laid from any point of the line to any other;
// `at`: where each piece starts and the last ends (m along the line; one sum, so that a joint is
// always the same number).
struct VerticalLine {
    std::vector<double> len, w, ea, force, at{0.0};

    explicit VerticalLine(const CurrentTestLine& line) {
        for (auto it = line.segments.rbegin(); it != line.segments.rend(); ++it) {
            len.push_back(it->length);
            w.push_back(it->weight);
            ea.push_back(std::stod(it->emod) * pelhor::test::PI / 4 * it->dia * it->dia);
            force.push_back(it->point_force);
            at.push_back(at.back() + it->length);
        }
    }
    double total() const { return at.back(); }

    // The stretch between `top` and `bottom` (metres along the line from the fairlead, either way round)
    // hanging straight down from `top`, nothing pulling at `bottom`: its tension at the top (kN) and its
    // stretched length (m). The tension at each point is the weight below it, less the lift of the buoys
    // (and with the weight of the clumps) between; each metre stretches to 1 + T/EA.
    struct Leg {
        double tension, length;
    };
    Leg leg(double top, double bottom) const {
        const double lo = std::min(top, bottom), hi = std::max(top, bottom);
        Leg r{0.0, 0.0};
        for (std::size_t i = 0; i < len.size(); ++i) {
            const std::size_t k = bottom > top ? len.size() - 1 - i : i;  // from the bottom up
            const double a = at[k], b = at[k + 1];
            const double piece = std::min(b, hi) - std::max(a, lo);
            if (piece <= 0) continue;
            // the joint at the piece's lower end, where the tension takes its force
            if (bottom > top && b < hi) r.tension += force[k];
            if (bottom < top && a > lo && k > 0) r.tension += force[k - 1];
            r.length += piece * (1 + (r.tension + w[k] * piece / 2) / ea[k]);  // its mean tension over EA
            r.tension += w[k] * piece;
        }
        return r;
    }
};

// The root of the increasing or decreasing `f` between `lo` and `hi`, by halving.
template <class F>
double halve(F f, double lo, double hi) {
    const bool rising = f(lo) < f(hi);  // (not the sign at `lo`, which may be nought)
    for (int i = 0; i < 100; ++i) {
        const double mid = 0.5 * (lo + hi);
        ((f(mid) < 0) == rising ? lo : hi) = mid;
    }
    return 0.5 * (lo + hi);
}

// `line` with no horizontal tension left, the fairlead `distance` metres from the anchor (on a sloped bed
// the bed below it lies distance tan(slope) above the anchor): the tension at the fairlead (kN) and the
// length lying on the bed (m). The line hangs straight down from the fairlead to the bed below it, through
// any buoy whose lift the line below it outweighs. A buoy that lifts more than that (the first from the
// fairlead, in the hang or beyond it with too little line between to stand its own loop on the bed)
// stands above the bed on two legs hanging straight down, its lift their weight: the leg towards the
// anchor to the bed, the other to the low point where it meets the fairlead's leg, the line between them
// not reaching the bed; the fairlead carries the weight of its own leg. Each buoy further on stands its
// own loop on the bed, its two legs of the same height weighing its lift.
struct Hanging {
    double tension, on_bed;
};
inline Hanging hanging_line(const CurrentTestLine& line, double distance = 0.0) {
    const VerticalLine v(line);
    const double total = v.total();
    const double height =
        line.anchor - distance * std::tan(line.slope * pelhor::test::PI / 180) - line.fairlead;
    // the line off the bed in the loops of the buoys beyond `from` metres along the line
    const auto loops = [&](double from) {
        double off = 0;
        for (std::size_t k = 0; k + 1 < v.len.size(); ++k) {
            const double joint = v.at[k + 1];
            if (joint <= from || v.force[k] >= 0) continue;
            const auto ends = [&](double h, double& back, double& on) {
                back = halve([&](double e) { return v.leg(joint, e).length - h; }, 0, joint);
                on = halve([&](double e) { return v.leg(joint, e).length - h; }, joint, total);
                return v.leg(joint, back).tension + v.leg(joint, on).tension;
            };
            double back = 0, on = 0;
            ends(halve([&](double h) { return ends(h, back, on) + v.force[k]; }, 0, line.anchor), back, on);
            off += on - back;
        }
        return off;
    };
    const double hung = halve([&](double s) { return v.leg(0, s).length - height; }, 0, total);
    // the first buoy that the line below it in the hang does not hold down
    double buoy = 0, lift = 0;
    for (std::size_t k = 0; k + 1 < v.len.size() && buoy == 0; ++k) {
        const double joint = v.at[k + 1];
        if (v.force[k] >= 0) continue;
        if (joint > hung || v.leg(joint, hung).tension + v.force[k] < 0) buoy = joint, lift = -v.force[k];
    }
    if (buoy > 0) {
        // the buoy's leg towards the anchor carrying `t` at its top ends `end` metres along the line
        const auto end = [&](double t) {
            if (t <= 0) return buoy;  // (carrying nothing, or less: no leg)
            return halve([&](double e) { return v.leg(buoy, e).tension - t; }, buoy, total);
        };
        // for the low point `low` metres along the line: the buoy's height above the bed through the
        // fairlead's leg and the buoy's other leg, less its height on the leg towards the anchor
        const auto misfit = [&](double low) {
            const VerticalLine::Leg back = v.leg(buoy, low);
            return height - v.leg(0, low).length + back.length - v.leg(buoy, end(lift - back.tension)).length;
        };
        // (the low point no nearer the fairlead than where the buoy's other leg alone weighs its lift)
        double first = 0;
        if (v.leg(buoy, 0).tension > lift)
            first = halve([&](double s) { return v.leg(buoy, s).tension - lift; }, 0, buoy);
        if (misfit(first) > 0 && misfit(buoy) < 0) {
            const double low = halve(misfit, first, buoy);
            if (v.leg(0, low).length < height) {
                const double foot = end(lift - v.leg(buoy, low).tension);
                return {v.leg(0, low).tension, total - foot - loops(foot)};
            }
        }
    }
    return {v.leg(0, hung).tension, total - hung - loops(hung)};
}

// The tension (kN) at the top of `line` hanging with no horizontal tension left (hanging_line).
inline double hanging_straight_down(const CurrentTestLine& line, double distance = 0.0) {
    return hanging_line(line, distance).tension;
}

// 1773.3 m of chain (1.6 kN/m in water), a 454.4 kN buoy and 2724 m of rope (0.05 kN/m) from 1328.39 m
// deep to a fairlead 17.78 m deep, on a level bed of friction `fric` (its table starts at 2638 m).
inline CurrentTestLine chain_buoy_rope(double fric) {
    CurrentTestSegment chain{1773.3, 0.1, "1.0E8", 1.6, 0.87, 2.4, 1.15, 0.0};
    CurrentTestSegment rope{2724.0, 0.15, "4.0E6", 0.05, 0.2, 1.2, 0.1, -454.4};
    return {{chain, rope}, 0.0, 17.78, 1328.39, "20000.0", fric, "12"};
}

// The distance (m) from the anchor at which `line` hanging with no horizontal tension left carries
// `tension` (kN) at the fairlead (hanging_straight_down's inverse, by halving between 0 and `far`
// metres; the tension grows the deeper the bed below the fairlead lies).
inline double straight_down_at(const CurrentTestLine& line, double tension, double far) {
    return halve([&](double x) { return hanging_straight_down(line, x) - tension; }, 0, far);
}

// 892 m of rope (0.05 kN/m) at the anchor, a buoy of 8.8 kN and 729.5 m of chain (1.6 kN/m) from 548.55 m
// deep to a fairlead 20.75 m deep on a bed of slope `slope` degrees (negative: falling towards the
// fairlead) with friction 0.26, which holds a stretch without tension on it.
inline CurrentTestLine rope_buoy_chain(double slope) {
    CurrentTestSegment rope{892.0, 0.15, "4.0E6", 0.05, 0.2, 1.2, 0.1, 0.0};
    CurrentTestSegment chain{729.5, 0.1, "1.0E8", 1.6, 0.87, 2.4, 1.15, -8.8};
    return {{rope, chain}, slope, 20.75, 548.55, "20000.0", 0.26, "12"};
}

}  // namespace pelhor::test

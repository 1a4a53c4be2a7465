// Buoyed lines on a level bed nearer in than their table's first row, where no horizontal tension is
// left: each hanging stretch hangs straight down and the slack it no longer spans lies on the bed.
#pragma once

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "current_test_line.h"

namespace pelhor::test {

// The tension (kN) at the top of `line`'s segments hanging straight down from the fairlead to the bed
// below it, the fairlead `distance` metres from the anchor (on a sloped bed the bed there lies
// distance tan(slope) above the anchor): from the top down each metre (unstretched) of weight w and
// stiffness EA = E pi d^2 / 4 under the tension T(u) = the weight below it stretches to 1 + T/EA; the
// hanging length is found by halving until its stretched length spans the fairlead's height above the bed.
inline double hanging_straight_down(const CurrentTestLine& line, double distance = 0.0) {
    // weights, stiffnesses and lengths from the top down
    std::vector<double> w, ea, len;
    for (auto it = line.segments.rbegin(); it != line.segments.rend(); ++it) {
        w.push_back(it->weight);
        ea.push_back(std::stod(it->emod) * pelhor::test::PI / 4 * it->dia * it->dia);
        len.push_back(it->length);
    }
    // the stretched length of the top `hung` metres (unstretched), `weight` their weight
    const auto stretched = [&](double hung, double& weight) {
        weight = 0;
        double left = hung;
        for (std::size_t k = 0; k < w.size() && left > 0; left -= std::min(left, len[k]), ++k)
            weight += w[k] * std::min(left, len[k]);
        double length = 0, t = weight;  // t: the tension at the top of each piece
        left = hung;
        for (std::size_t k = 0; k < w.size() && left > 0; ++k) {
            const double piece = std::min(left, len[k]);
            length += piece * (1 + (t - w[k] * piece / 2) / ea[k]);  // its mean tension over EA
            t -= w[k] * piece;
            left -= piece;
        }
        return length;
    };
    const double height =
        line.anchor - distance * std::tan(line.slope * pelhor::test::PI / 180) - line.fairlead;
    double lo = 0, hi = height, weight = 0;
    for (int i = 0; i < 100; ++i) {
        const double mid = 0.5 * (lo + hi);
        (stretched(mid, weight) < height ? lo : hi) = mid;
    }
    stretched(lo, weight);
    return weight;
}

// 1773.3 m of chain (1.6 kN/m in water), a 454.4 kN buoy and 2724 m of rope (0.05 kN/m) from 1328.39 m
// deep to a fairlead 17.78 m deep, on a level bed of friction `fric` (its table starts at 2638 m).
inline CurrentTestLine chain_buoy_rope(double fric) {
    CurrentTestSegment chain{1773.3, 0.1, "1.0E8", 1.6, 0.87, 2.4, 1.15, 0.0};
    CurrentTestSegment rope{2724.0, 0.15, "4.0E6", 0.05, 0.2, 1.2, 0.1, -454.4};
    return {{chain, rope}, 0.0, 17.78, 1328.39, "20000.0", fric, "12"};
}

// The distance (m) from the anchor at which `line`'s segments hanging straight down from the fairlead to
// the bed on its slope carry `tension` (kN) at the top (hanging_straight_down's inverse, by halving
// between 0 and `far` metres; the tension grows the deeper the bed below the fairlead lies).
inline double straight_down_at(const CurrentTestLine& line, double tension, double far) {
    double lo = 0, hi = far;
    const bool falls = line.slope < 0;  // the bed deepening away from the anchor
    for (int i = 0; i < 100; ++i) {
        const double mid = 0.5 * (lo + hi);
        ((hanging_straight_down(line, mid) < tension) == falls ? lo : hi) = mid;
    }
    return 0.5 * (lo + hi);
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

// The short buoyed line the references' tests share: 34.9 m of wire, a 6.1 kN buoy and 59.9 m of rope,
// from an anchor 66.35 m deep to a fairlead 21.11 m deep on a level bed, at `distance` in 1 m links;
// the drag factors as the catenary method takes them (0.5 rho d cd, cd 1.2 across and 0.1 along the
// line), the buoy's drag coefficient 1 kN/(m/s)^2.
#pragma once

#include "relaxed_line.h"

namespace pelhor::test {

inline RelaxedSetting short_buoyed_line(double distance) {
    constexpr double pi = 3.14159265358979323846;
    auto seg = [](double len, double d, double e, double w, double pf) {
        return RelaxedSegment{len, w, e * pi / 4 * d * d, pf, 0.5 * 1.025 * d * 1.2, 0.5 * 1.025 * d * 0.1,
                              pf != 0.0 ? 1.0 : 0.0};
    };
    RelaxedSetting g;
    g.segments = {seg(34.9, 0.0732, 1.0e8, 0.311, 0.0), seg(59.9, 0.1667, 5.0e6, 0.024, -6.1)};
    g.anchor_depth = 66.35;
    g.fairlead_depth = 21.11;
    g.distance = distance;
    g.link = 1.0;
    return g;
}

}  // namespace pelhor::test

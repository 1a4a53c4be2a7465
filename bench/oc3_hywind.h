// Benchmark set-up shared by the statics benchmarks: the mooring of the OC3-Hywind spar.
//
// Source of the line data: J. Jonkman, "Definition of the Floating System for Phase IV of OC3",
// NREL/TP-500-47535, National Renewable Energy Laboratory, 2010, Table 4-1: three lines at 0, 120 and
// 240 degrees, water depth 320 m, anchors at radius 853.87 m and 320 m below still water, fairleads at
// radius 5.2 m and 70 m below still water, unstretched length 902.2 m, diameter 0.09 m, equivalent
// mass 77.7066 kg/m in air, apparent weight in water 698.094 N/m, extensional stiffness 384,243,000 N.
//
// The characteristic of each line is tabulated here from the closed-form elastic catenary of a line
// resting on a flat seabed without friction (the anchor lifts off when the vertical fairlead force
// exceeds the line's weight): 40 horizontal tensions spaced quadratically from 20 kN to 4000 kN, at
// two vertical distances, the line's own 250 m and 10 m more for a heaving vessel.
#pragma once

#include <algorithm>
#include <cmath>

#include "model/error_reporter.h"
#include "model/line_characteristic.h"
#include "model/system_data.h"
#include "services/farray.h"

namespace pelhor::bench {

namespace oc3 {

constexpr double depth = 320.0;             // water depth and anchor depth (m)
constexpr double anchor_radius = 853.87;    // m
constexpr double fairlead_radius = 5.2;     // m
constexpr double fairlead_depth = 70.0;     // m below still water
constexpr double length = 902.2;            // unstretched length (m)
constexpr double weight = 698.094;          // apparent weight in water (N/m)
constexpr double ea = 384.243e6;            // extensional stiffness (N)

// Horizontal and vertical spans of the line (m) under fairlead forces H and V (N).
inline void spans(double H, double V, double& x, double& z) {
    const double w = weight, L = length;
    const double va = V - w * L;  // vertical force at the anchor
    if (va <= 0.0) {
        // the lower part rests on the seabed, V / w suspended
        const double lb = L - V / w;
        x = lb + H / w * std::asinh(V / H) + H * L / ea;
        z = H / w * (std::sqrt(1.0 + (V / H) * (V / H)) - 1.0) + V * V / (2.0 * ea * w);
    } else {
        x = H / w * (std::asinh(V / H) - std::asinh(va / H)) + H * L / ea;
        z = H / w * (std::sqrt(1.0 + (V / H) * (V / H)) - std::sqrt(1.0 + (va / H) * (va / H))) +
            (V * L - w * L * L / 2.0) / ea;
    }
}

// The vertical fairlead force (N) at which the line with horizontal force H spans the height zl.
inline double vertical_force(double H, double zl) {
    double lo = 0.0, hi = 10.0 * weight * length;
    for (int k = 0; k < 200; ++k) {
        const double mid = 0.5 * (lo + hi);
        double x = 0.0, z = 0.0;
        spans(H, mid, x, z);
        (z < zl ? lo : hi) = mid;
    }
    return 0.5 * (lo + hi);
}

}  // namespace oc3

inline void oc3_hywind() {
    MOORING_DAT.reset();
    SYSDIM.reset();
    SYSDIM.set_limits();
    constexpr int points = 40;
    MOORING_DAT.npocha(1) = points;
    MOORING_DAT.nvl(1) = 2;
    MOORING_DAT.tpx3(1) = static_cast<float>(oc3::fairlead_depth);
    MOORING_DAT.x3ganc(1) = static_cast<float>(oc3::depth);
    const float zl[2] = {static_cast<float>(oc3::depth - oc3::fairlead_depth),
                         static_cast<float>(oc3::depth - oc3::fairlead_depth + 10.0)};
    FArray<float> xl(points, 2), t(points, 2), tx(points, 2), ty(points, 2), tz(points, 2), ta(points, 2),
        sl(points, 2);
    for (int k = 1; k <= 2; ++k) {
        for (int i = 1; i <= points; ++i) {
            const double H = 2.0e4 + (4.0e6 - 2.0e4) * (i - 1) * (i - 1) / double((points - 1) * (points - 1));
            const double V = oc3::vertical_force(H, zl[k - 1]);
            double x = 0.0, z = 0.0;
            oc3::spans(H, V, x, z);
            const double va = std::max(0.0, V - oc3::weight * oc3::length);
            xl(i, k) = static_cast<float>(x);
            tx(i, k) = static_cast<float>(H);
            ty(i, k) = 0;
            tz(i, k) = static_cast<float>(V);
            t(i, k) = static_cast<float>(std::sqrt(H * H + V * V));
            ta(i, k) = static_cast<float>(std::sqrt(H * H + va * va));
            sl(i, k) = static_cast<float>(va > 0.0 ? oc3::length : V / oc3::weight);
        }
    }
    for (int n = 1; n <= 3; ++n) {
        MOORING_DAT.lichar(n) = 1;
        MOORING_DAT.intact(n) = 1;
        MOORING_DAT.line_list(n) = n;
        const double a = (n - 1) * 2.0 * M_PI / 3.0;
        MOORING_DAT.tpx1(n) = static_cast<float>(oc3::fairlead_radius * std::cos(a));
        MOORING_DAT.tpx2(n) = static_cast<float>(oc3::fairlead_radius * std::sin(a));
        MOORING_DAT.x1ganc(n) = static_cast<float>(oc3::anchor_radius * std::cos(a));
        MOORING_DAT.x2ganc(n) = static_cast<float>(oc3::anchor_radius * std::sin(a));
        set_characteristic(n, zl, xl, &t, &tx, &ty, &tz, &ta, &sl);
    }
    SYSDIM.lines_in_use = 3;
    ERRCLR();
}

}  // namespace pelhor::bench

// Closed-form elastic catenaries, the independent references of the line statics tests. Double
// precision; N, m.
#pragma once

#include <algorithm>
#include <cmath>

namespace pelhor::test {

// A line of unstretched length L, weight w per metre in water and axial stiffness EA, whose fairlead
// stands h above a flat frictionless bed on which the rest lies: with horizontal tension H and
// suspended unstretched length s (V = w s the vertical tension at the fairlead, T^2 = H^2 + V^2),
//   height     h = (T - H) / w + w s^2 / (2 EA)
//   distance   X = (L - s)(1 + H / EA) + (H / w) asinh(V / H) + H s / EA
//   suspended  S = s + (V T + H^2 asinh(V / H)) / (2 w EA)   (stretched)
// With friction mu on the bed the anchor tension is max(0, H - mu w (L - s)).
struct ClosedForm {
    double H, V, s, X, S;
};
inline ClosedForm catenary_on_bed(double T, double w, double EA, double L, double h) {
    double lo = 1e-9, hi = T;
    for (int k = 0; k < 200; ++k) {
        const double H = 0.5 * (lo + hi), V = std::sqrt(T * T - H * H), s = V / w;
        ((T - H) / w + w * s * s / (2 * EA) > h ? lo : hi) = H;
    }
    const double H = 0.5 * (lo + hi), V = std::sqrt(T * T - H * H), s = V / w;
    return {H, V, s, (L - s) * (1 + H / EA) + H / w * std::asinh(V / H) + H * s / EA,
            s + (V * T + H * H * std::asinh(V / H)) / (2 * w * EA)};
}

// A fully suspended line of length L (weight w per metre, stiffness EA) whose fairlead lies X further
// and Z higher than its anchor: the horizontal tension H and the vertical tension Va at the anchor, by
// nested bisection (Z rises with Va, X with H). The fairlead carries Va + w L.
//   X = H/w (asinh(Vf/H) - asinh(Va/H)) + H L/EA
//   Z = H/w (sqrt(1 + Vf^2/H^2) - sqrt(1 + Va^2/H^2)) + (Vf^2 - Va^2)/(2 w EA)
struct Suspended {
    double H, Va;
};
inline Suspended suspended_catenary(double w, double L, double EA, double X, double Z) {
    auto va_for = [&](double H) {
        double lo = -1e7, hi = 1e7;
        for (int k = 0; k < 200; ++k) {
            const double va = 0.5 * (lo + hi), vf = va + w * L;
            const double z = H / w * (std::sqrt(1 + vf * vf / (H * H)) - std::sqrt(1 + va * va / (H * H))) +
                             (vf * vf - va * va) / (2 * w * EA);
            (z > Z ? hi : lo) = va;
        }
        return 0.5 * (lo + hi);
    };
    double lo = 1, hi = 1e7;
    for (int k = 0; k < 200; ++k) {
        const double H = 0.5 * (lo + hi), va = va_for(H), vf = va + w * L;
        (H / w * (std::asinh(vf / H) - std::asinh(va / H)) + H * L / EA > X ? hi : lo) = H;
    }
    const double H = 0.5 * (lo + hi);
    return {H, va_for(H)};
}

// Span of the elastic catenary whose fairlead carries the horizontal force H and the vertical force V,
// the rest of the line (if any) lying on a flat bed with friction coefficient mu, the bed's tension
// falling by mu w per metre from H at the touch-down point (Jonkman's quasi-static line):
//   Lb = max(L - V/w, 0), Va = max(V - w L, 0) (the anchor's vertical force of a suspended line)
//   X = Lb + H/w (asinh(V/H) - asinh(Va/H)) + H (L - Lb)/EA + stretch of the grounded part
//   Z = H/w (sqrt(1 + (V/H)^2) - sqrt(1 + (Va/H)^2)) + (V^2 - Va^2)/(2 w EA)
// where the grounded part Lb carries H - mu w x at x from the touch-down point, as far as that is
// positive.
struct Span {
    double X, Z;
};
inline Span catenary_span(double H, double V, double w, double EA, double L, double mu) {
    const double Lb = std::max(L - V / w, 0.0), Va = std::max(V - w * L, 0.0);
    double X = Lb + H / w * (std::asinh(V / H) - std::asinh(Va / H)) + H * (L - Lb) / EA;
    // the grounded part: tension H - mu w x over the length that carries tension
    const double carried = mu > 0 ? std::min(Lb, H / (mu * w)) : Lb;
    X += (H * carried - 0.5 * mu * w * carried * carried) / EA;
    const double Z = H / w * (std::sqrt(1 + V * V / (H * H)) - std::sqrt(1 + Va * Va / (H * H))) +
                     (V * V - Va * Va) / (2 * w * EA);
    return {X, Z};
}

}  // namespace pelhor::test

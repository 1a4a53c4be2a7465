#include "linedynamics/wave_kinematics.h"

#include <cmath>

#include "linedynamics/element_errors.h"

namespace pelhor {

double DPWAVN(double pi, double W, double g, double H, int LPU) {
    if (W == 0.0) return 0.0;
    const double k0 = W * W / g;
    if (2.0 * pi / (k0 * H) < 0.3) return k0;
    double k = k0;
    int it = 0;
    for (it = 1; it <= 10; ++it) {
        const double t = k * H >= 160.0 ? 1.0 : std::tanh(k * H);
        const double next = k - (k - k0 / t) / ((1.0 - t * t) * k0 * H / (t * t) + 1.0);
        const bool converged = std::fabs(next - k) / k < 1.0e-4;
        k = next;
        if (converged) return k;
    }
    ERRRET("DPWAVN", 1, LPU, 1);
    PRVALR("W", W, LPU);
    PRVALR("H", H, LPU);
    PRVALI("IIT", it - 1, LPU);
    PRVALR("WN2", k, LPU);
    return 0.0;
}

void DEPATT(double k, double h, double z, double pair[2]) {
    const double kh = k * h;
    if (kh < 50.0) {
        const double s = std::sinh(kh);
        pair[0] = std::cosh(k * (z + h)) / s;
        pair[1] = std::sinh(k * (z + h)) / s;
        return;
    }
    const double e = k * z <= -50.0 ? 0.0 : std::exp(k * z);
    pair[0] = pair[1] = e;
}

}  // namespace pelhor

#include "environment/wave_number.h"

#include "services/format.h"
#include "services/units.h"

#include <cmath>

namespace pelhor {

float WAVN(const float& pi, const float& omega, const float& g, const float& h, int& status, int& steps) {
    status = 0;
    steps = 0;
    // no depth has no waves; the iteration below would divide by zero
    if (h <= 0.0f) {
        status = -1;
        return 0.0f;
    }
    const float k0 = omega * omega / g;
    // a still sea: k = 0 is the root (the iteration would take 0/0)
    if (k0 == 0.0f) return 0.0f;
    if (2.0f * pi / (k0 * h) < 0.3f) return k0;
    float k = k0;
    float knew = k0;
    for (steps = 1; steps <= 10; ++steps) {
        const float kh = k * h;
        const float t = kh >= 160.0f ? 1.0f : std::tanh(kh);
        knew = k - (k - k0 / t) / (1.0f + k0 * h * (1.0f - t * t) / (t * t));
        if (std::fabs(knew - k) / k < 1.0e-4f) return knew;
        k = knew;
    }
    steps = 10;
    for (int i = 0; i < 3; ++i) unit_write(6, "");
    unit_write(6, "   ERROR IN WAVN.:" + fmt::F(omega, 10, 4) + fmt::F(h, 10, 4) + fmt::I(10, 10) + fmt::F(knew, 10, 4));
    status = -1;
    return knew;
}

float WAVN(const float& pi, const float& omega, const float& g, const float& h, int& status) {
    int steps = 0;
    return WAVN(pi, omega, g, h, status, steps);
}

}  // namespace pelhor

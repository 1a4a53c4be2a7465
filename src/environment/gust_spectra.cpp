#include "environment/gust_spectra.h"

#include <cmath>

namespace pelhor {

IsoProfileMemory NPDSPW_MEMORY;

namespace {

constexpr float two_pi = 6.2831855f;

// The reference height the formulas can use: a height of 0 or less would divide by zero or take
// the logarithm of a non-positive number.
float usable_height(float z) { return z > 0.0f ? z : 0.001f; }

// The 10-m mean speed of the ISO profile for speed U at height z (z != 10). Newton's method in the
// profile coefficient C: U0(C) = ((C/0.0573)^2 - 1)/0.15 must equal U / (1 + C ln(z/10)). Solved in
// double precision: the residual test of 1e-6 m/s lies below the resolution of a 4-byte speed.
float iso_ten_metre_speed(float U, float z) {
    const double u = U;
    const double lambda = std::log(static_cast<double>(z) / 10.0);
    double C = 0.0573 * std::sqrt(1.0 + 0.15 * u);
    double ucalc = u / (1.0 + C * lambda);
    double g = u - ucalc;
    for (int step = 0; step < 100 && std::fabs(g) > 1.0e-6; ++step) {
        const double du0 = 2.0 * C / (0.0573 * 0.0573 * 0.15);
        const double ducalc = -u * lambda / ((1.0 + C * lambda) * (1.0 + C * lambda));
        C -= g / (du0 - ducalc);
        ucalc = u / (1.0 + C * lambda);
        const double u0 = ((C / 0.0573) * (C / 0.0573) - 1.0) / 0.15;
        g = u0 - ucalc;
    }
    // no convergence: the speed as given is the best estimate left
    return std::fabs(g) <= 1.0e-6 ? static_cast<float>(ucalc) : U;
}

}  // namespace

float DAVSPW(const float& omega, const float& U, const float& z, const float& kappa, const float& L) {
    if (U <= 0.0f) return 0.0f;
    const float u10 = U * std::pow(10.0f / usable_height(z), 0.125f);
    const float f = omega / two_pi;
    const float x = f * L / u10;
    const float s = 4.0f * kappa * L * u10 * x / std::pow(1.0f + x * x, 4.0f / 3.0f);
    return s / two_pi;
}

float HARSPW(const float& omega, const float& U, const float& z, const float& kappa, const float& L) {
    if (U <= 0.0f) return 0.0f;
    const float u10 = U * std::pow(10.0f / usable_height(z), 0.125f);
    const float f = omega / two_pi;
    const float x = f * L / u10;
    const float s = 4.0f * kappa * L * u10 / std::pow(2.0f + x * x, 5.0f / 6.0f);
    return s / two_pi;
}

float NPDSPW(const float& omega, const float& U, const float& z) {
    IsoProfileMemory& m = NPDSPW_MEMORY;
    float u0 = 0.0f;
    if (U == m.speed && z == m.height) {
        u0 = m.U0;
    } else {
        if (U <= 0.0f) return 0.0f;
        const float height = usable_height(z);
        u0 = height == 10.0f ? U : iso_ten_metre_speed(U, height);
        m.speed = U;
        m.height = z;
        m.U0 = u0;
        ++m.solves;
    }
    const float height = usable_height(z);
    float f = omega / two_pi;
    if (f > 0.5f) return 0.0f;
    if (f < 1.0f / 600.0f) f = 1.0f / 600.0f;
    const float ft = 172.0f * f * std::pow(height / 10.0f, 2.0f / 3.0f) * std::pow(u0 / 10.0f, -0.75f);
    const float s = 320.0f * (u0 / 10.0f) * (u0 / 10.0f) * std::pow(height / 10.0f, 0.45f) /
                    std::pow(1.0f + std::pow(ft, 0.468f), 5.0f / (3.0f * 0.468f));
    return s / two_pi;
}

float APISPW(const float& omega, const float& U, const float& z, const float& a) {
    if (U <= 0.0f) return 0.0f;
    const float height = usable_height(z);
    const float e = height <= 20.0f ? -0.125f : -0.275f;
    const float sigma = 0.15f * U * std::pow(height / 20.0f, e);
    const float fp = a * U / height;
    const float f = omega / two_pi;
    const float s = (sigma * sigma / fp) / std::pow(1.0f + 1.5f * f / fp, 5.0f / 3.0f);
    return s / two_pi;
}

}  // namespace pelhor

// Test helpers of the response commands: short-term statistics of a sampled spectrum computed by hand
// (trapezoidal moments in double precision, Rayleigh extremes), fixed-point fields as the printouts
// write them, and transfer functions of constant moduli.
#pragma once

#include <array>
#include <cmath>
#include <complex>
#include <cstdio>
#include <string>
#include <vector>

#include "model/vessel_data.h"

namespace pelhor::test {

inline constexpr double two_pi = 6.283185307179586;

// Fw.d of a value.
inline std::string F(double v, int w, int d) {
    char text[32];
    std::snprintf(text, sizeof text, "%*.*f", w, d, v);
    return text;
}

struct Hand {
    double m0 = 0, m2 = 0, m4 = 0;
    double sigma() const { return std::sqrt(m0); }
    double tz() const { return two_pi * std::sqrt(m0 / m2); }
    double eps2() const { return 1.0 - m2 * m2 / (m0 * m4); }
    // the expected Rayleigh maximum over duration / Tz peaks
    double expected_max(double duration = 10800.0) const {
        const double ln_n = std::log(duration / tz());
        return std::sqrt(2.0 * m0) * (std::sqrt(ln_n) + 0.2886 / std::sqrt(ln_n));
    }
};

inline Hand moments(const std::vector<double>& w, const std::vector<double>& s) {
    Hand h;
    for (std::size_t i = 0; i + 1 < w.size(); ++i) {
        const double dw = 0.5 * (w[i + 1] - w[i]);
        h.m0 += dw * (s[i] + s[i + 1]);
        h.m2 += dw * (w[i] * w[i] * s[i] + w[i + 1] * w[i + 1] * s[i + 1]);
        h.m4 += dw * (std::pow(w[i], 4) * s[i] + std::pow(w[i + 1], 4) * s[i + 1]);
    }
    return h;
}

// A zero transfer-function table on 0.1 and 3.0 rad/s and the given directions (rad), marked read.
inline void set_transfer_table(const std::vector<float>& directions) {
    VesselDat& v = VESSEL_DAT;
    v.fre.resize(2);
    v.fre(1) = 0.1f;
    v.fre(2) = 3.0f;
    v.ndir = static_cast<int>(directions.size());
    v.dir.resize(v.ndir);
    for (int d = 1; d <= v.ndir; ++d) v.dir(d) = directions[static_cast<std::size_t>(d - 1)];
    v.wfm.resize(2, v.ndir, 6);
    v.nfre = 2;
    v.wfm_state = 2;
}

// Motion transfer functions of constant moduli (motion 1..6) on 0.1 .. 3.0 rad/s, all directions.
inline void set_transfer_functions(const std::array<float, 6>& modulus) {
    set_transfer_table({0.0f, 6.2831855f});
    VesselDat& v = VESSEL_DAT;
    for (int f = 1; f <= 2; ++f)
        for (int d = 1; d <= 2; ++d)
            for (int m = 1; m <= 6; ++m) v.wfm(f, d, m) = std::polar(modulus[static_cast<std::size_t>(m - 1)], 0.4f);
}

}  // namespace pelhor::test

// Test helper of the response tests: a vessel whose only low-frequency load is the slow drift of a
// long-crested sea, on a linear restoring force, with a low-frequency reference computed apart.
//
// The vessel of 1e6 kg (yaw 1e9 kg m^2) with a linear force k = diag(1e4, 1e4, 1e8), c = diag(2e4,
// 2e4, 2e8) at the origin; the only force spectrum the slow drift of a long-crested sea S0 = 2 m^2 s/rad
// on 0.3 .. 1.2 rad/s (ten frequencies, one direction bin at 0) with a surge drift coefficient of
// 1e4 N/m^2: S_F(mu) = 2.88e9 - 3.2e9 mu on mu = 0 .. 0.4 (five frequencies), no wind coefficients.
// Reference, by Simpson integration of S_F(mu) / |k - mu^2 m + i mu c|^2 on [0, 0.4] in double
// precision: surge m0 = 20.2491 m^2 (sigma 4.49990 m), Tz = 2 pi sqrt(m0 / m2) = 64.647 s, the expected
// Rayleigh maximum over 10800 / Tz peaks sqrt(2 m0) (sqrt(ln N) + 0.2886 / sqrt(ln N)) = 15.209 m.
#pragma once

#include <cmath>
#include <vector>

#include "environment/environment_data.h"
#include "environment/low_frequency_forces.h"
#include "environment/wave_spectrum_store.h"
#include "linear_force.h"
#include "model/error_reporter.h"
#include "model/statpar.h"
#include "model/vessel_data.h"
#include "response/lf_statistics.h"
#include "response/run_state.h"
#include "response/slow_drift.h"

namespace pelhor::test {

inline FArray<float> diagonal3(float a, float b, float c) {
    FArray<float> d(3, 3);
    d(1, 1) = a;
    d(2, 2) = b;
    d(3, 3) = c;
    return d;
}

// Everything the vessel and the sea leave behind, back to the start of a run.
inline void clear_response_state() {
    VESSEL_DAT.reset();
    ENVIRONMENT_DAT.reset();
    SEASTATE_DAT.reset();
    WAVESPEC_DAT.reset();
    STATPAR.reset();
    RESPONSE_RUN.reset();
    set_WAVFOR({});
    set_LFSTAT_force({});
    ERRCLR();
}

// The linear restoring force with the given yaw damping (negative: an unstable model).
inline void set_slow_drift_force(float yaw_damping) {
    set_LFSTAT_force(linear_force({0.0f, 0.0f, 0.0f}, diagonal3(2e4f, 2e4f, yaw_damping), diagonal3(1e4f, 1e4f, 1e8f)));
}

// The vessel, its drift coefficients, the sea and the force; Rayleigh low-frequency peaks.
// dof 6: the same surge drift on a vessel of six degrees of freedom (heave 1e6 kg, roll and pitch
// 1e9 kg m^2 with stiffnesses 1e7 N/m and 1e9 N m) damped to 0.2 of critical in every motion.
inline void install_slow_drift_vessel(int dof = 3) {
    clear_response_state();
    VESSEL_DAT.mass_r.matrix = diagonal3(1e6f, 1e6f, 1e9f);
    VESSEL_DAT.mass_flag = 1;
    auto& cwad = VESSEL_DAT.cwad;
    cwad.fre.resize(2);
    cwad.fre(1) = 0.1f;
    cwad.fre(2) = 2.0f;
    cwad.dir.resize(2);
    cwad.dir(1) = 0.0f;
    cwad.dir(2) = 6.2831855f;
    cwad.coef.resize(2, 2, dof == 6 ? 6 : 3);
    for (int f = 1; f <= 2; ++f)
        for (int d = 1; d <= 2; ++d) cwad.coef(f, d, 1) = 1e4f;
    VESSEL_DAT.drift_flag = 1;
    FArray<float> sea(11, 2);
    for (int i = 1; i <= 10; ++i) {
        sea(i + 1, 1) = 0.3f + 0.1f * static_cast<float>(i - 1);
        sea(i + 1, 2) = 2.0f;
    }
    SET_WAVESPECTRUM(sea);
    set_WAVFOR(WAVFOR);
    set_slow_drift_force(2e8f);
    STATPAR.ISTATE(IRAYLF) = 1;
    if (dof != 6) return;
    FArray<float> mass(6, 6), b(6, 6), k(6, 6);
    const float m[6] = {1e6f, 1e6f, 1e6f, 1e9f, 1e9f, 1e9f};
    const float stiffness[6] = {1e4f, 1e4f, 1e7f, 1e9f, 1e9f, 1e8f};
    for (int i = 1; i <= 6; ++i) {
        mass(i, i) = m[i - 1];
        k(i, i) = stiffness[i - 1];
        b(i, i) = 0.4f * std::sqrt(m[i - 1] * stiffness[i - 1]);
    }
    VESSEL_DAT.mass_r.matrix = mass;
    set_LFSTAT_force(linear_force(std::vector<float>(6, 0.0f), b, k));
}

}  // namespace pelhor::test

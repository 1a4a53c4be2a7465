/*
 * Sums the mean wave-drift force over the directions of a sea state. For one spectrum direction
 * the coefficients are first interpolated in direction into a table of frequency by component,
 * with the damping terms folded in at the same weights. That table is then interpolated in
 * frequency and integrated against the density, and the optional current interaction scales the
 * direction's own sum before it joins F. The work tables live on between calls, so two calls must
 * not overlap in time.
 */
#include "statics/wave_drift.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "environment/table_interpolation.h"
#include "model/error_reporter.h"
#include "numerics/geometry.h"

namespace pelhor {

namespace {

// Working tables, sized once and reused: the static equilibrium calls WAFOR at every evaluation.
struct DriftWork {
    FArray<float> table;            // T(frequency, component) of the present wave direction
    std::vector<float> row, prev, slope;
};
DriftWork work;

// +1 when a and b have the same sign or either is 0, else -1.
float same_sign(float a, float b) { return (a == 0.0f || b == 0.0f || (a > 0.0f) == (b > 0.0f)) ? 1.0f : -1.0f; }

}  // namespace

void WAFOR(std::span<float> F, std::span<const float> V, float heading, float current_speed, float current_direction,
           const WaveSpectrumView& spectrum, const FArray<float>& beta, const FArray<float>& omega,
           const FArray<float>& D, const std::array<FArray<float>, 3>& B, int damping_state,
           std::span<const float, 2> interaction, int interaction_flag, int unit, int& status) {
    status = 0;
    std::fill(F.begin(), F.end(), 0.0f);
    const int n = static_cast<int>(F.size());
    if (n != 3 && n != 6) return;
    // Components past the end of V count as 0, so an empty V stands for a vessel at rest.
    const auto vel = [&V](int i) { return i < static_cast<int>(V.size()) ? V[static_cast<std::size_t>(i)] : 0.0f; };
    // relative current velocity in vessel axes: surge, sway and the negative yaw rate
    const float rel = current_direction - heading;
    // V(n - 1) is the yaw rate in both layouts: index 2 of 3 components, index 5 of 6. With
    // heading 0 and a current of 1 m/s towards pi/2 a vessel at rest gets about (0, 1, 0).
    const float ur[3] = {current_speed * std::cos(rel) - vel(0), current_speed * std::sin(rel) - vel(1), -vel(n - 1)};

    const int NF = spectrum.frequencies();
    const int ND = spectrum.directions();
    // A spectrum without directions is no error: F is zero and status 0.
    if (ND <= 0) return;
    const int nD = beta.size1();
    const int nF = omega.size1();
    if (nD <= 0) {
        PELERR("WAFOR", 1, "Non-positive number of wave directions: " + std::to_string(nD), SEV_ERROR, unit);
        status = -1;
        return;
    }
    // a table that does not match its axes would be read out of bounds
    const bool damped = damping_state > 0 && nD >= 2;
    bool fits = nF >= 1 && D.size1() == nF && D.size2() == nD && D.size3() >= n;
    if (damped) {
        for (const auto& b : B) fits = fits && b.size1() == nF && b.size2() == nD && b.size3() >= n;
    }
    if (!fits) {
        PELERR("WAFOR", 2, "Wave-drift coefficients do not match their frequencies and directions", SEV_ERROR, unit);
        status = -1;
        return;
    }

    if (work.table.size1() != nF || work.table.size2() != n) work.table.resize(nF, n);
    work.row.assign(static_cast<std::size_t>(n), 0.0f);
    work.prev.assign(static_cast<std::size_t>(n), 0.0f);
    work.slope.assign(static_cast<std::size_t>(n), 0.0f);
    FArray<float>& T = work.table;
    const std::span<const float> frequencies = omega.span();

    for (int j = 1; j <= ND; ++j) {
        const float theta_r = ANG2PI(spectrum.direction(j) - heading);
        int k = 1;
        float w = 1.0f;
        // w is the weight of direction k and 1 - w that of k + 1; with w = 0.25 a quarter comes
        // from k.
        INTWGT(k, w, theta_r, beta.span());
        for (int m = 1; m <= nF; ++m) {
            for (int c = 1; c <= n; ++c) {
                if (nD == 1) {
                    T(m, c) = D(m, 1, c);
                    continue;
                }
                float t = w * D(m, k, c) + (1.0f - w) * D(m, k + 1, c);
                if (damped) {
                    float lo = 0.0f, hi = 0.0f;
                    for (int p = 0; p < 3; ++p) {
                        lo += B[static_cast<std::size_t>(p)](m, k, c) * ur[p];
                        hi += B[static_cast<std::size_t>(p)](m, k + 1, c) * ur[p];
                    }
                    t += w * lo + (1.0f - w) * hi;
                }
                T(m, c) = t;
            }
        }
        // coefficients at the spectrum frequencies, walking forward through the table
        int interval = 1;
        std::array<float, 6> Fj{};
        for (int i = 1; i <= NF; ++i) {
            FNDINT(work.row, work.slope, spectrum.frequency(i), frequencies, T.span(), nF, interval, nF);
            // The first frequency has no left neighbour and just fills prev through the swap
            // below, so a spectrum of one frequency adds nothing.
            if (i >= 2) {
                const float dw = spectrum.frequency(i) - spectrum.frequency(i - 1);
                const float s0 = spectrum.density(i - 1, j);
                const float s1 = spectrum.density(i, j);
                for (std::size_t c = 0; c < static_cast<std::size_t>(n); ++c)
                    Fj[c] += 0.5f * (work.row[c] * s1 + work.prev[c] * s0) * dw;
            }
            std::swap(work.row, work.prev);
        }
        for (std::size_t c = 0; c < static_cast<std::size_t>(n); ++c) Fj[c] *= 2.0f;
        if (interaction_flag == 1) {
            // With c1 = 0.2 and a relative surge current of 1.5 m/s the factor is 1.3 when current
            // and drift act the same way and 0.7 when they oppose. The yaw moment is not scaled.
            Fj[0] *= 1.0f + interaction[0] * same_sign(ur[0], Fj[0]) * std::fabs(ur[0]);
            Fj[1] *= 1.0f + interaction[1] * same_sign(ur[1], Fj[1]) * std::fabs(ur[1]);
        }
        for (std::size_t c = 0; c < static_cast<std::size_t>(n); ++c) F[c] += Fj[c];
    }
}

}  // namespace pelhor

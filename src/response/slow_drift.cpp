#include "response/slow_drift.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <new>
#include <vector>

#include "environment/environment_data.h"
#include "environment/table_interpolation.h"
#include "environment/wave_spectrum_store.h"
#include "model/error_reporter.h"
#include "model/vessel_data.h"
#include "numerics/geometry.h"
#include "services/format.h"
#include "statics/wave_drift.h"

namespace pelhor {

namespace {

void fail(int number, std::string_view text, int severity, int unit, int& status) {
    PELERR("WAVFOR", number, text, severity, unit);
    status = -1;
}

}  // namespace

void WAVFOR(const float& psi, std::span<float> mu, FArray<float>& S_F, const int& unit, int& status) {
    const int n = S_F.size2();
    const int nlf = static_cast<int>(mu.size());
    S_F.fill(0.0f);
    std::fill(mu.begin(), mu.end(), 0.0f);
    status = 0;
    const VesselDat& vessel = VESSEL_DAT;
    const auto& cwad = vessel.cwad;
    if (vessel.drift_flag != 1) {
        fail(3, "There are no wave-drift coefficients", SEV_ERROR, unit, status);
        return;
    }
    const int ndf = cwad.fre.size1();
    const int ndd = cwad.dir.size1();
    const bool damped = vessel.wdamp_state > 0;
    // tables that do not match their axes, or fewer components than the model, would be read out of bounds
    bool fits = (n == 3 || n == 6) && S_F.size3() == n && S_F.size1() == nlf && ndf >= 1 && ndd >= 1 &&
                cwad.coef.size1() == ndf && cwad.coef.size2() == ndd && cwad.coef.size3() >= n;
    if (fits && damped)
        for (int l = 0; l < 2; ++l)
            fits = fits && cwad.damping[static_cast<std::size_t>(l)].size1() == ndf &&
                   cwad.damping[static_cast<std::size_t>(l)].size2() == ndd &&
                   cwad.damping[static_cast<std::size_t>(l)].size3() >= n;
    if (!fits) {
        fail(2, "Wave-drift coefficients or force spectra do not match their sizes", SEV_ERROR, unit, status);
        return;
    }

    const WaveSpectrumView spectrum = GET_WAVESPECTRUM();
    const int nf = spectrum.frequencies();
    const int nd = spectrum.directions();
    if (2 * nlf > nf) {
        fail(4, "To little space reserved for slowdrift spectra(" + fmt::I(nlf, 4) + "). Truncates.", SEV_WARNING, unit,
             status);
        return;
    }
    if (nlf == 0 || nd == 0) return;
    const float dw = nf >= 2 ? (spectrum.frequency(nf) - spectrum.frequency(1)) / static_cast<float>(nf - 1) : 0.0f;
    for (int i = 2; i <= nf; ++i)
        if (!(std::abs(spectrum.frequency(i) - spectrum.frequency(i - 1) - dw) <= 0.001f * dw)) {
            fail(1, "Sea spectrum given for non-equidistant frequencies.", SEV_ERROR, unit, status);
            return;
        }

    // a: coefficients on the half-step grid w_m = w_1 + (m - 1) dw / 2, which holds the mean frequency
    // of every pair, a(m, j, c); b: coefficients at the drift frequencies for each spectrum direction
    FArray<float> a, b;
    FArray<float> single;
    std::vector<double> variance, total;
    try {
        a.resize(2 * nf, nd, n);
        b.resize(ndf, nd, n);
        single.resize(nf + 1, 2);
        variance.assign(static_cast<std::size_t>(nd), 0.0);
        total.assign(static_cast<std::size_t>(nf), 0.0);
    } catch (const std::bad_alloc&) {
        fail(5, "Allocation error. STAT=" + fmt::I(1, 4), SEV_ERROR, unit, status);
        return;
    }

    const EnvironmentDat& env = ENVIRONMENT_DAT;
    const float ux = env.current_speed * std::cos(env.current_direction - psi);
    const float uy = env.current_speed * std::sin(env.current_direction - psi);
    const std::array<float, 2> u{ux, uy};
    const auto coefficient = [&](int f, int d, int c) {
        float value = cwad.coef(f, d, c);
        if (damped) value += ux * cwad.damping[0](f, d, c) + uy * cwad.damping[1](f, d, c);
        return value;
    };

    for (int j = 1; j <= nd; ++j) {
        const float theta = ANG2PI(spectrum.direction(j) - psi);
        int d = 1;
        float w = 1.0f;
        if (ndd >= 2) INTWGT(d, w, theta, cwad.dir.span());
        for (int c = 1; c <= n; ++c)
            for (int f = 1; f <= ndf; ++f)
                b(f, j, c) = ndd >= 2 ? w * coefficient(f, d, c) + (1.0f - w) * coefficient(f, d + 1, c)
                                      : coefficient(f, 1, c);
        if (vessel.interaction_flag == 1) {
            // the interaction raises the drift force when the current runs with it and lowers it against
            single(1, 2) = spectrum.direction(j);
            for (int i = 1; i <= nf; ++i) {
                single(i + 1, 1) = spectrum.frequency(i);
                single(i + 1, 2) = spectrum.density(i, j);
            }
            std::array<float, 6> force{}, velocity{};
            WAFOR(std::span<float>(force.data(), static_cast<std::size_t>(n)),
                  std::span<const float>(velocity.data(), static_cast<std::size_t>(n)), psi, env.current_speed,
                  env.current_direction, WaveSpectrumView(single.data(), nf, 1, nf + 1), cwad.dir, cwad.fre, cwad.coef,
                  cwad.damping, vessel.wdamp_state, vessel.interaction, vessel.interaction_flag, unit, status);
            if (status < 0) {
                S_F.fill(0.0f);
                status = -1;
                return;
            }
            for (int c = 1; c <= 2; ++c) {
                const float uc = u[static_cast<std::size_t>(c - 1)];
                const float sign = force[static_cast<std::size_t>(c - 1)] * uc < 0.0f ? -1.0f : 1.0f;
                const float factor = 1.0f + sign * std::abs(uc) * vessel.interaction[static_cast<std::size_t>(c - 1)];
                for (int f = 1; f <= ndf; ++f) b(f, j, c) *= factor;
            }
        }
        // onto the half-step grid, the end values beyond the drift frequencies
        const float first = cwad.fre(1), last = cwad.fre(ndf);
        for (int m = 1; m <= 2 * nf; ++m) {
            const float wm = spectrum.frequency(1) + static_cast<float>(m - 1) * dw / 2.0f;
            int f = 1;
            float wf = 1.0f;
            if (wm <= first) {
                f = 1;
            } else if (wm >= last) {
                f = ndf;
            } else {
                INTWGT(f, wf, wm, cwad.fre.span());
            }
            for (int c = 1; c <= n; ++c)
                a(m, j, c) = (wm <= first || wm >= last) ? b(f, j, c) : wf * b(f, j, c) + (1.0f - wf) * b(f + 1, j, c);
        }
        double v = 0.0;
        for (int i = 1; i <= nf; ++i) v += static_cast<double>(spectrum.density(i, j)) * dw;
        variance[static_cast<std::size_t>(j - 1)] = v;
    }
    double m0 = 0.0;
    for (double v : variance) m0 += v;
    // the sea's density at each frequency, summed over its directions
    for (int i = 1; i <= nf; ++i) {
        double sum = 0.0;
        for (int j = 1; j <= nd; ++j) sum += spectrum.density(i, j);
        total[static_cast<std::size_t>(i - 1)] = sum;
    }

    for (int k = 1; k <= nlf; ++k) mu[static_cast<std::size_t>(k - 1)] = static_cast<float>(k - 1) * dw;

    // Each direction is a long-crested sea of its own, and a pair of its frequencies counts with the
    // direction's share of the sea at those two frequencies: sqrt(S_j(w) S_j(w') S(w) S(w')), S the
    // sea summed over the directions. For one sea spread over the directions (S_j = w_j S) that is
    // w_j S(w) S(w'), the whole sea's slow drift weighted by the direction's share; for one direction
    // it is S(w) S(w'). Seas of their own in bands apart (a wind sea and a swell) each give their own
    // slow drift, where weighting by the share of the whole variance would give each the other's
    // energy too.
    std::array<double, 36> pair_sum{};
    for (int j = 1; j <= nd; ++j) {
        const double vj = variance[static_cast<std::size_t>(j - 1)];
        if (!(vj > 0.0) || vj < 1e-6 * m0) continue;
        const double scale = 8.0 * dw;
        for (int lag = 0; lag < nlf; ++lag) {
            const int pairs = nf - lag;
            if (pairs < 3) continue;
            pair_sum.fill(0.0);
            for (int i = 1; i <= pairs; ++i) {
                const double own = static_cast<double>(spectrum.density(i, j)) * spectrum.density(i + lag, j);
                const double sea = total[static_cast<std::size_t>(i - 1)] * total[static_cast<std::size_t>(i + lag - 1)];
                double p = own > 0.0 && sea > 0.0 ? std::sqrt(own * sea) : 0.0;
                // trapezoidal rule over the pairs: the two end pairs count half
                if (i == 1 || i == pairs) p *= 0.5;
                if (p == 0.0) continue;
                const int m = 2 * (i - 1) + lag + 1;
                for (int q = 1; q <= n; ++q) {
                    const double tq = p * a(m, j, q);
                    for (int r = 1; r <= q; ++r)
                        pair_sum[static_cast<std::size_t>((q - 1) * 6 + r - 1)] += tq * a(m, j, r);
                }
            }
            for (int q = 1; q <= n; ++q)
                for (int r = 1; r <= q; ++r) {
                    const float add = static_cast<float>(scale * pair_sum[static_cast<std::size_t>((q - 1) * 6 + r - 1)]);
                    S_F(lag + 1, q, r) += add;
                    if (r != q) S_F(lag + 1, r, q) += add;
                }
        }
    }
}

}  // namespace pelhor

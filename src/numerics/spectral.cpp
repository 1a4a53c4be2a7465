#include "numerics/spectral.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace pelhor {

void SPMOM(std::span<const float> s, std::span<const float> w, int n, float& m0, float& m1, float& m2, float& m4,
           float& eps2, float& q) {
    m0 = m1 = m2 = m4 = eps2 = q = 0.0f;
    n = std::min<long long>(n, static_cast<long long>(std::min(s.size(), w.size())));
    if (n <= 1) return;
    double sum0 = 0.0, sum1 = 0.0, sum2 = 0.0, sum4 = 0.0;
    // summed from the last interval down to the first, as the moments have always been formed
    for (int i = n - 1; i >= 1; --i) {
        const std::size_t a = static_cast<std::size_t>(i - 1);
        const std::size_t b = static_cast<std::size_t>(i);
        const double delta = static_cast<double>(w[b] - w[a]);
        const float wa2 = w[a] * w[a], wb2 = w[b] * w[b];
        const float wa4 = wa2 * wa2, wb4 = wb2 * wb2;
        const double sa = s[a], sb = s[b];
        sum0 += delta * (sa + sb);
        sum1 += delta * (sa * w[a] + sb * w[b]);
        sum2 += delta * (sa * wa2 + sb * wb2);
        sum4 += delta * (sa * wa4 + sb * wb4);
    }
    const double d0 = 0.5 * sum0, d1 = 0.5 * sum1, d2 = 0.5 * sum2, d4 = 0.5 * sum4;
    if (d4 < 1e-10 || d0 <= 1e-10 || d2 <= 1e-10) return;
    m0 = static_cast<float>(d0);
    m1 = static_cast<float>(d1);
    m2 = static_cast<float>(d2);
    m4 = static_cast<float>(d4);
    const double e2 = 1.0 - (d2 / d4) * (d2 / d0);
    eps2 = static_cast<float>(std::max(e2, 0.0));
    const double radicand = 1.0 - d1 * d1 / (d0 * d2);
    q = radicand > 0.0 ? static_cast<float>(std::sqrt(radicand)) : 0.0f;
}

void STEXTR(int kind, float quantile, float pi, float m0, float m2, float /*m4*/, float t, float& hs, float& extreme,
            float& tz) {
    hs = extreme = tz = 0.0f;
    if (m2 < 0.0f || t <= 0.0f || m0 <= 0.0f) return;
    const float sig = 2.0f * std::sqrt(m0);
    const float period = 2.0f * pi * std::sqrt(m0 / m2);
    const float cycles = t / period;
    const float l = std::log(cycles);
    if (!(l >= 0.0f)) return;  // shorter than one period (or no finite period at all, m2 = 0)
    const float r = std::sqrt(l);
    const double amplitude = std::sqrt(2.0 * static_cast<double>(m0));
    double value = 0.0;
    switch (kind) {
        case EXTREME_EXPECTED: {
            // the expected-maximum formula divides by sqrt(ln n); a single peak has no such maximum.
            // Below n = exp(0.2886) the asymptotic form would grow again as n falls (without bound as
            // n -> 1); hold it at its minimum there, so the maximum never falls as the duration grows.
            constexpr double r_min = 0.53721504;  // sqrt(0.2886)
            const double rr = std::max(static_cast<double>(r), r_min);
            value = r > 0.0f ? amplitude * (rr + 0.2886 / rr) : 0.0;
            break;
        }
        case EXTREME_MOST_PROBABLE:
            value = amplitude * static_cast<double>(r);
            break;
        case EXTREME_QUANTILE: {
            // a level outside [0, 1) has no finite quantile of the maximum
            if (!(quantile >= 0.0f && quantile < 1.0f)) return;
            // 1 - p^(1/n), formed without the cancellation of two numbers close to 1
            const double tail = -std::expm1(std::log(static_cast<double>(quantile)) / static_cast<double>(cycles));
            value = std::sqrt(static_cast<double>(m0)) * std::sqrt(-2.0 * std::log(tail));
            break;
        }
        default:
            return;
    }
    hs = sig;
    tz = period;
    extreme = static_cast<float>(value);
}

}  // namespace pelhor

// Short-term statistics of a narrow-band Gaussian response from its spectrum: spectral moments,
// bandwidths, significant value, zero-crossing period and the extreme value expected in a duration.
#pragma once

#include <span>

namespace pelhor {

// Kinds of extreme value of STEXTR.
inline constexpr int EXTREME_EXPECTED = 0;       // expected maximum
inline constexpr int EXTREME_MOST_PROBABLE = 1;  // most probable maximum
inline constexpr int EXTREME_QUANTILE = 2;       // quantile of the maximum

// Spectral moments m_k = integral of w^k S(w) dw (k = 0, 1, 2, 4) of the densities s(1..n) at the
// ascending circular frequencies w(1..n), by the trapezoidal rule with sums in double precision;
// eps2 = 1 - m2^2 / (m0 m4) (0 when negative) and q = sqrt(1 - m1^2 / (m0 m2)) (0 when the radicand is
// not positive). All six results are 0 for n <= 1 or when m4 < 1e-10, m0 <= 1e-10 or m2 <= 1e-10.
void SPMOM(std::span<const float> s, std::span<const float> w, int n, float& m0, float& m1, float& m2, float& m4,
           float& eps2, float& q);

// Significant value hs = 2 sqrt(m0), zero-crossing period tz = 2 pi sqrt(m0 / m2) and the extreme of
// the given kind in the duration t (s) over n = t / tz Rayleigh-distributed peaks. m4 has no effect.
// All three results are 0 when m2 < 0, t <= 0, m0 <= 0, the duration is shorter than one period,
// the kind is unknown, or (quantile kind) the quantile is outside [0, 1). The expected maximum of a
// single peak (n = 1) is 0; for 1 < n < exp(0.2886) it is held at the minimum of its asymptotic form,
// 2 sqrt(2 * 0.2886 m0), so it never decreases as the duration grows.
void STEXTR(int kind, float quantile, float pi, float m0, float m2, float m4, float t, float& hs, float& extreme,
            float& tz);

}  // namespace pelhor

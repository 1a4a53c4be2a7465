// Extremes of the low-frequency vessel motion when its peaks are not taken as Rayleigh-distributed:
// the wind-gust response is Gaussian (Rayleigh extreme from its modal covariances), the slow-drift
// wave response is not; its extreme is the Gumbel law of the largest value whose location and scale
// follow from the standard deviation, the number of low-frequency maxima and the ratio of the
// bandwidths of the drift force spectrum and of the response spectrum. The two extremes combine as
// the root of the sum of squares. Single precision, SI units, rad/s.
#pragma once

#include <complex>
#include <span>
#include <vector>

#include "services/farray.h"

namespace pelhor {

// The statistical bandwidth (integral s)^2 / integral s^2 of the spectrum s on the m abscissae x,
// trapezoidal rule; 0 when the second integral is 0 (m <= 1 among others).
float SPBWID(int m, std::span<const float> x, std::span<const float> s);

// Location alpha and scale beta of the Gumbel law of the largest slow-drift response of standard
// deviation sigma over N maxima with force-to-response bandwidth ratio r (capped at 80).
struct Gumbel {
    float alpha = 0.0f, beta = 0.0f;
};
Gumbel drift_extreme_law(float r, float sigma, float maxima);
// Its mean (kind 0, with Euler's 0.577), mode (kind 1) or quantile q (kind 2); 0 for any other kind.
float gumbel_extreme(const Gumbel& law, int kind, float quantile);
// Along one direction a1 the drift extreme e_d lies about the Gaussian one e_g as the direction lies to
// the mean drift force theta_d: e_g + cos(theta_d - a1) |e_d - e_g|.
float drift_extreme_along(float e_d, float e_g, float a1, float theta_d);

// A resonance band of a lightly damped mode (damping ratio below 0.1): natural frequency and the edges
// w sqrt(1 -+ 2 sqrt(3) zeta).
struct ResonanceBand {
    float natural = 0.0f, lower = 0.0f, upper = 0.0f;
};
// The bands of the eigenvalues lambda (2n; a conjugate pair counted once), sorted by natural
// frequency, overlapping edges of neighbours moved to their geometric mean and bands turned inside out
// by that dropped; w_min and w_max the least and greatest natural frequency (1e10 and 0 without any).
std::vector<ResonanceBand> resonance_bands(const FArray<std::complex<float>>& lambda, float& w_min, float& w_max);

// The frequencies at which the response spectra are evaluated: twenty per decade from w_start to
// w_end, ten equal ratio steps across each band, the last point w_end itself; strictly ascending
// (a band at least 1.0001 per step, a band below the frequency reached entered from there).
// `before` is the frequency the first interval of the integration starts from.
struct ResponseGrid {
    float before = 0.0f;
    std::vector<float> w;
};
ResponseGrid response_grid(std::span<const ResonanceBand> bands, float w_start, float w_end);

// Extremes (entries 1..nresp) of the low-frequency motion of the point (x, y, z) in vessel axes along
// the axes turned by angles (a1 about X3, a2 about the new X2), nresp 1, 2, 3 or 6 as the statistics
// of the low-frequency motion ask, from the linear model m, b, k (n x n, n the length of position)
// with its modal data lambda, phi, gamma, the drift and wind force spectra s_drift, s_wind
// (frequency, p, q) on the ascending frequencies w, the standard deviations sigma of the total
// motion at the point and direction, the duration t (s) and the direction theta_d of the mean drift
// force (rad). Also the statistical bandwidths and the peak frequencies of the response spectra
// (a peak is written only where the spectrum is above 0). The extreme kind and quantile come from
// STATPAR; report detail 3 or more writes a block per component on the report unit.
// status 0; -1 after a report on unit (an unknown nresp, sizes that do not match, a failed
// transformation, a singular dynamic matrix); extremes and bandwidths are then left as they came.
void EXTCTS(int unit, int nresp, const FArray<float>& m, const FArray<float>& b, const FArray<float>& k,
            const FArray<std::complex<float>>& lambda, const FArray<std::complex<float>>& phi,
            const FArray<std::complex<float>>& gamma, const FArray<float>& s_drift, const FArray<float>& s_wind,
            std::span<const float> w, std::span<const float> point, std::span<const float> angles,
            std::span<const float> sigma, float t, float theta_d, std::span<const float> position,
            std::span<float> extremes, std::span<float> bandwidths, std::span<float> peaks, int& status);

}  // namespace pelhor

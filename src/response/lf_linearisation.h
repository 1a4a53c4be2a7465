// Stochastic linearisation of the low-frequency vessel model: the equivalent linear damping and
// stiffness about the mean position made consistent with the Gaussian motion the linear model itself
// gives under the low-frequency force spectra, by a relaxed fixed-point iteration on the covariances.
#pragma once

#include <complex>
#include <span>

#include "response/equivalent_linear.h"
#include "services/farray.h"

namespace pelhor {

// mean: mean position (n = 3: X1, X2, heading; n = 6: X1, X2, X3, roll, pitch, heading; global axes).
// s: total low-frequency force spectra (frequency, p, q) on the frequencies w; wave_drift, wind_gust
// and nf are the callers' and not used here. m: vessel mass (n x n).
// Out: damping b, stiffness k, eigenvalues lambda, eigenvectors phi and modal matrix gamma of the last
// pass; the converged position and velocity covariances cx, cv (vessel axes at the mean heading);
// stable 1 when no eigenvalue has a real part above the round-off bound below, else 0.
// The first call of a run starts from standard deviations of 1 m and 0.1 m/s (rotations: those
// lengths at the yaw radius of gyration), every later call from the pair the last successful call
// returned (RESPONSE_RUN). The force of the vessel comes from fmtot.
// status 0 converged; 1 not converged in 100 passes (results valid, warning); -1 after a report, or
// the negative status of the force fit or covariance computation. A failure leaves cx, cv and the
// saved pair as they were.
void LFLINRZ(std::span<const float> mean, const FArray<float>& s, const FArray<float>& wave_drift,
             const FArray<float>& wind_gust, std::span<const float> w, int nf, const FArray<float>& m, FArray<float>& b,
             FArray<float>& k, FArray<std::complex<float>>& lambda, FArray<std::complex<float>>& phi,
             FArray<std::complex<float>>& gamma, FArray<float>& cx, FArray<float>& cv, int& stable, int unit, int& status,
             const StaticForce& fmtot);

// The round-off bound of the real parts of the eigenvalues lambda: 1e-5 of their largest modulus. A
// mode whose real part lies within it either side of 0 is undamped; one above it grows (unstable).
float eigenvalue_roundoff(const FArray<std::complex<float>>& lambda);

}  // namespace pelhor

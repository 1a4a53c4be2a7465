// Covariances of the low-frequency vessel motion M x'' + B x' + K x = F(t) for a stationary force of
// given cross-spectral densities, by a modal analysis of the state-space form y' = A y + Q F,
// y = [x; x'], A = [[0, I], [-M^-1 K, -M^-1 B]], Q = [[0], [M^-1]], and the closed-form integral of the
// modal response over the frequency range of the spectra. Single precision, SI units, rad/s.
#pragma once

#include <complex>
#include <span>

#include "services/farray.h"

namespace pelhor {

// Position covariance cx and velocity covariance cv (n x n) of the linear model of mass m, damping b
// and stiffness k (n x n) under the force spectra s (frequency, p, q), one-sided per rad/s on the
// ascending frequencies w (zero outside [w(1), w(nf)]). Also the eigenvalues lambda (2n; a conjugate
// pair in consecutive places, the positive imaginary part first), the right eigenvectors phi
// (2n x 2n, one per column) and gamma = phi^-1 Q (2n x n). A mode damped below 1e-4 of critical
// (undamped or unstable) enters the covariances with that damping ratio; lambda keeps its own value.
// Clears the error flag first. status 0, or -1 after a report (fewer than two frequencies, sizes that
// do not match, a singular mass matrix, a failed eigensolution or solve, a zero eigenvalue).
void COVCAL(const FArray<float>& m, const FArray<float>& b, const FArray<float>& k, std::span<const float> w,
            const FArray<float>& s, FArray<float>& cx, FArray<float>& cv, FArray<std::complex<float>>& lambda,
            FArray<std::complex<float>>& phi, FArray<std::complex<float>>& gamma, int unit, int& status);

// Raises the damping ratio of every mode below 1e-4 of critical (undamped or unstable) to 1e-4, the
// real part of its eigenvalue in lambda (2n) and the velocity half of its vector in phi (2n x 2n)
// made to match: the modal data the covariances are computed with.
void least_modal_damping(FArray<std::complex<float>>& lambda, FArray<std::complex<float>>& phi);

// The modal representation of the model (m, b, k): lambda, phi and gamma as above. On success the
// status is left as it came; on a failure it becomes -1 after a report.
void MODALREP(int unit, const FArray<float>& m, const FArray<float>& b, const FArray<float>& k,
              FArray<std::complex<float>>& lambda, FArray<std::complex<float>>& phi,
              FArray<std::complex<float>>& gamma, int& status);

// The modal covariance z (2n x 2n, Hermitian) of the modal coordinates z' = lambda z + gamma F under
// the force spectra s on the frequencies w, the spectra taken linear between the frequencies:
// z(l, j) = integral of h_lj(w) / ((i w - lambda_l) conj(i w - lambda_j)) dw, with
// h_lj = sum_p sum_q conj(gamma(j, p)) s(w, p, q) gamma(l, q). Sizes come from gamma and w; spectra
// smaller than that give z = 0.
void MODCOV(const FArray<std::complex<float>>& lambda, const FArray<std::complex<float>>& gamma, const FArray<float>& s,
            std::span<const float> w, FArray<std::complex<float>>& z);

// The position and velocity covariances cx, cv (n x n, real parts) of the states y = phi z for the
// modal covariance z (2n x 2n): the blocks of phi z phi^H.
void state_covariances(const FArray<std::complex<float>>& phi, const FArray<std::complex<float>>& z,
                       FArray<float>& cx, FArray<float>& cv);

}  // namespace pelhor

// Velocity covariances at the integration points of the line model for the drag linearisation: of
// the water particles (once per sea state), of the line's response and of response and particles
// together (once per iteration), integrated over the equidistant analysis frequencies.
//
// Layouts as in drag_linearisation.h: VARU and VARR (NIP, 6) blocks xx, yy, zz, xy, xz, yz; COVRU
// (NIP, 9). Attenuation factors ATT (2, NIP, NFREQ): (horizontal, vertical) per point and frequency,
// (0, 0) above the water.
#pragma once

#include <complex>
#include <span>

#include "services/farray.h"

namespace pelhor {

// RESULT = integral of F(1..N) over X(1..N), equidistant (step (X(N) - X(1))/(N - 1)): METHOD < 2 the
// trapezoidal rule, otherwise Simpson's rule, which needs an odd N of at least 3 (else IERR = -1 with
// a message on LPU, RESULT unchanged). IERR is 0 otherwise.
void INTSP(std::span<const double> F, std::span<const double> X, double& RESULT, int METHOD, int N, int LPU,
           int& IERR);

// Water-particle velocity covariances VARU at the NIP points from the wave spectra of the first
// (SPWAVE1) and second (SPWAVE2, used when SECOND >= 1) wave system, their directions WDIR with
// weights WDIRW (1 ... NDIR1 the first system, NDIR1 + 1 ... NDIR the second), the frequencies FREQ and
// the attenuation factors: horizontal variances with the horizontal factor, the vertical one with the
// vertical factor; the horizontal-vertical covariances are 0. IWAVES 0: VARU zero. work1, work2: NFREQ
// values each. IERR 0, or -2 (reported under "PARVAR") when a directional sum of cos^2 or sin^2
// exceeds 1.
void PARVAR(int NIP, int NFREQ, int NDIR, int NDIR1, int SECOND, std::span<const double> WDIR,
            std::span<const double> FREQ, std::span<double> work1, std::span<double> work2,
            std::span<const double> SPWAVE2, std::span<const double> SPWAVE1, std::span<const double> WDIRW,
            std::span<const double> ZPT, const FArray<double>& ATT, FArray<double>& VARU, int IWAVES, int LPU,
            int& IERR);

// Response velocity covariances VARR and response/particle cross covariances COVRU at the points
// (NIPEL per element, linear between the element's end nodes) from the node spectra: SPDISP
// (NNOD, NFREQ, 3) displacement spectra, SPCROS (NNOD, NFREQ, 12) cross spectra (real parts used).
// VARND (NNOD, 3) receives the node velocity variances; work (NFREQ, 12) is not needed (the sums are
// built in place). waves false (no wave load on the line, so the cross covariances are not read):
// COVRU is set to zero without integrating its blocks.
void RESVA2(int NEL, int NIP, int NNOD, int NFREQ, int NIPEL, const FArray<int>& MENOD, const FArray<int>& MPENOD,
            FArray<double>& work, const FArray<std::complex<double>>& SPCROS, std::span<const double> FREQ,
            const FArray<double>& ATT, const FArray<double>& SPDISP, FArray<double>& VARND, FArray<double>& COVRU,
            FArray<double>& VARR, int LPU, int& IERR, bool waves = true);

}  // namespace pelhor

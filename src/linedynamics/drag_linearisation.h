// Stochastic linearisation of the drag on the line model: the relative-velocity covariances at the
// integration points, turned into each element's local axes and linearised per direction (with the
// mean current), and the convergence test of the linearisation iteration.
//
// Integration points count from 1 to NIP over the whole line, element after element. Covariance
// arrays are (NIP, blocks): the six distinct entries of a symmetric 3 x 3 matrix as the blocks xx, yy,
// zz, xy, xz, yz (global axes of the line model); the cross covariances of response and particle
// velocity have nine blocks (xx, yy, zz, then the mixed terms in the pairs (4, 6) xy, (5, 8) xz,
// (7, 9) yz). Per-point triples (mean current, mean-drag factors) are (3, NIP) in local axes
// (x along the element, y and z across it).
//
// A linearisation coefficient is the expected derivative of the quadratic drag law divided by
// sqrt(8/pi): for a zero-mean Gaussian velocity it is its standard deviation. pi is the
// single-precision value throughout.
#pragma once

#include <span>

#include "services/farray.h"

namespace pelhor {

// Relative-velocity covariances and linearisation coefficients at every point:
// SDREL blocks 4-6 the global relative covariances xy, xz, yz, blocks 1-3 the coefficients of the
// local x, y and z directions; DRGAMP the mean-drag factor E[v|v|]/(U |U|) of each local direction
// with a mean U (left as it was where U is 0). IWAVES 0: the relative covariances are the response
// covariances VARR. A negative global variance is repaired (warning on LPU); a point above the
// water (ZPT > 0) gets zeros. TELEM (9, elements): each element's direction cosines by columns.
// IHYD: element codes (1 and 14 linearise; other codes give zero coefficients). IERR is 0.
void STADEV(int NIP, std::span<const int> IELPT, const FArray<double>& VMEAN, const FArray<double>& COVRU,
            const FArray<double>& VARR, const FArray<double>& VARU, std::span<const double> ZPT, FArray<double>& SDREL,
            const FArray<double>& TELEM, FArray<double>& DRGAMP, std::span<const int> IHYD, int IWAVES, int LPU,
            int& IERR);

// Linearisation of two directions of a Gaussian velocity, each by itself: variances S1, S2, means
// U1, U2 (taken into account when ICUR = 2). C1, C2: the coefficients (E[2|v|]/sqrt(8/pi)); F1, F2: the
// mean-drag terms E[v|v|]/U (|U| for a direction without variance, 0 with ICUR other than 2).
void LINCUR(int ICUR, double S1, double S2, double U1, double U2, double& C1, double& C2, double& F1, double& F2);

// The standard normal distribution function: P = Phi(X) (1 at 5 and beyond, 0 at -5 and below).
void PHINOR(double X, double& P);

// The confluent hypergeometric function 1F1(ARG1; ARG2; ARG3) by its power series, ended after the
// first term of magnitude below ERR; IERR -1 (with the partial sum) when NMAX terms are not enough.
void HYPCON(double ARG1, double ARG2, double ARG3, int LPU, int NMAX, double ERR, double& CON, int& IERR);

// Convergence of the linearisation: the relative changes (new - old)/m, m the mean magnitude of the
// point's three new coefficients, replace OLDX, OLDY, OLDZ (the old values stay where m = 0);
// ICONV = 1 when the largest change of every direction is below TOL, else 0. IERR is not changed.
void CONTES(int NIP, float TOL, std::span<const double> SDX, std::span<const double> SDY,
            std::span<const double> SDZ, std::span<double> OLDX, std::span<double> OLDY, std::span<double> OLDZ,
            int& ICONV, int LPU, int& IERR);

}  // namespace pelhor

#include "linedynamics/response_variances.h"

#include <cmath>
#include <cstddef>

#include "linedynamics/element_errors.h"
#include "services/format.h"
#include "services/units.h"

namespace pelhor {

namespace {

std::size_t at(int i) { return static_cast<std::size_t>(i - 1); }

// The trapezoidal integral over the analysis frequencies of a column of NFREQ values.
double trapezoid(std::span<const double> f, std::span<const double> freq, int nfreq) {
    double result = 0.0;
    int status = 0;
    INTSP(f, freq, result, 1, nfreq, -1, status);
    return result;
}

}  // namespace

void INTSP(std::span<const double> F, std::span<const double> X, double& RESULT, int METHOD, int N, int LPU,
           int& IERR) {
    IERR = 0;
    const bool simpson = METHOD >= 2;
    // a count beyond the arrays is refused like a count the rule cannot take
    if (N < 2 || static_cast<std::size_t>(N) > F.size() || static_cast<std::size_t>(N) > X.size() ||
        (simpson && (N < 3 || N % 2 == 0))) {
        if (N == 1 && !simpson && !F.empty() && !X.empty()) {
            RESULT = 0.0;
            return;
        }
        unit_write(LPU, "\f");
        unit_write(LPU, fmt::X(6) + "*** ERROR IN SUBROUTINE INTSP.");
        unit_write(LPU, fmt::X(6) + "*** NUMBER OF INTEGRATION POINTS DO NOT ");
        unit_write(LPU, fmt::X(6) + "*** CORRESPOND TO INPUT SPECIFICATIONS. ");
        IERR = -1;
        return;
    }
    const double h = (X[at(N)] - X[0]) / (N - 1);
    double sum = 0.0;
    if (!simpson) {
        sum = (F[0] + F[at(N)]) / 2.0;
        for (int i = 2; i < N; ++i) sum += F[at(i)];
        RESULT = h * sum;
        return;
    }
    sum = F[0] + F[at(N)];
    for (int i = 2; i < N; ++i) sum += (i % 2 == 0 ? 4.0 : 2.0) * F[at(i)];
    RESULT = h * sum / 3.0;
}

void PARVAR(int NIP, int NFREQ, int NDIR, int NDIR1, int SECOND, std::span<const double> WDIR,
            std::span<const double> FREQ, std::span<double> work1, std::span<double> work2,
            std::span<const double> SPWAVE2, std::span<const double> SPWAVE1, std::span<const double> WDIRW,
            std::span<const double> ZPT, const FArray<double>& ATT, FArray<double>& VARU, int IWAVES, int LPU,
            int& IERR) {
    IERR = 0;
    for (int k = 1; k <= NFREQ; ++k) work1[at(k)] = work2[at(k)] = 0.0;
    VARU.fill(0.0);
    if (IWAVES == 0) return;
    const bool second = SECOND >= 1;
    // per point the horizontal (A, B) and vertical (Av, Bv) integrals of the two systems; A and B are
    // held in the xx and yy blocks, Av and Bv in xz and yz, until the directional sums are known
    for (int i = 1; i <= NIP; ++i) {
        if (ZPT[at(i)] > 0.0) continue;
        for (int factor = 1; factor <= 2; ++factor) {
            for (int k = 1; k <= NFREQ; ++k) {
                const double s = FREQ[at(k)] * ATT(factor, i, k);
                work1[at(k)] = s * s * SPWAVE1[at(k)];
                work2[at(k)] = second ? s * s * SPWAVE2[at(k)] : 0.0;
            }
            VARU(i, factor == 1 ? 1 : 5) = trapezoid(work1, FREQ, NFREQ);
            VARU(i, factor == 1 ? 2 : 6) = second ? trapezoid(work2, FREQ, NFREQ) : 0.0;
        }
    }
    double cxx = 0, cyy = 0, cxy = 0, dxx = 0, dyy = 0, dxy = 0;
    for (int j = 1; j <= NDIR; ++j) {
        if (j > NDIR1 && !second) break;
        const double c = std::cos(WDIR[at(j)]), s = std::sin(WDIR[at(j)]), w = WDIRW[at(j)];
        (j <= NDIR1 ? cxx : dxx) += c * c * w;
        (j <= NDIR1 ? cyy : dyy) += s * s * w;
        (j <= NDIR1 ? cxy : dxy) += s * c * w;
    }
    if (cxx > 1.0 || cyy > 1.0 || dxx > 1.0 || dyy > 1.0) {
        IERR = -2;
        ERRRET("PARVAR", 900, LPU, IERR);
        unit_write(LPU, fmt::X(7) + "*** DIRECTIONAL INTEGRAL GREATER THAN 1.");
        unit_write(LPU, "");
        unit_write(LPU, "");
        for (int i = 1; i <= NIP; ++i) VARU(i, 5) = VARU(i, 6) = 0.0;
        return;
    }
    for (int i = 1; i <= NIP; ++i) {
        const double a = VARU(i, 1), b = VARU(i, 2), av = VARU(i, 5), bv = VARU(i, 6);
        VARU(i, 3) = av + bv;
        VARU(i, 1) = cxx * a + dxx * b;
        VARU(i, 2) = cyy * a + dyy * b;
        VARU(i, 4) = cxy * a + dxy * b;
        VARU(i, 5) = VARU(i, 6) = 0.0;
    }
}

void RESVA2(int NEL, int NIP, int NNOD, int NFREQ, int NIPEL, const FArray<int>& MENOD, const FArray<int>& MPENOD,
            FArray<double>& work, const FArray<std::complex<double>>& SPCROS, std::span<const double> FREQ,
            const FArray<double>& ATT, const FArray<double>& SPDISP, FArray<double>& VARND, FArray<double>& COVRU,
            FArray<double>& VARR, int /*LPU*/, int& IERR) {
    IERR = 0;
    for (int i = 1; i <= NIP; ++i) {
        for (int b = 1; b <= 3; ++b) COVRU(i, b) = VARR(i, b) = 0.0;
    }
    for (int d = 1; d <= 3; ++d) {
        for (int n = 1; n <= NNOD; ++n) {
            for (int k = 1; k <= NFREQ; ++k) work(k, d) = FREQ[at(k)] * FREQ[at(k)] * SPDISP(n, k, d);
            VARND(n, d) = trapezoid(work.column(d), FREQ, NFREQ);
        }
    }
    // attenuation factor of each cross-spectrum block: 1 horizontal, 2 vertical, 0 none
    constexpr int factor_of[12] = {1, 1, 2, 1, 1, 1, 1, 2, 2, 0, 0, 0};
    for (int e = 1; e <= NEL; ++e) {
        const int A = MENOD(MPENOD(e)), B = MENOD(MPENOD(e + 1) - 1);
        for (int p = 1; p <= NIPEL; ++p) {
            const double xi = NIPEL > 1 ? static_cast<double>(p - 1) / (NIPEL - 1) : 0.0;
            const int i = (e - 1) * NIPEL + p;
            for (int b = 1; b <= 12; ++b) {
                for (int k = 1; k <= NFREQ; ++k) {
                    const int fb = factor_of[b - 1];
                    const double f = fb == 0 ? 1.0 : ATT(fb, i, k);
                    const double w2 = FREQ[at(k)] * FREQ[at(k)];
                    work(k, b) = w2 * f * ((1.0 - xi) * SPCROS(A, k, b).real() + xi * SPCROS(B, k, b).real());
                }
                const double integral = trapezoid(work.column(b), FREQ, NFREQ);
                if (b <= 9) {
                    COVRU(i, b) = integral;
                } else {
                    VARR(i, b - 6) = integral;
                }
            }
            for (int d = 1; d <= 3; ++d) VARR(i, d) = (1.0 - xi) * VARND(A, d) + xi * VARND(B, d);
        }
    }
}

}  // namespace pelhor

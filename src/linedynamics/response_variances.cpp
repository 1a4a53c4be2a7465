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
            FArray<double>& /*work*/, const FArray<std::complex<double>>& SPCROS, std::span<const double> FREQ,
            const FArray<double>& ATT, const FArray<double>& SPDISP, FArray<double>& VARND, FArray<double>& COVRU,
            FArray<double>& VARR, int /*LPU*/, int& IERR, bool waves) {
    IERR = 0;
    for (int i = 1; i <= NIP; ++i) {
        for (int b = 1; b <= 3; ++b) COVRU(i, b) = VARR(i, b) = 0.0;
    }
    // Every integral is the trapezoidal rule of INTSP, h ((F1 + FN)/2 + F2 + ... + F(N-1)), summed in
    // that order; the sums are built frequency by frequency with the nodes and points innermost, so the
    // spectra (node fastest) and the attenuation factors (point fastest) are read in storage order.
    // Fewer than two frequencies give zero integrals, as INTSP does.
    const bool integrate = NFREQ >= 2 && static_cast<std::size_t>(NFREQ) <= FREQ.size();
    const int last = NFREQ;
    const double h = integrate ? (FREQ[at(last)] - FREQ[0]) / (last - 1) : 0.0;
    const auto w2 = [&](int k) { return FREQ[at(k)] * FREQ[at(k)]; };
    for (int d = 1; d <= 3; ++d) {
        if (!integrate) {
            for (int n = 1; n <= NNOD; ++n) VARND(n, d) = 0.0;
            continue;
        }
        for (int n = 1; n <= NNOD; ++n) VARND(n, d) = (w2(1) * SPDISP(n, 1, d) + w2(last) * SPDISP(n, last, d)) / 2.0;
        for (int k = 2; k < last; ++k) {
            const double wk = w2(k);
            for (int n = 1; n <= NNOD; ++n) VARND(n, d) += wk * SPDISP(n, k, d);
        }
        for (int n = 1; n <= NNOD; ++n) VARND(n, d) = h * VARND(n, d);
    }
    // attenuation factor of each cross-spectrum block: 1 horizontal, 2 vertical, 0 none. Blocks 1-9
    // (the cross covariances with the water particles) are read only when waves act on the line.
    constexpr int factor_of[12] = {1, 1, 2, 1, 1, 1, 1, 2, 2, 0, 0, 0};
    const auto xi_of = [&](int p) { return NIPEL > 1 ? static_cast<double>(p - 1) / (NIPEL - 1) : 0.0; };
    for (int b = waves ? 1 : 10; b <= 12; ++b) {
        FArray<double>& out = b <= 9 ? COVRU : VARR;
        const int col = b <= 9 ? b : b - 6;
        const int fb = factor_of[b - 1];
        // the integrand at point i of element e (nodes A, B) and frequency k
        const auto value = [&](int e, int p, int k) {
            const int A = MENOD(MPENOD(e)), B = MENOD(MPENOD(e + 1) - 1);
            const int i = (e - 1) * NIPEL + p;
            const double xi = xi_of(p);
            const double f = fb == 0 ? 1.0 : ATT(fb, i, k);
            return w2(k) * f * ((1.0 - xi) * SPCROS(A, k, b).real() + xi * SPCROS(B, k, b).real());
        };
        for (int e = 1; e <= NEL; ++e) {
            for (int p = 1; p <= NIPEL; ++p) {
                out((e - 1) * NIPEL + p, col) = integrate ? (value(e, p, 1) + value(e, p, last)) / 2.0 : 0.0;
            }
        }
        if (!integrate) continue;
        for (int k = 2; k < last; ++k) {
            for (int e = 1; e <= NEL; ++e) {
                for (int p = 1; p <= NIPEL; ++p) out((e - 1) * NIPEL + p, col) += value(e, p, k);
            }
        }
        for (int i = 1; i <= NEL * NIPEL; ++i) out(i, col) = h * out(i, col);
    }
    if (!waves) {
        for (int i = 1; i <= NIP; ++i) {
            for (int b = 4; b <= 9; ++b) COVRU(i, b) = 0.0;
        }
    }
    for (int e = 1; e <= NEL; ++e) {
        const int A = MENOD(MPENOD(e)), B = MENOD(MPENOD(e + 1) - 1);
        for (int p = 1; p <= NIPEL; ++p) {
            const double xi = xi_of(p);
            const int i = (e - 1) * NIPEL + p;
            for (int d = 1; d <= 3; ++d) VARR(i, d) = (1.0 - xi) * VARND(A, d) + xi * VARND(B, d);
        }
    }
}

}  // namespace pelhor

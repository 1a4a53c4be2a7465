/*
 * Replaces quadratic drag on a line by linear coefficients that depend on the spread and mean of
 * the relative velocity. STADEV combines the covariances at a point, turns them into element axes
 * and calls LINCUR for the coefficients and mean-drag terms, which need the normal distribution
 * from PHINOR and, through it, the series in HYPCON. CONTES then compares new coefficients with
 * those of the previous round. No state is kept between calls; results go back through the
 * argument arrays.
 */
#include "linedynamics/drag_linearisation.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "linedynamics/element_errors.h"

namespace pelhor {

namespace {

// pi in single precision and the constants made from it.
constexpr double PI_SINGLE = 3.1415927410125732;
const double SQRT_8_PI = std::sqrt(8.0 / PI_SINGLE);
const double SQRT_2PI = std::sqrt(2.0 * PI_SINGLE);
constexpr double THRESHOLD = static_cast<double>(1.0e-6f);

// One direction of LINCUR.
void linearise(int icur, double s, double u, double& c, double& f) {
    c = 0.0;
    f = 0.0;
    if (icur != 2) {
        c = std::sqrt(s);
        return;
    }
    const double sigma = std::sqrt(s);
    double x = 0.0, p = 0.0;
    if (s != 0.0) {
        x = u / sigma;
        PHINOR(x, p);
    } else {
        // without variance the velocity is its mean: P is the limit of Phi(U/sigma), by the sign of U
        p = u >= 0.0 ? 1.0 : 0.0;
    }
    const double j = std::exp(-x * x / 2.0);
    const double k = 2.0 * p - 1.0;
    // With U = 0, k is 0 and the formula reduces to sigma, the same as without a mean. With sigma
    // = 0 and U = 2, or U = -2, it gives 4 / sqrt(8/pi), about 2.51, and f is 2.
    c = (4.0 * sigma * j / SQRT_2PI + 2.0 * u * k) / SQRT_8_PI;
    // x is 0 when there is no variance or no mean, and 1 / (x * x) would then divide by zero.
    // STADEV does not use f where the mean is 0.
    f = x != 0.0 ? 2.0 * sigma * j / SQRT_2PI + k * (1.0 + 1.0 / (x * x)) * u : 2.0 * sigma * j / SQRT_2PI + k * u;
}

}  // namespace

void LINCUR(int ICUR, double S1, double S2, double U1, double U2, double& C1, double& C2, double& F1, double& F2) {
    linearise(ICUR, S1, U1, C1, F1);
    linearise(ICUR, S2, U2, C2, F2);
}

void HYPCON(double ARG1, double ARG2, double ARG3, int /*LPU*/, int NMAX, double ERR, double& CON, int& IERR) {
    IERR = 0;
    double sum = 1.0, term = 1.0;
    for (int k = 1; k <= NMAX; ++k) {
        // Each term is made from the one before, so no powers or factorials can overflow. For 0.5,
        // 1.5 and -0.5 the terms are 1, -0.1667, 0.025, and so on, with a sum near 0.8556. ARG2
        // must not be 0 or a negative integer, which would put a zero in the divisor.
        term = term * (ARG1 + k - 1) / ((ARG2 + k - 1) * k) * ARG3;
        sum += term;
        if (std::fabs(term) < ERR) {
            CON = sum;
            return;
        }
    }
    CON = sum;
    IERR = -1;
}

void PHINOR(double X, double& P) {
    const double a = std::fabs(X);
    // The cut at 5 keeps the series argument above -12.5, where 500 terms are ample. For X = 1 the
    // series gives about 0.8556, and 0.5 + 0.8556 / 2.5066 is 0.8413.
    if (a >= 5.0) {
        P = X > 0.0 ? 1.0 : 0.0;
        return;
    }
    double con = 0.0;
    int status = 0;
    HYPCON(0.5, 1.5, -X * X / 2.0, 6, 500, static_cast<double>(1.0e-10f), con, status);
    const double half = a * con / SQRT_2PI;
    P = X >= 0.0 ? 0.5 + half : 0.5 - half;
}

void STADEV(int NIP, std::span<const int> IELPT, const FArray<double>& VMEAN, const FArray<double>& COVRU,
            const FArray<double>& VARR, const FArray<double>& VARU, std::span<const double> ZPT, FArray<double>& SDREL,
            const FArray<double>& TELEM, FArray<double>& DRGAMP, std::span<const int> IHYD, int IWAVES, int LPU,
            int& IERR) {
    IERR = 0;
    for (int i = 1; i <= NIP; ++i) {
        if (IWAVES == 0) {
            for (int k = 1; k <= 6; ++k) SDREL(i, k) = VARR(i, k);
        } else {
            for (int k = 1; k <= 3; ++k) {
                SDREL(i, k) = VARU(i, k) + VARR(i, k) + 2.0 * COVRU(i, k);
                // When the covariance alone drives the sum below zero, it is dropped: VARU 1, VARR
                // 0.5 and COVRU -0.8 give -0.1, which is replaced by 1.5.
                if (SDREL(i, k) < 0.0 && VARU(i, k) + 2.0 * COVRU(i, k) < 0.0) SDREL(i, k) = VARU(i, k) + VARR(i, k);
            }
            SDREL(i, 4) = VARU(i, 4) + VARR(i, 4) - COVRU(i, 4) - COVRU(i, 6);
            SDREL(i, 5) = VARU(i, 5) + VARR(i, 5) - COVRU(i, 5) - COVRU(i, 8);
            SDREL(i, 6) = VARU(i, 6) + VARR(i, 6) - COVRU(i, 7) - COVRU(i, 9);
        }
        for (int k = 1; k <= 3; ++k) {
            if (SDREL(i, k) < 0.0) {
                SDREL(i, k) = 0.0;
                ERRRET("STADEV", 100, LPU, k);
                break;
            }
        }
        if (ZPT[static_cast<std::size_t>(i - 1)] > 0.0) {
            for (int k = 1; k <= 3; ++k) SDREL(i, k) = DRGAMP(k, i) = 0.0;
            continue;
        }
        const int e = IELPT[static_cast<std::size_t>(i - 1)];
        const auto T = [&](int r, int c) { return TELEM(3 * (c - 1) + r, e); };
        // The global values are copied first because blocks 1 to 3 of SDREL are overwritten with
        // the local coefficients at the end of this pass.
        const double S[3][3] = {{SDREL(i, 1), SDREL(i, 4), SDREL(i, 5)},
                                {SDREL(i, 4), SDREL(i, 2), SDREL(i, 6)},
                                {SDREL(i, 5), SDREL(i, 6), SDREL(i, 3)}};
        double L[3][3];  // T S T^T
        for (int r = 1; r <= 3; ++r) {
            for (int c = 1; c <= 3; ++c) {
                double sum = 0.0;
                for (int a = 1; a <= 3; ++a) {
                    for (int b = 1; b <= 3; ++b) sum += T(r, a) * S[a - 1][b - 1] * T(c, b);
                }
                L[r - 1][c - 1] = sum;
            }
        }
        double c[3] = {0.0, 0.0, 0.0}, f[3] = {0.0, 0.0, 0.0};
        const int code = IHYD[static_cast<std::size_t>(e - 1)];
        if (code == 1 || code == 14) {
            double syy = L[1][1], szz = L[2][2];
            // round-off can leave a transverse variance slightly negative; each such one is taken as 0
            if (syy <= 0.001 || szz <= 0.001) {
                syy = std::max(syy, 0.0);
                szz = std::max(szz, 0.0);
            }
            const double ux = VMEAN(1, i), uy = VMEAN(2, i), uz = VMEAN(3, i);
            // The transverse means alone decide whether the mean is taken into account, for the
            // axial direction too: with a purely axial current all three coefficients are plain
            // standard deviations.
            const int icur = std::fabs(uy) >= THRESHOLD || std::fabs(uz) >= THRESHOLD ? 2 : 1;
            LINCUR(icur, syy, szz, uy, uz, c[1], c[2], f[1], f[2]);
            if (L[0][0] >= 0.0) {
                double c2 = 0.0, f2 = 0.0;
                LINCUR(icur, L[0][0], 0.0, ux, 0.0, c[0], c2, f[0], f2);
            }
        }
        for (int k = 1; k <= 3; ++k) {
            const double u = VMEAN(k, i);
            // E[v|v|]/(U |U|): positive for a current of either sign
            if (u != 0.0) DRGAMP(k, i) = f[k - 1] / std::fabs(u);
            SDREL(i, k) = c[k - 1];
        }
    }
}

// On return the OLD arrays hold changes, not coefficients, so the caller has to store the new
// coefficients there before the next round. New values 2, 1, 0 against old 1.9, 1, 0 have m = 1
// and changes 0.1, 0, 0.
void CONTES(int NIP, float TOL, std::span<const double> SDX, std::span<const double> SDY,
            std::span<const double> SDZ, std::span<double> OLDX, std::span<double> OLDY, std::span<double> OLDZ,
            int& ICONV, int /*LPU*/, int& /*IERR*/) {
    double largest[3] = {0.0, 0.0, 0.0};
    for (std::size_t i = 0; i < static_cast<std::size_t>(std::max(NIP, 0)); ++i) {
        const double m = (std::fabs(SDX[i]) + std::fabs(SDY[i]) + std::fabs(SDZ[i])) / 3.0;
        if (m != 0.0) {
            OLDX[i] = (SDX[i] - OLDX[i]) / m;
            OLDY[i] = (SDY[i] - OLDY[i]) / m;
            OLDZ[i] = (SDZ[i] - OLDZ[i]) / m;
        }
        largest[0] = std::max(largest[0], std::fabs(OLDX[i]));
        largest[1] = std::max(largest[1], std::fabs(OLDY[i]));
        largest[2] = std::max(largest[2], std::fabs(OLDZ[i]));
    }
    const double tol = TOL;
    ICONV = largest[0] < tol && largest[1] < tol && largest[2] < tol ? 1 : 0;
}

}  // namespace pelhor

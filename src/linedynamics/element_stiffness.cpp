/*
 * Gives the tension, tangent stiffness and axes of a bar element, and the vertical stiffness of a
 * buoy, from coordinates and force tables. BARSTIFF turns the end coordinates into a strain, gets
 * tension and tangent EA from AXIALSTIFF and assembles the matrix; AXIALSTIFF uses a constant or
 * interpolates through LINT1 and SEGSRC. BUOYSTF goes through INTLIN instead, which also checks
 * the order of the arguments. ELMDIR supplies the T that ROWTRF applies to a pair of end vectors.
 * Failures come back as a negative IERR, which the caller must test before using any result.
 */
#include "linedynamics/element_stiffness.h"

#include <cmath>
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

#include "linedynamics/element_errors.h"
#include "model/error_reporter.h"
#include "numerics/interpolation.h"
#include "services/format.h"
#include "services/units.h"

namespace pelhor {

namespace {

std::size_t at(int i) { return static_cast<std::size_t>(i - 1); }

void error_return(std::string_view routine, int unit) {
    unit_write(unit, "   *** ERROR RETURN FROM ROUTINE - " + std::string(routine) + " ***");
}

}  // namespace

void BARSTIFF(double L0, std::span<const int> isegm, std::span<const float> eatab, int neatab,
              std::span<const double, 3> X1, std::span<const double, 3> X2, std::span<double> elm16,
              std::span<double, 36> K, int LPU, int& IERR) {
    IERR = 0;
    const double d[3] = {X2[0] - X1[0], X2[1] - X1[1], X2[2] - X1[2]};
    const double L = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
    // The limit is 1e12 as a single-precision number. An infinite length is caught here; a NaN
    // compares false and is stopped by the negated tests that follow.
    if (L > 999999995904.0) {
        unit_write(LPU, "   *** OVERFLOW DETECTED DURING ANALYSIS, DEFORMED ELEMENT LENGTH IS TOO LARGE ***");
        unit_write(LPU, "   ELDEF = " + fmt::E(L, 14, 6));
        error_return("BARSTIFF", LPU);
        IERR = -2;
        return;
    }
    // coinciding nodes or a vanishing unstretched length would divide by zero below
    if (!(L > 0.0) || !(L0 > 0.0) || isegm.size() < 4 || elm16.size() < 7) {
        error_return("BARSTIFF", LPU);
        IERR = -2;
        return;
    }
    const double eps = (L - L0) / L0;
    double T = 0.0, EA = 0.0;
    // The look-up comes before anything is stored, so a failure leaves K and elm16 as they were.
    AXIALSTIFF(eps, eatab, neatab, isegm[3], T, EA, LPU, IERR);
    if (IERR < 0) {
        error_return("BARSTIFF", LPU);
        IERR = -2;
        return;
    }
    elm16[0] = T;
    elm16[6] = eps;
    // The two terms are the stiffness across and along the bar. For L0 = 10, L = 10.1 along x and
    // a constant EA = 1e6, the strain is 0.01 and T = 1e4: a is about 990 and the axial entry is
    // 99010 + 990 = 100000, while y and z keep only the 990.
    const double a = T / L;
    const double b = EA / (L * L * L);
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) {
            const double k = b * d[i] * d[j] + (i == j ? a : 0.0);
            // Equal diagonal blocks and negated coupling blocks mean that moving both nodes by the
            // same amount gives no force.
            K[static_cast<std::size_t>(6 * j + i)] = k;
            K[static_cast<std::size_t>(6 * (j + 3) + i + 3)] = k;
            K[static_cast<std::size_t>(6 * (j + 3) + i)] = -k;
            K[static_cast<std::size_t>(6 * j + i + 3)] = -k;
        }
    }
}

void AXIALSTIFF(double eps, std::span<const float> table, int /*unused*/, int IEA, double& T, double& EA, int LPU,
                int& IERR) {
    IERR = 0;
    // a point count that the table cannot hold is refused like one below 1
    const std::size_t needed = IEA == 1 ? 1u : 2u * static_cast<std::size_t>(IEA > 0 ? IEA : 0);
    if (IEA < 1 || table.size() < needed) {
        unit_write(LPU, "   *** ERROR ***,IEA OUT OF RANGE, IEA = " + fmt::I(IEA, 5));
        error_return("AXIALSTIFF", LPU);
        IERR = -2;
        return;
    }
    if (IEA == 1) {
        EA = table[0];
        // The line passes through zero and holds in compression too: EA = 1e6 at a strain of -0.01
        // gives T = -1e4, which makes the T/L term in BARSTIFF negative.
        T = EA * eps;
        return;
    }
    const auto n = static_cast<std::size_t>(IEA);
    float y = 0.0f, slope = 0.0f;
    // The first n places are strains and the next n tensions, so the slope returned is the tangent
    // EA of the interval hit. The strain is narrowed to single precision to match the table.
    LINT1(table.first(n), table.subspan(n, n), IEA, IEA, static_cast<float>(eps), y, slope, LPU, IERR);
    if (IERR < 0) {
        error_return("AXIALSTIFF", LPU);
        IERR = -1;
        return;
    }
    T = y;
    EA = slope;
}

void LINT1(std::span<const float> XT, std::span<const float> YT, int n, int /*unused*/, float x, float& y,
           float& slope, int LPU, int& IERR) {
    IERR = 0;
    if (n < 1 || static_cast<std::size_t>(n) > XT.size() || static_cast<std::size_t>(n) > YT.size()) {
        IERR = -1;
        unit_write(LPU, "");
        unit_write(LPU, fmt::X(7) + "ERROR INPUT TO ROUTINE, DIMENSION OF ARRAY FOR");
        unit_write(LPU, fmt::X(7) + "INTERPOLATION,  NX1 = " + fmt::I(n, 5));
        // IERR is already -1, so ERRRET prints an error block with that code and leaves it
        // unchanged.
        ERRRET("LINT1", 7000, LPU, IERR);
        return;
    }
    if (n == 1) {
        y = YT[0];
        if (XT[0] != 0.0f) slope = YT[0] / XT[0];
        return;
    }
    int j = SEGSRC(XT, n, x);
    // SEGSRC returns 0 or n outside the table; moving these to the first and last interval is what
    // extends the end slopes.
    if (j == 0) j = 1;
    if (j == n) j = n - 1;
    // Neighbouring arguments must differ, since their gap is the divisor. Points (0, 0), (0.01,
    // 100), (0.03, 500) at x = 0.02 give j = 2, a slope of 20000 and y = 300.
    slope = (YT[at(j + 1)] - YT[at(j)]) / (XT[at(j + 1)] - XT[at(j)]);
    y = YT[at(j)] + (x - XT[at(j)]) * slope;
}

int SEGSRC(std::span<const float> XT, int n, float x) { return table_interval<float>(XT, n, x); }

// The nodes must not coincide, as the axis is divided by their distance. An element along +x gives
// v = +y, local z = +z and local y = +y, so T is the identity.
void ELMDIR(std::span<double, 9> T, std::span<const double, 3> X1, std::span<const double, 3> X2) {
    const auto set_row = [&](int r, const double (&v)[3]) {
        for (int c = 0; c < 3; ++c) T[static_cast<std::size_t>(3 * c + r)] = v[c];
    };
    double e[3] = {X2[0] - X1[0], X2[1] - X1[1], X2[2] - X1[2]};
    const double length = std::sqrt(e[0] * e[0] + e[1] * e[1] + e[2] * e[2]);
    for (double& c : e) c /= length;
    double v[3] = {0.0, 1.0, 0.0};
    // A nonzero e[1] keeps r above zero. The angle is measured from straight up only, so a steep
    // downward element with a y component still takes this branch.
    if (e[1] != 0.0 && std::acos(e[2]) > static_cast<double>(0.1f)) {
        const double r = std::sqrt(e[0] * e[0] + e[1] * e[1]);
        v[0] = -e[1] / r;
        v[1] = e[0] / r;
    } else if (e[0] < 0.0) {
        // With no y component and e[0] < 0 the formula above would also give -y, so the local axes
        // do not flip as e[1] passes through zero.
        v[1] = -1.0;
    }
    const auto cross_normalised = [](const double (&a)[3], const double (&b)[3], double (&c)[3]) {
        c[0] = a[1] * b[2] - a[2] * b[1];
        c[1] = a[2] * b[0] - a[0] * b[2];
        c[2] = a[0] * b[1] - a[1] * b[0];
        const double s = std::sqrt(c[0] * c[0] + c[1] * c[1] + c[2] * c[2]);
        for (double& x : c) x /= s;
    };
    double z[3], y[3];
    cross_normalised(e, v, z);
    cross_normalised(z, e, y);
    set_row(0, e);
    set_row(1, y);
    set_row(2, z);
}

void ROWTRF(std::span<double, 6> v, std::span<const double, 9> T) {
    for (int b = 0; b < 6; b += 3) {
        // The triple is copied before it is overwritten, as each component of the result needs all
        // three. T takes global components to local ones; being orthonormal, its transpose from
        // TRANSQ takes them back.
        const double x[3] = {v[static_cast<std::size_t>(b)], v[static_cast<std::size_t>(b + 1)],
                             v[static_cast<std::size_t>(b + 2)]};
        for (int i = 0; i < 3; ++i) {
            v[static_cast<std::size_t>(b + i)] = T[static_cast<std::size_t>(i)] * x[0] +
                                                 T[static_cast<std::size_t>(3 + i)] * x[1] +
                                                 T[static_cast<std::size_t>(6 + i)] * x[2];
        }
    }
}

void TRANSQ(std::span<double> A, int n) {
    if (n < 1 || A.size() < static_cast<std::size_t>(n) * static_cast<std::size_t>(n)) return;
    const auto idx = [n](int i, int j) { return static_cast<std::size_t>(n) * static_cast<std::size_t>(j) + i; };
    for (int j = 0; j < n; ++j) {
        // Only pairs above the diagonal are visited; going over the whole matrix would swap each
        // pair twice and restore it.
        for (int i = 0; i < j; ++i) std::swap(A[idx(i, j)], A[idx(j, i)]);
    }
}

float BUOYSTF(float z, int n, std::span<const float> table, int LPU, int& IERR) {
    IERR = 0;
    // Returns before the table is looked at, since a single point has no slope and INTLIN refuses
    // fewer than two.
    if (n == 1) return 0.0f;
    float y = 0.0f, slope = 0.0f;
    if (n < 1 || table.size() < 2u * static_cast<std::size_t>(n)) {
        IERR = -1;
    } else {
        const auto m = static_cast<std::size_t>(n);
        const float query[1] = {z};
        linedyn::INTLIN(LPU, n, table.first(m), table.subspan(m, m), 1, query, std::span<float>(&y, 1),
                        std::span<float>(&slope, 1), IERR);
    }
    if (IERR < 0) {
        unit_write(LPU, "");
        unit_write(LPU, "**** Calculating buoy stiffness failed ****");
        unit_write(LPU, "");
        return 0.0f;
    }
    // A force that falls as the buoy rises counts as positive stiffness: positions -2 and 0 with
    // forces 1000 and 0 have slope -500 and give 500.
    return -slope;
}

namespace linedyn {

void INTLIN(int LPU, int n, std::span<const float> XT, std::span<const float> YT, int m, std::span<const float> XQ,
            std::span<float> YQ, std::span<float> SQ, int& IERR) {
    IERR = 0;
    const auto fits = [](int count, std::size_t size) { return static_cast<std::size_t>(count) <= size; };
    // The sign of each count is tested before its size, because a negative count cast to size_t
    // would become huge.
    if (n < 2 || !fits(n, XT.size()) || !fits(n, YT.size()) || m < 0 || !fits(m, XQ.size()) ||
        !fits(m, YQ.size()) || !fits(m, SQ.size())) {
        PELERR("INTLIN", 1, "Number of arguments in array :" + fmt::I(n < 2 ? n : m, 3), SEV_ERROR, LPU);
        IERR = -1;
        return;
    }
    bool increasing = true;
    // Written as a required condition, so equal neighbours and NaN are refused along with falling
    // values.
    for (int i = 1; i < n; ++i) increasing = increasing && XT[at(i + 1)] - XT[at(i)] > 1.0e-12f;
    for (int k = 1; k < m; ++k) increasing = increasing && XQ[at(k + 1)] - XQ[at(k)] > 1.0e-12f;
    if (!increasing) {
        PELERR("INTLIN", 2, "Arguments not in increasing order", SEV_ERROR, LPU);
        IERR = -1;
        return;
    }
    const auto X = [&](int i) { return XT[at(i)]; };
    const auto Y = [&](int i) { return YT[at(i)]; };
    // The search position carries over from one query to the next, which works only because the
    // queries were checked to increase.
    int j = 1;
    for (int k = 1; k <= m; ++k) {
        const float x = XQ[at(k)];
        int lo = 0;  // the interval (lo, lo + 1) used
        if (x > X(n)) {
            lo = n - 1;
        } else if (x < X(1)) {
            lo = 1;
        } else {
            while (j < n && !(x < X(j))) ++j;
            if (j < 2) j = 2;
            // A query on an inner point takes the interval above it: for points 0, 1, 3 and x = 1
            // the search stops at j = 3, so lo = 2. A query equal to the last point ends in the
            // last interval.
            lo = j - 1;
        }
        const float s = (Y(lo + 1) - Y(lo)) / (X(lo + 1) - X(lo));
        SQ[at(k)] = s;
        YQ[at(k)] = Y(lo) + (x - X(lo)) * s;
    }
}

}  // namespace linedyn

}  // namespace pelhor

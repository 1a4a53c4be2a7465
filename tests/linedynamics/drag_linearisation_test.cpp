#include "linedynamics/drag_linearisation.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "line_fixture.h"
#include "linedynamics/element_stiffness.h"

namespace pelhor {
namespace {

using test::OUT_UNIT;
using Lines = std::vector<std::string>;

// Expectations over v ~ N(U, S) by Simpson's rule on +-12 standard deviations: E[2|v|]/sqrt(8/pi)
// and E[v|v|]/U.
void gaussian_expectations(double S, double U, double& c, double& f) {
    const double s = std::sqrt(S), pi = 3.14159265358979323846;
    const int n = 20000;
    const double a = U - 12 * s, h = 24 * s / n;
    double e_abs = 0, e_vabs = 0;
    for (int k = 0; k <= n; ++k) {
        const double v = a + k * h, w = (k == 0 || k == n) ? 1 : (k % 2 ? 4 : 2);
        const double p = std::exp(-0.5 * (v - U) * (v - U) / S) / (s * std::sqrt(2 * pi));
        e_abs += w * p * std::fabs(v);
        e_vabs += w * p * v * std::fabs(v);
    }
    c = 2 * e_abs * h / 3 / std::sqrt(8 / pi);
    f = e_vabs * h / 3 / U;
}

TEST(Lincur, CoefficientsAreGaussianExpectations) {
    struct Case { double S, U, C, F; };
    const Case cases[] = {{1, 0.5, 1.1224595, 1.6614430}, {0.25, -1, 1.2639557, 1.2471156}};
    for (const Case& k : cases) {
        double c = 0, f = 0;
        gaussian_expectations(k.S, k.U, c, f);
        EXPECT_NEAR(c, k.C, 1e-7) << k.S;
        EXPECT_NEAR(f, k.F, 1e-7) << k.S;
        double C1, C2, F1, F2;
        LINCUR(2, k.S, k.S, k.U, -k.U, C1, C2, F1, F2);
        EXPECT_NEAR(C1, k.C, 1e-6) << k.S;
        EXPECT_NEAR(F1, k.F, 1e-6) << k.S;
        EXPECT_NEAR(C2, k.C, 1e-6) << k.S;  // the sign of the mean does not matter
        EXPECT_NEAR(F2, k.F, 1e-6) << k.S;
    }
    // without variance: 2|U|/sqrt(8/pi) and |U| for either sign; no mean: the standard deviation
    double C1, C2, F1, F2;
    LINCUR(2, 0.0, 0.0, 0.8, -0.5, C1, C2, F1, F2);
    EXPECT_NEAR(C1, 1.0026513, 1e-7);
    EXPECT_NEAR(F1, 0.8, 1e-12);
    EXPECT_NEAR(C2, 0.6266571, 1e-7);
    EXPECT_NEAR(F2, 0.5, 1e-12);
    LINCUR(2, 4.0, 0.0, 0.0, 0.0, C1, C2, F1, F2);
    EXPECT_NEAR(C1, 2.0, 1e-7);
    LINCUR(1, 4.0, 9.0, 3.0, 3.0, C1, C2, F1, F2);
    EXPECT_EQ(C1, 2.0);
    EXPECT_EQ(C2, 3.0);
    EXPECT_EQ(F1, 0.0);
}

TEST(Phinor, NormalDistribution) {
    for (double x : {-4.9, -2.5, -1.0, -0.3, 0.0, 0.7, 2.0, 4.99}) {
        double p = -1;
        PHINOR(x, p);
        EXPECT_NEAR(p, 0.5 * std::erfc(-x / std::sqrt(2.0)), 3e-7) << x;
    }
    double p = -1;
    PHINOR(-2.5, p);
    EXPECT_NEAR(p, 0.0062097, 1e-7);
    PHINOR(4.99, p);
    EXPECT_NEAR(p, 0.9999997, 1e-7);
    PHINOR(6.0, p);
    EXPECT_EQ(p, 1.0);
    PHINOR(-6.0, p);
    EXPECT_EQ(p, 0.0);
    PHINOR(0.0, p);
    EXPECT_EQ(p, 0.5);
}

TEST(Hypcon, SeriesAndItsLimit) {
    double con = 0;
    int status = 99;
    HYPCON(1.0, 1.0, 1.5, 6, 100, 1e-14, con, status);  // 1F1(a; a; x) = e^x
    EXPECT_EQ(status, 0);
    EXPECT_NEAR(con, std::exp(1.5), 1e-13);
    HYPCON(1.0, 1.0, 1.5, 6, 3, 1e-14, con, status);
    EXPECT_EQ(status, -1);
    EXPECT_DOUBLE_EQ(con, 1 + 1.5 + 1.5 * 1.5 / 2 + 1.5 * 1.5 * 1.5 / 6);
}

TEST(Contes, RelativeChangesAgainstTheTolerance) {
    // m = 2 at point 1: changes (2 - 1)/2 = 0.5, exactly the tolerance; point 2 has m = 0 and keeps
    // its old values as changes
    std::vector<double> sx = {2, 0}, sy = {2, 0}, sz = {2, 0};
    std::vector<double> ox = {1, 0.1}, oy = {1.5, 0}, oz = {2, 0};
    int conv = -1, status = 7;
    CONTES(2, 0.5f, sx, sy, sz, ox, oy, oz, conv, OUT_UNIT, status);
    EXPECT_EQ(conv, 0);
    EXPECT_EQ(status, 7);
    EXPECT_EQ(ox, (std::vector<double>{0.5, 0.1}));
    EXPECT_EQ(oy, (std::vector<double>{0.25, 0}));
    EXPECT_EQ(oz, (std::vector<double>{0, 0}));
    ox = {1.5, 0.1};
    oy = {2, 0};
    oz = {2, 0};
    CONTES(2, 0.5f, sx, sy, sz, ox, oy, oz, conv, OUT_UNIT, status);
    EXPECT_EQ(conv, 1);
}

// Points on one element along `axis`: its direction cosines, element code 1.
struct Points {
    int nip;
    std::vector<int> ielpt;
    FArray<double> vmean, covru, varr, varu, sdrel, telem, drgamp;
    std::vector<double> zpt;
    std::vector<int> ihyd = {1};
    Points(int n, const std::array<double, 3>& axis)
        : nip(n), ielpt(static_cast<std::size_t>(n), 1), vmean(3, n), covru(n, 9), varr(n, 6), varu(n, 6),
          sdrel(n, 6), telem(9, 1), drgamp(3, n, 1, -9.0), zpt(static_cast<std::size_t>(n), -10.0) {
        ELMDIR(telem.column(1).first<9>(), std::array<double, 3>{0, 0, 0}, axis);
    }
    int run(int iwaves) {
        int status = 99;
        STADEV(nip, ielpt, vmean, covru, varr, varu, zpt, sdrel, telem, drgamp, ihyd, iwaves, OUT_UNIT, status);
        return status;
    }
};

TEST(Stadev, ResponseCovariancesWithoutWaves) {
    // element along x (local = global): coefficients sqrt of the response variances; the particle
    // velocities are not used without waves; a point above the water gets zeros
    Points p(2, {1, 0, 0});
    for (int i = 1; i <= 2; ++i) {
        p.varr(i, 1) = 4, p.varr(i, 2) = 9, p.varr(i, 3) = 16, p.varr(i, 4) = 0.5;
        p.varu(i, 1) = p.varu(i, 2) = p.varu(i, 3) = 100;
    }
    p.zpt[1] = 0.5;
    EXPECT_EQ(p.run(0), 0);
    EXPECT_NEAR(p.sdrel(1, 1), 2, 1e-12);
    EXPECT_NEAR(p.sdrel(1, 2), 3, 1e-12);
    EXPECT_NEAR(p.sdrel(1, 3), 4, 1e-12);
    EXPECT_EQ(p.sdrel(1, 4), 0.5);
    for (int k = 1; k <= 3; ++k) {
        EXPECT_EQ(p.sdrel(2, k), 0.0);
        EXPECT_EQ(p.drgamp(k, 2), 0.0);
        EXPECT_EQ(p.drgamp(k, 1), -9.0);  // no current: left as it was
    }
    // with waves: particle + response + twice the cross covariance
    p.covru(1, 1) = -1;
    EXPECT_EQ(p.run(1), 0);
    EXPECT_NEAR(p.sdrel(1, 1), std::sqrt(100 + 4 - 2), 1e-12);
}

TEST(Stadev, NegativeVariancesAreRepaired) {
    test::UnitOutput out;
    // a covariance with two negative directions across the element (1, 1, 1)/sqrt 3: 2.1 v v^T minus
    // the projection across; both transverse variances (-1) become 0, the axial one gives sqrt 2.1
    const double s = 1 / std::sqrt(3.0);
    Points p(2, {s, s, s});
    const double a = 2.1, b = 1.0;
    for (int k = 1; k <= 3; ++k) p.varr(1, k) = a / 3 - b * 2 / 3;
    for (int k = 4; k <= 6; ++k) p.varr(1, k) = a / 3 + b / 3;
    // point 2: negative global x and y variances, only the first is reset (with a warning)
    p.varr(2, 1) = -1, p.varr(2, 2) = -2, p.varr(2, 3) = 5;
    EXPECT_EQ(p.run(0), 0);
    EXPECT_NEAR(p.sdrel(1, 1), std::sqrt(a), 1e-12);
    EXPECT_EQ(p.sdrel(1, 2), 0.0);
    EXPECT_EQ(p.sdrel(1, 3), 0.0);
    EXPECT_EQ(out.lines(), (Lines{"", "   *** WARNING FROM ROUTINE - STADEV -      ***",
                                  "   *** AT OR NEAR LABEL  100, IERR =    1   ***", ""}));
}

TEST(Stadev, CurrentWithoutVarianceGivesPositiveDrag) {
    // a transverse current of -0.5 m/s and no variance: coefficient 2|U|/sqrt(8/pi) = 0.6266571 and the
    // mean-drag factor 1, as for +0.5
    for (double u : {0.5, -0.5}) {
        Points p(1, {1, 0, 0});
        p.vmean(2, 1) = u;
        EXPECT_EQ(p.run(0), 0);
        EXPECT_NEAR(p.sdrel(1, 2), 0.6266571, 1e-7) << u;
        EXPECT_NEAR(p.drgamp(2, 1), 1.0, 1e-12) << u;
        EXPECT_EQ(p.sdrel(1, 3), 0.0);
        EXPECT_EQ(p.drgamp(3, 1), -9.0);
    }
}

}  // namespace
}  // namespace pelhor

#include "linedynamics/fairlead_motion.h"

#include <gtest/gtest.h>

#include <complex>
#include <string>
#include <vector>

#include "line_fixture.h"
#include "linedynamics/line_model.h"

namespace pelhor {
namespace {

using test::OUT_UNIT;
using Lines = std::vector<std::string>;
using C = std::complex<double>;

// A label as the error report prints it: four columns.
std::string test_label(int n) {
    std::string s = std::to_string(n);
    return std::string(4 - s.size(), ' ') + s;
}

TEST(Dlint, InterpolatesAndExtendsTheEndIntervals) {
    // through (0, 0), (1, 1), (3, 5): slopes 1 and 2, by hand
    const std::vector<float> xin = {0, 1, 3};
    const std::vector<double> yin = {0, 1, 5}, xout = {-1, 0.5, 1, 2, 3, 4};
    std::vector<double> y(6, -99);
    int checked = 0, status = 99;
    DLINT(yin, y, xin, xout, 3, 6, checked, OUT_UNIT, status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(checked, 1);
    EXPECT_EQ(y, (std::vector<double>{-1, 0.5, 1, 3, 5, 7}));
    // once checked, abscissae in any order are still interpolated correctly
    const std::vector<double> back = {2, 0.5};
    DLINT(yin, y, xin, back, 3, 2, checked, OUT_UNIT, status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(y[0], 3.0);
    EXPECT_EQ(y[1], 0.5);
    // one point: constant
    checked = 0;
    DLINT(yin, y, xin, xout, 1, 3, checked, OUT_UNIT, status);
    EXPECT_EQ(y[2], 0.0);
    EXPECT_EQ(status, 0);
    // no points (a vessel without transfer functions): zeros, nothing read
    y.assign(6, -99);
    DLINT({}, y, {}, xout, 0, 3, checked, OUT_UNIT, status);
    EXPECT_EQ(y[1], 0.0);
    EXPECT_EQ(status, 0);
}

TEST(Dlint, AbscissaeNotIncreasing) {
    const std::vector<double> yin = {0, 1, 5};
    std::vector<double> y(2);
    struct Case { std::vector<float> xin; std::vector<double> xout; int nout; int label; };
    const Case cases[] = {{{0, 1, 1}, {0.5, 0.7}, 2, 1011}, {{0, 2, 1}, {0.5}, 1, 1011}, {{0, 1, 3}, {0.7, 0.5}, 2, 1012}};
    for (const Case& c : cases) {
        test::UnitOutput out;
        int checked = 0, status = 99;
        DLINT(yin, y, c.xin, c.xout, 3, c.nout, checked, OUT_UNIT, status);
        EXPECT_EQ(status, -1);
        EXPECT_EQ(checked, 0);
        EXPECT_EQ(out.lines(), (Lines{"", "   *** ERROR RETURN FROM ROUTINE - DLINT  - ***",
                                      "   *** AT OR NEAR LABEL " + std::to_string(c.label) + ", IERR =   -1   ***", "",
                                      "       ARGUMENTS NOT IN INCREASING ORDER"}));
    }
    // a single output abscissa is not checked
    int checked = 0, status = 99;
    const std::vector<float> xin = {0, 1, 3};
    const std::vector<double> one = {9};
    DLINT(yin, y, xin, one, 3, 1, checked, OUT_UNIT, status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(y[0], 17.0);
}

// Vessel transfer functions linear in frequency, different per dof and direction:
// T(w) = (d + 10 j) (1 + w) + i (d - j) w, j the direction.
C vessel_tf(int j, int dof, double w) { return {(dof + 10.0 * j) * (1.0 + w), (dof - j) * w}; }

TEST(Tranom, FrequencyInterpolationKeepsTheParts) {
    const std::vector<float> frev = {0.2f, 0.6f, 1.0f, 1.4f};
    FArray<std::complex<float>> tfv(2, 4, 6);
    for (int j = 1; j <= 2; ++j) {
        for (int f = 1; f <= 4; ++f) {
            for (int d = 1; d <= 6; ++d) tfv(j, f, d) = std::complex<float>(vessel_tf(j, d, frev[static_cast<std::size_t>(f - 1)]));
        }
    }
    const std::vector<double> freq = {0.1, 0.45, 0.8, 1.5};  // below, inside, on a point, beyond
    FArray<C> tfa(2, 4, 6);
    std::vector<double> work(2 * (4 + 4));
    int status = 99;
    TRANOM(2, 4, 4, frev, freq, tfv, tfa, work, static_cast<int>(work.size()), OUT_UNIT, status);
    ASSERT_EQ(status, 0);
    for (int j = 1; j <= 2; ++j) {
        for (int k = 1; k <= 4; ++k) {
            for (int d = 1; d <= 6; ++d) {
                // linear data: interpolation and extension are exact (to the single-precision abscissae)
                const C t = vessel_tf(j, d, freq[static_cast<std::size_t>(k - 1)]);
                EXPECT_NEAR(tfa(j, k, d).real(), t.real(), 1e-5) << j << k << d;
                EXPECT_NEAR(tfa(j, k, d).imag(), t.imag(), 1e-5) << j << k << d;
            }
        }
    }
}

TEST(Tranom, FailuresStopTheLine) {
    FArray<std::complex<float>> tfv(1, 3, 6, {1.0f, 0.0f});
    FArray<C> tfa(1, 2, 6);
    const std::vector<double> freq = {0.3, 0.5};
    {
        // vessel frequencies that do not increase: DLINT's report, then TRANOM's for surge
        test::UnitOutput out;
        const std::vector<float> frev = {0.2f, 0.6f, 0.6f};
        std::vector<double> work(10);
        int status = 99;
        TRANOM(1, 3, 2, frev, freq, tfv, tfa, work, 10, OUT_UNIT, status);
        EXPECT_EQ(status, -1);
        const Lines lines = out.lines();
        ASSERT_EQ(lines.size(), 9u);
        EXPECT_EQ(lines[2], "   *** AT OR NEAR LABEL 1011, IERR =   -1   ***");
        EXPECT_EQ(lines[6], "   *** ERROR RETURN FROM ROUTINE - TRANOM - ***");
        EXPECT_EQ(lines[7], "   *** AT OR NEAR LABEL 1001, IERR =   -1   ***");
    }
    // a work array too small for the output (needs 2 (3 + 2) = 10): the warning, nothing written beyond it
    const std::vector<float> frev = {0.2f, 0.6f, 1.0f};
    for (int maxwrk : {9, 5}) {
        test::UnitOutput out;
        std::vector<double> work(12, 7.0);
        int status = 99;
        TRANOM(1, 3, 2, frev, freq, tfv, tfa, work, maxwrk, OUT_UNIT, status);
        EXPECT_EQ(status, -1);
        EXPECT_EQ(out.lines(), (Lines{"", "   *** WARNING FROM ROUTINE - TRANOM -      ***",
                                      "   *** AT OR NEAR LABEL " + test_label(maxwrk + 1) + ", IERR =    " +
                                          (maxwrk < 6 ? "1" : "2") + "   ***",
                                      ""}));
        for (std::size_t i = static_cast<std::size_t>(maxwrk); i < work.size(); ++i) EXPECT_EQ(work[i], 7.0);
    }
}

// Node coordinates of a two-node model: the anchor and the fairlead (model axes).
struct Drive {
    FArray<int> meqno = FArray<int>(6), mpndof = FArray<int>(3);
    FArray<double> xnode = FArray<double>(3, 2), vesrec = FArray<double>(18, 1);
    std::vector<int> nodves = {0, 1}, ndirvs = {0, 0, 0};
    Drive() {
        for (int i = 1; i <= 6; ++i) meqno(i) = -i;  // every dof prescribed, anchor j 1-3, fairlead 4-6
        mpndof(1) = 1, mpndof(2) = 4, mpndof(3) = 7;
        xnode(1, 2) = 12.0, xnode(2, 2) = -5.0, xnode(3, 2) = -8.0;
        vesrec(1, 1) = 2.0, vesrec(2, 1) = 1.0, vesrec(3, 1) = 3.0;  // motion reference point
    }
};

TEST(Crepma, RigidBodyMotionAtTheFairlead) {
    Drive m;
    // r = (10, -6, -11); rotations (0.1, 0.2, 0.3) + i (0.01, 0, -0.02), translations (1, 2, 3) + i (0, 1, 0)
    FArray<C> tfd(1, 1, 6);
    const C t[6] = {{1, 0}, {2, 1}, {3, 0}, {0.1, 0.01}, {0.2, 0}, {0.3, -0.02}};
    for (int d = 1; d <= 6; ++d) tfd(1, 1, d) = t[d - 1];
    FArray<C> rpxyz(1, 6, 1, {9, 9});
    int status = 99;
    CREPMA(1, 1, 6, 2, m.meqno, m.mpndof, m.nodves, m.xnode, tfd, rpxyz, m.vesrec, 0, OUT_UNIT, status);
    ASSERT_EQ(status, 0);
    // theta x r by hand: real (0.2 (-11) - 0.3 (-6), 0.3 (10) - 0.1 (-11), 0.1 (-6) - 0.2 (10)) =
    // (-0.4, 4.1, -2.6); imaginary (0 (-11) + 0.02 (-6), -0.02 (10) - 0.01 (-11), 0.01 (-6) - 0) =
    // (-0.12, -0.09, -0.06)
    EXPECT_EQ(rpxyz(1, 1, 1), C(0, 0));  // the anchor is not driven
    EXPECT_NEAR(std::abs(rpxyz(1, 4, 1) - C(0.6, -0.12)), 0.0, 1e-12);
    EXPECT_NEAR(std::abs(rpxyz(1, 5, 1) - C(6.1, 0.91)), 0.0, 1e-12);
    EXPECT_NEAR(std::abs(rpxyz(1, 6, 1) - C(0.4, -0.06)), 0.0, 1e-12);
}

TEST(Tradir, DirectionsInTheVesselRangeAndTheDrivenMotion) {
    Drive m;
    m.ndirvs = {0, 0, 3};  // vessel 1 has three directions
    const std::vector<float> dirv = {0.0f, 3.1415927f, 6.2831855f};
    // a pure heave transfer function that grows with the direction, and a pure roll
    const int nfreq = 2;
    FArray<C> tfa(3, nfreq, 6);
    for (int j = 1; j <= 3; ++j) {
        for (int k = 1; k <= nfreq; ++k) {
            tfa(j, k, 3) = C(1.0 + dirv[static_cast<std::size_t>(j - 1)], 0.5 * k);
            tfa(j, k, 4) = C(0.0, 0.0);
        }
    }
    std::vector<double> dirs = {-0.1, 1.0};
    FArray<C> tfd(2, nfreq, 6), rpxyz(2, 6, nfreq);
    std::vector<double> work(2 * (3 + 2));
    int status = 99;
    TRADIR(1, 2, nfreq, 6, 2, m.meqno, m.mpndof, m.nodves, m.ndirvs, m.vesrec, 0, dirv, dirs, m.xnode, tfa, tfd, work,
           rpxyz, static_cast<int>(work.size()), OUT_UNIT, status);
    // -0.1 lies below the first vessel direction: used as 6.1831855, which is not above 1.0, so the
    // directions do not increase any more and the interpolation refuses them
    EXPECT_NEAR(dirs[0], 6.1831855, 1e-6);
    EXPECT_EQ(status, -1);
    // one direction at a time: heave T3 = 1 + b + 0.5 k i reaches the fairlead as u3 = T3
    for (double b : {-0.1, 1.0}) {
        std::vector<double> one = {b};
        FArray<C> tfd1(1, nfreq, 6), rp1(1, 6, nfreq);
        TRADIR(1, 1, nfreq, 6, 2, m.meqno, m.mpndof, m.nodves, m.ndirvs, m.vesrec, 0, dirv, one, m.xnode, tfa, tfd1,
               work, rp1, static_cast<int>(work.size()), OUT_UNIT, status);
        ASSERT_EQ(status, 0);
        const double used = b < 0 ? b + 6.2831855 : b;
        for (int k = 1; k <= nfreq; ++k) {
            EXPECT_NEAR(std::abs(rp1(1, 6, k) - C(1.0 + used, 0.5 * k)), 0.0, 1e-6) << b << k;
            EXPECT_EQ(rp1(1, 4, k), C(0, 0));
            EXPECT_EQ(rp1(1, 5, k), C(0, 0));
        }
    }
    // a pure roll theta: u2 = -theta r_z, u3 = theta r_y with r = (10, -6, -11)
    FArray<C> roll(3, 1, 6);
    for (int j = 1; j <= 3; ++j) roll(j, 1, 4) = C(0.02, -0.01);
    std::vector<double> one = {2.0};
    FArray<C> tfd1(1, 1, 6), rp1(1, 6, 1);
    TRADIR(1, 1, 1, 6, 2, m.meqno, m.mpndof, m.nodves, m.ndirvs, m.vesrec, 0, dirv, one, m.xnode, roll, tfd1, work,
           rp1, static_cast<int>(work.size()), OUT_UNIT, status);
    ASSERT_EQ(status, 0);
    EXPECT_NEAR(std::abs(rp1(1, 4, 1)), 0.0, 1e-15);
    EXPECT_NEAR(std::abs(rp1(1, 5, 1) - C(0.02, -0.01) * 11.0), 0.0, 1e-12);
    EXPECT_NEAR(std::abs(rp1(1, 6, 1) - C(0.02, -0.01) * -6.0), 0.0, 1e-12);
}

TEST(Tradir, TheFairleadOrbitKeepsItsSense) {
    // The vessel moves 1 m in surge at 0 degrees and 0.5 m in heave (X3 down) at +90 or -90 degrees.
    // With the time factor e^(-i w t) surge is cos(w t) and heave +-0.5 sin(w t): seen along +X2 the
    // point turns one way or the other, and Im(conj(T1) T3) = +-0.5 gives the sense. The model's axes
    // are a half turn about x (z = -X3, y = -X2) and the import negates surge and roll (a common sign
    // that only shifts the time origin): the fairlead's surge and vertical motion must keep
    // Im(conj(u_x) u_z) = -Im(conj(T1) T3) at every analysis frequency, whatever the signs.
    for (double heave_phase : {90.0, -90.0}) {
        SCOPED_TRACE(heave_phase);
        const std::complex<float> heave = std::polar(0.5f, static_cast<float>(heave_phase * 3.14159265358979 / 180.0));
        const std::complex<float> surge(1.0f, 0.0f);
        // vessel data: two frequencies, directions 0, pi, 2 pi
        FArray<std::complex<float>> wfm(2, 3, 6);
        for (int k = 1; k <= 2; ++k) {
            for (int j = 1; j <= 3; ++j) {
                wfm(k, j, 1) = surge;
                wfm(k, j, 3) = heave;
            }
        }
        FArray<float> fre(2), dir(3);
        fre(1) = 0.4f, fre(2) = 1.2f;
        dir(1) = 0.0f, dir(2) = 3.1415927f, dir(3) = 6.2831855f;
        FArray<std::complex<float>> tfv;
        FArray<float> frev, dirv;
        FEMARR(tfv, frev, dirv, wfm, fre, dir);
        const std::vector<double> freq = {0.5, 0.8};
        FArray<C> tfa(3, 2, 6);
        std::vector<double> work(2 * (2 + 3 + 2));
        int status = 99;
        TRANOM(3, 2, 2, frev.span(), freq, tfv, tfa, work, static_cast<int>(work.size()), OUT_UNIT, status);
        ASSERT_EQ(status, 0);
        // the fairlead at the vessel's reference point: only the translations reach it
        Drive m;
        m.ndirvs = {0, 0, 3};
        for (int c = 1; c <= 3; ++c) m.vesrec(c, 1) = m.xnode(c, 2);
        std::vector<double> wave = {2.0};
        FArray<C> tfd(1, 2, 6), rpxyz(1, 6, 2);
        TRADIR(1, 1, 2, 6, 2, m.meqno, m.mpndof, m.nodves, m.ndirvs, m.vesrec, 0, dirv.span(), wave, m.xnode, tfa, tfd,
               work, rpxyz, static_cast<int>(work.size()), OUT_UNIT, status);
        ASSERT_EQ(status, 0);
        const double program_sense = std::imag(std::conj(C(surge)) * C(heave));
        for (int k = 1; k <= 2; ++k) {
            const C ux = rpxyz(1, 4, k), uz = rpxyz(1, 6, k);
            EXPECT_NEAR(std::abs(ux), 1.0, 1e-6);
            EXPECT_NEAR(std::abs(uz), 0.5, 1e-6);
            EXPECT_NEAR(std::imag(std::conj(ux) * uz), -program_sense, 1e-6) << k;
            // and heave follows surge a quarter period later (+90) or earlier (-90), upwards positive
            EXPECT_NEAR(std::abs(uz / ux - (-C(heave) / C(surge))), 0.0, 1e-6) << k;
        }
    }
}

TEST(Crepma, TooManyDofsAtAConnectedNode) {
    Drive m;
    m.mpndof(3) = 11;  // the fairlead with seven dofs
    FArray<int> meqno(10);
    for (int i = 1; i <= 10; ++i) meqno(i) = -i;
    FArray<C> tfd(1, 1, 6), rpxyz(1, 10, 1);
    test::UnitOutput out;
    int status = 99;
    CREPMA(1, 1, 10, 2, meqno, m.mpndof, m.nodves, m.xnode, tfd, rpxyz, m.vesrec, 0, OUT_UNIT, status);
    EXPECT_EQ(status, -1);
    EXPECT_EQ(out.lines(), (Lines{" *** Too many dofs at intermediate node     2", "",
                                  "   *** ERROR RETURN FROM ROUTINE - CREPMA - ***",
                                  "   *** AT OR NEAR LABEL 1000, IERR =   -1   ***", ""}));
}

}  // namespace
}  // namespace pelhor

#include "linedynamics/fairlead_motion.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdio>
#include <string>
#include <vector>

#include "../vesseldata/reader_fixture.h"
#include "line_fixture.h"
#include "linedynamics/line_model.h"
#include "vesseldata/transfer_functions.h"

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

TEST(Tranom, FrequencyInterpolationHoldsTheEndsAndExchangesTheParts) {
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
                // linear data: interpolation is exact (to the single-precision abscissae); outside the
                // table the end values are held (0.2 below, 1.4 beyond: not the extended line); the
                // line model's e^(-i w t) receives i conj(T): T's imaginary part as its real part
                const double w = std::clamp(freq[static_cast<std::size_t>(k - 1)], double(frev[0]), double(frev[3]));
                const C t = vessel_tf(j, d, w);
                EXPECT_NEAR(tfa(j, k, d).real(), t.imag(), 1e-5) << j << k << d;
                EXPECT_NEAR(tfa(j, k, d).imag(), t.real(), 1e-5) << j << k << d;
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

// The fairlead's orbit in the line model's x-z plane (x forward, z up), sampled over one period from
// its complex motion ux, uz with the time factor e^(-i w t): the orbit's sense (the mean of
// x dz/dt - z dx/dt over w: positive anticlockwise seen with x to the right and z up) and the
// displacement at w t = 0.
struct Orbit {
    double sense = 0, x0 = 0, z0 = 0;
};
Orbit model_orbit(C ux, C uz) {
    Orbit o;
    const int n = 72;
    for (int i = 0; i < n; ++i) {
        const C e = std::polar(1.0, -2.0 * M_PI * i / n);  // e^(-i w t)
        const double x = (ux * e).real(), z = (uz * e).real();
        const double dx = (C(0, -1) * ux * e).real(), dz = (C(0, -1) * uz * e).real();
        o.sense += (x * dz - z * dx) / n;
    }
    o.x0 = ux.real(), o.z0 = uz.real();
    return o;
}

// The same for a motion held with the time factor e^(+i w t), x(t) = Re(tx e^(i w t)), z likewise,
// seen a quarter period later: the line model's waves (elevation Re(i e^(i (phi - w t))) upwards, from
// the particle motion of the wave kinematics) are the held wave (elevation cos(w t) along X3, down, at
// the vessel origin) a quarter period on, so its fairlead is where the vessel's was at w t = pi/2.
Orbit held_orbit(C tx, C tz) {
    Orbit o;
    const int n = 72;
    for (int i = 0; i < n; ++i) {
        const C e = std::polar(1.0, 2.0 * M_PI * i / n);  // e^(+i w t)
        const double x = (tx * e).real(), z = (tz * e).real();
        const double dx = (C(0, 1) * tx * e).real(), dz = (C(0, 1) * tz * e).real();
        o.sense += (x * dz - z * dx) / n;
    }
    o.x0 = (tx * C(0, 1)).real(), o.z0 = (tz * C(0, 1)).real();
    return o;
}

TEST(Tradir, TheFairleadOrbitKeepsItsSense) {
    // The vessel moves 1 m in surge at 0 degrees and 0.5 m in heave (X3 down) at +90 or -90 degrees,
    // held with the time factor e^(+i w t): surge cos(w t) and heave -+0.5 sin(w t) downwards. At
    // -90 the point is deepest a quarter period after its furthest surge forward, and it turns
    // clockwise seen with x to the right and z up (from starboard); at +90 it is highest then and turns
    // anticlockwise. The model's axes are x forward, y to port, z up; its fairlead must run the same
    // orbit in the same sense, in step with the model's waves.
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
        // by hand: x = cos(w t), z up = +-0.5 sin(w t); sense +-0.5 (anticlockwise at +90); a quarter
        // period on x = 0, z = +-0.5
        const double sign = heave_phase > 0 ? 1.0 : -1.0;
        for (int k = 1; k <= 2; ++k) {
            const Orbit got = model_orbit(rpxyz(1, 4, k), rpxyz(1, 6, k));
            EXPECT_NEAR(got.sense, 0.5 * sign, 1e-6) << k;
            EXPECT_NEAR(got.x0, 0.0, 1e-6) << k;
            EXPECT_NEAR(got.z0, 0.5 * sign, 1e-6) << k;
        }
    }
}

// A WAMIT motion file of one period 8 s and the headings 0, 90, 180, 270 and 360 (WAMIT's axes x
// forward, y to port, z up, its time factor e^(+i w t), each heading the direction the waves travel
// towards, measured towards port): surge 0.5 at +60 degrees, heave 1 at 0, pitch 0.01 rad/m at -30,
// times 1 + heading/90 so that each heading is told from the others.
std::string wamit_motions() {
    std::string text;
    for (int heading : {0, 90, 180, 270, 360}) {
        const double f = 1.0 + heading / 90.0;
        const C value[6] = {std::polar(0.5 * f, M_PI / 3.0), 0.0, f, 0.0, std::polar(0.01 * f, -M_PI / 6.0), 0.0};
        for (int m = 1; m <= 6; ++m) {
            char row[160];
            std::snprintf(row, sizeof row, "8.0 %d.0 %d %.7e 0.0 %.7e %.7e\n", heading, m, std::abs(value[m - 1]),
                          value[m - 1].real(), value[m - 1].imag());
            text += row;
        }
    }
    return text;
}

class WamitOrbit : public test::ReaderTest {};

TEST_F(WamitOrbit, TheFairleadRunsTheOrbitTheFileDescribes) {
    // The file read by the program, the line model's transfer functions made of it, and the motion of a
    // fairlead 30 m aft, 10 m to starboard and 15 m below the reference point for waves towards
    // starboard (WAMIT's heading 270, the program's 90, the model's 270). By hand in WAMIT's axes,
    // which are the model's, at heading 270 (factor 4): T = surge 2 e^(i 60), heave 4, pitch
    // 0.04 e^(-i 30) rad/m; the fairlead r = (-30, -10, -15) moves T_trans + T_rot x r:
    // x = surge + pitch r_z, z = heave - pitch r_x.
    open(wamit_motions(), "ship.4");
    int status = 99;
    RWFMTRA(3, VESSEL_DAT, WamitParameters{9.80665f, 1.0f, 1000.0f, 1025.0f}, test::vessel_unit,
            test::message_unit, status);
    ASSERT_EQ(status, 0);
    FArray<std::complex<float>> tfv;
    FArray<float> frev, dirv;
    FEMARR(tfv, frev, dirv, VESSEL_DAT.wfm, VESSEL_DAT.fre, VESSEL_DAT.dir);
    const int ndirv = dirv.size1(), nfrev = frev.size1();
    ASSERT_EQ(ndirv, 5);
    const std::vector<double> freq = {0.7853982};
    FArray<C> tfa(ndirv, 1, 6);
    std::vector<double> work(2 * (nfrev + ndirv + 1));
    TRANOM(ndirv, nfrev, 1, frev.span(), freq, tfv, tfa, work, static_cast<int>(work.size()), OUT_UNIT, status);
    ASSERT_EQ(status, 0);
    Drive m;
    m.ndirvs = {0, 0, ndirv};
    const double r[3] = {-30.0, -10.0, -15.0};  // model axes: aft, starboard (y to port), below
    for (int c = 1; c <= 3; ++c) m.vesrec(c, 1) = m.xnode(c, 2) - r[c - 1];
    std::vector<double> wave = {1.5 * M_PI};
    FArray<C> tfd(1, 1, 6), rpxyz(1, 6, 1);
    TRADIR(1, 1, 1, 6, 2, m.meqno, m.mpndof, m.nodves, m.ndirvs, m.vesrec, 0, dirv.span(), wave, m.xnode, tfa, tfd,
           work, rpxyz, static_cast<int>(work.size()), OUT_UNIT, status);
    ASSERT_EQ(status, 0);
    const C surge = std::polar(2.0, M_PI / 3.0), heave = 4.0, pitch = std::polar(0.04, -M_PI / 6.0);
    const C x = surge + pitch * r[2], z = heave - pitch * r[0];
    // WAMIT refers its phases to the upward elevation: to the elevation along X3 (down) the same motion
    // is -T
    const Orbit want = held_orbit(-x, -z), got = model_orbit(rpxyz(1, 4, 1), rpxyz(1, 6, 1));
    // surge leads heave by some 80 degrees: the fairlead goes forward, then up, anticlockwise seen from
    // starboard (x to the right, z up): sense -Im(conj(x) z) = 10.5 m^2
    EXPECT_NEAR(want.sense, 10.5, 0.1);
    EXPECT_NEAR(got.sense, want.sense, 1e-5 * std::abs(want.sense));
    EXPECT_NEAR(got.x0, want.x0, 1e-5);
    EXPECT_NEAR(got.z0, want.z0, 1e-5);
    EXPECT_NEAR(std::abs(rpxyz(1, 5, 1)), 0.0, 1e-6);  // no sway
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

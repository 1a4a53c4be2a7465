// The simplified dynamic line model: the reduced model against its closed form, the drag linearisation
// against a bisection root, the non-Rayleigh extreme by hand, the line model of a chain against the
// closed-form elastic catenary, and the statistics and failures of the whole model.
#include "mooring/simplified_dynamics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "../linestatics/closed_form.h"
#include "../linestatics/fixture.h"
#include "chain_line.h"
#include "dialogue/switches.h"
#include "model/linedyn_file.h"
#include "model/statpar.h"
#include "numerics/geometry.h"

namespace pelhor {
namespace {

using test::CAPTURE_UNIT;
using test::LineStaticsTest;

// The reduced model of the acceptance case: K_E 2e6, K_QS 5e5 (K_G = K_E K_QS / (K_E - K_QS)), M_T 3e4,
// M_N 4e4, omega 0.30 .. 1.10 step 0.05, S_X = 0.8 exp(-((omega - 0.6) / 0.12)^2).
struct Reduced {
    float ke = 2.0e6f, kg = 2.0e6f * 5.0e5f / 1.5e6f, mt = 3.0e4f, mn = 4.0e4f;
    std::vector<float> w, sx;
    Reduced() {
        for (int i = 0; i <= 16; ++i) {
            const float om = 0.30f + 0.05f * static_cast<float>(i);
            w.push_back(om);
            sx.push_back(0.8f * std::exp(-((om - 0.6f) / 0.12f) * ((om - 0.6f) / 0.12f)));
        }
    }
    float transfer(std::span<const float> hre, std::span<const float> him, std::size_t i) const {
        return ke * std::hypot(1.0f - hre[i], him[i]);
    }
};

TEST(ReducedLineModel, WithoutDragTheTransferIsTheSeriesStiffnessWithInertia) {
    const Reduced m;
    std::vector<float> hre(17), him(17), sv(17);
    float upstv = 0;
    DRGLIN(0.0f, m.mt, m.mn, m.ke, m.kg, 17, m.w, m.sx, 0.3f, upstv, hre, him, sv);
    // closed form K_E (K_G + A w^2) / (K_E + K_G) with A = sqrt(M_T^2 + M_N^2) = 5e4
    for (std::size_t i = 0; i < 17; ++i) {
        const double om = m.w[i];
        const double expected = 2.0e6 * (666666.667 + 5.0e4 * om * om) / 2666666.667;
        EXPECT_NEAR(m.transfer(hre, him, i), expected, 2e-6 * expected) << om;
        EXPECT_EQ(him[i], 0.0f);
    }
    EXPECT_NEAR(m.transfer(hre, him, 0), 503375.0f, 2.0f);
    EXPECT_NEAR(m.transfer(hre, him, 6), 513500.0f, 2.0f);
    EXPECT_NEAR(m.transfer(hre, him, 16), 545375.0f, 2.0f);
}

TEST(ReducedLineModel, AboveResonanceNoVelocityAndFullElasticTransfer) {
    const Reduced m;
    // resonance at sqrt(K_E / A) = 6.32 rad/s
    const std::vector<float> w{7.0f, 8.0f}, sx{1.0f, 1.0f};
    std::vector<float> hre(2, 9), him(2, 9), sv(2, 9);
    float upstv = 9;
    DRGLIN(1.0e7f, m.mt, m.mn, m.ke, m.kg, 2, w, sx, 0.2f, upstv, hre, him, sv);
    EXPECT_EQ(upstv, 0.0f);
    for (std::size_t i = 0; i < 2; ++i) EXPECT_EQ(m.transfer(hre, him, i), m.ke);
    // one frequency spans no band
    DRGLIN(0.0f, m.mt, m.mn, m.ke, m.kg, 1, m.w, m.sx, 0.2f, upstv, hre, him, sv);
    EXPECT_EQ(upstv, 0.0f);
}

TEST(ReducedLineModel, DragLinearisationStopsNearTheConsistentVelocity) {
    const Reduced m;
    // sigma_g: the velocity standard deviation of the motion sqrt(m2) = 0.2499542 (trapezoidal m2 of
    // S_X) times the geometric share K_E / (K_E + K_G) = 0.75. Roots of x - UPSTV(x) by bisection in
    // double precision: 0.172144 (C = 1e7) and 0.135282 (C = 3e7).
    struct Case {
        float c;
        int evaluations;
        double root, h06;
    };
    const Case cases[] = {{1.0e7f, 7, 0.172144, 864786.0}, {3.0e7f, 5, 0.135282, 0.0}};
    for (const Case& c : cases) {
        std::vector<float> hre(17), him(17), sv(17);
        float upstv = 0;
        const int n = drag_search(c.c, m.mt, m.mn, m.ke, m.kg, 17, m.w, m.sx, 0.1874657f, upstv, hre, him, sv);
        EXPECT_EQ(n, c.evaluations) << c.c;
        EXPECT_NEAR(upstv, c.root, 0.01 * c.root) << c.c;
        if (c.h06 > 0) {
            EXPECT_NEAR(m.transfer(hre, him, 6), c.h06, 1e-3 * c.h06);
        }
    }
}

TEST(NonRayleighExtreme, ByHand) {
    // s = 1e5 N, Tz 10 s, 10800 s: N = 1080, L = 2 ln(1/1080) = -13.96995
    // a = 2e4: c = 2e4 / sqrt(1e10 - 1.2e9) = 0.213201, Q0 = 1 / (2c sqrt(1 + 3c^2)) = 2.2,
    // QQ = Q0/2 - L c / sqrt(1 + 3c^2) = 3.893887
    const NonRayleigh r = non_rayleigh_extreme(2.0e4f, 1.0e5f, 10.0f, 10800.0f);
    EXPECT_NEAR(r.dconst, 0.213201f, 1e-6f);
    EXPECT_NEAR(r.q0, 2.2f, 1e-5f);
    EXPECT_NEAR(r.qq, 3.893887f, 2e-5f);
    EXPECT_NEAR(r.extreme, 389388.7f, 2.0f);
    EXPECT_NEAR(r.rnmax, 1080.0f, 1e-3f);
    // s^2 <= 3 a^2: c = 1e10 and QQ = 2 ln N / sqrt(3) (1 - q = 1/N carries the rounding of q in single
    // precision, 6e-5 of the logarithm)
    EXPECT_NEAR(non_rayleigh_extreme(6.0e4f, 1.0e5f, 10.0f, 10800.0f).qq, 8.065256f, 1e-4f);
    // a drag-free line: c = 0, Q0 = 1e10 > QQ, so QQ = sqrt(-L) = sqrt(2 ln N)
    EXPECT_NEAR(non_rayleigh_extreme(0.0f, 1.0e5f, 10.0f, 10800.0f).qq, std::sqrt(2.0f * std::log(1080.0f)), 1e-5f);
    // at most one cycle in the duration: no extreme level
    EXPECT_EQ(non_rayleigh_extreme(2.0e4f, 1.0e5f, 10.0f, 10.0f).extreme, 0.0f);
}

// The chain of the line statics tests as a catenary characteristic: 800 m, 1000 N/m in water, EA
// 7.854e8 N, 20 elements, fairlead 10 m and anchor 110 m deep, flat frictionless bed.
class ChainModelTest : public LineStaticsTest {
protected:
    static constexpr double w_chain = 1000, length = 800, height = 100, ea = 1.0e11 * 0.7853982 * 0.01;
    void SetUp() override {
        LineStaticsTest::SetUp();
        define_characteristic(1, 40, {100}, 2);
        add_line(1, 1);
        test::chain_line(20, iseg, rseg);
    }
    // Fairlead tension at horizontal distance x and height h over the bed by inverting the closed form.
    static double closed_tension(double x, double h = height) {
        double lo = 1.2e5, hi = 5.0e6;
        for (int k = 0; k < 200; ++k) {
            const double t = 0.5 * (lo + hi);
            (test::catenary_on_bed(t, w_chain, ea, length, h).X > x ? hi : lo) = t;
        }
        return 0.5 * (lo + hi);
    }
    FArray<int> iseg;
    FArray<float> rseg;
    FArray<float> xoff, xsta, toff, tsta, anod;
};

TEST_F(ChainModelTest, SlowMotionGivesTheQuasiStaticStiffness) {
    // 500 frequencies 0.01 .. 5.00 rad/s; the motion spectrum around 0.6 rad/s
    std::vector<float> w(500), sx(500), h(500);
    for (int i = 0; i < 500; ++i) {
        w[static_cast<std::size_t>(i)] = 0.01f * static_cast<float>(i + 1);
        const float d = (w[static_cast<std::size_t>(i)] - 0.6f) / 0.15f;
        sx[static_cast<std::size_t>(i)] = 2.0f * std::exp(-d * d);
    }
    // 1000 kN in the closed form at 785.486 m; the motion along the line's tangent at the fairlead,
    // atan(V / H) above the horizontal
    const double x = 785.486;
    const test::ClosedForm cf = test::catenary_on_bed(1.0e6, w_chain, ea, length, height);
    const double beta = -std::atan2(cf.V, cf.H);
    const float sigma = 1.0f, tz = 10.0f;
    float tstat = 0, gdampq = -1, upstv = -1;
    int ierr = 5;
    DYNLIN(1, 1025.0f, tstat, static_cast<float>(x), static_cast<float>(beta), 500, w, sx, sigma, tz, 1, 20, 1, 0.0f, 10.0f, 110.0f, iseg,
           rseg, 2, xoff, xsta, toff, tsta, anod, h, gdampq, upstv, CAPTURE_UNIT, ierr);
    ASSERT_EQ(ierr, 0);
    EXPECT_NEAR(tstat, 1.0e6, 1.0e3);
    // H(omega -> 0) = K_E K_G / (K_E + K_G) = K_QS, the secant of the closed form over 2 sigma
    const double kqs = (closed_tension(x + 2.0 * sigma * std::cos(beta), height - 2.0 * sigma * std::sin(beta)) -
                        closed_tension(x)) / (2.0 * sigma);
    EXPECT_NEAR(h[0], kqs, 0.01 * kqs);
    // above every resonance of the reduced model the transfer is the elastic stiffness EA / L
    EXPECT_NEAR(h[499], ea / length, 1e-3 * ea / length);
    EXPECT_GT(gdampq, 0.0f);
    EXPECT_GT(upstv, 0.0f);
    // the drag makes the transfer grow with frequency below resonance
    EXPECT_GT(h[60], h[0]);
}

TEST_F(ChainModelTest, MoreThanFiveHundredFrequenciesAreRefused) {
    std::vector<float> w(501, 1.0f), sx(501, 0.0f), h(501);
    float tstat = 0, gdampq = 0, upstv = 0;
    int ierr = 0;
    DYNLIN(1, 1025.0f, tstat, 785.0f, 0.0f, 501, w, sx, 1.0f, 10.0f, 1, 20, 1, 0.0f, 10.0f, 110.0f, iseg, rseg, 2, xoff,
           xsta, toff, tsta, anod, h, gdampq, upstv, CAPTURE_UNIT, ierr);
    EXPECT_EQ(ierr, -1);
    const std::vector<std::string> expected{"",
                                            "",
                                            "       ***** ERROR IN ROUTINE DYNLIN *****",
                                            "",
                                            "",
                                            "             Number of frequencies greater than",
                                            "             maximum number of frequencies ! MAXFRE =  500"};
    EXPECT_EQ(messages(), expected);
    // nothing was computed
    EXPECT_EQ(xsta.size(), 0u);
}

TEST_F(ChainModelTest, MotionAlongTheChordIsRefused) {
    // a chain pulled straight: with the fairlead moved along the chord from the anchor (the bed
    // switched off, so the reference point is the anchor) the lever of the motion vanishes
    MOORING_DAT.ibotco(1) = 0;
    std::vector<float> w{0.5f, 0.6f}, sx{1.0f, 1.0f}, h(2);
    const float x = 790.0f, beta = -std::atan2(100.0f + 0.0f, x);
    float tstat = 0, gdampq = 0, upstv = 0;
    int ierr = 0;
    DYNLIN(1, 1025.0f, tstat, x, beta, 2, w, sx, 1.0f, 10.0f, 1, 20, 0, 0.0f, 10.0f, 110.0f, iseg, rseg, 2, xoff, xsta,
           toff, tsta, anod, h, gdampq, upstv, CAPTURE_UNIT, ierr);
    EXPECT_EQ(ierr, -1);
    const auto lines = messages();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "       ***** ERROR IN ROUTINE DYNLIN *****"), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "             Simplified dynamic model not applicable: fairlead"),
              lines.end());
}

class SimpleDynTest : public LineStaticsTest {
protected:
    void SetUp() override {
        LineStaticsTest::SetUp();
        units(2) = CAPTURE_UNIT;
        units(11) = CAPTURE_UNIT;
        LINEDYN_TF.reset();
        // 100 kN/m for every tension, motion, depth and frequency
        LINEDYN_TF.n_tension = LINEDYN_TF.n_motion = LINEDYN_TF.n_depth = 1;
        LINEDYN_TF.n_frequency = 2;
        LINEDYN_TF.tension[0] = 1000;
        LINEDYN_TF.motion[0] = 1;
        LINEDYN_TF.depth[0] = 300;
        LINEDYN_TF.frequency = {0.1f, 2.0f};
        LINEDYN_TF(1, 1, 1, 1) = LINEDYN_TF(1, 1, 1, 2) = 100;
    }
    void TearDown() override {
        LINEDYN_TF.reset();
        LineStaticsTest::TearDown();
    }
    struct Out {
        float sigt = -1, signt = -1, extt = -1, tzt = -1;
        int ierr = 5;
    };
    Out run(int itrsrc, float sigx) {
        Out o;
        float tstat = 9.0e5f;
        SIMPLEDYN(3, units, itrsrc, 0, CAPTURE_UNIT, tstat, 0.0f, 800.0f, sigx, 9.5f, 10800.0f, 3, w, sx, iseg, rseg,
                  2, 1, 20, 1, 0.0f, 10.0f, 310.0f, o.sigt, o.signt, o.extt, o.tzt, o.ierr);
        return o;
    }
    UnitList units;
    // S_X: 0.5 m^2 s on 0.5 .. 1.0 rad/s; m0 = 0.25, m2 = 0.5 (0.25 + 2 * 0.5625 + 1) / 8 = 0.1484375
    const std::vector<float> w{0.5f, 0.75f, 1.0f}, sx{0.5f, 0.5f, 0.5f};
    FArray<int> iseg{5, 1};
    FArray<float> rseg{29, 1};
};

TEST_F(SimpleDynTest, MotionBelowTwoCentimetresGivesNoTension) {
    const Out o = run(0, 0.0199f);
    EXPECT_EQ(o.ierr, 0);
    EXPECT_EQ(o.sigt, 0.0f);
    EXPECT_EQ(o.signt, 0.0f);
    EXPECT_EQ(o.extt, 0.0f);
    EXPECT_EQ(o.tzt, 9.5f);
}

TEST_F(SimpleDynTest, StoredTransferScalesTheMotion) {
    // H = 1e5 N/m everywhere: m0 of the tension is 1e10 * 0.25, sigma_T = 5e4 N, Tz = 2 pi sqrt(m0/m2)
    // of the motion = 8.1545 s; the expected maximum of N = 10800 / Tz Rayleigh peaks
    // sqrt(2 m0) (sqrt(ln N) + 0.2886 / sqrt(ln N)), not replaced by the non-Rayleigh extreme
    const Out o = run(1, 0.02f);
    ASSERT_EQ(o.ierr, 0);
    EXPECT_NEAR(o.sigt, 5.0e4f, 1.0f);
    EXPECT_NEAR(o.signt, 1.0e5f, 2.0f);
    const double tz = 2 * 3.14159265 * std::sqrt(0.25 / 0.1484375);
    EXPECT_NEAR(o.tzt, tz, 1e-4);
    const double ln = std::log(10800.0 / tz);
    EXPECT_NEAR(o.extt, std::sqrt(2 * 2.5e9) * (std::sqrt(ln) + 0.2886 / std::sqrt(ln)), 5.0);
}

TEST_F(SimpleDynTest, TransferFunctionTableOnRequest) {
    float tstat = 9.0e5f, sigt = 0, signt = 0, extt = 0, tzt = 0;
    int ierr = 0;
    SIMPLEDYN(3, units, 1, 1, CAPTURE_UNIT, tstat, 0.0f, 800.0f, 0.5f, 9.5f, 10800.0f, 3, w, sx, iseg, rseg, 2, 1, 20,
              1, 0.0f, 10.0f, 310.0f, sigt, signt, extt, tzt, ierr);
    EXPECT_EQ(ierr, 0);
    const auto lines = messages();
    // the stored values at the line's values, then H = 100 kN/m with the tension spectrum 1e4 * 0.5
    for (const char* l : {"       RAO(kN/m)   100.   100.", "          Transfer function for line  3",
                          "          Tension =  900.0 kN    St. dev. of motion =  0.50 m   Depth = 300. m",
                          "          Frequency   Motion spec.       Transf.     Tens. spec.",
                          "           rad/s      m**2/(rad/s)        kN/m       kN**2/(rad/s)",
                          "         0.75000E+00    0.50000E+00    0.10000E+03    0.50000E+04"})
        EXPECT_TRUE(test::has_line(lines, l)) << l;
}

TEST_F(SimpleDynTest, UnknownTransferSourceIsRefused) {
    const Out o = run(2, 0.5f);
    EXPECT_EQ(o.ierr, -1);
    const auto lines = messages();
    EXPECT_NE(std::find(lines.begin(), lines.end(), " Parameter ITRFIL out of allowable range: ITRFIL= 2"), lines.end());
}

}  // namespace
}  // namespace pelhor

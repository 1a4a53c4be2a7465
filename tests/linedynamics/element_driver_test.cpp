#include "linedynamics/element_driver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <string>
#include <vector>

#include "line_fixture.h"
#include "model/statpar.h"

namespace pelhor {
namespace {

using test::OUT_UNIT;
using C = std::complex<double>;

// A horizontal taut line 500 m deep: one segment of nel elements, D 0.1 m, EA 1e9 N (E 1.2732395e11,
// fA 1), w 981 N/m, r 1 (100 kg/m), no drag; anchor (-1001, 0, 500), fairlead (0, 0, 500) in the
// program's axes (X3 down), 1e6 N in every node, so L0 = 1001 EA/(EA + T) = 1000 m. The vessel at the
// origin, heading 0, driven by a unit transfer function in one dof at every frequency and direction.
struct TautLine {
    int nel;
    FArray<int> iseg = FArray<int>(5, 1), ibuoy = FArray<int>(2, 20);
    FArray<float> rseg = FArray<float>(29, 1), rbuoy = FArray<float>(17, 20), xyz, current;
    std::vector<float> tension, vespos = std::vector<float>(6, 0.0f), freves = {0.1f, 0.5f, 1.0f, 2.0f};
    std::vector<float> dirves = {0.0f, 1.5707964f, 3.1415927f, 4.712389f}, frqlst, splst;
    FArray<std::complex<float>> tfves = FArray<std::complex<float>>(4, 4, 6);
    std::vector<float> tsig, tsigf, textr, tzt;
    int status = 99;

    explicit TautLine(int n, int dof = 1) : nel(n) {
        iseg(2, 1) = nel;
        iseg(4, 1) = 1;
        const float row[8] = {1000.0f, 0.1f, 1.2732395e11f, 1.0f, 981.0f, 1.0f, 0.0f, 0.0f};
        for (int k = 1; k <= 8; ++k) rseg(k, 1) = row[k - 1];
        xyz.resize(3, nel + 1);
        current.resize(3, nel + 1);
        for (int i = 1; i <= nel + 1; ++i) {
            xyz(1, i) = -1001.0f + 1001.0f * static_cast<float>(i - 1) / static_cast<float>(nel);
            xyz(3, i) = 500.0f;
        }
        tension.assign(static_cast<std::size_t>(nel + 1), 1e6f);
        drive(dof);
        for (int k = 3; k <= 10; ++k) frqlst.push_back(0.1f * static_cast<float>(k));
        splst.assign(frqlst.size(), 1.0f);
        splst.resize(2 * frqlst.size(), 0.0f);
    }
    void drive(int dof) {
        tfves.fill({0.0f, 0.0f});
        for (int f = 1; f <= 4; ++f) {
            for (int d = 1; d <= 4; ++d) tfves(f, d, dof) = {1.0f, 0.0f};
        }
    }
    void run(int ntfrd, float reldir = 0.0f) {
        const std::size_t n = static_cast<std::size_t>(nel + 1);
        tsig.assign(n, -1.0f);
        tsigf = textr = tzt = tsig;
        VANADM(tsig, tsigf, textr, tzt, 10800.0f, vespos, reldir, 1, iseg, rseg, xyz, tension, ibuoy, rbuoy, current,
               ntfrd, tfves, freves, dirves, frqlst, splst, SeaNamed{}, 1000.0f, 500.0f, 0.0f, 0, OUT_UNIT, status);
    }
    float top(const std::vector<float>& r) const { return r[static_cast<std::size_t>(nel)]; }
};

class ElementDriver : public ::testing::Test {
protected:
    void SetUp() override {
        STATPAR.reset();
        VANADM_STATE.reset();
    }
    void TearDown() override { STATPAR.reset(); }
};

// Standard deviation of the continuous bar's elastic tension (EA 1e9 N, 100 kg/m, L0 1000 m, damping
// 0.05 proportional to the stiffness) at unstretched distance s from the anchor under a unit axial top
// motion, with S = 1 on the analysis frequencies (trapezoidal rule): |H| = EA |kappa cos(kappa s)/
// sin(kappa L0)|, kappa = w sqrt(m/(EA (1 - i w beta))).
double bar_sigma(double s) {
    double m0 = 0.0;
    for (int k = 3; k <= 10; ++k) {
        const double w = 0.1 * k;
        const C kappa = w * std::sqrt(C(100.0) / (1e9 * C(1.0, -w * 0.05)));
        const double h = std::abs(1e9 * kappa * std::cos(kappa * s) / std::sin(kappa * 1000.0));
        m0 += (k == 3 || k == 10 ? 0.5 : 1.0) * 0.1 * h * h;
    }
    return std::sqrt(m0);
}

TEST_F(ElementDriver, TautLineInSurgeAgainstTheContinuousBar) {
    TautLine line(10);
    line.run(1);
    ASSERT_EQ(line.status, 0);
    // the top element (midpoint 950 m) a little above the bar (825,578 N), by its stiffness-only
    // coupling to the driven top; the anchor element (midpoint 50 m)
    EXPECT_NEAR(line.top(line.tsig), bar_sigma(950.0), 0.001 * bar_sigma(950.0));
    EXPECT_NEAR(line.tsig[0], bar_sigma(50.0), 0.001 * bar_sigma(50.0));
    EXPECT_NEAR(line.top(line.tsig), 826144.0, 1.0);
    EXPECT_NEAR(line.top(line.tzt), 9.2543, 1e-4);
    EXPECT_NEAR(line.tsig[0], 843058.0, 1.0);
    // expected maximum over 10800/Tz Rayleigh peaks; the drag-free line returns it from the second pass
    EXPECT_NEAR(line.top(line.textr), 3231735.0, 3.0);
    EXPECT_NEAR(line.textr[0], 3297901.0, 3.0);
    // the significant value is that of the sea state, 2 sigma, not the scaled sea state's
    EXPECT_NEAR(line.top(line.tsigf), 2.0 * line.top(line.tsig), 1.0);
    // the top node repeats the node before it
    EXPECT_EQ(line.top(line.tsig), line.tsig[9]);
}

TEST_F(ElementDriver, TwoSegmentsMakeOneLine) {
    // segments of 10 and 20 elements of the same line: 30 elements, whose top element (midpoint
    // 983.33 m) comes within 0.07 % of the continuous bar; the tabulated curve of the second segment
    // (four points on the same modulus) changes nothing
    TautLine line(30);
    line.iseg.resize(5, 2);
    line.rseg.resize(29, 2);
    for (int s = 1; s <= 2; ++s) {
        line.iseg(2, s) = s == 1 ? 10 : 20;
        line.iseg(4, s) = s == 1 ? 1 : 4;
        const float row[8] = {1000.0f, 0.1f, 1.2732395e11f, 1.0f, 981.0f, 1.0f, 0.0f, 0.0f};
        for (int k = 1; k <= 8; ++k) line.rseg(k, s) = row[k - 1];
    }
    for (int j = 1; j <= 4; ++j) {
        const float strain = 0.001f * static_cast<float>(j - 1);
        line.rseg(9 + j, 2) = 1.2732395e11f * strain;  // stress
        line.rseg(13 + j, 2) = strain;
    }
    const std::size_t n = 31;
    line.tsig.assign(n, -1.0f);
    line.tsigf = line.textr = line.tzt = line.tsig;
    VANADM(line.tsig, line.tsigf, line.textr, line.tzt, 10800.0f, line.vespos, 0.0f, 2, line.iseg, line.rseg, line.xyz,
           line.tension, line.ibuoy, line.rbuoy, line.current, 1, line.tfves, line.freves, line.dirves, line.frqlst,
           line.splst, SeaNamed{}, 1000.0f, 500.0f, 0.0f, 0, OUT_UNIT, line.status);
    ASSERT_EQ(line.status, 0);
    const double s = 1000.0 - 1000.0 / 60.0;
    EXPECT_NEAR(line.top(line.tsig), bar_sigma(s), 0.0007 * bar_sigma(s));
    EXPECT_NEAR(line.tsig[0], bar_sigma(1000.0 / 60.0), 0.0007 * bar_sigma(1000.0 / 60.0));
}

TEST_F(ElementDriver, RayleighSwitchRunsOnePass) {
    STATPAR.ISTATE(IRAYWF) = 1;
    TautLine line(10);
    line.run(1);
    ASSERT_EQ(line.status, 0);
    EXPECT_NEAR(line.top(line.tsigf), 1652288.0, 2.0);
    EXPECT_NEAR(line.top(line.tsigf), 2.0 * line.top(line.tsig), 1.0);
    EXPECT_NEAR(line.top(line.textr), 3231735.0, 3.0);
    EXPECT_NEAR(line.textr[0], 3299393.0, 3.0);
}

TEST_F(ElementDriver, SecondPassReplacesOnlyTheExtreme) {
    // Drag along and across the line (CDt 2, CDn 1.2) makes the response depend on the sea state's
    // level. The second pass is a first pass on the spectrum scaled by c = (extreme / sigma)^2 / 2 at
    // the top, its sqrt(2) sigma the extreme at every node; the standard deviation, significant value
    // and period stay those of the sea state itself, as a one-pass (Rayleigh) run gives them.
    const auto drag_line = [] {
        TautLine line(10);
        line.rseg(7, 1) = 1.2f;
        line.rseg(8, 1) = 2.0f;
        return line;
    };
    STATPAR.ISTATE(IRAYWF) = 1;
    TautLine one = drag_line();
    one.run(1);
    ASSERT_EQ(one.status, 0);
    const float r = one.top(one.textr) / one.top(one.tsig);
    TautLine scaled = drag_line();
    for (float& v : scaled.splst) v *= 0.5f * r * r;
    scaled.run(1);
    ASSERT_EQ(scaled.status, 0);
    STATPAR.ISTATE(IRAYWF) = 0;
    TautLine two = drag_line();
    two.run(1);
    ASSERT_EQ(two.status, 0);
    for (std::size_t n = 0; n < two.tsig.size(); ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(two.tsig[n], one.tsig[n]);
        EXPECT_EQ(two.tsigf[n], one.tsigf[n]);
        EXPECT_EQ(two.tzt[n], one.tzt[n]);
        EXPECT_NEAR(two.textr[n], std::sqrt(2.0) * scaled.tsig[n], 1e-5 * two.textr[n]);
    }
    // the drag makes the response grow a little faster than the sea state (a linear line would give
    // r sigma, the one-pass extreme), and the scaled sea state has a period of its own
    EXPECT_GT(two.top(two.textr), one.top(one.textr));
    EXPECT_NE(scaled.top(scaled.tzt), one.top(one.tzt));
}

TEST_F(ElementDriver, OneElementIsASpring) {
    // both nodes driven: T = EA/L0 u, sigma = 1e6 sqrt(0.7); Tz = 2 pi sqrt(m0/m2), m2 the trapezoidal
    // integral of w^2 on 0.3 ... 1.0 = 0.3255
    TautLine line(1);
    line.run(1);
    ASSERT_EQ(line.status, 0);
    EXPECT_NEAR(line.tsig[0], 1e6 * std::sqrt(0.7), 1.0);
    EXPECT_NEAR(line.tsig[1], 1e6 * std::sqrt(0.7), 1.0);
    EXPECT_NEAR(line.tzt[0], 2 * 3.14159265 * std::sqrt(0.7 / 0.3255), 1e-4);
}

TEST_F(ElementDriver, TransferFunctionsRebuiltOnlyAfterANewRead) {
    TautLine line(10);
    line.run(1);
    ASSERT_EQ(line.status, 0);
    const float surge = line.top(line.tsig);
    // other transfer functions under the same read counter: the first call's copy stays
    line.drive(2);
    line.run(1);
    EXPECT_EQ(line.top(line.tsig), surge);
    // a new read: sway across the straight line gives no tension to first order, and no second pass
    line.run(2);
    ASSERT_EQ(line.status, 0);
    EXPECT_LT(line.top(line.tsig), 1.0f);
    EXPECT_EQ(line.top(line.tsigf), 0.0f);
    EXPECT_EQ(line.top(line.textr), 0.0f);
    EXPECT_EQ(line.top(line.tzt), 0.0f);
}

TEST_F(ElementDriver, NoSpectrumOrOneFrequencyGivesZeros) {
    // a zero spectrum (no second pass, nothing divided by the zero deviation) and a single frequency
    // (no moments)
    for (int one : {0, 1}) {
        TautLine line(10);
        if (one == 1) {
            line.frqlst = {0.5f};
            line.splst = {1.0f, 0.0f};
        } else {
            std::fill(line.splst.begin(), line.splst.end(), 0.0f);
        }
        line.run(1);
        ASSERT_EQ(line.status, 0);
        for (const auto* r : {&line.tsig, &line.tsigf, &line.textr, &line.tzt}) {
            for (float v : *r) EXPECT_EQ(v, 0.0f) << one;
        }
    }
}

TEST_F(ElementDriver, VesselWithoutTransferFunctionsMovesNothing) {
    TautLine line(10);
    line.tfves.clear();
    line.freves.clear();
    line.dirves.clear();
    line.run(1);
    ASSERT_EQ(line.status, 0);
    for (float v : line.tsig) EXPECT_EQ(v, 0.0f);
}

// A refusal's line, then the sea it happened in (none named here: Hs and Tp 0).
std::vector<std::string> refused(const std::string& text) {
    return {text, "", "        Sea state block number     1", "        Hs =      0.000 Tp =      0.000", ""};
}

TEST_F(ElementDriver, RefusedLines) {
    {
        TautLine line(10);
        line.frqlst = {0.3f, 0.4f, 0.6f};
        line.splst.assign(6, 1.0f);
        test::UnitOutput out;
        line.run(1);
        EXPECT_EQ(line.status, -1);
        EXPECT_EQ(out.lines(), refused(" ERROR in VANADM: analysis frequencies are not equidistant"));
    }
    {
        TautLine line(10);
        line.xyz(1, 4) = line.xyz(1, 3);  // two coincident nodes
        test::UnitOutput out;
        line.run(1);
        EXPECT_EQ(line.status, -1);
        EXPECT_EQ(out.lines(), refused(" ERROR in VANADM: element 3 is shorter than 1.0E-6 m"));
    }
    {
        TautLine line(10);
        line.iseg(3, 1) = 21;  // beyond the twenty buoy records
        test::UnitOutput out;
        line.run(1);
        EXPECT_EQ(line.status, -1);
        EXPECT_EQ(out.lines(), refused(" ERROR in VANADM: buoy number 21 is beyond the buoy records"));
    }
    {
        TautLine line(10);
        line.iseg(2, 1) = 0;
        test::UnitOutput out;
        line.run(1);
        EXPECT_EQ(line.status, -1);
        EXPECT_EQ(out.lines(), refused(" ERROR in VANADM: the line has no elements"));
    }
}

}  // namespace
}  // namespace pelhor

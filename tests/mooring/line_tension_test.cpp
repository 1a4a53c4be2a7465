// Extreme tension of one line with the motion statistics faked: the tension follows a plane in
// (XL, ZL), so every value is a hand calculation along the unit gradient.
#include "mooring/line_tension.h"

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "tension_fixture.h"
#include "model/statpar.h"
#include "model/vessel_data.h"
#include "numerics/geometry.h"

namespace pelhor {
namespace {

using test::has_line;
using test::LineTensionTest;

constexpr float N_TOL = 5.0f;  // N: look-ups and 1 m gradient steps of 2e6 N in single precision

TEST_F(LineTensionTest, TopTensionCases) {
    struct Case {
        const char* name;
        const char* mode;
        bool wf, lf;
        MotionStatistics lf_stats;
        float e2, e3, e4, e11, e12, e14, e21, e22;
    };
    // By hand along u, 1 m = 1.0e5 N. WF + LF: C1 = 2 + 7.5 = 9.5 > C2 = 4 + 3.7 = 7.7, so the base is
    // x0 + s (2 + 7.5 - 3.7) u = 2.0e6 +- 5.8e5 N and the total base +- 3.7e5 N; safety 8.85e6 / total.
    const Case cases[] = {
        {"MAX WF+LF", "MAX", true, true, {2, 4, 7.5f, 120}, 2.0e5f, 4.0e5f, 7.5e5f, 2.58e6f, 1.0e5f, 3.7e5f, 2.95e6f, 3.00f},
        {"MIN WF+LF", "MIN", true, true, {2, 4, 7.5f, 120}, 2.0e5f, 4.0e5f, -7.5e5f, 1.42e6f, 1.0e5f, -3.7e5f, 1.05e6f, 8.43f},
        // WF only: C1 = 2 < C2 = 3.7, base x0
        {"MAX WF", "MAX", true, false, {2, 4, 7.5f, 120}, 0, 0, 0, 2.0e6f, 1.0e5f, 3.7e5f, 2.37e6f, 3.73f},
        {"MAX LF", "MAX", false, true, {2, 4, 7.5f, 120}, 2.0e5f, 4.0e5f, 7.5e5f, 0, 0, 0, 2.75e6f, 3.22f},
        // C1 = 2 + 7 = 9 < C2 = 6 + 3.7 = 9.7: base x0 + 6 u
        {"MAX S=6 E=7", "MAX", true, true, {2, 6, 7, 120}, 2.0e5f, 6.0e5f, 7.0e5f, 2.60e6f, 1.0e5f, 3.7e5f, 2.97e6f, 2.98f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        lf = c.lf_stats;
        const Run r = run(c.mode, c.wf, c.lf);
        ASSERT_EQ(r.status, 0);
        EXPECT_NEAR(r.top(1), 2.0e6f, N_TOL);
        EXPECT_NEAR(r.top(2), c.e2, N_TOL);
        EXPECT_NEAR(r.top(3), c.e3, N_TOL);
        EXPECT_NEAR(r.top(4), c.e4, N_TOL);
        EXPECT_NEAR(r.top(11), c.e11, N_TOL);
        EXPECT_NEAR(r.top(12), c.e12, N_TOL);
        EXPECT_NEAR(r.top(14), c.e14, N_TOL);
        EXPECT_NEAR(r.top(21), c.e21, N_TOL);
        EXPECT_NEAR(r.top(22), c.e22, 0.005f);
        EXPECT_EQ(r.top(23), 1.0f);
        EXPECT_EQ(r.top(5), c.lf ? 120.0f : 0.0f);
        EXPECT_NEAR(r.top(13), c.wf ? 2.0e5f : 0.0f, N_TOL);
        EXPECT_EQ(r.top(15), c.wf ? 9.0f : 0.0f);
        EXPECT_EQ(r.top(16), c.wf ? 1.0f : 0.0f);
    }
}

TEST_F(LineTensionTest, AnchorTensionIsTheAnchorColumnAtTheSamePositions) {
    // anchor tension 0.9 T - 1.0e5: increments are 0.9 of those at the top
    const Run max = run("MAX", true, true);
    const float expected[][2] = {{1, 1.7e6f},  {2, 1.8e5f},  {3, 3.6e5f},   {4, 6.75e5f}, {11, 2.222e6f},
                                 {12, 9.0e4f}, {13, 1.8e5f}, {14, 3.33e5f}, {21, 2.555e6f}};
    for (const auto& e : expected) EXPECT_NEAR(max.anchor(static_cast<int>(e[0])), e[1], N_TOL) << e[0];
    const Run min = run("MIN", true, true);
    EXPECT_NEAR(min.anchor(4), -6.75e5f, N_TOL);
    EXPECT_NEAR(min.anchor(11), 1.178e6f, N_TOL);
    EXPECT_NEAR(min.anchor(14), -3.33e5f, N_TOL);
    EXPECT_NEAR(min.anchor(21), 8.45e5f, N_TOL);
}

TEST_F(LineTensionTest, WithoutDriftCoefficientsNoLfMotionRemains) {
    VESSEL_DAT.drift_flag = 0;
    const Run r = run("MAX", false, true);
    EXPECT_EQ(r.status, 0);
    EXPECT_FALSE(r.lf_flag);
    // nothing moves: the extreme is the static tension, assessed at 8.85e6 / 2.0e6
    EXPECT_NEAR(r.top(21), 2.0e6f, N_TOL);
    EXPECT_NEAR(r.anchor(21), 1.7e6f, N_TOL);
    EXPECT_NEAR(r.top(22), 4.425f, 0.001f);
    EXPECT_EQ(r.top(2), 0.0f);
    EXPECT_EQ(lf_angles[0], -1.0f);  // the LF statistics are not asked
}

TEST_F(LineTensionTest, EqualCombinationLengthsTakeTheLfSignificantBase) {
    // C1 = 2 + 7.5 = C2 = 4 + 5.5: base x0 + 4 u = 2.4e6 N, total 2.4e6 + 5.5e5
    wf.extreme = 5.5f;
    const Run r = run("MAX", true, true);
    EXPECT_NEAR(r.top(11), 2.4e6f, N_TOL);
    EXPECT_NEAR(r.top(21), 2.95e6f, N_TOL);
}

TEST_F(LineTensionTest, MotionDirectionsFollowTheGradient) {
    // 6 degrees of freedom, MAX: the LF direction is 0.8 away from the anchor (north of the fairlead)
    // and 0.6 up, in the axes (cos a1 cos a2, sin a1 cos a2, -sin a2) with X3 down
    Run r = run("MAX", true, true, true);
    ASSERT_EQ(r.status, 0);
    EXPECT_EQ(lf_position_size, 6);
    const float a1 = lf_angles[0], a2 = lf_angles[1];
    EXPECT_NEAR(std::cos(a1) * std::cos(a2), -0.8f, 1e-5f);
    EXPECT_NEAR(std::sin(a1) * std::cos(a2), 0.0f, 1e-5f);
    EXPECT_NEAR(-std::sin(a2), -0.6f, 1e-5f);
    // WF: along the line direction (north) inclined by -atan(0.6 / 0.8)
    EXPECT_NEAR(wf_angles[0], 0.0f, 1e-6f);
    EXPECT_NEAR(wf_angles[1], -std::atan2(0.6f, 0.8f), 1e-5f);
    // MIN: towards the anchor and down
    r = run("MIN", true, true, true);
    EXPECT_NEAR(std::cos(lf_angles[0]) * std::cos(lf_angles[1]), 0.8f, 1e-5f);
    EXPECT_NEAR(-std::sin(lf_angles[1]), 0.6f, 1e-5f);
    // 3 degrees of freedom: X1, X2 and the heading
    run("MAX", true, true, false);
    EXPECT_EQ(lf_position_size, 3);
}

TEST_F(LineTensionTest, FlatTableMovesHorizontally) {
    // a gradient of 0.005 N/m is below 0.01 N/m: u = (1, 0); the LF extreme is looked up 7.5 m out
    std::vector<std::array<float, 2>> at;
    services.lookup = [&](int, int option, float xl, float zl, float& t, float& ta, int& outside, int) {
        if (option == 3) at.push_back({xl, zl});
        t = 1.0e3f + 0.004f * (xl - 1000.0f) + 0.003f * (zl - 100.0f);
        ta = t;
        outside = 0;
        return 0;
    };
    const Run r = run("MAX", false, true);
    ASSERT_EQ(r.status, 0);
    EXPECT_NEAR(lf_angles[1], 0.0f, 1e-6f);
    ASSERT_EQ(at.size(), 4u);  // static, then sigma, significant, extreme
    EXPECT_NEAR(at[3][0], 1007.5f, 1e-3f);
    EXPECT_NEAR(at[3][1], 100.0f, 1e-3f);
}

TEST_F(LineTensionTest, PerSegmentRowsOfATable) {
    // one segment of a table: its rows are the line's values
    const Run r = run("MAX", true, true, false, true);
    ASSERT_EQ(r.status, 0);
    EXPECT_NEAR(r.segments(1, 1), 2.0e6f, N_TOL);
    EXPECT_NEAR(r.segments(4, 1), 7.5e5f, N_TOL);
    EXPECT_EQ(r.segments(5, 1), 120.0f);
    EXPECT_NEAR(r.segments(11, 1), 2.58e6f, N_TOL);
    EXPECT_NEAR(r.segments(14, 1), 3.7e5f, N_TOL);
    EXPECT_NEAR(r.segments(21, 1), 2.95e6f, N_TOL);
    EXPECT_NEAR(r.segments(22, 1), 3.0f, 0.005f);
}

TEST_F(LineTensionTest, RefusedRequests) {
    struct Case {
        const char* mode;
        const char* method;
        bool wf;
        int imtfst;
        const char* message;
    };
    const Case cases[] = {
        {"MAX", "XX ", true, 2, " Internal error"},
        {"MED", "QS ", true, 2, " Internal error: Mode must be 'MAX' 'MIN'"},
        {"MAX", "SAM", false, 2, " Trying to calculate dynamic line tension without WF-motion"},
        {"MAX", "QS ", true, 0, " No transfer functions read - Motion calculation impossible"},
    };
    for (const auto& c : cases) {
        STATPAR.ISTATE(IMTFST) = c.imtfst;
        TensionVector top, anchor;
        FArray<float> seg(TENSION_ELEMENTS, 1);
        bool lf_on = false;
        int model = 1, status = 0;
        DYNTEN(1, c.mode, IOUNITS.units, 0, 0, c.wf, lf_on, c.method, std::array<float, 6>{}, false, model, false,
               10800.0f, top, anchor, seg, false, status, services);
        EXPECT_EQ(status, -1) << c.message;
    }
    const auto lines = messages();
    for (const auto& c : cases) EXPECT_TRUE(has_line(lines, c.message)) << c.message;
}

TEST_F(LineTensionTest, LookupBeyondTheTableWarnsAndGoesOn) {
    // anchor 1060 m out: beyond the last point, T = 2.0e6 + 8.0e4 x 60 = 6.8e6 N
    MOORING_DAT.x1ganc(1) = 1060;
    const Run r = run("MAX", false, false);
    EXPECT_EQ(r.status, 0);
    EXPECT_NEAR(r.top(1), 6.8e6f, 10.0f);
    const auto lines = messages();
    EXPECT_TRUE(has_line(lines, " Tension in Line  1 ( 6800. kN) exceeds max"));
    EXPECT_TRUE(has_line(lines, " tabulated value (tmax) in characteristic."));
}

TEST_F(LineTensionTest, WfMotionWithoutASeaState) {
    // the program's WF statistics with no waves defined refuse before reading any table
    services.wf_motion = program_tension_services().wf_motion;
    IOUNITS.units(11) = test::CAPTURE_UNIT;
    const Run r = run("MAX", true, false);
    EXPECT_EQ(r.status, -1);
    EXPECT_TRUE(has_line(messages(), " Waves have not been specified"));
}

TEST(Nwfunc, HighestIndexAboveThreshold) {
    int ierr = 1;
    const std::vector<float> tail{5.0f, 3.0f, 1.0e-6f, 0.0f};  // an entry equal to eps does not count
    EXPECT_EQ(NWFUNC(4, tail, 1.0e-6f, 6, ierr), 2);
    EXPECT_EQ(ierr, 0);
    const std::vector<float> none{0.0f, 1.0e-7f};
    EXPECT_EQ(NWFUNC(2, none, 1.0e-6f, 6, ierr), 1);
    const std::vector<float> last{0.0f, 1.0f};
    EXPECT_EQ(NWFUNC(2, last, 1.0e-6f, 6, ierr), 2);
}

TEST_F(LineTensionTest, NwfuncWithoutEntries) {
    int ierr = 0;
    EXPECT_EQ(NWFUNC(0, {}, 1.0e-6f, test::CAPTURE_UNIT, ierr), 0);
    EXPECT_EQ(ierr, -1);
    const auto lines = messages();
    for (const char* l : {"       ***** ERROR IN ROUTINE NWFUNC *****", "       NWFUNC = 0", "       NNW    = 0",
                          "       EPS    =  0.10000E-05", "       IERR=    0"})
        EXPECT_TRUE(has_line(lines, l)) << l;
}

// ---- segment tensions

// Line 2 on the catenary characteristic 2: nodes 1..5 from the anchor, two segments of two elements,
// a buoy of 50 kN net lift at the anchor end of segment 2 (node 3), breaking strengths 2000 and
// 1200 kN. The configuration is faked: node tensions 500, 520, 540, 560, 600 kN, a tension reduction of
// 10 kN at node 5 only, node 3 at 60 degrees from the vertical.
class SegmentSafetyTest : public test::StaticsTest {
protected:
    void SetUp() override {
        StaticsTest::SetUp();
        auto& m = MOORING_DAT;
        m.linpty(2) = 2;
        m.nseg(2) = 2;
        m.firstseg(2) = 2;
        m.nnel(2) = 4;
        m.nel(2) = m.nel(3) = 2;
        m.ibuoy(3) = 1;
        m.brkstr(2) = 2.0e6f;
        m.brkstr(3) = 1.2e6f;
        m.nfz(1) = 2;
        m.zbuoy(1, 1) = 0.0f;
        m.zbuoy(1, 2) = 300.0f;
        m.fbuoy(1, 1) = m.fbuoy(1, 2) = 5.0e4f;
        add_line(2, 2);
        services = program_tension_services();
        services.configuration = [this](int, float, float, float given, FArray<float>& coords, FArray<float>& t,
                                        FArray<float>& a, FArray<float>& r, int) {
            configured_at = given;
            const float kn[5] = {500, 520, 540, 560, 600};
            for (int j = 1; j <= 5; ++j) {
                t(j) = kn[j - 1] * 1000.0f;
                a(j) = j == 3 ? PI_F / 3.0f : 0.0f;
                r(j) = j == 5 ? 1.0e4f : 0.0f;
                coords(3, j) = 100.0f;
            }
            return 0;
        };
    }
    struct Result {
        std::array<float, 2> tseg{}, tseg0{}, trseg{}, sfseg{};
        int ierr = 0;
    };
    Result assess(const char* mode, int iadd, float ttot, float tbase = 0.0f, int line = 2) {
        Result r;
        FArray<float> xnode, tnode, anode;
        const std::array<float, 3> position{};
        SAFFAC(test::CAPTURE_UNIT, line, mode, iadd, ttot, tbase, position, xnode, tnode, anode, r.tseg, r.tseg0,
               r.trseg, r.sfseg, r.ierr, services);
        return r;
    }
    TensionServices services;
    float configured_at = -1.0f;
};

TEST_F(SegmentSafetyTest, GoverningNodesAndBuoy) {
    // segment 2 at its anchor end: sqrt((540 cos 60 + 50)^2 + (540 sin 60)^2) = 566.66 kN; at its top
    // 600 - 10 = 590 kN
    struct Case {
        const char* mode;
        int iadd;
        float ttot, tbase;
        std::array<float, 2> tseg_kN, sf, tseg0_kN, trseg_kN;
        float configured;
    };
    const Case cases[] = {
        {"MAX", 0, 6.0e5f, 0.0f, {540, 590}, {2000.0f / 540, 1200.0f / 590}, {540, 590}, {0, 10}, 6.0e5f},
        {"MIN", 0, 6.0e5f, 0.0f, {500, 566.657f}, {4.0f, 1200.0f / 566.657f}, {500, 566.657f}, {0, 0}, 6.0e5f},
        // the configuration at the base 600 kN and 50 kN added to every segment
        {"MAX", 1, 6.5e5f, 6.0e5f, {590, 640}, {2000.0f / 590, 1.875f}, {540, 590}, {0, 10}, 6.0e5f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.mode) + " " + std::to_string(c.iadd));
        const Result r = assess(c.mode, c.iadd, c.ttot, c.tbase);
        ASSERT_EQ(r.ierr, 0);
        EXPECT_EQ(configured_at, c.configured);
        for (std::size_t k = 0; k < 2; ++k) {
            EXPECT_NEAR(r.tseg[k], c.tseg_kN[k] * 1000.0f, 5.0f);
            EXPECT_NEAR(r.tseg0[k], c.tseg0_kN[k] * 1000.0f, 5.0f);
            EXPECT_NEAR(r.trseg[k], c.trseg_kN[k] * 1000.0f, 1e-3f);
            EXPECT_NEAR(r.sfseg[k], c.sf[k], 1e-4f);
        }
    }
}

TEST_F(SegmentSafetyTest, FailedConfigurationIsReported) {
    services.configuration = [](int, float, float, float, FArray<float>&, FArray<float>&, FArray<float>&,
                                FArray<float>&, int) { return -2; };
    EXPECT_EQ(assess("MAX", 0, 6.0e5f).ierr, -1);
    EXPECT_TRUE(has_line(messages(), " Error returned from LICONF"));
}

TEST_F(SegmentSafetyTest, TabulatedLineOneRule) {
    // a table's one segment: strength / fairlead tension, capped at 99.99, and 99.99 when slack
    auto& m = MOORING_DAT;
    m.linpty(3) = 1;
    m.nseg(3) = 1;
    m.firstseg(3) = 4;
    m.brkstr(4) = 5.0e6f;
    add_line(3, 3);
    const float cases[][2] = {{2.0e6f, 2.5f}, {4.0e4f, 99.99f}, {0.0f, 99.99f}, {-1.0e3f, 99.99f}};
    for (const auto& c : cases) {
        const Result r = assess("MAX", 0, c[0], 0.0f, 3);
        EXPECT_EQ(r.ierr, 0);
        EXPECT_FLOAT_EQ(r.sfseg[0], c[1]) << c[0];
        EXPECT_EQ(r.tseg[0], c[0]);
    }
    EXPECT_EQ(configured_at, -1.0f);  // no configuration for a table
}

TEST(Maxidx, FirstOfEqualLargestAndEmpty) {
    float amax = 0;
    int imax = -5;
    const std::vector<float> factors{-2.5f, -1.2f, -1.2f, -3.0f};  // negated safety factors
    MAXIDX(factors, amax, imax);
    EXPECT_EQ(imax, 2);
    EXPECT_EQ(amax, -1.2f);
    MAXIDX({}, amax, imax);
    EXPECT_EQ(imax, 0);
    EXPECT_EQ(amax, -3.4028235e38f);
}

}  // namespace
}  // namespace pelhor

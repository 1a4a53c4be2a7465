#include "linestatics/catenary_line.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "closed_form.h"
#include "fixture.h"
#include "linestatics/catenary_element.h"
#include "linestatics/current_load.h"
#include "linestatics/current_segment.h"
#include "linestatics/laid_line.h"
#include "linestatics/line_configuration.h"
#include "numerics/geometry.h"
#include "services/format.h"

namespace pelhor {
namespace {

using test::LineStaticsTest;

using test::catenary_on_bed;
using test::ClosedForm;

constexpr double chain_w = 1000, chain_L = 800, chain_h = 100;
const double chain_EA = 1.0e11 * 0.7853982 * 0.01;

// The shooting closes the anchor depth within 1 cm; on a line of fairlead tension T with the horizontal
// tension fixed by T - w h, that moves the tangent point, and with it the split between suspended and
// grounded length, by up to 1 cm times H/V. The tangent point itself is found to 1 mm.
double suspended_tolerance(const ClosedForm& cf) { return 0.002 + 0.01 * cf.H / cf.V; }

class CatenaryTest : public LineStaticsTest {
protected:
    // Characteristic 1: one segment in slot 1 (the "chain" unless changed), flat bed, fairlead 10 m
    // and anchor 110 m deep.
    void SetUp() override {
        LineStaticsTest::SetUp();
        reset_lichar_range();
        segment(800, 0.1f, 1.0e11f, 1000, 20);
        MOORING_DAT.npocha(1) = 40;
        MOORING_DAT.nseg(1) = 1;
        MOORING_DAT.firstseg(1) = 1;
        MOORING_DAT.ibotco(1) = 1;
        MOORING_DAT.linpty(1) = 2;
        MOORING_DAT.tpx3(1) = 10;
        MOORING_DAT.x3ganc(1) = 110;
        MOORING_DAT.tmax(1) = 2.0e6f;
        MOORING_DAT.fric(1) = 0;
    }
    void segment(float length, float dia, float emod, float weight, int nel) {
        MOORING_DAT.nel(1) = nel;
        MOORING_DAT.nea(1) = 1;
        MOORING_DAT.sleng(1) = length;
        MOORING_DAT.dia(1) = dia;
        MOORING_DAT.emod(1) = emod;
        MOORING_DAT.emfact(1) = 1;
        MOORING_DAT.uwiw(1) = weight;
        MOORING_DAT.watfac(1) = 0.87f;
    }
    // Segment slot k of the characteristic's line (weight in water w N/m, axial stiffness ea N with
    // diameter 0.1 m, nel elements; ieltyp 1 stiff).
    void segment_at(int k, float length, float w, float ea, int nel, int ieltyp = 0, int ibuoy = 0) {
        MOORING_DAT.ieltyp(k) = ieltyp;
        MOORING_DAT.nel(k) = nel;
        MOORING_DAT.ibuoy(k) = ibuoy;
        MOORING_DAT.nea(k) = 1;
        MOORING_DAT.sleng(k) = length;
        MOORING_DAT.dia(k) = 0.1f;
        MOORING_DAT.emod(k) = ea / (0.7853982f * 0.01f);
        MOORING_DAT.emfact(k) = 1;
        MOORING_DAT.uwiw(k) = w;
        MOORING_DAT.watfac(k) = 0.87f;
    }
    // Two chains of 300 m (500 N/m, EA 5e8 N, 15 elements each) in slots 1 and 2, buoy 1 of the force
    // f (N, a lift negative) from 0 to 400 m deep at the lower end of slot 2, their joint.
    void buoyed_chains(float f) {
        segment_at(1, 300, 500, 5e8f, 15);
        segment_at(2, 300, 500, 5e8f, 15, 0, 1);
        SYSDIM.buoys_in_use = 1;
        MOORING_DAT.nfz(1) = 2;
        MOORING_DAT.zbuoy(1, 1) = 0;
        MOORING_DAT.zbuoy(1, 2) = 400;
        MOORING_DAT.fbuoy(1, 1) = f;
        MOORING_DAT.fbuoy(1, 2) = f;
    }
    struct Result {
        float xhor = 0, tens = 0, th = 0, tv = 0, susp = 0, grounded = 0, tanch = 0, fangle = 0;
        int touchdown = 0, status = 0;
        FArray<float> coords, tension, angle, shortfall;
    };
    // LICON1 on the first nseg segment slots, without current.
    Result solve_line(int nseg, int ibcond, float given, float x3_anchor, float x3_fairlead, int ibotco,
                      int unit = 6) {
        Result r;
        (ibcond == 2 ? r.xhor : r.tens) = given;
        r.status = LICON1(ibcond, x3_anchor, x3_fairlead, nseg, 0, ibotco, 0.0f, 0.0f, MOORING_DAT.seg_int,
                          MOORING_DAT.seg_real, 1, SYSDIM.buoys_in_use, MOORING_DAT.buoy_int, MOORING_DAT.buoy_real,
                          0, {}, {}, {}, 1025.0f, r.coords, r.tension, r.angle, r.shortfall, r.xhor, r.tens, r.th,
                          r.tv, r.susp, r.grounded, r.tanch, 0, r.fangle, r.touchdown, unit);
        return r;
    }
    Result solve(int ibcond, float given, float x3_anchor = 110, float x3_fairlead = 10, int ibotco = 1,
                 float fric = 0, int unit = 6, std::vector<float> v1 = {}, std::vector<float> v2 = {},
                 std::vector<float> zlev = {}) {
        Result r;
        (ibcond == 2 ? r.xhor : r.tens) = given;
        r.status = LICON1(ibcond, x3_anchor, x3_fairlead, 1, 0, ibotco, 0.0f, fric, MOORING_DAT.seg_int,
                          MOORING_DAT.seg_real, 1, SYSDIM.buoys_in_use, MOORING_DAT.buoy_int, MOORING_DAT.buoy_real,
                          static_cast<int>(zlev.size()), v1, v2, zlev, 1025.0f, r.coords, r.tension, r.angle,
                          r.shortfall, r.xhor, r.tens, r.th, r.tv, r.susp, r.grounded, r.tanch, 0, r.fangle,
                          r.touchdown, unit);
        return r;
    }
};

TEST_F(CatenaryTest, FairleadTensionGivenAgainstClosedForm) {
    for (double T : {500e3, 1000e3}) {
        const ClosedForm cf = catenary_on_bed(T, chain_w, chain_EA, chain_L, chain_h);
        const Result r = solve(1, static_cast<float>(T));
        ASSERT_EQ(r.status, 0) << T;
        EXPECT_NEAR(r.xhor, cf.X, 0.05) << T;
        EXPECT_NEAR(r.th, cf.H, 1e-3 * cf.H) << T;
        EXPECT_NEAR(r.tv, cf.V, 1e-3 * cf.V) << T;
        EXPECT_NEAR(r.tens, T, 1e-3 * T) << T;
        EXPECT_NEAR(r.susp, cf.S, suspended_tolerance(cf)) << T;
        EXPECT_NEAR(r.tanch, cf.H, 1e-3 * cf.H) << T;  // no friction: the horizontal tension
        EXPECT_GT(r.touchdown, 0);
        // the fairlead node stands at distance 0 and depth 10 m, the anchor at xhor and 110 m
        EXPECT_NEAR(r.coords(1, 21), 0, 1e-3);
        EXPECT_NEAR(r.coords(3, 21), 10, 1e-3);
        EXPECT_NEAR(r.coords(1, 1), r.xhor, 1e-2);
        EXPECT_NEAR(r.coords(3, 1), 110, 0.02);
    }
    // published figures of the same closed form (chain of 800 m, 1000 N/m, EA 7.853982e8 N, 100 m)
    const Result r = solve(1, 1000e3f);
    EXPECT_NEAR(r.xhor, 785.486, 0.05);
    EXPECT_NEAR(r.th, 900121, 900);
    EXPECT_NEAR(r.tv, 435640, 435);
    // this shot closes within 0.3 mm, and the printed suspended length (436.16 m) relies on it
    EXPECT_NEAR(r.susp, 436.158, 0.002);
}

// The same chain 990 m deeper: the segment stays under water whatever its shape, so it is computed in
// one step and its inner nodes are filled afterwards; and the chain split into two segments of 400 m.
// Both must give the closed form of the chain.
TEST_F(CatenaryTest, DeepChainAndSplitChain) {
    const ClosedForm cf = catenary_on_bed(1000e3, chain_w, chain_EA, chain_L, chain_h);
    Result r = solve(1, 1000e3f, 1100, 1000);
    ASSERT_EQ(r.status, 0);
    EXPECT_NEAR(r.xhor, cf.X, 0.05);
    EXPECT_NEAR(r.th, cf.H, 1e-3 * cf.H);
    for (int i = 1; i <= 21; ++i) {
        EXPECT_GT(r.tension(i), 0.0f) << i;
        EXPECT_GE(r.coords(3, i), 1000 - 1e-3) << i;
        EXPECT_LE(r.coords(3, i), 1100 + 0.02) << i;
    }

    segment(400, 0.1f, 1.0e11f, 1000, 10);
    for (int f = 1; f <= 9; ++f) MOORING_DAT.seg_real(f, 2) = MOORING_DAT.seg_real(f, 1);
    MOORING_DAT.seg_int(1, 2) = 0;
    MOORING_DAT.nel(2) = 10;
    MOORING_DAT.nea(2) = 1;
    Result two;
    two.tens = 1000e3f;
    two.status = LICON1(1, 110, 10, 2, 0, 1, 0, 0, MOORING_DAT.seg_int, MOORING_DAT.seg_real, 1, 0,
                        MOORING_DAT.buoy_int, MOORING_DAT.buoy_real, 0, {}, {}, {}, 1025, two.coords, two.tension,
                        two.angle, two.shortfall, two.xhor, two.tens, two.th, two.tv, two.susp, two.grounded,
                        two.tanch, 0, two.fangle, two.touchdown, 6);
    ASSERT_EQ(two.status, 0);
    EXPECT_NEAR(two.xhor, cf.X, 0.05);
    EXPECT_NEAR(two.susp, cf.S, suspended_tolerance(cf));
}

// A still current profile sends every element through the current-loaded integration (rotated
// catenary elements one by one) instead of the gravity segment: the closed form must hold all the same.
TEST_F(CatenaryTest, StillCurrentProfileAgainstClosedForm) {
    const ClosedForm cf = catenary_on_bed(1000e3, chain_w, chain_EA, chain_L, chain_h);
    const Result r = solve(1, 1000e3f, 110, 10, 1, 0, 6, {0, 0}, {0, 0}, {0, 200});
    ASSERT_EQ(r.status, 0);
    EXPECT_NEAR(r.xhor, cf.X, 0.05);
    EXPECT_NEAR(r.th, cf.H, 1e-3 * cf.H);
    EXPECT_NEAR(r.tanch, cf.H, 1e-3 * cf.H);
}

TEST_F(CatenaryTest, HorizontalDistanceGiven) {
    const Result r = solve(2, 780);
    ASSERT_EQ(r.status, 0);
    EXPECT_NEAR(r.xhor, 780, 0.05);
    EXPECT_NEAR(r.tens, 597.5e3, 1e3);
    // and the closed form at the tension found gives the distance back
    EXPECT_NEAR(catenary_on_bed(r.tens, chain_w, chain_EA, chain_L, chain_h).X, 780, 0.05);
}

TEST_F(CatenaryTest, FrictionOnTheBed) {
    const ClosedForm cf = catenary_on_bed(1000e3, chain_w, chain_EA, chain_L, chain_h);
    const Result r = solve(1, 1000e3f, 110, 10, 1, 1.0f);
    ASSERT_EQ(r.status, 0);
    EXPECT_NEAR(r.tanch, std::max(0.0, cf.H - 1.0 * chain_w * (chain_L - cf.s)), 1e-3 * 535.76e3);
    EXPECT_NEAR(r.tanch, 535.76e3, 600);
}

// A line hanging clear of the bed between points 500 m apart horizontally and 300 m vertically:
// H and the vertical tensions Va (anchor) and Vf = Va + w L (fairlead) satisfy
//   X = (H/w)(asinh(Vf/H) - asinh(Va/H)) + H L / EA
//   Z = (H/w)(sqrt(1 + (Vf/H)^2) - sqrt(1 + (Va/H)^2)) + (Vf^2 - Va^2) / (2 w EA),
// solved here by nested bisection in double precision (Z rises with Va, X with H).
// Friction 1.0 at 500 kN: the bed's friction mu w (L - s) exceeds H, so the tension along the bed falls
// to 0 before the anchor and the anchor node shows the shortfall mu w (L - s) - H (closed form above,
// unstretched grounded length L - s); grounded nodes carry no negative tension.
TEST_F(CatenaryTest, FrictionStopsTheTensionBeforeTheAnchor) {
    const ClosedForm cf = catenary_on_bed(500e3, chain_w, chain_EA, chain_L, chain_h);
    const Result r = solve(1, 500e3f, 110, 10, 1, 1.0f);
    ASSERT_EQ(r.status, 0);
    EXPECT_EQ(r.tanch, 0.0f);
    EXPECT_NEAR(r.shortfall(1), 1.0 * chain_w * (chain_L - cf.s) - cf.H, 1e-3 * cf.H);
    for (int i = 1; i <= 21; ++i) EXPECT_GE(r.tension(i), 0.0f) << i;
    // the fairlead still sees the free catenary: friction acts on the grounded part only
    EXPECT_NEAR(r.th, cf.H, 1e-3 * cf.H);
}

TEST_F(CatenaryTest, FullySuspendedLine) {
    const double w = 500, L = 600, EA = 5e8, X = 500, Z = 300;
    const test::Suspended cf = test::suspended_catenary(w, L, EA, X, Z);
    const double H = cf.H, Va = cf.Va;
    const double Tf = std::hypot(H, Va + w * L), Ta = std::hypot(H, Va);
    segment(600, 0.1f, static_cast<float>(EA / (0.7853982 * 0.01)), 500, 20);
    const Result r = solve(2, 500, 310, 10, 0);
    ASSERT_EQ(r.status, 0);
    EXPECT_NEAR(r.tens, Tf, 1e-3 * Tf);
    EXPECT_NEAR(r.tanch, Ta, 1e-3 * Ta);
    EXPECT_NEAR(Tf, 406.58e3, 500);
    EXPECT_NEAR(Ta, 256.68e3, 300);
    EXPECT_EQ(r.touchdown, 0);
    EXPECT_EQ(r.grounded, 0.0f);
}

TEST_F(CatenaryTest, TooShortLineAndBadEndCondition) {
    segment(80, 0.1f, 1.0e11f, 1000, 5);
    Result r = solve(1, 500e3f, 110, 10, 1, 0, test::CAPTURE_UNIT);
    EXPECT_EQ(r.status, -1);
    r = solve(3, 500e3f, 110, 10, 1, 0, test::CAPTURE_UNIT);
    EXPECT_EQ(r.status, -1);
    const auto lines = messages();
    auto has = [&](const std::string& s) { return std::find(lines.begin(), lines.end(), s) != lines.end(); };
    EXPECT_TRUE(has("TOO SHORT LINE"));
    // the line's length against the height from the fairlead (Z = -10) down to the anchor (Z = -110)
    EXPECT_TRUE(has("SMSLIN =      80.000 ZSTART-ZSTOP =     100.000"));
    EXPECT_TRUE(has("***** ERROR INPUT PARAMETERS *****"));
    EXPECT_TRUE(has("IBCOND =     3"));
    EXPECT_TRUE(has("***** ERROR IN ROUTINE LICON1 *****"));
}

TEST_F(CatenaryTest, TooManySegmentsAreRefused) {
    Result r;
    r.tens = 5e5f;
    r.status = LICON1(1, 110, 10, 21, 0, 1, 0, 0, MOORING_DAT.seg_int, MOORING_DAT.seg_real, 1, 0,
                      MOORING_DAT.buoy_int, MOORING_DAT.buoy_real, 0, {}, {}, {}, 1025, r.coords, r.tension, r.angle,
                      r.shortfall, r.xhor, r.tens, r.th, r.tv, r.susp, r.grounded, r.tanch, 0, r.fangle, r.touchdown,
                      test::CAPTURE_UNIT);
    EXPECT_EQ(r.status, -1);
    const auto lines = messages();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "TOO MANY SEGMENTS, AT MOST   20"), lines.end());
}

TEST_F(CatenaryTest, BuoyAndCurrentTablesUnchanged) {
    // a buoy on the segment's lower end and a current profile
    SYSDIM.buoys_in_use = 1;
    MOORING_DAT.ibuoy(1) = 1;
    MOORING_DAT.nfz(1) = 2;
    MOORING_DAT.zbuoy(1, 1) = 0;
    MOORING_DAT.zbuoy(1, 2) = 200;
    MOORING_DAT.fbuoy(1, 1) = -1e4f;
    MOORING_DAT.fbuoy(1, 2) = -1e4f;
    const FArray<float> before = MOORING_DAT.buoy_real;
    const std::vector<float> v1{0.5f, 0.2f}, v2{0.1f, 0.0f}, z{0, 200};
    for (float T : {1000e3f, 1.0f}) {  // a solvable and an unsolvable tension
        solve(1, T, 110, 10, 1, 0, test::CAPTURE_UNIT, v1, v2, z);
        for (int i = 1; i <= 17; ++i) EXPECT_EQ(MOORING_DAT.buoy_real(i, 1), before(i, 1));
    }
    EXPECT_EQ(v1, (std::vector<float>{0.5f, 0.2f}));
}

TEST(CatenaryElementTest, ClosedFormElements) {
    const float EA = 1e8f, L = 10;
    float T1, T2, H2, V2, X, Z, S;
    // weightless element pulled horizontally: straight, stretched by T/EA
    CATELE(T1, -1e5f, 0, 0, L, EA, T2, H2, V2, X, Z, S);
    EXPECT_FLOAT_EQ(T2, 1e5f);
    EXPECT_NEAR(X, L * (1 + 1e5 / 1e8), 1e-5);
    EXPECT_NEAR(S, L * (1 + 1e5 / 1e8), 1e-5);
    EXPECT_NEAR(Z, 0, 1e-6);
    // vertical hanging element: T2 = T1 - w L, X = 0, Z = -S, S = L (1 + (T1 + T2) / (2 EA))
    CATELE(T1, 0, 5e4f, 1000, L, EA, T2, H2, V2, X, Z, S);
    EXPECT_NEAR(T2, 4e4, 0.01);
    EXPECT_NEAR(X, 0, 1e-6);
    EXPECT_NEAR(S, L * (1 + 9e4 / 2e8), 1e-5);
    EXPECT_NEAR(Z, -S, 1e-5);
    // vertical element whose tension runs out at its far end (V1 = w L): T2 = 0, X = 0,
    // S = L (1 + T1 / (2 EA)) and Z = -S, finite although ln((T2 + V2) / (T1 - V1)) is not
    CATELE(T1, 0, 1e4f, 1000, L, EA, T2, H2, V2, X, Z, S);
    EXPECT_EQ(T2, 0.0f);
    EXPECT_EQ(X, 0.0f);
    EXPECT_NEAR(S, L * (1 + 1e4 / 2e8), 1e-5);
    EXPECT_NEAR(Z, -S, 1e-5);
    // a buoyant element is the mirror image of the weighted one
    float T1b, T2b, H2b, V2b, Xb, Zb, Sb;
    CATELE(T1, -3e4f, 2e4f, 800, L, EA, T2, H2, V2, X, Z, S);
    CATELE(T1b, 3e4f, -2e4f, -800, L, EA, T2b, H2b, V2b, Xb, Zb, Sb);
    EXPECT_FLOAT_EQ(T2b, T2);
    EXPECT_FLOAT_EQ(Sb, S);
    EXPECT_FLOAT_EQ(Xb, -X);
    EXPECT_FLOAT_EQ(Zb, -Z);
    EXPECT_FLOAT_EQ(H2b, -H2);
}

TEST(CatenaryElementTest, AngleHelpers) {
    float a = -0.5f, b = 3.0f;
    ANGSID(a, b);
    EXPECT_NEAR(a, 5.7831855f, 1e-6f);
    EXPECT_EQ(b, 3.0f);
    a = -0.5f;
    b = -3.0f;
    ANGSID(a, b);
    EXPECT_EQ(a, -0.5f);
    EXPECT_EQ(ANGQUA(-0.1f), 4);
}

TEST(CurrentTest, SpeedKeptBetweenLevels) {
    // Between a level of (1, 0) m/s and one of (0, 1) m/s the components are interpolated (0.5, 0.5),
    // then scaled to the interpolated speed 1: (1/sqrt 2, 1/sqrt 2). Depths or heights alike.
    const std::vector<float> v1{1, 0}, v2{0, 1};
    for (const std::vector<float>& z : {std::vector<float>{0, 100}, std::vector<float>{0, -100}}) {
        float a = 0, b = 0;
        int status = -1;
        CURV1V2(z, v1, v2, 2, z[1] / 2, a, b, status, 6);
        EXPECT_EQ(status, 0);
        EXPECT_NEAR(a, std::sqrt(0.5f), 1e-6f);
        EXPECT_NEAR(b, std::sqrt(0.5f), 1e-6f);
        CURV1V2(z, v1, v2, 2, z[1], a, b, status, 6);  // the last level itself
        EXPECT_EQ(b, 1.0f);
        CURV1V2(z, v1, v2, 2, 3 * z[1], a, b, status, 6);  // outside: no current
        EXPECT_EQ(a, 0.0f);
        EXPECT_EQ(b, 0.0f);
    }
}

// The normal drag of a vertical two-element segment in a profile current (normal speed 2 m/s at the
// surface, 0.5 m/s at 30 m, no in-plane current): each element sees the mean of its end speeds,
// 1.25 m/s (20 m and 10 m deep) and 1.749975 m/s (10 m and 0.001 m), and its drag is
// cdn 0.5 rho dia dl v |v| with its own speed v.
TEST(CurrentTest, NormalDragUsesEachElementsOwnSpeed) {
    FArray<float> coords(3, 3);
    coords(3, 1) = 20;
    coords(3, 2) = 10;
    coords(3, 3) = 0;
    const std::vector<float> v1{0, 0}, v2{2, 0.5f}, z{0, 30};
    int counter = 0;
    float force = 0, moment = 0;
    CURLINO(1.2f, 0.1f, 1025, 20, 2, 2, v1, v2, z, coords, 3, counter, 1, force, moment, 6);
    const double k = 1.2 * 0.5 * 1025 * 0.1 * 10;
    EXPECT_NEAR(force, k * (1.25 * 1.25 + 1.749975 * 1.749975), 1e-3 * force);
    EXPECT_EQ(counter, 2);
}

TEST_F(LineStaticsTest, CurrentAngleWarning) {
    // 10 degrees exactly (as the routine measures it, 57.3 degrees per radian) gives no warning;
    // a normal force of 100 kN against 200 kN in the plane (26.6 degrees) does.
    CURANG(std::tan(10.0f / 57.3f) * 1e5f, 1e5f, test::CAPTURE_UNIT);
    CURANG(1e5f, 2e5f, test::CAPTURE_UNIT);
    const auto lines = messages();
    ASSERT_EQ(lines.size(), 8u);
    EXPECT_EQ(lines[0], " ****** WARNING ******");
    EXPECT_EQ(lines[4], " Total force in line plane       FL : 0.200000E+03 kN");
    EXPECT_EQ(lines[5], " Hor. force normal to line plane FY : 0.100000E+03 kN");
}

TEST(StiffSegmentTest, ForceAlongTheBar) {
    // A stiff bar of 20 m, submerged weight 300 N/m, first-node force straight along it (AT1 = 0):
    // M = 0 at once, alpha = 0, T2 = T1 + wn SSEG, end angle 0.
    CatenaryLine line;
    line.nnel = 2;
    line.size_nodes();
    CatenarySegment s;
    s.ieltyp = 1;
    s.iel1 = 1;
    s.iel2 = 2;
    s.W = 400;
    s.B = 100;
    s.slgth = 20;
    line.tension(1) = 1e4f;
    float alfco = 0, end_angle = -1, error = 0;
    int iterations = 0;
    const CatenaryCurrent none;
    EXPECT_EQ(RIGEL2(s, line, 0, 0.0001667f, 25, none, 1, alfco, end_angle, iterations, error, 1, 6), 0);
    EXPECT_EQ(alfco, 0.0f);
    EXPECT_EQ(end_angle, 0.0f);
    EXPECT_NEAR(line.tension(3), 1e4 + 300 * 20, 1e-2);
    EXPECT_NEAR(line.z(3), 20, 1e-5);
    EXPECT_NEAR(line.tension(2), 1e4 + 300 * 10, 1e-2);
}

TEST_F(CatenaryTest, CharacteristicOfTheChain) {
    CharacteristicColumns col;
    const int status = LICHAR(1, 1, 0, 0, 0, 0, {}, {}, {}, 1025, col, 0, IOUNITS);
    ASSERT_GE(status, 0);
    float tmin = 0, tmax = 0;
    lichar_range(tmin, tmax);
    EXPECT_GE(tmin, 100e3f);  // the weight of 100 m hanging chain, raised when not solvable
    EXPECT_EQ(tmax, 2e6f);
    ASSERT_EQ(col.t.size(), 40u);
    for (int i = 1; i <= 40; ++i) {
        // the quadratic tension grid: Tmin + (i-1)^2 (Tmax - Tmin) / 39^2
        const double T = tmin + (i - 1) * (i - 1) * (double(tmax) - tmin) / (39.0 * 39.0);
        EXPECT_NEAR(col.t[i - 1], T, 1e-5 * T) << i;
        const ClosedForm cf = catenary_on_bed(col.t[i - 1], chain_w, chain_EA, chain_L, chain_h);
        // The solver meets the anchor depth within 0.01 m; near the slack end that band matters more
        // than 0.05 m in distance, so the tolerance covers the closed form over that band.
        const double band = std::fabs(catenary_on_bed(col.t[i - 1], chain_w, chain_EA, chain_L, chain_h - 0.01).X -
                                      catenary_on_bed(col.t[i - 1], chain_w, chain_EA, chain_L, chain_h + 0.01).X);
        EXPECT_NEAR(col.xl[i - 1], cf.X, std::max(0.05, band)) << i;
        EXPECT_NEAR(col.tx[i - 1], cf.H, 1e-3 * cf.H + chain_w * 0.01) << i;  // same band: w times 0.01 m
        EXPECT_NEAR(col.tz[i - 1], cf.V, 1e-3 * cf.V) << i;
        EXPECT_EQ(col.ty[i - 1], 0.0f);
    }
    EXPECT_EQ(col.t[39], 2e6f);
}

// With a uniform normal current the characteristic gains the normal force at the fairlead, and the
// tension column becomes the resultant of the in-plane tension and that force.
TEST_F(CatenaryTest, CharacteristicWithNormalCurrent) {
    MOORING_DAT.cdn(1) = 1.2f;
    MOORING_DAT.npocha(1) = 5;
    CharacteristicColumns col;
    const std::vector<float> v1{0, 0}, v2{0.8f, 0.8f}, z{0, 200};
    ASSERT_GE(LICHAR(1, 1, 0, 0, 0, 2, v1, v2, z, 1025, col, 0, IOUNITS), 0);
    float tmin = 0, tmax = 0;
    lichar_range(tmin, tmax);
    for (int i = 1; i <= 5; ++i) {
        const double T = tmin + (i - 1) * (i - 1) * (double(tmax) - tmin) / 16.0;
        EXPECT_GT(col.ty[i - 1], 0.0f) << i;
        EXPECT_NEAR(col.t[i - 1], std::hypot(T, double(col.ty[i - 1])), 1e-4 * T) << i;
    }
}

// Segment counts and point counts that the tables cannot hold are refused before anything is read.
TEST_F(CatenaryTest, CharacteristicCountsOutsideTheTablesAreRefused) {
    IOUNITS.units(11) = test::CAPTURE_UNIT;
    CharacteristicColumns col;
    MOORING_DAT.firstseg(1) = MAX_SEGMENTS;
    MOORING_DAT.nseg(1) = 2;
    EXPECT_EQ(LICHAR(1, 1, 0, 0, 0, 0, {}, {}, {}, 1025, col, 0, IOUNITS), -1);
    MOORING_DAT.firstseg(1) = 1;
    MOORING_DAT.nseg(1) = 1;
    MOORING_DAT.npocha(1) = 41;
    EXPECT_EQ(LICHAR(1, 1, 0, 0, 0, 0, {}, {}, {}, 1025, col, 0, IOUNITS), -1);
    EXPECT_TRUE(col.t.empty());
    const auto lines = messages();
    auto has = [&](const std::string& l) { return std::find(lines.begin(), lines.end(), l) != lines.end(); };
    EXPECT_TRUE(has(" Segments outside the segment tables: first" + fmt::I(MAX_SEGMENTS, 12) +
                    ", count           2"));
    EXPECT_TRUE(has(" Number of points in line characteristic outside 3 .. 40:          41"));
}

TEST_F(CatenaryTest, EmptyTensionRange) {
    MOORING_DAT.tmax(1) = 50e3f;  // below the weight of the hanging chain
    CharacteristicColumns col;
    IOUNITS.units(11) = test::CAPTURE_UNIT;
    // a first call that reuses the previous range finds none: 0 to 0
    EXPECT_EQ(LICHAR(1, 1, 0, 0, 0, 0, {}, {}, {}, 1025, col, -1, IOUNITS), -1);
    EXPECT_EQ(LICHAR(1, 1, 0, 0, 0, 0, {}, {}, {}, 1025, col, 0, IOUNITS), -1);
    const auto lines = messages();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "      TMIN = 0.0000E+00kN,     TMAX = 0.0000E+00kN"),
              lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), " Estimated minimum tension larger than specified max tension"),
              lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "      TMIN = 0.1000E+03kN,     TMAX = 0.5000E+02kN"),
              lines.end());
}

// Spans of a suspended elastic catenary piece of unstretched length L, weight w per metre and axial
// stiffness EA, with horizontal tension H and vertical tension Vb at its lower end (Vt = Vb + w L at
// its upper end):
//   X = (H/w)(asinh(Vt/H) - asinh(Vb/H)) + H L / EA
//   Z = (H/w)(sqrt(1 + (Vt/H)^2) - sqrt(1 + (Vb/H)^2)) + (Vt^2 - Vb^2) / (2 w EA)
struct Span {
    double X, Z;
};
Span catenary_piece(double H, double Vb, double w, double L, double EA) {
    const double Vt = Vb + w * L;
    return {H / w * (std::asinh(Vt / H) - std::asinh(Vb / H)) + H * L / EA,
            H / w * (std::sqrt(1 + Vt * Vt / (H * H)) - std::sqrt(1 + Vb * Vb / (H * H))) +
                (Vt * Vt - Vb * Vb) / (2 * w * EA)};
}

// Two suspended segments of 300 m (500 N/m, EA 5e8 N) joined by a buoy of 20 kN net lift, hanging
// from a fairlead 10 m deep to an anchor 310 m deep with 350 kN at the fairlead. Whatever distance the
// solver finds, its horizontal tension H and fairlead vertical tension Vf must close the two pieces:
// the upper piece hangs from Vf down to Vf - w L; the buoy's downward force fbuoy = -20 kN joins the
// pieces with Vb(upper) = Vt(lower) + fbuoy; the spans of the two pieces add to the 300 m height and
// to the distance found, and the anchor tension is sqrt(H^2 + Vb(lower)^2).
TEST_F(CatenaryTest, BuoyAtSegmentJointAgainstTwoCatenaries) {
    const double w = 500, L = 300, EA = 5e8, fbuoy = -2e4;
    buoyed_chains(static_cast<float>(fbuoy));
    for (float T : {350e3f, 500e3f}) {
        const Result r = solve_line(2, 1, T, 310, 10, 0);
        ASSERT_EQ(r.status, 0) << T;
        const double H = r.th, Vf = r.tv;
        const double Vb_upper = Vf - w * L, Vt_lower = Vb_upper - fbuoy, Vb_lower = Vt_lower - w * L;
        const Span upper = catenary_piece(H, Vb_upper, w, L, EA), lower = catenary_piece(H, Vb_lower, w, L, EA);
        EXPECT_NEAR(upper.Z + lower.Z, 300, 0.03) << T;
        EXPECT_NEAR(upper.X + lower.X, r.xhor, 0.05) << T;
        EXPECT_NEAR(r.tanch, std::hypot(H, Vb_lower), 1e-3 * r.tanch) << T;
        EXPECT_NEAR(std::hypot(H, Vf), T, 1e-3 * T) << T;
        // the joint (node 16) stands at the upper piece's spans from the fairlead
        EXPECT_NEAR(r.coords(1, 16), upper.X, 0.05) << T;
        EXPECT_NEAR(r.coords(3, 16), 10 + upper.Z, 0.03) << T;
        // the joint node is the lower segment's top: it carries the tension below the buoy
        EXPECT_NEAR(r.tension(16), std::hypot(H, Vt_lower), 1e-3 * r.tension(16)) << T;
    }
}

// Two chains of 300 m (500 N/m, EA 5e8 N) with a buoy of 20 kN at their joint, on a flat bed 310 m deep,
// the fairlead 10 m deep, in a current of 1 m/s in the line's plane: 1 kN at the fairlead does not hold
// up 300 m of chain (150 kN of it hangs between the bed and the fairlead). By tension neither the line
// laid as it lies nor the one touch-down point gives a line: that is said, as by distance, and the
// status tells the caller so.
TEST_F(CatenaryTest, BuoyedLineInACurrentWithNoLineAtTheTensionAskedIsSaidSo) {
    buoyed_chains(-2.0e4f);
    MOORING_DAT.nseg(1) = 2;
    MOORING_DAT.x3ganc(1) = 310;
    add_line(1, 1);
    const std::vector<float> zlev{0, 400}, in_plane{1, 1}, normal{0, 0};
    Result r;
    float tn = 0;
    r.tens = 1000;
    LICONF(1, 1, 310, 10, 0, 2, zlev, in_plane, normal, 1025, r.coords, r.tension, r.angle, r.shortfall, r.xhor,
           r.tens, r.th, tn, r.tv, r.susp, r.grounded, r.tanch, 0, r.fangle, r.touchdown, test::CAPTURE_UNIT,
           r.status);
    EXPECT_LT(r.status, 0);
    EXPECT_EQ(messages(), (std::vector<std::string>{"***** ERROR IN ROUTINE LICON1 *****",
                                                    "NO LINE CONFIGURATION AT THE TENSION      1.00 KN"}));
}

// A stiff bar of 40 m (submerged weight 1500 N/m, 4 parts) between two suspended chains of 250 m
// (500 N/m, EA 5e8 N), fairlead 10 m and anchor 310 m deep, 400 kN at the fairlead. A bar hinged at
// both ends carries the same horizontal tension H; its vertical force grows by its weight wb Lb; its
// moment balance about one end turns it along the mean end force: tan(alpha) = H / (Vb + wb Lb / 2)
// (alpha from the vertical, Vb the vertical force at its lower end). It does not stretch. The pieces
// must close on the 300 m height and the distance found.
TEST_F(CatenaryTest, StiffSegmentIsAStraightHingedBar) {
    const double w = 500, L = 250, EA = 5e8, wb = 1500, Lb = 40;
    segment_at(1, 250, 500, 5e8f, 10);
    segment_at(2, 40, 1500, 5e8f, 4, 1);
    segment_at(3, 250, 500, 5e8f, 10);
    const Result r = solve_line(3, 1, 400e3f, 310, 10, 0);
    ASSERT_EQ(r.status, 0);
    const double H = r.th, Vf = r.tv;
    const double V_bar_top = Vf - w * L, V_bar_bottom = V_bar_top - wb * Lb, Vb = V_bar_bottom - w * L;
    const double alpha = std::atan2(H, V_bar_bottom + wb * Lb / 2);
    const Span upper = catenary_piece(H, V_bar_top, w, L, EA), lower = catenary_piece(H, Vb, w, L, EA);
    EXPECT_NEAR(upper.Z + Lb * std::cos(alpha) + lower.Z, 300, 0.03);
    EXPECT_NEAR(upper.X + Lb * std::sin(alpha) + lower.X, r.xhor, 0.05);
    EXPECT_NEAR(r.tanch, std::hypot(H, Vb), 1e-3 * r.tanch);
    // the bar's nodes 11 (lower end) to 15 (upper end): straight, 10 m apart, along alpha
    for (int i = 11; i <= 14; ++i) {
        const double dx = r.coords(1, i) - r.coords(1, i + 1), dz = r.coords(3, i) - r.coords(3, i + 1);
        EXPECT_NEAR(std::hypot(dx, dz), 10, 1e-3) << i;
        EXPECT_NEAR(std::atan2(dx, dz), alpha, 3e-4) << i;
    }
    // the end tensions of the bar
    EXPECT_NEAR(r.tension(15), std::hypot(H, V_bar_top), 1e-3 * r.tension(15));
    EXPECT_NEAR(r.tension(11), std::hypot(H, V_bar_bottom), 1e-3 * r.tension(11));
}

// A stress-strain table that is the straight line of the chain's EA sends the segment through the
// element-by-element integration and, on the bed, through the table's strain: the closed form of the
// chain must hold (1000 kN: 785.486 m).
TEST_F(CatenaryTest, StressStrainTableOfConstantStiffness) {
    const ClosedForm cf = catenary_on_bed(1000e3, chain_w, chain_EA, chain_L, chain_h);
    MOORING_DAT.nea(1) = 2;
    MOORING_DAT.stress(1, 1) = 0;
    MOORING_DAT.stress(1, 2) = 1e9f;
    MOORING_DAT.strain(1, 1) = 0;
    MOORING_DAT.strain(1, 2) = 1e9f / 1.0e11f;  // strain = stress / emod
    const Result r = solve(1, 1000e3f);
    ASSERT_EQ(r.status, 0);
    EXPECT_NEAR(r.xhor, cf.X, 0.05);
    EXPECT_NEAR(r.th, cf.H, 1e-3 * cf.H);
    EXPECT_NEAR(r.susp, cf.S, suspended_tolerance(cf));
}

TEST_F(CatenaryTest, StressStrainTableBeyondTheSegmentsRealsIsRefused) {
    MOORING_DAT.nea(1) = 11;
    const Result r = solve(1, 1000e3f, 110, 10, 1, 0, test::CAPTURE_UNIT);
    EXPECT_EQ(r.status, -1);
    const auto lines = messages();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "TOO MANY POINTS IN STRESS-STRAIN TABLE OF SEGMENT    1:   11"),
              lines.end());
}

// A stiff bar of 10 m (500 N/m) hinged at the anchor and a chain of 300 m (500 N/m, EA 5e8 N) up to a
// fairlead 300 m above it and 10 m away. The search shot from the fairlead fails; the line is solved
// again shot from the anchor. Statics by hand: the chain hangs straight down from the fairlead onto the
// bar's free end, which the bar's moment balance about the anchor loads with half the bar's weight,
// so the bar lies nearly flat, 10 m long, and
//   fairlead tension = 300 * 500 + 10 * 500 / 2 = 152500 N, anchor tension = 10 * 500 / 2 = 2500 N;
// the chain stretches by (152500^2 - 2500^2) / (2 * 500 * 5e8) = 0.0465 m, so the bar's end hangs that
// much below the anchor.
TEST_F(CatenaryTest, SearchFromTheAnchorEndAfterAFailedSearch) {
    segment_at(1, 10, 500, 5e8f, 3, 1);
    segment_at(2, 300, 500, 5e8f, 10);
    const Result r = solve_line(2, 2, 10, 310, 10, 0, test::CAPTURE_UNIT);
    ASSERT_EQ(r.status, 0);
    EXPECT_NEAR(r.xhor, 10, 0.035);  // within the search's limit of line length / 10000
    EXPECT_NEAR(r.tens, 152500, 1e-3 * 152500);
    EXPECT_NEAR(r.tanch, 2500, 0.01 * 2500);
    EXPECT_NEAR(r.fangle, 0, 1e-3);                // the chain leaves the fairlead straight down
    EXPECT_NEAR(r.coords(1, 4), 0, 0.05);           // the bar's free end lies under the fairlead
    EXPECT_NEAR(r.coords(3, 4), 310 + 0.0465, 0.02);
    EXPECT_NEAR(r.angle(14), 0, 1e-3);              // angles from the vertical, as after a search from the fairlead
    const auto lines = messages();
    auto has = [&](const std::string& l) { return std::find(lines.begin(), lines.end(), l) != lines.end(); };
    EXPECT_TRUE(has("***** ERROR IN ROUTINE CABFIX *****"));  // the first search's report
    EXPECT_FALSE(has("***** ERROR IN ROUTINE LICON1 *****"));
}

// The same bar 30 m long with the fairlead only 5 m away: neither search finds the line. Each
// reports its block (the stop point's then the start point's coordinates), then LICON1 its line.
TEST_F(CatenaryTest, LineNotFoundFromEitherEnd) {
    segment_at(1, 30, 500, 5e8f, 3, 1);
    segment_at(2, 300, 500, 5e8f, 10);
    const Result r = solve_line(2, 2, 5, 310, 10, 0, test::CAPTURE_UNIT);
    EXPECT_EQ(r.status, -1);
    EXPECT_EQ(r.tens, 1.0e6f);  // the start value of a search on the distance
    const auto lines = messages();
    auto at = [&](const std::string& l, std::size_t from) {
        return static_cast<std::size_t>(std::find(lines.begin() + static_cast<long>(from), lines.end(), l) - lines.begin());
    };
    const std::size_t first = at("INITIAL CONFIGURATION NOT FOUND FOR GIVEN BOUNDARY CONDITIONS", 0);
    ASSERT_LT(first + 5, lines.size());
    const std::vector<std::string> from_fairlead(lines.begin() + static_cast<long>(first) + 1,
                                                 lines.begin() + static_cast<long>(first) + 6);
    const std::vector<std::string> expected1{"X1 =      0.000", "Z1 =   -310.000", "X2 =      5.000", "Z2 =    -10.000",
                                             "LAST ACCEPTED SOLUTION :"};
    EXPECT_EQ(from_fairlead, expected1);
    const std::size_t second = at("INITIAL CONFIGURATION NOT FOUND FOR GIVEN BOUNDARY CONDITIONS", first + 1);
    ASSERT_LT(second + 4, lines.size());
    const std::vector<std::string> from_anchor(lines.begin() + static_cast<long>(second) + 1,
                                               lines.begin() + static_cast<long>(second) + 5);
    const std::vector<std::string> expected2{"X1 =      5.000", "Z1 =    -10.000", "X2 =      0.000", "Z2 =   -310.000"};
    EXPECT_EQ(from_anchor, expected2);
    EXPECT_EQ(lines.back(), "***** ERROR IN ROUTINE LICON1 *****");
}

// Range mode 1 asks for the tension range under a header naming the line and its characteristic.
// The estimate offered first (hand calculation): the chain of 800 m over 100 m height on a flat bed
// grounds g = 800 - 100 m and hangs 100 m, 100 m x 1000 N/m = 100 kN; the maximum is tmax, 2000 kN.
// An empty answer keeps the estimate; a maximum below the minimum is refused and asked again.
TEST_F(CatenaryTest, RangeAskedInTheDialogue) {
    struct Case {
        const char* answers;
        float tmin, tmax;
        bool refused;
    };
    const Case cases[] = {{"150\n1500\n", 150e3f, 1500e3f, false},
                          {"\n\n", 100e3f, 2000e3f, false},
                          {"150\n100\n1500\n", 150e3f, 1500e3f, true}};
    MOORING_DAT.npocha(1) = 5;
    for (const Case& c : cases) {
        // the refused answer typed (a batch run would end at it)
        test::LineDialogue dialogue(c.answers, c.refused ? 0 : 1);
        CharacteristicColumns col;
        ASSERT_GE(LICHAR(1, 7, 0, 0, 0, 0, {}, {}, {}, 1025, col, 1, IOUNITS), 0) << c.answers;
        float tmin = 0, tmax = 0;
        lichar_range(tmin, tmax);
        EXPECT_EQ(tmin, c.tmin) << c.answers;
        EXPECT_EQ(tmax, c.tmax) << c.answers;
        EXPECT_EQ(col.t[0], c.tmin) << c.answers;
        EXPECT_EQ(col.t[4], c.tmax) << c.answers;
        const auto screen = dialogue.screen();
        EXPECT_TRUE(test::has_line(screen, "     Line  7 characteristic number :  1")) << c.answers;
        // the dialogue's range warning follows the prompt on its line
        const bool warned = std::any_of(screen.begin(), screen.end(),
                                        [](const std::string& l) { return l.find("** WARNING **") != std::string::npos; });
        EXPECT_EQ(warned, c.refused) << c.answers;
    }
    // At the end of the answers every question fails: the call gives up with -1 and computes nothing.
    test::LineDialogue dialogue("");
    CharacteristicColumns col;
    EXPECT_EQ(LICHAR(1, 7, 0, 0, 0, 0, {}, {}, {}, 1025, col, 1, IOUNITS), -1);
    EXPECT_TRUE(col.t.empty());
    // each failed answer to the minimum writes the header again before the question
    const auto screen = dialogue.screen();
    EXPECT_GT(std::count(screen.begin(), screen.end(), "     Line  7 characteristic number :  1"), 1);
}

// Submerged fraction of an element of 10 m crossing the surface (by hand): from 5 m below it, rising
// at 0.3 rad, the element rises 10 cos 0.3 m of which 5 m lie under water; from 3 m above it, going
// straight down, 7 m of its 10 m lie under water. Wholly under or above: 1 and 0.
TEST(CatenaryElementTest, SubmergedFractionAtTheSurface) {
    EXPECT_NEAR(submerged_fraction(-5, 0.3f, 10, 0), 5 / (10 * std::cos(0.3)), 1e-6);
    EXPECT_NEAR(submerged_fraction(3, PI_F, 10, 0), 0.7, 1e-6);
    EXPECT_EQ(submerged_fraction(-50, 0.3f, 10, 0), 1.0f);
    EXPECT_EQ(submerged_fraction(50, PI_F, 10, 0), 0.0f);
}

// A buoy's force added to a horizontal line force of 10 kN (line angle pi/2): the table gives the
// vertical force (positive down) by height, its end value beyond the table; the horizontal drag
// |v| v cdh of a current of 1 m/s in the plane acts only under water. By hand:
//   above the water (Z = 5, table end value -1 kN): sqrt(10000^2 + 1000^2), no drag;
//   100 m deep (below the table, end value -3 kN):   sqrt((10000 - 500)^2 + 3000^2).
TEST(CatenaryElementTest, BuoyForceAndDrag) {
    CatenaryBuoy b;
    b.nfz = 2;
    b.z = {0, -50};  // heights of the table, from the surface down
    b.f = {-1000, -3000};
    b.cdh = 500;
    CatenaryCurrent c;
    c.ncur = 1;
    c.z = {0};
    c.v1 = {1};
    c.v2 = {0};
    struct Case {
        float Z, T;
    };
    const Case cases[] = {{5, static_cast<float>(std::hypot(10000, 1000))},
                          {-100, static_cast<float>(std::hypot(9500, 3000))}};
    for (const Case& k : cases) {
        float T = 10000, a = PI_F / 2;
        EXPECT_EQ(ADBUOY(b, c, k.Z, T, a, 6), 0);
        EXPECT_NEAR(T, k.T, 1e-3 * k.T) << k.Z;
    }
    float T = -1, a = 0;
    EXPECT_EQ(ADBUOY(b, c, -10, T, a, 6), -10);  // a line without tension
}

// The normal current on a vertical line 100 m deep of two segments of two elements, with a buoy at
// the joint (50 m): uniform normal speed 1 m/s, no in-plane current. Each metre of line carries
// cdn 0.5 rho dia v |v| = 1.2 * 0.5 * 1025 * 0.1 = 61.5 N, the buoy cdh v |v| = 200 N. By the
// moment about the anchor node over the 100 m depth, the fairlead takes half the line's force and
// half the buoy's: FY = 6150 + 200 = 6350 N, at the fairlead 3075 + 100 = 3175 N.
TEST(CurrentTest, NormalForceAtTheFairleadOfAVerticalLine) {
    FArray<float> coords(3, 5);
    for (int i = 1; i <= 5; ++i) coords(3, i) = 100.0f - 25.0f * static_cast<float>(i - 1);
    const std::vector<NormalCurrentSegment> segments{{2, 0, 50, 0.1f, 1.2f}, {2, 1, 50, 0.1f, 1.2f}};
    const std::vector<float> cdh{200}, v1{0}, v2{1}, z{0};
    float fy = 0, top = 0;
    CURFONO(1025, segments, cdh, 0, 1, v1, v2, z, coords, fy, top, 6);
    EXPECT_NEAR(fy, 6350, 0.05);
    EXPECT_NEAR(top, 3175, 0.05);
}

}  // namespace
}  // namespace pelhor

namespace pelhor {
namespace {

// The exact elastic catenary through the fairlead forces that the solver returns closes the given span
// (closed_form.h) for every element count: a taut line that hangs free, whose elements' end tensions
// differ little against the tension, and a chain on a bed with friction 1.0 whose tension runs out
// on the bed, inside the grounded element when the elements are coarse.
TEST_F(CatenaryTest, ExactCatenaryThroughTheResultClosesTheSpan) {
    struct Case {
        const char* name;
        double X, Z, L, w, EA, mu;
    };
    const Case cases[] = {{"taut", 796.7, 320, 850, 1000, 3.84e9, 0.0}, {"friction", 760, 100, 800, 1000, 7.854e8, 1.0}};
    for (const Case& c : cases) {
        segment(static_cast<float>(c.L), 0.1f, static_cast<float>(c.EA / (0.7853982 * 0.01)),
                static_cast<float>(c.w), 1);
        double worst = 0;
        int worst_n = 0;
        for (int n = 1; n <= 200; ++n) {
            MOORING_DAT.nel(1) = n;
            const Result r = solve(2, static_cast<float>(c.X), static_cast<float>(10 + c.Z), 10, 1,
                                   static_cast<float>(c.mu));
            ASSERT_GE(r.status, 0) << c.name << " " << n;
            const test::Span s = test::catenary_span(r.th, r.tv, c.w, c.EA, c.L, c.mu);
            const double miss = std::max(std::fabs(s.X - c.X), std::fabs(s.Z - c.Z));
            if (miss > worst) {
                worst = miss;
                worst_n = n;
            }
        }
        EXPECT_LT(worst, 0.012) << c.name << " at " << worst_n << " elements";
    }
}

// 250 m of chain (1600 N/m in water; drag factors 0.5 rho d Cd of 0.1 m chain with Cd 2.4 across and
// 1.15 along, 123 and 58.94 N/m per (m/s)^2) from an anchor to a fairlead 20 m above it on a bed rising
// 5 degrees, as two 125 m segments with a 20 kN clump at their joint. By hand: it would climb
// 250 sin(5 deg) - 20 = 1.789 m above the fairlead. The drag per metre at its largest in any direction,
// hypot(123, 58.94) U^2 = 136.39 U^2, stays within 1600 cos(5 deg) = 1593.9 N/m up to 3.418 m/s (3.4
// refused, 3.5 not told); the clump's drag cdh U^2 within 20000 / tan(5 deg) = 228600 N.
TEST(ClimbAboveFairlead, HoldsInACurrentAlongThePlaneTooWeakToTurnTheLineFlatterThanTheBed) {
    struct Case {
        float v1, v2, cdh;
        double climb;
    };
    const double refused = 250.0 * std::sin(5.0 * 3.14159265358979 / 180.0) - 20.0;
    const Case cases[] = {
        {0.0f, 0.0f, 0.0f, refused},          // still water
        {1.0f, 0.0f, 0.0f, refused},          // towards the fairlead
        {-1.0f, -8.74e-8f, 0.0f, refused},    // towards the anchor, the float sine of 180 degrees across
        {3.4f, 0.0f, 0.0f, refused},
        {3.5f, 0.0f, 0.0f, 0.0},              // the drag may turn the line flatter than the bed
        {0.0f, 1.0f, 0.0f, 0.0},              // across the plane: the line may lie slantwise
        {1.0f, 0.5f, 0.0f, 0.0},
        {1.0f, 0.0f, 200000.0f, refused},     // the clump's drag within its weight times tan(5 deg)
        {1.0f, 0.0f, 250000.0f, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.v1) + " m/s along, " + std::to_string(c.v2) + " across, cdh " +
                     std::to_string(c.cdh));
        CatenaryLine line;
        CatenarySegment s;
        s.W = 1840.0f;
        s.B = 240.0f;
        s.cdnf = 123.0f;
        s.cdlf = 58.94f;
        s.slgth = 125.0f;
        line.seg = {s, s};
        line.seg[1].ibuoy = 1;
        CatenaryBuoy clump;
        clump.nfz = 2;
        clump.z = {-100.0f, 0.0f};
        clump.f = {20000.0f, 20000.0f};
        clump.cdh = c.cdh;
        line.buoy = {clump};
        line.current.ncur = 1;
        line.current.z = {0.0f};
        line.current.v1 = {c.v1};
        line.current.v2 = {c.v2};
        line.ctl.ibtang = 2;
        line.ctl.seabed = static_cast<float>(3.14159265358979 / 2 - 5.0 * 3.14159265358979 / 180.0);
        line.ctl.z1 = -30.0f;
        line.ctl.z2 = -10.0f;
        EXPECT_NEAR(climb_above_fairlead(line), c.climb, 1.0e-4);
    }
}

}  // namespace
}  // namespace pelhor

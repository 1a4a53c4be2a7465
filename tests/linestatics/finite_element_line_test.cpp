#include "linestatics/finite_element_line.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "closed_form.h"
#include "finite_element_fixture.h"
#include "linestatics/line_configuration.h"
#include "numerics/geometry.h"

namespace pelhor {
namespace {

using test::FiniteElementLineTest;

// Reference: the closed-form elastic catenary of the suspended line (closed_form.h): at 500 m the
// fairlead carries 406.581 kN (256.200 kN horizontal, 315.706 kN vertical), the anchor 256.680 kN.
TEST_F(FiniteElementLineTest, SuspendedLineAtAGivenDistance) {
    suspended_line();
    const test::Suspended cf = test::suspended_catenary(500, 600, 5e8, 500, 300);
    const double vf = cf.Va + 500.0 * 600.0;
    const Result r = solve(2, 500, 310, 10);
    ASSERT_EQ(r.status, 0);
    EXPECT_NEAR(r.tens, std::hypot(cf.H, vf), 1e-3 * 406.581e3);
    EXPECT_NEAR(r.tens, 406.581e3, 1e-3 * 406.581e3);
    EXPECT_NEAR(r.th, 256.200e3, 1e-3 * 256.2e3);
    EXPECT_NEAR(r.tv, 315.706e3, 1e-3 * 315.706e3);
    EXPECT_NEAR(r.tanch, 256.680e3, 1e-3 * 256.68e3);
    EXPECT_NEAR(r.fangle / DEGREE_F, 50.94, 0.02);
    EXPECT_NEAR(r.xhor, 500, 1e-3);
    EXPECT_EQ(r.touchdown, -7);  // without seabed the touch-down node is left alone
    EXPECT_EQ(r.grounded, 0.0f);
    // the fairlead force is measured from the horizontal, the node angles from the vertical
    EXPECT_NEAR(r.fangle + r.angle(21), PI_F / 2, 1e-4);
    // caller's frame: the fairlead at distance 0 and 10 m deep, the anchor at 500 m and 310 m
    EXPECT_NEAR(r.coords(1, 21), 0, 1e-4);
    EXPECT_NEAR(r.coords(3, 21), 10, 1e-4);
    EXPECT_NEAR(r.coords(1, 1), 500, 1e-3);
    EXPECT_NEAR(r.coords(3, 1), 310, 1e-4);
    // the whole stretched chord length, at least the unstretched 600 m
    EXPECT_GT(r.susp, 600.0f);
    EXPECT_LT(r.susp, 601.0f);
}

// Reference: closed form of the chain on a flat frictionless bed at H = 900.12 kN: 785.486 m; the cable
// model lumps the grounded elements' weight at their nodes, which gives 785.475 m.
TEST_F(FiniteElementLineTest, ChainUnderAGivenHorizontalForce) {
    const test::ClosedForm cf = test::catenary_on_bed(1000e3, 1000, 7.853982e8, 800, 100);
    ASSERT_NEAR(cf.H, 900.12e3, 10);
    const Result r = solve(FE_FORCE_MODE, 900.12e3f, 110, 10);
    ASSERT_EQ(r.status, 0);
    EXPECT_NEAR(r.xhor, 785.49, 0.1);
    EXPECT_NEAR(r.th, 900.12e3, 1);
    EXPECT_NEAR(r.tens, 1000e3, 1e-3 * 1000e3);
    EXPECT_NEAR(r.tanch, cf.H, 1e-3 * cf.H);  // no friction
    EXPECT_NEAR(r.susp, cf.S, 6.0);           // to within about an element
    EXPECT_NEAR(r.grounded, 800 - cf.s, 11.0);
    EXPECT_GT(r.touchdown, 1);
    EXPECT_LT(r.touchdown, 81);
}

TEST_F(FiniteElementLineTest, StartDistanceUnderAGivenForce) {
    // half way between the taut chord (80 m) and the slack line (40 m)
    EXPECT_FLOAT_EQ(force_mode_start_distance(100, 60), 60);
}

TEST_F(FiniteElementLineTest, StartConfigurationMissingInTheFirstCall) {
    const Result r = solve(2, 780, 110, 10, 1);
    EXPECT_EQ(r.status, -1);
    EXPECT_TRUE(has_message("Arrays containing start configuration are missing"));
}

TEST_F(FiniteElementLineTest, LineShorterThanItsHeightDifference) {
    segment(1, 99.5f, 1000, 7.853982e8f, 5);
    add_line(7, 1);
    Result r = solve(2, 10, 110, 10, 0, 7);
    EXPECT_EQ(r.status, -1);
    segment(1, 100, 1000, 7.853982e8f, 5);
    r = solve(FE_FORCE_MODE, 1000, 110, 10, 0, 7);
    const auto lines = messages();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), " Line  7 is too short"), 1);
}

// Continuing from the saved configuration: the next point at another distance starts from the last
// solution stretched to it and gives the same answer as a fresh start.
TEST_F(FiniteElementLineTest, ContinuesFromTheSavedConfiguration) {
    suspended_line();
    const Result fresh = solve(2, 520, 310, 10);
    ASSERT_EQ(solve(2, 500, 310, 10).status, 0);
    const Result next = solve(2, 520, 310, 10, 1);
    ASSERT_EQ(next.status, 0);
    EXPECT_NEAR(next.tens, fresh.tens, 1e-4 * fresh.tens);
    // saved for other end depths: a fresh start, same answer
    const Result other = solve(2, 500, 300, 10, 1);
    ASSERT_EQ(other.status, 0);
    EXPECT_NEAR(other.coords(3, 1), 300, 1e-3);
}

// A bed sloping up towards the fairlead by 5 degrees: the solver's bed is z = -110 + tan(5 deg) x; the
// nodes up to the touch-down node lie on it (within the 0.1 m contact distance), the next one above.
TEST_F(FiniteElementLineTest, TouchDownOnASlopingBed) {
    MOORING_DAT.anbot(1) = 5 * DEGREE_F;
    MOORING_DAT.fric(1) = 0.5f;
    const Result r = solve(2, 700, 110, 10);
    ASSERT_EQ(r.status, 0);
    const int td = r.touchdown;
    ASSERT_GT(td, 2);
    ASSERT_LT(td, 80);
    const CableModel& m = finite_element_model();
    const double slope = std::tan(5.0 * DEGREE_F);
    for (int n = 1; n <= td; ++n) EXPECT_LE(std::fabs(m.coor(3, n) - (-110 + slope * m.coor(1, n))), 0.1) << n;
    EXPECT_GT(m.coor(3, td + 1), -110 + slope * m.coor(1, td + 1));
    // grounded length: the elements below the touch-down node; friction mu cos(slope) w per metre
    EXPECT_NEAR(r.grounded, (td - 1) * 10.0f, 1e-3);
    const float friction = 0.5f * std::cos(5 * DEGREE_F) * 1000 * r.grounded;
    EXPECT_NEAR(r.tanch, std::max(0.0f, r.tension(td) - friction), 1e-3f * r.tension(td) + 1);
}

// Below the deepest level of a profile its current holds: 1 m/s in and normal to the line plane given
// as one level, as levels at 0 and 50 m (the line hangs down to 310 m) and as levels at 0, 50 and
// 1000 m is one uniform current, and the elements wholly below 50 m carry its drag.
TEST_F(FiniteElementLineTest, DeepestLevelsCurrentHoldsBelowIt) {
    suspended_line();
    MOORING_DAT.cdn(1) = 1.2f;
    MOORING_DAT.cdl(1) = 0.4f;
    const Result one = solve(2, 500, 310, 10, 0, 1, {0}, {1}, {1});
    ASSERT_EQ(one.status, 0);
    EXPECT_NE(one.tn, 0.0f);
    const std::vector<std::vector<float>> profiles{{0, 50}, {0, 50, 1000}};
    for (const auto& zlev : profiles) {
        const std::vector<float> v(zlev.size(), 1.0f);
        const Result r = solve(2, 500, 310, 10, 0, 1, zlev, v, v);
        ASSERT_EQ(r.status, 0) << zlev.size();
        EXPECT_NEAR(r.tens, one.tens, 1e-4f * one.tens) << zlev.size();
        EXPECT_NEAR(r.th, one.th, 1e-4f * one.tens) << zlev.size();
        EXPECT_NEAR(r.tn, one.tn, 1e-4f * one.tens) << zlev.size();
        for (int n = 1; n <= r.coords.size2(); ++n) EXPECT_NEAR(r.coords(2, n), one.coords(2, n), 1e-3f) << n;
        const CableModel& m = finite_element_model();
        int below = 0;
        for (int e = 1; e <= m.nel; ++e) {
            if (m.coor(3, e) < -50 && m.coor(3, e + 1) < -50) {
                ++below;
                EXPECT_NE(m.elload(2, e), 0.0f) << e;
            }
        }
        EXPECT_GT(below, 10);
    }
}

// At a given distance an in-plane current (from the fairlead towards the anchor) changes the fairlead
// tension in the same sense on the catenary and on the finite-element route.
TEST_F(FiniteElementLineTest, InPlaneCurrentActsAlikeOnBothRoutes) {
    suspended_line();
    MOORING_DAT.cdn(1) = 1.2f;
    MOORING_DAT.cdl(1) = 0.4f;
    characteristic(2, 2);
    MOORING_DAT.ibotco(2) = 0;
    MOORING_DAT.x3ganc(2) = 310;
    add_line(2, 2);
    auto fairlead_tension = [&](int line, float v) {
        FArray<float> coords, tension, angle, shortfall;
        float xhor = 500, tens = 0, th = 0, tn = 0, tv = 0, susp = 0, grounded = 0, tanch = 0, fangle = 0;
        int touchdown = 0, status = 9;
        const std::vector<float> zlev{0}, v_in{v}, v_normal{0};
        LICONF(line, 2, 310, 10, 0, v == 0 ? 0 : 1, zlev, v_in, v_normal, 1025, coords, tension, angle, shortfall,
               xhor, tens, th, tn, tv, susp, grounded, tanch, 0, fangle, touchdown, test::CAPTURE_UNIT, status);
        EXPECT_EQ(status, 0) << line << " " << v;
        return tens;
    };
    const float catenary = fairlead_tension(2, 1.5f) - fairlead_tension(2, 0);
    const float elements = fairlead_tension(1, 1.5f) - fairlead_tension(1, 0);
    EXPECT_GT(std::fabs(catenary), 100.0f);
    EXPECT_GT(std::fabs(elements), 100.0f);
    EXPECT_EQ(catenary > 0, elements > 0) << catenary << " " << elements;
    // and by about as much
    EXPECT_NEAR(elements, catenary, 0.1f * std::fabs(catenary));
}

// A buoy (number 2) at the joint of two segments: the spring table holds the buoy's force table in
// model axes held constant 5 m beyond both ends, on the vertical degree of freedom of the joint node.
TEST_F(FiniteElementLineTest, BuoySpringTable) {
    characteristic(1, 3, 1, 2);
    MOORING_DAT.ibotco(1) = 0;
    MOORING_DAT.x3ganc(1) = 310;
    segment(1, 300, 500, 5e8f, 10);
    segment(2, 300, 500, 5e8f, 10);
    MOORING_DAT.ibuoy(2) = 2;
    MOORING_DAT.nfz(2) = 2;
    MOORING_DAT.zbuoy(2, 1) = 0;
    MOORING_DAT.zbuoy(2, 2) = 300;
    MOORING_DAT.fbuoy(2, 1) = -40e3f;
    MOORING_DAT.fbuoy(2, 2) = -50e3f;
    MOORING_DAT.cdh(2) = 3;
    const Result r = solve(2, 500, 310, 10);
    ASSERT_EQ(r.status, 0);
    const CableModel& m = finite_element_model();
    EXPECT_EQ(m.nsprit, 2);
    ASSERT_EQ(m.nspri, 1);
    EXPECT_EQ(m.spring(1, 1), 3 * 10 + 3);  // z of node 11
    EXPECT_EQ(m.spring(2, 1), 2);
    EXPECT_EQ(m.sprtyp(1, 2), 4);
    const std::vector<double> table{40e3, 40e3, 50e3, 50e3, 5, 0, -300, -305};
    EXPECT_EQ(std::vector<double>(m.sprtab.begin(), m.sprtab.begin() + 8), table);
    EXPECT_EQ(m.body(1, 1), 11);
    EXPECT_FLOAT_EQ(m.bodtyp(3, 2), 3.0f);
    // the buoy lifts the line: the vertical tension change across the joint is the buoy force at its
    // depth (interpolated in the table)
    const double z = m.coor(3, 11);
    const double lift = 40e3 + (50e3 - 40e3) * (-z) / 300.0;
    const double below = m.elforc(6, 10), above = -m.elforc(3, 11);
    EXPECT_NEAR(below - above, lift, 1e-3 * lift);
}

}  // namespace
}  // namespace pelhor

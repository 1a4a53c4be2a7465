#include "cable/cable_solver.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "services/units.h"
#include "suspended_chain.h"

namespace pelhor {
namespace {

using test::catenary_point;
using test::chain;
using test::line_control;
using test::number_equations;
using test::solve_catenary;

// The retry parameters of the line configuration: constant increments of 0.01 with an artificial
// diagonal stiffness that decreases with the remaining increments.
CableControl retry_control() {
    CableControl c = line_control();
    for (int p = 0; p < 2; ++p) {
        c.ipar[3 * p + 1] = 99;  // idiag
        c.ipar[3 * p + 2] = 1;   // incmet
        c.rpar[5 * p] = 1.0f;    // cofac
        c.incpar[4 * p] = 0.01f;
        c.incpar[4 * p + 3] = 0.01f;
    }
    c.decreasing_factor = 1;
    return c;
}

TEST(RukaCasana, HangingChainMatchesClosedFormCatenary) {
    // 600 m line of 500 N/m in water, anchor (0, -400), fairlead 500 m away and 300 m higher.
    // Reference: the suspended elastic catenary above, solved here on its own; with EA 5e8 N it
    // gives a fairlead tension of 406.58 kN and an anchor tension of 256.68 kN. A softer line checks
    // the same against its own closed form.
    const double L = 600.0, w = 500.0;
    struct Case { float EA; };
    const Case cases[] = {{5e8f}, {5e6f}};
    for (const Case& c : cases) {
        const double EA = c.EA;
        double H, Va;
        solve_catenary(500.0, 300.0, L, w, EA, H, Va);
        if (c.EA == 5e8f) {
            ASSERT_NEAR(std::hypot(H, Va + w * L), 406580.0, 10.0);
            ASSERT_NEAR(std::hypot(H, Va), 256680.0, 10.0);
        }
        const int nel = 20;
        CableModel m = chain(nel, 600.0f, 500.0f, c.EA, 0.0, -400.0, 500.0, -100.0);
        EXPECT_EQ(m.nband, 6);
        CableWork work;
        int iterations = 0, status = 99;
        RUKA_CASANA(m, line_control(), work, iterations, status);
        ASSERT_EQ(status, 0) << c.EA;
        EXPECT_GT(iterations, 0);
        for (int n = 1; n <= m.nnod; ++n) {
            double x, z;
            catenary_point(H, Va, w, EA, L * (n - 1) / nel, x, z);
            EXPECT_NEAR(m.coor(1, n), x, 1e-4) << "node " << n << " EA " << c.EA;
            EXPECT_NEAR(m.coor(2, n), 0.0, 1e-9) << "node " << n;
            EXPECT_NEAR(m.coor(3, n), -400.0 + z, 1e-4) << "node " << n << " EA " << c.EA;
        }
        const double fair = std::hypot(m.elforc(4, nel), m.elforc(5, nel), m.elforc(6, nel));
        const double anchor = std::hypot(m.elforc(1, 1), m.elforc(2, 1), m.elforc(3, 1));
        // end forces come from the geometry before the last Newton step (below 1e-4 m, in practice
        // about 1e-7 m), which an element stiffness EA/l = 1.7e7 N/m turns into a few newtons
        EXPECT_NEAR(fair, std::hypot(H, Va + w * L), 5.0);
        EXPECT_NEAR(anchor, std::hypot(H, Va), 5.0);
    }
}

// Horizontal tension of a line resting partly on a flat bottom (anchor on the bottom), the grounded
// part straight and the suspended part Ls a catenary that leaves the bottom horizontally:
// h = H/w (sqrt(1 + (w Ls/H)^2) - 1) + w Ls^2/(2 EA), X = (L - Ls)(1 + H/EA) + H/w asinh(w Ls/H) + H Ls/EA.
// Solved for H by bisection, with Ls from h by bisection inside.
double grounded_catenary_H(double X, double h, double L, double w, double EA, double& Ls) {
    auto suspended = [&](double H) {
        double lo = 0.0, hi = L;
        for (int i = 0; i < 200; ++i) {
            const double s = 0.5 * (lo + hi);
            const double z = H / w * (std::sqrt(1.0 + std::pow(w * s / H, 2)) - 1.0) + w * s * s / (2.0 * EA);
            (z > h ? hi : lo) = s;
        }
        return 0.5 * (lo + hi);
    };
    double lo = 1.0, hi = 1e9;
    for (int i = 0; i < 200; ++i) {
        const double H = std::sqrt(lo * hi);
        Ls = suspended(H);
        const double x = (L - Ls) * (1.0 + H / EA) + H / w * std::asinh(w * Ls / H) + H * Ls / EA;
        (x > X ? hi : lo) = H;
    }
    Ls = suspended(std::sqrt(lo * hi));
    return std::sqrt(lo * hi);
}

TEST(RukaCasana, LineOnTheBottom) {
    // 600 m of 500 N/m from an anchor on the bottom (z = -400) to a fairlead 455 m away at z = -100,
    // flat bottom with normal springs of 3e5 N/m per node (a grounded node sinks w l/k).
    // Reference: the closed form above; the nodes carry the contact, so the grounded elements sag
    // between them and the touch-down lies between nodes: with 20 elements the tension agrees to
    // about 1 %, and the difference shrinks as the elements get shorter (below 0.1 % with 60).
    const double w = 500.0, L = 600.0, EA = 5e8;
    double Ls = 0.0;
    const double H = grounded_catenary_H(455.0, 300.0, L, w, EA, Ls);
    ASSERT_GT(L - Ls, 100.0);  // more than three elements on the bottom
    struct Case { int nel; double tolerance; };
    for (const Case& c : {Case{20, 0.01}, Case{60, 0.001}}) {
        CableModel m = chain(c.nel, 600.0f, 500.0f, 5e8f, 0.0, -400.0, 455.0, -100.0);
        m.ibot = 2;
        m.botdat = {0, 0, -400, 0, 0, 1, 3e5f, 0.1f, 1e-6f};
        CableWork work;
        int iterations = 0, status = 99;
        RUKA_CASANA(m, line_control(), work, iterations, status);
        ASSERT_EQ(status, 0) << c.nel;
        EXPECT_NEAR(m.elforc(4, m.nel), H, c.tolerance * H) << c.nel;
        EXPECT_NEAR(m.elforc(6, m.nel), w * Ls, c.tolerance * w * Ls) << c.nel;
        const double l = L / c.nel;
        const int grounded = static_cast<int>((L - Ls) / l) - 1;  // nodes well inside the grounded part
        for (int n = 2; n <= grounded; ++n) {
            EXPECT_NEAR(m.coor(3, n), -400.0 - w * l / 3e5, 0.01) << n;
            EXPECT_EQ(m.contact[static_cast<std::size_t>(n - 1)], 1) << n;
        }
        EXPECT_EQ(m.contact[static_cast<std::size_t>(m.nel - 1)], 0);
    }
}

TEST(RukaCasana, NeutrallyBuoyantElementIsAnElasticBar) {
    // Weight and buoyancy cancel in water (q = 0): a bar of EA 1e6 N and L 10 m pulled by 1e4 N
    // stretches by P L/EA = 0.1 m.
    CableModel m = chain(1, 10.0f, 100.0f, 1e6f, 0.0, -50.0, 10.0, -50.0);
    m.crsrec(2, 1) = 100.0f;  // buoyancy = weight
    m.dofcode(1, 2) = 0;      // node 2 free along x
    m.nforc = 1;
    m.forcdof = {4};
    m.force = {1e4};
    number_equations(m);
    CableWork work;
    int iterations = 0, status = 99;
    RUKA_CASANA(m, line_control(), work, iterations, status);
    ASSERT_EQ(status, 0);
    EXPECT_NEAR(m.coor(1, 2), 10.1, 1e-6);
    EXPECT_NEAR(m.elforc(4, 1), 1e4, 1e-3);
}

// A horizontal current (ux, uy) the same at every depth (one level).
void uniform_current(CableModel& m, float ux, float uy) {
    m.lcur = 1;
    m.ncur = 1;
    m.curlev = {-10.0f};
    m.cuxvel = {ux};
    m.cuyvel = {uy};
}

TEST(RukaCasana, ArtificialStiffnessFromTheMeanDiagonal) {
    // The bar above in one increment with artificial stiffness astif <= 0 and cofac 1: astif becomes
    // the mean diagonal of the first iteration, EA/L = 1e5 N/m (the one free equation), so the
    // stiffness is doubled and every iteration moves half of what is left of the 0.1 m stretch:
    // 0.1/2^k <= tolnor 1e-4 m first at k = 10. Without artificial stiffness the bar, linear along
    // its axis, is solved in the first iteration and seen converged in the second.
    for (const int idiag : {1, 0}) {
        CableModel m = chain(1, 10.0f, 100.0f, 1e6f, 0.0, -50.0, 10.0, -50.0);
        m.crsrec(2, 1) = 100.0f;  // buoyancy = weight: no load
        m.dofcode(1, 2) = 0;
        m.nforc = 1;
        m.forcdof = {4};
        m.force = {1e4};
        number_equations(m);
        CableControl c = line_control();
        c.ipar[1] = idiag;
        c.ipar[2] = 3;         // the whole load at once
        c.rpar[0] = 1.0f;      // cofac
        c.rpar[1] = 0.0f;      // vafac
        c.rpar[4] = -1.0f;     // astif: the mean diagonal
        CableWork work;
        int iterations = 0, status = 99;
        RUKA_CASANA(m, c, work, iterations, status);
        ASSERT_EQ(status, 0);
        EXPECT_EQ(iterations, idiag ? 10 : 2);
        EXPECT_NEAR(m.coor(1, 2), 10.1, 2e-4);
    }
}

TEST(RukaCasana, LateralCurrentPushesTheLineDownstream) {
    // Uniform current of 1 m/s along +y on a chain in water: the nodes move downstream and the end
    // forces balance the drag summed over the elements (F1 + F2 + q L = 0 per element, nodes free).
    CableModel m = chain(10, 150.0f, 300.0f, 1e8f, 0.0, -100.0, 100.0, -20.0);
    m.crsrec(3, 1) = 200.0f;  // normal drag factor
    m.crsrec(4, 1) = 10.0f;
    uniform_current(m, 0.0f, 1.0f);
    CableWork work;
    int iterations = 0, status = 99;
    RUKA_CASANA(m, line_control(), work, iterations, status);
    ASSERT_EQ(status, 0);
    for (int n = 2; n < m.nnod; ++n) EXPECT_GT(m.coor(2, n), 0.5) << n;
    double drag = 0.0;
    for (int e = 1; e <= m.nel; ++e) drag += m.elload(2, e) * m.eleng[static_cast<std::size_t>(e - 1)];
    EXPECT_GT(drag, 100.0 * 150.0 * 0.5);
    EXPECT_NEAR(m.elforc(2, 1) + m.elforc(5, m.nel) + drag, 0.0, 1e-3 * drag);
}

TEST(RukaCasana, CurrentTablesShorterThanTheirCountAreInconsistent) {
    // a three-column profile whose vertical column is short, and a mode the solver does not know
    for (const int lcur : {2, 5}) {
        CableModel m = chain(4, 100.0f, 100.0f, 1e7f, 0.0, -50.0, 80.0, -10.0);
        m.lcur = lcur;
        m.ncur = 3;
        m.curlev = {0.0f, -20.0f, -60.0f};
        m.cuxvel.assign(3, 1.0f);
        m.cuyvel.assign(3, 0.0f);
        m.cuzvel.assign(lcur == 2 ? 2 : 3, 0.0f);
        const FArray<double> before = m.coor;
        CableWork work;
        int iterations = 7, status = 99;
        RUKA_CASANA(m, line_control(), work, iterations, status);
        EXPECT_EQ(status, -2) << lcur;
        EXPECT_EQ(iterations, 0);
        for (int n = 1; n <= m.nnod; ++n)
            for (int k = 1; k <= 3; ++k) EXPECT_EQ(m.coor(k, n), before(k, n));
    }
}

TEST(RukaCasana, InconsistentCurrentLeavesModelUntouched) {
    CableModel m = chain(4, 100.0f, 100.0f, 1e7f, 0.0, -50.0, 80.0, -10.0);
    m.lcur = -1;
    m.ncur = 3;  // one velocity per node needs 5
    m.cuxvel.assign(5, 1.0f);
    m.cuyvel.assign(5, 0.0f);
    m.cuzvel.assign(5, 0.0f);
    const FArray<double> before = m.coor;
    CableWork work;
    int iterations = 7, status = 99;
    RUKA_CASANA(m, line_control(), work, iterations, status);
    EXPECT_EQ(status, -2);
    for (int n = 1; n <= m.nnod; ++n)
        for (int k = 1; k <= 3; ++k) EXPECT_EQ(m.coor(k, n), before(k, n));
    EXPECT_TRUE(m.elforc.empty());
}

TEST(RukaCasana, PrintsOnlyAtPrintLevelOneOnAPositiveUnit) {
    // The model table at print level 1, the error text of a refused current on any positive unit.
    UnitOpen scratch;
    scratch.status = "SCRATCH";
    ASSERT_EQ(unit_open(41, scratch), 0);
    CableModel m = chain(2, 100.0f, 100.0f, 1e7f, 0.0, -50.0, 80.0, -10.0);
    CableControl c = line_control();
    c.print_unit = 41;
    c.print_level = 1;
    CableWork work;
    int iterations = 0, status = 99;
    RUKA_CASANA(m, c, work, iterations, status);
    ASSERT_EQ(status, 0);
    c.print_level = 0;
    m.lcur = -1;
    m.ncur = 2;
    RUKA_CASANA(m, c, work, iterations, status);
    ASSERT_EQ(status, -2);
    ASSERT_EQ(unit_rewind(41), 0);
    std::vector<std::string> lines;
    std::string line;
    while (unit_read(41, line) == 0) lines.push_back(line);
    unit_close(41);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(), " Cable system data");
    EXPECT_EQ(lines.back(), " *** RUKA_CASANA: inconsistent current table");
}

TEST(RukaCasana, CurrentModeWithoutLevelsRunsWithoutCurrent) {
    CableModel m = chain(4, 100.0f, 100.0f, 1e7f, 0.0, -50.0, 80.0, -10.0);
    m.lcur = 1;
    m.ncur = 0;
    CableWork work;
    int iterations = 0, status = 99;
    RUKA_CASANA(m, line_control(), work, iterations, status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(m.lcur, 0);
}

TEST(RukaCasana, ModelWithoutFreeDegreesOfFreedom) {
    CableModel m = chain(1, 100.0f, 1000.0f, 1e8f, 0.0, 0.0, 80.0, 50.0);
    ASSERT_EQ(m.neq, 0);
    CableControl c = line_control();
    c.trace_mode = 1;
    CableWork work;
    int iterations = 0, status = 99;
    RUKA_CASANA(m, c, work, iterations, status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(work.trace.size(), 1u);
    EXPECT_EQ(m.coor(1, 2), 80.0);
    // the end forces are still those of the element (the single-element reference of the element test)
    EXPECT_NEAR(m.elforc(1, 1), -57131.10, 0.01);
}

TEST(RukaCasana, ModelArraysOutOfRangeAreRefused) {
    CableModel m = chain(4, 100.0f, 100.0f, 1e7f, 0.0, -50.0, 80.0, -10.0);
    m.inod(2, 3) = 9;  // no such node
    CableWork work;
    int iterations = 0, status = 99;
    RUKA_CASANA(m, line_control(), work, iterations, status);
    EXPECT_EQ(status, -3);
    m = chain(4, 100.0f, 100.0f, 1e7f, 0.0, -50.0, 80.0, -10.0);
    m.nband = 3;  // narrower than the numbering needs
    RUKA_CASANA(m, line_control(), work, iterations, status);
    EXPECT_EQ(status, -3);
    m = chain(4, 100.0f, 100.0f, 1e7f, 0.0, -50.0, 80.0, -10.0);
    m.nband = m.neq + 1;  // wider than the system: nothing to hold but neq by nband to allocate
    RUKA_CASANA(m, line_control(), work, iterations, status);
    EXPECT_EQ(status, -3);
}

CableModel spring_model();  // below: one free x degree of freedom held by a spring

TEST(RukaCasana, SpringTableBeyondItsArrayIsRefused) {
    // 2 np values from the first index must lie in the table; np = 2^30 makes 2 np wrap round in
    // 32 bits, which must not pass for a small need
    for (const int np : {2, 1 << 30}) {
        CableModel m = spring_model();
        m.sprtyp(1, 1) = np;
        CableWork work;
        int iterations = 0, status = 99;
        RUKA_CASANA(m, line_control(), work, iterations, status);
        EXPECT_EQ(status, -3) << np;
    }
}

TEST(RukaCasana, BottomSpringsNeedTheBandOfEveryNode) {
    // A node without elements, free in x, y and z above an inclined bottom: its springs couple its
    // three equations, so a band of 1 (all the elements need) is too narrow for it.
    CableModel m = spring_model();
    m.dofcode(2, 3) = 0;
    m.dofcode(3, 3) = 0;
    number_equations(m);
    ASSERT_EQ(m.neq, 3);
    m.nband = 1;
    m.ibot = 1;
    m.botdat = {0, 0, -100, 0, 0.6f, 0.8f, 1000, 0.1f, 0};
    CableWork work;
    int iterations = 0, status = 99;
    RUKA_CASANA(m, line_control(), work, iterations, status);
    EXPECT_EQ(status, -3);
}

TEST(RukaCasana, BodyHangingFromAnElementInACurrent) {
    // A 50 m element (w 100 N/m in water, EA 1e6 N) hangs from the fixed node (0, 0, -10) with a
    // body at its free end: weight 2000 N, buoyancy 500 N. By hand, without current the body pulls
    // 1500 N down and the element stretches by (1500 L + w L^2/2)/EA = 0.2 m: the end sits at
    // z = -60.2 and the upper node holds 6500 N. A uniform current of 1 m/s along x with a body
    // drag coefficient of 300 adds 300 N along x; node equilibrium then gives the end forces
    // F2 = (300, 0, -1500) and F1 = -F2 - q L = (-300, 0, 6500), and the end lies where the
    // textbook elastic catenary of H = 300 N, V1 = 6500 N puts it.
    for (const bool current : {false, true}) {
        CableModel m = chain(1, 50.0f, 100.0f, 1e6f, 0.0, -10.0, 0.0, -60.0);
        for (int k = 1; k <= 3; ++k) m.dofcode(k, 2) = 0;
        number_equations(m);
        m.nbody = 1;
        m.nbtyp = 1;
        m.body.resize(2, 1);
        m.body(1, 1) = 2;
        m.body(2, 1) = 1;
        m.bodtyp.resize(3, 1);
        m.bodtyp(1, 1) = 2000.0f;
        m.bodtyp(2, 1) = 500.0f;
        m.bodtyp(3, 1) = current ? 300.0f : 0.0f;
        if (current) uniform_current(m, 1.0f, 0.0f);
        CableWork work;
        int iterations = 0, status = 99;
        RUKA_CASANA(m, line_control(), work, iterations, status);
        ASSERT_EQ(status, 0) << current;
        const double H = current ? 300.0 : 0.0, V1 = 6500.0, w = 100.0, L = 50.0, EA = 1e6, V2 = w * L - V1;
        double X = 0.0, Z = -(1500.0 * L + 0.5 * w * L * L) / EA - L;
        if (current) {
            X = H * L / EA + H / w * (std::asinh(V1 / H) + std::asinh(V2 / H));
            Z = (std::hypot(H, V2) - std::hypot(H, V1)) / w + (V2 * V2 - V1 * V1) / (2.0 * EA * w);
        }
        EXPECT_NEAR(m.coor(1, 2), X, 1e-4) << current;
        EXPECT_NEAR(m.coor(2, 2), 0.0, 1e-9) << current;
        EXPECT_NEAR(m.coor(3, 2), -10.0 + Z, 1e-4) << current;
        EXPECT_NEAR(m.elforc(1, 1), -H, 0.05) << current;
        EXPECT_NEAR(m.elforc(3, 1), V1, 0.05) << current;
        EXPECT_NEAR(m.elforc(6, 1), V2, 0.05) << current;
    }
}

// One free x degree of freedom (node 3) with a linear spring of 1000 N/m and a force of 1000 N:
// equilibrium at x = 1 m. The element between the fixed nodes 1 and 2 takes no part.
CableModel spring_model() {
    CableModel m = chain(1, 10.0f, 10.0f, 1e6f, 0.0, 0.0, 9.0, 0.0);
    m.nnod = 3;
    FArray<double> coor(3, 3);
    for (int n = 1; n <= 2; ++n)
        for (int k = 1; k <= 3; ++k) coor(k, n) = m.coor(k, n);
    coor(1, 3) = 0.0;
    m.coor = coor;
    m.dofcode.resize(3, 3, 1, 1);
    m.dofcode(1, 3) = 0;
    m.nsprit = 1;
    m.nspri = 1;
    m.spring.resize(2, 1);
    m.spring(1, 1) = 7;
    m.spring(2, 1) = 1;
    m.sprtyp.resize(2, 1);
    m.sprtyp(1, 1) = 1;
    m.sprtyp(2, 1) = 1;
    m.sprtab = {-1000.0, 0.0};
    m.nforc = 1;
    m.forcdof = {7};
    m.force = {1000.0};
    number_equations(m);
    m.nband = 1;
    return m;
}

struct SpringRun {
    CableModel m;
    CableWork work;
    int iterations = 0, status = 99;
};

SpringRun run_spring(const CableControl& c) {
    SpringRun r{spring_model(), {}, 0, 99};
    CableControl traced = c;
    traced.trace_mode = 1;
    RUKA_CASANA(r.m, traced, r.work, r.iterations, r.status);
    return r;
}

TEST(Cabsol, AdaptiveIncrementDoublesAfterQuickIncrements) {
    // A linear system converges in 2 iterations per increment, so every increment doubles the
    // next one up to dsmax 0.25: 0.05, 0.1, 0.2, 0.25, 0.25 leave 0.15, which the last one applies.
    const SpringRun r = run_spring(line_control());
    ASSERT_EQ(r.status, 0);
    const float ds[] = {0.05f, 0.1f, 0.2f, 0.25f, 0.25f, 0.15f};
    const float left[] = {0.95f, 0.85f, 0.65f, 0.4f, 0.15f, 0.0f};
    ASSERT_EQ(r.work.trace.size(), 6u);
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_NEAR(r.work.trace[i].ds, ds[i], 1e-6f) << i;
        EXPECT_NEAR(r.work.trace[i].remaining, left[i], 1e-6f) << i;
        EXPECT_EQ(r.work.trace[i].iterations, 2) << i;
    }
    EXPECT_NEAR(r.m.coor(1, 3), 1.0, 1e-12);
    EXPECT_EQ(r.iterations, 12);
}

TEST(Cabsol, AdaptiveIncrementHalvesAfterSlowIncrements) {
    // An artificial diagonal stiffness equal to the spring's (astif 1000, cofac 1) halves the error in
    // every iteration: an increment of ds leaves steps ds/2^k, so with tolinc 1e-4 m the first
    // increment (0.05 m) takes 9 iterations, the next (0.025 m) 8, and both halve the step.
    CableControl c = line_control();
    c.ipar[1] = 999;     // idiag
    c.rpar[0] = 1.0f;    // cofac
    c.rpar[4] = 1000.0f; // astif
    c.incpar[1] = 1e-4f; // tolinc
    c.tolnor = 1e-4f;
    const SpringRun r = run_spring(c);
    ASSERT_EQ(r.status, 0);
    ASSERT_GE(r.work.trace.size(), 4u);
    EXPECT_EQ(r.work.trace[0].iterations, 9);
    EXPECT_FLOAT_EQ(r.work.trace[1].ds, 0.025f);
    EXPECT_EQ(r.work.trace[1].iterations, 8);
    EXPECT_FLOAT_EQ(r.work.trace[2].ds, 0.0125f);
    for (std::size_t i = 0; i + 1 < r.work.trace.size(); ++i) EXPECT_GE(r.work.trace[i].ds, 0.01f);
    EXPECT_NEAR(r.m.coor(1, 3), 1.0, 2e-4);
}

TEST(Cabsol, ConstantIncrementsAndStepClamps) {
    struct Case { int incmet; float ds; std::size_t increments; float first_ds; };
    const Case cases[] = {
        {1, 0.01f, 100, 0.01f},  // 100 increments of 0.01, the last one applies the remainder
        {1, 5.0f, 1, 1.0f},      // lowered to 1: one increment
        {1, 0.0f, 10000, 1e-4f}, // raised to 0.0001
        {3, 0.3f, 1, 1.0f},      // other methods: the whole load at once
    };
    for (const Case& k : cases) {
        CableControl c = line_control();
        c.ipar[2] = k.incmet;
        c.incpar[0] = k.ds;
        const SpringRun r = run_spring(c);
        ASSERT_EQ(r.status, 0) << k.ds;
        // N = nint(1/ds) increments; the single-precision remainder stays above 0 until the N-th
        ASSERT_EQ(r.work.trace.size(), k.increments) << k.ds;
        EXPECT_FLOAT_EQ(r.work.trace.front().ds, k.first_ds) << k.ds;
        // the last one applies what is left: one step of 0.01 up to single-precision sums of 99 steps
        if (k.increments == 100) {
            EXPECT_NEAR(r.work.trace.back().ds, 0.01f, 1e-5f);
        }
        EXPECT_EQ(r.work.trace.back().remaining, 0.0f);
        EXPECT_NEAR(r.m.coor(1, 3), 1.0, 1e-9) << k.ds;
        // a single increment forms no initial residual
        if (k.increments == 1) {
            for (double v : r.work.initial_residual) EXPECT_EQ(v, 0.0);
        }
    }
}

TEST(Cabsol, StepsThatAreNotNumbersTakeTheSmallestStep) {
    // ds or dsmin not a number count as 0: raised to 0.0001, so the loop has a finite count
    CableControl c = line_control();
    c.incpar[0] = std::nanf("");
    c.incpar[2] = std::nanf("");
    c.incpar[3] = 0.5f;
    const SpringRun r = run_spring(c);
    ASSERT_EQ(r.status, 0);
    ASSERT_FALSE(r.work.trace.empty());
    EXPECT_FLOAT_EQ(r.work.trace.front().ds, 1e-4f);
    EXPECT_NEAR(r.m.coor(1, 3), 1.0, 1e-9);
}

TEST(Cabsol, DecreasingArtificialStiffness) {
    // Retry parameters: 100 increments of 0.01 m with astif 1000 N/m (the spring's stiffness; the
    // mean diagonal would be taken before the spring is added) and cofac scaled by (N - i)/N.
    // Increment 1 contracts the error by c = 0.99/1.99 per iteration: steps 0.01 (1 - c) c^(k-1)
    // reach tolinc 0.001 at k = 4. Without the switch cofac stays 1 (c = 1/2).
    for (const int decreasing : {1, 0}) {
        CableControl c = retry_control();
        c.decreasing_factor = decreasing;
        c.rpar[4] = 1000.0f;
        const SpringRun r = run_spring(c);
        ASSERT_EQ(r.status, 0);
        ASSERT_EQ(r.work.trace.size(), 100u);
        EXPECT_EQ(r.work.trace.front().iterations, 4);
        // increment 99 (idiag 99 still adds the stiffness) has cofac 0.01 left: c ~ 0.01, 2 iterations;
        // with cofac 1 the error of about 0.0106 m halves per iteration: 4 iterations
        EXPECT_EQ(r.work.trace[98].iterations, decreasing ? 2 : 4);
        EXPECT_EQ(r.work.trace.back().iterations, 2);  // beyond idiag: plain Newton
        EXPECT_NEAR(r.m.coor(1, 3), 1.0, 1e-4);
    }
}

TEST(Cabsol, IterationLimitZeroStillIterates) {
    // maxit 0 allows one Newton iteration: the linear system is solved, but convergence is only
    // seen in a second iteration, so the increment reports no convergence (status 1).
    CableControl c = line_control();
    c.ipar[0] = 0;
    c.ipar[2] = 3;
    const SpringRun r = run_spring(c);
    EXPECT_EQ(r.status, 1);
    EXPECT_NEAR(r.m.coor(1, 3), 1.0, 1e-12);
}

TEST(Cabsol, ResidualConvergenceTest) {
    // icon 2: converged when the residual before the update is below tolnor: after the first
    // solution of the linear system it is round-off, in the second iteration.
    CableControl c = line_control();
    c.icon = 2;
    c.ipar[2] = 3;
    const SpringRun r = run_spring(c);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.iterations, 2);
}

TEST(RukaCasana, BottomModeThreeRunsTwoPasses) {
    CableControl c = line_control();
    c.ipar[2] = 1;          // pass 1: constant increments of 0.5
    c.incpar[0] = 0.5f;
    c.ipar[5] = 1;          // pass 2: constant increments of 0.25
    c.incpar[4] = 0.25f;
    SpringRun r{spring_model(), {}, 0, 99};
    r.m.ibot = 3;
    r.m.botdat = {0, 0, -1000, 0, 0, 1, 0, 0.1f, 0};
    c.trace_mode = 1;
    RUKA_CASANA(r.m, c, r.work, r.iterations, r.status);
    ASSERT_EQ(r.status, 0);
    // pass 2 starts in equilibrium: its increments have nothing left to apply but still run
    ASSERT_EQ(r.work.trace.size(), 2u + 4u);
    EXPECT_FLOAT_EQ(r.work.trace[0].ds, 0.5f);
    EXPECT_FLOAT_EQ(r.work.trace[2].ds, 0.25f);
    r.m = spring_model();
    r.m.ibot = 2;
    r.m.botdat = {0, 0, -1000, 0, 0, 1, 0, 0.1f, 0};
    r.work.trace.clear();
    RUKA_CASANA(r.m, c, r.work, r.iterations, r.status);
    EXPECT_EQ(r.work.trace.size(), 2u);
}

TEST(ArtificialStiffness, DecayLaws) {
    struct Case { int ipred; float pred; int k, maxit; float f; };
    const Case cases[] = {
        {1, 2.0f, 1, 10, 1.0f},      // the first iteration always takes the full factor
        {1, 2.0f, 3, 10, 1.0f / 9},  // k^-pred
        {2, 2.0f, 3, 10, 1.0f / 8},  // pred^-k
        {2, 0.5f, 100, 10, 0.0f},    // 0.5^-100 = 2^100 would be formed: guarded
        {1, -3.0f, 1000, 10, 0.0f},  // k^3 growing without bound: guarded
        {2, 0.0f, 2, 10, 0.0f},      // no decay law for pred <= 0
        {1, -1.0f, 2, 10, 0.0f},
        {3, 0.0f, 5, 10, 1.0f},      // (e^1 - 1)/(e - 1)
        {3, 1.0f, 5, 10, 0.3775407f},// (e^0.5 - 1)/(e - 1)
        {3, 1.0f, 20, 10, 0.0f},     // past the limit: (e^0 - 1)/(e - 1)
    };
    for (const Case& c : cases)
        EXPECT_NEAR(artificial_stiffness_factor(c.ipred, c.pred, c.k, c.maxit), c.f, 1e-6f)
            << c.ipred << " " << c.pred << " " << c.k;
}

TEST(Cabsk3, TouchDownElementLiesOnTheBedNotOnWhereItsEndSankIntoIt) {
    // 3 m of chain (w 1200 N/m) touching down on the bed z = -100 from its end 1, which the bed's springs
    // have let sink 0.2 mm, while the load of the elements on the bed is reduced. Where end 2 lies as the
    // element laid on the bed and hanging 1.7 m from it (H 600 N, nearly inextensible), the closed-form
    // catenary touching down on the bed itself: 1.3 m on the bed, end 2 holding (H, 0, w 1.7). Where end 2
    // lies on the bed 3.0003 m on (EA 454 MN), the element lies on it: a bar of tension EA (3.0003 / 3 - 1)
    // = 45.4 kN, and 12 N more where the 1 % of its weight left on it (q 12 N/m) shortens its chord by
    // q^2 L^3 / (24 T^2), holding that load half at each end, 18 N, and the tension's share down to end 1,
    // 0.2 mm lower. From the plane its end sank to, the first used to lay 0.2 mm more of rise, the second
    // to hang 0.12 m from it (its end 2 holding 148 N).
    const double w = 1200.0, L = 3.0, a = 600.0 / w;
    const double bar = 4.54e8 * (3.0003 / L - 1.0), q = 0.01 * w;
    const double taut = bar + 4.54e8 / L * q * q * L * L * L / (24.0 * bar * bar);
    const struct {
        double EA, x, z;      // end 2 (m)
        double laid;          // length on the bed (m); 0 lying on it
        double fx, fz, tol_x, tol_z;  // end 2's hold (N)
    } cases[] = {{1e16, 1.3 + a * std::asinh(1.7 / a), -100.0 + std::hypot(a, 1.7) - a, 1.3, 600.0, w * 1.7, 0.01, 0.01},
                 {4.54e8, 3.0003, -100.0, 0.0, taut, 0.5 * q * L + taut * 0.0002 / 3.0003, 2.0, 0.1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.laid);
        CableModel m;
        m.nel = 1;
        m.nnod = 2;
        m.coor.resize(3, 2);
        m.coor(3, 1) = -100.0002;
        m.coor(1, 2) = c.x;
        m.coor(3, 2) = c.z;
        m.inod.resize(2, 1);
        m.inod(1, 1) = 1;
        m.inod(2, 1) = 2;
        m.icrsmt = {1};
        m.eleng = {static_cast<float>(L)};
        m.ea = {static_cast<float>(c.EA)};
        m.ieqn.resize(3, 2);  // both ends held: nothing assembled
        m.elforc.resize(6, 1);
        m.elload.resize(3, 1);
        m.elload(3, 1) = static_cast<float>(-w);
        m.ibot = 2;
        m.botdat = {0, 0, -100, 0, 0, 1, 1.0e7f, 0.1f, 0};
        m.contact_factor = 0.01f;
        m.laid_touchdown = 1;
        m.contact = {0};
        m.bed_end = {1};
        FArray<double> K(1, 1);
        std::vector<double> R(1, 0.0);
        int status = -9;
        CABSK3(m, 1e-16f, 0, K, R, 0, status);
        ASSERT_EQ(status, 0);
        EXPECT_NEAR(m.bed_laid[0], c.laid, 1e-6);
        EXPECT_NEAR(m.elforc(4, 1), c.fx, c.tol_x);
        EXPECT_NEAR(m.elforc(5, 1), 0.0, 1e-6);
        EXPECT_NEAR(m.elforc(6, 1), c.fz, c.tol_z);
    }
}

TEST(RukaCasana, LyingElementsLiftedOffTheBedAreMarkedAgain) {
    // The line of the hanging chain above (600 m of 500 N/m, anchor (0, -400), fairlead (500, -100)) starts
    // from lying on the bed z = -400 up to 400 m, its last element rising to the fairlead, with the load of
    // the touching elements reduced and touch-down elements laid on the bed, all in one increment: the
    // elements are marked as lying on the bed from the start geometry, and the equilibrium lifts every one
    // of them off it (Va 15.7 kN upwards at the anchor, 9.9 kN with EA 1e8 N). Reference: the suspended elastic catenary, as there,
    // which no lying element's lumped load or reduced sag can give.
    const int nel = 6;
    const double L = 600.0, w = 500.0;
    for (const float EA : {5e8f, 1e8f}) {
        SCOPED_TRACE(EA);
        double H, Va;
        solve_catenary(500.0, 300.0, L, w, EA, H, Va);
        ASSERT_GT(Va, 5e3);  // the line rises from the anchor: nothing lies on the bed
        CableModel m = chain(nel, 600.0f, 500.0f, EA, 0.0, -400.0, 500.0, -100.0);
        for (int n = 1; n <= nel; ++n) {
            m.coor(1, n) = 80.0 * (n - 1);
            m.coor(3, n) = -400.0;
        }
        m.ibot = 2;
        m.botdat = {0, 0, -400, 0, 0, 1, 3e5f, 0.1f, 1e-6f};
        m.load_reduction = 1;
        m.contact_factor = 0.001f;
        m.laid_touchdown = 1;
        CableControl c = line_control();
        c.ipar[2] = 1;       // constant increments
        c.incpar[0] = 1.0f;  // of the whole load
        CableWork work;
        int iterations = 0, status = 99;
        RUKA_CASANA(m, c, work, iterations, status);
        ASSERT_EQ(status, 0);
        for (int n = 1; n <= m.nnod; ++n) {
            double x, z;
            catenary_point(H, Va, w, EA, L * (n - 1) / nel, x, z);
            EXPECT_NEAR(m.coor(1, n), x, 1e-3) << "node " << n;
            EXPECT_NEAR(m.coor(3, n), -400.0 + z, 1e-3) << "node " << n;
        }
        for (int e = 1; e <= nel; ++e) EXPECT_EQ(m.contact[static_cast<std::size_t>(e - 1)], 0) << "element " << e;
        EXPECT_NEAR(std::hypot(m.elforc(4, nel), m.elforc(6, nel)), std::hypot(H, Va + w * L), 5.0);
    }
}

TEST(Dofnum, CodesToEquationNumbers) {
    const int codes[] = {0, 1, -4, 0, 7, 0};
    int ieqn[] = {9, 9, 9, 9, 3, 9};
    int neq = 0, npres = 0, nfix = 0;
    DOFNUM(codes, 6, ieqn, neq, npres, nfix);
    const int expected[] = {1, 0, -4, 2, 3, 3};  // code 7 leaves its number alone
    for (int i = 0; i < 6; ++i) EXPECT_EQ(ieqn[i], expected[i]) << i;
    EXPECT_EQ(neq, 3);
    EXPECT_EQ(npres, 1);
    EXPECT_EQ(nfix, 1);
}

}  // namespace
}  // namespace pelhor

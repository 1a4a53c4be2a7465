#include "linedynamics/system_assembly.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "../cable/suspended_chain.h"
#include "cable/cable_solver.h"
#include "line_fixture.h"
#include "linedynamics/element_mass.h"
#include "linedynamics/element_stiffness.h"
#include "linedynamics/skyline_solver.h"
#include "numerics/lapack.h"

namespace pelhor {
namespace {

using test::OUT_UNIT;
using Lines = std::vector<std::string>;

const double PI = 3.14159265358979323846;

class Assembly : public ::testing::Test {
protected:
    void SetUp() override { TEPUSW.reset(); }
};

// The taut line: stretched length 1000 m at 1e6 N in every node, EA 1e9 N, w 981 N/m with r = 1
// (100 kg/m, no displaced volume), D 0.1 m, 50 elements, from the anchor 500 m deep along an oblique
// axis (it stays under water).
const std::array<double, 3> TAUT_AXIS = {0.9 * std::cos(PI / 6), 0.9 * std::sin(PI / 6), std::sqrt(1 - 0.81)};

test::LineModel taut_line(int nel, bool consistent = true) {
    const FArray<double> nodes = test::straight_nodes(nel, {0, 0, -500}, TAUT_AXIS, 1000.0);
    LineInput in = test::line_input({test::taut_segment(nel)}, nodes, std::vector<double>(static_cast<std::size_t>(nel + 1), 1e6));
    if (consistent) return test::LineModel(std::move(in));
    // the lumped option
    test::LineModel lumped(in);
    lumped.ICTRL(46) = 0;
    BUILDSYS(lumped.ICTRL, lumped.topology, lumped.model, lumped.input.IBUOY, lumped.input.RBUOY, lumped.system,
             OUT_UNIT, lumped.status);
    return lumped;
}

double rigid_mass(const test::LineModel& m, const std::array<double, 3>& u) {
    double sum = 0.0;
    for (int e = 1; e <= m.ICTRL(69); ++e) {
        for (int j = 1; j <= 6; ++j) {
            for (int i = 1; i <= 6; ++i) sum += u[(i - 1) % 3] * m.system.EMATM(6 * (j - 1) + i, e) * u[(j - 1) % 3];
        }
    }
    return sum;
}

TEST_F(Assembly, RigidTranslationsCarryTheLineMass) {
    // m L0 along the line, (m + Ma) L0 across it (Ma = rho pi D^2/4 = 8.050331 kg/m), with
    // L0 = 1000 EA/(EA + T) = 999.000999 m
    test::LineModel m = taut_line(50);
    ASSERT_EQ(m.status, 0);
    double L0 = 0.0;
    for (int e = 1; e <= 50; ++e) L0 += m.model.ELGEO(1, e);
    const double mass = m.model.SEGPRP(3, 1), added = m.model.SEGPRP(12, 1);
    const std::array<double, 3> across = {-TAUT_AXIS[1] / 0.9, TAUT_AXIS[0] / 0.9, 0.0};
    EXPECT_NEAR(rigid_mass(m, TAUT_AXIS), mass * L0, 1e-9 * mass * L0);
    EXPECT_NEAR(rigid_mass(m, across), (mass + added) * L0, 1e-9 * (mass + added) * L0);
    EXPECT_NEAR(rigid_mass(m, TAUT_AXIS), 99900.0999, 1e-6 * 99900.0999);
    EXPECT_NEAR(rigid_mass(m, across), 107942.389, 1e-6 * 107942.389);
}

TEST_F(Assembly, TautLineFrequenciesAreThoseOfTheString) {
    // f_n = n/(2 l) sqrt(T/mu), mu = (m + Ma) L0/l = 107.94239 kg/m: 0.0481254, 0.0962507, 0.1443761 Hz,
    // each twice (two transverse directions); the axial modes lie near 1.6 Hz.
    const test::LineModel m = taut_line(50);
    ASSERT_EQ(m.status, 0);
    const int n = m.neq();
    std::vector<double> K = test::dense(m.system.SKYK, m.topology.MSKY, n);
    std::vector<double> M = test::dense(m.system.SKYM, m.topology.MSKY, n);
    std::vector<double> w(static_cast<std::size_t>(n)), work(64 * static_cast<std::size_t>(n));
    int info = -99;
    DSYGV(1, 'N', 'U', n, K, n, M, n, w, work, static_cast<int>(work.size()), info);
    ASSERT_EQ(info, 0);
    const double f[] = {0.0481254, 0.0962507, 0.1443761};
    for (int k = 0; k < 3; ++k) {
        const double f1 = std::sqrt(w[static_cast<std::size_t>(2 * k)]) / (2 * PI);
        const double f2 = std::sqrt(w[static_cast<std::size_t>(2 * k + 1)]) / (2 * PI);
        EXPECT_NEAR(f1, f[k], 0.002 * f[k]) << k;
        EXPECT_NEAR(f2, f1, 1e-9 * f1) << k;
        EXPECT_GT(f1, f[k]);  // the discrete string is a little stiffer
    }
    // this mesh with the consistent mass: 0.0481333, 0.0963141, 0.1445899 Hz
    EXPECT_NEAR(std::sqrt(w[0]) / (2 * PI), 0.0481333, 1e-7);
    EXPECT_NEAR(std::sqrt(w[2]) / (2 * PI), 0.0963141, 1e-7);
    EXPECT_NEAR(std::sqrt(w[4]) / (2 * PI), 0.1445899, 1e-7);
    EXPECT_GT(std::sqrt(w[6]) / (2 * PI), 0.19);
}

TEST_F(Assembly, LumpedMassKeepsTheTotals) {
    test::LineModel m = taut_line(10, false);
    ASSERT_EQ(m.status, 0);
    ASSERT_EQ(m.system.SKYM.size(), static_cast<std::size_t>(m.neq()));
    // every free node carries one element length of mass in each global direction (lumped in single
    // precision)
    const double L0 = m.model.ELGEO(1, 1), mass = m.model.SEGPRP(3, 1), added = m.model.SEGPRP(12, 1);
    double want[3];
    for (int j = 0; j < 3; ++j) {
        const double along = TAUT_AXIS[static_cast<std::size_t>(j)] * TAUT_AXIS[static_cast<std::size_t>(j)];
        want[j] = L0 * (mass + added * (1.0 - along));
    }
    for (int e = 1; e <= m.neq(); ++e) {
        EXPECT_NEAR(m.system.SKYM[static_cast<std::size_t>(e - 1)], want[(e - 1) % 3], 1e-6 * want[(e - 1) % 3]) << e;
    }
}

TEST_F(Assembly, StaticTensionIsKept) {
    // every element's tangent stiffness starts from the node tensions it was built from: one modulus,
    // and a tabulated curve (strains 0, 0.01, 0.02; tensions 0, 1e6, 3e6 N) at 2e6 N
    test::Segment one, tab;
    one.elements = tab.elements = 5;
    tab.strains = {0.0f, 0.01f, 0.02f};
    tab.tensions = {0.0f, 1e6f, 3e6f};
    const FArray<double> nodes = test::straight_nodes(10, {0, 0, -300}, {0.6, 0.0, 0.8}, 200.0);
    std::vector<double> tensions(11);
    for (int n = 0; n <= 10; ++n) tensions[static_cast<std::size_t>(n)] = n <= 5 ? 1e6 + 1e4 * n : 2e6;
    test::LineModel m(test::line_input({one, tab}, nodes, tensions));
    ASSERT_EQ(m.status, 0);
    for (int e = 1; e <= 10; ++e) {
        const double Tm = 0.5 * (tensions[static_cast<std::size_t>(e - 1)] + tensions[static_cast<std::size_t>(e)]);
        EXPECT_NEAR(m.system.ELM16(1, e), Tm, 1e-6 * Tm) << e;
    }
    EXPECT_NEAR(m.system.ELM16(7, 10), 0.015, 1e-7);
}

TEST_F(Assembly, SlackLineFollowsTheElasticCatenary) {
    // 600 m of 500 N/m in water, EA 5e8 N, fairlead 500 m out and 300 m above the anchor, 60
    // elements, its static shape and tensions from the cable solver (the closed-form catenary of the
    // cable tests is the reference). A unit horizontal fairlead
    // offset away from the anchor (K_ff u = -K_fp u_p) raises the top element's tension by the
    // elastic catenary's dT/dX at the element's midpoint (s = 595 m): 7226.1 N/m.
    const int nel = 60;
    const double w = 500.0, EA = 5e8, L = 600.0;
    CableModel c = test::chain(nel, static_cast<float>(L), static_cast<float>(w), static_cast<float>(EA), 0.0, -400.0,
                               500.0, -100.0);
    CableWork work;
    int iterations = 0, status = 99;
    RUKA_CASANA(c, test::line_control(), work, iterations, status);
    ASSERT_EQ(status, 0);

    std::vector<double> tensions(static_cast<std::size_t>(nel + 1));
    tensions[0] = std::hypot(c.elforc(1, 1), c.elforc(2, 1), c.elforc(3, 1));
    for (int n = 2; n <= nel + 1; ++n) {
        tensions[static_cast<std::size_t>(n - 1)] = std::hypot(c.elforc(4, n - 1), c.elforc(5, n - 1), c.elforc(6, n - 1));
    }
    EXPECT_NEAR(tensions.back(), 406581.0, 5.0);
    test::Segment seg;
    seg.elements = nel;
    seg.w = static_cast<float>(w);
    seg.E = test::modulus_for(static_cast<float>(EA), seg.D);
    test::LineModel m(test::line_input({seg}, c.coor, tensions));
    ASSERT_EQ(m.status, 0);

    const int neq = m.neq();
    std::vector<double> a(2 * m.system.SKYK.size(), 0.0), b(2 * static_cast<std::size_t>(neq), 0.0);
    for (std::size_t i = 0; i < m.system.SKYK.size(); ++i) a[2 * i] = m.system.SKYK[i];
    for (int e = 1; e <= neq; ++e) b[2 * static_cast<std::size_t>(e - 1)] = -m.system.RCOUP[static_cast<std::size_t>(3 * neq + e - 1)];
    COMSOL(a, b, m.topology.MSKY, 1e-6, 2 * neq, 1, OUT_UNIT, 3, status);
    ASSERT_EQ(status, 0);
    // the top element's displacements: node 60 from the solution, node 61 the unit offset
    double u[6] = {0, 0, 0, 1, 0, 0};
    for (int k = 1; k <= 3; ++k) u[k - 1] = b[2 * static_cast<std::size_t>(m.topology.MEQNO(3 * (nel - 1) + k) - 1)];
    double force = 0.0;
    for (int i = 1; i <= 6; ++i) force += m.system.EMATT(i, nel) * u[i - 1];
    const double dT = -force;  // the force at node 1 along the element is minus the tension change

    double Hp, Vp, Hm, Vm;
    const double h = 0.01, s = 595.0;
    test::solve_catenary(500.0 + h, 300.0, L, w, EA, Hp, Vp);
    test::solve_catenary(500.0 - h, 300.0, L, w, EA, Hm, Vm);
    const double dTdX = (std::hypot(Hp, Vp + w * s) - std::hypot(Hm, Vm + w * s)) / (2 * h);
    EXPECT_NEAR(dTdX, 7226.1, 0.1);
    EXPECT_NEAR(dT, dTdX, 0.001 * dTdX);
}

TEST_F(Assembly, BottomSpringsOnlyBelowTheContactLevel) {
    // a horizontal two-element line along x: its springs per node in contact are kv L/2 vertical,
    // ka L/2 along x and kl L/2 across
    FArray<int> ictrl(100);
    ictrl(69) = 2;
    SkylineTopology t;
    int status = 99;
    BUILDFEM(ictrl, t, OUT_UNIT, status);
    ASSERT_EQ(status, 0);
    struct Case { double z1, z2, z3; double kz; };  // z of the three nodes, the expected middle-node vertical spring
    const float kv = 100, ka = 1, kl = 50, level = -10, Deq = 2;  // contact level -9
    const Case cases[] = {{-9, -9, -9, 0}, {-9, -9.001, -9, 2 * 100 * 0.5 * 4}, {-8, -9.5, -8, 2 * 100 * 0.5 * std::sqrt(18.25)}};
    for (const Case& c : cases) {
        FArray<double> x(3, 3);
        x(1, 2) = 4, x(1, 3) = 8;
        x(3, 1) = c.z1, x(3, 2) = c.z2, x(3, 3) = c.z3;
        std::vector<double> K(static_cast<std::size_t>(t.SOLCTL(12)), 0.0), R(3 * 6, 0.0);
        for (int e = 1; e <= 2; ++e) {
            BOTSTIFF(e, kv, ka, kl, SeaBed{level}, Deq, t, x, K, R, OUT_UNIT, status);
            ASSERT_EQ(status, 0);
        }
        EXPECT_NEAR(K[static_cast<std::size_t>(t.MSKY(3) - 1)], c.kz, 1e-6 * (1 + c.kz)) << c.z2;
        EXPECT_NEAR(K[0], c.kz == 0 ? 0.0 : 2 * ka * 0.5 * 4, 1e-9) << c.z2;  // along x: axial
        EXPECT_NEAR(K[static_cast<std::size_t>(t.MSKY(2) - 1)], c.kz == 0 ? 0.0 : 2 * kl * 0.5 * 4, 1e-9) << c.z2;
        EXPECT_TRUE(std::all_of(R.begin(), R.end(), [](double v) { return v == 0.0; }));
    }
    // a vertical element never gets springs
    FArray<double> v(3, 3);
    v(3, 1) = -30, v(3, 2) = -20, v(3, 3) = -10;
    std::vector<double> K(static_cast<std::size_t>(t.SOLCTL(12)), 0.0), R(18, 0.0);
    BOTSTIFF(1, kv, ka, kl, SeaBed{}, 2.0f, t, v, K, R, OUT_UNIT, status);
    EXPECT_TRUE(std::all_of(K.begin(), K.end(), [](double k) { return k == 0.0; }));
}

TEST_F(Assembly, BottomSpringsFollowASlopedBed) {
    // a two-element line lying on a bed rising 10 degrees along y from the anchor (node 1): every node
    // is on the bed, well above the level at the anchor, and carries kv L/2 from each element normal to
    // the bed, ka L/2 along the line in the bed and kl L/2 across it; lifted 0.5 m off the bed, none
    const double a = 10.0 * 3.14159265358979 / 180.0, L = 20.0;
    const float kv = 100, ka = 1, kl = 50, Deq = 0.2f;
    SkylineTopology t = test::chain_topology(2);
    const SeaBed bed{-30.0, 0.0, 0.0, 0.0, 1.0, a};
    for (const double lift : {0.0, 0.5}) {
        FArray<double> x(3, 3);
        for (int n = 1; n <= 3; ++n) {
            x(2, n) = (n - 1) * L * std::cos(a);
            x(3, n) = -30.0 + (n - 1) * L * std::sin(a) + lift;
        }
        std::vector<double> K(static_cast<std::size_t>(t.SOLCTL(12)), 0.0), R(3 * 6, 0.0);
        int status = 99;
        for (int e = 1; e <= 2; ++e) {
            BOTSTIFF(e, kv, ka, kl, bed, Deq, t, x, K, R, OUT_UNIT, status);
            ASSERT_EQ(status, 0);
        }
        // the middle node (equations 1 to 3): its 3 x 3 block from the skyline
        const auto k = [&](int i, int j) {
            const int hi = std::max(i, j), lo = std::min(i, j);
            return K[static_cast<std::size_t>(t.MSKY(hi) - (hi - lo) - 1)];
        };
        const double n[3] = {0.0, -std::sin(a), std::cos(a)}, along[3] = {0.0, std::cos(a), std::sin(a)};
        double knn = 0, kaa = 0, kna = 0;
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) {
                knn += n[i] * k(i + 1, j + 1) * n[j];
                kaa += along[i] * k(i + 1, j + 1) * along[j];
                kna += n[i] * k(i + 1, j + 1) * along[j];
            }
        if (lift > 0.0) {
            EXPECT_EQ(knn, 0.0);
            EXPECT_EQ(kaa, 0.0);
            continue;
        }
        EXPECT_NEAR(knn, 2 * kv * 0.5 * L, 1e-9 * kv * L);
        EXPECT_NEAR(kaa, 2 * ka * 0.5 * L, 1e-9 * kv * L);
        EXPECT_NEAR(kna, 0.0, 1e-9 * kv * L);
        EXPECT_NEAR(k(1, 1), 2 * kl * 0.5 * L, 1e-9 * kv * L);  // across the line, in the bed
    }
}

TEST_F(Assembly, BottomContactSwitches) {
    // the taut line lowered onto the bottom: springs only with the switch on (ICTRL(38) = 1, ICTRL(72) = 0)
    test::Segment s;
    s.elements = 4;
    s.r = 0.5f;  // displaced volume, so an equivalent diameter
    const FArray<double> nodes = test::straight_nodes(4, {0, 0, -500}, {1, 0, 0}, 40.0);
    const LineInput in = test::line_input({s}, nodes, std::vector<double>(5, 1e5));
    test::LineModel off(in, 0), on(in, 1);
    ASSERT_EQ(on.status, 0);
    ASSERT_EQ(off.status, 0);
    const int z1 = on.topology.MSKY(3) - 1;  // vertical of the first free node
    const double Deq = std::sqrt(4 * on.model.SEGPRP(4, 1) / 3.1415927);
    ASSERT_LT(-500.0, 0.5 * Deq + on.model.ENVPAR(7));
    EXPECT_NEAR(on.system.SKYK[static_cast<std::size_t>(z1)] - off.system.SKYK[static_cast<std::size_t>(z1)],
                on.model.ENVPAR(4) * 10.0, 1e-6 * on.model.ENVPAR(4) * 10.0);
    on.ICTRL(72) = 1;
    BUILDSYS(on.ICTRL, on.topology, on.model, on.input.IBUOY, on.input.RBUOY, on.system, OUT_UNIT, on.status);
    EXPECT_EQ(on.system.SKYK, off.system.SKYK);
}

TEST_F(Assembly, ElementMatricesWithABuoyAndAtTheSurface) {
    // element from z = -2 to z = +2 with a buoy at node 1: buoy stiffness at depth 2 added at K(3, 3)
    // after the recovery matrix; a half at node 1 only 0.0005 submerged counts as dry
    std::vector<int> seggrp(24, 0);
    seggrp[1] = seggrp[2] = seggrp[3] = 1;  // element 1 alone, one modulus
    seggrp[10] = 1;  // buoy 1 at the segment's first node
    std::vector<float> segprp(36, 0.0f);
    segprp[2] = 10.0f;   // mass per length
    segprp[11] = segprp[12] = 4.0f;
    const std::vector<float> axstif = {1e7f};
    FArray<int> buoydf(3, 1), ibuoy(2, 1);
    FArray<float> buoypr(9, 1), rbuoy(17, 1);
    buoydf(2, 1) = 1;
    buoypr(1, 1) = 50.0f;
    buoypr(8, 1) = 30.0f;
    ibuoy(1, 1) = 2;
    rbuoy(1, 1) = 0.0f, rbuoy(2, 1) = 4.0f, rbuoy(3, 1) = 1000.0f, rbuoy(4, 1) = 600.0f;  // slope -100 N/m
    std::array<double, 9> T{};
    std::array<double, 36> K{}, KT{}, M{};
    std::vector<double> rec(16, 0.0);
    int status = 99;
    const std::array<double, 3> X1{0, 0, -2}, X2{0, 3, 2};
    ELEMENTMAT(1, 5.0, 9.81f, 1.0f, seggrp, segprp, axstif, 1, buoydf, buoypr, ibuoy, rbuoy, X1, X2, 1, T, K, KT, M,
               rec, 6, OUT_UNIT, status);
    ASSERT_EQ(status, 0);
    std::array<double, 36> K0{};
    std::vector<double> rec0(16, 0.0);
    BARSTIFF(5.0, seggrp, axstif, 1, X1, X2, rec0, K0, OUT_UNIT, status);
    EXPECT_DOUBLE_EQ(K[14], K0[14] + 100.0);
    EXPECT_DOUBLE_EQ(K[0], K0[0]);
    // the recovery matrix is made from the stiffness without the buoy: its first column is T K's first row
    double col = 0;
    for (int k = 0; k < 3; ++k) col += T[static_cast<std::size_t>(3 * k)] * K0[static_cast<std::size_t>(6 * 2 + k)];
    EXPECT_NEAR(KT[2], col, 1e-6);
    // half wet (state 1, F1 = 1, F2 = 0): the line's mass as ELMCON gives it, and at node 1 the buoy's
    // mass in every direction and its vertical added mass (global axes, code 1)
    const FArray<int> none_i;
    const FArray<float> none_f;
    std::array<double, 36> Mline{};
    ELMCON(0, 0, 5.0, 10.0f, 0.0f, 4.0f, 4.0f, none_i, none_f, 1.0f, 1, 1.0f, 0.0f, T, Mline);
    for (int i = 0; i < 36; ++i) {
        const double buoy = i == 0 || i == 7 ? 50.0 : i == 14 ? 80.0 : 0.0;
        EXPECT_NEAR(M[static_cast<std::size_t>(i)], Mline[static_cast<std::size_t>(i)] + buoy, 1e-9) << i;
    }

    // the same element barely in the water: z from -0.001 to +3.999, F1 = 0.0005 -> dry
    const std::array<double, 3> Y1{0, 0, -0.001}, Y2{0, 0, 3.999};
    std::array<double, 36> Mdry{}, Mref{};
    ELEMENTMAT(1, 5.0, 9.81f, 1.0f, seggrp, segprp, axstif, 1, buoydf, buoypr, ibuoy, rbuoy, Y1, Y2, 1, T, K, KT,
               Mdry, rec, 6, OUT_UNIT, status);
    ASSERT_EQ(status, 0);
    ELMCON(0, 0, 5.0, 10.0f, 0.0f, 0.0f, 0.0f, none_i, none_f, 1.0f, 0, 0.0f, 0.0f, T, Mref);
    // no added mass of the line or the buoy, though 0.0005 of the half at node 1 is wet
    for (int i = 0; i < 36; ++i) {
        const double buoy = i == 0 || i == 7 || i == 14 ? 50.0 : 0.0;
        EXPECT_NEAR(Mdry[static_cast<std::size_t>(i)], Mref[static_cast<std::size_t>(i)] + buoy, 1e-12) << i;
    }
}

TEST_F(Assembly, FailureDeepInTheElementLoop) {
    test::UnitOutput out;
    test::Segment s;
    s.elements = 3;
    FArray<double> nodes = test::straight_nodes(3, {0, 0, -50}, {1, 0, 0}, 30.0);
    nodes(1, 3) = nodes(1, 2);  // element 2 of zero length
    test::LineModel m(test::line_input({s}, nodes, {0, 0, 0, 0}));
    EXPECT_EQ(m.status, -1);
    EXPECT_EQ(out.lines(), (Lines{"   *** ERROR RETURN FROM ROUTINE - BARSTIFF ***",
                                  "   *** ERROR RETURN FROM ROUTINE - ELEMENTMAT ***",
                                  "   *** ERROR RETURN FROM ROUTINE - BUILDSYS ***"}));
}

}  // namespace
}  // namespace pelhor

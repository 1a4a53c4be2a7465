// The frequency-domain response of whole line models driven at the top, against the continuous bar
// and the continuous string: assembly, dynamic matrix, driven-motion load, complex solution, the
// displacements of all dofs and the tension of an element.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <complex>
#include <vector>

#include "line_fixture.h"
#include "linedynamics/frequency_system.h"
#include "linedynamics/skyline_solver.h"
#include "linedynamics/tension_results.h"

namespace pelhor {
namespace {

using test::OUT_UNIT;
using C = std::complex<double>;

const double PI = 3.14159265358979323846;

// An oblique axis from the anchor 500 m deep (the line stays under water), and a horizontal direction
// across it.
const std::array<double, 3> AXIS = {0.9 * std::cos(PI / 6), 0.9 * std::sin(PI / 6), std::sqrt(1 - 0.81)};
const std::array<double, 3> ACROSS = {-std::sin(PI / 6), std::cos(PI / 6), 0.0};

// A straight line of nel elements, stretched length ell at 1e6 N in every node, EA 1e9 N, 100 kg/m
// (w 981 N/m, r 1), D 0.1 m (added mass across rho pi D^2/4 = 8.050331 kg/m); drag plays no part.
test::LineModel straight_line(int nel, double ell) {
    test::Segment s = test::taut_segment(nel);
    s.CDn = s.CDt = 0.0f;
    const FArray<double> nodes = test::straight_nodes(nel, {0, 0, -500}, AXIS, ell);
    return test::LineModel(
        test::line_input({s}, nodes, std::vector<double>(static_cast<std::size_t>(nel + 1), 1e6)));
}

// The line driven at the top by the complex motion `top` (model axes) at frequency w, without drag, with
// the stiffness-proportional damping 0.05: the displacements of all dofs.
std::vector<double> response(const test::LineModel& m, double w, const std::array<C, 3>& top) {
    const int neq = m.neq(), ndof = 3 * (m.ICTRL(69) + 1), nsky = m.topology.MSKY(neq);
    FArray<float> rpara(50);
    rpara(3) = 0.05f;
    std::vector<double> A(2 * static_cast<std::size_t>(nsky)), N(2 * static_cast<std::size_t>(neq) * 6);
    const std::vector<double> damping(static_cast<std::size_t>(nsky), 0.0);
    DYNMAT(A, N, m.system.SKYK, m.system.RCOUP, m.system.SKYM, damping, rpara, w, nsky, neq, 6);
    // driven dofs: the anchor (1-3) stands, the top (4-6) moves
    std::vector<double> rp(12, 0.0), work(12), P(2 * static_cast<std::size_t>(neq), 0.0);
    for (int c = 0; c < 3; ++c) {
        rp[static_cast<std::size_t>(6 + 2 * c)] = top[static_cast<std::size_t>(c)].real();
        rp[static_cast<std::size_t>(7 + 2 * c)] = top[static_cast<std::size_t>(c)].imag();
    }
    PRELOD(P, N, rp, neq, 1, 6, work);
    int status = 99;
    COMSOL(A, P, m.topology.MSKY, 1e-6, 2 * neq, 1, OUT_UNIT, 3, status);
    EXPECT_EQ(status, 0);
    std::vector<double> disp(2 * static_cast<std::size_t>(ndof));
    const std::vector<double> weights = {1.0};
    DINORE(disp, P, rp, weights, m.topology.MEQNO, 6, 2 * ndof, 2 * neq, 2, work, OUT_UNIT, status);
    return disp;
}

// Tension transfer function (modulus) at the first end of element iel.
double tension(const test::LineModel& m, const std::vector<double>& disp, int iel) {
    const std::vector<int> ictrl = {1, 1, 1, 6, 3};
    std::vector<double> result(6), tfblk(10);
    int status = 99;
    CALFOR(iel, 1, 3 * (m.ICTRL(69) + 1), 1, m.topology.MENOD, m.topology.MPENOD, m.topology.MPNDOF, ictrl,
           m.system.EMATT, disp, result, tfblk, OUT_UNIT, status);
    EXPECT_EQ(status, 0);
    return result[0];
}

// The continuous bar (EA 1e9 N, 100 kg/m, L0 1000 m, stiffness-proportional damping 0.05) fixed at the
// anchor and moved axially by 1 m at the top: the elastic tension EA u'(s) at unstretched distance s,
// EA kappa cos(kappa s)/sin(kappa L0), kappa = w sqrt(m/(EA (1 - i w beta))).
double bar_tension(double w, double s) {
    const C kappa = w * std::sqrt(C(100.0) / (1e9 * C(1.0, -w * 0.05)));
    return std::abs(1e9 * kappa * std::cos(kappa * s) / std::sin(kappa * 1000.0));
}

TEST(LineResponse, AxialTopMotionAgainstTheContinuousBar) {
    // L0 1000 m at a strain of 0.001: stretched 1001 m
    const test::LineModel m10 = straight_line(10, 1001.0);
    ASSERT_EQ(m10.status, 0);
    const std::array<C, 3> axial = {C(AXIS[0]), C(AXIS[1]), C(AXIS[2])};
    struct Case { double w, model, tolerance; };
    // the top element (midpoint 950 m) within 1e-5, 0.2 % and 2 % of the bar; the figures of this mesh
    // with its stiffness-only coupling to the driven top
    const Case cases[] = {{0.01, 999997.0, 1e-5}, {1.0, 972858.0, 0.002}, {3.0, 746178.0, 0.02}};
    for (const Case& c : cases) {
        const double t = tension(m10, response(m10, c.w, axial), 10);
        EXPECT_NEAR(t, bar_tension(c.w, 950.0), c.tolerance * bar_tension(c.w, 950.0)) << c.w;
        EXPECT_NEAR(t, c.model, 1e-5 * c.model) << c.w;
    }
    // the anchor element (midpoint 50 m): bar 1,016,694
    const std::vector<double> at1 = response(m10, 1.0, axial);
    EXPECT_NEAR(tension(m10, at1, 1), 1016481.0, 1e-5 * 1016481.0);
    EXPECT_NEAR(tension(m10, at1, 1), bar_tension(1.0, 50.0), 0.002 * bar_tension(1.0, 50.0));
    // the finer mesh converges on the bar: top element midpoint 983.33 m
    const test::LineModel m30 = straight_line(30, 1001.0);
    ASSERT_EQ(m30.status, 0);
    const double s30 = 1000.0 - 1000.0 / 60.0;
    EXPECT_NEAR(tension(m30, response(m30, 1.0, axial), 30), bar_tension(1.0, s30), 0.0007 * bar_tension(1.0, s30));
    EXPECT_NEAR(tension(m30, response(m30, 3.0, axial), 30), bar_tension(3.0, s30), 0.008 * bar_tension(3.0, s30));
    // a transverse top motion stretches a straight line only to second order: no tension
    const std::array<C, 3> across = {C(ACROSS[0]), C(ACROSS[1]), C(ACROSS[2])};
    const std::vector<double> side = response(m10, 1.0, across);
    for (int e : {1, 5, 10}) EXPECT_LT(tension(m10, side, e), 1.0) << e;
}

TEST(LineResponse, TransverseTopMotionAgainstTheContinuousString) {
    // the string: stretched length 1000 m at T = 1e6 N, mass with added mass across
    // mu = (100 + 8.050331) L0/1000 = 107.94239 kg/m, stiffness-proportional damping 0.05:
    // y(s) = sin(kappa s)/sin(kappa l), kappa = w sqrt(mu/(T (1 - i w beta)))
    const int nel = 100;
    const test::LineModel m = straight_line(nel, 1000.0);
    ASSERT_EQ(m.status, 0);
    const double w = 0.45;
    const C kappa = w * std::sqrt(C(107.94239) / (1e6 * C(1.0, -w * 0.05)));
    const std::array<C, 3> across = {C(ACROSS[0]), C(ACROSS[1]), C(ACROSS[2])};
    const std::vector<double> disp = response(m, w, across);
    double largest = 0.0;
    for (int n = 1; n <= nel + 1; ++n) {
        C y = 0.0;
        for (int c = 0; c < 3; ++c) {
            const std::size_t i = 2 * static_cast<std::size_t>(3 * (n - 1) + c);
            y += C(disp[i], disp[i + 1]) * ACROSS[static_cast<std::size_t>(c)];
        }
        const double s = 1000.0 * (n - 1) / nel;
        const C want = std::sin(kappa * s) / std::sin(kappa * 1000.0);
        largest = std::max(largest, std::abs(y - want));
        EXPECT_LT(std::abs(y - want), 6e-4) << n;
        if (n == nel) {
            EXPECT_LT(std::abs(y - want), 5e-4 * std::abs(want));
        }
    }
    EXPECT_GT(largest, 1e-4);  // the mesh is close to the string, not identical to it
}

}  // namespace
}  // namespace pelhor

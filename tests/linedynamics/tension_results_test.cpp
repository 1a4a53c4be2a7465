#include "linedynamics/tension_results.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <complex>
#include <string>
#include <vector>

#include "line_fixture.h"

namespace pelhor {
namespace {

using test::OUT_UNIT;
using Lines = std::vector<std::string>;
using C = std::complex<double>;

TEST(Trmom, TrapezoidalMoments) {
    // w (1, 2), S (1, 1), by hand: m0 1, m1 (1 + 2)/2, m2 (1 + 4)/2, m4 (1 + 16)/2
    const std::vector<double> w = {1, 2}, s = {1, 1};
    double m0 = -1, m1 = -1, m2 = -1, m4 = -1;
    TRMOM(s, w, 2, m0, m1, m2, m4);
    EXPECT_DOUBLE_EQ(m0, 1.0);
    EXPECT_DOUBLE_EQ(m1, 1.5);
    EXPECT_DOUBLE_EQ(m2, 2.5);
    EXPECT_DOUBLE_EQ(m4, 8.5);
    TRMOM(s, w, 1, m0, m1, m2, m4);
    EXPECT_EQ(m0, 0.0);
    EXPECT_EQ(m4, 0.0);
}

TEST(Tendot, ThreeSixNineOrTwelvePairs) {
    std::vector<double> c(12, 1.0), v(12);
    for (int i = 0; i < 12; ++i) v[static_cast<std::size_t>(i)] = i + 1;
    struct Case { int n; double sum; };
    for (const Case& k : {Case{1, 6}, Case{3, 6}, Case{4, 21}, Case{6, 21}, Case{9, 45}, Case{10, 78}, Case{30, 78}}) {
        EXPECT_EQ(TENDOT(c, v, k.n), k.sum) << k.n;
    }
}

TEST(Dinore, FreeDrivenAndSuppressedDofs) {
    // four dofs: free (equation 2), driven (j 1), suppressed, free (equation 1); two directions with the
    // weights 0.25 and 4, so the displacements carry the factors 0.5 and 2
    FArray<int> meqno(4);
    meqno(1) = 2, meqno(2) = -1, meqno(3) = 0, meqno(4) = 1;
    const int neq2 = 6;  // a solution column of three complex values (the third unused)
    const std::vector<double> sol = {1, 2, 3, 4, 0, 0, 5, 6, 7, 8, 0, 0};
    const std::vector<double> rpxyz = {10, 11, 12, 13};  // driven dof 1: direction 1 (10, 11), 2 (12, 13)
    const std::vector<double> weights = {0.25, 4.0};
    std::vector<double> disp(16, -1.0), work(2);
    int status = 5;
    DINORE(disp, sol, rpxyz, weights, meqno, 1, 8, neq2, 4, work, OUT_UNIT, status);
    EXPECT_EQ(status, 5);
    EXPECT_EQ(disp, (std::vector<double>{1.5, 2, 5, 5.5, 0, 0, 0.5, 1, 14, 16, 24, 26, 0, 0, 10, 12}));
}

// Displacements of one node (x, y, z complex) in direction blocks of six doubles: real x, imaginary x, ...
std::vector<double> node_blocks(const std::vector<std::array<C, 3>>& dirs) {
    std::vector<double> v;
    for (const auto& d : dirs) {
        for (const C& c : d) v.insert(v.end(), {c.real(), c.imag()});
    }
    return v;
}

constexpr std::array<int, 6> POS = {2, 4, 6, 1, 3, 5};

TEST(Dirint, OneDirectionAgainstComplexProducts) {
    // x e^{-i phi}, phi = k (x cos b + y sin b), and the products conj(x) y, by complex arithmetic
    const std::array<C, 3> u = {C(0.3, -0.2), C(-1.1, 0.4), C(0.5, 0.9)};
    const double b = 0.7, k = 0.05, X = 30, Y = -12;
    const double phi = k * (X * std::cos(b) + Y * std::sin(b));
    const C shift = std::exp(C(0, -phi));
    for (double w : {1.0, 0.25}) {
        const std::vector<double> disp = node_blocks({u});
        const std::vector<double> dirs = {b}, weights = {w};
        std::array<double, 3> s{};
        std::array<double, 24> blocks{};
        int status = 99;
        DIRINT(POS, 1, 6, 1, 1, dirs, disp, k, weights, X, Y, s, blocks, OUT_UNIT, status);
        ASSERT_EQ(status, 0);
        const auto block = [&](int i) { return C(blocks[static_cast<std::size_t>(2 * i - 2)], blocks[static_cast<std::size_t>(2 * i - 1)]); };
        const double a = std::sqrt(w);
        EXPECT_NEAR(s[0], std::norm(u[0]), 1e-15);
        EXPECT_NEAR(s[1], std::norm(u[1]), 1e-15);
        EXPECT_NEAR(s[2], std::norm(u[2]), 1e-15);
        const C Xs = u[0] * shift, Ys = u[1] * shift, Zs = u[2] * shift;
        EXPECT_NEAR(std::abs(block(1) - a * std::cos(b) * Xs), 0.0, 1e-15);
        EXPECT_NEAR(std::abs(block(2) - a * std::sin(b) * Ys), 0.0, 1e-15);
        EXPECT_NEAR(std::abs(block(3) - C(-a * Zs.imag(), -a * Zs.real())), 0.0, 1e-15);
        EXPECT_NEAR(std::abs(block(8) - C(a * Xs.imag(), a * Xs.real())), 0.0, 1e-15);
        EXPECT_NEAR(std::abs(block(4) - C(-a * std::cos(b) * Ys.real(), a * std::cos(b) * Ys.imag())), 0.0, 1e-15);
        // plain products of the (already weighted) displacements, whatever the weight
        EXPECT_NEAR(std::abs(block(10) - std::conj(u[0]) * u[1]), 0.0, 1e-15);
        EXPECT_NEAR(std::abs(block(11) - std::conj(u[0]) * u[2]), 0.0, 1e-15);
        EXPECT_NEAR(std::abs(block(12) - std::conj(u[1]) * u[2]), 0.0, 1e-15);
    }
}

TEST(Dirint, WeightsGroupsAndInconsistentCounts) {
    const std::array<C, 3> u1 = {C(1, 0), C(0, 0), C(0, 0)}, u2 = {C(0, 2), C(0, 0), C(0, 0)};
    const std::vector<double> disp = node_blocks({u1, u2}), dirs = {0.0, 0.0}, weights = {0.25, 0.09};
    std::array<double, 3> s{};
    std::array<double, 24> blocks{};
    int status = 99;
    // two directions summed: block 1 = 0.5 x1 + 0.3 x2 (b = 0, phi = 0); Sxx = 1 + 4
    DIRINT(POS, 1, 6, 2, 2, dirs, disp, 0.0, weights, 0, 0, s, blocks, OUT_UNIT, status);
    EXPECT_EQ(status, 0);
    EXPECT_DOUBLE_EQ(s[0], 5.0);
    EXPECT_DOUBLE_EQ(blocks[0], 0.5);
    EXPECT_DOUBLE_EQ(blocks[1], 0.6);
    // one response direction of a group of two: a = 1
    DIRINT(POS, 2, 6, 2, 1, dirs, disp, 0.0, weights, 0, 0, s, blocks, OUT_UNIT, status);
    EXPECT_DOUBLE_EQ(s[0], 4.0);
    EXPECT_DOUBLE_EQ(blocks[1], 2.0);
    // no directions at all: nothing, no error
    s = {7, 7, 7};
    DIRINT(POS, 1, 6, 0, 0, dirs, disp, 0.0, weights, 0, 0, s, blocks, OUT_UNIT, status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(s[0], 7.0);
    struct Case { int nldir, nlrv, status; std::string line; };
    const Case cases[] = {{2, 0, -1, "       *** INCONSISTENCE: NLRV =    0  NLDIR =    2"},
                          {0, 1, -2, "       *** INCONSISTENCE: NLRV =    1  NLDIR =    0"}};
    for (const Case& c : cases) {
        test::UnitOutput out;
        DIRINT(POS, 1, 6, c.nldir, c.nlrv, dirs, disp, 0.0, weights, 0, 0, s, blocks, OUT_UNIT, status);
        EXPECT_EQ(status, c.status);
        EXPECT_EQ(out.lines(), (Lines{"", "   *** ERROR RETURN FROM ROUTINE - DIRINT - ***",
                                      "   *** AT OR NEAR LABEL  910, IERR =   " + std::to_string(c.status) + "   ***", "",
                                      c.line}));
    }
}

TEST(Prispc, TwoNodesAndTwoGroups) {
    // node 1 at dofs 1-3, node 2 at dofs 4-6; three directions: the first group of two (both summed),
    // the second of one; factors 2 and 3
    FArray<int> mpndof(3);
    mpndof(1) = 1, mpndof(2) = 4, mpndof(3) = 7;
    FArray<double> xnode(3, 2);
    std::vector<double> disp;
    const double amp[3] = {1.0, 2.0, 3.0};
    for (int d = 0; d < 3; ++d) {
        for (int n = 0; n < 2; ++n) {
            for (int c = 0; c < 3; ++c) disp.insert(disp.end(), {c == 2 ? amp[d] * (n + 1) : 0.0, 0.0});
        }
    }
    const std::vector<double> dirs = {0, 0, 0}, weights = {1, 1, 1};
    FArray<double> spdisp(2, 4, 3);
    FArray<C> spcros(2, 4, 12);
    int status = 99;
    PRISPC(3, 3, 2, 12, 2, 1, 2, mpndof, xnode, 0.0, 3.0, 2.0, dirs, disp, weights, spdisp, spcros, OUT_UNIT, status);
    ASSERT_EQ(status, 0);
    // Szz: 2 (1 + 4) + 3 (9) at node 1, four times that at node 2
    EXPECT_DOUBLE_EQ(spdisp(1, 3, 3), 37.0);
    EXPECT_DOUBLE_EQ(spdisp(2, 3, 3), 148.0);
    EXPECT_EQ(spdisp(1, 3, 1), 0.0);
    // block 3 (z z): (-a Im Z, -a Re Z) = (0, -(1 + 2) 2 - 3 3) at node 1
    EXPECT_DOUBLE_EQ(spcros(1, 3, 3).imag(), -15.0);
    // an inconsistent second group (no response direction) stops it
    test::UnitOutput out;
    PRISPC(3, 3, 2, 12, 2, 0, 2, mpndof, xnode, 0.0, 3.0, 2.0, dirs, disp, weights, spdisp, spcros, OUT_UNIT, status);
    EXPECT_EQ(status, -1);
    const Lines lines = out.lines();
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines[lines.size() - 2], "   *** AT OR NEAR LABEL  900, IERR =   -1   ***");
}

TEST(Calfor, TensionOfBothEndsSummedOverTheDirections) {
    // one element of six dofs between nodes 1 and 2; a recovery matrix whose column 1 is
    // (-1, 0, 0, 1, 0, 0) (the axial force from the x displacements) and column 4 its opposite
    FArray<int> menod(2), mpenod(2), mpndof(3);
    menod(1) = 1, menod(2) = 2, mpenod(1) = 1, mpenod(2) = 3, mpndof(1) = 1, mpndof(2) = 4, mpndof(3) = 7;
    FArray<double> ematt(36, 1);
    ematt(1, 1) = -1e6, ematt(4, 1) = 1e6, ematt(19, 1) = 1e6, ematt(22, 1) = -1e6;
    // two frequencies, two directions; x displacements of node 2 (node 1 fixed)
    const C top[2][2] = {{C(0.3, 0.4), C(1.2, -0.5)}, {C(0, 1), C(0, 0)}};
    std::vector<double> disp;
    for (int f = 0; f < 2; ++f) {
        for (int k = 0; k < 2; ++k) {
            const std::vector<double> d = {0, 0, 0, 0, 0, 0, top[f][k].real(), top[f][k].imag(), 0, 0, 0, 0};
            disp.insert(disp.end(), d.begin(), d.end());
        }
    }
    for (int end : {1, 2}) {
        const std::vector<int> ictrl = {2, 2, 2, 7, 3};
        std::vector<double> result(14, -5.0), tfblk(20, -5.0);
        int status = 99;
        CALFOR(1, end, 6, 2, menod, mpenod, mpndof, ictrl, ematt, disp, result, tfblk, OUT_UNIT, status);
        ASSERT_EQ(status, 0);
        // sqrt(|T1|^2 + |T2|^2) = 1e6 sqrt(0.25 + 1.69) and 1e6 sqrt(1)
        EXPECT_NEAR(result[0], 1e6 * std::sqrt(1.94), 1e-6);
        EXPECT_NEAR(result[7], 1e6, 1e-9);
        for (int i : {1, 2, 3, 4, 5, 8, 9, 10, 11, 12}) EXPECT_EQ(result[static_cast<std::size_t>(i)], 0.0) << i;
        EXPECT_EQ(result[6], 0.0);  // beyond the six places: cleared, not touched
        // the blocks of the last frequency: direction 1 (0, 1e6) at end 1, its opposite at end 2
        EXPECT_EQ(tfblk[0], 0.0);
        EXPECT_EQ(tfblk[1], end == 1 ? 1e6 : -1e6);
        EXPECT_EQ(tfblk[2], 0.0);
    }
    // no response directions: the rows stay zero
    const std::vector<int> ictrl = {2, 2, 0, 7, 3};
    std::vector<double> result(14, -5.0), tfblk(20);
    int status = 99;
    CALFOR(1, 1, 6, 2, menod, mpenod, mpndof, ictrl, ematt, disp, result, tfblk, OUT_UNIT, status);
    EXPECT_EQ(result, std::vector<double>(14, 0.0));
}

TEST(Calfor, SquareRootOfANegativePlace) {
    test::UnitOutput out;
    std::vector<double> row = {4.0, -1.0e-4, -1.0e-6, 0.0, 9.0, 16.0, -3.0};
    tension_row_roots(row, OUT_UNIT);
    EXPECT_EQ(row[0], 2.0);
    EXPECT_NEAR(row[1], 1.0e-2, 1e-15);
    EXPECT_NEAR(row[2], 1.0e-3, 1e-15);
    EXPECT_EQ(row[5], 4.0);
    EXPECT_EQ(row[6], -3.0);  // the seventh place is not a modulus
    EXPECT_EQ(out.lines(), (Lines{"   ** WARNING ** CALFOR: SQUARE ROOT OF A NEGATIVE",
                                  "   NUMBER = -0.10000E-03. USING THE ABSOLUTE VALUE"}));
}

TEST(Dirspc, AutoAndCrossPowerOverTheDirections) {
    // two directions of blocks of four reals (two responses): H1 = (1 + 2i, 3i), H2 = (2, -1 + i)
    const std::vector<double> blocks = {1, 2, 2, 0, 0, 3, -1, 1};
    const std::vector<int> pairs = {1, 3};
    std::vector<double> autos(2, -1), cross(2, -1), stats(6, -1);
    int status = 99;
    DIRSPC(OUT_UNIT, 1, 2, 2, 4, 2, pairs, blocks, status, autos, cross, 0, stats);
    EXPECT_EQ(status, 0);
    // |1 + 2i|^2 + |3i|^2 = 14, |2|^2 + |-1 + i|^2 = 6; (1 + 2i) 2 + 3i (-1 - i) = 5 + i
    EXPECT_EQ(autos, (std::vector<double>{14, 6}));
    EXPECT_EQ(cross, (std::vector<double>{5, 1}));
    EXPECT_EQ(stats, std::vector<double>(6, 0.0));
}

}  // namespace
}  // namespace pelhor

/*
 * Tests COMSOL, the solver for complex symmetric systems stored as a skyline. Matrix and
 * right-hand sides are passed as real arrays of (real, imaginary) pairs, with MSKY giving the
 * place of each diagonal counted in complex entries. IFLAG picks the stages: 1 factorises, 4
 * solves with the finished factors, 5 and 6 are the two halves of 4, and 3 does everything.
 * Because the factors and the solution overwrite the input, the tests make fresh copies before
 * comparing. Accuracy is checked against a small worked system and against LAPACK, and the failure
 * tests check status codes and printed messages.
 */
#include "linedynamics/skyline_solver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <random>
#include <string>
#include <vector>

#include "line_fixture.h"
#include "linedynamics/skyline_assembly.h"
#include "linedynamics/system_assembly.h"
#include "numerics/lapack.h"

namespace pelhor {
namespace {

using test::OUT_UNIT;
using C = std::complex<double>;
using Lines = std::vector<std::string>;

// Builds the 1-based array of diagonal places: {1, 3} means that column 2 holds two entries, the
// second being its diagonal.
FArray<int> profile(const std::vector<int>& msky) {
    FArray<int> a(static_cast<int>(msky.size()));
    for (std::size_t i = 0; i < msky.size(); ++i) a(static_cast<int>(i) + 1) = msky[i];
    return a;
}

// Lays complex values out as real, imaginary, real, imaginary, so value i (from 0) sits at 2i and
// 2i + 1.
std::vector<double> pairs(const std::vector<C>& v) {
    std::vector<double> out;
    for (const C& z : v) {
        out.push_back(z.real());
        out.push_back(z.imag());
    }
    return out;
}

TEST(Comsol, FiveEquationsByHand) {
    // The matrix of the profile (1, 3, 5, 8, 10), columns stored from their first row to the diagonal.
    // Reference: the solution below, checked by multiplying back with the full symmetric matrix.
    const FArray<int> msky = profile({1, 3, 5, 8, 10});
    const std::vector<C> packed = {{4, -1}, {1, 0.5}, {5, -0.5}, {-1, 0.2}, {6, -1},
                                   {0.5, -0.3}, {2, 0}, {7, -2}, {-1.5, 0.1}, {3, -0.2}};
    const std::vector<C> b = {{1, 0}, {0, 0}, {0, 1}, {2, -1}, {-1, 0}};
    const std::vector<C> x = {{0.26016013, 0.07066104}, {-0.09803487, 0.02653341}, {-0.15877755, 0.18873200},
                              {0.33560255, -0.12251459}, {-0.16405713, -0.08338119}};
    std::vector<double> a = pairs(packed), rhs = pairs(b);
    int status = 99;
    // The order is passed as NEQ2 = 10, the count of real numbers in one right-hand side: twice
    // the five equations.
    COMSOL(a, rhs, msky, 1e-6, 10, 1, OUT_UNIT, 3, status);
    ASSERT_EQ(status, 0);
    for (int i = 0; i < 5; ++i) {
        EXPECT_NEAR(rhs[static_cast<std::size_t>(2 * i)], x[static_cast<std::size_t>(i)].real(), 1e-8) << i;
        EXPECT_NEAR(rhs[static_cast<std::size_t>(2 * i + 1)], x[static_cast<std::size_t>(i)].imag(), 1e-8) << i;
    }
    // A x = b with the full symmetric (not Hermitian) matrix
    C A[5][5] = {};
    // First stored row of each column, j - height + 1. Column 4 has 8 - 5 = 3 entries and so
    // starts at row 2. Rows above that are zero in A.
    const int first[] = {1, 1, 2, 2, 4};
    int place = 0;
    for (int j = 1; j <= 5; ++j) {
        // Walks the packed values once, in storage order, and mirrors each without conjugating it.
        for (int i = first[j - 1]; i <= j; ++i) A[i - 1][j - 1] = A[j - 1][i - 1] = packed[static_cast<std::size_t>(place++)];
    }
    for (int i = 0; i < 5; ++i) {
        C s = 0;
        for (int j = 0; j < 5; ++j) s += A[i][j] * x[static_cast<std::size_t>(j)];
        // The tolerance is wider than the 1e-8 above because x is written with eight decimals and
        // its rounding is multiplied by entries as large as 7.
        EXPECT_NEAR(std::abs(s - b[static_cast<std::size_t>(i)]), 0.0, 1e-7) << i;
    }
    // the stages one by one: factorise, then reduce (5) and back-substitute (6) equals 4
    std::vector<double> f = pairs(packed), r1 = pairs(b), r2 = pairs(b);
    // Must come before the calls with 4, 5 and 6, which read the factors left in f.
    COMSOL(f, r1, msky, 1e-6, 10, 1, OUT_UNIT, 1, status);
    ASSERT_EQ(status, 0);
    COMSOL(f, r1, msky, 1e-6, 10, 1, OUT_UNIT, 4, status);
    COMSOL(f, r2, msky, 1e-6, 10, 1, OUT_UNIT, 5, status);
    COMSOL(f, r2, msky, 1e-6, 10, 1, OUT_UNIT, 6, status);
    // Exact equality is intended: splitting the solution into stages must carry out the same
    // arithmetic, not just come close.
    EXPECT_EQ(r1, r2);
    EXPECT_EQ(r1, rhs);
}

// The system K (1 - i w beta) - w^2 M of a chain of nel elements with random positive definite element
// matrices, assembled into the line profile; compared with LAPACK's dense solution.
TEST(Comsol, LineProfilesAgainstDenseLapack) {
    std::mt19937 rng(4711);
    std::uniform_real_distribution<double> u(-1.0, 1.0);
    // Scaled (6 I + A^T A) has no eigenvalue below 6 times the scale, whatever the random numbers.
    // With 1e6 for K and 100 for M, the term w^2 M is far too small to spoil the definiteness of
    // K, so elimination without row exchanges is well behaved.
    const auto spd = [&](double scale) {
        double a[36], m[36];
        for (double& v : a) v = u(rng);
        for (int c = 0; c < 6; ++c) {
            for (int r = 0; r < 6; ++r) {
                double s = r == c ? 6.0 : 0.0;
                for (int k = 0; k < 6; ++k) s += a[6 * k + r] * a[6 * k + c];
                m[6 * c + r] = scale * s;
            }
        }
        return std::vector<double>(m, m + 36);
    };
    // The free nodes number nel - 1, so the systems have 3, 6, 48 and 597 equations, from a single
    // node to a long line.
    for (int nel : {2, 3, 17, 200}) {
        SkylineTopology t = test::chain_topology(nel);
        int status = 99;
        const int neq = t.SOLCTL(11), nsky = t.SOLCTL(12);
        std::vector<double> K(static_cast<std::size_t>(nsky), 0.0), M(K.size(), 0.0), rhs(6 * static_cast<std::size_t>(neq));
        for (int e = 1; e <= nel; ++e) {
            // NSV = 0 asks for the matrix alone; the loads are random and come later.
            ADDEM(spd(1e6), t.CCOEF, t.SOLCTL, t.MPNDOF, t.MEQNO, t.MPENOD, t.MENOD, t.MPMCEQ, t.MCDOF, t.MSKY, e, 6,
                  OUT_UNIT, 0, K, rhs, t.IWORK, status);
            ADDEM(spd(100.0), t.CCOEF, t.SOLCTL, t.MPNDOF, t.MEQNO, t.MPENOD, t.MENOD, t.MPMCEQ, t.MCDOF, t.MSKY, e, 6,
                  OUT_UNIT, 0, M, rhs, t.IWORK, status);
        }
        const double w = 0.7, beta = 0.05;
        std::vector<double> a(2 * K.size());
        for (std::size_t i = 0; i < K.size(); ++i) {
            // The damping is proportional to K, so K (1 - i w beta) adds only to the imaginary
            // part. The dense copy below has to use the same formula, or the comparison means
            // nothing.
            a[2 * i] = K[i] - w * w * M[i];
            a[2 * i + 1] = -w * beta * K[i];
        }
        const std::vector<double> kd = test::dense(K, t.MSKY, neq), md = test::dense(M, t.MSKY, neq);
        std::vector<C> ad(kd.size());
        for (std::size_t i = 0; i < kd.size(); ++i) ad[i] = C(kd[i] - w * w * md[i], -w * beta * kd[i]);
        const int nrhs = 2;
        std::vector<C> b(static_cast<std::size_t>(neq * nrhs));
        for (C& z : b) z = C(u(rng), u(rng));
        // Has to be copied here, since ZGESV replaces b by its solution.
        std::vector<double> bs = pairs(b);
        COMSOL(a, bs, t.MSKY, 1e-6, 2 * neq, nrhs, OUT_UNIT, 3, status);
        ASSERT_EQ(status, 0) << nel;
        std::vector<int> ipiv(static_cast<std::size_t>(neq));
        int info = -99;
        ZGESV(neq, nrhs, ad, neq, ipiv, b, neq, info);
        ASSERT_EQ(info, 0);
        double diff = 0, norm = 0;
        for (std::size_t i = 0; i < b.size(); ++i) {
            diff = std::max(diff, std::abs(C(bs[2 * i], bs[2 * i + 1]) - b[i]));
            norm = std::max(norm, std::abs(b[i]));
        }
        // The largest error is measured against the largest solution value, because single
        // components may be close to zero.
        EXPECT_LT(diff, 1e-12 * norm) << nel;
    }
}

TEST(Comsol, SmallCasesAndParameterChecks) {
    int status = 99;
    // one equation; an odd NEQ2 counts whole complex values only
    std::vector<double> a = {2, 2}, b = {4, 0};
    // 4 / (2 + 2i) = 1 - i.
    COMSOL(a, b, profile({1}), 1e-6, 2, 1, OUT_UNIT, 3, status);
    ASSERT_EQ(status, 0);
    EXPECT_DOUBLE_EQ(b[0], 1.0);
    EXPECT_DOUBLE_EQ(b[1], -1.0);
    std::vector<double> d = {1, 0, 2, 0, 4, 0}, rhs = {1, 0, 1, 0, 1, 0, 99};
    // NEQ2 = 7 holds three complex values and one number over. That last one, 99, must come back
    // unchanged.
    COMSOL(d, rhs, profile({1, 2, 3}), 1e-6, 7, 1, OUT_UNIT, 3, status);
    ASSERT_EQ(status, 0);
    EXPECT_EQ(rhs, (std::vector<double>{1, 0, 0.5, 0, 0.25, 0, 99}));
    // IFLAG 2 with no right-hand side factorises and then refuses
    std::vector<double> f = {4, 0, 1, 0, 3, 0};
    // For [[4, 1], [1, 3]] the factors are 1/4 = 0.25 beside the diagonal and 3 - 0.25 * 1 = 2.75
    // on it. They are in place even though the status is -1, so an error code does not imply an
    // untouched matrix.
    COMSOL(f, rhs, profile({1, 3}), 1e-6, 4, 0, -1, 2, status);
    EXPECT_EQ(status, -1);
    EXPECT_DOUBLE_EQ(f[2], 0.25);
    EXPECT_DOUBLE_EQ(f[4], 2.75);
    // NEQ2 = 1 is less than one complex value, so there is no equation to solve.
    COMSOL(f, rhs, profile({1, 3}), 1e-6, 1, 1, -1, 3, status);
    EXPECT_EQ(status, -1);
    COMSOL(f, rhs, profile({1, 3}), 1e-6, 4, 1, -1, 7, status);
    EXPECT_EQ(status, -1);
    // The diagonal of column 2 would be entry 4, leaving entries 2 to 4 to a column that has only
    // two rows.
    COMSOL(f, rhs, profile({1, 4}), 1e-6, 4, 1, -1, 3, status);
    EXPECT_EQ(status, -2);  // column 2 three high
    COMSOL(f, rhs, profile({1, 9}), 1e-6, 4, 1, -1, 4, status);
    EXPECT_EQ(status, -2);  // beyond the matrix array
}

TEST(Comsol, PivotFailuresAndTheirMessages) {
    test::UnitOutput out;
    int status = 99;
    // [[1, 1], [1, 1 + 1e-7]]: D(2) = 1e-7 < 1e-6 |A(2, 2)|
    std::vector<double> a = {1, 0, 1, 0, 1 + 1e-7, 0}, b = {1, 0, 1, 0};
    // The first of the calls that print. The expected text at the end follows the order of the
    // calls, so moving one means moving its message.
    COMSOL(a, b, profile({1, 3}), 1e-6, 4, 1, OUT_UNIT, 3, status);
    EXPECT_EQ(status, -4);
    // a zero first diagonal
    std::vector<double> z = {0, 0, 1, 0, 1, 0};
    COMSOL(z, b, profile({1, 3}), 1e-6, 4, 1, OUT_UNIT, 3, status);
    EXPECT_EQ(status, -3);
    // a diagonal matrix is not tested for stability; a zero diagonal names its equation
    std::vector<double> diag = {1, 0, 1e-12, 0, 0, 0};
    COMSOL(diag, b, profile({1, 2, 3}), 1e-6, 6, 1, OUT_UNIT, 1, status);
    EXPECT_EQ(status, -3);
    // an exactly balanced reduction passes: [[1, 1], [1, 2]], D(2) = 1 = 0.5 |A(2, 2)|
    std::vector<double> e = {1, 0, 1, 0, 2, 0};
    // Only a pivot strictly below EPS |A(i, i)| is refused, so the equal case must pass. It prints
    // nothing either.
    COMSOL(e, b, profile({1, 3}), 0.5, 4, 1, OUT_UNIT, 1, status);
    EXPECT_EQ(status, 0);
    // LPU < 0 keeps the code and prints nothing
    std::vector<double> q = {0, 0};
    COMSOL(q, b, profile({1}), 1e-6, 2, 1, -1, 1, status);
    EXPECT_EQ(status, -3);
    // The matrix is still zero, but the bad IFLAG is reported first: -1 and not -3.
    COMSOL(q, b, profile({1}), 1e-6, 2, 1, OUT_UNIT, 9, status);
    EXPECT_EQ(status, -1);
    const Lines header = {"", "", "", " *** ERROR RETURN FROM  Q E P  LIBRARY ROUTINE COMSOL", ""};
    Lines want = header;
    want.push_back("     EQUATION     2  FAILED THE STABILITY TEST");
    want.push_back("     EPS =  1.0000E-06     ABS(A(I,I)) =  1.0000E+00     ABS(D(I,I)) =  1.0000E-07");
    want.insert(want.end(), header.begin(), header.end());
    want.push_back("     ZERO PIVOT ELEMENT IN EQUATION     1");
    want.insert(want.end(), header.begin(), header.end());
    want.push_back("     ZERO PIVOT ELEMENT IN EQUATION     3");
    want.insert(want.end(), header.begin(), header.end());
    want.push_back("     ILLEGAL PARAMETER(S) :  NEQ2    NRHS   IFLAG");
    want.push_back("                                2       1       9");
    // Compares the whole output, which also proves that the passing call and the one with a
    // negative unit printed nothing.
    EXPECT_EQ(out.lines(), want);
}

}  // namespace
}  // namespace pelhor

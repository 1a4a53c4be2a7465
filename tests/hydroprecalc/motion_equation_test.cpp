/*
 * Checks two numerical routines against hand-worked answers and a recomputed residual. GJSOLV
 * solves a linear system in place: the right-hand side becomes the solution and the matrix its
 * inverse. CMOT takes mass, damping, stiffness and two force vectors at one frequency and yields
 * six complex motions. Both answer 1 when solved and 2 when singular, GJSOLV through an argument
 * and CMOT as its return value. Matrices are flat arrays stored by column, so element (r, c) of a
 * 6 x 6 matrix sits at r + 6c.
 */
#include "hydroprecalc/motion_equation.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <complex>

#include "hydro_fixture.h"

namespace pelhor {
namespace {

using cfloat = std::complex<float>;
using cdouble = std::complex<double>;

// The zero in the top left corner cannot serve as a pivot, so the first system is solvable by
// elimination only with an exchange of rows or columns.
TEST(Gjsolv, SolvesWithFullPivotingAndReportsASingularMatrix) {
    std::array<int, 6> work{};
    // [[0, 2], [3, 1]]·x = (4, 5): x = (1, 2) by hand; column-major
    std::array<float, 4> a{0, 3, 2, 1};
    std::array<float, 2> b{4, 5};
    int status = 0;
    GJSOLV(a, 2, 2, b, 2, 1, status, work);
    EXPECT_EQ(status, 1);
    EXPECT_NEAR(b[0], 1.0f, 1e-6);
    EXPECT_NEAR(b[1], 2.0f, 1e-6);
    // A becomes its inverse: [[-1/6, 1/3], [1/2, 0]]
    EXPECT_NEAR(a[0], -1.0f / 6, 1e-6);
    EXPECT_NEAR(a[1], 0.5f, 1e-6);
    EXPECT_NEAR(a[2], 1.0f / 3, 1e-6);
    EXPECT_NEAR(a[3], 0.0f, 1e-6);

    // The second column is twice the first, so elimination leaves 4 − 2·2 = 0 and no second pivot.
    std::array<float, 4> singular{1, 2, 2, 4};
    b = {1, 1};
    GJSOLV(singular, 2, 2, b, 2, 1, status, work);
    EXPECT_EQ(status, 2);
}

TEST(Cmot, HeaveOnlyMatchesTheClosedForm) {
    std::array<float, 36> M{}, B1{}, B2{}, C{};
    for (int j = 0; j < 6; ++j) C[j + 6 * j] = 1.0f;  // unit stiffness of the others keeps the system regular
    M[2 + 6 * 2] = 2e6f;
    C[2 + 6 * 2] = 5e6f;
    B1[2 + 6 * 2] = 1e6f;
    std::array<cfloat, 6> F{}, Fv{}, X{};
    F[2] = 1e6f;
    EXPECT_EQ(CMOT(1.0f, M, B1, B2, C, F, Fv, 6, X), 1);
    // (5e6 − 2e6 − i·1e6)·X = 1e6: X = 1/(3 − i) = 0.3 + 0.1i
    EXPECT_NEAR(X[2].real(), 0.3f, 1e-6);
    EXPECT_NEAR(X[2].imag(), 0.1f, 1e-6);
    // These rows have a unit diagonal, no coupling and no force, hence the exact comparison with
    // zero.
    for (int j : {0, 1, 3, 4, 5}) EXPECT_EQ(X[j], cfloat(0.0f, 0.0f));
}

TEST(Cmot, CoupledSystemSatisfiesItsEquation) {
    // a full system: the residual of (C − ω²M − iω(B1 + B2))·X − (F + Fv), formed in double precision
    std::array<float, 36> M{}, B1{}, B2{}, C{};
    for (int c = 0; c < 6; ++c)
        for (int r = 0; r < 6; ++r) {
            const float off = 0.1f * static_cast<float>((r + 2 * c) % 5);
            M[r + 6 * c] = (r == c ? 3.0f : 0.0f) + off;
            B1[r + 6 * c] = 0.2f * static_cast<float>((3 * r + c) % 4);
            B2[r + 6 * c] = r == c ? 0.5f : 0.0f;
            C[r + 6 * c] = (r == c ? 10.0f : 0.0f) + 0.3f * static_cast<float>((r * c) % 3);
        }
    std::array<cfloat, 6> F{}, Fv{}, X{};
    for (int j = 0; j < 6; ++j) {
        F[j] = {1.0f + static_cast<float>(j), 0.5f * static_cast<float>(j)};
        Fv[j] = {0.0f, 1.0f};
    }
    const float w = 1.3f;
    ASSERT_EQ(CMOT(w, M, B1, B2, C, F, Fv, 6, X), 1);
    // The call leaves F + Fv in F: for j = 2, 3 + 1i becomes 3 + 2i. The residual below therefore
    // subtracts F alone; adding Fv again would count it twice.
    for (int j = 0; j < 6; ++j) EXPECT_EQ(F[j], cfloat(1.0f + static_cast<float>(j), 0.5f * static_cast<float>(j) + 1.0f));
    for (int r = 0; r < 6; ++r) {
        cdouble sum = 0;
        for (int c = 0; c < 6; ++c) {
            const cdouble a(double(C[r + 6 * c]) - double(w) * w * M[r + 6 * c], -double(w) * (B1[r + 6 * c] + B2[r + 6 * c]));
            sum += a * cdouble(X[c]);
        }
        EXPECT_NEAR(std::abs(sum - cdouble(F[r])), 0.0, 1e-4) << r;
    }
}

TEST(Cmot, SingularSystemIsReportedAndGivesNoMotion) {
    test::ScratchDir dir;
    std::array<float, 36> zero{};
    std::array<cfloat, 6> F{}, Fv{}, X;
    F[0] = 1.0f;
    // A nonzero start value shows that the zeros checked at the end were written by the call.
    X.fill({5.0f, 5.0f});
    const auto lines = test::screen_lines(dir, [&] { EXPECT_EQ(CMOT(1.0f, zero, zero, zero, zero, F, Fv, 6, X), 2); });
    ASSERT_EQ(lines.size(), 6u);
    for (int l = 0; l < 4; ++l) EXPECT_EQ(lines[l], "");
    EXPECT_EQ(lines[4], "     *** THE COEFFICIENT MATRIX IN CMOT IS SINGULAR ***");
    for (const auto& x : X) EXPECT_EQ(x, cfloat(0.0f, 0.0f));
}

}  // namespace
}  // namespace pelhor

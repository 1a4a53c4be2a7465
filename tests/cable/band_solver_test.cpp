#include "cable/band_solver.h"

#include <gtest/gtest.h>

#include <vector>

namespace pelhor {
namespace {

// Tridiagonal band (nband 2) from its diagonal and superdiagonal.
FArray<double> tridiagonal(const std::vector<double>& diag, const std::vector<double>& off) {
    const int n = static_cast<int>(diag.size());
    FArray<double> K(n, 2);
    for (int i = 1; i <= n; ++i) {
        K(i, 1) = diag[static_cast<std::size_t>(i - 1)];
        if (i < n) K(i, 2) = off[static_cast<std::size_t>(i - 1)];
    }
    return K;
}

TEST(Bangau, SolvesTridiagonalSpdSystemExactly) {
    // K = tridiag(-1, 2, -1), n = 5, x = (1, 2, 3, 4, 5): b = K x = (0, 0, 0, 0, 6) by hand.
    FArray<double> K = tridiagonal({2, 2, 2, 2, 2}, {-1, -1, -1, -1});
    std::vector<double> b{0, 0, 0, 0, 6};
    int status = 99;
    BANGAU(K, b, 5e-10, 5, 2, 1, 2, status);
    ASSERT_EQ(status, 0);
    for (int i = 0; i < 5; ++i) EXPECT_NEAR(b[static_cast<std::size_t>(i)], i + 1.0, 1e-14);
    // the diagonal keeps 1/d: d1 = 2, d2 = 3/2, d3 = 4/3 ... dn = (n+1)/n
    EXPECT_DOUBLE_EQ(K(1, 1), 0.5);
    EXPECT_DOUBLE_EQ(K(2, 1), 2.0 / 3.0);
}

TEST(Bangau, AcceptsIndefiniteMatrixAndSeveralRightHandSides) {
    // K = [[1, 2], [2, 1]] (eigenvalues 3 and -1); K (1, 1) = (3, 3), K (1, -1) = (-1, 1).
    FArray<double> K(2, 2);
    K(1, 1) = 1;
    K(1, 2) = 2;
    K(2, 1) = 1;
    std::vector<double> b{3, 3, -1, 1};
    int status = 99;
    BANGAU(K, b, 5e-10, 2, 2, 2, 2, status);
    ASSERT_EQ(status, 0);
    EXPECT_NEAR(b[0], 1.0, 1e-15);
    EXPECT_NEAR(b[1], 1.0, 1e-15);
    EXPECT_NEAR(b[2], 1.0, 1e-15);
    EXPECT_NEAR(b[3], -1.0, 1e-15);
}

TEST(Bangau, FailureCodes) {
    struct Case { std::vector<double> diag, off; int neq, nband, option, status; };
    const Case cases[] = {
        {{0, 1}, {1}, 2, 2, 2, -2},             // first pivot zero
        {{1, 1}, {1}, 2, 2, 2, -2},             // second pivot eliminated to exactly zero
        {{1, 1 + 1e-12}, {1}, 2, 2, 2, -3},     // 1e-12 left of 1: below 5e-10 of the term
        {{1, 1}, {0.5}, 0, 2, 2, -1},           // no equations
        {{1, 1}, {0.5}, 2, 0, 2, -1},           // no band
        {{1, 1}, {0.5}, 2, 2, 6, -1},           // unknown option
        {{1e-300, 1}, {0}, 2, 2, 2, 0},         // a tiny first pivot is accepted
    };
    for (const Case& c : cases) {
        FArray<double> K = tridiagonal(c.diag, c.off);
        std::vector<double> b{1, 1};
        int status = 99;
        BANGAU(K, b, 5e-10, c.neq, c.nband, 1, c.option, status);
        EXPECT_EQ(status, c.status) << c.diag[0] << " " << c.diag[1] << " option " << c.option;
    }
}

TEST(Bangau, WiderBandMatchesDenseSolution) {
    // 4x4 SPD matrix with half bandwidth 3; x = (1, -1, 2, 0.5), b = K x computed by hand:
    // K = [[4,1,1,0],[1,5,2,1],[1,2,6,1],[0,1,1,3]] -> b = (5, 0.5, 11.5, 2.5).
    FArray<double> K(4, 3);
    const double full[4][4] = {{4, 1, 1, 0}, {1, 5, 2, 1}, {1, 2, 6, 1}, {0, 1, 1, 3}};
    for (int i = 1; i <= 4; ++i)
        for (int j = i; j <= std::min(4, i + 2); ++j) K(i, j - i + 1) = full[i - 1][j - 1];
    std::vector<double> b{5, 0.5, 11.5, 2.5};
    int status = 99;
    BANGAU(K, b, 5e-10, 4, 3, 1, 2, status);
    ASSERT_EQ(status, 0);
    const double x[4] = {1, -1, 2, 0.5};
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(b[static_cast<std::size_t>(i)], x[i], 1e-14);
}

TEST(Vnorm, Types) {
    const std::vector<double> v{3, -4, 0};
    EXPECT_DOUBLE_EQ(VNORM(v, 3, 1), 7.0);
    EXPECT_DOUBLE_EQ(VNORM(v, 3, 2), 5.0);
    EXPECT_DOUBLE_EQ(VNORM(v, 3, 3), 4.0);
    EXPECT_DOUBLE_EQ(VNORM(v, 0, 3), 0.0);
}

TEST(Bandel, WidthFromPositiveRows) {
    // element joining equations (1,2,3) and (7,8,9): 9 - 1 + 1; fixed ends count only as columns
    EXPECT_EQ(BANDEL(std::vector<int>{1, 2, 3, 7, 8, 9}), 9);
    EXPECT_EQ(BANDEL(std::vector<int>{0, 0, 0, 4, 5, 6}), 3);
    EXPECT_EQ(BANDEL(std::vector<int>{0, 0, 0, 0, -1, 0}), 0);
}

}  // namespace
}  // namespace pelhor

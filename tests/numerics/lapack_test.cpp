#include "numerics/lapack.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <vector>

namespace pelhor {
namespace {

// A = [2 1 1; 1 3 2; 1 0 0], x = (1, 2, 3): b = A x = (7, 13, 1), by hand. Stored column by column.
TEST(Lapack, SgesvSolvesThreeByThree) {
    std::vector<float> a = {2, 1, 1, 1, 3, 0, 1, 2, 0};
    std::vector<float> b = {7, 13, 1};
    std::vector<int> ipiv(3);
    int info = -99;
    SGESV(3, 1, a, 3, ipiv, b, 3, info);
    ASSERT_EQ(info, 0);
    EXPECT_NEAR(b[0], 1.0f, 1e-5f);
    EXPECT_NEAR(b[1], 2.0f, 1e-5f);
    EXPECT_NEAR(b[2], 3.0f, 1e-5f);
}

TEST(Lapack, SgesvSingularAndTooSmallArrays) {
    std::vector<float> a = {1, 2, 2, 4};  // rank one
    std::vector<float> b = {1, 2};
    std::vector<int> ipiv(2);
    int info = 0;
    SGESV(2, 1, a, 2, ipiv, b, 2, info);
    EXPECT_EQ(info, 2);
    std::vector<float> small(3);
    SGESV(2, 1, small, 2, ipiv, b, 2, info);
    EXPECT_EQ(info, -4);
}

// SPD A = [4 2; 2 3]: Cholesky L = [2 0; 1 sqrt(2)]; A x = (8, 7) has x = (1.25, 1.5) by hand.
TEST(Lapack, SpotrfSpotrsSolveSymmetricSystem) {
    std::vector<float> a = {4, 2, 2, 3};
    int info = -99;
    SPOTRF('L', 2, a, 2, info);
    ASSERT_EQ(info, 0);
    EXPECT_NEAR(a[0], 2.0f, 1e-6f);
    EXPECT_NEAR(a[1], 1.0f, 1e-6f);
    EXPECT_NEAR(a[3], 1.41421356f, 1e-6f);
    std::vector<float> b = {8, 7};
    SPOTRS('L', 2, 1, a, 2, b, 2, info);
    ASSERT_EQ(info, 0);
    EXPECT_NEAR(b[0], 1.25f, 1e-5f);
    EXPECT_NEAR(b[1], 1.5f, 1e-5f);
    std::vector<float> indefinite = {1, 2, 2, 1};
    SPOTRF('L', 2, indefinite, 2, info);
    EXPECT_EQ(info, 2);
}

// (1+i) x = 2i has x = 1 + i; with a second equation 2 y = 4: y = 2.
TEST(Lapack, CgesvSolvesComplexSystem) {
    using C = std::complex<float>;
    std::vector<C> a = {C(1, 1), C(0, 0), C(0, 0), C(2, 0)};
    std::vector<C> b = {C(0, 2), C(4, 0)};
    std::vector<int> ipiv(2);
    int info = -99;
    CGESV(2, 1, a, 2, ipiv, b, 2, info);
    ASSERT_EQ(info, 0);
    EXPECT_NEAR(b[0].real(), 1.0f, 1e-6f);
    EXPECT_NEAR(b[0].imag(), 1.0f, 1e-6f);
    EXPECT_NEAR(b[1].real(), 2.0f, 1e-6f);
}

// [0 1; -1 0] (undamped oscillator of unit frequency) has eigenvalues +-i.
TEST(Lapack, SgeevEigenvaluesOfRotation) {
    std::vector<float> a = {0, -1, 1, 0};
    std::vector<float> wr(2), wi(2), vr(4), work(32);
    std::vector<float> vl;
    int info = -99;
    SGEEV('N', 'V', 2, a, 2, wr, wi, vl, 1, vr, 2, work, 32, info);
    ASSERT_EQ(info, 0);
    EXPECT_NEAR(wr[0], 0.0f, 1e-6f);
    EXPECT_NEAR(wr[1], 0.0f, 1e-6f);
    EXPECT_NEAR(wi[0], 1.0f, 1e-6f);  // conjugate pair, positive imaginary part first
    EXPECT_NEAR(wi[1], -1.0f, 1e-6f);
}

// [[2i, 1], [0, 1 - i]] x = (2i + 2, 2): y = 2/(1 - i) = 1 + i, x = (2i + 2 - (1 + i))/(2i) = (1 + i)/(2i).
TEST(Lapack, ZgesvSolvesComplexSystem) {
    using C = std::complex<double>;
    std::vector<C> a = {C(0, 2), C(0, 0), C(1, 0), C(1, -1)};
    std::vector<C> b = {C(2, 2), C(2, 0)};
    std::vector<int> ipiv(2);
    int info = -99;
    ZGESV(2, 1, a, 2, ipiv, b, 2, info);
    ASSERT_EQ(info, 0);
    const C x = C(1, 1) / C(0, 2);
    EXPECT_NEAR(b[0].real(), x.real(), 1e-14);
    EXPECT_NEAR(b[0].imag(), x.imag(), 1e-14);
    EXPECT_NEAR(b[1].real(), 1.0, 1e-14);
    EXPECT_NEAR(b[1].imag(), 1.0, 1e-14);
    std::vector<C> small(3);
    ZGESV(2, 1, small, 2, ipiv, b, 2, info);
    EXPECT_EQ(info, -4);
}

// Two masses m = (1, 2) on springs k = [[3, -1], [-1, 1]]: det(K - l M) = 2 l^2 - 7 l + 2 = 0,
// l = (7 -+ sqrt(33))/4.
TEST(Lapack, DsygvGeneralisedEigenvalues) {
    std::vector<double> k = {3, -1, -1, 1}, m = {1, 0, 0, 2}, w(2), work(64);
    int info = -99;
    DSYGV(1, 'N', 'U', 2, k, 2, m, 2, w, work, 64, info);
    ASSERT_EQ(info, 0);
    EXPECT_NEAR(w[0], (7.0 - std::sqrt(33.0)) / 4.0, 1e-14);
    EXPECT_NEAR(w[1], (7.0 + std::sqrt(33.0)) / 4.0, 1e-14);
    std::vector<double> indefinite = {1, 0, 0, -1};
    k = {3, -1, -1, 1};
    DSYGV(1, 'N', 'U', 2, k, 2, indefinite, 2, w, work, 64, info);
    EXPECT_EQ(info, 4);  // n + 2: the second leading minor of B
}

}  // namespace
}  // namespace pelhor

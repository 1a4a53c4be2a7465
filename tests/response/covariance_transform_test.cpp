#include "response/covariance_transform.h"

#include <gtest/gtest.h>

#include <array>
#include <complex>
#include <numbers>

#include "lf_reference.h"

namespace pelhor {
namespace {

FArray<float> diagonal(std::initializer_list<float> values) {
    const int n = static_cast<int>(values.size());
    FArray<float> c(n, n);
    int i = 0;
    for (float v : values) {
        ++i;
        c(i, i) = v;
    }
    return c;
}

// Reference: by hand, T C T^T with T = I plus the lever arms of u = x + theta x r.
TEST(Covtrf, ThreeDegreesOfFreedomAtAPointAndAlongADirection) {
    FArray<float> c = diagonal({1.0f, 4.0f, 0.01f});
    const std::array<float, 3> point{50.0f, -20.0f, 0.0f};
    const std::array<float, 2> none{0.0f, 0.0f};
    int status = 9;
    COVTRF(point, none, c, status);
    ASSERT_EQ(status, 0);
    struct Case { int i, j; float value; };
    const Case cases[] = {{1, 1, 5.0f}, {2, 2, 29.0f}, {1, 2, 10.0f}, {2, 1, 10.0f}, {1, 3, 0.2f},
                          {2, 3, 0.5f}, {3, 3, 0.01f}};
    for (const auto& e : cases) EXPECT_NEAR(c(e.i, e.j), e.value, 1e-5f * std::max(1.0f, e.value)) << e.i << e.j;

    // turned a quarter round: the first component is the old sway
    FArray<float> d = diagonal({1.0f, 4.0f, 0.01f});
    const std::array<float, 2> across{std::numbers::pi_v<float> / 2, 0.0f};
    COVTRF(point, across, d, status);
    ASSERT_EQ(status, 0);
    EXPECT_NEAR(d(1, 1), 29.0f, 3e-5f);
    EXPECT_NEAR(d(2, 2), 5.0f, 3e-5f);
}

TEST(Covtrf, SixDegreesOfFreedomPointBelowTheOrigin) {
    // surge at 10 m below the origin: x1 + 10 x5, variance C11 + 20 C15 + 100 C55
    FArray<float> c(6, 6);
    for (int i = 1; i <= 6; ++i)
        for (int j = 1; j <= 6; ++j) c(i, j) = (i == j) ? 1.0f + 0.5f * static_cast<float>(i) : 0.01f * static_cast<float>(i + j);
    const FArray<float> original = c;
    const std::array<float, 3> point{0.0f, 0.0f, 10.0f};
    const std::array<float, 2> none{0.0f, 0.0f};
    int status = 9;
    COVTRF(point, none, c, status);
    ASSERT_EQ(status, 0);
    EXPECT_NEAR(c(1, 1), original(1, 1) + 20.0f * original(1, 5) + 100.0f * original(5, 5), 1e-4f);
    for (int i = 4; i <= 6; ++i)
        for (int j = 4; j <= 6; ++j) EXPECT_EQ(c(i, j), original(i, j));

    // the turn leaves no rotational entries
    const std::array<float, 2> across{std::numbers::pi_v<float> / 2, 0.0f};
    FArray<float> d = original;
    COVTRF(none, across, d, status);
    EXPECT_NEAR(d(1, 1), original(2, 2), 1e-5f);
    for (int i = 1; i <= 6; ++i) EXPECT_EQ(d(i, 5), 0.0f);
}

TEST(Covtrf, ZeroPointAndDirectionOrAWrongSizeLeaveTheMatrix) {
    const std::array<float, 3> zero{0.0f, 0.0f, 0.0f};
    const std::array<float, 3> point{1.0f, 2.0f, 3.0f};
    FArray<float> c = diagonal({1.0f, 2.0f, 3.0f});
    int status = 9;
    COVTRF(zero, zero, c, status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(c.span()[0], 1.0f);
    EXPECT_EQ(c(2, 2), 2.0f);
    EXPECT_EQ(c(1, 3), 0.0f);
    FArray<float> four = diagonal({1.0f, 2.0f, 3.0f, 4.0f});
    const FArray<float> before = four;
    COVTRF(point, point, four, status);
    EXPECT_EQ(status, -1);
    for (std::size_t i = 0; i < four.size(); ++i) EXPECT_EQ(four.span()[i], before.span()[i]);
}


using test::matrix3;

FArray<float> one_frequency(const FArray<float>& x) {
    const int n = x.extent(1);
    FArray<float> s(1, n, n);
    for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= n; ++j) s(1, i, j) = x(i, j);
    return s;
}

// By hand: the moment of a load about P = (0, 10) gains y F1 = 10 F1, so T = [[1,0,0],[0,1,0],[10,0,1]]
// and T I T^T has (3,3) = 101 and (1,3) = 10; spectra move as loads do.
TEST(Modtrf, PointMovesLoadsAndTheModel) {
    const std::array<float, 3> point{0.0f, 10.0f, 0.0f};
    const std::array<float, 2> none{};
    FArray<float> m1 = diagonal({1.0f, 1.0f, 1.0f}), m2 = m1, m3 = m1;
    int status = 0;
    MODTRF(point, none, m1, m2, m3, status);
    EXPECT_EQ(status, 0);
    for (const FArray<float>* m : {&m1, &m2, &m3}) {
        EXPECT_FLOAT_EQ((*m)(3, 3), 101.0f);
        EXPECT_FLOAT_EQ((*m)(1, 3), 10.0f);
        EXPECT_FLOAT_EQ((*m)(3, 1), 10.0f);
        EXPECT_FLOAT_EQ((*m)(2, 3), 0.0f);
    }
    FArray<float> s = one_frequency(diagonal({1.0f, 1.0f, 1.0f}));
    SPCTRF(point, none, s, status);
    EXPECT_EQ(status, 0);
    EXPECT_FLOAT_EQ(s(1, 3, 3), 101.0f);
    EXPECT_FLOAT_EQ(s(1, 1, 3), 10.0f);
    EXPECT_FLOAT_EQ(s(1, 3, 1), 10.0f);

    // six components: a surge force at P = (x, y, z) has the moment -P x F = (0, -z, y) about P
    const std::array<float, 3> p6{3.0f, 5.0f, 7.0f};
    FArray<float> f(1, 6, 6);
    f(1, 1, 1) = 1.0f;
    SPCTRF(p6, none, f, status);
    EXPECT_EQ(status, 0);
    EXPECT_FLOAT_EQ(f(1, 1, 5), -7.0f);
    EXPECT_FLOAT_EQ(f(1, 1, 6), 5.0f);
    EXPECT_FLOAT_EQ(f(1, 5, 5), 49.0f);
    EXPECT_FLOAT_EQ(f(1, 5, 6), -35.0f);
    EXPECT_FLOAT_EQ(f(1, 4, 4), 0.0f);
}

TEST(Modtrf, TurnAndWrongSizes) {
    const std::array<float, 3> origin{};
    const std::array<float, 2> quarter{std::numbers::pi_v<float> / 2, 0.0f};
    FArray<float> m1 = diagonal({1.0f, 4.0f, 9.0f}), m2 = m1, m3 = m1;
    int status = 0;
    MODTRF(origin, quarter, m1, m2, m3, status);
    EXPECT_EQ(status, 0);
    EXPECT_NEAR(m1(1, 1), 4.0f, 1e-5f);
    EXPECT_NEAR(m1(2, 2), 1.0f, 1e-5f);
    EXPECT_NEAR(m1(3, 3), 9.0f, 1e-6f);
    EXPECT_NEAR(m1(1, 2), 0.0f, 1e-5f);
    FArray<float> s = one_frequency(diagonal({1.0f, 4.0f, 9.0f}));
    SPCTRF(origin, quarter, s, status);
    EXPECT_NEAR(s(1, 1, 1), 4.0f, 1e-5f);
    EXPECT_NEAR(s(1, 2, 2), 1.0f, 1e-5f);

    FArray<float> four = diagonal({1.0f, 2.0f, 3.0f, 4.0f}), keep = four;
    status = 0;
    MODTRF(origin, quarter, four, four, four, status);
    EXPECT_EQ(status, -1);
    EXPECT_EQ(four(1, 1), 1.0f);
    FArray<float> s4(2, 4, 4, 1.0f);
    status = 0;
    SPCTRF(origin, quarter, s4, status);
    EXPECT_EQ(status, -1);
    EXPECT_EQ(s4(1, 1, 1), 1.0f);
    // a model whose matrices differ in size
    FArray<float> a3 = diagonal({1.0f, 1.0f, 1.0f}), b6(6, 6);
    status = 0;
    MODTRF(origin, quarter, a3, b6, a3, status);
    EXPECT_EQ(status, -1);
}

// The response of the transformed model, H S H^H with H = (K - w^2 M + i w B)^-1 of the moved M, B, K
// and the moved force spectrum S, is the response at the origin moved as a motion (COVTRF's T).
// Reference values in double precision: 0.2660534 surge, 0.9185579 sway; turned by pi/3 afterwards,
// surge 1.1232587. (With the load block of the opposite sign, the surge would be 0.5250580.)
TEST(Modtrf, ResponseOfTheMovedModelIsTheMovedResponse) {
    const FArray<float> m0 = matrix3({2e6f, 0, 0, 0, 3e6f, 1e7f, 0, 1e7f, 5e9f});
    const FArray<float> k0 = matrix3({1.5e5f, 2e4f, 0, 2e4f, 2.5e5f, 1e6f, 0, 1e6f, 4e8f});
    const FArray<float> b0 = matrix3({6e4f, 0, 0, 0, 8e4f, 2e5f, 0, 2e5f, 1e8f});
    const FArray<float> s0 = matrix3({1e8f, 3e7f, 2e9f, 3e7f, 2e8f, 5e9f, 2e9f, 5e9f, 1e12f});
    const double w = 0.3;
    const auto response = [&](std::array<float, 2> angles) {
        FArray<float> m = m0, b = b0, k = k0;
        FArray<float> s = one_frequency(s0);
        const std::array<float, 3> point{40.0f, -15.0f, 0.0f};
        int status = 0;
        MODTRF(point, angles, m, b, k, status);
        SPCTRF(point, angles, s, status);
        EXPECT_EQ(status, 0);
        test::CMat3 d{};
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                d[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)] = {
                    k(i + 1, j + 1) - w * w * m(i + 1, j + 1), w * b(i + 1, j + 1)};
        const test::CMat3 h = test::inverse3(d);
        std::array<double, 2> out{};
        for (int r = 0; r < 2; ++r) {
            std::complex<double> sum = 0.0;
            for (int p = 0; p < 3; ++p)
                for (int q = 0; q < 3; ++q)
                    sum += h[static_cast<std::size_t>(r)][static_cast<std::size_t>(p)] * static_cast<double>(s(1, p + 1, q + 1)) *
                           std::conj(h[static_cast<std::size_t>(r)][static_cast<std::size_t>(q)]);
            out[static_cast<std::size_t>(r)] = sum.real();
        }
        return out;
    };
    const auto at_point = response({0.0f, 0.0f});
    EXPECT_NEAR(at_point[0], 0.2660534, 3e-4 * 0.2660534);
    EXPECT_NEAR(at_point[1], 0.9185579, 3e-4 * 0.9185579);
    const auto turned = response({std::numbers::pi_v<float> / 3, 0.0f});
    EXPECT_NEAR(turned[0], 1.1232587, 3e-4 * 1.1232587);
}

}  // namespace
}  // namespace pelhor

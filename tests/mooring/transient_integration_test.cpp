#include "mooring/transient_integration.h"

#include <array>
#include <cmath>
#include <vector>

#include "../statics/fixture.h"

namespace pelhor {
namespace {

using test::StaticsTest;

class TransientIntegrationTest : public StaticsTest {
protected:
    // A 3-degree-of-freedom vessel of mass m (kg) and yaw inertia j (kg m2).
    void vessel3(float m, float j = 1.0e10f) {
        VESSEL_DAT.DOF6 = 0;
        VESSEL_DAT.mass_r.matrix.resize(3, 3);
        VESSEL_DAT.mass_r.matrix(1, 1) = VESSEL_DAT.mass_r.matrix(2, 2) = m;
        VESSEL_DAT.mass_r.matrix(3, 3) = j;
    }
    UnitList units() const {
        UnitList u;
        u(11) = test::CAPTURE_UNIT;
        return u;
    }
};

TEST_F(TransientIntegrationTest, LinearSpringFollowsTheSemiImplicitEulerMap) {
    // m 1e7 kg, k 1e6 N/m, x0 10 m, dt 1 s: the closed form of the semi-implicit Euler map
    // x_n = x0 (cos n theta - h^2 w^2 / (2 sin theta) sin n theta), cos theta = 1 - h^2 w^2 / 2
    vessel3(1.0e7f);
    const TransientForce spring = [](std::span<float> F, std::span<const float> X, std::span<const float>, int,
                                     int& status, std::span<float>) {
        status = 0;
        F[0] = -1.0e6f * X[0];
        F[1] = F[2] = 0.0f;
    };
    FArray<float> history(41, 6);
    TransientExtremes extremes;
    int computed = 0, status = 0;
    const std::array<float, 6> start{10, 0, 3, 0, 0, 0};
    TRACAL(units(), 1.0f, 41, start, history, 0, {}, extremes, computed, status, spring);
    ASSERT_EQ(status, 0);
    EXPECT_EQ(computed, 41);
    const double expected[][2] = {{1, 9.0}, {2, 7.1}, {10, -9.939764889}, {40, 9.690421874}};
    for (const auto& e : expected) EXPECT_NEAR(history(static_cast<int>(e[0]) + 1, 1), e[1], 2e-4) << e[0];
    // X3, roll and pitch of a 3-degree-of-freedom vessel stay at their start values
    for (int i = 1; i <= 41; ++i) {
        EXPECT_EQ(history(i, 3), 3.0f);
        EXPECT_EQ(history(i, 4), 0.0f);
        EXPECT_EQ(history(i, 5), 0.0f);
    }
}

TEST_F(TransientIntegrationTest, ConstantForceAndZeroForce) {
    // 0.01 m/s2 for ten steps of 2 s: v = 0.2 m/s, x = sum of dt v_n = 0.04 (1 + ... + 10) = 2.2 m
    // (explicit Euler would give 1.8 m, the exact motion 2.0 m)
    vessel3(1.0e7f);
    const TransientForce push = [](std::span<float> F, std::span<const float>, std::span<const float> V, int,
                                   int& status, std::span<float>) {
        status = 0;
        F[0] = 1.0e5f;
        F[1] = F[2] = 0.0f;
        (void)V;
    };
    FArray<float> history(11, 6);
    TransientExtremes extremes;
    int computed = 0, status = 0;
    TRACAL(units(), 2.0f, 11, std::array<float, 6>{}, history, 0, {}, extremes, computed, status, push);
    ASSERT_EQ(status, 0);
    EXPECT_NEAR(history(11, 1), 2.2, 1e-5);
    EXPECT_NEAR((history(11, 1) - history(10, 1)) / 2.0f, 0.2, 1e-5);
    // no force: every row equals the start position
    const TransientForce none = [](std::span<float> F, std::span<const float>, std::span<const float>, int,
                                   int& status, std::span<float>) {
        status = 0;
        std::fill(F.begin(), F.end(), 0.0f);
    };
    const std::array<float, 6> start{1, 2, 3, 0, 0, 0.5f};
    TRACAL(units(), 0.5f, 5, start, history, 0, {}, extremes, computed, status, none);
    for (int i = 1; i <= 5; ++i)
        for (int d = 1; d <= 6; ++d) EXPECT_EQ(history(i, d), start[static_cast<std::size_t>(d - 1)]);
}

TEST_F(TransientIntegrationTest, LineExtremesAndStops) {
    // a line whose tension grows 1 kN per step from 100 kN; line 2 broken (tension 0)
    vessel3(1.0e7f);
    MOORING_DAT.brklin(1) = 1.0e6f;
    MOORING_DAT.brklin(2) = 1.0e6f;
    int calls = 0;
    const TransientForce growing = [&](std::span<float> F, std::span<const float>, std::span<const float>, int,
                                       int& status, std::span<float> T) {
        status = calls < 6 ? 0 : -1;  // the seventh evaluation fails
        std::fill(F.begin(), F.end(), 0.0f);
        T[0] = 1.0e5f + 1.0e3f * static_cast<float>(calls++);
    };
    FArray<float> history(10, 6);
    TransientExtremes extremes;
    extremes.reset_values();
    int computed = 0, status = 0;
    const std::array<int, 2> lines{1, 2};
    TRACAL(units(), 0.5f, 10, std::array<float, 6>{}, history, 2, lines, extremes, computed, status, growing);
    EXPECT_EQ(status, -1);
    EXPECT_EQ(computed, 7);  // steps from time points 1..6 completed
    EXPECT_EQ(extremes.max_tension[0], 1.05e5f);
    EXPECT_EQ(extremes.max_time[0], 2.5f);
    EXPECT_NEAR(extremes.min_safety[0], 1.0e6 / 1.05e5, 1e-5);
    EXPECT_EQ(extremes.max_tension[1], 0.0f);
    EXPECT_EQ(extremes.min_safety[1], 1000.0f);
    EXPECT_TRUE(test::has_line(messages(), " Transient simulation not completed"));
}

TEST_F(TransientIntegrationTest, AccelerationLimitsBothSigns) {
    std::array<float, 36> inverse{};
    for (std::size_t k = 0; k < 6; ++k) inverse[7 * k] = 1.0f;
    for (const float a : {100.1f, -100.1f}) {
        std::array<float, 6> X{1, 0, 0, 0, 0, 0}, V{}, F{a, 0, 0, 0, 0, 0};
        int status = 0;
        ACCAL(3, 0.1f, inverse, F, X, V, test::CAPTURE_UNIT, status);
        EXPECT_EQ(status, -1) << a;
        EXPECT_EQ(X[0], 1.0f);
        EXPECT_EQ(V[0], 0.0f);
    }
    // with dt 2 s the rotational limit is 0.25 rad/s2
    std::array<float, 6> X{}, V{}, F{0, 0, 0, 0, 0, 0.26f};
    int status = 0;
    ACCAL(1, 2.0f, inverse, F, X, V, test::CAPTURE_UNIT, status);
    EXPECT_EQ(status, -1);
    F[5] = 0.24f;
    ACCAL(1, 2.0f, inverse, F, X, V, test::CAPTURE_UNIT, status);
    EXPECT_EQ(status, 0);
    const auto lines = messages();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), " Too large acceleration"), 3);
    EXPECT_TRUE(test::has_line(lines, " Acceleration -0.10010E+03 in IDOF 1 Time =    0.20"));
}

TEST_F(TransientIntegrationTest, MassMatrixInverse) {
    // [[4,2,0],[2,5,1],[0,1,3]]^-1 = (1/22)[[7,-3,1],[-3,6,-2],[1,-2,8]] (cofactors by hand)
    std::vector<float> a{4, 2, 0, 2, 5, 1, 0, 1, 3};
    int status = 0;
    MINPD(a, 3, 3, status);
    ASSERT_EQ(status, 0);
    const float expected[9] = {7, -3, 1, -3, 6, -2, 1, -2, 8};
    for (std::size_t i = 0; i < 9; ++i) EXPECT_NEAR(a[i], expected[i] / 22.0f, 1e-6) << i;
    std::vector<float> one{-4};
    MINPD(one, 1, 1, status);
    EXPECT_EQ(one[0], -0.25f);  // 1 x 1: the reciprocal, no positivity test
    // not positive definite: no time points, the two report lines
    vessel3(1.0f);
    VESSEL_DAT.mass_r.matrix(1, 1) = 1;
    VESSEL_DAT.mass_r.matrix(1, 2) = VESSEL_DAT.mass_r.matrix(2, 1) = 2;
    VESSEL_DAT.mass_r.matrix(2, 2) = 1;
    FArray<float> history(3, 6);
    TransientExtremes extremes;
    int computed = 9;
    TRACAL(units(), 1.0f, 3, std::array<float, 6>{}, history, 0, {}, extremes, computed, status, {});
    EXPECT_EQ(status, -1);
    EXPECT_EQ(computed, 0);
    const auto lines = messages();
    EXPECT_TRUE(test::has_line(lines, " Mass matrix is not positive definite"));
    EXPECT_TRUE(test::has_line(lines, " Error in MINPD"));
}

TEST_F(TransientIntegrationTest, EulerAngleKinematics) {
    // independent reference: differentiation of the Euler rate relations at these values
    const std::array<float, 3> angles{0.1f, 0.2f, 0.3f}, rates{0.01f, -0.02f, 0.03f}, body{0.001f, 0.002f, -0.003f};
    std::array<float, 3> omega{}, euler{};
    EULRAT(angles, rates, omega);
    EULACC(angles, omega, body, rates, euler);
    EXPECT_NEAR(euler[0], -2.17362832e-4, 1e-9);
    EXPECT_NEAR(euler[1], 1.99548861e-3, 1e-9);
    EXPECT_NEAR(euler[2], -3.16769017e-3, 1e-9);
    // pitch of exactly 90 degrees: finite
    EULACC(std::array<float, 3>{0, 1.5707964f, 0}, omega, body, rates, euler);
    for (const float e : euler) EXPECT_TRUE(std::isfinite(e));
    // R turns the body x axis by the yaw: (cos psi, sin psi, 0)
    std::array<float, 9> R{};
    std::array<float, 3> b{};
    EULROT(std::array<float, 3>{0, 0, 0.5f}, R);
    ROTVEC(R, std::array<float, 3>{1, 0, 0}, b);
    EXPECT_NEAR(b[0], std::cos(0.5f), 1e-7);
    EXPECT_NEAR(b[1], std::sin(0.5f), 1e-7);
}

TEST_F(TransientIntegrationTest, NumberOfTimePoints) {
    const struct { float T, dt; int n; } cases[] = {{300, 0.3f, 1001}, {0.7f, 0.1f, 8}, {10000, 0.01f, 1000001},
                                                    {5, 2, 3}, {2, 2, 2}};
    for (const auto& c : cases) EXPECT_EQ(transient_points(c.T, c.dt), c.n) << c.T << " " << c.dt;
}

}  // namespace
}  // namespace pelhor

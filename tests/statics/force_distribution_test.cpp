#include "statics/force_distribution.h"

#include <array>
#include <cmath>
#include <vector>

#include "fixture.h"

namespace pelhor {
namespace {

using test::StaticsTest;
class ForceDistributionTest : public StaticsTest {};

constexpr float pi = 3.1415927f;
constexpr float deg = 57.29578f;

// Thrusters only, all of type `type`, with weight factor 1.
struct Thrusters {
    std::vector<float> x, y, capacity, weight, force, dir;
    std::vector<int> type;
    Thrusters(std::vector<float> xs, std::vector<float> ys, std::vector<float> caps, int t = 1)
        : x(std::move(xs)), y(std::move(ys)), capacity(std::move(caps)), weight(x.size(), 1.0f), force(x.size()),
          dir(x.size()), type(x.size(), t) {}
    int distribute(std::array<float, 3> F, std::array<int, 3> mask, AllocationSetup& setup) {
        int status = 0;
        const std::span<const float> none;
        OPTFOR(pi, test::CAPTURE_UNIT, 0, none, none, none, none, none, none, {}, capacity,
               static_cast<int>(x.size()), type, x, y, weight, F, mask, {}, force, dir, setup, status);
        return status;
    }
};

TEST_F(ForceDistributionTest, FourAzimuthThrustersMatchTheClosedForm) {
    // Equal weights, thrusters at (+-L, +-B): f_x = Fx/4 - y Mz / (4 (L^2 + B^2)),
    // f_y = Fy/4 + x Mz / (4 (L^2 + B^2)) (hand calculation of the weighted minimum-norm solution)
    Thrusters t({40, 40, -40, -40}, {15, -15, 15, -15}, std::vector<float>(4, 5.0e5f));
    AllocationSetup setup;
    ASSERT_EQ(t.distribute({1.0e5f, 5.0e4f, 2.0e6f}, {1, 1, 1}, setup), 0);
    EXPECT_EQ(setup.ready, 1);
    const double expected[4][2] = {{31412.25, 48.315}, {37385.67, 38.865}, {20947.18, 4.219}, {29150.35, 3.030}};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(t.force[i], expected[i][0], 0.2) << i;
        EXPECT_NEAR(t.dir[i] * deg, expected[i][1], 0.001) << i;
    }
    // yaw left out of control: the moment asked for changes nothing, surge shared equally
    AllocationSetup masked;
    ASSERT_EQ(t.distribute({1.0e5f, 0, 1.0e6f}, {1, 1, 0}, masked), 0);
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(t.force[i], 25000.0, 0.05) << i;
        EXPECT_NEAR(t.dir[i], 0.0, 1e-6) << i;
    }
}

TEST_F(ForceDistributionTest, SharesFollowTheCapacities) {
    // weights |w c| normalised: 3e5 and 1e5 N take surge 40 kN as 3:1
    Thrusters t({50, -50}, {0, 0}, {3.0e5f, 1.0e5f});
    AllocationSetup setup;
    ASSERT_EQ(t.distribute({4.0e4f, 0, 0}, {1, 1, 1}, setup), 0);
    EXPECT_NEAR(t.force[0], 30000.0, 0.05);
    EXPECT_NEAR(t.force[1], 10000.0, 0.05);
    // a kept set-up is only solved with: the new force is shared the same way
    ASSERT_EQ(t.distribute({-8.0e4f, 0, 0}, {1, 1, 1}, setup), 0);
    EXPECT_NEAR(t.force[0], 60000.0, 0.1);
    EXPECT_NEAR(t.dir[0] * deg, 180.0, 1e-3);
}

TEST_F(ForceDistributionTest, LinesStartFromTheirTension) {
    // Four lines at 45, 135, 225 and 315 degrees from (50, 20), (-50, 20), (-50, -20), (50, -20), tension
    // 500 kN, capacity 2000 kN, starting flag 1: the starting tensions balance, so each line takes
    // cos(theta) * 200 kN / 2 (sum of cos^2 = 2) on top of 500 kN.
    const std::vector<float> theta{pi / 4, 3 * pi / 4, 5 * pi / 4, 7 * pi / 4}, xf{50, -50, -50, 50},
        yf{20, 20, -20, -20}, w(4, 1.0f), T(4, 5.0e5f), cap(4, 2.0e6f);
    const std::vector<int> flag(4, 1);
    std::vector<float> out(4);
    AllocationSetup setup;
    int status = 0;
    const std::span<const float> none;
    OPTFOR(pi, test::CAPTURE_UNIT, 4, theta, xf, yf, w, T, cap, flag, none, 0, {}, none, none, none,
           std::array<float, 3>{2.0e5f, 0, 0}, std::array<int, 3>{1, 1, 1}, out, {}, {}, setup, status);
    ASSERT_EQ(status, 0);
    const double expected[4] = {570710.68, 429289.32, 429289.32, 570710.68};
    for (std::size_t j = 0; j < 4; ++j) EXPECT_NEAR(out[j], expected[j], 0.6) << j;  // single precision
}

TEST_F(ForceDistributionTest, ColumnsThatDoNotSpanAreRefused) {
    // every thruster at the origin: no yaw moment at all, so the controlled yaw cannot be met
    Thrusters t({0, 0, 0}, {0, 0, 0}, std::vector<float>(3, 1.0e5f));
    AllocationSetup setup;
    EXPECT_EQ(t.distribute({1, 1, 1}, {1, 1, 1}, setup), -1);
    EXPECT_EQ(setup.ready, 0);
    EXPECT_EQ(t.force, std::vector<float>(3, 0.0f));
    // no capacity anywhere: every weight 0
    Thrusters empty({10, -10}, {5, -5}, {0, 0});
    EXPECT_EQ(empty.distribute({1, 1, 1}, {1, 1, 1}, setup), -1);
    const auto lines = messages();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), " Thrusters do not span 3 dimensions"), 2);
}

TEST_F(ForceDistributionTest, NearlySingularLayoutsAreRefused) {
    // two fixed thrusters pointing forward 2 cm apart across the ship and one sideways: the determinant
    // is not 0, but yaw from a 2 cm lever arm would need 1e6 Nm / 0.02 m = 5e7 N in each
    Thrusters t({0, 0, 30}, {0.01f, -0.01f, 0}, std::vector<float>(3, 1.0e5f), 2);
    t.dir = {0, 0, pi / 2};
    AllocationSetup setup;
    EXPECT_EQ(t.distribute({0, 0, 1.0e6f}, {1, 1, 1}, setup), -1);
    // the same thrusters 10 m apart are a sound layout: yaw from the pair, sway from the third
    t.y = {5, -5, 0};
    ASSERT_EQ(t.distribute({0, 0, 1.0e6f}, {1, 1, 1}, setup), 0);
    // hand solution of M lambda = F, f = At lambda: f1 = -f2 = -Mz / 10 m, the third 0
    EXPECT_NEAR(t.force[0], -1.0e5, 1);
    EXPECT_NEAR(t.force[1], 1.0e5, 1);
    EXPECT_NEAR(t.force[2], 0.0, 1);
}

TEST_F(ForceDistributionTest, MatrixHelpers) {
    // C = A B for a 2 x 3 and a 3 x 2 matrix by columns, A with leading dimension 3 (one spare row)
    const std::vector<float> a{1, 4, 0, 2, 5, 0, 3, 6, 0}, b{1, 0, 2, 0, 1, 1};
    std::vector<float> c(4);
    MATMUL(2, 3, 2, a, 3, b, 3, c, 2);
    EXPECT_EQ(c, (std::vector<float>{7, 16, 5, 11}));
    // cofactor inverse of [[4,2,0],[2,5,1],[0,1,3]] = (1/22)[[7,-3,1],[-3,6,-2],[1,-2,8]]
    const std::array<float, 9> m{4, 2, 0, 2, 5, 1, 0, 1, 3};
    std::array<float, 9> inv{};
    ASSERT_EQ(invert3(m, inv, 0.0f), 0);
    const float expected[9] = {7, -3, 1, -3, 6, -2, 1, -2, 8};
    for (std::size_t i = 0; i < 9; ++i) EXPECT_NEAR(inv[i], expected[i] / 22.0f, 1e-6) << i;
    EXPECT_EQ(invert3(std::array<float, 9>{1, 2, 3, 2, 4, 6, 0, 1, 1}, inv, 0.0f), -1);
}

}  // namespace
}  // namespace pelhor

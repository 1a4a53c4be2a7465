#include "statics/thruster_allocation.h"

#include <array>
#include <cmath>
#include <vector>

#include "dialogue/switches.h"
#include "fixture.h"
#include "numerics/angle_reduction.h"
#include "statics/force_distribution.h"
#include "statics/thruster_force.h"

namespace pelhor {
namespace {

using test::StaticsTest;

constexpr float deg = 57.29578f;

class ThrusterAllocationTest : public StaticsTest {
protected:
    // A DP-controlled thruster of capacity `capacity` (type 1 azimuth, 2 fixed).
    void controlled(float x, float y, float capacity, int type = 1, float d = 0.0f) {
        thruster(0.0f, d, x, y, 2);
        auto& t = THRUSTER_DAT;
        t.ftmax[static_cast<std::size_t>(t.count)] = capacity;
        t.ithrty[static_cast<std::size_t>(t.count)] = type;
        t.dp_mask = {1, 1, 1};
    }
    std::array<float, 3> allocate(std::array<float, 3> F, int priority, int& status) {
        THRALL(F, THRUSTER_DAT.dp_mask, priority, THRUSTER_DAT, test::CAPTURE_UNIT, status);
        return F;
    }
};

TEST_F(ThrusterAllocationTest, HeadingPriorityGivesUpSurgeFirst) {
    // Two azimuth thrusters at (+-40, 0) of 100 kN asked for surge 150 kN and yaw 6000 kNm: each should
    // give (75, +-75) kN, 106 kN. Keeping all of the yaw (75 kN sideways each), surge can only be
    // t * 75 kN with (75 t)^2 + 75^2 = 100^2: t = sqrt(1 - 0.5625) / 0.75 = 0.8819171.
    controlled(40, 0, 1.0e5f);
    controlled(-40, 0, 1.0e5f);
    int status = 0;
    const auto on = allocate({1.5e5f, 0, 6.0e6f}, 1, status);
    ASSERT_EQ(status, 0);
    const auto& t = THRUSTER_DAT;
    EXPECT_NEAR(t.tforce[1], 1.0e5, 1);
    EXPECT_NEAR(t.tforce[2], 1.0e5, 1);
    EXPECT_NEAR(t.tdir[1] * deg, 48.590, 0.002);
    EXPECT_NEAR(t.tdir[2] * deg, 311.410, 0.002);
    EXPECT_NEAR(on[0], 2 * 75000 * 0.8819171, 1);  // 132,287.6 N
    EXPECT_NEAR(on[1], 0, 1);
    EXPECT_NEAR(on[2], 6.0e6, 50);
    // heading priority off: each clipped to its capacity in the direction of its solution, 45 degrees
    const auto off = allocate({1.5e5f, 0, 6.0e6f}, 0, status);
    ASSERT_EQ(status, 0);
    EXPECT_NEAR(t.tforce[1] * std::cos(t.tdir[1]), 70710.7, 0.5);
    EXPECT_NEAR(t.tforce[1] * std::sin(t.tdir[1]), 70710.7, 0.5);
    EXPECT_NEAR(t.tforce[2] * std::sin(t.tdir[2]), -70710.7, 0.5);
    EXPECT_NEAR(off[0], 141421.4, 1);
    EXPECT_NEAR(off[2], 5656854, 50);
    // within capacity: the plain solution, delivered exactly
    const auto plain = allocate({1.0e5f, 2.0e4f, 8.0e5f}, 1, status);
    EXPECT_NEAR(plain[0], 1.0e5, 0.1);
    EXPECT_NEAR(plain[1], 2.0e4, 0.1);
    EXPECT_NEAR(plain[2], 8.0e5, 5);
}

TEST_F(ThrusterAllocationTest, TooFewThrustComponents) {
    // one fixed thruster gives one column; the mask asks for three
    controlled(0, 0, 1.0e5f, 2);
    int status = 0;
    allocate({1, 1, 1}, 1, status);
    EXPECT_EQ(status, -1);
    EXPECT_TRUE(test::has_line(messages(), " Not enough available thrusters to do allocation"));
}

TEST_F(ThrusterAllocationTest, CapacityNamedAtHighResultOutput) {
    controlled(40, 0, 1.0e5f);
    controlled(-40, 0, 1.0e5f);
    int status = 0;
    TEPUSW[4] = 3;
    allocate({1.5e5f, 0, 6.0e6f}, 0, status);
    TEPUSW[4] = 4;
    allocate({1.5e5f, 0, 6.0e6f}, 0, status);
    const auto lines = messages();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), " **** Thruster  1 reaches capacity"), 1);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), " **** Thruster  2 reaches capacity"), 1);
}

TEST_F(ThrusterAllocationTest, ControllerLaw) {
    // K = diag(1e5, 1e5, 1e7), D = diag(1e6, 1e6, 1e8), reference at the origin
    ATA_DAT.stiffness.fill(0);
    ATA_DAT.damping.fill(0);
    for (int i = 1; i <= 3; ++i) {
        ATA_DAT.stiffness(i, i) = i == 3 ? 1.0e7f : 1.0e5f;
        ATA_DAT.damping(i, i) = i == 3 ? 1.0e8f : 1.0e6f;
    }
    const auto& a = ATA_DAT;
    std::array<float, 3> F{};
    // at (10, 0) heading 90 degrees at rest: the 10 m error lies on the vessel's y axis
    DPCFOR(std::array<float, 3>{10, 0, 1.5707963f}, std::array<float, 3>{0, 0, 0}, a.stiffness, a.damping,
           a.ref_position, a.ref_point, a.static_force, F);
    EXPECT_NEAR(F[0], 0, 0.1);
    EXPECT_NEAR(F[1], 1.0e6, 0.1);
    EXPECT_NEAR(F[2], -1.5707963e7, 1);
    // hand calculation: error (-3, -4) turned by 0.1 rad minus the reference point (20, 0), velocity
    // (0.2, -0.1) turned likewise, heading error -0.1 and rate 0.01, static surge 10 kN
    const std::array<float, 2> point{20, 0};
    const std::array<float, 3> fixed{1.0e4f, 0, 0};
    DPCFOR(std::array<float, 3>{3, 4, 0.1f}, std::array<float, 3>{0.2f, -0.1f, 0.01f}, a.stiffness, a.damping,
           a.ref_position, point, fixed, F);
    EXPECT_NEAR(F[0], -2517452.1, 1);
    EXPECT_NEAR(F[1], -248584.5, 0.5);
    EXPECT_NEAR(F[2], -2.0e6, 1);
    // a heading error of 350 degrees is -10 degrees
    DPCFOR(std::array<float, 3>{0, 0, -350.0f / deg}, std::array<float, 3>{0, 0, 0}, a.stiffness, a.damping,
           a.ref_position, a.ref_point, a.static_force, F);
    EXPECT_NEAR(F[2], -1.0e7 * 10.0f / deg, 10);
}

TEST_F(ThrusterAllocationTest, AtaOnWithoutThrustersActsDirectly) {
    // ATA state 1: the controller force times the mask, no thruster touched
    ATA_DAT.stiffness.fill(0);
    ATA_DAT.stiffness(1, 1) = ATA_DAT.stiffness(2, 2) = 1.0e5f;
    ATA_DAT.stiffness(3, 3) = 1.0e7f;
    THRUSTER_DAT.dp_mask = {1, 0, 1};
    STATPAR.ISTATE(IATA) = 1;
    std::vector<float> force(3, 9);
    int status = 5;
    FMTHRU(std::vector<float>{-2, -3, -0.1f}, std::vector<float>(3, 0.0f), force, test::CAPTURE_UNIT, status);
    EXPECT_EQ(status, 0);
    EXPECT_NEAR(force[0], 2.0e5 * std::cos(0.1f) - 3.0e5 * std::sin(0.1f), 0.5);
    EXPECT_EQ(force[1], 0.0f);
    EXPECT_NEAR(force[2], 1.0e6, 1);
}

TEST_F(ThrusterAllocationTest, SetUpFollowsTheLayoutAndIsOwnedByItsCaller) {
    // DP on four azimuth thrusters at (+-40, +-15); the static force of the controller only
    for (const auto& p : {std::array<float, 2>{40, 15}, {40, -15}, {-40, 15}, {-40, -15}}) controlled(p[0], p[1], 5.0e5f);
    ATA_DAT.static_force = {1.0e5f, 5.0e4f, 2.0e6f};
    STATPAR.ISTATE(IATA) = 2;
    const auto dp_force = [&] {
        std::vector<float> force(3);
        int status = 0;
        FMTHRU(std::vector<float>{0, 0, 0}, std::vector<float>(3, 0.0f), force, test::CAPTURE_UNIT, status);
        EXPECT_EQ(status, 0);
        return force;
    };
    const auto first = dp_force();
    const float first_thrust = THRUSTER_DAT.tforce[1];
    EXPECT_NEAR(first_thrust, 31412.25, 0.2);  // the closed form of the equal-weight distribution
    // another distribution with its own set-up in between (lines and a free thruster), as the optimum
    // force command makes it, writing the thruster weight factors
    THRUSTER_DAT.weight = {};
    AllocationSetup own;
    const std::vector<float> theta{0, 3.1415927f}, xf{10, -10}, yf{0, 0}, w{1, 1}, T{1e5f, 1e5f}, cap{1e6f, 1e6f};
    const std::vector<int> flag{1, 1};
    std::vector<float> out(2), one_force(1), one_dir(1);
    int status = 0;
    OPTFOR(3.1415927f, test::CAPTURE_UNIT, 2, theta, xf, yf, w, T, cap, flag, std::vector<float>{1e5f}, 1,
           std::vector<int>{1}, std::vector<float>{0}, std::vector<float>{30}, std::vector<float>{1},
           std::array<float, 3>{1e4f, 2e4f, 0}, std::array<int, 3>{1, 1, 1}, out, one_force, one_dir, own, status);
    ASSERT_EQ(status, 0);
    EXPECT_EQ(dp_force(), first);
    EXPECT_EQ(THRUSTER_DAT.tforce[1], first_thrust);
    // another layout: all four thrusters twice as far aft and forward; the allocation follows it
    for (std::size_t k = 1; k <= 4; ++k) THRUSTER_DAT.ttpx1[k] *= 2.0f;
    dp_force();
    // f_x = Fx/4 - y Mz / (4 (L^2 + B^2)), f_y = Fy/4 + x Mz / (4 (L^2 + B^2)) at (80, 15)
    const double fx = 25000.0 - 15.0 * 2.0e6 / (4.0 * (6400.0 + 225.0)), fy = 12500.0 + 80.0 * 2.0e6 / (4.0 * 6625.0);
    EXPECT_NEAR(THRUSTER_DAT.tforce[1], std::hypot(fx, fy), 0.2);
}

TEST_F(ThrusterAllocationTest, HeadingErrorReduction) {
    EXPECT_NEAR(ANGRED(3.1415927f, 350.0f / deg) * deg, -10.0, 1e-4);
}

}  // namespace
}  // namespace pelhor

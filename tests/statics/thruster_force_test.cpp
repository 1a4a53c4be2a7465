#include "statics/thruster_force.h"

#include <array>
#include <cmath>
#include <vector>

#include "fixture.h"

namespace pelhor {
namespace {

using test::StaticsTest;
class ThrusterForceTest : public StaticsTest {};

constexpr float quarter = 1.5707963f;

TEST_F(ThrusterForceTest, UserThrustSummedBySelection) {
    // 100 kN towards starboard at x = 30 m: sway 100 kN, yaw moment 30 m * 100 kN = 3000 kNm
    thruster(1.0e5f, quarter, 30, 0);
    std::vector<float> force(3, 9), zero(3);
    int status = 7;
    FMTHRU(std::vector<float>{5, 6, 0.3f}, zero, force, test::CAPTURE_UNIT, status);
    EXPECT_EQ(status, 0);
    EXPECT_NEAR(force[0], 0, 0.01);
    EXPECT_NEAR(force[1], 1.0e5, 0.01);
    EXPECT_NEAR(force[2], 3.0e6, 1);
    // the same thruster under ATA control with the ATA off: no contribution
    THRUSTER_DAT.ithrdp[1] = 2;
    STATPAR.ISTATE(IATA) = 0;
    FMTHRU(std::vector<float>{0, 0, 0}, zero, force, test::CAPTURE_UNIT, status);
    EXPECT_EQ(force, std::vector<float>(3, 0.0f));
    // SUMTHR by selection: 2 the ATA-controlled ones, 3 all
    thruster(5.0e4f, 0, 0, 10);  // 50 kN forward at y = 10 m: yaw moment -500 kNm
    const auto& t = THRUSTER_DAT;
    const auto tab = [](const auto& a) { return std::span(a).subspan(1, 2); };
    float fx = 0, fy = 0, mz = 0;
    for (const auto& c : {std::array<float, 4>{1, 5.0e4f, 0, -5.0e5f}, std::array<float, 4>{2, 0, 1.0e5f, 3.0e6f},
                          std::array<float, 4>{3, 5.0e4f, 1.0e5f, 2.5e6f}}) {
        SUMTHR(2, tab(t.tforce), tab(t.tdir), tab(t.ttpx1), tab(t.ttpx2), tab(t.ithrdp), static_cast<int>(c[0]), fx,
               fy, mz);
        EXPECT_NEAR(fx, c[1], 0.02) << c[0];
        EXPECT_NEAR(fy, c[2], 0.02) << c[0];
        EXPECT_NEAR(mz, c[3], 1) << c[0];
    }
    SUMTHR(0, tab(t.tforce), tab(t.tdir), tab(t.ttpx1), tab(t.ttpx2), tab(t.ithrdp), 3, fx, fy, mz);
    EXPECT_EQ(fx + fy + mz, 0.0f);
}

TEST_F(ThrusterForceTest, SixDegreesOfFreedomMomentsOfTheThrustHeight) {
    // 100 kN forward at 8 m depth (z = 8): pitch moment F cos d z = 800 kNm; 50 kN to starboard at the
    // same depth: roll moment -F sin d z = -400 kNm. Heave stays 0.
    thruster(1.0e5f, 0, 0, 0, 1, 8);
    thruster(5.0e4f, quarter, 0, 0, 2, 8);  // counted in the moments whatever controls it
    std::vector<float> force(6, 9), zero(6);
    int status = 0;
    FMTHRU(std::vector<float>(6, 0.0f), zero, force, test::CAPTURE_UNIT, status);
    EXPECT_NEAR(force[0], 1.0e5, 0.01);
    EXPECT_NEAR(force[1], 0, 0.01);
    EXPECT_EQ(force[2], 0.0f);
    EXPECT_NEAR(force[3], -4.0e5, 0.1);
    EXPECT_NEAR(force[4], 8.0e5, 0.1);
    EXPECT_NEAR(force[5], 0, 0.01);
}

TEST_F(ThrusterForceTest, WrongLengthAndAtaOn) {
    thruster(1.0e5f, 0, 0, 0);
    std::vector<float> force(4, 9), zero(4);
    int status = 0;
    FMTHRU(std::vector<float>(4, 0.0f), zero, force, test::CAPTURE_UNIT, status);
    EXPECT_EQ(status, -1);
    EXPECT_EQ(force, std::vector<float>(4, 9.0f));
    // the ATA on with a mask of 3 components and one fixed controlled thruster: the allocation fails,
    // and with it the thruster force
    THRUSTER_DAT.ithrdp[1] = 2;
    THRUSTER_DAT.ithrty[1] = 2;
    THRUSTER_DAT.dp_mask = {1, 1, 1};
    STATPAR.ISTATE(IATA) = 2;
    force.assign(3, 9);
    FMTHRU(std::vector<float>(3, 0.0f), std::vector<float>(3, 0.0f), force, test::CAPTURE_UNIT, status);
    EXPECT_EQ(status, -1);
    EXPECT_EQ(force, std::vector<float>(3, 0.0f));
    const auto lines = messages();
    EXPECT_TRUE(test::has_line(lines, " Number of DOFS must be 3 or 6"));
    EXPECT_TRUE(test::has_line(lines, " Not enough available thrusters to do allocation"));
}

}  // namespace
}  // namespace pelhor

#include "mooring/optimum_forces.h"

#include <array>
#include <cmath>
#include <vector>

#include "../statics/fixture.h"
#include "statics/thruster_force.h"

namespace pelhor {
namespace {

using test::StaticsTest;

class OptimumForcesTest : public StaticsTest {
protected:
    // The four-line spread with winches that may run, breaking load 720 kN.
    void winch_spread() {
        four_line_spread();
        for (int l = 1; l <= 4; ++l) {
            MOORING_DAT.iwirun(l) = 1;
            MOORING_DAT.brklin(l) = 7.2e5f;
        }
    }
    std::vector<float> dp_force() {
        std::vector<float> force(3);
        int status = 0;
        FMTHRU(std::vector<float>{1, 2, 0.1f}, std::vector<float>{0.1f, 0, 0}, force, test::CAPTURE_UNIT, status);
        EXPECT_EQ(status, 0);
        return force;
    }
};

TEST_F(OptimumForcesTest, DpAllocationUnchangedByTheCommand) {
    // DP on two azimuth thrusters, a free fixed thruster beside them: the command solves with its own
    // set-up, and the DP allocation at the same state before and after it is the same to the bit
    winch_spread();
    thruster(1.0e5f, 0, 0, 0, 1);
    THRUSTER_DAT.ithrty[1] = 2;
    THRUSTER_DAT.ftmax[1] = 8.0e5f;
    for (const float x : {30.0f, -30.0f}) {
        thruster(0, 0, x, 0, 2);
        THRUSTER_DAT.ftmax[static_cast<std::size_t>(THRUSTER_DAT.count)] = 2.0e5f;
    }
    THRUSTER_DAT.dp_mask = {1, 1, 1};
    ATA_DAT.stiffness(1, 1) = ATA_DAT.stiffness(2, 2) = 1.0e5f;
    ATA_DAT.stiffness(3, 3) = 1.0e7f;
    ATA_DAT.damping(1, 1) = 1.0e6f;
    STATPAR.ISTATE(IATA) = 2;
    const auto before = dp_force();
    const auto dp_thrust = THRUSTER_DAT.tforce;
    float thrust = -1, direction = -1, moment = -1;
    std::string question(80, ' ');
    const auto r = run_command("YES\nYES\n5\n200\n-1\n-1\n-1\n-1\nNO\nNO\nNO\n", [&](const UnitList& u, int&) {
        std::array<float, 6> p{1, 2, 0, 0, 0, 0.1f};
        OPTADM_WRAP(p, thrust, direction, moment, u, question);
    });
    EXPECT_TRUE(test::has_line(r.screen, "         * OPTIMUM DISTRIBUTION OF FORCES IN POSITIONING SYSTEM *"));
    // nothing kept: the outputs untouched, the free thruster as it was
    EXPECT_EQ(thrust, -1.0f);
    EXPECT_EQ(THRUSTER_DAT.tforce[1], 1.0e5f);
    EXPECT_EQ(dp_force(), before);
    EXPECT_EQ(THRUSTER_DAT.tforce[2], dp_thrust[2]);
    EXPECT_EQ(THRUSTER_DAT.tforce[3], dp_thrust[3]);
}

TEST_F(OptimumForcesTest, RefusalsWithoutAnythingToShare) {
    // all lines fixed and no thrusters
    four_line_spread();
    float thrust = 0, direction = 0, moment = 0;
    std::string question(80, ' ');
    auto r = run_command("", [&](const UnitList& u, int&) {
        std::array<float, 6> p{};
        OPTADM_WRAP(p, thrust, direction, moment, u, question);
    });
    EXPECT_TRUE(test::has_line(r.screen, " NB! No optimization possible."));
    EXPECT_TRUE(test::has_line(r.screen, " All lines fixed. No thrusters exist."));
    // both kinds there, both left out: fewer than 3 columns, nothing changed
    for (int l = 1; l <= 4; ++l) MOORING_DAT.iwirun(l) = 1, MOORING_DAT.brklin(l) = 7.2e5f;
    thruster(1.0e5f, 0, 0, 0, 1);
    const float tens = MOORING_DAT.tens(1);
    r = run_command("NO\nNO\n", [&](const UnitList& u, int&) {
        std::array<float, 6> p{};
        OPTADM_WRAP(p, thrust, direction, moment, u, question);
    });
    EXPECT_TRUE(test::has_line(r.screen, " *** Error: Too few thrusters and mooring lines"));
    EXPECT_EQ(MOORING_DAT.tens(1), tens);
    EXPECT_EQ(THRUSTER_DAT.tforce[1], 1.0e5f);
}

TEST_F(OptimumForcesTest, SlackLineDistributedAgain) {
    // Two azimuth thrusters of 800 kN pushing 800 kN astern, lines wanted at 110 kN total (10 kN
    // horizontal) with capacity 240 kN (140 kN): weights 130/800 against 1, so the north line would
    // take 10 - 0.1625 * 800/2.325 = -46 kN (hand calculation). It gets 0, the force is distributed
    // again over the others, and the warning is written.
    winch_spread();
    for (const float x : {30.0f, -30.0f}) {
        thruster(0, 0, x, 0, 1);
        THRUSTER_DAT.ftmax[static_cast<std::size_t>(THRUSTER_DAT.count)] = 8.0e5f;
    }
    THRUSTER_DAT.tforce[1] = THRUSTER_DAT.tforce[2] = -4.0e5f;  // 800 kN astern
    float thrust = 0, direction = 0, moment = 0;
    std::string question(80, ' ');
    const auto r = run_command("YES\nYES\n5\n110\n-1\n-1\n-1\n-1\nNO\nYES\nNO\n", [&](const UnitList& u, int&) {
        std::array<float, 6> p{};
        OPTADM_WRAP(p, thrust, direction, moment, u, question);
    });
    EXPECT_TRUE(test::has_line(r.screen, " Difficult to find a solution"));
    for (int l = 1; l <= 4; ++l) EXPECT_GE(MOORING_DAT.state_tx(l), 0.0f) << l;
}

TEST_F(OptimumForcesTest, LineSum) {
    // 100 kN along 90 degrees from (50, 0): sway 100 kN, yaw 50 m * 100 kN
    float surge = 0, sway = 0, yaw = 0;
    SUMLIN(std::vector<float>{1e5f}, std::vector<float>{1.5707963f}, std::vector<float>{50}, std::vector<float>{0},
           surge, sway, yaw);
    EXPECT_NEAR(surge, 0, 0.01);
    EXPECT_NEAR(sway, 1e5, 0.01);
    EXPECT_NEAR(yaw, 5e6, 1);
}

}  // namespace
}  // namespace pelhor

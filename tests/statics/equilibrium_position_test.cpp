#include "statics/equilibrium_position.h"

#include <array>
#include <cmath>
#include <memory>
#include <vector>

#include "fixture.h"
#include "numerics/geometry.h"
#include "services/units.h"

namespace pelhor {
namespace {

using test::StaticsTest;

class EquilibriumPositionTest : public StaticsTest {
protected:
    using Run = CommandRun;
    // EQPOS in a line-mode batch dialogue with the given answers.
    Run run(std::vector<float>& position, const std::string& answers, std::array<float, 3> point = {0, 0, 0}) {
        return run_command(answers, [&](const UnitList& units, int& status) { EQPOS(position, point, units, status); });
    }
    void loaded_spread() {
        four_line_spread();
        set_fixedforce(std::array<float, 3>{1.0e5f, 0, 0}, {});
    }
};

TEST_F(EquilibriumPositionTest, MovesTheVesselOnYes) {
    loaded_spread();
    STATPAR.ISTATE(ISTFOR) = 1;
    std::vector<float> position{0, 0, 0};
    const Run r = run(position, "YES\nYES\n");
    EXPECT_EQ(r.status, 0);
    // the hand equilibrium X1 = 4.902 m
    const std::vector<std::string> table{"", "", "               * EQUILIBRIUM POSITION *",
                                         "               ------------------------",
                                         "                     X         Y        YAW  ",
                                         "                    (m)       (m)      (deg) ",
                                         "               ------------------------------",
                                         "                     4.90      0.00      0.00",
                                         "",
                                         "     Change:         4.90      0.00      0.00"};
    const int at = test::index_of(r.screen, table[2]);
    ASSERT_GE(at, 2);
    for (std::size_t k = 2; k < table.size(); ++k) EXPECT_EQ(r.screen[static_cast<std::size_t>(at) + k - 2], table[k]);
    EXPECT_TRUE(test::has_line_starting(r.screen, " Move vessel to equilibrium position? (Y)"));
    EXPECT_NEAR(position[0], 4.902f, 0.01f);
    EXPECT_EQ(STATPAR.ISTATE(ISTFOR), 0);
    EXPECT_EQ(r.report.back(), "         Vessel is moved to equilibrium position");
    EXPECT_TRUE(test::has_line(r.report, table[7]));
    // a second run starts in equilibrium: no change
    const Run again = run(position, "YES\nNO\n");
    EXPECT_TRUE(test::has_line(again.screen, "     Change:         0.00      0.00      0.00"));
    EXPECT_TRUE(again.report.empty());
}

TEST_F(EquilibriumPositionTest, NoKeepsThePosition) {
    loaded_spread();
    STATPAR.ISTATE(ISTFOR) = 1;
    std::vector<float> position{0, 0, 0};
    const Run r = run(position, "NO\nYES\n", {50, 0, 0});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(position, (std::vector<float>{0, 0, 0}));
    EXPECT_EQ(STATPAR.ISTATE(ISTFOR), 1);
    EXPECT_EQ(r.report.back(), "         Last position is retained.");
    // the reference point 50 m forward moves with the vessel (no turn)
    EXPECT_TRUE(test::has_line(r.report, "               * EQUILIBRIUM POSITION OF REFERENCE *"));
    EXPECT_TRUE(test::has_line(r.report, "                 POINT(   50.00,    0.00,    0.00)"));
    EXPECT_TRUE(test::has_line(r.report, "                    54.90      0.00      0.00"));
}

TEST_F(EquilibriumPositionTest, OnlyTheMoveChangesTheLineState) {
    // the solver's trial and Jacobian positions leave nothing behind: NO keeps the stored state
    loaded_spread();
    set_line_state();
    const std::vector<float> before = line_state();
    std::vector<float> position{0, 0, 0};
    EXPECT_EQ(run(position, "NO\nNO\n").status, 0);
    EXPECT_EQ(line_state(), before);
    // YES: the state of the hand equilibrium X1 = 4.902 m; line 1 (anchor 1000 m north of its fairlead)
    // at XL = 995.098 m carries 200 - 10 x 4.902 + 100 = 250.98 kN, line 2 349.02 kN, both straight
    // north or south of the fairlead
    EXPECT_EQ(run(position, "YES\nNO\n").status, 0);
    EXPECT_NEAR(MOORING_DAT.xhor(1), 995.098f, 0.01f);
    EXPECT_NEAR(MOORING_DAT.tens(1), 250.98e3f, 100.0f);
    EXPECT_NEAR(MOORING_DAT.tens(2), 349.02e3f, 100.0f);
    EXPECT_NEAR(std::cos(MOORING_DAT.alfa(1)), 1.0f, 1e-6f);
    EXPECT_NEAR(std::cos(MOORING_DAT.alfa(2)), -1.0f, 1e-6f);
}

TEST_F(EquilibriumPositionTest, NoEquilibriumChangesNothing) {
    // a thrust and no mooring: the Jacobian is singular
    thruster(1.0e5f, 0, 0, 0);
    STATPAR.ISTATE(ISTFOR) = 1;
    std::vector<float> position{1, 2, 0.5f};
    const Run r = run(position, "YES\nYES\n");
    EXPECT_EQ(r.status, -1);
    EXPECT_EQ(position, (std::vector<float>{1, 2, 0.5f}));
    EXPECT_EQ(STATPAR.ISTATE(ISTFOR), 1);
    EXPECT_TRUE(test::has_line(r.messages, " No equilibrium position found"));
    EXPECT_TRUE(test::has_line(r.messages, "          1.00      2.00     28.65"));
    EXPECT_FALSE(test::has_line_starting(r.screen, " Move vessel to equilibrium position? (Y)"));
    EXPECT_EQ(test::index_of(r.screen, "               * EQUILIBRIUM POSITION *"), -1);
    EXPECT_TRUE(r.report.empty());
}

TEST_F(EquilibriumPositionTest, WrongLengthAndALeftOverErrorFlag) {
    std::vector<float> position(4, 0.0f);
    Run r = run(position, "");
    EXPECT_EQ(r.status, -1);
    EXPECT_TRUE(test::has_line(r.messages, " Wrong number of motion DOFS 4"));
    // a flag left by an earlier command does not make the force sum fail
    loaded_spread();
    ERRSET();
    position = {0, 0, 0};
    r = run(position, "YES\nNO\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_NEAR(position[0], 4.902f, 0.01f);
}

TEST_F(EquilibriumPositionTest, HeadingAndItsChangeInZeroTo360Degrees) {
    // a yaw moment of -2.916e7 Nm/rad * 0.5 degrees turns the spread to -0.5 degrees; from a start at
    // +0.5 degrees the heading prints as about 359.50 and the change as about 359.00, not -1.00
    four_line_spread();
    set_fixedforce(std::array<float, 3>{0, 0, -2.9161e7f * 0.5f * DEGREE_F}, {});
    std::vector<float> position{0, 0, 0.5f * DEGREE_F};
    const Run r = run(position, "YES\nNO\n");
    EXPECT_EQ(r.status, 0);
    const int at = test::index_of(r.screen, "               * EQUILIBRIUM POSITION *");
    ASSERT_GE(at, 0);
    const std::string& row = r.screen[static_cast<std::size_t>(at) + 5];
    const std::string& change = r.screen[static_cast<std::size_t>(at) + 7];
    EXPECT_NEAR(std::stod(row.substr(35, 10)), 359.5, 0.05);
    EXPECT_NEAR(std::stod(change.substr(35, 10)), 359.0, 0.05);
    EXPECT_NEAR(position[2], 359.5f * DEGREE_F, 1e-3f);  // the moved position keeps the reduced heading
}

TEST_F(EquilibriumPositionTest, HeadingJustBelowAFullTurnPrintsAsZero) {
    // the unloaded spread at a heading of -0.001 degrees, its equilibrium: reduced to [0, 360) that is
    // 359.999, which two decimals would round to 360.00; heading and change both print as 0.00
    four_line_spread();
    std::vector<float> position{0, 0, -0.001f * DEGREE_F};
    const Run r = run(position, "YES\nNO\n");
    EXPECT_EQ(r.status, 0);
    const int at = test::index_of(r.screen, "               * EQUILIBRIUM POSITION *");
    ASSERT_GE(at, 0);
    const std::string& row = r.screen[static_cast<std::size_t>(at) + 5];
    const std::string& change = r.screen[static_cast<std::size_t>(at) + 7];
    EXPECT_EQ(row.substr(35, 10), "      0.00") << row;
    EXPECT_EQ(change.substr(35, 10), "      0.00") << change;
}

TEST(PointPosition, RotationOfPointsFixedInTheVessel) {
    struct Case { std::array<float, 6> position; std::array<float, 3> point; std::array<float, 3> expected; };
    // heading 90 degrees: 50 m forward lies 50 m east; a roll of 0.1 lowers a point 10 m to starboard
    // by 10 sin 0.1; a pitch of 0.1 raises a point 10 m forward by 10 sin 0.1
    const Case cases[] = {{{0, 0, 0, 0, 0, 1.5707963f}, {50, 0, 0}, {0, 50, 0}},
                          {{1, 2, 3, 0.1f, 0, 0}, {0, 10, 0}, {1, 2 + 9.950042f, 3 + 0.998334f}},
                          {{0, 0, 0, 0, 0.1f, 0}, {10, 0, 0}, {9.950042f, 0, -0.998334f}}};
    for (const auto& c : cases) {
        std::array<float, 6> r{};
        PNTPOS(c.position, 1, c.point, r);
        for (std::size_t i = 0; i < 3; ++i) EXPECT_NEAR(r[i], c.expected[i], 1e-4) << i;
        for (std::size_t i = 3; i < 6; ++i) EXPECT_EQ(r[i], c.position[i]);
    }
}

}  // namespace
}  // namespace pelhor

#include "statics/move_vessel.h"

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "fixture.h"
#include "model/long_term_store.h"
#include "numerics/geometry.h"

namespace pelhor {
namespace {

using test::StaticsTest;

const std::string nine(9, ' ');
const std::string tension_header = nine + "Line no.   Direction (deg)    Tension (kN)    Initial position (m)";
const std::string winch_header = nine + "Line no.   Direction (deg)     winches (m)    initial position (m)";

class MoveVesselTest : public StaticsTest {
protected:
    void SetUp() override {
        StaticsTest::SetUp();
        MOVE_DAT.reset();
        LTS_DAT.reset();
    }
    void TearDown() override {
        LTS_DAT.reset();
        StaticsTest::TearDown();
    }
    using Run = CommandRun;
    // MOVE on `position` in a line-mode dialogue with the given answers (batch 1 unless told).
    Run move(std::vector<float>& position, const std::string& answers, std::array<float, 3> point = {},
             int batch = 1) {
        return run_command(
            answers, [&](const UnitList& units, int& status) { MOVE(position, point, units, status); }, batch);
    }
    // The spread with line 1 and 2 on winches, at the pretension the initialisation gives at 1000 m.
    void spread_with_winches() {
        four_line_spread();
        MOORING_DAT.iwirun(1) = MOORING_DAT.iwirun(2) = 1;
        for (int n = 1; n <= 4; ++n) MOORING_DAT.tens(n) = 3.0e5f;
    }
    // The n rows of the line table under `header` (after its blank line); empty when it is missing.
    static std::vector<std::string> table(const std::vector<std::string>& lines, const std::string& header,
                                          std::size_t n) {
        const int at = test::index_of(lines, header);
        if (at < 0 || static_cast<std::size_t>(at) + 2 + n > lines.size()) return {};
        const auto first = lines.begin() + at + 2;
        return {first, first + static_cast<std::ptrdiff_t>(n)};
    }
    static std::string row(int line, const char* direction, const char* value, const char* bracketed) {
        return "            " + std::string(line < 10 ? " " : "") + std::to_string(line) + "        " + direction +
               "    " + value + "            (" + bracketed + " )";
    }
};

TEST_F(MoveVesselTest, RelativeAndAbsoluteAnswers) {
    struct Case {
        const char* answer;
        float x1;
    };
    // from X1 = 100 m: a relative move with either prefix, or a new value
    const Case cases[] = {{"r10", 110.0f}, {"R-5.5", 94.5f}, {"12.5", 12.5f}, {"/", 100.0f}};
    for (const auto& c : cases) {
        std::vector<float> p{100.0f, 0.0f, 0.0f};
        const Run r = move(p, std::string(c.answer) + "\n/\n/\nYES\nNO\n");
        EXPECT_EQ(r.status, 0);
        EXPECT_FLOAT_EQ(p[0], c.x1) << c.answer;
        EXPECT_EQ(p[1], 0.0f);
    }
    // a heading of 350 deg turned by 90 is kept as 440 deg
    std::vector<float> p{0.0f, 0.0f, 350.0f * DEGREE_F};
    const Run r = move(p, "/\n/\nr90\nYES\nNO\n");
    EXPECT_NEAR(p[2], 440.0f * 3.1415927f / 180.0f, 1e-5f);
}

TEST_F(MoveVesselTest, WrongInputIsAskedAgain) {
    std::vector<float> p{100.0f, 0.0f, 0.0f};
    // answers typed in a session; a batch run ends at the first (the program tests)
    const Run r = move(p, "abc\nr10\nr1x\n/\nrq\n/\nYES\nNO\n", {}, 0);
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(test::has_line(r.screen, std::string(16, ' ') + "****** WRONG INPUT ******"));
    EXPECT_TRUE(test::has_line(r.screen, std::string(19, ' ') + "****** WRONG INPUT *******"));
    EXPECT_FLOAT_EQ(p[0], 110.0f);
}

TEST_F(MoveVesselTest, WithoutMooringSystem) {
    // no winch question and no line table; the report holds the new position and the reference
    // point, without the moved line; the accepted position is stored and the external forces are stale
    STATPAR.ISTATE(ISTFOR) = 1;
    std::vector<float> p{0.0f, 0.0f, 0.0f};
    const Run r = move(p, "r10\nr5\n90\nYES\nYES\n", {10.0f, 0.0f, 0.0f});
    EXPECT_EQ(r.status, 0);
    EXPECT_FALSE(test::has_line_starting(r.screen, " Run winches ?"));
    EXPECT_FALSE(test::has_line_ending(r.screen, "Initial position (m)"));
    const int shown = test::index_of(r.screen, "     Current position of vessel in global system :");
    ASSERT_GE(shown, 0);
    const std::vector<std::string> present{"", "", "     X1      =     0.0 m", "     X2      =     0.0 m",
                                           "     HEADING =     0.0 deg", "",
                                           "     Use prefix 'r' to move relative to current position"};
    EXPECT_EQ(std::vector<std::string>(r.screen.begin() + shown + 1, r.screen.begin() + shown + 8), present);
    const std::vector<std::string> expected{
        "", "", "", "", nine + "* MOVE VESSEL *", nine + "---------------", "",
        nine + "New Position  X1 (Northwards) .... :    10.0 m",
        nine + "              X2 (Eastwards) ..... :     5.0 m",
        nine + "Heading .......................... :    90.0 deg", "",
        nine + "Global position of reference point:",
        // (10, 0) m turned to the east from (10, 5) m
        nine + "              X1 (Northwards) .... :    10.0 m",
        nine + "              X2 (Eastwards) ..... :    15.0 m"};
    EXPECT_EQ(r.report, expected);
    EXPECT_FLOAT_EQ(p[0], 10.0f);
    EXPECT_FLOAT_EQ(p[1], 5.0f);
    EXPECT_NEAR(p[2], 3.1415927f / 2, 1e-6f);
    EXPECT_EQ(STATPAR.ISTATE(ISTFOR), 0);
}

TEST_F(MoveVesselTest, SpreadMovedTenMetresNorth) {
    // Hand calculation at X1 = 10 m: line 1 at 990 m carries 100 kN + 100 kN = 200 kN, line 2 at
    // 1010 m 400 kN, lines 3 and 4 at sqrt(1000^2 + 10^2) = 1000.05 m 300.5 kN, pointing
    // atan2(1000, -10) = 90.57 deg and 269.43 deg.
    four_line_spread();
    thruster(1.0e5f, 0, 0, 0);
    STATPAR.ISTATE(ISTFOR) = 1;
    std::vector<float> p{0.0f, 0.0f, 0.0f};
    const Run r = move(p, "r10\n0\n0\nNO\nYES\nYES\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_FLOAT_EQ(p[0], 10.0f);
    EXPECT_EQ(STATPAR.ISTATE(ISTFOR), 0);
    const std::vector<std::string> rows{row(1, "     0.0", "        200.0", "     0.0"),
                                        row(2, "   180.0", "        400.0", "     0.0"),
                                        row(3, "    90.6", "        300.5", "     0.0"),
                                        row(4, "   269.4", "        300.5", "     0.0")};
    EXPECT_EQ(table(r.report, tension_header, 4), rows);
    EXPECT_EQ(r.report.back(), nine + "Vessel is moved to New Position !");
    // the same table on the screen; the new line state stored
    EXPECT_TRUE(test::has_line(r.screen, rows[2]));
    EXPECT_NEAR(MOORING_DAT.tens(1), 2.0e5f, 1.0f);
    EXPECT_NEAR(MOORING_DAT.tens(2), 4.0e5f, 1.0f);
    EXPECT_NEAR(MOORING_DAT.tens(3), 3.005e5f, 1.0f);
    EXPECT_NEAR(MOORING_DAT.state_tx(3), 2.005e5f, 1.0f);
    EXPECT_NEAR(MOORING_DAT.xhor(1), 990.0f, 1e-3f);
    EXPECT_NEAR(MOORING_DAT.xhor(3), std::sqrt(1000.0f * 1000.0f + 100.0f), 1e-3f);
    EXPECT_NEAR(MOORING_DAT.alfa(3), std::atan2(1000.0f, -10.0f), 1e-6f);
    EXPECT_EQ(MOVE_DAT.mode, 3);
}

TEST_F(MoveVesselTest, DeclinedMoveChangesNothing) {
    spread_with_winches();
    STATPAR.ISTATE(ISTFOR) = 1;
    std::vector<float> p{0.0f, 0.0f, 0.0f};
    const Run r = move(p, "r10\n0\n0\nYES\nNO\nYES\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.report.back(), nine + "Vessel is NOT moved to New Position !");
    EXPECT_EQ(p[0], 0.0f);
    EXPECT_EQ(MOORING_DAT.xwinch(1), 0.0f);
    EXPECT_EQ(MOORING_DAT.tens(1), 3.0e5f);
    EXPECT_NEAR(MOORING_DAT.xhor(1), 1000.0f, 1e-3f);  // the refresh at the present position
    EXPECT_EQ(STATPAR.ISTATE(ISTFOR), 1);
}

TEST_F(MoveVesselTest, WinchesKeepTheTensionsAndAccumulate) {
    // 10 m north: line 1 comes 10 m nearer its anchor and its winch hauls in 10 m, line 2 pays out 10 m,
    // so both stay at the 1000 m the characteristic sees and keep their 300 kN
    spread_with_winches();
    std::vector<float> p{0.0f, 0.0f, 0.0f};
    Run r = move(p, "r10\n0\n0\nYES\nYES\nYES\n");
    EXPECT_EQ(r.status, 0);
    const std::vector<std::string> run_rows{row(1, "     0.0", "        -10.0", "   -10.0"),
                                            row(2, "   180.0", "         10.0", "    10.0")};
    EXPECT_EQ(table(r.report, winch_header, 2), run_rows);
    // lines without a winch follow the move
    const std::vector<std::string> fixed_rows{row(3, "    90.6", "        300.5", "     0.0"),
                                              row(4, "   269.4", "        300.5", "     0.0"), ""};
    EXPECT_EQ(table(r.report, tension_header, 3), fixed_rows);
    EXPECT_NEAR(MOORING_DAT.xwinch(1), -10.0f, 1e-3f);
    EXPECT_NEAR(MOORING_DAT.xwinch(2), 10.0f, 1e-3f);
    EXPECT_NEAR(MOORING_DAT.xhor(1), 990.0f, 1e-3f);
    EXPECT_EQ(MOORING_DAT.tens(1), 3.0e5f);
    EXPECT_EQ(MOORING_DAT.tens(2), 3.0e5f);
    EXPECT_NEAR(MOORING_DAT.tens(3), 3.005e5f, 1.0f);

    // and back again: the refresh now looks the tensions up at distance less winch run (still 300 kN)
    r = move(p, "r-10\n0\n0\nYES\nYES\nNO\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_NEAR(p[0], 0.0f, 1e-5f);
    EXPECT_NEAR(MOORING_DAT.xwinch(1), 0.0f, 1e-3f);
    EXPECT_NEAR(MOORING_DAT.xwinch(2), 0.0f, 1e-3f);
    EXPECT_NEAR(MOORING_DAT.tens(1), 3.0e5f, 1.0f);
    EXPECT_NEAR(MOORING_DAT.tens(3), 3.0e5f, 1.0f);
}

TEST_F(MoveVesselTest, NoLineMayBeRun) {
    four_line_spread();
    std::vector<float> p{0.0f, 0.0f, 0.0f};
    const Run r = move(p, "r10\n0\n0\nYES\nYES\nNO\n");
    EXPECT_TRUE(test::has_line(r.screen, nine + "No lines are allowed to be run"));
    EXPECT_TRUE(test::has_line(r.screen, row(1, "     0.0", "        200.0", "     0.0")));
    // every line takes the new state
    EXPECT_NEAR(MOORING_DAT.tens(1), 2.0e5f, 1.0f);
    EXPECT_EQ(MOORING_DAT.xwinch(1), 0.0f);
}

TEST_F(MoveVesselTest, ThrusterUpdateFollowsTheMove) {
    // the assistance's controller runs at the position stored; its failure is the command's status,
    // and the move stays stored (DP allocation with no controlled thruster to allocate to)
    THRUSTER_DAT.dp_mask = {1, 1, 1};
    STATPAR.ISTATE(IATA) = 2;
    std::vector<float> p{0.0f, 0.0f, 0.0f};
    const Run r = move(p, "r10\n/\n/\nYES\nNO\n");
    EXPECT_EQ(r.status, -1);
    EXPECT_FLOAT_EQ(p[0], 10.0f);
    // the end of the input in a batch run ends the command before anything is stored
    std::vector<float> q{0.0f, 0.0f, 0.0f};
    const Run ended = move(q, "r10\n");
    EXPECT_EQ(ended.status, -1);
    EXPECT_EQ(q[0], 0.0f);
}

TEST_F(MoveVesselTest, LongTermValuesOfTheWinchRun) {
    spread_with_winches();
    MOORING_DAT.intact(1) = 0;
    LTS_DAT.longterm = 1;
    std::vector<float> p{0.0f, 0.0f, 0.0f};
    // pick "Winch 1 Total run length (m)" (broken: 0), "Winch 2 ...", then the heading
    const Run r = move(p, "r10\n0\n0\nYES\nYES\nNO\n2\n4\n0\n3\n0\n", {0.05f, 0.04f, 0.0f});
    EXPECT_EQ(r.status, 0);
    ASSERT_EQ(LTS_DAT.count, 3);
    EXPECT_EQ(LTS_DAT.names[0].substr(0, 29), "Winch 1 Total run length (m) ");
    EXPECT_EQ(LTS_DAT.values[0], 0.0f);
    EXPECT_NEAR(LTS_DAT.values[1], 10.0f, 1e-3f);
    EXPECT_EQ(LTS_DAT.names[2].substr(0, 14), " Heading, deg ");
    // the reference point (0.05 + 0.04 m) is shown but not offered: three position values only
    EXPECT_TRUE(test::has_line(r.screen, nine + "Global position of reference point:"));
    EXPECT_FALSE(test::has_line_ending(r.screen, "Ref. point X1, m"));
}

// ---- six degrees of freedom

TEST_F(MoveVesselTest, SixComponentsWithTheirRanges) {
    // 400 deg of roll is refused (range -180 to 360) and asked again; -200 m of heave is taken
    STATPAR.ISTATE(ISTFOR) = 1;
    std::vector<float> p(6, 0.0f);
    const Run r = move(p, "5\n/\n-200\n400\n10\n/\n/\nYES\nNO\n", {}, 0);
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(test::has_line(r.screen, " Valid range of parameter  1 is (  -0.180000E+03 ,   0.360000E+03 )"));
    EXPECT_FLOAT_EQ(p[0], 5.0f);
    EXPECT_FLOAT_EQ(p[2], -200.0f);
    EXPECT_NEAR(p[3], 10.0f * DEGREE_F, 1e-6f);
    EXPECT_EQ(STATPAR.ISTATE(ISTFOR), 0);
    EXPECT_FALSE(test::has_line_starting(r.screen, " Run winches ?"));
}

TEST_F(MoveVesselTest, SixComponentsDeclinedKeepTheLineStateOfTheDeclinedPosition) {
    // the spread 10 m north by the mooring force's own look-up: the same hand values as in three
    // degrees of freedom; line 2 broken
    four_line_spread();
    MOORING_DAT.intact(2) = 0;
    LTS_DAT.longterm = 1;
    STATPAR.ISTATE(ISTFOR) = 1;
    std::vector<float> p(6, 0.0f);
    // decline, results to file; pick "Line 2 Tension (kN)", then nothing of the position
    const Run r = move(p, "10\n/\n/\n/\n/\n/\nNO\nYES\n4\n0\n0\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(p[0], 0.0f);
    EXPECT_EQ(STATPAR.ISTATE(ISTFOR), 1);
    const std::vector<std::string> rows{row(1, "     0.0", "        200.0", "     0.0"), "             2        BROKEN",
                                        row(3, "    90.6", "        300.5", "     0.0")};
    EXPECT_EQ(table(r.report, tension_header, 3), rows);
    EXPECT_EQ(r.report.back(), nine + "Vessel is NOT moved to New Position !");
    EXPECT_TRUE(test::has_line(r.report, nine + "              X3 (Downwards) ..... :     0.0 m"));
    EXPECT_NEAR(MOORING_DAT.xhor(1), 990.0f, 1e-3f);
    EXPECT_NEAR(MOORING_DAT.tens(1), 2.0e5f, 1.0f);
    EXPECT_EQ(MOORING_DAT.tens(2), 0.0f);
    ASSERT_EQ(LTS_DAT.count, 1);
    EXPECT_EQ(LTS_DAT.names[0].substr(0, 20), "Line 2 Tension (kN) ");
    EXPECT_EQ(LTS_DAT.values[0], 0.0f);
}

TEST_F(MoveVesselTest, SixComponentsFailedMooringForce) {
    four_line_spread();
    MOORING_DAT.npocha(1) = 2;  // a two-point table cannot be looked up
    std::vector<float> p(6, 0.0f);
    const Run r = move(p, "10\n/\n/\n/\n/\n/\nYES\nNO\n");
    EXPECT_EQ(r.status, -1);
    EXPECT_TRUE(test::has_line_ending(r.screen, "Error in routine FMMOOR"));
    EXPECT_FALSE(test::has_line_starting(r.screen, " Use this position"));
    EXPECT_EQ(p[0], 0.0f);
}

}  // namespace
}  // namespace pelhor

#include "statics/restoring_force.h"

#include <array>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "fixture.h"
#include "dialogue/switches.h"
#include "model/error_reporter.h"
#include "numerics/geometry.h"
#include "services/units.h"

namespace pelhor {
namespace {

using test::StaticsTest;

constexpr int report_unit = 32;
constexpr int message_unit = 33;

// ---- the four-line spread in closed form (see four_line_spread of the fixture): a line whose
// fairlead-to-anchor distance is d (m) pulls towards its anchor with H = 200 kN + 10 kN/m (d - 1000 m)
// and has the fairlead tension H + 100 kN.
struct SpreadState {
    double fx = 0, fy = 0, mz = 0;  // global force (N) and yaw moment about the vessel origin (Nm)
    std::array<double, 4> tension{};
};

SpreadState spread_at(double x1, double x2, double heading) {
    const double fair[4][2] = {{50, 0}, {-50, 0}, {0, 20}, {0, -20}};
    const double anchor[4][2] = {{1050, 0}, {-1050, 0}, {0, 1020}, {0, -1020}};
    SpreadState s;
    for (int n = 0; n < 4; ++n) {
        const double rx = fair[n][0] * std::cos(heading) - fair[n][1] * std::sin(heading);
        const double ry = fair[n][0] * std::sin(heading) + fair[n][1] * std::cos(heading);
        const double dx = anchor[n][0] - (x1 + rx), dy = anchor[n][1] - (x2 + ry);
        const double d = std::hypot(dx, dy);
        const double h = 2.0e5 + 1.0e4 * (d - 1000.0);
        s.fx += h * dx / d;
        s.fy += h * dy / d;
        s.mz += rx * h * dy / d - ry * h * dx / d;
        s.tension[static_cast<std::size_t>(n)] = h + 1.0e5;
    }
    return s;
}

// A printed row split into its numbers.
std::vector<double> numbers(const std::string& row) {
    std::istringstream in(row);
    std::vector<double> v;
    std::string word;
    while (in >> word) v.push_back(std::stod(word[0] == '-' && word[1] == '.' ? "-0" + word.substr(1) : word));
    return v;
}

class RestoringForceTest : public StaticsTest {
protected:
    struct Run {
        std::vector<std::string> screen, report, messages;
    };
    Run run(const std::string& answers, std::array<float, 6> position = {}, int dof6 = 1, int result_switch = 1) {
        test::LineDialogue dialogue(answers);
        test::CapturedUnit messages(dialogue.dir(), message_unit, "messages.txt");
        test::CapturedUnit report(dialogue.dir(), report_unit, "report.txt");
        TEPUSW[SW_RESULT] = result_switch;
        IOUNITS.message = message_unit;
        IOUNITS.units(2) = 6;
        IOUNITS.units(4) = report_unit;
        PDRES(dof6, position);
        Run r;
        r.screen = dialogue.screen();
        r.report = report.lines();
        r.messages = messages.lines();
        return r;
    }
    // The 11 rows of the table that follows `head` in lines.
    static std::vector<std::vector<double>> rows(const std::vector<std::string>& lines, const std::string& head) {
        std::vector<std::vector<double>> out;
        const int at = test::index_of(lines, head);
        if (at < 0) return out;
        // the rows follow the second rule after the title
        int rules = 0;
        std::size_t k = static_cast<std::size_t>(at);
        for (; k < lines.size() && rules < 2; ++k)
            if (lines[k].rfind(std::string(10, ' ') + "----", 0) == 0) ++rules;
        for (; k < lines.size() && out.size() < 11; ++k)
            out.push_back(numbers(lines[k]));
        return out;
    }
};

const std::string offset_head = "         * RESTORING FORCE *";
const std::string rotation_head = "         * RESTORING MOMENT *";

TEST_F(RestoringForceTest, OffsetNorthwardsAgainstTheClosedFormSpread) {
    four_line_spread();
    const Run r = run("NO\n0\n10\nYES\nNO\nNO\n");
    const std::vector<std::string> head{
        "         Offset in Direction    0. deg. rel. North",
        "          ----------------------------------------------------------------- ",
        "           Offset    Force in    Force in       Moment    Maximum    Line   ",
        "                     given       transverse               Tension   number  ",
        "                     direction   direction                                  ",
        "            (m)        (kN)        (kN)          (kNm)     (kN)             ",
        "          ----------------------------------------------------------------- "};
    const int at = test::index_of(r.screen, head[0]);
    ASSERT_GE(at, 0);
    EXPECT_EQ(r.screen[static_cast<std::size_t>(at) - 3], offset_head);
    EXPECT_EQ(r.screen[static_cast<std::size_t>(at) - 2], "         -------------------");
    for (std::size_t k = 1; k < head.size(); ++k) EXPECT_EQ(r.screen[static_cast<std::size_t>(at) + k], head[k]);
    const auto table = rows(r.screen, offset_head);
    ASSERT_EQ(table.size(), 11u);
    for (int i = 0; i <= 10; ++i) {
        const auto& row = table[static_cast<std::size_t>(i)];
        ASSERT_EQ(row.size(), 6u) << i;
        const SpreadState s = spread_at(i, 0, 0);
        EXPECT_DOUBLE_EQ(row[0], i);
        EXPECT_NEAR(row[1], s.fx / 1000.0, 0.051) << i;  // -102.001 kN at 5 m, -204.010 kN at 10 m
        EXPECT_NEAR(row[2], 0.0, 0.051);
        EXPECT_NEAR(row[3], 0.0, 0.01);
        // 300 kN on every line at the start (the first line is named), then line 2 stretches most
        EXPECT_NEAR(row[4], 300.0 + 10.0 * i, 0.051);
        EXPECT_EQ(row[5], i == 0 ? 1 : 2);
    }
    // the last row in its columns, then the closing rule
    std::size_t last = 0;
    while (last < r.screen.size() && r.screen[last].rfind("             10.0       -204.0          0.0  ", 0) != 0) ++last;
    ASSERT_LT(last + 1, r.screen.size());
    EXPECT_EQ(r.screen[last].substr(55), "     400.0      2    ");
    EXPECT_EQ(r.screen[last + 1], head[1]);
    // the same table on the report file
    const auto copy = rows(r.report, offset_head);
    ASSERT_EQ(copy.size(), 11u);
    EXPECT_EQ(copy[10], table[10]);
    EXPECT_TRUE(test::has_line_starting(r.screen, " Plot on screen ?"));
    EXPECT_FALSE(test::has_line_starting(r.screen, " Include forces from thrusters"));
    EXPECT_FALSE(test::has_line_starting(r.screen, " Compute stiffness"));
}

TEST_F(RestoringForceTest, OffsetEastwardsNamesTheStretchedLine) {
    // Eastwards the lines 3 and 4 do what 1 and 2 did northwards; the transverse direction is south.
    four_line_spread();
    const Run r = run("NO\n90\n10\nNO\nNO\nNO\n", {}, 0);
    EXPECT_TRUE(test::has_line_starting(r.screen, " Plot to file ?"));
    const auto table = rows(r.screen, offset_head);
    ASSERT_EQ(table.size(), 11u);
    for (int i : {4, 10}) {
        const auto& row = table[static_cast<std::size_t>(i)];
        const SpreadState s = spread_at(0, i, 0);
        EXPECT_DOUBLE_EQ(row[0], i);
        EXPECT_NEAR(row[1], s.fy / 1000.0, 0.051);
        EXPECT_NEAR(row[2], -s.fx / 1000.0, 0.051);
        EXPECT_NEAR(row[4], s.tension[3] / 1000.0, 0.051);
        EXPECT_EQ(row[5], 4);
    }
    EXPECT_TRUE(r.report.empty());
}

TEST_F(RestoringForceTest, RotationBothWaysAgainstTheClosedFormMoment) {
    four_line_spread();
    const Run r = run("YES\n10\nNO\nNO\nNO\n");
    const std::vector<std::string> head{
        "          ----------------------------------------------------------------- ",
        "           Rotation   Force   in Direction    Moment      Max.       Line   ",
        "                                rel. North               Tension    number  ",
        "             (deg)     (kN)        (deg)       (kNm)       (kN)             "};
    const int at = test::index_of(r.screen, head[1]);
    ASSERT_GE(at, 1);
    EXPECT_EQ(r.screen[static_cast<std::size_t>(at) - 1], head[0]);
    EXPECT_EQ(r.screen[static_cast<std::size_t>(at) + 1], head[2]);
    EXPECT_EQ(r.screen[static_cast<std::size_t>(at) + 2], head[3]);
    const auto table = rows(r.screen, rotation_head);
    ASSERT_EQ(table.size(), 11u);
    // -2562.08 kNm at 5 deg and -5227.44 kNm at 10 deg; the printout keeps four digits
    for (int i = 1; i <= 10; ++i) {
        const auto& row = table[static_cast<std::size_t>(i)];
        const SpreadState s = spread_at(0, 0, i * 3.14159265358979 / 180.0);
        EXPECT_DOUBLE_EQ(row[0], i);
        EXPECT_NEAR(row[1], 0.0, 0.051);  // no horizontal force
        EXPECT_NEAR(row[3], s.mz / 1000.0, 0.00051 * std::fabs(s.mz / 1000.0)) << i;
        EXPECT_NEAR(row[4], *std::max_element(s.tension.begin(), s.tension.end()) / 1000.0, 0.051);
    }
    EXPECT_EQ(table[5][3], -2562.0);
    EXPECT_EQ(table[10][3], -5227.0);
    // turned the other way: 0, -1, ... -10 deg and the moment with the other sign
    const Run back = run("YES\n-10\nNO\nNO\nNO\n");
    const auto other = rows(back.screen, rotation_head);
    ASSERT_EQ(other.size(), 11u);
    for (int i = 0; i <= 10; ++i) EXPECT_DOUBLE_EQ(other[static_cast<std::size_t>(i)][0], -i);
    EXPECT_EQ(other[10][3], 5227.0);
}

TEST_F(RestoringForceTest, StiffnessMatrixOnlyAboveResultLevelThree) {
    four_line_spread();
    Run r = run("NO\n0\n10\nNO\nNO\nNO\nYES\nYES\n", {}, 1, 4);
    int head = -1;
    for (std::size_t k = 0; k < r.screen.size(); ++k)
        if (r.screen[k].rfind(" ***** Mooring stiffness at position", 0) == 0) head = static_cast<int>(k);
    ASSERT_GE(head, 0);
    EXPECT_EQ(r.screen[static_cast<std::size_t>(head) + 1], " ");
    std::array<std::vector<double>, 6> k;
    for (std::size_t j = 0; j < 6; ++j) {
        k[j] = numbers(r.screen[static_cast<std::size_t>(head) + 2 + j]);
        ASSERT_EQ(k[j].size(), 6u);
    }
    // hand: d/dx of the surge force is 2 x 10 kN/m from lines 1 and 2 and 2 x 200 kN / 1000 m from the
    // cross lines; the yaw stiffness is the central difference of the closed-form moment over +-1 deg
    const double degree = 3.14159265358979 / 180.0;
    const double k66 = (spread_at(0, 0, -degree).mz - spread_at(0, 0, degree).mz) / (2.0 * degree);
    EXPECT_NEAR(k[0][0], 2.04e4, 20.4);
    EXPECT_NEAR(k[1][1], 2.04e4, 20.4);
    EXPECT_NEAR(k[5][5], k66, 1.0e-3 * k66);
    EXPECT_NEAR(k[5][5], 2.9168e7, 1.0e-4 * 2.9168e7);
    for (std::size_t j : {0u, 1u, 5u})
        for (std::size_t i : {0u, 1u, 5u})
            if (i != j) {
                EXPECT_NEAR(k[j][i], 0.0, 1.0e-3 * k[j][j]);
            }
    // copied on request
    EXPECT_TRUE(test::has_line_starting(r.report, " ***** Mooring stiffness at position"));
    // IRESU 3: not offered
    r = run("NO\n0\n10\nNO\nNO\nNO\n", {}, 1, 3);
    EXPECT_FALSE(test::has_line_starting(r.screen, " Compute stiffness"));
    EXPECT_FALSE(test::has_line_starting(r.screen, " ***** Mooring stiffness"));
}

TEST_F(RestoringForceTest, ThrusterQuestionAndThrustLine) {
    // 100 kN forward from a thruster at the origin, heading 0: the rows carry it in the north force
    four_line_spread();
    thruster(1.0e5f, 0.0f, 0.0f, 0.0f);
    const Run r = run("YES\nNO\n0\n10\nNO\nNO\nNO\n");
    EXPECT_TRUE(test::has_line_starting(r.screen, " Include forces from thrusters ?"));
    EXPECT_TRUE(test::has_line(r.screen, "         Thrust    100.0 kN in    0.0 deg. rel. vessel. Moment =0.0000E+00 kNm"));
    const auto table = rows(r.screen, offset_head);
    ASSERT_EQ(table.size(), 11u);
    EXPECT_NEAR(table[5][1], spread_at(5, 0, 0).fx / 1000.0 + 100.0, 0.051);
    // answered NO: the mooring force alone, no thrust line
    const Run without = run("NO\nNO\n0\n10\nNO\nNO\nNO\n");
    EXPECT_FALSE(test::has_line_starting(without.screen, "         Thrust"));
    EXPECT_NEAR(rows(without.screen, offset_head)[5][1], spread_at(5, 0, 0).fx / 1000.0, 0.051);
}

TEST_F(RestoringForceTest, FailedLookUpEndsWithoutTable) {
    four_line_spread();
    MOORING_DAT.npocha(1) = 2;  // a two-point table cannot be looked up
    ERRSET();                   // a flag left by an earlier command is cleared first
    const Run r = run("NO\n0\n10\nYES\n");
    EXPECT_TRUE(test::has_line_ending(r.messages, "Error in routine FMMOOR"));
    EXPECT_FALSE(test::has_line(r.screen, offset_head));
    EXPECT_FALSE(test::has_line_starting(r.screen, " Results to file ?"));
    EXPECT_TRUE(r.report.empty());
}

TEST_F(RestoringForceTest, NoLineInTensionShowsZeroOnLineZero) {
    four_line_spread();
    for (int n = 1; n <= 4; ++n) MOORING_DAT.intact(n) = 0;
    const Run r = run("NO\n0\n10\nNO\nNO\nNO\n");
    const auto table = rows(r.screen, offset_head);
    ASSERT_EQ(table.size(), 11u);
    EXPECT_EQ(table[3][4], 0.0);
    EXPECT_EQ(table[3][5], 0.0);
    EXPECT_EQ(table[3][1], 0.0);
}

TEST_F(RestoringForceTest, EndOfBatchInputEndsTheCommand) {
    // no answer to the direction: the command ends instead of asking for ever
    four_line_spread();
    const Run r = run("NO\n");
    EXPECT_FALSE(test::has_line(r.screen, offset_head));
}

TEST_F(RestoringForceTest, SweepLeavesTheLineStateAndReportsTheTableEndOncePerLine) {
    four_line_spread();
    set_line_state();
    const std::vector<float> before = line_state();
    // 60 m southwards in steps of 6 m: line 1 (fairlead 50 m forward, anchor 1050 m north) passes the
    // last table point (1045 m, 650 + 100 = 750 kN) at 51 m and ends at XL = 1060 m, where the table's
    // straight continuation gives 200 + 10 x 60 + 100 = 900 kN; line 2 goes below the table's start, the
    // others stay within it
    const Run r = run("NO\n180\n60\nNO\nNO\nNO\n");
    EXPECT_EQ(line_state(), before);
    std::vector<std::string> warnings;
    for (const auto& l : r.messages)
        if (l.find("Tension in Line") != std::string::npos) warnings.push_back(l);
    EXPECT_EQ(warnings, std::vector<std::string>{" Tension in Line  1 (  900. kN) exceeds max"});
    EXPECT_TRUE(test::has_line(r.messages, " tabulated value (tmax) in characteristic."));
    EXPECT_TRUE(test::has_line(r.messages, " tmax =   750. kN; beyond it the table is extrapolated."));
}

}  // namespace
}  // namespace pelhor

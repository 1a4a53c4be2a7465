// Whole-program runs of EQUILIBRIUM POSITION (`pelhor -L` in a scratch folder): the four-line spread
// with a tabulated characteristic and a 100 kN thruster, moved to its equilibrium and solved again.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "../model/test_support.h"
#include "../response/six_dof_semi.h"
#include "program_run.h"
#include "spread_file.h"

namespace {

using pelhor::test::count_of;
using pelhor::test::has_line;
using pelhor::test::index_of;
using pelhor::test::ProgramFolder;

TEST(EquilibriumProgram, FourLineSpreadWithAThrusterMovedToItsEquilibrium) {
    ProgramFolder dir;
    pelhor::test::write_spread_with_thruster(dir);
    const auto run = dir.run_line_mode({"@BATCH ON", "n", "3", "REPORT.DAT", "n", "Equilibrium run", "/",
                                        "READ SYSTEM", "MOORING SYSTEM", "spread.pel", "THRUSTER DATA", "thr.pel", "0",
                                        "7", "NO", "5", "YES", "YES", "NO", "5", "YES", "YES",
                                        "NO", "99"});
    EXPECT_EQ(run.status, 0);
    const auto report = dir.lines("REPORT.DAT");
    // hand equilibrium: X1 (20 + 2 * 200.12 / 1000.012) kN/m = 100 kN, X1 = 4.902 m
    const int first = index_of(report, "               * EQUILIBRIUM POSITION *");
    ASSERT_GE(first, 0);
    EXPECT_EQ(report[static_cast<std::size_t>(first) + 5], "                     4.90      0.00      0.00");
    EXPECT_EQ(report[static_cast<std::size_t>(first) + 7], "     Change:         4.90      0.00      0.00");
    EXPECT_EQ(count_of(report, "         Vessel is moved to equilibrium position"), 2);
    // the second solution starts in equilibrium
    const int second = index_of(report, "               * EQUILIBRIUM POSITION *", first + 1);
    ASSERT_GT(second, first);
    EXPECT_EQ(report[static_cast<std::size_t>(second) + 5], "                     4.90      0.00      0.00");
    EXPECT_EQ(report[static_cast<std::size_t>(second) + 7], "     Change:         0.00      0.00      0.00");
}

// Current and wind coefficients read from a KORPA vessel file: quadratic current rows at 0, 90 and
// 180 degrees with 100 kN/(m/s)2 sideways at 90, wind rows with 1 kN/(m/s)2 surge at 180. A current of
// 1 m/s towards 270 degrees meets the mirrored 90-degree row (sway negated): -100 kN in X2; a wind of
// 10 m/s towards 0 degrees meets the wind table turned by 180 degrees (the file gives wind coming from
// the direction): +100 kN in X1. By the spread's symmetry each direction has the stiffness of the
// thruster case above, so the hand equilibrium is 4.902 m (X2 negative, X1 positive), no yaw.
TEST(EquilibriumProgram, CurrentAndWindFromTheVesselFile) {
    const std::string korpa =
        "20000  Four-line spread test vessel\n"
        "23100      3      0\n"
        "23101        0.00   0.00000E+00   0.00000E+00   0.00000E+00\n"
        "23102       90.00   0.00000E+00   0.10000E+06   0.00000E+00\n"
        "23103      180.00   0.00000E+00   0.00000E+00   0.00000E+00\n"
        "24100      3\n"
        "24101        0.00   0.00000E+00   0.00000E+00   0.00000E+00\n"
        "24102       90.00   0.00000E+00   0.00000E+00   0.00000E+00\n"
        "24103      180.00   0.10000E+04   0.00000E+00   0.00000E+00\n";
    struct Case {
        const char* what;
        std::vector<std::string> environment;  // DEFINE ENVIRONMENT answers
        double x1, x2;                         // m
    };
    const Case cases[] = {
        {"current", {"2", "1.0", "270", "0"}, 0.0, -4.902},
        {"wind", {"1", "I", "10", "10", "0"}, 4.902, 0.0},
    };
    for (const auto& c : cases) {
        ProgramFolder dir;
        dir.write("spread.pel", pelhor::test::four_line_spread_file());
        dir.write("vessel.kor", korpa);
        std::vector<std::string> answers = {"@BATCH ON", "n", "3", "REPORT.DAT", "n", "Vessel file run", "/",
                                            "READ SYSTEM", "MOORING SYSTEM", "spread.pel",
                                            "CURRENT AND DAMPING COEFFICIENTS", "vessel.kor", "n",
                                            "WIND COEFFICIENTS", "vessel.kor", "0", "2"};
        answers.insert(answers.end(), c.environment.begin(), c.environment.end());
        answers.insert(answers.end(), {"0", "n", "7", "NO", "5", "YES", "YES", "NO", "99"});
        const auto run = dir.run_line_mode(answers);
        EXPECT_EQ(run.status, 0) << c.what;
        const auto report = dir.lines("REPORT.DAT");
        const int at = index_of(report, "               * EQUILIBRIUM POSITION *");
        ASSERT_GE(at, 0) << c.what << "\n" << dir.text("PELHOR.LIS");
        const std::string& row = report[static_cast<std::size_t>(at) + 5];
        ASSERT_GE(row.size(), 45u) << c.what;
        // printed with two decimals; the heading in 0..360 degrees (one a hair below 360 shows as 0.00)
        EXPECT_NEAR(std::stod(row.substr(15, 10)), c.x1, 0.006) << c.what;
        EXPECT_NEAR(std::stod(row.substr(25, 10)), c.x2, 0.006) << c.what;
        EXPECT_NEAR(std::remainder(std::stod(row.substr(35, 10)), 360.0), 0.0, 0.006) << c.what;
        EXPECT_EQ(report.back(), "         Vessel is moved to equilibrium position") << c.what;
    }
}

TEST(EquilibriumProgram, MainJobOfTheBundledExample) {
    // The bundled example as it stood when its main job first ended with the equilibrium: the
    // spread-moored barge (four 800 m chain lines, 1 kN/m in water, 100 m deep, 800 kN pretension)
    // under a fixed 500 kN northwards. The closed-form elastic catenary with bottom friction 1.0 puts
    // the equilibrium at X1 = 3.175 m; the lines are symmetric, so X2 and the heading stay 0.
    ProgramFolder dir;
    dir.copy_from_source("tests/statics/data/main_job.inp", "PELHOR.INP");
    dir.copy_from_source("tests/statics/data/spread4.pel");
    const auto run = dir.run({"-L"});
    EXPECT_EQ(run.status, 0);
    const auto report = dir.lines("REPORT.DAT");
    const int at = index_of(report, "               * EQUILIBRIUM POSITION *");
    ASSERT_GE(at, 0);
    const std::string& row = report[static_cast<std::size_t>(at) + 5];
    ASSERT_GE(row.size(), 45u);
    const double x1 = std::stod(row.substr(15, 10)), x2 = std::stod(row.substr(25, 10)), yaw = std::stod(row.substr(35, 10));
    EXPECT_NEAR(x1, 3.175, 0.006);  // printed with two decimals
    EXPECT_EQ(x2, 0.0);
    EXPECT_EQ(yaw, 0.0);
    EXPECT_EQ(report.back(), "         Vessel is moved to equilibrium position");
}

// In six degrees of freedom the vessel data hold no weight or displacement, so the lines' vertical
// pull is out of balance at the start: the equilibrium warns with the force and moment and the set-down
// and trim the hydrostatic stiffness gives them, then solves as before.
TEST(EquilibriumProgram, VerticalOutOfBalanceReportedAtTheStartInSixDegreesOfFreedom) {
    ProgramFolder dir;
    dir.write("semi.pel", pelhor::test::semi_lines());
    dir.write("semi.kor", pelhor::test::semi_vessel_file());
    auto answers = pelhor::test::semi_session();
    answers.insert(answers.end(), {"MOORING SYSTEM COMPUTATION", "NO", "EQUILIBRIUM POSITION", "NO", "YES", "99"});
    const auto run = dir.run_line_mode(answers);
    EXPECT_EQ(run.status, 0);
    // Closed-form elastic catenary touching a frictionless bed at 800 kN, 100 m above it:
    // H = T - w h + V^2 / (2 EA), V^2 = T^2 - H^2 gives V = 387.13 kN a line. Down 4 V = 1548.5 kN,
    // beyond 1 % of the 5e6 kg weight (490.5 kN): 1.5485 m at C33 = 1e6 N/m. Pitch -40 V + 20 V =
    // -7742.5 kN m, beyond 490.5 kN x sqrt(C55 / C33) = 3468 kN m: -0.15485 rad = -8.872 deg. No roll.
    const double t = 800.0, w = 1.0, ea = 1.0e8 * 0.0078539816, h = 100.0;
    double hor = t - w * h;
    for (int k = 0; k < 50; ++k) hor = t - w * h + (t * t - hor * hor) / (2.0 * ea);
    const double v = std::sqrt(t * t - hor * hor);
    for (const auto& lines : {dir.lines("PELHOR.LIS"), dir.lines("REPORT.DAT")}) {
        const int at = index_of(lines, " *** VESSEL OUT OF VERTICAL BALANCE AT THE INITIAL POSITION ***");
        ASSERT_GE(at, 0);
        const auto line = [&](int k) { return lines[static_cast<std::size_t>(at + 1 + k)]; };
        const auto number = [](const std::string& l, std::size_t from) { return std::stod(l.substr(from, 11)); };
        ASSERT_EQ(line(1).substr(0, 19), "     Heave force  :");
        EXPECT_NEAR(number(line(1), 19), 4 * v, 0.3);  // the line solution's tolerance
        EXPECT_EQ(line(1).substr(30, 19), " kN   gives heave :");
        EXPECT_NEAR(std::stod(line(1).substr(49, 9)), 4 * v / 1000.0, 0.006);
        EXPECT_EQ(line(1).substr(58), " m (positive down)");
        ASSERT_EQ(line(2).substr(0, 19), "     Pitch moment :");
        EXPECT_NEAR(number(line(2), 19), -20 * v, 1.5);
        EXPECT_EQ(line(2).substr(30, 19), " kNm  gives pitch :");
        EXPECT_NEAR(std::stod(line(2).substr(49, 9)), -20 * v * 1000.0 / 5.0e7 / 0.0174532925, 0.006);
        EXPECT_EQ(line(3), "     (the lines' vertical pull counts: the displacement must carry the weight and");
    }
    // the solver takes the heave up as a set-down
    const auto report = dir.lines("REPORT.DAT");
    const int eq = index_of(report, "               * EQUILIBRIUM POSITION *");
    ASSERT_GE(eq, 0);
    EXPECT_NEAR(std::stod(report[static_cast<std::size_t>(eq) + 5].substr(35, 10)), 4 * v / 1000.0, 0.02);
}

// Twelve chain lines in three close groups of four (lines 9 and 3 degrees either side of 0, 120 and
// 240 degrees; 900 m of 160 mm chain, 4.37 kN/m in water, from fairleads 10 m deep to anchors 110 m
// deep; 3000 kN pretension, tables to 25000 kN) on the barge of examples/barge.kor, the vessel placed
// at (x, y).
std::string twelve_line_barge(const std::string& x, const std::string& y) {
    std::string text = "' Twelve chain lines in three close groups of four\nVESSEL POSITION\nStiff barge\n " + x + " " +
                       y + " 0.0 0.0\n";
    const struct {
        const char* fairlead;
        int centre;
    } groups[] = {{"40.0 0.0", 0}, {"-40.0 10.0", 120}, {"-40.0 -10.0", 240}};
    int line = 0;
    for (const auto& g : groups)
        for (const int side : {-9, -3, 3, 9}) {
            ++line;
            text += "LINE DATA\n " + std::to_string(line) + " 1 1 0 1\n " + g.fairlead + "\n " +
                    std::to_string(g.centre + side) + ".0 3000.0 0.0\n";
        }
    return text + R"(LINE CHARACTERISTIC DATA
     1
     2     40      1
     1      1      0
   0.0          10.0         110.0      25000.0       1.0
     1      0     20      0    900.0      1    30000.0      2
   1  0.1600  1.0E8    1.0000   4.37       0.8100   1.0000   0.2000
END
)";
}

TEST(EquilibriumProgram, StiffSystemFindsTheSameEquilibriumWhereverItStands) {
    // The equilibrium under a 20 m/s wind, 1 m/s current and a 4 m sea, all towards 30 degrees, is a
    // change of position that does not depend on where the system stands: as far out as the reader
    // places a vessel the change is the one found at the origin, and the position the place plus it.
    const char* const places[][2] = {{"0.0", "0.0"}, {"5000.0", "5000.0"}, {"9600.0", "9800.0"}, {"-9600.0", "-9800.0"}};
    std::string at_origin;
    for (const auto& place : places) {
        SCOPED_TRACE(std::string(place[0]) + ", " + place[1]);
        ProgramFolder dir;
        dir.write("stiff.pel", twelve_line_barge(place[0], place[1]));
        dir.copy_from_source("examples/barge.kor");
        const auto run = dir.run_line_mode(
            {"@BATCH ON", "n", "3", "REPORT.DAT", "n", "Stiff system", "/", "READ SYSTEM", "MOORING SYSTEM",
             "stiff.pel", "ALL DATA (as listed above)", "barge.kor", "n", "Return", "DEFINE ENVIRONMENT", "Wind", "I",
             "20", "10", "30", "Current", "1.0", "30", "0", "Wave", "JO", "4", "10", "/", "3.3", "/", "/", "30", "0",
             "Return", "n", "MOORING SYSTEM COMPUTATION", "NO", "EQUILIBRIUM POSITION", "YES", "YES", "NO",
             "Terminate"});
        EXPECT_EQ(run.status, 0);
        const auto report = dir.lines("REPORT.DAT");
        const int at = index_of(report, "               * EQUILIBRIUM POSITION *");
        ASSERT_GE(at, 0);
        const std::string change_row = report[static_cast<std::size_t>(at) + 7];
        if (at_origin.empty()) at_origin = change_row;
        EXPECT_EQ(change_row, at_origin);
        const auto x = pelhor::test::row_numbers(report[static_cast<std::size_t>(at) + 5]);
        const auto change = pelhor::test::row_numbers(change_row.substr(change_row.find(':') + 1));
        ASSERT_EQ(x.size(), 3u);
        ASSERT_EQ(change.size(), 3u);
        // the wind, current and waves move the barge: a change that is no equilibrium search at all
        // would be 0
        EXPECT_GT(std::hypot(change[0], change[1]), 0.1);
        EXPECT_NEAR(x[0], std::stod(place[0]) + change[0], 0.006);
        EXPECT_NEAR(x[1], std::stod(place[1]) + change[1], 0.006);
    }
    const std::string guide =
        pelhor::test::joined_text(pelhor::test::file_text(std::string(PELHOR_SOURCE_DIR) + "/docs/menus.md"));
    EXPECT_NE(guide.find("a system placed anywhere the system file takes a vessel position (up to 10000 m from the "
                         "origin) finds the equilibrium change it finds at the origin"),
              std::string::npos);
}

}  // namespace

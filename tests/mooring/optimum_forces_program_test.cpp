// Whole-program run of OPTIMUM FORCES IN POSITIONING SYSTEM (`pelhor -L` in a scratch folder): four
// winch lines and one fixed thruster share the present force anew.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../model/test_support.h"
#include "program_run.h"
#include "tabulated_lines.h"

namespace {

using pelhor::test::has_line;
using pelhor::test::ProgramFolder;

// Four winch lines at 45, 135, 225 and 315 degrees from (50, 20), (-50, 20), (-50, -20), (50, -20),
// anchors 1000 m out; each on its copy of a tabulated characteristic with horizontal tension
// 200 kN + 10 kN/m (XL - 1000 m), total tension 100 kN more; breaking load 720 kN.
std::string winch_lines_file() {
    std::string text = "' Four winch lines\nVESSEL POSITION\nFour winch lines\n 0.0 0.0 0.0 0.0\n";
    const char* points[4][2] = {{"50.0 20.0", "757.107 727.107"},
                                {"-50.0 20.0", "-757.107 727.107"},
                                {"-50.0 -20.0", "-757.107 -727.107"},
                                {"50.0 -20.0", "757.107 -727.107"}};
    for (int n = 1; n <= 4; ++n)
        text += "LINE DATA\n " + std::to_string(n) + " " + std::to_string(n) + " 3 1 1\n " + points[n - 1][0] +
                " 720.0\n " + points[n - 1][1] + " 0.0\n";
    text += pelhor::test::tabulated_characteristics(4);
    return text + "END\n";
}

TEST(OptimumForcesProgram, WinchLinesAndAFixedThrusterShareThePresentForce) {
    // Hand calculation: the lines balance, so the force to share is the thruster's 100 kN surge.
    // Wanted 200 kN total = 100 kN horizontal, capacity 720/3 = 240 kN total = 140 kN horizontal:
    // line weight (140 - 100) = 40 kN, thruster weight 800 kN (capacity), ratio 0.05. Surge
    // 100 kN = lambda (1 + 0.05 * 4 * 0.5) gives the thruster lambda = 90.9 kN and each line
    // 100 kN + 0.05 cos(theta) lambda = 103.2 or 96.8 kN horizontal, 203.2 or 196.8 kN total, at
    // 1000 - 9.68 m or 1000 - 10.32 m: winch runs 9.7 m and 10.3 m.
    ProgramFolder dir;
    dir.write("lines.pel", winch_lines_file());
    dir.write("thr.pel", "THRUSTER DATA\nFixed thruster ahead\n1\n1 0.0 0.0 100.0 0.0 2 800.0 1\nEND\n");
    const auto run = dir.run_line_mode({"@BATCH ON", "n", "3", "REPORT.DAT", "n", "Optimum forces run", "/",
                                        "READ SYSTEM", "MOORING SYSTEM", "lines.pel", "THRUSTER DATA", "thr.pel", "0",
                                        "MOORING SYSTEM COMPUTATION", "NO", "9", "YES", "YES",
                                        "5", "200", "-1",   // wanted tension 200 kN in all lines
                                        "-1", "-1", "-1",   // weights and capacities as they are
                                        "YES", "YES", "YES", "99"});
    EXPECT_EQ(run.status, 0);
    const auto report = dir.lines("REPORT.DAT");
    EXPECT_TRUE(has_line(report, "            1     FIXED            90.9            0.0"));
    EXPECT_TRUE(has_line(report, "            1      103.2       203.2       9.7   (     9.7 )"));
    EXPECT_TRUE(has_line(report, "            2       96.8       196.8      10.3   (    10.3 )"));
    EXPECT_TRUE(has_line(report, "            3       96.8       196.8      10.3   (    10.3 )"));
    EXPECT_TRUE(has_line(report, "            4      103.2       203.2       9.7   (     9.7 )"));
    EXPECT_TRUE(has_line(report, "         thruster forces are used in further computations !"));
    EXPECT_TRUE(has_line(report, "         Line tensions are used in further computations !"));
}

}  // namespace

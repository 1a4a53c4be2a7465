// Whole-program run of TRANSIENT MOTION (`pelhor -L` in a scratch folder): a transient after a line
// failure that reduces to one degree of freedom.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../model/test_support.h"
#include "program_run.h"
#include "tabulated_lines.h"

namespace {

using pelhor::test::has_line;
using pelhor::test::has_line_starting;
using pelhor::test::index_of;
using pelhor::test::ProgramFolder;

// Three lines along the X1 axis on copies of one tabulated characteristic: horizontal tension
// 200 kN + 10 kN/m (XL - 1000 m), tension 100 kN more, breaking load 720 kN. Lines 1 and 2 pull
// north from anchors 995 m away (150 kN each), line 3 south from 1000 m (200 kN); line 2 is broken.
std::string three_line_file() {
    return pelhor::test::tabulated_spread("Three lines along X1", "Three lines",
                                          {"995.0 0.0 0.0", "995.0 0.0 0.0", "-1000.0 0.0 0.0"}, 2);
}

// Two DP-controlled azimuth thrusters at (+-30, 0) of 40 kN; the controller: damping 100 kN per m/s in
// surge, no stiffness, static force -100 kN.
const char* thruster_file = "THRUSTER DATA\nDP thrusters\n2\n1 30.0 0.0 0.0 0.0 1 40.0 2\n2 -30.0 0.0 0.0 0.0 1 40.0 2\nEND\n";
const char* dp_file =
    "DYNAMIC POSITIONING DATA\nDamping only\n0 0 0\n0 0 0\n0 0 0\n100 0 0\n0 100 0\n0 0 1000\n0 0 0\n0 0\n"
    "-100 0 0\n1 1 1\n0\nEND\n";
// Mass 1e7 kg in surge and sway, no added mass; current coefficients all 0.
const char* vessel_file =
    "11000  Transient test vessel\n11101 1.0E7 0 0\n11102 0 1.0E7 0\n11103 0 0 1.0E10\n11201 0 0 0\n11202 0 0 0\n"
    "11203 0 0 0\n20000  No current force\n23100 2 0\n23101 0.0 0 0 0\n23102 180.0 0 0 0\n24100 2\n"
    "24101 0.0 0 0 0\n24102 180.0 0 0 0\n";

// The run up to the TRANSIENT sub-menu of a transient of 200 s in steps of dt, then `rest`.
std::vector<std::string> answers(const char* dt, std::vector<std::string> rest) {
    std::vector<std::string> a{"@BATCH ON", "n", "3", "REPORT.DAT", "n", "Transient run", "/", "READ SYSTEM",
                               "MOORING SYSTEM", "lines.pel", "THRUSTER DATA", "thr.pel",
                               "AUTOMATIC THRUSTER ASSISTANCE DATA", "dp.pel", "YES", "MASS", "ves.kor",
                               "CURRENT AND DAMPING COEFFICIENTS", "ves.kor", "n", "0", "MOORING SYSTEM COMPUTATION",
                               "NO", "TRANSIENT MOTION", dt, "200"};
    a.insert(a.end(), rest.begin(), rest.end());
    return a;
}
// MOVE VESSEL offering the present position, declined, and the end of the run.
const std::vector<std::string> show_position{"MOVE VESSEL", "/", "/", "/", "NO", "NO", "NO", "99"};

void write_files(ProgramFolder& dir) {
    dir.write("lines.pel", three_line_file());
    dir.write("thr.pel", thruster_file);
    dir.write("dp.pel", dp_file);
    dir.write("ves.kor", vessel_file);
}

TEST(TransientProgram, LineFailureReducedToOneDegreeOfFreedom) {
    // Independent reference: the semi-implicit Euler map of
    //   m x'' = (150 - 10 x) - (200 + 10 x) + clip(-100 - 100 x', +-80) kN, m = 1e7 kg, dt 1 s,
    // integrated by hand in a separate script: the intact north line reaches 250 - 10 x = 376.04 kN at
    // 70 s (safety factor 720 / 376.04 = 1.91), and x = -11.70 m after 200 s.
    ProgramFolder dir;
    write_files(dir);
    std::vector<std::string> rest{"0", "YES"};
    rest.insert(rest.end(), show_position.begin(), show_position.end());
    const auto run = dir.run_line_mode(answers("1", rest));
    EXPECT_EQ(run.status, 0);
    const auto report = dir.lines("REPORT.DAT");
    EXPECT_TRUE(has_line(report, "     Maximum tension during transient occurs in line  1 at t =   70.0 s"));
    EXPECT_TRUE(has_line(report, "     Maximum tension =    376.0 kN"));
    EXPECT_TRUE(has_line(report, "     Minimum safety factor during transient occurs in line  1 at t =  70.0 s"));
    EXPECT_TRUE(has_line(report, "     Minimum safety factor =    1.91"));
    // the vessel stays at the last position: MOVE VESSEL shows it as the present one, where the
    // intact north line carries 250 + 117 kN
    const auto listing = dir.lines("PELHOR.LIS");
    EXPECT_TRUE(has_line(listing, "     X1      =   -11.7 m"));
    EXPECT_TRUE(has_line(listing, "             1             0.0            367.0            (     0.0 )"));
}

TEST(TransientProgram, FinerStepAndPositionKept) {
    // dt 0.1 s: the same map gives 376.04 kN at 70.3 s (376.05 kN at 70.31 s from an independent
    // integration of the continuous equation); NO keeps the position and the line states
    ProgramFolder dir;
    write_files(dir);
    // DATA MODIFICATION: a critical direction of 180 degrees, offered again at the next visit
    std::vector<std::string> rest{"1", "2", "180", "2", "/", "0", "0", "NO"};
    rest.insert(rest.end(), show_position.begin(), show_position.end());
    const auto run = dir.run_line_mode(answers("0.1", rest));
    EXPECT_EQ(run.status, 0);
    const auto report = dir.lines("REPORT.DAT");
    // the tensions at 70.2 s and 70.3 s differ by 0.04 N, the resolution of a single-precision 376 kN
    EXPECT_TRUE(has_line(report, "     Maximum tension during transient occurs in line  1 at t =   70.3 s") ||
                has_line(report, "     Maximum tension during transient occurs in line  1 at t =   70.2 s"));
    EXPECT_TRUE(has_line(report, "     Maximum tension =    376.0 kN"));
    const auto listing = dir.lines("PELHOR.LIS");
    EXPECT_TRUE(has_line(listing, "     X1      =     0.0 m"));
    EXPECT_TRUE(has_line(listing, "             1             0.0            250.0            (     0.0 )"));
    EXPECT_TRUE(has_line_starting(listing, " Critical direction (deg)             (     0.000000E+00 )"));
    EXPECT_TRUE(has_line_starting(listing, " Critical direction (deg)             (     0.180000E+03 )"));
}

}  // namespace

// Whole-program runs of TRANSIENT MOTION (`pelhor -L` in a scratch folder): a transient after a line
// failure that reduces to one degree of freedom, with the tension of a line and the motion of a point
// during it printed and plotted.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "../model/test_support.h"
#include "examples/example_run.h"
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

// The rows of the tension history: the lines after its column header up to the first empty line.
std::vector<std::string> history_rows(const std::vector<std::string>& lines) {
    std::vector<std::string> rows;
    const int header = index_of(lines, "           Time (s)    Tension (kN )");
    if (header < 0) return rows;
    for (auto k = static_cast<std::size_t>(header + 1); k < lines.size() && !lines[k].empty(); ++k)
        rows.push_back(lines[k]);
    return rows;
}

TEST(TransientProgram, TensionOfALineDuringTheTransient) {
    // The reference of the first test: line 1 carries 250 - 10 x kN, the largest 376.04 kN at 70 s.
    ProgramFolder dir;
    write_files(dir);
    // line 1; printed to file, its maximum to file, a plot file (the broken line 2 would end this batch
    // run: see the asked-again tests)
    const auto run = dir.run_line_mode(answers("1", {"3", "1", "1", "YES", "3", "YES", "2", "NO", "YES", "",
                                                     "0", "0", "NO", "99"}));
    EXPECT_EQ(run.status, 0);
    const auto listing = dir.lines("PELHOR.LIS");
    EXPECT_TRUE(has_line(listing, "         Maximum tension in line  1"));
    EXPECT_TRUE(has_line(listing, "              376.04 kN at time     70.0 s"));
    const auto report = dir.lines("REPORT.DAT");
    EXPECT_TRUE(has_line(report, "         TENSION IN LINE  1 DURING TRANSIENT"));
    const auto rows = history_rows(report);
    // 0 to 200 s: 201 rows, from 250 kN at rest
    ASSERT_EQ(rows.size(), 201u);
    EXPECT_EQ(rows.front(), "               0.00         250.0");
    EXPECT_EQ(rows[70], "              70.00         376.0");
    EXPECT_EQ(rows.back().substr(0, 19), "             200.00");
    // a tabulated line is none the simplified dynamic model fits: no WF tension, and no LF and WF row;
    // without wave-drift coefficients no LF motion, so the LF row is the static maximum; 720 / 376.04 = 1.91
    for (const char* l : {"         Line No.  1 at time .................................. :    70.0 s",
                          "         Max. static tension .................................. :   376.0 kN",
                          "         Corresponding safety factor .......................... :    1.91",
                          "         Not possible to calculate WF tension",
                          "         Max. tension incl. sign. LF motion ................... :   376.0 kN"})
        EXPECT_TRUE(has_line(report, l)) << l;
    EXPECT_EQ(pelhor::test::find_line(report, "LF and WF motion"), -1);
    // the tension plot to the first file of the series
    EXPECT_EQ(dir.text("pel021.ps").rfind("%!PS", 0), 0u);
    EXPECT_TRUE(has_line(report, "       ! PLOT NO :   1 !"));
}

TEST(TransientProgram, LineQuestionLeftWithZero) {
    ProgramFolder dir;
    write_files(dir);
    // 0 returns to the TRANSIENT menu
    const auto run = dir.run_line_mode(answers("1", {"3", "0", "0", "NO", "99"}));
    EXPECT_EQ(run.status, 0);
    const auto listing = dir.lines("PELHOR.LIS");
    EXPECT_EQ(index_of(listing, "         Maximum tension in line  1"), -1);
}

TEST(TransientProgram, MotionOfAPointOnTheVessel) {
    // The point 10 m ahead of the reference point: the vessel moves south by x(t) without turning, so
    // the point is at X1 = 10 + x. Along 180 deg its largest offset is the reference point's, 12.60 m at
    // 70 s; its largest distance from the origin is 10 m at the start (the reference point's own track
    // would give 12.60 m at 70 s).
    ProgramFolder dir;
    write_files(dir);
    const auto run = dir.run_line_mode(answers(
        "1", {"1", "2", "180", "0", "2", "10 0 0", "1", "YES", "2", "YES", "3", "NO", "YES", "", "4", "NO", "YES", "",
              "0", "0", "NO", "99"}));
    EXPECT_EQ(run.status, 0);
    const auto report = dir.lines("REPORT.DAT");
    for (const char* l : {"      TRANSIENT MOTION 0F POINT (  10.00,   0.00,   0.00) (m) IN THE VESSEL",
                          "      Maximum offset in direction  180.0 deg :", "        12.60 m, after   70.0 s",
                          "      Maximum distance from point (   0.00 m,   0.00 m,    0.00 m) :",
                          "        10.00 m, after    0.0 s"})
        EXPECT_TRUE(has_line(report, l)) << l;
    // PRINT TRANSIENT: 3 degrees of freedom, the point at rest 10 m north
    EXPECT_TRUE(has_line(report, "    Time    X1G(m)       X2G(m)       X6G(deg)"));
    EXPECT_TRUE(has_line(report, "     0.00  0.10000E+02  0.00000E+00  0.00000E+00"));
    // the track and the time series to the first two files of the series
    for (const char* file : {"pel021.ps", "pel022.ps"}) EXPECT_EQ(dir.text(file).rfind("%!PS", 0), 0u) << file;
    EXPECT_FALSE(dir.exists("pel023.ps"));
}

// The semi-submersible of breakline.inp (line 2 broken, 6 degrees of freedom) for 10,000 s in steps of
// 0.1 s: 100,001 rows, row j at (j - 1) x 0.1 s. Added one by one in single precision the times drift
// (row 4001 400.02 s, the last 9998.56 s); the printouts label each row with its own time, the 6-DOF
// track's time field widened by one to hold 10000.00, and the tension plot, the track and the time
// series draw the whole record (more points than one curve of the plot package takes).
TEST(TransientProgram, ALongTransientsRowsAreLabelledWithTheirOwnTimes) {
    ProgramFolder dir;
    pelhor::test::copy_folder(dir, "examples/semisub");
    dir.copy_from_source("examples/semisub/breakline.inp", "PELHOR.INP");
    ASSERT_TRUE(pelhor::test::edit_file(
        dir, "PELHOR.INP",
        {{" 2                             ' Time step (s)\n 200 ", " 0.1                           ' Time step (s)\n 10000 "},
         {" PRINT RESULTS                 ' TRANSIENT. MOTION PRESENTATION\n YES                           ' Results to file ? (N)\n",
          " PRINT RESULTS\n YES\n PRINT TRANSIENT\n YES\n"}}));
    const auto run = pelhor::test::run_here(dir);
    ASSERT_EQ(run.status, 0) << run.err;
    const auto& report = run.report;
    // PRINT TENSION DURING TRANSIENT
    const auto head = index_of(report, "           Time (s)    Tension (kN )");
    ASSERT_GE(head, 0);
    // the time right-aligned in the first `width` columns of the row k after the header
    const auto time_at = [&](int header, std::size_t k, std::size_t width, const std::string& value) {
        const std::string& line = report[static_cast<std::size_t>(header) + k];
        EXPECT_EQ(line.substr(0, width), std::string(width - value.size(), ' ') + value) << "row " << k;
    };
    time_at(head, 1, 19, "0.00");
    time_at(head, 4001, 19, "400.00");
    time_at(head, 100000, 19, "9999.90");
    time_at(head, 100001, 19, "10000.00");
    // PRINT TRANSIENT: the header and every time one place to the right
    const auto track = index_of(report, "   Time    X1G(m)      X2G(m)      X3G(m)    X4G(deg)    X5G(deg)    X6G(deg)");
    ASSERT_GE(track, 0);
    time_at(track, 1, 8, "0.00");
    time_at(track, 4001, 8, "400.00");
    time_at(track, 100000, 8, "9999.90");
    time_at(track, 100001, 8, "10000.00");
    EXPECT_EQ(run.plot_files, (std::vector<std::string>{"pel021.ps", "pel022.ps", "pel023.ps", "pel024.ps"}));
}

// MAXIMUM TENSION of TENSION DURING TRANSIENT on a buoyed line: the simplified dynamic model, which
// gives the WF tension, has no place for a buoy's lift or a point mass, so a line with a buoy gets no
// WF tension from it ("Not possible to calculate WF tension", and no LF and WF row), as MAXIMUM LINE
// TENSIONS in the same run refuses it ("** Chosen method of calculation not applicable **"); its LF row
// is quasi-static and stays. breakline.inp with line 1 on a characteristic of its own with a buoy:
// - a buoy without lift at line 1's anchor, which leaves the lines' statics and the transient as they
//   are: line 3's rows are the guide's figures (TRANSIENT MOTION, docs/menus.md), 2263.3 kN (safety
//   factor 6.63) in the listing and 2496.1 kN (6.01) in the report;
// - a 250 kN buoy between 600 m of chain at the anchor and 300 m at the fairlead: line 3's rows are
//   the hand combination of MAXIMUM LINE TENSIONS' components at the same position (line 3's maximum
//   lies at the start of the transient; see the semi-submersible example's test of this combination),
//   the static maximum + sqrt(LF^2 + WF^2) of the significant tensions, WF twice the StD WF.
TEST(TransientProgram, BuoyedLinesGetNoWfTensionFromTheSimplifiedModel) {
    const std::string chain = "   1  0.1500  1.0E8    1.0000   1.8        0.8700   2.4000   1.1500\n";
    struct Case {
        const char* name;
        std::string characteristic;  // characteristic 2 with its buoy
        bool as_before;              // line 3's rows are the guide's figures
    };
    const std::string header = "LINE CHARACTERISTIC DATA\n     2\n     2     20      2\n";
    const std::string ends = "   0.0          15.0         200.0        8000.0       1.0\n";
    const Case cases[] = {
        {"buoy without lift at the anchor",
         header + "     1      1      0\n" + ends + "     1      0     20      1    900.0      1    15000.0      2\n" + chain +
             "BUOY DATA\n     1      1      1\n   0.0    0.0\n   1.0    1.0\n",
         true},
        {"250 kN buoy at 300 m from the fairlead",
         header + "     2      1      0\n" + ends + "     1      0     15      0    600.0      1    15000.0      2\n" +
             "     2      0      5      1    300.0      1    15000.0      2\n" + chain + "   2" + chain.substr(4) +
             "BUOY DATA\n     1      1      1\n   0.0  -250.0\n   1.0    1.0\n",
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProgramFolder dir;
        pelhor::test::copy_folder(dir, "examples/semisub");
        ASSERT_TRUE(pelhor::test::edit_file(dir, "semisub.pel",
                                            {{"     1      1      1      0      1", "     1      2      1      0      1"},
                                             {"\nEND", "\n" + c.characteristic + "END"}}));
        dir.copy_from_source("examples/semisub/breakline.inp", "PELHOR.INP");
        ASSERT_TRUE(pelhor::test::edit_file(
            dir, "PELHOR.INP",
            {// after the break: most probable maxima over 60 minutes for the component table
             {" Return                        ' MODIFY SYSTEM",
              " STATISTICAL PARAMETERS\n 1\n 60\n 5\n 0\n Return                        ' MODIFY SYSTEM"},
             // the component table, then expected maxima for the file's own transient
             {" TRANSIENT MOTION              ' MOORING SYSTEM COMPUTATIONS",
              " MAXIMUM LINE TENSIONS\n ALL LINES\n WF + LF MOTION\n SIMPLIFIED DYNAMIC MODEL\n NO\n NO\n NO\n NO\n NO\n NO\n"
              " SYSTEM\n MODIFY SYSTEM\n STATISTICAL PARAMETERS\n 4\n 0\n Return\n MOORING SYSTEM COMPUTATION\n NO\n"
              " TRANSIENT MOTION              ' MOORING SYSTEM COMPUTATIONS"},
             // after line 3's presentations, line 1's maximum tension
             {" TRANSIENT MOTION OF SELECTED POINT ' TRANSIENT",
              " TENSION DURING TRANSIENT\n 1\n MAXIMUM TENSION\n YES\n Return\n TRANSIENT MOTION OF SELECTED POINT"}}));
        const auto run = pelhor::test::run_here(dir);
        ASSERT_EQ(run.status, 0) << run.err;
        using pelhor::test::find_line;
        // MAXIMUM LINE TENSIONS leaves line 1 out
        const int table = find_line(run.listing, "* MAXIMUM LINE TENSIONS. LF AND WF MOTION *");
        ASSERT_GE(table, 0);
        EXPECT_GE(find_line(run.listing, "   1       ** Chosen method of calculation not applicable **", table), 0);
        for (const auto* lines : {&run.listing, &run.report}) {
            // line 1's block: its rows up to the end of the block
            const int at = find_line(*lines, "Line No.  1 at time", find_line(*lines, "MAXIMUM TENSION DURING TRANSIENT MOTION"));
            ASSERT_GE(at, 0);
            std::vector<std::string> block;
            for (std::size_t i = static_cast<std::size_t>(at); i < lines->size() && i < static_cast<std::size_t>(at) + 13; ++i)
                block.push_back((*lines)[i]);
            EXPECT_GE(find_line(block, "Not possible to calculate WF tension"), 0);
            EXPECT_GE(find_line(block, "Max. tension incl. sign. LF motion ................... :"), 0);
            EXPECT_EQ(find_line(block, "Max. tension incl. sign. WF motion"), -1);
            EXPECT_EQ(find_line(block, "LF and WF motion"), -1);
        }
        // line 3 (no buoy) keeps its rows
        const auto both = [](const std::vector<std::string>& lines) {
            const int at = find_line(lines, "Max. tension incl. sign. LF and WF motion",
                                     find_line(lines, "Line No.  3 at time"));
            return at < 0 ? std::vector<double>{} : pelhor::test::all_numbers(lines[static_cast<std::size_t>(at)] + " " +
                                                                              lines[static_cast<std::size_t>(at) + 1]);
        };
        const auto listed = both(run.listing), reported = both(run.report);
        ASSERT_EQ(listed.size(), 2u);
        ASSERT_EQ(reported.size(), 2u);
        EXPECT_GE(find_line(run.listing, "Max. tension incl. sign. WF motion", find_line(run.listing, "Line No.  3 at time")), 0);
        if (c.as_before) {
            EXPECT_EQ(listed, (std::vector<double>{2263.3, 6.63}));
            EXPECT_EQ(reported, (std::vector<double>{2496.1, 6.01}));
        }
        // Static, StD LF, Max LF, WF Base, StD WF, Max WF, Max Tot of line 3
        const auto row = pelhor::test::table_row(run.listing, "* MAXIMUM LINE TENSIONS. LF AND WF MOTION *", 3);
        ASSERT_GE(row.size(), 8u);
        const int block3 = find_line(run.listing, "Line No.  3 at time");
        EXPECT_EQ(pelhor::test::value_after(run.listing, "Line No.  3 at time", block3).at(0), 0.0);
        const double tmax = pelhor::test::value_after(run.listing, "Max. static tension", block3).at(0);
        const double lf = row[4] - row[1], wf = 2.0 * row[5];
        EXPECT_NEAR(listed[0], tmax + std::sqrt(lf * lf + wf * wf), 0.25);
        EXPECT_NEAR(reported[0], row[4] + row[6], 0.15);
    }
}

}  // namespace

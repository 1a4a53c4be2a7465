// Whole-program runs of MAXIMUM and MINIMUM LINE TENSIONS (`pelhor -L` in a scratch folder): four
// lines on a linear tabulated characteristic, driven quasi-statically by a vessel that moves in surge
// only, in a numerical wave spectrum of known moments.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "../linestatics/chain_lines.h"
#include "../model/test_support.h"
#include "program_run.h"
#include "tabulated_lines.h"
#include "wave_runs.h"

namespace {

using pelhor::test::has_line;
using pelhor::test::has_line_starting;
using pelhor::test::index_of;
using pelhor::test::ProgramFolder;
using pelhor::test::session;
using pelhor::test::spectrum_file;
using pelhor::test::surge_vessel;

// Lines 1..4 pull north, south, east and west from fairleads at the origin to anchors 1000 m out, on
// copies of one tabulated characteristic: horizontal tension 200 kN + 10 kN/m (XL - 1000 m), tension
// 100 kN more (300 kN static), anchor tension 200 kN static, breaking load 720 kN; the west line is
// broken.
std::string spread_file() {
    return pelhor::test::tabulated_spread("Four lines on a linear table", "Four lines",
                                          {"1000.0 0.0 0.0", "-1000.0 0.0 0.0", "0.0 1000.0 0.0", "0.0 -1000.0 0.0"}, 4);
}

// The spread, the surge vessel and the numerical sea state written into `dir`, then the command
// answers `more` after the system is read and the sea state defined.
pelhor::test::ProgramOutcome surge_run(ProgramFolder& dir, const std::vector<std::string>& more) {
    dir.write("lines.pel", spread_file());
    dir.write("ves.kor", surge_vessel());
    dir.write("numspe.dat", spectrum_file);
    std::vector<std::string> answers = {"READ SYSTEM", "MOORING SYSTEM", "lines.pel", "MOTION TRANSFER FUNCTIONS",
                                        "ves.kor", "0", "DEFINE ENVIRONMENT", "3", "NUM", "/", "0", "n",
                                        "MOORING SYSTEM COMPUTATION", "NO"};
    answers.insert(answers.end(), more.begin(), more.end());
    return dir.run_line_mode(session(answers));
}

TEST(TensionProgram, QuasiStaticWaveFrequencyExtremes) {
    // Along a north or south line the fairlead moves in surge: sigma = sqrt(m0) = 1.342 m, 13.4 kN at
    // 10 kN/m; the expected largest of N = 10800 / 10.210 = 1057.8 peaks is
    // sqrt(2 m0) (sqrt(ln N) + 0.2886 / sqrt(ln N)) = 5.21 m, 52.1 kN. The east line does not move.
    ProgramFolder dir;
    const auto run = surge_run(dir, {// maximum: all lines, WF, quasi-static, per line, anchor loads, to the
                                     // report, no plots
                                     "MAXIMUM LINE TENSIONS", "1", "1", "1", "NO", "YES", "YES", "NO", "NO",
                                     // minimum: the same, listing only
                                     "MINIMUM LINE TENSIONS", "1", "1", "1", "NO", "NO", "NO", "NO", "99"});
    EXPECT_EQ(run.status, 0);
    const auto report = dir.lines("REPORT.DAT");
    const int max = index_of(report, "       * MAXIMUM LINE TENSIONS. WF MOTION *");
    ASSERT_GE(max, 0);
    const auto row = [&](int k) { return report[static_cast<std::size_t>(max + 4 + k)]; };
    // 720 / 352.1 = 2.04, 720 / 300 = 2.40
    EXPECT_EQ(row(1), "   1    300.0     13.4     52.1    352.1    2.04   1");
    EXPECT_EQ(row(2), "   2    300.0     13.4     52.1    352.1    2.04   1");
    EXPECT_EQ(row(3), "   3    300.0      0.0      0.0    300.0    2.40   1");
    EXPECT_EQ(row(4), "   4       **  BROKEN");
    EXPECT_TRUE(has_line(report, "     1        200.0     13.4     52.1    252.1"));
    const auto listing = dir.lines("PELHOR.LIS");
    const int min = index_of(listing, "       * MINIMUM LINE TENSIONS. WF MOTION *");
    ASSERT_GE(min, 0);
    // 720 / 247.9 = 2.90
    EXPECT_EQ(listing[static_cast<std::size_t>(min + 5)], "   1    300.0     13.4    -52.1    247.9    2.90   1");
}

TEST(TensionProgram, MinimumTensionsSayMinimumInTheirNote) {
    // the minimum run of the test above with its bar chart to a plot file; the chart's texts are drawn
    // in strokes, so its heading and legend are tested with the plot routines
    ProgramFolder dir;
    const auto run = surge_run(dir, {"MINIMUM LINE TENSIONS", "1", "1", "1", "NO", "NO", "NO", "YES", "", "99"});
    EXPECT_EQ(run.status, 0);
    const auto listing = dir.lines("PELHOR.LIS");
    EXPECT_TRUE(has_line(listing, "  Minima: Expected"));
    EXPECT_FALSE(has_line(listing, "  Maxima: Expected"));
    EXPECT_EQ(dir.text("pel021.ps").rfind("%!PS", 0), 0u);
}

TEST(TensionProgram, BundledSystemKeepsItsStoredLineStateThroughTheTensionCommand) {
    // the bundled barge in the user's guide environment; WF + LF tensions look the lines up at many
    // offsets, after which the stored system must still hold the line data of examples/spread4.pel
    // (directions 45, 135, 225 and 315 degrees, 800 kN; the file writer gives -135 and -45)
    ProgramFolder dir;
    dir.copy_from_source("examples/spread4.pel");
    dir.copy_from_source("examples/barge.kor");
    const auto run = dir.run_line_mode(session(
        {"READ SYSTEM", "MOORING SYSTEM", "spread4.pel", "ALL DATA", "barge.kor", "n", "0", "DEFINE ENVIRONMENT",
         "WIND", "I", "15", "10", "0", "CURRENT", "0.5", "0", "0", "WAVE", "JO", "3", "9", "/", "3.3", "/", "/", "0",
         "0", "0", "y", "MOORING SYSTEM COMPUTATION", "NO",
         // maximum: all lines, WF + LF, quasi-static, no segments, no anchor loads, no report copy, no plots
         "MAXIMUM LINE TENSIONS", "1", "3", "1", "NO", "NO", "NO", "NO", "NO", "11",
         // PRINT/DRAW/STORE SYSTEM: MOORING SYSTEM TO FILE under the default name
         "4", "6", "/", "/", "/", "0", "99"}));
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(has_line_starting(dir.lines("PELHOR.LIS"), "   1    799.3"));
    const auto stored = dir.lines("new_moor.pel");
    for (const char* row : {"   45.000       800.00       0.0000    ", "   135.00       800.00       0.0000    ",
                            "  -135.00       800.00       0.0000    ", "  -45.000       800.00       0.0000    "})
        EXPECT_TRUE(has_line(stored, row)) << row;
}

TEST(TensionProgram, LowFrequencyRequestWithoutVesselData) {
    // without wave-drift coefficients no LF motion remains: rows without title, the total the static
    // tension, 720 / 300 = 2.40
    ProgramFolder dir;
    dir.write("lines.pel", spread_file());
    const auto run = dir.run_line_mode(
        session({"READ SYSTEM", "MOORING SYSTEM", "lines.pel", "0", "MOORING SYSTEM COMPUTATION", "NO",
                 "MAXIMUM LINE TENSIONS", "1", "2", "NO", "NO", "NO", "NO", "NO", "99"}));
    EXPECT_EQ(run.status, 0);
    const auto listing = dir.lines("PELHOR.LIS");
    for (const char* l : {"   1    300.0     0.0      0.0      0.0     0.0      0.0    300.0   2.40   1",
                          "   3    300.0     0.0      0.0      0.0     0.0      0.0    300.0   2.40   1"})
        EXPECT_TRUE(has_line_starting(listing, l)) << l;
    EXPECT_TRUE(has_line(listing, "   4       **  BROKEN"));
    EXPECT_LT(index_of(listing, "       * MAXIMUM LINE TENSIONS. LF MOTION *"), 0);
}

// The two 800 m chain lines of the line statics runs (1 kN/m in water, EA = 1e8 kN/m2 x 0.007854 m2 =
// 785398 kN, fairleads 10 m and anchors 110 m deep on a flat frictionless bed, pretensioned to 800 kN)
// and a third one, broken.
std::string three_chains() {
    std::string text = pelhor::test::two_chains;
    const std::string third = "LINE DATA\n     3      1      1      0      0\n   0.0          40.0\n"
                              "   90.0         800.0        0.0\n";
    return text.insert(text.find("LINE CHARACTERISTIC DATA"), third);
}

// The number after the colon of a labelled line of the tensions along a line, from its `n`-th block.
double labelled_value(const std::vector<std::string>& lines, const std::string& label, int n) {
    int seen = 0;
    for (const auto& l : lines)
        if (l.rfind("  " + label, 0) == 0 && seen++ == n) return std::stod(l.substr(l.find(':') + 1));
    return -1.0;
}

TEST(TensionProgram, TensionsAlongTheLinesAtReportDetailThree) {
    ProgramFolder dir;
    dir.write("chains.pel", three_chains());
    const auto run = dir.run_line_mode(
        session({"READ SYSTEM", "MOORING SYSTEM", "chains.pel", "0", "MOORING SYSTEM COMPUTATION", "NO", "@FILE 3",
                 "MAXIMUM LINE TENSIONS", "1", "2", "NO", "NO", "NO", "NO", "NO", "99"}));
    EXPECT_EQ(run.status, 0);
    const auto report = dir.lines("REPORT.DAT");
    int blocks = 0;
    for (const auto& l : report) blocks += l == "  *  Maximum tensions along the line *";
    // the broken line 3 gets no block
    EXPECT_EQ(blocks, 2);
    EXPECT_TRUE(has_line(report, "  Line number .................................. :      1"));
    EXPECT_TRUE(has_line(report, "  Line number .................................. :      2"));
    for (int n = 0; n < 2; ++n) {
        // LF only without vessel data: the total is the static tension, about the 800 kN pretension
        const double t = labelled_value(report, "Top Tension", n);
        EXPECT_NEAR(t, 800.0, 0.5);
        // Closed-form elastic catenary touching a frictionless bed: with V = w s the suspended weight,
        // the fairlead height above the bed is h = (T - H) / w + V^2 / (2 w EA), V^2 = T^2 - H^2
        const double w = 1.0, ea = 1.0e8 * 0.0078539816, h = 100.0;
        double hor = t - w * h;
        for (int k = 0; k < 50; ++k) hor = t - w * h + (t * t - hor * hor) / (2.0 * ea);
        const double ver = std::sqrt(t * t - hor * hor);
        EXPECT_NEAR(labelled_value(report, "Horizontal Component of Top Tension", n), hor, 0.11);
        EXPECT_NEAR(labelled_value(report, "Vertical Component of Top Tension", n), ver, 0.11);
        // the grounded chain carries H to the anchor and lies flat
        EXPECT_NEAR(labelled_value(report, "Tension at Anchor", n), hor, 0.11);
        EXPECT_NEAR(labelled_value(report, "Angle at Upper End from vertical", n),
                    std::atan2(hor, ver) * 180.0 / 3.14159265358979, 0.06);
        EXPECT_NEAR(labelled_value(report, "Angle at Anchor from vertical", n), 90.0, 0.05);
        EXPECT_NEAR(labelled_value(report, "Maximum tension in segment no  1", n), t, 0.05);
    }
}

// A file of radial tabulated lines: per line its fairlead ("X1 X2") and anchor ("X1 X2 X3"), breaking
// load 720 kN, line `broken` (0: none) broken.
std::string tabulated_lines(const std::string& title, const std::vector<std::array<std::string, 2>>& lines,
                            int broken) {
    std::string text = "' " + title + "\nVESSEL POSITION\n" + title + "\n 0.0 0.0 0.0 0.0\n";
    const int count = static_cast<int>(lines.size());
    for (int n = 1; n <= count; ++n)
        text += "LINE DATA\n " + std::to_string(n) + " " + std::to_string(n) + " 3 0 " + (n == broken ? "0" : "1") +
                "\n " + lines[static_cast<std::size_t>(n - 1)][0] + " 720.0\n " +
                lines[static_cast<std::size_t>(n - 1)][1] + "\n";
    return text + pelhor::test::tabulated_characteristics(count) + "END\n";
}

// The rows of lines 1..count under each table whose title is `title`, in the order printed.
std::vector<std::vector<std::string>> table_rows(const std::vector<std::string>& listing, const std::string& title,
                                                 int count) {
    std::vector<std::vector<std::string>> tables;
    for (int at = index_of(listing, title); at >= 0; at = index_of(listing, title, at + 1)) {
        std::vector<std::string> rows;
        for (int k = 1; k <= count && static_cast<std::size_t>(at + 4 + k) < listing.size(); ++k)
            rows.push_back(listing[static_cast<std::size_t>(at + 4 + k)]);
        tables.push_back(rows);
    }
    return tables;
}

// The bundled semi-submersible with line 1 on a tabulated characteristic (2): 10 kN of tension per
// metre of distance, 1500 kN at 800 m, horizontal tension 200 kN less; lines 2 and 3 keep the catenary.
std::string semisub_with_tabulated_line() {
    std::string text = pelhor::test::file_text(std::filesystem::path(PELHOR_SOURCE_DIR) / "examples/semisub/semisub.pel");
    const std::string line1 = "     1      1      1      0      1";
    text.replace(text.find(line1), line1.size(), "     1      2      1      0      1");
    text.insert(text.rfind("END"), "LINE CHARACTERISTIC DATA\n 2\n 1 5 1\n 700.0 500.0 300.0 500.0 300.0\n"
                                   " 750.0 1000.0 800.0 500.0 800.0\n 800.0 1500.0 1300.0 500.0 1300.0\n"
                                   " 850.0 2000.0 1800.0 500.0 1800.0\n 900.0 2500.0 2300.0 500.0 2300.0\n");
    return text;
}

TEST(TensionProgram, TabulatedLineAtReportDetailThreeGoesOnWithItsRows) {
    // A tabulated characteristic has no segments to follow down the line: at report detail 3 its line
    // gets a note in place of its tensions along the line, the catenary lines get theirs, and the run
    // goes on to the next command and ends normally. The simplified dynamic model does not apply to
    // the tabulated line at all: it gets the note too.
    ProgramFolder dir;
    dir.write("semitab.pel", semisub_with_tabulated_line());
    dir.copy_from_source("examples/semisub/semisub.kor");
    std::vector<std::string> answers{"READ SYSTEM", "MOORING SYSTEM", "semitab.pel", "ALL DATA", "semisub.kor", "n",
                                     "Return", "DEFINE ENVIRONMENT", "Wave", "JO", "4", "10", "/", "3.3", "/", "/",
                                     "0", "0", "Return", "n", "MOORING SYSTEM COMPUTATION", "NO", "@FILE 3"};
    for (const char* method : {"QUASI-STATIC", "SIMPLIFIED DYNAMIC MODEL"}) {
        answers.insert(answers.end(), {"MAXIMUM LINE TENSIONS", "ALL LINES", "WF + LF MOTION", method});
        if (std::string(method) != "QUASI-STATIC") answers.push_back("NO");
        answers.insert(answers.end(), {"NO", "NO", "YES", "NO", "NO"});
    }
    answers.push_back("Terminate");
    const auto run = dir.run_line_mode(session(answers));
    EXPECT_EQ(run.status, 0);
    const auto report = dir.lines("REPORT.DAT");
    const auto listing = dir.lines("PELHOR.LIS");
    EXPECT_FALSE(has_line(listing, " Calculation of tension along line failed"));
    // the quasi-static table has all three rows, line 1 at its 1500 kN pretension
    const auto tables = table_rows(report, "     * MAXIMUM LINE TENSIONS. LF AND WF MOTION *", 3);
    ASSERT_EQ(tables.size(), 2u);
    EXPECT_TRUE(tables[0][0].starts_with("   1   1500.0 ")) << tables[0][0];
    for (const auto& row : {tables[0][1], tables[0][2]}) EXPECT_EQ(pelhor::test::row_numbers(row).size(), 10u) << row;
    EXPECT_EQ(tables[1][0], "   1       ** Chosen method of calculation not applicable **");
    const std::vector<std::string> notes{"  No tensions along the line: its characteristic is a table, without segments",
                                         "  No tensions along the line: the method does not apply to it"};
    std::vector<std::string> blocks;  // per block: its line number, or its note
    for (std::size_t i = 0; i + 1 < report.size(); ++i) {
        if (report[i].starts_with("  Line number ....")) blocks.push_back(report[i].substr(report[i].size() - 1));
        if (report[i] == notes[0] || report[i] == notes[1]) blocks.back() += report[i];
    }
    EXPECT_EQ(blocks, (std::vector<std::string>{"1" + notes[0], "2", "3", "1" + notes[1], "2", "3"}));
    // the catenary lines have their tensions along the line: the quasi-static total at the top
    const auto top_tension = [&](int n) { return labelled_value(report, "Top Tension", n); };
    EXPECT_NEAR(top_tension(0), pelhor::test::row_numbers(tables[0][1])[7], 0.051);
    EXPECT_NEAR(top_tension(2), pelhor::test::row_numbers(tables[1][1])[7], 0.051);
    // the guide says so
    const std::string guide =
        pelhor::test::joined_text(pelhor::test::file_text(std::filesystem::path(PELHOR_SOURCE_DIR) / "docs/menus.md"));
    for (const char* statement : {"A line on a tabulated characteristic has no segments to follow: its block holds its "
                                  "line number and \"No tensions along the line: its characteristic is a table, "
                                  "without segments\".",
                                  "\"No tensions along the line: the method does not apply to it\""})
        EXPECT_NE(guide.find(statement), std::string::npos) << statement;
}

// A symmetric system in a storm along its diagonal: six radial lines 60 degrees apart from 45 degrees,
// 20 m out, the one at 225 degrees broken; mass 1e7 kg in surge and sway, linear damping 1e5 N s/m in
// both, wave drift along the diagonal whatever the direction. Surge and sway move as one, so every
// linearisation fits its model on covariances singular across that motion, each starting from the
// pair the one before left. The same command at the same position must give the same rows whatever
// ran before it (to one unit of the last digit), and no line may fail.
TEST(TensionProgram, DiagonalStormGivesTheSameRowsWhateverRanBefore) {
    ProgramFolder dir;
    std::vector<std::array<std::string, 2>> lines;
    for (int n = 0; n < 6; ++n) {
        const double a = (45.0 + 60.0 * n) * 3.14159265358979 / 180.0;
        char fairlead[64], anchor[64];
        std::snprintf(fairlead, sizeof fairlead, "%.4f %.4f", 20.0 * std::cos(a), 20.0 * std::sin(a));
        std::snprintf(anchor, sizeof anchor, "%.4f %.4f 0.0", 1020.0 * std::cos(a), 1020.0 * std::sin(a));
        lines.push_back({fairlead, anchor});
    }
    dir.write("diagonal.pel", tabulated_lines("Six lines about the diagonal", lines, 4));
    std::string drift = "40000  Drift along the diagonal\n40100 2 2\n40201 0.1 3.0\n40301 0.0 180.0\n";
    for (int row = 40401; row <= 40404; ++row) drift += std::to_string(row) + " 50000 50000 0\n";
    dir.write("diagonal.kor", "11000  Square barge mass\n11101 1.0E7 0 0\n11102 0 1.0E7 0\n11103 0 0 1.0E10\n"
                              "11201 0 0 0\n11202 0 0 0\n11203 0 0 0\n"
                              "20000  Square barge damping\n23100 3 0\n23101 0.0 1.0E5 0 0\n"
                              "23102 90.0 0 1.0E5 0\n23103 180.0 -1.0E5 0 0\n"
                              "23600 0.0 0.0 0.0\n23601 1.0E5 0 0\n23602 0 1.0E5 0\n23603 0 0 1.0E9\n" +
                                  drift);
    const std::vector<std::string> maximum{"MAXIMUM LINE TENSIONS", "1", "2", "NO", "NO", "NO", "NO", "NO"};
    const std::vector<std::string> minimum{"MINIMUM LINE TENSIONS", "1", "2", "NO", "NO", "NO", "NO"};
    std::vector<std::string> answers{"READ SYSTEM", "MOORING SYSTEM", "diagonal.pel", "MASS", "diagonal.kor",
                                     "CURRENT AND DAMPING COEFFICIENTS", "diagonal.kor", "n",
                                     "WAVE-DRIFT COEFFICIENTS", "diagonal.kor", "0", "DEFINE ENVIRONMENT", "3", "JO",
                                     "4", "10", "/", "3.3", "/", "/", "0", "0", "0", "n",
                                     "MOORING SYSTEM COMPUTATION", "NO"};
    // the maximum first from the default start, then after minima and after itself
    for (const auto* command : {&maximum, &minimum, &maximum, &minimum, &maximum, &maximum, &maximum, &maximum})
        answers.insert(answers.end(), command->begin(), command->end());
    answers.push_back("99");
    const auto run = dir.run_line_mode(session(answers));
    EXPECT_EQ(run.status, 0);
    const auto listing = dir.lines("PELHOR.LIS");
    for (const char* warning : {" *** SYSTEM IS UNSTABLE ***", " *** NO LF DAMPING IN SURGE ***",
                                " *** NO LF DAMPING IN SWAY ***", " Calculation of LF-motion failed"})
        EXPECT_FALSE(has_line(listing, warning)) << warning;
    struct Table {
        const char* title;
        std::size_t count;
    };
    for (const Table& t : {Table{"       * MAXIMUM LINE TENSIONS. LF MOTION *", 6},
                           Table{"       * MINIMUM LINE TENSIONS. LF MOTION *", 2}}) {
        const auto tables = table_rows(listing, t.title, 6);
        ASSERT_EQ(tables.size(), t.count) << t.title;
        const auto& first = tables.front();
        EXPECT_EQ(first[3], "   4       **  BROKEN");
        // the motion is along the diagonal only: a line 60 degrees off it sees half the standard
        // deviation of the line along it
        const auto along = pelhor::test::row_numbers(first[0]);
        ASSERT_EQ(along.size(), 7u) << first[0];
        EXPECT_GT(along[2], 10.0);
        for (const int k : {1, 2, 4, 5}) {
            const auto off = pelhor::test::row_numbers(first[static_cast<std::size_t>(k)]);
            ASSERT_EQ(off.size(), 7u) << first[static_cast<std::size_t>(k)];
            EXPECT_NEAR(off[2], 0.5 * along[2], 0.1) << first[static_cast<std::size_t>(k)];
        }
        for (const auto& rows : tables)
            for (const int k : {0, 1, 2, 4, 5}) {
                const auto expected = pelhor::test::row_numbers(first[static_cast<std::size_t>(k)]);
                const auto got = pelhor::test::row_numbers(rows[static_cast<std::size_t>(k)]);
                ASSERT_EQ(got.size(), expected.size()) << rows[static_cast<std::size_t>(k)];
                // one unit of the last digit: 0.1 kN, 0.01 in the safety factor
                for (std::size_t i = 0; i < got.size(); ++i)
                    EXPECT_NEAR(got[i], expected[i], i == 5 ? 0.0101 : 0.101)
                        << rows[static_cast<std::size_t>(k)] << " against " << first[static_cast<std::size_t>(k)];
            }
    }
}

// Only the first lines fail: a vessel without yaw damping, held in yaw by two lines along X1 with their
// fairleads 20 m to either side (lines 1 and 3), in sway by two lines from the origin (2 and 4) and in
// surge as well by a fifth line along X1 from the origin. The undamped yaw mode moves the fairleads of
// lines 1 to 4 along their lines, so their LF tension is refused; line 5, which neither yaw nor sway
// moves along itself, is computed. The failures must end the batch run with status 2 although the last
// line was computed.
TEST(TensionProgram, EarlyFailedLinesEndTheBatchRunAsFailed) {
    ProgramFolder dir;
    dir.write("yaw.pel", tabulated_lines("Lines held in yaw by two tangential lines",
                                         {{{"0.0 20.0", "1000.0 20.0 0.0"}},
                                          {{"0.0 0.0", "0.0 1000.0 0.0"}},
                                          {{"0.0 -20.0", "-1000.0 -20.0 0.0"}},
                                          {{"0.0 0.0", "0.0 -1000.0 0.0"}},
                                          {{"0.0 0.0", "1000.0 0.0 0.0"}}},
                                         0));
    // a surge drift the same from every direction turns with the vessel without pulling it in surge
    std::string drift = "40000  Surge drift the same from every direction\n40100 2 5\n40201 0.1 3.0\n"
                        "40301 0.0 90.0 180.0 270.0 360.0\n";
    for (int row = 40401; row <= 40410; ++row) drift += std::to_string(row) + " -50000 0 0\n";
    dir.write("yaw.kor", "11000  Barge mass\n11101 1.0E7 0 0\n11102 0 1.0E7 0\n11103 0 0 1.0E10\n"
                         "11201 0 0 0\n11202 0 0 0\n11203 0 0 0\n"
                         "20000  Damping in surge and sway only\n23100 2 0\n23101 0.0 0 0 0\n23102 180.0 0 0 0\n"
                         "23600 0.0 0.0 0.0\n23601 1.0E5 0 0\n23602 0 1.0E5 0\n23603 0 0 0\n" +
                             drift);
    const auto run = dir.run_line_mode(
        session({"READ SYSTEM", "MOORING SYSTEM", "yaw.pel", "MASS", "yaw.kor", "CURRENT AND DAMPING COEFFICIENTS",
                 "yaw.kor", "n", "WAVE-DRIFT COEFFICIENTS", "yaw.kor", "0", "DEFINE ENVIRONMENT", "3", "JO", "4",
                 "10", "/", "3.3", "/", "/", "0", "0", "0", "n", "MOORING SYSTEM COMPUTATION", "NO",
                 "MAXIMUM LINE TENSIONS", "1", "2", "NO", "NO", "NO", "NO", "NO", "99"}));
    EXPECT_EQ(run.status, 2);
    const auto listing = dir.lines("PELHOR.LIS");
    EXPECT_TRUE(has_line_starting(listing, " *** UNDAMPED LF MODE: YAW, PERIOD"));
    const auto tables = table_rows(listing, "       * MAXIMUM LINE TENSIONS. LF MOTION *", 5);
    ASSERT_EQ(tables.size(), 1u);
    EXPECT_EQ(tables[0][0], "   1       **  Computation failed  **");
    EXPECT_EQ(tables[0][2], "   3       **  Computation failed  **");
    // line 5 is computed: static 300 kN, 720 kN breaking load
    EXPECT_TRUE(tables[0][4].starts_with("   5    300.0 ")) << tables[0][4];
}

}  // namespace

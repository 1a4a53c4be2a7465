// Whole-program runs of MAXIMUM and MINIMUM LINE TENSIONS (`pelhor -L` in a scratch folder): four
// lines on a linear tabulated characteristic, driven quasi-statically by a vessel that moves in surge
// only, in a numerical wave spectrum of known moments.
#include <gtest/gtest.h>

#include <cmath>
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

}  // namespace

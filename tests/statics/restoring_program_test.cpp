// Whole-program runs of RESTORING FORCE/MOMENT (`pelhor -L` in a scratch folder) on the four-line
// spread: offset, rotation, then with the plot-data files and the stiffness matrix.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../model/test_support.h"
#include "program_run.h"
#include "spread_file.h"

namespace {

using pelhor::test::four_line_spread_file;
using pelhor::test::has_line;
using pelhor::test::has_line_starting;
using pelhor::test::index_of;
using pelhor::test::ProgramFolder;

// The first printed row starting with `start` after the table title `title`, or "".
std::string row_after(const std::vector<std::string>& lines, const std::string& title, const std::string& start,
                      int from = 0) {
    const int t = index_of(lines, title, from);
    if (t < 0) return "";
    for (std::size_t k = static_cast<std::size_t>(t); k < lines.size(); ++k)
        if (lines[k].rfind(start, 0) == 0) return lines[k];
    return "";
}

const std::vector<std::string> session_start{"@BATCH ON", "n", "3", "REPORT.DAT", "n", "Restoring run", "/",
                                             "READ SYSTEM", "MOORING SYSTEM", "spread.pel", "0",
                                             "7", "NO"};  // MOORING SYSTEM, static external forces not kept

TEST(RestoringProgram, OffsetRotationFilesAndStiffnessOfTheSpread) {
    ProgramFolder dir;
    dir.write("spread.pel", four_line_spread_file());
    std::vector<std::string> answers = session_start;
    for (const char* a : {"1", "NO", "0", "10", "YES", "NO", "NO",        // offset, results to file
                          "1", "YES", "10", "YES", "NO", "NO",            // rotation, results to file
                          "1", "NO", "0", "10", "YES", "NO", "NO",        // IFILE 1: no plot-data files
                          "@FILE 5", "@RESULT 4",
                          "1", "NO", "0", "10", "YES", "NO", "NO", "YES", "YES",  // files and stiffness
                          "99"})
        answers.push_back(a);
    const auto run = dir.run_line_mode(answers);
    EXPECT_EQ(run.status, 0);
    const auto report = dir.lines("REPORT.DAT");
    const std::string force = "         * RESTORING FORCE *", moment = "         * RESTORING MOMENT *";
    // hand calculation on the spread: -102.001 kN at 5 m and -204.010 kN at 10 m northwards, the
    // largest tension 300 kN on line 1, then 350 and 400 kN on line 2
    EXPECT_EQ(row_after(report, force, "              0.0  ").substr(0, 43), "              0.0          0.0          0.0");
    EXPECT_EQ(row_after(report, force, "              5.0  ").substr(0, 43), "              5.0       -102.0          0.0");
    EXPECT_EQ(row_after(report, force, "             10.0  ").substr(0, 43), "             10.0       -204.0          0.0");
    EXPECT_EQ(row_after(report, force, "              0.0  ").substr(55), "     300.0      1    ");
    EXPECT_EQ(row_after(report, force, "              5.0  ").substr(55), "     350.0      2    ");
    EXPECT_EQ(row_after(report, force, "             10.0  ").substr(55), "     400.0      2    ");
    // the closed-form yaw moment of the turned spread: -2562.08 kNm at 5 deg, -5227.44 kNm at 10 deg
    EXPECT_EQ(row_after(report, moment, "               5.0   ").substr(0, 30), "               5.0         0.0");
    EXPECT_EQ(row_after(report, moment, "               5.0   ").substr(44, 10), "-.2562E+04");
    EXPECT_EQ(row_after(report, moment, "              10.0   ").substr(44, 10), "-.5227E+04");
    // the plot-data files of the last run only, 11 rows each
    const auto restor = dir.lines("restor.npl");
    ASSERT_EQ(restor.size(), 20u);
    EXPECT_EQ(restor[0], " Restoring force in    0.0 deg.");
    EXPECT_EQ(restor[1], "      6    1");
    EXPECT_EQ(restor[8], "   11");
    EXPECT_EQ(restor[19].substr(0, 34), "   10.00       -204.0          0.0");
    const auto ten_res = dir.lines("ten_res.npl");
    ASSERT_EQ(ten_res.size(), 19u);
    EXPECT_EQ(ten_res[1], "      4    1");
    EXPECT_EQ(ten_res[3], " Tension in line  1 (kN)");
    // lines 1 and 2 at 990 and 1010 m, lines 3 and 4 at sqrt(1000^2 + 10^2) = 1000.05 m
    EXPECT_EQ(ten_res[18], "  0.10000E+02  0.20000E+03  0.40000E+03  0.30050E+03  0.30050E+03");
    // 2 x 10 kN/m + 2 x 200 kN / 1000 m in surge and sway
    EXPECT_TRUE(has_line_starting(report, " ***** Mooring stiffness at position"));
    std::size_t head = 0;
    while (head < report.size() && report[head].rfind(" ***** Mooring stiffness", 0) != 0) ++head;
    ASSERT_LT(head + 7, report.size());
    EXPECT_EQ(report[head + 2].substr(0, 13), "  2.04000E+04");
    EXPECT_EQ(report[head + 3].substr(13, 13), "  2.04000E+04");
    EXPECT_NEAR(std::stod(report[head + 7].substr(65, 13)), 2.9168e7, 0.0001 * 2.9168e7);
}

TEST(RestoringProgram, BelowFileLevelFiveNoPlotData) {
    ProgramFolder dir;
    dir.write("spread.pel", four_line_spread_file());
    std::vector<std::string> answers = session_start;
    for (const char* a : {"1", "NO", "0", "10", "YES", "NO", "NO", "99"}) answers.push_back(a);
    const auto run = dir.run_line_mode(answers);
    EXPECT_EQ(run.status, 0);
    EXPECT_TRUE(has_line(dir.lines("REPORT.DAT"), "         * RESTORING FORCE *"));
    EXPECT_FALSE(dir.exists("restor.npl"));
    EXPECT_FALSE(dir.exists("ten_res.npl"));
    EXPECT_FALSE(has_line_starting(dir.lines("PELHOR.LIS"), " Compute stiffness"));
}

TEST(RestoringProgram, OffsetBeyondTheTableIsReportedOnceAndTheRunGoesOn) {
    // 60 m southwards: line 1 passes its table's last point (1045 m, 650 + 100 = 750 kN) and ends at
    // 1060 m, where the straight continuation gives 200 + 10 x 60 + 100 = 900 kN; one warning for the
    // command, after the table, and the run ends normally
    ProgramFolder dir;
    dir.write("spread.pel", four_line_spread_file());
    std::vector<std::string> answers = session_start;
    for (const char* a : {"1", "NO", "180", "60", "NO", "NO", "NO", "99"}) answers.push_back(a);
    const auto run = dir.run_line_mode(answers);
    EXPECT_EQ(run.status, 0);
    const auto listing = dir.lines("PELHOR.LIS");
    int warnings = 0;
    for (const auto& l : listing) warnings += l.find("exceeds max") != std::string::npos;
    EXPECT_EQ(warnings, 1);
    const int at = index_of(listing, " Tension in Line  1 (  900. kN) exceeds max");
    ASSERT_GT(at, index_of(listing, "         * RESTORING FORCE *"));
    EXPECT_EQ(listing[static_cast<std::size_t>(at - 1)], " *********** WARNING from PDRES ************");
    EXPECT_EQ(listing[static_cast<std::size_t>(at + 1)], " tabulated value (tmax) in characteristic.");
    EXPECT_EQ(listing[static_cast<std::size_t>(at + 2)], " tmax =   750. kN; beyond it the table is extrapolated.");
    EXPECT_TRUE(has_line_starting(listing, "             60.0  "));
}

}  // namespace

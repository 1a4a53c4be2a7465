// Whole-program runs of the warning that a tension lies beyond a line's tabulated characteristic: it
// goes to the report file as well as the listing, and TRANSIENT MOTION gives it as soon as the
// integration ends, before its printouts and plots.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../examples/example_run.h"

namespace {

using pelhor::test::find_line;
using pelhor::test::ProgramFolder;

// The semi-submersible's line failure (examples/semisub/breakline.inp) with its characteristic's table
// ending at tmax 1900 kN instead of 8000 kN. At the intact 6-DOF equilibrium (15.35 m north, 0.65 m
// down, pitch -0.51 deg) lines 2 and 3 hold 2036.3 kN (closed-form elastic catenary with bed friction
// to the fairleads' own positions, as in the semi-submersible's tests): beyond the table, whose
// straight continuation the warning quotes (2 %).
TEST(TableLimitProgram, WarningInTheReportAndAtTheEndOfTheTransientIntegration) {
    ProgramFolder dir;
    pelhor::test::copy_folder(dir, "examples/semisub");
    ASSERT_TRUE(pelhor::test::edit_file(dir, "semisub.pel",
                                        {{"   0.0          15.0         200.0        8000.0       1.0",
                                          "   0.0          15.0         200.0        1900.0       1.0"}}));
    const auto run = pelhor::test::run_answer_file(dir, "examples/semisub/breakline.inp");
    EXPECT_EQ(run.status, 0);
    const auto warning = [](const std::vector<std::string>& lines, const std::string& routine, int line, int from) {
        const int banner = find_line(lines, " WARNING from " + routine + " ", from);
        if (banner < 0) return -1;
        const std::string& text = lines[static_cast<std::size_t>(banner) + 1];
        const std::string head = " Tension in Line" + std::string(line < 10 ? "  " : " ") + std::to_string(line) + " (";
        EXPECT_EQ(text.rfind(head, 0), 0u) << text;
        EXPECT_NEAR(std::stod(text.substr(head.size(), 6)), 2036.3, 0.02 * 2036.3) << text;
        EXPECT_EQ(lines[static_cast<std::size_t>(banner) + 3], " tmax =  1900. kN; beyond it the table is extrapolated.");
        return banner;
    };
    // the equilibrium's warnings, in the listing and the report alike
    for (const auto& lines : {run.listing, run.report}) {
        EXPECT_GE(warning(lines, "EQPOS", 2, 0), 0);
        EXPECT_GE(warning(lines, "EQPOS", 3, warning(lines, "EQPOS", 2, 0) + 1), 0);
    }
    // the transient starts at the intact equilibrium: line 3 beyond its table at once. The warning
    // follows the integration and comes before its results, its plots and the last question.
    const int transient = warning(run.listing, "TRAADM", 3, 0);
    ASSERT_GE(transient, 0);
    EXPECT_LT(find_line(run.listing, "Simulation time (s)"), transient);
    for (const char* later : {"Maximum tension during transient occurs", "Plot to file ? (N)",
                              "Shall vessel remain in last position of transient ?"})
        EXPECT_GT(find_line(run.listing, later), transient) << later;
    const int in_report = warning(run.report, "TRAADM", 3, 0);
    ASSERT_GE(in_report, 0);
    EXPECT_LT(in_report, find_line(run.report, "Maximum tension during transient occurs"));
}

// An extreme steady load on the semi-submersible (wind 250 m/s, current 10 m/s, examples/semisub's
// tensions.inp up to the equilibrium): lines 2 and 3 settle far beyond their table, at more than
// 100,000 kN, and the warning writes each tension in full (it printed "(****** kN)"); line 1,
// within its table, is not warned of.
TEST(TableLimitProgram, FarExtrapolatedTensionIsWrittenInFull) {
    ProgramFolder dir;
    pelhor::test::copy_folder(dir, "examples/semisub");
    std::string answers = dir.text("tensions.inp");
    answers = answers.substr(0, answers.find(" MAXIMUM LINE TENSIONS")) + " Terminate\n";
    dir.write("PELHOR.INP", answers);
    ASSERT_TRUE(pelhor::test::edit_file(dir, "PELHOR.INP",
                                        {{" 20                            ' Mean wind speed",
                                          " 250                           ' Mean wind speed"},
                                         {" 1.0                           ' Current speed",
                                          " 10                            ' Current speed"}}));
    const auto run = pelhor::test::run_here(dir);
    EXPECT_EQ(run.status, 0) << run.err;
    for (const auto& lines : {run.listing, run.report}) {
        EXPECT_LT(find_line(lines, " Tension in Line  1 ("), 0);
        for (const int line : {2, 3}) {
            const int at = find_line(lines, " Tension in Line  " + std::to_string(line) + " (");
            ASSERT_GE(at, 0) << line;
            const std::string& text = lines[static_cast<std::size_t>(at)];
            EXPECT_EQ(text.find('*'), std::string::npos) << text;
            const auto open = text.find('('), close = text.find(" kN) exceeds max");
            ASSERT_NE(close, std::string::npos) << text;
            EXPECT_GT(std::stod(text.substr(open + 1, close - open - 1)), 100000.0) << text;
            EXPECT_EQ(lines[static_cast<std::size_t>(at) + 2], " tmax =  8000. kN; beyond it the table is extrapolated.");
        }
    }
}

}  // namespace

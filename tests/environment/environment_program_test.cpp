// Whole-program runs (`pelhor -L`, batch) of DEFINE ENVIRONMENT and its printout on REPORT.DAT.
#include "program_run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using pelhor::test::ProgramFolder;

// Batch run, 3 degrees of freedom, report REPORT.DAT, the SYSTEM menu, then the answers.
std::vector<std::string> session(std::initializer_list<std::string> more) {
    std::vector<std::string> answers = {"@BATCH ON", "n", "3", "REPORT.DAT", "n", "Environment run", "/"};
    answers.insert(answers.end(), more);
    return answers;
}

bool has(const std::vector<std::string>& lines, const std::string& l) {
    return std::find(lines.begin(), lines.end(), l) != lines.end();
}

const std::string b24(24, ' ');

TEST(EnvironmentProgram, DefineAndPrintTheEnvironment) {
    ProgramFolder dir;
    const auto run = dir.run_line_mode(session({
        "2",                                                     // DEFINE ENVIRONMENT
        "1", "n", "10", "20", "-90",                             // wind: ISO
        "2", "0.5", "30", "3", "0 1 180", "/ / /", "/ / /",      // current with three levels
        "3", "JO", "4", "10", "/", "3.3", "/", "/", "0", "12",   // JONSWAP, COS^12
        "4", "2", "12", "/", "45",                               // swell: deviation offered Tp/10
        "0", "y", "99"}));
    EXPECT_EQ(run.status, 0);
    const auto report = dir.lines("REPORT.DAT");
    const auto listing = dir.lines("PELHOR.LIS");
    // (a refused letter ends a batch run: the shown error and the letter offered again are checked
    // by the dialogue's own tests)
    EXPECT_TRUE(has(report, "         WIND           ISO SPECTRUM"));
    EXPECT_TRUE(has(report, b24 + "Height above mean water level...... :   20.00 m"));
    EXPECT_TRUE(has(report, b24 + "Direction ......................... :  -90.00 deg."));
    EXPECT_TRUE(has(report, "                           2        100.00   1.000       180.00"));
    EXPECT_TRUE(has(report, "                           3        200.00   1.000       180.00"));
    EXPECT_TRUE(has(report, b24 + "Phillip constant (ALPHA) .......... : 0.00532"));
    EXPECT_TRUE(has(report, b24 + "Short crested representation ...... :  COS^12"));
    EXPECT_TRUE(has(report, b24 + "Standard Deviation in TPS (SIGS) .. :    1.20 s"));
}

// The input ends inside the dialogue: the batch rule ends the run (status 2), never a loop.
TEST(EnvironmentProgram, InputEndingInsideTheDialogueEndsTheRun) {
    for (const auto& last : {"1", "X"}) {
        ProgramFolder dir;
        std::vector<std::string> answers = session({"2", "1"});
        if (std::string(last) == "X") answers.push_back("X");
        pelhor::test::RunOptions options;
        options.seconds = 30;
        const auto run = dir.run_line_mode(answers, options);
        EXPECT_EQ(run.status, 2) << last;
        const auto listing = dir.lines("PELHOR.LIS");
        EXPECT_TRUE(std::any_of(listing.begin(), listing.end(), [](const std::string& l) {
            return l.find("Fatal error - program terminates") != std::string::npos ||
                   l.find("*** Answer refused in batch mode ***") != std::string::npos;
        })) << last;
    }
}

}  // namespace

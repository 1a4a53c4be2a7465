// The MOORING SYSTEM menu: the no-system and mass warnings, the batch rule of a failed equilibrium,
// the menu codes, the end of the input and the counts after a failed read.
#include "menus/mooring_menu.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "../model/test_support.h"
#include "model/io_units.h"
#include "model/statpar.h"
#include "model/system_data.h"
#include "model/vessel_data.h"

using namespace pelhor;
using pelhor::test::has_line;

namespace {

struct Result {
    int code = 0, status = 0;
    std::vector<std::string> screen;
};

void menu(Result& r, int dof6) {
    std::array<float, 6> position{};
    std::array<float, 3> reference{};
    float duration = 10800.0f;
    MOORCO(position, dof6, r.code, duration, reference, IOUNITS.units, r.status);
}

Result run(const std::string& answers, int batch = 1, int dof6 = 1) {
    test::LineDialogue dialogue(answers, batch);
    Result r;
    menu(r, dof6);
    r.screen = dialogue.screen();
    return r;
}

void empty_system() {
    STATPAR.reset();
    SYSDIM.reset();
    SYSDIM.set_limits();
    MOORING_DAT.reset();
    THRUSTER_DAT.reset();
    VESSEL_DAT.mass_flag = 0;
    VESSEL_DAT.current_flag = 0;
}

int count(const std::vector<std::string>& lines, const std::string& wanted) {
    int n = 0;
    // a line written right after an answer follows the question's prompt on the same listing line
    for (const auto& l : lines)
        n += l.size() >= wanted.size() && l.compare(l.size() - wanted.size(), wanted.size(), wanted) == 0 ? 1 : 0;
    return n;
}

TEST(MooringMenu, NoSystemWarningsAndStaticForcesStillRun) {
    empty_system();
    // each printout of the static external forces asks for the report file
    const Result r = run("NO\n1\n9\n3\nNO\n99\n");
    EXPECT_EQ(count(r.screen, "     No Mooring or Thruster System exists !"), 2);
    EXPECT_EQ(count(r.screen, "     Return to  :       SYSTEM.READ"), 2);
    EXPECT_EQ(count(r.screen, "                  or    SYSTEM.MODIFY"), 2);
    // once on entry, once for item 3
    EXPECT_EQ(count(r.screen, "         *       STATIC EXTERNAL FORCES        *"), 2);
    EXPECT_EQ(r.code, 5);
    EXPECT_EQ(r.status, 0);
}

TEST(MooringMenu, TransientMotionNeedsMassAndCurrent) {
    empty_system();
    const Result r = run("NO\n10\n13\n");
    EXPECT_TRUE(has_line(r.screen, "     *** WARNING ***"));
    EXPECT_TRUE(has_line(r.screen, "     VESSEL MASS and/or CURRENT DRAG COEFFICIENTS do not exist"));
    EXPECT_EQ(r.code, 2);
}

TEST(MooringMenu, FailedEquilibriumEndsOnlyABatchRun) {
    // a thruster and no mooring lines: no equilibrium exists
    const auto thrust_only = [] {
        empty_system();
        THRUSTER_DAT.count = 1;
        THRUSTER_DAT.tforce[1] = 1.0e5f;
        THRUSTER_DAT.ithrdp[1] = 1;
        STATPAR.ISTATE(ITHRDF) = 1;
    };
    thrust_only();
    Result r = run("NO\n5\n99\n", 1);
    EXPECT_EQ(r.status, -1);
    EXPECT_EQ(r.code, 0);
    thrust_only();
    r = run("NO\n5\n11\n", 0);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.code, 1);
}

TEST(MooringMenu, EndOfInputOrARefusedAnswerStartsNoComputation) {
    // no RESTORING FORCE/MOMENT (item 1) either: without a system it would write its warning
    const auto none_started = [](const std::vector<std::string>& screen) {
        return count(screen, " EQPOS: this computation is not yet available") == 0 &&
               count(screen, "     No Mooring or Thruster System exists !") == 0;
    };
    // the end of the input, at the report question and at the menu, leaves the menu
    for (const char* answers : {"", "NO\n"}) {
        empty_system();
        const Result r = run(answers);
        EXPECT_EQ(r.status, -1) << answers;
        EXPECT_TRUE(none_started(r.screen)) << answers;
    }
    // an answer that is no item ends the batch run there (status 2), with the refusal block
    GTEST_FLAG_SET(death_test_style, "fast");  // the child writes the screen file read here after it
    for (const std::string answer : {"17", "NOTHING"}) {
        empty_system();
        test::LineDialogue dialogue("NO\n" + answer + "\n");
        Result r;
        EXPECT_EXIT(menu(r, 1), ::testing::ExitedWithCode(2),
                    "Answer \"" + answer + "\" refused in batch mode; question: MOORING SYSTEM COMPUTATIONS");
        const std::vector<std::string> screen = dialogue.screen();
        EXPECT_EQ(test::refusal_shown(screen), test::refusal_block("MOORING SYSTEM COMPUTATIONS", answer));
        EXPECT_TRUE(none_started(screen)) << answer;
    }
}

TEST(MooringMenu, CountsOfAFailedReadAreNotUsed) {
    empty_system();
    SYSDIM.lines_read = 4;
    STATPAR.ISTATE(IMOODF) = 0;
    const Result r = run("NO\n6\n8\n12\n");
    EXPECT_EQ(SYSDIM.lines_in_use, 0);
    EXPECT_EQ(count(r.screen, "     No Mooring System exists !"), 2);
    EXPECT_EQ(count(r.screen, " MAXTEN: this computation is not yet available"), 0);
    EXPECT_EQ(r.code, 3);
}

TEST(MooringMenu, FailedForceComputationOfOptimumTensionsLeavesWithItsStatus) {
    empty_system();
    SYSDIM.lines_read = 1;
    MOORING_DAT.line_list(1) = 7;
    STATPAR.ISTATE(IMOODF) = 1;
    // DP allocation with no controlled thruster to allocate to: the thruster force fails
    THRUSTER_DAT.dp_mask = {1, 1, 1};
    STATPAR.ISTATE(IATA) = 2;
    // the static external forces on entry end quietly on the same failure, asking nothing
    // the error report turns the pauses on: one <return> after it
    const Result r = run("\n8\n", 0, 0);
    EXPECT_EQ(r.status, -1);
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(count(r.screen, "         *       STATIC EXTERNAL FORCES        *"), 0);
}

}  // namespace

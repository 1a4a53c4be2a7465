// The dialogue both projections share: the choice of stored curves (A, E, numbers, repeats), the
// list of the curves chosen, the limits question that refuses empty ranges, and the warning of an
// empty drawing.
#include "plots/curves/projection_setup.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "../../model/test_support.h"
#include "model/system_data.h"
#include "plots/curves/curve_data.h"

namespace pelhor {
namespace {

// Five stored curves of 2 nodes each and no lines in use.
void five_curves() {
    MOORING_DAT.reset();
    SYSDIM.lines_in_use = 0;
    CURVE_DAT.reset();
    CURVE_DAT.NCURV = 5;
    for (int c = 1; c <= 5; ++c) CURVE_DAT.CURHDR(CH_NODES, c) = 2;
}

bool has(const std::vector<std::string>& lines, std::string_view wanted) {
    for (const auto& l : lines)
        if (l == wanted) return true;
    return false;
}

TEST(ProjectionSetup, CurvesChosenByNumberThenAll) {
    five_curves();
    test::LineDialogue dialogue("3\nA\n");
    std::vector<int> lines, curves;
    int status = 0;
    choose_lines_and_curves(lines, curves, status);
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(lines.empty());
    EXPECT_EQ(curves, (std::vector<int>{3, 1, 2, 3, 4, 5}));
    const auto screen = dialogue.screen();
    EXPECT_TRUE(has(screen, " No lines to be plotted"));
    EXPECT_TRUE(has(screen, " Curves to be included in vertical projection plot"));
    EXPECT_TRUE(has(screen, " IL = A        : All (possibles) curves included"));
    EXPECT_TRUE(has(screen, " The following curves will be plotted:"));
    EXPECT_TRUE(has(screen, "    3    1    2    3    4    5"));
    CURVE_DAT.reset();
}

TEST(ProjectionSetup, EndAtTheFirstQuestionPlotsNoCurves) {
    five_curves();
    // a curve number outside the store and a word are asked again in a session (batch 0)
    test::LineDialogue dialogue("9\nxyz\ne\n", 0);
    std::vector<int> lines, curves;
    int status = 0;
    choose_lines_and_curves(lines, curves, status);
    EXPECT_TRUE(curves.empty());
    EXPECT_TRUE(has(dialogue.screen(), " No curves will be plotted"));
    CURVE_DAT.reset();
}

TEST(ProjectionSetup, CurveNumberThatCannotBeChosenEndsABatchRun) {
    // the answer after it was written for another question
    GTEST_FLAG_SET(death_test_style, "fast");  // the child writes the screen file read here after it
    for (const std::string answer : {"9", "xyz"}) {
        five_curves();
        test::LineDialogue dialogue(answer + "\ne\n");
        std::vector<int> lines, curves;
        int status = 0;
        EXPECT_EXIT(choose_lines_and_curves(lines, curves, status), ::testing::ExitedWithCode(2),
                    "Answer \"" + answer + "\" refused in batch mode; question: Curve number");
        EXPECT_EQ(test::refusal_shown(dialogue.screen()),
                  test::refusal_block("Curve number", answer, "no curve that can be chosen"));
        CURVE_DAT.reset();
    }
}

TEST(ProjectionSetup, SixteenCurveNumbersToALine) {
    test::LineDialogue dialogue("");
    const std::vector<int> curves(17, 7);
    show_chosen_curves(curves);
    const auto screen = dialogue.screen();
    std::string sixteen;
    for (int k = 0; k < 16; ++k) sixteen += "    7";
    EXPECT_TRUE(has(screen, sixteen));
    EXPECT_TRUE(has(screen, "    7"));
}

TEST(ProjectionSetup, EqualLimitsAreRefusedAndAskedAgain) {
    // typed in a session (batch 0): a batch run ends at the first refusal (the program tests)
    test::LineDialogue dialogue("5 5 0 1\n0 5 1 1\n-1 5 0 2\n", 0);
    std::array<float, 4> limits{0, 1, 0, 1};
    EXPECT_TRUE(ask_projection_limits("Lower and upper X and Y ranges", 'z', limits));
    EXPECT_EQ(limits, (std::array<float, 4>{-1, 5, 0, 2}));
    int refused = 0;
    const auto screen = dialogue.screen();
    for (const auto& l : screen) refused += l == " *** ERROR INPUT ***, Value(s) out of range!";
    EXPECT_EQ(refused, 2);
    // the names are shown when the four values are asked one by one
    test::LineDialogue one_by_one("\n1\n2\n3\n4\n");
    EXPECT_TRUE(ask_projection_limits("Lower and upper X and Y limits", 'y', limits));
    EXPECT_EQ(limits, (std::array<float, 4>{1, 2, 3, 4}));
    std::string asked;
    for (const auto& l : one_by_one.screen()) asked += l + "\n";
    for (const char* name : {" Lower plot limit of x-axis (m), XPMIN\n", " Upper plot limit of x-axis (m), XPMAX\n",
                             " Lower plot limit of y-axis (m), YPMIN\n", " Upper plot limit of y-axis (m), YPMAX\n"})
        EXPECT_NE(asked.find(name), std::string::npos) << name;
}

TEST(ProjectionSetup, EmptyDrawingWarning) {
    test::LineDialogue dialogue("");
    no_drawing_warning();
    const auto screen = dialogue.screen();
    const std::vector<std::string> expected{"", "            ** WARNING **", "       No drawing specified", ""};
    EXPECT_EQ(screen, expected);
}

}  // namespace
}  // namespace pelhor

// The characteristic printout, the line-choice dialogue and the current resolved in a line's plane.
#include "linestatics/line_selection.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "../model/test_support.h"
#include "closed_form.h"
#include "dialogue/switches.h"
#include "linestatics/line_data.h"
#include "model/io_units.h"

using namespace pelhor;
using pelhor::test::has_line;

namespace {

int count_lines(const std::vector<std::string>& lines, const std::string& start) {
    int n = 0;
    for (const auto& l : lines) n += l.starts_with(start) ? 1 : 0;
    return n;
}

// ---- PRLICH

struct Table {
    std::vector<float> x, t, tx, ty, tz, s, ta;
};

// The 800 m chain (1000 N/m in water, EA 7.854e8 N) with its fairlead 100 m above a flat frictionless
// bed, at fairlead tensions of 50, 100, ... 2000 kN: each row from the closed-form elastic catenary.
Table chain_table() {
    Table tb;
    for (int k = 1; k <= 40; ++k) {
        const double T = 50.0e3 * k;
        const auto c = test::catenary_on_bed(T, 1000.0, 7.854e8, 800.0, 100.0);
        tb.x.push_back(static_cast<float>(c.X));
        tb.t.push_back(static_cast<float>(T));
        tb.tx.push_back(static_cast<float>(c.H));
        tb.ty.push_back(0.0f);
        tb.tz.push_back(static_cast<float>(c.V));
        tb.s.push_back(static_cast<float>(c.S));
        tb.ta.push_back(static_cast<float>(c.H));
    }
    return tb;
}

// Prints n rows of the chain table for `line` with the report file on unit 21; returns the report.
std::vector<std::string> printout(int line, int n) {
    IOUNITS.reset();
    UnitList units = IOUNITS.units;
    units(4) = 21;
    const Table tb = chain_table();
    test::ScratchDir dir;
    UnitOpen out;
    out.file = dir.file("report.dat");
    out.status = "REPLACE";
    unit_open(21, out);
    PRLICH(line, tb.tx, tb.ty, tb.tz, tb.s, tb.t, tb.ta, tb.x, units, n);
    unit_close(21);
    return test::read_lines(dir.file("report.dat"));
}

TEST(CharacteristicPrintout, PausesOnTheScreenOnlyAndCopiesToTheReport) {
    // answers: the two pauses, then YES to the report copy
    test::LineDialogue dialogue("\n\ny\n", 0);
    TEPUSW[SW_WAIT] = 1;
    const auto report = printout(3, 40);
    const auto screen = dialogue.screen();
    EXPECT_EQ(count_lines(screen, " Press <return> to continue"), 2);
    EXPECT_TRUE(has_line(screen, "         * LINE CHARACTERISTICS OF LINE NUMBER:   3 *"));
    // row 20 (1000 kN): the closed-form catenary of the chain gives 785.49 m, H 900.1 kN, V 435.6 kN
    const std::string row20 = std::string("     785.49") + "      1000.0" + "      900.1" + "        0.0" +
                              "      435.6" + "       436.2" + "     900.1";
    EXPECT_TRUE(has_line(screen, row20));
    // the screen pauses before rows 15 (750 kN) and 30 (1500 kN), which follow on the prompt's line;
    // rows are the lines with the point of F11.2 in column 9
    std::vector<int> rows_before_pause;
    std::vector<std::string> after_pause;
    int screen_rows = 0;
    const std::string pause = " Press <return> to continue :";
    for (const auto& l : screen) {
        if (l.starts_with(pause)) {
            rows_before_pause.push_back(screen_rows);
            after_pause.push_back(l.substr(pause.size() + 1, 23));
        }
        screen_rows += l.size() == row20.size() && l[8] == '.' ? 1 : 0;
    }
    EXPECT_EQ(rows_before_pause, (std::vector<int>{14, 28}));
    EXPECT_EQ(after_pause, (std::vector<std::string>{"     782.61       750.0", "     788.99      1500.0"}));
    EXPECT_TRUE(has_line(report, row20));
    EXPECT_TRUE(has_line(report, "         * LINE CHARACTERISTICS OF LINE NUMBER:   3 *"));
    EXPECT_EQ(count_lines(report, " Press <return>"), 0);
    int rows = 0;
    for (const auto& l : report) rows += l.size() == row20.size() && l[8] == '.' ? 1 : 0;
    EXPECT_EQ(rows, 40);
}

TEST(CharacteristicPrintout, NoAnswerWritesNoReport) {
    test::LineDialogue dialogue("n\n");
    EXPECT_TRUE(printout(1, 5).empty());
    EXPECT_EQ(count_lines(dialogue.screen(), "    1"), 0);
}

// ---- REAMIL

struct Choice {
    int status = 0, count = 0;
    std::vector<int> chosen;
    std::vector<std::string> screen;
};

// batch 0: answers typed in a session, where a refused number is asked again; 1: a batch run, which
// a refused number ends
Choice choose(const std::string& answers, int nl, std::vector<int> list, int mxrlin, int ilchck, int batch = 1) {
    test::LineDialogue dialogue(answers, batch);
    Choice c;
    c.chosen.assign(static_cast<std::size_t>(std::max(mxrlin, 1)), 0);
    std::string prompt(72, ' '), help(3 * 72, ' ');
    REAMIL(nl, static_cast<int>(list.size()), list, c.count, c.chosen, mxrlin, ilchck, prompt, 72, help, 72, 6,
           c.status);
    c.chosen.resize(static_cast<std::size_t>(std::max(c.count, 0)));
    c.screen = dialogue.screen();
    return c;
}

TEST(LineChoice, ArgumentsOutOfRange) {
    struct Case { int mxrlin, ilchck; };
    for (const Case k : {Case{0, 1}, Case{5, 1}, Case{1, 3}}) {
        const Choice c = choose("", 4, {1, 2}, k.mxrlin, k.ilchck);
        EXPECT_EQ(c.status, -1);
        EXPECT_EQ(c.count, 0);
        EXPECT_TRUE(has_line(c.screen, "         INPUT PARAMETERS OUT OF RANGE:"));
    }
}

TEST(LineChoice, SingleLineDefaultSkipsRefusedLines) {
    // lines 1..3 may not be chosen: the present answer is 4, taken by an empty answer
    const Choice c = choose("\n", 6, {1, 2, 3}, 1, 2);
    EXPECT_EQ(c.status, 0);
    ASSERT_EQ(c.count, 1);
    EXPECT_EQ(c.chosen[0], 4);
}

TEST(LineChoice, SingleLineRefusedThenAccepted) {
    const Choice c = choose("2\n5\n", 6, {1, 2, 3}, 1, 2, 0);
    EXPECT_EQ(c.status, -1);
    ASSERT_EQ(c.count, 1);
    EXPECT_EQ(c.chosen[0], 5);
    EXPECT_TRUE(test::has_line_ending(c.screen, "**ERROR INPUT LINE NUMBER =   2 NOT ACCEPTED"));
}

TEST(LineChoice, SeveralLinesListedOnlyWithDefaults) {
    // empty answers take the defaults 5 and 7, then "E"
    const Choice c = choose("\n\n\n", 8, {5, 7}, 3, 1);
    EXPECT_EQ(c.status, 0);
    EXPECT_EQ(c.chosen, (std::vector<int>{5, 7}));
    EXPECT_TRUE(has_line(c.screen, " The following lines are selected:"));
    EXPECT_GE(count_lines(c.screen, " IL = A        : All (possible) lines selected"), 1);
}

TEST(LineChoice, RefusedNumberFailsTheCall) {
    const Choice c = choose("6\n5\nE\n", 8, {5, 7}, 3, 1, 0);
    EXPECT_EQ(c.status, -1);
    EXPECT_EQ(c.chosen, (std::vector<int>{5}));
    EXPECT_TRUE(test::has_line_ending(c.screen, "**ERROR INPUT LINE NUMBER =   6 NOT ACCEPTED"));
    EXPECT_TRUE(has_line(c.screen, "            *** ERROR IN ROUTINE REAMIL ***"));
}

TEST(LineChoice, RefusedNumberEndsABatchRun) {
    // the answers after a refused one would go to the wrong questions: the run ends there
    GTEST_FLAG_SET(death_test_style, "fast");
    struct Case { const char* answers; int mxrlin; const char* stderr_text; };
    const Case cases[] = {
        {"2\n5\n", 1, "Answer \"2\" refused in batch mode; question: Line number"},
        {"6\n5\nE\n", 3, "Answer \"6\" refused in batch mode; question: Line number"},
        {"X\n5\nE\n", 3, "Answer \"X\" refused in batch mode; question: Line number"},
    };
    for (const Case& k : cases) {
        const std::vector<int> list = k.mxrlin == 1 ? std::vector<int>{1, 2, 3} : std::vector<int>{5, 7};
        EXPECT_EXIT(choose(k.answers, k.mxrlin == 1 ? 6 : 8, list, k.mxrlin, k.mxrlin == 1 ? 2 : 1),
                    ::testing::ExitedWithCode(2), k.stderr_text)
            << k.answers;
    }
}

TEST(LineChoice, AllAppendsTheListAfterEarlierChoices) {
    const Choice c = choose("7\nA\n", 8, {5, 7}, 3, 1);
    EXPECT_EQ(c.status, 0);
    EXPECT_EQ(c.chosen, (std::vector<int>{7, 5, 7}));
}

TEST(LineChoice, ExcludedListOffersNoAll) {
    const Choice c = choose("\nE\n", 6, {1, 2, 3}, 2, 2);
    EXPECT_EQ(c.chosen, (std::vector<int>{4}));
    EXPECT_EQ(count_lines(c.screen, " IL = A"), 0);
}

TEST(LineChoice, EmptyListOfSelectableLines) {
    const Choice c = choose("", 6, {}, 2, 1);
    EXPECT_EQ(c.status, 0);
    EXPECT_EQ(c.count, 0);
}

TEST(LineChoice, EndsByItselfWhenFull) {
    const Choice c = choose("2\n4\n", 6, {}, 2, 0);
    EXPECT_EQ(c.chosen, (std::vector<int>{2, 4}));
    EXPECT_TRUE(has_line(c.screen, " The following lines are selected:"));
}

// ---- CURLI1, CURLI2

TEST(CurrentInLinePlane, Components) {
    // 1.5 m/s towards 30 deg; line 10 deg off a heading of 50 deg points to 60 deg:
    // in plane 1.5 cos 30 = 1.299038, normal 1.5 sin(-30) = -0.75
    const float deg = 3.14159265f / 180.0f;
    const std::array<float, 2> v{1.5f, 2.0f}, dir{30 * deg, 150 * deg};
    std::array<float, 2> in{}, normal{};
    int status = 0;
    CURLI1(2, v, dir, in, 10 * deg, 50 * deg, 6, status);
    CURLI2(2, v, dir, normal, 10 * deg, 50 * deg, 6, status);
    EXPECT_EQ(status, 0);
    EXPECT_NEAR(in[0], 1.299038f, 1e-5f);
    EXPECT_NEAR(normal[0], -0.75f, 1e-5f);
    // 150 deg is the line direction turned 90 deg clockwise: nothing in plane, the full speed normal
    EXPECT_NEAR(in[1], 0.0f, 1e-5f);
    EXPECT_NEAR(normal[1], 2.0f, 1e-5f);
}

TEST(CurrentInLinePlane, NegativeLevelCount) {
    using Routine = void (*)(int, std::span<const float>, std::span<const float>, std::span<float>, float, float,
                             int, int&);
    struct Case {
        Routine routine;
        std::string error;
    };
    for (const Case& k : {Case{CURLI1, "     *** ERROR IN ROUTINE CURLI1 ***, IERR= -1"},
                          Case{CURLI2, "     *** ERROR in routine CURLI2 ***, IERR= -1"}}) {
        test::LineDialogue dialogue("");
        std::array<float, 1> v{1.0f}, dir{0.0f}, out{9.0f};
        int status = 0;
        k.routine(-1, v, dir, out, 0, 0, 6, status);
        EXPECT_EQ(status, -1);
        EXPECT_EQ(out[0], 9.0f);
        const auto screen = dialogue.screen();
        EXPECT_TRUE(has_line(screen, "     NLCUR =     -1 MUST BE >= 0 "));
        EXPECT_TRUE(has_line(screen, k.error));
    }
}

}  // namespace

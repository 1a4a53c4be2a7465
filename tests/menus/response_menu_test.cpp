// The VESSEL RESPONSE menu: its refused item, the menu codes, the batch rule of a failed motion
// computation and the end of the input.
#include "menus/response_menu.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "../model/test_support.h"
#include "model/io_units.h"
#include "model/vessel_data.h"

using namespace pelhor;
using pelhor::test::has_line;
using pelhor::test::has_line_starting;

using pelhor::test::has_line_ending;

namespace {

struct Result {
    int code = 0, status = 0;
    std::vector<std::string> screen;
};

void menu(Result& r) {
    std::array<float, 6> position{};
    std::array<float, 3> reference{};
    float duration = 10800.0f;
    VESRES(IOUNITS.units, position, duration, reference, r.code, r.status);
}

Result run(const std::string& answers, int batch = 1) {
    test::LineDialogue dialogue(answers, batch);
    Result r;
    menu(r);
    r.screen = dialogue.screen();
    return r;
}

// A batch run whose `answer` the menu refuses: it ends with status 2, the message naming the answer;
// the screen of the run.
std::vector<std::string> refused_run(const std::string& answer) {
    GTEST_FLAG_SET(death_test_style, "fast");  // the child writes the screen file read here after it
    test::LineDialogue dialogue(answer + "\n");
    Result r;
    EXPECT_EXIT(menu(r), ::testing::ExitedWithCode(2),
                "Answer \"" + answer + "\" refused in batch mode; question: VESSEL RESPONSE COMPUTATION");
    return dialogue.screen();
}

TEST(VesselResponseMenu, CodesOfTheSwitchItems) {
    struct Case { const char* answers; int code; };
    const Case cases[] = {{"5\n", 1}, {"6\n", 3}, {"7\n", 4}, {"99\n", 5}};
    for (const auto& c : cases) {
        const Result r = run(c.answers);
        EXPECT_EQ(r.code, c.code) << c.answers;
        EXPECT_EQ(r.status, 0);
    }
}

TEST(VesselResponseMenu, MaximumForceItemOnlyWritesItsLine) {
    const Result r = run("4\n99\n");
    EXPECT_TRUE(has_line_ending(r.screen, " *** Routine FORMOM is temporarily removed *** "));
    EXPECT_TRUE(has_line_starting(r.screen, " VESSEL RESPONSE COMPUTATION"));
    EXPECT_EQ(r.code, 5);
}

// VESSEL MOTION of the wave-frequency motion without transfer functions fails.
TEST(VesselResponseMenu, FailedMotionEndsABatchRunAndNotAnInteractiveOne) {
    VESSEL_DAT.reset();
    Result r = run("1\n1\n1\n0\n99\n", 1);
    EXPECT_EQ(r.status, -1);
    EXPECT_EQ(r.code, 0);
    EXPECT_TRUE(has_line_ending(r.screen, " No transfer functions read - Motion calculation impossible"));
    r = run("1\n1\n1\n0\n99\n", 0);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.code, 5);
}

TEST(VesselResponseMenu, EndOfInputOrARefusedAnswerStartsNoComputation) {
    const std::string motion = " VESSEL MOTION  -  STATISTICS                          PELHOR";
    // the end of the input leaves the menu
    const Result r = run("");
    EXPECT_EQ(r.status, -1);
    EXPECT_FALSE(has_line(r.screen, motion));
    // an answer that is no item ends the batch run there, with the refusal block
    for (const std::string answer : {"17", "NOTHING"}) {
        const std::vector<std::string> screen = refused_run(answer);
        EXPECT_EQ(test::refusal_shown(screen), test::refusal_block("VESSEL RESPONSE COMPUTATION", answer));
        EXPECT_FALSE(has_line(screen, motion)) << answer;
    }
}

}  // namespace

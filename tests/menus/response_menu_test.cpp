// The VESSEL RESPONSE menu: its refused item, the menu codes, the batch rule of a failed motion
// computation and the end of the input.
#include "menus/response_menu.h"

#include <gtest/gtest.h>

#include <array>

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

Result run(const std::string& answers, int batch = 1) {
    test::LineDialogue dialogue(answers, batch);
    std::array<float, 6> position{};
    std::array<float, 3> reference{};
    float duration = 10800.0f;
    Result r;
    VESRES(IOUNITS.units, position, duration, reference, r.code, r.status);
    r.screen = dialogue.screen();
    return r;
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
    // the end of the input, and an answer that is no item refused in a batch run
    for (const char* answers : {"", "17\n", "NOTHING\n"}) {
        const Result r = run(answers);
        EXPECT_EQ(r.status, -1) << answers;
        EXPECT_FALSE(has_line(r.screen, " VESSEL MOTION  -  STATISTICS                          PELHOR")) << answers;
    }
}

}  // namespace

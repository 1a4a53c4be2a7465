/*
 * Checks the shared switch table TEPUSW through its setter and getters. Each test first calls
 * start(), which resets the table and initialises it, because the table is global and would
 * otherwise carry values from one test to the next.
 */
#include "dialogue/switches.h"

#include <gtest/gtest.h>

#include "dialogue/terminal.h"
#include "services/arguments.h"

using namespace pelhor;

namespace {

void start() {
    TEPUSW.reset();
    const int pair[2] = {0, 0};
    TEPUINI(1, 1, 1, 1, pair, 0, 3, 11, 5, 6);
}

}  // namespace

TEST(Switches, StartValues) {
    start();
    // start-up values of the switch table, switches 1..19
    const int expected[20] = {0, 1, 1, 1, 1, 0, 0, 0, 0, 3, 11, 0, 0, 5, 6, 1, 5, 0, 14, 0};
    for (int i = 1; i <= 19; ++i) EXPECT_EQ(TEPUGSW(i), expected[i]) << "switch " << i;
}

TEST(Switches, SetEdgeCases) {
    start();
    int v = -3;
    // The setter limits the value and writes it back through v: -3 becomes 0, and 7 below becomes
    // 1.
    TEPUSSW(17, v);
    EXPECT_EQ(v, 0);
    EXPECT_EQ(TEPUGSW(17), 0);
    v = 7;
    TEPUSSW(17, v);
    EXPECT_EQ(v, 1);

    TEPUSSW(18, 30);
    EXPECT_EQ(TEPUGSW(18), 30);
    TEPUSSW(19, 1);
    // With switch 19 at 1, switch 18 is locked, so 40 is dropped and 30 stays.
    TEPUSSW(18, 40);
    EXPECT_EQ(TEPUGSW(18), 30);

    start();
    const auto before = TEPUSW.sw;
    // 0 and 20 lie just outside the valid numbers 1 to 19.
    TEPUSSW(0, 99);
    TEPUSSW(20, 99);
    EXPECT_EQ(TEPUSW.sw, before);
}

TEST(Switches, GetAllReturnsReplayAndRecordFlags) {
    start();
    TEPUSSW(8, 2);
    TEPUSSW(11, 1);
    TEPUSSW(12, 0);
    TEPUSSW(5, 20);
    int w, d, f, r, pair[2], b, lvl, rep, rec, in, out;
    TEPUGAL(w, d, f, r, pair, b, lvl, rep, rec, in, out);
    EXPECT_EQ(lvl, 2);
    EXPECT_EQ(rep, 1);
    EXPECT_EQ(rec, 0);
    EXPECT_EQ(pair[0], 20);
    EXPECT_EQ(pair[1], 0);
    EXPECT_EQ(in, 5);
    EXPECT_EQ(out, 6);
}

TEST(Switches, StartOpensTheDialogueUnlessInterfaceIsLine) {
    for (const char* interface : {"LINE", "PICK"}) {
        ARGS_DAT().reset();
        SetArgByName("INTERFACE", std::string_view(interface));
        // Cleared so that open reflects this pass's argument.
        TEPUGDL.reset();
        start();
        EXPECT_EQ(TEPUGDL.open, std::string_view(interface) != "LINE") << interface;
    }
    ARGS_DAT().reset();
}

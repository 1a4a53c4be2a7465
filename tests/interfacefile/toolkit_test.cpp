/*
 * Checks how the toolkit starts up, refuses a bad start, and hands out numbered scratch slots.
 * Slot requests need a successful set_up first, because it decides which slots are free and which
 * are reserved. That start-up state outlives a call, so a later set_up in the same test does
 * nothing unless the state is cleared. Status codes and captured output lines are checked
 * together, since a refusal shows in both.
 */
#include "interfacefile/toolkit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "datafile/control.h"
#include "interfacefile/toolkit_fixture.h"

namespace pelhor {
namespace {

using interfacefile_test::ToolkitTest;

TEST_F(ToolkitTest, SetUpReservesItsScratchArrays) {
    struct Case {
        int ncda, ncda_out;
        std::vector<int> reserved, free;
    };
    const Case cases[] = {{10, 30, {7, 8, 9, 10}, {1, 6, 11, 30}}, {60, 60, {10, 45, 46, 47, 48, 49, 50}, {7, 8, 9, 44, 51, 60}}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.ncda);
        // Both cases share one test body, so the state left by the first must be cleared.
        // Otherwise the second set_up would return at once with 99 and its slots would never be
        // laid out.
        MACL02(0);
        DHS_DAT().reset();
        RESULTS_FILES().reset();
        EXPECT_EQ(set_up(k.ncda), 0);
        EXPECT_EQ(ncda_, k.ncda_out);
        EXPECT_EQ(DHS_DAT().NCDA, k.ncda_out);
        for (int s : k.reserved) EXPECT_EQ(state(s), SLOT_RESERVED) << s;
        for (int s : k.free) EXPECT_EQ(state(s), SLOT_FREE) << s;
        // The slot just past the final count must stay unopened: 31 when 10 is raised to 30, 61
        // when 60 is kept.
        EXPECT_EQ(state(k.ncda_out + 1), SLOT_NOT_OPENED);
        EXPECT_EQ(RESULTS_FILES().first_work_array, k.ncda >= 50 ? 45 : 7);
    }
}

TEST_F(ToolkitTest, OnlyTheFirstCallDoesAnything) {
    EXPECT_EQ(set_up(10), 0);
    EXPECT_EQ(lines_with("Hdxtool    version 3.2-01"), 1);
    EXPECT_EQ(lines_with("12-DEC-2026"), 1);
    EXPECT_EQ(set_up(10), 99);  // returns at once: ierr untouched
    EXPECT_EQ(lines_with("Hdxtool    version"), 1);
}

TEST_F(ToolkitTest, TooManyMdFilesRefused) {
    EXPECT_EQ(set_up(10, 100), -1);
    EXPECT_EQ(lines_with("*****    HDXTOOL ACCESS IS REFUSED      *****"), 1);
    EXPECT_EQ(lines_with("*****   TOO MANY MD-FILES SPECIFIED     *****"), 1);
    EXPECT_EQ(lines_with("NMD=     100, MAX=    99"), 1);
    EXPECT_EQ(lines_with("ERROR RETURN FROM HDXTOL, ERROR FLAG ="), 1);
    EXPECT_EQ(DHS_DAT().area(HDR_NEXT), 0);  // the data file system was not started
    EXPECT_EQ(set_up(10), 99);              // and is not tried again
}

TEST_F(ToolkitTest, ScratchSlots) {
    ASSERT_EQ(set_up(10), 0);
    int slot = 0, ierr = 0;
    SGET73("PTAB73", "POINTER TABLE W1MOTION", slot, ierr);
    EXPECT_EQ(slot, 1);
    SGET73("OTHER", "SOMETHING", slot, ierr);
    EXPECT_EQ(slot, 2);
    SGET73("PTAB73", "POINTER TABLE W2HDRIFT", slot, ierr);
    EXPECT_EQ(slot, 3);
    // a blank description finds the owner's next slot, from the slot given
    std::string descr(50, ' ');
    // Slot 2 belongs to OTHER, so the search has to move past it to reach 3.
    slot = 2;
    SFND73("PTAB73", descr, slot, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(slot, 3);
    EXPECT_EQ(descr.substr(0, 22), "POINTER TABLE W2HDRIFT");
    // a leading text, searching on after the slot found last (wrapping to slot 1)
    descr = "POINTER TABLE";
    slot = 0;
    SFND73("PTAB73", descr, slot, ierr);
    EXPECT_EQ(slot, 1);
    EXPECT_EQ(descr, "POINTER TABLE");  // cut to the argument's length
    std::string whole(50, ' ');
    whole.replace(0, 13, "POINTER TABLE");
    // Zero resumes after slot 1, found just above, and skips OTHER's slot 2.
    slot = 0;
    SFND73("PTAB73", whole, slot, ierr);
    EXPECT_EQ(slot, 3);
    EXPECT_EQ(whole.substr(0, 22), "POINTER TABLE W2HDRIFT");
    descr = "NO SUCH";
    SFND73("PTAB73", descr, slot, ierr);
    EXPECT_EQ(ierr, 1);
    // every free slot taken: 30 CD-arrays less the 4 reserved
    int taken = 3;
    // Ends on the first refusal: 23 more requests succeed on top of the 3 slots already held.
    for (;;) {
        SGET73("X", "Y", slot, ierr);
        if (ierr != 0) break;
        ++taken;
    }
    EXPECT_EQ(taken, 26);
    EXPECT_EQ(ierr, -1);
    SREL73(-1, ierr);
    EXPECT_EQ(ierr, 0);
    for (int s = 1; s <= 30; ++s) EXPECT_EQ(state(s), (s >= 7 && s <= 10) ? SLOT_RESERVED : SLOT_FREE) << s;
    SREL73(10, ierr);
    EXPECT_EQ(ierr, -2);
    SREL73(0, ierr);
    EXPECT_EQ(ierr, -1);
    SREL73(100, ierr);
    EXPECT_EQ(ierr, -1);
    // Slot 5 is valid but was already freed by the release of all slots above.
    SREL73(5, ierr);
    EXPECT_EQ(ierr, 1);  // it was not in use
}

}  // namespace
}  // namespace pelhor

#include <gtest/gtest.h>

#include "model/system_data.h"
#include "test_support.h"

namespace pelhor {
namespace {

// Three lines 57, 2 and 9 in file order; two characteristics and one buoy read. Line 2 uses
// characteristic 4 and line 9 characteristic 3 (neither read). Characteristic 1 has segment slots 1
// and 2, characteristic 2 slots 3 and 4: slot 2 (characteristic 1's segment 2) names buoy 5 and slot 4
// (characteristic 2's segment 2) buoy 3, neither read; slot 3 buoy 0 (none) and slot 1 buoy 1 (read).
// Each is named by its characteristic and its own segment number (the slot was named "Line segment 4").
TEST(ConsistencyTest, NamesEveryBadLineAndBuoy) {
    test::LineDialogue d("");
    MooringDat m;
    m.line_list(1) = 57;
    m.line_list(2) = 2;
    m.line_list(3) = 9;
    m.lichar(57) = 1;
    m.lichar(2) = 4;
    m.lichar(9) = 3;
    m.ibuoy(1) = 1;
    m.ibuoy(2) = 5;
    m.ibuoy(3) = 0;
    m.ibuoy(4) = 3;
    m.firstseg(1) = 1;
    m.nseg(1) = 2;
    m.firstseg(2) = 3;
    m.nseg(2) = 2;
    int status = 0;
    check_mooring_consistency(6, m.line_list, 3, 100, 2, 4, 1, m.line_int, m.char_int, m.seg_int, status);
    EXPECT_EQ(status, -1);
    const std::vector<std::string> expected = {
        "", " ** Line  2 is using line characteristics  4", "     Data for this characteristics has not been read",
        "", " ** Line  9 is using line characteristics  3", "     Data for this characteristics has not been read",
        "", " ** Line characteristic  1, segment  2 is using buoy number   5",
        "     Data for this buoy has not been read",
        "", " ** Line characteristic  2, segment  2 is using buoy number   3",
        "     Data for this buoy has not been read"};
    EXPECT_EQ(d.screen(), expected);
}

TEST(ConsistencyTest, ConsistentSystemAndOutOfRangeCountsAreQuiet) {
    test::LineDialogue d("");
    MooringDat m;
    m.line_list(1) = 3;
    m.lichar(3) = 1;
    int status = 7;
    // counts beyond the tables' capacities are kept within them
    check_mooring_consistency(6, m.line_list, 500, 100, 1, 900, 0, m.line_int, m.char_int, m.seg_int, status);
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(d.screen().empty());
}

}  // namespace
}  // namespace pelhor

// Names and choices of the line tension results offered to the long-term store.
#include "mooring/long_term_tensions.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace pelhor {
namespace {

// Segment 0 stands for the line as a whole and leaves out the Seg part. The prefix "Line007 "
// takes 8 characters, so the 10 of "Static Ten" end at index 17, and blanks fill the name up to
// 64.
TEST(LongTermTensions, ItemNamesOfLinesAndSegments) {
    const std::string line = lts_item_name(7, 0, "Static Ten");
    ASSERT_EQ(line.size(), 64u);
    EXPECT_EQ(line.substr(0, 28), "Line007 Static Ten          ");
    EXPECT_EQ(line.find_last_not_of(' '), 17u);
    // With a segment the prefix grows to 14 characters, so the 11 of "Max Ten Tot" end at 25.
    const std::string segment = lts_item_name(7, 3, "Max Ten Tot");
    EXPECT_EQ(segment.substr(0, 25), "Line007 Seg03 Max Ten Tot");
    EXPECT_EQ(segment.size(), 64u);
    // an item is cut to its 20 characters
    EXPECT_EQ(lts_item_name(12, 0, "123456789012345678901234").substr(0, 29), "Line012 12345678901234567890 ");
}

TEST(LongTermTensions, ItemsByMotionAndMode) {
    struct Case {
        bool wf, lf, max, per_segment;
        std::size_t tensions, anchors;
        const char* last;
    };
    // Two motions together give 12 tension items and 7 anchor items, fewer than twice the
    // single-motion lists, so some items are not repeated per motion. In these rows the closing
    // name follows per_segment, and its leading blank counts because the comparison is exact.
    const Case cases[] = {{false, true, true, false, 7, 4, "Min Sfact"},
                          {true, false, false, true, 8, 4, "Safety fact"},
                          {true, true, true, true, 12, 7, "Safety fact"},
                          {true, true, false, false, 12, 7, " Min Sfact"}};
    for (const auto& c : cases) {
        const auto t = tension_items(c.wf, c.lf, c.max, c.per_segment);
        EXPECT_EQ(t.size(), c.tensions);
        EXPECT_STREQ(t.back().name, c.last);
        EXPECT_EQ(t.back().element, TE_SAFETY);
        EXPECT_EQ(anchor_items(c.wf, c.lf).size(), c.anchors);
    }
    EXPECT_STREQ(tension_items(true, true, false, false)[3].name, "Min   Ten LF");
    EXPECT_STREQ(anchor_items(true, true).back().name, "Max    TenAnc Tot");
}

TEST(LongTermTensions, HighestAndSecondHighestTotals) {
    // Totals are indexed by line number minus one, which leaves 0 free to mean no line.
    std::array<float, 100> totals{};
    totals[2] = 5.0e5f;   // line 3
    totals[6] = 7.0e5f;   // line 7
    totals[8] = 7.0e5f;   // line 9: equal to line 7, which comes first
    totals[9] = 9.0e5f;   // line 10, not counted
    const std::array<int, 4> lines{3, 7, 9, 10};
    const auto h = highest_tensions(lines, totals, [](int l) { return l != 10; });
    EXPECT_EQ(h.line, 7);
    EXPECT_EQ(h.tension, 7.0e5f);
    EXPECT_EQ(h.second_line, 9);
    EXPECT_EQ(h.second, 7.0e5f);
    // one line counts: the second is line 0; none above 0: no highest line
    const auto one = highest_tensions(lines, totals, [](int l) { return l == 3; });
    EXPECT_EQ(one.line, 3);
    EXPECT_EQ(one.second_line, 0);
    std::array<float, 100> zero{};
    EXPECT_EQ(highest_tensions(lines, zero, [](int) { return true; }).line, 0);
}

}  // namespace
}  // namespace pelhor

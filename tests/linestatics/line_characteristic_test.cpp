/*
 * Checks how line characteristics are written, read back and copied in the MOORING_DAT store, and
 * how wrong sizes are refused. Each test first defines a characteristic with its point count and
 * levels, then attaches a line to it, because the set, get and copy calls take a line number and
 * meet those counts through the line's characteristic. Tables are indexed by point, level and
 * line, but the ZL values by level and characteristic, so lines of one characteristic share them.
 * Outcomes are read from the store, the captured messages and the error flag.
 */
#include "model/line_characteristic.h"

#include <algorithm>

#include "fixture.h"

namespace pelhor {
namespace {

using test::LineStaticsTest;

// Compares whole lines, so the leading blanks and number widths of a message count too.
bool contains(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// A table of p points by q levels whose value at (i, k) is base + i + 100 k.
FArray<float> numbered(int p, int q, float base) {
    // Indices start at 1. Values within a table differ as long as p is at most 100, and bases 1000
    // apart keep the small tables here distinct: numbered(40, 2, 5000) holds 5203 at point 3 of
    // level 2.
    FArray<float> a(p, q);
    for (int k = 1; k <= q; ++k)
        for (int i = 1; i <= p; ++i) a(i, k) = base + static_cast<float>(i + 100 * k);
    return a;
}

class LineCharacteristicTest : public LineStaticsTest {};

// The table has 40 points against 30 and 3 levels against 2, yet just the point message may
// appear: the point check ends the call before the levels are looked at.
TEST_F(LineCharacteristicTest, RefusesWrongPointCountWithoutCheckingLevels) {
    define_characteristic(1, 30, {100.0f, 110.0f});
    add_line(1, 1);
    const FArray<float> xl = numbered(40, 3, 0.0f);  // wrong points and too many levels
    const float zl[3] = {1, 2, 3};
    set_characteristic(1, zl, xl);
    const auto lines = messages();
    EXPECT_TRUE(contains(lines, " ********** ERROR in set_characteristic (line_characteristic) *************"));
    EXPECT_TRUE(contains(lines, " Wrong number of XL-points ( 40) in line characteristic"));
    EXPECT_FALSE(contains(lines, " Wrong number of ZL-points (  3) in line characteristic"));
    // A refused set is told by its message alone and leaves the error flag clear, unlike a refused
    // copy.
    EXPECT_EQ(ERRGET(), 0);
    EXPECT_EQ(MOORING_DAT.xllc(1, 1, 1), 0.0f);
    // Still the level from the definition, not the 1 in zl: the refusal comes before anything is
    // stored.
    EXPECT_EQ(MOORING_DAT.zllc(1, 1), 100.0f);
}

// Here the 40 points agree, so the check of the levels is reached.
TEST_F(LineCharacteristicTest, RefusesTooManyLevels) {
    define_characteristic(1, 40, {100.0f, 110.0f});
    add_line(1, 1);
    set_characteristic(1, {}, numbered(40, 3, 0.0f));
    const auto lines = messages();
    EXPECT_TRUE(contains(lines, " Wrong number of ZL-points (  3) in line characteristic"));
    EXPECT_EQ(ERRGET(), 0);
    EXPECT_EQ(MOORING_DAT.xllc(1, 1, 1), 0.0f);
}

TEST_F(LineCharacteristicTest, OneLevelReplacesOnlyLevelOneAndItsZl) {
    define_characteristic(2, 40, {100.0f, 110.0f});
    add_line(7, 2);
    const FArray<float> two = numbered(40, 2, 0.0f);
    const float zl2[2] = {90.0f, 95.0f};
    set_characteristic(7, zl2, two, &two, &two, &two, &two, &two, &two);
    const FArray<float> one = numbered(40, 1, 5000.0f);
    const float zl1[1] = {80.0f};
    set_characteristic(7, zl1, one, &one);
    // Level 1 takes the new ZL, while level 2 keeps the 95 of the first call.
    EXPECT_EQ(MOORING_DAT.zllc(1, 2), 80.0f);
    EXPECT_EQ(MOORING_DAT.zllc(2, 2), 95.0f);
    for (int i = 1; i <= 40; ++i) {
        EXPECT_EQ(MOORING_DAT.xllc(i, 1, 7), 5000.0f + i + 100);
        EXPECT_EQ(MOORING_DAT.tenslc(i, 1, 7), 5000.0f + i + 100);
        EXPECT_EQ(MOORING_DAT.txlc(i, 1, 7), two(i, 1));  // not given: unchanged
        EXPECT_EQ(MOORING_DAT.xllc(i, 2, 7), two(i, 2));
    }
    // Fewer levels than defined is a valid call, not an error.
    EXPECT_EQ(messages().size(), 0u);
}

// The last two tables have the same type, so exchanging them would still compile. The thousands of
// each value tell which argument it came from: 5102 is point 2 of level 1 in the sixth table.
TEST_F(LineCharacteristicTest, ColumnOrderPutsAnchorTensionBeforeSuspendedLength) {
    define_characteristic(1, 3, {100.0f});
    add_line(1, 1);
    const FArray<float> xl = numbered(3, 1, 0), t = numbered(3, 1, 1000), tx = numbered(3, 1, 2000),
                        ty = numbered(3, 1, 3000), tz = numbered(3, 1, 4000), ta = numbered(3, 1, 5000),
                        sl = numbered(3, 1, 6000);
    set_characteristic(1, {}, xl, &t, &tx, &ty, &tz, &ta, &sl);
    EXPECT_EQ(MOORING_DAT.tenalc(2, 1, 1), 5102.0f);
    EXPECT_EQ(MOORING_DAT.susplc(2, 1, 1), 6102.0f);
    FArray<float> gx(3, 1), gta(3, 1), gsl(3, 1);
    float zl[2] = {-1, -1};
    // Tables that are not wanted are passed as null.
    get_characteristic(1, zl, &gx, nullptr, nullptr, nullptr, nullptr, &gta, &gsl);
    EXPECT_EQ(gx(3, 1), 103.0f);
    EXPECT_EQ(gta(3, 1), 5103.0f);
    EXPECT_EQ(gsl(3, 1), 6103.0f);
    // The set call was given no ZL values, so the level from the definition is still stored and
    // replaces the -1.
    EXPECT_EQ(zl[0], 100.0f);
}

// The target line comes first and the source second, whereas the message names the source first.
TEST_F(LineCharacteristicTest, CopyBetweenDifferentCountsIsRefusedAndSetsTheFlag) {
    define_characteristic(1, 40, {100.0f});
    define_characteristic(2, 30, {100.0f});
    add_line(2, 1);
    add_line(5, 2);
    set_characteristic(2, {}, numbered(40, 1, 0.0f));
    copy_characteristic(5, 2);
    const auto lines = messages();
    EXPECT_TRUE(contains(lines, " *********** ERROR in copy_characteristic (line_characteristic ************"));
    EXPECT_TRUE(contains(lines, " Lines  2 and  5 have different numbers of points in their characteristics"));
    EXPECT_NE(ERRGET(), 0);
    EXPECT_EQ(MOORING_DAT.xllc(1, 1, 5), 0.0f);
}

TEST_F(LineCharacteristicTest, CopyWithinOneCharacteristicCopiesAllSevenTables) {
    define_characteristic(3, 40, {100.0f, 110.0f});
    add_line(1, 3);
    add_line(4, 3);
    const FArray<float> a = numbered(40, 2, 0), b = numbered(40, 2, 1000), c = numbered(40, 2, 2000),
                        d = numbered(40, 2, 3000), e = numbered(40, 2, 4000), f = numbered(40, 2, 5000),
                        g = numbered(40, 2, 6000);
    set_characteristic(1, {}, a, &b, &c, &d, &e, &f, &g);
    copy_characteristic(4, 1);
    // Listed in the argument order of set_characteristic, so table n holds base 1000 n: the last
    // one has 6240 at point 40 of level 2.
    const FArray<float>* tables[7] = {&MOORING_DAT.xllc, &MOORING_DAT.tenslc, &MOORING_DAT.txlc, &MOORING_DAT.tylc,
                                      &MOORING_DAT.tzlc, &MOORING_DAT.tenalc, &MOORING_DAT.susplc};
    for (int n = 0; n < 7; ++n)
        for (int k = 1; k <= 2; ++k)
            for (int i = 1; i <= 40; ++i) EXPECT_EQ((*tables[n])(i, k, 4), 1000.0f * n + i + 100 * k);
    EXPECT_EQ(MOORING_DAT.zllc(1, 3), 100.0f);
    EXPECT_EQ(MOORING_DAT.zllc(2, 3), 110.0f);
    EXPECT_EQ(ERRGET(), 0);
}

TEST_F(LineCharacteristicTest, CopyWithNoLevelsCopiesNothingAndReportsNothing) {
    define_characteristic(1, 40, {});
    add_line(1, 1);
    add_line(2, 1);
    MOORING_DAT.xllc(1, 1, 1) = 7.0f;
    copy_characteristic(2, 1);
    EXPECT_EQ(MOORING_DAT.xllc(1, 1, 2), 0.0f);
    EXPECT_EQ(messages().size(), 0u);
    EXPECT_EQ(ERRGET(), 0);
}

// The characteristic has 30 points but the stored column holds 40, and the get does not cut off at
// 30. A caller has to stop at the point count itself.
TEST_F(LineCharacteristicTest, GetReturnsPointsBeyondTheCountAsStored) {
    define_characteristic(1, 30, {100.0f, 110.0f});
    add_line(1, 1);
    for (int i = 1; i <= 40; ++i) MOORING_DAT.tenslc(i, 2, 1) = 10.0f * i;
    FArray<float> t(40, 2);
    get_characteristic(1, {}, nullptr, &t);
    EXPECT_EQ(t(35, 2), 350.0f);
    EXPECT_EQ(t(40, 2), 400.0f);
}

}  // namespace
}  // namespace pelhor

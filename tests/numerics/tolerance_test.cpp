/*
 * Checks float comparison under an adjustable tolerance, and an index sort that leaves its values
 * in place. FEQSET changes the state FEQTOL reads, so those tests share a fixture that resets it
 * after each one. The SRTIDX tests do not set the tolerance and use no fixture.
 */
#include "numerics/tolerance.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace pelhor {
namespace {

// The tolerance is shared process-wide; every test puts the start value back.
class Tolerance : public ::testing::Test {
protected:
    void TearDown() override { FEQSET(1.0e-5f); }
};

// NaN never counts as equal, not even to itself, as a comparison with NaN is false.
TEST_F(Tolerance, StrictlyBelowTheStartTolerance) {
    EXPECT_TRUE(FEQTOL(3.14159265358979f, 3.1415927f));
    EXPECT_FALSE(FEQTOL(0.0f, 1.0e-5f));  // equal to the tolerance is not below it
    EXPECT_TRUE(FEQTOL(0.0f, 9.0e-6f));
    EXPECT_TRUE(FEQTOL(-9.0e-6f, 0.0f));
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_FALSE(FEQTOL(nan, nan));
    EXPECT_FALSE(FEQTOL(0.0f, nan));
}

// After -1e-4 is set, a difference of 9e-5 becomes equal while 1.1e-4 stays outside.
TEST_F(Tolerance, SetterTakesTheMagnitude) {
    EXPECT_FALSE(FEQTOL(0.0f, 9.0e-5f));
    FEQSET(-1.0e-4f);
    EXPECT_TRUE(FEQTOL(0.0f, 9.0e-5f));
    EXPECT_FALSE(FEQTOL(0.0f, 1.1e-4f));
}

// A missing or positive order sorts ascending, zero or negative descending: {30, 10, 20} gives {2,
// 3, 1} or {1, 3, 2}.
TEST(Srtidx, OrdersByIndexAndLeavesValues) {
    struct Case {
        std::vector<float> values;
        std::optional<int> order;
        std::vector<int> index;
    };
    // Hand-traced exchanges of the selection passes.
    const Case cases[] = {
        {{30, 10, 20}, std::nullopt, {2, 3, 1}},
        {{30, 10, 20}, 1, {2, 3, 1}},
        {{30, 10, 20}, 0, {1, 3, 2}},
        {{30, 10, 20}, -3, {1, 3, 2}},
        {{2, 2, 1}, std::nullopt, {3, 2, 1}},  // equal values come out reversed: not stable
        {{5}, std::nullopt, {1}},
        {{4, 3, 2, 1, 0}, 1, {5, 4, 3, 2, 1}},
    };
    for (const auto& c : cases) {
        const std::vector<float> before = c.values;
        // -7 is no valid position, so an entry left unwritten shows up in the comparison.
        std::vector<int> index(c.values.size(), -7);
        SRTIDX(c.values, index, c.order);
        EXPECT_EQ(index, c.index);
        EXPECT_EQ(c.values, before);
    }
}

TEST(Srtidx, EmptyListLeavesIndexAlone) {
    std::vector<float> values;
    std::vector<int> index{9, 9};
    SRTIDX(values, index);
    EXPECT_EQ(index, (std::vector<int>{9, 9}));
}

// Two index slots mean only 3 and 1 are ranked; the smallest value, 0 at position 4, is not
// considered.
TEST(Srtidx, ShortIndexListSortsOnlyWhatFits) {
    const std::vector<float> values{3, 1, 2, 0};
    std::vector<int> index(2, 0);
    SRTIDX(values, index);
    EXPECT_EQ(index, (std::vector<int>{2, 1}));
}

}  // namespace
}  // namespace pelhor

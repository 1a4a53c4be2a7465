#include "model/statpar.h"

#include <gtest/gtest.h>

namespace pelhor {
namespace {

TEST(StatparTest, StartValues) {
    StatPar s;
    EXPECT_EQ(s.IERRFL, 0);
    EXPECT_FLOAT_EQ(s.QUANTILE, 0.9f);
    ASSERT_EQ(s.ISTATE.size(), 14u);
    for (int i = 1; i <= 14; ++i) EXPECT_EQ(s.ISTATE(i), i == IATA ? -1 : 0) << i;
    // back to the start values after a run has changed them
    s.IERRFL = 1;
    s.QUANTILE = 0.5f;
    for (int i = 1; i <= 14; ++i) s.ISTATE(i) = 3;
    s.reset();
    EXPECT_EQ(s.IERRFL, 0);
    EXPECT_FLOAT_EQ(s.QUANTILE, 0.9f);
    for (int i = 1; i <= 14; ++i) EXPECT_EQ(s.ISTATE(i), i == IATA ? -1 : 0) << i;
}

}  // namespace
}  // namespace pelhor

#include "linedynamics/tension_results.h"

#include <gtest/gtest.h>

#include <vector>

namespace pelhor {
namespace {

TEST(Trmom, TrapezoidalMoments) {
    // w (1, 2), S (1, 1), by hand: m0 1, m1 (1 + 2)/2, m2 (1 + 4)/2, m4 (1 + 16)/2
    const std::vector<double> w = {1, 2}, s = {1, 1};
    double m0 = -1, m1 = -1, m2 = -1, m4 = -1;
    TRMOM(s, w, 2, m0, m1, m2, m4);
    EXPECT_DOUBLE_EQ(m0, 1.0);
    EXPECT_DOUBLE_EQ(m1, 1.5);
    EXPECT_DOUBLE_EQ(m2, 2.5);
    EXPECT_DOUBLE_EQ(m4, 8.5);
    TRMOM(s, w, 1, m0, m1, m2, m4);
    EXPECT_EQ(m0, 0.0);
    EXPECT_EQ(m4, 0.0);
}

TEST(Tendot, ThreeSixNineOrTwelvePairs) {
    std::vector<double> c(12, 1.0), v(12);
    for (int i = 0; i < 12; ++i) v[static_cast<std::size_t>(i)] = i + 1;
    struct Case { int n; double sum; };
    for (const Case& k : {Case{1, 6}, Case{3, 6}, Case{4, 21}, Case{6, 21}, Case{9, 45}, Case{10, 78}, Case{30, 78}}) {
        EXPECT_EQ(TENDOT(c, v, k.n), k.sum) << k.n;
    }
}

}  // namespace
}  // namespace pelhor

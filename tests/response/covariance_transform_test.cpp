#include "response/covariance_transform.h"

#include <gtest/gtest.h>

#include <array>
#include <numbers>

namespace pelhor {
namespace {

FArray<float> diagonal(std::initializer_list<float> values) {
    const int n = static_cast<int>(values.size());
    FArray<float> c(n, n);
    int i = 0;
    for (float v : values) {
        ++i;
        c(i, i) = v;
    }
    return c;
}

// Reference: by hand, T C T^T with T = I plus the lever arms of u = x + theta x r.
TEST(Covtrf, ThreeDegreesOfFreedomAtAPointAndAlongADirection) {
    FArray<float> c = diagonal({1.0f, 4.0f, 0.01f});
    const std::array<float, 3> point{50.0f, -20.0f, 0.0f};
    const std::array<float, 2> none{0.0f, 0.0f};
    int status = 9;
    COVTRF(point, none, c, status);
    ASSERT_EQ(status, 0);
    struct Case { int i, j; float value; };
    const Case cases[] = {{1, 1, 5.0f}, {2, 2, 29.0f}, {1, 2, 10.0f}, {2, 1, 10.0f}, {1, 3, 0.2f},
                          {2, 3, 0.5f}, {3, 3, 0.01f}};
    for (const auto& e : cases) EXPECT_NEAR(c(e.i, e.j), e.value, 1e-5f * std::max(1.0f, e.value)) << e.i << e.j;

    // turned a quarter round: the first component is the old sway
    FArray<float> d = diagonal({1.0f, 4.0f, 0.01f});
    const std::array<float, 2> across{std::numbers::pi_v<float> / 2, 0.0f};
    COVTRF(point, across, d, status);
    ASSERT_EQ(status, 0);
    EXPECT_NEAR(d(1, 1), 29.0f, 3e-5f);
    EXPECT_NEAR(d(2, 2), 5.0f, 3e-5f);
}

TEST(Covtrf, SixDegreesOfFreedomPointBelowTheOrigin) {
    // surge at 10 m below the origin: x1 + 10 x5, variance C11 + 20 C15 + 100 C55
    FArray<float> c(6, 6);
    for (int i = 1; i <= 6; ++i)
        for (int j = 1; j <= 6; ++j) c(i, j) = (i == j) ? 1.0f + 0.5f * static_cast<float>(i) : 0.01f * static_cast<float>(i + j);
    const FArray<float> original = c;
    const std::array<float, 3> point{0.0f, 0.0f, 10.0f};
    const std::array<float, 2> none{0.0f, 0.0f};
    int status = 9;
    COVTRF(point, none, c, status);
    ASSERT_EQ(status, 0);
    EXPECT_NEAR(c(1, 1), original(1, 1) + 20.0f * original(1, 5) + 100.0f * original(5, 5), 1e-4f);
    for (int i = 4; i <= 6; ++i)
        for (int j = 4; j <= 6; ++j) EXPECT_EQ(c(i, j), original(i, j));

    // the turn leaves no rotational entries
    const std::array<float, 2> across{std::numbers::pi_v<float> / 2, 0.0f};
    FArray<float> d = original;
    COVTRF(none, across, d, status);
    EXPECT_NEAR(d(1, 1), original(2, 2), 1e-5f);
    for (int i = 1; i <= 6; ++i) EXPECT_EQ(d(i, 5), 0.0f);
}

TEST(Covtrf, ZeroPointAndDirectionOrAWrongSizeLeaveTheMatrix) {
    const std::array<float, 3> zero{0.0f, 0.0f, 0.0f};
    const std::array<float, 3> point{1.0f, 2.0f, 3.0f};
    FArray<float> c = diagonal({1.0f, 2.0f, 3.0f});
    int status = 9;
    COVTRF(zero, zero, c, status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(c.span()[0], 1.0f);
    EXPECT_EQ(c(2, 2), 2.0f);
    EXPECT_EQ(c(1, 3), 0.0f);
    FArray<float> four = diagonal({1.0f, 2.0f, 3.0f, 4.0f});
    const FArray<float> before = four;
    COVTRF(point, point, four, status);
    EXPECT_EQ(status, -1);
    for (std::size_t i = 0; i < four.size(); ++i) EXPECT_EQ(four.span()[i], before.span()[i]);
}

}  // namespace
}  // namespace pelhor

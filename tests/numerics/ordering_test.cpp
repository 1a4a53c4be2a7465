// Index ordering: hand-ordered lists and an independent stable sort.
#include "numerics/ordering.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <vector>

namespace pelhor {
namespace {

// The expected lists hold 1-based positions, smallest value first: {3, 1, 2, 1} has its ones at
// positions 2 and 4, the 2 at 3 and the 3 at 1, hence {2, 4, 3, 1}.
TEST(Ordidx, SmallListsByHand) {
    struct Case { std::vector<float> v; std::vector<int> order; };
    const Case cases[] = {
        {{3, 1, 2, 1}, {2, 4, 3, 1}},  // equal values keep their order
        {{5}, {1}},
        {{-1, -3, 2, -3}, {2, 4, 1, 3}},
        {{3e10f, 2e10f, 4e10f, 2e10f}, {2, 4, 1, 3}},  // beyond the reach of a "largest + 1000" start
        {{1e38f, -1e38f, 3e38f}, {2, 1, 3}},
    };
    for (const auto& c : cases) {
        std::vector<int> order(c.v.size(), 0);
        ORDIDX(static_cast<int>(c.v.size()), c.v, order);
        EXPECT_EQ(order, c.order);
    }
}

// Sixty draws from ten possible values must repeat some, so the result matches std::stable_sort
// only if ties stay in input order. The fixed seed makes a failure repeatable.
TEST(Ordidx, StableLikeAnIndependentSort) {
    std::mt19937 gen(7);
    std::uniform_int_distribution<int> d(0, 9);  // many ties
    std::vector<float> v(60);
    for (float& x : v) x = static_cast<float>(d(gen));
    std::vector<int> want(v.size());
    std::iota(want.begin(), want.end(), 1);
    std::stable_sort(want.begin(), want.end(), [&](int a, int b) { return v[a - 1] < v[b - 1]; });
    std::vector<int> order(v.size());
    ORDIDX(static_cast<int>(v.size()), v, order);
    EXPECT_EQ(order, want);
}

// No list here holds equal values, so this table does not pin down how IDXHSR orders ties.
TEST(Idxhsr, SmallListsByHand) {
    struct Case { std::vector<float> v; std::vector<int> order; };
    const Case cases[] = {
        {{3, 1, 2}, {2, 3, 1}},
        {{5}, {1}},
        {{2, 1}, {2, 1}},
        {{1, 2, 3, 4}, {1, 2, 3, 4}},
        {{4, 3, 2, 1}, {4, 3, 2, 1}},
    };
    for (const auto& c : cases) {
        std::vector<int> order(c.v.size(), 0);
        IDXHSR(static_cast<int>(c.v.size()), c.v, order);
        EXPECT_EQ(order, c.order);
    }
}

TEST(Idxhsr, OrdersLongListsIntoAPermutation) {
    std::mt19937 gen(11);
    std::uniform_real_distribution<float> d(-100.0f, 100.0f);
    for (int n : {2, 3, 7, 64, 257}) {
        std::vector<float> v(static_cast<std::size_t>(n));
        for (float& x : v) x = d(gen);
        // For n = 7 this copies v[5] into v[2]. The guard keeps index 2 inside the two-element
        // list, and at n = 3 the line would only copy v[2] onto itself.
        if (n > 3) v[2] = v[5 % n];  // a tie
        const std::vector<float> copy = v;
        std::vector<int> order(v.size());
        IDXHSR(n, v, order);
        EXPECT_EQ(v, copy);  // the values do not move
        std::vector<int> sorted = order;
        // Sorted, the positions must read 1 to n. Without this check, an order repeating one
        // position throughout would still pass the non-decreasing test below, which accepts tied
        // values either way round.
        std::sort(sorted.begin(), sorted.end());
        for (int i = 0; i < n; ++i) EXPECT_EQ(sorted[i], i + 1);
        for (int i = 1; i < n; ++i) EXPECT_LE(v[order[i - 1] - 1], v[order[i] - 1]);
    }
}

// The 7 and 8 are markers: a zero or negative count must leave the order list unwritten.
TEST(Ordering, NothingForEmptyCounts) {
    const std::vector<float> v = {3, 1};
    std::vector<int> order = {7, 8};
    ORDIDX(0, v, order);
    IDXHSR(0, v, order);
    ORDIDX(-2, v, order);
    IDXHSR(-2, v, order);
    EXPECT_EQ(order, (std::vector<int>{7, 8}));
    // a count beyond the arrays orders what is there
    std::vector<int> small(2);
    IDXHSR(5, v, small);
    EXPECT_EQ(small, (std::vector<int>{2, 1}));
}

}  // namespace
}  // namespace pelhor

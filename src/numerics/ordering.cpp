/*
 * Both sorts fill a list of one-based indices and only read the values. Each first limits n to
 * what both spans hold, then either selects the smallest remaining value in quadratic time or
 * sifts indices through a heap built inside the list itself.
 */
#include "numerics/ordering.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace pelhor {

namespace {

int usable(int n, std::span<const float> v, std::span<int> order) {
    const std::size_t cap = std::min(v.size(), order.size());
    if (n <= 0) return 0;
    return static_cast<std::size_t>(n) > cap ? static_cast<int>(cap) : n;
}

}  // namespace

void ORDIDX(int n, std::span<const float> v, std::span<int> order) {
    n = usable(n, v, order);
    if (n < 1) return;
    std::vector<char> taken(static_cast<std::size_t>(n), 0);
    for (int k = 0; k < n; ++k) {
        // the first index not yet taken is the first candidate: no start value above every element
        // is needed (value + 1000 stops exceeding huge values)
        int best = -1;
        for (int j = 0; j < n; ++j) {
            if (taken[static_cast<std::size_t>(j)]) continue;
            // The strict comparison keeps the earlier index on a tie.
            if (best < 0 || v[static_cast<std::size_t>(j)] < v[static_cast<std::size_t>(best)]) best = j;
        }
        taken[static_cast<std::size_t>(best)] = 1;
        order[static_cast<std::size_t>(k)] = best + 1;
    }
}

void IDXHSR(int n, std::span<const float> v, std::span<int> order) {
    n = usable(n, v, order);
    if (n < 1) return;
    const auto I = [&](int i) -> int& { return order[static_cast<std::size_t>(i - 1)]; };
    const auto V = [&](int i) { return v[static_cast<std::size_t>(i - 1)]; };
    for (int j = 1; j <= n; ++j) I(j) = j;
    // With one element the loop would lower r to 0, miss its exit at r == 1 and then index before
    // the array.
    if (n == 1) return;
    // Positions above n / 2 have no children, so building the max-heap starts at n / 2.
    int l = n / 2 + 1;
    int r = n;
    for (;;) {
        int t = 0;
        if (l > 1) {
            --l;
            t = I(l);
        } else {
            // The root holds the largest remaining value, so its index moves to the end: values 3,
            // 1, 2 give order 2, 3, 1.
            t = I(r);
            I(r) = I(1);
            --r;
            if (r == 1) {
                I(1) = t;
                return;
            }
        }
        const float value = V(t);
        int i = l;
        int j = 2 * l;
        while (j <= r) {
            if (j < r && V(I(j)) < V(I(j + 1))) ++j;
            if (value < V(I(j))) {
                I(i) = I(j);
                i = j;
                j *= 2;
            } else {
                break;
            }
        }
        I(i) = t;
    }
}

}  // namespace pelhor

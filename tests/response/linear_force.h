// Test helper of the response tests: a total static force linear in the motion about a mean position,
// F = -B0 v - K0 d with v and d in the mean heading's axes, handed back in the axes of the position's
// own heading as the total-force routine does (3 or 6 degrees of freedom).
#pragma once

#include <array>
#include <span>
#include <vector>

#include "numerics/geometry.h"
#include "response/equivalent_linear.h"
#include "services/farray.h"

namespace pelhor::test {

inline StaticForce linear_force(std::vector<float> mean, FArray<float> b0, FArray<float> k0, int* evaluations = nullptr) {
    return [mean, b0, k0, evaluations](std::span<float> f, std::span<const float> x, std::span<const float> u, int,
                                       int& status) {
        status = 0;
        if (evaluations) ++*evaluations;
        const int n = static_cast<int>(mean.size());
        const std::size_t ntr = n == 3 ? 2 : 3;
        const float h = mean.back();
        std::array<float, 6> d{}, v{}, g{}, shift{}, global{};
        for (std::size_t i = 0; i < static_cast<std::size_t>(n); ++i) shift[i] = x[i] - mean[i];
        // translations into the mean heading's axes (a third component of 3 is kept); rotations as they are
        ROTINV(std::span<float>(d.data(), ntr), std::span<const float>(shift.data(), ntr), h);
        ROTINV(std::span<float>(v.data(), ntr), u.first(ntr), h);
        for (std::size_t i = ntr; i < static_cast<std::size_t>(n); ++i) {
            d[i] = shift[i];
            v[i] = u[i];
        }
        for (int i = 1; i <= n; ++i)
            for (int j = 1; j <= n; ++j)
                g[static_cast<std::size_t>(i - 1)] -=
                    b0(i, j) * v[static_cast<std::size_t>(j - 1)] + k0(i, j) * d[static_cast<std::size_t>(j - 1)];
        // forces (and for 6 the moments) from the mean heading's axes into those of the heading x(n)
        const float own = x[static_cast<std::size_t>(n - 1)];
        for (std::size_t first = 0; first < static_cast<std::size_t>(n); first += 3) {
            ROTANG(std::span<float>(global.data(), 3), std::span<const float>(g.data() + first, 3), h);
            ROTINV(f.subspan(first, 3), std::span<const float>(global.data(), 3), own);
        }
    };
}

}  // namespace pelhor::test

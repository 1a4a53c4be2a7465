#include "response/equivalent_linear.h"

#include <array>
#include <cmath>
#include <vector>

#include "model/error_reporter.h"
#include "numerics/geometry.h"
#include "numerics/lapack.h"
#include "services/format.h"

namespace pelhor {

namespace {

// Lower Cholesky factor of the covariance c (lower triangle read). Where the factorisation stops at
// a degree of freedom k (a covariance that is not positive definite), the correlations of k are
// dropped, its variance kept, and the factorisation repeated; a k without variance is given unit
// variance in `solve` and none in `sample`, so its samples stay at 0 and the fit gives it no column.
// Returns false after a report when LAPACK refuses an argument.
bool factor_covariance(const FArray<float>& c, FArray<float>& solve, FArray<float>& sample) {
    const int n = c.extent(1);
    FArray<float> base(n, n);
    for (int j = 1; j <= n; ++j)
        for (int i = j; i <= n; ++i) base(i, j) = c(i, j);
    std::vector<bool> without_variance(static_cast<std::size_t>(n + 1), false);
    for (int attempt = 0; attempt <= n; ++attempt) {
        solve = base;
        int info = 0;
        SPOTRF('L', n, solve.span(), n, info);
        if (info < 0) {
            ERRLIN("EQVLIN", fmt::I(-info, 12) + "th argument to SPOTRF is wrong", SEV_ERROR);
            return false;
        }
        if (info == 0) break;
        // the factor is only complete up to row info - 1: without the correlations of info it goes on
        const int k = info;
        for (int j = 1; j <= n; ++j)
            if (j != k) {
                if (j < k) base(k, j) = 0.0f;
                else base(j, k) = 0.0f;
            }
        if (!(base(k, k) > 0.0f)) {
            base(k, k) = 1.0f;
            without_variance[static_cast<std::size_t>(k)] = true;
        }
    }
    for (int j = 1; j <= n; ++j)
        for (int i = 1; i < j; ++i) solve(i, j) = 0.0f;
    sample = solve;
    for (int k = 1; k <= n; ++k)
        if (without_variance[static_cast<std::size_t>(k)]) sample(k, k) = 0.0f;
    return true;
}

// result := -g^T solved with the factor: the rows of cv X = -g give X, and result = X^T.
bool fitted_matrix(const FArray<float>& factor, const FArray<float>& g, FArray<float>& result) {
    const int n = g.extent(1);
    FArray<float> x(n, n);
    for (int j = 1; j <= n; ++j)
        for (int i = 1; i <= n; ++i) x(i, j) = -g(i, j);
    int info = 0;
    SPOTRS('L', n, n, factor.span(), n, x.span(), n, info);
    if (info != 0) {
        ERRLIN("EQVLIN", "Wrong argument to SPOTRS", SEV_ERROR);
        return false;
    }
    result.resize(n, n);
    for (int j = 1; j <= n; ++j)
        for (int i = 1; i <= n; ++i) result(i, j) = x(j, i);
    return true;
}

// Turns the first two components of the 3-vector v from the axes at heading `from` to those at `to`.
void turn_axes(std::span<float> v, float from, float to) {
    std::array<float, 3> global{};
    ROTANG(global, v, from);
    ROTINV(v, global, to);
}

}  // namespace

void EQVLIN(std::span<const float> mean, const FArray<float>& cx, const FArray<float>& cv, const FArray<float>& points,
            std::span<const float> weights, FArray<float>& b, FArray<float>& k, int unit, int& status,
            const StaticForce& fmtot) {
    status = 0;
    ERRCLR();
    const int n = static_cast<int>(mean.size());
    if (n != 3 && n != 6) {
        ERRLIN("EQVLIN", "Number of degrees of freedom must be 3 or 6", SEV_ERROR);
        status = -1;
        return;
    }
    if (points.extent(1) != n) {
        ERRLIN("EQVLIN", "Dimension of Gauss-Hermite points (" + fmt::I(points.extent(1), 12) + " ) is wrong",
               SEV_ERROR);
        status = -1;
        return;
    }
    const int count = points.extent(2);
    const float root = std::pow(static_cast<float>(count), 1.0f / static_cast<float>(n));
    if (count < (1 << n) || std::abs(root - std::round(root)) > 1e-5f) {
        ERRLIN("EQVLIN", "Illegal number of Gauss-Hermite points (" + fmt::I(count, 12) + ")", SEV_ERROR);
        status = -1;
        return;
    }
    // short weights or covariances of another size would be read beyond their ends
    if (static_cast<int>(weights.size()) < count || cx.extent(1) != n || cx.extent(2) != n || cv.extent(1) != n ||
        cv.extent(2) != n) {
        ERRLIN("EQVLIN", "Sizes of covariances or Gauss-Hermite weights do not match" + fmt::I(n, 12) + " degrees of freedom",
               SEV_ERROR);
        status = -1;
        return;
    }
    const int ntr = n == 3 ? 2 : 3;
    const float heading = mean[static_cast<std::size_t>(n - 1)];
    std::array<float, 6> sample{}, position{}, velocity{}, force{};
    const std::span<float> u(velocity.data(), static_cast<std::size_t>(n));
    const std::span<float> x(position.data(), static_cast<std::size_t>(n));
    const std::span<float> f(force.data(), static_cast<std::size_t>(n));
    FArray<float> solve, factor, g(n, n);

    // A failed evaluation ends the fit: its force would stand in the sums.
    const auto evaluate = [&]() {
        int fstatus = 0;
        fmtot(f, x, u, unit, fstatus);
        if (fstatus < 0 || ERRGET() != 0) {
            status = fstatus < 0 ? fstatus : -1;
            return false;
        }
        return true;
    };
    // the sample L z_m of the factor L at grid point m
    const auto draw = [&](const FArray<float>& l, int m) {
        for (int i = 1; i <= n; ++i) {
            float s = 0.0f;
            for (int j = 1; j <= i; ++j) s += l(i, j) * points(j, m);
            sample[static_cast<std::size_t>(i - 1)] = s;
        }
    };

    // g(j, i) += w_m sample(j) F(i): the weighted correlation of the force with the sample
    const auto accumulate = [&](int m) {
        const float w = weights[static_cast<std::size_t>(m - 1)];
        for (int i = 1; i <= n; ++i)
            for (int j = 1; j <= n; ++j)
                g(j, i) += w * sample[static_cast<std::size_t>(j - 1)] * force[static_cast<std::size_t>(i - 1)];
    };

    // Damping: velocity samples at the mean position.
    if (!factor_covariance(cv, solve, factor)) {
        status = -1;
        return;
    }
    for (int i = 0; i < n; ++i) position[static_cast<std::size_t>(i)] = mean[static_cast<std::size_t>(i)];
    for (int m = 1; m <= count; ++m) {
        draw(factor, m);
        velocity = sample;
        // translational velocity into global axes; rotational components as they are
        ROTANG(std::span<float>(velocity.data(), static_cast<std::size_t>(ntr)),
               std::span<const float>(sample.data(), static_cast<std::size_t>(ntr)), heading);
        if (!evaluate()) return;
        accumulate(m);
    }
    FArray<float> damping;
    if (!fitted_matrix(solve, g, damping)) {
        status = -1;
        return;
    }
    b = damping;

    // Stiffness: displaced samples at rest.
    if (!factor_covariance(cx, solve, factor)) {
        status = -1;
        return;
    }
    g.fill(0.0f);
    velocity.fill(0.0f);
    for (int m = 1; m <= count; ++m) {
        draw(factor, m);
        std::array<float, 3> shift{};
        ROTANG(std::span<float>(shift.data(), static_cast<std::size_t>(ntr)),
               std::span<const float>(sample.data(), static_cast<std::size_t>(ntr)), heading);
        for (int i = 0; i < n; ++i) {
            const float d = i < ntr ? shift[static_cast<std::size_t>(i)] : sample[static_cast<std::size_t>(i)];
            position[static_cast<std::size_t>(i)] = mean[static_cast<std::size_t>(i)] + d;
        }
        if (!evaluate()) return;
        // from the sample heading's axes to the mean heading's: forces, and for 6 the moments
        const float own = position[static_cast<std::size_t>(n - 1)];
        turn_axes(std::span<float>(force.data(), 3), own, heading);
        if (n == 6) turn_axes(std::span<float>(force.data() + 3, 3), own, heading);
        accumulate(m);
    }
    FArray<float> stiffness;
    if (!fitted_matrix(solve, g, stiffness)) {
        status = -1;
        return;
    }
    k = stiffness;
}

}  // namespace pelhor

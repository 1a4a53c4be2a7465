#include "response/gauss_hermite.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <string>

#include "model/error_reporter.h"
#include "services/format.h"

namespace pelhor {

namespace {

constexpr int max_points_per_dimension = 10;
constexpr long long max_grid_points = 1LL << 24;

// Abscissas (ascending) and weights of the n-point Gauss-Hermite rule for the weight exp(-x^2), by
// Newton iteration on the orthonormal Hermite recurrence, in double precision.
void hermite_rule(int n, std::array<double, max_points_per_dimension>& x, std::array<double, max_points_per_dimension>& h) {
    const double pim4 = 0.7511255444649425;  // pi^(-1/4)
    std::array<double, max_points_per_dimension> root{}, weight{};  // root[0] the largest
    const int half = (n + 1) / 2;
    double z = 0.0;
    for (int i = 0; i < half; ++i) {
        // starting values of the largest roots first (each from those found before)
        if (i == 0) {
            z = std::sqrt(2.0 * n + 1.0) - 1.85575 * std::pow(2.0 * n + 1.0, -0.16667);
        } else if (i == 1) {
            z -= 1.14 * std::pow(static_cast<double>(n), 0.426) / z;
        } else if (i == 2) {
            z = 1.86 * z - 0.86 * root[0];
        } else if (i == 3) {
            z = 1.91 * z - 0.91 * root[1];
        } else {
            z = 2.0 * z - root[static_cast<std::size_t>(i - 2)];
        }
        // the orthonormal polynomial of degree n at z (p1) and its derivative (pp)
        double p1 = 0.0, pp = 1.0;
        const auto evaluate = [&]() {
            double p2 = 0.0;
            p1 = pim4;
            for (int j = 1; j <= n; ++j) {
                const double p3 = p2;
                p2 = p1;
                p1 = z * std::sqrt(2.0 / j) * p2 - std::sqrt((j - 1.0) / j) * p3;
            }
            pp = std::sqrt(2.0 * n) * p2;
        };
        if (n % 2 == 1 && i == half - 1) {
            z = 0.0;  // the middle root of an odd rule is 0 exactly
            evaluate();
        } else {
            for (int iteration = 0; iteration < 100; ++iteration) {
                evaluate();
                const double previous = z;
                z = previous - p1 / pp;
                if (std::abs(z - previous) <= 1e-15 * std::max(1.0, std::abs(z))) break;
            }
            evaluate();
        }
        root[static_cast<std::size_t>(i)] = z;
        root[static_cast<std::size_t>(n - 1 - i)] = -z;
        weight[static_cast<std::size_t>(i)] = weight[static_cast<std::size_t>(n - 1 - i)] = 2.0 / (pp * pp);
    }
    for (int k = 0; k < n; ++k) {
        x[static_cast<std::size_t>(k)] = root[static_cast<std::size_t>(n - 1 - k)];
        h[static_cast<std::size_t>(k)] = weight[static_cast<std::size_t>(n - 1 - k)];
    }
}

}  // namespace

void GAUSHERM(int d, int n, FArray<float>& points, std::vector<float>& weights, int unit, int& status) {
    status = 0;
    if (n < 2 || n > max_points_per_dimension) {
        const std::array<std::string, 2> lines{"Gauss-Hermite integration requested with" + fmt::I(n, 3) + " points.",
                                               " Must be in range 2 -" + fmt::I(max_points_per_dimension, 3)};
        PELERR("GAUSHERM", 1, lines, SEV_ERROR, unit);
        status = -1;
        return;
    }
    if (d < 1) {
        PELERR("GAUSHERM", 2, "Number of dimensions must be positive", SEV_ERROR, unit);
        status = -1;
        return;
    }
    long long count = 1;
    for (int j = 0; j < d && count <= max_grid_points; ++j) count *= n;
    // a grid this size could not be held (and its count would overflow); refuse it here
    if (count > max_grid_points) {
        PELERR("GAUSHERM", 3, "Too many integration points:" + fmt::I(n, 3) + " per dimension in" + fmt::I(d, 4) +
                                  " dimensions", SEV_ERROR, unit);
        status = -1;
        return;
    }
    std::array<double, max_points_per_dimension> x{}, h{};
    hermite_rule(n, x, h);
    const float sqrt2 = 1.4142135f;
    const double sqrt_pi = 1.7724538509055159;
    std::array<float, max_points_per_dimension> z{}, v{};
    for (int k = 0; k < n; ++k) {
        z[static_cast<std::size_t>(k)] = static_cast<float>(x[static_cast<std::size_t>(k)]) * sqrt2;
        v[static_cast<std::size_t>(k)] = static_cast<float>(h[static_cast<std::size_t>(k)] / sqrt_pi);
    }
    const int total = static_cast<int>(count);
    points.resize(d, total);
    weights.assign(static_cast<std::size_t>(total), 1.0f);
    // point m - 1 = (k1 - 1) + n (k2 - 1) + n^2 (k3 - 1) + ...: the first coordinate varies fastest
    for (int m = 1; m <= total; ++m) {
        int rest = m - 1;
        float w = 1.0f;
        for (int j = 1; j <= d; ++j) {
            const std::size_t k = static_cast<std::size_t>(rest % n);
            rest /= n;
            points(j, m) = z[k];
            w *= v[k];
        }
        weights[static_cast<std::size_t>(m - 1)] = w;
    }
}

}  // namespace pelhor

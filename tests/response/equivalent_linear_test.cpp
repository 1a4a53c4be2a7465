#include "response/equivalent_linear.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "capture.h"
#include "linear_force.h"
#include "model/error_reporter.h"
#include "numerics/geometry.h"
#include "response/gauss_hermite.h"

namespace pelhor {
namespace {

using test::contains;
using test::report_unit;
using test::reports;

struct Grid {
    FArray<float> points;
    std::vector<float> weights;
};

Grid grid(int n, int per_dimension = 3) {
    Grid g;
    int status = 0;
    GAUSHERM(n, per_dimension, g.points, g.weights, report_unit, status);
    EXPECT_EQ(status, 0);
    return g;
}

FArray<float> matrix(int n, std::initializer_list<float> by_rows) {
    FArray<float> a(n, n);
    auto it = by_rows.begin();
    for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= n; ++j) a(i, j) = *it++;
    return a;
}

struct Fit {
    FArray<float> b, k;
    int status = 9;
    int evaluations = 0;
};

Fit fit(std::span<const float> mean, const FArray<float>& cx, const FArray<float>& cv, const Grid& g,
        const std::function<void(std::span<float>, std::span<const float>, std::span<const float>, int&)>& force) {
    Fit r;
    const StaticForce counted = [&](std::span<float> f, std::span<const float> x, std::span<const float> v, int,
                                    int& status) {
        ++r.evaluations;
        status = 0;
        force(f, x, v, status);
    };
    EQVLIN(mean, cx, cv, g.points, g.weights, r.b, r.k, report_unit, r.status, counted);
    return r;
}

// A force linear in the mean heading's axes, F = -B0 v - K0 d, handed back in the axes of the
// sample's own heading as the total-force routine does: the Gaussian fit must give B0 and K0 back
// (the 3-point rule reproduces the covariance of its points exactly).
TEST(Eqvlin, LinearForceGivesItsOwnMatrices) {
    const std::array<float, 3> mean{100.0f, -50.0f, 0.7f};
    const FArray<float> b0 = matrix(3, {6e4f, 1e3f, -2e3f, 5e2f, 8e4f, 2e5f, -1e3f, 2e5f, 1e8f});
    const FArray<float> k0 = matrix(3, {1.5e5f, 2e4f, 3e3f, 2e4f, 2.5e5f, 1e6f, 0.0f, 1e6f, 4e8f});
    const FArray<float> cx = matrix(3, {4.0f, 1.0f, 0.01f, 1.0f, 2.0f, -0.005f, 0.01f, -0.005f, 1e-4f});
    const FArray<float> cv = matrix(3, {0.04f, -0.01f, 1e-4f, -0.01f, 0.03f, 2e-5f, 1e-4f, 2e-5f, 2e-6f});
    int evaluations = 0;
    const StaticForce force = test::linear_force({mean[0], mean[1], mean[2]}, b0, k0, &evaluations);
    Fit r;
    const Grid g = grid(3);
    EQVLIN(mean, cx, cv, g.points, g.weights, r.b, r.k, report_unit, r.status, force);
    r.evaluations = evaluations;
    ASSERT_EQ(r.status, 0);
    EXPECT_EQ(r.evaluations, 54);
    for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 3; ++j) {
            EXPECT_NEAR(r.b(i, j), b0(i, j), 1e-5 * 1e8 + 2e-4 * std::abs(b0(i, j))) << i << j;
            EXPECT_NEAR(r.k(i, j), k0(i, j), 1e-5 * 4e8 + 2e-4 * std::abs(k0(i, j))) << i << j;
        }
}

// Closed forms of the 3-point rule (points 0, +-sqrt3 sigma with weights 2/3, 1/6, 1/6):
// cubic spring E[(k1 d + k3 d^3) d] / s^2 = k1 + 3 k3 s^2; drag E[c |v| v^2] / s^2 = c sqrt3 s
// (the exact Gaussian value would be c sqrt(8/pi) s = 797.8846);
// a surge force fixed in vessel axes turning with the yaw: K(2,3) = -F sin(sqrt3 s) / (sqrt3 s).
TEST(Eqvlin, NonlinearForcesByTheThreePointRule) {
    const std::array<float, 3> mean{0.0f, 0.0f, 0.0f};
    struct Case {
        const char* name;
        float cx11, cv11, cx33;
        std::function<void(std::span<float>, std::span<const float>, std::span<const float>, int&)> force;
        int row, column;
        bool stiffness;
        double value;
    };
    const double s = std::sqrt(3.0) * 0.1;
    const Case cases[] = {
        {"cubic spring", 4.0f, 1.0f, 1.0f,
         [](std::span<float> f, std::span<const float> x, std::span<const float>, int&) {
             // a spring along X1, handed back in the axes of the sample's heading
             const std::array<float, 2> global{-1e5f * x[0] - 2e3f * x[0] * x[0] * x[0], 0.0f};
             ROTINV(f.first(2), global, x[2]);
             f[2] = 0.0f;
         },
         1, 1, true, 124000.0},
        {"quadratic drag", 1.0f, 0.25f, 1.0f,
         [](std::span<float> f, std::span<const float>, std::span<const float> v, int&) {
             f[0] = -1000.0f * std::abs(v[0]) * v[0];
             f[1] = f[2] = 0.0f;
         },
         1, 1, false, 866.0254},
        {"force in vessel axes", 1.0f, 1.0f, 0.01f,
         [](std::span<float> f, std::span<const float>, std::span<const float>, int&) {
             f[0] = 1e5f;
             f[1] = f[2] = 0.0f;
         },
         2, 3, true, -1e5 * std::sin(s) / s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FArray<float> cx(3, 3), cv(3, 3);
        cx(1, 1) = c.cx11;
        cx(2, 2) = 1.0f;
        cx(3, 3) = c.cx33;
        cv(1, 1) = c.cv11;
        cv(2, 2) = cv(3, 3) = 1.0f;
        const Fit r = fit(mean, cx, cv, grid(3), c.force);
        ASSERT_EQ(r.status, 0);
        const FArray<float>& result = c.stiffness ? r.k : r.b;
        EXPECT_NEAR(result(c.row, c.column), c.value, 1e-5 * std::abs(c.value));
        // every other entry is 0 (1e5 N of force in surge: the rounding of its turn stays far below 1 N)
        for (int i = 1; i <= 3; ++i)
            for (int j = 1; j <= 3; ++j)
                if (i != c.row || j != c.column) {
                    EXPECT_NEAR(result(i, j), 0.0, 1.0) << i << j;
                }
    }
    // the same force fixed in global axes has no stiffness
    FArray<float> cx(3, 3), cv(3, 3);
    cx(1, 1) = cx(2, 2) = cv(1, 1) = cv(2, 2) = cv(3, 3) = 1.0f;
    cx(3, 3) = 0.01f;
    const Fit r = fit(mean, cx, cv, grid(3), [](std::span<float> f, std::span<const float> x, std::span<const float>, int&) {
        std::array<float, 2> global{1e5f, 0.0f};
        ROTINV(f.first(2), global, x[2]);
        f[2] = 0.0f;
    });
    for (std::size_t i = 0; i < r.k.size(); ++i) EXPECT_NEAR(r.k.span()[i], 0.0, 2.0);
}

TEST(Eqvlin, GridsAndSizesThatDoNotFit) {
    const std::array<float, 3> mean{0.0f, 0.0f, 0.0f};
    FArray<float> c(3, 3);
    c(1, 1) = c(2, 2) = c(3, 3) = 1.0f;
    const auto zero = [](std::span<float> f, std::span<const float>, std::span<const float>, int&) {
        for (auto& v : f) v = 0.0f;
    };
    struct Case { int points; const char* message; };
    const Case cases[] = {{26, "Illegal number of Gauss-Hermite points (          26)"},
                          {28, "Illegal number of Gauss-Hermite points (          28)"},
                          {8, nullptr}};
    for (const auto& e : cases) {
        Grid g;
        g.points.resize(3, e.points);
        g.weights.assign(static_cast<std::size_t>(e.points), 1.0f / static_cast<float>(e.points));
        Fit r;
        const auto lines = reports([&] { r = fit(mean, c, c, g, zero); });
        if (e.message) {
            EXPECT_EQ(r.status, -1);
            EXPECT_EQ(r.evaluations, 0);
            EXPECT_TRUE(contains(lines, " *********** ERROR in EQVLIN ************"));
            EXPECT_TRUE(contains(lines, e.message)) << e.points;
        } else {
            EXPECT_EQ(r.status, 0);
            EXPECT_EQ(r.evaluations, 16);
        }
    }
    Fit r;
    auto lines = reports([&] { r = fit(mean, c, c, grid(6), zero); });
    EXPECT_EQ(r.status, -1);
    EXPECT_TRUE(contains(lines, "Dimension of Gauss-Hermite points ("));
    const std::array<float, 4> four{};
    lines = reports([&] { r = fit(four, c, c, grid(3), zero); });
    EXPECT_EQ(r.status, -1);
    EXPECT_TRUE(contains(lines, "Number of degrees of freedom must be 3 or 6"));
}

TEST(Eqvlin, SingularVelocityCovarianceAndFailedForces) {
    const std::array<float, 3> mean{0.0f, 0.0f, 0.0f};
    FArray<float> cx(3, 3), cv(3, 3);
    cx(1, 1) = cx(2, 2) = cx(3, 3) = 1.0f;
    // surge and sway velocities fully correlated (rank one in two degrees of freedom)
    cv(1, 1) = cv(2, 2) = cv(1, 2) = cv(2, 1) = 0.25f;
    cv(3, 3) = 1e-4f;
    const auto drag = [](std::span<float> f, std::span<const float>, std::span<const float> v, int&) {
        f[0] = -1000.0f * v[0];
        f[1] = -2000.0f * v[1];
        f[2] = -5.0f * v[2];
    };
    Fit r = fit(mean, cx, cv, grid(3), drag);
    ASSERT_EQ(r.status, 0);
    for (std::size_t i = 0; i < r.b.size(); ++i) EXPECT_TRUE(std::isfinite(r.b.span()[i]));
    EXPECT_NEAR(r.b(1, 1), 1000.0, 0.1);  // the correlation dropped: each velocity fitted alone
    EXPECT_NEAR(r.b(2, 2), 2000.0, 0.2);
    EXPECT_NEAR(r.b(3, 3), 5.0, 1e-4);

    // a failed first evaluation ends the fit with its status; a raised error flag counts as a failure
    const FArray<float> b_before(3, 3, 1, 7.0f);
    r.b = b_before;
    r.evaluations = 0;
    Fit failed;
    failed.b = b_before;
    const StaticForce fails = [&](std::span<float>, std::span<const float>, std::span<const float>, int, int& status) {
        ++failed.evaluations;
        status = -3;
    };
    EQVLIN(mean, cx, cx, grid(3).points, grid(3).weights, failed.b, failed.k, report_unit, failed.status, fails);
    EXPECT_EQ(failed.status, -3);
    EXPECT_EQ(failed.evaluations, 1);
    EXPECT_EQ(failed.b(2, 2), 7.0f);
    int calls = 0;
    const StaticForce flags = [&](std::span<float> f, std::span<const float>, std::span<const float>, int, int& status) {
        status = 0;
        for (auto& v : f) v = 0.0f;
        if (++calls == 5) ERRSET();
    };
    const Grid g = grid(3);
    EQVLIN(mean, cx, cx, g.points, g.weights, failed.b, failed.k, report_unit, failed.status, flags);
    EXPECT_EQ(failed.status, -1);
    EXPECT_EQ(calls, 5);
    ERRCLR();
}

// A degree of freedom without position variance is not displaced and gets no stiffness column; the
// others keep the linear force's stiffness.
TEST(Eqvlin, DegreeOfFreedomWithoutVarianceGetsNoColumn) {
    const std::array<float, 3> mean{0.0f, 0.0f, 0.0f};
    const FArray<float> b0 = matrix(3, {6e4f, 0, 0, 0, 8e4f, 0, 0, 0, 1e8f});
    const FArray<float> k0 = matrix(3, {1.5e5f, 2e4f, 0, 2e4f, 2.5e5f, 0, 0, 0, 4e8f});
    const FArray<float> cx = matrix(3, {1.0f, 0.5f, 0, 0.5f, 0.0f, 0, 0, 0, 1e-4f});
    const FArray<float> cv = matrix(3, {0.01f, 0, 0, 0, 0.01f, 0, 0, 0, 1e-6f});
    Fit r;
    const Grid g = grid(3);
    EQVLIN(mean, cx, cv, g.points, g.weights, r.b, r.k, report_unit, r.status,
           test::linear_force({0.0f, 0.0f, 0.0f}, b0, k0));
    ASSERT_EQ(r.status, 0);
    for (int i = 1; i <= 3; ++i) EXPECT_EQ(r.k(i, 2), 0.0f) << i;
    EXPECT_NEAR(r.k(1, 1), 1.5e5, 1.5);
    EXPECT_NEAR(r.k(2, 1), 2e4, 0.2);
    EXPECT_NEAR(r.k(3, 3), 4e8, 4e3);
}

}  // namespace
}  // namespace pelhor

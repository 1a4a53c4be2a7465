#include "response/lf_linearisation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "capture.h"
#include "lf_reference.h"
#include "linear_force.h"
#include "response/lf_covariance.h"
#include "response/run_state.h"

namespace pelhor {
namespace {

using Complex = std::complex<float>;
using test::contains;
using test::report_unit;
using test::reports;

using test::matrix3;

// The coupled low-frequency model: mass, the linear force's damping and stiffness, and the force
// spectra on 0 : 0.02 : 0.5 rad/s.
struct Coupled {
    FArray<float> m = matrix3({2e6f, 0, 0, 0, 3e6f, 1e7f, 0, 1e7f, 5e9f});
    FArray<float> k0 = matrix3({1.5e5f, 2e4f, 0, 2e4f, 2.5e5f, 1e6f, 0, 1e6f, 4e8f});
    FArray<float> b0 = matrix3({6e4f, 0, 0, 0, 8e4f, 2e5f, 0, 2e5f, 1e8f});
    std::vector<float> w;
    FArray<float> s;
    Coupled() {
        for (int i = 0; i <= 25; ++i) w.push_back(0.02f * static_cast<float>(i));
        s.resize(26, 3, 3);
        for (int f = 1; f <= 26; ++f) {
            const float x = w[static_cast<std::size_t>(f - 1)];
            s(f, 1, 1) = 1e8f * (1 + x);
            s(f, 1, 2) = s(f, 2, 1) = 3e7f;
            s(f, 2, 2) = 2e8f * (1 - x);
            s(f, 2, 3) = s(f, 3, 2) = 5e9f;
            s(f, 3, 3) = 1e12f * (1 + 2 * x);
        }
    }
};

struct Outcome {
    FArray<float> b, k, cx, cv;
    FArray<Complex> lambda, phi, gamma;
    int stable = 9, status = 9, evaluations = 0;
};

Outcome lflinrz(const Coupled& model, std::vector<float> mean) {
    Outcome r;
    const StaticForce force = test::linear_force(mean, model.b0, model.k0, &r.evaluations);
    LFLINRZ(mean, model.s, model.s, model.s, model.w, static_cast<int>(model.w.size()), model.m, r.b, r.k, r.lambda,
            r.phi, r.gamma, r.cx, r.cv, r.stable, report_unit, r.status, force);
    return r;
}

class Lflinrz : public ::testing::Test {
protected:
    void SetUp() override { RESPONSE_RUN.reset(); }
    void TearDown() override { RESPONSE_RUN.reset(); }
};

// A linear force linearises to itself, so the iteration is the relaxation of the default start
// towards the model's covariances (direct frequency integration, lf_reference.h), halving the gap per
// pass until the weighted change is below 1 % of the variances: pass 18 of 54 evaluations each. What
// it returns is not that last blend, which still holds a part of the start, but the covariances of
// the model it returns: those of the modal sums on its damping and stiffness (3e-4 from the direct
// integration in single precision).
TEST_F(Lflinrz, LinearForceConvergesToTheModelCovariances) {
    const Coupled model;
    Outcome r = lflinrz(model, {10.0f, -5.0f, 0.3f});
    ASSERT_EQ(r.status, 0);
    EXPECT_EQ(r.stable, 1);
    EXPECT_EQ(r.evaluations, 18 * 54);
    const float cx[3] = {0.02042131f, 0.01278615f, 5.913292e-5f};
    for (int i = 1; i <= 3; ++i) EXPECT_NEAR(r.cx(i, i), cx[i - 1], 5e-4f * cx[i - 1]) << i;
    FArray<float> own_cx, own_cv;
    FArray<Complex> lambda, phi, gamma;
    int covcal_status = 0;
    COVCAL(model.m, r.b, r.k, model.w, model.s, own_cx, own_cv, lambda, phi, gamma, report_unit, covcal_status);
    ASSERT_EQ(covcal_status, 0);
    for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 3; ++j) {
            EXPECT_EQ(r.cx(i, j), own_cx(i, j)) << i << " " << j;
            EXPECT_EQ(r.cv(i, j), own_cv(i, j)) << i << " " << j;
        }
    for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 3; ++j) {
            EXPECT_NEAR(r.k(i, j), model.k0(i, j), 1e-4f * 4e8f * 1e-3f + 2e-4f * std::abs(model.k0(i, j)));
            EXPECT_NEAR(r.b(i, j), model.b0(i, j), 1e-4f * 1e8f * 1e-3f + 2e-4f * std::abs(model.b0(i, j)));
        }
    EXPECT_TRUE(RESPONSE_RUN.have_pair);

    // the next call starts from the returned pair: it converges at the second pass
    const FArray<float> first = r.cx;
    r = lflinrz(model, {10.0f, -5.0f, 0.3f});
    ASSERT_EQ(r.status, 0);
    EXPECT_EQ(r.evaluations, 2 * 54);
    for (int i = 1; i <= 3; ++i) EXPECT_NEAR(r.cx(i, i), first(i, i), 0.01f * first(i, i));
}

TEST_F(Lflinrz, RefusedInputsLeaveTheStartingPair) {
    const Coupled model;
    Outcome r;
    auto lines = reports([&] { r = lflinrz(model, {0.0f, 0.0f, 0.0f, 0.0f}); });
    EXPECT_EQ(r.status, -1);
    EXPECT_EQ(r.evaluations, 0);
    EXPECT_TRUE(contains(lines, " *********** ERROR in LFLINRZ ************"));
    EXPECT_TRUE(contains(lines, " Number of degrees of freedom must be 3 or 6"));

    Coupled massless = model;
    massless.m(3, 3) = 0.0f;
    lines = reports([&] { r = lflinrz(massless, {0.0f, 0.0f, 0.0f}); });
    EXPECT_EQ(r.status, -1);
    EXPECT_EQ(r.stable, 0);
    EXPECT_EQ(r.evaluations, 0);
    EXPECT_TRUE(contains(lines, " *********** ERROR in LFLINRZ ************"));

    // a force that fails ends the call with its status; nothing is kept for the next call
    Outcome failed;
    const StaticForce fails = [&](std::span<float>, std::span<const float>, std::span<const float>, int, int& status) {
        ++failed.evaluations;
        status = -2;
    };
    const std::vector<float> mean{0.0f, 0.0f, 0.0f};
    LFLINRZ(mean, model.s, model.s, model.s, model.w, 26, model.m, failed.b, failed.k, failed.lambda, failed.phi,
            failed.gamma, failed.cx, failed.cv, failed.stable, report_unit, failed.status, fails);
    EXPECT_EQ(failed.status, -2);
    EXPECT_EQ(failed.evaluations, 1);
    EXPECT_EQ(failed.cx.size(), 0u);
    EXPECT_FALSE(RESPONSE_RUN.have_pair);
}

// A start whose sway variance lies below (0.1 m)^2 enters the fit with exactly that variance and no
// correlation: the displaced sway samples are 0 and +-sqrt3 * 0.1 m whatever the surge sample is.
TEST_F(Lflinrz, FlooredVarianceLosesItsCorrelations) {
    const Coupled model;
    RESPONSE_RUN.have_pair = true;
    RESPONSE_RUN.saved_cx = matrix3({0.02f, 1e-4f, 0, 1e-4f, 1e-6f, 0, 0, 0, 6e-5f});
    RESPONSE_RUN.saved_cv = matrix3({1.5e-3f, 0, 0, 0, 1e-3f, 0, 0, 0, 1e-6f});
    const std::vector<float> mean{0.0f, 0.0f, 0.0f};
    int evaluations = 0;
    const StaticForce linear = test::linear_force(mean, model.b0, model.k0);
    std::vector<float> sway;
    const StaticForce recording = [&](std::span<float> f, std::span<const float> x, std::span<const float> v, int unit,
                                      int& status) {
        if (++evaluations > 27 && evaluations <= 54) sway.push_back(x[1]);  // the first pass's displaced samples
        linear(f, x, v, unit, status);
    };
    Outcome r;
    LFLINRZ(mean, model.s, model.s, model.s, model.w, 26, model.m, r.b, r.k, r.lambda, r.phi, r.gamma, r.cx, r.cv,
            r.stable, report_unit, r.status, recording);
    ASSERT_EQ(r.status, 0);
    ASSERT_EQ(sway.size(), 27u);
    for (float y : sway) {
        if (y != 0.0f) {
            EXPECT_NEAR(std::abs(y), std::sqrt(3.0f) * 0.1f, 1e-6f);
        }
    }
    EXPECT_EQ(RESPONSE_RUN.saved_cx(2, 2), r.cx(2, 2));  // the result is the next call's start
}

// A symmetric vessel in a storm along its diagonal: surge and sway move as one (and for 6 degrees of
// freedom roll and pitch too), so every covariance of the iteration is singular across that motion
// and the start pair saved by an earlier call has a pivot at round-off, 0 or one unit either side.
// The linear force has different damping and stiffness along the diagonal and across it,
// B0 = R diag(along, across) R^T with R the turn by 45 degrees; being linear it is fitted exactly by
// any Gaussian motion that has some variance across, so the fit must give B0 and K0 back (within 1 %)
// and the model is stable.
TEST_F(Lflinrz, MotionsMovingAsOneFitAlongAndAcross) {
    // the pair block of degrees of freedom p, p + 1 of an along/across pair
    const auto pair_block = [](FArray<float>& a, int p, float along, float across) {
        a(p, p) = a(p + 1, p + 1) = 0.5f * (along + across);
        a(p, p + 1) = a(p + 1, p) = 0.5f * (along - across);
    };
    struct Dof {
        int n;
        std::vector<float> mass, b, k;  // diagonal mass; damping and stiffness per degree of freedom
    };
    // per degree of freedom in vessel axes; the pairs (1, 2) and for 6 (4, 5) along/across the diagonal
    const Dof dofs[] = {
        {3, {2.0e6f, 2.0e6f, 5.0e9f}, {6.04e6f, 3.40e6f, 1.0e9f}, {4.0e5f, 3.135e5f, 4.0e8f}},
        {6,
         {2.0e6f, 2.0e6f, 4.0e6f, 1.0e9f, 1.0e9f, 5.0e9f},
         {6.04e6f, 3.40e6f, 2.0e6f, 6.0e8f, 2.0e8f, 1.0e9f},
         {4.0e5f, 3.135e5f, 1.0e6f, 5.0e8f, 2.5e8f, 4.0e8f}},
    };
    // the start pair's pivot across the motion: exactly singular, one unit of round-off above, below
    const int units_across[] = {0, 1, -1};
    for (const auto& d : dofs) {
        const int n = d.n;
        const std::vector<int> pairs = n == 3 ? std::vector<int>{1} : std::vector<int>{1, 4};
        FArray<float> m(n, n), b0(n, n), k0(n, n);
        for (int i = 1; i <= n; ++i) {
            m(i, i) = d.mass[static_cast<std::size_t>(i - 1)];
            b0(i, i) = d.b[static_cast<std::size_t>(i - 1)];
            k0(i, i) = d.k[static_cast<std::size_t>(i - 1)];
        }
        for (const int p : pairs) {
            const auto q = static_cast<std::size_t>(p - 1);
            pair_block(b0, p, d.b[q], d.b[q + 1]);
            pair_block(k0, p, d.k[q], d.k[q + 1]);
        }
        // force spectra along the diagonal only (and on the single degrees of freedom), 0 : 0.02 : 0.5 rad/s
        std::vector<float> w;
        for (int i = 0; i <= 25; ++i) w.push_back(0.02f * static_cast<float>(i));
        FArray<float> s(26, n, n);
        for (int f = 1; f <= 26; ++f) {
            for (int i = 1; i <= n; ++i) s(f, i, i) = 1e-2f * k0(i, i) * k0(i, i);
            for (const int p : pairs) {
                const float along = (p == 1 ? 0.6f : 2e-2f) * k0(p, p) * k0(p, p);
                s(f, p, p) = s(f, p + 1, p + 1) = s(f, p, p + 1) = s(f, p + 1, p) = along;
            }
        }
        for (const int unit : units_across) {
            RESPONSE_RUN.reset();
            RESPONSE_RUN.have_pair = true;
            RESPONSE_RUN.saved_cx.resize(n, n);
            RESPONSE_RUN.saved_cv.resize(n, n);
            for (int i = 1; i <= n; ++i) {
                const float scale = i <= (n == 3 ? 2 : 3) ? 1.0f : 1e-3f;
                RESPONSE_RUN.saved_cx(i, i) = 0.3f * scale;
                RESPONSE_RUN.saved_cv(i, i) = 3e-3f * scale;
            }
            for (const int p : pairs)
                for (FArray<float>* c : {&RESPONSE_RUN.saved_cx, &RESPONSE_RUN.saved_cv}) {
                    // equal variances and their covariance: the motion along the diagonal only
                    const float v = (*c)(p, p);
                    (*c)(p, p + 1) = (*c)(p + 1, p) = v;
                    const float step = std::nextafter(v, 2.0f * v) - v;
                    (*c)(p + 1, p + 1) = v + static_cast<float>(unit) * step;
                }
            const std::vector<float> mean(static_cast<std::size_t>(n), 0.0f);
            const StaticForce force = test::linear_force(mean, b0, k0);
            Outcome r;
            LFLINRZ(mean, s, s, s, w, 26, m, r.b, r.k, r.lambda, r.phi, r.gamma, r.cx, r.cv, r.stable, report_unit,
                    r.status, force);
            const std::string name = std::to_string(n) + " dof, start pivot " + std::to_string(unit) + " unit";
            ASSERT_EQ(r.status, 0) << name;
            EXPECT_EQ(r.stable, 1) << name;
            for (int i = 1; i <= n; ++i)
                for (int j = 1; j <= n; ++j) {
                    // 1 % of the largest term of the row
                    const float bscale = std::max(std::abs(b0(i, i)), std::abs(b0(i, j)));
                    const float kscale = std::max(std::abs(k0(i, i)), std::abs(k0(i, j)));
                    EXPECT_NEAR(r.b(i, j), b0(i, j), 0.01f * bscale) << name << " B(" << i << "," << j << ")";
                    EXPECT_NEAR(r.k(i, j), k0(i, j), 0.01f * kscale) << name << " K(" << i << "," << j << ")";
                }
            // the motion stays along the diagonal: across it the variance is nil beside along it
            for (const int p : pairs)
                EXPECT_NEAR(r.cx(p, p + 1), r.cx(p, p), 1e-3f * r.cx(p, p)) << name;
        }
    }
}

// Negative surge damping: the covariances stay finite (the mode is taken at the least damping), the
// stability flag says the model is unstable.
TEST_F(Lflinrz, UnstableModelIsFlagged) {
    Coupled model;
    model.b0(1, 1) = -6e4f;
    const Outcome r = lflinrz(model, {0.0f, 0.0f, 0.0f});
    EXPECT_GE(r.status, 0);
    EXPECT_EQ(r.stable, 0);
    for (int i = 1; i <= 3; ++i) EXPECT_TRUE(std::isfinite(r.cx(i, i)));
}

}  // namespace
}  // namespace pelhor

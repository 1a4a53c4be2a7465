#include "response/lf_linearisation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "capture.h"
#include "lf_reference.h"
#include "linear_force.h"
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
// pass until the weighted change is below 1 % of the variances: pass 18 of 54 evaluations each.
TEST_F(Lflinrz, LinearForceConvergesToTheModelCovariances) {
    const Coupled model;
    Outcome r = lflinrz(model, {10.0f, -5.0f, 0.3f});
    ASSERT_EQ(r.status, 0);
    EXPECT_EQ(r.stable, 1);
    EXPECT_EQ(r.evaluations, 18 * 54);
    const float cx[3] = {0.02042131f, 0.01278615f, 5.913292e-5f};
    for (int i = 1; i <= 3; ++i) EXPECT_NEAR(r.cx(i, i), cx[i - 1], 2e-4f * cx[i - 1]) << i;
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

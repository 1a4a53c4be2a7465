#include "response/lf_extremes.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <complex>
#include <vector>

#include "capture.h"
#include "dialogue/switches.h"
#include "lf_reference.h"
#include "model/error_reporter.h"
#include "model/io_units.h"
#include "model/statpar.h"
#include "model/test_support.h"
#include "response/lf_covariance.h"

namespace pelhor {
namespace {

constexpr double pi = 3.141592653589793;
using Complex = std::complex<float>;
using test::contains;
using test::report_unit;
using test::reports;

TEST(Spbwid, StatisticalBandwidth) {
    // a rectangle of height 2 on [0.2, 0.5]: (0.6)^2 / 1.2 = 0.3, its width
    const std::array<float, 4> x{0.2f, 0.3f, 0.4f, 0.5f}, s{2.0f, 2.0f, 2.0f, 2.0f};
    EXPECT_NEAR(SPBWID(4, x, s), 0.3f, 1e-6f);
    // a triangle 0, 1, 0 on steps of 1: P = 1, R = 1, bandwidth 1
    const std::array<float, 3> xt{0.0f, 1.0f, 2.0f}, st{0.0f, 1.0f, 0.0f};
    EXPECT_NEAR(SPBWID(3, xt, st), 1.0f, 1e-6f);
    const std::array<float, 4> zero{};
    EXPECT_EQ(SPBWID(4, x, zero), 0.0f);
    EXPECT_EQ(SPBWID(1, x, s), 0.0f);
}

// Gumbel location and scale of the slow-drift extreme, and its mean, mode and 0.9-quantile, evaluated
// by hand from the coefficients u1 .. u9 in double precision; r = 1 reduces to alpha = sigma ln N,
// beta = sigma.
TEST(DriftExtreme, GumbelLaw) {
    struct Case { float r, sigma, n; double alpha, beta, kind0, kind1, kind2; };
    const Case cases[] = {
        {1.0f, 1.0f, 100.0f, 4.605170, 1.0, 5.182170, 4.605170, 6.855538},
        {4.0f, 1.0f, 100.0f, 3.988893, 0.807395, 4.454760, 3.988893, 5.805828},
        {0.25f, 2.0f, 50.0f, 6.675246, 1.598068, 7.597332, 6.675246, 10.271486},
        {1000.0f, 1.0f, 200.0f, 3.417909, 0.363685, 3.627755, 3.417909, 4.236333},  // capped at 80
    };
    for (const auto& c : cases) {
        const Gumbel law = drift_extreme_law(c.r, c.sigma, c.n);
        EXPECT_NEAR(law.alpha, c.alpha, 2e-6 * c.alpha) << c.r;
        EXPECT_NEAR(law.beta, c.beta, 2e-6 * c.beta + 1e-6) << c.r;
        EXPECT_NEAR(gumbel_extreme(law, 0, 0.9f), c.kind0, 2e-6 * c.kind0) << c.r;
        EXPECT_NEAR(gumbel_extreme(law, 1, 0.9f), c.kind1, 2e-6 * c.kind1) << c.r;
        EXPECT_NEAR(gumbel_extreme(law, 2, 0.9f), c.kind2, 2e-6 * c.kind2) << c.r;
        EXPECT_EQ(gumbel_extreme(law, 3, 0.9f), 0.0f);
    }
    // no force bandwidth: the law collapses at 0
    const Gumbel none = drift_extreme_law(0.0f, 1.0f, 100.0f);
    EXPECT_EQ(none.alpha, 0.0f);
    EXPECT_EQ(none.beta, 0.0f);
}

TEST(DriftExtreme, AlongADirection) {
    const float theta = 0.7f;
    EXPECT_NEAR(drift_extreme_along(5.0f, 3.0f, theta, theta), 5.0f, 1e-6f);
    EXPECT_NEAR(drift_extreme_along(5.0f, 3.0f, theta + static_cast<float>(pi) / 2, theta), 3.0f, 1e-6f);
    EXPECT_NEAR(drift_extreme_along(5.0f, 3.0f, theta + static_cast<float>(pi), theta), 1.0f, 1e-6f);
}

FArray<Complex> eigenvalues(std::vector<std::array<float, 2>> modes) {  // (natural frequency, damping ratio)
    FArray<Complex> lambda(2 * static_cast<int>(modes.size()));
    int j = 1;
    for (const auto& [w, zeta] : modes) {
        const float im = w * std::sqrt(1.0f - zeta * zeta);
        lambda(j++) = Complex(-zeta * w, im);
        lambda(j++) = Complex(-zeta * w, -im);
    }
    return lambda;
}

bool ascending(const std::vector<float>& w) {
    for (std::size_t i = 1; i < w.size(); ++i)
        if (!(w[i] > w[i - 1])) return false;
    return true;
}

// Band edges of zeta 0.05 at 0.1 rad/s: 0.1 sqrt(1 -+ 2 sqrt(3) 0.05); ten equal steps of
// (upper / lower)^0.1 across it, twenty steps per decade (10^(1/20)) outside.
TEST(ResponseGrid, OneLightlyDampedMode) {
    float w_min = 0.0f, w_max = 0.0f;
    const auto bands = resonance_bands(eigenvalues({{0.1f, 0.05f}, {0.5f, 0.3f}}), w_min, w_max);
    ASSERT_EQ(bands.size(), 1u);
    EXPECT_NEAR(bands[0].lower, 0.0909283f, 1e-7f);
    EXPECT_NEAR(bands[0].upper, 0.1083146f, 1e-7f);
    EXPECT_NEAR(w_min, 0.1f, 1e-7f);
    EXPECT_NEAR(w_max, 0.5f, 1e-7f);

    const ResponseGrid grid = response_grid(bands, w_min / 10.0f, 0.4f);
    ASSERT_TRUE(ascending(grid.w));
    EXPECT_FLOAT_EQ(grid.w.back(), 0.4f);
    EXPECT_NEAR(grid.w.front(), 0.01f, 1e-8f);
    EXPECT_NEAR(grid.w[1] / grid.w[0], 1.1220185f, 1e-5f);
    std::size_t first = 0;
    while (grid.w[first] < bands[0].lower) ++first;
    EXPECT_EQ(grid.w[first], bands[0].lower);
    for (std::size_t i = first + 1; i <= first + 10; ++i) EXPECT_NEAR(grid.w[i] / grid.w[i - 1], 1.0176509f, 2e-6f);
    EXPECT_NEAR(grid.w[first + 10], bands[0].upper, 1e-6f);
    EXPECT_NEAR(grid.w[first + 11] / grid.w[first + 10], 1.1220185f, 1e-5f);
}

TEST(ResponseGrid, WithoutBandsEndsAtTheEnd) {
    float w_min = 0.0f, w_max = 0.0f;
    const auto bands = resonance_bands(eigenvalues({{0.05f, 0.5f}}), w_min, w_max);
    EXPECT_TRUE(bands.empty());
    const ResponseGrid grid = response_grid(bands, 0.005f, 0.3f);
    ASSERT_TRUE(ascending(grid.w));
    EXPECT_EQ(grid.w.back(), 0.3f);
    // 0.005 * 10^(k/20) < 0.3 for k = 0 .. 35, then the end
    EXPECT_EQ(grid.w.size(), 37u);
}

// Bands that would stall or run the grid backwards.
TEST(ResponseGrid, DegenerateBandsKeepTheGridAscending) {
    float w_min = 0.0f, w_max = 0.0f;
    // edges equal in single precision
    auto bands = resonance_bands(eigenvalues({{0.1f, 1e-9f}}), w_min, w_max);
    ASSERT_EQ(bands.size(), 1u);
    ResponseGrid grid = response_grid(bands, 0.01f, 0.4f);
    EXPECT_TRUE(ascending(grid.w));
    EXPECT_EQ(grid.w.back(), 0.4f);

    // a wide band overlapping a narrow one: after the split the narrow one is empty and dropped
    bands = resonance_bands(eigenvalues({{0.1f, 0.09f}, {0.101f, 0.001f}}), w_min, w_max);
    ASSERT_EQ(bands.size(), 1u);
    EXPECT_NEAR(bands[0].upper, std::sqrt(0.1f * std::sqrt(1.0f + 3.4641016f * 0.09f) * 0.101f *
                                          std::sqrt(1.0f - 3.4641016f * 0.001f)),
                1e-6f);
    grid = response_grid(bands, 0.01f, 0.4f);
    EXPECT_TRUE(ascending(grid.w));
    EXPECT_EQ(grid.w.back(), 0.4f);

    // a band starting below the frequency reached is entered from there
    const std::vector<ResonanceBand> crossing{{0.1f, 0.09f, 0.11f}, {0.105f, 0.1f, 0.12f}};
    grid = response_grid(crossing, 0.01f, 0.4f);
    EXPECT_TRUE(ascending(grid.w));
    EXPECT_EQ(grid.w.back(), 0.4f);
}

// The three-degree-of-freedom model with decoupled surge, sway and yaw: natural frequency 0.1 rad/s,
// damping ratio 0.05, on force frequencies 0 .. 0.4 rad/s.
struct Model {
    FArray<float> m = FArray<float>(3, 3), b = FArray<float>(3, 3), k = FArray<float>(3, 3);
    FArray<Complex> lambda, phi, gamma;
    std::vector<float> w;
    FArray<float> drift, wind;
    Model() {
        const float mass[3] = {1e6f, 1e6f, 1e9f};
        for (int i = 1; i <= 3; ++i) {
            m(i, i) = mass[i - 1];
            k(i, i) = 0.01f * mass[i - 1];
            b(i, i) = 0.01f * mass[i - 1];
        }
        int status = 0;
        MODALREP(6, m, b, k, lambda, phi, gamma, status);
        for (int i = 0; i <= 40; ++i) w.push_back(0.01f * static_cast<float>(i));
        drift.resize(41, 3, 3);
        wind.resize(41, 3, 3);
    }
};

struct Extremes {
    std::array<float, 3> extreme{}, bandwidth{}, peak{};
    int status = 9;
    std::vector<std::string> lines;
};

Extremes extcts(const Model& model, int nresp, std::array<float, 3> sigma, std::array<float, 3> point = {},
                std::array<float, 2> angles = {}, float theta_d = 0.0f) {
    Extremes e;
    const std::array<float, 3> position{};
    e.lines = reports([&] {
        EXTCTS(report_unit, nresp, model.m, model.b, model.k, model.lambda, model.phi, model.gamma, model.drift,
               model.wind, model.w, point, angles, sigma, 10800.0f, theta_d, position, e.extreme, e.bandwidth, e.peak,
               e.status);
    });
    return e;
}

class Extcts : public ::testing::Test {
protected:
    void SetUp() override {
        STATPAR.reset();
        TEPUSW.reset();
        ERRCLR();
    }
    void TearDown() override { SetUp(); }
};

// Slow drift only, a flat surge force 1e8: the response spectrum v = 1e8 / |k - w^2 m + i w c|^2,
// summed in double precision by the trapezoidal rule on the response grid (from w_min / 10 = 0.01 to
// 0.4 with the band of the modes, the first interval starting at 0.01 / 1.1220185 from 0), gives the
// statistical bandwidth; the force bandwidth is the width 0.4; the extreme is the Gumbel mean with
// sigma the total standard deviation (no wind variance) and N = T B_R / pi.
TEST_F(Extcts, SlowDriftAloneFollowsTheBandwidthRatio) {
    Model model;
    for (int f = 1; f <= 41; ++f) model.drift(f, 1, 1) = 1e8f;
    const Extremes e = extcts(model, 3, {2.0f, 0.0f, 0.0f});
    ASSERT_EQ(e.status, 0);
    float w_min = 0.0f, w_max = 0.0f;
    const ResponseGrid grid = response_grid(resonance_bands(model.lambda, w_min, w_max), 0.01f, 0.4f);
    double p = 0.0, r = 0.0, previous = 0.0, w_prev = grid.before;
    for (const float x : grid.w) {
        const std::complex<double> d(1e4 - static_cast<double>(x) * x * 1e6, static_cast<double>(x) * 1e4);
        const double v = 1e8 / std::norm(d);
        p += (v + previous) * (x - w_prev) / 2.0;
        r += (v * v + previous * previous) * (x - w_prev) / 2.0;
        previous = v;
        w_prev = x;
    }
    const double br = p * p / r;
    EXPECT_NEAR(e.bandwidth[0], br, 1e-3 * br);
    EXPECT_NEAR(e.peak[0], 0.1f, 0.002f);
    const float maxima = static_cast<float>(10800.0 * br / pi);
    const float expected = gumbel_extreme(drift_extreme_law(0.4f / static_cast<float>(br), 2.0f, maxima), 0, 0.9f);
    EXPECT_NEAR(e.extreme[0], expected, 0.01f * expected);
    // sway and yaw have no force and no force bandwidth: ratio 0, extreme 0, no peak
    EXPECT_EQ(e.extreme[1], 0.0f);
    EXPECT_EQ(e.bandwidth[1], 0.0f);
    EXPECT_EQ(e.peak[1], 0.0f);
}

// Wind gusts alone: the extreme is the Rayleigh extreme of the Gaussian wind response, from its
// covariances by direct frequency integration (lf_reference.h); no drift variance is left.
TEST_F(Extcts, WindAloneIsRayleigh) {
    Model model;
    for (int f = 1; f <= 41; ++f) model.wind(f, 2, 2) = 5e7f;
    test::Mat3 m{}, b{}, k{};
    for (int i = 0; i < 3; ++i) {
        m[static_cast<std::size_t>(i)][static_cast<std::size_t>(i)] = model.m(i + 1, i + 1);
        b[static_cast<std::size_t>(i)][static_cast<std::size_t>(i)] = model.b(i + 1, i + 1);
        k[static_cast<std::size_t>(i)][static_cast<std::size_t>(i)] = model.k(i + 1, i + 1);
    }
    std::vector<double> grid;
    for (float x : model.w) grid.push_back(x);
    const auto cov = test::direct_covariances(m, b, k, grid, [](double) {
        test::Mat3 s{};
        s[1][1] = 5e7;
        return s;
    });
    const double m0 = cov.x[1][1], m2 = cov.v[1][1];
    const double tz = 2.0 * pi * std::sqrt(m0 / m2);
    const double ln = std::log(10800.0 / tz);
    const double rayleigh = std::sqrt(2.0 * m0) * (std::sqrt(ln) + 0.2886 / std::sqrt(ln));
    const Extremes e = extcts(model, 2, {0.0f, static_cast<float>(std::sqrt(m0)), 0.0f});
    ASSERT_EQ(e.status, 0);
    EXPECT_NEAR(e.extreme[1], rayleigh, 2e-3 * rayleigh);
    EXPECT_EQ(e.extreme[0], 0.0f);
}

TEST_F(Extcts, ErrorsAndPrintout) {
    Model model;
    for (int f = 1; f <= 41; ++f) model.drift(f, 1, 1) = 1e8f;
    Extremes e = extcts(model, 4, {1.0f, 1.0f, 1.0f});
    EXPECT_EQ(e.status, -1);
    EXPECT_TRUE(contains(e.lines, " Impermissible number of motions:  4"));
    EXPECT_EQ(e.extreme[0], 0.0f);

    // report detail 3: one block per component on the report unit
    test::ScratchDir dir;
    const int saved = IOUNITS.units(4);
    IOUNITS.units(4) = 38;
    std::vector<std::string> printed;
    {
        test::CapturedUnit out(dir, 38);
        TEPUSW[SW_FILE] = 3;
        e = extcts(model, 1, {1.0f, 0.0f, 0.0f});
        printed = out.lines();
    }
    IOUNITS.units(4) = saved;
    ASSERT_EQ(e.status, 0);
    ASSERT_EQ(printed.size(), 9u);
    EXPECT_EQ(printed[2], " ********************************************");
    EXPECT_EQ(printed[3], "   Motion component     :           1");
    EXPECT_EQ(printed[4].substr(0, 25), "   Number of LF maxima  :");
    EXPECT_EQ(printed[6].substr(0, 25), "   Bandwidth of response:");
    EXPECT_EQ(printed[7].substr(0, 25), "   Bandwidth ratio      :");
    EXPECT_EQ(printed[8], printed[2]);
}

// Along one direction at a point: the model is moved and turned; across the mean drift force the
// extreme becomes the Gaussian one of the drift response (sigma^2 with T / N as its period).
TEST_F(Extcts, OneDirectionAcrossTheDriftForce) {
    Model model;
    for (int f = 1; f <= 41; ++f) model.drift(f, 1, 1) = 1e8f;
    const Extremes e = extcts(model, 1, {2.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, {0.3f, 0.0f},
                              0.3f + static_cast<float>(pi) / 2.0f);
    ASSERT_EQ(e.status, 0);
    const double n = 10800.0 * e.bandwidth[0] / pi;
    const double ln = std::log(n);
    const double gauss = std::sqrt(2.0 * 4.0) * (std::sqrt(ln) + 0.2886 / std::sqrt(ln));
    EXPECT_NEAR(e.extreme[0], gauss, 2e-3 * gauss);
}

}  // namespace
}  // namespace pelhor

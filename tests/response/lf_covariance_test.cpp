/*
 * Checks the response covariances that COVCAL derives from mass, damping, stiffness and sampled
 * force spectra of a three-degree-of-freedom system. Each test builds a Model, runs it through
 * covcal and compares the Result with closed forms, fixed numbers or the direct integration in
 * lf_reference.h. The same spectrum function feeds the sampled input and the reference, so both
 * describe one load. The tests also cover the returned eigenvalues and the reports and empty
 * outputs of failing calls.
 */
#include "response/lf_covariance.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "capture.h"
#include "lf_reference.h"

namespace pelhor {
namespace {

using Complex = std::complex<float>;
using test::contains;
using test::Mat3;
using test::report_unit;
using test::reports;

// Converts the zero-based double matrix to the one-based single-precision array that COVCAL takes;
// the rounding to float is one reason why the tests compare with relative tolerances.
FArray<float> to_farray(const Mat3& a) {
    FArray<float> r(3, 3);
    for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 3; ++j) r(i, j) = static_cast<float>(a[i - 1][j - 1]);
    return r;
}

// Matrices and frequencies stay in double precision for the reference integration and are narrowed
// to float only on the way into COVCAL. The spectrum must be set before spectra() is called, since
// an empty std::function throws.
struct Model {
    Mat3 m{}, b{}, k{};
    std::vector<double> w;
    std::function<Mat3(double)> spectrum;

    // Samples the spectrum at every frequency; the frequency index comes first, then the row and
    // column of the force matrix.
    FArray<float> spectra() const {
        FArray<float> s(static_cast<int>(w.size()), 3, 3);
        for (int f = 1; f <= static_cast<int>(w.size()); ++f) {
            const Mat3 v = spectrum(w[static_cast<std::size_t>(f - 1)]);
            for (int p = 1; p <= 3; ++p)
                for (int q = 1; q <= 3; ++q) s(f, p, q) = static_cast<float>(v[p - 1][q - 1]);
        }
        return s;
    }
    std::vector<float> frequencies() const { return std::vector<float>(w.begin(), w.end()); }
};

// The arrays start empty, so a size of 0 after a failing call shows that COVCAL did not fill them;
// status 9 is neither success nor the expected error.
struct Result {
    FArray<float> cx, cv;
    FArray<Complex> lambda, phi, gamma;
    int status = 9;
};

Result covcal(const Model& model) {
    Result r;
    const auto w = model.frequencies();
    COVCAL(to_farray(model.m), to_farray(model.b), to_farray(model.k), w, model.spectra(), r.cx, r.cv, r.lambda, r.phi,
           r.gamma, report_unit, r.status);
    return r;
}

// The first mode has natural frequency sqrt(1e5 / 1e6) = 0.316 rad/s and damping ratio 31622.777 /
// (2 sqrt(1e5 * 1e6)) = 0.05. Its resonance is far narrower than the 0.5 rad/s frequency step, so
// summing the response at the sampled frequencies alone would miss the peak.
Model diagonal_model() {
    Model model;
    model.m = {{{1e6, 0, 0}, {0, 2e6, 0}, {0, 0, 1e9}}};
    model.k = {{{1e5, 0, 0}, {0, 3e5, 0}, {0, 0, 1e8}}};
    model.b = {{{31622.777, 0, 0}, {0, 31622.777, 0}, {0, 0, 3.1622777e7}}};
    for (int i = 0; i <= 40; ++i) model.w.push_back(0.5 * i);
    model.spectrum = [](double) { return Mat3{{{1e8, 0, 0}, {0, 1e8, 0}, {0, 0, 1e12}}}; };
    return model;
}

// The diagonal spectra vary linearly with frequency, so linear interpolation between samples loses
// nothing. They also stay positive up to the last frequency, 0.5 rad/s, where the factor 1 - w is
// still 0.5.
Model coupled_model() {
    Model model;
    model.m = {{{2e6, 0, 0}, {0, 3e6, 1e7}, {0, 1e7, 5e9}}};
    model.k = {{{1.5e5, 2e4, 0}, {2e4, 2.5e5, 1e6}, {0, 1e6, 4e8}}};
    model.b = {{{6e4, 0, 0}, {0, 8e4, 2e5}, {0, 2e5, 1e8}}};
    for (int i = 0; i <= 25; ++i) model.w.push_back(0.02 * i);
    model.spectrum = [](double w) {
        return Mat3{{{1e8 * (1 + w), 3e7, 0}, {3e7, 2e8 * (1 - w), 5e9}, {0, 5e9, 1e12 * (1 + 2 * w)}}};
    };
    return model;
}

void expect_matches_direct_integration(const Model& model, const Result& r) {
    const auto ref = test::direct_covariances(model.m, model.b, model.k, model.w, model.spectrum);
    for (int p = 1; p <= 3; ++p)
        for (int q = 1; q <= 3; ++q) {
            // Scaling by both standard deviations gives a relative tolerance on the diagonal and a
            // nonzero one for cross terms that vanish. For components 1 and 2 of the diagonal
            // model it is about 2e-4 * sqrt(0.0497 * 0.0166) = 5.7e-6.
            const double scale_x = std::sqrt(ref.x[p - 1][p - 1] * ref.x[q - 1][q - 1]);
            const double scale_v = std::sqrt(ref.v[p - 1][p - 1] * ref.v[q - 1][q - 1]);
            EXPECT_NEAR(r.cx(p, q), ref.x[p - 1][q - 1], 2e-4 * scale_x) << p << q;
            EXPECT_NEAR(r.cv(p, q), ref.v[p - 1][q - 1], 2e-4 * scale_v) << p << q;
        }
}

// Uncoupled oscillators: Cx = pi S / (2 k c) for the whole frequency axis (the tail above 20 rad/s
// is below 1e-6 of it); Cv is cut by the band (pi S / (2 m c) less the tail).
TEST(Covcal, UncoupledOscillatorsUnderWhiteNoise) {
    const Model model = diagonal_model();
    const Result r = covcal(model);
    ASSERT_EQ(r.status, 0);
    const double cx[3] = {0.04967294, 0.01655765, 4.967294e-4};
    const double cv[3] = {0.004962293, 0.002482397, 4.962293e-5};
    for (int i = 1; i <= 3; ++i) {
        EXPECT_NEAR(r.cx(i, i), cx[i - 1], 2e-4 * cx[i - 1]) << i;
        EXPECT_NEAR(r.cv(i, i), cv[i - 1], 2e-4 * cv[i - 1]) << i;
        const double k = model.k[i - 1][i - 1], c = model.b[i - 1][i - 1], s = model.spectrum(0)[i - 1][i - 1];
        // For the first component this is pi * 1e8 / (2 * 1e5 * 31622.777) = 0.04967. The spectrum
        // is constant, so its value at frequency 0 serves for all.
        EXPECT_NEAR(r.cx(i, i), M_PI * s / (2 * k * c), 2e-4 * cx[i - 1]) << i;
    }
    EXPECT_NEAR(r.cx(1, 2), 0.0, 1e-7);
    expect_matches_direct_integration(model, r);
}

TEST(Covcal, CoupledModelWithFrequencyDependentCrossSpectra) {
    const Model model = coupled_model();
    const Result r = covcal(model);
    ASSERT_EQ(r.status, 0);
    struct Case { int p, q; double x; };
    const Case positions[] = {{1, 1, 0.02041758}, {2, 2, 0.01278239}, {3, 3, 5.913124e-5},
                              {1, 2, 0.001547094}, {1, 3, -1.365514e-4}};
    // Components 1 and 3 share no direct matrix or spectrum term; their covariance arises through
    // component 2, which is coupled to both.
    for (const auto& c : positions) EXPECT_NEAR(r.cx(c.p, c.q), c.x, 2e-4 * std::abs(c.x)) << c.p << c.q;
    EXPECT_NEAR(r.cv(1, 1), 0.001499157, 2e-4 * 0.001499157);
    EXPECT_NEAR(r.cv(2, 2), 0.001020141, 2e-4 * 0.001020141);
    expect_matches_direct_integration(model, r);

    // eigenvalues: three damped pairs, the positive imaginary part first in each pair
    ASSERT_EQ(r.lambda.extent(1), 6);
    std::vector<std::pair<float, float>> found;
    for (int j = 1; j <= 6; j += 2) {
        EXPECT_GT(r.lambda(j).imag(), 0.0f);
        EXPECT_EQ(r.lambda(j + 1), std::conj(r.lambda(j)));
        found.emplace_back(r.lambda(j).imag(), r.lambda(j).real());
    }
    // Sorting on the imaginary part makes the comparison independent of the order in which the
    // pairs are returned.
    std::sort(found.begin(), found.end());
    const std::pair<float, float> expected[] = {{0.263887f, -0.014504f}, {0.282398f, -0.010149f}, {0.296979f, -0.013702f}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(found[static_cast<std::size_t>(i)].first, expected[i].first, 2e-6);
        EXPECT_NEAR(found[static_cast<std::size_t>(i)].second, expected[i].second, 2e-6);
    }
}

TEST(Covcal, UndampedModesGetTheLeastDampingAndKeepTheirEigenvalues) {
    Model model = diagonal_model();
    model.b = {};
    const Result r = covcal(model);
    ASSERT_EQ(r.status, 0);
    // Without damping the eigenvalues must stay imaginary to within rounding. The covariance pi S
    // / (2 k c) grows without bound as c goes to 0, so the finite values checked below need some
    // damping in the integration that does not show in lambda.
    for (int j = 1; j <= 6; ++j) EXPECT_NEAR(r.lambda(j).real(), 0.0f, 1e-6f * std::abs(r.lambda(j)));
    for (int i = 1; i <= 3; ++i) {
        EXPECT_TRUE(std::isfinite(r.cx(i, i)));
        EXPECT_GT(r.cx(i, i), 0.0f);
    }
}

TEST(Covcal, Failures) {
    Model no_stiffness = diagonal_model();
    no_stiffness.k[2][2] = 0.0;
    Result r;
    auto lines = reports([&] { r = covcal(no_stiffness); });
    EXPECT_EQ(r.status, -1);
    EXPECT_TRUE(contains(lines, " *********** ERROR in COVCAL ************"));
    EXPECT_TRUE(contains(lines, " Zero eigenvalue. Is there stiffness in the system ?"));
    // covcal starts from a new Result, so this size reflects the failing call alone.
    EXPECT_EQ(r.cx.size(), 0u);

    Model one = diagonal_model();
    one.w = {0.1};
    lines = reports([&] { r = covcal(one); });
    EXPECT_EQ(r.status, -1);
    EXPECT_TRUE(contains(lines, " Less than two frequencies in force power spectra"));
    // Empty eigenvalues show that too short a frequency list is refused before any modal results
    // are handed back.
    EXPECT_EQ(r.lambda.size(), 0u);

    // Here the message comes from MODALREP, and COVCAL must pass the failure on in its own status.
    Model singular = diagonal_model();
    singular.m[1][1] = 0.0;
    lines = reports([&] { r = covcal(singular); });
    EXPECT_EQ(r.status, -1);
    EXPECT_TRUE(contains(lines, " *********** ERROR in MODALREP ************"));
    EXPECT_TRUE(contains(lines, " Singular mass matrix"));
}

// A spectrum linear between two frequencies is integrated exactly: one interval against Simpson.
TEST(Modcov, SingleIntervalOfALinearSpectrum) {
    Model model = diagonal_model();
    // The natural frequencies, 0.316 and 0.387 rad/s, lie inside this one interval, so the
    // resonance peaks must come from the integration itself and not from the two end samples.
    model.w = {0.2, 0.5};
    model.spectrum = [](double w) { return Mat3{{{1e8 * w, 0, 0}, {0, 1e8 * (1 - w), 0}, {0, 0, 1e12}}}; };
    const Result r = covcal(model);
    ASSERT_EQ(r.status, 0);
    expect_matches_direct_integration(model, r);
}

}  // namespace
}  // namespace pelhor

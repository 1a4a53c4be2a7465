// Speed of the response statistics: the wave-frequency statistics of the six motions for a spread
// sea, and the stochastic linearisation of a 6-degree-of-freedom low-frequency model.
#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <complex>
#include <vector>

#include "model/statpar.h"
#include "response/lf_linearisation.h"
#include "response/run_state.h"
#include "response/linear_force.h"  // tests/response
#include "response/wf_statistics.h"

namespace {

using namespace pelhor;
using Complex = std::complex<float>;

// Transfer functions on w = 0.05 m (m = 1..100) and 37 directions 0, 10, .., 360 degrees, each motion
// the same at every frequency; a Pierson-Moskowitz sea (Hs 4 m, Tp 10 s) spread evenly over 36 bins.
// Surge cos b and heave 1: standard deviations sqrt(m0 / 2) and sqrt(m0).
void BM_WfstatSixMotions(benchmark::State& state) {
    STATPAR.reset();
    const int nf = 100, nd = 37, nbins = 36;
    std::vector<float> fre(nf), dir(nd), bins(nbins);
    FArray<Complex> wfm(nf, nd, 6);
    FArray<float> spectrum(nf, nbins), work(nf, 6);
    const double wp = 2.0 * M_PI / 10.0;
    for (int d = 1; d <= nd; ++d) {
        const float b = static_cast<float>(d - 1) * 10.0f * 0.017453292f;
        dir[static_cast<std::size_t>(d - 1)] = b;
        const float motion[6] = {std::cos(b), std::sin(b), 1.0f, 0.01f * std::sin(b), 0.01f * std::cos(b),
                                 0.001f * std::sin(2.0f * b)};
        for (int f = 1; f <= nf; ++f)
            for (int k = 1; k <= 6; ++k) wfm(f, d, k) = Complex(motion[k - 1], 0.0f);
    }
    for (int j = 1; j <= nbins; ++j) bins[static_cast<std::size_t>(j - 1)] = dir[static_cast<std::size_t>(j - 1)];
    for (int f = 1; f <= nf; ++f) {
        const double w = 0.05 * f;
        fre[static_cast<std::size_t>(f - 1)] = static_cast<float>(w);
        const double s = 5.0 / 16.0 * 16.0 * std::pow(wp, 4) * std::pow(w, -5) * std::exp(-1.25 * std::pow(wp / w, 4));
        for (int j = 1; j <= nbins; ++j) spectrum(f, j) = static_cast<float>(s / nbins);
    }
    const std::array<int, 4> units{5, 6, 10, 20};
    const std::array<float, 3> origin{};
    std::array<float, 6> stdev{}, significant{}, extreme{}, tz{}, eps2{};
    int status = 0;
    for (auto _ : state) {
        WFSTAT(units, 6, 0, 0.0f, wfm, fre, dir, spectrum, fre, bins, 10800.0f, origin, 0.0f, 0.0f, stdev, significant,
               extreme, tz, eps2, work, status);
        benchmark::DoNotOptimize(stdev.data());
    }
    state.counters["surge_std"] = stdev[0];
    state.counters["heave_std"] = stdev[2];
    state.counters["status"] = status;
}
BENCHMARK(BM_WfstatSixMotions)->Unit(benchmark::kMicrosecond);

// Six uncoupled oscillators with 10 % of critical damping under constant force spectra on
// 0 : 0.01 : 0.99 rad/s, each call from the default starting pair (729 grid points, 1458 forces a pass).
void BM_LflinrzSixDof(benchmark::State& state) {
    const int n = 6, nf = 100;
    const float mass[6] = {1e7f, 1e7f, 1e7f, 1e10f, 1e10f, 1e10f};
    const float stiffness[6] = {1e5f, 1e5f, 3e7f, 1e9f, 1e9f, 1e8f};
    const float force[6] = {1e10f, 1e10f, 1e10f, 1e12f, 1e12f, 1e12f};
    FArray<float> m(n, n), k0(n, n), b0(n, n), s(nf, n, n);
    std::vector<float> w(nf);
    for (int i = 1; i <= n; ++i) {
        m(i, i) = mass[i - 1];
        k0(i, i) = stiffness[i - 1];
        b0(i, i) = 2.0f * 0.1f * std::sqrt(stiffness[i - 1] * mass[i - 1]);
        for (int f = 1; f <= nf; ++f) s(f, i, i) = force[i - 1];
    }
    for (int f = 1; f <= nf; ++f) w[static_cast<std::size_t>(f - 1)] = 0.01f * static_cast<float>(f - 1);
    const std::vector<float> mean{0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.3f};
    const StaticForce fmtot = test::linear_force(mean, b0, k0);
    FArray<float> b, k, cx, cv;
    FArray<Complex> lambda, phi, gamma;
    int stable = 0, status = 0;
    for (auto _ : state) {
        RESPONSE_RUN.reset();
        LFLINRZ(mean, s, s, s, w, nf, m, b, k, lambda, phi, gamma, cx, cv, stable, 6, status, fmtot);
        benchmark::DoNotOptimize(cx.data());
    }
    state.counters["lf_surge_var"] = cx.empty() ? -1.0f : cx(1, 1);
    state.counters["status"] = status;
}
BENCHMARK(BM_LflinrzSixDof)->Unit(benchmark::kMillisecond);

}  // namespace

// Speed of the response statistics: the wave-frequency statistics of the six motions for a spread
// sea, the stochastic linearisation of a 6-degree-of-freedom low-frequency model, the slow-drift force
// spectra and the low-frequency statistics of a moored 6-degree-of-freedom vessel.
#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <complex>
#include <vector>

#include "dialogue/switches.h"
#include "environment/environment_data.h"
#include "environment/low_frequency_forces.h"
#include "environment/wave_spectrum_store.h"
#include "model/io_units.h"
#include "model/statpar.h"
#include "model/vessel_data.h"
#include "response/lf_statistics.h"
#include "response/slow_drift.h"
#include "services/units.h"
#include "statics/total_force.h"
#include "twelve_lines.h"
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

// A spread sea: S0 = 2 m^2 s/rad on w = 0.05 .. 5.00 rad/s shared evenly by 36 bins 10 degrees apart;
// drift coefficients on the same frequencies and 37 closed directions, surge 1e4 N/m^2 (6 components).
void spread_sea_and_drift() {
    VESSEL_DAT.reset();
    ENVIRONMENT_DAT.reset();
    SEASTATE_DAT.reset();
    WAVESPEC_DAT.reset();
    const int nf = 100, nbins = 36, nd = 37;
    FArray<float> sea(nf + 1, nbins + 1);
    for (int j = 1; j <= nbins; ++j) sea(1, j + 1) = static_cast<float>(j - 1) * 10.0f * 0.017453292f;
    for (int i = 1; i <= nf; ++i) {
        sea(i + 1, 1) = 0.05f * static_cast<float>(i);
        for (int j = 1; j <= nbins; ++j) sea(i + 1, j + 1) = 2.0f / nbins;
    }
    SET_WAVESPECTRUM(sea);
    auto& cwad = VESSEL_DAT.cwad;
    cwad.fre.resize(nf);
    cwad.dir.resize(nd);
    for (int i = 1; i <= nf; ++i) cwad.fre(i) = 0.05f * static_cast<float>(i);
    for (int d = 1; d <= nd; ++d) cwad.dir(d) = static_cast<float>(d - 1) * 10.0f * 0.017453292f;
    cwad.coef.resize(nf, nd, 6);
    for (int i = 1; i <= nf; ++i)
        for (int d = 1; d <= nd; ++d) cwad.coef(i, d, 1) = 1e4f;
    VESSEL_DAT.drift_flag = 1;
}

// The slow-drift force spectra of 50 difference frequencies: S11(0) = 8 dw T^2 S0^2 (nF - 1) = 1.584e10.
void BM_Wavfor6Dof(benchmark::State& state) {
    spread_sea_and_drift();
    std::vector<float> mu(50);
    FArray<float> s(50, 6, 6);
    int status = 0;
    for (auto _ : state) {
        WAVFOR(0.1f, mu, s, 6, status);
        benchmark::DoNotOptimize(s.data());
    }
    state.counters["drift_S11_0"] = s(1, 1, 1);
    state.counters["status"] = status;
}
BENCHMARK(BM_Wavfor6Dof)->Unit(benchmark::kMillisecond);

// The moored 6-degree-of-freedom vessel: the twelve tabulated lines, the spread sea and drift
// coefficients above, hydrostatic stiffness, linear damping of 10 % of critical in every degree of
// freedom, and wind coefficients with a 15 m/s Harris wind; the force is FMTOT itself, counted.
struct MooredVessel {
    int evaluations = 0;
    MooredVessel() {
        spread_sea_and_drift();
        bench::twelve_lines();
        STATPAR.reset();
        STATPAR.ISTATE(IMOODF) = 1;
        RESPONSE_RUN.reset();
        VesselDat& v = VESSEL_DAT;
        v.DOF6 = 1;
        const float mass[6] = {1e7f, 1e7f, 1e7f, 1e10f, 1e10f, 1e10f};
        const float stiffness[6] = {1e5f, 1e5f, 3e7f, 1e9f, 1e9f, 1e8f};
        v.mass_r.matrix.resize(6, 6);
        v.cdmpl_r.matrix.resize(6, 6);
        for (int i = 1; i <= 6; ++i) {
            v.mass_r.matrix(i, i) = mass[i - 1];
            v.cdmpl_r.matrix(i, i) = 0.2f * std::sqrt(stiffness[i - 1] * mass[i - 1]);
        }
        v.mass_flag = 1;
        v.current_flag = 1;
        for (int i = 1; i <= 3; ++i) v.stif_r.matrix(i, i) = stiffness[i + 1];
        v.cwin.dir.resize(37);
        v.cwin.table.resize(37, 6);
        for (int d = 1; d <= 37; ++d) {
            const float a = static_cast<float>(d - 1) * 10.0f * 0.017453292f;
            v.cwin.dir(d) = a;
            v.cwin.table(d, 1) = 500.0f * std::cos(a);
            v.cwin.table(d, 2) = 1500.0f * std::sin(a);
            v.cwin.table(d, 6) = 2e4f * std::sin(2.0f * a);
        }
        v.wind_flag = 1;
        ENVIRONMENT_DAT.wind_speed = 15.0f;
        ENVIRONMENT_DAT.wind_direction = 0.5f;
        set_WAVFOR(WAVFOR);
        set_LFSTAT_force([this](std::span<float> f, std::span<const float> x, std::span<const float> u, int unit,
                                int& status) {
            ++evaluations;
            FMTOT(f, x, u, unit, status);
        });
        TEPUSW.reset();
        UnitOpen sink;
        sink.file = "/dev/null";
        unit_open(6, sink);
    }
    ~MooredVessel() {
        unit_close(6);
        set_LFSTAT_force({});
        set_WAVFOR({});
    }
};

struct LfResults {
    std::array<float, 6> stdev{}, significant{}, extreme{}, tz{}, bandwidth{}, peak{};
    int stable = 0, status = 0;
};

void lfstat(int nresp, int& recompute, LfResults& r) {
    const std::array<float, 6> position{3.0f, -2.0f, 0.0f, 0.0f, 0.0f, 0.1f};
    const std::array<float, 3> point{};
    const std::array<float, 2> angles{};
    LFSTAT(IOUNITS.units.span(), nresp, recompute, 0, 10800.0f, position, point, angles, r.stdev, r.significant,
           r.extreme, r.tz, r.bandwidth, r.peak, r.stable, r.status);
}

// The model build alone: force spectra and the iterated linearisation on FMTOT.
void BM_LfstatBuild6Dof(benchmark::State& state) {
    MooredVessel vessel;
    LfResults r;
    long builds = 0;
    for (auto _ : state) {
        RESPONSE_RUN.reset();
        int recompute = 1;
        lfstat(0, recompute, r);
        ++builds;
    }
    state.counters["fmtot_per_build"] = static_cast<double>(vessel.evaluations) / static_cast<double>(builds);
    state.counters["stable"] = r.stable;
    state.counters["status"] = r.status;
}
BENCHMARK(BM_LfstatBuild6Dof)->Unit(benchmark::kMillisecond);

// The statistics of the six motions on the kept model, with the non-Rayleigh extremes.
void BM_LfstatStatistics6Dof(benchmark::State& state) {
    MooredVessel vessel;
    LfResults r;
    int recompute = 1;
    lfstat(0, recompute, r);
    for (auto _ : state) {
        recompute = 0;
        lfstat(6, recompute, r);
        benchmark::DoNotOptimize(r.extreme.data());
    }
    state.counters["surge_std"] = r.stdev[0];
    state.counters["surge_extreme"] = r.extreme[0];
    state.counters["status"] = r.status;
}
BENCHMARK(BM_LfstatStatistics6Dof)->Unit(benchmark::kMicrosecond);

}  // namespace

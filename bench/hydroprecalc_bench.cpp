// Speed of the motion precalculation with the viscous correction of a semi-submersible: 60 frequencies
// 0.10 … 3.05 rad/s, headings 0 … 180° in 30° steps with one symmetry plane, two pontoons and four
// columns, a Bretschneider sea of Hs 8 m and peak period 12 s. The counters are |wfm| at a few
// frequencies, output headings and motions, to compare with reference values computed apart.
#include <benchmark/benchmark.h>

#include <cmath>
#include <complex>
#include <filesystem>
#include <fstream>

#include "hydroprecalc/motion_precalc.h"
#include "hydroprecalc/precalc_inputs.h"  // tests/hydroprecalc

namespace {

using namespace pelhor;

void BM_WamadmSemisubmersible(benchmark::State& state) {
    const double pi = 3.141592653589793;
    const test::PrecalcInputs in = test::semisub(60, 0.10, 0.05, 7, pi / 6, 1);
    const auto folder = std::filesystem::temp_directory_path() / "pelhor_bench_hydroprecalc";
    std::filesystem::create_directories(folder);
    const auto old = std::filesystem::current_path();
    std::filesystem::current_path(folder);
    std::ofstream("wam.inp") << test::semisub_members;
    FArray<std::complex<float>> wfm;
    FArray<float> fre, dir;
    int isympr = 0, status = 0;
    for (auto _ : state) {
        WAMADM(wfm, fre, dir, isympr, in.fre, in.dir, in.isympr, 1000.0f, in.mass, in.stiffness, in.added,
               in.damping, in.wff, in.ws, in.S, "wam.inp", UnitList{}, status);
        benchmark::DoNotOptimize(wfm.data());
    }
    std::filesystem::current_path(old);
    std::filesystem::remove_all(folder);
    if (status != 0) {
        state.SkipWithError("the precalculation failed");
        return;
    }
    // frequency index of ω: (ω − 0.10)/0.05 + 1; output heading 0° is 1, 90° is 4
    auto at = [&](double w, int m, int d) { return std::abs(wfm(static_cast<int>(std::lround((w - 0.10) / 0.05)) + 1, m, d)); };
    state.counters["surge_050_0"] = at(0.50, 1, 1);
    state.counters["heave_035_0"] = at(0.35, 1, 3);
    state.counters["heave_055_0"] = at(0.55, 1, 3);
    state.counters["roll_050_90"] = at(0.50, 4, 4);
}
BENCHMARK(BM_WamadmSemisubmersible)->Unit(benchmark::kMillisecond);

}  // namespace

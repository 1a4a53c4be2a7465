// Speed of the transient time integration: 1000 s in steps of 0.1 s (10,001 time points, one total
// force evaluation per step) for a twelve-line spread of 40-point tabulated characteristics with DP
// on four azimuth thrusters, and of the DP force alone; and of the simplified dynamic model of one
// catenary chain of 40 elements on 100 frequencies (two static configurations, the deflection sums and
// the drag linearisation).
#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <vector>

#include "linestatics/linestatic_lookup.h"
#include "model/error_reporter.h"
#include "twelve_lines.h"
#include "mooring/chain_line.h"
#include "model/io_units.h"
#include "model/line_characteristic.h"
#include "model/statpar.h"
#include "model/system_data.h"
#include "model/vessel_data.h"
#include "mooring/simplified_dynamics.h"
#include "mooring/transient_integration.h"
#include "statics/thruster_force.h"
#include "statics/total_force.h"

namespace {

using namespace pelhor;

using bench::twelve_lines;

// DP on four azimuth thrusters of 500 kN at (+-40, +-15), holding the origin; a 3-degree-of-freedom
// vessel of 5e7 kg and 3e10 kg m2.
void dp_vessel() {
    THRUSTER_DAT.reset();
    ATA_DAT.reset();
    const float at[4][2] = {{40, 15}, {40, -15}, {-40, 15}, {-40, -15}};
    for (std::size_t k = 1; k <= 4; ++k) {
        THRUSTER_DAT.ttpx1[k] = at[k - 1][0];
        THRUSTER_DAT.ttpx2[k] = at[k - 1][1];
        THRUSTER_DAT.ftmax[k] = 5.0e5f;
        THRUSTER_DAT.ithrty[k] = 1;
        THRUSTER_DAT.ithrdp[k] = 2;
    }
    THRUSTER_DAT.count = 4;
    THRUSTER_DAT.dp_mask = {1, 1, 1};
    THRUSTER_DAT.heading_priority = 1;
    ATA_DAT.stiffness.fill(0);
    ATA_DAT.damping.fill(0);
    for (int i = 1; i <= 3; ++i) {
        ATA_DAT.stiffness(i, i) = i == 3 ? 1.0e7f : 1.0e5f;
        ATA_DAT.damping(i, i) = i == 3 ? 1.0e9f : 2.0e6f;
    }
    STATPAR.ISTATE(ITHRDF) = 1;
    STATPAR.ISTATE(IATA) = 2;
    STATPAR.ISTATE(IMOODF) = 1;
    VESSEL_DAT.reset();
    VESSEL_DAT.DOF6 = 0;
    VESSEL_DAT.mass_r.matrix.resize(3, 3);
    VESSEL_DAT.mass_r.matrix(1, 1) = VESSEL_DAT.mass_r.matrix(2, 2) = 5.0e7f;
    VESSEL_DAT.mass_r.matrix(3, 3) = 3.0e10f;
}

void BM_DPforce_four_thrusters(benchmark::State& state) {
    twelve_lines();
    dp_vessel();
    std::array<float, 3> position{3.0f, -2.0f, 0.05f}, force{};
    const std::array<float, 3> velocity{0.1f, 0.0f, 0.001f};
    int status = 0;
    for (auto _ : state) {
        position[0] += 1e-4f;
        FMTHRU(position, velocity, force, 6, status);
        benchmark::DoNotOptimize(force);
    }
}
BENCHMARK(BM_DPforce_four_thrusters);

void BM_TRACAL_1000s_12_lines_DP(benchmark::State& state) {
    twelve_lines();
    dp_vessel();
    const int nt = transient_points(1000.0f, 0.1f);
    FArray<float> history(nt, 6);
    const std::array<float, 6> start{3.0f, -2.0f, 0.0f, 0.0f, 0.0f, 0.05f};
    const std::array<int, 12> lines{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    const TransientForce force = [](std::span<float> f, std::span<const float> x, std::span<const float> v, int unit,
                                    int& status, std::span<float> tensions) {
        FMTOT(f, x, v, unit, status, tensions);
    };
    UnitList units;
    units(11) = 6;
    int computed = 0, status = 0;
    for (auto _ : state) {
        TransientExtremes extremes;
        extremes.reset_values();
        TRACAL(units, 0.1f, nt, start, history, 12, lines, extremes, computed, status, force);
        benchmark::DoNotOptimize(history.data());
    }
    state.counters["points"] = computed;
    state.counters["status"] = status;
    state.counters["X1_end"] = history(computed, 1);
    state.counters["per_step_us"] = benchmark::Counter(static_cast<double>(computed - 1),
                                                        benchmark::Counter::kIsIterationInvariantRate |
                                                            benchmark::Counter::kInvert);
}
BENCHMARK(BM_TRACAL_1000s_12_lines_DP)->Unit(benchmark::kMillisecond);

// Line 1: an 800 m chain (1000 N/m in water, EA 7.854e8 N) of 40 elements, fairlead 10 m and anchor
// 110 m deep on a flat bed, moved along its tangent by a motion spectrum around 0.6 rad/s.
void BM_SIMPLEDYN_chain_40_elements_100_frequencies(benchmark::State& state) {
    MOORING_DAT.reset();
    SYSDIM.reset();
    SYSDIM.set_limits();
    FArray<int> iseg;
    FArray<float> rseg;
    test::chain_line(40, iseg, rseg);
    std::vector<float> w(100), sx(100);
    for (int i = 0; i < 100; ++i) {
        w[static_cast<std::size_t>(i)] = 0.2f + 0.01f * static_cast<float>(i);
        const float d = (w[static_cast<std::size_t>(i)] - 0.6f) / 0.15f;
        sx[static_cast<std::size_t>(i)] = 2.0f * std::exp(-d * d);
    }
    UnitList units;
    STATPAR.reset();
    float sigt = 0, signt = 0, extt = 0, tzt = 0;
    int status = 0;
    for (auto _ : state) {
        float tstat = 1.0e6f;
        SIMPLEDYN(1, units, 0, 0, 20, tstat, -0.7f, 785.0f, 1.0f, 10.0f, 10800.0f, 100, w, sx, iseg, rseg, 2, 1, 40, 1,
                  0.0f, 10.0f, 110.0f, sigt, signt, extt, tzt, status);
        benchmark::DoNotOptimize(extt);
    }
    state.counters["status"] = status;
    state.counters["sigma_kN"] = sigt / 1000.0f;
    state.counters["extreme_kN"] = extt / 1000.0f;
}
BENCHMARK(BM_SIMPLEDYN_chain_40_elements_100_frequencies)->Unit(benchmark::kMicrosecond);

}  // namespace

// Speed of the static force sum and the equilibrium solver: twelve lines in a spread around the
// vessel, each with a 40-point, two-level tabulated characteristic, and the three lines of the
// OC3-Hywind spar, evaluated at positions the equilibrium solver might try.
#include <benchmark/benchmark.h>

#include <array>
#include <cmath>

#include "linestatics/linestatic_lookup.h"
#include "model/error_reporter.h"
#include "model/fixed_force.h"
#include "model/io_units.h"
#include "model/line_characteristic.h"
#include "model/statpar.h"
#include "model/system_data.h"
#include "statics/equilibrium_solver.h"
#include "statics/mooring_force.h"
#include "statics/total_force.h"
#include "oc3_hywind.h"
#include "twelve_lines.h"

namespace {

using namespace pelhor;

void BM_FMMOOR_12_lines_3dof(benchmark::State& state) {
    bench::twelve_lines();
    std::array<float, 3> position{3.0f, -2.0f, 0.05f};
    std::array<float, 3> force{};
    int status = 0;
    for (auto _ : state) {
        position[0] += 1e-4f;  // a fresh position each time, as the solver's trial steps
        FMMOOR(position, force, 6, status);
        benchmark::DoNotOptimize(force);
    }
}
BENCHMARK(BM_FMMOOR_12_lines_3dof);

void BM_FMMOOR_12_lines_6dof(benchmark::State& state) {
    bench::twelve_lines();
    std::array<float, 6> position{3.0f, -2.0f, 0.5f, 0.02f, -0.01f, 0.05f};
    std::array<float, 6> force{};
    int status = 0;
    for (auto _ : state) {
        position[0] += 1e-4f;
        FMMOOR(position, force, 6, status);
        benchmark::DoNotOptimize(force);
    }
}
BENCHMARK(BM_FMMOOR_12_lines_6dof);

void BM_FMTOT_12_lines_3dof(benchmark::State& state) {
    bench::twelve_lines();
    STATPAR.ISTATE(IMOODF) = 1;
    set_fixedforce(std::array<float, 3>{1.0e5f, 0, 0}, {});
    std::array<float, 3> position{3.0f, -2.0f, 0.05f};
    const std::array<float, 3> velocity{};
    std::array<float, 3> force{};
    int status = 0;
    for (auto _ : state) {
        position[0] += 1e-4f;
        FMTOT(force, position, velocity, 6, status);
        benchmark::DoNotOptimize(force);
    }
}
BENCHMARK(BM_FMTOT_12_lines_3dof);

// One solution from the origin under a fixed force northwards.
void eqlsolve_from_origin(benchmark::State& state, float north) {
    STATPAR.ISTATE(IMOODF) = 1;
    set_fixedforce(std::array<float, 3>{north, 0, 0}, {});
    const std::array<float, 3> start{};
    std::array<float, 3> position{};
    int status = 0;
    for (auto _ : state) {
        EQLSOLVE(3, start, position, IOUNITS.units, status);
        benchmark::DoNotOptimize(position);
    }
    state.counters["X1"] = position[0];
    state.counters["status"] = status;
}

void BM_EQLSOLVE_12_lines_3dof(benchmark::State& state) {
    bench::twelve_lines();
    eqlsolve_from_origin(state, 5.0e5f);
}
BENCHMARK(BM_EQLSOLVE_12_lines_3dof);

// The OC3-Hywind spar's three lines: one force evaluation at positions near the equilibrium under
// 800 kN along the first line (about the rated rotor thrust), and the solution from the origin.
void BM_FMTOT_oc3_3dof(benchmark::State& state) {
    bench::oc3_hywind();
    STATPAR.ISTATE(IMOODF) = 1;
    set_fixedforce(std::array<float, 3>{8.0e5f, 0, 0}, {});
    std::array<float, 3> position{21.0f, 0.5f, 0.01f};
    const std::array<float, 3> velocity{};
    std::array<float, 3> force{};
    int status = 0;
    int step = 0;
    for (auto _ : state) {
        // a fresh position each time within 0.1 m, as the solver's trial and Jacobian steps
        position[0] = 21.0f + 1e-4f * static_cast<float>(step++ % 1000);
        FMTOT(force, position, velocity, 6, status);
        benchmark::DoNotOptimize(force);
    }
}
BENCHMARK(BM_FMTOT_oc3_3dof);

void BM_EQLSOLVE_oc3_3dof(benchmark::State& state) {
    bench::oc3_hywind();
    eqlsolve_from_origin(state, 8.0e5f);
}
BENCHMARK(BM_EQLSOLVE_oc3_3dof);

}  // namespace

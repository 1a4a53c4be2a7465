// Speed of the static force sum and the equilibrium solver: twelve lines in a spread around the
// vessel, each with a 40-point, two-level tabulated characteristic, evaluated at positions the
// equilibrium solver might try.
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

namespace {

using namespace pelhor;

void twelve_lines() {
    MOORING_DAT.reset();
    SYSDIM.reset();
    SYSDIM.set_limits();
    MOORING_DAT.npocha(1) = 40;
    MOORING_DAT.nvl(1) = 2;
    MOORING_DAT.tpx3(1) = 10;
    MOORING_DAT.x3ganc(1) = 110;
    FArray<float> xl(40, 2), t(40, 2), tx(40, 2), ty(40, 2), tz(40, 2), ta(40, 2), sl(40, 2);
    for (int k = 1; k <= 2; ++k) {
        for (int i = 1; i <= 40; ++i) {
            const float x = 500.0f + 10.0f * i;
            const float h = 2.0e3f * (i * i) * (k == 1 ? 1.0f : 1.1f);
            xl(i, k) = x;
            tx(i, k) = h;
            ty(i, k) = 0;
            tz(i, k) = 4.0e5f + 1.0e4f * i;
            t(i, k) = std::sqrt(h * h + tz(i, k) * tz(i, k));
            ta(i, k) = 0.8f * h;
            sl(i, k) = 400 + 5.0f * i;
        }
    }
    const float zl[2] = {100, 110};
    for (int n = 1; n <= 12; ++n) {
        MOORING_DAT.lichar(n) = 1;
        MOORING_DAT.intact(n) = 1;
        MOORING_DAT.line_list(n) = n;
        const float a = 0.5236f * (n - 1) + 0.2f;
        MOORING_DAT.tpx1(n) = 60 * std::cos(a);
        MOORING_DAT.tpx2(n) = 20 * std::sin(a);
        MOORING_DAT.x1ganc(n) = 760 * std::cos(a);
        MOORING_DAT.x2ganc(n) = 740 * std::sin(a);
        set_characteristic(n, zl, xl, &t, &tx, &ty, &tz, &ta, &sl);
    }
    SYSDIM.lines_in_use = 12;
    ERRCLR();
}

void BM_FMMOOR_12_lines_3dof(benchmark::State& state) {
    twelve_lines();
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
    twelve_lines();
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
    twelve_lines();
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

// One solution from the origin under 500 kN northwards.
void BM_EQLSOLVE_12_lines_3dof(benchmark::State& state) {
    twelve_lines();
    STATPAR.ISTATE(IMOODF) = 1;
    set_fixedforce(std::array<float, 3>{5.0e5f, 0, 0}, {});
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
BENCHMARK(BM_EQLSOLVE_12_lines_3dof);

}  // namespace

// Speed of the mooring force: twelve lines in a spread around the vessel, each with a 40-point,
// two-level characteristic, evaluated at a position the equilibrium solver might try.
#include <benchmark/benchmark.h>

#include <array>
#include <cmath>

#include "linestatics/catenary_line.h"
#include "linestatics/finite_element_characteristic.h"
#include "linestatics/finite_element_line.h"
#include "linestatics/linestatic_lookup.h"
#include "linestatics/mooring_force.h"
#include "model/error_reporter.h"
#include "model/io_units.h"
#include "model/line_characteristic.h"
#include "model/system_data.h"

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

// The chain of the catenary tests: one segment of 800 m, 0.1 m diameter, E 1e11 N/m2, 1000 N/m in
// water, 20 elements, flat bed, fairlead 10 m and anchor 110 m deep.
void chain() {
    MOORING_DAT.reset();
    MOORING_DAT.nel(1) = 20;
    MOORING_DAT.nea(1) = 1;
    MOORING_DAT.sleng(1) = 800;
    MOORING_DAT.dia(1) = 0.1f;
    MOORING_DAT.emod(1) = 1.0e11f;
    MOORING_DAT.emfact(1) = 1;
    MOORING_DAT.uwiw(1) = 1000;
    MOORING_DAT.watfac(1) = 0.87f;
    MOORING_DAT.npocha(1) = 40;
    MOORING_DAT.nseg(1) = 1;
    MOORING_DAT.firstseg(1) = 1;
    MOORING_DAT.ibotco(1) = 1;
    MOORING_DAT.tpx3(1) = 10;
    MOORING_DAT.x3ganc(1) = 110;
    MOORING_DAT.tmax(1) = 2.0e6f;
}

void BM_LICON1_chain(benchmark::State& state) {
    chain();
    FArray<float> coords, tension, angle, shortfall;
    for (auto _ : state) {
        float xhor = 0, tens = 1.0e6f, th, tv, susp, grounded = 0, tanch, fangle = 0;
        int touchdown = 0;
        const int status = LICON1(1, 110, 10, 1, 0, 1, 0, 0, MOORING_DAT.seg_int, MOORING_DAT.seg_real, 1, 0,
                                  MOORING_DAT.buoy_int, MOORING_DAT.buoy_real, 0, {}, {}, {}, 1025, coords, tension,
                                  angle, shortfall, xhor, tens, th, tv, susp, grounded, tanch, 0, fangle, touchdown, 6);
        benchmark::DoNotOptimize(status);
        benchmark::DoNotOptimize(xhor);
    }
}
BENCHMARK(BM_LICON1_chain);

void BM_LICHAR_chain_40_points(benchmark::State& state) {
    chain();
    CharacteristicColumns columns;
    for (auto _ : state) {
        const int status = LICHAR(1, 1, 0, 0, 0, 0, {}, {}, {}, 1025, columns, 0, IOUNITS);
        benchmark::DoNotOptimize(status);
        benchmark::DoNotOptimize(columns.xl.data());
    }
}
BENCHMARK(BM_LICHAR_chain_40_points);

// The same chain as a finite-element characteristic of 80 elements (maximum tension 1000 kN): one
// 40-point table, each point continued from the one above.
void BM_LICHA2_chain_80_elements_40_points(benchmark::State& state) {
    chain();
    MOORING_DAT.nel(1) = 80;
    MOORING_DAT.linpty(1) = 3;
    MOORING_DAT.tmax(1) = 1.0e6f;
    MOORING_DAT.lichar(1) = 1;
    FE_LINE_STATE.reset();
    CharacteristicColumns columns;
    for (auto _ : state) {
        const int status = LICHA2(1, 0, {}, {}, {}, 0, 100, columns, 0, IOUNITS);
        benchmark::DoNotOptimize(status);
        benchmark::DoNotOptimize(columns.xl.data());
    }
}
BENCHMARK(BM_LICHA2_chain_80_elements_40_points)->Unit(benchmark::kMillisecond);

}  // namespace

// Speed of the catenary line configuration and of the characteristic generation of a chain.
#include <benchmark/benchmark.h>

#include "linestatics/catenary_line.h"
#include "linestatics/finite_element_characteristic.h"
#include "linestatics/finite_element_line.h"
#include "linestatics/linestatic_lookup.h"
#include "model/error_reporter.h"
#include "model/io_units.h"
#include "model/line_characteristic.h"
#include "model/system_data.h"

namespace {

using namespace pelhor;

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

// A buoyed line on a flat bed: 1106.2 m of chain at the anchor, an 802.3 kN buoy, 2733 m of wire, from
// an anchor 1331.51 m deep to a fairlead 23.97 m deep, up to 3000 kN: a 40-point table whose slack
// rows lie on the bed on both sides of the buoy.
void BM_LICHAR_buoyed_line_40_points(benchmark::State& state) {
    MOORING_DAT.reset();
    const float chain_dia = 0.1f, wire_dia = 0.08f;
    const float length[2] = {1106.2f, 2733.0f}, weight[2] = {877.0f, 541.0f}, dia[2] = {chain_dia, wire_dia};
    for (int s = 1; s <= 2; ++s) {
        MOORING_DAT.nel(s) = s == 1 ? 40 : 80;
        MOORING_DAT.nea(s) = 1;
        MOORING_DAT.sleng(s) = length[s - 1];
        MOORING_DAT.dia(s) = dia[s - 1];
        MOORING_DAT.emod(s) = 1.0e11f;
        MOORING_DAT.emfact(s) = 1;
        MOORING_DAT.uwiw(s) = weight[s - 1];
        MOORING_DAT.watfac(s) = 0.87f;
    }
    MOORING_DAT.ibuoy(2) = 1;
    MOORING_DAT.nfz(1) = 1;
    MOORING_DAT.zbuoy(1, 1) = 0.0f;
    MOORING_DAT.fbuoy(1, 1) = -802300.0f;
    SYSDIM.buoys_in_use = 1;
    MOORING_DAT.npocha(1) = 40;
    MOORING_DAT.nseg(1) = 2;
    MOORING_DAT.firstseg(1) = 1;
    MOORING_DAT.ibotco(1) = 1;
    MOORING_DAT.tpx3(1) = 23.97f;
    MOORING_DAT.x3ganc(1) = 1331.51f;
    MOORING_DAT.tmax(1) = 3.0e6f;
    MOORING_DAT.linpty(1) = 2;
    MOORING_DAT.lichar(1) = 1;
    CharacteristicColumns columns;
    for (auto _ : state) {
        const int status = LICHAR(1, 1, 0, 0, 1, 0, {}, {}, {}, 1025, columns, 0, IOUNITS);
        benchmark::DoNotOptimize(status);
        benchmark::DoNotOptimize(columns.xl.data());
    }
}
BENCHMARK(BM_LICHAR_buoyed_line_40_points)->Unit(benchmark::kMillisecond);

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

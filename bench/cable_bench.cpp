// One static solution of a suspended chain by the cable solver: a 600 m line of 500 N/m in water,
// EA 5e8 N, 20 elements, ends 500 m apart horizontally and 300 m vertically, started from the
// straight chord with the parameters of the finite-element line configuration.
#include <benchmark/benchmark.h>

#include "cable/cable_solver.h"

namespace {

using namespace pelhor;

CableModel suspended_chain() {
    const int nel = 20;
    CableModel m;
    m.nel = nel;
    m.nnod = nel + 1;
    m.coor.resize(3, m.nnod);
    for (int n = 1; n <= m.nnod; ++n) {
        const double f = double(n - 1) / nel;
        m.coor(1, n) = 500.0 * f;
        m.coor(3, n) = -400.0 + 300.0 * f;
    }
    m.inod.resize(2, nel);
    for (int e = 1; e <= nel; ++e) {
        m.inod(1, e) = e;
        m.inod(2, e) = e + 1;
    }
    m.icrsmt.assign(nel, 1);
    m.eleng.assign(nel, 600.0f / nel);
    m.ea = {5e8f};
    m.crsrec.resize(6, 1);
    m.crsrec(1, 1) = 500.0f;
    m.dofcode.resize(3, m.nnod);
    for (int k = 1; k <= 3; ++k) {
        m.dofcode(k, 1) = 1;
        m.dofcode(k, m.nnod) = 1;
    }
    m.contact.assign(nel, 1);
    m.ndof = 3 * m.nnod;
    m.ieqn.resize(3, m.nnod);
    int npres = 0, nfix = 0;
    DOFNUM(m.dofcode.span(), m.ndof, m.ieqn.span(), m.neq, npres, nfix);
    BANDWD(m.inod, m.nel, m.ieqn, 2, 6, m.nband);
    return m;
}

CableControl line_control() {
    CableControl c;
    for (int p = 0; p < 2; ++p) {
        c.ipar[3 * p] = 100;
        c.ipar[3 * p + 2] = 2;
        c.rpar[5 * p + 2] = 3;
        c.rpar[5 * p + 4] = -1;
        c.incpar[4 * p] = 0.05f;
        c.incpar[4 * p + 1] = 0.001f;
        c.incpar[4 * p + 2] = 0.01f;
        c.incpar[4 * p + 3] = 0.25f;
    }
    return c;
}

void BM_SuspendedChain(benchmark::State& state) {
    const CableModel start = suspended_chain();
    const CableControl control = line_control();
    CableModel m = start;
    CableWork work;
    int iterations = 0, status = 0;
    for (auto _ : state) {
        state.PauseTiming();
        m.coor = start.coor;
        state.ResumeTiming();
        RUKA_CASANA(m, control, work, iterations, status);
        benchmark::DoNotOptimize(m.coor.data());
    }
    if (status != 0) state.SkipWithError("no equilibrium");
    state.counters["newton_iterations"] = iterations;
}
BENCHMARK(BM_SuspendedChain)->Unit(benchmark::kMicrosecond);

}  // namespace

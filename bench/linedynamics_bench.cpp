// Factorisation and solution of the complex frequency-domain system of one line by the skyline
// solver: a chain of nel bar elements (both ends driven) with random positive definite element
// stiffness and mass, K (1 - i w beta) - w^2 M, one right-hand side. The work grows with the number of
// elements (fixed column heights), so the time per element stays flat. Each iteration restores the
// matrix from a copy (part of the measured time, a small share of it).
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "linedynamics/skyline_assembly.h"
#include "linedynamics/skyline_solver.h"
#include "linedynamics/system_assembly.h"

namespace {

using namespace pelhor;

struct LineSystemOfSize {
    SkylineTopology topology;
    std::vector<double> a, b;
    int neq = 0;
};

LineSystemOfSize make_system(int nel) {
    LineSystemOfSize s;
    FArray<int> ictrl(100);
    ictrl(69) = nel;
    int status = 0;
    BUILDFEM(ictrl, s.topology, -1, status);
    SkylineTopology& t = s.topology;
    s.neq = t.SOLCTL(11);
    std::vector<double> K(static_cast<std::size_t>(t.SOLCTL(12)), 0.0), M(K.size(), 0.0);
    std::vector<double> rhs(6 * static_cast<std::size_t>(s.neq), 0.0);
    std::mt19937 rng(17);
    std::uniform_real_distribution<double> u(-1.0, 1.0);
    std::vector<double> em(36);
    for (int e = 1; e <= nel; ++e) {
        for (double scale : {1e6, 100.0}) {
            double r[36];
            for (double& v : r) v = u(rng);
            for (int c = 0; c < 6; ++c) {
                for (int i = 0; i < 6; ++i) {
                    double sum = i == c ? 6.0 : 0.0;
                    for (int k = 0; k < 6; ++k) sum += r[6 * k + i] * r[6 * k + c];
                    em[static_cast<std::size_t>(6 * c + i)] = scale * sum;
                }
            }
            ADDEM(em, t.CCOEF, t.SOLCTL, t.MPNDOF, t.MEQNO, t.MPENOD, t.MENOD, t.MPMCEQ, t.MCDOF, t.MSKY, e, 6, -1, 0,
                  scale > 1.0 ? K : M, rhs, t.IWORK, status);
        }
    }
    const double w = 0.7, beta = 0.05;
    s.a.resize(2 * K.size());
    for (std::size_t i = 0; i < K.size(); ++i) {
        s.a[2 * i] = K[i] - w * w * M[i];
        s.a[2 * i + 1] = -w * beta * K[i];
    }
    s.b.assign(2 * static_cast<std::size_t>(s.neq), 1.0);
    return s;
}

void BM_ComsolLineProfile(benchmark::State& state) {
    const int nel = static_cast<int>(state.range(0));
    const LineSystemOfSize s = make_system(nel);
    std::vector<double> a(s.a.size()), b(s.b.size());
    int status = 0;
    for (auto _ : state) {
        a = s.a;
        b = s.b;
        COMSOL(a, b, s.topology.MSKY, 1e-6, 2 * s.neq, 1, -1, 3, status);
        benchmark::DoNotOptimize(b.data());
    }
    if (status != 0) state.SkipWithError("COMSOL failed");
    state.SetComplexityN(nel);
    state.counters["time_per_element"] =
        benchmark::Counter(static_cast<double>(nel), benchmark::Counter::kIsIterationInvariantRate |
                                                         benchmark::Counter::kInvert);
}
BENCHMARK(BM_ComsolLineProfile)->Arg(100)->Arg(200)->Arg(400)->Arg(800)->Arg(1600)->Complexity(benchmark::oN);

}  // namespace

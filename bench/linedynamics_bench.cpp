// Factorisation and solution of the complex frequency-domain system of one line by the skyline
// solver: a chain of nel bar elements (both ends driven) with random positive definite element
// stiffness and mass, K (1 - i w beta) - w^2 M, one right-hand side. The work grows with the number of
// elements (fixed column heights), so the time per element stays flat. Each iteration restores the
// matrix from a copy (part of the measured time, a small share of it).
#include <benchmark/benchmark.h>

#include <cmath>
#include <complex>
#include <random>
#include <vector>

#include "cable/suspended_chain.h"
#include "linedynamics/element_driver.h"
#include "linedynamics/line_model.h"
#include "linedynamics/sea_state.h"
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

// The suspended chain of the line-model tests (600 m of 500 N/m in water, EA 5e8 N, fairlead 500 m out
// and 300 m above the anchor 400 m deep) in nel elements (100 unless given), its static shape and tensions from the cable
// solver; D 0.1 m, CDn 2.4, CDt 1.15. The vessel's unit surge and 0.5 heave transfer functions; 50
// analysis frequencies 0.30 ... 1.28 rad/s under a JONSWAP sea of Hs 4 m, Tp 10 s (gamma 3.3).
struct ChainLine {
    int nel;
    FArray<int> iseg = FArray<int>(5, 1), ibuoy = FArray<int>(2, 20);
    FArray<float> rseg = FArray<float>(29, 1), rbuoy = FArray<float>(17, 20), xyz, current;
    std::vector<float> tension, vespos = std::vector<float>(6, 0.0f);
    std::vector<float> freves = {0.1f, 0.5f, 1.0f, 1.5f, 2.0f}, dirves = {0.0f, 3.1415927f}, frqlst, splst;
    FArray<std::complex<float>> tfves = FArray<std::complex<float>>(5, 2, 6);
    bool ok = false;

    explicit ChainLine(int elements = 100)
        : nel(elements), xyz(3, elements + 1), current(3, elements + 1), tension(static_cast<std::size_t>(elements) + 1) {
        CableModel c = test::chain(nel, 600.0f, 500.0f, 5e8f, 0.0, -400.0, 500.0, -100.0);
        CableWork work;
        int iterations = 0, status = 99;
        RUKA_CASANA(c, test::line_control(), work, iterations, status);
        ok = status == 0;
        tension[0] = static_cast<float>(std::hypot(c.elforc(1, 1), c.elforc(2, 1), c.elforc(3, 1)));
        for (int n = 2; n <= nel + 1; ++n) {
            tension[static_cast<std::size_t>(n - 1)] =
                static_cast<float>(std::hypot(c.elforc(4, n - 1), c.elforc(5, n - 1), c.elforc(6, n - 1)));
        }
        // the cable solver's axes (z up) to the program's (X2, X3 reversed), the fairlead at the vessel
        for (int n = 1; n <= nel + 1; ++n) {
            xyz(1, n) = static_cast<float>(c.coor(1, n) - 500.0);
            xyz(2, n) = static_cast<float>(-c.coor(2, n));
            xyz(3, n) = static_cast<float>(-c.coor(3, n));
        }
        iseg(2, 1) = nel;
        iseg(4, 1) = 1;
        const float row[8] = {600.0f, 0.1f, 5e8f / (0.01f * 0.7853982f), 1.0f, 500.0f, 0.87f, 2.4f, 1.15f};
        for (int k = 1; k <= 8; ++k) rseg(k, 1) = row[k - 1];
        for (int f = 1; f <= 5; ++f) {
            for (int d = 1; d <= 2; ++d) {
                tfves(f, d, 1) = {1.0f, 0.0f};
                tfves(f, d, 3) = {0.5f, 0.0f};
            }
        }
        // JONSWAP, scaled to m0 = Hs^2/16 on the analysis frequencies
        const double wp = 2 * 3.14159265 / 10.0;
        double m0 = 0.0;
        std::vector<double> s;
        for (int k = 0; k < 50; ++k) {
            const double w = 0.30 + 0.02 * k;
            const double sigma = w <= wp ? 0.07 : 0.09;
            const double r = std::exp(-std::pow(w - wp, 2) / (2 * sigma * sigma * wp * wp));
            s.push_back(std::pow(w, -5) * std::exp(-1.25 * std::pow(wp / w, 4)) * std::pow(3.3, r));
            m0 += (k == 0 || k == 49 ? 0.5 : 1.0) * 0.02 * s.back();
            frqlst.push_back(static_cast<float>(w));
        }
        for (double v : s) splst.push_back(static_cast<float>(v * 1.0 / m0));  // Hs^2/16 = 1
        splst.resize(100, 0.0f);
    }
};

// The time should grow linearly with the number of elements (argument).
void BM_VanadmChain(benchmark::State& state) {
    const int nel = static_cast<int>(state.range(0));
    ChainLine line(nel);
    if (!line.ok) state.SkipWithError("cable solver failed");
    const std::size_t nnod = static_cast<std::size_t>(nel) + 1;
    std::vector<float> tsig(nnod), tsigf(nnod), textr(nnod), tzt(nnod);
    int status = 0;
    VANADM_STATE.reset();
    for (auto _ : state) {
        VANADM(tsig, tsigf, textr, tzt, 10800.0f, line.vespos, 0.0f, 1, line.iseg, line.rseg, line.xyz, line.tension,
               line.ibuoy, line.rbuoy, line.current, 1, line.tfves, line.freves, line.dirves, line.frqlst, line.splst,
               SeaNamed{}, 1000.0f, 400.0f, 0.0f, 0, -1, status);
        benchmark::DoNotOptimize(tsig.data());
    }
    if (status != 0) state.SkipWithError("VANADM failed");
    state.counters["tsig_top"] = tsig[nnod - 1];
    state.SetComplexityN(nel);
}
BENCHMARK(BM_VanadmChain)->Arg(50)->Arg(100)->Arg(200)->Arg(400)->Arg(800)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

// The chain's model as VANADM builds it, with the sea state prepared.
struct ChainModel {
    FArray<int> ICTRL, IPARA, IPARB, IHYD, NODFLG;
    FArray<float> RPARB, RPARA;
    ElementModel model;
    SkylineTopology topology;
    LineSystem system;
    SeaStateWork w;
    int status = 0;
    explicit ChainModel(const ChainLine& l) {
        element_model_control(l.iseg, 1, 0, ICTRL);
        FEMPAR(ICTRL, IPARA, IPARB, IHYD, RPARB, RPARA, NODFLG, 1000.0f, l.frqlst, 50);
        LineInput in;
        in.ISEG = l.iseg;
        in.RSEG = l.rseg;
        in.IBUOY = l.ibuoy;
        in.RBUOY = l.rbuoy;
        in.coordinates = l.xyz;
        in.tensions.resize(101);
        for (int n = 1; n <= 101; ++n) in.tensions(n) = l.tension[static_cast<std::size_t>(n - 1)];
        in.node_vector = l.current;
        in.depth = 1000.0f;
        in.zref = 400.0f;
        size_element_model(ICTRL, model);
        status = INISYS(ICTRL, model, in, -1);
        if (status == 0) BUILDFEM(ICTRL, topology, -1, status);
        if (status == 0) BUILDSYS(ICTRL, topology, model, l.ibuoy, l.rbuoy, system, -1, status);
        FArray<std::complex<float>> tfv;
        FArray<float> frev, dirv, fre(5), dir(2);
        for (int k = 1; k <= 5; ++k) fre(k) = l.freves[static_cast<std::size_t>(k - 1)];
        for (int k = 1; k <= 2; ++k) dir(k) = l.dirves[static_cast<std::size_t>(k - 1)];
        FEMARR(tfv, frev, dirv, l.tfves, fre, dir);
        std::vector<double> spwave(l.splst.begin(), l.splst.end());
        if (status == 0) {
            prepare_sea_state(ICTRL, topology, model, NODFLG, IPARA, RPARA, spwave, tfv, frev, dirv, 0.0f, w, -1,
                              status);
        }
    }
};

void BM_Fd1seaOneIteration(benchmark::State& state) {
    ChainLine line;
    ChainModel m(line);
    if (!line.ok || m.status != 0) state.SkipWithError("model set-up failed");
    // the iterations of the two passes, as the sea-state driver runs them
    int first = 0, second = 0, status = 0;
    FD1SEA(m.ICTRL, m.topology, m.model, m.system, m.IPARA, m.IPARB, m.IHYD, m.RPARA, m.w, first, -1, status);
    std::vector<float> r1(101), r2(101), r3(101), r4(101);
    PRINFD_PEL(r1, r2, r3, r4, 10800.0f, m.topology, m.system, m.IPARB, m.w, -1, status);
    const float c = 0.5f * (r3[100] / r1[100]) * (r3[100] / r1[100]);
    for (double& s : m.w.SPWAVE) s *= c;
    FD1SEA(m.ICTRL, m.topology, m.model, m.system, m.IPARA, m.IPARB, m.IHYD, m.RPARA, m.w, second, -1, status);
    m.IPARB(14) = 1;
    for (auto _ : state) {
        int iterations = 0;
        FD1SEA(m.ICTRL, m.topology, m.model, m.system, m.IPARA, m.IPARB, m.IHYD, m.RPARA, m.w, iterations, -1, status);
        benchmark::DoNotOptimize(m.w.DISP.data());
    }
    state.counters["iterations_first_pass"] = first;
    state.counters["iterations_second_pass"] = second;
    state.counters["time_per_frequency"] =
        benchmark::Counter(50.0, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Fd1seaOneIteration)->Unit(benchmark::kMillisecond);

}  // namespace

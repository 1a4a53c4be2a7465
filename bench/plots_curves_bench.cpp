// Distances between curves: the minimum distance in space between two curves of 250 nodes (every one
// of the 249 x 249 segment pairs is measured).
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "plots/curves/curve_distances.h"

namespace {

// Two 800 m lines sagging in catenary-like shapes, crossing each other in plan at about 40 degrees.
std::vector<float> line(float angle, float offset) {
    std::vector<float> p;
    for (int k = 0; k < 250; ++k) {
        const float s = 800.0f * static_cast<float>(k) / 249.0f;
        p.push_back(offset + s * std::cos(angle));
        p.push_back(s * std::sin(angle));
        p.push_back(10.0f + 100.0f * (1.0f - std::cosh((s - 400.0f) / 400.0f) / std::cosh(1.0f)));
    }
    return p;
}

void BM_DIST2L_250x250(benchmark::State& state) {
    const auto a = line(0.0f, 0.0f), b = line(0.7f, 100.0f);
    pelhor::CurveDistance r;
    int status = 0;
    for (auto _ : state) {
        pelhor::DIST2L(6, a, b, 1, 1, 250, 250, r, status);
        benchmark::DoNotOptimize(r.distance);
    }
}
BENCHMARK(BM_DIST2L_250x250)->Unit(benchmark::kMillisecond);

}  // namespace

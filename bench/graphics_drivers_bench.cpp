// One full-page PostScript plot of a 10,000-point polyline: open, one picture of LINE calls, release,
// written to a temporary file.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <string>

#include "graphics/core/devices.h"
#include "graphics/core/lines.h"
#include "graphics/core/package_state.h"
#include "graphics/core/pictures.h"
#include "graphics/drivers/install.h"

namespace {

void BM_PostScriptPolylinePage(benchmark::State& state) {
    using namespace pelhor;
    const std::string name = (std::filesystem::temp_directory_path() / ("pelhor_bench_" + std::to_string(::getpid()) + ".ps")).string();
    install_graphics_drivers();
    KAVI();
    for (auto _ : state) {
        const int handle = DEVFIL(90, name, static_cast<int>(name.size()));
        const std::array<int, 5> options{handle, 0, 1, 4, 0};
        NITOPT(options, 5);
        NITDEV(90);
        BGNPIC(1);
        LINE(0.0f, 0.5f, 0);
        for (int k = 1; k < 10000; ++k) {
            const float x = 1.4f * static_cast<float>(k) / 10000.0f;
            LINE(x, 0.5f + 0.4f * std::sin(40.0f * x), 1);
        }
        ENDPIC();
        RLSDEV(90);
        ::close(handle);
    }
    std::filesystem::remove(name);
}
BENCHMARK(BM_PostScriptPolylinePage)->Unit(benchmark::kMillisecond);

}  // namespace

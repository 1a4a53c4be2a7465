// One full-page PostScript plot of a 10,000-point polyline: open, one picture of LINE calls, release,
// written to a temporary file; a diagram-layer smooth curve through 10,000 points; and a 10,000-point
// polyline into a screen window in memory.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "graphics/core/devices.h"
#include "graphics/core/diagram/axes.h"
#include "graphics/core/diagram/curves.h"
#include "graphics/core/lines.h"
#include "graphics/core/package_state.h"
#include "graphics/core/pictures.h"
#include "graphics/drivers/install.h"
#include "graphics/drivers/screen/memory_display.h"

namespace {

// Opens device 90 on a new file and begins picture 1; returns the file's handle.
int open_page(const std::string& name) {
    using namespace pelhor;
    const int handle = DEVFIL(90, name, static_cast<int>(name.size()));
    const std::array<int, 5> options{handle, 0, 1, 4, 0};
    NITOPT(options, 5);
    NITDEV(90);
    BGNPIC(1);
    return handle;
}

void BM_PostScriptPolylinePage(benchmark::State& state) {
    using namespace pelhor;
    const std::string name = (std::filesystem::temp_directory_path() / ("pelhor_bench_" + std::to_string(::getpid()) + ".ps")).string();
    install_graphics_drivers();
    KAVI();
    for (auto _ : state) {
        const int handle = open_page(name);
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

// PLOSMO through 10,000 points with 2 pieces per interval on a PostScript page, open to release.
void BM_DiagramSmoothCurvePage(benchmark::State& state) {
    using namespace pelhor;
    const std::string name = (std::filesystem::temp_directory_path() / ("pelhor_bench_smooth_" + std::to_string(::getpid()) + ".ps")).string();
    install_graphics_drivers();
    KAVI();
    std::vector<float> x(10000), y(10000);
    for (std::size_t k = 0; k < x.size(); ++k) {
        x[k] = static_cast<float>(k) / 1000.0f;
        y[k] = std::sin(4.0f * x[k]) + 0.1f * std::sin(37.0f * x[k]);
    }
    for (auto _ : state) {
        const int handle = open_page(name);
        DEFAX(0.0f, 10.0f, 1.0f, 1);
        DEFAX(-1.5f, 1.5f, 0.5f, 2);
        PLOSMO(x, y, 10000, 2, 1);
        ENDPIC();
        RLSDEV(90);
        ::close(handle);
    }
    std::filesystem::remove(name);
}
BENCHMARK(BM_DiagramSmoothCurvePage)->Unit(benchmark::kMillisecond);

// A 10,000-point polyline into the screen's 1125 x 869 window 1 on the memory backend, one picture.
void BM_ScreenPolylineMemoryWindow(benchmark::State& state) {
    using namespace pelhor;
    install_graphics_drivers();
    screen::set_active_display(std::make_unique<screen::MemoryDisplay>());
    KAVI();
    const std::array<int, 10> options{0, 0, 10, 120, 14, 99, 0, -1, 0, 15};
    NITOPT(options, 10);
    NITDEV(72);
    for (auto _ : state) {
        BGNPIC(1);
        LINE(0.0f, 0.5f, 0);
        for (int k = 1; k < 10000; ++k) {
            const float x = 1.29f * static_cast<float>(k) / 10000.0f;
            LINE(x, 0.5f + 0.4f * std::sin(40.0f * x), 1);
        }
        ENDPIC();
    }
    RLSDEV(72);
    screen::set_active_display(nullptr);
}
BENCHMARK(BM_ScreenPolylineMemoryWindow)->Unit(benchmark::kMillisecond);

}  // namespace

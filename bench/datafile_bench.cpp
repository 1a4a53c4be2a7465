// Word transfers of the data files: one-word reads at random pointers of a file that fits the buffer
// pool and of one 16 times larger (every read then looks up, steals and reads a block), and long
// reads that go straight to the file.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "datafile/buffer_pool.h"
#include "datafile/control.h"
#include "datafile/md_transfer.h"
#include "datafile/setup.h"
#include "services/files.h"

namespace {

using namespace pelhor;

// Starts the system with its scratch files in a folder of their own and writes `words` words to
// MD-file 1 (the pool holds 968 blocks of 1024 words).
void start(int words) {
    static std::string folder;
    if (folder.empty()) {
        std::string templ = (std::filesystem::temp_directory_path() / "pelhor_bench_XXXXXX").string();
        folder = ::mkdtemp(templ.data());
        setenv("TMPDIR", folder.c_str(), 1);
        scrnam_reset();
    }
    CLOS02();
    DHS_DAT().reset();
    auto& c = DHS_DAT();
    c.IPSWAL = c.IPSWCD = c.IPSWMD = -1;
    const int mnws[] = {1}, mmdfu[] = {32}, mcdfu[] = {30, 31};
    int mxphys[] = {0};
    MDOP00(1, 1024, mnws, mmdfu, mxphys);
    CDOP00(30, 1024, mcdfu);
    BUOP01();
    std::vector<std::int32_t> chunk(1 << 16);
    for (int ip = 1; ip <= words;) {
        const int n = std::min<int>(static_cast<int>(chunk.size()), words - ip + 1);
        for (int i = 0; i < n; ++i) chunk[static_cast<std::size_t>(i)] = ip + i;
        MAWS02(1, ip, n, chunk);
    }
    CLOS02();
}

void random_single_reads(benchmark::State& state, int words) {
    start(words);
    std::mt19937 rng(42);
    std::vector<std::int32_t> one(1);
    for (auto _ : state) {
        int ip = 1 + static_cast<int>(rng() % static_cast<std::uint32_t>(words));
        MARS02(1, ip, 1, one);
        benchmark::DoNotOptimize(one[0]);
    }
    if (DHS_DAT().IERR != 0) state.SkipWithError("transfer failed");
    state.SetItemsProcessed(state.iterations());
    state.SetBytesProcessed(state.iterations() * 4);
}

// 500 blocks: every block stays in the pool.
void BM_RandomWordPooled(benchmark::State& state) { random_single_reads(state, 500 * 1024); }
// 8000 blocks, 16 times as many: most reads bring a block in.
void BM_RandomWordLargeFile(benchmark::State& state) { random_single_reads(state, 16 * 500 * 1024); }

void BM_DirectRead20000(benchmark::State& state) {
    const int words = 4000 * 1024;
    start(words);
    std::mt19937 rng(7);
    std::vector<std::int32_t> run(20000);
    for (auto _ : state) {
        int ip = 1 + static_cast<int>(rng() % 3900) * 1024;
        MARS02(1, ip, 20000, run);
        benchmark::DoNotOptimize(run[19999]);
    }
    if (DHS_DAT().IERR != 0) state.SkipWithError("transfer failed");
    state.SetItemsProcessed(state.iterations() * 20000);
    state.SetBytesProcessed(state.iterations() * 20000 * 4);
}

BENCHMARK(BM_RandomWordPooled);
BENCHMARK(BM_RandomWordLargeFile);
BENCHMARK(BM_DirectRead20000);

}  // namespace

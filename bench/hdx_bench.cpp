// The hydrodynamic results file: the opening of a formatted file of 200 frequencies x 36 headings x 2
// bodies (the copy of every record into the scratch direct-access file, in MB/s of the file) and the
// reading call of the motion transfer functions of body 1 on it.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <array>
#include <complex>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "datafile/control.h"
#include "datafile/md_file.h"
#include "interfacefile/toolkit.h"
#include "services/files.h"
#include "services/messag.h"
#include "services/text.h"
#include "services/units.h"
#include "vesseldata/hdx_file.h"
#include "vesseldata/hdx_readers.h"

namespace {

using namespace pelhor;

// These counts set the size of the file: 200 x 36 = 7200 WDRESREF records, each followed by one
// W1MOTION record per body, 14,400 in all.
constexpr int frequencies = 200, headings = 36, bodies = 2;

// A count-carrying record: the name, words 1-4 in 1P,4E16.8, the rest four to a continuation line.
void record(std::ofstream& out, const char* name, std::vector<float> words) {
    // The count goes in front and includes itself: the four values of WGLOBDEF become five words
    // starting with 5, so the fifth falls on a continuation line.
    words.insert(words.begin(), static_cast<float>(words.size() + 1));
    char field[32];
    std::string line = fixed(name, 8);
    for (std::size_t k = 0; k < words.size(); ++k) {
        // A line is written out only when another word follows, so a record of exactly four or
        // eight words leaves no blank continuation line.
        if (k > 0 && k % 4 == 0) {
            out << line << '\n';
            line = std::string(8, ' ');
        }
        std::snprintf(field, sizeof field, "%16.8E", static_cast<double>(words[k]));
        line += field;
    }
    out << line << '\n';
}

// The folder of the run (scratch files included) and the formatted file in it; its size in bytes.
const std::string& folder() {
    static std::string f;
    // The file is built on the first call only and both benchmarks share it; later calls just
    // return the path.
    if (f.empty()) {
        std::string templ = (std::filesystem::temp_directory_path() / "pelhor_hdx_bench_XXXXXX").string();
        f = ::mkdtemp(templ.data());
        setenv("TMPDIR", f.c_str(), 1);
        scrnam_reset();
        // Unit 6 goes to /dev/null before open_file passes it to OPNHYD, which keeps its messages
        // out of the benchmark's own output.
        UnitOpen quiet;
        quiet.file = "/dev/null";
        quiet.status = "OLD";
        quiet.action = "WRITE";
        unit_open(6, quiet);
        // The stream closes at the end of this block, so the whole file is on disk before its size
        // is taken or it is opened.
        std::ofstream out(f + "/ship.HDX");
        record(out, "WGLOBDEF", {9.80665f, 1025.0f, 1, 200.0f});
        for (int b = 1; b <= bodies; ++b) {
            record(out, "WBODCON", {static_cast<float>(b), static_cast<float>(b), 0});
            std::vector<float> w(31, 0.0f);
            w[0] = static_cast<float>(b);
            // Five apart from w[15] to w[30], these ones form the diagonal of a 4 x 4 identity
            // matrix.
            w[15] = w[20] = w[25] = w[30] = 1.0f;
            record(out, "WBODY", w);
        }
        // r numbers the cases with frequency running fastest: heading 2, frequency 1 is case 201.
        // The W1MOTION records repeat r to refer to their case.
        int r = 0;
        for (int h = 1; h <= headings; ++h)
            for (int q = 1; q <= frequencies; ++q) {
                ++r;
                record(out, "WDRESREF", {static_cast<float>(r), 1, 2, 1, static_cast<float>(h), 0.1745329f * static_cast<float>(h - 1), 2,
                                         static_cast<float>(q), 0.01f * static_cast<float>(q)});
                for (int b = 1; b <= bodies; ++b) {
                    std::vector<float> m = {static_cast<float>(b), static_cast<float>(r), 1};
                    for (int k = 0; k < 12; ++k) m.push_back(0.001f * static_cast<float>(k + q));
                    record(out, "W1MOTION", m);
                }
            }
        out << "TEXT    " << "  0.00000000E+00  0.00000000E+00  1.00000000E+00  7.20000000E+01\n"
            << fixed("Benchmark vessel", 72) << "\nIEND            0.00\n";
    }
    return f;
}

int open_file() {
    const std::array<int, 4> units{30, 31, 32, 33};
    int ierr = 0;
    OPNHYD(6, units, std::string(72, ' '), fixed(folder() + "/ship", 72), "HDX ", ierr);
    return ierr;
}

void hdx_open_formatted(benchmark::State& state) {
    // This call to folder() also creates the file, outside the timed loop.
    const auto bytes = static_cast<long long>(std::filesystem::file_size(folder() + "/ship.HDX"));
    for (auto _ : state)
        if (open_file() != 0) state.SkipWithError("open failed");
    state.SetBytesProcessed(state.iterations() * bytes);
}
BENCHMARK(hdx_open_formatted)->Unit(benchmark::kMillisecond);

void hdx_read_transfer_functions(benchmark::State& state) {
    if (open_file() != 0) state.SkipWithError("open failed");
    FArray<std::complex<float>> tf;
    FArray<float> fre, dir;
    std::array<std::string, 4> msg;
    std::string text(132, ' ');
    int nf = 0, nd = 0, nf2 = 0, nd2 = 0, lt = 0, ierr = 0;
    float depth = 0;
    // This untimed call obtains nf and nd, which the timed call passes as its limits. That one
    // returns its counts in nf2 and nd2, so the limits stay fixed between iterations.
    RWFMHDX(tf, fre, dir, 1, 1, 1, nf, nd, depth, lt, text, msg, ierr);
    for (auto _ : state) {
        RWFMHDX(tf, fre, dir, 1, nf, nd + 1, nf2, nd2, depth, lt, text, msg, ierr);
        if (ierr != 0) state.SkipWithError("read failed");
    }
}
BENCHMARK(hdx_read_transfer_functions)->Unit(benchmark::kMillisecond);

}  // namespace

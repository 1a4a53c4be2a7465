// What every fuzz target shares: a scratch folder of the process's own (on a memory file system when
// there is one) where the input becomes a file, and a batch line dialogue whose screen output goes
// nowhere, as the readers of outside input meet them in a batch run.
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "datafile/buffer_pool.h"
#include "datafile/control.h"
#include "dialogue/lines.h"
#include "dialogue/switches.h"
#include "services/units.h"

namespace pelhor::fuzz {

inline const std::filesystem::path& scratch_folder() {
    static const std::filesystem::path folder = [] {
        const std::filesystem::path base =
            std::filesystem::exists("/dev/shm") ? std::filesystem::path("/dev/shm") : std::filesystem::temp_directory_path();
        std::filesystem::path p = base / ("pelhor_fuzz_" + std::to_string(::getpid()));
        std::filesystem::create_directories(p);
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(scratch_folder(), ec);
        });
        return p;
    }();
    return folder;
}

// Once per process: scratch files in the scratch folder and a small buffer area for the data file
// system, which each start of the system lays out afresh. Returns the control block as the reset and
// the length change left it.
inline const DataHandlingControl& small_data_system() {
    static const DataHandlingControl start = [] {
        setenv("TMPDIR", scratch_folder().c_str(), 1);
        auto& c = DHS_DAT();
        c.reset();
        int lengt = 40000;
        IDHS00("LENGT", lengt, 1);
        return c;
    }();
    return start;
}

// The data file system started afresh with the small buffer area, for a target that opens its input
// through the catalogue: the control block becomes the one the reset and the length change left
// once per process. (A reset lays out the full default area, a million words, before the change
// shrinks it; done on every input that cost nearly all of the target's time.)
inline void restart_small_data_system() {
    const DataHandlingControl& start = small_data_system();
    // no write of the last input may still be running on a file, as at a reset
    wait_for_write_behinds();
    DHS_DAT() = start;
}

// Writes the bytes as a file of the scratch folder; returns its path.
// (Written straight through the descriptor: a stream's buffer, allocated for every input, cost more
// than the writing.)
inline std::string write_input(const std::string& name, const std::uint8_t* data, std::size_t size) {
    const std::string file = (scratch_folder() / name).string();
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) std::abort();
    for (std::size_t done = 0; done < size;) {
        const ssize_t n = ::write(fd, data + done, size - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) std::abort();
        done += static_cast<std::size_t>(n);
    }
    ::close(fd);
    return file;
}

// A batch line dialogue on the answers given (none by default), the screen on /dev/null; the range
// check on or off.
inline void batch_dialogue(bool range_check, const std::string& answers = "") {
    units_reset();
    // one answers file per text, written once
    static std::map<std::string, std::string> files;
    auto [it, added] = files.try_emplace(answers, (scratch_folder() / ("answers" + std::to_string(files.size()) + ".inp")).string());
    const std::string& input = it->second;
    if (added) std::ofstream(input, std::ios::trunc) << answers;
    UnitOpen in;
    in.file = input;
    in.status = "OLD";
    in.action = "READ";
    unit_open(5, in);
    UnitOpen out;
    out.file = "/dev/null";
    out.status = "OLD";
    out.action = "WRITE";
    unit_open(6, out);
    TEPUSW.reset();
    const int values[][2] = {{SW_WAIT, 0},    {SW_DISPLAY, 1},      {SW_FILE, 1},         {SW_RESULT, 1},
                             {SW_BATCH, 1},   {SW_MAX_NESTING, 3},  {SW_FIRST_MACRO, 11}, {SW_TERM_IN, 5},
                             {SW_TERM_OUT, 6}, {SW_RANGE, range_check ? 1 : 0}, {SW_IDENT, 5}, {SW_MSG_UNIT, 14}};
    for (const auto& v : values) TEPUSW[v[0]] = v[1];
    TEPULIO.reset();
    TEPULIO.reader = InterfaceMode::line;
    TEPULIO.writer = InterfaceMode::line;
    TEPULIO.input_open = true;
}

// Opens the file read-only on `unit`; false when it cannot be opened.
inline bool open_input(int unit, const std::string& file) {
    UnitOpen spec;
    spec.file = file;
    spec.status = "OLD";
    spec.action = "READ";
    return unit_open(unit, spec) == 0;
}

}  // namespace pelhor::fuzz

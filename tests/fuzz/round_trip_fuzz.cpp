// The round trip of the system data file as MOORING SYSTEM TO FILE makes it: whatever the reader
// accepts, its lines placed at the position read (as READ SYSTEM places them) and written with the
// values that lay their anchors from the level vessel, goes into a file that the reader accepts again,
// with the same counts; that file read, placed and written once more is the same text (the written
// values are a fixed point of reading, placing and writing). The first byte sets the range check of
// all the reads; the second, when odd, turns the vessel by 359.999999 degrees (a whole turn in single
// precision, written as 0) after the first read, so that the lines are written with the values
// that lay them from the heading written rather than the ones read.
#include <cstddef>
#include <cstdint>
#include <array>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "linestatics/mooring_initialisation.h"
#include "linestatics/saved_lines.h"
#include "model/io_units.h"
#include "model/system_data.h"
#include "model/system_file.h"
#include "model/system_writer.h"

namespace {

using namespace pelhor;

struct Counts {
    int lines, chars, buoys;
    bool operator==(const Counts&) const = default;
};

// Reads the file as a system data file; status 0 when accepted.
int read_system(bool range_check, const std::string& file, FilePosition& position, Counts& counts) {
    fuzz::batch_dialogue(range_check);
    SYSDIM.reset();
    SYSDIM.set_limits();
    MOORING_DAT.reset();
    init_characteristic();
    if (!fuzz::open_input(10, file)) return -1;
    std::string description;
    int status = 0;
    read_mooring_system(10, 6, position, description, status);
    units_reset();
    counts = {SYSDIM.lines_read, SYSDIM.chars_read, SYSDIM.buoys_read};
    return status;
}

// Places the lines read at `position` (level, no current) and writes them into `file` with the values
// that lay their anchors from the position written, as MOORING SYSTEM TO FILE does; returns the text.
std::string write_system(bool range_check, const std::string& file, const FilePosition& position) {
    std::remove(file.c_str());
    const SysDim counts = SYSDIM;
    fuzz::batch_dialogue(range_check, file + "\nn\nRound trip\n");
    SYSDIM = counts;
    SYSDIM.lines_in_use = counts.lines_read;
    SYSDIM.chars_in_use = counts.chars_read;
    SYSDIM.buoys_in_use = counts.buoys_read;
    const std::array<float, 6> level{position.x1, position.x2, position.x3, 0.0f, 0.0f, position.heading};
    int status = 0, profile_changed = 0;
    INIMOOR(status, level, 0, 0, {}, {}, {}, profile_changed);
    MooringDat& m = MOORING_DAT;
    for (const SavedLine& s : lines_as_saved(level, 0, {}, {}, {})) {
        m.alfa(s.line) = s.alfa;
        m.tens(s.line) = s.tens;
        m.xhor(s.line) = s.xhor;
    }
    std::string name(72, ' ');
    write_system_file(position.x1, position.x2, position.x3, position.heading, name, IOUNITS.units, 1);
    units_reset();
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void fail(const char* what) {
    std::fprintf(stderr, "round trip broken: %s\n", what);
    __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    const bool range_check = (data[0] & 1) != 0;
    const bool turned = (data[1] & 1) != 0;
    const std::string input = fuzz::write_input("input.pel", data + 2, size - 2);
    const std::string first = (fuzz::scratch_folder() / "first.pel").string();
    const std::string second = (fuzz::scratch_folder() / "second.pel").string();
    FilePosition p0, p1, p2;
    Counts c0{}, c1{}, c2{};
    if (read_system(range_check, input, p0, c0) != 0) return 0;
    if (turned) p0.heading += 6.2831855f;
    const std::string w1 = write_system(range_check, first, p0);
    if (read_system(range_check, first, p1, c1) != 0) fail("the written file is refused");
    if (!(c1 == c0)) fail("the written file holds other counts");
    const std::string w2 = write_system(range_check, second, p1);
    if (read_system(range_check, second, p2, c2) != 0) fail("the file written again is refused");
    if (w2 != w1) fail("the file written again differs");
    return 0;
}

// The line-dynamics transfer-function file reader on any file.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_support.h"
#include "model/linedyn_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace pelhor;
    fuzz::batch_dialogue(true);
    const std::string file = fuzz::write_input("linedyn.dat", data, size);
    // This early return skips the final units_reset; batch_dialogue starts the next input with
    // one.
    if (!fuzz::open_input(10, file)) return 0;
    // The table is kept between calls, so without the reset values of the last input could remain
    // in it.
    static LineDynTransfer table;
    table.reset();
    std::string record(80, ' ');
    int status = 0;
    read_line_dynamics_file(6, 10, record, table, status);
    units_reset();
    return 0;
}

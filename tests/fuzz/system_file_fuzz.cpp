// The system data file reader on any file: the first byte sets the range check, the rest is the file.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_support.h"
#include "model/system_data.h"
#include "model/system_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace pelhor;
    if (size < 1) return 0;
    fuzz::batch_dialogue((data[0] & 1) != 0);
    const std::string file = fuzz::write_input("system.pel", data + 1, size - 1);
    SYSDIM.reset();
    SYSDIM.set_limits();
    if (!fuzz::open_input(10, file)) return 0;
    FilePosition position;
    std::string description;
    int status = 0;
    read_mooring_system(10, 6, position, description, status);
    units_reset();
    return 0;
}

// The thruster reader and the DP/ATA reader on any file: the first byte sets the range check and the
// reader, the rest is the file.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_support.h"
#include "model/system_data.h"
#include "model/thruster_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace pelhor;
    if (size < 1) return 0;
    fuzz::batch_dialogue((data[0] & 1) != 0);
    const std::string file = fuzz::write_input("thrusters.pel", data + 1, size - 1);
    THRUSTER_DAT.reset();
    if (!fuzz::open_input(10, file)) return 0;
    std::string description;
    int status = 0;
    if ((data[0] & 2) != 0) {
        AtaDat ata;
        read_dp_ata(10, 6, description, ata, THRUSTER_DAT, status);
    } else {
        RTHRUS(10, 6, THRUSTER_DAT, description, status);
    }
    units_reset();
    return 0;
}

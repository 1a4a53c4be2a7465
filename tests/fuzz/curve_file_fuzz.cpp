// The CURVE DATA file reader on any file, with the store's own limits, as READ SYSTEM calls it.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_support.h"
#include "model/system_data.h"
#include "plots/curves/curve_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace pelhor;
    fuzz::batch_dialogue(true);
    const std::string file = fuzz::write_input("curves.dat", data, size);
    if (!fuzz::open_input(10, file)) return 0;
    CURVE_DAT.reset();
    std::string line(80, ' ');
    int curves = 0, status = 0;
    REACUR(10, 6, line, MAX_CURVES, curves, MAX_CURVE_POINTS, CURVE_DAT, status);
    // what was read stays within the store
    if (curves < 0 || curves > MAX_CURVES || curves != CURVE_DAT.NCURV) std::abort();
    units_reset();
    return 0;
}

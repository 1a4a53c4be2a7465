// Sequential hydrodynamic results files read from any bytes: the input as a formatted file and as an
// unformatted file, each opened by OPNHYD, which copies it record by record into a scratch
// direct-access file with the hydrodynamic data groups declared.
#include <cstddef>
#include <cstdint>

#include "hdx_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace pelhor;
    fuzz::small_data_system();
    for (const char* keyword : {"HDX", "HDU"}) {
        fuzz::batch_dialogue(false);
        fuzz::write_input(std::string("x.") + keyword, data, size);
        fuzz::open_hdx(keyword);
        fuzz::close_hdx();
    }
    return 0;
}

// The numeric spectrum file (DEFINE ENVIRONMENT, Wave, NUM) on any file: read by the reader of
// spectrum rows, refused or resampled and stored as the wave spectrum.
#include <cstddef>
#include <cstdint>
#include <string>

#include "environment/environment_data.h"
#include "environment/environment_questions.h"
#include "environment/wave_spectrum_store.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace pelhor;
    const std::string file = fuzz::write_input("numspe.dat", data, size);
    fuzz::batch_dialogue(true);
    // the stores as at the start of a run, assigned into the storage they have
    static const SeaStateDat sea;
    static const WavespecDat spectrum;
    SEASTATE_DAT = sea;
    WAVESPEC_DAT = spectrum;
    if (read_numeric_spectrum_file(file, 17).empty()) {
        // a table taken is a spectrum the users can read
        const WaveSpectrumView v = GET_WAVESPECTRUM();
        if (v.frequencies() < 100 || v.directions() < 1) __builtin_trap();
    }
    return 0;
}

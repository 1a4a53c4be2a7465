// The environment file reader of a long-term run on any file, record after record, until the reader
// finds the end of the file or a record that fails (it then returns; the caller would end the run).
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "dialogue/macros.h"
#include "environment/environment_data.h"
#include "environment/environment_dialogue.h"
#include "environment/environment_file.h"
#include "environment/wave_spectrum_store.h"
#include "fuzz_support.h"
#include "model/long_term_store.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace pelhor;
    const std::string file = fuzz::write_input("env.dat", data, size);
    // the plain records' form is asked once; every answer takes the first form
    static const std::string answers = [] {
        std::string a;
        for (int i = 0; i < 300; ++i) a += "1\n";
        return a;
    }();
    fuzz::batch_dialogue(true, answers);
    TEPUMLV.reset();
    TEPUMGD = MacroGuard{};
    if (!fuzz::open_input(15, file)) return 0;
    // the stores as at the start of a run, assigned into the storage they have (a reset builds its
    // large tables anew, which cost most of the time of an input)
    static const EnvironmentDat environment;
    static const SeaStateDat sea;
    static const WavespecDat spectrum;
    static const LtsDat store;
    ENVIRONMENT_DAT = environment;
    SEASTATE_DAT = sea;
    WAVESPEC_DAT = spectrum;
    LTS_DAT = store;
    REAENV_STATE.reset();
    MODENV_MEMORY.reset();
    std::vector<std::string> items(13, std::string(72, ' '));
    std::string title(80, ' ');
    // a file of more records than this is cut short here: no finding
    for (int record = 0; record < 200; ++record) {
        int status = 1;
        if (REAENV(15, 1, items, title, 70, status) != ENVFILE_RECORD) break;
    }
    return 0;
}

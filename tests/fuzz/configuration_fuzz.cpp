// The configuration file reader on any file (the installation folder's etc/s80cnfg), then look-ups
// of the entries the program asks for.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "services/configuration.h"
#include "services/front_page.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace pelhor;
    static bool ready = false;
    // The folder and the environment last for the whole process, so one pass is enough; etc must
    // exist before write_input runs, since that creates the file but no folder and aborts when the
    // open fails.
    if (!ready) {
        std::filesystem::create_directories(fuzz::scratch_folder() / "etc");
        ::setenv("PELHOR_HOME", fuzz::scratch_folder().c_str(), 1);
        ::setenv("HOME", fuzz::scratch_folder().c_str(), 1);
        ::unsetenv("PELHOR_INI_DIR");
        ready = true;
    }
    units_reset();
    fuzz::write_input("etc/s80cnfg", data, size);
    // Both stores outlive a call, so they are reset before the read to keep the last input's
    // entries out of this one's look-ups.
    CONFIG_DAT().reset();
    NOTE_DAT().reset();
    CFGRED(20, "PELHOR");
    std::vector<std::string> values(40, std::string(132, ' '));
    int n = 0;
    for (const char* key : {"INSTALLATION", "COMPANY", "PRINTER", "PELHOR"}) CFGGET("GET", key, values, 40, n);
    int memory = 0;
    GETMSZ("PELHOR", memory);
    units_reset();
    return 0;
}

// The environment file reader of a long-term run on any file, record after record in a child process
// of its own: the reader ends the run itself at the end of the file (status 0) or at a record it cannot
// read (status 2), so any other end of the child, a sanitizer's report among them, is a finding.
#include <sys/wait.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "environment/environment_data.h"
#include "environment/environment_file.h"
#include "environment/wave_spectrum_store.h"
#include "fuzz_support.h"
#include "model/long_term_store.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace pelhor;
    const std::string file = fuzz::write_input("env.dat", data, size);
    const pid_t child = ::fork();
    if (child < 0) return 0;
    if (child == 0) {
        // the reader's own end of the run (exit) is a normal end here: leave before the fuzzer's exit
        // handler reports it; a sanitizer's report ends the child without exit handlers
        std::atexit([] { ::_exit(0); });
        // the plain records' form is asked once; every answer takes the first form
        std::string answers;
        for (int i = 0; i < 300; ++i) answers += "1\n";
        fuzz::batch_dialogue(true, answers);
        if (!fuzz::open_input(15, file)) ::_exit(0);
        ENVIRONMENT_DAT.reset();
        SEASTATE_DAT.reset();
        WAVESPEC_DAT.reset();
        REAENV_STATE.reset();
        LTS_DAT.reset();
        std::vector<std::string> items(13, std::string(72, ' '));
        std::string title(80, ' ');
        // a file of more records than this is cut short here: no finding
        for (int record = 0; record < 200; ++record) {
            int status = 1;
            REAENV(15, 1, items, title, 70, status);
        }
        ::_exit(0);
    }
    int wstatus = 0;
    while (::waitpid(child, &wstatus, 0) < 0) {
    }
    if (!WIFEXITED(wstatus) || (WEXITSTATUS(wstatus) != 0 && WEXITSTATUS(wstatus) != 2)) std::abort();
    return 0;
}

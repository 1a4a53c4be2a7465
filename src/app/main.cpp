// Entry point of the pelhor program: the argument words, the shell start-up without a window, the
// main program, and the stop.
#include <new>
#include <string>
#include <vector>

#include "menus/main_program.h"
#include "platform/system.h"
#include "services/arguments.h"
#include "services/entry_registry.h"
#include "services/program.h"

int main(int argc, char** argv) {
    using namespace pelhor;
    fail_writes_past_size_limit();
    // The program's own arguments come first; the user's words follow one by one, so "-L" as the
    // first of them still stands by itself.
    std::vector<std::string> words = {"PELHOR", "/NOHEADER", "/INTERFACE=PICK", "/NAME=PELHOR"};
    for (int i = 1; i < argc; ++i) words.emplace_back(argv[i]);
    // The shell start-up: without a main window (there is none on Linux) it is the argument parsing.
    ParseCommandLine("PELHOR", words);
    // The main program is called through the registry of entry points, as every program of the family
    // starts; without memory for the registry it is called directly.
    REGMAIN();
    const EntryAddress app_main = registered_entry("AppMain");
    // a run that cannot get the memory it needs says so and ends with status 2 (its files closed as
    // after any failure: those replaced whole keep their old contents)
    try {
        if (app_main != nullptr) {
            app_main();
        } else {
            PELHOR();
        }
    } catch (const std::bad_alloc&) {
        stop_out_of_memory();
    }
    STOPRUN(0);
}

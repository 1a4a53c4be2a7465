// Entry point of the pelhor program (start and stop of the run; the menus come later).
#include <string>
#include <vector>

#include "services/arguments.h"
#include "services/named_values.h"
#include "services/program.h"

namespace {
// The program identification: name, title, version, implementation update, special notes, release
// date, in texts of 6, 160, 10, 10, 80 and 11 characters.
struct Identification {
    std::string name = "PELHOR";
    std::string title = "Mooring Analysis";
    std::string version = "6.3-05";
    std::string update;
    std::string notes;
    std::string date = "29-OCT-2010";
};
}  // namespace

int main(int argc, char** argv) {
    using namespace pelhor;
    // The program's own arguments come first; the user's words follow one by one, so "-L" as the
    // first of them still stands by itself.
    std::vector<std::string> words = {"PELHOR", "/NOHEADER", "/INTERFACE=PICK", "/NAME=PELHOR"};
    for (int i = 1; i < argc; ++i) words.emplace_back(argv[i]);
    ParseCommandLine("PELHOR", words);

    namval_put("OUTNAME", "PELHOR.LIS");
    const Identification id;
    PRGSTA(id.name, id.title, id.version, id.update, id.notes, id.date, "SHORT");
    STOPRUN(0);
}

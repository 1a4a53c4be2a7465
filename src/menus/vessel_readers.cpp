#include "menus/vessel_readers.h"

#include <string>

#include "services/units.h"

namespace pelhor {

namespace {

// The one line each reader that is not part of this version writes on the standard output unit
// (after an empty line, which also ends a prompt the answer was given to).
void not_available(std::string_view what) {
    unit_write(6, "");
    unit_write(6, " " + std::string(what) + " is not available in this version.");
}

}  // namespace

void REACUR(int, int, std::string&, int, int& curves, int, int& status) {
    not_available("Reading curve data");
    curves = 0;
    status = -1;
}

}  // namespace pelhor

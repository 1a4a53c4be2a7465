/*
 * Puts the given name into a one-line notice and writes it to the screen.
 */
#include "menus/later_computations.h"

#include "services/units.h"

namespace pelhor {

void computation_not_available(std::string_view name) {
    std::string line(1, ' ');
    line.append(name).append(": this computation is not yet available");
    unit_write(IOUNITS.units(2), line);
}

}  // namespace pelhor

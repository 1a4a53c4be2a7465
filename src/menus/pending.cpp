/*
 * Builds the whole message in one string, so it goes out as one record.
 */
#include "menus/pending.h"

#include <string>

#include "services/units.h"

namespace pelhor {

void not_available(std::string_view what) {
    std::string line(1, ' ');
    line.append(what).append(" is not available in this version.");
    unit_write(6, line);
}

}  // namespace pelhor

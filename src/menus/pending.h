// Menu items whose computations are not part of this version of the program yet say so in one clear
// line on the standard output unit and return to their menu.
#pragma once

#include <string_view>

namespace pelhor {

// Writes " <what> is not available in this version." on unit 6.
void not_available(std::string_view what);

}  // namespace pelhor

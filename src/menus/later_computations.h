// The computations, editors and plots that the computation menus and the MODIFY SYSTEM and
// PRINT/DRAW/STORE menus hand over to, in the form the menus call them. Until a computation is part
// of the program, its routine here writes one line on the standard output unit saying that it is not
// yet available and returns the failure status NOT_AVAILABLE (where it has a status); the menus then
// act on the failure as they would on any failed computation. Each routine moves to its own folder
// (line statics, environment, static forces, response, mooring computations, plots, editors) when
// that computation is built.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "model/io_units.h"
#include "model/vessel_data.h"
#include "services/farray.h"

namespace pelhor {

inline constexpr int NOT_AVAILABLE = -1;

// Writes " <name>: this computation is not yet available" on the standard output unit.
void computation_not_available(std::string_view name);

}  // namespace pelhor

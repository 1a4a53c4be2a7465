// Menus and menu items whose computations are not part of this version of the program yet. Each says
// so in one clear line on the standard output unit and returns to its menu with status 0.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "model/io_units.h"

namespace pelhor {

// Writes " <what> is not available in this version." on unit 6.
void not_available(std::string_view what);

// The VESSEL RESPONSE, SINGLE LINE and MOORING SYSTEM menus: they send the user back to SYSTEM.
void VESRES(const UnitList& units, std::span<float> position, float& duration, std::span<float, 3> reference_point,
            int& code, int& status);
void SILICO(std::span<float, 6> position, int& code);
void MOORCO(std::span<float, 6> position, int dof6, int& code, float& duration, std::span<float, 3> reference_point,
            const UnitList& units, int& status);

// Items of the SYSTEM menu.
void REASYS(const UnitList& units, std::string& system_file, std::span<float, 6> position, int& status);
void MODSYS(const UnitList& units, std::span<float, 6> position, std::span<float, 3> reference_point,
            float& duration);
void PRECAL(std::span<float, 6> position, int single_line, int& status);
void PRDRST(std::span<float, 6> position, std::string& system_file);

}  // namespace pelhor

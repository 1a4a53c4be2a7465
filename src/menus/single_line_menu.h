// The SINGLE LINE COMPUTATIONS menu (menu code 3 of the main loop): the tension/displacement
// characteristic of one chosen mooring line (printed and plotted) and the configuration and profile
// of the line, and the switches to the other top-level menus.
#pragma once

#include <span>

namespace pelhor {

// position: x, y, z (m), roll, pitch, heading (rad). code (out): always set on return: the menu
// chosen (1 SYSTEM, 2 VESSEL RESPONSE, 4 MOORING SYSTEM, 5 end), or 1 (SYSTEM) when the menu cannot go
// on (no usable mooring system for the entry force, a refused work area, the end of the input).
void SILICO(std::span<float, 6> position, int& code);

}  // namespace pelhor

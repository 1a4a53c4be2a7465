// PRINT TRANSFER FUNCTIONS: the vessel's wave-frequency motion transfer functions printed one
// degree of freedom at a time, a table of frequency, period, amplitude ratio and phase per wave
// direction; rotations optionally per unit wave slope instead of per metre of wave amplitude.
#pragma once

#include <complex>
#include <span>
#include <string_view>

#include "services/farray.h"

namespace pelhor {

// units: the unit table (entry 2 the screen unit, 4 the report file unit). nfre, ndir: the table's
// frequencies and directions; nfre_print, ndir_print: how many of them are printed (all are cut to
// what the arrays hold). fre (rad/s), dir (rad); wfm (frequency, direction, motion 1..6) per unit wave
// amplitude, m/m and rad/m. depth: water depth (m) of the wave numbers; below 10 m deep water
// (10000 m) is taken. id: identification text, its first 72 characters printed.
void PRTRFU(std::span<const int> units, int nfre, int ndir, int nfre_print, int ndir_print, std::span<const float> fre,
            std::span<const float> dir, const FArray<std::complex<float>>& wfm, float depth, std::string_view id);

}  // namespace pelhor

// The pre-calculation made whenever the user leaves the SYSTEM menu for a menu that computes with or
// prints the system data: the mooring system is initialised (line characteristics computed, lines
// placed at the present vessel position), and at the highest report detail the wave-frequency motion
// transfer functions are written to the table file "wfmtran.out" for inspection.
#pragma once

#include <span>

#include "model/vessel_data.h"

namespace pelhor {

// vessel: the vessel data (wave excitation data not yet turned into motions become motion transfer
// functions first; the motion transfer functions wfm with fre and dir are tabulated).
// position: X1, X2, X3 (m), roll, pitch, heading (rad), passed on unchanged. mode: 1 when the SINGLE
// LINE menu follows, else 0. status (out): 0, or negative when the table file asked for could not be
// written (the message names it and the system's reason) or the mooring initialisation failed.
void PRECAL(VesselDat& vessel, std::span<const float, 6> position, int mode, int& status);

// Writes the table file of the motion transfer functions on `unit` (opened as `file`, closed at the
// end; an existing file is replaced only when the new one is complete). Returns 0, or the I/O status
// when the file cannot be opened or written.
int write_transfer_function_table(const VesselDat& vessel, int unit = 52, const char* file = "wfmtran.out");

// The mooring system initialisation (INIMOOR) with the current profile of the environment data.
void initialise_mooring_system(int& status, std::span<const float, 6> position, int mode);

}  // namespace pelhor

// The READ SYSTEM menu: the one place where system data are read from files. Vessel data (mass,
// current and damping, wind, motion transfer functions, wave-drift coefficients) come from a KORPA
// vessel file, an HDX hydrodynamic results file or WAMIT output; the mooring system, line-dynamics
// transfer functions, thrusters, DP/ATA data and curve data from system data files; in a long-term
// simulation also the environment file, and the response file is written from here.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "model/io_units.h"

namespace pelhor {

// Kind of a vessel-data file.
inline constexpr int VESSEL_FILE_KORPA = 1;
inline constexpr int VESSEL_FILE_HDX = 2;
inline constexpr int VESSEL_FILE_WAMIT = 3;

// units: the unit list (2 standard output, 3 external read file, 4 report, 7 environment file, 8 and 9
// response files, 11 message unit). file_name: the 72-character name offered for the external read
// file; the name the user gives comes back in it. position: X1, X2, X3, roll, pitch, heading.
// status (out): 0 normally; -1 after a failure in a batch run, at the end of input in a batch run, or
// after a failed check of the ATA thrust components on leaving; 1 after a failed read of the WAMIT
// parameters outside a batch run.
void REASYS(const UnitList& units, std::string& file_name, std::span<float, 6> position, int& status);

// The kind of vessel-data file a name denotes for menu item `item` (1-5 vessel data, others 0):
// the last three significant characters HDX, HDN or HDU (any case) give HDX; for item 4 a text after
// the last dot beginning with 4, for item 5 one beginning with 8 or 9, and for the other items the
// text "out" (any case) give WAMIT; anything else is a KORPA vessel file. hdx_keyword receives the
// matched keyword in upper case with one trailing blank (4 characters) for an HDX file.
int vessel_file_kind(std::string_view file_name, int item, std::string* hdx_keyword = nullptr);

// The WAMIT parameter file that belongs to a WAMIT output file: the name up to and including its last
// dot followed by "out" ("ship.4" gives "ship.out"; a name without a dot gets ".out").
std::string wamit_parameter_file(std::string_view file_name);

// The state the menu keeps for the whole run, back to its load values (tests).
void reasys_reset();

}  // namespace pelhor

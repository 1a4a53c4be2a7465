// Mean wave-drift force coefficients of the vessel (SYSTEM READ item WAVE-DRIFT COEFFICIENTS) from
// the KORPA vessel file or a WAMIT mean drift force file (".8", ".9"), with the wave-drift damping
// the KORPA file may carry.
//
// The item ends in one form: cwad.fre (rad/s, increasing), cwad.dir (rad, increasing from 0 to
// 2 pi), cwad.coef(frequency, direction, component) in N/m^2 (Nm/m^2 for moments) with components
// surge, sway, yaw (3 degrees of freedom) or all six, in the program's direction and sign conventions,
// and cwad.damping[k](frequency, direction, component), the damping with respect to surge, sway and
// yaw velocity (k = 0, 1, 2). KORPA measures directions half a turn from the program; WAMIT's axes are
// turned half a turn about the longitudinal axis and its headings run the other way round.
#pragma once

#include <array>
#include <string>

#include "model/io_units.h"
#include "model/vessel_data.h"
#include "services/farray.h"
#include "vesseldata/wamit_parameters.h"
#include "vesseldata/wamit_records.h"

namespace pelhor {

// Reads the item into vessel.cwad and cwad_id. kind: 1 KORPA vessel file, 3 WAMIT drift force file
// (scaled with the run's density, gravity and length scale from `wamit`), 2 hydrodynamic results file
// (the body asked for, read by RWDCHDX). dof6 0: surge, sway and yaw only. damping_state (out): 1 when
// the file gave wave-drift damping, else 0. units: 3 the vessel-data file, 2 the screen, 4 the report
// file. status 0, or -1 after the messages.
void RWACOF(int kind, int dof6, VesselDat& vessel, const WamitParameters& wamit, int& damping_state,
            const UnitList& units, int& status);

// The wave-drift block 40000 of the KORPA vessel file, in the file's direction convention: freq as
// read, dir (rad) completed from 0 .. 180 degrees to the whole circle by mirror symmetry, coef(frequency,
// direction, component), and with damping state 1 (the word DAMPCOEFF on record 40100) the damping
// damp[k](frequency, direction, component) in rows surge, sway and yaw. Sets the comparison tolerance
// to 1.0E-3. status 0 or -1 after the messages (file failures formatted on msg_unit).
void RWCKOR(int unit, int dof6, FArray<float>& coef, FArray<float>& dir, FArray<float>& freq,
            std::array<FArray<float>, 3>& damp, int& damping_state, std::string& ident, int msg_unit, int& status);

// A copy of the text with the letters a to z in upper case.
std::string UPCASE(std::string_view text);

// A WAMIT mean drift force file in two passes. pass 1 (or less): the grid and the identification
// text. pass 2: freq(periods) ascending, dir(1 .. headings) ascending (rad, WAMIT's sense) and
// coef(heading, frequency, component), the non-dimensional values times rho g L (forces) or rho g L^2
// (moments), negative for a phase beyond +-90 degrees; ndof 3 keeps surge, sway and yaw. The caller
// sizes the arrays (headings + 1 directions). status -1 after the reader's message lines.
void RWCWAM(int unit, int msg_unit, int pass, float length_scale, float gravity, float density, wamit::Grid& grid,
            int ndof, FArray<float>& freq, FArray<float>& dir, FArray<float>& coef, std::string& text, int& status);

}  // namespace pelhor

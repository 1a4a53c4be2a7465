// The readers that READ SYSTEM calls for the vessel's motion transfer functions and wave-drift
// coefficients, the HDX hydrodynamic results file and the curve data. Until
// these readers are part of the program each one says in one line that its data cannot be read in
// this version and returns a failure status, so READ SYSTEM treats the item as a file that could not
// be read. (Mass, current and wind coefficients are read in src/vesseldata, the WAMIT run parameters
// in src/hydroprecalc.)
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "model/io_units.h"
#include "model/vessel_data.h"
#include "vesseldata/wamit_parameters.h"

namespace pelhor {

// Each reader: kind 1 KORPA vessel file, 2 HDX file, 3 WAMIT output; unit the external read unit
// (negated for an HDX file, which is read through the HDX units); dof6 of VESSEL_DAT; the items go
// into `vessel`; messages on msg_unit. status 0 when the data were read.
void RWFMTRA(int kind, VesselDat& vessel, const WamitParameters& wamit, int unit, int msg_unit, int& status);
// damping_state (out): 0 no wave-drift damping coefficients, 1 found, 2 to be estimated.
void RWACOF(int kind, int dof6, VesselDat& vessel, const WamitParameters& wamit, int& damping_state,
            const UnitList& units, int& status);
// Wave-drift damping by Aranha's method from the wave-drift coefficients.
void WDDAMP(VesselDat& vessel);

// Opens the HDX hydrodynamic results file `name` (without its extension) in the form the keyword
// ("HDX ", "HDN " or "HDU ") names, on the four HDX units. status negative when it cannot be opened.
void OPNHYD(int msg_unit, std::span<const int, 4> hdx_units, std::string_view directory, std::string_view name,
            std::string_view keyword, int& status);

// Reads the CURVE DATA groups of the system data file open on `unit` (at most max_curves curves of
// at most max_points points); line_buffer: an 80-character work line. curves (out): the number read.
void REACUR(int unit, int msg_unit, std::string& line_buffer, int max_curves, int& curves, int max_points,
            int& status);

}  // namespace pelhor

// The vessel's mass, low-frequency added mass and hydrostatic stiffness (SYSTEM READ item MASS).
//
// Items of the vessel data filled here (n = 6 when dof6 is set, else 3: surge, sway, yaw):
// mass_r.matrix (total mass n x n: structural plus low-frequency added mass; kg, kg m, kg m2),
// mass_r.structural_mass (n x n; absent after an old-type KORPA file), mass_r.added_mass (n x n),
// mass_r.values (zero), stif_r.matrix (3 x 3 heave, roll, pitch), stif_r.values (the pair of KORPA
// record 12100), mass_id and stif_id.
#pragma once

#include "model/vessel_data.h"

namespace pelhor {

// kind 1 KORPA vessel file, 2 HDX hydrodynamic results file, 3 WAMIT output file (any other kind is
// read as 1); unit: the unit on which the KORPA or WAMIT file is open. The matrices of a WAMIT file
// are turned into the program's axes. ierr 0 when the mass was read; otherwise the reader's status,
// after the failure report on iprt.
void RMASS(int kind, int unit, int dof6, VesselDat& vessel, int iprt, int& ierr);

// Reads the KORPA vessel file: the mass block 11000 (and, for 6 degrees of freedom, the stiffness
// block 12000 after it), or the old 3-degree-of-freedom type (20000 with record 22100).
// ierr 0 success; -1 refused or inconsistent data (through ERRLIN); 1 read error or end of file
// (lines on iprt).
void RMAKOR(int iunit, int dof6, VesselDat& vessel, int iprt, int& ierr);

}  // namespace pelhor

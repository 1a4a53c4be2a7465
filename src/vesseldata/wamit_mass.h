// The vessel's structural mass, its added mass at the longest wave period and the hydrostatic
// restoring coefficients from the printed output file of WAMIT, scaled from WAMIT's non-dimensional
// form (length scale L, water density rho, gravity g) into SI values. The matrices stay in WAMIT's
// axes (turned half a turn about the longitudinal axis); RMASS turns them.
#pragma once

#include "model/vessel_data.h"

namespace pelhor {

// ndof 6 or 3 (surge, sway, yaw: rows and columns 1, 2, 6 of the file's 6 x 6 matrices). Fills
// mass_r.matrix, mass_r.structural_mass, mass_r.added_mass (sized n x n here), mass_r.values (zero),
// stif_r, mass_id and stif_id of `vessel`. ierr 0, or 1 after the failure lines on iprt.
void RMAWAM(int iunit, int ndof, VesselDat& vessel, int iprt, int& ierr);

}  // namespace pelhor

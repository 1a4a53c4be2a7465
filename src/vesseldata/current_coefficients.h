// Current force and low-frequency damping coefficients from the KORPA vessel file (SYSTEM READ item
// CURRENT AND DAMPING COEFFICIENTS).
//
// Items of the vessel data filled here (ndof = 6 when dof6 is set, else 3: surge, sway, yaw):
// ccurq and ccurl (quadratic and linear current force coefficients: directions in rad, strictly
// increasing, and a directions x ndof table, as the file gives them), cdmpq_r (reference point and
// one quadratic damping coefficient per degree of freedom), cdmpl_r (reference point, zero, and the
// ndof x ndof linear damping matrix), ccurd_id and current_flag (1 after a complete read). Tables
// given from 0 to 180 degrees are completed to the full circle by mirror symmetry.
#pragma once

#include "model/vessel_data.h"
#include "services/farray.h"

namespace pelhor {

// unit: the vessel file's unit; 0 or less when the open vessel file is an HDX file, which holds no
// current coefficients (refused with a warning). msg_unit: the unit of the old-layout reader's lines.
// status 0 success, -1 error or refusal (through ERRLIN), 1 error reported by RDRACO_OLD.
void RDRACO(int unit, int dof6, VesselDat& vessel, int msg_unit, int& status);

// The old 3-degree-of-freedom layout (record 20000 found by the caller, file 3 on `unit`): the counts
// record 23100, nq quadratic rows 23101.., nl linear rows 23201.. (direction in degrees, surge, sway
// and yaw coefficients), and the damping records 23501 to 23503. Directions become radians and the
// yaw damping terms per radian. Tables qdir(capq), qcoef(capq, 3), ldir(capl), lcoef(capl, 3); with
// nl = 0 the linear table becomes 0 and pi with zero coefficients (nl = 2). The damping values go to
// the quadratic coefficients q1..q3 and the linear matrix elements l11, l22, l23, l33, l32.
// status: unchanged on success, 1 after the error lines on msg_unit.
void RDRACO_OLD(int unit, int msg_unit, int capq, int capl, int& nq, FArray<float>& qdir, FArray<float>& qcoef,
                int& nl, FArray<float>& ldir, FArray<float>& lcoef, float& q1, float& l11, float& q2, float& l22,
                float& l23, float& q3, float& l33, float& l32, int& status);

}  // namespace pelhor

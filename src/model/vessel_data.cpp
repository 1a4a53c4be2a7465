/*
 * Holds the run's one vessel data object and two ways to empty it: a full return to load-time
 * values, or a clearing of arrays that leaves flags and texts alone.
 */
#include "model/vessel_data.h"

#include <utility>

namespace pelhor {

VesselDat VESSEL_DAT;

void VesselDat::reset() {
    VesselDat fresh;
    std::swap(*this, fresh);
}

void VESINI() {
    VesselDat& v = VESSEL_DAT;
    v.mass_r.matrix.clear();
    v.mass_r.added_mass.clear();
    v.mass_r.structural_mass.clear();
    v.ccurq.clear();
    v.ccurl.clear();
    v.cdmpl_r.matrix.clear();
    v.cdmpq_r.coef.clear();
    v.cwin.clear();
    v.cwad.dir.clear();
    v.cwad.fre.clear();
    v.cwad.coef.clear();
    for (auto& d : v.cwad.damping) d.clear();
    v.wfm.clear();
    v.fre.clear();
    v.dir.clear();
    // The counts must go to 0 along with fre and dir.
    v.nfre = 0;
    v.ndir = 0;
    v.wff.clear();
    v.wff_fre.clear();
    v.wff_dir.clear();
    v.wff_added_mass.clear();
    v.wff_damping.clear();
}

}  // namespace pelhor

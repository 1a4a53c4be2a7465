/*
 * Turns wave excitation data into motion transfer functions inside the vessel data: guards on the
 * state word and the sea come first, then WAMADM, then the new counts and state words. Giving up
 * on the sea or on a failed computation leaves wff_state at 1, so a later call tries again.
 */
#include "menus/precalc_motions.h"

#include <vector>

#include "environment/wave_spectrum_store.h"
#include "hydroprecalc/motion_precalc.h"
#include "model/error_reporter.h"
#include "model/io_units.h"
#include "model/statpar.h"

namespace pelhor {

void precalculate_motions(VesselDat& vessel) {
    if (vessel.wff_state != 1) return;
    const WaveSpectrumView spectrum = GET_WAVESPECTRUM();
    // no sea state yet: the next departure from the SYSTEM menu tries again
    if (spectrum.directions() < 1 || spectrum.frequencies() < 2) return;
    if (spectrum.directions() > 1) {
        ERRLIN("PRECAL", "Calculation of viscous excitation and damping only for unidirectional sea", SEV_WARNING);
        return;
    }
    const int nf = spectrum.frequencies();
    std::vector<float> omega(static_cast<std::size_t>(nf)), density(static_cast<std::size_t>(nf));
    // The spectrum counts from 1 and the vectors from 0.
    for (int i = 1; i <= nf; ++i) {
        omega[static_cast<std::size_t>(i - 1)] = spectrum.frequency(i);
        density[static_cast<std::size_t>(i - 1)] = spectrum.density(i, 1);
    }
    int status = 0;
    WAMADM(vessel.wfm, vessel.fre, vessel.dir, vessel.isympr, vessel.wff_fre, vessel.wff_dir, vessel.wff_isympr,
           vessel.wfm_depth, vessel.mass_r.structural_mass, vessel.stif_r.matrix, vessel.wff_added_mass,
           vessel.wff_damping, vessel.wff, omega, density, vessel.element_file, IOUNITS.units, status);
    if (status < 0) return;
    // Read from the arrays after WAMADM has had them, so the counts match their present size.
    vessel.nfre = vessel.fre.extent(1);
    vessel.ndir = vessel.dir.extent(1);
    // Leaving 1 keeps the next call from converting the same data again.
    vessel.wff_state = 2;
    vessel.wfm_state = 2;
    vessel.wfm_count += 1;
    STATPAR.ISTATE(IMTFST) = 2;
}

}  // namespace pelhor

// Wave-frequency dynamic tension of one mooring line by the element method: the line's element model
// from its segments, buoys and static configuration, the vessel's motion transfer functions in the
// model's convention (kept between calls and rebuilt after a new read), and the sea-state analysis
// with the tension statistics of every node.
#pragma once

#include <complex>
#include <span>

#include "linedynamics/sea_state.h"
#include "services/farray.h"

namespace pelhor {

// Dynamic tension statistics per node of the line (node 1 the anchor, node NNOD = NEL + 1 the top):
// tsig the standard deviation, tsigf the significant value, textr the extreme in tdur, tzt the
// zero-crossing period. vespos: the vessel position turned by minus the heading and three zeros;
// reldir: the wave direction relative to the heading (rad). iseg (5, nseg), rseg (29, nseg), ibuoy
// (2, 20), rbuoy (17, 20) as the mooring data's segment and buoy records; node_xyz, node_current
// (3, NNOD) and node_tension (NNOD) the static configuration in the program's axes (X3 down). ntfrd:
// the read counter of the transfer functions tfves (frequency, direction, dof) with freves and dirves.
// frqlst: equidistant analysis frequencies; splst: the spectra of the two wave systems there; sea: the
// sea state they come from, as a failure names it. zanchor: the anchor's depth (X3) and anbot the bed's
// slope (rad, rising from the anchor towards the vessel): the bed the line lies on.
// ierr 0, or -1 with a line "ERROR in VANADM: ..." on lpu and the sea named (write_failed_sea).
void VANADM(std::span<float> tsig, std::span<float> tsigf, std::span<float> textr, std::span<float> tzt, float tdur,
            std::span<const float> vespos, float reldir, int nseg, const FArray<int>& iseg, const FArray<float>& rseg,
            const FArray<float>& node_xyz, std::span<const float> node_tension, const FArray<int>& ibuoy,
            const FArray<float>& rbuoy, const FArray<float>& node_current, int ntfrd,
            const FArray<std::complex<float>>& tfves, std::span<const float> freves, std::span<const float> dirves,
            std::span<const float> frqlst, std::span<const float> splst, const SeaNamed& sea, float wdepth,
            float zanchor, float anbot, int ibotco, int lpu, int& ierr);

// The copy of the vessel's transfer functions kept between calls, in the model's convention.
struct VanadmState {
    int NTFKEY = -999;  // read counter the copy was made from
    FArray<std::complex<float>> TFV;
    FArray<float> FREV, DIRV;
    void reset() { *this = VanadmState{}; }
};
extern VanadmState VANADM_STATE;

}  // namespace pelhor

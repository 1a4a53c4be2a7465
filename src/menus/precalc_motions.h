// The motion precalculation of the step that follows the SYSTEM menu: vessel data holding wave
// excitation transfer functions with frequency-dependent added mass and damping (wave-force state 1)
// become the vessel's motion transfer functions, corrected for the drag of its slender members in
// the present sea state.
#pragma once

#include "model/vessel_data.h"

namespace pelhor {

// Runs only when the wave-force state word is 1 and waves are defined; a sea with more than one
// direction is reported and left alone. After a computed result the wave-force and transfer-function
// state words become 2, as after reading transfer functions. A failed computation has reported itself
// and leaves the words as they were.
void precalculate_motions(VesselDat& vessel);

}  // namespace pelhor

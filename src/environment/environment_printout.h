// The ENVIRONMENTAL CONDITIONS printout: wind, current on the vessel, the current profile of the
// mooring lines, waves and swell as they are stored.
#pragma once

namespace pelhor {

// Writes the printout on `unit`. pause not 0: the continue pause after the current and after the
// swell.
void PRENV(int unit, int pause);

}  // namespace pelhor

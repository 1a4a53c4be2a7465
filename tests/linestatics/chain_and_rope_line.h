// The buoyed chain-and-rope line lying on the bed twice on a frictionless bed falling towards the
// fairlead (current_test_line.h).
#pragma once

#include "current_test_line.h"

namespace pelhor::test {

// 200 m of chain, a 60 kN buoy and 700 m of light rope from 400 m deep to a fairlead 12 m deep, on a
// frictionless bed falling 2 degrees towards the fairlead. The chain lies on the bed from the anchor
// and rises to the buoy; the rope comes down to the bed again, lies there and rises almost upright to
// the fairlead, its top pulling some 20 kN nearly all of it the rope's weight. Its pull along the bed
// grows by 1.7 N a metre up the slope towards the anchor, so where the rope rises towards the fairlead
// its tension is least: nearer in, that tension would be negative.
inline const CurrentTestLine chain_and_rope{{{200.0, 0.076, "1.0E8", 1.2, 0.87, 2.4, 1.15, 0.0},
                                            {700.0, 0.17, "5.0E6", 0.049, 0.25, 1.2, 0.1, -60.0}},
                                           -2.0, 12.0, 400.0, "8000.0", 0.0, "3"};

}  // namespace pelhor::test

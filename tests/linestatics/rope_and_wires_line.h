// A buoyed line lying on the bed twice in a current: 705 m of rope at the anchor, a buoy of 14.6 kN,
// 950.7 m of wire, a clump of 40.3 kN and 919.7 m of wire, from an anchor 781.32 m deep to a fairlead
// 9.95 m deep on a bed rising 3.76 degrees with friction 0.94; run in 1 m/s in its plane from the fairlead
// towards the anchor.
#pragma once

#include "current_test_line.h"

namespace pelhor::test {

inline const CurrentTestLine& rope_and_wires() {
    static const CurrentTestLine line{{{705.0, 0.15, "4.0E6", 0.05, 0.2, 1.2, 0.1, 0.0},
                                       {950.7, 0.08, "1.0E8", 0.3, 0.8, 1.2, 0.1, -14.6},
                                       {919.7, 0.08, "1.0E8", 0.3, 0.8, 1.2, 0.1, 40.3}},
                                      3.76, 9.95, 781.32, "20000.0", 0.94, "12"};
    return line;
}

}  // namespace pelhor::test

// Line 22 of the sweep of seed 13, a buoyed wire in deep water on a level frictionless bed that piles
// part of its lower wire slack at the anchor in a current from the fairlead towards the anchor.
#pragma once

#include "current_test_line.h"

namespace pelhor::test {

// From the anchor 1350.1 m of wire, a buoy of 94.7 kN and 1235.6 m of wire, from 1071.03 m deep to a
// fairlead 17.64 m deep on a level frictionless bed.
inline const CurrentTestLine& buoyed_deep_wire() {
    static const CurrentTestLine line{{{1350.1, 0.08, "1.0E8", 0.30, 0.80, 1.2, 0.10, 0.0},
                                       {1235.6, 0.08, "1.0E8", 0.30, 0.80, 1.2, 0.10, -94.7}},
                                      0.0,
                                      17.64,
                                      1071.03,
                                      "20000.0"};
    return line;
}

}  // namespace pelhor::test

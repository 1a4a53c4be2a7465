// Sweep line 11, a buoyed line on a frictionless bed rising towards the fairlead whose line above comes
// down to its stretch between two touch-downs in a current from the anchor towards the fairlead.
#pragma once

#include "current_test_line.h"

namespace pelhor::test {

// From the anchor 617.7 m of rope, a buoy of 19.1 kN, 893.8 m of wire and 480 m of rope, from 969.21 m
// deep to a fairlead 17.26 m deep on a frictionless bed rising 2.58 degrees.
inline const CurrentTestLine& rope_wire_rope() {
    static const CurrentTestLine line{{{617.7, 0.15, "4.0E6", 0.05, 0.20, 1.2, 0.10, 0.0},
                                       {893.8, 0.08, "1.0E8", 0.30, 0.80, 1.2, 0.10, -19.1},
                                       {480.0, 0.15, "4.0E6", 0.05, 0.20, 1.2, 0.10, 0.0}},
                                      2.58,
                                      17.26,
                                      969.21,
                                      "20000.0"};
    return line;
}

}  // namespace pelhor::test

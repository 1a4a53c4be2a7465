// Sweep line 27, a buoyed line on a frictionless bed falling towards the fairlead whose light rope above
// the buoy, in a current from the anchor towards the fairlead, hangs through a point of almost no tension.
#pragma once

#include "current_test_line.h"

namespace pelhor::test {

// From the anchor 627.8 m of wire, a buoy of 97.4 kN, 378 m of rope and 364.7 m of chain, from 774.04 m
// deep to a fairlead 9.02 m deep on a frictionless bed falling 4.95 degrees towards the fairlead.
inline const CurrentTestLine& wire_rope_chain() {
    static const CurrentTestLine line{{{627.8, 0.08, "1.0E8", 0.30, 0.80, 1.2, 0.10, 0.0},
                                       {378.0, 0.15, "4.0E6", 0.05, 0.20, 1.2, 0.10, -97.4},
                                       {364.7, 0.10, "1.0E8", 1.60, 0.87, 2.4, 1.15, 0.0}},
                                      -4.95, 9.02, 774.04, "20000.0", 0.0, "12"};
    return line;
}

}  // namespace pelhor::test

// Sweep line 28, a buoyed line whose buoy and the light rope above it a current from the fairlead towards
// the anchor blows back past the anchor.
#pragma once

#include "current_test_line.h"

namespace pelhor::test {

// From the anchor 268.9 m of chain, 280.3 and 227 m of rope, a buoy of 215.7 kN and 248.4 m of rope, from
// 608.69 m deep to a fairlead 11.52 m deep on a bed falling 3.51 degrees towards the fairlead with
// friction 0.71.
inline const CurrentTestLine& chain_and_ropes() {
    static const CurrentTestLine line{{{268.9, 0.10, "1.0E8", 1.60, 0.87, 2.4, 1.15, 0.0},
                                       {280.3, 0.15, "4.0E6", 0.05, 0.20, 1.2, 0.10, 0.0},
                                       {227.0, 0.15, "4.0E6", 0.05, 0.20, 1.2, 0.10, 0.0},
                                       {248.4, 0.15, "4.0E6", 0.05, 0.20, 1.2, 0.10, -215.7}},
                                      -3.51, 11.52, 608.69, "20000.0", 0.71, "12"};
    return line;
}

}  // namespace pelhor::test

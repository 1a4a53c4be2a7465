// Line 33 of the fresh sweep set (`gen 40 11`), a buoyed line whose small buoy stands over the slack bed
// between the anchor's rope and the chain the big buoy lifts.
#pragma once

#include "current_test_line.h"

namespace pelhor::test {

// From the anchor 1028.1 m of rope, a buoy of 20.9 kN, 1339.8 m of chain, 625.4 m of rope, a buoy of
// 919.8 kN and 922.2 m of rope, from 1397.03 m deep to a fairlead 18.27 m deep on a bed falling 4.73
// degrees towards the fairlead with friction 0.67.
inline const CurrentTestLine& rope_chain_ropes() {
    static const CurrentTestLine line{{{1028.1, 0.15, "4.0E6", 0.05, 0.20, 1.2, 0.10, 0.0},
                                       {1339.8, 0.10, "1.0E8", 1.60, 0.87, 2.4, 1.15, -20.9},
                                       {625.4, 0.15, "4.0E6", 0.05, 0.20, 1.2, 0.10, 0.0},
                                       {922.2, 0.15, "4.0E6", 0.05, 0.20, 1.2, 0.10, -919.8}},
                                      -4.73, 18.27, 1397.03, "20000.0", 0.67, "12"};
    return line;
}

}  // namespace pelhor::test

// Sweep line 30, a buoyed line whose long wire at the anchor lies folded on a frictionless bed rising
// towards the fairlead when the fairlead stands near over the anchor, the chain above the buoy coming down
// to the bed again before it rises to the fairlead.
#pragma once

#include "current_test_line.h"

namespace pelhor::test {

// From the anchor 1926.2 m of wire, a buoy of 322.8 kN and 1471.1 m of chain, from 1132.47 m deep to a
// fairlead 15.06 m deep on a frictionless bed rising 1.59 degrees towards the fairlead.
inline const CurrentTestLine& wire_and_chain() {
    static const CurrentTestLine line{{{1926.2, 0.08, "1.0E8", 0.30, 0.80, 1.2, 0.10, 0.0},
                                       {1471.1, 0.10, "1.0E8", 1.60, 0.87, 2.4, 1.15, -322.8}},
                                      1.59, 15.06, 1132.47, "20000.0", 0.0, "12"};
    return line;
}

}  // namespace pelhor::test

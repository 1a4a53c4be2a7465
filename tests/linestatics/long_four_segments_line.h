// The long buoyed line of the guide (BUOY DATA): 4.5 km in four segments in 1836.12 m of water (fairlead
// 16.59 m deep) on a frictionless bed falling 0.7 degrees towards the fairlead, from the anchor: 1138.4 m
// of chain (2.447 kN/m), a buoy of 173.3 kN, 957.9 m of wire (0.377 kN/m), a clump of 954 kN, 981.9 m of
// wire (0.488 kN/m), a clump of 358.5 kN and 1400.3 m of rope (0.042 kN/m, EA 5000 kN); its table of 12
// rows up to 11054 kN.
#pragma once

#include "current_test_line.h"

namespace pelhor::test {

inline const CurrentTestLine& long_four_segments() {
    static const CurrentTestLine line{{{1138.4, 0.1159, "1.0E8", 2.447, 0.87, 2.4, 1.15, 0.0},
                                       {957.9, 0.0692, "1.0E8", 0.377, 0.8, 1.2, 0.1, -173.3},
                                       {981.9, 0.0963, "1.0E8", 0.488, 0.8, 1.2, 0.1, 954.0},
                                       {1400.3, 0.1631, "5.0E6", 0.042, 0.25, 1.2, 0.1, 358.5}},
                                      -0.7,
                                      16.59,
                                      1836.12,
                                      "11054.0"};
    return line;
}

}  // namespace pelhor::test

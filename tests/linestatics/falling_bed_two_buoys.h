// The buoyed line with two buoys on a frictionless bed falling towards the fairlead that the guide
// quotes (limitations.md): its system file and the line cut into links (relaxed_line.h).
#pragma once

#include <string>

#include "../support/relaxed_line.h"

namespace pelhor::test {

// 347.1 m of chain (1.795 kN/m in water) at the anchor, a 135.3 kN buoy, 539.2 m of wire (0.302 kN/m),
// a 493.1 kN buoy and 748.7 m of wire (1.221 kN/m) from an anchor 600 m deep to a fairlead 10 m deep,
// on a frictionless bed falling 5.34 degrees towards the fairlead; 20 elements a segment.
inline const std::string falling_bed_two_buoys =
    "' Falling bed\nVESSEL POSITION\nFalling bed\n   0.0  0.0  0.0  0.0\nLINE DATA\n"
    "     1      1      1      0      1\n   0.0          0.0\n   0.0   1500.0   0.0\n"
    "LINE CHARACTERISTIC DATA\n     1\n     2     40      1\n     3      1      0\n"
    "   -5.34   10.0   600.0   3000.0   0.0\n"
    "     1      0   20      0    347.1     1    6000.0      2\n"
    "     2      0   20      1    539.2     1    6000.0      2\n"
    "     3      0   20      2    748.7     1    6000.0      2\n"
    "   1  0.1000  1.0E8    1.0000   1.795      0.87     2.4      1.15\n"
    "   2  0.0800  1.0E8    1.0000   0.302      0.87     2.4      1.15\n"
    "   3  0.0800  1.0E8    1.0000   1.221      0.87     2.4      1.15\n"
    "BUOY DATA\n     1     1    1\n   0.0    -135.3\n   1.0    1.0\n"
    "BUOY DATA\n     2     1    1\n   0.0    -493.1\n   1.0    1.0\nEND\n";

// That line at `distance` (m) in links of at most `link` m (EA: 1e8 kN/m2 over the diameters 0.1 and
// 0.08 m).
inline RelaxedSetting falling_bed_two_buoys_links(double distance, double link) {
    const double pi = 3.14159265358979323846;
    const double chain_ea = 1.0e8 * pi / 4 * 0.1 * 0.1, wire_ea = 1.0e8 * pi / 4 * 0.08 * 0.08;
    RelaxedSetting s;
    s.segments = {{347.1, 1.795, chain_ea}, {539.2, 0.302, wire_ea, -135.3}, {748.7, 1.221, wire_ea, -493.1}};
    s.anchor_depth = 600.0;
    s.fairlead_depth = 10.0;
    s.slope = -5.34 * pi / 180;
    s.distance = distance;
    s.link = link;
    return s;
}

}  // namespace pelhor::test

// The buoyed chain of the whole-program runs on the cable model standing in for the catenary method:
// its system file.
#pragma once

#include <string>
#include <vector>

namespace pelhor::test {

// 250 m of chain (0.076 m, 1.2 kN/m in water) at the anchor, a buoy of 60 kN at the joint and 250 m of
// the same chain above it, from an anchor 120 m deep on a flat frictionless bed; `rigid_top` adds 10 m of
// the chain at the fairlead as a rigid segment (ieltyp 1). The fairlead `fairlead` m deep (negative:
// above the water); the segments in `nel` elements; the characteristic table of 5 rows up to 400 kN;
// icurli 1.
inline std::string cable_model_chain(const std::vector<int>& nel, const std::string& fairlead, bool rigid_top) {
    const std::string chain = "0.0760  1.0E8    1.0000   1.20       0.87     2.4      1.15";
    const int segments = rigid_top ? 3 : 2;
    std::string text = "' Buoyed chain\nVESSEL POSITION\nBuoyed chain\n   0.0  0.0  0.0  0.0\nLINE DATA\n"
                       "     1      1      1      0      1\n   0.0          0.0\n   0.0   300.0   0.0\n"
                       "LINE CHARACTERISTIC DATA\n     1\n     2      5      1\n     " +
                       std::to_string(segments) + "      1      1\n   0.0   " + fairlead + "   120.0   400.0   0.0\n";
    for (int k = 0; k < segments; ++k)
        text += "     " + std::to_string(k + 1) + "      " + (k == 2 ? "1" : "0") + "   " +
                std::to_string(nel[static_cast<std::size_t>(k)]) + "      " + (k == 1 ? "1" : "0") + "    " +
                (k == 2 ? "10.0" : "250.0") + "     1    6000.0      2\n";
    for (int k = 0; k < segments; ++k) text += "   " + std::to_string(k + 1) + "  " + chain + "\n";
    return text + "BUOY DATA\n     1     1    1\n   0.0    -60.0\n   1.0    1.0\nEND\n";
}

}  // namespace pelhor::test

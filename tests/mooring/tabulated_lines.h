// The line characteristics of the whole-program runs of the mooring computations: for lines 1..count
// each its copy of one tabulated characteristic, horizontal tension 200 kN + 10 kN/m (XL - 1000 m)
// over 970..1030 m, tension 100 kN more.
#pragma once

#include <string>
#include <vector>

namespace pelhor::test {

inline std::string tabulated_characteristics(int count) {
    std::string text;
    for (int n = 1; n <= count; ++n) {
        text += "LINE CHARACTERISTIC DATA\n " + std::to_string(n) + "\n 1 5 1\n";
        // distance (m), tension, horizontal tension (kN), suspended length (m), anchor tension (kN)
        for (int i = 0; i < 5; ++i) {
            const int xl = 970 + 15 * i, h = 200 + 10 * (xl - 1000);
            text += " " + std::to_string(xl) + " " + std::to_string(h + 100) + " " + std::to_string(h) + " 900.0 " +
                    std::to_string(h) + "\n";
        }
    }
    return text;
}

// A system file of lines 1..n on these characteristics: fairleads at the vessel origin, anchors at the
// given global points ("X1 X2 X3"), breaking load 720 kN, line `broken` (0: none) broken.
inline std::string tabulated_spread(const std::string& comment, const std::string& title,
                                    const std::vector<std::string>& anchors, int broken) {
    std::string text = "' " + comment + "\nVESSEL POSITION\n" + title + "\n 0.0 0.0 0.0 0.0\n";
    const int count = static_cast<int>(anchors.size());
    for (int n = 1; n <= count; ++n)
        text += "LINE DATA\n " + std::to_string(n) + " " + std::to_string(n) + " 3 0 " + (n == broken ? "0" : "1") +
                "\n 0.0 0.0 720.0\n " + anchors[static_cast<std::size_t>(n - 1)] + "\n";
    text += tabulated_characteristics(count);
    return text + "END\n";
}

}  // namespace pelhor::test

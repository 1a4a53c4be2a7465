// The vessel, sea state and session start of the whole-program runs of the line tension commands.
#pragma once

#include <string>
#include <vector>

namespace pelhor::test {

// Motion transfer functions of a vessel that moves `surge` m (1 m unless given) in surge per metre of
// wave amplitude at every frequency and direction, and nothing else.
inline std::string surge_vessel(const std::string& surge = "1.0") {
    std::string text = "30000  Surge only\n30100 2\n30101 0.1 3.0\n30200 2 1\n30201 0.0 180.0\n30300 1000.0\n";
    int id = 31101;
    for (int direction = 1; direction <= 2; ++direction)
        for (int dof = 1; dof <= 6; ++dof)
            for (int f = 1; f <= 2; ++f) text += std::to_string(id++) + (dof == 1 ? " " + surge + " 0.0\n" : " 0.0 0.0\n");
    return text;
}

// Density 0 at 0.3 rad/s rising to 4 m^2 s at 0.45, flat to 0.75, back to 0 at 0.9 and 0 up to
// 1.5 rad/s, one direction: resampled on 100 frequencies of 0.015 rad/s, which hold every corner, so
// m0 = 0.3 + 1.2 + 0.3 = 1.8 m^2 and, by the trapezoidal rule on that grid, Tz = 10.210 s.
inline const char* const spectrum_file = "1 0.0\n0.3 0.0\n0.45 4.0\n0.75 4.0\n0.9 0.0\n1.5 0.0\n";

inline std::vector<std::string> session(std::vector<std::string> more) {
    std::vector<std::string> a{"@BATCH ON", "n", "3", "REPORT.DAT", "n", "Tension run", "/"};
    a.insert(a.end(), more.begin(), more.end());
    return a;
}

}  // namespace pelhor::test

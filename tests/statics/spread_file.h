// System data files of the whole-program runs of the static force commands: the four-line spread on a
// linear tabulated characteristic and its 100 kN thruster.
#pragma once

#include <string>

#include "program_run.h"

namespace pelhor::test {

// Four lines, each with its own copy of one tabulated characteristic: horizontal tension
// 200 kN + 10 kN/m (XL - 1000 m) over 985..1045 m, tension 100 kN more; fairleads (50, 0), (-50, 0),
// (0, 20), (0, -20), anchors 1000 m straight out from each.
inline std::string four_line_spread_file() {
    std::string text = "' Four-line spread on a linear tabulated characteristic\nVESSEL POSITION\nFour-line spread\n"
                       " 0.0 0.0 0.0 0.0\n";
    const char* lines[4][2] = {{"50.0 0.0", "1050.0 0.0 0.0"},
                               {"-50.0 0.0", "-1050.0 0.0 0.0"},
                               {"0.0 20.0", "0.0 1020.0 0.0"},
                               {"0.0 -20.0", "0.0 -1020.0 0.0"}};
    for (int n = 1; n <= 4; ++n) {
        text += "LINE DATA\n " + std::to_string(n) + " " + std::to_string(n) + " 3 0 1\n " + lines[n - 1][0] + "\n " +
                lines[n - 1][1] + "\n";
    }
    for (int n = 1; n <= 4; ++n) {
        text += "LINE CHARACTERISTIC DATA\n " + std::to_string(n) + "\n 1 5 1\n";
        // distance (m), tension, horizontal tension (kN), suspended length (m), anchor tension (kN)
        for (int i = 0; i < 5; ++i) {
            const int xl = 985 + 15 * i;
            const int h = 200 + 10 * (xl - 1000);
            text += " " + std::to_string(xl) + " " + std::to_string(h + 100) + " " + std::to_string(h) + " 900.0 " +
                    std::to_string(h) + "\n";
        }
    }
    return text + "END\n";
}

// One azimuth thruster at the origin, 100 kN forward, set by the user.
inline std::string thruster_ahead_file() {
    return "THRUSTER DATA\nThrust ahead\n1\n1 0.0 0.0 100.0 0.0 1 200.0 1\nEND\n";
}

// Both files in the run's folder, as "spread.pel" and "thr.pel".
inline void write_spread_with_thruster(ProgramFolder& dir) {
    dir.write("spread.pel", four_line_spread_file());
    dir.write("thr.pel", thruster_ahead_file());
}

}  // namespace pelhor::test

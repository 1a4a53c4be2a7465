// The 6-degree-of-freedom vessel of the whole-program runs of the vertical balance and the undamped
// low-frequency modes: a semi-submersible-like body held by four chain lines whose vertical pull the
// vessel data do not balance.
#pragma once

#include <string>
#include <vector>

#include "../linestatics/chain_lines.h"

namespace pelhor::test {

// KORPA vessel file: structural and added mass diagonal, 5e6 kg each in surge, sway and heave, 1e9 and
// 2e9 kg m^2 in roll, pitch and yaw (totals 1e7 kg, 2e9, 2e9 and 4e9 kg m^2); hydrostatic stiffness
// C33 1e6 N/m, C44 2e7 and C55 5e7 N m/rad; quadratic current coefficients 1e5 N/(m/s)^2 in surge
// (0 and 180 degrees) and sway (90 degrees), nothing in heave, roll, pitch or yaw; a surge wave-drift
// coefficient of 50 kN/m^2 constant in frequency.
inline std::string semi_vessel_file() {
    const auto diagonal = [](int first, const char* const (&d)[6]) {
        std::string rows;
        for (int i = 0; i < 6; ++i) {
            rows += std::to_string(first + i);
            for (int j = 0; j < 6; ++j) rows += i == j ? std::string(" ") + d[i] : std::string(" 0");
            rows += "\n";
        }
        return rows;
    };
    const char* const half[6] = {"5.0E6", "5.0E6", "5.0E6", "1.0E9", "1.0E9", "2.0E9"};
    return "11000  Semi mass\n" + diagonal(11101, half) + diagonal(11201, half) +
           "12000  Semi stiffness\n12100 0 0\n12101 1.0E6 0 0\n12102 0 2.0E7 0\n12103 0 0 5.0E7\n"
           "23000  Semi current\n23100 3 0\n23101 0.0 1.0E5 0 0 0 0 0\n23102 90.0 0 1.0E5 0 0 0 0\n"
           "23103 180.0 -1.0E5 0 0 0 0 0\n"
           "40000  Constant surge drift\n40100 2 2\n40201 0.1 3.0\n40301 0.0 180.0\n"
           "40401 -50000 0 0 0 0 0\n40402 -50000 0 0 0 0 0\n40403 50000 0 0 0 0 0\n40404 50000 0 0 0 0 0\n";
}

// Four 800 m chain lines on the catenary characteristic of the single chain runs (1 kN/m in water,
// EA 785 398 kN, fairleads 10 m and anchors 110 m deep on a flat frictionless bed) pretensioned to
// 800 kN, running north from (40, 0), south from (-20, 0), east from (0, 20) and west from (0, -20):
// the north line's longer arm leaves a bow-down pitch moment.
inline std::string semi_lines() {
    const std::string chains = two_chains;
    return "' Four chain lines, fairleads off the centre\nVESSEL POSITION\nFour chain lines in 110 m water\n"
           " 0.0 0.0 0.0 0.0\n"
           "LINE DATA\n 1 1 1 0 1\n 40.0 0.0\n 0.0 800.0 0.0\n"
           "LINE DATA\n 2 1 1 0 1\n -20.0 0.0\n 180.0 800.0 0.0\n"
           "LINE DATA\n 3 1 1 0 1\n 0.0 20.0\n 90.0 800.0 0.0\n"
           "LINE DATA\n 4 1 1 0 1\n 0.0 -20.0\n 270.0 800.0 0.0\n" +
           chains.substr(chains.find("LINE CHARACTERISTIC DATA"));
}

// The start of a 6-degree-of-freedom batch run that reads the lines and the whole vessel file.
inline std::vector<std::string> semi_session() {
    return {"@BATCH ON", "n", "6", "REPORT.DAT", "n", "Semi run", "/", "READ SYSTEM", "MOORING SYSTEM", "semi.pel",
            "MASS", "semi.kor", "CURRENT AND DAMPING COEFFICIENTS", "semi.kor", "n", "WAVE-DRIFT COEFFICIENTS",
            "semi.kor", "0"};
}

}  // namespace pelhor::test

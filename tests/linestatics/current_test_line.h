// Buoyed lines for the whole-program runs in a current checked against the own references in
// tests/support: the line as a system file for SINGLE LINE COMPUTATION and as the references' setting.
#pragma once

#include <cstddef>
#include <sstream>
#include <string>
#include <vector>

#include "../support/relaxed_line.h"

namespace pelhor::test {

// A buoyed line of two to five segments for the runs against the reference in a current: from the anchor
// up, each segment's length (m), diameter (m), modulus (kN/m2, emfact 1), weight in water (kN/m) and
// ratio to the weight in air, drag coefficients across and along it, and the vertical force of a buoy
// (negative) or clump at its lower end (kN, `cdh` 1.0 kN/(m/s)^2); on a bed of slope `slope` degrees and
// friction `fric` (the reference's bed is frictionless), the fairlead `fairlead` and the anchor `anchor`
// metres deep; its table of `rows` rows up to `tmax` kN.
struct CurrentTestSegment {
    double length, dia;
    const char* emod;
    double weight, watfac, cdn, cdl, point_force;
};
struct CurrentTestLine {
    std::vector<CurrentTestSegment> segments;
    double slope, fairlead, anchor;
    const char* tmax = "8000.0";
    double fric = 0.0;
    const char* rows = "12";  // of its characteristic table
};

inline std::string current_test_system(const CurrentTestLine& line) {
    std::ostringstream t;
    t << "' Buoyed line\nVESSEL POSITION\nBuoyed line\n   0.0  0.0  0.0  0.0\nLINE DATA\n"
         "     1      1      1      0      1\n   0.0          0.0\n   0.0   300.0   0.0\n"
         "LINE CHARACTERISTIC DATA\n     1\n     2     "
      << line.rows << "      1\n     " << line.segments.size() << "      1      1\n   " << line.slope << "   " << line.fairlead << "   " << line.anchor
      << "   " << line.tmax << "   " << (line.fric == 0.0 ? std::string("0.0") : std::to_string(line.fric)) << "\n";
    int buoys = 0;
    for (std::size_t k = 0; k < line.segments.size(); ++k) {
        const bool loaded = k > 0 && line.segments[k].point_force != 0.0;
        t << "     " << k + 1 << "      0   " << 2 + k % 2 << "      " << (loaded ? ++buoys : 0) << "    "
          << line.segments[k].length << "     1    1.0E9      2\n";
    }
    for (std::size_t k = 0; k < line.segments.size(); ++k) {
        const auto& s = line.segments[k];
        t << "   " << k + 1 << "  " << s.dia << "  " << s.emod << "    1.0000   " << s.weight << "   " << s.watfac << "   "
          << s.cdn << "   " << s.cdl << "\n";
    }
    buoys = 0;
    for (std::size_t k = 1; k < line.segments.size(); ++k)
        if (line.segments[k].point_force != 0.0)
            t << "BUOY DATA\n     " << ++buoys << "     1    1\n   0.0    " << line.segments[k].point_force
              << "\n   1.0    1.0\n";
    t << "END\n";
    return t.str();
}

// The reference's setting (relaxed_line.h) of `line` at `distance` in links of `link` metres: the drag
// factors as the catenary method takes them, each buoy's drag coefficient 1 kN/(m/s)^2 (as
// current_test_system writes it).
inline RelaxedSetting relaxed_setting(const CurrentTestLine& line, double distance, double link) {
    const double pi = 3.14159265358979323846;
    RelaxedSetting g;
    for (const auto& s : line.segments)
        g.segments.push_back({s.length, s.weight, std::stod(s.emod) * pi / 4 * s.dia * s.dia, s.point_force,
                              0.5 * 1.025 * s.dia * s.cdn, 0.5 * 1.025 * s.dia * s.cdl,
                              s.point_force != 0.0 ? 1.0 : 0.0});
    g.anchor_depth = line.anchor;
    g.fairlead_depth = line.fairlead;
    g.distance = distance;
    g.slope = line.slope * pi / 180;
    g.link = link;
    return g;
}

}  // namespace pelhor::test

// Fixtures of the whole-program runs of COMPUTATION OF LINE DATA on buoyed lines lying on the sea bed:
// the run through SINGLE LINE COMPUTATION, the numbers of the report's line data and the guide's
// buoyed line with its chain and wire.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "../model/test_support.h"
#include "laid_twice.h"
#include "program_run.h"

namespace pelhor::test {

inline constexpr double PI = 3.14159265358979323846;

// How near the program's figures come to a reference's: 0.05 kN and 2e-5 of the tension (kN).
inline double tolerance(double tension) { return 0.05 + 2.0e-5 * tension; }

// A distance or tension as typed into the program, to its second decimal.
inline std::string typed_distance(double x) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", x);
    return text;
}

// The system file `system` read in `dir` and SINGLE LINE COMPUTATION entered (the table's range
// offered), then the answers `then`, the report on REPORT.DAT; the run's exit status is 0 (within the
// time limit of `options`).
inline void single_line(const ProgramFolder& dir, const std::string& system, const std::vector<std::string>& then,
                        const std::vector<std::string>& current = {}, const RunOptions& options = {}) {
    dir.write("line.pel", system);
    std::vector<std::string> answers{"@BATCH ON", "n", "3", "REPORT.DAT", "n", "Sea bed", "/", "READ SYSTEM",
                                     "MOORING SYSTEM", "line.pel", "0"};
    if (!current.empty()) {
        answers.insert(answers.end(), {"DEFINE ENVIRONMENT", "Current"});
        answers.insert(answers.end(), current.begin(), current.end());
        answers.insert(answers.end(), {"Return", "n"});
    }
    answers.insert(answers.end(), {"SINGLE LINE COMPUTATION", "/", "/"});
    answers.insert(answers.end(), then.begin(), then.end());
    EXPECT_EQ(dir.run_line_mode(answers, options).status, 0);
}

// The time limit of a run through a long line's characteristic table in a strong current (tens of
// seconds optimised): the runs' usual 120 s, stretched as much as the tests' own limits where the
// program runs unoptimised and checked.
inline RunOptions long_run() {
    RunOptions options;
    options.seconds = 120 * speed_limit_factor;
    return options;
}

// The answers to SINGLE LINE COMPUTATION for COMPUTATION OF LINE DATA by each distance of `distances`
// (m, as typed), then by each tension of `tensions` (kN), each with its line data written to the
// report; then, with `table`, the characteristic table; then the end of the run.
inline std::vector<std::string> line_data_answers(const std::vector<std::string>& distances,
                                                  const std::vector<std::string>& tensions = {}, bool table = false) {
    std::vector<std::string> then{"COMPUTATION OF LINE DATA"};
    for (const auto& x : distances) then.insert(then.end(), {"2", x, "YES", "NO", "NO", "NO"});
    for (const auto& t : tensions) then.insert(then.end(), {"1", t, "YES", "NO", "NO", "NO"});
    then.emplace_back("Return");
    if (table) then.insert(then.end(), {"CHARACTERISTICS", "YES", "YES", "NO", "NO"});
    then.emplace_back("Terminate");
    return then;
}

// The log's line refusing the distance x (as typed): right-aligned in ten places.
inline std::string refusal_said(const std::string& x) {
    return "NO LINE CONFIGURATION AT THE DISTANCE" + std::string(x.size() < 10 ? 10 - x.size() : 0, ' ') + x + " M";
}

// The answers asking COMPUTATION OF LINE DATA for each distance of `refused` (m, as typed), each refused
// (a distance refused ends its COMPUTATION OF LINE DATA: the next is asked from the menu above), then
// line_data_answers for `answered`.
inline std::vector<std::string> refused_then_answers(const std::vector<std::string>& refused,
                                                     const std::vector<std::string>& answered = {}) {
    std::vector<std::string> then;
    for (const std::string& x : refused) then.insert(then.end(), {"COMPUTATION OF LINE DATA", "2", x});
    const auto rest = line_data_answers(answered);
    then.insert(then.end(), rest.begin(), rest.end());
    return then;
}

// The answers defining a uniform current of `speed` m/s towards `direction` degrees (0: in a line's
// plane from the fairlead towards the anchor, 90: across it).
inline std::vector<std::string> uniform_current(const std::string& speed, const std::string& direction) {
    return {speed, direction, "1", "0 " + speed + " " + direction};
}

// The answers reading the system file line.pel, defining a uniform current of `speed` m/s towards
// `direction` (uniform_current) and entering SINGLE LINE COMPUTATION, then `then`.
inline std::vector<std::string> in_current_answers(const std::string& speed, const std::string& direction,
                                                   const std::vector<std::string>& then) {
    std::vector<std::string> answers{"@BATCH ON", "n", "3", "REPORT.DAT", "n", "Sea bed", "/", "READ SYSTEM",
                                     "MOORING SYSTEM", "line.pel", "0", "DEFINE ENVIRONMENT", "Current"};
    for (const auto& a : uniform_current(speed, direction)) answers.push_back(a);
    answers.insert(answers.end(), {"Return", "n", "SINGLE LINE COMPUTATION", "/", "/"});
    answers.insert(answers.end(), then.begin(), then.end());
    return answers;
}

// The number after `label` in the report's `n`th (from 0) block of line data; NaN when missing.
inline double value(const std::vector<std::string>& report, const std::string& label, int n) {
    int at = -1;
    for (int k = 0; k <= n; ++k) {
        at = index_of(report, "         * COMPUTATION OF LINE DATA (CAT - analysis) *", at + 1);
        if (at < 0) return std::nan("");
    }
    for (std::size_t k = static_cast<std::size_t>(at) + 1; k < report.size(); ++k) {
        if (report[k].find("* COMPUTATION OF LINE DATA") != std::string::npos) break;
        if (report[k].rfind("         " + label, 0) == 0)
            return row_numbers(report[k].substr(report[k].find(':') + 1)).at(0);
    }
    return std::nan("");
}

// The (distance from the fairlead, depth) of each node of the profile COMPUTATION OF LINE DATA printed
// on the screen log (after `from`).
inline std::vector<std::array<double, 2>> profile_points(const std::vector<std::string>& log, int from) {
    std::vector<std::array<double, 2>> points;
    const int head = index_of(log, "   Distance from  Depth (m)  Lateral   Tension (kN)   Angle from", from);
    if (head < 0) return points;
    for (std::size_t k = static_cast<std::size_t>(head) + 3; k < log.size() && log[k].size() >= 18; ++k) {
        try {
            points.push_back({std::stod(log[k].substr(3, 8)), std::stod(log[k].substr(11, 7))});
        } catch (const std::exception&) {
            break;
        }
        if (log[k].find("- Anchor") != std::string::npos) break;
    }
    return points;
}

// The guide's buoyed line (1106.2 m of chain, a buoy of `lift` kN at its joint, 2733 m of wire, from an
// anchor 1331.51 m deep to a fairlead 23.97 m deep) on a bed of slope `slope` degrees and friction
// `fric`, its chain and wire in nel_chain and nel_wire elements; the buoy's force table `buoy` (rows of
// depth and force); icurli 1 the current acts on the line.
inline std::string guide_buoyed_line(const std::string& slope, const std::string& fric, int nel_chain, int nel_wire,
                                     const std::string& buoy = "   0.0    -802.3\n", const std::string& icurli = "0") {
    const int rows = static_cast<int>(std::count(buoy.begin(), buoy.end(), '\n'));
    return "' Buoyed line\nVESSEL POSITION\nBuoyed line\n   0.0  0.0  0.0  0.0\nLINE DATA\n"
           "     1      1      1      0      1\n   0.0          0.0\n   0.0   1500.0   0.0\n"
           "LINE CHARACTERISTIC DATA\n     1\n     2     40      1\n     2      1      " + icurli + "\n   " +
           slope + "   23.97   1331.51   3000.0   " + fric + "\n     1      0   " + std::to_string(nel_chain) +
           "      0    1106.2     1    6000.0      2\n     2      0   " + std::to_string(nel_wire) +
           "      1    2733.0     1    6000.0      2\n"
           "   1  0.1000  1.0E8    1.0000   0.877      0.87     2.4      1.15\n"
           "   2  0.0800  1.0E8    1.0000   0.541      0.80     1.2      0.10\nBUOY DATA\n     1     " +
           std::to_string(rows) + "    1\n" + buoy + "   1.0    1.0\nEND\n";
}

inline const LaidSegment guide_chain{1106.2, 0.877, 1.0e8 * PI / 4 * 0.1 * 0.1};
inline const LaidSegment guide_wire{2733.0, 0.541, 1.0e8 * PI / 4 * 0.08 * 0.08};

}  // namespace pelhor::test

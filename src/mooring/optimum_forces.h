// OPTIMUM FORCES IN POSITIONING SYSTEM of the MOORING SYSTEM menu: the force that the mooring lines
// and the thrusters with a given force exert on the vessel at its present position, distributed anew
// over the lines whose winches may run and the thrusters that DP/ATA does not control, each share
// weighted by its spare capacity and a weight factor; the new tensions with their winch runs and the
// new thruster forces are printed and may be kept.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "model/io_units.h"

namespace pelhor {

// The command. position: x, y (global, m) and heading (rad) in its first, second and last entries.
// When the user keeps the thruster forces, thrust, direction and moment receive the resultant of the
// thrusters with a given force (N, rad in [0, 2 pi), Nm). question: the buffer of the questions.
void OPTADM_WRAP(std::span<float, 6> position, float& thrust, float& direction, float& moment,
                 const UnitList& units, std::string& question);

// The dialogue, solution and printouts of the command at (x, y, heading).
void OPTADM(float x, float y, float heading, float& thrust, float& direction, float& moment, const UnitList& units);

// Surge, sway and yaw moment (vessel axes) of lines pulling with horizontal tension h along the
// directions alfa (vessel axes) from fairleads (fx, fy); one entry per line.
void SUMLIN(std::span<const float> h, std::span<const float> alfa, std::span<const float> fx,
            std::span<const float> fy, float& surge, float& sway, float& yaw);

// The adjustable lines of the command: line number, intact flag (1 or 0), wanted tension (N, total
// in the dialogue), capacity (N) and weight factor.
struct AdjustableLines {
    std::vector<int> line, intact;
    std::vector<float> wanted, capacity, weight;
    std::size_t size() const { return line.size(); }
};

// Wanted tension levels (600 kN each at the start). False at the end of the input in a batch run.
bool WANTEN(AdjustableLines& lines, const UnitList& units);
// Thruster weight factors of the thrusters not controlled by DP/ATA (1 each at the start; the
// controlled ones 0 afterwards). False at the end of the input.
bool THRWGT(std::vector<float>& weights, const UnitList& units);
// Line capacities (capacities true) or weight factors of the adjustable lines. False at the end of
// the input.
bool LINWGT(bool capacities, AdjustableLines& lines, const UnitList& units);

}  // namespace pelhor

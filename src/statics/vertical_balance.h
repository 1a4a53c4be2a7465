// The vertical balance of a vessel in six degrees of freedom: the heave force and the roll and pitch
// moments that weight, buoyancy and the mooring lines leave over at a position, and the heave and
// angles they give through the hydrostatic stiffness. Vessel data that do not balance the lines'
// vertical pull (the weight and displacement held at the still-water draft) would otherwise only show
// as an unexplained set-down. Wind, current, waves, thrusters and the fixed force are no part of it:
// their heeling moments are loads, not faults of the vessel data.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "model/vessel_data.h"

namespace pelhor {

// force: the force of weight, buoyancy and the lines at the position (vertical_balance_force; 6
// components; heave positive down, N and Nm).
// The heave force counts when it exceeds 1 % of the weight (g times the structural mass, else the
// mass matrix's surge term); a roll or pitch moment when it exceeds 1 % of the weight times the
// waterplane's radius of gyration about that axis, sqrt(C44 / C33) or sqrt(C55 / C33), the moment
// that turns the vessel as far as that force would set it down at that radius.
// Returns the lines of the warning, with the heave = F3 / C33 and the angles F4 / C44, F5 / C55;
// none when everything is within its limit, or without a vessel mass or in 3 degrees of freedom.
std::vector<std::string> vertical_balance_lines(std::span<const float> force, const VesselDat& vessel);

// The force of weight, buoyancy and the mooring lines at a position of 6 components (m, rad): the
// hydrostatic restoring of heave, roll and pitch (weight and displacement balance at the still-water
// draft) plus the lines' force (when a mooring system is defined), 6 components in vessel axes, N and
// Nm. The lines' stored state is left as it was. status: 0, or negative after the lines' own report
// (a failed look-up leaves the program error flag set).
void vertical_balance_force(std::span<float, 6> force, std::span<const float> position, int unit, int& status);

// The lines of the report at the start of a 6-degree-of-freedom computation at `position`, whose total
// static force (every term, the environment's too) is `total`. At the still-water draft (heave, roll
// and pitch 0) the balance of weight, buoyancy and lines is reported. Off it, a position where all the
// forces balance vertically is an equilibrium already found (its set-down and trim hold the lines'
// pull and the environment's heeling moments together): nothing is reported there, as the balance
// of weight, buoyancy and lines alone would only give back the environment's moments. Elsewhere the
// balance of weight, buoyancy and lines is reported. status as vertical_balance_force's.
std::vector<std::string> vertical_balance_report(std::span<const float> position, std::span<const float> total,
                                                 int unit, int& status);

}  // namespace pelhor

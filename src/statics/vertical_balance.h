// The vertical balance of a vessel in six degrees of freedom: the heave force and the roll and pitch
// moments left over at a position, and the heave and angles they give through the hydrostatic
// stiffness. Vessel data that do not balance the lines' vertical pull (the weight and displacement
// held at the still-water draft) would otherwise only show as an unexplained set-down.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "model/vessel_data.h"

namespace pelhor {

// force: the total static force at the position (6 components; heave positive down, N and Nm).
// The heave force counts when it exceeds 1 % of the weight (g times the structural mass, else the
// mass matrix's surge term); a roll or pitch moment when it exceeds 1 % of the weight times the
// waterplane's radius of gyration about that axis, sqrt(C44 / C33) or sqrt(C55 / C33), the moment
// that turns the vessel as far as that force would set it down at that radius.
// Returns the lines of the warning, with the heave = F3 / C33 and the angles F4 / C44, F5 / C55;
// none when everything is within its limit, or without a vessel mass or in 3 degrees of freedom.
std::vector<std::string> vertical_balance_lines(std::span<const float> force, const VesselDat& vessel);

}  // namespace pelhor

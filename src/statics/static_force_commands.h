// The MOORING SYSTEM commands that print static forces at the vessel's present position: STATIC FORCE
// FROM MOORING SYSTEM and STATIC EXTERNAL FORCES (also EXTERNAL FORCES (static) of the response menu).
#pragma once

#include <span>

#include "model/io_units.h"

namespace pelhor {

// Prints the mooring force at the position (3 components X1, X2, heading, or 6) as one row of six
// components in vessel axes (kN, kNm), then its horizontal resultant with the direction it acts
// towards (from north) and its vertical component in global axes; asks "Result to file ?" and on YES
// prints it again on the report file. Without a mooring system: "  No mooring system exists".
// status: 0, or -1 for a position of another length or a failed mooring force (reported; no row).
void MOORING_STATIC_FORCE(std::span<const float> position, int& status);

// Prints the static wind, wave-drift, current and fixed forces, their sum and the thruster forces at
// the position (n = 3 or 6 components, heading last) about the vessel origin and, when it lies
// 0.001 m or more away, about the reference point (vessel axes, m); asks "Result to file ?", marks the
// static external forces up to date and offers the values to the long-term store. With the result
// switch IRESU at 0 or below nothing is printed, asked or marked.
// force (n components): the environmental sum, N and Nm. A failure ends the command quietly (the
// failing routine reports).
void EXTFOR(std::span<const float> position, std::span<const float, 3> reference_point, std::span<float> force,
            const UnitList& units);

// Force and moment about m points: for each point r (3 reals, vessel axes) the result (6 reals) is
// (F, M - r x F) of the six-component vector (F, M) about the vessel origin.
void FMPNT(std::span<const float, 6> force, int m, std::span<const float> points, std::span<float> results);

}  // namespace pelhor

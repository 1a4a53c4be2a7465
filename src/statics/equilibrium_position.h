// The command EQUILIBRIUM POSITION of the MOORING SYSTEM menu, and the global position of points
// fixed in the vessel.
#pragma once

#include <span>

#include "model/io_units.h"

namespace pelhor {

// Solves for the static equilibrium from the present position (3 components X1, X2, heading, or 6),
// prints it and its change on the screen unit (and of the reference point when that is more than
// 0.001 m from the origin), asks "Move vessel to equilibrium position?" and "Results to file ?", and
// offers the values to the long-term store. On a move the position takes the equilibrium (angles
// reduced) and the static external forces are marked out of date.
// status: 0, or negative: a position of another length, a failed total force, no equilibrium found
// (reported as "No equilibrium position found" with the position where the iteration stopped;
// nothing printed, asked or changed), the dialogue ended, or a refused long-term store.
void EQPOS(std::span<float> position, std::span<const float, 3> reference_point, const UnitList& units,
           int& status);

// Global positions of m points fixed in the vessel at the 6-component position (X1, X2, X3, roll,
// pitch, yaw): for each point p (3 reals, vessel axes) the result (6 reals) is
// (R p + (X1, X2, X3), roll, pitch, yaw) with R = Rz(yaw) Ry(pitch) Rx(roll).
void PNTPOS(std::span<const float, 6> position, int m, std::span<const float> points, std::span<float> results);

}  // namespace pelhor

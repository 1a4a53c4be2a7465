// The tabulated static characteristic of a line computed by the finite-element cable model (LICHA2),
// for one vertical level: points spaced quadratically in horizontal fairlead force from an estimated
// minimum up to the force at which the fairlead tension reaches the characteristic's largest tension.
#pragma once

#include <functional>
#include <span>

#include "linestatics/catenary_line.h"
#include "model/io_units.h"

namespace pelhor {

// The characteristic of `line` (input type 3) at the net water depth zl (m, fairlead down to anchor),
// with the current of ncur levels at depths zlev, in-plane speeds v_in and normal speeds v_normal
// (the top point is found without current, the table is computed with it). vessel_x3 is not used.
// out receives npocha points of the seven columns and, in aux, the tension shortfall at the anchor of
// each point. range_mode 1: estimate the range and let the user change it; 0: estimate only; -1: the
// range of the previous call. Returns 0, or -1 (reported) when the range is empty, the line too short
// or the top point cannot be computed, or the failure status of the cable model.
int LICHA2(int line, int ncur, std::span<const float> zlev, std::span<const float> v_in,
           std::span<const float> v_normal, float vessel_x3, float zl, CharacteristicColumns& out, int range_mode,
           const IoUnits& io);

// The result of one table point.
struct FiniteElementPoint {
    float xhor = 0, tens = 0, th = 0, tn = 0, tv = 0, susp = 0, tanch = 0, aux = 0;
};
// Solver of one point under the horizontal force th: (line, ncur, x3_fairlead, th, start, point) ->
// status of LICON2. LICHA2 uses LICON2; tests may hand in their own.
using FiniteElementPointSolver = std::function<int(int, int, float, float, int, FiniteElementPoint&)>;
int LICHA2(int line, int ncur, std::span<const float> zlev, std::span<const float> v_in,
           std::span<const float> v_normal, float vessel_x3, float zl, CharacteristicColumns& out, int range_mode,
           const IoUnits& io, const FiniteElementPointSolver& solver);

// The range LICHA2 keeps between calls (N), for tests.
void licha2_range(float& thmin, float& tmax, float& thmax);
void reset_licha2_range();

}  // namespace pelhor

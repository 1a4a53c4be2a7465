// The static equilibrium of the vessel: the position at which the total static force vanishes, by a
// damped Newton iteration on the residual force with a central-difference Jacobian.
#pragma once

#include <span>

#include "model/io_units.h"

namespace pelhor {

// Statuses of EQLSOLVE beside 0 (converged) and a negative total-force failure.
inline constexpr int EQL_SINGULAR = 1;        // the Jacobian is singular
inline constexpr int EQL_NOT_CONVERGED = 2;   // the evaluation or pass limit was reached

// n: degrees of freedom (3: X1, X2, heading; 6: X1, X2, X3, roll, pitch, yaw), m and rad.
// start: the start position; position (out, n components): the last position evaluated outside a
// Jacobian. units: element 11 the message unit (total force and reports), element 4 the report file
// (second copy of the iteration-limit warning). status (out): 0 converged (scaled residual norm at
// most 1); EQL_SINGULAR after "Singular Jacobian"; EQL_NOT_CONVERGED after the warning
// "Max number of iterations (1000) exceeded"; negative when the total force failed ("Error in FMTOT").
// Never reads input. The stored line state is left as it was at the start.
void EQLSOLVE(int n, std::span<const float> start, std::span<float> position, const UnitList& units, int& status);

// The residual: the total force at x with zero velocity, the force turned into global axes (X1, X2,
// and X3 with 6 degrees of freedom), the moments as they are. status as FMTOT.
void EQLRES(std::span<const float> x, std::span<float> R, int unit, int& status);
// Central-difference Jacobian J (n x n, by columns) of the residual at x with steps phi * A.
void EQLJAC(std::span<const float> x, std::span<float> J, int unit, int& status);
// Scaled residual norm sqrt(mean((R_i / C_i)^2)).
float EQLNRM(std::span<const float> R);
// v limited so that its largest ratio |v_i / s_i| is at most 1 (a short vector is not lengthened).
void EQLLIM(std::span<float> v, std::span<const float> s);

// The Jacobian step factor kept between iterations (1 at the start of a solution), and the reset of
// the solver's kept state for tests.
float eqlsolve_step_factor();
void eqlsolve_reset();

}  // namespace pelhor

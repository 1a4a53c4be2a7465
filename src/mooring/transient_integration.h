// Time integration of the rigid-body motion of the vessel: semi-implicit Euler steps of fixed length
// from rest at a start position, under the total static force at the momentary position and
// velocity, with the largest line tension and the smallest safety factor of every line in use.
// Degrees of freedom: X1 north, X2 east, X3 down (m), roll, pitch, yaw (rad; Euler angles in the
// order yaw, pitch, roll). Single precision; SI units.
#pragma once

#include <array>
#include <functional>
#include <span>

#include "model/io_units.h"
#include "services/farray.h"

namespace pelhor {

// The force of a time step: force (out; 3 or 6 components in vessel axes) at position and velocity of
// the same length, the message unit, status (negative on failure) and the tension of every line by
// line number (entry line - 1). The program uses FMTOT.
using TransientForce = std::function<void(std::span<float> force, std::span<const float> position,
                                          std::span<const float> velocity, int unit, int& status,
                                          std::span<float> tensions)>;

// Number of time points of a simulation of T seconds in steps of dt: T/dt + 1 when T/dt is an
// integer to a relative 1e-6 (so 300 s at 0.3 s gives 1001 points), else the truncated T/dt + 1.
int transient_points(float T, float dt);

// Per-line extremes of a transient, indexed by line number (entry line - 1), 100 lines.
struct TransientExtremes {
    std::array<float, 100> max_tension{};      // N
    std::array<float, 100> max_time{};         // s
    std::array<float, 100> min_safety{};
    std::array<float, 100> min_time{};         // s
    // maximum tension 0 and minimum safety factor 1000 for every line, their times 0 (times kept from an
    // earlier transient would be reported with values of this one)
    void reset_values() {
        max_tension.fill(0.0f);
        min_safety.fill(1000.0f);
        max_time.fill(0.0f);
        min_time.fill(0.0f);
    }
};

// Integrates nt time points of step dt from the start position (6 components) at rest: row j of
// history (nt x 6, resized if smaller) is the position at time (j - 1) dt. n = 6 degrees of freedom
// when the vessel has DOF6, else 3 (X1, X2, yaw; X3, roll and pitch stay at their start values).
// Updates the extremes of the listed lines (breaking strength of MOORING_DAT) at the start of every
// step. computed: the number of time points in history (nt on success). status: 0, or -1 after a
// report through PELERR on units(11): mass matrix not positive definite (no points), a too large
// acceleration or a failed force evaluation ("Transient simulation not completed"; the points before
// it are kept).
void TRACAL(const UnitList& units, float dt, int nt, std::span<const float, 6> start, FArray<float>& history,
            int nlines, std::span<const int> lines, TransientExtremes& extremes, int& computed, int& status,
            const TransientForce& force);

// One step from time point i - 1 to i (time (i - 1) dt) with the 6 x 6 inverse mass matrix (by
// columns) and the force F in vessel axes: accelerations in global axes and of the Euler angles, then
// V += dt acc and X += dt V. status -1 (X and V unchanged, warning on unit) when a translational
// acceleration exceeds 100 m/s^2 or an angular one 1/dt^2 rad/s^2 in magnitude.
void ACCAL(int i, float dt, std::span<const float, 36> inverse, std::span<const float, 6> F, std::span<float, 6> X,
           std::span<float, 6> V, int unit, int& status);

// Inverse of a symmetric positive definite n x n matrix A (leading dimension lda) in place, both
// triangles; n = 1 takes the reciprocal. status 0, or -1 when A is not positive definite.
void MINPD(std::span<float> A, int n, int lda, int& status);
// Cholesky factor L (A = L Lt) in the lower triangle without pivoting; status -1 when a reduced
// diagonal is not positive.
void MFACPD(std::span<float> A, int n, int lda, int& status);

// Body-to-global rotation Rz(yaw) Ry(pitch) Rx(roll), by columns.
void EULROT(std::span<const float, 3> angles, std::span<float, 9> R);
// Body angular velocity from the Euler rates.
void EULRAT(std::span<const float, 3> angles, std::span<const float, 3> rates, std::span<float, 3> omega);
// b = R a.
void ROTVEC(std::span<const float, 9> R, std::span<const float, 3> a, std::span<float, 3> b);
// Euler-angle accelerations from the body angular velocity omega, the body angular acceleration and
// the Euler rates (exact time derivative of the Euler rate relations; cos(pitch) kept from 0).
void EULACC(std::span<const float, 3> angles, std::span<const float, 3> omega,
            std::span<const float, 3> body_acceleration, std::span<const float, 3> rates,
            std::span<float, 3> euler_acceleration);

}  // namespace pelhor

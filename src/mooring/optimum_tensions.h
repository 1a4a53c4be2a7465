// OPTIMUM LINE TENSIONS of the MOORING SYSTEM menu: new pretensions for the lines whose winches may
// run, such that the lines balance the external force and moment on the vessel at its present
// position, every adjusted line keeps a minimum horizontal tension and stays within its own
// characteristic table and breaking strength, and the lines that take the load when the vessel is
// pushed a given distance in a given direction share that extra load evenly. The
// horizontal and total tensions with the winch runs that give them are printed and may be kept.
//
// Balance of the adjusted lines in vessel axes: per line the column (cos a, sin a, x sin a - y cos a)
// of its pull direction a from the fairlead (x, y) times its horizontal tension. N, m, rad.
#pragma once

#include <array>
#include <span>
#include <string>

#include "model/io_units.h"

namespace pelhor {

// The command. north_default 1: the offset direction offered is 0 deg rel. North (else the direction
// of the total external force); heading (rad); lines: the line numbers in use; force (N), its
// direction in vessel axes (rad) and the yaw moment (Nm) of the external force. real_work and
// int_work must hold 2 x lines in use values each. block and question: text buffers.
void TENOPT(int north_default, float heading, std::span<const int> lines, float force, float direction, float moment,
            std::span<float> real_work, std::span<int> int_work, const UnitList& units, std::string& block,
            std::string& question);

// Solves the 3 x 3 system [a b c] x = r by cofactors. False (x untouched) when the determinant is
// negligible against the matrix entries, |det| <= 1e-6 (largest |entry|)^3.
bool solve3(const std::array<float, 3>& a, const std::array<float, 3>& b, const std::array<float, 3>& c,
            const std::array<float, 3>& r, std::array<float, 3>& x);

// The increments x of three basis lines that balance r, the columns being (cos, sin, moment arm) of the
// lines' pull and r (force x, force y, yaw moment). The moment row is weighed against `length`, the
// largest fairlead distance from the vessel origin (m). Returns 1 when the three lines hold force and
// moment on their own; 2 when they cannot hold a yaw moment of their own (lines through one point,
// or a pair symmetric about the third line): the force balance then leaves one combination of the
// tensions free, and when the moment balances as it is, the least increments, none below 0, are
// taken; 0 (x untouched) when nothing balances.
int balance3(const std::array<float, 3>& a, const std::array<float, 3>& b, const std::array<float, 3>& c,
             const std::array<float, 3>& r, float length, std::array<float, 3>& x);

// True when the columns (cos, sin, moment arm / length) of three lines leave their balance undetermined.
bool undetermined3(const std::array<float, 3>& a, const std::array<float, 3>& b, const std::array<float, 3>& c);

// The determinant of the matrix of the columns a, b, c.
float det3(const std::array<float, 3>& a, const std::array<float, 3>& b, const std::array<float, 3>& c);

// True when the determinant d of the columns a, b, c is negligible against their entries.
bool singular3(float d, const std::array<float, 3>& a, const std::array<float, 3>& b, const std::array<float, 3>& c);

}  // namespace pelhor

// Wave-drift damping estimated from the mean wave-drift coefficients by Aranha's formula: the change
// of the drift force with a small steady surge or sway velocity follows from the coefficient and its
// derivatives with respect to wave frequency and wave direction.
#pragma once

#include <array>

#include "services/farray.h"

namespace pelhor {

// damp[k](f, j, c) (out, sized nf x nd x ndof, zero outside the rows computed): the damping of force
// component c with respect to velocity component k (0 surge, 1 sway, 2 yaw) at frequency f and
// direction j. coef(f, j, c): drift coefficients (N/m^2) with ndof = 3 (surge, sway, yaw) or 6 (rows
// 1, 2 and 6 computed); freq (rad/s) and dir (rad) strictly increasing; length: the characteristic
// length (m) of the yaw-yaw term, the sway-sway term times length^2 / 12. g = 9.81 m/s^2.
// With the report switch IFILE at 3 or more the table is written on the report file.
// status 0, or -1 (nothing computed, damp unchanged) after a message when the lists are not
// strictly increasing or do not match the coefficient table.
void WDDAMP(std::array<FArray<float>, 3>& damp, const FArray<float>& coef, const FArray<float>& dir,
            const FArray<float>& freq, float length, int& status);

}  // namespace pelhor

// Completing heading tables of a vessel symmetric about its longitudinal vertical plane: coefficients
// given for headings 0 to 180 degrees are mirrored to the full circle. A load from heading theta and
// from 2 pi - theta has the same surge, heave and pitch components and opposite sway, roll and yaw.
//
// On entry dir holds the given headings (increasing, the last one pi) in its first M entries, where
// M = (N + 1) / 2 and N = dir.size1() = 2M - 1: the caller sizes the direction list and the table for
// the full circle. Rows M + k get heading 2 pi - dir(M - k) and the mirrored coefficients of row M - k,
// k = 1 .. M - 1. Signs per degree of freedom: 6 (+, -, +, -, +, -), 3 (surge, sway, yaw: +, -, -);
// any other count completes only the directions. Nothing is checked or reported; rows beyond the
// table's extent are not written.
#pragma once

#include "services/farray.h"

namespace pelhor {

// coef(heading, dof).
void MIRHD2(FArray<float>& dir, FArray<float>& coef);
// coef(i, heading, dof): every first index alike (frequencies).
void MIRHD3(FArray<float>& dir, FArray<float>& coef);
// coef(i, heading, a + 3 (b - 1)): a 3 x 3 matrix (surge, sway, yaw) per first index and heading,
// stored column by column in the third index; element (a, b) takes the sign s(a) s(b), s = (+, -, -).
void MIRHD4(FArray<float>& dir, FArray<float>& coef);

}  // namespace pelhor

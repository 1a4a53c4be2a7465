// Wave-frequency motion transfer functions of the vessel (SYSTEM READ item MOTION TRANSFER
// FUNCTIONS) from the KORPA vessel file or a WAMIT motion response file (".4").
//
// Whatever the source, the item ends in one form: wfm(frequency, direction, motion) complex motion
// amplitude per unit wave amplitude (m/m for surge, sway, heave; rad/m for roll, pitch, yaw), the
// frequencies in rad/s, the wave directions in rad increasing from 0 to 2 pi, in the program's own
// heading and sign conventions. Source by source (file direction b, program direction d, signs of
// surge .. yaw):
//   WAMIT, whole circle          d = 2 pi - b          -, +, +, -, +, +
//   WAMIT, 0..180 or 0..90 deg   d = b (mirrored)      -, -, +, +, +, -
//   KORPA, whole circle          d = b + pi (mod 2 pi) +, +, +, +, +, +
//   KORPA, 0..180 deg            d = pi - b            +, -, +, -, +, -
//   KORPA, 0..90 deg             d = b (mirrored)      -, -, +, -, -, +
// KORPA gives rotations per unit wave slope; they are turned into rotations per metre of wave
// amplitude with the wave number of the file's water depth.
// Time factor e^(+i w t), as in a WAMIT file: a transfer function T means the motion Re(T A e^(i w t))
// for the wave whose elevation measured along X3 (downwards) is Re(A e^(i w t)) at the vessel origin,
// so a positive phase is a lead. WAMIT and results-file values change only by the signs above (their
// common -1 turns WAMIT's upward elevation into the one along X3); KORPA values are taken as written.
// No reader conjugates. A body that follows the water in long waves has heave +1 and, for waves
// travelling towards d, surge +i cos d. Surge 1 at 0 degrees with heave 0.5 at -90: surge cos(w t),
// heave 0.5 sin(w t), the point deepest a quarter period after its furthest surge. The line model,
// which solves with e^(-i w t), receives i conj(T) (TRANOM).
#pragma once

#include <complex>
#include <string>

#include "model/vessel_data.h"
#include "services/farray.h"
#include "vesseldata/wamit_parameters.h"
#include "vesseldata/wamit_records.h"

namespace pelhor {

// Reads the item into vessel.wfm, fre, dir (nfre, ndir), wfm_id, wfm_values (zeros), isympr (0) and
// wfm_depth. kind: 3 WAMIT file (its run's length scale and depth from `wamit`), 2 hydrodynamic
// results file (the body asked for, read by RWFMHDX), any other value the KORPA vessel file.
// unit: the open vessel-data file; msg_unit: the screen. status 0, or non-zero after the messages
// (1 for a heading range that cannot be completed to the whole circle).
void RWFMTRA(int kind, VesselDat& vessel, const WamitParameters& wamit, int unit, int msg_unit, int& status);

// Block 30000 of the KORPA vessel file in the file's own conventions: fre (rad/s) and dir (rad) in
// the file's order, tf(frequency, direction, motion) with rotations per unit wave slope, the
// symmetry code (0 whole circle, 1 up to 180 degrees, 2 up to 90 degrees) and the water depth
// (1.0E6, deep water, when the file gives none or less than 1 m). status 0, -1 or -2.
void RWFMKOR(FArray<std::complex<float>>& tf, FArray<float>& fre, FArray<float>& dir, float& depth,
             std::string& ident, int& isympr, int unit, int msg_unit, int& status);

// A WAMIT motion response file in two passes. pass 1 (or less): the grid of periods and headings
// and the identification. pass 2: fre(periods) ascending, dir(1 .. headings) ascending (rad, WAMIT's
// sense), tf(motion, frequency, direction) as WAMIT gives them (time factor e^(+i w t), z up) with
// roll, pitch and yaw divided by the length scale; the caller sizes them (directions headings + 1). status -1 after the reader's message lines.
void RWFMWAM(int unit, int msg_unit, int pass, float length_scale, wamit::Grid& grid, FArray<float>& fre,
             FArray<float>& dir, FArray<std::complex<float>>& tf, std::string& ident, int& status);

// Completes tf(frequency, direction, motion) and dir to the whole circle by the vessel's symmetry:
// isympr 1 (0 .. pi given) mirrors about the longitudinal axis, 2 (0 .. pi/2 given) about both
// axes; isympr is 0 afterwards whatever it was.
void MIRWFM(FArray<std::complex<float>>& tf, FArray<float>& dir, const FArray<float>& fre, int& isympr);

}  // namespace pelhor

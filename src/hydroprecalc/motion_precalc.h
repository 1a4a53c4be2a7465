// The motion transfer functions of the vessel from its wave excitation transfer functions, the
// frequency-dependent added mass and damping, the structural mass and the hydrostatic stiffness,
// with the linearised drag of the slender members of the element file.
#pragma once

#include <complex>
#include <span>
#include <string_view>

#include "model/io_units.h"
#include "services/farray.h"

namespace pelhor {

// Outputs: wfm (frequency, heading, motion 1..6) complex per unit wave amplitude, fre (rad/s), dir (rad,
// the heading list completed by the symmetry code) and its symmetry code (0).
// Inputs: wff_fre (nf, rad/s, increasing), wff_dir (nd, rad, increasing), wff_isympr (0 none, 1 one
// symmetry plane, 2 two); depth (not used: deep-water wave numbers); structural mass 6 x 6;
// stiffness 3 x 3 (heave, roll, pitch); added mass and damping 6 x 6 x nf; wff (motion 1..6, heading,
// frequency); the sea state S(omega_s) of the one wave direction; the element-file name; the unit list.
// status: 0, or -1 after a reported refusal (no output is changed then).
void WAMADM(FArray<std::complex<float>>& wfm, FArray<float>& fre, FArray<float>& dir, int& isympr,
            const FArray<float>& wff_fre, const FArray<float>& wff_dir, int wff_isympr, float depth,
            const FArray<float>& structural_mass, const FArray<float>& stiffness, const FArray<float>& added_mass,
            const FArray<float>& damping, const FArray<std::complex<float>>& wff, std::span<const float> omega_s,
            std::span<const float> S, std::string_view element_file, const UnitList& units, int& status);

}  // namespace pelhor

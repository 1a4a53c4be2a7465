// The vessel data of one body read from the hydrodynamic results file that OPNHYD opened: the
// frequency-independent matrices (mass, added mass at the lowest frequency, damping, restoring), the
// motion transfer functions and the mean wave-drift coefficients with the wave-drift damping. Values
// are converted to SI units by the factors the file's WGLOBDEF record gives (a coefficient (i, j) by
// massf lenf^r, r its rotational indices; rotations per wave amplitude by 1/lenf; drift forces by
// massf/lenf, drift moments by massf) and vectors turned into global axes by the body's WBODY
// matrix. Headings and frequencies come back ascending, in the file's conventions.
//
// Every reader leaves in msg (four 80-character lines) what explains a status other than 0; when the
// units of the file cannot be inferred it writes the unit lines on msg_unit and goes on in SI units.
// A value that is no finite single-precision number once converted (NaN, infinity, beyond 3.4E38)
// ends a reader with status -1, the record and the value named in msg.
#pragma once

#include <array>
#include <complex>
#include <string>
#include <string_view>

#include "services/farray.h"

namespace pelhor {

// The matrices of body ibody (ndof 3 or 6; for 3 the rows and columns surge, sway, yaw), each sized
// ndof x ndof here: smass structural mass, add added mass at the lowest frequency of heading index 1,
// damp damping, rest restoring. maxn: capacity of the frequency list. text (72 characters) and lt:
// the identification text and its length (4 ... 72). ierr 0; 1 more frequencies than maxn; 113 body
// not found; 114 no matrix of the body; 116 ndof not 3 or 6; negative: a toolkit status.
void RMASHDX(FArray<float>& smass, FArray<float>& add, FArray<float>& damp, FArray<float>& rest, int ibody, int maxn,
             int ndof, int& lt, std::string& text, std::array<std::string, 4>& msg, int& ierr, int msg_unit = 6);

// The motion transfer functions of body ibody: tf(motion 1..6, frequency, heading) per unit wave
// amplitude (m/m, rad/m) in the file's axes and time factor e^(+i w t), as WAMIT's (never conjugated;
// RWFMTRA turns the axes), fre (rad/s) and dir (rad) ascending, for capacities nf1 and nd1 (the arrays
// are sized so here); nfre and ndir the numbers in the file, also beyond the capacities; depth in m
// (10000 for deep water). ierr 0; 1 no WGLOBDEF record or too small capacities; 112 motions without
// imaginary parts; 113 body not found; 115 no motion record of the body; negative: a toolkit status.
void RWFMHDX(FArray<std::complex<float>>& tf, FArray<float>& fre, FArray<float>& dir, int ibody, int nf1, int nd1,
             int& nfre, int& ndir, float& depth, int& lt, std::string& text, std::array<std::string, 4>& msg, int& ierr,
             int msg_unit = 6);

// The mean wave-drift coefficients of body ibody: coef(heading, frequency, component) (N/m2, N m/m2;
// components surge ... yaw, or surge, sway, yaw for ndof 3) and, when the file holds W2WDDMAT
// records, damp[l](heading, frequency, component), l = 1..3; dflag 1 damping read, 0 none in the file,
// -1 unreadable (msg says why). Arrays sized nd1 x nf1 x ndof here. ierr 0; 1 too small capacities;
// 113 body not found; 116 ndof not 3 or 6; -1 drift data missing; other negative: a toolkit status.
void RWDCHDX(FArray<float>& coef, std::array<FArray<float>, 3>& damp, int& dflag, FArray<float>& fre, FArray<float>& dir,
             int ibody, int nf1, int nd1, int ndof, int& nf, int& ndir, int& lt, std::string& text,
             std::array<std::string, 4>& msg, int& ierr, int msg_unit = 6);

// What the dispatchers of the vessel data items share for the results file: the body number asked in
// the dialogue ("Body number", 1 to 10, present value 1; switch 16 at 2 while it is asked), and a
// reader's text and message lines written on a unit (blank lines left out).
int ask_body_number();
void write_hdx_messages(int unit, std::string_view text, const std::array<std::string, 4>& msg);

}  // namespace pelhor

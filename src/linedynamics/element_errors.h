// Error and warning reports of the element-method routines: one framed block per report on the unit
// the caller names, independent of the program-wide error reporter and its error flag, and two small
// printers of labelled values. The element routines zero their work arrays with DZERO2 (numerics).
#pragma once

#include <string_view>

namespace pelhor {

// Report of routine `name` (printed as given, trailing blanks included) at `label` on `unit`:
// IERR < 0 an error block with the status, IERR = 0 an error block without a code, after which IERR
// is -1, IERR > 0 a warning block (IERR unchanged). The label takes 4 columns, the status 5.
void ERRRET(std::string_view name, int label, int unit, int& IERR);
// A warning with a constant status (never changed).
inline void ERRRET(std::string_view name, int label, int unit, int&& IERR) { ERRRET(name, label, unit, IERR); }

// One line: seven blanks, the label in six columns, " : " and the value (1PE19.10, or I8).
void PRVALR(std::string_view label, double value, int unit);
void PRVALI(std::string_view label, int value, int unit);

}  // namespace pelhor

/*
 * Formats the element routines' report blocks and labelled values as text and hands them line by
 * line to unit_write on the unit the caller names.
 */
#include "linedynamics/element_errors.h"

#include <string>

#include "services/format.h"
#include "services/units.h"

namespace pelhor {

namespace {

// A label text as a six-character field (blank-padded on the right, cut after six).
std::string label6(std::string_view label) {
    std::string s(label.substr(0, 6));
    s.resize(6, ' ');
    return s;
}

}  // namespace

void ERRRET(std::string_view name, int label, int unit, int& IERR) {
    // Built before IERR can change, so a status of 0 is printed as 0 and marked with the "?" added
    // below, while the caller gets -1 back.
    const std::string where = "   *** AT OR NEAR LABEL " + fmt::I(label, 4) + ", IERR =" + fmt::I(IERR, 5);
    unit_write(unit, "");
    if (IERR > 0) {
        unit_write(unit, "   *** WARNING FROM ROUTINE - " + std::string(name) + " -      ***");
        unit_write(unit, where + "   ***");
    } else {
        unit_write(unit, "   *** ERROR RETURN FROM ROUTINE - " + std::string(name) + " - ***");
        if (IERR < 0) {
            unit_write(unit, where + "   ***");
        } else {
            unit_write(unit, where + "?  ***");
            unit_write(unit, "   *** NB - IERR DECREMENTED TO -1          ***");
            // Callers that test for IERR < 0 would otherwise miss a failure reported without a
            // code; warnings and negative codes pass through unchanged.
            IERR = -1;
        }
    }
    unit_write(unit, "");
}

void PRVALR(std::string_view label, double value, int unit) {
    unit_write(unit, fmt::X(7) + label6(label) + " : " + fmt::E(value, 19, 10, 1));
}

void PRVALI(std::string_view label, int value, int unit) {
    unit_write(unit, fmt::X(7) + label6(label) + " : " + fmt::I(value, 8));
}

}  // namespace pelhor

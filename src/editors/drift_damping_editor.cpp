/*
 * Carries out one menu choice per call on the shared vessel record and writes a note of the change
 * to the report unit. The estimate takes the drift coefficients, directions, frequencies and a
 * characteristic length from that record and puts its result in the damping tables beside them. A
 * status of -1 reports the end of the input, while a refused choice returns with 0. After a
 * completed choice the damping table is printed as well, if damping is on and the print switch is
 * high enough.
 */
#include "editors/drift_damping_editor.h"

#include <string>
#include <vector>

#include "dialogue/switches.h"
#include "editors/editor_dialogue.h"
#include "model/error_reporter.h"
#include "model/io_units.h"
#include "model/vessel_data.h"
#include "services/format.h"
#include "services/units.h"
#include "vesseldata/drift_damping.h"

namespace pelhor {

namespace {

using fmt::E;
using fmt::F;
using fmt::I;
using fmt::X;

constexpr double degrees_per_radian = 57.2957763671875;

// The note of a change on the report file: a blank line, the text behind 8 blanks and, unless it
// heads further lines, a blank line.
void report_note(int unit, const std::string& text, bool blank_after = true) {
    unit_write(unit, "");
    unit_write(unit, X(8) + text);
    if (blank_after) unit_write(unit, "");
}

// The damping table COEFF(ifre, idir, idof, 1:3): frequency outermost, degree of freedom innermost.
void damping_table(int unit, const VesselDat& v) {
    const auto& c = v.cwad;
    unit_write(unit, " ============= Wavedrift damping coefficients =============================");
    unit_write(unit, "");
    unit_write(unit, "IFRE IDIR IDOF   Freq    Dir         COEFF(IFRE,IDIR,IDOF,1:3)");
    // The extents of the first table drive the loops for the others too, so the tables must share
    // one shape.
    const int nf = c.damping[0].size1(), nd = c.damping[0].size2(), ndof = c.damping[0].size3();
    for (int f = 1; f <= nf; ++f)
        for (int j = 1; j <= nd; ++j)
            for (int k = 1; k <= ndof; ++k) {
                // An axis shorter than the table prints as 0 instead of being read past its end.
                // Directions are held in radians and shown in degrees.
                const float freq = f <= c.fre.size1() ? c.fre(f) : 0.0f;
                const double dir = j <= c.dir.size1() ? c.dir(j) * degrees_per_radian : 0.0;
                std::string row = I(f, 5) + I(j, 5) + I(k, 5) + F(freq, 8, 4) + F(dir, 8, 2);
                for (const auto& d : c.damping) row += E(d(f, j, k), 14, 5);
                unit_write(unit, row);
            }
}

}  // namespace

void MODWDDMP6(int& status) {
    // the menu choice of the previous call, offered again
    static int last_choice = 0;
    static const std::vector<std::string> options{"Turn off wave-drift damping",
                                                  "Estimate damping coefficients from wave-drift coefficients?",
                                                  "Use additional wavedrift/current interaction coefficients"};
    status = 0;
    VesselDat& v = VESSEL_DAT;
    EditorDialogue d(IOUNITS.units);
    const int report = IOUNITS.units(4);
    d.text(1, 1, {v.wdamp_state == 1 ? "     Wave-drift damping coefficients exist"
                                     : "     Wave-drift damping coefficients do not exist"});
    const int choice = d.menu("Wave-drift damping", options, 1, last_choice);
    // Tested before the choice: at the end of the input the menu returns -1, which the next test
    // would treat like Return and leave the status at 0.
    if (d.ended()) {
        status = -1;
        return;
    }
    if (choice <= 0 || choice > 3) return;
    // Remembered before the work is done, so a choice that is then refused is still the one
    // offered next time.
    last_choice = choice;
    switch (choice) {
        case 1:
            // With the state at 0 the printing at the end is skipped, so the sizes of the emptied
            // tables are not read there.
            v.wdamp_state = 0;
            for (auto& a : v.cwad.damping) a.clear();
            report_note(report, "Wave-drift damping turned off");
            break;
        case 2:
        {
            if (v.drift_flag != 1) {
                ERRLIN("MODWDDMP6", "Wave-drift coefficients must exist", SEV_WARNING);
                return;
            }
            // The length goes straight into the vessel record and stays there even if the estimate
            // below is refused. Taking the offer gives 10 and goes on to the estimate.
            if (d.field("Characteristic length to use in calculation", v.wdamp_length, 1.0, 0.0, 1.0e6) < 0) {
                status = -1;
                return;
            }
            int estimate = 0;
            WDDAMP(v.cwad.damping, v.cwad.coef, v.cwad.dir, v.cwad.fre, v.wdamp_length, estimate);
            // a refused estimate has said why; the damping stays as it was
            if (estimate != 0) return;
            // Set after the estimate has succeeded, so that a refusal does not switch damping on.
            v.wdamp_state = 1;
            const std::string done = "Wave-drift damping coefficients calculated using Aranha's method";
            report_note(d.screen(), done);
            report_note(report, done);
            break;
        }
        case 3:
        {
            d.text(1, 1, {"     Additional wavedrift/current interaction coefficients exist"});
            v.interaction_flag = 1;
            // the rates in force offered and taken as they are
            double rates[2] = {v.interaction[0], v.interaction[1]};
            if (d.ask("Rate of relative change of wavedrift force with current speed",
                      {"Rate of relative change in surge ( 1/(m/s) )", "Rate of relative change in sway ( 1/(m/s) )"},
                      rates, -1.0, 1.0) < 0) {
                status = -1;
                return;
            }
            // A float widened to double and narrowed again is the same number, so taking both
            // offers changes neither rate.
            v.interaction = {static_cast<float>(rates[0]), static_cast<float>(rates[1])};
            report_note(report, "Additional wavedrift/current interaction coefficients:", false);
            unit_write(report, "");
            unit_write(report, X(8) + " Surge: " + F(v.interaction[0], 12, 4) + " 1/(m/s)" + X(8) + " Sway : " +
                                   F(v.interaction[1], 12, 4) + " 1/(m/s)");
            break;
        }
        default: break;
    }
    // This is reached after the interaction rates too, so coefficients estimated in an earlier
    // call are printed again then.
    if (v.wdamp_state == 1 && TEPUGSW(SW_FILE) > 4) damping_table(report, v);
}

}  // namespace pelhor

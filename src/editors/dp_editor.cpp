/*
 * Runs a menu loop over the controller data, handing the dialogue object references into the
 * caller's structure, so matrix elements, positions and forces are stored as they are answered.
 * The control mask and the heading priority go through local copies and are stored once their
 * question has ended with an answer. A question that meets the end of the input makes its helper
 * stop, and the same event latches in the dialogue object, which ends the loop at its next test.
 * Answers stored before that point stay.
 */
#include "editors/dp_editor.h"

#include <string>
#include <vector>

#include "editors/editor_dialogue.h"
#include "services/format.h"
#include "services/units.h"

namespace pelhor {

namespace {

using fmt::I;

constexpr double DEGREES_PER_RADIAN = 57.2957763671875;

// The nine elements of a 3 x 3 controller matrix, row by row, asked in kilo-units after the lines on
// its units and on the meaning of element (3,1).
void matrix(EditorDialogue& d, FArray<float>& k, std::string_view name, const char* units, const char* element31) {
    d.text(1, 1, {units, "Diagonal elements are normally positive", element31});
    // The limits apply to the kilo-unit of the question and the scale to what is stored: an answer
    // of 250 becomes 250000. An input that ends at element (2,1) leaves the first row with its new
    // values.
    for (int r = 1; r <= 3; ++r)
        for (int c = 1; c <= 3; ++c)
            if (d.field(std::string(name) + " element " + I(r, 1) + " " + I(c, 1), k(r, c), 1000.0, -1.0e8, 1.0e8) < 0)
                return;
}

// Two coordinates (m) within -limit..limit; false when the input ended.
bool coordinates(EditorDialogue& d, const char* x_question, const char* y_question, float& x, float& y, double limit) {
    // A status of 10, the offer taken, counts as success, hence >= 0 and not == 0. The second
    // question is not put once the first has met the end of the input.
    return d.field(x_question, x, 1.0, -limit, limit) >= 0 && d.field(y_question, y, 1.0, -limit, limit) >= 0;
}

std::string mask_words(const std::array<int, 3>& mask) {
    return I(mask[0], 2) + I(mask[1], 2) + I(mask[2], 2);
}

}  // namespace

void MODDPS(AtaDat& ata, std::array<int, 3>& mask, int& heading_priority, const UnitList& units) {
    // The place in this list, counted from 1, is the case number in the switch below; an entry
    // added or moved must be matched there.
    static const std::vector<std::string> options{"STIFFNESS MATRIX",
                                                  "DAMPING MATRIX",
                                                  "GLOBAL REFERENCE POSITION",
                                                  "REFERENCE POSITION IN VESSEL",
                                                  "STATIC FORCE",
                                                  "CONTROL MASK",
                                                  "HEADING PRIORITY"};
    EditorDialogue d(units);
    while (!d.ended()) {
        d.banner("SYSTEM.MODIFY.DP SYSTEM");
        const int choice = d.menu("MODIFY ATA SYSTEM", options, 1, 0);
        // Return gives 0 and the end of the input gives -1; both lead on to the switching on of
        // ATA below.
        if (choice <= 0) break;
        switch (choice) {
            case 1:
                matrix(d, ata.stiffness, "Stiffness", "Units for stiffness matrix (kN/m) (kN/rad) (kNm/rad)",
                       "Elment (3,1) mult. with diff. in Surge position gives Yaw moment");
                break;
            case 2:
                matrix(d, ata.damping, "Damping", "Units for damping matrix (kNs/m) (kNs/rad) (kNms/rad)",
                       "Elment (3,1) mult. with Surge velocity gives Yaw moment");
                break;
            case 3:
            {
                if (!coordinates(d, "X-coord. global ref. pos.", "Y-coord. global ref. pos.", ata.ref_position[0],
                                 ata.ref_position[1], 5000.0))
                    break;
                // The heading is held in radians; 7 rad is about 401.07 degrees and is offered as
                // 41.07, yet stays 7 rad when that offer is taken.
                d.angle("Heading (deg) global ref. pos.", ata.ref_position[2], DEGREES_PER_RADIAN, -360.0, 360.0);
                break;
            }
            case 4:
                coordinates(d, "X-coord. : Ref. pos. on vessel", "Y-coord. : Ref. pos. on vessel", ata.ref_point[0],
                            ata.ref_point[1], 1000.0);
                break;
            case 5:
            {
                const char* questions[3] = {"Surge force (kN)", "Sway force (kN)", "Yaw moment (kNm)"};
                for (std::size_t k = 0; k < 3; ++k)
                    if (d.field(questions[k], ata.static_force[k], 1000.0, -9.0e5, 9.0e5) < 0) break;
                break;
            }
            case 6:
            {
                unit_write(d.screen(), " Present control mask: " + mask_words(mask));
                std::array<int, 3> answer{};
                // The offers are reduced to 0 or 1 first, so the range of the question stays 0 to
                // 1 and is not widened by another value in the mask.
                for (std::size_t k = 0; k < 3; ++k) answer[k] = mask[k] == 1 ? 1 : 0;
                if (d.ask("Control mask for surge, sway and yaw (three binary digits)",
                          {"Control surge ? (0=no, 1=yes)", "Control sway ? (0=no, 1=yes)",
                           "Control yaw ? (0=no, 1=yes)"},
                          answer, 0, 1) < 0)
                    break;
                mask = answer;
                unit_write(d.screen(), " New control mask:     " + mask_words(mask));
                break;
            }
            case 7:
            {
                int priority = heading_priority == 1 ? 1 : 0;
                if (d.ask("Heading priority ? (0=no, 1=yes)", priority, 0, 1) >= 0) heading_priority = priority;
                break;
            }
            default: break;
        }
    }
    // leaving the editor, by Return or at the end of the input, switches ATA on
    ata.state = 1;
}

}  // namespace pelhor

/*
 * Runs the vessel response menu as a loop. The computation items come back to the menu, while the
 * switch items and the end item set code and leave. A negative menu status, or a failed motion
 * computation in a batch run, leaves through status instead, with code as the caller passed it in.
 */
#include "menus/response_menu.h"

#include <array>
#include <string>
#include <vector>

#include "dialogue/lines.h"
#include "dialogue/questions.h"
#include "dialogue/switches.h"
#include "menus/main_program.h"
#include "menus/print_menu.h"
#include "response/motion_command.h"
#include "response/specific_force.h"
#include "services/text.h"
#include "services/units.h"
#include "statics/static_force_commands.h"

namespace pelhor {

namespace {

const std::array<std::string, 7>& response_items() {
    static const std::array<std::string, 7> items = {
        fixed("VESSEL MOTION", 70),
        fixed("SPECIFIC FORCE", 70),
        fixed("EXTERNAL FORCES (static)", 70),
        fixed("MAXIMUM FORCE (worst combination of environment)", 70),
        fixed("  SYSTEM", 70),
        fixed("  SINGLE LINE COMPUTATION", 70),
        fixed("  MOORING SYSTEM COMPUTATION", 70),
    };
    return items;
}

}  // namespace

void VESRES(const UnitList& units, std::span<float> position, float& duration, std::span<float, 3> reference_point,
            int& code, int& status) {
    DialogueCopies dialogue;
    // One element per degree of freedom, so the vector follows the size of position: 3 or 6. It is
    // made once and handed to EXTFOR again each time item 3 is chosen.
    std::vector<float> force(position.size(), 0.0f);
    const std::string banner[1] = {menu_banner("VESSEL RESPONSE COMPUTATION", 54, 70)};
    for (;;) {
        TEPUWBL(2, 0, 1, banner);
        std::string title = fixed("VESSEL RESPONSE COMPUTATION", 70);
        int choice = -1, menu_status = 0;
        // The answer is the place in response_items counted from 1, so the order of that list and
        // the case labels below must change together.
        MENU(dialogue.file, dialogue.result, dialogue.print_pair, title, 7, response_items(), 2, choice, menu_status);
        if (menu_status < 0) {
            // the end of the input in a batch run: no computation starts, the run ends
            status = -1;
            return;
        }
        switch (choice) {
            case 1: {
                int motion_status = 0;
                MOTION(units.span(), position, duration, motion_status);
                // A nonzero motion status ends the run in batch, where nobody can choose again.
                // Otherwise it is cleared and the menu comes back.
                if (motion_status != 0) {
                    if (TEPUGSW(SW_BATCH) != 0) {
                        status = -1;
                        return;
                    }
                    status = 0;
                }
                break;
            }
            case 2: {
                int spec_status = 0;
                SPEC_FORCE(units.span(), position, duration, spec_status);
                break;
            }
            case 3: EXTFOR(position, reference_point, force, units); break;
            case 4: unit_write(units(2), " *** Routine FORMOM is temporarily removed *** "); break;
            case 5: code = CODE_SYSTEM; return;
            case 6: code = CODE_SINGLE_LINE; return;
            case 7: code = CODE_MOORING_SYSTEM; return;
            case 99: code = CODE_END; return;
            default: break;  // an answer outside the items: the menu again
        }
    }
}

}  // namespace pelhor

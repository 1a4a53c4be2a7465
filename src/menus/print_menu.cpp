/*
 * Runs a menu loop that prints, draws or stores the system data, with the scale and density pair,
 * the dialogue settings and one work array kept for the whole visit. The items pass these and the
 * vessel position on to the routines that do the output; around them stand the questions, the
 * checks that data exist and the division of the work array. Storing the mooring system overwrites
 * line data for the length of the write and then puts them back. A failed file item can end a
 * batch run with -1, while leaving the menu gives 0.
 */
#include "menus/print_menu.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "dialogue/lines.h"
#include "dialogue/questions.h"
#include "dialogue/switches.h"
#include "environment/environment_data.h"
#include "environment/environment_printout.h"
#include "hydroprecalc/korpa_writer.h"
#include "linestatics/saved_lines.h"
#include "model/error_reporter.h"
#include "model/line_characteristic.h"
#include "model/parameter_questions.h"
#include "plots/curves/curve_file.h"
#include "plots/curves/distance_command.h"
#include "model/statpar.h"
#include "model/system_data.h"
#include "model/system_writer.h"
#include "model/vessel_data.h"
#include "plots/curves/horizontal_projection.h"
#include "plots/curves/vertical_projection.h"
#include "response/transfer_printout.h"
#include "services/text.h"
#include "services/units.h"

namespace pelhor {

namespace {

constexpr int work_length = 25000;

const std::array<std::string, 12>& print_items() {
    static const std::array<std::string, 12> items = {
        fixed("POSITIONING SYSTEM PRINTOUT", 72),
        fixed("LINE CHARACTERISTICS PRINTOUT", 72),
        fixed("ENVIRONMENTAL CONDITIONS PRINTOUT", 72),
        fixed("DRAW HORIZONTAL PROJECTION OF VESSEL", 72),
        fixed("DRAW VERTICAL PROJECTION OF VESSEL", 72),
        fixed("MOORING SYSTEM TO FILE", 72),
        fixed("THRUSTER DATA TO FILE", 72),
        fixed("STORE LINE GEOMETRY ON FILE", 72),
        fixed("DISTANCE CALCULATIONS", 72),
        fixed("TRANSFER FUNCTION PRINTOUT", 72),
        fixed("WRITE DATA TO KORPA FILE", 72),
        fixed("SET SCALE AND WATER DENSITY", 72),
    };
    return items;
}

// The curve file name of STORE LINE GEOMETRY ON FILE, kept for the run.
std::string& curve_file_name() {
    // Handed out by reference, so a name that STCUDA puts into it is offered again at the next
    // use; it starts as 72 blanks.
    static std::string name(72, ' ');
    return name;
}

void environment_printout(DialogueCopies& dialogue) {
    int ifile = 0, iresu = 0;
    GETFSW(ifile, iresu);
    if (iresu > 0) PRENV(IOUNITS.units(2), 1);
    int present = 0, answer = 0, status = 0;
    TEPUYNQ(dialogue.file, dialogue.result, dialogue.print_pair, "Result to file ?", present, answer, status);
    // The report copy needs three things: a question that ended well, the answer 1 and a result
    // file in use. If one is missing, the item ends without it.
    if (status >= 0 && answer == 1 && dialogue.file > 0) PRENV(IOUNITS.units(4), 0);
}

void set_scale_and_density(DialogueCopies& dialogue, ScaleDensity& pair) {
    const std::string intro[3] = {"THE POSITIONING SYSTEM DATA and", "the LINE CHARACTERISTICS data",
                                  "may be printed in model scale"};
    TEPUWBL(1, 0, 3, intro);
    const std::string note[3] = {"If the scale is set to 1.0,", "the density of water will also be 1.0",
                                 "(The input density is then dummy.)"};
    TEPUWBL(1, 1, 3, note);
    // A scale of 1 or below is replaced by 50 as the value offered, while a larger one set earlier
    // in the visit is offered again.
    if (pair.scale <= 1.0f) pair.scale = 50.0f;
    const std::string types[2] = {"R", "R"};
    const std::string names[2] = {"Scale (Full/model)", "Density of salt water"};
    // Limits in pairs, minimum then maximum: 1 to 1000 for the scale and 1 to 2 for the density.
    const double range[4] = {1.0, 1000.0, 1.0, 2.0};
    double reals[2] = {pair.scale, pair.density};
    // Both parameters have type R, so only reals is read back; the integer and text arrays just
    // fill the other places of the call.
    int ints[2] = {0, 0};
    std::string texts[2] = {std::string(16, ' '), std::string(16, ' ')};
    int status = 0;
    TEPUPAR(dialogue.file, dialogue.result, dialogue.print_pair, "Scale and Density of salt water", 2, types, names,
            range, reals, ints, texts, status);
    if (status < 0) return;
    pair.scale = static_cast<float>(reals[0]);
    pair.density = static_cast<float>(reals[1]);
}

// The share of the work array that STORE LINE GEOMETRY and DISTANCE CALCULATIONS get: the part after
// the first 5 NELMAX + 5 elements, and the count n = (its length) div 3. Returns false, with a message,
// when the largest element count leaves no room.
bool work_share(std::vector<float>& work, std::span<float>& share, int& n) {
    const long nelmax = std::max(0, SYSDIM.max_elements);
    // With 1000 elements the skip is 5005, which leaves 19995 of the 25000 floats and gives n =
    // 6665. A negative element count is taken as 0.
    const long skip = 5 * nelmax + 5;
    const long length = static_cast<long>(work.size()) - skip;
    // Three floats are the least that give n = 1. With 25000 floats, 4998 elements leave 5 and
    // still pass, while 4999 leave none. The signed length turns negative for larger counts
    // instead of wrapping round.
    if (length < 3) {
        unit_write(IOUNITS.units(2), " The work area is too small for " + std::to_string(nelmax) +
                                         " elements in a line characteristic");
        return false;
    }
    // A view into work, not a copy: it holds only as long as the vector is neither resized nor
    // destroyed.
    share = std::span<float>(work).subspan(static_cast<std::size_t>(skip));
    n = static_cast<int>(length / 3);
    return true;
}

}  // namespace

// The column counts from 1, and the six characters from there on are overwritten, so the text has
// to end before it. With column 54 and width 72 the name takes columns 54 to 59.
std::string menu_banner(std::string_view text, int column, int width) {
    std::string banner = fixed(text, static_cast<std::size_t>(width));
    banner.replace(static_cast<std::size_t>(column - 1), 6, "PELHOR");
    return banner;
}

// Asks in double precision and narrows the answer to float. A negative status leaves value as it
// was, so the caller keeps its default.
void ask_real(DialogueCopies& dialogue, std::string_view question, float& value, double minimum, double maximum,
              int& status) {
    double v = value;
    ask_real_parameter(dialogue.file, dialogue.result, dialogue.print_pair, question, v, minimum, maximum, status);
    if (status >= 0) value = static_cast<float>(v);
}

int PRDRST(std::span<float, 6> position, std::string& system_file) {
    const UnitList& units = IOUNITS.units;
    ScaleDensity pair;  // full scale at every entry
    DialogueCopies dialogue;
    std::vector<float> work(work_length, 0.0f);
    const std::string banner[1] = {menu_banner("PRINT/DRAW/STORE SYSTEM DATA", 54, 72)};
    const auto& items = print_items();
    for (;;) {
        TEPUWBL(2, 0, 1, banner);
        std::string title = fixed("PRINT/DRAW/STORE POSITIONING SYSTEM DATA", 80);
        // The last item, scale and water density, is offered only when the result switch is 5;
        // otherwise the list stops at the KORPA file.
        const int count = TEPUGSW(SW_RESULT) == 5 ? 12 : 11;
        int choice = 0, menu_status = 0;
        MENU(dialogue.file, dialogue.result, dialogue.print_pair, title, count, items, 1, choice, menu_status);
        // the end of the input (or an answer refused in a batch run) leaves as Return does
        if (menu_status < 0 || choice == 0) return 0;
        int status = 0;
        switch (choice) {
            case 1: PRSYS(pair, position); break;
            case 2:
                if (STATPAR.ISTATE(IMOODF) != 1) {
                    unit_write(units(2), "");
                    unit_write(units(2), "      NO MOORING SYSTEM !");
                    unit_write(units(2), "");
                    unit_write(units(2), "");
                    TEPUCON(dialogue.file, dialogue.result, dialogue.print_pair, 1, status);
                } else {
                    print_characteristics(pair, SYSDIM.chars_read, SYSDIM.buoys_read, units);
                }
                break;
            case 3: environment_printout(dialogue); break;
            case 4: HORMOO(position, status); break;
            case 5: VRTMOO(position, status); break;
            case 6:
            case 7: {
                // lines are written with what lays their anchors where they are from the level vessel
                // the file keeps, and keep their own direction, tension and distance afterwards
                std::vector<SavedLine> kept, written_as;
                MooringDat& m = MOORING_DAT;
                if (choice == 6) {
                    const EnvironmentDat& env = ENVIRONMENT_DAT;
                    // Has to be worked out before the loop below starts to overwrite the line
                    // data.
                    written_as = lines_as_saved(position, env.NLCUR, env.ZLEV.span(), env.CURVEL.span(),
                                                env.CURDIR.span());
                    // Each line's present values go into kept before the ones for the file replace
                    // them. For the thruster item both lists stay empty, so neither loop does
                    // anything.
                    for (const SavedLine& s : written_as) {
                        kept.push_back({s.line, m.alfa(s.line), m.tens(s.line), m.xhor(s.line)});
                        m.alfa(s.line) = s.alfa;
                        m.tens(s.line) = s.tens;
                        m.xhor(s.line) = s.xhor;
                    }
                }
                const int written = write_system_file(position[0], position[1], position[2], position[5], system_file,
                                                      units, choice == 6 ? 1 : 0);
                // Put back before the result of the write is tested: the return of -1 below would
                // otherwise leave the file's values in the line data. No return may be added
                // between the overwriting and this loop.
                for (const SavedLine& s : kept) {
                    m.alfa(s.line) = s.alfa;
                    m.tens(s.line) = s.tens;
                    m.xhor(s.line) = s.xhor;
                }
                // a file that could not be written ends a batch run as a failure
                if (written < 0 && TEPUGSW(SW_BATCH) != 0) return -1;
                break;
            }
            case 8:
            case 9: {
                std::span<float> share;
                int n = 0;
                // Too little room is not a batch failure: the message has been written and the
                // menu comes up again.
                if (!work_share(work, share, n)) break;
                if (choice == 8) {
                    STCUDA(units, n, share, position, system_file, curve_file_name(), title, status);
                    if (status < 0 && TEPUGSW(SW_BATCH) != 0) return -1;
                } else {
                    std::vector<std::string> texts(14, std::string(72, ' '));
                    DISTCA(units, n, share, title, texts, position, status);
                }
                break;
            }
            case 10:
                // Zero means there is nothing to tabulate; precalculate_motions sets this word to
                // 2 once it has computed the functions.
                if (STATPAR.ISTATE(IMTFST) == 0) {
                    const std::string line[1] = {"Motion transfer functions are not read"};
                    TEPUWBL(2, 0, 1, line);
                } else {
                    const VesselDat& v = VESSEL_DAT;
                    PRTRFU(units.span(), v.nfre, v.ndir, v.nfre, v.ndir, v.fre.span(), v.dir.span(), v.wfm, v.wfm_depth,
                           v.wfm_id);
                }
                break;
            // DOF6 picks the writer. The call stands first in the condition because it does the
            // writing: with the batch test in front, an interactive run would skip it and write no
            // file.
            case 11:
                // a file that could not be written ends a batch run as a failure
                if ((VESSEL_DAT.DOF6 != 0 ? WRKOR6() : WRKOR3()) < 0 && TEPUGSW(SW_BATCH) != 0) return -1;
                break;
            case 12: set_scale_and_density(dialogue, pair); break;
            default: break;  // an answer outside the items: the menu again
        }
    }
}

}  // namespace pelhor

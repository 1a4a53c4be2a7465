/*
 * Runs the single line menu on the mooring lines found usable at entry. SILICO first computes the
 * mooring force at the present position and stores the resulting line tensions in the shared
 * mooring data, where the line computation later reads them. Items 1 and 2 both let choose_line
 * settle the line, then either show its characteristic table or compute its profile. The list of
 * lines and the tensions are not renewed while the menu is open. Leaving the menu means setting
 * code for the main loop.
 */
#include "menus/single_line_menu.h"

#include <algorithm>
#include <array>
#include <new>
#include <string>
#include <vector>

#include "dialogue/lines.h"
#include "dialogue/questions.h"
#include "environment/environment_data.h"
#include "linestatics/line_data.h"
#include "linestatics/line_geometry.h"
#include "linestatics/line_plots.h"
#include "linestatics/line_selection.h"
#include "statics/mooring_force.h"
#include "model/error_reporter.h"
#include "model/line_characteristic.h"
#include "menus/main_program.h"
#include "menus/print_menu.h"
#include "model/printouts.h"
#include "model/parameter_questions.h"
#include "model/statpar.h"
#include "model/system_data.h"
#include "services/format.h"
#include "services/text.h"
#include "services/units.h"

namespace pelhor {

namespace {

const std::array<std::string, 5>& single_line_items() {
    static const std::array<std::string, 5> items = {
        fixed("CHARACTERISTICS ( Draw/Print )", 72),
        fixed("COMPUTATION OF LINE DATA ( Draw/Print line profile )", 72),
        fixed("  SYSTEM", 72),
        fixed("  VESSEL RESPONSE", 72),
        fixed("  MOORING SYSTEM COMPUTATION", 72),
    };
    return items;
}

// The line list as far as it can be used: only a defined mooring system (its tables filled), and
// only line numbers inside the tables.
std::vector<int> usable_lines() {
    std::vector<int> lines;
    if (STATPAR.ISTATE(IMOODF) != 1) return lines;
    // The smaller of the two counts is used and kept within the table: with 12 lines in use but 8
    // read, the loop looks at entries 1 to 8.
    const int n = std::clamp(std::min(SYSDIM.lines_in_use, SYSDIM.lines_read), 0, MAX_LINES);
    for (int k = 1; k <= n; ++k) {
        const int l = MOORING_DAT.line_list(k);
        // The line number is tested before it indexes lichar. An entry outside 1 to MAX_LINES gets
        // characteristic 0, which the next test drops.
        const int c = l >= 1 && l <= MAX_LINES ? MOORING_DAT.lichar(l) : 0;
        if (c >= 1 && c <= MAX_CHARACTERISTICS) lines.push_back(l);
    }
    return lines;
}

// The tables of one line's characteristic as get_characteristic hands them: level positions and the
// seven tables (points by levels).
struct CharacteristicTables {
    std::vector<float> zl;
    FArray<float> xl, t, tx, ty, tz, tanch, susp;
};

void write_lines(int unit, std::initializer_list<std::string> lines) {
    for (const auto& l : lines) unit_write(unit, l);
}

void pause() { WAITRET(IOUNITS.units(1), IOUNITS.units(2), 1); }

void direct_input_warning(int unit) {
    write_lines(unit, {"", "", std::string(12, ' ') + "** WARNING **",
                       std::string(7, ' ') + "The line chatacteristics table is given as direct input",
                       std::string(7, ' ') + "Not possible to compute line data"});
    pause();
}

// The line question of items 1 and 2. Returns the chosen line, or 0 to go back to the menu.
int choose_line(int item, const std::vector<int>& lines, DialogueCopies& dialogue) {
    const int screen = IOUNITS.units(2);
    if (lines.empty()) {
        write_lines(screen, {"", "", std::string(12, ' ') + "** WARNING **",
                             std::string(7, ' ') + "No mooring system exists", "",
                             std::string(7, ' ') + "Return to : SYSTEM READ", std::string(7, ' ') + "       or : SYSTEM MODIFY"});
        pause();
        return 0;
    }
    for (;;) {
        // The offered line is the first in the list, but for item 2 the first one that LINCFG
        // accepts, so the default can be computed. If LINCFG accepts none, asking would be
        // pointless and the menu comes back after a warning.
        int line = lines.front();
        if (item == 2) {
            const auto computable = std::find_if(lines.begin(), lines.end(), [](int l) { return LINCFG(l); });
            if (computable == lines.end()) {
                direct_input_warning(screen);
                return 0;
            }
            line = *computable;
        }
        // With a single usable line no question is asked, so a batch input must hold no line
        // number in that case.
        if (lines.size() > 1) {
            unit_write(screen, "");
            unit_write(screen, "");
            // the range spans the line numbers in use, whatever their order in the list
            const auto [low, high] = std::minmax_element(lines.begin(), lines.end());
            int status = 0;
            ask_int_parameter(dialogue.file, dialogue.result, dialogue.print_pair, "Line number", line, *low, *high,
                              status);
            if (status < 0) return 0;
        }
        // a refused line ends a batch run: the answers after it were written for other questions
        if (LOCLIN(line, static_cast<int>(lines.size()), lines, 1, screen) == 0) {
            refuse_answer("Line number", std::to_string(line), "no line in use");
            continue;
        }
        if (item == 2 && !LINCFG(line)) {
            direct_input_warning(screen);
            refuse_answer("Line number", std::to_string(line), "its characteristic table is given as direct input");
            continue;
        }
        // A broken line is still accepted: the user is told and the item goes on with it.
        if (MOORING_DAT.intact(line) == 0) {
            write_lines(screen, {"", "", std::string(5, ' ') + "Line" + fmt::I(line, 3) + " is broken", "", ""});
            pause();
        }
        return line;
    }
}

// Item 1. Returns false when the work areas cannot be had (the menu is then left).
bool characteristic_item(int line, std::span<float, 6> position, DialogueCopies& dialogue) {
    auto& md = MOORING_DAT;
    const int c = md.lichar(line);
    const int points = md.npocha(c), levels = md.nvl(c);
    // The sizes are tested before they shape the tables and the calls below, which read column 1
    // and so need at least one point and one level. A characteristic that fails gives a warning
    // and true, since the menu itself can go on.
    if (points < 1 || points > MAX_TABLE_POINTS || levels < 1 || levels > MAX_VERTICAL_LEVELS) {
        ERRLIN("SILICO", "The characteristic of line " + std::to_string(line) + " has " + std::to_string(points) +
                             " points and " + std::to_string(levels) + " levels: no table to show",
               SEV_WARNING);
        return true;
    }
    CharacteristicTables tables;
    std::vector<float> plot_work;
    // All the work areas are taken inside one try block, so a failed allocation leaves before any
    // table is filled or question asked. This is the one case that returns false and sends SILICO
    // back to SYSTEM.
    try {
        tables.zl.assign(static_cast<std::size_t>(levels), 0.0f);
        for (auto* t : {&tables.xl, &tables.t, &tables.tx, &tables.ty, &tables.tz, &tables.tanch, &tables.susp})
            t->resize(points, levels);
        plot_work.assign(MAX_TABLE_POINTS, 0.0f);
    } catch (const std::bad_alloc&) {
        ERRLIN("SILICO", "Allocation error, ISTAT= 1", SEV_ERROR);
        return false;
    }
    get_characteristic(line, tables.zl, &tables.xl, &tables.t, &tables.tx, &tables.ty, &tables.tz, &tables.tanch,
                       &tables.susp);
    UnitList& units = IOUNITS.units;
    int present = 1, answer = 0, status = 0;
    TEPUYNQ(dialogue.file, dialogue.result, dialogue.print_pair, "Print ?", present, answer, status);
    // A negative status drops the rest of the item but returns true, so the menu loop decides what
    // comes next.
    if (status < 0) return true;
    // the first vertical level
    if (answer == 1)
        PRLICH(line, tables.tx.column(1), tables.ty.column(1), tables.tz.column(1), tables.susp.column(1),
               tables.t.column(1), tables.tanch.column(1), tables.xl.column(1), units, points);
    // The vessel's present z is taken off too, so the depth follows its vertical position; roll
    // and pitch do not enter. For x3ganc 300, tpx3 20 and z 1 the result is 279.
    const float depth = md.x3ganc(c) - md.tpx3(c) - position[2];
    std::string text(72, ' ');
    present = 0;
    TEPUYNQ(dialogue.file, dialogue.result, dialogue.print_pair, "Plot on screen ?", present, answer, status);
    if (status < 0) return true;
    // The last argument separates the two plots: 1 here for the screen, 0 below for the file. Both
    // use the first vertical level and share plot_work.
    if (answer == 1) PLLICH(units, text, 0, line, md.linpty(c), depth, tables.t.column(1), tables.tx.column(1),
                               tables.xl.column(1), points, plot_work, 1);
    present = 0;
    TEPUYNQ(dialogue.file, dialogue.result, dialogue.print_pair, "Plot to file ?", present, answer, status);
    if (status < 0) return true;
    if (answer == 1) PLLICH(units, text, 0, line, md.linpty(c), depth, tables.t.column(1), tables.tx.column(1),
                               tables.xl.column(1), points, plot_work, 0);
    return true;
}

// Item 2: the winch run is added to the last segment for the profile and taken off again.
void line_data_item(int line, std::span<float, 6> position) {
    auto& md = MOORING_DAT;
    auto& env = ENVIRONMENT_DAT;
    const int c = md.lichar(line);
    int first = 0, last = 0;
    // A segment range is needed before anything else, because the winch run is added to the
    // segment numbered last.
    if (!characteristic_segments(c, first, last)) {
        ERRLIN("SILICO", "The characteristic of line " + std::to_string(line) + " has no segments to compute",
               SEV_WARNING);
        return;
    }
    const int screen = IOUNITS.units(2);
    const std::span<const float> curvel(env.CURVEL.data(), MAX_CURRENT_LEVELS);
    const std::span<const float> curdir(env.CURDIR.data(), MAX_CURRENT_LEVELS);
    // These two spans view arrays in the shared environment data, not local copies, so whatever is
    // written through them remains after this item returns.
    const std::span<float> in_plane(env.in_plane.data(), MAX_CURRENT_LEVELS);
    const std::span<float> normal(env.normal.data(), MAX_CURRENT_LEVELS);
    int status = 0;
    // The current is prepared for this line's direction alfa and the present heading, so both
    // calls must come before COLIDA, which takes in_plane and normal.
    CURLI1(env.NLCUR, curvel, curdir, in_plane, md.alfa(line), position[5], screen, status);
    CURLI2(env.NLCUR, curvel, curdir, normal, md.alfa(line), position[5], screen, status);
    // If icurli is 0 for the characteristic, COLIDA gets 0 levels whatever current is defined.
    // Otherwise the count is held to the size of the arrays.
    const int levels = md.icurli(c) != 0 ? std::clamp(env.NLCUR, 0, MAX_CURRENT_LEVELS) : 0;
    // The segment belongs to the characteristic, which several lines may share, so the change must
    // not outlast the call. With 500 m and a winch run of 20 m COLIDA sees 520 m, then 500 m is
    // put back; left in place, a second run would start from 520 m and reach 540 m. Restoring the
    // saved value also avoids the rounding of a subtraction.
    const float length = md.sleng(last);
    md.sleng(last) = length + md.xwinch(line);
    COLIDA(line, levels, in_plane, normal, std::span<const float>(env.ZLEV.data(), MAX_CURRENT_LEVELS), md.tens(line),
           md.xhor(line), position, status);
    md.sleng(last) = length;
}

}  // namespace

void SILICO(std::span<float, 6> position, int& code) {
    DialogueCopies dialogue;
    const auto lines = usable_lines();
    // Without usable lines the force computation is skipped, but the menu still opens: items 1 and
    // 2 then warn, and the switches to other menus work.
    if (!lines.empty()) {
        // the present tension of every line, from the mooring force at the present position
        const TableLimitWatch table_limits("SILICO");
        std::array<float, 6> force{};
        std::vector<float> tensions(MAX_LINES, 0.0f);
        int status = 0;
        FMMOOR(position, force, IOUNITS.message2, status, tensions);
        if (status < 0) {
            code = CODE_SYSTEM;
            return;
        }
        for (int l : lines) MOORING_DAT.tens(l) = tensions[static_cast<std::size_t>(l - 1)];
    }
    const std::string banner[1] = {menu_banner("SINGLE LINE COMPUTATIONS", 54, 72)};
    for (;;) {
        TEPUWBL(2, 0, 1, banner);
        std::string title = fixed("SINGLE LINE COMPUTATIONS", 72);
        int choice = -1, menu_status = 0;
        MENU(dialogue.file, dialogue.result, dialogue.print_pair, title, 5, single_line_items(), 2, choice,
             menu_status);
        if (menu_status < 0) {
            // the end of the input: back to SYSTEM, where the run ends
            code = CODE_SYSTEM;
            return;
        }
        switch (choice) {
            case 1:
            case 2: {
                const int line = choose_line(choice, lines, dialogue);
                // This break leaves the switch, not the loop, so a refused or abandoned line
                // question brings the menu back.
                if (line == 0) break;
                if (choice == 2) {
                    line_data_item(line, position);
                } else if (!characteristic_item(line, position, dialogue)) {
                    code = CODE_SYSTEM;
                    return;
                }
                break;
            }
            case 3: code = CODE_SYSTEM; return;
            case 4: code = CODE_VESSEL_RESPONSE; return;
            case 5: code = CODE_MOORING_SYSTEM; return;
            case 99: code = CODE_END; return;
            default: break;  // an answer outside the items: the menu again
        }
    }
}

}  // namespace pelhor

#include "menus/system_menu.h"

#include <array>
#include <new>
#include <vector>

#include "dialogue/lines.h"
#include "dialogue/questions.h"
#include "dialogue/switches.h"
#include "model/error_reporter.h"
#include "environment/environment_data.h"
#include "environment/environment_dialogue.h"
#include "environment/environment_printout.h"
#include "menus/main_program.h"
#include "menus/modify_menu.h"
#include "menus/precalc.h"
#include "menus/print_menu.h"
#include "menus/read_menu.h"
#include "model/statpar.h"
#include "model/system_data.h"
#include "services/text.h"

namespace pelhor {

namespace {

constexpr int work_words = 25000;
constexpr int small_work_words = 1000;

const std::array<std::string, 7>& system_items() {
    static const std::array<std::string, 7> items = {
        fixed("READ SYSTEM", 72),
        fixed("DEFINE ENVIRONMENT", 72),
        fixed("MODIFY SYSTEM", 72),
        fixed("PRINT/DRAW/STORE SYSTEM", 72),
        fixed("  VESSEL RESPONSE COMPUTATION", 72),
        fixed("  SINGLE LINE COMPUTATION", 72),
        fixed("  MOORING SYSTEM COMPUTATION", 72),
    };
    return items;
}

// The banner: "SYSTEM" in columns 1-6 and "PELHOR" in columns 54-59.
std::string system_banner() {
    std::string banner(72, ' ');
    banner.replace(0, 6, "SYSTEM");
    banner.replace(53, 6, "PELHOR");
    return banner;
}

bool batch_mode() { return TEPUGSW(SW_BATCH) != 0; }

// The dialogue switch copies SYSTM hands to its questions.
struct Copies {
    int file = 0, result = 0;
    std::array<int, 2> print_pair{0, 0};
};

}  // namespace

void define_environment(const UnitList& units, int& file, int& result, std::span<int, 2> print_pair) {
    // the environment editor works on NLCUR of the environment data; the number of current levels is
    // kept with the system dimensions between its calls
    ENVIRONMENT_DAT.NLCUR = SYSDIM.current_levels;
    const int interactive_mode[4] = {0, 0, 0, 0};
    MODENV(STATPAR.ISTATE(ISTFOR), interactive_mode);
    SYSDIM.current_levels = ENVIRONMENT_DAT.NLCUR;
    int present = 0, answer = 0, status = 0;
    TEPUYNQ(file, result, print_pair, "Print environment data to file ?", present, answer, status);
    if (status >= 0 && answer == 1 && file > 0) PRENV(units(4), 0);
}

std::string& system_file_name() {
    static std::string name = fixed("INFILE.DAT", 72);
    return name;
}

void SYSTM(const UnitList& units, std::span<float, 6> position, float& duration,
           std::span<float, 3> reference_point, int& code, int& status) {
    const int msg = units(11);
    status = 0;
    std::vector<float> work, small_work;
    try {
        work.resize(work_words);
        small_work.resize(small_work_words);
    } catch (const std::bad_alloc&) {
        PELERR("SYSTM", 1, "ALLOCATE error, STAT=" + std::to_string(1), SEV_ERROR, msg);
        status = -1;
        return;
    }

    // A failed item: in a batch run the run ends (status -1); interactively the menu comes again.
    auto ends_run = [&status](int item_status) {
        if (item_status >= 0) return false;
        status = batch_mode() ? -1 : 0;
        return status < 0;
    };

    const std::string banner[1] = {system_banner()};
    const auto& items = system_items();
    Copies c;
    for (;;) {
        TEPUWBL(2, 0, 1, banner);
        std::string title = fixed("SYSTEM", 72);
        int choice = -1, menu_status = 0;
        MENU(c.file, c.result, c.print_pair, title, 7, items, 2, choice, menu_status);
        if (menu_status < 0) {
            // end of the input in a batch run, or an answer refused there: the run cannot go on
            status = -1;
            break;
        }
        if (choice == 99) {
            code = CODE_END;
            break;
        }
        if (choice == 2) {
            define_environment(units, c.file, c.result, c.print_pair);
        } else if (choice == 3) {
            MODSYS(units, position, reference_point, duration);
        } else if (choice == 4) {
            int pre = 0;
            PRECAL(VESSEL_DAT, position, 0, pre);
            if (ends_run(pre)) break;
            if (pre >= 0) {
                ENVIRONMENT_DAT.NLCUR = SYSDIM.current_levels;
                SYSDIM.lines_in_use = SYSDIM.lines_read;
                if (ends_run(PRDRST(position, system_file_name()))) break;
            }
        } else if (choice >= 5 && choice <= 7) {
            code = choice - 3;
            int pre = 0;
            PRECAL(VESSEL_DAT, position, choice == 6 ? 1 : 0, pre);
            if (pre >= 0 || ends_run(pre)) break;
        } else {
            // 1, and any other answer: READ SYSTEM
            int read_status = 0;
            REASYS(units, system_file_name(), position, read_status);
            if (ends_run(read_status)) break;
        }
    }
}

}  // namespace pelhor

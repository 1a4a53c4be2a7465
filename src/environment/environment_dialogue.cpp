/*
 * Runs the environment menu and sends each choice to a section that shows the present data, asks
 * for new values and returns whether the dialogue may go on. Wind and current are written straight
 * into ENVIRONMENT_DAT, question by question. The members of EnvironmentDialogue wrap the question
 * routines so that a failed question keeps the old value, and offer hands the main values to the
 * long-term store. In file mode three dialogue switches are changed around that store, based on
 * the values MODENV saves before the first section runs.
 */
#include "environment/environment_dialogue.h"

#include "dialogue/lines.h"
#include "dialogue/parsing.h"
#include "dialogue/questions.h"
#include "dialogue/switches.h"
#include "environment/environment_data.h"
#include "environment/environment_questions.h"
#include "environment/low_frequency_forces.h"
#include "model/error_reporter.h"
#include "model/long_term_store.h"
#include "model/parameter_questions.h"
#include "services/format.h"
#include "services/text.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

namespace pelhor {

// Global because ENVSW_RESTORE and ENVSW_PUSH take no arguments. MODENV fills it only in file
// mode, so outside that mode it may hold values of an earlier call.
EnvironmentDialogueMemory MODENV_MEMORY;

namespace {

constexpr float pi = 3.14159265f;
constexpr float two_pi = 6.2831855f;
constexpr float deg_per_rad = 180.0f / pi;
constexpr float rad_per_deg = pi / 180.0f;

// Any nonzero batch switch counts as not interactive.
bool interactive() { return TEPUGSW(SW_BATCH) == 0; }

const char* wind_name(char type) {
    switch (type) {
    case 'D': return "Davenport";
    case 'H': return "Harris";
    case 'I':
    case 'N': return "ISO";
    case 'A': return "API";
    default: return "";
    }
}

bool valid_wind_type(char type) { return type == 'D' || type == 'H' || type == 'I' || type == 'A'; }

// Angles are reduced with fmod, which keeps the sign, so -450 degrees is shown as -90. The extra
// lines depend on the spectrum: scale length and drag for D and H, the frequency factor for A,
// none for ISO.
std::vector<std::string> wind_summary(const EnvironmentDat& e) {
    std::vector<std::string> lines;
    const char type = e.wind_spectrum;
    lines.push_back(std::string("WIND:  Spectrum type........... : ") + wind_name(type));
    lines.push_back("       Mean speed ............. : " + fmt::F(e.wind_speed, 7, 2) + " m/s");
    lines.push_back("       Heightion .............. : " + fmt::F(e.reference_height, 7, 1) + " m");
    lines.push_back("       Direction .............. : " +
                    fmt::F(std::fmod(e.wind_direction, two_pi) * deg_per_rad, 7, 2) + " deg.");
    if (type == 'D' || type == 'H') {
        lines.push_back("       Scale length ........... : " + fmt::F(e.scale_length, 7, 0) + " m");
        lines.push_back("       Surface drag coefficient : " + fmt::F(e.drag_coefficient, 7, 4));
    } else if (type == 'A') {
        lines.push_back("       Frequency factor ....... : " + fmt::F(e.frequency_factor, 7, 4));
    }
    return lines;
}

// The spectrum letter: asked until it is one of D, H, I, A (lower case and "N" for ISO accepted);
// an unknown letter is shown as the next present value.
void ask_wind_type(EnvironmentDialogue& d, EnvironmentDat& e) {
    const std::vector<std::string> types = {"Spectrum types:  D = Davenport", "                 H = Harris",
                                            "                 I = ISO", "                 A = API"};
    std::string present(1, e.wind_spectrum);
    for (;;) {
        TEPUWBL(0, 0, static_cast<int>(types.size()), types);
        // The switch is 4 for this one question only. It is restored before the status is
        // examined, so that no continue or return below can leave it changed.
        const int ident = TEPUGSW(SW_IDENT);
        TEPUSSW(SW_IDENT, 4);
        std::string answer = present;
        const int st = d.ask_text("Choose type (D, H, I or A)", answer);
        TEPUSSW(SW_IDENT, int{ident});
        if (st < 0) {
            // Interactively a failed question is repeated; in a batch run the stored letter stays
            // as it is.
            if (EnvironmentDialogue::ask_again(st)) continue;
            return;
        }
        // Only the first character counts, so "harris" gives H. An empty answer becomes a blank,
        // which is refused like any unknown letter.
        std::string first = answer.substr(0, 1);
        TEPUUPC(first, 1);
        char letter = first.empty() ? ' ' : first[0];
        if (letter == 'N') letter = 'I';
        if (valid_wind_type(letter)) {
            e.wind_spectrum = letter;
            return;
        }
        const std::string error[1] = {" *** ERROR ***"};
        TEPUWBL(0, 0, 1, error);
        refuse_answer("Choose type (D, H, I or A)", answer, "not one of D, H, I, A");
        present = std::string(1, letter);
    }
}

// Asks for the spectrum first, because the height limit and the closing questions depend on it.
// Returns false only when offer fails; by then the type, speed, height and direction are already
// stored.
bool wind_section(EnvironmentDialogue& d) {
    EnvironmentDat& e = ENVIRONMENT_DAT;
    EnvironmentDialogue::summary(wind_summary(e));
    ask_wind_type(d, e);
    d.ask_real("Mean wind speed (m/s)", e.wind_speed, 0.0, 500.0);
    // For ISO the lowest height follows from the wind speed, so the speed has to be asked before
    // the height.
    const double lowest = e.wind_spectrum == 'I' ? 1.1 * static_cast<double>(ISOZMIN(e.wind_speed)) : 0.1;
    d.ask_real("Height (m)", e.reference_height, lowest, 100000.0);
    // The question works on a copy in degrees, and only a status of 0 writes it back. Otherwise
    // the stored radians are not touched by a conversion there and back.
    float direction = std::fmod(e.wind_direction, two_pi) * deg_per_rad;
    if (d.ask_real("Wind direction (deg)", direction, -360.0, 360.0) == 0)
        e.wind_direction = std::fmod(direction * rad_per_deg, two_pi);
    const float values[3] = {e.wind_speed, e.reference_height, e.wind_direction * deg_per_rad};
    const std::string names[3] = {"MEAN WIND SPEED", "REF HEIGHT", "WIND DIR"};
    if (!d.offer(values, names)) return false;
    // These parameters come after the offer, so they are not among the values passed to the
    // long-term store.
    if (e.wind_spectrum == 'D' || e.wind_spectrum == 'H') {
        d.ask_real("Scale length (m)", e.scale_length, 1.0, 100000.0);
        d.ask_real("Surface drag coefficient", e.drag_coefficient, 0.0, 0.2);
    } else if (e.wind_spectrum == 'A') {
        d.ask_real("Frequency parameter", e.frequency_factor, 0.0001, 10.0);
    }
    return true;
}

// One level of the current profile: depth, speed and direction in one question. A level whose
// stored depth does not lie below the level above offers that level's values 100 m deeper (1000 m
// with two levels).
void ask_current_level(EnvironmentDialogue& d, EnvironmentDat& e, int i) {
    float depth = e.ZLEV(i), speed = e.CURVEL(i), direction = e.CURDIR(i) * deg_per_rad;
    double lowest = 0.0;
    if (i > 1) {
        // The depth of the level above is the lower limit, so the levels must be asked from 1
        // upwards.
        lowest = e.ZLEV(i - 1);
        // Written as a negation so that equal depths, and a NaN, also count as out of order. With
        // zeroed tables and three levels, level 2 is offered at 100 m and level 3 at 200 m.
        if (!(e.ZLEV(i) > e.ZLEV(i - 1))) {
            depth = e.ZLEV(i - 1) + (e.NLCUR == 2 ? 1000.0f : 100.0f);
            speed = e.CURVEL(i - 1);
            direction = e.CURDIR(i - 1) * deg_per_rad;
        }
    }
    const std::string types[3] = {"R", "R", "R"};
    const std::string names[3] = {fixed("Depth for current specification (m)", 72),
                                  fixed("Current velocity comp. (m/s)", 72), fixed("Direction of current (deg)", 72)};
    const double range[6] = {lowest, 1.0e8, 0.0, 1.0e8, -360.0, 360.0};
    double reals[3] = {depth, speed, direction};
    int ints[3] = {0, 0, 0};
    std::string texts[3] = {std::string(16, ' '), std::string(16, ' '), std::string(16, ' ')};
    int st = 0;
    do {
        // The three values are read as one answer: all of them are taken on status 0, and all
        // offered values are kept on any other final status.
        TEPUPAR(d.file, d.result, d.print_pair, "ZLEV, CURVEL, CURDIR at depth " + fmt::I(i, 2), 3, types, names,
                range, reals, ints, texts, st);
    } while (st < 0 && EnvironmentDialogue::ask_again(st));
    if (st == 0) d.status_word = 0;
    // a failed question keeps the values offered, which keep the depths in order
    if (st != 0) {
        reals[0] = depth;
        reals[1] = speed;
        reals[2] = direction;
    }
    e.ZLEV(i) = static_cast<float>(reals[0]);
    e.CURVEL(i) = static_cast<float>(reals[1]);
    e.CURDIR(i) = static_cast<float>(reals[2]) * rad_per_deg;
}

// Asks for speed and direction at the vessel, then the number of levels, and after the offer each
// level in turn. A failed offer returns before any level is asked, so the new number can then
// stand beside old level values.
bool current_section(EnvironmentDialogue& d) {
    EnvironmentDat& e = ENVIRONMENT_DAT;
    EnvironmentDialogue::summary({"CURRENT    Speed     :" + fmt::F(e.current_speed, 7, 2) + " m/s",
                                  "           Direction :" + fmt::F(e.current_direction * deg_per_rad, 7, 2) + " deg."});
    d.ask_real("Current speed (m/s)", e.current_speed, 0.0, 10.0);
    float direction = e.current_direction * deg_per_rad;
    if (d.ask_real("Current direction (deg)", direction, -360.0, 360.0) == 0)
        e.current_direction = direction * rad_per_deg;
    const std::vector<std::string> help = {
        "Data used to calc. current forces on mooring lines (char. and profile)", "NLCUR = 0 : No current ",
        "      = 1 : Constant current profile, Depth of current is dummy input",
        "      > 1 : Current may vary in depth and direction"};
    TEPUWBL(1, 0, static_cast<int>(help.size()), help);
    // Taken before the clamp, so a stored number outside 0..30 that is corrected also counts as a
    // change.
    const int before = e.NLCUR;
    // the level tables hold 30 levels
    e.NLCUR = std::clamp(e.NLCUR, 0, MAX_CURRENT_LEVELS);
    d.ask_int("Number of current depths, NLCUR: ", e.NLCUR, 0, MAX_CURRENT_LEVELS);
    // A first setting only: it decides when the number ends at 0 or the offer fails. With levels
    // to ask, the flag becomes 1 further down in any case.
    e.profile_changed = e.NLCUR != before ? 1 : 0;
    const float values[2] = {e.current_speed, e.current_direction * deg_per_rad};
    const std::string names[2] = {"CURRENT SPEED", "CURRENT DIR"};
    if (!d.offer(values, names)) return false;
    if (e.NLCUR == 0) return true;
    // A single level means a constant current whose depth has no effect, so the explanation of
    // depths is left out, although the level question still asks for a depth.
    if (e.NLCUR > 1) {
        const std::vector<std::string> levels = {"ZLEV is water depth (pos. downwards)",
                                                 "The first depth is the upper one, normally = 0. (surface)",
                                                 "The current velocity is ZERO outside the given depth range",
                                                 "",
                                                 "Linear interpolation in depth is performed on vel. comp.",
                                                 " but the calc. vel. components are adjusted",
                                                 " to obtain correct total velocity."};
        TEPUWBL(1, 0, static_cast<int>(levels.size()), levels);
        const std::vector<std::string> example = {" Example of input :  ZLEV   CURVEL   CURDIR",
                                                  "                       0.      1.       0.",
                                                  "                     100.      1.     180.",
                                                  " This input results in current vel. 1 m/s at all depths",
                                                  " Current direction will be 0 or 180 deg.",
                                                  " If a linear decreasing velocity is wanted, increase",
                                                  " number of depths and add the following input :",
                                                  "                     50.      0.       0."};
        TEPUWBL(1, 0, static_cast<int>(example.size()), example);
    }
    // Set without comparing old and new levels, so that even unchanged answers cause the line
    // characteristics to be regenerated.
    e.profile_changed = 1;
    for (int i = 1; i <= e.NLCUR; ++i) ask_current_level(d, e, i);
    return true;
}

}  // namespace

// ---- shared question helpers

int EnvironmentDialogue::ask_real(std::string_view question, float& value, double minimum, double maximum) {
    const std::string types[1] = {"R"};
    const std::string names[1] = {std::string(question)};
    const double range[2] = {minimum, maximum};
    double reals[1] = {value};
    int ints[1] = {0};
    std::string texts[1] = {std::string(16, ' ')};
    int st = 0;
    TEPUPAR(file, result, print_pair, question, 1, types, names, range, reals, ints, texts, st);
    // Only status 0 stores the answer and clears the status word; any other status leaves the
    // caller's value alone and is returned for the caller to judge.
    if (st == 0) {
        value = static_cast<float>(reals[0]);
        status_word = 0;
    }
    return st;
}

// Asks on a copy and follows the same rule as ask_real: the value changes on status 0 only.
int EnvironmentDialogue::ask_int(std::string_view question, int& value, int minimum, int maximum) {
    int answer = value;
    int st = 0;
    ask_int_parameter(file, result, print_pair, question, answer, minimum, maximum, st);
    if (st == 0) {
        value = answer;
        status_word = 0;
    }
    return st;
}

int EnvironmentDialogue::ask_text(std::string_view question, std::string& value) {
    std::string answer = fixed(value, 16);
    int st = 0;
    ask_text_parameter(file, result, print_pair, question, answer, st);
    // Unlike the numeric questions, a positive status also stores the text, while the status word
    // is cleared on 0 alone. The present text is padded or cut to 16 characters before it is
    // offered.
    if (st >= 0) value = answer;
    if (st == 0) status_word = 0;
    return st;
}

// Repeating is limited to interactive runs: at the end of batch input a repeat would fail in the
// same way for ever.
bool EnvironmentDialogue::ask_again(int status) { return status < 0 && interactive(); }

// With the long-term store on, file mode first puts back the saved switches, so that LTS_PICK runs
// under them, and sets the file-mode switches again afterwards. If the pick fails, the saved
// switches stay in force, the error is reported and false ends the dialogue.
bool EnvironmentDialogue::offer(std::span<const float> values, std::span<const std::string> names) {
    if (LTS_ISON() != 0) {
        if (file_mode) ENVSW_RESTORE();
        std::vector<std::string> long_names;
        for (const auto& n : names) long_names.push_back(fixed(n, LtsDat::name_length));
        int st = 0;
        LTS_PICK(values, long_names, st);
        if (st != 0) {
            PELERR("MODENV", 11, "Number of values to be saved is exceeded", SEV_ERROR, 6);
            return false;
        }
    }
    if (file_mode) ENVSW_PUSH();
    return true;
}

void EnvironmentDialogue::summary(const std::vector<std::string>& lines) {
    if (lines.empty()) return;
    TEPUWBL(1, 1, static_cast<int>(lines.size()), lines);
}

// ---- the dialogue

void ENVSW_RESTORE() {
    const EnvironmentDialogueMemory& m = MODENV_MEMORY;
    TEPUSSW(SW_MACRO_LEVEL, int{m.saved_level});
    TEPUSSW(SW_REPLAY, int{m.saved_replay});
    TEPUSSW(SW_RECORD, int{m.saved_record});
}

// The level is worked out from the saved one and not from the present switch, so repeated calls do
// not climb: a saved level of 2 gives 3 each time.
void ENVSW_PUSH() {
    const EnvironmentDialogueMemory& m = MODENV_MEMORY;
    TEPUSSW(SW_MACRO_LEVEL, m.saved_level + 1);
    TEPUSSW(SW_REPLAY, 1);
    TEPUSSW(SW_RECORD, 0);
}

void MODENV(int& status, std::span<const int, 4> mode) {
    EnvironmentDialogue d{status};
    d.file_mode = mode[0] == 1;
    // In file mode, elements 1 to 3 hold the macro level, replay and record switches. They must be
    // saved before a section runs, because offer relies on them.
    if (d.file_mode) {
        MODENV_MEMORY.saved_level = mode[1];
        MODENV_MEMORY.saved_replay = mode[2];
        MODENV_MEMORY.saved_record = mode[3];
    }
    const std::vector<std::string> header = {"SYSTEM.MODIFY.ENVIRONMENTAL CONDITIONS                  PELHOR", "",
                                             "  NOTE !  Propagation directions", "  ( 0 deg. towards North)",
                                             "  (90 deg. towards East)"};
    const std::string items[4] = {fixed("Wind", 72), fixed("Current", 72), fixed("Wave", 72), fixed("Swell", 72)};
    int choice = 1;
    for (;;) {
        TEPUWBL(2, 0, static_cast<int>(header.size()), header);
        std::string title = fixed("DEFINE/MODIFY ENVIRONMENT", 80);
        int st = 0;
        MENU(d.file, d.result, d.print_pair, title, 4, items, 1, choice, st);
        // a failed menu (the end of batch input) ends the dialogue; a record's wind sea that waited for
        // its swell is judged beside it
        if (st < 0 || choice <= 0 || choice > 4) {
            record_cuts_hold(d);
            return;
        }
        bool go_on = true;
        switch (choice) {
        case 1: go_on = wind_section(d); break;
        case 2: go_on = current_section(d); break;
        case 3: go_on = wave_section(d); break;
        default: go_on = swell_section(d); break;
        }
        // For wind and current, false means that the offer failed and has already reported its
        // error, so the menu is not shown again.
        if (!go_on) return;
    }
}

}  // namespace pelhor

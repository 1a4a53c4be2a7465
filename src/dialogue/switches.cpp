/*
 * Keeps the state of the command dialogue in one global table that the dialogue routines share.
 * TEPUINI fills it at the start and then opens the graphics dialogue if the run has one.
 * Afterwards TEPUSSW and TEPUGSW reach single switches by number with a range check, while code
 * that indexes TEPUSW directly gets no such check.
 */
#include "dialogue/switches.h"

#include <algorithm>

#include "dialogue/lines.h"
#include "dialogue/graphics_dialogue.h"

namespace pelhor {

TepuSwitches TEPUSW;

void TEPUSSW(int number, int& value) {
    switch (number) {
    // A value of 5 is stored as 1, and the caller's variable becomes 1 too.
    case SW_RESERVED:
        value = std::clamp(value, 0, 1);
        TEPUSW[number] = value;
        break;
    case SW_MSG_UNIT:
        if (TEPUSW[SW_MSG_STATE] == 0) TEPUSW[number] = value;
        break;
    default:
        if (number >= 1 && number <= 19) TEPUSW[number] = value;
        break;
    }
}

// Takes constants and temporaries. The named copy v selects the other overload, so this does not
// call itself.
void TEPUSSW(int number, int&& value) {
    int v = value;
    TEPUSSW(number, v);
}

// A result of 0 may also be the switch's real value, so it does not prove a bad number.
int TEPUGSW(int number) {
    return (number >= 1 && number <= 19) ? TEPUSW[number] : 0;
}

void TEPUGAL(int& wait, int& display, int& file, int& result, std::span<int, 2> print_pair, int& batch,
             int& macro_level, int& replaying, int& recording, int& terminal_in, int& terminal_out) {
    wait = TEPUSW[SW_WAIT];
    display = TEPUSW[SW_DISPLAY];
    file = TEPUSW[SW_FILE];
    result = TEPUSW[SW_RESULT];
    print_pair[0] = TEPUSW[SW_PRINT1];
    print_pair[1] = TEPUSW[SW_PRINT2];
    batch = TEPUSW[SW_BATCH];
    macro_level = TEPUSW[SW_MACRO_LEVEL];
    replaying = TEPUSW[SW_REPLAY];
    recording = TEPUSW[SW_RECORD];
    terminal_in = TEPUSW[SW_TERM_IN];
    terminal_out = TEPUSW[SW_TERM_OUT];
}

void TEPUINI(int wait, int display, int file, int result, std::span<const int, 2> print_pair, int batch,
             int max_nesting, int first_macro_unit, int terminal_in, int terminal_out) {
    TEPUSW[SW_WAIT] = wait;
    TEPUSW[SW_DISPLAY] = display;
    TEPUSW[SW_FILE] = file;
    TEPUSW[SW_RESULT] = result;
    TEPUSW[SW_PRINT1] = print_pair[0];
    TEPUSW[SW_PRINT2] = print_pair[1];
    TEPUSW[SW_BATCH] = batch;
    TEPUSW[SW_MAX_NESTING] = max_nesting;
    TEPUSW[SW_FIRST_MACRO] = first_macro_unit;
    TEPUSW[SW_TERM_IN] = terminal_in;
    TEPUSW[SW_TERM_OUT] = terminal_out;
    TEPUSW[SW_MACRO_LEVEL] = 0;
    TEPUSW[SW_REPLAY] = 0;
    TEPUSW[SW_RECORD] = 0;
    TEPUSW[SW_RESERVED] = 0;
    TEPUSW[SW_MSG_STATE] = 0;
    TEPUSW[SW_RANGE] = 1;
    TEPUSW[SW_IDENT] = 5;
    // The message unit is the one just above the macro units: with 3 levels starting at 11, these
    // use 11 to 13 and messages go to 14.
    TEPUSW[SW_MSG_UNIT] = max_nesting + first_macro_unit;
    // In LINE mode nothing is opened here: the input file is opened at the first read.
    if (interface_mode_from_arguments() != InterfaceMode::line) {
        int unused = 0;
        TEPUGRI("PELHOR", "PELHOR", DIALOGUE_ASPECT, DIALOGUE_HISTORY_LINES, DIALOGUE_PICK_SIZE, 0, unused);
    }
}

}  // namespace pelhor

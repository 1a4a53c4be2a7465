// Dialogue switches: the whole state of the command dialogue in one table of 19 integers — where
// answers come from (terminal, input file, macro files and their units), how much is echoed and
// printed, the range check of numeric answers and the units of the terminal and the message file.
#pragma once

#include <array>
#include <span>

namespace pelhor {

// Switch numbers (1-based, as the routines address them).
enum TepuSwitch : int {
    SW_WAIT = 1,            // IWAIT: the continue pause waits for the user
    SW_DISPLAY = 2,         // IDISP: answers read from a macro file are shown
    SW_FILE = 3,            // IFILE: amount of report-file output, 0-5
    SW_RESULT = 4,          // IRESU: amount of result output, 0-5
    SW_PRINT1 = 5,          // first unit of the print-unit pair
    SW_PRINT2 = 6,          // second unit of the pair
    SW_BATCH = 7,           // IBATCH: 0 interactive, 1 end of input returns -1, 2 end of input stops
    SW_MACRO_LEVEL = 8,     // number of macro files open
    SW_MAX_NESTING = 9,     // highest macro level
    SW_FIRST_MACRO = 10,    // unit of the level-1 macro file; level n is on first + n - 1
    SW_REPLAY = 11,         // answers are read from the macro file of the current level
    SW_RECORD = 12,         // answers are recorded into the macro file of the current level
    SW_TERM_IN = 13,        // keyboard / input-file unit
    SW_TERM_OUT = 14,       // screen output unit (the listing)
    SW_RANGE = 15,          // IRCK: numeric answers get the range check
    SW_IDENT = 16,          // IDENT: identification words compared in macro-file answers, 0-5
    SW_RESERVED = 17,       // stays 0
    SW_MSG_UNIT = 18,       // unit of the MSG_F message file
    SW_MSG_STATE = 19,      // MSG_F state; while not 0, switch 18 is fixed
};

struct TepuSwitches {
    std::array<int, 20> sw{};   // sw[1] .. sw[19]; sw[0] unused

    int& operator[](int number) { return sw[static_cast<std::size_t>(number)]; }
    int operator[](int number) const { return sw[static_cast<std::size_t>(number)]; }
    // Back to the state at program load (all zero; TEPUINI gives the start-up values).
    void reset() { sw.fill(0); }
};

// The one table of the run.
extern TepuSwitches TEPUSW;

// Starts the dialogue: sets the switches and, unless the argument INTERFACE is LINE, opens the
// graphics command dialogue. The main program calls it once with 1, 1, 1, 1, (0, 0), 0, 3, 11, 5, 6.
void TEPUINI(int wait, int display, int file, int result, std::span<const int, 2> print_pair, int batch,
             int max_nesting, int first_macro_unit, int terminal_in, int terminal_out);

// Sets switch `number` (1-19) to `value`. Switch 17 is limited to 0..1 first, in the caller's own
// variable too; switch 18 changes only while switch 19 is 0; any other number changes nothing.
void TEPUSSW(int number, int& value);
void TEPUSSW(int number, int&& value);

// The value of switch `number` (1-19); 0 for any other number.
int TEPUGSW(int number);

// Switches 1, 2, 3, 4, 5-6, 7, 8, 11, 12, 13 and 14, in this order.
void TEPUGAL(int& wait, int& display, int& file, int& result, std::span<int, 2> print_pair, int& batch,
             int& macro_level, int& replaying, int& recording, int& terminal_in, int& terminal_out);

}  // namespace pelhor

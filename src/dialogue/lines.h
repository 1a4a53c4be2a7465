// Line reader and writer: every line of the dialogue passes here. Answers come from a macro file,
// from the input file "PELHOR.INP" (interface LINE) or from the terminal dialogue; lines for the
// terminal output unit go to the listing file (interface LINE) or to the terminal dialogue, for which
// the listing then serves as a transfer buffer (what other code writes directly on the terminal
// output unit is moved into the dialogue before each dialogue line).
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace pelhor {

// Reads one line from `unit` into `answer` (blank-padded to its size). pick_items/pick_count are the
// answers the dialogue offers to pick. status: 0 a line was read, 1 end of file, minus the I/O error
// number on a read error. A line longer than any record may be (-37) is passed over whole. More than
// 20 ends of file or read errors in a row stop the run (exit status 1).
void TEPURL(int unit, std::span<const std::string> pick_items, int pick_count, std::string& answer, int& status);

// Writes one line on `unit`: control "$" a prompt without line end (on the terminal output unit only),
// "CLEAR" nothing, anything else a normal line. A blank text writes one blank.
void TEPUWRL(std::string_view control, int unit, std::string_view text);

// Writes line_count lines, each behind one blank, framed by blank_before and blank_after blank lines,
// on the terminal output unit; nothing while a macro file is replayed with IDISP 0.
void TEPUWBL(int blank_before, int blank_after, int line_count, std::span<const std::string> lines);

// Interface mode of the line reader and writer, fixed at their first call from the argument
// INTERFACE; tests set it directly.
enum class InterfaceMode { undetermined, graphics, line };

struct LineIo {
    InterfaceMode reader = InterfaceMode::undetermined;
    InterfaceMode writer = InterfaceMode::undetermined;
    int eof_count = 0;         // consecutive ends of the terminal input (the input file)
    int error_count = 0;       // consecutive read errors
    bool input_open = false;   // "PELHOR.INP" opened on the terminal input unit
    bool answer_cut = false;   // the last line read held more than its answer field
    int input_line = 0;        // lines of the input file read so far (the number of the last one)
    void reset() { *this = LineIo{}; }
};
extern LineIo TEPULIO;

// The interface mode given by the argument INTERFACE: line when it is LINE.
InterfaceMode interface_mode_from_arguments();

}  // namespace pelhor

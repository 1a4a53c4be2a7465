// The error reporter: every analysis routine reports errors and warnings in one framed form through
// PELERR, on a unit of the caller's choosing. Beside it: the program-wide error flag (IERRFL of
// STATPAR) with its accessors, two wrappers that report on the message unit and raise the flag, the
// continue pause WAITRET and GETFSW, which hands out the output switches IFILE and IRESU.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace pelhor {

// Severity codes of PELERR.
inline constexpr int SEV_ERROR = 1;     // error in the named routine
inline constexpr int SEV_RETURNED = 2;  // error passed on from a lower level
inline constexpr int SEV_WARNING = 3;   // warning

// Writes the report on `unit`: an empty line, the banner naming the routine (its first 40 significant
// characters) and the number when one is given, the message lines (each cut after its last
// non-blank character, blank lines left out, one leading blank; a line longer than 79 characters goes
// on over further lines of at most 79, broken at a blank where one fits), an empty
// line. Severity 2 writes " Returned from lower level" after its banner and then the lines.
// Any other severity writes "PELERR: WRONG ERROR SEVERITY CODE:" with the code instead of the banner
// and no lines. Severity 1 also sets the dialogue to wait (switch 1) and stops reading answers from a
// macro file (switch 11). PELERR never sets the error flag.
void PELERR(std::string_view name, std::optional<int> number, std::span<const std::string> lines,
            int severity, int unit);
// The same for a single message line.
void PELERR(std::string_view name, std::optional<int> number, std::string_view line, int severity,
            int unit);

// Report one line (ERRLIN) or several (ERRTXT) through PELERR without a number on the message unit of
// IOUNITS; severity 1 first sets the error flag.
void ERRLIN(std::string_view name, std::string_view text, int severity);
void ERRTXT(std::string_view name, std::span<const std::string> lines, int severity);

// The program error flag: its value, set it to 1, clear it (returns 0).
int ERRGET();
void ERRSET();
int ERRCLR();

// The continue pause of interactive computations: only when the wait switch is on and the run is
// not a batch run. Mode 1 prompts " Press <return> to continue     :" on the output unit and echoes
// a non-blank answer as ignored; other modes read the line silently.
void WAITRET(int input_unit, int output_unit, int mode);

// The dialogue switches IFILE (3) and IRESU (4).
void GETFSW(int& ifile, int& iresu);

}  // namespace pelhor

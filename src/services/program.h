// Program start and stop: the standard units, the program name, the listing and input files, the
// run mode and the one way the program ends itself (STOPRUN).
#pragma once

#include <string>
#include <string_view>

namespace pelhor {

// Run-wide state of the program start: the standard unit pair, the program name and the run-mode
// flag (-1 not yet determined, 0 interactive, 1 batch).
struct ProgramState {
    int input_unit = 5;
    int output_unit = 6;
    std::string program_name = std::string(20, ' ');
    int batch = -1;
    void reset();
};
ProgramState& PROGRAM_DAT();

// option 1 stores both unit numbers, option 2 returns both; any other option changes nothing.
void MSGUNI(int option, int& input_unit, int& output_unit);
// The standard output unit (the listing once it is open).
int standard_output_unit();

// An option beginning with "P" or "p" stores the name cut or padded to 20 characters (a blank name is
// ignored); any other option returns the stored name cut or padded to name.size().
void PRGNAM(std::string_view option, std::string& name);

// The program start: standard units, program name, installation configuration, listing file, input
// file, front page in the given style ("SHORT" or "NONE") and the named value INSTALLATION.
void PRGSTA(std::string_view program_name, std::string_view title, std::string_view version,
            std::string_view update, std::string_view notes, std::string_view release_date,
            std::string_view style);

// Opens the listing file named by OUTNAME on the output unit (blank: the program name with ".MLG";
// "NOOPEN": nothing). A failed open shows the error boxes and stops with status 1.
void OPNLIS(std::string_view program_name, int output_unit);
// Opens the input file named by INPNAME, when set, on the input unit; a failed open stops as above.
void OPNINP(std::string_view program_name, int input_unit);

// 1 when the argument RUN-MODE is "BATCH" (any letter case), else 0; fixed at the first call.
int ISBTCH();

// Opens a formatted sequential file with the status keyword ("PRINT" when blank).
void OPNFMT(int unit, std::string_view directory, std::string_view name, std::string_view extension,
            std::string_view status, int& iostat);
// Closes a unit and returns the I/O status of the close.
void CLSUNI(int unit, int& iostat);

// Closes (and flushes) every open unit and ends the process with the exit status.
[[noreturn]] void STOPRUN(int status);

// What the run is doing, for the message of a run that must stop: the option last chosen in a menu
// and the menu's title. Kept in fixed buffers, so that reading it needs no memory.
void note_activity(std::string_view menu, std::string_view option);
// "<option>" (<menu>), or "the start of the run" before any choice.
std::string_view current_activity();
// Ends a run that ran out of memory: "not enough memory" with the current activity on the listing
// and standard error, then the stop with status 2.
[[noreturn]] void stop_out_of_memory();

// Writes " ***** WINDUP DUMMY ROUTINE CALLED" on the standard output unit.
void WINDUP();

}  // namespace pelhor

// The MESSAG message module: a library routine composes a message of several lines, puts values
// into "$" placeholder fields and prints it in one piece behind a column of asterisks that shows its
// severity. The module guards its own use: a call that breaks its rules prints a report and, unless
// the report was announced as harmless ("NO ABORT"), stops the program with status 1.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace pelhor {

struct MessageModule {
    static constexpr int max_lines = 24;
    static constexpr int line_length = 80;
    int unit = 0;
    int nstars = 5;
    int mstaru = 2;
    int lstaru = 0;
    int ierr = 4;
    int iwar = 2;
    std::array<std::string, max_lines> lines{};  // each line_length characters when in use
    int nlines = 0;
    int scan = 1;               // character position through the whole buffer, from 1
    bool initialised = false;
    bool abort = true;          // the next misuse report stops the program
    int connected = -1;         // whether the unit is connected: -1 not asked yet, 0 no, 1 yes
    std::array<bool, 11> level_off{};  // per-level silencing switches (cleared by MSGLVL "RESET")
    void reset();
};
MessageModule& MESSAG_DAT();

// Sets the module up: output unit, width of the star column, largest number of stars (at most 10).
void MESSAG(int unit, int nstars, int mstaru);
void MSGDSU(int lstaru);
void MSGPUT(std::string_view text);
void MSGTXT(std::string_view text);
void MSGINT(long long value);
void MSGUSE(int isev);
void MSGSEV(int ierr, int iwar);
void MSGLVL(std::string_view option, int level);
void MSGICK(int flag);
// The next placeholder field from the scan position: its buffer line (from 1), column (from 1),
// width and number of decimals. Returns false when there is none (reported, not fatal).
bool FINDLC(int& line, int& column, int& width, int& decimals);
void MSGERR(std::string_view routine, std::string_view text, long long value);
void WALK();
void MSGCLR();
void MSGAPP(int blanks, std::string_view text);
// Writes one text on the module's unit: each piece between line feeds as one record with a blank in
// front (the carriage-control column).
void MSGWRT(std::string_view text);

}  // namespace pelhor

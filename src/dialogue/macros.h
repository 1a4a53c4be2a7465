// Macro files and @-commands. An answer line whose first non-blank character is an at sign is a
// command: record the dialogue into a macro file (OPEN/CREATE ... CLOSE), replay one (DO file n,
// nested up to the maximum nesting, each a given number of times), list a file, change or show the
// dialogue switches, write to a message file, or print the help text.
//
// A macro file is a plain text file of answer lines: the answer, " ' " and the question's text,
// which serves as identification on replay. Level k of the nesting is on unit first macro unit + k - 1.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace pelhor {

// One entry per macro level (1..3): remaining passes, total passes (DO count) and the file name
// (50 characters, upper case, with the default extension). Entries above the current level keep
// their old values. answered: the present pass of the level (or of a level above it) has given a
// question its answer; a pass that gives none ends the repetition.
struct MacroLevel {
    int remaining = 0;
    int total = 0;
    std::string name = std::string(50, ' ');
    bool answered = false;
    int line = 0;  // lines read from the file in the present pass
};
struct MacroLevelTable {
    MacroLevel level[4];  // level[1..3]
    void reset() { *this = MacroLevelTable{}; }
};
extern MacroLevelTable TEPUMLV;

// A macro level that holds a whole input of its own (the answers of an environment record): once
// it has closed (at its end, by CLOSE or after a macro error), no question reads anything more, from
// a lower level or the terminal, until its owner lifts the guard; every question then ends as at the
// end of batch input (the batch switch is set on, the owner sets it back). The guard keeps the
// question asked last from the level and the answer read to it, to name in the owner's message.
struct MacroGuard {
    int level = 0;         // the guarded level; 0: none
    bool closed = false;   // the level has closed while guarded
    int lines = 0;         // lines read from the level
    std::string question;  // the question asked last from the level
    std::string answer;    // the answer read to it; empty: the level had ended
    int watched_line = 0;          // a line of the level (from 1) whose question is kept; 0: none
    std::string watched_question;  // the question that read it
};
extern MacroGuard TEPUMGD;

// Carries out one command line (its at sign replaced by a blank; at most 81 characters used).
// kind: 1 after every command, 2 after LIST, SPAWN/PAUSE and a CLOSE of the last level with IDISP 0.
// status: 0; -1 when OPEN, DO or LIST cannot open its file or OPEN is refused; FILE, RESULT, IDENT
// and DO pass on the number decoder's status. ifile, iresu, printunits: the caller's copies of
// switches 3, 4, 5-6 (the first print unit is read by MSG). from_macro_file tells that the line was
// read from the macro file being replayed.
void TEPUMAC(int& ifile, int& iresu, std::span<int, 2> printunits, int& kind, std::string_view line, int& status,
             bool from_macro_file = false);

// Why the last command failed (status not 0), in words for a message; empty when it did not fail.
std::string_view macro_command_failure();

// Closes every open macro level, from the current one down to 1; macro level, replaying and
// recording flags end 0. Returns false when a recording could not be written completely (reported on
// the terminal output with the file's name).
bool TEPUCLM();

// The answer to SPAWN and PAUSE: nothing is started; a notice on the unit.
void TEPUSPW(int unit);

// The unit of the macro file of the current level (first macro unit + level - 1).
int current_macro_unit();

// Notes that the macro file of the current level gave a question its answer: the present pass of
// every open level has then answered something.
void note_macro_answer();

}  // namespace pelhor

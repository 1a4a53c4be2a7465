// The prompt-and-read core under every question: where the answer line comes from (terminal input
// or the macro file being replayed), continued macro-file lines, macro commands, comment lines, and
// what the end of the input means (close the macro file, end a batch run, or ask again). The
// macro-answer dialogue lets the user decide what to do with a macro-file answer that does not fit.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace pelhor {

// Answer kinds of TEPUPRD: 0 an answer with words, 10 an empty answer, 1 a comment line, 1 or 2 a
// macro command was carried out. Questions treat 10 like 0 and ask again for 1 to 9.
inline constexpr int ANSWER_WORDS = 0;
inline constexpr int ANSWER_EMPTY = 10;

// Reads one answer line. force_terminal 1 reads from the terminal even while a macro file is
// replayed. prompt: its first 75 characters are squeezed in place (it is written again, with the end
// character, when the input must be read again). answer: the line (blank-padded to its size), n the
// working length. The switch copies (1, 2, 3, 4, 5-6, 7, 8, 11, 12) and the echo unit (the macro file
// being recorded, else the terminal output unit) are returned as they stand at the end.
// status: 0, or -1 at the end of input in a batch run (the copies are then left as they were). A
// macro command that fails, or a macro-file line that cannot be read, ends a batch run here
// (end_batch_question); in an interactive run the question is asked again (status -1, kind 1 after a
// failed command).
void TEPUPRD(int force_terminal, std::string& prompt, std::string& answer, int& n,
             std::span<const std::string> pick_items, int pick_count, int& answer_kind, int& wait, int& display,
             int& file, int& result, std::span<int, 2> print_pair, int& batch, int& macro_level, int& replaying,
             int& recording, int& echo_unit, int& status);

// The macro-answer dialogue. mode 1: the identification words of a macro-file answer do not match
// the question (expected); mode 2: the answer is wrong for the question. choice: 1 accept the answer,
// 2 ignore the macro-file line, 3 stop reading the macro file, 4 read this value from the keyboard.
// In a batch run the answer is refused (refuse_answer: the run ends with status 2); status is 0.
void TEPUMID(int mode, std::string& answer, int& n, std::string_view expected, int& choice, int& wait,
             int& display, int& file, int& result, std::span<int, 2> print_pair, int& batch, int& macro_level,
             int& replaying, int& recording, int& terminal_in, int& terminal_out, int& status);

// The switch copies that every question keeps, filled by the two routines above.
struct DialogueCopies {
    int wait = 0, display = 0, file = 0, result = 0;
    int print_pair[2] = {0, 0};
    int batch = 0, macro_level = 0, replaying = 0, recording = 0;
    int echo_unit = 6, terminal_in = 5, terminal_out = 6;
    void fetch();  // from the switches (echo unit as TEPUPRD chooses it)
};

// TEPUPRD and TEPUMID on a set of copies.
void read_answer(int force_terminal, std::string& prompt, std::string& answer, int& n,
                 std::span<const std::string> pick_items, int& answer_kind, DialogueCopies& c, int& status);
void macro_answer_dialogue(int mode, std::string& answer, std::string_view expected, int& choice,
                           DialogueCopies& c, int& status);

// True when a question ends with the status of its read and returns it: a negative status in a batch
// run (the end of input, or a failure inside a guarded macro level). In an interactive run a failed
// macro command (status -1, answer kind 1) only makes the question be asked again.
bool question_ends(int status);

// The input of a question failed in a batch run: an answer its question cannot take (refuse_answer),
// a macro command that could not be carried out, a macro-file line that cannot be read. Nobody can
// give another answer, and the answers after it were written for other questions, so whatever the
// kind of question the run ends here with exit status 2, after " *** <failure> ***", the question,
// the detail lines and " The batch run ends (exit status 2)" on the terminal output (the listing) and
// error_text with the question on standard error. While a guarded macro level is open (the answers of
// an environment record) it only closes that level and returns: the question then ends as at the end
// of batch input, and the level's owner names the failure and ends the run. Outside a batch run it
// returns at once, and the question is asked again.
void end_batch_question(std::string_view failure, std::string_view question, std::span<const std::string> details,
                        std::string_view error_text);

// A line of the input file "PELHOR.INP" that the line reader could not read (read_status negative,
// as TEPURL gives it): longer than any answer may be, or a read error. The line is named with its
// number; a batch run ends here (end_batch_question), in a session the question reads the next line.
// True when the status was such a failure of the input file, false for any other status.
bool answer_line_unreadable(int read_status, std::string_view question);

// The heading of the question that asks next, where its prompt does not name it (a menu's "Select
// option", a text question's "New 1"); empty when the prompt names its question. A message about the
// answer then names the heading.
void note_question(std::string_view heading);

// IFILE, IRESU and the print-unit pair (switches 3, 4, 5-6) into the caller's variables.
void hand_back_switches(int& file, int& result_level, std::span<int, 2> print_pair);

// Checks the identification words of a macro-file answer against the question: the text after the
// answer's first apostrophe (up to the next one, or up to position `limit`), unless a second
// apostrophe follows within three characters, compared by TEPUIDC. True when they match or the
// answer carries none.
bool identification_matches(const std::string& answer, std::string_view question, int limit);

}  // namespace pelhor

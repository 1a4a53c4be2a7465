// The command dialogue on the terminal. Where the screen shows no real windows, the dialogue that the
// graphics dialogue window would hold (dialogue/graphics_dialogue.h) runs on the process's standard
// streams: each dialogue line goes to standard output, a prompt without a line end, and an answer is
// one line of standard input. The end of standard input counts as closing the window: the run ends
// with exit status 0.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace pelhor {

// Opens the dialogue on the terminal.
void terminal_open();

// Writes to the dialogue: code 0 appends a line (a pending prompt is finished first), -1 shows the
// text as the prompt of the next answer, -2 appends a line that replaces the pending prompt, -3 and 1
// concern drawing and scrolling (nothing to do on a terminal). At most 80 characters are kept.
void terminal_write(int code, std::string_view text);

// Reads one answer into `answer` (blank-padded to its size). status 0 when an answer was given; at
// the end of standard input the program stops with exit status 0. The window's own commands
// (@CFONT, @SFONT, @CSIZE, @CLANG, @PICK ..., @GRAPHICS ...) change nothing on a terminal: they are
// taken by the dialogue, not handed on as answers, and the prompt is shown again.
void terminal_read(std::string& answer, int& status);

// Terminal state (reset for tests).
struct TerminalDialogue {
    bool open = false;
    bool prompt_pending = false;
    std::string prompt;  // the prompt pending or last shown
    void reset() { *this = TerminalDialogue{}; }
};
extern TerminalDialogue TEPUGDL;

}  // namespace pelhor

// Message boxes. On this platform a message box is one line on standard error,
// "<caption>: <text>", and never waits for an answer, so batch runs cannot hang on one.
#pragma once

#include <string>
#include <string_view>

namespace pelhor {

inline constexpr int MB_INFORMATION = 100;  // caption "Information"
inline constexpr int MB_WARNING = 101;      // caption "Warning"
inline constexpr int MB_ERROR = 102;        // caption "Error"; beeps first on a terminal
inline constexpr int MB_HELP = 110;         // caption "Help"

// The caption of a code; empty for any other code.
std::string_view message_box_caption(int code);
// The line a message box shows: trailing white space and NULs of the text removed, line ends inside
// it turned into blanks, and "<caption>: " in front (nothing in front for an empty caption).
std::string message_box_line(int code, std::string_view text);
// Shows the box: writes its line and a line end on standard error. For code 102 a bell character
// goes first when standard error is a terminal.
void ShowMessageBox(int code, const char* text, int length);
void ShowMessageBox(int code, std::string_view text);
// Whether the shell's message window exists: it never does here, so flag and result are 0.
int MsgWinExistsF(int& flag);

}  // namespace pelhor

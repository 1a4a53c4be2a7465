// The questions and text blocks of the vessel response commands, each asked on copies of the
// dialogue switches of its own (the commands keep none between questions).
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace pelhor::response {

// Yes/no question; present: the default (1 yes, 0 no). Returns 1 for yes, 0 for no; status is negative
// when the dialogue failed (the end of the input in a batch run), and the answer is then 0.
int yes_no(std::string_view question, int present, int& status);

// Menu of `items` under `title`; mode 1 adds "Return" (0), mode 2 "Terminate" (99). present: the
// default. Returns the choice; status negative when the dialogue failed.
int menu(std::string_view title, std::span<const std::string> items, int mode, int present, int& status);

// One real answer in [minimum, maximum]; value in: the present value, out: the answer.
// Returns the status of the question: negative when the dialogue failed.
int ask_real(std::string_view question, float& value, double minimum, double maximum);

// One integer answer in [minimum, maximum], as ask_real.
int ask_integer(std::string_view question, int& value, int minimum, int maximum);

// "Press <return> to continue" (only while the dialogue waits and the run is not a batch run).
void pause();

// Text lines on the dialogue output, framed by blank lines before and after.
void text_block(int blank_before, int blank_after, const std::vector<std::string>& lines);

// Writes every line on `unit`.
void write_lines(int unit, const std::vector<std::string>& lines);

// The entry of the unit table (counted from 1), or the fallback when the table is shorter.
int unit_entry(std::span<const int> units, std::size_t entry, int fallback);

}  // namespace pelhor::response

/*
 * Adapts the questions and text output of the response commands to the dialogue library. Each
 * question starts from a freshly zeroed Copies, so no switch changed in one call reaches the next.
 */
#include "response/response_dialogue.h"

#include <array>

#include "dialogue/lines.h"
#include "dialogue/questions.h"
#include "model/parameter_questions.h"
#include "services/text.h"
#include "services/units.h"

namespace pelhor::response {

namespace {

struct Copies {
    int file = 0, result = 0;
    std::array<int, 2> pair{0, 0};
};

}  // namespace

// A failed question counts as no even when the default is yes: present 1 with status -1 gives 0.
int yes_no(std::string_view question, int present, int& status) {
    Copies c;
    int answer = 0;
    status = 0;
    TEPUYNQ(c.file, c.result, c.pair, question, present, answer, status);
    return status < 0 ? 0 : answer;
}

// The choice starts at the default and is returned whatever the status, so test status before
// using it.
int menu(std::string_view title, std::span<const std::string> items, int mode, int present, int& status) {
    Copies c;
    std::string t = fixed(title, 70);
    int choice = present;
    status = 0;
    MENU(c.file, c.result, c.pair, t, static_cast<int>(items.size()), items, mode, choice, status);
    return choice;
}

// The question works on a double copy, written back only if status is not negative; a failure
// leaves value as it came.
int ask_real(std::string_view question, float& value, double minimum, double maximum) {
    Copies c;
    double v = value;
    int status = 0;
    ask_real_parameter(c.file, c.result, c.pair, question, v, minimum, maximum, status);
    if (status >= 0) value = static_cast<float>(v);
    return status;
}

int ask_integer(std::string_view question, int& value, int minimum, int maximum) {
    Copies c;
    int status = 0;
    ask_int_parameter(c.file, c.result, c.pair, question, value, minimum, maximum, status);
    return status;
}

void pause() {
    Copies c;
    int status = 0;
    TEPUCON(c.file, c.result, c.pair, 1, status);
}

void text_block(int blank_before, int blank_after, const std::vector<std::string>& lines) {
    TEPUWBL(blank_before, blank_after, static_cast<int>(lines.size()), lines);
}

void write_lines(int unit, const std::vector<std::string>& lines) {
    for (const auto& line : lines) unit_write(unit, line);
}

// With four units, entry 4 reads units[3] and entry 5 gives the fallback; entry must be at least
// 1.
int unit_entry(std::span<const int> units, std::size_t entry, int fallback) {
    return units.size() >= entry ? units[entry - 1] : fallback;
}

}  // namespace pelhor::response

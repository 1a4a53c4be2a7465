/*
 * Puts one question to the user by packing a single parameter into one-element arrays, calling
 * TEPUPAR and copying the answer out again. The type letter I, R or C tells which of the three
 * value arrays carries the parameter; the other two hold fillers because the call takes them all.
 * The file, result level, print pair and status go through by reference, so the caller sees what
 * TEPUPAR leaves in them.
 */
#include "model/parameter_questions.h"

#include "dialogue/questions.h"
#include "services/text.h"

namespace pelhor {

namespace {
constexpr std::size_t text_parameter_length = 16;
}

void ask_int_parameter(int& file, int& result_level, std::span<int, 2> print_pair, std::string_view question,
                       int& value, int minimum, int maximum, int& status) {
    const std::string types[1] = {"I"};
    const std::string names[1] = {std::string(question)};
    const double range[2] = {static_cast<double>(minimum), static_cast<double>(maximum)};
    double reals[1] = {0.0};
    int ints[1] = {value};
    std::string texts[1] = {std::string(text_parameter_length, ' ')};
    TEPUPAR(file, result_level, print_pair, question, 1, types, names, range, reals, ints, texts, status);
    // Copied back whatever the status is: the present value went in through ints, so it comes back
    // unless TEPUPAR has changed it.
    value = ints[0];
}

void ask_real_parameter(int& file, int& result_level, std::span<int, 2> print_pair, std::string_view question,
                        double& value, double minimum, double maximum, int& status) {
    const std::string types[1] = {"R"};
    const std::string names[1] = {std::string(question)};
    const double range[2] = {minimum, maximum};
    double reals[1] = {value};
    int ints[1] = {0};
    std::string texts[1] = {std::string(text_parameter_length, ' ')};
    TEPUPAR(file, result_level, print_pair, question, 1, types, names, range, reals, ints, texts, status);
    // A negative status means the question ended without an answer, and the caller's value then
    // stays as it was.
    if (status >= 0) value = reals[0];
}

void ask_text_parameter(int& file, int& result_level, std::span<int, 2> print_pair, std::string_view question,
                        std::string& text, int& status) {
    const std::string types[1] = {"C"};
    const std::string names[1] = {std::string(question)};
    const double range[2] = {0.0, 0.0};
    double reals[1] = {0.0};
    int ints[1] = {0};
    std::string texts[1] = {fixed(text, text_parameter_length)};
    TEPUPAR(file, result_level, print_pair, question, 1, types, names, range, reals, ints, texts, status);
    assign_fixed(text, trimmed(texts[0]));
}

}  // namespace pelhor

namespace pelhor {

bool ask_file_name_parameter(int& file, int& result_level, std::span<int, 2> print_pair, std::string_view question,
                             std::string& name, std::size_t length, int& status) {
    const std::string types[1] = {"C"};
    const std::string names[1] = {std::string(question)};
    const double range[2] = {0.0, 0.0};
    double reals[1] = {0.0};
    int ints[1] = {0};
    // one character more than a name may have: an answer that fills it was too long
    std::string texts[1] = {fixed(trimmed(name), length + 1)};
    TEPUPAR(file, result_level, print_pair, question, 1, types, names, range, reals, ints, texts, status);
    // With length 72 the field has 73 characters: an answer of 72 passes, one of 73 is refused.
    // The return comes before the assignment, which keeps the old name intact.
    if (LENTRM(texts[0]) > static_cast<int>(length)) return false;
    assign_fixed(name, trimmed(texts[0]));
    return true;
}

}  // namespace pelhor

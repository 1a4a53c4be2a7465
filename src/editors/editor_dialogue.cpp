#include "editors/editor_dialogue.h"

#include <algorithm>
#include <type_traits>

#include "dialogue/lines.h"
#include "dialogue/questions.h"
#include "linestatics/line_selection.h"
#include "model/parameter_questions.h"
#include "services/format.h"
#include "services/text.h"

namespace pelhor {

std::string number_row(const std::vector<int>& numbers, std::size_t from) {
    std::string row;
    for (std::size_t k = from; k < std::min(numbers.size(), from + 16); ++k)
        row += fmt::X(2) + fmt::I(numbers[k], 3);
    return row;
}

void EditorDialogue::text(int before, int after, const std::vector<std::string>& lines) {
    TEPUWBL(before, after, static_cast<int>(lines.size()), lines);
}

void EditorDialogue::banner(std::string_view title) { text(2, 0, {fixed(title, 53) + "PELHOR"}); }

void EditorDialogue::pause() {
    int status = 0;
    TEPUCON(d_.file, d_.result, d_.print_pair, 1, status);
    if (status < 0) ended_ = true;
}

bool EditorDialogue::yes(std::string_view question, int present) {
    int answer = 0, status = 0;
    TEPUYNQ(d_.file, d_.result, d_.print_pair, question, present, answer, status);
    if (status < 0) {
        ended_ = true;
        return false;
    }
    return answer == 1;
}

int EditorDialogue::ask(std::string_view question, double& value, double minimum, double maximum) {
    int status = 0;
    ask_real_parameter(d_.file, d_.result, d_.print_pair, question, value, minimum, maximum, status);
    if (status < 0) ended_ = true;
    return status;
}

int EditorDialogue::ask(std::string_view question, int& value, int minimum, int maximum) {
    int status = 0;
    ask_int_parameter(d_.file, d_.result, d_.print_pair, question, value, minimum, maximum, status);
    if (status < 0) ended_ = true;
    return status;
}

int EditorDialogue::ask(std::string_view question, std::string& word) {
    int status = 0;
    word = fixed(word, 16);
    ask_text_parameter(d_.file, d_.result, d_.print_pair, question, word, status);
    if (status < 0) ended_ = true;
    return status;
}

namespace {

// TEPUPAR on the values of one type ("R" real, "I" integer), all in one range. The values change only
// when the question ends with an answer.
template <class T>
int ask_several(DialogueCopies& d, std::string_view title, const std::vector<std::string>& names, std::span<T> values,
                double minimum, double maximum) {
    const std::size_t n = std::min(names.size(), values.size());
    constexpr bool real = std::is_same_v<T, double>;
    const std::vector<std::string> types(n, real ? "R" : "I");
    std::vector<double> range, reals(n, 0.0);
    for (std::size_t k = 0; k < n; ++k) range.insert(range.end(), {minimum, maximum});
    std::vector<int> ints(n, 0);
    std::vector<std::string> words(n, std::string(16, ' '));
    for (std::size_t k = 0; k < n; ++k) {
        if constexpr (real) reals[k] = values[k]; else ints[k] = values[k];
    }
    int status = 0;
    TEPUPAR(d.file, d.result, d.print_pair, title, static_cast<int>(n), types,
            std::span<const std::string>(names).first(n), range, reals, ints, words, status);
    if (status < 0) return status;
    for (std::size_t k = 0; k < n; ++k) {
        if constexpr (real) values[k] = reals[k]; else values[k] = ints[k];
    }
    return status;
}

}  // namespace

int EditorDialogue::ask(std::string_view title, const std::vector<std::string>& names, std::span<double> values,
                        double minimum, double maximum) {
    const int status = ask_several(d_, title, names, values, minimum, maximum);
    if (status < 0) ended_ = true;
    return status;
}

int EditorDialogue::ask(std::string_view title, const std::vector<std::string>& names, std::span<int> values,
                        int minimum, int maximum) {
    const int status = ask_several(d_, title, names, values, minimum, maximum);
    if (status < 0) ended_ = true;
    return status;
}

int EditorDialogue::menu(std::string_view title, const std::vector<std::string>& options, int mode, int present) {
    std::string t = fixed(title, 80);
    int choice = present, status = 0;
    MENU(d_.file, d_.result, d_.print_pair, t, static_cast<int>(options.size()), options, mode, choice, status);
    if (status < 0) {
        ended_ = true;
        return -1;
    }
    return choice;
}

std::vector<int> EditorDialogue::choose_lines(int nl, const std::vector<int>& list, int mxrlin, int ilchck) {
    std::vector<int> chosen(static_cast<std::size_t>(std::max(nl, 1)), 0);
    std::string prompt, help;
    int count = 0, status = 0;
    REAMIL(nl, static_cast<int>(list.size()), list, count, chosen, mxrlin, ilchck, prompt, 80, help, 72, screen(),
           status);
    count = std::clamp(count, 0, static_cast<int>(chosen.size()));
    chosen.resize(static_cast<std::size_t>(count));
    // numbers outside the tables are never used, whatever the selector let through
    std::erase_if(chosen, [&](int l) { return l < 1 || l > nl; });
    return chosen;
}

}  // namespace pelhor

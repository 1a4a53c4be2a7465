/*
 * Puts a thin layer over the program's dialogue routines. Questions that go through the copies in
 * d_ turn a negative status into the ended_ latch, which nothing here clears, so a caller can test
 * it after a whole series of questions. The ask functions work in the question's own unit and
 * widen its range to the value offered. The field and angle functions build on them, convert to
 * the stored unit and tell an accepted offer (10) from a written value (0), which callers use to
 * decide whether anything changed.
 */
#include "editors/editor_dialogue.h"

#include <algorithm>
#include <cmath>
#include <type_traits>
#include <utility>

#include "dialogue/lines.h"
#include "dialogue/questions.h"
#include "linestatics/line_selection.h"
#include "model/parameter_questions.h"
#include "services/format.h"
#include "services/text.h"

namespace pelhor {

bool whole_answer(std::string_view word, int& value) {
    double v = 0.0;
    // A NaN fails here as well, since it is unequal to itself. On failure the value is left
    // untouched.
    if (!parse_real(stripped(word), v) || v != std::trunc(v)) return false;
    // Clamped before the cast, because converting a double beyond the range of int is undefined:
    // 3.0e9 comes out as 1000000, which the caller still has to test against its own range.
    value = static_cast<int>(std::clamp(v, -1.0e6, 1.0e6));
    return true;
}

std::string number_row(const std::vector<int>& numbers, std::size_t from) {
    std::string row;
    // A start index at or past the end gives an empty row.
    for (std::size_t k = from; k < std::min(numbers.size(), from + 16); ++k)
        row += fmt::X(2) + fmt::I(numbers[k], 3);
    return row;
}

double within_turns(double degrees, double minimum, double maximum) {
    // Infinities and NaN go back unchanged, since no number of turns can bring them in.
    if (!std::isfinite(degrees) || (degrees >= minimum && degrees <= maximum)) return degrees;
    // the fewest whole turns that bring it in
    const double turned = degrees < minimum ? degrees + 360.0 * std::ceil((minimum - degrees) / 360.0)
                                            : degrees - 360.0 * std::ceil((degrees - maximum) / 360.0);
    // A range narrower than a full turn can be jumped over: 100 for 0..90 turns to -260, so 100 is
    // returned. For -360..360, 800 lies 440 above the maximum, takes two turns and becomes 80.
    return turned >= minimum && turned <= maximum ? turned : degrees;
}

namespace {

// A question's range reaching the value it offers: the value in force, which may lie beyond what a new
// answer may be (a file takes more than the question asks for), is always one the question takes.
template <class T>
std::pair<T, T> reaching(T value, T minimum, T maximum) {
    // A NaN or infinite value would spoil the limits, so the question's own range is kept.
    if constexpr (std::is_floating_point_v<T>)
        if (!std::isfinite(value)) return {minimum, maximum};
    // Just the side that is exceeded moves: 1500 offered in -1000..1000 gives -1000..1500.
    return {std::min(minimum, value), std::max(maximum, value)};
}

}  // namespace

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
    // The end of the input returns false just as a no does; a caller that must tell them apart
    // tests ended().
    if (status < 0) {
        ended_ = true;
        return false;
    }
    return answer == 1;
}

int EditorDialogue::ask(std::string_view question, double& value, double minimum, double maximum) {
    int status = 0;
    const auto [low, high] = reaching(value, minimum, maximum);
    ask_real_parameter(d_.file, d_.result, d_.print_pair, question, value, low, high, status);
    if (status < 0) ended_ = true;
    return status;
}

int EditorDialogue::ask(std::string_view question, int& value, int minimum, int maximum) {
    int status = 0;
    const auto [low, high] = reaching(value, minimum, maximum);
    ask_int_parameter(d_.file, d_.result, d_.print_pair, question, value, low, high, status);
    if (status < 0) ended_ = true;
    return status;
}

int EditorDialogue::field(std::string_view question, float& f, double scale, double minimum, double maximum,
                          bool in_force, double fallback) {
    // With in_force false the field's content is not read, so a slot not yet filled cannot leak
    // into the offer.
    const double offered = in_force ? static_cast<double>(f) / scale : fallback;
    double v = offered;
    const int status = ask(question, v, minimum, maximum);
    if (status < 0) return status;
    // the offer taken: the field keeps its own bits, not those of a round trip through the question's unit
    if (in_force && (status == 10 || v == offered)) return 10;
    // Also reached when a fallback is accepted, which gives the new slot its first value and the
    // status 0.
    f = static_cast<float>(v * scale);
    return 0;
}

int EditorDialogue::field(std::string_view question, int& f, int minimum, int maximum, bool in_force, int fallback) {
    const int offered = in_force ? f : fallback;
    int v = offered;
    const int status = ask(question, v, minimum, maximum);
    if (status < 0) return status;
    if (in_force && (status == 10 || v == offered)) return 10;
    f = v;
    return 0;
}

int EditorDialogue::angle(std::string_view question, float& radians, double degrees_per_radian, double minimum,
                          double maximum) {
    // The offer may be a turned form of the stored angle. Comparing with it, not with the stored
    // angle, is what lets a value held as -270 degrees and shown as 90 survive unchanged.
    const double offered = within_turns(static_cast<double>(radians) * degrees_per_radian, minimum, maximum);
    double v = offered;
    const int status = ask(question, v, minimum, maximum);
    if (status < 0) return status;
    if (status == 10 || v == offered) return 10;
    radians = static_cast<float>(v / degrees_per_radian);
    return 0;
}

bool EditorDialogue::yes_field(std::string_view question, int& f) {
    const int offered = f == 1 ? 1 : 0;
    const bool answer = yes(question, offered);
    // The return value means that the dialogue can go on, not that the answer was yes.
    if (ended_) return false;
    // a setting other than 0 or 1 stays as it is when the offer (no) is taken
    if ((answer ? 1 : 0) != offered) f = answer ? 1 : 0;
    return true;
}

int EditorDialogue::ask(std::string_view question, std::string& word) {
    int status = 0;
    // The caller's word is brought to 16 characters even if no new one is given, so it can come
    // back with trailing blanks.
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
    // The shorter of the two lists decides; surplus names or values are left out.
    const std::size_t n = std::min(names.size(), values.size());
    constexpr bool real = std::is_same_v<T, double>;
    const std::vector<std::string> types(n, real ? "R" : "I");
    std::vector<double> range, reals(n, 0.0);
    for (std::size_t k = 0; k < n; ++k) {
        const auto [low, high] = reaching(static_cast<double>(values[k]), minimum, maximum);
        // The limits lie in pairs, low then high, in the order of the values, and each pair is
        // widened by its own value alone.
        range.insert(range.end(), {low, high});
    }
    std::vector<int> ints(n, 0);
    std::vector<std::string> words(n, std::string(16, ' '));
    for (std::size_t k = 0; k < n; ++k) {
        if constexpr (real) reals[k] = values[k]; else ints[k] = values[k];
    }
    int status = 0;
    TEPUPAR(d.file, d.result, d.print_pair, title, static_cast<int>(n), types,
            std::span<const std::string>(names).first(n), range, reals, ints, words, status);
    // Returning before the copy back keeps the caller's values whole: either all of them are taken
    // over or none.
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
    // The choice starts as the option to be offered and is overwritten by the answer.
    int choice = present, status = 0;
    MENU(d_.file, d_.result, d_.print_pair, t, static_cast<int>(options.size()), options, mode, choice, status);
    if (status < 0) {
        ended_ = true;
        return -1;
    }
    return choice;
}

std::vector<int> EditorDialogue::choose_lines(int nl, const std::vector<int>& list, int mxrlin, int ilchck) {
    // At least one element is kept so that the selector gets a real buffer even when nl is 0; the
    // filter below then drops whatever it holds.
    std::vector<int> chosen(static_cast<std::size_t>(std::max(nl, 1)), 0);
    std::string prompt, help;
    int count = 0, status = 0;
    REAMIL(nl, static_cast<int>(list.size()), list, count, chosen, mxrlin, ilchck, prompt, 80, help, 72, screen(),
           status);
    // A count that is negative or larger than the buffer would make the resize fail or add entries
    // nobody chose.
    count = std::clamp(count, 0, static_cast<int>(chosen.size()));
    chosen.resize(static_cast<std::size_t>(count));
    // numbers outside the tables are never used, whatever the selector let through
    std::erase_if(chosen, [&](int l) { return l < 1 || l > nl; });
    return chosen;
}

}  // namespace pelhor

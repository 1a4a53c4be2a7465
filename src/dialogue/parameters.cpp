/*
 * Asks for a set of real, integer or text parameters and stores the answers in the caller's
 * arrays. With more than one parameter the title is asked first, and one line is to give all the
 * values; a wrong number of words or a bad value there turns to asking for them one by one, under
 * their names. The index i carries this state: 0 for the common line, 1 to n for a single
 * parameter. Words are decoded, checked against type and range, and stored only after that.
 */
#include <algorithm>
#include <cmath>

#include "dialogue/lines.h"
#include "dialogue/parsing.h"
#include "dialogue/prompt.h"
#include "dialogue/questions.h"
#include "dialogue/switches.h"
#include "services/format.h"
#include "services/text.h"

namespace pelhor {

namespace {

// Views of the caller's arrays under one parameter number, counted from 1; nothing is owned, so
// the arrays must outlive it. A parameter has a slot in all three value arrays, and its type
// decides which one is used.
struct Parameters {
    std::span<const std::string> types;
    std::span<const std::string> names;
    std::span<const double> range;
    std::span<double> reals;
    std::span<int> integers;
    std::span<std::string> texts;

    // The first non-blank letter counts, in either case; a blank type means real.
    char type(int i) const {
        const std::string_view t = trimmed(types[static_cast<std::size_t>(i - 1)]);
        return t.empty() ? 'R' : static_cast<char>(std::toupper(static_cast<unsigned char>(t[0])));
    }
    // range holds minimum and maximum in pairs: parameter 2 has the entries 2 and 3.
    double minimum(int i) const { return range[static_cast<std::size_t>(2 * (i - 1))]; }
    double maximum(int i) const { return range[static_cast<std::size_t>(2 * (i - 1) + 1)]; }
    bool numeric(int i) const { return type(i) == 'R' || type(i) == 'I'; }
    double present(int i) const {
        return type(i) == 'I' ? static_cast<double>(integers[static_cast<std::size_t>(i - 1)])
                              : reals[static_cast<std::size_t>(i - 1)];
    }
    bool in_range(int i, double v) const { return v >= minimum(i) && v <= maximum(i); }  // NaN is outside
    std::string shown(int i) const {
        switch (type(i)) {
        case 'I': return fmt::I(integers[static_cast<std::size_t>(i - 1)], 16);
        case 'C': return fixed(texts[static_cast<std::size_t>(i - 1)], 16);
        default: return " " + fmt::E(reals[static_cast<std::size_t>(i - 1)], 15, 6);
        }
    }
    // Decodes a word for parameter i: false when it is not a number of its type (a word longer than
    // 16 characters, an integer outside the 32-bit range, or one with a fraction, is no number either:
    // an index or a count of 1.5 is refused, not cut to 1).
    bool decode(int i, const std::string& word, double& value, int& integer) const {
        if (word.size() > 16) return false;
        if (!decode_number(word, value, integer)) return false;
        return type(i) != 'I' || (integer_answer_fits(value) && value == std::trunc(value));
    }
    // A number must have passed decode first, as nothing is tested here; for a text, value and
    // integer are ignored.
    void store(int i, const std::string& word, double value, int integer) {
        const std::size_t k = static_cast<std::size_t>(i - 1);
        // a text takes as much of the word as the caller's field holds (at least 16 characters)
        if (type(i) == 'C')
            assign_fixed(texts[k], word.substr(0, std::min(std::max<std::size_t>(16, texts[k].size()), word.size())));
        else if (type(i) == 'I') integers[k] = integer;
        else reals[k] = value;
    }
};

void range_line(int i, const Parameters& p) {
    TEPUWRL(" ", TEPUSW[SW_TERM_OUT], " Valid range of parameter" + fmt::I(i, 3) + " is (" + fmt::E(p.minimum(i), 15, 6) +
                                          " ," + fmt::E(p.maximum(i), 15, 6) + " )");
}

void warning_line() { TEPUWRL(" ", TEPUSW[SW_TERM_OUT], " ** WARNING ** "); }

}  // namespace

// status starts at 10 and becomes 0 once a value is stored, so 10 on return tells that the present
// values were kept or that there was nothing to ask. When the question ends early, status tells
// that instead, and values stored from earlier single questions stay stored.
void TEPUPAR(int& file, int& result_level, std::span<int, 2> print_pair, std::string_view title, int n,
             std::span<const std::string> types, std::span<const std::string> names, std::span<const double> range,
             std::span<double> real_values, std::span<int> integer_values, std::span<std::string> text_values,
             int& status) {
    status = 10;
    DialogueCopies c;
    c.fetch();
    auto hand_back = [&]() { hand_back_switches(file, result_level, print_pair); };
    // every parameter must have its type, name, range and value slots
    const std::size_t slots = std::min({types.size(), names.size(), range.size() / 2, real_values.size(),
                                        integer_values.size(), text_values.size()});
    n = std::min(n, static_cast<int>(slots));
    if (n < 1) {
        hand_back();
        return;
    }
    Parameters p{types, names, range, real_values, integer_values, text_values};
    const int out = TEPUSW[SW_TERM_OUT];
    auto replaying = [](bool keyboard) {
        return TEPUSW[SW_REPLAY] == 1 && TEPUSW[SW_MACRO_LEVEL] > 0 && !keyboard;
    };
    int i = n == 1 ? 1 : 0;
    if (n == 1 && !replaying(false)) TEPUWRL(" ", out, " ");
    bool keyboard = false;
    // the batch end of a bad value: the macro-answer dialogue returns -1 (or stops the run)
    auto batch_end = [&](std::string& ans, const std::string& q) {
        int choice = 0;
        macro_answer_dialogue(2, ans, q, choice, c, status);
    };
    // The ! line in the recording makes a replay leave the common line at the same point. status
    // goes back to 10, as nothing of the common line has been stored.
    auto start_one_by_one = [&]() {
        if (TEPUSW[SW_RECORD] == 1)
            TEPUWRL(" ", c.echo_unit, " !" + std::string(28, ' ') + " ' " + std::string(trimmed(title.substr(0, 80))));
        i = 1;
        status = 10;
    };
    for (;;) {
        std::string q = fixed(i > 0 ? names[static_cast<std::size_t>(i - 1)] : title, 80);
        int nq = 70;
        int ql = 0;
        TEPUCMP(q, nq, ql);
        // Up to 36 characters, the question and its prompt share a line; a longer one goes on the
        // line above, and 37 or 38 blanks bring the prompt to the same column.
        const bool is_long = ql > 36;
        // Tested anew on each pass, as a command line can start or end a replay between two
        // answers.
        const bool from_macro = replaying(keyboard);
        const char end_char = from_macro ? '>' : ':';
        std::string head_line;    // the line above the prompt of a long question
        std::string prompt_text;  // the prompt itself
        if (i > 0) {
            const std::string v = " ( " + p.shown(i) + " ) " + end_char;
            if (is_long) {
                head_line = " " + q.substr(0, 64);
                prompt_text = std::string(37, ' ') + v;
            } else {
                prompt_text = " " + q.substr(0, 36) + v;
            }
        } else {
            if (is_long) {
                head_line = " " + q.substr(0, 64);
                prompt_text = std::string(38, ' ') + end_char;
            } else {
                prompt_text = " " + q.substr(0, 36) + " " + end_char;
            }
        }
        if (!from_macro) {
            if (i == 0) TEPUWRL(" ", out, " ");
            if (is_long) TEPUWRL(" ", out, head_line);
            TEPUWRL("$", out, prompt_text);
        }
        std::string ans(80, ' ');
        std::string pr = q;
        int na = 80;
        int kind = 0;
        const bool was_keyboard = keyboard;
        int st = 0;
        read_answer(keyboard ? 1 : 0, pr, ans, na, {}, kind, c, st);
        if (question_ends(st)) {
            status = st;
            break;
        }
        // Kinds above 9 are handled as an answer line; the other non-zero kinds put the question
        // again.
        if (kind > 9) kind = 0;
        if (kind != 0) continue;
        keyboard = false;
        // Read after the answer, since a command line can change the dialogue switches between two
        // questions.
        const bool check = TEPUSW[SW_RANGE] == 1;
        int l = 0;
        na = 80;
        TEPUCMP(ans, na, l);
        int first = 0, second = 0;
        TEPUCHP(ans, na, '\'', first, second);
        std::string value = ans.substr(0, static_cast<std::size_t>(first > 0 ? first - 1 : 80));
        value = std::string(trimmed(squeezed(value, static_cast<int>(value.size()))));
        if (from_macro) {
            if (TEPUSW[SW_DISPLAY] == 1) {
                if (i == 0) TEPUWRL(" ", out, " ");
                if (is_long) TEPUWRL(" ", out, head_line);
                TEPUWRL(" ", out, prompt_text + " " + value.substr(0, 39));
                if (value.size() > 39) TEPUWRL(" ", out, " " + value.substr(39));
            }
            if (!identification_matches(ans, q, 70)) {
                int choice = 0;
                macro_answer_dialogue(1, ans, q, choice, c, status);
                if (status < 0) break;
                if (choice == 4) keyboard = true;
                if (choice != 1) continue;
            }
        }
        std::string words[12];
        int count = 0;
        int nv = static_cast<int>(value.size());
        TEPUSPL(value, nv, words, 80, count, 12);
        std::string w[12];
        for (int k = 0; k < count; ++k) w[k] = word_text(words[k]);
        // A line with a quote but no value is not empty. One without either is taken as /, which
        // keeps the present value of a single parameter and, on the common line, asks for the
        // values one by one.
        const bool empty = count == 0 && first == 0;
        if (empty) {
            count = 1;
            w[0] = "/";
        }
        const int expected = i > 0 ? 1 : n;
        // At most 12 words are split off, so with more than 12 parameters the common line can
        // never fit and the values are asked one by one. This also keeps the 12-element arrays
        // below within their bounds.
        if (count != expected) {
            if (!empty && !(i == 0 && from_macro)) {
                TEPUWRL(" ", out, " ");
                TEPUWRL(" ", out, " ** WARNING ** " + fmt::I(n, 2) + " input parameters are required");
            }
            // the values one by one would take the next answers of a batch run: only an empty answer
            // and the recorded switch "!" ask for them
            if (!empty && !(i == 0 && count == 1 && w[0] == "!")) refuse_answer(q, value);
            if (i == 0) start_one_by_one();
            continue;
        }
        // A blank answer is recorded as /, so the recording states that the present value was
        // kept.
        const std::string recorded_value = value.empty() ? std::string("/") : value;
        if (i > 0) {
            if (w[0] == "*") {
                // Recorded once, in place of the value then typed at the keyboard, so that a
                // replay asks there again.
                if (TEPUSW[SW_RECORD] == 1 && !was_keyboard)
                    TEPUWRL(" ", c.echo_unit, " *" + std::string(35, ' ') + " ' " + std::string(trimmed(q)));
                keyboard = true;
                continue;
            }
            if (w[0] == "/") {
                // Keeping the present value does not spare it the range check: a 7 in a range of 1
                // to 5 is refused, and a batch run ends there.
                if (check && p.numeric(i) && !p.in_range(i, p.present(i))) {
                    warning_line();
                    TEPUWRL(" ", out, " Illegal value of par.: " + std::string(trimmed(names[static_cast<std::size_t>(i - 1)])));
                    TEPUWRL(" ", out, " Present value: " + fmt::E(p.present(i), 15, 6));
                    range_line(i, p);
                    if (TEPUSW[SW_BATCH] > 0) {
                        batch_end(ans, q);
                        break;
                    }
                    continue;
                }
            } else {
                double v = 0.0;
                int iv = 0;
                if (p.numeric(i) && !p.decode(i, w[0], v, iv)) {
                    int choice = 0;
                    macro_answer_dialogue(2, ans, q, choice, c, status);
                    if (status < 0) break;
                    if (choice == 4) keyboard = true;
                    continue;
                }
                if (check && p.numeric(i) && !p.in_range(i, p.type(i) == 'I' ? static_cast<double>(iv) : v)) {
                    warning_line();
                    range_line(i, p);
                    if (TEPUSW[SW_BATCH] > 0) {
                        batch_end(ans, q);
                        break;
                    }
                    if (from_macro) {
                        int choice = 0;
                        macro_answer_dialogue(2, ans, q, choice, c, status);
                        if (status < 0) break;
                        if (choice == 4) keyboard = true;
                    }
                    continue;
                }
                status = 0;
                p.store(i, w[0], v, iv);
            }
        } else {
            bool error = false;
            double v[12] = {};
            int iv[12] = {};
            // All words are decoded and checked before the first is stored, so one bad value
            // leaves every parameter as it was. The loop runs on past an error to show the range
            // of each value outside it.
            for (int k = 1; k <= n; ++k) {
                const std::string& word = w[k - 1];
                if (word == "/" || p.type(k) == 'C') continue;
                if (!p.decode(k, word, v[k - 1], iv[k - 1])) {
                    error = true;
                } else if (check && !p.in_range(k, p.type(k) == 'I' ? static_cast<double>(iv[k - 1]) : v[k - 1])) {
                    error = true;
                    warning_line();
                    range_line(k, p);
                }
            }
            if (error) {
                refuse_answer(q, value);
                start_one_by_one();
                continue;
            }
            // "5 / 7" sets the first and third of three parameters and keeps the second; "/ / /"
            // stores nothing and does not set status to 0.
            for (int k = 1; k <= n; ++k) {
                if (w[k - 1] == "/") continue;
                status = 0;
                p.store(k, w[k - 1], v[k - 1], iv[k - 1]);
            }
        }
        if (TEPUSW[SW_RECORD] == 1 && !was_keyboard) {
            const std::string qt(trimmed(q));
            // The value field is 36 wide. A longer value gets a line of its own ending in &, and
            // the question's text follows on the next line behind 37 blanks, in its usual column.
            if (recorded_value.size() <= 36) {
                TEPUWRL(" ", c.echo_unit, " " + fixed(recorded_value, 36) + " ' " + qt);
            } else {
                TEPUWRL(" ", c.echo_unit, " " + recorded_value + " &");
                TEPUWRL(" ", c.echo_unit, std::string(37, ' ') + " ' " + qt);
            }
        }
        // The common line settles all parameters at once. In single questions the index moves on
        // only here, so a refused value puts the same question again.
        if (i == 0 || i >= n) break;
        ++i;
    }
    hand_back();
}

}  // namespace pelhor

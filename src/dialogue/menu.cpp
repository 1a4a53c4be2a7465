/*
 * Puts a numbered menu to the user and hands back the option chosen, given as a number or by the
 * beginnings of its words. Each pass of the loop prints what is due, reads one line, cuts it at
 * the quote that starts the identification, and tries the rest first as a number, then as words.
 * During a replay the identification is also compared with the title, and a misfit or an unusable
 * answer goes to the macro-answer dialogue. Every way out of the loop leads through the hand-back
 * of the switches.
 */
#include <algorithm>
#include <cmath>
#include <vector>

#include "dialogue/lines.h"
#include "dialogue/parsing.h"
#include "dialogue/prompt.h"
#include "dialogue/questions.h"
#include "dialogue/switches.h"
#include "services/format.h"
#include "services/program.h"
#include "services/text.h"

namespace pelhor {

// On entry choice is the default, offered in the prompt when valid; on return it is the number
// picked, 0 for Return (mode 1) or 99 for Terminate (mode 2). status is written only when the
// question ends or the macro-answer dialogue gives a negative value; choice is then the default,
// or -1 after a refused answer. title is squeezed in place.
void MENU(int& file, int& result_level, std::span<int, 2> print_pair, std::string& title, int n,
          std::span<const std::string> options, int mode, int& choice, int& status) {
    n = std::clamp(n, 0, static_cast<int>(options.size()));
    // option table: "Return" first in mode 1, the options, "Terminate" last in mode 2
    std::vector<std::string> table;
    std::vector<int> numbers;
    if (mode == 1) {
        table.push_back(fixed("Return", 79));
        numbers.push_back(0);
    }
    for (int k = 1; k <= n; ++k) {
        table.push_back(fixed(options[static_cast<std::size_t>(k - 1)], 79));
        numbers.push_back(k);
    }
    if (mode == 2) {
        table.push_back(fixed("Terminate", 79));
        numbers.push_back(99);
    }
    // -1 is never valid, which is how a refused answer withdraws the default further down.
    auto valid = [&](int option) {
        return (option >= 1 && option <= n) || (mode == 1 && option == 0) || (mode == 2 && option == 99);
    };
    auto option_text = [&](int option) -> std::string {
        if (option == 0) return "Return";
        if (option == 99) return "Terminate";
        return std::string(trimmed(options[static_cast<std::size_t>(option - 1)]));
    };
    {
        int nt = std::min(70, static_cast<int>(title.size()));
        int l = 0;
        TEPUCMP(title, nt, l);
    }
    const std::string heading(trimmed(std::string_view(title).substr(0, std::min<std::size_t>(64, title.size()))));
    int present = choice;
    const int out = TEPUSW[SW_TERM_OUT];
    DialogueCopies c;
    c.fetch();
    bool full_list = true;
    bool keyboard = false;
    for (;;) {
        choice = present;
        // The keyboard flag, set by an answer * or by choice 4 of the macro-answer dialogue, takes
        // one answer from the terminal in the middle of a replay.
        const bool from_macro = TEPUSW[SW_REPLAY] == 1 && TEPUSW[SW_MACRO_LEVEL] > 0 && !keyboard;
        const char end_char = from_macro ? '>' : ':';
        const bool listed = !from_macro || TEPUSW[SW_DISPLAY] != 0;
        const std::string prompt_line = valid(present)
                                            ? " I->  Select option (" + fmt::I(present, 3) + " ) " + end_char
                                            : std::string(" I->  Select option ") + end_char;
        if (listed && full_list) {
            TEPUWRL(" ", out, " ");
            TEPUWRL(" ", out, " I->  " + heading);
            TEPUWRL(" ", out, " I");
            if (mode == 1) TEPUWRL(" ", out, " I     " + fmt::I(0, 2) + " : Return   ");
            for (int k = 1; k <= n; ++k) {
                std::string t = option_text(k).substr(0, 64);
                if (t.empty()) t = " ";
                TEPUWRL(" ", out, " I     " + fmt::I(k, 2) + " : " + t);
            }
            if (mode == 2) TEPUWRL(" ", out, " I     99 : Terminate");
            TEPUWRL(" ", out, " I");
        }
        full_list = false;
        if (listed && !from_macro) TEPUWRL("$", out, prompt_line);

        std::string ans(79, ' ');
        std::string p = "I->  Select option";
        int na = 79;
        int kind = 0;
        const bool was_keyboard = keyboard;
        int st = 0;
        note_question(heading);
        read_answer(keyboard ? 1 : 0, p, ans, na, table, kind, c, st);
        note_question({});
        if (question_ends(st)) {
            status = st;
            break;
        }
        if (kind == ANSWER_EMPTY) {
            if (!valid(present)) {
                full_list = true;
                continue;
            }
            // The default goes on as if it had been typed, through the same decoding and
            // recording.
            assign_fixed(ans, fmt::I(present, 3));
        } else if (kind != 0) {
            full_list = kind == 2;
            continue;
        }
        keyboard = false;
        int l = 0;
        na = 79;
        TEPUCMP(ans, na, l);
        int first = 0, second = 0;
        TEPUCHP(ans, na, '\'', first, second);
        // first counts from 1, so first - 1 characters stand before the quote: in "3 ' MAIN" it is
        // 3, and "3 " is left, trimmed to "3".
        std::string value = ans.substr(0, static_cast<std::size_t>(first > 0 ? first - 1 : 79));
        value = std::string(trimmed(squeezed(value, static_cast<int>(value.size()))));
        if (from_macro) {
            if (TEPUSW[SW_DISPLAY] == 1) TEPUWRL(" ", out, prompt_line + " " + value.substr(0, 57));
            if (!identification_matches(ans, title, 68)) {
                int ch = 0;
                macro_answer_dialogue(1, ans, title, ch, c, st);
                if (st < 0) {
                    status = st;
                    break;
                }
                if (ch == 4) keyboard = true;
                // Only choice 1 goes on with this answer in spite of the misfit; otherwise the
                // question is put again.
                if (ch != 1) continue;
            }
        }
        std::string words[4];
        int count = 0;
        int nv = static_cast<int>(value.size());
        TEPUSPL(value, nv, words, 50, count, 4);
        if (count == 0) continue;
        if (count == 1 && word_text(words[0]) == "*") {
            keyboard = true;
            continue;
        }
        int chosen = -1;
        double r = 0.0;
        int iv = 0;
        const std::string w0 = word_text(words[0]);
        // 2 and 2.0 both pick option 2; 2.5 or a number outside the menu is no choice here and
        // falls to the comparison by words.
        if (count == 1 && w0.size() <= 16 && decode_number(w0, r, iv) && integer_answer_fits(r) && r == std::trunc(r) &&
            ((mode == 1 && iv == 0) || (mode == 2 && iv == 99) || (iv >= 1 && iv <= n)))
            chosen = iv;
        int matches = 0;
        if (chosen < 0) {
            // word by word against each option, then Return and Terminate
            std::string answer_words;
            for (int k = 0; k < count; ++k) answer_words += word_text(words[k]).substr(0, 16) + " ";
            std::vector<int> order;
            for (int k = 1; k <= n; ++k) order.push_back(k);
            if (mode == 1) order.push_back(0);
            if (mode == 2) order.push_back(99);
            for (int option : order) {
                const std::string text = option_text(option);
                int ni = static_cast<int>(answer_words.size());
                int no = static_cast<int>(text.size());
                int identical = 0;
                // An answer word need only begin the option's word, case ignored: PLOT fits both
                // "Plot results" and "Plot file" and is not unique, while PLOT F fits the second
                // alone. The loop runs on after a hit to count the matches. Each call splits the
                // answer anew into the shared table TEPUIDW.
                TEPUIDM(1, answer_words, ni, text, no, identical);
                if (identical == 1) {
                    ++matches;
                    chosen = option;
                }
            }
        } else {
            matches = 1;
        }
        if (matches == 1) {
            choice = chosen;
            if (chosen >= 1 && chosen <= n) note_activity(heading, option_text(chosen));
            if (TEPUSW[SW_RECORD] == 1) {
                // The option's text is recorded, not its number, so a replay finds it by its
                // words. An answer given at the keyboard is recorded as *, which makes the replay
                // ask there again.
                const std::string recorded = was_keyboard ? std::string("*") : option_text(chosen);
                TEPUWRL(" ", c.echo_unit, " " + fixed(recorded, 29) + " ' " + heading);
            }
            break;
        }
        if (matches > 1) {
            TEPUWRL(" ", out, " ");
            TEPUWRL(" ", out, " ** Input to routine MENU is NOT unique **");
        }
        if (from_macro) {
            int ch = 0;
            macro_answer_dialogue(2, ans, title, ch, c, st);
            if (st < 0) {
                status = st;
                break;
            }
            if (ch == 4) keyboard = true;
            continue;
        }
        TEPUWRL(" ", out, " ");
        TEPUWRL(" ", out, " ****  ERROR  ***  INPUT NOT ACCEPTED.");
        TEPUWRL(" ", out, " " + std::string(trimmed(ans)));
        present = -1;  // no longer offered as the default
        refuse_answer(heading, ans);
    }
    TEPUWRL("CLEAR", out, " ");
    hand_back_switches(file, result_level, print_pair);
}

}  // namespace pelhor

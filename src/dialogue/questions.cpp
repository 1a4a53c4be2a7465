/*
 * Asks yes/no, text and pause questions, taking each answer from the keyboard or from a macro file
 * being replayed. A question builds its prompt and fetches a DialogueCopies, then loops:
 * read_answer delivers the answer and its kind, the kind decides whether to ask again, and an
 * ordinary answer is checked, recorded and stored. The source of an answer is worked out anew on
 * each pass from the shared table TEPUSW and a local keyboard flag. The three questions leave
 * through hand_back_switches, also when the input ends.
 */
#include "dialogue/questions.h"

#include <algorithm>
#include <vector>

#include "dialogue/lines.h"
#include "dialogue/macros.h"
#include "dialogue/parsing.h"
#include "dialogue/prompt.h"
#include "dialogue/switches.h"
#include "services/format.h"
#include "services/text.h"

namespace pelhor {

namespace {

// A macro answer needs replay on and at least one macro level open. The keyboard flag overrides
// both for the question that set it, without touching the replay switch, so the next question
// reads the macro again.
bool replaying_macro(bool keyboard) {
    return TEPUSW[SW_REPLAY] == 1 && TEPUSW[SW_MACRO_LEVEL] > 0 && !keyboard;
}

// The count is limited to the length of s, so a negative or too large n gives an empty or whole
// string, not an exception.
std::string first_chars(const std::string& s, int n) {
    return s.substr(0, static_cast<std::size_t>(std::clamp(n, 0, static_cast<int>(s.size()))));
}

}  // namespace

void refuse_answer(std::string_view question, std::string_view answer, std::string_view reason) {
    const std::string q(trimmed(squeezed(question, static_cast<int>(question.size()))));
    const std::string a(trimmed(squeezed(answer, static_cast<int>(answer.size()))));
    std::vector<std::string> details = {"Answer   : " + a};
    if (!reason.empty()) details.push_back("Reason   : " + std::string(reason));
    // In an interactive run this call returns, so a caller must go on to ask its question again
    // after a refusal.
    end_batch_question("Answer refused in batch mode", q, details, "Answer \"" + a + "\" refused in batch mode");
}

void TEPUYNQ(int& file, int& result_level, std::span<int, 2> print_pair, std::string_view question, int& present,
             int& answer, int& status) {
    present = std::clamp(present, 0, 1);
    std::string prompt = fixed(question, 68);
    int n = 68;
    int length = 0;
    TEPUCMP(prompt, n, length);
    // The default marker goes one blank behind the squeezed question: a length of 20 puts "(Y)" at
    // index 21. The cap at 65 keeps its three characters within the 68 of the prompt.
    const std::size_t mark = static_cast<std::size_t>(std::min(length + 1, 65));
    prompt.replace(mark, 3, present == 1 ? "(Y)" : "(N)");
    const std::string picks[2] = {"YES", "NO "};
    DialogueCopies c;
    c.fetch();
    bool keyboard = false;
    status = 0;
    for (;;) {
        const bool from_macro = replaying_macro(keyboard);
        // The end character shows the source of the answer: '>' for a macro file, ':' for the
        // keyboard.
        const char end_char = from_macro ? '>' : ':';
        const std::string shown = " " + fixed(prompt, 64) + " " + end_char;
        // A replayed question is not shown before the read. Its prompt and answer appear together
        // afterwards, and only with the display switch on.
        if (!from_macro) {
            TEPUWRL(" ", TEPUSW[SW_TERM_OUT], " ");
            TEPUWRL("$", TEPUSW[SW_TERM_OUT], shown);
        }
        std::string ans(79, ' ');
        std::string p = prompt;
        int na = 79;
        int kind = 0;
        // Kept because keyboard is cleared before the recording step, which must still know how
        // this answer was read.
        const bool was_keyboard = keyboard;
        read_answer(keyboard ? 1 : 0, p, ans, na, picks, kind, c, status);
        if (question_ends(status)) {
            hand_back_switches(file, result_level, print_pair);
            return;
        }
        // Kinds above 9 count as ordinary answers. The other non-zero kinds ask again before
        // keyboard is cleared, so a pending "*" request stays in force for the next read.
        if (kind > 9) kind = 0;
        if (kind != 0) continue;
        keyboard = false;
        int l = 0;
        na = 79;
        TEPUCMP(ans, na, l);
        if (from_macro) {
            if (TEPUSW[SW_DISPLAY] == 1) {
                TEPUWRL(" ", TEPUSW[SW_TERM_OUT], " ");
                TEPUWRL(" ", TEPUSW[SW_TERM_OUT], shown + " " + ans.substr(0, 1));
            }
            // A macro answer whose identification does not fit the prompt goes to the user's
            // decision. Choice 1 uses the answer after all, choice 4 reads the next one from the
            // keyboard, and other choices simply read again.
            if (!identification_matches(ans, prompt, 68)) {
                int choice = 0;
                macro_answer_dialogue(1, ans, prompt, choice, c, status);
                if (status < 0) {
                    hand_back_switches(file, result_level, print_pair);
                    return;
                }
                if (choice == 4) keyboard = true;
                if (choice != 1) continue;
            }
        }
        char a = ans[0];
        // A blank answer means the default. The slash is also put into ans, so that the recording
        // holds "/" and not an empty answer.
        if (a == ' ') {
            a = '/';
            ans[0] = '/';
        }
        bool accepted = true;
        if (a == 'y' || a == 'Y') {
            answer = 1;
        } else if (a == 'n' || a == 'N') {
            answer = 0;
        } else if (a == '/') {
            answer = present;
        } else if (a == '*') {
            // The "*" is not accepted as an answer but still passes the recording step below. The
            // loop then reads the real answer from the keyboard.
            keyboard = true;
            accepted = false;
        } else {
            // An unknown letter typed in an interactive run is just asked again. In a batch run or
            // from a macro file it goes through macro_answer_dialogue first. Either way it is not
            // recorded.
            if (!(TEPUSW[SW_BATCH] == 0 && !from_macro)) {
                int choice = 0;
                macro_answer_dialogue(2, ans, prompt, choice, c, status);
                if (status < 0) {
                    hand_back_switches(file, result_level, print_pair);
                    return;
                }
                if (choice == 4) keyboard = true;
            }
            continue;
        }
        // an answer typed after "*" stays out of the recording: the file holds the "*" itself
        if (TEPUSW[SW_RECORD] == 1 && !was_keyboard) {
            // The recorded line is the answer in a field of 21, a quote mark and the prompt, so
            // "yes" is followed by 18 blanks, " ' " and the question with its default marker.
            const std::string value = a == '*' ? "*" : ans.substr(0, 21);
            TEPUWRL(" ", c.echo_unit, " " + fixed(value, 21) + " ' " + std::string(trimmed(prompt)));
        }
        if (accepted) break;
    }
    hand_back_switches(file, result_level, print_pair);
}

void TEPUTXT(int& file, int& result_level, std::span<int, 2> print_pair, std::string_view question, int line_count,
             int line_length, std::string& text, int& status) {
    status = 0;
    const int L = std::min(line_length, 70);
    DialogueCopies c;
    c.fetch();
    // Leaves with status 0 and the text untouched. The slot count below divides by L, so this test
    // must come first.
    if (L < 1) {
        hand_back_switches(file, result_level, print_pair);
        return;
    }
    // every slot must lie inside the text
    line_count = std::min(line_count, static_cast<int>(text.size()) / L);
    std::string q = fixed(question, 64);
    int nq = 64;
    int ql = 0;
    TEPUCMP(q, nq, ql);
    const int out = TEPUSW[SW_TERM_OUT];
    // The row of dashes starts after 9 blanks because " Old", the two-character label and "  ("
    // take 9 columns. It thus lies exactly over the slot's text and shows its width.
    if (!(TEPUSW[SW_REPLAY] == 1 && TEPUSW[SW_MACRO_LEVEL] > 0 && TEPUSW[SW_DISPLAY] == 0)) {
        TEPUWRL(" ", out, " ");
        TEPUWRL(" ", out, " " + first_chars(q, ql));
        TEPUWRL(" ", out, std::string(9, ' ') + std::string(static_cast<std::size_t>(L), '-'));
    }
    for (int i = 1; i <= line_count; ++i) {
        const std::string label = line_count == 1 ? std::string("  ") : fmt::I(i, 2);
        // Slots are counted from 1 but start at offset 0: with L 20, slot 3 begins at 40. A text
        // of 50 characters would give only 2 slots, so at + L stays within the text.
        const std::size_t at = static_cast<std::size_t>((i - 1) * L);
        bool keyboard = false;
        for (;;) {
            const bool from_macro = replaying_macro(keyboard);
            const char end_char = from_macro ? '>' : ':';
            if (!from_macro) {
                TEPUWRL(" ", out, " Old" + label + "  (" + text.substr(at, static_cast<std::size_t>(L)) + ")");
                TEPUWRL("$", out, " New" + label + " " + end_char);
            }
            std::string ans(70, ' ');
            std::string p = "New" + label;
            int na = L;
            int kind = 0;
            const bool was_keyboard = keyboard;
            // a message about the answer names the question rather than the prompt "New 1"
            note_question(first_chars(q, ql));
            read_answer(keyboard ? 1 : 0, p, ans, na, {}, kind, c, status);
            note_question({});
            if (question_ends(status)) {
                hand_back_switches(file, result_level, print_pair);
                return;
            }
            // The same slot is asked again, and keyboard keeps its value for that read.
            if (kind >= 1 && kind <= 9) continue;
            keyboard = false;
            // the markers "/" and "*" are recognised behind the blank with which a replayed line
            // was recorded, so that a replay never stores them as text
            const std::size_t lead = std::min(ans.find_first_not_of(' '), ans.size());
            // A slash counts as the marker only when it stands alone: "/ " keeps the present text,
            // while "/ABC" is stored as new text. A star needs no blank behind it.
            const bool slash = lead < ans.size() && ans[lead] == '/' && (lead + 1 >= ans.size() || ans[lead + 1] == ' ');
            const bool star = lead < ans.size() && ans[lead] == '*';
            const bool new_text = kind == 0 && !slash && !star;
            // Exactly L characters are exchanged for L others, so the slots behind this one do not
            // shift.
            if (new_text) text.replace(at, static_cast<std::size_t>(L), ans.substr(0, static_cast<std::size_t>(L)));
            const std::string record = new_text ? " " + std::string(trimmed(text.substr(at, static_cast<std::size_t>(L))))
                                                : std::string(star ? " *" : " /");
            if (from_macro && TEPUSW[SW_DISPLAY] == 1)
                TEPUWRL(" ", out, " Txt" + label + " " + end_char + " " + text.substr(at, static_cast<std::size_t>(L)));
            // Recorded before the star test below, because that test starts a new pass and the "*"
            // would otherwise be missing from the macro file.
            if (TEPUSW[SW_RECORD] == 1 && !was_keyboard) TEPUWRL(" ", c.echo_unit, record);
            if (star) {
                keyboard = true;
                continue;
            }
            // A '>' in the first two characters of the slot is blanked, in kept text as well as
            // new. This comes after the recording, so the recorded line still has it. The test
            // against L keeps a one-character slot from changing its neighbour.
            for (std::size_t k = 0; k < 2 && k < static_cast<std::size_t>(L); ++k)
                if (text[at + k] == '>') text[at + k] = ' ';
            break;
        }
    }
    hand_back_switches(file, result_level, print_pair);
}

void TEPUCON(int& file, int& result_level, std::span<int, 2> print_pair, int show_prompt, int& status) {
    DialogueCopies c;
    c.fetch();
    if (TEPUSW[SW_WAIT] != 0 && TEPUSW[SW_BATCH] <= 0) {
        const std::string picks[1] = {"CONTINUE"};
        for (;;) {
            if (show_prompt != 0) TEPUWRL("$", TEPUSW[SW_TERM_OUT], " Press <return> to continue :");
            std::string ans(80, ' ');  // room for a macro command typed at the pause
            std::string p = "Press <return> to continue";
            int na = 80;
            int kind = 0;
            // A local status, since the caller's variable may change only when the input ends.
            int st = 0;
            // The 1 asks for the keyboard, so the pause waits for the user even while a macro file
            // is replayed.
            read_answer(1, p, ans, na, picks, kind, c, st);
            if (question_ends(st)) {
                status = st;
                break;
            }
            if (kind >= 1 && kind <= 9) continue;
            break;
        }
        TEPUWRL("CLEAR", TEPUSW[SW_TERM_OUT], " ");
    }
    hand_back_switches(file, result_level, print_pair);
}

}  // namespace pelhor

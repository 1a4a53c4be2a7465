#include "dialogue/prompt.h"

#include <algorithm>

#include "dialogue/lines.h"
#include "dialogue/macros.h"
#include "dialogue/parsing.h"
#include "dialogue/questions.h"
#include "dialogue/switches.h"
#include "platform/message_box.h"
#include "services/files.h"
#include "services/program.h"
#include "services/text.h"
#include "services/units.h"

namespace pelhor {

namespace {

int echo_unit_now() {
    return TEPUSW[SW_RECORD] == 1 && TEPUSW[SW_MACRO_LEVEL] > 0 ? current_macro_unit() : TEPUSW[SW_TERM_OUT];
}

void copy_switches(int& wait, int& display, int& file, int& result, std::span<int, 2> print_pair, int& batch,
                   int& macro_level, int& replaying, int& recording) {
    int terminal_in = 0, terminal_out = 0;
    TEPUGAL(wait, display, file, result, print_pair, batch, macro_level, replaying, recording, terminal_in,
            terminal_out);
}

std::string_view head(const std::string& s, int n) {
    return std::string_view(s).substr(0, static_cast<std::size_t>(std::clamp(n, 0, static_cast<int>(s.size()))));
}

// The heading of the question being asked, where its prompt does not name it
std::string asked_heading;

// The question as a message names it: the noted heading, else the prompt
std::string question_name(std::string_view prompt) {
    if (!asked_heading.empty()) return asked_heading;
    std::string_view question = stripped(prompt);
    if (question.starts_with("I->")) question = stripped(question.substr(3));
    return std::string(question);
}

// A failure of the answer input in a batch run, named in the listing and on standard error: the
// failure, the question and the detail lines.
void name_question_failure(std::string_view failure, std::string_view question, std::span<const std::string> details,
                           std::string_view error_text) {
    const int out = TEPUSW[SW_TERM_OUT];
    TEPUWRL(" ", out, " ");
    TEPUWRL(" ", out, " *** " + std::string(failure) + " ***");
    TEPUWRL(" ", out, " Question : " + std::string(question));
    for (const std::string& d : details) TEPUWRL(" ", out, " " + d);
    ShowMessageBox(MB_ERROR, std::string(error_text) + "; question: " + std::string(question));
}

// A line of an answer file that could not be read (longer than any answer may be, or a read error)
// is named with its file and number; a batch run ends here.
void line_unreadable(int line, std::string_view file, int iostat, std::string_view question) {
    const std::string why = iostat == IOS_RECORD_LENGTH
                                ? "is longer than " + std::to_string(IOS_LONGEST_RECORD) + " characters"
                                : "cannot be read: " + iostat_reason(iostat);
    const std::string cause = "Line " + std::to_string(line) + " of " + std::string(file) + " " + why;
    if (TEPUSW[SW_BATCH] <= 0 || TEPUMGD.level > 0) TEPUWRL(" ", TEPUSW[SW_TERM_OUT], " ** " + cause + " **");
    end_batch_question(cause, question, {}, cause);
}

// A line of the macro file being replayed could not be read: taking it for the end of the file
// would skip the rest of the file without a word. Every macro level closes.
void macro_line_unreadable(int level, int iostat, std::string_view question) {
    const MacroLevel& lv = TEPUMLV.level[level];
    line_unreadable(lv.line, "macro file " + std::string(trimmed(lv.name)), iostat, question);
    TEPUCLM();
}

}  // namespace

bool answer_line_unreadable(int read_status, std::string_view question) {
    if (read_status >= 0 || TEPULIO.reader != InterfaceMode::line) return false;
    const std::string name(trimmed(unit_file_name(TEPUSW[SW_TERM_IN])));
    line_unreadable(TEPULIO.input_line, "the answer file " + (name.empty() ? std::string("PELHOR.INP") : name),
                    -read_status, question);
    return true;
}

void note_question(std::string_view heading) { asked_heading = std::string(stripped(heading)); }

void end_batch_question(std::string_view failure, std::string_view question, std::span<const std::string> details,
                        std::string_view error_text) {
    if (TEPUSW[SW_BATCH] <= 0) return;
    if (TEPUMGD.level > 0) {
        // the input belongs to a guarded level of its own (an environment record): that input fails,
        // and its owner names it and ends the run; nothing more is read meanwhile
        TEPUMGD.closed = true;
        return;
    }
    name_question_failure(failure, question, details, error_text);
    TEPUWRL(" ", TEPUSW[SW_TERM_OUT], " The batch run ends (exit status 2)");
    STOPRUN(2);
}

bool identification_matches(const std::string& answer, std::string_view question, int limit) {
    int n = static_cast<int>(answer.size());
    int first = 0, second = 0;
    TEPUCHP(answer, n, '\'', first, second);
    if (first == 0 || (second > 0 && second - first <= 3)) return true;
    const int end = std::min(second > 0 ? second - 1 : limit, static_cast<int>(answer.size()));
    if (end <= first) return true;
    const std::string ident = answer.substr(static_cast<std::size_t>(first), static_cast<std::size_t>(end - first));
    int ni = static_cast<int>(ident.size());
    int nq = static_cast<int>(question.size());
    int identical = 0;
    TEPUIDC(1, ident, ni, question, nq, identical);
    return identical == 1;
}

bool question_ends(int status) {
    return status < 0 && TEPUSW[SW_BATCH] > 0;
}

void hand_back_switches(int& file, int& result_level, std::span<int, 2> print_pair) {
    file = TEPUSW[SW_FILE];
    result_level = TEPUSW[SW_RESULT];
    print_pair[0] = TEPUSW[SW_PRINT1];
    print_pair[1] = TEPUSW[SW_PRINT2];
}

void DialogueCopies::fetch() {
    copy_switches(wait, display, file, result, print_pair, batch, macro_level, replaying, recording);
    echo_unit = echo_unit_now();
    terminal_in = TEPUSW[SW_TERM_IN];
    terminal_out = TEPUSW[SW_TERM_OUT];
}

void TEPUPRD(int force_terminal, std::string& prompt, std::string& answer, int& n,
             std::span<const std::string> pick_items, int pick_count, int& answer_kind, int& wait, int& display,
             int& file, int& result, std::span<int, 2> print_pair, int& batch, int& macro_level, int& replaying,
             int& recording, int& echo_unit, int& status) {
    status = 0;
    answer_kind = 0;
    n = std::clamp(n, 0, static_cast<int>(answer.size()));
    MacroGuard& guard = TEPUMGD;
    if (guard.closed) {
        // the guarded input has ended: nothing more is read, the question ends as at the end of batch input
        TEPUSW[SW_BATCH] = 1;
        status = -1;
        copy_switches(wait, display, file, result, print_pair, batch, macro_level, replaying, recording);
        echo_unit = echo_unit_now();
        return;
    }
    const int level = TEPUSW[SW_MACRO_LEVEL];
    const bool from_macro = TEPUSW[SW_REPLAY] == 1 && force_terminal != 1 && level > 0;
    const int read_unit = from_macro ? current_macro_unit() : TEPUSW[SW_TERM_IN];
    const char end_char = from_macro ? '>' : ':';
    int np = std::min(75, static_cast<int>(prompt.size()));
    int prompt_length = 0;
    TEPUCMP(prompt, np, prompt_length);

    bool command = false;
    for (;;) {
        int read_status = 0;
        TEPURL(read_unit, pick_items, pick_count, answer, read_status);
        if (from_macro && read_status != 1) ++TEPUMLV.level[level].line;
        if (read_status == 0 && from_macro) {
            int nn = n;
            int amp = 0, amp2 = 0, apo = 0, apo2 = 0;
            TEPUCHP(answer, nn, '&', amp, amp2);
            TEPUCHP(answer, nn, '\'', apo, apo2);
            if (amp > 0 && (apo == 0 || amp > apo)) {
                std::string rest(static_cast<std::size_t>(n - amp + 1), ' ');
                TEPURL(read_unit, {}, 0, rest, read_status);
                if (read_status != 1) ++TEPUMLV.level[level].line;
                if (read_status == 0) answer.replace(static_cast<std::size_t>(amp - 1), rest.size(), rest);
            }
        }
        if (from_macro && level == guard.level) {
            std::string_view question = trimmed(head(prompt, prompt_length));
            if (question.starts_with("I->")) question = trimmed(question.substr(3));
            // a text question's prompt is "New": its heading names it
            guard.question = asked_heading.empty() ? std::string(question) : asked_heading;
            guard.answer = read_status == 0 ? std::string(trimmed(head(answer, n))) : std::string();
            ++guard.lines;
            if (guard.lines == guard.watched_line) guard.watched_question = guard.question;
        }
        if (read_status == 0) break;
        if (from_macro && read_status < 0 && level != guard.level) {
            macro_line_unreadable(level, -read_status, question_name(head(prompt, prompt_length)));
            if (TEPUSW[SW_BATCH] > 0) {
                status = -1;
                return;
            }
            // the question is asked again, from the terminal
            return TEPUPRD(force_terminal, prompt, answer, n, pick_items, pick_count, answer_kind, wait, display,
                           file, result, print_pair, batch, macro_level, replaying, recording, echo_unit, status);
        }
        if (from_macro) {
            // end of the macro file: the level ends as by the command CLOSE
            assign_fixed(answer, "CLOSE");
            command = true;
            break;
        }
        // a line of the answer file that cannot be read is no end of the answers: the question would
        // take its offered value, and the answers after it go to the wrong questions
        if (answer_line_unreadable(read_status, question_name(head(prompt, prompt_length)))) {
            if (TEPUSW[SW_BATCH] > 0) {
                status = -1;
                return;
            }
        } else if (TEPUSW[SW_BATCH] > 0) {
            status = -1;
            if (TEPUSW[SW_BATCH] >= 2) STOPRUN(0);
            // the answers ended before the run did: say so, and at which question, instead of leaving
            // the caller's failure to speak for it
            // said once: a caller may ask once more before it gives up
            static bool named = false;
            if (!named) {
                const std::string question = question_name(head(prompt, prompt_length));
                name_question_failure("The answers have run out", question, {}, "The answers have run out");
            }
            named = true;
            return;
        }
        answer.assign(answer.size(), ' ');
        TEPUWRL("$", TEPUSW[SW_TERM_OUT], " " + std::string(head(prompt, prompt_length)) + " " + end_char);
    }

    if (!command) {
        int nn = n;
        int at = 0, at2 = 0;
        TEPUCHP(answer, nn, '@', at, at2);
        if (at > 0) {
            int l = 0;
            TEPUCMP(answer, nn, l);
            if (!answer.empty() && answer[0] == '@') {
                answer[0] = ' ';
                command = true;
            }
        }
    }
    if (!command) {
        std::string words[4];
        int count = 0;
        int nn = n;
        TEPUSPL(answer, nn, words, 50, count, 4);
        if (count == 0 || words[0][0] != '\'') {
            answer_kind = count > 0 ? ANSWER_WORDS : ANSWER_EMPTY;
            if (from_macro) note_macro_answer();
        } else {
            answer_kind = 1;
            if (TEPUSW[SW_RECORD] == 1) {
                TEPUWRL(" ", echo_unit_now(), " " + std::string(head(answer, std::min(n, 77))));
            } else if (from_macro && words[0].compare(0, 2, "''") != 0 && !(count >= 2 && words[1][0] == '\'')) {
                int first = 0, second = 0;
                TEPUCHP(answer, nn, '\'', first, second);
                const int shown = second > 0 ? second - 1 : std::min(n, 77) - 1;
                TEPUWRL(" ", TEPUSW[SW_TERM_OUT], " " + std::string(head(answer, shown)));
            }
        }
    } else {
        const std::string typed = "@" + std::string(stripped(head(answer, n)));
        TEPUMAC(file, result, print_pair, answer_kind, answer, status, from_macro);
        // a command that failed ends a batch run, whatever the question: the question would otherwise
        // take its offered value and the run go on with answers written for other questions
        if (status < 0) {
            const std::string failure = "The command " + typed + " failed: " + std::string(macro_command_failure());
            end_batch_question(failure, question_name(head(prompt, prompt_length)), {}, failure);
        }
    }
    copy_switches(wait, display, file, result, print_pair, batch, macro_level, replaying, recording);
    echo_unit = echo_unit_now();
}

void TEPUMID(int mode, std::string& answer, int& n, std::string_view expected, int& choice, int& wait,
             int& display, int& file, int& result, std::span<int, 2> print_pair, int& batch, int& macro_level,
             int& replaying, int& recording, int& terminal_in, int& terminal_out, int& status) {
    status = 0;
    int length = 0;
    TEPUCMP(answer, n, length);
    const int out = TEPUSW[SW_TERM_OUT];
    auto line = [out](std::string_view t) { TEPUWRL(" ", out, t); };
    const std::string picks[4] = {"R", "I", "S", "A"};
    for (;;) {
        const int level = TEPUSW[SW_MACRO_LEVEL];
        const bool open = level > 0 && level <= 3;
        const std::string file_line =
            open ? " Input is read from file : " + std::string(trimmed(TEPUMLV.level[level].name)) : std::string();
        line(" ");
        if (open) line(" *** MACRO file error              ***");
        if (mode == 1) {
            line(" *** Identifiers are not identical ***");
            line(" ");
            if (open) line(file_line);
            line(" ");
            line(" Expected identifier   : " + std::string(trimmed(expected)));
        } else {
            line(" *** Wrong input                   ***");
            line(" ");
            if (open) line(file_line);
            line(" ");
        }
        if (open) line(" Read from macro file  : " + std::string(head(answer, length)));
        // a batch run has nobody to choose how to go on
        refuse_answer(expected, head(answer, length));
        if (TEPUMGD.closed) {
            status = -1;
            break;
        }
        line(" ");
        line("I->   Alternatives");
        line("I");
        line("I       R = Read this parameter from keyboard");
        line("I       I = Ignore this line from macro file");
        line("I       S = Stop reading from macro file");
        if (mode == 1) line("I       A = Accept this input");
        line("I");
        TEPUWRL("$", out, "I->  Select option : ");
        std::string c(1, ' ');
        int read_status = 0;
        TEPURL(TEPUSW[SW_TERM_IN], picks, mode == 1 ? 4 : 3, c, read_status);
        TEPUUPC(c, 1);
        if (c[0] == 'A' && mode == 1) {
            choice = 1;
        } else if (c[0] == 'I') {
            choice = 2;
        } else if (c[0] == 'S') {
            choice = 3;
            TEPUCLM();
        } else if (c[0] == 'R') {
            choice = 4;
            if (open && unit_backspace(current_macro_unit()) == 0) {
                MacroLevel& lv = TEPUMLV.level[level];
                lv.line = std::max(lv.line - 1, 0);
            }
        } else {
            continue;
        }
        break;
    }
    copy_switches(wait, display, file, result, print_pair, batch, macro_level, replaying, recording);
    terminal_in = TEPUSW[SW_TERM_IN];
    terminal_out = TEPUSW[SW_TERM_OUT];
}

void read_answer(int force_terminal, std::string& prompt, std::string& answer, int& n,
                 std::span<const std::string> pick_items, int& answer_kind, DialogueCopies& c, int& status) {
    TEPUPRD(force_terminal, prompt, answer, n, pick_items, static_cast<int>(pick_items.size()), answer_kind, c.wait,
            c.display, c.file, c.result, c.print_pair, c.batch, c.macro_level, c.replaying, c.recording, c.echo_unit,
            status);
}

void macro_answer_dialogue(int mode, std::string& answer, std::string_view expected, int& choice,
                           DialogueCopies& c, int& status) {
    int n = static_cast<int>(answer.size());
    TEPUMID(mode, answer, n, expected, choice, c.wait, c.display, c.file, c.result, c.print_pair, c.batch,
            c.macro_level, c.replaying, c.recording, c.terminal_in, c.terminal_out, status);
    c.echo_unit = echo_unit_now();
}

}  // namespace pelhor

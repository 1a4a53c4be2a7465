#include "dialogue/macros.h"

#include <algorithm>

#include "dialogue/lines.h"
#include "dialogue/parsing.h"
#include "dialogue/prompt.h"
#include "dialogue/questions.h"
#include "dialogue/switches.h"
#include "platform/system.h"
#include "services/files.h"
#include "services/format.h"
#include "services/program.h"
#include "services/text.h"
#include "services/units.h"

namespace pelhor {

MacroLevelTable TEPUMLV;
MacroGuard TEPUMGD;

namespace {

// why the command being carried out failed, for the message that names it
std::string command_failure;

const std::string kDashes = " " + std::string(78, '-');
constexpr const char* kNoMeaning = " Command has no meaning. See @ HELP";
constexpr const char* kNotHere = " ** Not possible to give macro command here ***";

const char* const kHelp[24] = {
    " @ HELP              Writes a list of all macro system commands",
    " @ CREATE file   or",
    " @ OPEN file",
    "        Opens the given file for writing. All questions and answers",
    "        until @ CLOSE is given will be written to",
    "        the macro file. If the command is given a second time before",
    "        @ CLOSE, \" @ DO file\" is stored in the macro file.",
    " @ CLOSE             The command closes the macro file.",
    " @ DO  file  <n>     Input is read from given file n times. n may be omitted.",
    " @ LIST  file        The contents of the file is listed.",
    " @ SPAWN or PAUSE    The program is set in a \"waiting condition\". A new process",
    "        is created. This means that all operating system commands can be given.",
    " @ WAIT ON/OFF       Changes the program switch IWAIT to 1/0 respectively.",
    " @ DISPLAY ON/OFF    Changes the program switch IDISP to 1/0 respectively.",
    " @ RANGE   ON/OFF    Changes the program switch IRCK to 1/0 respectively.",
    " @ BATCH   ON/OFF    Changes the program switch IBATCH to 1/0 respectively.",
    " @ FILE <ifile>      Changes the program switch IFILE. Allowable range is 0-5.",
    " @ RESULT <iresu>    Changes the program switch IRESU. Allowable range is 0-5.",
    " @ IDENT  <nwck>     Max. number of ident. words in use. Allowa. range is 0-5.",
    " @ STATUS            Lists the values of the macro parameters.",
    " @ BACK              Backspace macro file",
    " @ MSG_F file        Set file for printing message. @MSG_F close  will close file",
    " @ MSG   message     Print message to file (defined by MSG_F)",
    " *                   Marks that this parameter shall be read from terminal.",
};

int term_in() { return TEPUSW[SW_TERM_IN]; }
int term_out() { return TEPUSW[SW_TERM_OUT]; }
void line_out(std::string_view text) { TEPUWRL(" ", term_out(), text); }
void prompt_out(std::string_view text) { TEPUWRL("$", term_out(), text); }

// A line from the terminal input, for the question named. A line of the input file that cannot be
// read is named and ends a batch run; in a session the next line answers.
std::string read_terminal_line(std::string_view question) {
    std::string answer(80, ' ');
    for (;;) {
        int status = 0;
        TEPURL(term_in(), {}, 0, answer, status);
        if (answer_line_unreadable(status, question) && !TEPUMGD.closed) continue;
        if (status != 0) answer.assign(80, ' ');
        return answer;
    }
}

// Prompts " Press <return> to continue :" until a blank line is read from the terminal. A macro
// command is refused as such; any other text is shown as ignored (it was refused as a macro command).
void continue_pause() {
    for (;;) {
        prompt_out(" Press <return> to continue :");
        const std::string a = read_terminal_line("Press <return> to continue");
        if (LENTRM(a) == 0) return;
        const std::string_view given = stripped(a);
        if (given.starts_with('@')) {
            line_out(kNotHere);
        } else {
            line_out("     The following input ignored:");
            line_out(" " + std::string(given));
        }
    }
}

std::string name50(std::string_view name) { return fixed(name, 50); }

void passes_line(const MacroLevel& lv) {
    line_out("    Computations performed" + fmt::I(lv.total - lv.remaining, 6) + " times");
}

void help() {
    for (const char* l : kHelp) line_out(std::string(" ") + l);
    if (TEPUSW[SW_BATCH] == 0) continue_pause();
}

void status_lines() {
    auto on_off = [](bool on) { return on ? std::string("ON") : std::string("OFF"); };
    line_out(kDashes);
    line_out(" WAIT    is " + on_off(TEPUSW[SW_WAIT] == 1));
    line_out(" DISPLAY is " + on_off(TEPUSW[SW_DISPLAY] == 1));
    line_out(" RANGE   is " + on_off(TEPUSW[SW_RANGE] == 1));
    line_out(" BATCH   is " + on_off(TEPUSW[SW_BATCH] > 0));
    line_out(" IFILE  =" + fmt::I(TEPUSW[SW_FILE], 3));
    line_out(" IRESU  =" + fmt::I(TEPUSW[SW_RESULT], 3));
    line_out(" IDENT  =" + fmt::I(TEPUSW[SW_IDENT], 3));
    const int level = TEPUSW[SW_MACRO_LEVEL];
    if (level >= 1 && level <= 3 && (TEPUSW[SW_REPLAY] == 1 || TEPUSW[SW_RECORD] == 1)) {
        line_out(" The program operates at macro level :" + fmt::I(level, 3) + "  unit :" +
                 fmt::I(current_macro_unit(), 3));
        const std::string name(trimmed(TEPUMLV.level[level].name));
        if (TEPUSW[SW_REPLAY] == 1) line_out(" Input is read from file : " + name);
        else line_out(" Output is written to file : " + name);
    }
    line_out(kDashes);
}

// IDENT, FILE, RESULT: "+" and "-" step the switch, otherwise the argument's first character is
// decoded; the result is clamped to 0..5. A word is known by its first letters, so @FOO is FILE.
void step_switch(int number, std::string_view name, const std::string& argument, int& status) {
    int value = TEPUSW[number];
    const char c = argument.empty() ? ' ' : argument[0];
    if (c == '+') {
        ++value;
    } else if (c == '-') {
        --value;
    } else {
        std::string first(1, c);
        int n = 1;
        double r = 0.0;
        int i = 0;
        TEPUNUM(r, i, first, n, status);
        if (status != 0) {
            command_failure = "taken as @" + std::string(name) + ", which needs a number from 0 to 5, + or -";
            return;
        }
        value = i;
    }
    TEPUSW[number] = std::clamp(value, 0, 5);
}

void set_on_off(int number, const std::string& argument) {
    TEPUSW[number] = upper(trimmed(argument)) == "OFF" ? 0 : 1;
}

void record_command(std::string_view echo) {
    if (TEPUSW[SW_RECORD] == 1 && TEPUSW[SW_MACRO_LEVEL] > 0)
        TEPUWRL(" ", current_macro_unit(), " @ " + std::string(echo));
}

// The folder part of a path ("" or ending in "/") and its file name.
std::size_t file_part_start(std::string_view name) {
    const std::size_t slash = name.rfind('/');
    return slash == std::string_view::npos ? 0 : slash + 1;
}

bool has_period(std::string_view name) { return name.substr(file_part_start(name)).find('.') != std::string_view::npos; }

// A macro file name as typed: the file name (not its folder) in upper case, ".MAC" added when the
// file name has no extension. The case-blind open finds the file however its name is written.
std::string macro_file_name(std::string_view typed) {
    std::string name(trimmed(squeezed(typed, static_cast<int>(typed.size()))));
    const std::size_t start = file_part_start(name);
    name = name.substr(0, start) + upper(name.substr(start));
    if (!has_period(name)) name += ".MAC";
    return name;
}

void open_command(int words, std::string name, int& status) {
    const int level = TEPUSW[SW_MACRO_LEVEL];
    if (words < 2 || TEPUSW[SW_REPLAY] == 1 || level >= TEPUSW[SW_MAX_NESTING] || level >= 3) {
        line_out(" Not possible to open file : " + name50(upper(trimmed(name))));
        status = -1;
        command_failure = words < 2                    ? "no file is named"
                          : TEPUSW[SW_REPLAY] == 1 ? "no macro file can be recorded while one is read"
                                                   : "the macro files are nested as deep as they may be";
        return;
    }
    name = macro_file_name(name);
    if (TEPUSW[SW_RECORD] == 1) TEPUWRL(" ", current_macro_unit(), " @ DO " + name50(name));
    std::string open_status = "NEW";
    // The program writes the name in capitals: a macro file of other letters (rec.mac for REC.MAC) is
    // the one the user named, overwritten only when the user says so.
    if (file_exists(name)) {
        for (;;) {
            line_out(" ");
            line_out(" Warning, macro file " + name + " exists");
            prompt_out(" OK to overwrite? (N) : ");
            const std::string a = read_terminal_line("OK to overwrite? (N)");
            line_out(" ");
            const char c = a.empty() ? ' ' : a[0];
            if (c == 'Y' || c == 'y') {
                open_status = "OLD";  // the existing file, written from its beginning
                name = case_blind_path(name);
                break;
            }
            if (c == ' ' || c == 'N' || c == 'n') {
                line_out(" Macro file " + name + " has NOT been opened");
                line_out(" ");
                return;
            }
            // in a batch run the answers after this one were written for other questions
            refuse_answer("OK to overwrite? (N)", a);
        }
    }
    const int unit = TEPUSW[SW_FIRST_MACRO] + level;
    UnitOpen spec;
    spec.file = name;
    spec.status = open_status;
    if (const int opened = unit_open(unit, spec); opened != 0) {
        status = -1;
        line_out(" Not possible to open macro file : " + name50(name));
        command_failure = "the macro file " + name + " cannot be opened: " + iostat_reason(opened);
        return;
    }
    // an overwritten file loses its old lines at once, not only at the first recorded line
    if (open_status == "OLD") unit_endfile(unit);
    TEPUSW[SW_MACRO_LEVEL] = level + 1;
    TEPUSW[SW_RECORD] = 1;
    TEPUMLV.level[level + 1].name = name50(name);
}

// Closes a macro level's unit; a recording that could not be written completely (full disk) is
// reported with the file's name and the I/O text, and is a failure.
bool close_macro_unit(int unit, const MacroLevel& lv, bool recording) {
    if (TEPUMGD.level > 0 && unit == TEPUSW[SW_FIRST_MACRO] + TEPUMGD.level - 1) TEPUMGD.closed = true;
    const int written = unit_close(unit);
    if (!recording || written == 0) return true;
    line_out(" ** Macro file " + std::string(trimmed(lv.name)) + " could not be written: " + iostat_text(written) +
             " **");
    return false;
}

void close_command(int& kind, int& status) {
    const int level = TEPUSW[SW_MACRO_LEVEL];
    if (level <= 0 || level > 3) return;
    MacroLevel& lv = TEPUMLV.level[level];
    const int unit = current_macro_unit();
    const bool recording = TEPUSW[SW_RECORD] == 1;
    if (!recording) {
        --lv.remaining;
        // a pass that answered nothing would be repeated to no end (@DO W 2000000000 of a file that
        // only sets switches runs for hours): the repetition ends with it
        if (lv.remaining > 0 && !lv.answered) {
            line_out(" ** Macro file " + std::string(trimmed(lv.name)) +
                     " answered no question in its last pass: no more passes **");
        } else if (lv.remaining > 0) {
            lv.answered = false;
            lv.line = 0;
            unit_rewind(unit);
            return;
        }
    } else {
        TEPUWRL(" ", unit, " @ CLOSE");
    }
    if (!close_macro_unit(unit, lv, recording)) status = -1;
    if (TEPUSW[SW_BATCH] < 2) {
        line_out(" ** Macro file " + std::string(trimmed(lv.name)) + " is closed **");
        if (!recording && lv.total > 1) passes_line(lv);
    }
    TEPUSW[SW_MACRO_LEVEL] = level - 1;
    if (level - 1 == 0) {
        TEPUSW[SW_REPLAY] = 0;
        TEPUSW[SW_RECORD] = 0;
        kind = TEPUSW[SW_DISPLAY] != 0 ? 1 : 2;
    }
}

void do_command(int words, const std::string* w, int& status) {
    const std::string name = macro_file_name(w[1]);
    const int level = TEPUSW[SW_MACRO_LEVEL];
    if (level >= TEPUSW[SW_MAX_NESTING] || level >= 3 || TEPUSW[SW_RECORD] == 1) return;
    if (words < 2) {
        line_out(kNoMeaning);
        return;
    }
    int count = 1;
    if (words >= 3) {
        std::string word = w[2];
        int n = std::max(TEPULEN(word, static_cast<int>(word.size())), 1);
        double r = 0.0;
        TEPUNUM(r, count, word, n, status);
        if (status == 0 && !integer_answer_fits(r)) status = 1;
        if (status > 0) {
            // a count that is not a number would leave the repetition undefined: refuse the command
            line_out(" Repetition count is not a number : " + word_text(w[2]));
            return;
        }
        if (status < 0) return;
    }
    if (count <= 0) return;
    const int unit = TEPUSW[SW_FIRST_MACRO] + level;
    // a file that is being read already (a macro that calls itself, or one that calls back a macro
    // that called it) could only be refused by the open as a file in use: name the loop instead
    if (const int in_use = unit_of_file(name); in_use >= 0) {
        const bool nested = in_use >= TEPUSW[SW_FIRST_MACRO] && in_use < unit;
        status = -1;
        command_failure = nested ? "the macro file " + name + " is being read already: a macro file may not call itself"
                                 : "the file " + name + " is open already";
        line_out(" ** Not possible to read macro file " + name + ": " +
                 (nested ? std::string("it is being read already (a macro file may not call itself)")
                         : std::string("it is open already")) +
                 " **");
        TEPUCLM();
        return;
    }
    int iostat = 0;
    OPNSEQ(unit, "", name, "", "READ", "FORMATTED", iostat);
    if (iostat != 0) {
        status = -1;
        line_out(" Not possible to open file : " + name50(name));
        command_failure = "the macro file " + name + " cannot be opened: " + iostat_reason(iostat);
        TEPUCLM();
        return;
    }
    TEPUSW[SW_MACRO_LEVEL] = level + 1;
    TEPUSW[SW_REPLAY] = 1;
    MacroLevel& lv = TEPUMLV.level[level + 1];
    lv.remaining = count;
    lv.total = count;
    lv.name = name50(name);
    lv.answered = false;
    lv.line = 0;
}

void list_command(int words, const std::string& typed_name, int& kind, int& status) {
    if (TEPUSW[SW_REPLAY] == 1 || TEPUSW[SW_RECORD] == 1) return;
    if (words < 2) {
        line_out(kNoMeaning);
        return;
    }
    std::string name(trimmed(squeezed(typed_name, static_cast<int>(typed_name.size()))));
    const int unit = TEPUSW[SW_FIRST_MACRO];
    int iostat = 0;
    if (!has_period(name)) {
        name = macro_file_name(name);
        OPNSEQ(unit, "", name, "", "READ", "FORMATTED", iostat);
    } else {
        UnitOpen spec;
        spec.file = name;
        spec.status = "OLD";
        spec.action = "READ";
        iostat = unit_open(unit, spec);
    }
    if (iostat != 0) {
        status = -1;
        line_out(" Not possible to open file : " + name);
        command_failure = "the file " + name + " cannot be opened: " + iostat_reason(iostat);
        return;
    }
    line_out(kDashes);
    int on_page = 0;
    bool stopped = false;
    std::string record;
    for (int line = 1;; ++line) {
        int read = unit_read(unit, record);
        if (read == IOS_EOF) break;
        // a line longer than any record is listed as every line is, by its first 81 characters
        if (read == IOS_RECORD_LENGTH) read = unit_skip_record(unit);
        if (read != 0) {
            // a listing that ended here without a word would pass for the whole file
            command_failure = "line " + std::to_string(line) + " of the file " + name + " cannot be read" +
                              (read == IOS_RECORD_LENGTH ? std::string(" to its end") : ": " + iostat_reason(read));
            line_out(" ** The listing stops: " + command_failure + " **");
            status = -1;
            break;
        }
        record.resize(81, ' ');
        line_out(" " + record);
        if (++on_page == 20) {
            on_page = 0;
            if (TEPUSW[SW_BATCH] > 0) continue;
            prompt_out(" S to stop listing :");
            const std::string a = read_terminal_line("S to stop listing");
            if (!a.empty() && (a[0] == 'S' || a[0] == 's')) {
                stopped = true;
                break;
            }
        }
    }
    if (!stopped && on_page >= 5 && TEPUSW[SW_BATCH] == 0) continue_pause();
    unit_close(unit);
    kind = 2;
}

// The failure of the message file: its name and the system's reason, and the command fails.
void message_file_failed(std::string_view name, std::string_view what, int iostat, int& status) {
    line_out(" ** Message file " + std::string(trimmed(name)) + " could not be " + std::string(what) + ": " +
             iostat_text(iostat) + " **");
    status = -1;
    command_failure = "the message file " + std::string(trimmed(name)) + " could not be " + std::string(what);
}

void msg_file_command(const std::string& second_upper, const std::string& typed_name, int& status) {
    if (trimmed(second_upper) == "CLOSE") {
        if (TEPUSW[SW_MSG_STATE] == 2) {
            const int unit = TEPUSW[SW_MSG_UNIT];
            const std::string name = unit_file_name(unit);
            // what is still buffered is written now: a full disk shows here
            if (const int written = unit_close(unit); written != 0)
                message_file_failed(name, "written", written, status);
        }
        TEPUSW[SW_MSG_STATE] = 0;
        return;
    }
    if (TEPUSW[SW_MSG_STATE] != 0) return;
    const std::string name(trimmed(typed_name));
    if (name.empty()) return;
    const int connected = unit_of_file(name);
    if (connected >= 0) {
        TEPUSW[SW_MSG_UNIT] = connected;
        TEPUSW[SW_MSG_STATE] = 1;
        return;
    }
    for (int unit = TEPUSW[SW_MSG_UNIT]; unit < TEPUSW[SW_MSG_UNIT] + 20; ++unit) {
        if (unit_is_open(unit)) continue;
        UnitOpen spec;
        spec.file = name;
        spec.status = "UNKNOWN";  // created when missing, written from its beginning
        if (const int opened = unit_open(unit, spec); opened != 0) {
            message_file_failed(name, "opened", opened, status);
            return;
        }
        TEPUSW[SW_MSG_UNIT] = unit;
        TEPUSW[SW_MSG_STATE] = 2;
        return;
    }
}

void msg_command(std::string_view command_line, std::span<int, 2> printunits, int& status) {
    std::string l(command_line.substr(0, std::min<std::size_t>(80, command_line.size())));
    l.resize(80, ' ');
    int n = 80;
    int len = 0;
    TEPUCMP(l, n, len);
    len = std::max(len, 5);
    int unit = term_out();
    if (TEPUSW[SW_MSG_STATE] > 0) {
        unit = TEPUSW[SW_MSG_UNIT];
    } else if (printunits[0] > 0 && unit_is_open(printunits[0]) && !unit_is_terminal(printunits[0])) {
        unit = printunits[0];
    }
    int written = unit_write(unit, " " + l.substr(4, static_cast<std::size_t>(len - 4)));
    // a message in the message file is written out at once, so that a full disk fails this command
    if (TEPUSW[SW_MSG_STATE] > 0 && written == 0) written = unit_flush(unit);
    if (TEPUSW[SW_MSG_STATE] > 0 && written != 0) message_file_failed(unit_file_name(unit), "written", written, status);
}

}  // namespace

std::string_view macro_command_failure() { return command_failure; }

int current_macro_unit() {
    return TEPUSW[SW_FIRST_MACRO] + TEPUSW[SW_MACRO_LEVEL] - 1;
}

void note_macro_answer() {
    for (int level = std::min(TEPUSW[SW_MACRO_LEVEL], 3); level >= 1; --level) TEPUMLV.level[level].answered = true;
}

void TEPUSPW(int unit) {
    TEPUWRL(" ", unit, " ");
    TEPUWRL(" ", unit, "   N O T  I M P L E M E N T E D");
    TEPUWRL(" ", unit, " ");
    TEPUWRL(" ", unit, " ");
    TEPUWRL(" ", unit, "   W E L C O M E   B A C K !");
    TEPUWRL(" ", unit, " ");
}

bool TEPUCLM() {
    const bool recording = TEPUSW[SW_RECORD] == 1;
    bool written = true;
    for (int level = std::min(TEPUSW[SW_MACRO_LEVEL], 3); level >= 1; --level) {
        const MacroLevel& lv = TEPUMLV.level[level];
        if (!close_macro_unit(TEPUSW[SW_FIRST_MACRO] + level - 1, lv, recording)) written = false;
        if (TEPUSW[SW_BATCH] < 2) {
            line_out(" ** File " + std::string(trimmed(lv.name)) + " is closed **");
            if (!recording && lv.total > 1) passes_line(lv);
        }
    }
    TEPUSW[SW_MACRO_LEVEL] = 0;
    TEPUSW[SW_REPLAY] = 0;
    TEPUSW[SW_RECORD] = 0;
    return written;
}

void TEPUMAC(int& ifile, int& iresu, std::span<int, 2> printunits, int& kind, std::string_view line, int& status,
             bool from_macro_file) {
    std::string command(line.substr(0, std::min<std::size_t>(81, line.size())));
    command.resize(81, ' ');
    int n70 = 70;
    int apostrophe = 0;
    int second_apostrophe = 0;
    TEPUCHP(command, n70, '\'', apostrophe, second_apostrophe);
    const std::string text = command.substr(0, static_cast<std::size_t>(apostrophe > 0 ? apostrophe - 1 : 70));

    status = 0;
    kind = 1;
    command_failure.clear();
    std::string w[5];
    int words = 0;
    int n = static_cast<int>(text.size());
    TEPUSPL(text, n, w, 50, words, 5);
    if (words < 2) w[1].assign(50, ' ');
    const std::string typed_second = w[1];
    const std::string echo(trimmed(squeezed(text, static_cast<int>(text.size()))));
    if (TEPUSW[SW_DISPLAY] == 1 && TEPUSW[SW_BATCH] == 0 && TEPUSW[SW_REPLAY] == 1) line_out(" @ " + echo);

    const std::string first = words >= 1 ? upper(trimmed(w[0])) : std::string();
    const std::string second_upper = upper(w[1]);
    auto starts = [&](std::string_view p) { return first.compare(0, p.size(), p) == 0; };

    if (starts("H")) {
        help();
    } else if (starts("O") || starts("CR")) {
        open_command(words, w[1], status);
    } else if (starts("CL")) {
        close_command(kind, status);
    } else if (starts("DO")) {
        do_command(words, w, status);
    } else if (starts("L")) {
        list_command(words, typed_second, kind, status);
    } else if (starts("I")) {
        record_command(echo);
        step_switch(SW_IDENT, "IDENT", w[1], status);
    } else if (starts("SP") || starts("PA")) {
        TEPUSPW(term_out());
        kind = 2;
    } else if (starts("W")) {
        record_command(echo);
        set_on_off(SW_WAIT, w[1]);
    } else if (starts("DI")) {
        record_command(echo);
        set_on_off(SW_DISPLAY, w[1]);
    } else if (starts("F")) {
        record_command(echo);
        step_switch(SW_FILE, "FILE", w[1], status);
    } else if (starts("RE")) {
        record_command(echo);
        step_switch(SW_RESULT, "RESULT", w[1], status);
    } else if (starts("RA")) {
        record_command(echo);
        set_on_off(SW_RANGE, w[1]);
    } else if (starts("BAT")) {
        record_command(echo);
        set_on_off(SW_BATCH, w[1]);
    } else if (starts("ST")) {
        status_lines();
    } else if (starts("BAC")) {
        if (from_macro_file) {
            // moving the file back to this very line would read it again without end
            line_out(" Command BACK is not possible from a macro file");
        } else if (TEPUSW[SW_RECORD] != 1 && TEPUSW[SW_MACRO_LEVEL] > 0) {
            if (unit_backspace(current_macro_unit()) == 0) {
                MacroLevel& lv = TEPUMLV.level[TEPUSW[SW_MACRO_LEVEL]];
                lv.line = std::max(lv.line - 1, 0);
            }
        }
    } else if (starts("MSG_F")) {
        record_command(echo);
        msg_file_command(second_upper, typed_second, status);
    } else if (first == "MSG") {
        record_command(echo);
        msg_command(command, printunits, status);
    } else {
        help();
    }

    if (TEPUSW[SW_BATCH] == 2 && status < 0) STOPRUN(0);
    ifile = TEPUSW[SW_FILE];
    iresu = TEPUSW[SW_RESULT];
    printunits[0] = TEPUSW[SW_PRINT1];
    printunits[1] = TEPUSW[SW_PRINT2];
}

}  // namespace pelhor

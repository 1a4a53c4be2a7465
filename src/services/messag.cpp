/*
 * Collects a message in a shared line buffer, fills its "$" fields and writes it with a star
 * prefix. MESSAG must come first, since it sets the unit and star counts and marks the module
 * initialised. MSGPUT and MSGAPP then store text, MSGTXT and MSGINT fill the fields in order
 * through FINDLC, and MSGUSE writes the lines through MSGWRT and empties the buffer. Misuse goes
 * to MSGERR, which reports on the standard output unit and winds up the run while the abort flag
 * is set.
 */
#include "services/messag.h"

#include <algorithm>

#include "services/format.h"
#include "services/program.h"
#include "services/text.h"
#include "services/units.h"

namespace pelhor {

namespace {
MessageModule module;

constexpr std::size_t kLine = MessageModule::line_length;

bool is_field_mark(char c) { return c == '.' || c == 'E' || c == 'F' || c == 'G'; }

// A harmless condition: reported, never fatal.
void report_harmless(std::string_view routine, std::string_view text, long long value) {
    // This call only lifts the abort flag and the next one uses that up, so the two must stay
    // together.
    MSGERR("NO ABORT", "", 0);
    MSGERR(routine, text, value);
}

void add_line(std::string_view text) {
    // Callers must make sure that nlines is below max_lines. The fixed length matters because
    // FINDLC turns positions into lines and columns by it.
    module.lines[static_cast<std::size_t>(module.nlines)] = fixed(text, kLine);
    ++module.nlines;
}

// Puts a text into a field: left-aligned (texts) or right-aligned (numbers); asterisks when too long.
void fill_field(int line, int column, int width, std::string_view text, bool right) {
    std::string& target = module.lines[static_cast<std::size_t>(line - 1)];
    std::string value(static_cast<std::size_t>(width), ' ');
    if (text.size() > value.size()) {
        value.assign(value.size(), '*');
    } else if (right) {
        value.replace(value.size() - text.size(), text.size(), text);
    } else {
        value.replace(0, text.size(), text);
    }
    // The value is exactly width characters long, so text behind the field stays in place.
    // Right-aligned in a field of 4, 42 gets two blanks before it, and 12345 becomes "****".
    target.replace(static_cast<std::size_t>(column - 1), value.size(), value);
}
}  // namespace

void MessageModule::reset() { *this = MessageModule{}; }
MessageModule& MESSAG_DAT() { return module; }

void MESSAG(int unit, int nstars, int mstaru) {
    // a negative star count would leave a negative column width for the printed prefixes
    if (mstaru < 0) mstaru = 0;
    if (mstaru > 10) {
        report_harmless("MESSAG", "MSTARU TOO LARGE. MAX VALUE USED:", 10);
        mstaru = 10;
    }
    // Tested after mstaru has been limited, so nstars 3 and mstaru 12 both end as 10.
    if (nstars < mstaru) {
        report_harmless("MESSAG", "NSTARS AND MSTARU INCOMPATIBLE. USING NSTARS:", mstaru);
        nstars = mstaru;
    }
    // Carried over the reset so that a "NO ABORT" given before this call still holds.
    const bool abort = module.abort;
    module.reset();
    module.abort = abort;
    module.unit = unit;
    module.nstars = nstars;
    module.mstaru = mstaru;
    MSGLVL("RESET", 0);
    MSGSEV(4, 2);
    MSGICK(0);
}

void MSGDSU(int lstaru) {
    if (lstaru < 0 || lstaru > module.mstaru) {
        const int used = lstaru < 0 ? 0 : module.mstaru;
        report_harmless("MSGDSU", "ILLEGAL VALUE OF LSTARU. USING:", used);
        lstaru = used;
    }
    module.lstaru = lstaru;
}

void MSGPUT(std::string_view text) {
    MSGICK(1);
    if (module.nlines >= MessageModule::max_lines) {
        report_harmless("MSGPUT", "CLEARING BUFFER: TOO MANY LINES IN BUFFER:", module.nlines);
        MSGCLR();
    }
    text = trimmed(text);
    if (text.size() <= kLine) {
        add_line(text);
        return;
    }
    // A long text goes on several lines joined by "&" marks.
    add_line(std::string(text.substr(0, 78)) + " &");
    std::string_view rest = text.substr(78);
    // Each full piece with its marks makes 80 characters: a text of 200 split here goes out as 78,
    // 76 and 46. Once the buffer is full the loop ends and the rest is left out.
    while (module.nlines < MessageModule::max_lines) {
        if (rest.size() <= 78) {
            add_line("& " + std::string(rest));
            return;
        }
        add_line("& " + std::string(rest.substr(0, 76)) + " &");
        rest = rest.substr(76);
    }
}

void MSGTXT(std::string_view text) {
    MSGICK(1);
    int line = 0, column = 0, width = 0, decimals = 0;
    // With no field left, FINDLC makes its harmless report and the text still joins the message,
    // appended after one blank.
    if (!FINDLC(line, column, width, decimals)) {
        MSGAPP(1, text);
        return;
    }
    fill_field(line, column, width, trimmed(text), false);
}

void MSGINT(long long value) {
    MSGICK(1);
    int line = 0, column = 0, width = 0, decimals = 0;
    const std::string digits = std::to_string(value);
    if (!FINDLC(line, column, width, decimals)) {
        MSGAPP(1, digits);
        return;
    }
    // a field with decimals takes the integer over its whole width
    fill_field(line, column, width, digits, true);
}

void MSGUSE(int isev) {
    const int stars = std::clamp(isev, 0, module.mstaru);
    if (module.nlines == 0) return;
    for (int i = 0; i < module.nlines; ++i) {
        std::string out;
        if (i == 0) {
            // Blanks, stars and the closing blank total nstars + 1, the indent of the later lines,
            // so the texts align. With nstars 5 and isev 2 (mstaru at least 2) the prefix is three
            // blanks, two stars and a blank.
            out = std::string(static_cast<std::size_t>(std::max(module.nstars - stars, 0)), ' ') +
                  std::string(static_cast<std::size_t>(stars), '*') + " ";
        } else {
            out = std::string(static_cast<std::size_t>(std::max(module.nstars + 1, 0)), ' ');
        }
        out += trimmed(module.lines[static_cast<std::size_t>(i)]);
        if (out.size() > 100) out.resize(100);
        MSGWRT(out);
    }
    MSGCLR();
}

void MSGSEV(int ierr, int iwar) {
    if (iwar >= ierr) {
        report_harmless("MSGSEV", "CALL IGNORED: IWAR MUST BE < IERR. IERR:", ierr);
        return;
    }
    module.ierr = ierr;
    module.iwar = iwar;
}

void MSGLVL(std::string_view option, int) {
    if (same_padded(option, "RESET")) module.level_off.fill(false);
}

void MSGICK(int flag) {
    if (flag == 0) {
        module.initialised = true;
    } else if (!module.initialised) {
        MSGERR("MSGICK", "MESSAG HAS NOT BEEN INITIALISED", 0);
    }
}

bool FINDLC(int& line, int& column, int& width, int& decimals) {
    const int end = module.nlines * static_cast<int>(kLine);
    for (int p = std::max(module.scan, 1); p <= end; ++p) {
        const std::string& text = module.lines[static_cast<std::size_t>((p - 1) / static_cast<int>(kLine))];
        const std::size_t start = static_cast<std::size_t>((p - 1) % static_cast<int>(kLine));
        const char c = text[start];
        // A mark directly before a "$" belongs to the field: "SIZE $$" keeps its E when filled,
        // "SIZE$$" does not.
        const bool marked = is_field_mark(c) && start + 1 < kLine && text[start + 1] == '$';
        if (c != '$' && !marked) continue;
        // The field: an optional mark, a "$" run, then optionally a mark and a further "$" run.
        std::size_t k = start + (marked ? 1 : 0);
        while (k < kLine && text[k] == '$') ++k;
        decimals = 0;
        bool bad_end = false;
        if (k < kLine && is_field_mark(text[k])) {
            ++k;
            const std::size_t digits = k;
            while (k < kLine && text[k] == '$') ++k;
            // "$$$.$$" gives width 6 and decimals 2. A mark with no "$" after it gives 0 and is
            // reported, as when a sentence's full stop follows a field directly.
            decimals = static_cast<int>(k - digits);
            bad_end = decimals == 0;
        }
        line = (p - 1) / static_cast<int>(kLine) + 1;
        column = static_cast<int>(start) + 1;
        width = static_cast<int>(k - start);
        // Moves past the whole field, so a "$" in the value written there later is not taken for
        // another field.
        module.scan = p + width;
        if (bad_end) MSGERR("FINDLC", "$$ FIELD MAY NOT END WITH . E F G", column);
        return true;
    }
    report_harmless("FINDLC", "$$ FIELD NOT FOUND, J=", module.scan);
    return false;
}

void MSGERR(std::string_view routine, std::string_view text, long long value) {
    if (same_padded(routine, "NO ABORT")) {
        module.abort = false;
        return;
    }
    // Reports do not go through module.unit, so they can be written before MESSAG has set one.
    const int out = standard_output_unit();
    unit_write(out, "***** ILLEGAL USE OF \"MESSAG\" MODULE *****");
    unit_write(out, "      SUBROUTINE: " + std::string(trimmed(routine)));
    unit_write(out, "      " + std::string(text) + " " + fmt::I(value, 8));
    if (module.nlines == 0) {
        unit_write(out, "      MESSAGE BUFFER IS EMPTY.");
    } else {
        unit_write(out, "      CONTENTS OF MESSAGE BUFFER:");
        for (int i = 0; i < module.nlines; ++i) {
            const std::string_view line = trimmed(module.lines[static_cast<std::size_t>(i)]);
            unit_write(out, line.empty() ? std::string(" ") : "      " + std::string(line));
        }
    }
    unit_write(out, "");
    if (module.abort) {
        WINDUP();
        WALK();
        STOPRUN(1);
    }
    // A lifted abort covers one report only; the next misuse is fatal again unless it is lifted
    // anew.
    module.abort = true;
}

void WALK() {
    const int out = standard_output_unit();
    unit_write(out, "        ");
    unit_write(out, "        ");
    unit_write(out, " %PROGRAM WALKBACK BY AUXLIB:WALK:");
    unit_write(out, " " + std::string(33, '_'));
    unit_write(out, "        ");
    unit_write(out, " %NOT IMPLEMENTED");
}

void MSGCLR() {
    for (auto& line : module.lines) line.clear();
    module.nlines = 0;
    module.scan = 1;
}

void MSGAPP(int blanks, std::string_view text) {
    MSGICK(1);
    text = trimmed(text);
    if (module.nlines == 0) add_line("");
    std::string& last = module.lines[static_cast<std::size_t>(module.nlines - 1)];
    const std::size_t limit = static_cast<std::size_t>(std::clamp(78 - module.nstars, 0, 80));
    const std::size_t at = static_cast<std::size_t>(LENTRM(last)) + static_cast<std::size_t>(std::max(blanks, 0));
    // With nstars 5 the limit is 73: a text starting at offset 61 fits with 12 characters, and a
    // 13th forces a break.
    if (at + text.size() <= limit) {
        last.replace(at, text.size(), text);
        return;
    }
    // Break after the last blank that still fits; the rest goes on new lines.
    std::size_t cut = std::string_view::npos;
    if (at < limit) {
        const std::size_t room = limit - at;
        const std::size_t blank = text.substr(0, room).find_last_of(' ');
        if (blank != std::string_view::npos) cut = blank + 1;
    }
    // With no blank inside the room, or no room at all, the whole text goes to new lines instead
    // of being split here within a word.
    if (cut == std::string_view::npos) {
        MSGPUT(text);
        return;
    }
    last.replace(at, cut, text.substr(0, cut));
    const std::string_view rest = text.substr(cut);
    if (!trimmed(rest).empty()) MSGPUT(rest);
}

void MSGWRT(std::string_view text) {
    if (module.unit <= 0) return;
    // A negative value means not asked yet. The answer is kept, so opening or closing the unit
    // later goes unnoticed while that value stands.
    if (module.connected < 0) module.connected = unit_is_open(module.unit) ? 1 : 0;
    if (module.connected == 0) return;
    text = trimmed(text);
    std::size_t from = 0;
    while (true) {
        const std::size_t lf = text.find('\n', from);
        // A line feed splits the text into separate records, each with its own leading blank.
        const std::string_view piece = text.substr(from, lf == std::string_view::npos ? text.npos : lf - from);
        unit_write(module.unit, " " + std::string(piece));
        if (lf == std::string_view::npos) break;
        from = lf + 1;
    }
}

}  // namespace pelhor

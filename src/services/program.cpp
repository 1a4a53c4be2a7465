/*
 * Brings a run up and takes it down. PRGSTA fetches the unit pair from program_state and opens the
 * listing and the input file under names looked up in the named-value store, so OUTNAME and
 * INPNAME must be stored before those steps. A failed open goes through message boxes to STOPRUN,
 * which closes the units and settles the exit status. The out-of-memory stop leaves the same way,
 * naming the menu choice last noted.
 */
#include "services/program.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform/message_box.h"
#include "services/arguments.h"
#include "services/configuration.h"
#include "services/files.h"
#include "services/front_page.h"
#include "services/named_values.h"
#include "services/text.h"
#include "services/units.h"

namespace pelhor {

namespace {
ProgramState program_state;

// The two error boxes of a file that the start could not open, then the stop with status 1.
[[noreturn]] void refuse_start_file(std::string_view name, std::size_t box_length, int iostat) {
    // "Error opening " takes 14 characters, so a box_length of 90 leaves 76 for the name.
    // box_length must not be below 14, or the unsigned subtraction wraps round.
    std::string text = "Error opening " + std::string(name.substr(0, box_length - 14));
    ShowMessageBox(MB_ERROR, trimmed(text));
    std::string error_text(72, ' ');
    IOSTXT(iostat, error_text);
    // A batch run gets only the first box, without the text for the I/O status.
    if (ISBTCH() == 0) ShowMessageBox(MB_ERROR, trimmed(error_text));
    STOPRUN(1);
}
}  // namespace

// Also sets batch back to -1, so the next ISBTCH reads the argument again.
void ProgramState::reset() { *this = ProgramState{}; }
ProgramState& PROGRAM_DAT() { return program_state; }

void MSGUNI(int option, int& input_unit, int& output_unit) {
    if (option == 1) {
        program_state.input_unit = input_unit;
        program_state.output_unit = output_unit;
    } else if (option == 2) {
        input_unit = program_state.input_unit;
        output_unit = program_state.output_unit;
    }
}

int standard_output_unit() { return program_state.output_unit; }

void PRGNAM(std::string_view option, std::string& name) {
    if (!option.empty() && (option[0] == 'P' || option[0] == 'p')) {
        if (LENTRM(name) > 0) program_state.program_name = fixed(name, 20);
    } else {
        assign_fixed(name, program_state.program_name);
    }
}

void PRGSTA(std::string_view program_name, std::string_view title, std::string_view version,
            std::string_view update, std::string_view notes, std::string_view release_date,
            std::string_view style) {
    int input_unit = 0, output_unit = 0;
    MSGUNI(2, input_unit, output_unit);
    std::string name(program_name);
    PRGNAM("PUT", name);
    CFGRED(99, trimmed(program_name));
    OPNLIS(program_name, output_unit);
    OPNINP(program_name, input_unit);
    FRONTPG(output_unit, program_name, title, version, update, notes, release_date, style);

    // The installation name: the words of the entry joined by single blanks, at most 80 characters.
    std::vector<std::string> values(40, std::string(132, ' '));
    int count = 0;
    CFGGET("GET", "INSTALLATION", values, 40, count);
    std::string installation = fixed(values[0], 80);
    for (int i = 1; i < count && i < static_cast<int>(values.size()); ++i) {
        const int used = LENTRM(installation);
        // Another word needs a blank and at least one character of room. With 70 columns used,
        // room is 9, so a 12-letter word fills columns 72 to 80 with its first 9 letters and the
        // loop ends.
        if (used + 2 > 80) break;
        const std::string_view word = trimmed(values[static_cast<std::size_t>(i)]);
        const std::size_t room = 80 - static_cast<std::size_t>(used) - 1;
        installation.replace(static_cast<std::size_t>(used) + 1, std::min(room, word.size()),
                             word.substr(0, room));
        if (word.size() > room) break;  // cut at column 80; later words are dropped
    }
    // A blank result is not stored, so a value already held under INSTALLATION stays.
    if (LENTRM(installation) > 0) namval_put("INSTALLATION", installation);
}

void OPNLIS(std::string_view program_name, int output_unit) {
    std::string name(90, ' ');
    NAMVAL("GET", "OUTNAME", name);
    int iostat = 0;
    std::string opened;
    if (LENTRM(name) == 0) {
        std::string file(255, ' ');
        FILNAM("", trimmed(program_name), ".MLG", file);
        // The composed name is kept for the error text only; the open below gets the separate
        // parts.
        opened = std::string(trimmed(file));
        OPNFMT(output_unit, "", trimmed(program_name), ".MLG", "NEW", iostat);
    } else if (trimmed(name) == "NOOPEN") {
        return;
    } else {
        opened = std::string(trimmed(name));
        // The file may be connected on a unit other than output_unit; that counts too. Unit 0 is a
        // valid number, hence the test against -1 by ">= 0".
        if (unit_of_file(opened) >= 0) return;  // already connected: leave it as it is
        OPNFMT(output_unit, "", opened, "", "NEW", iostat);
    }
    if (iostat != 0) refuse_start_file(opened, 90, iostat);
}

void OPNINP(std::string_view, int input_unit) {
    std::string name(256, ' ');
    NAMVAL("GET", "INPNAME", name);
    if (LENTRM(name) == 0) return;
    int iostat = 0;
    OPNSEQ(input_unit, "", trimmed(name), "", "READ", "FORMATTED", iostat);
    if (iostat != 0) refuse_start_file(trimmed(name), 256, iostat);
}

int ISBTCH() {
    if (program_state.batch < 0) {
        std::string mode(10, ' ');
        int status = 0;
        GetArgStringF("RUN-MODE", mode, status);
        UPCSIP(mode);
        program_state.batch = same_padded(mode, "BATCH") ? 1 : 0;
    }
    return program_state.batch;
}

void OPNFMT(int unit, std::string_view directory, std::string_view name, std::string_view extension,
            std::string_view status, int& iostat) {
    const std::string_view keyword = LENTRM(status) == 0 ? std::string_view("PRINT") : status;
    OPNSEQ(unit, directory, name, extension, keyword, "FORMATTED", iostat);
}

void CLSUNI(int unit, int& iostat) { iostat = unit_close(unit); }

// Units still open are closed as abandoned: a file being replaced whole keeps its old contents
// unless it was closed before this call.
void STOPRUN(int status) {
    // a file cut short by a full disk or a size limit is a failed run: say which, on standard error
    // (the listing may be the very file that failed)
    const std::vector<UnitFailure> failures = unit_close_all();
    for (const UnitFailure& f : failures) {
        const std::string name = f.file.empty() ? "standard output" : f.file;
        ShowMessageBox(MB_ERROR, "Failed to write " + name + ": " + iostat_text(f.iostat));
    }
    // A write failure turns status 0 into 2, while a status that already reports an error, such as
    // 1, is passed on unchanged.
    std::exit(failures.empty() || status != 0 ? status : 2);
}

namespace {
char activity[160] = "the start of the run";
}  // namespace

// Both texts are cut at 70 characters, so with quotes, blank and brackets the result has at most
// 145 and fits the buffer. The explicit precisions are needed because a string_view need not end
// in a NUL.
void note_activity(std::string_view menu, std::string_view option) {
    const auto menu_length = static_cast<int>(std::min<std::size_t>(menu.size(), 70));
    const auto option_length = static_cast<int>(std::min<std::size_t>(option.size(), 70));
    std::snprintf(activity, sizeof activity, "\"%.*s\" (%.*s)", option_length, option.data(), menu_length,
                  menu.data());
}

// The view shows the shared buffer itself, so a later note_activity changes what it reads.
std::string_view current_activity() { return activity; }

void stop_out_of_memory() {
    // no memory is asked for here: the text is put together in a buffer of its own
    char text[240];
    std::snprintf(text, sizeof text, " ***** ERROR: not enough memory for %s: the run ends", activity);
    unit_write(standard_output_unit(), text);
    // unit_is_terminal is true for the standard units, so the copy on standard error is written
    // when the listing goes elsewhere. It starts at text + 1 to drop the carriage-control blank.
    if (!unit_is_terminal(standard_output_unit())) {
        std::fputs(text + 1, stderr);
        std::fputc('\n', stderr);
    }
    STOPRUN(2);
}

void WINDUP() { unit_write(standard_output_unit(), " ***** WINDUP DUMMY ROUTINE CALLED"); }

}  // namespace pelhor

/*
 * Writes errors and warnings to a unit and prepares the dialogue for what follows. ERRLIN and
 * ERRTXT raise the shared error flag for an error and pass the text to PELERR, which by itself
 * leaves that flag alone; the flag then stays up until ERRCLR. After an error PELERR either stops
 * a failed long-term batch pass or sets the switches so that a later WAITRET can hold the screen.
 */
#include "model/error_reporter.h"

#include <array>

#include "dialogue/lines.h"
#include "dialogue/macros.h"
#include "dialogue/switches.h"
#include "model/io_units.h"
#include "model/long_term_store.h"
#include "model/statpar.h"
#include "platform/message_box.h"
#include "services/format.h"
#include "services/program.h"
#include "services/text.h"
#include "services/units.h"

namespace pelhor {

namespace {

constexpr std::size_t max_name = 40;
// With the leading blank that write_message_lines adds, a full piece makes a line of 80
// characters.
constexpr std::size_t max_line = 79;

// A line longer than 79 characters goes on over further lines, broken at the last blank that fits
// (inside a long word at 79): cut, a message lost the file name or the system's reason at its end.
void write_message_lines(std::span<const std::string> lines, int unit) {
    for (const auto& line : lines) {
        std::string_view text = trimmed(line);
        if (text.empty()) continue;
        while (!text.empty()) {
            std::size_t piece = text.size();
            std::size_t next = piece;
            if (text.size() > max_line) {
                // The search includes position 79, since a blank there means that exactly 79
                // characters fit. For a text of 100 characters whose last blank in reach is at 70,
                // the piece is 0 to 69 and the rest starts at 71. A blank at position 0 is not
                // used, as it would give an empty piece.
                const std::size_t blank = text.find_last_of(' ', max_line);
                piece = next = max_line;
                if (blank != std::string_view::npos && blank > 0) {
                    piece = blank;
                    next = blank + 1;
                }
            }
            std::string shown(1, ' ');
            shown.append(trimmed(text.substr(0, piece)));
            unit_write(unit, shown);
            // At least one character is taken off each time, so the loop ends.
            text = text.substr(next);
            while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
        }
    }
}

// An error in a pass of a long-term batch run ends the run, naming the environment record and the
// error: the pass's macro would otherwise stop being read and the next question take the answer
// file's end for its answer ("The answers have run out").
void end_failed_pass(const std::string& who, std::span<const std::string> lines, int unit) {
    // Unless all four conditions for a failing batch pass hold, the function returns and PELERR
    // carries on as for an ordinary error.
    if (LTS_DAT.longterm != 1 || LTS_DAT.pass_record.empty() || TEPUGSW(SW_BATCH) <= 0 || TEPUMGD.level > 0) return;
    std::string failure = "The pass of " + LTS_DAT.pass_record + " failed in " + who;
    std::string_view first;
    // The first line with text gives the reason; if all are blank, the message ends with the name
    // of the reporting routine.
    for (const auto& l : lines)
        if (first = stripped(l); !first.empty()) break;
    if (!first.empty()) failure += ": " + std::string(first);
    const int out = TEPUGSW(SW_TERM_OUT);
    write_message_lines(std::array<std::string, 1>{"*** " + failure + " ***"}, out);
    // The message also goes to the report's own unit, but not twice to the same one and not to a
    // unit that is closed.
    if (unit != out && unit_is_open(unit)) write_message_lines(std::array<std::string, 1>{"*** " + failure + " ***"}, unit);
    unit_write(out, " The batch run ends (exit status 2)");
    ShowMessageBox(MB_ERROR, failure);
    STOPRUN(2);
}

}  // namespace

void PELERR(std::string_view name, std::optional<int> number, std::span<const std::string> lines,
            int severity, int unit) {
    std::string_view shown = trimmed(name);
    // Names are cut to 40 characters, while the message text is wrapped and not cut.
    if (shown.size() > max_name) shown = shown.substr(0, max_name);
    const std::string who(shown);

    switch (severity) {
    case SEV_ERROR:
        unit_write(unit, "");
        if (number)
            unit_write(unit, " *********** ERROR" + fmt::I(*number, 3) + " in " + who + " ************");
        else
            unit_write(unit, " *********** ERROR in " + who + " ************");
        write_message_lines(lines, unit);
        break;
    // This heading carries no number, so a number passed with this severity is not shown.
    case SEV_RETURNED:
        unit_write(unit, "");
        unit_write(unit, " ********** ERROR in " + who + " *************");
        unit_write(unit, " Returned from lower level");
        write_message_lines(lines, unit);
        break;
    case SEV_WARNING:
        unit_write(unit, "");
        if (number)
            unit_write(unit, " ********** WARNING" + fmt::I(*number, 3) + " from " + who + " ************");
        else
            unit_write(unit, " *********** WARNING from " + who + " ************");
        write_message_lines(lines, unit);
        break;
    default:
        // An unknown severity writes its code in place of the message lines.
        unit_write(unit, "PELERR: WRONG ERROR SEVERITY CODE:" + fmt::I(severity, 5) + " !");
        break;
    }
    unit_write(unit, "");

    if (severity == SEV_ERROR) {
        // This comes before the switches are changed, because it may end the program.
        end_failed_pass(who, lines, unit);
        // the user must see the error before the next question: wait, and answer from the terminal
        TEPUSSW(SW_WAIT, 1);
        TEPUSSW(SW_REPLAY, 0);
    }
}

void PELERR(std::string_view name, std::optional<int> number, std::string_view line, int severity,
            int unit) {
    // The span passed on points into this local array, which lives until the call returns.
    const std::string one[1] = {std::string(line)};
    PELERR(name, number, one, severity, unit);
}

void ERRLIN(std::string_view name, std::string_view text, int severity) {
    // The flag is raised first, because PELERR may not come back.
    if (severity == SEV_ERROR) ERRSET();
    PELERR(name, std::nullopt, text, severity, IOUNITS.message);
}

void ERRTXT(std::string_view name, std::span<const std::string> lines, int severity) {
    if (severity == SEV_ERROR) ERRSET();
    PELERR(name, std::nullopt, lines, severity, IOUNITS.message);
}

int ERRGET() { return STATPAR.IERRFL; }

void ERRSET() { STATPAR.IERRFL = 1; }

int ERRCLR() {
    STATPAR.IERRFL = 0;
    return 0;
}

void WAITRET(int input_unit, int output_unit, int mode) {
    // A batch run never waits here, even after PELERR has set the wait switch.
    if (TEPUGSW(SW_WAIT) == 0 || TEPUGSW(SW_BATCH) > 0) return;
    if (mode == 1) TEPUWRL("$", output_unit, std::string(1, ' ').append(fixed("Press <return> to continue", 30)).append(" :"));
    const std::string pick[1] = {"CONTINUE"};
    std::string answer(30, ' ');
    int status = 0;
    TEPURL(input_unit, pick, 1, answer, status);
    // Text typed at the prompt is not acted on; in mode 1 it is shown back, so the user knows to
    // enter it again.
    if (mode == 1 && status == 0 && !trimmed(answer).empty()) {
        TEPUWRL(" ", output_unit, "     The following input ignored:");
        TEPUWRL(" ", output_unit, std::string(1, ' ').append(trimmed(answer)));
    }
}

void GETFSW(int& ifile, int& iresu) {
    ifile = TEPUGSW(SW_FILE);
    iresu = TEPUGSW(SW_RESULT);
}

}  // namespace pelhor

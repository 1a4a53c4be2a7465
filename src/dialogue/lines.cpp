#include "dialogue/lines.h"

#include <cstdio>

#include "dialogue/parsing.h"
#include "dialogue/switches.h"
#include "dialogue/graphics_dialogue.h"
#include "platform/message_box.h"
#include "services/arguments.h"
#include "services/files.h"
#include "services/program.h"
#include "services/text.h"
#include "services/units.h"

namespace pelhor {

LineIo TEPULIO;

InterfaceMode interface_mode_from_arguments() {
    std::string value(20, ' ');
    int status = 0;
    GetArgStringF("INTERFACE", value, status);
    return same_padded(value, "LINE") ? InterfaceMode::line : InterfaceMode::graphics;
}

namespace {

void open_input_file() {
    int iostat = 0;
    OPNSEQ(TEPUSW[SW_TERM_IN], "", "PELHOR", ".INP", "READ", "FORMATTED", iostat);
    if (iostat != 0) {
        ShowMessageBox(MB_ERROR, " COULD NOT OPEN PELHOR.INP");
        TEPUWRL(" ", TEPUSW[SW_TERM_OUT], " COULD NOT OPEN PELHOR.INP");
        // a run without its input cannot start: this is a failure, not a normal end
        STOPRUN(1);
    }
    TEPULIO.input_open = true;
}

}  // namespace

void TEPURL(int unit, std::span<const std::string> pick_items, int pick_count, std::string& answer, int& status) {
    if (TEPULIO.reader == InterfaceMode::undetermined) TEPULIO.reader = interface_mode_from_arguments();
    if (TEPULIO.reader == InterfaceMode::line && !TEPULIO.input_open) open_input_file();
    status = 0;
    answer.assign(answer.size(), ' ');
    const bool from_file = unit != TEPUSW[SW_TERM_IN] || TEPULIO.reader == InterfaceMode::line;
    if (!from_file) {
        const int items = std::min(pick_count, static_cast<int>(pick_items.size()));
        const int item_length = items > 0 ? static_cast<int>(pick_items[0].size()) : 0;
        TEPUGRD(answer, " ", pick_items.first(static_cast<std::size_t>(std::max(items, 0))), item_length, items, 0,
                status);
        return;
    }
    std::string record;
    const int iostat = unit_read(unit, record);
    const bool answer_file = unit == TEPUSW[SW_TERM_IN];
    if (answer_file && (iostat == 0 || iostat == IOS_RECORD_LENGTH)) ++TEPULIO.input_line;
    // a line too long to be an answer is refused whole: its rest would otherwise answer the next question
    if (iostat == IOS_RECORD_LENGTH) unit_skip_record(unit);
    // a line longer than the answer field is cut; who must not take a cut answer asks (file names)
    TEPULIO.answer_cut = iostat == 0 && LENTRM(record) > static_cast<int>(answer.size());
    if (iostat == 0) assign_fixed(answer, record);
    if (iostat == IOS_EOF) {
        // only the terminal input can be exhausted: the end of a macro file ends its level, however
        // often a macro is replayed
        if (answer_file) ++TEPULIO.eof_count;
        status = 1;
        TEPULIO.error_count = 0;
    } else {
        TEPULIO.eof_count = 0;
        if (iostat > 0) {
            status = -iostat;
            ++TEPULIO.error_count;
        } else {
            TEPULIO.error_count = 0;
        }
    }
    // a file that keeps failing would be asked again without end: stop as for an exhausted input
    if (TEPULIO.eof_count > 20 || TEPULIO.error_count > 20) {
        std::fputs("\n\n     Program terminated by routine TEPURL\n\n", stdout);
        std::fflush(stdout);
        // the input is exhausted: end through the orderly close of every unit, as a failure
        STOPRUN(1);
    }
}

void TEPUWRL(std::string_view control, int unit, std::string_view text) {
    if (TEPULIO.writer == InterfaceMode::undetermined) TEPULIO.writer = interface_mode_from_arguments();
    std::size_t length = static_cast<std::size_t>(LENTRM(text));
    if (length == 0) {
        text = " ";
        length = 1;
    }
    const std::string_view c = trimmed(control);
    if (c == "CLEAR") return;
    const std::string_view line = text.substr(0, length);
    if (unit != TEPUSW[SW_TERM_OUT]) {
        unit_write(unit, line);
        return;
    }
    if (TEPULIO.writer == InterfaceMode::line) {
        if (c == "$") {
            std::string prompt(line);
            prompt += ' ';
            unit_write_partial(unit, prompt);
        } else {
            unit_write(unit, line);
        }
        return;
    }
    // terminal dialogue: first move what was written directly on the unit into the dialogue
    if (unit_is_open(unit) && !unit_is_terminal(unit)) {
        unit_endfile(unit);
        unit_rewind(unit);
        std::string record;
        while (unit_read_fixed(unit, record, 132) == 0) TEPUGWR(0, 0, record);
        unit_rewind(unit);
        unit_endfile(unit);
    }
    TEPUGWR(c == "$" ? -1 : 0, 0, line);
}

void TEPUWBL(int blank_before, int blank_after, int line_count, std::span<const std::string> lines) {
    if (TEPUSW[SW_REPLAY] == 1 && TEPUSW[SW_DISPLAY] == 0) return;
    const int out = TEPUSW[SW_TERM_OUT];
    for (int i = 0; i < blank_before; ++i) TEPUWRL(" ", out, " ");
    const int count = std::min(line_count, static_cast<int>(lines.size()));
    for (int i = 0; i < count; ++i) {
        const std::string& l = lines[static_cast<std::size_t>(i)];
        const int len = std::max(TEPULEN(l, static_cast<int>(l.size())), 1);
        TEPUWRL(" ", out, " " + l.substr(0, static_cast<std::size_t>(len)));
    }
    for (int i = 0; i < blank_after; ++i) TEPUWRL(" ", out, " ");
}

}  // namespace pelhor

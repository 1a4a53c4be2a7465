#include "datafile/message_log.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "datafile/control.h"
#include "platform/system.h"
#include "services/format.h"
#include "services/messag.h"
#include "services/text.h"
#include "services/units.h"

namespace pelhor {

using fmt::I;

namespace {

constexpr const char* LOG_FILE = "TUVELD.MLG";

void log_warning(const char* what) {
    dhs_print("");
    dhs_print("");
    dhs_print(std::string(" *** WARNING ***  \"CMSG00\" WAS NOT ABLE TO ") + what + " THE MESSAGE FILE \"" + LOG_FILE + "\".");
    WALK();
}

// Appends one line to the log file on the log unit: opened OLD (positioned after its last line) or
// else NEW, written, ended and closed again. False, after the warning, when the file could not be
// opened or closed.
bool append_to_log(int unit, const std::string& line) {
    // a unit already in use elsewhere is not taken over: its file would be closed
    if (unit_is_open(unit)) {
        log_warning("OPEN");
        return false;
    }
    UnitOpen spec;
    spec.file = LOG_FILE;
    spec.status = "OLD";
    if (unit_open(unit, spec) == 0) {
        std::string record;
        while (unit_read(unit, record) == 0) {
        }
        unit_backspace(unit);
    } else {
        spec.status = "NEW";
        if (unit_open(unit, spec) != 0) {
            log_warning("OPEN");
            return false;
        }
    }
    bool ended = true;
    if (unit_write(unit, line) == 0) ended = unit_endfile(unit) == 0;
    const bool closed = unit_close(unit) == 0;
    if (!ended || !closed) {
        log_warning("CLOSE");
        return false;
    }
    return true;
}

}  // namespace

void CMSG00(std::string_view text) {
    const int unit = DHS_DAT().message_log_unit;
    if (unit <= 0) {
        dhs_print(" ROUTINE CMSG00 CALLED:");
        dhs_print(" " + std::string(text));
        return;
    }
    const ClockReading t = clock_now();
    const std::string line = " " + std::string(text) + " DATE" + I(t.day, 3) + "/" + I(t.month, 2, 2) + "-" + I(t.year, 4) +
                             " TIME" + I(t.hour, 3) + ":" + I(t.minute, 2, 2) + ":" + I(t.second, 2, 2);
    if (append_to_log(unit, line)) dhs_print(line);
}

int MSGA00(std::string_view text) {
    const std::string line = " " + fixed(text, 120);
    dhs_print(line);
    const int unit = DHS_DAT().message_log_unit;
    if (unit <= 0) {
        dhs_print(" ROUTINE MSGA00 CALLED:");
        return 0;
    }
    append_to_log(unit, line);
    return 0;
}

void CMSI00(int nchar, std::span<const std::int32_t> imsg) {
    std::string line(120, ' ');
    // one record of at most 15 words: 60 characters
    const int held = static_cast<int>(std::min<std::size_t>(imsg.size(), 15)) * 4;
    const int n = std::clamp(nchar, 0, held);
    if (n > 0) std::memcpy(line.data(), imsg.data(), static_cast<std::size_t>(n));
    CMSG00(line);
}

int MSGW00(int, int, int, int) {
    dhs_print(" DUMMY ROUTINE MSGW00 CALLED:");
    return 0;
}

void send_to_message_log(std::string_view line) {
    if (DHS_DAT().message_log_unit > 0) CMSG00(line);
}

}  // namespace pelhor

/*
 * Turns an error code into the package's error block, reports it and decides whether the program
 * goes on. KVERR fills in the number, severity and offending value; the routine, call and argument
 * numbers must already stand in the block, put there by KVENTR and the calling routine. KVRNGE is
 * the range check in front of it, and KVERRB prints the block through KVMSGL in report order, not
 * storage order.
 */
#include "graphics/core/errors.h"

#include <string>

#include "graphics/core/diagram/diagram_state.h"
#include "graphics/core/driver_interface.h"
#include "graphics/core/package_state.h"
#include "graphics/core/pictures.h"
#include "services/format.h"
#include "services/program.h"
#include "services/units.h"

namespace pelhor {

void KVMSGL(std::string_view label, int length, int value) {
    int input = 0, output = 0;
    MSGUNI(2, input, output);
    // A negative length gives an empty label, and one beyond the label is cut to it.
    const std::size_t n = length < 0 ? 0 : std::min(label.size(), static_cast<std::size_t>(length));
    unit_write(output, " " + std::string(label.substr(0, n)) + " " + fmt::I(value, 10));
}

void KVERRB(const std::array<int, 7>& block) {
    KVMSGL("**KAVI ERROR   ", 15, block[0]);
    KVMSGL("* SEVERITY     ", 15, block[3]);
    KVMSGL("* CALL NO.     ", 15, block[4]);
    KVMSGL("* ROUTINE NO.  ", 15, block[1]);
    KVMSGL("* ARGUMENT NO. ", 15, block[2]);
    KVMSGL("* VALUE        ", 15, block[5]);
    KVMSGL("**KAVI VERSION ", 15, block[6]);
}

void KVTRAC(std::array<int, 7>& block) { diagram_trace(block); }

int KVERR(int code, int value) {
    KAVCTL.error_value() = value;
    // Code 113 becomes error 11 with severity 3.
    KAVCTL.error_number() = code / 10;
    KAVCTL.severity() = code % 10;
    // what was drawn so far reaches the device before the report
    if (KAVCTL.open_picture != 0 && KAVCTL.current_slot >= 1) KVDCMD(0, 71);
    KVTRAC(KAVCTL.error_block);
    if (KAVCTL.severity() >= 3) {
        // a second fatal error while the devices are being closed ends the run at once, so the
        // close-down cannot recurse
        if (KAVCTL.closing_down == 0) {
            KAVCTL.closing_down = 1;
            KVCLAL();
        }
        STOPRUN(1);
    }
    return value;
}

int KVRNGE(int value, int low, int high) {
    if (value < low || value > high) return KVERR(kavi_error::ILLEGAL_ARGUMENT, value);
    return value;
}

}  // namespace pelhor

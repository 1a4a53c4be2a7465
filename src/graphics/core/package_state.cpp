#include "graphics/core/package_state.h"

#include <numeric>

#include "graphics/core/devices.h"
#include "graphics/core/diagram/diagram_state.h"
#include "graphics/core/errors.h"
#include "graphics/core/pictures.h"

namespace pelhor {

KavCtl KAVCTL;
KavDev KAVDEV;
KavOpt KAVOPT;
KavBuf KAVBUF;
std::array<std::int32_t, 128> KAVASC{};

void kavi_reset() {
    KAVCTL.reset();
    KAVDEV.reset();
    KAVOPT.reset();
    KAVBUF.reset();
    KAVASC.fill(0);
    KAVDIA.reset();
}

void KVINIT() {
    std::iota(KAVASC.begin(), KAVASC.end(), 0);
    // text, marker and fill defaults and the control block's start values (the call counter starts
    // again at 0); the national-character flags come with the stroke fonts
    KAVCTL.reset();
    KAVCTL.initialised = 1;
    KAVOPT.reset();
    // instructions go to the device only: pictures are not retained
    KAVDEV.send_to_device = 1;
    KAVDEV.storage_switches = {0, 0};
    KVDTAB();
}

int KVENTR(int routine, int state_class) {
    if (KAVCTL.initialised == 0) {
        KAVCTL.initialised = 1;
        KVINIT();
    }
    KAVCTL.routine_number() = routine;
    ++KAVCTL.call_number();
    KAVCTL.argument_number() = 0;
    KAVCTL.error_number() = 0;
    if (state_class < 0) return 1;
    if (state_class == 0) {
        if (KAVCTL.open_picture != 0) return 1;
        if (KAVCTL.no_picture_warned != 1) {
            KVERR(kavi_error::NO_PICTURE, 0);
            KAVCTL.no_picture_warned = 1;
        }
        return 0;
    }
    if (KAVCTL.current_slot < 1 && state_class != 3) {
        if (KAVCTL.current_slot == 0) KVERR(kavi_error::NO_DEVICE, KAVCTL.current_slot);
        KAVCTL.current_slot = -1;
        return 0;
    }
    if (KAVCTL.open_picture != 0 && state_class != 1) {
        KVERR(kavi_error::PICTURE_OPEN, KAVCTL.open_picture);
        KVENDP();
    }
    return 1;
}

void KAVI() {
    // the diagram layer starts again from its defaults at its next routine
    KAVDIA.first_call = 0;
    KAVDIA.initialised = 0;
    KAVCTL.initialised = 0;
    KVENTR(kavi_routine::KAVI, -1);
}

}  // namespace pelhor

#include "graphics/core/pictures.h"

#include <array>
#include <cstdint>
#include <span>

#include "graphics/core/driver_interface.h"
#include "graphics/core/errors.h"
#include "graphics/core/package_state.h"

namespace pelhor {

namespace {

constexpr int PICTURE_MAX = 268435455;  // 2^28 - 1: the number must fit the instruction word

void send_picture_command() {
    for (int k = 1; k <= 6; ++k) KAVBUF.param[static_cast<std::size_t>(k)] = 0;
    KVDCMD(6, CMD_PICTURE);
}

// Window (item 11) or viewport (item 9) as width and centre per axis.
void emit_width_and_centre(int item, const std::array<float, 3>& width, const std::array<float, 3>& centre) {
    const std::array<float, 6> words{width[0], centre[0], width[1], centre[1], width[2], centre[2]};
    KVEMID(4, item, std::span<const float>(words), 6);
}

void send_word(std::int32_t word) {
    KAVBUF.words[0] = word;
    KAVBUF.count = 1;
    KVSEND();
}

}  // namespace

void BGNPIC(int n) {
    if (!KVENTR(kavi_routine::BGNPIC, 2)) return;
    KAVCTL.argument_number() = 1;
    KVRNGE(n, 1, PICTURE_MAX);
    KAVCTL.open_picture = n;
    if (KAVCTL.viewport_dimensions > 0) emit_width_and_centre(9, KAVCTL.viewport_width, KAVCTL.viewport_centre);
    if (KAVCTL.window_dimensions > 0) emit_width_and_centre(11, KAVCTL.window_width, KAVCTL.window_centre);
    const auto slot = static_cast<std::size_t>(KAVCTL.current_slot - 1);
    for (int k = 1; k <= 6; ++k) KAVBUF.param[static_cast<std::size_t>(k)] = 0;
    // a device that draws only pictures held in package storage cannot draw this one
    if (KAVDEV.slot_record[slot][0] == 1) KVERR(kavi_error::UNDEFINED_FACILITY, n);
    KVDCMD(6, CMD_PICTURE);
    // the picture number fills the item and count fields of the word (28 bits)
    send_word(static_cast<std::int32_t>(10u + 16u * static_cast<std::uint32_t>(n)));
    KAVCTL.no_picture_warned = 0;
    KAVCTL.font_language_changed = 1;
    KAVCTL.body_changed = 1;
    KAVCTL.justification_changed = 1;
    KAVCTL.marker_size_changed = 1;
    KAVCTL.last_line_code = 1;
    const int pen = KAVCTL.attributes.slot_pens[slot][1];
    if ((KAVDEV.slot_record[slot][2] & 1) == 0 && pen != 0) KVEMIA(8, 3, pen);
    // the current point starts at the user origin: in window coordinates the translation column
    KAVCTL.current_point = {0.0f, 0.0f, 0.0f};
    const auto& t = KAVCTL.total_transformation;
    KAVCTL.current_point_h = {t(1, 4), t(2, 4), t(3, 4), t(4, 4)};
    KAVCTL.pending_move = 1;
}

void ENDPIC() {
    if (!KVENTR(kavi_routine::ENDPIC, 0)) return;
    KVENDP();
}

void KVENDP() {
    send_word(10);
    KAVCTL.open_picture = 0;
    KAVCTL.no_picture_warned = -1;
    send_picture_command();
}

void KVCLAL() {
    if (KAVCTL.initialised == 0) return;
    if (KAVCTL.open_picture != 0) {
        KAVCTL.open_picture = 0;
        if (KAVCTL.current_slot >= 1) send_word(10);
    }
    for (int s = 1; s <= 4; ++s) {
        const int driver = KAVDEV.slot_driver[static_cast<std::size_t>(s - 1)];
        if (driver == 0) continue;
        // made current without the flush of a normal selection
        KAVCTL.current_slot = s;
        KAVDEV.current_driver = driver;
        KAVDEV.current_type = KAVDEV.type_of_driver[static_cast<std::size_t>(driver)];
        KVEMIA(8, 4, 255);
        KVDRSW(DRIVER_RELEASE);
        KAVDEV.slot_driver[static_cast<std::size_t>(s - 1)] = 0;
    }
    KAVDEV.current_type = -1;
    KAVDEV.current_driver = 0;
    KAVCTL.current_slot = 0;
    KAVCTL.initialised = 0;
}

}  // namespace pelhor

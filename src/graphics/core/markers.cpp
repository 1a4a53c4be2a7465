/*
 * Draws markers at the current point and keeps their size. MSIZE only stores and flags the size;
 * the next MARKER that passes the window test sends it ahead of the type. MARKER shares the
 * current point and pending move with the line routines.
 */
#include "graphics/core/markers.h"

#include <array>

#include "graphics/core/driver_interface.h"
#include "graphics/core/errors.h"
#include "graphics/core/lines.h"
#include "graphics/core/package_state.h"

namespace pelhor {

void MARKER(int type) {
    if (!KVENTR(kavi_routine::MARKER, 0)) return;
    auto& k = KAVCTL;
    k.argument_number() = 1;
    KVRNGE(type, 0, 255);
    const auto& h = k.current_point_h;
    const std::array<float, 3> m{h[0] / h[3], h[1] / h[3], h[2] / h[3]};
    // a marker outside the window sends nothing at all, not even the size
    if (k.clipping != 0 && ((k.window_dimensions != 2 && h[3] < 1.0e-6f) || KVOUTC(m) != 0)) return;
    if (k.marker_size_changed != 0) {
        const std::array<float, 1> size{k.marker_size};
        KVEMID(4, 6, std::span<const float>(size), 1);
        k.marker_size_changed = 0;
    }
    if (k.pending_move != 0) {
        KVEMID(5, 1, std::span<const float>(m), 3);
        // The pen now stands at the current point, so a following line needs no move.
        k.pending_move = 0;
    }
    KVEMIA(8, 0, type);
}

void MSIZE(float size) {
    if (!KVENTR(kavi_routine::MSIZE, -1)) return;
    KAVCTL.argument_number() = 1;
    // Written as a negation so that NaN is refused too. The bound keeps the conversion to int in
    // range: -2.5 is reported as -2, NaN as -9999.
    if (!(size >= 0.0f)) {
        KVERR(kavi_error::ILLEGAL_ARGUMENT_WARNING, size > -1.0e9f ? static_cast<int>(size) : -9999);
        return;
    }
    KAVCTL.marker_size = size;
    KAVCTL.marker_size_changed = 1;
}

void DATMAR(float& size) {
    if (!KVENTR(kavi_routine::DATMAR, -1)) return;
    size = KAVCTL.marker_size;
}

}  // namespace pelhor

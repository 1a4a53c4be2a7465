#include "graphics/drivers/array_device.h"

#include <algorithm>
#include <array>

#include "graphics/core/driver_interface.h"
#include "graphics/core/package_state.h"

namespace pelhor {

void DRV01(int& function) {
    if (function != DRIVER_COMMAND) return;  // nothing is captured while no array is attached
    auto& p = KAVBUF.param;
    switch (KAVBUF.command & 63) {
    case 0:  // open: retention 1, no device text, direct colour
        p[4] = 1;
        p[5] = 0;
        p[6] = 1;
        break;
    case 1: {  // info
        KAVBUF.words[7] = 1;
        KAVBUF.words[15] = 5;
        static constexpr std::array<float, 6> reals{1.0f, 1.0f, 10000.0f, 1.0f, 0.00001f, 1.0f};
        const int nr = std::clamp(p[3], 0, 6);
        for (int k = 1; k <= nr; ++k) KAVBUF.set_real(k, reals[static_cast<std::size_t>(k - 1)]);
        break;
    }
    default: break;
    }
}

}  // namespace pelhor

/*
 * Takes the instruction in KAVBUF apart for a driver and keeps the linear mapping that its points
 * go through; reads beyond the data give 0 instead of failing.
 */
#include "graphics/drivers/file_device.h"

#include <algorithm>
#include <bit>

#include "graphics/core/package_state.h"

namespace pelhor {

float DriverInstruction::real(int k) const {
    return k >= 0 && static_cast<std::size_t>(k) < data.size() ? std::bit_cast<float>(data[static_cast<std::size_t>(k)])
                                                               : 0.0f;
}

int packed_character(std::span<const std::int32_t> data, int k) {
    if (k < 0 || static_cast<std::size_t>(k / 2) >= data.size()) return 0;
    const std::int32_t word = data[static_cast<std::size_t>(k / 2)];
    return (k % 2 == 0 ? word >> 8 : word) & 255;
}

DriverInstruction current_instruction() {
    DriverInstruction in;
    // At least 1, so that the data length count - 1 is not negative.
    in.count = std::clamp(KAVBUF.count, 1, static_cast<int>(KAVBUF.words.size()));
    in.word = KAVBUF.words[0];
    in.group = in.word & 15;
    in.item = (in.word >> 4) & 15;
    in.p = in.word >> 8;
    in.data = std::span<const std::int32_t>(KAVBUF.words.data() + 1, static_cast<std::size_t>(in.count - 1));
    return in;
}

void DeviceMapping::update(float side) {
    // Puts the window's centre on the viewport's; the window extents must not be 0. Window extent
    // 2 and centre 1 on the full viewport with side 100 give a = 50, b = 0.
    a = viewport[0] / window[0] * side;
    b = viewport[1] * side - window[1] * a;
    c = viewport[2] / window[2] * side;
    d = viewport[3] * side - window[3] * c;
    stale = false;
}

void DeviceMapping::set(const DriverInstruction& in, float side) {
    if (in.item == 8 || in.item == 9) {
        for (int k = 0; k < 4; ++k) viewport[static_cast<std::size_t>(k)] = in.real(k);
        stale = true;
    } else if (in.item == 10 || in.item == 11) {
        for (int k = 0; k < 4; ++k) window[static_cast<std::size_t>(k)] = in.real(k);
        update(side);
    }
}

}  // namespace pelhor

// What the file drivers share: the instruction in the package's buffer taken apart, and the mapping of
// the package's unit square through its window and viewport onto the device.
#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace pelhor {

struct DriverInstruction {
    std::int32_t word = 0;    // the instruction word: group in bits 0-3, item in bits 4-7, argument above
    int group = 0, item = 0, p = 0;
    int count = 1;            // words of the instruction, the instruction word included
    std::span<const std::int32_t> data;
    // Data word k (from 0) as a real; 0 beyond the instruction.
    float real(int k) const;
};
// The instruction in KAVBUF.
DriverInstruction current_instruction();

// Character k (from 0) of a text packed two to a word, high byte first: 0-255, 0 beyond the data.
int packed_character(std::span<const std::int32_t> data, int k);

// Window and viewport as (extent x, centre x, extent y, centre y); X = a x + b, Y = c y + d on a device
// whose unit square measures `side`.
struct DeviceMapping {
    std::array<float, 4> window{1, 0.5f, 1, 0.5f}, viewport{1, 0.5f, 1, 0.5f};
    float a = 1, b = 0, c = 1, d = 0;
    bool stale = true;
    void update(float side);
    // Group 4 items 8 and 9 set the viewport (mapped at the next point), 10 and 11 the window (mapped at
    // once).
    void set(const DriverInstruction& in, float side);
    float x(float u) const { return a * u + b; }
    float y(float v) const { return c * v + d; }
};

}  // namespace pelhor

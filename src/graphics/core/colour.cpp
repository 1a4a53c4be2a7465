/*
 * Selects and defines colours by index for the current slot. With direct colour, indices and RGB
 * values go to the device as instructions; otherwise COTRGB reduces each definition to one of a
 * few pen codes in the slot's table, and COTIND later sends the code found there. Both record the
 * number of the argument being examined before each range check.
 */
#include "graphics/core/colour.h"

#include <algorithm>
#include <array>
#include <vector>

#include "graphics/core/driver_interface.h"
#include "graphics/core/errors.h"
#include "graphics/core/package_state.h"

namespace pelhor {

namespace {

constexpr int INDEX_MAX = 32767;
constexpr int BATCH_COLOURS = 39;  // 1 + 3 x 39 = 118 data words in one instruction

bool direct_colour() {
    const int slot = KAVCTL.current_slot;
    return slot >= 1 && (KAVDEV.slot_record[static_cast<std::size_t>(slot - 1)][2] & 1) != 0;
}

// Returns a reference, so COTRGB writes through it into the slot's own table. Slots count from 1,
// so the current slot must be at least 1.
std::array<int, 8>& pen_table() { return KAVCTL.attributes.slot_pens[static_cast<std::size_t>(KAVCTL.current_slot - 1)]; }

}  // namespace

// The negated test also catches NaN, which fails both comparisons. The value is returned
// unchanged, not clamped.
float KVRNGR(float value, float low, float high) {
    if (!(value >= low && value <= high)) KVERR(kavi_error::ILLEGAL_ARGUMENT, -9999);
    return value;
}

// Snaps each component to a level used in the table, then looks for an exact match. Green has a
// middle level for the entry (255, 127, 0): an input of (200, 100, 30) becomes that and gives 50.
// A mix outside the table, such as (0, 127, 0), gives 0, the same code as white.
int KVRGBC(int red, int green, int blue) {
    const int r = red < 128 ? 0 : 255;
    const int g = green < 64 ? 0 : green < 192 ? 127 : 255;
    const int b = blue < 128 ? 0 : 255;
    struct Basic {
        int r, g, b, code;
    };
    static constexpr std::array<Basic, 9> basics{{{0, 0, 0, 100}, {255, 255, 255, 0}, {255, 0, 255, 10},
                                                  {0, 0, 255, 20}, {0, 255, 0, 30}, {255, 255, 0, 40},
                                                  {255, 127, 0, 50}, {255, 0, 0, 60}, {0, 255, 255, 70}}};
    for (const auto& c : basics)
        if (c.r == r && c.g == g && c.b == b) return c.code;
    return 0;
}

void COTIND(int index) {
    if (!KVENTR(kavi_routine::COTIND, 0)) return;
    KAVCTL.argument_number() = 1;
    KVRNGE(index, 0, INDEX_MAX);
    if (direct_colour()) {
        const std::array<std::int32_t, 1> word{index};
        KVEMID(11, 0, std::span<const std::int32_t>(word), 1);
        return;
    }
    // The pen table holds indices 0 to 7, so a higher one, say 12, is drawn with pen 1.
    if (index > 7) index = 1;
    KVEMIA(8, 3, pen_table()[static_cast<std::size_t>(index)]);
}

void COTRGB(int first, std::span<const float> red, std::span<const float> green, std::span<const float> blue, int n) {
    if (!KVENTR(kavi_routine::COTRGB, 1)) return;
    auto& c = KAVCTL;
    c.argument_number() = 1;
    KVRNGE(first, 0, INDEX_MAX);
    c.argument_number() = 5;
    KVRNGE(n, 1, INDEX_MAX - first);
    const std::size_t available = std::min({red.size(), green.size(), blue.size()});
    // The shortest span limits the count. The flush test in the loop uses this reduced n, so the
    // last partial batch still goes out.
    if (static_cast<std::size_t>(n) > available) n = static_cast<int>(available);
    const bool direct = direct_colour();
    std::array<std::int32_t, 1 + 3 * BATCH_COLOURS> batch{};
    int in_batch = 0;
    for (int k = 0; k < n; ++k) {
        const auto u = static_cast<std::size_t>(k);
        c.argument_number() = 3;
        // The conversion truncates: 0.5 gives 127, which KVRGBC keeps as middle green but turns to
        // 0 for red or blue.
        const int g = static_cast<int>(KVRNGR(green[u], 0.0f, 1.0f) * 255.0f);
        c.argument_number() = 4;
        const int b = static_cast<int>(KVRNGR(blue[u], 0.0f, 1.0f) * 255.0f);
        c.argument_number() = 2;
        const int r = static_cast<int>(KVRNGR(red[u], 0.0f, 1.0f) * 255.0f);
        if (!direct) {
            const int index = first + k;
            if (index <= 7) pen_table()[static_cast<std::size_t>(index)] = KVRGBC(r, g, b);
            continue;
        }
        // Word 0 carries the index of the batch's first colour only, so a batch must hold
        // consecutive indices.
        if (in_batch == 0) batch[0] = first + k;
        batch[static_cast<std::size_t>(1 + 3 * in_batch)] = r;
        batch[static_cast<std::size_t>(2 + 3 * in_batch)] = g;
        batch[static_cast<std::size_t>(3 + 3 * in_batch)] = b;
        ++in_batch;
        // For n = 100 this sends batches of 39, 39 and 22 colours, the last one 1 + 3 * 22 = 67
        // words long.
        if (in_batch == BATCH_COLOURS || k == n - 1) {
            // definitions reach the device even while output is being recorded
            const int saved = KAVDEV.send_to_device;
            KAVDEV.send_to_device = 1;
            KVEMID(11, 1, std::span<const std::int32_t>(batch), 1 + 3 * in_batch);
            KAVDEV.send_to_device = saved;
            in_batch = 0;
        }
    }
}

}  // namespace pelhor

/*
 * Collects instruction words into one fixed record and writes it whenever it fills, so an
 * instruction may run on into the next record. DRV09 receives the calls: DRIVER_DEFAULTS puts the
 * tag into the record and must come before the first instruction, command 0 opens the file,
 * DRIVER_EXECUTE appends, and DRIVER_RELEASE writes the last record and closes the unit. A failed
 * open is kept in state.status until command 3 fetches it.
 */
#include "graphics/drivers/command_file.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "graphics/core/driver_interface.h"
#include "graphics/core/package_state.h"
#include "services/program.h"
#include "services/units.h"

namespace pelhor {

namespace {

constexpr int UNIT = 8;
constexpr int RECORD_WORDS = 280;
constexpr std::int32_t POINT_2D_BIT = 1024;
// "IVAK" as the four bytes of the file
constexpr std::int32_t TAG = 'I' | ('V' << 8) | ('A' << 16) | ('K' << 24);

struct CommandFileState {
    // Index 0 is unused, so that indices match word numbers.
    std::array<std::int32_t, RECORD_WORDS + 1> record{};  // words 1-280
    // Index of the last word filled; the tag holds word 1, so 1 means no instruction words yet.
    int last = 1;
    bool three_dimensional = false;
    int status = 0;
    std::string file;
};
CommandFileState state;

int write_record() {
    std::array<std::byte, RECORD_WORDS * 4> bytes{};
    std::memcpy(bytes.data(), &state.record[1], bytes.size());
    return unit_write_unformatted(UNIT, bytes);
}

void set_defaults() {
    state.record.fill(0);
    state.record[1] = TAG;
    state.last = 1;
    state.three_dimensional = false;
}

void open_file() {
    state.status = 0;
    auto& p = KAVBUF.param;
    p[4] = 0;
    p[5] = 0;
    p[6] = 9;  // direct colour indices, pattern-filled polygons
    std::array<int, 3> integers{};
    std::array<float, 1> reals{};
    std::array<std::string, 1> texts;
    std::array<int, 1> lengths{};
    GETDOP(integers, 3, reals, 0, texts, lengths, 1);
    state.three_dimensional = integers[2] == 1;
    // the name comes from the file option alone: the driver never asks for one on the terminal
    state.file = texts[0].substr(0, static_cast<std::size_t>(std::clamp(lengths[0], 0, 50)));
    while (!state.file.empty() && state.file.back() == ' ') state.file.pop_back();
    UnitOpen spec;
    spec.file = state.file;
    spec.status = "UNKNOWN";
    spec.form = "UNFORMATTED";
    if (state.file.empty() || unit_open(UNIT, spec) != 0) {
        unit_write(standard_output_unit(), "Error when opening file");
        state.status = kavi_error::ILLEGAL_DEVICE;
    }
}

void append_instruction() {
    int n = std::clamp(KAVBUF.count, 0, static_cast<int>(KAVBUF.words.size()));
    if (n == 0) return;
    std::int32_t word0 = KAVBUF.words[0];
    // A point in two-dimensional mode loses its last word and is marked by bit 10, so a reader can
    // tell the lengths apart: four words starting 0x35 become three starting 0x435. A point that
    // carries the bit already passes unchanged.
    if (!state.three_dimensional && (word0 & 15) == 5 && (word0 & POINT_2D_BIT) == 0) {
        n = std::max(n - 1, 1);
        word0 |= POINT_2D_BIT;
    }
    for (int k = 0; k < n; ++k) {
        ++state.last;
        state.record[static_cast<std::size_t>(state.last)] = k == 0 ? word0 : KAVBUF.words[static_cast<std::size_t>(k)];
        if (state.last == RECORD_WORDS) {
            if (write_record() != 0) {
                KAVBUF.status = -1;
                return;
            }
            // Back to 1, not 0: the tag in word 1 is kept for the next record.
            state.last = 1;
        }
    }
}

}  // namespace

void command_file_reset() { state = CommandFileState{}; }

void DRV09(int& function) {
    switch (function) {
    case DRIVER_DEFAULTS: set_defaults(); break;
    case DRIVER_EXECUTE: append_instruction(); break;
    case DRIVER_RELEASE:
        // the last record goes out whole; beyond its last instruction it still holds the words of the
        // record before
        if (unit_is_open(UNIT)) {
            write_record();
            unit_close(UNIT);
        }
        break;
    case DRIVER_COMMAND:
        switch (KAVBUF.command & 63) {
        case 0: open_file(); break;
        case 1: {
            static constexpr std::array<float, 6> reals{1.0f, 0.0019565641f, 1.0f, 1.0f, 1.0f, 0.001f};
            // At most the six values held here are returned, even if more are asked for.
            const int nr = std::clamp(KAVBUF.param[3], 0, 6);
            for (int k = 1; k <= nr; ++k) KAVBUF.set_real(k, reals[static_cast<std::size_t>(k - 1)]);
            break;
        }
        case 3:
            // The open error is handed over once; the next query sees 0.
            KAVBUF.param[1] = state.status;
            state.status = 0;
            break;
        default: break;
        }
        break;
    default: break;
    }
}

}  // namespace pelhor

/*
 * Collects plot items of three reals into fixed-length records and writes them to a numbered unit
 * or a file descriptor. PLOTS starts a plot and stores its first item; PLTMOV, PLTPEN and PLTFRM
 * add more, and a PLTMOV code of 32 or more ends the plot. All of them share the one writer ppf,
 * whose buffer is written only when full or at the end of a plot.
 */
#include "graphics/core/pen_plot_file.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>

#include "platform/system.h"
#include "services/format.h"
#include "services/program.h"
#include "services/units.h"

namespace pelhor {

namespace {

constexpr int WORDS = PEN_PLOT_RECORD_WORDS;
constexpr int NEVER_STARTED = 0, OPEN = 1, ENDED = 2;

struct PenPlotWriter {
    int unit = 0;
    bool descriptor = false;     // unit is a file descriptor, written at `offset`
    bool next_on_descriptor = false;
    long long offset = 0;
    std::array<float, WORDS + 1> record{};  // words 1-200
    int index = 1;                          // next free word
    int state = NEVER_STARTED;
    bool failure_reported = false;
};
PenPlotWriter ppf;

// The record as a frame of the numbered units' unformatted files: 4-byte little-endian length, the
// words, the length again.
void write_on_descriptor(std::span<const std::byte> data) {
    std::string frame(4, '\0');
    const auto n = static_cast<std::uint32_t>(data.size());
    // A record of 800 bytes gives the length bytes 32, 3, 0, 0.
    for (std::size_t i = 0; i < 4; ++i) frame[i] = static_cast<char>((n >> (8 * i)) & 0xff);
    std::string out = frame;
    out.append(reinterpret_cast<const char*>(data.data()), data.size());
    out += frame;
    const long long written =
        write_stream_at(ppf.unit, out.data(), static_cast<long long>(out.size()), ppf.offset);
    if (written == static_cast<long long>(out.size())) {
        // The offset moves only after a complete write, so after a failure the next record goes to
        // the same place.
        ppf.offset += written;
    } else if (!ppf.failure_reported) {
        unit_write(standard_output_unit(), " Write error on the pen-plot file");
        ppf.failure_reported = true;
    }
}

void write_record(std::span<const float> words) {
    std::array<std::byte, WORDS * 4> bytes{};
    // Copies a full record whatever the span's size, so callers must pass WORDS values.
    std::memcpy(bytes.data(), words.data(), bytes.size());
    if (ppf.descriptor) {
        write_on_descriptor(bytes);
        return;
    }
    const int status = unit_write_unformatted(ppf.unit, bytes);
    if (status != 0 && !ppf.failure_reported) {
        unit_write(standard_output_unit(), " Write error on the pen-plot file, unit" + fmt::I(ppf.unit, 5) +
                                               ", I/O status" + fmt::I(status, 6));
        ppf.failure_reported = true;
    }
}

void step_back() {
    if (ppf.descriptor) {
        // One frame is 200 x 4 data bytes plus two 4-byte lengths, 808 in all.
        ppf.offset = std::max(0LL, ppf.offset - (WORDS * 4 + 8));
    } else {
        unit_backspace(ppf.unit);
    }
}

void put_word(float w) {
    ppf.record[static_cast<std::size_t>(ppf.index)] = w;
    // Items may straddle records: 66 items take 198 words, so the 67th leaves its code for word 1
    // of the next record.
    if (++ppf.index > WORDS) {
        write_record(std::span<const float>(ppf.record).subspan(1));
        ppf.index = 1;
    }
}

void put_item(float a, float b, float code) {
    put_word(a);
    put_word(b);
    put_word(code);
}

void status_line() {
    unit_write(standard_output_unit(),
               " OPEN STATUS PLOTS: INDX,IUT,IEND" + fmt::I(ppf.index, 10) + fmt::I(ppf.unit, 10) + fmt::I(ppf.state, 10));
}

void end_plot() {
    ppf.state = ENDED;
    // zero items up to the end of the record; what would spill over into the next is dropped
    if (ppf.index != 1) {
        for (int k = ppf.index; k <= WORDS; ++k) ppf.record[static_cast<std::size_t>(k)] = 0.0f;
        write_record(std::span<const float>(ppf.record).subspan(1));
    }
    ppf.index = 1;
    std::array<float, WORDS> end{};
    // An end record holds -1, -2 and so on down to -200.
    for (int k = 0; k < WORDS; ++k) end[static_cast<std::size_t>(k)] = -static_cast<float>(k + 1);
    write_record(end);
    write_record(end);
    // Leaves the position between the two end records, so a further plot on this file overwrites
    // the second and follows the first.
    step_back();
}

void open_unit(int unit) {
    // A unit that is already open is used as it stands; otherwise unit 7 becomes a new fort.7,
    // replacing an existing file.
    if (unit_is_open(unit)) return;
    UnitOpen spec;
    spec.file = "fort." + std::to_string(unit);
    spec.form = "UNFORMATTED";
    spec.status = "REPLACE";
    unit_open(unit, spec);
}

}  // namespace

void PLOTS(int, float first_word, int unit) {
    const int u = std::abs(unit);
    switch (ppf.state) {
    case OPEN:
        if (ppf.index < 1 || ppf.index > WORDS) {
            status_line();
        } else if (u == ppf.unit) {
            return;
        } else {
            unit_write(standard_output_unit(), " **IRREGULAR OPEN CALL ENCOUNTERED TO PLOT FILE:" + fmt::I(unit, 5));
            // ppf still names the old unit here, so the unfinished plot is ended there before the
            // new one takes over.
            PLTMOV(0.0f, 0.0f, 999);
        }
        break;
    case ENDED:
        if (ppf.index != 1) {
            status_line();
        } else if (u == ppf.unit && ppf.descriptor == ppf.next_on_descriptor) {
            // Nothing is written and the state stays ENDED; later items simply start a new record
            // at the present position.
            return;
        }
        break;
    default: break;
    }
    // Must be worked out before the fields below are overwritten.
    const bool same_file = ppf.state != NEVER_STARTED && u == ppf.unit && ppf.descriptor == ppf.next_on_descriptor;
    ppf.index = 1;
    ppf.state = OPEN;
    ppf.unit = u;
    ppf.descriptor = ppf.next_on_descriptor;
    ppf.failure_reported = false;
    // A different descriptor is appended to from its present end, while the same file keeps the
    // offset already reached.
    if (ppf.descriptor && !same_file) ppf.offset = std::max(0LL, stream_length(u));
    if (!ppf.descriptor) open_unit(u);
    // The item keeps the sign of the unit as given, although writing uses its absolute value.
    put_item(first_word, static_cast<float>(unit), 6.0f);
}

void PLTMOV(float x, float y, int code) {
    put_item(x, y, static_cast<float>(code));
    // The closing item itself is stored first, so it is part of the plot.
    if (code >= 32) end_plot();
}

void PLTPEN(int pen) { put_item(static_cast<float>(pen), 0.0f, 12.0f); }

void PLTFRM() { put_item(0.0f, 0.0f, 16.0f); }

// Takes effect when PLOTS next starts a plot; a repeated call for the open unit returns without
// looking at it.
void pen_plot_on_descriptor(bool on) { ppf.next_on_descriptor = on; }

// Words still in the buffer are dropped, not written.
void pen_plot_file_reset() { ppf = PenPlotWriter{}; }

}  // namespace pelhor

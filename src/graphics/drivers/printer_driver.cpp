/*
 * Runs a printer through the entry DRV07, which passes execution to the interpreter, closes the
 * printer on release and handles commands itself, with arguments and answers in KAVBUF. The
 * interpreter's overrides hand lines, polygons, pixel rows, colours and texts to the file printer.
 * Both sides work on the one PrinterState, which the open command rebuilds; until an open
 * succeeds, S is 0 and the surface counts as not ready.
 */
#include "graphics/drivers/printer_driver.h"

#include <algorithm>
#include <array>
#include <string>

#include "graphics/core/driver_interface.h"
#include "graphics/core/package_state.h"
#include "graphics/drivers/raster_interpreter.h"
#include "graphics/drivers/screen/file_printer.h"

namespace pelhor {

namespace {

constexpr int NO_PRINTER = 234;  // error 23, severity 4: the package stops

std::size_t at(int i) { return static_cast<std::size_t>(i); }

struct PrinterState : RasterState {
    int W = 0, H = 0;         // the drawing area's extents less 1 pixel
    float S = 0;              // min(W, H): pixels of the NDC unit square
    bool page_empty = false;  // nothing drawn since the last clear
};

PrinterState st;

screen::FilePrinter& printer() { return screen::file_printer(); }

class PrinterInterpreter final : public RasterInterpreter {
public:
    PrinterInterpreter() : RasterInterpreter(pelhor::st) {}

protected:
    float surface_S() const override { return pelhor::st.S; }
    bool surface_ready() const override { return pelhor::st.S > 0; }
    void drawn() override { pelhor::st.page_empty = false; }
    // the escapement of a text on a point is 0
    float tiny_baseline_angle(float dy) const override { return dy < 0 ? -dy : dy; }

    void picture(const DriverInstruction& in) override {
        // Words from 16 up begin a picture and lower ones end it: 31 >> 4 is 1, 15 >> 4 is 0. The
        // end draws the buffer so that the last lines are not held back.
        if ((in.word >> 4) >= 1) {
            st.picture_open = true;
            if (!st.mapping_valid) compute_mapping();
            st.line_type = 1;
            st.line_width = 0;
            st.colour = 1;
        } else {
            st.picture_open = false;
            draw_buffer();
        }
    }
    // A clear after drawing ends the page's document and starts the next; the release (255) ends the
    // last page itself. Markers are points until the next marker size.
    void clear(int c) override {
        if (c < 255) {
            // Buffered lines belong to the page being ended, so they go out before PrnNewPage. A
            // second clear with nothing drawn in between finds page_empty true and starts no
            // further page.
            draw_buffer();
            st.count = 0;
            if (!pelhor::st.page_empty) printer().PrnNewPage();
            st.marker_half = 0;
            st.buffer_colour = -1;
            st.buffer_type = -1;
        }
        pelhor::st.page_empty = true;
    }

    void polyline(std::span<const int> x, std::span<const int> y, int count,
                  const std::array<int, 3>& attributes) override {
        printer().PrnPolyline(x, y, count, attributes);
    }
    void polygon(std::span<const int> x, std::span<const int> y, int count, int colour, int fill_mode) override {
        printer().PrnPolygon(x, y, count, colour, fill_mode);
    }
    void raster_row(int x, int y, std::span<const int> colours, int count) override {
        printer().PrnRasterRow(x, y, colours, count);
    }
    void define_colours(int first, std::span<const int> rgb, int count) override {
        printer().PrnDefineColours(first, rgb, count);
    }
    void draw_text(std::span<const int> characters, int count, const screen::TextRecord& text, int escapement,
                   int draw, int& width) override {
        printer().PrnText(characters, count, text, escapement, draw, width);
    }
};

PrinterInterpreter interpreter;

std::array<float, 6> info_reals() {
    // S is 0 before a successful open, and 1 keeps the divisions defined. With W 3299 and H 2399,
    // the first two answers are about 1.375 and 1.
    const float S = st.S > 0 ? st.S : 1.0f;
    return {static_cast<float>(st.W) / S, static_cast<float>(st.H) / S, 10000.0f, interpreter.ndc_unit_m(st.S),
            1.0f / S, 0.1f};
}

void open_device() {
    auto& p = KAVBUF.param;
    st = PrinterState{};
    st.national = p[3] & 255;
    p[4] = 4;
    p[5] = 289;
    p[6] = 35;
    std::array<int, 15> opt{};
    std::array<float, 1> no_reals{};
    std::array<std::string, 1> no_texts;
    std::array<int, 1> no_lengths{};
    GETDOP(opt, 15, no_reals, 0, no_texts, no_lengths, 0);
    auto& prn = printer();
    prn.PrnInit(opt[13], opt[14]);
    std::array<int, 5> answers{};
    int status = 0;
    // Note that opt[9] goes in ahead of opt[8]. On failure S stays 0, and the error waits in
    // pending for command 3.
    prn.PrnOpen(opt[9], opt[8], answers, status);
    if (status != 0) {
        st.pending = NO_PRINTER;
        return;
    }
    st.W = answers[0] - 1;
    st.H = answers[1] - 1;
    st.S = static_cast<float>(std::min(st.W, st.H));
    st.unit_mm = static_cast<float>(answers[2]);
    st.unit_pixels = static_cast<float>(std::max(st.W, 1));
    st.max_colour = answers[3];
    st.colour_flag = st.max_colour > 1;
    st.sx = st.sy = st.S;
    // The product k * (k + 1) / 2 counts colour pairs, equal ones included: 15 colours give 24 *
    // 120 = 2880, and 26 or more give 24 * 351 = 8424.
    const int k = std::min(st.max_colour, 26);
    st.fill_limit = 24 * k * (k + 1) / 2;
    prn.PrnDefaultFont();
    // The table's first entry is for index 2, hence index - 2; a highest colour of 3 sets indices
    // 2 and 3.
    if (st.colour_flag)
        for (int index = 2; index <= std::min(st.max_colour, 15); ++index)
            prn.PrnDefineColours(index, RASTER_OPEN_COLOURS[at(index - 2)], 1);
}

void info() {
    auto& p = KAVBUF.param;
    // Negative counts become 0 and large ones stop at the table sizes. Integers fill words from 0,
    // while reals are numbered from 1.
    const int ni = std::clamp(p[1], 0, 25), nr = std::clamp(p[3], 0, 6);
    const bool two = st.max_colour == 1;
    const std::array<int, 25> ints{0, 0, 10, 0, 0, 0, 0, 4, 1, 1, 1, 0, 33, 16, 1, 3, two ? 1 : 0, st.max_colour,
                                   two ? 0 : 2, 2, 0, 0, 1, 4095, 1};
    for (int k = 0; k < ni; ++k) KAVBUF.words[at(k)] = ints[at(k)];
    const auto reals = info_reals();
    for (int k = 1; k <= nr; ++k) KAVBUF.set_real(k, reals[at(k - 1)]);
}

}  // namespace

void DRV07(int& function) {
    switch (function) {
    case DRIVER_EXECUTE: interpreter.execute(); return;
    case DRIVER_RELEASE: printer().PrnClose(); return;
    case DRIVER_COMMAND: break;
    default: return;
    }
    auto& p = KAVBUF.param;
    // The low six bits select the command, so 74 acts as 10; unlisted values do nothing.
    switch (KAVBUF.command & 63) {
    case 0: open_device(); break;
    case 1: info(); break;
    case 3:
        // Handed over and cleared together, so an error is reported once.
        p[1] = st.pending;
        st.pending = 0;
        break;
    case 7: interpreter.draw_buffer(); break;
    case 9:
        st.pending = 0;
        if (st.picture_open) interpreter.draw_buffer();
        break;
    case 10: interpreter.text_extent(st.S); break;
    default: break;
    }
}

}  // namespace pelhor

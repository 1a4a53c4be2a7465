/*
 * Runs the screen device for the graphics package, which calls DRV57 and exchanges arguments and
 * answers through KAVBUF. Execute calls go to the shared interpreter, whose overrides send drawing
 * to the active display layer and bring window and picture instructions back to the functions
 * here. Command calls open the device, give information, wait for input and write or read
 * requests. The driver's own state is the single object st, which open_device resets, so opening
 * has to come first. Refusals are not returned but left in st.pending, where command 3 collects
 * and clears them.
 */
#include "graphics/drivers/screen_driver.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <string>

#include "graphics/core/driver_interface.h"
#include "graphics/core/package_state.h"
#include "graphics/drivers/file_device.h"
#include "graphics/drivers/raster_interpreter.h"
#include "graphics/drivers/screen/display.h"

namespace pelhor {

namespace {

using screen::Handle;

constexpr int WINDOWS = screen::WINDOW_MAX;

namespace code {
constexpr int NO_WINDOW = 1001, WINDOW_EXISTS = 1011, BAD_WINDOW = 1051, ADOPTED = 1061, NO_PARENT = 1071,
              BAD_REQUEST = 411, NO_DISPLAY = 234;
}

std::size_t at(int i) { return static_cast<std::size_t>(i); }

// One entry per window number, used from 1. Entry 0 stays closed and zero, which lets info answer
// without a current window.
struct WindowRecord {
    int kind = 0;     // 0 not open, 1 top level, 2 child of a device window, 3 child of a foreign window, 4 adopted
    Handle parent = 0;  // kind 2: the parent's number; kind 3: minus the foreign handle
    int W = 0, H = 0;   // client extent - 1
    // A client area of 640 by 480 pixels gives W 639, H 479 and S 479.
    float S = 0.0f;     // min(W, H)
    // Set while the window counts as holding no drawing, as after opening or clearing. The extent
    // is then read again before use and a clear can be skipped; picture resets the flag when it
    // opens on the window.
    bool blank = false;
    int default_colour = 0;
};

// Lives between calls: write_request sets the modes and start points, wait_for_event stores what
// came, and read_request hands it to the program.
struct InputState {
    // Window numbers whose input counts, valid up to list_count. While follow is set,
    // follow_selection keeps the list at the selected window alone.
    std::array<int, WINDOWS> list{};
    int list_count = 1;
    bool follow = true;
    int event_window = 1;
    bool sample = false;
    // locator (class 3)
    int locator_mode = -1, locator_variant = 0;
    bool anchor_flag = false;
    std::array<float, 2> anchor{};
    bool fixed_flag = false;
    std::array<float, 2> fixed{};
    // Up to 100 points as x, y pairs: point k, counted from 1, stands at 2(k - 1) and the place
    // after it.
    std::array<int, 200> figure{};
    int figure_length = 0;
    bool figure_defined = false, figure_changed = false;
    std::array<float, 2> locator{0.5f, 0.5f};
    std::array<int, 4> locator_result{};
    bool waited = false;
    // stroke (classes 201, 211)
    int stroke_mode = 0;
    bool stroke_anchor = false, report_moves = false, report_down = false;
    std::array<float, 2> end{0.5f, 0.5f}, start{0.5f, 0.5f};
    std::array<int, 4> stroke_result{};
    int data_window = 1;
    // the last end and start points of a wait (client pixels, y downwards)
    int x = 0, y = 0, x0 = 0, y0 = 0;
};
struct DriverState : RasterState {
    std::array<WindowRecord, WINDOWS + 1> windows{};
    // selected is the window the program chose, current the one the mapping was computed for, with
    // -1 for none yet. picture and info bring the two together through switch_to.
    int selected = 1, current = -1;
    int screen_w = 1279, screen_h = 1023, screen_mm = 338;
    InputState input;
};

// Defined before interpreter, whose constructor receives it, since objects of one file are
// initialised in order. open_device assigns new values to it, and its address stays the same.
DriverState st;

screen::Display& layer() { return screen::active_display(); }

bool is_open(int n) { return n >= 1 && n <= WINDOWS && st.windows[at(n)].kind != 0; }

// The unit square of the current window in pixels; 0 without one.
float current_S() { return is_open(st.current) ? st.windows[at(st.current)].S : 0.0f; }

void device_window(const DriverInstruction& in);
void picture(const DriverInstruction& in);
void clear(int c);

// The shared interpreter on the current device window.
class ScreenInterpreter final : public RasterInterpreter {
public:
    ScreenInterpreter() : RasterInterpreter(pelhor::st) {}

protected:
    float surface_S() const override { return current_S(); }
    bool surface_ready() const override { return is_open(pelhor::st.current); }
    void device_window(const DriverInstruction& in) override {
        if (in.item == 0 || in.item == 2 || in.item == 3 || in.item == 4 || in.item == 7 || in.item == 8)
            pelhor::device_window(in);
    }
    // The qualified name reaches the function outside the class; an unqualified call would find
    // the override itself and recurse without end.
    void picture(const DriverInstruction& in) override { pelhor::picture(in); }
    void clear(int c) override { pelhor::clear(c); }
    void polyline(std::span<const int> x, std::span<const int> y, int count,
                  const std::array<int, 3>& attributes) override {
        layer().ScrPolyline(x, y, count, attributes);
    }
    void polygon(std::span<const int> x, std::span<const int> y, int count, int colour, int fill_mode) override {
        layer().ScrPolygon(x, y, count, colour, fill_mode);
    }
    void raster_row(int x, int y, std::span<const int> colours, int count) override {
        layer().ScrRasterRow(x, y, colours, count);
    }
    void define_colours(int first, std::span<const int> rgb, int count) override {
        layer().ScrDefineColours(first, rgb, count);
    }
    void draw_text(std::span<const int> characters, int count, const screen::TextRecord& text, int escapement,
                   int draw, int& width) override {
        layer().ScrText(characters, count, text, escapement, draw, width);
    }
    void glyph_drawn(int code, int text, std::span<const int> x, std::span<const int> y) override {
        layer().ScrGlyph(code, text, x, y);
    }
};

ScreenInterpreter interpreter;

// The class is the multiple of 256 and the number the rest: 513 is 2 * 256 + 1 and gives 201, 523
// gives 211. A negative word gives -1, which matches no request.
int decode_request(int word) { return word < 0 ? -1 : 100 * (word / 256) + word % 256; }

float ndc_unit_m(float S) { return interpreter.ndc_unit_m(S); }

// Reads window n's client extent again and records it.
void read_extent(int n) {
    int xmax = 0, ymax = 0, x0 = 0, y0 = 0;
    layer().ScrClientExtent(0, n, 1, xmax, ymax, x0, y0);
    auto& w = st.windows[at(n)];
    w.W = xmax;
    w.H = ymax;
    w.S = static_cast<float>(std::min(xmax, ymax));
}

void compute_mapping() { interpreter.compute_mapping(); }
void draw_buffer() { interpreter.draw_buffer(); }
void draw_fill() { interpreter.draw_fill(); }


void switch_to(int n) {
    // A closed window leaves the current one in place. Otherwise the order counts: surface_S
    // answers from the current window's record, so the extent and st.current have to be right
    // before the mapping is computed.
    if (!is_open(n)) return;
    if (st.windows[at(n)].blank) read_extent(n);
    st.current = n;
    compute_mapping();
    layer().ScrSelectWindow(n);
}

// ------------------------------------------------------------------------------------------------
// Device windows

void open_window(int n, int kind, Handle parent) {
    // A number in use is refused, and its window stays as it was.
    if (is_open(n)) {
        st.pending = code::WINDOW_EXISTS;
        return;
    }
    // The parent is clamped before the cast, because a Handle wider than an int could be cut down
    // to a valid window number. Values out of range end at 0 or WINDOWS + 1, and neither is open.
    if (kind == 2 && !is_open(static_cast<int>(std::clamp<Handle>(parent, 0, WINDOWS + 1)))) {
        st.pending = code::NO_PARENT;
        return;
    }
    std::array<int, 13> opt{};
    std::array<float, 1> no_reals{};
    std::array<std::string, 2> texts;
    std::array<int, 2> lengths{};
    GETDOP(opt, 13, no_reals, 0, texts, lengths, 2);
    const auto option = [&](int k) { return opt[at(k - 1)]; };
    int background = option(2);
    if (background > st.max_colour) background = 0;
    screen::Geometry g{};
    std::array<int, 40> title{};
    int title_length = 0;
    if (kind == 4) {
        g[screen::geometry::BACKGROUND] = background;
    } else {
        int pw = 0, ph = 0;
        if (kind == 1) {
            pw = st.screen_w;
            ph = st.screen_h;
        } else {
            int x0 = 0, y0 = 0;
            if (kind == 2)
                layer().ScrClientExtent(0, parent, 0, pw, ph, x0, y0);
            else
                layer().ScrClientExtent(3, parent, 0, pw, ph, x0, y0);
        }
        const int m = std::min(pw, ph);
        int left = option(3), right = option(4), lower = option(5), upper = option(6);
        // Percentages refer to the parent's shorter side in both directions, so equal percentages
        // give equal lengths: 20 of 1023 is 204 pixels. With another last digit the four values
        // are taken as pixels.
        if (option(7) % 10 == 0) {
            left = left * m / 100;
            right = right * m / 100;
            lower = lower * m / 100;
            upper = upper * m / 100;
        }
        // An empty or reversed rectangle, which includes options left at zero, takes a default.
        // With m = 1023 a top-level window gets 409 to 1227 across and 0 to 613 up, so 818 by 613
        // pixels.
        if (left >= right || lower >= upper) {
            const bool top = kind == 1;
            left = (top ? 40 : 20) * m / 100;
            right = (top ? 120 : 80) * m / 100;
            lower = (top ? 0 : 25) * m / 100;
            upper = (top ? 60 : 75) * m / 100;
        }
        g[screen::geometry::HIDDEN] = option(1);
        g[screen::geometry::BACKGROUND] = background;
        g[screen::geometry::X] = left;
        // The options count upwards from the parent's bottom, the layer downwards from its top:
        // with ph = 1023 and upper = 613 the window starts at 410.
        g[screen::geometry::Y] = ph - upper;
        g[screen::geometry::WIDTH] = right - left;
        g[screen::geometry::HEIGHT] = upper - lower;
        g[screen::geometry::BACKING] = option(8) % 10;
        g[screen::geometry::BORDER] = option(11);
    }
    // The length is held to the 40 places of title. A text shorter than its stated length leaves
    // zeros at the end.
    const int given = std::clamp(lengths[0], 0, 40);
    if (given > 0) {
        for (int i = 0; i < given && at(i) < texts[0].size(); ++i) title[at(i)] = static_cast<unsigned char>(texts[0][at(i)]);
        title_length = given;
    } else {
        // Without a title the number is written with two digits, as in "KAVI-F 07" for window 7.
        const std::string name = "KAVI-F " + std::string(1, static_cast<char>('0' + n / 10)) +
                                 std::string(1, static_cast<char>('0' + n % 10));
        for (std::size_t i = 0; i < name.size(); ++i) title[i] = name[i];
        title_length = static_cast<int>(name.size());
    }
    std::array<int, 40> second{};
    const int second_length = std::clamp(lengths[1], 0, 40);
    for (int i = 0; i < second_length && at(i) < texts[1].size(); ++i)
        second[at(i)] = static_cast<unsigned char>(texts[1][at(i)]);
    layer().ScrCreateWindow(n, kind, parent, g, title, title_length, second, second_length);
    st.selected = n;
    auto& w = st.windows[at(n)];
    // A kind other than 0 makes the window count as open, so it is set after the creation. With
    // blank set, the first picture reads the extent and computes the mapping.
    w.kind = kind;
    w.parent = kind == 2 ? parent : kind == 3 ? -parent : 0;
    w.blank = true;
    w.default_colour = background;
    read_extent(n);
}

// The parent's client extent - 1: the screen for a top-level window.
void parent_extent(int n, int& pw, int& ph) {
    const auto& w = st.windows[at(n)];
    int x0 = 0, y0 = 0;
    // The screen is the answer for adopted windows too, as no parent is recorded for them.
    pw = st.screen_w;
    ph = st.screen_h;
    if (w.kind == 2) layer().ScrClientExtent(0, w.parent, 0, pw, ph, x0, y0);
    if (w.kind == 3) layer().ScrClientExtent(3, -w.parent, 0, pw, ph, x0, y0);
}

void device_window(const DriverInstruction& in) {
    const int n = in.p;
    if (n > WINDOWS || n < 1) {
        st.pending = code::BAD_WINDOW;
        return;
    }
    // Words are counted from 1, and one that the instruction does not carry reads as 0.
    const auto word = [&](int k) { return k >= 1 && k <= static_cast<int>(in.data.size()) ? in.data[at(k - 1)] : 0; };
    if (in.item == 0) {
        const int kind = word(1);
        if (kind < 1 || kind > 4) return;
        open_window(n, kind, word(2));
        return;
    }
    if (!is_open(n)) {
        st.pending = code::NO_WINDOW;
        return;
    }
    auto& w = st.windows[at(n)];
    switch (in.item) {
    case 2:
        if (!w.blank) layer().ScrClearWindow(n);
        w.blank = true;
        break;
    case 3: st.selected = n; break;
    case 4: layer().ScrWindowOp(4, n, word(1), w.kind == 1 ? 1 : 0); break;
    case 7:
    case 8: {
        if (w.kind == 4) {
            st.pending = code::ADOPTED;
            return;
        }
        int x = word(1), y = word(2);
        const int unit = word(3), placement = in.item == 8 ? 4 : word(4);
        int pw = 0, ph = 0;
        // Pixels with placement 4 need nothing from the parent, so its extent is not asked for
        // then. Item 8 has placement 4 fixed, as it does not measure from a corner.
        if (!(unit != 0 && placement == 4)) {
            parent_extent(n, pw, ph);
            if (in.item == 7 && w.blank) read_extent(n);
        }
        if (unit == 0) {
            const int m = std::min(pw, ph);
            x = x * m / 100;
            y = y * m / 100;
        }
        // Placements 1 and 2 measure y from the bottom, 2 and 3 measure x from the right, up to
        // the window's nearer edge. With pw = 1279 and W = 399, an x of 100 becomes 1279 - 100 -
        // 399 = 780.
        if (placement == 1 || placement == 2) y = ph - y - w.H;
        if (placement == 2 || placement == 3) x = pw - x - w.W;
        layer().ScrWindowOp(in.item, n, x, y);
        break;
    }
    default: break;
    }
}

// ------------------------------------------------------------------------------------------------
// Drawing

void picture(const DriverInstruction& in) {
    // A value of 1 or more above the lowest four bits opens a picture; otherwise the picture is
    // closed and the buffered lines are drawn.
    if ((in.word >> 4) >= 1) {
        st.picture_open = true;
        // A blank window is switched to again even when it is current, as its size may have
        // changed. The flag is cleared after that, because switch_to reads the extent only while
        // it is set.
        if (st.selected != st.current || (is_open(st.current) && st.windows[at(st.current)].blank)) {
            switch_to(st.selected);
            if (is_open(st.selected)) st.windows[at(st.selected)].blank = false;
        } else if (!st.mapping_valid) {
            compute_mapping();
        }
        st.line_type = 1;
        st.line_width = 0;
        st.colour = 1;
    } else {
        st.picture_open = false;
        draw_buffer();
    }
}

void text_extent() {
    // Text is measured for the selected window, which may not become current before the next
    // picture opens. Without an open one the interpreter gets S = 0.
    if (is_open(st.selected) && st.windows[at(st.selected)].blank) read_extent(st.selected);
    interpreter.text_extent(is_open(st.selected) ? st.windows[at(st.selected)].S : 0.0f);
}


void clear(int c) {
    // Below 255 the open windows are emptied and stay open. From 255 on the device is wound up:
    // buffered lines are drawn before dump_windows so that the dump has them, and after it windows
    // of kinds 1 and 3 get operation 1 and the font is released.
    if (c < 255) {
        for (int n = 1; n <= WINDOWS; ++n) {
            auto& w = st.windows[at(n)];
            if (w.kind == 0) continue;
            if (!w.blank) layer().ScrClearWindow(n);
            w.blank = true;
        }
        return;
    }
    draw_buffer();
    layer().dump_windows();
    for (int n = 1; n <= WINDOWS; ++n)
        if (st.windows[at(n)].kind == 1 || st.windows[at(n)].kind == 3) layer().ScrWindowOp(1, n, 0, 0);
    layer().ScrReleaseFont();
}

// ------------------------------------------------------------------------------------------------
// Open and info

void reset_input() { st.input = InputState{}; }

void open_device() {
    auto& p = KAVBUF.param;
    // Drops whatever an earlier opening left, so it has to stand before the first value is stored
    // in st.
    st = DriverState{};
    st.national = p[3] & 255;
    p[4] = 4;
    p[5] = 417;
    p[6] = 35;
    std::array<int, 16> opt{};
    std::array<float, 1> no_reals{};
    std::array<std::string, 1> no_texts;
    std::array<int, 1> no_lengths{};
    GETDOP(opt, 16, no_reals, 0, no_texts, no_lengths, 0);
    auto& d = layer();
    d.ScrInitDisplay(opt[13], opt[14]);
    std::array<int, 5> answers{};
    int status = 0;
    d.ScrOpenDisplay(opt[9], opt[8], answers, status);
    // On failure no window is opened, so later instructions find none, and the program learns the
    // reason through command 3.
    if (status != 0) {
        st.pending = code::NO_DISPLAY;
        return;
    }
    // The layer answers with counts of pixels and the driver keeps the last index, so 1280 becomes
    // 1279.
    st.screen_w = answers[0] - 1;
    st.screen_h = answers[1] - 1;
    st.screen_mm = answers[2];
    st.unit_mm = static_cast<float>(st.screen_mm);
    st.unit_pixels = static_cast<float>(st.screen_w);
    st.max_colour = answers[3];
    st.colour_flag = st.max_colour > 1;
    // Above 26 colours the limit no longer grows: a max_colour of 255 gives 24 * 26 * 27 / 2 =
    // 8424, while 1 gives 24.
    const int k = std::min(st.max_colour, 26);
    st.fill_limit = 24 * k * (k + 1) / 2;
    reset_input();
    // Window 1 is opened together with the device. With opt[15] set it becomes a child of the
    // foreign window in opt[13], otherwise a top-level window.
    open_window(1, opt[15] != 0 ? 3 : 1, opt[15] != 0 ? opt[13] : 0);
    st.selected = 1;
    d.ScrDefaultFont();
    // Colours 0 and 1 are not set here. The table begins with colour 2, hence index - 2, and at
    // most 18 colours are defined.
    if (st.colour_flag)
        for (int index = 2; index <= std::min(st.max_colour, 19); ++index) {
            const auto& c = RASTER_OPEN_COLOURS[at(index - 2)];
            d.ScrDefineColours(index, c, 1);
        }
}

void info() {
    auto& p = KAVBUF.param;
    const int ni = std::clamp(p[1], 0, 27), nr = std::clamp(p[3], 0, 6);
    // The answers describe the selected window, so it is made current first. blank stays set, and
    // the next picture reads the extent anew.
    if (st.selected != st.current || (is_open(st.current) && st.windows[at(st.current)].blank)) switch_to(st.selected);
    const bool two = st.max_colour == 1;
    const std::array<int, 27> ints{0, 1, 10, 0, 1, 0, 12, 4, 1, 1, 0, 1, 33, 16, 1, 2, two ? 1 : 0, st.max_colour,
                                   two ? 0 : 2, 2, 0, 0, 1, 4095, 0, WINDOWS, 235};
    for (int k = 0; k < ni; ++k) KAVBUF.words[at(k)] = ints[at(k)];
    // With no current window the clamp turns -1 into entry 0, whose extent is zero, and taking S
    // as 1 avoids a division by zero.
    const auto& w = st.windows[at(std::clamp(st.current, 0, WINDOWS))];
    const float S = w.S > 0 ? w.S : 1.0f;
    const std::array<float, 6> reals{static_cast<float>(w.W) / S, static_cast<float>(w.H) / S, 10000.0f,
                                     ndc_unit_m(w.S), 1.0f / (w.S + 0.1f), 0.1f};
    for (int k = 1; k <= nr; ++k) KAVBUF.set_real(k, reals[at(k - 1)]);
}

// ------------------------------------------------------------------------------------------------
// Input

void follow_selection() {
    if (st.input.follow) {
        st.input.list[0] = st.selected;
        st.input.list_count = 1;
    }
}

// A wait's point (client pixels, y downwards) in NDC of the event window.
std::array<float, 2> to_ndc(int x, int y, int window, const std::array<float, 2>& otherwise) {
    // The y coordinate is turned to run upwards: with W 639 and H 479, pixel (479, 0) becomes (1,
    // 1) and (0, 479) becomes (0, 0). A closed window, or one without size, keeps the earlier
    // point.
    if (!is_open(window) || st.windows[at(window)].S <= 0) return otherwise;
    const auto& w = st.windows[at(window)];
    return {static_cast<float>(x) / w.S, static_cast<float>(w.H - y) / w.S};
}

void write_request() {
    auto& p = KAVBUF.param;
    auto& in = st.input;
    st.pending = 0;
    const int R = decode_request(p[1]);
    const int NI = std::clamp(p[2], 0, 80), NR = std::clamp(p[4], 0, 40);
    const auto I = [&](int k) { return k >= 1 && k <= NI ? KAVBUF.words[at(k - 1)] : 0; };
    const auto Rl = [&](int k) { return k >= 1 && k <= NR ? KAVBUF.real(k) : 0.0f; };
    const bool second_is_one = NI > 1 && I(2) == 1;
    if (R == 3) {
        // A sole integer of -2 asks for a sample of the momentary state at the next read_request,
        // without a wait.
        if (NI == 1 && I(1) == -2) {
            in.sample = true;
        } else if (I(1) == -3 && NI >= 1) {
            // With at most 80 integers, 38 points fit after the first four. A positive count
            // finishes the figure: its last point is set to the first, and the figure counts as
            // defined. A negative count only stores points, so a longer figure can come in parts.
            const int first = I(3), n = std::abs(I(4));
            int last = 0;
            for (int k = 0; k < n; ++k) {
                const int index = first + k;
                if (index < 1 || index > 100) continue;
                in.figure[at(2 * (index - 1))] = I(5 + 2 * k);
                in.figure[at(2 * (index - 1) + 1)] = I(6 + 2 * k);
                last = index;
            }
            if (I(4) > 0 && last >= 1) {
                in.figure[at(2 * (last - 1))] = in.figure[0];
                in.figure[at(2 * (last - 1) + 1)] = in.figure[1];
                in.figure_length = last;
                in.figure_defined = true;
                in.figure_changed = true;
            }
        } else if (I(1) == 5 && NI >= 1) {
            if (NR > 0) {
                in.anchor_flag = true;
                in.anchor = {Rl(1), NR >= 2 ? Rl(2) : Rl(1)};
            }
            in.locator_variant = 0;
            in.locator_mode = second_is_one ? -2 : -1;
        } else if (I(1) == 31 && NI >= 1) {
            in.fixed_flag = second_is_one;
            if (in.fixed_flag) in.fixed = {Rl(1), Rl(2)};
            if (in.fixed_flag && NI > 2) in.event_window = std::min(I(3), WINDOWS);
        } else if (I(1) == 32 && NI >= 1) {
            // a flag without effect on the screen
        } else {
            if (NR > 0) in.locator[0] = Rl(1);
            if (NR >= 2) in.locator[1] = Rl(2);
            if (NI > 0) {
                in.locator_variant = 0;
                if (I(1) == 4) in.locator_mode = -1;
                // 8 to 10 ask for the figure when the second integer is 1. With a figure defined,
                // 9 gives mode -3 and variant 2, which read_request answers with -20.5 as the
                // third real; without one the mode is -2.
                if (I(1) >= 8 && I(1) <= 10) {
                    if (second_is_one) {
                        in.locator_mode = in.figure_defined ? -3 : -2;
                        if (in.figure_defined) in.locator_variant = I(1) - 7;
                    } else {
                        in.locator_mode = -1;
                    }
                }
            }
        }
    } else if (R == 201 || R == 211) {
        if (NI == 1 && I(1) == -2) {
            in.sample = true;
        } else {
            // 6 and 31 leave the end point alone, so reals sent with them are ignored.
            if (!(NI > 0 && (I(1) == 6 || I(1) == 31))) {
                if (NR > 0) in.end[0] = Rl(1);
                if (NR >= 2) in.end[1] = Rl(2);
            }
            if (NI > 0) {
                const int c = I(1);
                if (c == 7 || c == 8) {
                    in.stroke_mode = c;
                    in.stroke_anchor = false;
                } else if (c == 17 || c == 18) {
                    // 17 and 18 are modes 7 and 8 with an anchor.
                    in.stroke_mode = c - 10;
                    in.stroke_anchor = true;
                } else if (c == 31) {
                    in.report_moves = second_is_one;
                } else if (c == 11) {
                    in.report_down = second_is_one;
                } else if (c != 32) {
                    in.stroke_mode = 0;
                }
            }
        }
    } else if (R == 4) {
        layer().ScrBeep();
    } else if (R >= 401 && R <= 405) {
        if (NI == 1 && I(1) == -2) in.sample = true;
    } else if (R == 801) {
        // Stored as it comes; read_request tests the number when requests 811 and 812 use it.
        in.data_window = I(1);
    } else if (R == 802) {
        const int n = I(1);
        // -1 goes back to following the selection, 0 makes the list empty or fills it with the
        // open windows, and a window number adds or removes that window.
        if (n == -1) {
            in.follow = true;
            follow_selection();
        } else if (n == 0) {
            in.follow = false;
            in.list_count = 0;
            if (I(2) != 0)
                for (int m = 1; m <= WINDOWS; ++m)
                    if (is_open(m)) in.list[at(in.list_count++)] = m;
        } else if (n < -1 || n > WINDOWS) {
            st.pending = code::BAD_WINDOW;
        } else if (!is_open(n)) {
            st.pending = code::NO_WINDOW;
        } else {
            // Called before follow is cleared, so that a list which followed the selection starts
            // from the selected window and is then edited.
            follow_selection();
            in.follow = false;
            auto* end = in.list.begin() + in.list_count;
            auto* found = std::find(in.list.begin(), end, n);
            if (I(2) == 1) {
                // A window is listed once. Removing one closes the gap, which keeps the first
                // list_count entries valid.
                if (found == end && in.list_count < WINDOWS) in.list[at(in.list_count++)] = n;
            } else if (found != end) {
                std::copy(found + 1, end, found);
                --in.list_count;
            }
        }
    } else if (R == 901) {
        const int n = I(1);
        if (n > WINDOWS) {
            st.pending = code::BAD_WINDOW;
        } else if (!is_open(n)) {
            st.pending = code::NO_WINDOW;
        } else {
            layer().ScrSetCursor(n, I(2));
        }
    } else if (R == 902) {
        const int n = I(1);
        if (n < 1 || n > WINDOWS)
            st.pending = code::BAD_WINDOW;
        else
            st.windows[at(n)].blank = !(NI > 1 && I(2) == 1);
    } else if (R == 911 || R == 912) {
        std::array<int, 2> words{I(1), I(2)};
        std::array<float, 1> no_reals{};
        int status = 0;
        layer().ScrControl(R, words, 2, no_reals, 0, status);
        st.pending = status;
    } else {
        st.pending = code::BAD_REQUEST;
    }
    if (st.picture_open) draw_buffer();
}

void wait_for_event() {
    auto& p = KAVBUF.param;
    auto& in = st.input;
    // Lines still in the buffer are drawn first, or the user would be answering an unfinished
    // picture.
    if (st.picture_open) draw_buffer();
    follow_selection();
    for (int i = 0; i < in.list_count; ++i) {
        const int n = in.list[at(i)];
        // to_ndc divides by these extents, so those of blank windows are brought up to date before
        // the wait.
        if (is_open(n) && st.windows[at(n)].blank) read_extent(n);
    }
    // With no window to wait on, class 0 leads to the last branch, which answers at once that
    // there was no event.
    const int C = in.list_count == 0 ? 0 : decode_request(KAVBUF.words[0]);
    screen::WaitResult result;
    int window = in.event_window;
    auto& d = layer();
    if (C == 3) {
        p[3] = 1;
        if (in.figure_changed && in.locator_mode == -3) in.figure_changed = false;  // the figure is never drawn
        result = {in.locator_result[0], in.locator_result[1], in.locator_result[2], in.locator_result[3]};
        d.ScrWaitInput(in.locator_mode, {in.anchor_flag ? 1 : 0, 0, 0}, in.anchor[0], in.anchor[1], in.list,
                       in.list_count, in.x, in.y, in.x0, in.y0, result, window);
        st.pen_state = 2;
        in.event_window = window;
        in.locator = to_ndc(in.x, in.y, window, in.locator);
        in.locator_result = {result.code, result.kind, result.modifiers, result.extra};
        in.waited = true;
    } else if (C == 201 || C == 211) {
        p[3] = 1;
        result = {in.stroke_result[0], in.stroke_result[1], in.stroke_result[2], in.stroke_result[3]};
        d.ScrWaitInput(in.stroke_mode, {in.stroke_anchor ? 1 : 0, in.report_moves ? 1 : 0, in.report_down ? 1 : 0},
                       in.end[0], in.end[1], in.list, in.list_count, in.x, in.y, in.x0, in.y0, result, window);
        in.event_window = window;
        in.end = to_ndc(in.x, in.y, window, in.end);
        // With kind 1 the start is converted as a point of its own. Otherwise it falls together
        // with the end, which therefore has to be converted first.
        if (in.stroke_mode > 0) in.start = result.kind == 1 ? to_ndc(in.x0, in.y0, window, in.start) : in.end;
        in.stroke_result = {result.code, result.kind, result.modifiers, result.extra};
        st.pen_state = 2;
    } else {
        p[3] = 0;
        return;
    }
    // a backend that cannot wait answers no event: the package stops on it
    if (result.kind == 0) p[3] = 0;
}

void read_request() {
    auto& p = KAVBUF.param;
    auto& in = st.input;
    st.pending = 0;
    follow_selection();
    const int R = decode_request(p[1]);
    // The window number goes into words[NI], after the words asked for, so NI stops at 79.
    const int NI = std::clamp(p[2], 0, 79);
    auto& words = KAVBUF.words;
    bool sampled = false;
    int button_down = 0;
    int fill_word = 0;
    bool fill_from_sample = false;
    if (in.sample) {
        // Requests 401 to 405 pass 1 to 5 to the poll; the point requests pass 0.
        const int d = R >= 401 && R <= 405 ? R - 400 : 0;
        if (!(R == 3 || R == 201 || R == 211 || d != 0)) {
            st.pending = code::BAD_REQUEST;
            in.sample = false;
            return;
        }
        sampled = true;
        // A fixed locator position is given back without polling the layer, and event_window stays
        // as it was.
        if (!(R == 3 && in.fixed_flag)) {
            int x = 0, y = 0, window = 0, state = 0;
            layer().ScrPollInput(x, y, window, d, state);
            // A pointer over a window that is not in the list counts as outside: window 0, the
            // point (0, 0) and a fill word of 0.
            const bool listed = std::find(in.list.begin(), in.list.begin() + in.list_count, window) !=
                                in.list.begin() + in.list_count;
            if (!listed) window = 0;
            in.event_window = window;
            button_down = state;
            if (window == 0) {
                if (R == 3) in.locator = {0.0f, 0.0f};
                else in.end = {0.0f, 0.0f};
                fill_word = 0;
            } else {
                if (R == 3) in.locator = to_ndc(x, y, window, in.locator);
                else in.end = to_ndc(x, y, window, in.end);
                fill_word = -1;
            }
        } else {
            in.locator = in.fixed;
            fill_word = in.event_window >= 1 ? -1 : 0;
        }
        fill_from_sample = true;
    }
    if (R == 3) {
        if (!fill_from_sample) fill_word = in.event_window >= 1 ? -1 : 0;
        // After a sample or a wait the NI words carry -1 where a window is known and 0 where none
        // is. Otherwise they are the stored record, with its reals as bit patterns and zeros after
        // the tenth word.
        if (sampled || in.waited) {
            for (int k = 0; k < NI; ++k) words[at(k)] = fill_word;
        } else {
            // the result words, then the position, the anchor and the fixed reals as stored
            std::array<std::int32_t, 10> record{in.locator_result[0], in.locator_result[1], in.locator_result[2],
                                                in.locator_result[3], std::bit_cast<std::int32_t>(in.locator[0]),
                                                std::bit_cast<std::int32_t>(in.locator[1]),
                                                std::bit_cast<std::int32_t>(in.anchor[0]),
                                                std::bit_cast<std::int32_t>(in.anchor[1]),
                                                std::bit_cast<std::int32_t>(in.fixed[0]),
                                                std::bit_cast<std::int32_t>(in.fixed[1])};
            for (int k = 0; k < NI; ++k) words[at(k)] = k < 10 ? record[at(k)] : 0;
        }
        words[at(NI)] = in.event_window;
        in.waited = false;
        KAVBUF.set_real(1, in.locator[0]);
        KAVBUF.set_real(2, in.locator[1]);
        if (in.event_window >= 1) {
            switch (in.locator_variant) {
            case 0:
                if (in.anchor_flag) {
                    KAVBUF.set_real(3, in.anchor[0]);
                    KAVBUF.set_real(4, in.anchor[1]);
                } else {
                    const float S = is_open(in.event_window) ? st.windows[at(in.event_window)].S : 0.0f;
                    // This is 3 mm as a fraction of S: on a screen of 338 mm with screen_w 1279,
                    // an S of 479 measures 126.6 mm, which gives 0.0237.
                    const float three_mm = S > 0 ? 3.0f / (static_cast<float>(st.screen_mm) * S / static_cast<float>(st.screen_w)) : 0.0f;
                    KAVBUF.set_real(3, three_mm);
                    KAVBUF.set_real(4, three_mm);
                }
                break;
            case 1: KAVBUF.set_real(3, -10.5f); break;
            case 2: KAVBUF.set_real(3, -20.5f); break;
            default: KAVBUF.set_real(3, -30.5f); break;
            }
        }
    } else if (R == 201 || R == 211) {
        if (NI > 0) {
            words[0] = R == 201 ? in.stroke_result[0] + 538976256 : in.stroke_result[0];
            for (int k = 2; k <= std::min(NI, 4); ++k) words[at(k - 1)] = in.stroke_result[at(k - 1)];
        }
        words[at(NI)] = in.event_window;
        KAVBUF.set_real(1, in.end[0]);
        KAVBUF.set_real(2, in.end[1]);
        KAVBUF.set_real(3, in.start[0]);
        KAVBUF.set_real(4, in.start[1]);
    } else if (R >= 401 && R <= 405) {
        // 1 needs a sample taken for this very call; without one the button counts as up.
        words[0] = sampled && button_down != 0 ? 1 : 0;
        words[1] = in.event_window;
    } else if (R == 811 || R == 812) {
        const int d = in.data_window;
        if (d > WINDOWS || d < 1) {
            st.pending = code::BAD_WINDOW;
        } else if (!is_open(d)) {
            st.pending = code::NO_WINDOW;
        } else {
            auto& w = st.windows[at(d)];
            if (w.blank) read_extent(d);
            if (R == 811) {
                // Tells whether the window's size has changed since its extent was recorded. A
                // blank window was read just above, so it answers 0.
                words[1] = 0;
                if (!w.blank) {
                    int xmax = 0, ymax = 0, x0 = 0, y0 = 0;
                    layer().ScrClientExtent(0, d, 0, xmax, ymax, x0, y0);
                    if (xmax != w.W || ymax != w.H) words[1] = 1;
                }
                Handle handle = 0;
                layer().ScrWindowHandle(d, handle);
                words[0] = static_cast<std::int32_t>(handle);
            } else {
                int pw = 0, ph = 0;
                parent_extent(d, pw, ph);
                words[0] = 0;
                words[1] = w.W;
                words[2] = ph - w.H;
                words[3] = ph;
                const float S = w.S > 0 ? w.S : 1.0f;
                KAVBUF.set_real(1, static_cast<float>(w.W) / S);
                KAVBUF.set_real(2, static_cast<float>(w.H) / S);
                KAVBUF.set_real(3, 10000.0f);
                KAVBUF.set_real(4, ndc_unit_m(w.S));
            }
        }
    } else {
        st.pending = code::BAD_REQUEST;
    }
    // A sample serves one reading, so the next request must ask for it again.
    in.sample = false;
}

}  // namespace

void DRV57(int& function) {
    if (function == DRIVER_EXECUTE) {
        interpreter.execute();
        return;
    }
    if (function != DRIVER_COMMAND) return;
    auto& p = KAVBUF.param;
    // Only the low six bits choose the command, so 67 acts as 3. Numbers without a case are
    // ignored.
    switch (KAVBUF.command & 63) {
    case 0: open_device(); break;
    case 1: info(); break;
    case 3:
        p[1] = st.pending;
        st.pending = 0;
        break;
    case 6: wait_for_event(); break;
    case 7:
        // Finishes what is still being collected: with st.fill set the area is filled, otherwise
        // the buffered lines are drawn.
        if (st.fill != 0)
            draw_fill();
        else
            draw_buffer();
        break;
    case 8: read_request(); break;
    case 9: write_request(); break;
    case 10: text_extent(); break;
    default: break;
    }
}

}  // namespace pelhor

/*
 * Translates the package's instructions into HP-GL/2 text, bare or wrapped in PCL. DRV63 sends
 * commands to the open, inquiry and status code and drawing instructions to execute, all working
 * on the shared state hp. Pen, type and width instructions store their value and set changed;
 * bring_attributes_out sends what differs from the last sent value just before something is drawn.
 * Points pass through write_point, which chooses between an absolute move and relative encoded
 * steps, and the text leaves through put in stages. An open must succeed first, since without a
 * channel instructions are ignored.
 */
#include "graphics/drivers/hpgl2_driver.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "graphics/core/driver_interface.h"
#include "graphics/core/package_state.h"
#include "graphics/drivers/file_device.h"
#include "graphics/drivers/hpgl_common.h"
#include "graphics/drivers/staged_output.h"
#include "platform/system.h"

namespace pelhor {

namespace {

constexpr std::size_t STAGE = 228;
constexpr char ESC = 27;
constexpr char LABEL_END = 7;

// The fields ending in _sent, and si_w to sl beside them, hold what the device was last told; they
// start from values outside the settings in use, so the first use is sent.
struct Hpgl2State {
    int channel = -1;
    int error = 0;
    int mode = 0;
    bool pcl = false, rotated = false;
    float W = 11200, H = 7800, E = 7800, x_ratio = 1, y_ratio = 1;
    int max_pen = 1, pattern_pens = 1;
    std::array<int, 256> grey{};
    std::string stage;
    DeviceMapping map;
    float cx = 0, cy = 0;            // current point, device units
    int last_x = 0, last_y = 0;      // last written point
    float endx = 0, endy = 0, upx = 0, upy = 0;
    int pending = 0;                 // 0 none, 1 after a label, 2 a move not yet written
    // pe_open: an encoded sequence is running and needs its semicolon before another command.
    // absolute: the next point must be given by coordinates, as the device's position cannot be
    // relied on.
    bool pe_open = false, pen_down = false, absolute = true, changed = true;
    int pen = 1, shade_pen = 1, pen_sent = -1;
    int type = 1, type_sent = -999;
    float type_scale = 1.0f, scale_sent = -1.0f;
    float width = 0.2f, width_sent = -1.0f;
    bool width_raised = false;
    float marker = 0;
    float width_factor = 0.67f, height_factor = 0.5f;
    float si_w = -1, si_h = -1, di_run = -1e9f, di_rise = -1e9f, es = -1e9f, sl = -1e9f;
    std::array<int, 4> sd_sent{-1, -1, -1, -1};
    int national = 0, font = 0;
    int fill_kind = 0, fill_level = 0, fill_sent = -1, saved_pen = 0;
    bool fill_open = false, pattern_continues = false;
};
Hpgl2State hp;

std::size_t at(int i) { return static_cast<std::size_t>(i); }

// ---- output --------------------------------------------------------------------------------------

void flush() { write_staged(hp.channel, hp.stage); }

void put(char c) {
    hp.stage += c;
    if (hp.stage.size() >= STAGE) flush();
}

void text(std::string_view s) {
    for (char c : s) put(c);
}

void integer(long long v) { text(std::to_string(v)); }

void real(float v) { text(hpgl_real(v)); }

// One coordinate in 7-bit base 32: 2v (v >= 0) or 2|v| + 1, low digits first, the last from 95.
void encoded(long long v) {
    // The lowest bit carries the sign. -40 becomes 81, sent as characters 80 (digit 17) and 97
    // (digit 2); the range of the last character shows where the number ends.
    long long u = v >= 0 ? 2 * v : 2 * -v + 1;
    while (u > 31) {
        put(static_cast<char>(63 + u % 32));
        u /= 32;
    }
    put(static_cast<char>(95 + u));
}

// Has to run before another command is written, or the device would read its letters as
// coordinates.
void close_encoded() {
    if (hp.pe_open) {
        put(';');
        hp.pe_open = false;
    }
}

// ---- mapping and points --------------------------------------------------------------------------

void write_point(float xf, float yf, bool down) {
    // Coordinates are cut to integers before the difference is taken, so the steps add up exactly
    // and no rounding error builds up along a line.
    const int x = static_cast<int>(std::trunc(xf)), y = static_cast<int>(std::trunc(yf));
    // An absolute point is a move whatever down says; it sets the base from which the steps that
    // follow are counted.
    if (hp.absolute) {
        close_encoded();
        if (hp.pen_down) {
            text("PU");
            hp.pen_down = false;
        }
        text("PA");
        integer(x);
        put(',');
        integer(y);
        hp.absolute = false;
    } else if (x != hp.last_x || y != hp.last_y) {
        // From (100, 100) a line to (110, 95) is PE7sj: 10 gives 20 and character 115, -5 gives 11
        // and character 106. A point on the same integers writes nothing.
        if (!hp.pe_open) {
            text("PE7");
            hp.pe_open = true;
        }
        if (!down) put('<');
        encoded(x - hp.last_x);
        encoded(y - hp.last_y);
        if (!down) text("__");  // a zero step with the pen down: the pen stands down at the point
        hp.pen_down = true;
    }
    hp.last_x = x;
    hp.last_y = y;
}

// ---- attributes ----------------------------------------------------------------------------------

void bring_attributes_out() {
    if (hp.width_raised) {
        // the wider pen of a dotted or dashed type is given back at the next pass
        hp.width_raised = false;
        hp.changed = true;
    }
    if (!hp.changed) return;
    hp.changed = false;
    if (hp.pen != hp.pen_sent) {
        close_encoded();
        text("SP");
        integer(hp.pen);
        hp.pen_sent = hp.pen;
    }
    float width = hp.width;
    if (hp.type != hp.type_sent || hp.type_scale != hp.scale_sent) {
        close_encoded();
        const int t = hp.type % 10;
        const int previous = hp.type_sent == -999 ? 1 : hp.type_sent % 10;
        if (t == 2 || t == 3) {
            text("LA1,4");
        } else if (previous == 2 || previous == 3) {
            text("LA");
        }
        text("LT");
        // Types ending in 0 to 2 send LT alone, a solid line; type 2 gets its dots from draw.
        if (t > 2) {
            // The tens of the type give the pattern length, and 100 more asks for the negative
            // pattern number: type 137 gives pattern -4, length 3. Without tens the length is 5 mm
            // times the scale, before the adjustments below, and a last parameter of 1 marks it as
            // absolute.
            int tens = hp.type / 10;
            if (tens >= 10) {
                put('-');
                tens -= 10;
            }
            static constexpr std::array<int, 7> digits{1, 2, 5, 3, 4, 6, 8};
            const int digit = digits[at(t - 3)];
            float length = tens != 0 ? static_cast<float>(tens) : 5.0f * hp.type_scale;
            if (t == 3) length /= 2.0f;
            if (digit == 6 || digit == 8) length *= 2.0f;
            integer(digit);
            put(',');
            real(length);
            put(',');
            put(tens == 0 ? '1' : '0');
        }
        hp.type_sent = hp.type;
        hp.scale_sent = hp.type_scale;
    }
    const int t = hp.type % 10;
    if (t == 2 || t == 3) {
        // The stored width is left alone, so width_raised lets the next pass send it again once
        // the type has changed.
        width = std::max(width, 0.36f);
        hp.width_raised = width != hp.width;
    }
    if (width != hp.width_sent) {
        close_encoded();
        text("PW");
        real(width);
        hp.width_sent = width;
    }
}

// ---- open ----------------------------------------------------------------------------------------

void define_pens(int first, std::span<const std::int32_t> rgb, int count) {
    if (hp.mode == 2) return;
    if (hp.mode == 0) {
        if (first > 255) return;
        for (int k = 0; k < count && first + k <= 255; ++k) {
            const int r = rgb[at(3 * k)], g = rgb[at(3 * k + 1)], b = rgb[at(3 * k + 2)];
            // Without colour a pen is kept as a percentage of black for area shading: white gives
            // 0, black 100, pure red 100 - 7650 / 255 = 70.
            hp.grey[at(first + k)] = 100 - (30 * r + 59 * g + 11 * b) / 255;
        }
        return;
    }
    if (first > hp.max_pen) return;
    for (int p = first; p <= std::min(first + count - 1, hp.max_pen); ++p) {
        const int k = p - first;
        text("PC");
        integer(p);
        for (int c = 0; c < 3; ++c) {
            put(',');
            integer(std::clamp(rgb[at(3 * k + c)], 0, 255));
        }
    }
}

void open_device() {
    auto& p = KAVBUF.param;
    std::array<int, 10> o{};
    for (int k = 0; k < 10; ++k) o[at(k)] = p[at(7 + k)];
    hp = Hpgl2State{};
    hp.national = p[3] & 255;
    p[4] = 0;
    p[5] = 0;
    hp.mode = o[4] >= 0 && o[4] <= 3 ? o[4] : 0;
    p[6] = hp.mode == 2 ? 1 : 1033;
    // the output is the file the package opened for this device; without one nothing is written
    if (o[0] < 3) {
        hp.error = kavi_error::ILLEGAL_DEVICE;
        return;
    }
    hp.channel = o[0];
    hp.pcl = o[2] == 0;
    hp.rotated = o[7] > 0;
    if (o[6] >= 1 && o[5] > 0) {
        // A given size is turned into units at 40 each, less a margin of 600: 297 gives 11280.
        hp.W = static_cast<float>(o[5] * 40 - 600);
        hp.H = static_cast<float>(o[6] * 40 - 600);
    } else {
        switch (o[3]) {
        case 10: hp.W = 46080; hp.H = 33200; break;
        case 1: hp.W = 32160; hp.H = 22280; break;
        case 2: hp.W = 23320; hp.H = 15320; break;
        case 3: hp.W = hp.mode == 2 ? 15320.0f : 16000.0f; hp.H = hp.mode == 2 ? 11440.0f : 11200.0f; break;
        default: hp.W = hp.mode == 2 ? 10440.0f : 11200.0f; hp.H = 7800; break;
        }
    }
    // The unit square spans the shorter side, and the longer one is reported as a ratio above 1:
    // 11200 by 7800 gives 1.436 and 1.
    hp.E = std::min(hp.W, hp.H);
    hp.x_ratio = (hp.rotated ? hp.H : hp.W) / hp.E;
    hp.y_ratio = (hp.rotated ? hp.W : hp.H) / hp.E;
    if (hp.pcl) {
        put(ESC);
        put('E');
        put(ESC);
        text("&l26a");
        put(hp.rotated ? '0' : '1');
        put('o');
        put(o[1] == 0 ? '1' : '2');
        text("h0E");
        put(ESC);
        text("*p0x0Y");
        put(ESC);
        text("*c");
        // The picture frame is measured in decipoints, 720 to the inch against 1016 plotter units,
        // hence 0.709: 11200 units give 7941 and, with the added 180, 8121.
        integer(static_cast<long long>(std::trunc(hp.E * hp.x_ratio * 0.709f + 0.5f)) + 180);
        put('x');
        integer(static_cast<long long>(std::trunc(hp.E * hp.y_ratio * 0.709f + 0.5f)) + 180);
        text("y0T");
        put(ESC);
        text("%0B");
    }
    text("IN");
    // In PCL the page orientation already turns the picture.
    if (hp.rotated && !hp.pcl) text("RO90;IP;");
    if (hp.mode == 0) {
        hp.max_pen = 1;
        hp.pattern_pens = 1;
    } else {
        text("NP");
        if (hp.mode == 2) {
            text("8");
            hp.max_pen = 7;
        } else {
            text("256");
            hp.max_pen = 255;
            hp.pattern_pens = 7;
        }
    }
    if (hp.mode != 2) text("TR0AC");
    // Sets the character that ends a label; label closes its text with the same one.
    text(";DT");
    put(LABEL_END);
    static constexpr std::array<std::int32_t, 24> palette{255, 255, 255, 0, 0, 0, 255, 0, 0, 0, 255, 0,
                                                          0, 0, 255, 0, 255, 255, 255, 0, 255, 255, 255, 0};
    define_pens(0, palette, 8);
    flush();
}

void inquiry() {
    const int ni = std::clamp(KAVBUF.param[1], 0, 24);
    const int nr = std::clamp(KAVBUF.param[3], 0, 6);
    const std::array<int, 24> ints{0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 1, 33, 8, 1, hp.mode == 2 ? 1 : 3,
                                   hp.mode == 0 || hp.mode == 3 ? 1 : 0, hp.max_pen, hp.mode == 2 ? 0 : 1,
                                   1, 8, 0, 0, 0};
    for (int k = 0; k < ni; ++k) KAVBUF.words[at(k)] = ints[at(k)];
    const std::array<float, 6> reals{hp.x_ratio, hp.y_ratio, 10000.0f, hp.E / 40000.0f, 1.0f / hp.E, 5.0f};
    for (int k = 1; k <= nr; ++k) KAVBUF.set_real(k, reals[at(k - 1)]);
}

void raw_output() {
    bring_attributes_out();
    close_encoded();
    const int n = KAVBUF.param[2];
    if (KAVBUF.param[1] == 2324 && n > 0) {
        for (int k = 0; k < std::min(n, 120); ++k) put(static_cast<char>(KAVBUF.words[at(k)] & 255));
        flush();
    }
    // The raw text may have moved the pen, so the current point is written again by coordinates
    // before the next drawing.
    hp.absolute = true;
    hp.pending = 2;
}

// ---- drawing -------------------------------------------------------------------------------------

void draw(float x, float y) {
    bring_attributes_out();
    // Type 2 has no use for the pending move: it passes down as false, so write_point steps with
    // the pen up and leaves a dot by its zero step.
    if (hp.pending == 2 && hp.type != 2) write_point(hp.cx, hp.cy, false);
    write_point(x, y, hp.type != 2);
    hp.cx = x;
    hp.cy = y;
    hp.pending = 0;
}

void write_pending_absolute() {
    // Labels and arcs start at the device's own pen position, so a move still held back has to be
    // written first.
    if (hp.pending == 2) {
        hp.absolute = true;
        write_point(hp.cx, hp.cy, false);
    }
}

void label(std::span<const std::int32_t> data, int n) {
    bring_attributes_out();
    close_encoded();
    write_pending_absolute();
    static constexpr std::array<int, 12> sets{3, 21, 4, 19, 39, 38, 37, 9, 83, 21, 4, 19};
    static constexpr std::array<int, 8> faces{48, 52, 5, 5, 52, 101, 5, 3}, styles{0, 0, 0, 1, 0, 0, 0, 0},
                                        weights{0, 0, 0, 0, 3, 0, 3, 0};
    const int set = hp.national >= 0 && hp.national <= 11 ? sets[at(hp.national)] : 0;
    const std::array<int, 4> sd{set, faces[at(hp.font)], styles[at(hp.font)], weights[at(hp.font)]};
    if (sd != hp.sd_sent) {
        text("SD1,");
        integer(set);
        text(",2,");
        integer(hp.font == 7 ? 0 : 1);
        text(",5,");
        integer(sd[2]);
        text(",6,");
        integer(sd[3]);
        text(",7,");
        integer(sd[1]);
        text("SS");
        hp.sd_sent = sd;
    }
    const float bx = hp.endx - hp.cx, by = hp.endy - hp.cy, ux = hp.upx - hp.cx, uy = hp.upy - hp.cy;
    const float L = std::sqrt(bx * bx + by * by);
    if (L >= 1.0f && n > 0) {
        const float cross = bx * uy - by * ux;
        // The cross product over L is the height of the up point above the baseline; 400 units
        // make the centimetre SI expects. A baseline of 800 for 4 characters gives a width of 200
        // · 0.67 / 400 = 0.335.
        const float height = std::fabs(cross) / L * hp.height_factor / 400.0f;
        const float width = L / static_cast<float>(n) * hp.width_factor / 400.0f;
        if (std::fabs(width - hp.si_w) > 0.0005f || std::fabs(height - hp.si_h) > 0.0005f) {
            text("SI");
            real(width);
            put(',');
            real(height);
            hp.si_w = width;
            hp.si_h = height;
        }
        float run = 0.0f, rise = 0.0f;
        hpgl_direction(bx, by, run, rise);
        if (std::fabs(run - hp.di_run) > 1.0f || std::fabs(rise - hp.di_rise) > 1.0f) {
            text("DI");
            real(run);
            put(',');
            real(rise);
            hp.di_run = run;
            hp.di_rise = rise;
        }
        // Extra space as a fraction of the character width: 0.03 / 0.67, about 0.045, at the
        // default factor.
        const float es = (0.7f - hp.width_factor) / hp.width_factor;
        if (std::fabs(es - hp.es) > 0.0005f) {
            text("ES");
            real(es);
            hp.es = es;
        }
        // Tangent of the lean: an up vector at right angles gives 0, and (20, 80) over a baseline
        // along x gives 0.25.
        const float slant = cross != 0.0f ? (ux * bx + uy * by) / cross : 0.0f;
        if (slant != hp.sl) {
            text("SL");
            if (std::fabs(slant) >= 0.01f) real(slant);
            hp.sl = slant;
        }
        // Makes room first, so that a label which fits the stage is not split between two writes.
        if (hp.stage.size() + static_cast<std::size_t>(n) + 6 >= STAGE) flush();
        text("LB");
        for (int k = 0; k < n; ++k) {
            put(static_cast<char>(packed_character(data, k) & 127));
        }
        put(LABEL_END);
    }
    hp.cx = hp.endx;
    hp.cy = hp.endy;
    hp.pending = 1;
    // The device advances by its own character widths, so the next point is given by coordinates.
    hp.absolute = true;
}

void marker(int m) {
    if (m > 8 || m < 0) m = 0;
    const int type = hp.type;
    if (hp.type != 1) {
        hp.type = 1;
        hp.changed = true;
    }
    bring_attributes_out();
    // s is half the marker size and h a quarter, so stroke index 2 falls on the centre: a size of
    // 80 gives s = 40 and h = 20.
    const int s = static_cast<int>(std::trunc(hp.marker)) / 2, h = s / 2;
    const float cx = hp.cx, cy = hp.cy;
    auto stroke = [&](int k) {
        for (const auto& st : marker_strokes(k))
            write_point(cx - static_cast<float>(s) + static_cast<float>(st.i * h),
                        cy - static_cast<float>(s) + static_cast<float>(st.j * h), st.draw);
    };
    if (m == 8) {
        stroke(3);
        stroke(4);
    } else {
        stroke(m);
    }
    if (type != hp.type) {
        hp.type = type;
        hp.changed = true;
    }
    hp.pending = 2;
}

void arc(int reverse) {
    bring_attributes_out();
    close_encoded();
    write_pending_absolute();
    if (!hp.pen_down) {
        text("PD");
        hp.pen_down = true;
    }
    // The up point serves as the centre of the arc. When hpgl_arc_sweep returns false no arc is
    // written, yet the current point still moves to the end point.
    float d2x = hp.upx - hp.cx, d2y = hp.upy - hp.cy, sweep = 0.0f;
    if (hpgl_arc_sweep(hp.endx - hp.cx, hp.endy - hp.cy, d2x, d2y, reverse, sweep)) {
        text("AA");
        integer(static_cast<long long>(std::trunc(hp.upx)));
        put(',');
        integer(static_cast<long long>(std::trunc(hp.upy)));
        put(',');
        real(sweep);
        put(',');
        // The chord angle is 5 degrees up to a radius of 1600 and smaller beyond, 2 degrees at
        // 4000.
        real(std::min(5.0f, 8000.0f / std::sqrt(d2x * d2x + d2y * d2y)));
        put(';');
        hp.last_x = static_cast<int>(std::trunc(hp.endx));
        hp.last_y = static_cast<int>(std::trunc(hp.endy));
    }
    hp.cx = hp.endx;
    hp.cy = hp.endy;
    hp.pending = 0;
}

void fill_area(int code) {
    // One instruction both opens and closes an area: the first call chooses the fill, the moves
    // and lines in between give the outline, and the next call, whatever its code, fills it.
    if (hp.fill_open) {
        text(";PM2FP");
        hp.fill_open = false;
        if (hp.saved_pen > 0) {
            hp.pen = hp.saved_pen;
            hp.saved_pen = 0;
            if (hp.pen != hp.pen_sent) hp.changed = true;
        }
        hp.pending = 2;
        hp.absolute = true;
        return;
    }
    if (hp.mode == 2 || code == 0) return;
    int kind = 0, level = 0;
    if (code == 1) {
        // Without colour a solid fill becomes a shade, taken from the grey of the pen that was
        // asked for.
        if (hp.mode == 0 && hp.pen >= 1) {
            kind = 10;
            level = hp.grey[at(std::clamp(hp.shade_pen, 0, 255))];
        } else {
            kind = 1;
        }
    } else if (code >= 3 && code <= 10) {
        kind = 11;
        // Codes 3 to 10 choose raster patterns 1 to 8, the numbers fill_pattern defines with the
        // same offset.
        level = code - 2;
    } else if (code >= 128) {
        // shades of the pattern pens: seven levels for each
        if (code - 127 <= 7 * hp.pattern_pens) {
            hp.saved_pen = hp.pen;
            // Code 137 is 9 past the start: pen 2 at level 15.
            hp.pen = (code - 128) / 7 + 1;
            static constexpr std::array<int, 7> levels{2, 5, 15, 30, 40, 60, 90};
            kind = 10;
            level = levels[at((code - 128) % 7)];
            hp.changed = true;
        }
    }
    if (kind == 0) return;
    hp.fill_open = true;
    if (hp.type != 1) {
        hp.type = 1;
        hp.changed = true;
    }
    bring_attributes_out();
    close_encoded();
    // Kind and level share one number without clashing: shades of up to 100 percent end at 1100,
    // patterns begin at 1101.
    if (kind * 100 + level != hp.fill_sent) {
        text("FT");
        integer(kind);
        if (kind == 10 || kind == 11) {
            put(',');
            integer(level);
        }
        hp.fill_sent = kind * 100 + level;
    }
    hp.fill_kind = kind;
    hp.fill_level = level;
}

void fill_pattern(std::span<const std::int32_t> d) {
    if (hp.mode == 2 || d.size() < 3) return;
    const int low = static_cast<std::int8_t>(d[0] & 255);
    if (low >= 11) return;
    const bool continues = (d[0] >> 8) != 0;
    close_encoded();
    // A pattern may come in several instructions; the header is written with the first and the
    // semicolon with the last, so no other command may come between.
    if (!hp.pattern_continues) {
        text("RF");
        integer(low - 2);
        put(',');
        integer(std::clamp(d[1], 0, 64));
        put(',');
        integer(std::clamp(d[2], 0, 64));
    }
    for (std::size_t k = 3; k < d.size(); ++k) {
        put(',');
        integer(d[k] > hp.max_pen || d[k] < 0 ? 1 : d[k]);
    }
    if (!continues) put(';');
    hp.pattern_continues = continues;
}

void page_end(int p) {
    if (!hp.pcl) {
        hp.absolute = true;
        write_point(0.0f, 0.0f, false);
        put(';');
        if (p == 255) text("SP");
        text("PG;");
    } else {
        put(ESC);
        text("%0A");
        // 255 marks the last page: the printer is reset instead of being fed a page and returned
        // to HP-GL/2.
        if (p < 255) {
            put(12);
            put(ESC);
            text("%0B");
        } else {
            put(ESC);
            put('E');
        }
    }
    put(13);
    put(10);
    // Forgetting what was sent makes the first drawing of the next page repeat pen, type, width
    // and fill.
    hp.scale_sent = -1.0f;
    hp.width_sent = -1.0f;
    hp.pen_sent = -1;
    hp.type_sent = -999;
    hp.fill_sent = -1;
    hp.changed = true;
    flush();
}

void execute() {
    const DriverInstruction in = current_instruction();
    const int count = in.count, item = in.item, p = in.p;
    const auto data = in.data;
    switch (in.group) {
    case 4:
        if (item == 6) {
            hp.marker = hp.E * in.real(0);
            if (hp.marker < 5.0f) hp.marker = 80.0f;
        } else if (item == 7) {
            hp.width_factor = in.real(0);
            hp.height_factor = in.real(1);
        } else {
            hp.map.set(in, hp.E);
        }
        break;
    case 5: {
        if (hp.map.stale) hp.map.update(hp.E);
        const float x = hp.map.x(in.real(0)), y = hp.map.y(in.real(1));
        if (item <= 2) {
            hp.cx = x;
            hp.cy = y;
            if (hp.fill_open) {
                // Polygon mode starts at the pen position, so the first vertex is written at once
                // instead of being left pending.
                hp.absolute = true;
                write_point(x, y, false);
                text("PM");
                hp.pending = 0;
            } else {
                hp.pending = 2;
            }
        } else if (item == 3) {
            draw(x, y);
        } else if (item == 5) {
            hp.endx = x;
            hp.endy = y;
        } else if (item == 9) {
            hp.upx = x;
            hp.upy = y;
        }
        break;
    }
    case 7:
        if (item == 1) label(data, std::min(p, 2 * (count - 1)));
        break;
    case 8:
        switch (item) {
        case 0: marker(p); break;
        case 1: {
            const int r = p % 10;
            if (r >= 0 && r <= 2) {
                hp.type = r;
                if (r == 2) hp.type_sent = -999;
            } else {
                hp.type = p;
            }
            hp.changed = true;
            break;
        }
        case 4: page_end(p); break;
        case 8:
        case 9: arc(p); break;
        case 11: fill_area(p); break;
        case 12: hp.national = p; break;
        case 13: hp.font = p >= 0 && p < 8 ? p : 0; break;
        default: break;
        }
        break;
    case 10:
        // A positive value above the group bits restores the default attributes; otherwise the pen
        // is lifted and the stage written out.
        if ((in.word >> 4) >= 1) {
            hp.map.update(hp.E);
            hp.type_scale = 1.0f;
            hp.type = 1;
            hp.width = 0.2f;
            hp.pen = 1;
            hp.shade_pen = 1;
            hp.changed = true;
            hp.absolute = true;
        } else {
            close_encoded();
            if (hp.pen_down) {
                text("PU;");
                hp.pen_down = false;
            }
            flush();
        }
        break;
    case 11:
        if (item == 0) {
            const int pen = count > 1 ? data[0] : 1;
            hp.pen = pen <= hp.max_pen && pen >= 0 ? pen : 1;
            // Kept apart from pen: without colour, pen 40 draws with pen 1 but shades with grey
            // 40.
            hp.shade_pen = pen <= 255 && pen >= 0 ? pen : 1;
            hp.changed = true;
        } else if (item == 1 && count >= 2) {
            // One word for the instruction, one for the first pen, then three a colour: 8 words
            // define 2 pens.
            const int n = (count - 2) / 3;
            define_pens(data[0], data.subspan(1), n);
        } else if (item == 2) {
            fill_pattern(data);
        }
        break;
    case 12:
        if (item == 2) {
            // Width in millimetres, with p in tenths of the 0.2 default and a cap of 5: p = 25
            // gives 0.5.
            hp.width = p == 0 ? 0.2f : std::min(static_cast<float>(p) / 10.0f * 0.2f, 5.0f);
            hp.changed = true;
        } else if (item == 3) {
            hp.type_scale = p == 0 ? 1.0f : static_cast<float>(p) / 10.0f;
            hp.changed = true;
        }
        break;
    default: break;
    }
}

}  // namespace

void hpgl2_reset() { hp = Hpgl2State{}; }

void DRV63(int& function) {
    if (function == DRIVER_EXECUTE) {
        if (hp.channel >= 0) execute();
        return;
    }
    if (function != DRIVER_COMMAND) return;
    switch (KAVBUF.command & 63) {
    case 0: open_device(); break;
    case 1: inquiry(); break;
    case 3:
        KAVBUF.param[1] = hp.error;
        hp.error = 0;
        break;
    case 7: flush(); break;
    case 9: raw_output(); break;
    default: break;
    }
}

}  // namespace pelhor

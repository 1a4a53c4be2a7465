/*
 * Turns one instruction at a time into integer pixel calls on the surface its driver supplies.
 * execute picks the handler by group and item; many items only change RasterState, which later
 * points, markers and texts read. Mapped points go into a polyline, a filled area or text strokes.
 * Polyline and area share px, py and count, so a waiting polyline is drawn before a fill, text,
 * marker or raster row begins, which also keeps the drawing order. pen_state tells the next point
 * or text whether to continue or start afresh.
 */
#include "graphics/drivers/raster_interpreter.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

#include "graphics/core/package_state.h"

namespace pelhor {

namespace {

std::size_t at(int i) { return static_cast<std::size_t>(i); }

// Marker strokes on a 5 x 5 grid: (pen, dx, dy), pen 0 moves, 1 draws.
struct Stroke {
    int pen, dx, dy;
};
const std::array<std::vector<Stroke>, 8> marker_table{{
    {{0, -1, -1}, {1, -1, 1}, {1, 1, 1}, {1, 1, -1}, {1, -1, -1}},
    {{0, -2, -2}, {1, 2, -2}, {1, 0, 2}, {1, -2, -2}},
    {{0, 0, -2}, {1, 2, 2}, {1, -2, 2}, {1, 0, -2}},
    {{0, 0, -2}, {1, 0, 2}, {0, -2, 0}, {1, 2, 0}},
    {{0, -2, -2}, {1, 2, 2}, {0, -2, 2}, {1, 2, -2}},
    {{0, -2, -2}, {1, 2, -2}, {1, 2, 2}, {1, -2, 2}, {1, -2, -2}},
    {{0, 0, -2}, {1, 2, 0}, {1, 0, 2}, {1, -2, 0}, {1, 0, -2}},
    {{0, -1, -2}, {1, 1, -2}, {1, 2, -1}, {1, 2, 1}, {1, 1, 2}, {1, -1, 2}, {1, -2, 1}, {1, -2, -1}, {1, -1, -2}},
}};

// National replacements of the codes 35 36 64 91 92 93 94 96 123 124 125 126, sets 2-11.
constexpr std::array<int, 12> national_positions{35, 36, 64, 91, 92, 93, 94, 96, 123, 124, 125, 126};
// The row is st.national - 2, the column as in national_positions: in set 2 code 91 becomes 198.
// Sets 0 and 1 change nothing.
constexpr std::array<std::array<int, 12>, 10> national_codes{{
    {35, 36, 64, 198, 216, 197, 94, 96, 230, 248, 229, 175},
    {35, 164, 64, 196, 214, 197, 94, 96, 228, 246, 229, 175},
    {35, 36, 167, 196, 214, 220, 94, 96, 228, 246, 252, 223},
    {163, 36, 224, 176, 231, 167, 94, 96, 233, 249, 232, 168},
    {163, 36, 64, 91, 92, 93, 94, 96, 123, 124, 125, 175},
    {163, 36, 167, 176, 231, 233, 94, 249, 224, 242, 232, 236},
    {163, 36, 167, 161, 209, 191, 94, 96, 176, 241, 231, 126},
    {35, 36, 167, 195, 199, 213, 94, 96, 227, 231, 245, 176},
    {167, 36, 64, 198, 216, 197, 94, 96, 230, 248, 229, 126},
    {35, 164, 201, 196, 214, 197, 220, 233, 228, 246, 229, 252},
}};

// The whole pixels of a text height. The height comes from pixel coordinates in single precision: a
// height that should be whole may come out a little below it, by an amount that depends on where the
// text stands; truncated as it is, texts of one size would be drawn a pixel smaller on some baselines.
int pixel_height(float h) { return trunc_int(h + 0.01f); }

// The cell width (pixels) of a text of n characters whose baseline is L pixels long. L carries the same
// rounding: kept to 1/1024 pixel, cells meant to be equal are equal, and a text's strokes fall on the
// same pixels wherever it stands.
double cell_pitch(float L, int n) { return std::round(static_cast<double>(L) / n * 1024.0) / 1024.0; }

}  // namespace

int trunc_int(float v) {
    // NaN fails both comparisons, so the negated test catches it too and gives -2000000000;
    // converting it to int would be undefined.
    if (!(v > -2.0e9f && v < 2.0e9f)) return v > 0 ? 2000000000 : -2000000000;
    return static_cast<int>(v);
}

void RasterInterpreter::compute_mapping() {
    if (st.W[0] == 0.0f || st.W[2] == 0.0f) return;  // a degenerate window keeps the last mapping
    const bool ready = surface_ready();
    st.sx = ready ? surface_S() : 0.0f;
    st.sy = st.sx * 1.0f;
    st.mapping_valid = ready;
}

// The window's centre goes to the viewport's centre, and the 0.5 makes the later truncation round.
// With the default window and viewport and sx 1000, x = 0.25 gives 250.5, pixel 250.
float RasterInterpreter::map_x(float x) const { return st.sx * (st.V[1] + st.V[0] * (x - st.W[1]) / st.W[0]) + 0.5f; }
float RasterInterpreter::map_y(float y) const { return st.sy * (st.V[3] + st.V[2] * (y - st.W[3]) / st.W[2]) + 0.5f; }

// Draws with the attributes noted for the buffer, since the current ones may have changed already.
// pen_state 2 makes the next line point begin from the current point, so a line cut here stays
// joined. A lone vertex is left in place.
void RasterInterpreter::draw_buffer() {
    if (st.count < 2) return;
    polyline(st.px, st.py, st.count, {st.buffer_colour, st.buffer_type, st.buffer_width});
    st.count = 0;
    st.pen_state = 2;
}

void RasterInterpreter::append(float x, float y) {
    if (st.count == RASTER_BUFFER) --st.count;  // a full fill keeps replacing its last vertex
    st.px[at(st.count)] = trunc_int(x);
    st.py[at(st.count)] = trunc_int(y);
    ++st.count;
}

// Uses the colour in force when the fill ends, not when it began. A fill closed before any line
// point passes a count of 0 to polygon.
void RasterInterpreter::draw_fill() {
    polygon(st.px, st.py, st.count, st.colour, st.fill);
    st.count = 0;
    st.pen_state = 2;
    st.fill = 0;
}

void RasterInterpreter::point(const DriverInstruction& in) {
    const float x = map_x(in.real(0)), y = map_y(in.real(1));
    st.lx = x;
    st.ly = y;
    switch (in.item) {
    case 0:
    case 1:
    case 2:
        // Inside a fill a move adds no vertex and only shifts the current point; the outline is
        // made of item 3 points.
        if (st.fill == 0) st.pen_state = 2;
        st.cx = x;
        st.cy = y;
        break;
    case 3:
        if (st.fill != 0) {
            append(x, y);
        } else if (st.text_strokes) {
            text_stroke(x, y);
        } else {
            // The waiting polyline must go out before the new colour and width are noted, or it
            // would be drawn in them.
            if (st.colour != st.buffer_colour || st.line_width != st.buffer_width) {
                draw_buffer();
                st.buffer_colour = st.colour;
                st.buffer_width = st.line_width;
            }
            // At the 201st point the 200 held are drawn and the buffer restarts with the last of
            // them, so the line has no gap.
            if (st.count == RASTER_BUFFER) draw_buffer();
            if (st.line_type != st.buffer_type) {
                draw_buffer();
                st.buffer_type = st.line_type;
            }
            if (st.pen_state == 1 || st.pen_state == 2) {
                draw_buffer();
                st.count = 0;
                append(st.cx, st.cy);
            }
            append(x, y);
            st.pen_state = 0;
            drawn();
        }
        st.cx = x;
        st.cy = y;
        break;
    case 5:
        st.ax = x;
        st.ay = y;
        break;
    case 9:
        st.bx = x;
        st.by = y;
        break;
    default: break;
    }
}

// Draws at once, past px and py, in line type 1 whatever type is set. After a move the path is
// lifted, so the stroke starts apart from the one before.
void RasterInterpreter::text_stroke(float x, float y) {
    if (st.pen_state != 0) st.text_path.lift();
    std::vector<int> px, py;
    // pixel centres lie at whole numbers: the mapped points carry the half pixel of the rounding
    st.text_path.stroke(st.cx - 0.5, st.cy - 0.5, x - 0.5, y - 0.5, [&](int ix, int iy) {
        px.push_back(ix);
        py.push_back(iy);
    });
    if (px.size() == 1) {
        px.push_back(px[0]);
        py.push_back(py[0]);
    }
    constexpr std::size_t GLYPH_PIXELS_MAX = 4096;  // a character's list stops growing there
    // Tested before the insert, so a stroke goes in whole: a list of 4095 pixels that gets 30 more
    // ends at 4125.
    if (st.glyph_code >= 0 && st.glyph_x.size() < GLYPH_PIXELS_MAX) {
        st.glyph_x.insert(st.glyph_x.end(), px.begin(), px.end());
        st.glyph_y.insert(st.glyph_y.end(), py.begin(), py.end());
    }
    polyline(px, py, static_cast<int>(px.size()), {st.colour, 1, st.line_width});
    st.pen_state = 0;
    drawn();
}

// Hands over the finished character when item 14 or 15 arrives. Resetting the code makes a second
// call tell nothing.
void RasterInterpreter::end_glyph() {
    // a blank is told too, without pixels, so that a reader of the list finds the words of a text
    if (st.glyph_code >= 0 && (!st.glyph_x.empty() || st.glyph_code == ' '))
        glyph_drawn(st.glyph_code, st.glyph_text, st.glyph_x, st.glyph_y);
    st.glyph_code = -1;
    st.glyph_x.clear();
    st.glyph_y.clear();
}

// While a fill is open, any value of a closes it. Otherwise, with fill_high 0 and a limit of 24, a
// = 130 gives v = 130, and 130 - 127 = 3 passes; with fill_high 1, v is 258 and 131 is too much,
// so no fill starts.
void RasterInterpreter::fill_control(int a) {
    drawn();
    if (st.fill != 0) {
        draw_fill();
        return;
    }
    if (a == 0) return;
    if (a == 1) {
        st.fill = 1;
    } else if (a > 127) {
        const int v = 128 * st.fill_high + a;
        st.fill = v - 127 <= st.fill_limit ? v : 0;
    } else {
        st.fill = 0;
    }
    // The polyline must leave px and py before the fill takes them over; a lone vertex left behind
    // would become the area's first corner.
    draw_buffer();
    if (st.fill != 0) st.count = 0;
}

// The default is worked out anew for each marker, while a given size stays fixed in pixels. With
// unit_mm 338, unit_pixels 1279 and S and sx 1000, a unit is 264.3 mm, 2.5 mm is 9 pixels and the
// half size 4.
int RasterInterpreter::marker_half_size() const {
    if (st.marker_half >= 0) return st.marker_half;
    // 2.5 mm on the surface
    const float unit_mm = ndc_unit_m(surface_ready() ? surface_S() : 0.0f) * 1000.0f;
    return unit_mm > 0 ? trunc_int(2.5f / unit_mm * st.sx) / 2 : 0;
}

void RasterInterpreter::marker(int type) {
    draw_buffer();
    drawn();
    // a marker of a size given is two pixels a unit at least: smaller, a symbol shrinks to a dot or a
    // blot that no one tells from another (the track's start marker was one pixel on small windows);
    // one without a size after a clear stays a point
    const int half = marker_half_size();
    const int unit = half > 0 ? std::max(half / 2, 2) : 0;
    const int x = trunc_int(st.cx), y = trunc_int(st.cy);
    std::array<int, 12> mx{}, my{};
    auto symbol = [&](int s) {
        int n = 0;
        for (const Stroke& k : marker_table[at(s)]) {
            if (k.pen == 0) {
                if (n >= 2) polyline(mx, my, n, {st.colour, 1, 0});
                n = 0;
            }
            mx[at(n)] = x + k.dx * unit;
            my[at(n)] = y + k.dy * unit;
            ++n;
        }
        if (n >= 2) polyline(mx, my, n, {st.colour, 1, 0});
    };
    // Types from 8 up lay the upright and the diagonal cross over each other as a star; a negative
    // type draws no symbol.
    if (type >= 0 && type < 8) {
        symbol(type);
    } else if (type >= 8) {
        symbol(3);
        symbol(4);
    }
    st.pen_state = 2;
}

void RasterInterpreter::marker_size(float s) {
    const float unit_mm = ndc_unit_m(surface_ready() ? surface_S() : 0.0f) * 1000.0f;
    float mm = s * unit_mm;
    if (mm < 0.5f) mm = 2.5f;
    st.marker_half = unit_mm > 0 ? trunc_int(mm / unit_mm * st.sx) / 2 : 0;
}

// Height (pixels) and angle of a text with baseline vector D and up vector E, as the text draws it.
RasterInterpreter::TextFrame RasterInterpreter::text_frame(float dx, float dy, float ex, float ey) const {
    // cross / L is the distance of E's tip from the baseline, so a slanted E gives the same height
    // as an upright one. With D (100, 0), E (20, 30) and Q 0.5, cross is 3000 and h is 15. The
    // floor on L keeps the division from zero.
    TextFrame t;
    t.L = std::max(std::hypot(dx, dy), 1.0f);
    t.cross = dx * ey - dy * ex;
    t.h = t.cross / t.L * st.Q;
    if (std::fabs(dx) < 1.0f && std::fabs(dy) < 1.0f) {
        t.angle = tiny_baseline_angle(dy);
    } else {
        float a = std::atan2(dy, dx) * 180.0f / std::numbers::pi_v<float>;
        if (a < 0) a += 360.0f;
        // text() cuts the angle to whole degrees, so rounding noise just below horizontal, say
        // 359.999, would otherwise turn the text by 359 degrees.
        if (a > 359.995f) a = 0.0f;
        t.angle = a;
    }
    return t;
}

void RasterInterpreter::text(const DriverInstruction& in) {
    draw_buffer();
    drawn();
    const int n = std::clamp(in.p, 0, 2 * static_cast<int>(in.data.size()));
    const float dx = st.ax - st.cx, dy = st.ay - st.cy, ex = st.bx - st.cx, ey = st.by - st.cy;
    const TextFrame t = text_frame(dx, dy, ex, ey);
    int width = 0, sx = trunc_int(st.cx), sy = trunc_int(st.cy);
    // A text under one pixel high, or with E below the baseline, is not drawn, yet the current
    // point still moves to A.
    if (!(t.h < 1.0f || t.cross < 1.0f) && n > 0) {
        const int escapement = 10 * trunc_int(t.angle);
        // The quotient is E's forward lean over its height: for D (100, 0) and E (20, 30) it is
        // 2000 / 3000 = 0.67, so italic.
        const int italic = st.face >= 8 || (ex * dx + ey * dy) / t.cross > 0.1f ? 1 : 0;
        std::array<int, 240> chars{};
        for (int i = 0; i < n; ++i) {
            int c = packed_character(in.data, i);
            if (st.national >= 2)
                for (std::size_t k = 0; k < national_positions.size(); ++k)
                    if (c == national_positions[k]) {
                        c = national_codes[at(st.national - 2)][k];
                        break;
                    }
            chars[at(i)] = c;
        }
        // Right after a left-aligned text the new one starts where that ended; an ordinary move, a
        // line or a marker in between cancels this.
        if (st.pen_state == 1) {
            sx = st.text_end_x;
            sy = st.text_end_y;
        } else {
            // The last cell's gap, (1 - J) of a pitch, does not count in aligning. With L 100, n
            // 10 and J 0.7 the length is 97, so a centred text (f 0.5) has its reference point
            // 48.5 pixels along.
            const float pitch = t.L / static_cast<float>(n);
            const float along = (t.L - (1.0f - st.J) * pitch) * st.f;
            sx = trunc_int(st.cx + dx / t.L * along);
            sy = trunc_int(st.cy + dy / t.L * along);
        }
        screen::TextRecord record{sx, sy, st.colour, st.face, pixel_height(t.h), italic, trunc_int(st.f * 1000.0f),
                                  cell_pitch(t.L, n)};
        draw_text(chars, n, record, escapement, 1, width);
    }
    st.cx = st.ax;
    st.cy = st.ay;
    // The end follows the width draw_text answers, not the baseline's length; a text not drawn has
    // width 0 and ends at its own start.
    if (st.f == 0.0f) {
        st.pen_state = 1;
        const float a = t.angle * std::numbers::pi_v<float> / 180.0f;
        st.text_end_x = sx + trunc_int(static_cast<float>(width) * std::cos(a));
        st.text_end_y = sy + trunc_int(static_cast<float>(width) * std::sin(a));
    } else {
        st.pen_state = 2;
    }
}

// Word 1 holds the character count negated, -5 for 5 characters; a positive value is not answered.
// Words 2 to 5 carry D and E as float bits in NDC units, and the answer overwrites words 2 and 3,
// so the frame must be computed first.
void RasterInterpreter::text_extent(float S) {
    auto& p = KAVBUF.param;
    if (p[1] > 0) return;
    const int n = std::min(-p[1], 80);
    const auto real = [&](int k) { return std::bit_cast<float>(p[at(k)]); };
    const TextFrame t = text_frame(real(2) * S, real(3) * S, real(4) * S, real(5) * S);
    int width = 0;
    if (!(t.h < 1.0f || t.cross < 1.0f) && n > 0) {
        std::array<int, 80> chars{};
        for (int i = 0; i < n; ++i) chars[at(i)] = KAVBUF.words[at(i)];
        screen::TextRecord record{0, 0, st.colour, st.face, pixel_height(t.h), 0, 0, cell_pitch(t.L, n)};
        draw_text(chars, n, record, 0, 0, width);
    }
    p[2] = std::bit_cast<std::int32_t>(S > 0 ? static_cast<float>(width) / S : 0.0f);
    p[3] = std::bit_cast<std::int32_t>(0.0f);
}

// The waiting polyline goes out before an index changes its colour. Triples follow the first
// index: 8 words make (8 - 1) / 3 = 2 colours, the spare word being ignored.
void RasterInterpreter::colours(const DriverInstruction& in) {
    draw_buffer();
    if (!st.colour_flag || in.data.empty()) return;
    const int first = in.data[0];
    const int triples = (static_cast<int>(in.data.size()) - 1) / 3;
    for (int i = 0; i < triples; ++i) {
        const int index = first + i;
        if (index < 0 || index > st.max_colour) continue;  // indices above the highest are dropped
        define_colours(index, in.data.subspan(at(1 + 3 * i), 3), 1);
    }
}

// The position is in pixels already and skips the mapping. 450 colours go out as pieces of 200,
// 200 and 50 at x, x + 200 and x + 400.
void RasterInterpreter::raster(const DriverInstruction& in) {
    draw_buffer();
    drawn();
    if (in.data.size() < 2) return;
    const int x = in.data[0], y = in.data[1];
    const int k = static_cast<int>(in.data.size()) - 2;
    std::array<int, 200> row{};
    for (int from = 0; from < k; from += 200) {
        const int n = std::min(200, k - from);
        for (int i = 0; i < n; ++i) {
            const int c = in.data[at(2 + from + i)];
            row[at(i)] = c > st.max_colour || c < 0 ? 1 : c;
        }
        raster_row(x + from, y, row, n);
    }
}

void RasterInterpreter::execute() {
    const DriverInstruction in = current_instruction();
    switch (in.group) {
    case 2: device_window(in); break;
    case 4:
        switch (in.item) {
        case 4: st.f = in.real(0); break;
        case 6: marker_size(in.real(0)); break;
        case 7:
            st.J = in.real(0);
            st.Q = in.real(1);
            break;
        case 8:
        case 9:
            for (int k = 0; k < 4; ++k) st.V[at(k)] = in.real(k);
            st.mapping_valid = false;
            break;
        case 10:
        case 11:
            for (int k = 0; k < 4; ++k) st.W[at(k)] = in.real(k);
            compute_mapping();
            break;
        default: break;
        }
        break;
    case 5: point(in); break;
    case 7:
        if (in.item == 1) text(in);
        break;
    case 8:
        switch (in.item) {
        case 0: marker(in.p); break;
        case 1: st.line_type = in.p > 10 || in.p < 0 ? 1 : in.p; break;
        case 4: clear(in.p); break;
        case 11: fill_control(in.p); break;
        case 12: st.national = std::clamp(in.p, 0, 11); break;
        case 13: st.face = in.p >= 0 && in.p <= 15 ? in.p : 0; break;
        case 14:
            // end_glyph must run before glyph_text is raised, or the last character would be told
            // under the next text's number.
            draw_buffer();
            end_glyph();
            st.text_strokes = in.p != 0;
            if (st.text_strokes) ++st.glyph_text;
            st.text_path.lift();
            st.pen_state = 2;
            break;
        case 15:
            end_glyph();
            if (st.text_strokes) st.glyph_code = in.p & 255;
            break;
        default: break;
        }
        break;
    case 10: picture(in); break;
    case 11:
        if (in.item == 0 && !in.data.empty()) {
            const int c = in.data[0];
            st.colour = c >= 0 && c <= st.max_colour ? c : 1;
        } else if (in.item == 1) {
            colours(in);
        } else if (in.item == 6) {
            raster(in);
        }
        break;
    case 12:
        if (in.item == 1) st.fill_high = in.p / 4;
        break;
    default: break;
    }
}

}  // namespace pelhor

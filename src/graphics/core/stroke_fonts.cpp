#include "graphics/core/stroke_fonts.h"

#include "graphics/core/lines.h"
#include "graphics/core/package_state.h"
#include "graphics/core/stroke_font_data.h"

namespace pelhor {

namespace {

namespace data = stroke_font_data;

// A call stack deeper than any glyph needs; deeper calls end the glyph.
constexpr int CALL_DEPTH = 8;
constexpr int PROPORTIONAL_GRID = 21, X_ORIGIN = 10, BASELINE = 11;

int grid_value(int b) {
    const int v = b % 16;
    return v <= 10 ? v : 10 - v;
}

// Scales a glyph offset by (sx, sy), shears and turns it by the text attributes.
GlyphPoint oriented(float x, float y, float sx, float sy, int pen) {
    const auto& a = KAVCTL.attributes;
    const float gx = x * sx + a.char_shear * (y * sy);
    const float gy = y * sy;
    return {gx * a.text_cosine - gy * a.text_sine, gx * a.text_sine + gy * a.text_cosine, pen};
}

// Steps relative through the pipeline from `from` to `to` (user offsets from the cell origin),
// moving the window current point only.
void step(const GlyphPoint& from, const GlyphPoint& to, int code) {
    KVPNT({to.x - from.x, to.y - from.y, 0.0f, 0.0f}, 1, code);
}

}  // namespace

int CHRMAP(int code, int language) {
    if (code < 32) code = 32;
    if (code > 255) code = 255;
    const int entry = code < 128 ? code : code - 32;
    const int value = data::font0_map[static_cast<std::size_t>(entry)];
    if (value >= 0) return value;
    if (language > 11 || language < 0) language = 0;
    if (language == 0) language = 2;
    return data::font0_national[static_cast<std::size_t>(language)][static_cast<std::size_t>(-value - 1)];
}

int FNTBYT(int n) {
    if (n < 0 || n >= data::FONT0_BYTES) return 0;
    const std::int32_t word = data::font0_code[static_cast<std::size_t>(n / 2)];
    return n % 2 == 0 ? (word >> 8) & 255 : word & 255;
}

int decode_font0_glyph(int offset, std::span<GlyphPoint> points) {
    std::array<int, CALL_DEPTH> stack{};
    int depth = 0, count = 0, x = 0, y = 0;
    int at = offset;
    // the code is constant and ends every unit, but a bound on the steps keeps a bad offset harmless
    for (int steps = 0; steps < data::FONT0_BYTES; ++steps) {
        const int b = FNTBYT(at++);
        if (b >= 128) {
            if (depth == CALL_DEPTH) break;
            stack[static_cast<std::size_t>(depth++)] = at + 1;
            at = FNTBYT(at) + 256 * (b % 16);
            continue;
        }
        if (b < 32) {
            if (depth == 0) break;
            at = stack[static_cast<std::size_t>(--depth)];
            continue;
        }
        if (b < 64) {
            x = grid_value(b);
        } else if (b < 96) {
            y = grid_value(b);
        } else {
            y = grid_value(b);
            x = grid_value(FNTBYT(at++) % 16);
        }
        if (count < static_cast<int>(points.size()))
            points[static_cast<std::size_t>(count++)] = {static_cast<float>(x), static_cast<float>(y), (b >> 4) & 1};
    }
    return count;
}

std::array<float, 2> KVGLY0(int offset) {
    std::array<GlyphPoint, GLYPH_POINTS_MAX> grid;
    const int n = decode_font0_glyph(offset, grid);
    const auto& a = KAVCTL.attributes;
    const float sx = a.body_fractions[0] * a.char_width / 4.0f, sy = a.body_fractions[1] * a.char_height / 6.0f;
    GlyphPoint last{};
    for (int i = 0; i < n; ++i) {
        const auto& g = grid[static_cast<std::size_t>(i)];
        const GlyphPoint p = oriented(g.x, g.y, sx, sy, g.pen);
        step(last, p, p.pen);
        last = p;
    }
    return {last.x, last.y};
}

float KVGLYP(int code, int font, int language, bool only_width, std::span<GlyphPoint> points, int& count) {
    count = 0;
    if (font < 1 || font > 7) font = 1;
    const auto& d = data::fonts[static_cast<std::size_t>(font)];
    int slot = 1;
    if (code >= 32 && code <= d.highest_code) {
        const int boundary = font == 6 ? 176 : 128, offset = font == 6 ? 79 : 63;
        slot = code < boundary ? code - 31 : code - offset;
    }
    const auto index = static_cast<std::size_t>(slot + d.glyph_base);
    int width = data::advance_widths[index], start = data::stroke_starts[index];
    if (width < 0 || start < 0) {
        if (language < 1 || language > 11) language = 2;
        const int k = width < 0 ? -width : -start;
        const auto e = static_cast<std::size_t>(132 * d.national_set + 12 * language + k);
        width = data::national_widths[e];
        start = data::national_starts[e];
    }
    const auto& a = KAVCTL.attributes;
    const float scale_x = a.char_width / PROPORTIONAL_GRID;
    if (only_width) return static_cast<float>(width) * scale_x;
    const float scale_y = a.body_fractions[1] * a.char_height / PROPORTIONAL_GRID;
    std::array<int, CALL_DEPTH> stack{};
    int depth = 0;
    int at = start + d.stroke_base;
    for (std::size_t steps = 0; steps < data::stroke_words.size(); ++steps) {
        if (at < 0 || at >= static_cast<int>(data::stroke_words.size())) break;
        const int w = data::stroke_words[static_cast<std::size_t>(at++)];
        const int kind = w >> 12;
        if (kind == 0) {
            if (depth == 0) break;
            at = stack[static_cast<std::size_t>(--depth)];
        } else if (kind == 1) {
            if (depth == CALL_DEPTH) break;
            stack[static_cast<std::size_t>(depth++)] = at;
            at = (w & 4095) + d.stroke_base;
        } else if (count < static_cast<int>(points.size())) {
            const int j = (w >> 6) & 63, k = w & 63;
            points[static_cast<std::size_t>(count++)] =
                oriented(static_cast<float>(j - X_ORIGIN), static_cast<float>(k - BASELINE), scale_x, scale_y,
                         kind == 2 ? 1 : 0);
        }
    }
    return static_cast<float>(width) * scale_x;
}

float KVTXWID(std::span<const int> chunk) {
    const auto& a = KAVCTL.attributes;
    if (a.software_characters == 0 || a.effective_font == 0)
        return static_cast<float>(chunk.size()) * a.char_width;
    float length = 0.0f;
    int count = 0;
    for (int c : chunk) length += KVGLYP(c, a.effective_font, a.effective_language, true, {}, count);
    return length;
}

void KVTXPR(std::span<const int> chunk, const std::array<float, 2>& advance, bool plain_zero) {
    const auto& a = KAVCTL.attributes;
    std::array<GlyphPoint, GLYPH_POINTS_MAX> points;
    for (int c : chunk) {
        int n = 0;
        float width = 0.0f;
        if (plain_zero && c == '0') {
            KVGLYP('O', a.effective_font, a.effective_language, false, points, n);
            int none = 0;
            width = KVGLYP('0', a.effective_font, a.effective_language, true, {}, none);
        } else {
            width = KVGLYP(c, a.effective_font, a.effective_language, false, points, n);
        }
        text_glyph(c);
        GlyphPoint last{};
        for (int i = 0; i < n; ++i) {
            const auto& p = points[static_cast<std::size_t>(i)];
            step(last, p, p.pen);
            last = p;
        }
        // always a move to the next cell origin, so no stray line joins two characters
        step(last, {width * a.text_cosine, width * a.text_sine, 0}, 0);
    }
    KAVCTL.current_point[0] += advance[0];
    KAVCTL.current_point[1] += advance[1];
}

}  // namespace pelhor

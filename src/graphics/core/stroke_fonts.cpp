#include "graphics/core/stroke_fonts.h"

#include <algorithm>
#include <cmath>
#include <vector>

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

// Scales a glyph offset by (sx, sy), shears (by the text's shear, unless upright) and turns it by the
// text attributes.
GlyphPoint oriented(float x, float y, float sx, float sy, int pen, bool upright = false) {
    const auto& a = KAVCTL.attributes;
    const float gx = x * sx + (upright ? 0.0f : a.char_shear) * (y * sy);
    const float gy = y * sy;
    return {gx * a.text_cosine - gy * a.text_sine, gx * a.text_sine + gy * a.text_cosine, pen};
}

float widen_for_strokes(std::span<GlyphPoint> points, const RasterSpacing& raster);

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

std::array<float, 2> KVGLY0(int offset, const RasterSpacing& raster) {
    std::array<GlyphPoint, GLYPH_POINTS_MAX> grid;
    const int n = decode_font0_glyph(offset, grid);
    const auto& a = KAVCTL.attributes;
    const float sx = a.body_fractions[0] * a.char_width / 4.0f, sy = a.body_fractions[1] * a.char_height / 6.0f;
    for (int i = 0; i < n; ++i) {
        auto& g = grid[static_cast<std::size_t>(i)];
        g = oriented(g.x, g.y, sx, sy, g.pen);
    }
    if (raster.spaced()) widen_for_strokes(std::span<GlyphPoint>(grid.data(), static_cast<std::size_t>(n)), raster);
    GlyphPoint last{};
    for (int i = 0; i < n; ++i) {
        const GlyphPoint& p = grid[static_cast<std::size_t>(i)];
        step(last, p, p.pen);
        last = p;
    }
    return {last.x, last.y};
}

float KVGLYP(int code, int font, int language, bool only_width, std::span<GlyphPoint> points, int& count,
             bool upright) {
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
                         kind == 2 ? 1 : 0, upright);
        }
    }
    return static_cast<float>(width) * scale_x;
}

namespace {

// A glyph point's pixels along the text's baseline and across it, under a raster spacing.
float along_px(const GlyphPoint& q, const RasterSpacing& raster) {
    const auto& a = KAVCTL.attributes;
    return (q.x * a.text_cosine + q.y * a.text_sine) * raster.along;
}
float across_px(const GlyphPoint& q, const RasterSpacing& raster) {
    const auto& a = KAVCTL.attributes;
    return (q.y * a.text_cosine - q.x * a.text_sine) * raster.across;
}

// The ink of glyphs in bands across the baseline, BAND pixels wide: per band the nearest and the
// farthest ink along the baseline (pixels).
constexpr float BAND = 0.5f;
struct InkBands {
    int first = 0;  // the band of element 0
    std::vector<float> low, high;
    void clear() { low.clear(), high.clear(); }
    void add(int band, float from, float to) {
        if (low.empty()) first = band;
        if (band < first) {
            low.insert(low.begin(), static_cast<std::size_t>(first - band), 1.0e30f);
            high.insert(high.begin(), static_cast<std::size_t>(first - band), -1.0e30f);
            first = band;
        }
        const auto k = static_cast<std::size_t>(band - first);
        if (k >= low.size()) low.resize(k + 1, 1.0e30f), high.resize(k + 1, -1.0e30f);
        low[k] = std::min(low[k], from);
        high[k] = std::max(high[k], to);
    }
    // The stroke from (a0, c0) to (a1, c1), along and across in pixels, into the bands it crosses.
    void stroke(float a0, float c0, float a1, float c1) {
        const float c_low = std::min(c0, c1), c_high = std::max(c0, c1);
        for (int band = static_cast<int>(std::floor(c_low / BAND)); band <= static_cast<int>(std::floor(c_high / BAND)); ++band) {
            float t0 = 0.0f, t1 = 1.0f;
            if (c1 != c0) {
                t0 = std::clamp((static_cast<float>(band) * BAND - c0) / (c1 - c0), 0.0f, 1.0f);
                t1 = std::clamp((static_cast<float>(band + 1) * BAND - c0) / (c1 - c0), 0.0f, 1.0f);
            }
            const float p = a0 + t0 * (a1 - a0), q = a0 + t1 * (a1 - a0);
            add(band, std::min(p, q), std::max(p, q));
        }
    }
    bool empty() const { return low.empty(); }
};

// Strokes along the baseline reach nearly half a pixel further at their free ends (ends that no other
// stroke of the glyph goes on from): the device draws a stroke on the pixel centres inside it, and a
// bar shorter than three pixels otherwise lost its pixel on one side of the stem it crosses or starts
// from (the crossbar of an "f" stood on one side only). Short of half a pixel, an end that stops at a
// stem still does not stand out beyond it. A flag, a bar that goes on into the rest of the glyph at
// one end only, reaches a pixel and a half from there, so that it keeps a pixel of its own (the flag
// of an "l" was lost in its stem).
void reach_pixels(std::span<GlyphPoint> points, const RasterSpacing& raster) {
    constexpr float REACH = 0.49f, FLAG = 1.5f;  // pixels
    const auto& a = KAVCTL.attributes;
    const auto along = [&](const GlyphPoint& q) { return along_px(q, raster); };
    const auto across = [&](const GlyphPoint& q) { return across_px(q, raster); };
    // moves q by d pixels along the baseline
    const auto move = [&](GlyphPoint& q, float d) {
        q.x += d / raster.along * a.text_cosine;
        q.y += d / raster.along * a.text_sine;
    };
    const std::size_t n = points.size();
    for (std::size_t i = 1; i < n; ++i) {
        GlyphPoint &p = points[i - 1], &q = points[i];
        if (q.pen != 1 || std::fabs(across(p) - across(q)) > 0.01f || along(p) == along(q)) continue;
        const float length = std::fabs(along(q) - along(p)), sign = along(q) > along(p) ? 1.0f : -1.0f;
        // the start is free where the polyline begins there, the end where the next point moves
        const bool start_free = p.pen == 0, end_free = i + 1 == n || points[i + 1].pen == 0;
        if (start_free) move(p, -sign * (end_free ? REACH : std::max(REACH, FLAG - length)));
        if (end_free) move(q, sign * (start_free ? REACH : std::max(REACH, FLAG - length)));
    }
}

// A glyph too narrow for its strokes: where a row of pixels across it meets n strokes, they need 2n - 1
// pixels along the baseline to keep a clear pixel between each two, and one more where a column meets
// three bars or more (the bars fill the pixels between the strokes). Text raised to a raster's legible
// minimum keeps the width asked, and text narrowed to fit narrower still: a "w" (four strokes across
// its middle rows) in four or five pixels, an "N" in three, an "e" or an "8" in three were drawn as
// solid blocks, and a "v", "Y" or "4" (two strokes across a row) in two pixels as a bar. Such a glyph
// (two strokes across a row or more) is widened along the baseline from its left ink, as far as its
// strokes need. Returns the pixels its
// ink grew by (0 when it is wide enough): its advance grows by as much, or the widened ink took the
// blank after it ("Offset fromcurrent").
float widen_for_strokes(std::span<GlyphPoint> points, const RasterSpacing& raster) {
    const auto& a = KAVCTL.attributes;
    const std::size_t n = points.size();
    float low = 1.0e30f, high = -1.0e30f, left = 1.0e30f, right = -1.0e30f;
    for (const GlyphPoint& q : points) {
        low = std::min(low, across_px(q, raster)), high = std::max(high, across_px(q, raster));
        left = std::min(left, along_px(q, raster)), right = std::max(right, along_px(q, raster));
    }
    if (n < 2 || !(high > low)) return 0.0f;
    // the most strokes a line of pixel centres meets, lines a pixel apart from half a pixel inside the
    // ink: rows across the baseline, columns along it
    const auto most_met = [&](float from, float to, auto coordinate) {
        int most = 0;
        for (float line = from + 0.5f; line < to; line += 1.0f) {
            int strokes = 0;
            for (std::size_t i = 1; i < n; ++i) {
                if (points[i].pen != 1) continue;
                const float c0 = coordinate(points[i - 1]), c1 = coordinate(points[i]);
                if (std::min(c0, c1) < line && line < std::max(c0, c1)) ++strokes;
            }
            most = std::max(most, strokes);
        }
        return most;
    };
    const int most = most_met(low, high, [&](const GlyphPoint& q) { return across_px(q, raster); });
    const int bars = most >= 2 ? most_met(left, right, [&](const GlyphPoint& q) { return along_px(q, raster); }) : 0;
    const float needed = static_cast<float>(2 * most - 1 + (bars >= 3 ? 1 : 0)), width = right - left;
    if (most < 2 || !(width > 0.0f) || width >= needed) return 0.0f;
    const float stretch = needed / width;
    for (GlyphPoint& q : points) {
        const float d = (along_px(q, raster) - left) * (stretch - 1.0f) / raster.along;
        q.x += d * a.text_cosine;
        q.y += d * a.text_sine;
    }
    return needed - width;
}

// Walks a chunk's characters in the effective font (font 0 in its fixed cells, or a proportional one).
// For each, `visit` gets the code, its points relative to the cell origin (none unless wanted; the
// plain zero as the oval of an O), its advance (grown by what widening its glyph added), and the room
// put before it. On a raster device the nearest inks of two neighbours would
// touch after rounding to pixels (a point reads as part of the next digit, "10" as "D"): a character
// whose ink comes nearer than the gap, along the baseline, to ink of the text before it that lies
// within two pixels across moves on by the rest.
template <class Visit>
bool walk_proportional(std::span<const int> chunk, bool plain_zero, const RasterSpacing& raster, bool with_points,
                       Visit visit) {
    const auto& a = KAVCTL.attributes;
    std::array<GlyphPoint, GLYPH_POINTS_MAX> points;
    const bool spaced = raster.spaced();
    bool widened = false;
    float origin = 0.0f;  // this character's cell origin along the baseline (pixels)
    InkBands text, glyph;  // the ink of the text so far, and of this character from its origin
    float text_end = -1.0e30f;  // the text's ink furthest along the baseline so far (pixels)
    bool after_blank = false;  // a blank stands between that ink and this character
    for (int c : chunk) {
        int n = 0;
        const bool zero = plain_zero && c == '0';
        const bool points_wanted = with_points || spaced;
        float width = a.char_width;
        if (a.effective_font == 0) {
            // the font-0 grid: a quarter of the body width across, a sixth of its height up
            if (points_wanted) {
                n = decode_font0_glyph(CHRMAP(zero ? 'O' : c, a.effective_language), points);
                const float sx = a.body_fractions[0] * a.char_width / 4.0f, sy = a.body_fractions[1] * a.char_height / 6.0f;
                for (int i = 0; i < n; ++i) {
                    auto& g = points[static_cast<std::size_t>(i)];
                    g = oriented(g.x, g.y, sx, sy, g.pen);
                }
            }
        } else {
            const int font = drawn_font(a.effective_font, raster);
            width = KVGLYP(c, font, a.effective_language, zero || !points_wanted, points, n, raster.upright);
            if (zero && points_wanted) KVGLYP('O', font, a.effective_language, false, points, n, raster.upright);
            if (raster.upright && points_wanted)
                reach_pixels(std::span<GlyphPoint>(points.data(), static_cast<std::size_t>(n)), raster);
        }
        if (spaced && points_wanted) {
            const float grown = widen_for_strokes(std::span<GlyphPoint>(points.data(), static_cast<std::size_t>(n)), raster);
            width += grown / raster.along;
            widened = grown > 0.0f || widened;
        }
        float before = 0.0f;
        if (spaced) {
            // every drawn stroke, the first from the cell origin
            glyph.clear();
            GlyphPoint last{};
            for (int i = 0; i < n; ++i) {
                const auto& p = points[static_cast<std::size_t>(i)];
                if (p.pen == 1)
                    glyph.stroke(along_px(last, raster), across_px(last, raster), along_px(p, raster), across_px(p, raster));
                last = p;
            }
            // inks nearer than `near` across lie in bands at most this far apart
            const int near_bands = static_cast<int>(std::ceil(raster.near / BAND));
            float shift = 0.0f;
            for (std::size_t j = 0; j < glyph.low.size(); ++j) {
                const int band = glyph.first + static_cast<int>(j);
                for (int k = band - near_bands; k <= band + near_bands; ++k) {
                    const int i = k - text.first;
                    if (text.empty() || i < 0 || i >= static_cast<int>(text.high.size())) continue;
                    shift = std::max(shift, text.high[static_cast<std::size_t>(i)] + raster.gap - (origin + glyph.low[j]));
                }
            }
            // the first ink after a blank stands a word's gap from all the text's ink before it, at any
            // height: letters narrowed or widened could otherwise close the blank between two words
            float start = 1.0e30f;
            for (std::size_t j = 0; j < glyph.low.size(); ++j)
                if (glyph.low[j] <= glyph.high[j]) start = std::min(start, glyph.low[j]);
            if (start < 1.0e29f && after_blank && text_end > -1.0e29f)
                shift = std::max(shift, text_end + raster.word - (origin + start));
            if (start < 1.0e29f) after_blank = false;
            else if (c == ' ') after_blank = true;
            origin += shift;
            for (std::size_t j = 0; j < glyph.low.size(); ++j)
                if (glyph.low[j] <= glyph.high[j]) {
                    text.add(glyph.first + static_cast<int>(j), origin + glyph.low[j], origin + glyph.high[j]);
                    text_end = std::max(text_end, origin + glyph.high[j]);
                }
            origin += width * raster.along;
            before = shift / raster.along;
        }
        visit(c, std::span<const GlyphPoint>(points.data(), static_cast<std::size_t>(with_points ? n : 0)), width,
              before);
    }
    return widened;
}

}  // namespace

int drawn_font(int font, const RasterSpacing& raster) {
    if (!raster.upright) return font;
    return font == 2 ? 1 : font == 4 ? 3 : font;
}

bool character_room(std::span<const int> chunk, bool plain_zero, const RasterSpacing& raster, std::span<float> before,
                    std::span<float> advance) {
    std::size_t k = 0;
    return walk_proportional(chunk, plain_zero, raster, false, [&](int, std::span<const GlyphPoint>, float width, float room) {
        if (k < advance.size()) advance[k] = width;
        if (k < before.size()) before[k] = room;
        ++k;
    });
}

float KVTXWID(std::span<const int> chunk, const RasterSpacing& raster, bool plain_zero) {
    const auto& a = KAVCTL.attributes;
    if (a.software_characters == 0 || (a.effective_font == 0 && !raster.spaced()))
        return static_cast<float>(chunk.size()) * a.char_width;
    float length = 0.0f;
    walk_proportional(chunk, plain_zero, raster, false,
                      [&](int, std::span<const GlyphPoint>, float width, float before) { length += before + width; });
    return length;
}

void KVTXPR(std::span<const int> chunk, const std::array<float, 2>& advance, bool plain_zero,
            const RasterSpacing& raster) {
    const auto& a = KAVCTL.attributes;
    walk_proportional(chunk, plain_zero, raster, true,
                      [&](int c, std::span<const GlyphPoint> points, float width, float before) {
                          if (before > 0.0f) step({}, {before * a.text_cosine, before * a.text_sine, 0}, 0);
                          text_glyph(c);
                          GlyphPoint last{};
                          for (const GlyphPoint& p : points) {
                              step(last, p, p.pen);
                              last = p;
                          }
                          // always a move to the next cell origin, so no stray line joins two characters
                          step(last, {width * a.text_cosine, width * a.text_sine, 0}, 0);
                      });
    KAVCTL.current_point[0] += advance[0];
    KAVCTL.current_point[1] += advance[1];
}

}  // namespace pelhor

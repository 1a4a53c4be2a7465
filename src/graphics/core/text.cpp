#include "graphics/core/text.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "graphics/core/devices.h"
#include "graphics/core/driver_interface.h"
#include "graphics/core/errors.h"
#include "graphics/core/lines.h"
#include "graphics/core/package_state.h"
#include "graphics/core/stroke_fonts.h"
#include "graphics/core/transformations.h"
#include "services/format.h"

namespace pelhor {

namespace {

constexpr int CHUNK_MAX = 80;
constexpr float BLANK_FRACTION = 0.3f;  // one cell minus the body width: the blank after the last character

// Scanner statuses.
constexpr int CHUNK_FULL = 1, TEXT_END = 2, CARRIAGE_RETURN = 3, NEW_LINE = 4, SCAN_ERROR = 6;

// The text scanner: continues through a text chunk by chunk.
struct Scanner {
    std::string_view text;
    bool escaped = true;
    std::size_t position = 0;
    bool upper = true;
    bool escape_began = false, shift_next = false;
    int nuls = 0;
    std::array<int, CHUNK_MAX> chunk{};
    int n = 0;

    std::span<const int> characters() const { return {chunk.data(), static_cast<std::size_t>(n)}; }

    // KVTXSC: fills the next chunk and returns the status.
    int scan() {
        const auto& a = KAVCTL.attributes;
        n = 0;
        while (position < text.size()) {
            int c = static_cast<unsigned char>(text[position++]);
            if (shift_next) {
                c += 128;
                shift_next = false;
            }
            if (escaped && escape_began) {
                escape_began = false;
                if (c != a.escape_character) {
                    switch (c) {
                    case '.': return TEXT_END;
                    case 'C': return CARRIAGE_RETURN;
                    case 'N': return NEW_LINE;
                    case 'L': upper = false; continue;
                    case 'U': upper = true; continue;
                    case 'P': continue;
                    case 'S': shift_next = true; continue;
                    default:
                        KVERR(kavi_error::ESCAPE_ERROR, 0);
                        return SCAN_ERROR;
                    }
                }
            } else if (escaped && c == a.escape_character) {
                escape_began = true;
                continue;
            }
            if (c == 0) {
                if (++nuls == 3) {
                    KVERR(kavi_error::ESCAPE_ERROR, 0);
                    return SCAN_ERROR;
                }
            } else {
                nuls = 0;
            }
            if (!upper && c >= 65 && c <= 93) c += 32;
            const bool symbol_font = a.software_characters != 0 && a.effective_font == 6;
            if (c < 32 || (symbol_font ? (c >= 176 && c <= 223) : (c >= 128 && c <= 159))) c = 32;
            chunk[static_cast<std::size_t>(n++)] = c;
            if (n == CHUNK_MAX) return CHUNK_FULL;
        }
        return TEXT_END;
    }
};

// Geometry of the chunk being drawn.
struct ChunkGeometry {
    float length = 0.0f;
    std::array<float, 2> advance{}, up{};
    int visibility = 0;  // 0 inside, 1 partly visible, 4 outside
};

// The vector from the current point back to the start of the current line.
std::array<float, 2> line_start{};

bool texts_drawn = true;
// The text under way is drawn with zeros without their slash.
bool plain_zero = false;

std::array<float, 2> up_vector() {
    const auto& a = KAVCTL.attributes;
    return {a.char_height * (a.char_shear * a.text_cosine - a.text_sine),
            a.char_height * (a.text_cosine + a.char_shear * a.text_sine)};
}

int visibility_of(const std::array<float, 2>& origin, const std::array<float, 2>& along,
                  const std::array<float, 2>& up) {
    const std::array<std::array<float, 3>, 4> box{{{origin[0], origin[1], 0.0f},
                                                   {origin[0] + along[0], origin[1] + along[1], 0.0f},
                                                   {origin[0] + up[0], origin[1] + up[1], 0.0f},
                                                   {origin[0] + along[0] + up[0], origin[1] + along[1] + up[1], 0.0f}}};
    return KVOUTS(box);
}

RasterSpacing raster_spacing();
bool zero_without_slash();

// A chunk's length as its characters stand on the device (KVTXWID).
float chunk_width(std::span<const int> chunk) { return KVTXWID(chunk, raster_spacing(), zero_without_slash()); }

// KVTXGEO
ChunkGeometry KVTXGEO(std::span<const int> chunk) {
    const auto& a = KAVCTL.attributes;
    ChunkGeometry g;
    g.length = chunk_width(chunk);
    g.advance = {g.length * a.text_cosine, g.length * a.text_sine};
    g.up = up_vector();
    g.visibility = KAVCTL.clipping != 0 ? visibility_of({0.0f, 0.0f}, g.advance, g.up) : 0;
    line_start[0] -= g.advance[0];
    line_start[1] -= g.advance[1];
    return g;
}

int text_word() {
    if (KAVCTL.current_slot < 1) return 0;
    return KAVDEV.slot_record[static_cast<std::size_t>(KAVCTL.current_slot - 1)][1];
}

void send_body_fractions() {
    const auto& a = KAVCTL.attributes;
    KVEMID(4, 7, std::span<const float>(a.body_fractions), 2);
    KAVCTL.body_changed = 0;
}

void send_justification() {
    KVEMID(4, 4, std::span<const float>(KAVCTL.attributes.justification), 2);
    KAVCTL.justification_changed = 0;
}

void send_font_and_language() {
    KVEMIA(8, 12, KAVCTL.attributes.language);
    KVEMIA(8, 13, KAVCTL.attributes.font);
    KAVCTL.font_language_changed = 0;
}

// KVTXHW: the device draws the chunk in its own font.
void KVTXHW(std::span<const int> chunk) {
    auto& k = KAVCTL;
    const auto& a = k.attributes;
    const ChunkGeometry g = KVTXGEO(chunk);
    const int clipping = k.clipping;
    k.clipping = 0;
    std::span<const int> drawn = chunk;
    std::array<float, 2> skipped{}, drawn_advance = g.advance;
    bool visible = g.visibility != 4;
    if (g.visibility == 1) {
        // only the first run of characters whose boxes lie wholly inside the window
        const std::array<float, 2> cell{a.char_width * a.text_cosine, a.char_width * a.text_sine};
        const std::array<float, 2> body{a.body_fractions[0] * cell[0], a.body_fractions[0] * cell[1]};
        const std::array<float, 2> half_up{0.5f * g.up[0], 0.5f * g.up[1]};
        int first = -1, last = -1;
        k.clipping = clipping;
        for (int i = 0; i < static_cast<int>(chunk.size()); ++i) {
            const std::array<float, 2> origin{static_cast<float>(i) * cell[0], static_cast<float>(i) * cell[1]};
            const bool inside = visibility_of(origin, body, half_up) == 0;
            if (inside && first < 0) first = i;
            if (inside) last = i;
            if (!inside && first >= 0) break;
        }
        k.clipping = 0;
        visible = first >= 0;
        if (visible) {
            drawn = chunk.subspan(static_cast<std::size_t>(first), static_cast<std::size_t>(last - first + 1));
            skipped = {static_cast<float>(first) * cell[0], static_cast<float>(first) * cell[1]};
            const auto runs = static_cast<float>(last - first + 1);
            drawn_advance = {runs * cell[0], runs * cell[1]};
            if (first > 0) KVSTEP(skipped[0], skipped[1], 0);
        }
    }
    if (!visible) {
        KVSTEP(g.advance[0], g.advance[1], 0);
        k.clipping = clipping;
        return;
    }
    if (k.font_language_changed != 0) send_font_and_language();
    KVPNT({g.up[0], g.up[1], 0.0f, 0.0f}, 3, 1);
    KVSTEP(drawn_advance[0], drawn_advance[1], 1, 2);
    if (k.body_changed != 0) send_body_fractions();
    if (k.justification_changed != 0) send_justification();
    KVTXSND(drawn, 1);
    if (g.visibility == 1) {
        const float rx = g.advance[0] - skipped[0] - drawn_advance[0];
        const float ry = g.advance[1] - skipped[1] - drawn_advance[1];
        KVSTEP(rx, ry, 0);
    }
    k.clipping = clipping;
}

// The text matrix of device stroke text: the cell advance and the up vector as columns 1 and 2 of the
// identity, turned by the modelling matrix.
void send_text_matrix(const std::array<float, 2>& up) {
    const auto& a = KAVCTL.attributes;
    FArray<float> m = identity4();
    m(1, 1) = a.char_width * a.text_cosine;
    m(2, 1) = a.char_width * a.text_sine;
    m(1, 2) = up[0];
    m(2, 2) = up[1];
    if (KAVCTL.transformation_not_identity != 0) {
        FArray<float> r = identity4();
        KVMMUL(KAVCTL.total_transformation, m, r);
        m = r;
    }
    std::array<float, 16> words{};
    for (int c = 1; c <= 4; ++c)
        for (int r = 1; r <= 4; ++r) words[static_cast<std::size_t>(4 * (c - 1) + r - 1)] = m(r, c);
    KVEMID(4, 12, std::span<const float>(words), 16);
}

float raster_pixels_per_ndc();

// Software characters drawn as lines on a raster device go there as text strokes, which it draws
// stroke by stroke on whole pixels (so that the dot of an "i" keeps apart from its stem); other
// devices draw them as any line.
bool strokes_to_raster = false;
void text_strokes(bool on) {
    const bool raster = raster_pixels_per_ndc() > 0.0f;
    strokes_to_raster = on && raster;
    if (raster) KVEMIA(8, 14, on ? 1 : 0);
}

// Whether a raster spacing puts room between some characters of the chunk (the device's own text would
// stand them in plain cells).
bool spaced_out(std::span<const int> chunk) {
    std::array<float, CHUNK_MAX> room{};
    const bool widened = character_room(chunk, plain_zero, raster_spacing(), room);
    return widened || std::any_of(room.begin(), room.end(), [](float r) { return r > 0.0f; });
}

// KVTXSW: software characters and device stroke text.
void KVTXSW(std::span<const int> chunk) {
    auto& k = KAVCTL;
    const auto& a = k.attributes;
    const ChunkGeometry g = KVTXGEO(chunk);
    const int clipping = k.clipping;
    if (clipping != 0 && g.visibility == 0) k.clipping = 0;
    if (a.effective_font >= 1) {
        text_strokes(true);
        KVTXPR(chunk, g.advance, plain_zero, raster_spacing());
        text_strokes(false);
    } else if (clipping != 0 && g.visibility == 4) {
        KVSTEP(g.advance[0], g.advance[1], 0);
    } else if (chunk.size() > 2 && (text_word() & 2) != 0 && !(clipping != 0 && g.visibility == 1) && !plain_zero &&
               !spaced_out(chunk)) {
        if (k.body_changed != 0) send_body_fractions();
        if (k.pending_move != 0) {
            const auto& h = k.current_point_h;
            const std::array<float, 3> p{h[0] / h[3], h[1] / h[3], h[2] / h[3]};
            KVEMID(5, 1, std::span<const float>(p), 3);
            k.pending_move = 0;
        }
        if (k.last_line_code != 1) {
            KVEMIA(8, 1, 1);
            k.last_line_code = 1;
        }
        send_text_matrix(g.up);
        KVTXSND(chunk, 2);
        KVEMIA(4, 14, 0);
        KVSTEP(g.advance[0], g.advance[1], 0);
    } else {
        // the cells, a widened glyph's grown by what it took
        std::array<float, CHUNK_MAX> room{}, cell{};
        cell.fill(a.char_width);
        const RasterSpacing raster = raster_spacing();
        character_room(chunk, plain_zero, raster, room, cell);
        text_strokes(true);
        for (std::size_t i = 0; i < chunk.size(); ++i) {
            const int c = chunk[i];
            if (i < room.size() && room[i] > 0.0f)
                KVPNT({room[i] * a.text_cosine, room[i] * a.text_sine, 0.0f, 0.0f}, 1, 0);
            text_glyph(c);
            const auto last = KVGLY0(CHRMAP(plain_zero && c == '0' ? 'O' : c, a.effective_language), raster);
            KVPNT({cell[i] * a.text_cosine - last[0], cell[i] * a.text_sine - last[1], 0.0f, 0.0f}, 1, 0);
        }
        text_strokes(false);
        k.current_point[0] += g.advance[0];
        k.current_point[1] += g.advance[1];
    }
    k.clipping = clipping;
}

// The chunk's advance measured by the device (command 10), in user units.
float measured_length(std::span<const int> chunk) {
    const auto& a = KAVCTL.attributes;
    const auto& o = KAVCTL.current_point;
    const float length = static_cast<float>(chunk.size()) * a.char_width;
    const std::array<float, 2> up = up_vector();
    auto to_ndc = [](float x, float y, float z, std::array<float, 3>& n) {
        float wx = 0, wy = 0, wz = 0;
        USRWIN(x, y, z, wx, wy, wz);
        WINNDC(wx, wy, wz, n[0], n[1], n[2]);
    };
    std::array<float, 3> origin{}, along{}, upward{};
    to_ndc(o[0], o[1], o[2], origin);
    to_ndc(o[0] + length * a.text_cosine, o[1] + length * a.text_sine, o[2], along);
    to_ndc(o[0] + up[0], o[1] + up[1], o[2], upward);
    for (std::size_t i = 0; i < chunk.size(); ++i) KAVBUF.words[i] = chunk[i];
    auto real = [](float v) { return std::bit_cast<std::int32_t>(v); };
    KAVBUF.param[1] = -static_cast<int>(chunk.size());
    KAVBUF.param[2] = real(along[0] - origin[0]);
    KAVBUF.param[3] = real(along[1] - origin[1]);
    KAVBUF.param[4] = real(upward[0] - origin[0]);
    KAVBUF.param[5] = real(upward[1] - origin[1]);
    KVDCMD(5, CMD_TEXT_EXTENT);
    const float ax = std::bit_cast<float>(KAVBUF.param[2]), ay = std::bit_cast<float>(KAVBUF.param[3]);
    float wx = 0, wy = 0, wz = 0, ux = 0, uy = 0, uz = 0;
    NDCWIN(origin[0] + ax, origin[1] + ay, origin[2], wx, wy, wz);
    WINUSR(1, wx, wy, wz, ux, uy, uz);
    return std::hypot(ux - o[0], uy - o[1]);
}

// Formats a field for CHARI and CHARF and writes it as raw text.
void write_field(const std::string& field) { KVTXOUT(field, false); }

}  // namespace

void text_glyph(int code) {
    if (strokes_to_raster) KVEMIA(8, 15, code & 255);
}

void KVSTEP(float dx, float dy, int code, int mode) {
    KAVCTL.current_point[0] += dx;
    KAVCTL.current_point[1] += dy;
    KVPNT({dx, dy, 0.0f, 0.0f}, mode, code);
}

void KVTXSND(std::span<const int> chunk, int item) {
    const auto n = static_cast<int>(std::min<std::size_t>(chunk.size(), CHUNK_MAX));
    for (int i = 0; i < n; i += 2) {
        const int second = i + 1 < n ? chunk[static_cast<std::size_t>(i + 1)] : 0;
        KAVBUF.words[static_cast<std::size_t>(1 + i / 2)] = (chunk[static_cast<std::size_t>(i)] & 255) * 256 + (second & 255);
    }
    KAVBUF.words[0] = 7 + 16 * item + 256 * n;
    KAVBUF.count = 1 + (n + 1) / 2;
    KVSEND();
}

namespace {

// The pixels of one unit of normalised device coordinates on a raster device; 0 on any other device
// (or one that does not tell its pixel size).
float raster_pixels_per_ndc() {
    constexpr int SCREEN = 72, PRINTER = 6;
    if (KAVCTL.current_slot < 1 || (KAVDEV.current_type != SCREEN && KAVDEV.current_type != PRINTER)) return 0.0f;
    std::array<int, 1> none{};
    std::array<float, 5> reals{};
    device_data(none, 0, reals, 5);
    // the fifth value is the size of a pixel in NDC
    return reals[4] > 0.0f && reals[4] < 0.5f ? 1.0f / reals[4] : 0.0f;
}

// The length in pixels of a user vector from the current point.
float pixel_length(float per_ndc, float dx, float dy) {
    const auto& o = KAVCTL.current_point;
    auto to_ndc = [](float x, float y, float z, std::array<float, 3>& n) {
        float wx = 0, wy = 0, wz = 0;
        USRWIN(x, y, z, wx, wy, wz);
        WINNDC(wx, wy, wz, n[0], n[1], n[2]);
    };
    std::array<float, 3> a{}, b{};
    to_ndc(o[0], o[1], o[2], a);
    to_ndc(o[0] + dx, o[1] + dy, o[2], b);
    return per_ndc * std::hypot(b[0] - a[0], b[1] - a[1]);
}

// The character height a raster device needs for capitals of at least RASTER_TEXT_MIN pixels (the
// given height when it is enough, or on any other device).
float legible_height(float height) {
    auto& a = KAVCTL.attributes;
    if (a.software_characters == 0 || height <= 0.0f) return height;
    const float per_ndc = raster_pixels_per_ndc();
    if (per_ndc <= 0.0f) return height;
    const float unit = pixel_length(per_ndc, a.char_shear * a.text_cosine - a.text_sine,
                                    a.text_cosine + a.char_shear * a.text_sine);
    const float body = a.body_fractions[1] * height * unit;
    return body > 0.0f && body < RASTER_TEXT_MIN ? height * RASTER_TEXT_MIN / body : height;
}

}  // namespace

float narrowed_to_fit(std::string_view text, float room) {
    const auto& a = KAVCTL.attributes;
    const float height = a.char_height;
    float width = a.char_width;
    // the narrowest cell whose glyphs keep their strokes apart on a raster device, in proportion to
    // capitals above the legible least height: narrower, every "e" became a block and "N" a bar, while
    // the clear pixels between the characters kept the text nearly as long
    float least = 0.0f;
    if (const float per_ndc = raster_pixels_per_ndc(); per_ndc > 0.0f && a.software_characters != 0) {
        const float along = pixel_length(per_ndc, a.text_cosine, a.text_sine);
        const float capital = a.body_fractions[1] * height *
                              pixel_length(per_ndc, a.char_shear * a.text_cosine - a.text_sine,
                                           a.text_cosine + a.char_shear * a.text_sine);
        const float cell = a.effective_font == 0 ? RASTER_CELL_MIN_FIXED : RASTER_CELL_MIN;
        if (along > 0.0f) least = cell * std::max(1.0f, capital / RASTER_TEXT_MIN) / along;
    }
    for (int k = 0; k < 8; ++k) {
        float extent = 0.0f;
        int lines = 0;
        DATCXC(text, extent, lines);
        if (!(extent > room) || !(room > 0.0f)) break;
        const float narrower = std::max(least, width * 0.99f * room / extent);
        if (!(narrower < width)) break;
        width = narrower;
        // the height as it stands (raised already where the device raises it)
        CSIZES(width, height);
    }
    return width;
}

std::string broken_to_fit(std::string_view text, float room) {
    const float width = KAVCTL.attributes.char_width, height = KAVCTL.attributes.char_height;
    // the longest line of a text narrowed to fit, from the width asked
    const auto extent_of = [&](std::string_view t) {
        CSIZES(width, height);
        narrowed_to_fit(t, room);
        float extent = 0.0f;
        int lines = 0;
        DATCXC(t, extent, lines);
        return extent;
    };
    float shortest = extent_of(text);
    if (!(shortest > room) || !(room > 0.0f)) return std::string(text);
    // the blanks after a letter, before the text's end mark, where a line may end
    const char escape = static_cast<char>(KAVCTL.attributes.escape_character);
    const std::size_t end = std::min(text.find(std::string{escape, '.'}), text.size());
    std::vector<std::size_t> blanks;
    for (std::size_t k = 1; k + 1 < end; ++k)
        if (text[k] == ' ' && text[k - 1] != ' ' && text.find_first_not_of(' ', k) < end) blanks.push_back(k);
    // the fewest lines that fit (up to four), each choice of blanks tried for the shortest longest line
    std::string best(text);
    for (std::size_t breaks = 1; breaks <= std::min<std::size_t>(3, blanks.size()) && shortest > room; ++breaks) {
        std::vector<std::size_t> chosen;
        const std::function<void(std::size_t)> choose = [&](std::size_t from) {
            if (chosen.size() == breaks) {
                std::string broken(text);
                for (auto k = chosen.rbegin(); k != chosen.rend(); ++k) broken.replace(*k, 1, std::string{escape, 'N'});
                if (const float longest = extent_of(broken); longest < shortest) {
                    best = broken;
                    shortest = longest;
                }
                return;
            }
            for (std::size_t k = from; k < blanks.size(); ++k) {
                chosen.push_back(blanks[k]);
                choose(k + 1);
                chosen.pop_back();
            }
        };
        choose(0);
    }
    extent_of(best);
    return best;
}

float legible_enlargement(float height) { return height > 0.0f ? legible_height(height) / height : 1.0f; }

bool text_on_the_screen() {
    constexpr int SCREEN = 72;
    return KAVCTL.current_slot >= 1 && KAVDEV.current_type == SCREEN;
}

namespace {

// The spacing of a proportional font's characters on a raster device (RASTER_CHARACTER_GAP pixels
// between inks); none for fixed-pitch text or on other devices.
RasterSpacing raster_spacing() {
    const auto& a = KAVCTL.attributes;
    if (a.software_characters == 0) return {};
    const float per_ndc = raster_pixels_per_ndc();
    if (per_ndc <= 0.0f) return {};
    // pixels of one user unit along the baseline and across it; on a slanting baseline two pixels
    // apart across the rows and columns take a longer step along it (up to the diagonal's), and inks
    // further across it may still touch
    const float slant = std::fabs(a.text_cosine) + std::fabs(a.text_sine);
    RasterSpacing r{pixel_length(per_ndc, a.text_cosine, a.text_sine),
                    pixel_length(per_ndc, -a.text_sine, a.text_cosine), RASTER_CHARACTER_GAP * slant, 2.0f * slant,
                    RASTER_WORD_GAP * slant};
    // capitals fewer than RASTER_SLANT_MIN pixels high lose the features of the slanted letters to
    // the rounding of their slant ("f" read as "/", "l" as ")"): such texts stand upright
    r.upright = r.across * a.body_fractions[1] * a.char_height < RASTER_SLANT_MIN;
    return r.along > 0.0f && r.across > 0.0f ? r : RasterSpacing{};
}

// Whether the zeros of the text under way are drawn without their slash: software characters on a
// raster device where the zero's body is too narrow for the slash to stay apart from the oval.
bool zero_without_slash() {
    const auto& a = KAVCTL.attributes;
    if (a.software_characters == 0 || a.char_width <= 0.0f) return false;
    const float per_ndc = raster_pixels_per_ndc();
    if (per_ndc <= 0.0f) return false;
    // the body of the fixed-pitch font's cell, or the proportional zero's advance less its two units of
    // spacing on the 21-unit grid
    float width = a.body_fractions[0] * a.char_width;
    if (a.effective_font >= 1) {
        int count = 0;
        width = KVGLYP('0', drawn_font(a.effective_font, raster_spacing()), a.effective_language, true, {}, count) -
                2.0f * a.char_width / 21.0f;
    }
    const float body = pixel_length(per_ndc, width * a.text_cosine, width * a.text_sine);
    return body < RASTER_ZERO_PLAIN;
}

}  // namespace

void set_texts_drawn(bool drawn) { texts_drawn = drawn; }

bool KVTXEXT(std::string_view text, bool escaped, bool measured, float& extent, int& lines) {
    const auto& a = KAVCTL.attributes;
    const bool proportional = a.software_characters != 0 && a.effective_font >= 1;
    const float trailing = proportional || measured ? 0.0f : BLANK_FRACTION * a.char_width;
    Scanner s;
    s.text = text;
    s.escaped = escaped;
    extent = 0.0f;
    lines = 1;
    float line = 0.0f;
    for (;;) {
        const int status = s.scan();
        if (s.n > 0) line += measured ? measured_length(s.characters()) : chunk_width(s.characters());
        if (status == SCAN_ERROR) return false;
        if (status == CHUNK_FULL) continue;
        extent = std::max(extent, line - trailing);
        line = 0.0f;
        if (status == NEW_LINE) ++lines;
        if (status == TEXT_END) return true;
    }
}

void KVTXOUT(std::string_view text, bool escaped) {
    auto& k = KAVCTL;
    plain_zero = zero_without_slash();
    const auto& a = k.attributes;
    const bool justified = std::fabs(a.justification[0]) + std::fabs(a.justification[1]) >= 1.0e-6f;
    const auto saved_point = k.current_point;
    const auto saved_window_point = k.current_point_h;
    if (justified) {
        float extent = 0.0f;
        int lines = 0;
        if (!KVTXEXT(text, escaped, false, extent, lines)) return;
        const float u = extent * a.justification[0], v = a.char_height * a.justification[1];
        KVSTEP(v * a.text_sine - u * a.text_cosine, -(v * a.text_cosine + u * a.text_sine), 0);
    }
    Scanner s;
    s.text = text;
    s.escaped = escaped;
    int status = 0;
    do {
        if (status != CHUNK_FULL) line_start = {0.0f, 0.0f};
        status = s.scan();
        if (s.n > 0 && !texts_drawn) {
            const ChunkGeometry g = KVTXGEO(s.characters());
            KVSTEP(g.advance[0], g.advance[1], 0);
        } else if (s.n > 0) {
            if (a.software_characters != 0) KVTXSW(s.characters());
            else KVTXHW(s.characters());
        }
        if (status == SCAN_ERROR) break;
        if (status == NEW_LINE) {
            line_start[0] += a.char_height * a.text_sine;
            line_start[1] -= a.char_height * a.text_cosine;
        }
        if (status == CARRIAGE_RETURN || status == NEW_LINE) KVSTEP(line_start[0], line_start[1], 0);
    } while (status != TEXT_END);
    if (justified) {
        k.current_point = saved_point;
        k.current_point_h = saved_window_point;
        k.pending_move = 1;
    }
    plain_zero = false;
}

void SOFCHA(int on) {
    if (!KVENTR(kavi_routine::SOFCHA, -1)) return;
    KAVCTL.argument_number() = 1;
    KAVCTL.attributes.software_characters = KVRNGE(on, 0, 1);
}

void CESCAP(int code) {
    if (!KVENTR(kavi_routine::CESCAP, -1)) return;
    KAVCTL.argument_number() = 1;
    KAVCTL.attributes.escape_character = KVRNGE(code & 255, 32, 127);
}

void CHARI(int value, int width) {
    if (!KVENTR(kavi_routine::CHARI, 0)) return;
    KAVCTL.argument_number() = 2;
    KVRNGE(width, 1, 30);
    write_field(fmt::I(value, width));
}

std::string format_fixed(float value, int width, int decimals) {
    decimals = std::clamp(decimals, 0, 30);
    double magnitude = std::fabs(static_cast<double>(value));
    const bool negative = value < 0.0f && magnitude > 1.0e-30;
    if (magnitude <= 1.0e-30) magnitude = 0.0;
    // rounded by adding 0.5000001 of a unit in the last decimal place, then cut
    const double unit = std::pow(10.0, decimals);
    const double cut = std::floor(magnitude * unit + 0.5000001) / unit;
    std::string digits = fmt::F(cut, 40, decimals);
    digits.erase(0, digits.find_first_not_of(' '));
    if (negative) digits.insert(digits.begin(), '-');
    const auto room = static_cast<std::size_t>(std::max(width, 0));
    const std::size_t zero = negative ? 1 : 0;
    if (digits.size() > room && digits.compare(zero, 2, "0.") == 0) digits.erase(zero, 1);
    if (digits.size() > room || digits.find('*') != std::string::npos) return std::string(room, '*');
    return std::string(room - digits.size(), ' ') + digits;
}

void CHARF(float value, int width, int decimals) {
    if (!KVENTR(kavi_routine::CHARF, 0)) return;
    KAVCTL.argument_number() = 2;
    KVRNGE(width, 1, 30);
    write_field(format_fixed(value, width, decimals));
}

void CHARC(std::string_view text) {
    if (!KVENTR(kavi_routine::CHARC, 0)) return;
    KVTXOUT(text, true);
}

void CSIZES(float width, float height) {
    if (!KVENTR(kavi_routine::CSIZES, -1)) return;
    KAVCTL.attributes.char_width = width;
    KAVCTL.attributes.char_height = legible_height(height);
    KAVCTL.csizes_called = 1;
}

void CSHEA(float shear) {
    if (!KVENTR(kavi_routine::CSHEA, -1)) return;
    KAVCTL.attributes.char_shear = shear;
}

void CROTA(float angle) {
    if (!KVENTR(kavi_routine::CROTA, -1)) return;
    auto& a = KAVCTL.attributes;
    a.text_angle = angle;
    a.text_sine = std::sin(angle);
    a.text_cosine = std::cos(angle);
}

void CJUST(float horizontal, float vertical) {
    if (!KVENTR(kavi_routine::CJUST, -1)) return;
    KAVCTL.attributes.justification = {horizontal, vertical};
    KAVCTL.justification_changed = 1;
}

void CFONT(int font) {
    if (!KVENTR(kavi_routine::CFONT, -1)) return;
    KAVCTL.argument_number() = 1;
    auto& a = KAVCTL.attributes;
    a.font = KVRNGE(font, 0, 127);
    a.effective_font = a.font <= 7 ? a.font : 0;
    KAVCTL.font_language_changed = 1;
}

void CLANG(int language) {
    if (!KVENTR(kavi_routine::CLANG, -1)) return;
    KAVCTL.argument_number() = 1;
    auto& a = KAVCTL.attributes;
    a.language = KVRNGE(language, 0, 127);
    const int t = a.language == 0 ? 2 : a.language;
    a.effective_language = t <= 11 ? t : 2;
    KAVCTL.font_language_changed = 1;
}

void DATCHR(std::span<int> integers, int n, std::span<float> reals, int m) {
    if (!KVENTR(kavi_routine::DATCHR, -1)) return;
    auto& k = KAVCTL;
    k.argument_number() = 2;
    KVRNGE(n, 0, 10000);
    k.argument_number() = 4;
    KVRNGE(m, 0, 10000);
    const auto& a = k.attributes;
    // the escape character followed by three blanks, as the four bytes of one word
    const int escape_text = static_cast<int>(static_cast<std::uint32_t>(a.escape_character) | 0x20202000u);
    const std::array<int, 4> ints{a.software_characters, escape_text, a.language, a.font};
    const std::array<float, 10> values{a.char_width,  a.char_height, a.body_fractions[0], a.body_fractions[1],
                                       a.text_sine,   a.text_cosine, a.char_shear,        a.text_angle,
                                       a.justification[0], a.justification[1]};
    std::copy_n(ints.begin(), std::min<std::size_t>({4, static_cast<std::size_t>(n), integers.size()}), integers.begin());
    std::copy_n(values.begin(), std::min<std::size_t>({10, static_cast<std::size_t>(m), reals.size()}), reals.begin());
}

void DATCXC(std::string_view text, float& extent, int& lines) {
    if (!KVENTR(kavi_routine::DATCXC, -1)) return;
    auto& k = KAVCTL;
    const bool measured = k.attributes.software_characters == 0 && k.open_picture != 0 && k.current_slot >= 1 &&
                          (text_word() & 256) != 0;
    if (measured) {
        // the device measures in the font and with the body it will draw with
        const int send = KAVDEV.send_to_device;
        KAVDEV.send_to_device = 1;
        if (k.font_language_changed != 0) send_font_and_language();
        if (k.body_changed != 0) send_body_fractions();
        if (k.justification_changed != 0) send_justification();
        KAVDEV.send_to_device = send;
    }
    KVTXEXT(text, true, measured, extent, lines);
}

}  // namespace pelhor

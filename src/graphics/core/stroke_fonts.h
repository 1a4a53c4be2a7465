// Stroke fonts: font 0, fixed pitch, as a compact byte code on a grid where a capital's body is 4 by 6
// units (0.7 of the cell width by 0.5 of the character height), and the proportional fonts 1-7 as
// 16-bit stroke words on a 21-unit grid. Both substitute national characters at the twelve national
// positions of ISO 646 by the language. The glyph data are constant tables (stroke_font_data.cpp).
#pragma once

#include <array>
#include <span>
#include <string_view>

namespace pelhor {

// Font-0 glyph offset of a character code (below 32 taken as 32) in a language (0 or above 11: 2).
int CHRMAP(int code, int language);
// Byte n (from 0) of the font-0 glyph code; 0 beyond its end.
int FNTBYT(int n);

// A point of a glyph: x and y, pen 1 draws to it, 0 moves.
struct GlyphPoint {
    float x = 0.0f, y = 0.0f;
    int pen = 0;
};
// The most points one glyph yields (the tables are checked against it).
inline constexpr int GLYPH_POINTS_MAX = 200;

// Decodes the font-0 glyph at `offset` into grid points (the pen starts at the cell origin), without
// the package's pipeline; a pen-plot driver uses it too. Returns the number of points stored.
int decode_font0_glyph(int offset, std::span<GlyphPoint> points);

// The spacing of proportional characters on a raster device: pixels per user unit along and across
// the baseline and the least distance (pixels, along the baseline) between the inks of neighbouring
// characters where they face each other; all 0 on other devices (the font's own advances).
struct RasterSpacing {
    float along = 0.0f, across = 0.0f, gap = 0.0f;
    float near = 2.0f;  // inks further apart than this across the baseline (pixels) cannot touch
    // the least distance (pixels, along the baseline) between the inks of two words a blank parts
    float word = 0.0f;
    // proportional characters too small for a slant stand upright: the slanted fonts (2 and 4) drawn
    // and measured as their upright ones (1 and 3), and without the text's shear
    bool upright = false;
    // whether the characters are spaced by their inks (a raster device)
    bool spaced() const { return along > 0.0f && across > 0.0f && gap > 0.0f; }
};
// Strokes one font-0 glyph at the current point, scaled to the character size and sheared and turned
// by the text attributes, and under a raster spacing widened as far as its strokes need to stand apart
// (as the spacing measures it); the steps move only the window current point. Returns the glyph's last
// point relative to the cell origin in user units.
std::array<float, 2> KVGLY0(int offset, const RasterSpacing& raster = {});
// Advance width (user units) of code c in effective font 1-7 and language; unless only_width, its
// points relative to the cell origin in user units (sheared, unless upright, and turned) with their count.
float KVGLYP(int code, int font, int language, bool only_width, std::span<GlyphPoint> points, int& count,
             bool upright = false);
// The font whose glyphs stand for the effective font under a raster spacing.
int drawn_font(int font, const RasterSpacing& raster);
// The room (user units along the baseline) a raster spacing puts before each character of a chunk in
// the effective stroke font, font 0 in its cells included, and each character's advance, as KVTXWID
// measures them. Under a raster spacing a glyph too narrow for its strokes (rows of pixels across it
// meeting four or more) is drawn and measured widened along the baseline until its strokes stand two
// pixels apart, its advance grown by as much; returns whether a character of the chunk is.
bool character_room(std::span<const int> chunk, bool plain_zero, const RasterSpacing& raster, std::span<float> before,
                    std::span<float> advance = {});
// Length of a chunk: n w for font 0 (and the room a raster spacing adds) or hardware text, the sum of the advances for fonts 1-7. With a
// raster spacing a proportional character whose ink would come nearer than its gap to ink of the
// characters before it (within two pixels across the baseline) stands further on by the difference;
// plain_zero as KVTXPR draws.
float KVTXWID(std::span<const int> chunk, const RasterSpacing& raster = {}, bool plain_zero = false);
// Strokes a whole chunk in the effective proportional font and adds the chunk advance a to the user
// current point; with plain_zero a zero is drawn as the oval of an O in the zero's own advance; with a
// raster spacing the characters stand as KVTXWID measures them.
void KVTXPR(std::span<const int> chunk, const std::array<float, 2>& advance, bool plain_zero = false,
            const RasterSpacing& raster = {});
// Tells a raster device that takes the package's text strokes which character the strokes that follow
// draw (its screen windows keep where each character stands); nothing for other devices.
void text_glyph(int code);

}  // namespace pelhor

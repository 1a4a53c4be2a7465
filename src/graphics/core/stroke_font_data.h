// Constant tables of the stroke fonts, packed from src/graphics/core/fonts/glyphs.txt by
// scripts/make_stroke_fonts.py: regenerate them with that script rather than editing them.
#pragma once

#include <array>
#include <cstdint>

namespace pelhor::stroke_font_data {

// Font 0: glyph offset per entry (codes 32-127 at their own entry, 160-255 at code - 32); -k marks
// national position k.
extern const std::array<std::int16_t, 224> font0_map;
// Font 0: glyph offsets of the twelve national positions, per language 1-11 (row 0 unused).
extern const std::array<std::array<std::int16_t, 12>, 12> font0_national;
// Font 0 glyph code: two bytes per word in the low 16 bits, the first in bits 8-15.
inline constexpr int FONT0_BYTES = 1770;
extern const std::array<std::int32_t, 885> font0_code;

// Fonts 1-7: glyph-table base, national set, highest code and stroke base (index 0 unused).
struct FontDescriptor {
    int glyph_base, national_set, highest_code, stroke_base;
};
extern const std::array<FontDescriptor, 8> fonts;
// Advance width and stroke start per glyph slot (slot + glyph-table base); -k marks national position k.
extern const std::array<std::int16_t, 1124> advance_widths;
extern const std::array<std::int16_t, 1124> stroke_starts;
// National width and start, entry 132 s + 12 t + k for set s, language t and position k.
extern const std::array<std::int16_t, 673> national_widths;
extern const std::array<std::int16_t, 673> national_starts;
// Stroke words of fonts 1-7, each font from its stroke base.
extern const std::array<std::uint16_t, 9621> stroke_words;

}  // namespace pelhor::stroke_font_data

// Text: strings, integers and reals written at the current point with the text attributes, through a
// small escape language (with the default escape character *: *L and *U lower and upper case, *N new
// line, *C back to the line start, *S adds 128 to the next code, *. ends the text, ** the escape
// character itself) in chunks of at most 80 characters. A chunk is drawn as software characters
// (strokes of a stroke font through the line pipeline), as device stroke text (font 0 on a device
// whose text word has bit 1 set: the chunk with its text matrix) or as hardware text (SOFCHA 0: the
// chunk with an up point and an end point).
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>

namespace pelhor {

// 1 software characters, 0 hardware text.
void SOFCHA(int on);
// Escape character: the low byte of the argument, 32-127.
void CESCAP(int code);
// An integer right-justified in a field of 1-30 characters (asterisks when it does not fit).
void CHARI(int value, int width);
// A real in fixed-point form with `decimals` decimals, right-justified in a field of 1-30 characters.
void CHARF(float value, int width, int decimals);
// A text with escapes.
void CHARC(std::string_view text);
// Character width (cell advance) and height in user units.
void CSIZES(float width, float height);
// Shear: the tangent of the characters' slant.
void CSHEA(float shear);
// Text direction in radians.
void CROTA(float angle);
// Horizontal and vertical justification as fractions of the text's extent and of the height.
void CJUST(float horizontal, float vertical);
// Font 0-127 (above 7: font 0).
void CFONT(int font);
// Language 0-127 (0 and above 11: language 2).
void CLANG(int language);
// Text attributes: n (0-10000) integers (software characters, escape character as a four-character
// text, language, font) and m (0-10000) reals (width, height, body width and height fractions, sine,
// cosine, shear, angle, horizontal and vertical justification); at most 4 and 10 are returned.
void DATCHR(std::span<int> integers, int n, std::span<float> reals, int m);
// Width of the widest line of a text in user units and its number of lines.
void DATCXC(std::string_view text, float& extent, int& lines);

// Internal operations.
// Draws a text: escaped (escapes apply) or raw (the escape character is ordinary).
void KVTXOUT(std::string_view text, bool escaped);

// On a raster device (the screen and the printer) software characters whose capitals would be fewer
// than RASTER_TEXT_MIN pixels high get that height when the size is set (CSIZES; the advance stays, so
// extents and justification stay as laid out, and DATCHR tells the height drawn, so that the layouts
// that read it keep their labels clear); and a zero whose body is narrower than RASTER_ZERO_PLAIN
// pixels is drawn without its slash (the slash fills the oval in and the zero reads as an eight).
// Neighbouring characters of a stroke font on a raster device stand so that where their strokes
// come within two pixels of each other across the baseline they lie at least RASTER_CHARACTER_GAP
// pixels apart along it: rounded to pixels, one clear pixel stays between them (a little over two
// against the rounding of the products). Widths and extents measure the characters as they stand, so
// justification and layouts follow. Proportional characters whose capitals are fewer than
// RASTER_SLANT_MIN pixels high stand upright: the slanted fonts (2 and 4) are drawn and measured as
// fonts 1 and 3, without the text's shear, and their short bars reach out to whole pixels; rounded to
// so few pixels the slant swallowed the crossbar of an "f" and the flag of an "l", which read as "/"
// and ")".
inline constexpr float RASTER_TEXT_MIN = 7.0f, RASTER_ZERO_PLAIN = 9.0f, RASTER_CHARACTER_GAP = 2.05f;
inline constexpr float RASTER_SLANT_MIN = 14.0f;
// The inks of two words a blank parts stand at least RASTER_WORD_GAP pixels apart along the baseline:
// four clear pixels, twice the gap between letters kept to its least, however narrow the characters.
inline constexpr float RASTER_WORD_GAP = 5.1f;
inline constexpr float RASTER_CELL_MIN = 3.2f, RASTER_CELL_MIN_FIXED = 3.6f;
// Narrows the characters (CSIZES with a smaller width, the height kept) until the text's extent as
// drawn is within `room` (user units), in up to eight steps: a raster device's clear pixel between
// characters and its legible minimum can make a text wider than its cells. On a raster device no cell
// becomes narrower than RASTER_CELL_MIN pixels (RASTER_CELL_MIN_FIXED in the fixed-pitch font 0; more
// in proportion for capitals above the legible least height), where every glyph keeps its strokes
// apart: a text that does not fit even so keeps that width and is longer than the room. Returns the
// width set (the current one when the text fits); the caller sets its own width again after drawing.
float narrowed_to_fit(std::string_view text, float room);
// The text as it fits `room`: as given where narrowing (narrowed_to_fit) brings it within the room;
// otherwise, where it does not even at the narrowest legible cell, broken at blanks into the fewest
// lines (the escape character and N between them; up to four) that fit, the longest line as short as
// the blanks allow, narrowed as they need.
// The width stays as narrowed; the caller sets its own again after drawing.
std::string broken_to_fit(std::string_view text, float room);
// How many times taller than `height` (user units) text asked at that height is drawn with the current
// attributes on the current device: above 1 where a raster device raises it to its legible minimum.
float legible_enlargement(float height);
// Whether the text goes to the screen (device 72), where a label turned off its axis rasterises into
// digits that misread: the diagram writes its labels there along their axis only, thinned.
bool text_on_the_screen();
// Whether texts leave ink (the normal case); off, a text only moves the current point as its drawing
// would. Lets a picture's texts be told from its lines (tests of layouts).
void set_texts_drawn(bool drawn);
// Width of the widest line and the number of lines; measured (the device measures each chunk, with
// command 10). Returns false when the text has an escape error.
bool KVTXEXT(std::string_view text, bool escaped, bool measured, float& extent, int& lines);
// Moves (code 0) or draws relative by (dx, dy) through the pipeline in mode 1 or 2, keeping the user
// current point with it.
void KVSTEP(float dx, float dy, int code, int mode = 1);
// The field CHARF writes: the value in fixed-point form, right-justified in `width` characters.
std::string format_fixed(float value, int width, int decimals);
// Sends chunk characters as group 7 with the item, two per data word, the count in word 0.
void KVTXSND(std::span<const int> chunk, int item);

}  // namespace pelhor

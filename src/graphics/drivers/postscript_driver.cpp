/*
 * Turns the package's driver instructions into PostScript text, sent to a file the package has
 * already opened. DRV58 answers the device commands itself and hands drawing instructions to
 * execute, which maps coordinates to units of 1/300 inch and updates the shared state ps. Lines
 * collect in a point buffer and reach the output in batches, while text, markers, arcs, fills and
 * images are written directly. A buffered path has to be ended with finish_path before an
 * unrelated operator is written, or the two would mix. Attributes are kept as a requested and a
 * written value, so an operator goes out when they differ, and page_start invalidates the written
 * values. All output passes through put, which stages it and tracks the column for line breaks.
 */
#include "graphics/drivers/postscript_driver.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "graphics/core/driver_interface.h"
#include "graphics/core/package_state.h"
#include "graphics/drivers/file_device.h"
#include "graphics/drivers/colour_pairs.h"
#include "graphics/drivers/postscript_prolog.h"
#include "graphics/drivers/staged_output.h"
#include "platform/system.h"

namespace pelhor {

namespace {

constexpr int BATCH = 100;          // points of one path batch
constexpr int STROKE_LENGTH = 501;  // a path this long is stroked at the next batch boundary
constexpr std::size_t STAGE = 300;  // characters staged before they are written out

// The definition is the text that starts the font's definition in the output. fh scales the
// requested character size in the font matrix, and fw enters only the extra spacing that draw_text
// computes for unusual character widths.
struct Font {
    std::string_view definition;
    float fh, fw;
};
// The index is the font number of the instruction. Entries 7, 15 and 16 carry no base font name
// because define_font derives them from 4, 11 and 12, and the last two are looked up with findfont
// at every size change instead of being defined once.
constexpr std::array<Font, 20> fonts{{{"/Courier /GfA ", 1.7153f, 0.87f},
                                      {"/Helvetica /GfB ", 1.3717f, 0.8f},
                                      {"/Times-Roman /GfC ", 1.5106f, 0.72f},
                                      {"/Times-Italic /GfD ", 1.5151f, 0.72f},
                                      {"/Helvetica-Bold /GfE ", 1.3717f, 0.8f},
                                      {"/Bookman-Light /GfF ", 1.4684f, 0.89f},
                                      {"/Times-Bold /GfG ", 1.4684f, 0.72f},
                                      {"/GfH ", 1.3717f, 0.8f},
                                      {"/AvantGarde-Book /GfI ", 1.3532f, 0.8f},
                                      {"/NewCenturySchlbk-Roman /GfJ ", 1.385f, 0.8f},
                                      {"/Palatino-Roman /GfK ", 1.4409f, 0.72f},
                                      {"/Bookman-Demi /GfL ", 1.4684f, 0.94f},
                                      {"/AvantGarde-Demi /GfM ", 1.3532f, 0.8f},
                                      {"/NewCenturySchlbk-Bold /GfN ", 1.385f, 0.81f},
                                      {"/Palatino-Bold /GfO ", 1.4641f, 0.72f},
                                      {"/GfP ", 1.4684f, 0.94f},
                                      {"/GfQ ", 1.3532f, 0.8f},
                                      {"/ZapfChancery-MediumItalic /GfR ", 1.7036f, 0.63f},
                                      {"/Symbol", 1.4859f, 0.71f},
                                      {"/ZapfDingbats", 1.3351f, 1.15f}}};

// National replacements: for sets 2-11, the octal code written for each of the twelve national
// positions (0: the character is kept).
constexpr std::array<int, 12> national_codes{35, 36, 64, 91, 92, 93, 94, 96, 123, 124, 125, 126};
// The entries are decimal integers whose digits are read as octal: to_string puts them straight
// after a backslash. The row is the set minus 2 and the column follows national_codes, so '[' (91,
// column 3) in set 2 gives \306.
constexpr std::array<std::array<int, 12>, 10> national_octal{{
    {0, 0, 0, 306, 330, 305, 0, 0, 346, 370, 345, 257},
    {0, 244, 0, 304, 326, 305, 0, 0, 344, 366, 345, 257},
    {0, 0, 247, 304, 326, 334, 0, 0, 344, 366, 374, 337},
    {243, 0, 340, 260, 347, 247, 0, 0, 351, 371, 350, 250},
    {243, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 257},
    {243, 0, 247, 260, 347, 351, 0, 371, 340, 362, 350, 354},
    {243, 0, 247, 241, 321, 277, 0, 0, 260, 361, 347, 0},
    {0, 0, 247, 303, 307, 325, 0, 0, 343, 347, 365, 260},
    {247, 0, 0, 306, 330, 305, 0, 0, 346, 370, 345, 0},
    {0, 244, 311, 304, 326, 305, 334, 351, 344, 366, 345, 374},
}};

// Index 0 is white and index 1 black. open_device fills entries 16 to 255 of the colour table with
// black.
constexpr std::array<std::array<int, 3>, 16> default_colours{{{255, 255, 255}, {0, 0, 0}, {255, 0, 0},
                                                              {0, 255, 0}, {0, 0, 255}, {0, 255, 255},
                                                              {255, 0, 255}, {255, 255, 0}, {219, 147, 112},
                                                              {35, 107, 142}, {255, 127, 0}, {219, 112, 219},
                                                              {204, 127, 50}, {204, 50, 50}, {142, 35, 107},
                                                              {165, 42, 42}}};

// A pattern of nx by ny cells holding colour indices; nx = 0 means it was never defined. The
// uploaded flag concerns the current page and the current colour table, since the upload contains
// resolved colours rather than indices.
struct UserPattern {
    int nx = 0, ny = 0;
    std::vector<int> cells;
    bool uploaded = false;
};

// Everything the driver remembers between calls. Members ending in _req hold what was asked for
// and those ending in _written what the output currently has; -1 and 999 are impossible values
// that force the next comparison to differ.
struct PostScriptState {
    int channel = -1;
    int error = 0;
    bool colour = true, showpage = true, rotated = true;
    float pixel = 2.0f;
    // Margins and drawable size are in points of 1/72 inch, unlike the drawing coordinates.
    int margin_x = 20, margin_y = 25, drawable_w = 0, drawable_h = 0;
    // S is the length of the unit square's side in units of 1/300 inch; the aspects are the
    // drawable sides relative to the shorter one, so the smaller of them is 1.
    float S = 0, aspect_x = 1, aspect_y = 1;
    DeviceMapping map;
    float cx = 0, cy = 0;           // current point
    float p1x = 0, p1y = 0, p2x = 0, p2y = 0;
    int pen = 0;                    // 0 drawing, 1 text continues, 2 lifted
    std::array<float, BATCH> bx{}, by{};
    int n = 0;
    // path_state tells write_batch how the buffer joins what is already written: -1 or 0 a path
    // not begun, 1 a continuation from the last point, 2 a new piece reached by a relative move,
    // 10 a fill not begun, 11 a fill continued. path_length counts the points since the last
    // stroke, with arcs added by angle.
    int path_state = -1, path_length = 0;
    // The last point written, as rounded; the next batch or relative move is measured from it.
    float last_x = 0, last_y = 0;
    int fill_style = 0;
    bool fill_open = false;
    // Extent of the open fill as min x, max x, min y, max y; emit_fill lays its pattern tiles over
    // it.
    std::array<float, 4> fill_box{};
    int pattern_bank = 0, pattern_limit = 672;
    int type_req = 1, type_written = 999;
    float dash_req = 1.0f, dash_written = -1.0f;
    float base_width = 1.5f, width_req = 1.5f, width_written = -1.0f;
    int cap = 0, join = 0;
    float miter = 2.613f;
    int colour_req = 1, colour_written = -1;
    std::array<std::array<int, 3>, 256> rgb{};
    // Weighted sums 30 r + 59 g + 11 b, so they run from 0 to 25500 and are divided by the user of
    // the value.
    std::array<int, 256> grey{};
    int national = 2, font = 0;
    std::array<bool, 20> font_defined{};
    std::array<UserPattern, 5> patterns;
    int defining = -1;              // slot of a user pattern definition in progress
    float justification = 0, width_factor = 0.7f, height_factor = 1.0f, marker = 14.7f;
    // Size, shear, angle and font of the text last written. draw_text compares against them to
    // avoid repeating the font matrix.
    float last_w = -1, last_h = -1, last_shear = 0, last_angle = 0;
    int last_font = -1;
    bool cell_array = false;
    int cells_per_row = 0, cells_in_row = 0;
    bool pixel_group = false;
    int pixel_bytes = 0;
    std::array<float, 4> box{};     // min x, max x, min y, max y in units
    int pages = 0;
    // Set while an arc has been written but its path is not yet ended, so that a following draw or
    // arc can join it. GpE ends it when nothing joins.
    bool arc_pending = false;
    std::string stage;
    int column = 0;
};
PostScriptState ps;

std::size_t at(int i) { return static_cast<std::size_t>(i); }

// ---- output --------------------------------------------------------------------------------------

void write_out() { write_staged(ps.channel, ps.stage); }

// The column counts characters since the last line break and is independent of the stage, so
// writing out in the middle of a line doesn't disturb the line length checks.
void put(char ch) {
    ps.stage += ch;
    ps.column = ch == '\n' ? 0 : ps.column + 1;
    if (ps.stage.size() >= STAGE) write_out();
}

// A line break, only when the current line is not empty: no empty line is ever written.
void line_break() {
    if (ps.column > 0) put('\n');
}

// Fixed text; '^' is a line break.
void text(std::string_view s) {
    for (char ch : s) {
        if (ch == '^')
            line_break();
        else
            put(ch);
    }
}

// A line break when the line holds more than `limit` characters (an empty line stays unbroken).
void conditional_break(int limit) {
    if (ps.column > 0 && ps.column > limit) put('\n');
}

// Optional minus, at most six digits (the lowest six of a larger magnitude), one blank.
void integer(long long v, bool blank = true) {
    // The sign is written before the magnitude is cut to six digits: -1234567 comes out as
    // "-234567 ".
    if (v < 0) put('-');
    const long long m = (v < 0 ? -v : v) % 1000000;
    for (char ch : std::to_string(m)) put(ch);
    if (blank) put(' ');
}

// A real with up to d decimals, rounded half up, trailing zeros dropped, one blank.
void real(float x, int d) {
    // Adding half of the last decimal first lets plain truncation do the rounding. For 2.46 with
    // one decimal, r is 2.51, the whole part 2 and the digit 5, giving "2.5 ".
    const float h = d == 1 ? 0.05f : d == 2 ? 0.005f : 0.0005f;
    const float r = std::fabs(x) + h;
    if (x < 0.0f) put('-');
    const float whole = std::trunc(r);
    // the blank after the whole part waits for the decimals: written out at a stage boundary, it
    // could not be taken back and would split the number in two
    integer(static_cast<long long>(whole), false);
    float f = r - whole;
    std::array<int, 3> digits{};
    // Position of the last non-zero decimal. It stays -1 when all decimals are zero, and then the
    // point is left out too, so 3.0 prints as "3 ".
    int last = -1;
    for (int k = 0; k < d; ++k) {
        const float digit = std::trunc(10.0f * f);
        f = 10.0f * f - digit;
        digits[at(k)] = static_cast<int>(digit);
        if (digits[at(k)] != 0) last = k;
    }
    if (last >= 0) {
        put('.');
        for (int k = 0; k <= last; ++k) put(static_cast<char>('0' + digits[at(k)]));
    }
    put(' ');
    if (ps.stage.size() >= STAGE) write_out();
}

void digit(int v) {
    put(static_cast<char>('0' + std::clamp(v, 0, 9)));
    put(' ');
}

// Uses the low eight bits and adds no blank, because the digits stand inside a hex string.
void hex_byte(int v) {
    static constexpr char hex[] = "0123456789abcdef";
    put(hex[(v >> 4) & 15]);
    put(hex[v & 15]);
}

// ---- geometry ------------------------------------------------------------------------------------

void grow_box(float x, float y) {
    // Extends the extent that document_end turns into the bounding box. It covers all pages, so
    // page_start leaves it alone.
    ps.box[0] = std::min(ps.box[0], x);
    ps.box[1] = std::max(ps.box[1], x);
    ps.box[2] = std::min(ps.box[2], y);
    ps.box[3] = std::max(ps.box[3], y);
}

// Brings a coordinate to the one decimal that write_batch prints; 12.34 becomes 12.3. Rounding the
// points before taking differences keeps the printed steps adding up to the rounded position,
// where rounding the differences would let errors build up along a path.
float rounded(float v) { return std::trunc(10.0f * v + 0.5f) / 10.0f; }

// Angle in degrees from 0 up to but not including 360. Values just below a full turn become 0, as
// they would otherwise print as 360.
float direction_degrees(float dx, float dy) {
    float a = std::atan2(dy, dx) * 57.29578f;
    if (a < 0.0f) a += 360.0f;
    if (a > 359.995f) a = 0.0f;
    return a;
}

// ---- paths ---------------------------------------------------------------------------------------

void write_batch(int f) {
    // Writes the buffered points as differences and empties the buffer. With f = 1 the path is
    // painted and ends here; with f = 0 it stays open for a further batch, a relative move, an arc
    // or the clip of a pattern fill.
    auto& x = ps.bx;
    auto& y = ps.by;
    const int n = ps.n;
    if (n < 1) return;
    // Dotted lines have an operator of their own that takes no paint flag. Fills and relative
    // continuations keep the general form.
    const bool dots = ps.type_written == 2 && ps.path_state != 10 && ps.path_state != 11 && ps.path_state != 2;
    // PostScript paints nothing for a zero-length line with butt caps, so without this step dots
    // drawn as very short lines would vanish. It is limited to a lone segment of a solid line with
    // cap 0.
    if ((ps.path_state == 0 || ps.path_state == 2) && n == 2 && ps.type_written == 1 && ps.cap == 0) {
        // a dot or a segment shorter than the line width is drawn as long as the line is wide
        const float w = ps.width_written;
        const float dx = x[1] - x[0], dy = y[1] - y[0];
        if (std::fabs(dx) < 0.09f && std::fabs(dy) < 0.09f) {
            // The dot becomes a horizontal dash around the point: with w = 1.5 it starts 0.7 to
            // the left and is 1.5 long, all in tenths like the other buffered points.
            x[0] = x[0] - std::trunc(5.0f * w) / 10.0f;
            y[1] = y[0];
            x[1] = x[0] + std::trunc(10.0f * w) / 10.0f;
        } else {
            const float l = std::sqrt(dx * dx + dy * dy);
            if (l < w) {
                // g is negative here, so the ends move apart. For dx = 1, dy = 0 and w = 3, g is
                // -2 and mx is -1.0: the ends move out by 1 each and the length becomes 3.
                const float g = 1.0f - w / l;
                const float mx = std::trunc(5.0f * g * dx) / 10.0f, my = std::trunc(5.0f * g * dy) / 10.0f;
                x[0] += mx;
                x[1] -= mx;
                y[0] += my;
                y[1] -= my;
            }
        }
    }
    // a path that has not begun yet starts with its first point
    if (ps.path_state == 0 || ps.path_state == 10 || ps.path_state == -1) {
        real(x[0], 1);
        real(y[0], 1);
        text("GpS^");
    }
    if (!dots) digit(f);
    // The differences go out last first. PostScript's operands form a stack, so the first segment
    // ends up nearest the top, just below the count.
    for (int i = n - 1; i >= 1; --i) {
        real(x[at(i)] - x[at(i - 1)], 1);
        real(y[at(i)] - y[at(i - 1)], 1);
        conditional_break(63);
    }
    integer(n - 1);
    // The piece does not start where the previous batch ended, so the step from that last point to
    // this batch's first one goes with it. Without it the two pieces would be joined.
    if (ps.path_state == 2) {
        conditional_break(60);
        real(x[0] - ps.last_x, 1);
        real(y[0] - ps.last_y, 1);
        text("GpR^");
    } else if (ps.path_state == 10 || ps.path_state == 11) {
        text("GpP^");
    } else {
        text(dots ? "Gp2^" : "GpV^");
    }
    ps.path_length += n;
    // Must be taken before the buffer is reused: draw_to restarts the buffer from these values,
    // which are already rounded, so nothing shifts between batches.
    ps.last_x = x[at(n - 1)];
    ps.last_y = y[at(n - 1)];
    ps.n = 0;
    // Once painted, the path no longer exists in the output. The lifted pen makes the next draw
    // start a new one at the current point.
    if (f == 1) {
        ps.path_length = 0;
        ps.path_state = -1;
        ps.pen = 2;
    }
}

void start_buffer_at(float x, float y) {
    ps.bx[0] = x;
    ps.by[0] = y;
    ps.n = 1;
}

// Ends whatever is open: a buffered path, an arc awaiting continuation or a group of pixel rows.
// At most one of them is open, since starting one ends or absorbs the others. Attribute writers
// depend on this call, because PostScript strokes with the colour, width and dash in force at the
// stroke, not at the time the points were given.
void finish_path() {
    if (ps.n >= 2) {
        write_batch(1);
    } else if (ps.arc_pending) {
        text("GpE^");
        ps.arc_pending = false;
        ps.pen = 2;
    } else if (ps.pixel_group) {
        text("PxE^");
        ps.pixel_group = false;
    }
}

// Adds a segment from the current point to (X, Y) in units. It first decides whether the buffer
// continues as it is, has to be written, or must start again at the current point.
void draw_to(float X, float Y) {
    if (ps.fill_open) {
        if (ps.n == 0) start_buffer_at(rounded(ps.cx), rounded(ps.cy));
        // A full buffer is written without painting and its last point becomes the first of the
        // next batch, so a long outline remains one polygon.
        if (ps.n == BATCH) {
            write_batch(0);
            ps.path_state = 11;
            start_buffer_at(ps.last_x, ps.last_y);
        }
        ps.bx[at(ps.n)] = rounded(X);
        ps.by[at(ps.n)] = rounded(Y);
        ++ps.n;
        // A solid fill needs no extent, as no tiles are laid over it.
        if (ps.fill_style > 1) {
            ps.fill_box[0] = std::min(ps.fill_box[0], X);
            ps.fill_box[1] = std::max(ps.fill_box[1], X);
            ps.fill_box[2] = std::min(ps.fill_box[2], Y);
            ps.fill_box[3] = std::max(ps.fill_box[3], Y);
        }
        ps.cx = X;
        ps.cy = Y;
        return;
    }
    // The arc has already left the output's current point at its end, so state 1 makes the next
    // batch go on from there without writing a start.
    if (ps.pen == 0 && ps.arc_pending) {
        ps.path_state = 1;
        ps.arc_pending = false;
        start_buffer_at(rounded(ps.cx), rounded(ps.cy));
    } else if (ps.pen == 0 && ps.n == BATCH) {
        // Dotted lines are painted with each full batch, others once earlier batches have brought
        // the count to 501. For a plain polyline six batches of 100 stay open, since the sixth
        // still sees 500, and the seventh is stroked.
        const int f = (ps.type_written == 2 || ps.path_length >= STROKE_LENGTH) ? 1 : 0;
        write_batch(f);
        ps.path_state = f == 1 ? 0 : 1;
        start_buffer_at(ps.last_x, ps.last_y);
    } else if (ps.pen != 0) {
        if (ps.n < 2) {
            if (ps.arc_pending) {
                text("GpE^");
                ps.arc_pending = false;
            } else if (ps.pixel_group) {
                text("PxE^");
                ps.pixel_group = false;
            }
            ps.path_state = 0;
        } else if (ps.type_written != 2 && ps.path_length < STROKE_LENGTH) {
            write_batch(0);
            ps.path_state = 2;
        } else {
            write_batch(1);
            ps.path_state = 0;
        }
        start_buffer_at(rounded(ps.cx), rounded(ps.cy));
    }
    ps.bx[at(ps.n)] = rounded(X);
    ps.by[at(ps.n)] = rounded(Y);
    ++ps.n;
    ps.pen = 0;
    ps.cx = X;
    ps.cy = Y;
}

// ---- attributes ----------------------------------------------------------------------------------

void write_colour() {
    // The caller has to end the path first unless none is open. Channels are scaled from 0-255 to
    // 0-1, and the grey sum from 0-25500 to 0-1: pure red has the sum 7650 and is written as 0.3.
    const int k = ps.colour_req;
    if (ps.colour) {
        for (int ch = 0; ch < 3; ++ch) real(static_cast<float>(ps.rgb[at(k)][at(ch)]) / 255.0f, 2);
        text("RGB^");
    } else {
        real(static_cast<float>(ps.grey[at(k)]) / 25500.0f, 3);
        text("Gv^");
    }
    ps.colour_written = k;
}

void write_width() {
    real(ps.width_req, 2);
    text("SlW^");
    ps.width_written = ps.width_req;
}

void write_line_type() {
    const int from = ps.type_written, to = ps.type_req;
    // Dotted lines need round caps, so cap 1 is set on entering type 2 and the requested cap
    // restored on leaving it. When the requested cap is already 1 there is nothing to switch.
    if (ps.cap != 1) {
        if (from == 2 && to != 2) {
            digit(ps.cap);
            text("SlC^");
        } else if (to == 2 && from != 2) {
            text("1 SlC^");
        }
    }
    // Type 6 is type 4 with half the base length. With dash_req 1.5, type 3 writes "3 45 Ldef" and
    // type 6 "4 23 Ldef".
    if (to >= 3) {
        const float L = to == 6 ? 15.0f : 30.0f;
        digit(to == 6 ? 4 : to);
        integer(static_cast<long long>(std::trunc(ps.dash_req * L + 0.5f)));
        text("Ldef^");
        // Recorded for dashed types alone, so that a changed dash factor can be noticed while such
        // a type is in use.
        ps.dash_written = ps.dash_req;
    } else if (from >= 3) {
        // Leaving a dashed type needs an explicit return to unbroken lines. The value 999 after a
        // page start also passes this test, so the operator is written there too.
        text("Lt1^");
    }
    ps.type_written = to;
}

// ---- pages ---------------------------------------------------------------------------------------

void page_start(bool at_open) {
    if (!at_open) text("PgEnd^");
    ++ps.pages;
    text("%%Page: ? ");
    integer(ps.pages, false);
    text("^PgSta^");
    digit(ps.cap);
    text("SlC ");
    digit(ps.join);
    text("SlJ ");
    real(ps.miter, 3);
    text("SmL^");
    // A page must not rely on settings from the one before, so all the written values are made
    // invalid; patterns and fonts are likewise sent again on their first use.
    ps.width_written = -1.0f;
    ps.dash_written = -1.0f;
    ps.colour_written = -1;
    ps.type_written = 999;
    for (auto& p : ps.patterns) p.uploaded = false;
    ps.font_defined.fill(false);
    write_out();
}

void document_end() {
    text("PgEnd^%%Trailer^Kv$End Kv$Ps restore^%%BoundingBox: ");
    // Units to points: 72 / 300 = 0.24, so 1000 units are 240 points. The 1 added at the upper
    // edges makes up for the truncation.
    auto t = [](float v) { return static_cast<long long>(std::trunc(v * 0.24f)); };
    const auto& bx = ps.box;
    // On an upright page x and y keep their roles. On a rotated one the drawing's y runs along the
    // page's x, and its x is counted down from the far end, which is why the largest x gives the
    // lowest page coordinate.
    if (!ps.rotated) {
        integer(ps.margin_x + t(bx[0]));
        integer(ps.margin_y + t(bx[2]));
        integer(ps.margin_x + t(bx[1]) + 1);
        integer(ps.margin_y + t(bx[3]) + 1, false);
    } else {
        integer(ps.margin_x + t(bx[2]));
        integer(ps.drawable_w + ps.margin_y - t(bx[1]));
        integer(ps.margin_x + t(bx[3]) + 1);
        integer(ps.drawable_w + ps.margin_y - t(bx[0]) + 1, false);
    }
    text("^%%Pages: ");
    integer(ps.pages, false);
    text("^");
    write_out();
}

// ---- open and device data ------------------------------------------------------------------------

void open_device() {
    auto& p = KAVBUF.param;
    std::array<int, 10> o{};
    // o[k] stands for param[7 + k], the integer options of the device.
    for (int k = 0; k < 10; ++k) o[at(k)] = p[at(7 + k)];
    ps = PostScriptState{};
    ps.national = p[3] & 255;
    p[4] = 0;
    p[5] = 0;
    p[6] = 683;  // direct colour, pattern-filled polygons, pattern fill preferred, pattern styles to 7
    // the output is the file the package opened for this device; without one nothing is written
    if (o[0] < 3) {
        // The error is held until command 3 fetches it, and a channel of -1 makes DRV58 ignore all
        // drawing instructions.
        ps.error = kavi_error::ILLEGAL_DEVICE;
        ps.channel = -1;
        return;
    }
    ps.channel = o[0];
    ps.showpage = o[1] != 1;
    ps.colour = o[2] == 1;
    const int paper = o[3] > 3 || o[3] < 0 ? 0 : o[3];
    // Size of a device pixel in units, from a resolution per inch: 75 gives 4.0, and no value
    // gives 2.0.
    ps.pixel = o[4] != 0 ? 300.0f / static_cast<float>(o[4]) : 2.0f;
    for (int k = 0; k < 256; ++k) {
        const auto rgb = k < 16 ? default_colours[at(k)] : std::array<int, 3>{0, 0, 0};
        ps.rgb[at(k)] = rgb;
        ps.grey[at(k)] = 30 * rgb[0] + 59 * rgb[1] + 11 * rgb[2];
    }
    // In colour there are 28 colour pairs with 24 patterns each, 672 in all; in grey just the 24
    // patterns.
    ps.pattern_limit = ps.colour ? 672 : 24;
    // Margins are given in millimetres and rounded to points, so 10 mm becomes 28. Zero or a
    // negative value selects the default.
    ps.margin_x = o[7] > 0 ? static_cast<int>(std::trunc(static_cast<float>(o[7]) / 25.4f * 72.0f + 0.5f)) : 20;
    ps.margin_y = o[8] > 0 ? static_cast<int>(std::trunc(static_cast<float>(o[8]) / 25.4f * 72.0f + 0.5f)) : 25;
    // Papers 0 and 2 are the sizes wider than high. A size given explicitly keeps the rotation of
    // the paper option.
    ps.rotated = paper == 0 || paper == 2;
    float W = 0, H = 0;
    // An explicit size in millimetres counts only when both sides are given.
    if (o[5] >= 1 && o[6] >= 1) {
        W = static_cast<float>(o[5]);
        H = static_cast<float>(o[6]);
    } else {
        static constexpr std::array<std::array<float, 2>, 4> sizes{{{297, 210}, {210, 297}, {420, 297}, {297, 420}}};
        W = sizes[at(paper)][0];
        H = sizes[at(paper)][1];
    }
    const int Wp = static_cast<int>(std::trunc(W / 25.4f * 72.0f));
    const int Hp = static_cast<int>(std::trunc(H / 25.4f * 72.0f));
    // On a rotated page the drawing's width lies along the page's height, so the vertical margin
    // is taken from it and the horizontal one from the other side.
    if (ps.rotated) {
        ps.drawable_w = Wp - 2 * ps.margin_y;
        ps.drawable_h = Hp - 2 * ps.margin_x;
    } else {
        ps.drawable_w = Wp - 2 * ps.margin_x;
        ps.drawable_h = Hp - 2 * ps.margin_y;
    }
    // The shorter side becomes the unit length. With the defaults, 297 x 210 mm is 841 x 595
    // points and 791 x 555 without margins, which gives aspect_x 1.425 and S = 2312.
    const float m = static_cast<float>(std::min(ps.drawable_w, ps.drawable_h));
    ps.aspect_x = static_cast<float>(ps.drawable_w) / m;
    ps.aspect_y = static_cast<float>(ps.drawable_h) / m;
    ps.S = std::trunc(m / 72.0f * 300.0f);
    // Starts inside out, with minima beyond the usual range and maxima at 0, so the first point
    // sets the minima.
    ps.box = {10.0f * ps.S, 0.0f, 10.0f * ps.S, 0.0f};

    PrologSettings s;
    std::array<std::int32_t, 32> chars{};
    int count = 0;
    GETHDT(1, chars, count);
    s.creator = words_to_text(chars, count);
    GETHDT(5, chars, count);
    s.date = words_to_text(chars, count);
    s.colour = ps.colour;
    s.rotated = ps.rotated;
    s.showpage = ps.showpage;
    s.margin_x = ps.margin_x;
    s.margin_y = ps.margin_y;
    s.drawable_width = ps.drawable_w;
    s.pixel_size = ps.pixel;
    text(postscript_prolog(s));
    page_start(true);
}

void device_data() {
    const int ni = std::clamp(KAVBUF.param[1], 0, 24);
    const int nr = std::clamp(KAVBUF.param[3], 0, 6);
    const std::array<int, 24> ints{0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 1, 33, 20, 1, 3, ps.colour ? 0 : 1, 255, 1, 2, 5, 0, 1, 0};
    for (int k = 0; k < ni; ++k) KAVBUF.words[at(k)] = ints[at(k)];
    // The fourth value is the unit side in metres, and the fifth the pixel as a fraction of that
    // side; the added 0.1 keeps the divisor above zero while S is still 0.
    const std::array<float, 6> reals{ps.aspect_x, ps.aspect_y, 10000.0f, ps.S / 300.0f * 0.0254f,
                                     ps.pixel / (ps.S + 0.1f), 5.0f};
    for (int k = 1; k <= nr; ++k) KAVBUF.set_real(k, reals[at(k - 1)]);
}

void write_request() {
    finish_path();
    const int encoded = KAVBUF.param[1];
    // The request number holds its hundreds in the upper part and the rest in the low byte: 5923
    // is 23 * 256 + 35 and gives 2335. That one sets the line cap, and 2336 the join and miter
    // limit.
    const int code = 100 * (encoded / 256) + encoded % 256;
    const int ni = KAVBUF.param[2], nr = KAVBUF.param[4];
    if (code == 2335 && ni >= 1) {
        ps.cap = std::clamp(KAVBUF.words[0], 0, 2);
        integer(ps.cap);
        text("SlC^");
    } else if (code == 2336) {
        if (ni >= 1) {
            ps.join = std::clamp(KAVBUF.words[0], 0, 2);
            integer(ps.join);
            text("SlJ^");
        }
        if (nr >= 1) {
            ps.miter = KAVBUF.real(1);
            real(ps.miter, 3);
            text("SmL^");
        }
    }
}

// ---- images and patterns -------------------------------------------------------------------------

// Cells as run-length hex bytes (grey: entry / 200; colour: the three channels / 2, interleaved).
void run_length(const std::vector<int>& cells) {
    // An index outside the colour table is taken as colour 1. Value bytes in both forms are at
    // most 127, which leaves 128 and above free to mean repeats. Line breaks may fall between the
    // bytes, as PostScript ignores white space in hex strings.
    auto index = [](int c) { return c < 0 || c > 255 ? 1 : c; };
    if (!ps.colour) {
        int previous = -1, run = 0;
        for (int c : cells) {
            const int v = ps.grey[at(index(c))] / 200;
            if (v == previous) {
                // k further copies of the value; a run longer than 127 starts counting again
                if (++run == 127) {
                    hex_byte(255);
                    conditional_break(70);
                    run = 0;
                }
                continue;
            }
            // The waiting repeats belong to the previous value and have to go out before the new
            // one. Three white cells give 7f and then 82, meaning two further copies.
            if (run > 0) {
                hex_byte(128 + run);
                conditional_break(70);
                run = 0;
            }
            hex_byte(v);
            conditional_break(70);
            ++ps.pixel_bytes;
            previous = v;
        }
        if (run > 0) hex_byte(128 + run);
        return;
    }
    // Each channel is coded on its own: last is its latest value and skip the number of coming
    // cells already covered by a repeat byte.
    std::array<int, 3> last{-1, -1, -1}, skip{0, 0, 0};
    const int n = static_cast<int>(cells.size());
    for (int i = 0; i < n; ++i) {
        for (int ch = 0; ch < 3; ++ch) {
            if (skip[at(ch)] > 0) {
                --skip[at(ch)];
                continue;
            }
            const int v = ps.rgb[at(index(cells[at(i)]))][at(ch)] / 2;
            if (v != last[at(ch)]) {
                hex_byte(v);
                last[at(ch)] = v;
            } else {
                // The current cell is the first repeat, so k starts at 1 and k - 1 cells are
                // skipped. Three white cells become 7f7f7f828282: one value for each channel, then
                // two copies for each.
                int k = 1;
                while (k < 127 && i + k < n && ps.rgb[at(index(cells[at(i + k)]))][at(ch)] / 2 == v) ++k;
                hex_byte(128 + k);
                skip[at(ch)] = k - 1;
            }
            conditional_break(70);
            ps.pixel_bytes += 1;
        }
    }
}

void upload_pattern(int slot) {
    UserPattern& u = ps.patterns[at(slot)];
    digit(slot);
    std::vector<int> cells(u.cells);
    // A definition that ended early is filled up with colour index 0, so the data matches the nx *
    // ny announced after it.
    cells.resize(at(u.nx * u.ny), 0);
    put('<');
    run_length(cells);
    put('>');
    put(' ');
    integer(u.nx * u.ny);
    text("UdP^");
    u.uploaded = true;
}

// Takes one piece of a user pattern: style and continuation flag in the first word, the two sizes,
// then cells. Styles 3 to 7 use slots 0 to 4.
void define_pattern(std::span<const std::int32_t> d) {
    if (d.size() < 3) return;
    const int style = static_cast<std::int8_t>(d[0] & 255);
    const int more = d[0] >> 8;
    if (style < 3 || style > 7) return;
    UserPattern& u = ps.patterns[at(style - 3)];
    // The first piece sets the size and clears the slot; later ones for the same slot append cells
    // and their sizes are ignored. The limits keep nx * ny within 1024, so nx = 100 allows ny up
    // to 10.
    if (ps.defining != style - 3) {
        u.nx = std::clamp(d[1], 1, 1024);
        u.ny = std::clamp(d[2], 1, 1024 / u.nx);
        u.cells.clear();
        u.uploaded = false;
        ps.defining = style - 3;
    }
    for (std::size_t k = 3; k < d.size() && u.cells.size() < 1024; ++k)
        u.cells.push_back(d[k] > 255 || d[k] < 0 ? 1 : d[k]);
    // A zero flag marks the last piece, so the next definition of this slot starts afresh.
    if (more == 0) ps.defining = -1;
}

// The red, green and blue pattern indices of a built-in colour pattern.
std::array<int, 3> colour_pattern_indices(int k) {
    // k selects pattern j within a pair of colours. Each channel is then handled alone: present in
    // both colours it gets 25, in neither 24, in the first j, and in the second the pattern twelve
    // places away. With k = 30, j is 6 in the second pair, and a channel found in the second
    // colour alone gets 18.
    const int j = k % 24;
    const auto [a, b] = basic_colour_pair(k / 24 + 1);
    static constexpr std::array<int, 8> mask{7, 0, 1, 2, 4, 6, 5, 3};
    std::array<int, 3> out{};
    for (int ch = 0; ch < 3; ++ch) {
        const bool in_a = (mask[at(a)] >> ch) & 1, in_b = (mask[at(b)] >> ch) & 1;
        out[at(ch)] = in_a && in_b ? 25 : in_a ? j : in_b ? (j < 12 ? j + 12 : j - 12) : 24;
    }
    return out;
}

void emit_fill() {
    if (ps.fill_style == 1) {
        write_batch(1);
        return;
    }
    // A pattern fill leaves the outline unpainted and makes it the clip path, then covers its
    // extent with tiles.
    write_batch(0);
    text("ClP ");
    const bool user = ps.fill_style >= 3 && ps.fill_style <= 7;
    const UserPattern* u = user ? &ps.patterns[at(ps.fill_style - 3)] : nullptr;
    const float tw = user ? static_cast<float>(u->nx) * ps.pixel : 8.0f * ps.pixel;
    const float th = user ? static_cast<float>(u->ny) * ps.pixel : 8.0f * ps.pixel;
    const auto& fb = ps.fill_box;
    // The origin is snapped down to a multiple of the tile size, so patterns in neighbouring areas
    // line up. With 16-unit tiles and an extent from 100 to 150, x0 is 96 and four columns reach
    // 160.
    const float x0 = std::trunc(fb[0] / tw) * tw;
    const int columns = static_cast<int>(std::trunc((fb[1] - x0 + 1.0f) / tw)) + 1;
    float y0 = 0;
    int rows = 0;
    // User patterns are anchored at a tile edge above the extent and built-in ones at an edge
    // below it, so the rows are counted from opposite sides. They are pixel rows, not tiles.
    if (user) {
        y0 = std::trunc(fb[3] / th + 1.0f) * th;
        rows = static_cast<int>(std::trunc((y0 - fb[2]) / ps.pixel)) + 1;
    } else {
        y0 = std::trunc(fb[2] / th) * th;
        rows = static_cast<int>(std::trunc((fb[3] - y0 + 1.0f) / ps.pixel)) + 1;
    }
    integer(columns);
    real(x0, 1);
    real(y0, 1);
    if (user) {
        integer(ps.fill_style - 3);
        integer(u->nx);
    } else {
        const int k = ps.fill_style - 128;
        if (ps.colour) {
            for (int v : colour_pattern_indices(k)) integer(v);
        } else {
            integer(k);
        }
    }
    integer(rows);
    text(user ? "Fudf^" : "Fpdf^");
    // The unpainted batch left the path state as it was, so it is cleared here by hand.
    ps.path_state = -1;
    ps.path_length = 0;
}

// Opens a fill, or closes the open one whatever p is. While it is open, draw_to collects the
// outline instead of drawing lines.
void fill_control(int p) {
    if (ps.fill_open) {
        // An outline needs more than two buffered points, unless earlier batches of it have
        // already been written. Anything smaller is dropped.
        if (ps.path_state == 11 || ps.n > 2) emit_fill();
        ps.pen = 2;
        ps.fill_style = 0;
        ps.fill_open = false;
        ps.n = 0;
        return;
    }
    int style = 0;
    if (p == 0) return;
    if (p == 1 || (p >= 3 && p <= 7)) style = p;
    if (p >= 128) {
        // The bank extends the one-byte pattern number: bank 1 with p = 130 gives 258. That is
        // within the colour limit, but in grey it exceeds 24 and no fill is opened, so the
        // following draws are stroked as lines.
        const int v = 128 * ps.pattern_bank + p;
        style = v - 127 <= ps.pattern_limit ? v : 0;
    }
    if (style <= 0) return;
    finish_path();
    ps.fill_style = style;
    ps.fill_open = true;
    ps.path_state = 10;
    ps.n = 0;
    // The upload writes to the output and so has to come before the first batch of the outline.
    if (style >= 3 && style <= 7 && !ps.patterns[at(style - 3)].uploaded && ps.patterns[at(style - 3)].nx > 0)
        upload_pattern(style - 3);
    ps.fill_box = {10.0f * ps.S, 0.0f, 10.0f * ps.S, 0.0f};
}

// ---- markers, arcs and text ----------------------------------------------------------------------

void marker(int type) {
    finish_path();
    digit(type > 8 || type < 0 ? 0 : type);
    real(ps.marker, 1);
    real(ps.cx, 1);
    real(ps.cy, 1);
    text("Mark^");
    ps.pen = 2;
}

// Draws from the current point to p1 around the centre p2, both set by earlier instructions.
// newpath is 0 when the arc joins the open path and 1 when it begins another.
void arc(int direction) {
    int newpath = 0;
    if (ps.n >= 2) {
        // Must be decided before the batch is written, because painting a batch lifts the pen. The
        // same value serves as paint flag: a lifted pen ends the old path, a lowered one keeps it
        // for the arc.
        newpath = ps.pen != 0 ? 1 : 0;
        write_batch(newpath);
    } else if (ps.arc_pending) {
        if (ps.pen != 0) {
            text("GpE^");
            newpath = 1;
        }
    } else {
        if (ps.pixel_group) {
            text("PxE^");
            ps.pixel_group = false;
        }
        newpath = 1;
    }
    const float dx = ps.cx - ps.p2x, dy = ps.cy - ps.p2y;
    if (std::fabs(dx) >= 1.0f || std::fabs(dy) >= 1.0f) {
        const float r = std::sqrt(dx * dx + dy * dy);
        const float a1 = direction_degrees(dx, dy);
        float a2 = a1 + 360.0f;
        // An end within 2 units of the start in both directions means a full circle, since equal
        // angles would otherwise give an arc of no length.
        const bool full = !(std::fabs(ps.cx - ps.p1x) >= 2.0f || std::fabs(ps.cy - ps.p1y) >= 2.0f);
        if (!full) a2 = direction_degrees(ps.p1x - ps.p2x, ps.p1y - ps.p2y);
        real(ps.p2x, 1);
        real(ps.p2y, 1);
        real(r, 1);
        real(a1, 1);
        real(a2, 1);
        digit(direction != 0 ? 1 : 0);
        digit(newpath);
        text("GcA^");
        // The arc counts towards the stroke limit as one point for every 5 degrees, 72 for a full
        // circle.
        ps.path_length += static_cast<int>(std::trunc(std::fabs(a2 - a1) / 5.0f));
        if (full) {
            grow_box(ps.p2x - r, ps.p2y - r);
            grow_box(ps.p2x + r, ps.p2y + r);
        } else {
            float s = a1, e = a2;
            // Exchanging the ends makes the walk from s to e counterclockwise for both directions.
            if (direction == 1) std::swap(s, e);
            int k2 = static_cast<int>(std::trunc(e / 90.0f));
            if (e < s) k2 += 4;
            grow_box(ps.cx, ps.cy);
            grow_box(ps.p1x, ps.p1y);
            // Each multiple of 90 degrees passed adds the circle's extreme point there to the
            // extent. From 45 to 200 these are the top and the left; from 300 to 30 the end is
            // raised by one turn, k is 4 and the right side is added.
            for (int k = static_cast<int>(std::trunc(s / 90.0f)) + 1; k <= k2; ++k) {
                switch (k % 4) {
                case 0: grow_box(ps.p2x + r, ps.p2y); break;
                case 1: grow_box(ps.p2x, ps.p2y + r); break;
                case 2: grow_box(ps.p2x - r, ps.p2y); break;
                default: grow_box(ps.p2x, ps.p2y - r); break;
                }
            }
        }
    }
    // The end of the arc becomes the current point with the pen down, so a draw that follows
    // directly stays on the same path.
    ps.cx = ps.p1x;
    ps.cy = ps.p1y;
    ps.pen = 0;
    ps.arc_pending = true;
}

void define_font(int f) {
    auto plain = [](int k) {
        text(fonts[at(k)].definition);
        integer(k);
        text("Cfont ");
        ps.font_defined[at(k)] = true;
    };
    // These three are made from another font, which has to be defined on this page first: 7 from
    // 4, 15 from 11 and 16 from 12.
    if (f == 7 || f == 15 || f == 16) {
        const int base = f == 7 ? 4 : f == 15 ? 11 : 12;
        if (!ps.font_defined[at(base)]) plain(base);
        text(fonts[at(f)].definition.substr(0, 5));
        integer(f);
        integer(base);
        text("MfO");
    } else if (f < 18) {
        text(fonts[at(f)].definition);
        integer(f);
        text("Cfont");
    }
    line_break();
    // Set for fonts 18 and 19 as well, although nothing is defined for them.
    ps.font_defined[at(f)] = true;
}

// Writes p characters along the line from the current point to p1, with p2 giving the upward
// direction and height. The font is scaled so that the characters spread evenly over the line.
void draw_text(std::span<const std::int32_t> data, int p) {
    finish_path();
    bool changed = ps.font != ps.last_font;
    // A page start clears these flags, so this branch also forces the font matrix to be written
    // again on the new page.
    if (!ps.font_defined[at(ps.font)]) {
        define_font(ps.font);
        changed = true;
    }
    const float dx = ps.p1x - ps.cx, dy = ps.p1y - ps.cy, ux = ps.p2x - ps.cx, uy = ps.p2y - ps.cy;
    const float L = std::sqrt(dx * dx + dy * dy);
    // The cross product divided by L is the height of p2 above the baseline, independent of any
    // slant. With L = 1000 and ten characters the pitch is 100, and a width factor of 0.7 makes w
    // = 70.
    const float cross = dx * uy - dy * ux;
    const float pitch = p > 0 ? L / static_cast<float>(p) : 0.0f;
    const float w = pitch * ps.width_factor;
    const float h = L > 0.0f ? cross / L * ps.height_factor : 0.0f;
    const Font& font = fonts[at(ps.font)];
    float angle = ps.last_angle;
    // Text below one unit in width or height, including mirrored text with its negative height,
    // writes nothing, but the current point still moves on.
    if (p > 0 && w >= 1.0f && h >= 1.0f) {
        // Sideways shift per unit of height, 0 when p2 stands at right angles to the baseline.
        const float shear = (ux * dx + uy * dy) / cross;
        angle = direction_degrees(dx, dy);
        if (changed || std::fabs(w - ps.last_w) >= 0.1f || std::fabs(h - ps.last_h) >= 0.1f ||
            std::fabs(shear - ps.last_shear) >= 0.01f) {
            ps.last_w = w;
            ps.last_h = h;
            ps.last_shear = shear;
            ps.last_font = ps.font;
            if (ps.font >= 18) {
                text(font.definition);
                text(" findfont ");
            }
            put('[');
            // The six numbers form a PostScript matrix, with the slant in its third element.
            // Dividing by 0.7 makes that width factor the font's normal proportion.
            real(w * font.fh / 0.7f, 2);
            text("0 ");
            real(h * font.fh * shear, 2);
            real(h * font.fh, 2);
            text("0 0] ");
            if (ps.font < 18) {
                integer(ps.font);
                text("Sfont");
            } else {
                text("makefont setfont");
            }
            line_break();
        }
        const bool spaced = std::fabs(ps.width_factor - 0.7f) > 0.01f;
        // Narrower or wider characters would change the pitch, so the difference is added after
        // each character. In font 0, a factor of 0.5 at pitch 100 gives about 29.8 units.
        const float ax = (0.7f - ps.width_factor) * pitch * font.fh * font.fw;
        if (spaced) real(ax, 2);
        conditional_break(60 - p);
        put('(');
        const int set = ps.national;
        for (int k = 0; k < p; ++k) {
            const int ch = packed_character(data, k);
            // A backslash before a line break makes PostScript join the lines, so long strings can
            // be split without changing the text.
            if (ps.column > 70) text("\\\n");
            int octal = 0;
            // The symbol fonts 18 and 19 have no national letters, so their characters are left
            // alone.
            if (set >= 2 && set <= 11 && ps.font < 18)
                for (int pos = 0; pos < 12; ++pos)
                    if (national_codes[at(pos)] == ch) octal = national_octal[at(set - 2)][at(pos)];
            // High codes are written as three octal digits: 200 becomes \310.
            if (ch >= 129) {
                put('\\');
                put(static_cast<char>('0' + (ch >> 6)));
                put(static_cast<char>('0' + ((ch >> 3) & 7)));
                put(static_cast<char>('0' + (ch & 7)));
            } else if (octal != 0) {
                put('\\');
                for (char o : std::to_string(octal)) put(o);
            } else {
                if (ch == '(' || ch == ')' || ch == '\\') put('\\');
                // Characters go through put and not text, which would turn a '^' into a line
                // break.
                put(static_cast<char>(ch));
            }
        }
        text(") ");
        conditional_break(44);
        // Text right after left-justified text goes on from where that ended, so no position is
        // written, just the change of angle and the previous angle.
        if (ps.pen == 1) {
            real(angle - ps.last_angle, 2);
            real(ps.last_angle, 2);
            text(spaced ? "Gax2" : "Gtx2");
        } else {
            real(angle, 1);
            if (ps.justification == 0.0f) {
                real(ps.cx, 1);
                real(ps.cy, 1);
                text(spaced ? "GaX" : "GtX");
            } else {
                if (spaced) real(static_cast<float>(p - 1) * ax, 1);
                real(ps.justification, 2);
                // The last character has no gap behind it, so the visible length is L - pitch + w.
                // With L = 1000, pitch 100, w = 70 and justification 0.5, s is 0.485 and the
                // anchor lies 485 units along the line.
                const float s = (L - pitch + w) / L * ps.justification;
                real(ps.cx + dx * s, 1);
                real(ps.cy + dy * s, 1);
                text(spaced ? "GaxJ" : "GtxJ");
            }
        }
        line_break();
        grow_box(ps.cx, ps.cy);
        grow_box(ps.p1x, ps.p1y);
        grow_box(ps.p2x, ps.p2y);
        grow_box(ps.p2x + dx, ps.p2y + dy);
    }
    // Justified text can't be continued, because its position depends on the whole string.
    ps.pen = ps.justification == 0.0f ? 1 : 2;
    ps.cx = ps.p1x;
    ps.cy = ps.p1y;
    ps.last_angle = angle;
}

// ---- cell arrays and pixel rows ------------------------------------------------------------------

void cell_array_begin(std::span<const std::int32_t> d) {
    // The words are the lower left corner in pixels, columns, rows, and the cell's width and
    // height in pixels.
    if (d.size() < 6) return;
    finish_path();
    const int nx = std::max(d[2], 1);
    const float W = ps.pixel * static_cast<float>(nx) * static_cast<float>(d[4]);
    const float ch = static_cast<float>(d[5]) * ps.pixel;
    const float X = std::trunc(static_cast<float>(d[0]) * ps.pixel + 0.5f);
    const float y0 = static_cast<float>(d[1]) * ps.pixel;
    const float top = static_cast<float>(d[3]) * ch + y0;
    // Lower edge of the top row, where the rows begin. With 2-unit pixels, corner y 20, three rows
    // and cells 6 high, ch is 12, top 76 and yr 64.
    const float yr = std::trunc(top - ch + 0.5f);
    real(W, 3);
    real(ch, 3);
    integer(static_cast<long long>(X));
    integer(static_cast<long long>(yr));
    integer(nx);
    text("PhS^");
    grow_box(X, y0);
    grow_box(X + W, top);
    ps.cell_array = true;
    ps.cells_per_row = nx;
    ps.cells_in_row = 0;
}

void cells(std::span<const std::int32_t> d) {
    if (d.size() < 2) return;
    // The first two words are the position in pixels, which the cell array branch doesn't use.
    std::vector<int> values(d.begin() + 2, d.end());
    if (ps.cell_array) {
        std::size_t k = 0;
        // Instructions need not end at row ends, so the hex string stays open between calls. With
        // ten columns, 6 values and then 8 more close the first row after 4 and leave 4 in the
        // next.
        while (k < values.size()) {
            if (ps.cells_in_row == 0) put('<');
            const std::size_t take = std::min(values.size() - k, at(ps.cells_per_row - ps.cells_in_row));
            run_length(std::vector<int>(values.begin() + static_cast<long>(k), values.begin() + static_cast<long>(k + take)));
            k += take;
            ps.cells_in_row += static_cast<int>(take);
            if (ps.cells_in_row >= ps.cells_per_row) {
                text("> PhP^");
                ps.cells_in_row = 0;
            }
        }
        return;
    }
    if (!ps.pixel_group) {
        finish_path();
        text("PsS^");
        ps.pixel_group = true;
        ps.pixel_bytes = 0;
    } else if (ps.pixel_bytes > 10000) {
        text("PxE PsS^");
        ps.pixel_bytes = 0;
    }
    const float x = static_cast<float>(d[0]) * ps.pixel, y = static_cast<float>(d[1]) * ps.pixel;
    real(x, 1);
    real(y, 1);
    put('<');
    run_length(values);
    put('>');
    put(' ');
    integer(static_cast<long long>(values.size()));
    text("PxW^");
    grow_box(x, y);
    grow_box(x + static_cast<float>(values.size()) * ps.pixel, y + ps.pixel);
    // The lifted pen sends the next draw through the branch of draw_to that closes the group.
    ps.pen = 2;
}

// ---- instructions --------------------------------------------------------------------------------

void execute() {
    const DriverInstruction in = current_instruction();
    const int count = in.count, item = in.item, p = in.p;
    const auto data = in.data;
    switch (in.group) {
    case 4:
        if (item == 4) {
            ps.justification = in.real(0);
        } else if (item == 6) {
            ps.marker = ps.S * in.real(0) * 0.5f;
            // Markers under 3 units fall back to the default size.
            if (ps.marker < 3.0f) ps.marker = 14.7f;
        } else if (item == 7) {
            ps.width_factor = in.real(0);
            ps.height_factor = in.real(1);
        } else {
            ps.map.set(in, ps.S);
        }
        break;
    case 5: {
        // The mapping is recomputed on the first coordinate after a change, so several window or
        // viewport settings in a row cost one update.
        if (ps.map.stale) ps.map.update(ps.S);
        const float X = ps.map.x(in.real(0)), Y = ps.map.y(in.real(1));
        if (item <= 2) {
            ps.cx = X;
            ps.cy = Y;
            if (!ps.fill_open) ps.pen = 2;
            grow_box(X, Y);
        } else if (item == 3) {
            grow_box(X, Y);
            draw_to(X, Y);
        } else if (item == 5) {
            // p1 and p2 are just stored here. They enter the extent through arc or draw_text, if
            // one of these uses them.
            ps.p1x = X;
            ps.p1y = Y;
        } else if (item == 9) {
            ps.p2x = X;
            ps.p2y = Y;
        }
        break;
    }
    case 7:
        // A data word holds two characters, and count includes the instruction word, so count = 4
        // allows at most 6.
        if (item == 1 && p > 0) draw_text(data, std::min(p, 2 * (count - 1)));
        break;
    case 8:
        switch (item) {
        case 0: marker(p); break;
        case 1:
            ps.type_req = p <= 9 && p >= 0 ? p : 1;
            // Tested first, because ending the path for an unchanged type would break up the
            // shared stroke.
            if (ps.type_req != ps.type_written) {
                finish_path();
                write_line_type();
            }
            break;
        case 2:
            // 128 stands for the base width. Below it the width shrinks in proportion, so 64 gives
            // 0.75; above it grows evenly to 12 at 255.
            ps.width_req = p < 128 ? std::max(static_cast<float>(p) * ps.base_width / 128.0f, 0.01f)
                                   : static_cast<float>(p - 128) * (12.0f - ps.base_width) / 127.0f + ps.base_width;
            if (std::fabs(ps.width_req - ps.width_written) > 0.1f) {
                finish_path();
                write_width();
            }
            break;
        case 4:
            if (p == 255) {
                finish_path();
                document_end();
            } else {
                finish_path();
                page_start(false);
            }
            break;
        case 8:
        case 9: arc(p); break;
        case 11: fill_control(p); break;
        case 12: ps.national = std::clamp(p, 0, 11); break;
        case 13: ps.font = p <= 19 && p >= 0 ? p : 0; break;
        default: break;
        }
        break;
    case 10:
        if ((in.word >> 4) >= 1) {
            if (ps.map.stale) ps.map.update(ps.S);
            ps.width_req = ps.base_width;
            ps.type_req = 1;
            ps.dash_req = 1.0f;
            ps.colour_req = 1;
            // On a fresh page all three differ from their invalid written values and go out.
            if (ps.colour_written != 1) write_colour();
            if (ps.type_written != 1) write_line_type();
            if (ps.width_written != ps.width_req) write_width();
            ps.path_state = -1;
            ps.path_length = 0;
        } else {
            finish_path();
            write_out();
        }
        break;
    case 11:
        switch (item) {
        case 0:
            ps.colour_req = count > 1 ? (data[0] > 255 || data[0] < 0 ? 1 : data[0]) : 1;
            if (ps.colour_req != ps.colour_written) {
                finish_path();
                write_colour();
            }
            break;
        case 1: {
            if (count < 2 || data[0] > 255 || data[0] < 0) break;
            const int first = data[0];
            // The instruction word and the first index are not colours, so count = 8 leaves two
            // triplets.
            const int k = (count - 2) / 3;
            for (int i = 0; i < k && first + i <= 255; ++i) {
                const std::array<int, 3> rgb{std::clamp(data[at(1 + 3 * i)], 0, 255), std::clamp(data[at(2 + 3 * i)], 0, 255),
                                             std::clamp(data[at(3 + 3 * i)], 0, 255)};
                ps.rgb[at(first + i)] = rgb;
                ps.grey[at(first + i)] = 30 * rgb[0] + 59 * rgb[1] + 11 * rgb[2];
            }
            // The output holds colour values, not indices, so redefining the current colour means
            // writing it again. The path is ended first and keeps the old colour.
            if (ps.colour_written >= first && ps.colour_written < first + k) {
                finish_path();
                write_colour();
                write_out();
            }
            // Uploaded patterns contain resolved colours, so they have to be sent again before
            // their next use.
            for (auto& u : ps.patterns) u.uploaded = false;
            break;
        }
        case 2: define_pattern(data); break;
        case 4: cell_array_begin(data); break;
        case 5:
            text("PxE^");
            ps.cell_array = false;
            ps.pen = 2;
            break;
        case 6: cells(data); break;
        default: break;
        }
        break;
    case 12:
        if (item == 1) {
            ps.pattern_bank = p / 4;
        } else if (item == 2) {
            // Tenths of the base width: 10 gives 1.5, and 0 the thinnest line.
            ps.width_req = p == 0 ? 0.01f : static_cast<float>(p) / 10.0f * ps.base_width;
            if (ps.width_req != ps.width_written) {
                finish_path();
                write_width();
            }
        } else if (item == 3) {
            ps.dash_req = p == 0 ? 1.0f : static_cast<float>(p) / 10.0f;
            if (ps.type_written > 2 && ps.dash_req != ps.dash_written) {
                finish_path();
                ps.type_req = ps.type_written;
                write_line_type();
            }
        }
        break;
    default: break;
    }
}

}  // namespace

void postscript_reset() { ps = PostScriptState{}; }

// Entry point for the package. An execute call runs the current instruction if an output is open;
// a command call selects a service by the low six bits of the command word.
void DRV58(int& function) {
    if (function == DRIVER_EXECUTE) {
        if (ps.channel >= 0) execute();
        return;
    }
    if (function != DRIVER_COMMAND) return;
    switch (KAVBUF.command & 63) {
    case 0: open_device(); break;
    case 1: device_data(); break;
    case 3:
        // Reading the error also clears it, so it is reported once.
        KAVBUF.param[1] = ps.error;
        ps.error = 0;
        break;
    case 7:
        // Ends the open path before writing out, so the file contains everything drawn so far.
        finish_path();
        ps.pen = 2;
        write_out();
        break;
    case 9: write_request(); break;
    default: break;
    }
}

}  // namespace pelhor

/*
 * Translates the package's driver instructions into elements of a Computer Graphics Metafile.
 * DRV56 is the entry: an open command resets the shared state, writes the header and starts the
 * first picture, and later execute calls pass through a dispatcher that updates that state or
 * writes elements. Points are collected and written late, as one polyline or polygon, so a change
 * of attribute, colour table or picture must flush them first. Attributes are compared with what
 * the current picture already holds and written only when they differ. After the metafile end
 * element, further drawing instructions are ignored.
 */
#include "graphics/drivers/cgm_driver.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "graphics/core/driver_interface.h"
#include "graphics/core/package_state.h"
#include "graphics/drivers/file_device.h"
#include "graphics/drivers/cgm_encoding.h"
#include "graphics/drivers/colour_pairs.h"

namespace pelhor {

namespace {

// An x, y pair counts as one point, so the point buffer holds up to 256 reals. A polyline that
// reaches this is written out and continued from its last point; a polygon cannot be split that
// way and loses its further vertices.
constexpr std::size_t MAX_POINTS = 128;
constexpr std::size_t MAX_TEXT = 254;
constexpr int MAX_PATTERN_CELLS = 4096;

// Attributes written only when they change, each with its element and its value at a picture start.
// The colours and the line width start unwritten (-1), so each picture names the colour of its first
// line, marker, text and fill and the width of its first line: some readers (LibreOffice) keep their
// own defaults instead of the standard's (a fixed white instead of colour index 1 of the table, a
// hairline of 0.01 mm instead of the nominal width) and would draw the picture invisibly.
enum Attribute { IPLTYP, CLWIDT, IPLCOL, IMKTYP, CMARSZ, IMKCOL, IFONTC, ILANGC, ITXCOL, IFAIS, IFACI, IHTCH, IPATT,
                 ATTRIBUTES };
// Here c and i are the element class and element number handed to the writer, and start is the
// value assumed at a picture start. Integer attributes use start cast to int. The rows of the
// table below must stay in the order of the enumeration, which indexes them.
struct Tracked {
    int c, i;
    bool real;
    float start;
};
constexpr std::array<Tracked, ATTRIBUTES> tracked{{{5, 2, false, 1},
                                                   {5, 3, true, -1.0f},
                                                   {5, 4, false, -1},
                                                   {5, 6, false, 3},
                                                   {5, 7, true, -1.0f},
                                                   {5, 8, false, -1},
                                                   {5, 10, false, 1},
                                                   {5, 19, false, 0},  // the national set, set at open
                                                   {5, 14, false, -1},
                                                   {5, 22, false, 1},
                                                   {5, 23, false, -1},
                                                   {5, 24, false, 1},
                                                   {5, 25, false, 1}}};
constexpr std::array<const char*, 5> interior_styles{"HOLLOW", "SOLID", "PAT", "HATCH", "EMPTY"};

// Bitmaps of the built-in 8 x 8 patterns, rows first, most significant bit first.
constexpr std::array<std::uint64_t, 12> bitmaps{0x8850225088002200, 0xf8888888f8000200, 0x1028449244281001,
                                                0x8f5020508f888888, 0x08083e22e3223e08, 0x1c22418080804122,
                                                0x1824428118244281, 0x8844221111224488, 0x1f111111f1111111,
                                                0xff808080ff080808, 0x8850201008040205, 0x110a0408102040a0};

constexpr std::array<std::array<int, 3>, 8> default_colours{
    {{0, 0, 0}, {255, 255, 255}, {255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {0, 255, 255}, {255, 0, 255}, {255, 255, 0}}};
// Designation characters of the national character sets 1-11 (ISO 2022, 94-character sets).
constexpr std::array<char, 11> designations{'B', '`', 'G', 'K', 'f', 'A', 'Y', 'Z', 'L', '`', 'H'};

// Cell counts of the user pattern with style s, kept at index s - 3: styles 3 to 10 fill the eight
// places and become pattern tables 1 to 8.
struct UserPattern {
    int nx = 0, ny = 0;
};

// The whole state of the driver. Opening assigns a fresh object, so a new field needs an
// initialiser here to start clean. Lengths and positions are in metafile coordinates, after the
// device mapping has been applied.
struct CgmState {
    CgmWriter out;
    bool active = false, ended = false;
    int error = 0;
    bool metric = false, extent_written = true;
    // S is the shorter side of the extent and the scale given to the device mapping. With the
    // default extent of 1.42 by 1 it is 1.
    float extent_x = 1.42f, extent_y = 1.0f, S = 1.0f;
    int pixels_x = 512, pixels_y = 512;
    float px = 1.0f / 512, py = 1.0f / 512;
    int national = 1;
    DeviceMapping map;
    // The current point, then two operand points that must arrive before the instruction using
    // them. For an arc p1 is the end and p2 the centre; for a text p1 is the end of the base line
    // and p2 the tip of the up vector.
    float cx = 0, cy = 0, p1x = 0, p1y = 0, p2x = 0, p2y = 0;
    int pen = 2;  // 0 drawing, 1 after a text, 2 lifted
    // Alternating x and y, shared by the pending polyline and the open polygon. fill_open says
    // which of the two it holds.
    std::vector<float> points;
    bool fill_open = false, picture_open = false;
    int pictures = 0;
    int line_type = 1, colour = 1;
    float width = 1.0f, marker_size = 0.003f, width_factor = 0.7f, height_factor = 1.0f;
    int font = 1, charset = 1;
    int bank = 0, pattern_mode = 0;
    int size_nx = -1, size_ny = -1;
    // Colour pair last written for each built-in pattern, as a * 8 + b. The value -1 means the
    // table is not yet defined in this picture.
    std::array<int, 24> pattern_pairs{};
    std::array<UserPattern, 8> user{};
    int defining = 0;  // style of the user pattern being defined, 0 when none
    std::vector<int> definition;
    bool white_background = false;
    std::array<int, 3> background{0, 0, 0};
    // What the current picture already holds. Integer and real attributes have separate arrays,
    // each used by its own overload of attribute().
    std::array<int, ATTRIBUTES> written_int{};
    std::array<float, ATTRIBUTES> written_real{};
    float text_height = -1, text_spacing = 0, text_expansion = 1;
    std::array<float, 4> text_orientation{0, 1, 1, 0};
};
CgmState cgm;

std::size_t at(int i) { return static_cast<std::size_t>(i); }

CgmWriter& out() { return cgm.out; }

// ---- attributes ----------------------------------------------------------------------------------

void attribute(Attribute key, int value) {
    // The argument's type selects the overload and with it the array compared, so an attribute
    // must be set with the same type everywhere. The caller flushes pending points first, since
    // the new value would otherwise apply to lines drawn before the change.
    if (cgm.written_int[at(key)] == value) return;
    const Tracked& t = tracked[at(key)];
    out().begin(t.c, t.i);
    // Interior styles count from 1 here but from 0 in the metafile: style 2 is written as
    // enumeration 1, SOLID. Clear text needs the name, hence the second argument.
    if (key == IFAIS)
        out().enumeration(value - 1, interior_styles[at(std::clamp(value, 1, 5) - 1)]);
    else
        out().integer(value);
    out().end();
    cgm.written_int[at(key)] = value;
}

void attribute(Attribute key, float value) {
    // A difference of up to 1e-5 counts as unchanged. The start value -1 lies far from a valid
    // width or size, which forces the first write.
    if (std::fabs(cgm.written_real[at(key)] - value) <= 1e-5f) return;
    const Tracked& t = tracked[at(key)];
    out().begin(t.c, t.i);
    out().real(value);
    out().end();
    cgm.written_real[at(key)] = value;
}

// Types 0 to 6 go through the table. A higher type is passed on negated, so 9 becomes -9, and a
// negative one falls back to 1.
int cgm_line_type(int p) {
    static constexpr std::array<int, 7> types{3, 1, 1, 3, 2, 4, 5};
    if (p < 0) return 1;
    return p <= 6 ? types[at(p)] : -p;
}

int cgm_marker_type(int p) {
    static constexpr std::array<int, 9> types{1, -1, -2, 2, 5, -5, -6, 4, 3};
    return p >= 0 && p <= 8 ? types[at(p)] : 1;
}

// ---- mapping -------------------------------------------------------------------------------------

// ---- pictures ------------------------------------------------------------------------------------

void write_pending() {
    if (cgm.fill_open) return;  // the vertices belong to the polygon, written when the fill closes
    // A polyline needs two points, that is four reals; a lone start point is dropped. Lifting the
    // pen afterwards makes the next draw begin a new polyline at the current point.
    if (cgm.points.size() >= 4) {
        out().begin(4, 1);
        out().points(cgm.points);
        out().end();
    }
    cgm.points.clear();
    cgm.pen = 2;
}

void colour_table_element(int first, std::span<const std::array<int, 3>> colours) {
    out().begin(5, 34);
    out().integer(first);
    for (const auto& c : colours) out().colour(c[0], c[1], c[2]);
    out().end();
}

// Runs at open and for each new picture, and closes the previous picture if one is open. The
// descriptor elements (background, scaling) must stand between BEGIN PICTURE and BEGIN PICTURE
// BODY, so their place in this sequence is fixed.
void picture_start() {
    if (cgm.picture_open) {
        out().begin(0, 5);
        out().end();
    }
    // Readers return to the defaults at a picture start, so the record of written values does too.
    // Without this an attribute unchanged since the last picture would be left out and the reader
    // would draw with its default.
    for (int k = 0; k < ATTRIBUTES; ++k) {
        cgm.written_int[at(k)] = static_cast<int>(tracked[at(k)].start);
        cgm.written_real[at(k)] = tracked[at(k)].start;
    }
    // The header's defaults replacement already selects the national set, so the start value 0 of
    // the table is replaced by it.
    cgm.written_int[ILANGC] = cgm.national;
    cgm.text_height = -1.0f;
    cgm.text_spacing = 0.0f;
    cgm.text_expansion = 1.0f;
    cgm.text_orientation = {0, 1, 1, 0};
    // a metafile picture starts from the defaults, pattern table included: colour patterns are defined anew
    cgm.pattern_pairs.fill(-1);
    ++cgm.pictures;
    out().begin(0, 3);
    // The name has three digits, so picture 7 is PICTURE 007 and the number stays at 999 from
    // there on.
    const int n = std::clamp(cgm.pictures, 0, 999);
    out().string("PICTURE " + std::string(1, static_cast<char>('0' + n / 100)) +
                 static_cast<char>('0' + n / 10 % 10) + static_cast<char>('0' + n % 10));
    out().end();
    out().begin(2, 7);
    out().colour(cgm.background[0], cgm.background[1], cgm.background[2]);
    out().end();
    if (cgm.metric) {
        out().begin(2, 1);
        out().enumeration(1, "METRIC");
        out().ieee_real(10.0f);
        out().end();
    }
    out().begin(0, 4);
    out().end();
    out().write_out();
    cgm.picture_open = true;
}

void metafile_end() {
    if (cgm.picture_open) {
        out().begin(0, 5);
        out().end();
        cgm.picture_open = false;
    }
    out().begin(0, 2);
    out().end();
    out().write_out();
    // From here on DRV56 refuses execute calls and flushes, so no element can follow END METAFILE.
    cgm.ended = true;
}

// The precisions of reals: the character encoding's exponent form, the binary fixed point, the
// clear text's range and digits.
void real_precision() {
    switch (out().encoding()) {
    case CGM_CHARACTER:
        out().integer(16);
        out().integer(-16);
        out().integer(-16);
        out().enumeration(1, "FORBIDDEN");
        break;
    case CGM_BINARY:
        out().enumeration(1, "FIXEDPOINT");
        out().integer(16);
        out().integer(16);
        break;
    default:
        out().real(-32767.0f);
        out().real(32767.0f);
        out().integer(5);
        break;
    }
}

// The order is that of the metafile: BEGIN METAFILE, the descriptor elements of class 1, then the
// defaults replacement. Precisions are given as bit counts in the coded encodings but as value
// ranges in clear text, which is why many elements branch on e.
void metafile_header() {
    const int e = out().encoding();
    std::array<std::int32_t, 32> chars{};
    int count = 0;
    GETHDT(5, chars, count);
    std::string name = "CGM ";
    for (int k = 0; k < std::clamp(count, 0, 32); ++k) name += static_cast<char>(chars[at(k)] & 255);
    out().begin(0, 1);
    out().character_escape_end();
    out().string(name.substr(0, 64));
    out().end();
    auto element = [&](int c, int i, auto&& params) {
        out().begin(c, i);
        params();
        out().end();
    };
    element(1, 1, [] { out().integer(1); });
    element(1, 2, [] { out().string("KAVI-F: CGM driver 1994-06"); });
    element(1, 3, [] { out().enumeration(1, "REAL"); });
    element(1, 4, [&] {
        if (e == CGM_CLEAR_TEXT) {
            out().integer(-32767);
            out().integer(32767);
        } else {
            out().integer(16);
        }
    });
    element(1, 5, real_precision);
    element(1, 6, [&] {
        if (e == CGM_CLEAR_TEXT) {
            out().integer(-8191);
            out().integer(8191);
        } else {
            out().integer(e == CGM_CHARACTER ? 14 : 16);
        }
    });
    element(1, 7, [&] { out().integer(e == CGM_CLEAR_TEXT ? 255 : 8); });
    element(1, 8, [&] { out().integer(e == CGM_CLEAR_TEXT ? 32767 : 16); });
    // the indices in use are 0-255; readers keep tables of 256 colours and refuse a larger maximum
    element(1, 9, [] { out().integer(255); });
    element(1, 10, [] {
        out().colour(0, 0, 0);
        out().colour(255, 255, 255);
    });
    element(1, 11, [&] {
        if (e == CGM_CHARACTER) {
            out().string("A");
        } else if (e == CGM_BINARY) {
            out().integer(1);
            out().integer(-1);
            out().integer(1);
        } else {
            out().string("DRAWINGPLUS");
        }
    });
    // The position in this list is the index that CHARACTER SET INDEX selects later, so the sets
    // must stay in the order of the national numbers 1 to 11.
    element(1, 14, [] {
        for (char d : designations) {
            out().enumeration(0, "STD94");
            out().string(std::string(1, d));
        }
    });
    out().begin_defaults();
    element(3, 2, real_precision);
    element(2, 4, [] { out().enumeration(0, "ABSOLUTE"); });
    if (cgm.extent_written)
        element(2, 6, [] {
            out().point(0.0f, 0.0f);
            out().point(cgm.extent_x, cgm.extent_y);
        });
    element(5, 11, [] { out().enumeration(2, "STROKE"); });
    if (cgm.national != 1) element(5, 19, [] { out().integer(cgm.national); });
    std::array<std::array<int, 3>, 8> table = default_colours;
    // Swapping entries 0 and 1 gives a white background with black as colour 1, so drawing in the
    // default colour stays visible.
    if (cgm.white_background) std::swap(table[0], table[1]);
    colour_table_element(0, table);
    out().end_defaults();
}

// ---- open and device data ------------------------------------------------------------------------

void open_device() {
    auto& p = KAVBUF.param;
    std::array<int, 10> o{};
    // The ten device options are copied before anything is returned, because the answers go into
    // the same parameter array.
    for (int k = 0; k < 10; ++k) o[at(k)] = p[at(7 + k)];
    cgm = CgmState{};
    p[4] = 0;
    p[5] = 0;
    p[6] = 1067;  // direct colour indices, pattern-filled polygons, pattern fill preferred, styles to 10
    // the output is the file the package opened for this device; without one nothing is written
    if (o[0] < 3) {
        cgm.error = kavi_error::ILLEGAL_DEVICE;
        return;
    }
    cgm.active = true;
    cgm.national = p[3] & 255;
    cgm.charset = cgm.national;
    // Encodings 2 to 4 are taken as given; another value selects the character encoding.
    const int encoding = o[2] >= 2 && o[2] <= 4 ? o[2] : CGM_CHARACTER;
    cgm.metric = o[1] >= 1;
    // a negative extent counts by its size and leaves the VDC EXTENT element out
    cgm.extent_written = o[5] >= 0 && o[6] >= 0;
    const float ex = static_cast<float>(std::abs(o[5])), ey = static_cast<float>(std::abs(o[6]));
    if (cgm.metric) {
        cgm.extent_x = ex > 0.0f ? ex : 27.0f;
        cgm.extent_y = ey > 0.0f ? ey : 19.0f;
    } else {
        // Without metric scaling the option is in hundredths and must reach 1: 200 gives 2.0,
        // while 50 gives 0.5 and falls back to 1.42.
        cgm.extent_x = ex / 100.0f >= 1.0f ? ex / 100.0f : 1.42f;
        cgm.extent_y = ey / 100.0f >= 1.0f ? ey / 100.0f : 1.0f;
    }
    cgm.S = std::min(cgm.extent_x, cgm.extent_y);
    cgm.pixels_x = o[3] > 0 ? o[3] : 512;
    // A missing height follows the width: options 1024 and 0 give 1024 by 1024. A missing width
    // sets both to 512, even when a height is given.
    cgm.pixels_y = o[3] <= 0 ? 512 : o[4] > 0 ? o[4] : cgm.pixels_x;
    cgm.px = cgm.S / static_cast<float>(cgm.pixels_x);
    cgm.py = cgm.S / static_cast<float>(cgm.pixels_y);
    cgm.marker_size = cgm.metric ? 0.3f : 0.003f;
    cgm.pattern_pairs.fill(-1);
    // option 8: white background and black foreground
    cgm.white_background = o[7] != 0;
    cgm.background = cgm.white_background ? default_colours[1] : default_colours[0];
    // The writer must be started first, since the header asks it for the encoding, and the header
    // must precede the first picture.
    out().start(o[0], encoding);
    metafile_header();
    picture_start();
}

void device_data() {
    // The caller says how many integers and reals it wants. The clamps keep a larger request
    // within the two tables below.
    const int ni = std::clamp(KAVBUF.param[1], 0, 24);
    const int nr = std::clamp(KAVBUF.param[3], 0, 7);
    static constexpr std::array<int, 24> ints{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 33, 1, 1, 4, 0, 255, 1, 2, 8, 0, 1, 0};
    for (int k = 0; k < ni; ++k) KAVBUF.words[at(k)] = ints[at(k)];
    // The first two reals are the extent relative to its shorter side, so 27 by 19 answers about
    // 1.421 and 1.
    const std::array<float, 7> reals{cgm.extent_x / cgm.S,
                                     cgm.extent_y / cgm.S,
                                     10000.0f,
                                     cgm.metric ? cgm.S / 100.0f : cgm.S,
                                     1.0f / (static_cast<float>(cgm.pixels_x) + 0.1f),
                                     10.0f,
                                     1.0f / (static_cast<float>(cgm.pixels_y) + 0.1f)};
    for (int k = 1; k <= nr; ++k) KAVBUF.set_real(k, reals[at(k - 1)]);
}

// ---- drawing -------------------------------------------------------------------------------------

void draw(float x, float y) {
    // While a polygon is open, draws only collect vertices. Colour and width are left alone here,
    // and vertices beyond the limit are dropped though the current point still moves.
    if (cgm.fill_open) {
        if (cgm.points.size() < 2 * MAX_POINTS) {
            cgm.points.push_back(x);
            cgm.points.push_back(y);
        }
        cgm.cx = x;
        cgm.cy = y;
        return;
    }
    // Checked before the new segment is added: the points so far belong to the old colour and
    // width and must be written ahead of the attribute elements.
    if (cgm.written_int[IPLCOL] != cgm.colour || std::fabs(cgm.written_real[CLWIDT] - cgm.width) > 1e-5f) {
        write_pending();
        attribute(IPLCOL, cgm.colour);
        attribute(CLWIDT, cgm.width);
    }
    if (cgm.line_type != 2) {
        if (cgm.points.size() >= 2 * MAX_POINTS) write_pending();  // the last point starts the next
        const int type = cgm_line_type(cgm.line_type);
        if (cgm.written_int[IPLTYP] != type) {
            write_pending();
            attribute(IPLTYP, type);
        }
        // A new polyline starts at the current point after a move, a text or a flush. The test for
        // an empty buffer also covers a preceding dot, which leaves the pen down but stores no
        // points.
        if (cgm.pen != 0 || cgm.points.empty()) {
            write_pending();
            cgm.points = {cgm.cx, cgm.cy};
        }
        cgm.points.push_back(x);
        cgm.points.push_back(y);
    } else {
        // points drawn as dots: a polyline from the point to itself
        write_pending();
        attribute(IPLTYP, 1);
        const std::array<float, 4> dot{x, y, x, y};
        out().begin(4, 1);
        out().points(dot);
        out().end();
    }
    cgm.pen = 0;
    cgm.cx = x;
    cgm.cy = y;
}

void marker(int type) {
    write_pending();
    attribute(IMKTYP, cgm_marker_type(type));
    attribute(IMKCOL, cgm.colour);
    attribute(CMARSZ, cgm.marker_size);
    out().begin(4, 3);
    const std::array<float, 2> p{cgm.cx, cgm.cy};
    out().points(p);
    out().end();
    cgm.pen = 2;
}

void arc(int p) {
    // The radius is the distance from the current point, where the arc starts, to the centre.
    const float sx = cgm.cx - cgm.p2x, sy = cgm.cy - cgm.p2y;
    const float r = std::sqrt(sx * sx + sy * sy);
    write_pending();
    // An end point within 1e-5 of the start in both x and y means a full circle. It is written as
    // a hollow CIRCLE, whose outline takes the fill colour, hence the fill attributes in that
    // branch.
    if (std::fabs(cgm.cx - cgm.p1x) > 1e-5f || std::fabs(cgm.cy - cgm.p1y) > 1e-5f) {
        attribute(IPLTYP, cgm_line_type(cgm.line_type));
        attribute(IPLCOL, cgm.colour);
        attribute(CLWIDT, cgm.width);
        float ex = cgm.p1x - cgm.p2x, ey = cgm.p1y - cgm.p2y, bx = sx, by = sy;
        // The arc element runs from its start vector to its end vector in one fixed direction.
        // Direction 1 is the opposite one and is obtained by exchanging the vectors.
        if (p == 1) {
            std::swap(bx, ex);
            std::swap(by, ey);
        }
        out().begin(4, 15);
        out().point(cgm.p2x, cgm.p2y);
        // Clear text writes the two vectors as points, the other encodings as four plain reals.
        if (out().encoding() == CGM_CLEAR_TEXT) {
            out().point(bx, by);
            out().point(ex, ey);
        } else {
            out().real(bx);
            out().real(by);
            out().real(ex);
            out().real(ey);
        }
        out().real(r);
        out().end();
    } else {
        attribute(IFACI, cgm.colour);
        attribute(IFAIS, 1);
        out().begin(4, 12);
        out().point(cgm.p2x, cgm.p2y);
        out().real(r);
        out().end();
    }
    cgm.cx = cgm.p1x;
    cgm.cy = cgm.p1y;
    cgm.pen = 2;
}

void text(std::span<const std::int32_t> data, int n) {
    write_pending();
    // The base line vector and the up vector, both measured from the current point.
    const float dx = cgm.p1x - cgm.cx, dy = cgm.p1y - cgm.cy, ux = cgm.p2x - cgm.cx, uy = cgm.p2y - cgm.cy;
    const float L = std::sqrt(dx * dx + dy * dy);
    const float H = std::sqrt(ux * ux + uy * uy) * cgm.height_factor;
    n = std::min(n, static_cast<int>(MAX_TEXT));
    // a text without length or height has no geometry to write (its sizes would divide by zero)
    if (n > 0 && L > 0.0f && H > 0.0f) {
        if (std::fabs(H - cgm.text_height) > 1e-5f) {
            out().begin(5, 15);
            out().real(H);
            out().end();
            cgm.text_height = H;
        }
        // Each character may advance by pitch. Expansion and spacing, both relative to the height,
        // add up to pitch / H. With L 0.2, 10 characters, H 0.04 and factor 0.35, the pitch is
        // 0.02, spacing and expansion are 0.25 each, and 0.5 * 0.04 gives 0.02 again. At factor
        // 0.7 the spacing is 0.
        const float pitch = L / static_cast<float>(n);
        const float spacing = (1.0f - cgm.width_factor / 0.7f) * pitch / H;
        if (std::fabs(spacing - cgm.text_spacing) > 1e-4f) {
            out().begin(5, 13);
            out().real(spacing);
            out().end();
            cgm.text_spacing = spacing;
        }
        const float expansion = pitch * cgm.width_factor / 0.7f / H;
        if (std::fabs(expansion - cgm.text_expansion) > 1e-4f) {
            out().begin(5, 12);
            out().real(expansion);
            out().end();
            cgm.text_expansion = expansion;
        }
        // H already contains the height factor, so multiplying by it here leaves a unit up vector;
        // the base vector is divided by its own length.
        const std::array<float, 4> orientation{ux * cgm.height_factor / H, uy * cgm.height_factor / H, dx / L, dy / L};
        bool differs = false;
        for (int k = 0; k < 4; ++k) differs = differs || std::fabs(orientation[at(k)] - cgm.text_orientation[at(k)]) > 1e-4f;
        if (differs) {
            out().begin(5, 16);
            for (float v : orientation) out().real(v);
            out().end();
            cgm.text_orientation = orientation;
        }
        attribute(ITXCOL, cgm.colour);
        attribute(ILANGC, cgm.charset);
        attribute(IFONTC, cgm.font);
        std::string s;
        for (int k = 0; k < n; ++k) {
            s += static_cast<char>(packed_character(data, k) & 127);
        }
        out().begin(4, 4);
        out().point(cgm.cx, cgm.cy);
        out().enumeration(1, "FINAL");
        out().string(s);
        out().end();
    }
    // The current point moves to the end of the base line even when nothing was written, so a
    // following draw starts there.
    cgm.cx = cgm.p1x;
    cgm.cy = cgm.p1y;
    cgm.pen = 1;
}

void pattern_size(int nx, int ny) {
    // Height and width vectors of one pattern repeat, chosen so that a cell covers one device
    // pixel: 8 cells at 1/512 make 0.015625.
    if (nx == cgm.size_nx && ny == cgm.size_ny) return;
    out().begin(5, 33);
    out().real(0.0f);
    out().real(static_cast<float>(ny) * cgm.py);
    out().real(static_cast<float>(nx) * cgm.px);
    out().real(0.0f);
    out().end();
    cgm.size_nx = nx;
    cgm.size_ny = ny;
}

void pattern_table(int index, int nx, int ny, std::span<const int> cells) {
    out().begin(5, 32);
    out().integer(index);
    out().integer(nx);
    out().integer(ny);
    out().integer(0);
    if (out().encoding() == CGM_CHARACTER) out().integer(0);
    out().integers(cells);
    out().end();
}

// Built-in pattern j (1-24) in the colours (a, b): bitmap j, or the inverse of bitmap j - 12.
void colour_pattern(int j, int a, int b) {
    // Bit 63 is the first cell. Pattern 1 begins with the byte 0x88, so cells 0 and 4 of the first
    // row take a and the rest of that row b. Pattern 13 uses the same bitmap with a and b
    // exchanged. Tables start at 9 because 1 to 8 belong to the user patterns.
    const std::uint64_t bits = bitmaps[at((j - 1) % 12)];
    if (j > 12) std::swap(a, b);
    std::array<int, 64> cells{};
    for (int k = 0; k < 64; ++k) cells[at(k)] = ((bits >> (63 - k)) & 1) != 0 ? a : b;
    pattern_table(j + 8, 8, 8, cells);
}

void fill(int p) {
    if (p == 0) {
        if (!cgm.fill_open) return;
        // A polygon needs three vertices, six reals; fewer are discarded. Only here are the
        // collected vertices written, so the attributes set at the opening call apply to them.
        if (cgm.points.size() >= 6) {
            out().begin(4, 7);
            out().points(cgm.points);
            out().end();
        }
        cgm.points.clear();
        cgm.fill_open = false;
        cgm.pen = 2;
        return;
    }
    // The pending polyline must leave the buffer before it is reused for vertices. The style then
    // stays 1 (hollow) unless a case below chooses solid, pattern or hatch.
    write_pending();
    int style = 1;
    if (p == 1) {
        style = 2;
    } else if (p >= 3) {
        // The bank extends the 128 upper styles: bank 1 with p 130 gives v 258. Then k is 130,
        // which is pattern 11 in colour pair 6, table 19.
        const int v = p >= 128 ? 128 * cgm.bank + p : p;
        if (cgm.pattern_mode == 1) {
            if (v >= 128) {
                style = 4;
                attribute(IHTCH, v - 127);
            }
        } else if (v < 11 || v >= 128) {
            style = 3;
            int index = 0, nx = 8, ny = 8;
            if (v < 11) {
                index = v - 2;
                nx = cgm.user[at(index - 1)].nx;
                ny = cgm.user[at(index - 1)].ny;
            } else {
                int k = v - 128;
                // There are 28 colour pairs of 24 patterns, so k ends at 671; a larger one falls
                // back to the first pattern of the first pair.
                if (k > 671) k = 0;
                const int j = k % 24 + 1;
                const auto [a, b] = basic_colour_pair(k / 24 + 1);
                // A table is rewritten only when its colours change. It must be written before the
                // polygon that refers to it.
                if (cgm.pattern_pairs[at(j - 1)] != a * 8 + b) {
                    colour_pattern(j, a, b);
                    cgm.pattern_pairs[at(j - 1)] = a * 8 + b;
                }
                index = j + 8;
            }
            pattern_size(nx, ny);
            attribute(IPATT, index);
        }
    }
    attribute(IFAIS, style);
    // A pattern carries its own colours in its cells, so the fill colour matters only for the
    // other styles.
    if (style != 3) attribute(IFACI, cgm.colour);
    cgm.fill_open = true;
    cgm.points.clear();
}

void finish_definition() {
    if (cgm.defining == 0) return;
    const UserPattern& u = cgm.user[at(cgm.defining - 3)];
    // a table holds exactly nx x ny cells: a short definition is completed with colour 1
    cgm.definition.resize(at(u.nx * u.ny), 1);
    // Style 3 becomes table 1, the same offset by which fill() finds the table of a user pattern.
    pattern_table(cgm.defining - 2, u.nx, u.ny, cgm.definition);
    cgm.definition.clear();
    cgm.defining = 0;
}

void user_pattern(std::span<const std::int32_t> d) {
    if (d.size() < 3) return;
    // The low 8 bits of the first word hold the style; a nonzero rest announces that more cells
    // follow in another instruction, which keeps the definition open.
    const int style = d[0] & 255, more = d[0] >> 8;
    if (style < 3 || style > 10) return;
    // Sizes are read only when a definition begins. A different style first completes the one
    // still open, so that its cells are not mixed with the new ones.
    if (cgm.defining != style) {
        finish_definition();
        UserPattern& u = cgm.user[at(style - 3)];
        u.nx = std::clamp(d[1], 1, MAX_PATTERN_CELLS);
        // Limiting ny by nx keeps the product within 4096 cells: nx 100 allows at most 40 rows.
        u.ny = std::clamp(d[2], 1, MAX_PATTERN_CELLS / u.nx);
        cgm.defining = style;
    }
    const UserPattern& u = cgm.user[at(style - 3)];
    for (std::size_t k = 3; k < d.size() && cgm.definition.size() < at(u.nx * u.ny); ++k)
        cgm.definition.push_back(d[k] > 255 || d[k] < 0 ? 1 : d[k]);
    if (more == 0) finish_definition();
}

void cell_row(std::span<const std::int32_t> d) {
    write_pending();
    if (d.size() < 3) return;
    // Two words give the position in pixels, the rest are colours, one per cell. The row spans n
    // pixels to the right of (x, y) and one pixel down; the three points are two opposite corners
    // and the corner between them.
    const int n = static_cast<int>(d.size()) - 2;
    const float x = static_cast<float>(d[0]) * cgm.px, y = static_cast<float>(d[1]) * cgm.py;
    const float qx = x + static_cast<float>(n) * cgm.px, qy = y - cgm.py;
    std::vector<int> cells(d.begin() + 2, d.end());
    for (int& v : cells)
        if (v > 255 || v < 0) v = 1;
    out().begin(4, 9);
    out().point(x, y);
    out().point(qx, qy);
    out().point(qx, y);
    out().integer(n);
    out().integer(1);
    out().integer(0);
    if (out().encoding() == CGM_CHARACTER) out().integer(0);
    if (out().encoding() == CGM_BINARY) out().integer(1);
    out().integers(cells);
    out().end();
}

void colour_table(std::span<const std::int32_t> d) {
    if (d.empty()) return;
    const int first = d[0];
    if (first < 0 || first > 255) return;
    std::vector<std::array<int, 3>> colours;
    // Entries are read as whole triples, so an incomplete last one is ignored, and reading stops
    // at index 255. With a first index of 254, two colours are taken at most.
    for (std::size_t k = 1; k + 2 < d.size() && first + static_cast<int>(colours.size()) <= 255; k += 3)
        colours.push_back({d[k], d[k + 1], d[k + 2]});
    if (colours.empty()) return;
    // Entry 0 is the background, remembered because the next picture states it in its own
    // descriptor.
    if (first == 0) cgm.background = {std::clamp(colours[0][0], 0, 255), std::clamp(colours[0][1], 0, 255),
                                      std::clamp(colours[0][2], 0, 255)};
    write_pending();
    out().write_out();
    colour_table_element(first, colours);
    out().write_out();
}

void execute() {
    const DriverInstruction in = current_instruction();
    const int count = in.count, item = in.item, p = in.p;
    const auto data = in.data;
    switch (in.group) {
    case 4:
        if (item == 6) {
            const float floor = cgm.metric ? 0.3f : 0.003f;
            cgm.marker_size = cgm.S * in.real(0);
            // Sizes under about a third of the floor are raised to it: with S 1, 0.0005 becomes
            // 0.003 while 0.001 stays. The negated test also catches a NaN.
            if (!(cgm.marker_size >= floor / 3.1f)) cgm.marker_size = floor;
        } else if (item == 7) {
            cgm.width_factor = in.real(0);
            cgm.height_factor = in.real(1);
        } else {
            cgm.map.set(in, cgm.S);
        }
        break;
    case 5: {
        // The mapping is recomputed on first use after a change, so several mapping instructions
        // in a row cost one update.
        if (cgm.map.stale) cgm.map.update(cgm.S);
        const float x = cgm.map.x(in.real(0)), y = cgm.map.y(in.real(1));
        if (item <= 2) {
            cgm.cx = x;
            cgm.cy = y;
            cgm.pen = 2;
        } else if (item == 3) {
            draw(x, y);
        } else if (item == 5) {
            cgm.p1x = x;
            cgm.p1y = y;
        } else if (item == 9) {
            cgm.p2x = x;
            cgm.p2y = y;
        }
        break;
    }
    case 7:
        // The count includes the instruction word and a data word holds two characters, so the
        // length is limited to what was really sent.
        if (item == 1) text(data, std::min(p, 2 * (count - 1)));
        break;
    case 8:
        switch (item) {
        case 0: marker(p); break;
        case 1: cgm.line_type = p; break;
        // Up to 128 the width is a fraction of the nominal one, above that it grows in steps of
        // 1/16: 64 gives 0.5, 128 gives 1, 129 gives 1.125 and 255 gives 9.
        case 2: cgm.width = p <= 128 ? static_cast<float>(p) / 128.0f : static_cast<float>(p - 127) * 0.0625f + 1.0f; break;
        case 4:
            write_pending();
            if (p == 255)
                metafile_end();
            else
                picture_start();
            break;
        case 8:
        case 9: arc(p); break;
        case 11: fill(p); break;
        case 12: cgm.charset = p; break;
        case 13: cgm.font = p + 1; break;
        default: break;
        }
        break;
    case 10:
        // A nonzero value above the low four bits restores the default line type, colour and
        // width; otherwise pending points and buffered output are written.
        if ((in.word >> 4) >= 1) {
            if (cgm.map.stale) cgm.map.update(cgm.S);
            cgm.line_type = 1;
            cgm.colour = 1;
            cgm.width = 1.0f;
        } else {
            write_pending();
            out().write_out();
        }
        break;
    case 11:
        if (item == 0) {
            const int c = count > 1 ? data[0] : 1;
            cgm.colour = c > 255 || c < 0 ? 1 : c;
        } else if (item == 1) {
            colour_table(data);
        } else if (item == 2) {
            user_pattern(data);
        } else if (item == 6) {
            cell_row(data);
        }
        break;
    case 12:
        if (item == 1) {
            cgm.bank = p / 4;
            cgm.pattern_mode = p & 3;
        } else if (item == 2) {
            cgm.width = std::max(static_cast<float>(p) * 0.1f, 0.1f);
        }
        break;
    default: break;
    }
}

}  // namespace

// Drops the state without writing closing elements or pending points. Drawing is then ignored
// until the next open, because active is false.
void cgm_reset() { cgm = CgmState{}; }

void DRV56(int& function) {
    if (function == DRIVER_EXECUTE) {
        // nothing follows the end of the metafile
        if (cgm.active && !cgm.ended) execute();
        return;
    }
    if (function != DRIVER_COMMAND) return;
    switch (KAVBUF.command & 63) {
    case 0: open_device(); break;
    case 1: device_data(); break;
    case 3:
        // Reports the error of a refused open and clears it, so it is returned once.
        KAVBUF.param[1] = cgm.error;
        cgm.error = 0;
        break;
    case 7:
        if (cgm.active && !cgm.ended) write_pending();
        break;
    default: break;
    }
}

}  // namespace pelhor

#include "plots/frame/plot_frame.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cerrno>
#include <cstdlib>
#include <string>

#include "dialogue/graphics_dialogue.h"
#include "dialogue/questions.h"
#include "dialogue/switches.h"
#include "graphics/core/device_windows.h"
#include "graphics/core/devices.h"
#include "graphics/core/diagram/axes.h"
#include "graphics/core/diagram/diagram_state.h"
#include "graphics/core/lines.h"
#include "graphics/core/markers.h"
#include "graphics/core/pictures.h"
#include "graphics/core/text.h"
#include "graphics/core/transformations.h"
#include "graphics/drivers/screen/display.h"
#include "model/parameter_questions.h"
#include "model/printouts.h"
#include "model/error_reporter.h"
#include "model/report.h"
#include "platform/system.h"
#include "services/files.h"
#include "services/format.h"
#include "services/program.h"
#include "services/text.h"
#include "services/units.h"

namespace pelhor {

PlotCaptions PLTTXT;
PlotFrameState PLOT_FRAME;

namespace {

using fmt::I;

constexpr float ROOT2 = 1.4142135f;
constexpr int SCREEN_DEVICE = 72;
constexpr int NULL_DEVICE = 1;

// Device types whose driver writes to the file channel of its options: without a plot file they would
// write to standard output.
bool writes_to_file_channel(int type) {
    switch (type) {
    case 4: case 8: case 9: case 18: case 35: case 80: case 83: case 90: case 93: return true;
    default: return false;
    }
}

// A plot file that could not be opened or written: its name and the system's reason on the screen
// unit; in a batch run it is the failure of the command, which ends the run (status 2).
void plot_file_failed(const UnitList& units, const std::string& name, std::string_view what, int error) {
    unit_write(units(2), " Plot file " + name + " could not be " + std::string(what) + ": " +
                             iostat_text(iostat_from_errno(error)));
    if (TEPUGSW(SW_BATCH) != 0) {
        PELERR("PELHOR", 2, "Fatal error - program terminates", SEV_ERROR, units(2));
        STOPRUN(2);
    }
}

// The plot goes to the null device; the screen unit says why.
void not_drawn(const UnitList& units, const std::string& why) {
    unit_write(units(2), " Plot not drawn: " + why);
    PLOT_FRAME.null_device = true;
}

// A user's text drawn as typed: the escape character doubled, so that "*." in a run title does not end
// it early.
std::string literal_text(std::string_view text) {
    std::string out;
    for (const char c : text) {
        out += c;
        if (c == '*') out += '*';
    }
    return out;
}

// The sides of a page of A4 proportions (A = B sqrt 2) on the surface: its long side A lies along the
// surface side `along`; it fills the inner length of that side or of the other.
void fit_page(float along, float across, float along_inner, float across_inner, float& A, float& B) {
    if (along / across <= ROOT2) {
        A = along_inner;
        B = along_inner / ROOT2;
    } else {
        B = across_inner;
        A = across_inner * ROOT2;
    }
}

// The screen device's options for a screen plot outside the dialogue window (a pelhor -L run, or the
// dialogue on the terminal): a window of its own as large as the graphics area the dialogue window
// gives a plot on this screen, so that a page is laid out alike wherever the screen draws it, placed
// where the device puts a window of its own (its left side at 0.4 of the screen's smaller extent, its
// top at 0.6 of it up), moved in as far as the screen needs. Where the screen is not known the
// device's own window, 0.8 by 0.6 of that extent.
std::array<int, 9> screen_plot_window() {
    std::array<int, 9> options{0, 0, 0, 0, 0, 0, 0, 0, 1};
    const auto [screen_w, screen_h] = screen::screen_pixels();
    const auto [w, h] = dialogue_plot_area(screen_w, screen_h, screen::screen_width_mm());
    if (w <= 0 || h <= 0) return options;
    // the device's extents: the screen's last pixel column and row; y upwards
    const int pw = screen_w - 1, ph = screen_h - 1, m = std::min(pw, ph);
    const int left = std::clamp(40 * m / 100, 0, std::max(0, pw - w));
    const int upper = std::clamp(60 * m / 100, std::min(h, ph), ph);
    options[2] = left;
    options[3] = left + w;
    options[4] = upper - h;
    options[5] = upper;
    options[6] = 1;  // pixels
    return options;
}

std::string file_name(int number) {
    std::string digits = std::to_string(number);
    if (digits.size() < 3) digits.insert(0, 3 - digits.size(), '0');
    return "pel" + digits + ".ps";
}

}  // namespace

void PlotCaptions::set(int i, std::string_view text) {
    if (i < 1 || i > 4) return;
    line[static_cast<std::size_t>(i - 1)] = fixed(text, 64);
}

std::string plot_heading(std::string_view text, int column) {
    std::string heading(50, ' ');
    const auto from = static_cast<std::size_t>(std::clamp(column, 1, 50) - 1);
    heading.replace(from, std::min(text.size(), 50 - from), text.substr(0, 50 - from));
    return heading;
}

void ASKPDV(std::string& prompt, int& code) {
    static constexpr std::string_view question = "Plotting device (Negative value gives rotated plot)";
    assign_fixed(prompt, question);
    DialogueCopies d;
    int status = -1;
    while (status < 0) ask_int_parameter(d.file, d.result, d.print_pair, question, code, -10000, 10000, status);
}

void OPNPLT(UnitList& units, int& code, int& file_number) { SETPDV(units, code, file_number); }

void SETPDV(UnitList& units, int& code, int& file_number) {
    PLOT_FRAME.null_device = false;
    PLOT_FRAME.file_handle = -1;
    const int d = std::abs(code);
    if (d < 100) {
        file_number = 0;
        if (!device_available(d)) {
            not_drawn(units, "device " + std::to_string(d) + " is not available");
        } else if (writes_to_file_channel(d)) {
            not_drawn(units, "device " + std::to_string(d) +
                                 " writes to a plot file; give a plot-file number (plot code 100 or more)");
        } else if (d == SCREEN_DEVICE) {
            NITOPT(screen_plot_window(), 9);
        }
        return;
    }
    const int b = d / 100;
    const int device = d % 100;
    code = code < 0 ? -device : device;
    int used = 0;
    auto& f = PLOT_FRAME;
    if (b >= f.series_first && b <= f.series_first + f.series_count + 1) {
        used = f.series_first + f.series_count;
        ++f.series_count;
    } else {
        f.series_first = b;
        f.series_count = 1;
        used = b;
    }
    const std::string name = file_name(used);
    file_number = used;
    if (!device_available(device)) {
        not_drawn(units, "device " + std::to_string(device) + " is not available");
        return;
    }
    // the plot unit only creates the file; one connected elsewhere is left alone (the device opens the
    // file itself)
    if (!unit_is_open(units(3))) {
        UnitOpen spec;
        spec.file = name;
        spec.status = "UNKNOWN";
        if (unit_open(units(3), spec) == 0) unit_close(units(3));
    }
    // the magnitude: the sign asks only for a rotated page
    errno = 0;
    const int handle = DEVFIL(device, name, static_cast<int>(name.size()));
    if (handle < 0) {
        const int error = errno != 0 ? errno : EINVAL;
        not_drawn(units, "the plot file " + name + " cannot be opened");
        plot_file_failed(units, name, "opened", error);
        return;
    }
    file_number = used + 1;
    if (handle != 99) {
        PLOT_FRAME.file_handle = handle;
        PLOT_FRAME.file_name = name;
    }
    const std::array<int, 5> options{handle, 0, 1, 4, 0};
    NITOPT(options, 5);
}

// The screen fell back to windows in memory although no one asked for that (PELHOR_SCREEN unset, as
// tests set it): the user would wait for a plot that never appears, so say it once per run.
namespace {
void tell_when_not_shown(const UnitList& units) {
    if (PLOT_FRAME.told_no_display || std::getenv("PELHOR_SCREEN") != nullptr) return;
    if (screen::screen_shows_windows()) return;
    PLOT_FRAME.told_no_display = true;
    unit_write(units(2), " No display was found: the screen plot is drawn in memory and not shown.");
    unit_write(units(2), " To see screen plots set DISPLAY to an X display, or answer the plotting");
    unit_write(units(2), " device with a plot-file code, for example -2190 (a PostScript file).");
}
}  // namespace

void GRAFON(int device) {
    const int n = PLOT_FRAME.null_device ? NULL_DEVICE : std::abs(device);
    // in the dialogue window a screen plot is drawn in its graphics area, window 8 of the screen
    if (n == SCREEN_DEVICE && window_dialogue_open()) {
        int changed = 0;
        TEPUGON("GRAPHICS", "ON", changed);
        SELDWI(8);
        CLRDWI(8);
        PLOT_FRAME.opened_device = -1;
        PLOT_FRAME.in_dialogue = true;
        return;
    }
    // with the dialogue on the terminal or in the input file (INTERFACE LINE) the screen plot gets a
    // device of its own, released at the end of the plot
    NITDEV(n);
    PLOT_FRAME.opened_device = n;
}

void PLTLAY(std::span<float> surface, int nreal, int& rotation, PlotRect& number, PlotRect& diagram, PlotRect& title,
            PlotRect& header, int code) {
    std::array<float, 4> values{1.0f, 1.0f, 1.0f, 1.0f};
    std::array<int, 1> none{};
    DATDEV(none, 0, values, 4);
    for (int k = 0; k < std::min<int>(nreal, static_cast<int>(surface.size())) && k < 4; ++k)
        surface[static_cast<std::size_t>(k)] = values[static_cast<std::size_t>(k)];
    const float W = values[0], H = values[1];
    const float Wi = W - 0.12f * W, Hi = H - 0.12f * H;
    float A = 0.0f, B = 0.0f;
    if (code < 0 && W >= H) {
        rotation = 1;
        fit_page(W, H, Wi, Hi, A, B);
        const float x0 = 0.5f * (W - A), x1 = x0 + A, ya = 0.75f * (H - B), yb = ya + B, D = A - B;
        header = {x0, x0 + 0.13f * D, ya, yb};
        number = {x0 + 0.13f * D, x0 + 0.43f * D, ya, yb};
        diagram = {x0 + 0.43f * D, x0 + 0.43f * D + B, ya, yb};
        title = {x0 + 0.43f * D + B, x1, ya, yb};
    } else {
        rotation = 0;
        fit_page(H, W, Hi, Wi, A, B);
        const float x0 = 0.75f * (W - B), x1 = x0 + B, y0 = 0.5f * (H - A), y1 = y0 + A, D = A - B;
        header = {x0, x1, y1 - 0.13f * D, y1};
        number = {x0, x1, y1 - 0.43f * D, y1 - 0.13f * D};
        diagram = {x0, x1, y0 + 0.57f * D, y0 + 0.57f * D + B};
        title = {x0, x1, y0, y0 + 0.57f * D};
    }
}

void box_frame(const PlotRect& box, float k, int rotation, float& w, float& h) {
    const float a = (box[3] - box[2]) / (box[1] - box[0]);
    VPORT(box);
    const std::array<float, 4> window{0.0f, k, 0.0f, k * a};
    WINDW(window);
    if (rotation == 1) {
        w = k * a;
        h = k;
        XLAT(k, 0.0f);
        ROTAD(90.0f, 3);
    } else {
        w = k;
        h = k * a;
    }
}

float begin_diagram(const PlotRect& area, int rotation, float marker, float rows, float& w, float& h) {
    const float a = (area[3] - area[2]) / (area[1] - area[0]);
    box_frame(area, 1.0f, rotation, w, h);
    MSIZE(marker);
    CSIZES(a / 70.0f, 1.0f / rows);
    BGNPIC(2);
    open_border(w, h);
    // bounds for the labels come with the diagram's page (diagram_page)
    for (const int direction : {1, 2, 3}) set_label_bounds(direction, 0.0f, 0.0f);
    return a;
}

void diagram_page(float lower, float upper, int axis, float extent, float height, float rows) {
    const float row = height * legible_enlargement(height);
    // half a row clear of the frame; beside the vertical axis three quarters where the text is drawn
    // a fifth taller than asked or more (a small screen's): the brackets of its title, written up the
    // page, reach beyond their row
    const float clear = axis == 1 && row > 1.2f * height ? 0.75f : 0.5f;
    float low = std::max(lower, (rows + clear) * row), high = std::max(extent - upper, row);
    // the axes' box keeps at least a third of the extent: the growth beyond the margins asked is cut
    const float most = (2.0f / 3.0f) * extent, asked = lower + (extent - upper);
    if (low + high > most && low + high > asked) {
        const float keep = std::max(0.0f, most - asked) / (low + high - asked);
        low = lower + (low - lower) * keep;
        high = extent - upper + (high - (extent - upper)) * keep;
    }
    DEFPAG(low, extent - high, axis);
    // the frame runs along the axis from 0 to the extent: the labels along it stay inside
    set_label_bounds(KAVDIA.axis_map[static_cast<std::size_t>(std::clamp(axis, 1, 3) - 1)], 0.0f, extent);
}

void square_axes_box() {
    const auto& page = KAVDIA.page_range;
    const float across = page[0][1] - page[0][0], up = page[1][1] - page[1][0];
    if (!(across > 0.0f && up > 0.0f) || across == up) return;
    const std::size_t longer = across > up ? 0 : 1;
    // the low end moves up to the high end's distance: the labels at the corner the two labelled axes
    // share get the room
    const float side = std::min(across, up), high = page[longer][1];
    const auto& map = KAVDIA.axis_map;
    const int axis = map[0] == static_cast<int>(longer) + 1 ? 1 : map[1] == static_cast<int>(longer) + 1 ? 2 : 3;
    DEFPAG(high - side, high, axis);
}

void room_for_level_labels(float beyond) {
    // twice for a square box: it shrinks up the page as well, which may leave fewer labels room along
    // it and so want more room beside it; the second pass gives only what the first did not
    float given = 0.0f;
    for (int pass = 0; pass < 2; ++pass) {
        const auto page = KAVDIA.page_range;
        const float across = page[0][1] - page[0][0], up = page[1][1] - page[1][0];
        const float extra = std::min(level_label_room(2) + beyond - given, 0.25f * across);
        if (!(extra > 0.0f) || !(across > 0.0f)) return;
        const bool square = std::fabs(across - up) <= 1.0e-4f * across;
        DEFPAG(page[0][0] + extra, page[0][1], 1);
        given += extra;
        if (!square) return;
        square_axes_box();
    }
}

void axis_with_title(int axis, std::string_view title, float beyond) {
    if (axis == 1) room_for_level_labels(beyond);
    AXIS(1, axis);
    AXALAB();
    AXTIT(title);
    AXIS(1, -axis);
}

void clip_at_axes(const PlotRect& area) {
    // the clip holds at the window, which is the picture's viewport: a second picture 2 whose
    // viewport is the box of the axes, in the same window coordinates, so the drawing keeps its place
    // while lines that leave the box end at its sides instead of crossing the labels
    const auto& page = KAVDIA.page_range;
    std::array<float, 4> window{1.0e30f, -1.0e30f, 1.0e30f, -1.0e30f};
    for (const float u : {page[0][0], page[0][1]})
        for (const float v : {page[1][0], page[1][1]}) {
            float x = 0.0f, y = 0.0f, z = 0.0f;
            USRWIN(u, v, 0.0f, x, y, z);
            window = {std::min(window[0], x), std::max(window[1], x), std::min(window[2], y), std::max(window[3], y)};
        }
    CLICTL(0);
    ENDPIC();
    // the area's window runs 0..1 across and 0..a up, one window unit being the area's width
    const float unit = area[1] - area[0];
    const PlotRect box{area[0] + unit * window[0], area[0] + unit * window[1], area[2] + unit * window[2],
                       area[2] + unit * window[3]};
    VPORT(box);
    WINDW(window);
    BGNPIC(2);
    CLICTL(1);
}

void open_border(float w, float h) {
    LINE(0.0f, h, 0);
    LINE(0.0f, 0.0f, 1);
    LINE(w, 0.0f, 1);
    LINE(w, h, 1);
}

namespace {

// The header box's frame and its characters (w / 50 by h / 1.8, software characters): ch receives the
// height and the room a title line has.
float header_frame(const PlotRect& header, int rotation, float& w, float& h, float& ch) {
    box_frame(header, 1.0f, rotation, w, h);
    SOFCHA(1);
    ch = h / 1.8f;
    CSIZES(w / 50.0f, ch);
    return w - w / 50.0f;
}

// A run title as drawn: 50 characters, the escape character doubled.
std::string header_line(const std::string& title) { return literal_text(fixed(title, 50)); }

// A run title's letters without its trailing blanks, which are measured to fit.
std::string_view inked(std::string_view line) { return line.substr(0, line.find_last_not_of(' ') + 1); }

// A caption line's first `length` characters.
std::string_view caption_text(std::span<const std::string> captions, int i, int length) {
    const std::string& caption = captions[static_cast<std::size_t>(i - 1)];
    return std::string_view(caption).substr(
        0, static_cast<std::size_t>(std::clamp<int>(length, 0, static_cast<int>(caption.size()))));
}

// The caption lines' geometry in the title strip's frame (w by h) for n lines of per_line cells; sets
// their size and lean.
struct CaptionLines {
    float c = 0.0f, cw = 0.0f, inset = 0.0f, step = 0.0f, room = 0.0f;
};
CaptionLines caption_geometry(float w, float h, int per_line, int n) {
    CaptionLines g;
    g.c = h / static_cast<float>(2 * n + 2);
    g.cw = w / static_cast<float>(per_line);
    constexpr float SHEAR = 0.3639f;
    CSIZES(g.cw, g.c);
    CSHEA(SHEAR);
    // a quarter cell in from the strip's left side, which the first letter would otherwise touch;
    // a full line of characters still ends inside the strip (the body is 0.7 of a cell)
    g.inset = 0.25f * g.cw;
    // lines two cells apart, or further where the raster's legible minimum draws them taller than
    // their cells (a capital, the descender below it and a clear pixel or two)
    std::array<int, 1> no_integers{};
    std::array<float, 4> drawn{};
    DATCHR(no_integers, 0, drawn, 4);
    g.step = std::max(2.0f * g.c, 1.7f * drawn[1] * drawn[3]);
    // the room of a line: clear of the right side by the same, and by the lean of the capitals as
    // drawn (a raster device may draw them taller than asked)
    g.room = w - 2.0f * g.inset - SHEAR * drawn[1] * drawn[3];
    return g;
}

// How many times its room the longest line of a text stands when narrowed as far as the device keeps
// it legible (1 or less where it fits); the text's width is set back after.
float overrun(std::string_view text, float room, float width, float height) {
    const float narrowed = narrowed_to_fit(text, room);
    float extent = 0.0f;
    int lines = 0;
    DATCXC(text, extent, lines);
    if (narrowed != width) CSIZES(width, height);
    return room > 0.0f ? extent / room : 1.0f;
}

// How many times its box's width the longest run title or caption line of the page stands on the
// current device (1 where all fit): on a raster device a narrow page's text cannot narrow beyond the
// width its strokes need.
float page_text_overrun(const PageLayout& page, int per_line, int n) {
    float most = 1.0f, w = 0.0f, h = 0.0f, ch = 0.0f;
    const float room = header_frame(page.header, page.rotation, w, h, ch);
    for (const std::string* title : {&REPORT_HDR.title1, &REPORT_HDR.title2})
        most = std::max(most, overrun(inked(header_line(*title)), room, w / 50.0f, ch));
    IDEN();
    n = std::min(n, static_cast<int>(PLTTXT.line.size()));
    if (n > 0 && per_line > 0) {
        box_frame(page.title, 10.0f, page.rotation, w, h);
        const CaptionLines g = caption_geometry(w, h, per_line, n);
        for (int i = 1; i <= n; ++i) most = std::max(most, overrun(caption_text(PLTTXT.line, i, 64), g.room, g.cw, g.c));
        CSHEA(0.0f);
        IDEN();
    }
    return most;
}

// A page whose texts are longer than its boxes even when narrowed (a raster device's legible text on
// a small screen) is widened into the surface's spare room, up to 0.96 of the surface, by as much as
// they need: the header, the number box, the diagram and the title strip grow across the page, their
// heights as laid out, so that the texts stay whole and inside the frame. On plot files, and on a
// screen large enough, the texts fit and the page is left as it is.
void widen_for_text(PageLayout& page, int per_line, int n) {
    const float need = page_text_overrun(page, per_line, n);
    if (!(need > 1.0f)) return;
    // a little beyond the measure: a widened last letter may reach a pixel past it
    const float grow = 1.02f * need;
    // across the page: the surface's width upright, its height turned (the page's top at its left)
    const std::size_t low = page.rotation == 1 ? 2 : 0;
    const float surface = page.rotation == 1 ? page.surface[1] : page.surface[0];
    const float B = page.header[low + 1] - page.header[low];
    const float wider = std::min(B * grow, 0.96f * surface);
    if (!(wider > B)) return;
    // placed as PLTLAY places the page, three quarters of the spare room before it
    const float start = 0.75f * (surface - wider);
    for (PlotRect* box : {&page.header, &page.number, &page.diagram, &page.title}) {
        (*box)[low] = start;
        (*box)[low + 1] = start + wider;
    }
}

}  // namespace

void PLTHDR(const PlotRect& header, int rotation) {
    float w = 0.0f, h = 0.0f, ch = 0.0f;
    const float room = header_frame(header, rotation, w, h, ch);
    BGNPIC(4);
    // a title wider than the box as a raster device draws it (its clear pixels, its legible
    // minimum) is narrowed to fit
    const auto title = [&](const std::string& text, float baseline) {
        const std::string line = header_line(text);
        const float width = narrowed_to_fit(inked(line), room);
        LINE(0.0f, baseline, 0);
        CHARC(line);
        if (width != w / 50.0f) CSIZES(w / 50.0f, ch);
    };
    title(REPORT_HDR.title1, 1.5f * ch);
    title(REPORT_HDR.title2, 0.5f * ch);
    ENDPIC();
    IDEN();
}

void PLTNUM(int report_unit, const PlotRect& box, std::string_view heading, int length, int rotation, int number) {
    float w = 0.0f, h = 0.0f;
    box_frame(box, 1.0f, rotation, w, h);
    BGNPIC(1);
    LINE(0.0f, h, 0);
    LINE(w, h, 1);
    LINE(w, 0.0f, 1);
    LINE(0.0f, 0.0f, 1);
    LINE(0.0f, h, 1);
    const float cw = w / 75.0f, c = h / 4.8f;
    CSIZES(cw, c);
    // capitals a raster device draws taller than asked (its legible minimum) keep the clearance below
    // the box's top and between the two lines that they have at the height asked
    std::array<int, 1> no_integers{};
    std::array<float, 4> drawn{};
    DATCHR(no_integers, 0, drawn, 4);
    const float capital = std::max(0.5f * c, drawn[1] * drawn[3]);
    const float first = h - 0.5f * c - capital, second = first - std::max(1.3f * c, 1.5f * capital);
    // ten cells from the right side, or as far in as the text stands wider than its cells
    float label = 0.0f;
    int lines = 0;
    DATCXC("PLOT NO:*.", label, lines);
    const float x = std::min(w - 10.0f * cw, w - cw - label);
    LINE(x, first, 0);
    CHARC("PLOT NO:*.");
    LINE(x, second, 0);
    CHARI(number, 7);
    // where the number's digits begin (right-aligned in its field of 7)
    float field = 0.0f, digits = 0.0f;
    DATCXC(I(number, 7), field, lines);
    DATCXC(std::to_string(number), digits, lines);
    const float number_left = x + field - digits;
    CSIZES(w / 50.0f, h / 2.8f);
    const std::string_view text =
        heading.substr(0, static_cast<std::size_t>(std::clamp<int>(length, 0, static_cast<int>(heading.size()))));
    // a heading reaching under "PLOT NO:" (or within a cell of it) keeps below it, clear by half its
    // cell, as far as the box allows, where the raster's legible minimum draws both taller than asked
    float baseline = 0.37f * h, reach = 0.0f, start = 0.0f;
    const std::string_view ink = text.substr(0, text.find_last_not_of(' ') + 1);
    DATCXC(ink, reach, lines);
    if (reach > x - cw) {
        DATCHR(no_integers, 0, drawn, 4);
        baseline = std::clamp(first - 0.5f * c - drawn[1] * drawn[3], 0.1f * h, baseline);
        // down there it stands beside the number: it moves left (into its leading blanks, its first
        // letter a cell from the box's side at most) to end two cells before the number's digits (a
        // widened last letter may reach a pixel or two past its measure)
        const float cell = w / 50.0f;
        if (reach > number_left - 2.0f * cell) {
            float letters = 0.0f;
            const auto first_letter = ink.find_first_not_of(' ');
            DATCXC(ink.substr(first_letter == std::string_view::npos ? ink.size() : first_letter), letters, lines);
            start = std::max(number_left - 2.0f * cell - reach, cell - (reach - letters));
            start = std::min(start, 0.0f);
        }
    }
    LINE(start, baseline, 0);
    CHARC(text);
    ENDPIC();
    IDEN();
    if (number <= 0) return;
    const std::string frame = fmt::X(7) + "!---------------!";
    for (const std::string& l : {std::string(), std::string(), frame, fmt::X(7) + "! PLOT NO :" + I(number, 4) + " !",
                                 frame, std::string(), std::string()})
        unit_write(report_unit, l);
}

void PLTSTR(const PlotRect& strip, std::span<const std::string> captions, int length, int per_line, int n,
            int rotation) {
    float w = 0.0f, h = 0.0f;
    box_frame(strip, 10.0f, rotation, w, h);
    const float cw = w / 40.0f, ch = h / 5.0f;
    CSIZES(cw, ch);
    BGNPIC(3);
    // the program's name stands in a gap of the bottom line, which ends past the name as the device
    // draws it (a raster device's widened letters and clear pixels make it longer than its cells)
    static constexpr std::string_view name = "PELHOR -  TOLBERAN*. ";
    float extent = 0.0f;
    int lines = 0;
    DATCXC(name, extent, lines);
    const float gap_end = text_on_the_screen() ? std::min(w, std::max(37.3f * cw, 18.0f * cw + extent + 0.3f * cw)) : 37.3f * cw;
    LINE(0.0f, h, 0);
    LINE(0.0f, 0.0f, 1);
    LINE(17.0f * cw, 0.0f, 1);
    LINE(gap_end, 0.0f, 0);
    LINE(w, 0.0f, 1);
    LINE(w, h, 1);
    LINE(18.0f * cw, -0.25f * ch, 0);
    CHARC(name);
    n = std::clamp(n, 0, static_cast<int>(captions.size()));
    if (n > 0 && per_line > 0) {
        const CaptionLines g = caption_geometry(w, h, per_line, n);
        for (int i = 1; i <= n; ++i) {
            const float k = static_cast<float>(i);
            LINE(g.inset, g.step > 2.0f * g.c ? h - 2.0f * g.c - (k - 1.0f) * g.step : h - 2.0f * k * g.c, 0);
            const std::string_view line = caption_text(captions, i, length);
            // a raster device keeps a clear pixel between characters, which can make a long line wider
            // than its cells: its characters are narrowed until it fits
            const float width = narrowed_to_fit(line, g.room);
            CHARC(line);
            if (width != g.cw) CSIZES(g.cw, g.c);
        }
    }
    ENDPIC();
    CSHEA(0.0f);
    IDEN();
}

void GRAFOF(UnitList& units, int code, int file_number, int number) {
    const int device = std::abs(code);
    if (number > 0) {
        const int kept = file_number * 100 + device;
        units(5) = code < 0 ? -kept : kept;
    } else {
        DialogueCopies d;
        int status = 0;
        TEPUCON(d.file, d.result, d.print_pair, 1, status);
    }
    if (PLOT_FRAME.opened_device >= 0) RLSDEV(PLOT_FRAME.opened_device);
    // the dialogue keeps its screen; the graphics area goes once the plot was seen
    if (PLOT_FRAME.in_dialogue) {
        int changed = 0;
        TEPUGON("GRAPHICS", "OFF", changed);
    }
    PLOT_FRAME.in_dialogue = false;
    // the device's driver leaves its channel open; the plot file is complete here, unless a write
    // failed on the way (a full disk)
    const int handle = PLOT_FRAME.file_handle;
    const std::string file = PLOT_FRAME.file_name;
    PLOT_FRAME.opened_device = -1;
    PLOT_FRAME.file_handle = -1;
    PLOT_FRAME.file_name.clear();
    PLOT_FRAME.null_device = false;
    if (handle >= 0) {
        int error = descriptor_write_error(handle);
        if (close_stream(handle) != 0 && error == 0) error = errno;
        if (error != 0) plot_file_failed(units, file, "written", error);
    }
}

int plot_number(const UnitList& units, bool screen) {
    if (screen) return 0;
    int page = 0;
    REPHDR(units, 7, 1, page);
    return page;
}

void draw_framed_plot(UnitList& units, int code, int number, std::string_view heading, int caption_lines,
                      const std::function<void(int rotation, const PlotRect& area)>& diagram) {
    int file_number = 0;
    OPNPLT(units, code, file_number);
    GRAFON(std::abs(code));
    if (std::abs(code) == SCREEN_DEVICE && !PLOT_FRAME.null_device && !PLOT_FRAME.in_dialogue)
        tell_when_not_shown(units);
    PageLayout page;
    PLTLAY(page.surface, 4, page.rotation, page.number, page.diagram, page.title, page.header, code);
    widen_for_text(page, REPORT_HDR.caption_width, caption_lines);
    PLTHDR(page.header, page.rotation);
    PLTNUM(units(4), page.number, heading, 50, page.rotation, number);
    if (diagram) diagram(page.rotation, page.diagram);
    PLTSTR(page.title, PLTTXT.line, 64, REPORT_HDR.caption_width, caption_lines, page.rotation);
    GRAFOF(units, code, file_number, number);
}

}  // namespace pelhor

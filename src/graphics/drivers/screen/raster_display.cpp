/*
 * Keeps each window as an RGB raster in memory and does the drawing, input waiting and dumping on
 * it; a backend supplies the events and is told of changes through calls such as created() and
 * changed(). Drawing goes to the window chosen by ScrSelectWindow and flips y against the height
 * recorded by ScrClientExtent, so a window is created, selected and measured with store set before
 * it is drawn on. Events arrive through the on_ handlers, which fill event_ and the windows'
 * states; ScrWaitInput and ScrPollInput read them from there.
 */
#include "graphics/drivers/screen/raster_display.h"

#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <numbers>

#include "graphics/drivers/screen/stroke_text.h"

namespace pelhor::screen {

namespace {

std::size_t at(int i) { return static_cast<std::size_t>(i); }

constexpr Rgb rgb(int r, int g, int b) {
    // Components wrap at 256 and the top byte stays 0, so the 0xFFFFFFFF that pixel() answers
    // outside a picture is never a colour.
    return static_cast<Rgb>(((r & 255) << 16) | ((g & 255) << 8) | (b & 255));
}
constexpr Rgb BLACK = rgb(0, 0, 0), WHITE = rgb(255, 255, 255), GREY = rgb(192, 192, 192);

// Dash patterns (on, off, ...) of line types 3 dotted, 4 dashed, 5 dash-dotted.
const std::vector<int>& dashes_of(int type) {
    // Static because a reference is handed out. Any other type gets the empty pattern, which
    // line() draws solid.
    static const std::vector<int> solid, dot{3, 3}, dash{18, 6}, dash_dot{9, 6, 3, 6};
    switch (type) {
    case 3: return dot;
    case 4: return dash;
    case 5: return dash_dot;
    default: return solid;
    }
}

}  // namespace

RasterDisplay::RasterDisplay(Screen screen) : screen_(screen) {}

void RasterDisplay::ScrInitDisplay(Handle parent, Handle) {
    parent_ = parent;
    current_ = 0;
    // -1 means no override; the drawing calls test for 0 and above.
    override_ = -1;
}

void RasterDisplay::ScrOpenDisplay(int palette_option, int scheme_option, std::array<int, 5>& answers, int& status) {
    (void)palette_option;  // the table holds RGB values whatever the palette option
    status = 0;
    // More than 8 bits still gives 256 colours, the size of the table; the highest index is what
    // answers[3] reports.
    const int b = std::min(screen_.bits, 8);
    const int n = 1 << b;
    // Which schemes are light depends on the depth: 1 and 2 with more than two colours, 0 and 3
    // with just two.
    const bool light = n > 2 ? (scheme_option == 1 || scheme_option == 2) : (scheme_option == 0 || scheme_option == 3);
    table_.fill(BLACK);
    table_[0] = light ? WHITE : BLACK;
    table_[1] = light ? BLACK : WHITE;
    // Opening again drops all windows and their pictures, so they have to be created anew.
    for (auto& w : slots_) w = Window{};
    state_reporting_ = 0;
    answers = {screen_.width, screen_.height, screen_.width_mm, n - 1, 235};
}

Rgb RasterDisplay::colour(int index) const {
    if (index == -1) return BLACK;
    if (index == -2) return WHITE;
    if (index == -3) return GREY;
    // Other values are clamped: 256, which ScrCreateWindow lets through as a background, reads
    // entry 255, and -7 reads entry 0.
    return table_[at(std::clamp(index, 0, 255))];
}

// Answers 0 when no window has the handle. Handle 0 matches nothing, because destroyed windows
// keep their slot with handle 0.
int RasterDisplay::slot_of(Handle h) const {
    for (int n = 1; n <= WINDOW_MAX; ++n)
        if (h != 0 && slots_[at(n)].handle == h) return n;
    return 0;
}

const RasterDisplay::Window& RasterDisplay::window(int n) const {
    // An n out of range answers the nearest slot at the ends, so callers always get a valid
    // reference.
    return slots_[at(std::clamp(n, 0, WINDOW_MAX))];
}

void RasterDisplay::fill_raster(Window& w, Rgb c) {
    std::fill(w.pixels.begin(), w.pixels.end(), c);
    // The recorded glyphs went with the old picture. The new picture number tells dump_windows
    // that a new page has begun.
    w.glyphs.clear();
    w.picture = ++pictures_;
}

void RasterDisplay::ScrGlyph(int code, int text, std::span<const int> x, std::span<const int> y) {
    constexpr std::size_t KEPT_MAX = 100000;  // a window's list stops growing there
    const char* folder = std::getenv("PELHOR_SCREEN_DUMP");
    // Glyphs are recorded only while windows are being dumped, since dump_windows writes them to
    // the page's text file.
    if (!valid(current_) || folder == nullptr || *folder == '\0') return;
    Window& w = slots_[at(current_)];
    if (w.glyphs.size() >= KEPT_MAX) return;
    DrawnGlyph g{code, text, {}};
    for (std::size_t i = 0; i < std::min(x.size(), y.size()); ++i) {
        // Kept as column and row from the top, as in the raster; points that fall on the same
        // pixel are kept once.
        const std::pair<int, int> p{x[i], w.recorded_h - y[i]};
        if (std::find(g.pixels.begin(), g.pixels.end(), p) == g.pixels.end()) g.pixels.push_back(p);
    }
    w.glyphs.push_back(std::move(g));
}

// Fits the raster to a new client size. With keep_larger it stays as it is when both sides shrink:
// 800 x 600 to 400 x 300 keeps the picture, while 400 x 600 rebuilds it and cuts the right half
// off.
void RasterDisplay::regrow(Window& w, int width, int height, bool keep_larger) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    // a smaller client area keeps the larger picture
    if (keep_larger && width < w.raster_w && height < w.raster_h) return;
    std::vector<Rgb> grown(at(width) * at(height), colour(w.background));
    // The part common to both sizes is copied from the top left corner; the rest keeps the
    // background. Going from 100 x 80 to 120 x 50 copies 100 x 50 pixels.
    const int cw = std::min(width, w.raster_w), ch = std::min(height, w.raster_h);
    for (int row = 0; row < ch; ++row)
        std::copy_n(w.pixels.begin() + static_cast<std::ptrdiff_t>(at(row) * at(w.raster_w)), cw,
                    grown.begin() + static_cast<std::ptrdiff_t>(at(row) * at(width)));
    // The pixels and both raster sides change together: plot() indexes by raster_w and relies on
    // the vector holding raster_w * raster_h pixels.
    w.pixels = std::move(grown);
    w.raster_w = width;
    w.raster_h = height;
}

// Builds the window aside and moves it into slot n at the end, replacing whatever was there. Kind
// 4 adopts a foreign window, kind 3 stores the foreign handle it belongs to, and kind 2 is a child
// of another of these windows.
void RasterDisplay::ScrCreateWindow(int n, int kind, Handle parent, const Geometry& g, std::span<const int> title,
                                    int title_length, std::span<const int>, int) {
    if (n < 1 || n > WINDOW_MAX) return;
    Window w;
    w.kind = kind;
    w.background = std::clamp(g[geometry::BACKGROUND], -3, 256);
    title_length = std::clamp(title_length, 0, static_cast<int>(title.size()));
    // The title ends at its length or at the first 0, whichever comes first.
    for (int i = 0; i < title_length && title[at(i)] != 0; ++i) w.title += static_cast<char>(title[at(i)] & 255);
    if (kind == 4) {
        // an adopted window keeps its own size; it gets a picture of that size
        w.foreign = parent;
        w.handle = parent != 0 ? parent : ++next_handle_;
        foreign_size(parent, w.width, w.height);
        w.visible = true;
        w.backing = true;
    } else {
        // For a child `parent` is a window number, not a handle; layers() compares it with slot
        // numbers.
        if (kind == 2) w.parent = static_cast<int>(parent);
        if (kind == 3) w.foreign = parent;
        w.handle = ++next_handle_;
        w.x = g[geometry::X];
        w.y = g[geometry::Y];
        w.width = std::max(g[geometry::WIDTH], 1);
        w.height = std::max(g[geometry::HEIGHT], 1);
        // Backing is the default: 0 asks for it as well, and a negative value turns it off.
        w.backing = g[geometry::BACKING] >= 0;
        w.visible = g[geometry::HIDDEN] == 0;
    }
    w.raster_w = w.width;
    w.raster_h = w.height;
    w.pixels.assign(at(w.width) * at(w.height), colour(w.background));
    w.picture = ++pictures_;
    slots_[at(n)] = std::move(w);
    // Called last, so that the backend finds the slot complete.
    created(n);
}

void RasterDisplay::ScrSelectWindow(int n) {
    // An invalid number leaves the earlier window selected, and drawing goes on there.
    if (!valid(n)) return;
    current_ = n;
    raised(n);
}

void RasterDisplay::ScrWindowOp(int operation, int n, int a, int b) {
    if (!valid(n)) return;
    Window& w = slots_[at(n)];
    switch (operation) {
    case 1:  // the window stays; only its backing store goes
        w.backing = false;
        return;
    case 4:
        if (a != 0) {
            w.visible = true;
            w.minimised = false;
        } else if (b == 1) {
            w.minimised = true;
        } else {
            w.visible = false;
        }
        shown(n);
        break;
    case 7:
        w.x = a;
        w.y = b;
        moved(n);
        break;
    case 8:
        w.width = std::max(a, 1);
        w.height = std::max(b, 1);
        regrow(w, w.width, w.height, w.backing);
        moved(n);
        break;
    default: return;
    }
    // The state's last digit is 1 after a resize by the user and 2 after a blanking, and 10 is
    // added for a close request. Changes made by the program itself drop a pending resize or
    // blanking (1 or 2 to 0, 11 or 12 to 10) but keep the close.
    w.state = w.state >= 10 ? 10 : 0;
}

void RasterDisplay::ScrClientExtent(int source, Handle window, int store, int& xmax, int& ymax, int& x0, int& y0) {
    x0 = y0 = 0;
    // Source 3 passes a handle, other sources a window number. A handle that belongs to none of
    // the slots is measured as a foreign window.
    const int n = source == 3 ? slot_of(window) : static_cast<int>(window);
    if (source == 3 && n == 0) {
        int width = 0, height = 0;
        foreign_size(window, width, height);
        xmax = width - 1;
        ymax = height - 1;
        return;
    }
    if (!valid(n)) {
        xmax = ymax = 0;
        return;
    }
    Window& w = slots_[at(n)];
    // The answer is the highest coordinate, not the size: 1240 pixels give 1239.
    xmax = w.width - 1;
    ymax = w.height - 1;
    if (store != 0) {
        // Drawing flips y against this recorded height, not the current one, so after a resize the
        // extent has to be stored again before y = 0 is the bottom row.
        w.recorded_w = xmax;
        w.recorded_h = ymax;
    }
}

void RasterDisplay::ScrWindowHandle(int n, Handle& handle) { handle = valid(n) ? slots_[at(n)].handle : 0; }

void RasterDisplay::ScrClearWindow(int n) {
    if (!valid(n)) return;
    Window& w = slots_[at(n)];
    fill_raster(w, colour(w.background));
    // Clearing settles a pending blanking (2 or 12), as the window is empty anyway; a pending
    // resize or close stays to be reported.
    if (w.state == 2) w.state = 0;
    if (w.state == 12) w.state = 10;
    changed(n, 0, 0, w.raster_w, w.raster_h);
}

void RasterDisplay::ScrSetOverride(int mode, int index) { override_ = mode == 2 ? index : -1; }

void RasterDisplay::plot(Window& w, int x, int y, Rgb c) {
    // Clips to the raster, which may be larger than the client area; what is drawn outside the
    // client area then shows when the window grows back.
    if (x < 0 || y < 0 || x >= w.raster_w || y >= w.raster_h) return;
    w.pixels[at(y) * at(w.raster_w) + at(x)] = c;
}

// Bresenham's line from (x1, y1) to (x2, y2), the dash pattern running on through `phase`.
void RasterDisplay::line(Window& w, int x1, int y1, int x2, int y2, Rgb c, int width, const std::vector<int>& dashes,
                         int& phase) {
    // An empty pattern has period 0 and draws every pixel.
    int period = 0;
    for (int d : dashes) period += d;
    const int dx = std::abs(x2 - x1), dy = -std::abs(y2 - y1);
    const int sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1;
    int err = dx + dy;
    for (;;) {
        bool on = true;
        if (period > 0) {
            // Walks the pattern to the entry that phase falls in; even entries are drawn. With
            // {18, 6} phase 20 leaves 2 after the first entry, which lies in the gap.
            int p = phase % period;
            for (std::size_t i = 0; i < dashes.size(); ++i) {
                if (p < dashes[i]) {
                    on = i % 2 == 0;
                    break;
                }
                p -= dashes[i];
            }
            // Counted for gaps too, and kept by the caller, so that dashes run on round the
            // corners of a polyline.
            ++phase;
        }
        // Stamps a width x width square around the point: width 3 covers offsets -1 to 1, width 4
        // covers -2 to 1.
        if (on)
            for (int i = 0; i < width; ++i)
                for (int j = 0; j < width; ++j) plot(w, x1 + i - width / 2, y1 + j - width / 2, c);
        // Tested after plotting, so a line whose ends coincide still draws its point.
        if (x1 == x2 && y1 == y2) break;
        // Both steps may happen in one turn, which gives a diagonal move. From (0, 0) to (3, 1)
        // the pixels are (0,0), (1,0), (2,1), (3,1).
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x1 += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y1 += sy;
        }
    }
}

// Type 0 draws nothing, type 2 just the last point, and the others join the points in order with
// one running dash phase. `count` is cut to the shorter of the two coordinate lists.
void RasterDisplay::ScrPolyline(std::span<const int> x, std::span<const int> y, int count,
                                const std::array<int, 3>& attributes) {
    if (!valid(current_)) return;
    count = std::min({count, static_cast<int>(x.size()), static_cast<int>(y.size())});
    const int type = attributes[1];
    if (count < 1 || type == 0) return;
    Window& w = slots_[at(current_)];
    const int h = w.recorded_h;
    // An override of 0 or above wins. Negative indices become 0 here, so the fixed colours -1 to
    // -3 cannot be used for lines.
    const Rgb c = colour(std::max(override_ >= 0 ? override_ : attributes[0], 0));
    const int width = std::max(attributes[2], 1);
    int phase = 0;
    int x_lo = w.raster_w, y_lo = w.raster_h, x_hi = 0, y_hi = 0;
    // Pads by the full width, more than the stamped square needs, so the box covers the line; it
    // may reach outside the raster.
    auto extend = [&](int px, int py) {
        x_lo = std::min(x_lo, px - width);
        y_lo = std::min(y_lo, py - width);
        x_hi = std::max(x_hi, px + width);
        y_hi = std::max(y_hi, py + width);
    };
    if (type == 2) {
        const int px = x[at(count - 1)], py = h - y[at(count - 1)];
        line(w, px, py, px, py, c, width, dashes_of(2), phase);
        extend(px, py);
    } else {
        const auto& dashes = dashes_of(type);
        // The joining loop starts at the second point, so a single point needs its own call.
        if (count == 1) line(w, x[0], h - y[0], x[0], h - y[0], c, width, dashes, phase);
        for (int i = 0; i < count; ++i) extend(x[at(i)], h - y[at(i)]);
        for (int i = 1; i < count; ++i)
            line(w, x[at(i - 1)], h - y[at(i - 1)], x[at(i)], h - y[at(i)], c, width, dashes, phase);
    }
    changed(current_, x_lo, y_lo, x_hi - x_lo + 1, y_hi - y_lo + 1);
}

// Fills row by row between pairs of edge crossings, then draws the outline over the fill. Unlike
// lines, the fill accepts the fixed colours -1 to -3.
void RasterDisplay::ScrPolygon(std::span<const int> x, std::span<const int> y, int count, int colour_index,
                               int fill_mode) {
    if (!valid(current_)) return;
    count = std::min({count, static_cast<int>(x.size()), static_cast<int>(y.size())});
    if (count < 1) return;
    Window& w = slots_[at(current_)];
    const int h = w.recorded_h;
    const int c = override_ >= 0 ? override_ : colour_index;
    const Rgb fill = colour(c);
    // even-odd rule at pixel centres
    int lo = h - y[0], hi = lo;
    for (int i = 0; i < count; ++i) {
        lo = std::min(lo, h - y[at(i)]);
        hi = std::max(hi, h - y[at(i)]);
    }
    // Rows outside the raster are cut off beforehand, so far-off points cost no time.
    lo = std::max(lo, 0);
    hi = std::min(hi, w.raster_h - 1);
    std::vector<double> crossings;
    for (int row = lo; row <= hi; ++row) {
        // Points lie on whole rows, so a centre at .5 never hits a corner and no crossing is
        // counted twice.
        const double yc = row + 0.5;
        crossings.clear();
        for (int i = 0; i < count; ++i) {
            const int j = (i + 1) % count;
            const double ya = h - y[at(i)], yb = h - y[at(j)];
            // Skips edges with both ends on the same side of the row's centre. Horizontal edges
            // are among them, so the division below never has a zero divisor.
            if ((ya <= yc) == (yb <= yc)) continue;
            crossings.push_back(x[at(i)] + (yc - ya) / (yb - ya) * (x[at(j)] - x[at(i)]));
        }
        std::sort(crossings.begin(), crossings.end());
        for (std::size_t k = 0; k + 1 < crossings.size(); k += 2) {
            // Takes the pixels whose centres lie between the crossings: 2.0 and 6.0 give 2 to 5,
            // centres 2.5 to 5.5. Column 6 comes from the outline.
            const int from = static_cast<int>(std::ceil(crossings[k] - 0.5));
            const int to = static_cast<int>(std::floor(crossings[k + 1] - 0.5));
            for (int px = std::max(from, 0); px <= std::min(to, w.raster_w - 1); ++px) plot(w, px, row, fill);
        }
    }
    // Mode 1 hides the outline in the fill colour; other modes use entry 0 of the table, whatever
    // the override.
    const Rgb outline = fill_mode == 1 ? fill : colour(0);
    int phase = 0;
    static const std::vector<int> solid;
    for (int i = 0; i < count; ++i) {
        // The last point joins back to the first, so callers need not repeat it.
        const int j = (i + 1) % count;
        line(w, x[at(i)], h - y[at(i)], x[at(j)], h - y[at(j)], outline, 1, solid, phase);
    }
    int x_lo = x[0], x_hi = x[0];
    for (int i = 0; i < count; ++i) {
        x_lo = std::min(x_lo, x[at(i)]);
        x_hi = std::max(x_hi, x[at(i)]);
    }
    changed(current_, x_lo, lo, x_hi - x_lo + 1, hi - lo + 1);
}

void RasterDisplay::ScrRasterRow(int x, int y, std::span<const int> colours, int count) {
    if (!valid(current_)) return;
    count = std::clamp(count, 0, std::min(200, static_cast<int>(colours.size())));
    Window& w = slots_[at(current_)];
    const int row = w.recorded_h - y;
    // The mask wraps indices instead of clamping them: 256 becomes 0 and -1 becomes 255, not the
    // fixed black. The override has no effect on raster rows.
    for (int i = 0; i < count; ++i) plot(w, x + i, row, colour(colours[at(i)] & 255));
    changed(current_, x, row, count, 1);
}

// Takes three words a colour; an incomplete triple at the end is ignored. Rasters hold RGB values,
// so a new definition changes later drawing and clearing, not the pixels already there.
void RasterDisplay::ScrDefineColours(int first, std::span<const int> rgb_words, int count) {
    count = std::clamp(count, 0, static_cast<int>(rgb_words.size()) / 3);
    for (int i = 0; i < count; ++i) {
        const int index = first + i;
        // Indices outside the table are passed over and the rest still count: first 254 with 4
        // colours sets 254 and 255.
        if (index < 0 || index > 255) continue;
        table_[at(index)] = rgb(rgb_words[at(3 * i)], rgb_words[at(3 * i + 1)], rgb_words[at(3 * i + 2)]);
    }
}

// Text is drawn as strokes from its record, so there is no device font to select or release.
void RasterDisplay::ScrDefaultFont() {}
void RasterDisplay::ScrReleaseFont() {}

// Device text in the font-0 strokes: a cell of 2h, the characters at the record's pitch (the height
// h without one), the capital body 0.7 h wide and h high; bold faces (4-7, 12-15) stroke twice one
// pixel apart, italic faces (8-15) lean by 0.25.
void RasterDisplay::ScrText(std::span<const int> characters, int count, const TextRecord& text, int escapement,
                            int draw, int& width) {
    count = std::clamp(count, 0, static_cast<int>(characters.size()));
    const int h = std::max(text.height, 0);
    const double pitch = text.pitch > 0.0 ? text.pitch : static_cast<double>(h);
    // Set before the early return, so the width is answered with draw 0 or without a current
    // window too. Five characters of height 20 without a pitch give 100.
    width = static_cast<int>(std::lround(count * pitch));
    if (draw == 0 || !valid(current_) || h == 0) return;
    Window& win = slots_[at(current_)];
    const Rgb c = colour(std::max(override_ >= 0 ? override_ : text.colour, 0));
    // Tenths of a degree, cut to whole degrees by the integer division: 905 draws at 90 degrees.
    const double angle = (escapement / 10) * std::numbers::pi / 180.0;
    const bool bold = (text.face & 4) != 0;
    // the reference point moves back along the baseline by the aligned part of the width
    const double shift = static_cast<double>(width) * text.alignment / 1000.0;
    const StrokeTextStyle style{static_cast<double>(h), pitch, angle, text.face >= 8 ? 0.25 : 0.0};
    // The box starts inside out; if no pixel is stroked, x_hi stays below x_lo and no change is
    // reported.
    int x_lo = win.raster_w, x_hi = -1, y_lo = win.raster_h, y_hi = -1;
    // Alignment is in thousandths of the width: with width 100, 500 starts the text 50 pixels back
    // and so centres it on the point.
    stroke_text(characters.first(at(count)), text.x - shift * std::cos(angle), text.y - shift * std::sin(angle),
                style, [&](int x, int y) {
                    const int row = win.recorded_h - y;
                    for (int pass = 0; pass < (bold ? 2 : 1); ++pass) plot(win, x + pass, row, c);
                    x_lo = std::min(x_lo, x);
                    // One column more than plotted, for the second stroke of bold faces.
                    x_hi = std::max(x_hi, x + 1);
                    y_lo = std::min(y_lo, row);
                    y_hi = std::max(y_hi, row);
                });
    if (x_hi >= x_lo) changed(current_, x_lo, y_lo, x_hi - x_lo + 1, y_hi - y_lo + 1);
}

// Shapes 0 to 16 are set directly. Shape -1 works as a switch: a window with cursor 0 goes to -1,
// where ScrWaitInput shows a cursor of its own during waits, and any other value goes back to 0.
void RasterDisplay::ScrSetCursor(int n, int shape) {
    if (!valid(n)) return;
    Window& w = slots_[at(n)];
    if (shape >= 0 && shape <= 16) {
        if (shape != w.cursor) {
            w.cursor = shape;
            cursor_changed(n, shape);
        }
    } else if (shape == -1) {
        if (w.cursor != 0) {
            w.cursor = 0;
            cursor_changed(n, 0);
        } else {
            w.cursor = -1;
        }
    }
}

void RasterDisplay::ScrControl(int request, std::span<const int> integers, int ni, std::span<const float>, int,
                               int& status) {
    // Stays 411 for a request that is not handled here.
    status = 411;
    // Counts from 1, and a word that was not passed reads as 0.
    auto word = [&](int k) { return k <= ni && at(k - 1) < integers.size() ? integers[at(k - 1)] : 0; };
    if (request == 911) {
        state_reporting_ = word(1);
        status = 0;
    } else if (request == 912) {
        status = 0;
        const int n = word(1), dy = word(2);
        if (!valid(n)) return;
        Window& w = slots_[at(n)];
        // contents move down by dy pixels (up for negative dy); the uncovered strip is repainted from
        // the backing store, or in the background without one
        const Rgb background = colour(w.background);
        // Built aside, because rows are still read from the old picture after their places have
        // been refilled.
        std::vector<Rgb> moved_pixels(w.pixels.size());
        for (int row = 0; row < w.raster_h; ++row) {
            // With dy 10 row 25 takes row 15, and rows 0 to 9 have no source inside the client
            // area.
            const int from = row - dy;
            for (int col = 0; col < w.raster_w; ++col) {
                const std::size_t to = at(row) * at(w.raster_w) + at(col);
                const bool inside = from >= 0 && from < w.height && row < w.height && col < w.width;
                if (inside)
                    moved_pixels[to] = w.pixels[at(from) * at(w.raster_w) + at(col)];
                else
                    moved_pixels[to] = w.backing || row >= w.height || col >= w.width ? w.pixels[to] : background;
            }
        }
        w.pixels = std::move(moved_pixels);
        w.state = 0;
        changed(n, 0, 0, w.raster_w, w.raster_h);
    }
}

void RasterDisplay::ScrBeep() {
    ++beeps_;
    beep();
}

void RasterDisplay::on_close_request(int n) {
    if (!valid(n)) return;
    Window& w = slots_[at(n)];
    // A close request already pending is not counted again; adding another 10 would spoil the
    // state's last digit.
    if (w.state >= 10) return;
    w.state += 10;
    event_.kind = event::CLOSE_REQUEST;
    event_.code = n;
}

void RasterDisplay::on_destroyed(int n) {
    if (n < 1 || n > WINDOW_MAX) return;
    // Just the handle is cleared, which is enough to end the window; the slot's other data stay
    // until it is used again.
    slots_[at(n)].handle = 0;
    if (current_ == n) current_ = 0;
    event_.kind = event::DESTROYED;
    event_.code = n;
}

void RasterDisplay::on_resized(int n, int width, int height, bool restored) {
    if (!valid(n)) return;
    Window& w = slots_[at(n)];
    // Back at the raster's own size, the kept picture fits as it is, so neither a rebuild nor a
    // resize report is needed.
    if (w.backing && restored && width == w.raster_w && height == w.raster_h) {
        w.width = width;
        w.height = height;
        return;
    }
    w.width = std::max(width, 1);
    w.height = std::max(height, 1);
    // A resize replaces a pending blanking but keeps a pending close.
    w.state = w.state >= 10 ? 11 : 1;
    regrow(w, w.width, w.height, w.backing);
}

void RasterDisplay::on_uncovered(int n) {
    if (!valid(n)) return;
    Window& w = slots_[at(n)];
    if (!w.backing) {
        fill_raster(w, colour(w.background));
        // Set only when nothing else is pending, so a blanking never hides a resize report.
        if (w.state == 0) w.state = 2;
        if (w.state == 10) w.state = 12;
    }
    changed(n, 0, 0, w.raster_w, w.raster_h);
}

// Records the event in event_, where the wait and poll calls look for it. Button states and the
// mouse position stay there between events.
void RasterDisplay::on_input(int kind, int code, int x, int y, int n) {
    if (kind == event::CHARACTER && code == 0x16) {
        // a paste: at most 4 KiB of the clipboard, as character events
        std::string text = clipboard();
        if (text.size() > 4096) text.resize(4096);
        // Inserting at the front from the last byte backwards keeps the text in order, ahead of
        // characters still waiting. The cast makes bytes above 127 negative codes: 0xE9 becomes
        // -23.
        for (auto it = text.rbegin(); it != text.rend(); ++it) pasted_.insert(pasted_.begin(), static_cast<signed char>(*it));
        return;
    }
    event_.kind = kind;
    event_.code = code;
    event_.window = valid(n) ? n : 0;
    switch (kind) {
    case event::MOVE:
        event_.x = x;
        event_.y = y;
        // A move carries the held buttons as bits, 1 left and 2 right, so 3 means both.
        event_.left = code & 1;
        event_.right = (code >> 1) & 1;
        event_.code = 0;
        break;
    case event::PRESS:
    case event::RELEASE:
        event_.x = x;
        event_.y = y;
        (code == 1 ? event_.left : event_.right) = kind == event::PRESS ? 1 : 0;
        break;
    case event::WHEEL:
        event_.x = x;
        event_.y = y;
        break;
    default: break;  // keys keep the last mouse position
    }
}

// Takes events until one answers the wait in this mode. The second value of the result tells the
// kind: 1 button, 2 character, 3 function key, 4 cursor key, 5 move, 6 wheel, 11 resized, 12
// blanked, 13 close. Modes 7 and 8 track a rubber figure from press to release.
void RasterDisplay::ScrWaitInput(int mode, const WaitFlags& flags, float fx, float fy, std::span<const int> windows,
                                 int k, int& x, int& y, int& x0, int& y0, WaitResult& result, int& window) {
    k = std::clamp(k, 0, static_cast<int>(windows.size()));
    const auto listed = [&](int n) {
        for (int i = 0; i < k; ++i)
            if (windows[at(i)] == n) return true;
        return false;
    };
    // Shown while waiting, in the listed windows whose cursor is -1; the loop at the end sets
    // those back to 0.
    const int wait_cursor = mode > 0 ? 1 : mode == 0 ? 3 : 14;
    for (int i = 0; i < k; ++i)
        if (valid(windows[at(i)]) && slots_[at(windows[at(i)])].cursor == -1) cursor_changed(windows[at(i)], wait_cursor);
    // The dump comes before the wait, so it shows what was drawn up to here.
    dump_windows();

    // A close or destruction left from an earlier call would otherwise block the state report at
    // the end of the loop.
    event_.kind = 0;
    bool rubber_on = false, found = false;
    int rubber_window = 0, sx = 0, sy = 0, ex = 0, ey = 0;
    int event_window = window;
    WaitResult r = result;
    auto clamp_to_client = [&](int& px, int& py) {
        const Window& w = slots_[at(rubber_window)];
        px = std::clamp(px, 0, w.width - 1);
        py = std::clamp(py, 0, w.height - 1);
    };
    // the first window (in number order) with a pending state: resized or blanked once, closed at
    // every wait
    auto report_state = [&]() -> bool {
        for (int n = 1; n <= WINDOW_MAX; ++n) {
            Window& w = slots_[at(n)];
            if (w.state <= 0) continue;
            if (w.state < 10) {
                // State 1 answers 11 and state 2 answers 12, and both are then cleared. A close
                // answers 13 and stays, so it also takes precedence over a resize pending in the
                // same window.
                r = {n, w.state + 10, 0, 0};
                w.state = 0;
            } else {
                r = {n, 13, 0, 0};
            }
            event_window = n;
            return true;
        }
        return false;
    };
    auto take_message = [&]() -> bool {
        // Pasted characters go before new backend events and carry the last known position and
        // window.
        if (!pasted_.empty()) {
            const int c = pasted_.front();
            pasted_.erase(pasted_.begin());
            on_input(event::CHARACTER, c, event_.x, event_.y, event_.window);
            return true;
        }
        return dispatch_next();
    };
    // The first pass does not wait: queued events and pending window states are looked at before
    // anything can block.
    for (bool first = true; !found; first = false) {
        if (!first && !wait_for_event()) {
            // nothing more will come: a backend without a user answers a close of the first window
            // while window states are reported, and no event otherwise
            if (state_reporting_ != 0 && k > 0) {
                // a pending window state first, as the next wait would find it
                if (!report_state()) {
                    r = {windows[0], 13, 0, 0};
                    event_window = windows[0];
                }
                found = true;
            } else {
                r = {0, 0, 0, 0};
            }
            break;
        }
        // Stops at the first event that answers; later ones stay queued for the next wait.
        while (!found && take_message()) {
            const EventRecord& e = event_;
            // Once a rubber figure has started, events of other windows count too, so a release
            // outside the listed windows still ends it.
            if (!rubber_on) {
                // a close or destruction counts for its own window as well as for the event window
                const bool closing = e.kind == event::CLOSE_REQUEST || e.kind == event::DESTROYED;
                if (!listed(e.window) && !(closing && listed(e.code))) continue;
                event_window = e.window;
            }
            switch (e.kind) {
            case event::RELEASE:
                if (mode <= 0) {
                    r = {e.code, 1, 0, 0};
                    x = e.x;
                    y = e.y;
                    found = true;
                } else if ((mode == 7 || mode == 8) && rubber_on) {
                    rubber(rubber_window, mode, sx, sy, ex, ey);
                    captured(rubber_window, false);
                    r = {e.code, 1, 0, 0};
                    x0 = sx;
                    y0 = sy;
                    // The end point is that of the last move, kept inside the client area; the
                    // position of the release itself is not used.
                    x = ex;
                    y = ey;
                    found = true;
                }
                break;
            case event::PRESS:
                if (mode == 0 && flags.report_button_down == 1) {
                    r = {e.code, 1, 0, 1};
                    x = e.x;
                    y = e.y;
                    found = true;
                } else if ((mode == 7 || mode == 8) && !rubber_on) {
                    rubber_on = true;
                    rubber_window = e.window;
                    const Window& w = slots_[at(rubber_window)];
                    sx = e.x;
                    sy = e.y;
                    // A given anchor is a fraction of the smaller recorded side, measured from the
                    // bottom left. With a recorded extent of 639 x 479 the scale is 478, so (0.5,
                    // 0.5) gives column 239, row 239.
                    if (flags.anchor_given != 0) {
                        const float s = static_cast<float>(std::min(w.recorded_w - 1, w.recorded_h - 1));
                        sx = static_cast<int>(fx * s);
                        sy = w.recorded_h - 1 - static_cast<int>(fy * s);
                    }
                    ex = e.x;
                    ey = e.y;
                    captured(rubber_window, true);
                    rubber(rubber_window, mode, sx, sy, mode == 8 ? sx : ex, mode == 8 ? sy : ey);
                }
                break;
            case event::MOVE:
                if (!rubber_on && flags.report_moves == 1) {
                    r = {0, 5, 0, 0};
                    x = e.x;
                    y = e.y;
                    found = true;
                } else if ((mode == 7 || mode == 8) && rubber_on) {
                    // The old end point goes to rubber() before the new one, so ex and ey must not
                    // change until after this call.
                    rubber(rubber_window, mode, sx, sy, ex, ey);
                    ex = e.x;
                    ey = e.y;
                    clamp_to_client(ex, ey);
                    rubber(rubber_window, mode, sx, sy, ex, ey);
                }
                break;
            case event::WHEEL:
                if (!rubber_on && e.code != 0) {
                    r = {e.code, 6, 0, 0};
                    x = e.x;
                    y = e.y;
                    found = true;
                }
                break;
            case event::CHARACTER:
                if (!rubber_on) r = {e.code, 2, 0, 0}, found = true;
                break;
            case event::FUNCTION_KEY:
                if (!rubber_on) r = {e.code, 3, 0, 0}, found = true;
                break;
            case event::CURSOR_KEY:
                // A cursor key also answers the held buttons: 1 left, 2 right, 3 both.
                if (!rubber_on) r = {e.left + 2 * e.right, 4, 0, e.code}, found = true;
                break;
            case event::CLOSE_REQUEST:
            case event::DESTROYED:
                // Without state reporting the wait goes on, but the request stays in the window's
                // state.
                if (state_reporting_ != 0) {
                    r = {e.code, 13, 0, 0};
                    event_window = e.code;
                    found = true;
                }
                break;
            default: break;
            }
        }
        // a window-state change takes the place of an input event found in the same pass
        if (state_reporting_ != 0 && event_.kind < 98) found = report_state() || found;
    }
    for (int i = 0; i < k; ++i)
        if (valid(windows[at(i)]) && slots_[at(windows[at(i)])].cursor == -1) cursor_changed(windows[at(i)], 0);
    // Without an answering event the modifiers keep the 0 set above.
    if (found) r.modifiers = modifier_bits();
    result = r;
    window = event_window;
}

void RasterDisplay::ScrPollInput(int& x, int& y, int& window, int button, int& state) {
    // Empties the queue so that event_ holds the latest mouse state. Characters and keys met on
    // the way are lost to later waits, while window states stay pending.
    while (!pasted_.empty() || dispatch_next())
        if (!pasted_.empty()) pasted_.erase(pasted_.begin());
    x = event_.x;
    y = event_.y;
    window = valid(event_.window) ? event_.window : 0;
    // For button numbers other than 1 and 2 `state` is left as it was.
    if (button == 1) state = event_.left;
    if (button == 2) state = event_.right;
}

Rgb RasterDisplay::pixel(int n, int x, int y) const {
    if (n < 1 || n > WINDOW_MAX) return 0xFFFFFFFFu;
    const Window& w = slots_[at(n)];
    const int row = w.recorded_h - y;
    if (x < 0 || row < 0 || x >= w.raster_w || row >= w.raster_h) return 0xFFFFFFFFu;
    return w.pixels[at(row) * at(w.raster_w) + at(x)];
}

// Window n and its visible children, theirs in turn after each, with their offsets in n's client area.
std::vector<RasterDisplay::Layer> RasterDisplay::layers(int n) const {
    std::vector<Layer> order;
    if (n < 1 || n > WINDOW_MAX) return order;
    // The lambda gets itself as a parameter so that it can recurse. Children come after their
    // parent in number order, so higher numbers are painted over lower ones. Offsets add up: a
    // child at (10, 20) with its own child at (5, 5) puts that one at (15, 25).
    auto visit = [&](auto&& self, int m, int ox, int oy) -> void {
        order.push_back({m, ox, oy});
        for (int c = 1; c <= WINDOW_MAX; ++c) {
            const Window& child = slots_[at(c)];
            if (c != m && child.handle != 0 && child.kind == 2 && child.parent == m && child.visible)
                self(self, c, ox + child.x, oy + child.y);
        }
    };
    visit(visit, n, 0, 0);
    return order;
}

// Paints the layers in order into an image of window n's client size. Children are clipped to that
// image, not to the window they lie in.
std::vector<Rgb> RasterDisplay::compose(int n) const {
    const Window& top = slots_[at(n)];
    std::vector<Rgb> image(at(top.width) * at(top.height), colour(top.background));
    // each window's picture at its offset, its visible children over it
    for (const auto& [m, ox, oy] : layers(n)) {
        const Window& w = slots_[at(m)];
        // The raster may be larger than the client area after a shrink, so both limits apply.
        for (int row = 0; row < std::min(w.height, w.raster_h); ++row)
            for (int col = 0; col < std::min(w.width, w.raster_w); ++col) {
                const int X = ox + col, Y = oy + row;
                if (X < 0 || Y < 0 || X >= top.width || Y >= top.height) continue;
                image[at(Y) * at(top.width) + at(X)] = w.pixels[at(row) * at(w.raster_w) + at(col)];
            }
    }
    return image;
}

std::vector<DrawnGlyph> RasterDisplay::composed_glyphs(int n) const {
    std::vector<DrawnGlyph> all;
    for (const auto& [m, ox, oy] : layers(n))
        for (DrawnGlyph g : slots_[at(m)].glyphs) {
            // Works on a copy, so the window's own list keeps its positions while the copy moves
            // into n's client area.
            for (auto& [x, y] : g.pixels) x += ox, y += oy;
            all.push_back(std::move(g));
        }
    return all;
}

void RasterDisplay::dump_windows() const {
    const char* folder = std::getenv("PELHOR_SCREEN_DUMP");
    if (folder == nullptr || *folder == '\0') return;
    for (int n = 1; n <= WINDOW_MAX; ++n) {
        const Window& w = slots_[at(n)];
        // Child windows get no files of their own; they appear in the image of the window they
        // belong to.
        if (w.handle == 0 || (w.kind != 1 && w.kind != 3 && w.kind != 4)) continue;
        std::vector<std::uint64_t> pictures;
        for (const auto& layer : layers(n)) pictures.push_back(slots_[at(layer.window)].picture);
        // A page is told by the picture numbers of the window and its visible children. Drawing
        // more on the same picture rewrites the page's files; a clear, or a child shown or hidden,
        // starts the next number.
        if (pictures != dumped_pictures_[at(n)]) {
            dumped_pictures_[at(n)] = pictures;
            ++dumped_pages_[at(n)];
        }
        const std::vector<Rgb> image = compose(n);
        const std::vector<DrawnGlyph> glyphs = composed_glyphs(n);
        // the page's files are written, and the window's (its last page) copied from them
        char name[48];
        std::snprintf(name, sizeof name, "/window%02d_page%02d", n, dumped_pages_[at(n)]);
        const std::string page = std::string(folder) + name;
        std::snprintf(name, sizeof name, "/window%02d", n);
        const std::string last = std::string(folder) + name;
        std::FILE* f = std::fopen((page + ".png").c_str(), "wb");
        if (f == nullptr) continue;
        write_png(f, w.width, w.height, image);
        std::fclose(f);
        if (std::FILE* t = std::fopen((page + ".txt").c_str(), "w")) {
            for (const DrawnGlyph& g : glyphs) {
                // One line a glyph: code, text number, pixel count, then column and row of each
                // pixel.
                std::fprintf(t, "%d %d %zu", g.code, g.text, g.pixels.size());
                for (const auto& [x, y] : g.pixels) std::fprintf(t, " %d %d", x, y);
                std::fputc('\n', t);
            }
            std::fclose(t);
        }
        std::error_code ignored;
        for (const char* kind : {".png", ".txt"})
            std::filesystem::copy_file(page + kind, last + kind, std::filesystem::copy_options::overwrite_existing,
                                       ignored);
    }
}

// Writes the pixels, top row first, as 8-bit RGB and answers whether everything went out. The file
// stays open; closing it is up to the caller.
bool write_png(std::FILE* file, int width, int height, std::span<const Rgb> pixels) {
    if (width < 1 || height < 1 || pixels.size() < at(width) * at(height)) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    bool written = false;
    // libpng reports errors by jumping back to this setjmp with a value other than 0, which skips
    // the block and leaves `written` false.
    if (png != nullptr && info != nullptr && setjmp(png_jmpbuf(png)) == 0) {
        png_init_io(png, file);
        png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                     PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_write_info(png, info);
        std::vector<png_byte> row(at(width) * 3);
        for (int r = 0; r < height; ++r) {
            for (int c = 0; c < width; ++c) {
                const Rgb p = pixels[at(r) * at(width) + at(c)];
                row[at(3 * c)] = static_cast<png_byte>(p >> 16);
                row[at(3 * c + 1)] = static_cast<png_byte>(p >> 8);
                row[at(3 * c + 2)] = static_cast<png_byte>(p);
            }
            png_write_row(png, row.data());
        }
        png_write_end(png, nullptr);
        // Flushing brings out late write errors, such as a full disk, while they can still be
        // answered.
        written = std::fflush(file) == 0 && std::ferror(file) == 0;
    }
    // Reached after success and after a jump alike, so the libpng structures are freed either way.
    png_destroy_write_struct(&png, &info);
    return written;
}

}  // namespace pelhor::screen

#include "dialogue/graphics_dialogue.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <vector>

#include "dialogue/lines.h"
#include "dialogue/terminal.h"
#include "graphics/core/colour.h"
#include "graphics/core/device_windows.h"
#include "graphics/core/devices.h"
#include "graphics/core/lines.h"
#include "graphics/core/pictures.h"
#include "graphics/core/polygons.h"
#include "graphics/core/stroke_fonts.h"
#include "graphics/core/text.h"
#include "graphics/core/transformations.h"
#include "graphics/drivers/screen/display.h"
#include "services/format.h"
#include "services/front_page.h"
#include "services/program.h"
#include "services/text.h"

namespace pelhor {

GraphicsDialogue TEPUGWD;

namespace {

constexpr int SCREEN = 72;
// Window roles.
constexpr int INPUT = 2, BAR = 3, HISTORY_BAR = 4, HISTORY = 5, PICK_BAR = 6, PICK = 7, GRAPHICS = 8;
// Lines (history) and items (pick list) one notch of the mouse wheel scrolls.
constexpr int WHEEL_LINES = 3;

GraphicsDialogue& D = TEPUGWD;

std::size_t at(int i) { return static_cast<std::size_t>(i); }

bool shown(int n) { return D.w(n).number > 0; }

// Extent of a window in its own pixels.
float width_of(int n) { return D.w(n).window[1]; }
float height_of(int n) { return D.w(n).window[3]; }

void screen_current() {
    int type = 0;
    DATDNO(type);
    if (type != SCREEN) SELDEV(SCREEN);
}

// The dialogue's font: the device's own text for a font word of 0 or more, else stroke font |f + 1|.
void select_font() {
    if (D.font >= 0) {
        CFONT(D.font);
        SOFCHA(0);
    } else {
        SOFCHA(1);
        CFONT(std::abs(D.font + 1));
    }
}

// The plots' text settings (software characters, language, font) as the program set them, kept while
// the dialogue's own are set and given back with "OFF": plots in the graphics area were otherwise
// drawn in the dialogue's font, each letter in a fixed cell.
void keep_plot_text() {
    std::array<int, 4> words{};
    std::array<float, 1> none{};
    DATCHR(words, 4, none, 0);
    D.plot_text = {words[0], words[2], words[3]};
}

void give_back_plot_text() {
    SOFCHA(D.plot_text[0]);
    CFONT(D.plot_text[2]);
    CLANG(D.plot_text[1]);
}

// The sunken and the raised frame: bottom, right, top, left.
std::array<int, 4> sunken() { return {D.colour_base + 1, D.colour_base + 1, D.colour_base + 3, D.colour_base + 3}; }
std::array<int, 4> raised() { return {D.colour_base + 3, D.colour_base + 3, D.colour_base + 1, D.colour_base + 1}; }

// The ink of a font-0 glyph across its cell, in grid units (lo > hi: none, as for a blank).
struct GlyphInk {
    float lo = 1.0f, hi = 0.0f;
};

// Of every character code, decoded once: the dialogue places each letter of every line it draws.
GlyphInk glyph_ink(char c) {
    static const std::array<GlyphInk, 256> table = [] {
        std::array<GlyphInk, 256> t{};
        std::array<GlyphPoint, GLYPH_POINTS_MAX> points;
        for (int code = 0; code < 256; ++code) {
            const int n = decode_font0_glyph(CHRMAP(code, 1), points);
            GlyphInk ink{std::numeric_limits<float>::max(), std::numeric_limits<float>::lowest()};
            float from = 0.0f;  // the pen starts at the cell's origin
            for (int k = 0; k < n; ++k) {
                const auto& g = points[at(k)];
                if (g.pen == 1) ink = {std::min({ink.lo, from, g.x}), std::max({ink.hi, from, g.x})};
                from = g.x;
            }
            t[at(code)] = ink;
        }
        return t;
    }();
    return table[static_cast<unsigned char>(c)];
}

// Where the characters of a device text written from x stand: each word starts in its own cell,
// as on the terminal, so columns of a table stay in line; within a word each letter follows the ink
// of the one before by the gap the font leaves between two full letters, so a narrow letter ("I",
// "i", "l") opens no gap in the word. A letter never stands right of its own cell. Whole pixels.
std::vector<float> letter_positions(float x, std::string_view text) {
    const float cell = static_cast<float>(D.cw);
    // the device text is half the line height high, its capital body 0.7 of that wide on 4 units
    const float unit = 0.7f * (static_cast<float>(D.ch) / 2.0f) / 4.0f;
    const float gap = cell - 4.0f * unit;
    std::vector<float> origin(text.size());
    bool in_word = false;
    float right = 0.0f;  // the ink's right edge of the word so far
    for (std::size_t i = 0; i < text.size(); ++i) {
        const float own = x + static_cast<float>(i) * cell;
        const GlyphInk ink = glyph_ink(text[i]);
        if (ink.lo > ink.hi) {
            origin[i] = own;
            in_word = false;
            continue;
        }
        origin[i] = in_word ? std::min(own, std::round(right + gap - ink.lo * unit)) : own;
        right = origin[i] + ink.hi * unit;
        in_word = true;
    }
    return origin;
}

void text_at(float x, float y, std::string_view text) {
    if (text.empty()) return;
    COTIND(D.colour_base);
    if (D.font < 0) {  // a stroke font lays its letters out by their own advances
        LINE(x, y, 0);
        CHARC(text);
        return;
    }
    // the device draws a text at its cell pitch: one piece for each run of letters it places alike
    const std::vector<float> origin = letter_positions(x, text);
    const auto cell = static_cast<float>(D.cw);
    std::size_t start = 0;
    for (std::size_t i = 1; i <= text.size(); ++i) {
        if (i < text.size() && std::fabs(origin[i] - (origin[start] + static_cast<float>(i - start) * cell)) < 0.01f)
            continue;
        LINE(origin[start], y, 0);
        CHARC(text.substr(start, i - start));
        start = i;
    }
}

// A text without trailing blanks, cut to at most n characters.
std::string_view cut(std::string_view text, int n) {
    text = trimmed(text);
    return text.substr(0, std::min(text.size(), at(std::max(n, 0))));
}

// Selects a window and sets its viewport and window from its pixel extent and size.
void measure(int n) {
    std::array<int, 4> extent{};
    std::array<float, 2> size{};
    DATDWI(n, extent, 4, size, 2);
    auto& w = D.w(n);
    w.viewport = {0.0f, size[0], 0.0f, size[1]};
    // a window narrower than two pixels still gets a window the package accepts
    w.window = {0.0f, std::max(1.0f, static_cast<float>(extent[1] - extent[0])), 0.0f,
                std::max(1.0f, static_cast<float>(extent[3] - extent[2]))};
    VPORT(w.viewport);
    WINDW(w.window);
}

// Starts a drawing in window n: the package has one viewport and window, sent with each picture, so
// the window's own are set again.
void begin(int n) {
    SELDWI(n);
    VPORT(D.w(n).viewport);
    WINDW(D.w(n).window);
    BGNPIC(1);
}

// Window n's pixels per unit of the pointer's position (the device's NDC of the event window).
float pixels_per_ndc(int n) {
    const auto& w = D.w(n);
    return w.viewport[1] > 0.0f ? w.window[1] / w.viewport[1] : 0.0f;
}

// ---------------------------------------------------------------------------------------------
// History

void store_line(std::string_view text) {
    if (D.last == HISTORY_RING) {
        D.last = 1;
        D.wrapped = true;
    } else {
        ++D.last;
    }
    D.stored = std::min(D.stored + 1, HISTORY_RING);
    D.ring[at(D.last - 1)] = fixed(text, HISTORY_WIDTH);
}

// The ring line shown in visible row r (0 the top row), or nullptr for an empty row.
const std::string* row_line(int r) {
    int index = D.last + D.offset - (D.visible_lines - 1) + r;
    if (index < 1) {
        if (!D.wrapped) return nullptr;
        index += HISTORY_RING;
    }
    if (index < 1 || index > HISTORY_RING) return nullptr;
    return &D.ring[at(index - 1)];
}

void draw_row(int r) {
    const std::string* line = row_line(r);
    if (line == nullptr || D.ch <= 0) return;
    const int characters = D.cw > 0 ? static_cast<int>((width_of(HISTORY) - 6.0f) / static_cast<float>(D.cw)) : 0;
    text_at(static_cast<float>(D.cw), height_of(HISTORY) - static_cast<float>(D.ch * (r + 1)), cut(*line, characters));
    ++D.last_lines_drawn;
}

// Draws the history by the collected amount: all of it for almost a page or more, else the device
// moves the pixels and only the lines that came into view are drawn.
void draw_history(bool full) {
    const int amount = D.pending_scroll;
    const int page = D.visible_lines - 1;
    D.last_scroll_pixels = 0;
    D.last_lines_drawn = 0;
    D.last_full = false;
    if (shown(HISTORY)) {
        const float W = width_of(HISTORY), H = height_of(HISTORY);
        if (full || std::abs(amount) >= page) {
            D.last_full = true;
            begin(HISTORY);
            TEPUGFI(0.0f, W, 0.0f, H, 0.0f, D.colour_base + 2);
            TEPUGBV(0.0f, W, 0.0f, H, 2, sunken());
            for (int r = 0; r < D.visible_lines; ++r) draw_row(r);
            ENDPIC();
        } else if (amount != 0) {
            const std::array<int, 4> hidden{D.colour_base + 2, D.colour_base + 2, D.colour_base + 2, D.colour_base + 2};
            begin(HISTORY);
            TEPUGBV(0.0f, W, 0.0f, H, 2, hidden);
            ENDPIC();
            // new lines come in at the bottom and push the contents up; the device moves contents
            // down for a positive number of pixels
            const int pixels = -static_cast<int>(std::lround(static_cast<double>(amount) * D.ch));
            const std::array<int, 2> request{HISTORY, pixels};
            const std::array<float, 1> none{};
            WRITOL(912, request, 2, none, 0);
            D.last_scroll_pixels = pixels;
            begin(HISTORY);
            TEPUGBV(0.0f, W, 0.0f, H, 2, sunken());
            if (amount > 0)
                for (int r = std::max(0, D.visible_lines - amount); r < D.visible_lines; ++r) draw_row(r);
            else
                for (int r = 0; r < std::min(-amount, D.visible_lines); ++r) draw_row(r);
            ENDPIC();
        }
    }
    D.pending_scroll = 0;
    D.up_to_date = true;
    if (shown(HISTORY_BAR)) TEPUGSB(HISTORY_BAR, D.visible_lines, D.stored, D.offset);
}

void window_write(int code, int count, std::string_view text) {
    const bool switched = D.text_mode == 0;
    TEPUGTX("ON");
    D.visible_lines = std::min(D.visible_lines, HISTORY_RING);
    bool draw = false, full = false;
    switch (code) {
    case 0:
    case -2: {
        int added = 0;
        if (code == 0 && D.prompt_flag == -1) {
            store_line(D.pending_prompt);
            ++added;
        }
        store_line(text);
        ++added;
        D.pending_scroll += added - D.offset;
        D.offset = 0;
        D.prompt_flag = 0;
        D.up_to_date = false;
        draw = std::abs(D.pending_scroll) >= D.visible_lines - 1;
        break;
    }
    case -1:
        D.pending_prompt = fixed(text, HISTORY_WIDTH);
        D.prompt_flag = -1;
        D.pending_scroll -= D.offset;
        D.offset = 0;
        draw = true;
        break;
    case -3: draw = !D.up_to_date; break;
    case 1: {
        const int old = D.offset;
        D.offset = std::min(0, std::max(old + count, D.visible_lines - D.stored));
        D.pending_scroll += D.offset - old;
        full = count == 0;
        draw = true;
        break;
    }
    default: break;
    }
    if (draw) draw_history(full);
    if (switched) TEPUGTX("OFF");
}

// ---------------------------------------------------------------------------------------------
// Reading

void draw_pick_list(std::span<const std::string> items, int n) {
    const float W = width_of(PICK), H = height_of(PICK);
    CLRDWI(PICK);
    begin(PICK);
    TEPUGFI(0.0f, W, 0.0f, H, 0.0f, D.colour_base + 2);
    TEPUGBV(0.0f, W, 0.0f, H, 2, sunken());
    D.item_height = D.ch + 6;
    const float margin = static_cast<float>(D.cw) / 2.0f;
    D.pick_fit = std::max(0, static_cast<int>((H - 5.0f) / static_cast<float>(D.item_height)));
    D.pick_offset = n <= D.pick_fit ? 0 : std::clamp(D.pick_offset, 0, n - D.pick_fit);
    const int characters = D.cw > 0 ? static_cast<int>((W - static_cast<float>(D.cw) - 6.0f) / static_cast<float>(D.cw)) : 0;
    const auto row_bottom = [&](int r) { return H - 5.0f - static_cast<float>((r + 1) * D.item_height); };
    if (n == 0) {
        text_at(margin + 6.0f, row_bottom(0) + 6.0f, "<keyboard>");
    } else {
        for (int r = 0; r < D.pick_fit && r + D.pick_offset < n; ++r) {
            const float y0 = row_bottom(r);
            TEPUGBV(margin, W - margin, y0, y0 + static_cast<float>(D.item_height), 1, raised());
            text_at(margin + 6.0f, y0 + 6.0f, cut(items[at(r + D.pick_offset)], characters));
        }
    }
    ENDPIC();
    if (shown(PICK_BAR)) TEPUGSB(PICK_BAR, D.pick_fit, n, D.pick_offset);
}

void draw_input_line(bool with_prompt) {
    if (!shown(INPUT)) return;
    const float W = width_of(INPUT), H = height_of(INPUT);
    begin(INPUT);
    TEPUGFI(0.0f, W, 0.0f, H, 0.0f, D.colour_base + 2);
    const std::string_view prompt = with_prompt ? trimmed(D.shown_prompt) : std::string_view{};
    const auto L = static_cast<float>(prompt.size());
    text_at(static_cast<float>(D.cw), 10.0f, prompt);
    const float from = prompt.empty() ? 0.0f : (L + 1.5f) * static_cast<float>(D.cw);
    TEPUGFI(from, W, 0.0f, H, 0.0f, D.colour_base + 2);
    TEPUGBV(from, W, 0.0f, H, 1, sunken());
    text_at(from + static_cast<float>(D.cw), 10.0f, D.typed);
    ENDPIC();
}

// The zone of a scroll bar hit by a pointer at height y (window pixels): 1 below the bottom arrow,
// 2 above the top arrow, 3 below the thumb, 4 above it, 0 on the thumb.
int zone_hit(int n, float y) {
    const auto& z = D.w(n).zones;
    if (y < z[0]) return 1;
    if (y > z[1]) return 2;
    if (y < z[2]) return 3;
    if (y > z[3]) return 4;
    return 0;
}

void window_read(std::string& answer, std::string_view prompt, std::span<const std::string> items, int item_count,
                 int& status) {
    TEPUGTX("ON");
    status = -9999;
    answer.assign(answer.size(), ' ');
    D.typed.clear();
    D.pick_offset = 0;
    D.shown_prompt = std::string(D.prompt_flag == -1 ? std::string_view(D.pending_prompt) : prompt);
    const int n = std::clamp(item_count, 0, static_cast<int>(items.size()));
    bool redraw = true;
    for (;;) {
        while (status == -9999) {
            if (redraw) {
                TEPUGWR(-3, 0, "");
                if (D.pick_size > 0 && shown(PICK)) draw_pick_list(items, n);
                redraw = false;
            }
            draw_input_line(true);
            const std::array<int, 2> kinds{211, -1};
            std::array<int, 4> event{};
            std::array<float, 2> position{};
            INWAIT(-1.0f, kinds, event, 4, position, 2);
            const int code = event[0], kind = event[1], extra = event[3];
            if ((kind == 1 && extra == 1) || kind == 3 || kind == 4 || kind == 5 || kind == 0) continue;
            if (kind == 11) {
                TEPUGLA();
                redraw = true;
                continue;
            }
            if (kind == 12) {
                int window = 0;
                READWI(window);
                if (window == PICK_BAR || window == PICK) redraw = true;
                if (window == HISTORY_BAR || window == HISTORY) TEPUGWR(1, 0, "");
                continue;
            }
            if (kind == 13) {
                status = 1;
                STOPRUN(0);
            }
            if (kind == 6) {
                // the mouse wheel, three lines a notch: away from the user towards the older lines of
                // the history and the first items of the list
                int window = 0;
                READWI(window);
                const int lines = -WHEEL_LINES * code;
                if (window == HISTORY || window == HISTORY_BAR) {
                    TEPUGWR(1, lines, "");
                } else if ((window == PICK || window == PICK_BAR) && n > D.pick_fit) {
                    D.pick_offset = std::clamp(D.pick_offset + lines, 0, n - D.pick_fit);
                    redraw = true;
                }
                continue;
            }
            if (code >= 1 && code <= 3) {
                int window = 0;
                READWI(window);
                if (window < 1 || window > 8) continue;
                // the pointer's height in the window's own pixels
                const float y = position[1] * pixels_per_ndc(window);
                if (window == PICK && D.item_height > 0) {
                    const float from_top = height_of(PICK) - 5.0f - y;
                    if (from_top < 0.0f) continue;
                    const int row = static_cast<int>(from_top / static_cast<float>(D.item_height));
                    const int item = row + D.pick_offset;
                    if (row < D.pick_fit && item < n) {
                        D.typed = std::string(trimmed(items[at(item)]).substr(0, at(TYPED_MAX)));
                        status = 0;
                    }
                } else if (window == PICK_BAR && code == 1 && n > D.pick_fit) {
                    const int step = std::max(D.pick_fit - 1, 1);
                    const int moves[5] = {0, 1, -1, step, -step};
                    D.pick_offset = std::clamp(D.pick_offset + moves[zone_hit(PICK_BAR, y)], 0, n - D.pick_fit);
                    redraw = true;
                } else if (window == HISTORY_BAR && code == 1) {
                    const int page = D.visible_lines - 1;
                    const int moves[5] = {0, 1, -1, page, -page};
                    const int move = moves[zone_hit(HISTORY_BAR, y)];
                    if (move != 0) TEPUGWR(1, move, "");
                }
            } else if (code == 13) {
                status = 0;
            } else if (code == 8 || code == 127) {
                if (!D.typed.empty()) D.typed.pop_back();
            } else if (static_cast<int>(D.typed.size()) < TYPED_MAX) {
                D.typed += static_cast<char>(code & 255);
            }
        }
        int result = 0;
        TEPUGAT(D.typed, TYPED_MAX, static_cast<int>(D.typed.size()), result);
        if (result == 0) break;
        D.typed.clear();
        status = -9999;
        if (result == 2) {
            TEPUGLA();
            redraw = true;
        }
    }
    if (D.prompt_flag == -1) {
        std::string line(trimmed(D.pending_prompt));
        line += ' ';
        line += D.typed;
        TEPUGWR(-2, 0, std::string_view(line).substr(0, std::min(line.size(), at(HISTORY_WIDTH))));
    } else {
        TEPUGWR(0, 0, D.typed);
    }
    const std::string typed = D.typed;
    D.typed.clear();
    draw_input_line(false);
    if (status == 0 && !typed.empty()) {
        TEPULIO.answer_cut = LENTRM(typed) > static_cast<int>(answer.size());
        assign_fixed(answer, typed);
    } else {
        TEPULIO.answer_cut = false;
    }
    TEPUGTX("OFF");
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Opening and layout

// The sizes of the dialogue's areas in a window W1 x H1 pixels with characters cw x ch: the input line
// and the bar above it along the bottom, the history above them, the pick list at the right and, where
// it is asked for (aspect > 0) and has room for ten characters each way, the graphics area at the top
// left, of the aspect asked (9.99 or more: all the room the others leave).
DialogueAreas dialogue_areas(float W1, float H1, float cw, float ch, float aspect, int history_lines, int pick_size) {
    DialogueAreas a;
    a.line_h = 1.9f * ch;
    a.history_h = static_cast<float>(history_lines < 1 ? 6 : history_lines) * ch + 6.0f;
    a.pick_w = pick_size < 1 ? 0.0f : 1.5f * cw + (static_cast<float>(pick_size) * cw + 6.0f);
    a.pick_h = H1 - 2.0f * a.line_h;
    if (!(aspect > 0.0f)) return a;
    const float aw = W1 - a.pick_w, ah = H1 - 2.0f * a.line_h - a.history_h;
    if (!(aw > 0.0f && ah > 0.0f)) return a;
    float gw = aw, gh = ah;
    if (aspect < 9.99f) {
        if (aw / ah <= aspect)
            gh = aw / aspect;
        else
            gw = ah * aspect;
    }
    if (gw >= 10.0f * cw && gh >= 10.0f * ch) {
        a.graphics = true;
        a.gw = gw;
        a.gh = gh;
        a.pick_w = W1 - gw;
        a.pick_h = gh;
    }
    return a;
}

namespace {

// The least window whose layout holds the plots' text: below it the graphics area is too small for
// text at the screen's legible least height (on an 800 x 600 display the window at its usual share of
// the screen was 659 x 510, a 437 x 268 graphics area, where texts left the frame and ran into each
// other).
constexpr int LEAST_WIDTH = 800, LEAST_HEIGHT = 600;

// The screen device's options for the dialogue window: 10 to 120 % across and 14 to 99 % up of the
// screen's smaller extent, or, where that is smaller than the least window, the least window (the whole
// screen at most) in pixels, as near that place as the screen allows.
std::array<int, 10> dialogue_window_options(int screen_w, int screen_h) {
    std::array<int, 10> options{0, 0, 10, 120, 14, 99, 0, -1, 0, 15};
    if (screen_w <= 0 || screen_h <= 0) return options;
    // the driver's extents: the screen's last pixel column and row
    const int pw = screen_w - 1, ph = screen_h - 1, m = std::min(pw, ph);
    const int left = 10 * m / 100, right = 120 * m / 100, lower = 14 * m / 100, upper = 99 * m / 100;
    if (right - left >= LEAST_WIDTH && upper - lower >= LEAST_HEIGHT) return options;
    const int width = std::min(std::max(right - left, LEAST_WIDTH), screen_w);
    const int height = std::min(std::max(upper - lower, LEAST_HEIGHT), screen_h);
    const int x = std::clamp(left, 0, screen_w - width);
    // y upwards from the screen's lower edge, the window's top at most at the screen's top
    const int top = std::clamp(ph - upper, 0, screen_h - height);
    options[2] = x;
    options[3] = x + width;
    options[4] = ph - top - height;
    options[5] = ph - top;
    options[6] = 1;  // pixels
    return options;
}

// The dialogue window's width and height in pixels as the screen device makes it from those options
// (percentages of the smaller of the screen's last column and row, or pixels).
std::pair<int, int> dialogue_window_pixels(int screen_w, int screen_h) {
    const std::array<int, 10> o = dialogue_window_options(screen_w, screen_h);
    if (o[6] % 10 != 0) return {o[3] - o[2], o[5] - o[4]};
    const int m = std::min(screen_w - 1, screen_h - 1);
    return {o[3] * m / 100 - o[2] * m / 100, o[5] * m / 100 - o[4] * m / 100};
}

}  // namespace

std::pair<int, int> dialogue_plot_area(int screen_w, int screen_h, int screen_mm) {
    if (screen_w < 2 || screen_h < 2 || screen_mm <= 0) return {0, 0};
    const auto [width, height] = dialogue_window_pixels(screen_w, screen_h);
    // the window's extents as the device answers them (its last column and row over the smaller of
    // them, one pixel of that in metres, one over it plus a tenth), and the dialogue's characters from
    // them as its first layout takes them: 5.3 mm high, half as wide, whole pixels
    const int W = width - 1, H = height - 1;
    const auto S = static_cast<float>(std::min(W, H));
    const float d0 = static_cast<float>(W) / S, d1 = static_cast<float>(H) / S;
    const float d3 = S * static_cast<float>(screen_mm) / static_cast<float>(screen_w - 1) / 1000.0f;
    const float d4 = 1.0f / (S + 0.1f);
    const float W1 = d0 / d4, H1 = d1 / d4;
    const float plot_ch = 5.3f / (d4 * d3 * 1000.0f);
    const auto cw = static_cast<float>(static_cast<int>(plot_ch / 2.0f)), ch = static_cast<float>(static_cast<int>(plot_ch));
    const DialogueAreas a = dialogue_areas(W1, H1, cw, ch, std::abs(DIALOGUE_ASPECT), DIALOGUE_HISTORY_LINES, DIALOGUE_PICK_SIZE);
    if (!a.graphics) return {0, 0};
    return {std::max(1, static_cast<int>(a.gw)), std::max(1, static_cast<int>(a.gh))};
}

void open_window_dialogue(std::string_view title1, std::string_view title2, float aspect, int history_lines,
                          int pick_size, int colour_base) {
    D.reset();
    D.aspect = aspect == 0.0f ? 1.0f : aspect;
    D.history_lines = history_lines < 1 ? 6 : history_lines;
    D.pick_size = pick_size == 0 ? 10 : pick_size;
    D.colour_base = colour_base;
    for (int n = 1; n <= 8; ++n) D.w(n).number = n;

    NITOPT(dialogue_window_options(screen::screen_pixels().first, screen::screen_pixels().second), 10);
    const std::array<int, 1> no_integers{};
    const std::array<float, 1> no_reals{};
    const std::array<std::string, 1> first{std::string(title1)}, second{std::string(title2)};
    DEVOPT(no_integers, 0, no_reals, 0, first, static_cast<int>(title1.size()), -1);
    DEVOPT(no_integers, 0, no_reals, 0, second, static_cast<int>(title2.size()), -2);
    NITDEV(SCREEN);
    const std::array<int, 1> reporting{1};
    WRITOL(911, reporting, 1, no_reals, 0);
    const std::array<std::string, 1> no_texts;
    for (int n = 2; n <= 8; ++n) {
        const int background = n == GRAPHICS ? 0 : colour_base + 2;
        const int backing = n == HISTORY ? -1 : 0;
        const std::array<int, 10> options{1, background, 10, 20, 10, 20, 11, backing, 0, 0};
        DEVOPT(options, 10, no_reals, 0, no_texts, 0, 0);
        NITDWI(n, 2, 1);
    }
    INPDWI(0, 1);
    const std::array<float, 5> red{0.0f, 1.0f, 0.753f, 0.501f, 1.0f};
    const std::array<float, 5> green{0.0f, 1.0f, 0.753f, 0.501f, 0.0f};
    const std::array<float, 5> blue{0.0f, 1.0f, 0.753f, 0.501f, 0.0f};
    COTRGB(colour_base, red, green, blue, 5);
    keep_plot_text();
    D.open = true;
    TEPUGLA();
    TEPUGTX("OFF");
}

namespace {

// Has the device take the graphics area for blank, or for drawn again: while it is blank a clear of
// the screen passes over its picture and its extent is read again where it is used.
void graphics_blank(bool blank) {
    const std::array<float, 1> none{};
    if (blank)
        WRITOL(902, std::array<int, 1>{GRAPHICS}, 1, none, 0);
    else
        WRITOL(902, std::array<int, 2>{GRAPHICS, 1}, 2, none, 0);
}

}  // namespace

void TEPUGLA() {
    if (!D.open) return;
    screen_current();
    const int c = D.colour_base;
    // a layout for a resize of the window or a dialogue command keeps the plot waiting in the graphics
    // area as it was (it was wiped for good otherwise: nothing draws it again)
    const bool keep_plot = shown(GRAPHICS) && D.w(GRAPHICS).visible;
    if (keep_plot) graphics_blank(true);
    CLRDEV(SCREEN, 0);
    SELDWI(1);
    std::array<int, 1> none{};
    std::array<float, 7> d{};
    DATDEV(none, 0, d, 7);
    const float W1 = d[0] / d[4], H1 = d[1] / d[6];
    auto& w1 = D.w(1);
    w1.rect = {0.0f, 0.0f, W1, H1};
    w1.viewport = {0.0f, d[0], 0.0f, d[1]};
    w1.window = {0.0f, W1, 0.0f, H1};
    select_font();
    CLANG(D.language);
    if (D.plot_cw < 0.0f) {
        D.plot_ch = 5.3f / (d[4] * d[3] * 1000.0f);
        std::string version(40, ' ');
        OSVERS(version);
        if (upper(version).starts_with("WIN 95")) D.plot_ch *= 0.7f;
        D.plot_cw = D.plot_ch / 2.0f;
        TEPUGTX("INIT");
    }
    D.cw = static_cast<int>(D.plot_cw);
    D.ch = static_cast<int>(D.plot_ch);
    CSIZES(static_cast<float>(D.cw), static_cast<float>(D.ch));
    const auto cw = static_cast<float>(D.cw), ch = static_cast<float>(D.ch);

    const DialogueAreas areas = dialogue_areas(W1, H1, cw, ch, D.aspect, D.history_lines, D.pick_size);
    const float line_h = areas.line_h;
    D.w(INPUT).rect = {0.0f, 0.0f, W1, line_h};
    D.w(BAR).rect = {0.0f, line_h, W1, line_h};
    float history_h = areas.history_h;
    const float pick_w = areas.pick_w, pick_h = areas.pick_h;
    const bool graphics = areas.graphics;
    if (graphics) D.w(GRAPHICS).rect = {0.0f, H1 - areas.gh, areas.gw, areas.gh};
    D.w(GRAPHICS).number = graphics ? GRAPHICS : -GRAPHICS;
    if (!graphics) {
        if (D.w(GRAPHICS).visible) {
            VISDWI(GRAPHICS, 0);
            D.w(GRAPHICS).visible = false;
        }
        history_h = H1 - 2.0f * line_h;
    }
    const float bar_x = W1 - 2.0f * cw - (graphics ? 0.0f : pick_w);
    D.w(HISTORY_BAR).rect = {bar_x, 2.0f * line_h, 2.0f * cw, history_h};
    D.w(HISTORY).rect = {0.0f, 2.0f * line_h, bar_x, history_h};
    const bool pick_bar = D.pick_size >= 0;
    D.w(PICK_BAR).number = pick_bar ? PICK_BAR : -PICK_BAR;
    if (pick_bar) D.w(PICK_BAR).rect = {W1 - 2.0f * cw, H1 - pick_h, 2.0f * cw, pick_h};
    const bool pick = pick_w >= 0.01f;
    D.w(PICK).number = pick ? PICK : -PICK;
    if (pick) D.w(PICK).rect = {W1 - pick_w, H1 - pick_h, pick_w - (pick_bar ? 2.0f * cw : 0.0f), pick_h};
    for (const int n : {PICK_BAR, PICK})
        if (!shown(n) && D.w(n).visible) {
            VISDWI(n, 0);
            D.w(n).visible = false;
        }

    // a layout narrower or lower than a pixel still hands the device a window it can make
    const auto whole = [](float v) { return std::max(1, static_cast<int>(v)); };
    for (int n = 2; n <= 8; ++n) {
        if (!shown(n)) continue;
        const auto& r = D.w(n).rect;
        RSZDWI(n, whole(r[2]), whole(r[3]), 1);
        MOVDWI(n, static_cast<int>(r[0]), static_cast<int>(r[1]), 1, 1);
    }
    for (int n = 2; n <= 8; ++n) {
        if (!shown(n)) continue;
        SELDWI(n);
        if (!D.w(n).visible) {
            VISDWI(n, 1);
            D.w(n).visible = true;
        }
        if (n != GRAPHICS || !keep_plot) CLRDWI(n);
        measure(n);
        if (n == GRAPHICS) continue;
        begin(n);
        TEPUGFI(0.0f, width_of(n), 0.0f, height_of(n), 0.0f, c + 2);
        if (n != INPUT) TEPUGBV(0.0f, width_of(n), 0.0f, height_of(n), 2, sunken());
        ENDPIC();
    }
    D.visible_lines = ch > 0.0f ? std::max(0, static_cast<int>((D.w(HISTORY).rect[3] - 8.0f) / ch)) : 0;
    CLRDEV(SCREEN, 0);
    if (keep_plot) graphics_blank(false);
    TEPUGWR(1, 0, "");
}

void TEPUGTX(std::string_view word) {
    const std::string w = upper(trimmed(word));
    if (w == "INIT") {
        D.text_mode = 1;
        CESCAP('^');
    } else if (w == "ON") {
        if (D.text_mode != 0) return;
        int type = 0;
        DATDNO(type);
        D.device_before = type == SCREEN ? 0 : type;
        screen_current();
        keep_plot_text();
        CESCAP('^');
        CSIZES(static_cast<float>(D.cw), static_cast<float>(D.ch));
        select_font();
        CLANG(D.language);
        D.text_mode = 1;
    } else if (w == "OFF") {
        if (D.text_mode != 1) return;
        CESCAP('*');
        CSIZES(D.plot_cw, D.plot_ch);
        give_back_plot_text();
        D.text_mode = 0;
        // a plot on another device goes on there after a dialogue line written while it is drawn
        if (D.device_before > 0) SELDEV(D.device_before);
        D.device_before = 0;
    }
}

void TEPUGFI(float x0, float x1, float y0, float y1, float margin, int colour) {
    const std::array<float, 5> x{x0 + margin, x1 - margin, x1 - margin, x0 + margin, x0 + margin};
    const std::array<float, 5> y{y0 + margin, y0 + margin, y1 - margin, y1 - margin, y0 + margin};
    COTIND(colour);
    POLY(x, y, 5, 1);
}

void TEPUGBV(float x0, float x1, float y0, float y1, int n, const std::array<int, 4>& colours) {
    for (int k = 0; k <= n; ++k) {
        const auto i = static_cast<float>(k);
        const float l = x0 + i, r = x1 - i, b = y0 + i, t = y1 - i;
        COTIND(colours[0]);
        LINE(l, b, 0);
        LINE(r, b, 1);
        COTIND(colours[1]);
        LINE(r, t, 1);
        COTIND(colours[2]);
        LINE(l, t, 1);
        COTIND(colours[3]);
        LINE(l, b, 1);
    }
}

void TEPUGSB(int window, int shown_units, int total, int offset) {
    auto& w = D.w(window);
    const float W = width_of(window), H = height_of(window);
    CLRDWI(window);
    begin(window);
    TEPUGFI(0.0f, W, 0.0f, H, 0.0f, D.colour_base + 2);
    TEPUGBV(0.0f, W, 0.0f, H, 1, sunken());
    if (total > 0 && shown_units < total) {
        const float a = W - 3.0f;                 // arrow height
        const float track = H - 2.0f * a;
        const float unit = track / static_cast<float>(total);
        const float length = unit * static_cast<float>(shown_units);
        float bottom = 0.0f, top = 0.0f;
        if (window == HISTORY_BAR) {
            bottom = a + unit * static_cast<float>(std::abs(offset));
            top = bottom + length;
        } else {
            top = H - a - unit * static_cast<float>(offset);
            bottom = top - length;
        }
        // arrows: a triangle pointing down at the bottom, up at the top
        COTIND(D.colour_base);
        const float mid = W / 2.0f;
        const std::array<float, 4> dx{mid, W - 3.0f, 3.0f, mid};
        const std::array<float, 4> down{3.0f, a - 1.0f, a - 1.0f, 3.0f};
        const std::array<float, 4> up{H - 3.0f, H - a + 1.0f, H - a + 1.0f, H - 3.0f};
        POLY(dx, down, 4, 1);
        POLY(dx, up, 4, 1);
        TEPUGBV(1.0f, W - 1.0f, bottom, top, 1, raised());
        w.zones = {a, H - a, bottom, top};
    } else {
        w.zones = {0.0f, H, 0.0f, H};
    }
    ENDPIC();
}

// ---------------------------------------------------------------------------------------------
// The dialogue's own commands

namespace {

// The commands in the order they are checked; each is recognised by the beginning of the text.
constexpr std::array<std::string_view, 9> window_commands{"@CFONT",   "@SFONT",    "@CSIZE",       "@CLANG",
                                                          "@PICK ON", "@PICK OFF", "@PICK SIZE",
                                                          "@GRAPHICS ON", "@GRAPHICS OFF"};

// 1-9: the command an upper-case text begins with; 0 none.
int window_command_number(std::string_view text) {
    for (std::size_t k = 0; k < window_commands.size(); ++k)
        if (text.starts_with(window_commands[k])) return static_cast<int>(k) + 1;
    return 0;
}

}  // namespace

bool is_window_command(std::string_view typed) {
    return window_command_number(upper(typed.substr(0, std::min<std::size_t>(typed.size(), 80)))) != 0;
}

void TEPUGAT(std::string_view typed, int length, int typed_length, int& result) {
    result = 0;
    const std::size_t n = std::min({typed.size(), at(std::max(length, 0)), at(std::max(typed_length, 0)), at(80)});
    const std::string text = upper(typed.substr(0, n));
    const auto integer = [&](int column, int& value) {
        long long v = 0;
        if (!fmt::read_I(fmt::field(text, column, 10), v)) return false;
        if (v < -2147483647LL || v > 2147483647LL) return false;
        value = static_cast<int>(v);
        return true;
    };
    int changed = 0;
    switch (window_command_number(text)) {
    case 1: {  // @CFONT
        int v = 0;
        result = 1;
        // the package refuses a font beyond 127 as a fatal error: such a word is not taken
        if (!integer(8, v) || v < -128 || v > 127) return;
        if (v != D.font) result = 2;
        D.font = v;
        break;
    }
    case 2: {  // @SFONT
        int v = 0;
        result = 1;
        if (!integer(8, v)) return;
        if (v != D.soft_font) result = 2;
        D.soft_font = v;
        break;
    }
    case 3: {  // @CSIZE
        double factor = 0.0;
        result = 1;
        if (!fmt::read_F(fmt::field(text, 8, 10), 0, factor) || factor == 0.0) return;
        const double cw = D.plot_cw * factor, ch = D.plot_ch * factor;
        // characters below a pixel or above a tenth of the window would leave no room for the dialogue
        if (!(cw >= 1.0 && ch >= 1.0 && ch <= D.w(1).rect[3] / 10.0)) return;
        D.plot_cw = static_cast<float>(cw);
        D.plot_ch = static_cast<float>(ch);
        result = 2;
        break;
    }
    case 4: {  // @CLANG
        int v = 0;
        result = 1;
        // the package refuses a character set outside 0-127 as a fatal error
        if (!integer(8, v) || v < 0 || v > 127) return;
        if (v != D.language) result = 2;
        D.language = v;
        break;
    }
    case 5:  // @PICK ON
        TEPUGON("COMMANDS", "ON", changed);
        result = changed != 0 ? 2 : 1;
        break;
    case 6:  // @PICK OFF
        TEPUGON("COMMANDS", "OFF", changed);
        result = changed != 0 ? 2 : 1;
        break;
    case 7: {  // @PICK SIZE
        int v = 0;
        result = 1;
        if (!integer(12, v)) return;
        const bool size_changed = v != D.pick_size;
        D.pick_size = v;
        TEPUGON("COMMANDS", "ON", changed);
        result = size_changed || changed != 0 ? 2 : 1;
        break;
    }
    case 8:  // @GRAPHICS ON
        TEPUGON("GRAPHICS", "ON", changed);
        result = changed != 0 ? 2 : 1;
        break;
    case 9:  // @GRAPHICS OFF
        TEPUGON("GRAPHICS", "OFF", changed);
        result = changed != 0 ? 2 : 1;
        break;
    default: break;
    }
}

// ---------------------------------------------------------------------------------------------
// The dialogue's entries: the window when it is open, else the terminal

bool window_dialogue_open() { return D.open; }

void TEPUGRI(std::string_view title1, std::string_view title2, float aspect, int history_lines, int pick_size,
             int colour_base, int&) {
    if (screen::screen_shows_windows())
        open_window_dialogue(title1, title2, aspect, history_lines, pick_size, colour_base);
    else
        terminal_open();
}

void TEPUGWR(int code, int count, std::string_view text) {
    if (D.open)
        window_write(code, count, text);
    else
        terminal_write(code, text);
}

void TEPUGRD(std::string& answer, std::string_view prompt, std::span<const std::string> pick_items, int,
             int item_count, int, int& status) {
    if (D.open)
        window_read(answer, prompt, pick_items, item_count, status);
    else
        terminal_read(answer, status);
}

void TEPUGON(std::string_view area, std::string_view word, int& changed) {
    changed = 0;
    if (!D.open) return;
    const std::string a = upper(trimmed(area));
    const bool on = upper(trimmed(word)) == "ON";
    if (a == "GRAPHICS") {
        if ((on && D.aspect < 0.0f) || (!on && D.aspect > 0.0f)) {
            D.aspect = -D.aspect;
            changed = 1;
        }
    } else if (a == "COMMANDS") {
        if ((on && D.pick_size < 0) || (!on && D.pick_size > 0)) {
            D.pick_size = -D.pick_size;
            changed = 1;
        }
    }
    if (changed == 0) return;
    const bool switched = D.text_mode == 0;
    TEPUGTX("ON");
    TEPUGLA();
    if (switched) TEPUGTX("OFF");
}

}  // namespace pelhor

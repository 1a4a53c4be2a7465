// The graphics command dialogue: the program's whole dialogue in one window of the screen device
// (device 72), made of device windows: 1 the surface, 2 the input line along the bottom, 3 the bar
// above it, 4 the history's scroll bar, 5 the history of the terminal output with the answers given,
// 6 the pick list's scroll bar, 7 the pick list of the possible answers, 8 the graphics area for
// plots. Rectangles are in pixels of window 1, y upwards from its bottom.
//
// TEPUGRI opens it when the screen shows real windows; otherwise the dialogue runs on the terminal
// (dialogue/terminal.h) and TEPUGWR, TEPUGRD and TEPUGON pass to the terminal's routines.
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace pelhor {

// Opens the dialogue: title texts of the window, graphics aspect (its absolute value the wanted
// width-to-height ratio of the graphics area, 9.99 or more all the space; negative off; 0 means 1),
// history lines kept visible beside plots (below 1: 6), pick-list width in characters (negative off;
// 0 means 10), first of the five colour-table entries used; the last argument is left unchanged.
void TEPUGRI(std::string_view title1, std::string_view title2, float aspect, int history_lines, int pick_size,
             int colour_base, int& unused);
// Writes to the history: code 0 appends a line (a pending prompt is appended first as a line of its
// own), -1 makes the text the pending prompt, -2 appends a line that replaces the pending prompt, -3
// draws what was collected, 1 scrolls by count lines (positive towards the newest; 0 redraws all).
void TEPUGWR(int code, int count, std::string_view text);
// Reads one answer: the typed or picked text, blank when Return was pressed on an empty line; status
// 0. Closing the window stops the program with exit status 0.
void TEPUGRD(std::string& answer, std::string_view prompt, std::span<const std::string> pick_items,
             int item_length, int item_count, int unused, int& status);
// Switches the area "GRAPHICS" or "COMMANDS" (the pick list) on ("ON") or off (any other word);
// changed 1 when the area changed and the dialogue was laid out again, else 0.
void TEPUGON(std::string_view area, std::string_view word, int& changed);
// The dialogue's own commands typed on the input line (@CFONT, @SFONT, @CSIZE, @CLANG, @PICK ON,
// @PICK OFF, @PICK SIZE, @GRAPHICS ON, @GRAPHICS OFF): result 0 not one of them, 1 obeyed without a
// change of the layout, 2 obeyed and the dialogue must be laid out again.
void TEPUGAT(std::string_view typed, int length, int typed_length, int& result);
// Whether a typed text (its first 80 characters, in any case) is one of those commands.
bool is_window_command(std::string_view typed);

// Lays out and draws all windows.
void TEPUGLA();
// The package's text settings: "INIT", "ON" (the dialogue's), "OFF" (the plots').
void TEPUGTX(std::string_view word);
// Fills the rectangle x0..x1 by y0..y1, inset by margin pixels, with a colour index.
void TEPUGFI(float x0, float x1, float y0, float y1, float margin, int colour);
// n + 1 nested rectangles, each one pixel further in; colours of the bottom, right, top and left side.
void TEPUGBV(float x0, float x1, float y0, float y1, int n, const std::array<int, 4>& colours);
// Draws the scroll bar in window 4 (history: the thumb |offset| units above the bottom) or 6 (pick
// list: the thumb offset units below the top) for `shown` of `total` units, and keeps its zones.
void TEPUGSB(int window, int shown, int total, int offset);

// Whether the dialogue runs in the window (the plot frame then draws screen plots in window 8).
bool window_dialogue_open();
// Opens the dialogue in the window whatever the screen is (TEPUGRI's window path; tests use it on the
// memory screen).
void open_window_dialogue(std::string_view title1, std::string_view title2, float aspect, int history_lines,
                          int pick_size, int colour_base);

// The dialogue as the program opens it: the graphics area off (its aspect, as switched on for a plot,
// all the room the other areas leave), history lines kept beside plots, the pick list's width.
inline constexpr float DIALOGUE_ASPECT = -10.0f;
inline constexpr int DIALOGUE_HISTORY_LINES = 8, DIALOGUE_PICK_SIZE = 20;

// The sizes of the dialogue's areas in a window W1 x H1 pixels with characters cw x ch (TEPUGLA's
// layout): the input line's height (the bar above it as high), the history's height, the pick list's
// width and height, and, where the graphics area is shown, its width and height.
struct DialogueAreas {
    float line_h = 0.0f, history_h = 0.0f, pick_w = 0.0f, pick_h = 0.0f;
    bool graphics = false;
    float gw = 0.0f, gh = 0.0f;
};
DialogueAreas dialogue_areas(float W1, float H1, float cw, float ch, float aspect, int history_lines, int pick_size);

// The graphics area, in whole pixels, that the dialogue window gives a screen plot on a screen of
// screen_w x screen_h pixels and screen_mm millimetres across: the window as it opens there, laid out
// as the program opens it with the graphics area on. 0, 0 where the screen is unknown or the area has
// no room.
std::pair<int, int> dialogue_plot_area(int screen_w, int screen_h, int screen_mm);

// A device window of the dialogue.
struct DialogueWindow {
    int number = 0;                      // negated while the window is left out of the layout
    std::array<float, 4> rect{};         // x, y, width, height in pixels of window 1 (y upwards)
    std::array<float, 4> viewport{};     // x from, x to, y from, y to
    std::array<float, 4> window{};       // its own pixels: 0..width by 0..height
    std::array<float, 4> zones{};        // scroll bars: bottom arrow top, top arrow bottom, thumb bottom, thumb top
    bool visible = false;                // made visible once
};

inline constexpr int HISTORY_RING = 1000;
inline constexpr int HISTORY_WIDTH = 80;
inline constexpr int TYPED_MAX = 132;

// The dialogue's state for the whole run (reset for tests).
struct GraphicsDialogue {
    bool open = false;
    std::array<DialogueWindow, 9> windows{};  // 1-8 used
    // settings
    float aspect = -10.0f;
    int history_lines = 8;
    int pick_size = 20;
    int colour_base = 0;
    int font = 0;
    int language = 1;
    int soft_font = 0;
    float plot_cw = -1.0f, plot_ch = -1.0f;  // character sizes of plots; negative: not computed yet
    int cw = 0, ch = 0;                      // whole-pixel parts of the plot sizes
    int visible_lines = 0;
    int text_mode = -1;                      // 1 dialogue, 0 plots, -1 not yet set
    int device_before = 0;                   // the device current before "ON" took the screen (0 none)
    // the plots' software-characters word, language and font, kept while the dialogue's are set
    std::array<int, 3> plot_text{1, 2, 0};
    // history
    std::vector<std::string> ring = std::vector<std::string>(HISTORY_RING);
    int last = 0;        // index of the last line written, 1-1000
    int stored = 0;      // lines stored, at most 1000
    bool wrapped = false;
    int offset = 0;      // 0 newest lines shown; negative older ones
    int pending_scroll = 0;
    bool up_to_date = false;
    std::string pending_prompt;
    int prompt_flag = 0;  // -1 while a prompt is shown and not yet in the history
    // the answer being read
    std::string shown_prompt;
    std::string typed;
    int pick_offset = 0;
    int pick_fit = 0;
    int item_height = 0;
    // what the last history drawing did (tests): pixels the device scrolled (0 none), lines drawn, and
    // whether the whole window was drawn
    int last_scroll_pixels = 0;
    int last_lines_drawn = 0;
    bool last_full = false;

    void reset() { *this = GraphicsDialogue{}; }
    const DialogueWindow& w(int n) const { return windows[static_cast<std::size_t>(n)]; }
    DialogueWindow& w(int n) { return windows[static_cast<std::size_t>(n)]; }
    // Line i (1-1000) of the ring.
    const std::string& line(int i) const { return ring[static_cast<std::size_t>(i - 1)]; }
};
extern GraphicsDialogue TEPUGWD;

}  // namespace pelhor

// The window layer beneath the screen driver: everything that touches a window system sits behind this
// interface. It knows nothing of the package's coordinates: positions are integer pixels from the lower
// left corner of a window's client area (y upwards), colours are colour indices (0 background,
// 1 foreground, 2-255 defined by the driver; -1 black, -2 white, -3 light grey), windows are numbered
// 1-30. Input is handled only while the driver waits (ScrWaitInput) or samples (ScrPollInput).
// Two backends: a memory one (rasters on a fake screen, input from a queue) and an X11 one.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <utility>

namespace pelhor::screen {

inline constexpr int WINDOW_MAX = 30;
// A raw window handle of the window system (0: none).
using Handle = std::int64_t;

// Geometry record of ScrCreateWindow, 11 words: hidden flag (0 shows the window), background colour
// index, x and y of the top left corner in the parent's client area (y downwards; the screen for a
// top-level window), width and height in pixels, unused, backing mode (negative none, 0 backing
// store, positive backing store and recording), unused, unused, border flag.
using Geometry = std::array<int, 11>;
namespace geometry {
inline constexpr int HIDDEN = 0, BACKGROUND = 1, X = 2, Y = 3, WIDTH = 4, HEIGHT = 5, BACKING = 7, BORDER = 10;
}

// Text record of ScrText: reference point on the baseline (y upwards), colour index, face 0-15,
// height h in pixels, italic request, alignment in thousandths (0 left, 500 centre, 1000 right), and
// the pitch: the advance from one character to the next in pixels (0: the height h). The package lays
// its texts out in cells of a fixed width; with that width as the pitch a text stands where the
// package put it, whatever its height rounds to.
struct TextRecord {
    int x = 0, y = 0, colour = 1, face = 0, height = 0, italic = 0, alignment = 0;
    double pitch = 0.0;
};

// Flags of a wait: the rubber band starts at the anchor, mouse moves are answered, button presses are
// answered.
struct WaitFlags {
    int anchor_given = 0, report_moves = 0, report_button_down = 0;
};

// Result words of a wait: code, kind, modifier bits (1 Shift, 2 Caps Lock, 4 Ctrl, 8 Alt), extra.
// Kinds: 1 button, 2 character, 3 function key, 4 cursor or editing key, 5 mouse moved, 6 mouse wheel
// turned (code: notches, positive away from the user; the position is the pointer's), 11 resized,
// 12 contents lost, 13 close requested or destroyed; 0 no event (a backend that cannot block).
struct WaitResult {
    int code = 0, kind = 0, modifiers = 0, extra = 0;
};

// Event kinds of the window procedure's event record (a wheel's code: notches, positive away from the
// user).
namespace event {
inline constexpr int PRESS = 3, RELEASE = 4, MOVE = 5, WHEEL = 6, CHARACTER = 7, FUNCTION_KEY = 9,
                     CURSOR_KEY = 10, CLOSE_REQUEST = 98, DESTROYED = 99;
}

class Display {
public:
    virtual ~Display() = default;

    // Stores the owner and instance handles; no current window, colour override off.
    virtual void ScrInitDisplay(Handle parent, Handle instance) = 0;
    // Queries the screen, builds the colour table, empties the window slots. Answers the screen width
    // and height in pixels, the width in millimetres, the highest colour index N - 1 and 235.
    virtual void ScrOpenDisplay(int palette_option, int scheme_option, std::array<int, 5>& answers,
                                int& status) = 0;
    // Creates window n: kind 1 top level, 2 child of window `parent`, 3 child of the raw window
    // `parent`, 4 adopts the raw window `parent`. The title is given one character per word.
    virtual void ScrCreateWindow(int n, int kind, Handle parent, const Geometry& geometry,
                                 std::span<const int> title, int title_length, std::span<const int> text,
                                 int text_length) = 0;
    // Makes window n current (all drawing goes there) and raises it.
    virtual void ScrSelectWindow(int n) = 0;
    // 1 releases the backing store, 4 shows (a not 0) or hides (minimises when b is 1), 7 moves the top
    // left corner to (a, b), 8 makes the client area a x b pixels.
    virtual void ScrWindowOp(int operation, int n, int a, int b) = 0;
    // Client width - 1 and height - 1 (and 0, 0) of window n, or of the raw window when source is 3;
    // with the store flag set they are recorded for the window.
    virtual void ScrClientExtent(int source, Handle window, int store, int& xmax, int& ymax, int& x0,
                                 int& y0) = 0;
    virtual void ScrWindowHandle(int n, Handle& handle) = 0;
    // Paints window n in its background colour.
    virtual void ScrClearWindow(int n) = 0;
    // Mode 2: every polyline, polygon and text is drawn in colour `index`; other modes: override off.
    virtual void ScrSetOverride(int mode, int index) = 0;
    // attributes: colour index, line type (0 none, 2 the last point only, 3 dotted, 4 dashed,
    // 5 dash-dotted, others solid), width in pixels.
    virtual void ScrPolyline(std::span<const int> x, std::span<const int> y, int count,
                             const std::array<int, 3>& attributes) = 0;
    // Filled even-odd; outlined in the colour for fill mode 1, in the background for other modes.
    virtual void ScrPolygon(std::span<const int> x, std::span<const int> y, int count, int colour,
                            int fill_mode) = 0;
    // One row of at most 200 pixels from (x, y) rightwards, one colour index per word.
    virtual void ScrRasterRow(int x, int y, std::span<const int> colours, int count) = 0;
    // Colour indices first, first + 1, ... from (red, green, blue) triples of 0-255.
    virtual void ScrDefineColours(int first, std::span<const int> rgb, int count) = 0;
    virtual void ScrDefaultFont() = 0;
    virtual void ScrReleaseFont() = 0;
    // Measures (and with draw set, draws) count characters along the escapement (tenths of a degree);
    // answers the width in pixels.
    virtual void ScrText(std::span<const int> characters, int count, const TextRecord& text, int escapement,
                         int draw, int& width) = 0;
    // A character the package drew as text strokes in the current window: its code, the number of its
    // text and its pixels (y upwards, as for polylines).
    virtual void ScrGlyph(int /*code*/, int /*text*/, std::span<const int> /*x*/, std::span<const int> /*y*/) {}
    // Cursor shape 0-16 of window n; -1 back to the arrow.
    virtual void ScrSetCursor(int n, int shape) = 0;
    // Request 911: window-state reporting on or off (integer word 1); 912: window I1 scrolled by I2
    // pixels. Status 0, or 411 for any other request.
    virtual void ScrControl(int request, std::span<const int> integers, int ni, std::span<const float> reals,
                            int nr, int& status) = 0;
    virtual void ScrBeep() = 0;
    // Waits for an input event in one of the k listed windows. mode: 7 rubber line, 8 rubber box,
    // other positive values the cross cursor, 0 the up arrow, negative the four arrows. Positions are
    // client pixels with y downwards; values a result does not set keep their contents.
    virtual void ScrWaitInput(int mode, const WaitFlags& flags, float fx, float fy, std::span<const int> windows,
                              int k, int& x, int& y, int& x0, int& y0, WaitResult& result, int& window) = 0;
    // Takes every pending event without waiting; answers the last mouse position, its window (0 none)
    // and, for button 1 or 2, whether it is down.
    virtual void ScrPollInput(int& x, int& y, int& window, int button, int& state) = 0;

    // True when the windows are real windows on a display a user sees.
    virtual bool shows_windows() const = 0;
    // The screen's width and height in pixels; 0, 0 where the backend does not know them.
    virtual std::pair<int, int> screen_pixels() const { return {0, 0}; }
    // The screen's width in millimetres; 0 where the backend does not know it.
    virtual int screen_width_mm() const { return 0; }
    // Writes the windows' pictures where PELHOR_SCREEN_DUMP asks (before waits and at the release).
    virtual void dump_windows() const {}
};

// The backend the screen driver draws with: chosen at the first use (X11 when PELHOR_SCREEN is not
// "memory", DISPLAY is set and the display opens; otherwise memory).
Display& active_display();
// Puts a backend in place (tests); nullptr lets the next use choose again.
void set_active_display(std::unique_ptr<Display> display);
// Whether the screen shows real windows (the choice is made if it was not yet).
bool screen_shows_windows();
// The screen's width and height in pixels (the choice is made if it was not yet).
std::pair<int, int> screen_pixels();
// The screen's width in millimetres (the choice is made if it was not yet).
int screen_width_mm();

}  // namespace pelhor::screen

// What both window-layer backends share: the window slots with their state words, the colour table,
// drawing into one RGB raster per window (lines with dash patterns, even-odd filled polygons, raster
// rows, device text in the font-0 strokes), the input wait with its rubber bands and window-state
// reports, and the picture dump. A backend supplies the events and, for real windows, shows the rasters.
#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "graphics/drivers/screen/display.h"

namespace pelhor::screen {

// An RGB colour as 0xRRGGBB.
using Rgb = std::uint32_t;

// The window procedure's last event: kind, code, position (client pixels, y downwards), window
// number (0 none), button flags.
struct EventRecord {
    int kind = 0, code = 0, x = 0, y = 0, window = 0;
    int left = 0, right = 0;
};

// A character the package drew as text strokes: its code, the number of its text and its pixels in the
// picture (column, row from the top).
struct DrawnGlyph {
    int code = 0, text = 0;
    std::vector<std::pair<int, int>> pixels;
};

class RasterDisplay : public Display {
public:
    struct Window {
        Handle handle = 0;  // 0: the slot is free
        int kind = 0;
        int parent = 0;        // kind 2: the parent window number
        Handle foreign = 0;    // kinds 3 and 4: the raw window
        int x = 0, y = 0;      // top left in the parent's client area, y downwards
        int width = 0, height = 0;  // client area in pixels
        bool visible = false, minimised = false;
        bool backing = false;
        int background = 0;
        int state = 0;  // 0 nothing pending, 1 resized, 2 contents lost; +10 close requested
        int cursor = -1;
        int recorded_w = 0, recorded_h = 0;  // client extent - 1 as last recorded
        std::string title;
        int raster_w = 0, raster_h = 0;  // the picture: the backing bitmap, or the window's own contents
        std::vector<Rgb> pixels;
        // the characters drawn as text strokes since the picture was last painted over, kept while
        // PELHOR_SCREEN_DUMP is set (the dump lists them)
        std::vector<DrawnGlyph> glyphs;
        // the picture's number among all the display's pictures: a new one at the window's opening and
        // whenever it is painted over
        std::uint64_t picture = 0;
    };

    // Screen facts.
    struct Screen {
        int width = 1280, height = 1024, width_mm = 338, height_mm = 270, bits = 8;
    };

    explicit RasterDisplay(Screen screen);

    void ScrInitDisplay(Handle parent, Handle instance) override;
    void ScrOpenDisplay(int palette_option, int scheme_option, std::array<int, 5>& answers, int& status) override;
    void ScrCreateWindow(int n, int kind, Handle parent, const Geometry& geometry, std::span<const int> title,
                         int title_length, std::span<const int> text, int text_length) override;
    void ScrSelectWindow(int n) override;
    void ScrWindowOp(int operation, int n, int a, int b) override;
    void ScrClientExtent(int source, Handle window, int store, int& xmax, int& ymax, int& x0, int& y0) override;
    void ScrWindowHandle(int n, Handle& handle) override;
    void ScrClearWindow(int n) override;
    void ScrSetOverride(int mode, int index) override;
    void ScrPolyline(std::span<const int> x, std::span<const int> y, int count,
                     const std::array<int, 3>& attributes) override;
    void ScrPolygon(std::span<const int> x, std::span<const int> y, int count, int colour, int fill_mode) override;
    void ScrRasterRow(int x, int y, std::span<const int> colours, int count) override;
    void ScrDefineColours(int first, std::span<const int> rgb, int count) override;
    void ScrDefaultFont() override;
    void ScrReleaseFont() override;
    void ScrText(std::span<const int> characters, int count, const TextRecord& text, int escapement, int draw,
                 int& width) override;
    void ScrGlyph(int code, int text, std::span<const int> x, std::span<const int> y) override;
    void ScrSetCursor(int n, int shape) override;
    void ScrControl(int request, std::span<const int> integers, int ni, std::span<const float> reals, int nr,
                    int& status) override;
    void ScrBeep() override;
    void ScrWaitInput(int mode, const WaitFlags& flags, float fx, float fy, std::span<const int> windows, int k,
                      int& x, int& y, int& x0, int& y0, WaitResult& result, int& window) override;
    void ScrPollInput(int& x, int& y, int& window, int button, int& state) override;

    // Inspection (tests and the dump).
    const Window& window(int n) const;
    // The colour of index i (0-255, or -1, -2, -3).
    Rgb colour(int index) const;
    // The pixel at client position (x, y), y upwards, of window n; 0xFFFFFFFF outside the picture.
    Rgb pixel(int n, int x, int y) const;
    bool state_reporting() const { return state_reporting_; }
    int beeps() const { return beeps_; }
    const EventRecord& event_record() const { return event_; }
    // Each top-level window with its visible children as an RGB image of its client size.
    std::vector<Rgb> compose(int n) const;
    // The characters of composed window n (compose), with their pixels in its picture.
    std::vector<DrawnGlyph> composed_glyphs(int n) const;
    // Writes windowNN.png of every top-level window into the folder named by PELHOR_SCREEN_DUMP, when
    // set, and windowNN.txt with its characters drawn as text strokes: a line each with the character
    // code, the number of its text, the number of its pixels and each pixel's column and row (from the
    // top). Each page the window showed is kept beside them as windowNN_pageMM.png and .txt, MM counting
    // the window's pages through the run from 01: a page is the window's picture with its children's
    // until one of them is painted over (a new plot, or the window opened again); dumped again, the
    // page's files are written over with its later state.
    void dump_windows() const override;
    std::pair<int, int> screen_pixels() const override { return {screen_.width, screen_.height}; }
    int screen_width_mm() const override { return screen_.width_mm; }

protected:
    // The window procedure: one pending event of the window system taken and acted on (the event
    // record updated, or a window's state changed). False when none is pending.
    virtual bool dispatch_next() = 0;
    // Blocks until an event is pending. False when the backend cannot wait (nothing will come).
    virtual bool wait_for_event() = 0;
    // Modifier bits at the end of a wait.
    virtual int modifier_bits() { return 0; }
    // The window system's side of an operation (real windows only).
    virtual void created(int) {}
    virtual void raised(int) {}
    virtual void shown(int) {}
    virtual void moved(int) {}
    virtual void changed(int, int, int, int, int) {}  // window, pixel rectangle x, y (downwards), w, h
    virtual void cursor_changed(int, int) {}          // window, standard shape 0-16
    virtual void rubber(int, int, int, int, int, int) {}  // window, mode 7 line or 8 box, corners (downwards)
    virtual void captured(int, bool) {}
    virtual void beep() {}
    // The clipboard text a paste delivers.
    virtual std::string clipboard() { return {}; }
    // A foreign window's client size (kinds 3 and 4).
    virtual void foreign_size(Handle, int& width, int& height) { width = 640, height = 480; }

    // Window-procedure actions the backends share.
    void on_close_request(int n);
    void on_destroyed(int n);
    // The user (or the window system) gave window n a client area of w x h; restored: false for a
    // maximise.
    void on_resized(int n, int w, int h, bool restored);
    // Window n was uncovered: a window without backing store is painted in its background.
    void on_uncovered(int n);
    // Input events of kinds 3, 4, 5, 7, 9, 10 for window n, position in client pixels y downwards;
    // a move's code holds the button flags (1 left, 2 right).
    void on_input(int kind, int code, int x, int y, int n);
    // Character events waiting from a paste, taken before the window system's events.
    std::vector<int> pasted_;

    Screen screen_;
    std::array<Window, WINDOW_MAX + 1> slots_{};
    EventRecord event_;
    int current_ = 0;

private:
    struct Layer {
        int window, x, y;
    };
    std::vector<Layer> layers(int n) const;
    void fill_raster(Window& w, Rgb c);
    void plot(Window& w, int x, int y, Rgb c);  // raster coordinates (y downwards)
    void line(Window& w, int x1, int y1, int x2, int y2, Rgb c, int width, const std::vector<int>& dashes,
              int& phase);
    void regrow(Window& w, int width, int height, bool keep_larger);
    int slot_of(Handle h) const;
    bool valid(int n) const { return n >= 1 && n <= WINDOW_MAX && slots_[static_cast<std::size_t>(n)].handle != 0; }

    Handle parent_ = 0;
    std::uint64_t pictures_ = 0;  // pictures begun on the display, through the run
    // per window number: the pictures of the page dumped last, and its page number
    mutable std::array<std::vector<std::uint64_t>, WINDOW_MAX + 1> dumped_pictures_{};
    mutable std::array<int, WINDOW_MAX + 1> dumped_pages_{};
    std::array<Rgb, 256> table_{};
    int override_ = -1;
    int state_reporting_ = 0;
    int beeps_ = 0;
    Handle next_handle_ = 0x1000;
};

// Writes an image of width x height RGB pixels (rows from the top) to an open file as an 8-bit RGB
// PNG; false when it could not be written whole.
bool write_png(std::FILE* file, int width, int height, std::span<const Rgb> pixels);

}  // namespace pelhor::screen

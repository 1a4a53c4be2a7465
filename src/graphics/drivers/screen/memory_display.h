// The memory backend of the window layer: windows are RGB rasters on a fake screen of 1280 x 1024
// pixels, 338 x 270 mm and 8 bits (256 colours); input comes from a queue that tests (and the
// graphics_script EVENT line) fill. A wait with nothing queued cannot block: it answers a close of the
// first listed window while window states are reported, and no event otherwise.
#pragma once

#include <deque>
#include <string>

#include "graphics/drivers/screen/raster_display.h"

namespace pelhor::screen {

// A queued event: kind (3 press, 4 release, 5 move, 7 character, 9 function key, 10 cursor key,
// 98 close request, 99 destroyed), code, position in client pixels (y downwards), window number.
struct QueuedEvent {
    int kind = 0, code = 0, x = 0, y = 0, window = 0;
};

class MemoryDisplay : public RasterDisplay {
public:
    MemoryDisplay() : RasterDisplay(Screen{}) {}
    explicit MemoryDisplay(Screen screen) : RasterDisplay(screen) {}

    void queue(const QueuedEvent& e) { queue_.push_back(e); }
    // What the user does to a window outside the program: uncovers it, or gives it a new client size.
    void uncover(int n) { on_uncovered(n); }
    void resize_by_user(int n, int width, int height) { on_resized(n, width, height, true); }
    void set_clipboard(std::string text) { clipboard_ = std::move(text); }
    void set_modifiers(int bits) { modifiers_ = bits; }
    bool shows_windows() const override { return false; }

protected:
    bool dispatch_next() override;
    bool wait_for_event() override { return !queue_.empty() || !pasted_.empty(); }
    int modifier_bits() override { return modifiers_; }
    std::string clipboard() override { return clipboard_; }

private:
    std::deque<QueuedEvent> queue_;
    std::string clipboard_;
    int modifiers_ = 0;
};

// The memory backend in use, or nullptr when the screen uses another backend.
MemoryDisplay* memory_display();

}  // namespace pelhor::screen

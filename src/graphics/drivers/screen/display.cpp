/*
 * Owns the one display backend of the process and chooses it when it is first asked for. The free
 * functions all reach it through active_display, so even a question about the screen's size makes
 * the choice, which then holds until set_active_display replaces it.
 */
#include "graphics/drivers/screen/display.h"

#include <charconv>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <system_error>

#include "graphics/drivers/screen/memory_display.h"
#include "graphics/drivers/screen/x11_display.h"

namespace pelhor::screen {

namespace {
std::unique_ptr<Display>& active() {
    static std::unique_ptr<Display> display;
    return display;
}

// The memory screen's size from PELHOR_SCREEN_SIZE ("1024x768"): the plots and the dialogue as a
// smaller display gets them. Unset or not two whole numbers of 100 to 10000 pixels: 1280 x 1024. The
// millimetres keep the fake screen's 0.264 mm pixel.
RasterDisplay::Screen memory_screen() {
    RasterDisplay::Screen screen;
    const char* size = std::getenv("PELHOR_SCREEN_SIZE");
    if (size == nullptr) return screen;
    const std::string_view text(size);
    const auto x = text.find('x');
    int width = 0, height = 0;
    // The whole part must be digits: "1024x768x" fails because from_chars stops before the second
    // x, and an empty part is an error.
    const auto number = [](std::string_view digits, int& value) {
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
        return error == std::errc{} && end == digits.data() + digits.size();
    };
    if (x != std::string_view::npos && number(text.substr(0, x), width) && number(text.substr(x + 1), height) &&
        width >= 100 && width <= 10000 && height >= 100 && height <= 10000) {
        // The millimetres are scaled first, since they need the old width and height that the next
        // lines overwrite.
        screen.width_mm = screen.width_mm * width / screen.width;
        screen.height_mm = screen.height_mm * height / screen.height;
        screen.width = width;
        screen.height = height;
    }
    return screen;
}
}  // namespace

Display& active_display() {
    auto& display = active();
    if (!display) {
        const char* choice = std::getenv("PELHOR_SCREEN");
        const char* name = std::getenv("DISPLAY");
        if ((choice == nullptr || std::strcmp(choice, "memory") != 0) && name != nullptr && *name != '\0')
            display = open_x11_display();
        // Also reached when the X11 display was tried and gave none.
        if (!display) display = std::make_unique<MemoryDisplay>(memory_screen());
    }
    return *display;
}

// The backend held before is destroyed here, so references taken earlier from active_display no
// longer hold.
void set_active_display(std::unique_ptr<Display> display) { active() = std::move(display); }

bool screen_shows_windows() { return active_display().shows_windows(); }

std::pair<int, int> screen_pixels() { return active_display().screen_pixels(); }

int screen_width_mm() { return active_display().screen_width_mm(); }

// Null when another kind of backend is active.
MemoryDisplay* memory_display() { return dynamic_cast<MemoryDisplay*>(&active_display()); }

}  // namespace pelhor::screen

#include "graphics/drivers/screen/display.h"

#include <cstdlib>
#include <cstring>

#include "graphics/drivers/screen/memory_display.h"
#include "graphics/drivers/screen/x11_display.h"

namespace pelhor::screen {

namespace {
std::unique_ptr<Display>& active() {
    static std::unique_ptr<Display> display;
    return display;
}
}  // namespace

Display& active_display() {
    auto& display = active();
    if (!display) {
        const char* choice = std::getenv("PELHOR_SCREEN");
        const char* name = std::getenv("DISPLAY");
        if ((choice == nullptr || std::strcmp(choice, "memory") != 0) && name != nullptr && *name != '\0')
            display = open_x11_display();
        if (!display) display = std::make_unique<MemoryDisplay>();
    }
    return *display;
}

void set_active_display(std::unique_ptr<Display> display) { active() = std::move(display); }

bool screen_shows_windows() { return active_display().shows_windows(); }

MemoryDisplay* memory_display() { return dynamic_cast<MemoryDisplay*>(&active_display()); }

}  // namespace pelhor::screen

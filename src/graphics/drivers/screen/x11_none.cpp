// Builds without Xlib: the screen always uses the memory backend.
#include "graphics/drivers/screen/x11_display.h"

namespace pelhor::screen {

std::unique_ptr<Display> open_x11_display() { return nullptr; }

}  // namespace pelhor::screen

// The X11 backend of the window layer (built when CMake finds Xlib).
#pragma once

#include <memory>

#include "graphics/drivers/screen/display.h"

namespace pelhor::screen {

// A backend on the X display named by DISPLAY; nullptr when it cannot be opened or X11 is not built in.
std::unique_ptr<Display> open_x11_display();

}  // namespace pelhor::screen

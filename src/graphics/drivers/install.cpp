/*
 * Fills the package's driver switch by pairing device numbers with driver entry points; it hands
 * over functions and calls none of them, so no device is opened here.
 */
#include "graphics/drivers/install.h"

#include "graphics/core/driver_interface.h"
#include "graphics/drivers/array_device.h"
#include "graphics/drivers/cgm_driver.h"
#include "graphics/drivers/command_file.h"
#include "graphics/drivers/hpgl2_driver.h"
#include "graphics/drivers/hpgl_driver.h"
#include "graphics/drivers/pen_plot_driver.h"
#include "graphics/drivers/postscript_driver.h"
#include "graphics/drivers/printer_driver.h"
#include "graphics/drivers/screen_driver.h"

namespace pelhor {

namespace {
// Driver 2: every call returns at once.
void DRV02(int&) {}
}  // namespace

// Each number must go with the function of the same number, so a further driver needs one more
// pair here and its declaration included above.
void install_graphics_drivers() {
    set_graphics_driver(1, DRV01);
    set_graphics_driver(2, DRV02);
    set_graphics_driver(5, DRV05);
    set_graphics_driver(7, DRV07);
    set_graphics_driver(9, DRV09);
    set_graphics_driver(10, DRV10);
    set_graphics_driver(14, DRV14);
    set_graphics_driver(18, DRV18);
    set_graphics_driver(44, DRV44);
    set_graphics_driver(47, DRV47);
    set_graphics_driver(56, DRV56);
    set_graphics_driver(57, DRV57);
    set_graphics_driver(58, DRV58);
    set_graphics_driver(63, DRV63);
}

}  // namespace pelhor

// Puts the drivers of this library into the package's driver switch.
#pragma once

namespace pelhor {

// Array device (driver 1, also every number outside 1-64), null device (2), HP-GL pen plotters (5,
// 10, 18, 44, 47), printer (7), command file (9), pen-plot file (14), screen (57), PostScript (58),
// HP-GL/2 (63).
void install_graphics_drivers();

}  // namespace pelhor

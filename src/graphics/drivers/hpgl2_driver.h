// Driver 63, HP-GL/2 plot files (device type 93), optionally wrapped in PCL 5 page set-up: plotter
// units of 0.025 mm, pens, line types and widths, filled areas with shading and raster patterns,
// stroked markers, arcs and device-font labels; polylines as encoded relative offsets (PE).
#pragma once

namespace pelhor {

void DRV63(int& function);
// Forgets the driver's state (for tests).
void hpgl2_reset();

}  // namespace pelhor

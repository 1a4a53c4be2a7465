// Driver 14 (device type 13): the pen-plot file. The package's unit square is mapped through its
// window and viewport onto 80 x 80 cm; lines are drawn with software dash patterns, markers and text
// with strokes (text in the fixed-pitch font 0), and pen changes and frame advances go with the next
// move or draw. The plot goes to the descriptor of integer option 1 when it is one the package opened
// for the device (3 or more), else to unit 13 or the unit the device number's qualifier names.
#pragma once

namespace pelhor {

void DRV14(int& function);
// Forgets the driver's state (for tests).
void pen_plot_driver_reset();

}  // namespace pelhor

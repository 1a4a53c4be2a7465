// The HP-GL pen plotters: one driver body under the numbers 5 (device type 4, model 7475), 10 (type 9,
// 7470), 18 (type 18, the 7580 family: 7580, 7585, 7586, 9001), 44 (type 80, 7550) and 47 (type 83,
// 7440). The model decides pens, paper handling, character sets and the commands used. Output goes to
// the file the package opened for the device; on a terminal line without options given the driver
// asks the plotter for its status, hard-clip limits and digitised points, each wait bounded to 120
// polls.
#pragma once

namespace pelhor {

void DRV05(int& function);
void DRV10(int& function);
void DRV18(int& function);
void DRV44(int& function);
void DRV47(int& function);
// Forgets the driver's state (for tests).
void hpgl_reset();
// The pause between polls of the plotter, normally 500 ms (tests shorten it).
void hpgl_set_poll_pause(int milliseconds);

}  // namespace pelhor

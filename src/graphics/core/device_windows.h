// Device windows and input: separately placed drawing areas of one device (the screen's window 1 is
// its main window), passed to the driver as group-2 instructions, and the input and service requests
// passed as device commands: writing and reading requests, waiting for an event of a list of kinds and
// the window of the last event. A request or event code is 100 x class + number (0-1023); bits 10-15,
// when set, name the device type that must answer.
#pragma once

#include <span>

namespace pelhor {

// Opens device window `window` of kind 1-4 (1 top level, 2 child of device window `parent`, 3 child
// of the foreign window `parent`, 4 adopts the foreign window `parent`) with the options set for the
// next device, and selects it.
void NITDWI(int window, int kind, int parent);
// Clears a device window.
void CLRDWI(int window);
// Selects the device window the next picture draws into.
void SELDWI(int window);
// Shows (1) or hides (0) a device window.
void VISDWI(int window, int show);
// Moves a device window to (x, y): unit 0 percent of the parent's smaller extent, 1 pixels; placement
// 1-4 the corner measured (1 lower left, 2 lower right, 3 upper right, 4 upper left).
void MOVDWI(int window, int x, int y, int unit, int placement);
// Gives a device window's client area a width and height (unit as for MOVDWI).
void RSZDWI(int window, int width, int height, int unit);
// Input mode of a device window (request 802).
void INPDWI(int window, int mode);
// Geometry of a device window: ni (0-80) integers and nr (0-40) reals.
void DATDWI(int window, std::span<int> integers, int ni, std::span<float> reals, int nr);
// A write request with the caller's code and data.
void WRITOL(int code, std::span<const int> integers, int ni, std::span<const float> reals, int nr);
// Waits for an event of one of the kinds (the list ends with -1; at most 20 are used), then reads its
// data into the arrays. Arrays stay unchanged when the device answers that no event came.
void INWAIT(float wait, std::span<const int> kinds, std::span<int> integers, int ni, std::span<float> reals, int nr);
// The window of the last event.
void READWI(int& window);

// The device-window worker of the first six routines: entry check with the routine's number, the
// instruction 2/s for the window with its data words, and the driver's status. failure: 1 when the
// routine could not run or the driver refused.
void KVDWIN(int routine, int window, int s, std::span<const int> data, int& failure);

}  // namespace pelhor

// Markers: the package positions the pen, tells the device the marker size and sends the marker type;
// the device draws the symbol.
#pragma once

namespace pelhor {

// Marker of type 0-255 at the current point (the current point does not move).
void MARKER(int type);
// Marker size, 0 or more, in user units; a negative size is refused with a warning.
void MSIZE(float size);
// The marker size.
void DATMAR(float& size);

}  // namespace pelhor

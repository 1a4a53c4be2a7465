// Colour: on direct-colour devices (capability bit 0) colour indices and RGB definitions pass through;
// on pen devices an index 0-7 selects a colour code from the device slot's table, and an RGB
// definition stores the code of the nearest of nine basic colours.
#pragma once

#include <span>

namespace pelhor {

// Selects colour index 0-32767 for what is drawn next.
void COTIND(int index);
// Defines colours first .. first+n-1 from intensities 0.0-1.0.
void COTRGB(int first, std::span<const float> red, std::span<const float> green, std::span<const float> blue, int n);

// The colour code of a red, green, blue triple (0-255 each), 0 when it is none of the nine.
int KVRGBC(int red, int green, int blue);
// The value when low <= value <= high; otherwise error 11 with severity 3 and value -9999.
float KVRNGR(float value, float low, float high);

}  // namespace pelhor

// Output of the file drivers: text staged in a buffer and handed to the device's channel as
// characters held one per word.
#pragma once

#include <string>

namespace pelhor {

// Writes the staged characters to the channel (nothing when it is negative) and empties the stage.
void write_staged(int channel, std::string& stage);

}  // namespace pelhor

// Screen driver (driver 57, device type 72): the package's instructions drawn into up to 30 device
// windows through the window layer (graphics/drivers/screen), with the input requests of the program's
// only interactive device: waits for events, reads and writes of input settings.
#pragma once

namespace pelhor {

void DRV57(int& function);

}  // namespace pelhor

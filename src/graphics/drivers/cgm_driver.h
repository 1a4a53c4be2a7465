// Driver 56, Computer Graphics Metafiles (device type 35) in the character, binary or clear-text
// encoding: a metafile picture from the open and from every device clear to the next, the end of the
// metafile at the last clear; attributes written at first need and then only when they change.
#pragma once

namespace pelhor {

void DRV56(int& function);
// Forgets the driver's state (for tests).
void cgm_reset();

}  // namespace pelhor

// Pictures: every drawing happens inside a picture segment on the current device. Pictures are not
// retained; their instructions go straight to the device.
#pragma once

namespace pelhor {

// Begins picture segment n (1 to 2^28 - 1) on the current device.
void BGNPIC(int n);
// Ends the open picture segment.
void ENDPIC();
// Ends the open picture (for ENDPIC and the entry check).
void KVENDP();
// Closes every open device, ending an open picture first (before a fatal stop).
void KVCLAL();

}  // namespace pelhor

// Driver 58, PostScript plot files (device type 90): the instruction stream becomes an encapsulated
// PostScript file of header comments, the prolog, pages and a trailer with the page count and the
// bounding box. Geometry is written in device units of 1/300 inch, reals in single precision.
#pragma once

namespace pelhor {

void DRV58(int& function);
// Forgets the driver's state (for tests).
void postscript_reset();

}  // namespace pelhor

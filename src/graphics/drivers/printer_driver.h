// Printer driver (driver 7, device type 6): the package's pictures printed on the default printer, one
// print document per page, by the screen driver's instruction interpreter with a state of its own drawing
// on a single surface, the page (graphics/drivers/screen/file_printer.h).
#pragma once

namespace pelhor {

void DRV07(int& function);

}  // namespace pelhor

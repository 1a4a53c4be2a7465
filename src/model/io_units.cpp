#include "model/io_units.h"

namespace pelhor {

IoUnits IOUNITS;

}  // namespace pelhor

#include "menus/later_computations.h"

#include "services/units.h"

namespace pelhor {

void computation_not_available(std::string_view name) {
    std::string line(1, ' ');
    line.append(name).append(": this computation is not yet available");
    unit_write(IOUNITS.units(2), line);
}

namespace {

void fail(std::string_view name, int& status) {
    computation_not_available(name);
    status = NOT_AVAILABLE;
}

}  // namespace

void STCUDA(const UnitList&, int, std::span<float>, std::span<const float, 6>, std::string&, std::string&,
            std::string&, int& status) {
    fail("STCUDA", status);
}
void DISTCA(const UnitList&, int, std::span<float>, std::string&, std::span<std::string>, std::span<const float, 6>,
            int& status) {
    fail("DISTCA", status);
}

}  // namespace pelhor

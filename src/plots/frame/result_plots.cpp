#include "plots/frame/result_plots.h"

#include "services/units.h"

namespace pelhor {

void PLTPRO(const UnitList& units, std::string&, int, int, std::span<const float>, std::span<const float>, int, int,
            int, std::span<const int>, int, float, float, int, int& status) {
    unit_write(units(2), " PLTPRO: this computation is not yet available");
    status = -1;
}

void PLTRES(float, const UnitList& units, std::string&, int, int, int, float, float, float, float,
            std::span<const float>, std::span<const float>, std::span<const float>, std::span<const float>, int,
            int& status) {
    unit_write(units(2), " PLTRES: this computation is not yet available");
    status = -1;
}

void PLTTEN(const UnitList& units, std::string&, float, std::span<const int>, std::span<const int>, int,
            std::span<const float>, std::span<const float>, std::span<const float>, float, float, int, int,
            std::span<float>, int) {
    unit_write(units(2), " PLTTEN: this computation is not yet available");
}

}  // namespace pelhor

#include "linestatics/line_data.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "services/format.h"
#include "services/units.h"

namespace pelhor {

namespace {

// normal: false for the in-plane component, true for the normal one.
void current_in_line_frame(int nlcur, std::span<const float> curvel, std::span<const float> curdir,
                           std::span<float> out, float alfa, float heading, int unit, int& status, bool normal) {
    if (nlcur < 0) {
        status = -1;
        unit_write(unit, fmt::X(5) + "NLCUR = " + fmt::I(nlcur, 6) + " MUST BE >= 0 ");
        unit_write(unit, fmt::X(5) + (normal ? "*** ERROR in routine CURLI2 ***, IERR= "
                                             : "*** ERROR IN ROUTINE CURLI1 ***, IERR= ") +
                             fmt::I(-1, 2));
        return;
    }
    const std::size_t levels =
        std::min({static_cast<std::size_t>(nlcur), curvel.size(), curdir.size(), out.size()});
    // global direction of the line from the fairlead towards the anchor
    const float a = heading + alfa;
    for (std::size_t k = 0; k < levels; ++k)
        out[k] = normal ? curvel[k] * std::sin(curdir[k] - a) : curvel[k] * std::cos(a - curdir[k]);
}

}  // namespace

void CURLI1(int nlcur, std::span<const float> curvel, std::span<const float> curdir, std::span<float> out,
            float alfa, float heading, int unit, int& status) {
    current_in_line_frame(nlcur, curvel, curdir, out, alfa, heading, unit, status, false);
}

void CURLI2(int nlcur, std::span<const float> curvel, std::span<const float> curdir, std::span<float> out,
            float alfa, float heading, int unit, int& status) {
    current_in_line_frame(nlcur, curvel, curdir, out, alfa, heading, unit, status, true);
}

}  // namespace pelhor

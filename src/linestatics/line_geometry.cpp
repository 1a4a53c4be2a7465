/*
 * Turns a fairlead into global axes and measures from there to the anchor, and answers lookups on
 * line numbers; the reference depth is the one value kept between calls.
 */
#include "linestatics/line_geometry.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>

#include "model/system_data.h"
#include "numerics/geometry.h"
#include "services/format.h"
#include "services/units.h"

namespace pelhor {

namespace {
float reference_x3 = 0.0f;
constexpr float pi = PI_F;
}  // namespace

void set_reference_vertical_position(float x3) { reference_x3 = x3; }
float reference_vertical_position() { return reference_x3; }

int ANDIST_D(std::span<const float> fairlead, std::span<const float> position, std::span<const float> anchor,
             float& xl, float& direction, float& zl) {
    assert(fairlead.size() >= 3 && anchor.size() >= 3);
    float d1, d2;
    std::array<float, 3> r{};
    if (position.size() == 3) {
        ROTANG(r, fairlead.first(3), position[2]);
        d1 = anchor[0] - r[0] - position[0];
        d2 = anchor[1] - r[1] - position[1];
        // Heading alone leaves the fairlead's z unchanged, so the unrotated value serves: anchor
        // 300, fairlead 10 and reference 2 give 288.
        zl = anchor[2] - fairlead[2] - reference_x3;
    } else if (position.size() == 6) {
        VESPTR(r, fairlead.first(3), position[3], position[4], position[5]);
        d1 = anchor[0] - r[0] - position[0];
        d2 = anchor[1] - r[1] - position[1];
        zl = anchor[2] - r[2] - position[2];
    } else {
        // Leaves before xl and direction are written, so the caller must test the status first.
        return -1;
    }
    direction = ANGVEC(pi, d2, d1);
    xl = std::sqrt(d1 * d1 + d2 * d2);
    return 0;
}

bool LINCFG(int line) {
    // The type belongs to the characteristic, not the line, so lines sharing one get the same
    // answer.
    const int type = MOORING_DAT.linpty(MOORING_DAT.lichar(line));
    return type == 2 || type == 3;
}

int LOCLIN(int line, int n, std::span<const int> list, int print, int unit) {
    // a count beyond the list is held to the list
    n = std::min(n, static_cast<int>(list.size()));
    // With n zero or negative the loop is skipped and the line counts as missing; for duplicates,
    // 7 in (4, 7, 7) gives 2.
    for (int k = 1; k <= n; ++k)
        if (list[k - 1] == line) return k;
    if (print == 1) {
        unit_write(unit, "");
        unit_write(unit, "");
        unit_write(unit, fmt::X(5) + "* Line" + fmt::I(line, 3) + " does not exist");
        unit_write(unit, "");
    }
    return 0;
}

}  // namespace pelhor

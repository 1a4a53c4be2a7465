#include "linestatics/line_initialisation.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>
#include <new>
#include <string>
#include <vector>

#include "linestatics/line_geometry.h"
#include "linestatics/linestatic_lookup.h"
#include "model/error_reporter.h"
#include "model/line_characteristic.h"
#include "model/system_data.h"
#include "numerics/geometry.h"
#include "services/format.h"

namespace pelhor {

namespace {

// The line's characteristic, fetched whole for one initialisation.
struct FetchedCharacteristic {
    std::vector<float> zl;
    FArray<float> xl, t, tx, ty, tz, tanch, susp;
    int np = 0, nv = 0;
};

// A length truncated to an integer for a message; a value no integer field can show (huge or not a
// number) becomes one that overflows the field, so the field shows asterisks.
long long truncated(float v) {
    if (!(std::fabs(v) < 1.0e15f)) return 1000000000000000LL;
    return static_cast<long long>(v);
}

void warn(int number, const std::string& first, const std::string& second, int unit) {
    const std::array<std::string, 2> lines{first, second};
    PELERR("LININI", number, lines, SEV_WARNING, unit);
}

}  // namespace

int LININI(int line, int inilin, float& alfa, float& tens, float& th, float& tn, float& tv, float& xhor,
           float& susp, float& tanch, std::span<const float> fairlead, std::span<float> anchor, float xwinch,
           std::span<const float> position, int unit) {
    assert(fairlead.size() >= 3 && anchor.size() >= 3 && position.size() >= 6);
    if (inilin < 1 || inilin > 3) {
        // list-directed: the value after a leading blank
        const std::array<std::string, 2> lines{"Wrong value of INILIN: " + fmt::I(inilin, 12), ""};
        PELERR("LININI", 5, lines, SEV_ERROR, unit);
        return 1;
    }

    MooringDat& m = MOORING_DAT;
    const int c = m.lichar(line);
    FetchedCharacteristic ch;
    // Counts beyond the tables come only from bad data; the fetch never reads past them.
    ch.np = std::clamp(m.npocha(c), 0, MAX_TABLE_POINTS);
    ch.nv = std::clamp(m.nvl(c), 1, MAX_VERTICAL_LEVELS);
    try {
        ch.zl.assign(static_cast<std::size_t>(ch.nv), 0.0f);
        for (FArray<float>* a : {&ch.xl, &ch.t, &ch.tx, &ch.ty, &ch.tz, &ch.tanch, &ch.susp}) a->resize(ch.np, ch.nv);
    } catch (const std::bad_alloc&) {
        const std::array<std::string, 2> lines{"Allocation error, STAT =" + fmt::I(1, 12), ""};
        PELERR("LININI", 3, lines, SEV_ERROR, unit);
        return -1;
    }
    get_characteristic(line, ch.zl, &ch.xl, &ch.t, &ch.tx, &ch.ty, &ch.tz, &ch.tanch, &ch.susp);

    const float heading = position[5];
    float zl = 0.0f;
    float theta = 0.0f;
    float distance = xhor;
    std::array<float, 3> r{};
    if (inilin == 1 || inilin == 2) {
        // The fairlead offset in global directions and its depth below the anchor.
        VESPTR(r, fairlead.first(3), position[3], position[4], heading);
        zl = anchor[2] - r[2] - position[2];
    } else {
        const int status = ANDIST_D(fairlead.first(3), position.first(6), anchor.first(3), distance, theta, zl);
        if (status < 0) return status;
    }

    // Look up: by tension for mode 1, by distance less the winch run otherwise.
    float y = 0, cx = 0, cy = 0, cz = 0, s = 0, a = 0;
    int outside = 0;
    const float key = inilin == 1 ? tens : distance - xwinch;
    const int status =
        inilin == 1
            ? XLZLTEN(3, key, zl, ch.xl, ch.tx, ch.ty, ch.tz, ch.susp, ch.tanch, ch.t, ch.np, ch.zl, ch.nv, y, cx, cy,
                      cz, s, a, outside, unit)
            : XLZLTEN(3, key, zl, ch.t, ch.tx, ch.ty, ch.tz, ch.susp, ch.tanch, ch.xl, ch.np, ch.zl, ch.nv, y, cx, cy,
                      cz, s, a, outside, unit);
    if (status < 0) return status;
    // a table given point by point is placed at the distance where the distance look-up gives the
    // tension back, with the state there (the look-up by tension is not its inverse)
    float x = 0.0f;
    if (inilin == 1 && m.linpty(c) == 1 &&
        distance_of_tension(key, zl, ch.t, ch.xl, ch.np, ch.zl, ch.nv, x, unit)) {
        int beyond = 0;
        float t = 0.0f;
        if (XLZLTEN(3, x, zl, ch.t, ch.tx, ch.ty, ch.tz, ch.susp, ch.tanch, ch.xl, ch.np, ch.zl, ch.nv, t, cx, cy, cz,
                    s, a, beyond, unit) < 0)
            return -1;
        y = x;
    }

    th = cx;
    tn = cy;
    tv = cz;
    susp = s;
    tanch = a;
    if (inilin == 1) {
        xhor = y + xwinch;
    } else {
        tens = y;
    }
    if (inilin == 3) {
        xhor = distance;
        alfa = theta - heading;
    } else {
        // The anchor along the line's global direction; its depth stays as given.
        theta = ANGPI(heading + alfa);
        anchor[0] = r[0] + position[0] + xhor * std::cos(theta);
        anchor[1] = r[1] + position[1] + xhor * std::sin(theta);
    }

    if (outside == 1) {
        if (inilin == 1) {
            warn(1, "Pretension of line" + fmt::I(line, 3) + " outside allowable range", "", unit);
        } else {
            warn(2,
                 "Line" + fmt::I(line, 3) + ": Horizontal distance (" + fmt::I(truncated(key), 6) +
                     " m ) to anchor outside tabulated range",
                 "[" + fmt::I(truncated(ch.xl(1, 1)), 6) + "," +
                     fmt::I(truncated(ch.xl(ch.np, 1)), 6) + "]",
                 unit);
        }
    }
    return 0;
}

}  // namespace pelhor

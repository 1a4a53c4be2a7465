/*
 * Sums the pull of the listed intact lines on the vessel, going for each from geometry to table
 * look-up to vessel axes. Distances and directions go into the shared MOORING_DAT as the loop
 * runs, but tensions wait in a local list until every line has succeeded. LineStateKeeper brackets
 * evaluations whose traces in that shared state must not remain.
 */
#include "statics/mooring_force.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>

#include "linestatics/line_geometry.h"
#include "linestatics/linestatic_lookup.h"
#include "model/error_reporter.h"
#include "model/line_characteristic.h"
#include "model/system_data.h"
#include "model/vessel_data.h"
#include "numerics/geometry.h"

namespace pelhor {

void FMMOOR(std::span<const float> position, std::span<float> force, int unit, int& status,
            std::span<float> tensions) {
    MooringDat& m = MOORING_DAT;
    const bool six = position.size() == 6;
    const float heading = six ? position[5] : position.size() >= 3 ? position[2] : 0.0f;
    assert(force.size() >= (six ? 6u : 3u));
    std::fill(force.begin(), force.end(), 0.0f);

    // single-level tables take no part in the fairleads' vertical motion: say so once
    if (six && VESSEL_DAT.DOF6 != 0) note_single_level_lines("FMMOOR");
    // The clamp keeps the list places within the local tension array.
    const int count = std::clamp(SYSDIM.lines_in_use, 0, MAX_LINES);
    std::array<float, MAX_LINES> tension{};  // per place in the line list
    for (int i = 1; i <= count; ++i) {
        const int j = m.line_list(i);
        float& t = tension[static_cast<std::size_t>(i - 1)];
        t = 0.0f;
        if (m.intact(j) == 0) continue;
        const int c = m.lichar(j);
        // Horizontal coordinates belong to the line, vertical ones to its characteristic c, so
        // lines with the same characteristic share them.
        const std::array<float, 3> p{m.tpx1(j), m.tpx2(j), m.tpx3(c)};
        const std::array<float, 3> a{m.x1ganc(j), m.x2ganc(j), m.x3ganc(c)};
        float d = 0.0f, z = 0.0f;
        status = ANDIST_D(p, position, a, m.xhor(j), d, z);
        if (status < 0) {
            PELERR("FMMOOR", 1, "Error in ANDIST_D. Wrong number of DOFS", SEV_ERROR, unit);
            return;
        }
        std::array<float, 3> tv{};
        // Winch run is taken off the distance: 1020 m with 20 m run out is looked up as 1000 m.
        GET_LINESTATIC_FROM_DISTANCE(j, m.xhor(j) - m.xwinch(j), z, &t, tv);
        // This is a program-wide flag, so one left raised by earlier work would also stop the loop
        // here; callers clear it beforehand and test it afterwards, as status stays 0.
        if (ERRGET() != 0) return;
        // The line force in vessel axes: in-plane and normal components turned by the line direction.
        m.alfa(j) = d - heading;
        const float ca = std::cos(m.alfa(j));
        const float sa = std::sin(m.alfa(j));
        // At alfa = 90 degrees the in-plane component tv[0] acts wholly along y.
        const std::array<float, 3> f{ca * tv[0] - sa * tv[1], ca * tv[1] + sa * tv[0], tv[2]};
        if (six) {
            std::array<float, 3> g{}, mom{};
            // Yaw is already in alfa, so only roll and pitch remain. The moment is taken from the
            // tilted force, so this must come first.
            TILTRO(g, f, position[3], position[4]);
            CROSS3(p, g, mom);
            for (int k = 0; k < 3; ++k) {
                force[k] += g[k];
                force[k + 3] += mom[k];
            }
        } else {
            force[0] += f[0];
            force[1] += f[1];
            // A fairlead at (30, 10) with force (100, 200) gives 30 * 200 - 10 * 100 = 5000.
            force[2] += m.tpx1(j) * f[1] - m.tpx2(j) * f[0];
        }
    }
    for (int i = 1; i <= count; ++i) {
        const int j = m.line_list(i);
        if (m.intact(j) == 1) m.tens(j) = tension[static_cast<std::size_t>(i - 1)];
    }
    if (!tensions.empty()) {
        for (int i = 1; i <= count; ++i) {
            const int j = m.line_list(i);
            assert(j >= 1 && j <= static_cast<int>(tensions.size()));
            float& e = tensions[static_cast<std::size_t>(j - 1)];
            e = tension[static_cast<std::size_t>(i - 1)];
            if (m.intact(j) == 0) e = 0.0f;
        }
    }
}

LineStateKeeper::LineStateKeeper() {
    MooringDat& m = MOORING_DAT;
    for (int j = 1; j <= MAX_LINES; ++j) {
        const auto k = static_cast<std::size_t>(j - 1);
        xhor_[k] = m.xhor(j);
        alfa_[k] = m.alfa(j);
        tens_[k] = m.tens(j);
    }
}

// Runs on early returns too, so a failed evaluation is also undone.
LineStateKeeper::~LineStateKeeper() {
    MooringDat& m = MOORING_DAT;
    for (int j = 1; j <= MAX_LINES; ++j) {
        const auto k = static_cast<std::size_t>(j - 1);
        m.xhor(j) = xhor_[k];
        m.alfa(j) = alfa_[k];
        m.tens(j) = tens_[k];
    }
}

}  // namespace pelhor

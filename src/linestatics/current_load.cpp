/*
 * Finds the drag of a current on a computed line across its vertical plane, and the part of it
 * that the fairlead carries. CURFONO drives the work: going up from the anchor, it sums buoy drag
 * from CURBUO and element drag from CURLINO, each as a force and a moment about the touch-down
 * node, then divides the moment by the distance to the fairlead. One node counter runs through the
 * segments and must also pass skipped elements, or later segments would read the wrong nodes.
 * CURV1V2 supplies the speeds between profile levels, and CURANG only warns about the result.
 */
#include "linestatics/current_load.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>

#include "numerics/geometry.h"
#include "numerics/interpolation.h"
#include "services/format.h"
#include "services/units.h"

namespace pelhor {

namespace {
constexpr int MAX_PROFILE = 200;  // levels of the speed work table
}

void CURV1V2(std::span<const float> zlev, std::span<const float> v1, std::span<const float> v2, int ncur, float z,
             float& v1_out, float& v2_out, int& status, int unit) {
    v1_out = v2_out = 0.0f;
    // The count is cut to the shortest span and to the speed table, so levels past the 200th are
    // ignored and the 200th then acts as the end of the profile.
    ncur = std::min({ncur, MAX_PROFILE, static_cast<int>(zlev.size()), static_cast<int>(v1.size()),
                     static_cast<int>(v2.size())});
    if (ncur < 1) return;
    if (ncur == 1) {
        // A single level answers only at exactly its own height, so a caller that wants a uniform
        // current reads the speeds directly, as CURLINO does.
        if (z != zlev[0]) return;
        status = 0;
        v1_out = v1[0];
        v2_out = v2[0];
        return;
    }
    const float first = zlev[0], last = zlev[static_cast<std::size_t>(ncur - 1)];
    const bool increasing = zlev[0] < zlev[1];
    if (increasing ? (z < first || z > last) : (z > first || z < last)) return;
    status = 0;
    if (z == last) {
        // the end level itself (the interpolation gives its outside value there)
        v1_out = v1[static_cast<std::size_t>(ncur - 1)];
        v2_out = v2[static_cast<std::size_t>(ncur - 1)];
        return;
    }
    std::array<float, MAX_PROFILE> speed{};
    for (int i = 0; i < ncur; ++i) speed[i] = std::sqrt(v1[i] * v1[i] + v2[i] * v2[i]);
    float s = 0, a = 0, b = 0;
    int e1 = 0, e2 = 0, e3 = 0;
    LINEEX(zlev, std::span<const float>(speed.data(), static_cast<std::size_t>(ncur)), ncur, z, 0, 0, 3, 3, s, e1, unit);
    LINEEX(zlev, v1, ncur, z, 0, 0, 3, 3, a, e2, unit);
    LINEEX(zlev, v2, ncur, z, 0, 0, 3, 3, b, e3, unit);
    if (e1 != 0 || e2 != 0 || e3 != 0) {
        unit_write(unit, "** Error in routine CURV1V2 **");
        status = -1;
        return;
    }
    // The direction follows the interpolated components, the speed the interpolated speeds.
    const float m = std::sqrt(a * a + b * b);
    // With (1, 0) at one level and (0, 1) at the next, the midpoint components are 0.5 and 0.5, of
    // length 0.707, while the interpolated speed is 1, so both become 0.707. Opposed currents that
    // cancel have no direction to scale and stay near zero.
    if (m >= 1.0e-10f) {
        a = a / m * s;
        b = b / m * s;
    }
    v1_out = a;
    v2_out = b;
}

void CURLINO(float cdn, float dia, float rho, float sleng, int nel, int ncur, std::span<const float> v1,
             std::span<const float> v2, std::span<const float> zlev, const FArray<float>& coords, int iarm,
             int& counter, int ref, float& force, float& moment, int unit) {
    force = 0.0f;
    moment = 0.0f;
    if (nel < 1 || ncur < 1) {
        // The counter still passes this segment's elements, so the next segment starts at its own
        // first node.
        counter += std::max(nel, 0);
        return;
    }
    const float dl = sleng / static_cast<float>(nel);
    const float factor = cdn * 0.5f * dl * rho * dia;
    float v1c = v1[0], v2c = v2[0];
    for (int e = 1; e <= nel; ++e) {
        const int na = counter + 1, nb = counter + 2;
        ++counter;
        if (na < ref) continue;
        const float za = coords(3, na), zb = coords(3, nb);
        float f = 1.0f;
        if (za <= 0 && zb <= 0) continue;
        // The wetted share of an element that crosses the surface: end depths -1 and 3 give 3 / 4
        // = 0.75.
        if (za <= 0) f = zb / (zb - za);
        else if (zb <= 0) f = za / (za - zb);
        if (ncur > 1) {
            // a node above the surface counts just below it when the other is submerged
            const float d1 = za <= 0 ? 0.001f : za, d2 = zb <= 0 ? 0.001f : zb;
            float a1 = 0, b1 = 0, a2 = 0, b2 = 0;
            int s1 = 0, s2 = 0;
            CURV1V2(zlev, v1, v2, ncur, d1, a1, b1, s1, unit);
            CURV1V2(zlev, v1, v2, ncur, d2, a2, b2, s2, unit);
            // An end outside the profile leaves its status at 0 and counts as zero speed, so only
            // a failed interpolation stops here.
            if (s1 != 0 || s2 != 0) {
                unit_write(unit, "** Error in routine CURLINO **");
                return;
            }
            v1c = 0.5f * (a1 + a2);
            v2c = 0.5f * (b1 + b2);
        }
        const float dx = coords(1, nb) - coords(1, na), dz = zb - za;
        // The floor of a third of the element length keeps the division below finite when two
        // nodes coincide.
        const float ds2 = std::max(dx * dx + dz * dz, (dl / 3) * (dl / 3));
        // each element's drag with its own normal current speed
        const float fe = std::sqrt(v2c * v2c + v1c * v1c * dx * dx / ds2) * f * v2c * factor;
        force += fe;
        // The arm runs from the reference node to the element's middle and keeps its sign, because
        // CURFONO divides by a distance with the same sign.
        moment += fe * (0.5f * (coords(iarm, na) + coords(iarm, nb)) - coords(iarm, ref));
    }
}

void CURBUO(float cdh, int ncur, std::span<const float> v2, std::span<const float> zlev, const FArray<float>& coords,
            int node, int ref, int iarm, float& force, float& moment, int unit) {
    force = moment = 0.0f;
    if (ncur < 1) return;
    float v = v2[0];
    if (ncur > 1) {
        int err = 0;
        LINEEX(zlev, v2, ncur, coords(3, node), 0, 0, 3, 3, v, err, unit);
        if (err != 0) v = 0;
    }
    // Multiplying by the absolute speed keeps the direction: -0.5 m/s with cdh 1000 gives -250 N.
    force = std::fabs(v) * v * cdh;
    moment = force * (coords(iarm, node) - coords(iarm, ref));
}

void CURFONO(float rho, std::span<const NormalCurrentSegment> segments, std::span<const float> buoy_cdh, int ref,
             int ncur, std::span<const float> v1, std::span<const float> v2, std::span<const float> zlev,
             const FArray<float>& coords, float& fy, float& f_top, int unit) {
    // A touch-down node of 0 means nothing lies on the bed, and moments are then taken about the
    // anchor, node 1.
    const int r = std::max(ref, 1);
    int top = 1;
    for (const auto& s : segments) top += s.nel;
    // The longer of the two spans becomes the arm, so a steep line is not divided by a tiny
    // horizontal distance: spans of 800 m across and 300 m down give 1.
    const int iarm =
        std::fabs(coords(3, top) - coords(3, r)) <= std::fabs(coords(1, top) - coords(1, r)) ? 1 : 3;
    fy = 0;
    float moment = 0;
    int counter = 0;
    for (const auto& s : segments) {
        float f = 0, m = 0;
        // a buoy or clump at a node below the reference node lies on the bed behind the touch-down, as
        // the elements skipped there do: the bed takes its drag, which would otherwise pull the share at
        // the fairlead back by its moment about the touch-down
        if (s.ibuoy > 0 && s.ibuoy <= static_cast<int>(buoy_cdh.size()) && counter + 1 >= r) {
            CURBUO(buoy_cdh[static_cast<std::size_t>(s.ibuoy - 1)], ncur, v2, zlev, coords, counter + 1, r, iarm, f,
                   m, unit);
            fy += f;
            moment += m;
        }
        CURLINO(s.cdn, s.dia, rho, s.sleng, s.nel, ncur, v1, v2, zlev, coords, iarm, counter, r, f, m, unit);
        fy += f;
        moment += m;
    }
    auto warning_head = [&] {
        unit_write(unit, " *** WARNING from routine CURFONO ***");
        unit_write(unit, "  Calculation of current force normal to line plane");
        unit_write(unit, "  Force at fairlead is estimated by dividing current ");
        unit_write(unit, "  moment with X or Z distance. IARM =" + fmt::I(iarm, 3));
    };
    float d = coords(iarm, top) - coords(iarm, r);
    // Since the longer span was chosen, this happens only when both spans are under 1 m.
    if (std::fabs(d) < 1.0f) {
        warning_head();
        unit_write(unit, " Vert. distance =" + fmt::E(d, 12, 6) + " adjusted to +- 1");
        d = d < 0 ? -1.0f : 1.0f;
    }
    // A drag of 1000 N spread evenly along a straight line acts halfway, so the fairlead gets 500
    // N.
    f_top = moment / d;
    // Currents that turn round with depth can do this: 100 N at 0.9 of the span and -90 N at 0.1
    // total 10 N, but the moment gives 81 N, so 5 N is used.
    if (std::fabs(fy) < std::fabs(f_top)) {
        warning_head();
        unit_write(unit, "          Current force at top end : " + fmt::E(f_top, 13, 6));
        unit_write(unit, " is larger than total current force: " + fmt::E(fy, 13, 6));
        unit_write(unit, " Force at top end is set to  : " + fmt::E(fy / 2, 13, 6) + " N");
        f_top = fy / 2;
    }
}

void CURANG(float normal_force, float plane_force, int unit) {
    // The forces are left as they are: 200 N across 1000 N in plane is 11.3 degrees and warns, 100
    // N is 5.7 and does not.
    const float angle = ATAN2G(normal_force, plane_force) * 57.3f;
    if (std::fabs(angle) <= 10.0f) return;
    unit_write(unit, " ****** WARNING ******");
    unit_write(unit, " Current force on a mooring line is computed in a simplified way");
    unit_write(unit, " Current forces IN and NORMAL to the line plane are computed separately");
    unit_write(unit, " COMPUTED FORCES AT UPPER END OF LINE:");
    unit_write(unit, " Total force in line plane       FL :" + fmt::E(plane_force / 1000, 13, 6) + " kN");
    unit_write(unit, " Hor. force normal to line plane FY :" + fmt::E(normal_force / 1000, 13, 6) + " kN");
    unit_write(unit, " Angle between forces FL and FY : " + fmt::F(angle, 6, 1) + " deg.");
    unit_write(unit, " is larger than TEST ANGLE      : " + fmt::F(10.0, 6, 1) + " deg.");
}

}  // namespace pelhor

/*
 * Carries a line's position, tension and angle across one segment, from the end already known to
 * the other. CURSEG does this for a flexible segment, element by element, each one starting from
 * the tension and direction the last one ended with; RIGEL2 treats a stiff segment as one straight
 * bar and looks for the angle at which it balances. Both read the start node from the shared node
 * arrays of the line, so its position and tension must be set first, and both overwrite the nodes
 * beyond it. With idir -1 they run towards the anchor, with +1 towards the fairlead.
 */
#include "linestatics/current_segment.h"

#include <algorithm>
#include <cmath>

#include "linestatics/catenary_element.h"
#include "linestatics/current_load.h"
#include "numerics/geometry.h"
#include "numerics/interpolation.h"
#include "services/format.h"
#include "services/units.h"

namespace pelhor {

namespace {

// Local node 1 is the segment's anchor end and nsel + 1 its fairlead end: with iel1 11, local node
// 3 is line node 13.
int node_of(const CatenarySegment& s, int l) { return s.iel1 + l - 1; }

}  // namespace

void segment_strain(const CatenarySegment& s, float T, float& eps, float& ea) {
    if (s.iea <= 1) {
        ea = s.ea();
        eps = T / ea;
        return;
    }
    TABINT(s.force, s.strain, s.iea, T, 0, 0, 3, 1, eps);
    // The secant stiffness, with which T / ea gives back the table's strain at this tension: 1e6 N
    // at strain 0.002 gives 5e8 N. Where the strain is not positive, the huge value makes the
    // element practically inextensible.
    ea = eps > 0 ? T / eps : 1.0e20f;
}

namespace {

// The current of an element between heights z1 and z2: the mean of the profile at both ends, an end
// above the surface taken just below it when the other is submerged.
void element_current(const CatenaryCurrent& c, float z1, float z2, float zsurf, float& v1, float& v2, int unit) {
    if ((z1 > zsurf) != (z2 > zsurf)) {
        // The substitute height lies just under the surface only because the solver frame has the
        // water surface at Z 0.
        if (z1 > zsurf) z1 = -0.001f;
        else z2 = -0.001f;
    }
    float a1 = 0, b1 = 0, a2 = 0, b2 = 0;
    int st = 0;
    CURV1V2(c.z, c.v1, c.v2, c.ncur, z1, a1, b1, st, unit);
    CURV1V2(c.z, c.v1, c.v2, c.ncur, z2, a2, b2, st, unit);
    // An end outside the profile contributes zero speed, so an element with 1 m/s at one end and
    // the other end beyond the last level gets 0.5.
    v1 = 0.5f * (a1 + a2);
    v2 = 0.5f * (b1 + b2);
}

}  // namespace

int CURSEG(const CatenarySegment& s, float zsurf, const CatenaryCurrent& current, float start_angle, int idir,
           const CurrentSegmentControls& c, CatenaryLine& line, float& end_angle, float& stretched,
           int& failing_element, int message_flag, int unit) {
    stretched = 0.0f;
    const int nsel = s.nsel();
    const float sseg = s.slgth;
    // The negated comparisons also turn away NaN; the stiffness is checked only where it is a
    // constant.
    if (!(sseg > 0) || nsel <= 0 || (s.iea == 1 && !(s.ea() > 0))) {
        unit_write(unit, "** Error in routine CURSEG **");
        unit_write(unit, "IMPOSSIBLE INPUT DATA :");
        unit_write(unit, "SSEG   = " + fmt::E(sseg, 14, 8));
        unit_write(unit, "NSEL   = " + fmt::I(nsel, 5));
        unit_write(unit, "NEA    = " + fmt::I(s.iea, 5));
        unit_write(unit, "EA     = " + fmt::E(s.ea(), 14, 8));
        return -2;
    }
    const int noint = std::max(c.noint, 1);
    const float tol = std::fabs(c.angtol);
    const float dl = sseg / static_cast<float>(nsel);
    float v1c = current.ncur >= 1 ? current.v1[0] : 0.0f;
    float v2c = current.ncur >= 1 ? current.v2[0] : 0.0f;
    const int start = idir == -1 ? nsel + 1 : 1;
    const int gs = node_of(s, start);
    float a = start_angle;
    if (c.store_angles) line.angle(gs) = a;
    // The previous shot's position of the current node is kept apart, because the march overwrites
    // it before the chord to the next old node is formed.
    float prev_x = line.x(gs), prev_z = line.z(gs);
    const float zstart = line.z(gs);
    float eps = 0, ea = 0;
    segment_strain(s, line.tension(gs), eps, ea);
    // Stretched length at the start tension, the farthest the segment can reach up or down: from Z
    // 20 with 15 m it stays above the surface whatever its shape, and from Z -50 with 40 m it
    // stays below.
    const float ls = (1.0f + eps) * sseg;
    const bool all_above = zsurf <= zstart - ls;
    const bool all_below = zstart + ls < zsurf;

    int status = 0;
    int l = start;
    for (int e = 1; e <= nsel; ++e) {
        const int gc = node_of(s, l);
        const int gn = node_of(s, l + idir);
        const float x0 = line.x(gc), z0 = line.z(gc);
        const float T1 = line.tension(gc);
        if (!(T1 > 0.0f)) {
            // an element without tension has no catenary: no solution at this tension
            status = -10;
            failing_element = l;
            break;
        }
        if (s.iea > 1) segment_strain(s, T1, eps, ea);
        float T2 = 0, S = 0, xn = 0, zn = 0, ae = 0;
        bool in_water = !all_above;
        if (in_water) {
            float r = a;
            if (c.chord == 1) {
                // The chord this element had in the previous shot; line.x(gn) and line.z(gn) still
                // hold that shot's values here.
                r = std::atan2(line.x(gn) - prev_x, line.z(gn) - prev_z);
                prev_x = line.x(gn);
                prev_z = line.z(gn);
            }
            // Turns the trial direction by half of what the submerged weight bends the element:
            // 1000 N/m over 10 m at 1e5 N on a horizontal element gives 0.05 rad.
            if (c.weight_correction == 1) r = r - std::sin(r) * (s.W - s.B) / 2 * dl / T1;
            // The speed is taken once, at the end height the trial direction predicts, and stays
            // fixed through the iterations below.
            if (current.ncur > 1) element_current(current, z0, z0 + std::cos(r) * dl, zsurf, v1c, v2c, unit);
            float d_prev = 0;
            for (int it = 1; it <= noint; ++it) {
                const float f = all_below ? 1.0f : submerged_fraction(z0, r, dl, zsurf);
                // An element this little submerged is solved as hanging in air, even if an earlier
                // iteration found it wet.
                if (f <= 0.0001f) {
                    in_water = false;
                    break;
                }
                const float sr = std::sin(r), cr = std::cos(r);
                const float wn = s.W - f * s.B;
                const float qt = f * s.cdlf * std::fabs(v1c * sr) * v1c * sr - wn * cr;
                const float qnw = wn * sr;
                // Drag follows the full speed across the element, so a current normal to the plane
                // raises the in-plane part: on a vertical element, 0.6 in plane and 0.8 across
                // give 1.0 x 0.6 = 0.6 instead of 0.36.
                const float qnd = std::sqrt(v2c * v2c + (v1c * cr) * (v1c * cr)) * f * s.cdnf * v1c * cr;
                float chord = 0, chord_angle = 0;
                if (c.element_model == 2) {
                    CATROT(a, T1, dl, qt, qnw + qnd, r, ea, chord, chord_angle, ae, T2, S);
                } else if (const int es = CABEL1(a, T1, dl, qt, qnw, qnd, ea, c.element_model, chord, chord_angle,
                                                 ae, T2, S);
                           es != 0) {
                    status = es;
                    failing_element = l;
                    break;
                }
                const auto p = PNTDIR(x0, z0, chord_angle, chord);
                xn = p[0];
                zn = p[1];
                const float d = std::fabs(ANGDIF(r, chord_angle));
                // Besides meeting the tolerance, the loop ends when the mismatch stops shrinking
                // and is within 2 degrees. When noint runs out, the last result is used without an
                // error.
                if (d <= tol || (it >= 2 && d_prev <= d && d <= 0.034906585f)) break;
                d_prev = d;
                r = chord_angle;
            }
            if (status != 0) break;
        }
        if (!in_water) {
            float t1 = 0, H2, V2, X, Z;
            // In air only the dry weight acts, and the angle at the far end comes from the
            // direction of the end force.
            CATELE(t1, -T1 * std::sin(a), -T1 * std::cos(a), s.W, dl, ea, T2, H2, V2, X, Z, S);
            xn = x0 + X;
            zn = z0 + Z;
            ae = std::atan2(H2, V2);
        }
        // Tested before the node is written, so NaN or infinity never enters the node arrays from
        // here.
        if (!std::isfinite(T2) || !std::isfinite(xn) || !std::isfinite(zn)) {
            status = -10;
            failing_element = l;
            break;
        }
        line.tension(gn) = T2;
        line.x(gn) = xn;
        line.y(gn) = 0.0f;
        line.z(gn) = zn;
        if (c.store_angles) line.angle(gn) = ae;
        a = ae;
        stretched += S;
        l += idir;
    }
    if (status == 0) {
        end_angle = a;
        return 0;
    }
    // Codes of -10 and below mean no solution at this tension, which a search may meet often, so
    // they are printed only on request; any other failure is printed and returned as -1.
    if (message_flag == 1 || status > -10) {
        unit_write(unit, "** Error in routine CURSEG **");
        unit_write(unit, "ERROR IN CATENARY CALCULATIONS FOR LOCAL ELEMENT NO : " + fmt::I(failing_element, 8));
        unit_write(unit, " CURSEG PARAMETERS BY ERROR RETURN FROM ROUTINE CABEL1");
        unit_write(unit, "NCUR   = " + fmt::I(current.ncur, 8));
        unit_write(unit, "NOINT  = " + fmt::I(noint, 8));
        unit_write(unit, "INT    = " + fmt::I(0, 8));
        unit_write(unit, "IDIR   = " + fmt::I(idir, 8));
        unit_write(unit, "SSEG   = " + fmt::E(sseg, 14, 6));
        unit_write(unit, "ESSEG  = " + fmt::E(ls, 14, 6));
        unit_write(unit, "Z1SEG  = " + fmt::E(zstart, 14, 6));
        unit_write(unit, "V1     = " + fmt::E(v1c, 14, 6));
        unit_write(unit, "ZSURF  = " + fmt::E(zsurf, 14, 6));
    }
    return status <= -10 ? status : -1;
}

// Finds the bar angle at which the moment about its far end vanishes, then gets the far tension
// and direction from the force balance. alfco is the start guess on entry and the angle found on
// success; node angles are not written.
int RIGEL2(const CatenarySegment& s, CatenaryLine& line, float at1, float alim, int maxint,
           const CatenaryCurrent& current, int idir, float& alfco, float& end_angle, int& iterations, float& error,
           int message_flag, int unit) {
    const float sseg = s.slgth;
    const int nsel = s.nsel();
    if (!(sseg > 0) || nsel <= 0) {
        unit_write(unit, "** Error in routine RIGEL2 **");
        unit_write(unit, "IMPOSSIBLE INPUT DATA :");
        unit_write(unit, "SSEG   = " + fmt::E(sseg, 14, 8));
        unit_write(unit, "NSEL   = " + fmt::I(nsel, 5));
        return -1;
    }
    // The whole buoyancy is deducted, so the bar counts as fully submerged.
    const float wn = s.W - s.B;
    const float dl = sseg / static_cast<float>(nsel);
    float v1c = current.ncur >= 1 ? current.v1[0] : 0.0f;
    float v2c = current.ncur >= 1 ? current.v2[0] : 0.0f;
    const int start = idir == -1 ? nsel + 1 : 1;
    const int gs = node_of(s, start);
    const float T1 = line.tension(gs), Z1 = line.z(gs);
    // The start tension acts over the full length, the weight and the drag over half of it. With
    // T1 10000 N at 90 degrees, a submerged weight of 2000 N and no current, the balance is 10000
    // cos = 1000 sin, or 84.3 degrees.
    auto moment = [&](float alpha) {
        const float ca = std::cos(alpha), sa = std::sin(alpha);
        return sseg * (T1 * std::sin(at1) * ca - (T1 * std::cos(at1) + wn * sseg / 2) * sa -
                       (sseg / 2) * s.cdnf * std::sqrt(v2c * v2c + (v1c * ca) * (v1c * ca)) * v1c * ca);
    };
    auto fail = [&] {
        if (message_flag == 1) {
            unit_write(unit, "** Error in routine RIGEL2 **");
            unit_write(unit, " TOO LOW TENSION IN STIFF ELEMENT,NO EQULIBRIUM");
            unit_write(unit, " POSITION FOUND");
            unit_write(unit, "Tension at element node 1 , T1    = " + fmt::E(T1, 10, 4));
            unit_write(unit, "Force direction at node 1 , AT1   = " + fmt::E(RADDEG(at1), 10, 4));
            unit_write(unit, "Element length              SSEG  = " + fmt::E(sseg, 10, 4));
            unit_write(unit, "Weight pr. unit length      W     = " + fmt::E(s.W, 10, 4));
            unit_write(unit, "Buoyancy pr. unit length    B     = " + fmt::E(s.B, 10, 4));
            unit_write(unit, "Current speed in line plane V1    = " + fmt::E(v1c, 10, 4));
            unit_write(unit, "Speed normal to line plane  V2    = " + fmt::E(v2c, 10, 4));
        }
        return -10;
    };

    float alpha = alfco;
    float step = 1.0f;
    int phase = 1, steps = 0, refinements = 0;
    // The initial 20 degrees exceed the 10 degree bracket of the search, so the first refinement
    // is not taken for one that stopped shrinking.
    float a1 = 0, m1 = 0, a2 = 0, m2 = 0, prev_error = 0.34906587f;
    iterations = 0;
    bool accepted = false;
    // The search steps by 10 degrees (at most 36 steps); the refinement by the Pegasus rule is bounded
    // by maxint.
    while (!accepted) {
        ++iterations;
        // The current follows the trial angle only during the search; the refinement keeps the
        // last speeds, so both ends of the bracket belong to the same moment curve.
        if (phase == 1 && current.ncur > 1)
            element_current(current, Z1, Z1 + std::cos(alpha) * sseg, 0.0f, v1c, v2c, unit);
        const float m = moment(alpha);
        if (m == 0.0f) break;
        if (phase == 1) {
            // A positive moment calls for a larger angle and a negative one for a smaller, so the
            // stepping heads for the balance where the moment falls as the angle grows, not the
            // opposite one.
            if (iterations == 1 && m < 0) step = -1.0f;
            if (iterations > 1 && (m < 0) != (m1 < 0)) {
                phase = 2;
                a2 = alpha;
                m2 = m;
                continue;
            }
            a1 = alpha;
            m1 = m;
            if (++steps > 36) return fail();
            alpha += step * 0.17453294f;
            continue;
        }
        // If the new moment has the sign of m2, the old end a1 stays and its moment is scaled
        // down, which stops that end from sticking: equal m and m2 halve m1. Otherwise a2 becomes
        // the other end, so the zero stays bracketed.
        if (m * m1 < 0) m1 *= m2 / (m2 + m);
        else {
            a1 = a2;
            m1 = m2;
        }
        a2 = alpha;
        m2 = m;
        error = std::fabs(a1 - a2);
        if (error >= prev_error || error <= alim || m1 == m2) break;
        // This exit returns before alfco, the end angle or the nodes are updated.
        if (++refinements >= maxint) {
            unit_write(unit, "** Warning from routine RIGEL2 **");
            unit_write(unit, "NO EQULIBRIUM POSITION FOUND WITHIN SPECIFIED");
            unit_write(unit, "ITERATION LIMITS FOR STIFF ELEMENT ");
            unit_write(unit, "Max no of iterations MAXINT = " + fmt::I(maxint, 8));
            unit_write(unit, "Start value          ALFCO  = " + fmt::E(RADDEG(alfco), 14, 6));
            unit_write(unit, "Error limit          ALIM   = " + fmt::E(RADDEG(alim), 14, 6));
            return 1;
        }
        prev_error = error;
        alpha = (a2 * m1 - a1 * m2) / (m1 - m2);
    }
    const float sa = std::sin(alpha), ca = std::cos(alpha);
    const float ft = (std::fabs(v1c) * s.cdlf * std::fabs(sa) * v1c * sa - wn * ca) * sseg;
    const float fn = (std::sqrt((v1c * ca) * (v1c * ca) + v2c * v2c) * s.cdnf * v1c * ca + wn * sa) * sseg;
    const float x = fn / 2 / T1;
    // Each end carries half the transverse load, which the start tension cannot exceed. The
    // negated test also catches the NaN of no load at no tension.
    if (!(std::fabs(x) <= 1.0f)) return fail();
    const float beta = std::asin(x);
    const float A = T1 * std::cos(beta);
    const float T2 = std::sqrt((A - ft) * (A - ft) + (fn / 2) * (fn / 2));
    if (T2 == 0.0f) {
        if (message_flag == 1) {
            unit_write(unit, "** Error in routine RIGEL2 **");
            unit_write(unit, " TOO LOW TENSION IN STIFF ELEMENT");
            unit_write(unit, "Tension at element node 1 , T1 = " + fmt::E(T1, 14, 6));
            unit_write(unit, "Tension at element node 2 , T2 = " + fmt::E(T2, 14, 6));
            unit_write(unit, "Force direction at node 1 , AT1= " + fmt::E(RADDEG(at1), 14, 6));
        }
        return -10;
    }
    alfco = ANGPI(alpha);
    // In the example above, A is 9950 N, ft -199 N and fn / 2 995 N, giving 10198 N at 78.7
    // degrees, the same as adding 2000 N vertically to 10000 N horizontally.
    end_angle = ANGPI(alpha - std::atan2(fn / 2, A - ft));
    int l = start;
    for (int i = 1; i <= nsel; ++i) {
        const int gc = node_of(s, l);
        l += idir;
        const int gn = node_of(s, l);
        line.x(gn) = line.x(gc) + dl * sa;
        line.y(gn) = 0.0f;
        line.z(gn) = line.z(gc) + dl * ca;
        // Inner nodes get the axial force alone, varying linearly along the bar; the last node
        // gets the full end tension, including the transverse half load, for the next segment to
        // start from.
        line.tension(gn) = i < nsel ? A - static_cast<float>(i) * ft / static_cast<float>(nsel) : T2;
    }
    return 0;
}

}  // namespace pelhor

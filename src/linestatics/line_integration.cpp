#include "linestatics/line_integration.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "linestatics/catenary_element.h"
#include "linestatics/current_segment.h"
#include "numerics/geometry.h"
#include "numerics/interpolation.h"
#include "services/format.h"
#include "services/units.h"

namespace pelhor {

namespace {

CurrentSegmentControls segment_controls(const CatenaryControls& ctl, bool store_angles) {
    CurrentSegmentControls c;
    c.noint = ctl.noint;
    c.chord = ctl.chord;
    c.element_model = ctl.element_model;
    c.weight_correction = ctl.weight_correction;
    c.angtol = ctl.angtol;
    c.store_angles = store_angles;
    return c;
}

// Seabed test of a line angle: 0 parallel to the seabed, negative while the line descends more
// steeply than the seabed (slope anbot), positive when flatter or rising against it.
// seabed: UNITVC(-anbot), formed once per seabed.
float seabed_test(const std::array<float, 2>& seabed, float a) { return DOT2(seabed, UNITVC(a)); }

bool computed_in_one_step(const CatenaryLine& line, const CatenarySegment& s, int idir) {
    if (s.ieltyp != 0 || s.nsel() <= 1) return false;
    const int marked = idir == -1 ? s.iel1 + 1 : s.iel2;
    return line.tension(marked) <= -5.0f;
}

}  // namespace

int CABDAT(const CatenaryLine& line, int iseg, int unit) {
    if (iseg < 1 || iseg > line.nseg()) {
        unit_write(unit, "** Error in routine CABDAT **");
        unit_write(unit, "IMPOSSIBLE INPUT PARAMETER , ISEG = " + fmt::I(iseg, 8));
        return -1;
    }
    const CatenarySegment& s = line.seg[static_cast<std::size_t>(iseg - 1)];
    if (s.nsel() > 0 && s.iea > 0 && s.iel2 > 0 && s.iel1 > 0 && s.slgth > 0 && s.iel2 <= line.nnel) return 0;
    unit_write(unit, "** Error in routine CABDAT **");
    unit_write(unit, "ONE OR MORE IMPOSSIBLE SYSTEM DATA");
    unit_write(unit, " ISEG      = " + fmt::I(iseg, 8));
    unit_write(unit, " ICRSMT    = " + fmt::I(iseg, 8));
    unit_write(unit, " SLGTH     = " + fmt::E(s.slgth, 14, 4));
    unit_write(unit, " SEGDAT(1) = " + fmt::E(s.W, 14, 4));
    unit_write(unit, " SEGDAT(2) = " + fmt::E(s.B, 14, 4));
    unit_write(unit, " SEGDAT(3) = " + fmt::E(s.cdnf, 14, 4));
    unit_write(unit, " SEGDAT(4) = " + fmt::E(s.cdlf, 14, 4));
    unit_write(unit, " IELTYP    = " + fmt::I(s.ieltyp, 8));
    unit_write(unit, " IEL1      = " + fmt::I(s.iel1, 8));
    unit_write(unit, " IEL2      = " + fmt::I(s.iel2, 8));
    unit_write(unit, " NSEL      = " + fmt::I(s.nsel(), 8));
    unit_write(unit, " IPEAF     = " + fmt::I(1, 8));
    unit_write(unit, " IEA       = " + fmt::I(s.iea, 8));
    unit_write(unit, " IPELO     = " + fmt::I(s.iea >= 2 ? 1 + s.iea : 1, 8));
    return -1;
}

int LINCON_D(CatenaryLine& line, int message_flag, int& failing_element, int& failing_segment, int unit) {
    CatenaryControls& ctl = line.ctl;
    const int nseg = line.nseg();
    if (nseg < 1) {
        unit_write(unit, "** Error in routine LINCON_D **");
        unit_write(unit, "IMPOSSIBLE INPUT PARAMETER : NMLSEG =" + fmt::I(nseg, 8));
        return -1;
    }
    failing_element = failing_segment = 0;
    int status = 0;
    ctl.total_length = 0.0f;
    const int idir = ctl.idir;
    const int start = idir == 1 ? 1 : line.nnel + 1;
    float a = ANGPI(line.angle(start));
    line.angle(start) = a;
    const CurrentSegmentControls cc = segment_controls(ctl, true);
    for (int n = 1; n <= nseg; ++n) {
        const int iseg = idir == 1 ? n : nseg + 1 - n;
        status = CABDAT(line, iseg, unit);
        if (status != 0) {
            unit_write(unit, "** Error in routine LINCON_D **");
            unit_write(unit, "IMPOSSIBLE INPUT PARAMETER : NMLSEG =" + fmt::I(nseg, 8));
            return -1;
        }
        const CatenarySegment& s = line.seg[static_cast<std::size_t>(iseg - 1)];
        const CatenaryBuoy* buoy =
            s.ibuoy > 0 && s.ibuoy <= static_cast<int>(line.buoy.size()) ? &line.buoy[static_cast<std::size_t>(s.ibuoy - 1)]
                                                                          : nullptr;
        if (idir == 1 && buoy) {
            status = ADBUOY(*buoy, line.current, line.z(s.iel1), line.tension(s.iel1), a, unit);
            if (status < 0) {
                failing_segment = iseg;
                return status;
            }
        }
        float end_angle = a, stretched = 0;
        int elem = 0;
        if (s.ieltyp == 1) {
            float alfco = a, error = 0;
            int iterations = 0;
            status = RIGEL2(s, line, a, ctl.alim, ctl.maxint, line.current, idir, alfco, end_angle, iterations, error,
                            message_flag, unit);
            stretched = s.slgth;
            elem = s.nsel();
            if (status == 0) {
                for (int k = s.iel1; k <= s.iel2; ++k) line.angle(k) = alfco;
                line.angle(s.iel2 + 1) = a;
            } else if (status == 1) {
                end_angle = a;
            }
        } else if (s.iea <= 1 && line.current.ncur < 1) {
            status = GRVSEG(s, ctl.zsurf, a, idir, line, end_angle, stretched, unit);
        } else {
            status = CURSEG(s, ctl.zsurf, line.current, a, idir, cc, line, end_angle, stretched, elem, message_flag, unit);
        }
        if (status < 0) {
            failing_segment = iseg;
            failing_element = elem;
            if (status <= -10 && message_flag != 1) return status;
            unit_write(unit, "** Error in routine LINCON_D **");
            if (s.ieltyp == 1) {
                unit_write(unit, "ERROR IN EQULIBRIUM CALCULATIONS FOR RIGID SEGMENT NO : " + fmt::I(iseg, 8));
            } else {
                unit_write(unit, "ERROR IN CATENARY CALCULATIONS FOR SEGMENT NO : " + fmt::I(iseg, 8));
            }
            return status;
        }
        if (idir == -1 && buoy) {
            const int bs = ADBUOY(*buoy, line.current, line.z(s.iel1), line.tension(s.iel1), end_angle, unit);
            if (bs < 0) {
                failing_segment = iseg;
                return bs;
            }
        }
        ctl.total_length += stretched;
        a = end_angle;
    }
    return status;
}

int GRVPOS(CatenaryLine& line, int unit) {
    const int idir = line.ctl.idir;
    for (int iseg = 1; iseg <= line.nseg(); ++iseg) {
        if (CABDAT(line, iseg, unit) != 0) {
            unit_write(unit, "** Error in routine GRVPOS **");
            return -1;
        }
        const CatenarySegment& s = line.seg[static_cast<std::size_t>(iseg - 1)];
        if (!computed_in_one_step(line, s, idir)) continue;
        const float w = line.z(s.iel1) > line.ctl.zsurf ? s.W : s.W - s.B;
        if (CONSEG(s, w, idir, line, unit) != 0) {
            unit_write(unit, "** Error in routine GRVPOS **");
            return -1;
        }
    }
    return 0;
}

namespace {

// The slope dz/dx of the tangent at node n towards the fairlead; NaN where it runs back towards the
// anchor (the shot stores the tangent it went along).
double slope_at(const CatenaryLine& line, int n) {
    const double a = line.angle(n), sign = std::sin(a) < 0.0 ? -1.0 : 1.0;
    const double sx = sign * std::sin(a), cz = sign * std::cos(a);
    return sx > 1.0e-9 ? cz / sx : std::nan("");
}

// The height over the bed of the lowest point (over the bed, where the line runs parallel to it) inside
// the element from node n to node n + 1, or +inf where the element does not turn through the bed's
// direction between its ends. Along a catenary the tangent's slope u grows linearly with the arc, so the
// chord (dx, dz) spans K (asinh u2 - asinh u1) and K (sqrt(1 + u2^2) - sqrt(1 + u1^2)). The upper end's
// angle belongs to the element; the lower end's does not where a buoy's force turns the line there: u1
// then follows from u2 and the chord.
double lowest_over_bed(const CatenaryLine& line, int n, double anbot, bool lower_known) {
    const double dx = static_cast<double>(line.x(n + 1)) - line.x(n);
    const double dz = static_cast<double>(line.z(n + 1)) - line.z(n);
    const double flat = std::tan(anbot), u2 = slope_at(line, n + 1);
    if (!(dx > 0.0) || !(u2 > flat)) return HUGE_VAL;
    double u1 = slope_at(line, n);
    if (!lower_known) {
        const double c = dz / dx;
        // convex (the slope grows towards the fairlead)
        if (!(c < u2)) return HUGE_VAL;
        const auto chord_slope = [u2](double u) {
            return (std::sqrt(1.0 + u2 * u2) - std::sqrt(1.0 + u * u)) / (std::asinh(u2) - std::asinh(u));
        };
        // the chord's slope grows with u1 from -inf to u2
        double hi = u2, lo = c - 1.0;
        for (int k = 0; k < 60 && chord_slope(lo) > c; ++k) lo = c - 2.0 * (c - lo);
        for (int k = 0; k < 100 && hi - lo > 1.0e-12 * (1.0 + std::fabs(lo)); ++k)
            (chord_slope(0.5 * (lo + hi)) > c ? hi : lo) = 0.5 * (lo + hi);
        u1 = 0.5 * (lo + hi);
    }
    if (!(u1 < flat)) return HUGE_VAL;
    const double k = dx / (std::asinh(u2) - std::asinh(u1));
    const double x = static_cast<double>(line.x(n)) - line.x(1) + k * (std::asinh(flat) - std::asinh(u1));
    const double z = static_cast<double>(line.z(n)) - line.z(1) +
                     k * (std::sqrt(1.0 + flat * flat) - std::sqrt(1.0 + u1 * u1));
    return -std::sin(anbot) * x + std::cos(anbot) * z;
}

}  // namespace

bool passes_through_seabed(const CatenaryLine& line) {
    const CatenaryControls& ctl = line.ctl;
    const int nodes = line.nnel + 1;
    if (ctl.ibtang < 1 || nodes < 2) return false;
    // the bed's upward normal in the solver frame (X from the anchor, Z up); rounding leaves laid nodes
    // within millimetres of the bed, a line hanging through it lies metres below
    const float anbot = PI_F / 2 - ctl.seabed;
    const float nx = -std::sin(anbot), nz = std::cos(anbot);
    const float tolerance = 0.1f + 1.0e-5f * line.smslin;
    for (int n = 2; n <= nodes; ++n)
        if (nx * (line.x(n) - line.x(1)) + nz * (line.z(n) - line.z(1)) < -tolerance) return true;
    // a long element may sag through the bed between nodes that lie above it
    std::vector<bool> buoy_below(static_cast<std::size_t>(nodes + 1), false);
    for (const CatenarySegment& s : line.seg)
        if (s.ibuoy >= 1 && s.iel1 >= 1 && s.iel1 <= nodes) buoy_below[static_cast<std::size_t>(s.iel1)] = true;
    // (a line leaving the bed at a node rises from it there: the element above is laid in part)
    for (int n = std::max(line.touchdown, 1); n < nodes; ++n)
        if (nx * (line.x(n) - line.x(1)) + nz * (line.z(n) - line.z(1)) > tolerance &&
            lowest_over_bed(line, n, anbot, !buoy_below[static_cast<std::size_t>(n)]) < -tolerance)
            return true;
    for (const CatenarySegment& s : line.seg) {
        if (s.ibuoy < 1 || s.ibuoy > static_cast<int>(line.buoy.size()) || s.iel1 <= 1 || s.iel1 > line.touchdown)
            continue;
        const CatenaryBuoy& b = line.buoy[static_cast<std::size_t>(s.ibuoy - 1)];
        float fb = 0;
        int err = 0;
        LINEEX(b.z, b.f, b.nfz, line.z(s.iel1), 0, 0, 2, 2, fb, err, -1);
        if (err == 0 && fb < 0.0f) return true;
    }
    return false;
}

namespace {

// Integrates a piece of length x as one element of segment s hanging from node `from` at its angle,
// in the shooting direction; returns the piece's end state.
struct PieceEnd {
    float x = 0, z = 0, tension = 0, angle = 0, stretched = 0;
    int status = 0;
};

// piece: a one-element line of the caller's, its node arrays sized once for all the pieces.
PieceEnd integrate_piece(const CatenaryLine& line, const CatenarySegment& s, int from, float x, CatenaryLine& piece,
                         int unit) {
    if (piece.nnel != 1) {
        piece.nnel = 1;
        piece.size_nodes();
    }
    // every piece starts from nodes as fresh as the first one's
    for (FArray<float>* a : {&piece.x, &piece.y, &piece.z, &piece.tension, &piece.angle, &piece.shortfall})
        a->fill(0.0f);
    CatenarySegment ps = s;
    ps.iel1 = ps.iel2 = 1;
    ps.slgth = x;
    piece.x(2) = line.x(from);
    piece.z(2) = line.z(from);
    piece.tension(2) = line.tension(from);
    float end_angle = 0;
    PieceEnd r;
    int elem = 0;
    r.status = CURSEG(ps, line.ctl.zsurf, line.current, line.angle(from), -1, segment_controls(line.ctl, false),
                      piece, end_angle, r.stretched, elem, 0, unit);
    r.x = piece.x(1);
    r.z = piece.z(1);
    r.tension = piece.tension(1);
    r.angle = end_angle;
    return r;
}

}  // namespace

namespace {

// The hanging part of a shot below its tangent point, whose stretched length the laying on the seabed
// takes off the shot's length. The shooting on the start angle needs that length only of the shot it
// accepts, so it keeps what the integration of the part starts from and integrates it then.
struct HangingPart {
    bool pending = false;
    int tseg = 0;              // segment of the tangent point
    int top = 0;               // node above the tangent point (i)
    float piece_stretched = 0; // stretched length of the piece from that node to the tangent point
    CatenaryLine nodes;        // the shot's node arrays as the laying found them
};

// Stretched length of the hanging line below the tangent point (in element top - 1 of segment tseg),
// integrated over the node arrays of `work` (changed on the way) with the segments, current and
// controls of `line`. Returns 0 or the integration's status.
int hanging_length(const CatenaryLine& line, CatenaryLine& work, int tseg, int top, float& hanging, int unit) {
    const CatenaryControls& ctl = line.ctl;
    const CurrentSegmentControls cc = segment_controls(ctl, false);
    hanging = 0.0f;
    for (int iseg = tseg; iseg >= 1; --iseg) {
        CatenarySegment s = line.seg[static_cast<std::size_t>(iseg - 1)];
        if (s.ieltyp == 1) {
            hanging += s.slgth;
            continue;
        }
        if (iseg == tseg) {
            const int nsel = s.nsel();
            s.iel2 = top - 1;
            s.slgth = s.slgth * static_cast<float>(s.nsel()) / static_cast<float>(nsel);
        }
        const float keep = work.tension(s.iel1);
        float end_angle = 0, stretched = 0;
        int elem = 0;
        const int st = CURSEG(s, ctl.zsurf, line.current, work.angle(s.iel2 + 1), -1, cc, work, end_angle, stretched,
                              elem, 0, unit);
        work.tension(s.iel1) = keep;
        if (st != 0) return st;
        hanging += stretched;
    }
    return 0;
}

void report_fail7000(int unit) { unit_write(unit, "** Error in routine BOTTAN_D **, LABEL = " + fmt::I(7000, 5)); }

// BOTTAN_D; with `defer`, the hanging part's length is left to finish_hanging_part. piece: the
// one-element work line of the tangent point's search, kept by the caller from shot to shot.
int bottom_contact(CatenaryLine& line, int message_flag, int unit, HangingPart* defer, CatenaryLine& piece) {
    if (defer) defer->pending = false;
    CatenaryControls& ctl = line.ctl;
    const int nseg = line.nseg();
    auto fail7000 = [&] {
        report_fail7000(unit);
        return -1;
    };
    if (nseg < 1) {
        unit_write(unit, "** Error in routine BOTTAN_D **, LABEL = " + fmt::I(7010, 5));
        unit_write(unit, "IMPOSSIBLE INPUT PARAMETERS :");
        unit_write(unit, "NMLSEG =" + fmt::I(nseg, 8));
        return -1;
    }
    const int nodes = line.nnel + 1;
    for (int i = 1; i <= nodes; ++i) line.shortfall(i) = 0.0f;
    line.touchdown = 0;
    line.grounded = 0.0f;
    ctl.seabed = ANGPI(ctl.seabed);
    const float anbot = PI_F / 2 - ctl.seabed;
    const std::array<float, 2> seabed = UNITVC(-anbot);
    auto t = [&](float a) { return seabed_test(seabed, a); };
    if (t(line.angle(1)) <= 0.0f || line.x(1) >= line.x(nodes)) return 0;

    // The segment holding the tangent point: the first from the anchor whose top node descends.
    int tseg = 0;
    for (int iseg = 1; iseg <= nseg; ++iseg) {
        if (t(line.angle(line.seg[static_cast<std::size_t>(iseg - 1)].iel2 + 1)) < 0.0f) {
            tseg = iseg;
            break;
        }
    }
    if (tseg == 0) return 0;
    const CatenarySegment& ts = line.seg[static_cast<std::size_t>(tseg - 1)];
    if (ts.ieltyp == 1) {
        if (message_flag == 1) {
            unit_write(unit, "** Error in routine BOTTAN_D **, LABEL = " + fmt::I(7020, 5));
            unit_write(unit, "BOTTOM NODE WITHIN A STIFF SEGMENT");
            unit_write(unit, "GLOBAL SEGMENT NO: " + fmt::I(tseg, 8));
        }
        return -2;
    }
    if (computed_in_one_step(line, ts, -1)) {
        const float w = line.z(ts.iel1) > ctl.zsurf ? ts.W : ts.W - ts.B;
        if (CONSEG(ts, w, -1, line, unit) != 0) return fail7000();
    }
    int i = 0;
    for (int n = ts.iel1; n <= ts.iel2 + 1; ++n) {
        if (t(line.angle(n)) < 0.0f) {
            i = n;
            break;
        }
    }
    if (i <= ts.iel1) i = ts.iel1 + 1;
    const float dl = ts.slgth / static_cast<float>(ts.nsel());

    // Tangent point in element i-1 at distance x below node i.
    PieceEnd tp;
    float x = 0;
    bool found = false;
    const bool buoy_case = i - 1 == ts.iel1 && ts.ibuoy > 0;
    // The line above a clump at the touch-down point may reach it still descending: it then lifts the
    // clump by its pull normal to the bed, and only the rest of the clump presses on the bed.
    bool lifted_at_joint = false;
    if (buoy_case) {
        tp = integrate_piece(line, ts, i, dl, piece, unit);
        if (tp.status != 0) return fail7000();
        if (t(tp.angle) <= 0.0f) {
            x = dl;
            found = true;
            lifted_at_joint = true;
        }
    }
    if (!found) {
        // The seabed test is the line's angle against the seabed, so an error eps in it places the
        // tangent point eps·H/w along the line: 1e-4 would move the split between the suspended and
        // the grounded length by 9 cm on a 1000 kN chain of 1000 N/m. The test reaches 1e-6 (0.9 mm
        // there) within single precision; stalled iterations are taken by the other two rules.
        constexpr float eps1 = 1.0e-6f;
        float x1 = 0, f1 = t(line.angle(i)), x2 = dl, f2 = t(line.angle(i - 1));
        float r_prev = 0, dr_prev = 0, f_prev = 0, f = 0;
        int trial = 1;
        for (; trial <= 30; ++trial) {
            x = (x1 * f2 - x2 * f1) / (f2 - f1);
            if (!(x > 0.0f) || x > dl) break;
            tp = integrate_piece(line, ts, i, x, piece, unit);
            if (tp.status != 0) return fail7000();
            f = t(tp.angle);
            const float r = std::fabs(x / dl);
            const float dr = std::fabs(r - r_prev);
            if ((trial >= 3 && dr <= 0.001f && dr_prev <= dr) || std::fabs(f) <= eps1 ||
                (std::fabs(f) <= 0.001f && trial >= 2 && std::fabs(f_prev) <= std::fabs(f))) {
                found = true;
                break;
            }
            if (f1 * f > 0.0f) {
                x1 = x2;
                f1 = f2;
            } else {
                f1 *= f2 / (f2 + f);
            }
            x2 = x;
            f2 = f;
            dr_prev = dr;
            r_prev = r;
            f_prev = f;
        }
        if (!found) {
            unit_write(unit, "** Error in routine BOTTAN_D **, LABEL = " + fmt::I(7050, 5));
            unit_write(unit, "THE TANGENT POINT IS CALCULATED TO BE IN GLOBAL");
            unit_write(unit, "ELEMENT NO : " + fmt::I(i - 1, 5) + " IN GLOBAL SEGMENT NO : " + fmt::I(tseg, 5) + " , ");
            unit_write(unit, "BUT NO TANGENT POINT OBTAINED IN THE ITERATION WITHIN");
            unit_write(unit, "SPECIFIED ERROR LIMIT");
            unit_write(unit, "ISHOTT = " + fmt::I(std::min(trial, 30), 5));
            unit_write(unit, "DP  = " + fmt::E(f, 14, 6) + fmt::E(x, 14, 6));
            unit_write(unit, "DP2 = " + fmt::E(f2, 14, 6) + fmt::E(x2, 14, 6));
            unit_write(unit, "DP1 = " + fmt::E(f1, 14, 6) + fmt::E(x1, 14, 6));
            unit_write(unit, "ALFL   = " + fmt::E(RADDEG(ctl.seabed), 14, 6));
            unit_write(unit, "EPS1   = " + fmt::E(eps1, 14, 6));
            if (buoy_case) {
                unit_write(unit, "ERROR IS MOST PROBABLY CAUSED BY NODE COMPONENT");
                unit_write(unit, " AT 1. SEGMENT END");
            }
            return -1;
        }
    }

    // Stretched length of the hanging line below the tangent point, now or when the shot is accepted.
    float hanging = 0.0f;
    if (defer) {
        defer->pending = true;
        defer->tseg = tseg;
        defer->top = i;
        defer->piece_stretched = tp.stretched;
        CatenaryLine& kept = defer->nodes;
        kept.x = line.x;
        kept.y = line.y;
        kept.z = line.z;
        kept.tension = line.tension;
        kept.angle = line.angle;
    } else {
        if (hanging_length(line, line, tseg, i, hanging, unit) != 0) return fail7000();
        hanging -= tp.stretched;
    }

    // Seabed direction towards the anchor.
    float psi = ctl.seabed;
    if (std::fabs(ANGDIF(psi, tp.angle)) > PI_F / 2) psi = ANGPI(psi + PI_F);
    const float sp = std::sin(psi), cp = std::cos(psi);
    // the bed's normal away from it, (x, z) in the solver frame
    const std::array<float, 2> normal = -sp > 0.0f ? std::array<float, 2>{cp, -sp} : std::array<float, 2>{-cp, sp};
    float T = tp.tension;
    // the pull of the line above a lifted joint: along the bed it tensions the line below, normal to
    // the bed it carries part of the clump (none where the line arrives along the bed)
    float lift = 0.0f;
    if (lifted_at_joint) {
        const std::array<float, 2> u{std::sin(tp.angle), std::cos(tp.angle)};  // (x, z) towards the anchor
        T = tp.tension * DOT2(u, std::array<float, 2>{sp, cp});
        lift = std::max(0.0f, -tp.tension * DOT2(u, normal));
    }
    float Tu = T;
    float px = tp.x, pz = tp.z;
    line.touchdown = i - 1;
    for (int iseg = tseg; iseg >= 1; --iseg) {
        const CatenarySegment& s = line.seg[static_cast<std::size_t>(iseg - 1)];
        const float sdl = s.slgth / static_cast<float>(s.nsel());
        const float wn = s.W - s.B;
        // Towards the anchor the bed drops by cos psi per metre (Z up): the tension falls with the weight
        // along the bed as it does along a hanging line, w per metre of height, and friction takes
        // fric times the weight's part normal to the bed on top of that.
        const float dT = ctl.ibtang == 2 ? wn * cp - ctl.fric * std::max(0.0f, -wn * sp) : 0.0f;
        const int top = iseg == tseg ? i - 1 : s.iel2;
        for (int n = top; n >= s.iel1; --n) {
            const float length = n == i - 1 ? sdl - x : sdl;
            const float tn = std::max(0.0f, T + dT * length);
            Tu += dT * length;
            // Only the part of the piece that carries tension stretches: where friction uses the tension
            // up inside the piece, the part from there on lies slack.
            const bool runs_out = T + dT * length < 0.0f && dT < 0.0f;
            const float carried = runs_out ? T / -dT : length;
            const float tm = 0.5f * (T + tn);
            // the strain at the mean tension of the carrying part, also for a stress-strain table
            float eps = 0.0f, ea = 0.0f;
            segment_strain(s, tm, eps, ea);
            const float piece = length + eps * carried;
            line.grounded += piece;
            px += piece * sp;
            pz += piece * cp;
            line.x(n) = px;
            line.y(n) = 0.0f;
            line.z(n) = pz;
            line.angle(n) = psi;
            line.tension(n) = tn;
            line.shortfall(n) = tn - Tu;
            T = tn;
        }
        if (ctl.ibtang == 2 && s.ibuoy > 0 && s.ibuoy <= static_cast<int>(line.buoy.size())) {
            float F = 0, a0 = 0;
            const CatenaryCurrent still;
            if (ADBUOY(line.buoy[static_cast<std::size_t>(s.ibuoy - 1)], still, line.z(s.iel1), F, a0, unit) != 0)
                return fail7000();
            // the force downwards (a buoy's lift negative): ADBUOY gives its size and direction
            const float down = std::cos(a0) >= 0.0f ? F : -F;
            // what of the clump's force presses on the bed, less what the line above a lifted joint carries
            const float pressing = down * normal[1] - (iseg == tseg ? lift : 0.0f);
            T = std::max(0.0f, T + down * cp - ctl.fric * std::max(0.0f, pressing));
        }
    }
    ctl.total_length = ctl.total_length + line.grounded - hanging;
    return 0;
}

// The hanging part's length of the accepted shot taken off its length, as BOTTAN_D does at once.
// Returns 0, or -1 (reported) when its integration fails.
int finish_hanging_part(CatenaryLine& line, HangingPart& part, int unit) {
    if (!part.pending) return 0;
    part.pending = false;
    float hanging = 0.0f;
    if (hanging_length(line, part.nodes, part.tseg, part.top, hanging, unit) != 0) {
        report_fail7000(unit);
        return -1;
    }
    hanging -= part.piece_stretched;
    line.ctl.total_length -= hanging;
    return 0;
}

}  // namespace

int BOTTAN_D(CatenaryLine& line, int message_flag, int unit) {
    CatenaryLine piece;
    return bottom_contact(line, message_flag, unit, nullptr, piece);
}

int CABLIN_D(CatenaryLine& line, float tstar, float& astar, int iastar, float xstart, float zstart, float zstop,
             float& xlast, int& failing_element, int& failing_segment, int message_flag, int unit) {
    CatenaryControls& ctl = line.ctl;
    const float smslin = line.smslin;
    if (line.nseg() < 1 || !(smslin > 0)) {
        unit_write(unit, "** Error in routine CABLIN_D **");
        unit_write(unit, "IMPOSSIBLE INPUT PARAMETERS :");
        unit_write(unit, "NMLSEG =" + fmt::I(line.nseg(), 8) + " SMSLIN = " + fmt::F(smslin, 12, 3));
        return -1;
    }
    if (smslin < std::fabs(zstart - zstop)) {
        unit_write(unit, "** Error in routine CABLIN_D **");
        unit_write(unit, "TOO SHORT LINE");
        unit_write(unit, "SMSLIN =" + fmt::F(smslin, 12, 3) + " ZSTART-ZSTOP =" + fmt::F(zstart - zstop, 12, 3));
        return -1;
    }
    if (ctl.ibtang < 1) line.touchdown = 0;
    const int idir = ctl.idir;
    const int sn = idir == -1 ? line.nnel + 1 : 1;
    const int en = idir == -1 ? 1 : line.nnel + 1;
    if (iastar != 1) {
        const float c = std::acos(std::clamp((zstop - zstart) / smslin, -1.0f, 1.0f));
        astar = idir == -1 ? -c : c;
    }
    line.tension(sn) = tstar;
    line.x(sn) = xstart;
    line.y(sn) = 0.0f;
    line.z(sn) = zstart;

    HangingPart hanging_part;
    CatenaryLine piece;
    float prev_a = 0, prev_e = 0, d_sign = 0;
    float b1a = -1000, b1e = 0, b2a = 1000, b2e = 0;
    bool bracket = false;
    bool accepted = false;
    float zerr = 0;
    for (int k = 1; k <= ctl.nshotz; ++k) {
        if (line.current.ncur < 1) {
            const int q = ANGQUA(astar);
            if (idir == 1) {
                if (q == 3) astar = 3.1415918f;
                else if (q == 4) astar = 1.0e-6f;
            } else {
                if (q == 1) astar = -1.0e-6f;
                else if (q == 2) astar = 3.1415937f;
            }
        }
        line.angle(sn) = astar;
        int st = LINCON_D(line, message_flag, failing_element, failing_segment, unit);
        hanging_part.pending = false;
        if (st == 0 && ctl.ibtang > 0) st = bottom_contact(line, message_flag, unit, &hanging_part, piece);
        if (st != 0) {
            if (st <= -10) return st;
            unit_write(unit, "** Error in routine CABLIN_D **");
            return -1;
        }
        if (ctl.nshotz == 1) {
            accepted = true;
            break;
        }
        const float D = line.x(en) - line.x(sn);
        if (line.current.ncur >= 1) {
            if (k == 1) {
                d_sign = D;
            } else if ((D < 0) != (d_sign < 0)) {
                // the line has turned back past its start: half way back to the previous angle
                float pa = prev_a, ca = astar;
                ANGSID(pa, ca);
                astar = pa + 0.5f * (ca - pa);
                continue;
            }
        }
        zerr = line.z(en) - zstop;
        if (std::fabs(zerr) <= ctl.zerlim) {
            accepted = true;
            break;
        }
        if (k == 1) {
            prev_a = astar;
            prev_e = zerr;
            astar = ANGPI(astar + std::atan(zerr / D));
            continue;
        }
        if (k == 2) {
            if (zerr * prev_e >= 0.0f) {
                prev_a = astar;
                prev_e = zerr;
                astar = ANGPI(astar + std::atan(zerr / D));
            } else {
                b1a = prev_a;
                b1e = prev_e;
                b2a = astar;
                b2e = zerr;
                bracket = true;
                float p = b1a, q = b2a;
                ANGSID(p, q);
                astar = ANGPI(0.5f * (p + q));
            }
            continue;
        }
        if (std::fabs(zerr) <= smslin / 10000.0f && std::fabs(prev_e) <= std::fabs(zerr)) {
            accepted = true;
            break;
        }
        float p = b1a, q = b2a;
        ANGSID(p, q);
        if (std::fabs(p - q) >= 1.0e-6f) {
            if (!bracket) {
                if (zerr * prev_e < 0.0f) {
                    b1a = prev_a;
                    b1e = prev_e;
                    b2a = astar;
                    b2e = zerr;
                    bracket = true;
                }
            } else {
                if (b1e * zerr > 0.0f) {
                    b1a = b2a;
                    b1e = b2e;
                } else {
                    b1e *= b2e / (b2e + zerr);
                }
                b2a = astar;
                b2e = zerr;
            }
            if (!bracket) {
                float pa = prev_a, ca = astar;
                ANGSID(pa, ca);
                const float next = ANGPI((ca * prev_e - pa * zerr) / (prev_e - zerr));
                prev_a = astar;
                prev_e = zerr;
                astar = next;
            } else {
                float a1 = b1a, a2 = b2a;
                ANGSID(a1, a2);
                prev_a = astar;
                prev_e = zerr;
                astar = ANGPI((a1 * b2e - a2 * b1e) / (b2e - b1e));
            }
        } else {
            if (b1e * b2e >= 0.0f) break;
            accepted = true;
            break;
        }
    }
    if (!accepted) {
        if (message_flag == 1) {
            unit_write(unit, "LINE CONFIGURATION COULD NOT BE OBTAINED WITHIN SPECIFIED ERROR LIMIT");
            unit_write(unit, "NSHOTZ = " + fmt::I(ctl.nshotz, 8));
            unit_write(unit, "ZERR   = " + fmt::E(zerr, 14, 6));
            unit_write(unit, "ZERLIM = " + fmt::E(ctl.zerlim, 14, 6));
        }
        return -12;
    }
    if (finish_hanging_part(line, hanging_part, unit) != 0) {
        unit_write(unit, "** Error in routine CABLIN_D **");
        return -1;
    }
    xlast = line.x(en);
    return 0;
}

}  // namespace pelhor

/*
 * Finds the start tension and angle for which a line, shot from one end, arrives at the x of its
 * stop point. Tension is first stepped down from t0, or up when t0 gives no solution or a line
 * that stops short, until there are two solved shots, or one solved shot and a tension without
 * solution. The final iteration then interpolates between the two shots, or halves the interval
 * towards the failed tension until a second shot turns up. Every trial runs through one lambda,
 * which also records the last element failure for the messages.
 */
#include "linestatics/tension_search.h"

#include <cmath>
#include <string>

#include "linestatics/catenary_element.h"
#include "linestatics/line_integration.h"
#include "numerics/geometry.h"
#include "services/format.h"
#include "services/units.h"

namespace pelhor {

namespace {

// One trial: start tension, angle as the shot left it, and signed horizontal error.
struct Shot {
    float t = 0, a = 0, xerr = 0;
};

}  // namespace

int CABFIX(CatenaryLine& line, int unit) {
    CatenaryControls& ctl = line.ctl;
    const int idir = ctl.idir;
    // A single shot (nsol 1) discards its horizontal error, so the order of the end points matters
    // only when there is something to iterate.
    if (ctl.nsol >= 2 && ctl.x1 >= ctl.x2) {
        unit_write(unit, "***** WARNING FROM ROUTINE CABFIX *****");
        unit_write(unit, "ERROR IN HORIZONTAL BOUNDARY CODITIONS, X1 >= X2" + fmt::F(ctl.x1, 10, 3) +
                             fmt::F(ctl.x2, 10, 3));
        return -4;
    }
    if (ctl.ibtang >= 1 && idir == 1) {
        unit_write(unit, "***** WARNING FROM ROUTINE CABFIX *****");
        unit_write(unit, "ERROR IN SPECIFICATION OF SHOOTING DIRECTION.");
        unit_write(unit, "WHEN BOTTOM CONTACT IS POSSIBLE, IBTANG= " + fmt::I(ctl.ibtang, 5));
        unit_write(unit, "SHOOTING MUST START AT END 2,IE. IDIR= -1 ");
        unit_write(unit, "SPECIFIED VALUE: IDIR= " + fmt::I(idir, 5));
        return -5;
    }
    // The shot leaves from end 1 when idir is 1 and from end 2 otherwise; the other end is the
    // stop point.
    const float xs = idir == 1 ? ctl.x1 : ctl.x2, zs = idir == 1 ? ctl.z1 : ctl.z2;
    const float xe = idir == 1 ? ctl.x2 : ctl.x1, ze = idir == 1 ? ctl.z2 : ctl.z1;
    const float t0 = ctl.t0;

    int fail_code = 0, fail_seg = 0, fail_elem = 0;
    int message_flag = 0;
    // One shot: its status and horizontal error (positive when the line stops short).
    auto shoot = [&](float tstar, float& astar, int iastar, float& xerr) {
        float xlast = 0;
        int elem = 0, seg = 0;
        const int st = CABLIN_D(line, tstar, astar, iastar, xs, zs, ze, xlast, elem, seg, message_flag, unit);
        if (st <= -10) {
            fail_code = st;
            fail_seg = seg;
            fail_elem = elem;
        }
        // The factor idir makes the sign independent of direction: with idir -1, x1 = 0 and x2 =
        // 100, a shot ending at x = 10 gives -1 * (0 - 10) = 10, so 10 short.
        if (st == 0) xerr = static_cast<float>(idir) * (xe - xlast);
        return st;
    };
    auto fatal = [&] {
        unit_write(unit, "***** ERROR IN ROUTINE CABFIX *****");
        return -1;
    };
    Shot s1, s2, prev, accepted;
    bool have1 = false;
    int nstop = 0;
    float tnosol = 0;
    // Without current levels a found solution must still get through GRVPOS, whose failure turns
    // the result into a fatal one. Statuses of -10 and below pass through unchanged for the single
    // shot.
    auto answer = [&](int status) {
        if (line.current.ncur < 1 && status == 0) {
            if (GRVPOS(line, unit) != 0) return fatal();
            return 0;
        }
        if (ctl.nsol == 1 && status < 0 && status > -10 && line.current.ncur < 1) return fatal();
        return status;
    };
    // The stop point's then the start point's coordinates.
    auto boundary = [&](const char* equals) {
        unit_write(unit, "X1" + std::string(equals) + fmt::F(xe, 10, 3));
        unit_write(unit, "Z1" + std::string(equals) + fmt::F(ze, 10, 3));
        unit_write(unit, "X2" + std::string(equals) + fmt::F(xs, 10, 3));
        unit_write(unit, "Z2" + std::string(equals) + fmt::F(zs, 10, 3));
    };
    // The cause of the last element failure, when there was one.
    auto failure_cause = [&] {
        if (fail_code == -10) {
            unit_write(unit, "LAST ERROR CAUSED BY TOO LOW TENSION");
        } else if (fail_code == -11) {
            unit_write(unit, "LAST ERROR CAUSED BY EXEEDANCE OF ELEMENT DEFORMATION LIMIT ");
        } else if (fail_code == -12) {
            unit_write(unit, "LAST ERROR CAUSED BY NO CONVERGENCE IN Z-ITERATION");
        }
        if (fail_code == -10 || fail_code == -11) {
            unit_write(unit, "SEGMENT NUMBER : " + fmt::I(fail_seg, 5));
            unit_write(unit, "ELEMENT NUMBER : " + fmt::I(fail_elem, 5));
        }
    };
    auto failure = [&] {
        unit_write(unit, "***** ERROR IN ROUTINE CABFIX *****");
        unit_write(unit, "INITIAL CONFIGURATION NOT FOUND FOR GIVEN BOUNDARY CONDITIONS");
        boundary(" = ");
        unit_write(unit, "LAST ACCEPTED SOLUTION :");
        unit_write(unit, "TENSION AT UPPER END  : " + fmt::E(accepted.t, 14, 4));
        unit_write(unit, "ANGLE   AT UPPER END  : " + fmt::E(RADDEG(accepted.a), 14, 4));
        unit_write(unit, "X-COORD OF LOWER END  : " + fmt::E(accepted.xerr, 14, 4));
        failure_cause();
        return -3;
    };

    // Decreasing tension from above the start value.
    float tstar = 1.25f * t0, astar = ctl.a0;
    int iastar = ctl.iastar;
    bool increase = false;
    for (int k = 1; k <= 20; ++k) {
        // For a positive t0 the tensions are t0, 0.75 t0, 0.5 t0 and 0.25 t0, then halves of the
        // last (0.125 t0 and on), so they never reach zero.
        if (k <= 4) tstar -= 0.25f * t0;
        else tstar *= 0.5f;
        if (k >= 2) {
            astar = prev.a;
            iastar = 1;
        }
        float xerr = 0;
        float a = astar;
        const int st = shoot(tstar, a, iastar, xerr);
        const Shot now{tstar, a, xerr};
        if (ctl.nsol == 1) return answer(st);
        if (st < 0 && st > -10) return fatal();
        // A tension without solution bounds the search from below. At the first shot the search
        // turns upwards; later the previous shot, which overshot, becomes the upper bound.
        if (st <= -10) {
            tnosol = tstar;
            if (k == 1) {
                increase = true;
                break;
            }
            s2 = prev;
            nstop = 1;
            break;
        }
        if (std::fabs(xerr) <= ctl.xerlim) return answer(0);
        if (xerr > 0 && k == 1) {
            s1 = now;
            have1 = true;
            increase = true;
            break;
        }
        // The previous shot overshot and this one stops short, so the pair brackets the solution.
        if (xerr > 0) {
            s1 = prev;
            s2 = now;
            nstop = 2;
            break;
        }
        // Twenty shots have overshot and tnosol is still 0, so the halving goes on between zero
        // and this tension.
        if (k == 20) {
            s2 = now;
            nstop = 1;
            break;
        }
        prev = now;
    }

    if (increase) {
        // Increasing tension.
        const float step = have1 ? s1.t : t0;
        if (have1) tstar = s1.t;
        for (int k = 1; k <= 20 && nstop == 0; ++k) {
            // After a short first shot the tensions are 2 t0, 3 t0 and on. After a failed one they
            // are 2 to 5 t0 and then doubled (10 t0, 20 t0), until a first solved short shot
            // brings back steps of t0.
            if (k <= 4 || have1) tstar += step;
            else tstar *= 2.0f;
            float a = have1 ? s1.a : ctl.a0;
            const int ia = have1 ? 1 : ctl.iastar;
            float xerr = 0;
            const int st = shoot(tstar, a, ia, xerr);
            const Shot now{tstar, a, xerr};
            if (st < 0 && st > -10) return fatal();
            if (st <= -10) {
                tnosol = tstar;
                if (k == 20) {
                    unit_write(unit, "***** ERROR IN ROUTINE CABFIX *****");
                    unit_write(unit, "STOP SOLUTION NOT FOUND FOR GIVEN BOUNDARY CONDITIONS");
                    boundary(" =");
                    failure_cause();
                    return -2;
                }
                continue;
            }
            if (std::fabs(xerr) <= ctl.xerlim) return answer(0);
            // A first solved shot that overshoots is paired with tnosol for halving. One that
            // stops short waits for a second solved shot, which is taken whatever its sign.
            if (!have1) {
                if (xerr > 0) {
                    s1 = now;
                    have1 = true;
                } else {
                    s2 = now;
                    nstop = 1;
                }
            } else {
                s2 = now;
                nstop = 2;
            }
        }
        if (nstop == 0) return fatal();
    }

    // Final iteration.
    if (nstop == 2 && ((0 < s1.xerr && s1.xerr < s2.xerr) || (s2.xerr < 0 && 0 < s1.xerr))) std::swap(s1, s2);
    accepted = s2;
    // Large enough that the test for a stagnating error cannot pass on the first shot.
    float prev_abs = 1.0e30f;
    for (int it = 1; it <= ctl.nsol; ++it) {
        message_flag = nstop == 2 ? 1 : 0;
        float a = 0;
        if (nstop == 2) {
            ANGSID(s1.a, s2.a);
            // The zero of the straight line through both errors: shots (100, -4) and (50, 1) give
            // (50 * -4 - 100 * 1) / (-4 - 1) = 60.
            tstar = (s2.t * s1.xerr - s1.t * s2.xerr) / (s1.xerr - s2.xerr);
            a = ANGPI(std::fmod((s2.a * s1.xerr - s1.a * s2.xerr) / (s1.xerr - s2.xerr), TWO_PI_F));
            if (s1.a > PI_F) s1.a -= TWO_PI_F;
            if (s2.a > PI_F) s2.a -= TWO_PI_F;
            // equal errors of the two stop solutions leave no finite step
            if (!(tstar > tnosol) || !std::isfinite(tstar) || !std::isfinite(a)) return failure();
        } else {
            a = s2.a;
            tstar = 0.5f * (tnosol + s2.t);
        }
        float xerr = 0;
        const int st = shoot(tstar, a, 1, xerr);
        if (st < 0) {
            // Between two solved shots a failure ends the search; while halving, a status of -10
            // or below only raises the lower bound.
            if (nstop == 2 || st > -10) return failure();
            tnosol = tstar;
        } else {
            const Shot now{tstar, a, xerr};
            accepted = now;
            const float ax = std::fabs(xerr);
            // An error that has stopped shrinking is also accepted, provided it is within smslin /
            // 10000.
            if (ax <= ctl.xerlim || (prev_abs <= ax && ax <= line.smslin / 10000.0f)) return answer(0);
            if (it == ctl.nsol) {
                unit_write(unit, "***** WARNING FROM ROUTINE CABFIX *****");
                unit_write(unit, "SPECIFIED ACCURACY LIMIT IS NOT OBTAINED ");
                unit_write(unit, "FOR X-COORDINATE AT UPPER RISER END");
                unit_write(unit, "SPECIFIED ERROR LIMIT : " + fmt::F(ctl.xerlim, 12, 3));
                unit_write(unit, "ERROR                 : " + fmt::F(ax, 12, 3));
                unit_write(unit, "NO OF ITERATIONS      : " + fmt::I(ctl.nsol, 5));
                return 1;
            }
            prev_abs = ax;
            if (nstop == 2) {
                // When the new shot falls on s2's side of a bracket, s1 is kept but its error is
                // scaled down, which pulls the next step towards it: -4 with s2 at 1 and the new
                // shot at 0.5 becomes -4 * 1 / 1.5 = -2.67.
                if (s1.xerr * s2.xerr >= 0.0f || s1.xerr * xerr >= 0.0f) s1 = s2;
                else s1.xerr *= s2.xerr / (s2.xerr + xerr);
                s2 = now;
            } else if (xerr <= 0.0f) {
                s2 = now;
            } else {
                s1 = now;
                nstop = 2;
            }
        }
        // Halving is given up when the interval is down to about float resolution.
        if (nstop == 1 && (s2.t - tnosol <= 1.0e-7f * (s2.t + tnosol) || it == ctl.nsol)) return failure();
    }
    return failure();
}

}  // namespace pelhor

#include "friction_line.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

#include "line_walk.h"

namespace pelhor::test {

using namespace line_walk;

namespace {

// The stretch on the bed at the anchor, lb unstretched metres, leaving the bed with the tension lift:
// how far along the bed from the anchor the line leaves it (stretched; negative behind the anchor), the
// tension at the anchor, the length run on past the touch-down; ok false where a buoy lies on it.
struct AnchorStretch {
    bool ok = false;
    double along = 0.0, anchor = 0.0, turned = 0.0;
    double clump_pull = 0.0;  // folded at a clump: the clump's pull the leg up to the anchor takes (kN)
};

// The stretched length of l unstretched metres of g whose tension falls from t by `rate` a metre (none
// below 0); t becomes the tension at its far end.
double stretched(const RelaxedSegment& g, double l, double rate, double& t) {
    const double end = t - rate * l;
    const double carried = end < 0.0 ? t * t / (2.0 * rate) : 0.5 * (t + end) * l;
    t = std::max(end, 0.0);
    return l + (g.ea > 0.0 ? carried / g.ea : 0.0);
}

// With `fold` (a bed rising towards the fairlead more steeply than its friction holds, a frictionless
// one among them), a stretch whose tension runs out before the anchor is not laid slack along the slope,
// where it would slide: it lies folded, from where the line leaves it down the bed to a turn with no
// tension, and from the turn up the bed to the anchor, hanging on it (turned: that leg's unstretched
// length), both legs drawn up the bed, their tension falling by w (mu cos a + sin a) a metre down it;
// the turn lies behind the anchor, the lift-off behind it or in front of it. A clump at the top of the
// first segment that the tension reaches with less than f (mu cos a + sin a) left is the turn: the leg
// up to the anchor takes the rest of the clump's pull, its tension growing from that. Not ok where the
// tension runs out above the first segment.
AnchorStretch anchor_stretch(const Walk& w, double mu, double lift, double lb, bool fold = false) {
    AnchorStretch r;
    std::size_t k = 0;
    while (k + 1 < w.pieces.size() && w.pieces[k + 1].s0 < lb) ++k;
    // tension lost a metre going away from the line's pull towards the anchor, and away from the anchor
    const double towards = mu * w.ca + w.sa, away = mu * w.ca - w.sa;
    double s = lb;
    if (lift >= 0.0) {
        double t = lift;
        for (;;) {
            const RelaxedSegment& g = w.pieces[k].g;
            const double rate = g.weight * towards;
            if (fold && t < rate * (s - w.pieces[k].s0)) {
                if (k > 0) return r;
                const double u = t / rate, leg = s - u;
                r.along += stretched(g, u, rate, t);
                double hung = rate * leg;
                r.anchor = hung;
                r.along -= stretched(g, leg, rate, hung);
                r.turned = leg;
                r.ok = true;
                return r;
            }
            r.along += stretched(g, s - w.pieces[k].s0, rate, t);
            s = w.pieces[k].s0;
            if (k == 0) break;
            if (g.point_force < 0.0) return r;
            const double held = g.point_force * towards;
            if (fold && t < held) {
                if (k > 1) return r;
                const RelaxedSegment& g0 = w.pieces[0].g;
                const double rate0 = g0.weight * towards;
                r.clump_pull = held - t;
                double hung = r.clump_pull + rate0 * s;
                r.anchor = hung;
                r.along -= stretched(g0, s, rate0, hung);
                r.turned = s;
                r.ok = true;
                return r;
            }
            t = std::max(0.0, t - held);
            --k;
        }
        r.anchor = t;
        r.ok = true;
        return r;
    }
    // (on a bed rising towards the fairlead more steeply than its friction holds the tension only grows
    // away from the touch-down: the stretch never turns and lies behind the anchor, hanging on it)
    if (!(away > 0.0) && !(w.sa > 0.0)) return r;
    double t = -lift, run = 0.0;
    for (;;) {
        const RelaxedSegment& g = w.pieces[k].g;
        const double rate = g.weight * away, l = s - w.pieces[k].s0;
        if (t - rate * l <= 0.0) {
            const double u = t / rate;
            run += stretched(g, u, rate, t);
            s -= u;
            break;
        }
        run += stretched(g, l, rate, t);
        s = w.pieces[k].s0;
        if (k == 0) {
            // the anchor met on the run, still pulled: the stretch lies behind it
            r.along = -run;
            r.anchor = t;
            r.turned = lb;
            r.ok = true;
            return r;
        }
        if (g.point_force < 0.0) return r;
        t -= g.point_force * away;
        --k;
        if (t <= 0.0) break;
    }
    // from the turn straight back to the anchor: slack where the bed holds it; on a bed falling towards
    // the fairlead more steeply than its friction holds, hanging on the anchor, its tension growing by
    // w (-sin a - mu cos a) a metre up the bed (on the first segment only)
    r.turned = lb - s;
    r.along = s - run;
    const double hold = -w.sa - mu * w.ca;
    if (hold > 0.0 && s > 0.0) {
        if (s > w.pieces[0].s1) return r;
        const RelaxedSegment& g = w.pieces[0].g;
        double back = g.weight * hold * s;
        r.anchor = back;
        r.along = stretched(g, s, g.weight * hold, back) - run;
    }
    r.ok = true;
    return r;
}

// The stretch between two touch-downs from s up, l unstretched metres, its tension t growing by
// w (mu cos a + sin a) a metre (a clump's force times as much): its stretched length, t at its upper
// end; NaN where a buoy lies on it.
double middle_stretch(const Walk& w, double mu, double s, double l, double& t) {
    const double towards = mu * w.ca + w.sa, top = s + l;
    std::size_t k = w.piece_at(s);
    double d = 0.0;
    for (;;) {
        const RelaxedSegment& g = w.pieces[k].g;
        const double b = std::min(top, w.pieces[k].s1), rate = g.weight * towards;
        // walked down from its upper end, where the tension is t + rate (b - s)
        const double upper = t + rate * (b - s);
        double lower = upper;
        d += stretched(g, b - s, rate, lower);
        t = upper;
        s = b;
        if (s >= top || k + 1 >= w.pieces.size()) break;
        ++k;
        const double f = w.pieces[k].g.point_force;
        if (f < 0.0) return std::nan("");
        t += f * towards;
    }
    return d;
}

// The stretch between two touch-downs that the arc below pulls up the bed at s with the tension t (kN),
// run on down the bed from s (up the line) to a turn with none, its tension falling by w (mu cos a + sin a)
// a metre, on s's segment: its unstretched and stretched lengths and where it turns (end). Where it
// reaches a clump at the segment's upper end with less than f (mu cos a + sin a) left, the clump is the
// turn and the leg back up the bed from it takes the rest of the clump's pull (at_turn). ok false where
// the run would pass beyond the segment otherwise.
struct FoldRun {
    bool ok = false;
    double run = 0.0, d = 0.0, end = 0.0, at_turn = 0.0;
};
FoldRun fold_run(const Walk& w, double mu, double s, double t) {
    FoldRun r;
    const std::size_t k = w.piece_at(s);
    const Piece& p = w.pieces[k];
    const double towards = mu * w.ca + w.sa, rate = p.g.weight * towards;
    r.run = t / rate;
    r.end = s + r.run;
    if (r.end > p.s1) {
        const double held = k + 1 < w.pieces.size() ? w.pieces[k + 1].g.point_force * towards : 0.0;
        const double left = t - rate * (p.s1 - s);
        if (!(held > left)) return r;
        r.run = p.s1 - s;
        r.end = p.s1;
        r.at_turn = held - left;
    }
    r.d = stretched(p.g, r.run, rate, t);
    r.ok = true;
    return r;
}

// The segment holding the point s2 (unstretched from the anchor), and where it begins.
std::size_t segment_holding(const std::vector<RelaxedSegment>& segs, double s2, double& begins) {
    std::size_t k = 0;
    begins = 0.0;
    while (k + 1 < segs.size() && begins + segs[k].length < s2) begins += segs[k++].length;
    return k;
}

// The line from the anchor up to s2 turned end for end (its bed falling where the line's rises, the
// current the other way), each joint's buoy or clump at the lower end of the segment it now ends.
Walk turned_below(const RelaxedSetting& setting, double s2, double in_plane, double step, double cross = 0.0) {
    const std::vector<RelaxedSegment>& segs = setting.segments;
    double begins = 0.0;
    const std::size_t k2 = segment_holding(segs, s2, begins);
    RelaxedSetting m = setting;
    m.segments.clear();
    m.slope = -setting.slope;
    for (std::size_t k = k2 + 1; k-- > 0;) {
        RelaxedSegment g = segs[k];
        if (k == k2) g.length = s2 - begins;
        g.point_force = k == k2 ? 0.0 : segs[k + 1].point_force;
        g.point_drag = k == k2 ? 0.0 : segs[k + 1].point_drag;
        m.segments.push_back(g);
    }
    return walk_of(m, -in_plane, step, cross);
}

// The line from s (unstretched from the anchor) up as a setting of its own, its anchor there on the bed,
// x metres from the anchor.
RelaxedSetting line_above(const RelaxedSetting& setting, double s, double x) {
    const std::vector<RelaxedSegment>& segs = setting.segments;
    double begins = 0.0;
    const std::size_t k = segment_holding(segs, s, begins);
    RelaxedSetting upper = setting;
    upper.segments.assign(segs.begin() + static_cast<std::ptrdiff_t>(k), segs.end());
    upper.segments.front().length = begins + segs[k].length - s;
    upper.segments.front().point_force = 0.0;
    upper.segments.front().point_drag = 0.0;
    upper.anchor_depth = setting.anchor_depth - x * std::tan(setting.slope);
    upper.distance = setting.distance - x;
    return upper;
}

// Where the arc below lifting off at s2 (arc(s2, w): walked on the line turned end for end into w, stopped
// where it comes down to the bed and turns up again) first comes down to the bed tangent to it, s2 going
// up from the first buoy at s_buoy to lift_off_hi; NaN where nowhere.
template <class Arc>
double lift_off(Arc&& arc, double s_buoy, double lift_off_hi, int samples) {
    return s_buoy + first_root([&](double v) {
        if (!(v > 1.0e-6)) return std::nan("");
        Walk w;
        const Walk::End e = arc(s_buoy + v, w);
        return e.vertex ? w.clearance(e.s) : std::nan("");
    }, lift_off_hi - s_buoy, samples);
}

// The lines of the shot whose parameter p runs from lo to hi, sampled in `samples` equal steps and
// narrowed by bisection where the line's distance (shot(p, line), NaN where it lays none) passes x.
template <class Line, class Shot>
std::vector<Line> lines_at(double x, double lo_p, double hi_p, int samples, Shot&& shot) {
    std::vector<Line> found;
    const auto off = [&](double p, Line& l) { return shot(p, l) - x; };
    Line la, lb;
    double a = lo_p, fa = off(a, la);
    for (int i = 1; i <= samples; ++i) {
        const double b = lo_p + (hi_p - lo_p) * i / samples, fb = off(b, lb);
        if (std::isfinite(fa) && std::isfinite(fb) && (fa > 0.0) != (fb > 0.0)) {
            double lo = a, hi = b, flo = fa;
            Line m;
            for (int it = 0; it < 60 && hi - lo > 1.0e-10 * std::max(1.0, std::fabs(hi)); ++it) {
                const double c = 0.5 * (lo + hi), fc = off(c, m);
                if (!std::isfinite(fc)) break;
                if (std::fabs(fc) <= 1.0e-9 * std::max(1.0, std::fabs(x))) {
                    lo = hi = c;
                    break;
                }
                ((fc > 0.0) == (flo > 0.0) ? lo : hi) = c;
                if ((fc > 0.0) == (flo > 0.0)) flo = fc;
            }
            off(0.5 * (lo + hi), m);
            if (m.found) found.push_back(m);
        }
        a = b;
        fa = fb;
    }
    return found;
}

}  // namespace

FrictionLine friction_line(const RelaxedSetting& setting, double mu, double in_plane, double lift, bool middle,
                           double step, int root_samples) {
    return friction_line(setting, mu, RelaxedCurrent{in_plane, 0.0}, lift, middle, step, root_samples);
}

namespace {

// friction_line's shot; with `fold`, its stretch at the anchor laid folded where its tension runs out
// (anchor_stretch).
FrictionLine shot(const RelaxedSetting& setting, double mu, const RelaxedCurrent& current, double lift,
                  bool middle, double step, int root_samples, bool fold) {
    FrictionLine out;
    if (setting.segments.empty() || !(step > 0.0) || lift == 0.0 || !(mu >= 0.0)) return out;
    const Walk w = walk_of(setting, current.in_plane, step, current.normal);
    const double length = w.pieces.back().s1, rise = setting.anchor_depth - setting.fairlead_depth;
    // the stretch at the anchor ends below the first buoy (which would lift it)
    const auto below_buoy = [&](double from) {
        double most = length;
        for (const Piece& p : w.pieces)
            if (p.g.point_force < 0.0 && p.s0 > from) most = std::min(most, p.s0);
        return most;
    };
    const auto start = [&](double lb, AnchorStretch& a) {
        a = anchor_stretch(w, mu, lift, lb, fold);
        return State{a.along * w.ca, a.along * w.sa, lift * w.ca, lift * w.sa};
    };
    const double most = below_buoy(0.0);
    AnchorStretch a;
    double lb = 0.0, l2 = 0.0, t2 = 0.0, t_rise = 0.0, run = 0.0, middle_clump = 0.0;
    Walk::End top;
    if (!middle) {
        lb = first_root([&](double l) {
            const State p = start(l, a);
            return a.ok ? w.up(p, l, length, false).s.z - rise : std::nan("");
        }, most, root_samples);
        if (!std::isfinite(lb)) return out;
        top = w.up(start(lb, a), lb, length, false);
    } else {
        // the line from the stretch at the anchor up to where it comes down to the bed again, not in its
        // first step, where the line leaving the bed along it may be taken for one turning up again there
        // (its force along the bed to round-off, the clearance of either sign: a false root of the search
        // for the length on the bed)
        const auto come_down = [&](const State& p, double l) {
            const Walk::End first = w.up(p, l, std::min(l + step, length), false);
            Walk::End e = w.up(first.s, first.at, length, true);
            e.lowest = std::min(e.lowest, first.lowest);
            return e;
        };
        lb = first_root([&](double l) {
            const State p = start(l, a);
            if (!a.ok) return std::nan("");
            const Walk::End e = come_down(p, l);
            return e.vertex ? w.clearance(e.s) : std::nan("");
        }, most, root_samples);
        if (!std::isfinite(lb)) return out;
        const Walk::End down = come_down(start(lb, a), lb);
        t2 = down.s.fx * w.ca + down.s.fz * w.sa;
        if (down.lowest < -1.0e-6 * rise) return out;
        // With `fold`, an arc coming down heading back towards the anchor pulls the stretch beyond its
        // touch-down up the bed: that stretch runs on down the bed from the touch-down, its tension falling
        // by w (mu cos a + sin a) a metre to none at a turn, and lies back up the bed from there, its tension
        // growing so again (both legs drawn up the bed; on the touch-down's segment).
        double s0 = down.at, x0 = down.s.x, z0 = down.s.z, t0 = t2;
        if (!(t2 > 0.0)) {
            if (!fold || !(t2 < 0.0)) return out;
            const FoldRun f = fold_run(w, mu, down.at, -t2);
            if (!f.ok) return out;
            run = f.run;
            s0 = f.end;
            x0 -= f.d * w.ca;
            z0 -= f.d * w.sa;
            t0 = f.at_turn;
            middle_clump = f.at_turn;
        }
        const auto rising = [&](double l) {
            double t = t0;
            const double d = middle_stretch(w, mu, s0, l, t);
            if (!std::isfinite(d)) return Walk::End{State{0.0, std::nan(""), 0.0, 0.0}, 0.0, 0.0, false};
            return w.up({x0 + d * w.ca, z0 + d * w.sa, t * w.ca, t * w.sa}, s0 + l, length, false);
        };
        l2 = first_root([&](double l) { return rising(l).s.z - rise; }, below_buoy(s0) - s0, root_samples);
        if (!std::isfinite(l2)) return out;
        top = rising(l2);
        t_rise = t0;
        middle_stretch(w, mu, s0, l2, t_rise);
        l2 += run;
    }
    if (!a.ok || top.lowest < -1.0e-6 * rise) return out;
    out.found = true;
    out.horizontal = top.s.fx;
    out.vertical = top.s.fz;
    out.top = std::hypot(top.s.fx, top.s.fz);
    out.distance = top.s.x;
    out.lift = lift;
    out.anchor = a.anchor;
    out.on_bed = lb;
    out.turned = a.turned;
    out.middle = l2;
    out.middle_tension = middle ? t2 : 0.0;
    out.middle_run = run;
    out.rise_tension = t_rise;
    out.anchor_clump = a.clump_pull;
    out.middle_clump = middle_clump;
    return out;
}

}  // namespace

FrictionLine friction_line(const RelaxedSetting& setting, double mu, const RelaxedCurrent& current, double lift,
                           bool middle, double step, int root_samples) {
    return shot(setting, mu, current, lift, middle, step, root_samples, false);
}

FrictionLine folded_at_anchor(const RelaxedSetting& setting, const RelaxedCurrent& current, double lift, bool middle,
                              double step, int root_samples) {
    return folded_at_anchor(setting, 0.0, current, lift, middle, step, root_samples);
}

FrictionLine folded_at_anchor(const RelaxedSetting& setting, double mu, const RelaxedCurrent& current, double lift,
                              bool middle, double step, int root_samples) {
    if (!(lift > 0.0) || !(mu >= 0.0) || !(std::sin(setting.slope) - mu * std::cos(setting.slope) > 0.0))
        return FrictionLine{};
    return shot(setting, mu, current, lift, middle, step, root_samples, true);
}

std::vector<FrictionLine> folded_at_anchor_in_current(const RelaxedSetting& setting, const RelaxedCurrent& current,
                                                      double lift_lo, double lift_hi, bool middle, int samples,
                                                      double step, int root_samples) {
    return folded_at_anchor_in_current(setting, 0.0, current, lift_lo, lift_hi, middle, samples, step, root_samples);
}

std::vector<FrictionLine> folded_at_anchor_in_current(const RelaxedSetting& setting, double mu,
                                                      const RelaxedCurrent& current, double lift_lo, double lift_hi,
                                                      bool middle, int samples, double step, int root_samples) {
    return lines_at<FrictionLine>(setting.distance, lift_lo, lift_hi, samples, [&](double lift, FrictionLine& l) {
        l = folded_at_anchor(setting, mu, current, lift, middle, step, root_samples);
        return l.found ? l.distance : std::nan("");
    });
}

std::vector<FrictionLine> friction_in_current(const RelaxedSetting& setting, double mu, double in_plane,
                                              double lift_lo, double lift_hi, bool middle, int samples,
                                              double step, int root_samples) {
    return friction_in_current(setting, mu, RelaxedCurrent{in_plane, 0.0}, lift_lo, lift_hi, middle, samples, step,
                               root_samples);
}

std::vector<FrictionLine> friction_in_current(const RelaxedSetting& setting, double mu, const RelaxedCurrent& current,
                                              double lift_lo, double lift_hi, bool middle, int samples,
                                              double step, int root_samples) {
    return lines_at<FrictionLine>(setting.distance, lift_lo, lift_hi, samples, [&](double lift, FrictionLine& l) {
        l = friction_line(setting, mu, current, lift, middle, step, root_samples);
        return l.found ? l.distance : std::nan("");
    });
}

std::vector<TurnedMiddle> turned_middle_in_current(const RelaxedSetting& setting, double mu, double in_plane,
                                                   double lift_lo, double lift_hi, double lift_off_hi,
                                                   int samples, double step) {
    return turned_middle_in_current(setting, mu, RelaxedCurrent{in_plane, 0.0}, lift_lo, lift_hi, lift_off_hi, samples,
                                    step);
}

std::vector<TurnedMiddle> turned_middle_in_current(const RelaxedSetting& setting, double mu, const RelaxedCurrent& current,
                                                   double lift_lo, double lift_hi, double lift_off_hi,
                                                   int samples, double step) {
    const double in_plane = current.in_plane;
    std::vector<TurnedMiddle> out;
    const std::vector<RelaxedSegment>& segs = setting.segments;
    if (segs.empty() || !(lift_hi > 0.0 && lift_hi > lift_lo) || !(mu >= 0.0)) return out;
    // the first buoy, which the arc below rises over
    double s_buoy = -1.0, s0 = 0.0;
    for (std::size_t k = 0; k < segs.size(); ++k) {
        if (k > 0 && segs[k].point_force < 0.0 && s_buoy < 0.0) s_buoy = s0;
        s0 += segs[k].length;
    }
    if (!(s_buoy > 0.0) || !(lift_off_hi > s_buoy) || !(lift_off_hi < s0)) return out;
    // the arc below leaving the bed at s2 with no tension, at its lowest point coming down to the bed
    const auto arc = [&](double s2, Walk& w) {
        w = turned_below(setting, s2, in_plane, step, current.normal);
        return w.from_pile(0.0, true);
    };
    const double rise = setting.anchor_depth - setting.fairlead_depth;
    const double s2 = lift_off(arc, s_buoy, lift_off_hi, 64);
    if (!std::isfinite(s2)) return out;
    Walk w;
    const Walk::End e = arc(s2, w);
    if (!e.vertex || e.lowest < -1.0e-6 * rise) return out;
    // the stretch at the anchor, up to where the arc comes down on it: its tension there along the bed
    // towards the fairlead (the line turned end for end pulls along it towards the anchor)
    const double below = e.s.fx * w.ca + e.s.fz * w.sa;
    const Walk whole = walk_of(setting, in_plane, step, current.normal);
    const AnchorStretch a = anchor_stretch(whole, mu, below, s2 - e.at);
    if (!a.ok) return out;
    const double x2 = a.along * whole.ca + e.s.x;
    // above: the line from the lift-off up, its anchor there
    const RelaxedSetting upper = line_above(setting, s2, x2);
    for (FrictionLine f : friction_in_current(upper, mu, current, -lift_hi, -lift_lo, false, samples, step)) {
        // slack where the arc below leaves it: turned before it reaches the lift-off
        if (!(f.anchor == 0.0 && f.turned < f.on_bed)) continue;
        f.distance += x2;
        f.anchor = a.anchor;
        out.push_back({true, f, s2, x2, below, s2 - e.at});
    }
    return out;
}

namespace {

// The line found, ending at `top` (the fairlead): its pull there and its distance.
FrictionLine ending_at(const Walk::End& top) {
    FrictionLine f;
    f.found = true;
    f.horizontal = top.s.fx;
    f.vertical = top.s.fz;
    f.top = std::hypot(top.s.fx, top.s.fz);
    f.distance = top.s.x;
    return f;
}

// The same, laid from a stretch at the anchor `a` whose line lifts off with `lift` after `on_bed` on the bed.
FrictionLine ending_at(const Walk::End& top, double lift, const AnchorStretch& a, double on_bed) {
    FrictionLine f = ending_at(top);
    f.lift = lift;
    f.anchor = a.anchor;
    f.on_bed = on_bed;
    f.turned = a.turned;
    return f;
}

// The joint of the first buoy (unstretched from the anchor), which the arc below rises over; -1: none.
double first_buoy(const Walk& w) {
    for (std::size_t k = 1; k < w.pieces.size(); ++k)
        if (w.pieces[k].g.point_force < 0.0) return w.pieces[k].s0;
    return -1.0;
}

// The arc below a stretch between two touch-downs, leaving it tangent to the bed with the tension `along`
// along the bed (negative: heading away from the anchor), walked towards the anchor on the line turned end
// for end to where it comes down to the bed and turns up again (not in its first step, where a force
// along the bed to round-off may be taken for such a turn); the lift-off s2 where it first does so,
// between the first buoy and lift_off_hi, and the stretch at the anchor it comes down on (anchor_stretch,
// `fold` as there): its lift (below) and the lift-off's distance from the anchor x2. ok false where none.
struct ArcBelow {
    bool ok = false;
    double s2 = 0.0, below = 0.0, x2 = 0.0;
    Walk::End e;
    AnchorStretch a;
};
ArcBelow arc_below(const RelaxedSetting& setting, const Walk& whole, double mu, const RelaxedCurrent& current,
                   double along, double lift_off_hi, double step, int root_samples, bool fold) {
    ArcBelow r;
    const double s_buoy = first_buoy(whole), length = whole.pieces.back().s1;
    if (!(s_buoy > 0.0) || !(lift_off_hi > s_buoy) || !(lift_off_hi < length)) return r;
    const auto arc = [&](double s2, Walk& w) {
        w = turned_below(setting, s2, current.in_plane, step, current.normal);
        const State leaving{0.0, 0.0, along * w.ca, along * w.sa};
        const Walk::End first = w.up(leaving, 0.0, std::min(step, s2), false);
        Walk::End e = w.up(first.s, first.at, s2, true);
        e.lowest = std::min(e.lowest, first.lowest);
        return e;
    };
    const double rise = setting.anchor_depth - setting.fairlead_depth;
    r.s2 = lift_off(arc, s_buoy, lift_off_hi, root_samples);
    if (!std::isfinite(r.s2)) return r;
    Walk w;
    r.e = arc(r.s2, w);
    if (!r.e.vertex || r.e.lowest < -1.0e-6 * rise) return r;
    r.below = r.e.s.fx * w.ca + r.e.s.fz * w.sa;
    r.a = anchor_stretch(whole, mu, r.below, r.s2 - r.e.at, fold);
    r.x2 = r.a.along * whole.ca + r.e.s.x;
    r.ok = r.a.ok;
    return r;
}

}  // namespace

FrictionLine friction_line_on(const RelaxedSetting& setting, double mu, const RelaxedCurrent& current, double on_bed,
                              double lift_lo, double lift_hi, int samples, double step) {
    FrictionLine out;
    if (setting.segments.empty() || !(step > 0.0) || !(mu >= 0.0) || !(lift_hi > lift_lo) || samples < 1) return out;
    const Walk w = walk_of(setting, current.in_plane, step, current.normal);
    const double length = w.pieces.back().s1, rise = setting.anchor_depth - setting.fairlead_depth;
    AnchorStretch a;
    Walk::End top;
    // the miss in height of the line leaving the stretch with p (NaN where it lays none)
    const auto miss = [&](double p) {
        if (p == 0.0) return std::nan("");
        a = anchor_stretch(w, mu, p, on_bed);
        if (!a.ok) return std::nan("");
        top = w.up({a.along * w.ca, a.along * w.sa, p * w.ca, p * w.sa}, on_bed, length, false);
        return top.s.z - rise;
    };
    double hi = lift_hi, m_hi = miss(hi);
    for (int i = 1; i <= samples; ++i) {
        double lo = lift_hi - (lift_hi - lift_lo) * i / samples, m_lo = miss(lo);
        if (!(std::isfinite(m_lo) && std::isfinite(m_hi) && (m_lo > 0.0) != (m_hi > 0.0))) {
            hi = lo;
            m_hi = m_lo;
            continue;
        }
        for (int it = 0; it < 200 && hi - lo > 1.0e-14 * std::max(1.0, std::fabs(hi)); ++it) {
            const double m = 0.5 * (lo + hi), f = miss(m);
            if (!std::isfinite(f)) return out;
            ((f > 0.0) == (m_hi > 0.0) ? hi : lo) = m;
        }
        const double p = 0.5 * (lo + hi);
        if (!std::isfinite(miss(p)) || top.lowest < -1.0e-6 * rise) return out;
        return ending_at(top, p, a, on_bed);
    }
    return out;
}

FrictionLine friction_line_at(const RelaxedSetting& setting, double mu, const RelaxedCurrent& current, double lift,
                              double on_bed, double step) {
    FrictionLine out;
    if (setting.segments.empty() || !(step > 0.0) || !(mu >= 0.0)) return out;
    const Walk w = walk_of(setting, current.in_plane, step, current.normal);
    const double length = w.pieces.back().s1, rise = setting.anchor_depth - setting.fairlead_depth;
    double most = length;
    for (const Piece& p : w.pieces)
        if (p.g.point_force < 0.0 && p.s0 > 0.0) most = std::min(most, p.s0);
    // the misses in height and distance of the line shot with (p, l); false where it lays none
    AnchorStretch a;
    Walk::End top;
    const auto miss = [&](double p, double l, double& dz, double& dx) {
        if (p == 0.0 || !(l > 0.0) || !(l < most)) return false;
        a = anchor_stretch(w, mu, p, l);
        if (!a.ok) return false;
        top = w.up({a.along * w.ca, a.along * w.sa, p * w.ca, p * w.sa}, l, length, false);
        dz = top.s.z - rise;
        dx = top.s.x - setting.distance;
        return true;
    };
    const double tol = 1.0e-9 * std::max(rise, std::fabs(setting.distance));
    double p = lift, l = on_bed, dz = 0.0, dx = 0.0;
    bool settled = false;
    for (int it = 0; it < 60 && miss(p, l, dz, dx); ++it) {
        if (std::fabs(dz) <= tol && std::fabs(dx) <= tol) {
            settled = true;
            break;
        }
        // the misses' derivatives by forward differences; each step held to a kN or a metre so that it
        // stays on the start's branch
        const double hp = 1.0e-6 * std::max(1.0, std::fabs(p)), hl = 1.0e-6 * std::max(1.0, l);
        double zp = 0.0, xp = 0.0, zl = 0.0, xl = 0.0;
        if (!miss(p + hp, l, zp, xp) || !miss(p, l + hl, zl, xl)) break;
        const double a11 = (zp - dz) / hp, a12 = (zl - dz) / hl, a21 = (xp - dx) / hp, a22 = (xl - dx) / hl;
        const double det = a11 * a22 - a12 * a21;
        if (!(std::fabs(det) > 0.0)) break;
        const double dp = (a12 * dx - a22 * dz) / det, dl = (a21 * dz - a11 * dx) / det;
        const double f = std::min(1.0, 1.0 / std::max({std::fabs(dp), std::fabs(dl), 1.0e-300}));
        p += f * dp;
        l += f * dl;
    }
    if (!settled || top.lowest < -1.0e-6 * rise) return out;
    return ending_at(top, p, a, l);
}

HangingMiddle hanging_middle(const RelaxedSetting& setting, double mu, double in_plane, double back,
                             double lift_off_hi, double step, int root_samples) {
    return hanging_middle(setting, mu, RelaxedCurrent{in_plane, 0.0}, back, lift_off_hi, step, root_samples);
}

HangingMiddle hanging_middle(const RelaxedSetting& setting, double mu, const RelaxedCurrent& current, double back,
                             double lift_off_hi, double step, int root_samples) {
    HangingMiddle out;
    const std::vector<RelaxedSegment>& segs = setting.segments;
    if (segs.empty() || !(back > 0.0) || !(mu >= 0.0)) return out;
    const Walk whole = walk_of(setting, current.in_plane, step, current.normal);
    const double ca = whole.ca, sa = whole.sa, length = whole.pieces.back().s1;
    // the back leg's tension grown a metre up the bed, per its weight; the run's lost a metre down it
    const double hold = -sa - mu * ca, fall = mu * ca - sa;
    if (!(hold > 0.0)) return out;
    const double rise = setting.anchor_depth - setting.fairlead_depth;
    // the arc below leaving the back leg at s2 with the tension `back`, heading towards the anchor
    const ArcBelow arc = arc_below(setting, whole, mu, current, back, lift_off_hi, step, root_samples, false);
    if (!arc.ok) return out;
    const double s2 = arc.s2, below = arc.below, x2 = arc.x2, z2 = x2 * sa / ca;
    const Walk::End& e = arc.e;
    const AnchorStretch& a = arc.a;
    // The back leg from the lift-off down the bed to the turn, its tension falling by w hold a metre.
    // On a frictionless bed it may cross a joint where a clump lies (its pull down the bed, W sin a,
    // taken off the tension), and where it reaches a clump with less than that left it turns there: the
    // clump's pull is held by the back leg's tension at it and the run's, each >= 0 (with friction the
    // clump could hold any share: not laid, nor a buoy on the bed).
    std::size_t k = whole.piece_at(s2);
    double t = back, sq = s2, d2 = 0.0;
    bool clump = false;
    for (;;) {
        const Piece& p = whole.pieces[k];
        const double rate = p.g.weight * hold;
        if (t - rate * (p.s1 - sq) <= 0.0) {
            const double u = t / rate;
            d2 += stretched(p.g, u, rate, t);
            sq += u;
            break;
        }
        d2 += stretched(p.g, p.s1 - sq, rate, t);
        sq = p.s1;
        if (k + 1 >= whole.pieces.size() || mu != 0.0 || !(whole.pieces[k + 1].g.point_force > 0.0)) return out;
        ++k;
        const double f = whole.pieces[k].g.point_force * hold;
        if (t < f) {
            clump = true;
            break;
        }
        t -= f;
    }
    const double xq = x2 + d2 * ca, zq = z2 + d2 * sa;
    const Piece& r = whole.pieces[k];
    const RelaxedSegment& gr = r.g;
    // the run's tension at the turn: none, or at a clump what the back leg leaves of its pull
    const double at_turn = clump ? gr.point_force * hold - t : 0.0;
    // the run from the turn up to the touch-down, l1 metres, and the line rising from there
    const auto rising = [&](double l1) {
        const double tp = at_turn + gr.weight * fall * l1;
        double tt = tp;
        const double d1 = stretched(gr, l1, gr.weight * fall, tt);
        return whole.up({xq - d1 * ca, zq - d1 * sa, -tp * ca, -tp * sa}, sq + l1, length, false);
    };
    // (a run of a micrometre standing for none, where the line above would leave with no tension)
    const double l1 = first_root([&](double v) { return rising(std::max(v, 1.0e-6)).s.z - rise; }, r.s1 - sq,
                                 root_samples);
    if (!std::isfinite(l1)) return out;
    const Walk::End top = rising(l1);
    if (top.lowest < -1.0e-6 * rise) return out;
    out.found = true;
    FrictionLine& f = out.line = ending_at(top);
    f.lift = -(at_turn + gr.weight * fall * l1);
    f.anchor = a.anchor;
    f.on_bed = l1 + sq - s2;
    f.turned = l1;
    f.middle = l1 + sq - s2;
    out.lift_off = s2;
    out.lift_off_x = x2;
    out.back = back;
    out.back_leg = sq - s2;
    out.run = l1;
    out.turn_x = xq;
    out.clump = clump;
    out.run_at_turn = at_turn;
    out.below = below;
    out.anchor_stretch = s2 - e.at;
    return out;
}

std::vector<HangingMiddle> hanging_middle_in_current(const RelaxedSetting& setting, double mu, double in_plane,
                                                     double back_lo, double back_hi, double lift_off_hi,
                                                     int samples, double step, int root_samples) {
    return hanging_middle_in_current(setting, mu, RelaxedCurrent{in_plane, 0.0}, back_lo, back_hi, lift_off_hi,
                                     samples, step, root_samples);
}

std::vector<HangingMiddle> hanging_middle_in_current(const RelaxedSetting& setting, double mu,
                                                     const RelaxedCurrent& current, double back_lo, double back_hi,
                                                     double lift_off_hi, int samples, double step, int root_samples) {
    return lines_at<HangingMiddle>(setting.distance, back_lo, back_hi, samples, [&](double back, HangingMiddle& l) {
        l = hanging_middle(setting, mu, current, back, lift_off_hi, step, root_samples);
        return l.found ? l.line.distance : std::nan("");
    });
}

namespace {

// The stretch from a to b (unstretched, a < b) lying straight on a frictionless bed rising by sa with no
// point force on it, its tension t at a growing by w sin a a metre up to b: its stretched length; t
// becomes the tension at b.
double up_the_bed(const Walk& w, double a, double b, double& t) {
    double d = 0.0;
    for (const Piece& p : w.pieces) {
        const double lo = std::max(a, p.s0), hi = std::min(b, p.s1);
        if (!(hi > lo)) continue;
        const double t1 = t + p.g.weight * w.sa * (hi - lo);
        d += (hi - lo) * (1.0 + (p.g.ea > 0.0 ? 0.5 * (t + t1) / p.g.ea : 0.0));
        t = t1;
    }
    return d;
}

// Whether a buoy or clump stands at a joint between a and b (unstretched from the anchor).
bool point_between(const Walk& w, double a, double b) {
    for (std::size_t k = 1; k < w.pieces.size(); ++k)
        if (w.pieces[k].g.point_force != 0.0 && w.pieces[k].s0 > a && w.pieces[k].s0 < b) return true;
    return false;
}

}  // namespace

PiledMiddle piled_middle(const RelaxedSetting& setting, double in_plane, double above, double lift_off_hi,
                         double step) {
    return piled_middle(setting, RelaxedCurrent{in_plane, 0.0}, above, lift_off_hi, step);
}

PiledMiddle piled_middle(const RelaxedSetting& setting, const RelaxedCurrent& current, double above,
                         double lift_off_hi, double step) {
    PiledMiddle out;
    const double in_plane = current.in_plane;
    const std::vector<RelaxedSegment>& segs = setting.segments;
    if (segs.empty() || !(setting.slope > 0.0) || !(above >= 0.0)) return out;
    const Walk whole = walk_of(setting, in_plane, step, current.normal);
    const double ca = whole.ca, sa = whole.sa, length = whole.pieces.back().s1;
    const double rise = setting.anchor_depth - setting.fairlead_depth, tol = 1.0e-6 * rise;
    const double s_buoy = first_buoy(whole);
    if (!(s_buoy > 0.0) || !(lift_off_hi > s_buoy) || !(lift_off_hi < length)) return out;
    // the arc below leaving the pile at s2 with no tension, at its lowest point coming down to the bed
    const auto arc = [&](double s2, Walk& w) {
        w = turned_below(setting, s2, in_plane, step, current.normal);
        return w.from_pile(0.0, true);
    };
    const double s2 = lift_off(arc, s_buoy, lift_off_hi, 64);
    if (!std::isfinite(s2)) return out;
    Walk w;
    const Walk::End e = arc(s2, w);
    if (!e.vertex || e.lowest < -tol) return out;
    const double below = e.s.fx * w.ca + e.s.fz * w.sa, lb = s2 - e.at;
    if (point_between(whole, 0.0, lb)) return out;
    // the stretch at the anchor: behind it, up the bed to it, where the arc pulls it down the bed; else
    // from the touch-down towards the anchor while its tension lasts, the rest slid down to the anchor
    double along = 0.0, anchor = 0.0;
    if (below < 0.0) {
        anchor = -below;
        along = -up_the_bed(whole, 0.0, lb, anchor);
    } else {
        // (on the touch-down's segment only)
        const double w_sin_a = whole.pieces[whole.piece_at(lb)].g.weight * sa;
        const double out_at = std::max(0.0, lb - below / w_sin_a);
        if (whole.piece_at(out_at) != whole.piece_at(lb)) return out;
        anchor = out_at > 0.0 ? 0.0 : below - w_sin_a * lb;
        double t = anchor;
        along = up_the_bed(whole, out_at, lb, t);
    }
    const double x_td = along * ca, x_p = x_td + e.s.x, z_p = x_p * sa / ca;
    // above the pile of length p: the stretch up the bed and the line rising from it
    const auto rising = [&](double p) {
        if (above > 0.0) {
            double t = 0.0;
            const double d = up_the_bed(whole, s2 + p, s2 + p + above, t);
            return whole.up({x_p + d * ca, z_p + d * sa, t * ca, t * sa}, s2 + p + above, length, false);
        }
        Walk::End r = whole.from_pile(s2 + p, false);
        r.s.x += x_p;
        r.s.z += z_p;
        return r;
    };
    double most = length;
    for (std::size_t k = 1; k < whole.pieces.size(); ++k)
        if (whole.pieces[k].g.point_force != 0.0 && whole.pieces[k].s0 > s2) most = std::min(most, whole.pieces[k].s0);
    most -= s2 + above;
    if (!(most > 0.0)) return out;
    const double p = first_root([&](double v) { return rising(v).s.z - rise; }, most);
    if (!std::isfinite(p)) return out;
    const Walk::End top = rising(p);
    if (top.lowest < -tol) return out;
    out.found = true;
    FrictionLine& f = out.line = ending_at(top);
    f.lift = below;
    f.anchor = anchor;
    f.on_bed = lb;
    f.middle = p + above;
    up_the_bed(whole, s2 + p, s2 + p + above, f.rise_tension);
    out.pile_at = s2;
    out.pile_x = x_p;
    out.pile = p;
    out.above = above;
    out.below = below;
    out.anchor_x = x_td;
    return out;
}

std::vector<PiledMiddle> piled_middle_in_current(const RelaxedSetting& setting, double in_plane, double above_hi,
                                                 double lift_off_hi, int samples, double step) {
    return piled_middle_in_current(setting, RelaxedCurrent{in_plane, 0.0}, above_hi, lift_off_hi, samples, step);
}

std::vector<PiledMiddle> piled_middle_in_current(const RelaxedSetting& setting, const RelaxedCurrent& current,
                                                 double above_hi, double lift_off_hi, int samples, double step) {
    return lines_at<PiledMiddle>(setting.distance, 0.0, above_hi, samples, [&](double above, PiledMiddle& l) {
        l = piled_middle(setting, current, above, lift_off_hi, step);
        return l.found ? l.line.distance : std::nan("");
    });
}

namespace {

// Every root of f between lo and hi (`samples` samples, then bisection), going up; f may be NaN where it
// has no value.
template <class F>
std::vector<double> every_root(F&& f, double lo, double hi, int samples) {
    std::vector<double> roots;
    double a = lo, fa = f(a);
    for (int i = 1; i <= samples; ++i) {
        const double b = lo + (hi - lo) * i / samples, fb = f(b);
        if (std::isfinite(fa) && std::isfinite(fb) && (fa > 0.0) != (fb > 0.0)) {
            double l = a, h = b;
            for (int it = 0; it < 200 && h - l > 1.0e-12 * std::max(1.0, std::fabs(hi)); ++it) {
                const double m = 0.5 * (l + h), fm = f(m);
                if (!std::isfinite(fm)) break;
                ((fm > 0.0) == (fa > 0.0) ? l : h) = m;
            }
            roots.push_back(0.5 * (l + h));
        }
        a = b;
        fa = fb;
    }
    return roots;
}

}  // namespace

std::vector<RunDownMiddle> run_down_middle(const RelaxedSetting& setting, const RelaxedCurrent& current, double lift,
                                           double step, int samples) {
    return run_down_middle(setting, 0.0, current, lift, step, samples);
}

std::vector<RunDownMiddle> run_down_middle(const RelaxedSetting& setting, double mu, const RelaxedCurrent& current,
                                           double lift, double step, int samples) {
    std::vector<RunDownMiddle> out;
    if (setting.segments.empty() || !(step > 0.0) || lift == 0.0 || !(mu >= 0.0) ||
        !(std::sin(setting.slope) - mu * std::cos(setting.slope) > 0.0))
        return out;
    const Walk w = walk_of(setting, current.in_plane, step, current.normal);
    // the run's tension falls by w (sin a - mu cos a) a metre down the bed
    const double slip = w.sa - mu * w.ca;
    const double length = w.pieces.back().s1, rise = setting.anchor_depth - setting.fairlead_depth;
    const double tol = 1.0e-6 * rise;
    const double s_buoy = first_buoy(w);
    if (!(s_buoy > 0.0)) return out;
    // the arc from the stretch at the anchor of lb metres to where it first comes down to the bed (not
    // in its first step, where a force along the bed to round-off may be taken for such a turn)
    AnchorStretch a;
    const auto come_down = [&](double lb) {
        a = anchor_stretch(w, mu, lift, lb, true);
        const State p{a.along * w.ca, a.along * w.sa, lift * w.ca, lift * w.sa};
        const Walk::End first = w.up(p, lb, std::min(lb + step, length), false);
        Walk::End e = w.up(first.s, first.at, length, true);
        e.lowest = std::min(e.lowest, first.lowest);
        return e;
    };
    const auto touching = [&](double lb) {
        const Walk::End e = come_down(lb);
        return a.ok && e.vertex ? w.clearance(e.s) : std::nan("");
    };
    for (const double lb : every_root(touching, 1.0e-6 * s_buoy, s_buoy * (1.0 - 1.0e-9), samples)) {
        const Walk::End down = come_down(lb);
        const double t2 = down.s.fx * w.ca + down.s.fz * w.sa;
        if (!a.ok || !down.vertex || !(t2 < 0.0) || down.lowest < -tol) continue;
        // the run from down.at, m metres down the bed, and the line leaving its low end; NaN height where
        // the run meets a buoy or clump or its tension runs out
        double leaves = 0.0;
        const auto rising = [&](double m) {
            double t = -t2, d = 0.0, s = down.at;
            for (std::size_t k = w.piece_at(s); s < down.at + m; ++k) {
                if (k >= w.pieces.size() || (s > down.at && w.pieces[k].g.point_force != 0.0))
                    return Walk::End{State{0.0, std::nan(""), 0.0, 0.0}, 0.0, 0.0, false};
                const RelaxedSegment& g = w.pieces[k].g;
                const double l = std::min(down.at + m, w.pieces[k].s1) - s, rate = g.weight * slip;
                d += stretched(g, l, rate, t);
                s += l;
            }
            leaves = t;
            return w.up({down.s.x - d * w.ca, down.s.z - d * w.sa, -t * w.ca, -t * w.sa}, down.at + m, length, false);
        };
        // the longest run: to where its tension runs out, or to the next buoy or clump
        double longest = 0.0;
        {
            double t = -t2;
            for (std::size_t k = w.piece_at(down.at); k < w.pieces.size(); ++k) {
                if (k > w.piece_at(down.at) && w.pieces[k].g.point_force != 0.0) break;
                const double l = w.pieces[k].s1 - std::max(down.at, w.pieces[k].s0);
                const double rate = w.pieces[k].g.weight * slip;
                if (t <= rate * l) {
                    longest += t / rate;
                    break;
                }
                t -= rate * l;
                longest += l;
            }
        }
        const auto miss = [&](double m) { return rising(m).s.z - rise; };
        for (const double m : every_root(miss, 1.0e-9 * longest, longest * (1.0 - 1.0e-9), samples)) {
            const Walk::End top = rising(m);
            if (top.lowest < -tol) continue;
            RunDownMiddle r;
            r.line = ending_at(top);
            r.line.lift = lift;
            r.line.anchor = a.anchor;
            r.line.on_bed = lb;
            r.line.turned = a.turned;
            r.line.middle = m;
            r.line.middle_tension = t2;
            r.leaves = leaves;
            out.push_back(r);
        }
    }
    return out;
}

}  // namespace pelhor::test

namespace pelhor::test {

FrictionLine folded_middle(const RelaxedSetting& setting, double mu, const RelaxedCurrent& current, double back,
                           double lift_off_hi, double step, int root_samples) {
    FrictionLine out;
    const std::vector<RelaxedSegment>& segs = setting.segments;
    if (segs.empty() || !(back > 0.0) || !(mu >= 0.0) ||
        !(std::sin(setting.slope) - mu * std::cos(setting.slope) > 0.0))
        return out;
    const Walk whole = walk_of(setting, current.in_plane, step, current.normal);
    const double ca = whole.ca, sa = whole.sa, length = whole.pieces.back().s1;
    const double rise = setting.anchor_depth - setting.fairlead_depth;
    // the arc below leaving the run at s2 with the tension `back`, heading away from the anchor
    const ArcBelow arc =
        arc_below(setting, whole, mu, current, -back, lift_off_hi, step, root_samples, true);
    if (!arc.ok) return out;
    const double s2 = arc.s2, below = arc.below, x2 = arc.x2, z2 = x2 * sa / ca;
    const Walk::End& e = arc.e;
    const AnchorStretch& a = arc.a;
    // the run from the lift-off down the bed to the turn, its tension falling from `back` to none by
    // w (mu cos a + sin a) a metre, on the lift-off's segment
    const FoldRun f = fold_run(whole, mu, s2, back);
    if (!f.ok) return out;
    const double run = f.run, s_turn = f.end, x_turn = x2 - f.d * ca, z_turn = z2 - f.d * sa;
    // the leg from the turn back up the bed, l metres, its tension growing from none (from what a clump
    // at the turn leaves it), and the line rising from it to the fairlead
    const auto rising = [&](double l, double& t_top) {
        t_top = f.at_turn;
        const double d = middle_stretch(whole, mu, s_turn, l, t_top);
        if (!std::isfinite(d)) return Walk::End{State{0.0, std::nan(""), 0.0, 0.0}, 0.0, 0.0, false};
        return whole.up({x_turn + d * ca, z_turn + d * sa, t_top * ca, t_top * sa}, s_turn + l, length, false);
    };
    double most = length;
    for (std::size_t k = 1; k < whole.pieces.size(); ++k)
        if (whole.pieces[k].g.point_force < 0.0 && whole.pieces[k].s0 > s_turn)
            most = std::min(most, whole.pieces[k].s0);
    double t_top = 0.0;
    const double l = first_root([&](double v) { return rising(v, t_top).s.z - rise; }, most - s_turn, root_samples);
    if (!std::isfinite(l)) return out;
    const Walk::End top = rising(l, t_top);
    if (top.lowest < -1.0e-6 * rise) return out;
    out = ending_at(top, below, a, s2 - e.at);
    out.middle = run + l;
    out.middle_tension = -back;
    out.middle_run = run;
    out.rise_tension = t_top;
    out.anchor_clump = a.clump_pull;
    out.middle_clump = f.at_turn;
    return out;
}

std::vector<FrictionLine> folded_middle_in_current(const RelaxedSetting& setting, double mu,
                                                   const RelaxedCurrent& current, double back_lo, double back_hi,
                                                   double lift_off_hi, int samples, double step, int root_samples) {
    return lines_at<FrictionLine>(setting.distance, back_lo, back_hi, samples, [&](double back, FrictionLine& l) {
        l = folded_middle(setting, mu, current, back, lift_off_hi, step, root_samples);
        return l.found ? l.distance : std::nan("");
    });
}

StandingLoop standing_loop_at(const RelaxedSetting& setting, double mu, const RelaxedCurrent& current, double lift,
                              double on_bed, double step) {
    StandingLoop out;
    const std::vector<RelaxedSegment>& segs = setting.segments;
    if (segs.empty() || !(step > 0.0) || !(mu >= 0.0) || current.in_plane == 0.0) return out;
    const Walk whole = walk_of(setting, current.in_plane, step, current.normal);
    const double s_buoy = first_buoy(whole), rise = setting.anchor_depth - setting.fairlead_depth;
    if (!(s_buoy > 0.0)) return out;
    const std::size_t below_buoy = whole.piece_at(s_buoy) - 1;
    // the legs are metres long where the segments are hundreds: samples half a metre apart
    const auto legs = [](double length) { return std::max(64, static_cast<int>(std::ceil(length / 0.5))); };
    StandingLoop loop;
    Walk::End e;
    double x_foot = 0.0;  // the loop's foot on the fairlead's side from the anchor (m)
    if (current.in_plane < 0.0) {
        // towards the anchor: the loop leaves the stretch on the anchor's side with no tension, slack to the anchor
        const auto arc = [&](double leg) { return whole.from_pile(s_buoy - leg, true); };
        const double leg = first_root([&](double v) {
            if (!(v > 1.0e-6)) return std::nan("");
            const Walk::End a = arc(v);
            return a.vertex ? whole.clearance(a.s) : std::nan("");
        }, s_buoy - whole.pieces[below_buoy].s0, legs(s_buoy - whole.pieces[below_buoy].s0));
        if (!std::isfinite(leg)) return out;
        e = arc(leg);
        loop.slack_foot = s_buoy - leg;
        loop.held_foot = e.at;
        loop.held = e.s.fx * whole.ca + e.s.fz * whole.sa;
        // (the leg comes down heading away from the anchor, the stretch beyond drawn back towards it)
        const Piece& p = whole.pieces[whole.piece_at(loop.held_foot)];
        const double rate = p.g.weight * (mu * whole.ca - whole.sa);
        if (!(loop.held > 0.0) || !(rate > 0.0)) return out;
        loop.hold = loop.held / rate;
        if (loop.held_foot + loop.hold > p.s1) return out;
        x_foot = loop.slack_foot * whole.ca + e.s.x;
        loop.on_bed = loop.slack_foot;
    } else {
        // towards the fairlead: the foot without tension on the fairlead's side, walked down the line
        // turned end for end to the held foot, whose stretch carries its pull towards the anchor
        Walk w;
        const auto arc = [&](double s2, Walk& turned) {
            turned = turned_below(setting, s2, current.in_plane, step, current.normal);
            return turned.from_pile(0.0, true);
        };
        const double s2 = lift_off(arc, s_buoy, whole.pieces[below_buoy + 1].s1,
                                   legs(whole.pieces[below_buoy + 1].s1 - s_buoy));
        if (!std::isfinite(s2)) return out;
        e = arc(s2, w);
        loop.slack_foot = s2;
        loop.held_foot = s2 - e.at;
        loop.held = e.s.fx * w.ca + e.s.fz * w.sa;
        const AnchorStretch a = anchor_stretch(whole, mu, loop.held, loop.held_foot);
        if (!a.ok || !(loop.held > 0.0)) return out;
        const double rate = whole.pieces[whole.piece_at(loop.held_foot)].g.weight * (mu * whole.ca + whole.sa);
        loop.hold = std::min(loop.held_foot, loop.held / rate);
        x_foot = a.along * whole.ca + e.s.x;
        loop.line.anchor = a.anchor;
        loop.on_bed = loop.held_foot;
    }
    if (!e.vertex || e.lowest < -1.0e-6 * rise) return out;
    // the line from the loop's foot on the fairlead's side up, its anchor there
    const double s_foot = current.in_plane < 0.0 ? loop.held_foot : loop.slack_foot;
    const RelaxedSetting upper = line_above(setting, s_foot, x_foot);
    const double held_away = current.in_plane < 0.0 ? loop.hold : 0.0;
    const double towards = upper.segments.front().weight * (mu * whole.ca + whole.sa);
    const FrictionLine f = friction_line_at(upper, mu, current, lift, on_bed, step);
    // the stretch's tension runs out short of the part of it holding the loop
    const double slack = f.lift > 0.0 ? f.on_bed - f.lift / towards : f.on_bed - f.turned;
    if (!f.found || !(f.anchor == 0.0) || !(slack > held_away) || !(f.on_bed < upper.segments.front().length))
        return out;
    out = loop;
    out.line = f;
    out.line.distance += x_foot;
    out.line.anchor = loop.line.anchor;
    out.line.on_bed = loop.on_bed + f.on_bed;
    out.foot_x = x_foot;
    out.on_bed = loop.on_bed + f.on_bed;
    out.found = true;
    return out;
}

}  // namespace pelhor::test

#include "piled_line.h"

#include "line_walk.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

namespace pelhor::test {

using namespace line_walk;

namespace {

// The lowest joint above `from` (unstretched from the anchor) that a buoy lifts, or the line's end: the
// slack length lying on the bed ends below it.
double below_first_buoy(const Walk& w, double from) {
    double most = w.pieces.back().s1;
    for (const Piece& p : w.pieces)
        if (p.g.point_force < 0.0 && p.s0 > from) most = std::min(most, p.s0);
    return most;
}

// The weight (kN) of the line from the anchor up to s, and of the clumps at the joints up to s.
double weight_below(const Walk& w, double s) {
    double sum = 0.0;
    for (const Piece& p : w.pieces) {
        if (p.s0 > s) break;
        if (p.s0 > 0.0 && p.g.point_force > 0.0) sum += p.g.point_force;
        sum += p.g.weight * (std::min(s, p.s1) - p.s0);
    }
    return sum;
}

// The stretch from a to b (unstretched, a < b) lying straight on a frictionless bed rising by sa, its
// tension none at `slack` (a or b) and growing by the weight down the bed away from there: its
// stretched length, and the tension at its other end.
double on_slope(const Walk& w, double a, double b, double slack, double& tension) {
    const double w0 = weight_below(w, slack);
    // the tension just above s, or just below it (a clump at a joint there not yet counted)
    const auto at = [&](double s, bool below) {
        double clump = 0.0;
        for (const Piece& p : w.pieces)
            if (below && p.s0 == s && s > 0.0) clump = std::max(0.0, p.g.point_force);
        return w.sa * std::fabs(weight_below(w, s) - clump - w0);
    };
    double length = 0.0;
    for (const Piece& p : w.pieces) {
        const double lo = std::max(a, p.s0), hi = std::min(b, p.s1);
        if (!(hi > lo)) continue;
        // linear along the piece
        const double mean = 0.5 * (at(lo, false) + at(hi, true));
        length += (hi - lo) * (1.0 + (p.g.ea > 0.0 ? mean / p.g.ea : 0.0));
    }
    tension = slack == a ? at(b, true) : at(a, false);
    return length;
}

}  // namespace

PiledLine piled_in_current(const RelaxedSetting& setting, double in_plane, double step) {
    return piled_in_current(setting, RelaxedCurrent{in_plane, 0.0}, step);
}

PiledLine piled_in_current(const RelaxedSetting& setting, const RelaxedCurrent& current, double step) {
    PiledLine out;
    if (setting.slope != 0.0 || setting.segments.empty() || !(step > 0.0)) return out;
    Walk w;
    w.u = current.in_plane;
    w.cross = current.normal;
    w.step = step;
    double s = 0.0;
    for (const RelaxedSegment& g : setting.segments) {
        w.pieces.push_back({s, s + g.length, g});
        s += g.length;
    }
    const double length = s, rise = setting.anchor_depth - setting.fairlead_depth;
    // the pile ends below the first buoy (which would lift it)
    const double most = below_first_buoy(w, 0.0);
    // hanging from the pile to the fairlead
    double pile = first_root([&](double p) { return w.from_pile(p, false).s.z - rise; }, most);
    Walk::End top;
    if (std::isfinite(pile)) top = w.from_pile(pile, false);
    double bed = 0.0;
    if (!std::isfinite(pile) || top.lowest < -1.0e-9 * rise) {
        // coming down to the bed again: tangent to it there, then the stretch on the bed and the rise
        pile = first_root([&](double p) {
            const Walk::End e = w.from_pile(p, true);
            return e.vertex ? e.s.z : std::nan("");
        }, most);
        if (!std::isfinite(pile)) return out;
        const Walk::End down = w.from_pile(pile, true);
        const double tension = down.s.fx;
        const RelaxedSegment& g = w.pieces[w.piece_at(down.at)].g;
        const double stretch = 1.0 + (g.ea > 0.0 ? tension / g.ea : 0.0);
        const auto rising = [&](double b) {
            return w.up({down.s.x + b * stretch, 0.0, tension, 0.0}, down.at + b, length, false);
        };
        bed = first_root([&](double b) { return rising(b).s.z - rise; }, length - down.at);
        if (!std::isfinite(bed)) return out;
        top = rising(bed);
        if (top.lowest < -1.0e-9 * rise) return out;
        out.bed_tension = tension;
        bed *= stretch;
    }
    out.found = true;
    out.pile = pile;
    out.horizontal = top.s.fx;
    out.vertical = top.s.fz;
    out.top = std::hypot(top.s.fx, top.s.fz);
    out.on_bed = pile + bed;
    out.nearest = top.s.x;
    out.farthest = top.s.x + pile;
    return out;
}

namespace {

// The line coming down to the bed behind the anchor, pulling t down the bed, and lying on the bed up to
// the anchor from there, b unstretched metres, no slack left: its tension growing by w sin a a metre to
// the anchor. t is found by bisection so that the line ends at the fairlead's height, b so that it ends
// at `distance`.
PiledLine taut_behind(const Walk& w, double distance, double rise, double most) {
    PiledLine out;
    const double length = w.pieces.back().s1;
    double most_pull = 0.0;
    for (const Piece& p : w.pieces) most_pull += std::fabs(p.g.weight) * (p.s1 - p.s0) + std::fabs(p.g.point_force);
    struct Shape {
        Walk::End top;
        double anchor = 0.0, on_bed = 0.0;
    };
    const auto shape = [&](double b, double t) {
        Shape r;
        double rise_on_bed = 0.0;
        double along = on_slope(w, 0.0, b, b, rise_on_bed);
        // the stretch also carries t all along
        for (const Piece& p : w.pieces) {
            const double lo = std::max(0.0, p.s0), hi = std::min(b, p.s1);
            if (hi > lo && p.g.ea > 0.0) along += (hi - lo) * t / p.g.ea;
        }
        r.top = w.up({-along * w.ca, -along * w.sa, -t * w.ca, -t * w.sa}, b, length, false);
        r.anchor = t + rise_on_bed;
        r.on_bed = along;
        return r;
    };
    const auto pull_for = [&](double b) {
        return first_root([&](double t) { return shape(b, std::max(t, 1.0e-9 * most_pull)).top.s.z - rise; }, most_pull);
    };
    // the line comes down reaching the fairlead's height without pulling from b0 on
    const double b0 = first_root([&](double b) { return shape(b, 1.0e-9 * most_pull).top.s.z - rise; }, most);
    if (!std::isfinite(b0)) return out;
    const double b = b0 + first_root([&](double v) {
        const double t = pull_for(b0 + v);
        return std::isfinite(t) ? shape(b0 + v, t).top.s.x - distance : std::nan("");
    }, most - b0, 256);
    if (!std::isfinite(b)) return out;
    const double t = pull_for(b);
    if (!std::isfinite(t)) return out;
    const Shape r = shape(b, t);
    if (r.top.lowest < -1.0e-9 * rise || !(std::fabs(r.top.s.x - distance) <= 1.0e-6)) return out;
    out.found = true;
    out.horizontal = r.top.s.fx;
    out.vertical = r.top.s.fz;
    out.top = std::hypot(r.top.s.fx, r.top.s.fz);
    out.bed_tension = -t;
    out.on_bed = r.on_bed;
    out.anchor = r.anchor;
    out.nearest = out.farthest = distance;
    return out;
}

}  // namespace

PiledLine slid_to_anchor(const RelaxedSetting& setting, double in_plane, double step) {
    PiledLine out;
    if (!(setting.slope > 0.0) || setting.segments.empty() || !(step > 0.0)) return out;
    const Walk w = walk_of(setting, in_plane, step);
    const double length = w.pieces.back().s1, rise = setting.anchor_depth - setting.fairlead_depth;
    const double most = below_first_buoy(w, 0.0), tol = 1.0e-9 * rise;
    // g > 0: the line comes down g unstretched metres above the pile of length p, which lies at the
    // anchor; g <= 0: it leaves the bed at its pile, the stretch from the anchor down to it -g long.
    struct Shape {
        Walk::End top;
        double x = 0.0, pile = 0.0, on_bed = 0.0, bed_tension = 0.0, anchor = 0.0;
    };
    const auto shape = [&](double g, double p) {
        Shape r;
        if (g > 0.0) {
            double t = 0.0;
            const double along = on_slope(w, p, p + g, p, t);
            r.top = w.up({along * w.ca, along * w.sa, t * w.ca, t * w.sa}, p + g, length, false);
            r.x = r.top.s.x;
            r.pile = p;
            r.on_bed = p + along;
            r.bed_tension = t;
        } else {
            double t = 0.0;
            const double back = g < 0.0 ? on_slope(w, 0.0, -g, -g, t) : 0.0;
            r.top = w.from_pile(-g + p, false);
            r.top.s.z -= back * w.sa;
            r.x = r.top.s.x - back * w.ca;
            r.pile = p;
            r.on_bed = p + back;
            r.anchor = t;
        }
        return r;
    };
    // the pile's length at which the line of stretch g ends at the fairlead's height
    const auto pile_for = [&](double g) {
        const double room = most - std::fabs(g);
        if (!(room > 0.0)) return std::nan("");
        return first_root([&](double p) { return shape(g, p).top.s.z - rise; }, room);
    };
    const double g = first_root([&](double v) {
        const double p = pile_for(v - most);
        return std::isfinite(p) ? shape(v - most, p).x - setting.distance : std::nan("");
    }, 2.0 * most) - most;
    const double p = std::isfinite(g) ? pile_for(g) : std::nan("");
    if (!std::isfinite(p)) return taut_behind(w, setting.distance, rise, most);
    const Shape r = shape(g, p);
    if (r.top.lowest < -tol || !(std::fabs(r.x - setting.distance) <= 1.0e-6)) return out;
    out.found = true;
    out.pile = r.pile;
    out.horizontal = r.top.s.fx;
    out.vertical = r.top.s.fz;
    out.top = std::hypot(r.top.s.fx, r.top.s.fz);
    out.bed_tension = r.bed_tension;
    out.on_bed = r.on_bed;
    out.anchor = r.anchor;
    out.nearest = out.farthest = setting.distance;
    return out;
}

PiledLine slid_behind_and_down_again(const RelaxedSetting& setting, double in_plane, double step) {
    PiledLine out;
    if (!(setting.slope > 0.0) || setting.segments.empty() || !(step > 0.0)) return out;
    const Walk w = walk_of(setting, in_plane, step);
    const double length = w.pieces.back().s1, rise = setting.anchor_depth - setting.fairlead_depth;
    const double most = below_first_buoy(w, 0.0), tol = 1.0e-9 * rise;
    // The arc's shape does not depend on where its pile lies: only on where along the line it leaves it.
    const double leave = first_root([&](double s) {
        const Walk::End e = w.from_pile(s, true);
        return e.vertex ? w.clearance(e.s) : std::nan("");
    }, most);
    if (!std::isfinite(leave)) return out;
    const Walk::End down = w.from_pile(leave, true);
    if (!down.vertex || down.lowest < -tol) return out;
    const double pull = down.s.fx * w.ca + down.s.fz * w.sa;  // along the bed, up it
    if (!(pull >= 0.0)) return out;
    // the stretch of l unstretched metres on the bed from where the arc comes down: its stretched length
    // and the tension at its top
    const auto on_bed = [&](double l, double& tension) {
        const double w0 = weight_below(w, down.at);
        const auto at = [&](double s) { return pull + w.sa * (weight_below(w, s) - w0); };
        double stretched = 0.0;
        for (const Piece& p : w.pieces) {
            const double lo = std::max(down.at, p.s0), hi = std::min(down.at + l, p.s1);
            if (!(hi > lo)) continue;
            const double mean = 0.5 * (at(lo) + at(hi));
            stretched += (hi - lo) * (1.0 + (p.g.ea > 0.0 ? mean / p.g.ea : 0.0));
        }
        tension = at(down.at + l);
        return stretched;
    };
    // from the top of that stretch up to the fairlead, the whole shifted down the bed by `back`
    const auto rising = [&](double l, double back) {
        double t = 0.0;
        const double d = on_bed(l, t);
        Walk::End e = w.up({down.s.x + d * w.ca, down.s.z + d * w.sa, t * w.ca, t * w.sa}, down.at + l, length, false);
        e.s.x -= back * w.ca;
        e.s.z -= back * w.sa;
        return e;
    };
    // b unstretched metres from the anchor down to the pile: the stretch on the bed that ends the line at
    // the fairlead's height
    const auto bed_for = [&](double back) {
        return first_root([&](double l) { return rising(l, back).s.z - rise; }, length - down.at);
    };
    const auto behind = [&](double b, double& anchor) { return on_slope(w, 0.0, b, b, anchor); };
    const double b = first_root([&](double v) {
        double anchor = 0.0;
        const double back = behind(v, anchor), l = bed_for(back);
        return std::isfinite(l) ? rising(l, back).s.x - setting.distance : std::nan("");
    }, leave);
    if (!std::isfinite(b)) return out;
    double anchor = 0.0;
    const double back = behind(b, anchor), l = bed_for(back);
    if (!std::isfinite(l)) return out;
    const Walk::End top = rising(l, back);
    if (top.lowest < -tol || !(std::fabs(top.s.x - setting.distance) <= 1.0e-6)) return out;
    double t = 0.0;
    out.found = true;
    out.pile = leave - b;
    out.horizontal = top.s.fx;
    out.vertical = top.s.fz;
    out.top = std::hypot(top.s.fx, top.s.fz);
    out.bed_tension = pull;
    out.on_bed = back + out.pile + on_bed(l, t);
    out.anchor = anchor;
    out.nearest = out.farthest = setting.distance;
    return out;
}

PiledLine in_dip(const RelaxedSetting& setting, double in_plane, double bed_tension, double step) {
    PiledLine out;
    if (setting.slope != 0.0 || !(step > 0.0) || !(bed_tension >= 0.0)) return out;
    const Walk w = walk_of(setting, in_plane, step);
    const double length = w.pieces.back().s1, rise = setting.anchor_depth - setting.fairlead_depth;
    // the dip between the first two buoys
    const double j1 = below_first_buoy(w, 0.0), j2 = below_first_buoy(w, j1);
    if (!(j2 < length)) return out;
    // The line turned end for end (s' = length - s, the line force reversed): its walk up from the dip
    // is the line's walk down to the anchor's side, the joints' buoys and clumps at their places.
    Walk back = w;
    back.pieces.clear();
    for (std::size_t k = w.pieces.size(); k-- > 0;) {
        Piece p{length - w.pieces[k].s1, length - w.pieces[k].s0, w.pieces[k].g};
        const bool joint = k + 1 < w.pieces.size();
        p.g.point_force = joint ? w.pieces[k + 1].g.point_force : 0.0;
        p.g.point_drag = joint ? w.pieces[k + 1].g.point_drag : 0.0;
        back.pieces.push_back(p);
    }
    const double stretch = [&](double s, double t) {
        const RelaxedSegment& g = w.pieces[w.piece_at(s)].g;
        return 1.0 + (g.ea > 0.0 ? t / g.ea : 0.0);
    }(0.5 * (j1 + j2), bed_tension);
    // the arc over the first buoy from the dip's end at s down to the anchor's side
    const auto down = [&](double s) {
        return bed_tension > 0.0 ? back.up({0.0, 0.0, -bed_tension, 0.0}, length - s, length, true)
                                 : back.from_pile(length - s, true);
    };
    const double a2 = j1 + first_root([&](double d) {
        const Walk::End e = down(j1 + d);
        return e.vertex ? e.s.z : std::nan("");
    }, j2 - j1);
    if (!std::isfinite(a2)) return out;
    const Walk::End anchor_side = down(a2);
    // (upright in still water the anchor's side carries none, to round-off either way)
    const double a1 = length - anchor_side.at, ta = std::max(0.0, -anchor_side.s.fx);
    if (!(a1 >= 0.0 && a1 <= j1) || anchor_side.s.fx > 1.0e-9 || anchor_side.lowest < -1.0e-9 * rise) return out;
    double to_anchor = 0.0;  // the stretch at the anchor, stretched
    for (const Piece& p : w.pieces)
        if (p.s0 < a1) to_anchor += (std::min(a1, p.s1) - p.s0) * (1.0 + (p.g.ea > 0.0 ? ta / p.g.ea : 0.0));
    // from the dip's other end at s up to the fairlead
    const auto up = [&](double s) {
        return bed_tension > 0.0 ? w.up({0.0, 0.0, bed_tension, 0.0}, s, length, false) : w.from_pile(s, false);
    };
    const double a3 = a2 + first_root([&](double d) { return up(a2 + d).s.z - rise; }, j2 - a2);
    if (!std::isfinite(a3)) return out;
    const Walk::End top = up(a3);
    if (top.lowest < -1.0e-9 * rise) return out;
    out.found = true;
    out.horizontal = top.s.fx;
    out.vertical = top.s.fz;
    out.top = std::hypot(top.s.fx, top.s.fz);
    out.anchor = ta;
    out.bed_tension = bed_tension;
    out.pile = bed_tension > 0.0 ? 0.0 : a3 - a2;
    out.on_bed = to_anchor + (a3 - a2) * stretch;
    // the anchor lies to_anchor behind where the arc comes down, the dip's ends at x = 0 and on
    out.nearest = top.s.x - (anchor_side.s.x - to_anchor);
    out.farthest = out.nearest + (a3 - a2) * stretch;
    if (bed_tension > 0.0) out.nearest = out.farthest;
    return out;
}

}  // namespace pelhor::test

#include "piled_line.h"

#include "line_walk.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

namespace pelhor::test {

using namespace line_walk;

PiledLine piled_in_current(const RelaxedSetting& setting, double in_plane, double step) {
    PiledLine out;
    if (setting.slope != 0.0 || setting.segments.empty() || !(step > 0.0)) return out;
    Walk w;
    w.u = in_plane;
    w.step = step;
    double s = 0.0;
    for (const RelaxedSegment& g : setting.segments) {
        w.pieces.push_back({s, s + g.length, g});
        s += g.length;
    }
    const double length = s, rise = setting.anchor_depth - setting.fairlead_depth;
    // the pile ends below the first buoy (which would lift it)
    double most = length;
    for (const Piece& p : w.pieces)
        if (p.g.point_force < 0.0 && p.s0 > 0.0) most = std::min(most, p.s0);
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

}  // namespace pelhor::test

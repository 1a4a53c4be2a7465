// The elastic catenary of a multi-segment mooring line in closed form, as the independent reference of
// the example tests: each suspended segment hangs as an elastic catenary under its weight in water, a
// point force at a joint (a buoy's lift, a clump's weight) acts on the line there, and the part beyond
// the touch-down point lies on a flat sea bed with friction. Units kN, m.
#pragma once

#include <algorithm>
#include <cmath>
#include <vector>

namespace pelhor::test {

// A segment: length (m), weight in water (kN/m), axial stiffness (kN) and the vertical force at its
// lower end (kN), positive downwards like the program's buoy force: a buoy's lift is negative, a clump
// weight positive.
struct Segment {
    double length, weight, ea, point_force = 0.0;
};

// One shot down the line from its top: the depth of the touch-down point below the top, the horizontal
// distance from the top to the anchor, the anchor's tension, and per joint (from the top down) its depth
// below the top and the tension just below it (on the bed: the tension the line there carries before the
// friction of a clump lying there).
struct Shot {
    double span = 0.0, distance = 0.0, anchor = 0.0;
    std::vector<double> joint_depth, joint_tension;
};

// The line (segments from the anchor up) with top tension `t` and horizontal tension `h`: V falls by
// each segment's weight and, across a joint, by the downward point force there (the line above
// carries a clump, a buoy's lift adds to V below it); where V reaches zero the rest lies on the bed,
// its tension falling from h by `friction` times its weight per metre and, at a clump lying there, by
// `friction` times the clump's weight. A clump heavier than the vertical tension reaching it from
// above sits on the bed at the touch-down point: the bed carries the rest of its weight, and the
// friction of that rest is taken off h.
inline Shot hang(double t, double h, const std::vector<Segment>& line, double friction) {
    Shot s;
    double v = std::sqrt(t * t - h * h);
    const auto rise = [h](const Segment& g, double v1, double v0) {
        return h / g.weight * (std::hypot(1.0, v1 / h) - std::hypot(1.0, v0 / h)) +
               (v1 * v1 - v0 * v0) / (2.0 * g.weight * g.ea);
    };
    const auto run = [h](const Segment& g, double v1, double v0) {
        return h / g.weight * (std::asinh(v1 / h) - std::asinh(v0 / h)) + h * (v1 - v0) / (g.weight * g.ea);
    };
    // segments j down to 0 on the bed, the first of them `on_bed` long from the touch-down point on
    const auto lay = [&](std::size_t first, double on_bed, double tension) {
        for (std::size_t j = first + 1; j-- > 0;) {
            const double length = j == first ? on_bed : line[j].length;
            const double drop = friction * line[j].weight * length;
            const double end = std::max(tension - drop, 0.0);
            // stretched by the mean tension of the part that still carries tension
            const double carrying = drop > 0.0 ? length * (tension - end) / drop : length;
            s.distance += length + carrying * (tension + end) / 2.0 / line[j].ea;
            tension = end;
            if (j > 0) {
                s.joint_depth.push_back(s.span);
                s.joint_tension.push_back(tension);
                tension = std::max(tension - friction * std::max(line[j].point_force, 0.0), 0.0);
            }
        }
        s.anchor = tension;
    };
    for (std::size_t k = line.size(); k-- > 0;) {
        const Segment& g = line[k];
        const double v0 = v - g.weight * g.length;
        if (v0 < 0.0) {  // the touch-down point lies in this segment
            s.span += rise(g, v, 0.0);
            s.distance += run(g, v, 0.0);
            lay(k, g.length - v / g.weight, h);
            return s;
        }
        s.span += rise(g, v, v0);
        s.distance += run(g, v, v0);
        v = v0 - g.point_force;
        if (k > 0 && v < 0.0) {  // a clump at the touch-down point: the bed carries -v of it
            s.joint_depth.push_back(s.span);
            s.joint_tension.push_back(h);
            lay(k - 1, line[k - 1].length, std::max(h + friction * v, 0.0));
            return s;
        }
        if (k > 0) {
            s.joint_depth.push_back(s.span);
            s.joint_tension.push_back(std::hypot(h, v));
        }
    }
    s.anchor = std::hypot(h, v);
    return s;
}

// The horizontal tension with which a line of top tension `t` just reaches the bed `depth` below its
// top (a larger horizontal tension hangs it less deep).
inline double horizontal_tension(double t, double depth, const std::vector<Segment>& line) {
    double lo = 1e-6 * t, hi = t * (1.0 - 1e-12);
    for (int i = 0; i < 100; ++i) {
        const double h = 0.5 * (lo + hi);
        (hang(t, h, line, 0.0).span > depth ? lo : hi) = h;
    }
    return 0.5 * (lo + hi);
}

// The top tension with which a line of horizontal tension `h` just reaches the bed `depth` below its
// top (a larger top tension hangs it deeper).
inline double top_tension(double h, double depth, const std::vector<Segment>& line) {
    double weight = 0.0;
    for (const auto& g : line) weight += g.weight * g.length;
    double lo = h * (1.0 + 1e-12), hi = std::hypot(h, weight) * (1.0 - 1e-12);
    for (int i = 0; i < 100; ++i) {
        const double t = 0.5 * (lo + hi);
        (hang(t, h, line, 0.0).span > depth ? hi : lo) = t;
    }
    return 0.5 * (lo + hi);
}

// The top tension with which the line (bed friction `friction`) reaches its anchor `distance` from its
// top horizontally and `depth` below it (a larger top tension lays the anchor farther out); `v` the
// vertical tension at the top.
inline double tension_at_distance(double distance, double depth, const std::vector<Segment>& line, double friction,
                                  double* v = nullptr) {
    double weight = 0.0;
    for (const auto& g : line) weight += g.weight * g.length;
    double lo = 1e-3 * weight, hi = 1e3 * weight;
    for (int i = 0; i < 200; ++i) {
        const double t = 0.5 * (lo + hi);
        (hang(t, horizontal_tension(t, depth, line), line, friction).distance > distance ? hi : lo) = t;
    }
    const double t = 0.5 * (lo + hi);
    if (v) *v = std::sqrt(std::max(t * t - std::pow(horizontal_tension(t, depth, line), 2), 0.0));
    return t;
}

}  // namespace pelhor::test

// An own reference for a line in still water on a plane sea bed, found by least potential energy
// rather than by catenaries: the line cut into many short elastic links (each link's weight lumped
// half on each of its nodes, buoys and clumps on the nodes at their joints), the anchor and the
// fairlead fixed, the bed a plane through the anchor that bears the nodes lying on it and nothing
// else (no friction, no pull), ending at the anchor: a stretch without tension there (on a bed rising
// towards the fairlead) slides down to the anchor and lies piled at it, where a program that lays it
// out along the bed differs. A shape of the line is a local minimum of the links' strain energy
// plus the nodes' weight times their height; a slack line may have more than one, and each starting
// shape leads to one of them. Double precision; kN, m.
//
// The energy is minimised by Newton's method with the bed a one-sided bound: the coordinates are
// taken along the bed and normal to it, a node lying on the bed with the bed pushing keeps its normal
// coordinate at zero (a node piled at the anchor its coordinate along it too), and a damping term
// (Levenberg-Marquardt) keeps every step downhill until the node forces are a small fraction of the
// line's weight. Links carry tension only.
#pragma once

#include <array>
#include <vector>

namespace pelhor::test {

// length (m), weight in water (kN/m), EA (kN); point_force: the vertical force at the segment's lower
// end (kN, positive downwards: a clump's weight; negative: a buoy's lift). In a current: the drag
// factors across and along the line, 0.5 rho d cd (kN/m per (m/s)^2, per unstretched metre), and the
// horizontal drag coefficient of the buoy or clump at the lower end (kN/(m/s)^2).
struct RelaxedSegment {
    double length, weight, ea, point_force = 0.0;
    double normal_drag = 0.0, tangential_drag = 0.0, point_drag = 0.0;
};

struct RelaxedSetting {
    std::vector<RelaxedSegment> segments;  // from the anchor up
    double anchor_depth = 0.0, fairlead_depth = 0.0;  // below the surface (m)
    double distance = 0.0;                // horizontal, fairlead from anchor (m)
    double slope = 0.0;                   // rad, positive where the bed rises from the anchor towards the fairlead
    double link = 1.0;                    // longest link (m); each segment cut into equal links
};

// A node's position: horizontal distance from the anchor and depth (m).
using RelaxedPoint = std::array<double, 2>;

struct RelaxedLine {
    double top = 0.0, horizontal = 0.0, vertical = 0.0;  // the line's pull on the fairlead (kN)
    double top_angle = 0.0;  // of that pull, below the horizontal, towards the anchor (deg)
    double anchor = 0.0;     // the line's pull on the anchor (kN)
    std::vector<RelaxedPoint> nodes;  // from the anchor up
    std::vector<bool> on_bed;         // nodes the bed bears
    std::vector<double> tensions;     // of each link
    std::vector<int> joints;          // the node of each segment's lower end (segment 0: the anchor)
    double residual = 0.0;            // largest out-of-balance force on a node (kN)
    int iterations = 0;
    bool converged = false;           // residual below 1e-9 of the line's weight and lift
    bool stable = false;              // the energy's second derivative positive: a minimum, not a saddle
};

// The least-energy shape the relaxation reaches from `start` (node positions, as many as the setting
// has nodes; the anchor and fairlead ends are moved to their places).
RelaxedLine relax_line(const RelaxedSetting& setting, std::vector<RelaxedPoint> start);

// The nodes of the setting: the node of each segment's lower end and the node count.
std::vector<int> relaxed_joints(const RelaxedSetting& setting, int& nodes);

// A line's shape moved to another fairlead distance: the horizontal positions stretched in proportion,
// nodes below the bed lifted onto it. A start for the next distance of a continuation.
std::vector<RelaxedPoint> moved_to(const RelaxedSetting& setting, const std::vector<RelaxedPoint>& nodes);

// Starting shapes from the anchor to the fairlead: the line laid along the bed and rising to the
// fairlead; straight polylines through its joints, each joint with a buoy or clump raised high or laid
// on the bed, the joints spread along the distance, gathered near the anchor, or past the fairlead.
std::vector<std::vector<RelaxedPoint>> starting_shapes(const RelaxedSetting& setting);

// Every distinct stable minimum reached from the starting shapes and from `more` starts; sorted by
// fairlead tension. Two minima are the same where their fairlead tensions agree to 1e-3 kN and no
// node lies 0.05 m apart.
std::vector<RelaxedLine> relaxed_minima(const RelaxedSetting& setting,
                                        const std::vector<std::vector<RelaxedPoint>>& more = {});

// A uniform current: its component in the line's plane (m/s, positive from the anchor towards the
// fairlead) and across the plane (m/s; it adds to the speed across the line, and its own drag, out of
// the plane, is not part of the shape).
struct RelaxedCurrent {
    double in_plane = 0.0, normal = 0.0;
};

// The line in a uniform current found by the balance of forces at its nodes (drag is no potential):
// each link loaded by its weight and by the drag of the current as the catenary method takes it, per
// unstretched metre: along the link cdl |u_t| u_t on the current's component along it, across it
// cdn |u_n| u_n on its component across it (|u_n| counting the current across the plane), shared
// half by each end node; a buoy or clump at a joint pulled along the current's in-plane component by
// cdh |u| u_plane. A link lying on the bed takes no drag, nor a buoy or clump lying there (the bed
// shelters them, as the program lays its grounded stretches): the drag grows from none on the bed to
// the whole a hundredth of a link's length above it. Newton's method on the node forces with the bed a
// one-sided bound (frictionless), the drag's derivatives by differences, from `start` (a shape of the
// line in still water) with the current raised to its speed in `steps` equal steps. Links carry
// tension only: a stretch pushed towards the anchor lies slack (see slack_on_bed).
struct RelaxedInCurrent {
    RelaxedLine line;
    int slack_on_bed = 0;      // links lying on the bed without tension
    double least_tension = 0;  // of the links off the bed (kN)
    double step_reached = 0;   // the share of the speed at which the last converged shape was found
};
RelaxedInCurrent relax_in_current(const RelaxedSetting& setting, const RelaxedCurrent& current,
                                  std::vector<RelaxedPoint> start, int steps = 10);

}  // namespace pelhor::test

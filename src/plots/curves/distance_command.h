// DISTANCE CALCULATIONS of the PRINT/DRAW/STORE menu: two curves are chosen (stored curves or mooring
// lines in their present geometry) and the minimum distance in space, the minimum vertical distance
// where they cross in plan view, or the horizontal distance from a point of curve 1 to curve 2 is
// reported with where it occurs on each curve, on the terminal and, when asked, on the report file.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "model/io_units.h"
#include "plots/curves/curve_distances.h"

namespace pelhor {

// units: terminal output units(2), report units(4). n: points the work area holds (three reals
// each); curve 1's points come first, curve 2's follow. title: the caller's 80-character field;
// texts: a text work area of the caller (not needed). position: X1, X2, X3, roll, pitch, heading.
// status: 0, or -1 after a failed question, selection or computation.
void DISTCA(const UnitList& units, int n, std::span<float> work, std::string& title, std::span<std::string> texts,
            std::span<const float, 6> position, int& status);

// One curve of a distance result as the printout describes it.
struct DistanceCurve {
    int curve = 0;           // 1 or 2
    std::string text;        // identifying text
    int start = 0;           // first selected node
    int last = 0;            // last selected node
    int first_node = 0;      // the curve's first node
    int element = 0;         // element where the distance occurs
    float arc = 0;           // length along the polyline from the first node to the closest point, m
    Point3 point{};          // closest point, m
};

// Kind of calculation, as numbered in the menu.
inline constexpr int DISTANCE_ABSOLUTE = 1;
inline constexpr int DISTANCE_VERTICAL = 2;
inline constexpr int DISTANCE_HORIZONTAL = 3;

// The result lines of a calculation: kind as above; found: a crossing (vertical) or the HORDIS status
// (horizontal: 0 found, 1 beyond the first end, 2 beyond the last end of curve 2).
std::vector<std::string> distance_report(int kind, int found, float distance, const DistanceCurve& c1,
                                         const DistanceCurve& c2);

// Length along a selection of `count` points (from node `start`, after `arc_to_start` from the
// curve's first node) to the point `closest` on element `element`.
float along_curve(std::span<const float> points, int count, int start, float arc_to_start, int element,
                  const Point3& closest);

}  // namespace pelhor

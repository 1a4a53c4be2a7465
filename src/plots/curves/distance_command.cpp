/*
 * Runs the distance dialogue between two curves and prints its result. DISTCA asks for the kind of
 * calculation, has GETCUR load both curves into one work area, and passes them to DIST2L, VERDIS
 * or HORDIS. The element and closest point that come back are copied into a DistanceCurve per
 * curve, and along_curve turns them into a length along the curve. distance_report then builds the
 * text without writing it, so the same lines can go to the screen and, if the user agrees, to the
 * file on unit 4.
 */
#include "plots/curves/distance_command.h"

#include <algorithm>
#include <array>

#include "dialogue/lines.h"
#include "dialogue/prompt.h"
#include "dialogue/questions.h"
#include "plots/curves/curve_data.h"
#include "services/format.h"
#include "services/text.h"
#include "services/units.h"

namespace pelhor {

using fmt::F;
using fmt::I;
using fmt::X;

namespace {

std::string metres(float value) { return F(value, 8, 2) + " m"; }

// The first three lines of a curve's block: a blank line, its text and the nodes checked (the one
// point of curve 1 for the horizontal distance).
void block_head(std::vector<std::string>& out, const DistanceCurve& c, bool single_point) {
    // Prints no element, arc or closest point, so it also serves the layouts where no distance was
    // found.
    out.emplace_back("");
    out.push_back(X(9) + "* Identifying text, curve" + I(c.curve, 2) + " : " + std::string(trimmed(c.text)));
    if (single_point)
        out.push_back(X(9) + "Node No. checked ........................... :" + I(c.start, 3));
    else
        out.push_back(X(9) + "Checked between nodes ........................ :" + I(c.start, 3) + " and " +
                      I(c.last, 3));
}

// Expects element, arc and point to be filled in already; DISTCA does this after the calculation
// and before distance_report.
void block(std::vector<std::string>& out, const DistanceCurve& c, bool single_point) {
    block_head(out, c, single_point);
    out.push_back(X(9) + "Minimum distance located on global element ... :    " + I(c.element, 3));
    out.push_back(X(9) + "Distance from node" + I(c.first_node, 2) + " (along the secants) ..... :" + metres(c.arc));
    out.push_back(X(9) + "Global X-coordinate .......................... :" + metres(c.point[0]));
    out.push_back(X(9) + "Global Y-coordinate .......................... :" + metres(c.point[1]));
    out.push_back(X(9) + "Global Z-coordinate .......................... :" + metres(c.point[2]));
}

void heading(std::vector<std::string>& out, std::string_view title, std::string_view rule) {
    out.emplace_back("");
    out.emplace_back("");
    out.push_back(X(9) + std::string(title));
    out.push_back(X(9) + std::string(rule));
}

// Sets status as well as printing, so DISTCA can leave with a single return statement at each
// failure.
void error_line(int unit, int& status) {
    unit_write(unit, "");
    unit_write(unit, X(7) + "***** ERROR IN ROUTINE DISTCA *****");
    status = -1;
}

// The banner of the command: its name and, from column 54, the program's.
std::string banner() {
    std::string line = fixed("DISTANCE CALCULATIONS", 72);
    line.replace(53, 6, "PELHOR");
    return line;
}

}  // namespace

// The sense of found depends on kind. For the vertical distance nonzero means the curves cross;
// for the horizontal distance 0 means success, and 1 or 2 tells which end of curve 2 the point
// lies beyond. The absolute distance ignores it.
std::vector<std::string> distance_report(int kind, int found, float distance, const DistanceCurve& c1,
                                         const DistanceCurve& c2) {
    std::vector<std::string> out;
    switch (kind) {
        case DISTANCE_ABSOLUTE:
            heading(out, "* MINIMUM ABSOLUTE DISTANCE *", "-----------------------------");
            out.emplace_back("");
            out.push_back(X(9) + "Minimum distance ............................. :" + metres(distance));
            block(out, c1, false);
            block(out, c2, false);
            break;
        case DISTANCE_VERTICAL:
            if (found != 0) {
                heading(out, "* MINIMUM VERTICAL DISTANCE *", "----------------------------");
                out.emplace_back("");
                out.push_back(X(9) + "Minimum vertical distance .................... :" + metres(distance));
                block(out, c1, false);
                block(out, c2, false);
            } else {
                out.insert(out.end(), 4, "");
                out.push_back(X(9) + "* THE CURVES DO NOT INTERSECT IN THE");
                out.emplace_back("");
                out.emplace_back(" HORISONTAL PLANE *");
                out.emplace_back("");
                block_head(out, c1, false);
                block_head(out, c2, false);
            }
            break;
        default:
            if (found == 0) {
                heading(out, "* HORIZONTAL DISTANCE, POINT-TO-CURVE*", "--------------------------------------");
                out.emplace_back("");
                out.push_back(X(9) + "Horizontal distance .......................... :" + metres(distance));
                // Curve 1 contributes one point here, so its head names the start node instead of
                // a range.
                block(out, c1, true);
                block(out, c2, false);
            } else {
                heading(out, "* NO DISTANCE CALCULATED *", "--------------------------");
                out.emplace_back("");
                out.emplace_back("");
                block_head(out, c1, true);
                block_head(out, c2, false);
                out.emplace_back("");
                out.push_back(X(5) + (found == 1 ? "Checked point on CURVE 1 outside FIRST END of "
                                                 : "Checked point on CURVE 1 outside LAST END of "));
                out.push_back(X(5) + "checked range on CURVE 2");
                out.emplace_back("");
            }
            break;
    }
    return out;
}

// Sums the straight segments from the selection's first node to the element's start node, then
// adds the piece up to the closest point. arc_to_start covers the part of the curve before the
// selection, so the result counts from the curve's first node. With start 3 and element 5,
// segments 3-4 and 4-5 are added whole, then the distance from node 5 to the point.
float along_curve(std::span<const float> points, int count, int start, float arc_to_start, int element,
                  const Point3& closest) {
    // Node start sits at index 0, so element - start is the number of whole segments passed. The
    // clamp keeps at(whole) on a selected node: with 4 points whole is at most 3, which reads
    // reals 9 to 11. The inner max keeps the upper bound from dropping below 0 for an empty
    // selection, as std::clamp needs ordered bounds.
    const int whole = std::clamp(element - start, 0, std::max(count - 1, 0));
    auto at = [&](int k) {
        const auto i = static_cast<std::size_t>(3 * k);
        return Point3{points[i], points[i + 1], points[i + 2]};
    };
    float arc = arc_to_start;
    for (int k = 0; k < whole; ++k) {
        Point3 d{};
        VSUB(at(k), at(k + 1), d);
        arc += VLEN(d);
    }
    Point3 d{};
    VSUB(at(whole), closest, d);
    return arc + VLEN(d);
}

void DISTCA(const UnitList& units, int n, std::span<float> work, std::string& title, std::span<std::string> /*texts*/,
            std::span<const float, 6> position, int& status) {
    status = 0;
    const int screen = units(2);
    DialogueCopies d;
    const std::string banner_lines[1] = {banner()};
    TEPUWBL(2, 0, 1, banner_lines);
    const std::array<std::string, 3> options{fixed("MINIMUM ABSOLUTE DISTANCE", 72),
                                             fixed("MINIMUM VERTICAL DISTANCE", 72),
                                             fixed("HORIZONTAL DISTANCE, POINT TO CURVE", 72)};
    title = fixed("WHAT TYPE OF CALCULATION ?", 80);
    int kind = 1, st = 0;
    MENU(d.file, d.result, d.print_pair, title, 3, options, 1, kind, st);
    if (st < 0) return error_line(screen, status);
    // A choice outside the three kinds ends the command quietly, with status still 0.
    if (kind < DISTANCE_ABSOLUTE || kind > DISTANCE_HORIZONTAL) return;
    if (kind == DISTANCE_HORIZONTAL) {
        const std::string lines[3] = {"PELHOR will calculate the horizontal distance between",
                                      "a point (P) on curve 1 and the curve described by CURVE 2.",
                                      "Point (P) is the first or last point at CURVE1."};
        TEPUWBL(1, 1, 3, lines);
    }

    // the two curves, curve 2's points after curve 1's in the work area
    int capacity = std::min(n, static_cast<int>(work.size() / 3));
    std::array<DistanceCurve, 2> c;
    std::array<int, 2> count{};
    std::array<float, 2> arc{};
    std::array<std::span<float>, 2> points;
    for (int k = 0; k < 2; ++k) {
        const std::string box[3] = {"#############", k == 0 ? "# CURVE ONE #" : "# CURVE TWO #", "#############"};
        TEPUWBL(1, 1, 3, box);
        // Three reals a point: if curve 1 took 20 points, curve 2 starts at real 60. Curve 1 must
        // therefore be loaded first, as its count fixes the offset.
        const std::size_t offset = k == 0 ? 0 : static_cast<std::size_t>(3 * count[0]);
        points[k] = work.subspan(offset);
        GETCUR(screen, 0, CURVE_DAT, position, capacity, c[k].first_node,
               count[k], c[k].start, arc[k], c[k].text, points[k], st);
        // Any nonzero status stops here, whereas the menu and the yes/no question fail on negative
        // values alone.
        if (st != 0) return error_line(screen, status);
        c[k].curve = k + 1;
        // Both ends are included: start 5 with 4 points gives last node 8.
        c[k].last = c[k].start + count[k] - 1;
        // Trims the span to the points loaded, so its length agrees with the count passed to the
        // distance routines.
        points[k] = points[k].first(static_cast<std::size_t>(3 * count[k]));
    }

    CurveDistance r;
    int found = 1;
    switch (kind) {
        case DISTANCE_ABSOLUTE:
            DIST2L(screen, points[0], points[1], c[0].start, c[1].start, count[0], count[1], r, st);
            break;
        case DISTANCE_VERTICAL:
            VERDIS(screen, points[0], points[1], c[0].start, c[1].start, count[0], count[1], r, st);
            // VERDIS reports curves that do not cross as distance -1.0, not through its status.
            found = r.distance >= 0.0f ? 1 : 0;
            break;
        default:
            HORDIS(points[0], points[1], c[0].start, c[1].start, count[1], r, st);
            // The horizontal distance is signed, so a negative value is a valid result and the
            // outcome has to come from the status. Codes 1 and 2 are answers to be reported, hence
            // st is cleared for them; -1 stays and is caught as an error below.
            found = st;
            if (st > 0) st = 0;
            break;
    }
    if (st < 0) return error_line(screen, status);
    c[0].element = r.element1;
    c[1].element = r.element2;
    c[0].point = r.point1;
    c[1].point = r.point2;
    // Needs the elements and points copied just above, and the trimmed spans whose first point is
    // node start.
    for (int k = 0; k < 2; ++k)
        c[k].arc = along_curve(points[k], count[k], c[k].start, arc[k], c[k].element, c[k].point);

    const std::vector<std::string> lines = distance_report(kind, found, r.distance, c[0], c[1]);
    for (const auto& l : lines) unit_write(screen, l);
    int present = 0, to_file = 0;
    TEPUYNQ(d.file, d.result, d.print_pair, "Print results to file ?", present, to_file, st);
    // By now the report is already on the screen; a failed answer still makes the command return
    // -1.
    if (st < 0) return error_line(screen, status);
    if (to_file == 1)
        for (const auto& l : lines) unit_write(units(4), l);
}

}  // namespace pelhor

// The curve store: polylines in space given by consecutively numbered nodes, read from CURVE DATA
// groups of a text file (REACUR), and the selection of one curve (GETCUR), which is either a stored
// curve or a mooring line whose nodes come from the line statics at the vessel's present position.
// The line geometry writer (STCUDA) stores mooring lines as CURVE DATA groups so that they can be read
// back as predefined curves. Coordinates in metres; GLOBAL curves in earth axes (X1 north, X2 east,
// X3 down), LOCAL curves in vessel axes (x, y turned with the heading, z as in earth axes).
#pragma once

#include <array>
#include <span>
#include <string>

#include "model/io_units.h"
#include "model/system_data.h"
#include "services/farray.h"

namespace pelhor {

// Header words of a stored curve (fields of CURHDR).
enum CurveHeader : int { CH_NODES = 1, CH_KIND, CH_FIRST_INDEX, CH_FIRST_NODE };
inline constexpr int CURVE_GLOBAL = 0;
inline constexpr int CURVE_LOCAL = 1;
inline constexpr int CURVE_TEXT_LENGTH = 72;

struct CurveDat {
    int NCURV = 0;                                             // curves held, 0..MAX_CURVES
    std::array<std::string, MAX_CURVES> CURTXT;                // identifying texts, 72 characters
    FArray<float> CURPTS{3, MAX_CURVE_POINTS};                 // (x y z, point), curve after curve
    FArray<int> CURHDR{CURVE_INTS, MAX_CURVES};                // (field, curve), see CurveHeader

    CurveDat() { reset(); }
    // Empty, as at program start.
    void reset();

    // Number of nodes, coordinate kind, index of the first point in CURPTS and number of the first
    // node of curve c (1..NCURV).
    int nodes(int c) const { return CURHDR(CH_NODES, c); }
    int kind(int c) const { return CURHDR(CH_KIND, c); }
    int first_index(int c) const { return CURHDR(CH_FIRST_INDEX, c); }
    int first_node(int c) const { return CURHDR(CH_FIRST_NODE, c); }
    // Point k (1..nodes) of curve c in global axes at the vessel position (x1, x2) and heading (rad):
    // a LOCAL point is turned with the heading and moved by the position; z is kept.
    std::array<float, 3> global_point(int c, int k, float x1, float x2, float heading) const;
};
extern CurveDat CURVE_DAT;

// Selects one curve and hands its nodes from a chosen start node to a chosen end node to the caller
// as global points.
// line_flag nonzero: the curve is a mooring line (no type question); otherwise the user chooses
// "MOORING LINE" or "PREDEFINED CURVE". Mooring lines come from the line list of MOORING_DAT; their
// nodes run from the fairlead, placed with the whole position as the line statics place it (roll and
// pitch too), to the anchor: the line's configuration for its present fairlead-to-anchor distance.
// position: X1, X2, X3 (m), roll, pitch, heading (rad); a LOCAL curve turns with the heading.
// capacity (in/out): points the work area still holds; reduced by the number of points taken.
// Out: first_node, the number of the curve's first node; count, the number of points; start, the
// first selected node; arc, the length along the polyline from the first node to the start node;
// text, the curve's 72-character text; points(1..3*count), x y z of each point.
// Messages go to msg_unit. status: 0, or -1 (a failed question or computation, no stored curves, an
// allocation failure).
void GETCUR(int msg_unit, int line_flag, const CurveDat& store, std::span<const float, 6> position, int& capacity,
            int& first_node, int& count, int& start, float& arc, std::string& text, std::span<float> points,
            int& status);

}  // namespace pelhor

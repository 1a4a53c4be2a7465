// Line tensions in the horizontal plane from one level of the characteristic: a one-level look-up by
// horizontal distance (XLTEN) and its application to a list of lines at a vessel position (TENALL),
// with the summed horizontal line force, its yaw moment and the most loaded line. m, N, rad.
#pragma once

#include <span>
#include <vector>

#include "model/system_data.h"
#include "services/farray.h"

namespace pelhor {

// Tension t, horizontal tension th and two further columns c3, c4 at horizontal distance XL from the
// columns T, TH, C3, C4 over the abscissa X (np points, increasing).
// mode: inside the table 1 gives th only, 2 th and t, any other value all four (results not asked for
// keep the caller's values); outside the table all four are computed: below the first point along the
// line through points 1 and 2 (t at least T(1) - TH(1), th at least 0), above the last point along
// the line through the last two (reported on output_unit with print 1).
// range: -1 below, 0 inside, 1 above. With np <= 2 an error is written, the pause made, and nothing
// else is written.
void XLTEN(int print, int line, float XL, int mode, std::span<const float> T, std::span<const float> TH,
           std::span<const float> C3, std::span<const float> C4, std::span<const float> X, int np, float& t,
           float& th, float& c3, float& c4, int& range, int input_unit, int output_unit);

// The message of a fairlead placed beyond the last horizontal distance of a line's characteristic:
// the distance asked for and the last one of the table (m), on output_unit.
void write_beyond_last_distance(int line, float distance, float last_distance, int output_unit);

// Per-line results of TENALL, indexed by line number (entry line - 1); only listed lines are written.
struct LineTensionResults {
    std::span<float> distance;     // horizontal fairlead-to-anchor distance, m
    std::span<float> direction;    // direction of the line relative to the heading, rad (not reduced)
    std::span<float> tension;      // fairlead tension, N
    std::span<float> horizontal;   // horizontal tension, N
    std::span<float> fourth;       // fourth column (anchor tension), N
    std::span<float> third;        // third column (suspended length), m
};

// Distances, directions and tensions of the listed lines at the vessel position (X1, X2, heading),
// with the summed horizontal line force (global axes), its yaw moment about the vessel origin, the
// largest tension and the most loaded line (0 when none).
// mode <= 0 computes the geometry only; otherwise it is handed to XLTEN.
// Per-line inputs are indexed by line number (entry line - 1). The tables hold one column per line
// (points by lines, or points by levels by lines, of which the first level is used); npocha is per
// characteristic. intact (1 or 0) scales each line's force.
void TENALL(int mode, float X1, float X2, float heading, std::span<const float> winch,
            std::span<const float> fairlead_x, std::span<const float> fairlead_y, std::span<const float> anchor_x1,
            std::span<const float> anchor_x2, const FArray<float>& T, const FArray<float>& TH,
            const FArray<float>& C3, const FArray<float>& C4, const FArray<float>& X, std::span<const int> npocha,
            int count, std::span<const int> lines, std::span<const int> lichar, std::span<const int> intact,
            int input_unit, int output_unit, float pi, const LineTensionResults& out, float& force_x1,
            float& force_x2, float& moment, float& largest, int& most_loaded);

// The per-line inputs of TENALL gathered from the system data, indexed by line or characteristic
// number (entry number - 1).
struct TenallInputs {
    std::vector<float> winch, fx, fy, a1, a2;
    std::vector<int> lichar, intact, npocha;
    explicit TenallInputs(const MooringDat& m);
};

}  // namespace pelhor

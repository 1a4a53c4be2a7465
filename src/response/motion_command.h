// VESSEL MOTION: short-term statistics of the wave-frequency and low-frequency motion of the vessel
// origin, of a point, of a point along a direction or of a fairlead along its line, the two combined
// into total extremes, on the screen, on the report file on request and offered to the long-term
// store.
#pragma once

#include <span>
#include <string>
#include <vector>

namespace pelhor {

// units: the unit table (entry 2 the screen unit, 4 the report file unit). position: the vessel
// position of the analysis, 6 (X1, X2, X3, roll, pitch, heading) or 3 (X1, X2, heading) values, m and
// rad. duration: the short-term duration (s). status: -1 when the motion transfer functions are
// missing, the negative status of the wave-frequency or low-frequency statistics when they fail,
// otherwise left as it came.
void MOTION(std::span<const int> units, std::span<const float> position, float duration, int& status);

// The point lines of the response printouts: "Specified point : X1 =" and the two lines under it
// (m, vessel axes), each indented by 9 blanks, after an empty line.
std::vector<std::string> specified_point_lines(std::span<const float, 3> point);

}  // namespace pelhor

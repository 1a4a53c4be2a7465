// The tensions along each chosen line at its extreme top tension, written to the report file at high
// report detail after the line tension tables: top tension with its horizontal and vertical parts,
// anchor tension, the line's angles at both ends and the largest (in a minimum the least) tension of
// every segment, from the catenary configuration of the line at that top tension. N, m, rad inside; kN and degrees printed.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "model/io_units.h"
#include "mooring/tension_command.h"
#include "services/farray.h"

namespace pelhor {

// dynamic 1: the WF tension came from a dynamic method, so the configuration is taken at the static
// tension and the dynamic increment added to every tension (a tension it takes below 0 is 0: the line
// goes slack there). lines: the chosen line numbers; totals and statics: total extreme and static top
// tension by line number (entry line - 1). mode "MAX" (in any case) selects the maximum texts and
// gives each segment its larger end's tension, anything else the minimum texts and the smaller end's.
// heights: by line number, the fairlead's height over the anchor (m) where the tension the
// configuration is taken at was found; a line without one (0, or beyond the span) has its fairlead at
// the characteristic's, moved by the vessel's vertical position x3 (m). nbuoy: buoys read; rho: water
// density (kg/m3). coords (3 x nodes), tension, angle: node work arrays, resized as needed. status: 0,
// or the first failure of a configuration or a buoy look-up (that line's block left out or cut
// short; the others written).
void TENSEG(const UnitList& units, int dynamic, std::span<const int> lines, std::span<const float> totals,
            std::span<const float> statics, std::span<const float> heights, std::string& mode, float x3, int nbuoy,
            float rho, FArray<float>& coords, FArray<float>& tension, FArray<float>& angle, int& status);

// The tensions along the chosen lines of the line tension command t at its extreme top tensions,
// with node arrays sized for the longest line; a failure is reported as a warning, with status -1.
void tensions_along_lines(const UnitList& units, const TensionCommandDat& t, std::string_view mode, float x3,
                          bool dynamic, int& status);

}  // namespace pelhor

// The result plots that the single-line, restoring-force and line tension commands draw: the line
// profile, the restoring force or moment and the tension bar chart. The plot frame and the curve routines are not part of the program yet:
// each plot writes on the screen unit that it is not available and reports a failed plot (status
// -1); the command then goes on without it.
#pragma once

#include <span>
#include <string>

#include "model/io_units.h"

namespace pelhor {

// Profile of one line: horizontal distance from the fairlead and height (m, upwards) of its n nodes,
// the segment count and table (`leading` integers per segment), the touch-down node, the fairlead
// tension (N), the bottom slope (rad); screen 1: on the screen, 0: to file.
void PLTPRO(const UnitList& units, std::string& question, int unused, int line, std::span<const float> x,
            std::span<const float> height, int n, int segments, int leading, std::span<const int> segment_table,
            int touchdown, float tension, float bottom_slope, int screen, int& status);

// Restoring force against offset (kind 0) or moment against rotation (kind 1) from the position
// (X1, X2 in m, heading in rad): per row the abscissa (m or deg), the force (N), the moment (Nm)
// and the largest line tension (N); thrust 1 when the thrusters are included; direction: the offset
// direction (deg); screen 1: on the screen, 0: to file.
void PLTRES(float pi, const UnitList& units, std::string& question, int unused, int kind, int thrust,
            float direction, float x1, float x2, float heading, std::span<const float> abscissa,
            std::span<const float> force, std::span<const float> moment, std::span<const float> tension,
            int screen, int& status);

// Tension bar chart of the selected lines (n of them, with their intact flags): the line tensions of
// the mooring data, the computed total extreme tensions and the breaking strengths (N, by line
// number). mode -1 captions the given offset (m) and direction (rad), 0 or more the vessel motion by
// motion type (1 "HF", 2 "LF", 3 "HF + LF"), 1 adds that line dynamics are included. slots receives
// the chart's slot positions (100 values); screen 1: on the screen, 0: to file.
void PLTTEN(const UnitList& units, std::string& caption, float pi, std::span<const int> lines,
            std::span<const int> intact, int n, std::span<const float> tensions, std::span<const float> totals,
            std::span<const float> strengths, float offset, float direction, int mode, int motion,
            std::span<float> slots, int screen);

}  // namespace pelhor

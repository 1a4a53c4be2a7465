// DRAW VERTICAL PROJECTION: the mooring system in a vertical plane through the vessel at its present
// position: the chosen lines, chosen stored curves and a vessel contour, the horizontal distance along
// the plane against the height, the lines numbered where they cross a fixed height, and the water
// surface. The plane's orientation ROTZ is an angle about the global vertical axis (0: the X1-X3
// plane); a global point (X1, X2) lies at X1 cos ROTZ + X2 sin ROTZ along it.
#pragma once

#include <span>
#include <string>

#include "model/io_units.h"
#include "plots/curves/projection_setup.h"
#include "plots/frame/plot_frame.h"

namespace pelhor {

// The command: asks the lines, curves, ROTZ and the vessel contour, computes every point, proposes
// the ranges as limits and draws on the screen or a hardcopy device as often as asked. position: X1,
// X2, X3 (m), roll, pitch, heading (rad). status: -1 after a failed allocation (reported), otherwise
// as on entry.
void VRTMOO(std::span<float, 6> position, int& status);

namespace vertical {

// Line points into the plane: only the distance x along the line is carried, to (fx + x cos
// direction, fy + x sin direction) in vessel axes, turned by the heading, moved to the vessel position
// (x1, x2) and projected on the plane rotz (rad); the vertical value is the point's third coordinate
// (m, downwards). n below 1 is reported on the unit and changes nothing.
void TRVPRO(std::span<const float> points, int n, std::span<float> horizontal, std::span<float> vertical, float fx,
            float fy, float direction, float x1, float x2, float heading, float rotz, int unit, int& status);

// Curve points into the plane: kind 1 (vessel axes) first turned by the heading and moved to the
// vessel position, then projected; the vertical value is the third coordinate.
void TRVPCU(std::span<const float> points, int n, std::span<float> horizontal, std::span<float> vertical, int kind,
            float x1, float x2, float heading, float rotz, float unused, int unit, int& status);

}  // namespace vertical

// Multiplies the first n values of the table by the factor. n below 1 is reported on the unit and
// sets status -1.
void CRMUL(std::span<float> table, int n, float factor, int unit, int& status);

// Where the line of n points (h, v) first crosses the height: from the side of its first point, the
// first point beyond the height and the one before it, interpolated linearly. found 1 when there is
// such a crossing within the horizontal limits (ends included), else 0.
void LABPOS(float minimum, float maximum, std::span<const float> h, std::span<const float> v, int n, float height,
            float& position, int& found);

// The plot driver: heading "VERTICAL PROJ. OF MOORING SYSTEM", ROTZ (rad) in the caption, the drawing
// of VRTDRW. screen 1: on the screen, 0: to a hardcopy device.
void VRTFRM(UnitList& units, std::string& prompt, const ProjectionDrawing& drawing, float rotz, int screen);

// The drawing (picture 2): limits (horizontal lower and upper, then depth lower and upper, m, down);
// the drawn heights are the negated depths, from -upper to -lower depth. The lines and curves that cross
// 0.75 x (lower + upper drawn height) are numbered, each label beside its lines along them
// (draw_numbered_items), clear of the contour and the water surface; hatched circles at the lines'
// segment ends, the contour and the water surface.
void VRTDRW(int rotation, const PlotRect& area, const ProjectionDrawing& drawing);

}  // namespace pelhor

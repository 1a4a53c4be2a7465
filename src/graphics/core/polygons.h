// Polygons: outlines and device fills are left to the device where it can; otherwise the package fills
// the polygon itself by hatching (parallel lines at one of eight angles, 0.01 window units apart) or
// with 2 x 2 and 4 x 4 cell patterns written as raster spans, both by one scan-line algorithm. With
// clipping on, the polygon is first clipped against the window in homogeneous coordinates.
#pragma once

#include <span>

namespace pelhor {

// Closed polygon through n (3-10000) user points at the current z with style 0-127: 0-2 the device's
// own polygon kinds, 3 and above a fill (above 10 folding onto the hatch and pattern styles 3-10).
void POLY(std::span<const float> x, std::span<const float> y, int n, int style);

// The pattern of a style 3-10 (others fold): width and height in cells and whether cell (row, column),
// both from 1, is set.
struct FillPattern {
    int width, height;
    unsigned cells;  // bit (row - 1) x width + (column - 1) set when the cell is set
    bool set(int row, int column) const { return ((cells >> ((row - 1) * width + (column - 1))) & 1u) != 0; }
};
FillPattern fill_pattern(int style);
// The hatch angle of a style, radians.
float hatch_angle(int style);

}  // namespace pelhor

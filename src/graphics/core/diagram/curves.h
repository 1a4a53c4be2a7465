// Curves and markers of the diagram layer: polylines and smoothed curves through tables of plot values
// (broken at undefined values, 1e30 and above), marker symbols at table points, single lines to a plot
// point, and the extreme values of a table. Everything is drawn through LINE with the caller's line
// code; marker outlines and their hatching use line code 1.
#pragma once

#include <array>
#include <span>

namespace pelhor {

// Polyline through the first n (1-10000) points of x and y.
void PLOTAB(std::span<const float> x, std::span<const float> y, int n, int code);
// Smoothed curve through the first n (2-10000) points, m (1-100) straight pieces per interval.
void PLOSMO(std::span<const float> x, std::span<const float> y, int n, int m, int code);
// Marker number -255..255 at every defined point of the first n (1-10000).
void PLOMAR(std::span<const float> x, std::span<const float> y, int n, int marker);
// Line from the current point to the plot point.
void PLOLIN(float x, float y, int code);
// Minimum and maximum of x(1), x(1 + stride), ... over n (1-10000) values, undefined values skipped
// (1e30 and -1e30 when none is defined).
void MIMATB(std::span<const float> x, int n, int stride, float& minimum, float& maximum);

// Internal operations.
// Value i (from 1) of a table in page coordinates of the direction, or the raw value when undefined.
float PLVAL(int direction, std::span<const float> table, int i);
// LINE to the page point with the code; code -1 does nothing.
void PLDRAW(float x, float y, int code);
// Polyline through n page points, closed back to the first when closed is 1.
void PLPOLY(std::span<const float> x, std::span<const float> y, int n, int closed, int code);
// Moves to the upper end of the horizontal page range at the current point's height.
void PLEND();
// One marker symbol at the page point; a negative size is replaced by the package's marker size in
// page units (3 mm when that is 0) and written back.
void PLSYMB(int marker, float x, float y, float& size, int blank);
// User-defined symbols: none in this program.
void PLUSYM();
// Hatches a polygon (contours ending at the given vertex indices, from 1; none: one contour) with
// lines `spacing` apart at `angle` through (x0, y0). Returns 0, -1 for more than 40 crossings of one
// line, -2 for an odd count; the arrays are restored.
int PLHATC(std::span<float> x, std::span<float> y, int n, std::span<const int> contour_ends, int contours, float x0,
           float y0, float spacing, float angle, int code);

// Marker data: the marker table (90 entries), the base symbols (24 entries: first vector x 100 +
// count) and the vectors (pen x 10000 + (dx + 40) x 100 + (dy + 40), from 1).
extern const std::array<int, 90> marker_table;
extern const std::array<int, 24> base_symbols;
extern const std::array<int, 103> marker_vectors;

}  // namespace pelhor

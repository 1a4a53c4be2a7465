// Axes and scales of the diagram layer: axis ranges and tick steps (given, or rounded from a table of
// data), axis lines with ticks, numeric labels with a chosen or fitting format, and axis titles. Items
// drawn beside an axis advance its current offset, so axes, labels and titles stack outward.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace pelhor {

// Axis of the axis number's direction: start, end and tick step (of the sign of end - start).
void DEFAX(float start, float end, float step, int axis);
// Axis from the data range of the first |n| values of x with a rounded scale of 5 intervals; a negative
// n gives a reversed axis.
void DEFAXA(std::span<const float> x, int n, int axis);
// Rounded scale covering lo..hi in about k intervals.
void NICLAB(float lo, float hi, int k, float& start, float& end, float& step);
// Makes an axis current: positive numbers on side 1 (bottom, left), negative on side 2.
void SELAX(int axis);
// Selects and positions an axis and draws its line and ticks; mode 0 (or 3) through the current
// point, 1 at the page end of its side, 2 beyond the previous axis on that side; a negative mode only
// positions it.
void AXIS(int mode, int axis);
// Labels the ticks of the current axis: type 1 integer, 2 fixed point, 3 exponent form.
void AXLAB(int type, int width, int decimals);
// On the screen, the room across the vertical axis (the axis number's direction 2) that its labels
// as AXALAB writes them need beyond the row of text a label along it takes: written level where too
// few fit along the axis, they reach out by their length. 0 where they stay along the axis (and on
// every other device).
float level_label_room(int axis);
// Labels the ticks with the format NICFMT chooses.
void AXALAB();
// Label format for numbers like a and b on a grid of step c.
void NICFMT(float a, float b, float c, int& type, int& width, int& decimals);
// Title of the current axis.
void AXTIT(std::string_view text);
// The room a title along an axis direction has (user units): from the diagram's edge to the axis's
// end, half a character (`height`) clear of it, or the span set for the direction less a character;
// AXTIT narrows, and breaks, a longer title to it.
float axis_title_room(int direction, float height);
// Titles along the axes of a direction stand centred in the page span from..to (to not above from:
// none, they end at the axis's end as before). A diagram in a short band of the page, whose axis is
// shorter than its title even broken, lets the title use the band's whole height.
void set_title_span(int direction, float from, float to);
// The labels along the axes of a direction stay inside the page span from..to (the diagram's frame),
// a quarter of a character clear of its ends: a label at an axis's end that would reach past it (a
// long number at the top of a vertical axis into the frame line above) is left out, and where that
// would leave fewer than three labels, others are chosen (every n-th tick from the second, or a
// coarser step) where they keep more; each label stands at its tick. to not above from: no bounds.
void set_label_bounds(int direction, float from, float to);

// Internal: the axis line and ticks of the current axis.
void PLAXLN();
// A label's text (from its first non-blank character) and its drawn length.
std::string PLNFMT(float value, int type, int width, int decimals, float& length);

}  // namespace pelhor

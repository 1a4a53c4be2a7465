// The pen-plot file: a device-independent record of pen movements for a separate plotting program.
// Items of three 32-bit reals (word 1, word 2, code) run on across unformatted records of 200 words:
// start (v, unit, 6), pen down (x, y, 2), pen up (x, y, 3), pen change (pen, 0, 12), frame advance
// (0, 0, 16), end of plot (x, y, code of 32 or more). A plot ends with its last record padded with zero
// items and two records of -1 ... -200; the file is left before the second of them, so that a further
// plot on the same file replaces it.
#pragma once

#include <array>

namespace pelhor {

inline constexpr int PEN_PLOT_RECORD_WORDS = 200;

// Starts a plot on the numbered unit (a negative number counts as its absolute value); the unit is
// opened as an unformatted file "fort.NN" when nothing is connected to it.
void PLOTS(int ignored, float first_word, int unit);
// A pen move with code 2 (down) or 3 (up); a code of 32 or more ends the plot.
void PLTMOV(float x, float y, int code);
void PLTPEN(int pen);
void PLTFRM();

// The next PLOTS writes its records straight to `unit` taken as an open file descriptor (framed as the
// numbered units frame unformatted records), not to a numbered unit.
void pen_plot_on_descriptor(bool on);
// Forgets the writer's state (for tests).
void pen_plot_file_reset();

}  // namespace pelhor

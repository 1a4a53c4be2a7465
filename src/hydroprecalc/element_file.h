// The slender-member model of the viscous correction: pontoons, vertical columns and inclined columns
// read from a small text file of free-format numbers. Coordinates in m in the vessel's motion axes,
// z upward with 0 at the still-water level; a drag factor is drag coefficient times projected width.
#pragma once

#include <string>

#include "services/farray.h"

namespace pelhor {

inline constexpr int MAX_PONTOONS = 20;
inline constexpr int MAX_COLUMNS = 16;
inline constexpr int MAX_INCLINED_COLUMNS = 50;

struct SlenderModel {
    int npontoon = 0;
    int ncolumn = 0;
    int ninclined = 0;
    float zref = 0.0f;  // vertical coordinate of the motion reference point, m
    // Records by column: pontoon (z, x1, y1, x2, y2, d1, d2, d3, d4), horizontal drag factor d1·d4,
    // vertical d2·d3; column (x, y, z1, z2, c1, c2); inclined column (x1, y1, z1, x2, y2, z2, c1, -, c2).
    FArray<float> pontoon{9, MAX_PONTOONS};
    FArray<float> column{6, MAX_COLUMNS};
    FArray<float> inclined{9, MAX_INCLINED_COLUMNS};

    void clear() { *this = SlenderModel{}; }
};

// Reads the model from the open unit: the three counts, z_ref, then the pontoon, column and
// inclined-column records. Each group starts on a new line and may run over several; numbers left on
// its last line are ignored. A count of 0 or less means no records. The model is cleared first.
// Returns 0, or -1 with `message` set when the file ends early, holds a word that is not a number or
// a count exceeds its table.
int read_slender_members(int unit, SlenderModel& model, std::string& message);

}  // namespace pelhor

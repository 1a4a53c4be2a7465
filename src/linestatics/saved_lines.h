// What the lines of a mooring system file are written with, so that the file read back lays every
// anchor where it is and, saved again, is written with the same text.
#pragma once

#include <span>
#include <vector>

namespace pelhor {

// A line's direction (rad, from the vessel's heading), tension (N) and horizontal distance (m) as written.
struct SavedLine {
    int line;
    float alfa, tens, xhor;
};

// The values each line of the line list is written with at the vessel position `position` (X1, X2, X3,
// roll, pitch, heading; m and rad), with the current profile on the lines (nlcur levels at depths zlev,
// speed curvel, direction curdir). The system data are as before the call.
std::vector<SavedLine> lines_as_saved(std::span<const float, 6> position, int nlcur, std::span<const float> zlev,
                                      std::span<const float> curvel, std::span<const float> curdir);

}  // namespace pelhor

// Look-ups in the first level of a line's characteristic tables (the line's own slot of MOORING_DAT)
// by horizontal tension, total tension or horizontal distance, as the optimum commands use them.
// N and m.
#pragma once

#include <span>

#include "model/io_units.h"

namespace pelhor {

// The columns of the first level of line l's tables and the point count of its characteristic
// (0 when the line has no valid characteristic).
struct LevelOneTables {
    std::span<const float> tension, horizontal, susp, anchor, distance;
    int points = 0;
};
LevelOneTables level_one_tables(int l);

// Horizontal tension of line l at total tension t.
float horizontal_at_tension(int l, float t, const UnitList& units);

// Total tension and horizontal distance of line l at horizontal tension h; print 1 reports a value
// beyond the table.
void total_at_horizontal(int l, float h, float& total, float& distance, const UnitList& units, int print = 0);

// Horizontal tension of line l at the horizontal distance d; print 1 reports a value beyond the table.
float horizontal_at_distance(int l, float d, const UnitList& units, int print = 0);

}  // namespace pelhor

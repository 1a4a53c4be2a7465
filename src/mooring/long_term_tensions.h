// The line tension results offered to the long-term result store in a long-term simulation: the
// user picks lines among those just computed and, per line (or per segment of it), the tensions,
// periods, safety factors and anchor loads to keep; with all lines chosen also the lines with the
// highest and second highest total tension. Tensions in kN, periods in s.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "model/io_units.h"
#include "mooring/tension_command.h"

namespace pelhor {

// The 64-character item name of a line ("Line007 ") or of one of its segments ("Line007 Seg03 ",
// segment above 0) followed by the 20-character item.
std::string lts_item_name(int line, int segment, std::string_view item);

// The tension items offered for the motions and the mode, in order, with the result element of each;
// per_segment names the last item "Safety fact" (the segment's safety factor).
struct TensionItem {
    const char* name;
    int element;
};
std::vector<TensionItem> tension_items(bool wf, bool lf, bool max, bool per_segment);
// The anchor items for the motions.
std::vector<TensionItem> anchor_items(bool wf, bool lf);

// The highest and second highest of the totals (by line number, entry line - 1) over the lines, in
// their order, counted only where counts(line) is true: a total replaces only a strictly smaller one,
// so of two equal totals the earlier line is the higher. Lines 0 and totals 0 where there is none.
struct HighestTensions {
    int line = 0, second_line = 0;
    float tension = 0.0f, second = 0.0f;
};
template <class Counts>
HighestTensions highest_tensions(std::span<const int> lines, std::span<const float> totals, Counts counts) {
    HighestTensions h;
    for (const int l : lines) {
        if (!counts(l)) continue;
        const float v = totals[static_cast<std::size_t>(l - 1)];
        if (v <= h.second) continue;
        if (v > h.tension) {
            h.second = h.tension;
            h.second_line = h.line;
            h.tension = v;
            h.line = l;
        } else {
            h.second = v;
            h.second_line = l;
        }
    }
    return h;
}

// The storage step of the line tension command after its tables: the command's results t for the
// mode, all_lines when the command ran on all lines; messages of a full store go to result_unit.
// status: that of the last pick dialogue.
void store_tension_results(const UnitList& units, const TensionCommandDat& t, std::string_view mode, bool all_lines,
                           int result_unit, int& status);

}  // namespace pelhor

// Consistency check of a mooring system between lines, characteristics and buoys.
#include <algorithm>
#include <array>

#include "dialogue/questions.h"
#include "model/system_data.h"
#include "services/format.h"
#include "services/units.h"

namespace pelhor {

// Reports each reference to a characteristic or buoy numbered above the count read, and goes on
// after a fault, so one call shows them all. A single fault is enough to leave status at -1. Buoys
// are checked for the characteristics themselves, whether or not a line uses them.
void check_mooring_consistency(int msg_unit, const FArray<int>& line_list, int nlines, int max_lines,
                               int chars_read, int segments_read, int buoys_read,
                               const FArray<int>& line_int, const FArray<int>& char_int, const FArray<int>& seg_int,
                               int& status) {
    status = 0;
    // counts that come from files are kept inside the tables they index
    const int lines = std::min({nlines, max_lines, line_list.size1()});
    // Segment indexes are held to the smaller of the count read and the table size: 60 read into a
    // table of 50 gives 50.
    const int slots = std::min(segments_read, seg_int.size2());
    for (int i = 1; i <= lines; ++i) {
        const int line = line_list(i);
        if (line < 1 || line > line_int.size2()) continue;
        const int c = line_int(LI_LICHAR, line);
        if (c > chars_read) {
            unit_write(msg_unit, "");
            unit_write(msg_unit, " ** Line" + fmt::I(line, 3) + " is using line characteristics" + fmt::I(c, 3));
            unit_write(msg_unit, fmt::X(5) + "Data for this characteristics has not been read");
            status = -1;
            int file = 0, result = 0, pause_status = 0;
            std::array<int, 2> print_pair{0, 0};
            // The pause follows each line message; its switch copies are local, so the caller's
            // stay as they are.
            TEPUCON(file, result, print_pair, 1, pause_status);
        }
    }
    // each characteristic's segments, named by the characteristic and the segment's own number
    const int chars = std::min(chars_read, char_int.size2());
    for (int c = 1; c <= chars; ++c) {
        const int first = char_int(CI_FIRSTSEG, c);
        for (int k = 1; k <= char_int(CI_NSEG, c); ++k) {
            // With first 4, segment 3 is table entry 6. An index outside the table ends this
            // characteristic, and the next one is still checked.
            const int j = first + k - 1;
            if (j < 1 || j > slots) break;
            const int b = seg_int(SI_IBUOY, j);
            if (b > buoys_read) {
                unit_write(msg_unit, "");
                unit_write(msg_unit, " ** Line characteristic" + fmt::I(c, 3) + ", segment" + fmt::I(k, 3) +
                                         " is using buoy number " + fmt::I(b, 3));
                unit_write(msg_unit, fmt::X(5) + "Data for this buoy has not been read");
                status = -1;
            }
        }
    }
}

}  // namespace pelhor

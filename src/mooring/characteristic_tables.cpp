/*
 * Answers each look-up by running XLTEN over one line's first-level columns, reordered to suit the
 * known quantity. The column to search goes in fifth, behind the four to read from, and results
 * come back in the order of those leading columns. A range of 1 is passed on to note_table_limit,
 * with a tension.
 */
#include "mooring/characteristic_tables.h"

#include <algorithm>

#include "linestatics/line_tension.h"
#include "model/line_characteristic.h"
#include "model/system_data.h"

namespace pelhor {

LevelOneTables level_one_tables(int l) {
    const MooringDat& m = MOORING_DAT;
    LevelOneTables t{m.tenslc.column(1, l), m.txlc.column(1, l), m.susplc.column(1, l), m.tenalc.column(1, l),
                 m.xllc.column(1, l), 0};
    const int c = m.line_int(LI_LICHAR, l);
    // A stored count is held to 0..MAX_TABLE_POINTS, so a look-up cannot run past the columns.
    t.points = c >= 1 && c <= MAX_CHARACTERISTICS ? std::clamp(m.char_int(CI_NPOCHA, c), 0, MAX_TABLE_POINTS) : 0;
    return t;
}

float horizontal_at_tension(int l, float t, const UnitList& units) {
    const LevelOneTables tb = level_one_tables(l);
    float total = 0.0f, h = 0.0f, c3 = 0.0f, c4 = 0.0f;
    int range = 0;
    // Distance leads the columns here, so total receives a distance and is dropped; the limit note
    // uses t instead.
    XLTEN(0, l, t, 1, tb.distance, tb.horizontal, tb.susp, tb.anchor, tb.tension, tb.points, total, h, c3, c4, range,
          units(1), units(2));
    if (range == 1) note_table_limit(l, t);
    return h;
}

void total_at_horizontal(int l, float h, float& total, float& distance, const UnitList& units, int print) {
    const LevelOneTables tb = level_one_tables(l);
    float c3 = 0.0f, c4 = 0.0f;
    int range = 0;
    // looked up by horizontal tension: the look-up's own message would give the tension as a distance,
    // so a tension beyond the table is reported with the distance it places the fairlead at
    XLTEN(0, l, h, 2, tb.distance, tb.tension, tb.susp, tb.anchor, tb.horizontal, tb.points, distance, total, c3, c4,
          range, units(1), units(2));
    if (range == 1) note_table_limit(l, total);
    // With 0 points the index would be -1, which wraps to a huge size_t.
    if (print == 1 && range == 1 && tb.points >= 1)
        write_beyond_last_distance(l, distance, tb.distance[static_cast<std::size_t>(tb.points - 1)], units(2));
}

float horizontal_at_distance(int l, float d, const UnitList& units, int print) {
    const LevelOneTables tb = level_one_tables(l);
    float total = 0.0f, h = 0.0f, c3 = 0.0f, c4 = 0.0f;
    int range = 0;
    XLTEN(print, l, d, 1, tb.tension, tb.horizontal, tb.susp, tb.anchor, tb.distance, tb.points, total, h, c3, c4,
          range, units(1), units(2));
    if (range == 1) note_table_limit(l, total);
    return h;
}

}  // namespace pelhor

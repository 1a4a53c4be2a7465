#include "model/system_data.h"

#include <algorithm>

namespace pelhor {

SysDim SYSDIM;
MooringDat MOORING_DAT;
ThrusterDat THRUSTER_DAT;
AtaDat ATA_DAT;

void SysDim::set_limits() {
    reset();
    max_lines = MAX_LINES;
    max_chars = MAX_CHARACTERISTICS;
    max_table_points = MAX_TABLE_POINTS;
    max_segments = MAX_SEGMENTS;
    max_buoys = MAX_BUOYS;
    max_segments_per_char = MAX_SEGMENTS_PER_CHAR;
    current_levels = 0;
    max_stress_strain = MAX_STRESS_STRAIN;
    line_ints = LINE_INTS;
    line_reals = LINE_REALS;
    char_ints = CHAR_INTS;
    char_reals = CHAR_REALS;
    seg_ints = SEG_INTS;
    seg_reals = SEG_REALS;
    buoy_ints = BUOY_INTS;
    buoy_reals = BUOY_REALS;
    max_curves = MAX_CURVES;
    max_curve_points = MAX_CURVE_POINTS;
    curve_ints = CURVE_INTS;
    max_vertical_levels = MAX_VERTICAL_LEVELS;
}

void MooringDat::clear_for_read() {
    // every table but zllc; a table added to MooringDat is added here (the size check)
    static_assert(sizeof(MooringDat) == 5 * sizeof(FArray<int>) + 13 * sizeof(FArray<float>),
                  "MooringDat has a table clear_for_read does not clear");
    for (FArray<int>* t : {&line_int, &line_list, &char_int, &seg_int, &buoy_int}) t->fill(0);
    for (FArray<float>* t : {&line_real, &char_real, &seg_real, &buoy_real, &xllc, &tenslc, &txlc, &tylc, &tzlc,
                             &susplc, &tenalc, &auxlc})
        t->fill(0.0F);
}

void MooringDat::reset() {
    clear_for_read();
    zllc.fill(0.0F);
}

void THRINI() { ATA_DAT.reset(); }

void system_data_startup() { SYSDIM.set_limits(); }

void init_characteristic() {
    // the line statics work on MOORING_DAT itself; what remains is to make the counts read the
    // counts in use, kept within the tables
    SYSDIM.lines_in_use = std::clamp(SYSDIM.lines_read, 0, MAX_LINES);
    SYSDIM.chars_in_use = std::clamp(SYSDIM.chars_read, 0, MAX_CHARACTERISTICS);
    SYSDIM.buoys_in_use = std::clamp(SYSDIM.buoys_read, 0, MAX_BUOYS);
}

}  // namespace pelhor

/*
 * Exercises the start-up, clearing and copying routines of the global system data. Each test puts
 * non-default values into the shared objects, calls a routine and checks which values were
 * replaced and which survived. Because these objects outlive a test, SYSDIM, MOORING_DAT and
 * VESSEL_DAT are reset again at the end of the tests that change them. The order inside a test
 * matters, since limits and point counts must be in place before the code that depends on them
 * runs.
 */
#include "model/system_data.h"

#include <gtest/gtest.h>

#include <iterator>
#include <utility>

#include "model/vessel_data.h"

namespace pelhor {
namespace {

TEST(SystemDataTest, StartupLimitsAndAtaState) {
    SYSDIM.reset();
    // Nonzero counts are planted so that the zeros expected below must come from
    // system_data_startup.
    SYSDIM.current_levels = 7;
    SYSDIM.lines_read = 4;
    system_data_startup();
    // the limits and record layouts of the system data model's table of SYSDIM, and every count 0
    const std::pair<int, int> expected[] = {
        {SYSDIM.max_lines, 100},        {SYSDIM.max_chars, 100},          {SYSDIM.max_table_points, 40},
        {SYSDIM.max_segments, 200},     {SYSDIM.max_buoys, 20},           {SYSDIM.max_segments_per_char, 20},
        {SYSDIM.max_stress_strain, 10}, {SYSDIM.line_ints, 6},            {SYSDIM.line_reals, 12},
        {SYSDIM.char_ints, 9},          {SYSDIM.char_reals, 5},           {SYSDIM.seg_ints, 5},
        {SYSDIM.seg_reals, 29},         {SYSDIM.buoy_ints, 2},            {SYSDIM.buoy_reals, 17},
        {SYSDIM.max_curves, 10},        {SYSDIM.max_curve_points, 500},   {SYSDIM.curve_ints, 4},
        {SYSDIM.max_vertical_levels, 2}, {SYSDIM.current_levels, 0},      {SYSDIM.lines_read, 0},
        {SYSDIM.lines_in_use, 0},       {SYSDIM.chars_read, 0},           {SYSDIM.chars_in_use, 0},
        {SYSDIM.segments_read, 0},      {SYSDIM.buoys_read, 0},           {SYSDIM.buoys_in_use, 0},
        {SYSDIM.max_elements, 0},       {SYSDIM.curves_read, 0}};
    for (std::size_t i = 0; i < std::size(expected); ++i) EXPECT_EQ(expected[i].first, expected[i].second) << i;

    // THRINI: all 26 reals 0, ATA state -1
    ATA_DAT.state = 1;
    ATA_DAT.stiffness(2, 3) = 5.0f;
    ATA_DAT.damping(3, 3) = 2.0f;
    ATA_DAT.ref_position[2] = 1.0f;
    ATA_DAT.ref_point[1] = 1.0f;
    ATA_DAT.static_force[0] = 1.0f;
    THRINI();
    EXPECT_EQ(ATA_DAT.state, -1);
    // One sum is enough because the planted values are all positive and cannot cancel: left
    // uncleared they would add 5 + 2 + 1 + 1 + 1 = 10.
    float sum = 0.0f;
    for (int j = 1; j <= 3; ++j)
        for (int i = 1; i <= 3; ++i) sum += ATA_DAT.stiffness(i, j) + ATA_DAT.damping(i, j);
    for (float v : ATA_DAT.ref_position) sum += v;
    for (float v : ATA_DAT.ref_point) sum += v;
    for (float v : ATA_DAT.static_force) sum += v;
    EXPECT_EQ(sum, 0.0f);
    SYSDIM.reset();
}

TEST(SystemDataTest, StrainsFollowTheStressesDirectly) {
    MooringDat& m = MOORING_DAT;
    m.reset();
    // The point count is set before the table is filled, since the strains start right after the
    // last stress: with 3 points the first strain lands in field 9 + 3 + 1 = 13. At the limit of
    // 10 points, 9 + 10 + 10 uses all 29 fields.
    m.nea(5) = 3;
    for (int k = 1; k <= 3; ++k) {
        m.stress(5, k) = 100.0f * k;
        m.strain(5, k) = 0.01f * k;
    }
    // stresses in fields 10..12, strains in 13..15, the rest of the 29 fields untouched
    EXPECT_EQ(m.seg_real(10, 5), 100.0f);
    EXPECT_EQ(m.seg_real(13, 5), 0.01f);
    EXPECT_EQ(m.seg_real(15, 5), 0.03f);
    EXPECT_EQ(m.seg_real(16, 5), 0.0f);
    // A nonzero zllc value shows that clear_for_read is narrower than reset: lichar goes back to 0
    // while zllc keeps its 7.
    m.zllc(1, 3) = 7.0f;
    m.lichar(57) = 2;
    m.clear_for_read();
    EXPECT_EQ(m.lichar(57), 0);
    EXPECT_EQ(m.zllc(1, 3), 7.0f);
    m.reset();
}

TEST(SystemDataTest, InitCharacteristicCopiesTheCountsReadIntoTheCountsInUse) {
    // The limits must be set first, as the copied counts are held within them; 150 lines read
    // therefore become 100 in use.
    SYSDIM.set_limits();
    SYSDIM.lines_read = 3;
    SYSDIM.chars_read = 2;
    SYSDIM.buoys_read = 1;
    init_characteristic();
    EXPECT_EQ(SYSDIM.lines_in_use, 3);
    EXPECT_EQ(SYSDIM.chars_in_use, 2);
    EXPECT_EQ(SYSDIM.buoys_in_use, 1);
    // a count beyond the tables is kept within them
    SYSDIM.lines_read = 150;
    init_characteristic();
    EXPECT_EQ(SYSDIM.lines_in_use, 100);
    SYSDIM.reset();
}

TEST(SystemDataTest, VesiniLeavesEveryArrayEmpty) {
    // The arrays get a size first, so that finding them empty afterwards is the work of VESINI.
    VESSEL_DAT.wfm.resize(3, 2, 6);
    VESSEL_DAT.nfre = 3;
    VESSEL_DAT.cwad.damping[1].resize(2, 2, 2);
    VESSEL_DAT.wff.resize(6, 3, 2);
    VESSEL_DAT.wff_added_mass.resize(6, 6, 2);
    VESINI();
    EXPECT_TRUE(VESSEL_DAT.wff.empty());
    EXPECT_TRUE(VESSEL_DAT.wff_added_mass.empty());
    EXPECT_TRUE(VESSEL_DAT.wfm.empty());
    EXPECT_TRUE(VESSEL_DAT.cwad.damping[1].empty());
    EXPECT_EQ(VESSEL_DAT.nfre, 0);
    EXPECT_FLOAT_EQ(VESSEL_DAT.wfm_depth, 1000.0f);
    EXPECT_EQ(VESSEL_DAT.stif_r.matrix.size(), 9u);
    // the slender-member file and the wave-force state start as at program load
    VESSEL_DAT.wff_state = 2;
    VESSEL_DAT.reset();
    EXPECT_EQ(VESSEL_DAT.wff_state, 0);
    // File names are held blank-padded to 132 characters, which is why the eight characters
    // compared end in a blank.
    EXPECT_EQ(VESSEL_DAT.element_file.size(), 132u);
    EXPECT_EQ(VESSEL_DAT.element_file.substr(0, 8), "wam.inp ");
}

}  // namespace
}  // namespace pelhor

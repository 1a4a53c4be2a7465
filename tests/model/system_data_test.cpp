#include "model/system_data.h"

#include <gtest/gtest.h>

#include "model/vessel_data.h"

namespace pelhor {
namespace {

TEST(SystemDataTest, StartupLimitsAndAtaState) {
    SYSDIM.reset();
    system_data_startup();
    EXPECT_EQ(SYSDIM.max_lines, 100);
    EXPECT_EQ(SYSDIM.max_chars, 100);
    EXPECT_EQ(SYSDIM.max_buoys, 20);
    EXPECT_EQ(SYSDIM.seg_reals, 29);
    EXPECT_EQ(SYSDIM.buoy_reals, 17);
    EXPECT_EQ(SYSDIM.lines_read, 0);
    ATA_DAT.state = 1;
    ATA_DAT.stiffness(2, 3) = 5.0f;
    THRINI();
    EXPECT_EQ(ATA_DAT.state, -1);
    EXPECT_EQ(ATA_DAT.stiffness(2, 3), 0.0f);
}

TEST(SystemDataTest, StrainsFollowTheStressesDirectly) {
    MooringDat& m = MOORING_DAT;
    m.reset();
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
    m.zllc(1, 3) = 7.0f;
    m.lichar(57) = 2;
    m.clear_for_read();
    EXPECT_EQ(m.lichar(57), 0);
    EXPECT_EQ(m.zllc(1, 3), 7.0f);
    m.reset();
}

TEST(SystemDataTest, InitCharacteristicCopiesTheCountsReadIntoTheCountsInUse) {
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
    VESSEL_DAT.wfm.resize(3, 2, 6);
    VESSEL_DAT.nfre = 3;
    VESSEL_DAT.cwad.damping[1].resize(2, 2, 2);
    VESINI();
    EXPECT_TRUE(VESSEL_DAT.wfm.empty());
    EXPECT_TRUE(VESSEL_DAT.cwad.damping[1].empty());
    EXPECT_EQ(VESSEL_DAT.nfre, 0);
    EXPECT_FLOAT_EQ(VESSEL_DAT.wfm_depth, 1000.0f);
    EXPECT_EQ(VESSEL_DAT.stif_r.matrix.size(), 9u);
}

}  // namespace
}  // namespace pelhor

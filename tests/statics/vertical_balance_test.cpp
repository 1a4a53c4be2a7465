#include "statics/vertical_balance.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "model/vessel_data.h"

namespace pelhor {
namespace {

// A vessel of 1e7 kg structural mass (weight 98.1 MN, 1 % 981 kN) with heave, roll and pitch
// stiffness 1e7 N/m, 4e9 and 9e9 N m/rad: the moment limits are 981 kN times sqrt(400) = 20 m and
// sqrt(900) = 30 m, 19 620 and 29 430 kN m.
VesselDat vessel() {
    VesselDat v;
    v.mass_r.structural_mass = FArray<float>(6, 6);
    v.mass_r.matrix = FArray<float>(6, 6);
    for (int i = 1; i <= 6; ++i) v.mass_r.matrix(i, i) = 2e7f;
    v.mass_r.structural_mass(1, 1) = 1e7f;
    v.stif_r.matrix = FArray<float>(3, 3);
    v.stif_r.matrix(1, 1) = 1e7f;
    v.stif_r.matrix(2, 2) = 4e9f;
    v.stif_r.matrix(3, 3) = 9e9f;
    return v;
}

TEST(VerticalBalance, ComponentsBeyondOnePercentOfTheWeightAndTheirOffsets) {
    struct Case {
        const char* what;
        std::array<float, 6> force;  // N, N m
        std::vector<std::string> lines;
    };
    const std::string head = " *** VESSEL OUT OF VERTICAL BALANCE AT THE INITIAL POSITION ***";
    const std::string note = "     (weight, buoyancy and the mooring lines; wind, current and waves left out)";
    const std::string tail[3] = {"     (the lines' vertical pull counts: the displacement must carry the weight and",
                                 "      the pull; offsets from the hydrostatic stiffness alone; check the vessel's",
                                 "      mass and stiffness data)"};
    const Case cases[] = {
        {"all within", {5e6f, 5e6f, 9.8e5f, 1.96e7f, -2.94e7f, 1e9f}, {}},
        // 2000 kN / 1e4 kN/m = 0.2 m down
        {"heave", {0, 0, 2e6f, 0, 0, 0}, {"", head, note, "     Heave force  :     2000.0 kN   gives heave :     0.20 m (positive down)", tail[0],
          tail[1], tail[2], ""}},
        // 40 000 kN m / 4e6 kN m/rad = 0.01 rad = 0.57 deg; -60 000 / 9e6 = -0.38 deg
        {"roll and pitch",
         {0, 0, -1e5f, 4e7f, -6e7f, 0},
         {"", head, note, "     Roll moment  :    40000.0 kNm  gives roll  :     0.57 deg",
          "     Pitch moment :   -60000.0 kNm  gives pitch :    -0.38 deg", tail[0], tail[1], tail[2], ""}},
    };
    const VesselDat v = vessel();
    for (const auto& c : cases) EXPECT_EQ(vertical_balance_lines(c.force, v), c.lines) << c.what;
}

TEST(VerticalBalance, WithoutStructuralMassOrStiffness) {
    VesselDat v = vessel();
    v.mass_r.structural_mass.clear();
    // the mass matrix's 2e7 kg: 1 % of the weight is 1962 kN
    EXPECT_TRUE(vertical_balance_lines(std::array<float, 6>{0, 0, 1.9e6f, 0, 0, 0}, v).empty());
    EXPECT_EQ(vertical_balance_lines(std::array<float, 6>{0, 0, 2e6f, 0, 0, 0}, v).size(), 8u);
    // no stiffness: the force is still named, the moments have no limit to go by
    v.stif_r.matrix = FArray<float>(3, 3);
    const auto lines = vertical_balance_lines(std::array<float, 6>{0, 0, 2e6f, 1e12f, 0, 0}, v);
    ASSERT_EQ(lines.size(), 8u);
    EXPECT_EQ(lines[3], "     Heave force  :     2000.0 kN   (no heave stiffness)");
    // no mass, or three degrees of freedom: nothing to go by
    v.mass_r.matrix.clear();
    EXPECT_TRUE(vertical_balance_lines(std::array<float, 6>{0, 0, 2e9f, 0, 0, 0}, v).empty());
    EXPECT_TRUE(vertical_balance_lines(std::array<float, 3>{0, 0, 2e9f}, vessel()).empty());
}

}  // namespace
}  // namespace pelhor

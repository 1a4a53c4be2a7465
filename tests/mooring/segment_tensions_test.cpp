// The tensions along a chain line at a given top tension, against the closed-form elastic catenary on
// a frictionless bed, and the status of a printout in which one line fails.
#include "mooring/segment_tensions.h"

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "../linestatics/closed_form.h"
#include "../statics/fixture.h"
#include "model/system_data.h"

namespace pelhor {
namespace {

using test::has_line;

// Lines 1 and 2 on characteristic 1: an 800 m chain of 1000 N/m in water, EA = 1e11 x 0.007854 m2,
// 20 elements, fairlead 10 m and anchor 110 m deep, flat frictionless bed.
class SegmentTensionTest : public test::StaticsTest {
protected:
    void SetUp() override {
        StaticsTest::SetUp();
        auto& m = MOORING_DAT;
        chain_characteristic(1, 800, 20);
        for (const int l : {1, 2}) {
            m.lichar(l) = 1;
            m.intact(l) = 1;
        }
    }
    // Characteristic c of one chain segment (in slot c), fairlead 10 m and anchor 110 m deep, on the bed.
    static void chain_characteristic(int c, float length, int nel) {
        auto& m = MOORING_DAT;
        m.linpty(c) = 2;
        m.nseg(c) = 1;
        m.firstseg(c) = c;
        m.nnel(c) = nel;
        m.ibotco(c) = 1;
        m.tpx3(c) = 10;
        m.x3ganc(c) = 110;
        chain_segment(c, length, nel);
    }
    // Segment slot s: a length (m) of the chain above in nel elements.
    static void chain_segment(int s, float length, int nel) {
        auto& m = MOORING_DAT;
        m.nel(s) = nel;
        m.nea(s) = 1;
        m.sleng(s) = length;
        m.dia(s) = 0.1f;
        m.emod(s) = 1.0e11f;
        m.emfact(s) = 1;
        m.uwiw(s) = 1000;
        m.watfac(s) = 0.81f;
        m.brkstr(s) = 6.0e6f;
    }
    CommandRun tenseg(std::array<float, 2> totals_kn, std::string mode, int& status, int nbuoy = 0) {
        std::vector<float> totals(MAX_LINES, 0.0f), statics(MAX_LINES, 0.0f);
        totals[0] = totals_kn[0] * 1000.0f;
        totals[1] = totals_kn[1] * 1000.0f;
        return run_command("", [&](const UnitList& u, int&) {
            FArray<float> coords, tension, angle;
            const std::array<int, 2> lines{1, 2};
            TENSEG(u, 0, lines, totals, statics, {}, mode, 0.0f, nbuoy, 1025.0f, coords, tension, angle, status);
        });
    }
};

double value_of(const std::vector<std::string>& lines, const std::string& label) {
    for (const auto& l : lines)
        if (l.rfind("  " + label, 0) == 0) return std::stod(l.substr(l.find(':') + 1));
    return -1.0;
}

TEST_F(SegmentTensionTest, ChainAtItsTopTensionAgainstTheClosedForm) {
    int status = 0;
    // the lower-case mode selects the maximum texts; line 1 hangs at 600 kN, line 2 is broken
    MOORING_DAT.intact(2) = 0;
    const auto r = tenseg({600.0f, 800.0f}, "max", status);
    EXPECT_EQ(status, 0);
    const auto cf = test::catenary_on_bed(6.0e5, 1000.0, 1.0e11 * 0.7853982 * 0.01, 800.0, 100.0);
    EXPECT_TRUE(has_line(r.report, "  *  Maximum tensions along the line *"));
    EXPECT_TRUE(has_line(r.report, "  Line number .................................. :      1"));
    EXPECT_FALSE(has_line(r.report, "  Line number .................................. :      2"));
    EXPECT_NEAR(value_of(r.report, "Top Tension"), 600.0, 1e-9);
    EXPECT_NEAR(value_of(r.report, "Horizontal Component of Top Tension"), cf.H / 1000.0, 0.06);
    EXPECT_NEAR(value_of(r.report, "Vertical Component of Top Tension"), cf.V / 1000.0, 0.06);
    EXPECT_NEAR(value_of(r.report, "Tension at Anchor"), cf.H / 1000.0, 0.06);
    EXPECT_NEAR(value_of(r.report, "Angle at Upper End from vertical"), std::atan2(cf.H, cf.V) * 57.29578, 0.06);
    EXPECT_NEAR(value_of(r.report, "Angle at Anchor from vertical"), 90.0, 0.05);
    EXPECT_NEAR(value_of(r.report, "Maximum tension in segment no  1"), 600.0, 0.05);
}

TEST_F(SegmentTensionTest, AFailedLineIsNotHiddenByALaterGoodOne) {
    // line 1 on a chain of 40 m (characteristic 2, segment slot 2) cannot reach the bed 100 m below its
    // fairlead: 50 kN, more than the 40 kN of the whole chain hanging, has no shape. Line 1 fails, line 2
    // is written, the status stays.
    chain_characteristic(2, 40, 4);
    MOORING_DAT.lichar(1) = 2;
    int status = 0;
    const auto r = tenseg({50.0f, 800.0f}, "MIN", status);
    EXPECT_NE(status, 0);
    EXPECT_FALSE(has_line(r.report, "  Line number .................................. :      1"));
    EXPECT_TRUE(has_line(r.report, "  Line number .................................. :      2"));
    EXPECT_TRUE(has_line(r.report, "  *  Minimum tensions along the line *"));
    // in a minimum the segment's least tension, at its lower end: the anchor's H on the frictionless bed
    const auto cf = test::catenary_on_bed(8.0e5, 1000.0, 1.0e11 * 0.7853982 * 0.01, 800.0, 100.0);
    EXPECT_NEAR(value_of(r.report, "Minimum tension in segment no  1"), cf.H / 1000.0, 0.06);
}

TEST_F(SegmentTensionTest, ATensionBelowTheSlackLimitHangsStraightDown) {
    // 50 kN holds 50 m of the 1 kN/m chain, less than the 100 m down to the bed (slack limit 100 kN): no
    // catenary has it, the line lies slack. By hand: straight down from the fairlead (horizontal 0,
    // 0 deg), nothing left to pull on the bed (0 kN at the anchor, 90 deg), the segment's least tension
    // (in a minimum) the bed's 0 kN.
    int status = 0;
    MOORING_DAT.intact(2) = 0;
    const auto r = tenseg({50.0f, 800.0f}, "MIN", status);
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(has_line(r.report, "  Line number .................................. :      1"));
    EXPECT_NEAR(value_of(r.report, "Top Tension"), 50.0, 1e-9);
    EXPECT_NEAR(value_of(r.report, "Horizontal Component of Top Tension"), 0.0, 1e-9);
    EXPECT_NEAR(value_of(r.report, "Vertical Component of Top Tension"), 50.0, 1e-9);
    EXPECT_NEAR(value_of(r.report, "Tension at Anchor"), 0.0, 1e-9);
    EXPECT_NEAR(value_of(r.report, "Angle at Upper End from vertical"), 0.0, 1e-9);
    EXPECT_NEAR(value_of(r.report, "Angle at Anchor from vertical"), 90.0, 0.05);
    EXPECT_NEAR(value_of(r.report, "Minimum tension in segment no  1"), 0.0, 0.05);
}

TEST_F(SegmentTensionTest, ClumpWeightOnTheBedRaisesItsSegmentTension) {
    // The same 800 m chain in two 400 m segments, a clump weight (buoy 1, force downwards) at the foot
    // of segment 2, 110 m below the water line on the bed. At 600 kN top tension about 330 m hang, so
    // the clump and everything below it rest on the frictionless bed, where the tension is the
    // horizontal H of the hanging part (closed form) and the line is horizontal (90 deg from the
    // vertical). Segment 2 starts there: its lower end (H along the bed, plus F vertically at the
    // clump) carries sqrt(H^2 + F^2), above the 600 kN at its top; segment 1 carries H at both ends.
    // Off its table the clump takes the force at the nearer end: 500 kN in every case.
    struct Case {
        float depth[2], force_kn[2];
    };
    const Case cases[] = {{{-50.0f, 500.0f}, {500.0f, 500.0f}},
                          {{0.0f, 50.0f}, {200.0f, 500.0f}},     // the table ends above the clump
                          {{150.0f, 200.0f}, {500.0f, 200.0f}}};  // the table starts below it
    for (const auto& c : cases) {
        auto& m = MOORING_DAT;
        m.nseg(1) = 2;
        chain_segment(1, 400, 10);
        chain_segment(2, 400, 10);
        m.ibuoy(2) = 1;
        m.nfz(1) = 2;
        for (int k = 1; k <= 2; ++k) {
            m.zbuoy(1, k) = c.depth[k - 1];
            m.fbuoy(1, k) = c.force_kn[k - 1] * 1000.0f;
        }
        m.intact(2) = 0;
        int status = 0;
        const auto r = tenseg({600.0f, 800.0f}, "MAX", status, 1);
        EXPECT_EQ(status, 0);
        const double h = test::catenary_on_bed(6.0e5, 1000.0, 1.0e11 * 0.7853982 * 0.01, 800.0, 100.0).H / 1000.0;
        EXPECT_NEAR(value_of(r.report, "Top Tension"), 600.0, 1e-9);
        EXPECT_NEAR(value_of(r.report, "Tension at Anchor"), h, 0.06);
        EXPECT_NEAR(value_of(r.report, "Maximum tension in segment no  1"), h, 0.06);
        EXPECT_NEAR(value_of(r.report, "Maximum tension in segment no  2"), std::sqrt(h * h + 500.0 * 500.0), 0.06)
            << c.depth[0];
    }
}

}  // namespace
}  // namespace pelhor

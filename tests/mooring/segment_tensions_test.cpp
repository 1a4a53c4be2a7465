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
        m.linpty(1) = 2;
        m.nseg(1) = 1;
        m.firstseg(1) = 1;
        m.nnel(1) = 20;
        m.ibotco(1) = 1;
        m.tpx3(1) = 10;
        m.x3ganc(1) = 110;
        m.nel(1) = 20;
        m.nea(1) = 1;
        m.sleng(1) = 800;
        m.dia(1) = 0.1f;
        m.emod(1) = 1.0e11f;
        m.emfact(1) = 1;
        m.uwiw(1) = 1000;
        m.watfac(1) = 0.81f;
        m.brkstr(1) = 6.0e6f;
        for (const int l : {1, 2}) {
            m.lichar(l) = 1;
            m.intact(l) = 1;
        }
    }
    CommandRun tenseg(std::array<float, 2> totals_kn, std::string mode, int& status) {
        std::vector<float> totals(MAX_LINES, 0.0f), statics(MAX_LINES, 0.0f);
        totals[0] = totals_kn[0] * 1000.0f;
        totals[1] = totals_kn[1] * 1000.0f;
        return run_command("", [&](const UnitList& u, int&) {
            FArray<float> coords, tension, angle;
            const std::array<int, 2> lines{1, 2};
            TENSEG(u, 0, lines, totals, statics, mode, 0.0f, 0, 1025.0f, coords, tension, angle, status);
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
    // 50 kN cannot lift 100 m of a 1 kN/m chain: line 1 fails, line 2 is written, the status stays
    int status = 0;
    const auto r = tenseg({50.0f, 800.0f}, "MIN", status);
    EXPECT_NE(status, 0);
    EXPECT_FALSE(has_line(r.report, "  Line number .................................. :      1"));
    EXPECT_TRUE(has_line(r.report, "  Line number .................................. :      2"));
    EXPECT_TRUE(has_line(r.report, "  *  Minimum tensions along the line *"));
    EXPECT_NEAR(value_of(r.report, "Minimum tension in segment no  1"), 800.0, 0.05);
}

}  // namespace
}  // namespace pelhor

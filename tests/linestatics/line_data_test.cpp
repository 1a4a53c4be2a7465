#include "linestatics/line_data.h"

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "closed_form.h"
#include "dialogue/switches.h"
#include "finite_element_fixture.h"
#include "model/long_term_store.h"
#include "services/units.h"

namespace pelhor {
namespace {

constexpr int report_unit = 32;

// The 800 m chain (1000 N/m in water, EA 7.854e8 N) of line 1, fairlead (40, 0) 10 m deep, anchor
// 110 m deep straight ahead, flat frictionless bed: catenary route unless changed.
class LineDataTest : public test::FiniteElementLineTest {
protected:
    void SetUp() override {
        FiniteElementLineTest::SetUp();
        characteristic(1, 2);
        segment(1, 800, 1000, 7.853982e8f, 20);
        MOORING_DAT.nnel(1) = 20;
        MOORING_DAT.tpx1(1) = 40;
        MOORING_DAT.x1ganc(1) = 840;
        LTS_DAT.reset();
    }
    struct Run {
        int status = 0;
        std::vector<std::string> screen, report;
    };
    Run run(const std::string& answers, std::array<float, 6> position = {}, int result_switch = 1) {
        test::LineDialogue dialogue(answers);
        test::CapturedUnit report(dialogue.dir(), report_unit, "report.txt");
        TEPUSW[SW_RESULT] = result_switch;
        IOUNITS.units(2) = 6;
        IOUNITS.units(4) = report_unit;
        Run r;
        COLIDA(1, 0, {}, {}, {}, 800.0e3f, 785.0f, position, r.status);
        r.screen = dialogue.screen();
        r.report = report.lines();
        return r;
    }
    // The value printed after "text ... :" (the first such line), or NaN.
    static double value(const std::vector<std::string>& lines, const std::string& text) {
        for (const auto& l : lines)
            if (l.rfind("         " + text, 0) == 0) return std::stod(l.substr(l.find(':') + 1));
        return std::nan("");
    }
};

const std::string title = "         * COMPUTATION OF LINE DATA (CAT - analysis) *";

TEST_F(LineDataTest, ChainAtAGivenDistanceAgainstTheClosedFormCatenary) {
    // the closed-form elastic catenary at 1000 kN: H 900.121, V 435.640 kN, distance 785.486 m, grounded
    // (800 - 435.640)(1 + H/EA) = 364.777 m, suspended 436.158 m, projections 420.709 and 100 m,
    // angle atan(H/V) = 64.174 deg
    const test::ClosedForm cf = test::catenary_on_bed(1.0e6, 1000.0, 7.854e8, 800.0, 100.0);
    const double grounded = (800.0 - cf.s) * (1.0 + cf.H / 7.854e8);
    const Run r = run("2\n785.486\nNO\nNO\nNO\nNO\n0\n");
    EXPECT_EQ(r.status, 0);
    const int at = test::index_of(r.screen, title);
    ASSERT_GE(at, 4);
    EXPECT_EQ(r.screen[static_cast<std::size_t>(at) + 1], "         ---------------------------------------------");
    EXPECT_EQ(r.screen[static_cast<std::size_t>(at) + 4], "         Line number .................................. :      1");
    EXPECT_EQ(r.screen[static_cast<std::size_t>(at) + 5].substr(0, 57),
              "         Line tension ................................. :");
    EXPECT_NEAR(value(r.screen, "Line tension"), 1000.0, 0.05);
    EXPECT_NEAR(value(r.screen, "Horizontal component of tension"), cf.H / 1000.0, 0.05);
    EXPECT_NEAR(value(r.screen, "Vertical component of tension"), cf.V / 1000.0, 0.05);
    EXPECT_NEAR(value(r.screen, "Tension at anchor"), cf.H / 1000.0, 0.05);
    EXPECT_NEAR(value(r.screen, "Horizontal distance to anchor"), cf.X, 0.01);
    EXPECT_NEAR(value(r.screen, "Length on seabed"), grounded, 0.006);
    EXPECT_NEAR(value(r.screen, "Suspended length"), cf.S, 0.006);
    EXPECT_NEAR(value(r.screen, "Horizontal projection of suspended length"), cf.X - grounded, 0.05);
    EXPECT_EQ(value(r.screen, "Vertical projection of suspended length"), 100.0);
    EXPECT_NEAR(value(r.screen, "Angle at upper end from vertical"), std::atan2(cf.H, cf.V) * 180.0 / M_PI, 0.02);
    // one segment: no connection lines; NO to the report copy
    EXPECT_FALSE(test::has_line_starting(r.screen, "         Tension at connection"));
    EXPECT_TRUE(r.report.empty());
    EXPECT_TRUE(test::has_line_starting(r.screen, " Print profile ?"));
    EXPECT_TRUE(test::has_line_starting(r.screen, " Plot on screen ?"));
}

TEST_F(LineDataTest, VerticalProjectionFollowsTheVesselsHeave) {
    // the vessel 2 m deeper: the fairlead 12 m deep, 98 m above the anchor
    const Run r = run("2\n785.486\nNO\nNO\nNO\nNO\n0\n", {0, 0, 2, 0, 0, 0});
    EXPECT_EQ(value(r.screen, "Vertical projection of suspended length"), 98.0);
    EXPECT_EQ(r.status, 0);
    // without bottom contact the projections are the distance and ZL
    MOORING_DAT.ibotco(1) = 0;
    MOORING_DAT.x3ganc(1) = 310;
    segment(1, 600, 500, 5e8f, 20);
    MOORING_DAT.x1ganc(1) = 40 + 450;
    const Run s = run("2\n450\nNO\nNO\nNO\nNO\n0\n", {0, 0, 2, 0, 0, 0});
    EXPECT_EQ(value(s.screen, "Vertical projection of suspended length"), 298.0);
    EXPECT_NEAR(value(s.screen, "Horizontal projection of suspended length"), 450.0, 0.005);
    EXPECT_EQ(value(s.screen, "Length on seabed"), 0.0);
}

TEST_F(LineDataTest, TensionAtTheConnectionOfTwoSegments) {
    // two 400 m halves of the chain: the connection lies 400 - 364.36 = 35.64 m (unstretched) above the
    // touch-down point, where the line carries sqrt(H^2 + (w 35.64 m)^2)
    MOORING_DAT.nseg(1) = 2;
    segment(1, 400, 1000, 7.853982e8f, 10);
    segment(2, 400, 1000, 7.853982e8f, 10);
    const test::ClosedForm cf = test::catenary_on_bed(1.0e6, 1000.0, 7.854e8, 800.0, 100.0);
    const double v = 1000.0 * (400.0 - (800.0 - cf.s));
    const Run r = run("2\n785.486\nYES\nNO\nNO\nNO\n0\n");
    const std::string start = "         Tension at connection between segments  1 and 2:";
    ASSERT_TRUE(test::has_line_starting(r.screen, start));
    for (const auto& l : r.screen)
        if (l.rfind(start, 0) == 0) {
            EXPECT_NEAR(std::stod(l.substr(start.size(), 8)), std::hypot(cf.H, v) / 1000.0, 0.05);
        }
    // the copy on the report file
    EXPECT_TRUE(test::has_line(r.report, title));
    EXPECT_TRUE(test::has_line_starting(r.report, start));
}

TEST_F(LineDataTest, LongTermStoreGetsElevenValuesOfAOneSegmentLine) {
    LTS_DAT.longterm = 1;
    // pick item 11, the tension at the lowest node of segment 1 (the anchor), then Return
    const Run r = run("2\n785.486\nNO\n11\n0\nNO\nNO\nNO\n0\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(test::has_line_ending(r.screen, "11 :  Line 1 Seg 1 AXFCAT, kN"));
    EXPECT_FALSE(test::has_line_starting(r.screen, " I     12 :"));
    ASSERT_EQ(LTS_DAT.count, 1);
    EXPECT_NEAR(LTS_DAT.values[0], 900.12, 0.05);
    EXPECT_EQ(LTS_DAT.names[0].substr(0, 27), " Line 1 Seg 1 AXFCAT, kN   ");
}

TEST_F(LineDataTest, ResultLevelZeroPrintsOnlyOnTheReport) {
    const Run r = run("2\n785.486\nYES\nNO\nNO\nNO\n0\n", {}, 0);
    EXPECT_FALSE(test::has_line(r.screen, title));
    EXPECT_TRUE(test::has_line_starting(r.screen, " Results to file ?"));
    EXPECT_TRUE(test::has_line(r.report, title));
    EXPECT_NEAR(value(r.report, "Line tension"), 1000.0, 0.05);
}

TEST_F(LineDataTest, FailedConfigurationTakesTheErrorExit) {
    // a tabulated characteristic has no configuration: the configuration refuses it
    MOORING_DAT.linpty(1) = 1;
    const Run r = run("2\n785.486\n");
    EXPECT_EQ(r.status, -1);
    EXPECT_TRUE(test::has_line(r.screen, "         *** Error in routine COLIDA ***"));
    EXPECT_TRUE(test::has_line(r.screen, "         IERR =    -1"));
    EXPECT_FALSE(test::has_line(r.screen, title));
}

TEST_F(LineDataTest, FiniteElementLineAtAGivenDistance) {
    // 80 elements of the chain on the finite-element route: within 0.5 % of the closed form
    characteristic(1, 3);
    segment(1, 800, 1000, 7.853982e8f, 80);
    MOORING_DAT.nnel(1) = 80;
    const test::ClosedForm cf = test::catenary_on_bed(1.0e6, 1000.0, 7.854e8, 800.0, 100.0);
    const Run r = run("2\n785.486\nNO\nNO\nNO\nNO\n0\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(test::has_line(r.screen, "         * COMPUTATION OF LINE DATA (FEM - analysis) *"));
    EXPECT_NEAR(value(r.screen, "Line tension"), 1000.0, 5.0);
    EXPECT_NEAR(value(r.screen, "Horizontal component of tension"), cf.H / 1000.0, 0.005 * cf.H / 1000.0);
    EXPECT_EQ(value(r.screen, "Horizontal distance to anchor"), 785.49);
    EXPECT_EQ(value(r.screen, "Vertical projection of suspended length"), 100.0);
    EXPECT_TRUE(test::has_line_starting(r.screen, "         Line length from anchor to first lift off .... :"));
    EXPECT_TRUE(test::has_line(r.screen, "         ** Accuracy is within the length of the element where "));
    EXPECT_TRUE(test::has_line(r.screen, "            touchdown/lift-off occurs"));
}

TEST_F(LineDataTest, FiniteElementLineWithoutEquilibriumWarnsAndShowsTheMenuAgain) {
    // a chain of almost no weight (0.001 N/m) at 700 m: the cable solver finds no equilibrium (its
    // status 1, outputs not written); the line data of such a configuration would be stale values
    characteristic(1, 3);
    segment(1, 800, 0.001f, 7.853982e8f, 80);
    MOORING_DAT.nnel(1) = 80;
    const Run r = run("2\n700\n\n0\n");
    EXPECT_EQ(r.status, 0);
    const int at = test::index_of(r.screen, "         *** Warning from routine COLIDA ***");
    ASSERT_GE(at, 0);
    EXPECT_EQ(r.screen[static_cast<std::size_t>(at) + 1],
              "         Possibly because tension is too low, try to increase distance or tension");
    EXPECT_FALSE(test::has_line(r.screen, "         * COMPUTATION OF LINE DATA (FEM - analysis) *"));
    EXPECT_FALSE(test::has_line_starting(r.screen, "         Line tension"));
    EXPECT_FALSE(test::has_line_starting(r.screen, " Results to file ?"));
    EXPECT_TRUE(r.report.empty());
    // the menu once more after the warning, where Return ends the command
    EXPECT_GE(test::index_of(r.screen, " I->  COMPUTATION OF LINE DATA", at), 0);
}

TEST_F(LineDataTest, ReturnEndsAtOnce) {
    const Run r = run("0\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(test::has_line_starting(r.screen, " COMPUTATION OF LINE DATA"));
    EXPECT_FALSE(test::has_line_starting(r.screen, " Distance to anchor (m)"));
}

}  // namespace
}  // namespace pelhor

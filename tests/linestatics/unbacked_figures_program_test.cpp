// Whole-program runs of COMPUTATION OF LINE DATA by distance and by tension on buoyed lines lying on the
// bed twice, at figures the guide and the other tests state, each against an own reference: the line of
// no links (friction_line.h) laid in the shape the line has there, or the line of links relaxed
// (relaxed_line.h).
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <iterator>
#include <string>
#include <vector>

#include "../support/friction_line.h"
#include "../support/relaxed_line.h"
#include "buoyed_line_fixture.h"
#include "current_test_line.h"
#include "falling_bed_two_buoys.h"
#include "long_four_segments_line.h"
#include "program_run.h"
#include "wire_and_rope_line.h"

namespace {

using pelhor::test::CurrentTestLine;
using pelhor::test::current_test_system;
using pelhor::test::FrictionLine;
using pelhor::test::friction_in_current;
using pelhor::test::HangingMiddle;
using pelhor::test::hanging_middle_in_current;
using pelhor::test::line_data_answers;
using pelhor::test::ProgramFolder;
using pelhor::test::relaxed_setting;
using pelhor::test::RelaxedLine;
using pelhor::test::RelaxedSetting;
using pelhor::test::single_line;
using pelhor::test::tolerance;
using pelhor::test::typed_distance;
using pelhor::test::value;

}  // namespace

TEST(UnbackedFiguresProgram, WireBetweenTouchDownsCarriesTensionAllAlongOnceItsPileIsGone) {
    // The wire and rope on its frictionless bed rising 3.18 degrees, in 1 m/s in its plane from the
    // fairlead towards the anchor. Near in the wire between the touch-downs piles at its low end
    // (piled_by_tension_program_test.cpp); from some 43.5 m out the arc over the buoy comes down to it
    // heading towards the fairlead, pulling, and the wire lies up the bed with tension all along, its
    // tension growing by w sin a a metre, to where the line rises to the fairlead. Below, the arc over
    // the buoy, swept back, leaves the wire at the anchor heading back towards the anchor: that wire
    // lies behind the anchor, down the bed from it, hanging on it. By distance 47.31 and 60 m, and by
    // tension 17.10, 17.50 and 18.00 kN (which the program refused before it searched the distances
    // there), each against the line of no links so laid at the distance printed.
    struct Case {
        const char* asked;
        bool by_tension;
        double lift_lo, lift_hi;  // the tension where the arc leaves the wire at the anchor, about the line's
        int roots = 64;           // samples of the reference's searches for the lengths on the bed
    };
    const Case cases[] = {{"47.31", false, -3.125, -2.875},
                          {"60.00", false, -2.125, -1.875},
                          {"17.10", true, -3.125, -2.875, 512},
                          {"17.50", true, -2.875, -2.625},
                          {"18.00", true, -2.375, -2.125}};
    std::vector<std::string> distances, tensions;
    for (const Case& c : cases) (c.by_tension ? tensions : distances).push_back(c.asked);
    const CurrentTestLine line = pelhor::test::wire_and_rope(0.0);
    ProgramFolder dir;
    single_line(dir, current_test_system(line), line_data_answers(distances, tensions),
                pelhor::test::uniform_current("1.0", "0"));
    const auto report = dir.lines("REPORT.DAT");
    for (std::size_t n = 0; n < std::size(cases); ++n) {
        const Case& c = cases[n];
        SCOPED_TRACE(std::string(c.asked) + (c.by_tension ? " kN" : " m"));
        const int k = static_cast<int>(n);
        const double x = value(report, "Horizontal distance to anchor", k), t = value(report, "Line tension", k);
        ASSERT_TRUE(std::isfinite(x) && std::isfinite(t));
        if (c.by_tension) {
            EXPECT_EQ(t, std::stod(c.asked));
        } else {
            EXPECT_EQ(x, std::stod(c.asked));
        }
        // (at 17.10 kN the arc comes down to the wire over a few centimetres only: more samples)
        const auto ref =
            friction_in_current(relaxed_setting(line, x, 1.0), 0.0, -1.0, c.lift_lo, c.lift_hi, true, 2, 0.2, c.roots);
        ASSERT_EQ(ref.size(), 1u);
        const FrictionLine& r = ref.front();
        // the shape: the arc pulling the wire between the touch-downs, the wire at the anchor behind it
        EXPECT_GT(r.middle_tension, 0.0);
        EXPECT_GT(r.middle, 0.0);
        EXPECT_LT(r.lift, 0.0);
        EXPECT_EQ(r.turned, r.on_bed);
        // its balance along the bed: the anchor holds the arc's pull and the wire's weight down the slope
        EXPECT_NEAR(r.anchor, -r.lift + 0.30 * std::sin(3.18 * pelhor::test::PI / 180) * r.on_bed, 1.0e-9);
        // (by tension the distance is printed to 0.01 m: the tension changes by under 0.1 kN a metre)
        const double tol = tolerance(r.top);
        EXPECT_NEAR(t, r.top, tol);
        EXPECT_NEAR(value(report, "Horizontal component of tension", k), r.horizontal, tol);
        EXPECT_NEAR(value(report, "Tension at anchor", k), r.anchor, tol);
        EXPECT_NEAR(value(report, "Length on seabed", k), r.on_bed + r.middle, 0.05);
    }
}

TEST(UnbackedFiguresProgram, FallingBedLineWithTwoBuoysNearInAgreesWithTheLineOfLinksRelaxed) {
    // The line with two buoys on its frictionless bed falling 5.34 degrees in still water
    // (falling_bed_two_buoys.h), near in, where its middle wire comes down to the bed heading away from
    // the anchor and lifts off again before its tension runs out, its top leaning away from the anchor:
    // 10 and 100 m (the guide quotes 558.28 kN at 100 m). The reference: the line in links of 1 m relaxed
    // from the line laid along the bed (links of 0.5 m: 559.219 and 558.283 kN, 0.016 and 0.013 kN below).
    const std::vector<double> xs{10.0, 100.0};
    std::vector<std::string> typed;
    for (double x : xs) typed.push_back(typed_distance(x));
    ProgramFolder dir;
    single_line(dir, pelhor::test::falling_bed_two_buoys, line_data_answers(typed));
    const auto report = dir.lines("REPORT.DAT");
    for (std::size_t n = 0; n < xs.size(); ++n) {
        SCOPED_TRACE(typed[n] + " m");
        const RelaxedSetting s = pelhor::test::falling_bed_two_buoys_links(xs[n], 1.0);
        const RelaxedLine ref = pelhor::test::relax_line(s, pelhor::test::starting_shapes(s).front());
        ASSERT_TRUE(ref.converged && ref.stable);
        const int k = static_cast<int>(n);
        const double tol = tolerance(ref.top);
        EXPECT_EQ(value(report, "Horizontal distance to anchor", k), xs[n]);
        EXPECT_NEAR(value(report, "Line tension", k), ref.top, tol);
        // the top leans away from the anchor (printed as its size)
        EXPECT_LT(ref.horizontal, 0.0);
        EXPECT_NEAR(value(report, "Horizontal component of tension", k), -ref.horizontal, tol);
        EXPECT_NEAR(value(report, "Tension at anchor", k), ref.anchor, tol);
    }
}

TEST(UnbackedFiguresProgram, GuideLineOnASteepFallingBedByTensionIsItsDoubledMiddleLine) {
    // The guide's buoyed line on a frictionless bed falling 8 degrees in still water, asked by 823 kN:
    // nearer in than its catenary laid twice (823.74 kN at 1540 m; the least of that shape at 1536.41 m,
    // 823.5 kN) the wire above comes down to the bed heading back towards the anchor, its top leaning
    // away from the anchor, and the stretch between the touch-downs lies doubled, turned at its low end.
    // The program gives 1516.87 m; the line of no links laid so there (its run 6 m long, the back leg
    // 601 m) carries 823.00 kN.
    ProgramFolder dir;
    single_line(dir, pelhor::test::guide_buoyed_line("-8.0", "0.0", 2, 3), line_data_answers({}, {"823.00"}));
    const auto report = dir.lines("REPORT.DAT");
    const double x = value(report, "Horizontal distance to anchor", 0);
    ASSERT_TRUE(std::isfinite(x));
    EXPECT_EQ(value(report, "Line tension", 0), 823.0);
    RelaxedSetting s;
    s.segments = {{1106.2, 0.877, pelhor::test::guide_chain.ea},
                  {2733.0, 0.541, pelhor::test::guide_wire.ea, -802.3}};
    s.anchor_depth = 1331.51;
    s.fairlead_depth = 23.97;
    s.slope = -8.0 * pelhor::test::PI / 180;
    s.distance = x;
    const auto ref = hanging_middle_in_current(s, 0.0, 0.0, 45.0, 45.62, 3800.0, 4, 0.5, 256);
    ASSERT_EQ(ref.size(), 1u);
    const HangingMiddle& r = ref.front();
    EXPECT_LT(r.line.horizontal, 0.0);
    EXPECT_GT(r.run, 0.0);
    const double tol = tolerance(r.line.top);
    EXPECT_NEAR(823.0, r.line.top, tol);
    EXPECT_NEAR(value(report, "Horizontal component of tension", 0), -r.line.horizontal, tol);
    EXPECT_NEAR(value(report, "Tension at anchor", 0), r.line.anchor, tol);
    EXPECT_NEAR(value(report, "Length on seabed", 0), r.line.on_bed + r.anchor_stretch, 0.1);
}

TEST(UnbackedFiguresProgram, LongLineInAStrongCurrentAtTheInnerEdgeOfItsLineLyingOnceBetweenTouchDowns) {
    // The line of 4.5 km in four segments of the guide (BUOY DATA) in 1 m/s in its plane from the
    // fairlead, on its frictionless bed falling 0.7 degrees: from 2822 m out the arc over the buoy comes
    // down to the wire above it heading towards the fairlead, and the wire lies on the bed past the clump
    // of 954 kN, its tension falling by w sin a a metre and by the clump's W sin a, to where the wire
    // above that clump rises, the clump of 358.5 kN hanging above the bed. At 2822 m that tension is just
    // used up where the line rises (nearer in it would push): the least tension of this shape, 641.3 kN,
    // which the table's first row was before the lines nearer in were laid. The line of no links so
    // laid: its lines at two tensions where the chain at the anchor leaves the bed, interpolated to the
    // distance (their search by bisection meets tensions whose line it misses). Most of the run's time
    // (some 13 s) is the program's table, which SINGLE LINE COMPUTATION computes first.
    const CurrentTestLine& four = pelhor::test::long_four_segments();
    struct Case {
        double x;
        double lifts[2];  // kN, the reference's lines either side of x
    };
    const Case cases[] = {{2822.0, {9.10, 9.11}}, {2850.0, {12.56, 12.565}}};
    std::vector<std::string> typed;
    for (const Case& c : cases) typed.push_back(typed_distance(c.x));
    ProgramFolder dir;
    dir.write("line.pel", current_test_system(four));
    const auto run = dir.run_line_mode(pelhor::test::in_current_answers("1.0", "0", line_data_answers(typed)),
                                       pelhor::test::long_run());
    ASSERT_EQ(run.status, 0);
    const auto report = dir.lines("REPORT.DAT");
    for (std::size_t n = 0; n < std::size(cases); ++n) {
        const Case& c = cases[n];
        SCOPED_TRACE(typed[n] + " m");
        FrictionLine r[2];
        for (int i = 0; i < 2; ++i) {
            r[i] = pelhor::test::friction_line(relaxed_setting(four, c.x, 1.0), 0.0, -1.0, c.lifts[i], true, 0.5, 256);
            ASSERT_TRUE(r[i].found);
        }
        ASSERT_LT(r[0].distance, c.x);
        ASSERT_GT(r[1].distance, c.x);
        const double f = (c.x - r[0].distance) / (r[1].distance - r[0].distance);
        const auto at = [&](double FrictionLine::*field) { return r[0].*field + f * (r[1].*field - r[0].*field); };
        // tension left where the line rises: none at the edge, never less (to the reference's 0.01 kN)
        EXPECT_GT(at(&FrictionLine::rise_tension), -0.01);
        const int k = static_cast<int>(n);
        const double tol = tolerance(at(&FrictionLine::top));
        EXPECT_EQ(value(report, "Horizontal distance to anchor", k), c.x);
        EXPECT_NEAR(value(report, "Line tension", k), at(&FrictionLine::top), tol);
        EXPECT_NEAR(value(report, "Horizontal component of tension", k), at(&FrictionLine::horizontal), tol);
        EXPECT_NEAR(value(report, "Tension at anchor", k), at(&FrictionLine::anchor), tol);
        // (the reference's lengths unstretched: 2.5 km on the bed stretch by some 0.1 m)
        EXPECT_NEAR(value(report, "Length on seabed", k), at(&FrictionLine::on_bed) + at(&FrictionLine::middle), 0.3);
    }
}



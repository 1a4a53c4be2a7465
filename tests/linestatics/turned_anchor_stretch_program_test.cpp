// Whole-program runs of COMPUTATION OF LINE DATA on buoyed lines lying on beds with friction in a
// current, whose line comes down to its stretch at the anchor heading back towards the anchor over an
// arc that left a stretch above with its tension used up by friction: that stretch runs on past its
// touch-down while its tension lasts and turns there, as the line of no links with its stretches on the
// bed laid by hand (friction_line.h) lays it; and the guide's line in faint currents.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <string>

#include "../model/test_support.h"
#include "../support/friction_line.h"
#include "buoyed_line_fixture.h"
#include "current_test_line.h"
#include "program_run.h"

namespace {

using pelhor::test::CurrentTestLine;
using pelhor::test::current_test_system;
using pelhor::test::FrictionLine;
using pelhor::test::ProgramFolder;
using pelhor::test::relaxed_setting;
using pelhor::test::single_line;
using pelhor::test::value;

// The two-shape line (limitations.md): from the anchor 12.5 m of wire, a clump of 22.1 kN, 16.2 m of
// chain, a buoy of 22.8 kN, 31.7 m of chain, a buoy of 10.9 kN and 13.0 m of chain, from 46.96 m deep to
// a fairlead 21.82 m deep, on a bed rising 2.25 degrees with friction 0.6.
const CurrentTestLine two_shapes{{{12.5, 0.0766, "1.0E8", 0.354, 0.8, 1.2, 0.1, 0.0},
                                  {16.2, 0.0878, "1.0E8", 1.299, 0.87, 2.4, 1.15, 22.1},
                                  {31.7, 0.0802, "1.0E8", 0.958, 0.87, 2.4, 1.15, -22.8},
                                  {13.0, 0.0869, "1.0E8", 1.049, 0.87, 2.4, 1.15, -10.9}},
                                 2.25, 21.82, 46.96, "208.0", 0.6};

// The chain of the table at 15 degrees to its plane (current_laid_line_program_test.cpp): 250 m of
// chain at the anchor, a buoy of 60 kN, 250 m of chain, in 120 m of water, the fairlead 10 m deep, on a
// level bed with friction 1.0.
const CurrentTestLine buoyed_chain{{{250.0, 0.076, "1.0E8", 1.2, 0.87, 2.4, 1.15, 0.0},
                                    {250.0, 0.076, "1.0E8", 1.2, 0.87, 2.4, 1.15, -60.0}},
                                   0.0, 10.0, 120.0, "3000.0", 1.0};

// Two slack lines of deep water: 404.9 m of chain, a buoy of 211.9 kN and 438.3 m of chain in 343.49 m
// of water on a bed falling 2.8 degrees with friction 1.0; 179.3 m of rope, 392.4 m of chain, a buoy of
// 401.4 kN and 481.1 m of chain in 329.99 m of water on a bed falling 3.6 degrees with friction 0.99.
const CurrentTestLine two_chains{{{404.9, 0.10, "1.0E8", 1.60, 0.87, 2.4, 1.15, 0.0},
                                  {438.3, 0.10, "1.0E8", 1.60, 0.87, 2.4, 1.15, -211.9}},
                                 -2.8, 23.12, 343.49, "20000.0", 1.0};
const CurrentTestLine rope_and_chains{{{179.3, 0.15, "4.0E6", 0.05, 0.20, 1.2, 0.10, 0.0},
                                       {392.4, 0.10, "1.0E8", 1.60, 0.87, 2.4, 1.15, 0.0},
                                       {481.1, 0.10, "1.0E8", 1.60, 0.87, 2.4, 1.15, -401.4}},
                                      -3.6, 22.64, 329.99, "20000.0", 0.99};
// A slack line of deep water with a buoy and a clump: 705.0 m of rope, a buoy of 14.6 kN, 950.7 m of
// wire, a clump of 40.3 kN and 919.7 m of wire in 781.32 m of water on a bed rising 3.76 degrees with
// friction 0.94.
const CurrentTestLine rope_and_wires{{{705.0, 0.15, "4.0E6", 0.05, 0.20, 1.2, 0.10, 0.0},
                                      {950.7, 0.08, "1.0E8", 0.30, 0.80, 1.2, 0.10, -14.6},
                                      {919.7, 0.08, "1.0E8", 0.30, 0.80, 1.2, 0.10, 40.3}},
                                     3.76, 9.95, 781.32, "20000.0", 0.94};

// The reference's line at setting.distance coming down to the bed again beyond its buoy, the tension it
// leaves its stretch at the anchor with sought in lift[0]..lift[1] (kN): sampled in eight steps and
// narrowed by bisection where the distance passes setting.distance, to 1 mm. The shot misses the line
// now and then (at one tension in a few, the stretches on the bed not found): such a tension is stepped
// round. Not found where no line is met.
FrictionLine coming_down_to(const pelhor::test::RelaxedSetting& setting, double mu, double in_plane,
                            const std::array<double, 2>& lift, double step) {
    const auto shot = [&](double t) { return pelhor::test::friction_line(setting, mu, in_plane, t, true, step); };
    constexpr int SAMPLES = 8;
    FrictionLine a, none;
    double ta = 0.0;
    for (int i = 0; i <= SAMPLES; ++i) {
        const double tb = lift[0] + (lift[1] - lift[0]) * i / SAMPLES;
        const FrictionLine b = shot(tb);
        if (!b.found) continue;
        if (a.found && (a.distance > setting.distance) != (b.distance > setting.distance)) {
            double lo = ta, hi = tb;
            FrictionLine at_lo = a;
            for (int it = 0; it < 60; ++it) {
                FrictionLine m;
                double tm = 0.5 * (lo + hi);
                for (int k = 1; k < 8 && !(m = shot(tm)).found; ++k) tm = lo + (hi - lo) * (0.5 + (k % 2 ? 1 : -1) * 0.05 * k);
                if (!m.found) return none;
                if (std::fabs(m.distance - setting.distance) <= 1.0e-3) return m;
                if ((m.distance > setting.distance) == (at_lo.distance > setting.distance)) {
                    lo = tm;
                    at_lo = m;
                } else {
                    hi = tm;
                }
            }
            return none;
        }
        a = b;
        ta = tb;
    }
    return none;
}

TEST(TurnedAnchorStretchProgram, LineComingDownOverAnArcLeftSlackRunsOnPastItsTouchDownAndTurns) {
    // In each line below the arc over the buoy leaves the stretch on the bed above it with the tension
    // friction used up there, and comes down to its stretch at the anchor heading back towards the
    // anchor, pulled that way by the drag on the arc. A line cannot push: that stretch runs on past its
    // touch-down away from the anchor while friction takes its tension, turns there with none and lies
    // back to the anchor. Against the line of no links with its stretches on the bed laid so and drawn
    // towards the fairlead, the friction fully mobilised (friction_line.h, its distance met to 1 mm), to
    // 0.05 kN and 2e-5 of the tension, with its horizontal pull, its tension at the anchor and its length
    // on the bed (the length run on and back counted). Those stretches used to be laid pushing on the
    // bed with the drag on the arc, and the lines carried less: the two-shape line 14.84 kN at 26.50 and
    // 27.25 m, 14.98 at 29.00 m, 15.12 kN at 29.32 m (2.80 kN pushing), the chain of the table at 15
    // degrees 202.99 kN at 382.94 m (4.86 kN pushing), the two chains 560.47 kN at 405 m (15.77 kN), the
    // rope and chains 536.25 kN at 450 m (29.06 kN), the rope and wires 359.85 kN at 2116.22 m (1.33 kN;
    // its rope runs on 23.5 m past the touch-down).
    struct Case {
        const char* name;
        const CurrentTestLine* line;
        const char* speed;  // m/s in the line's plane, from the fairlead towards the anchor
        const char* distance;
        std::array<double, 2> lift;  // where the reference seeks the tension its arc comes down with (kN)
        double step;                 // the reference's longest step (m)
        // the segment the line lies on between its two touch-downs, where that stretch's stretching counts
        const pelhor::test::CurrentTestSegment* between = nullptr;
    };
    const Case cases[] = {
        {"two-shape line", &two_shapes, "1.0", "26.50", {-2.72, -2.64}, 0.1},
        {"two-shape line", &two_shapes, "1.0", "27.25", {-2.64, -2.56}, 0.1},
        {"two-shape line", &two_shapes, "1.0", "29.00", {-2.44, -2.36}, 0.1},
        {"two-shape line", &two_shapes, "1.0", "29.32", {-2.40, -2.32}, 0.1},
        {"two-shape line", &two_shapes, "1.0", "31.00", {-2.16, -2.08}, 0.1},
        // the current's component in the plane of the table at 15 degrees
        {"buoyed chain", &buoyed_chain, "0.9659258", "382.94", {-4.5, -3.5}, 0.1},
        {"two chains", &two_chains, "1.0", "405.00", {-14.5, -13.5}, 0.5},
        {"rope and chains", &rope_and_chains, "1.0", "450.00", {-29.0, -28.0}, 0.5},
        {"rope and wires", &rope_and_wires, "0.5", "2116.22", {-1.2, -0.9}, 0.5, &rope_and_wires.segments[1]},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " at " + c.distance + " m");
        ProgramFolder dir;
        single_line(dir, current_test_system(*c.line), pelhor::test::line_data_answers({c.distance}),
                    pelhor::test::uniform_current(c.speed, "0"));
        const auto report = dir.lines("REPORT.DAT");
        const double x = std::stod(c.distance);
        const FrictionLine r = coming_down_to(relaxed_setting(*c.line, x, 1.0), c.line->fric, -std::stod(c.speed),
                                              c.lift, c.step);
        ASSERT_TRUE(r.found);
        // the reference's stretch at the anchor turned: it comes down heading back and runs on
        EXPECT_LT(r.lift, 0.0);
        EXPECT_GT(r.turned, 0.0);
        const double top = value(report, "Line tension", 0);
        EXPECT_EQ(value(report, "Horizontal distance to anchor", 0), x);
        EXPECT_NEAR(top, r.top, 0.05 + 2.0e-5 * r.top);
        EXPECT_NEAR(value(report, "Horizontal component of tension", 0), r.horizontal, 0.05);
        EXPECT_GE(value(report, "Tension at anchor", 0), 0.0);
        EXPECT_NEAR(value(report, "Tension at anchor", 0), r.anchor, 0.05);
        // The reference's lengths are unstretched. The wire lying between the touch-downs of the rope and
        // wires (734 m, from 0.34 kN where the line comes down onto it to 221 kN) stretches 0.16 m on the
        // bed, its tension growing by w (mu cos a + sin a) a metre; elsewhere the stretches on the bed
        // stretch by under 6 mm.
        double stretched = 0.0;
        if (c.between) {
            const double pi = 3.14159265358979323846, a = c.line->slope * pi / 180;
            const double gain = c.between->weight * (c.line->fric * std::cos(a) + std::sin(a));
            const double ea = std::stod(c.between->emod) * pi / 4 * c.between->dia * c.between->dia;
            stretched = r.middle * (r.middle_tension + 0.5 * gain * r.middle) / ea;
        }
        EXPECT_NEAR(value(report, "Length on seabed", 0), r.on_bed + r.middle + stretched, 0.05);
    }
}

// The tension the upright arc over the buoy of the guide's line comes down to its stretch at the anchor
// with, heading back towards it, in a faint current of `speed` m/s in its plane (kN): the drag on the arc
// (the buoy's 802.3 kN holding up the chain and wire beneath it, 0.877 and 0.541 kN/m, at 565.8 m above
// the bed, each leg upright) and on the buoy (1 kN/(m/s)^2), which the slack stretches on either side
// leave to the stretch at the anchor.
double drag_on_upright_arc(double speed) {
    const double height = 802.3 / (0.877 + 0.541);
    return 0.5 * 1.025 * speed * speed * (0.1 * 2.4 + 0.08 * 1.2) * height + 1.0 * speed * speed;
}

TEST(TurnedAnchorStretchProgram, GuideLineInAFaintCurrentIsTheLineInStillWaterWithTheChainItFoldsAtTheAnchor) {
    // The guide's line at 1500 m with friction 0.1 or 0.05 is so slack that its buoy stands upright over
    // slack stretches. In a faint current in its plane the drag on that arc, 9.84 N in 0.01 m/s, brings
    // its chain down to the stretch at the anchor heading back; the chain runs on past the touch-down as
    // far as friction takes that pull, 0.112 m with friction 0.1 (0.0877 kN a metre), and turns back: it
    // folds twice that of its chain, and the line lies as it would in still water that much farther out
    // (0.224 m, where this slack line carries 0.04 kN more, 0.18 kN a metre). The fold grows with the
    // square of the speed and falls with the friction. With two and three elements and with forty and
    // eighty, to 0.04 kN and 0.06 m on the bed: the drag on the rest of the line moves it up to 0.03 kN
    // and 0.04 m more. (The stretch at the anchor used to be laid pushing with the drag: with friction
    // 0.05 in 0.01 m/s 721.83 kN and 1373.65 m on the bed, for the 721.90 kN and 1373.52 m of still
    // water 0.449 m farther out.)
    struct Case {
        const char* fric;
        const char* speed;
    };
    for (const Case c : {Case{"0.1", "0.01"}, Case{"0.05", "0.01"}, Case{"0.05", "0.005"}}) {
        const double fold = 2.0 * drag_on_upright_arc(std::stod(c.speed)) / (std::stod(c.fric) * 0.877);
        const std::string farther = pelhor::test::typed_distance(1500.0 + fold);
        ProgramFolder still_dir;
        single_line(still_dir, pelhor::test::guide_buoyed_line("0.0", c.fric, 2, 3, "   0.0    -802.3\n", "1"),
                    pelhor::test::line_data_answers({farther}));
        const auto still = still_dir.lines("REPORT.DAT");
        for (const std::array<int, 2> nel : {std::array<int, 2>{2, 3}, std::array<int, 2>{40, 80}}) {
            SCOPED_TRACE(std::string("friction ") + c.fric + ", " + c.speed + " m/s, " + std::to_string(nel[0]) + " " +
                         std::to_string(nel[1]) + " elements");
            ProgramFolder dir;
            single_line(dir, pelhor::test::guide_buoyed_line("0.0", c.fric, nel[0], nel[1], "   0.0    -802.3\n", "1"),
                        pelhor::test::line_data_answers({"1500"}), pelhor::test::uniform_current(c.speed, "0"));
            const auto report = dir.lines("REPORT.DAT");
            EXPECT_NEAR(value(report, "Line tension", 0), value(still, "Line tension", 0), 0.04);
            EXPECT_NEAR(value(report, "Horizontal component of tension", 0),
                        value(still, "Horizontal component of tension", 0), 0.04);
            EXPECT_EQ(value(report, "Tension at anchor", 0), 0.0);
            EXPECT_NEAR(value(report, "Length on seabed", 0), value(still, "Length on seabed", 0), 0.06);
        }
    }
}

}  // namespace

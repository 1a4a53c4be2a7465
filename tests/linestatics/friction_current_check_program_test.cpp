// Whole-program runs of COMPUTATION OF LINE DATA and of the characteristic table on buoyed lines lying
// on beds with friction in a current in their plane, checked against the line of no links (line_walk.h)
// and the line of no links with its stretches on the bed laid by hand (friction_line.h).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <string>
#include <vector>

#include "../model/test_support.h"
#include "../support/friction_line.h"
#include "../support/line_walk.h"
#include "buoyed_line_fixture.h"
#include "characteristic_rows.h"
#include "current_test_line.h"
#include "program_run.h"

namespace {

using pelhor::test::characteristic_rows;
using pelhor::test::CurrentTestLine;
using pelhor::test::current_test_system;
using pelhor::test::FrictionLine;
using pelhor::test::friction_in_current;
using pelhor::test::ProgramFolder;
using pelhor::test::relaxed_setting;
using pelhor::test::RelaxedSetting;
using pelhor::test::single_line;
using pelhor::test::typed_distance;
using pelhor::test::value;
namespace walk = pelhor::test::line_walk;

// The line whose stretch at the anchor lies on the bed without tension and leaves it with none, along
// the load on it (walk::from_pile): the least line of one lying on the bed once, where friction holds the
// slack stretch (the bed's slope below its angle of friction). The line leaving with a little tension
// turns within a few centimetres, which the shot of friction_line.h steps over.
struct SlackLeaving {
    bool found = false;
    double top = 0.0, distance = 0.0, on_bed = 0.0;
};
SlackLeaving slack_leaving(const RelaxedSetting& setting, double speed, double step) {
    const walk::Walk w = walk::walk_of(setting, -speed, step);
    double below_buoy = w.pieces.back().s1;
    for (const auto& p : w.pieces)
        if (p.g.point_force < 0.0) below_buoy = std::min(below_buoy, p.s0);
    const double rise = setting.anchor_depth - setting.fairlead_depth;
    // the slack stretch lies straight from the anchor; the walk's place is from its end
    const auto height = [&](double pile) { return pile * w.sa + w.from_pile(pile, false).s.z - rise; };
    SlackLeaving out;
    const double pile = walk::first_root(height, below_buoy);
    if (!std::isfinite(pile)) return out;
    const auto top = w.from_pile(pile, false);
    if (top.lowest < -1.0e-6 * rise) return out;
    out.found = true;
    out.top = std::hypot(top.s.fx, top.s.fz);
    out.distance = pile * w.ca + top.s.x;
    out.on_bed = pile;
    return out;
}

// A distance asked, with where the reference seeks the tension the line leaves its stretch at the anchor
// with (kN) and whether it comes down to the bed again.
struct Distance {
    double x, lift_lo, lift_hi;
    bool middle = false;
    int samples = 4;
};
// The table's first row: the least line is one leaving its stretch at the anchor with no tension
// (slack_leaving), or one swept back over that stretch (friction_in_current in lift_lo..lift_hi), or
// one the reference has not (a buoy lying on the bed).
struct FirstRow {
    enum Kind { slack, swept, none } kind;
    double lift_lo = 0.0, lift_hi = 0.0;
};
struct Case {
    const char* name;
    CurrentTestLine line;
    double speed;
    FirstRow first;
    std::vector<Distance> distances;
};

// The reference's lines of the case at `distance` (friction_in_current in steps of 0.5 m), those only
// that meet it: its bisection may close on a jump of the shot from one shape to another.
std::vector<FrictionLine> drawn_along_bed(const Case& c, double distance, double lift_lo, double lift_hi, bool middle,
                                          int samples) {
    auto ref = friction_in_current(relaxed_setting(c.line, distance, 1.0), c.line.fric, -c.speed, lift_lo, lift_hi,
                                   middle, samples, 0.5);
    std::erase_if(ref, [&](const FrictionLine& r) { return std::fabs(r.distance - distance) > 1.0e-3; });
    return ref;
}

// The line `line` in `speed` m/s in its plane, from the fairlead towards the anchor: by distance at
// `distances`, then (with `table`) its table of three rows; the report's lines.
std::vector<std::string> asked_in_current(const CurrentTestLine& line, double speed, const std::vector<Distance>& distances,
                                          bool table) {
    CurrentTestLine short_table = line;
    short_table.rows = "3";
    const std::string system = current_test_system(short_table);
    std::vector<std::string> typed;
    for (const Distance& d : distances) typed.push_back(typed_distance(d.x));
    ProgramFolder dir;
    single_line(dir, system, pelhor::test::line_data_answers(typed, {}, table),
                pelhor::test::uniform_current(typed_distance(speed), "0"));
    return dir.lines("REPORT.DAT");
}

TEST(FrictionCurrentCheckProgram, BuoyedLinesOnBedsWithFrictionInACurrentAreLinesOfNoLinksDrawnAlongTheBed) {
    // Buoyed lines of two to four segments with one or two buoys (a clump on some), on level beds and
    // beds rising or falling up to 2.71 degrees with friction 0.26 to 0.81, in 0.5 and 1 m/s in their
    // plane from the fairlead towards the anchor. Each distance asked is the line of no links with its
    // stretches on the bed drawn towards the fairlead, the friction fully mobilised (friction_line.h;
    // its steps of 0.5 m and 0.1 m agree to 0.003 kN), to 0.05 kN and 2e-5 of the tension (the program
    // comes within 0.01 kN), with its tension at the anchor and its length on the bed; on three of them
    // the line comes down to the bed again beyond its buoy (60.53 kN at 259.03 m on the fifth). The
    // table's first row is the least line: the one leaving its stretch at the anchor slack (line_walk.h:
    // 171.66 kN at 125.19 m on the rising bed), or one swept back over that stretch (112.29 kN at 155.34
    // m, 28.06 kN at 27.35 m, 21.6 kN at 6.73 m on the bed falling 1.97 degrees), to the row's printed
    // 0.1 kN. (The shot of friction_line.h leaving the bed with a few newtons turns within centimetres: in
    // steps of 0.25 m it stood up to 0.1 kN above the slack line.) On the bed falling 1.97 degrees the
    // table started at the line leaving its stretch slack, 21.7 kN at 28.69 m (line_walk.h: 21.73 kN),
    // which is not the least: nearer in, the line swept back over that stretch carries less (the
    // reference: 21.611 kN at 16.90 m, 21.574 kN at 5 to 8 m, where by distance gives 21.57 kN at 5 m),
    // and the table's least search did not look there. (It then stopped at 16.90 m, 21.6 kN, within the
    // printed 0.1 kN of that least; it now starts at 6.73 m, where the reference has 21.573 kN, its least:
    // table_least_program_test.cpp. By distance used to refuse 8 to 15 m, where the reference has lines,
    // and now answers them, 21.58 kN at 10 m against 21.577 kN: dip_birth_program_test.cpp.)
    const char* e8 = "1.0E8";
    const Case cases[] = {
        {"four segments, level, friction 0.52",
         {{{103.3, 0.1155, e8, 2.134, 0.87, 2.4, 1.15, 0.0}, {69.8, 0.0762, e8, 0.348, 0.80, 1.2, 0.10, -17.7},
           {126.3, 0.0820, e8, 1.076, 0.87, 2.4, 1.15, -195.6}, {107.6, 0.0901, e8, 0.487, 0.80, 1.2, 0.10, 32.2}},
          0.0, 7.56, 141.91, "2000.0", 0.52},
         1.0, {FirstRow::swept, -1.3, -0.9}, {{337.82, 88.0, 98.0}}},
        {"four segments, level, friction 0.38, lying twice",
         {{{53.7, 0.0877, e8, 1.231, 0.87, 2.4, 1.15, 0.0}, {65.3, 0.0624, e8, 0.234, 0.80, 1.2, 0.10, -10.0},
           {49.0, 0.0742, e8, 0.881, 0.87, 2.4, 1.15, 42.3}, {40.7, 0.1060, e8, 1.798, 0.87, 2.4, 1.15, 0.0}},
          0.0, 12.33, 109.09, "2000.0", 0.38},
         0.5, {FirstRow::none}, {{123.03, 3.0, 4.0, true}}},
        {"four segments, rising 2.71 degrees, friction 0.33",
         {{{57.0, 0.0912, e8, 0.499, 0.80, 1.2, 0.10, 0.0}, {66.1, 0.0569, e8, 0.518, 0.87, 2.4, 1.15, -30.0},
           {103.4, 0.0697, e8, 0.777, 0.87, 2.4, 1.15, -80.3}, {74.0, 0.1113, e8, 1.982, 0.87, 2.4, 1.15, 0.0}},
          2.71, 5.72, 111.58, "2000.0", 0.33},
         1.0, {FirstRow::slack}, {{179.69, 8.5, 9.7}}},
        {"two segments, level, friction 0.81",
         {{{39.5, 0.1067, e8, 1.822, 0.87, 2.4, 1.15, 0.0}, {55.5, 0.0924, e8, 0.512, 0.80, 1.2, 0.10, -25.2}},
          0.0, 13.36, 80.81, "2000.0", 0.81},
         0.5, {FirstRow::swept, -0.7, -0.45}, {{57.55, 21.0, 24.0}}},
        {"four segments, falling 0.59 degrees, friction 0.62, lying twice",
         {{{46.2, 0.1080, e8, 1.866, 0.87, 2.4, 1.15, 0.0}, {100.9, 0.0822, e8, 0.405, 0.80, 1.2, 0.10, -46.6},
           {96.8, 0.0517, e8, 0.160, 0.80, 1.2, 0.10, -14.6}, {72.1, 0.0512, e8, 0.419, 0.87, 2.4, 1.15, 7.0}},
          -0.59, 22.93, 139.58, "2000.0", 0.62},
         1.0, {FirstRow::none}, {{259.03, 12.0, 12.5, true, 1}}},
        {"three segments, falling 1.97 degrees, friction 0.26",
         {{{25.0, 0.0916, e8, 1.342, 0.87, 2.4, 1.15, 0.0}, {13.9, 0.0508, e8, 0.413, 0.87, 2.4, 1.15, -8.4},
           {25.9, 0.0907, e8, 1.316, 0.87, 2.4, 1.15, -31.2}},
          -1.97, 7.98, 42.35, "2000.0", 0.26},
         1.0, {FirstRow::swept, -3.0, -0.3}, {{50.92, 17.0, 19.5}}},
        {"three segments, level, friction 0.41, lying twice",
         {{{8.1, 0.0958, e8, 0.551, 0.80, 1.2, 0.10, 0.0}, {12.1, 0.1059, e8, 1.794, 0.87, 2.4, 1.15, -14.6},
           {13.2, 0.0780, e8, 0.973, 0.87, 2.4, 1.15, -6.9}},
          0.0, 17.56, 33.81, "2000.0", 0.41},
         0.5, {FirstRow::none}, {{14.79, 0.7, 1.0, true}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto report = asked_in_current(c.line, c.speed, c.distances, c.first.kind != FirstRow::none);
        for (std::size_t k = 0; k < c.distances.size(); ++k) {
            const Distance& d = c.distances[k];
            SCOPED_TRACE(typed_distance(d.x) + " m");
            const int n = static_cast<int>(k);
            const double top = value(report, "Line tension", n);
            EXPECT_EQ(value(report, "Horizontal distance to anchor", n), d.x);
            const auto ref = drawn_along_bed(c, d.x, d.lift_lo, d.lift_hi, d.middle, d.samples);
            ASSERT_EQ(ref.size(), 1u);
            const FrictionLine* near = &ref.front();
            EXPECT_NEAR(top, near->top, 0.05 + 2.0e-5 * near->top);
            EXPECT_NEAR(value(report, "Horizontal component of tension", n), near->horizontal, 0.05);
            EXPECT_NEAR(value(report, "Tension at anchor", n), near->anchor, 0.05);
            EXPECT_NEAR(value(report, "Length on seabed", n), near->on_bed + near->middle, 0.05);
            EXPECT_EQ(near->middle > 0.0, d.middle);
        }
        if (c.first.kind == FirstRow::none) continue;
        const auto rows = characteristic_rows(report);
        ASSERT_EQ(rows.size(), 3u);
        SCOPED_TRACE("the table's first row");
        double least = std::nan("");
        if (c.first.kind == FirstRow::slack) {
            const SlackLeaving slack = slack_leaving(relaxed_setting(c.line, rows[0][0], 1.0), c.speed, 0.01);
            ASSERT_TRUE(slack.found);
            least = slack.top;
            // the least line is reached where a little tension is left where the line leaves its
            // stretch at the anchor: its distance within a few centimetres
            EXPECT_NEAR(rows[0][0], slack.distance, 0.05);
        } else {
            const auto ref = drawn_along_bed(c, rows[0][0], c.first.lift_lo, c.first.lift_hi, false, 4);
            ASSERT_EQ(ref.size(), 1u);
            EXPECT_GT(ref[0].turned, 0.0);
            least = ref[0].top;
        }
        EXPECT_NEAR(rows[0][1], least, 0.05 + 0.05);
    }
}

}  // namespace

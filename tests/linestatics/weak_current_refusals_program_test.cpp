// Whole-program runs of COMPUTATION OF LINE DATA and of the characteristic table on a buoyed line of
// chain and rope lying on the bed twice, on a frictionless bed falling towards the fairlead, in weak
// currents in its plane from the fairlead towards the anchor; checked against the line of no links
// with its stretches on the bed laid by hand (friction_line.h): where the only line of that shape
// pushes on the bed between its touch-downs the program refuses the distance, elsewhere it answers
// the line. And a deep line of chain and wire on a bed with friction, in weak currents both ways in its
// plane, against the same line with its stretch between the touch-downs slack (turned_middle_in_current).
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <cstdio>
#include <string>
#include <vector>

#include "../model/test_support.h"
#include "../support/friction_line.h"
#include "buoyed_line_fixture.h"
#include "chain_and_rope_line.h"
#include "characteristic_rows.h"
#include "current_test_line.h"
#include "program_run.h"

namespace {

using pelhor::test::chain_and_rope;
using pelhor::test::characteristic_rows;
using pelhor::test::CurrentTestLine;
using pelhor::test::current_test_system;
using pelhor::test::FrictionLine;
using pelhor::test::friction_line;
using pelhor::test::ProgramFolder;
using pelhor::test::relaxed_setting;
using pelhor::test::single_line;
using pelhor::test::typed_distance;
using pelhor::test::value;

// The reference's line leaving the stretch at the anchor with the tension `lift` (kN), coming down to
// the bed again and rising to the fairlead, in `speed` m/s from the fairlead towards the anchor, in
// steps of `step` metres (0.5 m finds where a line lies; the lines compared are walked in 0.2 m steps,
// which put 0.014 m more on the bed than 0.05 m steps, 0.5 m steps 0.08 m). The
// lengths on the bed at which the rope comes down again lie in a narrow window: more samples than the
// reference's own find them.
FrictionLine leaving_with(double lift, double speed, double step) {
    return friction_line(relaxed_setting(chain_and_rope, 0.0, 1.0), 0.0, -speed, lift, true, step, 128);
}

// The reference's line at which f (of the line) changes sign, its lift between lo and hi (kN), by false
// position (the Illinois variant) to |f| <= tol; a lift at which the reference lays no line is moved a
// little.
template <class F>
FrictionLine solved(double lo, double hi, double speed, F&& f, double tol, double step = 0.5) {
    const auto at = [speed, step](double& lift) {
        FrictionLine l = leaving_with(lift, speed, step);
        for (int k = 1; !l.found && k < 8; ++k) l = leaving_with(lift += 1.0e-4 * k, speed, step);
        return l;
    };
    const FrictionLine a = at(lo), b = at(hi);
    if (!a.found || !b.found) {
        ADD_FAILURE() << "no reference line at " << lo << " or " << hi << " kN";
        return FrictionLine{};
    }
    double fa = f(a), fb = f(b);
    EXPECT_NE(fa > 0.0, fb > 0.0);
    int side = 0;
    for (int it = 0; it < 60; ++it) {
        double c = (lo * fb - hi * fa) / (fb - fa);
        const FrictionLine m = at(c);
        if (!m.found) break;
        const double fc = f(m);
        if (std::fabs(fc) <= tol) return m;
        if ((fc > 0.0) == (fa > 0.0)) {
            lo = c;
            fa = fc;
            if (side == -1) fb /= 2;
            side = -1;
        } else {
            hi = c;
            fb = fc;
            if (side == 1) fa /= 2;
            side = 1;
        }
    }
    ADD_FAILURE() << "the reference's search did not close";
    return FrictionLine{};
}

// The same in steps of 0.2 m: found in 0.5 m steps between lo and hi, then again about that lift.
template <class F>
FrictionLine compared(double lo, double hi, double speed, F&& f, double tol) {
    const FrictionLine rough = solved(lo, hi, speed, f, tol);
    if (!rough.found) return rough;
    return solved(rough.lift - 0.001, rough.lift + 0.001, speed, f, tol, 0.2);
}

// The run's log says the distance x has no line.
void expect_refused(const std::vector<std::string>& log, double x) {
    const std::string refusal = "NO LINE CONFIGURATION AT THE DISTANCE    " + typed_distance(x) + " M";
    bool said = false;
    for (const auto& l : log) said = said || l.find(refusal) != std::string::npos;
    EXPECT_TRUE(said) << refusal;
}

struct Case {
    const char* speed;
    double lift_lo, lift_hi;        // where the reference's line rising with no tension lies (kN)
    double nearest;                 // a lift laying a line nearer in than the distances refused (kN)
    std::vector<double> refused;    // distances asked (m)
    std::vector<double> answered;
    double tension;                 // asked (kN)
};

// Runs `line` in `speed` m/s towards `direction` (0: from the fairlead towards the anchor): by distance
// at `distances`, by tension at `tensions`, then (with `table`) its table of three rows; the report, or
// where the run ends with an error (status, its exit status) the run's log.
std::vector<std::string> asked(const char* speed, const std::vector<double>& distances,
                               const std::vector<double>& tensions, bool table, int status,
                               const CurrentTestLine& line = chain_and_rope, const char* direction = "0") {
    std::vector<std::string> typed, pulls;
    for (double x : distances) typed.push_back(typed_distance(x));
    for (double t : tensions) pulls.push_back(typed_distance(t));
    ProgramFolder dir;
    dir.write("line.pel", current_test_system(line));
    std::vector<std::string> answers{"@BATCH ON", "n", "3", "REPORT.DAT", "n", "Sea bed", "/", "READ SYSTEM",
                                     "MOORING SYSTEM", "line.pel", "0", "DEFINE ENVIRONMENT", "Current"};
    for (const auto& a : pelhor::test::uniform_current(speed, direction)) answers.push_back(a);
    answers.insert(answers.end(), {"Return", "n", "SINGLE LINE COMPUTATION", "/", "/"});
    for (const auto& a : pelhor::test::line_data_answers(typed, pulls, table)) answers.push_back(a);
    const auto run = dir.run_line_mode(answers);
    EXPECT_EQ(run.status, status);
    return dir.lines(status == 0 ? "REPORT.DAT" : "PELHOR.LIS");
}

// The line in each current: where the reference's line rising from the bed with no tension lies, the
// distances refused and answered, a tension asked.
const Case cases[] = {
    {"0.05", 0.37, 0.41, 0.001, {418.22, 418.72}, {421.0}, 19.75},
    // (0.1 and 0.2 m/s used to ask 418.22 and 423 m, and 418.22 and 440 m, refused: there the rope coming
    // down heading away may lie doubled on the bed, its back leg hanging from the arc below, and the line
    // of no links laid so exists: 19.718 / 19.722 kN and 19.695 / 19.712 kN. The program does not find
    // those lines yet, but a refusal is not what to ask where a line exists.)
    {"0.1", 0.30, 0.34, 0.02, {}, {427.0}, 19.75},
    {"0.15", 0.17, 0.21, 0.02, {}, {437.0}, 19.8},
    {"0.2", 0.005, 0.03, -0.3, {}, {449.0}, 19.75},
};

// The reference's least line: rising from the bed with no tension.
FrictionLine least_line(const Case& c) {
    return solved(c.lift_lo, c.lift_hi, std::stod(c.speed), [](const FrictionLine& l) { return l.rise_tension; },
                  1.0e-5);
}

TEST(WeakCurrentRefusalsProgram, ChainAndRopeOnAFallingBedIsRefusedWhereItsOnlyLineWouldPushBetweenItsTouchDowns) {
    // The current from the fairlead towards the anchor sweeps the rope rising to the fairlead towards
    // the anchor: its top pulls the drag on it more than in still water, and the distance at which its
    // foot carries no tension moves out with the speed (the reference: 419.24 m in 0.05 m/s, 425.0 m in
    // 0.1, 434.3 m in 0.15, 446.6 m in 0.2). Nearer in, the reference's line of this shape rises from
    // the bed with a negative tension at its foot (the distance grows with the tension the chain leaves
    // the bed with, through none to the chain run on past its touch-down and turned back): it pushes on
    // the bed, which no line can. In 0.05 m/s the program refuses those distances, the still-water table's
    // first row (418.22 m) among them, where a search for the rope lying doubled (below) found none either.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.speed) + " m/s");
        const double speed = std::stod(c.speed);
        const FrictionLine least = least_line(c);
        for (double x : c.refused) {
            SCOPED_TRACE(typed_distance(x) + " m");
            ASSERT_LT(x, least.distance);
            const FrictionLine ref = solved(
                c.nearest, least.lift, speed, [x](const FrictionLine& l) { return l.distance - x; }, 1.0e-3);
            EXPECT_LT(ref.rise_tension, 0.0);
            expect_refused(asked(c.speed, {x}, {}, false, 2), x);
        }
    }
}

TEST(WeakCurrentRefusalsProgram, ChainAndRopeOnAFallingBedIsAnsweredOutFromWhereItRisesWithNoTension) {
    // Out from the distance at which the rope rises from the bed with no tension (see above) the
    // program answers the reference's line to 0.05 kN and 2e-5 of the tension (within 0.01 kN), its
    // tension at the anchor and its length on the bed; the table's first row is the line rising with
    // no tension (but in 0.15 m/s, below), and by tension the program answers on that side.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.speed) + " m/s");
        const double speed = std::stod(c.speed);
        const FrictionLine least = least_line(c);
        const auto report = asked(c.speed, c.answered, {c.tension}, true, 0);
        const auto rows = characteristic_rows(report);
        ASSERT_EQ(rows.size(), 3u);
        if (std::string(c.speed) == "0.15") {
            // The table used to start at the line rising with no tension (434.33 m, 19.7 kN): nearer in,
            // the rope coming down to the bed heading away now lies doubled on it, turned at its low end
            // (frictionless_middle_program_test.cpp), and the table starts at 179.25 m with that line
            // (the line of no links laid so: 19.520 kN). Its search now takes the angles leaning away from
            // the anchor too, and the table starts further in, at 89.18 m with 19.4 kN (the line of no
            // links laid so: 19.445 kN). Lines lie further in with less tension still (19.412 kN at 50 m,
            // 19.378 kN at 10 m), which the search by distance used to refuse: stepping the tension up from
            // where the line first comes down to the bed it met lines whose run down the bed lifts off
            // before it turns, which were not laid, and stopped there. The table now starts at
            // 0.01 m, the least of that shape (the line of no links laid so: 19.370 kN), its arc below
            // leaving the back leg with 0.10 kN (hence the wider range of that tension searched).
            const auto ref = pelhor::test::hanging_middle_in_current(relaxed_setting(chain_and_rope, rows[0][0], 1.0),
                                                                     0.0, -speed, 0.05, 0.30, 300.0, 8, 0.2, 128);
            ASSERT_EQ(ref.size(), 1u);
            EXPECT_LT(rows[0][0], least.distance);
            EXPECT_LT(rows[0][0], 10.0);
            EXPECT_NEAR(rows[0][1], ref.front().line.top, 0.06);
        } else {
            // (the tension changes by under 0.001 kN over a few tenths of a metre there; printed to 0.1 kN)
            EXPECT_NEAR(rows[0][0], least.distance, 0.3);
            EXPECT_NEAR(rows[0][1], least.top, 0.06);
        }
        {
            SCOPED_TRACE("by tension");
            const double t = c.tension;
            const FrictionLine ref = compared(
                least.lift, least.lift + 0.3, speed, [t](const FrictionLine& l) { return l.top - t; }, 1.0e-5);
            const int n = static_cast<int>(c.answered.size());
            EXPECT_EQ(value(report, "Line tension", n), t);
            EXPECT_NEAR(value(report, "Horizontal distance to anchor", n), ref.distance, 0.1);
            EXPECT_NEAR(value(report, "Tension at anchor", n), ref.anchor, 0.05);
        }
        for (std::size_t k = 0; k < c.answered.size(); ++k) {
            const double x = c.answered[k];
            SCOPED_TRACE(typed_distance(x) + " m");
            ASSERT_GT(x, least.distance);
            const FrictionLine ref = compared(
                least.lift, least.lift + 0.3, speed, [x](const FrictionLine& l) { return l.distance - x; }, 1.0e-3);
            EXPECT_GT(ref.rise_tension, 0.0);
            const int n = static_cast<int>(k);
            EXPECT_EQ(value(report, "Horizontal distance to anchor", n), x);
            EXPECT_NEAR(value(report, "Line tension", n), ref.top, 0.05 + 2.0e-5 * ref.top);
            EXPECT_NEAR(value(report, "Horizontal component of tension", n), ref.horizontal, 0.05);
            EXPECT_NEAR(value(report, "Tension at anchor", n), ref.anchor, 0.05);
            EXPECT_NEAR(value(report, "Length on seabed", n), ref.on_bed + ref.middle, 0.05);
        }
    }
}

// 600 m of chain, a 300 kN buoy and 1500 m of wire from 900 m deep to a fairlead 20 m deep, on a bed
// falling 6 degrees towards the fairlead with friction 1.0.
const CurrentTestLine deep{{{600.0, 0.076, "1.0E8", 1.2, 0.87, 2.4, 1.15, 0.0},
                            {1500.0, 0.07, "1.0E8", 0.3, 0.8, 1.2, 0.1, -300.0}},
                           -6.0, 20.0, 900.0, "8000.0", 1.0, "3"};

TEST(WeakCurrentRefusalsProgram, DeepChainAndWireWithFrictionStartsWhereItsRisePullsItsFootWithNoTension) {
    // 600 m of chain, a 300 kN buoy and 1500 m of wire from 900 m deep to a fairlead 20 m deep, on a bed
    // falling 6 degrees towards the fairlead with friction 1.0. The wire comes down to the bed again and
    // rises almost upright to the fairlead; where friction uses up the tension on the bed the stretch
    // between the touch-downs lies slack (one of the lines friction holds, which the line of no links
    // drawn along the bed does not lay: that lays its stretch drawn towards the fairlead over all its
    // length, here only from some 1030 m out). The rise's horizontal balance decides: the fairlead
    // pulls the drag on the rise and the bed's pull at its foot, so the least line, its foot without
    // tension, pulls the drag on some 958 m of upright wire, 0.5 rho d cdn v^2 a metre (0.41 kN in
    // 0.1 m/s, 1.65 kN in 0.2), towards the anchor in a current from the fairlead, away from it in one
    // towards the fairlead. Nearer in the foot would have to push, and the table starts at that least
    // line. From the fairlead the least line lies nearer in than the
    // still-water table's first row, 738.83 m: the line of no links with the arc over the buoy leaving
    // the slack stretch between the touch-downs, and the wire rising from it, gives it at 738.16 m in
    // 0.1 m/s and 737.94 m in 0.2 (turned_middle_in_current), and out from there lines whose rise pulls
    // its foot by a few tens of newtons. The program used to refuse 738.83 m in both, and 739.33 m in
    // 0.2 m/s, its table starting beyond them; it answers them as that line (to 0.02 kN).
    struct Deep {
        const char* speed;
        const char* direction;
        std::vector<double> answered;
    };
    const Deep cases[] = {{"0.1", "0", {738.83}}, {"0.2", "0", {738.83, 739.33}}, {"0.1", "180", {}}};
    const double pi = 3.14159265358979323846, drag = 0.5 * 1.025 * 0.07 * 1.2;  // kN/m per (m/s)^2
    for (const Deep& c : cases) {
        SCOPED_TRACE(std::string(c.speed) + " m/s towards " + c.direction);
        const double v = std::stod(c.speed);
        const auto rows = characteristic_rows(asked(c.speed, {}, {}, true, 0, deep, c.direction));
        ASSERT_EQ(rows.size(), 3u);
        const double rise = deep.anchor + rows[0][0] * std::tan(-deep.slope * pi / 180) - deep.fairlead;
        const double pulled = drag * v * v * rise * (std::string(c.direction) == "0" ? 1.0 : -1.0);
        EXPECT_NEAR(rows[0][2], pulled, 0.05 + 0.05 * std::fabs(pulled));  // printed to 0.1 kN
        if (c.answered.empty()) continue;
        const auto report = asked(c.speed, c.answered, {}, false, 0, deep, c.direction);
        for (std::size_t k = 0; k < c.answered.size(); ++k) {
            const double x = c.answered[k];
            SCOPED_TRACE(typed_distance(x) + " m");
            const auto ref = pelhor::test::turned_middle_in_current(relaxed_setting(deep, x, 1.0), deep.fric, -v, -0.1,
                                                                    0.0507, 1200.0, 15, 0.2);
            ASSERT_EQ(ref.size(), 1u);
            const int n = static_cast<int>(k);
            EXPECT_EQ(value(report, "Horizontal distance to anchor", n), x);
            EXPECT_NEAR(value(report, "Line tension", n), ref.front().line.top, 0.02);
            EXPECT_NEAR(value(report, "Horizontal component of tension", n), ref.front().line.horizontal, 0.01);
            EXPECT_NEAR(value(report, "Tension at anchor", n), ref.front().line.anchor, 0.005);
        }
    }
}


TEST(WeakCurrentRefusalsProgram, DeepChainAndWireInACurrentTowardsTheFairleadIsAnsweredWhereItsRiseLeavesASlackMiddleStretch) {
    // The current towards the fairlead sweeps the wire rising almost upright from the bed to the
    // fairlead away from the anchor, its top leaning that way: the fairlead pulls the line back with
    // some 0.4 kN. Where the rise leaves the stretch between the touch-downs the line of no links
    // gives lines at 738.83 m (the rise coming down to that stretch heading away from the anchor with
    // 0.002 kN, run on and turned) and 739.33 m (pulling it with 0.011 kN), the stretch lying slack
    // where the arc over the buoy leaves it. The program used to refuse both distances: the
    // touch-downs of a line leaning away from the anchor at its top were not searched.
    const std::vector<double> xs{738.83, 739.33};
    const auto report = asked("0.1", xs, {}, false, 0, deep, "180");
    for (std::size_t k = 0; k < xs.size(); ++k) {
        SCOPED_TRACE(typed_distance(xs[k]) + " m");
        const auto ref = pelhor::test::turned_middle_in_current(relaxed_setting(deep, xs[k], 1.0), deep.fric, 0.1, -0.1,
                                                                0.0507, 1200.0, 15, 0.2);
        ASSERT_EQ(ref.size(), 1u);
        const int n = static_cast<int>(k);
        EXPECT_EQ(value(report, "Horizontal distance to anchor", n), xs[k]);
        EXPECT_NEAR(value(report, "Line tension", n), ref.front().line.top, 0.02);
        EXPECT_NEAR(value(report, "Horizontal component of tension", n), std::fabs(ref.front().line.horizontal), 0.01);
        EXPECT_NEAR(value(report, "Tension at anchor", n), ref.front().line.anchor, 0.005);
    }
}

}  // namespace

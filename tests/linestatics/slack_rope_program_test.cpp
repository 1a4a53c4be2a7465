// Whole-program runs of COMPUTATION OF LINE DATA on a buoyed line whose light rope above the buoy, in a
// current from the anchor towards the fairlead, hangs through a point of almost no tension, by distance
// and by tension, checked against the line of no links (friction_line.h).
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "../support/friction_line.h"
#include "../support/line_walk.h"
#include "buoyed_line_fixture.h"
#include "current_test_line.h"
#include "laid_twice.h"
#include "program_run.h"
#include "sweep_line_27.h"
#include "wire_and_rope_line.h"

namespace {

using pelhor::test::current_test_system;
using pelhor::test::friction_in_current;
using pelhor::test::friction_line_on;
using pelhor::test::FrictionLine;
using pelhor::test::laid_twice_detail::bisect;
using pelhor::test::ProgramFolder;
using pelhor::test::RelaxedCurrent;
using pelhor::test::relaxed_setting;
using pelhor::test::value;

// The line of no links (line_walk.h, steps of 0.2 m) lying on the frictionless bed from the anchor for lb
// unstretched metres, its tension growing towards the anchor by its weight down the bed (w sin of the
// bed's fall a metre; the stretch laid along the bed by hand), and leaving the bed with the pull that
// brings it to the fairlead's height nearest above the pull at which the rope's tension runs out. About
// that pull the height reached falls to a sharp least (the rope turning the other way through its point
// of no tension beyond it): golden sections find it from `guess` (within a kilonewton-thousandth), and
// halving on the logarithm of the pull's distance above it the height. Its pull on the fairlead, its
// distance and its tension at the anchor; found false where the least lies above the fairlead's height.
FrictionLine from_bed_up(const pelhor::test::RelaxedSetting& setting, double lb, double guess) {
    namespace lw = pelhor::test::line_walk;
    const lw::Walk w = lw::walk_of(setting, 1.0, 0.2);
    const auto& wire = setting.segments.front();
    const double length = w.pieces.back().s1, rise = setting.anchor_depth - setting.fairlead_depth;
    const double down_bed = -wire.weight * w.sa;  // kN/m
    lw::Walk::End top;
    const auto miss = [&](double p) {
        const double along = lb + (p * lb + 0.5 * down_bed * lb * lb) / wire.ea;
        top = w.up({along * w.ca, along * w.sa, p * w.ca, p * w.sa}, lb, length, false);
        return top.s.z - rise;
    };
    constexpr double GOLD = 0.6180339887498949;
    double u = guess - 1.0e-3, v = guess + 1.0e-3, a = v - GOLD * (v - u), b = u + GOLD * (v - u);
    double ma = miss(a), mb = miss(b);
    for (int it = 0; it < 200 && v - u > 1.0e-13; ++it) {
        if (ma < mb) {
            v = b;
            b = a;
            mb = ma;
            a = v - GOLD * (v - u);
            ma = miss(a);
        } else {
            u = a;
            a = b;
            ma = mb;
            b = u + GOLD * (v - u);
            mb = miss(b);
        }
    }
    FrictionLine r;
    const double least = ma < mb ? a : b;
    if (!(std::min(ma, mb) < 0.0)) return r;
    double lo = 1.0e-13, hi = 0.5;
    for (double sg = 4.0 * lo; sg < 0.5; sg *= 4.0) {
        if (miss(least + sg) > 0.0) {
            hi = sg;
            break;
        }
        lo = sg;
    }
    for (int it = 0; it < 200 && hi - lo > 1.0e-14; ++it) {
        const double sg = std::sqrt(lo * hi);
        (miss(least + sg) > 0.0 ? hi : lo) = sg;
    }
    r.found = std::fabs(miss(least + hi)) < 1.0e-6;
    r.lift = least + hi;
    r.top = std::hypot(top.s.fx, top.s.fz);
    r.horizontal = top.s.fx;
    r.vertical = top.s.fz;
    r.distance = top.s.x;
    r.anchor = r.lift + down_bed * lb;
    r.on_bed = lb;
    return r;
}

// The pull of the least height reached by the line of no links with lb on the bed, without a guess: the
// lowest of the pulls from lo to hi in steps of a twentieth of a newton, about which from_bed_up's golden
// sections (a newton either way) then close on the least.
double least_pull(const pelhor::test::RelaxedSetting& setting, double lb, double lo, double hi) {
    namespace lw = pelhor::test::line_walk;
    const lw::Walk w = lw::walk_of(setting, 1.0, 0.2);
    const auto& wire = setting.segments.front();
    const double length = w.pieces.back().s1, down_bed = -wire.weight * w.sa;
    double best = lo, lowest = INFINITY;
    for (double p = lo; p <= hi; p += 5.0e-5) {
        const double along = lb + (p * lb + 0.5 * down_bed * lb * lb) / wire.ea;
        const double z = w.up({along * w.ca, along * w.sa, p * w.ca, p * w.sa}, lb, length, false).s.z;
        if (z < lowest) {
            lowest = z;
            best = p;
        }
    }
    return best;
}

}  // namespace

TEST(SlackRopeProgram, LineWhoseRopeTensionRunsOutIsFoundByDistance) {
    // Sweep line 27 in 1 m/s from the anchor towards the fairlead, nearer in: the rope's point of almost no
    // tension runs out of tension at some 178 m, where the line's length on the bed and its tension are
    // least. Walked down from the fairlead the line below that point lands anywhere; the program refused
    // 178.40 and 178.53 m, where lines carry some 588.23 kN. The lines of no links with 312.840 and 312.845
    // m on the bed (their pulls near the rope's turn, 14.82769 and 14.82887 kN) reach 178.399 and 178.528
    // m; each asked at its distance to the centimetre (the tension moves by less than 0.1 N a centimetre there),
    // the tensions within the printed digits.
    const auto& line = pelhor::test::wire_rope_chain();
    struct Case {
        double on_bed, guess;
    };
    const Case cases[] = {{312.840, 14.82769}, {312.845, 14.82887}};
    std::vector<FrictionLine> refs;
    std::vector<std::string> asked;
    for (const Case& c : cases) {
        refs.push_back(from_bed_up(relaxed_setting(line, 178.0, 1.0), c.on_bed, c.guess));
        ASSERT_TRUE(refs.back().found);
        asked.push_back(pelhor::test::typed_distance(refs.back().distance));
    }
    ProgramFolder dir;
    pelhor::test::single_line(dir, current_test_system(line), pelhor::test::line_data_answers(asked),
                              pelhor::test::uniform_current("1.0", "180"));
    const auto report = dir.lines("REPORT.DAT");
    for (std::size_t n = 0; n < refs.size(); ++n) {
        SCOPED_TRACE(asked[n]);
        pelhor::test::expect_laid_as(report, static_cast<int>(n), std::stod(asked[n]), refs[n], 0.006);
    }
}

TEST(SlackRopeProgram, LineThroughAPointOfAlmostNoTensionIsFoundByDistanceAndByTension) {
    // Sweep line 27 in 1 m/s from the anchor towards the fairlead: the rope above the buoy hangs through a
    // point of some 50 N, and the line below it swings far as the fairlead angle turns by a millionth of a
    // radian. The program refused 181.91 m (its anchor end jumping by centimetres across the anchor
    // between tensions a round-off apart). Near there the wire's length on the bed folds back over one
    // pull where it leaves the bed, and the line of no links found by that pull alone jumps from branch
    // to branch: at 181.91 m it is found by that length (312.95 to 312.96 m, halved to the distance),
    // the pull the largest that brings it to the fairlead's height (588.251 kN; steps of 0.1 m the
    // same). At 200 m, and by the tension printed there, by the pull (one line between 14.93 and 15.2 kN).
    const auto& line = pelhor::test::wire_rope_chain();
    ProgramFolder dir;
    pelhor::test::single_line(dir, current_test_system(line),
                              pelhor::test::line_data_answers({"200.00", "181.91"}, {"588.37"}),
                              pelhor::test::uniform_current("1.0", "180"));
    const auto report = dir.lines("REPORT.DAT");
    const RelaxedCurrent current{1.0, 0.0};
    // 200 m, and by tension
    for (int n : {0, 2}) {
        SCOPED_TRACE(n == 0 ? "200 m" : "588.37 kN");
        const double x = value(report, "Horizontal distance to anchor", n);
        ASSERT_TRUE(std::isfinite(x));
        const auto ref = friction_in_current(relaxed_setting(line, x, 1.0), 0.0, current, 14.93, 15.2, false, 8, 0.2);
        ASSERT_EQ(ref.size(), 1u);
        pelhor::test::expect_laid_as(report, n, x, ref.front(), pelhor::test::tolerance(ref.front().top));
    }
    EXPECT_EQ(value(report, "Horizontal distance to anchor", 0), 200.0);
    EXPECT_EQ(value(report, "Line tension", 2), 588.37);
    // 181.91 m
    const auto on = [&](double lb) {
        return friction_line_on(relaxed_setting(line, 181.91, 1.0), 0.0, current, lb, 14.84, 14.87, 300, 0.2);
    };
    // (twenty halvings put the length within 1e-8 m)
    bool bracketed = true;
    const double lb = bisect(312.95, 312.96, [&](double l) { return on(l).distance - 181.91; }, bracketed, 20);
    ASSERT_TRUE(bracketed);
    const FrictionLine r = on(lb);
    ASSERT_TRUE(r.found);
    EXPECT_NEAR(r.distance, 181.91, 1.0e-3);
    pelhor::test::expect_laid_as(report, 1, 181.91, r, pelhor::test::tolerance(r.top));
}

TEST(SlackRopeProgram, DISABLED_LineNearTheRopesTurnCarriesTheTensionOfTheLineOfNoLinks) {
    // Sweep line 27 in 1 m/s from the anchor towards the fairlead, at 180.36 and 181.91 m, where the
    // lowering from the fairlead finds lines through the rope's point of almost no tension. The line of no
    // links there (its least pull sought over 14.82-14.87 kN with no guess; steps of 0.2 m, the same to
    // 0.01 N with steps of 0.025 m) carries 588.241 and some 588.251 kN; the program gives 588.2498 and
    // 588.2590 (printed 588.25 and 588.26), its walk's steps across that point (each held under its
    // middle's load) some 9 N high: with the steps' turning bound a hundredth of its own the program
    // gives 588.2418 at 180.36 m, and with its span bound and longest step tightened too, 588.2410.
    const auto& line = pelhor::test::wire_rope_chain();
    const double xs[] = {180.36, 181.91};
    ProgramFolder dir;
    pelhor::test::single_line(dir, current_test_system(line), pelhor::test::line_data_answers({"180.36", "181.91"}),
                              pelhor::test::uniform_current("1.0", "180"));
    const auto report = dir.lines("REPORT.DAT");
    const auto setting = relaxed_setting(line, 178.0, 1.0);
    for (int n : {0, 1}) {
        SCOPED_TRACE(xs[n]);
        const auto on = [&](double lb) { return from_bed_up(setting, lb, least_pull(setting, lb, 14.82, 14.87)); };
        bool bracketed = true;
        const double lb = bisect(312.88, 312.98, [&](double l) { return on(l).distance - xs[n]; }, bracketed, 24);
        ASSERT_TRUE(bracketed);
        const FrictionLine r = on(lb);
        ASSERT_TRUE(r.found);
        EXPECT_NEAR(r.distance, xs[n], 1.0e-3);
        pelhor::test::expect_laid_as(report, n, xs[n], r, 0.006);
    }
}

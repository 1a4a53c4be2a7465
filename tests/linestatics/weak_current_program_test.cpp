// Whole-program runs of COMPUTATION OF LINE DATA (`pelhor -L`) on buoyed lines near their least tension
// on beds falling towards the fairlead, in weak currents: a current across the line's plane loads the
// line in its plane as still water does, so the line asked by distance is the line in still water; one
// in its plane sweeps the line a little, its tension changing with the current as the current grows.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "../model/test_support.h"
#include "buoyed_line_fixture.h"
#include "current_test_line.h"
#include "laid_twice.h"
#include "program_run.h"
#include "../support/relaxed_line.h"

namespace {

using pelhor::test::CurrentTestLine;
using pelhor::test::CurrentTestSegment;
using pelhor::test::LaidSegment;
using pelhor::test::ProgramFolder;
using pelhor::test::single_line;
using pelhor::test::value;

// Stretches of a buoyed line, from the anchor up: chain (diameter 0.076 m, 1.2 kN/m in water) or wire
// (diameter 0.07 m, 0.3 kN/m), modulus 1.0E8 kN/m2, the wire with a buoy of `lift` kN at its lower end.
CurrentTestSegment chain(double length) { return {length, 0.076, "1.0E8", 1.2, 0.87, 2.4, 1.15, 0.0}; }
CurrentTestSegment wire(double length, double lift) { return {length, 0.07, "1.0E8", 0.3, 0.8, 1.2, 0.1, -lift}; }

// The line on a bed falling 8 degrees towards the fairlead, of friction `fric`, from an anchor `anchor`
// metres deep to a fairlead 15 m deep; its table of five rows.
std::string falling_line(std::vector<CurrentTestSegment> segments, double anchor, double fric = 0.0) {
    CurrentTestLine line{std::move(segments), -8.0, 15.0, anchor};
    line.fric = fric;
    line.rows = "5";
    return pelhor::test::current_test_system(line);
}

const double pi = pelhor::test::PI;
const double chain_ea = 1.0e8 * pi / 4 * 0.076 * 0.076, wire_ea = 1.0e8 * pi / 4 * 0.07 * 0.07;

// A distance (m) as the answer to a question, to the millimetre.
std::string metres(double x) {
    std::ostringstream text;
    text.precision(3);
    text << std::fixed << x;
    return text.str();
}

// COMPUTATION OF LINE DATA by each of `distances` of the line `system` in the current `speed` m/s towards
// `direction` degrees (0: in the line's plane from the fairlead towards the anchor, 90: across it); the
// report's lines.
std::vector<std::string> by_distances(const std::string& system, const std::vector<double>& distances,
                                      const std::string& speed, const std::string& direction) {
    ProgramFolder dir;
    std::vector<std::string> typed;
    for (const double x : distances) typed.push_back(metres(x));
    single_line(dir, system, pelhor::test::line_data_answers(typed), pelhor::test::uniform_current(speed, direction));
    return dir.lines("REPORT.DAT");
}

TEST(WeakCurrentProgram, BuoyedLineNearItsLeastTensionOnAFallingBedInACurrentAcrossItIsTheLineInStillWater) {
    // Buoyed lines on beds falling 8 degrees towards the fairlead, with and without friction, asked by
    // distance 0.2 m and 2 m out from their least line (the shortest distance at which the line is
    // laid), in a current across their plane: the catenary method loads the line in its plane as in still water,
    // so it is the own elastic catenary laid twice in still water (laid_twice.h), to 0.05 kN at the
    // fairlead and the anchor and 0.1 m on the bed. Near its least tension the wire hangs almost upright
    // from the fairlead to the bed and touches it in a narrow window of fairlead angles; the program laid
    // the line from the window's lower end only in a faint current (its drag a thousandth of the line's
    // weight, counted on the whole speed), and refused the distances nearest the least line from 0.085
    // m/s across the guide's line and in 0.2 m/s across the others ("NO LINE CONFIGURATION").
    struct Case {
        std::string name, system;
        LaidSegment chain, wire;
        double lift, height, slope, fric;
        std::string speed;
        double first;  // the distance of the still-water table's first row (m), to bracket the least line
    };
    const LaidSegment laid_chain{400.0, 1.2, chain_ea}, laid_wire{900.0, 0.3, wire_ea};
    const std::vector<Case> cases{
        {"guide's line", pelhor::test::guide_buoyed_line("-8.0", "0.0", 2, 3, "   0.0    -802.3\n", "1"),
         pelhor::test::guide_chain, pelhor::test::guide_wire, 802.3, 1331.51 - 23.97, -8.0, 0.0, "0.1", 1536.41},
        {"chain and wire", falling_line({chain(400.0), wire(900.0, 200.0)}, 600.0), laid_chain, laid_wire, 200.0, 585.0, -8.0, 0.0, "0.2", 433.27},
        {"chain and wire, friction 0.1", falling_line({chain(400.0), wire(900.0, 200.0)}, 600.0, 0.1), laid_chain, laid_wire, 200.0, 585.0, -8.0, 0.1, "0.2", 408.95},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name + " in " + c.speed + " m/s across it");
        const auto laid = [&](double x) {
            return pelhor::test::lay_twice_on_bed(x, c.height, c.chain, c.wire, c.lift, c.slope * pi / 180, c.fric);
        };
        // the least line: the shortest distance at which the catenary laid twice closes on its anchor
        double none = c.first - 10.0, some = c.first + 10.0;
        ASSERT_FALSE(laid(none).valid);
        ASSERT_TRUE(laid(some).valid);
        for (int k = 0; k < 50; ++k) (laid(0.5 * (none + some)).valid ? some : none) = 0.5 * (none + some);
        const std::vector<double> distances{some + 0.2, some + 2.0};
        const auto report = by_distances(c.system, distances, c.speed, "90");
        for (int n = 0; n < 2; ++n) {
            const double x = distances[static_cast<std::size_t>(n)];
            const auto ref = laid(x);
            ASSERT_TRUE(ref.valid) << x;
            EXPECT_NEAR(value(report, "Horizontal distance to anchor", n), x, 0.005) << x;
            EXPECT_NEAR(value(report, "Line tension", n), ref.top, 0.05) << x;
            EXPECT_NEAR(value(report, "Tension at anchor", n), ref.anchor, 0.05) << x;
            EXPECT_NEAR(value(report, "Length on seabed", n), ref.grounded, 0.1) << x;
        }
    }
}

TEST(WeakCurrentProgram, TwoBuoyLineNearItsLeastTensionOnAFallingBedInAWeakCurrentInItsPlaneFollowsTheCurrent) {
    // Chain, a buoy of 100 kN, wire, a buoy of 80 kN and wire on a frictionless bed falling 8 degrees
    // towards the fairlead, asked by distance 0.5 m and 2 m out from its still-water table's first row
    // (311.53 m), in 0.08, 0.1 and 0.15 m/s in its plane from the fairlead towards the anchor. A current
    // of 0.1 m/s has lost its faintness on the wire (its drag across it 1.4 thousandths of its weight)
    // but is not yet strong enough for the lowering's own touch-down to find the line; the program
    // refused both distances there ("NO LINE CONFIGURATION") where it gave them in 0.08 and 0.15 m/s.
    // The line the drag sweeps a little towards the anchor: its tension at 0.1 m/s lies between those at
    // 0.08 and 0.15 m/s (to the printed 0.01 kN), and all stay within 0.1 kN of the line of 1 m links
    // relaxed in still water (relaxed_line.h: 111.157 kN at 312.03 m; links of 0.5 m give 0.047 kN more).
    const std::vector<CurrentTestSegment> line{chain(250.0), wire(300.0, 100.0), wire(500.0, 80.0)};
    const std::string system = falling_line(line, 350.0);
    const std::vector<double> distances{312.03, 313.53};
    std::vector<std::vector<std::string>> reports;
    for (const char* speed : {"0.08", "0.1", "0.15"}) reports.push_back(by_distances(system, distances, speed, "0"));
    for (int n = 0; n < 2; ++n) {
        const double x = distances[static_cast<std::size_t>(n)];
        const auto g = pelhor::test::relaxed_setting({line, -8.0, 15.0, 350.0}, x, 1.0);
        const auto still = pelhor::test::relax_line(g, pelhor::test::starting_shapes(g).front());
        ASSERT_TRUE(still.converged && still.stable) << x;
        std::vector<double> top;
        for (const auto& report : reports) {
            EXPECT_NEAR(value(report, "Horizontal distance to anchor", n), x, 0.005) << x;
            top.push_back(value(report, "Line tension", n));
            EXPECT_NEAR(top.back(), still.top, 0.1) << x;
        }
        EXPECT_GE(top[1], std::min(top[0], top[2]) - 0.01) << x;
        EXPECT_LE(top[1], std::max(top[0], top[2]) + 0.01) << x;
    }
}

}  // namespace

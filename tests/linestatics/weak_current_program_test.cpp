// Whole-program runs of COMPUTATION OF LINE DATA (`pelhor -L`) on buoyed lines near their least tension
// on beds falling towards the fairlead, in a current: a current across the line's plane loads the line
// in its plane as still water does, so the line asked by distance is the line in still water.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <iomanip>
#include <sstream>
#include <string>
#include <vector>

#include "../model/test_support.h"
#include "buoyed_line_fixture.h"
#include "laid_twice.h"
#include "program_run.h"

namespace {

using pelhor::test::LaidSegment;
using pelhor::test::ProgramFolder;
using pelhor::test::single_line;
using pelhor::test::value;

// A buoyed line from the anchor up: chain (diameter 0.076 m, 1.2 kN/m in water), a buoy of `lift` kN at
// its joint, wire (diameter 0.07 m, 0.3 kN/m); modulus 1.0E8 kN/m2; the bed of slope `slope` degrees and
// friction `fric`; the fairlead and the anchor `fairlead` and `anchor` metres deep; icurli 1.
struct ChainAndWire {
    double chain, lift, wire;
    std::string slope, fairlead, anchor, fric;
};
std::string chain_and_wire(const ChainAndWire& l) {
    std::ostringstream t;
    t << std::fixed << std::setprecision(1);
    t << "' Buoyed line\nVESSEL POSITION\nBuoyed line\n   0.0  0.0  0.0  0.0\nLINE DATA\n"
         "     1      1      1      0      1\n   0.0          0.0\n   0.0   300.0   0.0\n"
         "LINE CHARACTERISTIC DATA\n     1\n     2      5      1\n     2      1      1\n   "
      << l.slope << "   " << l.fairlead << "   " << l.anchor << "   8000.0   " << l.fric << "\n"
      << "     1      0   2      0    " << l.chain << "     1    1.0E9      2\n"
      << "     2      0   3      1    " << l.wire << "     1    1.0E9      2\n"
      << "   1  0.076  1.0E8    1.0000   1.2   0.87   2.4   1.15\n"
      << "   2  0.07   1.0E8    1.0000   0.3   0.8    1.2   0.1\n"
      << "BUOY DATA\n     1     1    1\n   0.0    -" << l.lift << "\n   1.0    1.0\nEND\n";
    return t.str();
}

// A distance (m) as the answer to a question, to the millimetre.
std::string metres(double x) {
    std::ostringstream text;
    text.precision(3);
    text << std::fixed << x;
    return text.str();
}

TEST(WeakCurrentProgram, BuoyedLineNearItsLeastTensionOnAFallingBedInACurrentAcrossItIsTheLineInStillWater) {
    // Buoyed lines on beds falling 8 degrees towards the fairlead, with and without friction, asked by
    // distance 0.2 m and 2 m out from their least line (the shortest distance at which the line is laid),
    // in a current across their plane: the catenary method loads the line in its plane as in still water,
    // so it is the own elastic catenary laid twice in still water (laid_twice.h), to 0.05 kN at the
    // fairlead and the anchor and 0.1 m on the bed. Near its least tension the wire hangs almost upright
    // from the fairlead to the bed and touches it in a narrow window of fairlead angles; the program laid
    // the line from the window's lower end only in a faint current (its drag a thousandth of the line's
    // weight, counted on the whole speed), and refused the distances nearest the least line from 0.085
    // m/s across the guide's line and in 0.2 m/s across the others ("NO LINE CONFIGURATION").
    const double pi = pelhor::test::PI;
    const double chain_ea = 1.0e8 * pi / 4 * 0.076 * 0.076, wire_ea = 1.0e8 * pi / 4 * 0.07 * 0.07;
    struct Case {
        std::string name, system;
        LaidSegment chain, wire;
        double lift, height, slope, fric;
        std::string speed;
        double first;  // the distance of the still-water table's first row (m), to bracket the least line
    };
    const ChainAndWire line{400.0, 200.0, 900.0, "-8.0", "15.0", "600.0", "0.0"};
    ChainAndWire rough = line;
    rough.fric = "0.1";
    const LaidSegment chain{400.0, 1.2, chain_ea}, wire{900.0, 0.3, wire_ea};
    const std::vector<Case> cases{
        {"guide's line", pelhor::test::guide_buoyed_line("-8.0", "0.0", 2, 3, "   0.0    -802.3\n", "1"),
         pelhor::test::guide_chain, pelhor::test::guide_wire, 802.3, 1331.51 - 23.97, -8.0, 0.0, "0.1", 1536.41},
        {"chain and wire", chain_and_wire(line), chain, wire, 200.0, 585.0, -8.0, 0.0, "0.2", 433.27},
        {"chain and wire, friction 0.1", chain_and_wire(rough), chain, wire, 200.0, 585.0, -8.0, 0.1, "0.2", 408.95},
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
        const std::array<double, 2> distances{some + 0.2, some + 2.0};
        ProgramFolder dir;
        std::vector<std::string> then{"COMPUTATION OF LINE DATA"};
        for (const double x : distances) then.insert(then.end(), {"2", metres(x), "YES", "NO", "NO", "NO"});
        then.insert(then.end(), {"Return", "Terminate"});
        single_line(dir, c.system, then, {c.speed, "90", "1", "0 " + c.speed + " 90"});
        const auto report = dir.lines("REPORT.DAT");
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

}  // namespace

// The bundled barge (examples/spread4.pel) moved by RESTORING FORCE/MOMENT through its offered 10 m:
// its line table must cover the tensions the sweep reaches, so that no line is extrapolated beyond it.
// Expected values: the elastic catenary with a grounded part on a flat bed, in closed form
// (elastic_catenary.h).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "elastic_catenary.h"
#include "example_run.h"

namespace {

using pelhor::test::find_line;
using pelhor::test::ProgramFolder;
using pelhor::test::table_row;

// The chain of spread4.pel: 800 m, 1.0 kN/m in water, EA = 1.0E8 kN/m2 x pi/4 x 0.1^2 m2, 100 m from
// the fairlead down to the anchor, friction 1.0 on the bed.
const std::vector<pelhor::test::Segment> chain = {{800.0, 1.0, 1.0e8 * std::numbers::pi / 4 * 0.01}};
constexpr double depth = 100.0, friction = 1.0;

struct Catenary {
    double distance, tension;
};

// The distance fairlead to anchor and the top tension of the chain at a horizontal tension h (kN).
Catenary line_at(double h) {
    const double t = pelhor::test::top_tension(h, depth, chain);
    return {pelhor::test::hang(t, h, chain, friction).distance, t};
}

// The horizontal tension at a given distance (the distance grows with h).
double horizontal_at(double distance) {
    double lo = 1.0, hi = 4000.0;
    for (int i = 0; i < 60; ++i) {
        const double h = 0.5 * (lo + hi);
        (line_at(h).distance > distance ? hi : lo) = h;
    }
    return 0.5 * (lo + hi);
}

TEST(BargeRestoring, TheSweepToTenMetresStaysInsideTheLineTable) {
    // 10 m towards 315 degrees, straight away from line 2's anchor (the line runs at 135 degrees from its
    // fairlead): line 2 ends 10 m further from its anchor than at its 800 kN pretension, near 2590 kN;
    // the restoring force is the sum of the four lines' horizontal tensions towards their anchors.
    struct Fairlead { double x, y, alfa; };
    const Fairlead lines[] = {{40, 10, 45}, {-40, 10, 135}, {-40, -10, 225}, {40, -10, 315}};
    double lo = 1.0, hi = 800.0;
    for (int i = 0; i < 60; ++i) {
        const double h = 0.5 * (lo + hi);
        (line_at(h).tension > 800.0 ? hi : lo) = h;
    }
    const double start = line_at(0.5 * (lo + hi)).distance;
    const double rad = std::numbers::pi / 180.0, ux = std::cos(315 * rad), uy = std::sin(315 * rad);
    double force = 0.0, largest = 0.0;
    for (const auto& l : lines) {
        const double ax = l.x + start * std::cos(l.alfa * rad), ay = l.y + start * std::sin(l.alfa * rad);
        const double dx = ax - (l.x + 10.0 * ux), dy = ay - (l.y + 10.0 * uy), d = std::hypot(dx, dy);
        const double h = horizontal_at(d);
        force += h * (dx * ux + dy * uy) / d;
        largest = std::max(largest, line_at(h).tension);
    }

    ProgramFolder dir;
    dir.copy_from_source("examples/spread4.pel");
    dir.write("PELHOR.INP", pelhor::test::answer_text({"@BATCH ON", "n", "3", "REPORT.DAT", "n", "Barge sweep", "/",
                                                       "READ SYSTEM", "MOORING SYSTEM", "spread4.pel", "0",
                                                       "MOORING SYSTEM COMPUTATION", "NO", "RESTORING FORCE/MOMENT",
                                                       "NO", "315", "/", "YES", "NO", "NO", "99"}));
    const auto outcome = dir.run({"-L"});
    ASSERT_EQ(outcome.status, 0);
    const auto report = dir.lines("REPORT.DAT"), listing = dir.lines("PELHOR.LIS");
    EXPECT_EQ(find_line(listing, "exceeds max"), -1);
    const auto row = table_row(report, "* RESTORING FORCE *", 10.0);
    ASSERT_EQ(row.size(), 6u);
    EXPECT_NEAR(row[1], force, 0.005 * std::fabs(force));
    EXPECT_NEAR(row[4], largest, 0.005 * largest);
    EXPECT_EQ(row[5], 2.0);
}

}  // namespace

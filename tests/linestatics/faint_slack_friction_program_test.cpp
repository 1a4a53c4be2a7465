// A whole-program run of COMPUTATION OF LINE DATA on a buoyed line on a level bed with friction, in a
// faint current, nearer in than its table's first row: the line no longer has any horizontal tension,
// and in 0.01 m/s it must lie as in still water, the rope hanging straight down from the fairlead to the
// bed and the slack it no longer spans gathered on the bed.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "buoyed_line_fixture.h"
#include "characteristic_rows.h"
#include "current_test_line.h"
#include "slack_gathered.h"

namespace {

using pelhor::test::CurrentTestLine;
using pelhor::test::ProgramFolder;
using pelhor::test::typed_distance;
using pelhor::test::value;

// The program laid this line in 0.01 m/s leaning away from its anchor, its rope touching down some 900 m
// behind the fairlead and lying back on the bed to the buoy, with 12 kN of horizontal tension held there
// by the rope's friction 0.6 x 0.05 kN/m over the 400 m it lies back (77.51 kN at 1000 m; 67.17 kN
// with 1.66 kN horizontal at 2345.66 m), and refused 100 m. Without friction it gives the hand figure.
TEST(FaintSlackFrictionProgram, FaintCurrentHangsTheRopeStraightDownAsInStillWater) {
    // chain_buoy_rope (slack_gathered.h) with friction 0.6
    const CurrentTestLine line = pelhor::test::chain_buoy_rope(0.6);
    const double hand = pelhor::test::hanging_straight_down(line);
    ASSERT_NEAR(hand, 65.50, 0.005);
    // each distance a run of its own: a refusal ends the run's answers
    for (const double x : {100.0, 1000.0, 2345.66}) {
        const std::string typed = typed_distance(x);
        SCOPED_TRACE(typed);
        ProgramFolder dir;
        pelhor::test::single_line(dir, pelhor::test::current_test_system(line),
                                  pelhor::test::line_data_answers({typed}), pelhor::test::uniform_current("0.01", "0"));
        const auto report = dir.lines("REPORT.DAT");
        EXPECT_NEAR(value(report, "Horizontal distance to anchor", 0), x, 0.005);
        EXPECT_NEAR(value(report, "Line tension", 0), hand, pelhor::test::tolerance(hand));
        EXPECT_NEAR(value(report, "Horizontal component of tension", 0), 0.0, 0.05);
        EXPECT_NEAR(value(report, "Tension at anchor", 0), 0.0, 0.05);
    }
}

// The rope hanging from the fairlead of chain_buoy_rope in a uniform current of `speed` m/s running in
// its plane, leaving the bed with no tension: along the load on it everywhere, so straight, at the angle
// phi from the vertical where the weight's pull across it, w sin phi, meets the drag across it,
// q_n (v cos phi)^2 (q_n = rho/2 d cdn); its tension grows up the rope by the weight and the drag along
// it, a = w cos phi + q_t (v sin phi)^2, a metre, and its unstretched length L stretches under that
// (EA = E pi d^2 / 4) to span the fairlead's height: (L + a L^2 / (2 EA)) cos phi = height. The
// fairlead's pull a L, its horizontal part a L sin phi.
struct HandLeg {
    double top, horizontal;
};
HandLeg rope_along_its_load(const CurrentTestLine& line, double speed) {
    const auto& rope = line.segments.back();
    const double v2 = speed * speed, w = rope.weight;
    const double qn = 0.5 * 1.025 * rope.dia * rope.cdn * v2, qt = 0.5 * 1.025 * rope.dia * rope.cdl * v2;
    // sin phi = (qn / w) cos^2 phi: in c2 = cos^2 phi, (qn / w)^2 c2^2 + c2 - 1 = 0
    const double k = (qn / w) * (qn / w);
    const double c2 = k > 0 ? (-1.0 + std::sqrt(1.0 + 4.0 * k)) / (2.0 * k) : 1.0;
    const double c = std::sqrt(c2), s = std::sqrt(1.0 - c2);
    const double a = w * c + qt * s * s;
    const double ea = std::stod(rope.emod) * pelhor::test::PI / 4 * rope.dia * rope.dia;
    const double span = (line.anchor - line.fairlead) / c;
    const double L = (-1.0 + std::sqrt(1.0 + 2.0 * a / ea * span)) / (a / ea);
    return {a * L, a * L * s};
}

// The same line in 0.1 and 0.5 m/s towards the anchor, nearer in than its table: the rope from the
// fairlead leaves the bed without tension, leaning as the drag takes it, the slack gathered on the bed
// and the loop over the buoy held by the bed's friction: the fairlead carries the rope's weight and the
// drag on it only (by hand, rope_along_its_load), at every distance nearer in. (The program gave 77.56
// and 78.80 kN at 1000 m: the rope run on behind the fairlead and held there by its friction.)
TEST(FaintSlackFrictionProgram, CurrentLeansTheRopeFromTheFairleadWithItsSlackOnTheBed) {
    const CurrentTestLine line = pelhor::test::chain_buoy_rope(0.6);
    struct Case {
        const char* speed;
        double x;
    };
    for (const Case c : {Case{"0.1", 1000.0}, Case{"0.5", 1000.0}, Case{"0.5", 2345.66}}) {
        const HandLeg hand = rope_along_its_load(line, std::stod(c.speed));
        const std::string typed = typed_distance(c.x);
        SCOPED_TRACE(std::string(c.speed) + " m/s, " + typed);
        ProgramFolder dir;
        pelhor::test::single_line(dir, pelhor::test::current_test_system(line),
                                  pelhor::test::line_data_answers({typed}), pelhor::test::uniform_current(c.speed, "0"));
        const auto report = dir.lines("REPORT.DAT");
        EXPECT_NEAR(value(report, "Horizontal distance to anchor", 0), c.x, 0.005);
        EXPECT_NEAR(value(report, "Line tension", 0), hand.top, 0.02);
        EXPECT_NEAR(value(report, "Horizontal component of tension", 0), hand.horizontal, 0.02);
        EXPECT_NEAR(value(report, "Tension at anchor", 0), 0.0, 0.005);
    }
}

// The program keeps a line's least line between the questions asked of it (the table's first row, and
// every distance nearer in lies as it does). A current defined anew in the same run is another line:
// 0.5, 0.1 and 0.01 m/s one after the other, each with its table and its distances 1000 m and 2345.66 m
// nearer in, each against its own hand figure, the rope's weight and drag (rope_along_its_load): the
// least line's tension at the table's first row and at each distance. (A least line kept from the
// current before started the 0.1 m/s table at 70.9 kN, where the rope carries 65.50.)
TEST(FaintSlackFrictionProgram, EachCurrentOfOneRunLeansTheRopeAsItsOwnDragDoes) {
    const CurrentTestLine line = pelhor::test::chain_buoy_rope(0.6);
    const std::vector<std::string> speeds{"0.5", "0.1", "0.01"};
    const std::vector<std::string> distances{"1000.00", "2345.66"};
    std::vector<std::string> then;
    for (std::size_t k = 0; k < speeds.size(); ++k) {
        if (k > 0) {
            then.insert(then.end(), {"SYSTEM", "DEFINE ENVIRONMENT", "Current"});
            for (const auto& a : pelhor::test::uniform_current(speeds[k], "0")) then.push_back(a);
            then.insert(then.end(), {"Return", "n", "SINGLE LINE COMPUTATION", "/", "/"});
        }
        then.insert(then.end(), {"CHARACTERISTICS", "YES", "YES", "NO", "NO"});
        auto asked = pelhor::test::line_data_answers(distances);
        asked.pop_back();  // (the run goes on)
        then.insert(then.end(), asked.begin(), asked.end());
    }
    then.emplace_back("Terminate");
    ProgramFolder dir;
    pelhor::test::single_line(dir, pelhor::test::current_test_system(line), then,
                              pelhor::test::uniform_current(speeds[0], "0"), pelhor::test::long_run());
    const auto report = dir.lines("REPORT.DAT");
    const std::string title = "         * LINE CHARACTERISTICS OF LINE NUMBER:   1 *";
    int table = -1;
    for (std::size_t k = 0; k < speeds.size(); ++k) {
        const HandLeg hand = rope_along_its_load(line, std::stod(speeds[k]));
        SCOPED_TRACE(speeds[k] + " m/s");
        table = pelhor::test::index_of(report, title, table + 1);
        ASSERT_GE(table, 0);
        const auto rows = pelhor::test::characteristic_rows({report.begin() + table, report.end()});
        ASSERT_FALSE(rows.empty());
        // (printed to a tenth of a kilonewton, at or just above the least)
        EXPECT_NEAR(rows[0][1], hand.top, 0.15);
        for (std::size_t d = 0; d < distances.size(); ++d) {
            SCOPED_TRACE(distances[d]);
            const int n = static_cast<int>(k * distances.size() + d);
            EXPECT_NEAR(value(report, "Horizontal distance to anchor", n), std::stod(distances[d]), 0.005);
            EXPECT_NEAR(value(report, "Line tension", n), hand.top, 0.02);
            EXPECT_NEAR(value(report, "Horizontal component of tension", n), hand.horizontal, 0.02);
        }
    }
}

}  // namespace

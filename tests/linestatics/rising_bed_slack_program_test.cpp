// Whole-program runs of COMPUTATION OF LINE DATA (`pelhor -L`) on buoyed lines on frictionless beds
// rising towards the fairlead: a stretch without tension on such a bed slides down to the anchor (the
// bed's low end) and lies piled there, in still water and in a current alike; a line the current sweeps
// back comes down to the bed behind the anchor or leaves its pile there. Nothing pushes.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "../support/friction_line.h"
#include "../support/piled_line.h"
#include "../support/relaxed_line.h"
#include "buoyed_line_fixture.h"
#include "characteristic_rows.h"
#include "current_test_line.h"
#include "program_run.h"

namespace {

using pelhor::test::CurrentTestLine;
using pelhor::test::ProgramFolder;
using pelhor::test::single_line;
using pelhor::test::value;

// 34.9 m of wire, a 6.1 kN buoy and 59.9 m of rope, from an anchor 66.35 m deep to a fairlead 21.11 m
// deep, on a frictionless bed rising `slope` degrees towards the fairlead
CurrentTestLine short_line(double slope) {
    return {{{34.9, 0.0732, "1.0E8", 0.311, 0.8, 1.2, 0.1, 0.0}, {59.9, 0.1667, "5.0E6", 0.024, 0.25, 1.2, 0.1, -6.1}},
            slope, 21.11, 66.35};
}

// COMPUTATION OF LINE DATA of `line` by each of `distances` (as typed), in `current` (none: still
// water), then its characteristic table: the report.
std::vector<std::string> by_distances(const CurrentTestLine& line, const std::vector<std::string>& distances,
                                      const std::vector<std::string>& current = {}) {
    ProgramFolder dir;
    single_line(dir, pelhor::test::current_test_system(line), pelhor::test::line_data_answers(distances, {}, true),
                current);
    return dir.lines("REPORT.DAT");
}

// The figures of the n-th line data of `report` against the reference line `ref`, to the printed 0.01
// (kN, m) and `mesh` kN for the program's own steps.
void expect_line(const std::vector<std::string>& report, int n, const pelhor::test::PiledLine& ref, double mesh,
                 const std::string& what) {
    SCOPED_TRACE(what);
    ASSERT_TRUE(ref.found);
    EXPECT_NEAR(value(report, "Line tension", n), ref.top, 0.005 + mesh);
    EXPECT_NEAR(value(report, "Horizontal component of tension", n), ref.horizontal, 0.005 + mesh);
    EXPECT_NEAR(value(report, "Tension at anchor", n), ref.anchor, 0.005 + mesh);
    EXPECT_NEAR(value(report, "Length on seabed", n), ref.on_bed, 0.005 + 0.01);
}

}  // namespace

TEST(RisingBedSlackProgram, LineSweptBackOnAFrictionlessRisingBedLiesAsItsSlackSlidesToTheAnchor) {
    // The short line in 1 m/s from the fairlead towards the anchor on beds rising 1 and 3 degrees: the
    // drag sweeps its wire back so far that it would come down to the bed heading away from the anchor.
    // Up the bed nothing takes tension off, and a stretch without tension slides down the bed: nearest
    // in the wire comes down behind the anchor pulling down the bed and lies up the bed to the anchor;
    // farther out its slack lies piled behind the anchor or at it, the wire leaving its pile with no
    // tension, or coming down in front of the anchor pulling w sin a times its length on the bed.
    // Against the line of no links so laid (piled_line.h: slid_to_anchor), to the printed 0.01 and 0.005
    // kN for the program's own mesh in 1 m/s. The program used to lay the wire straight back to the
    // anchor pushing: 1.21 kN at 55 m on 3 degrees (the line so laid: 3.05 kN), its table starting at
    // 1.2 kN at 53.38 m. Where that line leaves slack piled behind the anchor or at it, nothing on the
    // frictionless bed holds the pile: the wire lies folded, down the bed from where the line comes down
    // to a turn with no tension and back up to the anchor, hanging on it (friction_line.h:
    // folded_at_anchor_in_current). The program used to lay the pile: 3.05 kN at 55 m on 1 degree, 3.07
    // and 3.1 kN at 50 and 64 m on 3 degrees (now 3.07, 3.10 and 3.16).
    struct Case {
        double slope;
        std::vector<std::string> distances;
    };
    const Case cases[] = {{1.0, {"44.0", "55.0", "70.0"}}, {3.0, {"42.0", "50.0", "64.0"}}};
    std::vector<double> quoted;  // the references' tensions on 3 degrees, which the guide quotes
    for (const Case& c : cases) {
        const CurrentTestLine line = short_line(c.slope);
        const auto report = by_distances(line, c.distances, pelhor::test::uniform_current("1.0", "0"));
        for (std::size_t k = 0; k < c.distances.size(); ++k) {
            const double x = std::stod(c.distances[k]);
            const auto setting = pelhor::test::relaxed_setting(line, x, 1.0);
            auto ref = pelhor::test::slid_to_anchor(setting, -1.0, 0.25);
            if (ref.found && ref.pile > 0.0) {
                // the pull up the bed where the line leaves the wire: below the wire's weight down the bed
                const auto folded = pelhor::test::folded_at_anchor_in_current(setting, {-1.0, 0.0}, 1.0e-5,
                                                                              0.311 * 34.9 * std::sin(setting.slope),
                                                                              false, 40, 0.25);
                ASSERT_EQ(folded.size(), 1u) << c.slope << " deg, " << c.distances[k] << " m";
                const pelhor::test::FrictionLine& f = folded.front();
                EXPECT_GT(f.turned, 0.0);
                ref = pelhor::test::PiledLine{true, f.top, f.horizontal, f.vertical, 0.0, 0.0, f.on_bed + f.middle,
                                              x, x, f.anchor};
            }
            if (c.slope == 3.0) quoted.push_back(ref.top);
            EXPECT_NEAR(value(report, "Horizontal distance to anchor", static_cast<int>(k)), x, 0.005);
            expect_line(report, static_cast<int>(k), ref, 0.005,
                        std::to_string(c.slope) + " deg, " + c.distances[k] + " m");
            EXPECT_GE(value(report, "Tension at anchor", static_cast<int>(k)), 0.0);
        }
        // the table starts at the least tension: the wire coming down behind the anchor, nearest in
        const auto rows = pelhor::test::characteristic_rows(report);
        ASSERT_FALSE(rows.empty());
        const auto first =
            pelhor::test::slid_to_anchor(pelhor::test::relaxed_setting(line, rows[0][0], 1.0), -1.0, 0.25);
        ASSERT_TRUE(first.found) << c.slope;
        EXPECT_NEAR(rows[0][1], first.top, 0.05 + 0.005) << c.slope;
        EXPECT_NEAR(rows[0][6], first.anchor, 0.05 + 0.005) << c.slope;
    }
    ASSERT_EQ(quoted.size(), 3u);
    char text[160];
    std::snprintf(text, sizeof text, "as the line of no links so laid gives them (%.3f, %.3f and %.3f kN)", quoted[0],
                  quoted[1], quoted[2]);
    EXPECT_NE(pelhor::test::joined_text(pelhor::test::file_text(std::filesystem::path(PELHOR_SOURCE_DIR) / "docs" /
                                                                   "limitations.md"))
                  .find(text),
              std::string::npos)
        << text;
}

TEST(RisingBedSlackProgram, InStillWaterAndAFaintCurrentTheStretchWithoutTensionSlidesDownToTheAnchor) {
    // In still water the short line on the bed rising 3 degrees runs out of tension on its wire before
    // the anchor, and a chain of three segments under a buoy (2322.8 m from an anchor 1229.97 m deep to
    // a fairlead 15.34 m deep, the bed rising 3.78 degrees) runs out of it 1000 m before: the rest slides
    // down the bed and lies piled at the anchor. Against the line of no links so laid, and for the short
    // line the line of 0.25 m links too (which piles its slack nodes at the anchor: 1.0743 and
    // 1.0980 kN). The program used to lay the slack straight along the bed: 1.06 and 1.1 kN for the
    // short line, 589.0 kN for the chain (725.88 here). In 0.01 m/s in the plane each is the line in
    // still water to 0.05 kN.
    const CurrentTestLine short_one = short_line(3.0);
    const CurrentTestLine chains{{{492.3, 0.10, "1.0E8", 1.60, 0.87, 2.4, 1.15, 0.0},
                                  {668.7, 0.10, "1.0E8", 1.60, 0.87, 2.4, 1.15, 0.0},
                                  {621.8, 0.10, "1.0E8", 1.60, 0.87, 2.4, 1.15, 0.0},
                                  {540.0, 0.08, "1.0E8", 0.30, 0.80, 1.2, 0.10, -525.8}},
                                 3.78, 15.34, 1229.97};
    struct Case {
        const CurrentTestLine* line;
        std::vector<std::string> distances;
        double step;  // of the reference's walk (m)
    };
    const Case cases[] = {{&short_one, {"46.0", "55.0"}, 0.1}, {&chains, {"1185.31"}, 1.0}};
    for (const Case& c : cases) {
        const auto still = by_distances(*c.line, c.distances);
        const auto faint = by_distances(*c.line, c.distances, pelhor::test::uniform_current("0.01", "0"));
        for (std::size_t k = 0; k < c.distances.size(); ++k) {
            const int n = static_cast<int>(k);
            const double x = std::stod(c.distances[k]);
            const auto ref = pelhor::test::slid_to_anchor(pelhor::test::relaxed_setting(*c.line, x, 0.25), 0.0, c.step);
            ASSERT_TRUE(ref.found) << c.distances[k];
            EXPECT_GT(ref.pile, 0.0) << c.distances[k];
            expect_line(still, n, ref, 0.0, c.distances[k] + " m in still water");
            EXPECT_NEAR(value(faint, "Line tension", n), value(still, "Line tension", n), 0.05) << c.distances[k];
            EXPECT_NEAR(value(faint, "Length on seabed", n), value(still, "Length on seabed", n), 0.1) << c.distances[k];
        }
    }
    for (const double x : {46.0, 55.0}) {
        const pelhor::test::RelaxedSetting g = pelhor::test::relaxed_setting(short_one, x, 0.25);
        const auto links = pelhor::test::relaxed_minima(g);
        ASSERT_FALSE(links.empty()) << x;
        EXPECT_NEAR(pelhor::test::slid_to_anchor(g, 0.0).top, links.front().top, 0.002) << x;
    }
}

// Whole-program runs of COMPUTATION OF LINE DATA (`pelhor -L`) on a buoyed chain that the catenary
// method hands to the finite-element cable model in a current (a rigid segment at the fairlead, the
// chain coming down to the bed above its buoy): the cable model lays the chain on the bed as the
// catenary method does, the bed sheltering what lies on it from the current.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "../model/test_support.h"
#include "../support/relaxed_line.h"
#include "buoyed_line_fixture.h"
#include "cable_model_chain.h"
#include "characteristic_rows.h"
#include "laid_twice.h"
#include "program_run.h"

namespace {

using pelhor::test::cable_model_chain;
using pelhor::test::profile_points;
using pelhor::test::ProgramFolder;
using pelhor::test::single_line;
using pelhor::test::value;

// The chain as the line of links takes it (relaxed_line.h): 250 m at the anchor, the buoy of 60 kN
// (its drag coefficient 1 kN/(m/s)^2, as the system file gives it) and 260 m above it to a fairlead 10 m
// deep, the rigid top taken as chain like the cable model takes it; or, `above_water`, 250 m above it to
// a fairlead 5 m above the water, its top 5 m in air (their weight in air, 1.2 / 0.87 kN/m, and no drag).
// Drag factors 0.5 rho d cd of the file's cdn 2.4 and cdl 1.15; links of 0.5 m.
pelhor::test::RelaxedSetting chain_of_links(double distance, bool above_water) {
    const double ea = 1.0e8 * pelhor::test::PI / 4 * 0.076 * 0.076;
    const double across = 0.5 * 1.025 * 0.076 * 2.4, along = 0.5 * 1.025 * 0.076 * 1.15;
    pelhor::test::RelaxedSetting g;
    g.segments = {{250.0, 1.2, ea, 0.0, across, along, 0.0}};
    if (above_water) {
        g.segments.push_back({245.0, 1.2, ea, -60.0, across, along, 1.0});
        g.segments.push_back({5.0, 1.2 / 0.87, ea});
    } else {
        g.segments.push_back({260.0, 1.2, ea, -60.0, across, along, 1.0});
    }
    g.anchor_depth = 120.0;
    g.fairlead_depth = above_water ? -5.0 : 10.0;
    g.distance = distance;
    g.link = 0.5;
    return g;
}

TEST(CableModelBedProgram, BuoyedChainInACurrentIsTheLineOfLinksWhoseStretchOnTheBedTakesNoDrag) {
    // The chain with its rigid top, or from a fairlead above the water, in a current in its plane, lying
    // on the bed on both sides of its buoy, against the line of links relaxed in the same current
    // (relaxed_line.h), which, like the catenary method, gives what lies on the bed no drag: within the
    // guide's 0.1 kN at the fairlead and at the anchor, whatever the drawing's elements. The cable model
    // used to load the chain on the bed with the drag too: 137.18 kN (0.06 kN at the anchor) at 380 m in
    // 0.5 m/s towards the anchor, where the links give 136.32 kN (3.05 kN), 152.58 kN (15.73 kN) at 420
    // m, where they give 151.99 kN (18.90 kN), and from above the water 162.74 kN (7.16 kN) at 380 m,
    // where they give 162.15 kN (10.14 kN); in 0.5 m/s towards the fairlead 135.75 kN (8.60 kN) at 380 m,
    // where they give 136.20 kN (5.45 kN). While the element where the chain leaves the bed hung from its
    // end on the bed, it gave 142.20 kN at 400 m and 146.05 kN at 410 m in 1 m/s, 0.13-0.15 kN above the links.
    struct Case {
        const char* speed;
        const char* direction;  // degrees; 0 from the fairlead towards the anchor
        double distance;
        std::vector<int> nel;   // the drawing's elements of the segments
        bool above_water;       // the fairlead 5 m above the water, no rigid top
    };
    // guide: the limits of the catenary route give the line at 380 m in 0.5 m/s
    EXPECT_NE(pelhor::test::joined_text(pelhor::test::file_text(std::filesystem::path(PELHOR_SOURCE_DIR) / "docs" /
                                                                "limitations.md"))
                  .find("in 0.5 m/s in its plane carries 136.32 kN (3.05 kN at the anchor) at 380 m where the line of "
                        "links gives 136.32 kN (3.05 kN), and 151.99 kN (18.90 kN) at 420 m where they give 151.99 kN "
                        "(18.90 kN)"),
              std::string::npos);
    const Case cases[] = {{"0.5", "0", 380.0, {2, 3, 1}, false},
                          {"0.5", "0", 420.0, {40, 80, 4}, false},
                          {"1.0", "0", 400.0, {2, 3, 1}, false},
                          {"1.0", "0", 410.0, {40, 80, 4}, false},
                          {"1.0", "0", 420.0, {2, 3, 1}, false},
                          {"0.5", "180", 380.0, {2, 3, 1}, false},
                          {"0.5", "180", 420.0, {40, 80, 4}, false},
                          {"0.5", "0", 380.0, {2, 3}, true}};
    for (const auto& c : cases) {
        const double speed = std::stod(c.speed), towards_fairlead = std::string(c.direction) == "180" ? 1.0 : -1.0;
        char name[64];
        std::snprintf(name, sizeof name, "%s m/s towards %s degrees at %.0f m%s", c.speed, c.direction, c.distance,
                      c.above_water ? ", fairlead above the water" : "");
        SCOPED_TRACE(name);
        const auto g = chain_of_links(c.distance, c.above_water);
        const auto still = pelhor::test::relax_line(g, pelhor::test::starting_shapes(g).front());
        ASSERT_TRUE(still.converged && still.stable);
        const auto links = pelhor::test::relax_in_current(g, {towards_fairlead * speed, 0.0}, still.nodes, 20);
        ASSERT_TRUE(links.line.converged);
        ASSERT_EQ(links.slack_on_bed, 0);
        if (c.above_water) {  // the links' top 5 m are those in air: their lowest node at the surface
            int count = 0;
            const auto joints = pelhor::test::relaxed_joints(g, count);
            ASSERT_NEAR(links.line.nodes[static_cast<std::size_t>(joints[2])][1], 0.0, 0.05);
        }
        ProgramFolder dir;
        single_line(dir, cable_model_chain(c.nel, c.above_water ? "-5.0" : "10.0", !c.above_water),
                    pelhor::test::line_data_answers({std::to_string(c.distance)}),
                    pelhor::test::uniform_current(c.speed, c.direction));
        const auto report = dir.lines("REPORT.DAT");
        EXPECT_NEAR(value(report, "Line tension", 0), links.line.top, 0.1);
        EXPECT_NEAR(value(report, "Tension at anchor", 0), links.line.anchor, 0.1);
        // as the guide gives them, the links' to the printed digit. While the element where the chain
        // leaves the bed hung from its end on the bed, the 3 m elements gave 136.28 kN (3.02 kN) at 380 m,
        // 0.04 kN below the links (136.317 kN) where the chain leaves the bed at the anchor's low tension,
        // and 151.98 kN (18.91 kN) at 420 m.
        if (&c == &cases[0]) {
            EXPECT_NEAR(value(report, "Line tension", 0), 136.32, 0.005);
            EXPECT_NEAR(value(report, "Tension at anchor", 0), 3.05, 0.005);
        }
        if (&c == &cases[1]) {
            EXPECT_NEAR(value(report, "Line tension", 0), 151.99, 0.005);
            EXPECT_NEAR(value(report, "Tension at anchor", 0), 18.90, 0.005);
        }
    }
}

TEST(CableModelBedProgram, BuoyedChainLiesOnTheBedNotSunkIntoItAsTheCatenaryLaidTwice) {
    // The chain with its rigid top in 0.01 m/s, lying on the bed on both sides of its buoy, against the
    // own elastic catenary laid twice in still water (laid_twice.h, the upper chain 260 m long): the
    // fairlead and anchor tensions within 0.02 kN, the length on the bed within 0.01 m, and every node of
    // the printed profile at most the anchor's 120 m deep (printed to 0.01 m), the nodes on the bed at it.
    // The bed's springs used to let each node on the bed sink half the chain's diameter, 3.8 cm (120.04 m
    // printed), which lowered the line there and put 1.2 kN/m x 3.8 cm on the fairlead: 136.26 kN (4.25
    // kN, 346.51 m on the bed) at 380 m and 152.31 kN (20.33 kN, 334.22 m) at 420 m. At 357.29 m, where the
    // chain at the anchor has little tension left and leaves the bed within an element, that element
    // hung from its end on the bed: 132.00 kN (0.46 kN) against the catenary's 132.59 kN.
    const pelhor::test::LaidSegment lower{250.0, 1.2, 1.0e8 * pelhor::test::PI / 4 * 0.076 * 0.076};
    const pelhor::test::LaidSegment upper{260.0, 1.2, 1.0e8 * pelhor::test::PI / 4 * 0.076 * 0.076};
    for (const char* distance : {"357.29", "380", "420"}) {
        SCOPED_TRACE(distance);
        const auto ref = pelhor::test::lay_twice_on_bed(std::stod(distance), 110.0, lower, upper, 60.0, 0.0, 0.0);
        ASSERT_TRUE(ref.valid);
        ProgramFolder dir;
        single_line(dir, cable_model_chain({4, 6, 1}, "10.0", true),
                    {"COMPUTATION OF LINE DATA", "2", distance, "YES", "YES", "NO", "NO", "NO", "Return", "Terminate"},
                    pelhor::test::uniform_current("0.01", "0"));
        const auto report = dir.lines("REPORT.DAT");
        EXPECT_NEAR(value(report, "Line tension", 0), ref.top, 0.02);
        EXPECT_NEAR(value(report, "Tension at anchor", 0), ref.anchor, 0.02);
        // To 0.01 m. It was measured by the chords between the nodes, which the sag of the elements on the
        // bed under what is left of their load shortens: at 357.29 m, where the chain on the bed has 0.61 kN
        // left, 349.45 m (349.48 and 349.42 m on elements of 2 and 4 m) against the catenary's 349.51 m.
        EXPECT_NEAR(value(report, "Length on seabed", 0), ref.grounded, 0.01);
        // As the catenary laid twice gives them, to the printed digit, at 357.29 m too, where the chain on
        // the bed has 0.61 kN left: the elements on the bed, keeping a hundredth of their load, sagged
        // between their nodes by as much as their chords fell short, which the hanging spans made up:
        // 132.60 kN (0.62 kN) and 349.50 m on the bed against 132.593 kN (0.613 kN) and 349.507 m.
        EXPECT_NEAR(value(report, "Line tension", 0), ref.top, 0.005);
        EXPECT_NEAR(value(report, "Tension at anchor", 0), ref.anchor, 0.005);
        EXPECT_NEAR(value(report, "Length on seabed", 0), ref.grounded, 0.005);
        const auto points = profile_points(dir.lines("PELHOR.LIS"), 0);
        ASSERT_EQ(points.size(), 12u);
        int on_bed = 0;
        for (const auto& p : points) {
            EXPECT_LE(p[1], 120.005) << p[0];
            if (p[1] > 119.995) ++on_bed;
        }
        EXPECT_GE(on_bed, 6);  // the anchor and the drawing's nodes on both sides of the buoy's arc
    }
}

TEST(CableModelBedProgram, BuoyedChainInAStrongCurrentIsGivenWhereTheBedLetItSinkAndFailed) {
    // The chain with its rigid top at 390 m in 1 m/s in its plane towards the anchor, lying on the bed on
    // both sides of its buoy with 2 kN left at the anchor: against the line of links relaxed in the same
    // current (relaxed_line.h), within 0.1 kN at the fairlead and at the anchor. While the bed's springs
    // let the chain on it sink half its diameter, the cable model found no line there ("Computation of
    // cable configuration failed") and COMPUTATION OF LINE DATA gave none.
    const auto g = chain_of_links(390.0, false);
    const auto still = pelhor::test::relax_line(g, pelhor::test::starting_shapes(g).front());
    ASSERT_TRUE(still.converged && still.stable);
    const auto links = pelhor::test::relax_in_current(g, {-1.0, 0.0}, still.nodes, 20);
    ASSERT_TRUE(links.line.converged);
    ASSERT_EQ(links.slack_on_bed, 0);
    ProgramFolder dir;
    single_line(dir, cable_model_chain({2, 3, 1}, "10.0", true), pelhor::test::line_data_answers({"390"}),
                pelhor::test::uniform_current("1.0", "0"));
    const auto report = dir.lines("REPORT.DAT");
    EXPECT_NEAR(value(report, "Horizontal distance to anchor", 0), 390.0, 0.005);
    EXPECT_NEAR(value(report, "Line tension", 0), links.line.top, 0.1);
    EXPECT_NEAR(value(report, "Tension at anchor", 0), links.line.anchor, 0.1);
}

TEST(CableModelBedProgram, BuoyedChainsTableInAStrongCurrentStartsAtItsLeastTensionWithALine) {
    // The chain with its rigid top in 1 m/s in its plane towards the anchor: its characteristic table
    // from 132 kN, which no line carries there (the drag on the hanging chain adds some 5 kN to the 132
    // kN of the weight over the height), raised by 5 % to 138.6 kN, where the chain lies on the bed on
    // both sides of its buoy with 1.3 kN left at the anchor, as in 0.5 m/s. Each row against the line of
    // links relaxed in the same current at the row's distance (relaxed_line.h): within 0.1 kN at the
    // fairlead and at the anchor, and the printed tenth. The search by tension used to step from its
    // first trial to a force with no line and give up there, and the table left out 138.6 kN too,
    // starting at 145.5 kN.
    ProgramFolder dir;
    single_line(dir, cable_model_chain({2, 3, 1}, "10.0", true), pelhor::test::line_data_answers({}, {}, true),
                pelhor::test::uniform_current("1.0", "0"));
    const auto rows = pelhor::test::characteristic_rows(dir.lines("REPORT.DAT"));
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_NEAR(rows[0][1], 138.6, 0.005);
    for (const auto& row : rows) {
        SCOPED_TRACE(row[0]);
        const auto g = chain_of_links(row[0], false);
        const auto still = pelhor::test::relax_line(g, pelhor::test::starting_shapes(g).front());
        ASSERT_TRUE(still.converged && still.stable);
        const auto links = pelhor::test::relax_in_current(g, {-1.0, 0.0}, still.nodes, 20);
        ASSERT_TRUE(links.line.converged);
        EXPECT_EQ(links.slack_on_bed, 0);
        EXPECT_NEAR(row[1], links.line.top, 0.1 + 0.05);
        EXPECT_NEAR(row[6], links.line.anchor, 0.1 + 0.05);
    }
}

}  // namespace

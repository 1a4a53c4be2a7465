// Whole-program runs of COMPUTATION OF LINE DATA (`pelhor -L`) on buoyed catenary lines that the
// catenary method hands to the finite-element cable model in a current (a rigid segment, or a fairlead
// above the water, where the line comes down to the bed above its buoy): the cable model meshes the
// line on its own, so that its answers do not move with the element counts the user gave for drawing.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "../model/test_support.h"
#include "buoyed_line_fixture.h"
#include "cable_model_chain.h"
#include "characteristic_rows.h"
#include "laid_twice.h"
#include "program_run.h"

namespace {

using pelhor::test::cable_model_chain;
using pelhor::test::characteristic_rows;
using pelhor::test::ProgramFolder;
using pelhor::test::single_line;
using pelhor::test::value;

// Line data of the line by each distance in `distances`, then by the tension `tension` (kN) where given,
// then its characteristic table, in the current `current`: the report's lines.
std::vector<std::string> asked(const std::string& system, const std::vector<std::string>& current,
                               const std::vector<std::string>& distances, const std::string& tension) {
    ProgramFolder dir;
    single_line(dir, system,
                pelhor::test::line_data_answers(
                    distances, tension.empty() ? std::vector<std::string>{} : std::vector<std::string>{tension}, true),
                current);
    return dir.lines("REPORT.DAT");
}

const std::vector<std::vector<int>> element_counts{{2, 3, 1}, {40, 80, 4}, {400, 900, 40}};

// The chain's segments as the laying reference takes them: EA = emod pi d^2 / 4.
const pelhor::test::LaidSegment lower_chain{250.0, 1.2, 1.0e8 * pelhor::test::PI / 4 * 0.076 * 0.076};
const pelhor::test::LaidSegment upper_chain{260.0, 1.2, 1.0e8 * pelhor::test::PI / 4 * 0.076 * 0.076};

TEST(CableModelMeshProgram, BuoyedChainWithARigidSegmentIsTheCatenaryLaidTwiceWhateverItsElementCounts) {
    // The chain with a rigid segment at the fairlead in 0.01 m/s, which the catenary method hands to the
    // cable model (which takes the rigid segment as catenary), lying on the bed on both sides of its buoy
    // at 380 and 420 m: against the own elastic catenary laid twice in still water (laid_twice.h, the
    // upper chain 260 m long): 136.22 and 152.27 kN at the fairlead, 4.24 and 20.30 kN at the anchor,
    // 346.54 and 334.25 m on the bed. The cable model's own elements of at most 3 m come within 0.1 kN
    // of the tensions and 0.2 m of the length on the bed. Its elements used to be a multiple of the
    // drawing's: at 380 m 134.91 kN with two, three and one elements and 136.11 kN with forty, eighty and
    // four; with 400, 900 and 40 it found no line.
    // guide: BUOY DATA gives the line at 380 m
    EXPECT_NE(pelhor::test::joined_text(pelhor::test::file_text(std::filesystem::path(PELHOR_SOURCE_DIR) / "docs" /
                                                                "file-formats.md"))
                  .find("in 0.01 m/s at 380 m carries 136.22 kN with 2, 3 and 1 elements and with 400, 900 and 40, "
                        "the catenary laid twice in still water 136.22 kN"),
              std::string::npos);
    const std::vector<std::string> negligible{"0.01", "0", "1", "0 0.01 0"};
    const std::array<double, 2> distances{380.0, 420.0};
    std::vector<std::vector<std::vector<double>>> tables;
    for (const auto& nel : element_counts) {
        SCOPED_TRACE(std::to_string(nel[0]) + " " + std::to_string(nel[1]) + " " + std::to_string(nel[2]) +
                     " elements");
        const auto report = asked(cable_model_chain(nel, "10.0", true), negligible, {"380", "420"}, "152.27");
        for (std::size_t k = 0; k < distances.size(); ++k) {
            const auto ref = pelhor::test::lay_twice_on_bed(distances[k], 110.0, lower_chain, upper_chain, 60.0, 0.0,
                                                            0.0);
            ASSERT_TRUE(ref.valid) << distances[k];
            const int n = static_cast<int>(k);
            EXPECT_NEAR(value(report, "Line tension", n), ref.top, 0.1) << distances[k];
            EXPECT_NEAR(value(report, "Tension at anchor", n), ref.anchor, 0.1) << distances[k];
            EXPECT_NEAR(value(report, "Length on seabed", n), ref.grounded, 0.2) << distances[k];
            // on the frictionless bed the anchor's pull is the top's less the weight times the height,
            // 1.2 kN/m x 110 m (the buoy's arc leaves the bed and comes back to it)
            EXPECT_NEAR(value(report, "Line tension", n) - value(report, "Tension at anchor", n), 132.0, 0.05)
                << distances[k];
        }
        // as the guide gives it; it gave 136.26 kN while the bed's springs let the chain on the bed sink
        // 3.8 cm into it, which put 1.2 kN/m x 3.8 cm on the fairlead, and 136.23 kN while the element
        // where the chain leaves the bed hung from its end on the bed (the catenary laid twice: 136.217)
        EXPECT_NEAR(value(report, "Line tension", 0), 136.22, 0.005);
        // asked by the reference's tension at 420 m (2 m a kN there), the line lies there to 0.2 m
        EXPECT_NEAR(value(report, "Horizontal distance to anchor", 2), 420.0, 0.2);
        tables.push_back(characteristic_rows(report));
        ASSERT_EQ(tables.back().size(), 5u);
    }
    // One table whatever the elements; each row lying twice on the bed as the reference lays it there
    // (tensions printed to 0.1 kN), but the first, at the least tension, where the chain at the anchor
    // runs out of tension: there the cable model's line is 0.60 kN below the reference's at 357.29 m (at
    // 357.17 m, 0.58 kN below, while the bed's springs let the chain sink 3.8 cm into it).
    EXPECT_EQ(tables[0], tables[1]);
    EXPECT_EQ(tables[0], tables[2]);
    int twice = 0;
    for (std::size_t r = 1; r < tables[0].size(); ++r) {
        const auto& row = tables[0][r];
        const auto ref = pelhor::test::lay_twice_on_bed(row[0], 110.0, lower_chain, upper_chain, 60.0, 0.0, 0.0);
        if (!ref.valid) continue;
        ++twice;
        EXPECT_NEAR(row[1], ref.top, 0.1 + 0.05) << row[0];
        EXPECT_NEAR(row[6], ref.anchor, 0.1 + 0.05) << row[0];
    }
    EXPECT_GE(twice, 2);
}

TEST(CableModelMeshProgram, BuoyedChainsInACurrentGiveOneAnswerWhateverTheirElementCounts) {
    // The chain lying on the bed on both sides of its buoy at 380 and 420 m, from a fairlead 5 m above
    // the water in 0.5 m/s in its plane, and with its rigid segment in 0.5 m/s at 45 degrees to its
    // plane: the cable model's line on its own mesh, one whatever the drawing elements, by distance, by
    // tension and in the characteristic table, its share of the current across the plane (H.tens_Y)
    // too. It used to be meshed on a multiple of the drawing's elements: from above the water at 380 m
    // 163.33 kN with two and three elements, 162.67 kN with forty and eighty and 162.07 kN with five and
    // seven (elements of about 2 m give 162.75 kN); at 45 degrees at 420 m 153.70 kN with two, three and
    // one, 153.35 kN with forty, eighty and four, and no line with 400, 900 and 40.
    struct Case {
        const char* name;
        const char* fairlead;
        bool rigid_top;
        std::vector<std::string> current;
        const char* tension;
        std::size_t counts;  // how many of element_counts (each row above the water takes a second)
    };
    const Case cases[] = {{"fairlead above the water", "-5.0", false, {"0.5", "0", "1", "0 0.5 0"}, "196.50", 2},
                          {"rigid segment at 45 degrees", "10.0", true, {"0.5", "45", "1", "0 0.5 45"}, "153.34", 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::vector<double>> answers;
        std::vector<std::vector<std::vector<double>>> tables;
        for (std::size_t k = 0; k < c.counts; ++k) {
            const auto& nel = element_counts[k];
            SCOPED_TRACE(std::to_string(nel[0]) + " " + std::to_string(nel[1]) + " elements");
            const auto report = asked(cable_model_chain(nel, c.fairlead, c.rigid_top), c.current, {"380", "420"},
                                      c.tension);
            std::vector<double> a;
            for (int n = 0; n < 3; ++n)
                for (const char* label : {"Line tension", "Tension at anchor", "Length on seabed",
                                          "Horizontal distance to anchor"})
                    a.push_back(value(report, label, n));
            for (const double v : a) EXPECT_FALSE(std::isnan(v));
            answers.push_back(a);
            tables.push_back(characteristic_rows(report));
            ASSERT_EQ(tables.back().size(), 5u);
        }
        for (std::size_t k = 1; k < answers.size(); ++k) {
            EXPECT_EQ(answers[0], answers[k]) << k;
            EXPECT_EQ(tables[0], tables[k]) << k;
        }
    }
}

}  // namespace

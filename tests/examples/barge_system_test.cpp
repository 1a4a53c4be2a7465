// The spread-moored barge of the main job on two less-travelled roads.
// MOORING SYSTEM TO FILE after the vessel has moved, read back with READ SYSTEM: the saved system is the
// system that was there. On the spread-moored barge of the main job (examples/spread4.pel, its vessel
// data and environment), moved 7.1 m north, 3.2 m west and turned 4.3 degrees: every line's anchor,
// the static mooring force and the equilibrium position are the same before the save and after the
// read. (The line directions written with five digits, 41.016 for 41.015990, read back 0.005 degrees
// off, and the lines placed by their tension read back on the inverse table look-up: the anchors moved
// by centimetres and the equilibrium by one in the last printed digit.)
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "example_run.h"

namespace {

using pelhor::test::all_numbers;
using pelhor::test::find_line;
using pelhor::test::ProgramFolder;

// The barge of the main job: spread4.pel with all data of barge.kor and the damping of
// barge_damping.kor; wind 15 m/s (ISO), a current of `speed` m/s towards `direction` and a JONSWAP sea,
// wind and waves towards north.
std::vector<std::string> barge_and_environment(const char* speed = "0.5", const char* direction = "0") {
    return {"@BATCH ON", "n", "3", "REPORT.DAT", "n", "Barge system", "/",
            "READ SYSTEM", "MOORING SYSTEM", "spread4.pel", "ALL DATA (as listed above)", "barge.kor", "n",
            "CURRENT AND DAMPING COEFFICIE", "barge_damping.kor", "n", "Return",
            "DEFINE ENVIRONMENT", "Wind", "I", "15", "10", "0", "Current", speed, direction, "0",
            "Wave", "JO", "3", "9", "/", "3.3", "/", "/", "0", "0", "Return", "n"};
}

void copy_barge(const ProgramFolder& dir) {
    for (const char* f : {"spread4.pel", "barge.kor", "barge_damping.kor"}) dir.copy_from_source(std::string("examples/") + f);
}

// Positioning system printout (to the report), static mooring force, and the equilibrium without moving
// there, from the SYSTEM menu back to it.
const std::vector<std::string> kLook = {"PRINT/DRAW/STORE SYSTEM", "POSITIONING SYSTEM PRINTOUT", "YES", "0",
                                        "  MOORING SYSTEM COMPUTATION", "NO",
                                        "STATIC FORCE FROM MOORING SYSTEM", "YES",
                                        "EQUILIBRIUM POSITION", "NO", "YES", "  SYSTEM"};

// What one look printed, from report line `from` on: per line its anchor (XG, YG), the mooring force
// row and the equilibrium row.
struct Look {
    std::vector<std::vector<double>> anchors;
    std::vector<std::vector<double>> lines;  // line, direction, tension, distance, XG, YG, winch run
    std::string force;
    std::vector<double> equilibrium;
    int end = -1;
};

Look look_at(const std::vector<std::string>& report, int from) {
    Look l;
    const int init = find_line(report, "LINE INITIALIZING DATA:", from);
    if (init < 0) return l;
    for (int k = init; k < init + 12 && k < static_cast<int>(report.size()); ++k) {
        const auto v = all_numbers(report[static_cast<std::size_t>(k)]);
        // line, direction, tension, distance, XG, YG, winch run ("*)" passed over)
        if (v.size() == 7) {
            l.anchors.push_back({v[0], v[4], v[5]});
            l.lines.push_back(v);
        }
    }
    const int force = find_line(report, "! Surge comp.!", init);
    if (force >= 0) l.force = report[static_cast<std::size_t>(force + 3)];
    const int eq = find_line(report, "* EQUILIBRIUM POSITION *", init);
    if (eq >= 0) {
        l.equilibrium = all_numbers(report[static_cast<std::size_t>(eq + 5)]);
        l.end = eq + 5;
    }
    return l;
}

TEST(BargeSystem, MovedBargeReadsBackWithTheSameAnchorsAndEquilibrium) {
    ProgramFolder dir;
    copy_barge(dir);
    std::vector<std::string> answers = barge_and_environment();
    answers.insert(answers.end(), {"  MOORING SYSTEM COMPUTATION", "NO", "MOVE VESSEL", "7.123456", "-3.21", "4.3210987",
                                   "n", "Y", "YES", "  SYSTEM"});
    answers.insert(answers.end(), kLook.begin(), kLook.end());
    answers.insert(answers.end(), {"PRINT/DRAW/STORE SYSTEM", "MOORING SYSTEM TO FILE", "moved.pel", "n", "Moved barge",
                                   "0", "READ SYSTEM", "MOORING SYSTEM", "moved.pel", "Return"});
    answers.insert(answers.end(), kLook.begin(), kLook.end());
    answers.emplace_back("99");
    const auto run = pelhor::test::run_answer_text(dir, answers);
    ASSERT_EQ(run.status, 0) << run.err;

    const Look before = look_at(run.report, find_line(run.report, "* MOVE VESSEL *"));
    const Look after = look_at(run.report, before.end);
    ASSERT_EQ(before.anchors.size(), 4u);
    // the anchors as read from spread4.pel: 800 kN at 45 degrees from the fairleads (40, +-10) and
    // (-40, +-10); the same after the move and after the save
    EXPECT_EQ(after.anchors, before.anchors);
    EXPECT_FALSE(before.force.empty());
    EXPECT_EQ(after.force, before.force);
    ASSERT_EQ(before.equilibrium.size(), 3u);
    EXPECT_EQ(after.equilibrium, before.equilibrium);

    // the file holds each direction in the 12 columns of before (2 to 13), a blank after it, and with
    // more digits where five would not give it back (41.016 does, 130.69075 needs eight)
    const auto file = dir.lines("moved.pel");
    int longest = 0;
    for (int at = find_line(file, "' alfa         tens         xwinch"); at >= 0;
         at = find_line(file, "' alfa         tens         xwinch", at + 1)) {
        const std::string row = file.at(static_cast<std::size_t>(at + 1));
        const auto values = all_numbers(row);
        ASSERT_EQ(values.size(), 3u) << row;
        ASSERT_GT(row.size(), 14u);
        EXPECT_EQ(all_numbers(row.substr(1, 12)), std::vector<double>{values[0]}) << row;
        EXPECT_EQ(row[13], ' ') << row;
        std::istringstream in(row);
        std::string first;
        in >> first;
        longest = std::max(longest, static_cast<int>(first.size()));
    }
    EXPECT_GT(longest, 7);
}

// The static wave force (surge, kN) of STATIC EXTERNAL FORCES as MOORING SYSTEM COMPUTATION shows it on
// entry, with the current given and with or without wave-drift damping estimated (MODIFY SYSTEM,
// WAVE-DRIFT DAMPING, item 2, characteristic length 100 m).
double static_wave_force(const char* speed, const char* direction, bool damping) {
    ProgramFolder dir;
    copy_barge(dir);
    std::vector<std::string> answers = barge_and_environment(speed, direction);
    if (damping) answers.insert(answers.end(), {"MODIFY SYSTEM", "WAVE-DRIFT DAMPING", "2", "100", "0"});
    answers.insert(answers.end(), {"  MOORING SYSTEM COMPUTATION", "YES", "99"});
    const auto run = pelhor::test::run_answer_text(dir, answers);
    EXPECT_EQ(run.status, 0) << run.err;
    const int at = find_line(run.report, "STATIC EXTERNAL FORCES");
    const auto row = at < 0 ? std::vector<double>{} : pelhor::test::numbers_of(run.report, "Wave ", at);
    return row.empty() ? -1.0 : row[0];
}

TEST(BargeSystem, WaveDriftDampingMovesTheStaticDriftByTheCurrent) {
    // The wave-drift damping acts on the mean drift through the relative current: the drift coefficient
    // becomes D + B u with u the current past the (still) vessel. So without current the damping changes
    // nothing, and a current reversed changes the drift by as much the other way; the undamped drift
    // does not depend on the current. The main job's 0.5 m/s towards north, with the waves, raises it.
    const double plain = static_wave_force("0.5", "0", false);
    EXPECT_NEAR(plain, 78.2, 0.05);  // the main job's static wave force
    EXPECT_EQ(static_wave_force("0.5", "180", false), plain);
    EXPECT_EQ(static_wave_force("0", "0", true), plain);
    const double with = static_wave_force("0.5", "0", true), against = static_wave_force("0.5", "180", true);
    EXPECT_GT(with, plain + 10.0);
    EXPECT_NEAR(with - plain, plain - against, 0.15);
}

// spread4.pel with `edits` (each text replaced once) and `more` added before its end.
std::string spread_with(const std::string& original, const std::vector<std::pair<std::string, std::string>>& edits,
                        const std::string& more = "") {
    std::string text = original;
    for (const auto& [from, to] : edits) {
        const std::size_t at = text.find(from);
        if (at == std::string::npos) return "missing: " + from;
        text.replace(at, from.size(), to);
    }
    const std::size_t end = text.rfind("'End of data");
    if (end != std::string::npos) text.insert(end, more);
    return text;
}

TEST(BargeSystem, EditsAfterAFirstComputationLayEveryLineTheyReach) {
    // An edit in MODIFY SYSTEM after the lines have been computed once must give what the file written
    // by hand with that change gives: every line whose data or characteristic changed laid again (a
    // changed characteristic reached only its first line: the others kept their old anchors and
    // tensions, and the barge was pushed 50 kN out of balance).
    const std::string chain = "   1  0.1000  1.0E8    1.0000   1.0        0.8100";
    const std::string heavy = "   1  0.1000  1.0E8    1.0000   1.5        0.8100";
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, std::string>> file_edits;  // the file as read
        std::string more;                                           // groups added to the file read
        std::vector<std::pair<std::string, std::string>> hand_edits;  // the hand-written result
        std::vector<std::string> modify;                             // the MODIFY SYSTEM answers
    };
    // characteristic 2: characteristic 1 with the heavier weight
    const std::string second =
        "LINE CHARACTERISTIC DATA\n 2\n 2 40 1\n 1 1 0\n 0.0 10.0 110.0 6000.0 1.0\n 1 0 20 0 800.0 1 6000.0 2\n"
        " 1 0.1000 1.0E8 1.0000 1.5 0.8100 1.0000 0.2000\n";
    const std::string second_light =
        "LINE CHARACTERISTIC DATA\n 2\n 2 40 1\n 1 1 0\n 0.0 10.0 110.0 6000.0 1.0\n 1 0 20 0 800.0 1 6000.0 2\n"
        " 1 0.1000 1.0E8 1.0000 1.0 0.8100 1.0000 0.2000\n";
    // a tabulated characteristic 2 (distance, tension, horizontal tension, suspended length, anchor tension)
    const auto table = [](double row3_tension) {
        std::ostringstream t;
        t << "LINE CHARACTERISTIC DATA\n 2\n 1 4 1\n"
          << "  700.0   200.0   150.0   500.0   100.0\n"
          << "  750.0   500.0   400.0   600.0   300.0\n"
          << "  780.0 " << row3_tension << " 700.0   700.0   600.0\n"
          << "  800.0  1600.0  1400.0   800.0  1200.0\n";
        return t.str();
    };
    const Case cases[] = {
        {"segment weight", {}, "", {{chain, heavy}}, {"3", "16", "1", "1.5", "/", "0", "0"}},
        {"all lines to a heavier characteristic",
         {},
         second,
         {{"     1      1      1      0      1", "     1      2      1      0      1"},
          {"     2      1      1      0      1", "     2      2      1      0      1"},
          {"     3      1      1      0      1", "     3      2      1      0      1"},
          {"     4      1      1      0      1", "     4      2      1      0      1"}},
         {"2", "3", "y", "2", "0", "0"}},
        {"a characteristic of lines 2 and 4",
         {{"     2      1      1      0      1", "     2      2      1      0      1"},
          {"     4      1      1      0      1", "     4      2      1      0      1"}},
         second_light,
         {{" 1 0.1000 1.0E8 1.0000 1.0 0.8100", " 1 0.1000 1.0E8 1.0000 1.5 0.8100"}},
         {"3", "16", "2", "E", "1.5", "/", "0", "0"}},
        {"element method on two levels, and the segment weight",
         {},
         "",
         {{"     2     40      1\n", "     3     40      2\n"}, {chain, heavy}},
         {"3", "3", "1", "3", "/", "2", "16", "1", "1.5", "/", "0", "0"}},
        // characteristic 1 as two segments of 400 m with buoy 1 at their joint: its lift changed
        {"a buoy's table",
         {{"\n     1      1      0\n", "\n     2      1      0\n"},
          {"     1      0     20      0    800.0      1    6000.0      2\n",
           "     1      0     20      0    400.0      1    6000.0      2\n"
           "     2      0     20      1    400.0      1    6000.0      2\n"},
          {"   1  0.1000  1.0E8    1.0000   1.0        0.8100   1.0000   0.2000\n",
           "   1  0.1000  1.0E8    1.0000   1.0        0.8100   1.0000   0.2000\n"
           "   2  0.1000  1.0E8    1.0000   1.0        0.8100   1.0000   0.2000\n"}},
         "BUOY DATA\n 1 1 1\n 0.0 -50.0\n 0.0 0.0\n",
         {{" 0.0 -50.0\n", " 0.0 -400.0\n"}},
         {"4", "3", "1", "1", "-400", "0", "0"}},
        // lines 2 and 4 placed by their distance, 770 m: the edited row moves their tension (833.3 kN
        // on the table read, 766.7 kN on the edited one)
        {"a tabulated characteristic of lines 2 and 4",
         {{"     2      1      1      0      1", "     2      2      2      0      1"},
          {"   135.0        800.0        0.0", "   135.0        770.0        0.0"},
          {"     4      1      1      0      1", "     4      2      2      0      1"},
          {"   315.0        800.0        0.0", "   315.0        770.0        0.0"}},
         table(1000.0),
         {{"  780.0 1000", "  780.0 900"}},
         {"3", "4", "2", "E", "n", "3", "780", "900", "700", "700", "600", "E", "0", "0"}},
    };
    const std::string spread = [] {
        ProgramFolder d;
        d.copy_from_source("examples/spread4.pel");
        return d.text("spread4.pel");
    }();
    // The looks of a run on `file`, the second after `modify` in MODIFY SYSTEM (none without).
    const auto looks = [](const std::string& file, const std::vector<std::string>& modify) {
        ProgramFolder dir;
        copy_barge(dir);
        dir.write("spread4.pel", file);
        std::vector<std::string> answers = barge_and_environment();
        answers.insert(answers.end(), kLook.begin(), kLook.end());
        if (!modify.empty()) {
            answers.emplace_back("MODIFY SYSTEM");
            answers.insert(answers.end(), modify.begin(), modify.end());
            answers.insert(answers.end(), kLook.begin(), kLook.end());
        }
        answers.emplace_back("99");
        const auto run = pelhor::test::run_answer_text(dir, answers);
        EXPECT_EQ(run.status, 0) << run.err;
        const Look first = look_at(run.report, 0);
        return std::pair<Look, Look>{first, look_at(run.report, first.end)};
    };
    for (const Case& c : cases) {
        const std::string read = spread_with(spread, c.file_edits, c.more);
        const std::string hand = spread_with(read, c.hand_edits);
        ASSERT_EQ(hand.find("missing:"), std::string::npos) << c.what << ": " << hand;

        const auto [first, after] = looks(read, c.modify);
        const Look expected = looks(hand, {}).first;

        ASSERT_EQ(expected.lines.size(), 4u) << c.what;
        ASSERT_EQ(after.lines.size(), 4u) << c.what;
        ASSERT_EQ(first.lines.size(), 4u) << c.what;
        // The lines laid again start from the tension the first computation stored, the table's tension
        // at the line's place (799.28 kN for the 800 kN read, 798.4 kN with the buoy): tensions agree
        // within 2 kN, distances and anchors within 5 cm, the mooring force within 0.1 kN and 0.2 % of
        // the vertical, the equilibrium within 0.02 m and 0.02 degrees. A line left out moves by metres
        // or tens of kN.
        for (std::size_t k = 0; k < 4; ++k) {
            const auto& a = after.lines[k];
            const auto& e = expected.lines[k];
            ASSERT_EQ(a.size(), 7u);
            EXPECT_NEAR(a[2], e[2], 2.0) << c.what << " line " << e[0];
            for (std::size_t j : {3u, 4u, 5u}) EXPECT_NEAR(a[j], e[j], 0.05) << c.what << " line " << e[0];
        }
        // the edit moves line 2 (its distance, or its tension when placed by distance): the case tests
        // something
        EXPECT_GT(std::fabs(first.lines[1][3] - expected.lines[1][3]) + std::fabs(first.lines[1][2] - expected.lines[1][2]),
                  2.0)
            << c.what;
        const auto row = [](const std::string& r) {
            std::string t = r;
            std::replace(t.begin(), t.end(), '!', ' ');
            return all_numbers(t);
        };
        const auto fa = row(after.force), fe = row(expected.force);
        ASSERT_EQ(fa.size(), 6u) << c.what << after.force;
        ASSERT_EQ(fe.size(), 6u) << c.what << expected.force;
        EXPECT_NEAR(fa[0], fe[0], 0.1) << c.what;
        EXPECT_NEAR(fa[1], fe[1], 0.1) << c.what;
        EXPECT_NEAR(fa[2], fe[2], 0.002 * std::fabs(fe[2])) << c.what;
        ASSERT_EQ(after.equilibrium.size(), 3u) << c.what;
        ASSERT_EQ(expected.equilibrium.size(), 3u) << c.what;
        for (std::size_t j = 0; j < 3; ++j) EXPECT_NEAR(after.equilibrium[j], expected.equilibrium[j], 0.02) << c.what;
    }
}

}  // namespace

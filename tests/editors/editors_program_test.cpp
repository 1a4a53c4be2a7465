// Whole program (`pelhor -L`): a system of six lines on two catenary characteristics (line 6 broken)
// read, edited through MODIFY SYSTEM — LINE DATA: copy line 1 to 7, delete line 2, the equal-step angle
// pattern, fairleads for all lines; LINE CHARACTERISTICS: the breaking load of characteristic 2's
// segment — and stored with MOORING SYSTEM TO FILE; the stored system reads back and stores the same.
// A one-buoy system without thrusters: buoys copied and changed, thrusters added, the DP controller,
// the statistical parameters and the wave-drift damping set, printed and stored; batch input that ends
// inside the thruster editor ends the run as a failure.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "../examples/elastic_catenary.h"
#include "program_run.h"

namespace pelhor {
namespace {

std::string six_lines() {
    std::ostringstream s;
    s << "' Six lines on two catenary characteristics, line 6 broken\n"
      << "VESSEL POSITION\nSix-line test system\n   0.0   0.0   0.0   0.0\n";
    for (int l = 1; l <= 6; ++l)
        s << "LINE DATA\n " << l << " " << (l <= 3 ? 1 : 2) << " 1 0 " << (l == 6 ? 0 : 1) << "\n 30.0 10.0\n "
          << 50 * l << ".0 800.0 0.0\n";
    for (int c = 1; c <= 2; ++c)
        s << "LINE CHARACTERISTIC DATA\n " << c << "\n 2 20 1\n 1 1 0\n 0.0 10.0 110.0 2000.0 1.0\n 1 0 20 0 800.0 1 "
          << 5000 + c << ".0 2\n 1 0.1000 1.0E8 1.0000 1.0 0.8100 1.0000 0.2000\n";
    s << "END\n";
    return s.str();
}

// The number rows of each LINE DATA group of a stored system, by line number (comment lines left out).
std::map<int, std::vector<double>> line_groups(const std::vector<std::string>& lines) {
    std::map<int, std::vector<double>> groups;
    for (std::size_t k = 0; k < lines.size(); ++k) {
        if (lines[k].find("LINE DATA") == std::string::npos) continue;
        std::vector<double> v;
        for (std::size_t j = k + 1; j < lines.size() && v.size() < 10; ++j) {
            if (lines[j].find('\'') != std::string::npos || lines[j].find("---") != std::string::npos) continue;
            std::istringstream in(lines[j]);
            double x = 0;
            while (in >> x) v.push_back(x);
        }
        if (!v.empty()) groups[static_cast<int>(v[0])] = v;
    }
    return groups;
}

TEST(EditorsProgram, EditedLinesAndBreakingLoadAreStoredAndReadBack) {
    test::ProgramFolder dir;
    dir.write("six.pel", six_lines());
    const std::vector<std::string> start{"@BATCH ON", "n", "3", "REPORT.DAT", "n", "Editor run", "/"};
    std::vector<std::string> answers = start;
    answers.insert(answers.end(),
                   {"READ SYSTEM", "MOORING SYSTEM", "six.pel", "0", "MODIFY SYSTEM",
                    // LINE DATA: copy 1 to 7, delete 2, angle pattern from 30 degrees (half the step), fairleads 40 x 20
                    "2", "2", "7", "e", "1", "1", "2", "e", "9", "y", "30", "7", "y", "40", "20", "0",
                    // LINE CHARACTERISTICS: breaking load of characteristic 2's segment
                    "3", "18", "2", "e", "7777", "0", "0",
                    // MOORING SYSTEM TO FILE under the default name
                    "4", "6", "/", "/", "/", "0", "99"});
    const auto first = dir.run_line_mode(answers);
    ASSERT_EQ(first.status, 0) << first.err;
    ASSERT_TRUE(dir.exists("new_moor.pel"));
    const auto stored = dir.lines("new_moor.pel");
    const auto groups = line_groups(stored);
    // lines 1, 3, 4, 5, 6, 7: six lines in mode 1, step 60 degrees from 30; fairleads at the corner or
    // edge midpoint of the 40 x 20 rectangle nearest each direction
    struct Expected {
        int line, characteristic, intact;
        double tpx1, tpx2, alfa;
    };
    const Expected expected[] = {{1, 1, 1, 40, 20, 30},   {3, 1, 1, 0, 20, 90},    {4, 2, 1, -40, 20, 150},
                                 {5, 2, 1, -40, -20, 210}, {6, 2, 0, 0, -20, 270}, {7, 1, 1, 40, -20, 330}};
    ASSERT_EQ(groups.size(), 6u);
    for (const Expected& e : expected) {
        ASSERT_TRUE(groups.count(e.line)) << e.line;
        const auto& v = groups.at(e.line);
        ASSERT_GE(v.size(), 10u);
        EXPECT_EQ(v[1], e.characteristic) << e.line;
        EXPECT_EQ(v[4], e.intact) << e.line;
        EXPECT_NEAR(v[5], e.tpx1, 1e-3) << e.line;
        EXPECT_NEAR(v[6], e.tpx2, 1e-3) << e.line;
        // the file holds the direction from -180 to 180 degrees
        EXPECT_NEAR(std::remainder(v[7] - e.alfa, 360.0), 0.0, 1e-2) << e.line;
        EXPECT_NEAR(v[8], 800.0, 1e-2) << e.line;
    }
    const std::string text = dir.text("new_moor.pel");
    EXPECT_NE(text.find("7777.0"), std::string::npos);
    EXPECT_NE(text.find("5001.0"), std::string::npos);

    // read back and stored again: the same system
    std::vector<std::string> again = start;
    again.insert(again.end(), {"READ SYSTEM", "MOORING SYSTEM", "new_moor.pel", "0", "4", "6", "again.pel", "/", "/",
                               "0", "99"});
    const auto second = dir.run_line_mode(again);
    ASSERT_EQ(second.status, 0) << second.err;
    EXPECT_EQ(line_groups(dir.lines("again.pel")), groups);
    EXPECT_NE(dir.text("again.pel").find("7777.0"), std::string::npos);
}

std::string one_buoy() {
    return "' One line on a catenary characteristic and one buoy\n"
           "VESSEL POSITION\nOne-buoy test system\n   0.0   0.0   0.0   0.0\n"
           "LINE DATA\n 1 1 1 0 1\n 30.0 10.0\n 50.0 800.0 0.0\n"
           "LINE CHARACTERISTIC DATA\n 1\n 2 20 1\n 1 1 0\n 0.0 10.0 110.0 2000.0 1.0\n 1 0 20 0 800.0 1 5001.0 2\n"
           " 1 0.1000 1.0E8 1.0000 1.0 0.8100 1.0000 0.2000\n"
           "BUOY DATA\n 1 1 1\n 0.0 50.0\n 0.0 0.0 0.0 0.0 0.0\n"
           "END\n";
}

// The numbers of each BUOY DATA group of a stored system, by buoy number (comment lines left out).
std::map<int, std::vector<double>> buoy_groups(const std::vector<std::string>& lines) {
    std::map<int, std::vector<double>> groups;
    for (std::size_t k = 0; k < lines.size(); ++k) {
        if (lines[k].find("BUOY DATA") == std::string::npos) continue;
        std::vector<double> v;
        for (std::size_t j = k + 1; j < lines.size(); ++j) {
            if (lines[j].find("---") != std::string::npos || lines[j].find("END") != std::string::npos ||
                lines[j].find("DATA") != std::string::npos)
                break;
            if (lines[j].find('\'') != std::string::npos) continue;
            std::istringstream in(lines[j]);
            double x = 0;
            while (in >> x) v.push_back(x);
        }
        if (!v.empty()) groups[static_cast<int>(v[0])] = v;
    }
    return groups;
}

bool contains(const std::vector<std::string>& lines, const std::string& text) {
    for (const auto& l : lines)
        if (l.find(text) != std::string::npos) return true;
    return false;
}

TEST(EditorsProgram, TableMaximumOfTheFileIsKeptWhenItsOfferIsTaken) {
    // Characteristic 1's table ends at 5.0E6 kN in the file (which takes up to 1E9 kN). MAX TENSION
    // offers it and "/" takes it; stored, the table still ends at 5.0E6 kN.
    test::ProgramFolder dir;
    std::string system = six_lines();
    const std::string end = "110.0 2000.0 1.0";
    ASSERT_NE(system.find(end), std::string::npos);
    system.replace(system.find(end), end.size(), "110.0 5.0E6 1.0");
    dir.write("six.pel", system);
    const auto run = dir.run_line_mode({"@BATCH ON", "n", "3", "REPORT.DAT", "n", "Editor run", "/", "READ SYSTEM",
                                        "MOORING SYSTEM", "six.pel", "0", "MODIFY SYSTEM",
                                        // LINE CHARACTERISTICS: MAX TENSION of characteristic 1, the offer taken
                                        "3", "9", "1", "e", "/", "0", "0",
                                        // MOORING SYSTEM TO FILE under the default name
                                        "4", "6", "/", "/", "/", "0", "99"});
    ASSERT_EQ(run.status, 0) << run.err;
    const auto listing = dir.lines("PELHOR.LIS");
    const auto asked = std::find(listing.begin(), listing.end(), " Max tension in the line characteristic table (kN)");
    ASSERT_NE(asked, listing.end());
    ASSERT_NE(asked + 1, listing.end());
    EXPECT_NE(asked[1].find("(     0.500000E+07 ) :"), std::string::npos) << asked[1];
    std::vector<double> ends;
    const auto stored = dir.lines("new_moor.pel");
    for (std::size_t k = 0; k + 4 < stored.size(); ++k) {
        if (stored[k].find("LINE CHARACTERISTIC DATA") == std::string::npos) continue;
        // the fourth number row of the group: anbot, tpx3, x3ganc, tmax, fric
        int rows = 0;
        for (std::size_t j = k + 1; j < stored.size() && rows < 4; ++j) {
            if (stored[j].find('\'') != std::string::npos) continue;
            if (++rows < 4) continue;
            std::istringstream in(stored[j]);
            double v[4] = {};
            for (double& x : v) in >> x;
            ends.push_back(v[3]);
        }
    }
    ASSERT_EQ(ends.size(), 2u);
    EXPECT_DOUBLE_EQ(ends[0], 5.0e6);
    EXPECT_DOUBLE_EQ(ends[1], 2000.0);
}

TEST(EditorsProgram, FileValuesBeyondTheQuestionsRangesAreKeptWhenTheirOffersAreTaken) {
    // Characteristic 2 (no line on it) holds values the system file takes beyond what the questions ask for a new answer:
    // anchor Z, diameter, modulus, weight in water and breaking load. Each question offers the value in
    // force and "/" takes it; stored, the characteristic holds the values read.
    struct Case {
        const char* item;  // MODIFY SYSTEM, LINE CHARACTERISTICS item
        int answers;       // questions the item asks
        int row, column;   // the value in the stored characteristic's number rows (from 0)
        double value;      // in the file's units
    };
    const Case cases[] = {{"8", 1, 3, 2, 2.0e4},  {"14", 1, 5, 1, 2500.0},  {"15", 2, 5, 2, 3.0e12},
                          {"16", 2, 5, 4, 2.0e5}, {"18", 1, 4, 6, 4.0e8}};
    test::ProgramFolder dir;
    std::string system = six_lines();
    const std::string group = "LINE CHARACTERISTIC DATA\n 2\n";
    const auto at = system.find(group);
    ASSERT_NE(at, std::string::npos);
    const auto replace = [&](const std::string& from, const std::string& to) {
        const auto k = system.find(from, at);
        ASSERT_NE(k, std::string::npos) << from;
        system.replace(k, from.size(), to);
    };
    replace("0.0 10.0 110.0 2000.0 1.0", "0.0 10.0 2.0E4 2000.0 1.0");
    // no line hangs on characteristic 2 (its line could not reach such an anchor)
    for (const char* line : {" 4 2 1 0 1", " 5 2 1 0 1", " 6 2 1 0 0"}) {
        const auto k = system.find(line);
        ASSERT_NE(k, std::string::npos) << line;
        system[k + 3] = '1';
    }
    replace("5002.0 2", "4.0E8 2");
    replace("1 0.1000 1.0E8 1.0000 1.0 0.8100", "1 2500.0 3.0E12 1.0000 2.0E5 0.8100");
    dir.write("six.pel", system);
    std::vector<std::string> answers{"@BATCH ON", "n", "3", "REPORT.DAT", "n", "Editor run", "/", "READ SYSTEM",
                                     "MOORING SYSTEM", "six.pel", "0", "MODIFY SYSTEM", "3"};
    for (const Case& c : cases) {
        answers.insert(answers.end(), {c.item, "2", "e"});
        answers.insert(answers.end(), static_cast<std::size_t>(c.answers), "/");
    }
    // MOORING SYSTEM TO FILE under the default name
    answers.insert(answers.end(), {"0", "0", "4", "6", "/", "/", "/", "0", "99"});
    const auto run = dir.run_line_mode(answers);
    ASSERT_EQ(run.status, 0) << run.err;
    // the number rows of the stored characteristic 2
    std::vector<std::vector<double>> rows;
    const auto stored = dir.lines("new_moor.pel");
    for (std::size_t k = 0; k < stored.size(); ++k) {
        if (stored[k].find("LINE CHARACTERISTIC DATA") == std::string::npos) continue;
        std::vector<std::vector<double>> group_rows;
        for (std::size_t j = k + 1; j < stored.size() && group_rows.size() < 6; ++j) {
            if (stored[j].find('\'') != std::string::npos) continue;
            std::istringstream in(stored[j]);
            std::vector<double> v;
            double x = 0;
            while (in >> x) v.push_back(x);
            group_rows.push_back(v);
        }
        if (!group_rows.empty() && !group_rows[0].empty() && group_rows[0][0] == 2) rows = group_rows;
    }
    ASSERT_EQ(rows.size(), 6u);
    for (const Case& c : cases) {
        ASSERT_GT(rows[static_cast<std::size_t>(c.row)].size(), static_cast<std::size_t>(c.column)) << c.item;
        const double kept = rows[static_cast<std::size_t>(c.row)][static_cast<std::size_t>(c.column)];
        EXPECT_NEAR(kept, c.value, std::fabs(c.value) * 1e-6) << "item " << c.item;
    }
}

TEST(EditorsProgram, BuoysThrustersControllerStatisticsAndDampingAreEdited) {
    test::ProgramFolder dir;
    dir.write("buoy.pel", one_buoy());
    const auto run = dir.run_line_mode(
        {"@BATCH ON", "n", "3", "REPORT.DAT", "n", "Editor run", "/", "READ SYSTEM", "MOORING SYSTEM", "buoy.pel", "0",
         "MODIFY SYSTEM",
         // BUOY DATA: buoy 1 copied to two new buoys; drag, mass and added mass of buoy 2
         "4", "2", "e", "2", "1", "4", "2", "e", "1.5", "2.5", "3", "0.4", "0.6", "0",
         // THRUSTERS: an azimuth thruster at (50, 0) giving 100 kN ahead, a fixed one at (-50, 10) giving
         // -50 kN at 90 degrees; both capacities as offered
         "6", "1", "2", "1", "0", "100", "/", "50", "0", "2", "90", "-50", "/", "-50", "10", "0",
         // ATA DATA: stiffness (1,1) 50 kN/m, control mask surge and sway
         "8", "1", "50", "/", "/", "/", "/", "/", "/", "/", "/", "6", "1 1 0", "0",
         // STATISTICAL PARAMETERS: quantile 0.85, maxima from the quantile
         "9", "7", "0.85", "6", "0",
         // WAVE-DRIFT DAMPING off
         "5", "1", "0",
         // POSITIONING SYSTEM PRINTOUT (not to the report) and MOORING SYSTEM TO FILE under the default name
         "4", "1", "n", "6", "/", "/", "/", "0", "99"});
    ASSERT_EQ(run.status, 0) << run.err;
    const auto listing = dir.lines("PELHOR.LIS");
    const auto report = dir.lines("REPORT.DAT");
    EXPECT_TRUE(contains(listing, "MAXIMA will be based on the0.850 quantile"));
    EXPECT_TRUE(contains(listing, "     ATA system is ON"));
    EXPECT_TRUE(contains(listing, "New control mask:      1 1 0"));
    EXPECT_TRUE(std::find(report.begin(), report.end(), "        Wave-drift damping turned off") != report.end());
    // the thruster rows: number, ATA control, type, x, y, force (kN), direction (deg); capacity 400 kN
    int rows = 0;
    for (const auto& l : listing) {
        for (const char* start : {"        1   n  AZIMUTH   50.0    0.0    100.0    0.0",
                                  "        2   n  FIXED    -50.0   10.0    -50.0   90.0"})
            if (l.rfind(start, 0) == 0) {
                ++rows;
                EXPECT_EQ(l.substr(l.size() - 9), "    400.0") << l;
            }
    }
    EXPECT_GE(rows, 2);

    ASSERT_TRUE(dir.exists("new_moor.pel"));
    const auto buoys = buoy_groups(dir.lines("new_moor.pel"));
    ASSERT_EQ(buoys.size(), 3u);
    // buoy number, points, type, position (m), force (kN), cdh, cdv (kN/(m/s)2), mass (t), cmh, cmv
    const std::map<int, std::vector<double>> expected{{1, {1, 1, 1, 0, 50, 0, 0, 0, 0, 0}},
                                                      {2, {2, 1, 1, 0, 50, 1.5, 2.5, 3, 0.4, 0.6}},
                                                      {3, {3, 1, 1, 0, 50, 0, 0, 0, 0, 0}}};
    for (const auto& [b, values] : expected) {
        ASSERT_TRUE(buoys.count(b)) << b;
        ASSERT_EQ(buoys.at(b).size(), values.size()) << b;
        for (std::size_t k = 0; k < values.size(); ++k) EXPECT_NEAR(buoys.at(b)[k], values[k], 1e-4) << b << " " << k;
    }
}

TEST(EditorsProgram, BatchInputEndingInTheThrusterEditorEndsTheRunAsAFailure) {
    test::ProgramFolder dir;
    dir.write("buoy.pel", one_buoy());
    // the input ends while thruster 1 of 2 is being asked: the editor ends, and the batch run with it
    const auto run = dir.run_line_mode({"@BATCH ON", "n", "3", "REPORT.DAT", "n", "Editor run", "/", "READ SYSTEM",
                                        "MOORING SYSTEM", "buoy.pel", "0", "MODIFY SYSTEM", "6", "1", "2", "1", "0"});
    EXPECT_EQ(run.status, 2) << run.err;
    const auto listing = dir.lines("PELHOR.LIS");
    EXPECT_TRUE(contains(listing, "Force of thruster 1 ( kN )"));
    EXPECT_TRUE(contains(listing, "Fatal error - program terminates"));
    EXPECT_FALSE(contains(listing, "Program terminated by routine TEPURLG"));
}

// The numbers of the first report line at or after `from` whose first word is `first` (words that are
// not numbers, such as "*)" or "Intact", passed over).
std::vector<double> row_starting(const std::vector<std::string>& lines, const std::string& first, std::size_t from) {
    for (std::size_t k = from; k < lines.size(); ++k) {
        std::istringstream in(lines[k]);
        std::string word;
        if (!(in >> word) || word != first) continue;
        std::vector<double> v{std::stod(first)};
        while (in >> word) {
            char* end = nullptr;
            const double x = std::strtod(word.c_str(), &end);
            if (end != word.c_str() && *end == '\0') v.push_back(x);
        }
        return v;
    }
    return {};
}

std::size_t index_of(const std::vector<std::string>& lines, const std::string& text, std::size_t from = 0) {
    for (std::size_t k = from; k < lines.size(); ++k)
        if (lines[k].find(text) != std::string::npos) return k;
    return lines.size();
}

TEST(EditorsProgram, CopiedCharacteristicKeepsItsLevelsAndItsLinesHangAsBefore) {
    // The barge's four chain lines (examples/spread4.pel): characteristic 1 copied to a new 2, lines 2
    // and 3 put on it; leaving MODIFY SYSTEM computes their tables (a copy without its vertical levels
    // failed there), and the vessel moved 10 m north loads them. Each line against the elastic catenary
    // in closed form: 800 m of chain, 1.0 kN/m in water, EA 1e8 kN/m2 x pi/4 x 0.1^2, 100 m from
    // fairlead to anchor, friction 1.0: the tension printed for a line hangs it over the distance from
    // its fairlead to its anchor.
    const std::vector<pelhor::test::Segment> chain = {{800.0, 1.0, 1.0e8 * M_PI / 4 * 0.01}};
    const auto distance_at = [&](double tension) {
        return pelhor::test::hang(tension, pelhor::test::horizontal_tension(tension, 100.0, chain), chain, 1.0).distance;
    };
    std::map<bool, std::vector<double>> moved;  // the tension of lines 1 to 4 after the move, with and without the copy
    for (const bool copied : {false, true}) {
        test::ProgramFolder dir;
        dir.copy_from_source("examples/spread4.pel");
        std::vector<std::string> answers{"@BATCH ON", "n", "3", "REPORT.DAT", "n", "Copied characteristic", "/",
                                         "READ SYSTEM", "MOORING SYSTEM", "spread4.pel", "0", "MODIFY SYSTEM"};
        if (copied)
            answers.insert(answers.end(), {"LINE CHARACTERISTICS DATA", "COPY DATA TO (NEW OR OLD) LINE CHARACTERISTIC",
                                           "E", "1", "1",  // no old one, one new, from characteristic 1
                                           "0", "LINE DATA", "LINE CHARACTERISTICS NUMBER TO BE USED", "n", "2", "3", "E",
                                           "2", "2", "0"});
        answers.insert(answers.end(), {"0", "PRINT/DRAW/STORE SYSTEM", "POSITIONING SYSTEM PRINTOUT", "YES", "0",
                                       "  MOORING SYSTEM COMPUTATION", "n", "MOVE VESSEL", "10", "0", "0", "n", "Y", "YES",
                                       "99"});
        const auto run = dir.run_line_mode(answers);
        ASSERT_EQ(run.status, 0) << copied << run.err;
        const auto report = dir.lines("REPORT.DAT");
        EXPECT_FALSE(contains(report, "Illegal number of vertical points")) << copied;
        const std::size_t data = index_of(report, "LINE DATA:"), init = index_of(report, "LINE INITIALIZING DATA:");
        const std::size_t move = index_of(report, "* MOVE VESSEL *");
        ASSERT_LT(move, report.size()) << copied;
        for (int l = 1; l <= 4; ++l) {
            const std::string number = std::to_string(l);
            const auto line = row_starting(report, number, data);
            ASSERT_GE(line.size(), 2u) << l;
            EXPECT_EQ(line[1], copied && (l == 2 || l == 3) ? 2 : 1) << l;
            // placed at 800 kN: the anchor as far from the fairlead as the catenary hangs
            const auto placed = row_starting(report, number, init);
            ASSERT_EQ(placed.size(), 7u) << l;
            EXPECT_NEAR(placed[3], distance_at(800.0), 0.02) << l;
            const auto after = row_starting(report, number, move + 1);
            ASSERT_EQ(after.size(), 4u) << l;
            const double fairlead_x = (l == 1 || l == 4 ? 40.0 : -40.0) + 10.0, fairlead_y = l <= 2 ? 10.0 : -10.0;
            EXPECT_NEAR(distance_at(after[2]), std::hypot(placed[4] - fairlead_x, placed[5] - fairlead_y), 0.02) << l;
            moved[copied].push_back(after[2]);
        }
    }
    // the copied characteristic gives its lines the tensions of the original
    EXPECT_EQ(moved[true], moved[false]);
}


// The answers that build one line on one characteristic from the editors' defaults: LINE
// CHARACTERISTICS creates characteristic 1 ("No line characteristics exist - create new ? (Y)", one new),
// LINE DATA line 1 ("No lines are defined; create new line(s) ? (Y)").
const std::vector<std::string> kDefaultSystem{"MODIFY SYSTEM", "3", "y", "1", "0", "2", "y", "1", "E", "0", "0"};
const std::vector<std::string> kStart{"@BATCH ON", "n", "3", "REPORT.DAT", "n", "Editor run", "/"};

TEST(EditorsProgram, SystemBuiltFromTheDefaultsIsSavedAndReadBack) {
    // The default segment was written with istrain 0 (the file takes 1 or 2), so the saved system was
    // refused when read back; its breaking load was 0 (safety factors of 0.00) and its friction 0.
    test::ProgramFolder dir;
    std::vector<std::string> answers = kStart;
    answers.insert(answers.end(), kDefaultSystem.begin(), kDefaultSystem.end());
    answers.insert(answers.end(), {"PRINT/DRAW/STORE SYSTEM", "MOORING SYSTEM TO FILE", "/", "/", "/", "0", "READ SYSTEM",
                                   "MOORING SYSTEM", "new_moor.pel", "0", "PRINT/DRAW/STORE SYSTEM",
                                   "LINE CHARACTERISTICS PRINTOUT", "YES", "0", "99"});
    const auto run = dir.run_line_mode(answers);
    ASSERT_EQ(run.status, 0) << run.err;
    const auto listing = dir.lines("PELHOR.LIS");
    EXPECT_TRUE(contains(listing, "* Mooring system data"));
    EXPECT_FALSE(contains(listing, "Mooring system data have not been read"));
    const auto file = dir.lines("new_moor.pel");
    // anbot tpx3 x3ganc tmax fric, then the segment: iseg ieltyp nel ibuoy sleng nea brkstr istrain
    const std::size_t b = index_of(file, "'anbot"), c = index_of(file, "' iseg    ieltyp");
    ASSERT_LT(b + 1, file.size());
    ASSERT_LT(c + 1, file.size());
    EXPECT_EQ(test::row_numbers(file[b + 1]), (std::vector<double>{0, 0, 100, 6000, 1}));
    EXPECT_EQ(test::row_numbers(file[c + 1]), (std::vector<double>{1, 0, 30, 0, 900, 1, 6000, 1}));
    // read back: the segment's breaking load is the table's top, 6000 kN (the line's own default)
    const auto report = dir.lines("REPORT.DAT");
    const auto segment = row_starting(report, "1", index_of(report, "load (kN)"));
    ASSERT_FALSE(segment.empty());
    EXPECT_EQ(segment.back(), 6000.0);
    EXPECT_TRUE(contains(report, "Friction coefficient at bottom . . . . .:   1.00"));
}

TEST(EditorsProgram, MooringSystemWithoutLinesIsNotWritten) {
    // Characteristic 1 from the defaults and no line: the file written had no LINE DATA, which no
    // reader takes back, and the run went on as if it had been saved.
    test::ProgramFolder dir;
    std::vector<std::string> answers = kStart;
    answers.insert(answers.end(), {"MODIFY SYSTEM", "3", "y", "1", "0", "0", "PRINT/DRAW/STORE SYSTEM",
                                   "MOORING SYSTEM TO FILE", "/", "/", "/", "0", "99"});
    const auto run = dir.run_line_mode(answers);
    // a batch run cannot go on with the answers meant for the file: it ends as a failure
    EXPECT_EQ(run.status, 2) << run.err;
    EXPECT_FALSE(dir.exists("new_moor.pel"));
    const auto listing = dir.lines("PELHOR.LIS");
    EXPECT_TRUE(contains(listing, "No line data ! - the mooring system is not written to file"));
    EXPECT_FALSE(contains(listing, "External print file name"));
}

TEST(EditorsProgram, SystemMendedInTheEditorIsDefinedAgain) {
    // A segment put on buoy 5, which does not exist, is reported on leaving and the system is not
    // defined; put back on buoy 1 and left again, the system passes the check and is defined: the
    // positioning printout shows its lines ("NO mooring system !" until a file was read again).
    test::ProgramFolder dir;
    dir.write("buoy.pel", one_buoy());
    std::vector<std::string> answers = kStart;
    answers.insert(answers.end(), {"READ SYSTEM", "MOORING SYSTEM", "buoy.pel", "0",
                                   // characteristic 1's segment on buoy 5, and leave
                                   "MODIFY SYSTEM", "3", "12", "1", "5", "0", "0",
                                   "PRINT/DRAW/STORE SYSTEM", "POSITIONING SYSTEM PRINTOUT", "n", "0",
                                   // back on no buoy, and leave
                                   "MODIFY SYSTEM", "3", "12", "1", "0", "0", "0",
                                   "PRINT/DRAW/STORE SYSTEM", "POSITIONING SYSTEM PRINTOUT", "n", "0",
                                   "  MOORING SYSTEM COMPUTATION", "n", "STATIC FORCE FROM MOORING SYSTEM", "n", "99"});
    const auto run = dir.run_line_mode(answers);
    ASSERT_EQ(run.status, 0) << run.err;
    const auto listing = dir.lines("PELHOR.LIS");
    const std::size_t reported = index_of(listing, "is using buoy number");
    ASSERT_LT(reported, listing.size());
    const std::size_t undefined = index_of(listing, "NO mooring system !", reported);
    ASSERT_LT(undefined, listing.size());
    const std::size_t second = index_of(listing, "* POSITIONING SYSTEM *", undefined);
    ASSERT_LT(second, listing.size());
    EXPECT_EQ(index_of(listing, "NO mooring system !", second), listing.size());
    EXPECT_LT(index_of(listing, "LINE DATA:", second), listing.size());
    EXPECT_EQ(index_of(listing, "No mooring system exists", second), listing.size());
    EXPECT_LT(index_of(listing, "* STATIC MOORING FORCE *", second), listing.size());
}

TEST(EditorsProgram, ThrustersSavedAndReadBackAreTheThrustersRead) {
    // Thrusters with a third coordinate and forces, capacities and positions that are no whole kN or cm,
    // in 6 DOF: THRUSTER DATA TO FILE wrote the 8-item layout without z and whole kN (100.75 kN read
    // back 101.0, its moment -4040.0 for -4030.0 kNm). The file holds every value as read, reads back to
    // the same printout, and written again is the same file.
    test::ProgramFolder dir;
    dir.write("thr.pel",
              "THRUSTER DATA\nNon-round thrusters\n    3\n"
              "    1   10.125  -5.0   8.0   123.456   0.0  1  812.5  1\n"
              "    2  -40.0     0.0   0.0   100.75   90.0  2  500.5  1\n"
              "    3   12.345   2.5  -3.0    12.4    33.3  1  512.4  2\n"
              "END\n");
    const std::vector<std::string> save{"PRINT/DRAW/STORE SYSTEM", "POSITIONING SYSTEM PRINTOUT", "YES",
                                        "THRUSTER DATA TO FILE"};
    std::vector<std::string> answers{"@BATCH ON", "n", "6", "REPORT.DAT", "n", "Thrusters", "/", "READ SYSTEM",
                                     "THRUSTER DATA", "thr.pel", "0"};
    answers.insert(answers.end(), save.begin(), save.end());
    answers.insert(answers.end(), {"saved.pel", "n", "Saved thrusters", "0", "READ SYSTEM", "THRUSTER DATA", "saved.pel", "0"});
    answers.insert(answers.end(), save.begin(), save.end());
    answers.insert(answers.end(), {"again.pel", "n", "Saved thrusters", "0", "99"});
    const auto run = dir.run_line_mode(answers);
    ASSERT_EQ(run.status, 0) << run.err;
    const auto saved = dir.lines("saved.pel");
    EXPECT_EQ(dir.lines("again.pel"), saved);
    // ithrus ttpx1 ttpx2 z tforce tdir ithrty ftmax ithrdp
    const std::vector<std::vector<double>> expected{{1, 10.125, -5.0, 8.0, 123.456, 0.0, 1, 812.5, 1},
                                                    {2, -40.0, 0.0, 0.0, 100.75, 90.0, 2, 500.5, 1},
                                                    {3, 12.345, 2.5, -3.0, 12.4, 33.3, 1, 512.4, 2}};
    std::vector<std::vector<double>> rows;
    for (std::size_t k = index_of(saved, "' ithrus") + 1; k < saved.size() && rows.size() < 3; ++k)
        rows.push_back(test::row_numbers(saved[k]));
    EXPECT_EQ(rows, expected);
    // the thruster rows of both printouts: force 100.8 kN and moment -4030.0 kNm for thruster 2
    const auto report = dir.lines("REPORT.DAT");
    std::vector<std::string> printed;
    for (const auto& l : report)
        if (l.find("AZIMUTH") != std::string::npos || l.find("FIXED") != std::string::npos) printed.push_back(l);
    ASSERT_EQ(printed.size(), 6u);
    for (std::size_t k = 0; k < 3; ++k) EXPECT_EQ(printed[k + 3], printed[k]);
    EXPECT_NE(printed[4].find("100.8"), std::string::npos) << printed[4];
    EXPECT_NE(printed[4].find("-4030.0"), std::string::npos) << printed[4];
}


TEST(EditorsProgram, ValuesAtTheEndsOfTheirRangesPrintReadablyAndApart) {
    // A system with fields at the ends of their documented ranges: fairleads at 1e6 m, a pretension of
    // 1e5 kN, winch run lengths of +-1000 m, tmax 1e5 and 1e9 kN, fric and tpx3 -1000, nel 1000, drag
    // coefficients 12 and 10, 100 and 100. They printed as stars ("***" for nel 1000, "******" for a run
    // length of 1000 m), ran together ("12.00010.000"), or moved in the last digit (tmax 1e5 kN printed
    // 100000.01, the product with a single-precision 0.001).
    test::ProgramFolder dir;
    dir.write("ends.pel", "VESSEL POSITION\nRange ends\n 0.0 0.0 0.0 0.0\n"
                          "LINE DATA\n 1 1 1 1 1\n 1.0E6 -1.0E6\n 45.0 1.0E5 1000.0\n"
                          "LINE DATA\n 2 1 1 1 1\n -40.0 10.0\n 135.0 800.0 -1000.0\n"
                          "LINE CHARACTERISTIC DATA\n 1\n 2 40 1\n 1 1 0\n 0.0 10.0 110.0 1.0E5 1.0\n"
                          " 1 0 20 0 800.0 1 6000.0 2\n 1 0.1000 1.0E8 1.0000 1.0 0.8100 12.0 10.0\n"
                          "LINE CHARACTERISTIC DATA\n 2\n 2 40 1\n 2 1 0\n 0.0 -1000.0 110.0 1.0E9 -1000.0\n"
                          " 1 0 1000 0 800.0 1 6000.0 2\n 2 0 20 0 100.0 1 5000.0 2\n"
                          " 1 0.1000 1.0E8 1.0000 1.0 0.8100 100.0 100.0\n 2 0.1000 1.0E8 1.0000 1.0 0.8100 12.0 10.0\n"
                          "END\n");
    std::vector<std::string> answers = kStart;
    answers.insert(answers.end(), {"READ SYSTEM", "MOORING SYSTEM", "ends.pel", "0", "PRINT/DRAW/STORE SYSTEM",
                                   "POSITIONING SYSTEM PRINTOUT", "YES", "LINE CHARACTERISTICS PRINTOUT", "YES", "0",
                                   "99"});
    const auto run = dir.run_line_mode(answers);
    ASSERT_EQ(run.status, 0) << run.err;
    const auto report = dir.lines("REPORT.DAT");
    const std::size_t data = index_of(report, "LINE DATA:"), init = index_of(report, "LINE INITIALIZING DATA:");
    const std::size_t buoys = index_of(report, "* BUOY DATA *", data);
    ASSERT_LT(buoys, report.size());
    for (std::size_t k = data; k < buoys; ++k) EXPECT_EQ(report[k].find("**"), std::string::npos) << report[k];
    const auto line1 = row_starting(report, "1", data);
    ASSERT_EQ(line1.size(), 4u);
    EXPECT_EQ(line1[2], 1.0e6);
    EXPECT_EQ(line1[3], -1.0e6);
    const auto placed1 = row_starting(report, "1", init), placed2 = row_starting(report, "2", init);
    ASSERT_EQ(placed1.size(), 7u);
    ASSERT_EQ(placed2.size(), 7u);
    EXPECT_EQ(placed1[2], 1.0e5);
    EXPECT_EQ(placed1[6], 1000.0);
    EXPECT_EQ(placed2[6], -1000.0);
    const std::string five = "     ";
    EXPECT_TRUE(contains(report, five + "Max tension in line charct. table (kN) .:100000.00"));
    EXPECT_TRUE(contains(report, five + "Friction coefficient at bottom . . . . .: -1000.00"));
    EXPECT_TRUE(contains(report, five + "Z-coordinate of fairlead (m) . . . . . .: -1000.00"));
    // characteristic 2: the table's top (1e9 kN, in single precision 999999995.9 kN) and the segments
    const std::size_t second = index_of(report, "DATA FOR LINE CHARACTERISTIC NUMBER. . :    2");
    ASSERT_LT(second, report.size());
    EXPECT_NEAR(std::stod(report[index_of(report, "Max tension", second)].substr(46)), 1.0e9, 5.0);
    const std::size_t segments = index_of(report, "load (kN)", second);
    const auto segment1 = row_starting(report, "1", segments);
    ASSERT_EQ(segment1.size(), 5u);
    EXPECT_EQ(segment1[1], 1000.0);  // nel
    // drag coefficients: 100 and 100 of segment 1, 12 and 10 of segment 2, each its own number
    const std::size_t drag = index_of(report, "/longitudinal", second);
    const auto d1 = row_starting(report, "1", drag), d2 = row_starting(report, "2", drag);
    ASSERT_EQ(d1.size(), 8u);
    ASSERT_EQ(d2.size(), 8u);
    EXPECT_EQ(std::vector<double>(d1.end() - 2, d1.end()), (std::vector<double>{100.0, 100.0}));
    EXPECT_EQ(std::vector<double>(d2.end() - 2, d2.end()), (std::vector<double>{12.0, 10.0}));
}

// The guide's system with values at the ends of what the file takes, beyond the editors' ranges, and
// angles outside 0-360 (line 1 at -300, line 2 at 350, line 4 at -270 degrees; thrusters at -270 and
// -300): `/` to every question of LINE DATA, LINE CHARACTERISTICS (characteristics chosen by taking the
// offered numbers), BUOY DATA, THRUSTERS, STATISTICAL PARAMETERS, DEFINE REFERENCE POINT, RESET VESSEL
// POSITION and FIXED FORCE leaves the system as it is: the printout and the saved files are those of
// a run that leaves MODIFY SYSTEM at once. Offers once changed it: line 2's winch run of 12 m offered
// 0, the drag coefficient 4.000002E+28 offered 0, the thruster at -270 degrees offered 0, a tabulated
// line's table lost to RESET VESSEL POSITION.
std::string extreme_guide_system() {
    std::string s = test::file_text(std::string(PELHOR_SOURCE_DIR) + "/docs/examples/mooring.pel");
    const std::pair<const char*, const char*> edits[] = {
        {"   50.0     0.0\n' inilin 1: alfa(deg) tens(kN) xwinch(m)\n    0.0     600.0     0.0",
         "   5.0E5     0.0\n' inilin 1: alfa(deg) tens(kN) xwinch(m)\n  -300.0     2.0E6     5.0E5"},
        {"   180.0    850.0     0.0", "   350.0    850.0     12.0"},
        {"    0.0   870.0     0.0", "    0.0   2.0E8     0.0"},
        {"   270.0    500.0     0.0", "   -270.0    500.0     0.0"},
        {"    0.0      10.0    150.0     5000.0   1.0", "   -360.0    10.0    150.0     5000.0   500.0"},
        {"    1.0    1.0\nEND", "    4.000002E+28    -3.0E7   2.0E7   -5.0E6   5.0E6\nEND"},
        {"    1   0.100  1.0E8       1.0    1.20       0.87   2.4  1.15",
         "    1   2500.0  1.0E8       10.0    1.20       0.87   100.0  1.15"},
        {"    1    0      10   0     500.0    1   5000.0     2", "    1    0      1000   0     500.0    1   1.0E9     2"}};
    for (const auto& [from, to] : edits) {
        const auto at = s.find(from);
        if (at == std::string::npos) return {};
        s.replace(at, std::string(from).size(), to);
    }
    return s;
}

TEST(EditorsProgram, TakingEveryOfferLeavesTheSystemAsItIs) {
    const std::string system = extreme_guide_system();
    ASSERT_FALSE(system.empty());
    const std::string thrusters =
        "THRUSTER DATA\nThrusters outside 0-360\n    3\n"
        "    1   40.0   10.0    0.0     -270.0    1    800.0\n"
        "    2   5.0E4  -10.0   2.0E5    0.0   1    2.0E5    2\n"
        "    3  -40.0    0.0    8.0   100.0    -300.0  2    500.0    2\n"
        "END\n";
    const std::vector<std::string> start{"@BATCH ON", "n", "3", "REPORT.DAT", "n", "Offers", "/", "READ SYSTEM",
                                         "MOORING SYSTEM", "sys.pel", "THRUSTER DATA", "thr.pel", "0", "MODIFY SYSTEM"};
    const std::vector<std::string> finish{"0", "PRINT/DRAW/STORE SYSTEM", "POSITIONING SYSTEM PRINTOUT", "YES",
                                          "MOORING SYSTEM TO FILE", "saved.pel", "n", "Saved", "THRUSTER DATA TO FILE",
                                          "tsaved.pel", "n", "Saved thrusters", "0", "99"};
    auto run = [&](const std::vector<std::string>& edits, test::ProgramFolder& dir) {
        dir.write("sys.pel", system);
        dir.write("thr.pel", thrusters);
        std::vector<std::string> answers = start;
        answers.insert(answers.end(), edits.begin(), edits.end());
        answers.insert(answers.end(), finish.begin(), finish.end());
        return dir.run_line_mode(answers);
    };
    const std::string S = "/";
    std::vector<std::string> edits;
    auto add = [&](std::initializer_list<std::string> words, std::size_t offers = 0) {
        edits.insert(edits.end(), words);
        edits.insert(edits.end(), offers, S);
    };
    // LINE DATA: lines 1 (inilin 1), 2 (inilin 2, winch), 3 (inilin 3), 4 (inilin 1); "a" chooses them all
    add({"2", "3", "n", "a"}, 4);
    add({"3", "y"}, 1);
    add({"4", "a"}, 4);
    add({"7", "n", "a"}, 8);
    add({"7", "y"}, 2);
    // per line the INILIN menu (an empty answer takes its offer) and its values (line 2's run length too)
    add({"8", "a", ""}, 2);
    add({""}, 3);
    add({""}, 2);
    add({""}, 2);
    add({"9", "n", "a"}, 3);
    add({"9", "y"}, 1);
    add({"10", "n", "a"}, 2);
    add({"10", "y"}, 1);
    add({"11", "a"}, 1);
    add({"12", "a"}, 2);
    add({"0"});
    // LINE CHARACTERISTICS: each item's characteristics chosen by taking the offered numbers 1 and 2;
    // METHOD asks its menu, the entries and levels of characteristic 1, and characteristic 2's whole
    // table (5 x 5) and its index ("E" offered)
    add({"3", "3", S, S, ""}, 2);
    add({""}, 1 + 1 + 25 + 1);
    add({"5"}, 2 + 3);
    add({"7"}, 2 + 1);
    add({"8"}, 2 + 1);
    add({"9"}, 2 + 1);
    add({"10"}, 2 + 1 + 11 + 9 + 11);  // the count, then segments 1 and 3 linear, 2 on a stress-strain curve
    add({"0"});
    // BUOY DATA: the two-point table and the drag, mass and added-mass coefficients
    add({"4", "3"}, 1 + 1 + 4);
    add({"4"}, 1 + 5);
    add({"0"});
    // THRUSTERS: every thruster (0) for force, capacity, type and direction, coordinates; the count
    add({"6", "2", "0"}, 3);
    add({"3", "0"}, 3);
    add({"4", "0"}, 6);
    add({"5", "0"}, 6);
    add({"1"}, 1);
    add({"0"});
    // STATISTICAL PARAMETERS, DEFINE REFERENCE POINT, RESET VESSEL POSITION, FIXED FORCE (3 DOF)
    add({"9", "1", S, "2", S, "3", S, "7", S, "0"});
    add({"10"}, 3);
    add({"11"}, 4);
    add({"12"}, 5);
    test::ProgramFolder reference, edited;
    const auto left = run({}, reference);
    ASSERT_EQ(left.status, 0) << left.err;
    const auto taken = run(edits, edited);
    ASSERT_EQ(taken.status, 0) << taken.err;
    EXPECT_EQ(edited.lines("saved.pel"), reference.lines("saved.pel"));
    EXPECT_EQ(edited.lines("tsaved.pel"), reference.lines("tsaved.pel"));
    // the printouts, from the line data on (the lines before it carry the time of the run)
    auto printout = [](const std::vector<std::string>& report) {
        const std::size_t from = index_of(report, "LINE DATA:");
        return from < report.size() ? std::vector<std::string>(report.begin() + static_cast<std::ptrdiff_t>(from), report.end())
                                    : std::vector<std::string>{};
    };
    const auto printed = printout(reference.lines("REPORT.DAT"));
    ASSERT_FALSE(printed.empty());
    EXPECT_EQ(printout(edited.lines("REPORT.DAT")), printed);
    // offers in the form of their questions: the winch run, the thruster at -270 degrees as 90, the drag
    // coefficient, the characteristic chosen by its offered number
    const auto listing = edited.lines("PELHOR.LIS");
    const auto after = [&](const std::string& question) {
        const std::size_t k = index_of(listing, question);
        return k + 1 < listing.size() ? listing[k + 1] : std::string();
    };
    EXPECT_NE(after(" Run length of winch of line No. 2 (m)").find("(     0.120000E+02 ) :"), std::string::npos);
    EXPECT_NE(after(" Horizontal drag force coeff. for buoy no. 1 (kN/(m/s)2)").find("(     0.400000E+29 ) :"),
              std::string::npos);
    EXPECT_TRUE(contains(listing, " Force dir. of thruster 1 ( deg )     (     0.900000E+02 ) :"));
    EXPECT_TRUE(contains(listing, " Line characteristic number           (   1              ) :"));
    EXPECT_FALSE(contains(listing, " Reason   : not a whole number"));
}

// A line index answered with a fraction was cut (1.5 and 1.9 chose line 1), and a malformed number was
// read as another (1E1.5 and E1 as 10, 1.5E1.9 as 15, 1e1e1 as 100 kN): each is refused, and the batch
// run ends with status 2 naming the question and the answer.
TEST(EditorsProgram, FractionalIndicesAndMalformedNumbersAreRefused) {
    struct Case {
        const char* line;     // the answer to "Line number"
        const char* tension;  // the answer to "Tension in line 1 ( kN )" (none when the line is refused)
        const char* question;
        const char* refused;
    };
    const Case cases[] = {{"1.5", nullptr, "Line number", "1.5"},
                          {"1.9", nullptr, "Line number", "1.9"},
                          {"1", "1E1.5", "Tension in line 1 ( kN )", "1E1.5"},
                          {"1", "E1", "Tension in line 1 ( kN )", "E1"},
                          {"1", "1.5E1.9", "Tension in line 1 ( kN )", "1.5E1.9"},
                          {"1", "1e1e1", "Tension in line 1 ( kN )", "1e1e1"},
                          {"1", "1.5E1", nullptr, nullptr}};  // a sound exponent: 15 kN
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.line) + " " + (c.tension ? c.tension : ""));
        test::ProgramFolder dir;
        dir.copy_from_source("docs/examples/mooring.pel");
        std::vector<std::string> answers{"@BATCH ON", "n", "3", "REPORT.DAT", "n", "Refusals", "/", "READ SYSTEM",
                                         "MOORING SYSTEM", "mooring.pel", "0", "MODIFY SYSTEM",
                                         // LINE DATA, TENSION AT FAIRLEAD line by line
                                         "2", "10", "n", c.line};
        if (c.tension) answers.insert(answers.end(), {"e", c.tension});
        answers.insert(answers.end(), {"0", "0", "PRINT/DRAW/STORE SYSTEM", "MOORING SYSTEM TO FILE", "saved.pel", "n",
                                       "Saved", "0", "99"});
        const auto run = dir.run_line_mode(answers);
        if (!c.question) {
            ASSERT_EQ(run.status, 0) << run.err;
            const auto groups = line_groups(dir.lines("saved.pel"));
            ASSERT_TRUE(groups.count(1));
            EXPECT_DOUBLE_EQ(groups.at(1).at(8), 15.0);
            continue;
        }
        EXPECT_EQ(run.status, 2);
        EXPECT_NE(run.err.find(std::string("Answer \"") + c.refused + "\" refused in batch mode; question: " + c.question),
                  std::string::npos)
            << run.err;
        EXPECT_FALSE(dir.exists("saved.pel"));
    }
}

}  // namespace
}  // namespace pelhor

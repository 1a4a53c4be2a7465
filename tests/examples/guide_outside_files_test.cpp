// The guide's examples of files that come from outside the program (docs/examples/): the WAMIT output,
// motion and drift files of a box barge and the same barge as a formatted hydrodynamic results file,
// and a storm-form environment file, read through READ SYSTEM as the guide describes. Expected values
// are worked out by hand from the simple model the guide names (a 60 x 20 x 5 m box barge, see
// docs/examples/make_box_files.py), not taken from the program.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "example_run.h"

namespace {

using pelhor::test::all_numbers;
using pelhor::test::find_line;
using pelhor::test::ProgramFolder;
using pelhor::test::run_guide_files;
using pelhor::test::table_row;

// The records of a KORPA file written by the program, by identifier: the values after it.
std::map<int, std::vector<double>> korpa_records(const std::vector<std::string>& lines) {
    std::map<int, std::vector<double>> out;
    for (const auto& l : lines) {
        auto v = all_numbers(l);
        if (v.empty() || l.size() < 5 || l[0] == ' ') continue;
        const int id = static_cast<int>(v.front());
        v.erase(v.begin());
        out[id] = v;
    }
    return out;
}

// The box barge: length, breadth, draught, centre of gravity below the water line; sea water.
constexpr double Lb = 60.0, Bb = 20.0, Tb = 5.0, zG = 1.0, rho = 1025.0;
constexpr double pi = std::numbers::pi;

TEST(GuideOutsideFiles, WamitAndResultsFilesOfTheBoxBarge) {
    // The same barge from WAMIT files (gravity 9.81 in box.out) and from a formatted results file
    // (metre and tonne, gravity 9.80665), read in a 6-DOF run; what the program holds is written back
    // as a KORPA file (SI units, the program's axes, directions the waves come from) and compared with
    // the hand values.
    struct Case {
        const char* what;
        std::vector<std::string> read;  // READ SYSTEM answers
        double gravity;
        const char* depth_line;
        const char* identification;
    };
    const Case cases[] = {
        // "Water depth: infinite" in box.out: the program takes 1000 m
        {"WAMIT", {"MASS", "box.out", "MOTION TRANSFER FUNCTIONS", "box.4", "WAVE-DRIFT COEFFICIENTS", "box.8"}, 9.81,
         "* Transfer functions correspond to a water depth of  1000. m", "Box barge motions, guide example"},
        // depth code 0: deep water
        {"HDX", {"ALL DATA", "box.hdx", "1", "1", "1"}, 9.80665,
         "* Transfer functions correspond to a water depth of 10000. m",
         "Box barge 60 x 20 x 5 m, guide example of a hydrodynamic results file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ProgramFolder dir;
        std::vector<std::string> answers = {"@BATCH ON", "n", "6", "REPORT.DAT", "n", "Guide vessel data", "/",
                                            "READ SYSTEM"};
        answers.insert(answers.end(), c.read.begin(), c.read.end());
        for (const char* a : {"0", "PRINT/DRAW/STORE SYSTEM", "TRANSFER FUNCTION PRINTOUT", "SURGE", "NO", "YES",
                              "PITCH", "NO", "NO", "YES", "0", "WRITE DATA TO KORPA FILE", "check.kor", "0", "99"})
            answers.emplace_back(a);
        const auto run = run_guide_files(dir, answers);
        ASSERT_EQ(run.status, 0);
        EXPECT_NE(find_line(run.report, c.depth_line), -1);
        EXPECT_NE(find_line(run.report, c.identification), -1);
        // neither file holds drift in heave, roll or pitch
        EXPECT_NE(find_line(run.report, "Warning: Wave-drift coefficients are not available for"), -1);
        const double g = c.gravity;

        const auto k = korpa_records(dir.lines("check.kor"));
        const auto at = [&](int id, std::size_t i) {
            const auto f = k.find(id);
            return f == k.end() || i >= f->second.size() ? std::nan("") : f->second[i];
        };
        // the KORPA file keeps five significant digits
        const auto near = [](double got, double want) { EXPECT_NEAR(got, want, 1e-4 * std::fabs(want) + 1e-6); };
        // structural mass rho V; the couplings m zG of the centre of gravity 1 m below the water line in
        // the program's axes (z down): surge-pitch +m zG, sway-roll -m zG (the files give them the other
        // way, their axes being turned half a turn about x)
        const double m = rho * Lb * Bb * Tb;
        near(at(11101, 0), m);
        near(at(11101, 4), m * zG);
        near(at(11102, 3), -m * zG);
        near(at(11104, 3), m * 7.0 * 7.0);
        near(at(11106, 5), m * 15.0 * 15.0);
        // added mass at the longest period (20 s), strip theory: surge rho pi T^2/2 B, sway rho pi T^2/2 L,
        // heave rho pi B^2/8 L, pitch the heave strips times L^2/12; sway-roll and surge-pitch at T/2
        const double a11 = rho * pi * Tb * Tb / 2 * Bb, a22 = rho * pi * Tb * Tb / 2 * Lb;
        const double a33 = rho * pi * Bb * Bb / 8 * Lb;
        near(at(11201, 0), a11);
        near(at(11202, 1), a22);
        near(at(11203, 2), a33);
        near(at(11205, 4), a33 * Lb * Lb / 12);
        near(at(11201, 4), Tb / 2 * a11);
        near(at(11202, 3), -Tb / 2 * a22);
        // hydrostatic stiffness: rho g Awp; rho g (Ixx + V zB - V zG) with zB -2.5 m, zG -1 m (z up)
        const double V = Lb * Bb * Tb;
        near(at(12101, 0), rho * g * Lb * Bb);
        near(at(12102, 1), rho * g * (Lb * Bb * Bb * Bb / 12 - V * Tb / 2 + V * zG));
        near(at(12103, 2), rho * g * (Bb * Lb * Lb * Lb / 12 - V * Tb / 2 + V * zG));
        // mean drift: 1/2 rho g times the breadth facing the waves times R^2 (0.2, 0.5, 0.8 at 20, 16,
        // 12 s). The KORPA file gives the direction the waves come FROM: its 180 degrees (rows 413xx) is
        // the program's direction 0, waves running towards the bow, which push the barge forward; its
        // 90 degrees (412xx), waves from starboard, push it to port.
        const double r2[3] = {0.2, 0.5, 0.8};
        for (int f = 0; f < 3; ++f) {
            near(at(41301 + f, 0), 0.5 * rho * g * Bb * r2[f]);
            near(at(41101 + f, 0), -0.5 * rho * g * Bb * r2[f]);
            near(at(41201 + f, 1), -0.5 * rho * g * Lb * r2[f]);
        }
        // rotations: box.4 gives pitch k ULEN (ULEN 10 m), box.hdx k; the program holds k per metre of
        // wave amplitude and the KORPA file writes it per unit wave slope: 1 at every frequency
        // (records 3d5ff of the written file's direction d = 180 degrees, the program's direction 0; its
        // place in the direction list 30201, 30202, ... depends on the headings the file gives)
        std::vector<double> directions;
        for (int r = 30201; k.count(r) != 0; ++r) directions.insert(directions.end(), k.at(r).begin(), k.at(r).end());
        const auto from_astern = std::find(directions.begin(), directions.end(), 180.0);
        ASSERT_NE(from_astern, directions.end());
        const int d = static_cast<int>(from_astern - directions.begin()) + 1;
        for (int f = 0; f < 3; ++f) near(at(30000 + 1000 * d + 501 + f, 0), 1.0);

        // the printout: surge +i (1.0 at 90 degrees) for waves running towards the bow, -i at 180;
        // pitch k = w^2 / g at 12 s = 0.0279 rad/m
        const int surge = find_line(run.report, "TRANSFER FUNCTIONS IN SURGE");
        ASSERT_GE(surge, 0);
        EXPECT_EQ(table_row(run.report, "WAVE DIRECTION    0.0 DEG.", 0.314, surge),
                  (std::vector<double>{0.314, 20.0, 1.0, 90.0}));
        EXPECT_EQ(table_row(run.report, "WAVE DIRECTION  180.0 DEG.", 0.314, surge),
                  (std::vector<double>{0.314, 20.0, 1.0, -90.0}));
        const int pitch = find_line(run.report, "TRANSFER FUNCTIONS IN PITCH");
        ASSERT_GE(pitch, 0);
        const auto p12 = table_row(run.report, "WAVE DIRECTION    0.0 DEG.", 0.524, pitch);
        ASSERT_EQ(p12.size(), 4u);
        const double w = 2 * pi / 12.0;
        EXPECT_NEAR(p12[2], w * w / 9.81, 0.0005);
        EXPECT_EQ(p12[3], 90.0);
    }
}

TEST(GuideOutsideFiles, WamitPeriodHeaderMatchedWithinTheListsDigits) {
    // box.out's longest period made 2 pi 10 s: the POTEN list writes it 62.8319 (four decimals), a period
    // header may write it 6.283185E+01. That header once matched nothing (read as the list's value
    // exactly) and READ SYSTEM ended with an unexplained error. Either form gives the added mass of the
    // block under it: surge rho pi T^2/2 B and heave rho pi B^2/8 L by strip theory (the block is the
    // guide's 20 s block); a header two units of the fourth decimal away is no match, and says so.
    struct Case {
        const char* what;
        const char* header;
        bool read;
    };
    const Case cases[] = {
        {"header with four decimals, as the list", "62.8319", true},
        {"header in E format, more digits", "6.283185E+01", true},
        {"header two units of the fourth decimal away", "6.283170E+01", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ProgramFolder dir;
        pelhor::test::copy_folder(dir, "docs/examples");
        std::string out = dir.text("box.out");
        for (const auto& [from, to] : {std::pair<std::string, std::string>{"   20.0000    10:00:01", "   62.8319    10:00:01"},
                                       {"Wave period (sec) =  2.000000E+01", std::string("Wave period (sec) =  ") + c.header}}) {
            ASSERT_NE(out.find(from), std::string::npos) << from;
            out.replace(out.find(from), from.size(), to);
        }
        dir.write("box.out", out);
        std::vector<std::string> answers = {"@BATCH ON", "n", "6", "REPORT.DAT", "n", "Guide WAMIT periods", "/",
                                            "READ SYSTEM", "MASS", "box.out", "0", "PRINT/DRAW/STORE SYSTEM",
                                            "WRITE DATA TO KORPA FILE", "check.kor", "0", "99"};
        dir.write("PELHOR.INP", pelhor::test::answer_text(answers));
        const auto outcome = dir.run({"-L"});
        const auto listing = dir.lines("PELHOR.LIS");
        if (!c.read) {
            EXPECT_EQ(outcome.status, 2);
            for (const char* l : {"   No \"Wave period (sec) =\" header for the longest period of the POTEN list, 62.8319 s",
                                  "   (within 0.0001 s) in WAMIT output file box.out",
                                  " Error in reading mass data from WAMIT file"})
                EXPECT_NE(find_line(listing, l), -1) << l << "\n" << dir.text("PELHOR.LIS");
            continue;
        }
        ASSERT_EQ(outcome.status, 0) << dir.text("PELHOR.LIS");
        const auto k = korpa_records(dir.lines("check.kor"));
        const auto at = [&](int id, std::size_t i) {
            const auto f = k.find(id);
            return f == k.end() || i >= f->second.size() ? std::nan("") : f->second[i];
        };
        const double a11 = rho * pi * Tb * Tb / 2 * Bb, a33 = rho * pi * Bb * Bb / 8 * Lb;
        EXPECT_NEAR(at(11201, 0), a11, 1e-4 * a11);
        EXPECT_NEAR(at(11203, 2), a33, 1e-4 * a33);
    }
}

TEST(GuideOutsideFiles, WamitValuesBeyondSinglePrecisionAreRefused) {
    // Once scaled to SI units a value must be a finite single-precision number, or it would be carried
    // into the results as infinity: a surge drift of 2.0E+36 times rho g L = 1.0E+5 N/m2 is 2.0E+41; a
    // pitch of 1.0E+36 over a length scale of 0.001 m is 1.0E+39 rad/m. A batch run ends with status 2.
    struct Case {
        const char* file;
        const char* from;
        const char* to;
        std::vector<std::string> read;
        const char* message;
    };
    const Case cases[] = {
        {"box.8", "2.000000E-01     0.000  2.000000E-01", "2.000000E+36     0.000  2.000000E+36",
         {"WAVE-DRIFT COEFFICIENTS", "box.8"},
         "Value 0.20000000E+37 on line    2 is not a finite single-precision number in SI units"},
        {"box.4", "1.006076E-01    90.000  0.000000E+00  1.006076E-01",
         "1.000000E+36    90.000  0.000000E+00  1.000000E+36",
         {"MOTION TRANSFER FUNCTIONS", "box.4"},
         "Value 0.10000000E+37 on line    6 is not a finite single-precision number in SI units"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        ProgramFolder dir;
        pelhor::test::copy_folder(dir, "docs/examples");
        std::string text = dir.text(c.file);
        const std::size_t at = text.find(c.from);
        ASSERT_NE(at, std::string::npos);
        dir.write(c.file, text.replace(at, std::string(c.from).size(), c.to));
        if (std::string(c.file) == "box.4") {
            std::string out = dir.text("box.out");
            const std::string scale = "Length scale:        10.0000";
            ASSERT_NE(out.find(scale), std::string::npos);
            dir.write("box.out", out.replace(out.find(scale), scale.size(), "Length scale:        0.00100"));
        }
        std::vector<std::string> answers = {"@BATCH ON", "n", "6", "REPORT.DAT", "n", "Guide refusal", "/",
                                            "READ SYSTEM"};
        answers.insert(answers.end(), c.read.begin(), c.read.end());
        answers.insert(answers.end(), {"0", "99"});
        dir.write("PELHOR.INP", pelhor::test::answer_text(answers));
        const auto outcome = dir.run({"-L"});
        EXPECT_EQ(outcome.status, 2);
        const auto listing = dir.lines("PELHOR.LIS");
        EXPECT_NE(find_line(listing, c.message), -1);
    }
}

TEST(GuideOutsideFiles, StormFormEnvironmentFile) {
    // storm.env: wind 15 m/s from 180 degrees (towards north), current 0.5 m/s towards north, all of
    // the sea from 180 degrees. On vessel3.kor at heading 0: wind 1000 N/(m/s)^2 * 15^2 = 225 kN,
    // current 2e5 N/(m/s)^2 * 0.5^2 = 50 kN; the sea lies above 1.0 rad/s, where the surge drift
    // coefficient is 5e4 N/m2, so the mean drift is 2 * 5e4 * m0 with m0 = 0.13 Hz * 4.0 m2/Hz / 2 =
    // 0.26 m2: 26.0 kN.
    ProgramFolder dir;
    const auto run = run_guide_files(dir, {"@BATCH ON", "y", "3", "REPORT.DAT", "n", "Guide storm", "/", "READ SYSTEM",
                                           "MOORING SYSTEM", "mooring.pel", "ALL DATA", "vessel3.kor", "n",
                                           "READ ENVIRONMENT FILE", "storm.env", "0", "0", "PRINT/DRAW/STORE SYSTEM",
                                           "ENVIRONMENTAL CONDITIONS PRINTOUT", "YES", "0",
                                           "MOORING SYSTEM COMPUTATION", "YES", "0", "0", "99"});
    ASSERT_EQ(run.status, 0);
    // the wind block has no header of its own: the 20000 header's text identifies it, and says so
    const int wind_read = find_line(run.report, "* Wind force coefficients");
    ASSERT_GE(wind_read, 0);
    EXPECT_EQ(find_line(run.report, "Current (towards) and wind (from) force coefficients", wind_read), wind_read + 2);
    // the values the storm form offers to the long-term store
    for (const char* item : {"LON", "FC_HOURS", "CURDIR (deg) - going to", "WINDIR(deg) - coming from"})
        EXPECT_NE(find_line(run.listing, item), -1) << item;
    // the environment printout, to the report: the wind blows towards north, the sea is the file's table
    const int env = find_line(run.report, "* ENVIRONMENTAL CONDITIONS *");
    ASSERT_GE(env, 0);
    EXPECT_NE(find_line(run.report, "Numeric wave spectrum", env), -1);
    EXPECT_EQ(pelhor::test::value_after(run.report, "Direction", env), (std::vector<double>{0.0}));
    const int forces = find_line(run.report, "STATIC EXTERNAL FORCES");
    ASSERT_GE(forces, 0);
    const auto row = [&](const char* name) {
        const int at = find_line(run.report, name, forces);
        return at < 0 ? std::vector<double>{} : all_numbers(run.report[static_cast<std::size_t>(at)]);
    };
    const auto wind = row(" Wind "), current = row(" Current "), wave = row(" Wave ");
    ASSERT_EQ(wind.size(), 3u);
    ASSERT_EQ(current.size(), 3u);
    ASSERT_EQ(wave.size(), 3u);
    EXPECT_NEAR(wind[0], 225.0, 0.05);
    EXPECT_NEAR(current[0], 50.0, 0.05);
    EXPECT_NEAR(wave[0], 26.0, 0.01 * 26.0);
    EXPECT_NEAR(wave[1], 0.0, 0.05);
}

TEST(GuideOutsideFiles, EveryPhraseAndDataTypeTheReadersLookForIsInTheGuide) {
    // the key phrases of the WAMIT readers and the data types of the results-file readers, each as it
    // stands in its reader's source, so the list follows the readers
    const auto source = [](const char* relative) {
        return pelhor::test::file_text(std::filesystem::path(PELHOR_SOURCE_DIR) / relative);
    };
    const std::string guide = source("docs/file-formats.md");
    ASSERT_FALSE(guide.empty());
    struct Phrase { const char* text; const char* reader; };
    const Phrase phrases[] = {
        {"Input from", "src/vesseldata/wamit_mass.cpp"},
        {"POTEN", "src/vesseldata/wamit_mass.cpp"},
        {"Gravity", "src/vesseldata/wamit_mass.cpp"},
        {"Length scale", "src/vesseldata/wamit_mass.cpp"},
        {"Water density", "src/vesseldata/wamit_mass.cpp"},
        {"gravitational restoring", "src/vesseldata/wamit_mass.cpp"},
        {"mass matrix", "src/vesseldata/wamit_mass.cpp"},
        {"Wave period", "src/vesseldata/wamit_mass.cpp"},
        {"ADDED-MASS", "src/vesseldata/wamit_mass.cpp"},
        {"Gravity:", "src/hydroprecalc/wamit_parameters.cpp"},
        {"Water depth", "src/hydroprecalc/wamit_parameters.cpp"},
        {"WGLOBDEF", "src/vesseldata/hdx_readers.cpp"},
        {"WBODCON", "src/vesseldata/hdx_readers.cpp"},
        {"WBODY", "src/vesseldata/hdx_readers.cpp"},
        {"WDRESREF", "src/vesseldata/hdx_file.cpp"},
        {"W1MATRIX", "src/vesseldata/hdx_readers.cpp"},
        {"W1MOTION", "src/vesseldata/hdx_readers.cpp"},
        {"W2HDRIFT", "src/vesseldata/hdx_readers.cpp"},
        {"W2MDRIFT", "src/vesseldata/hdx_readers.cpp"},
        {"W2WDDMAT", "src/vesseldata/hdx_readers.cpp"},
    };
    for (const auto& p : phrases) {
        const std::string reader = source(p.reader);
        EXPECT_NE(reader.find(std::string("\"") + p.text + "\""), std::string::npos)
            << p.text << " is no longer looked for by " << p.reader;
        EXPECT_NE(guide.find(p.text), std::string::npos) << "not in docs/file-formats.md: " << p.text;
    }
}

}  // namespace

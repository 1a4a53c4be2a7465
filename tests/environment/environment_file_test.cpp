// The environment file reader: records applied in-process, and whole-program runs (`pelhor -L`)
// that step through a file to its end.
#include "environment/environment_file.h"

#include "../model/test_support.h"
#include "environment/environment_data.h"
#include "environment/wave_spectrum_store.h"
#include "model/long_term_store.h"
#include "program_run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace pelhor {
namespace {

constexpr float pi = 3.14159265f;
constexpr float two_pi = 2.0f * pi;

class EnvironmentFile : public ::testing::Test {
protected:
    void SetUp() override { clean(); }
    void TearDown() override {
        unit_close(15);
        clean();
    }
    static void clean() {
        ENVIRONMENT_DAT.reset();
        SEASTATE_DAT.reset();
        WAVESPEC_DAT.reset();
        REAENV_STATE.reset();
        LTS_DAT.reset();
    }
    // Reads the records of `text` one call at a time, the answers from `answers`; `check` runs after
    // each record.
    template <class Check>
    void read_records(const std::string& text, int records, const std::string& answers, Check check) {
        test::LineDialogue d(answers);
        test::write_file(d.dir().file("ENV.DAT"), text);
        UnitOpen spec;
        spec.file = d.dir().file("ENV.DAT");
        spec.status = "OLD";
        ASSERT_EQ(unit_open(15, spec), 0);
        std::vector<std::string> items(13, std::string(72, ' '));
        std::string title(80, ' ');
        for (int r = 1; r <= records; ++r) {
            status = 1;
            REAENV(15, 1, items, title, 70, status);
            check(r);
        }
    }
    void read(const std::string& text) {
        read_records(text, 1, "", [](int) {});
    }
    int status = 1;
};

// Position form: wind from 270 degrees goes towards 90; 20 frequency rows give 100 resampled
// frequencies from dw to the last frequency, the density at dw interpolated from 0 at frequency 0.
TEST_F(EnvironmentFile, PositionRecord) {
    std::string text = "POSITION data\nYear : 2005 1 2 12\nWind dir : 270 15 0 0 0 0 0 0.5 45\nfr / dir 0 90\n";
    for (int i = 1; i <= 20; ++i) text += std::to_string(0.01 * i) + " " + std::to_string(i) + " " + std::to_string(2 * i) + "\n";
    read(text);
    EXPECT_EQ(status, 0);
    const EnvironmentDat& e = ENVIRONMENT_DAT;
    EXPECT_EQ(e.wind_spectrum, 'I');
    EXPECT_FLOAT_EQ(e.wind_speed, 15.0f);
    EXPECT_NEAR(e.wind_direction, pi / 2.0f, 1e-5f);
    EXPECT_FLOAT_EQ(e.reference_height, 10.0f);
    EXPECT_FLOAT_EQ(e.current_speed, 0.5f);
    EXPECT_NEAR(e.current_direction, pi / 4.0f, 1e-5f);  // degrees, propagation
    EXPECT_EQ(REAENV_STATE.time[0], 2005.0f);
    EXPECT_EQ(LTS_DAT.env_records, 1);
    const WaveSpectrumView v = GET_WAVESPECTRUM();
    ASSERT_EQ(v.frequencies(), 100);
    ASSERT_EQ(v.directions(), 2);
    EXPECT_NEAR(v.direction(1), pi, 1e-5f);             // from 0: towards 180
    EXPECT_NEAR(v.direction(2), 1.5f * pi, 1e-5f);      // from 90: towards 270
    EXPECT_NEAR(v.frequency(100), 0.2f * two_pi, 1e-5f);
    EXPECT_NEAR(v.frequency(1), 0.002f * two_pi, 1e-6f);
    // 0.002 Hz: a fifth of the way from 0 to the first row (1 per Hz)
    EXPECT_NEAR(v.density(1, 1), 0.2f / two_pi, 1e-5f);
    EXPECT_NEAR(v.density(50, 2), 2.0f * 10.0f / two_pi, 1e-4f);
    EXPECT_EQ(GET_SEASTATE().type, SPECTRUM_NUMERIC);
    EXPECT_EQ(REAENV_STATE.at_end, 1);
}

// One storm record: LON 5, LAT 60, current 0.8 m/s going to 90 degrees, wind 20 m/s from 0 degrees,
// 36 directions 10 degrees apart, 36 frequencies 0.01 to 0.36 Hz of density 1.
std::string storm_record() {
    std::string text = "5.0 60.0\n2005 1 1 0\n2005 1 1 6\n6\n0.8 90\n20 0\n0";
    for (int j = 0; j < 36; ++j) text += " " + std::to_string(10 * j);
    text += "\n";
    for (int i = 1; i <= 36; ++i) {
        text += std::to_string(0.01 * i);
        for (int j = 0; j < 36; ++j) text += " 1.0";
        text += "\n";
    }
    return text;
}

// Storm form: WINDIR 0 (coming from north) is stored as pi; CURDIR 90 (going to east) as pi/2.
TEST_F(EnvironmentFile, StormRecord) {
    read("storm forecast\n" + storm_record());
    EXPECT_EQ(status, 0);
    const EnvironmentDat& e = ENVIRONMENT_DAT;
    EXPECT_NEAR(e.wind_direction, pi, 1e-5f);
    EXPECT_FLOAT_EQ(e.wind_speed, 20.0f);
    EXPECT_NEAR(e.current_direction, pi / 2.0f, 1e-5f);
    EXPECT_FLOAT_EQ(e.current_speed, 0.8f);
    const WaveSpectrumView v = GET_WAVESPECTRUM();
    ASSERT_EQ(v.frequencies(), 100);
    ASSERT_EQ(v.directions(), 36);
    EXPECT_NEAR(v.frequency(100), 0.36f * two_pi, 1e-5f);
    EXPECT_NEAR(v.density(100, 5), 1.0f / two_pi, 1e-6f);
}

// Plain record: the type from the menu; Pierson-Moskowitz takes T as the peak period, Tz = T/1.408.
TEST_F(EnvironmentFile, PlainRecords) {
    const std::string text = "1 2 3 4 5 10 90 4 14.08 180 0.5 270\n1 2 3 4 5 10 90 4 10 180 0.5 270\n";
    read_records(text, 2, "1\n2\n", [this](int record) {
        EXPECT_EQ(status, 0);
        const SeaState s = GET_SEASTATE();
        if (record == 1) {
            EXPECT_EQ(s.type, SPECTRUM_PM2);
            EXPECT_NEAR(s.parameters[1], 10.0f, 1e-5f);
            EXPECT_NEAR(s.wave_direction, pi, 1e-5f);
            EXPECT_NEAR(ENVIRONMENT_DAT.current_direction, 1.5f * pi, 1e-5f);
            EXPECT_FLOAT_EQ(ENVIRONMENT_DAT.wind_speed, 10.0f);
        } else {
            EXPECT_EQ(s.type, SPECTRUM_JONSWAP);
            EXPECT_FLOAT_EQ(s.parameters[1], 10.0f);
            EXPECT_NEAR(s.parameters[3], 1.0f, 1e-6f);   // exp(5.75 - 1.15 * 10 / 2) = 0.84 clamped to 1
            // Phillips constant of Hs 4, Tp 10, gamma 1 (hand calculation): (wp^2 Hs/39.24)^2 / 0.2
            EXPECT_NEAR(s.parameters[6], 0.0016197f / 0.2f, 2e-6f);
        }
    });
    EXPECT_EQ(LTS_DAT.env_records, 2);
}

// ---- whole-program runs

std::vector<std::string> long_term_session(std::initializer_list<std::string> more) {
    std::vector<std::string> answers = {"@BATCH ON", "y", "3", "REPORT.DAT", "n", "Environment file run", "/"};
    answers.insert(answers.end(), more);
    return answers;
}

bool has(const std::vector<std::string>& lines, const std::string& l) {
    return std::find(lines.begin(), lines.end(), l) != lines.end();
}

const std::string b24(24, ' ');

// A keyed record through the dialogue, printed through DEFINE ENVIRONMENT; the next call finds the
// end of the file and ends the run normally with the count of records read.
TEST(EnvironmentFileProgram, KeyedRecordThenTheEnd) {
    test::ProgramFolder dir;
    dir.write("ENV.DAT", "' a keyed file\n0 0 0 0 0 WA JO 5 10 1.25 3.3 0.07 0.09 180 2\n");
    const auto run = dir.run_line_mode(long_term_session({
        "1", "12", "ENV.DAT", "0", "0", "0",  // READ SYSTEM, the file; the long-term picks answered 0
        "0", "2", "0", "y",                   // DEFINE ENVIRONMENT: print
        "1", "12", "/"}));                    // the next record: the end
    EXPECT_EQ(run.status, 0);
    const auto report = dir.lines("REPORT.DAT");
    EXPECT_TRUE(has(report, b24 + "Significant wave height (HS) ...... :    5.00 m"));
    EXPECT_TRUE(has(report, b24 + "Peak period (TP) .................. :  10.000 s"));
    EXPECT_TRUE(has(report, b24 + "Direction ......................... :  180.00 deg"));
    EXPECT_TRUE(has(report, b24 + "Short-crested representation ...... :  COS^2"));
    const auto listing = dir.lines("PELHOR.LIS");
    EXPECT_TRUE(std::any_of(listing.begin(), listing.end(), [](const std::string& l) {
        return l.ends_with("              1 records read from file unit  15");
    }));
    // a planned end: no error text
    EXPECT_TRUE(has(listing, "     End of the file containing environmental data"));
    EXPECT_FALSE(has(listing, "     *** Error in reading from file containing environmental data ***"));
    EXPECT_FALSE(has(listing, "     Program terminated in routine ** REAENV **"));
}

TEST(EnvironmentFileProgram, OneKeyedLineSetsWindCurrentAndWaves) {
    test::ProgramFolder dir;
    dir.write("ENV.DAT", "0 0 0 0 0 WI D 12 10 45 1200 0.0025 CU 1 90 0 WA PM-2 3 8 30 0\n");
    const auto run = dir.run_line_mode(long_term_session({
        "1", "12", "ENV.DAT", "0", "0", "0", "0", "0", "0", "2", "0", "y", "99"}));
    EXPECT_EQ(run.status, 0);
    const auto report = dir.lines("REPORT.DAT");
    EXPECT_TRUE(has(report, "         WIND           DAVENPORT SPECTRUM"));
    EXPECT_TRUE(has(report, b24 + "Mean speed ........................ :   12.00 m/s"));
    EXPECT_TRUE(has(report, b24 + "Speed ............................. :    1.00 m/s"));
    EXPECT_TRUE(has(report, b24 + "Zero up-crossing period (TZ) ...... :    8.00 s"));
}

// A position record without its "Wind dir" line: the record number and status 2.
TEST(EnvironmentFileProgram, PositionRecordWithoutWindLine) {
    test::ProgramFolder dir;
    dir.write("ENV.DAT", "POSITION\nYear : 2005 1 1 0\nSomething else\nfr / dir 0\n0.1 1\n");
    const auto run = dir.run_line_mode(long_term_session({"1", "12", "ENV.DAT", "0", "0", "99"}));
    EXPECT_EQ(run.status, 2);
    const auto listing = dir.lines("PELHOR.LIS");
    EXPECT_TRUE(std::any_of(listing.begin(), listing.end(), [](const std::string& l) {
        return l.ends_with(" *** ERROR in reading spectrum record No.    1");
    }));
}

// A storm-form file read to its end: the call after its last record is the planned end of the run
// (status 0, no error text); a file that ends inside a record is a failure (status 2, the error text
// naming the value it ends before).
TEST(EnvironmentFileProgram, StormFileReadToItsEnd) {
    const std::string record = storm_record();
    struct Case {
        std::string text;
        int status;
    };
    const Case cases[] = {{"STORM forecast\n" + record, 0},
                          {"STORM forecast\n" + record + "5.0 60.0\n2005 1 1 0\n", 2}};
    for (const auto& c : cases) {
        test::ProgramFolder dir;
        dir.write("ENV.DAT", c.text);
        // READ SYSTEM, the file, the long-term picks answered 0; again, the name kept: the next record
        const auto run = dir.run_line_mode(long_term_session({"1", "12", "ENV.DAT", "0", "12", "/", "0", "99"}));
        EXPECT_EQ(run.status, c.status);
        const auto listing = dir.lines("PELHOR.LIS");
        const bool failed = c.status != 0;
        EXPECT_EQ(has(listing, "     *** Error in reading from file containing environmental data ***"), failed);
        EXPECT_EQ(has(listing, "     Program terminated in routine ** REAENV **"), failed);
        EXPECT_EQ(has(listing, "     End of the file containing environmental data"), !failed);
        EXPECT_EQ(has(listing, "     Environment file ENV.DAT, record 2, YEAR_VALID:"), failed);
        // the record that failed is not counted
        const std::string count = "              1 records read from file unit  15";
        EXPECT_TRUE(std::any_of(listing.begin(), listing.end(),
                                [&](const std::string& l) { return l.ends_with(count); }));
    }
}

// A bad wind speed (NaN, infinity, beyond single precision, no number) in each form of the file: the
// record is refused with the file, the record and the value named, and the run ends as a failure
// before anything else is read.
TEST(EnvironmentFileProgram, BadWindSpeedRefusedInEveryForm) {
    auto with = [](std::string text, const std::string& from, const std::string& to) {
        return text.replace(text.find(from), from.size(), to);
    };
    struct Form {
        std::string name, text, field;
        std::vector<std::string> answers;  // after the file's name
        bool keyed;
    };
    const Form forms[] = {
        {"keyed", "0 0 0 0 0 WI D @ 10 45 1200 0.0025 CU 1 90 0 WA PM-2 3 8 30 0\n",
         "the answer to \"Mean wind speed (m/s)\"", {"0", "0", "99"}, true},
        {"plain", "1 2 3 4 5 @ 90 4 10 180 0.5 270\n", "Wind speed (m/s)", {"1", "0", "99"}, false},
        {"position", "POSITION\nYear : 2005 1 1 0\nWind dir : 270 @ 0 0 0 0 0 0.5 45\nfr / dir 0 90\n0.1 1 2\n",
         "wind speed on the Wind dir line", {"0", "99"}, false},
        {"storm", with("STORM\n" + storm_record(), "\n20 0\n", "\n@ 0\n"), "WINSPEED (m/s)", {"0", "99"}, false}};
    struct Value {
        std::string word, refusal;
    };
    const Value values[] = {{"nan", "is not a finite single-precision number"},
                            {"inf", "is not a finite single-precision number"},
                            {"1.0E39", "is not a finite single-precision number"},
                            {"junk", "is not a number"},
                            // a keyed record's word that begins with @ reaches the dialogue as a macro
                            // command; failing there it let the question take its offered value, and the
                            // answers after it slipped by one (the next one refused at the wrong question)
                            {"@foo", "is not a number"}};
    for (const auto& f : forms) {
        for (const auto& v : values) {
            SCOPED_TRACE(f.name + " " + v.word);
            test::ProgramFolder dir;
            dir.write("ENV.DAT", with(f.text, "@", v.word));
            std::vector<std::string> answers = {"@BATCH ON", "y", "3", "REPORT.DAT", "n", "Bad values", "/", "1", "12",
                                                "ENV.DAT"};
            answers.insert(answers.end(), f.answers.begin(), f.answers.end());
            const auto run = dir.run_line_mode(answers);
            EXPECT_EQ(run.status, 2);
            const auto listing = dir.lines("PELHOR.LIS");
            const auto at = std::find(listing.begin(), listing.end(),
                                      "     Environment file ENV.DAT, record 1, " + f.field + ":");
            ASSERT_NE(at, listing.end());
            ASSERT_NE(at + 1, listing.end());
            // the keyed record's words are the dialogue's answers, as written
            const std::string word = v.word;
            EXPECT_EQ(*(at + 1), f.keyed ? "     the answer " + word + " is refused"
                                         : "     the value " + word + " " + v.refusal);
            EXPECT_TRUE(std::any_of(at, listing.end(), [](const std::string& l) {
                return l.ends_with("              0 records read from file unit  15");
            }));
            EXPECT_TRUE(has(listing, "     *** Error in reading from file containing environmental data ***"));
        }
    }
}

// A line longer than the 400 characters a line is read with lost its last values unseen (a keyed
// record its last answers, a plain record the values of its second line): refused, the record named.
// A comment line may be longer.
TEST(EnvironmentFileProgram, LinesLongerThan400CharactersRefused) {
    const std::string b400(400, ' ');
    struct Case {
        std::string name, text;
        std::vector<std::string> answers;  // after the file's name
        const char* record;
    };
    const Case cases[] = {
        {"keyed", "' " + std::string(5000, 'c') + "\n0 0 0 0 0 WI D 12 10 45 1200 0.0025 CU 1 90 0 WA PM-2 3 8 30" + b400 + "0\n",
         {"0", "99"}, "record 1"},
        {"plain, second line", "1 2 3 4 5 10 90 4 10 180 0.5 270\n1 2 3 4 5 10 90\n" + b400 + "4 10 180 0.5 270\n",
         {"1", "0", "12", "/", "1", "0", "99"}, "record 2"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::ProgramFolder dir;
        dir.write("ENV.DAT", c.text);
        std::vector<std::string> answers = {"@BATCH ON", "y", "3", "REPORT.DAT", "n", "Long lines", "/", "1", "12", "ENV.DAT"};
        answers.insert(answers.end(), c.answers.begin(), c.answers.end());
        const auto run = dir.run_line_mode(answers);
        EXPECT_EQ(run.status, 2);
        const auto listing = dir.lines("PELHOR.LIS");
        const auto at = std::find(listing.begin(), listing.end(), "     Environment file ENV.DAT, " + std::string(c.record) + ":");
        ASSERT_NE(at, listing.end()) << dir.text("PELHOR.LIS");
        ASSERT_NE(at + 1, listing.end());
        EXPECT_EQ(*(at + 1), "     a line is longer than 400 characters");
        EXPECT_TRUE(has(listing, "     *** Error in reading from file containing environmental data ***"));
    }
}

// A keyed record whose answers end before the dialogue does: refused, the question named; the
// program's own input is not read in its place. A record short of its last answer once named the menu
// question after it ("Select option"), whose answer the 0 closing the record was meant for. A record
// naming a numeric spectrum file that cannot be read is refused with that file's question.
TEST(EnvironmentFileProgram, KeyedRecordEndingTooSoon) {
    struct Case {
        const char* record;
        const char* question;
        const char* reason;
        // the answers of the run after the file's name: the long-term pick menus answered 0, and
        // answers the record's questions could take if they were read in its place
        std::initializer_list<std::string> answers;
    };
    const Case cases[] = {
        {"0 0 0 0 0 WI D 12", "Height (m)", "the record ends before this answer", {"0", "7", "8", "9", "99"}},
        {"0 0 0 0 0 WA JO 5 10 1.25 3.3 0.07 0.09 180", "Short-crested representation",
         "the record ends before this answer", {"0", "0", "0", "2", "99"}},
        {"0 0 0 0 0 WI D 12 10 45 1200 0.0025 CU 1 90", "Number of current depths, NLCUR:",
         "the record ends before this answer", {"0", "0", "0", "1", "99"}},
        {"0 0 0 0 0 WA NUM nosuch.dat", "File containing wave spectrum", "the answer nosuch.dat is refused",
         {"0", "99"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.record);
        test::ProgramFolder dir;
        dir.write("ENV.DAT", std::string(c.record) + "\n");
        std::vector<std::string> answers = long_term_session({"1", "12", "ENV.DAT"});
        answers.insert(answers.end(), c.answers);
        const auto run = dir.run_line_mode(answers);
        EXPECT_EQ(run.status, 2);
        const auto listing = dir.lines("PELHOR.LIS");
        const auto at = std::find(listing.begin(), listing.end(),
                                  "     Environment file ENV.DAT, record 1, the answer to \"" + std::string(c.question) +
                                      "\":");
        ASSERT_NE(at, listing.end()) << dir.text("PELHOR.LIS");
        ASSERT_NE(at + 1, listing.end());
        EXPECT_EQ(*(at + 1), "     " + std::string(c.reason));
    }
}

// Plain records: a record short of a value once took the first value of the next record's line (a
// current direction of 2026 degrees) and the next record was lost; a 13th value was dropped unseen.
// Each is refused with the file and the record named, after the records before it were applied; a
// word that is no number after the twelfth value is a label, and dropped.
TEST(EnvironmentFileProgram, PlainRecordEndsOnItsOwnLine) {
    const std::string good = "2026 1 1 0 0   15.0 0.0   3.0 9.0 0.0   0.5 0.0\n";
    struct Case {
        const char* what;
        std::string text;
        int status, records;  // exit status; records read when the run ends
        const char* refused;  // the record named, or nothing
    };
    const Case cases[] = {
        {"a record short of its current direction", good + good + "2026 1 1 2 0   7.1 45   4.6 10.3 15   1.03\n" + good,
         2, 2, "record 3"},
        {"a record over two lines short of a value", good + "2026 1 1 1 0   15.0 0.0\n 3.0 9.0 0.0 0.5\n" + good, 2, 1,
         "record 2"},
        {"a 13th value", good + "2026 1 1 1 0   15.0 0.0   3.0 9.0 0.0   0.5 0.0   7\n" + good, 2, 1, "record 2"},
        {"a label after the twelfth value", good + "2026 1 1 1 0   15.0 0.0   3.0 9.0 0.0   0.5 0.0   hour1\n" + good,
         0, 3, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        test::ProgramFolder dir;
        dir.write("ENV.DAT", c.text);
        // READ ENVIRONMENT FILE, the spectrum type Pierson Moskowitz and no pick, four times
        const auto run = dir.run_line_mode(long_term_session({"1", "12", "ENV.DAT", "1", "0", "12", "/", "1", "0", "12",
                                                              "/", "1", "0", "12", "/", "1", "0", "0", "99"}));
        EXPECT_EQ(run.status, c.status);
        const auto listing = dir.lines("PELHOR.LIS");
        EXPECT_TRUE(std::any_of(listing.begin(), listing.end(), [&](const std::string& l) {
            return l.ends_with(std::string(8 - std::to_string(c.records).size(), ' ') + std::to_string(c.records) + " records read from file unit  15");
        })) << dir.text("PELHOR.LIS");
        if (c.refused == nullptr) continue;
        const auto at = std::find(listing.begin(), listing.end(),
                                  "     Environment file ENV.DAT, " + std::string(c.refused) + ":");
        ASSERT_NE(at, listing.end()) << dir.text("PELHOR.LIS");
        ASSERT_NE(at + 1, listing.end());
        EXPECT_EQ(*(at + 1), "     the record's last line holds more than its 12 values");
    }
}

}  // namespace
}  // namespace pelhor

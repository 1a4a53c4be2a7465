// The seas a user gives, as the guide's sea and file sections say they are taken: a swell whose
// deviation in period reaches its peak period, and a period shorter than the spectrum computes as
// given, refused where they are asked or read, with the reason (they were listed and then computed as
// no swell, as another sea or as none); the environment file's repeated rows, negative current speeds,
// comment lines, directions beyond a turn and label lines read as the same sea; a keyed record's
// spectrum file in a folder; and a failed long-term pass or position record named by its own record.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "example_run.h"

namespace {

using pelhor::test::ExampleRun;
using pelhor::test::find_line;
using pelhor::test::numbers_of;
using pelhor::test::ProgramFolder;

// A batch run of the guide's mooring on vessel3.kor (3 DOF) that defines the environment by `dialogue`
// (the DEFINE ENVIRONMENT answers from the item on) and then computes the equilibrium.
ExampleRun defined(ProgramFolder& dir, const std::vector<std::string>& dialogue, bool batch = true) {
    std::vector<std::string> answers = {"n", "3", "REPORT.DAT", "n", "Guide seas", "/", "READ SYSTEM",
                                        "MOORING SYSTEM", "mooring.pel", "ALL DATA", "vessel3.kor", "n", "0",
                                        "DEFINE ENVIRONMENT"};
    if (batch) answers.insert(answers.begin(), "@BATCH ON");
    answers.insert(answers.end(), dialogue.begin(), dialogue.end());
    for (const char* a : {"0", "y", "MOORING SYSTEM COMPUTATION", "YES", "99"}) answers.emplace_back(a);
    return pelhor::test::run_guide_files(dir, answers);
}

// A long-term batch run of the guide's mooring over the environment file `file` (written as `text`):
// one pass for each entry of `passes`, which reads the next record answering the entry's picks and
// computes the equilibrium. Each pass names the file as `named` where that is given.
ExampleRun long_term(ProgramFolder& dir, const std::string& file, const std::string& text,
                     const std::vector<std::vector<std::string>>& passes, const std::string& named = "") {
    pelhor::test::copy_folder(dir, "docs/examples");
    dir.write(file, text);
    std::vector<std::string> answers = {"@BATCH ON", "y", "3", "REPORT.DAT", "n", "Guide environment", "/",
                                        "READ SYSTEM", "MOORING SYSTEM", "mooring.pel", "ALL DATA", "vessel3.kor", "n"};
    for (std::size_t k = 0; k < passes.size(); ++k) {
        if (k > 0) answers.insert(answers.end(), {"SYSTEM", "READ SYSTEM"});
        answers.insert(answers.end(), {"READ ENVIRONMENT FILE", named.empty() ? file : named});
        answers.insert(answers.end(), passes[k].begin(), passes[k].end());
        for (const char* a : {"0", "MOORING SYSTEM COMPUTATION", "YES", "0", "0"}) answers.emplace_back(a);
    }
    answers.emplace_back("99");
    return pelhor::test::run_answer_text(dir, answers);
}

std::string guide_file(const std::string& name) {
    return pelhor::test::file_text(std::string(PELHOR_SOURCE_DIR) + "/docs/examples/" + name);
}

// `text` with `from` (its first occurrence, which must be there) replaced by `to`.
std::string with(std::string text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

// The surge forces of the equilibrium's external force table: wind, current, wave (kN); -1 for a
// force the table does not hold (a calm sea has no wave line).
struct Forces {
    double wind = -1, current = -1, wave = -1;
};
Forces surge_forces(const ExampleRun& run) {
    Forces f;
    const int at = find_line(run.report, "STATIC EXTERNAL FORCES");
    if (at < 0) return f;
    const auto first = [&](const char* label) {
        const auto v = numbers_of(run.report, label, at);
        return v.empty() ? -1.0 : v[0];
    };
    f.wind = first(" Wind ");
    f.current = first(" Current ");
    f.wave = first(" Wave ");
    return f;
}

// The width of a Gauss swell, sigma_omega = pi (1/(Tp - sigma_T) - 1/(Tp + sigma_T)), has no value
// for sigma_T at or above Tp; a height without a period was computed as a 5 s wind sea (a 1 s swell).
// Each is refused at its question: the batch run ends with status 2 before anything is computed, the
// question, the answer and the reason named.
TEST(SeaInputs, DialogueRefusesASwellWithoutWidthAndAHeightWithoutPeriod) {
    struct Case {
        const char* what;
        std::vector<std::string> dialogue;
        const char* question;
        std::string reason;
    };
    // a period the wave spectrum, ending at 4 pi rad/s, would cut a material part of (below 0.01 s: a
    // 5 s sea, the whole cut); a swell's least period, 1 s, to which the swell spectrum raises a shorter one
    const std::string no_period = "a height of 4 m with a peak period of 0 s puts 100.00 % of the sea above 4 pi "
                                  "rad/s, where the wave spectrum ends: it would cut more than the 2 % of a record a "
                                  "sea may lose there";
    const auto cut_at = [](const char* period) {
        return "a height of 4 m with a peak period of " + std::string(period) + " s puts ";
    };
    const std::string no_swell = "a height of 2 m needs a period of 1 s or more: the swell spectrum takes a shorter "
                                 "swell as one of 1 s";
    const Case cases[] = {
        {"swell, Tp 8 s, sigma_T 8 s", {"SWELL", "2", "8", "8", "0"}, "Standard dev. in period (s)",
         "the deviation must be less than the peak period of 8 s"},
        {"swell, Tp 8 s, sigma_T 9 s", {"SWELL", "2", "8", "9", "0"}, "Standard dev. in period (s)",
         "the deviation must be less than the peak period of 8 s"},
        {"swell, Tp 5 s, sigma_T 10 s", {"SWELL", "2", "5", "10", "0"}, "Standard dev. in period (s)",
         "the deviation must be less than the peak period of 5 s"},
        {"swell, Tp 0", {"SWELL", "2", "0", "0", "0"}, "Peak period of swell (s)", no_swell},
        {"JONSWAP, Tp 0", {"WAVE", "JO", "4", "0", "/", "/", "/", "/", "0", "0"}, "Peak period (s)", no_period},
        {"DPS, Tp 0", {"WAVE", "DPS", "4", "0", "0", "0"}, "Peak period (s)", no_period},
        {"PM-2, Tz 0", {"WAVE", "PM-2", "4", "0", "0", "0"}, "Zero crossing period (s)",
         "a height of 4 m with a zero crossing period of 0 s puts 100.00 % "},
        {"OH, Tp1 0", {"WAVE", "OH", "4", "0", "/", "/", "/", "/", "/", "/", "0"}, "Peak period 1 (s)", no_period},
        {"OH, Tp2 0", {"WAVE", "OH", "3", "10", "/", "/", "4", "0", "/", "/", "0"}, "Peak period 2 (s)", no_period},
        // just above the old floor of 0.01 s: computed as a 1 s swell, or as no sea at all
        {"swell, Tp 0.5 s", {"SWELL", "2", "0.5", "/", "0"}, "Peak period of swell (s)", no_swell},
        {"swell, Tp 0.99 s", {"SWELL", "2", "0.99", "/", "0"}, "Peak period of swell (s)", no_swell},
        {"JONSWAP, Tp 0.2 s", {"WAVE", "JO", "4", "0.2", "/", "/", "/", "/", "0", "0"}, "Peak period (s)", cut_at("0.2")},
        {"JONSWAP, Tp 1 s", {"WAVE", "JO", "4", "1", "/", "/", "/", "/", "0", "0"}, "Peak period (s)", cut_at("1")},
        {"DPS, Tp 0.01 s", {"WAVE", "DPS", "4", "0.01", "0", "0"}, "Peak period (s)", cut_at("0.01")},
        {"PM-2, Tz 0.9 s", {"WAVE", "PM-2", "4", "0.9", "0", "0"}, "Zero crossing period (s)",
         "a height of 4 m with a zero crossing period of 0.9 s puts "},
        {"OH, Tp1 0.2 s", {"WAVE", "OH", "4", "0.2", "/", "/", "/", "/", "/", "/", "0"}, "Peak period 1 (s)",
         cut_at("0.2")},
        {"OH, Tp2 0.2 s", {"WAVE", "OH", "3", "10", "/", "/", "4", "0.2", "/", "/", "0"}, "Peak period 2 (s)",
         cut_at("0.2")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ProgramFolder dir;
        const auto run = defined(dir, c.dialogue);
        EXPECT_EQ(run.status, 2);
        const std::string listing = dir.text("PELHOR.LIS");
        EXPECT_NE(listing.find("Answer refused in batch mode"), std::string::npos) << listing;
        EXPECT_NE(find_line(run.listing, c.question), -1);
        EXPECT_NE(find_line(run.listing, "Reason   : " + c.reason), -1) << listing;
        EXPECT_EQ(find_line(run.report, "STATIC EXTERNAL FORCES"), -1);
    }
    // a calm sea needs no period, and a sea with its period is taken as before, the least periods too:
    // a wave force each (the seas refused above gave none, or that of another sea)
    struct Sound {
        std::vector<std::string> dialogue;
        bool calm;
    };
    const Sound sound[] = {
        {{"WAVE", "JO", "0", "0", "/", "/", "/", "/", "0", "0"}, true},
        {{"SWELL", "0", "0", "0", "0"}, true},
        {{"SWELL", "2", "8", "2", "0"}, false},
        {{"WAVE", "JO", "4", "2", "/", "/", "/", "/", "0", "0"}, false},
        {{"WAVE", "DPS", "4", "2", "0", "0"}, false},
        {{"WAVE", "PM-2", "4", "1.43", "0", "0"}, false},
        // taken now that a sea is refused only where the grid would cut a material part of it
        {{"WAVE", "JO", "4", "1.99", "/", "/", "/", "/", "0", "0"}, false},
        {{"WAVE", "PM-2", "4", "1.42", "0", "0"}, false},
        {{"WAVE", "OH", "4", "2", "/", "/", "3", "2", "/", "/", "0"}, false},
    };
    for (const Sound& c : sound) {
        SCOPED_TRACE(c.dialogue[0] + " " + c.dialogue[1] + " " + c.dialogue[2] + " " + c.dialogue[3]);
        ProgramFolder dir;
        const auto run = defined(dir, c.dialogue);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_NE(find_line(run.report, "STATIC EXTERNAL FORCES"), -1);
        if (c.calm) {
            EXPECT_EQ(surge_forces(run).wave, -1.0);
        } else {
            EXPECT_GT(surge_forces(run).wave, 0.0);
        }
    }
    // The swell of 1 s and 2 m towards north lies wholly above 1 rad/s, where vessel3.kor's surge drift
    // coefficient is 5E4 N/m2: 2 x 5E4 x Hs^2/16 = 25.0 kN. (A swell of 0.5 s gave the same, as 1 s.)
    ProgramFolder dir;
    const auto run = defined(dir, {"SWELL", "2", "1", "/", "0"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NEAR(surge_forces(run).wave, 25.0, 0.05);
    EXPECT_NE(find_line(run.report, "Peak period (TPS) ................. :    1.00 s"), -1);
}

// In an interactive run the refused question is asked again, and the swell is the one then given. The
// reason is shown first, as an answer out of range shows its range (it was asked again without a word).
TEST(SeaInputs, InteractiveRunAsksTheRefusedDeviationAgain) {
    ProgramFolder dir;
    const auto run = defined(dir, {"SWELL", "2", "0.5", "8", "9", "2", "0"}, false);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(find_line(run.report, "Peak period (TPS) ................. :    8.00 s"), -1);
    EXPECT_NE(find_line(run.report, "Standard Deviation in TPS (SIGS) .. :    2.00 s"), -1);
    for (const char* shown :
         {" The answer 0.5 is refused: a height of 2 m needs a period of 1 s or more: the swell spectrum takes a "
          "shorter swell as one of 1 s",
          " The answer 9 is refused: the deviation must be less than the peak period of 8 s"}) {
        const int at = find_line(run.listing, shown);
        ASSERT_NE(at, -1) << shown;
        // the warning closes the question's line, as that of an answer out of range does
        EXPECT_NE(run.listing.at(static_cast<std::size_t>(at - 1)).find(":  ** WARNING **"), std::string::npos);
    }
}

// A keyed record is the dialogue's answers: the same refusals fail the record, named with its answer,
// and end the run with status 2 after the records before it were applied.
TEST(SeaInputs, KeyedRecordRefusesASwellWithoutWidthAndAHeightWithoutPeriod) {
    const std::string keyed = guide_file("keyed.env");
    const std::string record = "2026 1 1 0 0  WI I 15 10 0  CU 0.5 0 0  WA JO 3 9 / 3.3 / / 0 0";
    struct Case {
        const char* what;
        std::string second;  // the second record
        const char* question;
        const char* answer;
    };
    const Case cases[] = {
        {"swell sigma_T 9 s with Tp 8 s", record + "  SW 2 8 9 0", "Standard dev. in period (s)", "9"},
        {"JONSWAP Tp 0", with(record, "WA JO 3 9", "WA JO 3 0"), "Peak period (s)", "0"},
        {"JONSWAP Tp 0.3 s", with(record, "WA JO 3 9", "WA JO 3 0.3"), "Peak period (s)", "0.3"},
        {"swell Tp 0.5 s", record + "  SW 2 0.5 / 0", "Peak period of swell (s)", "0.5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ProgramFolder dir;
        // the first record with a swell that has a width: read and computed
        const std::string text = with(keyed, record, record + "  SW 2 8 2 0\n" + c.second);
        const std::vector<std::string> picks(6, "0");
        const auto run = long_term(dir, "keyed.env", text, {picks, picks});
        EXPECT_EQ(run.status, 2);
        EXPECT_NE(find_line(run.report, "STATIC EXTERNAL FORCES"), -1);
        const int named = find_line(run.listing, "     Environment file keyed.env, record 2, the answer to \"" +
                                                     std::string(c.question) + "\":");
        ASSERT_NE(named, -1) << dir.text("PELHOR.LIS");
        EXPECT_EQ(run.listing.at(static_cast<std::size_t>(named + 1)),
                  "     the answer " + std::string(c.answer) + " is refused");
    }
}

// A record's wind sea is judged beside the record's own swell, though its words come after the wave's: a
// chop of 0.3 m at 0.9 s (6 % of it above 4 pi rad/s, where the grid ends) is negligible beside a swell of
// 3.2 m and the record is computed; the same chop with the swell taken away (SW 0) fails its record,
// named by its period.
TEST(SeaInputs, KeyedRecordJudgesItsChopBesideItsOwnSwell) {
    const std::string keyed = guide_file("keyed.env");
    const std::string record = "2026 1 1 0 0  WI I 15 10 0  CU 0.5 0 0  WA JO 3 9 / 3.3 / / 0 0";
    const std::string chop = "2026 1 1 6 0  WI I 15 10 0  CU 0.5 0 0  WA JO 0.3 0.9 / / / / 0 0";
    ProgramFolder dir;
    // a pick menu for the times and for each item of a record
    const std::vector<std::string> picks(5, "0"), with_swell(6, "0");
    const std::string text =
        with(keyed, record, record + "\n" + chop + "  SW 3.2 17.4 / 0\n" + chop + "  SW 0 0 0 0");
    const auto run = long_term(dir, "keyed.env", text, {picks, with_swell, with_swell});
    EXPECT_EQ(run.status, 2);
    int computed = 0;
    for (const auto& line : run.report)
        if (line.find("STATIC EXTERNAL FORCES") != std::string::npos) ++computed;
    EXPECT_EQ(computed, 2);
    const int named = find_line(run.listing, "     Environment file keyed.env, record 3, the answer to \"Peak period (s)\":");
    ASSERT_NE(named, -1) << dir.text("PELHOR.LIS");
    EXPECT_EQ(run.listing.at(static_cast<std::size_t>(named + 1)), "     the answer 0.9 is refused");
    EXPECT_NE(find_line(run.listing, " The answer 0.9 is refused: a height of 0.3 m with a peak period of 0.9 s puts "),
              -1);
}

// A plain record with a height and a period of 0 was computed as a 5 s sea: it is refused, named by its
// record and value; a calm record (height 0, period 0) stays calm.
TEST(SeaInputs, PlainRecordWithAHeightAndNoPeriodIsRefused) {
    const std::string plain = guide_file("plain.env");
    const std::string record = "2026 1 1 0 0   15.0 0.0   3.0 9.0 0.0   0.5 0.0";
    const std::string bad = with(record, "3.0 9.0", "4.0 0.0");
    for (int n = 1; n <= 2; ++n) {
        SCOPED_TRACE(n);
        ProgramFolder dir;
        const std::vector<std::string> picks = {"Jonswap", "0"};
        // the second: the first record is read and computed, and the next pass reads the second
        const auto run = n == 1 ? long_term(dir, "plain.env", with(plain, record, bad), {picks})
                                : long_term(dir, "plain.env", with(plain, record, record + "\n" + bad), {picks, picks});
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(find_line(run.report, "STATIC EXTERNAL FORCES") != -1, n == 2);
        const int named = find_line(run.listing, "     Environment file plain.env, record " + std::to_string(n) +
                                                     ", Peak wave period (s):");
        ASSERT_NE(named, -1) << dir.text("PELHOR.LIS");
        EXPECT_EQ(run.listing.at(static_cast<std::size_t>(named + 1)),
                  "     a height of 4 m with a peak period of 0 s puts 100.00 % of the sea above 4 pi rad/s, where the "
                  "wave spectrum ends: it would cut more than the 2 % of a record a sea may lose there");
    }
    ProgramFolder dir;
    const auto calm = long_term(dir, "plain.env", with(plain, "3.0 9.0", "0.0 0.0"), {{"Jonswap", "0"}});
    EXPECT_EQ(calm.status, 0) << calm.err;
    // wind and current as in the guide's files (225 and 50 kN), and no wave force
    const Forces f = surge_forces(calm);
    EXPECT_NEAR(f.wind, 225.0, 0.05);
    EXPECT_NEAR(f.current, 50.0, 0.05);
    EXPECT_EQ(f.wave, -1.0);
}

// A pass of a long-term run whose answers run out at SPECTRUM TYPE (a plain record being read) failed
// naming the record before it ("record 0" for the first).
TEST(SeaInputs, FailedPassNamesTheRecordBeingRead) {
    const std::string plain = guide_file("plain.env");
    const std::string record = "2026 1 1 0 0   15.0 0.0   3.0 9.0 0.0   0.5 0.0";
    for (int n = 1; n <= 2; ++n) {
        SCOPED_TRACE(n);
        ProgramFolder dir;
        pelhor::test::copy_folder(dir, "docs/examples");
        dir.write("plain.env", with(plain, record, record + "\n" + record));
        std::vector<std::string> answers = {"@BATCH ON", "y", "3", "REPORT.DAT", "n", "Guide environment", "/",
                                            "READ SYSTEM", "MOORING SYSTEM", "mooring.pel", "ALL DATA", "vessel3.kor",
                                            "n"};
        if (n == 2)
            answers.insert(answers.end(), {"READ ENVIRONMENT FILE", "plain.env", "Jonswap", "0", "0",
                                           "MOORING SYSTEM COMPUTATION", "YES", "0", "0", "SYSTEM", "READ SYSTEM"});
        answers.insert(answers.end(), {"READ ENVIRONMENT FILE", "plain.env"});
        const auto run = pelhor::test::run_answer_text(dir, answers);
        EXPECT_EQ(run.status, 2);
        const std::string failure =
            "The pass of record " + std::to_string(n) + " of the environment file plain.env failed";
        EXPECT_NE(run.err.find(failure), std::string::npos) << run.err;
        EXPECT_NE(dir.text("PELHOR.LIS").find(failure), std::string::npos);
    }
}

// A second environment file named in the run was read as more of the first: after three passes of
// p.env, q.env's first record was "record 4", its reading said "3 records read", and a file in the
// position form was read as keyed records ("the value POSITION is not a number"). Each file is read
// from its own first line, its records counted from 1.
TEST(SeaInputs, EachEnvironmentFileCountsItsOwnRecords) {
    const std::string keyed = guide_file("keyed.env");
    const std::string record = "2026 1 1 0 0  WI I 15 10 0  CU 0.5 0 0  WA JO 3 9 / 3.3 / / 0 0";
    const std::string p = with(keyed, record, record + "\n" + record + "\n" + record + "\n" + record);
    const std::vector<std::string> keyed_picks(5, "0");
    const std::vector<std::string> head = {"@BATCH ON", "y", "3", "REPORT.DAT", "n", "Guide environment", "/",
                                           "READ SYSTEM", "MOORING SYSTEM", "mooring.pel", "ALL DATA", "vessel3.kor",
                                           "n"};
    // three passes of p.env, each reading a record and computing the equilibrium, then q.env
    const auto passes = [&](ProgramFolder& dir, const std::string& q_name, const std::string& q_text,
                            const std::vector<std::string>& q_answers) {
        pelhor::test::copy_folder(dir, "docs/examples");
        dir.write("p.env", p);
        dir.write(q_name, q_text);
        std::vector<std::string> answers = head;
        for (int k = 0; k < 3; ++k) {
            answers.insert(answers.end(), {"READ ENVIRONMENT FILE", "p.env"});
            answers.insert(answers.end(), keyed_picks.begin(), keyed_picks.end());
            answers.insert(answers.end(), {"0", "MOORING SYSTEM COMPUTATION", "YES", "0", "0", "SYSTEM", "READ SYSTEM"});
        }
        answers.insert(answers.end(), {"READ ENVIRONMENT FILE", q_name});
        answers.insert(answers.end(), q_answers.begin(), q_answers.end());
        return pelhor::test::run_answer_text(dir, answers);
    };
    {
        SCOPED_TRACE("q.env's first record refused");
        ProgramFolder dir;
        const auto run = passes(dir, "q.env", with(keyed, "WA JO 3 9", "WA JO 3 x"), keyed_picks);
        EXPECT_EQ(run.status, 2);
        const int named = find_line(run.listing, "     Environment file q.env, record 1, the answer to \"Peak period (s)\":");
        ASSERT_NE(named, -1) << dir.text("PELHOR.LIS");
        EXPECT_EQ(run.listing.at(static_cast<std::size_t>(named + 1)), "     the answer x is refused");
        EXPECT_NE(find_line(run.listing, "              0 records read from file unit", named), -1);
    }
    {
        SCOPED_TRACE("the pass of q.env's first record fails (answers run out at SPECTRUM TYPE)");
        ProgramFolder dir;
        const auto run = passes(dir, "q.env", guide_file("plain.env"), {});
        EXPECT_EQ(run.status, 2);
        const std::string failure = "The pass of record 1 of the environment file q.env failed";
        EXPECT_NE(run.err.find(failure), std::string::npos) << run.err;
        EXPECT_NE(dir.text("PELHOR.LIS").find(failure), std::string::npos);
    }
    {
        SCOPED_TRACE("position.env after p.env, read in its own form");
        ProgramFolder dir;
        const auto run = passes(dir, "position.env", guide_file("position.env"),
                                {"0", "0", "MOORING SYSTEM COMPUTATION", "YES", "0", "0", "99"});
        ASSERT_EQ(run.status, 0) << run.err;
        // the last equilibrium is position.env's: the guide's 225 kN wind, 50 kN current and 13.4 kN drift
        ExampleRun last = run;
        int at = -1;
        for (int next = 0; (next = find_line(run.report, "STATIC EXTERNAL FORCES", at + 1)) != -1;) at = next;
        ASSERT_NE(at, -1);
        last.report.erase(last.report.begin(), last.report.begin() + at);
        const Forces f = surge_forces(last);
        EXPECT_NEAR(f.wind, 225.0, 0.05);
        EXPECT_NEAR(f.current, 50.0, 0.05);
        EXPECT_NEAR(f.wave, 13.4, 0.05);
    }
    EXPECT_NE(pelhor::test::joined_text(pelhor::test::file_text(std::string(PELHOR_SOURCE_DIR) + "/docs/load-cases.md"))
                  .find("Records are counted in their own file: a pass that names another environment file reads it "
                        "from its first line, in its own form, and its first record is record 1."),
              std::string::npos);
}

// Rows the last round refused although the forces from them were right: a frequency row written twice
// with the same densities (the same sea), and a storm record's current written as a negative speed
// (0.5 m/s towards 0 deg written -0.5 towards 180). Each is read as the sea it always gave: the guide's
// figures, wind 225 kN, current 50 kN, wave drift 13.4 kN (position.env) and 26.0 kN (storm.env).
TEST(SeaInputs, RepeatedRowsAndNegativeCurrentReadAsTheSameSea) {
    const std::string position = guide_file("position.env"), storm = guide_file("storm.env");
    const std::string p3 = "0.10    2.00    4.00    2.00";
    struct Case {
        const char* what;
        const char* file;
        std::string text;
        double drift_kN;
    };
    const Case cases[] = {
        {"position.env as the guide has it", "position.env", position, 13.4},
        {"position.env, its 0.10 Hz row twice", "position.env", with(position, p3, p3 + "\n  " + p3), 13.4},
        {"storm.env as the guide has it", "storm.env", storm, 26.0},
        {"storm.env, two all-zero rows at 0.04 Hz", "storm.env", with(storm, "\n  0.05 ", "\n  0.04 "), 26.0},
        {"storm.env, the current -0.5 m/s towards 180 deg", "storm.env", with(storm, "   0.5   0.0\n", "  -0.5 180.0\n"),
         26.0},
        {"position.env, the current -0.5 m/s towards 180 deg", "position.env",
         with(position, "0 0 0 0 0 0.5 0\n", "0 0 0 0 0 -0.5 180\n"), 13.4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ProgramFolder dir;
        const auto run = long_term(dir, c.file, c.text, {{"0"}});
        ASSERT_EQ(run.status, 0) << run.err;
        const Forces f = surge_forces(run);
        EXPECT_NEAR(f.wind, 225.0, 0.05);
        EXPECT_NEAR(f.current, 50.0, 0.05);
        EXPECT_NEAR(f.wave, c.drift_kN, 0.05);
    }
    // the numeric spectrum file of DEFINE ENVIRONMENT: the guide's 19.7 kN with a row written twice
    {
        ProgramFolder dir;
        const std::string row = "   0.60    0.50    1.00    0.50\n";
        dir.write("twice.dat", with(guide_file("numspe.dat"), row, row + row));
        const auto run = defined(dir, {"WAVE", "NUM", "twice.dat"});
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_NEAR(surge_forces(run).wave, 19.7, 0.05);
    }
    // a plain record's current likewise
    ProgramFolder dir;
    const auto plain = long_term(dir, "plain.env", with(guide_file("plain.env"), "0.5 0.0\n", "-0.5 180.0\n"),
                                 {{"Jonswap", "0"}});
    ASSERT_EQ(plain.status, 0) << plain.err;
    EXPECT_NEAR(surge_forces(plain).current, 50.0, 0.05);
}

// A current beyond 10 m/s either way is still refused, named with its record.
TEST(SeaInputs, CurrentBeyondTenMetresASecondEitherWayIsRefused) {
    ProgramFolder dir;
    const auto run = long_term(dir, "storm.env", with(guide_file("storm.env"), "   0.5   0.0\n", "  -11.0 180.0\n"), {{"0"}});
    EXPECT_EQ(run.status, 2);
    const int named = find_line(run.listing, "     Environment file storm.env, record 1, CURSPEED (m/s):");
    ASSERT_NE(named, -1) << dir.text("PELHOR.LIS");
    EXPECT_EQ(run.listing.at(static_cast<std::size_t>(named + 1)),
              "     the value -11 lies outside -10 to 10: whichever way it flows, a current is at most the 10 of "
              "\"Current speed (m/s)\"");
}

// A comment line inside a plain record is passed over as it is between records.
TEST(SeaInputs, CommentLineInsideAPlainRecord) {
    const std::string plain = guide_file("plain.env");
    std::vector<Forces> forces;
    for (const std::string& text :
         {plain, with(plain, "15.0 0.0   3.0", "15.0 0.0\n' the sea: Hs (m), Tp (s), direction\n   3.0")}) {
        ProgramFolder dir;
        const auto run = long_term(dir, "plain.env", text, {{"Jonswap", "0"}});
        ASSERT_EQ(run.status, 0) << run.err;
        forces.push_back(surge_forces(run));
    }
    EXPECT_NEAR(forces[1].wind, 225.0, 0.05);
    EXPECT_NEAR(forces[1].current, 50.0, 0.05);
    EXPECT_GT(forces[1].wave, 0.0);
    EXPECT_EQ(forces[1].wave, forces[0].wave);
}

// A plain record's period is the peak period of each type: a Pierson-Moskowitz sea of 0.0100-0.0140 s
// (divided by 1.408 before the spectrum's own 0.01 s test) was computed as a sea of Hs 4 m and Tz 5 s,
// a JONSWAP sea of 0.2 s or a DPS sea of 0.01 s as none or as its second peak alone, one of 1.5 s cut
// at the grid's end. Each is refused named by its record and value; from 2 s, where four times the peak
// frequency 2 pi/T lies on the grid, each is read.
TEST(SeaInputs, PlainRecordPeriodsTheSpectrumWouldChangeAreRefused) {
    const std::string plain = guide_file("plain.env");
    struct Case {
        const char* type;
        const char* period;
        const char* name;
    };
    // the record's period is the peak period of each type, and the refusal names it so (a
    // Pierson-Moskowitz record's named a "Zero crossing period (s)" while applying the peak period's floor)
    const Case cases[] = {{"Pierson Moskowitz", "0.012", "Peak wave period (s)"},
                          {"Pierson Moskowitz", "0.3", "Peak wave period (s)"},
                          {"Pierson Moskowitz", "1.2", "Peak wave period (s)"},
                          {"Jonswap", "0.2", "Peak wave period (s)"},
                          {"Jonswap", "1", "Peak wave period (s)"},
                          {"Double-peaked Spectrum", "0.01", "Peak wave period (s)"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + c.period);
        ProgramFolder dir;
        const auto run = long_term(dir, "plain.env", with(plain, "3.0 9.0", std::string("3.0 ") + c.period),
                                   {{c.type, "0"}});
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(find_line(run.report, "STATIC EXTERNAL FORCES"), -1);
        const int named = find_line(run.listing, "     Environment file plain.env, record 1, " + std::string(c.name) + ":");
        ASSERT_NE(named, -1) << dir.text("PELHOR.LIS");
        const std::string& reason = run.listing.at(static_cast<std::size_t>(named + 1));
        EXPECT_EQ(reason.rfind("     a height of 3 m with a peak period of " + std::string(c.period) + " s puts ", 0), 0u)
            << reason;
        EXPECT_TRUE(reason.ends_with(" % of the sea above 4 pi rad/s, where the wave spectrum ends: it would cut more "
                                     "than the 2 % of a record a sea may lose there"))
            << reason;
    }
    // a Pierson-Moskowitz sea of 1.5 s loses 1.5 % above 4 pi rad/s, a JONSWAP one (gamma 5) 0.8 %
    for (const char* type : {"Pierson Moskowitz", "Jonswap", "Double-peaked Spectrum"})
        for (const char* sea : {"3.0 2.0", "3.0 1.5"}) {
            SCOPED_TRACE(std::string(type) + " " + sea);
            ProgramFolder dir;
            const auto run = long_term(dir, "plain.env", with(plain, "3.0 9.0", sea), {{type, "0"}});
            EXPECT_EQ(run.status, 0) << run.err;
            EXPECT_GT(surge_forces(run).wave, 0.0);
        }
}

// A numeric spectrum file of 500 frequencies with one row written twice was refused as "more than 500
// frequency rows", though a row written twice is read once: the rows kept are counted. The sea, a
// triangle of densities from 0 at 2 rad/s to 1 m2 s/rad at 3 rad/s and 0 at 4 rad/s towards north
// (m0 = 1 m2), lies where vessel3.kor's surge drift coefficient is 5E4 N/m2: 2 x 5E4 x m0 = 100 kN.
TEST(SeaInputs, NumericSpectrumOf500RowsWithARepeatIsRead) {
    std::string head = "Numeric wave spectrum of 500 frequencies (rad/s), one direction\n   1   0.0\n";
    std::vector<std::string> rows;
    for (int k = 1; k <= 500; ++k) {
        const double w = 0.02 * k;
        const double density = std::max(0.0, 1.0 - std::abs(w - 3.0));
        char row[64];
        std::snprintf(row, sizeof row, "  %6.2f  %8.4f\n", w, density);
        rows.emplace_back(row);
    }
    std::string once = head, twice = head, more = head;
    for (std::size_t k = 0; k < rows.size(); ++k) {
        once += rows[k];
        twice += rows[k] + (k == 149 ? rows[k] : "");
        more += rows[k];
    }
    more += "  10.02    0.0000\n";
    for (const auto& [text, read] : {std::pair{once, true}, std::pair{twice, true}, std::pair{more, false}}) {
        ProgramFolder dir;
        dir.write("table.dat", text);
        const auto run = defined(dir, {"WAVE", "NUM", "table.dat"});
        if (!read) {
            EXPECT_EQ(run.status, 2);
            EXPECT_NE(find_line(run.listing, "the table holds more than 500 frequency rows"), -1);
            continue;
        }
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_NEAR(surge_forces(run).wave, 100.0, 0.1);
    }
}

// Directions beyond a turn, which the record forms always reduced (the wind towards 370 deg as 10 deg),
// were refused with the mend for 3.4E38 deg. Each is read as the direction within the turn: the guide's
// forces (wind 225 kN, current 50 kN, drift 13.4 kN for position.env, 26.0 kN for storm.env, 19.7 kN
// for numspe.dat), and a plain record's as the record written within the turn. Up to 131072 deg
// (2^17, where single precision still holds a direction to 1/256 deg) a direction is taken.
TEST(SeaInputs, DirectionsBeyondATurnReadWithinIt) {
    const std::string position = guide_file("position.env"), storm = guide_file("storm.env"),
                      plain = guide_file("plain.env"), numeric = guide_file("numspe.dat");
    struct Case {
        const char* what;
        const char* file;
        std::string text;
        std::vector<std::string> picks;
        double wind, drift;
    };
    const Case cases[] = {
        {"storm: wind from 540 deg", "storm.env", with(storm, "   15.0  180.0", "   15.0  540.0"), {"0"}, 225.0, 26.0},
        {"storm: current towards -720 deg", "storm.env", with(storm, "   0.5   0.0\n", "   0.5   -720.0\n"), {"0"}, 225.0,
         26.0},
        {"position: wind from -180 - 2 x 360 deg, waves from 510, 540 and -150 deg", "position.env",
         with(with(position, ": 180 15", ": -900 15"), "150.0   180.0   210.0", "510.0   540.0   -150.0"), {"0"},
         225.0, 13.4},
        {"plain: waves towards 720 deg", "plain.env", with(plain, "3.0 9.0 0.0", "3.0 9.0 720.0"),
         {"Jonswap", "0"}, 225.0, -1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ProgramFolder dir;
        const auto run = long_term(dir, c.file, c.text, {c.picks});
        ASSERT_EQ(run.status, 0) << run.err;
        const Forces f = surge_forces(run);
        EXPECT_NEAR(f.wind, c.wind, 0.05);
        EXPECT_NEAR(f.current, 50.0, 0.05);
        if (c.drift > 0.0) {
            EXPECT_NEAR(f.wave, c.drift, 0.05);
        }
    }
    // a plain record with the wind towards 370 deg and the waves towards 720 deg is the record with 10 and
    // 0 deg; 131072 deg is 32 deg; and the numeric spectrum's directions -390, 720 and 390 deg are its
    // -30, 0 and 30 deg (the guide's 19.7 kN)
    const auto forces_of = [&](const std::string& text) {
        ProgramFolder dir;
        const auto run = long_term(dir, "plain.env", text, {{"Jonswap", "0"}});
        EXPECT_EQ(run.status, 0) << run.err;
        const auto at = find_line(run.report, "STATIC EXTERNAL FORCES");
        return std::vector<double>{numbers_of(run.report, " Wind ", at).at(1), numbers_of(run.report, " Wave ", at).at(1),
                                   numbers_of(run.report, " Wind ", at).at(0)};
    };
    EXPECT_EQ(forces_of(with(plain, "15.0 0.0   3.0 9.0 0.0", "15.0 370.0   3.0 9.0 720.0")),
              forces_of(with(plain, "15.0 0.0   3.0 9.0 0.0", "15.0 10.0   3.0 9.0 0.0")));
    EXPECT_EQ(forces_of(with(plain, "15.0 0.0   3.0 9.0 0.0", "15.0 131072   3.0 9.0 -131072")),
              forces_of(with(plain, "15.0 0.0   3.0 9.0 0.0", "15.0 32.0   3.0 9.0 -32.0")));
    ProgramFolder dir;
    dir.write("turned.dat", with(numeric, "-30.0     0.0     30.0", "-390.0   720.0    390.0"));
    const auto run = defined(dir, {"WAVE", "NUM", "turned.dat"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NEAR(surge_forces(run).wave, 19.7, 0.05);
}

// Beyond 131072 deg a direction is refused in every form, named with its record and value.
TEST(SeaInputs, DirectionsSinglePrecisionCannotHoldAreRefused) {
    const std::string reason = " deg lies outside -131072 to 131072 deg: beyond them single precision does not hold "
                               "a direction to a hundredth of a degree";
    struct Case {
        const char* file;
        std::string from, to;
        std::vector<std::string> picks;
        std::string named, value;
    };
    const Case cases[] = {
        {"plain.env", "15.0 0.0", "15.0 131073", {"Jonswap", "0"},
         "Wind propagation direction from global X1 dir. (deg)", "131073"},
        {"storm.env", "   15.0  180.0", "   15.0  1.0E6", {"0"}, "WINDIR(deg) - coming from", "1000000"},
        {"position.env", "150.0   180.0", "-2.0E5   180.0", {"0"}, "direction 1 on the fr / dir line", "-200000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        ProgramFolder dir;
        const auto run = long_term(dir, c.file, with(guide_file(c.file), c.from, c.to), {c.picks});
        EXPECT_EQ(run.status, 2);
        const int named = find_line(run.listing, "     Environment file " + std::string(c.file) + ", record 1, " + c.named + ":");
        ASSERT_NE(named, -1) << dir.text("PELHOR.LIS");
        EXPECT_EQ(run.listing.at(static_cast<std::size_t>(named + 1)), "     the direction " + c.value + reason);
    }
}

// The line the position form lets stand before a record (a label such as "Station 2" or "Station 2
// 61.0 2.5"), and a label after a numeric spectrum's rows ("Total 12"), were refused as rows whose
// frequency was mistyped. A line is taken for such a row only where it has the row's words and its
// first is written with a digit (O.10, l.20); a label ends the rows. Each record gives the guide's forces.
TEST(SeaInputs, LabelLinesEndTheRows) {
    const std::string position = guide_file("position.env");
    const std::string record = position.substr(position.find('\n') + 1);
    for (const char* label : {"Station 2", "Station 2   61.0   2.5", "Site  12"}) {
        SCOPED_TRACE(label);
        ProgramFolder dir;
        const auto run = long_term(dir, "position.env", position + label + "\n" + record, {{"0"}, {"0"}});
        ASSERT_EQ(run.status, 0) << run.err;
        int passes = 0;
        for (int at = find_line(run.report, "STATIC EXTERNAL FORCES"); at != -1;
             at = find_line(run.report, "STATIC EXTERNAL FORCES", at + 1)) {
            ++passes;
            const auto wave = numbers_of(run.report, " Wave ", at);
            ASSERT_FALSE(wave.empty());
            EXPECT_NEAR(wave[0], 13.4, 0.05);
        }
        EXPECT_EQ(passes, 2);
    }
    for (const char* label : {"Total 12\n", "Total 12 rows 0.4 to 1.2\n"}) {
        ProgramFolder dir;
        dir.write("labelled.dat", guide_file("numspe.dat") + label);
        const auto run = defined(dir, {"WAVE", "NUM", "labelled.dat"});
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_NEAR(surge_forces(run).wave, 19.7, 0.05);
    }
}

// The guide's numeric spectrum (numspe.dat, written as `numeric`) with twice its densities.
std::string doubled_densities(std::string numeric) {
    for (const auto& [from, to] : {std::pair{"0.20    0.40    0.20", "0.40    0.80    0.40"},
                                   std::pair{"0.50    1.00    0.50", "1.00    2.00    1.00"},
                                   std::pair{"0.30    0.60    0.30", "0.60    1.20    0.60"},
                                   std::pair{"0.05    0.10    0.05", "0.10    0.20    0.10"}})
        numeric = with(numeric, from, to);
    return numeric;
}

// A keyed record could not name a spectrum file in a folder: the record was read in upper case and the
// case-blind look-up matched only a name's last part ("SEAS/NUMSPE.DAT ... FILE NOT FOUND"). The name is
// taken as written first, then each part of it regardless of letter case; of numspe.dat and NUMSPE.DAT
// (the guide's sea with twice its densities: twice its 19.7 kN) the one written is read. A record in
// lower case reads as in upper case.
TEST(SeaInputs, KeyedRecordNamesASpectrumFileInAFolder) {
    const std::string record = "2026 1 1 0 0  WI I 15 10 0  CU 0.5 0 0  WA NUM ";
    const std::string numeric = guide_file("numspe.dat");
    const std::string doubled = doubled_densities(numeric);
    struct Case {
        const char* what;
        std::string line;
        double drift;
    };
    const Case cases[] = {
        {"seas/numspe.dat", record + "seas/numspe.dat 0", 19.7},
        {"SEAS/numspe.dat", record + "SEAS/numspe.dat 0", 19.7},
        {"seas/NUMSPE.DAT", record + "seas/NUMSPE.DAT 0", 2 * 19.7},
        {"numspe.dat beside NUMSPE.DAT", record + "numspe.dat 0", 19.7},
        {"in lower case", "2026 1 1 0 0  wi i 15 10 0  cu 0.5 0 0  wa num seas/numspe.dat 0", 19.7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ProgramFolder dir;
        std::filesystem::create_directories(dir.path() / "seas");
        dir.write("seas/numspe.dat", numeric);
        dir.write("seas/NUMSPE.DAT", doubled);
        dir.write("NUMSPE.DAT", doubled);
        const auto run = long_term(dir, "keyed.env", c.line + "\n", {std::vector<std::string>(3, "0")});
        ASSERT_EQ(run.status, 0) << run.err;
        const Forces f = surge_forces(run);
        EXPECT_NEAR(f.wind, 225.0, 0.05);
        EXPECT_NEAR(f.current, 50.0, 0.05);
        EXPECT_NEAR(f.wave, c.drift, 0.1);
    }
}

// The wind forces (kN) of every equilibrium of the run's report, in the order of its passes.
std::vector<double> winds_of_passes(const ExampleRun& run) {
    std::vector<double> winds;
    for (int at = 0; (at = find_line(run.report, "STATIC EXTERNAL FORCES", at)) != -1; ++at) {
        const auto v = numbers_of(run.report, " Wind ", at);
        winds.push_back(v.empty() ? -1.0 : v[0]);
    }
    return winds;
}

// A position-form file is closed with its last record; the next pass opened it again and read it
// from its first record, so a long-term run of more passes than records repeated its seas (records
// 1, 2, 3, 1, 2 over five passes). A file named in other letters than its own (P.ENV for p.env, the
// offered ENV.DAT for env.dat) was opened again in every pass and read from its first record. Each is
// read on where it stands, and a file read to its end stays at its end: the pass after the last
// record ends the run with status 0 after the count and "End of the file". Each record is told by
// its wind (from 180 deg): the guide's 225 kN at 15 m/s on vessel3.kor, a force that goes with the
// square of the speed, 400 kN at 20 m/s and 625 kN at 25 m/s. A bad record 2 is named as record 2.
TEST(SeaInputs, EnvironmentFileReadOnFromPassToPassAndToItsEnd) {
    const std::string position = guide_file("position.env");
    const std::string body = position.substr(position.find('\n') + 1);
    const auto at_speed = [&](const char* speed) { return with(body, ": 180 15 ", std::string(": 180 ") + speed + " "); };
    const std::string head = position.substr(0, position.find('\n') + 1);
    const std::string three = head + body + at_speed("20") + at_speed("25");
    const std::string bad = head + body + at_speed("abc") + at_speed("25");
    struct Case {
        const char* what;
        const char* file;
        std::string text;
        const char* named;
        std::size_t passes;
        std::vector<double> winds;
        int status;
        const char* last;  // the listing's last line of the reading
    };
    const char* end = "     End of the file containing environmental data";
    const Case cases[] = {
        {"position.env, one record over three passes", "position.env", position, "", 3, {225}, 0, end},
        {"three records over five passes", "three.env", three, "", 5, {225, 400, 625}, 0, end},
        {"three records over two passes", "three.env", three, "", 2, {225, 400}, 0, nullptr},
        {"p.env named P.ENV over five passes", "p.env", three, "P.ENV", 5, {225, 400, 625}, 0, end},
        {"env.dat named by the offered ENV.DAT", "env.dat", three, "/", 5, {225, 400, 625}, 0, end},
        {"p.env named P.ENV, its record 2 bad", "p.env", bad, "P.ENV", 3, {225}, 2,
         "     Program terminated in routine ** REAENV **"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ProgramFolder dir;
        const auto run = long_term(dir, c.file, c.text, std::vector<std::vector<std::string>>(c.passes, {"0"}), c.named);
        EXPECT_EQ(run.status, c.status) << run.err;
        const auto winds = winds_of_passes(run);
        ASSERT_EQ(winds.size(), c.winds.size());
        for (std::size_t k = 0; k < winds.size(); ++k) EXPECT_NEAR(winds[k], c.winds[k], 0.05) << "pass " << k + 1;
        if (c.last == nullptr) continue;
        const int last = find_line(run.listing, c.last);
        ASSERT_NE(last, -1) << dir.text("PELHOR.LIS");
        // the count of the records read stands before the end's message (and the failure's two lines)
        const std::string count = std::string(14, ' ') + std::to_string(c.winds.size()) + " records read from file unit  15";
        EXPECT_EQ(find_line(run.listing, count), last - (c.status == 0 ? 2 : 3)) << count;
        if (c.status == 2) {
            EXPECT_NE(find_line(run.listing, "     Environment file p.env, record 2, wind speed on the Wind dir line:"), -1);
        }
    }
}

// Two spectrum files whose names differ only in letter case, numspe.dat and NUMSPE.DAT (the guide's
// sea with twice its densities: twice its 19.7 kN drift): the one named exactly is read, and a name
// that matches both in other letters reads neither (one was read silently, the report naming the name
// typed) but is refused, naming both, as DEFINE ENVIRONMENT's answer and as a keyed record's.
TEST(SeaInputs, TwoSpectrumFilesDifferingOnlyInCase) {
    const std::string numeric = guide_file("numspe.dat");
    const std::string doubled = doubled_densities(numeric);
    const std::string both = " The name seas/Numspe.dat matches both seas/NUMSPE.DAT and seas/numspe.dat regardless "
                             "of letter case and none as written: name the file meant as its name is written";
    const std::string keyed = "2026 1 1 0 0  WI I 15 10 0  CU 0.5 0 0  WA NUM ";
    struct Case {
        const char* name;
        bool in_record;
        double drift;  // -1: refused
    };
    const Case cases[] = {{"seas/numspe.dat", false, 19.7}, {"seas/NUMSPE.DAT", false, 2 * 19.7},
                          {"seas/Numspe.dat", false, -1},   {"seas/numspe.dat", true, 19.7},
                          {"seas/Numspe.dat", true, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + (c.in_record ? " in a keyed record" : " in DEFINE ENVIRONMENT"));
        ProgramFolder dir;
        std::filesystem::create_directories(dir.path() / "seas");
        dir.write("seas/numspe.dat", numeric);
        dir.write("seas/NUMSPE.DAT", doubled);
        const auto run = c.in_record ? long_term(dir, "keyed.env", keyed + c.name + " 0\n", {{"0", "0", "0"}})
                                     : defined(dir, {"WAVE", "NUM", c.name});
        if (c.drift < 0) {
            EXPECT_EQ(run.status, 2);
            EXPECT_NE(find_line(run.listing, both), -1) << dir.text("PELHOR.LIS");
            EXPECT_NE(run.err.find(both.substr(1)), std::string::npos) << run.err;
            EXPECT_NE(find_line(run.listing, "the file cannot be opened: 29:FILE NOT FOUND"), -1);
            EXPECT_EQ(find_line(run.report, "STATIC EXTERNAL FORCES"), -1);
            continue;
        }
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_NEAR(surge_forces(run).wave, c.drift, 0.1);
    }
}

// A position record cut after its fr / dir line said "0 records read from file unit 15" alone: the
// file and the record are named.
TEST(SeaInputs, PositionRecordCutAfterItsDirectionsNamed) {
    const std::string position = guide_file("position.env");
    const std::string head = position.substr(0, position.find("  0.05"));
    for (const std::string& text : {head, head + head.substr(head.find('\n') + 1) + position.substr(head.size())}) {
        ProgramFolder dir;
        const auto run = long_term(dir, "position.env", text, {{"0"}});
        EXPECT_EQ(run.status, 2);
        const int named = find_line(run.listing, "     Environment file position.env, record 1, frequency row 1, value 1:");
        ASSERT_NE(named, -1) << dir.text("PELHOR.LIS");
        EXPECT_EQ(run.listing.at(static_cast<std::size_t>(named + 1)), "     the record ends before this value");
        EXPECT_NE(find_line(run.listing, "              0 records read from file unit  15"), -1);
    }
}

}  // namespace

namespace {

// The guide says what the tests above check: the refusals with their messages, the rows written twice,
// the negative current, the comment inside a plain record, the record a failed pass names, directions
// beyond a turn, label lines and a keyed record's file in a folder.
TEST(SeaInputs, GuideSaysWhatIsRefusedAndWhatIsRead) {
    const auto guide = [](const char* name) {
        return pelhor::test::joined_text(pelhor::test::file_text(std::string(PELHOR_SOURCE_DIR) + "/docs/" + name));
    };
    const std::string menus = guide("menus.md"), files = guide("file-formats.md"), load_cases = guide("load-cases.md");
    for (const char* statement :
         {"a height above 0 with a period so short that the spectrum would not compute the sea as given",
          "(PM-2: a zero-crossing period of 0.9962 s)",
          "A period below 0.01 s, which the spectrum would take as one of 5 s, cuts the whole sea.",
          "(\"a height of 2 m needs a period of 1 s or more: the swell spectrum takes a shorter swell as one of 1 s\")",
          "An interactive run writes \" ** WARNING ** \" and the reason (\" The answer 9 is refused: the deviation must "
          "be less than the peak period of 8 s\") on the screen (in line mode, `pelhor -L`, in `PELHOR.LIS`, which in "
          "the terminal dialogue and the dialogue window keeps only the run's end page) and asks the question again",
          "(\"the deviation must be less than the peak period of 8 s\")",
          "A calm sea or swell (height 0) takes any period.",
          "a batch run ends there with status 2 (\"Answer refused in batch mode\"",
          "a keyed record of the [environment file](file-formats.md#environment-file) fails",
          "under a table whose rows are all \"(F)\" the note reads \"Max WF: Rayleigh based\"",
          "\"Max WF: Non-Rayleigh based, (F) rows Rayleigh based\""})
        EXPECT_NE(menus.find(statement), std::string::npos) << statement;
    for (const char* statement :
         {"(`SW 2 8 9 0`: \"the answer to \"Standard dev. in period (s)\":\" / \"the answer 9 is refused\")",
          "under the name of the peak period for every type (\"Environment file plain.env, record 1, Peak wave period "
          "(s):\" / \"a height of 4 m with a peak period of 0 s puts 100.00 % of the sea above 4 pi rad/s, where the "
          "wave spectrum ends: it would cut more than the 2 % of a record a sea may lose there\")",
          "while a calm record (height 0, period 0) is read",
          "(the wind towards 370 degrees as towards 10, the waves towards 720 as towards 0, the wind from 540 as from "
          "180), up to 131072 degrees (2^17) either way",
          "\"the direction 3.4E+38 deg lies outside -131072 to 131072 deg: beyond them single precision does not hold "
          "a direction to a hundredth of a degree\"",
          "a label such as `Station 2` or `Station 2 61.0 2.5`",
          "a record whose rows the end of the file or the next record's \"Year\" line cuts off right after its \"fr / "
          "dir\" line (\"frequency row 1, value 1:\")",
          "the table ends at the end of the file or at a line that is not a row of numbers, such as a label `Total 12`",
          "is read once, and not counted among the 500",
          "a file name, `WA NUM seas/numspe.dat`, is the file so written, and where there is none, the one whose "
          "folders and name match it regardless of letter case",
          "(a comment line or a blank line between them is passed over)",
          "a row written twice with the same densities is the same sea and is read once",
          "-0.5 m/s towards 180 degrees is read as 0.5 m/s towards 0 degrees (50 kN north on `vessel3.kor`)",
          "a current speed of more than 10 m/s either way"})
        EXPECT_NE(files.find(statement), std::string::npos) << statement;
    EXPECT_NE(load_cases.find("also when the pass fails while that record is being read (a plain record's "
                              "`SPECTRUM TYPE` without an answer)"),
              std::string::npos);
    for (const char* statement :
         {"A pass that names the file read before, however its name is written (`P.ENV` for `p.env`, the offered "
          "`ENV.DAT` for `env.dat`), reads its next record, and once the file is read to its end the next pass ends "
          "the run (status 0, \"End of the file containing environmental data\")"})
        EXPECT_NE(load_cases.find(statement), std::string::npos) << statement;
    for (const char* statement :
         {"a position-form file of one record read over three passes computes its record in the first pass and ends "
          "the run in the second, a file of three records over five passes ends it in the fourth",
          "where several match it equally, none is read and the record is refused, the listing naming them"})
        EXPECT_NE(files.find(statement), std::string::npos) << statement;
}

}  // namespace

// The user's guide followed as written, run through the program on the bundled examples: what a keyed
// record of the environment file keeps from the records before, the slow drift of waves from two
// directions, the pick menus of a long-term run outside the keyed records, the motion precalculation
// that no input reaches, the wanted tension of OPTIMUM FORCES, where the letter of the Alternatives
// menu goes, the strip model's answers, the minimum tension table, the surge damping's sea, the
// END NODE offered, the run of the element method's second-pass excerpt and the extrapolation of a
// line-dynamics table.
// Expected values are closed forms, hand calculations from the files or runs of the parts, named at
// each check.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "elastic_catenary.h"
#include "example_run.h"

namespace {

namespace fs = std::filesystem;
using pelhor::test::all_numbers;
using pelhor::test::copy_folder;
using pelhor::test::edit_file;
using pelhor::test::ExampleRun;
using pelhor::test::file_text;
using pelhor::test::find_line;
using pelhor::test::joined_text;
using pelhor::test::ProgramFolder;
using pelhor::test::run_answer_text;
using pelhor::test::table_row;
using pelhor::test::text_lines;
using pelhor::test::timeless;
using pelhor::test::value_after;

constexpr double pi = std::numbers::pi;

std::string source(const std::string& relative) { return file_text(fs::path(PELHOR_SOURCE_DIR) / relative); }

// Whether the guide's page `page` (under docs/) says `words`, whatever its line breaks.
bool guide_says(const std::string& page, const std::string& words) {
    return joined_text(source("docs/" + page)).find(words) != std::string::npos;
}

// The answers of the bundled file `relative` up to (not with) the first line that starts with `stop`.
std::vector<std::string> answers_before(const std::string& relative, const std::string& stop) {
    std::vector<std::string> answers;
    for (const auto& line : text_lines(source(relative))) {
        if (line.rfind(stop, 0) == 0) break;
        answers.push_back(line);
    }
    return answers;
}

// The numbers of line `line`'s row in each table titled `title`, in order.
std::vector<std::vector<double>> rows_of(const std::vector<std::string>& lines, const std::string& title, double line) {
    std::vector<std::vector<double>> rows;
    for (int at = find_line(lines, title); at >= 0; at = find_line(lines, title, at + 1))
        rows.push_back(table_row(lines, title, line, at));
    return rows;
}

// ---- 1: a keyed record changes only what it names

// A long-term run of the semi-submersible in 3 DOF over the keyed records of `env`: per record the
// pick menus (`menus` of them, each ended at once), the equilibrium and the quasi-static maximum
// tensions of WF + LF MOTION, nothing picked.
ExampleRun keyed_run(const std::string& env, const std::vector<int>& menus) {
    ProgramFolder dir;
    copy_folder(dir, "examples/semisub");
    dir.write("sea.env", env);
    std::vector<std::string> answers{"@BATCH ON", "y", "3", "REPORT.DAT", "n", "Keyed records", "/", "READ SYSTEM",
                                     "MOORING SYSTEM", "semisub.pel", "ALL DATA (as listed above)", "semisub.kor", "n",
                                     "Return"};
    for (std::size_t r = 0; r < menus.size(); ++r) {
        answers.insert(answers.end(), {"READ SYSTEM", "READ ENVIRONMENT FILE", r == 0 ? "sea.env" : "/"});
        answers.insert(answers.end(), static_cast<std::size_t>(menus[r]), "Return");
        for (const char* a : {"Return", "MOORING SYSTEM COMPUTATION", "NO", "Return", "Return", "EQUILIBRIUM POSITION",
                              "YES", "NO", "Return", "NO", "Return", "Return", "MAXIMUM LINE TENSIONS", "ALL LINES",
                              "WF + LF MOTION", "QUASI-STATIC", "NO", "NO", "NO", "1", "E", "Return", "Return",
                              "Return", "NO", "NO", "SYSTEM"})
            answers.emplace_back(a);
    }
    answers.emplace_back("Terminate");
    return run_answer_text(dir, answers);
}

TEST(GuideFollowed, KeyedRecordKeepsWhatItDoesNotNameUntilASwellOfHeightZero) {
    // One wind sea in three records: with a swell from the side, without SW, with SW 0. The swell
    // raises lines 2 and 3 (towards 120 and 240 degrees); the reference is the same wind sea, wind and
    // current read alone in a run of its own, which starts from a clear sea.
    const std::string sea = "WA JO 5 11 / / / / 0 0";
    const auto three = keyed_run("2026 1 1 0 0  WI I 15 10 0  CU 0.5 0 0  " + sea + "  SW 2 14 1.4 90\n" +
                                     "2026 1 1 1 0  " + sea + "\n" + "2026 1 1 2 0  " + sea + "  SW 0 14 1.4 90\n",
                                 {6, 3, 4});  // time, WI, CU, WA (two), SW; time, WA (two); time, WA, SW
    const auto alone = keyed_run("2026 1 1 0 0  WI I 15 10 0  CU 0.5 0 0  " + sea + "\n", {5});
    ASSERT_EQ(three.status, 0) << three.err;
    ASSERT_EQ(alone.status, 0) << alone.err;
    const std::string title = "* MAXIMUM LINE TENSIONS. LF AND WF MOTION *";
    for (const double line : {2.0, 3.0}) {
        const auto passes = rows_of(three.listing, title, line);
        const auto own = rows_of(alone.listing, title, line);
        ASSERT_EQ(passes.size(), 3u);
        ASSERT_EQ(own.size(), 1u);
        for (const auto& row : passes) ASSERT_EQ(row.size(), 10u) << line;
        ASSERT_EQ(own[0].size(), 10u);
        const double max_tot[3] = {passes[0][7], passes[1][7], passes[2][7]};
        EXPECT_NEAR(max_tot[1], max_tot[0], 0.15) << "the second record keeps the swell, line " << line;
        EXPECT_NEAR(max_tot[2], own[0][7], 0.15) << "SW 0 leaves the wind sea alone, line " << line;
        EXPECT_GT(max_tot[1] - own[0][7], 30.0) << line;
        EXPECT_DOUBLE_EQ(max_tot[0], line == 2.0 ? 1917.1 : 1917.2);
        EXPECT_DOUBLE_EQ(max_tot[2], 1875.1);
    }
    // the swell's own pick menu after SW
    for (const char* item : {" I      1 : SIGN SWELL HEIGHT", " I      2 : SWELL PEAK PERIOD",
                             " I      3 : STANDARD DEVIATION IN PERIOD", " I      4 : SWELL DIRECTION"})
        EXPECT_NE(find_line(three.listing, item), -1) << item;
    EXPECT_TRUE(guide_says("file-formats.md", "A record changes only what it names, as the dialogue does: an item it "
                                              "leaves out keeps what the records before it"));
    EXPECT_TRUE(guide_says("file-formats.md", "until one ends it with a swell height of 0 (`SW 0 14 1.4 90`)"));
    EXPECT_TRUE(guide_says("file-formats.md", "quasi-static Max Tot (WF + LF MOTION) of 1917.1 kN in the first two "
                                              "passes and 1875.1 kN in the third, the wind sea's own"));
    EXPECT_TRUE(guide_says("menus.md", "A wave item replaces the wind sea before it and leaves a swell in place"));
    EXPECT_TRUE(guide_says("menus.md", "until a Swell of height 0 ends it"));
    EXPECT_FALSE(guide_says("menus.md", "A wave item replaces the sea before it"));
    EXPECT_TRUE(guide_says("load-cases.md", "| the swell (`SW`) | 1 `SIGN SWELL HEIGHT`, 2 `SWELL PEAK PERIOD`, 3 "
                                            "`STANDARD DEVIATION IN PERIOD`, 4 `SWELL DIRECTION` |"));
}

// Every value a summary line labelled `label` shows in `lines` (the first number after the "="), in order.
std::vector<double> summary_values(const std::vector<std::string>& lines, const std::string& label) {
    std::vector<double> values;
    for (int at = find_line(lines, label); at >= 0; at = find_line(lines, label, at + 1)) {
        const std::string& line = lines[static_cast<std::size_t>(at)];
        const auto v = all_numbers(line.substr(line.find('=', line.find(label)) + 1));
        if (!v.empty()) values.push_back(v[0]);
    }
    return values;
}

TEST(GuideFollowed, SlashInAKeyedRecordTakesWhatItsQuestionOffers) {
    // Record 1 sets every value of the JONSWAP sea and a swell; record 2 answers `/` to all of them but
    // Hs, Tp and the swell's period; record 3 an Ochi-Hubble sea, record 4 `/` to all of it. Each
    // record's dialogue shows, before its item, the sea the records before left: the last JONSWAP and
    // swell summaries are those after record 2, the last Ochi-Hubble one that after record 4.
    const auto run = keyed_run("2026 1 1 0 0  WI I 15 10 0  CU 0.5 0 0  WA JO 3 9 2 3.3 0.08 0.1 30 2  SW 2 14 1.4 90\n"
                               "2026 1 1 1 0  WA JO 4 9 / / / / / /  SW / 12 / /\n"
                               "2026 1 1 2 0  WA OH 3 12 2 30 2 14 3 60 0  SW 0 12 1.2 90\n"
                               "2026 1 1 3 0  WA OH / / / / / / / / /\n"
                               "2026 1 1 4 0  WA JO 3 9 / 3.3 / / 0 0\n",
                               {6, 4, 4, 3, 3});
    ASSERT_EQ(run.status, 0) << run.err;
    const auto last = [&](const std::string& label) {
        const auto v = summary_values(run.listing, label);
        return v.empty() ? -1.0 : v.back();
    };
    // Gamma: the DNV value of record 2's own Hs 4 m and Tp 9 s, not record 1's 3.3
    EXPECT_NEAR(last("GAMMA ="), std::exp(5.75 - 1.15 * 9.0 / 2.0), 0.0005);
    // the swell's deviation: a tenth of record 2's 12 s, not record 1's 1.4 s
    const auto deviations = summary_values(run.listing, "SIGS  =");
    ASSERT_GE(deviations.size(), 2u);
    EXPECT_DOUBLE_EQ(deviations[deviations.size() - 2], 1.4);
    EXPECT_DOUBLE_EQ(deviations.back(), 1.2);
    // kept from record 1: Beta, the Sigmas, the direction, the spreading, the swell's height and direction
    EXPECT_DOUBLE_EQ(last("BETA  ="), 2.0);
    EXPECT_DOUBLE_EQ(last("SIGA  ="), 0.08);
    EXPECT_DOUBLE_EQ(last("SIGB  ="), 0.1);
    EXPECT_NE(find_line(run.listing, "Short-crested representation : COS^( 2)"), -1);
    EXPECT_DOUBLE_EQ(last("HSS   ="), 2.0);
    EXPECT_DOUBLE_EQ(last("TPS   ="), 12.0);
    // Ochi-Hubble: Lambda 2 takes 6, not record 3's 3; the rest is record 3's
    const auto lambda2 = summary_values(run.listing, "LAMBDA2 =");
    ASSERT_GE(lambda2.size(), 2u);
    EXPECT_DOUBLE_EQ(lambda2[lambda2.size() - 2], 3.0);
    EXPECT_DOUBLE_EQ(lambda2.back(), 6.0);
    for (const auto& [label, value] : std::vector<std::pair<std::string, double>>{
             {"HS1     =", 3.0}, {"TP1     =", 12.0}, {"LAMBDA1 =", 2.0}, {"DIR1    =", 30.0},
             {"HS2     =", 2.0}, {"TP2     =", 14.0}, {"DIR2    =", 60.0}})
        EXPECT_DOUBLE_EQ(last(label), value) << label;
    EXPECT_TRUE(guide_says("file-formats.md",
                           "An answer `/` takes what its question offers, which is the value in force for every answer "
                           "but three: `Gamma` is offered the value worked from the record's own Hs and Tp, exp(5.75 - "
                           "1.15 Tp/sqrt(Hs)) kept within 1 to 5 (`WA JO 4 9 / / / / / /` takes 1.777, whatever gamma "
                           "the record before gave); the swell's `Standard dev. in period (s)` a tenth of the record's "
                           "own peak period (`SW / 12 / /` takes 1.2 s, after a record with 1.4 s); and the "
                           "Ochi-Hubble `Peakedness parameter Lambda 2` 6."));
    EXPECT_TRUE(guide_says("file-formats.md", "`SW` (swell) height, peak period, standard deviation in period and "
                                              "direction (a swell has no spectrum name and no spreading)"));
    EXPECT_FALSE(guide_says("file-formats.md", "an answer `/`, keep what the records before it"));
    EXPECT_FALSE(guide_says("file-formats.md", "`SW` (swell) spectrum, its parameters, direction and spreading"));
}

// ---- 2: waves of two directions make slow drift together

// The LF standard deviations (surge, sway, yaw) of the semi-submersible in 3 DOF at its origin, current
// 0.5 m/s towards north, no wind, in the Ochi-Hubble sea `sea` (its answers after the spectrum's name).
// With `at_equilibrium` the motions are taken at the sea's own equilibrium (EQUILIBRIUM POSITION first).
std::vector<double> lf_deviations(const std::vector<std::string>& sea, bool at_equilibrium = false) {
    ProgramFolder dir;
    copy_folder(dir, "examples/semisub");
    std::vector<std::string> answers{"@BATCH ON", "n", "3", "REPORT.DAT", "n", "Two directions", "/", "READ SYSTEM",
                                     "MOORING SYSTEM", "semisub.pel", "ALL DATA (as listed above)", "semisub.kor", "n",
                                     "Return", "DEFINE ENVIRONMENT", "Current", "0.5", "0", "0", "Wave", "OH"};
    answers.insert(answers.end(), sea.begin(), sea.end());
    for (const char* a : {"Return", "n", "MOORING SYSTEM COMPUTATION", "NO"}) answers.emplace_back(a);
    if (at_equilibrium)
        for (const char* a : {"EQUILIBRIUM POSITION", "YES", "NO", "NO"}) answers.emplace_back(a);
    for (const char* a : {"VESSEL RESPONSE COMPUTATION",
                          "VESSEL MOTION", "LF MOTION", "VESSEL ORIGIN", "NO", "NO", "YES", "Return", "Terminate"})
        answers.emplace_back(a);
    const auto run = run_answer_text(dir, answers);
    EXPECT_EQ(run.status, 0) << run.err;
    std::vector<double> deviations;
    const int lf = find_line(run.report, "* LF MOTION *");
    for (int at = find_line(run.report, "Standard deviation", lf); lf >= 0 && at >= 0 && deviations.size() < 3;
         at = find_line(run.report, "Standard deviation", at + 1))
        deviations.push_back(value_after(run.report, "Standard deviation", at).at(0));
    return deviations;
}

TEST(GuideFollowed, WavesOfTwoDirectionsMakeSlowDriftTogether) {
    // Both components of one shape (Tp 12 s, lambda 1): the 60-degree one is the share 64/164 of the
    // sea, S_60 = (64/164) S. Its slow drift paired with the whole sea's is 164/64 times its own, so the
    // sway (the 0-degree component drives none on the symmetric semi) is sqrt(164/64) times that of the
    // 60-degree component alone; pairs within each direction only would leave it as it is.
    const auto both = lf_deviations({"10", "12", "1", "0", "8", "12", "1", "60", "0"});
    const auto sixty = lf_deviations({"0", "12", "1", "0", "8", "12", "1", "60", "0"});
    const auto ahead = lf_deviations({"10", "12", "1", "0", "0", "12", "1", "60", "0"});
    ASSERT_EQ(both.size(), 3u);
    ASSERT_EQ(sixty.size(), 3u);
    ASSERT_EQ(ahead.size(), 3u);
    EXPECT_DOUBLE_EQ(ahead[1], 0.0);
    // two printed decimals: half a unit of the last in each
    EXPECT_NEAR(both[1], std::sqrt(164.0 / 64.0) * sixty[1], 0.005 + 0.005 * 1.6);
    EXPECT_GT(both[1], 1.4 * sixty[1]);
    EXPECT_DOUBLE_EQ(both[1], 0.64);
    EXPECT_DOUBLE_EQ(sixty[1], 0.40);
    EXPECT_TRUE(guide_says("menus.md", "Waves of different directions do make slow drift together: each direction's "
                                       "waves are paired with the whole sea's, at that direction's coefficients."));
    EXPECT_TRUE(guide_says("menus.md", "gives an LF sway standard deviation of 0.64 m, where its 60-degree component "
                                       "alone gives 0.40 m and the 0-degree one no sway"));
    EXPECT_FALSE(guide_says("menus.md", "make no slow drift together"));
    // at each sea's own equilibrium the two seas meet the mooring at two positions: the ratio holds no
    // longer, and even the printed values' widest reading (0.615 / 0.385) stays below 1.60
    const auto both_moved = lf_deviations({"10", "12", "1", "0", "8", "12", "1", "60", "0"}, true);
    const auto sixty_moved = lf_deviations({"0", "12", "1", "0", "8", "12", "1", "60", "0"}, true);
    ASSERT_EQ(both_moved.size(), 3u);
    ASSERT_EQ(sixty_moved.size(), 3u);
    EXPECT_DOUBLE_EQ(both_moved[1], 0.61);
    EXPECT_DOUBLE_EQ(sixty_moved[1], 0.39);
    EXPECT_LT((both_moved[1] + 0.005) / (sixty_moved[1] - 0.005), std::sqrt(164.0 / 64.0));
    EXPECT_TRUE(guide_says("menus.md", "at the system file's position (VESSEL MOTION run before any EQUILIBRIUM "
                                       "POSITION, so that every sea meets the same mooring stiffness)"));
    EXPECT_TRUE(guide_says("menus.md", "At each sea's own equilibrium (EQUILIBRIUM POSITION first, as the [order of "
                                       "work](README.md) runs it) the two give 0.61 m and 0.39 m, a ratio below 1.60"));
}

// ---- 3: the pick menus of DEFINE ENVIRONMENT and of a plain record in a long-term run

TEST(GuideFollowed, LongTermRunPicksAfterDefineEnvironmentAndAfterAPlainRecord) {
    // The guide's advice, Wind type I in DEFINE ENVIRONMENT before the records, in a long-term run of
    // the semi-submersible, then a plain record of plain.env as JONSWAP or Pierson-Moskowitz.
    struct Case {
        bool pick_answered;  // the Return for the wind's pick menu
        const char* type;    // SPECTRUM TYPE
        int status;
        const char* period;  // item 9 of the plain record's menu
    };
    const Case cases[] = {{true, "2", 0, "Peak wave period (s)"},
                          {true, "1", 0, "Zero crossing period (s)"},
                          {false, "2", 2, ""}};
    for (const auto& c : cases) {
        ProgramFolder dir;
        copy_folder(dir, "examples/semisub");
        dir.copy_from_source("docs/examples/plain.env");
        std::vector<std::string> answers{"@BATCH ON", "y", "3", "REPORT.DAT", "n", "Plain record", "/", "READ SYSTEM",
                                         "MOORING SYSTEM", "semisub.pel", "ALL DATA (as listed above)", "semisub.kor",
                                         "n", "Return", "DEFINE ENVIRONMENT", "Wind", "I", "20", "10", "0"};
        if (c.pick_answered) answers.emplace_back("Return");
        for (const char* a : {"Return", "n", "READ SYSTEM", "READ ENVIRONMENT FILE", "plain.env", c.type, "Return",
                              "Return", "Terminate"})
            answers.emplace_back(a);
        const auto run = run_answer_text(dir, answers);
        EXPECT_EQ(run.status, c.status) << c.pick_answered << run.err;
        const int wind = find_line(run.listing, "I->  PICK ONE ITEM FOR SAVING ; Return = End input");
        ASSERT_GE(wind, 0);
        for (const char* item : {" I      1 : MEAN WIND SPEED", " I      2 : REF HEIGHT", " I      3 : WIND DIR"})
            EXPECT_NE(find_line(run.listing, item, wind), -1) << item;
        if (!c.pick_answered) {
            EXPECT_NE(run.err.find("refused in batch mode"), std::string::npos) << run.err;
            continue;
        }
        const int plain = find_line(run.listing, "I->  PICK ONE ITEM FOR SAVING ; Return = End input",
                                    find_line(run.listing, "I->  SPECTRUM TYPE"));
        ASSERT_GE(plain, 0);
        const std::vector<std::string> items{"TIME1 on ENVFIL", "TIME2 on ENVFIL", "TIME3 on ENVFIL", "TIME4 on ENVFIL",
                                             "TIME5 on ENVFIL", "Wind speed (m/s)",
                                             "Wind propagation direction from global X1 dir. (deg)",
                                             "Sign. wave height (m)", c.period,
                                             "Wave propagation direction from global X1 dir. (deg)",
                                             "Current speed (m/s)",
                                             "Current propagation direction from global X1 dir. (deg)"};
        for (std::size_t k = 0; k < items.size(); ++k) {
            const std::string number = std::to_string(k + 1);
            EXPECT_EQ(run.listing.at(plain + 3 + k), " I " + std::string(6 - number.size(), ' ') + number + " : " + items[k]);
        }
        EXPECT_EQ(run.listing.at(plain + 3 + items.size()), " I");
    }
    EXPECT_TRUE(guide_says("load-cases.md",
                           "after `Wind`: `PICK ONE ITEM FOR SAVING ; Return = End input` with 1 `MEAN WIND SPEED`, 2 "
                           "`REF HEIGHT`, 3 `WIND DIR`), so the answers are `Wind`, `I`, the speed, height and "
                           "direction, `Return` (the pick menu), `Return` (the environment menu)"));
    EXPECT_TRUE(guide_says("load-cases.md", "without the first `Return` the run ends with status 2"));
    EXPECT_TRUE(guide_says("load-cases.md",
                           "A plain record, after `SPECTRUM TYPE`, offers one pick menu of its twelve values: 1 "
                           "`TIME1 on ENVFIL` ... 5 `TIME5 on ENVFIL`, 6 `Wind speed (m/s)`, 7 `Wind propagation "
                           "direction from global X1 dir. (deg)`, 8 `Sign. wave height (m)`, 9 `Peak wave period (s)` "
                           "(`Zero crossing period (s)` for Pierson Moskowitz), 10 `Wave propagation direction from "
                           "global X1 dir. (deg)`, 11 `Current speed (m/s)`, 12 `Current propagation direction from "
                           "global X1 dir. (deg)`."));
    EXPECT_FALSE(guide_says("load-cases.md", "offers five pick menus"));
}

// ---- 4: the motion precalculation has no input path

TEST(GuideFollowed, MotionPrecalculationHasNoInputPath) {
    // The guide's WAMIT box barge in a long-crested sea, read item by item and the SYSTEM READ menu left,
    // with and without an element file wam.inp (no members) beside it: no trace of the precalculation
    // and the .4 file's heave either way (1 at 0 degrees in the long waves of box.4).
    std::vector<std::vector<std::string>> printouts;
    for (const bool members : {true, false}) {
        ProgramFolder dir;
        copy_folder(dir, "docs/examples");
        if (members) dir.write("wam.inp", "0 0 0\n0\n");
        const auto run = run_answer_text(
            dir, std::vector<std::string>{"@BATCH ON", "n", "6", "REPORT.DAT", "n", "Precalculation", "/",
                                          "DEFINE ENVIRONMENT", "Wave", "JO", "3", "9", "/", "/", "/", "/", "0", "0",
                                          "Return", "n", "READ SYSTEM", "MASS", "box.out", "MOTION TRANSFER FUNCTIONS",
                                          "box.4", "WAVE-DRIFT COEFFICIENTS", "box.8", "Return",
                                          "PRINT/DRAW/STORE SYSTEM", "TRANSFER FUNCTION PRINTOUT", "HEAVE", "NO",
                                          "YES", "0", "0", "99"});
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_FALSE(dir.exists("rao.tst")) << members;
        const int at = find_line(run.report, "TRANSFER FUNCTIONS IN HEAVE");
        ASSERT_GE(at, 0);
        EXPECT_EQ(all_numbers(run.report.at(at + 10)), (std::vector<double>{0.314, 20.0, 1.0, 0.0}));
        printouts.emplace_back(run.report.begin() + at, run.report.end());
    }
    EXPECT_EQ(printouts[0], printouts[1]);
    EXPECT_TRUE(guide_says("limitations.md", "has no input path: no file or answer gives it the wave excitation or the "
                                             "frequency-dependent added mass and damping, nor the state that starts "
                                             "it, so it never runs"));
    EXPECT_TRUE(guide_says("limitations.md", "a WAMIT set read with a `wam.inp` beside it writes no `rao.tst` and "
                                             "prints the transfer functions of its `.4` file"));
    // the conventions' phase at the natural period now rests on the motion equation itself
    EXPECT_FALSE(guide_says("conventions.md", "the program's own motion precalculation"));
    EXPECT_TRUE(guide_says("conventions.md", "(C - omega^2 (M + A) + i omega B) x = F per frequency, so that where the "
                                             "stiffness C and the inertia omega^2 (M + A) cancel, x = F/(i omega B), "
                                             "a quarter period behind F"));
}

// ---- 5: OPTIMUM FORCES' wanted tension is the total

TEST(GuideFollowed, OptimumForcesWantedTensionIsTheLinesTotalTension) {
    // The barge of spread4.pel with its four winches free, at the origin without environment, lines only:
    // the lines balance at any common tension, so nothing is shared and each line keeps the horizontal
    // tension that 600 kN total gives. By hand: the elastic catenary of the chain (800 m, 1 kN/m,
    // EA = 1e8 x pi 0.1^2/4 kN) with 600 kN at its top 100 m above the bed, 500.07 kN.
    ProgramFolder dir;
    copy_folder(dir, "examples");
    std::vector<std::pair<std::string, std::string>> winches;
    for (const char* line : {"1", "2", "3", "4"})
        winches.push_back({std::string("     ") + line + "      1      1      0      1",
                           std::string("     ") + line + "      1      1      1      1"});
    ASSERT_TRUE(edit_file(dir, "spread4.pel", winches));
    const auto run = run_answer_text(
        dir, std::vector<std::string>{"@BATCH ON", "n", "3", "REPORT.DAT", "n", "Wanted tension", "/", "READ SYSTEM",
                                      "MOORING SYSTEM", "spread4.pel", "ALL DATA (as listed above)", "barge.kor", "n",
                                      "Return", "MOORING SYSTEM COMPUTATION", "NO",
                                      "OPTIMUM FORCES IN POSITIONING SYSTEM (THRUSTERS, LINES)", "5", "600", "-1", "-1",
                                      "-1", "NO", "YES", "Terminate"});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<pelhor::test::Segment> chain{{800.0, 1.0, 1.0e8 * pi * 0.1 * 0.1 / 4.0}};
    const double horizontal = pelhor::test::horizontal_tension(600.0, 100.0, chain);
    const int table = find_line(run.report, "* OPTIMUM DISTRIBUTION OF FORCES IN POSITIONING SYSTEM *");
    ASSERT_GE(table, 0);
    for (const double line : {1.0, 2.0, 3.0, 4.0}) {
        const auto row = table_row(run.report, "* LINE TENSIONS :", line, table);
        ASSERT_GE(row.size(), 3u) << line;
        EXPECT_NEAR(row[1], horizontal, 0.06) << line;
        EXPECT_DOUBLE_EQ(row[1], 500.1);
        EXPECT_DOUBLE_EQ(row[2], 600.0);
    }
    EXPECT_TRUE(guide_says("menus.md", "the value asked is the line's (total) tension: the distribution starts from "
                                       "the horizontal tension that the line has at that total tension"));
    EXPECT_TRUE(guide_says("menus.md", "600 kN wanted: 500.1 kN horizontal, 600.0 kN total"));
    EXPECT_FALSE(guide_says("menus.md", "the total tension printed comes out above it"));
}

// ---- 6: the Alternatives menu reads its letter in the first column

TEST(GuideFollowed, AlternativesMenuLetterStandsInTheFirstColumn) {
    // "x" where the degrees of freedom are asked, outside batch mode, then the menu's answer
    struct Case {
        const char* letter;
        int status;
    };
    const Case cases[] = {{"R", 0}, {" R", 1}, {" I", 1}, {" S", 1}};
    for (const auto& c : cases) {
        ProgramFolder dir;
        const auto run = run_answer_text(
            dir, std::vector<std::string>{"n", "x", c.letter, "3", "REPORT.DAT", "n", "Alternatives", "/", "99"});
        EXPECT_EQ(run.status, c.status) << '[' << c.letter << ']';
        EXPECT_EQ(dir.exists("REPORT.DAT"), c.status == 0) << '[' << c.letter << ']';
    }
    EXPECT_TRUE(guide_says("getting-started.md", "The next line answers this menu, its letter in the first column of "
                                                 "the line;"));
    EXPECT_TRUE(guide_says("getting-started.md", "A blank before the letter (` R`, as the bundled answer files write "
                                                 "their answers) makes it wrong input too, with the same end."));
}

// ---- 7: the strip model's answers are kept and not used

TEST(GuideFollowed, StripModelAnswersChangeNoNumber) {
    // The barge main job in a current of 1.5 m/s towards 60 degrees (across the barge, where a strip
    // model would act), the strip model answered N, and Y with 120 m and 60 m at both questions.
    std::vector<std::vector<std::string>> reports;
    for (const bool strip : {false, true}) {
        ProgramFolder dir;
        copy_folder(dir, "examples");
        std::vector<std::pair<std::string, std::string>> edits{
            {" 0.5                                  ' Current speed", " 1.5  ' Current speed"},
            {" 0                                    ' Current direction", " 60  ' Current direction"}};
        const std::string question = " n                     ' Do you want to use a \"strip\" model ? (N)";
        if (strip) edits.insert(edits.end(), 2, {question + "\n", " y\n 120\n 60\n"});
        ASSERT_TRUE(edit_file(dir, "PELHOR.INP", edits));
        const auto run = pelhor::test::run_here(dir);
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(find_line(run.listing, "Vessel length (m) :") != -1, strip);
        const int current = find_line(run.report, "           Current  ");
        ASSERT_GE(current, 0);
        EXPECT_EQ(all_numbers(run.report.at(current)), (std::vector<double>{48.9, 464.0, 3397.5}));
        reports.push_back(timeless(run.report));
    }
    EXPECT_EQ(reports[0], reports[1]);
    EXPECT_TRUE(guide_says("menus.md", "The answers are kept (offered again the next time) and not used: no "
                                       "computation has a strip model, and every number of a run is the same with Y "
                                       "as with N."));
}

// ---- 8: the minimum tension table

// The closed-form tension at the anchor of the semi-submersible's chain (900 m, 1.8 kN/m, EA = 1e8 x pi
// 0.15^2/4 kN, friction 1 on the bed) with `top` kN at the fairlead 185 m above the bed: the part on
// the bed loses friction x weight per metre (its stretch neglected).
double semisub_anchor_tension(double top) {
    const double w = 1.8, length = 900.0;
    const std::vector<pelhor::test::Segment> chain{{length, w, 1.0e8 * pi * 0.15 * 0.15 / 4.0}};
    const double h = pelhor::test::horizontal_tension(top, 185.0, chain);
    const double suspended = std::sqrt(top * top - h * h) / w;
    return h - 1.0 * w * (length - suspended);
}

TEST(GuideFollowed, MinimumTotalIsClippedAndItsSafetyFactorTakesTheSegmentsLowerEnd) {
    {
        // tensions.inp's quasi-static minimum, the line and then each segment
        ProgramFolder dir;
        copy_folder(dir, "examples/semisub");
        auto answers = answers_before("examples/semisub/tensions.inp", " MAXIMUM LINE TENSIONS");
        for (const char* segments : {"NO", "YES"})
            answers.insert(answers.end(), {"MINIMUM LINE TENSIONS", "ALL LINES", "WF + LF MOTION", "QUASI-STATIC",
                                           segments, "YES", "NO", "NO"});
        answers.emplace_back("Terminate");
        const auto run = run_answer_text(dir, answers);
        ASSERT_EQ(run.status, 0) << run.err;
        const std::string title = "* MINIMUM LINE TENSIONS. LF AND WF MOTION *";
        const auto line = rows_of(run.report, title, 2.0);
        ASSERT_EQ(line.size(), 2u);
        ASSERT_EQ(line[0].size(), 10u);
        ASSERT_EQ(line[1].size(), 10u);  // line, segment, static ... Min_Tot, factor
        const double min_tot = line[0][7], factor = line[0][8], segment = line[1][8];
        EXPECT_DOUBLE_EQ(min_tot, 1787.5);
        EXPECT_DOUBLE_EQ(factor, 17.18);
        EXPECT_DOUBLE_EQ(segment, 873.1);
        EXPECT_NEAR(segment, semisub_anchor_tension(min_tot), 0.6);
        EXPECT_NEAR(factor, 15000.0 / semisub_anchor_tension(min_tot), 0.02);
        EXPECT_GT(factor, 2.0 * 15000.0 / min_tot);
        EXPECT_DOUBLE_EQ(line[1][9], factor);
    }
    {
        // 600 kN pretension, Hs 12 m, the element method: the WF minimum reaches below the base
        ProgramFolder dir;
        copy_folder(dir, "examples/semisub");
        ASSERT_TRUE(edit_file(dir, "semisub.pel",
                              {{"    0.0        1500.0", "    0.0         600.0"},
                               {"  120.0        1500.0", "  120.0         600.0"},
                               {"  240.0        1500.0", "  240.0         600.0"}}));
        auto answers = answers_before("examples/semisub/tensions.inp", " MAXIMUM LINE TENSIONS");
        for (auto& a : answers)
            if (a.find("' Significant wave height (m)") != std::string::npos) a = " 12";
        answers.insert(answers.end(), {"MINIMUM LINE TENSIONS", "ALL LINES", "WF + LF MOTION", "ELEMENT METHOD", "NO",
                                       "NO", "YES", "NO", "NO", "Terminate"});
        const auto run = run_answer_text(dir, answers);
        ASSERT_EQ(run.status, 0) << run.err;
        const auto row = table_row(run.report, "* MINIMUM LINE TENSIONS. LF AND WF MOTION *", 2.0);
        ASSERT_EQ(row.size(), 10u);
        EXPECT_EQ((std::vector<double>{row[4], row[6], row[7]}), (std::vector<double>{1351.4, -1687.5, 0.0}));
        EXPECT_LT(row[4] + row[6], -300.0);  // WF Base + Min WF, well below the 0.0 printed
    }
    EXPECT_TRUE(guide_says("menus.md", "and Min Tot = WF Base + Min WF, clipped at 0. Min WF is not clipped: where it "
                                       "reaches below the WF Base, Min Tot reads 0.0"));
    EXPECT_TRUE(guide_says("menus.md", "line 2: WF Base 1351.4, Min WF -1687.5, Min Tot 0.0 kN"));
    EXPECT_TRUE(guide_says("menus.md", "The minimum table's safety factor is the breaking load over the segment's "
                                       "least tension at the minimum, at its lower end"));
    EXPECT_TRUE(guide_says("menus.md", "line 2 a Min Tot of 1787.5 kN and a factor of 17.18, 15000 kN over the 873.1 kN"));
}

// The rows the simplified dynamic model computes from the transfer functions read end in "(F)",
// whatever their total: a minimum clipped at 0 lost its mark, and its table then read as a mix of marked
// and computed rows ("Min WF: Non-Rayleigh based, (F) rows Rayleigh based"). tensions.inp with Hs 16 m
// and the guide's linedyn.dat read for characteristic 1, every line's.
TEST(GuideFollowed, EveryRowFromTransferFunctionsReadIsMarked) {
    struct Case {
        const char* motion;
        const char* title;
        std::size_t base, min_wf, min_tot;  // columns of the row's numbers
    };
    const Case cases[] = {{"WF + LF MOTION", "* MINIMUM LINE TENSIONS. LF AND WF MOTION *", 4, 6, 7},
                          {"WF MOTION", "* MINIMUM LINE TENSIONS. WF MOTION *", 1, 3, 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.motion);
        ProgramFolder dir;
        copy_folder(dir, "examples/semisub");
        dir.copy_from_source("docs/examples/linedyn.dat");
        auto answers = answers_before("examples/semisub/tensions.inp", " MAXIMUM LINE TENSIONS");
        for (auto& a : answers)
            if (a.find("' Significant wave height (m)") != std::string::npos) a = " 16";
        const auto kor = std::find(answers.begin(), answers.end(), " semisub.kor");
        ASSERT_NE(kor, answers.end());
        answers.insert(kor + 2, {"LINE DYNAMICS TRANSFER FUNCTIONS", "linedyn.dat"});
        answers.insert(answers.end(), {"MINIMUM LINE TENSIONS", "ALL LINES", c.motion, "SIMPLIFIED DYNAMIC MODEL", "NO",
                                       "NO", "1", "YES", "NO", "NO", "Terminate"});
        const auto run = run_answer_text(dir, answers);
        ASSERT_EQ(run.status, 0) << run.err;
        const int top = find_line(run.report, c.title);
        ASSERT_GE(top, 0);
        for (int line = 1; line <= 3; ++line) {
            std::string row;
            for (std::size_t i = static_cast<std::size_t>(top) + 1; i < run.report.size() && row.empty(); ++i)
                if (run.report[i].rfind("   " + std::to_string(line) + " ", 0) == 0) row = run.report[i];
            ASSERT_GT(row.size(), 3u) << line;
            EXPECT_EQ(row.substr(row.size() - 3), "(F)") << row;
            const auto v = all_numbers(row.substr(0, row.size() - 3));
            ASSERT_GT(v.size(), c.min_tot) << row;
            // Min Tot: the base plus Min WF, clipped at 0 (line 1 reaches below 0)
            EXPECT_NEAR(v[c.min_tot], std::max(0.0, v[c.base] + v[c.min_wf]), 0.15) << row;
            if (line == 1) {
                EXPECT_EQ(v[c.min_tot], 0.0) << row;
            }
        }
        EXPECT_NE(find_line(run.report, "  Min WF: Rayleigh based", top), -1);
        EXPECT_EQ(find_line(run.report, "(F) rows Rayleigh based", top), -1);
        EXPECT_NE(find_line(run.report, "  (F) = Dynamic tension is computed by interpolating", top), -1);
    }
    EXPECT_TRUE(guide_says("menus.md", "Such a row ends in \"(F)\" whatever its total, a minimum clipped at 0.0 as "
                                       "well."));
}

// ---- 9: smaller statements

TEST(GuideFollowed, SurgeDampingWithoutCurrentInTheSeasOfMotionInp) {
    // motion.inp without current: the surge damping is the file's linear 2.0E+05 N s/m and the drag on
    // the vessel's own LF velocity, which grows with the LF motion: the more, the more sea and wind
    struct Case {
        const char *wind, *hs, *printed;
    };
    const Case cases[] = {{"0", "4", "0.20765E+06"}, {"20", "4", "0.28431E+06"}, {"0", "0.01", "0.20101E+06"}};
    for (const auto& c : cases) {
        ProgramFolder dir;
        copy_folder(dir, "examples/semisub");
        dir.copy_from_source("examples/semisub/motion.inp", "PELHOR.INP");
        ASSERT_TRUE(edit_file(dir, "PELHOR.INP",
                              {{" 20                            ' Mean wind speed", std::string(" ") + c.wind + " '"},
                               {" 1.0                           ' Current speed", " 0 '"},
                               {" 4                             ' Significant wave height", std::string(" ") + c.hs + " '"}}));
        const auto run = pelhor::test::run_here(dir);
        ASSERT_EQ(run.status, 0) << run.err;
        const int damping = find_line(run.listing, "**** Damping matrix ***");
        ASSERT_GE(damping, 0);
        const std::string& row = run.listing.at(damping + 1);
        ASSERT_FALSE(all_numbers(row).empty()) << row;
        EXPECT_EQ(row.find(c.printed), row.find_first_not_of(' ')) << row;
        EXPECT_GT(all_numbers(row)[0], 2.0e5);
    }
    EXPECT_TRUE(guide_says("menus.md", "with no current, in its 4 m sea, prints a surge damping of 0.20765E+06 N s/m "
                                       "without wind and 0.28431E+06 N s/m in its 20 m/s wind (with Hs 0.01 m and no "
                                       "wind, 0.20101E+06)"));
}

TEST(GuideFollowed, EndNodeOffersTheLinesLastNode) {
    // Line 3 of the guide's mooring.pel is on characteristic 1, three segments of 10 elements: 31 nodes
    ProgramFolder dir;
    copy_folder(dir, "docs/examples");
    const auto run = run_answer_text(
        dir, std::vector<std::string>{"@BATCH ON", "n", "3", "REPORT.DAT", "n", "Curve data", "/", "READ SYSTEM",
                                      "MOORING SYSTEM", "mooring.pel", "Return", "PRINT/DRAW/STORE SYSTEM", "8",
                                      "CURVFI.DAT", "n", "3", "/", "/", "/", "n", "0", "99"});
    ASSERT_EQ(run.status, 0) << run.err;
    const int end = find_line(run.listing, " END NODE ");
    ASSERT_GE(end, 0);
    EXPECT_EQ(all_numbers(run.listing.at(end)), std::vector<double>{31.0});
    const auto file = dir.lines("CURVFI.DAT");
    ASSERT_GE(file.size(), 5u);
    EXPECT_EQ(all_numbers(file[4]), std::vector<double>{31.0});  // nodes written
    EXPECT_TRUE(guide_says("menus.md", "`END NODE` (by default the line's first and last node: 1 and its element "
                                       "count + 1, 31 for line 3 of [`mooring.pel`](examples/mooring.pel))"));
}

TEST(GuideFollowed, ElementMethodSecondPassExcerptIsWfMotion) {
    // Line 2 of the barge main job at its equilibrium by the element method, WF MOTION and WF + LF
    // MOTION. By hand from each first pass's Tz (3 h): r = sqrt(2) (sqrt(ln N) + 0.2886/sqrt(ln N)),
    // N = 10800/Tz.
    struct Case {
        const char* motion;
        double r, tz;
    };
    const Case cases[] = {{"1", 4.1403, 3.683}, {"3", 4.1012, 4.328}};
    for (const auto& c : cases) {
        ProgramFolder dir;
        copy_folder(dir, "examples");
        auto answers = answers_before("examples/PELHOR.INP", "   MOORING SYSTEM COMPUTATION");
        for (const char* a : {"MOORING SYSTEM COMPUTATION", "NO", "EQUILIBRIUM POSITION", "YES", "YES", "NO",
                              "@RESULT 5", "MAXIMUM LINE TENSIONS", "2", "2", "E", c.motion, "3", "NO", "NO", "NO",
                              "YES", "NO", "NO", "99"})
            answers.emplace_back(a);
        const auto run = run_answer_text(dir, answers);
        ASSERT_EQ(run.status, 0) << run.err;
        const int at = find_line(run.listing, " Element method: second pass on the wave spectrum scaled");
        ASSERT_GE(at, 0) << c.motion;
        const auto r = all_numbers(run.listing.at(at + 1));
        const auto top = all_numbers(run.listing.at(at + 5));
        ASSERT_EQ(r.size(), 2u);
        ASSERT_EQ(top.size(), 8u);
        EXPECT_DOUBLE_EQ(r[0], c.r) << c.motion;
        EXPECT_DOUBLE_EQ(top[2], c.tz) << c.motion;
        const double ln_n = std::log(10800.0 / top[2]);
        EXPECT_NEAR(r[0], std::sqrt(2.0) * (std::sqrt(ln_n) + 0.2886 / std::sqrt(ln_n)), 0.001) << c.motion;
    }
    EXPECT_TRUE(guide_says("menus.md", "The example is line 2 of the barge main job at its equilibrium with WF MOTION; "
                                       "its WF + LF MOTION puts the WF extreme on the WF Base, where the first pass's "
                                       "Tz is 4.328 s, and prints r = 4.1012."));
}

TEST(GuideFollowed, LineDynamicsTableIsExtrapolated) {
    // tensions.inp to its equilibrium with the guide's linedyn.dat read, line 1 by the simplified dynamic
    // model on the transfer functions read, their table written to the report. By hand from the file:
    // linear in tension between 1000 and 2000 kN (and beyond), one motion and one depth, then linear in
    // frequency along the end intervals 0.3-0.6 and 0.6-0.9 rad/s.
    ProgramFolder dir;
    copy_folder(dir, "examples/semisub");
    dir.copy_from_source("docs/examples/linedyn.dat");
    auto answers = answers_before("examples/semisub/tensions.inp", " MAXIMUM LINE TENSIONS");
    const auto kor = std::find(answers.begin(), answers.end(), " semisub.kor");
    ASSERT_NE(kor, answers.end());
    answers.insert(kor + 2, {"LINE DYNAMICS TRANSFER FUNCTIONS", "linedyn.dat"});
    answers.insert(answers.end(), {"MAXIMUM LINE TENSIONS", "SPECIFY LINES", "1", "E", "WF MOTION",
                                   "SIMPLIFIED DYNAMIC MODEL", "YES", "NO", "1", "NO", "YES", "NO", "NO", "Terminate"});
    const auto run = run_answer_text(dir, answers);
    ASSERT_EQ(run.status, 0) << run.err;
    const int at = find_line(run.report, "Transfer function for line  1");
    ASSERT_GE(at, 0);
    const auto tension = pelhor::test::numbers_of(run.report, "Tension =", at);
    ASSERT_FALSE(tension.empty());
    EXPECT_DOUBLE_EQ(tension[0], 929.7);
    const double share = (tension[0] - 1000.0) / 1000.0;
    const double at_table[3] = {100.0 + share * 100.0, 150.0 + share * 150.0, 250.0 + share * 250.0};
    const auto hand = [&](double w) {
        if (w <= 0.6) return at_table[0] + (w - 0.3) / 0.3 * (at_table[1] - at_table[0]);
        return at_table[1] + (w - 0.6) / 0.3 * (at_table[2] - at_table[1]);
    };
    double variance = 0.0, above = 0.0, first = -1.0, last = -1.0, w_last = 0.0;
    for (std::size_t i = static_cast<std::size_t>(at) + 5; i < run.report.size(); ++i) {
        const auto v = pelhor::test::row_numbers(run.report[i]);
        if (v.size() != 4u) break;
        EXPECT_NEAR(v[2], hand(v[0]), 2e-3 * hand(v[0]) + 0.01) << v[0];
        if (first < 0.0) first = v[2];
        last = v[2];
        w_last = v[0];
        variance += v[3];
        if (v[0] > 0.9) above += v[3];
    }
    EXPECT_NEAR(w_last, 0.8 * pi, 1e-3);  // the grid's last frequency, 4 x 2 pi/Tp for Tp 10 s
    EXPECT_NEAR(first, 48.4, 0.05);
    EXPECT_NEAR(last, 732.4, 0.05);
    EXPECT_NEAR(above / variance, 0.114, 0.0005);
    // the table of the interpolated file values at the line's tension
    const int file = find_line(run.report, "TRANSFER FUNCTION MOTION -----> TENSION FOR LINE  1");
    ASSERT_GE(file, 0);
    EXPECT_EQ(all_numbers(run.report.at(file + 4)), (std::vector<double>{93.0, 139.0, 232.0}));
    EXPECT_TRUE(guide_says("file-formats.md", "Unlike a vessel table, this table is extrapolated: beyond its first "
                                              "and last values of tension, motion, depth and frequency each "
                                              "interpolation runs on along its end interval"));
    EXPECT_TRUE(guide_says("file-formats.md", "gets 93, 139 and 232 kN/m at 0.3, 0.6 and 0.9 rad/s, 48 kN/m at the "
                                              "spectrum's first frequency and 732 kN/m at its last, 2.51 rad/s, and "
                                              "11.4 % of its WF tension variance from above 0.9 rad/s"));
}

}  // namespace

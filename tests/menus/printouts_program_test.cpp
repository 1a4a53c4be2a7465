// Whole-program runs (`pelhor -L` on a PELHOR.INP in a scratch folder) through PRINT/DRAW/STORE,
// MODIFY SYSTEM and the computation menus: the printouts of the bundled example on REPORT.DAT, the
// system file that reads back, model scale, the refusals, and batch input that ends inside a menu.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "../model/test_support.h"
#include "program_run.h"

namespace {

using pelhor::test::count_of;
using pelhor::test::has_line;
using pelhor::test::has_line_ending;
using pelhor::test::has_line_starting;
using pelhor::test::index_of;
using pelhor::test::read_lines;
using pelhor::test::ScratchDir;
using pelhor::test::write_file;

struct ProgramRun {
    int status = -1;
    std::vector<std::string> report, listing;
};

// A run that loops for ever is stopped at the time limit and shows as status 124.
ProgramRun run_pelhor(const ScratchDir& dir, const std::vector<std::string>& answers) {
    write_file(dir.file("PELHOR.INP"), pelhor::test::answer_text(answers));
    ProgramRun r;
    r.status = pelhor::test::run_program(dir.path(), {"-L"}).status;
    r.report = read_lines(dir.file("REPORT.DAT"));
    r.listing = read_lines(dir.file("PELHOR.LIS"));
    return r;
}

// Batch run, 3 degrees of freedom, report REPORT.DAT, then the answers.
std::vector<std::string> session(std::initializer_list<std::string> more) {
    std::vector<std::string> answers = {"@BATCH ON", "n", "3", "REPORT.DAT", "n", "Printout run", "/"};
    answers.insert(answers.end(), more);
    return answers;
}

void copy_example(const ScratchDir& dir) {
    std::filesystem::copy_file(std::string(PELHOR_SOURCE_DIR) + "/examples/spread4.pel", dir.file("spread4.pel"));
}

// `expected` stands in `lines` as consecutive lines from `from` on; an expected line ending in '~'
// only has to begin the line.
void expect_block(const std::vector<std::string>& lines, int from, const std::vector<std::string>& expected) {
    ASSERT_GE(from, 0);
    for (std::size_t k = 0; k < expected.size(); ++k) {
        const std::size_t i = static_cast<std::size_t>(from) + k;
        ASSERT_LT(i, lines.size()) << expected[k];
        const std::string& e = expected[k];
        if (!e.empty() && e.back() == '~')
            EXPECT_EQ(lines[i].substr(0, e.size() - 1), e.substr(0, e.size() - 1)) << "line " << k;
        else
            EXPECT_EQ(lines[i], e) << "line " << k;
    }
}

// The positioning-system printout of the example (four chain lines of characteristic 1, fairleads at
// (+-40, +-10), initialised by tension: 45, 135, 225, 315 degrees and 800 kN; no ATA, no thrusters),
// laid out by hand from the printout's formats in full scale. The horizontal distances and anchor
// coordinates that the initialisation computes are not part of the comparison.
const std::vector<std::string> full_scale_positioning = {
    "     * POSITIONING SYSTEM *",
    "     ----------------------",
    "",
    "",
    "     VESSEL POSITION :",
    "     -----------------",
    "",
    "     X1  (Northwards) ....... :     0.0 m",
    "     X2  (Eastwards) ........ :     0.0 m",
    "     X3  .................... :     0.0 m",
    "     Roll ................... :     0.0 deg.",
    "     Pitch .................. :     0.0 deg.",
    "     Heading (rel. North).... :     0.0 deg.",
    "",
    "",
    "     (ATA system has not been defined)",
    "",
    "     LINE DATA:",
    "     ----------",
    "",
    "     Line   Line charac-  Whinch   Line      Fairlead Coordinates",
    "     no.    teristic      may be   intact/    X(m)     Y(m)",
    "            data no.      run      broken",
    "",
    "       1      1           No       Intact    40.00    10.00",
    "       2      1           No       Intact   -40.00    10.00",
    "       3      1           No       Intact   -40.00   -10.00",
    "       4      1           No       Intact    40.00   -10.00",
    "",
    "     LINE INITIALIZING DATA:",
    "     -----------------------",
    "",
    "     Line   Dir.    Tension  Horizontal      Anchor coordinates   Run length",
    "     no     (deg)   (kN)     distance (m)    XG(m)    YG(m)       of winch (m)",
    "",
    "      1    45.0 *)   800.00 *) ~",
    "      2   135.0 *)   800.00 *) ~",
    "      3   225.0 *)   800.00 *) ~",
    "      4   315.0 *)   800.00 *) ~",
    "",
    "      *) This parameter is used in initialization",
    "",
    "     (NO THRUSTERS)",
};

// The line characteristic printout of the example in full scale: one catenary chain segment of
// 800 m, 20 elements, 0.1 m, 1.0E8 kN/m2, 1 kN/m, breaking load 6000 kN; no buoys.
const std::vector<std::string> full_scale_characteristic = {
    "",
    "",
    "",
    "",
    "         * LINE CHARACTERISTIC DATA *",
    "         -----------------------------",
    "",
    "     DATA FOR LINE CHARACTERISTIC NUMBER. . :    1",
    "",
    "     Input type . . . . . . . . . . . . . . .:    2  (Computed by PELHOR)",
    "     Number of points in the line",
    "     characteristic table - horizontally  . .:   40",
    "                           - vertically . . .:    1",
    "     Number of segments . . . . . . . . . . .:    1",
    "     Bottom tangent option. . . . . . . . . .:    1  (Bottom tangent possible)",
    "     Current forces included. . . . . . . . .:No ",
    "     Angle from horizontal to bottom (deg). .:   0.00",
    "     Z-coordinate of fairlead (m) . . . . . .:  10.00",
    "     Z-coordinate of anchor (m) . . . . . . .: 110.00",
    "     Max tension in line charct. table (kN) .:  6000.00",
    "     Friction coefficient at bottom . . . . .:   1.00",
    "",
    "     Segment   Segment   Number of    Buoy   Segment      Breaking",
    "     number    type      elements     number length (m)   load (kN)",
    "       1       Catenary   20          0        800.00       6000.0",
    "",
    "     Segment  Diameter  Elastic   Factor of  Unit weight  Weight   Drag coeff.",
    "     number   (m)       modulus   elasticity in water     in water normal",
    "                        (kN/(m)2)            (kN/m)       and air  /longitudinal",
    // (5X,I3,F12.3,G14.4,F6.2,G15.4,F8.3,F9.3,F6.3)
    "       1       0.100    0.1000E+09  1.00      1.000       0.810    1.000 0.200",
    "",
    "",
    "",
    "",
    "         * BUOY DATA *",
    "         --------------",
    "     (No buoy data)",
};

// Reads the example, then PRINT/DRAW/STORE items 1 and 2 to the report file and item 6 to the
// default file name, all other answers the present ones.
const std::initializer_list<std::string> print_example = {"READ SYSTEM", "MOORING SYSTEM", "spread4.pel", "0", "4",
                                                          "1", "y", "2", "y", "6", "/", "/", "/", "0", "99"};

TEST(PrintProgram, ExamplePrintoutsOnTheReportFileAndTheStoredSystemReadsBack) {
    ScratchDir dir;
    copy_example(dir);
    const auto first = run_pelhor(dir, session(print_example));
    EXPECT_EQ(first.status, 0);
    const int positioning = index_of(first.report, "     * POSITIONING SYSTEM *");
    expect_block(first.report, positioning, full_scale_positioning);
    const int characteristic = index_of(first.report, "         * LINE CHARACTERISTIC DATA *");
    expect_block(first.report, characteristic - 4, full_scale_characteristic);
    ASSERT_TRUE(std::filesystem::exists(dir.file("new_moor.pel")));

    // the stored system, read in a second run, prints the same
    const auto second = run_pelhor(dir, session({"READ SYSTEM", "MOORING SYSTEM", "new_moor.pel", "0", "4", "1", "y",
                                                 "2", "y", "0", "99"}));
    EXPECT_EQ(second.status, 0);
    expect_block(second.report, index_of(second.report, "     * POSITIONING SYSTEM *"), full_scale_positioning);
    expect_block(second.report, index_of(second.report, "         * LINE CHARACTERISTIC DATA *") - 4,
                 full_scale_characteristic);
}

TEST(PrintProgram, ModelScaleUntilTheMenuIsLeft) {
    // scale 60 and density 1.0: lengths / 60, forces / 216000 (N), moments / 12960000 (Nm), weights
    // / 3600 (N/m), moduli / 60. Beside the example an azimuth thruster under ATA control at (10, 0),
    // 100 kN at 90 degrees (1000 kNm about the origin), 200 kN capacity.
    ScratchDir dir;
    copy_example(dir);
    write_file(dir.file("thr.pel"), "THRUSTER DATA\nBow thruster\n1\n1 10.0 0.0 100.0 90.0 1 200.0 2\nEND\n");
    const auto r = run_pelhor(dir, session({"READ SYSTEM", "MOORING SYSTEM", "spread4.pel", "THRUSTER DATA", "thr.pel",
                                            "0", "@RESULT 5", "4", "12", "60 1.0", "1", "y", "2", "y", "0", "4", "1",
                                            "y", "0", "99"}));
    EXPECT_EQ(r.status, 0);
    const int model = index_of(r.report, "     * POSITIONING SYSTEM *");
    expect_block(r.report, model, {
        "     * POSITIONING SYSTEM *",
        "     ----------------------",
        "",
        "     SCALE     = 1 : 60.0",
        "     Water density :1.000 (ton/m**3)",
        "     =================================",
        "",
        "     VESSEL POSITION :",
        "     -----------------",
        "",
        "     X1  (Northwards) ....... :   0.000 m",
    });
    // 40/60 and 10/60 in F9.3
    EXPECT_EQ(index_of(r.report, "       1      1           No       Intact    0.667    0.167", model) > model, true);
    EXPECT_GT(index_of(r.report, "       3      1           No       Intact   -0.667   -0.167", model), model);
    EXPECT_GT(index_of(r.report, "     no     (deg)   (N)      distance (m)    XG(m)    YG(m)       of winch (m)", model),
              model);
    // 800 kN / 216000 = 3.704 N
    EXPECT_TRUE(has_line_starting(r.report, "      1    45.0 *)    3.704 *) "));
    const int thrusters = index_of(r.report, "          contr.         X(m)   Y(m)     (N)   (deg)    (Nm)       (N)", model);
    ASSERT_GT(thrusters, model);
    // (5X,I4,3X,A1,1X,2A4,F7.3,F7.3,F9.3,F7.1,G13.5,F9.3): 10/60 m, 1e5/216000 N, 1e6/12960000 Nm,
    // 2e5/216000 N
    EXPECT_EQ(r.report[static_cast<std::size_t>(thrusters + 2)],
              "        1   y AZIMUTH   0.167  0.000    0.463   90.0  0.77160E-01    0.926");

    const int scale = index_of(r.report, "     SCALE     = 1 : 60.000");
    expect_block(r.report, scale, {
        "     SCALE     = 1 : 60.000",
        "     Water density :1.000 (ton/m**3)",
        "     =================================",
        "",
        "",
        "",
        "",
        "         * LINE CHARACTERISTIC DATA *",
    });
    for (const std::string line : {
             // 10/60, 110/60 in F7.3; 6000 kN / 216000 in F9.3
             "     Z-coordinate of fairlead (m) . . . . . .:  0.167",
             "     Z-coordinate of anchor (m) . . . . . . .:  1.833",
             "     Max tension in line charct. table (N). .:   27.778",
             "     number    type      elements     number length (m)   load (N)",
             // 800/60 = 13.333 m; 6000 kN / 216000 = 27.778 N
             "       1       Catenary   20          0        13.333       27.778",
             "     number   (mm)      modulus   elasticity in water     in water normal",
             // 0.1 m * 1000 / 60 = 1.67 mm; 1e11 / 60 = 0.1667E+10; 1000 / 3600 = 0.278 N/m = 28.32 p/m
             "       1        1.67    0.1667E+10  1.00    0.278    28.32  0.810  1.000 0.200",
         })
        EXPECT_GT(index_of(r.report, line, scale), scale) << line;

    // entering the menu again prints full scale
    const int again = index_of(r.report, "     * POSITIONING SYSTEM *", scale);
    ASSERT_GT(again, scale);
    std::vector<std::string> full(full_scale_positioning.begin(), full_scale_positioning.end() - 2);
    full.insert(full.end(), {"",
                             "  Thruster  ATA  Type    Coordinates    Force   Dir.   Moment    Capacity",
                             "          contr.         X(m)   Y(m)     (kN)  (deg)    (kNm)      (kN)",
                             "",
                             "        1   y  AZIMUTH   10.0    0.0    100.0   90.0   1000.0        200.0"});
    expect_block(r.report, again, full);
    EXPECT_EQ(count_of(r.report, "     SCALE     = 1 : 60.0"), 1);
}

TEST(PrintProgram, RefusalsOfTheMenusWithoutSystemData) {
    ScratchDir dir;
    const auto r = run_pelhor(dir, session({"4", "2", "10", "0",         // PRINT/DRAW/STORE
                                            "3", "1", "7", "0",          // MODIFY SYSTEM
                                            "5", "4", "7", "NO",         // VESSEL RESPONSE, to MOORING SYSTEM
                                            "1", "9", "99"}));           // MOORING SYSTEM
    EXPECT_EQ(r.status, 0);
    const auto& lis = r.listing;
    EXPECT_TRUE(has_line(lis, "      NO MOORING SYSTEM !"));
    EXPECT_TRUE(has_line(lis, " Motion transfer functions are not read"));
    EXPECT_TRUE(has_line(lis, "This option is no longer available - Sorry"));
    EXPECT_TRUE(has_line(lis, " ATA system has not been defined"));
    EXPECT_TRUE(has_line_ending(lis, " *** Routine FORMOM is temporarily removed *** "));
    // once for RESTORING FORCE/MOMENT, once for OPTIMUM FORCES IN POSITIONING SYSTEM
    EXPECT_EQ(count_of(lis, "     *** WARNING ***"), 2);
    EXPECT_EQ(count_of(lis, "     No Mooring or Thruster System exists !"), 2);
    EXPECT_EQ(count_of(lis, "     Return to  :       SYSTEM.READ"), 2);
    EXPECT_EQ(count_of(lis, "                  or    SYSTEM.MODIFY"), 2);
    EXPECT_FALSE(has_line_starting(lis, " Do you want rotation about vertical axis ?"));
}

TEST(PrintProgram, StoredHeadingOf270DegreesReadsAsMinus90) {
    ScratchDir dir;
    copy_example(dir);
    std::string text;
    for (const auto& l : read_lines(dir.file("spread4.pel")))
        text += (l == "   0.0          0.0          0.0          0.0" ? std::string("   0.0  0.0  0.0  270.0") : l) + "\n";
    write_file(dir.file("turned.pel"), text);
    const auto r = run_pelhor(dir, session({"1", "7", "turned.pel", "0", "4", "6", "/", "/", "/", "0", "99"}));
    EXPECT_EQ(r.status, 0);
    const auto stored = read_lines(dir.file("new_moor.pel"));
    // the vessel position record: x1, x2, x3 and the heading brought into (-180, 180]
    EXPECT_TRUE(has_line(stored, "   0.0000       0.0000       0.0000      -90.000    "));
}

// A batch input that ends inside one of these menus (or one of their questions) ends the run with
// the fatal message and status 2; no computation starts on the end of the input.
TEST(PrintProgram, BatchInputEndingInsideAMenuEndsTheRun) {
    struct Case {
        const char* where;
        std::vector<std::string> answers;
        const char* not_started;  // a computation that must not run
    };
    const std::vector<std::string> example = {"READ SYSTEM", "MOORING SYSTEM", "spread4.pel", "0"};
    auto with_example = [&example](std::initializer_list<std::string> more) {
        std::vector<std::string> a = example;
        a.insert(a.end(), more);
        return a;
    };
    const Case cases[] = {
        {"PRINT/DRAW/STORE menu", with_example({"4"}), nullptr},
        {"Results to file ?", with_example({"4", "1"}), nullptr},
        {"scale and density", {"@RESULT 5", "4", "12"}, nullptr},
        {"MODIFY SYSTEM menu", with_example({"3"}), nullptr},
        {"FIXED FORCE questions", {"3", "12", "10"}, nullptr},
        {"RESET VESSEL POSITION questions", {"3", "11", "5"}, nullptr},
        {"VESSEL RESPONSE menu", {"5"}, "VESSEL MOTION  -  STATISTICS"},
        {"SINGLE LINE menu", with_example({"6"}), "(kN)       (m)       (kN)"},
        {"Line number question", with_example({"6", "1"}), "(kN)       (m)       (kN)"},
        {"MOORING SYSTEM menu", with_example({"7"}), " Do you want rotation about vertical axis ?"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        ScratchDir dir;
        copy_example(dir);
        std::vector<std::string> answers = session({});
        answers.insert(answers.end(), c.answers.begin(), c.answers.end());
        const auto r = run_pelhor(dir, answers);
        EXPECT_EQ(r.status, 2);
        EXPECT_TRUE(has_line(r.listing, " Fatal error - program terminates"));
        if (c.not_started) {
            EXPECT_FALSE(std::any_of(r.listing.begin(), r.listing.end(), [&c](const std::string& l) {
                return l.find(c.not_started) != std::string::npos;
            }));
        }
    }
}

// A computation that fails ends a batch run (status 2 and the fatal message) and shows the menu
// again in an interactive run.
TEST(PrintProgram, FailedComputationEndsOnlyABatchRun) {
    struct Case {
        const char* computation;
        std::vector<std::string> answers;
        bool interactive_too;  // interactively the reading of the example pauses for answers of its own
    };
    const Case cases[] = {
        // VESSEL MOTION of the wave-frequency motion without transfer functions (the blank answers its pause)
        {" No transfer functions read - Motion calculation impossible", {"5", "1", "1", "1", "0", "", "99"}, true},
        // a thruster and no mooring lines: no equilibrium exists
        {" No equilibrium position found", {"READ SYSTEM", "THRUSTER DATA", "thr.pel", "0", "7", "NO", "5", "99"}, false},
        // MAXIMUM LINE TENSIONS with no line chosen
        {" Less than 1 line specified for maximum tension calculation",
         {"READ SYSTEM", "MOORING SYSTEM", "spread4.pel", "0", "7", "NO", "6", "2", "E", "99"}, false},
    };
    for (const auto& c : cases) {
        for (const bool batch : {true, false}) {
            if (!batch && !c.interactive_too) continue;
            SCOPED_TRACE(std::string(c.computation) + (batch ? " batch" : " interactive"));
            ScratchDir dir;
            copy_example(dir);
            write_file(dir.file("thr.pel"), "THRUSTER DATA\nBow thruster\n1\n1 10.0 0.0 100.0 90.0 1 200.0 1\nEND\n");
            std::vector<std::string> answers = session({});
            if (!batch) answers.erase(answers.begin());  // without @BATCH ON
            answers.insert(answers.end(), c.answers.begin(), c.answers.end());
            const auto r = run_pelhor(dir, answers);
            EXPECT_TRUE(has_line_ending(r.listing, c.computation));
            EXPECT_EQ(r.status, batch ? 2 : 0);
            EXPECT_EQ(has_line(r.listing, " Fatal error - program terminates"), batch);
        }
    }
}

TEST(PrintProgram, ModifySystemLeavesThroughItsExitSequenceAtTheEndOfTheInput) {
    ScratchDir dir;
    copy_example(dir);
    const auto r = run_pelhor(dir, session({"READ SYSTEM", "MOORING SYSTEM", "spread4.pel", "0", "3"}));
    EXPECT_EQ(r.status, 2);
    const int menu = index_of(r.listing, " SYSTEM.MODIFY" + std::string(40, ' ') + "PELHOR");
    ASSERT_GE(menu, 0);
    // the initialisation of the exit sequence, then the SYSTEM menu where the run ends
    EXPECT_TRUE(has_line_ending(r.listing, "Wait..........< INITIALIZING >"));
    EXPECT_GT(index_of(r.listing, " SYSTEM" + std::string(47, ' ') + "PELHOR", menu), menu);
}

}  // namespace

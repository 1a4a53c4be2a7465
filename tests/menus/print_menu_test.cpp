// The PRINT/DRAW/STORE menu on the example system: the printouts to the report file, the system file
// written by item 6, model scale only while the menu is visited, and the refusals of items 2 and 10.
#include "menus/print_menu.h"

#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <iterator>

#include "../model/test_support.h"
#include "dialogue/switches.h"
#include "model/io_units.h"
#include "model/statpar.h"
#include "model/system_data.h"
#include "model/system_file.h"
#include "services/text.h"
#include "services/units.h"

using namespace pelhor;
using pelhor::test::has_line;
using pelhor::test::has_line_starting;

namespace {

struct Result {
    std::vector<std::string> screen, report;
};

std::array<float, 6> position{};

// Reads a system data file into the model; returns the reader's status.
int read_system(const std::string& file, FilePosition& p) {
    UnitOpen spec;
    spec.file = file;
    spec.status = "OLD";
    if (unit_open(10, spec) != 0) return -99;
    std::string description(72, ' ');
    int status = 0;
    read_mooring_system(10, 6, p, description, status);
    unit_close(10);
    return status;
}

// Reads the example system as READ SYSTEM leaves it.
void example_system(const test::LineDialogue& dialogue) {
    STATPAR.reset();
    SYSDIM.reset();
    SYSDIM.set_limits();
    MOORING_DAT.reset();
    THRUSTER_DAT.reset();
    ATA_DAT.reset();
    std::ifstream in(std::string(PELHOR_SOURCE_DIR) + "/examples/spread4.pel");
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string file = dialogue.dir().file("spread4.pel");
    test::write_file(file, text);
    FilePosition p;
    ASSERT_EQ(read_system(file, p), 0);
    position = {p.x1, p.x2, p.x3, 0.0f, 0.0f, p.heading};
    // the pre-calculation on leaving the SYSTEM menu sets the counts in use
    init_characteristic();
    STATPAR.ISTATE(IMOODF) = 1;
}

Result run(const std::string& answers, bool with_system = true, int iresu = 1, int batch = 1) {
    test::LineDialogue dialogue(answers, batch);
    if (with_system) example_system(dialogue);
    TEPUSW[SW_RESULT] = iresu;
    Result r;
    {
        test::CapturedUnit report(dialogue.dir(), 20, "report.txt");
        std::string name = fixed("INFILE.DAT", 72);
        PRDRST(position, name);
        r.report = report.lines();
    }
    r.screen = dialogue.screen();
    return r;
}

TEST(PrintMenu, ExampleSystemPrintoutsOnTheReportFile) {
    const Result r = run("1\ny\n2\ny\n0\n");
    const auto& s = r.report;
    EXPECT_TRUE(has_line(s, "     * POSITIONING SYSTEM *"));
    EXPECT_TRUE(has_line_starting(s, "     X1  (Northwards) ....... :"));
    EXPECT_TRUE(has_line(s, "     (ATA system has not been defined)"));
    // line 1 of the example: characteristic 1, no winch, intact, fairlead (40, 10)
    EXPECT_TRUE(has_line(s, "       1      1           No       Intact    40.00    10.00"));
    // initialised by tension: 45 degrees and 800 kN marked
    EXPECT_TRUE(has_line_starting(s, "      1    45.0 *)   800.00 *) "));
    EXPECT_TRUE(has_line(s, "      *) This parameter is used in initialization"));
    EXPECT_TRUE(has_line(s, "     (NO THRUSTERS)"));
    EXPECT_TRUE(has_line(s, "     DATA FOR LINE CHARACTERISTIC NUMBER. . :    1"));
    // the chain: 20 elements, 800 m, 6000 kN breaking load
    EXPECT_TRUE(has_line(s, "       1       Catenary   20          0        800.00       6000.0"));
}

TEST(PrintMenu, ModelScaleHoldsOnlyWhileTheMenuIsVisited) {
    // scale 60, density 1.0; X1 of the example is 0, the fairlead X 40 m is 0.667 m in the model
    Result r = run("12\n60 1.0\n1\ny\n0\n", true, 5);
    EXPECT_TRUE(has_line(r.report, "     SCALE     = 1 : 60.0"));
    EXPECT_TRUE(has_line(r.report, "       1      1           No       Intact    0.667    0.167"));
    r = run("1\ny\n0\n", true, 5);
    EXPECT_FALSE(has_line_starting(r.report, "     SCALE"));
    EXPECT_TRUE(has_line(r.report, "       1      1           No       Intact    40.00    10.00"));
}

TEST(PrintMenu, ScaleItemIsNotOfferedBelowResultLevelFive) {
    // interactively the item is refused and the menu asked again; nothing is scaled
    const Result r = run("12\n60 1.0\n0\n", true, 1, 0);
    EXPECT_TRUE(has_line(r.screen, " ****  ERROR  ***  INPUT NOT ACCEPTED."));
    EXPECT_FALSE(has_line(r.screen, " THE POSITIONING SYSTEM DATA and"));
    // a batch run ends at the refused item
    EXPECT_EXIT(run("12\n60 1.0\n"), ::testing::ExitedWithCode(2),
                "Answer \"12\" refused in batch mode; question: PRINT/DRAW/STORE POSITIONING SYSTEM DATA");
}

TEST(PrintMenu, RefusalsWithoutMooringSystemOrTransferFunctions) {
    STATPAR.reset();
    SYSDIM.reset();
    SYSDIM.set_limits();
    MOORING_DAT.reset();
    const Result r = run("2\n10\n1\nn\n0\n", false);
    EXPECT_TRUE(has_line(r.screen, "      NO MOORING SYSTEM !"));
    EXPECT_TRUE(has_line(r.screen, " Motion transfer functions are not read"));
    EXPECT_TRUE(has_line(r.screen, "     NO mooring system !"));
}

TEST(PrintMenu, MooringSystemToFileReadsBack) {
    // item 6 offers "new_moor.pel"; the test names a file in its own folder
    test::LineDialogue dialogue("");
    const std::string file = dialogue.dir().file("new_moor.pel");
    test::write_file(dialogue.dir().file("answers.inp"), "6\n" + file + "\nn\nSpread moored barge\n0\n");
    unit_rewind(5);
    example_system(dialogue);
    const MooringDat before = MOORING_DAT;
    const int lines = SYSDIM.lines_read;
    std::string name = fixed("INFILE.DAT", 72);
    PRDRST(position, name);
    unit_close(9);
    MOORING_DAT.reset();
    FilePosition p;
    const int status = read_system(file, p);
    const auto screen = dialogue.screen();
    EXPECT_TRUE(has_line_starting(screen, " Old    (new_moor.pel"));
    ASSERT_EQ(status, 0);
    ASSERT_EQ(SYSDIM.lines_read, lines);
    for (int k = 1; k <= lines; ++k) {
        const int l = before.line_list(k);
        EXPECT_EQ(MOORING_DAT.line_list(k), l);
        EXPECT_EQ(MOORING_DAT.line_int(1, l), before.line_int(1, l));
        EXPECT_NEAR(MOORING_DAT.line_real(LR_TENS, l), before.line_real(LR_TENS, l), 1.0f);
        EXPECT_NEAR(MOORING_DAT.line_real(LR_TPX1, l), before.line_real(LR_TPX1, l), 1e-3f);
    }
}

TEST(PrintMenu, WorkShareOfLineGeometryAndDistances) {
    // the share begins after 5 NELMAX + 5 of the 25000 elements and holds (its length) div 3 points:
    // 4998 elements leave 5 elements (one point), 5000 elements leave none, and both items refuse;
    // with a share DISTANCE CALCULATIONS starts (and is left at its first question)
    struct Case { int nelmax; bool refused; const char* answers; };
    const Case cases[] = {{4998, false, "9\n0\n0\n"}, {5000, true, "8\n9\n0\n"}};
    for (const auto& c : cases) {
        test::LineDialogue dialogue(c.answers);
        STATPAR.reset();
        SYSDIM.reset();
        SYSDIM.max_elements = c.nelmax;
        std::string name = fixed("INFILE.DAT", 72);
        PRDRST(position, name);
        const auto screen = dialogue.screen();
        int refusals = 0, distca = 0;
        for (const auto& l : screen) {
            refusals += l.ends_with(" The work area is too small for " + std::to_string(c.nelmax) +
                                    " elements in a line characteristic");
            distca += l.find("WHAT TYPE OF CALCULATION ?") != std::string::npos;
        }
        EXPECT_EQ(refusals, c.refused ? 2 : 0) << c.nelmax;
        EXPECT_EQ(distca > 0, !c.refused) << c.nelmax;
    }
}

TEST(PrintMenu, EnvironmentPrintoutOnScreenByResultLevelAndOnFileByAnswerAndFileLevel) {
    // the printout's title line is counted on the screen and on the report unit
    struct Case { int iresu, ifile; const char* answer; int on_screen, on_report; };
    const Case cases[] = {{1, 1, "y", 1, 1}, {0, 1, "y", 0, 1}, {1, 1, "n", 1, 0}, {1, 0, "y", 1, 0}, {0, 0, "n", 0, 0}};
    const std::string title = "         * ENVIRONMENTAL CONDITIONS *";
    for (const auto& c : cases) {
        test::LineDialogue dialogue(std::string("3\n") + c.answer + "\n0\n");
        UnitOpen report;
        report.file = dialogue.dir().file("report.dat");
        report.status = "REPLACE";
        ASSERT_EQ(unit_open(IOUNITS.units(4), report), 0);
        STATPAR.reset();
        SYSDIM.reset();
        TEPUSW[SW_RESULT] = c.iresu;
        TEPUSW[SW_FILE] = c.ifile;
        std::string name = fixed("INFILE.DAT", 72);
        PRDRST(position, name);
        unit_close(IOUNITS.units(4));
        const auto screen = dialogue.screen();
        int on_screen = 0;
        for (const auto& l : screen) on_screen += l.ends_with(title);
        const auto report_lines = test::read_lines(report.file);
        EXPECT_EQ(on_screen, c.on_screen) << c.iresu << c.ifile << c.answer;
        EXPECT_EQ(test::count_of(report_lines, title), c.on_report) << c.iresu << c.ifile << c.answer;
        EXPECT_TRUE(has_line_starting(screen, " Result to file ?")) << c.iresu << c.ifile << c.answer;
    }
}

TEST(PrintMenu, EndOfInputLeavesTheMenu) {
    const Result r = run("");
    EXPECT_TRUE(has_line_starting(r.screen, " PRINT/DRAW/STORE SYSTEM DATA"));
}

}  // namespace

// READ SYSTEM menu: file kinds, the mooring-system, line-dynamics, thruster and ATA items with their
// reports and state flags, failures in batch and interactive runs, and the ATA check on leaving.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "../model/test_support.h"
#include "program_run.h"
#include "model/io_units.h"
#include "model/linedyn_file.h"
#include "model/long_term_store.h"
#include "menus/read_menu.h"
#include "model/statpar.h"
#include "model/system_data.h"
#include "model/vessel_data.h"
#include "services/text.h"
#include "services/units.h"

namespace pelhor {
namespace {

using test::has_line;
using test::has_line_starting;
using test::has_line_ending;

std::string rtrim(std::string s) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

std::vector<std::string> trimmed_lines(const std::vector<std::string>& lines) {
    std::vector<std::string> out;
    for (const auto& l : lines) out.push_back(rtrim(l));
    return out;
}

// Line index of `wanted` (right-trimmed lines), -1 when absent.
int find(const std::vector<std::string>& lines, const std::string& wanted, int from = 0) {
    for (int i = from; i < static_cast<int>(lines.size()); ++i)
        if (lines[static_cast<std::size_t>(i)] == wanted) return i;
    return -1;
}

// A spread-moored barge: four lines of one catenary characteristic, vessel at (10, -5, 0) heading 30°.
const char* const spread_system =
    "' four chain lines\n"
    "VESSEL POSITION\n"
    "Barge with four chain lines, read test\n"
    "  10.0  -5.0  0.0  30.0\n"
    "LINE DATA\n"
    "  1 1 1 0 1\n"
    "  40.0 10.0\n"
    "  45.0 800.0 0.0\n"
    "LINE DATA\n"
    "  2 1 1 0 1\n"
    " -40.0 10.0\n"
    "  135.0 800.0 0.0\n"
    "LINE DATA\n"
    "  3 1 1 0 1\n"
    " -40.0 -10.0\n"
    "  225.0 800.0 0.0\n"
    "LINE DATA\n"
    "  4 1 1 0 1\n"
    "  40.0 -10.0\n"
    "  315.0 800.0 0.0\n"
    "LINE CHARACTERISTIC DATA\n"
    "  1\n"
    "  2 20 1\n"
    "  1 1 0\n"
    "  0.0 10.0 110.0 2000.0 1.0\n"
    "  1 0 20 0 800.0 1 6000.0 2\n"
    "  1 0.1 1.0E8 1.0 1.0 0.81 1.0 0.2\n"
    "END\n";

class ReadMenuTest : public ::testing::Test {
protected:
    void SetUp() override {
        STATPAR.reset();
        VESSEL_DAT.reset();
        SYSDIM.reset();
        SYSDIM.set_limits();
        MOORING_DAT.reset();
        THRUSTER_DAT.reset();
        ATA_DAT.reset();
        LINEDYN_TF.reset();
        LTS_DAT.reset();
        reasys_reset();
    }

    struct Outcome {
        int status = 0;
        std::vector<std::string> screen, report;
    };

    // Runs REASYS on the answers in a line-mode dialogue; `files` are written into its folder first,
    // and "{dir}" in the answers stands for that folder.
    Outcome run(std::string answers, int batch, const std::vector<std::pair<std::string, std::string>>& files = {}) {
        test::LineDialogue dialogue("", batch);
        const std::string dir = dialogue.dir().path().string();
        for (std::size_t p; (p = answers.find("{dir}")) != std::string::npos;) answers.replace(p, 5, dir);
        // Interactively a reported error makes the continue pauses wait: blank lines answer them, and
        // a blank answer to the menu returns.
        if (batch == 0) answers += "\n\n\n\n\n\n";
        test::write_file(dialogue.dir().file("answers.inp"), answers);
        unit_close(5);
        UnitOpen in;
        in.file = dialogue.dir().file("answers.inp");
        in.status = "OLD";
        in.action = "READ";
        unit_open(5, in);
        for (const auto& [name, text] : files) test::write_file(dialogue.dir().file(name), text);
        Outcome o;
        {
            test::CapturedUnit report(dialogue.dir(), 20, "report.txt");
            REASYS(IOUNITS.units, name_, position_, o.status);
            o.report = trimmed_lines(report.lines());
        }
        o.screen = trimmed_lines(dialogue.screen());
        still_open_ = unit_is_open(10);
        return o;
    }

    std::string name_ = std::string(72, ' ');
    std::array<float, 6> position_{1.0f, 2.0f, 3.0f, 0.1f, 0.2f, 0.3f};
    bool still_open_ = false;
};

TEST(VesselFileKind, ByNameAndItem) {
    struct Case {
        const char* name;
        int item;
        int kind;
    };
    // The rules: last three characters HDX/HDN/HDU in any case for every item; after the last dot a
    // text beginning with 4 (item 4) or 8/9 (item 5), or "out" in any case for the other items.
    const Case cases[] = {
        {"ship.hdx", 1, VESSEL_FILE_HDX},   {"SHIP.HdN", 4, VESSEL_FILE_HDX},  {"ship.hdu", 6, VESSEL_FILE_HDX},
        {"shipHDX", 2, VESSEL_FILE_HDX},    {"ship.4", 4, VESSEL_FILE_WAMIT},  {"ship.4ab", 4, VESSEL_FILE_WAMIT},
        {"ship.4", 5, VESSEL_FILE_KORPA},   {"ship.8", 5, VESSEL_FILE_WAMIT},  {"ship.9", 5, VESSEL_FILE_WAMIT},
        {"ship.8", 4, VESSEL_FILE_KORPA},   {"ship.out", 4, VESSEL_FILE_KORPA}, {"ship.OuT", 1, VESSEL_FILE_WAMIT},
        {"ship.out", 6, VESSEL_FILE_WAMIT}, {"ship.outx", 1, VESSEL_FILE_KORPA}, {"ship.kor", 1, VESSEL_FILE_KORPA},
        {"ship", 4, VESSEL_FILE_KORPA},     {"a.4/ship", 4, VESSEL_FILE_KORPA}, {"x", 1, VESSEL_FILE_KORPA},
        {"", 3, VESSEL_FILE_KORPA},         {"ship.", 5, VESSEL_FILE_KORPA},
    };
    for (const auto& c : cases) {
        std::string keyword;
        EXPECT_EQ(vessel_file_kind(fixed(c.name, 72), c.item, &keyword), c.kind) << c.name << " item " << c.item;
        if (c.kind == VESSEL_FILE_HDX) {
            EXPECT_EQ(keyword.size(), 4u);
        }
    }
    std::string keyword;
    vessel_file_kind("run.hDu", 1, &keyword);
    EXPECT_EQ(keyword, "HDU ");
}

TEST(VesselFileKind, WamitParameterFile) {
    EXPECT_EQ(wamit_parameter_file(fixed("ship.4", 72)), "ship.out");
    EXPECT_EQ(wamit_parameter_file("dir/ship.v2.9"), "dir/ship.v2.out");
    EXPECT_EQ(wamit_parameter_file("ship"), "ship.out");
    EXPECT_EQ(wamit_parameter_file("my.dir/ship"), "my.dir/ship.out");
}

TEST_F(ReadMenuTest, MooringSystemIsReadReportedAndInitialised) {
    const auto o = run("MOORING\n{dir}/spread.pel\n0\n", 1, {{"spread.pel", spread_system}});
    ASSERT_EQ(o.status, 0);
    EXPECT_EQ(STATPAR.ISTATE(IMOODF), 1);
    // Report: "Input file:" block, then the heading block with the description.
    const int input = find(o.report, "        Input file:  " + rtrim(name_));
    ASSERT_GE(input, 2);
    EXPECT_EQ(o.report[static_cast<std::size_t>(input - 1)], "");
    EXPECT_EQ(o.report[static_cast<std::size_t>(input + 1)], "");
    EXPECT_EQ(o.report[static_cast<std::size_t>(input + 2)], "        * Mooring system data");
    EXPECT_EQ(o.report[static_cast<std::size_t>(input + 3)], "        Text :");
    EXPECT_EQ(o.report[static_cast<std::size_t>(input + 4)], "        Barge with four chain lines, read test");
    // The heading block also goes to the screen, the input file line does not.
    EXPECT_TRUE(has_line(o.screen, "        * Mooring system data"));
    EXPECT_FALSE(has_line_starting(o.screen, "        Input file:"));
    // Vessel position from the file: X1, X2, X3 in m, 30 degrees = pi/6 rad; roll and pitch cleared.
    EXPECT_FLOAT_EQ(position_[0], 10.0f);
    EXPECT_FLOAT_EQ(position_[1], -5.0f);
    EXPECT_FLOAT_EQ(position_[2], 0.0f);
    EXPECT_EQ(position_[3], 0.0f);
    EXPECT_EQ(position_[4], 0.0f);
    EXPECT_NEAR(position_[5], 0.52359878f, 1e-6f);
    // init_characteristic: the counts in use are the counts read.
    EXPECT_EQ(SYSDIM.lines_read, 4);
    EXPECT_EQ(SYSDIM.lines_in_use, 4);
    EXPECT_EQ(SYSDIM.chars_in_use, 1);
    EXPECT_FALSE(still_open_);
}

TEST_F(ReadMenuTest, MissingFileInBatchEndsTheMenu) {
    const auto o = run("7\n{dir}/nowhere.pel\n0\n", 1);
    EXPECT_EQ(o.status, -1);
    EXPECT_TRUE(has_line_starting(o.screen, " System data file is not found : "));
    EXPECT_EQ(STATPAR.ISTATE(IMOODF), 0);
}

TEST_F(ReadMenuTest, MissingFileInteractiveShowsTheMenuAgain) {
    const auto o = run("7\n{dir}/nowhere.pel\n0\n", 0);
    EXPECT_EQ(o.status, 0);
    EXPECT_TRUE(has_line_starting(o.screen, " System data file is not found : "));
}

TEST_F(ReadMenuTest, BadMooringFile) {
    // No VESSEL POSITION group: the reader fails and the menu reports error 10.
    const std::string bad = "LINE DATA\n 1 1 1 0 1\n 40 10\n 45 800 0\nEND\n";
    for (int batch : {1, 0}) {
        SCOPED_TRACE(batch);
        STATPAR.ISTATE(IMOODF) = 1;
        const auto o = run("7\n{dir}/bad.pel\n0\n", batch, {{"bad.pel", bad}});
        EXPECT_EQ(o.status, batch ? -1 : 0);
        EXPECT_EQ(STATPAR.ISTATE(IMOODF), 0);
        EXPECT_TRUE(has_line(o.screen, " *********** ERROR 10 in REASYS ************"));
        EXPECT_TRUE(has_line(o.screen, " Mooring system data have not been read"));
        EXPECT_FALSE(has_line(o.report, "        * Mooring system data"));
        EXPECT_FALSE(still_open_);
        // roll and pitch are cleared whatever the outcome
        EXPECT_EQ(position_[3], 0.0f);
    }
}

TEST_F(ReadMenuTest, EndOfInputAtTheMenu) {
    const auto o = run("", 1);
    EXPECT_EQ(o.status, -1);
}

TEST_F(ReadMenuTest, VesselFileWithoutVesselData) {
    // Batch: the first failed reader ends the menu with -1 and error 1.
    auto o = run("1\n{dir}/ship.kor\n0\n", 1, {{"ship.kor", "x\n"}});
    EXPECT_EQ(o.status, -1);
    EXPECT_TRUE(has_line(o.screen, "   ERROR CAUSED BY END OF INPUT KORPA FILE"));
    EXPECT_TRUE(has_line(o.screen, " Vessel mass and added mass coefficients have not been read"));
    EXPECT_EQ(VESSEL_DAT.mass_flag, 0);
    EXPECT_FALSE(still_open_);

    // Interactive ALL DATA: the mass failure does not stop the chain; the current failure does.
    o = run("6\n{dir}/ship.kor\n0\n", 0, {{"ship.kor", "x\n"}});
    EXPECT_EQ(o.status, 0);
    EXPECT_TRUE(has_line(o.screen, " Unexpected end of KORPA-file"));
    EXPECT_TRUE(has_line(o.screen, " *********** ERROR  1 in REASYS ************"));
    EXPECT_TRUE(has_line(o.screen, " *********** ERROR  2 in REASYS ************"));
    EXPECT_FALSE(has_line(o.screen, " *********** ERROR  3 in REASYS ************"));
    EXPECT_FALSE(still_open_);
}

TEST_F(ReadMenuTest, VesselDataFromKorpaFile) {
    // mass, current and wind from one KORPA vessel file, item by item; each read is reported with the
    // file's identification texts and marked in the vessel data
    const std::string korpa =
        "11000  Test barge mass\n11101 1.0E7 0 0\n11102 0 1.0E7 0\n11103 0 0 1.0E10\n"
        "11201 1.0E6 0 0\n11202 0 5.0E6 0\n11203 0 0 4.0E9\n"
        "20000  Test barge coefficients\n23100 2 0\n23101 0.0 1.0E4 0 0\n23102 180.0 -1.0E4 0 0\n"
        "24100 2\n24101 0.0 -100.0 0 0\n24102 180.0 100.0 0 0\n";
    const auto o = run("1\n{dir}/ship.kor\n2\n{dir}/ship.kor\nNO\n3\n{dir}/ship.kor\n0\n", 1, {{"ship.kor", korpa}});
    EXPECT_EQ(o.status, 0);
    const VesselDat& v = VESSEL_DAT;
    EXPECT_EQ(v.mass_flag, 1);
    EXPECT_EQ(v.current_flag, 1);
    EXPECT_EQ(v.wind_flag, 1);
    EXPECT_FLOAT_EQ(v.mass_r.matrix(2, 2), 1.5E7f);
    EXPECT_EQ(v.ccurq.dir.size1(), 3);
    EXPECT_EQ(v.cwin.table(1, 1), 100.0f);  // the file's 180-degree row at 0 after the half turn
    for (const char* heading : {"        * Vessel mass and added mass", "        * Current force coefficients",
                                "        * Wind force coefficients"}) {
        const int at = find(o.report, heading);
        ASSERT_GE(at, 0) << heading;
        EXPECT_EQ(o.report[static_cast<std::size_t>(at + 1)], "        Text :");
    }
    EXPECT_GE(find(o.report, "        Test barge mass"), 0);
    EXPECT_GE(find(o.report, "        Test barge coefficients"), 0);
    EXPECT_FALSE(still_open_);
}

TEST_F(ReadMenuTest, WamitParametersThatCannotBeRead) {
    // Item 4 on ship.4: the parameters are read from ship.out first; their failure is warning 2.
    auto o = run("4\n{dir}/ship.4\n", 0, {{"ship.4", "x\n"}});
    EXPECT_EQ(o.status, 1);
    EXPECT_TRUE(has_line(o.screen, " ********** WARNING  2 from REASYS ************"));
    EXPECT_TRUE(has_line(o.screen, " Not possible to read WAMIT out-file"));
    EXPECT_FALSE(still_open_);
    o = run("4\n{dir}/ship.4\n", 1, {{"ship.4", "x\n"}});
    EXPECT_EQ(o.status, -1);
}

TEST_F(ReadMenuTest, HdxFileThatCannotBeOpened) {
    auto o = run("2\n{dir}/ship.Hdx\n0\n", 0, {{"ship.Hdx", "x\n"}});
    EXPECT_EQ(o.status, 0);
    // a line that is no record of a results file: the copy of the formatted file fails
    EXPECT_TRUE(has_line_ending(o.screen, "Cannot transfer global Result data"));
    EXPECT_FALSE(still_open_);
    o = run("2\n{dir}/ship.Hdx\n0\n", 1, {{"ship.Hdx", "x\n"}});
    EXPECT_EQ(o.status, -1);
}

TEST_F(ReadMenuTest, Thrusters) {
    const std::string good =
        "THRUSTER DATA\nTwo azimuth thrusters\n 2\n"
        " 1 10.0 -5.0 0 90 1 500 2\n"
        " 2 -10.0 5.0 0 0 1 500 2\n";
    auto o = run("9\n{dir}/thr.pel\n0\n", 1, {{"thr.pel", good}});
    ASSERT_EQ(o.status, 0);
    EXPECT_EQ(STATPAR.ISTATE(ITHRDF), 1);
    EXPECT_EQ(THRUSTER_DAT.count, 2);
    EXPECT_TRUE(has_line(o.report, "        * Thruster data"));
    EXPECT_TRUE(has_line(o.report, "        Two azimuth thrusters"));

    // Thrusters out of order: the read fails, the table is emptied and the flag cleared.
    const std::string bad = "THRUSTER DATA\nOut of order\n 2\n 1 0 0 0 0 2 500\n 3 0 0 0 0 2 500\n";
    o = run("9\n{dir}/thr.pel\n0\n", 0, {{"thr.pel", bad}});
    EXPECT_EQ(o.status, 0);
    EXPECT_EQ(STATPAR.ISTATE(ITHRDF), 0);
    EXPECT_EQ(THRUSTER_DAT.count, 0);
    EXPECT_TRUE(has_line(o.screen, " Thruster data were not read"));
}

const char* const ata_group =
    "AUTOMATIC THRUSTER ASSISTANCE DATA\nATA test\n"
    " 1 0 0\n 0 1 0\n 0 0 1\n 1 0 0\n 0 1 0\n 0 0 1\n 0 0 0\n 0 0\n 0 0 0\n";

TEST_F(ReadMenuTest, AtaSwitchedOnOrOff) {
    struct Case {
        const char* answer;
        int state;
    };
    for (const Case c : {Case{"y", 1}, Case{"n", 0}}) {
        const auto o = run(std::string("10\n{dir}/ata.pel\n") + c.answer + "\n0\n", 1,
                           {{"ata.pel", std::string(ata_group) + " 1 1 1\n 1\n"}});
        EXPECT_EQ(o.status, 0);
        EXPECT_EQ(STATPAR.ISTATE(IATA), c.state);
        EXPECT_EQ(ATA_DAT.state, c.state);
        EXPECT_TRUE(has_line(o.report, "        * ATA system data"));
    }
}

TEST_F(ReadMenuTest, AtaMaskWithoutControlledModes) {
    const auto o = run("10\n{dir}/ata.pel\n0\n", 1, {{"ata.pel", std::string(ata_group) + " 0 0 0\n 1\n"}});
    EXPECT_EQ(o.status, 0);
    EXPECT_EQ(STATPAR.ISTATE(IATA), -1);
    EXPECT_TRUE(has_line(o.screen, " *********** ERROR 11 in REASYS ************"));
    EXPECT_TRUE(has_line(o.screen, "  At least one mode must be controlled by ATA system."));
    EXPECT_TRUE(has_line(o.screen, "  Control mask = 0 0 0"));
}

TEST_F(ReadMenuTest, AtaGroupMissing) {
    const auto o = run("10\n{dir}/ata.pel\n0\n", 0, {{"ata.pel", "nothing here\n"}});
    EXPECT_EQ(o.status, 0);
    EXPECT_EQ(STATPAR.ISTATE(IATA), -1);
    EXPECT_EQ(ATA_DAT.state, -1);
    EXPECT_TRUE(has_line(o.screen, " ATA system data were not read"));
}

TEST_F(ReadMenuTest, LeavingCheckOfAtaThrustComponents) {
    struct Case {
        std::vector<std::pair<int, int>> thrusters;  // (type, control) per thruster
        int status, state;
        const char* second_line;
    };
    // Components: an ATA-controlled azimuth thruster gives 2, a fixed one 1; the mask asks for 3.
    const Case cases[] = {
        {{{2, 2}}, -1, 1, "  but only one component is available."},
        {{{2, 2}, {2, 2}}, -1, 1, "  but only 2 components are available."},
        {{{2, 1}, {1, 1}}, 0, 1, nullptr},
        {{{1, 2}, {1, 2}}, 0, 2, nullptr},
        {{{1, 2}, {2, 2}}, 0, 2, nullptr},
    };
    for (const auto& c : cases) {
        SetUp();
        THRUSTER_DAT.count = static_cast<int>(c.thrusters.size());
        for (std::size_t i = 0; i < c.thrusters.size(); ++i) {
            THRUSTER_DAT.ithrty[i + 1] = c.thrusters[i].first;
            THRUSTER_DAT.ithrdp[i + 1] = c.thrusters[i].second;
        }
        THRUSTER_DAT.dp_mask = {1, 1, 1};
        STATPAR.ISTATE(ITHRDF) = 1;
        STATPAR.ISTATE(IATA) = 1;
        ATA_DAT.state = 1;
        const auto o = run("0\n", 1);
        EXPECT_EQ(o.status, c.status);
        EXPECT_EQ(STATPAR.ISTATE(IATA), c.state);
        EXPECT_EQ(ATA_DAT.state, c.state);
        if (c.second_line) {
            EXPECT_TRUE(has_line(o.screen, " *********** ERROR 13 in REASYS ************"));
            EXPECT_TRUE(has_line(o.screen, "  ATA system must control at least 3 components of thrust,"));
            EXPECT_TRUE(has_line(o.screen, c.second_line));
        }
    }
    // ATA off: no check.
    SetUp();
    STATPAR.ISTATE(ITHRDF) = 1;
    STATPAR.ISTATE(IATA) = 0;
    THRUSTER_DAT.count = 1;
    THRUSTER_DAT.ithrty[1] = 2;
    THRUSTER_DAT.ithrdp[1] = 2;
    THRUSTER_DAT.dp_mask = {1, 1, 1};
    EXPECT_EQ(run("0\n", 1).status, 0);
    EXPECT_EQ(STATPAR.ISTATE(IATA), 0);
}

TEST_F(ReadMenuTest, LineDynamicsFile) {
    const std::string file =
        "any heading\nRAO - LINE 1\nnot read\n 1\n 800\n 1\n 0.5\n 1\n 100\n 2\n 0.3 0.6\nnot read\n"
        "block 1 1 1\n 10 20\n";
    auto o = run("8\n{dir}/rao.dat\n0\n", 1, {{"rao.dat", file}});
    ASSERT_EQ(o.status, 0);
    EXPECT_EQ(STATPAR.ISTATE(ILTFRD), 1);
    EXPECT_EQ(LINEDYN_TF.n_frequency, 2);
    EXPECT_FLOAT_EQ(LINEDYN_TF(1, 1, 1, 2), 20.0f);
    EXPECT_TRUE(has_line(o.report, "        * Line dynamics transfer func."));
    // the text shown is the last record the reader passed over: the one before the last block
    EXPECT_TRUE(has_line(o.report, "        block 1 1 1"));
    EXPECT_FALSE(still_open_);

    // A later failed read clears the flag again.
    o = run("8\n{dir}/rao.dat\n0\n", 0, {{"rao.dat", "RAO - LINE\nx\n 1\n"}});
    EXPECT_EQ(o.status, 0);
    EXPECT_EQ(STATPAR.ISTATE(ILTFRD), 0);
    EXPECT_TRUE(has_line(o.screen, " Line dynamics transfer functions have not been read"));
    EXPECT_FALSE(still_open_);
}

TEST_F(ReadMenuTest, CurveDataSetsTheCurveLimits) {
    SYSDIM.curves_read = 3;
    const auto o = run("11\n{dir}/c.pel\n0\n", 0, {{"c.pel", "CURVE DATA\n"}});
    EXPECT_EQ(o.status, 0);
    EXPECT_EQ(SYSDIM.max_curves, 10);
    EXPECT_EQ(SYSDIM.max_curve_points, 500);
    EXPECT_EQ(SYSDIM.curve_ints, 4);
    EXPECT_EQ(SYSDIM.curves_read, 0);
    EXPECT_TRUE(has_line(o.screen, " Curve data have not been read"));
}

TEST_F(ReadMenuTest, LongTermItemsOnlyInLongTermRuns) {
    auto o = run("0\n", 1);
    EXPECT_FALSE(has_line_starting(o.screen, "  12"));
    bool listed = false;
    for (const auto& l : o.screen) listed |= l.find("CURVE DATA") != std::string::npos;
    EXPECT_TRUE(listed);
    for (const auto& l : o.screen) EXPECT_EQ(l.find("WRITE RESPONSE FILE"), std::string::npos);

    LTS_DAT.longterm = 1;
    o = run("0\n", 1);
    bool env = false, response = false;
    for (const auto& l : o.screen) {
        env |= l.find("READ ENVIRONMENT FILE") != std::string::npos;
        response |= l.find("WRITE RESPONSE FILE") != std::string::npos;
    }
    EXPECT_TRUE(env);
    EXPECT_TRUE(response);
}

}  // namespace
}  // namespace pelhor

namespace pelhor {
namespace {

// Whole program: `pelhor -L` in a scratch folder with the answers as PELHOR.INP.
struct ProgramRun {
    int status = -1;
    std::vector<std::string> report, listing;
};

ProgramRun run_pelhor(const test::ScratchDir& dir, const std::vector<std::string>& answers) {
    test::write_file(dir.file("PELHOR.INP"), test::answer_text(answers));
    ProgramRun r;
    r.status = test::run_program(dir.path(), {"-L"}).status;
    r.report = trimmed_lines(test::read_lines(dir.file("REPORT.DAT")));
    r.listing = trimmed_lines(test::read_lines(dir.file("PELHOR.LIS")));
    return r;
}

const std::vector<std::string> start = {"@BATCH ON", "n", "3", "REPORT.DAT", "n", "Read test", "/"};

std::vector<std::string> with_start(std::initializer_list<std::string> more) {
    std::vector<std::string> answers = start;
    answers.insert(answers.end(), more);
    return answers;
}

TEST(ReadSystemProgram, BundledSpreadMooredExample) {
    test::ScratchDir dir;
    std::filesystem::copy_file(std::string(PELHOR_SOURCE_DIR) + "/examples/spread4.pel", dir.file("spread4.pel"));
    const auto r = run_pelhor(dir, with_start({"READ SYSTEM", "MOORING SYSTEM", "spread4.pel", "0", "99"}));
    EXPECT_EQ(r.status, 0);
    const int input = find(r.report, "        Input file:  spread4.pel");
    ASSERT_GE(input, 0);
    EXPECT_EQ(find(r.report, "        * Mooring system data", input), input + 2);
    EXPECT_EQ(find(r.report, "        Text :", input), input + 3);
    EXPECT_EQ(find(r.report, "        Spread moored barge, four chain lines in 100 m water", input), input + 4);
}

TEST(ReadSystemProgram, BundledMainJob) {
    // the README's main job: the example's mooring system, every vessel item of its barge, and the
    // equilibrium under wind, current and waves
    test::ScratchDir dir;
    for (const char* f : {"PELHOR.INP", "spread4.pel", "barge.kor", "barge_damping.kor"})
        std::filesystem::copy_file(std::string(PELHOR_SOURCE_DIR) + "/examples/" + f, dir.file(f));
    ProgramRun r;
    r.status = test::run_program(dir.path(), {"-L"}).status;
    r.report = trimmed_lines(test::read_lines(dir.file("REPORT.DAT")));
    EXPECT_EQ(r.status, 0);
    for (const char* line : {"        * Mooring system data", "        * Vessel mass and added mass",
                             "        * Current force coefficients", "        * Wind force coefficients",
                             "        * WF-motion transfer functions", "        * Wave drift force coefficients",
                             "        * Transfer functions correspond to a water depth of   100. m",
                             "               * EQUILIBRIUM POSITION *",
                             "        Spread moored barge 100 x 30 m, draught 5 m: mass and low-frequency added mass",
                             "        Spread moored barge 100 x 30 m: current and wind force coefficients, N/(m/s)**2"})
        EXPECT_GE(find(r.report, line), 0) << line;
}

TEST(ReadSystemProgram, BadFilesEndABatchRun) {
    const std::string vessel = "VESSEL POSITION\nBad file\n 0 0 0 0\n";
    const std::string catenary =
        "LINE CHARACTERISTICS\n 1\n 2 20 1\n 1 1 0\n 0.0 10.0 110.0 2000.0 1.0\n"
        " 1 0 20 1 800.0 1 6000.0 2\n 1 0.1 1.0E8 1.0 1.0 0.81 1.0 0.2\n";
    auto line = [](int number, int characteristic) {
        return "LINE DATA\n " + std::to_string(number) + " " + std::to_string(characteristic) +
               " 1 0 1\n 40.0 10.0\n 45.0 800.0 0.0\n";
    };
    std::string seven_points = "BUOY DATA\n 1 7 1\n";
    for (int i = 0; i < 7; ++i) seven_points += " " + std::to_string(i) + " 10\n";
    seven_points += " 1.0 1.0\n";
    std::string second = catenary;
    second.replace(second.find(" 1\n"), 3, " 2\n");
    struct Case {
        const char* name;
        std::string text;  // empty: no file
        std::vector<std::string> messages;
    };
    // the messages of the reader, then the menu's error 10, in the listing of the batch run
    const Case cases[] = {
        {"noend.pel", vessel + line(1, 1) + catenary, {" A line containing \"END\" should mark end of input data"}},
        {"nothing.pel", "", {" System data file is not found : nothing.pel"}},
        {"novessel.pel", line(1, 1) + catenary + "END\n",
         {" The following mandatory data group has not been read", "VESSEL POSITION"}},
        {"twice.pel", vessel + line(7, 1) + line(2, 1) + line(7, 1) + catenary + "END\n",
         {"     LINE NUMBER =    7 GIVEN MORE THAN ONCE", "  Error in reading LINE DATA", "  IGROUP =     3"}},
        {"second.pel", vessel + line(1, 2) + second + "END\n",
         {" given in increasing number starting with 1", " Expected number =  1  Read number =  2"}},
        {"sixitems.pel", vessel + line(1, 1) + "LINE CHARACTERISTICS\n 1\n 1 3\n 100 10 9 1 100 5\nEND\n",
         {"  Mooring line characteristic  1:"}},
        {"sevenpoints.pel", vessel + line(1, 1) + catenary + seven_points + "END\n",
         {"  Too many points in force characteristic:  7", "  Maximum is  6"}},
        {"toomany.pel", vessel + line(150, 1) + catenary + "END\n", {"  Error in reading LINE DATA"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::ScratchDir dir;
        if (!c.text.empty()) test::write_file(dir.file(c.name), c.text);
        const auto r = run_pelhor(dir, with_start({"1", "7", c.name, "0", "99"}));
        EXPECT_EQ(r.status, 2);
        for (const auto& m : c.messages) EXPECT_TRUE(has_line(r.listing, m)) << m;
        if (!c.text.empty()) {
            EXPECT_TRUE(has_line(r.listing, " Mooring system data have not been read"));
        }
        EXPECT_TRUE(has_line(r.listing, " Fatal error - program terminates"));
        EXPECT_EQ(find(r.report, "        * Mooring system data"), -1);
    }
}

TEST(PrecalProgram, TableFileAtReportDetailFive) {
    // Leaving SYSTEM for MOORING SYSTEM COMPUTATION runs the pre-calculation; no vessel data are read,
    // so the table holds its header and closing lines only.
    test::ScratchDir dir;
    const auto r = run_pelhor(dir, with_start({"READ SYSTEM", "0", "@FILE 5", "7", "NO", "99"}));
    EXPECT_EQ(r.status, 0);
    const std::vector<std::string> expected = {
        " ============= Wave-to-motion transfer functions (WAMIT form) ============",
        " ",
        " Order: Period (s), Direction (deg), Motion No., (Mod,Arg), (Re,Im)",
        " ",
        " ",
    };
    EXPECT_EQ(test::read_lines(dir.file("wfmtran.out")), expected);
}

// A table file that cannot be written (a folder in its place) is reported with the system's reason and
// fails the pre-calculation: the batch run ends as a failure (status 2).
TEST(PrecalProgram, TableFileThatCannotBeWrittenFailsTheBatchRun) {
    test::ScratchDir dir;
    std::filesystem::create_directory(dir.file("wfmtran.out"));
    const auto r = run_pelhor(dir, with_start({"READ SYSTEM", "0", "@FILE 5", "7", "NO", "99"}));
    EXPECT_EQ(r.status, 2);
    bool said = false;  // (the message may follow the prompt of the last answer)
    for (const auto& l : r.listing) said = said || l.find(" Transfer function table file wfmtran.out not written: ") != std::string::npos;
    EXPECT_TRUE(said);
}

}  // namespace
}  // namespace pelhor

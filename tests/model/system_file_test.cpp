// The system data file reader: groups, conversions to SI, breaking loads, and refusals.
#include "model/system_file.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>

#include "dialogue/switches.h"
#include "model/printouts.h"
#include "model/statpar.h"
#include "model/system_data.h"
#include "services/units.h"
#include "test_support.h"

using namespace pelhor;
using pelhor::test::has_line;
using pelhor::test::has_line_starting;

namespace {

constexpr int kFileUnit = 10;

struct Read {
    int status = 0;
    FilePosition position;
    std::string description;
    std::vector<std::string> screen;
};

// Reads `text` as a system data file in a batch line dialogue; messages go to the screen unit 6.
Read read_text(const std::string& text, int range_check = 1, int ident = 5) {
    test::LineDialogue dialogue("");
    TEPUSW[SW_RANGE] = range_check;
    TEPUSW[SW_IDENT] = ident;
    SYSDIM.reset();
    SYSDIM.set_limits();
    MOORING_DAT.reset();
    const std::string file = dialogue.dir().file("system.pel");
    test::write_file(file, text);
    UnitOpen spec;
    spec.file = file;
    spec.status = "OLD";
    EXPECT_EQ(unit_open(kFileUnit, spec), 0);
    Read r;
    read_mooring_system(kFileUnit, 6, r.position, r.description, r.status);
    unit_close(kFileUnit);
    r.screen = dialogue.screen();
    return r;
}

std::string file_text(const std::string& name) {
    std::ifstream in(std::string(PELHOR_SOURCE_DIR) + "/examples/" + name);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

const std::string kVessel = "VESSEL POSITION\nTest system\n 10.0 -5.0 0.0 270.0\n";
const std::string kCatenary =
    "LINE CHARACTERISTICS\n 1\n 2 20 1\n 1 1 0\n 0.0 10.0 110.0 2000.0 1.0\n"
    " 1 0 20 0 800.0 1 6000.0 2\n 1 0.1 1.0E8 1.0 1.0 0.81 1.0 0.2\n";

std::string line_group(int number, int characteristic, const std::string& tpx = "40.0 10.0") {
    return "LINE DATA\n " + std::to_string(number) + " " + std::to_string(characteristic) + " 1 0 1\n " + tpx +
           "\n 45.0 800.0 0.0\n";
}

}  // namespace

TEST(SystemFile, ExampleSystemReadsInSiUnits) {
    Read r = read_text(file_text("spread4.pel"));
    ASSERT_EQ(r.status, 0);
    EXPECT_EQ(r.description.substr(0, 37), "Spread moored barge, four chain lines");
    EXPECT_EQ(SYSDIM.lines_read, 4);
    EXPECT_EQ(SYSDIM.chars_read, 1);
    EXPECT_EQ(SYSDIM.buoys_read, 0);
    EXPECT_EQ(SYSDIM.segments_read, 1);
    EXPECT_EQ(SYSDIM.max_elements, 20);
    MooringDat& m = MOORING_DAT;
    EXPECT_EQ(m.line_list(1), 1);
    EXPECT_EQ(m.line_list(4), 4);
    // kN times 1000, degrees to radians (45 deg = pi/4)
    EXPECT_FLOAT_EQ(m.tens(1), 800e3f);
    EXPECT_NEAR(m.alfa(2), 135.0 * M_PI / 180.0, 1e-6);
    EXPECT_FLOAT_EQ(m.tpx1(2), -40.0f);
    EXPECT_EQ(m.inireq(3), 1);
    EXPECT_EQ(m.ilcset(3), 0);
    EXPECT_EQ(m.linpty(1), 2);
    EXPECT_EQ(m.npocha(1), 40);
    EXPECT_EQ(m.nseg(1), 1);
    EXPECT_EQ(m.firstseg(1), 1);
    EXPECT_EQ(m.ichmod(1), 1);
    EXPECT_FLOAT_EQ(m.tmax(1), 6.0e6f);
    EXPECT_FLOAT_EQ(m.x3ganc(1), 110.0f);
    EXPECT_FLOAT_EQ(m.emod(1), 1.0e11f);
    EXPECT_FLOAT_EQ(m.uwiw(1), 1000.0f);
    EXPECT_FLOAT_EQ(m.watfac(1), 0.81f);
    EXPECT_FLOAT_EQ(m.sleng(1), 800.0f);
    // every line takes the breaking strength of the last segment of its characteristic
    EXPECT_FLOAT_EQ(m.brkstr(1), 6.0e6f);
    for (int l = 1; l <= 4; ++l) EXPECT_FLOAT_EQ(m.brklin(l), 6.0e6f);
    // comment lines are skipped; nothing was counted as not mooring data
    EXPECT_FALSE(has_line_starting(r.screen, "  1 lines on the file"));
}

TEST(SystemFile, HeadingAndPositionConverted) {
    Read r = read_text(kVessel + line_group(1, 1) + kCatenary + "END\n");
    ASSERT_EQ(r.status, 0);
    EXPECT_FLOAT_EQ(r.position.x1, 10.0f);
    EXPECT_FLOAT_EQ(r.position.x2, -5.0f);
    EXPECT_NEAR(r.position.heading, 1.5 * M_PI, 1e-5);
}

// A tab separates the items of a data line as a blank does: "10<tab>-5" is two numbers, not 10-5
// read as one word (or 105 from "10<tab>5").
TEST(SystemFile, TabSeparatesItems) {
    Read r = read_text("VESSEL POSITION\nTest system\n 10\t-5.0\t0.0 270.0\n" + line_group(1, 1) + kCatenary +
                       "END\n");
    ASSERT_EQ(r.status, 0);
    EXPECT_FLOAT_EQ(r.position.x1, 10.0f);
    EXPECT_FLOAT_EQ(r.position.x2, -5.0f);
    EXPECT_NEAR(r.position.heading, 1.5 * M_PI, 1e-5);
}

TEST(SystemFile, MissingVesselPositionNamedAtEnd) {
    Read r = read_text(line_group(1, 1) + kCatenary + "END\n");
    EXPECT_EQ(r.status, -1);
    EXPECT_TRUE(has_line(r.screen, " The following mandatory data group has not been read"));
    EXPECT_TRUE(has_line(r.screen, "VESSEL POSITION"));
}

TEST(SystemFile, RepeatedLineNumberStopsTheRead) {
    Read r = read_text(kVessel + line_group(7, 1) + line_group(2, 1) + line_group(7, 1) + kCatenary + "END\n");
    EXPECT_EQ(r.status, -1);
    EXPECT_TRUE(has_line(r.screen, "     LINE NUMBER =    7 GIVEN MORE THAN ONCE"));
    EXPECT_TRUE(has_line(r.screen, "  IGROUP =     3"));
    EXPECT_EQ(SYSDIM.lines_read, 3);
}

TEST(SystemFile, FirstCharacteristicMustBeNumberOne) {
    std::string chars = kCatenary;
    chars.replace(chars.find(" 1\n"), 3, " 2\n");
    Read r = read_text(kVessel + line_group(1, 2) + chars + "END\n");
    EXPECT_EQ(r.status, -1);
    EXPECT_TRUE(has_line(r.screen, " Expected number =  1  Read number =  2"));
    // the group's lines are still stored under 2
    EXPECT_EQ(MOORING_DAT.linpty(2), 2);
}

TEST(SystemFile, EndOfFileBeforeEnd) {
    Read r = read_text(kVessel + line_group(1, 1) + kCatenary);
    EXPECT_LT(r.status, 0);
    EXPECT_TRUE(has_line(r.screen, " A line containing \"END\" should mark end of input data"));
}

TEST(SystemFile, TabulatedCharacteristicNeedsFiveOrSevenItems) {
    std::string table = "LINE CHARACTERISTICS\n 1\n 1 3\n 100 10 9 1 100 5\n";
    Read r = read_text(kVessel + line_group(1, 1) + table + "END\n");
    EXPECT_EQ(r.status, -1);
    EXPECT_TRUE(has_line(r.screen, "  Mooring line characteristic  1:"));
    EXPECT_TRUE(has_line_starting(r.screen, "  Number of items on each line on file must be 5 or 7.  Line read:"));
}

TEST(SystemFile, TabulatedCharacteristicStoredUnderLowestLine) {
    std::string table =
        "LINE CHARACTERISTICS\n 1\n 1 3\n 100 10 9 95 2\n 200 20 18 190 4\n 300 30 27 290 6\n";
    Read r = read_text(kVessel + line_group(9, 1) + line_group(4, 1, "1.0 2.0 5000") + table + "END\n");
    ASSERT_EQ(r.status, 0);
    MooringDat& m = MOORING_DAT;
    EXPECT_EQ(m.ilcset(4), 1);
    EXPECT_EQ(m.ilcset(9), 0);
    EXPECT_FLOAT_EQ(m.tenslc(3, 1, 4), 30e3f);
    EXPECT_FLOAT_EQ(m.xllc(2, 1, 4), 200.0f);
    EXPECT_FLOAT_EQ(m.tenslc(3, 1, 9), 0.0f);
    EXPECT_EQ(m.nvl(1), 1);
    // the line breaking load (5000 kN on line 4) goes to the characteristic's segment and to both lines
    EXPECT_FLOAT_EQ(m.brkstr(m.firstseg(1)), 5.0e6f);
    EXPECT_FLOAT_EQ(m.brklin(9), 5.0e6f);
    EXPECT_TRUE(has_line(r.screen, "  Breaking load is given for line  4"));
}

TEST(SystemFile, SegmentLineItemCounts) {
    // five items: nea 1, no breaking strength, no warning
    std::string five = kCatenary;
    five.replace(five.find(" 1 0 20 0 800.0 1 6000.0 2"), 26, " 1 0 20 0 800.0");
    Read r5 = read_text(kVessel + line_group(1, 1) + five + "END\n");
    ASSERT_EQ(r5.status, 0);
    EXPECT_EQ(MOORING_DAT.nea(1), 1);
    EXPECT_EQ(MOORING_DAT.istrain(1), 2);
    EXPECT_FLOAT_EQ(MOORING_DAT.brkstr(1), 0.0f);
    EXPECT_FALSE(has_line(r5.screen, "    Breaking load is not given for"));
    std::string six = kCatenary;
    six.replace(six.find(" 1 0 20 0 800.0 1 6000.0 2"), 26, " 1 0 20 0 800.0 1");
    Read r6 = read_text(kVessel + line_group(1, 1) + six + "END\n");
    ASSERT_EQ(r6.status, 0);
    EXPECT_TRUE(has_line(r6.screen, "    Breaking load is not given for"));
    EXPECT_TRUE(has_line(r6.screen, "    line characteristic  1 segment number  1"));
}

TEST(SystemFile, BuoyWithSevenForcePointsRefused) {
    std::string chars = kCatenary;
    chars.replace(chars.find(" 1 0 20 0 800.0"), 15, " 1 0 20 1 800.0");
    std::string buoy = "BUOY DATA\n 1 7 1\n";
    for (int i = 0; i < 7; ++i) buoy += " " + std::to_string(i) + " 10\n";
    buoy += " 1.0 1.0\n";
    Read r = read_text(kVessel + line_group(1, 1) + chars + buoy + "END\n");
    EXPECT_EQ(r.status, -1);
    EXPECT_TRUE(has_line(r.screen, "  Too many points in force characteristic:  7"));
    EXPECT_TRUE(has_line(r.screen, "  Maximum is  6"));
}

TEST(SystemFile, BuoyLastLineTwoOrFiveItems) {
    std::string chars = kCatenary;
    chars.replace(chars.find(" 1 0 20 0 800.0"), 15, " 1 0 20 1 800.0");
    Read r = read_text(kVessel + line_group(1, 1) + chars + "BUOY DATA\n 1 2 1\n 0 50\n 5 0\n 2.0 3.0\nEND\n");
    ASSERT_EQ(r.status, 0);
    EXPECT_EQ(SYSDIM.buoys_read, 1);
    EXPECT_FLOAT_EQ(MOORING_DAT.fbuoy(1, 1), 50e3f);
    EXPECT_FLOAT_EQ(MOORING_DAT.cdv(1), 3000.0f);
    EXPECT_FLOAT_EQ(MOORING_DAT.bmass(1), 0.0f);
    // a comma separates the items as on every data line
    Read comma = read_text(kVessel + line_group(1, 1) + chars + "BUOY DATA\n 1 2 1\n 0 50\n 5 0\n 2.0,3.0\nEND\n");
    EXPECT_EQ(comma.status, 0);
    EXPECT_FLOAT_EQ(MOORING_DAT.cdh(1), 2000.0f);
    EXPECT_FLOAT_EQ(MOORING_DAT.cdv(1), 3000.0f);
    // three items are refused
    Read bad = read_text(kVessel + line_group(1, 1) + chars + "BUOY DATA\n 1 2 1\n 0 50\n 5 0\n 2.0 3.0 4.0\nEND\n");
    EXPECT_EQ(bad.status, -1);
    EXPECT_TRUE(has_line(bad.screen, "  Error reading BUOY DATA"));
}

TEST(SystemFile, CapacitiesHoldWithoutRangeCheck) {
    struct Case {
        std::string text;
        const char* message;
    };
    std::string big_nseg = kCatenary;
    big_nseg.replace(big_nseg.find(" 1 1 0\n"), 7, " 30 1 0\n");
    std::string big_npocha = kCatenary;
    big_npocha.replace(big_npocha.find(" 2 20 1\n"), 8, " 2 50 1\n");
    std::string big_nea = kCatenary;
    big_nea.replace(big_nea.find(" 800.0 1 6000.0"), 15, " 800.0 11 6000.0");
    const Case cases[] = {
        {kVessel + line_group(150, 1) + kCatenary + "END\n", "  Error in reading LINE DATA"},
        {kVessel + line_group(1, 1) + big_nseg + "END\n", "  Error in reading LINE CHARACTERISTIC DATA"},
        {kVessel + line_group(1, 1) + big_npocha + "END\n", "  Error in reading LINE CHARACTERISTIC DATA"},
        {kVessel + line_group(1, 1) + big_nea + "END\n", "  Error in reading LINE CHARACTERISTIC DATA"},
    };
    for (const auto& c : cases) {
        Read r = read_text(c.text, 0);
        EXPECT_EQ(r.status, -1) << c.message;
        EXPECT_TRUE(has_line(r.screen, c.message)) << c.text;
    }
}

TEST(SystemFile, SegmentPlacesAreSharedWithTablesAndTheRefusalNamesTheLimit) {
    // Ten characteristics of 20 segments take all 200 segment places; a tabulated characteristic takes
    // one too, so an eleventh characteristic of either kind is refused, naming the limit (the refusal
    // said only "ILCHAR = 11"). Nine of 20 and a table fit.
    std::string twenty = " 20 1 0\n 0.0 10.0 110.0 2000.0 1.0\n";
    for (int j = 1; j <= 20; ++j) twenty += " " + std::to_string(j) + " 0 5 0 40.0 1 6000.0 2\n";
    for (int j = 1; j <= 20; ++j) twenty += " " + std::to_string(j) + " 0.1 1.0E8 1.0 1.0 0.81 1.0 0.2\n";
    const auto segmented = [&](int c) { return "LINE CHARACTERISTICS\n " + std::to_string(c) + "\n 2 20 1\n" + twenty; };
    const auto table = [](int c) {
        return "LINE CHARACTERISTICS\n " + std::to_string(c) +
               "\n 1 3 1\n 700.0 200.0 150.0 500.0 100.0\n 750.0 500.0 400.0 600.0 300.0\n"
               " 800.0 1600.0 1400.0 800.0 1200.0\n";
    };
    const std::string limit = "  All 200 segment places are in use (a tabulated characteristic takes one)";
    for (const bool tabulated : {true, false}) {
        for (const int full : {9, 10}) {
            std::string text = kVessel + line_group(1, 1) + line_group(2, full + 1, "-40.0 10.0");
            for (int c = 1; c <= full; ++c) text += segmented(c);
            text += tabulated ? table(full + 1) : segmented(full + 1);
            Read r = read_text(text + "END\n");
            const bool refused = full == 10;
            EXPECT_EQ(r.status == 0, !refused) << tabulated << full;
            EXPECT_EQ(has_line(r.screen, limit), refused) << tabulated << full;
            if (refused) {
                EXPECT_TRUE(has_line(r.screen, "  ILCHAR =    11"));
            }
        }
    }
}

TEST(SystemFile, RangeCheckMessageAndAtSignLine) {
    Read r = read_text("VESSEL POSITION\nText\n 0 0 0 20000\nEND\n");
    EXPECT_EQ(r.status, -1);
    EXPECT_TRUE(has_line(r.screen, " ** WARNING ** "));
    EXPECT_TRUE(has_line(r.screen, " Valid range of parameter  4 is (   -10000.0     ,    10000.0     )"));
    EXPECT_TRUE(has_line(r.screen, "  *** Error in decoding. INDERR =     1 ***"));
    EXPECT_TRUE(has_line(r.screen, "     Error in reading VESSEL POSITION DATA"));
    Read at = read_text("VESSEL POSITION\nText\n@ 0 0 0\nEND\n");
    EXPECT_EQ(at.status, -1);
    EXPECT_TRUE(has_line(at.screen, "  *** Error in decoding. INDERR =     1 ***"));
}

TEST(SystemFile, SeparatorLinesCountedAsNotMooringData) {
    std::string dash = " " + std::string(78, '-') + "\n";
    Read r = read_text(kVessel + dash + line_group(1, 1) + dash + kCatenary + "END\n");
    ASSERT_EQ(r.status, 0);
    EXPECT_TRUE(has_line(r.screen, "   2 lines on the file are not mooring data  - skipped"));
}

#include "model/linedyn_file.h"
#include "model/system_writer.h"
#include "model/thruster_file.h"

namespace {

struct ThrusterRead {
    int status = 0;
    std::vector<std::string> screen;
};

ThrusterRead read_thrusters(const std::string& text, int range_check = 1) {
    test::LineDialogue dialogue("");
    TEPUSW[SW_RANGE] = range_check;
    THRUSTER_DAT.reset();
    const std::string file = dialogue.dir().file("thrusters.pel");
    test::write_file(file, text);
    UnitOpen spec{file, "OLD"};
    EXPECT_EQ(unit_open(kFileUnit, spec), 0);
    ThrusterRead r;
    std::string description;
    RTHRUS(kFileUnit, 6, THRUSTER_DAT, description, r.status);
    unit_close(kFileUnit);
    r.screen = dialogue.screen();
    return r;
}

}  // namespace

TEST(ThrusterFile, LayoutsByItemCount) {
    struct Case {
        const char* line;
        int range_check, status;
        float z, force_kN;
        int type, dp;
    };
    // 7 items; 8 with ithrdp 2; 8 with 2.5 (ithrdp layout, refused as no whole number whatever the
    // range check);
    // 8 with 3 (third-coordinate layout: ithrty 500 refused); 9 items
    const Case cases[] = {{" 1 10.0 -5.0 0 90 1 500", 1, 0, 0, 0, 1, 1},
                          {" 1 10.0 -5.0 0 90 1 500 2", 1, 0, 0, 0, 1, 2},
                          {" 1 10.0 -5.0 0 90 1 500 2.5", 1, -1, 0, 0, 1, 2},
                          {" 1 10.0 -5.0 0 90 1 500 2.5", 0, -1, 0, 0, 1, 2},
                          {" 1 10.0 -5.0 0 90 1 500 3", 1, -1, 0, 90, 500, 1},
                          {" 1 10.0 -5.0 -3.5 40 90 2 600 2", 1, 0, -3.5f, 40, 2, 2}};
    for (const auto& c : cases) {
        ThrusterRead r = read_thrusters(std::string("THRUSTER DATA\nTwo azimuths\n 1\n") + c.line + "\nEND\n",
                                        c.range_check);
        EXPECT_EQ(r.status, c.status) << c.line;
        if (c.status != 0) {
            EXPECT_EQ(THRUSTER_DAT.count, 0);
            continue;
        }
        EXPECT_EQ(THRUSTER_DAT.count, 1);
        EXPECT_FLOAT_EQ(THRUSTER_DAT.ttpx1[1], 10.0f);
        EXPECT_FLOAT_EQ(THRUSTER_DAT.ttpx3[1], c.z) << c.line;
        EXPECT_FLOAT_EQ(THRUSTER_DAT.tforce[1], 1000.0f * c.force_kN) << c.line;
        EXPECT_EQ(THRUSTER_DAT.ithrty[1], c.type) << c.line;
        EXPECT_EQ(THRUSTER_DAT.ithrdp[1], c.dp) << c.line;
    }
    // direction 90 degrees is pi/2
    read_thrusters("THRUSTER DATA\nText\n 1\n 1 10.0 -5.0 0 90 1 500 2\nEND\n");
    EXPECT_NEAR(THRUSTER_DAT.tdir[1], M_PI / 2, 1e-6);
    EXPECT_FLOAT_EQ(THRUSTER_DAT.ftmax[1], 500e3f);
}

// An eighth item far beyond the integer range is no layout flag: the line is read in the layout with a
// third coordinate (its type 500 then refused), not converted to an integer (undefined for 1.0E30).
TEST(ThrusterFile, HugeEighthItemIsNoLayoutFlag) {
    for (const char* eighth : {"1.0E30", "-1.0E30", "99999999999", "2.0E9"}) {
        ThrusterRead r = read_thrusters(std::string("THRUSTER DATA\nText\n 1\n 1 10.0 -5.0 0 90 1 500 ") + eighth +
                                        "\nEND\n");
        EXPECT_EQ(r.status, -1) << eighth;
        EXPECT_EQ(THRUSTER_DAT.count, 0) << eighth;
    }
    // a tab separates the items as a blank does: the same 7-item line
    ThrusterRead r = read_thrusters("THRUSTER DATA\nText\n 1\n 1\t10.0\t-5.0 0 90 1 500\nEND\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_FLOAT_EQ(THRUSTER_DAT.ttpx2[1], -5.0f);
}

TEST(ThrusterFile, NumbersOutOfOrderAndMissingGroup) {
    ThrusterRead r = read_thrusters("THRUSTER DATA\nText\n 2\n 1 0 0 0 0 1 500\n 3 0 0 0 0 1 500\nEND\n");
    EXPECT_EQ(r.status, -1);
    EXPECT_EQ(THRUSTER_DAT.count, 0);
    EXPECT_TRUE(has_line(r.screen, "     Expected thruster number =   2  Read number =   3"));
    ThrusterRead none = read_thrusters("VESSEL POSITION\nText\n 0 0 0 0\nEND\n");
    EXPECT_LT(none.status, 0);
    EXPECT_TRUE(has_line(none.screen, " No thruster data found in file"));
    ThrusterRead obscure = read_thrusters("THRUSTER DATA\nText\n 1\n 1 0 0 0 0\nEND\n");
    EXPECT_EQ(obscure.status, -1);
    EXPECT_TRUE(has_line(obscure.screen, " Obscure data specification for thruster number 1"));
    // the count sizes the tables: 13 is refused also without the range check
    ThrusterRead many = read_thrusters("THRUSTER DATA\nText\n 13\nEND\n", 0);
    EXPECT_EQ(many.status, -1);
    EXPECT_TRUE(has_line(many.screen, "  Error in reading THRUSTER DATA"));
}

// A DP/ATA group read from `text` by read_dp_ata in a batch line dialogue.
struct DpRead {
    AtaDat ata;
    ThrusterDat thr;
    int status = 5;
    std::vector<std::string> screen;
};
DpRead read_dp_text(const std::string& text) {
    test::LineDialogue dialogue("");
    const std::string file = dialogue.dir().file("dp.pel");
    test::write_file(file, text);
    DpRead r;
    if (unit_open(kFileUnit, {file, "OLD"}) != 0) return r;
    std::string description;
    read_dp_ata(kFileUnit, 6, description, r.ata, r.thr, r.status);
    unit_close(kFileUnit);
    r.screen = dialogue.screen();
    return r;
}

TEST(ThrusterFile, DpGroupEndingEarlyGivesBothNotes) {
    DpRead r = read_dp_text("DYNAMIC POSITIONING DATA\nController\n 1 0 0\n 0 2 0\n 0 0 3\n 4 0 0\n 0 5 0\n 0 0 6\n"
                            " 10 20 90\n 1 2\n 100 200 300\n");
    AtaDat& ata = r.ata;
    ThrusterDat& thr = r.thr;
    auto& screen = r.screen;
    EXPECT_EQ(r.status, 0);
    EXPECT_FLOAT_EQ(ata.stiffness(2, 2), 2000.0f);
    EXPECT_FLOAT_EQ(ata.damping(3, 3), 6000.0f);
    EXPECT_NEAR(ata.ref_position[2], M_PI / 2, 1e-6);
    EXPECT_FLOAT_EQ(ata.static_force[2], 300e3f);
    EXPECT_EQ(thr.dp_mask, (std::array<int, 3>{1, 1, 1}));
    EXPECT_EQ(thr.heading_priority, 1);
    EXPECT_TRUE(has_line(screen, " **** DP control mask not read. "));
    EXPECT_TRUE(has_line(screen, " **** Heading priority flag not read."));
}

// Lines of a DP/ATA group whose values stand past column 80 (behind 76 blanks) were read to column 80:
// 2.5 cut to 2., a third value left at its preset, the mask's yaw 0 taken for 1 and the priority line for
// blank. Read whole, every value is the one written.
TEST(ThrusterFile, DpLinesPastColumn80AreReadWhole) {
    const std::string far(76, ' ');
    std::string text = "DYNAMIC POSITIONING DATA\nController\n";
    for (int row = 0; row < 6; ++row) text += far + "1.5 2.5 3.5\n";
    text += far + "10.5 20.5 90.5\n" + far + "1.5 2.5\n" + far + "100.5 200.5 300.5\n" + far + "1 1 0\n" +
            std::string(80, ' ') + "0\n";
    const DpRead r = read_dp_text(text);
    const AtaDat& ata = r.ata;
    const ThrusterDat& thr = r.thr;
    EXPECT_EQ(r.status, 0);
    for (int row = 1; row <= 3; ++row) {
        EXPECT_FLOAT_EQ(ata.stiffness(row, 2), 2500.0f);
        EXPECT_FLOAT_EQ(ata.stiffness(row, 3), 3500.0f);
        EXPECT_FLOAT_EQ(ata.damping(row, 3), 3500.0f);
    }
    EXPECT_FLOAT_EQ(ata.ref_position[1], 20.5f);
    EXPECT_NEAR(ata.ref_position[2], 90.5 * M_PI / 180.0, 1e-6);
    EXPECT_FLOAT_EQ(ata.ref_point[1], 2.5f);
    EXPECT_FLOAT_EQ(ata.static_force[2], 300.5e3f);
    EXPECT_EQ(thr.dp_mask, (std::array<int, 3>{1, 1, 0}));
    EXPECT_EQ(thr.heading_priority, 0);
}

TEST(LineDynamicsFile, CountsAndBlocksRead) {
    test::LineDialogue dialogue("");
    const std::string file = dialogue.dir().file("ltf.dat");
    // tension count 4.7 -> 4; motion 1, depth 1, frequency 2
    test::write_file(file,
                     " RAO - LINE (blank first: not the marker)\nRAO - LINE 1\nheader\n"
                     "4.7\n100 200 300 400 500\n1\n2.0\n1\n150\n2\n0.3 0.6\nrecord\n"
                     "b1\n1 2\nb2\n3 4\nb3\n5 6\nb4\n7 8\n");
    ASSERT_EQ(unit_open(10, {file, "OLD"}), 0);
    LineDynTransfer t;
    int status = -5;
    std::string record;
    read_line_dynamics_file(6, 10, record, t, status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(t.n_tension, 4);
    EXPECT_FLOAT_EQ(t.tension[3], 400.0f);
    EXPECT_EQ(t.n_frequency, 2);
    EXPECT_FLOAT_EQ(t(4, 1, 1, 2), 8.0f);
    EXPECT_FLOAT_EQ(t(2, 1, 1, 1), 3.0f);
    // the buffer holds the last record passed over, the one before the last block
    EXPECT_EQ(record.substr(0, 3), "b4 ");
    EXPECT_EQ(record.size(), 80u);
    // a count above its axis capacity is refused (cut, the RAO blocks would be read out of step), silently
    const char* const too_many[] = {
        "RAO - LINE\nh\n9\n1 2 3 4 5 6 7 8 9\n1\n2\n1\n150\n1\n0.3\nr\n",
        "RAO - LINE\nh\n1\n100\n7\n1 2 3 4 5 6 7\n1\n150\n1\n0.3\nr\n",
        "RAO - LINE\nh\n1\n100\n1\n2\n4\n1 2 3 4\n1\n0.3\nr\n",
        "RAO - LINE\nh\n1\n100\n1\n2\n1\n150\n11\n1 2 3 4 5 6 7 8 9 10 11\nr\n",
    };
    const std::string bad = dialogue.dir().file("bad.dat");
    for (const char* text : too_many) {
        test::write_file(bad, text);
        ASSERT_EQ(unit_open(10, {bad, "OLD"}), 0);
        LineDynTransfer u;
        read_line_dynamics_file(6, 10, record, u, status);
        EXPECT_EQ(status, 1) << text;
        unit_close(10);
    }
    // motion count 0: no RAO blocks at all, and the read succeeds
    test::write_file(bad, "RAO - LINE\nh\n1\n100\n0\n1\n150\n1\n0.3\nr\n");
    ASSERT_EQ(unit_open(10, {bad, "OLD"}), 0);
    LineDynTransfer none;
    read_line_dynamics_file(6, 10, record, none, status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(none.n_motion, 0);
    EXPECT_EQ(none.n_frequency, 1);
    // a short last block fails with the message; I is one more than the frequency count
    test::write_file(bad, "RAO - LINE\nh\n2\n1 2\n1\n2\n1\n150\n2\n0.3 0.6\nr\nb\n1 2\nb\n1\n");
    ASSERT_EQ(unit_open(10, {bad, "OLD"}), 0);
    LineDynTransfer u;
    read_line_dynamics_file(6, 10, record, u, status);
    EXPECT_EQ(status, 1);
    EXPECT_EQ(u.n_tension, 2);
    unit_close(10);
    auto screen = dialogue.screen();
    EXPECT_EQ(std::count(screen.begin(), screen.end(), "    ERROR IN READING"), 1);
    EXPECT_TRUE(has_line(screen, "         I =    3  J =    1  K =    1  L =    2"));
}


#include "numerics/angle_reduction.h"
#include "services/items.h"

namespace {

std::string rtrim(std::string s) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

std::vector<std::string> rtrimmed(const std::vector<std::string>& lines) {
    std::vector<std::string> out;
    for (const auto& l : lines) out.push_back(rtrim(l));
    return out;
}

// Index of the first line equal to `wanted` (right-trimmed), -1 when absent.
int index_of(const std::vector<std::string>& lines, const std::string& wanted) {
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (rtrim(lines[i]) == wanted) return static_cast<int>(i);
    return -1;
}

// A catenary characteristic 1 whose two segments give no breaking strength (five-item segment lines).
const std::string kNoStrength =
    "LINE CHARACTERISTICS\n 1\n 2 20 1\n 2 1 0\n 0.0 10.0 110.0 2000.0 1.0\n"
    " 1 0 20 0 800.0\n 2 0 10 0 200.0\n 1 0.1 1.0E8 1.0 1.0 0.81 1.0 0.2\n 2 0.1 1.0E8 1.0 1.0 0.81 1.0 0.2\n";

// Writes the model as a mooring-system file (the counts read in use, the description answered with
// `text`) and returns its records without trailing blanks.
std::vector<std::string> write_model(const MooringDat& model, const SysDim& counts, float x1, float x2, float heading,
                                     const std::string& text) {
    const std::string out_file =
        (std::filesystem::temp_directory_path() / ("pelhor_write_" + std::to_string(::getpid()) + ".pel")).string();
    std::vector<std::string> lines;
    {
        test::LineDialogue dialogue(out_file + "\nn\n" + text + "\n");
        SYSDIM = counts;
        SYSDIM.lines_in_use = counts.lines_read;
        SYSDIM.chars_in_use = counts.chars_read;
        SYSDIM.buoys_in_use = counts.buoys_read;
        MOORING_DAT = model;
        std::string name(72, ' ');
        write_system_file(x1, x2, 0.0f, heading, name, IOUNITS.units, 1);
        lines = rtrimmed(test::read_lines(out_file));
    }
    std::filesystem::remove(out_file);
    return lines;
}

// The system printout of the model in memory (the positioning system at `position`, then the line
// characteristics and buoys), full scale, on the screen only.
std::vector<std::string> printout(const FilePosition& position) {
    test::LineDialogue dialogue("n\nn\n");
    TEPUSW[SW_RESULT] = 1;
    SYSDIM.lines_in_use = SYSDIM.lines_read;
    SYSDIM.chars_in_use = SYSDIM.chars_read;
    SYSDIM.buoys_in_use = SYSDIM.buoys_read;
    STATPAR.ISTATE(IMOODF) = 1;
    const std::array<float, 6> at{position.x1, position.x2, position.x3, 0.0f, 0.0f, position.heading};
    PRSYS(ScaleDensity{}, at);
    print_characteristics(ScaleDensity{}, SYSDIM.chars_read, SYSDIM.buoys_read, IOUNITS.units);
    // the writer gives the heading within -180..180 degrees (270 is written as -90): the heading line
    // shows the direction, 0 to 360 degrees
    std::vector<std::string> lines = dialogue.screen();
    const std::string heading = "     Heading (rel. North).... :";
    for (std::string& l : lines) {
        if (l.rfind(heading, 0) != 0) continue;
        const double degrees = std::stod(l.substr(heading.size()));
        char direction[16];
        std::snprintf(direction, sizeof direction, "%8.1f", degrees - 360.0 * std::floor(degrees / 360.0));
        l = heading + direction + " deg.";
    }
    return lines;
}

std::string joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& l : lines) text += l + "\n";
    return text;
}

}  // namespace

TEST(SystemFile, DecoderExaminesEveryItemBeforeFailing) {
    // an undecodable second item does not hide the range warnings of the first and fourth
    Read r = read_text("VESSEL POSITION\nText\n 20000 abc 0 -20000\nEND\n");
    EXPECT_EQ(r.status, -1);
    const auto screen = rtrimmed(r.screen);
    EXPECT_TRUE(has_line(screen, " Valid range of parameter  1 is (   -10000.0     ,    10000.0     )"));
    EXPECT_TRUE(has_line(screen, " Valid range of parameter  4 is (   -10000.0     ,    10000.0     )"));
    EXPECT_EQ(std::count(screen.begin(), screen.end(), "  *** Error in decoding. INDERR =     1 ***"), 1);
    EXPECT_TRUE(has_line(screen, "      The string looks like this :"));
    // the line as the fetch leaves it: squeezed
    EXPECT_TRUE(has_line(screen, " 20000 abc 0 -20000"));
}

TEST(SystemFile, LineNumberBeyondTheFileCount) {
    // line numbers are table positions, not file positions: line 57 in a file of three lines
    Read r = read_text(kVessel + line_group(1, 1) + line_group(57, 1) + line_group(3, 1) + kCatenary + "END\n");
    ASSERT_EQ(r.status, 0);
    MooringDat& m = MOORING_DAT;
    EXPECT_EQ(SYSDIM.lines_read, 3);
    EXPECT_EQ(m.line_list(1), 1);
    EXPECT_EQ(m.line_list(2), 57);
    EXPECT_EQ(m.line_list(3), 3);
    EXPECT_EQ(m.lichar(57), 1);
    // 800 kN, 45 degrees, the segment's 6000 kN breaking strength
    EXPECT_FLOAT_EQ(m.tens(57), 800e3f);
    EXPECT_NEAR(m.alfa(57), M_PI / 4, 1e-6);
    EXPECT_FLOAT_EQ(m.brklin(57), 6.0e6f);
    EXPECT_EQ(m.lichar(2), 0);
}

TEST(SystemFile, LineDataSecondLineItemCounts) {
    // three numbers: the third is the line's breaking load (5000 kN, spread to the segments that give
    // none); a fourth number is refused with its line and item, not dropped; one number fails the group
    Read extra = read_text(kVessel + line_group(1, 1, "40.0 10.0 5000 777") + kNoStrength + "END\n");
    EXPECT_EQ(extra.status, -1);
    EXPECT_TRUE(std::any_of(extra.screen.begin(), extra.screen.end(), [](const std::string& l) {
        return l.find("item 4: the value 777 is a number after the 3 items the line holds") != std::string::npos;
    }));
    Read four = read_text(kVessel + line_group(1, 1, "40.0 10.0 5000") + kNoStrength + "END\n");
    ASSERT_EQ(four.status, 0);
    EXPECT_FLOAT_EQ(MOORING_DAT.tpx1(1), 40.0f);
    EXPECT_FLOAT_EQ(MOORING_DAT.tpx2(1), 10.0f);
    EXPECT_FLOAT_EQ(MOORING_DAT.brklin(1), 5.0e6f);
    const auto screen = rtrimmed(four.screen);
    const int warning = index_of(screen, "  * WARNING *");
    ASSERT_GE(warning, 1);
    EXPECT_EQ(screen[static_cast<std::size_t>(warning - 1)], "");
    EXPECT_EQ(screen[static_cast<std::size_t>(warning + 1)], "  Breaking load is given for line  1");
    EXPECT_EQ(screen[static_cast<std::size_t>(warning + 2)],
              "  Breaking load should be given with line  characteristic data");
    Read one = read_text(kVessel + line_group(1, 1, "40.0") + kNoStrength + "END\n");
    EXPECT_EQ(one.status, -1);
    const auto bad = rtrimmed(one.screen);
    const int failure = index_of(bad, "  Error in reading LINE DATA");
    ASSERT_GE(failure, 0);
    EXPECT_EQ(bad[static_cast<std::size_t>(failure + 1)], "  IGROUP =     1");
}

TEST(SystemFile, BreakingLoadSpreadOnceThenKept) {
    // line 1: 5000 kN, spread to both segments of characteristic 1; line 2 (3000 kN) then finds the
    // segments with a strength and takes the last segment's 5000 kN
    Read r = read_text(kVessel + line_group(1, 1, "40.0 10.0 5000") + line_group(2, 1, "-40.0 10.0 3000") +
                       kNoStrength + "END\n");
    ASSERT_EQ(r.status, 0);
    MooringDat& m = MOORING_DAT;
    EXPECT_FLOAT_EQ(m.brkstr(1), 5.0e6f);
    EXPECT_FLOAT_EQ(m.brkstr(2), 5.0e6f);
    EXPECT_FLOAT_EQ(m.brklin(1), 5.0e6f);
    EXPECT_FLOAT_EQ(m.brklin(2), 5.0e6f);
    // a line without breaking load on a characteristic without strength ends with 0
    Read none = read_text(kVessel + line_group(1, 1) + kNoStrength + "END\n");
    ASSERT_EQ(none.status, 0);
    EXPECT_FLOAT_EQ(MOORING_DAT.brklin(1), 0.0f);
}

TEST(SystemFile, StressStrainTableStorage) {
    const std::string head =
        "LINE CHARACTERISTICS\n 1\n 2 20 1\n 1 1 0\n 0.0 10.0 110.0 2000.0 1.0\n"
        " 1 0 20 0 800.0 3 6000.0 1\n 1 0.1 1.0E8 1.0 1.0 0.81 1.0 0.2\n";
    Read r = read_text(kVessel + line_group(1, 1) + head + " 100.0 0.001\n 200.0 0.002\n 400.0 0.003\nEND\n");
    ASSERT_EQ(r.status, 0);
    MooringDat& m = MOORING_DAT;
    EXPECT_EQ(m.nea(1), 3);
    // the segment's stress-strain fields follow the breaking strength: stresses 1..3 (N/m2), then
    // strains at 3 + 1..3
    const float stress[] = {100e3f, 200e3f, 400e3f};
    const float strain[] = {0.001f, 0.002f, 0.003f};
    for (int k = 1; k <= 3; ++k) {
        EXPECT_FLOAT_EQ(m.seg_real(SR_BRKSTR + k, 1), stress[k - 1]);
        EXPECT_FLOAT_EQ(m.seg_real(SR_BRKSTR + 3 + k, 1), strain[k - 1]);
    }
    struct Case {
        const char* rows;
        const char* message;
    };
    const Case cases[] = {
        {" 100.0 0.001\n 100.0 0.002\n 400.0 0.003\n", "  The stress values must be given in increasing order"},
        {" 100.0 0.001\n 200.0\n 400.0 0.003\n", "  Both stress and strain must be given."},
    };
    for (const auto& c : cases) {
        Read bad = read_text(kVessel + line_group(1, 1) + head + c.rows + "END\n");
        EXPECT_EQ(bad.status, -1) << c.message;
        const auto screen = rtrimmed(bad.screen);
        const int at = index_of(screen, c.message);
        ASSERT_GE(at, 0) << c.message;
        EXPECT_TRUE(has_line(screen, "  Error in reading LINE CHARACTERISTIC DATA"));
    }
    // a characteristic of type 3 takes no stress-strain table
    std::string type3 = head;
    type3.replace(type3.find(" 2 20 1\n"), 8, " 3 20 1\n");
    Read t3 = read_text(kVessel + line_group(1, 1) + type3 + " 100.0 0.001\n 200.0 0.002\n 400.0 0.003\nEND\n");
    EXPECT_EQ(t3.status, -1);
    EXPECT_TRUE(has_line(rtrimmed(t3.screen), "  LINPTY = 3 .  NEA =  3 not accepted."));
}

TEST(SystemFile, TabulatedCharacteristicBeforeItsLine) {
    const std::string table =
        "LINE CHARACTERISTICS\n 1\n 1 3\n 100 10 9 95 2\n 200 20 18 190 4\n 300 30 27 290 6\n";
    Read r = read_text(kVessel + table + line_group(1, 1) + "END\n");
    EXPECT_EQ(r.status, -1);
    const auto screen = rtrimmed(r.screen);
    EXPECT_TRUE(has_line(screen, " No line number associated with characteristic number   1 (LINE DATA must be given "
                                 "before CHARACTERISTIC DATA)"));
    const int failure = index_of(screen, "  Error in reading LINE CHARACTERISTIC DATA");
    ASSERT_GE(failure, 0);
    EXPECT_EQ(screen[static_cast<std::size_t>(failure + 1)], "  ILCHAR =     1");
    // five items on the first table line: a later seven-item line is refused by its sixth item (it was
    // read as its first five, 190 and 4 dropped)
    const std::string mixed =
        "LINE CHARACTERISTICS\n 1\n 1 3\n 100 10 9 95 2\n 200 20 18 1 1 190 4\n 300 30 27 290 6\n";
    Read m7 = read_text(kVessel + line_group(1, 1) + mixed + "END\n");
    EXPECT_EQ(m7.status, -1);
    EXPECT_TRUE(std::any_of(m7.screen.begin(), m7.screen.end(), [](const std::string& l) {
        return l.find("item 6: the value 190 is a number after the 5 items the line holds") != std::string::npos;
    }));
    const std::string five =
        "LINE CHARACTERISTICS\n 1\n 1 3\n 100 10 9 95 2\n 200 20 18 190 4\n 300 30 27 290 6\n";
    Read m5 = read_text(kVessel + line_group(1, 1) + five + "END\n");
    ASSERT_EQ(m5.status, 0);
    EXPECT_FLOAT_EQ(MOORING_DAT.susplc(2, 1, 1), 190.0f);
    EXPECT_FLOAT_EQ(MOORING_DAT.tenalc(2, 1, 1), 4000.0f);
    EXPECT_FLOAT_EQ(MOORING_DAT.tylc(2, 1, 1), 0.0f);
    // no breaking load given: the highest tension at the last point, 30 kN, with a warning
    EXPECT_FLOAT_EQ(MOORING_DAT.brklin(1), 30e3f);
    EXPECT_TRUE(has_line(rtrimmed(m5.screen), " *********** WARNING from REMI3 ************"));
    EXPECT_TRUE(has_line(rtrimmed(m5.screen), "  Break load set equal to highest tension occurring in characteristic"));
}

TEST(SystemFile, MissingIntegersAndCapacities) {
    struct Case {
        std::string text;
        int range_check;
        const char* message;
    };
    std::string buoy_slot = kCatenary;
    buoy_slot.replace(buoy_slot.find(" 1 0 20 0 800.0"), 15, " 1 0 20 25 800.0");
    const std::string buoy = "BUOY DATA\n 25 2 1\n 0 50\n 5 0\n 2.0 3.0\n";
    std::string many_buoys;
    for (int b = 1; b <= MAX_BUOYS + 1; ++b)
        many_buoys += "BUOY DATA\n " + std::to_string(b) + " 2 1\n 0 50\n 5 0\n 2.0 3.0\n";
    const Case cases[] = {
        // a LINE DATA line without its characteristic number
        {kVessel + "LINE DATA\n 1\n 40.0 10.0\n 45.0 800.0 0.0\n" + kCatenary + "END\n", 1,
         "  Error in reading LINE DATA"},
        {kVessel + "LINE DATA\n 1\n 40.0 10.0\n 45.0 800.0 0.0\n" + kCatenary + "END\n", 0,
         "  Error in reading LINE DATA"},
        // a characteristic number beyond the tables
        {kVessel + line_group(1, 150) + kCatenary + "END\n", 0, "  Error in reading LINE DATA"},
        // a segment's buoy beyond the buoy tables
        {kVessel + line_group(1, 1) + buoy_slot + "END\n", 0, "  Error in reading LINE CHARACTERISTIC DATA"},
        // a buoy number beyond the buoy tables, and more buoy groups than the tables hold
        {kVessel + line_group(1, 1) + kCatenary + buoy + "END\n", 0, "  Error reading BUOY DATA"},
        {kVessel + line_group(1, 1) + kCatenary + many_buoys + "END\n", 0, "  Error reading BUOY DATA"},
    };
    for (const auto& c : cases) {
        Read r = read_text(c.text, c.range_check);
        EXPECT_EQ(r.status, -1) << c.text;
        EXPECT_TRUE(has_line(rtrimmed(r.screen), c.message)) << c.text;
    }
    // more characteristics than the tables hold
    std::string chars;
    for (int c = 1; c <= MAX_CHARACTERISTICS + 1; ++c)
        chars += "LINE CHARACTERISTICS\n " + std::to_string(c) + "\n 2 20 1\n 1 1 0\n 0.0 10.0 110.0 2000.0 1.0\n"
                 " 1 0 20 0 800.0 1 6000.0 2\n 1 0.1 1.0E8 1.0 1.0 0.81 1.0 0.2\n";
    Read r = read_text(kVessel + line_group(1, 1) + chars + "END\n", 0);
    EXPECT_EQ(r.status, -1);
    EXPECT_TRUE(has_line(rtrimmed(r.screen), "  ILCHAR =   101"));
    EXPECT_EQ(SYSDIM.chars_read, MAX_CHARACTERISTICS);
    // the segment slots run out: each characteristic of 20 segments takes 20 of the 200 slots
    std::string wide;
    for (int c = 1; c <= 11; ++c) {
        wide += "LINE CHARACTERISTICS\n " + std::to_string(c) + "\n 2 20 1\n 20 1 0\n 0.0 10.0 110.0 2000.0 1.0\n";
        for (int j = 1; j <= 20; ++j) wide += " " + std::to_string(j) + " 0 1 0 10.0 1 6000.0 2\n";
        for (int j = 1; j <= 20; ++j) wide += " " + std::to_string(j) + " 0.1 1.0E8 1.0 1.0 0.81 1.0 0.2\n";
    }
    Read slots = read_text(kVessel + line_group(1, 1) + wide + "END\n", 0);
    EXPECT_EQ(slots.status, -1);
    EXPECT_TRUE(has_line(rtrimmed(slots.screen), "  ILCHAR =    11"));
    EXPECT_EQ(SYSDIM.segments_read, MAX_SEGMENTS);
}

TEST(SystemFile, OnlyTheFirstEightyCharactersOfALineCount) {
    // a number beyond column 80 is not read; the description keeps 72 characters
    const std::string description(90, 'D');
    Read r = read_text("VESSEL POSITION\n" + description + "\n 1 2 3 30" + std::string(80, ' ') + "99999\n" +
                       line_group(1, 1) + kCatenary + "END\n");
    ASSERT_EQ(r.status, 0);
    EXPECT_EQ(rtrim(r.description), std::string(72, 'D'));
    EXPECT_FLOAT_EQ(r.position.x3, 3.0f);
    EXPECT_NEAR(r.position.heading, M_PI / 6, 1e-6);
    // an identifier is compared on the first 20 characters of the squeezed line: a word from column
    // 22 on does not count, one that begins within them does
    std::string chars = kCatenary;
    chars.replace(0, 20, "LINE CHARACTERISTICS XYZ");
    Read late = read_text(kVessel + line_group(1, 1) + chars + "END\n");
    EXPECT_EQ(late.status, 0);
    chars.replace(0, 24, "LINE CHARACTER XYZ");
    Read within = read_text(kVessel + line_group(1, 1) + chars + "END\n");
    EXPECT_EQ(within.status, -1);
    EXPECT_TRUE(has_line(rtrimmed(within.screen), " The following mandatory data group has not been read"));
    EXPECT_TRUE(has_line(rtrimmed(within.screen), "LINE CHARACTERISTICS"));
}

TEST(ItemCount, BlankSeparatedItems) {
    struct Case {
        std::string line;
        int items;
    };
    // counts by hand: identifier plus values; a leading blank counts one more; commas do not separate
    const Case cases[] = {{"12101  1.0  2.0  3.0", 4},
                          {"11101 1 2 3 4 5 6", 7},
                          {"", 1},
                          {"     ", 1},
                          {" 12101 5.0", 3},
                          {"1.0,2.0", 1},
                          {"a\tb", 1},
                          {"a b   ", 2},
                          {std::string(299, 'x') + " y", 1},
                          {std::string(298, 'x') + " y" + std::string(100, ' ') + " z", 2}};
    for (const auto& c : cases) EXPECT_EQ(NITEMS(c.line), c.items) << '"' << c.line << '"';
}

TEST(AngleReduction, PrincipalRange) {
    struct Case {
        float p, a, expected;
    };
    const float pi = static_cast<float>(M_PI);
    // r = a - 2p trunc(a/2p), then r - 2p trunc(r/p), by hand
    const Case cases[] = {{pi, 1.5f * pi, -0.5f * pi}, {pi, 3.5f * pi, -0.5f * pi}, {pi, pi, -pi},
                          {pi, -pi, pi},               {pi, 0.25f, 0.25f},          {180.0f, 190.0f, -170.0f},
                          {180.0f, -190.0f, 170.0f},   {180.0f, 540.0f, -180.0f},   {180.0f, -720.5f, -0.5f}};
    for (const auto& c : cases) EXPECT_NEAR(ANGRED(c.p, c.a), c.expected, 2e-6f * std::max(1.0f, c.p)) << c.a;
}

TEST(SystemWriter, ThreeLinesTwoCharacteristicsReadBack) {
    // line 1 and 2 on a two-segment catenary (the second segment with a stress-strain table), line 3
    // on a tabulated characteristic with seven items per point; no buoys
    const std::string system =
        "VESSEL POSITION\nThree line test\n 5.0 -2.0 0.0 10.0\n"
        "LINE DATA\n 1 1 1 0 1\n 40.0 10.0\n 45.0 800.0 0.0\n"
        "LINE DATA\n 2 1 2 0 1\n -40.0 10.0\n 135.0 850.0 5.0\n"
        "LINE DATA\n 3 2 3 1 0\n 0.0 -20.0\n -100.0 900.0 0.0\n"
        "LINE CHARACTERISTICS\n 1\n 2 20 1\n 2 1 0\n 0.0 10.0 110.0 2000.0 1.0\n"
        " 1 0 20 0 800.0 1 6000.0 2\n 2 1 10 0 200.5 3 4500.0 1\n"
        " 1 0.1 1.0E8 1.0 1.0 0.81 1.0 0.2\n 2 0.08 2.0E8 1.0 0.5 0.85 1.2 0.1\n"
        " 100.0 0.001\n 200.0 0.002\n 400.0 0.003\n"
        "LINE CHARACTERISTICS\n 2\n 1 3\n 100 10 9 1 2 95 11\n 200 20 18 2 3 190 22\n 300 30 27 3 4 290 33\n"
        "END\n";
    Read first = read_text(system);
    ASSERT_EQ(first.status, 0);
    const MooringDat original = MOORING_DAT;
    const std::vector<std::string> lines = write_model(original, SYSDIM, 5.0f, -2.0f, first.position.heading,
                                                       "Three line test");
    // Expected records by the edit descriptors: (1X,7(G12.5,X)) gives a blank, then 12-character
    // fields 4 apart ("  5.0000    "); (1X,10(I6,X)) a blank and 6-character fields with one blank
    // between; the segment line (1X,4(I6,X),G12.5,I3,F11.1,I6); the property line
    // (1X,I3,F8.4,X,G11.4,X,F7.4,X,G11.4,X,3(F7.4,X)); stress-strain (G18.5,G16.5); the table row
    // (1X,F10.2,4F10.1,F10.2,F10.1).
    const std::vector<std::string> expected = {
        " VESSEL POSITION",
        " 'Text describing positioning system",
        " Three line test",
        " '  x1ves        x2ves        x3ves        head",
        "   5.0000      -2.0000       0.0000       10.000",
        " " + std::string(78, '-'),
        " LINE DATA",
        " '  iline lichar inilin iwirun intact",
        "      1      1      1      0      1",
        " '  tpx1         tpx2",
        "   40.000       10.000",
        " ' alfa         tens         xwinch",
        "   45.000       800.00       0.0000",
        " " + std::string(78, '-'),
        " LINE DATA",
        " '  iline lichar inilin iwirun intact",
        "      2      1      2      0      1",
        " '  tpx1         tpx2",
        "  -40.000       10.000",
        " ' alfa         xhor         xwinch",
        "   135.00       850.00       5.0000",
        " " + std::string(78, '-'),
        " LINE DATA",
        " '  iline lichar inilin iwirun intact",
        "      3      2      3      1      0",
        " '  tpx1         tpx2",
        "   0.0000      -20.000",
        " ' x1ganc       x2ganc       xwinch",
        "  -100.00       900.00       0.0000",
        " " + std::string(78, '-'),
        " LINE CHARACTERISTIC DATA",
        " ' lichar",
        "      1",
        " 'linpty  npocha   nvl",
        "      2     20      1",
        " ' nseg    ibotco icurli",
        "      2      1      0",
        " 'anbot        tpx3          x3ganc       tmax         fric",
        "   0.0000       10.000       110.00       2000.0       1.0000",
        " ' iseg    ieltyp  nel   ibuoy  sleng     nea   brkstr   istrain",
        "      1      0     20      0   800.00      1     6000.0     2",
        "      2      1     10      0   200.50      3     4500.0     1",
        " 'iseg  dia     emod      emfact   uwiw       watfac   cdn      cdl",
        "   1  0.1000  0.1000E+09  1.0000   1.000      0.8100  1.0000  0.2000",
        "   2  0.0800  0.2000E+09  1.0000  0.5000      0.8500  1.2000  0.1000",
        " '    stress            strain",
        "        100.00         0.10000E-02",
        "        200.00         0.20000E-02",
        "        400.00         0.30000E-02",
        " " + std::string(78, '-'),
        " LINE CHARACTERISTIC DATA",
        " ' lichar",
        "      2",
        " 'linpty  npocha   nvl",
        "      1      3      1",
        " '     xllc    tenslc      txlc      tylc      tzlc    susplc    tenalc",
        "     100.00      10.0       9.0       1.0       2.0     95.00      11.0",
        "     200.00      20.0      18.0       2.0       3.0    190.00      22.0",
        "     300.00      30.0      27.0       3.0       4.0    290.00      33.0",
        " 'End of data",
        " END",
    };
    EXPECT_EQ(lines.size(), expected.size());
    for (std::size_t i = 0; i < std::min(lines.size(), expected.size()); ++i) EXPECT_EQ(lines[i], expected[i]) << i;

    Read back = read_text(joined(lines));
    ASSERT_EQ(back.status, 0);
    // the five dashed lines
    EXPECT_TRUE(has_line(back.screen, "   5 lines on the file are not mooring data  - skipped"));
    EXPECT_EQ(rtrim(back.description), "Three line test");
    EXPECT_NEAR(back.position.heading, 10.0 / 57.295776, 1e-6);
    MooringDat& m = MOORING_DAT;
    EXPECT_EQ(SYSDIM.lines_read, 3);
    EXPECT_EQ(SYSDIM.chars_read, 2);
    EXPECT_EQ(SYSDIM.buoys_read, 0);
    EXPECT_EQ(SYSDIM.segments_read, 3);
    auto o = original;
    for (int l = 1; l <= 3; ++l) {
        EXPECT_EQ(m.lichar(l), o.lichar(l));
        EXPECT_EQ(m.inilin(l), o.inilin(l));
        EXPECT_EQ(m.iwirun(l), o.iwirun(l));
        EXPECT_EQ(m.intact(l), o.intact(l));
        EXPECT_NEAR(m.alfa(l), o.alfa(l), 1e-5);
        EXPECT_FLOAT_EQ(m.tens(l), o.tens(l));
        EXPECT_FLOAT_EQ(m.xhor(l), o.xhor(l));
        EXPECT_FLOAT_EQ(m.xwinch(l), o.xwinch(l));
        EXPECT_FLOAT_EQ(m.x1ganc(l), o.x1ganc(l));
        EXPECT_FLOAT_EQ(m.x2ganc(l), o.x2ganc(l));
        EXPECT_FLOAT_EQ(m.brklin(l), o.brklin(l));
    }
    for (int s = 1; s <= 2; ++s) {
        EXPECT_EQ(m.nea(s), o.nea(s));
        EXPECT_EQ(m.istrain(s), o.istrain(s));
        EXPECT_FLOAT_EQ(m.sleng(s), o.sleng(s));
        EXPECT_FLOAT_EQ(m.dia(s), o.dia(s));
        EXPECT_NEAR(m.emod(s), o.emod(s), 1e-4 * o.emod(s));
        EXPECT_FLOAT_EQ(m.watfac(s), o.watfac(s));
        EXPECT_FLOAT_EQ(m.brkstr(s), o.brkstr(s));
    }
    for (int k = 1; k <= 3; ++k) {
        EXPECT_FLOAT_EQ(m.stress(2, k), o.stress(2, k));
        EXPECT_FLOAT_EQ(m.strain(2, k), o.strain(2, k));
        EXPECT_FLOAT_EQ(m.tylc(k, 1, 3), o.tylc(k, 1, 3));
        EXPECT_FLOAT_EQ(m.tenalc(k, 1, 3), o.tenalc(k, 1, 3));
    }
    // the tabulated characteristic's breaking load: its highest tension, 30 kN, both times
    EXPECT_FLOAT_EQ(m.brklin(3), 30e3f);
}

TEST(SystemWriter, ThrusterFileReadBack) {
    const std::string out_file =
        (std::filesystem::temp_directory_path() / ("pelhor_thr_" + std::to_string(::getpid()) + ".pel")).string();
    const float pi = static_cast<float>(M_PI);
    std::vector<std::string> lines;
    {
        test::LineDialogue dialogue(out_file + "\nn\nTwo thrusters\n");
        THRUSTER_DAT.reset();
        ThrusterDat& t = THRUSTER_DAT;
        t.count = 2;
        t.ttpx1[1] = 10.125f, t.ttpx2[1] = -5.0f, t.ttpx3[1] = 8.0f, t.tforce[1] = 123.456e3f, t.tdir[1] = pi / 2;
        t.ithrty[1] = 1, t.ftmax[1] = 812.5e3f, t.ithrdp[1] = 2;
        t.ttpx1[2] = -30.5f, t.ttpx2[2] = 12.345f, t.tforce[2] = 100.75e3f, t.tdir[2] = 1.5f * pi, t.ithrty[2] = 2;
        t.ftmax[2] = 500.5e3f, t.ithrdp[2] = 1;
        std::string name(72, ' ');
        write_system_file(0.0f, 0.0f, 0.0f, 0.0f, name, IOUNITS.units, 0);
        lines = rtrimmed(test::read_lines(out_file));
    }
    // the nine-item layout, which holds the third coordinate, each value with the digits that give it
    // back (whole kN wrote 123.456 kN as 123. and 100.75 as 101.); 270 degrees is written as -90
    const std::vector<std::string> expected = {
        " " + std::string(78, '-'),
        " THRUSTER DATA",
        " 'Text describing thruster system",
        " Two thrusters",
        " 'Number of thrusters",
        "     2",
        " ' ithrus ttpx1(m) ttpx2(m) z(m) tforce(kN) tdir(deg) ithrty ftmax(kN) ithrdp",
        "    1   10.125     -5.0     8.0   123.456     90.0  1     812.5  2",
        "    2    -30.5   12.345     0.0    100.75    -90.0  2     500.5  1",
        " 'End of data",
        " END",
    };
    EXPECT_EQ(lines, expected);
    std::filesystem::remove(out_file);
    ThrusterRead back = read_thrusters(joined(lines));
    ASSERT_EQ(back.status, 0);
    const ThrusterDat& t = THRUSTER_DAT;
    EXPECT_EQ(t.count, 2);
    // every value as held
    EXPECT_EQ(t.ttpx1[1], 10.125f);
    EXPECT_EQ(t.ttpx3[1], 8.0f);
    EXPECT_EQ(t.tforce[1], 123.456e3f);
    EXPECT_EQ(t.ftmax[1], 812.5e3f);
    EXPECT_EQ(t.ttpx1[2], -30.5f);
    EXPECT_EQ(t.ttpx2[2], 12.345f);
    EXPECT_EQ(t.ttpx3[2], 0.0f);
    EXPECT_EQ(t.tforce[2], 100.75e3f);
    EXPECT_EQ(t.ftmax[2], 500.5e3f);
    EXPECT_NEAR(t.tdir[1], pi / 2, 1e-7);
    EXPECT_NEAR(t.tdir[2], -pi / 2, 1e-6);
    EXPECT_EQ(t.ithrty[1], 1);
    EXPECT_EQ(t.ithrdp[1], 2);
    EXPECT_EQ(t.ithrdp[2], 1);

    // no thrusters: the note, and the file stays empty
    test::LineDialogue dialogue(out_file + "\nn\n");
    THRUSTER_DAT.reset();
    std::string name(72, ' ');
    write_system_file(0.0f, 0.0f, 0.0f, 0.0f, name, IOUNITS.units, 0);
    EXPECT_TRUE(test::read_lines(out_file).empty());
    std::filesystem::remove(out_file);
    const auto screen = rtrimmed(dialogue.screen());
    const int note = index_of(screen, "     No thrusters !");
    // (the blank line before it ends the prompt line of the last question)
    ASSERT_GE(note, 1);
    EXPECT_EQ(screen[static_cast<std::size_t>(note + 1)], "");
}

// A thruster (or system) file written over an old one replaces it only when complete: a write that
// fails (a file-size limit, the signal ignored as the program does) is reported by the close with the
// file's name and leaves the old file and no temporary file; a process killed while writing (by the
// limit's signal) leaves the old file whole.
TEST(SystemWriter, FailedOrKilledWriteLeavesTheOldFile) {
    const std::string old = "THRUSTER DATA\nOld thrusters\n 0\nEND\n";
    const std::vector<std::string> old_lines = {"THRUSTER DATA", "Old thrusters", " 0", "END"};
    const auto fill = [] {
        THRUSTER_DAT.reset();
        ThrusterDat& t = THRUSTER_DAT;
        t.count = MAX_THRUSTERS;
        for (int i = 1; i <= MAX_THRUSTERS; ++i) {
            const auto k = static_cast<std::size_t>(i);
            t.ttpx1[k] = 10.0f * static_cast<float>(i), t.ithrty[k] = 1, t.ftmax[k] = 500e3f, t.ithrdp[k] = 2;
        }
    };
    struct rlimit limit {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &limit), 0);
    struct rlimit small = limit;
    small.rlim_cur = 900;  // the file of twelve thrusters is longer; the dialogue's screen is shorter
    {
        test::LineDialogue dialogue("thr.pel\nn\nTwelve thrusters\n");
        const std::string out = dialogue.dir().file("thr.pel");
        test::write_file(out, old);
        test::InFolder here(dialogue.dir().path());
        fill();
        const auto kept = ::signal(SIGXFSZ, SIG_IGN);
        ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
        std::string name(72, ' ');
        const int status = write_system_file(0.0f, 0.0f, 0.0f, 0.0f, name, IOUNITS.units, 0);
        ::setrlimit(RLIMIT_FSIZE, &limit);
        ::signal(SIGXFSZ, kept);
        EXPECT_EQ(status, -10);
        EXPECT_EQ(test::read_lines(out), old_lines);
        // no temporary file left beside it
        for (const auto& e : std::filesystem::directory_iterator(dialogue.dir().path()))
            EXPECT_FALSE(e.path().filename().string().starts_with(".thr.pel")) << e.path();
    }
    {
        test::LineDialogue dialogue("thr.pel\nn\nTwelve thrusters\n");
        const std::string out = dialogue.dir().file("thr.pel");
        test::write_file(out, old);
        test::InFolder here(dialogue.dir().path());
        fill();
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::signal(SIGXFSZ, SIG_DFL);
            ::setrlimit(RLIMIT_FSIZE, &small);
            std::string name(72, ' ');
            write_system_file(0.0f, 0.0f, 0.0f, 0.0f, name, IOUNITS.units, 0);
            ::_exit(0);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status));
        EXPECT_EQ(WTERMSIG(status), SIGXFSZ);
        EXPECT_EQ(test::read_lines(out), old_lines);
    }
    THRUSTER_DAT.reset();
}

TEST(SystemFile, DecodingErrorsNameTheDataLine) {
    // the group readers number their data lines from 1; a characteristic's segment lines from 5, its
    // property lines on from there, a stress-strain line takes its property line's number, a table
    // line counts on from 3
    const std::string head = "LINE CHARACTERISTICS\n 1\n 2 20 1\n 2 1 0\n 0.0 10.0 110.0 2000.0 1.0\n";
    const std::string segs = " 1 0 20 0 800.0 2 6000.0 1\n 2 0 10 0 200.0 1 6000.0 2\n";
    const std::string prop1 = " 1 0.1 1.0E8 1.0 1.0 0.81 1.0 0.2\n";
    const std::string prop2 = " 2 0.1 1.0E8 1.0 1.0 0.81 1.0 0.2\n";
    struct Case {
        std::string group;
        int inderr;
    };
    const Case cases[] = {
        {head + " 1 0 20 0 800.0 2 6000.0 1\n 2 0 x 0 200.0 1 6000.0 2\n", 6},
        {head + segs + prop1 + " 100 0.001\n 200 0.002\n 2 0.1 1.0E8 1.0 1.0 x 1.0 0.2\n", 8},
        {head + segs + prop1 + " 100 0.001\n 200 x\n" + prop2, 7},
        {"LINE CHARACTERISTICS\n 1\n 2 20 1\n x 1 0\n", 3},
        {"LINE CHARACTERISTICS\n 1\n 2 20 1\n 1 1 0\n 0.0 x 110.0 2000.0 1.0\n", 4},
        {"LINE CHARACTERISTICS\n 1\n 1 3\n 100 10 9 95 2\n 200 20 18 190 4\n 300 x 27 290 6\n", 5},
        {"LINE CHARACTERISTICS\n 1\n x 3\n", 2},
    };
    for (const auto& c : cases) {
        Read r = read_text(kVessel + line_group(1, 1) + c.group + "END\n");
        EXPECT_EQ(r.status, -1) << c.group;
        char expected[64];
        std::snprintf(expected, sizeof expected, "  *** Error in decoding. INDERR =%6d ***", c.inderr);
        EXPECT_TRUE(has_line(rtrimmed(r.screen), expected)) << c.group;
        EXPECT_TRUE(has_line(rtrimmed(r.screen), "  Error in reading LINE CHARACTERISTIC DATA")) << c.group;
    }
    // LINE DATA: the third line is 3 for inilin 1, 4 for 2, 5 for 3
    for (int mode = 1; mode <= 3; ++mode) {
        Read r = read_text(kVessel + "LINE DATA\n 1 1 " + std::to_string(mode) + " 0 1\n 40 10\n 1 x 0\n" + kCatenary +
                           "END\n");
        char expected[64];
        std::snprintf(expected, sizeof expected, "  *** Error in decoding. INDERR =%6d ***", mode + 2);
        EXPECT_TRUE(has_line(rtrimmed(r.screen), expected)) << mode;
    }
}

TEST(SystemFile, IdentifierMatching) {
    // abbreviations in any case select a group; "LINE" alone names two groups
    std::string abbreviated = kCatenary;
    abbreviated.replace(0, 20, "line char");
    Read ok = read_text("vessel pos\nText\n 0 0 0 0\n" + line_group(1, 1) + abbreviated + "end\n");
    EXPECT_EQ(ok.status, 0);
    EXPECT_EQ(SYSDIM.chars_read, 1);
    Read twice = read_text(kVessel + "LINE\n" + line_group(1, 1) + kCatenary + "END\n");
    EXPECT_EQ(twice.status, -1);
    EXPECT_TRUE(has_line_starting(twice.screen, " Identifier is not unique.  Text read from file :"));
    Read again = read_text(kVessel + kVessel + line_group(1, 1) + kCatenary + "END\n");
    EXPECT_EQ(again.status, -1);
    EXPECT_TRUE(has_line(again.screen, " The following data group identifier has been given more than once"));
    // with IDENT 0 every line matches every identifier: the first one is not unique
    Read none = read_text(kVessel + line_group(1, 1) + kCatenary + "END\n", 1, 0);
    EXPECT_EQ(none.status, -1);
    EXPECT_TRUE(has_line_starting(none.screen, " Identifier is not unique."));
    // a text that is no identifier is passed over and counted; BUOY DATA is optional
    Read other = read_text(kVessel + "DP DATA\n" + line_group(1, 1) + kCatenary + "END\n");
    EXPECT_EQ(other.status, 0);
    EXPECT_TRUE(has_line(other.screen, "   1 lines on the file are not mooring data  - skipped"));
}

TEST(ThrusterFile, DpIdentifiersAndControlLines) {
    struct Case {
        const char* identifier;
        const char* tail;  // after the static force line
        int status;
        std::array<int, 3> mask;
        int priority;
        bool mask_note, priority_note;
    };
    const Case cases[] = {
        {"DYNAMIC POSITIONING", " 1 0 1\n 0\n", 0, {1, 0, 1}, 0, false, false},
        {"AUTOMATIC THRUSTER ASSISTANCE DATA", " 0 1 1\n", 0, {0, 1, 1}, 1, false, true},
        // both left out before END (a mask there that does not read is refused: see the program's tests)
        {"automatic thruster", "END\n", 0, {1, 1, 1}, 1, true, true},
        {"DP DATA", " 1 1 1\n 1\n", -1, {1, 1, 1}, 1, false, false},
    };
    for (const auto& c : cases) {
        test::LineDialogue dialogue("");
        TEPUSW[SW_RANGE] = 1;
        const std::string file = dialogue.dir().file("dp.pel");
        test::write_file(file, std::string(c.identifier) +
                                   "\nController\n 1 0 0\n 0 2 0\n 0 0 3\n 4 0 0\n 0 5 0\n 0 0 6\n"
                                   " 10 20 90\n 1 2\n 100 200 300\n" + c.tail);
        ASSERT_EQ(unit_open(kFileUnit, {file, "OLD"}), 0);
        AtaDat ata;
        ThrusterDat thr;
        thr.dp_mask = {7, 7, 7};
        std::string description;
        int status = 5;
        read_dp_ata(kFileUnit, 6, description, ata, thr, status);
        unit_close(kFileUnit);
        const auto screen = rtrimmed(dialogue.screen());
        EXPECT_EQ(status < 0 ? -1 : status, c.status) << c.identifier;
        if (c.status != 0) {
            EXPECT_TRUE(has_line(screen, " No ATA data found in file"));
            continue;
        }
        EXPECT_EQ(rtrim(description), "Controller");
        EXPECT_EQ(thr.dp_mask, c.mask) << c.identifier;
        EXPECT_EQ(thr.heading_priority, c.priority) << c.identifier;
        EXPECT_EQ(has_line(screen, " **** DP control mask not read."), c.mask_note) << c.identifier;
        EXPECT_EQ(has_line(screen, " **** Control of all motions (surge, sway and yaw) assumed."), c.mask_note);
        EXPECT_EQ(has_line(screen, " **** Heading priority flag not read."), c.priority_note) << c.identifier;
        EXPECT_EQ(has_line(screen, " **** A value of 1.0 assumed (i.e. heading priority)"), c.priority_note);
        // stiffness in kN/m times 1000, element (row, column)
        EXPECT_FLOAT_EQ(ata.stiffness(3, 3), 3000.0f);
        EXPECT_FLOAT_EQ(ata.ref_point[1], 2.0f);
    }
}

TEST(SystemWriter, TabulatedCharacteristicWrittenFromTheLineHoldingIt) {
    // lines 9 and 4 share a tabulated characteristic; the reader keeps the table under line 4, the
    // lower number, though line 9 comes first in the line list
    const std::string table =
        "LINE CHARACTERISTICS\n 1\n 1 3\n 100 10 9 95 2\n 200 20 18 190 4\n 300 30 27 290 6\n";
    Read first = read_text(kVessel + line_group(9, 1) + line_group(4, 1) + table + "END\n");
    ASSERT_EQ(first.status, 0);
    const MooringDat original = MOORING_DAT;
    const std::vector<std::string> lines = write_model(original, SYSDIM, 0.0f, 0.0f, 0.0f, "Table");
    // (1X,F10.2,4F10.1,F10.2,F10.1) of the second point, tylc and tzlc 0
    EXPECT_TRUE(has_line(lines, "     200.00      20.0      18.0       0.0       0.0    190.00       4.0"));
    Read back = read_text(joined(lines));
    ASSERT_EQ(back.status, 0);
    for (int p = 1; p <= 3; ++p) {
        EXPECT_FLOAT_EQ(MOORING_DAT.tenslc(p, 1, 4), original.tenslc(p, 1, 4));
        EXPECT_FLOAT_EQ(MOORING_DAT.susplc(p, 1, 4), original.susplc(p, 1, 4));
    }
    EXPECT_FLOAT_EQ(MOORING_DAT.brklin(9), 30e3f);
}

TEST(SystemWriter, RoundTripOfTheExample) {
    Read first = read_text(file_text("spread4.pel"));
    ASSERT_EQ(first.status, 0);
    MooringDat original = MOORING_DAT;
    // heading 270 degrees is written as -90
    const auto lines = write_model(original, SYSDIM, 1.0f, 2.0f, 1.5f * static_cast<float>(M_PI), "Round trip test");
    EXPECT_TRUE(has_line(lines, " VESSEL POSITION"));
    EXPECT_TRUE(has_line(lines, " Round trip test"));
    EXPECT_TRUE(has_line(lines, "   1.0000       2.0000       0.0000      -90.000"));
    EXPECT_TRUE(has_line(lines, " LINE CHARACTERISTIC DATA"));
    EXPECT_TRUE(has_line(lines, "      1      0     20      0   800.00      1     6000.0     2"));
    EXPECT_TRUE(has_line(lines, " END"));
    // read back what was written
    Read back = read_text(joined(lines));
    ASSERT_EQ(back.status, 0);
    EXPECT_NEAR(back.position.heading, -M_PI / 2, 1e-5);
    EXPECT_TRUE(has_line(back.screen, "   5 lines on the file are not mooring data  - skipped"));
    MooringDat& m = MOORING_DAT;
    for (int l = 1; l <= 4; ++l) {
        EXPECT_EQ(m.line_list(l), original.line_list(l));
        // angles are written reduced to -180..180 degrees: equal modulo a full turn
        EXPECT_NEAR(std::remainder(m.alfa(l) - original.alfa(l), 2 * M_PI), 0.0, 1e-4);
        EXPECT_FLOAT_EQ(m.tens(l), original.tens(l));
        EXPECT_FLOAT_EQ(m.tpx1(l), original.tpx1(l));
        EXPECT_FLOAT_EQ(m.brklin(l), original.brklin(l));
    }
    EXPECT_FLOAT_EQ(m.emod(1), original.emod(1));
    EXPECT_FLOAT_EQ(m.uwiw(1), original.uwiw(1));
    EXPECT_FLOAT_EQ(m.x3ganc(1), original.x3ganc(1));
    EXPECT_FLOAT_EQ(m.tmax(1), original.tmax(1));
    EXPECT_EQ(m.nel(1), original.nel(1));
}

// A direction of 180 degrees, however it is reached (22500 degrees, accepted with the range check off,
// reduces to a hair below -180 in single precision), is written as 180.00, so a written file written
// again is the same text.
TEST(SystemWriter, HalfTurnIsWrittenOneWay) {
    for (const char* angle : {"22500", "-180", "180"}) {
        Read first = read_text(kVessel + "LINE DATA\n 1 1 1 0 1\n 40.0 10.0\n " + std::string(angle) +
                               " 800.0 0.0\n" + kCatenary + "END\n",
                               0);
        ASSERT_EQ(first.status, 0) << angle;
        const auto once = write_model(MOORING_DAT, SYSDIM, 0.0f, 0.0f, 0.0f, "Half turn");
        EXPECT_TRUE(has_line_starting(once, "   180.00")) << angle;
        Read back = read_text(joined(once), 0);
        ASSERT_EQ(back.status, 0) << angle;
        EXPECT_EQ(write_model(MOORING_DAT, SYSDIM, 0.0f, 0.0f, 0.0f, "Half turn"), once) << angle;
    }
}

// A characteristic of a type the range check would refuse (12) is read, with the check off, as a
// direct table; the writer writes it as one, so the file reads back and is written again the same.
TEST(SystemWriter, AnyCharacteristicTypeWrittenAsTheReaderTakesIt) {
    const std::string text = kVessel + line_group(1, 1) +
                             "LINE CHARACTERISTIC DATA\n 1\n 12 3 1\n 900 500 400 0 300 500 200\n"
                             " 1000 800 700 0 400 600 300\n 1100 1200 1100 0 500 700 400\nEND\n";
    Read first = read_text(text, 0);
    ASSERT_EQ(first.status, 0);
    const auto once = write_model(MOORING_DAT, SYSDIM, 0.0f, 0.0f, 0.0f, "Type 12");
    Read back = read_text(joined(once), 0);
    ASSERT_EQ(back.status, 0);
    EXPECT_EQ(MOORING_DAT.linpty(1), 12);
    EXPECT_EQ(write_model(MOORING_DAT, SYSDIM, 0.0f, 0.0f, 0.0f, "Type 12"), once);
}

// Items that do not fit a single-precision value after their conversion (kN to N) are refused as
// decoding errors whatever the range check, either sign (the number reader caps only positive
// exponents above 38); an item left out keeps its preset only when the preset passes the range test a
// written item passes (a left-out E-modulus of 0 would be written as 0.000 and then refused).
TEST(SystemFile, ValuesThatCannotRoundTripAreRefused) {
    const std::string segments = "LINE CHARACTERISTICS\n 1\n 2 20 1\n 1 1 0\n 0.0 10.0 110.0 2000.0 1.0\n"
                                 " 1 0 20 0 800.0 1 6000.0 2\n";
    struct Case {
        const char* property_line;
        int range_check, status;
    };
    const Case cases[] = {{" 1 0.1 1.0E8 1.0 1.0 0.81 1.0 0.2", 1, 0},
                          {" 1 0.1", 1, -1},                                    // E-modulus left out: 0
                          {" 1 0.1", 0, 0},                                     // accepted, as written, without the check
                          {" 1 0.1 1.0E8 1.0 -5E38 0.81 1.0 0.2", 0, -1},      // -5E38 kN/m: -Infinity N/m
                          {" 1 0.1 1.0E8 1.0 -5E35 0.81 1.0 0.2", 0, -1},      // beyond 3.4E35 kN
                          {" 1 0.1 1.0E8 1.0 -3E35 0.81 1.0 0.2", 0, 0},       // fits a float in N
                          {" 1 0.1 1.0E400 1.0 1.0 0.81 1.0 0.2", 0, -1}};     // capped to 1.0E38: too large
    for (const auto& c : cases) {
        Read r = read_text(kVessel + line_group(1, 1) + segments + c.property_line + "\nEND\n", c.range_check);
        EXPECT_EQ(r.status, c.status) << c.property_line << " range check " << c.range_check;
        if (c.status == 0) {
            EXPECT_TRUE(std::isfinite(MOORING_DAT.uwiw(1)));
        }
    }
}

// A buoy's count of force points beyond the table is refused whatever the range check, also a count
// whose double (the force values follow the positions) lies beyond the integer range.
TEST(SystemFile, BuoyForcePointsBeyondTheTableRefused) {
    for (const char* count : {"7", "1100000000"}) {
        Read r = read_text(kVessel + line_group(1, 1) + kCatenary + "BUOY DATA\n 1 " + count +
                               " 1\n 0 50\n 5 0\n 2.0 3.0\nEND\n",
                           0);
        EXPECT_EQ(r.status, -1) << count;
        EXPECT_TRUE(has_line_starting(r.screen, "  Too many points in force characteristic:")) << count;
        EXPECT_TRUE(has_line(r.screen, "  Maximum is  6")) << count;
    }
}

// A buoy coefficient is kept in single precision after its conversion to N and kg: one beyond that
// range (it would be stored as infinity and written as a text that reads back as no number) is
// refused whatever the range check; the largest that fits is kept.
TEST(SystemFile, BuoyCoefficientBeyondSinglePrecisionRefused) {
    std::string chars = kCatenary;
    chars.replace(chars.find(" 1 0 20 0 800.0"), 15, " 1 0 20 1 800.0");
    struct Case {
        const char* coefficients;
        int status;
    };
    const Case cases[] = {{" -5.5E118 3.0", -1},
                          {" 2.0 3.0 4.0E38 1.0 1.0", -1},
                          {" 2.0 3.0 1.0 1.0 -1.0E300", -1},
                          {" 2.0 3.0E35 1.0 1.0 1.0", 0}};
    for (const auto& c : cases) {
        Read r = read_text(kVessel + line_group(1, 1) + chars + "BUOY DATA\n 1 2 1\n 0 50\n 5 0\n" +
                               c.coefficients + "\nEND\n",
                           0);
        EXPECT_EQ(r.status, c.status) << c.coefficients;
        if (c.status != 0) {
            EXPECT_TRUE(has_line(r.screen, "  Error reading BUOY DATA")) << c.coefficients;
        } else {
            EXPECT_FLOAT_EQ(MOORING_DAT.cdv(1), 3.0e38f);
        }
    }
}

// Whatever the reader accepts, the writer writes into a file that reads back with the same counts
// and the same system printout, and that file written again is the same text; for the bundled example
// and the fixtures of these tests, with the range check on and off.
TEST(SystemWriter, WrittenFilesReadBackToTheSameModel) {
    const std::string table_and_buoy =
        "VESSEL POSITION\nTabulated\n 0 0 0 0\nLINE DATA\n 1 1 1 0 1\n 40.0 10.0\n 45.0 800.0 0.0\n"
        "LINE DATA\n 2 1 3 0 1\n -40.0 10.0\n 500.0 600.0 0.0\n"
        "LINE CHARACTERISTICS\n 1\n 1 3 1\n 0.0 0.0 0.0 0.0 0.0\n 10.0 100.0 90.0 0.5 100.0\n"
        " 20.0 300.0 280.0 0.2 300.0\nBUOY DATA\n 1 2 1\n 0.0 0.0\n 10.0 100.0\n 1.0 1.0 10.0 1.0 1.0\nEND\n";
    const std::string large_values =
        "VESSEL POSITION\nLarge\n 0 0 0 0\nLINE DATA\n 1 1 0 99999999 1\n 40.0 10.0\n 45.0 800.0 0.0\n"
        "LINE CHARACTERISTICS\n 1\n 2 20 1\n 1 1 0\n 0.0 10.0 110.0 2000.0 1.0\n"
        " 1 0 20 0 800.0 1 1.0E9 2\n 1 0.00001 1.0E8 1.0 1.0 -1000 100 100\nEND\n";
    struct Case {
        std::string text;
        int range_check;
    };
    const std::string stress_strain = kVessel + line_group(1, 1) +
                                      "LINE CHARACTERISTICS\n 1\n 2 20 1\n 1 1 0\n 0.0 10.0 110.0 2000.0 1.0\n"
                                      " 1 0 20 0 800.0 3 6000.0 2\n 1 0.1 1.0E8 1.0 1.0 0.81 1.0 0.2\n"
                                      " 0.0 0.0\n 1000.0 0.01\n 2000.0 0.03\nEND\n";
    const Case cases[] = {{file_text("spread4.pel"), 1},
                          {file_text("spread4.pel"), 0},
                          {kVessel + line_group(1, 1) + kCatenary + "END\n", 1},
                          {kVessel + line_group(3, 1) + line_group(1, 1, "-40.0 -10.0") + kNoStrength + "END\n", 1},
                          {stress_strain, 1},
                          {table_and_buoy, 1},
                          {large_values, 0}};
    for (const auto& c : cases) {
        Read first = read_text(c.text, c.range_check);
        ASSERT_EQ(first.status, 0) << c.text;
        const SysDim counts = SYSDIM;
        const std::vector<std::string> printed = printout(first.position);
        const auto w1 = write_model(MOORING_DAT, SYSDIM, first.position.x1, first.position.x2,
                                    first.position.heading, "Round trip");
        Read second = read_text(joined(w1), c.range_check);
        ASSERT_EQ(second.status, 0) << joined(w1);
        EXPECT_EQ(SYSDIM.lines_read, counts.lines_read);
        EXPECT_EQ(SYSDIM.chars_read, counts.chars_read);
        EXPECT_EQ(SYSDIM.buoys_read, counts.buoys_read);
        EXPECT_EQ(printout(second.position), printed) << c.text;
        const auto w2 = write_model(MOORING_DAT, SYSDIM, second.position.x1, second.position.x2,
                                    second.position.heading, "Round trip");
        EXPECT_EQ(w2, w1);
    }
}

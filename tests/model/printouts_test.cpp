// The positioning-system printout and the line characteristic and buoy printout: full and model
// scale, the texts for missing parts, the report copy and the long-term value picking.
#include "model/printouts.h"

#include <gtest/gtest.h>

#include <cmath>

#include "dialogue/switches.h"
#include "model/error_reporter.h"
#include "model/long_term_store.h"
#include "model/report.h"
#include "model/statpar.h"
#include "model/system_data.h"
#include "services/units.h"
#include "test_support.h"

using namespace pelhor;
using pelhor::test::has_line;
using pelhor::test::has_line_starting;

namespace {

constexpr float kDeg = 0.017453292f;

// Two lines: line 1 (initialised by tension) and line 12 (by horizontal distance, broken, winch).
void two_line_system() {
    SYSDIM.reset();
    SYSDIM.set_limits();
    MOORING_DAT.reset();
    THRUSTER_DAT.reset();
    ATA_DAT.reset();
    STATPAR.reset();
    REPORT_HDR.reset();
    LTS_DAT.reset();
    auto& md = MOORING_DAT;
    SYSDIM.lines_read = SYSDIM.lines_in_use = 2;
    md.line_list(1) = 1;
    md.line_list(2) = 12;
    md.lichar(1) = 1;
    md.inilin(1) = 1;
    md.iwirun(1) = 0;
    md.intact(1) = 1;
    md.tpx1(1) = 40.0f;
    md.tpx2(1) = -10.0f;
    md.alfa(1) = 45.0f * kDeg;
    md.tens(1) = 800000.0f;
    md.xhor(1) = 500.0f;
    md.x1ganc(1) = 400.0f;
    md.x2ganc(1) = 300.0f;
    md.lichar(12) = 2;
    md.inilin(12) = 2;
    md.iwirun(12) = 1;
    md.intact(12) = 0;
    md.tpx1(12) = -40.0f;
    md.tpx2(12) = 10.0f;
    md.alfa(12) = -90.0f * kDeg;
    md.tens(12) = 1250000.0f;
    md.xhor(12) = 600.0f;
    md.x1ganc(12) = -100.0f;
    md.x2ganc(12) = -600.0f;
    md.xwinch(12) = 5.0f;
    STATPAR.ISTATE(IMOODF) = 1;
}

// One azimuth thruster under ATA control at (10, 0), 100 kN along the vessel's y axis, 200 kN capacity.
void one_thruster() {
    auto& th = THRUSTER_DAT;
    th.count = 1;
    th.ttpx1[1] = 10.0f;
    th.tforce[1] = 100000.0f;
    th.tdir[1] = 90.0f * kDeg;
    th.ftmax[1] = 200000.0f;
    th.ithrty[1] = 1;
    th.ithrdp[1] = 2;
}

const std::array<float, 6> kPosition = {10.0f, -20.0f, 0.5f, 0.0f, 0.0f, 30.0f * kDeg};

struct Output {
    std::vector<std::string> screen, report;
};

Output run_prsys(const std::string& answers, const ScaleDensity& pair, int iresu = 1) {
    test::LineDialogue dialogue(answers);
    TEPUSW[SW_RESULT] = iresu;
    test::CapturedUnit report(dialogue.dir(), 20, "report.txt");
    PRSYS(pair, kPosition);
    Output r;
    r.report = report.lines();
    r.screen = dialogue.screen();
    return r;
}

TEST(Prsys, FullScaleTablesOnScreenAndReport) {
    two_line_system();
    one_thruster();
    const Output r = run_prsys("y\n", ScaleDensity{});
    for (const auto* lines : {&r.screen, &r.report}) {
        EXPECT_TRUE(has_line(*lines, "     * POSITIONING SYSTEM *"));
        // position values in F8.1; the heading 30 degrees back from radians
        EXPECT_TRUE(has_line(*lines, "     X1  (Northwards) ....... :    10.0 m"));
        EXPECT_TRUE(has_line(*lines, "     X2  (Eastwards) ........ :   -20.0 m"));
        EXPECT_TRUE(has_line(*lines, "     X3  .................... :     0.5 m"));
        EXPECT_TRUE(has_line(*lines, "     Heading (rel. North).... :    30.0 deg."));
        EXPECT_TRUE(has_line(*lines, "     (ATA system has not been defined)"));
        EXPECT_FALSE(has_line_starting(*lines, "     SCALE"));
        // (5X,I3,4X,I3,11X,A,6X,A,1X,F8.2,1X,F8.2)
        EXPECT_TRUE(has_line(*lines, "       1      1           No       Intact    40.00   -10.00"));
        EXPECT_TRUE(has_line(*lines, "      12      2           Yes      Broken   -40.00    10.00"));
        EXPECT_TRUE(has_line(*lines, "     no     (deg)   (kN)     distance (m)    XG(m)    YG(m)       of winch (m)"));
        // INILIN 1: direction, tension, run length marked; 800000 N = 800 kN
        EXPECT_TRUE(has_line(*lines, "      1    45.0 *)   800.00 *)   500.00      400.00      300.00      0.00 *) "));
        // INILIN 2: direction, distance, run length; -90 degrees printed as 270
        EXPECT_TRUE(has_line(*lines, "     12   270.0 *)  1250.00      600.00 *)  -100.00     -600.00      5.00 *) "));
        EXPECT_TRUE(has_line(*lines, "      *) This parameter is used in initialization"));
        EXPECT_TRUE(has_line(*lines, "          contr.         X(m)   Y(m)     (kN)  (deg)    (kNm)      (kN)"));
        // moment 100 kN x 10 m = 1000 kNm about the origin (force along y at x = 10)
        EXPECT_TRUE(has_line(*lines, "        1   y  AZIMUTH   10.0    0.0    100.0   90.0   1000.0        200.0"));
    }
}

TEST(Prsys, FixedLabelLinesOfTheAcceptance) {
    two_line_system();
    const Output r = run_prsys("y\n", ScaleDensity{});
    EXPECT_TRUE(has_line_starting(r.report, "     X1  (Northwards) ....... :"));
    EXPECT_TRUE(has_line(r.report, "     (NO THRUSTERS)"));
}

TEST(Prsys, ModelScaleDividesByScaleFactors) {
    two_line_system();
    one_thruster();
    const Output r = run_prsys("n\n", ScaleDensity{50.0f, 1.025f});
    EXPECT_TRUE(r.report.empty());
    const auto& s = r.screen;
    EXPECT_TRUE(has_line(s, "     SCALE     = 1 : 50.0"));
    EXPECT_TRUE(has_line(s, "     Water density :1.025 (ton/m**3)"));
    // 10 m / 50 = 0.2 m in F8.3
    EXPECT_TRUE(has_line(s, "     X1  (Northwards) ....... :   0.200 m"));
    EXPECT_TRUE(has_line(s, "     Heading (rel. North).... :    30.0 deg."));
    // fairlead 40/50, -10/50 in F9.3
    EXPECT_TRUE(has_line(s, "       1      1           No       Intact    0.800   -0.200"));
    // 800000 N / (50^3 * 1.025) = 6.2439 N; 500/50 = 10, 400/50 = 8, 300/50 = 6
    EXPECT_TRUE(has_line(s, "      1    45.0 *)    6.244 *)   10.000       8.000       6.000     0.000 *) "));
    EXPECT_TRUE(has_line(s, "          contr.         X(m)   Y(m)     (N)   (deg)    (Nm)       (N)"));
    // 1e5 N / 128125 = 0.7805 N; 1e6 Nm / (50^4 * 1.025) = 0.15610 Nm; 2e5 N / 128125 = 1.561 N
    EXPECT_TRUE(has_line(s, "        1   y AZIMUTH   0.200  0.000    0.780   90.0  0.15610        1.561"));
}

TEST(Prsys, AtaStatesAndMissingParts) {
    struct Case { int ata; const char* line; };
    const Case cases[] = {{-1, "     (ATA system has not been defined)"},
                          {0, "     ATA system has been defined. System is OFF"},
                          {1, "     ATA system is ON"}};
    for (const auto& c : cases) {
        two_line_system();
        STATPAR.ISTATE(IMOODF) = 0;
        ATA_DAT.state = c.ata;
        const Output r = run_prsys("n\n", ScaleDensity{});
        EXPECT_TRUE(has_line(r.screen, c.line)) << c.ata;
        EXPECT_TRUE(has_line(r.screen, "     NO mooring system !"));
        EXPECT_FALSE(has_line(r.screen, "     LINE DATA:"));
        EXPECT_TRUE(has_line(r.screen, "     (NO THRUSTERS)"));
    }
}

TEST(Prsys, NoScreenCopyWithResultLevelZeroButTheQuestionIsAsked) {
    two_line_system();
    const Output r = run_prsys("y\n", ScaleDensity{}, 0);
    EXPECT_FALSE(has_line(r.screen, "     * POSITIONING SYSTEM *"));
    EXPECT_TRUE(has_line_starting(r.screen, " Results to file ?"));
    EXPECT_TRUE(has_line(r.report, "     * POSITIONING SYSTEM *"));
}

TEST(Prsys, LongTermValuesOfManyLinesAreOfferedInPortions) {
    // 60 lines: the anchor item gives 120 values, more than the 100-value buffer holds
    two_line_system();
    auto& md = MOORING_DAT;
    SYSDIM.lines_read = SYSDIM.lines_in_use = 60;
    for (int l = 1; l <= 60; ++l) {
        md.line_list(l) = l;
        md.lichar(l) = 1;
        md.x1ganc(l) = 1000.0f + static_cast<float>(l);
        md.x2ganc(l) = 2000.0f + static_cast<float>(l);
    }
    LTS_DAT.longterm = 1;
    // position: pick X1; lines: anchor coordinates, pick value 100 (anchor 50 Y) of the first portion
    // and value 20 (anchor 60 Y) of the second; then return from every menu
    const Output r = run_prsys("n\n1\n0\n4\n100\n0\n20\n0\n2\n0\n0\n", ScaleDensity{}, 0);
    ASSERT_EQ(LTS_DAT.count, 3);
    EXPECT_FLOAT_EQ(LTS_DAT.values[0], 10.0f);
    EXPECT_FLOAT_EQ(LTS_DAT.values[1], 2050.0f);
    EXPECT_EQ(LTS_DAT.names[1].substr(0, 15), "Anchor50 Y-pos.");
    EXPECT_FLOAT_EQ(LTS_DAT.values[2], 2060.0f);
    EXPECT_EQ(LTS_DAT.names[2].substr(0, 15), "Anchor60 Y-pos.");
}

TEST(Prsys, FullLongTermStoreIsReportedAndRaisesTheErrorFlag) {
    // a store already holding its 2000 values cannot take the position values
    two_line_system();
    LTS_DAT.longterm = 1;
    LTS_DAT.count = LtsDat::capacity;
    ERRCLR();
    const Output r = run_prsys("n\n0\n", ScaleDensity{}, 0);
    // PELERR writes each message line after one blank of its own
    EXPECT_TRUE(has_line(r.screen, "  Number of values to be saved is exceeded"));
    EXPECT_EQ(ERRGET(), 1);
    EXPECT_EQ(LTS_DAT.count, LtsDat::capacity);
    ERRCLR();
}

// ---- line characteristics and buoys

// Characteristic 1: one catenary chain segment (the example system); characteristic 2: tabulated;
// characteristic 3: one rigid segment with a three-point stress-strain table.
void characteristic_system() {
    two_line_system();
    auto& md = MOORING_DAT;
    SYSDIM.chars_read = 3;
    md.linpty(1) = 2;
    md.npocha(1) = 20;
    md.nvl(1) = 1;
    md.nseg(1) = 1;
    md.firstseg(1) = 1;
    md.ibotco(1) = 1;
    md.icurli(1) = 0;
    md.tpx3(1) = 10.0f;
    md.x3ganc(1) = 110.0f;
    md.tmax(1) = 2.0e6f;
    md.fric(1) = 1.0f;
    md.nel(1) = 20;
    md.sleng(1) = 800.0f;
    md.nea(1) = 1;
    md.brkstr(1) = 6.0e6f;
    md.dia(1) = 0.1f;
    md.emod(1) = 1.0e11f;
    md.emfact(1) = 1.0f;
    md.uwiw(1) = 1000.0f;
    md.watfac(1) = 0.81f;
    md.cdn(1) = 1.0f;
    md.cdl(1) = 0.2f;
    md.linpty(2) = 1;
    md.npocha(2) = 15;
    md.nvl(2) = 2;
    md.linpty(3) = 3;
    md.nseg(3) = 1;
    md.firstseg(3) = 2;
    md.ibotco(3) = 0;
    md.icurli(3) = 1;
    md.ieltyp(2) = 1;
    md.nel(2) = 4;
    md.sleng(2) = 50.0f;
    md.brkstr(2) = 3.0e6f;
    md.dia(2) = 0.05f;
    md.nea(2) = 3;
    md.emfact(2) = 1.0f;
    md.uwiw(2) = 200.0f;
    for (int k = 1; k <= 3; ++k) {
        md.stress(2, k) = 1.0e8f * static_cast<float>(k);
        md.strain(2, k) = 0.001f * static_cast<float>(k);
    }
}

Output run_characteristics(const std::string& answers, const ScaleDensity& pair, int chars, int buoys) {
    test::LineDialogue dialogue(answers);
    test::CapturedUnit report(dialogue.dir(), 20, "report.txt");
    print_characteristics(pair, chars, buoys, IOUNITS.units);
    Output r;
    r.report = report.lines();
    r.screen = dialogue.screen();
    return r;
}

TEST(CharacteristicPrintout, FullScaleSegmentTables) {
    characteristic_system();
    const Output r = run_characteristics("y\n", ScaleDensity{}, 3, 0);
    for (const auto* lines : {&r.screen, &r.report}) {
        const auto& s = *lines;
        EXPECT_TRUE(has_line(s, "         * LINE CHARACTERISTIC DATA *"));
        EXPECT_TRUE(has_line(s, "     DATA FOR LINE CHARACTERISTIC NUMBER. . :    1"));
        EXPECT_TRUE(has_line(s, "     Input type . . . . . . . . . . . . . . .:    2  (Computed by PELHOR)"));
        EXPECT_TRUE(has_line(s, "     Bottom tangent option. . . . . . . . . .:    1  (Bottom tangent possible)"));
        EXPECT_TRUE(has_line(s, "     Max tension in line charct. table (kN) .:  2000.00"));
        EXPECT_TRUE(has_line(s, "     number    type      elements     number length (m)   load (kN)"));
        // (5X,I3,7X,A,2X,I3,8X,I3,6X,F8.2,F13.1): 6e6 N = 6000 kN
        EXPECT_TRUE(has_line(s, "       1       Catenary   20          0        800.00       6000.0"));
        // 1e11 N/m2 = 1e8 kN/m2 in G14.4; 1000 N/m = 1 kN/m in G15.4
        EXPECT_TRUE(has_line(s, "       1       0.100    0.1000E+09  1.00      1.000       0.810    1.000 0.200"));
        // the tabulated characteristic: type line, table size and the note only
        EXPECT_TRUE(has_line(s, "     Input type . . . . . . . . . . . . . . .:    1 Table is direct input"));
        EXPECT_TRUE(has_line(s, "     characteristic table - horizontally  . .:   15"));
        EXPECT_TRUE(has_line(s, "                           - vertically . . .:    2"));
        EXPECT_TRUE(has_line(s, "     plotted by module SINGLE LINE COMPUTATION"));
        // stress-strain segment: "-" for the modulus and three rows in kN/m2
        EXPECT_TRUE(has_line(s, "       1       Rigid       4          0         50.00       3000.0"));
        EXPECT_TRUE(has_line(s, "       1       0.050         -      1.00     0.2000       0.000    0.000 0.000"));
        EXPECT_TRUE(has_line(s, "     Stress(kN/(m)2)   Strain"));
        EXPECT_TRUE(has_line(s, "      0.20000E+06    0.20000E-02"));
        EXPECT_TRUE(has_line(s, "     Current forces included. . . . . . . . .:Yes"));
        EXPECT_TRUE(has_line(s, "     (No buoy data)"));
    }
}

TEST(CharacteristicPrintout, PauseAfterASegmentTableOfMoreThanSixSegments) {
    // pauses: after the geometry, after each characteristic and after "(No buoy data)"; one more
    // after the segment table when the characteristic has more than 6 segments
    for (const int nseg : {6, 7}) {
        characteristic_system();
        MOORING_DAT.nseg(1) = nseg;
        test::LineDialogue dialogue("\n\n\n\nn\n", 0);
        TEPUSW[SW_WAIT] = 1;
        print_characteristics(ScaleDensity{}, 1, 0, IOUNITS.units);
        int pauses = 0;
        for (const auto& l : dialogue.screen()) pauses += l.find("Press <return> to continue") != std::string::npos;
        EXPECT_EQ(pauses, nseg > 6 ? 4 : 3) << nseg;
    }
}

TEST(CharacteristicPrintout, SegmentsOutsideTheSegmentTableGiveNoRows) {
    // a characteristic holds at most 20 segments, in slots 1 to 200; other counts or first slots
    // are no segment table (and must not be walked through)
    struct Case { int first, nseg; };
    const Case cases[] = {{1, 21}, {2, 2147483647}, {199, 3}, {0, 1}, {1, -4}};
    for (const auto& c : cases) {
        characteristic_system();
        MOORING_DAT.firstseg(1) = c.first;
        MOORING_DAT.nseg(1) = c.nseg;
        const Output r = run_characteristics("n\n", ScaleDensity{}, 1, 0);
        EXPECT_TRUE(has_line(r.screen, "     number    type      elements     number length (m)   load (kN)")) << c.nseg;
        EXPECT_FALSE(has_line_starting(r.screen, "       1       Catenary")) << c.nseg;
        EXPECT_FALSE(has_line_starting(r.screen, "       1       Rigid")) << c.nseg;
    }
    // the last possible slots still print: segments 199 and 200 numbered 1 and 2
    characteristic_system();
    MOORING_DAT.firstseg(1) = 199;
    MOORING_DAT.nseg(1) = 2;
    MOORING_DAT.ieltyp(200) = 1;
    const Output r = run_characteristics("n\n", ScaleDensity{}, 1, 0);
    EXPECT_TRUE(has_line_starting(r.screen, "       1       Catenary"));
    EXPECT_TRUE(has_line_starting(r.screen, "       2       Rigid   "));
}

TEST(CharacteristicPrintout, ModelScaleUnits) {
    characteristic_system();
    const Output r = run_characteristics("n\n", ScaleDensity{20.0f, 1.0f}, 1, 0);
    const auto& s = r.screen;
    EXPECT_TRUE(r.report.empty());
    EXPECT_TRUE(has_line(s, "     SCALE     = 1 : 20.000"));
    // 10/20 and 110/20 in F7.3; 2e6 N / 20^3 = 250 N
    EXPECT_TRUE(has_line(s, "     Z-coordinate of fairlead (m) . . . . . .:  0.500"));
    EXPECT_TRUE(has_line(s, "     Z-coordinate of anchor (m) . . . . . . .:  5.500"));
    EXPECT_TRUE(has_line(s, "     Max tension in line charct. table (N). .:  250.000"));
    // 800/20 = 40 m; 6e6 / 8000 = 750 N
    EXPECT_TRUE(has_line(s, "       1       Catenary   20          0        40.000      750.000"));
    // diameter 0.1 m * 1000 / 20 = 5 mm; 1e11 / 20 = 5e9; 1000 N/m / 400 = 2.5 N/m = 254.84 p/m
    EXPECT_TRUE(has_line(s, "       1        5.00    0.5000E+10  1.00    2.500   254.84  0.810  1.000 0.200"));
}

TEST(CharacteristicPrintout, NothingReadAndBuoys) {
    characteristic_system();
    Output r = run_characteristics("n\n", ScaleDensity{}, 0, 0);
    EXPECT_TRUE(has_line(r.screen, "     (No line characteristic data)"));
    EXPECT_TRUE(has_line(r.screen, "         * BUOY DATA *"));
    EXPECT_TRUE(has_line(r.screen, "     (No buoy data)"));

    auto& md = MOORING_DAT;
    md.nfz(1) = 2;
    md.ibdty(1) = 1;
    md.zbuoy(1, 1) = -5.0f;
    md.zbuoy(1, 2) = 5.0f;
    md.fbuoy(1, 1) = 0.0f;
    md.fbuoy(1, 2) = 50000.0f;
    md.cdh(1) = 2000.0f;
    md.cdv(1) = 3000.0f;
    r = run_characteristics("n\n", ScaleDensity{}, 0, 1);
    EXPECT_TRUE(has_line(r.screen, "     Data for buoy number. . . . . . . . . . :    1"));
    EXPECT_TRUE(has_line(r.screen, "     ZBUOY (m)         FBUOY (kN)"));
    EXPECT_TRUE(has_line(r.screen, "      5.000              50.00    "));
    EXPECT_TRUE(has_line(r.screen, "     Horizontal dragforce coeff.(kN/(m/s)2) .: 2.000    "));

    // a force-table count beyond the table prints no table and reads nothing outside it
    md.nfz(1) = 99;
    r = run_characteristics("n\n", ScaleDensity{}, 0, 1);
    EXPECT_TRUE(has_line(r.screen, "     Number of points in vert.force table . .:   99"));
    EXPECT_FALSE(has_line_starting(r.screen, "     Horizontal dragforce"));
}

}  // namespace

// The CURVE DATA reader on small files written for each rule: what it stores (every value is the one
// written in the file), the keyword matching, the limits of the store and the failures.
#include <gtest/gtest.h>

#include <string>

#include "../../model/test_support.h"
#include "plots/curves/curve_file.h"
#include "services/units.h"

namespace {

using pelhor::CURVE_DAT;
using pelhor::test::has_line;
using pelhor::test::LineDialogue;

constexpr int kUnit = 10;

struct ReadResult {
    int status = 0;
    int curves = -1;
    std::vector<std::string> screen;
};

// Reads `text` as a curve file through REACUR in a batch line dialogue.
ReadResult read_curves(const std::string& text) {
    LineDialogue dialogue("");
    const std::string file = dialogue.dir().file("curves.dat");
    pelhor::test::write_file(file, text);
    pelhor::UnitOpen spec;
    spec.file = file;
    spec.status = "OLD";
    pelhor::unit_open(kUnit, spec);
    ReadResult r;
    std::string line(80, ' ');
    CURVE_DAT.NCURV = 7;   // whatever was read before is replaced
    pelhor::REACUR(kUnit, 6, line, 10, r.curves, 500, CURVE_DAT, r.status);
    pelhor::unit_close(kUnit);
    r.screen = dialogue.screen();
    return r;
}

// A group of n nodes numbered from `first`, node k at (k, 2k, -k).
std::string group(int n, int first = 1, const std::string& kind = "GLOBAL", const std::string& text = "A curve") {
    std::string s = "CURVE DATA\n" + text + "\n" + std::to_string(n) + " " + kind + "\n";
    for (int k = 0; k < n; ++k)
        s += std::to_string(first + k) + " " + std::to_string(k) + ".5 " + std::to_string(2 * k) + " " +
             std::to_string(-k) + "\n";
    return s;
}

TEST(CurveReader, GroupsCommentsAndLayoutAsWritten) {
    const std::string file =
        "' a curve file\n"
        "something before the groups is ignored\n"
        "  CURVE   DATA\n"
        "'Text describing the curve data\n"
        "   Riser   one  \n"
        "'nod       coord\n"
        "  3     GLOBAL\n"
        "'icnod     xnod       ynod       znod\n"
        "   101  0.1234E+03  -.5000E+01  0.2000E+02\n"
        "   102, 130.0, -5.0, 30.0\n"
        "\n"
        "   103  1.36E2  -5  4.0E1\n"
        "curve d\n"
        "Local curve\n"
        "2 LOCALX\n"
        "1 10 0 5\n"
        "2 20 0 5\n"
        "E\n";
    const auto r = read_curves(file);
    ASSERT_EQ(r.status, 0);
    EXPECT_EQ(r.curves, 2);
    EXPECT_EQ(CURVE_DAT.NCURV, 2);
    EXPECT_EQ(CURVE_DAT.CURTXT[0].substr(0, 10), "Riser one ");
    EXPECT_EQ(CURVE_DAT.CURTXT[0].size(), 72u);
    EXPECT_EQ(CURVE_DAT.nodes(1), 3);
    EXPECT_EQ(CURVE_DAT.kind(1), pelhor::CURVE_GLOBAL);
    EXPECT_EQ(CURVE_DAT.first_index(1), 1);
    EXPECT_EQ(CURVE_DAT.first_node(1), 101);
    EXPECT_FLOAT_EQ(CURVE_DAT.CURPTS(1, 1), 123.4f);
    EXPECT_FLOAT_EQ(CURVE_DAT.CURPTS(2, 1), -5.0f);
    EXPECT_FLOAT_EQ(CURVE_DAT.CURPTS(3, 2), 30.0f);
    EXPECT_FLOAT_EQ(CURVE_DAT.CURPTS(1, 3), 136.0f);
    EXPECT_FLOAT_EQ(CURVE_DAT.CURPTS(3, 3), 40.0f);
    // the second curve packed after the first; LOCALX counts as LOCAL
    EXPECT_EQ(CURVE_DAT.nodes(2), 2);
    EXPECT_EQ(CURVE_DAT.kind(2), pelhor::CURVE_LOCAL);
    EXPECT_EQ(CURVE_DAT.first_index(2), 4);
    EXPECT_EQ(CURVE_DAT.first_node(2), 1);
    EXPECT_FLOAT_EQ(CURVE_DAT.CURPTS(1, 5), 20.0f);
    // a local point in global axes: heading 90 degrees turns x (north) to east
    const auto g = CURVE_DAT.global_point(2, 2, 100.0f, 50.0f, 1.5707964f);
    EXPECT_NEAR(g[0], 100.0f, 1e-4);
    EXPECT_NEAR(g[1], 70.0f, 1e-4);
    EXPECT_FLOAT_EQ(g[2], 5.0f);
}

// Node lines whose values stand past column 80 (behind 70 blanks) were read to column 80: a coordinate
// cut in two (-5.25 as -5.) or left at 0. Read whole, each is the value written.
TEST(CurveReader, NodeLinesPastColumn80AreReadWhole) {
    const std::string far(70, ' ');
    const auto r = read_curves("CURVE DATA\nPipeline\n" + far + "2 GLOBAL\n" + far + "1 123.25 -5.25 20.75\n" + far +
                               "2 130.25 -6.25 30.75\nEND\n");
    ASSERT_EQ(r.status, 0);
    EXPECT_EQ(CURVE_DAT.nodes(1), 2);
    EXPECT_FLOAT_EQ(CURVE_DAT.CURPTS(2, 1), -5.25f);
    EXPECT_FLOAT_EQ(CURVE_DAT.CURPTS(3, 1), 20.75f);
    EXPECT_FLOAT_EQ(CURVE_DAT.CURPTS(2, 2), -6.25f);
    EXPECT_FLOAT_EQ(CURVE_DAT.CURPTS(3, 2), 30.75f);
}

TEST(CurveReader, KeywordsAreAbbreviationsOfTheirWords) {
    // CURVE alone opens a group; CURVE DATA followed by a third word does not
    const auto r = read_curves("CURVE DATA EXTRA\n" + group(2) + "CURVE\nsecond\n2 GLOBAL\n1 0 0 0\n2 1 1 1\nEND\n");
    ASSERT_EQ(r.status, 0);
    EXPECT_EQ(r.curves, 2);
    EXPECT_EQ(CURVE_DAT.CURTXT[1].substr(0, 6), "second");
}

TEST(CurveReader, FailuresLeaveNoCurves) {
    struct Case {
        const char* what;
        std::string file;
        const char* message;
    };
    const Case cases[] = {
        {"no END", group(3) + group(2), " No curve data found in file"},
        {"node numbers break the sequence", "CURVE DATA\nt\n3 GLOBAL\n101 0 0 0\n103 1 1 1\n104 2 2 2\nEND\n",
         "  Error in reading CURVE DATA"},
        {"kind in lower case", group(5, 1, "local") + "END\n", "  Error in reading CURVE DATA"},
        {"neither GLOBAL nor LOCAL", group(5, 1, "GLOBE") + "END\n", "  Error in reading CURVE DATA"},
        {"a value beyond 1.0E10", "CURVE DATA\nt\n2 GLOBAL\n1 0 0 0\n2 2.0E10 0 0\nEND\n",
         "  Error in reading CURVE DATA"},
        {"more than 500 nodes in all", group(300) + group(201) + "END\n", "  Error in reading CURVE DATA"},
        {"file ends inside a group", "CURVE DATA\nt\n3 GLOBAL\n1 0 0 0\n", "  Error in reading CURVE DATA"},
        {"no node count", "CURVE DATA\nt\nGLOBAL\n1 0 0 0\nEND\n", "  Error in reading CURVE DATA"},
    };
    for (const auto& c : cases) {
        const auto r = read_curves(c.file);
        EXPECT_EQ(r.status, -1) << c.what;
        EXPECT_EQ(r.curves, 0) << c.what;
        EXPECT_EQ(CURVE_DAT.NCURV, 0) << c.what;
        EXPECT_TRUE(has_line(r.screen, c.message)) << c.what;
    }
}

TEST(CurveReader, FiveHundredNodesInAllStillFit) {
    const auto r = read_curves(group(300) + group(200) + "END\n");
    ASSERT_EQ(r.status, 0);
    EXPECT_EQ(r.curves, 2);
    EXPECT_EQ(CURVE_DAT.first_index(2), 301);
    EXPECT_FLOAT_EQ(CURVE_DAT.CURPTS(2, 500), 398.0f);   // node 200 of curve 2: y = 2 x 199
}

TEST(CurveReader, AnEleventhGroupIsLeftWithAWarning) {
    std::string file;
    for (int k = 1; k <= 11; ++k) file += group(2, 1, "GLOBAL", "Curve " + std::to_string(k));
    const auto r = read_curves(file);   // no END needed after the limit
    ASSERT_EQ(r.status, 0);
    EXPECT_EQ(r.curves, 10);
    EXPECT_EQ(CURVE_DAT.NCURV, 10);
    EXPECT_EQ(CURVE_DAT.CURTXT[9].substr(0, 9), "Curve 10 ");
    EXPECT_TRUE(has_line(r.screen, "*****            WARNING               *****"));
    EXPECT_TRUE(has_line(r.screen, "***** NUMBER OF CURVE DATA EXCEED 10 *****"));
    EXPECT_TRUE(has_line(r.screen, "***** NO MORE CURVE DATA WILL BE READ  *****"));
}

}  // namespace

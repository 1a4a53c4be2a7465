/*
 * Checks that LICONF refuses a tabulated line without touching its outputs, and how PRLPRO prints
 * a line profile on the screen and the report unit. The profile tests share one path: a made-up
 * profile is built from element counts, PRLPRO runs on it with typed answers, the screen is
 * returned and the report kept, and the table rows are cut out of either for comparison.
 */
#include "linestatics/line_configuration.h"

#include <algorithm>
#include <string>
#include <vector>

#include "fixture.h"

namespace pelhor {
namespace {

using test::LineStaticsTest;

// Each output starts at a value of its own, so any write before the refusal would show, and so
// would a resized array. Only the status may change, from 0 to -1.
TEST_F(LineStaticsTest, ConfigurationOfATabulatedLineIsRefused) {
    // The last argument makes the characteristic a tabulated one, the type 1 that the message
    // gives as LINPTY.
    define_characteristic(1, 5, {100}, 1);
    add_line(1, 1);
    FArray<float> coords(3, 2, 1, 5.0f), tension(2, 1, 1, 6.0f), angle(2, 1, 1, 7.0f), shortfall(2, 1, 1, 8.0f);
    float xhor = 1, tens = 2, th = 3, tn = 4, tv = 5, susp = 6, grounded = 7, tanch = 8, fangle = 9;
    int touchdown = 10, status = 0;
    LICONF(1, 2, 110, 10, 0, 0, {}, {}, {}, 1025, coords, tension, angle, shortfall, xhor, tens, th, tn, tv, susp,
           grounded, tanch, 0, fangle, touchdown, test::CAPTURE_UNIT, status);
    EXPECT_EQ(status, -1);
    EXPECT_EQ(messages(), std::vector<std::string>{"***** Wrong value: LINPTY=  1 *****"});
    // nothing else written
    EXPECT_EQ(coords.size(), 6u);
    EXPECT_EQ(coords(1, 1), 5.0f);
    EXPECT_EQ(tension(2), 6.0f);
    EXPECT_EQ(angle(1), 7.0f);
    EXPECT_EQ(shortfall(1), 8.0f);
    const std::vector<float> values{xhor, tens, th, tn, tv, susp, grounded, tanch, fangle};
    EXPECT_EQ(values, (std::vector<float>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(touchdown, 10);
}

// Holds the profile that PRLPRO prints and the report of the latest print. The depths grow towards
// the fairlead, so the shape suits a check of the printing, not of the statics.
class ProfileTest : public ::testing::Test {
protected:
    // A profile of n nodes in segments of the given element counts; node i at distance 10 (n - i) m,
    // depth 10 + 2 i m, lateral 0.5 m, tension 100 i kN, angle 45 degrees.
    std::vector<std::string> print(const std::vector<int>& elements, int touchdown, const std::string& answers,
                                   int wait = 0) {
        test::LineDialogue dialogue(answers, 0);
        TEPUSW[SW_WAIT] = wait;
        // The report file lies in the dialogue's folder, so the dialogue has to be made first and
        // outlive it.
        test::CapturedUnit report(dialogue.dir(), 20, "report.txt");
        FArray<int> seg_int(5, 10);
        // Element counts go in row 2, and the first segment, at the anchor end, in column 2; the
        // 10 columns thus hold at most 9 segments.
        for (std::size_t k = 0; k < elements.size(); ++k) seg_int(2, static_cast<int>(k) + 2) = elements[k];
        // One node more than elements, since neighbouring segments share a node: {3, 4} gives 8.
        int n = 1;
        for (int e : elements) n += e;
        std::vector<float> x, y, z, t, a;
        // Node 1 is the anchor and node n the fairlead. With n = 6, node 1 lies at 50 m and 12 m
        // deep, node 6 at 0 m and 22 m deep.
        for (int i = 1; i <= n; ++i) {
            x.push_back(10.0f * static_cast<float>(n - i));
            y.push_back(0.5f);
            z.push_back(10.0f + 2.0f * static_cast<float>(i));
            t.push_back(100e3f * static_cast<float>(i));
            a.push_back(0.7853982f);
        }
        UnitList units;
        // Tensions go in as N and angles in radians, and are printed in kN and degrees; 1234.56e3
        // appears as 1234.6.
        PRLPRO(x, y, z, t, a, n, 1234.56e3f, static_cast<int>(elements.size()), seg_int, 2, touchdown, units,
               3.1415927f);
        report_ = report.lines();
        return dialogue.screen();
    }
    std::vector<std::string> report_;  // what the last print wrote on the report unit
    // Keeps the lines after the column heading that are longer than 20 characters. The two prompts
    // are that long too and can fall among or after the rows, so they are dropped by their text.
    static std::vector<std::string> rows(const std::vector<std::string>& screen) {
        std::vector<std::string> r;
        bool in_table = false;
        for (const auto& l : screen) {
            if (l.find("fairlead (m)") != std::string::npos) in_table = true;
            else if (in_table && l.size() > 20 && l.find("Results to file") == std::string::npos &&
                     l.find("Press <return>") == std::string::npos)
                r.push_back(l);
        }
        return r;
    }
};

// Rows run from the fairlead to the anchor, against the node numbers: the first is node 6 with 600
// kN, the last node 1 with 100 kN. Touch-down node 0 and a single segment leave the inner rows
// unmarked.
TEST_F(ProfileTest, OneSegmentOfFiveElements) {
    const auto screen = print({5}, 0, "n\n");
    EXPECT_NE(std::find(screen.begin(), screen.end(), "   Line profile for tension    1234.6 kN"), screen.end());
    EXPECT_NE(std::find(screen.begin(), screen.end(), "   -------------------------------------"), screen.end());
    const auto r = rows(screen);
    ASSERT_EQ(r.size(), 6u);
    // (8.2, 7.2, 7.2, 7.1, 7.2): distance, depth, lateral, tension kN, angle deg
    EXPECT_EQ(r[0], "       0.00  22.00   0.50  600.0  45.00");
    EXPECT_EQ(r[5], "      50.00  12.00   0.50  100.0  45.00 - Anchor");
    for (std::size_t i = 1; i < 5; ++i) EXPECT_EQ(r[i].find(" - "), std::string::npos) << r[i];
}

TEST_F(ProfileTest, SegmentConnectionBeforeTouchDown) {
    // segments of 3 and 4 elements: node 4 is the lowest of the top segment and also the touch-down node
    auto r = rows(print({3, 4}, 4, "n\n"));
    // Row r[m] shows node 8 - m, so r[4] is node 4, where the connection's mark wins over the
    // touch-down's. With the touch-down at node 3 its mark moves to r[5].
    ASSERT_EQ(r.size(), 8u);
    EXPECT_NE(r[4].find(" - Segm. connect."), std::string::npos);
    EXPECT_EQ(r[4].find("Touch-down"), std::string::npos);
    r = rows(print({3, 4}, 3, "n\n"));
    EXPECT_NE(r[5].find(" - Touch-down"), std::string::npos);
    EXPECT_NE(r[7].find(" - Anchor"), std::string::npos);
}

TEST_F(ProfileTest, PausesEveryNineteenLinesOnTheScreen) {
    // 30 rows pause before row 12 (line counter 19), 31 rows again before row 31 (counter 38)
    struct Case { int elements, pauses; };
    // The counter runs 7 ahead of the row number: 30 rows end at 37, short of the second pause,
    // and 31 rows reach 38.
    for (const Case c : {Case{29, 1}, Case{30, 2}}) {
        // The blank lines answer the pauses, with more of them than there are pauses, so the input
        // does not run out.
        const auto screen = print({c.elements}, 0, "\n\n\nn\n", 1);
        int pauses = 0;
        std::size_t first_pause = 0;
        // The count goes up at each prompt found, but the index is stored just for the first.
        for (std::size_t i = 0; i < screen.size(); ++i)
            if (screen[i].find("Press <return> to continue") != std::string::npos && pauses++ == 0) first_pause = i;
        // Rows are 10 m apart from 0 m, which puts row 11 at 100 m.
        EXPECT_EQ(pauses, c.pauses) << c.elements;
        // row 11 (100 m from the fairlead) is the last before the pause
        EXPECT_EQ(screen[first_pause - 1].substr(0, 11), "     100.00") << c.elements;
    }
}

// Each print replaces report_, so the empty report after "n" must be checked before the second
// print. The copy has the same column heading as the screen, which lets rows() read it as well.
TEST_F(ProfileTest, CopyOnTheReportFile) {
    EXPECT_TRUE(print({5}, 0, "n\n").size() > 0);
    EXPECT_TRUE(report_.empty());
    print({5}, 0, "y\n");
    const auto& report = report_;
    const auto r = rows(report);
    ASSERT_EQ(r.size(), 6u);
    EXPECT_EQ(r[5], "      50.00  12.00   0.50  100.0  45.00 - Anchor");
    EXPECT_EQ(std::count(report.begin(), report.end(), "   Line profile for tension    1234.6 kN"), 1);
    // The question about the file belongs to the dialogue and must not end up in the copy.
    EXPECT_EQ(std::count_if(report.begin(), report.end(),
                            [](const std::string& l) { return l.find("Results to file") != std::string::npos; }),
              0);
}

}  // namespace
}  // namespace pelhor

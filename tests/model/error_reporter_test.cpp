#include "model/error_reporter.h"

#include <gtest/gtest.h>

#include "dialogue/switches.h"
#include "model/statpar.h"
#include "test_support.h"

namespace pelhor {
namespace {

using test::CapturedUnit;
using test::ScratchDir;

std::vector<std::string> report(std::string_view name, std::optional<int> number,
                                const std::vector<std::string>& lines, int severity) {
    ScratchDir dir;
    CapturedUnit out(dir, 31);
    PELERR(name, number, lines, severity, 31);
    return out.lines();
}

// The banners are the exact star runs of the error report layout: severity-1 banners and the
// numberless warning begin with 11 stars, severity 2 and the numbered warning with 10; severity 2
// ends with 13, the others with 12.
TEST(PelerrTest, BannersBySeverityAndNumber) {
    struct Case {
        int severity;
        std::optional<int> number;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {1, 4, {"", " *********** ERROR  4 in FILADM ************", " Bad thing", ""}},
        {1, std::nullopt, {"", " *********** ERROR in FILADM ************", " Bad thing", ""}},
        {2, 4, {"", " ********** ERROR in FILADM *************", " Returned from lower level", " Bad thing", ""}},
        {2, std::nullopt,
         {"", " ********** ERROR in FILADM *************", " Returned from lower level", " Bad thing", ""}},
        {3, 12, {"", " ********** WARNING 12 from FILADM ************", " Bad thing", ""}},
        {3, std::nullopt, {"", " *********** WARNING from FILADM ************", " Bad thing", ""}},
        {4, 1, {"PELERR: WRONG ERROR SEVERITY CODE:    4 !", ""}},
        {0, std::nullopt, {"PELERR: WRONG ERROR SEVERITY CODE:    0 !", ""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.severity);
        EXPECT_EQ(report("FILADM", c.number, {"Bad thing"}, c.severity), c.expected);
    }
}

TEST(PelerrTest, NameCutAtFortyCharactersAndLinesTrimmed) {
    const std::string name50 = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwx";
    const std::string line100 = std::string(100, 'x');
    auto out = report(name50 + "   ", std::nullopt, {line100, "   ", "", "last  "}, 1);
    ASSERT_EQ(out.size(), 6u);
    EXPECT_EQ(out[1], " *********** ERROR in " + name50.substr(0, 40) + " ************");
    // a word longer than a line goes on at its 80th character
    EXPECT_EQ(out[2], " " + std::string(79, 'x'));
    EXPECT_EQ(out[3], " " + std::string(21, 'x'));
    EXPECT_EQ(out[4], " last");
    EXPECT_EQ(out[5], "");
}

// A long message goes on over further lines, broken at the last blank that fits, so that the end of
// it (a file name, the system's reason) is not lost.
TEST(PelerrTest, LongLinesGoOnOverFurtherLines) {
    const std::string name(62, 'n');
    const std::string message = "The KORPA file " + name + " could not be written:    608:NO SPACE LEFT ON DEVICE";
    auto out = report("WRKOR6", std::nullopt, {message}, 1);
    ASSERT_EQ(out.size(), 5u);
    EXPECT_EQ(out[2], " The KORPA file " + name);
    EXPECT_EQ(out[3], " could not be written:    608:NO SPACE LEFT ON DEVICE");
    for (const auto& l : out) EXPECT_LE(l.size(), 80u);
    // a line of exactly 79 characters stays one line
    out = report("X", std::nullopt, {std::string(70, 'a') + " bbbbbbbb"}, 3);
    ASSERT_EQ(out.size(), 4u);
    EXPECT_EQ(out[2], " " + std::string(70, 'a') + " bbbbbbbb");
}

TEST(PelerrTest, SeverityOneMakesTheDialogueWaitAndLeaveTheMacroFile) {
    TEPUSW.reset();
    TEPUSSW(SW_WAIT, 0);
    TEPUSSW(SW_REPLAY, 1);
    report("X", std::nullopt, {}, 3);
    EXPECT_EQ(TEPUGSW(SW_WAIT), 0);
    EXPECT_EQ(TEPUGSW(SW_REPLAY), 1);
    report("X", std::nullopt, {}, 4);
    EXPECT_EQ(TEPUGSW(SW_REPLAY), 1);
    report("X", 1, {}, 1);
    EXPECT_EQ(TEPUGSW(SW_WAIT), 1);
    EXPECT_EQ(TEPUGSW(SW_REPLAY), 0);
    TEPUSW.reset();
}

TEST(PelerrTest, NeverSetsTheErrorFlagButErrlinDoes) {
    STATPAR.reset();
    report("X", 1, {"a"}, 1);
    EXPECT_EQ(ERRGET(), 0);
    ScratchDir dir;
    {
        CapturedUnit out(dir, 6);  // ERRLIN and ERRTXT write on the message unit 6
        ERRLIN("ROUTINE", "warning only", 3);
        EXPECT_EQ(ERRGET(), 0);
        const std::vector<std::string> two = {"one", "two"};
        ERRTXT("ROUTINE", two, 1);
        EXPECT_EQ(ERRGET(), 1);
        auto lines = out.lines();
        const std::vector<std::string> expected = {
            "", " *********** WARNING from ROUTINE ************", " warning only", "",
            "", " *********** ERROR in ROUTINE ************", " one", " two", ""};
        EXPECT_EQ(lines, expected);
    }
    units_reset();
    EXPECT_EQ(ERRCLR(), 0);
    EXPECT_EQ(ERRGET(), 0);
    ERRSET();
    EXPECT_EQ(ERRGET(), 1);
    STATPAR.reset();
    TEPUSW.reset();
}

}  // namespace
}  // namespace pelhor

namespace pelhor {
namespace {

TEST(WaitretTest, PausesOnlyWhenWaitingOutsideBatch) {
    {
        test::LineDialogue d("typed ahead\n", 1);
        TEPUSW[SW_WAIT] = 1;
        WAITRET(5, 6, 1);
        EXPECT_TRUE(d.screen().empty());
    }
    {
        test::LineDialogue d("typed ahead\n", 0);
        TEPUSW[SW_WAIT] = 0;
        WAITRET(5, 6, 1);
        EXPECT_TRUE(d.screen().empty());
    }
    {
        test::LineDialogue d("typed ahead\n\n", 0);
        TEPUSW[SW_WAIT] = 1;
        WAITRET(5, 6, 1);
        WAITRET(5, 6, 1);
        WAITRET(5, 6, 0);
        // in line mode the answer is not echoed, so the prompt and the next line share a record
        const std::vector<std::string> expected = {
            " Press <return> to continue     :      The following input ignored:", " typed ahead",
            " Press <return> to continue     : "};
        EXPECT_EQ(d.screen(), expected);
    }
}

TEST(GetfswTest, ReturnsFileAndResultSwitches) {
    TEPUSW.reset();
    TEPUSW[SW_FILE] = 4;
    TEPUSW[SW_RESULT] = 2;
    int ifile = 0, iresu = 0;
    GETFSW(ifile, iresu);
    EXPECT_EQ(ifile, 4);
    EXPECT_EQ(iresu, 2);
    TEPUSW.reset();
}

}  // namespace
}  // namespace pelhor

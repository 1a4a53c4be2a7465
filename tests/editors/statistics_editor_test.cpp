// SET STATISTICAL PARAMETERS driven by scripted answers: the duration in minutes, the Rayleigh
// switches, the kind of maximum and the quantile, checked against the state vector and the screen.
#include "editors/statistics_editor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../model/test_support.h"
#include "model/statpar.h"

namespace pelhor {
namespace {

class StatisticsEditorTest : public ::testing::Test {
protected:
    void SetUp() override {
        STATPAR.reset();
        duration_ = 10800.0f;
    }
    void TearDown() override { STATPAR.reset(); }
    std::vector<std::string> edit(const std::string& answers, int batch = 1) {
        test::LineDialogue dialogue(answers, batch);
        MODSTA(STATPAR.ISTATE, STATPAR.QUANTILE, duration_);
        return dialogue.screen();
    }
    float duration_ = 10800.0f;
};

TEST_F(StatisticsEditorTest, DurationIsAskedInMinutes) {
    // 10 800 s at start are offered as 180 minutes; 60 minutes are 3600 s
    const auto screen = edit("1\n60\n0\n");
    EXPECT_FLOAT_EQ(duration_, 3600.0f);
    EXPECT_TRUE(test::has_line_starting(screen, " Duration short-term stat. (min)")) << screen.size();
    bool offered = false;
    for (const auto& l : screen)
        if (l.find("Duration short-term stat. (min)") != std::string::npos && l.find("0.180000E+03") != std::string::npos)
            offered = true;
    EXPECT_TRUE(offered);
    // a kept answer keeps the duration; 0 and 1201 minutes are refused
    edit("1\n/\n0\n");
    EXPECT_FLOAT_EQ(duration_, 3600.0f);
    edit("1\n0\n1201\n1200\n0\n", 0);
    EXPECT_FLOAT_EQ(duration_, 72000.0f);
}

TEST_F(StatisticsEditorTest, QuantileAloneKeepsTheKindOfMaximum) {
    edit("7\n0.95\n0\n");
    EXPECT_FLOAT_EQ(STATPAR.QUANTILE, 0.95f);
    EXPECT_EQ(STATPAR.ISTATE(IEXTYP), 0);
    // outside 0.1..0.999: refused, asked again
    edit("7\n1\n0.05\n0.999\n0\n", 0);
    EXPECT_FLOAT_EQ(STATPAR.QUANTILE, 0.999f);
}

TEST_F(StatisticsEditorTest, KindOfMaximum) {
    struct Case { const char* answers; int kind; const char* line; };
    const Case cases[] = {{"6\n0\n", 2, " MAXIMA will be based on the0.900 quantile"},
                          {"5\n0\n", 1, " Most probable maxima will be calculated"},
                          {"6\n4\n0\n", 0, " Expected maxima will be calculated"}};
    for (const auto& c : cases) {
        STATPAR.reset();
        const auto screen = edit(c.answers);
        EXPECT_EQ(STATPAR.ISTATE(IEXTYP), c.kind) << c.answers;
        EXPECT_TRUE(test::has_line_ending(screen, c.line)) << c.answers;
    }
    // the next call reports the quantile of kind 2
    STATPAR.ISTATE(IEXTYP) = 2;
    STATPAR.QUANTILE = 0.85f;
    EXPECT_TRUE(test::has_line(edit("0\n"), " Present quantile value:  0.9"));
}

TEST_F(StatisticsEditorTest, RayleighSwitchesAreReportedByTheNextCall) {
    auto screen = edit("2\ny\n3\ny\n0\n");
    EXPECT_EQ(STATPAR.ISTATE(IRAYLF), 1);
    EXPECT_EQ(STATPAR.ISTATE(IRAYWF), 1);
    EXPECT_TRUE(test::has_line(screen, " At present, NON-Rayleigh distr. LF MOTIONS are calculated"));
    screen = edit("3\nn\n0\n");
    EXPECT_TRUE(test::has_line(screen, " At present, Rayleigh distr. LF MOTIONS are calculated"));
    EXPECT_TRUE(test::has_line(screen, " At present, Rayleigh distr. WF TENSIONS are calculated"));
    EXPECT_EQ(STATPAR.ISTATE(IRAYLF), 1);
    EXPECT_EQ(STATPAR.ISTATE(IRAYWF), 0);
    // nothing but elements 12 to 14 changes
    for (int e = 1; e <= 11; ++e) EXPECT_EQ(STATPAR.ISTATE(e), e == IATA ? -1 : 0) << e;
}

}  // namespace
}  // namespace pelhor

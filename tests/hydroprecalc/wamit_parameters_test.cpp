// The WAMIT run parameters from the output file: values, density units, a depth WAMIT does not give,
// and the failures with their lines and statuses.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "../model/test_support.h"
#include "hydroprecalc/wamit_parameters.h"
#include "services/units.h"

namespace pelhor {
namespace {

using test::has_line;

// The tests check that this unit is closed again after success and after failure, since the next
// read uses the same number.
constexpr int parameter_unit = 54;
constexpr int message_unit = 6;

// Each test writes a small output file into the dialogue's directory, runs WAMPAR on it and then
// looks at the status, the parameters and the captured screen. Parameters and screen lines carry
// over from one read to the next within a test unless restart() is called.
class WamparTest : public ::testing::Test {
protected:
    // The dialogue must exist before the first read, which takes its directory from it.
    void SetUp() override { dialogue_.emplace(""); }
    // Writes the file (unless text is empty), reads it; returns the status.
    int read(const std::string& text, const std::string& name = "barge.out") {
        // Kept in a member because the message about a missing file quotes the full path.
        path_ = dialogue_->dir().file(name);
        if (!text.empty()) test::write_file(path_, text);
        // 99 is neither of the expected statuses 0 and 1, so a status that WAMPAR leaves unset
        // shows up.
        int status = 99;
        WAMPAR(parameter_unit, path_, wamit_, message_unit, status);
        return status;
    }
    std::vector<std::string> screen() {
        auto lines = dialogue_->screen();
        // Trailing blanks are dropped so that expected lines can be written without their padding.
        for (auto& l : lines)
            while (!l.empty() && l.back() == ' ') l.pop_back();
        return lines;
    }
    // Gives a table case a new dialogue and default parameters, so that neither a line nor a value
    // from the case before can satisfy its checks. The old dialogue is gone before the new one is
    // built.
    void restart() {
        dialogue_.reset();
        dialogue_.emplace("");
        wamit_ = WamitParameters{};
    }

    std::optional<test::LineDialogue> dialogue_;
    std::string path_;
    WamitParameters wamit_;
};

// Depth and density are passed as text so that a test can also put a word in place of a number.
// Each line with values holds two labelled parameters.
std::string parameters(const std::string& depth, const std::string& density) {
    return " Some header line\n\n Gravity:     9.80665                Length scale:        1.00000\n"
           " Water depth:  " + depth + "          Water density:      " + density + "\n";
}

TEST_F(WamparTest, ValuesOfTheOutputFile) {
    ASSERT_EQ(read(parameters("250.0", "1.025")), 0);
    EXPECT_FLOAT_EQ(wamit_.gravity, 9.80665f);
    EXPECT_FLOAT_EQ(wamit_.length_scale, 1.0f);
    EXPECT_FLOAT_EQ(wamit_.depth, 250.0f);
    EXPECT_FLOAT_EQ(wamit_.density, 1025.0f);
    EXPECT_FALSE(unit_is_open(parameter_unit));
}

TEST_F(WamparTest, DensityUnits) {
    // below 100 the density is in t/m3
    struct Case { const char* given; float density; };
    // The last two cases lie on either side of the limit: 99.9 is multiplied by 1000, while 100.0
    // itself is already taken as kg/m3.
    const Case cases[] = {{"1.025", 1025.0f}, {"1025.0", 1025.0f}, {"99.9", 99900.0f}, {"100.0", 100.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.given);
        restart();
        ASSERT_EQ(read(parameters("250.0", c.given)), 0);
        EXPECT_FLOAT_EQ(wamit_.density, c.density);
    }
}

TEST_F(WamparTest, DepthNotGiven) {
    // The preset 77 shows that the 1000 comes from this read and that an old depth does not
    // survive. The density behind the unreadable depth on the same line must still be found.
    wamit_.depth = 77.0f;
    ASSERT_EQ(read(parameters("infinite", "1.025")), 0);
    EXPECT_FLOAT_EQ(wamit_.depth, 1000.0f);
    EXPECT_FLOAT_EQ(wamit_.density, 1025.0f);
}

TEST_F(WamparTest, MissingFile) {
    EXPECT_EQ(read("", "nowhere.out"), 1);
    const auto lines = screen();
    EXPECT_TRUE(has_line(lines, "   ***  Error return from routine WAMPAR  ***"));
    EXPECT_TRUE(has_line(lines, " *** ERROR **"));
    EXPECT_TRUE(has_line(lines, "  CANNOT OPEN FILE " + path_));
}

TEST_F(WamparTest, Failures) {
    // every parameter the scaling needs must be read in this call: else status 1 after the lines
    struct Case {
        const char* what;
        std::string text;
        std::string line;
    };
    // All cases end with status 1, so the expected line is what tells the failures apart. 1.0E39
    // is a well-formed number but exceeds the largest float, about 3.4E38.
    const Case cases[] = {
        {"no gravity line", " Some header\n Water density: 1.025\n", "   End of file reached"},
        {"no length scale", " Gravity: 9.81\n Water depth: 100.0  Water density: 1.025\n",
         "   ***  Text: <Length scale> not found"},
        {"no density", " Gravity: 9.81  Length scale: 1.0\n Water depth: 100.0\n", "   ***  Text: <Water density> not found"},
        {"gravity not a number", " Gravity: high  Length scale: 1.0\n Water depth: 100.0  Water density: 1.025\n",
         "   ***  Error in reading parameter GRAV"},
        {"density not a number", " Gravity: 9.81  Length scale: 1.0\n Water depth: 100.0  Water density: sea\n",
         "   ***  Error in reading parameter RHOW"},
        // beyond single precision: every value scaled by it would become infinite (or zero)
        {"length scale too large", " Gravity: 9.81  Length scale: 1.0E39\n Water depth: 100.0  Water density: 1.025\n",
         "   ***  Error in reading parameter RLPP"},
        {"no density value", " Gravity: 9.81  Length scale: 1.0\n Water depth: 100.0  Water density:\n",
         "   ***  No value given for parameter RHOW"},
        {"end after gravity", " Gravity: 9.81  Length scale: 1.0\n", "        1 lines read"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        restart();
        EXPECT_EQ(read(c.text), 1);
        const auto lines = screen();
        EXPECT_TRUE(has_line(lines, c.line));
        EXPECT_TRUE(has_line(lines, "   ***  Error return from routine WAMPAR  ***"));
        EXPECT_FALSE(unit_is_open(parameter_unit));
    }
}

TEST_F(WamparTest, EachCallCountsItsOwnLines) {
    EXPECT_EQ(read(" a\n b\n c\n"), 1);
    // No restart in between, so both reports stay on one screen. A line counter carried over from
    // the first call would report 6 here, and the text with 3 would appear only once.
    EXPECT_EQ(read(" a\n b\n c\n"), 1);
    const auto lines = screen();
    EXPECT_EQ(test::count_of(lines, "        3 lines read"), 2);
}

}  // namespace
}  // namespace pelhor

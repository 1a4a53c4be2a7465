// KORPA file rules: the value lists over consecutive identifier records (READ5) and their failures.
#include <gtest/gtest.h>

#include <vector>

#include "reader_fixture.h"
#include "vesseldata/korpa_file.h"

namespace pelhor {
namespace {

using test::has_line;
using test::lines_of;

class Read5Test : public test::ReaderTest {
protected:
    // Opens `text`, reads the count record 30100 (as its caller does) and then the list of n values.
    int read(const std::string& text, int n, const std::string& name = "WF-frequencies") {
        open(text);
        std::string line;
        korpa::read_line(test::vessel_unit, line);
        values_.assign(static_cast<std::size_t>(n), -7.0f);
        int ierr = 99;
        READ5(values_, 30100, name, test::vessel_unit, test::message_unit, ierr);
        return ierr;
    }
    std::vector<float> values_;
};

TEST_F(Read5Test, TwelveValuesOverThreeRecords) {
    const int ierr = read(lines_of({"30100   12", "30101 1 2 3 4 5", "30102 6 7 8 9 10", "30103 11 12", "30200 3"}), 12);
    EXPECT_EQ(ierr, 0);
    for (int i = 0; i < 12; ++i) EXPECT_EQ(values_[static_cast<std::size_t>(i)], static_cast<float>(i + 1));
    // the next record is left for the caller
    std::string line;
    korpa::read_line(test::vessel_unit, line);
    EXPECT_EQ(line.substr(0, 7), "30200 3");
}

TEST_F(Read5Test, NoValuesReadsNothing) {
    EXPECT_EQ(read(lines_of({"30100 0", "30200 3"}), 0), 0);
    std::string line;
    korpa::read_line(test::vessel_unit, line);
    EXPECT_EQ(line.substr(0, 5), "30200");
}

TEST_F(Read5Test, Failures) {
    struct Case {
        std::string text;
        std::string name;
        std::string message;  // the report line, with the leading blank of the reporter
    };
    const std::string long_name = "WF-directions of the seventh vessel in the list";
    const Case cases[] = {
        {lines_of({"30100 12", "30101 1 2 3 4 5", "30103 6 7 8 9 10", "30103 11 12"}), "WF-frequencies",
         " ERROR wrong identifier - Expected 30102 got 30103"},
        {lines_of({"30100 12", "30101 1 2 3 4 5", "30102 6 7"}), long_name,
         // the name cut to 30 characters; the reporter keeps 79 of the 80-character line
         " Unexpected end of KORPA-file encountered& reading WF-directions of the seventh"},
        {lines_of({"30100 12", "30101 1 2 x 4 5"}), "WF-frequencies", " ERROR reading KORPA-file, IOSTAT:    59"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        EXPECT_EQ(read(c.text, 12, c.name), -1);
        const auto lines = screen();
        EXPECT_TRUE(has_line(lines, " *********** ERROR in READ5 ************")) << lines.size();
        EXPECT_TRUE(has_line(lines, c.message));
        restart();
    }
}

TEST_F(Read5Test, ValuesOfTheFailingRecordAreStored) {
    read(lines_of({"30100 12", "30101 1 2 3 4 5", "30103 6 7 8 9 10", "30103 11 12"}), 12);
    EXPECT_EQ(values_[5], 6.0f);
    EXPECT_EQ(values_[9], 10.0f);
    EXPECT_EQ(values_[10], -7.0f);
}

}  // namespace
}  // namespace pelhor

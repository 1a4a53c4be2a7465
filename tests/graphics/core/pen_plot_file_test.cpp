// The pen-plot file writer: items of three reals running on across records of 200 words, the end of a
// plot (zero padding, two end records, the step back before the second) and the irregular starts.
// Expected records are built by hand from the item table.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../../model/test_support.h"
#include "../graphics_test_support.h"
#include "graphics/core/pen_plot_file.h"
#include "services/program.h"
#include "services/units.h"

namespace pelhor {
namespace {

using Record = std::vector<float>;

// A record of 200 words: the given words first, zeros after.
Record record_of(std::vector<float> words) {
    words.resize(200, 0.0f);
    return words;
}

Record end_record() {
    Record r(200);
    for (int k = 0; k < 200; ++k) r[static_cast<std::size_t>(k)] = -static_cast<float>(k + 1);
    return r;
}

class PenPlotFile : public ::testing::Test {
protected:
    void SetUp() override {
        units_reset();
        pen_plot_file_reset();
        open_unit(13, "plot13.dat");
    }
    void TearDown() override {
        unit_close(13);
        unit_close(14);
        pen_plot_file_reset();
        units_reset();
    }
    void open_unit(int unit, const std::string& name) {
        UnitOpen spec;
        spec.file = dir_.file(name);
        spec.status = "REPLACE";
        spec.form = "UNFORMATTED";
        ASSERT_EQ(unit_open(unit, spec), 0);
    }
    // Closes the unit and reads its records back as reals.
    std::vector<Record> records(int unit, const std::string& name) {
        unit_close(unit);
        return graphics_test::read_pen_plot_file(dir_.file(name));
    }
    test::ScratchDir dir_;
};

TEST_F(PenPlotFile, StartAloneGivesOneRecordAndTheEndRecords) {
    PLOTS(0, 0.0f, 13);
    PLTMOV(0.0f, 0.0f, 999);
    const auto r = records(13, "plot13.dat");
    ASSERT_EQ(r.size(), 3u);
    EXPECT_EQ(r[0], record_of({0, 13, 6, 0, 0, 999}));
    EXPECT_EQ(r[1], end_record());
    EXPECT_EQ(r[2], end_record());
}

// After the end the file stands before the second end record: a start on the same unit is ignored and
// the next items replace that record, followed by their own end records.
TEST_F(PenPlotFile, ItemsAfterTheEndReplaceTheSecondEndRecord) {
    PLOTS(0, 0.0f, -13);
    PLTMOV(1.5f, 2.5f, 3);
    PLTMOV(0.0f, 0.0f, 999);
    PLOTS(0, 0.0f, 13);
    PLTPEN(4);
    PLTFRM();
    PLTMOV(0.0f, 0.0f, 999);
    const auto r = records(13, "plot13.dat");
    ASSERT_EQ(r.size(), 5u);
    EXPECT_EQ(r[0], record_of({0, -13, 6, 1.5f, 2.5f, 3, 0, 0, 999}));
    EXPECT_EQ(r[1], end_record());
    EXPECT_EQ(r[2], record_of({4, 0, 12, 0, 0, 16, 0, 0, 999}));
    EXPECT_EQ(r[3], end_record());
    EXPECT_EQ(r[4], end_record());
}

// The start item and 65 moves fill words 1-198; the next item's x and y end the record and its code
// begins the next one.
TEST_F(PenPlotFile, AnItemStraddlesTheRecordEnd) {
    PLOTS(0, 0.0f, 13);
    for (int k = 0; k < 65; ++k) PLTMOV(static_cast<float>(k), 1.0f, 2);
    PLTMOV(7.0f, 8.0f, 3);
    PLTMOV(9.0f, 10.0f, 999);
    const auto r = records(13, "plot13.dat");
    ASSERT_EQ(r.size(), 4u);
    EXPECT_EQ(r[0][3], 0.0f);
    EXPECT_EQ(r[0][195], 64.0f);
    EXPECT_EQ(r[0][198], 7.0f);
    EXPECT_EQ(r[0][199], 8.0f);
    EXPECT_EQ(r[1], record_of({3, 9, 10, 999}));
    EXPECT_EQ(r[2], end_record());
}

// 200 items fill three records exactly: the end writes no record of padding alone.
TEST_F(PenPlotFile, AnEndFillingTheRecordAddsNoEmptyRecord) {
    PLOTS(0, 0.0f, 13);
    for (int k = 0; k < 198; ++k) PLTMOV(1.0f, 1.0f, 2);
    PLTMOV(5.0f, 6.0f, 999);
    const auto r = records(13, "plot13.dat");
    ASSERT_EQ(r.size(), 5u);
    EXPECT_EQ(r[2][197], 5.0f);
    EXPECT_EQ(r[2][199], 999.0f);
    EXPECT_EQ(r[3], end_record());
}

TEST_F(PenPlotFile, StartsWhileAPlotIsOpen) {
    test::CapturedUnit out(dir_, standard_output_unit(), "listing.txt");
    open_unit(14, "plot14.dat");
    PLOTS(0, 0.0f, 13);
    PLTPEN(2);
    PLOTS(0, 0.0f, 13);  // the same unit: nothing happens
    PLOTS(0, 0.0f, 14);  // another unit: the plot on 13 ends first
    PLTMOV(0.0f, 0.0f, 999);
    const auto lines = out.lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], " **IRREGULAR OPEN CALL ENCOUNTERED TO PLOT FILE:   14");
    const auto r13 = records(13, "plot13.dat");
    ASSERT_EQ(r13.size(), 3u);
    EXPECT_EQ(r13[0], record_of({0, 13, 6, 2, 0, 12, 0, 0, 999}));
    const auto r14 = records(14, "plot14.dat");
    ASSERT_EQ(r14.size(), 3u);
    EXPECT_EQ(r14[0], record_of({0, 14, 6, 0, 0, 999}));
}

}  // namespace
}  // namespace pelhor

/*
 * Checks the reader of slender-member files by feeding it short texts through a real numbered
 * unit. Each case writes its text to a scratch file, reads it into a new model, then compares
 * either the counts and record fields or the exact refusal message.
 */
#include "hydroprecalc/element_file.h"

#include <gtest/gtest.h>

#include <string>

#include "hydro_fixture.h"

namespace pelhor {
namespace {

using test::ScratchDir;

constexpr int unit = 10;

int read_text(const std::string& text, SlenderModel& model, std::string& message) {
    ScratchDir dir;
    test::write_file(dir.file("wam.inp"), text);
    UnitOpen spec;
    spec.file = dir.file("wam.inp");
    spec.status = "OLD";
    // A failed open is recorded but does not stop the helper, so the read below still runs.
    EXPECT_EQ(unit_open(unit, spec), 0);
    const int status = read_slender_members(unit, model, message);
    // The unit is closed on failed reads too, since every case opens the same number again.
    unit_close(unit);
    return status;
}

TEST(ElementFile, ReadsCountsReferenceHeightAndRecordsOverLines) {
    struct Case {
        const char* text;
        int np, nc, ni;
        float zref;
    };
    const Case cases[] = {
        {"0 0 0\n-2.5\n", 0, 0, 0, -2.5f},
        // numbers after the counts are ignored; z_ref comes from the next line
        {"0, 0, 0, 7 8 9\n1.5 4\n", 0, 0, 0, 1.5f},
        // a pontoon record over two lines, then a column and an inclined column
        {"1 1 1\n0\n-18 -40 -30 40 -30\n1 2 10 8\n30 30 -18 10 1 12\n1 2 -10 3 4 -2 0.5 99 2 77\n", 1, 1, 1, 0.0f},
        // negative counts mean no records
        {"-1 0 -3\n4\n", 0, 0, 0, 4.0f},
    };
    for (const auto& c : cases) {
        SlenderModel model;
        std::string message;
        ASSERT_EQ(read_text(c.text, model, message), 0) << c.text << message;
        EXPECT_EQ(model.npontoon, c.np);
        EXPECT_EQ(model.ncolumn, c.nc);
        EXPECT_EQ(model.ninclined, c.ni);
        EXPECT_EQ(model.zref, c.zref);
        if (c.np == 1) {
            // The first index is the field, the second the member, both from 1. The nine values
            // span two lines of text, so field 6 is the 1 that opens the second line.
            const float pontoon[] = {-18, -40, -30, 40, -30, 1, 2, 10, 8};
            for (int f = 1; f <= 9; ++f) EXPECT_EQ(model.pontoon(f, 1), pontoon[f - 1]);
            EXPECT_EQ(model.column(3, 1), -18.0f);
            EXPECT_EQ(model.column(6, 1), 12.0f);
            EXPECT_EQ(model.inclined(9, 1), 2.0f);
            // The second pontoon slot, for which the file has no record, stays zero.
            EXPECT_EQ(model.pontoon(1, 2), 0.0f);
        }
    }
}

TEST(ElementFile, RefusesTooManyMembersAndBrokenFiles) {
    struct Case {
        const char* text;
        const char* message;
    };
    // The counts 21, 17 and 51 are each one past their limit.
    const Case cases[] = {
        {"21 0 0\n0\n", "has 21 pontoons; at most 20 are allowed"},
        {"0 17 0\n0\n", "has 17 columns; at most 16 are allowed"},
        {"0 0 51\n0\n", "has 51 inclined columns; at most 50 are allowed"},
        {"1 0 0\n0\n1 2 3 4\n", "ends before all its numbers were read"},
        {"0 0\n", "ends before all its numbers were read"},
        {"0 0 0\nabc\n", "holds a word that is not a number"},
        {"1.5 0 0\n0\n", "holds a member count that is not a whole number"},
    };
    for (const auto& c : cases) {
        SlenderModel model;
        std::string message;
        EXPECT_EQ(read_text(c.text, model, message), -1) << c.text;
        EXPECT_EQ(message, c.message);
        // Counts accepted before the failure must not remain: "1 0 0" is valid, but its pontoon
        // record stops after four of nine numbers.
        EXPECT_EQ(model.npontoon + model.ncolumn + model.ninclined, 0);
    }
}

}  // namespace
}  // namespace pelhor

#include "model/long_term_store.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "services/text.h"
#include "test_support.h"

namespace pelhor {
namespace {

// The response file names are relative: the tests run in the dialogue's scratch folder.
using test::InFolder;

void store(const std::vector<float>& values) {
    LTS_DAT.count = 0;
    for (std::size_t i = 0; i < values.size(); ++i) {
        LTS_DAT.values[i] = values[i];
        LTS_DAT.names[i] = fixed("Item " + std::to_string(i + 1), 64);
        ++LTS_DAT.count;
    }
}

// Ten values at 4 per record give records of 4, 4 and 2 G13.6 fields behind one blank. Expected
// fields by hand: 1.5 -> "  1.50000    ", 0.25 -> " 0.250000    ", 250 -> "  250.000    ",
// -3 -> " -3.00000    ", 1234567 -> " 0.123457E+07", 0 -> "  0.00000    ".
TEST(LtsStoreTest, BlocksOfG13FieldsAndOneIdentificationFile) {
    test::LineDialogue d("/\n4\n/\nOTHER.DAT\n/\n/\n");
    InFolder here(d.dir().path());
    LTS_DAT.reset();
    store({1.5f, 0.25f, 250.0f, -3.0f, 1234567.0f, 0.0f, 1.5f, 0.25f, 250.0f, -3.0f});
    LTS_STORE(6, 16, 17);
    EXPECT_EQ(LTS_DAT.count, 0);
    EXPECT_EQ(LTS_DAT.values[0], 0.0f);
    EXPECT_EQ(LTS_DAT.response_open, 1);
    EXPECT_EQ(LTS_DAT.id_written, 1);
    // a second block: the file opened first is kept whatever the new answer
    store({1.5f, 0.25f});
    LTS_STORE(6, 16, 17);
    unit_close(16);

    const std::string a = "  1.50000    ", b = " 0.250000    ", c = "  250.000    ", m = " -3.00000    ",
                      e = " 0.123457E+07", z = "  0.00000    ";
    const std::vector<std::string> records = {" " + a + b + c + m, " " + e + z + a + b, " " + c + m, " " + a + b};
    EXPECT_EQ(test::read_lines(d.dir().file("RES.DAT")), records);
    EXPECT_FALSE(std::filesystem::exists(d.dir().file("OTHER.DAT")));

    const auto ids = test::read_lines(d.dir().file("ID_RES.DAT"));
    ASSERT_EQ(ids.size(), 10u);
    EXPECT_EQ(ids[0], "    1  " + fixed("Item 1", 64));
    EXPECT_EQ(ids[9], "   10  " + fixed("Item 10", 64));
    const auto screen = d.screen();
    int asked = 0;
    for (const auto& l : screen) asked += l.find("File for identification of stored data") != std::string::npos;
    EXPECT_EQ(asked, 2);
    LTS_DAT.reset();
}

// A response file that cannot be opened: the two error lines of the store after the report of the
// file administration; the store keeps its values and no identification file is written.
TEST(LtsStoreTest, ResponseFileThatCannotBeOpenedKeepsTheStore) {
    test::LineDialogue d("nodir/R.DAT\n");
    InFolder here(d.dir().path());
    LTS_DAT.reset();
    store({1.0f, 2.0f, 3.0f});
    LTS_STORE(6, 16, 17);
    EXPECT_EQ(LTS_DAT.count, 3);
    EXPECT_EQ(LTS_DAT.values[2], 3.0f);
    EXPECT_EQ(LTS_DAT.response_open, 0);
    EXPECT_EQ(LTS_DAT.id_written, 0);
    const auto screen = d.screen();
    int at = -1;
    for (std::size_t i = 0; i < screen.size(); ++i)
        if (screen[i] == " *** ERROR *** in routine LTS_STORE") at = static_cast<int>(i);
    ASSERT_GE(at, 1);
    EXPECT_EQ(screen[static_cast<std::size_t>(at - 1)], "");
    ASSERT_GT(screen.size(), static_cast<std::size_t>(at + 1));
    EXPECT_EQ(screen[static_cast<std::size_t>(at + 1)], " Opening of file: nodir/R.DAT failed");
    EXPECT_TRUE(test::has_line(screen, " Error opening file - confer operative system manuals"));
    EXPECT_FALSE(std::filesystem::exists(d.dir().file("ID_nodir/R.DAT")));
    LTS_DAT.reset();
}

// The response file's whole name is taken (the question once cut it to 16 characters and wrote
// another file); a name too long for its identification file "ID_" and the name is refused with a
// message, and a block that cannot be written (a full disk) fails the store, which keeps its values.
TEST(LtsStoreTest, LongNamesAndFailedWrites) {
    {
        test::LineDialogue d("responses_written.dat\n/\n/\n");
        InFolder here(d.dir().path());
        LTS_DAT.reset();
        store({1.5f});
        EXPECT_EQ(LTS_STORE(6, 16, 17), 0);
        unit_close(16);
        EXPECT_EQ(test::read_lines(d.dir().file("responses_written.dat")).size(), 1u);
        EXPECT_TRUE(std::filesystem::exists(d.dir().file("ID_responses_written.dat")));
        EXPECT_FALSE(std::filesystem::exists(d.dir().file("responses_writt")));
        LTS_DAT.reset();
    }
    {
        const std::string name(68, 'r');
        test::LineDialogue d(name + "\n");
        InFolder here(d.dir().path());
        LTS_DAT.reset();
        store({1.5f});
        EXPECT_EQ(LTS_STORE(6, 16, 17), -1);
        EXPECT_EQ(LTS_DAT.count, 1);
        EXPECT_TRUE(test::has_line(d.screen(), " The name of the response file is longer than 67 characters"));
        EXPECT_FALSE(std::filesystem::exists(d.dir().file(name)));
        LTS_DAT.reset();
    }
    {
        test::LineDialogue d("FULL.DAT\n/\n");
        InFolder here(d.dir().path());
        std::filesystem::create_symlink("/dev/full", d.dir().file("FULL.DAT"));
        LTS_DAT.reset();
        store({1.5f, 2.5f});
        EXPECT_EQ(LTS_STORE(6, 16, 17), -1);
        unit_close(16);
        EXPECT_EQ(LTS_DAT.count, 2);
        EXPECT_TRUE(test::has_line(d.screen(), " Writing of file: FULL.DAT failed:    608:NO SPACE LEFT ON DEVICE"));
        LTS_DAT.reset();
    }
}

TEST(LtsPickTest, OffersOnlyTheRoomLeftAndNothingOutsideLongTerm) {
    const std::vector<float> values(10, 7.0f);
    std::vector<std::string> names;
    for (int i = 1; i <= 10; ++i) names.push_back(fixed("Result " + std::to_string(i), 64));
    {
        test::LineDialogue d("1\n");
        LTS_DAT.reset();
        int status = 5;
        LTS_PICK(values, names, status);
        EXPECT_EQ(status, 0);
        EXPECT_EQ(LTS_DAT.count, 0);
        EXPECT_TRUE(d.screen().empty());
    }
    {
        // 1995 values stored: only the first 5 items are offered; item 7 is not one of them
        test::LineDialogue d("2\n5\n0\n");
        LTS_DAT.reset();
        LTS_DAT.longterm = 1;
        LTS_DAT.count = 1995;
        int status = 5;
        LTS_PICK(values, names, status);
        EXPECT_EQ(status, 0);
        EXPECT_EQ(LTS_DAT.count, 1997);
        EXPECT_EQ(LTS_DAT.names[1995], fixed("Result 2", 64));
        EXPECT_EQ(LTS_DAT.names[1996], fixed("Result 5", 64));
        const auto screen = d.screen();
        EXPECT_TRUE(test::has_line(screen, " I      5 : Result 5"));
        EXPECT_FALSE(test::has_line(screen, " I      6 : Result 6"));
    }
    {
        // the user picks more than there was room for: the store stops at 2000
        test::LineDialogue d("1\n1\n1\n0\n");
        LTS_DAT.reset();
        LTS_DAT.longterm = 1;
        LTS_DAT.count = 1998;
        int status = 0;
        LTS_PICK(values, names, status);
        EXPECT_EQ(status, -1);
        EXPECT_EQ(LTS_DAT.count, 2000);
        LTS_DAT.count = 2000;
        LTS_PICK(values, names, status);
        EXPECT_EQ(status, -1);
    }
    LTS_DAT.reset();
}

}  // namespace
}  // namespace pelhor

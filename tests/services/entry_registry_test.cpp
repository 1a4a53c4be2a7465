#include "services/entry_registry.h"

#include <gtest/gtest.h>

#include <string>

namespace pelhor {
namespace {

int calls_a = 0, calls_b = 0;
void routine_a() { ++calls_a; }
void routine_b() { ++calls_b; }

class EntryRegistryTest : public ::testing::Test {
protected:
    void SetUp() override {
        reset_entry_registry();
        calls_a = calls_b = 0;
    }
    void TearDown() override { reset_entry_registry(); }
};

TEST_F(EntryRegistryTest, RegisteredAddressIsFoundAndCalled) {
    int status = -1;
    REGENT(&routine_a, "AppMain", 7, status);
    EXPECT_EQ(status, 0);
    ASSERT_EQ(registered_entry("AppMain"), &routine_a);
    registered_entry("AppMain")();
    EXPECT_EQ(calls_a, 1);
    EXPECT_EQ(registered_entry("Other"), nullptr);
}

// The name is matched regardless of case: a second registration replaces the address, no new entry.
TEST_F(EntryRegistryTest, SameNameInOtherCaseReplacesTheAddress) {
    int status = -1;
    REGENT(&routine_a, "AppMain", 7, status);
    REGENT(&routine_b, "appmain", 7, status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(registered_entry_count(), 1);
    EXPECT_EQ(registered_entry("APPMAIN"), &routine_b);
}

// Only the given length of the field counts, without its trailing blanks.
TEST_F(EntryRegistryTest, NameIsTheFieldWithoutTrailingBlanks) {
    int status = -1;
    REGENT(&routine_a, "AppMainXYZ", 7, status);
    EXPECT_EQ(registered_entry("AppMain"), &routine_a);
    REGENT(&routine_b, "Other     ", 10, status);
    EXPECT_EQ(registered_entry("Other"), &routine_b);
    EXPECT_EQ(registered_entry_count(), 2);
}

TEST_F(EntryRegistryTest, EmptyNameIsRefused) {
    int status = -1;
    REGENT(&routine_a, "", 0, status);
    EXPECT_EQ(status, 1);
    EXPECT_EQ(registered_entry_count(), 0);
}

// Names are compared on their first 95 characters when case does not count.
TEST_F(EntryRegistryTest, LongNamesMatchOnTheirFirst95Characters) {
    const std::string a = std::string(95, 'N') + "A", b = std::string(95, 'n') + "B";
    int status = -1;
    REGENT(&routine_a, a, static_cast<int>(a.size()), status);
    EXPECT_EQ(registered_entry(b), &routine_a);
}

// Twelve version routines: VERSION_0 … VERSION_9, then VERSION_10 and VERSION_11.
TEST_F(EntryRegistryTest, VersionNamesAreNumberedFromZero) {
    for (int i = 0; i < 12; ++i) REGVRS(i % 2 == 0 ? &routine_a : &routine_b);
    EXPECT_EQ(next_version_number(), 12);
    EXPECT_EQ(registered_entry_count(), 12);
    EXPECT_EQ(registered_entry("VERSION_0"), &routine_a);
    EXPECT_EQ(registered_entry("VERSION_9"), &routine_b);
    EXPECT_EQ(registered_entry("VERSION_10"), &routine_a);
    EXPECT_EQ(registered_entry("VERSION_11"), &routine_b);
    EXPECT_EQ(registered_entry("VERSION_12"), nullptr);
}

}  // namespace
}  // namespace pelhor

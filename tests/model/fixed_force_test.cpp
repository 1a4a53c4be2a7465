#include "model/fixed_force.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "dialogue/switches.h"
#include "model/error_reporter.h"
#include "model/io_units.h"
#include "model/statpar.h"
#include "services/units.h"
#include "test_support.h"

namespace pelhor {
namespace {

class FixedForceTest : public ::testing::Test {
protected:
    void SetUp() override {
        FIXEDFORCE_DAT.reset();
        STATPAR.reset();
        TEPUSW.reset();
        IOUNITS.reset();
        capture_ = std::make_unique<test::CapturedUnit>(dir_, 31);
        IOUNITS.message = 31;  // ERRLIN reports on the message unit
    }
    void TearDown() override {
        capture_.reset();
        IOUNITS.reset();
        TEPUSW.reset();
        STATPAR.reset();
    }
    std::vector<std::string> messages() { return capture_->lines(); }

    test::ScratchDir dir_;
    std::unique_ptr<test::CapturedUnit> capture_;
};

TEST_F(FixedForceTest, ShortFormsKeepTheComponentsTheyDoNotAddress) {
    set_fixedforce(std::array<float, 6>{1, 2, 3, 4, 5, 6}, std::array<float, 3>{7, 8, 9});
    // a 3-component load writes surge, sway and yaw moment; heave, roll and pitch stay
    set_fixedforce(std::array<float, 3>{100000, 0, 5000000}, {});
    std::array<float, 6> load{};
    std::array<float, 3> point{};
    get_fixedforce(load, point);
    EXPECT_EQ(load, (std::array<float, 6>{100000, 0, 3, 4, 5, 5000000}));
    // a 2-coordinate point leaves z
    set_fixedforce({}, std::array<float, 2>{-1, -2});
    get_fixedforce(load, point);
    EXPECT_EQ(point, (std::array<float, 3>{-1, -2, 9}));
    // the 3-component and 2-coordinate read
    std::array<float, 3> three{};
    std::array<float, 2> two{};
    get_fixedforce(three, two);
    EXPECT_EQ(three, (std::array<float, 3>{100000, 0, 5000000}));
    EXPECT_EQ(two, (std::array<float, 2>{-1, -2}));
    EXPECT_EQ(fixedforce_changes(), 3);
}

TEST_F(FixedForceTest, BothOperationsClearTheErrorFlag) {
    ERRSET();
    set_fixedforce({}, {});
    EXPECT_EQ(ERRGET(), 0);
    ERRSET();
    get_fixedforce({}, {});
    EXPECT_EQ(ERRGET(), 0);
    EXPECT_EQ(fixedforce_changes(), 0);
    EXPECT_TRUE(messages().empty());
}

TEST_F(FixedForceTest, WrongLengthsAreRefused) {
    set_fixedforce(std::array<float, 6>{1, 2, 3, 4, 5, 6}, std::array<float, 3>{7, 8, 9});
    // a 4-element point: the load is stored, the point is not, the flag is set
    set_fixedforce(std::array<float, 3>{10, 20, 30}, std::array<float, 4>{1, 1, 1, 1});
    EXPECT_EQ(ERRGET(), 1);
    // a 5-element load: nothing is stored, not even a good point
    set_fixedforce(std::array<float, 5>{}, std::array<float, 3>{0, 0, 0});
    EXPECT_EQ(ERRGET(), 1);
    std::array<float, 6> load{};
    std::array<float, 3> point{};
    get_fixedforce(load, point);
    EXPECT_EQ(ERRGET(), 0);
    EXPECT_EQ(load, (std::array<float, 6>{10, 20, 3, 4, 5, 30}));
    EXPECT_EQ(point, (std::array<float, 3>{7, 8, 9}));
    // reading with a wrong point length delivers the load first
    std::array<float, 3> three{};
    std::array<float, 1> one{-5};
    get_fixedforce(three, one);
    EXPECT_EQ(ERRGET(), 1);
    EXPECT_EQ(three, (std::array<float, 3>{10, 20, 30}));
    EXPECT_EQ(one[0], -5.0f);
    const auto lines = messages();
    EXPECT_TRUE(test::has_line(lines, " Number of components must be 2 or 3"));
    EXPECT_TRUE(test::has_line(lines, " Number of load components must be 3 or 6"));
    EXPECT_TRUE(test::has_line(lines, " *********** ERROR in set_fixedforce ************"));
}

}  // namespace
}  // namespace pelhor

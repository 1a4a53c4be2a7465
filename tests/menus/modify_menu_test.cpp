// The MODIFY SYSTEM menu: the refused item, the ATA switch, the reference point, resetting the vessel
// position, the fixed force, the statistics message, and the exit sequence (consistency, ATA check,
// breaking loads, initialisation), also at the end of the input.
#include "menus/modify_menu.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "../model/test_support.h"
#include "tabulated_system.h"
#include "model/io_units.h"
#include "model/fixed_force.h"
#include "model/statpar.h"
#include "model/system_data.h"
#include "model/vessel_data.h"
#include "environment/environment_data.h"

using namespace pelhor;
using pelhor::test::has_line;
using pelhor::test::has_line_starting;

using pelhor::test::has_line_ending;


namespace {

struct Result {
    std::vector<std::string> screen;
};

std::array<float, 6> position{};
std::array<float, 3> reference{};

Result run(const std::string& answers, int batch = 1) {
    test::LineDialogue dialogue(answers, batch);
    float duration = 10800.0f;
    MODSYS(IOUNITS.units, position, reference, duration);
    return Result{dialogue.screen()};
}

// Two lines of one tabulated characteristic with two segments (breaking loads 5 MN and 6 MN).
void two_lines() {
    STATPAR.reset();
    SYSDIM.reset();
    SYSDIM.set_limits();
    MOORING_DAT.reset();
    THRUSTER_DAT.reset();
    ATA_DAT.reset();
    VESSEL_DAT.DOF6 = 1;
    fixedforce_reset();
    position = {};
    reference = {};
    auto& md = MOORING_DAT;
    SYSDIM.lines_read = SYSDIM.lines_in_use = 2;
    SYSDIM.chars_read = 1;
    SYSDIM.segments_read = 2;
    test::tabulated_lines(2);
    md.nseg(1) = 2;
    md.firstseg(1) = 1;
    md.brkstr(1) = 5.0e6f;
    md.brkstr(2) = 6.0e6f;
    STATPAR.ISTATE(IMOODF) = 1;
}

TEST(ModifyMenu, RefusedItemAndExitSequence) {
    two_lines();
    const Result r = run("1\n0\n");
    EXPECT_TRUE(has_line(r.screen, "This option is no longer available - Sorry"));
    // breaking load of each line from the last segment of its characteristic
    EXPECT_FLOAT_EQ(MOORING_DAT.brklin(1), 6.0e6f);
    EXPECT_FLOAT_EQ(MOORING_DAT.brklin(2), 6.0e6f);
    EXPECT_TRUE(has_line_ending(r.screen, "Wait..........< INITIALIZING >"));
    EXPECT_EQ(STATPAR.ISTATE(IMOODF), 1);
    // both lines placed on leaving
    EXPECT_EQ(MOORING_DAT.inireq(1), 0);
    EXPECT_EQ(MOORING_DAT.inireq(2), 0);
}

TEST(ModifyMenu, BreakingLoadOnlyFromSegmentsInsideTheTable) {
    // 21 segments are more than a characteristic holds: its last segment is no breaking load
    two_lines();
    MOORING_DAT.nseg(1) = 21;
    MOORING_DAT.brkstr(21) = 9.0e6f;
    run("0\n");
    EXPECT_FLOAT_EQ(MOORING_DAT.brklin(1), 0.0f);
}

TEST(ModifyMenu, InconsistentSystemIsNoLongerDefined) {
    two_lines();
    MOORING_DAT.lichar(2) = 5;  // a characteristic never read
    run("0\n");
    EXPECT_EQ(STATPAR.ISTATE(IMOODF), 0);
}

TEST(ModifyMenu, AtaSwitch) {
    struct Case { int iata; const char* answers; const char* line; int after; };
    const Case cases[] = {{-1, "7\n0\n", " ATA system has not been defined", -1},
                          {0, "7\nn\n0\n", " ATA system is OFF", 0},
                          {0, "7\ny\n0\n", " ATA system is OFF", 1},
                          {1, "7\nn\n0\n", " ATA system is ON", 0}};
    for (const auto& c : cases) {
        two_lines();
        STATPAR.ISTATE(IATA) = c.iata;
        ATA_DAT.state = c.iata;
        const Result r = run(c.answers);
        EXPECT_TRUE(has_line(r.screen, c.line)) << c.answers;
        EXPECT_EQ(STATPAR.ISTATE(IATA), c.after) << c.answers;
        EXPECT_EQ(ATA_DAT.state, c.after) << c.answers;
    }
}

TEST(ModifyMenu, AtaCheckOnLeaving) {
    // one azimuth thruster under ATA control: 2 components, the thruster editor runs again
    two_lines();
    THRUSTER_DAT.count = 2;
    THRUSTER_DAT.ithrty[1] = 1;
    THRUSTER_DAT.ithrdp[1] = 2;
    THRUSTER_DAT.ithrty[2] = 2;
    THRUSTER_DAT.ithrdp[2] = 1;
    STATPAR.ISTATE(ITHRDF) = 1;
    STATPAR.ISTATE(IATA) = 1;
    Result r = run("0\n");  // Return, then the end of the input: leaves all the same
    EXPECT_TRUE(has_line(r.screen, " ** ATA system must control at least 3 thrust components"));
    EXPECT_TRUE(has_line(r.screen, "    2 components is given"));
    EXPECT_TRUE(has_line(r.screen, "   Thruster  1 is defined to be controlled by ATA system"));
    EXPECT_FALSE(has_line_starting(r.screen, "   Thruster  2"));
    EXPECT_TRUE(has_line(r.screen, " SYSTEM.MODIFY.THRUSTER SYSTEM                        PELHOR"));
    // an azimuth and a fixed thruster: 3 components, IATA 2
    THRUSTER_DAT.ithrdp[2] = 2;
    STATPAR.ISTATE(IATA) = 1;
    r = run("0\n");
    EXPECT_FALSE(has_line(r.screen, " ** ATA system must control at least 3 thrust components"));
    EXPECT_EQ(STATPAR.ISTATE(IATA), 2);
    EXPECT_EQ(ATA_DAT.state, 2);
}

TEST(ModifyMenu, StatisticsMessageByKindOfMaximum) {
    const char* messages[3] = {" ** EXPECTED MAXIMA will be calculated **",
                               " ** MOST PROBABLE MAXIMA will be calculated **",
                               " ** MAXIMA will calculated from QUANTILE **"};
    for (int kind = 0; kind < 3; ++kind) {
        two_lines();
        STATPAR.ISTATE(IEXTYP) = kind;
        const Result r = run("9\n0\n");
        for (int other = 0; other < 3; ++other)
            EXPECT_EQ(has_line(r.screen, messages[other]), other == kind) << kind << " " << other;
    }
}

TEST(ModifyMenu, FixedForcePresentValuesAreTheDefaults) {
    // kept answers ("/") keep the stored force and point; the point-of-attack Z is one of them
    two_lines();
    const std::array<float, 6> stored_force = {1000, 2000, 3000, 4000, 5000, 6000};
    const std::array<float, 3> stored_point = {7, 8, 9};
    set_fixedforce(stored_force, stored_point);
    run("12\n/\n/\n/\n/\n/\n/\n/\n/\n/\n0\n");
    std::array<float, 6> force{};
    std::array<float, 3> point{};
    get_fixedforce(force, point);
    for (std::size_t i = 0; i < 6; ++i) EXPECT_FLOAT_EQ(force[i], stored_force[i]) << i;
    for (std::size_t i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(point[i], stored_point[i]) << i;
    EXPECT_EQ(fixedforce_changes(), 2);
}

TEST(ModifyMenu, ReferencePointAndStatisticsMessage) {
    two_lines();
    STATPAR.ISTATE(IEXTYP) = 1;
    const Result r = run("10\n1.5\n-2\n3\n9\n0\n");
    EXPECT_FLOAT_EQ(reference[0], 1.5f);
    EXPECT_FLOAT_EQ(reference[1], -2.0f);
    EXPECT_FLOAT_EQ(reference[2], 3.0f);
    EXPECT_TRUE(has_line(r.screen, " ** MOST PROBABLE MAXIMA will be calculated **"));
}

TEST(ModifyMenu, ResetVesselPosition) {
    // a new z marks every characteristic for computation; the same z does not (characteristic 2, which
    // no line uses, keeps its mark after the initialisation on leaving)
    for (const float z : {0.0f, 5.0f}) {
        two_lines();
        SYSDIM.chars_read = 2;
        position[3] = 0.1f;
        MOORING_DAT.ilcset(1) = 1;
        const Result r = run("11\n100\n200\n" + std::to_string(z) + "\n90\n0\n");
        EXPECT_FLOAT_EQ(position[0], 100.0f);
        EXPECT_FLOAT_EQ(position[1], 200.0f);
        EXPECT_FLOAT_EQ(position[3], 0.0f);
        // 90 degrees by the factor 57.29578
        EXPECT_NEAR(position[5], 1.5707963f, 1e-6f);
        // the tabulated lines keep their own table (a line that lost it could not be laid again)
        EXPECT_EQ(MOORING_DAT.ilcset(1), 1);
        EXPECT_EQ(MOORING_DAT.ichmod(2), z == 0.0f ? 0 : 1);
    }
    // every offer taken: the position in force (roll included) stays, and so do the lines
    two_lines();
    position = {100.0f, 200.0f, 0.0f, 0.1f, 0.0f, -4.712389f};
    MOORING_DAT.inireq(1) = 0;
    MOORING_DAT.ilcset(1) = 1;
    const Result r = run("11\n/\n/\n/\n/\n0\n");
    EXPECT_FLOAT_EQ(position[3], 0.1f);
    EXPECT_FLOAT_EQ(position[5], -4.712389f);
    EXPECT_EQ(MOORING_DAT.ilcset(1), 1);
    // -270 degrees offered in the question's range, -180 to 360
    EXPECT_TRUE(has_line_starting(r.screen, " Vessel heading rel. north. (deg)     (     0.900000E+02 ) :"));
}

TEST(ModifyMenu, FixedForceThreeDegreesOfFreedom) {
    two_lines();
    VESSEL_DAT.DOF6 = 0;
    run("12\n10\n20\n1\n2\n30\n0\n");
    std::array<float, 3> force{};
    std::array<float, 2> point{};
    get_fixedforce(force, point);
    // kN and kNm stored in N and Nm
    EXPECT_FLOAT_EQ(force[0], 10000.0f);
    EXPECT_FLOAT_EQ(force[1], 20000.0f);
    EXPECT_FLOAT_EQ(force[2], 30000.0f);
    EXPECT_FLOAT_EQ(point[0], 1.0f);
    EXPECT_FLOAT_EQ(point[1], 2.0f);
    EXPECT_EQ(fixedforce_changes(), 1);
    // the yaw moment keeps the force range with 3 degrees of freedom: 200000 kNm is refused and
    // asked again interactively; a batch run ends at it with status 2
    run("12\n10\n20\n1\n2\n200000\n40\n0\n", 0);
    get_fixedforce(force, point);
    EXPECT_FLOAT_EQ(force[2], 40000.0f);
    EXPECT_EQ(fixedforce_changes(), 2);
    EXPECT_EXIT(run("12\n10\n20\n1\n2\n200000\n"), ::testing::ExitedWithCode(2),
                "Answer \"200000\" refused in batch mode; question: Static moment about vessel Z-axis \\(kNm\\)");
}

TEST(ModifyMenu, FixedForceSixDegreesOfFreedom) {
    two_lines();
    run("12\n1\n2\n3\n4\n5\n6\n7\n8\n200000\n0\n");
    std::array<float, 6> force{};
    std::array<float, 3> point{};
    get_fixedforce(force, point);
    const std::array<float, 6> expected = {1000, 2000, 3000, 7000, 8000, 2.0e8f};
    for (std::size_t i = 0; i < 6; ++i) EXPECT_FLOAT_EQ(force[i], expected[i]) << i;
    EXPECT_FLOAT_EQ(point[2], 6.0f);
}

TEST(ModifyMenu, EnvironmentItemRunsTheEnvironmentDialogueOnTheSavedCurrentLevels) {
    // the count of current levels kept with the system dimensions goes to the environment data and
    // back; the printout to the report file is offered afterwards
    two_lines();
    SYSDIM.current_levels = 3;
    ENVIRONMENT_DAT.NLCUR = 0;
    const Result r = run("13\n0\nn\n0\n");
    EXPECT_TRUE(has_line_starting(r.screen, " I->  DEFINE/MODIFY ENVIRONMENT"));
    EXPECT_TRUE(has_line_starting(r.screen, " Print environment data to file ?"));
    EXPECT_EQ(ENVIRONMENT_DAT.NLCUR, 3);
    EXPECT_EQ(SYSDIM.current_levels, 3);
}

}  // namespace

#include "statics/static_force_commands.h"

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "fixture.h"
#include "model/fixed_force.h"
#include "numerics/geometry.h"
#include "services/units.h"

namespace pelhor {
namespace {

using test::StaticsTest;

class StaticForceCommandsTest : public StaticsTest {
protected:
    struct Run : CommandRun {
        std::vector<float> force;
    };
    // MOORING_STATIC_FORCE in a line-mode batch dialogue with the given answers; it reports on the
    // program's message unit and screen.
    Run mooring(const std::vector<float>& position, const std::string& answers) {
        Run r;
        static_cast<CommandRun&>(r) = run_command(answers, [&](const UnitList& units, int& status) {
            IOUNITS.message = units(11);
            IOUNITS.units(2) = units(2);
            IOUNITS.units(4) = units(4);
            MOORING_STATIC_FORCE(position, status);
        });
        return r;
    }
    // EXTFOR likewise; result switch IRESU as given.
    Run external(const std::vector<float>& position, const std::string& answers, std::array<float, 3> point = {},
                 int result_switch = 1) {
        Run r;
        r.force.assign(position.size(), -7.0f);
        static_cast<CommandRun&>(r) = run_command(answers, [&](const UnitList& units, int&) {
            TEPUSW[SW_RESULT] = result_switch;
            IOUNITS.message = units(11);
            EXTFOR(position, point, r.force, units);
        });
        return r;
    }
    // Wind coefficients that give a constant surge force of `surge` N at a wind speed of 1 m/s.
    void constant_wind(float surge) {
        VESSEL_DAT.wind_flag = 1;
        VESSEL_DAT.cwin.dir = FArray<float>(2);
        VESSEL_DAT.cwin.dir(2) = TWO_PI_F;
        VESSEL_DAT.cwin.table = FArray<float>(2, 3);
        VESSEL_DAT.cwin.table(1, 1) = VESSEL_DAT.cwin.table(2, 1) = surge;
        ENVIRONMENT_DAT.wind_speed = 1.0f;
    }
};

const std::string nine(9, ' ');

// ---- static mooring force

TEST_F(StaticForceCommandsTest, MooringForceOfTheDisplacedSpread) {
    // Hand calculation at X1 = 10 m: line 1 at 990 m pulls 100 kN forward, line 2 at 1010 m 300 kN aft;
    // lines 3 and 4 at sqrt(1000^2 + 10^2) m pull 200.5 kN each, aft by 10/1000.05 of it:
    // -200 - 2 * 2.005 = -204.01 kN, acting towards south.
    four_line_spread();
    const Run r = mooring({10, 0, 0, 0, 0, 0}, "YES\n");
    EXPECT_EQ(r.status, 0);
    const std::vector<std::string> head{
        "             * STATIC MOORING FORCE *", " -------------------------------------------------------", "",
        " -------------------------------------------------------------------------------",
        " ! Surge comp.! Sway comp. ! Heave comp.! Roll comp. ! Pitch comp.!  Yaw comp. !"};
    const int at = test::index_of(r.screen, head[0]);
    ASSERT_GE(at, 2);
    for (std::size_t k = 0; k < head.size(); ++k) EXPECT_EQ(r.screen[static_cast<std::size_t>(at) + k], head[k]);
    const std::string row = r.screen[static_cast<std::size_t>(at) + 7];
    EXPECT_EQ(row.substr(0, 15), " ! -0.2040E+03!");
    EXPECT_TRUE(test::has_line(r.screen, " Horizontal force component:   0.2040E+03 kN   Direction rel. north: 180.0 deg"));
    EXPECT_TRUE(test::has_line_starting(r.screen, " Vertical component        : "));
    // the same printout on the report file
    EXPECT_TRUE(test::has_line(r.report, row));
    EXPECT_TRUE(test::has_line(r.report, " Horizontal force component:   0.2040E+03 kN   Direction rel. north: 180.0 deg"));
}

TEST_F(StaticForceCommandsTest, MooringForceInVesselAxesAndItsDirection) {
    // Heading 90 deg with the spread turned with the vessel and line 2 broken: line 1 pulls 100 kN
    // along the vessel's x axis, which points east.
    four_line_spread(1.0e4f, 1.0e5f);
    const std::array<std::array<float, 2>, 4> anchors{{{0, 1050}, {0, -1050}, {-1020, 0}, {1020, 0}}};
    for (int n = 1; n <= 4; ++n) {
        MOORING_DAT.x1ganc(n) = anchors[static_cast<std::size_t>(n - 1)][0];
        MOORING_DAT.x2ganc(n) = anchors[static_cast<std::size_t>(n - 1)][1];
    }
    MOORING_DAT.intact(2) = 0;
    const Run r = mooring({0, 0, 0, 0, 0, 90.0f * DEGREE_F}, "NO\n");
    EXPECT_EQ(r.status, 0);
    const int at = test::index_of(r.screen, " !------------!------------!------------!------------!------------!------------!");
    ASSERT_GE(at, 0);
    EXPECT_EQ(r.screen[static_cast<std::size_t>(at) + 1].substr(0, 15), " !  0.1000E+03!");
    EXPECT_TRUE(test::has_line(r.screen, " Horizontal force component:   0.1000E+03 kN   Direction rel. north:  90.0 deg"));
    EXPECT_TRUE(r.report.empty());
    // three components are taken as (X1, X2, heading)
    const Run three = mooring({0, 0, 90.0f * DEGREE_F}, "NO\n");
    EXPECT_TRUE(test::has_line(three.screen, " Horizontal force component:   0.1000E+03 kN   Direction rel. north:  90.0 deg"));
}

TEST_F(StaticForceCommandsTest, MooringForceWithoutSystemOrWithFailedLookUp) {
    Run r = mooring({0, 0, 0, 0, 0, 0}, "");
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(test::has_line(r.screen, "   No mooring system exists"));
    EXPECT_FALSE(test::has_line_starting(r.screen, " Result to file ?"));
    // a two-point table cannot be looked up: reported, no row, no resultant
    four_line_spread();
    MOORING_DAT.npocha(1) = 2;
    ERRSET();  // a flag left by an earlier command is cleared first
    r = mooring({0, 0, 0, 0, 0, 0}, "YES\n");
    EXPECT_EQ(r.status, -1);
    EXPECT_TRUE(test::has_line_ending(r.messages, "Error in routine FMMOOR"));
    EXPECT_FALSE(test::has_line_starting(r.screen, " Horizontal force component"));
    EXPECT_FALSE(test::has_line_starting(r.screen, " Result to file ?"));
    EXPECT_TRUE(r.report.empty());
    // a position of another length
    r = mooring({0, 0, 0, 0}, "");
    EXPECT_EQ(r.status, -1);
    EXPECT_TRUE(test::has_line(r.messages, " Wrong number of DOFs: 4"));
}

// ---- static external forces

TEST_F(StaticForceCommandsTest, ExternalForceDirections) {
    // a fixed force of 10 kN going to 120 deg from north on a vessel heading 30 deg: along its sway axis
    set_fixedforce(std::array<float, 3>{1.0e4f * std::cos(120.0f * DEGREE_F), 1.0e4f * std::sin(120.0f * DEGREE_F), 0},
                   {});
    const Run r = external({0, 0, 30.0f * DEGREE_F}, "NO\n");
    EXPECT_TRUE(test::has_line(r.screen, nine + "External Forces  :      10.0 kN  Dir. rel. vessel :   90.0 deg"));
    EXPECT_TRUE(test::has_line(r.screen, nine + "-------------------------------  Dir. rel. north  :  120.0 deg"));
    EXPECT_TRUE(test::has_line(r.screen, nine + "  Fixed                  0.0 kN        10.0 kN         0.0 kNm "));
    EXPECT_TRUE(test::has_line(r.screen, nine + "  Wind                  -              -              -        "));
    EXPECT_NEAR(r.force[1], 1.0e4f, 0.5f);
    EXPECT_NEAR(r.force[0], 0.0f, 0.5f);
    EXPECT_EQ(STATPAR.ISTATE(ISTFOR), 1);
}

TEST_F(StaticForceCommandsTest, SmallForcesShowDashes) {
    // 0.05 N of wind: a dash row about the origin; about (0, 0, 10) m its pitch moment -0.5 Nm exceeds
    // 0.1, so the row shows numbers there (all 0.0 in the surge, sway and yaw columns)
    constant_wind(0.05f);
    const std::string dashes = nine + "  Wind                  -              -              -        ";
    Run r = external({0, 0, 0}, "NO\n");
    EXPECT_TRUE(test::has_line(r.screen, dashes));
    EXPECT_FALSE(test::has_line_starting(r.screen, nine + "* STATIC EXTERNAL FORCES AND MOMENT ABOUT  *"));
    r = external({0, 0, 0}, "NO\n", {0, 0, 10});
    const int at = test::index_of(r.screen, nine + "* STATIC EXTERNAL FORCES AND MOMENT ABOUT  *");
    ASSERT_GE(at, 0);
    EXPECT_EQ(r.screen[static_cast<std::size_t>(at) + 1], nine + "  REFERENCE POINT (     0.00,     0.00,    10.00)");
    // the accepted range's ends print too (a point of -1234.5 m printed stars in seven columns)
    const Run far = external({0, 0, 0}, "NO\n", {-1234.5f, 9999.0f, -15.0f});
    const int far_at = test::index_of(far.screen, nine + "* STATIC EXTERNAL FORCES AND MOMENT ABOUT  *");
    ASSERT_GE(far_at, 0);
    EXPECT_EQ(far.screen[static_cast<std::size_t>(far_at) + 1],
              nine + "  REFERENCE POINT ( -1234.50,  9999.00,   -15.00)");
    EXPECT_EQ(test::index_of(r.screen, dashes), test::index_of(r.screen, dashes, 0));
    EXPECT_LT(test::index_of(r.screen, dashes), at);
    EXPECT_GT(test::index_of(r.screen, nine + "  Wind                   0.0 kN         0.0 kN         0.0 kNm ", at), at);
    // a thrust of 8 N: no direction
    thruster(8.0f, 0, 0, 0);
    r = external({0, 0, 0}, "NO\n");
    EXPECT_TRUE(test::has_line(r.screen, nine + "ATA + man. thrust:       0.0 kN  Dir. rel. vessel :    -    deg"));
    EXPECT_TRUE(test::has_line(r.screen, nine + "-------------------------------  Dir. rel. north  :    -    deg"));
}

TEST_F(StaticForceCommandsTest, ExternalForcesOfTheSpreadWithItsThruster) {
    four_line_spread();
    thruster(1.0e5f, 0, 0, 0);
    const Run r = external({0, 0, 0}, "YES\n");
    for (const auto& lines : {r.screen, r.report}) {
        EXPECT_TRUE(test::has_line(lines, nine + "  Thrusters            100.0 kN         0.0 kN         0.0 kNm "));
        EXPECT_TRUE(test::has_line(lines, nine + "  Total                  0.0 kN         0.0 kN         0.0 kNm "));
        EXPECT_TRUE(test::has_line(lines, nine + "ATA + man. thrust:     100.0 kN  Dir. rel. vessel :    0.0 deg"));
    }
    EXPECT_EQ(STATPAR.ISTATE(ISTFOR), 1);
}

TEST_F(StaticForceCommandsTest, NoResultOutputAsksNothing) {
    set_fixedforce(std::array<float, 3>{2.0e3f, 0, 0}, {});
    STATPAR.ISTATE(ISTFOR) = 0;
    const Run r = external({0, 0, 0}, "", {}, 0);
    EXPECT_TRUE(r.screen.empty());
    EXPECT_EQ(STATPAR.ISTATE(ISTFOR), 0);
    EXPECT_NEAR(r.force[0], 2.0e3f, 1e-2f);
}

TEST_F(StaticForceCommandsTest, SixDegreesOfFreedomPrintsForcesAndMoments) {
    VESSEL_DAT.DOF6 = 1;
    set_fixedforce(std::array<float, 3>{3.0e3f, 0, 0}, {});
    const Run r = external({0, 0, 0, 0, 0, 0}, "NO\n");
    EXPECT_TRUE(test::has_line(r.screen, nine + "  Fixed                  3.0 kN         0.0 kN         0.0 kN  "));
    EXPECT_TRUE(test::has_line(r.screen, nine + "  Ext. Forces       Roll comp.     Pitch comp.    Yaw comp.    "));
    EXPECT_NEAR(r.force[0], 3.0e3f, 1e-2f);
    VESSEL_DAT.DOF6 = 0;
}

TEST(ForceAboutPointTest, MomentOfTheForceAboutThePoint) {
    // M - r x F with r = (10, 0, 0) m and F = (0, 100, 0) N: yaw -1000 Nm; with r = (0, 0, 10) and
    // F = (100, 0, 0): pitch -1000 Nm
    const std::array<float, 6> f{0, 100, 0, 0, 0, 0}, g{100, 0, 0, 0, 0, 0};
    const std::array<float, 6> points{10, 0, 0, 0, 0, 10};
    std::array<float, 12> out{};
    FMPNT(f, 2, points, out);
    EXPECT_FLOAT_EQ(out[5], -1000.0f);
    EXPECT_FLOAT_EQ(out[1], 100.0f);
    FMPNT(g, 2, points, out);
    EXPECT_FLOAT_EQ(out[6 + 4], -1000.0f);
    EXPECT_FLOAT_EQ(out[6 + 5], 0.0f);
}

}  // namespace
}  // namespace pelhor

#include "linestatics/linestatic_lookup.h"

#include <array>
#include <bit>
#include <cstdint>
#include <cmath>

#include "fixture.h"

namespace pelhor {
namespace {

using test::LineStaticsTest;

// QUAD3P against the quadratic through the points, evaluated by hand.
TEST(Quad3pTest, QuadraticAndFallBackLine) {
    struct Case {
        float x0, y0, x1, y1, x2, y2, x, expected;
    };
    const Case cases[] = {
        // y = x^2: 1.5^2 = 2.25
        {0, 0, 1, 1, 2, 4, 1.5f, 2.25f},
        // y = 3 + 2x + x^2/2 through x = 1, 2.5, 4 (values 5.5, 11.125, 19); at 3: 3 + 6 + 4.5
        {1, 5.5f, 2.5f, 11.125f, 4, 19, 3, 13.5f},
        // (0,4), (1,1), (2,0): slope -4 at x0, so the line through the first two points: 4 - 3 * 0.5
        {0, 4, 1, 1, 2, 0, 0.5f, 2.5f},
        // the same at the last point: the chord of the first two points extended, 4 - 3 * 2
        {0, 4, 1, 1, 2, 0, 2.0f, -2.0f},
        // at the first point the value is y0 exactly
        {10, 7.25f, 20, 9, 30, 15, 10, 7.25f},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(QUAD3P(c.x0, c.y0, c.x1, c.y1, c.x2, c.y2, c.x), c.expected, 2e-6f * (1 + std::fabs(c.expected)))
            << c.x;
}

// Repeated abscissae (edited tables) must not divide by zero: the straight line through the two
// distinct points (by hand), or the first value when all three coincide.
TEST(Quad3pTest, RepeatedAbscissae) {
    // (0, 0), (1, 2), (1, 5): the line through (0, 0) and (1, 2) at 0.5 gives 1
    EXPECT_FLOAT_EQ(QUAD3P(0, 0, 1, 2, 1, 5, 0.5f), 1.0f);
    // (1, 3), (1, 3), (3, 7): the line through (1, 3) and (3, 7) at 2 gives 5
    EXPECT_FLOAT_EQ(QUAD3P(1, 3, 1, 3, 3, 7, 2.0f), 5.0f);
    // three equal abscissae: the first value
    EXPECT_FLOAT_EQ(QUAD3P(2, 4, 2, 6, 2, 8, 2.0f), 4.0f);
}

// Two levels with the same abscissae 0, 10, .. 40. Level 1 holds f1(x) = 1000 + 20 x + x^2 / 2, level 2
// f2(x) = 2000 + 40 x + x^2, quadratics that the three-point interpolation reproduces exactly; the
// other columns are fixed multiples so that every selected column can be told apart.
class XlzltenTest : public ::testing::Test {
protected:
    static float f1(float x) { return 1000 + 20 * x + 0.5f * x * x; }
    static float f2(float x) { return 2000 + 40 * x + x * x; }
    void SetUp() override {
        reset_lookup_memory();
        for (int i = 1; i <= np; ++i) {
            const float x = 10.0f * (i - 1);
            for (int k = 1; k <= 2; ++k) {
                const float v = k == 1 ? f1(x) : f2(x);
                xt(i, k) = x;
                y(i, k) = v;
                cx(i, k) = 2 * v;
                cy(i, k) = 3 * v;
                cz(i, k) = 4 * v;
                s(i, k) = 5 * v;
                a(i, k) = 6 * v;
            }
        }
    }
    struct Result {
        float y, cx, cy, cz, s, a;
        int outside, status;
    };
    Result look(int mode, float X, float Z, std::array<float, 2> zl, int nz = 2, int points = 5) {
        Result r{};
        r.outside = -7;
        r.status = XLZLTEN(mode, X, Z, y, cx, cy, cz, s, a, xt, points, zl, nz, r.y, r.cx, r.cy, r.cz, r.s, r.a,
                           r.outside, 6);
        return r;
    }
    static constexpr int np = 5;
    FArray<float> xt{40, 2}, y{40, 2}, cx{40, 2}, cy{40, 2}, cz{40, 2}, s{40, 2}, a{40, 2};
};

TEST_F(XlzltenTest, LevelsAndTableEnds) {
    struct Case {
        const char* what;
        float X, Z;
        std::array<float, 2> zl;
        float expected;
        int outside;
    };
    const Case cases[] = {
        {"level 1 only", 15, 100, {100, 105}, f1(15), 0},
        {"within 0.001 m of level 1: level 1 scaled by w1", 15, 100.0005f, {100, 105},
         (105 - 100.0005f) / 5 * f1(15), 0},
        {"halfway: weights 1/2, 1/2", 15, 102.5f, {100, 105}, 0.5f * f1(15) + 0.5f * f2(15), 0},
        {"descending levels halfway", 15, 102.5f, {105, 100}, 0.5f * f1(15) + 0.5f * f2(15), 0},
        {"5 m beyond level 2: weights -1 and 2", 15, 110, {100, 105}, -f1(15) + 2 * f2(15), 0},
        {"5 m above level 1: weights 2 and -1", 15, 95, {100, 105}, 2 * f1(15) - f2(15), 0},
        {"equal levels: level 1 alone", 15, 103, {100, 100}, f1(15), 0},
        // above the table: line through (30, f1(30)) and (40, f1(40)) = 2050, 2600; at 45: 2875
        {"above the table", 45, 100, {100, 105}, 2875, 1},
        {"below the table: first point", -5, 100, {100, 105}, f1(0), 1},
        {"at the first abscissa", 0, 100, {100, 105}, f1(0), 0},
        {"at the last abscissa", 40, 100, {100, 105}, f1(40), 0},
    };
    for (const auto& c : cases) {
        const Result r = look(3, c.X, c.Z, c.zl);
        const float tol = 1e-5f * std::fabs(c.expected) + 1e-3f;
        EXPECT_EQ(r.status, 0) << c.what;
        EXPECT_NEAR(r.y, c.expected, tol) << c.what;
        EXPECT_NEAR(r.cx, 2 * c.expected, 2 * tol) << c.what;
        EXPECT_NEAR(r.cz, 4 * c.expected, 4 * tol) << c.what;
        EXPECT_NEAR(r.a, 6 * c.expected, 6 * tol) << c.what;
        EXPECT_EQ(r.outside, c.outside) << c.what;
    }
}

TEST_F(XlzltenTest, BeyondTheTableAtAnyLevelBlended) {
    // level 2's abscissae end at 35, level 1's at 40: between 35 and 40 a look-up that blends level 2
    // extrapolates it, whatever level 1 holds
    xt(np, 2) = 35;
    struct Case {
        const char* what;
        float X, Z;
        std::array<float, 2> zl;
        int nz;
        bool beyond;
    };
    const Case cases[] = {
        {"inside both levels", 34, 102.5f, {100, 105}, 2, false},
        {"between the levels, beyond level 2 only", 38, 102.5f, {100, 105}, 2, true},
        {"descending levels, beyond level 2 only", 38, 104, {105, 100}, 2, true},
        {"at level 2: level 1 given no weight", 38, 105, {100, 105}, 2, true},
        {"at level 1: level 2 not used", 38, 100, {100, 105}, 2, false},
        {"beyond both", 45, 102.5f, {100, 105}, 2, true},
        {"below both", -5, 102.5f, {100, 105}, 2, false},
        {"one level, inside it", 38, 500, {100, 105}, 1, false},
        {"one level, beyond it", 45, 500, {100, 105}, 1, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(beyond_table_at_levels(c.X, c.Z, xt, np, c.zl, c.nz), c.beyond) << c.what;
    // counts beyond the table are refused, not read
    EXPECT_FALSE(beyond_table_at_levels(45, 100, xt, 41, std::array<float, 2>{100, 105}, 2));
    EXPECT_FALSE(beyond_table_at_levels(45, 100, xt, np, std::array<float, 2>{100, 105}, 3));
}

TEST_F(XlzltenTest, OutsideTellsOfEveryLevelBlended) {
    // level 1's abscissae end at 35, level 2's at 40: at 38 between the levels level 1 is extrapolated
    // (by the straight line through its last two points) while level 2 still holds the key
    xt(np, 1) = 35;
    EXPECT_EQ(look(0, 38, 102.5f, {100, 105}).outside, 1);
    EXPECT_EQ(look(0, 34, 102.5f, {100, 105}).outside, 0);
    // a single level: its own table alone
    EXPECT_EQ(look(0, 38, 500, {100, 105}, 1).outside, 1);
}

TEST_F(XlzltenTest, OneLevelIgnoresZ) {
    const Result r = look(0, 25, 500, {100, 105}, 1);
    EXPECT_NEAR(r.y, f1(25), 1e-2f);
}

TEST_F(XlzltenTest, ModeSelectsColumns) {
    struct Case {
        int mode;
        bool y, c, sa;
    };
    const Case cases[] = {{0, true, false, false}, {1, false, true, false}, {2, true, true, false}, {3, true, true, true}};
    for (const auto& c : cases) {
        const Result r = look(c.mode, 15, 100, {100, 105});
        const float v = f1(15);
        EXPECT_NEAR(r.y, c.y ? v : 0, 1e-2f) << c.mode;
        EXPECT_NEAR(r.cy, c.c ? 3 * v : 0, 1e-2f) << c.mode;
        EXPECT_NEAR(r.s, c.sa ? 5 * v : 0, 1e-2f) << c.mode;
    }
}

// The remembered index only shortens the search: any order of look-ups gives the same values.
TEST_F(XlzltenTest, OrderOfCallsDoesNotMatter) {
    const float xs[] = {35, 5, 20, 20.0001f, 40, 10, 0, 30, 12};
    std::vector<float> forward, fresh;
    for (float x : xs) forward.push_back(look(0, x, 100, {100, 105}).y);
    for (float x : xs) {
        reset_lookup_memory();
        look(0, 39, 100, {100, 105});  // leave a different remembered index behind
        fresh.push_back(look(0, x, 100, {100, 105}).y);
    }
    EXPECT_EQ(forward, fresh);
    for (std::size_t n = 0; n < forward.size(); ++n) EXPECT_NEAR(forward[n], f1(xs[n]), 1e-2f);
}

// Three points: every inside look-up uses points 1 to 3.
TEST_F(XlzltenTest, ThreePoints) {
    const Result r = look(0, 17, 100, {100, 105}, 1, 3);
    EXPECT_NEAR(r.y, f1(17), 1e-2f);
}

class LookupTest : public LineStaticsTest {};

TEST_F(LookupTest, TooFewPointsReportsAndLeavesResults) {
    define_characteristic(1, 2, {100.0f});
    add_line(3, 1);
    float t = -1, tv[3] = {-1, -1, -1};
    GET_LINESTATIC_FROM_DISTANCE(3, 500, 100, &t, tv);
    EXPECT_EQ(t, -1.0f);
    EXPECT_EQ(tv[0], -1.0f);
    EXPECT_NE(ERRGET(), 0);
    const std::vector<std::string> expected{"",
                                            " *********** ERROR  1 in XLZLTEN ************",
                                            " Too few points in line characteristic",
                                            "",
                                            "",
                                            " ********** ERROR in GET_LINESTATIC_FROM_DISTANCE(LINE_CHARAC *************",
                                            " Returned from lower level",
                                            " Error returned from XLZLTEN",
                                            ""};
    EXPECT_EQ(messages(), expected);
}

TEST_F(LookupTest, InverseTooFewPointsNamesItsRoutine) {
    define_characteristic(1, 2, {100.0f});
    add_line(3, 1);
    float xl = -1;
    GET_LINESTATICS_FROM_TENSION(3, 5e5f, 100, &xl);
    EXPECT_EQ(xl, -1.0f);
    EXPECT_NE(ERRGET(), 0);
    const auto lines = messages();
    EXPECT_EQ(lines[5], " ********** ERROR in GET_LINESTATICS_FROM_TENSION (LINE_CHARA *************");
}

TEST_F(LookupTest, ByDistanceAndByTension) {
    define_characteristic(2, 5, {100.0f});
    add_line(9, 2);
    store_tables(9, linear_distances(), 1, linear_columns());
    // Independent values: the linear columns of the fixture at 650 m (350 m past 300 m).
    float t = 0, tv[3] = {}, ta = 0, sl = 0;
    GET_LINESTATIC_FROM_DISTANCE(9, 650, 100, &t, tv, &ta, &sl);
    EXPECT_NEAR(t, 700000, 0.5f);
    EXPECT_NEAR(tv[0], 350000, 0.5f);
    EXPECT_NEAR(tv[1], 35000, 0.1f);
    EXPECT_NEAR(tv[2], 175000, 0.5f);
    EXPECT_NEAR(ta, 280000, 0.5f);
    EXPECT_NEAR(sl, 325, 1e-3f);

    float only_t = 0;
    GET_LINESTATIC_FROM_DISTANCE(9, 450, 100, &only_t);
    EXPECT_NEAR(only_t, 300000, 0.5f);

    float xl = 0, itv[3] = {};
    GET_LINESTATICS_FROM_TENSION(9, 700000, 100, &xl, itv);
    EXPECT_NEAR(xl, 650, 1e-3f);
    EXPECT_NEAR(itv[0], 350000, 0.5f);
    // below the first tabulated tension: the first tabulated distance
    GET_LINESTATICS_FROM_TENSION(9, 1000, 100, &xl);
    EXPECT_EQ(xl, 400.0f);
    EXPECT_EQ(ERRGET(), 0);
}

// A line's look-ups keep the interpolation pieces of their interval: a table changed between two
// look-ups in the same interval, through the table routine or written straight into the data area
// as the editors and readers do, gives the new values at once.
TEST_F(LookupTest, ChangedTableRenewsTheKeptPieces) {
    define_characteristic(2, 5, {100.0f});
    add_line(9, 2);
    store_tables(9, linear_distances(), 1, linear_columns());
    float t = 0, tv[3] = {};
    GET_LINESTATIC_FROM_DISTANCE(9, 650, 100, &t, tv);
    EXPECT_NEAR(t, 700000, 0.5f);
    // twice the tensions: 4000 (x - 300) N, 1404 kN at 651 m
    Columns doubled = linear_columns();
    doubled.t = [](float x, int) { return 4000.0f * (x - 300.0f); };
    store_tables(9, linear_distances(), 1, doubled);
    GET_LINESTATIC_FROM_DISTANCE(9, 651, 100, &t, tv);
    EXPECT_NEAR(t, 1404000, 1.0f);
    EXPECT_NEAR(tv[0], 351000, 0.5f);
    // the normal force at 700 m alone raised by 1000 N (points 600, 700, 800 m): the quadratic through
    // (600, 30000), (700, 41000), (800, 50000) is 30000 + 110 (x - 600) - 0.1 (x - 600)(x - 700) by
    // divided differences, 35750 N at 650 m
    MOORING_DAT.tylc(4, 1, 9) += 1000.0f;
    GET_LINESTATIC_FROM_DISTANCE(9, 650, 100, &t, tv);
    EXPECT_NEAR(tv[1], 35750, 0.1f);
    EXPECT_NEAR(t, 1400000, 1.0f);
    EXPECT_EQ(ERRGET(), 0);
}

// The piece QUAD3P lays through three points, formed once, gives QUAD3P's values to the bit: on the
// quadratic, on the fall-back line of a falling slope and on repeated abscissae.
TEST(Quad3pTest, KeptPieceGivesTheSameBits) {
    struct Case {
        float x0, y0, x1, y1, x2, y2;
    };
    const Case cases[] = {{1, 5.5f, 2.5f, 11.125f, 4, 19}, {0, 4, 1, 1, 2, 0}, {0, 0, 1, 2, 1, 5},
                          {1, 3, 1, 3, 3, 7}, {2, 4, 2, 6, 2, 8}, {400, 1.0e5f, 437.3f, 2.9e5f, 471.9f, 6.1e5f}};
    for (const auto& c : cases) {
        const Quad3Piece piece = quad3p_piece(c.x0, c.y0, c.x1, c.y1, c.x2, c.y2);
        for (float x : {c.x0, c.x1, c.x2, 0.37f * c.x0 + 0.63f * c.x2, c.x0 - 3.0f, c.x2 + 5.0f}) {
            const float direct = QUAD3P(c.x0, c.y0, c.x1, c.y1, c.x2, c.y2, x);
            EXPECT_EQ(std::bit_cast<std::uint32_t>(piece.evaluate(x)), std::bit_cast<std::uint32_t>(direct)) << x;
        }
    }
}

// A table whose last two abscissae coincide (an edited table) has no line to extend above its end:
// the last value holds there, and inside it every value stays finite.
TEST_F(XlzltenTest, RepeatedLastAbscissae) {
    xt(5, 1) = 30;  // abscissae 0, 10, 20, 30, 30 on level 1
    const Result above = look(0, 45, 0, {0, 5}, 1);
    EXPECT_EQ(above.status, 0);
    EXPECT_EQ(above.outside, 1);
    EXPECT_EQ(above.y, f1(40));  // the last tabulated value, y(5, 1)
    const Result at_end = look(0, 30, 0, {0, 5}, 1);
    EXPECT_TRUE(std::isfinite(at_end.y));
}

}  // namespace
}  // namespace pelhor

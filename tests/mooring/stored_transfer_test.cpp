// Interpolation in the stored motion-to-tension transfer functions: tables of linear functions, which
// linear interpolation and extrapolation reproduce exactly, so every expected value is the function.
#include "mooring/stored_transfer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "model/test_support.h"
#include "dialogue/switches.h"

namespace pelhor {
namespace {

using test::CapturedUnit;
using test::ScratchDir;

// Passed to the routines as their output unit and opened by CapturedUnit under the same number; a
// differing number would leave the captured lines empty.
constexpr int OUT = 41;

// The x and y steps are uneven (100 then 200, 0.5 then 1), so interpolation that assumed equal
// steps would miss the expected values.
const std::array<float, 3> xs{100, 200, 400};
const std::array<float, 3> ys{0.5f, 1, 2};
const std::array<float, 2> zs{50, 100};

// TEPUSW is global state, so it is reset on both sides of each test and no test depends on the
// order they run in. The transfer helper fixes the line, tension, motion and depth, leaving the
// store, frequencies and print switch to vary.
class StoredTransferTest : public ::testing::Test {
protected:
    void SetUp() override { TEPUSW.reset(); }
    void TearDown() override { TEPUSW.reset(); }
    // TRFFIL of line 7 at 1000 kN, 0.5 m and 300 m onto the frequencies w: the lines written on OUT.
    std::vector<std::string> transfer(const LineDynTransfer& s, std::span<const float> w, std::span<float> h, int& ierr,
                                      int print = 0) {
        CapturedUnit out(dir, OUT);
        // The tension goes in as newtons (1.0e6 is 1000 kN), while the store's tension grid is in
        // kN.
        TRFFIL(7, 5, OUT, print, OUT, 1.0e6f, 0.5f, 300, w, static_cast<int>(w.size()), h, ierr, s);
        return out.lines();
    }
    ScratchDir dir;
};

TEST_F(StoredTransferTest, TrilinearTableReproducesALinearFunctionInsideAndOutside) {
    // f(x, y, z) = 1 + 2x + 3y + 4z on the grid (100, 200, 400) x (0.5, 1, 2) x (50, 100), leading
    // dimensions 8 and 6 as in the store
    std::vector<float> f(8 * 6 * 2, -1.0e30f);
    // Only the 3 x 3 x 2 corner in use is filled; the rest keeps -1.0e30, so a wrong stride gives
    // an absurd result. For i=2, j=1, k=1 the index is 2 + 8 * (1 + 6) = 58 and the value 1 + 800
    // + 3 + 400 = 1204.
    for (int k = 0; k < 2; ++k)
        for (int j = 0; j < 3; ++j)
            for (int i = 0; i < 3; ++i) f[static_cast<std::size_t>(i + 8 * (j + 6 * k))] = 1 + 2 * xs[i] + 3 * ys[j] + 4 * zs[k];
    struct Case {
        float x, y, z, expected;
    };
    // In order: inside a cell, above all three axes, below all three, the lowest corner, the
    // highest corner, and a grid point on an inner x and y. The second is 1 + 1000 + 9 + 600 =
    // 1610.
    const Case cases[] = {{250, 1.5f, 75, 805.5f},  {500, 3, 150, 1610},  {50, 0.25f, 20, 181.75f},
                          {100, 0.5f, 50, 402.5f}, {400, 2, 100, 1207}, {200, 1, 100, 804}};
    for (const Case& c : cases) {
        float r = 0;
        // Starts nonzero so that the check for 0 proves a successful call clears it.
        int ierr = 5;
        POL3(5, OUT, c.x, c.y, c.z, xs, 3, 8, ys, 3, 6, zs, 2, f, r, ierr);
        EXPECT_EQ(ierr, 0);
        EXPECT_NEAR(r, c.expected, 1e-3f) << c.x << " " << c.y << " " << c.z;
    }
}

TEST_F(StoredTransferTest, BilinearTableReproducesTheProduct) {
    // f = x y is bilinear: exact inside every cell
    std::vector<float> f(8 * 3);
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) f[static_cast<std::size_t>(i + 8 * j)] = xs[i] * ys[j];
    float r = 0;
    int ierr = 0;
    // Along x the rows y = 1 and y = 2 give 250 and 500 at x = 250; halfway between them is 375.
    POL2(5, OUT, 250, 1.5f, xs, 3, 8, ys, 3, f, r, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_FLOAT_EQ(r, 375.0f);
    // a single row is returned without interpolation across rows
    POL2(5, OUT, 300, 7.0f, xs, 3, 8, ys, 1, f, r, ierr);
    // The first row holds 0.5 x, so x = 300 gives 150 and y = 7 has no effect.
    EXPECT_FLOAT_EQ(r, 150.0f);
    // one point: its value
    POL1(5, OUT, 1.0e6f, xs, 1, f, r, ierr);
    EXPECT_FLOAT_EQ(r, 50.0f);
}

TEST_F(StoredTransferTest, EmptyAxisIsRefusedWithItsCount) {
    std::vector<float> f(8 * 6 * 3, 1.0f);
    struct Case {
        int nx, ny, nz;
        const char* line;
    };
    const Case cases[] = {{0, 3, 2, "          *** ERROR IN POL1 *** NX1=   0"},
                          {3, 0, 2, "          *** ERROR IN POL2 *** NX2=   0"},
                          {3, 3, 0, "          *** ERROR IN POL3 *** NX3=   0"}};
    for (const Case& c : cases) {
        CapturedUnit out(dir, OUT);
        // A marker value: a refused call must leave the result as it was.
        float r = 99;
        int ierr = 0;
        POL3(5, OUT, 1, 1, 1, xs, c.nx, 8, ys, c.ny, 6, zs, c.nz, f, r, ierr);
        EXPECT_EQ(ierr, -1);
        EXPECT_EQ(r, 99.0f);
        // Comparing the whole output also shows that the failure is reported once, not again for
        // each row or level nor by the calling routine.
        EXPECT_EQ(out.lines(), std::vector<std::string>{c.line});
    }
}

// A store whose transfer value is 100 + 0.1 T (kN) + 20 sigma + 0.2 depth + 50 omega kN/m.
LineDynTransfer linear_store() {
    LineDynTransfer s;
    s.n_tension = 3;
    s.n_motion = 2;
    s.n_depth = 1;
    s.n_frequency = 3;
    s.tension = {500, 1000, 2000};
    s.motion = {0.5f, 1.0f};
    s.depth = {300};
    s.frequency = {0.2f, 0.6f, 1.0f};
    // The store is indexed from 1 and its grid arrays from 0. For example s(2, 1, 1, 2) = 100 +
    // 100 + 10 + 60 + 30 = 300 kN/m.
    for (int l = 1; l <= 3; ++l)
        for (int j = 1; j <= 2; ++j)
            for (int i = 1; i <= 3; ++i)
                s(i, j, 1, l) = 100 + 0.1f * s.tension[i - 1] + 20 * s.motion[j - 1] + 0.2f * 300 + 50 * s.frequency[l - 1];
    return s;
}

TEST_F(StoredTransferTest, TransferFunctionAtTheLineValuesOnTheSpectrumFrequencies) {
    const LineDynTransfer s = linear_store();
    // Unsorted on purpose of coverage: between grid points, on one, above the last and below the
    // first.
    const std::array<float, 4> w{0.4f, 0.6f, 1.2f, 0.1f};
    std::array<float, 4> h{};
    int ierr = 5;
    // T = 1500 kN, sigma 0.8 m, any depth (one depth only): 100 + 150 + 16 + 60 + 50 omega kN/m
    TRFFIL(1, 5, OUT, 0, OUT, 1.5e6f, 0.8f, 250, w, 4, h, ierr, s);
    EXPECT_EQ(ierr, 0);
    // The factor 1000 turns the store's kN/m into the N/m returned in h: at 0.4 rad/s, 326 + 20 =
    // 346 kN/m gives 346000.
    for (std::size_t i = 0; i < 4; ++i) EXPECT_NEAR(h[i], 1000.0f * (326.0f + 50.0f * w[i]), 5.0f) << i;
}

TEST_F(StoredTransferTest, NegativeExtrapolationOverFrequencyBecomesZero) {
    LineDynTransfer s = linear_store();
    // values falling with frequency: 100 at 0.2, 60 at 0.6, 20 at 1.0 -> -20 at 1.4
    for (int l = 1; l <= 3; ++l)
        for (int j = 1; j <= 2; ++j)
            for (int i = 1; i <= 3; ++i) s(i, j, 1, l) = 100.0f - 40.0f * static_cast<float>(l - 1);
    const std::array<float, 2> w{1.4f, 0.8f};
    std::array<float, 2> h{};
    int ierr = 0;
    TRFFIL(1, 5, OUT, 0, OUT, 1.0e6f, 0.5f, 300, w, 2, h, ierr, s);
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(h[0], 0.0f);
    // 0.8 lies halfway between 60 and 20, so 40 kN/m; values inside the grid are not affected by
    // the cut at zero.
    EXPECT_NEAR(h[1], 40000.0f, 1.0f);
}

TEST_F(StoredTransferTest, GridsThatDoNotIncreaseAreRefused) {
    const std::array<float, 1> w{0.5f};
    std::array<float, 1> h{};
    const auto refused = [&](const LineDynTransfer& s, const std::string& message) {
        int ierr = 0;
        const auto lines = transfer(s, w, h, ierr);
        EXPECT_EQ(ierr, -1);
        return std::find(lines.begin(), lines.end(), message) != lines.end();
    };
    const std::string not_increasing = " Line-dynamics transfer-function grid not strictly increasing";
    LineDynTransfer equal = linear_store();
    // Equal neighbours count as not increasing, since they would leave an interval of zero width
    // to interpolate over.
    equal.tension[1] = equal.tension[0];
    EXPECT_TRUE(refused(equal, not_increasing));
    LineDynTransfer falling = linear_store();
    // Only the last pair falls (0.6 to 0.5), so the check has to reach the end of the frequency
    // grid.
    falling.frequency[2] = 0.5f;
    EXPECT_TRUE(refused(falling, not_increasing));
    LineDynTransfer too_many = linear_store();
    too_many.n_depth = 4;
    EXPECT_TRUE(refused(too_many, " Line-dynamics transfer-function grid larger than its table"));
}

TEST_F(StoredTransferTest, EmptyStoreFailsWithTheMatchingMessage) {
    LineDynTransfer s = linear_store();
    // An empty frequency grid passes the grid checks and is refused by the interpolation itself,
    // whose message is then the only output.
    s.n_frequency = 0;
    const std::array<float, 1> w{0.5f};
    std::array<float, 1> h{};
    int ierr = 0;
    EXPECT_EQ(transfer(s, w, h, ierr), std::vector<std::string>{"          *** ERROR IN POL1 *** NX1=   0"});
    EXPECT_EQ(ierr, -1);
}

TEST_F(StoredTransferTest, PrintedTableOfTheInterpolatedValues) {
    LineDynTransfer s = linear_store();
    s.n_frequency = 10;
    s.n_tension = 3;
    s.tension = {500, 1000, 2000};
    for (int l = 1; l <= 10; ++l) {
        s.frequency[l - 1] = 0.1f * static_cast<float>(l);
        // The values depend on frequency alone, so the RAO row reads 100 l whatever the tension
        // and motion.
        for (int j = 1; j <= 2; ++j)
            for (int i = 1; i <= 3; ++i) s(i, j, 1, l) = 100.0f * static_cast<float>(l);
    }
    const std::array<float, 1> w{0.5f};
    std::array<float, 1> h{};
    int ierr = 0;
    const std::vector<std::string> lines = transfer(s, w, h, ierr, 1);
    EXPECT_EQ(ierr, 0);
    // The printed table lists the store's own ten frequencies in kN/m, not the single requested
    // one; h below holds that one, 500 kN/m, as 500000 N/m.
    const std::vector<std::string> expected{
        "",
        "       TRANSFER FUNCTION MOTION -----> TENSION FOR LINE  7",
        "       Tension = 1000.0 kN    St. dev. of motion =  0.50 m   Depth = 300. m",
        "",
        "       W (rad/s)  0.100  0.200  0.300  0.400  0.500  0.600  0.700  0.800  0.900  1.000",
        "       RAO(kN/m)   100.   200.   300.   400.   500.   600.   700.   800.   900.  1000."};
    // Stops the test on a differing count, as the loop indexes expected by the position in lines.
    ASSERT_EQ(lines.size(), expected.size());
    for (std::size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(lines[i], expected[i]);
    EXPECT_NEAR(h[0], 500000.0f, 1.0f);
}

}  // namespace
}  // namespace pelhor

/*
 * Checks the set-up that turns segment, node and buoy input into the 1-based tables of the line
 * model, and two converters that prepare transfer functions and control vectors for the
 * frequency-domain run. The model tests go through one path: control counts are derived from the
 * segment table, the arrays are sized from those counts, and INISYS fills them and returns a
 * status. Expected numbers are worked out by hand from the input. Messages go to a test unit, so
 * warnings and refusals are compared as text as well as by status.
 */
#include "linedynamics/line_model.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <string>
#include <vector>

#include "line_fixture.h"
#include "model/io_units.h"

namespace pelhor {
namespace {

using test::OUT_UNIT;
using Lines = std::vector<std::string>;

class LineModelSetUp : public ::testing::Test {
protected:
    void SetUp() override {
        TEPUSW.reset();  // no pauses
        IOUNITS.reset();
        IOUNITS.message = test::OUT_UNIT;
    }
    // The message unit is global state, so it is put back after each test and later tests do not
    // inherit OUT_UNIT.
    void TearDown() override { IOUNITS.reset(); }
    struct Built {
        FArray<int> ICTRL;
        ElementModel model;
        // Starts at a value no test expects, so a status that was never assigned cannot pass for
        // success (0) or refusal (-1).
        int status = 99;
    };
    static Built build(const LineInput& in) {
        Built b;
        // The order matters: the counts in ICTRL size the arrays, and INISYS then writes into
        // arrays that must already have their extent.
        element_model_control(in.ISEG, in.ISEG.size2(), 0, b.ICTRL);
        size_element_model(b.ICTRL, b.model);
        b.status = INISYS(b.ICTRL, b.model, in, OUT_UNIT);
        return b;
    }
};

TEST_F(LineModelSetUp, SegmentBuoyAndEnvironmentRecords) {
    // D 0.1 m, E 2e11, fA 1, w 600 N/m, r 0.87, CDn 2.4, CDt 1.15; one 10 m element at 1e6 N; buoy
    // M 5000 kg, W -2e5 N. By hand: m = w/(r g) = 70.30124 kg/m, A = (m - w/g)/rho = 0.00891625 m^2,
    // Ma = rho pi D^2/4 = 8.050331 kg/m, drag factors 817.83167 D CD, L0 = L EA/(EA + T) with
    // EA = pi D^2/4 E = 1.570796e9 N, V = (M g - W)/(rho g) = 24.76816 m^3, kb = w/(D/2) = 12000.
    test::UnitOutput out;
    FArray<double> nodes(3, 2);
    nodes(1, 1) = 5.0, nodes(2, 1) = -3.0, nodes(3, 1) = -100.0;
    // The nodes differ by (6, 0, 8), which gives the stretched length of exactly 10 m used for L0
    // below.
    nodes(1, 2) = 11.0, nodes(2, 2) = -3.0, nodes(3, 2) = -92.0;
    test::Segment seg;
    seg.elements = 1;
    seg.buoy = 1;
    // A buoy is given as the pair W, M. BUOYPR stores the mass in row 1 and W with its sign
    // reversed in row 9, hence 2e5 there.
    LineInput in = test::line_input({seg}, nodes, {1e6, 1e6}, {{{-2e5f, 5000.0f}}});
    in.top = {1, 2, 3, 4, 5, 6};
    in.depth = 300.0f;
    in.zref = 250.0f;
    const Built b = build(in);
    ASSERT_EQ(b.status, 0);
    const ElementModel& m = b.model;
    EXPECT_NEAR(m.SEGPRP(3, 1), 70.30124, 1e-4);
    EXPECT_NEAR(m.SEGPRP(4, 1), 0.00891625, 1e-8);
    EXPECT_NEAR(m.SEGPRP(12, 1), 8.050331, 1e-5);
    EXPECT_EQ(m.SEGPRP(13, 1), m.SEGPRP(12, 1));
    EXPECT_EQ(m.SEGPRP(11, 1), 0.0f);
    // 512.5 is rho/2 for rho = 1025. Row 7 takes the tangential coefficient and row 8 the normal
    // one, an order that is easy to swap.
    EXPECT_NEAR(m.SEGPRP(7, 1), 512.5 * 0.1 * 1.15, 1e-4);
    EXPECT_NEAR(m.SEGPRP(8, 1), 512.5 * 0.1 * 2.4, 1e-4);
    EXPECT_NEAR(m.SEGPRP(22, 1), 600 / 0.87, 1e-3);
    EXPECT_NEAR(m.SEGPRP(23, 1), (1 / 0.87 - 1) * 600, 1e-3);
    EXPECT_EQ(m.SEGPRP(1, 1), 100.0f);
    EXPECT_EQ(m.SEGPRP(36, 1), 100.0f);
    // Axial value first, then the two transverse ones. Inertia: rho A = 9.139 along the line, and
    // 9.139 + 8.050 = 17.189 across it, because row 11 gives no axial added mass. Drag: 817.83167
    // x 0.1 x 1.15 = 94.05 along and x 2.4 = 196.28 across.
    const double eliner[] = {9.139161, 17.18949, 17.18949}, eldrag[] = {94.05064, 196.2796, 196.2796};
    for (int k = 1; k <= 3; ++k) {
        EXPECT_NEAR(m.ELINER(k), eliner[k - 1], 2e-5) << k;
        EXPECT_NEAR(m.ELDRAG(k), eldrag[k - 1], 2e-4) << k;
    }
    EXPECT_NEAR(m.ELGEO(1, 1), 9.993638, 1e-6);
    // Rows 2 to 10 are a flattened 3 by 3 matrix. Set-up leaves it as the identity even though
    // this element is inclined.
    for (int c = 2; c <= 10; ++c) EXPECT_EQ(m.ELGEO(c, 1), c == 2 || c == 6 || c == 10 ? 1.0 : 0.0);
    // Only 13 values are listed; the language zero-fills the rest, so rows 14 to 24 are checked to
    // be 0.
    const int seggrp[24] = {1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 1, 0, 1};
    for (int r = 1; r <= 24; ++r) EXPECT_EQ(m.SEGGRP(r, 1), seggrp[r - 1]) << r;
    // AXPTR holds start places in AXSTIF plus one closing entry. A constant stiffness takes one
    // place, so segment 1 runs from 1 up to, not including, 2.
    EXPECT_EQ(m.AXPTR(1), 1);
    EXPECT_EQ(m.AXPTR(2), 2);
    EXPECT_NEAR(m.AXSTIF(1), 1.5707963e9, 200.0);
    EXPECT_EQ(m.ELSEG(1), 1);
    EXPECT_EQ(m.BUOYDF(1, 1), 3);
    EXPECT_EQ(m.BUOYDF(2, 1), 1);
    EXPECT_EQ(m.BUOYDF(3, 1), 0);
    const double buoy[9] = {5000, 24.76816, 0, 0, 0, 0, 0, 0, 2e5};
    for (int r = 1; r <= 9; ++r) EXPECT_NEAR(m.BUOYPR(r, 1), buoy[r - 1], 1e-4) << r;
    // Components 2, 3, 5 and 6 change sign, as in a half turn about the x axis, while the node
    // coordinates below pass through unchanged.
    EXPECT_EQ(m.TOPVEC, (std::array<double, 6>{1, -2, -3, 4, -5, -6}));
    EXPECT_EQ(m.NODCOR(1, 1), 5.0);
    EXPECT_EQ(m.NODCOR(2, 1), -3.0);
    EXPECT_EQ(m.NODCOR(3, 2), -92.0);
    // Place 7 is 0.05 - zref = -249.95. Places 10 to 15 are zero-filled here and so must be 0 in
    // the model.
    const double env[15] = {9.81, 1025, 1, 12000, 300, 9.81, 0.05 - 250, 120, 12000};
    for (int i = 1; i <= 15; ++i) EXPECT_NEAR(m.ENVPAR(i), env[i - 1], 1e-3) << i;
    EXPECT_TRUE(out.lines().empty());  // no warning for a buoy with volume
}

TEST_F(LineModelSetUp, BuoyWithoutVolumeIsWarnedAndKept) {
    test::UnitOutput out;
    FArray<double> nodes = test::straight_nodes(2, {0, 0, -50}, {1, 0, 0}, 20.0);
    test::Segment a, b;
    a.elements = b.elements = 1;
    a.buoy = 1;
    b.buoy = 2;
    // buoy 1: M g = W exactly (zero volume); buoy 2: heavier in water than its mass
    const LineInput in = test::line_input({a, b}, nodes, {0, 0, 0}, {{{9810.0f, 1000.0f}}, {{1e5f, 1000.0f}}});
    const Built built = build(in);
    EXPECT_EQ(built.status, 0);
    // V = (M g - W)/(rho g): buoy 1 gives 9810 - 9810 = 0, buoy 2 gives (9810 - 1e5)/10055.25 =
    // -8.97 m^3. Both are warned about, yet the status stays 0 and the values are stored.
    EXPECT_EQ(built.model.BUOYPR(2, 1), 0.0f);
    EXPECT_LT(built.model.BUOYPR(2, 2), 0.0f);
    EXPECT_EQ(built.model.BUOYPR(1, 2), 1000.0f);
    const Lines lines = out.lines();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), " *********** WARNING from INISYS ************"), 2);
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& s) { return s.starts_with(" Estimated volume of buoy No."); }),
              2);
    EXPECT_NE(std::find(lines.begin(), lines.end(), " Estimated volume of buoy No.           2 is negative:"),
              lines.end());
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](const std::string& s) { return s.starts_with(" Vol ="); }), 2);
}

TEST_F(LineModelSetUp, TabulatedSegmentAndUnloadedElement) {
    // strains (0, 0.01, 0.02) with tensions (0, 1e6, 3e6) N: a mean tension of 2e6 N lies at strain
    // 0.015, so L0 = L/1.015; an unloaded element keeps its length
    FArray<double> nodes = test::straight_nodes(2, {0, 0, -50}, {0.6, 0, 0.8}, 20.0);
    test::Segment tab, one;
    tab.elements = one.elements = 1;
    tab.strains = {0.0f, 0.01f, 0.02f};
    tab.tensions = {0.0f, 1e6f, 3e6f};
    const Built b = build(test::line_input({tab, one}, nodes, {2e6, 2e6, 0.0}));
    ASSERT_EQ(b.status, 0);
    // Three strains, three tensions and one constant EA make 7 places; the second segment
    // therefore starts at 7 and the closing pointer is 8.
    EXPECT_EQ(b.ICTRL(4), 7);
    EXPECT_EQ(b.model.AXPTR(2), 7);
    EXPECT_EQ(b.model.AXPTR(3), 8);
    const double axstif[6] = {0, 0.01, 0.02, 0, 1e6, 3e6};
    for (int i = 1; i <= 6; ++i) EXPECT_NEAR(b.model.AXSTIF(i), axstif[i - 1], 1e-7 * 3e6 + 1e-9) << i;
    EXPECT_NEAR(b.model.ELGEO(1, 1), 10.0 / 1.015, 1e-6);
    // element 2 between 2e6 N and 0: L0 = L EA/(EA + 1e6)
    const double EA = b.model.AXSTIF(7);
    EXPECT_NEAR(b.model.ELGEO(1, 2), 10.0 * EA / (EA + 1e6), 1e-9);
    const Built unloaded = build(test::line_input({one}, test::straight_nodes(1, {0, 0, -9}, {0, 0, 1}, 7.0), {0, 0}));
    EXPECT_NEAR(unloaded.model.ELGEO(1, 1), 7.0, 1e-12);
    EXPECT_EQ(unloaded.model.SEGGRP(11, 1), 0);
}

TEST_F(LineModelSetUp, TablesThatDoNotHoldTheCountsAreRefused) {
    test::UnitOutput out;
    FArray<double> nodes = test::straight_nodes(2, {0, 0, -50}, {1, 0, 0}, 20.0);
    test::Segment seg;
    seg.elements = 2;
    LineInput in = test::line_input({seg}, nodes, {0, 0, 0});
    in.ISEG(3, 1) = 4;  // a buoy the tables do not have
    Built b;
    element_model_control(in.ISEG, 1, 0, b.ICTRL);
    size_element_model(b.ICTRL, b.model);
    EXPECT_EQ(INISYS(b.ICTRL, b.model, in, OUT_UNIT), -1);
    // Takes the bad buoy number out again, so the second refusal can only come from the tension
    // count.
    in.ISEG(3, 1) = 0;
    in.tensions.resize(2);  // fewer node tensions than nodes
    EXPECT_EQ(INISYS(b.ICTRL, b.model, in, OUT_UNIT), -1);
    const Lines lines = out.lines();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), " *********** ERROR in INISYS ************"), 2);
}

TEST(Femarr, DirectionsMirroredAndSurgeRollNegated) {
    // directions 0, pi/2, pi become pi, 3 pi/2, 2 pi; the transfer functions of pi/2 land in place 2
    FArray<float> fre(2), dir(3);
    fre(1) = 0.3f, fre(2) = 0.6f;
    dir(1) = 0.0f, dir(2) = 1.5707964f, dir(3) = 3.1415927f;
    FArray<std::complex<float>> wfm(2, 3, 6);
    for (int k = 1; k <= 2; ++k) {
        for (int j = 1; j <= 3; ++j) {
            // Each frequency, direction and component gets its own value, for example 234 for k =
            // 2, j = 3, d = 4, so a swapped index shows. The imaginary part shows that the sign
            // change covers both parts.
            for (int d = 1; d <= 6; ++d) wfm(k, j, d) = {float(100 * k + 10 * j + d), float(-d)};
        }
    }
    FArray<std::complex<float>> tf;
    FArray<float> fr, dr;
    FEMARR(tf, fr, dr, wfm, fre, dir);
    EXPECT_EQ(fr(2), 0.6f);
    EXPECT_NEAR(dr(1), 3.1415927, 1e-6);
    EXPECT_NEAR(dr(2), 4.712389, 1e-6);
    EXPECT_NEAR(dr(3), 6.2831855, 1e-6);
    for (int k = 1; k <= 2; ++k) {
        for (int j = 1; j <= 3; ++j) {
            for (int d = 1; d <= 6; ++d) {
                const float s = d == 1 || d == 4 ? -1.0f : 1.0f;
                // The new direction is 2 pi minus the old one, so the order is reversed (4 - j) to
                // keep directions ascending, and direction becomes the first index. Example: tf(3,
                // 1, 1) = -wfm(1, 1, 1) = (-111, 1).
                EXPECT_EQ(tf(j, k, d), s * wfm(k, 4 - j, d)) << k << j << d;
            }
        }
    }
}

TEST(Fempar, ControlVectors) {
    FArray<int> ictrl(100);
    ictrl(7) = 3, ictrl(46) = 1, ictrl(69) = 4, ictrl(76) = 9;
    FArray<int> ipara, iparb, eflags, nflags;
    FArray<float> rparb, rpara;
    const std::vector<float> freq = {0.2f, 0.4f, 0.9f, 1.5f};
    // Four frequencies are passed but the count is 3, so the range in rpara(7) and rpara(8) must
    // end at 0.9, not 1.5.
    FEMPAR(ictrl, ipara, iparb, eflags, rparb, rpara, nflags, 250.0f, freq, 3);
    const int a[12] = {3, 3, 100, 1, 4, 0, 0, 4, 6, 1, 0, 0};
    for (int i = 1; i <= 12; ++i) EXPECT_EQ(ipara(i), a[i - 1]) << i;
    // Place 14 is the iteration limit FD1SEA obeys and place 18 the degrees of freedom per node it
    // checks. Places 22 to 24 are zero-filled.
    const int b[24] = {1, 1, 2, 1, 0, 3, 0, 1, 1, 0, 1, 1, 0, 100, 3, 12, 9, 3, 6, 6, 1};
    for (int i = 1; i <= 24; ++i) EXPECT_EQ(iparb(i), b[i - 1]) << i;
    EXPECT_EQ(eflags.size(), 4u);
    EXPECT_EQ(eflags(4), 1);
    EXPECT_EQ(nflags(4), 0);
    // Four elements have five nodes; the last one is flagged and its neighbour is not.
    EXPECT_EQ(nflags(5), 1);
    const float r[9] = {0.005f, 0, 0.05f, 250, 0, 0, 0.2f, 0.9f, 9.81f};
    for (int i = 1; i <= 9; ++i) EXPECT_EQ(rpara(i), r[i - 1]) << i;
    EXPECT_EQ(rpara.size(), 50u);
    EXPECT_EQ(rparb.size(), 35u);
}

}  // namespace
}  // namespace pelhor

#include "cable/cable_loads.h"

#include <gtest/gtest.h>

#include <vector>

namespace pelhor {
namespace {

TEST(Elqlod, SubmergedShareOfBuoyancyAndDrag) {
    // w = 100, b = 30 N/m; current u = (1, 0, 0) m/s normal to a vertical chord, cdn = 50:
    // full normal drag 50 N/m. Submerged fraction J from the chord below z = 0.
    struct Case { float z1, z2, J; };
    const Case cases[] = {
        {5, 10, 0.0f},      // in air: only the weight
        {-10, -5, 1.0f},    // in water: full buoyancy and drag
        {-2, 6, 0.25f},     // node 1 submerged: 2 of 8 m
        {6, -2, 0.25f},     // node 2 submerged: the same share, not the dry one
        {0, -4, 1.0f},      // one end at the surface, the other below: wet
    };
    const float u[3] = {1, 0, 0};
    for (const Case& c : cases) {
        const float p1[3] = {0, 0, c.z1}, p2[3] = {0, 0, c.z2};
        float q[3];
        ELQLOD(p1, p2, 100.0f, 30.0f, 50.0f, 20.0f, u, q);
        EXPECT_NEAR(q[0], c.J * 50.0f, 1e-5f) << c.z1 << " " << c.z2;
        EXPECT_NEAR(q[1], 0.0f, 1e-6f);
        EXPECT_NEAR(q[2], c.J * 30.0f - 100.0f, 1e-4f) << c.z1 << " " << c.z2;
    }
}

TEST(Elqlod, TangentialDragFollowsTheChord) {
    // chord along x, u = (2, 0, 0): vt = 2, tangential drag cdt vt|vt| = 20 * 4 = 80 N/m along +x
    const float p1[3] = {0, 0, -10}, p2[3] = {10, 0, -10}, u[3] = {2, 0, 0};
    float q[3];
    ELQLOD(p1, p2, 0.0f, 0.0f, 50.0f, 20.0f, u, q);
    EXPECT_NEAR(q[0], 80.0f, 1e-4f);
    EXPECT_NEAR(q[2], 0.0f, 1e-6f);
}

CableModel profile_model(int lcur) {
    CableModel m;
    m.lcur = lcur;
    m.ncur = 3;
    m.curlev = {0.0f, -50.0f, -100.0f};  // descending levels
    m.cuxvel = {1.0f, 0.5f, 0.2f};
    m.cuyvel = {0.0f, 0.1f, 0.2f};
    m.cuzvel = {0.0f, 0.0f, 0.1f};
    return m;
}

TEST(Current, ProfilesInsideAndBeyondTheTable) {
    struct Case { int lcur; float z, ux, uy, uz; };
    // Hand interpolation between the levels; below -100 m LCUR 1 holds the deepest values and
    // LCUR 2 has no current; above the surface there is none.
    const Case cases[] = {
        {1, -25.0f, 0.75f, 0.05f, 0.0f},
        {1, -100.0f, 0.2f, 0.2f, 0.0f},
        {1, -150.0f, 0.2f, 0.2f, 0.0f},
        {1, 1.0f, 0.0f, 0.0f, 0.0f},
        {2, -75.0f, 0.35f, 0.15f, 0.05f},
        {2, -100.0f, 0.2f, 0.2f, 0.1f},
        {2, -150.0f, 0.0f, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        const CableModel m = profile_model(c.lcur);
        float u[3];
        if (c.lcur == 1) {
            CURR2D(m, c.z, u);
        } else {
            CURR3D(m, c.z, u);
        }
        EXPECT_NEAR(u[0], c.ux, 1e-6f) << c.lcur << " " << c.z;
        EXPECT_NEAR(u[1], c.uy, 1e-6f) << c.lcur << " " << c.z;
        EXPECT_NEAR(u[2], c.uz, 1e-6f) << c.lcur << " " << c.z;
    }
}

TEST(Current, SingleLevelIsUniformInWaterAndZeroInAir) {
    CableModel m;
    m.lcur = 1;
    m.ncur = 1;
    m.curlev = {-30.0f};
    m.cuxvel = {0.8f};
    m.cuyvel = {-0.3f};
    float u[3];
    CURR2D(m, -500.0f, u);
    EXPECT_FLOAT_EQ(u[0], 0.8f);
    EXPECT_FLOAT_EQ(u[1], -0.3f);
    CURR2D(m, 0.5f, u);
    EXPECT_FLOAT_EQ(u[0], 0.0f);
}

TEST(Curpr2, EndOptions) {
    const std::vector<float> lev{-10, -20}, a{1, 2}, b{0, 0};
    const float outside[2] = {9, 9};
    float u[2];
    CURPR2(lev, a, b, 2, -30.0f, outside, 1, 1, u);  // extrapolated: 3
    EXPECT_FLOAT_EQ(u[0], 3.0f);
    CURPR2(lev, a, b, 2, -30.0f, outside, 1, 2, u);  // end value: 2
    EXPECT_FLOAT_EQ(u[0], 2.0f);
    CURPR2(lev, a, b, 2, 0.0f, outside, 0, 1, u);    // outside value before the first level
    EXPECT_FLOAT_EQ(u[0], 9.0f);
    // a count beyond the arrays reads only the two levels they hold: the end value 2 again
    CURPR2(lev, a, b, 5, -30.0f, outside, 1, 2, u);
    EXPECT_FLOAT_EQ(u[0], 2.0f);
}

TEST(Tabdif, SpringTables) {
    struct Case { std::vector<double> f, x; double at, force, slope; };
    const Case cases[] = {
        {{-1000}, {2}, 3.0, -1000.0, -1000.0},                   // one point: linear spring F1 (x - x1)
        {{0, 100}, {0, 1}, -1.0, -100.0, 100.0},                  // two points, extrapolated below
        {{0, 100}, {0, 1}, 3.0, 300.0, 100.0},                    // and above
        {{-5, -5, 10, 10}, {-10, 0, 1, 5}, -50.0, -5.0, 0.0},     // flat end intervals: constant
        {{-5, -5, 10, 10}, {-10, 0, 1, 5}, 0.5, 2.5, 15.0},
        {{10, 10, -5, -5}, {5, 1, 0, -10}, 0.5, 2.5, 15.0},       // the same table descending
    };
    for (const Case& c : cases) {
        double F, s;
        TABDIF(c.f, c.x, static_cast<int>(c.f.size()), c.at, F, s);
        EXPECT_DOUBLE_EQ(F, c.force) << c.at;
        EXPECT_DOUBLE_EQ(s, c.slope) << c.at;
    }
}

TEST(Bodlod, AirAndWater) {
    const float u[3] = {0, 2, 0};
    float F[3];
    BODLOD(1.0f, 500.0f, 800.0f, 10.0f, u, F);  // in air: weight only
    EXPECT_FLOAT_EQ(F[1], 0.0f);
    EXPECT_FLOAT_EQ(F[2], -500.0f);
    BODLOD(-1.0f, 500.0f, 800.0f, 10.0f, u, F);  // cd c^2 = 40 N along u, net lift 300 N
    EXPECT_FLOAT_EQ(F[1], 40.0f);
    EXPECT_FLOAT_EQ(F[2], 300.0f);
}

// A two-element model on the plane z = -100: node 1 on it, node 2 10 m above, node 3 0.05 m above.
CableModel bottom_model() {
    CableModel m;
    m.nel = 2;
    m.nnod = 3;
    m.coor.resize(3, 3);
    const double z[3] = {-100.0, -90.0, -99.95};
    for (int n = 1; n <= 3; ++n) {
        m.coor(1, n) = 10.0 * n;
        m.coor(3, n) = z[n - 1];
    }
    m.inod.resize(2, 2);
    m.inod(1, 1) = 1;
    m.inod(2, 1) = 2;
    m.inod(1, 2) = 2;
    m.inod(2, 2) = 3;
    m.ieqn.resize(3, 3);
    int eq = 0;
    for (int n = 1; n <= 3; ++n)
        for (int k = 1; k <= 3; ++k) m.ieqn(k, n) = ++eq;
    m.neq = 9;
    m.contact = {0, 0};
    m.eleng = {10.0f, 10.0f};
    m.elload.resize(3, 2);
    m.botdat = {0, 0, -100, 0, 0, 1, 2000, 0.1f, 1e-6f};
    return m;
}

// One element from (0, 0, z1) to (10, 0, z2) with w = 100, b = 40 N/m and normal drag factor 50.
CableModel one_element(double z1, double z2) {
    CableModel m;
    m.nel = 1;
    m.nnod = 2;
    m.coor.resize(3, 2);
    m.coor(3, 1) = z1;
    m.coor(1, 2) = 10.0;
    m.coor(3, 2) = z2;
    m.inod.resize(2, 1);
    m.inod(1, 1) = 1;
    m.inod(2, 1) = 2;
    m.icrsmt = {1};
    m.crsrec.resize(4, 1);
    m.crsrec(1, 1) = 100.0f;
    m.crsrec(2, 1) = 40.0f;
    m.crsrec(3, 1) = 50.0f;
    m.elload.resize(3, 1);
    return m;
}

TEST(Elload, CurrentAtTheElementMiddle) {
    // Crossing the surface with its middle in air (z from -2 to 6): the current is taken just below
    // the surface, and a quarter of the chord is wet. A uniform current of 2 m/s along y is normal
    // to the chord: drag J cdn u^2 = 0.25 * 50 * 4 = 50 N/m; vertical 0.25 * 40 - 100 = -90 N/m.
    CableModel m = one_element(-2.0, 6.0);
    m.lcur = 1;
    m.ncur = 1;
    m.curlev = {-5.0f};
    m.cuxvel = {0.0f};
    m.cuyvel = {2.0f};
    ELLOAD(m);
    EXPECT_NEAR(m.elload(2, 1), 50.0f, 1e-4f);
    EXPECT_NEAR(m.elload(3, 1), -90.0f, 1e-4f);
    // one velocity per node: the mean of the two, (0, 1, 0) and (0, 3, 0), in water
    m = one_element(-20.0, -10.0);
    m.lcur = -1;
    m.ncur = 2;
    m.cuxvel = {0.0f, 0.0f};
    m.cuyvel = {1.0f, 3.0f};
    m.cuzvel = {0.0f, 0.0f};
    ELLOAD(m);
    EXPECT_NEAR(m.elload(2, 1), 200.0f, 1e-3f);  // 50 * 2^2
    EXPECT_NEAR(m.elload(3, 1), -60.0f, 1e-4f);
}

TEST(Elload, TouchDownElementIsShelteredByWhatLiesOnTheBed) {
    // The element of one_element on the bed (the plane z = -100) as a touch-down element of a line whose
    // bed shelters it, in 2 m/s along y (normal to the chord: drag 50 * 2^2 = 200 N/m on the whole): laid
    // 2.5 m of its 10 m from its end on the bed, the drag of the 7.5 m above it, 150 N/m; hanging free of
    // the bed, all of it; lying on the bed, none, as a touching element lying there (a lying one used to
    // take the whole drag, which jumped from none, laid up to its far end, to all of it). Vertical 40 - 100.
    const struct {
        double laid;  // the last solution's length on the bed: -1 hanging, 0 lying
        float drag;
    } cases[] = {{2.5, 150.0f}, {-1.0, 200.0f}, {0.0, 0.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.laid);
        CableModel m = one_element(-100.0, -100.0);
        m.eleng = {10.0f};
        m.lcur = 1;
        m.ncur = 1;
        m.curlev = {-5.0f};
        m.cuxvel = {0.0f};
        m.cuyvel = {2.0f};
        m.ibot = 2;
        m.botdat = {0, 0, -100, 0, 0, 1, 2000, 0.1f, 1e-6f};
        m.contact_factor = 0.01f;
        m.bed_shelters = 1;
        m.laid_touchdown = 1;
        m.contact = {0};
        m.bed_end = {1};
        m.bed_laid = {c.laid};
        ELLOAD(m);
        EXPECT_NEAR(m.elload(1, 1), 0.0f, 1e-4f);
        EXPECT_NEAR(m.elload(2, 1), c.drag, 1e-3f);
        EXPECT_NEAR(m.elload(3, 1), -60.0f, 1e-4f);
    }
}

TEST(NodalLoads, SpringsForcesAndBodies) {
    CableModel m = one_element(-20.0, -10.0);
    m.ieqn.resize(3, 2);
    for (int k = 1; k <= 3; ++k) m.ieqn(k, 2) = k;  // node 1 fixed, node 2 free
    m.neq = 3;
    // a buoy table on z of node 2 in the layout of the line configuration: forces -(-500), -(-800)
    // at depths 5 and 15 m, extended 5 m beyond each end: at z = -10 the force is 650 N, slope 30 N/m
    m.nsprit = 1;
    m.nspri = 1;
    m.spring.resize(2, 1);
    m.spring(1, 1) = 6;
    m.spring(2, 1) = 1;
    m.sprtyp.resize(2, 1);
    m.sprtyp(1, 1) = 4;
    m.sprtyp(2, 1) = 1;
    m.sprtab = {500, 500, 800, 800, 0, -5, -15, -20};
    FArray<double> K(3, 3);
    std::vector<double> R(3, 0.0);
    SPRFOR(m, K, R);
    EXPECT_DOUBLE_EQ(R[2], 650.0);
    EXPECT_DOUBLE_EQ(K(3, 1), 30.0);
    // a specified force on degree of freedom 4 (node 2, x) and one on the fixed node 1
    const std::vector<int> dofs{4, 1};
    const std::vector<double> forces{123.0, 999.0};
    ADDFOR(m.ieqn, dofs, forces, 2, R);
    EXPECT_DOUBLE_EQ(R[0], 123.0);
    std::vector<double> R7(3, 0.0);
    ADDFOR(m.ieqn, dofs, forces, 7, R7);  // a count beyond the two forces given adds those two only
    EXPECT_DOUBLE_EQ(R7[0], 123.0);
    // a body of weight 200 N, buoyancy 500 N and cd 10 at node 2 in a 1 m/s current along x
    m.nbody = 1;
    m.nbtyp = 1;
    m.body.resize(2, 1);
    m.body(1, 1) = 2;
    m.body(2, 1) = 1;
    m.bodtyp.resize(3, 1);
    m.bodtyp(1, 1) = 200.0f;
    m.bodtyp(2, 1) = 500.0f;
    m.bodtyp(3, 1) = 10.0f;
    m.lcur = 1;
    m.ncur = 1;
    m.curlev = {0.0f};
    m.cuxvel = {1.0f};
    m.cuyvel = {0.0f};
    BODFOR(m, R);
    EXPECT_DOUBLE_EQ(R[0], 133.0);
    EXPECT_DOUBLE_EQ(R[2], 950.0);
}

TEST(Bottom, MarkingReductionAndSprings) {
    CableModel m = bottom_model();
    const BottomPlane plane = bottom_plane(m.botdat);
    EXPECT_NEAR(PLNDST(plane, 0, 0, -99.0), 1.0, 1e-6);
    // element 1 touches through node 1 (distance 0); element 2 through node 3 (0.05 <= 0.1)
    m.contact = {0, 7};
    BOTELM(m, plane);
    EXPECT_EQ(m.contact[0], 1);
    EXPECT_EQ(m.contact[1], 7);  // other flag values stay
    m.contact = {1, 0};
    // load reduction with FAC 0.2: element 1 keeps 0.2 q; each node gets q 10 (1 - 0.2)/2 = 4 q
    m.elload(3, 1) = -50.0f;
    m.elload(3, 2) = -50.0f;
    std::vector<double> R(9, 0.0);
    BOTRED(m, 0.2f, R);
    EXPECT_FLOAT_EQ(m.elload(3, 1), -10.0f);
    EXPECT_FLOAT_EQ(m.elload(3, 2), -50.0f);
    EXPECT_DOUBLE_EQ(R[2], -200.0);
    EXPECT_DOUBLE_EQ(R[5], -200.0);
    // springs: node 1 exactly on the plane gets stiffness but no force; a node 0.5 m below gets
    // 0.5 * 2000 = 1000 N up
    m.coor(3, 3) = -100.5;
    FArray<double> K(9, 3);
    std::fill(R.begin(), R.end(), 0.0);
    BOTSPR(m, plane, K, R);
    EXPECT_DOUBLE_EQ(R[2], 0.0);
    EXPECT_DOUBLE_EQ(K(3, 1), 2000.0);
    EXPECT_NEAR(R[8], 1000.0, 1e-9);
    EXPECT_DOUBLE_EQ(K(9, 1), 2000.0);
    EXPECT_DOUBLE_EQ(K(6, 1), 0.0);  // node 2 is clear of the bottom
}

TEST(Bottom, ContactMarksHoldWhileNoElementLiesOnTheBedFromAnEndOffIt) {
    // Nodes 0, 10 and 0.05 m above the bed (contact distance 0.1 m): the marks of an increment against the
    // geometry it ended with.
    struct Case {
        const char* what;
        int laid_touchdown;
        double z2;                  // node 2
        std::vector<int> contact, bed_end;
        std::vector<double> laid;   // laid length of the touch-down elements, -1 hanging free
        bool hold;
    };
    const Case cases[] = {
        {"touching element with an end 10 m up", 1, -90.0, {1, 0}, {0, 0}, {0.0, 0.0}, false},
        {"touching element with an end within the contact distance", 1, -99.95, {1, 1}, {0, 0}, {0.0, 0.0}, true},
        {"element laid from an end 10 m up", 1, -90.0, {0, 0}, {2, 0}, {1.3, 0.0}, false},
        {"element lying from an end 10 m up", 1, -90.0, {0, 0}, {2, 0}, {0.0, 0.0}, false},
        {"element hanging free from an end 10 m up", 1, -90.0, {0, 0}, {2, 0}, {-1.0, 0.0}, true},
        {"element laid from its end on the bed", 1, -90.0, {0, 0}, {1, 2}, {1.3, 2.0}, true},
        {"touch-down elements not laid", 0, -90.0, {1, 0}, {0, 0}, {0.0, 0.0}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CableModel m = bottom_model();
        m.coor(3, 2) = c.z2;
        m.laid_touchdown = c.laid_touchdown;
        m.contact = c.contact;
        m.bed_end = c.bed_end;
        m.bed_laid = c.laid;
        EXPECT_EQ(contact_marks_hold(m, bottom_plane(m.botdat)), c.hold);
    }
}

TEST(Bottom, InclinedPlaneSpringsCoupleTheNodeEquations) {
    // Plane through the origin with normal (0, 3, 4) (unit n = (0, 0.6, 0.8)); node 3 at (0, 0, -1)
    // lies s = -0.8 m inside: force -s k n = 0.8 * 2000 * (0, 0.6, 0.8) = (0, 960, 1280) N and the
    // stiffness k n n^T, whose upper triangle sits in band columns 1 to 3 of equations 7 to 9.
    CableModel m = bottom_model();
    m.botdat = {0, 0, 0, 0, 3, 4, 2000, 0.1f, 0};
    m.coor(1, 1) = 0;
    m.coor(3, 1) = 50;  // nodes 1 and 2 well clear of the plane
    m.coor(1, 2) = 0;
    m.coor(3, 2) = 50;
    m.coor(1, 3) = 0;
    m.coor(2, 3) = 0;
    m.coor(3, 3) = -1;
    const BottomPlane plane = bottom_plane(m.botdat);
    FArray<double> K(9, 3);
    std::vector<double> R(9, 0.0);
    BOTSPR(m, plane, K, R);
    EXPECT_NEAR(R[6], 0.0, 1e-12);
    EXPECT_NEAR(R[7], 960.0, 1e-9);
    EXPECT_NEAR(R[8], 1280.0, 1e-9);
    EXPECT_NEAR(K(8, 1), 2000.0 * 0.36, 1e-9);
    EXPECT_NEAR(K(8, 2), 2000.0 * 0.48, 1e-9);
    EXPECT_NEAR(K(9, 1), 2000.0 * 0.64, 1e-9);
    EXPECT_EQ(K(7, 1), 0.0);
    for (int i = 1; i <= 6; ++i) EXPECT_EQ(K(i, 1), 0.0) << i;
    // a plane without a normal adds nothing (rather than dividing by zero)
    FArray<double> K0(9, 3);
    std::fill(R.begin(), R.end(), 0.0);
    BottomPlane flat = plane;
    flat.an = flat.bn = flat.cn = 0.0f;
    BOTSPR(m, flat, K0, R);
    for (double v : R) EXPECT_EQ(v, 0.0);
    EXPECT_EQ(K0(9, 1), 0.0);
    // a band narrower than the node's equations takes only what fits, never more
    FArray<double> narrow(9, 1);
    std::fill(R.begin(), R.end(), 0.0);
    BOTSPR(m, plane, narrow, R);
    EXPECT_NEAR(narrow(9, 1), 2000.0 * 0.64, 1e-9);
}

}  // namespace
}  // namespace pelhor

/*
 * Checks equation numbering (PRASS) and skyline assembly (ADDEM for element matrices, ADDEV for
 * element vectors) on models small enough to work out by hand. The numbering comes first: the
 * control array, the equation numbers MEQNO and the diagonal addresses MSKY are what the assembly
 * routines use to place element terms. Chains from the shared fixture cover lines with prescribed
 * ends, while Small and Dependent fill their own tables for constraints and for input that must be
 * refused. Refusals are checked by status code and also by the exact text sent to OUT_UNIT, so
 * rewording a message breaks these tests.
 */
#include "linedynamics/skyline_assembly.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "line_fixture.h"
#include "linedynamics/system_assembly.h"

namespace pelhor {
namespace {

using test::OUT_UNIT;
using Lines = std::vector<std::string>;

// Shifts the 0-based vector into a 1-based FArray: v[0] becomes entry 1. The dof, node and pointer
// values stored in such tables are themselves 1-based.
FArray<int> ints(const std::vector<int>& v) {
    FArray<int> a(static_cast<int>(v.size()));
    for (std::size_t i = 0; i < v.size(); ++i) a(static_cast<int>(i) + 1) = v[i];
    return a;
}

SkylineTopology chain(int nel) { return test::chain_topology(nel); }

TEST(Prass, LineModelProfile) {
    // Four elements have five nodes of three dofs. The two end nodes are prescribed, which leaves
    // 15 - 6 = 9 equations.
    const SkylineTopology t = chain(4);
    EXPECT_EQ(t.SOLCTL(11), 9);
    EXPECT_EQ(t.SOLCTL(4), 9);
    EXPECT_EQ(t.SOLCTL(6), 6);
    EXPECT_EQ(t.SOLCTL(8), 0);
    EXPECT_EQ(t.SOLCTL(9), 6);
    EXPECT_EQ(t.SOLCTL(10), 0);
    EXPECT_EQ(t.SOLCTL(12), 36);
    EXPECT_EQ(t.SOLCTL(13), 6);  // column 6, the first of the highest
    EXPECT_EQ(t.SOLCTL(14), 3);  // its dof (the z of node 3)
    EXPECT_EQ(t.SOLCTL(15), 8);
    EXPECT_EQ(t.SOLCTL(16), 6);
    // MSKY(j) is the 1-based place of diagonal j, so the difference between neighbours is a column
    // height: 1, 2, 3 at the first free node, then 4, 5, 6 at a later one, which also couples to
    // the node before it. The last value, 36, is the length of the whole skyline.
    const int msky[] = {1, 3, 6, 10, 15, 21, 25, 30, 36};
    for (int j = 1; j <= 9; ++j) EXPECT_EQ(t.MSKY(j), msky[j - 1]) << j;
    // 29 free nodes: 6 entries for the first and 15 for each of the other 28, 6 + 28 * 15 = 426.
    EXPECT_EQ(chain(30).SOLCTL(12), 426);
    const SkylineTopology three = chain(3);
    // A positive value is an equation number. A negative one is minus the number of the prescribed
    // dof, which runs on from the anchor (1 to 3) to the top node (4 to 6).
    const int eq[] = {-1, -2, -3, 1, 2, 3, 4, 5, 6, -4, -5, -6};
    for (int d = 1; d <= 12; ++d) EXPECT_EQ(three.MEQNO(d), eq[d - 1]) << d;
}

TEST(Prass, OneElementLineHasNoEquations) {
    const SkylineTopology t = chain(1);
    EXPECT_EQ(t.SOLCTL(11), 0);
    EXPECT_EQ(t.SOLCTL(12), 0);
    for (int d = 1; d <= 6; ++d) EXPECT_EQ(t.MEQNO(d), -d);
}

// Three nodes of one dof each, two elements (1-2, 2-3).
struct Small {
    FArray<int> MCTRL = FArray<int>(16);
    // MPNDOF and MPENOD point to the first dof of a node and the first MENOD entry of an element,
    // with one closing entry at the end. Element 2 thus owns MENOD(3) up to MPENOD(3) - 1 = 4, the
    // nodes 2 and 3.
    FArray<int> MPNDOF = ints({1, 2, 3, 4}), MPENOD = ints({1, 3, 5}), MENOD = ints({1, 2, 2, 3});
    FArray<int> MSC = ints({1, 1, 1}), MPMCEQ, MCDOF;
    FArray<double> CCOEF;
    FArray<int> MEQNO = FArray<int>(3), MSKY = FArray<int>(3);
    std::vector<int> work = std::vector<int>(4);
    Small() {
        MCTRL(1) = 3;
        MCTRL(2) = 2;
        MCTRL(3) = 3;
    }
    int prass() {
        // 99 is not a result expected of PRASS, so a status left unset cannot pass for success.
        int status = 99;
        PRASS(MPNDOF, MPENOD, MENOD, MSC, MPMCEQ, MCDOF, OUT_UNIT, MCTRL, work, MEQNO, MSKY, status);
        return status;
    }
};

TEST(Prass, WithoutConstraintsAndWithOneEquation) {
    Small m;
    ASSERT_EQ(m.prass(), 0);
    EXPECT_EQ(m.MCTRL(9), 0);
    EXPECT_EQ(m.MCTRL(10), 0);
    EXPECT_EQ(m.MCTRL(16), 0);
    EXPECT_EQ(m.MCTRL(11), 3);
    for (int d = 1; d <= 3; ++d) EXPECT_EQ(m.MEQNO(d), d);
    // Here 0 marks a specified dof, and 2, like 1 above, gives the dof an equation. Only dof 2
    // gets one. Dof 1 is specified without a constraint, hence MEQNO 0 and not a negative number.
    // Running PRASS again on the same object also shows that the counts of the first run are
    // replaced.
    m.MSC = ints({0, 2, 0});
    m.MCTRL(1) = 2;  // two nodes (dof 1; dofs 2 and 3), one element
    m.MCTRL(2) = 1;
    m.MPNDOF = ints({1, 2, 4});
    m.MENOD = ints({1, 2});
    m.MPENOD = ints({1, 3});
    ASSERT_EQ(m.prass(), 0);
    EXPECT_EQ(m.MCTRL(11), 1);
    EXPECT_EQ(m.MCTRL(12), 1);
    EXPECT_EQ(m.MSKY(1), 1);
    EXPECT_EQ(m.MCTRL(5), 1);
    EXPECT_EQ(m.MCTRL(8), 2);  // two specified dofs without an equation
    EXPECT_EQ(m.MEQNO(1), 0);
}

TEST(Prass, StatusAndConstraintErrorsAreCounted) {
    test::UnitOutput out;
    Small m;
    // Code 3 is illegal, and the status is minus the number of offending dofs: two here, three in
    // the next call.
    m.MSC = ints({3, 1, 3});
    EXPECT_EQ(m.prass(), -2);
    m.MSC = ints({3, 3, 3});
    EXPECT_EQ(m.prass(), -3);
    // a constraint with 21 masters is refused, with 20 accepted
    for (int masters : {21, 20}) {
        Small c;
        // One slave and 21 masters use up all 22 dofs. With 20 masters, dof 22 stays outside the
        // constraint.
        const int ndof = 22;
        c.MCTRL(1) = ndof;
        c.MCTRL(2) = 1;
        c.MCTRL(3) = ndof;
        c.MCTRL(7) = 1;
        std::vector<int> pndof(ndof + 1), mcdof;
        for (int i = 0; i <= ndof; ++i) pndof[static_cast<std::size_t>(i)] = i + 1;
        c.MPNDOF = ints(pndof);
        c.MPENOD = ints({1, 3});
        c.MENOD = ints({1, 2});
        std::vector<int> msc(ndof, 1);
        // The slave has to be a specified dof. Left free, it would be refused for that reason and
        // the limit on masters would not be what is tested.
        msc[0] = 0;
        c.MSC = ints(msc);
        // A constraint's list holds the slave first, then its masters. With 21 masters it fills
        // entries 1 to 22, so the closing pointer is 23 = masters + 2.
        mcdof.push_back(1);
        for (int k = 0; k < masters; ++k) mcdof.push_back(2 + k);
        c.MCDOF = ints(mcdof);
        c.MPMCEQ = ints({1, masters + 2});
        c.MEQNO.resize(ndof);
        c.MSKY.resize(ndof);
        EXPECT_EQ(c.prass(), masters == 21 ? -1 : 0) << masters;
        if (masters == 20) {
            EXPECT_EQ(c.MCTRL(10), 1);
        }
    }
    const Lines lines = out.lines();
    // 2 + 3 illegal codes and one refused constraint make six messages, as each offending dof is
    // reported separately.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), " *** ERROR return from a QEP library routine"), 6);
    EXPECT_NE(std::find(lines.begin(), lines.end(), "     Illegal status code encountered for  d o f  no.       3"),
              lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(),
                        "     D o f  no.       1 is coupled to too many (=  21 master  d o f s"),
              lines.end());
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "     Detected by subroutine PRASS, directly or indirectly"), 6);
}

TEST(Prass, ConstraintOnAFreeDofAndDofCountMismatch) {
    test::UnitOutput out;
    Small m;
    m.MCTRL(7) = 1;
    m.MPMCEQ = ints({1, 2});
    // A list of one entry is a constraint without masters: it prescribes the dof itself.
    m.MCDOF = ints({2});
    EXPECT_EQ(m.prass(), -1);  // dof 2 is free: constrained but not specified
    m.MCDOF = ints({9});
    EXPECT_EQ(m.prass(), -1);  // no such dof
    Small n;
    // The node pointers end at 4, which means 3 dofs, while MCTRL(3) now claims 4. The message
    // expected below quotes the 3.
    n.MCTRL(3) = 4;
    EXPECT_EQ(n.prass(), -1);
    const Lines lines = out.lines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "     D o f  no.       2 is constrained but not specified (in MSC)"),
              lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "     Illegal  d o f  (no.=       9 ) is constrained"), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "     Illegal or inconsistent no. of  d o f s (=       3 )"),
              lines.end());
}

// An element matrix with distinct entries: EM(r, c) = 10 r + c + 100 min(r, c) (symmetric).
std::vector<double> distinct_matrix(int n) {
    std::vector<double> em(static_cast<std::size_t>(n * n));
    for (int c = 1; c <= n; ++c) {
        // The value is 10 max(r, c) + min(r, c), so for n = 6 its digits name the position: (4, 1)
        // and (1, 4) both hold 41. A term put in the wrong place shows up, and the whole numbers
        // add without rounding, which allows exact comparison.
        for (int r = 1; r <= n; ++r) em[static_cast<std::size_t>(n * (c - 1) + r - 1)] = 10 * std::max(r, c) + std::min(r, c);
    }
    return em;
}
// Column by column with 1-based indices: for n = 6, entry (4, 1) is em[3].
double em_at(const std::vector<double>& em, int n, int r, int c) { return em[static_cast<std::size_t>(n * (c - 1) + r - 1)]; }

TEST(Addem, PrescribedDofsBuildOneRightHandSideEach) {
    SkylineTopology t = chain(3);
    const int neq = t.SOLCTL(11);
    const std::vector<double> em = distinct_matrix(6);
    std::vector<double> sm(static_cast<std::size_t>(t.SOLCTL(12)), 0.0), rhs(6 * static_cast<std::size_t>(neq), 0.0);
    int status = 99;
    for (int e = 1; e <= 3; ++e) {
        ADDEM(em, t.CCOEF, t.SOLCTL, t.MPNDOF, t.MEQNO, t.MPENOD, t.MENOD, t.MPMCEQ, t.MCDOF, t.MSKY, e, 6, OUT_UNIT, 6,
              sm, rhs, t.IWORK, status);
        ASSERT_EQ(status, 0);
    }
    // column k: + the coupling of prescribed dof k (anchor x, y, z from element 1; top from element 3)
    const auto R = [&](int e, int k) { return rhs[static_cast<std::size_t>(neq * (k - 1) + e - 1)]; };
    for (int k = 1; k <= 6; ++k) {
        for (int e = 1; e <= neq; ++e) {
            double want = 0.0;
            // An element's dofs 1 to 3 belong to its first node and 4 to 6 to its second. R(1, 1)
            // is therefore entry (4, 1) = 41. Terms between the anchor and node 3, or the top and
            // node 2, must stay zero since no element joins them.
            if (k <= 3 && e <= 3) want = em_at(em, 6, e + 3, k);                 // element 1: node 2 rows, node 1 column
            if (k >= 4 && e >= 4) want = em_at(em, 6, e - 3, k);                 // element 3: node 3 rows, node 4 column
            EXPECT_EQ(R(e, k), want) << e << " " << k;
        }
    }
    // the free-free part: node 2 collects element 1's node-2 block and element 2's node-1 block
    const auto S = [&](int i, int j) { return sm[static_cast<std::size_t>(t.MSKY(j) - (j - i) - 1)]; };
    // 44 + 11 = 55: losing either element's share, or overwriting instead of adding, changes the
    // sum.
    EXPECT_EQ(S(1, 1), em_at(em, 6, 4, 4) + em_at(em, 6, 1, 1));
    EXPECT_EQ(S(2, 3), em_at(em, 6, 5, 6) + em_at(em, 6, 2, 3));
    EXPECT_EQ(S(1, 4), em_at(em, 6, 1, 4));
    EXPECT_EQ(S(6, 6), em_at(em, 6, 4 + 2, 6) + em_at(em, 6, 3, 3));

    // negative NSV: only the right-hand sides change
    std::vector<double> sm2(sm.size(), 0.0), rhs2(rhs.size(), 0.0);
    // Same element 1 as before, so the first right-hand side value must again be 41 while the
    // matrix stays untouched.
    ADDEM(em, t.CCOEF, t.SOLCTL, t.MPNDOF, t.MEQNO, t.MPENOD, t.MENOD, t.MPMCEQ, t.MCDOF, t.MSKY, 1, 6, OUT_UNIT, -6,
          sm2, rhs2, t.IWORK, status);
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(std::all_of(sm2.begin(), sm2.end(), [](double v) { return v == 0.0; }));
    EXPECT_EQ(rhs2[0], em_at(em, 6, 4, 1));
}

TEST(Addem, RefusedArguments) {
    test::UnitOutput out;
    SkylineTopology t = chain(3);
    const std::vector<double> em = distinct_matrix(6);
    std::vector<double> sm(static_cast<std::size_t>(t.SOLCTL(12)), 0.0), rhs(6 * 6, 0.0);
    int status = 99;
    // NSV = 7 is refused; the chain has six prescribed dofs.
    ADDEM(em, t.CCOEF, t.SOLCTL, t.MPNDOF, t.MEQNO, t.MPENOD, t.MENOD, t.MPMCEQ, t.MCDOF, t.MSKY, 2, 6, OUT_UNIT, 7, sm,
          rhs, t.IWORK, status);
    EXPECT_EQ(status, -1);
    // The chain has three elements, so number 4 does not exist.
    ADDEM(em, t.CCOEF, t.SOLCTL, t.MPNDOF, t.MEQNO, t.MPENOD, t.MENOD, t.MPMCEQ, t.MCDOF, t.MSKY, 4, 6, OUT_UNIT, 6, sm,
          rhs, t.IWORK, status);
    EXPECT_EQ(status, -1);
    // The element has 2 * 3 = 6 dofs, which contradicts the stated matrix order of 5.
    ADDEM(em, t.CCOEF, t.SOLCTL, t.MPNDOF, t.MEQNO, t.MPENOD, t.MENOD, t.MPMCEQ, t.MCDOF, t.MSKY, 2, 5, OUT_UNIT, 6, sm,
          rhs, t.IWORK, status);
    EXPECT_EQ(status, -1);
    // Six right-hand sides of six equations need 36 values; five are too few.
    std::vector<double> short_rhs(5, 0.0);
    ADDEM(em, t.CCOEF, t.SOLCTL, t.MPNDOF, t.MEQNO, t.MPENOD, t.MENOD, t.MPMCEQ, t.MCDOF, t.MSKY, 2, 6, OUT_UNIT, 6, sm,
          short_rhs, t.IWORK, status);
    EXPECT_EQ(status, -1);
    // Arguments are checked before anything is added, so a refused call leaves the matrix as it
    // was.
    EXPECT_TRUE(std::all_of(sm.begin(), sm.end(), [](double v) { return v == 0.0; }));
    const Lines lines = out.lines();
    const Lines code17 = {"", "", "", " *** ERROR return from a QEP library routine", "",
                          "     Incorrect value of argument NSV (=       7)",
                          "     when calling  ADDEM  for element        2"};
    // Guards the iterator range of the next comparison, which takes the first seven lines.
    ASSERT_GE(lines.size(), code17.size());
    EXPECT_EQ(Lines(lines.begin(), lines.begin() + 7), code17);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "     Detected by subroutine ADDEM"), 3);
    EXPECT_NE(std::find(lines.begin(), lines.end(), "     during assembly of element no.       4"), lines.end());
}

// Two one-dof nodes joined by one element; dof 2 is the slave of u2 = c0 + c u1 (dof 1 its master).
struct Dependent {
    FArray<int> MCTRL = FArray<int>(16);
    FArray<int> MPNDOF = ints({1, 2, 3}), MPENOD = ints({1, 3}), MENOD = ints({1, 2}), MSC = ints({1, 0});
    // MCDOF lists the slave and then its master, and CCOEF runs parallel to it: c0 stands at the
    // slave's place, c at the master's.
    FArray<int> MPMCEQ = ints({1, 3}), MCDOF = ints({2, 1}), MEQNO = FArray<int>(2), MSKY = FArray<int>(2);
    FArray<double> CCOEF;
    std::vector<int> work = std::vector<int>(2);
    // Numbers the equations at once, so that a test can go straight to assembly. The status check
    // sits in the constructor and therefore cannot stop the test, only mark it as failed.
    Dependent(double c0, double c) {
        CCOEF.resize(2);
        CCOEF(1) = c0;
        CCOEF(2) = c;
        MCTRL(1) = 2;
        MCTRL(2) = 1;
        MCTRL(3) = 2;
        MCTRL(7) = 1;
        int status = 99;
        PRASS(MPNDOF, MPENOD, MENOD, MSC, MPMCEQ, MCDOF, OUT_UNIT, MCTRL, work, MEQNO, MSKY, status);
        EXPECT_EQ(status, 0);
    }
};

TEST(Addem, MasterOfASlaveInTheSameElement) {
    // EM = [[a, b], [b, d]], u2 = c0 + c u1: the energy of (u1, c0 + c u1) gives the master's diagonal
    // a + 2 b c + d c^2 and the right-hand side -(b + d c) c0
    Dependent m(0.5, 2.0);
    EXPECT_EQ(m.MCTRL(10), 1);
    // Minus the number of the constraint that governs dof 2, which sends the assembly to the
    // master instead of to an equation of its own.
    EXPECT_EQ(m.MEQNO(2), -1);
    const std::vector<double> em = {3, 7, 7, 11};
    std::vector<double> sm(1, 0.0), rhs(1, 0.0);
    int status = 99;
    ADDEM(em, m.CCOEF, m.MCTRL, m.MPNDOF, m.MEQNO, m.MPENOD, m.MENOD, m.MPMCEQ, m.MCDOF, m.MSKY, 1, 2, OUT_UNIT, 1, sm,
          rhs, m.work, status);
    ASSERT_EQ(status, 0);
    // With a = 3, b = 7, d = 11, c = 2 and c0 = 0.5 this is 3 + 28 + 44 = 75, and the right-hand
    // side is -(7 + 22) * 0.5 = -14.5.
    EXPECT_DOUBLE_EQ(sm[0], 3 + 2 * 7 * 2.0 + 11 * 2.0 * 2.0);
    EXPECT_DOUBLE_EQ(rhs[0], -7 * 0.5 - 11 * 0.5 * 2.0);
    // ADDEV: the slave's value goes to its master times the coefficient
    std::vector<double> rv(1, 0.0);
    const std::vector<double> ev = {1.5, 4.0};
    ADDEV(ev, m.CCOEF, m.MCTRL, m.MPNDOF, m.MEQNO, m.MPENOD, m.MENOD, m.MPMCEQ, m.MCDOF, 1, 2, OUT_UNIT, rv, m.work,
          status);
    ASSERT_EQ(status, 0);
    EXPECT_DOUBLE_EQ(rv[0], 1.5 + 4.0 * 2.0);
}

TEST(Addev, SuppressedDofsAddNothingAndBadElementsAreRefused) {
    test::UnitOutput out;
    SkylineTopology t = chain(2);
    std::vector<double> rv(3, 0.0);
    const std::vector<double> ev = {1, 2, 3, 4, 5, 6};
    int status = 99;
    // Element 2 runs from the free middle node to the prescribed top: values 1 to 3 go to
    // equations 1 to 3, and 4 to 6 have neither an equation nor a master to go to.
    ADDEV(ev, t.CCOEF, t.SOLCTL, t.MPNDOF, t.MEQNO, t.MPENOD, t.MENOD, t.MPMCEQ, t.MCDOF, 2, 6, OUT_UNIT, rv, t.IWORK,
          status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(rv, (std::vector<double>{1, 2, 3}));  // the prescribed top node adds nothing
    ADDEV(ev, t.CCOEF, t.SOLCTL, t.MPNDOF, t.MEQNO, t.MPENOD, t.MENOD, t.MPMCEQ, t.MCDOF, 3, 6, OUT_UNIT, rv, t.IWORK,
          status);
    EXPECT_EQ(status, -1);
    const Lines lines = out.lines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "     Detected by subroutine ADDEV"), lines.end());
}

}  // namespace
}  // namespace pelhor

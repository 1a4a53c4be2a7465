#include "linedynamics/frequency_system.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "line_fixture.h"
#include "linedynamics/drag_linearisation.h"
#include "linedynamics/element_stiffness.h"

namespace pelhor {
namespace {

using test::OUT_UNIT;
using Lines = std::vector<std::string>;

// One element of length L along `axis` (3 points, Simpson weights 1, 4, 1) and its damping inputs.
struct Element {
    SkylineTopology t = test::chain_topology(1);
    FArray<double> telem = FArray<double>(9, 1);
    FArray<float> cdrag = FArray<float>(3, 1), clind = FArray<float>(3, 1);
    FArray<double> sdrel = FArray<double>(3, 6);
    std::vector<double> w = {1, 4, 1}, zpt = {-5, -5, -5}, ellen;
    std::vector<double> em = std::vector<double>(36, 0.0), damsky;
    Element(double L, const std::array<double, 3>& axis) : ellen{L} {
        ELMDIR(telem.column(1).first<9>(), std::array<double, 3>{0, 0, 0}, axis);
    }
    int hydamp() {
        int status = 99;
        HYDAMP(3, t.SOLCTL, t.MEQNO, t.MPENOD, t.MENOD, t.MSKY, t.CCOEF, t.MPMCEQ, t.MCDOF, telem, 1, cdrag, clind, w,
               sdrel, zpt, ellen, t.MPNDOF, em, damsky, OUT_UNIT, status);
        return status;
    }
    double m(int i, int j) const { return em[static_cast<std::size_t>(6 * (j - 1) + i - 1)]; }
};

TEST(Hydamp, SteadyCurrentOfEitherSignDampsTheLine) {
    // 10 m element, transverse drag factor 817.83167 D CDn = 196.2796 (D 0.1, CDn 2.4); the coefficient
    // of a transverse current of +-0.5 m/s without variance. The damping per length is rho CDn D |U| =
    // 123 N s/m^2, its consistent element matrix 123 L/6 [[2, 1], [1, 2]] = [[410, 205], [205, 410]].
    for (double u : {0.5, -0.5}) {
        Element e(10.0, {1, 0, 0});
        double c1 = 0, c2 = 0, f1 = 0, f2 = 0;
        LINCUR(2, 0.0, 0.0, u, 0.0, c1, c2, f1, f2);
        e.cdrag(2, 1) = 196.2796f;
        for (int p = 1; p <= 3; ++p) e.sdrel(p, 2) = c1;
        ASSERT_EQ(e.hydamp(), 0);
        EXPECT_NEAR(e.m(2, 2), 410.0, 0.01) << u;
        EXPECT_NEAR(e.m(5, 5), 410.0, 0.01) << u;
        EXPECT_NEAR(e.m(2, 5), 205.0, 0.01) << u;
        EXPECT_NEAR(e.m(5, 2), 205.0, 0.01) << u;
        EXPECT_EQ(e.m(1, 1), 0.0);
        // positive definite 2 x 2 block
        EXPECT_GT(e.m(2, 2) * e.m(5, 5) - e.m(2, 5) * e.m(5, 2), 0.0);
    }
}

TEST(Hydamp, LinearDampingWithoutDragAndDryPoints) {
    // linear damping 6 N s/m^2 along the element and no drag: 6 L/6 [[2, 1], [1, 2]] along local x, which
    // is global y for an element along y
    Element e(3.0, {0, 1, 0});
    e.clind(1, 1) = 6.0f;
    ASSERT_EQ(e.hydamp(), 0);
    EXPECT_NEAR(e.m(2, 2), 6.0, 1e-12);
    EXPECT_NEAR(e.m(2, 5), 3.0, 1e-12);
    EXPECT_NEAR(e.m(1, 1), 0.0, 1e-12);
    // above the water: nothing
    e.zpt = {1, 1, 1};
    ASSERT_EQ(e.hydamp(), 0);
    for (double v : e.em) EXPECT_EQ(v, 0.0);
    test::UnitOutput out;
    e.ellen = {1e-7};
    EXPECT_EQ(e.hydamp(), -1);
    EXPECT_EQ(out.lines(), (Lines{"", "   *** ERROR RETURN FROM ROUTINE - HYDAMP - ***",
                                  "   *** AT OR NEAR LABEL  910, IERR =   -1   ***", "",
                                  "       *** ELEMENT LENGTH IS TOO SMALL", "       *** ELEMENT NUMBER :       1", "",
                                  ""}));
}

TEST(Hydamp, AssembledIntoTheFreeEquations) {
    // two elements along x, both free ends of the middle node: its diagonal collects both elements' end terms
    SkylineTopology t = test::chain_topology(2);
    FArray<double> telem(9, 2);
    for (int e = 1; e <= 2; ++e) ELMDIR(telem.column(e).first<9>(), std::array<double, 3>{0, 0, 0}, std::array<double, 3>{1, 0, 0});
    FArray<float> cdrag(3, 2), clind(3, 2, 1, 1.0f);
    FArray<double> sdrel(6, 6);
    std::vector<double> w = {1, 4, 1}, zpt(6, -1.0), ellen = {4.0, 2.0}, em(36), damsky(static_cast<std::size_t>(t.SOLCTL(12)), 7.0);
    int status = 99;
    HYDAMP(3, t.SOLCTL, t.MEQNO, t.MPENOD, t.MENOD, t.MSKY, t.CCOEF, t.MPMCEQ, t.MCDOF, telem, 2, cdrag, clind, w, sdrel,
           zpt, ellen, t.MPNDOF, em, damsky, OUT_UNIT, status);
    ASSERT_EQ(status, 0);
    for (int k = 1; k <= 3; ++k) EXPECT_NEAR(damsky[static_cast<std::size_t>(t.MSKY(k) - 1)], 4.0 / 3 + 2.0 / 3, 1e-12);
}

TEST(Wavlod, UniformInertiaLoadSplitsBetweenTheNodes) {
    // V2 = (1, 1, 1), V4 = (0, 0, 2), no drag: the inertia load w^2 CINERT per length; each node takes half
    // of w^2 CINERT L, the imaginary part from V4 likewise
    const int nip = 3, ndir = 1;
    FArray<double> v(12, nip, ndir), att(2, nip, 1, 1.0), sdrel(nip, 6);
    for (int i = 1; i <= nip; ++i) {
        v(4, i, 1) = v(5, i, 1) = v(6, i, 1) = 1.0;
        v(12, i, 1) = 2.0;
    }
    const std::vector<float> cinert = {2, 2, 2}, zero = {0, 0, 0};
    const std::vector<double> w = {1, 4, 1};
    std::array<double, 9> T{};
    ELMDIR(T, std::array<double, 3>{0, 0, 0}, std::array<double, 3>{1, 0, 0});
    std::vector<double> load(12, -1.0);
    WAVLOD(10.0, 0.5, v, att, cinert, T, zero, zero, w, sdrel, 6, ndir, 3, nip, 1, load);
    const double half = 0.5 * 0.25 * 2 * 10;
    for (int node = 0; node < 2; ++node) {
        for (int k = 0; k < 3; ++k) {
            EXPECT_NEAR(load[static_cast<std::size_t>(6 * node + 2 * k)], half, 1e-12) << node << k;
            EXPECT_NEAR(load[static_cast<std::size_t>(6 * node + 2 * k + 1)], k == 2 ? 2 * half : 0.0, 1e-12) << node << k;
        }
    }
    // the drag load on the particle velocity V1 with linear damping only (no drag factor): w CLIND per length
    const std::vector<float> clind = {0, 0, 4};
    for (int i = 1; i <= nip; ++i) v(3, i, 1) = 1.0, v(4, i, 1) = v(5, i, 1) = v(6, i, 1) = v(12, i, 1) = 0.0;
    WAVLOD(10.0, 0.5, v, att, zero, T, zero, clind, w, sdrel, 6, ndir, 3, nip, 1, load);
    EXPECT_NEAR(load[4], 0.5 * 0.5 * 4 * 10, 1e-12);
    EXPECT_NEAR(load[10], 0.5 * 0.5 * 4 * 10, 1e-12);
    EXPECT_NEAR(load[0], 0.0, 1e-12);
}

TEST(Asload, FreeDofsOnly) {
    SkylineTopology t = test::chain_topology(3);
    const int neq = t.SOLCTL(11), ndir = 2;
    std::vector<double> p(2 * static_cast<std::size_t>(neq) * ndir, 0.0), load(24);
    for (std::size_t i = 0; i < load.size(); ++i) load[i] = static_cast<double>(i + 1);
    ASLOAD(p, load, t.MENOD, t.MPENOD, t.MEQNO, t.MPNDOF, 2 * neq, 6, ndir, 1);  // node 1 prescribed
    for (int e = 1; e <= 3; ++e) {
        EXPECT_EQ(p[static_cast<std::size_t>(2 * (e - 1))], load[static_cast<std::size_t>(6 + 2 * (e - 1))]);
        EXPECT_EQ(p[static_cast<std::size_t>(2 * neq + 2 * (e - 1) + 1)], load[static_cast<std::size_t>(12 + 6 + 2 * (e - 1) + 1)]);
    }
    EXPECT_EQ(p[6], 0.0);
}

TEST(Dynmat, ComplexMatrixAndCoupling) {
    // A = K - w^2 M - i w (alpha M + C + beta K), N = (1 - i w beta) J, entry by entry
    const std::vector<double> K = {4, -1, 3}, M = {2, 0.5, 1}, C = {0.3, 0.1, 0.2}, J = {-2, 0, 0, 5};
    struct Case { double w; float alpha, beta; };
    for (const Case& c : {Case{0.0, 0.1f, 0.05f}, Case{1.5, 0.0f, 0.0f}, Case{1.5, 0.2f, 0.0f}, Case{0.7, 0.1f, 0.05f}}) {
        FArray<float> rpara(50);
        rpara(2) = c.alpha;
        rpara(3) = c.beta;
        std::vector<double> A(6, 9.0), N(8, 9.0);
        DYNMAT(A, N, K, J, M, C, rpara, c.w, 3, 2, 2);
        for (std::size_t i = 0; i < 3; ++i) {
            EXPECT_NEAR(A[2 * i], K[i] - c.w * c.w * M[i], 1e-12) << c.w;
            EXPECT_NEAR(A[2 * i + 1], -c.w * (double(c.alpha) * M[i] + C[i] + double(c.beta) * K[i]), 1e-12) << c.w;
        }
        for (std::size_t i = 0; i < 4; ++i) {
            EXPECT_EQ(N[2 * i], J[i]);
            EXPECT_NEAR(N[2 * i + 1], -c.w * double(c.beta) * J[i], 1e-12);
        }
    }
}

TEST(Prelod, DrivenMotionLoad) {
    // N (2 x 2) = [[1 + i, 0], [2, -i]]; two directions with motions u1 = (1, i), u2 = (0, 2)
    const std::vector<double> N = {1, 1, 2, 0, 0, 0, 0, -1};
    const std::vector<double> rp = {1, 0, 0, 0, 0, 1, 2, 0};  // (direction, dof): (1,1) 1, (2,1) 0, (1,2) i, (2,2) 2
    std::vector<double> P(8, 0.0), work(4);
    PRELOD(P, N, rp, 2, 2, 2, work);
    // direction 1: N u1 = (1 + i, 2 + (-i)(i)) = (1 + i, 3); direction 2: N u2 = (0, -2i)
    EXPECT_EQ(P, (std::vector<double>{-1, -1, -3, 0, 0, 0, 0, 2}));
    std::vector<double> C(8, 1.0);
    CMATMU(C, N, rp, 2, 2, 2, 0);
    // N times the columns (1, 0) and (i, 2): (1 + i, 2) and ((1 + i) i, 2i - 2i) = (-1 + i, 0)
    EXPECT_EQ(C, (std::vector<double>{1, 1, 2, 0, -1, 1, 0, 0}));
    CMATMU(C, N, rp, 2, 2, 2, 1);
    EXPECT_EQ(C, (std::vector<double>{2, 2, 4, 0, -2, 2, 0, 0}));
}

}  // namespace
}  // namespace pelhor

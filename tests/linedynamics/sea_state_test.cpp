#include "linedynamics/sea_state.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <complex>
#include <string>
#include <vector>

#include "line_fixture.h"
#include "model/statpar.h"

namespace pelhor {
namespace {

using test::OUT_UNIT;
using C = std::complex<double>;
using Lines = std::vector<std::string>;

const double PI = 3.14159265358979323846;
const std::array<double, 3> AXIS = {0.9 * std::cos(PI / 6), 0.9 * std::sin(PI / 6), std::sqrt(1 - 0.81)};
const std::array<double, 3> ACROSS = {-std::sin(PI / 6), std::cos(PI / 6), 0.0};

// The taut line (stretched 1000 m at T = 1e6 N, EA 1e9 N, 100 kg/m, D 0.1 m, mu = 107.94239 kg/m with
// the added mass, 500 m deep) with CDn 1.2, in a uniform current across it, driven across it at the top
// with unit amplitude at 0.3 ... 1.0 rad/s under the wave spectrum S; the iteration as the sea-state
// driver runs it.
struct DragCase {
    test::LineModel m;
    FArray<int> IPARA, IPARB, IHYD, NODFLG;
    FArray<float> RPARB, RPARA;
    SeaStateWork w;
    int iterations = -1, status = 99;

    DragCase(int nel, double current, double S) : m(line(nel)) {
        const std::vector<float> frq = {0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0.8f, 0.9f, 1.0f};
        FEMPAR(m.ICTRL, IPARA, IPARB, IHYD, RPARB, RPARA, NODFLG, 500.0f, frq, 8);
        for (int n = 1; n <= nel + 1; ++n) {
            for (int c = 1; c <= 3; ++c) m.model.NODVEC(c, n) = current * ACROSS[static_cast<std::size_t>(c - 1)];
        }
        const std::vector<double> spectrum = {S, S, S, S, S, S, S, S, 0, 0, 0, 0, 0, 0, 0, 0};
        FArray<std::complex<float>> tf(1, 2, 6);
        FArray<float> fre(2), dir(1);
        fre(1) = 0.1f, fre(2) = 2.0f;
        int s = 99;
        prepare_sea_state(m.ICTRL, m.topology, m.model, NODFLG, IPARA, RPARA, spectrum, tf, fre, dir, 0.0f, w, OUT_UNIT,
                          s);
        EXPECT_EQ(s, 0);
        // the top (constraint equations 4 to 6) moved across the line
        for (int k = 1; k <= w.NFREQ; ++k) {
            for (int c = 1; c <= 3; ++c) w.RPXYZ(1, 3 + c, k) = ACROSS[static_cast<std::size_t>(c - 1)];
        }
    }
    static LineInput line(int nel) {
        test::Segment s = test::taut_segment(nel);
        s.CDn = 1.2f;
        const FArray<double> nodes = test::straight_nodes(nel, {0, 0, -500}, AXIS, 1000.0);
        return test::line_input({s}, nodes, std::vector<double>(static_cast<std::size_t>(nel + 1), 1e6));
    }
    void run() {
        FD1SEA(m.ICTRL, m.topology, m.model, m.system, IPARA, IPARB, IHYD, RPARA, w, iterations, OUT_UNIT, status);
    }
    // displacement of node n across the line at frequency k
    C across(int n, int k) const {
        C y = 0.0;
        for (int c = 0; c < 3; ++c) {
            const std::size_t i = 2 * (static_cast<std::size_t>(k - 1) * static_cast<std::size_t>(w.NDOF) +
                                       static_cast<std::size_t>(3 * (n - 1) + c));
            y += C(w.DISP[i], w.DISP[i + 1]) * ACROSS[static_cast<std::size_t>(c)];
        }
        return y;
    }
};

TEST(Fd1sea, SteadyCurrentOfEitherSignDampsLikeTheStringInAViscousFluid) {
    // the damped string: y(s) = sin(kappa s)/sin(kappa l), kappa^2 = (mu w^2 + i w c)/(T (1 - i w beta)),
    // c = rho CDn D |U| = 1025 1.2 0.1 0.5 = 61.5 N s/m^2, the drag of the current linearised
    std::vector<C> first;
    for (double u : {0.5, -0.5}) {
        DragCase d(100, u, 1e-4);
        d.run();
        ASSERT_EQ(d.status, 0) << u;
        EXPECT_EQ(d.iterations, 1) << u;
        for (int k = 1; k <= 8; ++k) {
            const double w = d.w.FREQ[static_cast<std::size_t>(k - 1)];
            const C kappa = std::sqrt((107.94239 * w * w + C(0, w * 61.5)) / (1e6 * C(1.0, -w * 0.05)));
            for (int n = 1; n <= 101; ++n) {
                const C want = std::sin(kappa * (10.0 * (n - 1))) / std::sin(kappa * 1000.0);
                EXPECT_LT(std::abs(d.across(n, k) - want), 2.5e-3) << u << " " << k << " " << n;
                if (u > 0) {
                    first.push_back(d.across(n, k));
                } else {
                    EXPECT_NEAR(std::abs(d.across(n, k) - first[static_cast<std::size_t>((k - 1) * 101 + n - 1)]), 0.0, 1e-9);
                }
            }
        }
    }
}

TEST(Fd1sea, CoefficientsMatchTheRelativeVelocityAtConvergence) {
    // no current: at convergence each transverse coefficient is the standard deviation of the relative
    // (here the line's) velocity across the element, formed from the node displacement transfer
    // functions (covariances integrated by the trapezoidal rule, interpolated linearly to the point)
    DragCase d(20, 0.0, 1.0);
    d.run();
    ASSERT_EQ(d.status, 0);
    EXPECT_GT(d.iterations, 1);
    EXPECT_LT(d.iterations, 100);
    const int nnod = 21, nfreq = 8;
    std::vector<std::array<double, 9>> cov(static_cast<std::size_t>(nnod));
    for (int n = 1; n <= nnod; ++n) {
        for (int k = 1; k <= nfreq; ++k) {
            const double w = d.w.FREQ[static_cast<std::size_t>(k - 1)];
            const double step = k == 1 || k == nfreq ? 0.5 : 1.0;
            const double dw = (d.w.FREQ[7] - d.w.FREQ[0]) / 7;
            C u[3];
            for (int c = 0; c < 3; ++c) {
                const std::size_t i = 2 * (static_cast<std::size_t>(k - 1) * 63 + static_cast<std::size_t>(3 * (n - 1) + c));
                u[c] = C(d.w.DISP[i], d.w.DISP[i + 1]);
            }
            for (int a = 0; a < 3; ++a) {
                for (int b = 0; b < 3; ++b) {
                    cov[static_cast<std::size_t>(n - 1)][static_cast<std::size_t>(3 * a + b)] +=
                        step * dw * w * w * (std::conj(u[a]) * u[b]).real();
                }
            }
        }
    }
    for (int e = 1; e <= 20; ++e) {
        for (int p = 1; p <= 3; ++p) {
            const int i = 3 * (e - 1) + p;
            const double xi = (p - 1) / 2.0;
            double sd[2];
            for (int r = 2; r <= 3; ++r) {
                double v = 0.0;
                for (int a = 0; a < 3; ++a) {
                    for (int b = 0; b < 3; ++b) {
                        const double s = (1 - xi) * cov[static_cast<std::size_t>(e - 1)][static_cast<std::size_t>(3 * a + b)] +
                                         xi * cov[static_cast<std::size_t>(e)][static_cast<std::size_t>(3 * a + b)];
                        v += d.w.TELEM(r + 3 * a, e) * s * d.w.TELEM(r + 3 * b, e);
                    }
                }
                sd[r - 2] = std::sqrt(std::max(v, 0.0));
            }
            const double largest = std::max(d.w.SDREL(i, 2), d.w.SDREL(i, 3));
            EXPECT_NEAR(d.w.SDREL(i, 2), sd[0], 0.01 * largest) << i;
            EXPECT_NEAR(d.w.SDREL(i, 3), sd[1], 0.01 * largest) << i;
        }
    }
}

TEST(Fd1sea, IterationLimitsAndFailures) {
    {
        // no iteration at all: the first statistics only
        DragCase d(4, 0.0, 1.0);
        d.IPARB(14) = 0;
        d.run();
        EXPECT_EQ(d.status, 0);
        EXPECT_EQ(d.iterations, 1);
    }
    {
        // one iteration where more are needed: the warning, the count, and the results stand
        DragCase d(4, 0.0, 1.0);
        d.IPARB(14) = 1;
        test::UnitOutput out;
        d.run();
        EXPECT_EQ(d.status, 0);
        EXPECT_EQ(d.iterations, 1);
        EXPECT_EQ(out.lines(), (Lines{"", "   *** WARNING FROM ROUTINE - FD1SEA -      ***",
                                      "   *** AT OR NEAR LABEL 7200, IERR =    1   ***", "", "       Iteration no    1"}));
    }
    {
        DragCase d(4, 0.0, 1.0);
        d.IPARB(18) = 4;
        test::UnitOutput out;
        d.run();
        EXPECT_EQ(d.status, -1);
        EXPECT_EQ(out.lines(), (Lines{"", "   *** ERROR RETURN FROM ROUTINE - FD1SEA - ***",
                                      "   *** AT OR NEAR LABEL 7010, IERR =   -1   ***", "",
                                      "       WRONG ELEMENT TYPE - NNODIS =    4",
                                      "       LEGAL VALUES 3, 6 AND 12 ( BAR AND BEAM )",
                                      "       CHECK FEM PROGRAM OF VANTIR INTERFACE !", ""}));
    }
    {
        // an element too short for its damping: the iteration ends with the failure
        DragCase d(4, 0.0, 1.0);
        d.w.ELLEN[1] = 1e-7;
        test::UnitOutput out;
        d.run();
        EXPECT_EQ(d.status, -1);
        const Lines lines = out.lines();
        ASSERT_GE(lines.size(), 5u);
        EXPECT_EQ(lines[1], "   *** ERROR RETURN FROM ROUTINE - HYDAMP - ***");
        EXPECT_EQ(lines[lines.size() - 4], "   *** ERROR RETURN FROM ROUTINE - FD1SEA - ***");
        EXPECT_EQ(lines[lines.size() - 3], "   *** AT OR NEAR LABEL 7200, IERR =   -1   ***");
        EXPECT_EQ(lines.back(), "       Iteration no    1");
    }
}

TEST(FdPel, FailedSeaStateNamesItsBlock) {
    // the iteration refuses the element type: the driver's report and the sea state's block, with the Hs
    // and Tp of the sea it was given
    DragCase d(4, 0.0, 1.0);
    d.IPARB(18) = 4;
    const std::vector<double> spectrum(16, 1.0);
    FArray<std::complex<float>> tf(1, 2, 6);
    FArray<float> fre(2), dir(1);
    fre(1) = 0.1f, fre(2) = 2.0f;
    std::vector<float> r1(5), r2(5), r3(5), r4(5);
    test::UnitOutput out;
    int status = 99;
    FD_PEL(d.m.ICTRL, d.m.topology, d.m.model, d.m.system, d.NODFLG, d.IPARA, d.IPARB, d.IHYD, d.RPARA, spectrum, tf,
           fre, dir, 0.0f, r1, r2, r3, r4, 10800.0f, SeaNamed{1.0, 22.0}, OUT_UNIT, status);
    EXPECT_EQ(status, -1);
    const Lines lines = out.lines();
    ASSERT_GE(lines.size(), 8u);
    const Lines tail(lines.end() - 8, lines.end());
    EXPECT_EQ(tail, (Lines{"", "   *** ERROR RETURN FROM ROUTINE - FD_PEL - ***",
                           "   *** AT OR NEAR LABEL 7200, IERR =   -1   ***", "", "",
                           "        Sea state block number     1", "        Hs =      1.000 Tp =     22.000", ""}));
}

}  // namespace
}  // namespace pelhor

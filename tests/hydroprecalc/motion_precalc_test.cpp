/*
 * Runs WAMADM on synthetic vessel data and compares its motions with an independent solution or
 * with reference values. Each run writes an element file to a scratch directory, calls WAMADM
 * while its screen output is collected, and hands back status, lines and output arrays. Without
 * slender members the result must equal the potential solution, which is solved here in double
 * precision and then matched heading by heading with sign changes. With members, runs are compared
 * with one another and with stored amplitudes. Excitation is indexed (motion, heading, frequency),
 * but the resulting motions (frequency, heading, motion), all counted from 1.
 */
#include "hydroprecalc/motion_precalc.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <string>
#include <vector>

#include "hydro_fixture.h"
#include "model/statpar.h"
#include "precalc_inputs.h"

namespace pelhor {
namespace {

using cfloat = std::complex<float>;
using cdouble = std::complex<double>;
using test::PrecalcInputs;
using test::ScratchDir;

constexpr double pi = 3.141592653589793;

// The 7 in isympr is none of the accepted codes 0, 1 and 2, so a test can tell whether a refused
// run left the field alone.
struct Outputs {
    FArray<cfloat> wfm;
    FArray<float> fre, dir;
    int isympr = 7;
};

// Runs the precalculation in `dir` with the element file text; returns the status and the screen lines.
int run(const ScratchDir& dir, const PrecalcInputs& in, const std::string& members, Outputs& out,
        std::vector<std::string>* lines = nullptr, const FArray<float>* mass = nullptr) {
    test::write_file(dir.file("wam.inp"), members);
    // 99 is neither the success value 0 nor the refusal value -1, so a status that was not set
    // fails either check.
    int status = 99;
    const auto screen = test::screen_lines(dir, [&] {
        // The file name is passed with blanks around it on purpose: the refusal messages expected
        // below contain plain wam.inp, so the padding has to be stripped.
        WAMADM(out.wfm, out.fre, out.dir, out.isympr, in.fre, in.dir, in.isympr, 1000.0f, mass ? *mass : in.mass,
               in.stiffness, in.added, in.damping, in.wff, in.ws, in.S, "  wam.inp   ", UnitList{}, status);
    });
    if (lines) *lines = screen;
    return status;
}

// The potential solution of (C − ω²(M + A) + iωB)·X = wff at frequency i and heading j, by complex
// Gaussian elimination in double precision.
std::vector<cdouble> potential(const PrecalcInputs& in, int i, int j) {
    // The damping term has a plus sign here, whereas the equation tested for CMOT has −iω(B1 +
    // B2). Changing the sign would give the complex conjugate matrix and other phases.
    const double w = in.fre(i);
    cdouble a[6][7];
    for (int r = 0; r < 6; ++r) {
        for (int c = 0; c < 6; ++c) {
            double k = 0;
            // The 3 x 3 stiffness covers motions 3 to 5 only, which are the zero-based rows and
            // columns 2 to 4. Row 2, column 3 therefore reads stiffness(1, 2); everything outside
            // that block has no stiffness.
            if (r >= 2 && r <= 4 && c >= 2 && c <= 4) k = in.stiffness(r - 1, c - 1);
            a[r][c] = cdouble(k - w * w * (double(in.mass(r + 1, c + 1)) + in.added(r + 1, c + 1, i)),
                              w * in.damping(r + 1, c + 1, i));
        }
        a[r][6] = cdouble(in.wff(r + 1, j, i));
    }
    // Gauss-Jordan elimination with row pivoting: the largest remaining entry of column p is
    // brought to the diagonal, then the column is cleared both above and below it. The matrix ends
    // up diagonal, so no back substitution is needed and one division per row gives the answer.
    // Column 6 is the right-hand side and must take part in every swap and subtraction.
    for (int p = 0; p < 6; ++p) {
        int best = p;
        for (int r = p + 1; r < 6; ++r)
            if (std::abs(a[r][p]) > std::abs(a[best][p])) best = r;
        for (int c = 0; c < 7; ++c) std::swap(a[p][c], a[best][c]);
        for (int r = 0; r < 6; ++r) {
            if (r == p) continue;
            // The factor is taken before the inner loop, because that loop's first step overwrites
            // a[r][p] with the cleared value.
            const cdouble f = a[r][p] / a[p][p];
            for (int c = p; c < 7; ++c) a[r][c] -= f * a[p][c];
        }
    }
    std::vector<cdouble> x(6);
    for (int r = 0; r < 6; ++r) x[r] = a[r][6] / a[r][r];
    return x;
}

// Requires output heading m to equal the potential solution of input heading source at every
// frequency, with the motions listed in negated (1 to 6) changing sign. The tolerance is relative,
// plus 1e-12 so that an expected value of zero can still pass.
void expect_mapped(const PrecalcInputs& in, const Outputs& out, int m, int source, std::vector<int> negated) {
    for (int i = 1; i <= in.fre.extent(1); ++i) {
        const auto x = potential(in, i, source);
        for (int d = 1; d <= 6; ++d) {
            double s = 1;
            for (int n : negated)
                if (n == d) s = -1;
            const cdouble expected = s * x[d - 1];
            EXPECT_NEAR(std::abs(cdouble(out.wfm(i, m, d)) - expected), 0.0, 1e-5 * std::abs(expected) + 1e-12)
                << "output " << m << " frequency " << i << " motion " << d;
        }
    }
}

TEST(Wamadm, MissingStructuralMassIsRefusedAndChangesNothing) {
    ScratchDir dir;
    const PrecalcInputs in = test::semisub(2, 0.5, 0.5, 3, pi / 2, 1);
    Outputs out;
    // One element differs from the two input frequencies, so the extent check below would reveal
    // an output that was resized before the refusal.
    out.fre.resize(1);
    std::vector<std::string> lines;
    const FArray<float> none;
    // STATPAR is shared between tests; it is reset so that an error flag left by an earlier one
    // cannot satisfy the IERRFL check.
    STATPAR.reset();
    EXPECT_EQ(run(dir, in, "0 0 0\n0\n", out, &lines, &none), -1);
    EXPECT_TRUE(test::contains_line(lines, " Vessel structural mass 6DOF has not been defined"));
    EXPECT_TRUE(test::contains_line(lines, " *********** ERROR in WAMADM ************"));
    EXPECT_EQ(STATPAR.IERRFL, 1);
    EXPECT_EQ(out.fre.extent(1), 1);
    EXPECT_EQ(out.wfm.size(), 0u);
    EXPECT_EQ(out.isympr, 7);
}

// Each row spoils one thing in otherwise usable input: the symmetry code, the parity of the
// heading count, the number of added mass matrices, the pontoon count, or the length of the
// element file. The last row stops after the first three numbers, while the valid empty file has a
// further 0.
TEST(Wamadm, RefusesDataItCannotUse) {
    struct Case { int nd, code, added_matrices; const char* members; const char* message; };
    const Case cases[] = {
        {3, 3, 2, "0 0 0\n0\n", " Symmetry code of the wave excitation must be 0, 1 or 2, not 3"},
        {4, 0, 2, "0 0 0\n0\n", " Wave excitation without symmetry needs an odd number of headings, not 4"},
        {3, 1, 1, "0 0 0\n0\n", " Frequency-dependent added mass needs a 6 x 6 matrix for each of 2 frequencies"},
        {3, 1, 2, "21 0 0\n0\n", " Element file wam.inp has 21 pontoons; at most 20 are allowed"},
        {3, 1, 2, "0 0 0\n", " Element file wam.inp ends before all its numbers were read"},
    };
    for (const auto& c : cases) {
        ScratchDir dir;
        PrecalcInputs in = test::semisub(2, 0.5, 0.5, c.nd, pi / 4, c.code);
        in.added.resize(6, 6, c.added_matrices);
        Outputs out;
        std::vector<std::string> lines;
        EXPECT_EQ(run(dir, in, c.members, out, &lines), -1) << c.message;
        EXPECT_TRUE(test::contains_line(lines, c.message)) << c.message;
        EXPECT_EQ(out.wfm.size(), 0u);
    }
    // a missing element file is named
    ScratchDir dir;
    const PrecalcInputs in = test::semisub(2, 0.5, 0.5, 3, pi / 2, 1);
    Outputs out;
    int status = 0;
    // WAMADM is called directly because run() would create wam.inp and pass that name.
    const auto lines = test::screen_lines(dir, [&] {
        WAMADM(out.wfm, out.fre, out.dir, out.isympr, in.fre, in.dir, in.isympr, 1000.0f, in.mass, in.stiffness,
               in.added, in.damping, in.wff, in.ws, in.S, "nothere.inp", UnitList{}, status);
    });
    EXPECT_EQ(status, -1);
    EXPECT_TRUE(test::contains_line(lines, " Element file nothere.inp cannot be opened:", true));
}

TEST(Wamadm, OneSymmetryPlaneCompletesTheHeadings) {
    ScratchDir dir;
    // Heave excitation in this field does not depend on heading, so a mix-up of headings would not
    // show in motion 3. Scaling it by j at the first frequency makes it visible.
    PrecalcInputs in = test::semisub(3, 0.4, 0.3, 3, pi / 2, 1);
    // make every input heading tell itself apart
    for (int j = 1; j <= 3; ++j) in.wff(3, j, 1) *= static_cast<float>(j);
    Outputs out;
    ASSERT_EQ(run(dir, in, "0 0 0\n0\n", out), 0);
    ASSERT_EQ(out.dir.extent(1), 5);
    for (int m = 1; m <= 5; ++m) EXPECT_NEAR(out.dir(m), (m - 1) * pi / 2, 1e-6);
    EXPECT_EQ(out.isympr, 0);
    for (int i = 1; i <= 3; ++i) EXPECT_EQ(out.fre(i), in.fre(i));
    // Inputs lie at 0, 90 and 180 degrees. Outputs 1 to 3 are the mirrored headings π − b: output
    // 1 at 0 comes from input 3 at 180. Outputs 4 and 5 are π + b: 270 comes from input 2 at 90.
    // The two groups have different sign changes.
    for (int m = 1; m <= 3; ++m) expect_mapped(in, out, m, 4 - m, {1, 2, 6});
    expect_mapped(in, out, 4, 2, {1, 4});
    expect_mapped(in, out, 5, 3, {1, 4});
}

TEST(Wamadm, TwoSymmetryPlanesCompleteTheHeadings) {
    ScratchDir dir;
    const PrecalcInputs in = test::semisub(2, 0.5, 0.5, 3, pi / 4, 2);
    Outputs out;
    ASSERT_EQ(run(dir, in, "0 0 0\n0\n", out), 0);
    ASSERT_EQ(out.dir.extent(1), 9);
    for (int m = 1; m <= 9; ++m) EXPECT_NEAR(out.dir(m), (m - 1) * pi / 4, 1e-6);
    // One output is checked for each of the four sign patterns. With input heading b they fit b, π
    // − b, π + b and 2π − b: output 4 at 135 degrees comes from input 2 at 45, output 7 at 270
    // from input 3 at 90.
    expect_mapped(in, out, 1, 1, {2, 5});
    expect_mapped(in, out, 4, 2, {1, 2, 6});
    expect_mapped(in, out, 7, 3, {1, 4});
    expect_mapped(in, out, 9, 1, {4, 5, 6});
}

TEST(Wamadm, WithoutMembersTheMotionsSolveThePotentialEquation) {
    // full matrices: every coupling of mass, added mass and damping takes part
    ScratchDir dir;
    PrecalcInputs in = test::semisub(3, 0.3, 0.4, 3, pi, 0);
    for (int c = 1; c <= 6; ++c)
        for (int r = 1; r <= 6; ++r) {
            if (r == c) continue;
            in.mass(r, c) = 1e5f * static_cast<float>(r + c);
            for (int i = 1; i <= 3; ++i) {
                in.added(r, c, i) = 2e5f * static_cast<float>(r * c) / static_cast<float>(i);
                // This term is not symmetric, so swapped indices would show: damping(1, 2) is 0
                // but damping(2, 1) is 4e4. The added mass above varies with i, which exposes a
                // matrix taken from the wrong frequency.
                in.damping(r, c, i) = 1e4f * static_cast<float>((r + 2 * c) % 5);
            }
        }
    in.stiffness(1, 2) = in.stiffness(2, 1) = 1e6f;
    Outputs out;
    ASSERT_EQ(run(dir, in, "0 0 0\n0\n", out), 0);
    // no symmetry: the headings shift by π, output 1 from input 2, 2 from 3, 3 from 2
    ASSERT_EQ(out.dir.extent(1), 3);
    EXPECT_NEAR(out.dir(1), 0.0, 1e-6);
    EXPECT_NEAR(out.dir(2), pi, 1e-6);
    EXPECT_NEAR(out.dir(3), 2 * pi, 1e-6);
    expect_mapped(in, out, 1, 2, {1, 4});
    expect_mapped(in, out, 2, 3, {1, 4});
    expect_mapped(in, out, 3, 2, {1, 4});
}

TEST(Wamadm, SymmetricFieldsGiveOneResultWhateverTheSymmetryCode) {
    // The semi-submersible and its excitation are symmetric about both vertical planes: the full circle
    // without symmetry, half of it with one plane and a quarter with two planes describe one vessel.
    const PrecalcInputs full = test::semisub(6, 0.3, 0.1, 13, pi / 6, 0);
    const PrecalcInputs half = test::semisub(6, 0.3, 0.1, 7, pi / 6, 1);
    const PrecalcInputs quarter = test::semisub(6, 0.3, 0.1, 4, pi / 6, 2);
    Outputs a, b, c;
    ScratchDir da, db, dc;
    ASSERT_EQ(run(da, full, test::semisub_members, a), 0);
    ASSERT_EQ(run(db, half, test::semisub_members, b), 0);
    ASSERT_EQ(run(dc, quarter, test::semisub_members, c), 0);
    ASSERT_EQ(a.dir.extent(1), 13);
    ASSERT_EQ(b.dir.extent(1), 13);
    ASSERT_EQ(c.dir.extent(1), 13);
    for (int m = 1; m <= 13; ++m) {
        EXPECT_NEAR(b.dir(m), a.dir(m), 1e-5);
        EXPECT_NEAR(c.dir(m), a.dir(m), 1e-5);
        for (int i = 1; i <= 6; ++i)
            for (int d = 1; d <= 6; ++d) {
                // The added floor keeps motions near zero from being judged on rounding noise. For
                // a zero amplitude the permitted difference is 2e-6 in motions 1 to 3 and 2e-8 in
                // the rotations, whose values are far smaller.
                const double scale = std::abs(a.wfm(i, m, d)) + 1e-3 * (d <= 3 ? 1.0 : 0.01);
                EXPECT_NEAR(std::abs(b.wfm(i, m, d) - a.wfm(i, m, d)), 0.0, 2e-3 * scale) << m << " " << i << " " << d;
                EXPECT_NEAR(std::abs(c.wfm(i, m, d) - a.wfm(i, m, d)), 0.0, 2e-3 * scale) << m << " " << i << " " << d;
            }
    }
}

TEST(Wamadm, SemisubmersibleSettlesOnEveryHeadingAtTheReferenceMotions) {
    // 60 frequencies 0.10 … 3.05 rad/s, headings 0 … 180° with one symmetry plane, a Bretschneider sea of
    // Hs 8 m and peak period 12 s. Head and following seas leave sway, roll and yaw at rounding noise in
    // single precision; that noise must not keep a heading from settling. The references were computed
    // apart in double precision (28 to 30 passes per heading).
    const PrecalcInputs in = test::semisub(60, 0.10, 0.05, 7, pi / 6, 1);
    ScratchDir dir;
    Outputs out;
    std::vector<std::string> lines;
    ASSERT_EQ(run(dir, in, test::semisub_members, out, &lines), 0);
    for (const auto& line : lines) EXPECT_EQ(line.find("CONVERGENCE NOT OBTAINED"), std::string::npos) << line;
    struct Case {
        double w;
        int heading, motion;
        double reference;
    };
    // With 30 degree steps heading 1 is 0 and heading 4 is 90 degrees, so surge and heave are
    // checked at the first and roll at the second.
    const Case cases[] = {{0.50, 1, 1, 0.191984}, {0.35, 1, 3, 1.879961}, {0.55, 1, 3, 3.356705}, {0.50, 4, 4, 0.0158918}};
    for (const Case& c : cases) {
        // Rounding is needed because the quotient may fall just below a whole number. For 0.35 it
        // is about 5, giving index 6; truncation could pick the frequency before it.
        const int i = static_cast<int>(std::lround((c.w - 0.10) / 0.05)) + 1;
        EXPECT_NEAR(std::abs(out.wfm(i, c.heading, c.motion)), c.reference, 2e-3 * c.reference)
            << c.w << " " << c.heading << " " << c.motion;
    }
}

}  // namespace
}  // namespace pelhor

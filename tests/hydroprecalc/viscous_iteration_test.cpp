#include "hydroprecalc/viscous_iteration.h"

#include <gtest/gtest.h>

#include <array>
#include <complex>
#include <filesystem>
#include <string>
#include <vector>

#include "hydro_fixture.h"

namespace pelhor {
namespace {

using cfloat = std::complex<float>;
using test::ScratchDir;

// One heading, surge only free (unit stiffness elsewhere), mass 1, damping b, stiffness c in surge.
struct Surge {
    std::vector<float> omega, k, headings{0.0f}, S;
    FArray<cfloat> F;
    FArray<float> M, B, C;
    Surge(std::vector<float> w, float b, float c) : omega(w), S(w.size(), 1.0f) {
        const int nf = static_cast<int>(w.size());
        for (float v : w) k.push_back(v * v / 9.81f);
        F.resize(nf, 1, 6);
        M.resize(6, 6, nf);
        B.resize(6, 6, nf);
        C.resize(6, 6, nf);
        for (int i = 1; i <= nf; ++i) {
            F(i, 1, 1) = {0.0f, 1000.0f};
            M(1, 1, i) = 1000.0f;
            B(1, 1, i) = b;
            for (int d = 1; d <= 6; ++d) C(d, d, i) = 1.0f;
            C(1, 1, i) = c;
        }
    }
};

TEST(Visitr, WithoutMembersOnePassKeepsThePotentialMotions) {
    ScratchDir dir;
    Surge s({0.5f, 1.0f}, 100.0f, 2000.0f);
    FArray<cfloat> potential, motion;
    const auto lines = test::screen_lines(dir, [&] {
        VISITR(s.omega, s.k, s.headings, 0.0f, 1025.0f, s.F, s.M, s.B, s.C, SlenderModel{}, s.omega, s.S, potential,
               motion, 6);
    });
    EXPECT_TRUE(lines.empty());
    for (int i = 1; i <= 2; ++i) {
        // (2000 − 1000ω² − iω·100)·X = 1000i by hand
        const float w = s.omega[i - 1];
        const cfloat expected = cfloat(0.0f, 1000.0f) / cfloat(2000.0f - 1000.0f * w * w, -100.0f * w);
        EXPECT_NEAR(std::abs(potential(i, 1, 1) - expected), 0.0f, 1e-6f * std::abs(expected));
        for (int d = 1; d <= 6; ++d) EXPECT_EQ(motion(i, 1, d), potential(i, 1, d));
    }
    ASSERT_TRUE(std::filesystem::exists(dir.path() / "rao.tst"));
    EXPECT_EQ(std::filesystem::file_size(dir.path() / "rao.tst"), 0u);
}

}  // namespace
}  // namespace pelhor

namespace pelhor {
namespace {

TEST(Visitr, UnsettledHeadingIsReportedAfterFiftyPasses) {
    // A surge-free vessel moved only by the drag of a heavy column: the linearised drag coefficient
    // follows the relative velocity, which falls as the coefficient grows, so the passes swing between
    // two states and settle far more slowly than 50 passes allow (the other motions are held stiff).
    ScratchDir dir;
    Surge s({0.5f, 1.0f}, 0.0f, 2000.0f);
    for (int i = 1; i <= 2; ++i) {
        s.F(i, 1, 1) = 0.0f;
        for (int d = 2; d <= 6; ++d) s.C(d, d, i) = 1e12f;
    }
    SlenderModel model;
    model.ncolumn = 1;
    const float col[] = {0, 0, -20, 0, 100, 1};
    for (int f = 1; f <= 6; ++f) model.column(f, 1) = col[f - 1];
    FArray<std::complex<float>> potential, motion;
    const auto lines = test::screen_lines(dir, [&] {
        VISITR(s.omega, s.k, s.headings, 0.0f, 1025.0f, s.F, s.M, s.B, s.C, model, s.omega, s.S, potential, motion, 6);
    });
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "");
    EXPECT_EQ(lines[1], "");
    EXPECT_EQ(lines[2], "   WARNING : CONVERGENCE NOT OBTAINED AFTER 50ITERATIONS FOR PERIOD :  6.28");
    const auto trace = test::read_lines(dir.file("rao.tst"));
    ASSERT_EQ(trace.size(), 49u * 6u);
    EXPECT_EQ(trace.front().substr(0, 6), "  1  1");
    EXPECT_EQ(trace.back().substr(0, 6), " 49  6");
    EXPECT_EQ(trace.front().size(), 14u);
}

TEST(Visitr, MotionsWithoutResponseDoNotHoldTheIterationUp) {
    // Standard deviations of surge, sway, heave, roll, pitch, yaw before and after a pass.
    struct Case {
        const char* what;
        std::array<float, 6> old_sigma, new_sigma;
        float change;
    };
    const Case cases[] = {
        {"settled, with rounding noise in sway, roll and yaw (head seas)",
         {0.306214f, 2.4e-8f, 4.603694f, 1.757e-9f, 0.0102644f, 6.73e-11f},
         {0.306214f, 2.5e-8f, 4.603694f, 1.886e-9f, 0.0102644f, 6.82e-11f}, 0.0f},
        {"a real roll that still changes by 1 %", {0.3f, 0.0f, 4.6f, 0.0100f, 0.01f, 0.0f},
         {0.3f, 0.0f, 4.6f, 0.0101f, 0.01f, 0.0f}, 0.0099f},
        {"all motions small: only those below 1e-9 are left out", {2e-9f, 5e-10f, 0, 0, 0, 0},
         {1e-9f * 2.2f, 9e-10f, 0, 0, 0, 0}, 0.0909f},
    };
    for (const Case& c : cases) EXPECT_NEAR(viscous_change(c.old_sigma, c.new_sigma), c.change, 1e-4f) << c.what;
}

}  // namespace
}  // namespace pelhor

// Completing heading tables by mirror symmetry about the vessel's longitudinal vertical plane.
#include <gtest/gtest.h>

#include <vector>

#include "numerics/geometry.h"
#include "vesseldata/mirror_symmetry.h"

namespace pelhor {
namespace {

constexpr float deg = PI_F / 180.0f;

// A direction list sized for the full circle holding the given headings (degrees) in front.
FArray<float> headings(std::initializer_list<float> given) {
    FArray<float> dir(2 * static_cast<int>(given.size()) - 1);
    int i = 1;
    for (float g : given) dir(i++) = g * deg;
    return dir;
}

void expect_degrees(const FArray<float>& dir, std::initializer_list<float> wanted) {
    ASSERT_EQ(dir.size1(), static_cast<int>(wanted.size()));
    int i = 1;
    for (float w : wanted) EXPECT_NEAR(dir(i++) / deg, w, 1e-4) << "heading " << i - 1;
}

TEST(MirrorHeadings, ThreeDegreesOfFreedom) {
    // rows (a, b, c), (d, e, f), (g, h, i) at 0, 90, 180: 270 and 360 get (d, -e, -f) and (a, -b, -c)
    FArray<float> dir = headings({0, 90, 180});
    FArray<float> coef(5, 3);
    const float given[3][3] = {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}};
    for (int k = 1; k <= 3; ++k)
        for (int j = 1; j <= 3; ++j) coef(k, j) = given[k - 1][j - 1];
    MIRHD2(dir, coef);
    expect_degrees(dir, {0, 90, 180, 270, 360});
    EXPECT_EQ(dir(5), 6.2831855f);
    const float wanted[5][3] = {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}, {4, -5, -6}, {1, -2, -3}};
    for (int k = 1; k <= 5; ++k)
        for (int j = 1; j <= 3; ++j) EXPECT_EQ(coef(k, j), wanted[k - 1][j - 1]) << k << "," << j;
}

TEST(MirrorHeadings, SixDegreesOfFreedomNegateSwayRollYaw) {
    FArray<float> dir = headings({0, 90, 180});
    FArray<float> coef(5, 6);
    for (int k = 1; k <= 3; ++k)
        for (int j = 1; j <= 6; ++j) coef(k, j) = static_cast<float>(10 * k + j);
    MIRHD2(dir, coef);
    const float sign[6] = {1, -1, 1, -1, 1, -1};
    for (int j = 1; j <= 6; ++j) {
        EXPECT_EQ(coef(4, j), sign[j - 1] * coef(2, j));
        EXPECT_EQ(coef(5, j), sign[j - 1] * coef(1, j));
    }
}

TEST(MirrorHeadings, EdgeCases) {
    // only 180 given: nothing changes
    FArray<float> one = headings({180});
    FArray<float> c1(1, 3, 1, 5.0f);
    MIRHD2(one, c1);
    expect_degrees(one, {180});
    EXPECT_EQ(c1(1, 2), 5.0f);

    // a degree-of-freedom count of neither 3 nor 6: directions only, added rows as the caller left them
    FArray<float> dir = headings({0, 90, 180});
    FArray<float> c4(5, 4, 1, -1.0f);
    c4(1, 2) = 3.0f;
    MIRHD2(dir, c4);
    expect_degrees(dir, {0, 90, 180, 270, 360});
    EXPECT_EQ(c4(5, 2), -1.0f);

    // headings from 30: the circle ends at 330
    FArray<float> from30 = headings({30, 105, 180});
    FArray<float> c3(5, 3);
    MIRHD2(from30, c3);
    expect_degrees(from30, {30, 105, 180, 255, 330});

    // a table shorter than the direction list gets no rows beyond its end
    FArray<float> d = headings({0, 90, 180});
    FArray<float> small(3, 3, 1, 2.0f);
    MIRHD2(d, small);
    expect_degrees(d, {0, 90, 180, 270, 360});
}

TEST(MirrorHeadings, ByFrequency) {
    // two frequencies, three degrees of freedom: every frequency mirrored alike
    FArray<float> dir = headings({0, 90, 180});
    FArray<float> coef(2, 5, 3);
    for (int i = 1; i <= 2; ++i)
        for (int k = 1; k <= 3; ++k)
            for (int j = 1; j <= 3; ++j) coef(i, k, j) = static_cast<float>(100 * i + 10 * k + j);
    MIRHD3(dir, coef);
    expect_degrees(dir, {0, 90, 180, 270, 360});
    const float sign[3] = {1, -1, -1};
    for (int i = 1; i <= 2; ++i)
        for (int j = 1; j <= 3; ++j) {
            EXPECT_EQ(coef(i, 4, j), sign[j - 1] * coef(i, 2, j));
            EXPECT_EQ(coef(i, 5, j), sign[j - 1] * coef(i, 1, j));
        }
}

TEST(MirrorHeadings, MatricesBySignProducts) {
    // a 3 x 3 matrix (surge, sway, yaw) per frequency and heading: element (a, b) takes s(a) s(b)
    FArray<float> dir = headings({0, 180});
    FArray<float> coef(1, 3, 9);
    for (int e = 1; e <= 9; ++e) coef(1, 1, e) = static_cast<float>(e);
    MIRHD4(dir, coef);
    expect_degrees(dir, {0, 180, 360});
    const float s[3] = {1, -1, -1};
    for (int b = 1; b <= 3; ++b)
        for (int a = 1; a <= 3; ++a) {
            const int e = a + 3 * (b - 1);
            EXPECT_EQ(coef(1, 3, e), s[a - 1] * s[b - 1] * static_cast<float>(e)) << a << "," << b;
        }
}

}  // namespace
}  // namespace pelhor

// Table look-up and interpolation: expected values are hand calculations on small tables.
#include "numerics/interpolation.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "services/units.h"

namespace pelhor {
namespace {

namespace fs = std::filesystem;

TEST(Linip2, StraightLineThroughTwoPoints) {
    struct Case { float x1, y1, x2, y2, x, y; };
    // Hand values of the straight line through the two points.
    const Case cases[] = {
        {0.0f, 0.0f, 2.0f, 4.0f, 1.0f, 2.0f},     // midpoint
        {1.0f, 10.0f, 3.0f, 20.0f, 1.0f, 10.0f},  // at the first point
        {1.0f, 10.0f, 3.0f, 20.0f, 3.0f, 20.0f},  // at the second point
        {1.0f, 10.0f, 3.0f, 20.0f, 5.0f, 30.0f},  // extrapolated above
        {1.0f, 10.0f, 3.0f, 20.0f, 0.0f, 5.0f},   // extrapolated below
        {3.0f, 20.0f, 1.0f, 10.0f, 2.0f, 15.0f},  // points given in descending order
    };
    for (const auto& c : cases) EXPECT_FLOAT_EQ(LINIP2(c.x1, c.y1, c.x2, c.y2, c.x), c.y) << c.x;
}

TEST(Linip2, EqualAbscissaeGiveFirstValue) {
    EXPECT_EQ(LINIP2(2.0f, 7.0f, 2.0f, 9.0f, 2.0f), 7.0f);
    EXPECT_EQ(LINIP2(2.0f, 7.0f, 2.0f, 9.0f, 5.0f), 7.0f);
}

TEST(Dzero2, ClearsNTimesMValuesOnly) {
    std::vector<double> a(12, 3.5);
    DZERO2(a, 2, 5);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(a[i], 0.0);
    EXPECT_EQ(a[10], 3.5);
    EXPECT_EQ(a[11], 3.5);
}

TEST(Dzero2, NonPositiveCountsLeaveArray) {
    std::vector<double> a(4, 1.0);
    DZERO2(a, 0, 3);
    DZERO2(a, 3, -1);
    DZERO2(a, -2, -2);
    for (double v : a) EXPECT_EQ(v, 1.0);
    DZERO2(a, 10, 10);  // never beyond the array
    for (double v : a) EXPECT_EQ(v, 0.0);
}

TEST(Tabloc, AscendingAndDescendingTables) {
    const std::vector<float> up = {1, 2, 3};
    const std::vector<float> down = {3, 2, 1};
    struct Case { const std::vector<float>* table; float x; int j; };
    // By the definition: ascending X(j) <= x < X(j+1), descending X(j) >= x > X(j+1).
    const Case cases[] = {
        {&up, 0.5f, 0}, {&up, 1.0f, 1}, {&up, 2.5f, 2}, {&up, 2.0f, 2}, {&up, 3.0f, 3}, {&up, 4.0f, 3},
        {&down, 4.0f, 0}, {&down, 3.0f, 1}, {&down, 2.5f, 1}, {&down, 1.5f, 2}, {&down, 1.0f, 3}, {&down, 0.0f, 3},
    };
    for (const auto& c : cases) {
        int j = -7;
        TABLOC(*c.table, 3, c.x, j);
        EXPECT_EQ(j, c.j) << "x = " << c.x << (c.table == &up ? " ascending" : " descending");
    }
}

TEST(Tabloc, EmptyConstantAndLongTables) {
    const std::vector<float> t = {5, 5, 5};
    int j = -1;
    TABLOC(t, 0, 1.0f, j);
    EXPECT_EQ(j, 0);
    // equal ends count as descending: number of values >= x
    TABLOC(t, 3, 6.0f, j);
    EXPECT_EQ(j, 0);
    TABLOC(t, 3, 5.0f, j);
    EXPECT_EQ(j, 3);
    // 100 points 0..99: x = 41.5 lies in interval 42 (between X(42) = 41 and X(43) = 42)
    std::vector<float> big(100);
    for (int i = 0; i < 100; ++i) big[i] = static_cast<float>(i);
    TABLOC(big, 100, 41.5f, j);
    EXPECT_EQ(j, 42);
    // a count beyond the array is held to the array
    TABLOC(t, 50, 4.0f, j);
    EXPECT_EQ(j, 3);
}

TEST(Tabint, InsideAndOutsideByOption) {
    const std::vector<float> x = {0, 1, 3};
    const std::vector<float> y = {0, 10, 30};  // y = 10 x
    struct Case { float x; int lower, upper; float y; };
    // Hand values: inside the line y = 10 x; linear extrapolation continues it; option 2 is the end
    // value; any other option the given outside value (-1 below, -2 above).
    const Case cases[] = {
        {0.5f, 9, 9, 5.0f},   {2.0f, 9, 9, 20.0f},  {-1.0f, 1, 9, -10.0f}, {-1.0f, 2, 9, 0.0f},
        {-1.0f, 0, 9, -1.0f}, {4.0f, 9, 1, 40.0f},  {4.0f, 9, 2, 30.0f},   {4.0f, 9, 4, -2.0f},
        {3.0f, 9, 4, -2.0f},  // exactly X(N) counts as beyond the table
        {3.0f, 9, 1, 30.0f},  {0.0f, 0, 0, 0.0f},
    };
    for (const auto& c : cases) {
        float r = 99.0f;
        TABINT(x, y, 3, c.x, -1.0f, -2.0f, c.lower, c.upper, r);
        EXPECT_FLOAT_EQ(r, c.y) << "x = " << c.x << " options " << c.lower << "/" << c.upper;
    }
}

TEST(Tabint, OnePointEqualAbscissaeAndDescending) {
    const std::vector<float> one = {2.0f};
    const std::vector<float> value = {7.0f};
    float r = 0.0f;
    TABINT(one, value, 1, -100.0f, 1.0f, 2.0f, 1, 1, r);
    EXPECT_EQ(r, 7.0f);
    TABINT(one, value, 1, 100.0f, 1.0f, 2.0f, 3, 3, r);
    EXPECT_EQ(r, 7.0f);
    // two equal abscissae next to each other: the value at the first of them, no division by zero
    const std::vector<float> x = {0, 1, 1, 2};
    const std::vector<float> y = {0, 5, 8, 9};
    TABINT(x, y, 4, 1.0f, 0.0f, 0.0f, 2, 2, r);
    EXPECT_TRUE(r == 5.0f || r == 8.0f) << r;
    EXPECT_TRUE(std::isfinite(r));
    // descending table: y = 10 x on (3, 1, 0)
    const std::vector<float> xd = {3, 1, 0};
    const std::vector<float> yd = {30, 10, 0};
    TABINT(xd, yd, 3, 2.0f, 0.0f, 0.0f, 2, 2, r);
    EXPECT_FLOAT_EQ(r, 20.0f);
    TABINT(xd, yd, 3, -1.0f, 0.0f, 0.0f, 2, 1, r);  // beyond the last point of a descending table
    EXPECT_FLOAT_EQ(r, -10.0f);
    // empty table: nothing to read
    TABINT(x, y, 0, 1.0f, 3.0f, 4.0f, 2, 2, r);
    EXPECT_EQ(r, 0.0f);
}

TEST(Lincof, LineThroughTwoPoints) {
    float a = 0, b = 0;
    int status = 9;
    LINCOF(1.0f, 3.0f, 3.0f, 7.0f, a, b, -1, status);  // y = 2 x + 1
    EXPECT_EQ(status, 0);
    EXPECT_FLOAT_EQ(a, 2.0f);
    EXPECT_FLOAT_EQ(b, 1.0f);
    a = b = 42.0f;
    LINCOF(1.0f, 3.0f, 1.0f, 7.0f, a, b, -1, status);
    EXPECT_EQ(status, -1);
    EXPECT_EQ(a, 42.0f);
}

// Message-unit tests: the unit is connected to a file in a temporary folder.
struct MessageUnit : ::testing::Test {
    static constexpr int unit = 77;
    fs::path dir;
    void SetUp() override {
        units_reset();
        dir = fs::temp_directory_path() /
              ("pelhor_numerics_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir);
        UnitOpen spec;
        spec.file = (dir / "messages.txt").string();
        spec.status = "REPLACE";
        ASSERT_EQ(unit_open(unit, spec), 0);
    }
    void TearDown() override {
        units_reset();
        fs::remove_all(dir);
    }
    std::vector<std::string> lines() {
        unit_close(unit);
        std::ifstream f(dir / "messages.txt");
        std::vector<std::string> out;
        for (std::string line; std::getline(f, line);) out.push_back(line);
        return out;
    }
};

TEST_F(MessageUnit, LineexInsideAndAtTheEnds) {
    const std::vector<float> x = {1, 2, 3};
    const std::vector<float> y = {10, 20, 40};
    struct Case { float x; int iexl, iexu; float y; int ierr; };
    // Hand values on the polyline through the points; outside by the switches.
    const Case cases[] = {
        {1.5f, 0, 0, 15.0f, 0}, {2.5f, 0, 0, 30.0f, 0},
        {1.0f, 0, 0, 10.0f, 0},  // X(1) lies in the first interval
        {3.0f, 0, 0, 40.0f, 0},  // X(N) exactly is accepted without extrapolation
        {0.0f, 1, 0, 0.0f, 0},  {0.0f, 2, 0, 10.0f, 0}, {0.0f, 3, 0, -5.0f, 0},
        {4.0f, 0, 1, 60.0f, 0}, {4.0f, 0, 2, 40.0f, 0}, {4.0f, 0, 3, 99.0f, 0},
    };
    for (const auto& c : cases) {
        float r = 1234.0f;
        int ierr = 9;
        LINEEX(x, y, 3, c.x, -5.0f, 99.0f, c.iexl, c.iexu, r, ierr, unit);
        EXPECT_EQ(ierr, c.ierr) << c.x;
        EXPECT_NEAR(r, c.y, 1e-5f) << c.x;
    }
    EXPECT_TRUE(lines().empty());
}

TEST_F(MessageUnit, LineexBelowWithoutExtrapolation) {
    const std::vector<float> x = {1, 2, 3};
    const std::vector<float> y = {10, 20, 40};
    float r = 1234.0f;
    int ierr = 0;
    LINEEX(x, y, 3, 0.5f, 0.0f, 0.0f, 0, 0, r, ierr, unit);
    EXPECT_EQ(ierr, -1);
    EXPECT_EQ(r, 0.0f);
    // G10.4 of 0.5 is "0.5000" and four blanks, of 1 " 1.000" and four blanks; I8 right-aligned
    const std::vector<std::string> expected = {
        "",
        "     ** Error in routine LINEEX **",
        "     X is out of range , Lower side",
        "     Lower side extrapolation not allowed (IEXL=0)",
        "     X= 0.5000     I=        1 XX(I)=  1.000     N=        3",
    };
    EXPECT_EQ(lines(), expected);
}

TEST_F(MessageUnit, LineexBeyondWithoutExtrapolationAndUnknownSwitches) {
    const std::vector<float> x = {1, 2, 3};
    const std::vector<float> y = {10, 20, 40};
    float r = 1234.0f;
    int ierr = 0;
    LINEEX(x, y, 3, 3.5f, 0.0f, 0.0f, 0, 0, r, ierr, unit);
    EXPECT_EQ(ierr, -2);
    EXPECT_EQ(r, 0.0f);
    LINEEX(x, y, 3, 5.0f, 0.0f, 0.0f, 2, 7, r, ierr, unit);
    EXPECT_EQ(ierr, -3);
    EXPECT_EQ(r, 0.0f);
    LINEEX(x, y, 3, -5.0f, 0.0f, 0.0f, -1, 2, r, ierr, unit);
    EXPECT_EQ(ierr, -3);
    const std::vector<std::string> expected = {
        "",
        "     ** Error in routine LINEEX **",
        "     X is out of range , Upper side",
        "     Upper side extrapolation not allowed (IEXU=0)",
        "     X=  3.500     I=        3 XX(I)=  3.000     N=        3",
        "",
        "     ** Error in routine LINEEX **",
        "     Undefined upper side extrapolation parmeter",
        "     IEXU =        7",
        "",
        "     ** Error in routine LINEEX **",
        "     Undefined lower side extrapolation parmeter",
        "     IEXL =       -1",
    };
    EXPECT_EQ(lines(), expected);
}

TEST_F(MessageUnit, LineexFailedLineKeepsResult) {
    const std::vector<float> x = {1, 1, 3};
    const std::vector<float> y = {10, 10, 40};
    float r = 1234.0f;
    int ierr = 0;
    LINEEX(x, y, 3, 0.0f, 0.0f, 0.0f, 1, 1, r, ierr, unit);  // line through the two equal points
    EXPECT_EQ(ierr, -3);
    EXPECT_EQ(r, 1234.0f);
    const std::vector<std::string> expected = {
        "",
        "     ** Error in routine LINCOF **",
        "",
        "     Impossible to calculate line coeff. ,",
        "     Input points are equal",
        "",
        "     ** Error in routine LINEEX **",
    };
    EXPECT_EQ(lines(), expected);
}

TEST_F(MessageUnit, NegativeUnitWritesNothing) {
    const std::vector<float> x = {1, 1, 3};
    const std::vector<float> y = {10, 20, 40};
    float r = 0.0f;
    int ierr = 0;
    LINEEX(x, y, 3, 0.0f, 0.0f, 0.0f, 0, 0, r, ierr, -1);
    EXPECT_EQ(ierr, -1);
    LINEEX(x, y, 3, 0.0f, 0.0f, 0.0f, 1, 0, r, ierr, -1);
    EXPECT_EQ(ierr, -3);
    float a = 0, b = 0;
    int status = 0;
    LINCOF(2.0f, 1.0f, 2.0f, 5.0f, a, b, -1, status);
    EXPECT_EQ(status, -1);
    LINCOF(2.0f, 1.0f, 2.0f, 5.0f, a, b, unit, status);  // with a unit: the equal-abscissae text
    const std::vector<std::string> expected = {
        "", "     ** Error in routine LINCOF **", "", "     Impossible to calculate line coeff. ,",
        "     X-coord of input points are equal",
    };
    EXPECT_EQ(lines(), expected);
}

TEST_F(MessageUnit, LineexOneAndNoPoint) {
    const std::vector<float> x = {2};
    const std::vector<float> y = {7};
    float r = 0.0f;
    int ierr = 9;
    LINEEX(x, y, 1, 5.0f, 0.0f, 0.0f, 1, 1, r, ierr, unit);  // a one-point line is its value
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(r, 7.0f);
    LINEEX(x, y, 0, 5.0f, 0.0f, 0.0f, 2, 2, r, ierr, unit);
    EXPECT_EQ(ierr, -3);
    EXPECT_EQ(r, 0.0f);
    const auto out = lines();
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[1], "     ** Error in routine LINEEX **");
}

using C = std::complex<float>;

// f(x, y, m) = m (1 + 2 x + 3 y) + i m (x - y) on x = (0, 1, 3), y = (0, 2): bilinear functions are
// reproduced exactly inside the table; outside, each dimension takes its end value.
FArray<C> plane_table(const std::vector<float>& xt, const std::vector<float>& yt, int nm) {
    FArray<C> f(static_cast<int>(xt.size()), static_cast<int>(yt.size()), nm);
    for (int i = 1; i <= f.size1(); ++i)
        for (int j = 1; j <= f.size2(); ++j)
            for (int m = 1; m <= nm; ++m) {
                const float x = xt[i - 1], y = yt[j - 1];
                f(i, j, m) = C(m * (1 + 2 * x + 3 * y), m * (x - y));
            }
    return f;
}

C plane(float x, float y, int m) { return C(m * (1 + 2 * x + 3 * y), m * (x - y)); }

TEST(Tabipd, BilinearInsideEndValuesOutside) {
    reset_tabipd_memory();
    const std::vector<float> xt = {0, 1, 3}, yt = {0, 2};
    const FArray<C> f = plane_table(xt, yt, 2);
    const std::vector<float> px = {-1, 0, 0.5f, 1, 2, 3, 5};
    const std::vector<float> py = {-3, 0.5f, 2, 4};
    FArray<C> r(7, 4, 2, C(-99, -99));
    std::string message = "old";
    TABIPD(xt, yt, f, px, py, r, message);
    EXPECT_EQ(message, std::string(80, ' '));
    for (int i = 1; i <= 7; ++i)
        for (int j = 1; j <= 4; ++j)
            for (int m = 1; m <= 2; ++m) {
                const float x = std::clamp(px[i - 1], 0.0f, 3.0f);
                const float y = std::clamp(py[j - 1], 0.0f, 2.0f);
                const C want = plane(x, y, m);
                EXPECT_NEAR(r(i, j, m).real(), want.real(), 1e-5f) << i << "," << j << "," << m;
                EXPECT_NEAR(r(i, j, m).imag(), want.imag(), 1e-5f) << i << "," << j << "," << m;
            }
}

TEST(Tabipd, RememberedIntervalAndEqualAbscissae) {
    reset_tabipd_memory();
    const std::vector<float> xt = {0, 1, 3}, yt = {0, 2};
    const FArray<C> f = plane_table(xt, yt, 1);
    FArray<C> r(1, 1, 1);
    std::string message;
    // a first point lying on a table value found again from the remembered interval
    for (float x : {1.0f, 1.0f, 3.0f, 0.0f}) {
        TABIPD(xt, yt, f, std::vector<float>{x}, std::vector<float>{1.0f}, r, message);
        EXPECT_NEAR(r(1, 1, 1).real(), plane(x, 1.0f, 1).real(), 1e-5f) << x;
    }
    // equal neighbouring abscissae: the value at the first of them, finite
    const std::vector<float> xe = {0, 1, 1, 2};
    FArray<C> fe(4, 2, 1);
    for (int i = 1; i <= 4; ++i) fe(i, 1, 1) = fe(i, 2, 1) = C(static_cast<float>(10 * i), 0);
    r.resize(3, 1, 1);
    TABIPD(xe, yt, fe, std::vector<float>{0.5f, 1.0f, 1.5f}, std::vector<float>{0.0f}, r, message);
    EXPECT_FLOAT_EQ(r(1, 1, 1).real(), 15.0f);  // half way from 10 to 20
    EXPECT_TRUE(std::isfinite(r(2, 1, 1).real()));
    EXPECT_FLOAT_EQ(r(3, 1, 1).real(), 35.0f);  // half way from 30 to 40
}

TEST(Tabipd, ErrorsLeaveResultUntouched) {
    reset_tabipd_memory();
    const std::vector<float> xt = {0, 1, 3}, yt = {0, 2};
    const FArray<C> f = plane_table(xt, yt, 1);
    FArray<C> r(2, 2, 1, C(-7, 0));
    std::string message;
    const auto untouched = [&] {
        for (int i = 1; i <= 2; ++i)
            for (int j = 1; j <= 2; ++j) EXPECT_EQ(r(i, j, 1), C(-7, 0));
    };
    const auto text = [](const char* t) {
        std::string s(t);
        s.resize(80, ' ');
        return s;
    };
    // table extents that disagree with the abscissae
    TABIPD(std::vector<float>{0, 1}, yt, f, std::vector<float>{0.5f}, std::vector<float>{1}, r, message);
    EXPECT_EQ(message, text("Sizes of tabulated arguments and function values do not match."));
    untouched();
    // a result array too small for the points
    TABIPD(xt, yt, f, std::vector<float>{0, 1, 2}, std::vector<float>{1}, r, message);
    EXPECT_EQ(message, text("Sizes of tabulated arguments and function values do not match."));
    untouched();
    // one point in x
    const FArray<C> f1(1, 2, 1);
    TABIPD(std::vector<float>{0}, yt, f1, std::vector<float>{0}, std::vector<float>{1}, r, message);
    EXPECT_EQ(message, text("Less than 2 points in table to be interpolated"));
    untouched();
    // empty point lists: nothing to do, blank message
    TABIPD(xt, yt, f, std::vector<float>{}, std::vector<float>{}, r, message);
    EXPECT_EQ(message, std::string(80, ' '));
    untouched();
}

}  // namespace
}  // namespace pelhor

// The vessel data of one body read from hydrodynamic results files in each form: matrices element by
// element, unit factors worked out by hand (slug 14.593903 kg, foot 0.3048 m), body axes, the order
// of frequencies and headings, and the drift and damping groups.
#include <gtest/gtest.h>

#include <complex>
#include <string>
#include <vector>

#include "vesseldata/hdx_fixture.h"
#include "vesseldata/hdx_readers.h"

namespace pelhor::test {
namespace {

using Complex = std::complex<float>;

// Fills a 6 x 6 matrix by rows: f(r, c), with r and c from 1, lands at 6 (r - 1) + c - 1, so f(2,
// 3) goes to position 8. The parameter is a plain function pointer, so the lambdas passed in
// cannot capture.
std::array<float, 36> rows(float (*f)(int, int)) {
    std::array<float, 36> a{};
    for (int r = 1; r <= 6; ++r)
        for (int c = 1; c <= 6; ++c) a[static_cast<std::size_t>(6 * (r - 1) + c - 1)] = f(r, c);
    return a;
}

// The status starts at -99, which no test expects, so a reader that returns without setting it
// cannot pass for a success (0).
struct Matrices {
    FArray<float> smass, add, damp, rest;
    int lt = 0, ierr = -99;
    std::string text = std::string(72, ' ');
    std::array<std::string, 4> msg;
};
// There is no file argument: the reader works on the file that open_model opened last, so each
// test must open its model first.
Matrices read_matrices(int body, int ndof) {
    Matrices m;
    RMASHDX(m.smass, m.add, m.damp, m.rest, body, 200, ndof, m.lt, m.text, m.msg, m.ierr);
    return m;
}

struct Motions {
    FArray<Complex> tf;
    FArray<float> fre, dir;
    int nfre = 0, ndir = 0, lt = 0, ierr = -99;
    float depth = 0;
    std::string text = std::string(132, ' ');
    std::array<std::string, 4> msg;
};
// nf1 and nd1 are the numbers of frequencies and headings the caller has room for; nfre and ndir
// come back as the numbers on the file. With too little room the status is 1, as the counting test
// shows.
Motions read_motions(int body, int nf1, int nd1) {
    Motions m;
    RWFMHDX(m.tf, m.fre, m.dir, body, nf1, nd1, m.nfre, m.ndir, m.depth, m.lt, m.text, m.msg, m.ierr);
    return m;
}

// dflag also starts at -99, so that 0 (no damping found) and 1 (damping read) can both be told
// from a flag left untouched.
struct Drift {
    FArray<float> coef, fre, dir;
    std::array<FArray<float>, 3> damp;
    int dflag = -99, nf = 0, ndir = 0, lt = 0, ierr = -99;
    std::string text = std::string(132, ' ');
    std::array<std::string, 4> msg;
};
Drift read_drift(int body, int nf1, int nd1, int ndof) {
    Drift d;
    RWDCHDX(d.coef, d.damp, d.dflag, d.fre, d.dir, body, nf1, nd1, ndof, d.nf, d.ndir, d.lt, d.text, d.msg, d.ierr);
    return d;
}

// Two bodies; results at heading index 1 for frequencies 0.8 (reference 1) and 0.3 (reference 2).
HdxModel two_bodies() {
    HdxModel m;
    m.globals(9.80665f, 1025.0f);
    m.body(1, 1);
    m.body(2, 2);
    m.result(1, 1, 0.0f, 1, 0.8f);
    m.result(2, 1, 0.0f, 2, 0.3f);
    // Body 1 holds the constant 5, which differs from the mass values 11 to 66 of body 2, so a
    // matrix taken from the wrong body shows at once.
    m.matrix(1, 1, 0, 11, rows([](int, int) { return 5.0f; }));
    m.matrix(2, 2, 0, 11, rows([](int r, int c) { return static_cast<float>(10 * r + c); }));
    // Added mass at frequency index 1 (0.8) is all ones and the next record, at index 2 (0.3),
    // holds 100 r + c. A reader that took the first record instead of the lowest frequency would
    // give 1 where 101 is expected.
    m.matrix(3, 2, 1, 12, rows([](int, int) { return 1.0f; }));
    m.matrix(4, 2, 2, 12, rows([](int r, int c) { return static_cast<float>(100 * r + c); }));
    m.matrix(5, 2, 0, 22, rows([](int r, int c) { return r == c ? 7.0f : 0.0f; }));
    m.matrix(6, 2, 0, 31, rows([](int r, int c) { return static_cast<float>(1000 * r + c); }));
    return m;
}

TEST_F(HdxTest, MatricesOfTheChosenBodyElementByElementInEveryForm) {
    const HdxModel model = two_bodies();
    for (HdxForm f : all_forms) {
        SCOPED_TRACE(form_name(f));
        ASSERT_EQ(open_model(model, f), 0);
        const Matrices m = read_matrices(2, 6);
        ASSERT_EQ(m.ierr, 0);
        for (int i = 1; i <= 6; ++i)
            for (int j = 1; j <= 6; ++j) {
                ASSERT_EQ(m.smass(i, j), static_cast<float>(10 * i + j)) << i << "," << j;
                // the added mass at the lowest frequency, 0.3
                ASSERT_EQ(m.add(i, j), static_cast<float>(100 * i + j)) << i << "," << j;
                ASSERT_EQ(m.rest(i, j), static_cast<float>(1000 * i + j));
                ASSERT_EQ(m.damp(i, j), i == j ? 7.0f : 0.0f);
            }
        EXPECT_EQ(m.text, pelhor::fixed("Test vessel from a hydrodynamic analysis", 72));
        // The text without its trailing blanks: the title has 40 characters in a field of 72.
        EXPECT_EQ(m.lt, 40);
    }
}

TEST_F(HdxTest, ThreeDegreesOfFreedomTakeSurgeSwayAndYaw) {
    ASSERT_EQ(open_model(two_bodies(), HdxForm::direct), 0);
    const Matrices m = read_matrices(2, 3);
    ASSERT_EQ(m.ierr, 0);
    // Row and column 3 of the small matrix are number 6 of the full one: 10 x 6 + 6 = 66. The pair
    // 16 and 62 below would come out as 61 and 26 if rows and columns were exchanged.
    EXPECT_EQ(m.smass(3, 3), 66.0f);
    EXPECT_EQ(m.smass(1, 3), 16.0f);
    EXPECT_EQ(m.smass(3, 2), 62.0f);
    EXPECT_EQ(m.smass(2, 2), 22.0f);
}

TEST_F(HdxTest, MatrixStatuses) {
    ASSERT_EQ(open_model(two_bodies(), HdxForm::direct), 0);
    // Body 3 is not defined in this model, which gives 113; a matrix size of 4 degrees of freedom
    // gives 116.
    EXPECT_EQ(read_matrices(3, 6).ierr, 113);
    EXPECT_EQ(read_matrices(2, 4).ierr, 116);
    HdxModel m = two_bodies();
    // Defines a body with number 7 but adds no matrix for it, so the body is found and the search
    // of the matrix records is what fails, with 114.
    m.body(3, 7);
    ASSERT_EQ(open_model(m, HdxForm::direct), 0);
    const Matrices none = read_matrices(7, 6);
    EXPECT_EQ(none.ierr, 114);
    EXPECT_EQ(none.msg[1], pelhor::fixed("Body is not found among the hydrodynamic matrix records on file.", 80));
    // without a TEXT record the matrices are read but the status is the toolkit's failure
    m.text.clear();
    ASSERT_EQ(open_model(m, HdxForm::direct), 0);
    EXPECT_LT(read_matrices(2, 6).ierr, 0);
}

TEST_F(HdxTest, FeetAndSlugsBecomeSiUnits) {
    HdxModel m;
    m.globals(32.174f, 1.9905f, 1, 100.0f);
    m.body(1, 1);
    m.result(1, 1, 0.0f, 1, 0.5f);
    m.matrix(1, 1, 0, 11, rows([](int r, int c) { return r == 1 && c == 1 ? 1.0f : 0.0f; }));
    // One moment-per-rotation term (4,5) and one force-per-rotation term (3,4): they carry two and
    // one powers of length, so a single common factor could not satisfy both checks.
    m.matrix(2, 1, 0, 31, rows([](int r, int c) { return (r == 4 && c == 5) || (r == 3 && c == 4) ? 1.0f : 0.0f; }));
    // Surge per foot of wave amplitude is a length over a length and keeps its value; roll is an
    // angle per foot, so 0.01 / 0.3048 = 0.0328084 per metre.
    m.motion(1, 1, {Complex(1, 0), Complex(0, 0), Complex(0, 0), Complex(0.01f, 0), Complex(0, 0), Complex(0, 0)});
    // Drift values are per amplitude squared. A force then keeps one length in the denominator,
    // while in a moment the lengths cancel and the mass factor alone remains.
    m.drift("W2MDRIFT", 1, 1, {1, 0, 0, 1, 0, 0});
    for (HdxForm f : {HdxForm::formatted, HdxForm::swapped}) {
        SCOPED_TRACE(form_name(f));
        ASSERT_EQ(open_model(m, f), 0);
        const Matrices mm = read_matrices(1, 6);
        ASSERT_EQ(mm.ierr, 0);
        EXPECT_NEAR(mm.smass(1, 1), 14.593903f, 1e-5);
        // 14.593903 x 0.3048^2 and 14.593903 x 0.3048
        EXPECT_NEAR(mm.rest(4, 5), 1.355818f, 1e-5);
        EXPECT_NEAR(mm.rest(3, 4), 4.448222f, 1e-5);
        const Motions mo = read_motions(1, 1, 1);
        ASSERT_EQ(mo.ierr, 0);
        EXPECT_NEAR(mo.tf(1, 1, 1).real(), 1.0f, 1e-6);
        EXPECT_NEAR(mo.tf(4, 1, 1).real(), 0.0328084f, 1e-6);
        EXPECT_NEAR(mo.depth, 30.48f, 1e-4);
        const Drift d = read_drift(1, 1, 1, 6);
        ASSERT_EQ(d.ierr, 0);
        // 14.593903 / 0.3048 for a force, 14.593903 for a moment
        EXPECT_NEAR(d.coef(1, 1, 1), 47.88026f, 1e-3);
        EXPECT_NEAR(d.coef(1, 1, 4), 14.593903f, 1e-4);
    }
}

// Headings numbered 2 then 1 in the file (values 1.0 and 0.5 rad), frequencies 0.9 then 0.4.
HdxModel crossed(std::array<float, 9> axes = {1, 0, 0, 0, 1, 0, 0, 0, 1}) {
    HdxModel m;
    m.globals(9.80665f, 1025.0f);
    m.body(1, 1, axes);
    // The first argument is the result reference, under which the motions are stored below;
    // heading index 2 comes before index 1 and the higher frequency before the lower.
    m.result(1, 2, 1.0f, 1, 0.9f);
    m.result(2, 1, 0.5f, 1, 0.9f);
    m.result(3, 2, 1.0f, 2, 0.4f);
    m.result(4, 1, 0.5f, 2, 0.4f);
    for (int r = 1; r <= 4; ++r) {
        std::array<Complex, 6> v{};
        // The value names its origin: the real part is 10 times the reference plus the motion
        // number, so motion 3 of reference 2 is 23 + 1.5i.
        for (int k = 0; k < 6; ++k) v[static_cast<std::size_t>(k)] = Complex(static_cast<float>(10 * r + k + 1), 0.5f * static_cast<float>(k + 1));
        m.motion(1, r, v);
    }
    return m;
}

TEST_F(HdxTest, MotionsKeepTheirHeadingAndFrequencyWhateverTheFileOrder) {
    for (HdxForm f : all_forms) {
        SCOPED_TRACE(form_name(f));
        ASSERT_EQ(open_model(crossed(), f), 0);
        const Motions m = read_motions(1, 2, 3);
        ASSERT_EQ(m.ierr, 0);
        // Headings come back by their index on the file and frequencies in rising order, although
        // the file lists heading 2 and frequency 0.9 first.
        EXPECT_EQ(m.dir(1), 0.5f);
        EXPECT_EQ(m.dir(2), 1.0f);
        EXPECT_EQ(m.fre(1), 0.4f);
        EXPECT_EQ(m.fre(2), 0.9f);
        // heading 0.5 is index 1: references 4 (0.4 rad/s) and 2 (0.9 rad/s)
        EXPECT_EQ(m.tf(1, 1, 1), Complex(41, 0.5f));
        EXPECT_EQ(m.tf(3, 2, 1), Complex(23, 1.5f));
        // Heading 1.0 is index 2: reference 3 at 0.4 rad/s gives 36, and reference 1 at 0.9 rad/s
        // gives 12.
        EXPECT_EQ(m.tf(6, 1, 2), Complex(36, 3.0f));
        EXPECT_EQ(m.tf(2, 2, 2), Complex(12, 1.0f));
        // crossed() passes no depth to globals(), and the depth then read is 10000.
        EXPECT_EQ(m.depth, 10000.0f);
    }
}

TEST_F(HdxTest, BodyTurnedHalfATurnAboutTheVerticalChangesHorizontalSigns) {
    // The axes are a rotation by 180 degrees about the third axis. It acts alike on the
    // translations and on the rotations, so components 1, 2, 4 and 5 change sign, in both real and
    // imaginary part.
    ASSERT_EQ(open_model(crossed({-1, 0, 0, 0, -1, 0, 0, 0, 1}), HdxForm::direct), 0);
    const Motions m = read_motions(1, 2, 3);
    ASSERT_EQ(m.ierr, 0);
    // heading 0.5, frequency 0.4: reference 4, motions 41 ... 46
    const std::array<float, 6> sign = {-1, -1, 1, -1, -1, 1};
    for (int k = 1; k <= 6; ++k)
        EXPECT_EQ(m.tf(k, 1, 1), sign[static_cast<std::size_t>(k - 1)] * Complex(static_cast<float>(40 + k), 0.5f * static_cast<float>(k))) << k;
}

TEST_F(HdxTest, CountingCallReturnsTheNumbersOfFrequenciesAndHeadings) {
    HdxModel m;
    m.globals(9.80665f, 1025.0f);
    m.body(1, 1);
    int r = 0;
    // 210 results in all, with each frequency repeated under every heading; the reader has to
    // reduce them to 30 different frequencies and 7 headings.
    for (int h = 1; h <= 7; ++h)
        for (int f = 1; f <= 30; ++f) m.result(++r, h, 0.5f * static_cast<float>(h - 1), f, 0.05f * static_cast<float>(f));
    ASSERT_EQ(open_model(m, HdxForm::direct), 0);
    // Room for one frequency and one heading is too little, so the status is 1, yet both counts
    // are complete and a caller can size its arrays from them. The model has no motion records, so
    // the counts rest on the list of results alone.
    const Motions c = read_motions(1, 1, 1);
    EXPECT_EQ(c.nfre, 30);
    EXPECT_EQ(c.ndir, 7);
    EXPECT_EQ(c.ierr, 1);
}

TEST_F(HdxTest, DriftGroupsByDegreesOfFreedom) {
    HdxModel m;
    m.globals(9.80665f, 1025.0f);
    m.body(1, 1);
    m.result(1, 1, 0.0f, 1, 0.5f);
    // Three values per record: surge, sway and yaw. The copy made next adds the six-component
    // group, with values from 10 up so that the source of a coefficient can be recognised.
    m.drift("W2HDRIFT", 1, 1, {1, 2, 3});
    HdxModel both = m;
    both.drift("W2MDRIFT", 1, 1, {10, 11, 12, 13, 14, 15});
    for (HdxForm f : {HdxForm::formatted, HdxForm::direct}) {
        SCOPED_TRACE(form_name(f));
        ASSERT_EQ(open_model(both, f), 0);
        // three degrees of freedom take the horizontal group even when the full one is there
        Drift d = read_drift(1, 1, 2, 3);
        ASSERT_EQ(d.ierr, 0);
        EXPECT_EQ(d.coef(1, 1, 1), 1.0f);
        EXPECT_EQ(d.coef(1, 1, 2), 2.0f);
        EXPECT_EQ(d.coef(1, 1, 3), 3.0f);
        EXPECT_EQ(d.dflag, 0);
        d = read_drift(1, 1, 2, 6);
        EXPECT_EQ(d.coef(1, 1, 6), 15.0f);
        ASSERT_EQ(open_model(m, f), 0);
        d = read_drift(1, 1, 2, 6);
        ASSERT_EQ(d.ierr, 0);
        // With six degrees of freedom and the horizontal group alone, the third value moves to
        // component 6 and components 3 to 5 are zero. The status stays 0, so the message lines are
        // what tells the caller of the gap.
        const std::array<float, 6> expected = {1, 2, 0, 0, 0, 3};
        for (int k = 1; k <= 6; ++k) EXPECT_EQ(d.coef(1, 1, k), expected[static_cast<std::size_t>(k - 1)]) << k;
        EXPECT_EQ(d.msg[1], pelhor::fixed("Data type W2MDRFT is not found.  for 6 dof run.", 80));
        EXPECT_EQ(d.msg[2], pelhor::fixed("Mean drift force coefficients available only for components 1, 2 and 6.", 80));
        // a file without drift groups
        HdxModel bare;
        bare.globals(9.80665f, 1025.0f);
        bare.body(1, 1);
        bare.result(1, 1, 0.0f, 1, 0.5f);
        ASSERT_EQ(open_model(bare, f), 0);
        EXPECT_EQ(read_drift(1, 1, 2, 6).ierr, -1);
    }
}

TEST_F(HdxTest, DriftDampingIsReadUnderBothReferences) {
    HdxModel m;
    m.globals(9.80665f, 1025.0f);
    m.body(1, 1);
    m.result(1, 1, 0.0f, 1, 0.5f);
    m.result(2, 2, 1.0f, 1, 0.5f);
    for (int r = 1; r <= 2; ++r) {
        m.drift("W2MDRIFT", 1, r, {1, 1, 1, 1, 1, 1});
        std::vector<float> d(18);
        // The 18 values are six rows of three: column j (from 0) of component i is number k = 3 (i
        // - 1) + j. Thus damp[2] of component 2 is k = 5, and damp[1] of component 6 is k = 16;
        // the hundreds give the reference.
        for (int k = 0; k < 18; ++k) d[static_cast<std::size_t>(k)] = static_cast<float>(100 * r + k);
        m.drift("W2WDDMAT", 1, r, d);
    }
    for (HdxForm f : {HdxForm::formatted, HdxForm::unformatted, HdxForm::direct}) {
        SCOPED_TRACE(form_name(f));
        ASSERT_EQ(open_model(m, f), 0);
        const Drift d = read_drift(1, 1, 3, 6);
        ASSERT_EQ(d.ierr, 0);
        ASSERT_EQ(d.dflag, 1);
        // force rows by omega / g = 0.5 / 9.80665, moment rows by 1 / omega = 2
        const float force = 0.5f / 9.80665f;
        EXPECT_NEAR(d.damp[0](1, 1, 1), 100.0f * force, 1e-5);
        // The first index is the heading, here the second, stored under reference 2: 205 x
        // 0.0509858 = 10.4521. The yaw value below is 216 x 2 = 432.
        EXPECT_NEAR(d.damp[2](2, 1, 2), 205.0f * force, 1e-5);
        EXPECT_NEAR(d.damp[1](2, 1, 6), 216.0f * 2.0f, 1e-3);
    }
}

}  // namespace
}  // namespace pelhor::test

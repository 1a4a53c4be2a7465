// The WF tension of the dynamic line models inside the line tension routine: the significant part of
// the wave spectrum, the segment tensions and rows of the element method and of the simplified model
// (by hand from given node and segment values), and the simplified model with stored transfer
// functions on the plane-tension line of the tension tests.
#include "mooring/wf_tension.h"

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "environment/environment_data.h"
#include "environment/wave_spectrum_store.h"
#include "model/linedyn_file.h"
#include "tension_fixture.h"

namespace pelhor {
namespace {

using test::has_line;
using test::LineTensionTest;

TEST(SignificantSpectrum, FrequenciesBelowAMillionthOfThePeakAreLeftOut) {
    const std::vector<float> w{0.2f, 0.3f, 0.4f, 0.5f, 0.6f}, s{0.0f, 1e-7f, 0.5f, 1.0f, 0.4f};
    std::vector<float> kept, spectrum;
    significant_spectrum(w, s, kept, spectrum);
    EXPECT_EQ(kept, (std::vector<float>{0.4f, 0.5f, 0.6f}));
    EXPECT_EQ(spectrum, (std::vector<float>{0.5f, 1.0f, 0.4f, 0.0f, 0.0f, 0.0f}));
    // the peak itself is never cut
    significant_spectrum(std::vector<float>{0.5f}, std::vector<float>{2.0f}, kept, spectrum);
    EXPECT_EQ(kept, (std::vector<float>{0.5f}));
    EXPECT_EQ(spectrum, (std::vector<float>{2.0f, 0.0f}));
}

// Five nodes in two segments of 2 elements (nodes 1-3 and 3-5); static node tensions, reductions and
// node statistics chosen by hand.
DynamicWf five_nodes() {
    DynamicWf d;
    d.node_tension = {100, 120, 140, 160, 180};
    d.reduction = {10, 12, 14, 16, 18};
    d.node_sigma = {5, 6, 7, 8, 9};
    d.node_significant = {10, 12, 14, 16, 18};
    d.node_extreme = {20, 30, 25, 60, 40};
    d.node_period = {7, 8, 9, 10, 11};
    return d;
}

TEST(AnalysedSea, NamedByItsHeightAndPeakPeriod) {
    struct Case {
        int type;
        std::array<float, 7> parameters;
        double hs, tp;
    };
    // JONSWAP and DPS as given; Pierson-Moskowitz peaking at 1.408 Tz (one-parameter: Tz 5 sqrt(Hs) / 1.408);
    // a numerical sea from its spectrum: 0 - 2 - 0 m^2 s at 0.1, 0.2, 0.3 rad/s, m0 = 0.2 m^2 (trapezoids),
    // Hs = 4 sqrt(0.2), the peak at 0.2 rad/s
    const Case cases[] = {{SPECTRUM_JONSWAP, {1.0f, 22.0f, 1.25f, 3.3f, 0.07f, 0.09f, 0.0f}, 1.0, 22.0},
                          {SPECTRUM_DPS, {3.0f, 12.0f, 0, 0, 0, 0, 0}, 3.0, 12.0},
                          {SPECTRUM_PM2, {4.0f, 7.0f, 0, 0, 0, 0, 0}, 4.0, 1.408 * 7.0},
                          {SPECTRUM_PM1, {4.0f, 0, 0, 0, 0, 0, 0}, 4.0, 10.0},
                          {SPECTRUM_NUMERIC, {}, 4.0 * std::sqrt(0.2), 2.0 * 3.14159265 / 0.2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        SET_SEASTATE({.type = c.type, .parameters = c.parameters});
        const SeaNamed sea = analysed_sea(std::vector<float>{0.1f, 0.2f, 0.3f}, std::vector<float>{0.0f, 2.0f, 0.0f});
        EXPECT_NEAR(sea.hs, c.hs, 1e-5 * c.hs);
        EXPECT_NEAR(sea.tp, c.tp, 1e-5 * c.tp);
    }
    SEASTATE_DAT.reset();
}

TEST(ElementSegments, MaximumTakesTheMostLoadedNodeOfEachSegment) {
    const DynamicWf d = five_nodes();
    const std::array<int, 2> elements{2, 2};
    const std::array<float, 2> strength{1500, 1100};
    std::array<float, 2> tseg{}, sf{};
    std::array<int, 2> governing{};
    // node totals T + E: 120, 150, 165, 220, 220 -> segment 1 node 3 (165), segment 2 node 4 (first 220)
    element_segment_tensions(d, 1.0f, elements, strength, tseg, sf, governing);
    EXPECT_EQ(governing, (std::array<int, 2>{3, 4}));
    EXPECT_FLOAT_EQ(tseg[0], 165.0f);
    EXPECT_FLOAT_EQ(tseg[1], 220.0f);
    EXPECT_FLOAT_EQ(sf[0], 1500.0f / 165.0f);
    EXPECT_FLOAT_EQ(sf[1], 5.0f);
    // rows at the governing nodes: node 3 (N0 140, R 14, base 126): 147 - 126, 154 - 126, 165 - 126;
    // node 4 (N0 160, R 16, base 144): 8, 16, 60; the design tensions lose the reduction
    FArray<float> seg(TENSION_ELEMENTS, 2);
    element_segment_rows(d, 1.0f, governing, tseg, seg);
    const float rows[2][4] = {{7, 14, 25, 9}, {8, 16, 60, 10}};
    for (int k = 1; k <= 2; ++k)
        for (int r = 0; r < 4; ++r) EXPECT_FLOAT_EQ(seg(12 + r, k), rows[k - 1][r]) << k << " " << r;
    EXPECT_FLOAT_EQ(tseg[0], 151.0f);
    EXPECT_FLOAT_EQ(tseg[1], 204.0f);
}

TEST(ElementSegments, MinimumClipsAtZeroAndTakesTheLeastLoadedNode) {
    const DynamicWf d = five_nodes();
    const std::array<int, 2> elements{2, 2};
    const std::array<float, 2> strength{1500, 1100};
    std::array<float, 2> tseg{}, sf{};
    std::array<int, 2> governing{};
    // node totals max(T - E, 0): 80, 90, 115, 100, 140 -> segment 1 node 1 (80), segment 2 node 4 (100)
    element_segment_tensions(d, -1.0f, elements, strength, tseg, sf, governing);
    EXPECT_EQ(governing, (std::array<int, 2>{1, 4}));
    EXPECT_FLOAT_EQ(tseg[0], 80.0f);
    EXPECT_FLOAT_EQ(tseg[1], 100.0f);
    // a slack node: the segment's tension 0 and the safety factor 99.99
    DynamicWf slack = d;
    slack.node_extreme = {200, 200, 200, 200, 200};
    element_segment_tensions(slack, -1.0f, elements, strength, tseg, sf, governing);
    EXPECT_EQ(tseg[0], 0.0f);
    EXPECT_FLOAT_EQ(sf[0], 99.99f);
    // rows at node 1 (N0 100, R 10, base 90): |95 - 10 - 90| = 5, |90 - 10 - 90| = 10, max(80 - 10, 0) - 90
    FArray<float> seg(TENSION_ELEMENTS, 2);
    element_segment_rows(d, -1.0f, std::array<int, 2>{1, 4}, tseg, seg);
    EXPECT_FLOAT_EQ(seg(12, 1), 5.0f);
    EXPECT_FLOAT_EQ(seg(13, 1), 10.0f);
    EXPECT_FLOAT_EQ(seg(14, 1), -20.0f);
}

TEST(SimplifiedSegments, RowsAreTheClippedDifferencesFromTheBase) {
    DynamicWf d;
    d.sigma = 50;
    d.significant = 100;
    d.extreme = 400;
    const std::vector<float> tsb{300, 500}, trseg{20, 40};
    FArray<float> seg(TENSION_ELEMENTS, 2);
    // MAX: a = TSb - R = 280, 460; rows sigma, S, E unclipped
    simplified_segment_rows(d, 1.0f, 9.5f, tsb, trseg, seg);
    EXPECT_FLOAT_EQ(seg(12, 1), 50.0f);
    EXPECT_FLOAT_EQ(seg(13, 2), 100.0f);
    EXPECT_FLOAT_EQ(seg(14, 1), 400.0f);
    EXPECT_FLOAT_EQ(seg(15, 2), 9.5f);
    // MIN: segment 1 goes slack at the extreme, max(300 - 400 - 20, 0) - 280 = -280
    simplified_segment_rows(d, -1.0f, 9.5f, tsb, trseg, seg);
    EXPECT_FLOAT_EQ(seg(12, 1), 50.0f);
    EXPECT_FLOAT_EQ(seg(14, 1), -280.0f);
    EXPECT_FLOAT_EQ(seg(14, 2), -400.0f);
}

// The simplified model on the plane-tension line: the fairlead motion spectrum of the fake is
// (0, 1, 0.5, 0) m^2 s at 0.5, 1.0, 1.5, 2.0 rad/s, standard deviation 1 m, cut after 1.5 rad/s; the
// stored transfer function is flat.
class DynamicLineTensionTest : public LineTensionTest {
protected:
    void SetUp() override {
        LineTensionTest::SetUp();
        SEASTATE_DAT.reset();
        WAVESPEC_DAT.reset();
        spectrum(1);
        LINEDYN_TF.reset();
        LINEDYN_TF.n_tension = LINEDYN_TF.n_motion = LINEDYN_TF.n_depth = 1;
        LINEDYN_TF.n_frequency = 2;
        LINEDYN_TF.tension[0] = 2000;
        LINEDYN_TF.motion[0] = 1;
        LINEDYN_TF.depth[0] = 100;
        LINEDYN_TF.frequency = {0.1f, 3.0f};
    }
    void TearDown() override {
        LINEDYN_TF.reset();
        SEASTATE_DAT.reset();
        WAVESPEC_DAT.reset();
        LineTensionTest::TearDown();
    }
    void spectrum(int directions) {
        FArray<float> m(5, directions + 1, 1, 1.0f);
        m(1, 1) = 0.0f;
        for (int i = 1; i <= 4; ++i) m(i + 1, 1) = 0.5f * static_cast<float>(i);
        for (int j = 1; j <= directions; ++j) m(1, j + 1) = 0.5f * static_cast<float>(j - 1);
        SET_WAVESPECTRUM(m);
    }
    void transfer(float kn_per_m) { LINEDYN_TF(1, 1, 1, 1) = LINEDYN_TF(1, 1, 1, 2) = kn_per_m; }
    Run dynamic(const char* mode, const char* method) {
        Run r;
        r.lf_flag = false;
        int model = 1;
        const std::array<float, 6> position{};
        r.segments.resize(TENSION_ELEMENTS, 1);
        DYNTEN(1, mode, IOUNITS.units, 1, 0, true, r.lf_flag, method, position, false, model, false, 10800.0f, r.top,
               r.anchor, r.segments, false, r.status, services);
        return r;
    }
};

TEST_F(DynamicLineTensionTest, StoredTransferGivesTopAndAnchorStatistics) {
    transfer(100.0f);
    const Run r = dynamic("MAX", "SAM");
    ASSERT_EQ(r.status, 0);
    // motion moments by the trapezoidal rule over 0.5, 1.0, 1.5: m0 = 0.625, m2 = 0.78125; tension
    // m0 = 1e10 m0; Tz = 2 pi sqrt(m0 / m2); expected largest of 10800 / Tz peaks
    const double m0 = 0.625e10, tz = 2 * 3.14159265 * std::sqrt(0.625 / 0.78125), ln = std::log(10800.0 / tz);
    const double extreme = std::sqrt(2 * m0) * (std::sqrt(ln) + 0.2886 / std::sqrt(ln));
    // WF only with the extreme beyond the significant value: the base is the mean position
    EXPECT_NEAR(r.top(11), 2.0e6f, 5.0f);
    EXPECT_NEAR(r.top(12), std::sqrt(m0), 1.0);
    EXPECT_NEAR(r.top(13), 2 * std::sqrt(m0), 2.0);
    EXPECT_NEAR(r.top(14), extreme, 5.0);
    EXPECT_NEAR(r.top(15), tz, 1e-4);
    EXPECT_NEAR(r.top(21), 2.0e6 + extreme, 10.0);
    EXPECT_EQ(r.top(16), 0.0f);
    // the anchor: its own base tension 0.9 T - 1e5 and the top's dynamic values
    EXPECT_NEAR(r.anchor(11), 1.7e6f, 5.0f);
    EXPECT_NEAR(r.anchor(12), std::sqrt(m0), 1.0);
    EXPECT_NEAR(r.anchor(21), 1.7e6 + extreme, 10.0);
    // a tabulated line's one segment assessed at the total: 8.85e6 / total
    EXPECT_NEAR(r.top(22), 8.85e6 / (2.0e6 + extreme), 0.005);
}

TEST_F(DynamicLineTensionTest, MinimumTotalsAreClippedAtZero) {
    // 10000 kN/m: an extreme of about 3.2e7 N below a base of 2e6 N
    transfer(10000.0f);
    const Run r = dynamic("MIN", "SAM");
    ASSERT_EQ(r.status, 0);
    EXPECT_LT(r.top(14), -2.0e7f);
    EXPECT_EQ(r.top(21), 0.0f);
    EXPECT_EQ(r.anchor(21), 0.0f);
    EXPECT_FLOAT_EQ(r.top(22), 99.99f);
}

TEST_F(DynamicLineTensionTest, ElementMethodRefusesMoreThanOneWaveDirection) {
    spectrum(2);
    const Run r = dynamic("MAX", "FEM");
    EXPECT_EQ(r.status, -1);
    EXPECT_EQ(r.top(12), 0.0f);
    EXPECT_TRUE(has_line(messages(), " Only unidir. wave allowed with FEM line dynamics"));
}

}  // namespace
}  // namespace pelhor

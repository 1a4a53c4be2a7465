// Motion transfer functions from the KORPA vessel file and from WAMIT motion response files: the
// heading range, each source's sign and heading conventions, the wave-number scaling of KORPA
// rotations, the completion to the whole circle, and the refusals with their messages. Expected
// values are converted by hand from the file values with the conventions the readers document.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <functional>
#include <string>
#include <vector>

#include "numerics/geometry.h"
#include "numerics/tolerance.h"
#include "reader_fixture.h"
#include "vesseldata/hdx_fixture.h"
#include "services/text.h"
#include "vesseldata/transfer_functions.h"

namespace pelhor {
namespace {

using test::has_line;
using test::has_line_ending;
using test::lines_of;
using C = std::complex<float>;

constexpr float deg = PI_F / 180.0f;

// Amplitude and phase (degrees) of one KORPA record, by (frequency, direction, motion) from 1.
using KorpaValue = std::function<std::pair<double, double>(int, int, int)>;

std::string korpa_file(const std::vector<double>& freqs, const std::vector<double>& dirs, int code,
                       const std::string& depth_line, const KorpaValue& value) {
    std::string t = "30000  Test barge transfer functions\n30100  " + std::to_string(freqs.size()) + "\n";
    for (std::size_t i = 0; i < freqs.size(); i += 5) {
        t += std::to_string(30101 + i / 5);
        for (std::size_t k = i; k < std::min(i + 5, freqs.size()); ++k) t += "  " + std::to_string(freqs[k]);
        t += "\n";
    }
    t += "30200  " + std::to_string(dirs.size()) + "  " + std::to_string(code) + "\n";
    for (std::size_t i = 0; i < dirs.size(); i += 5) {
        t += std::to_string(30201 + i / 5);
        for (std::size_t k = i; k < std::min(i + 5, dirs.size()); ++k) t += "  " + std::to_string(dirs[k]);
        t += "\n";
    }
    t += depth_line;
    int id = 31101;
    for (std::size_t j = 1; j <= dirs.size(); ++j)
        for (int m = 1; m <= 6; ++m)
            for (std::size_t i = 1; i <= freqs.size(); ++i) {
                const auto [a, p] = value(static_cast<int>(i), static_cast<int>(j), m);
                t += std::to_string(id++) + "  " + std::to_string(a) + "  " + std::to_string(p) + "\n";
            }
    return t;
}

// One WAMIT record value (RE, IM) by (period, heading, motion); motions not listed are left out.
using WamitValue = std::function<C(double, double, int)>;

std::string wamit_file(const std::vector<double>& periods, const std::vector<double>& headings,
                       const std::vector<int>& motions, const WamitValue& value, const std::string& title = "") {
    std::string t = title.empty() ? "" : title + "\n";
    for (double p : periods)
        for (double h : headings)
            for (int m : motions) {
                const C v = value(p, h, m);
                t += std::to_string(p) + " " + std::to_string(h) + " " + std::to_string(m) + " " +
                     std::to_string(std::abs(v)) + " 0.0 " + std::to_string(v.real()) + " " + std::to_string(v.imag()) +
                     "\n";
            }
    return t;
}

class TransferTest : public test::ReaderTest {
protected:
    int read(const std::string& text, int kind, const std::string& name = "vessel.kor") {
        open(text, name);
        int status = 0;
        RWFMTRA(kind, VESSEL_DAT, wamit_, test::vessel_unit, test::message_unit, status);
        return status;
    }
    void expect_directions(std::initializer_list<float> degrees) {
        ASSERT_EQ(VESSEL_DAT.dir.size1(), static_cast<int>(degrees.size()));
        EXPECT_EQ(VESSEL_DAT.ndir, static_cast<int>(degrees.size()));
        int j = 1;
        for (float d : degrees) EXPECT_NEAR(VESSEL_DAT.dir(j++), d * deg, 2e-6) << "direction " << j - 1;
    }
    static void expect_value(C got, C want, float tol = 1e-6f) {
        EXPECT_NEAR(got.real(), want.real(), tol);
        EXPECT_NEAR(got.imag(), want.imag(), tol);
    }
    C tf(int f, int j, int m) const { return VESSEL_DAT.wfm(f, j, m); }

    WamitParameters wamit_{9.80665f, 1.0f, 150.0f, 1025.0f};
};

// --- KORPA

// One frequency 0.5 rad/s, headings 0 and 180 (symmetry code 1): surge 1 (phase 0 / 180), heave 1,
// pitch per unit slope 0.5 (phase 90 / -90).
std::string head_and_following(const std::string& depth_line) {
    return korpa_file({0.5}, {0.0, 180.0}, 1, depth_line, [](int, int j, int m) -> std::pair<double, double> {
        if (m == 1) return {1.0, j == 1 ? 0.0 : 180.0};
        if (m == 3) return {1.0, 0.0};
        if (m == 5) return {0.5, j == 1 ? 90.0 : -90.0};
        return {0.0, 0.0};
    });
}

TEST_F(TransferTest, KorpaHalfCircleTurnedScaledAndMirrored) {
    ASSERT_EQ(read(head_and_following("30300  1.0E6\n"), 1), 0);
    // the program's 0 is the file's 180: d = pi - b, surge and pitch keep their sign there;
    // deep-water k = 0.5^2 / 9.81 = 0.0254842 1/m turns the pitch per slope into rad/m
    const float k = 0.25f / 9.81f;
    expect_directions({0, 180, 360});
    expect_value(tf(1, 1, 1), {-1, 0});
    expect_value(tf(1, 1, 3), {1, 0});
    expect_value(tf(1, 1, 5), {0, -0.5f * k});
    expect_value(tf(1, 2, 1), {1, 0});
    expect_value(tf(1, 2, 3), {1, 0});
    expect_value(tf(1, 2, 5), {0, 0.5f * k});
    for (int m = 1; m <= 6; ++m) expect_value(tf(1, 3, m), tf(1, 1, m));
    EXPECT_NEAR(0.5f * k, 0.012742f, 1e-6);
    EXPECT_EQ(VESSEL_DAT.isympr, 0);
    EXPECT_EQ(VESSEL_DAT.nfre, 1);
    EXPECT_EQ(VESSEL_DAT.wfm_depth, 1.0e6f);
    EXPECT_EQ(std::string(trimmed(VESSEL_DAT.wfm_id)), "Test barge transfer functions");
}

TEST_F(TransferTest, KorpaWaveNumberOfTheFileDepth) {
    struct Case {
        std::string depth_line;
        float k, depth;
    };
    // 20 m: the root of 0.25 = 9.81 k tanh(20 k), k = 0.039026; no depth record and a depth of 0.0
    // (the program's writer for a depth of 0) are deep water
    const Case cases[] = {{"30300  20.0\n", 0.039026f, 20.0f}, {"", 0.25f / 9.81f, 1.0e6f},
                          {"30300  0.0\n", 0.25f / 9.81f, 1.0e6f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.depth_line);
        restart();
        ASSERT_EQ(read(head_and_following(c.depth_line), 1), 0);
        EXPECT_NEAR(tf(1, 1, 5).imag(), -0.5f * c.k, 1e-6);
        EXPECT_EQ(VESSEL_DAT.wfm_depth, c.depth);
    }
}

TEST_F(TransferTest, KorpaWholeCircleTurnedHalfATurnWithoutSignChange) {
    // surge amplitude = the file direction's position, sway = 10 x it: the item's 0 carries the
    // file's 180, 90 the file's 270, 180 the file's 360, 270 the file's 90, 360 the file's 180
    const auto value = [](int, int j, int m) -> std::pair<double, double> {
        return {m == 1 ? j : m == 2 ? 10.0 * j : 0.0, 0.0};
    };
    ASSERT_EQ(read(korpa_file({0.4}, {0, 90, 180, 270, 360}, 0, "30300  1.0E6\n", value), 1), 0);
    expect_directions({0, 90, 180, 270, 360});
    const int from[] = {3, 4, 5, 2, 3};
    for (int j = 1; j <= 5; ++j) {
        expect_value(tf(1, j, 1), {static_cast<float>(from[j - 1]), 0});
        expect_value(tf(1, j, 2), {10.0f * static_cast<float>(from[j - 1]), 0});
    }
}

TEST_F(TransferTest, KorpaQuarterCircleSignsAndCompletion) {
    // code 2: directions stay, signs (-, -, +, -, -, +), then both mirrors: 0 .. 360 by 90
    const auto value = [](int, int, int m) -> std::pair<double, double> { return {static_cast<double>(m), 0.0}; };
    ASSERT_EQ(read(korpa_file({0.0}, {0, 90}, 2, "", value), 1), 0);
    expect_directions({0, 90, 180, 270, 360});
    // frequency 0 is not scaled: roll, pitch, yaw keep their amplitudes
    const float at0[] = {-1, -2, 3, -4, -5, 6};
    for (int m = 1; m <= 6; ++m) expect_value(tf(1, 1, m), {at0[m - 1], 0});
}

TEST_F(TransferTest, KorpaRefusals) {
    struct Case {
        std::string file;
        int status;
        std::string line;
    };
    const auto zero = [](int, int, int) -> std::pair<double, double> { return {0.0, 0.0}; };
    const std::string short_records = "30000  x\n30100  1\n30101  0.5\n30200  2  1\n30201  0.0  180.0\n";
    const Case cases[] = {
        {korpa_file({0.5}, {10, 180}, 1, "", zero), -1, " Wave-to-motion transfer function: First direction must be 0."},
        {korpa_file({0.5}, {0, 90, 180, 270}, 0, "", zero), -1, " Wave-to-motion transfer function: Last direction must be 360."},
        {korpa_file({0.5}, {0, 90, 270, 360}, 0, "", zero), -1,
         " Wave-to-motion transfer function: Direction 180 deg is missing."},
        {korpa_file({0.5}, {0, 90}, 1, "", zero), 1, " Largest direction angle of transfer functions is 1.5707964"},
        {korpa_file({0.5}, {0, 180}, 3, "", zero), -1, "  Reading transfer functions: Error on line       30200"},
        {korpa_file({0.5}, {0, 180}, 1, "30400  1.0\n", zero), -1, "  Reading transfer functions: Error on line       30400"},
        {"30000  x\n30100  0\n", -1, "  Reading transfer functions: Error on line       30100"},
        // more frequencies than a file can hold records for: refused before anything is sized
        {"30000  x\n30100  1.0E12\n", -1, "  Reading transfer functions: Error on line       30100"},
        {"30000  x\n30200  1  1\n", -1, " ERROR wrong identifier - Expected 30100, got 30200"},
        {"20000  no transfer functions\n", -1, " Transfer functions (ID 30000) not found in vessel file."},
        {short_records + "31101  1.0  x\n", -2, " ERROR in reading TRANSFER function"},
        {short_records + "31101  1.0  0.0\n", -1, " ERROR in reading TRANSFER function"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        restart();
        EXPECT_EQ(read(c.file, 1), c.status);
        EXPECT_TRUE(has_line(screen(), c.line));
    }
}

TEST_F(TransferTest, MissingHeadSeasAfterAReadThatHadThem) {
    const auto zero = [](int, int, int) -> std::pair<double, double> { return {0.0, 0.0}; };
    ASSERT_EQ(read(korpa_file({0.5}, {0, 180, 360}, 0, "", zero), 1), 0);
    restart();
    EXPECT_EQ(read(korpa_file({0.5}, {0, 90, 270, 360}, 0, "", zero), 1), -1);
    EXPECT_TRUE(has_line(screen(), " Wave-to-motion transfer function: Direction 180 deg is missing."));
}

TEST_F(TransferTest, ToleranceAfterEveryCall) {
    for (const std::string& file : {head_and_following(""), std::string("no block\n")}) {
        restart();
        FEQSET(1.0e-3f);
        read(file, 1);
        EXPECT_TRUE(FEQTOL(0.0f, 9.0e-6f));
        EXPECT_FALSE(FEQTOL(0.0f, 1.1e-5f));
    }
}

// --- WAMIT

// One period 10 s, headings 0 and 180: surge Re +-1, heave Re 1, pitch Im +-2.
std::string wamit_head_and_following() {
    return wamit_file({10.0}, {0.0, 180.0}, {1, 2, 3, 4, 5, 6}, [](double, double h, int m) -> C {
        const float s = h == 0.0 ? 1.0f : -1.0f;
        if (m == 1) return {s, 0};
        if (m == 3) return {1, 0};
        if (m == 5) return {0, 2 * s};
        return {0, 0};
    });
}

TEST_F(TransferTest, WamitHalfCircleSignsAndMirror) {
    ASSERT_EQ(read(wamit_head_and_following(), 3, "barge.4"), 0);
    expect_directions({0, 180, 360});
    // half circle: d = b, signs (-, -, +, +, +, -)
    expect_value(tf(1, 1, 1), {-1, 0});
    expect_value(tf(1, 1, 3), {1, 0});
    expect_value(tf(1, 1, 5), {0, 2});
    expect_value(tf(1, 2, 1), {1, 0});
    expect_value(tf(1, 2, 3), {1, 0});
    expect_value(tf(1, 2, 5), {0, -2});
    for (int m = 1; m <= 6; ++m) expect_value(tf(1, 3, m), tf(1, 1, m));
    EXPECT_NEAR(VESSEL_DAT.fre(1), 0.6283185f, 1e-6);
    // the depth of the WAMIT run, and the default identification of a file without a title
    EXPECT_EQ(VESSEL_DAT.wfm_depth, 150.0f);
    EXPECT_EQ(std::string(trimmed(VESSEL_DAT.wfm_id)), " Identifier : Motion transfer functions");
}

TEST_F(TransferTest, WamitRotationsOverTheLengthScaleAndTitleLine) {
    wamit_.length_scale = 100.0f;
    const std::string file = wamit_file({10.0}, {0.0, 180.0}, {1, 2, 3, 4, 5, 6},
                                        [](double, double, int m) -> C { return m == 4 ? C(2, 0) : C(0, 0); },
                                        "PERIOD HEADING MOTION MOD PHASE RE IM");
    ASSERT_EQ(read(file, 3, "barge.4"), 0);
    // roll keeps its sign in a half circle: 2.0 / 100
    expect_value(tf(1, 1, 4), {0.02f, 0});
    EXPECT_EQ(std::string(trimmed(VESSEL_DAT.wfm_id)), "PERIOD HEADING MOTION MOD PHASE RE IM");
}

TEST_F(TransferTest, WamitPeriodsEitherWay) {
    // 2 pi / 20, 2 pi / 15, 2 pi / 10
    const float expected[] = {0.3141593f, 0.4188790f, 0.6283185f};
    for (const std::vector<double>& periods : {std::vector<double>{20, 15, 10}, std::vector<double>{10, 15, 20}}) {
        restart();
        const std::string file = wamit_file(periods, {0, 90, 180}, {1, 2, 3, 4, 5, 6},
                                            [](double p, double, int m) -> C { return {m == 3 ? static_cast<float>(p) : 0.0f, 0}; });
        ASSERT_EQ(read(file, 3, "barge.4"), 0);
        ASSERT_EQ(VESSEL_DAT.fre.size1(), 3);
        for (int i = 1; i <= 3; ++i) EXPECT_NEAR(VESSEL_DAT.fre(i), expected[i - 1], 1e-6);
        // heave (sign +) carries the period it was given at: 20 s at the lowest frequency
        expect_value(tf(1, 1, 3), {20, 0});
        expect_value(tf(3, 2, 3), {10, 0});
    }
}

TEST_F(TransferTest, WamitHeadingRanges) {
    // heading b in the file gives surge b + 1 and roll 1000 + b (both negated by the conversion)
    const auto value = [](double, double h, int m) -> C {
        return {m == 1 ? static_cast<float>(h) + 1 : m == 4 ? 1000 + static_cast<float>(h) : m == 2 ? 1 : 0, 0};
    };
    struct Case {
        std::vector<double> headings;
        std::vector<float> degrees;
    };
    const Case cases[] = {
        {{0, 90, 180, 270, 360}, {0, 90, 180, 270, 360}},
        {{0, 45, 90, 135, 180}, {0, 45, 90, 135, 180, 225, 270, 315, 360}},
        {{0, 30, 60, 90}, {0, 30, 60, 90, 120, 150, 180, 210, 240, 270, 300, 330, 360}},
        {{0, 90, 180, 270}, {0, 90, 180, 270, 360}},
        {{0, 200}, {0, 160, 360}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.headings.size());
        restart();
        ASSERT_EQ(read(wamit_file({10}, c.headings, {1, 2, 3, 4, 5, 6}, value), 3, "barge.4"), 0);
        ASSERT_EQ(VESSEL_DAT.dir.size1(), static_cast<int>(c.degrees.size()));
        for (std::size_t j = 0; j < c.degrees.size(); ++j)
            EXPECT_NEAR(VESSEL_DAT.dir(static_cast<int>(j) + 1), c.degrees[j] * deg, 2e-6);
    }
    // whole circle: the item's 90 is the file's 270 with surge and roll negated (sway kept);
    // 0 carries the file's 360 and 360 the file's 0
    restart();
    ASSERT_EQ(read(wamit_file({10}, {0, 90, 180, 270, 360}, {1, 2, 3, 4, 5, 6}, value), 3, "barge.4"), 0);
    expect_value(tf(1, 2, 1), {-271, 0});
    expect_value(tf(1, 2, 4), {-1270, 0});
    expect_value(tf(1, 2, 2), {1, 0});
    expect_value(tf(1, 1, 1), {-361, 0});
    expect_value(tf(1, 5, 1), {-1, 0});
    // half circle: 45 is the file's 45 with surge, sway and yaw negated
    restart();
    ASSERT_EQ(read(wamit_file({10}, {0, 45, 90, 135, 180}, {1, 2, 3, 4, 5, 6}, value), 3, "barge.4"), 0);
    expect_value(tf(1, 2, 1), {-46, 0});
    expect_value(tf(1, 2, 2), {-1, 0});
    expect_value(tf(1, 2, 4), {1045, 0});
    // 0, 90, 180, 270: the appended 360 carries the 0 data
    restart();
    ASSERT_EQ(read(wamit_file({10}, {0, 90, 180, 270}, {1, 2, 3, 4, 5, 6}, value), 3, "barge.4"), 0);
    for (int m = 1; m <= 6; ++m) expect_value(tf(1, 5, m), tf(1, 1, m));
    expect_value(tf(1, 1, 1), {-1, 0});
}

TEST_F(TransferTest, WamitHeadingRangeFailures) {
    // 0 and 100: neither a quarter, half nor whole circle; 30 .. 330 cannot close the circle with
    // its first heading's data; one heading over several periods gives no heading at all
    const auto zero = [](double, double, int) -> C { return {0, 0}; };
    struct Case {
        std::vector<double> periods, headings;
        std::string line;
    };
    const Case cases[] = {
        {{10}, {0, 100}, " Largest direction angle of transfer functions is 1.7453293"},
        {{10}, {30, 90, 150, 210, 270, 330}, " Largest direction angle of transfer functions is 5.7"},
        {{10, 20}, {0}, " Largest direction angle of transfer functions is 0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        restart();
        EXPECT_EQ(read(wamit_file(c.periods, c.headings, {1, 2, 3, 4, 5, 6}, zero), 3, "barge.4"), 1);
        EXPECT_TRUE(test::has_line_starting(screen(), c.line));
    }
}

TEST_F(TransferTest, WamitModesMissingFromEveryBlockStayZero) {
    const std::string file =
        wamit_file({10}, {0, 180}, {1, 3, 5}, [](double, double, int m) -> C { return {static_cast<float>(m), 0}; });
    ASSERT_EQ(read(file, 3, "barge.4"), 0);
    expect_value(tf(1, 1, 1), {-1, 0});
    expect_value(tf(1, 1, 3), {3, 0});
    expect_value(tf(1, 1, 5), {5, 0});
    for (int m : {2, 4, 6}) expect_value(tf(1, 1, m), {0, 0});
}

TEST_F(TransferTest, WamitZeroAndInfinitePeriodsPassedOver) {
    // WAMIT writes period 0 (infinite frequency) and -1 (zero frequency) records: no frequency slot
    const auto value = [](double, double, int m) -> C { return {m == 3 ? 1.0f : 0.0f, 0}; };
    const std::string file = wamit_file({-1.0, 0.0}, {0, 180}, {1, 2, 3, 4, 5, 6}, value) +
                             wamit_file({10.0}, {0, 180}, {1, 2, 3, 4, 5, 6}, value);
    ASSERT_EQ(read(file, 3, "barge.4"), 0);
    ASSERT_EQ(VESSEL_DAT.fre.size1(), 1);
    EXPECT_NEAR(VESSEL_DAT.fre(1), 0.6283185f, 1e-6);
}

TEST_F(TransferTest, WamitFileFailures) {
    const std::string good = wamit_head_and_following();
    const std::string seven = "10.0 0.0 7 1.0 0.0 1.0 0.0\n";
    struct Case {
        std::string file;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"", {"     WAMIT file NOT read sucsessfully", "         0 lines found at file"}},
        {"TITLE\n", {"     WAMIT file NOT read sucsessfully", "         1 lines found at file"}},
        // a motion outside 1 .. 6, a motion twice in one block, a block cut short
        {seven, {"     Error reading line    1 from file"}},
        {"10.0 0.0 1 1 0 1 0\n10.0 0.0 1 1 0 1 0\n", {"     Error reading line    2 from file"}},
        {good.substr(0, good.rfind("10.000000 180")), {"     WAMIT file NOT read sucsessfully"}},
        // the second period's headings are not the first one's
        {good + wamit_file({20}, {0, 90}, {1, 2, 3, 4, 5, 6}, [](double, double, int) -> C { return {0, 0}; }),
         {"     Error reading line   19 from file"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lines.front());
        restart();
        EXPECT_EQ(read(c.file, 3, "barge.4"), -1);
        const auto lines = screen();
        for (const auto& l : c.lines) EXPECT_TRUE(has_line(lines, l)) << l;
    }
}

// The results file: whole circle 0, 90, 180, 270, 360 degrees (file convention), one frequency,
// motions 10 h + m at the h-th heading. Program direction 2 pi - beta, signs (-, +, +, -, +, +).
class HdxTransferTest : public test::HdxTest {};

TEST_F(HdxTransferTest, WholeCircleInTheProgramsConventions) {
    answers("1\n");
    test::HdxModel m;
    m.globals(9.80665f, 1025.0f, 1, 150.0f);
    m.body(1, 1);
    for (int h = 1; h <= 5; ++h) {
        m.result(h, h, static_cast<float>(h - 1) * 1.5707964f, 1, 0.5f);
        std::array<C, 6> v{};
        for (int k = 0; k < 6; ++k) v[static_cast<std::size_t>(k)] = C(static_cast<float>(10 * h + k + 1), 0.0f);
        m.motion(1, h, v);
    }
    for (test::HdxForm f : {test::HdxForm::formatted, test::HdxForm::direct}) {
        SCOPED_TRACE(test::form_name(f));
        ASSERT_EQ(open_model(m, f), 0);
        int status = -9;
        const WamitParameters wamit{};
        RWFMTRA(2, VESSEL_DAT, wamit, -test::vessel_unit, test::message_unit, status);
        ASSERT_EQ(status, 0);
        const auto& v = VESSEL_DAT;
        ASSERT_EQ(v.ndir, 5);
        EXPECT_NEAR(v.dir(2), 90 * deg, 2e-6);
        EXPECT_EQ(v.wfm_depth, 150.0f);
        EXPECT_EQ(v.isympr, 0);
        // the item's 90 degrees carry the file's 270 degrees (h = 4) with surge and roll negated
        const std::array<float, 6> sign = {-1, 1, 1, -1, 1, 1};
        for (int k = 1; k <= 6; ++k) {
            EXPECT_EQ(v.wfm(1, 2, k), C(sign[static_cast<std::size_t>(k - 1)] * static_cast<float>(40 + k), 0.0f)) << k;
            // 0 degrees carry the file's 360 (h = 5), 360 the file's 0 (h = 1)
            EXPECT_EQ(v.wfm(1, 1, k), C(sign[static_cast<std::size_t>(k - 1)] * static_cast<float>(50 + k), 0.0f)) << k;
            EXPECT_EQ(v.wfm(1, 5, k), C(sign[static_cast<std::size_t>(k - 1)] * static_cast<float>(10 + k), 0.0f)) << k;
        }
        EXPECT_EQ(trimmed(v.wfm_id), "Test vessel from a hydrodynamic analysis");
        answers("1\n");
    }
}

TEST_F(HdxTransferTest, ReaderFailureIsAFailedRead) {
    answers("3\n");
    test::HdxModel m;
    m.globals(9.80665f, 1025.0f);
    m.body(1, 1);
    m.result(1, 1, 0.0f, 1, 0.5f);
    ASSERT_EQ(open_model(m, test::HdxForm::direct), 0);
    int status = 0;
    RWFMTRA(2, VESSEL_DAT, WamitParameters{}, -test::vessel_unit, test::message_unit, status);
    EXPECT_EQ(status, 113);
    EXPECT_TRUE(has_line_ending(screen(), "is not found on HDX file"));
}

// --- completion by symmetry

TEST(MirrorTransferFunctions, HalfAndQuarterCircles) {
    // response of motion m at direction position j and frequency f: 100 f + 10 j + m
    auto table = [](int nf, int n) {
        FArray<C> t(nf, n, 6);
        for (int f = 1; f <= nf; ++f)
            for (int j = 1; j <= n; ++j)
                for (int m = 1; m <= 6; ++m) t(f, j, m) = C(static_cast<float>(100 * f + 10 * j + m), 1.0f);
        return t;
    };
    auto directions = [](std::initializer_list<float> d) {
        FArray<float> a(static_cast<int>(d.size()));
        int j = 1;
        for (float x : d) a(j++) = x * deg;
        return a;
    };
    const FArray<float> fre(2);
    {
        FArray<C> t = table(2, 7);
        FArray<float> d = directions({0, 30, 60, 90, 120, 150, 180});
        int code = 1;
        MIRWFM(t, d, fre, code);
        EXPECT_EQ(code, 0);
        ASSERT_EQ(d.size1(), 13);
        for (int j = 1; j <= 13; ++j) EXPECT_NEAR(d(j), 30.0f * static_cast<float>(j - 1) * deg, 3e-6);
        // 210 = 150 (position 6) with sway, roll and yaw negated; 360 = 0 the same way; every frequency
        const float s[] = {1, -1, 1, -1, 1, -1};
        for (int f = 1; f <= 2; ++f)
            for (int m = 1; m <= 6; ++m) {
                EXPECT_EQ(t(f, 8, m), s[m - 1] * C(static_cast<float>(100 * f + 60 + m), 1.0f));
                EXPECT_EQ(t(f, 13, m), s[m - 1] * C(static_cast<float>(100 * f + 10 + m), 1.0f));
            }
    }
    {
        FArray<C> t = table(1, 4);
        FArray<float> d = directions({0, 30, 60, 90});
        int code = 2;
        MIRWFM(t, d, fre, code);
        ASSERT_EQ(d.size1(), 13);
        for (int j = 1; j <= 13; ++j) EXPECT_NEAR(d(j), 30.0f * static_cast<float>(j - 1) * deg, 3e-6);
        // 120 = 60 (position 3) with surge, pitch, yaw negated; 210 = 30 (position 2) with surge, sway,
        // roll, pitch negated; 300 = 60 with sway, roll, yaw negated
        const float at120[] = {-1, 1, 1, 1, -1, -1}, at210[] = {-1, -1, 1, -1, -1, 1}, at300[] = {1, -1, 1, -1, 1, -1};
        for (int m = 1; m <= 6; ++m) {
            EXPECT_EQ(t(1, 5, m), at120[m - 1] * C(static_cast<float>(130 + m), 1.0f));
            EXPECT_EQ(t(1, 8, m), at210[m - 1] * C(static_cast<float>(120 + m), 1.0f));
            EXPECT_EQ(t(1, 11, m), at300[m - 1] * C(static_cast<float>(130 + m), 1.0f));
        }
    }
    for (int code : {0, 1, 3}) {
        FArray<C> t = table(1, 1);
        FArray<float> d = directions({0});
        MIRWFM(t, d, fre, code);
        EXPECT_EQ(code, 0);
        EXPECT_EQ(d.size1(), 1);
        EXPECT_EQ(t(1, 1, 3), C(113, 1));
    }
}

}  // namespace
}  // namespace pelhor

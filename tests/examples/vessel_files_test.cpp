// The bundled KORPA vessel files against the guide's rule for the directions and phases of motion
// transfer functions (docs/conventions.md): each file read by the program and printed by TRANSFER
// FUNCTION PRINTOUT, its lowest frequency checked against the motions of a body in long waves.
//
// In long waves a floating body follows the water. For the program's wave direction d (towards,
// from the bow towards starboard), its axes (x forward, y starboard, z down; roll starboard down,
// pitch bow up) and phases (time factor e^(+i w t), referred to the wave elevation along X3, a
// positive phase a lead) the guide's box barge gives: surge i cos d, sway i sin d (the water particle's horizontal motion, a
// quarter period behind the crest), heave 1, roll -i k sin d and pitch i k cos d (the tilt of the
// surface: -i sin d and i cos d per unit wave slope), yaw 0. Single motions do not show a wrong sign;
// the motion of a fairlead, which combines them, does.
//
// A heave, roll or pitch that is a mass on a spring turns half a period once the waves are shorter
// than its natural period: the semi-submersible's lowest frequency, 0.35 rad/s (17.95 s), lies above
// its natural frequencies (heave 24.65 s, roll and pitch 41.36 s, from the file's mass and
// hydrostatic stiffness: examples/semisub/README.md), so there those three move against the water.
// The barge (100 x 30 m, draught 5 m) has natural periods of a few seconds, far below the 20.9 s of
// its lowest frequency, 0.3 rad/s.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <ostream>
#include <numbers>
#include <string>
#include <vector>

#include "example_run.h"

namespace {

using pelhor::test::find_line;
using pelhor::test::ProgramFolder;
using pelhor::test::table_row;

constexpr double pi = std::numbers::pi;
const char* const motions[6] = {"SURGE", "SWAY", "HEAVE", "ROLL", "PITCH", "YAW"};

struct VesselFile {
    const char* folder;      // of the source tree, copied into the run's folder
    const char* file;        // the KORPA vessel file
    double lowest;           // its lowest frequency, rad/s, as printed
    double step;             // the directions printed, degrees apart
    bool above_natural;      // the lowest frequency above the natural frequencies of heave, roll, pitch
};

// The long-wave motion of a body that follows the water, for wave direction d (degrees), per unit wave
// amplitude (translations) or wave slope (rotations): real and imaginary part.
std::array<double, 2> follows_water(int motion, double d) {
    const double c = std::cos(d * pi / 180.0), s = std::sin(d * pi / 180.0);
    switch (motion) {
        case 0: return {0.0, c};
        case 1: return {0.0, s};
        case 2: return {1.0, 0.0};
        case 3: return {0.0, -s};
        case 4: return {0.0, c};
        default: return {0.0, 0.0};
    }
}

void PrintTo(const VesselFile& v, std::ostream* os) { *os << v.file; }

class BundledVesselFiles : public ::testing::TestWithParam<VesselFile> {};

TEST_P(BundledVesselFiles, LongWavesMoveTheBodyWithTheWater) {
    const VesselFile& v = GetParam();
    std::vector<std::string> answers = {"@BATCH ON", "n", "6", "REPORT.DAT", "n", "Vessel file phases", "/",
                                        "READ SYSTEM", "MOTION TRANSFER FUNCTIONS", v.file, "0",
                                        "PRINT/DRAW/STORE SYSTEM", "TRANSFER FUNCTION PRINTOUT"};
    for (int m = 0; m < 6; ++m) {
        answers.emplace_back(motions[m]);
        if (m >= 3) answers.emplace_back("YES");  // rotations dimensionless relative to wave slope
        answers.insert(answers.end(), {"NO", "YES"});  // not to the screen, to the file
    }
    answers.insert(answers.end(), {"0", "0", "99"});
    ProgramFolder dir;
    pelhor::test::copy_folder(dir, v.folder);
    dir.write("PELHOR.INP", pelhor::test::answer_text(answers));
    ASSERT_EQ(dir.run({"-L"}).status, 0);
    const auto report = dir.lines("REPORT.DAT");

    int from = 0;
    for (int m = 0; m < 6; ++m) {
        from = find_line(report, std::string("TRANSFER FUNCTIONS IN ") + motions[m], from);
        ASSERT_GE(from, 0) << motions[m];
        const double sign = v.above_natural && m >= 2 && m <= 4 ? -1.0 : 1.0;
        for (double d = 0.0; d <= 360.0; d += v.step) {
            char heading[40];
            std::snprintf(heading, sizeof heading, "WAVE DIRECTION%7.1f DEG.", d);
            const auto row = table_row(report, heading, v.lowest, find_line(report, heading, from));
            const std::string what = std::string(v.file) + ", " + motions[m] + " at " + std::to_string(d) + " deg";
            ASSERT_EQ(row.size(), 4u) << what;  // frequency, period, amplitude ratio, phase
            const auto want = follows_water(m, d);
            if (std::hypot(want[0], want[1]) < 1e-6) {
                // nothing to follow (yaw; surge in beam seas, sway in head seas, ...): no motion to speak of
                EXPECT_LT(row[2], 0.01) << what;
                continue;
            }
            EXPECT_GT(row[2], 0.01) << what;
            const double phase = std::atan2(sign * want[1], sign * want[0]) * 180.0 / pi;
            EXPECT_NEAR(std::remainder(row[3] - phase, 360.0), 0.0, 1.0) << what << ": expected phase " << phase;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Examples, BundledVesselFiles,
                         ::testing::Values(VesselFile{"examples/semisub", "semisub.kor", 0.35, 45.0, true},
                                           VesselFile{"examples", "barge.kor", 0.3, 90.0, false}),
                         [](const ::testing::TestParamInfo<VesselFile>& info) {
                             return std::string(info.param.file).substr(0, std::string(info.param.file).find('.'));
                         });

}  // namespace

// The motion precalculation on leaving the SYSTEM menu: wave excitation data (wave-force state 1)
// become motion transfer functions in a one-direction sea, before the transfer-function table.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <complex>
#include <string>
#include <vector>

#include "../model/test_support.h"
#include "tabulated_system.h"
#include "dialogue/switches.h"
#include "environment/wave_spectrum_store.h"
#include "hydroprecalc/precalc_inputs.h"
#include "menus/precalc.h"
#include "model/statpar.h"
#include "model/system_data.h"
#include "model/vessel_data.h"

namespace pelhor {
namespace {

constexpr double pi = 3.141592653589793;

class PrecalMotionsTest : public ::testing::Test {
protected:
    void SetUp() override {
        STATPAR.reset();
        SYSDIM.reset();
        SYSDIM.set_limits();
        WAVESPEC_DAT.reset();
        vessel_.reset();
        // headings 0, 90 and 180 degrees with one symmetry plane; two frequencies
        in_ = test::semisub(2, 0.5, 0.5, 3, pi / 2, 1);
        vessel_.wff = in_.wff;
        vessel_.wff_fre = in_.fre;
        vessel_.wff_dir = in_.dir;
        vessel_.wff_isympr = 1;
        vessel_.wff_added_mass = in_.added;
        vessel_.wff_damping = in_.damping;
        vessel_.mass_r.structural_mass = in_.mass;
        vessel_.stif_r.matrix = in_.stiffness;
    }
    // A sea of `directions` columns on 0.2 … 2.0 rad/s.
    static void set_sea(int directions) {
        FArray<float> m(11, directions + 1);
        for (int j = 1; j <= directions; ++j) m(1, j + 1) = static_cast<float>(j - 1) * 0.5f;
        for (int i = 1; i <= 10; ++i) {
            m(i + 1, 1) = 0.2f * static_cast<float>(i);
            for (int j = 1; j <= directions; ++j) m(i + 1, j + 1) = 1.0f;
        }
        SET_WAVESPECTRUM(m);
    }
    int run(std::vector<std::string>& screen, std::vector<std::string>& table) {
        test::LineDialogue dialogue("", 1);
        TEPUSW[SW_FILE] = 5;
        int status = 99;
        {
            test::InFolder here(dialogue.dir().path());
            test::write_file("wam.inp", "0 0 0\n0\n");
            const std::array<float, 6> position{};
            PRECAL(vessel_, position, 0, status);
            table = test::read_lines("wfmtran.out");
        }
        screen = dialogue.screen();
        return status;
    }
    test::PrecalcInputs in_;
    VesselDat vessel_;
};

TEST_F(PrecalMotionsTest, OneDirectionSeaGivesTheMotionsBeforeTheTable) {
    set_sea(1);
    vessel_.wff_state = 1;
    std::vector<std::string> screen, table;
    EXPECT_EQ(run(screen, table), 0);
    EXPECT_EQ(vessel_.wff_state, 2);
    EXPECT_EQ(vessel_.wfm_state, 2);
    EXPECT_EQ(vessel_.wfm_count, 1);
    EXPECT_EQ(STATPAR.ISTATE(IMTFST), 2);
    ASSERT_EQ(vessel_.wfm.extent(1), 2);
    ASSERT_EQ(vessel_.wfm.extent(2), 5);
    // No members: heave at heading 0 is 1.5e7·h/(1.2e7 − ω²(2e7 + 2e7) + iω·3e5), h = e^(−ω²/2)(1 − 0.2i),
    // from the input heading 180 degrees; at ω = 1 by hand
    const std::complex<double> h = std::exp(-0.5) * std::complex<double>(1.0, -0.2);
    const std::complex<double> heave = 1.5e7 * h / std::complex<double>(1.2e7 - 4e7, 3e5);
    EXPECT_NEAR(std::abs(std::complex<double>(vessel_.wfm(2, 1, 3)) - heave), 0.0, 1e-5 * std::abs(heave));
    // the table's first record block is the last frequency: period 6.28, direction 0, motion 3
    ASSERT_GE(table.size(), 7u);
    const std::string record = table[4 + 2];
    EXPECT_EQ(record.substr(0, 21), "    6.28    0.00    3");
    EXPECT_NEAR(std::stod(record.substr(21, 14)), std::abs(heave), 1e-4 * std::abs(heave));
}

TEST_F(PrecalMotionsTest, HeaveLagsItsForceByAQuarterPeriodAtItsNaturalFrequency) {
    // The guide's check of a file's time factor: with the time factor e^(+i omega t) a lightly damped
    // heave lags the force that drives it by a quarter period at its natural frequency, so a force in
    // phase with the elevation gives heave at -90 degrees (+90 in a conjugated file). By hand: heave
    // F / (C - w^2 (M + A) + i w B) at w = sqrt(C / (M + A)) = sqrt(1.2e7 / 4e7) is F / (i w B),
    // amplitude F / (w B) at -90 degrees.
    const double wn = std::sqrt(1.2e7 / 4e7), force = 1.5e7;
    vessel_.wff_fre(1) = static_cast<float>(wn);
    for (int j = 1; j <= vessel_.wff.extent(2); ++j) vessel_.wff(3, j, 1) = {static_cast<float>(force), 0.0f};
    set_sea(1);
    vessel_.wff_state = 1;
    std::vector<std::string> screen, table;
    EXPECT_EQ(run(screen, table), 0);
    ASSERT_EQ(vessel_.wff_state, 2);
    for (int j = 1; j <= vessel_.wfm.extent(2); ++j) {
        const std::complex<double> heave(vessel_.wfm(1, j, 3));
        EXPECT_NEAR(std::arg(heave) * 180.0 / pi, -90.0, 0.05) << "heading " << j;
        EXPECT_NEAR(std::abs(heave), force / (wn * 3e5), 1e-4 * force / (wn * 3e5)) << "heading " << j;
    }
}

TEST_F(PrecalMotionsTest, SeveralDirectionsAreReportedAndLeaveTheWordAlone) {
    set_sea(2);
    vessel_.wff_state = 1;
    std::vector<std::string> screen, table;
    EXPECT_EQ(run(screen, table), 0);
    EXPECT_TRUE(test::has_line_starting(screen, " Calculation of viscous excitation and damping only for unidirectional sea"));
    EXPECT_TRUE(test::has_line_starting(screen, " *********** WARNING from PRECAL"));
    EXPECT_EQ(vessel_.wff_state, 1);
    EXPECT_EQ(vessel_.wfm.size(), 0u);
    EXPECT_EQ(STATPAR.ISTATE(IMTFST), 0);
}

TEST_F(PrecalMotionsTest, NothingHappensWithoutExcitationDataOrWaves) {
    std::vector<std::string> screen, table;
    // word 0: no computation even in a sea
    set_sea(1);
    EXPECT_EQ(run(screen, table), 0);
    EXPECT_EQ(vessel_.wfm.size(), 0u);
    EXPECT_EQ(vessel_.wff_state, 0);
    // word 1 without a sea state: waits for one
    WAVESPEC_DAT.reset();
    vessel_.wff_state = 1;
    EXPECT_EQ(run(screen, table), 0);
    EXPECT_EQ(vessel_.wfm.size(), 0u);
    EXPECT_EQ(vessel_.wff_state, 1);
}

TEST_F(PrecalMotionsTest, FailedComputationLeavesTheWords) {
    set_sea(1);
    vessel_.wff_state = 1;
    vessel_.mass_r.structural_mass.clear();
    std::vector<std::string> screen, table;
    EXPECT_EQ(run(screen, table), 0);
    EXPECT_TRUE(test::has_line_starting(screen, " Vessel structural mass 6DOF has not been defined"));
    EXPECT_EQ(vessel_.wff_state, 1);
    EXPECT_EQ(vessel_.wfm_state, 0);
    EXPECT_EQ(STATPAR.ISTATE(IMTFST), 0);
}

}  // namespace
}  // namespace pelhor

// Pre-calculation: the transfer-function table file at report detail 5 and the mooring-system
// initialisation when a mooring system is defined.
#include <gtest/gtest.h>

#include <array>
#include <complex>
#include <filesystem>
#include <string>
#include <vector>

#include "../model/test_support.h"
#include "tabulated_system.h"
#include "dialogue/switches.h"
#include "menus/precalc.h"
#include "model/statpar.h"
#include "model/system_data.h"
#include "model/vessel_data.h"

namespace pelhor {
namespace {

// Runs the test's body in the dialogue's scratch folder, where the table file is written.
class InFolder {
public:
    explicit InFolder(const std::filesystem::path& dir) : old_(std::filesystem::current_path()) {
        std::filesystem::current_path(dir);
    }
    ~InFolder() { std::filesystem::current_path(old_); }

private:
    std::filesystem::path old_;
};

const std::vector<std::string> header = {
    " ============= Wave-to-motion transfer functions (WAMIT form) ============",
    " ",
    " Order: Period (s), Direction (deg), Motion No., (Mod,Arg), (Re,Im)",
    " ",
};

class PrecalTest : public ::testing::Test {
protected:
    void SetUp() override {
        STATPAR.reset();
        SYSDIM.reset();
        SYSDIM.set_limits();
        vessel_.reset();
    }
    // PRECAL at report detail `ifile`; returns its status, the screen and the table file (empty when
    // none was written).
    int run(int ifile, std::vector<std::string>& screen, std::vector<std::string>& table) {
        test::LineDialogue dialogue("", 1);
        TEPUSW[SW_FILE] = ifile;
        int status = 99;
        {
            InFolder here(dialogue.dir().path());
            const std::array<float, 6> position{};
            PRECAL(vessel_, position, 0, status);
            table = test::read_lines("wfmtran.out");
        }
        screen = dialogue.screen();
        return status;
    }
    VesselDat vessel_;
};

TEST_F(PrecalTest, TableFileOnlyAtDetailFive) {
    std::vector<std::string> screen, table;
    EXPECT_EQ(run(4, screen, table), 0);
    EXPECT_TRUE(table.empty());
    // No mooring system and no transfer functions: header lines and the closing line only.
    EXPECT_EQ(run(5, screen, table), 0);
    std::vector<std::string> expected = header;
    expected.push_back(" ");
    EXPECT_EQ(table, expected);
    EXPECT_FALSE(test::has_line_starting(screen, " Wait..........< INITIALIZING >"));
}

TEST_F(PrecalTest, TableRecordsRunFromTheLastFrequency) {
    // Two frequencies stored rising (0.5 and 1.0 rad/s) and one direction (90 degrees).
    vessel_.fre.resize(2);
    vessel_.fre(1) = 0.5f;
    vessel_.fre(2) = 1.0f;
    vessel_.dir.resize(1);
    vessel_.dir(1) = 1.5707964f;
    vessel_.wfm.resize(2, 1, 6);
    vessel_.wfm(2, 1, 1) = {3.0f, 4.0f};
    vessel_.wfm(1, 1, 1) = {0.0f, -2.0f};
    vessel_.wfm(2, 1, 6) = {-1.0f, 0.0f};
    std::vector<std::string> screen, table;
    ASSERT_EQ(run(5, screen, table), 0);
    ASSERT_EQ(table.size(), 4u + 12u + 1u);
    // Periods 2 pi / 1.0 = 6.28 s first, then 2 pi / 0.5 = 12.57 s; each with motions 1 to 6.
    // (3, 4): modulus 5 and argument atan2(4, 3) = 53.130102 degrees.
    EXPECT_EQ(table[4], "    6.28   90.00    1   5.00000E+00   5.31301E+01   3.00000E+00   4.00000E+00");
    // (-1, 0): modulus 1, argument 180 degrees.
    EXPECT_EQ(table[9], "    6.28   90.00    6   1.00000E+00   1.80000E+02  -1.00000E+00   0.00000E+00");
    // (0, -2): modulus 2, argument -90 degrees.
    EXPECT_EQ(table[10], "   12.57   90.00    1   2.00000E+00  -9.00000E+01   0.00000E+00  -2.00000E+00");
    EXPECT_EQ(table[16], " ");
    for (std::size_t i = 0; i < header.size(); ++i) EXPECT_EQ(table[i], header[i]);
}

TEST_F(PrecalTest, MooringSystemInitialisedOnlyWhenDefined) {
    MOORING_DAT.reset();
    test::tabulated_lines(4);
    SYSDIM.lines_read = 4;
    SYSDIM.chars_read = 1;
    std::vector<std::string> screen, table;
    EXPECT_EQ(run(1, screen, table), 0);
    EXPECT_EQ(SYSDIM.lines_in_use, 0);
    EXPECT_FALSE(test::has_line_starting(screen, " Wait..........< INITIALIZING >"));

    STATPAR.ISTATE(IMOODF) = 1;
    EXPECT_EQ(run(1, screen, table), 0);
    EXPECT_TRUE(test::has_line_starting(screen, " Wait..........< INITIALIZING >"));
    EXPECT_EQ(SYSDIM.lines_in_use, 4);
    EXPECT_EQ(SYSDIM.chars_in_use, 1);
    // every line placed: at 600 m the table gives 335.4 kN
    for (int l = 1; l <= 4; ++l) {
        EXPECT_EQ(MOORING_DAT.inireq(l), 0) << l;
        EXPECT_NEAR(MOORING_DAT.tens(l), 335.41e3f, 10.0f) << l;
    }
}

TEST_F(PrecalTest, ShortFrequencyArrayIsNotReadPast) {
    // Transfer functions sized for three frequencies with only two frequencies stored.
    vessel_.fre.resize(2, 1, 1, 1.0f);
    vessel_.dir.resize(1);
    vessel_.wfm.resize(3, 1, 6);
    std::vector<std::string> screen, table;
    ASSERT_EQ(run(5, screen, table), 0);
    EXPECT_EQ(table.size(), 4u + 12u + 1u);
}

}  // namespace
}  // namespace pelhor

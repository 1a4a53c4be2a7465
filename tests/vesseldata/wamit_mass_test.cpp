// Mass, added mass and restoring from a WAMIT output file (through RMASS, file kind 3): the scaling
// by length scale, density and gravity, the longest period's added mass and the turn of the axes.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "reader_fixture.h"
#include "services/text.h"
#include "vesseldata/vessel_mass.h"

namespace pelhor {
namespace {

using test::has_line;

// A skeleton of WAMIT's printed output holding the phrases the reader looks for. Mass matrix
// element (i, j) is given in `mass` (others 0); each period gets an added-mass block whose A(1,1)
// is the period itself and whose further records are `added` (I, J, A).
struct WamitOut {
    std::vector<double> periods = {4.0, 8.0, 16.0};
    std::string gravity = "9.81", length = "1.0", density = "1.025";
    std::array<double, 3> c3{0, 0, 0}, c4{0, 0, 0}, c5{0, 0, 0};  // restoring rows C33.., C44.., C55..
    std::vector<std::array<double, 3>> mass;                        // (i, j, value)
    std::vector<std::array<double, 3>> added;                       // (I, J, A) at every period
    int filler = 2;  // lines between a period's header and its added-mass block
    bool mass_matrix = true;

    std::string text() const {
        std::string t = " WAMIT  Version 6\n Input from Geometric Data File:   barge.gdf\n"
                        "    Test   barge  for the   mass reader\n"
                        " POTEN run date and starting time:   12-Dec-2026 -- 10:00:00\n"
                        "   Period       Time           RAD      DIFF\n";
        for (double p : periods) t += "   " + std::to_string(p) + "   10:00:01   1   1\n";
        t += "\n Gravity:     " + gravity + "                Length scale:        " + length + "\n";
        t += " Water depth:        infinite    Water density:      " + density + "\n";
        t += " Hydrostatic and gravitational restoring coefficients:\n";
        auto row = [](const char* label, const std::array<double, 3>& v) {
            return std::string(label) + "  " + std::to_string(v[0]) + "  " + std::to_string(v[1]) + "  " +
                   std::to_string(v[2]) + "\n";
        };
        t += row(" C(3,3),C(3,4),C(3,5):", c3) + row(" C(4,4),C(4,5),C(4,6):", c4) + row(" C(5,5),C(5,6):       ", c5);
        if (mass_matrix) {
            t += " The input mass matrix is:\n";
            for (int i = 1; i <= 6; ++i) {
                for (int j = 1; j <= 6; ++j) {
                    double v = 0.0;
                    for (const auto& m : mass)
                        if (m[0] == i && m[1] == j) v = m[2];
                    t += "  " + std::to_string(v);
                }
                t += "\n";
            }
        }
        for (double p : periods) {
            t += "\n ************************************\n Wave period (sec) =  " + std::to_string(p) + "\n";
            for (int k = 0; k < filler; ++k) t += " ************************************\n";
            t += "    ADDED-MASS AND DAMPING COEFFICIENTS\n     I     J         A(I,J)         B(I,J)\n\n";
            t += "     1     1   " + std::to_string(p) + "   0.5\n";
            for (const auto& a : added)
                t += "     " + std::to_string(static_cast<int>(a[0])) + "     " + std::to_string(static_cast<int>(a[1])) +
                     "   " + std::to_string(a[2]) + "   0.5\n";
            t += "\n    DIFFRACTION EXCITING FORCES AND MOMENTS\n";
        }
        return t;
    }
};

class WamitMassTest : public test::ReaderTest {
protected:
    int read(const WamitOut& out, int dof6 = 1) {
        open(out.text(), "barge.out");
        int ierr = 99;
        RMASS(3, test::vessel_unit, dof6, VESSEL_DAT, test::message_unit, ierr);
        return ierr;
    }
};

TEST_F(WamitMassTest, MassUnitFromTheDensity) {
    // F = 1025 / rho, taken as the power of ten it lies near: a mass of 5 on the file times F
    struct Case { const char* density; float mass; };
    const Case cases[] = {{"1.025", 5000.0f}, {"1000.0", 5.0f}, {"500.0", 10.25f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.density);
        WamitOut out;
        out.density = c.density;
        out.mass = {{1, 1, 5.0}};
        restart();
        ASSERT_EQ(read(out), 0);
        EXPECT_FLOAT_EQ(VESSEL_DAT.mass_r.structural_mass(1, 1), c.mass);
    }
}

TEST_F(WamitMassTest, RestoringScaledByLengthDensityAndGravity) {
    // L 2, rho 1025 (F 1), g 9.81: C33 times rho g L^2 = 40221; C44 and C55 times rho g L^4 = 160884
    WamitOut out;
    out.length = "2.0";
    out.density = "1025.0";
    out.c3 = {1.0, 0.0, 0.0};
    out.c4 = {1.0, 0.0, 0.0};
    out.c5 = {1.0, 0.0, 0.0};
    ASSERT_EQ(read(out), 0);
    const FArray<float>& c = VESSEL_DAT.stif_r.matrix;
    EXPECT_FLOAT_EQ(c(1, 1), 40221.0f);
    EXPECT_FLOAT_EQ(c(2, 2), 160884.0f);
    EXPECT_FLOAT_EQ(c(3, 3), 160884.0f);
    EXPECT_EQ(std::string(trimmed(VESSEL_DAT.stif_id)), "Test barge for the mass reader");
}

TEST_F(WamitMassTest, AddedMassOfTheLongestPeriod) {
    // A(1,1) is the period: rho F L^3 P0 = 1025 x 16 with L 1; A(1,5) = 1 with L 2 takes rho F L^4
    struct Case { std::vector<double> periods; };
    const Case cases[] = {{{2, 4, 8, 16}}, {{16, 8, 4}}, {{-1, 0, 16, 8, 4}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.periods.size());
        WamitOut out;
        out.density = "1025.0";
        out.periods = c.periods;
        restart();
        ASSERT_EQ(read(out), 0);
        EXPECT_FLOAT_EQ(VESSEL_DAT.mass_r.matrix(1, 1), 1025.0f * 16.0f);
        EXPECT_EQ(std::string(trimmed(VESSEL_DAT.mass_id)), "WAMIT mass data (struct.+amass_LF)");
    }
    WamitOut out;
    out.density = "1025.0";
    out.length = "2.0";
    out.added = {{1, 5, 1.0}, {7, 1, 3.0}, {2, 9, 3.0}};
    restart();
    ASSERT_EQ(read(out), 0);
    // surge-pitch: the turn of the axes changes the sign of pitch
    EXPECT_FLOAT_EQ(VESSEL_DAT.mass_r.matrix(1, 5), -1025.0f * 16.0f);
    EXPECT_FLOAT_EQ(VESSEL_DAT.mass_r.added_mass(1, 5), -1025.0f * 16.0f);
    EXPECT_FLOAT_EQ(VESSEL_DAT.mass_r.matrix(1, 1), 1025.0f * 8.0f * 16.0f);
}

// No added-mass block within 20 lines of the period's header: refused, naming the header's line (the
// structural mass alone was taken without a word).
TEST_F(WamitMassTest, NoAddedMassNearThePeriod) {
    WamitOut out;
    out.mass = {{2, 2, 3.0}};
    out.filler = 25;
    ASSERT_EQ(read(out), 1);
    const auto lines = screen();
    bool named = false;
    for (const auto& l : lines) named = named || l.find("of WAMIT output file barge.out") != std::string::npos;
    EXPECT_TRUE(named);
    EXPECT_TRUE(has_line(lines, " Error in reading mass data from WAMIT file"));
}

TEST_F(WamitMassTest, AxesTurnedHalfATurn) {
    // L 1, rho 1025, g 9.81: a heave-roll restoring of 0.1 is 0.1 rho g = 1005.525 and changes sign
    // with heave; a surge-sway structural mass of 10 changes sign with sway
    WamitOut out;
    out.density = "1025.0";
    out.c3 = {1.0, 0.1, 0.0};
    out.mass = {{1, 2, 10.0}, {2, 1, 10.0}, {1, 4, 2.0}, {2, 6, 3.0}};
    ASSERT_EQ(read(out), 0);
    const VesselDat& v = VESSEL_DAT;
    EXPECT_FLOAT_EQ(v.stif_r.matrix(1, 2), -1005.525f);
    EXPECT_FLOAT_EQ(v.stif_r.matrix(2, 1), -1005.525f);
    EXPECT_FLOAT_EQ(v.stif_r.matrix(1, 1), 10055.25f);
    EXPECT_FLOAT_EQ(v.mass_r.structural_mass(1, 2), -10.0f);
    EXPECT_FLOAT_EQ(v.mass_r.structural_mass(1, 4), 2.0f);
    EXPECT_FLOAT_EQ(v.mass_r.structural_mass(2, 6), 3.0f);
}

TEST_F(WamitMassTest, ThreeDegreesOfFreedomTakeSurgeSwayYaw) {
    WamitOut out;
    out.density = "1025.0";
    out.mass = {{1, 6, 4.0}, {6, 6, 9.0}, {3, 3, 7.0}};
    ASSERT_EQ(read(out, 0), 0);
    const VesselDat& v = VESSEL_DAT;
    ASSERT_EQ(v.mass_r.matrix.size1(), 3);
    EXPECT_FLOAT_EQ(v.mass_r.structural_mass(1, 3), -4.0f);
    EXPECT_FLOAT_EQ(v.mass_r.structural_mass(3, 3), 9.0f);
    EXPECT_FLOAT_EQ(v.mass_r.matrix(1, 1), 1025.0f * 16.0f);
}

TEST_F(WamitMassTest, Failures) {
    struct Case {
        const char* what;
        WamitOut out;
        std::string line;
    };
    WamitOut no_density;
    no_density.density = "0.0";
    WamitOut no_matrix;
    no_matrix.mass_matrix = false;
    // A value that is no finite single-precision number once scaled to SI would be kept as infinity:
    // with rho 1.025 (F 1000) a mass of 1e36 is 1e39 kg, beyond 3.4e38; an added mass of 1e36 times
    // rho F L^3 = 1025 likewise; C44 of 1e30 with L 1000 times rho F g L^4 = 1.0e16; two masses of
    // 3e38 kg that fit alone overflow as their sum.
    WamitOut mass, added, restoring, scaled, gravity, sum;
    mass.mass = {{1, 1, 1.0e36}};
    added.added = {{2, 2, 1.0e36}};
    restoring.c3 = {1.0e39, 0.0, 0.0};
    scaled.length = "1.0E3";
    scaled.c4 = {1.0e30, 0.0, 0.0};
    gravity.gravity = "1.0E39";
    sum.mass = {{2, 2, 3.0e35}};
    sum.added = {{2, 2, 3.0e35}};
    const Case cases[] = {
        {"density zero", no_density, "   Water density of WAMIT output file is not positive"},
        {"no mass matrix", no_matrix, "   End of file reached"},
        {"structural mass beyond single precision", mass, "   is not a finite single-precision number in SI units"},
        {"added mass beyond single precision", added, "   is not a finite single-precision number in SI units"},
        {"restoring as written", restoring, "   is not a finite single-precision number"},
        {"restoring once scaled", scaled, "   is not a finite single-precision number in SI units"},
        {"gravity", gravity, "   is not a finite single-precision number"},
        {"structural plus added mass", sum, "   Structural plus added mass is not a finite single-precision number"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        restart();
        EXPECT_EQ(read(c.out), 1);
        const auto lines = screen();
        EXPECT_TRUE(has_line(lines, c.line));
        EXPECT_TRUE(has_line(lines, "   **r*  ERROR RETURN FROM RMAWAM  ***"));
        EXPECT_TRUE(has_line(lines, " Error in reading mass data from WAMIT file"));
    }
    // the file ends before the period's added mass: the lines read are counted
    restart();
    open(" POTEN\n header\n 4.0\n Gravity: 9.81 Length scale: 1.0\n Water density: 1025.0\n", "short.out");
    int ierr = 0;
    RMASS(3, test::vessel_unit, 1, VESSEL_DAT, test::message_unit, ierr);
    EXPECT_EQ(ierr, 1);
    const auto lines = screen();
    EXPECT_TRUE(has_line(lines, "        5 lines read"));
}

}  // namespace
}  // namespace pelhor

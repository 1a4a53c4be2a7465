/*
 * Writes the current environment to an output unit as a text report, with angles held in radians
 * shown in degrees. PRENV prints the heading and then runs the wind, current, wave and swell
 * blocks in that order, handing each the same Printout, which fixes the indentation of the lines.
 * Wind and current read the shared ENVIRONMENT_DAT directly, while waves and swell work from one
 * SeaState taken by GET_SEASTATE. Nothing here changes those values. A block without a positive
 * speed or height prints a short "NO ..." title instead of its table.
 */
#include "environment/environment_printout.h"

#include "dialogue/questions.h"
#include "environment/environment_data.h"
#include "numerics/geometry.h"
#include "services/format.h"
#include "services/units.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <string_view>

namespace pelhor {

namespace {

// Multiplying by this turns radians into degrees: a stored direction of 1.5708 prints as 90.00.
constexpr float deg_per_rad = 180.0f / 3.14159265f;

// Holds only the unit number; it neither opens nor closes the unit, so the unit must be ready for
// writing before PRENV is called.
class Printout {
public:
    explicit Printout(int unit) : unit_(unit) {}
    void line(std::string_view text) { unit_write(unit_, text); }
    void empty() { unit_write(unit_, ""); }
    // A title line: 9 blanks and the text.
    void title(std::string_view text) { line(fmt::X(9) + std::string(text)); }
    // A value line: 24 blanks, the label, the field and the closing text.
    void value(std::string_view label, const std::string& field, std::string_view closing = "") {
        // The field arrives already formatted, so the caller's width and decimals decide the
        // column. Labels padded to equal length keep the numbers aligned.
        line(fmt::X(24) + std::string(label) + field + std::string(closing));
    }

private:
    int unit_;
};

// The arguments handed to TEPUCON are local and dropped on return, so its outcome has no influence
// on the report.
void pause_here() {
    int file = 0, result = 0, status = 0;
    std::array<int, 2> pair{0, 0};
    TEPUCON(file, result, pair, 1, status);
}

void wind(Printout& p, const EnvironmentDat& e) {
    // Written as a negated comparison so that a NaN speed, like zero or a negative one, counts as
    // no wind.
    if (!(e.wind_speed > 0.0f)) {
        p.empty();
        p.title("NO WIND");
        p.empty();
        return;
    }
    // The letter selects both the title and the extra lines below. 'I' and 'N' share the ISO title
    // and get only the three common lines.
    const char type = e.wind_spectrum;
    const char* title = type == 'D' ? "WIND           DAVENPORT SPECTRUM"
                        : type == 'H' ? "WIND           HARRIS SPECTRUM"
                        : type == 'I' || type == 'N' ? "WIND           ISO SPECTRUM"
                        : type == 'A' ? "WIND           API SPECTRUM"
                                      : nullptr;
    // Any other letter leaves the wind block out altogether, without even a blank line, although
    // the speed is positive.
    if (title == nullptr) return;
    p.empty();
    p.title(title);
    p.value("Mean speed ........................ : ", fmt::F(e.wind_speed, 7, 2), " m/s");
    p.value("Height above mean water level...... : ", fmt::F(e.reference_height, 7, 2), " m");
    p.value("Direction ......................... : ", fmt::F(e.wind_direction * deg_per_rad, 7, 2), " deg.");
    if (type == 'D' || type == 'H') {
        p.value("Scale length ...................... : ", fmt::F(e.scale_length, 7, 0), " m");
        p.value("Surface drag coefficent ........... : ", fmt::F(e.drag_coefficient, 7, 4));
    } else if (type == 'A') {
        p.value("Frequency factor .................. : ", fmt::F(e.frequency_factor, 7, 4));
    }
}

// Two independent parts: the current on the vessel, then the profile for the mooring lines. One
// can be absent while the other is printed.
void current(Printout& p, const EnvironmentDat& e) {
    if (e.current_speed > 0.0f) {
        p.empty();
        p.title("CURRENT ACTING ON VESSEL");
        p.value("Speed ............................. : ", fmt::F(e.current_speed, 7, 2), " m/s");
        p.value("Direction ......................... : ", fmt::F(e.current_direction * deg_per_rad, 7, 2), " deg.");
    } else {
        p.empty();
        p.title("NO CURRENT ACTING ON VESSEL");
        p.empty();
    }
    // The count picks the layout: 0 or less gives only a notice, 1 gives a single speed and
    // direction, 2 or more gives a table with a row per level. Levels are numbered from 1.
    const int levels = e.NLCUR;
    p.empty();
    p.value("Current profile :", "");
    p.value(levels <= 0   ? "No current acting on mooring lines"
            : levels == 1 ? "Constant current profile used"
                          : "Current profile",
            "");
    if (levels == 1) {
        p.value("Speed ............................. : ", fmt::F(e.CURVEL(1), 7, 2), " m/s");
        p.value("Direction ......................... : ", fmt::F(e.CURDIR(1) * deg_per_rad, 7, 2), " deg.");
    } else if (levels > 1) {
        p.value("Number    Depth     Speed      Direction rel.", "");
        p.value("           (m)      (m/s)       north (deg)", "");
        p.empty();
        // the level tables hold 30 levels whatever the count says
        for (int i = 1; i <= std::min(levels, MAX_CURRENT_LEVELS); ++i)
            p.line(fmt::X(26) + fmt::I(i, 2) + fmt::X(7) + fmt::F(e.ZLEV(i), 7, 2) + fmt::X(2) +
                   fmt::F(e.CURVEL(i), 6, 3) + fmt::X(6) + fmt::F(e.CURDIR(i) * deg_per_rad, 7, 2));
    }
}

// The meaning of a parameter slot depends on the spectrum type: v[3] is the peakedness for JONSWAP
// but the second wave height for Ochi-Hubble. A change to one case must not assume the layout of
// another.
void waves(Printout& p, const SeaState& s) {
    const auto& v = s.parameters;
    const float dir = s.wave_direction * deg_per_rad;
    // Ochi-Hubble has two wave systems, so it counts as no waves only when neither height is
    // positive: v[0] = 0 with v[3] = 2 still prints the full block. The other types look at v[0]
    // alone.
    const bool no_waves = (s.type == SPECTRUM_OCHI_HUBBLE) ? !(v[0] > 0.0f) && !(v[3] > 0.0f) : !(v[0] > 0.0f);
    // Handled before the height test takes effect, so a numeric spectrum is announced whatever
    // v[0] holds.
    if (s.type == SPECTRUM_NUMERIC) {
        p.empty();
        p.title("Numeric wave spectrum");
        p.empty();
        return;
    }
    // Types outside this range print nothing. The test relies on the order of the SPECTRUM_
    // constants, and it keeps foreign values from reaching the default case below.
    if (s.type < SPECTRUM_PM1 || s.type > SPECTRUM_OCHI_HUBBLE) return;
    if (no_waves) {
        p.empty();
        p.title("NO WAVES");
        p.empty();
        return;
    }
    p.empty();
    switch (s.type) {
    case SPECTRUM_PM1:
        p.title("WAVE           PM-1 (One parameter Pierson-Moskowitz spectrum)");
        p.value("Significant wave height (HS) ...... : ", fmt::F(v[0], 7, 2), " m");
        p.value("Direction.......................... : ", fmt::F(dir, 7, 2), " deg");
        break;
    case SPECTRUM_PM2:
        p.title("WAVE           PM-2 (Two parameter Pierson-Moskowitz spectrum)");
        p.value("Significant wave height (HS) ...... : ", fmt::F(v[0], 7, 2), " m");
        p.value("Zero up-crossing period (TZ) ...... : ", fmt::F(v[1], 7, 2), " s");
        p.value("Direction ......................... : ", fmt::F(dir, 7, 2), " deg");
        break;
    case SPECTRUM_JONSWAP:
        p.title("WAVE           JONSWAP SPECTRUM,");
        p.value("Significant wave height (HS) ...... : ", fmt::F(v[0], 7, 2), " m");
        p.value("Peak period (TP) .................. : ", fmt::F(v[1], 7, 3), " s");
        // ALPHA comes from slot 6 although it is printed ahead of slots 2 to 5.
        p.value("Phillip constant (ALPHA) .......... : ", fmt::F(v[6], 7, 5));
        p.value("Form parameter (BETA) ............. : ", fmt::F(v[2], 7, 3));
        p.value("Peakedness parameter (GAMMA) ...... : ", fmt::F(v[3], 7, 3));
        p.value("Spectrum width parameter (SIGA) ... : ", fmt::F(v[4], 7, 3));
        p.value("Spectrum width parameter (SIGB) ... : ", fmt::F(v[5], 7, 3));
        p.value("Direction ......................... : ", fmt::F(dir, 7, 2), " deg");
        break;
    case SPECTRUM_DPS:
        p.title("WAVE           DPS(Double-Peaked Spectrum)");
        p.value("Significant wave height (HS) ...... : ", fmt::F(v[0], 7, 2), " m");
        p.value("Peak period (TP) .................. : ", fmt::F(v[1], 7, 2), " s");
        p.value("Direction ......................... : ", fmt::F(dir, 7, 2), " deg");
        break;
    // Takes the types within the range that have no case of their own, Ochi-Hubble among them.
    default:
        p.title("WAVE           OCHI-HUBBLE SPECTRUM,");
        p.value("Significant wave height HS1... .... : ", fmt::F(v[0], 7, 2), " m");
        p.value("Peak period TP1 ................... : ", fmt::F(v[1], 7, 3), " s");
        p.value("Peakedness parameter LAMBDA1 ...... : ", fmt::F(v[2], 7, 5));
        p.value("Direction 1 ....................... : ", fmt::F(dir, 7, 3));
        p.value("Significant wave height HS2 ....... : ", fmt::F(v[3], 7, 3));
        p.value("Peak period TP2 ................... : ", fmt::F(v[4], 7, 3));
        p.value("Peakedness parameter LAMBDA2 ...... : ", fmt::F(v[5], 7, 3));
        // The second direction is kept in radians in slot 6 and passes through ANG2PI before
        // conversion; the first comes from wave_direction directly.
        p.value("Direction 2 ....................... : ", fmt::F(ANG2PI(v[6]) * deg_per_rad, 7, 2), " deg");
        break;
    }
    // The field width follows the number of digits so that the exponent stands right behind the
    // caret: 4 gives COS^4 and 12 gives COS^12. Zero or less means long crested.
    if (s.spreading <= 0)
        p.value("Long crested waves ", "");
    else if (s.spreading <= 9)
        p.value("Short-crested representation ...... :  COS^", fmt::I(s.spreading, 1));
    else
        p.value("Short crested representation ...... :  COS^", fmt::I(s.spreading, 2));
}

void swell(Printout& p, const SeaState& s) {
    // Swell is judged by its own height, so it can appear under "NO WAVES" and be absent under a
    // full wave block.
    if (s.swell_height > 0.0f) {
        p.empty();
        p.title("SWELL          Gauss distribution in frequency-domain");
        p.value("Swell height (HSS) ................ : ", fmt::F(s.swell_height, 7, 2), " m");
        p.value("Peak period (TPS) ................. : ", fmt::F(s.swell_period, 7, 2), " s");
        p.value("Standard Deviation in TPS (SIGS) .. : ", fmt::F(s.swell_deviation, 7, 2), " s");
        p.value("Direction ......................... : ", fmt::F(s.swell_direction * deg_per_rad, 7, 2), " deg ");
    } else {
        p.empty();
        p.title("NO SWELL           ");
        p.empty();
    }
}

}  // namespace

// A nonzero pause stops twice, after the current block and at the end; zero writes the report
// straight through.
void PRENV(int unit, int pause) {
    Printout p(unit);
    p.empty();
    p.empty();
    p.empty();
    p.title("* ENVIRONMENTAL CONDITIONS *");
    p.title("----------------------------");
    p.empty();
    p.title("NOTE !  Propagation direction  ( 0 deg : towards North)");
    // title adds its own 9 blanks to these 31, so the text starts after 40.
    p.title(fmt::X(31) + "(90 deg : towards East )");
    const EnvironmentDat& e = ENVIRONMENT_DAT;
    wind(p, e);
    current(p, e);
    if (pause != 0) pause_here();
    // One local copy serves both blocks, so waves and swell describe the same sea state.
    const SeaState s = GET_SEASTATE();
    waves(p, s);
    swell(p, s);
    if (pause != 0) pause_here();
}

}  // namespace pelhor

/*
 * Keeps one spectrum matrix for the program and recomputes it only when asked for after the sea
 * state has changed. GET_WAVESPECTRUM compares the sea-state counter with the count at the last
 * computation, and on a difference runs SPEC on the shared matrix. SET_WAVESPECTRUM keeps a second
 * copy of a user's matrix, because SPEC adds a swell to the working one; restore_numeric goes back
 * to that copy before each recomputation. Views point straight into the store, so a later
 * recomputation changes what they show.
 */
#include "environment/wave_spectrum_store.h"

#include "dialogue/switches.h"
#include "environment/environment_data.h"
#include "environment/wave_spectrum.h"
#include "model/error_reporter.h"
#include "model/io_units.h"
#include "services/format.h"
#include "services/units.h"

#include <algorithm>
#include <string>
#include <vector>

namespace pelhor {

WavespecDat WAVESPEC_DAT;

namespace {

WaveSpectrumView stored_view() {
    WavespecDat& w = WAVESPEC_DAT;
    // The column length is the allocated row count, not NF + 1: with 501 rows, element (2, 3) lies
    // at offset 1 + 501 * 2 = 1003.
    return WaveSpectrumView(w.matrix.data(), w.NF, w.ND, w.matrix.size1());
}

// Puts the user's numerical spectrum back into the matrix before a recomputation.
void restore_numeric() {
    WavespecDat& w = WAVESPEC_DAT;
    w.NF = w.numeric_nf;
    w.ND = w.numeric_nd;
    // the numerical type chosen before any spectrum was given: nothing to copy (no spectrum)
    if (w.numeric_nf < 1 || w.numeric_nd < 1) {
        w.NF = 0;
        w.ND = 0;
        return;
    }
    // Copied element by element because the two matrices have different column lengths; the + 1
    // takes in the direction row and the frequency column.
    for (int j = 1; j <= w.numeric_nd + 1; ++j)
        for (int i = 1; i <= w.numeric_nf + 1; ++i) w.matrix(i, j) = w.numeric(i, j);
}

void refuse(const std::string& text) {
    const std::vector<std::string> lines{text.substr(0, 79)};
    ERRTXT("SET_WAVESPECTRUM", lines, SEV_ERROR);
}

}  // namespace

WaveSpectrumView GET_WAVESPECTRUM() {
    WavespecDat& w = WAVESPEC_DAT;
    int counter = 0;
    GET_SEASTATE_COUNTER(counter);
    // Tested before the comparison below, since computed_at also starts at 0 and would otherwise
    // pass for an up-to-date spectrum.
    if (counter == 0) return WaveSpectrumView(&w.empty, 0, 0, 1);
    if (counter == w.computed_at) return stored_view();

    const SeaState s = GET_SEASTATE();
    std::array<float, 7> v = s.parameters;
    // The wind sea exists when its height is above 0; for the two-component sea when either
    // component's is (else a sea with only its second component would give no spectrum).
    int wind_sea = v[0] > 0.0f ? 1 : 0;
    if (s.type == SPECTRUM_OCHI_HUBBLE && v[3] > 0.0f) wind_sea = 1;
    const int swell = s.swell_height > 0.0f ? 1 : 0;
    // SPEC leaves its swell direction in the matrix and in ND. Without this step a spectrum of 3
    // directions that had grown to 4 would get the swell a second time.
    if (s.type == SPECTRUM_NUMERIC) restore_numeric();
    const int ifile = TEPUGSW(SW_FILE);
    int status = 0;
    SPEC(wind_sea, swell, s.type, s.wave_direction, s.spreading, v, s.swell_height, s.swell_period,
         s.swell_deviation, s.swell_direction, MAX_SPECTRUM_FREQUENCIES, MAX_SPECTRUM_DIRECTIONS, w.NF, w.ND,
         w.matrix, ifile, IOUNITS.units(2), IOUNITS.units(4), status);
    w.computed_at = counter;
    if (ifile >= 3) PRWSPEC(IOUNITS.units(4));
    return stored_view();
}

void SET_WAVESPECTRUM(const FArray<float>& M) {
    const int nf = M.size1() - 1;
    const int nd = M.size2() - 1;
    // All four size checks come before the first write to the store, so a refused matrix changes
    // nothing.
    if (nf < 2) {
        refuse("Less than 2 frequencies in wave spectrum");
        return;
    }
    if (nd < 1) {
        refuse("Wave spectrum must be given for at least one wave direction");
        return;
    }
    if (nf > MAX_SPECTRUM_FREQUENCIES) {
        refuse("Too many (" + std::to_string(nf) + ") frequencies in wave spectrum. Max is " +
               std::to_string(MAX_SPECTRUM_FREQUENCIES));
        return;
    }
    if (nd > MAX_SPECTRUM_DIRECTIONS) {
        refuse("Wave spectrum given for too many (" + std::to_string(nd) + ") directions. Max is" +
               std::to_string(MAX_SPECTRUM_DIRECTIONS));
        return;
    }
    WavespecDat& w = WAVESPEC_DAT;
    w.numeric = M;
    w.numeric_nf = nf;
    w.numeric_nd = nd;
    // The matrix is filled here already, because a fetch that finds the counter unmoved returns it
    // without calling SPEC.
    restore_numeric();
    SET_SEASTATE({.type = SPECTRUM_NUMERIC});
    // A swell belongs on top of the new spectrum: make the next fetch recompute even when the
    // type was numeric already (the counter did not move).
    if (GET_SEASTATE().swell_height > 0.0f) w.computed_at = -1;
}

// Prints the store as it stands, without bringing it up to date. With ND = 0 only the heading
// appears.
void PRWSPEC(int unit) {
    const WavespecDat& w = WAVESPEC_DAT;
    constexpr float to_degrees = 57.29578f;
    unit_write(unit, "");
    unit_write(unit, "    ========================= WAVE SPECTRUM =========================");
    unit_write(unit, "");
    unit_write(unit, "   (Frequency in radians per. second, direction in degrees,");
    unit_write(unit, "    spectral densities in m2 s/rad)");
    unit_write(unit, "");
    // Six directions to a block keep a line at 10 + 6 * 11 = 76 characters; 8 directions print as
    // 1 to 6, then 7 to 8, each block repeating the frequency column.
    for (int first = 1; first <= w.ND; first += 6) {
        const int last = std::min(first + 5, w.ND);
        std::string header = fmt::X(10);
        std::string directions = "     Freq.";
        for (int k = first; k <= last; ++k) {
            header += fmt::A("Dir " + std::to_string(k), 11);
            directions += fmt::F(w.matrix(1, k + 1) * to_degrees, 11, 2);
        }
        unit_write(unit, "");
        unit_write(unit, header);
        unit_write(unit, directions);
        unit_write(unit, "");
        for (int i = 1; i <= w.NF; ++i) {
            std::string line = fmt::F(w.matrix(i + 1, 1), 10, 3);
            for (int k = first; k <= last; ++k) line += fmt::E(w.matrix(i + 1, k + 1), 11, 3, 1);
            unit_write(unit, line);
        }
    }
}

}  // namespace pelhor

/*
 * Adds the wind part to the slow-drift part of the force spectra at one heading. The slow-drift
 * routine is a replaceable function held in one process-wide place; FOSPLF calls it first, because
 * the frequencies it fills in are those at which the gust spectrum is then evaluated. The wind
 * part takes the vessel's coefficients and the environment from the global data, so both must be
 * set before the call. A failure on the way returns early, before Stot is touched. ISOZMIN stands
 * apart and shares no state with the rest.
 */
#include "environment/low_frequency_forces.h"

#include "dialogue/questions.h"
#include "environment/environment_data.h"
#include "environment/gust_spectra.h"
#include "environment/table_interpolation.h"
#include "model/error_reporter.h"
#include "model/vessel_data.h"
#include "numerics/geometry.h"
#include "services/units.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>
#include <vector>

namespace pelhor {

namespace {

// A static inside a function is built at the first call, so set_WAVFOR works even when called from
// the initialisation of another translation unit.
SlowDriftSpectra& slow_drift_routine() {
    static SlowDriftSpectra routine;
    return routine;
}

// Calls the installed slow-drift routine.
void slow_drift_spectra(const float& heading, std::span<float> frequencies, FArray<float>& S, const int& unit,
                        int& status) {
    // Calling an empty std::function throws, hence the test before the call.
    if (slow_drift_routine()) {
        slow_drift_routine()(heading, frequencies, S, unit, status);
        return;
    }
    unit_write(unit, " WAVFOR: this computation is not yet available");
    status = -1;
}

}  // namespace

void set_WAVFOR(SlowDriftSpectra routine) { slow_drift_routine() = std::move(routine); }

void FOSPLF(const float& psi, std::span<float> frequencies, FArray<float>& Stot, FArray<float>& Sdrift,
            FArray<float>& Swind, const int& unit, int& status) {
    status = ERRCLR();
    slow_drift_spectra(psi, frequencies, Sdrift, unit, status);
    if (status < 0) return;

    // the frequencies the slow-drift spectra hold
    const int nf = std::min(static_cast<int>(frequencies.size()), Sdrift.size1());
    // The extents come from what the routine returned: with 40 frequencies but 30 rows in Sdrift
    // only 30 are formed, so no index below runs past either array.
    const int n = std::min(Sdrift.size2(), Sdrift.size3());
    Swind.resize(nf, n, n);
    const VesselDat& vessel = VESSEL_DAT;
    const int ndir = vessel.cwin.dir.size1();
    if (vessel.wind_flag != 0 && ndir > 0 && n > 0) {
        const EnvironmentDat& env = ENVIRONMENT_DAT;
        const char letter = env.wind_spectrum;
        if (letter != 'D' && letter != 'H' && letter != 'I' && letter != 'A') {
            ERRLIN("FOSPLF", "Unknown type of wind spectrum.", SEV_ERROR);
            int file = 0, result = 0, pause_status = 0;
            std::array<int, 2> pair{0, 0};
            TEPUCON(file, result, pair, 1, pause_status);
            status = -2;
            return;
        }
        // The wind direction relative to the heading; a negative angle is lifted by one turn,
        // -0.35 rad to 5.93, before the table lookup.
        float alpha = ANG2PI(env.wind_direction - psi);
        if (alpha < 0.0f) alpha += 6.2831855f;
        // the coefficients of the components the table holds; any further component feels no wind
        std::vector<float> cw(static_cast<std::size_t>(n), 0.0f), slope(static_cast<std::size_t>(n), 0.0f);
        const int m = std::min(n, vessel.cwin.table.size2());
        // A table with fewer rows than directions is not read; the coefficients then stay 0 and so
        // does the wind force.
        if (vessel.cwin.table.size1() >= ndir && m > 0)
            INTVEC(std::span<float>(cw).first(static_cast<std::size_t>(m)),
                   std::span<float>(slope).first(static_cast<std::size_t>(m)), alpha, vessel.cwin.dir.span(),
                   vessel.cwin.table.span(), ndir, vessel.cwin.table.size1());
        const float U = env.wind_speed;
        for (int i = 1; i <= nf; ++i) {
            const float w = frequencies[static_cast<std::size_t>(i - 1)];
            float su = 0.0f;
            switch (letter) {
            case 'D': su = DAVSPW(w, U, env.reference_height, env.drag_coefficient, env.scale_length); break;
            case 'H': su = HARSPW(w, U, env.reference_height, env.drag_coefficient, env.scale_length); break;
            // The profile is solved at the first frequency only; the later ones have the same
            // speed and height and reuse the kept U0.
            case 'I': su = NPDSPW(w, U, env.reference_height); break;
            default: su = APISPW(w, U, env.reference_height, env.frequency_factor); break;
            }
            // A force Cw U^2 changes by 2 U Cw per m/s of gust, and one gust drives all components
            // together, hence the plain product. With U = 20 and Cw = 3 the factor is 120, and the
            // diagonal term 14400 su.
            for (int l = 1; l <= n; ++l)
                for (int k = 1; k <= n; ++k)
                    Swind(i, k, l) = (2.0f * U * cw[static_cast<std::size_t>(k - 1)]) *
                                     (2.0f * U * cw[static_cast<std::size_t>(l - 1)]) * su;
        }
    } else {
        Swind.fill(0.0f);
    }

    Stot.resize(nf, n, n);
    for (int l = 1; l <= n; ++l)
        for (int k = 1; k <= n; ++k)
            for (int i = 1; i <= nf; ++i) Stot(i, k, l) = Sdrift(i, k, l) + Swind(i, k, l);
}

float ISOZMIN(const float& U) {
    const double b = 1.0 + 0.15 * static_cast<double>(U);
    const double h = 3.375 * (1.0 - (1.0 / 3.0 - b) * (1.0 / 3.0 - b));
    const double d = h * h - b;
    // R = -(h + sqrt(h^2 - b)) is positive only for h < 0; written as b / (-h + sqrt(h^2 - b)) it
    // keeps its digits (the direct difference cancels at high wind speeds)
    if (d < 0.0 || h >= 0.0) return 0.0f;
    const double R = b / (-h + std::sqrt(d));
    if (R <= 0.0) return 0.0f;
    return static_cast<float>(10.0 * std::exp(-std::sqrt(R) / 0.0573));
}

}  // namespace pelhor

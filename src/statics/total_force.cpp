/*
 * Collects the static loads on the vessel into one force vector of 3 or 6 components. FMTOT turns
 * the velocity into vessel axes, lets each load routine fill its own zeroed array and adds the
 * arrays at the end. The thruster step comes first because it checks the vector lengths and resets
 * status. Later steps can stop the sum, either through a negative status or through the program
 * error flag read by ERRGET.
 */
#include "statics/total_force.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "environment/environment_data.h"
#include "environment/wave_spectrum_store.h"
#include "model/error_reporter.h"
#include "model/statpar.h"
#include "model/vessel_data.h"
#include "numerics/geometry.h"
#include "statics/mooring_force.h"
#include "statics/thruster_force.h"
#include "statics/vessel_forces.h"
#include "statics/wave_drift.h"

namespace pelhor {

void FMTOT(std::span<float> total, std::span<const float> position, std::span<const float> velocity, int unit,
           int& status, std::span<float> tensions) {
    if (total.size() != 3 && total.size() != 6) {
        PELERR("FMTOT", 1, "Number of DOFS must be 3 or 6", SEV_ERROR, unit);
        status = -1;
        return;
    }
    const std::size_t n = total.size();
    const bool six = VESSEL_DAT.DOF6 != 0;
    const auto at = [](std::span<const float> v, std::size_t i) { return i < v.size() ? v[i] : 0.0f; };
    // The DOF6 flag, not the length of total, picks the heading component; a missing component
    // reads 0.
    const float heading = at(position, six ? 5 : 2);
    const VesselDat& vessel = VESSEL_DAT;
    const EnvironmentDat& env = ENVIRONMENT_DAT;

    // velocity in vessel axes: only the horizontal part turns with the heading
    std::array<float, 6> vb{};
    for (std::size_t i = 0; i < n; ++i) vb[i] = at(velocity, i);
    // Overwrites the global surge and sway velocities copied by the loop. The thruster step still
    // gets the global velocity, while drift and current take vb.
    ROTINV(std::span<float>(vb).first(2), std::array<float, 2>{at(velocity, 0), at(velocity, 1)}, heading);

    std::array<float, 6> thrust{}, drift{}, current{}, wind{}, hydrostatic{}, mooring{}, fixed{};
    const auto part = [n](std::array<float, 6>& v) { return std::span<float>(v).first(n); };

    FMTHRU(position, velocity, part(thrust), unit, status);
    if (status < 0) return;

    if (vessel.drift_flag != 0) {
        const WaveSpectrumView spectrum = GET_WAVESPECTRUM();
        if (ERRGET() != 0) {
            status = -1;
            return;
        }
        // A spectrum with fewer than two rows or columns leaves drift at 0 without an error.
        if (spectrum.rows() >= 2 && spectrum.columns() >= 2) {
            WAFOR(part(drift), std::span<const float>(vb).first(n), heading, env.current_speed, env.current_direction,
                  spectrum, vessel.cwad.dir, vessel.cwad.fre, vessel.cwad.coef, vessel.cwad.damping,
                  vessel.wdamp_state, vessel.interaction, vessel.interaction_flag, unit, status);
            if (status < 0) return;
        }
    }

    // With a current direction of 90 degrees and a heading of 90 degrees, relative is 0 and u is
    // (speed, 0), a flow along the vessel's x axis.
    const float relative = env.current_direction - heading;
    const std::array<float, 2> u{env.current_speed * std::cos(relative), env.current_speed * std::sin(relative)};
    CURFOR(part(current), u, std::span<const float>(vb).first(n));

    WINFOR(part(wind), env.wind_speed, ANG2PI(env.wind_direction - heading));

    if (n == 6) FMTR33(hydrostatic, position, vessel.stif_r.matrix);

    if (STATPAR.ISTATE(IMOODF) != 0) {
        // A copy, so that a non-negative value returned by FMMOOR does not replace the caller's
        // status.
        int mooring_status = status;
        FMMOOR(position, part(mooring), unit, mooring_status, tensions);
        if (mooring_status < 0) {
            status = mooring_status;
            return;
        }
        // a failed line look-up: the fixed-force look-up below clears the flag, so test it here
        if (ERRGET() != 0) {
            status = -1;
            return;
        }
    }

    FIXFOR(part(fixed), position.first(std::min(position.size(), n)));
    if (ERRGET() != 0) {
        status = -1;
        return;
    }

    for (std::size_t i = 0; i < n; ++i)
        total[i] = thrust[i] + drift[i] + current[i] + wind[i] + hydrostatic[i] + mooring[i] + fixed[i];
}

}  // namespace pelhor

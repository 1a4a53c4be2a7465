/*
 * Sums four static loads on a vessel held at zero velocity: mean wave drift, current, wind and a
 * fixed force. Sea state and vessel coefficients come from shared global data, while the heading
 * comes from the position argument. Each part is written to its own span before the sum, so a
 * caller can still read the finished parts after a failure.
 */
#include "statics/environmental_force.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "environment/environment_data.h"
#include "environment/wave_spectrum_store.h"
#include "model/error_reporter.h"
#include "model/vessel_data.h"
#include "numerics/geometry.h"
#include "statics/vessel_forces.h"
#include "statics/wave_drift.h"

namespace pelhor {

void FMENV(std::span<float> total, std::span<float> drift, std::span<float> wind, std::span<float> current,
           std::span<float> fixed, std::span<const float> position, int unit, int& status) {
    status = 0;
    const std::size_t n = total.size();
    // The spans are copied into the list but still view the caller's storage, so this clears the
    // real outputs, even when the size check then fails.
    for (auto v : {total, drift, wind, current, fixed}) std::fill(v.begin(), v.end(), 0.0f);
    if ((n != 3 && n != 6) || drift.size() < n || wind.size() < n || current.size() < n || fixed.size() < n ||
        position.size() < n) {
        status = -1;
        return;
    }
    const std::array<float, 6> at_rest{};
    const std::span<const float> velocity = std::span<const float>(at_rest).first(n);
    // Yaw is last in both layouts: index 2 of 3, or 5 of 6.
    const float heading = position[n - 1];
    const EnvironmentDat& env = ENVIRONMENT_DAT;
    const VesselDat& vessel = VESSEL_DAT;

    if (vessel.drift_flag != 0) {
        const WaveSpectrumView spectrum = GET_WAVESPECTRUM();
        // the fixed force below clears the flag: a failed fetch must be seen here
        if (ERRGET() != 0) {
            status = -1;
            return;
        }
        // With a smaller spectrum drift keeps its zeros and the other loads are still summed.
        if (spectrum.rows() >= 2 && spectrum.columns() >= 2) {
            WAFOR(drift.first(n), velocity, heading, env.current_speed, env.current_direction, spectrum,
                  vessel.cwad.dir, vessel.cwad.fre, vessel.cwad.coef, vessel.cwad.damping, vessel.wdamp_state,
                  vessel.interaction, vessel.interaction_flag, unit, status);
            if (status < 0) {
                status = -1;
                return;
            }
        }
    }

    // current velocity in vessel axes; wind direction relative to the heading in [0, 2 pi)
    const float relative = env.current_direction - heading;
    // A current of 2 directed a quarter turn from the heading gives about (0, 2), pure sway.
    const std::array<float, 2> u{env.current_speed * std::cos(relative), env.current_speed * std::sin(relative)};
    CURFOR(current.first(n), u, velocity);
    float alpha = env.wind_direction - heading;
    // Added before fmod, which keeps the sign of its argument: -0.5 becomes about 5.78.
    if (alpha < 0.0f) alpha += TWO_PI_F;
    alpha = std::fmod(alpha, TWO_PI_F);
    WINFOR(wind.first(n), env.wind_speed, alpha);

    FIXFOR(fixed.first(n), position.first(n));
    if (ERRGET() != 0) {
        status = -1;
        return;
    }
    // Summed last, so total is still zero on every error return.
    for (std::size_t i = 0; i < n; ++i) total[i] = drift[i] + wind[i] + current[i] + fixed[i];
}

}  // namespace pelhor

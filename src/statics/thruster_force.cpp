/*
 * Adds the thrust set by the user to the force of the automatic controller and returns the sum in
 * vessel axes. FMTHRU checks the vector lengths, has SUMTHR resolve the thrusters with control
 * flag 1, then calls DPFOTH for the controlled part. Both parts work on THRUSTER_DAT, which DPFOTH
 * may rewrite, so the roll and pitch moments are taken from it last.
 */
#include "statics/thruster_force.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "model/error_reporter.h"
#include "model/io_units.h"
#include "model/statpar.h"
#include "model/system_data.h"
#include "services/units.h"
#include "statics/thruster_allocation.h"

namespace pelhor {

void SUMTHR(int n, std::span<const float> force, std::span<const float> direction, std::span<const float> x,
            std::span<const float> y, std::span<const int> control, int selection, float& fx, float& fy,
            float& mz) {
    fx = fy = mz = 0.0f;
    const std::size_t count = std::min({static_cast<std::size_t>(std::max(n, 0)), force.size(), direction.size(),
                                        x.size(), y.size(), control.size()});
    const int wanted = selection == 2 ? 2 : 1;
    for (std::size_t k = 0; k < count; ++k) {
        if (selection != 3 && control[k] != wanted) continue;
        const float fc = force[k] * std::cos(direction[k]);
        const float fs = force[k] * std::sin(direction[k]);
        fx += fc;
        fy += fs;
        // Moment about the vessel origin: 100 N along y (d = 90 degrees) at x = 10 m gives +1000
        // Nm, while 100 N along x at y = 5 m gives -500 Nm.
        mz += fs * x[k] - fc * y[k];
    }
}

void FMTHRU(std::span<const float> position, std::span<const float> velocity, std::span<float> force, int unit,
            int& status) {
    status = 0;
    const std::size_t n = position.size();
    if ((n != 3 && n != 6) || velocity.size() < n || force.size() > n) {
        PELERR("FMTHRU", 1, "Number of DOFS must be 3 or 6", SEV_ERROR, unit);
        status = -1;
        return;
    }
    std::array<float, 6> user{}, controller{};
    std::fill(force.begin(), force.end(), 0.0f);
    ThrusterDat& t = THRUSTER_DAT;
    const int count = std::clamp(t.count, 0, MAX_THRUSTERS);
    // the thruster tables count from 1: entry 0 is unused
    const auto from1 = [count](const auto& table) { return std::span(table).subspan(1, static_cast<std::size_t>(count)); };
    if (STATPAR.ISTATE(ITHRDF) != 0) {
        // Yaw goes to the last component, index 2 or 5 by n. Selection 1 leaves out the thrusters
        // with flag 2, whose delivered force comes back from DPFOTH and would otherwise count
        // twice.
        SUMTHR(count, from1(t.tforce), from1(t.tdir), from1(t.ttpx1), from1(t.ttpx2), from1(t.ithrdp), 1, user[0],
               user[1], user[n - 1]);
    }
    if (STATPAR.ISTATE(IATA) >= 1) {
        const std::array<float, 3> p{position[0], position[1], position[n - 1]};
        const std::array<float, 3> v{velocity[0], velocity[1], velocity[n - 1]};
        int dp_status = 0;
        DPFOTH(p, v, ATA_DAT, STATPAR.ISTATE(IATA), t, controller[0], controller[1], controller[n - 1], unit,
               dp_status);
        // force is still all zero here, so a failed allocation returns no user thrust either.
        if (dp_status < 0) {
            status = -1;
            return;
        }
    }
    for (std::size_t i = 0; i < force.size(); ++i) force[i] = user[i] + controller[i];
    if (n == 6 && force.size() >= 5) {
        // roll and pitch moments of every thrust about the vessel origin, whatever controls it
        for (int k = 1; k <= count; ++k) {
            const auto kk = static_cast<std::size_t>(k);
            const float z = t.ttpx3[kk];
            force[3] -= t.tforce[kk] * std::sin(t.tdir[kk]) * z;
            force[4] += t.tforce[kk] * std::cos(t.tdir[kk]) * z;
        }
    }
}

}  // namespace pelhor

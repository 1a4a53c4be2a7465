/*
 * Tests whether hydrostatic restoring and mooring pull cancel at a position and words a warning
 * when they do not. vertical_balance_report decides whether a test is due, vertical_balance_force
 * adds up the two contributions, and vertical_balance_lines compares them with limits scaled by
 * the weight and formats the text. Off the still-water draft vertical_balance_lines serves twice:
 * on the total force to recognise an equilibrium, then on the partial force for the warning
 * itself.
 */
#include "statics/vertical_balance.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "model/error_reporter.h"
#include "model/statpar.h"
#include "numerics/geometry.h"
#include "services/format.h"
#include "statics/mooring_force.h"

namespace pelhor {

namespace {

constexpr double gravity = 9.81;
constexpr double degree = 0.0174532925199;
constexpr double share = 0.01;  // of the weight

}  // namespace

std::vector<std::string> vertical_balance_lines(std::span<const float> force, const VesselDat& vessel) {
    const FArray<float>& structural = vessel.mass_r.structural_mass;
    const FArray<float>& mass = vessel.mass_r.matrix;
    const FArray<float>& c = vessel.stif_r.matrix;
    if (force.size() != 6) return {};
    double m = 0.0;
    if (structural.extent(1) >= 1 && structural.extent(2) >= 1) m = structural(1, 1);
    if (m <= 0.0 && mass.extent(1) >= 1 && mass.extent(2) >= 1) m = mass(1, 1);
    // Written as a negation so that a NaN mass also ends here; without a weight there are no
    // limits to test against.
    if (!(m > 0.0)) return {};
    const double weight = gravity * m;
    const bool stiffness = c.extent(1) == 3 && c.extent(2) == 3;
    const double c33 = stiffness ? c(1, 1) : 0.0;

    std::vector<std::string> lines;
    const double f3 = force[2];
    // For m = 1.0E7 kg the weight is 98100 kN and the limit 981 kN; a force of 2000 kN with C33 =
    // 1.0E7 N/m is reported as 0.20 m.
    if (std::abs(f3) > share * weight) {
        std::string line = fmt::X(5) + "Heave force  :" + fmt::F(f3 / 1000.0, 11, 1) + " kN  ";
        line += c33 > 0.0 ? " gives heave :" + fmt::F(f3 / c33, 9, 2) + " m (positive down)"
                          : " (no heave stiffness)";
        lines.push_back(line);
    }
    // the moments only where the waterplane's radius of gyration is defined
    const char* const names[2][2] = {{"Roll moment  :", " gives roll  :"}, {"Pitch moment :", " gives pitch :"}};
    for (int k = 0; k < 2; ++k) {
        const double ckk = stiffness ? c(2 + k, 2 + k) : 0.0;
        if (!(c33 > 0.0 && ckk > 0.0)) continue;
        const double moment = force[static_cast<std::size_t>(3 + k)];
        // sqrt(ckk / c33) is a length: 4.0E9 Nm/rad over 1.0E7 N/m gives 20 m, so with a force
        // limit of 981 kN the moment limit is 19620 kNm.
        if (std::abs(moment) <= share * weight * std::sqrt(ckk / c33)) continue;
        lines.push_back(fmt::X(5) + names[k][0] + fmt::F(moment / 1000.0, 11, 1) + " kNm " + names[k][1] +
                        fmt::F(moment / ckk / degree, 9, 2) + " deg");
    }
    if (lines.empty()) return lines;
    lines.insert(lines.begin(), {"", " *** VESSEL OUT OF VERTICAL BALANCE AT THE INITIAL POSITION ***",
                                 fmt::X(5) + "(weight, buoyancy and the mooring lines; wind, current and waves left out)"});
    lines.push_back(fmt::X(5) + "(the lines' vertical pull counts: the displacement must carry the weight and");
    lines.push_back(fmt::X(6) + "the pull; offsets from the hydrostatic stiffness alone; check the vessel's");
    lines.push_back(fmt::X(6) + "mass and stiffness data)");
    lines.push_back("");
    return lines;
}

void vertical_balance_force(std::span<float, 6> force, std::span<const float> position, int unit, int& status) {
    std::fill(force.begin(), force.end(), 0.0f);
    status = 0;
    if (position.size() != 6) return;
    FMTR33(force, position, VESSEL_DAT.stif_r.matrix);
    if (STATPAR.ISTATE(IMOODF) == 0) return;
    std::array<float, 6> mooring{};
    {
        // a look at the balance is no move of the vessel
        const LineStateKeeper keep;
        FMMOOR(position, mooring, unit, status);
    }
    // A failed line look-up can show in the error flag alone, so the flag is turned into a status
    // of -1 here.
    if (status >= 0 && ERRGET() != 0) status = -1;
    if (status < 0) return;
    // Skipped on failure, so force then holds the hydrostatic part alone.
    for (std::size_t i = 0; i < 6; ++i) force[i] += mooring[i];
}

std::vector<std::string> vertical_balance_report(std::span<const float> position, std::span<const float> total,
                                                 int unit, int& status) {
    status = 0;
    if (position.size() != 6 || total.size() != 6) return {};
    const bool still_water = position[2] == 0.0f && position[3] == 0.0f && position[4] == 0.0f;
    // Off the still-water draft total is judged first: a vessel at 0.3 m set-down whose total
    // stays within the limits gives no lines and ends here.
    if (!still_water && vertical_balance_lines(total, VESSEL_DAT).empty()) return {};
    std::array<float, 6> force{};
    vertical_balance_force(force, position, unit, status);
    if (status < 0) return {};
    return vertical_balance_lines(force, VESSEL_DAT);
}

}  // namespace pelhor

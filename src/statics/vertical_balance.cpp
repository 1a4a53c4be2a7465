#include "statics/vertical_balance.h"

#include <cmath>

#include "services/format.h"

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
    if (!(m > 0.0)) return {};
    const double weight = gravity * m;
    const bool stiffness = c.extent(1) == 3 && c.extent(2) == 3;
    const double c33 = stiffness ? c(1, 1) : 0.0;

    std::vector<std::string> lines;
    const double f3 = force[2];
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
        if (std::abs(moment) <= share * weight * std::sqrt(ckk / c33)) continue;
        lines.push_back(fmt::X(5) + names[k][0] + fmt::F(moment / 1000.0, 11, 1) + " kNm " + names[k][1] +
                        fmt::F(moment / ckk / degree, 9, 2) + " deg");
    }
    if (lines.empty()) return lines;
    lines.insert(lines.begin(), {"", " *** VESSEL OUT OF VERTICAL BALANCE AT THE INITIAL POSITION ***"});
    lines.push_back(fmt::X(5) + "(hydrostatic stiffness alone; check the vessel's mass and stiffness data)");
    lines.push_back("");
    return lines;
}

}  // namespace pelhor

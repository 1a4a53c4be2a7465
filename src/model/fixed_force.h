// The user's fixed external load on the vessel (FIXEDFORCE_DAT): a force fixed in global axes, a
// moment about the vessel axes and the point of attack of the force in vessel axes. MODIFY SYSTEM
// stores it; the printouts and the static force sum read it.
#pragma once

#include <array>
#include <span>

namespace pelhor {

struct FixedForceDat {
    std::array<float, 3> point{};  // x, y, z of the point of attack in vessel axes, m
    std::array<float, 6> load{};   // force along global X, Y, Z (N), moment about vessel x, y, z (Nm)
    int changes = 0;               // raised by every call of set_fixedforce that stores something

    void reset() { *this = FixedForceDat{}; }
};
extern FixedForceDat FIXEDFORCE_DAT;

// Stores the load, then the point; an empty span is an absent argument. A load of 6 components
// replaces all six; of 3 (surge, sway, yaw moment) components 1, 2 and 6. A point of 3 coordinates
// replaces x, y, z; of 2 only x and y. Components a short form does not address keep their values.
// Clears the program error flag first; a load of another length is reported under "set_fixedforce"
// (setting the flag) and nothing is stored, a point of another length likewise after the load.
void set_fixedforce(std::span<const float> load, std::span<const float> point);
// The same forms for reading: a load of 6 receives all six components, of 3 components 1, 2 and 6;
// a point of 3 receives x, y, z, of 2 x and y. The same refusals as set_fixedforce.
void get_fixedforce(std::span<float> load, std::span<float> point);

int fixedforce_changes();
void fixedforce_reset();

}  // namespace pelhor

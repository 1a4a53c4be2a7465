// The current resolved in and normal to a line's vertical plane, and the command COMPUTATION OF LINE
// DATA of the SINGLE LINE menu.
#pragma once

#include <span>

namespace pelhor {

// Current components level by level (m/s). alfa: the line's direction from the fairlead towards the
// anchor relative to the vessel heading; heading: the vessel heading (rad). CURLI1 gives the component
// along the line's horizontal direction, CURLI2 the component normal to the line's vertical plane
// (positive 90 degrees clockwise, seen from above). nlcur 0 does nothing; nlcur < 0 is reported on
// unit and sets status -1 (otherwise status is not touched). Levels beyond the arrays are not used.
void CURLI1(int nlcur, std::span<const float> curvel, std::span<const float> curdir, std::span<float> out,
            float alfa, float heading, int unit, int& status);
void CURLI2(int nlcur, std::span<const float> curvel, std::span<const float> curdir, std::span<float> out,
            float alfa, float heading, int unit, int& status);

// COMPUTATION OF LINE DATA for line il: from a fairlead tension or a horizontal distance to the anchor
// that the user gives, the line's static configuration (catenary or finite-element route, with ncur
// current levels at depths zlev, speeds in and normal to the line plane) at the vessel position
// (X1, X2, X3 m; roll, pitch, yaw rad); prints the line data, offers them to the long-term store,
// prints the profile and plots it, until Return. tens (N) and xhor (m): the line's present tension and
// distance, offered as present answers. The system data are not changed.
// status: 0, or -1 after an error (reported; the command ends) or at the end of batch input.
void COLIDA(int il, int ncur, std::span<const float> in_plane, std::span<const float> normal,
            std::span<const float> zlev, float tens, float xhor, std::span<const float, 6> position, int& status);

}  // namespace pelhor

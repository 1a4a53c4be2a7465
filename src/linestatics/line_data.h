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

}  // namespace pelhor

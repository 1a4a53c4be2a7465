// Static force and moment of the mooring lines on the vessel at a given position.
#pragma once

#include <array>
#include <span>

#include "model/system_data.h"

namespace pelhor {

// position: 3 components (X1, X2, heading) or 6 (X1, X2, X3, roll, pitch, yaw); m and rad.
// force: set to zero over its length, then the line forces are added: 3 components (surge, sway force
// in vessel axes, yaw moment) or 6 (forces along x, y, z, moments about them), N and Nm about the
// vessel origin.
// For every intact line in use the fairlead-to-anchor geometry is found and the line's tension looked
// up at the horizontal distance less the winch run; xhor and alfa of the line and, at the end, tens of
// the intact lines are left in MOORING_DAT.
// status: set by every geometry step (0, or -1 when the position has neither 3 nor 6 components, then
// reported on unit); untouched when no line is computed. A failed look-up sets the program error flag
// and ends the call at once.
// tensions (optional, indexed by line number, entry line - 1): each listed line's fairlead tension,
// 0 for a broken line.
void FMMOOR(std::span<const float> position, std::span<float> force, int unit, int& status,
            std::span<float> tensions = {});

// The line state FMMOOR leaves in MOORING_DAT (xhor, alfa and tens of every line), taken when the
// keeper is made and put back when it goes. A force evaluated at a trial, sample or Jacobian position
// must not leave that position's line state behind: printouts, plots and the system file would show
// an offset the vessel never took. Only a command that moves the vessel keeps the new state.
class LineStateKeeper {
public:
    LineStateKeeper();
    ~LineStateKeeper();
    LineStateKeeper(const LineStateKeeper&) = delete;
    LineStateKeeper& operator=(const LineStateKeeper&) = delete;

private:
    std::array<float, MAX_LINES> xhor_{}, alfa_{}, tens_{};
};

}  // namespace pelhor

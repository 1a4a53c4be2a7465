// The tension search of the catenary solver: the tension and angle at the start end for which the
// line ends at its stop point.
#pragma once

#include "linestatics/catenary_model.h"

namespace pelhor {

// Uses line.ctl: nsol, xerlim, t0, a0, iastar, ibtang, idir and the end points (x1, z1), (x2, z2).
// Returns 0; 1 accuracy warning; -1 fatal; -2 stop solution not found; -3 initial configuration not
// found; -4 horizontal boundary conditions wrong; -5 shooting direction wrong; or, for a single shot
// (nsol 1) that found no solution at the given tension, its status (-10 .. -12). Reported on unit.
int CABFIX(CatenaryLine& line, int unit);

}  // namespace pelhor

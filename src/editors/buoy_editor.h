// BUOY DATA of MODIFY SYSTEM: buoys created (the default buoy when none exists), copied and deleted,
// each buoy's table of vertical force against vertical position and its drag, mass and added-mass
// data. Every line characteristic computed by CAT or FEM whose segments carry a changed buoy is marked
// for computation when MODIFY SYSTEM is left.
#pragma once

#include <vector>

#include "editors/editor_dialogue.h"
#include "model/io_units.h"
#include "model/system_data.h"

namespace pelhor {

// nbuoy: buoys in use, 1..nbuoy (in/out); nlchar and nsegs: the characteristics and segment slots in
// use, whose users of a changed buoy are marked.
void MODBUO(MooringDat& m, int& nbuoy, int nlchar, int nsegs, const UnitList& units);

// Chooses buoys: up to mxrbuo of them among max; icchck 1 existing ones only (1..nbuoy), 0 also new
// ones numbered on from nbuoy + 1. status -1 for arguments out of range or at the end of the input
// (the buoys chosen before it are returned).
std::vector<int> REAMIB(EditorDialogue& dialogue, int max, int nbuoy, int mxrbuo, int icchck, int& status);

// Marks for computation every characteristic of 1..nlchar computed by CAT or FEM (linpty 2 or 3) one
// of whose segments carries buoy `buoy`; only segment slots 1..nsegs count.
void MRKBUO(int buoy, MooringDat& m, int nlchar, int nsegs);

}  // namespace pelhor

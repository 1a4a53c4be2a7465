// LINE CHARACTERISTICS of MODIFY SYSTEM: characteristics created (the default when none exists),
// copied and deleted, their computation method (a direct table, or computed by CAT or FEM when MODIFY
// SYSTEM is left), the direct table, and every item of the computation and segment data.
#pragma once

#include <vector>

#include "editors/editor_dialogue.h"
#include "model/io_units.h"
#include "model/system_data.h"

namespace pelhor {

// nlchar: characteristics in use (in/out); slots_in_use: segment slots in use; max_elements: the
// largest element total; the lines in use (line_list(1..nlines)) hold the direct tables.
void MODCHA(MooringDat& m, int& nlchar, int& slots_in_use, int& max_elements, int nlines, const UnitList& units);

// Chooses characteristics: up to k of them; mode 1 existing ones only, mode 0 also new ones numbered on
// from nlchar + 1. status -1 for arguments out of range.
std::vector<int> REAMIC(EditorDialogue& dialogue, int max, int nlchar, int k, int mode, int& status);

// Edits the direct table of characteristic ic, kept in the lines that use it: taken from the lowest
// numbered of the lines in use that has it and stored in all of them. status -1 when no line in use
// has the characteristic (nothing changes).
void MODLCT(EditorDialogue& dialogue, int ic, MooringDat& m, int nlines, int& status);

}  // namespace pelhor

// The segments of computed line characteristics: one pool of segment slots in MOORING_DAT shared by
// all characteristics, each characteristic holding a contiguous block (start firstseg, nseg slots);
// blocks are allocated at the end of the pool and a block given up is closed by moving the blocks
// after it down. The questions on one segment and the segment items of LINE CHARACTERISTICS.
#pragma once

#include <array>
#include <span>

#include "editors/editor_dialogue.h"
#include "model/system_data.h"

namespace pelhor {

// Which questions MODSGD asks: integers 1 nel, 2 buoy (3 unused); reals 1 length, 2 diameter, 3 and 4
// the elasticity, 5 and 6 the weight, 7 and 8 the drag coefficients, 9 the breaking load.
struct SegmentFlags {
    std::array<int, 3> ints{};
    std::array<int, 9> reals{};
};

// The flagged questions on segment j of characteristic ic (slot firstseg(ic) + j - 1). Values are asked
// in kN, kN/m, kN/m2 and m and kept in SI units. Returns 0, or -1 at the end of the input or for a
// slot outside the pool.
// fresh: the segment was just made (its slot holds no value in force): a value the question takes is
// offered as it stands, any other (and a zero weight or length) as its fallback, and the answer is
// stored whatever it is. Otherwise the value in force is offered and taken (EditorDialogue::field).
int MODSGD(EditorDialogue& dialogue, int j, int ic, const SegmentFlags& flags, MooringDat& m, int max_buoy,
           bool fresh = false);

// Gives up the block of ic and moves the blocks after it down; nseg(ic) and firstseg(ic) stay for the
// caller to allocate anew. status -1 (with the message on unit) for ic or nlchar out of range.
void DELSEG(int ic, MooringDat& m, int nlchar, int& slots_in_use, int unit, int& status);
// A new block of n slots for ic at the end of the pool (fewer, with a warning, when the pool is full).
void CRESEG(int ic, int n, MooringDat& m, int nlchar, int& slots_in_use, int capacity, int unit, int& status);
// Sets the first np entries of the array to value; status -1 for np below 1.
void MODSEG(std::span<int> array, int np, int value, int unit, int& status);

// The number of segments of a computed characteristic and all the data of its segments, then its
// element total, the largest element total and its compute flag.
void segment_count(EditorDialogue& dialogue, int ic, MooringDat& m, int nlchar, int& slots_in_use,
                   int& max_elements);
// The element total of ic (sum of nel over its block); the largest total raised to it when larger.
void update_element_total(int ic, MooringDat& m, int& max_elements);

}  // namespace pelhor

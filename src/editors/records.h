// Entries of the record tables of MOORING_DAT (an integer and a real record per line, characteristic or
// segment slot, one column each), cleared or copied whole.
#pragma once

#include "services/farray.h"

namespace pelhor {

inline void clear_record(FArray<int>& ints, FArray<float>& reals, int entry) {
    for (int f = 1; f <= ints.extent(1); ++f) ints(f, entry) = 0;
    for (int f = 1; f <= reals.extent(1); ++f) reals(f, entry) = 0.0f;
}

inline void copy_record(FArray<int>& ints, FArray<float>& reals, int to, int from) {
    for (int f = 1; f <= ints.extent(1); ++f) ints(f, to) = ints(f, from);
    for (int f = 1; f <= reals.extent(1); ++f) reals(f, to) = reals(f, from);
}

}  // namespace pelhor

// SET STATISTICAL PARAMETERS of MODIFY SYSTEM: the short-term duration of the extreme statistics,
// whether low-frequency motion and wave-frequency tension maxima assume Rayleigh-distributed peaks,
// the kind of maximum computed (expected, most probable or a quantile of the maximum) and the quantile.
#pragma once

#include "services/farray.h"

namespace pelhor {

// istate: the 14-element state vector (only elements 12, 13 and 14 are changed); quantile: 0.1..0.999;
// duration: the short-term duration in s (asked in minutes).
void MODSTA(FArray<int>& istate, float& quantile, float& duration);

}  // namespace pelhor

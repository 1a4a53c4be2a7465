// The run parameters of a WAMIT computation (gravity, length scale, water depth, water density) from
// its printed output file, for the readers of WAMIT's numeric files.
#pragma once

#include <string_view>

#include "vesseldata/wamit_parameters.h"

namespace pelhor {

// Opens `file` on `unit`, reads gravity and length scale from the line holding "Gravity:" (one of its
// first 10000 lines) and water depth and density from the line after it, and closes the file. A
// density below 100 is in t/m3 and becomes kg/m3; a depth that is not given (WAMIT writes "infinite")
// leaves 1000 m. Values not read keep what they held. status 0 when gravity, length scale and density
// were all read; 1 otherwise, after the error lines on msg_unit.
void WAMPAR(int unit, std::string_view file, WamitParameters& wamit, int msg_unit, int& status);

}  // namespace pelhor

// WAVE-DRIFT DAMPING of MODIFY SYSTEM: switches the vessel's wave-drift damping off, estimates the
// damping coefficients from the mean wave-drift coefficients (Aranha's method, with a characteristic
// length), or sets the relative change of the wave-drift force with current speed in surge and sway.
// Every change is noted on the report file.
#pragma once

namespace pelhor {

// Works on VESSEL_DAT. The menu offers the choice of the previous call. status: 0, or negative when
// the input ended in a question.
void MODWDDMP6(int& status);

}  // namespace pelhor

// TENSION DURING TRANSIENT of the TRANSIENT sub-menu: the quasi-static tension of one line at every
// time point of the last transient, printed, plotted against time, and its largest value with the
// safety factor and the tension that wave-frequency and low-frequency motion would add at the
// position where it occurred.
#pragma once

#include <span>
#include <string>

#include "model/io_units.h"
#include "services/farray.h"

namespace pelhor {

// The command on the m computed time points of step dt (s). history: positions (m x 6; X1, X2, X3
// in m, roll, pitch, yaw in rad). time_work and tension: m reals each (tension receives the line's
// tension in kN). preselected: the line offered first. max_tension (N) and max_time (s): the
// transient's per-line extremes by line number (entry line - 1). lf_model: the LF model flag of the
// transient (1 while the low-frequency motion model is still to be computed).
void TRATEN(const UnitList& units, float dt, int m, const FArray<float>& history, std::span<float> time_work,
            int preselected, std::span<const float> max_tension, std::span<const float> max_time,
            std::span<float> tension, int& lf_model);

// One plot of the tension history (kN) of the line against time; time receives 0, dt, 2 dt, ...
// screen 1 plots on the screen device, 0 to a plot file. text: the buffer of the device question.
void TRAPLT(const UnitList& units, std::string& text, int m, float dt, std::span<const float> tension,
            std::span<float> time, int line, int screen);

}  // namespace pelhor

// The SINGLE LINE characteristic printout, and the dialogue that chooses one line or a set
// of lines by number for the response, tension, plot and editor commands.
#pragma once

#include <span>
#include <string>

#include "model/io_units.h"

namespace pelhor {

// Prints the first n points of one line's characteristic: distance (m), fairlead tension, horizontal
// tension in and normal to the line plane, vertical tension (kN), suspended length (m) and anchor
// tension (kN). The screen copy pauses before every 15th row; "Results to file ?" YES writes the
// table again, without pauses, on the report-file unit (units(4)).
void PRLICH(int line, std::span<const float> txlc, std::span<const float> tylc, std::span<const float> tzlc,
            std::span<const float> susplc, std::span<const float> tenslc, std::span<const float> tenalc,
            std::span<const float> xllc, const UnitList& units, int n);

// Chooses lines by number. nl: the highest line number; list(1..n): the lines shown; ilchck 0 the
// list is for information, 1 only listed lines may be chosen, 2 listed lines may not be chosen.
// mxrlin: the largest number of lines to choose (1: a single line question; more: a line-by-line
// dialogue with "A" for all and "E" for the end). chosen needs room for mxrlin entries.
// prompt and help receive the question and the help lines (line_length characters each).
// status: 0, or -1 after arguments out of range, a refused number (the lines accepted are still
// returned) or an undecodable last answer.
void REAMIL(int nl, int n, std::span<const int> list, int& count, std::span<int> chosen, int mxrlin, int ilchck,
            std::string& prompt, int prompt_length, std::string& help, int line_length, int unit, int& status);

}  // namespace pelhor

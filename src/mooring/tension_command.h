// MAXIMUM and MINIMUM LINE TENSIONS of the MOORING SYSTEM menu: the choice of lines, vessel motion
// (wave-frequency WF, low-frequency LF or both) and method of the WF tension, the extreme tension of
// every chosen line at the fairlead and at the anchor with the segment safety factors, the tension
// tables with the anchor loads and notes on the listing and the report file, and the tension bar chart.
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "model/io_units.h"
#include "model/system_data.h"
#include "mooring/line_tension.h"
#include "services/farray.h"

namespace pelhor {

// What the command keeps for the run: the answers, the chosen lines and the results of the last call.
struct TensionCommandDat {
    bool wf = false, lf = false;        // motions included (lf as the tension routine left it)
    int motion = 1;                     // 1 WF, 2 LF, 3 WF + LF
    std::string method = "QS ";         // "QS ", "SAM" or "FEM"
    bool qs = false, sam = false, fem = false;
    int print_tf = 0;                   // 1: write the line's transfer function to the report file
    bool per_segment = false;
    int itrfil = 0;                     // characteristics up to this number use the transfer function read
    bool show_anchor = false;
    bool all_lines = false;             // the lines were chosen as ALL LINES
    std::vector<int> selected;          // chosen line numbers, in the order chosen
    std::vector<int> failed;            // per chosen line: 1 its computation failed, 2 it lies slack for a dynamic method
    // Results by line number: the top and anchor quantities and the rounded critical segment.
    std::array<TensionVector, MAX_LINES + 1> top{}, anchor{};
    std::array<int, MAX_LINES + 1> critical{};
    std::array<int, MAX_LINES + 1> from_file{};  // the line's tension used the transfer function read
    // Per segment (with per_segment): rows of the segment results by (row, segment, chosen line).
    FArray<float> segments;

    void reset() { *this = TensionCommandDat{}; }
};
extern TensionCommandDat TENSION_DAT;

// The command for mode "MAX" or "MIN". position: X1, X2, X3 (m), roll, pitch, heading (rad); dof6:
// not 0 for the 6-degree-of-freedom model; duration: short-term duration (s). status 0, or negative
// (no line chosen, a failed line, a failed answer).
void MAXTEN(const UnitList& units, std::string_view mode, std::span<float, 6> position, int dof6, float duration,
            int& status);

// The question for ITRFIL, 0..maximum, with its explanation; status negative when no answer came.
void ASKITR(std::string& text, int maximum, int& itrfil, int& status);

// 1 when the method ("QS ", "SAM", "FEM") applies to the line, else 0.
int CHKMET(int line, std::string_view method, int itrfil);

// True when the program computes tensions by the method ("QS ", "SAM", "FEM") and the method applies
// to the line (CHKMET): the test by which MAXIMUM LINE TENSIONS gives a line's row "** Chosen method of
// calculation not applicable **" and the transient's maximum tension no WF tension from the method.
bool method_applies(int line, std::string_view method, int itrfil);

}  // namespace pelhor

// The graphics package's one error raiser and its report: every fault of the package, of the diagram
// layer or in a driver's answer goes through KVERR with a code (10 x error number + severity) and an
// offending value. Severities 1 and 2 are reported and the call goes on; 3 and 4 close every device
// and stop the program with status 1.
#pragma once

#include <array>
#include <string_view>

namespace pelhor {

// Records the error, flushes the device when a picture is open, writes the report and, for
// severities 3 and 4, closes all devices and stops the program. Returns the value otherwise.
int KVERR(int code, int value);
// The value when low <= value <= high; otherwise error 11 with severity 3 (fatal). The caller sets
// the argument number first.
int KVRNGE(int value, int low, int high);
// Writes the seven report lines of the error block.
void KVERRB(const std::array<int, 7>& block);
// The report as the raiser writes it: the block, and while diagram layer routines are open the call
// number of the outermost one and a "* Called by" line for each caller.
void KVTRAC(std::array<int, 7>& block);
// One report line on the standard output unit: a blank, the label, a blank, the value in 10 positions.
void KVMSGL(std::string_view label, int length, int value);

}  // namespace pelhor

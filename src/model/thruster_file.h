// The THRUSTER DATA group and the DP/ATA group of the system data file. Both readers search the open
// file from its current position for their identifier line and pass over everything else.
#pragma once

#include <string>

namespace pelhor {

struct ThrusterDat;
struct AtaDat;

// Reads the THRUSTER DATA group into `thrusters` (positions m, thrust and capacity N, direction rad)
// and its 72-character description. Each thruster row is read whole, its layout told by the count of
// its items (7, 8 or 9; any other count is refused). status 0 on success, negative on failure; the
// thruster count is 0 after any failure.
void RTHRUS(int input_unit, int msg_unit, ThrusterDat& thrusters, std::string& description, int& status);

// Reads the group "AUTOMATIC THRUSTER ASSISTANCE DATA" (or "DYNAMIC POSITIONING DATA") into `ata`
// (K and D times 1000 by columns, reference position and heading in rad, reference point, static
// force in N and Nm) and the DP control mask and heading priority into `thrusters`. A mask or
// heading-priority line left out (the group ends with the file, END or another group's identifier) is
// a note, not a failure (mask 1, 1, 1 and priority 1); one that is there and does not read fails.
// status 0 on success, negative on failure.
void read_dp_ata(int input_unit, int msg_unit, std::string& description, AtaDat& ata, ThrusterDat& thrusters,
                 int& status);

}  // namespace pelhor

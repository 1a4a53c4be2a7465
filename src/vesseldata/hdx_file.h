// The hydrodynamic results file (HDX): opening it in any of its three forms (direct access "HDN",
// formatted "HDX", unformatted "HDU"; a sequential file is copied into a scratch direct-access file
// with the 23 hydrodynamic data groups declared), the units of the file inferred from its WGLOBDEF
// record (gravity and water density) with the lines that report them, and the lists of frequencies
// and headings of its WDRESREF records.
//
// Record words used (reals, counted from 1): WGLOBDEF 2 gravity, 3 water density, 4 depth code (0 deep,
// 1 finite), 5 depth; WBODCON 2 internal body reference, 3 the user's body number; WBODY 17-32 the
// body's 4 x 4 transformation, column by column; WDRESREF 2 result reference, 3 = 1, 4 number of
// parameters, then triples (type 1 heading rad / 2 frequency rad/s, index, value).
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace pelhor {

// Opens the results file `name` (directory and name without extension, extension "." + the first
// three characters of form) in the form the keyword names ("HDX ", "HDN ", "HDU "), on the units
// (scratch-array units, MD-file unit, sequential unit); the toolkit is set up on the first call,
// a later call closes the file the previous one opened. Messages through the message module on
// iprt. ierr 0, or -1 when the file cannot be made the current input.
void OPNHYD(int iprt, std::span<const int, 4> units, std::string_view directory, std::string_view name,
            std::string_view form, int& ierr);
// Opens the file and selects it (a sequential file through its scratch copy) as the toolkit's input
// and output. iunit: the sequential unit in, the MD-file number out; ifile: 1. ierr 0 or -1.
void OPNRES(std::string_view directory, std::string_view name, std::string_view form, int& iunit, int& ifile, int& ierr);
// Declares the hydrodynamic data groups on the current output with table sizes 10, 10, 10.
// ierr 0 or the negative status of the first declaration that failed.
void DCLHYD(int& ierr);
// Whether the file OPNHYD opened last is a scratch copy of a sequential file (whose declared groups
// may hold no records).
bool hdx_is_copy();
// Back to the state at program start (tests).
void hdx_reset();

// The units of the file: lenf metres per length unit, massf kilograms per mass unit, text the length
// and the mass line (80 characters each). istat 0 found, 1 no WGLOBDEF record, -1 gravity or density
// not positive, -2 a unit not recognised (both factors 1), or a negative toolkit status.
void HYDUNT(float& lenf, float& massf, std::array<std::string, 2>& text, int& istat);
// The message lines (80 characters) that report HYDUNT's result.
void HYDUMS(int istat, const std::array<std::string, 2>& text, std::array<std::string, 4>& msg);
// The distinct headings ("HEAD") or frequencies ("FREQ") of the WDRESREF records in order of first
// appearance: n their number, idx and val the first maxn index numbers and values (sized to
// min(n, maxn)). istat 0, 1 (more than maxn), or a negative toolkit status.
void HYDFHL(std::string_view kind, int maxn, int& n, std::vector<int>& idx, std::vector<float>& val, int& istat);
// For "HEAD" the result references and frequencies of every result at heading index sel, for "FREQ"
// those and the headings at frequency index sel: n their number (beyond maxn too), iref and val the
// first maxn of them. istat 0, 1 (more than maxn), -1 (a record of the wrong form) or a negative
// toolkit status.
void HYDRRF(std::string_view kind, int sel, int maxn, int& n, std::vector<int>& iref, std::vector<float>& val,
            int& istat);

// Record access shared by the readers of the file.
// The number of records of a group and its extents (0 when the group holds none); the toolkit's status.
int hdx_count(std::string_view group, int& nrec, std::array<int, 3>& extents);
// The record of a group at references refs, whole (sized to its length); the toolkit's status (0,
// 7305 outside the table, 7306 no record, 7309 no such group, or an error).
int hdx_record(std::string_view group, std::span<const int> refs, std::vector<float>& record);
// Word k (from 1) of a record, 0 when the record is shorter; as the nearest integer (LLONG_MIN when
// it is none of the 32-bit range).
float hdx_word(const std::vector<float>& record, int k);
long long hdx_integer(const std::vector<float>& record, int k);

}  // namespace pelhor

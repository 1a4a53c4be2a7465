// Opening, selecting and closing results files: a direct-access results file opened on an MD-file by
// name, the current input and output chosen among ten selection entries (an MD-file in direct-access
// form, or a unit in a sequential form), the pointer tables of a result set of the input brought into
// memory, data groups forgotten, the results mode, and the current files closed.
#pragma once

#include <string>
#include <string_view>

namespace pelhor {

// Opens MD-file ifile (of those given at set-up) as a results file named directory + name +
// extension. status: the MD-file status keyword in ("OLD", "READ", "NEW", "SCRATCH", ...); out
// "RESULTS" for OLD and READ, else the open's result ("EMPTY" for a new file), or "ERROR".
// OLD and READ select the file as input, any other keyword as output.
void OPEN73(int ifile, std::string_view directory, std::string_view name, std::string_view extension, std::string& status);
// Selects the current input and output: a unit (MD-file number for "TUVELD") and form each;
// "DEFAULT" leaves a side as it is, "CURRENT" returns its unit, a negative unit releases the entry.
// ipsw becomes the toolkit's print switch. ierr 0, 7341 (the input holds no results), 7399 (all ten
// entries in use).
void FSEL73(int& input_unit, std::string_view input_form, int& output_unit, std::string_view output_form, int ipsw, int& ierr);
// Restores the pointer tables of result set isel of the current direct-access input (0: the first
// set, whose identifier isel receives). ierr 0, 7337 (an empty header skipped), 7345 (set not found)
// or an error.
void CSEL73(int& isel, int& ierr);
// Forgets the data groups of the current input and output files.
void RSEL73(int& ierr);
// "PUT" stores imode as the results mode (false); "GET" tells whether the stored mode includes the
// option mode ("SPLIT", "SUPER", "MATRIX") and returns the mode in imode.
bool RMOD73(std::string_view option, std::string_view mode, int& imode);
// Closes the current input and output files and forgets every data group.
void CLOS73(int option, int& ierr);

}  // namespace pelhor

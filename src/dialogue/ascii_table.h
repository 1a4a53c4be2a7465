// Reading a table of numbers from a plain text file: comment lines (first word not a number), then
// data rows read in free format (a row may continue on the next line). Each data row is one sample,
// each column one series. Used in two passes: a scan (IOP -2) that finds the header lines, the
// column count and the row count, and a read (IOP 2) that fills the array.
#pragma once

#include <span>
#include <string_view>

namespace pelhor {

// arr: ND1 x ND2 values, column-major: arr[(j - 1) * ND1 + (i - 1)] is sample i of series j.
// status: 0 done, 1 done with a warning (fewer samples than asked; NSAMP lowered), -1 error.
// Messages go to unit1 when print1 >= 1 and to unit2 when print2 >= 2.
void RASCIIN(int IOP, int IREAD, int unit, std::string_view file_name, int ND1, int ND2, int NSER, int& NSAMP,
             int& header_lines, std::span<double> arr, int& NCOL, int& NROW, double& SAMP, int print1, int print2,
             int unit1, int unit2, int& status);

}  // namespace pelhor

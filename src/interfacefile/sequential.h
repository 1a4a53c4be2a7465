// The sequential forms of a results file: FORMATTED (text lines, one data record spread over a
// header line and continuation lines of four values in 16- or 24-column E fields) and UNFORMATTED
// (records of the numbered units: a header record of the 8-character name and four single reals,
// then blocks of IRECSIZE words, continuation records or text records). The reader cuts the stream
// back into data records, obeys the special records (IRECSIZE, FORMAT16, FORMAT24, IEND, ENDFILE,
// BNWALO, BEWALO1), declares the data groups that declaration lines name, and hands a long record
// out in pieces; the writer lays records, pieces and declarations out the same way.
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>

#include "interfacefile/toolkit.h"

namespace pelhor {

// The current input (output) entry when it is a sequential file, else nullptr.
ResultsFileEntry* sequential_input();
ResultsFileEntry* sequential_output();

// Reads the next data record of the sequential input, whatever its group: its name into idgr, its
// words into record(1 ... nwr). lenrec in: the words record may take (at most record.size()); a
// record of type 2, 3 or 5 that does not fit returns lenrec = the words returned. ierr 0, 7301
// (IEND 0, 2 or 4), 7302 (IEND 1), 7304 (more of the record to follow through
// continue_sequential), 7354 (FORMAT24 met, nwr 0), -7301 (end of the data), -7326/-7327 (read
// error of the form) or the status of a declaration that failed. `routine` names the reader in its
// messages; `error_return` adds its ERROR RETURN line after a read error.
void read_sequential(std::string_view routine, bool error_return, std::string& idgr, int& nwr, std::span<float> record,
                     int& lenrec, int& ierr);
// The next piece of the record read_sequential left with 7304, into record(1 ... nwr), at most
// lenrec words. ierr 0 (the last piece), 7304 (more follow), 7332 (nothing more), -7304 (lenrec too
// small), -7326/-7327.
void continue_sequential(std::string_view idgr, int& nwr, std::span<float> record, int& lenrec, int& ierr);

// Writes a data record to the sequential output. lenrec: the words to write at most; cut (to a whole
// line or record) when the record is longer, with ierr 7304. ierr 0, 7304, -7316/-7317 (write error),
// or -7308 (no sequential output).
void write_sequential(std::string_view idgr, int nwr, std::span<const float> record, int& lenrec, int& ierr);
// Writes a further piece of the record write_sequential began. ierr 0, 7304 (cut to lenrec), -7339
// (an IRECSIZE record cannot be continued), -7316/-7317.
void write_sequential_piece(std::string_view idgr, int nwr, std::span<const float> record, int lenrec, int& ierr);
// Writes the declaration line of data group idgr (type code itab, extents ntab) to the sequential
// output; a group of double-length values is followed by a FORMAT24 record. ierr 0 or -7316/-7317.
void write_declaration(std::string_view idgr, std::span<const int> ntab, int itab, int& ierr);

// The next record of data group idgr of the direct-access input (GREC73), its messages naming
// `routine` and its record trace indented by trace_indent blanks.
void next_group_record(std::string_view routine, int trace_indent, std::string_view idgr, int& nwr, std::span<float> record,
                       int lenrec, int& ierr);

}  // namespace pelhor

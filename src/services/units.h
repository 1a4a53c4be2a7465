// Numbered units: the program's files are connected to unit numbers and read and written record by
// record, as the program's routines have always addressed them.
//
// Units 5 (standard input) and 6 (standard output) are connected at start; opening a file on one of
// them replaces that connection (the listing file is opened on unit 6).
//
// I/O status numbers (iostat): 0 success, -1 end of file, positive numbers are the error numbers
// whose texts IOSTXT gives. System errors map as follows:
//   ENOENT                -> 29 FILE NOT FOUND        EEXIST          -> 601 FILE ALREADY EXISTS
//   EACCES, EPERM         -> 600 ACCESS NOT ALLOWED   EROFS           -> 607 FILE READ-ONLY
//   EMFILE, ENFILE        -> 603 TOO MANY OPEN FILES  ENOSPC          -> 608 NO SPACE LEFT ON DEVICE
//   ENAMETOOLONG, ENOTDIR,
//   EISDIR                -> 43 FILE NAME SPECIFICATION ERROR
//   any other errno e     -> 1000 + e (no table entry: "OPERATING SYSTEM MESSAGE NO.:" form)
// Errors of the unit layer itself:
//   bad unit number -> 32, unit already connected to another file -> 34, unit not open -> 26,
//   bad keyword in an open -> 45, write on a read-only unit -> 47, read on a unit not open for
//   reading -> 612, record number outside range -> 25, non-existent direct record -> 36,
//   bad unformatted record structure -> 605, backspace at the start -> 23, number conversion -> 64,
//   list-directed syntax -> 59, direct-access record longer than the record length -> 66,
//   a file name that had to be cut to fit (see FILNAM) or holds a NUL, a folder opened as a file -> 43,
//   a formatted record longer than IOS_LONGEST_RECORD -> 37.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace pelhor {

inline constexpr int IOS_EOF = -1;
inline constexpr int IOS_NOT_FOUND = 29;
inline constexpr int IOS_BAD_UNIT = 32;
inline constexpr int IOS_ALREADY_OPEN = 34;
inline constexpr int IOS_NOT_OPEN = 26;
inline constexpr int IOS_KEYWORD = 45;
inline constexpr int IOS_READONLY = 47;
inline constexpr int IOS_NAME_ERROR = 43;
inline constexpr int IOS_RECORD_RANGE = 25;
inline constexpr int IOS_NO_RECORD = 36;
inline constexpr int IOS_UNFORMATTED = 605;
inline constexpr int IOS_BACKSPACE = 23;
inline constexpr int IOS_CONVERSION = 64;
inline constexpr int IOS_LIST_SYNTAX = 59;
inline constexpr int IOS_OVERFLOW = 66;
inline constexpr int IOS_READ_DENIED = 612;
inline constexpr int IOS_RECORD_LENGTH = 37;
// The longest formatted record any file of the program holds; a longer one is read as error 37.
inline constexpr std::size_t IOS_LONGEST_RECORD = 8192;
// The most characters unit_skip_record passes over in one call.
inline constexpr long IOS_LONGEST_SKIP = 16L << 20;

// The I/O status number for a system error number (errno), by the table above.
int iostat_from_errno(int err);

// How a unit is opened. Keywords are upper case as in the program's open statements.
struct UnitOpen {
    std::string file;                    // file name; ignored for status "SCRATCH"
    std::string status = "UNKNOWN";      // OLD, NEW, UNKNOWN, SCRATCH, REPLACE
    std::string form = "FORMATTED";      // FORMATTED or UNFORMATTED
    std::string access = "SEQUENTIAL";   // SEQUENTIAL, DIRECT or APPEND
    std::string action = "READWRITE";    // READ, WRITE or READWRITE
    std::string position = "ASIS";       // ASIS, REWIND or APPEND
    int recl = 0;                        // record length (bytes); 0 when not given
    // Replaced whole (status UNKNOWN or REPLACE, a unit that writes): the unit writes a temporary file
    // beside the named one (holding the old contents for UNKNOWN, nothing for REPLACE), which the
    // close renames over the named file only when every write, the flush and the sync went well; a
    // failed write, a close with status DELETE or the end of the run without a close leave the old
    // file as it was and remove the temporary one. A name of a device or a pipe is written in place.
    bool whole = false;
};

// Opens a unit; returns the I/O status. Opening a unit that is already connected to the same
// file is accepted (and leaves it as it is, position included); a unit connected to another file is
// closed first; a file already connected to another unit is error 34. An open only for reading (action
// READ, status OLD or UNKNOWN) of a name that does not exist as given opens the file that matches it
// regardless of letter case (case_blind_path); where several do equally, it opens none, tells the
// user which (on unit 6, and on standard error when unit 6 is a file) and returns 29. A unit that
// writes opens the name as given. Scratch files are created exclusively (mode 0600) in TMPDIR, else (or where TMPDIR names
// no folder that can take them) the system's temporary folder, and vanish when closed.
int unit_open(int unit, const UnitOpen& spec);
// Closes a unit; status "DELETE" removes the file, "ABANDON" leaves a file being replaced whole
// unfinished (the old file stays; any other file is kept as it stands). Closing a unit that is not
// open is not an error.
// Closing unit 5 or 6 reconnects it to standard input or output. Returns 0, or the I/O status of the
// first write, flush or close of the file that failed (the file is incomplete).
int unit_close(int unit, std::string_view status = "KEEP");
// A file whose writing failed somewhere, found when every unit is closed.
struct UnitFailure {
    int unit;
    std::string file;  // blank for standard output and scratch files
    int iostat;
};
// Flushes and closes every unit (the orderly exit); returns the files whose writing failed. A file
// being replaced whole that its writer never closed is not complete: the old file stays.
std::vector<UnitFailure> unit_close_all();
// Writes out what is buffered; returns 0, or the I/O status of the first failed write of the file
// (an earlier one included).
int unit_flush(int unit);
// The I/O status of the first failed write of the unit's file so far, 0 when none.
int unit_write_error(int unit);
void unit_flush_all();

// Inquiry.
bool unit_is_open(int unit);
std::string unit_file_name(int unit);             // blank when not connected to a named file
std::string unit_file_leaf(int unit);             // that name without its folder, as messages show it
// The number of the line of its file the unit stands in (1 + the line ends before where it stands), as
// a message names a line that could not be read; 0 for a unit not on a regular file.
long unit_line_at(int unit);
// The number of the line the unit's last read brought, as a message names a line that was read and
// cannot be taken; 0 when the unit's last transfer was no read or not on a regular file.
long unit_line_read(int unit);
// The unit connected to the file a name of a file to read finds (regardless of letter case, as the
// opens for reading find it); -1 when no unit is connected to it.
int unit_of_file(std::string_view file);
// A file to read exists under the name, found as the opens for reading find it (regardless of
// letter case where the name as written finds none).
bool file_exists(std::string_view file);
// A file exists under the name as written: what an open for writing would write over.
bool file_exists_as_written(std::string_view file);
// Where a name of a file to read finds none because several files match it regardless of letter case
// and none as written: the text that says so, naming them; else empty.
std::string several_files_named(std::string_view file);
int unit_recl(int unit);                          // 0 when not given
bool unit_is_terminal(int unit);                  // connected to standard input/output
bool unit_is_regular_file(int unit);              // connected to a regular file (no device, pipe)

// Sequential formatted records. A write puts one record (one line); a read takes the next record
// without its line end. Returns the I/O status (IOS_EOF at end of file).
int unit_write(int unit, std::string_view record);
int unit_read(int unit, std::string& record);
// The same for files whose lines may be padded with blanks: blanks (and carriage returns) beyond
// IOS_LONGEST_RECORD characters are read and dropped whatever their number, so that the record holds
// at most that many characters; any other character there is error 37, as for unit_read.
int unit_read_padded(int unit, std::string& record);
// After a read that found its record longer than IOS_LONGEST_RECORD (error 37; the unit then stands
// inside that record): passes over the rest of the record, up to and including its line end, so that
// the next read takes the next record. Returns 0 (also when the file ends with the record), or
// IOS_RECORD_LENGTH when IOS_LONGEST_SKIP characters were passed and the line end has not come (a
// device or a pipe without line ends would otherwise be read for ever), or the I/O status of a failed
// read.
int unit_skip_record(int unit);
// Reads the next record into a fixed-length buffer: cut to `length` or padded with blanks.
int unit_read_fixed(int unit, std::string& buffer, std::size_t length);
// Writes the text without a record end (a prompt); the next write continues the same line.
int unit_write_partial(int unit, std::string_view text);

int unit_rewind(int unit);
int unit_backspace(int unit);
int unit_endfile(int unit);                       // truncates the file at the current position

// List-directed reading: fills `values` from the next records, continuing over as many records as
// needed; a slash ends the list and leaves the remaining values unchanged. `count` is the number of
// values read. Returns the I/O status.
int unit_read_list(int unit, std::span<double> values, int& count);

// Direct access: records of the unit's record length, numbered from 1. A short record is padded
// with blanks (formatted) or zero bytes (unformatted) on write.
int unit_write_direct(int unit, int record_number, std::string_view data);
int unit_read_direct(int unit, int record_number, std::string& data);

// Unformatted sequential records, each framed by 4-byte little-endian length markers.
int unit_write_unformatted(int unit, std::span<const std::byte> data);
int unit_read_unformatted(int unit, std::vector<std::byte>& data);

// Standard input is unit 5 and standard output unit 6 after a reset; tests use this.
void units_reset();

}  // namespace pelhor

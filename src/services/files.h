// Opening numbered files by folder, name and extension with a status keyword, keeping an existing
// file as "<name>.bak" before it is overwritten, renaming, I/O error texts and the run's scratch-file
// name. All texts are fixed-length and blank-padded (trailing blanks and NULs never count); a result
// text is filled to its present size().
#pragma once

#include <string>
#include <string_view>

namespace pelhor {

// Longest file name the open routines form.
inline constexpr std::size_t FILE_NAME_LENGTH = 255;

// Clears `result` to blanks and puts into it, one after the other without separators, the folder, the
// name and the extension, each without trailing blanks and NULs (the folder with its closing "/", the
// extension with its dot). A part that does not fit is cut at the end of the result.
// Returns 0, or 1 when something had to be cut.
int FILNAM(std::string_view directory, std::string_view name, std::string_view extension, std::string& result);

// Opens a sequential file on a unit. status: "OLD", "READ" (read-only), "APPEND" (positioned at the
// end), "NEW" and "PRINT" (an existing file is first renamed to "<name>.bak", replacing an older
// backup), "SCRATCH" (no name), "UNKNOWN", "REPLACE" (a file written anew that replaces the file of
// that name whole when the unit is closed, see UnitOpen::whole) or "REVISE" (the same, starting from
// a copy of the old contents), compared exactly (upper case; trailing blanks ignored).
// Any other keyword opens nothing and leaves iostat as it was. form: "FORMATTED", "UNFORMATTED" or
// "IEEE-UNFORMATTED", optionally followed by "=" and a record length of up to 4 digits
// ("FORMATTED=132"). Every file but an "APPEND" one starts at its beginning.
// iostat: the unit layer's status (0 on success); IOS_NAME_ERROR when the file name does not fit in
// 255 characters (a cut name would be another file), IOS_KEYWORD for a bad record length.
// A file opened "READ" that does not exist under the name as built is looked for regardless of letter
// case (see unit_open); every other open, one that may write, takes the name as built.
void OPNSEQ(int unit, std::string_view directory, std::string_view name, std::string_view extension,
            std::string_view status, std::string_view form, int& iostat);

// Opens a direct-access file. The record length is in 4-byte words: an "UNFORMATTED" file gets 4 times
// as many bytes, any other form the length as given. status "SCRATCH" opens without a name, "NEW"
// keeps an existing file as "<name>.bak" first, anything else is handed to the open unchanged.
// iostat as for OPNSEQ; the file is not rewound.
void OPNDIR(int unit, std::string_view directory, std::string_view name, std::string_view extension,
            std::string_view status, int record_length, std::string_view form, int& iostat);

// Renames a file, replacing an existing file of the new name. status: 0 done, 1 no such old file,
// -1 the system refused, -2 a (trimmed) name of 256 characters or more.
void RENFIL(std::string_view old_name, std::string_view new_name, int& status);

// The text of an I/O status: the error table's entry ("    29:FILE NOT FOUND"), or
// "OPERATING SYSTEM MESSAGE NO.:" with the number right-aligned in columns 31 to 36 (when the text
// holds 36 characters) for a number the table does not have. Filled to text.size().
void IOSTXT(int iostat, std::string& text);
// The same as a 72-character text without trailing blanks.
std::string iostat_text(int iostat);
// The same without the blanks that align it in the table ("29:FILE NOT FOUND"), for a message's reason.
std::string iostat_reason(int iostat);
// Why a line could not be read, to follow "cannot be read: ": "it is longer than 8192 characters" for
// a line longer than any record, else the status's text.
std::string line_read_failure(int iostat);
// Number of entries in the error table (56).
int iostat_table_size();

// The run's scratch-file name: the folder of TMPDIR with "/", the login name ("TMP" when blank) and the
// last four digits of the process id; formed on the first call, the same later. It fills `name` padded
// with blanks; a name longer than `name` (a long TMPDIR) widens it, never cut.
void SCRNAM(std::string& name);
// Forgets the scratch name (tests).
void scrnam_reset();

// The system's message text for a system error number, at most text.size() characters; a shorter
// message is followed by NULs, not blanks.
void GetErrorText(int error_number, std::string& text);

}  // namespace pelhor

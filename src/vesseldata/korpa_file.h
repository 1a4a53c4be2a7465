// Reading the KORPA vessel file and the printed output of WAMIT: text records read into the readers'
// 132-character line buffer, record identifiers, free-format (list-directed) rows read from the buffer
// or straight from the unit, the lists spread over consecutive identifier records (READ5), and the
// framed error lines the readers write on their message unit.
//
// A KORPA record is one line led by a five-digit identifier; block headers end in 000 and carry an
// identification text from column 6 on; data rows carry the identifier and blank-separated values.
#pragma once

#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

#include "services/farray.h"

namespace pelhor {

inline constexpr std::size_t korpa_line_length = 132;

// Reads the list that follows the count record istart into arr (its size is the number of values):
// ceil(N/5) records istart+1, istart+2, ... of an identifier and up to five values each, read
// free-format from iunit. name describes the list in the end-of-file message. ierr 0, or -1 after a
// wrong identifier, a read error or the end of the file (reported through PELERR on iprt). The values
// of a failing record may already be stored. A list of more than 495 values (99 records) is refused.
void READ5(std::span<float> arr, int istart, std::string_view name, int iunit, int iprt, int& ierr);

namespace korpa {

// The status of a row that holds a value that is no finite single-precision number ("NaN", "Inf",
// 1.0E39, 1.0E400): the row readers below report the record and the value (ERRLIN) and return it;
// the values of the row are not stored.
inline constexpr int IOS_NOT_HELD = 616;

// The next line of the unit into the 132-character buffer (cut or blank-padded); the I/O status.
int read_line(int unit, std::string& line);
// The next line that can be read; lines that cannot be read are passed over. Returns 0 or IOS_EOF (a
// unit that keeps failing ends the scan as the end of the file does, instead of holding it forever).
int scan_line(int unit, std::string& line);
// The same, with the line also whole (a row of a matrix block may run past column 132: numpy's %.18e
// writes an identifier and six values in some 160 characters).
int scan_line(int unit, std::string& line, std::string& whole);
// The same, passing over blank lines too.
int scan_nonblank(int unit, std::string& line);

bool is_blank(std::string_view line);
// The identifier in columns 1 to 5 read as an integer field; false when the field is not a number.
bool fixed_identifier(std::string_view line, int& id);
// The leading item of a line read free-format as an integer; false when it is not one.
bool identifier(std::string_view line, int& id);

// The identification text of a block header: columns 6 on without the blanks that separate it from
// the identifier (the file's writer puts two there; kept, they would grow with every copy written).
std::string_view identification(std::string_view header);

// An identifier and then values.size() reals (at most 15), read free-format from a text; the text
// must hold them all (else IOS_EOF), the identifier must be an integer (else IOS_LIST_SYNTAX) and
// every value a finite single-precision number (else IOS_NOT_HELD).
// count: the values stored before a failure. Returns the I/O status.
int read_row(std::string_view text, int& id, std::span<double> values, int& count);
// The same read from the unit, continuing over as many records as needed; values beyond those asked
// on the last record are not read.
int read_row(int unit, int& id, std::span<double> values, int& count);
// Up to values.size() reals from a text (fewer when the text holds fewer); count: how many
// (IOS_NOT_HELD as for read_row). A value refused is named with the kind of file and the record
// (empty: "Record" and the text's first word, a KORPA record's identifier), as "Line 19".
int read_values(std::string_view text, std::span<double> values, int& count,
                std::string_view file = "Vessel data file", std::string_view record = {});

// The first number of a text read free-format; false when there is none or it is not a number.
bool first_number(std::string_view text, double& value);
// As first_number for the text after `phrase` and `skip` more characters of the line; false when
// the phrase is absent or no number follows.
bool number_after(std::string_view line, std::string_view phrase, std::size_t skip, double& value);

// A count read as a real: rounded (or truncated) to an integer, held within the 32-bit range.
int rounded_count(double value);
int truncated_count(double value);

// Writes an error message on unit: two empty lines unless `open` is false, each line indented by
// three blanks, then the routine's error-return line (after two empty lines when `spaced`).
void error_lines(int unit, std::initializer_list<std::string> lines, std::string_view trailer, bool spaced,
                 bool open = true);

// The dialogue's continue pause after a reader's message.
void pause();

// Sizes a table for rows x columns, zero-filled; false (after the allocation message of `routine`
// through ERRLIN) when it cannot be created.
bool create_table(FArray<float>& table, int rows, int columns, std::string_view routine,
                  std::string_view message);

}  // namespace korpa
}  // namespace pelhor

// The report file and its page header, the date text of the run start, and REALIN, the reader of
// the next data line of a text file (blank lines and comment lines skipped).
#pragma once

#include <span>
#include <string_view>
#include <string>

#include "model/io_units.h"

namespace pelhor {

// The report page header and related run-wide texts.
struct ReportHdr {
    std::string header_line = std::string(67, ' ');  // "PELHOR Version ", version, date, "TOLBERAN"
    std::string title1 = std::string(50, ' ');       // characters 1-50 of the run title
    std::string title2 = std::string(50, ' ');       // characters 51-100
    int caption_width = 64;                          // character cells of a plot title strip caption
    std::string thruster_types = "AZIMUTH FIXED   "; // type 1 in characters 1-8, type 2 in 9-16
    int page = 0;                                    // page counter

    void reset() { *this = ReportHdr{}; }
    // The 8-character name of thruster type 1 (azimuth) or 2 (fixed).
    std::string thruster_type_name(int type) const;
};

extern ReportHdr REPORT_HDR;

// Adds `increment` to the page counter and returns the new value in `page`; unless the increment is
// 1, writes the page header on units(4): the header line behind 5 blanks, the two title lines
// behind 15 blanks, one empty line. The line count is not consulted.
void REPHDR(const UnitList& units, int line_count, int increment, int& page);

// The date and time of the call: text (17 characters) "29-OCT-2010 14:05"; values year, month,
// day, hour, minute, second.
void RUNDAT(std::string& text, std::span<int, 6> values);

// The next data line of a formatted text file on `unit`, into `line`, whole, padded with blanks to at
// least the size() `line` had: blank lines (blanks and tabs only) and lines whose first non-blank character is a quote are
// skipped; the line returned is squeezed (leading blanks gone, tabs and runs of blanks made one blank).
// status: 0, -1 at the end of the file, minus the I/O status on a read error. Reports nothing.
// held: where given, the part of the line read that holds its items (a remark after it left out),
// taken before the line is squeezed.
void REALIN(int unit, std::string& line, int& status, std::string_view (*held)(std::string_view) = nullptr);

}  // namespace pelhor

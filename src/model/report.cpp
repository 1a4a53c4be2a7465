/*
 * Keeps the run's page header state, formats the current time and reads data lines from text
 * files. REPHDR advances the counter in the shared REPORT_HDR and writes the header texts found
 * there, so those must be filled in first. REALIN loops over unit_read until a line passes the
 * blank and quote tests or reading fails.
 */
#include "model/report.h"

#include <ctime>

#include "dialogue/parsing.h"
#include "services/format.h"
#include "services/units.h"

namespace pelhor {

ReportHdr REPORT_HDR;

std::string ReportHdr::thruster_type_name(int type) const {
    if (type < 1 || type > 2) return std::string(8, ' ');
    // Type 2 starts at 8 * (2 - 1) = 8 and yields FIXED with its three blanks.
    return thruster_types.substr(static_cast<std::size_t>(8 * (type - 1)), 8);
}

void REPHDR(const UnitList& units, int /*line_count*/, int increment, int& page) {
    REPORT_HDR.page += increment;
    page = REPORT_HDR.page;
    if (increment == 1) return;
    const int unit = units(4);
    unit_write(unit, fmt::X(5) + REPORT_HDR.header_line);
    unit_write(unit, fmt::X(15) + REPORT_HDR.title1);
    unit_write(unit, fmt::X(15) + REPORT_HDR.title2);
    unit_write(unit, "");
}

void RUNDAT(std::string& text, std::span<int, 6> values) {
    static const char* const months[12] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                           "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
    std::time_t now = std::time(nullptr);
    std::tm t{};
    localtime_r(&now, &t);
    values[0] = t.tm_year + 1900;
    values[1] = t.tm_mon + 1;
    values[2] = t.tm_mday;
    values[3] = t.tm_hour;
    values[4] = t.tm_min;
    values[5] = t.tm_sec;
    text = fmt::I(values[2], 2, 2) + "-" + months[t.tm_mon] + "-" + fmt::I(values[0], 4) + " " +
           fmt::I(values[3], 2, 2) + ":" + fmt::I(values[4], 2, 2);
}

void REALIN(int unit, std::string& line, int& status, std::string_view (*held)(std::string_view)) {
    status = 0;
    // Taken before the loop, since unit_read and the resizing below change the line's size.
    const std::size_t length = line.size();
    for (;;) {
        // read whole: a line cut at a column would read a number cut in two as another value
        int ios = unit_read(unit, line);
        if (ios == IOS_EOF) {
            line.assign(length, ' ');
            status = -1;
            return;
        }
        if (ios != 0) {
            line.assign(length, ' ');
            status = -ios;
            return;
        }
        // Only the size of the held part is used, so it must be a leading part of the line.
        if (held) line.resize(held(line).size());
        if (line.size() < length) line.resize(length, ' ');
        if (line.find_first_not_of(' ') == std::string::npos) continue;
        int n = static_cast<int>(line.size());
        int significant = 0;
        TEPUCMP(line, n, significant);
        // a line of blanks and tabs is blank too (squeezed, it begins with a blank)
        if (!line.empty() && (line[0] == '\'' || line[0] == ' ')) continue;
        return;
    }
}

}  // namespace pelhor

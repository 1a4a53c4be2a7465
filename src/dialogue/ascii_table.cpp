/*
 * Finds and loads a rectangular block of numbers below the comment lines of a text file. RASCIIN
 * either scans, reporting where the numbers start and how many columns and rows there are, or
 * reads samples into the caller's array; both draw their lines from one LineSource, which holds
 * the unit, the line count and a line handed back. look_at classifies a line as comment or data,
 * and read_row turns one or more lines into a row. A scan's header_lines is meant to go back in
 * for the read, which skips that many lines before it looks for data. Failures are reported
 * through Messages and end in status.
 */
#include "dialogue/ascii_table.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "dialogue/lines.h"
#include "dialogue/parsing.h"
#include "services/format.h"
#include "services/text.h"
#include "services/units.h"

namespace pelhor {

namespace {

// Most series a read accepts; a larger NSER is refused before any value is stored.
constexpr int NCMAX = 100;
// Most words look at a line yields, so a scan reports at most 20 columns even though a read
// accepts up to NCMAX series.
constexpr int MAX_WORDS = 20;

struct Messages {
    int print1, print2, unit1, unit2;
    void line(const std::string& text) const {
        if (print1 >= 1) TEPUWRL(" ", unit1, text);
        if (print2 >= 2) TEPUWRL(" ", unit2, text);
    }
    void error_intro() const {
        line(" ");
        line(" *** ERROR in routine RASCIIN");
        line(" ");
    }
    void warning_intro() const {
        line(" ");
        line(" *** WARNING from routine RASCIIN");
        line(" ");
    }
    void parameter(std::string_view name, int value, const std::string& tail = "") const {
        line("      Parameter " + fixed(name, 6) + " =" + fmt::I(value, 4) + tail);
    }
    void file_format() const {
        line(" ");
        line("     File format :");
        line(" ");
        line("       NCOL    Number of columns (series) at file");
        line("       NROW    Number of rows (number of samples in each series)");
        line("       SAMP    Time step");
        line("      Arbitrary number of comment lines");
        line("      (First significant character must be non-numeric)");
        line("      ----- Last line in file head ----------");
        line("           Arr(1,1)     Arr(1,2)     .    .   Arr(1,NCOL)");
        line("           Arr(2,1)     Arr(2,3)     .    .   Arr(2,NCOL)");
        line("             .            .          .    .     .     ");
        line("           Arr(NROW,1) Arr(NROW,3)   .    .  Arr(NROW,NCOL)");
        line(" ");
    }
};

// The file read line by line, with the line count and one line that can be given back.
struct LineSource {
    // The unit must be open before the first call of next; this struct neither opens nor closes
    // it.
    int unit;
    int line_number = 0;
    bool has_pending = false;
    std::string pending;

    // 0, IOS_EOF or a positive I/O status.
    int next(std::string& line) {
        // A line given back is served first and not counted again, so line_number stays the number
        // of the last line taken from the file.
        if (has_pending) {
            has_pending = false;
            line = pending;
            return 0;
        }
        const int ios = unit_read_fixed(unit, line, 80);
        // A failed read is not counted, which is why the messages about a line that could not be
        // read print line_number + 1.
        if (ios == 0) ++line_number;
        return ios;
    }
    // There is room for one line only: a second call before next would overwrite the first.
    void give_back(const std::string& line) {
        pending = line;
        has_pending = true;
    }
};

// The words of a line (at most 20 of 16 characters) and whether each is a number.
struct LineWords {
    int count = 0;
    bool first_numeric = false;
    bool all_numeric = false;
};

LineWords look_at(const std::string& line) {
    std::string words[MAX_WORDS];
    LineWords r;
    int n = static_cast<int>(line.size());
    TEPUSPL(line, n, words, 16, r.count, MAX_WORDS);
    // A blank line has no words and must not pass as a row of numbers. For "12 abc" the count is
    // 2, first_numeric is true and all_numeric false.
    r.all_numeric = r.count > 0;
    for (int k = 0; k < r.count; ++k) {
        double v = 0.0;
        int iv = 0;
        const bool number = decode_number(word_text(words[k]), v, iv);
        if (k == 0) r.first_numeric = number;
        if (!number) r.all_numeric = false;
    }
    return r;
}

// Reads one free-format row of values.size() values, continuing over lines as needed.
// Returns 0, IOS_EOF, or a positive status when a line is not a row of numbers.
int read_row(LineSource& src, std::span<double> values, int& filled) {
    // With 5 values wanted and lines holding 3 and 2 numbers, filled goes 0, 3, 5. Each call
    // starts on a new line, so numbers left over on the last line are not carried into the next
    // row.
    filled = 0;
    std::string line;
    while (filled < static_cast<int>(values.size())) {
        const int ios = src.next(line);
        if (ios != 0) return ios;
        ListRead state;
        const int st = list_read(line, values.subspan(static_cast<std::size_t>(filled)), state);
        // Returns before filled is raised, so filled counts only the values of lines decoded in
        // full.
        if (st != 0) return st;
        filled += state.count;
        // The line itself ended the row early: this counts as success, with filled possibly below
        // values.size().
        if (state.ended) return 0;
    }
    return 0;
}

}  // namespace

// IOP of 1 or more reads, with NSAMP and header_lines as input; a lower IOP scans and sets
// header_lines, NCOL and NROW. With IREAD 1 the file is opened and closed here, otherwise the
// caller's unit is used from where it stands and left open.
void RASCIIN(int IOP, int IREAD, int unit, std::string_view file_name, int ND1, int ND2, int NSER, int& NSAMP,
             int& header_lines, std::span<double> arr, int& NCOL, int& NROW, double& SAMP, int print1, int print2,
             int unit1, int unit2, int& status) {
    (void)SAMP;
    const Messages msg{print1, print2, unit1, unit2};
    const std::string name(trimmed(file_name.substr(0, std::min<std::size_t>(80, file_name.size()))));
    status = 0;
    // a negative series count would size the row below from a negative number: refuse it too
    if ((NSER == 0 && IOP != -2) || NSER < 0) {
        msg.error_intro();
        msg.parameter("NSER", NSER, " NOT allowed");
        status = -1;
        return;
    }
    if (IOP >= 1) {
        // dimension checks in order: the condition, the lines (the last one with " NOT allowed")
        struct Check {
            bool failed;
            std::vector<std::pair<const char*, int>> lines;
        };
        // Negative dimensions are raised to 0 before the conversion, since as unsigned numbers
        // they would become huge.
        const bool array_too_small = arr.size() < static_cast<std::size_t>(std::max(ND1, 0)) *
                                                      static_cast<std::size_t>(std::max(ND2, 0));
        // Only the first failed check is reported. With ND1 50 and NSAMP 60 both values are
        // printed and " NOT allowed" follows NSAMP, the last of the two.
        const Check checks[] = {
            {ND1 < 1, {{"ND1", ND1}}},
            {ND1 < NSAMP, {{"ND1", ND1}, {"NSAMP", NSAMP}}},
            {ND2 < 1, {{"ND2", ND2}}},
            {ND2 < NSER, {{"ND2", ND2}, {"NSER", NSER}}},
            {NSAMP < 1, {{"NSAMP", NSAMP}}},
            // the array handed in must hold ND1 x ND2 values
            {array_too_small, {{"ND1", ND1}, {"ND2", ND2}}},
        };
        for (const Check& check : checks) {
            if (!check.failed) continue;
            msg.error_intro();
            for (std::size_t k = 0; k < check.lines.size(); ++k)
                msg.parameter(check.lines[k].first, check.lines[k].second,
                              k + 1 == check.lines.size() ? " NOT allowed" : "");
            status = -1;
            return;
        }
    } else {
        // Stays -1 when the scan finds no data; NCOL and NROW are then left as the caller had
        // them.
        header_lines = -1;
    }
    if (IREAD == 1) {
        UnitOpen spec;
        spec.file = name;
        spec.status = "OLD";
        spec.action = "READ";
        if (unit_open(unit, spec) != 0) {
            msg.error_intro();
            msg.line(" *** ERROR ** CANNOT OPEN FILE " + name);
            status = -1;
            unit_close(unit);
            return;
        }
    }
    LineSource src;
    src.unit = unit;
    std::string line;
    auto close = [&]() {
        if (IREAD == 1) unit_close(unit);
    };

    // only a read (IOP 1 or more) has passed the dimension checks; anything else scans
    if (IOP < 1) {
        int numeric_lines = 0;
        int rejected = 0;
        while (src.next(line) == 0) {
            const LineWords lw = look_at(line);
            if (lw.count == 0 || !lw.first_numeric) continue;
            ++numeric_lines;
            if (!lw.all_numeric) {
                ++rejected;
                continue;
            }
            if (rejected >= 3 && lw.count == 1) {
                header_lines = src.line_number - 1;
                NCOL = 1;
                NROW = numeric_lines;
                break;
            }
            // The current line is the first data row, so the header is everything before it: two
            // comment lines and then data give line_number 3 and header_lines 2.
            header_lines = src.line_number - 1;
            NCOL = std::min(lw.count, MAX_WORDS);
            // The first row fixes the width, and the rows after it are read at that width until
            // one fails or the file ends.
            std::vector<double> row(static_cast<std::size_t>(NCOL));
            int rows = 0;
            int filled = 0;
            while (read_row(src, row, filled) == 0) ++rows;
            NROW = numeric_lines + rows;
            // A count below 3 is not accepted as the table and the scan goes on; if the file ends
            // first, the values of the last candidate remain.
            if (NROW >= 3) break;
        }
        close();
        return;
    }

    // read
    for (int k = 0; k < header_lines; ++k) {
        // The file ending inside the header is an error too, as any nonzero status from next stops
        // the read.
        if (src.next(line) != 0) {
            msg.error_intro();
            msg.line(" *** ERROR in reading from file: " + name);
            msg.line(" *** ERROR reading line" + fmt::I(src.line_number + 1, 6) + " from file");
            msg.line(" " + std::string(trimmed(line)));
            msg.file_format();
            status = -1;
            close();
            return;
        }
    }
    for (;;) {
        const int ios = src.next(line);
        if (ios == IOS_EOF) break;
        if (ios != 0) {
            msg.error_intro();
            msg.line(" *** ERROR in reading from file: " + name);
            msg.line(" *** ERROR reading line" + fmt::I(src.line_number + 1, 6) + " from file");
            msg.line(" " + std::string(trimmed(line)));
            msg.file_format();
            status = -1;
            close();
            return;
        }
        const LineWords lw = look_at(line);
        // This line was read only to find the end of the comments, so it goes back for read_row to
        // take as data; a blank line ends the comments as well.
        if (lw.count == 0 || lw.first_numeric) {
            src.give_back(line);
            break;
        }
    }
    if (NSER > NCMAX) {
        msg.error_intro();
        msg.parameter("NCMAX", NCMAX);
        msg.parameter("NSREAD", NSER, " NOT allowed");
        status = -1;
        close();
        return;
    }
    auto at = [&](int i, int j) -> double& {
        // Indices count from 1: with ND1 100, sample 3 of series 2 is at 1 x 100 + 2 = 102.
        return arr[static_cast<std::size_t>(j - 1) * static_cast<std::size_t>(ND1) + static_cast<std::size_t>(i - 1)];
    };
    if (NSER == 1) {
        constexpr double marker = -99999.0;
        // A failed read_row does not report the values of its last line, so the array is filled
        // with a marker first and the values that arrived are counted up to the first marker left.
        for (int i = 1; i <= NSAMP; ++i) at(i, 1) = marker;
        int filled = 0;
        // A single series is read as one long row of NSAMP values, so the file may hold one number
        // to a line or several.
        const int ios = read_row(src, arr.subspan(0, static_cast<std::size_t>(NSAMP)), filled);
        if (ios != 0) {
            int count = 0;
            while (count < NSAMP && at(count + 1, 1) != marker) ++count;
            // Clears the markers so that none reaches the caller as a sample.
            for (int i = count + 1; i <= NSAMP; ++i) at(i, 1) = 0.0;
            msg.warning_intro();
            msg.line("     Number of samples read without error=" + fmt::I(count, 7));
            if (count >= 1) msg.line("     Last sample read =" + fmt::E(at(count, 1), 16, 8));
            msg.parameter("NSAMP", NSAMP, " is changed to" + fmt::I(count, 4));
            NSAMP = count;
            status = 1;
        }
    } else {
        // Values go through a row buffer because a sample's series lie ND1 apart in arr; a row
        // that fails part way therefore leaves arr untouched for that sample.
        std::vector<double> row(static_cast<std::size_t>(NSER));
        for (int i = 1; i <= NSAMP; ++i) {
            int filled = 0;
            if (read_row(src, row, filled) != 0) {
                // Failing at i = 4 leaves 3 complete samples: NSAMP becomes 3 with status 1.
                // Failing on the first row gives NSAMP 0 and status -1.
                const int rows = i - 1;
                NSAMP = rows;
                if (rows == 0) {
                    msg.error_intro();
                    status = -1;
                } else {
                    msg.warning_intro();
                    status = 1;
                }
                msg.line(" *** ERROR in reading from file: " + name);
                msg.line("     Not possible to decode line" + fmt::I(src.line_number, 8));
                // Needs at least one stored row, as at(0, 1) would index before the start of the
                // array.
                if (rows > 0) msg.line("     First number read from previous line=" + fmt::E(at(rows, 1), 14, 6));
                break;
            }
            for (int j = 1; j <= NSER; ++j) at(i, j) = row[static_cast<std::size_t>(j - 1)];
        }
    }
    // Reached after a shortened read as well, so the file is closed in either case.
    close();
}

}  // namespace pelhor

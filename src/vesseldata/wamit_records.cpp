/*
 * Reads a WAMIT record file twice through one unit. The first pass, count(), takes the block
 * length from the first run of records with equal period and heading, then counts the changes of
 * both over the blocks after it. The second, read(), rewinds and checks each block against that
 * grid before handing it to the caller's visit, so it needs the Grid that count() filled for the
 * same file. Both passes draw their records from next() and keep line_ in step with the unit,
 * because the failure lines quote it.
 */
#include "vesseldata/wamit_records.h"

#include <algorithm>
#include <bitset>
#include <cmath>
#include <span>
#include <vector>

#include "dialogue/parsing.h"
#include "services/format.h"
#include "services/items.h"
#include "services/units.h"
#include "vesseldata/korpa_file.h"

namespace pelhor::wamit {

namespace {

// Exact comparison is enough because both numbers are parsed from text the same way: 10.0 and
// 10.00 give equal doubles, while 10.0 and 10.01 belong to different blocks.
bool same_block(const Record& a, const Record& b) { return a.v[0] == b.v[0] && a.v[1] == b.v[1]; }

// Components met in a block; false when the layout wants them distinct and this one came before.
class Seen {
public:
    explicit Seen(bool distinct) : distinct_(distinct) {}
    void clear() { seen_.reset(); }
    bool add(int index) {
        // Negative indices must not reach the bitset. They are let through unrecorded, so a block
        // may repeat them even in a distinct layout.
        if (!distinct_ || index < 0 || index > 6) return true;
        if (seen_.test(static_cast<std::size_t>(index))) return false;
        seen_.set(static_cast<std::size_t>(index));
        return true;
    }

private:
    bool distinct_;
    std::bitset<8> seen_;
};

}  // namespace

bool title_line(const std::string& line) {
    int n = static_cast<int>(std::min<std::size_t>(line.size(), 120));
    std::array<std::string, 10> words;
    int count = 0;
    TEPUSPL(line, n, words, 16, count, 10);
    for (int w = 0; w < 2; ++w) {
        // A line with fewer than two words is topped up with blank words, so two words are tested
        // whatever the line holds.
        std::string word = w < count ? words[static_cast<std::size_t>(w)] : std::string(16, ' ');
        double real = 0.0;
        int integer = 0, length = 16, status = 0;
        TEPUNUM(real, integer, word, length, status);
        if (status == 1) return true;
    }
    return false;
}

bool RecordFile::parse(const std::string& text, Record& r) const {
    r = Record{};
    int got = 0;
    // The span covers the layout's numbers only, 7 for motions and 6 for drift forces; the
    // remaining slots of the 8 keep the zeros set above.
    const auto values = std::span<double>(r.v.data(), static_cast<std::size_t>(layout_.values));
    // a value refused is named by its line, counted before the parse
    if (korpa::read_values(text, values, got, "WAMIT file", "Line " + std::to_string(line_)) != 0 || got < layout_.values)
        return false;
    for (double x : values)
        if (!std::isfinite(x)) return false;
    // The index arrives as a real number and must be whole: 3.0 becomes 3, 3.5 is refused. The
    // bounds are tested before the cast, which keeps the conversion to int within range.
    const double index = r.v[static_cast<std::size_t>(layout_.index)];
    if (index != std::trunc(index) || index > 6.0 || index < -1.0e6) return false;
    r.index = static_cast<int>(index);
    // With drift_records an index of -1 is accepted and 0 refused; with motion_records both are
    // refused.
    if (r.index < layout_.lowest_index && !(layout_.skip_negative && r.index < 0)) return false;
    return true;
}

int RecordFile::next(Record& r) {
    std::string text;
    for (;;) {
        const int s = unit_read(unit_, text);
        if (s == IOS_EOF) return s;
        // The end of the file is not counted but a line that fails to read is, so line_ is the
        // failing line after an error and the number of lines read after IOS_EOF.
        ++line_;
        if (s != 0) return s;
        if (korpa::is_blank(text)) continue;
        // The whole record is parsed before its period is looked at, so a malformed record is an
        // error even when its period would have it passed over.
        if (!parse(text, r)) return IOS_LIST_SYNTAX;
        r.line = line_;
        if (r.v[0] > 0.0) return 0;
    }
}

void RecordFile::read_error(int line) {
    unit_write(msg_, "     Error reading line" + fmt::I(line, 5) + " from file");
}

bool RecordFile::held(const Record& r, double value, double scale) {
    if (fits_single(value, scale)) return true;
    std::string shown = fmt::G(value, 15, 8);
    // The number comes padded to its field width. The min covers a text of blanks only, where
    // find_first_not_of returns npos.
    shown.erase(0, std::min(shown.find_first_not_of(' '), shown.size()));
    unit_write(msg_, "     Value " + shown + " on line" + fmt::I(r.line, 5) +
                         " is not a finite single-precision number in SI units");
    read_error(r.line);
    return false;
}

void RecordFile::not_read() {
    unit_write(msg_, "     WAMIT file NOT read sucsessfully");
    unit_write(msg_, "     " + fmt::I(line_, 5) + " lines found at file");
}

bool RecordFile::count(Grid& grid) {
    grid = Grid{};
    line_ = 0;
    unit_rewind(unit_);
    std::string first;
    const int s = unit_read(unit_, first);
    if (s == IOS_EOF) {
        not_read();
        return false;
    }
    if (s != 0) {
        read_error(1);
        return false;
    }
    line_ = 1;
    if (title_line(first)) {
        grid.header = 1;
        grid.title = first;
    } else {
        unit_rewind(unit_);
        line_ = 0;
    }
    auto fail = [&](int st) {
        st == IOS_EOF ? not_read() : read_error(line_);
        return false;
    };

    // the block size: the run of records of the first period and heading
    Record r0, r;
    if (const int st = next(r0); st != 0) return fail(st);
    Seen seen(layout_.distinct);
    seen.add(r0.index);
    int block = 1;
    for (;;) {
        const int st = next(r);
        // The file ended while its first block was still running. With single_block set that is a
        // complete grid of one period and one heading; otherwise it goes to fail() as a file that
        // ended early.
        if (st == IOS_EOF && layout_.single_block) {
            grid.block = block;
            grid.periods = grid.headings = 1;
            unit_rewind(unit_);
            return true;
        }
        if (st != 0) return fail(st);
        if (!same_block(r, r0)) break;
        if (++block > layout_.max_block || !seen.add(r.index)) {
            read_error(r.line);
            return false;
        }
    }
    grid.block = block;

    // count the changes of period and heading over the following blocks (r opens the next one)
    int periods = 1, headings = 1;
    double period = r0.v[0], heading = r0.v[1];
    bool period_changed = false, heading_changed = false;
    for (;;) {
        seen.clear();
        seen.add(r.index);
        // Starts at 2 because r, read by the previous step, is already the first record of this
        // block.
        for (int k = 2; k <= block; ++k) {
            Record q;
            // a file that ends inside a block is not a whole grid
            if (const int st = next(q); st != 0) return fail(st);
            if (!same_block(q, r) || !seen.add(q.index)) {
                read_error(q.line);
                return false;
            }
        }
        if (r.v[1] != heading) {
            ++headings;
            // Only the first change decides the direction. For headings 0, 45, 90 the later drop
            // from 90 back to 0 at the next period must not turn the order round.
            if (!heading_changed && r.v[1] < heading) grid.heading_order = 0;
            heading_changed = true;
            heading = r.v[1];
        }
        if (r.v[0] != period) {
            ++periods;
            if (!period_changed && r.v[0] > period) grid.period_order = 0;
            period_changed = true;
            period = r.v[0];
        }
        // Between two blocks is the one place in this loop where the end of the file is accepted.
        const int st = next(r);
        if (st == IOS_EOF) break;
        if (st != 0) return fail(st);
    }
    grid.periods = periods;
    // The heading changes run over all periods. Two periods with headings 0, 45, 90 give 0 45 90 0
    // 45 90, counted as 6, and 6 / 2 = 3 headings.
    grid.headings = headings / periods;
    unit_rewind(unit_);
    return true;
}

bool RecordFile::read(const Grid& grid, const std::function<bool(int, int, const Record*, int)>& visit) {
    unit_rewind(unit_);
    line_ = 0;
    if (grid.header == 1) {
        std::string title;
        const int s = unit_read(unit_, title);
        if (s == IOS_EOF) {
            not_read();
            return false;
        }
        line_ = 1;
        if (s != 0) {
            read_error(1);
            return false;
        }
    }
    const int nf = grid.periods, nh = grid.headings, block = grid.block;
    if (nf < 1 || nh < 1 || block < 1) return true;
    std::vector<Record> records(static_cast<std::size_t>(block));
    // One slot more than the headings, since j counts from 1.
    std::vector<double> heading_at(static_cast<std::size_t>(nh) + 1, 0.0);
    Seen seen(layout_.distinct);
    double previous_period = 0.0;
    for (int p = 0; p < nf; ++p) {
        // For three periods that increase along the file, p = 0, 1, 2 gives i = 3, 2, 1, so the
        // longest period gets frequency position 1.
        const int i = grid.period_order == 1 ? p + 1 : nf - p;
        double period = 0.0, previous_heading = 0.0;
        for (int h = 0; h < nh; ++h) {
            const int j = grid.heading_order == 1 ? h + 1 : nh - h;
            seen.clear();
            for (int k = 0; k < block; ++k) {
                Record& r = records[static_cast<std::size_t>(k)];
                const int s = next(r);
                if (s != 0) {
                    // At the end of the file the missing line is named, one past the last line
                    // read.
                    read_error(s == IOS_EOF ? line_ + 1 : line_);
                    return false;
                }
                if ((k > 0 && !same_block(r, records[0])) || !seen.add(r.index)) {
                    read_error(r.line);
                    return false;
                }
            }
            // the block's place in the grid: one period per period block, the same headings for every
            // period, each loop running the way its first change went
            const Record& r = records[0];
            const double t = r.v[0], beta = r.v[1];
            bool fits = true;
            if (h == 0) {
                period = t;
                // The comparison is strict, so a period that comes back unchanged in a new period
                // block is refused as well as one that turns the wrong way.
                if (p > 0) fits = grid.period_order == 1 ? t < previous_period : t > previous_period;
            } else {
                fits = t == period;
            }
            if (p == 0) {
                // The first period sets the heading of each slot; later periods must repeat it
                // exactly in the same slot.
                heading_at[static_cast<std::size_t>(j)] = beta;
                if (h > 0) fits = fits && (grid.heading_order == 1 ? beta > previous_heading : beta < previous_heading);
            } else {
                fits = fits && beta == heading_at[static_cast<std::size_t>(j)];
            }
            if (!fits) {
                read_error(r.line);
                return false;
            }
            previous_heading = beta;
            // The records buffer is refilled for the next block, so a visit must copy what it
            // wants to keep.
            if (!visit(i, j, records.data(), block)) return false;
        }
        previous_period = period;
    }
    // records beyond the grid: the file is not the grid its first pass found
    Record extra;
    // next() passes over blank lines and records without a frequency, so these may follow the
    // grid; a further record with a positive period may not.
    const int s = next(extra);
    if (s == IOS_EOF) return true;
    read_error(line_);
    return false;
}

}  // namespace pelhor::wamit

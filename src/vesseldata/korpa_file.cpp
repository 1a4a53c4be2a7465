#include "vesseldata/korpa_file.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <new>
#include <optional>

#include "dialogue/questions.h"
#include "model/error_reporter.h"
#include "services/format.h"
#include "services/items.h"
#include "services/text.h"
#include "services/units.h"

namespace pelhor {

namespace korpa {

namespace {

// A table larger than this many rows cannot come from a vessel file (one row per line): a count
// beyond it is a corrupt file, refused before anything is allocated.
constexpr int max_table_rows = 100000;

// How many failing reads in a row end a scan.
constexpr int max_failed_reads = 100;

bool integer_value(double v, int& id) {
    if (!(std::fabs(v) <= static_cast<double>(std::numeric_limits<int>::max())) || v != std::trunc(v)) return false;
    id = static_cast<int>(v);
    return true;
}

// What a list read of the record text gave (status s, the values read): a value beyond single
// precision, or a word refused because it names no finite number ("NaN", "Inf", "1.0E400"), is
// reported with the record and the value and gives IOS_NOT_HELD; any other status stays. file: the
// kind of file in the message; record: the record's name in it (empty: the record's first word, a
// KORPA record's identifier).
int held(std::string_view text, int s, std::span<const double> read, std::string_view file = "Vessel data file",
         std::string_view record = {}) {
    bool refused = s == IOS_LIST_SYNTAX;
    if (s == 0)
        for (double v : read) refused = refused || !fits_single(v);
    else if (!refused)
        return s;
    if (!refused) return 0;
    const std::string word = unheld_number(text);
    if (word.empty()) return s;  // an ordinary unreadable word: the reader's own message says so
    std::string name(record);
    if (name.empty()) {
        std::string_view first = text.substr(std::min(text.find_first_not_of(' '), text.size()));
        name = "Record " + std::string(first.substr(0, std::min(first.find(' '), first.size())).substr(0, 16));
    }
    ERRLIN(file, name + ": value " + word.substr(0, 24) + " is not a finite single-precision number", SEV_ERROR);
    return IOS_NOT_HELD;
}

}  // namespace

int read_line(int unit, std::string& line) { return unit_read_fixed(unit, line, korpa_line_length); }

int scan_line(int unit, std::string& line) {
    std::string whole;
    return scan_line(unit, line, whole);
}

int scan_line(int unit, std::string& line, std::string& whole) {
    for (int failed = 0; failed < max_failed_reads; ++failed) {
        const int s = unit_read(unit, whole);
        if (s != 0) whole.clear();
        line = whole;
        line.resize(korpa_line_length, ' ');
        if (s <= 0) return s;
    }
    return IOS_EOF;
}

int scan_nonblank(int unit, std::string& line) {
    for (;;) {
        const int s = scan_line(unit, line);
        if (s != 0 || !is_blank(line)) return s;
    }
}

bool is_blank(std::string_view line) { return line.find_first_not_of(' ') == std::string_view::npos; }

bool fixed_identifier(std::string_view line, int& id) {
    const std::string_view f = fmt::field(line, 1, 5);
    if (is_blank(f)) return false;
    long long v = 0;
    if (!fmt::read_I(f, v)) return false;
    id = static_cast<int>(v);
    return true;
}

bool identifier(std::string_view line, int& id) {
    std::array<long long, 1> v{};
    ListRead st;
    if (list_read(line, v, st) != 0 || st.count < 1 || st.ended) return false;
    if (v[0] < std::numeric_limits<int>::min() || v[0] > std::numeric_limits<int>::max()) return false;
    id = static_cast<int>(v[0]);
    return true;
}

std::string_view identification(std::string_view header) {
    if (header.size() <= 5) return {};
    std::string_view text = header.substr(5);
    const std::size_t first = text.find_first_not_of(' ');
    return first == std::string_view::npos ? std::string_view() : trimmed(text.substr(first));
}

int read_row(std::string_view text, int& id, std::span<double> values, int& count) {
    std::array<double, 16> row{};
    const std::size_t n = std::min(values.size(), row.size() - 1) + 1;
    ListRead st;
    const int r = list_read(text, std::span<double>(row.data(), n), st);
    const int s = held(text, r, std::span<const double>(row.data(), static_cast<std::size_t>(std::max(st.count, 0))));
    count = s == IOS_NOT_HELD ? 0 : (st.count > 1 ? st.count - 1 : 0);
    for (int i = 0; i < count; ++i) values[static_cast<std::size_t>(i)] = row[static_cast<std::size_t>(i) + 1];
    if (s != 0) return s;
    if (st.count >= 1 && !integer_value(row[0], id)) return IOS_LIST_SYNTAX;
    // an internal record that runs out before the list is full is an end of file; a slash ends the
    // list and leaves the rest as it was
    return st.ended || static_cast<std::size_t>(st.count) >= n ? 0 : IOS_EOF;
}

int read_row(int unit, int& id, std::span<double> values, int& count) {
    std::array<double, 16> row{};
    const std::size_t n = std::min(values.size(), row.size() - 1) + 1;
    // record by record as a list read from the unit goes, each record's values checked
    ListRead st;
    std::string rec;
    int s = 0;
    while (static_cast<std::size_t>(st.count) < n && !st.ended) {
        if ((s = unit_read(unit, rec)) != 0) break;
        const int before = st.count;
        const int r = list_read(rec, std::span<double>(row.data(), n), st);
        s = held(rec, r, std::span<const double>(row.data() + before, static_cast<std::size_t>(std::max(st.count - before, 0))));
        if (s != 0) break;
    }
    const int got = s == IOS_NOT_HELD ? 0 : st.count;
    count = got > 1 ? got - 1 : 0;
    for (int i = 0; i < count; ++i) values[static_cast<std::size_t>(i)] = row[static_cast<std::size_t>(i) + 1];
    if (s != 0) return s;
    if (got >= 1 && !integer_value(row[0], id)) return IOS_LIST_SYNTAX;
    // a slash ended the list before it was full: the rest keeps its values, as a list read does
    return 0;
}

int read_values(std::string_view text, std::span<double> values, int& count, std::string_view file,
                std::string_view record) {
    ListRead st;
    const int r = list_read(text, values, st);
    const int s = held(text, r, values.first(static_cast<std::size_t>(std::clamp(st.count, 0, static_cast<int>(values.size())))),
                       file, record);
    count = s == IOS_NOT_HELD ? 0 : st.count;
    return s;
}

bool first_number(std::string_view text, double& value) {
    std::array<double, 1> v{};
    ListRead st;
    if (list_read(text, v, st) != 0 || st.count < 1) return false;
    value = v[0];
    return true;
}

bool number_after(std::string_view line, std::string_view phrase, std::size_t skip, double& value) {
    const std::size_t p = line.find(phrase);
    if (p == std::string_view::npos) return false;
    const std::size_t from = p + phrase.size() + skip;
    if (from >= line.size()) return false;
    return first_number(line.substr(from), value);
}

namespace {
int held_count(double v) {
    if (std::isnan(v)) return 0;
    if (v > static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (v < static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return static_cast<int>(v);
}
}  // namespace

int rounded_count(double value) { return held_count(std::round(value)); }
int truncated_count(double value) { return held_count(std::trunc(value)); }

void error_lines(int unit, std::initializer_list<std::string> lines, std::string_view trailer, bool spaced,
                 bool open) {
    if (open) {
        unit_write(unit, "");
        unit_write(unit, "");
    }
    for (const auto& l : lines) unit_write(unit, "   " + l);
    if (spaced) {
        unit_write(unit, "");
        unit_write(unit, "");
    }
    unit_write(unit, "   " + std::string(trailer));
}

void pause() {
    int file = 0, result = 0, status = 0;
    std::array<int, 2> pair{0, 0};
    TEPUCON(file, result, pair, 1, status);
}

bool create_table(FArray<float>& table, int rows, int columns, std::string_view routine,
                  std::string_view message) {
    if (rows > max_table_rows) {
        ERRLIN(routine, "Table of " + std::to_string(rows) + " directions is beyond the limit of " +
                            std::to_string(max_table_rows), SEV_ERROR);
        return false;
    }
    try {
        table.resize(rows, columns);
    } catch (const std::bad_alloc&) {
        ERRLIN(routine, std::string(message) + " 1", SEV_ERROR);
        return false;
    }
    return true;
}

}  // namespace korpa

void READ5(std::span<float> arr, int istart, std::string_view name, int iunit, int iprt, int& ierr) {
    ierr = 0;
    const std::size_t n = arr.size();
    // the rows take the identifiers up to the next hundred, which starts the next record: 99 rows of
    // five values at most (more would be met as "wrong identifier", naming neither the count nor the limit)
    constexpr std::size_t limit = 5 * 99;
    if (n > limit) {
        std::string_view what = trimmed(name);
        PELERR("READ5", std::nullopt,
               fixed("Number of " + std::string(what.substr(0, 30)) + " on KORPA file: " + std::to_string(n) +
                         ", more than the limit of " + std::to_string(limit),
                     80),
               SEV_ERROR, iprt);
        ierr = -1;
        return;
    }
    int expected = istart + 1;
    for (std::size_t first = 0; first < n; first += 5, ++expected) {
        const std::size_t m = std::min<std::size_t>(5, n - first);
        std::array<double, 5> v{};
        int id = 0, count = 0;
        const int s = korpa::read_row(iunit, id, std::span<double>(v.data(), m), count);
        for (int i = 0; i < count; ++i) arr[first + static_cast<std::size_t>(i)] = static_cast<float>(v[static_cast<std::size_t>(i)]);
        std::string line;
        if (s == IOS_EOF) {
            std::string_view what = trimmed(name);
            line = "Unexpected end of KORPA-file encountered& reading " + std::string(what.substr(0, 30));
        } else if (s > 0) {
            line = "ERROR reading KORPA-file, IOSTAT: " + fmt::I(s, 5);
        } else if (id != expected) {
            line = "ERROR wrong identifier - Expected " + fmt::I(expected, 5) + " got " + fmt::I(id, 5);
        } else {
            continue;
        }
        PELERR("READ5", std::nullopt, fixed(line, 80), SEV_ERROR, iprt);
        ierr = -1;
        return;
    }
}

}  // namespace pelhor

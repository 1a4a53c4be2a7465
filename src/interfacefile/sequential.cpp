/*
 * Reads and writes results files in sequential form, as formatted lines or unformatted records.
 * read_sequential takes the next header from the look-ahead or the file, acts on declarations and
 * format records, and fills the record by the type of its group. When a long record is cut, the
 * state left in the entry's SequentialState lets continue_sequential deliver the rest. The write
 * functions produce the matching layout through Writer. Column width, block size and look-ahead
 * live in the file's entry, so the rest of a long record must be fetched before the next record is
 * read.
 */
#include "interfacefile/sequential.h"

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <vector>

#include "datafile/text_record.h"
#include "interfacefile/groups.h"
#include "interfacefile/layout.h"
#include "interfacefile/record_access.h"
#include "services/files.h"
#include "services/format.h"
#include "services/text.h"
#include "services/units.h"

namespace pelhor {

using fmt::I;

namespace {

// Characters of a TEXT or DATE line.
constexpr int TEXT_COLUMNS = 72;
// I/O status of a value beyond single precision in a formatted field.
constexpr int IOS_RANGE = 981;
// A blank name in the first eight columns or bytes marks a continuation of the record before it;
// the readers find the end of an uncounted record by the first name that is not blank.
const std::string BLANK_NAME(8, ' ');

bool formatted(const ResultsFileEntry& e) { return e.form == "FORMATTED  "; }
// Just a width of exactly 24 selects the wide layout; others, the 0 of a file without a format
// record included, mean 16 columns.
int columns(int width) { return width == 24 ? 24 : 16; }

// A direct-access selection gives nullptr just as an empty side does, so callers can use the
// result both as the entry and as the test for a sequential file.
ResultsFileEntry* sequential_entry(int n) {
    if (n < 1 || n > RESULTS_FILE_ENTRIES) return nullptr;
    auto& e = RESULTS_FILES().entries[static_cast<std::size_t>(n - 1)];
    return e.unit > 0 && (e.form == "FORMATTED  " || e.form == "UNFORMATTED") ? &e : nullptr;
}

// The type code (10b + c) a record of data group `name` is read or written by: its pointer table,
// else its predefined type; a name of neither counts as type 0 (reading) or 1 (writing).
int group_type(const std::string& name, bool writing, int* ind_out = nullptr) {
    // The lookup differs by direction because input and output groups have their own tables. A
    // group with record kind 3 and two references gives 32, which callers take apart again with /
    // 10 and % 10.
    int ind = 0, nref = 0, irec = 0, look = 0;
    if (writing) FDGO73(name, ind, nref, irec, look);
    else FDGI73(name, ind, nref, irec, look);
    if (ind_out) *ind_out = ind;
    if (look == 7331) return writing ? 1 : 0;
    return 10 * irec + nref;
}

bool starts_format(std::string_view name) { return name.substr(0, 6) == "FORMAT"; }

// Largest count a file can hold: every word takes at least one byte of it.
long long count_limit(const ResultsFileEntry& e) {
    // The limit keeps a damaged count from sizing a huge buffer or loop. When the size cannot be
    // found or is 0, INT_MAX is returned and the counts are practically unchecked.
    std::error_code ec;
    const std::string file(trimmed(unit_file_name(e.unit)));
    const auto size = file.empty() ? std::uintmax_t(0) : std::filesystem::file_size(file, ec);
    if (ec || size == 0) return INT_MAX;
    return static_cast<long long>(std::min<std::uintmax_t>(size, INT_MAX));
}

float real_at(const std::vector<std::byte>& b, std::size_t at) {
    float f = 0.0f;
    std::memcpy(&f, b.data() + at, 4);
    return f;
}

// Up to n values of a formatted line from column 9 in the fields of `width`. Returns 0, the
// conversion status, or IOS_RANGE when a value lay beyond single precision (kept at the largest).
int field_values(std::string_view line, int width, std::span<float> v, int n) {
    // With 16 columns the fields start at columns 9, 25, 41 and 57, with 24 at 9, 33, 57 and 81.
    // An unreadable field ends the line at once, while a value too large for a float is replaced
    // by the largest one of its sign and the rest is still read.
    const int w = columns(width), d = w == 24 ? 16 : 8;
    int status = 0;
    for (int k = 0; k < n; ++k) {
        double x = 0.0;
        if (!fmt::read_F(fmt::field(line, 9 + k * w, w), d, x)) return IOS_CONVERSION;
        if (std::fabs(x) > FLT_MAX) {
            status = IOS_RANGE;
            x = std::copysign(static_cast<double>(FLT_MAX), x);
        }
        v[static_cast<std::size_t>(k)] = static_cast<float>(x);
    }
    return status;
}

// A header line or record: the name, the formatted line as read, the four values.
struct Head {
    // For an unformatted file read_head fills the values too. For a formatted one it keeps just
    // the line, and v holds zeros until head_values is called, because the layout can depend on
    // the group named in the header.
    std::string name = BLANK_NAME;
    std::string line;
    std::array<float, 4> v{};
};

int read_head(ResultsFileEntry& e, Head& h) {
    if (formatted(e)) {
        const int st = unit_read(e.unit, h.line);
        if (st != 0) return st;
        h.name = fixed(std::string_view(h.line).substr(0, std::min<std::size_t>(8, h.line.size())), 8);
        return 0;
    }
    std::vector<std::byte> b;
    const int st = unit_read_unformatted(e.unit, b);
    if (st != 0) return st;
    // A header record is 8 bytes of name and four reals of 4 bytes, 24 in all; a shorter one
    // cannot be a header.
    if (b.size() < 24) return IOS_UNFORMATTED;
    h.name.assign(reinterpret_cast<const char*>(b.data()), 8);
    for (std::size_t k = 0; k < 4; ++k) h.v[k] = real_at(b, 8 + 4 * k);
    return 0;
}

// The values of a formatted header in the layout of `width` (a 24-column header that does not read
// is tried in 16 columns: declarations and text headers are always written so).
int head_values(const ResultsFileEntry& e, Head& h, int width) {
    if (!formatted(e)) return 0;
    int st = field_values(h.line, width, h.v, 4);
    if (st == IOS_CONVERSION && columns(width) == 24) st = field_values(h.line, 16, h.v, 4);
    return st;
}

// Reads one record of n reals (unformatted).
int read_reals(ResultsFileEntry& e, std::span<float> out, long long n) {
    std::vector<std::byte> b;
    const int st = unit_read_unformatted(e.unit, b);
    if (st != 0) return st;
    // A record longer than asked for is accepted and its tail dropped; a shorter one is refused
    // before any value is stored.
    if (static_cast<long long>(b.size()) < 4 * n) return IOS_UNFORMATTED;
    for (long long k = 0; k < n; ++k) out[static_cast<std::size_t>(k)] = real_at(b, static_cast<std::size_t>(4 * k));
    return 0;
}

// Reads n values from continuation lines of four (formatted, in `width`) into out. range: set when a
// value lay beyond single precision.
int read_lines_of_values(ResultsFileEntry& e, std::span<float> out, long long n, int width, bool& range) {
    std::string line;
    for (long long k = 0; k < n; k += 4) {
        const int st = unit_read(e.unit, line);
        if (st != 0) return st;
        // The last line may be partly filled: 10 values take three lines, with 4, 4 and 2 values.
        const int m = static_cast<int>(std::min(4LL, n - k));
        const int v = field_values(line, width, out.subspan(static_cast<std::size_t>(k)), m);
        // An out-of-range value does not stop the reading; the caller decides whether the flag is
        // an error, as for a declaration, or a message, as for data.
        if (v == IOS_RANGE) range = true;
        else if (v != 0) return v;
    }
    return 0;
}

// Reads one text line of `length` characters (formatted: after `indent` columns) and packs it into
// words. Returns the I/O status.
int read_text_line(ResultsFileEntry& e, int length, int indent, std::vector<std::int32_t>& packed) {
    std::string text;
    if (formatted(e)) {
        std::string line;
        const int st = unit_read(e.unit, line);
        if (st != 0) return st;
        text = fixed(fmt::field(line, indent + 1, length), static_cast<std::size_t>(length));
    } else {
        std::vector<std::byte> b;
        const int st = unit_read_unformatted(e.unit, b);
        if (st != 0) return st;
        if (static_cast<int>(b.size()) < length) return IOS_UNFORMATTED;
        text.assign(reinterpret_cast<const char*>(b.data()), static_cast<std::size_t>(length));
    }
    packed.assign(static_cast<std::size_t>(length / 4 + 2), 0);
    // An empty line still takes one word, in step with packed_words, which gives 1 for length 0. A
    // line of 72 characters gives 71 / 4 + 2 = 19 words there, and callers size their records by
    // that number.
    if (length == 0) {
        packed.assign(1, 1);
        return 0;
    }
    int nchar = 0, nw = 0;
    TXCV00(text, nchar, packed, nw, 1);
    packed.resize(static_cast<std::size_t>(std::max(nw, 1)));
    return 0;
}

// Words of a packed line of `length` characters.
long long packed_words(int length) { return length > 0 ? (length - 1) / 4 + 2 : 1; }

// Reading steps shared by a first read and its continuation. The object itself is short-lived:
// what must last between calls is reached through s_, a reference to the state in the file's
// entry, so a new Reader goes on where the last one stopped.
class Reader {
public:
    Reader(std::string_view routine, bool error_return, ResultsFileEntry& e)
        : routine_(routine), error_return_(error_return), e_(e), s_(e.seq) {}

    // The read error of the form, with the text of the I/O status.
    int failed(int status) {
        std::string text(72, ' ');
        IOSTXT(status, text);
        int ierr = 0;
        if (formatted(e_)) {
            ierr = -7326;
            toolkit_print("     Error reading formatted results file.");
            toolkit_print("     Fortran I/O Status value:" + I(status, 6) + (error_return_ ? " Unit" + I(e_.unit, 4) : ""));
        } else {
            ierr = -7327;
            toolkit_print("     Error reading unformatted results file.");
            toolkit_print("     Status" + I(status, 6) + " Unit" + I(e_.unit, 4) + " Record length" + I(e_.record_size, 8));
        }
        toolkit_print("     " + std::string(trimmed(text)));
        if (error_return_) toolkit_error_return(routine_, ierr);
        // After an error the position inside the record is unknown, so a later continue_sequential
        // must find nothing to continue and answer 7332.
        s_.continues = 0;
        s_.pending.clear();
        return ierr;
    }
    int end_of_data() {
        toolkit_print("     End of result file data.");
        return -7301;
    }
    // Holds one header that was read too far. The end of an uncounted record shows only when the
    // next named header has been read, and that header must then be handed to the next read
    // through take_ahead.
    void keep_ahead(const Head& h) {
        e_.lookahead = h.name;
        s_.ahead_line = h.line;
        s_.ahead = h.v;
    }
    bool take_ahead(Head& h) {
        // A blank name means that nothing is kept. select_side relies on this and drops the
        // look-ahead by blanking the name, without touching the line or the values.
        if (trimmed(e_.lookahead).empty()) return false;
        h.name = e_.lookahead;
        h.line = s_.ahead_line;
        h.v = s_.ahead;
        e_.lookahead.assign(8, ' ');
        return true;
    }
    void end_ahead() {
        // The end of the file met inside a record is turned into a header named ENDFILE, so the
        // finished record is returned first and the end of the data is reported by the next read.
        Head h;
        h.name = "ENDFILE ";
        h.line = "ENDFILE";
        keep_ahead(h);
    }

    // Counted words still to come (pending first, then lines or blocks) into out from word `got`,
    // while they fit in cap. Returns the I/O status.
    int counted(std::span<float> out, long long& got, long long cap, bool& range) {
        auto take_pending = [&] {
            // Words left over from the last block come first, as far as they fit. Formatted lines
            // are read whole or not at all, so leftovers arise from blocks.
            const auto n = static_cast<long long>(std::min<std::size_t>(s_.pending.size(), static_cast<std::size_t>(std::max(cap - got, 0LL))));
            std::copy_n(s_.pending.begin(), n, out.begin() + got);
            s_.pending.erase(s_.pending.begin(), s_.pending.begin() + n);
            got += n;
        };
        take_pending();
        std::vector<float> unit;
        // A new line or block is read only when the pending words are used up, which keeps the
        // words in order. Take 1500 words to come in blocks of 1024, with got 4 and cap 1000: the
        // first block is read, 996 words are delivered, 28 stay pending and remaining is 476.
        while (s_.remaining > 0 && s_.pending.empty() && got < cap) {
            long long n = 0;
            if (formatted(e_)) {
                n = std::min(4LL, s_.remaining);
                if (got + n > cap) break;
                unit.assign(4, 0.0f);
                const int st = read_lines_of_values(e_, unit, n, s_.width, range);
                if (st != 0) return st;
            } else if (e_.record_size > 0) {
                n = std::min<long long>(e_.record_size, s_.remaining);
                unit.assign(static_cast<std::size_t>(n), 0.0f);
                const int st = read_reals(e_, unit, n);
                if (st != 0) return st;
            } else {
                // without a record size the words come four at a time behind blank names
                if (got + 4 > cap) break;
                Head h;
                const int st = read_head(e_, h);
                if (st == IOS_EOF) {
                    end_ahead();
                    s_.remaining = 0;
                    break;
                }
                if (st != 0) return st;
                // A named header before the count is reached ends the record early. It is kept for
                // the next read, and remaining is cleared so that the caller does not offer a
                // continuation; read_record then corrects the length in word 1.
                if (h.name != BLANK_NAME) {
                    keep_ahead(h);
                    s_.remaining = 0;
                    break;
                }
                n = std::min(4LL, s_.remaining);
                unit.assign(h.v.begin(), h.v.end());
            }
            s_.remaining -= n;
            s_.pending.assign(unit.begin(), unit.begin() + n);
            take_pending();
        }
        return 0;
    }

    // Text lines from the next line on, packed into out from word `got` while they fit in cap.
    int text_lines(std::span<float> out, long long& got, long long cap) {
        std::vector<std::int32_t> packed;
        const long long nw = packed_words(s_.text_columns);
        // A text line goes out whole or stays in the file, since next_line counts lines and holds
        // no position within one.
        while (s_.next_line <= s_.lines && got + nw <= cap) {
            const int st = read_text_line(e_, s_.text_columns, s_.indent, packed);
            if (st != 0) return st;
            for (std::int32_t w : packed) out[static_cast<std::size_t>(got++)] = word_real(w);
            ++s_.next_line;
        }
        return 0;
    }

    // Blank-named lines of four values into out from word `got` while they fit in cap; a named line
    // becomes the look-ahead and ends the record (ended), so does the end of the file.
    int other_lines(std::span<float> out, long long& got, long long cap, bool& ended) {
        ended = false;
        // The loop asks for room for four words before it reads, because a line once taken from
        // the file could not be put back. It also ends when the room is used up; ended then stays
        // false, even if the record happened to stop there.
        while (got + 4 <= cap) {
            Head h;
            const int st = read_head(e_, h);
            if (st == IOS_EOF) {
                end_ahead();
                ended = true;
                return 0;
            }
            if (st != 0) return st;
            if (h.name != BLANK_NAME) {
                keep_ahead(h);
                ended = true;
                return 0;
            }
            const int v = head_values(e_, h, s_.width);
            if (v != 0 && v != IOS_RANGE) return v;
            // a formatted line carries as many values as it has fields; a record always four
            std::size_t fields = 4;
            if (formatted(e_)) {
                // The number of fields comes from the length of the line without its trailing
                // blanks: 40 characters leave 32 behind the name, which makes two fields of 16. A
                // partly filled field counts as a whole one.
                const auto used = static_cast<long long>(trimmed(h.line).size()) - 8;
                fields = static_cast<std::size_t>(std::clamp<long long>((used + columns(s_.width) - 1) / columns(s_.width), 0, 4));
            }
            for (std::size_t k = 0; k < fields; ++k) out[static_cast<std::size_t>(got++)] = h.v[k];
        }
        return 0;
    }

    std::string_view routine_;
    bool error_return_;
    ResultsFileEntry& e_;
    SequentialState& s_;
};

void too_long(const std::string& name, long long remaining, int lenrec, int& ierr) {
    ierr = -7304;
    toolkit_print("     Record is too long to fit in record array." + name + I(remaining, 10) + I(lenrec, 8));
}

}  // namespace

ResultsFileEntry* sequential_input() { return sequential_entry(RESULTS_FILES().IIN); }
ResultsFileEntry* sequential_output() { return sequential_entry(RESULTS_FILES().IOUT); }

namespace {
void read_record(std::string_view routine, bool error_return, std::string& idgr, int& nwr, std::span<float> record,
                 int& lenrec, int& ierr);
}  // namespace

void read_sequential(std::string_view routine, bool error_return, std::string& idgr, int& nwr, std::span<float> record,
                     int& lenrec, int& ierr) {
    // The record is read first and its references are checked afterwards, since the words they
    // stand in depend on the type of the group. Records cut with 7304 are checked as well, as far
    // as their reference words were delivered.
    read_record(routine, error_return, idgr, nwr, record, lenrec, ierr);
    ResultsFileEntry* ep = sequential_input();
    if (ep == nullptr || (ierr != 0 && ierr != 7304) || nwr < 1) return;
    // a reference sizes the pointer table it is entered in: one beyond what the file could number is
    // a damaged record, not a table of that many entries
    int ind = 0, nref = 0, irec = 0, look = 0;
    FDGI73(idgr, ind, nref, irec, look);
    // A group of unknown name is handled as a counted record with one reference, in word 2.
    if (look == 7331) {
        nref = 1;
        irec = 0;
    }
    // The floor of 1024 keeps small files from having valid references refused.
    const long long limit = std::max(count_limit(*ep), 1024LL);
    const auto at = reference_words(nref, irec);
    for (int r = 0; r < std::min(nref, 3); ++r) {
        const int w = at[static_cast<std::size_t>(r)];
        long long v = 0;
        if (w < 1 || w > nwr) continue;
        // The continuation state is cleared together with nwr, so that neither the words already
        // read nor the rest of the record can be used after the error.
        if (!stored_integer(record[static_cast<std::size_t>(w - 1)], v) || v > limit) {
            ep->seq.continues = 0;
            ep->seq.pending.clear();
            nwr = 0;
            ierr = Reader(routine, error_return, *ep).failed(IOS_CONVERSION);
            return;
        }
    }
}

namespace {
void read_record(std::string_view routine, bool error_return, std::string& idgr, int& nwr, std::span<float> record,
                 int& lenrec, int& ierr) {
    ierr = 0;
    nwr = 0;
    ResultsFileEntry* ep = sequential_input();
    if (ep == nullptr) {
        ierr = -7308;
        toolkit_print("     Impossible file type for operation. ");
        return toolkit_error_return(routine, ierr);
    }
    ResultsFileEntry& e = *ep;
    SequentialState& s = e.seq;
    Reader rd(routine, error_return, e);
    // A continuation that the caller did not finish is given up here; from now on the next header
    // decides what is read.
    s.continues = 0;
    s.remaining = 0;
    s.pending.clear();
    // cap is the smaller of lenrec and the real size of the array, and never negative, so a lenrec
    // larger than the span cannot lead to writing past it.
    const long long cap = std::clamp<long long>(std::min<long long>(lenrec, static_cast<long long>(record.size())), 0, INT_MAX);
    const long long limit = count_limit(e);
    auto put = [&](long long k, float v) {
        if (k < cap) record[static_cast<std::size_t>(k)] = v;
    };
    // The loop goes round for blank-named lines, declarations, block sizes and narrow format
    // records, which leave no record for the caller; other headers leave it by a return.
    for (;;) {
        Head h;
        if (!rd.take_ahead(h)) {
            const int st = read_head(e, h);
            if (st == IOS_EOF) {
                ierr = rd.end_of_data();
                return;
            }
            if (st != 0) {
                ierr = rd.failed(st);
                return;
            }
        }
        idgr = h.name;
        const std::string name = h.name;
        const std::string_view nm = trimmed(name);
        if (toolkit_print_switch() >= 2) toolkit_print("     " + std::string(routine) + ", IDGR: " + name);
        if (name == "ENDFILE ") {
            ierr = rd.end_of_data();
            return;
        }
        // Such a line belongs to no record being read, for instance the rest of a formatted long
        // record that was not fetched, and is passed over with a message.
        if (name == BLANK_NAME) {
            toolkit_print("     Unsupported data type ignored.");
            continue;
        }
        int ind = 0;
        const int type = group_type(name, false, &ind);
        const int irec = (type % 100) / 10, nref = type % 10;
        const bool text_group = irec == 4;
        // Text headers are written in 16 columns whatever the current width, so they are read that
        // way. A value beyond single precision is an error in a header, as lengths and counts are
        // taken from it.
        const int vst = head_values(e, h, text_group ? 16 : s.width);
        if (vst != 0) {
            ierr = rd.failed(vst);
            return;
        }
        if (toolkit_print_switch() >= 3) {
            std::string line = "     " + name;
            for (float v : h.v) line += fmt::E(v, 16, 8, 1);
            toolkit_print(line);
        }
        long long n = 0;
        const bool integral = stored_integer(h.v[0], n);
        const bool negative = integral ? n < 0 : h.v[0] < 0.0f;
        // a negative count starts a declaration; the first value of a type 2, 3 or 4 record is data,
        // so on a formatted file those groups keep it
        if (negative && !(formatted(e) && (irec == 2 || irec == 3 || irec == 4))) {
            // A count that is not a whole number becomes the largest value, so the limit test
            // below refuses it without a test of its own.
            const long long count = integral ? -n : LLONG_MAX;
            if (count > 1000 || count > limit) {
                ierr = rd.failed(IOS_CONVERSION);
                return;
            }
            std::vector<float> vals(static_cast<std::size_t>(std::max(count, 4LL)), 0.0f);
            // Declarations are written in 16 columns, so the values taken above with the current
            // width are read again from the kept line.
            if (formatted(e) && head_values(e, h, 16) != 0) {
                ierr = rd.failed(IOS_CONVERSION);
                return;
            }
            std::copy(h.v.begin(), h.v.end(), vals.begin());
            if (count >= 5) {
                bool range = false;
                const std::span<float> rest(vals.data() + 4, static_cast<std::size_t>(count - 4));
                const int st = formatted(e) ? read_lines_of_values(e, rest, count - 4, 16, range) : read_reals(e, rest, count - 4);
                if (st != 0 || range) {
                    ierr = rd.failed(st != 0 ? st : IOS_RANGE);
                    return;
                }
            }
            long long code = 0;
            std::array<long long, 3> ext{};
            bool sound = true;
            auto whole = [&](float v, long long& out) { sound = sound && stored_integer(v, out) && out >= INT_MIN && out <= INT_MAX; };
            // Short declarations carry no type code; it follows from the count. The values -2, 500
            // give code 1 with extent 500, and -3, 100, 50 give code 2 with extents 100 and 50.
            // From four values on the second one is the code: -4, 12, 100, 50 is code 12 with the
            // same extents.
            if (count <= 3) {
                code = count - 1;
                whole(vals[1], ext[0]);
                whole(vals[2], ext[1]);
            } else {
                whole(vals[1], code);
                whole(vals[2], ext[0]);
                whole(vals[3], ext[1]);
                if (count >= 5) whole(vals[4], ext[2]);
            }
            if (!sound || code < 0 || code > 999) {
                ierr = rd.failed(IOS_CONVERSION);
                return;
            }
            const long long c = code % 10;
            ResultsFileEntry* out = RESULTS_FILES().IOUT > 0 ? &RESULTS_FILES().entries[static_cast<std::size_t>(RESULTS_FILES().IOUT - 1)] : nullptr;
            // The condition says that the count exceeds the two leading values and the c extents,
            // so one more value follows, the field width. With code 12 and count 5 it stands at
            // index 4; a width of 24 turns the code into 212.
            if (-count < -2 - c) {
                long long w = 0;
                if (!stored_integer(vals[static_cast<std::size_t>(c + 2)], w) || w < 0 || w > 99) w = 0;
                if (out) out->seq.width = static_cast<int>(w);
                if (w == 24 && code < 200) code += 200;
            } else if (out) {
                out->seq.width = s.width;
            }
            const int ntab[3] = {static_cast<int>(ext[0]), static_cast<int>(ext[1]), static_cast<int>(ext[2])};
            int e2 = 0;
            // The declaration is entered in the toolkit's tables at once, so that group_type finds
            // the right type when the group's records come up later.
            PTAB73(name, ntab, static_cast<int>(code), e2);
            if (e2 < 0) {
                ierr = e2;
                return;
            }
            continue;
        }
        if (!negative) {
            if (nm == "IRECSIZE") {
                long long r = 0;
                // a block is only read as far as the count of its record needs
                if (!stored_integer(h.v[1], r) || r < 0 || r > INT_MAX) {
                    ierr = rd.failed(IOS_CONVERSION);
                    return;
                }
                // Used by counted from the next long record on, which is why this record must
                // stand before the blocks it describes.
                e.record_size = static_cast<int>(r);
                continue;
            }
            if (nm == "FORMAT16") {
                s.width = 16;
                continue;
            }
            if (nm == "FORMAT24") {
                s.width = 24;
                // Unlike a narrow format record, this one returns to the caller, with nwr 0 and
                // 7354; the new width is already in force for the next read.
                ierr = 7354;
                return;
            }
            // Other FORMAT names take the width from the first value, and the second one decides
            // what happens: up to 16 the reading goes on, 24 returns 7354. Any other second value
            // lets the record fall through to the handling of ordinary groups.
            if (starts_format(nm) && std::isfinite(h.v[0]) && std::isfinite(h.v[1])) {
                const double second = std::trunc(h.v[1]);
                const int first = static_cast<int>(std::clamp(std::trunc(static_cast<double>(h.v[0])), 0.0, 99.0));
                if (second <= 16.0) {
                    s.width = first;
                    continue;
                }
                if (second == 24.0) {
                    s.width = first;
                    ierr = 7354;
                    return;
                }
            }
            if (nm == "IEND" && integral) {
                // The first value tells the kind of end: 0, 2 and 4 end the file's data and 1 ends
                // one set of superelement results. Another value makes IEND an ordinary short
                // record of at most four words.
                if (n == 0 || n == 2 || n == 4) {
                    ierr = 7301;
                    if (toolkit_print_switch() >= 1) toolkit_print("     End of result file data.");
                    return;
                }
                if (n == 1) {
                    ierr = 7302;
                    if (toolkit_print_switch() >= 1) toolkit_print("     End of superelement results.");
                    return;
                }
                nwr = static_cast<int>(std::min({n, 4LL, cap}));
                for (int k = 0; k < nwr; ++k) record[static_cast<std::size_t>(k)] = h.v[static_cast<std::size_t>(k)];
                return;
            }
        }
        if (nm == "TEXT" || nm == "DATE") {
            long long lines = 0;
            // A line takes at least 72 bytes of the file, so more lines than the size divided by
            // 72 cannot be true.
            if (!stored_integer(h.v[2], lines) || lines < 0 || lines > limit / TEXT_COLUMNS) {
                ierr = rd.failed(IOS_CONVERSION);
                return;
            }
            if (cap < 5) return too_long(name, 5 + lines * packed_words(TEXT_COLUMNS), lenrec, ierr);
            for (std::size_t k = 0; k < 4; ++k) record[k + 1] = h.v[k];
            s.lines = static_cast<int>(lines);
            s.next_line = 1;
            s.text_columns = TEXT_COLUMNS;
            s.indent = 0;
            long long got = 5;
            const int st = rd.text_lines(record, got, cap);
            if (st != 0) {
                ierr = rd.failed(st);
                return;
            }
            // Word 1 gets the length of the whole record even when it is cut: three lines of 72
            // characters give 5 + 3 * 19 = 62. nwr tells how much of it was delivered.
            record[0] = static_cast<float>(5 + lines * packed_words(TEXT_COLUMNS));
            nwr = static_cast<int>(got);
            if (s.next_line <= s.lines) {
                s.continues = 2;
                ierr = 7304;
            }
            return;
        }
        if (nm == "BNWALO" || nm == "BEWALO1") {
            long long third = 0, fourth = 0;
            bool sound = stored_integer(h.v[2], third) && stored_integer(h.v[3], fourth) && third >= 0 && fourth >= 0 &&
                         third <= INT_MAX && fourth <= INT_MAX;
            // The length is worked out from the header's third and fourth values. With 10 and 3 a
            // BNWALO record has 11 * 3 + 5 = 38 words and a BEWALO1 record 34 * 3 + 6 = 108.
            const long long total = !sound ? -1 : (nm == "BNWALO" ? (third + 1) * fourth + 5 : (3 * third + 4) * fourth + 6);
            // the length the header gives must fit the record array and the file
            if (total < 5 || total > cap || total - 5 > limit) {
                ierr = rd.failed(IOS_CONVERSION);
                return;
            }
            record[0] = static_cast<float>(total);
            for (std::size_t k = 0; k < 4; ++k) record[k + 1] = h.v[k];
            const std::span<float> rest = record.subspan(5, static_cast<std::size_t>(total - 5));
            bool range = false;
            const int st = total == 5 ? 0
                           : formatted(e) ? read_lines_of_values(e, rest, total - 5, s.width, range)
                                          : read_reals(e, rest, total - 5);
            if (st != 0) {
                ierr = rd.failed(st);
                return;
            }
            nwr = static_cast<int>(total);
            return;
        }
        if (text_group) {
            // text groups with one reference: name line and lines behind a header of four words
            long long w3 = 0, w4 = 0;
            // Each of these two values packs a number of lines and a line length as 100 * lines +
            // length, so 372 means three lines of 72 characters. The bound of 199 allows at most
            // one name line.
            if (!stored_integer(h.v[2], w3) || !stored_integer(h.v[3], w4) || w3 < 0 || w4 < 0 || w3 > 199 ||
                w4 / 100 > limit / 8 || w3 % 100 > TEXT_RECORD_CHARACTERS || w4 % 100 > TEXT_RECORD_CHARACTERS) {
                ierr = rd.failed(IOS_CONVERSION);
                return;
            }
            if (cap < 4) return too_long(name, 4, lenrec, ierr);
            for (std::size_t k = 0; k < 4; ++k) record[k] = h.v[k];
            long long got = 4;
            const int name_length = static_cast<int>(w3 % 100), line_length = static_cast<int>(w4 % 100);
            // With 140 and 372 the total is 4 + 11 + 3 * 19 = 72 words: the header, a name line of
            // 40 characters and three lines of 72.
            const long long total = 4 + (w3 / 100) * packed_words(name_length) + (w4 / 100) * packed_words(line_length);
            s.indent = 8;
            if (w3 / 100 == 1) {
                s.text_columns = name_length;
                s.lines = 1;
                s.next_line = 1;
                const int st = rd.text_lines(record, got, cap);
                if (st != 0) {
                    ierr = rd.failed(st);
                    return;
                }
            }
            // Text groups are not continued in pieces: a record that does not fit ends in -7304
            // and not in 7304.
            if (total > cap) return too_long(name, total, lenrec, ierr);
            s.text_columns = line_length;
            s.lines = static_cast<int>(w4 / 100);
            s.next_line = 1;
            const int st = rd.text_lines(record, got, cap);
            if (st != 0) {
                ierr = rd.failed(st);
                return;
            }
            nwr = static_cast<int>(got);
            // The length in the file's header is replaced by the number of words the packed lines
            // really take; write_sequential puts a fixed 4 there.
            record[0] = static_cast<float>(got);
            return;
        }
        if (irec < 2) {
            // a counted record: the file carries words 1 ... NWR, NWR first
            if (!integral || n > limit + 4) {
                ierr = rd.failed(IOS_CONVERSION);
                return;
            }
            const long long head = std::min({n, 4LL, cap});
            for (long long k = 0; k < head; ++k) record[static_cast<std::size_t>(k)] = h.v[static_cast<std::size_t>(k)];
            nwr = static_cast<int>(head);
            if (n <= 4) return;
            if (cap < 4) return too_long(name, n, lenrec, ierr);
            s.remaining = n - 4;
            long long got = 4;
            bool range = false;
            // On a formatted file the room is cut to a multiple of four, for instance 1002 to
            // 1000, because a line of four values is not split between two calls.
            const int st = rd.counted(record, got, formatted(e) ? cap - cap % 4 : cap, range);
            if (st != 0) {
                ierr = rd.failed(st);
                return;
            }
            if (range) {
                toolkit_print("     Overflow or Underflow occurred when reading formatted results file.");
            }
            nwr = static_cast<int>(got);
            // Pending words count as unfinished too: the last block may have been read completely
            // although not all of it was delivered.
            if (s.remaining > 0 || !s.pending.empty()) {
                s.continues = 1;
                ierr = 7304;
            } else if (got < n) {
                // the words ended at a named record: the record is as long as what came
                record[0] = static_cast<float>(got);
            }
            (void)put;
            return;
        }
        // types 2, 3 and 5: the file carries words 2 ... NWR; the reader counts them
        if (cap < 5) return too_long(name, 5, lenrec, ierr);
        record[0] = 5.0f;
        for (std::size_t k = 0; k < 4; ++k) record[k + 1] = h.v[k];
        long long got = 5;
        bool ended = false;
        const int st = rd.other_lines(record, got, cap, ended);
        if (st != 0) {
            ierr = rd.failed(st);
            return;
        }
        record[0] = static_cast<float>(got);
        nwr = static_cast<int>(got);
        // The end shows only at the next named header, so a record that fills the array exactly is
        // also reported as cut. The continuation then finds no words and answers 7332, which
        // callers must accept as a normal end.
        if (!ended) {
            s.continues = 3;
            // lenrec tells the caller how many words were really delivered; word 1 holds that
            // number too, not the length of the whole record.
            lenrec = nwr;
            ierr = 7304;
        }
        (void)nref;
        return;
    }
}

}  // namespace

void continue_sequential(std::string_view idgr, int& nwr, std::span<float> record, int& lenrec, int& ierr) {
    ierr = 0;
    nwr = 0;
    ResultsFileEntry* ep = sequential_input();
    const std::string name = group_text(idgr);
    // Nothing was cut, or the last piece has been delivered. The kind of continuation left by
    // read_record is 1 for counted words, 2 for text lines and 3 for uncounted lines of four.
    if (ep == nullptr || ep->seq.continues == 0) {
        ierr = 7332;
        return;
    }
    ResultsFileEntry& e = *ep;
    SequentialState& s = e.seq;
    Reader rd("GREM73_R", true, e);
    const long long cap = std::clamp<long long>(std::min<long long>(lenrec, static_cast<long long>(record.size())), 0, INT_MAX);
    long long got = 0;
    if (s.continues == 2) {
        // At least one packed line must fit, or the call would deliver nothing while still
        // reporting that more follows.
        if (cap < packed_words(s.text_columns)) {
            too_long(name, s.lines - s.next_line + 1, lenrec, ierr);
            return toolkit_error_return("GREM73_R", ierr);
        }
        const int st = rd.text_lines(record, got, cap);
        if (st != 0) {
            ierr = rd.failed(st);
            return;
        }
        nwr = static_cast<int>(got);
        if (s.next_line <= s.lines) ierr = 7304;
        else s.continues = 0;
        return;
    }
    if (s.continues == 1) {
        const long long usable = formatted(e) ? cap - cap % 4 : cap;
        // Four words are the smallest unit of a formatted file, and the same minimum is asked of
        // an unformatted one.
        if (cap <= 3) {
            too_long(name, s.remaining + static_cast<long long>(s.pending.size()), lenrec, ierr);
            return toolkit_error_return("GREM73_R", ierr);
        }
        bool range = false;
        const int st = rd.counted(record, got, usable, range);
        if (st != 0) {
            ierr = rd.failed(st);
            return;
        }
        if (range) toolkit_print("     Overflow or Underflow occurred when reading formatted results file.");
        nwr = static_cast<int>(got);
        if (s.remaining > 0 || !s.pending.empty()) ierr = 7304;
        else s.continues = 0;
        return;
    }
    bool ended = false;
    const int st = rd.other_lines(record, got, cap, ended);
    if (st != 0) {
        ierr = rd.failed(st);
        return;
    }
    nwr = static_cast<int>(got);
    if (ended) {
        s.continues = 0;
        if (got == 0) ierr = 7332;
    } else {
        lenrec = nwr;
        // No words without an end means that the array had no room for four. This is reported as
        // 7332 and closes the continuation, so a caller that loops while it gets 7304 cannot run
        // on for ever.
        ierr = got == 0 ? 7332 : 7304;
        if (got == 0) s.continues = 0;
    }
}

// ---- writing ------------------------------------------------------------------------------------

namespace {

std::vector<std::byte> header_bytes(const std::string& name, std::span<const float> values) {
    // The buffer starts as zeros and missing values are written as 0, so a header or continuation
    // record has its full 24 bytes, the minimum read_head accepts.
    std::vector<std::byte> b(24, std::byte{0});
    const std::string n = fixed(name, 8);
    std::memcpy(b.data(), n.data(), 8);
    for (std::size_t k = 0; k < 4; ++k) {
        const float v = k < values.size() ? values[k] : 0.0f;
        std::memcpy(b.data() + 8 + 4 * k, &v, 4);
    }
    return b;
}

std::vector<std::byte> real_bytes(std::span<const float> values) {
    std::vector<std::byte> b(4 * values.size());
    if (!values.empty()) std::memcpy(b.data(), values.data(), b.size());
    return b;
}

// Collects the output steps for both forms. The first failing write is kept in status_ and the
// writes after it are skipped, so a caller can issue a whole record without testing in between,
// but must call finish at the end to learn of the failure.
class Writer {
public:
    explicit Writer(ResultsFileEntry& e) : e_(e), s_(e.seq) {}
    bool formatted_file() const { return formatted(e_); }

    std::string fields(std::span<const float> v, int width) const {
        const int w = columns(width), d = w == 24 ? 16 : 8;
        std::string s;
        for (float x : v) s += fmt::E(x, w, d, 1);
        return s;
    }
    // A formatted line; an I/O status is kept as the first failure.
    void line(const std::string& text) {
        if (status_ == 0) status_ = unit_write(e_.unit, text);
    }
    void bytes(const std::vector<std::byte>& b) {
        if (status_ == 0) status_ = unit_write_unformatted(e_.unit, b);
    }
    // Continuation lines (blank name) of values in `width`, four to a line.
    void value_lines(std::span<const float> v, int width) {
        // A call starts a new line. A piece that is not the last one must therefore hold a
        // multiple of four values, or a partly filled line stands inside the record, where the
        // reader expects four.
        for (std::size_t k = 0; k < v.size(); k += 4) line(std::string(8, ' ') + fields(v.subspan(k, std::min<std::size_t>(4, v.size() - k)), width));
    }
    // Continuation records of eight blanks and four reals, the last filled with zeros.
    void value_records(std::span<const float> v) {
        for (std::size_t k = 0; k < v.size(); k += 4) bytes(header_bytes(BLANK_NAME, v.subspan(k, std::min<std::size_t>(4, v.size() - k))));
    }
    // Blocks of the record size.
    void blocks(std::span<const float> v) {
        // The minimum of 1 keeps the loop advancing when no record size is set. A call starts a
        // new block, so pieces before the last one should fill whole blocks: the reader refuses a
        // block shorter than the record size while more words are due.
        const auto size = static_cast<std::size_t>(std::max(e_.record_size, 1));
        for (std::size_t k = 0; k < v.size(); k += size) bytes(real_bytes(v.subspan(k, std::min(size, v.size() - k))));
    }
    // Text lines packed from word `from` of v: `count` lines, each written in `length` characters
    // (formatted: after `indent` blanks).
    std::size_t text(std::span<const float> v, std::size_t from, long long count, int length, int indent) {
        std::size_t at = from;
        for (long long l = 0; l < count && at < v.size(); ++l) {
            std::vector<std::int32_t> words(std::min<std::size_t>(v.size() - at, 21));
            for (std::size_t k = 0; k < words.size(); ++k) words[k] = real_word(v[at + k]);
            std::string t(static_cast<std::size_t>(std::max(length, 0)), ' ');
            int nchar = 0, nw = 0;
            TXCV00(t, nchar, words, nw, 2);
            // A line advances by the words TXCV00 used, at least one, so the loop ends even on
            // words that hold no text. The position behind the last line is returned, and
            // write_sequential uses it to find the lines that follow a name line.
            at += static_cast<std::size_t>(std::max(nw, 1));
            if (formatted(e_)) line(std::string(static_cast<std::size_t>(indent), ' ') + t);
            else {
                std::vector<std::byte> b(t.size());
                std::memcpy(b.data(), t.data(), t.size());
                bytes(b);
            }
        }
        return at;
    }
    int finish(int& ierr) {
        // Without a failure ierr is left as it was, so a 7304 set earlier remains.
        if (status_ == 0) return 0;
        ierr = formatted(e_) ? -7316 : -7317;
        toolkit_print(formatted(e_) ? "     Error writing to formatted results file." : "     Error writing to unformatted results file.");
        toolkit_print("     Fortran I/O Status value:" + I(status_, 6));
        return ierr;
    }
    int status_ = 0;
    ResultsFileEntry& e_;
    SequentialState& s_;
};

// The sequential output, or nullptr with ierr -7308.
ResultsFileEntry* output_or_refused(int& ierr) {
    ResultsFileEntry* e = sequential_output();
    if (e == nullptr) {
        ierr = -7308;
        toolkit_print("     Impossible file type for operation. ");
    }
    return e;
}

bool special_counted(std::string_view nm) { return nm == "IRECSIZE" || nm == "IEND" || starts_format(nm); }

// A width of 24.16 becomes 24; infinite or undefined values become 0, which means 16 columns.
int truncated_width(float v) {
    if (!std::isfinite(v)) return 0;
    return static_cast<int>(std::clamp(std::trunc(static_cast<double>(v)), 0.0, 99.0));
}

}  // namespace

void write_sequential(std::string_view idgr, int nwr, std::span<const float> record, int& lenrec, int& ierr) {
    ierr = 0;
    ResultsFileEntry* ep = output_or_refused(ierr);
    if (ep == nullptr) return;
    ResultsFileEntry& e = *ep;
    Writer w(e);
    const std::string name = group_text(idgr);
    const std::string_view nm = trimmed(name);
    e.seq.current = name;
    const int type = group_type(name, true);
    const int irec = (type % 100) / 10, nref = type % 10;
    // nwr may be larger than the array that was given; the smaller number counts.
    const auto given = static_cast<std::size_t>(std::clamp<long long>(nwr, 0, static_cast<long long>(record.size())));
    const std::span<const float> words = record.first(given);
    if (special_counted(nm) || irec < 2) {
        std::size_t n = std::min<std::size_t>(given, static_cast<std::size_t>(std::max(lenrec, 0)));
        if (lenrec < nwr) {
            // The cut falls behind a full line of four: a lenrec of 1002 writes 1000 words and
            // returns 1000, and the caller goes on with word 1001 through write_sequential_piece.
            n -= n % 4;
            lenrec = static_cast<int>(n);
            ierr = 7304;
        }
        const auto part = words.first(n);
        if (w.formatted_file()) {
            if (columns(e.seq.width) == 24 || e.seq.width <= 16) {
                if (n < 5 && (nm == "IEND" || starts_format(nm))) {
                    std::string l = name;
                    // Eight blanks and a field of eight make up 16 columns, so these values read
                    // back in the ordinary 16-column layout.
                    for (float v : part) l += std::string(8, ' ') + fmt::F(v, 8, 2);
                    w.line(l);
                } else {
                    w.line(name + w.fields(part.first(std::min<std::size_t>(n, 4)), e.seq.width));
                    if (n > 4) w.value_lines(part.subspan(4), e.seq.width);
                }
            }
        } else {
            w.bytes(header_bytes(name, part.first(std::min<std::size_t>(n, 4))));
            if (n > 4 && !special_counted(nm)) {
                if (e.record_size <= 0) {
                    ierr = -7317;
                    toolkit_print("     Error writing to unformatted results file.");
                    toolkit_print("     Record size not set. IDGR: " + name);
                    return;
                }
                w.blocks(part.subspan(4));
            }
            if (nm == "IRECSIZE" && n >= 2) {
                long long r = 0;
                // The new size holds for the blocks written after this record, just as the reader
                // takes it over after reading it.
                if (stored_integer(part[1], r) && r >= 1 && r <= INT_MAX) e.record_size = static_cast<int>(r);
            }
        }
        // The width changes after the record itself has been written, so the format record still
        // stands in the old layout. With the values 2 and 24.16 the second one counts and the
        // width becomes 24.
        if (starts_format(nm) && n >= 1) e.seq.width = truncated_width(n >= 2 ? part[1] : part[0]);
    } else if (irec == 4) {
        if (nref == 0 && given >= 5) {
            // TEXT, DATE: words 2 to 5, then the lines
            const auto head = words.subspan(1, 4);
            if (w.formatted_file()) w.line(name + w.fields(head, 16));
            else w.bytes(header_bytes(name, head));
            long long lines = 0;
            if (stored_integer(words[3], lines)) w.text(words, 5, lines, TEXT_COLUMNS, 0);
        } else if (nref == 1 && given >= 4) {
            std::array<float, 4> head{4.0f, words[1], words[2], words[3]};
            if (w.formatted_file()) w.line(name + w.fields(head, 16));
            else w.bytes(header_bytes(name, head));
            long long w3 = 0, w4 = 0;
            if (stored_integer(words[2], w3) && stored_integer(words[3], w4) && w3 >= 0 && w4 >= 0) {
                std::size_t at = w.text(words, 4, w3 / 100, static_cast<int>(w3 % 100), 8);
                w.text(words, at, w4 / 100, static_cast<int>(w4 % 100), 8);
            }
        }
    } else {
        std::size_t n = std::min<std::size_t>(given, static_cast<std::size_t>(std::max(lenrec, 0)));
        if (lenrec < nwr) {
            // Word 1 is not written for these types, so the words behind it must fill whole lines.
            // With n 1000 the cut is at 4 * 249 + 1 = 997, which leaves words 2 to 997 on 249 full
            // lines.
            n = n >= 1 ? 4 * ((n - 1) / 4) + 1 : 0;
            lenrec = static_cast<int>(n);
            ierr = 7304;
        }
        const auto head = n > 1 ? words.subspan(1, std::min<std::size_t>(n - 1, 4)) : std::span<const float>();
        const auto rest = n > 5 ? words.subspan(5, n - 5) : std::span<const float>();
        if (w.formatted_file()) {
            w.line(name + w.fields(head, e.seq.width));
            w.value_lines(rest, e.seq.width);
        } else {
            w.bytes(header_bytes(name, head));
            w.value_records(rest);
        }
    }
    if (nm == "IEND") e.seq.current = BLANK_NAME;
    const int before = ierr;
    if (w.finish(ierr) == 0) ierr = before;
}

void write_sequential_piece(std::string_view idgr, int nwr, std::span<const float> record, int lenrec, int& ierr) {
    ierr = 0;
    ResultsFileEntry* ep = output_or_refused(ierr);
    if (ep == nullptr) return;
    ResultsFileEntry& e = *ep;
    Writer w(e);
    const std::string name = group_text(idgr);
    const std::string_view nm = trimmed(name);
    const int type = group_type(name, true);
    const int irec = (type % 100) / 10;
    const auto given = static_cast<std::size_t>(std::clamp<long long>(nwr, 0, static_cast<long long>(record.size())));
    std::size_t n = std::min<std::size_t>(given, static_cast<std::size_t>(std::max(lenrec, 0)));
    if (special_counted(nm) || irec < 2) {
        // A block size record consists of its header alone and can have no further piece.
        if (nm == "IRECSIZE") {
            ierr = -7339;
            toolkit_print("     Impossible data group type. IDGR: " + name);
            return;
        }
        if (n < given) {
            if (w.formatted_file()) n -= n % 4;
            ierr = 7304;
        }
        // No header is written here: the words continue the record begun by write_sequential, so
        // no other record may be written in between.
        if (w.formatted_file()) w.value_lines(record.first(n), e.seq.width);
        else w.blocks(record.first(n));
    } else if (irec == 4) {
        std::size_t at = 0;
        // The number of lines is not passed to a piece, so lines are unpacked one by one until the
        // words run out; a line must not be divided between two pieces.
        while (at < given) {
            const std::size_t next = w.text(record.first(given), at, 1, TEXT_COLUMNS, 0);
            if (next <= at) break;
            at = next;
        }
    } else {
        if (n < given) ierr = 7304;
        if (w.formatted_file()) w.value_lines(record.first(n), e.seq.width);
        else w.value_records(record.first(n));
    }
    const int before = ierr;
    if (w.finish(ierr) == 0) ierr = before;
}

void write_declaration(std::string_view idgr, std::span<const int> ntab, int itab, int& ierr) {
    ierr = 0;
    ResultsFileEntry* ep = sequential_output();
    if (ep == nullptr) {
        ierr = -7308;
        return;
    }
    ResultsFileEntry& e = *ep;
    const std::string name = group_text(idgr);
    const int a = std::max(itab / 100, 1);
    const int predefined = predefined_type(name);
    // a predefined group of single-length values needs no declaration
    if (predefined >= 0 && a < 2) return;
    // The predefined type takes precedence over the one in itab; just the hundreds digit of itab,
    // single or double length, is still used.
    const int b = predefined >= 0 ? predefined / 10 : (itab % 100) / 10;
    const int c = predefined >= 0 ? predefined % 10 : itab % 10;
    auto extent = [&](std::size_t k) { return k < ntab.size() ? static_cast<float>(ntab[k]) : 0.0f; };
    // The first value is a placeholder until the count is known. Type 12 with extents 100 and 50
    // gives -4, 12, 100, 50, and type 212 gives -5, 212, 100, 50, 24.16.
    std::vector<float> vals{0.0f, static_cast<float>(a == 2 ? 100 * a + 10 * b + c : 10 * b + c)};
    if (c == 0) vals.push_back(a == 2 ? 24.16f : extent(0));
    for (int k = 0; k < c; ++k) vals.push_back(extent(static_cast<std::size_t>(k)));
    if (a == 2 && c > 0) vals.push_back(24.16f);
    // At least four values are written, so the reader finds the type code in the second one and
    // does not derive it from the count.
    if (vals.size() < 4) vals.resize(4, 0.0f);
    vals[0] = -static_cast<float>(vals.size());
    Writer w(e);
    if (w.formatted_file()) {
        w.line(name + w.fields(std::span<const float>(vals).first(4), 16));
        w.value_lines(std::span<const float>(vals).subspan(4), 16);
    } else {
        w.bytes(header_bytes(name, std::span<const float>(vals).first(4)));
        // The values beyond the fourth go out as one record, as read_record expects them.
        if (vals.size() > 4) w.bytes(real_bytes(std::span<const float>(vals).subspan(4)));
    }
    if (w.finish(ierr) != 0) return;
    if (toolkit_print_switch() >= 2)
        toolkit_print("     Pointer table information stored. IDGR: " + name + I(itab, 8) + I(extent(0), 8) + I(extent(1), 8) +
                      I(extent(2), 8));
    if (a == 2) {
        const float format24[2] = {2.0f, 24.16f};
        int lenrec = 2;
        // The format record must follow the declaration: it switches this file's width to 24
        // through write_sequential, and a reader meets it before the group's records.
        write_sequential("FORMAT24", 2, format24, lenrec, ierr);
    }
}

}  // namespace pelhor

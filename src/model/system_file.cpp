/*
 * Reads a mooring system file into MOORING_DAT and the counts of SYSDIM. read_mooring_system
 * fetches identifier lines and hands each data group to a Reader method, which fetches the group's
 * lines, decodes their items and stores them, scaled where needed. fetch leaves in last_fetch what
 * the squeezed line no longer shows, and decode uses it when it gets that same line, so a decode
 * belongs right after its fetch. Line groups must come before a tabulated characteristic, whose
 * tables are stored under the line that uses it. After the loop the breaking loads of lines and
 * segments are completed from each other.
 */
#include "model/system_file.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <vector>

#include "dialogue/lines.h"
#include "dialogue/parsing.h"
#include "dialogue/questions.h"
#include "dialogue/switches.h"
#include "model/error_reporter.h"
#include "model/report.h"
#include "model/system_data.h"
#include "numerics/geometry.h"
#include "services/files.h"
#include "services/format.h"
#include "services/items.h"
#include "services/units.h"

namespace pelhor {

namespace {

constexpr int kLineLength = 80;
// A thruster row is read whole, as long as a record may be.
constexpr int kLongestLine = static_cast<int>(IOS_LONGEST_RECORD);
constexpr int kMaxWords = 12;
// 180/pi, used as a divisor: 90 degrees become 90 / 57.295776 = 1.5708 rad.
constexpr float kDegPerRad = 57.295776f;
// The largest unit factor of the data files (kN to N): every real item must fit a float after it.
constexpr double kLargestFactor = 1000.0;

void say(int unit, std::string_view text) { unit_write(unit, text); }
void blank(int unit) { unit_write(unit, ""); }

using datafile::fetch;
using datafile::pause;
using datafile::trimmed;

// More items than any data line holds.
constexpr std::size_t kMostItems = 64;

// The line fetched last from a data file, and how many of its items start within its 80 columns: what
// the squeezed line no longer shows. The decoder takes the count only for that very line of that unit.
struct LastFetch {
    // 0 while no line is held; fetch sets it back to 0 after a failed read.
    int unit = 0;
    std::string line;
    std::size_t within = 0;
};
LastFetch last_fetch;

// The words of a data line (any length) at blanks, tabs and commas.
std::vector<std::string> split_words(std::string_view line, int most) {
    // A negative limit would turn into a huge unsigned count, so it is raised to 0 first.
    std::vector<std::string> words = data_items(line, static_cast<std::size_t>(std::max(most, 0)));
    for (auto& w : words) w = trimmed(w);
    return words;
}

}  // namespace

namespace datafile {

// Returns the status of REALIN: 0 with a squeezed data line, -1 at the end of the file, below -1
// when the line cannot be read. A read error is reported here, the end of the file is not, so the
// caller words that message itself.
int fetch(int unit, std::string& line, int msg_unit, std::string_view file_kind) {
    // REALIN pads to at least the size the line has on entry, so resetting to 80 blanks keeps one
    // long line from raising the width of the next.
    line.assign(kLineLength, ' ');
    int status = 0;
    // The lines are 80-column records read whole: a number is read wherever it stands (a row written
    // by %.18e runs far past column 80), a word beyond column 80 starts a remark; how many items start
    // within the columns is kept for the decoder, which passes over a number beyond them after the
    // line's items.
    REALIN(unit, line, status, [](std::string_view l) {
        // Runs on the raw line, because squeezing moves the items away from their columns. REALIN
        // takes a plain function pointer, so the lambda cannot capture and leaves its count in
        // last_fetch; the count of a line REALIN skips is overwritten by the next one.
        last_fetch.within = data_items(items_within(l, kLineLength), kMostItems).size();
        return numbers_within(l, kLineLength);
    });
    last_fetch.unit = status == 0 ? unit : 0;
    last_fetch.line = line;
    // a line that cannot be read ends the group's read: without its reason the reader's own message
    // ("No thruster data found in file") would name the wrong thing
    if (status < -1) {
        const int iostat = -status;
        blank(msg_unit);
        say(msg_unit, " " + line_named(unit_line_at(unit), unit, file_kind) + " cannot be read: " +
                          line_read_failure(iostat));
    }
    return status;
}

// TEPUCON is called for its effect alone: the variables passed to it are local and dropped.
void pause() {
    int file = 0, result = 0, status = 0;
    std::array<int, 2> pair{0, 0};
    TEPUCON(file, result, pair, 1, status);
}

std::string trimmed(std::string_view s) {
    // Strips blanks and null characters from the end only; leading ones stay, and a text of
    // nothing else becomes empty.
    std::size_t n = s.size();
    while (n > 0 && (s[n - 1] == ' ' || s[n - 1] == '\0')) --n;
    return std::string(s.substr(0, n));
}

std::string line_named(long line, int unit, std::string_view file_kind) {
    return "Line " + std::to_string(line) + " of " + std::string(file_kind) + " " + unit_file_leaf(unit);
}

// Accepts a value within rounding distance of a whole number and stores that number in whole,
// which stays untouched on false. For 3 the tolerance is 4 * 2.2E-16 * 3, about 2.7E-15, so
// 2.9999999999999996 gives 3, while 1.5 is refused.
bool whole_number(double value, int& whole) {
    const double nearest = std::nearbyint(value);
    // Tested before the cast, because converting a double outside the int range is undefined.
    if (!integer_answer_fits(nearest)) return false;
    // a few rounding steps of the value, not a fraction anyone writes
    if (std::abs(value - nearest) > 4.0 * std::numeric_limits<double>::epsilon() * std::max(1.0, std::abs(nearest)))
        return false;
    whole = static_cast<int>(nearest);
    return true;
}

}  // namespace datafile

std::vector<std::string> datafile::items(std::string_view line, int most) { return split_words(line, most); }

// Empty when decimal_comma finds nothing. With item 2 and the text 12,5 the message names 12 and 5
// as the two items and proposes 12.5.
std::string datafile::comma_fault(std::string_view line) {
    std::size_t item = 0;
    std::string text;
    if (!decimal_comma(line, item, text)) return {};
    const std::size_t comma = text.find(',');
    return "item " + std::to_string(item) + ": the value " + text + " is two items, " + text.substr(0, comma) +
           " and " + text.substr(comma + 1) + ", where the line's other items are set apart by blanks: a decimal " +
           "comma? (write " + text.substr(0, comma) + "." + text.substr(comma + 1) + ")";
}

// The count stops at `most`, so a result equal to it can also mean more items; buoy_group passes 6
// to tell five items from a surplus.
int count_items(std::string_view line, int most) {
    return static_cast<int>(split_words(line, most).size());
}

bool identifier_matches(int split, std::string_view line, std::string_view identifier, int significant) {
    // Cut or padded to exactly `significant` characters, so a short line is compared with blanks
    // behind it.
    std::string head(line.substr(0, std::min<std::size_t>(line.size(), static_cast<std::size_t>(significant))));
    head.resize(static_cast<std::size_t>(significant), ' ');
    std::string id(identifier);
    int nh = significant;
    int ni = static_cast<int>(id.size());
    int identical = 0;
    TEPUIDC(split, head, nh, id, ni, identical);
    return identical == 1;
}

namespace {

// The longest number word the number decoder takes.
constexpr std::size_t kLongestNumber = 50;

// Why a number item cannot be taken, empty when it can; its value and, for an integer item, its whole
// number in value and whole.
std::string item_fault(const std::string& word, char type, double& value, int& whole) {
    const std::string shown = word.size() > 60 ? word.substr(0, 57) + "..." : word;
    if (word.empty()) return "the item is empty (nothing between two commas)";
    if (word.size() > kLongestNumber) return "the value " + shown + " has more than 50 characters";
    // the number forms of every data file reader: an exponent is a whole number (1E5.5 is no number)
    if (!parse_real(word, value)) return "the value " + shown + " is not a number";
    // whole_number fails for two reasons; the range test that follows decides which message fits.
    if (type == 'I' && !datafile::whole_number(value, whole)) {
        if (!integer_answer_fits(value)) return "the value " + shown + " lies outside the integer range";
        return "the value " + shown + " is not a whole number";
    }
    // A float reaches about 3.4E38, so dividing by the factor 1000 gives the limit 3.4E35 of the
    // message. Without this test the narrowing to float after a kN to N conversion could overflow.
    if (!fits_single(value, kLargestFactor)) return "the value " + shown + " is larger in size than 3.4E35";
    return {};
}

// DECVAL, naming the file (of the kind given) and the line of each item that cannot be read when
// `source` is the unit the line was read from (0: no file named).
// within: how many of the line's items start within its 80 columns (a number after the line's items is
// refused there and passed over beyond them).
void decode_line(std::string_view line, int line_length, int inderr, int msg_unit, int source,
                 std::string_view file_kind, int n, std::string_view types, std::span<const double> ranges,
                 std::span<double> real_values, std::span<int> integer_values, std::span<std::string> text_values,
                 int text_length, int& status, std::size_t within = kMostItems) {
    // The items are gone through twice: the first loop checks and converts, the second stores, so
    // a refused line leaves the caller's values as they were. status is written only for a refused
    // line (-1) or a blank or quoted one (1), so the caller sets it to 0 beforehand. Working on a
    // copy keeps the original text for the error report.
    std::string work(line.substr(0, std::min<std::size_t>(line.size(), static_cast<std::size_t>(std::clamp(
                                                                             line_length, 0, kLongestLine)))));
    work.resize(std::max<std::size_t>(work.size(), kLineLength), ' ');
    std::vector<std::string> faults;  // the items that cannot be read, each with its reason
    // a decimal comma parts one number into two items, and every item after it shifts
    if (std::string fault = datafile::comma_fault(work); !fault.empty()) faults.push_back(std::move(fault));
    int nn = static_cast<int>(work.size()), sig = 0;
    TEPUCMP(work, nn, sig);
    const char first = work[0];
    if (first == '\'' || first == ' ') {
        // 1 tells a line without data from a faulty one; datafile::decode folds it into -1.
        status = 1;
        return;
    }
    n = std::clamp(n, 0, kMaxWords);
    // one word more than the items, to see what follows them
    std::vector<std::string> words = split_words(work, kMaxWords + 1);
    // A number after the line's items would be lost without a word: it is a decimal comma, or the
    // items of another layout. A word that is no number there is a remark, and passed over.
    if (static_cast<int>(words.size()) > n) {
        const std::string& extra = words[static_cast<std::size_t>(n)];
        double value = 0.0;
        // Passed over when a decimal comma was found, as that already explains a surplus item.
        // With two items wanted, 1.5 2.0 7 is refused for its third item, while 1.5 2.0 anchor
        // passes. So does the 7 if it starts beyond column 80: within is then 2, and 2 < 2 fails.
        if (faults.empty() && static_cast<std::size_t>(n) < within && parse_real(extra, value))
            faults.push_back("item " + std::to_string(n + 1) + ": the value " + extra + " is a number after the " +
                             std::to_string(n) + (n == 1 ? " item" : " items") + " the line holds");
    }
    while (static_cast<int>(words.size()) < n) words.emplace_back("/");

    bool error = first == '@' || !faults.empty();  // an @-command has no place in a data file
    // With the switch off no range is tested here, which is why the group readers check again the
    // numbers that index tables.
    const bool range_check = TEPUGSW(SW_RANGE) != 0;
    // Converted values wait here until the whole line has passed.
    std::vector<double> reals(static_cast<std::size_t>(n), 0.0);
    std::vector<int> ints(static_cast<std::size_t>(n), 0);
    // every item is examined (each out-of-range one is reported) before the error is acted on
    for (int i = 0; i < n; ++i) {
        const std::string& w = words[static_cast<std::size_t>(i)];
        const auto k = static_cast<std::size_t>(i);
        // An item past the end of the type string counts as real.
        const char type = i < static_cast<int>(types.size()) ? types[k] : 'R';
        if (type == 'C') continue;
        double value = 0;
        if (w == "/") {
            // an item left out keeps its preset, which must pass the range test a written one does:
            // the file written from what was read must read back
            if (type == 'I') {
                if (k >= integer_values.size()) continue;
                value = integer_values[k];
            } else {
                if (k >= real_values.size()) continue;
                value = real_values[k];
            }
        } else {
            // a number is read whole, however long its word (a value of numpy's %.18e has 24
            // characters); a whole-number item written with a fraction is refused, not cut to a whole
            // number (1.5 was read as 1); a real that does not fit a single-precision value after its
            // unit conversion is refused
            int whole = 0;
            if (std::string fault = item_fault(w, type, value, whole); !fault.empty()) {
                faults.push_back("item " + std::to_string(i + 1) + ": " + fault);
                error = true;
                continue;
            }
            reals[k] = value;
            ints[k] = whole;
        }
        // Ranges come in pairs, low then high: the second item (i = 1) uses elements 2 and 3. An
        // item without a pair goes untested, so an empty span turns the test off for the whole
        // line.
        if (!range_check || 2 * i + 1 >= static_cast<int>(ranges.size())) continue;
        const double lo = ranges[static_cast<std::size_t>(2 * i)];
        const double hi = ranges[static_cast<std::size_t>(2 * i + 1)];
        if (value < lo || value > hi) {
            say(msg_unit, " ** WARNING ** ");
            say(msg_unit, " Valid range of parameter" + fmt::I(i + 1, 3) + " is (" + fmt::G(lo, 15, 6) + " ," +
                              fmt::G(hi, 15, 6) + " )");
            error = true;
        }
    }
    if (error) {
        status = -1;
        blank(msg_unit);
        say(msg_unit, "  *** Error in decoding. INDERR =" + fmt::I(inderr, 6) + " ***");
        blank(msg_unit);
        say(msg_unit, "      The string looks like this :");
        say(msg_unit, " " + std::string(line.substr(0, std::min<std::size_t>(line.size(), 78))));
        // Source 0, as DECVAL passes it, gives no line to name, and the faults are then printed
        // without file and line.
        const long at = source > 0 ? unit_line_read(source) : 0;
        for (std::string& fault : faults) {
            if (at > 0) {
                say(msg_unit, " " + datafile::line_named(at, source, file_kind) + ", " + fault);
            } else {
                // Each fault text begins with the word item in lower case, which starts the
                // sentence here.
                fault[0] = 'I';
                say(msg_unit, " " + fault);
            }
        }
        return;
    }
    for (int i = 0; i < n; ++i) {
        const std::string& w = words[static_cast<std::size_t>(i)];
        const char type = i < static_cast<int>(types.size()) ? types[static_cast<std::size_t>(i)] : 'R';
        // The slash also stands for items missing at the end of the line, so both kinds keep the
        // caller's preset.
        if (w == "/") continue;
        const auto k = static_cast<std::size_t>(i);
        if (type == 'C') {
            if (k < text_values.size()) {
                // Text is cut or padded to exactly text_length characters.
                std::string t = w.substr(0, static_cast<std::size_t>(std::max(text_length, 0)));
                t.resize(static_cast<std::size_t>(std::max(text_length, 0)), ' ');
                text_values[k] = t;
            }
        } else if (type == 'I') {
            // Values are stored by item position, not counted within their type: with types IR the
            // real goes to real_values[1], and real_values[0] is left alone.
            if (k < integer_values.size()) integer_values[k] = ints[k];
        } else {
            if (k < real_values.size()) real_values[k] = reals[k];
        }
    }
}

}  // namespace

// Decodes without a file to name and without a fetch behind it, so a number after the line's items
// is refused whatever its column.
void DECVAL(std::string_view line, int line_length, int inderr, int msg_unit, int n, std::string_view types,
            std::span<const double> ranges, std::span<double> real_values, std::span<int> integer_values,
            std::span<std::string> text_values, int text_length, int& status) {
    decode_line(line, line_length, inderr, msg_unit, 0, {}, n, types, ranges, real_values, integer_values, text_values,
                text_length, status);
}

int datafile::decode(int unit, const std::string& line, int inderr, int msg_unit, std::string_view types,
                     std::span<const double> ranges, Values& d, std::string_view file_kind) {
    int status = 0;
    // the whole line however long: a line cut at a column would read a number cut in two as another value
    const bool fetched = unit == last_fetch.unit && line == last_fetch.line;
    // The type string sets the number of items, and text items are 16 characters wide.
    decode_line(line, static_cast<int>(line.size()), inderr, msg_unit, unit, file_kind, static_cast<int>(types.size()),
                types, ranges, d.r, d.i, d.c, 16, status, fetched ? last_fetch.within : kMostItems);
    // A blank or quoted line is no data either, so callers need to test just for nonzero.
    return status == 1 ? -1 : status;
}

// The braced list lives until the call ends, long enough for the span made from it.
int datafile::decode(int unit, const std::string& line, int inderr, int msg_unit, std::string_view types,
                     std::initializer_list<double> ranges, Values& d, std::string_view file_kind) {
    return decode(unit, line, inderr, msg_unit, types, std::span<const double>(ranges.begin(), ranges.size()), d,
                  file_kind);
}

namespace {

using Decoded = datafile::Values;
using datafile::decode;

// Reads one data group per call, starting behind its identifier line. The group methods share the
// line buffer and return 0, or a negative status that ends the whole read. Their argument k is the
// group's place in the file, not the number given in it.
struct Reader {
    int in;
    int msg;
    MooringDat& m;
    // Last segment slot taken. Slots are handed out in increasing order across the
    // characteristics, so the next one is segments_used + 1.
    int segments_used = 0;
    // Largest element total met so far in one characteristic, passed on to SYSDIM.max_elements.
    int largest_elements = 0;
    std::string line = std::string(80, ' ');

    void vessel_failure(const Decoded& d) {
        blank(msg);
        say(msg, "     Error in reading VESSEL POSITION DATA");
        say(msg, "     X1VES = " + fmt::G(d.r[0], 10, 6) + " (m)");
        say(msg, "     X2VES = " + fmt::G(d.r[1], 10, 6) + " (m)");
        say(msg, "     X3VES = " + fmt::G(d.r[2], 10, 6) + " (m)");
        say(msg, "     X6VES  = " + fmt::G(d.r[3], 10, 6) + " (deg)");
        pause();
    }

    int vessel_group(FilePosition& pos, std::string& description) {
        Decoded d;
        if (fetch(in, line, msg) != 0) {
            vessel_failure(d);
            return -1;
        }
        // Squeezed by REALIN like other data lines, and kept to its first 72 characters.
        description = line.substr(0, 72);
        // The decode runs only after a successful fetch; the other groups chain the two in the
        // same way.
        if (fetch(in, line, msg) != 0 ||
            decode(in, line, 1, msg, "RRRR", {-1e4, 1e4, -1e4, 1e4, -1e4, 1e4, -1e4, 1e4}, d) != 0) {
            vessel_failure(d);
            return -1;
        }
        // The position is changed only once its four items are accepted; the description is
        // already set by then.
        pos.x1 = static_cast<float>(d.r[0]);
        pos.x2 = static_cast<float>(d.r[1]);
        pos.x3 = static_cast<float>(d.r[2]);
        pos.heading = DEGRAD(static_cast<float>(d.r[3]));
        return 0;
    }

    // Returns -1 so that a caller can report and leave in one statement.
    int line_failure(int k) {
        blank(msg);
        say(msg, "  Error in reading LINE DATA");
        say(msg, "  IGROUP =" + fmt::I(k, 6));
        blank(msg);
        pause();
        return -1;
    }

    int line_group(int k) {
        Decoded d;
        if (k > MAX_LINES) return line_failure(k);
        if (fetch(in, line, msg) != 0 ||
            decode(in, line, 1, msg, "IIIII", {1, MAX_LINES, 1, MAX_CHARACTERISTICS, 1, 3, 0, 1, 0, 1}, d) != 0)
            return line_failure(k);
        const int iline = d.i[0];
        // the table capacities hold whatever the range switch says
        if (iline < 1 || iline > MAX_LINES || d.i[1] < 1 || d.i[1] > MAX_CHARACTERISTICS) return line_failure(k);
        // Records are stored under the line number, so a repeated number would overwrite the
        // earlier line.
        for (int e = 1; e < k; ++e) {
            if (m.line_list(e) == iline) {
                blank(msg);
                say(msg, "     LINE NUMBER = " + fmt::I(iline, 4) + " GIVEN MORE THAN ONCE");
                return line_failure(k);
            }
        }
        m.line_list(k) = iline;
        m.lichar(iline) = d.i[1];
        m.inilin(iline) = d.i[2];
        m.iwirun(iline) = d.i[3];
        m.intact(iline) = d.i[4];
        m.inireq(iline) = 1;
        // Stays 0 until table_path fills the line's tables from the file.
        m.ilcset(iline) = 0;

        if (fetch(in, line, msg) != 0) return line_failure(k);
        // Two or three items decide the type string, and with it whether a breaking load is read.
        // Counting stops at 3, and a fourth number is then refused by the decoder.
        const int items = count_items(line, 3);
        if (items < 2) return line_failure(k);
        Decoded p;
        const std::string types = items == 3 ? "RRR" : "RR";
        if (decode(in, line, 2, msg, types, {-1e6, 1e6, -1e6, 1e6, -1e12, 1e12}, p) != 0) return line_failure(k);
        m.tpx1(iline) = static_cast<float>(p.r[0]);
        m.tpx2(iline) = static_cast<float>(p.r[1]);
        // kN become N. Later steps take 0 as not given: table_path and the completion at the end
        // of read_mooring_system both test for it.
        m.brklin(iline) = static_cast<float>(1000.0 * p.r[2]);
        if (items == 3) {
            blank(msg);
            say(msg, "  * WARNING *");
            say(msg, "  Breaking load is given for line" + fmt::I(iline, 3));
            say(msg, "  Breaking load should be given with line  characteristic data");
            pause();
        }

        if (fetch(in, line, msg) != 0) return line_failure(k);
        Decoded s;
        const int mode = m.inilin(iline);
        if (mode == 3) {
            // Presets for items left out: a line holding just 5 gives 5, 881.8 and 0.
            s.r = {0, 881.8, 0};
            if (decode(in, line, 5, msg, "RRR", {-1e9, 1e9, -1e9, 1e9, -1e9, 1e9}, s) != 0) return line_failure(k);
            m.x1ganc(iline) = static_cast<float>(s.r[0]);
            m.x2ganc(iline) = static_cast<float>(s.r[1]);
            m.xwinch(iline) = static_cast<float>(s.r[2]);
        } else if (mode == 2) {
            s.r = {0, 881.8, 0};
            if (decode(in, line, 4, msg, "RRR", {-360, 360, -1e12, 1e12, -1e6, 1e6}, s) != 0) return line_failure(k);
            // The angle is in degrees on the file and in radians in the table. xhor is taken over
            // unscaled, unlike the tension of the last branch.
            m.alfa(iline) = static_cast<float>(s.r[0]) / kDegPerRad;
            m.xhor(iline) = static_cast<float>(s.r[1]);
            m.xwinch(iline) = static_cast<float>(s.r[2]);
        } else {
            // Reached for inilin 1 and, with range checking off, for values outside 1 to 3 too.
            // The tension is in kN on the file, so the preset 800 is stored as 800000 N.
            s.r = {0, 800, 0};
            if (decode(in, line, 3, msg, "RRR", {-360, 360, -1e12, 1e12, -1e6, 1e6}, s) != 0) return line_failure(k);
            m.alfa(iline) = static_cast<float>(s.r[0]) / kDegPerRad;
            m.tens(iline) = static_cast<float>(1000.0 * s.r[1]);
            m.xwinch(iline) = static_cast<float>(s.r[2]);
        }
        return 0;
    }

    int char_failure(int k) {
        blank(msg);
        say(msg, "  Error in reading LINE CHARACTERISTIC DATA");
        say(msg, "  ILCHAR =" + fmt::I(k, 6));
        blank(msg);
        pause();
        return -1;
    }

    // Every segment place is taken: the refusal names the limit, which tables share with segments.
    int segments_full(int k) {
        blank(msg);
        say(msg, "  All " + std::to_string(MAX_SEGMENTS) +
                     " segment places are in use (a tabulated characteristic takes one)");
        return char_failure(k);
    }

    // Reads the two lines common to both kinds of characteristic, its number and its layout, then
    // leaves the rest to segment_path or table_path. The numbers must run 1, 2, 3 and so on,
    // because the count of groups becomes chars_read.
    int REMI3(int k) {
        Decoded d;
        // An invalid preset: a slash in place of the number is refused, by the range test or by
        // the check on c below.
        d.i[0] = -1;
        if (fetch(in, line, msg) != 0 || decode(in, line, 1, msg, "I", {1, MAX_CHARACTERISTICS}, d) != 0)
            return char_failure(k);
        const int c = d.i[0];
        if (c < 1 || c > MAX_CHARACTERISTICS) return char_failure(k);
        bool failed = false;
        if (c != k) {
            say(msg, " Error in reading LINE CHARACTERISTIC DATA. The characteristics must be");
            say(msg, " given in increasing number starting with 1");
            say(msg, " Expected number =" + fmt::I(k, 3) + "  Read number =" + fmt::I(c, 3));
            pause();
            // A wrong number does not stop the group at once: its remaining lines are still read
            // and checked, and the failure is returned at the end.
            failed = true;
        }
        if (fetch(in, line, msg) != 0) return char_failure(k);
        // At least one, so that the type string below is never empty.
        const int items = std::max(count_items(line, 3), 1);
        Decoded t;
        // A line holding just 2 gives linpty 2 and keeps 20 points and 1 level.
        t.i = {0, 20, 1};
        if (decode(in, line, 2, msg, std::string(static_cast<std::size_t>(items), 'I'),
                   {1, 3, 3, MAX_TABLE_POINTS, 1, MAX_VERTICAL_LEVELS}, t) != 0)
            return char_failure(k);
        const int linpty = t.i[0];
        const int npocha = t.i[1];
        const int nvl = t.i[2];
        // These bound the loops over the tables, so they are tested even when range checking is
        // off.
        if (npocha < 3 || npocha > MAX_TABLE_POINTS || nvl < 1 || nvl > MAX_VERTICAL_LEVELS)
            return char_failure(k);
        m.linpty(c) = linpty;
        m.npocha(c) = npocha;
        m.nvl(c) = nvl;
        // Types 2 and 3 describe the line by segments; any other type carries finished tables.
        int status = (linpty == 2 || linpty == 3) ? segment_path(k, c, linpty) : table_path(k, c, npocha, nvl);
        if (status == 0 && failed) status = -1;
        return status;
    }

    // Stores nvl levels of npocha points each under a line, not under the characteristic, as the
    // table arrays are dimensioned per line. The owner is the lowest-numbered line that uses
    // characteristic c; lines not read hold 0 from clear_for_read and cannot match, since c is at
    // least 1.
    int table_path(int k, int c, int npocha, int nvl) {
        int owner = 0;
        for (int l = 1; l <= MAX_LINES; ++l) {
            if (m.lichar(l) == c) {
                owner = l;
                break;
            }
        }
        if (owner == 0) {
            say(msg, " No line number associated with characteristic number " + fmt::I(c, 3) +
                         " (LINE DATA must be given before CHARACTERISTIC DATA)");
            pause();
            return char_failure(k);
        }
        // Two lines of the group precede the rows, hence 3. The number grows with each row, so an
        // error message points to one: level 2, point 1 with 20 points per level is 23.
        int inderr = 3;
        int count = 0;
        // Declared outside the loops, so an item left out of a row keeps the value of the row
        // before.
        Decoded d;
        for (int level = 1; level <= nvl; ++level) {
            for (int p = 1; p <= npocha; ++p, ++inderr) {
                if (fetch(in, line, msg) != 0) return char_failure(k);
                if (level == 1 && p == 1) {
                    // The first row fixes the layout for the rest. Counting stops at 7, and an
                    // eighth number is then refused by the decoder.
                    count = count_items(line, 7);
                    if (count != 5 && count != 7) {
                        blank(msg);
                        say(msg, "  Mooring line characteristic" + fmt::I(c, 3) + ":");
                        say(msg, "  Number of items on each line on file must be 5 or 7.  Line read:" + trimmed(line));
                        return -1;
                    }
                }
                const std::string types(static_cast<std::size_t>(count), 'R');
                if (decode(in, line, inderr, msg, types,
                           {-1e12, 1e12, -1e12, 1e12, -1e12, 1e12, -1e12, 1e12, -1e12, 1e12, -1e12, 1e12, -1e12, 1e12},
                           d) != 0)
                    return char_failure(k);
                // Forces come in kN and are stored in N; lengths are stored as read.
                auto kn = [](double v) { return static_cast<float>(1000.0 * v); };
                m.xllc(p, level, owner) = static_cast<float>(d.r[0]);
                m.tenslc(p, level, owner) = kn(d.r[1]);
                m.txlc(p, level, owner) = kn(d.r[2]);
                if (count == 7) {
                    m.tylc(p, level, owner) = kn(d.r[3]);
                    m.tzlc(p, level, owner) = kn(d.r[4]);
                    m.susplc(p, level, owner) = static_cast<float>(d.r[5]);
                    m.tenalc(p, level, owner) = kn(d.r[6]);
                } else {
                    // The short layout has no y and z components, which moves suspended length and
                    // anchor tension up to items 4 and 5.
                    m.tylc(p, level, owner) = 0;
                    m.tzlc(p, level, owner) = 0;
                    m.susplc(p, level, owner) = static_cast<float>(d.r[3]);
                    m.tenalc(p, level, owner) = kn(d.r[4]);
                }
            }
        }
        // a tabulated characteristic takes one segment slot, for its breaking strength
        if (segments_used + 1 > MAX_SEGMENTS) return segments_full(k);
        // The slot is claimed after the rows have been accepted: with 4 in use the table gets slot
        // 5.
        const int s = ++segments_used;
        m.nseg(c) = 1;
        m.firstseg(c) = s;
        if (m.brklin(owner) == 0.0f) {
            std::vector<std::string> lines{" Break load not given for line " + fmt::I(owner, 12),
                                           " Break load set equal to highest tension occurring in characteristic"};
            PELERR("REMI3", std::nullopt, lines, SEV_WARNING, msg);
            pause();
            float top = 0.0f;
            // Looks at the last point of each level alone, which relies on the tension rising with
            // the point number. The values are in N already.
            for (int level = 1; level <= nvl; ++level) top = std::max(top, m.tenslc(npocha, level, owner));
            m.brklin(owner) = top;
        }
        m.brkstr(s) = m.brklin(owner);
        m.icurli(c) = 0;
        // The tables came from the file, so they are not marked for computing; segment_path sets 1
        // here instead.
        m.ichmod(c) = 0;
        m.nvl(c) = 1;
        m.ilcset(owner) = 1;
        return 0;
    }

    // Reads a segment count, the common reals, one line per segment, and then for each segment a
    // property line followed by its stress and strain lines. The slots of a characteristic are
    // consecutive, so firstseg and nseg are enough to find them: with 4 in use, three segments
    // take slots 5 to 7.
    int segment_path(int k, int c, int linpty) {
        Decoded d;
        d.i = {1, 0, 0};
        const int free_slots = MAX_SEGMENTS - segments_used;
        if (free_slots < 1) return segments_full(k);
        // The smaller of 20 and what is left: with 190 slots in use, at most 10 segments are
        // accepted.
        const int top = std::min(MAX_SEGMENTS_PER_CHAR, free_slots);
        if (fetch(in, line, msg) != 0 ||
            decode(in, line, 3, msg, "III", {1, static_cast<double>(top), 0, 1, 0, 1}, d) != 0)
            return char_failure(k);
        const int nseg = d.i[0];
        if (nseg < 1 || nseg > top) return char_failure(k);
        const int first = segments_used + 1;
        // Claimed before the segment lines are read; a failure further on ends the whole read, so
        // nothing is handed back.
        segments_used += nseg;
        m.nseg(c) = nseg;
        m.firstseg(c) = first;
        m.ibotco(c) = d.i[1];
        m.icurli(c) = d.i[2];

        Decoded r;
        // Presets in file units: 6000 kN ends up as 6.0E6 N in tmax.
        r.r = {0, 0, 100, 6000, 1.0};
        if (fetch(in, line, msg) != 0 ||
            decode(in, line, 4, msg, "RRRRR", {-360, 360, -1e4, 1e4, -1e6, 1e6, -1e9, 1e9, -1000, 1000}, r) != 0)
            return char_failure(k);
        m.anbot(c) = DEGRAD(static_cast<float>(r.r[0]));
        m.tpx3(c) = static_cast<float>(r.r[1]);
        m.x3ganc(c) = static_cast<float>(r.r[2]);
        m.tmax(c) = static_cast<float>(1000.0 * r.r[3]);
        m.fric(c) = static_cast<float>(r.r[4]);

        // Four lines of the group lie behind. The count runs on through both segment loops: three
        // segments use 5 to 7 here and 8 to 10 below, and stress lines share the number of their
        // property line.
        int inderr = 5;
        int total = 0;
        for (int j = 1; j <= nseg; ++j, ++inderr) {
            const int s = first + j - 1;
            if (fetch(in, line, msg) != 0) return char_failure(k);
            const int items = count_items(line, 8);
            // The first five items, up to the segment length, are mandatory.
            if (items < 5) return char_failure(k);
            Decoded g;
            // Preset and range both hold j, so the segment number may be a slash but, where ranges
            // are checked, no other number.
            g.i = {j, 0, 0, 0, 0, 1, 0, 2};
            g.r = {0, 0, 0, 0, 0, 0, 0, 0};
            // Cut to the items present, so that omitted ones keep their presets. Six items give
            // IIIIRI, which leaves the breaking strength at 0 and istrain at 2.
            const std::string types = std::string("IIIIRIRI").substr(0, static_cast<std::size_t>(items));
            if (decode(in, line, inderr, msg, types,
                       {static_cast<double>(j), static_cast<double>(j), 0, 1, 1, MAX_ELEMENTS_PER_SEGMENT, 0,
                        MAX_BUOYS, 0, 1e5, 1, MAX_STRESS_STRAIN, -1.5, 1e9, 1, 2},
                       g) != 0)
                return char_failure(k);
            // Tested without regard to the range switch: nea decides where the strains start in
            // the record, and ibuoy is a buoy number.
            const int nel = g.i[2], ibuoy = g.i[3], nea = g.i[5];
            if (nel < 0 || nel > MAX_ELEMENTS_PER_SEGMENT || ibuoy < 0 || ibuoy > MAX_BUOYS || nea < 1 ||
                nea > MAX_STRESS_STRAIN)
                return char_failure(k);
            m.ieltyp(s) = g.i[1];
            m.nel(s) = nel;
            m.ibuoy(s) = ibuoy;
            m.nea(s) = nea;
            m.istrain(s) = g.i[7];
            m.sleng(s) = static_cast<float>(g.r[4]);
            m.brkstr(s) = static_cast<float>(1000.0 * g.r[6]);
            total += nel;
            // A strength left at 0 here can still be filled from a line's own breaking load once
            // the file has been read.
            if (items == 6) {
                blank(msg);
                say(msg, "  * WARNING *");
                say(msg, "    Breaking load is not given for");
                say(msg, "    line characteristic" + fmt::I(c, 3) + " segment number" + fmt::I(j, 3));
                pause();
            }
            if (linpty == 3 && nea > 1) {
                blank(msg);
                say(msg, "  LINPTY = " + fmt::I(linpty, 1) + " .  NEA =" + fmt::I(nea, 3) + " not accepted.");
                return char_failure(k);
            }
        }
        m.nnel(c) = total;
        largest_elements = std::max(largest_elements, total);

        for (int j = 1; j <= nseg; ++j, ++inderr) {
            const int s = first + j - 1;
            if (fetch(in, line, msg) != 0) return char_failure(k);
            Decoded p;
            p.i = {j};
            // Indexed by item position, so r[0] belongs to the integer segment number and goes
            // unused; 0.81 is the preset of watfac.
            p.r = {0, 0, 0, 1.0, 0, 0.81, 0, 0};
            if (decode(in, line, inderr, msg, "IRRRRRRR",
                       {static_cast<double>(j), static_cast<double>(j), 1e-12, 1e12, 1e-12, 1e30, 0.1, 10, -1e12, 1e12,
                        -1000, 1, 0, 100, 0, 100},
                       p) != 0)
                return char_failure(k);
            m.dia(s) = static_cast<float>(p.r[1]);
            m.emod(s) = static_cast<float>(1000.0 * p.r[2]);
            m.emfact(s) = static_cast<float>(p.r[3]);
            m.uwiw(s) = static_cast<float>(1000.0 * p.r[4]);
            // Tested apart because 0 lies inside the permitted range of -1000 to 1.
            if (p.r[5] == 0.0) {
                say(msg, "     WATFAC is equal to zero, must be less than or greater than zero");
                return char_failure(k);
            }
            m.watfac(s) = static_cast<float>(p.r[5]);
            m.cdn(s) = static_cast<float>(p.r[6]);
            m.cdl(s) = static_cast<float>(p.r[7]);
            // Stored by the first segment loop; with nea 1 no stress lines follow the property
            // line.
            const int nea = m.nea(s);
            if (nea >= 2) {
                float previous = 0.0f;
                for (int q = 1; q <= nea; ++q) {
                    if (fetch(in, line, msg) != 0) return char_failure(k);
                    Decoded ss;
                    ss.r = {0, -11};
                    // a single stress leaves the strain at its mark -11, outside the strain range
                    const bool single = count_items(line, 2) < 2;
                    if (!single && decode(in, line, inderr, msg, "RR", {-1e30, 1e30, -10, 10}, ss) != 0)
                        return char_failure(k);
                    // -10.5 lies between the lowest permitted strain, -10, and the mark -11. The
                    // test catches a strain given as a slash when range checking is off.
                    if (single || ss.r[1] < -10.5) {
                        blank(msg);
                        say(msg, "  Single stress specified.");
                        say(msg, "  Both stress and strain must be given.");
                        return char_failure(k);
                    }
                    const float stress = static_cast<float>(1000.0 * ss.r[0]);
                    // Compared after conversion to float, so two stresses that differ on the file
                    // but round to the same float are refused as well. The first point has no
                    // predecessor.
                    if (q > 1 && !(stress > previous)) {
                        blank(msg);
                        say(msg, "  The stress values must be given in increasing order");
                        return char_failure(k);
                    }
                    previous = stress;
                    // Stresses take fields 9 + q and strains 9 + nea + q: for nea = 3 that is 10
                    // to 12 and 13 to 15.
                    m.stress(s, q) = stress;
                    m.strain(s, q) = static_cast<float>(ss.r[1]);
                }
            }
        }
        // Marks the tables as still to be computed from these segments.
        m.ichmod(c) = 1;
        return 0;
    }

    int buoy_failure(int k) {
        blank(msg);
        say(msg, "  Error reading BUOY DATA");
        say(msg, "  IGROUP =" + fmt::I(k, 6));
        say(msg, " " + trimmed(line));
        pause();
        return -1;
    }

    // Reads the number line, nfz lines of position and force, and one drag line. Like REMI3 it
    // reads a wrongly numbered group to its end before returning the failure.
    int buoy_group(int k) {
        Decoded d;
        d.i = {0, 0, 1};
        // The range admits one point more than the maximum, so that 7 points reach the clearer
        // message further down.
        if (fetch(in, line, msg) != 0 ||
            decode(in, line, 1, msg, "III", {1, MAX_BUOYS, 1, MAX_BUOY_FORCE_POINTS + 1, 1, 1}, d) != 0)
            return buoy_failure(k);
        const int b = d.i[0];
        const int nfz = d.i[1];
        if (b < 1 || b > MAX_BUOYS || nfz < 1) return buoy_failure(k);
        bool failed = false;
        if (b != k) {
            say(msg, " Error in reading BUOY DATA. The buoys must be given");
            say(msg, " in increasing number and start with 1");
            say(msg, " Expected buoy number =" + fmt::I(k, 3) + "  Read number =" + fmt::I(b, 3));
            pause();
            failed = true;
        }
        // Five of the 17 fields are coefficients, which leaves (17 - 5) / 2 = 6 points. This must
        // be settled before a point is stored.
        if (nfz > (BUOY_REALS - 5) / 2) {
            blank(msg);
            say(msg, "  Error in reading BUOY DATA");
            say(msg, "  Too many points in force characteristic:" + fmt::I(nfz, 3));
            say(msg, "  Maximum is" + fmt::I(MAX_BUOY_FORCE_POINTS, 3));
            pause();
            return -1;
        }
        // Set before the points, because fbuoy and the five values after the forces are located
        // through nfz: with 2 points the positions use fields 1 and 2, the forces 3 and 4, and cdh
        // to cmv 5 to 9.
        m.nfz(b) = nfz;
        m.ibdty(b) = d.i[2];
        for (int p = 1; p <= nfz; ++p) {
            Decoded z;
            if (fetch(in, line, msg) != 0 || decode(in, line, 2, msg, "RR", {-1e6, 1e6, -1e6, 1e6}, z) != 0)
                return buoy_failure(k);
            m.zbuoy(b, p) = static_cast<float>(z.r[0]);
            m.fbuoy(b, p) = static_cast<float>(1000.0 * z.r[1]);
        }
        if (fetch(in, line, msg) != 0) return buoy_failure(k);
        // items as on every data line (blanks, tabs or commas between them), each that cannot be read
        // named with its line and reason, as is a count other than two or five; a decimal comma first,
        // which would be counted as one item more
        if (const std::string fault = datafile::comma_fault(line); !fault.empty()) {
            blank(msg);
            say(msg, " " + datafile::line_named(unit_line_read(in), in, "system data file") + ", " + fault);
            return buoy_failure(k);
        }
        const int items = count_items(line, 6);
        if (items != 2 && items != 5) {
            blank(msg);
            const std::string held = items > 5 ? "more than 5 items" : items == 1 ? "1 item" : std::to_string(items) + " items";
            say(msg, " " + datafile::line_named(unit_line_read(in), in, "system data file") + ": " + held +
                         " where the drag line holds 2 or 5 (cdh cdv, or cdh cdv bmass cmh cmv)");
            return buoy_failure(k);
        }
        Decoded d5;
        // The empty span means no range test on the drag line.
        if (decode(in, line, 2 + nfz, msg, std::string(static_cast<std::size_t>(items), 'R'),
                   std::span<const double>(), d5) != 0)
            return buoy_failure(k);
        const auto& v = d5.r;
        // The first three values are scaled by 1000 to SI; the added-mass coefficients are taken
        // as read.
        m.cdh(b) = static_cast<float>(1000.0 * v[0]);
        m.cdv(b) = static_cast<float>(1000.0 * v[1]);
        m.bmass(b) = static_cast<float>(1000.0 * v[2]);
        m.cmh(b) = static_cast<float>(v[3]);
        m.cmv(b) = static_cast<float>(v[4]);
        return failed ? -1 : 0;
    }
};

}  // namespace

// Loops over identifier lines until END, a read failure or a group error. status ends as 0 for a
// complete and consistent system and negative otherwise. Counts and breaking loads are set in
// either case, so status must be looked at before they are used.
void read_mooring_system(int input_unit, int msg_unit, FilePosition& position, std::string& description,
                         int& status) {
    static const std::array<std::string, 5> ids{"VESSEL POSITION", "LINE DATA", "LINE CHARACTERISTICS", "BUOY DATA",
                                                "END"};
    MooringDat& m = MOORING_DAT;
    // The former system is gone from here on, even when the read fails.
    m.clear_for_read();
    Reader r{input_unit, msg_unit, m};
    // -1 marks a mandatory group not met yet, 1 a group that was met. Buoy data starts at 0 and is
    // thereby optional.
    std::array<int, 5> mark{-1, -1, -1, 0, -1};
    int skipped = 0;
    int line_groups = 0, char_groups = 0, buoy_groups = 0;
    status = 0;

    for (;;) {
        const int rs = fetch(input_unit, r.line, msg_unit);
        if (rs != 0) {
            // a line that could not be read has been named: the file need not have ended without END
            if (rs == IOS_EOF) {
                blank(msg_unit);
                say(msg_unit, " A line containing \"END\" should mark end of input data");
                blank(msg_unit);
            }
            pause();
            // Makes the status negative whichever sign the read status has.
            status = rs < 0 ? rs : -rs;
            break;
        }
        int matches = 0, which = -1;
        for (int g = 0; g < 5; ++g) {
            if (identifier_matches(g == 0 ? 1 : 0, r.line, ids[static_cast<std::size_t>(g)])) {
                // The five comparisons are all made instead of stopping at the first match, so an
                // ambiguous line is refused.
                ++matches;
                which = g;
            }
        }
        if (matches == 0) {
            // A line that names no group is passed over and counted for the message after the
            // loop.
            ++skipped;
            continue;
        }
        if (matches > 1) {
            say(msg_unit, " Identifier is not unique.  Text read from file :" + trimmed(r.line));
            pause();
            status = -1;
            break;
        }
        int gs = 0;
        if (which == 0) {
            // The vessel position may occur once; the other data groups repeat, one per line,
            // characteristic or buoy.
            if (mark[0] > 0) {
                say(msg_unit, " The following data group identifier has been given more than once");
                say(msg_unit, " " + trimmed(r.line));
                pause();
                status = -1;
                break;
            }
            mark[0] = 1;
            gs = r.vessel_group(position, description);
        } else if (which == 1) {
            mark[1] = 1;
            gs = r.line_group(++line_groups);
        } else if (which == 2) {
            mark[2] = 1;
            ++char_groups;
            gs = char_groups > MAX_CHARACTERISTICS ? r.char_failure(char_groups) : r.REMI3(char_groups);
        } else if (which == 3) {
            mark[3] = 1;
            ++buoy_groups;
            gs = buoy_groups > MAX_BUOYS ? r.buoy_failure(buoy_groups) : r.buoy_group(buoy_groups);
        } else {
            mark[4] = 1;
            for (int g = 0; g < 5; ++g) {
                if (mark[static_cast<std::size_t>(g)] < 0) {
                    blank(msg_unit);
                    say(msg_unit, " The following mandatory data group has not been read");
                    say(msg_unit, ids[static_cast<std::size_t>(g)]);
                    pause();
                    status = -1;
                    mark[static_cast<std::size_t>(g)] = 0;
                }
            }
            // Cross-references are checked only when the mandatory groups are present.
            if (status == 0) {
                check_mooring_consistency(msg_unit, m.line_list, std::min(line_groups, MAX_LINES), MAX_LINES,
                                          std::min(char_groups, MAX_CHARACTERISTICS), r.segments_used,
                                          std::min(buoy_groups, MAX_BUOYS), m.line_int, m.char_int, m.seg_int, status);
            }
            break;
        }
        if (gs < 0) {
            status = gs;
            break;
        }
    }

    if (skipped > 0) {
        std::vector<std::string> text{fmt::I(skipped, 3) + " lines on the file are not mooring data  - skipped"};
        TEPUWBL(1, 1, 1, text);
    }
    SysDim& dim = SYSDIM;
    // A refused surplus group has already raised its counter, so 101 line groups are recorded as
    // 100.
    dim.lines_read = std::min(line_groups, MAX_LINES);
    dim.chars_read = std::min(char_groups, MAX_CHARACTERISTICS);
    dim.buoys_read = std::min(buoy_groups, MAX_BUOYS);
    dim.segments_read = r.segments_used;
    dim.max_elements = r.largest_elements;

    // Breaking loads: a line's value goes to the segments of its characteristic where they give none;
    // then every line takes the strength of the last segment of its characteristic.
    auto last_segment = [&](int c) -> int {
        // Gives 0 when the characteristic has no valid slots, as one never read with firstseg 0.
        // With firstseg 5 and nseg 3 the result is 5 + 3 - 1 = 7.
        if (c < 1 || c > MAX_CHARACTERISTICS) return 0;
        const int s = m.firstseg(c) + m.nseg(c) - 1;
        return (m.firstseg(c) >= 1 && s >= 1 && s <= MAX_SEGMENTS) ? s : 0;
    };
    for (int e = 1; e <= dim.lines_read; ++e) {
        const int l = m.line_list(e);
        if (l < 1 || l > MAX_LINES || m.brklin(l) == 0.0f) continue;
        const int c = m.lichar(l);
        if (last_segment(c) == 0) continue;
        float largest = 0.0f;
        for (int s = m.firstseg(c); s <= last_segment(c); ++s) largest = std::max(largest, m.brkstr(s));
        // A line's load is used only when no segment has a positive strength of its own. Of
        // several lines sharing a characteristic, the first in the list with a load therefore
        // fills the segments.
        if (largest == 0.0f)
            for (int s = m.firstseg(c); s <= last_segment(c); ++s) m.brkstr(s) = m.brklin(l);
    }
    for (int e = 1; e <= dim.lines_read; ++e) {
        const int l = m.line_list(e);
        if (l < 1 || l > MAX_LINES) continue;
        const int s = last_segment(m.lichar(l));
        // The segment's strength replaces the line's own value, also where both were given.
        m.brklin(l) = s > 0 ? m.brkstr(s) : 0.0f;
    }
}

}  // namespace pelhor

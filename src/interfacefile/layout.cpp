/*
 * Converts table headers, name records and packets between their stored 32-bit words and memory,
 * and carries the word transfers to and from MD-files and scratch arrays. A descriptor names where
 * its table lives; read_entries and write_entries follow it to one store or the other, at
 * positions that entry_offset helps to compute. The four md_ and cd_ transfers share the error
 * flag IERR: once it is negative they return false without touching the store, until it is reset,
 * as write_refused does for two codes.
 */
#include "interfacefile/layout.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "datafile/buffer_pool.h"
#include "datafile/catalogue.h"
#include "datafile/cd_array.h"
#include "datafile/control.h"
#include "datafile/md_file.h"
#include "datafile/md_transfer.h"
#include "datafile/text_record.h"
#include "services/format.h"
#include "services/text.h"

namespace pelhor {

// ind is the 1-based position of the descriptor's first word in one flat array, not a running
// number, so it must be at least 1; ind 1 with word 0 is element 0.
int& descriptor(int ind, DescriptorWord word) {
    return RESULTS_FILES().descriptors[static_cast<std::size_t>(ind - 1 + word)];
}

std::string& group_name(int ind) { return RESULTS_FILES().names[static_cast<std::size_t>(group_slot(ind))]; }

// A blank name in the middle keeps its slot, so later descriptors do not move. Only blank names at
// the end lower NPTAB, and slot 0 is not examined.
void clear_descriptor(int ind) {
    auto& t = RESULTS_FILES();
    for (int w = 0; w < DESCRIPTOR_WORDS; ++w) descriptor(ind, static_cast<DescriptorWord>(w)) = 0;
    group_name(ind).assign(8, ' ');
    while (t.NPTAB > 0 && trimmed(t.names[static_cast<std::size_t>(t.NPTAB)]).empty()) --t.NPTAB;
}

// Maps 100 to 199 onto 0 to 99, so 132 gives 32; other codes pass unchanged.
int stored_type_code(int itab) { return itab >= 100 && itab <= 199 ? itab - 100 : itab; }

// Two counts share one word as first x 100000 + second. The limit 21473 keeps the largest case,
// 2147399999, within 32 bits, while 21474 with 99999 would exceed it. Counts that do not fit get a
// word each, in a form of 7 or 9 words.
int header_form(int c, const std::array<long long, 3>& a) {
    if (c == 2 && (a[0] > 21473 || a[1] > 99999)) return 7;
    // the packed word must hold NWALL x 1000000 + NWALL2 x 1000 + NWALL3 as a 32-bit integer: 2147 x 999 x 999
    // would overflow it, so the 5-word form ends below 2147483647
    if (c == 3 && (a[1] > 999 || a[2] > 999 || a[0] * 1000000 + a[1] * 1000 + a[2] > 2147483647LL)) return 9;
    return 5;
}

// hlen must already suit the counts, as header_form chooses it, because each value is narrowed to
// 32 bits here unchecked.
std::vector<std::int32_t> header_words(const GroupHeader& h) {
    const int c = type_references(h.type);
    auto w = [](long long v) { return static_cast<std::int32_t>(v); };
    if (h.hlen == 5) {
        long long used = h.used[0], allocated = h.allocated[0];
        if (c == 2) {
            // Counts 12 and 345 are stored as 1200345.
            used = h.used[0] * 100000 + h.used[1];
            allocated = h.allocated[0] * 100000 + h.allocated[1];
        } else if (c == 3) {
            used = h.used[0] * 1000000 + h.used[1] * 1000 + h.used[2];
            allocated = h.allocated[0] * 1000000 + h.allocated[1] * 1000 + h.allocated[2];
        }
        return {5, h.type, w(h.iptab), w(used), w(allocated)};
    }
    // The long forms alternate used and allocated for each reference in turn, the order
    // unpack_header relies on.
    std::vector<std::int32_t> words = {h.hlen, h.type, w(h.iptab), w(h.used[0]), w(h.allocated[0]), w(h.used[1]),
                                       w(h.allocated[1])};
    if (h.hlen == 9) {
        words.push_back(w(h.used[2]));
        words.push_back(w(h.allocated[2]));
    }
    return words;
}

// h is reset first and filled on the way, so after false its contents must not be used.
bool unpack_header(std::span<const std::int32_t> words, GroupHeader& h) {
    h = GroupHeader{};
    if (words.size() < 5) return false;
    h.hlen = words[0];
    h.type = words[1];
    h.iptab = words[2];
    const int c = h.type % 10;
    if (h.type < 0 || c > 3) return false;
    if (h.hlen == 5) {
        const long long used = words[3], allocated = words[4];
        if (used < 0 || allocated < 0) return false;
        if (c == 2) {
            h.used = {used / 100000, used % 100000, 0};
            h.allocated = {allocated / 100000, allocated % 100000, 0};
        } else if (c == 3) {
            h.used = {used / 1000000, used / 1000 % 1000, used % 1000};
            h.allocated = {allocated / 1000000, allocated / 1000 % 1000, allocated % 1000};
        } else {
            h.used = {used, 0, 0};
            h.allocated = {allocated, 0, 0};
        }
    } else if ((h.hlen == 7 && c == 2) || (h.hlen == 9 && c == 3)) {
        // Only five words were assured above; the long forms read up to index 6 or 8.
        if (words.size() < static_cast<std::size_t>(h.hlen)) return false;
        h.used = {words[3], words[5], h.hlen == 9 ? words[7] : 0};
        h.allocated = {words[4], words[6], h.hlen == 9 ? words[8] : 0};
    } else {
        return false;
    }
    // Checked per reference, since packed words can hide an excess: used 1 and 10 pack to 100010,
    // below 200005 for allocated 2 and 5, yet 10 exceeds 5.
    for (int r = 0; r < 3; ++r) {
        const auto k = static_cast<std::size_t>(r);
        if (h.used[k] < 0 || h.allocated[k] < 0 || h.used[k] > h.allocated[k]) return false;
    }
    return true;
}

// The product saturates at TABLE_ENTRIES_LIMIT instead of overflowing, so a result equal to the
// limit may stand for a larger table.
long long table_entries(int c, const std::array<long long, 3>& a) {
    long long n = a[0];
    for (int r = 1; r < std::min(c, 3); ++r)
        if (__builtin_mul_overflow(n, a[static_cast<std::size_t>(r)], &n) || n > TABLE_ENTRIES_LIMIT) return TABLE_ENTRIES_LIMIT;
    return std::min(n, TABLE_ENTRIES_LIMIT);
}

// Offsets start at 1 and the last reference runs fastest: with nwall2 4 and nwall3 5, entry
// (2,3,1) is ((1 x 4 + 3 - 1) x 5) + 1 = 31. The first allocated size does not enter, so it has no
// effect on where an entry lies.
long long entry_offset(int c, long long nwall2, long long nwall3, long long i, long long j, long long k) {
    if (c <= 1) return i;
    if (c == 2) return (i - 1) * nwall2 + j;
    return ((i - 1) * nwall2 + j - 1) * nwall3 + k;
}

long long md_length(int ifile) { return packet_limit(ifile); }

bool md_swapped(int ifile) { return ifile >= 1 && ISWP00(0, ifile) > 0; }

// The whole range must lie inside the file: with length 100, five words may start at 96 but not at
// 97. A refused range returns false and leaves IERR as it was.
bool md_read(int ifile, long long ipt, std::span<std::int32_t> words) {
    auto& c = DHS_DAT();
    if (c.IERR < 0) return false;
    if (words.empty()) return true;
    const long long n = static_cast<long long>(words.size());
    if (ipt < 1 || ipt + n - 1 > md_length(ifile)) return false;
    int p = static_cast<int>(ipt);
    MARS02(ifile, p, static_cast<int>(n), words);
    return c.IERR >= 0;
}

bool md_write(int ifile, long long ipt, std::span<const std::int32_t> words) {
    auto& c = DHS_DAT();
    if (c.IERR < 0) return false;
    if (words.empty()) return true;
    // Bounded by the largest 32-bit address and not by the file length, so this check lets a write
    // go beyond the present end. It must precede the narrowing to int.
    if (ipt < 1 || ipt + static_cast<long long>(words.size()) - 1 > 2147483647LL) return false;
    int p = static_cast<int>(ipt);
    MAWS02(ifile, p, static_cast<int>(words.size()), words);
    return c.IERR >= 0;
}

bool cd_read(int ia, long long ip, std::span<std::int32_t> words) {
    auto& c = DHS_DAT();
    if (c.IERR < 0) return false;
    if (words.empty()) return true;
    // Reading stops at what has been written to the array, whereas cd_write may go past that.
    if (ip < 1 || ip + static_cast<long long>(words.size()) - 1 > cd_written_length(ia)) return false;
    int p = static_cast<int>(ip);
    NCDR01(ia, p, static_cast<int>(words.size()), words);
    return c.IERR >= 0;
}

bool cd_write(int ia, long long ip, std::span<const std::int32_t> words) {
    auto& c = DHS_DAT();
    if (c.IERR < 0) return false;
    if (words.empty()) return true;
    if (ip < 1 || ip + static_cast<long long>(words.size()) - 1 > 2147483647LL) return false;
    int p = static_cast<int>(ip);
    NCDW01(ia, p, static_cast<int>(words.size()), words);
    return c.IERR >= 0;
}

// A scratch array takes precedence over the file. The position is handed on unchanged, so the
// caller must give it in the addressing of the store that holds the table; with neither store the
// result is false.
bool read_entries(int ind, long long position, std::span<std::int32_t> words) {
    const int ia = descriptor(ind, D_IATAB);
    if (ia >= 1) return cd_read(ia, position, words);
    const int f = descriptor(ind, D_IFTAB);
    return f > 0 && md_read(f, position, words);
}

bool write_entries(int ind, long long position, std::span<const std::int32_t> words) {
    const int ia = descriptor(ind, D_IATAB);
    if (ia >= 1) return cd_write(ia, position, words);
    const int f = descriptor(ind, D_IFTAB);
    return f > 0 && md_write(f, position, words);
}

// False means a bad address or a failed read. Words that do not form a name still return true, so
// callers must look at the record itself.
bool read_name_record(int ifile, long long address, NameRecord& record) {
    record = NameRecord{};
    const long long length = md_length(ifile);
    if (address < 1 || address > length) return false;
    std::array<std::int32_t, 3> words{};
    // A two-word name may end the file, so fewer than three words are read there: length 100 and
    // address 99 give two.
    const auto n = static_cast<std::size_t>(std::min<long long>(3, length - address + 1));
    if (!md_read(ifile, address, std::span<std::int32_t>(words.data(), n))) return false;
    TXSW00(ifile, std::span<std::int32_t>(words.data(), n));
    // The first word holds characters x 256 + words: 2051 means 8 characters in 3 words, the head
    // word and two words of four characters.
    const int nw = words[0] % 256, nchar = words[0] / 256;
    // a data-group name is a text record of at most 8 characters
    if (nw < 2 || nw > 3 || static_cast<std::size_t>(nw) > n || nchar < 1 || nchar > 4 * (nw - 1) || nchar < nw - 1) return true;
    int got = 0, words_out = 0;
    TXCV00(record.name, got, std::span<std::int32_t>(words.data(), n), words_out, 2);
    if (got > 0) record.words = nw;
    else record.name.assign(8, ' ');
    return true;
}

// Three words suffice because the name is cut to 8 characters; the result is then shortened to the
// words actually used.
std::vector<std::int32_t> name_record(std::string_view name) {
    std::string text(trimmed(name));
    if (text.size() > 8) text.resize(8);
    std::vector<std::int32_t> rec(3, 0);
    int nchar = 0, nw = 0;
    TXCV00(text, nchar, rec, nw, 1);
    rec.resize(static_cast<std::size_t>(std::max(nw, 0)));
    return rec;
}

bool stored_integer(float value, long long& result) {
    // As a float the bound rounds to 2147483648, so the largest accepted value is 2147483520. On
    // false, result is untouched.
    if (!std::isfinite(value) || std::fabs(value) >= 2147483647.0f) return false;
    result = std::llround(value);
    return true;
}

// Copies the bit pattern, not the value: word 1065353216 becomes 1.0.
float word_real(std::int32_t word) {
    float v = 0;
    std::memcpy(&v, &word, 4);
    return v;
}

std::int32_t real_word(float value) {
    std::int32_t w = 0;
    std::memcpy(&w, &value, 4);
    return w;
}

void toolkit_print(std::string_view line) { dhs_print(line); }

void toolkit_error_return(std::string_view routine, int ierr) {
    toolkit_print(" *** ERROR RETURN FROM " + std::string(routine) + ", ERROR FLAG =" + fmt::I(ierr, 6));
}

std::string group_text(std::string_view name) { return fixed(name, 8); }

// Clearing IERR lets later transfers run again after a refused write; for other errors the flag
// stays and the caller's code comes back.
int write_refused(int code) {
    auto& c = DHS_DAT();
    if (c.IERR == -319 || c.IERR == -219) {
        c.IERR = 0;
        toolkit_print("     Writing is not allowed on this file.");
        return -7319;
    }
    return code;
}

namespace {
// Entries count from 1, and 0 means no MD-file. The form is compared with its trailing blanks.
int md_of(int entry) {
    const auto& t = RESULTS_FILES();
    if (entry < 1 || entry > RESULTS_FILE_ENTRIES) return 0;
    const auto& e = t.entries[static_cast<std::size_t>(entry - 1)];
    return e.form == "TUVELD     " && e.unit > 0 ? e.unit : 0;
}
}  // namespace

int input_md_file() { return md_of(RESULTS_FILES().IIN); }
int output_md_file() { return md_of(RESULTS_FILES().IOUT); }

// True with empty data is possible, when the name does not take three words or the block is not
// inside. Otherwise length counts the word at at + 3 as well: at 101 with length 20, data starts
// at 105 and the next packet at 124. At most 8 data words are kept.
bool read_packet(int ifile, long long at, Packet& packet) {
    packet = Packet{};
    packet.at = at;
    PacketHead head;
    if (!read_packet_head(ifile, at, md_length(ifile), head)) return false;
    packet.name = std::string(trimmed(head.name));
    packet.length = head.length;
    if (head.name_words != 3 || !head.block_inside) return true;
    packet.next = at + 3 + head.length;
    const int n = std::min(head.length - 1, 8);
    packet.data.assign(static_cast<std::size_t>(std::max(n, 0)), 0);
    return md_read(ifile, at + 4, packet.data);
}

// Layout 2 needs a third data word equal to 2; a packet too short to have one counts as layout 1.
int packet_layout(const Packet& header) {
    return header.length > 3 && header.data.size() >= 3 && header.data[2] == 2 ? 2 : 1;
}

// In layout 2 the first data word serves as both set and ptab; in layout 1 ptab is the second.
// Absent words give 0.
void results_packet(const Packet& packet, int p, long long& set, long long& ptab) {
    const auto& d = packet.data;
    set = !d.empty() ? d[0] : 0;
    if (p == 2) ptab = set;
    else ptab = d.size() >= 2 ? d[1] : 0;
}

long long continuation(const Packet& packet, int p) {
    const auto& d = packet.data;
    const std::size_t k = p == 2 ? 0 : 1;
    return d.size() > k ? d[k] : 0;
}

}  // namespace pelhor

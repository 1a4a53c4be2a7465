/*
 * Hands out areas of whole sectors in the MD-files and takes them back, keeping for each file an
 * account and a chained list of free areas, both in CD-array 10. allocate reads a file's account,
 * tries the current free area, the list and the end of the used part in that order, and writes the
 * account back; release turns the caller's range into words, and give_back joins it with free
 * neighbours. Both return at once when the shared flag IERR is negative on entry, and reset a
 * positive one, a warning, to zero. ALOP03 lays out CD-array 10 first; ALMD03 then opens the
 * account of one file, new or from its ALLOCATE packet.
 */
#include "datafile/allocation.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstring>
#include <cstdlib>
#include <string>
#include <vector>

#include "datafile/buffer_pool.h"
#include "datafile/catalogue.h"
#include "datafile/cd_array.h"
#include "datafile/cio.h"
#include "datafile/control.h"
#include "datafile/md_file.h"
#include "datafile/md_transfer.h"
#include "services/format.h"
#include "services/messag.h"
#include "services/text.h"

namespace pelhor {

using fmt::I;

namespace {

constexpr int ACCOUNTS = 10;  // the CD-array that holds the accounts

DataHandlingControl& C() { return DHS_DAT(); }
int nwr() { return C().area(HDR_NWR); }
// Length of one free-list block. ALOP03 lays its blocks out with its own argument nwr_ less 3, so
// that argument has to equal the header's value; otherwise the blocks read here would not match
// the blocks laid there.
int block_length() { return nwr() - 3; }
int nmdf() { return C().area(HDR_NMDF); }
// Element O: the first element of the CD allocation account.
int account_origin() { return 10 * nmdf() + 11; }
// CD-array 10 begins with ten header words and ten words per MD-file, followed by one first-free
// element for each CD-array. This is the one of array 10 itself: with 2 files the origin is
// element 31 and this is element 40.
int first_free_element() { return account_origin() + ACCOUNTS - 1; }

// Success is judged by the sign of IERR alone, so a pending warning does not count as a failure,
// but a negative flag left standing from before makes even a good transfer look failed.
bool cd_read(int element, std::span<std::int32_t> out) {
    int p = element;
    NCDR01(ACCOUNTS, p, static_cast<int>(out.size()), out);
    return C().IERR >= 0;
}
bool cd_write(int element, std::span<const std::int32_t> words) {
    int p = element;
    NCDW01(ACCOUNTS, p, static_cast<int>(words.size()), words);
    return C().IERR >= 0;
}
bool cd_write1(int element, std::int32_t value) {
    const std::int32_t w[1] = {value};
    return cd_write(element, w);
}
bool write_account(int ifile, const AllocationAccount& a) { return cd_write(10 * ifile + 1, a); }

// An allocation limit: one past the file's maximum length, negative when the file is protected.
std::int32_t limit_of(long long mxphys) {
    // The one is added in 64 bits and the sum capped, since the largest 32-bit length plus one
    // would not fit an account word. A length of 1000 gives 1001, and -1000 gives -1001.
    const long long l = std::min<long long>(std::llabs(mxphys) + 1, 2147483647LL);
    return static_cast<std::int32_t>(mxphys < 0 ? -l : l);
}

// The free list of one file, held while an allocation or release works on it; blocks written back
// when changed.
struct ListBlock {
    // Also the block's identity: load_list compares it to detect a loop, and enter writes the link
    // of a new block to this element.
    int first = 0;  // the block's first element in CD-array 10
    int next = 0;
    // Entries counted, not entries in use: a pair (0, 0) below the count is an emptied entry,
    // which enter may fill again.
    int count = 0;
    std::vector<std::int32_t> pairs;  // 2 x count words: (start, end) of each entry
    bool changed = false;
};

// The most blocks a file's list can have: CD-array 10 holds no more.
long long block_capacity() { return 2147483647LL / std::max(block_length(), 1) + 1; }

// The whole block must lie in the written part of CD-array 10, not just its head. New blocks are
// therefore written at full length with zeros, even though they hold no more than one entry at
// first.
bool valid_block(long long first) {
    return first >= 1 && first + block_length() - 1 <= cd_written_length(ACCOUNTS);
}

// Reads the list from IPRFI; false (IERR -1) when a block cannot be read or the chain is not sound.
bool load_list(const AllocationAccount& a, std::vector<ListBlock>& list) {
    list.clear();
    long long first = a[ACC_IPRFI];
    // Two words of a block are its link and its count, the rest are pairs: a block of 100 words
    // holds at most 49 entries.
    const int max_count = (block_length() - 2) / 2;
    while (first > 0) {
        if (!valid_block(first) || static_cast<long long>(list.size()) >= block_capacity()) {
            C().IERR = -1;
            return false;
        }
        ListBlock b;
        b.first = static_cast<int>(first);
        // The head is read and checked before the pairs, because the count decides how many words
        // are read next; a damaged count must not size that read.
        std::int32_t head[2] = {0, 0};
        if (!cd_read(b.first, head)) return false;
        b.next = head[0];
        b.count = head[1];
        if (b.count < 0 || b.count > max_count) {
            C().IERR = -1;
            return false;
        }
        b.pairs.assign(static_cast<std::size_t>(2 * b.count), 0);
        if (b.count > 0 && !cd_read(b.first + 2, b.pairs)) return false;
        for (const auto& other : list)
            if (other.first == b.first) {  // a block met twice: the chain loops
                C().IERR = -1;
                return false;
            }
        first = b.next;
        list.push_back(std::move(b));
    }
    return true;
}

// Callers change the loaded blocks in memory and call this once at the end, so a search or release
// that stops early leaves the stored list as it was.
bool save_list(std::vector<ListBlock>& list) {
    for (auto& b : list) {
        if (!b.changed) continue;
        // The words go out in the order load_list expects: link, count, pairs. Pairs beyond the
        // count are not rewritten; their old values stay in the block and are ignored on reading.
        std::vector<std::int32_t> words{b.next, b.count};
        words.insert(words.end(), b.pairs.begin(), b.pairs.begin() + 2 * b.count);
        if (!cd_write(b.first, words)) return false;
        b.changed = false;
    }
    return true;
}

// Empties entry j of block b; the count is lowered over it when it was the last counted entry, and
// over the empty entries directly before it.
void empty_entry(ListBlock& b, int j) {
    b.pairs[static_cast<std::size_t>(2 * j)] = 0;
    b.pairs[static_cast<std::size_t>(2 * j + 1)] = 0;
    // Trimming keeps later scans short. With the entries (100,200), (0,0), (300,400), emptying the
    // last one lowers the count from 3 to 1, as the empty entry before it goes too.
    if (j == b.count - 1)
        while (b.count > 0 && b.pairs[static_cast<std::size_t>(2 * b.count - 2)] == 0 &&
               b.pairs[static_cast<std::size_t>(2 * b.count - 1)] == 0)
            --b.count;
    b.changed = true;
}

// ALPR03 on an account in hand: the entry with the highest start becomes the current free area.
bool promote(AllocationAccount& a) {
    // The current free area of the account is overwritten without being put on the list, so this
    // is to be called when that area is used up or has been given back to the untouched end.
    std::vector<ListBlock> list;
    if (!load_list(a, list)) return false;
    ListBlock* best = nullptr;
    int best_j = 0;
    for (auto& b : list)
        for (int j = 0; j < b.count; ++j) {
            const std::int32_t s = b.pairs[static_cast<std::size_t>(2 * j)];
            // Emptied entries have start 0 and are passed over. Taking the highest start leaves
            // the listed areas below the current one, the order that search_file and give_back
            // rely on.
            if (s > 0 && (best == nullptr || s > best->pairs[static_cast<std::size_t>(2 * best_j)])) {
                best = &b;
                best_j = j;
            }
        }
    // Both pointers at zero mean that the file has no free area inside its used part; the list
    // stays in place for later entries.
    if (best == nullptr) {
        a[ACC_IPSL1] = a[ACC_IPSL2] = 0;
        return true;
    }
    a[ACC_IPSL1] = best->pairs[static_cast<std::size_t>(2 * best_j)];
    a[ACC_IPSL2] = best->pairs[static_cast<std::size_t>(2 * best_j + 1)];
    empty_entry(*best, best_j);
    // The list is stored here, but the account is changed in memory only: the caller has to write
    // it, or the promoted area would be in neither place.
    return save_list(list);
}

// ALAD03 on an account in hand: the area becomes the current free area when there is none, else
// takes the first empty entry, is appended to a block with room, or starts a new block.
bool enter(AllocationAccount& a, std::int32_t start, std::int32_t end) {
    // The account is changed in memory only, here and where a first block is made below, so each
    // caller writes it afterwards.
    if (a[ACC_IPSL1] <= 0) {
        a[ACC_IPSL1] = start;
        a[ACC_IPSL2] = end;
        return true;
    }
    std::vector<ListBlock> list;
    if (!load_list(a, list)) return false;
    for (auto& b : list) {
        for (int j = 0; j < b.count; ++j)
            if (b.pairs[static_cast<std::size_t>(2 * j)] == 0 && b.pairs[static_cast<std::size_t>(2 * j + 1)] == 0) {
                b.pairs[static_cast<std::size_t>(2 * j)] = start;
                b.pairs[static_cast<std::size_t>(2 * j + 1)] = end;
                b.changed = true;
                return save_list(list);
            }
        // The next pair would take the words 2 count + 2 and 2 count + 3, counted from zero, and
        // both must be inside the block. For 100 words a count of 48 passes (99 < 100) and 49 does
        // not (101).
        if (2 * b.count + 3 < block_length()) {
            b.pairs.resize(static_cast<std::size_t>(2 * b.count + 2));
            b.pairs[static_cast<std::size_t>(2 * b.count)] = start;
            b.pairs[static_cast<std::size_t>(2 * b.count + 1)] = end;
            ++b.count;
            b.changed = true;
            return save_list(list);
        }
    }
    // every block is full: a new one from CD-array 10, linked from the last
    const int fresh = IACD03(ACCOUNTS, block_length());
    if (C().IERR < 0 || fresh < 1) {
        C().IERR = -1;
        return false;
    }
    // Link 0 ends the chain, and the one entry is already in place when the block is first
    // written.
    std::vector<std::int32_t> block(static_cast<std::size_t>(block_length()), 0);
    block[1] = 1;
    block[2] = start;
    block[3] = end;
    // The block is written before anything points to it, so that a failed write leaves the
    // existing chain whole.
    if (!cd_write(fresh, block)) return false;
    if (list.empty()) {
        // a file without a list (an account opened for reading) starts one here
        a[ACC_IPRFI] = fresh;
        return true;
    }
    // The link is the first word of a block, so one word written at the last block's first element
    // appends the new one.
    return cd_write1(list.back().first, fresh);
}

// ---- Allocation ----------------------------------------------------------------------------------

enum class Values { single, real, integer };

// What sets the three allocating entry points apart: the name shown in messages and the unit in
// which the caller counts, which selects the formulas for the request and the returned pointer.
struct Allocator {
    const char* name;
    Values values;
};

// The texts that differ between IAMS03 and its real and integer forms.
std::string gbyte_text(const Allocator& r) { return r.values == Values::single ? "GByte file size." : "GB file size."; }
std::string version_text(const Allocator& r) {
    return r.values == Values::single ? " on the current version." : " on the current processor.";
}
std::string warning_banner(const Allocator& r) {
    return r.values == Values::single ? "   * WARNING from IAMS03 *" : "   * WARNING from " + std::string(r.name) + " * ";
}

// ALDU03 refuses to print while IERR is negative, and its reads would count as failed. The flag is
// therefore cleared for the dump and put back, so that the caller still sees the error that led
// here.
void dump_with_cleared_flag(int ifile) {
    const int saved = C().IERR;
    C().IERR = 0;
    ALDU03(ifile);
    C().IERR = saved;
}

// The outcome of one file's search.
enum class Search { found, no_room, failed };

// Searches file i for T words below the limit L (end_only: only at the end of the used part).
Search search_file(int i, long long t, long long l, bool end_only, AllocationAccount& a, long long& area) {
    const long long u = a[ACC_IPLU];
    // Free areas are half-open: IPSL1 is the first free word and IPSL2 the first word after the
    // area, so the difference is the length.
    const long long start_a = a[ACC_IPSL1], end_b = a[ACC_IPSL2];
    // Zero means nothing found; words are numbered from 1, so no real area can start there.
    area = 0;
    if (!end_only) {
        // a. the current free area
        if (end_b - start_a >= t) {
            if (start_a >= u) {
                area = start_a;
                a[ACC_IPSL1] = static_cast<std::int32_t>(start_a + t);
            } else if (end_b - u >= t) {
                // The free area straddles IPLU, and nothing may be handed out below that. Taking
                // the words from its end keeps one free piece: with IPLU 100, area 50 to 200 and T
                // = 64, the result is 136 and 50 to 136 stays free.
                area = end_b - t;
                a[ACC_IPSL2] = static_cast<std::int32_t>(end_b - t);
            }
            if (area > 0) {
                // An exact fit leaves an empty current area, so the highest listed one takes its
                // place before the account is written.
                if (a[ACC_IPSL2] - a[ACC_IPSL1] < 1 && !promote(a)) return Search::failed;
                return write_account(i, a) ? Search::found : Search::failed;
            }
        }
        // b. the free list, first fit
        if (start_a > u) {
            // Listed areas lie below the current one. Where that one starts at or below IPLU, they
            // end below IPLU too and cannot serve, so the list is not even read.
            std::vector<ListBlock> list;
            if (!load_list(a, list)) return Search::failed;
            for (auto& b : list)
                for (int j = 0; j < b.count && area == 0; ++j) {
                    auto& s = b.pairs[static_cast<std::size_t>(2 * j)];
                    auto& e = b.pairs[static_cast<std::size_t>(2 * j + 1)];
                    // the rule of the current free area: an entry with room, its first words when it
                    // lies above IPLU, else its last
                    if ((s == 0 && e == 0) || static_cast<long long>(e) - s < t) continue;
                    if (s >= u) {
                        area = s;
                        s = static_cast<std::int32_t>(s + t);
                    } else if (static_cast<long long>(e) - u >= t) {
                        area = e - t;
                        e = static_cast<std::int32_t>(e - t);
                    } else {
                        continue;
                    }
                    // s and e are references into the block's pairs, so the entry has already
                    // shrunk; the mark makes save_list write it.
                    b.changed = true;
                    if (static_cast<long long>(e) - s < 1) empty_entry(b, j);
                }
            if (area > 0) return save_list(list) && write_account(i, a) ? Search::found : Search::failed;
        }
    }
    // c. the end of the used part
    const long long p1 = a[ACC_IPL1];
    // Only this step looks at the limit. A negative limit, that of a protected file, fails the
    // test for any T.
    if (l - p1 >= t) {
        if (p1 >= u) {
            area = p1;
        } else if (l - u >= t) {
            // the gap below IPLU becomes the current free area, the old one goes to the list
            if (a[ACC_IPSL1] > 0 && !enter(a, a[ACC_IPSL1], a[ACC_IPSL2])) return Search::failed;
            // The old current area has to be on the list before these lines overwrite it. With
            // IPL1 50, IPLU 100 and T = 64, words 50 to 99 become the current free area, the
            // result is 100 and IPL1 becomes 164.
            a[ACC_IPSL1] = static_cast<std::int32_t>(p1);
            a[ACC_IPSL2] = static_cast<std::int32_t>(u);
            area = u;
        }
        if (area > 0) {
            // The used part now ends behind the new area. The sum is at most the limit, itself a
            // 32-bit account word, so the cast loses nothing.
            a[ACC_IPL1] = static_cast<std::int32_t>(area + t);
            return write_account(i, a) ? Search::found : Search::failed;
        }
    }
    return Search::no_room;
}

// Shared body of IAMS03, IAMD03 and IAMI03. Returns the pointer in the caller's unit, or 0 with
// IERR negative. A negative ifile asks for spreading: other files of the same kind may serve, and
// ifile comes back as the positive number of the file used. After an argument error ifile is left
// as given.
int allocate(const Allocator& r, int& ifile, int n) {
    auto& c = C();
    if (c.IERR < 0) return 0;
    if (c.IERR > 0) c.IERR = 0;
    const int given = ifile;
    if (c.IPSWAL >= 3) {
        dhs_print("");
        dhs_print("     ENTERING " + std::string(r.name) + " : IFILE=" + I(given, 5) + " NW=" + I(n, 8));
    }
    auto banner = [&](int code) {
        c.IERR = code;
        dhs_print("");
        dhs_print("");
        dhs_print(" *** ERROR RETURN FROM " + std::string(r.name) + " ***");
        dhs_print("     ERROR FLAG =" + I(code, 3) + "  IFILE=" + I(given, 5) + "  NW=" + I(n, 8));
    };
    const long long first = std::llabs(static_cast<long long>(given));
    if (first > nmdf() || given == 0 || n < 1) {
        banner(-2);
        return 0;
    }
    const int nspi = c.NSPI;
    // On such a file integers are counted as IAMS03 counts, so the request passes there unchanged,
    // a negative ifile included. REMI03 makes the same turn to REMS03; the two must agree, or an
    // area would be released in another unit than it was allocated in.
    if (r.values == Values::integer && nspi != 1 && MDIP02(static_cast<int>(first)) == 1) return IAMS03(ifile, n);
    const bool spreading = given < 0;
    // The sign is kept for the comparison with other files when spreading, while sizes are worked
    // out with the absolute value.
    const int s_first = NWSI02(static_cast<int>(first));
    const int rl_first = std::max(MDPR02(static_cast<int>(first)), 1);
    const long long s = std::abs(s_first);

    // the request in words, whole sectors
    auto request = [&](int rl) -> long long {
        switch (r.values) {
            // NSPI values share a word. For n = 1000, NSPI 2 and sectors of 128 words, 999/2 = 499
            // and 499/128 = 3, so 4 sectors or 512 words are taken.
            case Values::single: return s * ((static_cast<long long>(n) - 1) / nspi / s + 1);
            case Values::real: return s * ((static_cast<long long>(n) * rl - 1) / s + 1);
            case Values::integer: return s * ((static_cast<long long>(n) - 1) / s + 1);
        }
        return 0;
    };
    auto result = [&](long long a_, int rl) -> int {
        switch (r.values) {
            // Turns a word position into the caller's unit: word 513 is element 1025 for NSPI 2,
            // and with 2 words to a real it is real number 257. Sectors start at word 1, hence the
            // shift by one before and after scaling.
            case Values::single: return static_cast<int>((a_ - 1) * nspi + 1);
            case Values::real: return static_cast<int>((a_ - 1) / rl + 1);
            case Values::integer: return static_cast<int>(a_);
        }
        return 0;
    };
    // Without CD-array 10 or without a sector length there is nothing to search; try_file then
    // reports no room, and the call ends with IERR -3.
    const bool accounts = c.NCDA >= 10 && c.cd_file > 0 && s > 0;
    const long long t = s > 0 ? request(rl_first) : 0;

    AllocationAccount a{};
    long long limit = 0;
    int i = static_cast<int>(first);
    // The number i, not the caller's ifile, names the file at fault, since spreading may have
    // moved on to a later one.
    auto cd_failure = [&] {
        banner(-1);
        dhs_print("     Dump of allocation account of file" + I(i, 5) + " is attempted");
        dump_with_cleared_flag(i);
        ifile = i;
        return 0;
    };
    auto success = [&](long long area) {
        if (c.IPSWAL >= 4) ALDU03(i);
        ifile = i;
        const int value = result(area, std::max(MDPR02(i), 1));
        if (c.IPSWAL >= 3) {
            dhs_print("");
            dhs_print("     LEAVING " + std::string(r.name) + " : " + r.name + "=" + I(value, 15) + " IFILE=" + I(i, 4));
        }
        return value;
    };
    // tries file k: found, no room, or a failed CD transfer
    auto try_file = [&](int k, bool own_limit_80, bool end_only) -> Search {
        // Set before anything can fail, so that the messages, the dump and the returned ifile
        // refer to the file tried last.
        i = k;
        // read_account is also false without an error, so IERR tells a failed transfer from a file
        // that simply has no account. The account is zeroed so that the closing messages do not
        // use the one of a file tried earlier.
        if (!accounts || !read_account(k, a)) {
            if (c.IERR < 0) return Search::failed;
            a = AllocationAccount{};
            limit = 0;
            return Search::no_room;
        }
        // When spreading, a file may be filled to about 80 per cent, leaving a reserve: IPL2 =
        // 1000001 gives 8 x 100000 = 800000. It bounds the end of the used part; free areas inside
        // it are used as usual.
        limit = own_limit_80 ? 8LL * (a[ACC_IPL2] / 10) : a[ACC_IPL2];
        if (a[ACC_STATUS] == 0 || a[ACC_STATUS] == 3) return Search::no_room;
        if (c.IPSWAL >= 4) ALDU03(k);
        long long area = 0;
        const Search outcome = search_file(k, t, limit, end_only, a, area);
        if (outcome == Search::found) limit = area;  // the area, handed back through `limit`
        return outcome;
    };

    Search outcome = try_file(i, spreading, false);
    if (outcome == Search::failed) return cd_failure();
    if (outcome == Search::found) return success(limit);
    if (spreading) {
        for (int k = i + 1; k <= nmdf(); ++k) {
            // Sector length and words per real must match the first file, because T was computed
            // from them and is used unchanged for every file tried.
            if (NWSI02(k) != s_first || std::max(MDPR02(k), 1) != rl_first) continue;
            outcome = try_file(k, true, false);
            if (outcome == Search::failed) return cd_failure();
            if (outcome == Search::found) return success(limit);
        }
        // A positive flag is a warning and does not disturb the transfers below, which fail on
        // negative values alone.
        c.IERR = 3;
        if (!c.spreading_warned) {
            c.spreading_warned = true;
            dhs_print("");
            dhs_print("");
            dhs_print(warning_banner(r));
            dhs_print("     Remaining space in MD-file" + I(given, 5) + " is small.");
            dhs_print("");
        }
        // Last resort: the first file again, now up to its full limit. Its free areas were
        // searched in the first try, so only the end of the used part is looked at.
        outcome = try_file(static_cast<int>(first), false, true);
        if (outcome == Search::failed) return cd_failure();
        if (outcome == Search::found) {
            c.IERR = 3;
            return success(limit);
        }
    }

    // no room
    ifile = i;
    c.IERR = -3;
    // Status 3 is an account opened with READ and a negative limit a protected file; both get
    // their own code, -319, instead of the plain lack of room, -3.
    if (a[ACC_STATUS] == 3 || limit < 0) {
        c.IERR = -319;
        dhs_print("");
        dhs_print("");
        dhs_print(" *** ERROR RETURN FROM " + std::string(r.name) + " ***");
        std::string line = "     File is protected against writing. IFILE=" + I(given, 5);
        dhs_print(line);
        PRTL00(line, static_cast<int>(line.size()));
        return 0;
    }
    // A negative IPSWAL silences the report; the flag -3 and the result 0 still tell the caller.
    if (c.IPSWAL < 0) return 0;
    banner(-3);
    const std::string not_possible = "     Allocation not possible or space not available in file" + I(given, 5);
    dhs_print(not_possible);
    auto prtl = [](std::string line) { PRTL00(line, static_cast<int>(line.size())); };
    prtl("");
    prtl(" *** Error in DHS file area allocation.");
    prtl(not_possible);
    if (limit - t < a[ACC_IPLU] || limit - t < a[ACC_IPL1]) prtl("     Previous allocation plus the present request will exceed");
    int nbyin = c.NBYIN;
    // Integer steps from words to gigabytes: for 2147483647 the first two give 2097152, the
    // divisions leave 2, and with NBYIN 4 the line shows 8. Small limits show 0.
    const long long g = ((limit / 1024) + 1) / 1024 / 1024 * nbyin;
    prtl("     allocation limit" + I(limit, 20) + " corresponding to" + I(g, 10) + gbyte_text(r));
    prtl("     Largest integer pointer is" + I(2147483647LL, 20) + version_text(r));
    dhs_print("     Dump of allocation account of file" + I(i, 5) + " is attempted");
    dump_with_cleared_flag(i);
    return 0;
}

// ---- Release -------------------------------------------------------------------------------------

struct Releaser {
    const char* name;
    Values values;
};

// The range [m, e) given back; false (IERR +1) when it overlaps a free area or lies beyond the used
// part: then nothing has changed.
enum class Release { done, overlap, failed };

// Sorts the range by its place relative to the current free area, the highest one: below it the
// list has to be searched, above it the used part's end IPL1 decides. The account changes in
// memory only and the caller writes it; after an overlap neither it nor the list has changed.
Release give_back(AllocationAccount& a, long long m, long long e) {
    const long long start_a = a[ACC_IPSL1], end_b = a[ACC_IPSL2], p = a[ACC_IPL1];
    if (m < start_a) {
        if (e > start_a) return Release::overlap;
        const bool joined = e == start_a;
        // r1 and r2 grow as neighbours are taken in. When the range ends where the current area
        // starts, they cover both from the outset.
        long long r1 = m, r2 = joined ? end_b : e;
        std::vector<ListBlock> list;
        if (!load_list(a, list)) return Release::failed;
        // one pass over the list, taking in the entries the range touches; nothing changes before the
        // whole pass has found no overlap
        std::vector<std::pair<ListBlock*, int>> taken;
        for (auto& b : list)
            for (int j = 0; j < b.count; ++j) {
                const long long s = b.pairs[static_cast<std::size_t>(2 * j)];
                const long long t = b.pairs[static_cast<std::size_t>(2 * j + 1)];
                // An emptied entry is no area; compared as one, its zeros would take part in the
                // overlap tests.
                if (s == 0 && t == 0) continue;
                if (s > r1) {
                    if (r2 > s) return Release::overlap;
                    if (r2 == s) {
                        taken.emplace_back(&b, j);
                        r2 = t;
                    }
                } else {
                    if (s == r1 || r1 < t) return Release::overlap;
                    // Example with the list (100,200), (300,400) and the range 200 to 300: the
                    // first entry ends at r1, which becomes 100; the second starts at r2, which
                    // becomes 400. Both entries go, and 100 to 400 is entered as one area. The
                    // order of the entries does not matter.
                    if (r1 == t) {
                        taken.emplace_back(&b, j);
                        r1 = s;
                    }
                }
            }
        for (auto& [b, j] : taken) empty_entry(*b, j);
        // Must come before enter, which reads the list afresh from CD-array 10 and would otherwise
        // find the absorbed entries still there.
        if (!save_list(list)) return Release::failed;
        if (joined) {
            a[ACC_IPSL1] = static_cast<std::int32_t>(r1);
            a[ACC_IPSL2] = static_cast<std::int32_t>(r2);
            return Release::done;
        }
        return enter(a, static_cast<std::int32_t>(r1), static_cast<std::int32_t>(r2)) ? Release::done : Release::failed;
    }
    if (m == start_a || m < end_b) return Release::overlap;
    if (m == end_b) {
        // The range follows the current free area directly and used words come after it, so the
        // area just grows upwards.
        if (e < p) {
            a[ACC_IPSL2] = static_cast<std::int32_t>(e);
            return Release::done;
        }
        if (e == p) {
            // the current free area and the range return to the untouched end
            a[ACC_IPL1] = static_cast<std::int32_t>(start_a);
            return promote(a) ? Release::done : Release::failed;
        }
        return Release::overlap;
    }
    // The range lies above the current area without touching it, and the listed areas are lower
    // still, so no list check is needed. It becomes the current area, which keeps that one the
    // highest.
    if (m < p && e < p) {
        // The old area is listed first, since the next two lines overwrite it.
        if (start_a > 0 && !enter(a, a[ACC_IPSL1], a[ACC_IPSL2])) return Release::failed;
        a[ACC_IPSL1] = static_cast<std::int32_t>(m);
        a[ACC_IPSL2] = static_cast<std::int32_t>(e);
        return Release::done;
    }
    // The last allocated area comes back: the used part shrinks, and the current free area, which
    // does not touch it, stays.
    if (m < p && e == p) {
        a[ACC_IPL1] = static_cast<std::int32_t>(m);
        return Release::done;
    }
    return Release::overlap;
}

// Shared body of REMS03, REMD03 and REMI03. ip and n are in the caller's unit, as the matching
// allocation returned and took them. Errors set IERR -1 or -2, a range that is not allocated sets
// the warning 1.
void release(const Releaser& r, int ifile, int ip, int n) {
    auto& c = C();
    if (c.IERR < 0) return;
    if (c.IERR > 0) c.IERR = 0;
    const bool real = r.values == Values::real;
    const int w = r.values == Values::integer ? 5 : 15;  // widths of IP and NW in REMI03's lines
    const int wn = r.values == Values::integer ? 5 : 10;
    if (c.IPSWAL >= 3) {
        dhs_print("");
        dhs_print("     ENTERING " + std::string(r.name) + " : IFILE=" + I(ifile, 5) + " IP=" + I(ip, w) + " NW=" + I(n, wn));
    }
    long long shown_ip = ip;
    auto flag_line = [&](const char* what) {
        return std::string("     ") + what + " FLAG =" + I(c.IERR, 3) + " IFILE=" + I(ifile, 5) + " IP=" + I(shown_ip, w) +
               " NW=" + I(n, wn);
    };
    // Returned from directly by the checks below, so nothing is released after an error. The dump
    // is left out when the file number itself is the error.
    auto error = [&](int code) {
        c.IERR = code;
        for (int k = 0; k < (real ? 2 : 3); ++k) dhs_print("");
        dhs_print(" *** ERROR RETURN FROM " + std::string(r.name) + " ***");
        if (!real) dhs_print("");
        dhs_print(flag_line("ERROR"));
        dhs_print("");
        dhs_print("     DUMP OF ALLOCATION ACCOUNT OF FILE" + I(ifile, 5) + " IS ATTEMPTED");
        if (ifile >= 1 && ifile <= nmdf()) dump_with_cleared_flag(ifile);
    };
    if (ifile < 1 || ifile > nmdf()) return error(-2);
    const int nspi = c.NSPI;
    if (r.values == Values::integer && nspi != 1 && MDIP02(ifile) == 1) return REMS03(ifile, ip, n);
    const int sector = NWSI02(ifile);
    const long long s = std::abs(sector);
    AllocationAccount a{};
    // Without CD-array 10 the account stays zero, and its status 0 then stops the release further
    // down.
    const bool have_storage = c.NCDA >= 10 && c.cd_file > 0;
    if (have_storage && !read_account(ifile, a)) return error(-1);
    if (real) {
        const int rl = std::max(MDPR02(ifile), 1);
        // Inverse of the pointer formula in allocate: real number 257 with 2 words to a real is
        // word 513 again.
        shown_ip = static_cast<long long>(rl) * (static_cast<long long>(ip) - 1) + 1;
        // For reals a file that is not open or has no allocation gives a warning; in the other two
        // forms the same cases end as error -2 in the argument check below.
        if (sector == 0) {
            dhs_print("");
            dhs_print("");
            dhs_print(" *** WARNING FROM REMD03 ***");
            dhs_print("     Attempt to release area on file that was not open.");
            dhs_print(flag_line("STATUS"));
            return;
        }
        if (a[ACC_STATUS] == 0) {
            c.IERR = 2;
            dhs_print("");
            dhs_print("");
            dhs_print(" *** WARNING FROM REMD03 ***");
            dhs_print("     Attempt to release area on file without allocation.");
            dhs_print(flag_line("STATUS"));
            return;
        }
    }
    // the range [m, e) in words
    long long m = ip, length = n;
    if (real) {
        const int rl = std::max(MDPR02(ifile), 1);
        m = shown_ip;
        length = static_cast<long long>(n) * rl;
    } else if (r.values == Values::single && nspi != 1) {
        m = ip / nspi + 1;
        const long long end = (MDIP02(ifile) == 1 ? (static_cast<long long>(ip) + n - 1) : (static_cast<long long>(ip) + n)) / nspi;
        length = s > 0 ? s * (end / s + 1) - m : 0;
    }
    // An area starts on a sector boundary, since allocation hands out whole sectors: with sectors
    // of 512 words m may be 1, 513, 1025 and so on.
    if (ip < 1 || n < 1 || s == 0 || (m - 1) % s != 0 || a[ACC_STATUS] < 1 || length < 1) return error(-2);
    if (c.IPSWAL >= 4) ALDU03(ifile);
    // Rounds up to whole sectors as the request did: 300 reals of 2 words are 600 words, with
    // sectors of 512 that is 1024, so the full area comes back.
    const long long e = m + s * ((length + s - 1) / s);
    // An end beyond a 32-bit word cannot belong to any account, so it is reported as not allocated
    // and give_back is not called.
    const Release outcome = e > 2147483647LL ? Release::overlap : give_back(a, m, e);
    if (outcome == Release::failed) return error(-1);
    if (outcome == Release::overlap) {
        c.IERR = 1;
        if (c.IPSWAL >= 0) {
            for (int k = 0; k < (real ? 2 : 3); ++k) dhs_print("");
            dhs_print(" *** WARNING FROM " + std::string(r.name) + " ***");
            dhs_print("     Attempt to release area that was not allocated.");
            dhs_print("");
            dhs_print(flag_line("ERROR"));
        }
    } else if (!write_account(ifile, a)) {
        return error(-1);
    }
    if (c.IPSWAL >= 4) {
        ALDU03(ifile);
        WALK();
    }
    if (c.IPSWAL >= 3) {
        dhs_print("");
        dhs_print("     LEAVING " + std::string(r.name));
    }
}

// The end of a new account's free-list block and the header, for ALMD03.
bool new_list_block(int f) {
    // Zeros make a sound empty block, with link 0 and count 0. Array 10's first-free element then
    // moves behind it, so that the next block does not land on the same words.
    const std::vector<std::int32_t> zeros(static_cast<std::size_t>(block_length()), 0);
    return cd_write(f, zeros) && cd_write1(first_free_element(), f + block_length());
}

// An account read from a file is used only when its pointers are in order: the used part within the
// file, the current free area inside it, and its copy inside the control packets.
bool account_in_order(const AllocationAccount& a, long long mxphys) {
    const long long lu = a[ACC_IPLU], l1 = a[ACC_IPL1], s1 = a[ACC_IPSL1], s2 = a[ACC_IPSL2], isav = a[ACC_ISAV];
    // IPL1 may stand one past the last word of the file, when it is completely full.
    if (!(0 < lu && lu <= l1 && l1 <= std::llabs(mxphys) + 1)) return false;
    if (!((s1 == 0 && s2 == 0) || (lu <= s1 && s1 <= s2 && s2 <= l1))) return false;
    return isav >= 1 && isav + ACCOUNT_WORDS - 1 <= nwr();
}

}  // namespace

// False has two causes: a file number out of range, which leaves IERR alone, and a failed
// transfer, which leaves it negative. Callers test IERR to tell them apart.
bool read_account(int ifile, AllocationAccount& account) {
    if (ifile < 1 || ifile > nmdf()) return false;
    return cd_read(10 * ifile + 1, account);
}

int IAMS03(int& ifile, int n) { return allocate({"IAMS03", Values::single}, ifile, n); }
int IAMD03(int& ifile, int n) { return allocate({"IAMD03", Values::real}, ifile, n); }
int IAMI03(int& ifile, int n) { return allocate({"IAMI03", Values::integer}, ifile, n); }

void REMS03(int ifile, int ip, int n) { release({"REMS03", Values::single}, ifile, ip, n); }
void REMD03(int ifile, int ip, int n) { release({"REMD03", Values::real}, ifile, ip, n); }
void REMI03(int ifile, int ip, int n) { release({"REMI03", Values::integer}, ifile, ip, n); }

// Replaces the current free area by the highest listed one. An area still held there is lost from
// the account, so use it once that area is spent.
void ALPR03(int ifile) {
    if (C().IERR < 0) return;
    AllocationAccount a{};
    if (!read_account(ifile, a)) return;
    if (promote(a)) write_account(ifile, a);
}

// Enters the range as given: it is neither compared with the free areas already known nor joined
// to a neighbour, as a release would do. The caller answers for both.
void ALAD03(int ifile, int start, int end) {
    if (C().IERR < 0) return;
    AllocationAccount a{};
    if (!read_account(ifile, a)) return;
    if (enter(a, start, end)) write_account(ifile, a);
}

// Builds CD-array 10 from scratch: header, file accounts, CD account and one empty list block for
// each file with a positive mmdfu. The spans must hold an element for every file.
void ALOP03(int nwr_, std::span<const int> mmdfu, std::span<const int> mxphys) {
    auto& c = C();
    if (c.IERR < 0) return;
    const int files = nmdf();
    const int o = account_origin();
    const int e = nwr_ - 3;
    // A block needs its two head words and at least one pair, hence four words.
    if (e < 4 || mmdfu.size() < static_cast<std::size_t>(files) || mxphys.size() < static_cast<std::size_t>(files))
        return error_return("ALOP03", -1);
    // The first block starts one past a multiple of e, behind the CD account. With 2 files, 12
    // CD-arrays and e = 100, o is 31, the account ends at element 42 and f0 is 101; two blocks
    // then end at 300.
    const long long f0 = (static_cast<long long>(o + c.NCDA - 2) / e + 1) * e + 1;
    auto fail = [&] { error_return("ALOP03", -1); };
    std::array<std::int32_t, 10> header{nwr_, e, 0, 0, 0, 0, 0, 0, 0, o};
    if (!cd_write(1, header)) return fail();
    long long next = f0;
    for (int i = 1; i <= files; ++i) {
        const std::size_t k = static_cast<std::size_t>(i - 1);
        const bool has = mmdfu[k] > 0;
        // IPL1 and IPLU both start at nwr_ + 1: the first nwr_ words of the file stay out of reach
        // of allocation, and nothing behind them is used yet.
        const AllocationAccount a{has ? 1 : 0, 0, 0, 0, nwr_ + 1, limit_of(mxphys[k]), nwr_ + 1,
                                  has ? static_cast<std::int32_t>(next) : 0, 0, 0};
        if (has) next += e;
        if (next > 2147483647LL || !write_account(i, a)) return fail();
    }
    // Every CD-array starts with element 1 as its first free one. Array 10 is corrected further
    // down, once its own layout is written; the two writes cannot change places.
    const std::vector<std::int32_t> ones(static_cast<std::size_t>(std::max(c.NCDA, 0)), 1);
    if (!ones.empty() && !cd_write(o, ones)) return fail();
    if (next > f0) {
        const std::vector<std::int32_t> zeros(static_cast<std::size_t>(next - f0), 0);
        if (!cd_write(static_cast<int>(f0), zeros)) return fail();
    }
    // In the example of two blocks above, element 40 receives 301. Space taken later from array 10
    // starts there, clear of the accounts and blocks.
    if (!cd_write1(o + ACCOUNTS - 1, static_cast<std::int32_t>(next))) return fail();
    if (c.IPSWAL >= 0) {
        dhs_print("     ALLOCATION ACCOUNT OPENED FOR" + I(c.NCDA, 4) + " CD-ARRAYS");
        for (int i = 1; i <= files; ++i)
            if (mmdfu[static_cast<std::size_t>(i - 1)] > 0) dhs_print("     ALLOCATION ACCOUNT OPENED FOR MD-FILE NO." + I(i, 4));
    }
}

void ALRE03(int nwr_, std::span<const int> mmdfu, std::span<const int> mxphys) {
    auto& c = C();
    if (c.IERR < 0 || c.NCDA <= 9) return;
    const int files = nmdf();
    if (mmdfu.size() < static_cast<std::size_t>(files) || mxphys.size() < static_cast<std::size_t>(files))
        return error_return("ALRE03", -1);
    if (!cd_write1(nwr_ - 3, nwr_ - 3)) return error_return("ALRE03", -1);
    for (int i = 1; i <= files; ++i) {
        const std::size_t k = static_cast<std::size_t>(i - 1);
        // A file with a zero or negative length keeps the limit it has.
        if (mxphys[k] > 0 && mmdfu[k] > 0) {
            const int rl = std::max(MDPR02(i), 1);
            // Element 10 i + 6 is the sixth word of the account, the limit IPL2. The length is
            // divided by the words per real first: 1000000 with 2 gives 500001.
            if (!cd_write1(10 * i + 6, mxphys[k] / rl + 1)) return error_return("ALRE03", -1);
        }
    }
    if (c.IPSWAL >= 0)
        for (int i = 1; i <= files; ++i)
            if (mmdfu[static_cast<std::size_t>(i - 1)] > 0) dhs_print("     ALLOCATION ACCOUNT MODIFIED FOR MD-FILE NO." + I(i, 4));
}

// On files of type 2 each account value fills two 32-bit words in the packet, so writer, reader
// and the packet's length word all have to take the size from here.
int account_packet_words(int ifile) {
    const int itype = C().area(FILE_SLOT_WORDS * ifile + FR_TYPE) / 1000;
    return ACCOUNT_WORDS * (itype == 2 ? 2 : 1);
}

void put_account(int ifile, int& ipt, const AllocationAccount& account) {
    if (account_packet_words(ifile) == ACCOUNT_WORDS) return MAWS02(ifile, ipt, ACCOUNT_WORDS, account);
    std::array<std::int32_t, 2 * ACCOUNT_WORDS> words{};
    // Each value is widened to 64 bits, sign included, and its bytes laid into two neighbouring
    // words, as get_account takes them out again.
    for (std::size_t k = 0; k < account.size(); ++k) {
        const std::int64_t v = account[k];
        std::memcpy(words.data() + 2 * k, &v, sizeof v);
    }
    MAWS02(ifile, ipt, 2 * ACCOUNT_WORDS, words);
}

bool get_account(int ifile, int& ipt, AllocationAccount& account) {
    if (account_packet_words(ifile) == ACCOUNT_WORDS) {
        MARS02(ifile, ipt, ACCOUNT_WORDS, account);
        // The caller uses the account at once, so the transfer has to be complete before
        // returning.
        wait_md_transfer(ifile);
        return C().IERR >= 0;
    }
    std::array<std::int32_t, 2 * ACCOUNT_WORDS> words{};
    MARS02(ifile, ipt, 2 * ACCOUNT_WORDS, words);
    wait_md_transfer(ifile);  // the words are looked at here
    if (C().IERR < 0) return false;
    const int indf = C().area(FILE_SLOT_WORDS * ifile + FR_INDF);
    const bool swapped = indf >= 1 && C().area(indf + PACKET_IORG) == 2 && cio_swap_flag(C().area(indf + PACKET_DESCRIPTOR)) != 0;
    for (std::size_t k = 0; k < account.size(); ++k) {
        std::int32_t pair[2] = {words[2 * k], words[2 * k + 1]};
        // On a byte-swapped file the two halves of a 64-bit value are still in the file's order:
        // the words (0, 5) become (5, 0), which a little-endian machine reads as 5.
        if (swapped) std::swap(pair[0], pair[1]);
        std::int64_t v = 0;
        std::memcpy(&v, pair, sizeof v);
        // an account word beyond one word is no sound account
        account[k] = v < INT32_MIN || v > INT32_MAX ? -1 : static_cast<std::int32_t>(v);
    }
    return true;
}

// Opens the account of one file according to its status keyword. The making keywords write a fresh
// account, and a packet when there is a unit; OLD, READ and RESTART look for the packet at ipt. An
// unknown keyword or file number gives -2, a failed transfer -1.
void ALMD03(int ifile, int nwr_, int iunit, int& mxphys, std::string_view cstat, int& ipt) {
    auto& c = C();
    if (c.IERR < 0) return;
    const std::string keyword(trimmed(cstat));
    const bool restart = keyword == "RESTART";
    const bool make = keyword == "ANY" || keyword == "SCRATCH" || keyword == "UNKNOWN" || keyword == "NEW" || keyword == "EMPTY";
    const bool read = keyword == "OLD" || keyword == "READ" || restart;
    if (!make && !read) {
        dhs_print("");
        dhs_print("     UNKNOWN FILE STATUS KEYWORD:" + keyword);
        return error_return("ALMD03", -2);
    }
    if (ifile < 1 || ifile > nmdf()) return error_return("ALMD03", -2);
    int f = 0;
    if (!restart) {
        // Where a new list block will go. The place is not taken until new_list_block moves this
        // element on. RESTART needs none, since it makes no new block.
        f = ICDR00(ACCOUNTS, first_free_element());
        if (c.IERR < 0) return error_return("ALMD03", -1);
    }
    auto opened = [&] {
        if (c.IPSWAL >= 0 && !restart) dhs_print("     MD-FILE" + I(ifile, 5) + " ALLOCATION ACCOUNT OPENED");
    };
    if (make) {
        if (iunit <= 0) {
            // A file without a unit gets an all-zero account; status 0 makes allocate find no room
            // in it and ALDU03 call it a non-allocation file.
            if (!write_account(ifile, AllocationAccount{})) return error_return("ALMD03", -1);
            return opened();
        }
        const bool on_file = keyword == "NEW" || keyword == "EMPTY";
        if (ipt == 1) {
            // a header packet at the start of the file stays before the account
            PacketHead head;
            if (read_packet_head(ifile, 1, packet_limit(ifile), head) && head.block_inside &&
                (head.name == "TUVELD  " || head.name == "SCRATCH "))
                ipt = 1 + head.name_words + head.length;
        }
        const auto name = packet_name("ALLOCATE");
        // The length word counts itself along with the account words; the reading branch tests for
        // the same sum.
        const std::int32_t length[1] = {account_packet_words(ifile) + 1};
        MAWS02(ifile, ipt, 3, name);
        MAWS02(ifile, ipt, 1, length);
        // ISAV is the position at which put_account writes the account next, behind name and
        // length. It is kept for NEW and EMPTY, which get status 2; the other keywords get status
        // 1 and ISAV 0.
        const AllocationAccount a{on_file ? 2 : 1, on_file ? ipt : 0, 0, 0, nwr_ + 1, limit_of(mxphys), nwr_ + 1, f, 0, 0};
        put_account(ifile, ipt, a);
        if (c.IERR < 0 || !write_account(ifile, a) || !new_list_block(f)) return error_return("ALMD03", -1);
        return opened();
    }

    // read the packet: a file's account is used only when it is sound
    AllocationAccount a{};
    bool good = false;
    PacketHead head;
    const long long limit = packet_limit(ifile);
    if (read_packet_head(ifile, ipt, limit, head) && head.name == "ALLOCATE" && head.block_inside &&
        head.length == account_packet_words(ifile) + 1) {
        int p = ipt + head.name_words + 1;
        if (!get_account(ifile, p, a)) return error_return("ALMD03", -1);
        // ipt moves when a packet of the right name and length was read; otherwise the caller's
        // position stands.
        ipt = p;
        good = account_in_order(a, mxphys);
    }
    if (keyword == "OLD") {
        if (good && a[ACC_STATUS] == 2) {
            // The limit follows the length given now, not the one saved. The packet holds the
            // account but not the list blocks, so IPRFI is pointed to a new empty block.
            a[ACC_IPL2] = limit_of(mxphys);
            a[ACC_IPRFI] = f;
            if (!write_account(ifile, a) || !new_list_block(f)) return error_return("ALMD03", -1);
        } else {
            AllocationAccount memory{};
            if (!read_account(ifile, memory)) return error_return("ALMD03", -1);
            // status 1 keeps the account in memory, unless that one belongs to an earlier file's packet
            if (!(good && a[ACC_STATUS] == 1 && memory[ACC_STATUS] != 2) && !write_account(ifile, AllocationAccount{}))
                return error_return("ALMD03", -1);
        }
    } else if (keyword == "READ") {
        // Status 3 makes allocate refuse the file with -319. The saved list pointer belongs to
        // another CD-array 10 and is dropped; enter starts a list if one is needed.
        a[ACC_IPRFI] = 0;
        a[ACC_STATUS] = 3;
        if (!write_account(ifile, good ? a : AllocationAccount{})) return error_return("ALMD03", -1);
    } else if (good && (a[ACC_STATUS] == 1 || a[ACC_STATUS] == 2)) {  // RESTART
        AllocationAccount memory{};
        if (!read_account(ifile, memory)) return error_return("ALMD03", -1);
        if (a[ACC_STATUS] == 1) {
            memory[ACC_IPL2] = limit_of(mxphys);
            // IPL1 - 1 is the last used word; the bound at 0 covers an account that was never
            // filled.
            if (memory[ACC_STATUS] != 2) c.area(FILE_SLOT_WORDS * ifile + FR_MRC) = std::max(memory[ACC_IPL1] - 1, 0);
        } else {
            // With status 2 the packet's account replaces the one in memory, its list pointer
            // included; load_list checks that pointer when it is first followed.
            memory = a;
            memory[ACC_IPL2] = limit_of(mxphys);
        }
        if (!write_account(ifile, memory)) return error_return("ALMD03", -1);
        if (c.IPSWAL >= 0) dhs_print("     MD-FILE" + I(ifile, 5) + " ALLOCATION ACCOUNT MODIFIED");
    }
    opened();
}

// Prints the account and its free areas without changing either. It reads the stored account, so
// changes that a caller has not yet written do not show.
void ALDU03(int ifile) {
    auto& c = C();
    dhs_print("");
    dhs_print(" Dump of allocation account of file" + I(ifile, 3));
    if (c.IERR < 0) {
        dhs_print("");
        dhs_print("     Dump is prohibited by the error flag");
        return;
    }
    AllocationAccount a{};
    if (c.NCDA < 10 || c.cd_file <= 0 || !read_account(ifile, a) || a[ACC_STATUS] < 1) {
        if (c.IERR < 0) return;
        dhs_print("");
        dhs_print("     This is a Non-Allocation file");
        return;
    }
    dhs_print("     Main parameters: ISAV=" + I(a[ACC_ISAV], 6) + " IPSL1=" + I(a[ACC_IPSL1], 15) + " IPSL2=" + I(a[ACC_IPSL2], 15));
    dhs_print(std::string(33, ' ') + " IPL1 =" + I(a[ACC_IPL1], 15) + " IPL2 =" + I(a[ACC_IPL2], 15));
    dhs_print(std::string(21, ' ') + " IPLU=" + I(a[ACC_IPLU], 6) + " IPRFI=" + I(a[ACC_IPRFI], 12));
    dhs_print("");
    dhs_print("     Internal free areas:   START      LENGTH    DISTANCE");
    const std::string indent(21, ' ');
    long long total = 0;
    // The current free area is held in the account and not in the list, so it gets its own row and
    // is added to the total here.
    if (a[ACC_IPSL2] - a[ACC_IPSL1] > 0) {
        total += a[ACC_IPSL2] - a[ACC_IPSL1];
        dhs_print(indent + I(a[ACC_IPSL1], 12) + I(static_cast<long long>(a[ACC_IPSL2]) - a[ACC_IPSL1], 12));
    }
    std::vector<ListBlock> list;
    if (!load_list(a, list)) return;
    bool counted = false;
    long long empty = 0, rows = 0, previous_end = 0;
    for (const auto& b : list) {
        counted = counted || b.count != 0;
        for (int j = 0; j < b.count; ++j) {
            const long long s = b.pairs[static_cast<std::size_t>(2 * j)], e = b.pairs[static_cast<std::size_t>(2 * j + 1)];
            if (e - s < 1) {
                ++empty;
                // After an empty entry the distance starts again from 0, so the next row shows its
                // own start there. For neighbours (100,200) and (300,400) the second row shows
                // 100.
                previous_end = 0;
                continue;
            }
            total += e - s;
            // Rows beyond 999 are printed for IPSWAL above 2 only, while the total above still
            // takes in every entry.
            if (++rows <= 999 || c.IPSWAL > 2) dhs_print(indent + I(s, 12) + I(e - s, 12) + I(s - previous_end, 12));
            previous_end = e;
        }
    }
    if (counted) {
        dhs_print("");
        dhs_print("     Internal free areas total length:" + I(total, 10) + "   Number of empty entries" + I(empty, 6));
    } else {
        dhs_print(std::string(26, ' ') + "None");
    }
}

}  // namespace pelhor

// Reading records of the current direct-access input.
#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "datafile/control.h"
#include "datafile/text_record.h"
#include "interfacefile/groups.h"
#include "interfacefile/layout.h"
#include "interfacefile/record_access.h"
#include "interfacefile/records.h"
#include "interfacefile/sequential.h"
#include "interfacefile/toolkit.h"
#include "services/format.h"
#include "services/text.h"

namespace pelhor {

using fmt::I;

namespace {

// Pointer-table entries read at a time.
constexpr long long BLOCK = 300;

std::string refs_text(std::span<const long long> refs) {
    std::string s;
    for (long long r : refs) s += I(r, 8);
    return s;
}

// Gate for the direct-access readers: without an MD-file behind the current input it prints the
// message, sets -7308 and returns false, so they leave before touching a descriptor. GNRC73 has
// its own one-line wording; the other routines print the input's form, or 11 blanks when IIN
// selects no entry.
bool direct_input(const char* routine, int& ierr) {
    if (input_md_file() > 0) return true;
    const auto& t = RESULTS_FILES();
    const std::string form = t.IIN > 0 ? t.entries[static_cast<std::size_t>(t.IIN - 1)].form : std::string(11, ' ');
    ierr = -7308;
    if (std::string_view(routine) == "GNRC73") {
        toolkit_print(" *** ERROR GNRC73, FLAG=" + I(ierr, 6) + " Impossible file type for operation.");
    } else {
        toolkit_print("     Impossible file type for operation." + form);
        toolkit_error_return(routine, ierr);
    }
    return false;
}

// The type is taken only when FDGI73 gives an index above 0, as there is no descriptor to read
// otherwise. Callers must test ierr or ind before they use the descriptor.
GroupRef look_up(std::string_view idgr, int& ierr) {
    GroupRef g;
    g.name = group_text(idgr);
    FDGI73(g.name, g.ind, g.nref, g.irec, ierr);
    if (g.ind > 0) g.type = descriptor(g.ind, D_NRTAB);
    return g;
}

// Prints the details for -7356; the caller sets the flag. At most six words are shown, five to a
// line, so a sixth starts a second line. With nwr 0 the RECORD line has no values.
void destroyed(const GroupRef& g, long long pointer, long long nwr, std::span<const long long> refs,
               std::span<const std::int32_t> words) {
    toolkit_print("     Record is empty or destroyed. IDGR:" + g.name);
    toolkit_print("     POINTER:" + I(pointer, 12) + " NWG:" + I(nwr, 8));
    toolkit_print("     NREF:" + I(g.nref, 8) + " IREF:" + refs_text(refs));
    std::string line = "     RECORD:";
    const auto n = std::min<std::size_t>(words.size(), static_cast<std::size_t>(std::clamp(nwr, 0LL, 6LL)));
    for (std::size_t k = 0; k < n; ++k) {
        if (k > 0 && k % 5 == 0) {
            toolkit_print(line);
            line = "            ";
        }
        line += fmt::E(word_real(words[k]), 12, 4, 1);
    }
    toolkit_print(line);
}

// The chain field before the record at p of a chained group: IPSEQ and 7351 (more follow) or 7352
// (the last); false when it cannot be read.
bool chain_check(int ind, long long p, int& ierr) {
    std::array<std::int32_t, 1> link{};
    if (!md_read(descriptor(ind, D_IFTAB), p - 1, link)) return false;
    // A link of 512 is kept as the address of the next record and gives 7351. A link of 0 or less
    // is kept as 0 and gives 7352, which sends the next sequential read back to the pointer table.
    descriptor(ind, D_IPSEQ) = std::max(link[0], 0);
    ierr = link[0] >= 1 ? 7351 : 7352;
    return true;
}

// Reads the record at p into record (at most lenrec words; the reference words are read in any case
// into words). Returns 0, 7304, -7325 (outside the file, or a failed read) or -7356 (empty).
int read_record(const GroupRef& g, long long p, std::span<float> record, int lenrec, int& nwr,
                std::vector<std::int32_t>& words) {
    const int file = descriptor(g.ind, D_IFTAB);
    // The whole record must lie in the file, so one running past the end is refused even if the
    // caller wants only its first words.
    const long long length = stored_length(file, p);
    if (length < 0) return -7325;
    if (length == 0) {
        nwr = 0;
        words.assign(1, 0);
        md_read(file, p, words);
        return -7356;
    }
    const long long cap = std::min<long long>(lenrec, static_cast<long long>(record.size()));
    // At least six words are read when the record has them, because reference words reach up to
    // word 6 and GRES73 checks them even for a short buffer. With length 20 and lenrec 2, six
    // words are read, two are delivered and 7304 is returned.
    const long long n = std::min(length, std::max(cap, 6LL));
    if (!read_record_words(file, p, n, words)) return -7325;
    TXSW73(g.name, file, words, static_cast<int>(n));
    const long long given = std::min(length, std::max(cap, 0LL));
    for (long long k = 0; k < given; ++k)
        record[static_cast<std::size_t>(k)] = word_real(words[static_cast<std::size_t>(k)]);
    nwr = static_cast<int>(given);
    return length > cap ? 7304 : 0;
}

// Positions of the group (from 1) and their order of advance, fastest first.
std::array<int, 3> loop_dimensions(int nref, int loopor) {
    // The values are indexes from 0 into the position array, with -1 in the unused place. Of two
    // references the second runs fastest unless loopor is 2. Of three, 2 gives third, first,
    // second; 3 gives first, second, third; other values give third, second, first.
    if (nref == 2) return loopor == 2 ? std::array<int, 3>{0, 1, -1} : std::array<int, 3>{1, 0, -1};
    if (loopor == 2) return {2, 0, 1};
    if (loopor == 3) return {0, 1, 2};
    return {2, 1, 0};
}

// Advances the reading position of a two- or three-reference group over its used extents; false at
// the end.
bool advance(int ind, int nref) {
    // These point at the descriptor's own words, so stepping them moves the reading position kept
    // between calls.
    std::array<int*, 3> pos = {&descriptor(ind, D_IDSEQ), &descriptor(ind, D_IDSEQ2), &descriptor(ind, D_IDSEQ3)};
    const std::array<long long, 3> used = {descriptor(ind, D_NWTAB), descriptor(ind, D_NWTAB2), descriptor(ind, D_NWTAB3)};
    for (int r = 0; r < nref; ++r)
        if (used[static_cast<std::size_t>(r)] < 1) return false;
    // A position below 1 marks a group at its start, as end_of_group and RWDG73 leave it. The
    // first advance then yields reference 1 in each place instead of stepping one of them.
    bool reset = false;
    for (int r = 0; r < nref; ++r) reset = reset || *pos[static_cast<std::size_t>(r)] < 1;
    if (reset) {
        for (int r = 0; r < nref; ++r) *pos[static_cast<std::size_t>(r)] = 1;
        return true;
    }
    const auto order = loop_dimensions(nref, descriptor(ind, D_LOOPOR));
    // Counts like an odometer. With used extents 2 and 3 and the default order, (1, 3) is followed
    // by (2, 1). After (2, 3) both are back at 1 and false is returned; the caller must then zero
    // them through end_of_group, or the next pass would begin at (1, 2).
    for (int step = 0; step < nref; ++step) {
        const auto r = static_cast<std::size_t>(order[static_cast<std::size_t>(step)]);
        if (*pos[r] < used[r]) {
            ++*pos[r];
            return true;
        }
        *pos[r] = 1;
    }
    return false;
}

// Zeroing the positions and the chain pointer makes the end a rewind: the read after 7303 starts
// again at the group's first record.
void end_of_group(const GroupRef& g, int& ierr) {
    ierr = 7303;
    for (auto w : {D_IDSEQ, D_IDSEQ2, D_IDSEQ3, D_IPSEQ}) descriptor(g.ind, w) = 0;
    if (toolkit_print_switch() >= 1) toolkit_print("     End of data group type." + g.name);
}

}  // namespace

// Gives the used extents in iref and in nrec the number of records present, found by counting
// table entries above 0. The two differ when the table has gaps: extents 2 and 3 with one entry at
// 0 give nrec 5.
void GNRC73(std::string_view idgr, int& nrec, std::span<int> iref, int& nref, int& ierr) {
    ierr = 0;
    nrec = 0;
    nref = 0;
    if (!direct_input("GNRC73", ierr)) return;
    GroupRef g = look_up(idgr, ierr);
    nref = g.nref;
    // Values beyond the caller's array are dropped, so a short iref is not written past its end.
    auto set_iref = [&](std::size_t k, long long v) {
        if (k < iref.size()) iref[k] = static_cast<int>(v);
    };
    if (ierr == 7309 || ierr == 7331) {
        if (toolkit_print_switch() >= 1) toolkit_print((ierr == 7309 ? " No records of type " : " Unknown data group type ") + g.name);
        for (std::size_t k = 0; k < static_cast<std::size_t>(std::max(nref, 1)); ++k) set_iref(k, 0);
        return;
    }
    const int ind = g.ind;
    const std::array<long long, 3> used = {descriptor(ind, D_NWTAB), descriptor(ind, D_NWTAB2), descriptor(ind, D_NWTAB3)};
    // Without reference numbers the used size itself is the record count, and the table is not
    // read.
    if (nref == 0) {
        nrec = descriptor(ind, D_NWTAB);
        set_iref(0, nrec);
        return;
    }
    for (int r = 0; r < nref; ++r) set_iref(static_cast<std::size_t>(r), used[static_cast<std::size_t>(r)]);
    auto read_error = [&] {
        ierr = -7324;
        toolkit_print(" *** ERROR GNRC73, FLAG=" + I(ierr, 6) + "     Error reading pointer table.");
        nrec = 0;
    };
    std::vector<std::int32_t> block;
    long long count = 0;
    // counts the entries above 0 of a run of n consecutive positions from `from`
    auto count_run = [&](long long from, long long n) {
        // Blocks keep the memory needed small for a large table: 700 entries are read as 300, 300
        // and 100. A run of 0 entries reads nothing and succeeds.
        for (long long k = 0; k < n; k += BLOCK) {
            block.assign(static_cast<std::size_t>(std::min(BLOCK, n - k)), 0);
            if (!read_entries(ind, from + k, block)) return false;
            count += std::count_if(block.begin(), block.end(), [](std::int32_t e) { return e > 0; });
        }
        return true;
    };
    const long long iptab = descriptor(ind, D_IPTAB);
    if (nref >= 2 && descriptor(ind, D_NWALL) < 0) {
        // a temporary table lists the records written so far
        if (!count_run(iptab + 1, descriptor(ind, D_IDSEQ))) return read_error();
        nrec = static_cast<int>(count);
        return;
    }
    if (nref == 1) {
        if (!count_run(iptab + 1, used[0])) return read_error();
    } else {
        // Rows are placed by the allocated extents but counted over the used ones. With 10 second
        // references allocated and 3 used, each first reference adds one run of 3 entries and the
        // other 7 are left out.
        const long long n2 = descriptor(ind, D_NWALL2), n3 = descriptor(ind, D_NWALL3);
        const bool empty = used[0] < 1 || used[1] < 1 || (nref == 3 && used[2] < 1) || descriptor(ind, D_NWALL) < 1 ||
                           n2 < 1 || (nref == 3 && n3 < 1);
        for (long long i = 1; !empty && i <= used[0]; ++i) {
            if (nref == 2) {
                if (!count_run(iptab + entry_offset(2, n2, 0, i, 1, 0), used[1])) return read_error();
                continue;
            }
            // The last reference number runs over consecutive entries, so one run for each pair
            // (i, j) takes in its k values.
            for (long long j = 1; j <= used[1]; ++j)
                if (!count_run(iptab + entry_offset(3, n2, n3, i, j, 1), used[2])) return read_error();
        }
    }
    nrec = static_cast<int>(count);
    if (toolkit_print_switch() >= 4) {
        std::string line = "     GNRC73, IDGR: " + g.name + " NREC:" + I(nrec, 8) + " IREF:";
        for (int r = 0; r < nref; ++r) line += I(used[static_cast<std::size_t>(r)], 8);
        toolkit_print(line);
    }
}

// Reads the record of given references: look up the group, bound the references, read the table
// entry, the chain link and the record, then compare the references stored in it with those asked
// for. Positive flags tell of an absent, cut or chained record, negative ones of a failure.
void GRES73(std::string_view idgr, int& nwr, std::span<const int> iref, int niref, std::span<float> record, int lenrec,
            int& ierr) {
    ierr = 0;
    nwr = 0;
    if (!direct_input("GRES73", ierr)) return;
    const std::string name = group_text(idgr);
    std::array<long long, 3> refs{};
    for (std::size_t k = 0; k < std::min<std::size_t>(3, iref.size()); ++k) refs[k] = iref[k];
    if (toolkit_print_switch() >= 4)
        toolkit_print("     GRES73, IDGR: " + name + refs_text(std::span<const long long>(refs.data(), static_cast<std::size_t>(std::clamp(niref, 0, 3)))));
    GroupRef g = look_up(name, ierr);
    if (ierr != 0) {
        ierr = 7309;
        if (toolkit_print_switch() >= 1) toolkit_print("     Pointer table does not exist, IDGR:" + g.name);
        return;
    }
    const int ind = g.ind;
    const auto shown = std::span<const long long>(refs.data(), static_cast<std::size_t>(std::max(g.nref, 1)));
    // A wrong count is only reported, and reading goes on with the group's own number of
    // references. Places that iref does not supply are 0 and fail the bounds test.
    if (g.nref >= 1 && g.nref != niref)
        toolkit_print("     Wrong number of Reference values. IDGR:" + g.name + " NIREF:" + I(niref, 8) + " NREF:" + I(g.nref, 8));
    // a group with fewer references than given reads with its own first ones
    for (int r = std::max(g.nref, 1); r < 3; ++r) refs[static_cast<std::size_t>(r)] = 0;
    long long position = 0;
    // With at most one reference the limit is the used size; with two or three it is the allocated
    // size. With 40 used of 100 allocated, reference 41 gives 7305 in a one-reference group, while
    // in a larger group it gets as far as its entry and gives 7306 if that is 0.
    bool inside = g.nref <= 1 ? refs[0] >= 1 && refs[0] <= descriptor(ind, D_NWTAB) : true;
    inside = inside && entry_position(ind, g.nref, refs, position);
    if (!inside) {
        ierr = 7305;
        if (toolkit_print_switch() >= 1)
            toolkit_print("     Reference outside pointer table. IDGR:" + g.name + " NREF:" + I(g.nref, 8) + " IREF:" + refs_text(shown));
        return;
    }
    // The position is set before the entry is read, so a later sequential read steps on from these
    // references even when the record proves absent.
    descriptor(ind, D_IDSEQ) = static_cast<int>(refs[0]);
    if (g.nref >= 2) descriptor(ind, D_IDSEQ2) = static_cast<int>(refs[1]);
    if (g.nref >= 3) descriptor(ind, D_IDSEQ3) = static_cast<int>(refs[2]);
    long long p = 0;
    if (!read_entry(ind, position, p)) {
        ierr = -7324;
        toolkit_print("     Error reading from pointer table.");
        return toolkit_error_return("GRES73", ierr);
    }
    if (p < 1) {
        ierr = 7306;
        if (toolkit_print_switch() >= 1)
            toolkit_print("     Record does not exist. IDGR:" + g.name + " NREF:" + I(g.nref, 8) + " IREF:" + refs_text(shown));
        return;
    }
    int chain = 0;
    if (g.irec == 5 && !chain_check(ind, p, chain)) {
        ierr = -7325;
        toolkit_print("     Error reading from results file.");
        return toolkit_error_return("GRES73", ierr);
    }
    std::vector<std::int32_t> words;
    const int r = read_record(g, p, record, lenrec, nwr, words);
    if (r == -7325) {
        ierr = r;
        toolkit_print("     Error reading from results file.");
        return toolkit_error_return("GRES73", ierr);
    }
    std::array<long long, 3> stored{};
    // nwr counts only the words delivered, so the full stored length is fetched again for the
    // reference check and the message.
    const long long length = stored_length(descriptor(ind, D_IFTAB), p);
    // The entry may lead to a readable record of other references: asking for (2, 3) and finding
    // (2, 4) gives -7356. Groups without references have nothing to compare. The buffer is already
    // filled by then, so callers must look at ierr before using it.
    if (r == -7356 || (g.nref >= 1 && (!record_references(words, length, g.nref, g.irec, stored) ||
                                       !std::equal(stored.begin(), stored.begin() + g.nref, refs.begin())))) {
        ierr = -7356;
        destroyed(g, p, std::max(length, 0LL), shown, words);
        return toolkit_error_return("GRES73", ierr);
    }
    // A cut record takes precedence, so 7304 hides 7351 or 7352; IPSEQ still holds the link and
    // the chain can be followed.
    ierr = r != 0 ? r : chain;
    if (toolkit_print_switch() >= 3) {
        std::string line = std::string(19, ' ') + g.name;
        for (int k = 0; k < std::min(nwr, 4); ++k) line += fmt::E(record[static_cast<std::size_t>(k)], 16, 8);
        toolkit_print(line);
    }
}

// Reads the record after the group's current position. A chain in progress is followed first;
// otherwise the table is searched for the next entry above 0, and the position reached stays in
// the descriptor for the next call.
void next_group_record(std::string_view routine, int trace_indent, std::string_view idgr, int& nwr, std::span<float> record,
                       int lenrec, int& ierr) {
    // Copied because direct_input takes a null-terminated string, which a string_view does not
    // promise.
    const std::string rname(routine);
    ierr = 0;
    nwr = 0;
    if (!direct_input(rname.c_str(), ierr)) return;
    const std::string name = group_text(idgr);
    if (toolkit_print_switch() >= 4) toolkit_print("     " + rname + ", IDGR: " + name);
    GroupRef g = look_up(name, ierr);
    if (ierr != 0) {
        ierr = 7309;
        if (toolkit_print_switch() >= 1) toolkit_print("     Pointer table does not exist. IDGR: " + g.name);
        return;
    }
    const int ind = g.ind;
    long long p = 0;
    int chain = 0;
    auto read_failed = [&] {
        ierr = -7325;
        toolkit_print("     Error reading addressable results file. IDGR:" + g.name + " NREF:" + I(g.nref, 8) + " ITAB:" +
                      I(g.type, 8) + " IND:" + I(ind, 8) + " IDSEQ:" + I(descriptor(ind, D_IDSEQ), 8));
        toolkit_error_return(rname, ierr);
    };
    // The next record of the chain is read without moving the references. chain_check replaces
    // IPSEQ by that record's own link, so after the last one it is 0 and the following call
    // returns to the table.
    if (g.irec == 5 && descriptor(ind, D_IPSEQ) >= 1) {
        p = descriptor(ind, D_IPSEQ);
        if (!chain_check(ind, p, chain)) return read_failed();
    } else {
        // Without allocated extents entry_position would refuse each step and the search would
        // look like the end of the group; 7321 tells the two apart.
        if (g.nref >= 2 && descriptor(ind, D_NWALL) < 1) {
            ierr = 7321;
            if (toolkit_print_switch() >= 1) toolkit_print("     Pointer table is temporary and not completed." + g.name);
            return;
        }
        // entries of the table visited at most once per call
        for (;;) {
            bool more = false;
            if (g.nref <= 1) {
                // The test comes before the step, so the last used entry is still visited. A
                // negative position is raised to 0, which entry_position refuses, and the next
                // turn reaches 1.
                more = descriptor(ind, D_IDSEQ) < descriptor(ind, D_NWTAB);
                if (more) ++descriptor(ind, D_IDSEQ);
                if (descriptor(ind, D_IDSEQ) < 0) descriptor(ind, D_IDSEQ) = 0;
            } else {
                more = advance(ind, g.nref);
            }
            if (!more) return end_of_group(g, ierr);
            const std::array<long long, 3> at = {descriptor(ind, D_IDSEQ), descriptor(ind, D_IDSEQ2), descriptor(ind, D_IDSEQ3)};
            long long position = 0;
            if (!entry_position(ind, g.nref, at, position)) continue;
            if (!read_entry(ind, position, p)) {
                ierr = -7324;
                toolkit_print("     Error reading from pointer table.");
                return toolkit_error_return(rname, ierr);
            }
            // An entry below 1 has no record, so the search goes on. With entries 0, 0 and 512 the
            // first call returns the record at 512 and leaves IDSEQ at 3.
            if (p >= 1) break;
        }
        if (g.irec == 5 && !chain_check(ind, p, chain)) return read_failed();
    }
    std::vector<std::int32_t> words;
    const int r = read_record(g, p, record, lenrec, nwr, words);
    if (r == -7325) return read_failed();
    if (r == -7356) {
        ierr = r;
        const std::array<long long, 3> at = {descriptor(ind, D_IDSEQ), descriptor(ind, D_IDSEQ2), descriptor(ind, D_IDSEQ3)};
        destroyed(g, p, 0, at, words);
        return toolkit_error_return(rname, ierr);
    }
    ierr = r != 0 ? r : chain;
    if (toolkit_print_switch() >= 4) {
        std::string line = std::string(static_cast<std::size_t>(std::max(trace_indent, 0)), ' ') + g.name;
        for (int k = 0; k < std::min(nwr, 4); ++k) line += fmt::E(record[static_cast<std::size_t>(k)], 16, 8);
        toolkit_print(line);
    }
}

void GREC73(std::string_view idgr, int& nwr, std::span<float> record, int lenrec, int& ierr) {
    next_group_record("GREC73", 19, idgr, nwr, record, lenrec, ierr);
}

void GREC73(std::string& idgr, int& nwr, std::span<float> record, int& lenrec, int& ierr) {
    // Sequential input must be tried first, since the direct-access check would refuse it with
    // -7308.
    if (sequential_input() != nullptr) return read_sequential("GREC73", true, idgr, nwr, record, lenrec, ierr);
    next_group_record("GREC73", 19, idgr, nwr, record, lenrec, ierr);
}

void RWDG73(std::string_view idgr, int iorder, int& ierr) {
    auto& t = RESULTS_FILES();
    ierr = 0;
    if (input_md_file() == 0) return;
    // A nonzero order is kept in the toolkit's state even if the group proves not to exist; 0
    // leaves that and the group's own order unchanged.
    if (iorder != 0) t.loop_order = iorder;
    GroupRef g = look_up(idgr, ierr);
    if (g.ind == 0) {
        ierr = 7309;
        if (toolkit_print_switch() >= 1) toolkit_print("     Pointer table does not exist, IDGR:" + g.name);
        return;
    }
    ierr = 0;
    if (iorder != 0) descriptor(g.ind, D_LOOPOR) = iorder;
    if (descriptor(g.ind, D_NWTAB) == 0) {
        ierr = 7303;
        if (toolkit_print_switch() >= 1) toolkit_print("     End of data group type." + g.name);
        return;
    }
    // Positions at 0 make the next read start at the first record, and clearing IPSEQ abandons a
    // chain followed halfway.
    for (auto w : {D_IDSEQ, D_IPSEQ, D_IDSEQ2, D_IDSEQ3}) descriptor(g.ind, w) = 0;
}

// Reads a text record through GRES73, takes the counts from its leading words and unpacks the
// texts behind them, name first. Only record kind 4 is accepted. ntname and nline count the texts
// delivered, also when decoding stops early.
void GTXT73(std::string_view idgr, std::span<const int> iref, int niref, std::string& tname, int& ntname, int maxlin,
            std::span<std::string> tlines, int& nline, int& ierr) {
    ntname = nline = 0;
    const std::string name = group_text(idgr);
    if (toolkit_print_switch() >= 4) {
        std::string line = "     GTXT73, IDGR: " + name;
        for (int k = 0; k < std::min<int>(niref, static_cast<int>(iref.size())); ++k) line += I(iref[static_cast<std::size_t>(k)], 8);
        toolkit_print(line);
    }
    // The clamp bounds the buffer for a huge maxlin. A maxlin of 100 gives 6 + 101 * 21 = 2127
    // words, while 10 gets the minimum of 1024.
    const long long lines_wanted = std::clamp(maxlin, 0, 100000);
    // room for the header words and every line wanted at its longest (80 characters, 21 words)
    std::vector<float> buffer(static_cast<std::size_t>(std::max(1024LL, 6 + (lines_wanted + 1) * 21)));
    int nwr = 0;
    GRES73(name, nwr, iref, niref, buffer, static_cast<int>(buffer.size()), ierr);
    if (ierr < 0) return toolkit_error_return("GTXT73", ierr);
    // These flags mean there is no record to decode. Other positive ones are cleared below, so a
    // cut record is an error only if a text reaches past the words delivered.
    if (ierr == 7305 || ierr == 7306 || ierr == 7309) return;
    ierr = 0;
    int ind = 0, nref = 0, irec = 0, look = 0;
    FDGI73(name, ind, nref, irec, look);
    if (irec != 4) {
        ierr = -7301;
        toolkit_print("     Impossible data group type.");
        return toolkit_error_return("GTXT73", ierr);
    }
    // Words count from 1. One beyond nwr, or holding no valid integer, gives 0, so a short record
    // yields no texts instead of stray counts.
    auto integer_at = [&](int word) {
        long long v = 0;
        if (word > nwr || !stored_integer(buffer[static_cast<std::size_t>(word - 1)], v)) return 0LL;
        return v;
    };
    long long names = 0, count = 0, name_length = 0, line_length = 0;
    int pos = 0;
    if (nref == 0) {
        count = integer_at(4);
        line_length = integer_at(5);
        pos = 6;
    } else if (nref == 1) {
        // Words 3 and 4 each pack 100 * count + length: 124 in word 3 is one name of 24
        // characters, and 1272 in word 4 is 12 lines of 72.
        names = integer_at(3) / 100;
        name_length = integer_at(3) % 100;
        count = integer_at(4) / 100;
        line_length = integer_at(4) % 100;
        pos = 5;
    } else {
        return;
    }
    names = std::max(names, 0LL);
    count = std::max(count, 0LL);
    // The first string's size stands for the room in each line, so callers must size their strings
    // beforehand.
    const long long element = tlines.empty() ? 0 : static_cast<long long>(tlines[0].size());
    if (count > maxlin || line_length > element || names > 1 || name_length > static_cast<long long>(tname.size())) {
        if (toolkit_print_switch() >= 3) toolkit_print("     Data group longer than buffer.");
        names = std::min(names, 1LL);
        count = std::min<long long>(count, std::max(maxlin, 0));
    }
    // maxlin may exceed the strings supplied, and this bound keeps the line loop within them.
    count = std::min<long long>(count, static_cast<long long>(tlines.size()));
    if (nref == 1 && count == 0 && maxlin >= 1 && !tlines.empty()) tlines[0].assign(tlines[0].size(), ' ');
    std::vector<std::int32_t> words(static_cast<std::size_t>(nwr));
    for (int k = 0; k < nwr; ++k) words[static_cast<std::size_t>(k)] = real_word(buffer[static_cast<std::size_t>(k)]);
    // unpacks the text record at pos into text; false when it reaches past the record
    auto unpack = [&](std::string& text, long long line_no) {
        const int header = pos <= nwr ? words[static_cast<std::size_t>(pos - 1)] : 0;
        // The remainder is the text record's length in words, header included. Its last word may
        // be at most nwr: at pos 6 with 21 words, nwr must be 26 or more. A length below 1 is
        // refused, as pos would not move forward.
        const int nw = header % 256;
        if (pos > nwr || nw < 1 || pos + nw > nwr + 1) {
            ierr = -7335;
            toolkit_print("     Error decoding Text record, IDGR:" + name);
            toolkit_print("     IPB" + I(pos, 8) + " NWR" + I(nwr, 8) + " TNAME" + tname);
            toolkit_print("     ILINE" + I(line_no, 8) + text);
            toolkit_error_return("GTXT73", ierr);
            return false;
        }
        text.assign(text.size(), ' ');
        int nchar = 0, got = 0;
        TXCV00(text, nchar, std::span<std::int32_t>(words).subspan(static_cast<std::size_t>(pos - 1), static_cast<std::size_t>(nw)), got, 2);
        // Texts stand back to back and pos is shared, so the name must be unpacked before the
        // lines.
        pos += nw;
        if (toolkit_print_switch() >= 3) toolkit_print(text.substr(0, std::min<std::size_t>(text.size(), 72)));
        return true;
    };
    if (names == 1) {
        if (!unpack(tname, 0)) return;
        ntname = 1;
    }
    for (long long l = 1; l <= count; ++l) {
        if (!unpack(tlines[static_cast<std::size_t>(l - 1)], l)) return;
        nline = static_cast<int>(l);
    }
}

}  // namespace pelhor

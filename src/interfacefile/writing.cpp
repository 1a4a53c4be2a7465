// Writing records to the current direct-access output.
#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "datafile/allocation.h"
#include "datafile/cd_array.h"
#include "datafile/control.h"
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

// Words copied at a time when a record moves.
constexpr long long PIECE = 300;

std::string refs_text(const std::array<long long, 3>& refs, int n) {
    std::string s;
    for (int k = 0; k < std::clamp(n, 0, 3); ++k) s += I(refs[static_cast<std::size_t>(k)], 8);
    return s;
}

// An area of n values for a record: single words, or reals for value length 2 and more.
long long record_area(int file, int a, long long n) {
    // Any failure, whether a length outside 1 to the int limit or a negative IERR after the
    // allocation, comes back as 0, so callers test just for an area below 1.
    if (n < 1 || n > 2147483647LL) return 0;
    int f = file;
    const long long p = a >= 2 ? IAMD03(f, static_cast<int>(n)) : IAMS03(f, static_cast<int>(n));
    return DHS_DAT().IERR < 0 ? 0 : p;
}

std::vector<std::int32_t> as_words(std::span<const float> values, long long n) {
    std::vector<std::int32_t> w(static_cast<std::size_t>(std::max(n, 0LL)));
    for (std::size_t k = 0; k < w.size(); ++k) w[k] = real_word(values[k]);
    return w;
}

// The type code a data group without a table gets when its first record is written.
int first_type(int look, int nref, int irec) {
    // With nref 2, irec 4 gives 42, irec 2, 3 and 5 give 20, 30 and 50 whatever nref is, and
    // another irec gives 2. A look of 7331 overrides both and gives 1.
    if (look == 7331) return 1;
    if (irec == 4) return 40 + nref;
    if (irec == 2 || irec == 3 || irec == 5) return 10 * irec;
    return nref;
}

}  // namespace

// Writes a new record: find the group's descriptor, creating the pointer table if there is none,
// work out the record's table entry, take an area in the result file, store its position in the
// table or chain, and copy the words. A negative ierr means the call stopped on an error. The
// notices set here are positive: 7304 for a record cut by lenrec, 7305 for an extended table, 7307
// for a record that exists already.
void PRES73(std::string_view idgr, int nwr, std::span<const float> record, int lenrec, int& ierr) {
    ierr = 0;
    const std::string name = group_text(idgr);
    const int out = output_md_file();
    std::array<long long, 3> refs{};
    int nref = 0;
    auto error_exit = [&](int code) {
        ierr = code;
        toolkit_print(" *** ERROR RETURN FROM PRES73, ERROR FLAG =" + I(ierr, 6) + I(DHS_DAT().IERR, 6));
        if (toolkit_print_switch() >= 0)
            toolkit_print("     Pointer table error. IDGR:" + name + I(nref, 8) + refs_text(refs, nref));
    };
    if (out == 0 && sequential_output() != nullptr) {
        int n = lenrec;
        write_sequential(name, nwr, record, n, ierr);
        if (ierr < 0) toolkit_error_return("PRES73", ierr);
        return;
    }
    if (out == 0) {
        toolkit_print("     Impossible file type.");
        return error_exit(-7308);
    }
    int ind = 0, irec = 0, look = 0;
    FDGO73(name, ind, nref, irec, look);
    // PTAB73 does not return the descriptor index, so the group is looked up a second time; this
    // also refreshes nref and irec, on which the rest depends.
    if (ind == 0) {
        const int ntab[3] = {-1, 0, 0};
        int e = 0;
        PTAB73(name, ntab, first_type(look, nref, irec), e);
        if (e < 0) return error_exit(e);
        FDGO73(name, ind, nref, irec, look);
        if (ind == 0) return error_exit(-7312);
    }
    const int type = descriptor(ind, D_NRTAB);
    const int a = type_value_length(type), b = irec, c = nref;
    if (toolkit_print_switch() >= (c == 0 ? 2 : 4)) toolkit_print("     PRES73, IDGR: " + name + refs_text(refs, c));
    // nwr may exceed what the caller passed, so reading is bounded by the span. The whole given
    // part is converted, not just lenrec words, because the references and the length are taken
    // from it.
    const long long given = std::clamp<long long>(nwr, 0, static_cast<long long>(record.size()));
    const std::vector<std::int32_t> words = as_words(record, given);
    if (c >= 1) {
        const bool read = record_references(words, given, c, b, refs);
        bool positive = read;
        for (int r = 0; r < c; ++r) positive = positive && refs[static_cast<std::size_t>(r)] > 0;
        if (!positive) {
            toolkit_print("     Reference is zero or negative. IDGR:" + name + "  NREF:" + I(c, 8) + "  IREF:" + refs_text(refs, c));
            return error_exit(-7336);
        }
    }
    const int nwall = descriptor(ind, D_NWALL);
    long long position = 0, entry = 0;
    const long long iptab = descriptor(ind, D_IPTAB);
    int notice = 0;
    if (nwall == -1) {
        const int slot = descriptor(ind, D_IATAB);
        if (c <= 1) {
            const long long used = descriptor(ind, D_NWTAB);
            // Without a reference the record gets the number after the last used one. With one,
            // the table grows up to it: for 4 used entries and reference 7, n is 3, the new
            // entries start at iptab + 5, and NWTAB becomes 7.
            const long long i = c == 0 ? used + 1 : refs[0];
            if (i > used) {
                const long long n = i - used;
                // a reference beyond what the scratch array can still take is refused, not written
                if (n > ICDC03(slot, static_cast<int>(iptab + used + 1))) return error_exit(write_refused(-7314));
                int ip = static_cast<int>(iptab + used + 1);
                CDAC01(slot, ip, static_cast<int>(n), 0);
                if (DHS_DAT().IERR < 0) return error_exit(-7314);
                descriptor(ind, D_NWTAB) = static_cast<int>(i);
            }
            position = iptab + i;
            descriptor(ind, D_IDSEQ) = static_cast<int>(i);
            if (c == 0) refs[0] = i;
        } else {
            // With two or three references the entries stand in order of writing and the
            // references do not choose the place. The 0 marks the new entry as empty when it is
            // read back below, and IPSEQ keeps its position so that PREM73 can find it.
            const long long m = descriptor(ind, D_IDSEQ) + 1;
            position = iptab + m;
            if (!write_entry(ind, position, 0)) return error_exit(-7314);
            descriptor(ind, D_IDSEQ) = static_cast<int>(m);
            descriptor(ind, D_IPSEQ) = static_cast<int>(position);
            for (int r = 0; r < c; ++r) {
                // These words hold the largest value seen of each reference, not a number of
                // entries: starting from 0, records (3, 8) and (5, 2) leave 5 and 8.
                int& u = descriptor(ind, r == 0 ? D_NWTAB : (r == 1 ? D_NWTAB2 : D_NWTAB3));
                u = static_cast<int>(std::max<long long>(u, refs[static_cast<std::size_t>(r)]));
            }
        }
    } else if (nwall < 1) {
        toolkit_print("     Pointer table is empty or corrupted, IDGR:" + name);
        const char* labels[] = {"IATAB", "IPTAB", "NWTAB", "NWALL", "IDSEQ", "IFTAB", "NRTAB", "IPSEQ"};
        for (int w = 0; w < 8; ++w) toolkit_print("         " + std::string(labels[w]) + I(descriptor(ind, static_cast<DescriptorWord>(w)), 10));
        return error_exit(-7337);
    } else {
        if (c == 0) refs[0] = static_cast<long long>(descriptor(ind, D_NWTAB)) + 1;
        const int dims = std::max(c, 1);
        const std::array<DescriptorWord, 3> alloc_w = {D_NWALL, D_NWALL2, D_NWALL3}, used_w = {D_NWTAB, D_NWTAB2, D_NWTAB3};
        bool beyond = false, raised = false;
        std::array<int, 3> wanted{};
        for (int r = 0; r < dims; ++r) {
            const auto k = static_cast<std::size_t>(r);
            // A dimension is never asked to shrink: a 10 by 5 table that meets the references (12,
            // 3) is extended to 12 by 5.
            beyond = beyond || refs[k] > descriptor(ind, alloc_w[k]);
            wanted[k] = static_cast<int>(std::min<long long>(std::max<long long>(refs[k], descriptor(ind, alloc_w[k])), 2147483647LL));
        }
        if (beyond) {
            int e = 0;
            PTAB73(name, wanted, type, e);
            if (e < 0) return error_exit(e);
            notice = 7305;
            if (toolkit_print_switch() >= 1) toolkit_print("     Pointer table extended." + name + I(c, 8));
        }
        for (int r = 0; r < dims; ++r) {
            const auto k = static_cast<std::size_t>(r);
            if (refs[k] > descriptor(ind, used_w[k])) {
                descriptor(ind, used_w[k]) = static_cast<int>(refs[k]);
                raised = true;
            }
        }
        if (raised) {
            int e = 0;
            PHED73(name, ind, c, e);
            if (e < 0) return error_exit(e);
        }
        descriptor(ind, D_IDSEQ) = static_cast<int>(refs[0]);
        if (c >= 2) descriptor(ind, D_IDSEQ2) = static_cast<int>(refs[1]);
        if (c >= 3) descriptor(ind, D_IDSEQ3) = static_cast<int>(refs[2]);
        if (!entry_position(ind, std::max(c, 1), refs, position)) return error_exit(-7337);
    }
    if (!read_entry(ind, position, entry)) {
        toolkit_print("     Error reading from pointer table.");
        return error_exit(-7324);
    }
    long long length = 0;
    // The first value of a record is its full length, so a first piece can be written alone: 500
    // in the head with nwr 200 takes an area for 500 values, and PREM73 can fill in the rest.
    if (!words.empty()) stored_integer(word_real(words[0]), length);
    length = std::max<long long>(length, nwr);
    long long pointer = 0;
    const long long spi = std::max(DHS_DAT().NSPI, 1);
    const int file = descriptor(ind, D_IFTAB);
    // Records of irec 5 with single-word values form a chain. The area gets at least one extra
    // word in front for the link to the next record, and pointer names the record behind it. With
    // NSPI 1, an area at 1000 has its link in word 1000 and its record from 1001. A link of 0 ends
    // the chain.
    if (b == 5 && a < 2) {
        const long long area = record_area(file, a, length + spi);
        if (area < 1) {
            toolkit_print("     Error in allocation of result file record.");
            return error_exit(write_refused(-7318));
        }
        pointer = area + spi;
        const std::int32_t zero[1] = {0}, link[1] = {static_cast<std::int32_t>(pointer)};
        if (!md_write(file, area, zero)) return error_exit(write_refused(-7315));
        if (entry > 0 && (c == 1 || nwall > 0)) {
            // appended behind the last record of the chain
            long long last = entry;
            const long long limit = md_length(file);
            // Follows the links, each in the word before its record, until one is 0 or less. A
            // chain cannot have more records than the file has words, so more hops than that mean
            // the links run in a circle, and the call ends with an error instead of looping.
            for (long long hops = 0;; ++hops) {
                std::array<std::int32_t, 1> next{};
                if (hops > limit || !md_read(file, last - 1, next)) {
                    toolkit_print("     Error reading from pointer table.");
                    return error_exit(-7324);
                }
                if (next[0] <= 0) break;
                last = next[0];
            }
            // The former last record now links to the new one, while the table entry goes on
            // naming the first record of the chain.
            if (!md_write(file, last - 1, link)) return error_exit(write_refused(-7314));
            descriptor(ind, D_IPSEQ) = static_cast<int>(last - 1);
        } else if (!write_entry(ind, position, pointer)) {
            return error_exit(write_refused(-7314));
        }
    } else {
        if (entry > 0) {
            ierr = 7307;
            if (toolkit_print_switch() >= 0) {
                toolkit_print("     Record is already established. IDGR:" + name + I(c, 8) + refs_text(refs, c));
                toolkit_print(std::string(20, ' ') + I(ind, 8) + I(descriptor(ind, D_IATAB), 8) + I(file, 8) + I(position, 8) +
                              I(entry, 8));
            }
            return;
        }
        if (c == 2 && a < 2) {
            int e = 0;
            CHNK73(name, refs[0], 0, file, pointer, static_cast<int>(std::min(length, 2147483647LL)), e);
            if (e < 0) return error_exit(e);
        } else {
            pointer = record_area(file, a, length);
        }
        if (pointer < 1) {
            toolkit_print("     Error in allocation of result file record.");
            return error_exit(write_refused(-7318));
        }
        if (!write_entry(ind, position, pointer)) return error_exit(write_refused(-7314));
    }
    // The area was sized by length, but at most lenrec words go out: with nwr 500 and lenrec 300,
    // 300 words are written into an area for at least 500, and ierr is 7304.
    const long long n = std::min<long long>(given, std::max(lenrec, 0));
    if (!md_write(file, pointer, std::span<const std::int32_t>(words.data(), static_cast<std::size_t>(n)))) {
        toolkit_print("     Error writing to addressable results file.");
        return error_exit(write_refused(-7315));
    }
    ierr = lenrec < nwr ? 7304 : notice;
}

// Writes a piece of nwr values into an existing record, starting at value ipos, counted from 1. It
// finds the table entry, reads the record's position, compares the piece with the stored length,
// moves the record if the piece runs past its end, and then writes. A missing table (7309), a
// reference outside it (7305), a missing record (7306) and a start outside the record (7332)
// return positive codes before anything is written.
void PREM73(std::string_view idgr, int nwr, std::span<const int> iref, int nref_given, int ipos, std::span<const float> record,
            int lenrec, int& ierr) {
    ierr = 0;
    const std::string name = group_text(idgr);
    auto error_exit = [&](int code) {
        ierr = code;
        toolkit_error_return("PREM73", ierr);
    };
    if (output_md_file() == 0 && sequential_output() != nullptr) {
        write_sequential_piece(name, nwr, record, lenrec, ierr);
        if (ierr < 0) error_exit(ierr);
        return;
    }
    if (output_md_file() == 0) {
        toolkit_print("     Impossible file type.");
        return error_exit(-7308);
    }
    int ind = 0, nref = 0, irec = 0, look = 0;
    FDGO73(name, ind, nref, irec, look);
    if (ind == 0) {
        ierr = 7309;
        toolkit_print("     Pointer table does not exist, IDGR:" + name);
        return;
    }
    const int type = descriptor(ind, D_NRTAB);
    const int a = type_value_length(type), file = descriptor(ind, D_IFTAB);
    std::array<long long, 3> refs{};
    for (std::size_t k = 0; k < std::min<std::size_t>(3, iref.size()); ++k)
        if (static_cast<int>(k) < nref_given) refs[k] = iref[k];
    const int nwall = descriptor(ind, D_NWALL);
    long long position = 0;
    bool inside = false;
    if (nwall == -1 && nref >= 2) {
        // Entries of such a table stand in order of writing and cannot be computed from the
        // references. The position kept in IPSEQ is used, so the record reached is the last one
        // established, whatever iref says.
        position = descriptor(ind, D_IPSEQ);
        inside = position >= 1;
    } else if (nwall == -1 || nwall > 0) {
        // A group without references falls back on the last number used, which PRES73 keeps in
        // IDSEQ. The test against NWTAB applies up to one reference; with more, entry_position
        // alone decides.
        if (nref == 0 && (nref_given == 0 || refs[0] == 0)) refs[0] = descriptor(ind, D_IDSEQ);
        inside = (nref >= 2 || (refs[0] >= 1 && refs[0] <= descriptor(ind, D_NWTAB))) && entry_position(ind, std::max(nref, 1), refs, position);
    }
    if (!inside) {
        ierr = 7305;
        if (toolkit_print_switch() >= 1)
            toolkit_print("     Reference outside pointer table. IDGR:" + name + " NIREF:" + I(nref, 8) + " IREF:" + refs_text(refs, std::max(nref, 1)));
        return;
    }
    long long p = 0;
    if (!read_entry(ind, position, p)) {
        toolkit_print("     Error reading from pointer table.");
        return error_exit(-7324);
    }
    if (p < 1) {
        ierr = 7306;
        toolkit_print("     Record does not exist.");
        return;
    }
    // a record whose first piece was written alone lies partly beyond the words written so far
    long long stored = stored_length(file, p, false);
    if (stored < 1) {
        toolkit_print("     Error reading from results file.");
        return error_exit(-7325);
    }
    // The start has to lie inside the stored record, so a record that grows has no gap between its
    // old end and the new piece.
    if (ipos < 1 || ipos > stored) {
        ierr = 7332;
        if (toolkit_print_switch() >= 1) {
            toolkit_print("     Pointer is outside record size." + name + I(nref, 8) + refs_text(refs, std::max(nref, 1)));
            toolkit_print(std::string(36, ' ') + " IPREC:" + I(ipos, 8) + " NREC:" + I(lenrec, 8) + " NWR: " + I(stored, 8));
        }
        return;
    }
    const long long piece = std::clamp<long long>(nwr, 0, static_cast<long long>(record.size()));
    // With 100 values stored, 20 values from 81 end at 100 and are written in place; 50 values
    // from 81 end at 130, and the record grows to 130.
    if (ipos + piece - 1 > stored) {
        // the piece reaches past the stored record: the record moves to an area that holds it
        if (irec == 5) {
            // In a chain, later records are reached through the link of the one before. A move
            // rewrites just the table entry, so it would leave such links pointing at the old
            // place.
            toolkit_print("     Data group type 5. IDGR:" + name + " cannot be extended by PREM73");
            toolkit_print(std::string(24, ' ') + " NWR: " + I(stored, 8) + " NWG: " + I(nwr, 8));
            return error_exit(-7353);
        }
        const long long grown = ipos + piece - 1;
        const long long area = record_area(file, a, grown);
        if (area < 1) {
            toolkit_print("     Error in allocation of result file record.");
            return error_exit(write_refused(-7318));
        }
        if (!write_entry(ind, position, area)) {
            toolkit_print("     Error writing to pointer table.");
            return error_exit(write_refused(-7314));
        }
        // Value 1 is the record's length, so it is written anew and the copy below starts at value
        // 2.
        const std::int32_t head[1] = {real_word(static_cast<float>(grown))};
        if (!md_write(file, area, head)) return error_exit(write_refused(-7315));
        std::vector<std::int32_t> block;
        // The stored length may reach beyond the end of the file; the copy stops at the last word
        // there is. For 500 values at 1001 in a file of 1200 words, 200 are taken.
        const long long written = std::min(stored, md_length(file) - p + 1);
        // A record of 1000 words moves as values 2 to 301, 302 to 601, 602 to 901 and 902 to 1000.
        for (long long k = 2; k <= written; k += PIECE) {
            block.assign(static_cast<std::size_t>(std::min(PIECE, written - k + 1)), 0);
            if (!md_read(file, p + k - 1, block)) {
                toolkit_print("     Error reading from results file.");
                return error_exit(-7325);
            }
            if (!md_write(file, area + k - 1, block)) return error_exit(write_refused(-7315));
        }
        if (a >= 2) REMD03(file, static_cast<int>(p), static_cast<int>(stored));
        else REMS03(file, static_cast<int>(p), static_cast<int>(stored));
        if (DHS_DAT().IERR < 0) return error_exit(-7318);
        p = area;
        stored = grown;
    }
    const long long fits = std::min(piece, stored - ipos + 1);
    // lenrec cuts what is written but not the growth above: a piece of 50 with lenrec 30 leaves
    // the record at its new length, writes 30 words and returns 7304.
    const long long n = std::min<long long>(fits, std::max(lenrec, 0));
    const auto words = as_words(record, n);
    if (!md_write(file, p + ipos - 1, words)) {
        toolkit_print("     Error writing to addressable results file.");
        return error_exit(write_refused(-7315));
    }
    if (n < fits) ierr = 7304;
}

}  // namespace pelhor

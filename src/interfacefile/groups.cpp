/*
 * Manages the pointer tables that lead from a record's reference numbers to its address on a
 * results file. FDGI73 and FDGO73 find a group's descriptor; PTAB73 creates or extends its table,
 * with PHED73 writing the header, or starts a temporary list in a scratch array when the sizes are
 * unknown. complete_table later turns such a list into a table on file, and CHNK73 hands out space
 * for records. All share the descriptors and names in RESULTS_FILES(), and the type and sizes must
 * be in the descriptor before PHED73 runs. Negative ierr values are errors, positive ones notices.
 */
#include "interfacefile/groups.h"

#include <algorithm>
#include <string>
#include <vector>

#include "datafile/allocation.h"
#include "datafile/cd_array.h"
#include "datafile/control.h"
#include "datafile/text_record.h"
#include "interfacefile/layout.h"
#include "interfacefile/sequential.h"
#include "interfacefile/toolkit.h"
#include "services/format.h"
#include "services/text.h"

namespace pelhor {

using fmt::I;

namespace {

// Largest product of the sizes of a two- or three-reference table.
constexpr long long MAX_TABLE_ENTRIES = 2147300000LL;
// Table words copied or cleared at a time.
constexpr long long PIECE = 300;

// The same name may have a descriptor for each of several files, so both name and file must match.
// The comparison is on the full stored name, so callers pass it through group_text first. The
// result is the descriptor index from group_index, not the slot n; 0 means none.
int find_descriptor(const std::string& name, int file) {
    const auto& t = RESULTS_FILES();
    if (file <= 0) return 0;
    for (int n = 1; n <= t.NPTAB; ++n) {
        if (t.names[static_cast<std::size_t>(n)] != name) continue;
        const int ind = group_index(n);
        if (descriptor(ind, D_IFTAB) == file) return ind;
    }
    return 0;
}

// Splits the type code held in the descriptor into number of references and record kind: 52 is
// kind 5 with two references.
void found(int ind, int& nref, int& irec) {
    const int type = descriptor(ind, D_NRTAB);
    nref = type_references(type);
    irec = type_record_kind(type);
}

// A descriptor found: its references and record kind, ierr 0, and the lookup's one-entry cache.
void found_here(int ind, int& nref, int& irec, int& ierr, int& cache) {
    found(ind, nref, irec);
    ierr = 0;
    cache = ind;
}

// Prints only at print switch 4 and above, and has no effect on the result of the lookup.
void trace_lookup(const std::string& name, int ind, int nref, int irec, int ierr) {
    if (toolkit_print_switch() <= 3) return;
    if (ierr == 0)
        toolkit_print("     Pointer table, IDGR: " + name + "  IND:" + I(ind, 4) + "  NREF:" + I(nref, 2) + "  IREC:" + I(irec, 2));
    else if (ierr == 7309)
        toolkit_print("     Predefined data group, IDGR: " + name + "  NREF:" + I(nref, 2) + "  IREC:" + I(irec, 2));
    else
        toolkit_print("     Unknown data group type, IDGR: " + name);
}

// Not found on the file(s) looked at: predefined or unknown.
void not_found(const std::string& name, int& ind, int& nref, int& irec, int& ierr) {
    // An ind of 0 tells the caller that no descriptor exists, even when nref and irec are filled.
    // Code 7309 means the type is known and a table can be declared from it; 7331 means that
    // nothing is known about the name.
    ind = 0;
    const int type = predefined_type(name);
    if (type >= 0) {
        nref = type_references(type);
        irec = type_record_kind(type);
        ierr = 7309;
    } else {
        nref = irec = 0;
        ierr = 7331;
    }
}

void error_block(const std::string& name, int ind) {
    toolkit_print("     Pointer table is empty or corrupted, IDGR:" + name);
    // The labels are matched to the descriptor words by position, so this list must follow the
    // order of DescriptorWord. An ind of 0 prints zeros, since there is no descriptor to read.
    const char* labels[] = {"IATAB", "IPTAB", "NWTAB", "NWALL", "IDSEQ", "IFTAB", "NRTAB", "IPSEQ"};
    for (int w = 0; w < 8; ++w)
        toolkit_print("         " + std::string(labels[w]) + I(ind > 0 ? descriptor(ind, static_cast<DescriptorWord>(w)) : 0, 10));
}

// The sizes the table was made for, one per reference. The first is -1 while the table is still a
// temporary list.
std::array<long long, 3> allocated_of(int ind) {
    return {descriptor(ind, D_NWALL), descriptor(ind, D_NWALL2), descriptor(ind, D_NWALL3)};
}
// The highest reference in use in each direction, which limits both copying and any reduction in
// size.
std::array<long long, 3> used_of(int ind) {
    return {descriptor(ind, D_NWTAB), descriptor(ind, D_NWTAB2), descriptor(ind, D_NWTAB3)};
}

// Writes zeros in pieces of at most 1024 words: 2500 words go out as 1024, 1024 and 452. It stops
// at the first write that fails, leaving the rest as it was.
bool clear_words(int file, long long at, long long n) {
    const std::vector<std::int32_t> zeros(static_cast<std::size_t>(std::min(n, 1024LL)), 0);
    for (long long k = 0; k < n; k += 1024) {
        const auto m = static_cast<std::size_t>(std::min(1024LL, n - k));
        if (!md_write(file, at + k, std::span<const std::int32_t>(zeros.data(), m))) return false;
    }
    return true;
}

// A temporary table in a scratch array: the slot (0 when none could be had).
int temporary_slot(const std::string& name) {
    int slot = 0, ierr = 0;
    SGET73("PTAB73", "POINTER TABLE " + name, slot, ierr);
    if (ierr == 0) return slot;
    // complete another temporary table of this owner to free its array
    std::string descr = "POINTER TABLE";
    int other = 0;
    SFND73("PTAB73", descr, other, ierr);
    if (ierr != 0) return 0;
    // The second search is made with a 50-character buffer to get the whole description, from
    // which the name of the group is cut. "POINTER TABLE " takes 14 characters, so the name is in
    // the eight from index 14 on.
    std::string full(50, ' ');
    full.replace(0, 13, "POINTER TABLE");
    other = 0;
    SFND73("PTAB73", full, other, ierr);
    if (ierr != 0) return 0;
    const std::string owner_group = group_text(full.substr(14, 8));
    int e = 0;
    // Completing the other group moves its list to the results file and releases its scratch
    // array, after which the request is tried once more.
    PTCL73(owner_group, e);
    if (e < 0) return 0;
    SGET73("PTAB73", "POINTER TABLE " + name, slot, ierr);
    return ierr == 0 ? slot : 0;
}

// Builds the table of a data group declared with sizes ntab (step of PTAB73). The descriptor words
// other than the name are set here.
void build_table(int ind, const std::string& name, int a, int b, int c, const std::array<long long, 3>& ntab, int& ierr) {
    auto& t = RESULTS_FILES();
    const int out = output_md_file();
    auto fail = [&](int code, const std::string& line) {
        ierr = code;
        toolkit_print(line);
    };
    if (c < 0 || c > 3 || b < 0 || b > 9) {
        return fail(-7312, " *** ERROR PTAB73, FLAG=" + I(-7312, 6) + " Failure to create pointer table. IDGR: " + name +
                               I(ntab[0], 8) + I(ntab[1], 8) + I(ntab[2], 8) + I(100 * a + 10 * b + c, 8));
    }
    // A group without references still has one size, so at least one is looked at.
    const int refs = std::max(c, 1);
    bool positive = true;
    long long product = 1;
    for (int k = 0; k < refs; ++k) {
        positive = positive && ntab[static_cast<std::size_t>(k)] > 0;
        product *= std::max(ntab[static_cast<std::size_t>(k)], 1LL);
        // Leaving the loop here keeps the product within 64 bits: the sizes come from int, so at
        // worst it reaches about 2.1e9 x 2.1e9 = 4.6e18 before the test.
        if (product > MAX_TABLE_ENTRIES) break;
    }
    if (c >= 2 && product > MAX_TABLE_ENTRIES) {
        std::string sizes;
        for (int k = 0; k < c; ++k) sizes += I(ntab[static_cast<std::size_t>(k)], 6);
        ierr = -7335;
        toolkit_print(" *** ERROR PTAB73, ERROR FLAG=" + I(-7335, 6));
        toolkit_print("     Maximum reference value exceeded. IDGR: " + name + " NTAB:" + I(100 * a + 10 * b + c, 4) +
                      " ITAB:" + sizes);
        return;
    }
    const int type = stored_type_code(100 * a + 10 * b + c);
    // Clearing every word also sets D_IHEAD to 0, which makes PHED73 allocate a new header instead
    // of updating one. A caller extending a table must have saved the old words before this point.
    for (int w = 0; w < DESCRIPTOR_WORDS; ++w) descriptor(ind, static_cast<DescriptorWord>(w)) = 0;
    descriptor(ind, D_IFTAB) = out;
    descriptor(ind, D_NRTAB) = type;
    descriptor(ind, D_LOOPOR) = t.loop_order;
    // With all sizes known the table goes straight to the file, and PHED73 fills in its addresses.
    if (positive) {
        descriptor(ind, D_NWALL) = static_cast<int>(ntab[0]);
        if (c >= 2) descriptor(ind, D_NWALL2) = static_cast<int>(ntab[1]);
        if (c >= 3) descriptor(ind, D_NWALL3) = static_cast<int>(ntab[2]);
        if (c == 2) descriptor(ind, D_IDSEQ) = 1;
        PHED73(name, ind, c, ierr);
        if (ierr < 0) return;
        if (c == 2 && a == 1 && b == 0) {
            long long ipt = 0;
            // With a length of 0 this call sets up the chunks for the records of the first
            // reference without handing out any space.
            CHNK73(name, ntab[0], 0, out, ipt, 0, ierr);
        }
        return;
    }
    if (b == 1 && c >= 2) {
        // a table of this kind without its size has no home of its own; no group of this program is of it
        return fail(-7312, " *** ERROR PTAB73, FLAG=" + I(-7312, 6) + " Failure to create pointer table. IDGR: " + name +
                               I(ntab[0], 8) + I(ntab[1], 8) + I(ntab[2], 8) + I(100 * a + 10 * b + c, 8));
    }
    // With a size missing, record addresses are gathered in a scratch array until complete_table
    // knows how large the table must be.
    const int slot = temporary_slot(name);
    if (slot == 0) return fail(-7311, " *** ERROR PTAB73, FLAG=" + I(-7311, 6) + " Scratch array not available.");
    const int first = IACD03(slot, 1);
    const std::int32_t zero[1] = {0};
    // Writing the first word proves the array usable before the descriptor points to it; on
    // failure the slot is given back.
    if (DHS_DAT().IERR < 0 || first < 1 || !cd_write(slot, first, zero)) {
        int e = 0;
        SREL73(slot, e);
        return fail(-7313, " *** ERROR PTAB73, FLAG=" + I(-7313, 6) + " DHS ERROR FLAG=" + I(DHS_DAT().IERR, 6));
    }
    descriptor(ind, D_IATAB) = slot;
    descriptor(ind, D_IPTAB) = first;
    // A size of -1 marks the table as temporary. In this state D_IATAB is the scratch slot and
    // D_IPTAB a position inside that array; once the table is complete D_IATAB is 0 and D_IPTAB an
    // address on the file.
    descriptor(ind, D_NWALL) = -1;
}

// Copies the used entries of the old table (descriptor words `old`) into the new table of ind.
bool copy_entries(int ind, const std::array<int, DESCRIPTOR_WORDS>& old) {
    const int c = type_references(old[D_NRTAB]);
    const int file = old[D_IFTAB];
    const long long from = old[D_IPTAB], to = descriptor(ind, D_IPTAB);
    std::vector<std::int32_t> piece;
    // Copies n words in pieces of up to 300, so 650 words go as 300, 300 and 50. A length of zero
    // copies nothing and succeeds.
    auto run = [&](long long src, long long dst, long long n) {
        for (long long k = 0; k < n; k += PIECE) {
            piece.assign(static_cast<std::size_t>(std::min(PIECE, n - k)), 0);
            if (!md_read(file, src + k, piece) || !write_entries(ind, dst + k, piece)) return false;
        }
        return true;
    };
    // Entries run from 0 to the highest used reference, hence one word more than D_NWTAB.
    if (c <= 1) return run(from, to, static_cast<long long>(old[D_NWTAB]) + 1);
    // When the second or third size changes, the rows move. Each row is therefore copied on its
    // own, its source found with the old sizes and its target with the new ones; one straight copy
    // would put entries under the wrong references.
    const long long n2 = descriptor(ind, D_NWALL2), n3 = descriptor(ind, D_NWALL3);
    for (long long i = 1; i <= old[D_NWTAB]; ++i) {
        if (c == 2) {
            if (!run(from + entry_offset(2, old[D_NWALL2], 0, i, 1, 0), to + entry_offset(2, n2, 0, i, 1, 0), old[D_NWTAB2]))
                return false;
            continue;
        }
        for (long long j = 1; j <= old[D_NWTAB2]; ++j)
            if (!run(from + entry_offset(3, old[D_NWALL2], old[D_NWALL3], i, j, 1), to + entry_offset(3, n2, n3, i, j, 1),
                     old[D_NWTAB3]))
                return false;
    }
    return true;
}

// Points the PTAB entry of a restored data group at its (new) header.
bool update_ptab_entry(int ind) {
    if (trimmed(group_name(ind)) == "PTAB" || descriptor(ind, D_IPHEAD) <= 0) return true;
    // While the table is temporary it has no header on the file, and 0 is written in place of an
    // address.
    const std::int32_t head[1] = {descriptor(ind, D_IATAB) >= 1 ? 0 : descriptor(ind, D_IHEAD)};
    return md_write(descriptor(ind, D_IFTAB), descriptor(ind, D_IPHEAD), head);
}

}  // namespace

// Looks on the input file first and then on the output file, so a group present on both is
// answered with the input descriptor.
void FDGI73(std::string_view idgr, int& ind, int& nref, int& irec, int& ierr) {
    auto& t = RESULTS_FILES();
    const std::string name = group_text(idgr);
    ind = find_descriptor(name, input_md_file());
    if (ind == 0) ind = find_descriptor(name, output_md_file());
    if (ind > 0) {
        found_here(ind, nref, irec, ierr, t.last_group_in);
    } else {
        not_found(name, ind, nref, irec, ierr);
    }
    trace_lookup(name, ind, nref, irec, ierr);
}

// Looks up a group on the output file alone. A blank name is refused at once with 7331.
void FDGO73(std::string_view idgr, int& ind, int& nref, int& irec, int& ierr) {
    auto& t = RESULTS_FILES();
    const std::string name = group_text(idgr);
    if (trimmed(name).empty()) {
        toolkit_print("     Data group name is blank, IDGR: " + name);
        ind = nref = irec = 0;
        ierr = 7331;
        return;
    }
    ind = find_descriptor(name, output_md_file());
    if (ind > 0) {
        found_here(ind, nref, irec, ierr, t.last_group_out);
    } else {
        not_found(name, ind, nref, irec, ierr);
        // The lent type comes with ind still 0 and code 7309, so PTAB73 handles the group just
        // like a predefined one: the table must still be created on the output file.
        if (ierr == 7331) {
            // a descriptor of that name on another file lends its type code
            for (int n = 1; n <= t.NPTAB; ++n)
                if (t.names[static_cast<std::size_t>(n)] == name) {
                    found(group_index(n), nref, irec);
                    ierr = 7309;
                    break;
                }
        }
    }
    trace_lookup(name, ind, nref, irec, ierr);
}

// Declares a data group on the output file, creating its table or extending the one it has. Sizes
// missing from ntab_in count as 0, meaning unknown for a new table and unchanged for an existing
// one. itab is 100 x length digit + 10 x record kind + references, so 152 gives 1, 5 and 2. On a
// sequential output the declaration is written and no table is kept.
void PTAB73(std::string_view idgr, std::span<const int> ntab_in, int itab, int& ierr) {
    auto& t = RESULTS_FILES();
    const std::string name = group_text(idgr);
    std::array<long long, 3> ntab{};
    for (std::size_t k = 0; k < std::min<std::size_t>(3, ntab_in.size()); ++k) ntab[k] = ntab_in[k];
    ierr = 0;
    if (sequential_output() != nullptr) return write_declaration(name, ntab_in, itab, ierr);
    const int out = output_md_file();
    if (out == 0) {
        ierr = -7308;
        toolkit_print("     Impossible file type.");
        return toolkit_error_return("PTAB73", ierr);
    }
    int ind = 0, nref = 0, irec = 0, look = 0;
    FDGO73(name, ind, nref, irec, look);
    if (ind == 0) {
        const int a = std::max(itab / 100, 1);
        int b = 0, c = 0;
        // A known type takes precedence: kind and references come from the lookup, and only the
        // hundreds digit of itab is used. The other digits count for unknown names alone.
        if (look == 7309) {
            b = irec;
            c = nref;
        } else if (look == 7331 && !trimmed(name).empty()) {
            b = (itab % 100) / 10;
            c = itab % 10;
        } else {
            ierr = -7312;
            toolkit_print(" *** ERROR PTAB73, FLAG=" + I(ierr, 6) + " Failure to create pointer table. IDGR: " + name +
                          I(ntab[0], 8) + I(ntab[1], 8) + I(ntab[2], 8) + I(itab, 8));
            return;
        }
        int in_use = 0, slot = 0;
        // Takes the first blank name as the free slot, so slots given up earlier are used again.
        // The loop runs on to the end to count the tables in use for the error line.
        for (int n = 1; n <= POINTER_TABLES; ++n) {
            const bool blank = trimmed(t.names[static_cast<std::size_t>(n)]).empty();
            in_use += blank ? 0 : 1;
            if (blank && slot == 0) slot = n;
        }
        if (slot == 0) {
            ierr = -7334;
            toolkit_print(" *** ERROR PTAB73, ERROR FLAG=" + I(ierr, 6) + " NGROUP:" + I(in_use, 4));
            toolkit_print("     Too many pointer tables. IDGR: " + name);
            return;
        }
        ind = group_index(slot);
        if (toolkit_print_switch() > 2) toolkit_print("     Pointer table to be created. IDGR: " + name);
        build_table(ind, name, a, b, c, ntab, ierr);
        if (ierr < 0) {
            for (int w = 0; w < DESCRIPTOR_WORDS; ++w) descriptor(ind, static_cast<DescriptorWord>(w)) = 0;
            return;
        }
        // The name is entered only after the table is built, so a failed build leaves the slot
        // blank and free. NPTAB is then raised where needed, because lookups do not search beyond
        // it.
        group_name(ind) = name;
        t.NPTAB = std::max(t.NPTAB, slot);
    } else {
        const int type = descriptor(ind, D_NRTAB);
        const int b = type_record_kind(type), c = type_references(type);
        const int a = b == 4 ? 1 : type_value_length(type);
        // A temporary table has no real sizes yet, so it is completed first; the comparisons below
        // would otherwise work with -1.
        if (descriptor(ind, D_NWALL) < 0) {
            complete_table(ind, ierr);
            if (ierr < 0) return;
        }
        ierr = 7310;
        if (toolkit_print_switch() > 0) toolkit_print(" Pointer table already exists. IDGR: " + name);
        const auto allocated = allocated_of(ind), used = used_of(ind);
        const int refs = std::max(c, 1);
        std::array<long long, 3> wanted = allocated;
        bool same = true;
        for (int k = 0; k < refs; ++k) {
            const auto r = static_cast<std::size_t>(k);
            // A size below the used one is refused, since entries would be lost. With 40 used of
            // 100 allocated, a request for 30 ends here with 7333, while 60 is carried out by
            // building a smaller table.
            if (ntab[r] > 0 && ntab[r] < used[r]) {
                ierr = 7333;
                if (toolkit_print_switch() >= 0) {
                    toolkit_print("     WARNING PTAB73, IDGR: " + name);
                    toolkit_print("     Attempt to reduce pointer table size is ignored.");
                }
                return;
            }
            if (ntab[r] > 0) wanted[r] = ntab[r];
            same = same && wanted[r] == allocated[r];
        }
        if (same) {
            if (toolkit_print_switch() > 0) toolkit_print("     Pointer table already has requested size. IDGR: " + name);
            return;
        }
        // extension: a new header and table, the used entries copied to their places, the old area released
        std::array<int, DESCRIPTOR_WORDS> old{};
        // Saved because build_table clears the descriptor: the old addresses are needed to copy
        // the entries, to release the old area and to go back on failure.
        for (int w = 0; w < DESCRIPTOR_WORDS; ++w) old[static_cast<std::size_t>(w)] = descriptor(ind, static_cast<DescriptorWord>(w));
        int e = 0;
        // Errors of the extension are collected in e, so that ierr still holds the notice 7310
        // when all goes well.
        build_table(ind, name, a, b, c, wanted, e);
        auto restore = [&] {
            for (int w = 0; w < DESCRIPTOR_WORDS; ++w) descriptor(ind, static_cast<DescriptorWord>(w)) = old[static_cast<std::size_t>(w)];
        };
        if (e < 0) {
            restore();
            ierr = e;
            return;
        }
        // The old area has not been released yet, so putting the old words back gives a table that
        // still works.
        if (!copy_entries(ind, old)) {
            restore();
            ierr = write_refused(-7314);
            toolkit_print(" *** ERROR PTAB73, ERROR FLAG=" + I(ierr, 6));
            toolkit_print("     Error writing to pointer table.");
            return;
        }
        // Restores the use counts and links that build_table cleared. The addresses and allocated
        // sizes are left out on purpose, as they must stay those of the new table.
        for (auto w : {D_NWTAB, D_NWTAB2, D_NWTAB3, D_IDSEQ, D_IDSEQ2, D_IDSEQ3, D_IPSEQ, D_LOOPOR, D_IPHEAD, D_IRSEL})
            descriptor(ind, w) = old[static_cast<std::size_t>(w)];
        // D_IHEAD is set by now, so this second call only writes the restored use counts into the
        // new header.
        PHED73(name, ind, c, e);
        if (e < 0) {
            ierr = e;
            return;
        }
        if (old[D_IHEAD] > 0 && old[D_IATAB] == 0) {
            // The length must be the same sum that PHED73 allocated: name record, header, entries
            // and one extra word. A change to the layout there has to be repeated here.
            const long long words = static_cast<long long>(name_record(name).size()) +
                                    header_form(c, {old[D_NWALL], old[D_NWALL2], old[D_NWALL3]}) +
                                    table_entries(c, {old[D_NWALL], old[D_NWALL2], old[D_NWALL3]}) + 1;
            REMS03(old[D_IFTAB], old[D_IHEAD], static_cast<int>(words));
            if (DHS_DAT().IERR < 0) {
                ierr = -7322;
                toolkit_print(" *** ERROR PTAB73, ERROR FLAG=" + I(ierr, 6));
                toolkit_print("     Error releasing pointer table.");
                return;
            }
        }
    }
    if (!update_ptab_entry(ind)) {
        ierr = write_refused(-7314);
        toolkit_print(" *** ERROR PTAB73, ERROR FLAG=" + I(ierr, 6));
        toolkit_print("     Error writing to pointer table.");
        return;
    }
    if (toolkit_print_switch() >= 2) {
        const int type = descriptor(ind, D_NRTAB);
        toolkit_print("     Pointer table created. IDGR: " + name + " IND:" + I(ind, 8));
        toolkit_print("     NREF:" + I(type_references(type), 8) + "ITAB:" + I(type, 8) + I(descriptor(ind, D_NWALL), 8) +
                      I(descriptor(ind, D_NWALL2), 8));
    }
}

// Does one of two things, depending on D_IHEAD. With a header on file it checks the name and form
// and rewrites the use counts; without one it allocates an area for name, header and table, stores
// the addresses in the descriptor and clears the entries.
void PHED73(std::string_view idgr, int ind, int nref, int& ierr) {
    const std::string name = group_text(idgr);
    auto error_exit = [&](int code) {
        ierr = code;
        toolkit_error_return("PHED73", ierr);
    };
    ierr = 0;
    if (output_md_file() == 0) {
        toolkit_print("     Impossible file type.");
        return error_exit(-7308);
    }
    const int c = nref;
    const int file = descriptor(ind, D_IFTAB);
    auto corrupted = [&] {
        error_block(name, ind);
        error_exit(-7337);
    };
    if (c >= 2 && descriptor(ind, D_NWALL) < 0) return corrupted();
    GroupHeader h;
    h.type = descriptor(ind, D_NRTAB);
    h.used = used_of(ind);
    h.allocated = allocated_of(ind);
    const long long head = descriptor(ind, D_IHEAD);
    if (head > 0) {
        NameRecord rec;
        std::array<std::int32_t, 1> hlen{};
        if (!read_name_record(file, head, rec) || (rec.words > 0 && !md_read(file, head + rec.words, hlen))) {
            toolkit_print("     Error reading from to pointer table.");
            return error_exit(-7324);
        }
        if (rec.words == 0 || trimmed(rec.name) != trimmed(name)) return corrupted();
        // The name on file is checked before this return, so a wrong header is reported even when
        // there is nothing to update.
        if (descriptor(ind, D_IATAB) != 0 || file <= 0) return;
        h.hlen = hlen[0];
        if (h.hlen != 5 && h.hlen != 7 && h.hlen != 9) return corrupted();
        if (c <= 1 && h.hlen != 5) {
            toolkit_print("     Error in pointer table header on file.");
            return error_exit(-7399);
        }
        const auto words = header_words(h);
        // Only these words are rewritten; the rest of the header stays as it is on file. A header
        // of 5 words has just word 3 of them, one of 7 also word 5, and one of 9 word 7 as well.
        std::vector<std::pair<int, std::int32_t>> updates = {{3, words[3]}};
        if (h.hlen >= 7) updates.push_back({5, words[5]});
        if (h.hlen == 9) updates.push_back({7, words[7]});
        for (const auto& [k, v] : updates) {
            const std::int32_t w[1] = {v};
            if (!md_write(file, head + rec.words + k, w)) {
                ierr = write_refused(-7314);
                if (ierr == -7314) toolkit_print("     Error writing to pointer table.");
                return error_exit(ierr);
            }
        }
        return;
    }
    const auto rec = name_record(name);
    if (trimmed(name).empty() || rec.empty()) return corrupted();
    if (file <= 0) return;
    h.hlen = header_form(c, h.allocated);
    const long long entries = table_entries(c, h.allocated);
    // The extra word is there because entries are counted from 0: with 100 entries and a header of
    // 5 words the area is the name record plus 106. The sum is formed in 64 bits and checked,
    // since areas are addressed with int.
    const long long words = static_cast<long long>(rec.size()) + h.hlen + entries + 1;
    if (words > 2147483647LL) {
        toolkit_print("     Error in allocation of pointer table.");
        return error_exit(-7313);
    }
    int f = file;
    // the header and table are written word by word: their area is counted in single words (the same
    // as in integers when integers are one word)
    const int area = IAMS03(f, static_cast<int>(words));
    if (DHS_DAT().IERR < 0 || area < 1) {
        ierr = write_refused(-7313);
        if (ierr == -7313) toolkit_print("     Error in allocation of pointer table." + I(DHS_DAT().IERR, 8) + I(words, 8));
        return error_exit(ierr);
    }
    descriptor(ind, D_IHEAD) = area;
    // For up to one reference, or when no address is set yet, the table follows directly on the
    // header. The address must be settled before header_words is called below, as it is passed in
    // h.
    if (c <= 1 || descriptor(ind, D_IPTAB) == 0) descriptor(ind, D_IPTAB) = area + static_cast<int>(rec.size()) + h.hlen;
    h.iptab = descriptor(ind, D_IPTAB);
    std::vector<std::int32_t> out(rec);
    const auto hw = header_words(h);
    out.insert(out.end(), hw.begin(), hw.end());
    // Entries must start at 0, because zero means that no record is there; complete_table relies
    // on this to tell the first record from a later one.
    if (!md_write(file, area, out) || !clear_words(file, h.iptab, entries + 1)) {
        ierr = write_refused(-7314);
        if (ierr == -7314) toolkit_print("     Error writing to pointer table.");
        return error_exit(ierr);
    }
    if (toolkit_print_switch() > 0 || (h.hlen == 9 && toolkit_print_switch() > -2))
        toolkit_print("     Pointer table for " + name + (h.hlen == 5 ? " in compatible form on file." : " in expanded format on file."));
}

// Completes the temporary table of a group given by name. Without an output file, or for a group
// without a descriptor, it does nothing and leaves ierr 0.
void PTCL73(std::string_view idgr, int& ierr) {
    ierr = 0;
    if (output_md_file() == 0) return;
    int ind = 0, nref = 0, irec = 0, look = 0;
    FDGO73(idgr, ind, nref, irec, look);
    if (ind > 0) complete_table(ind, ierr);
}

void complete_table(int ind, int& ierr) {
    ierr = 0;
    // A size of 0 or more means the table is already on file, so calling this twice does no harm.
    if (descriptor(ind, D_NWALL) >= 0 || output_md_file() == 0) return;
    const std::string name = group_name(ind);
    const int type = descriptor(ind, D_NRTAB);
    const int b = type_record_kind(type), c = type_references(type);
    const int file = descriptor(ind, D_IFTAB);
    const int slot = descriptor(ind, D_IATAB);
    const long long list = descriptor(ind, D_IPTAB);
    auto fail = [&](int code, const std::string& line) {
        ierr = code == -7314 ? write_refused(code) : code;
        toolkit_print(" *** ERROR FROM PTCL73, ERROR FLAG=" + I(ierr, 6));
        toolkit_print(line);
    };
    // With up to one reference the list is already in table order, and the highest reference gives
    // its length. With more it is a plain list of record addresses, D_IDSEQ of them, whose places
    // must be worked out from the records.
    const long long count = c <= 1 ? descriptor(ind, D_NWTAB) : descriptor(ind, D_IDSEQ);
    // The table is made exactly as large as the references in use.
    descriptor(ind, D_NWALL) = descriptor(ind, D_NWTAB);
    if (c >= 2) descriptor(ind, D_NWALL2) = descriptor(ind, D_NWTAB2);
    if (c >= 3) descriptor(ind, D_NWALL3) = descriptor(ind, D_NWTAB3);
    // These three are cleared so that PHED73 creates a header and table on the file. The slot and
    // list position were saved above, because the list is still to be read.
    descriptor(ind, D_IATAB) = 0;
    descriptor(ind, D_IPTAB) = 0;
    descriptor(ind, D_IHEAD) = 0;
    int e = 0;
    PHED73(name, ind, c, e);
    if (e < 0) {
        ierr = e;
        return;
    }
    const long long iptab = descriptor(ind, D_IPTAB);
    std::vector<std::int32_t> piece;
    if (c <= 1) {
        // Counts from 0 to count inclusive: a highest reference of 650 gives 651 words, moved as
        // 300, 300 and 51.
        for (long long k = 0; k <= count; k += PIECE) {
            piece.assign(static_cast<std::size_t>(std::min(PIECE, count + 1 - k)), 0);
            if (!cd_read(slot, list + k, piece)) return fail(-7324, "     Error reading from pointer table.");
            if (!md_write(file, iptab + k, piece)) return fail(-7314, "     Error writing to pointer table.");
        }
        descriptor(ind, D_IDSEQ) = 0;
    } else {
        const long long n2 = descriptor(ind, D_NWALL2), n3 = descriptor(ind, D_NWALL3);
        const std::array<long long, 3> allocated = allocated_of(ind);
        // Positions of the reference numbers in a record, counted from 1. The first is in word 2;
        // the last is in word 6 for kind 5, and otherwise in word 3 or 4. A BNDISPL record (type
        // 52) thus gives its references in words 2 and 6.
        const int ref2 = b == 5 ? 6 : 3, ref3 = b == 5 ? 6 : 4;
        for (long long m = 1; m <= count; ++m) {
            std::array<std::int32_t, 1> address{};
            if (!cd_read(slot, list + m, address)) return fail(-7324, "     Error reading from pointer table.");
            const long long p = address[0];
            // A list entry without an address has no record behind it and is passed over.
            if (p <= 0) continue;
            std::array<std::int32_t, 6> head{};
            const long long need = c == 2 ? ref2 : std::max(ref3, 3);
            if (!md_read(file, p, std::span<std::int32_t>(head.data(), static_cast<std::size_t>(need))))
                return fail(-7324, "     Error reading from pointer table.");
            std::array<long long, 3> ref{1, 1, 1};
            const int words[3] = {2, c == 2 ? ref2 : 3, ref3};
            bool inside = true;
            // Each reference is stored as a real and must be a whole number from 1 up to the
            // allocated size. Without this test the offset computed below could fall outside the
            // table.
            for (int r = 0; r < c; ++r) {
                const auto k = static_cast<std::size_t>(r);
                inside = inside && stored_integer(word_real(head[static_cast<std::size_t>(words[r] - 1)]), ref[k]) &&
                         ref[k] >= 1 && ref[k] <= allocated[k];
            }
            if (!inside) return fail(-7324, "     Error reading from pointer table.");
            const long long at = iptab + entry_offset(c, n2, n3, ref[0], ref[1], ref[2]);
            std::array<std::int32_t, 1> entry{};
            if (!md_read(file, at, entry)) return fail(-7324, "     Error reading from pointer table.");
            const std::int32_t link[1] = {static_cast<std::int32_t>(p)};
            if (entry[0] == 0) {
                if (!md_write(file, at, link)) return fail(-7314, "     Error writing to pointer table.");
                // Remembers the word that holds the latest pointer: the table entry here, or a
                // link word in the chained case below.
                descriptor(ind, D_IPSEQ) = static_cast<int>(at);
            } else if (b == 5 && c == 2) {
                // In kind 5 with two references several records may share a pair. They are chained
                // through the word just before each record, and the table entry points to the
                // first.
                long long last = entry[0];
                bool ended = false;
                // The number of steps is limited by the number of listed records, so a chain that
                // loops back on itself ends in an error and not in an endless walk.
                for (long long hops = 0; hops <= count && !ended; ++hops) {
                    std::array<std::int32_t, 1> next{};
                    if (!md_read(file, last - 1, next)) break;
                    if (next[0] > 0) last = next[0];
                    else ended = true;
                }
                const std::int32_t zero[1] = {0};
                // The new record is hung on the end of the chain and its own link set to 0, which
                // marks the new end. Records thus stay in the order in which they were listed.
                if (!ended || !md_write(file, last - 1, link) || !md_write(file, p - 1, zero)) {
                    ierr = -7399;
                    toolkit_print(" *** ERROR FROM PTCL73, ERROR FLAG=" + I(ierr, 6));
                    toolkit_print("     Error in chaining of records. IDGR:" + name);
                    toolkit_print(std::string(16, ' ') + I(ind, 8) + I(p, 8) + I(last, 8) + I(at, 8));
                    return;
                }
                descriptor(ind, D_IPSEQ) = static_cast<int>(last - 1);
            } else {
                // For other kinds the first record of a reference keeps its place and later ones
                // are not entered. The notice 7307 is positive, so the loop goes on.
                ierr = 7307;
                if (toolkit_print_switch() > 0) {
                    toolkit_print("     Record is already established. IDGR:" + name + I(c, 8) + I(ref[0], 8) + I(ref[1], 8));
                    toolkit_print(std::string(20, ' ') + I(ind, 8) + I(0, 8) + I(file, 8) + I(at, 8) + I(entry[0], 8) + I(p, 8));
                }
            }
        }
    }
    int released = 0;
    // The scratch array may go only now, after every entry of the list has been read from it.
    SREL73(slot, released);
    if (released < 0) {
        ierr = -7311;
        toolkit_print(" *** ERROR PTCL73, FLAG=" + I(ierr, 6) + " Scratch array not available.");
        return;
    }
    if (!update_ptab_entry(ind)) return fail(-7314, "     Error writing to pointer table.");
    if (toolkit_print_switch() >= 2) toolkit_print("     Pointer table completed. IDGR: " + name + I(descriptor(ind, D_NWTAB), 8));
}

// Hands out nw words on a file, keeping records of neighbouring first references k together by
// drawing them from up to 50 chunks. The first call with a file binds the chunks to it; ifile 0
// returns the unused words and ends that binding. With nw below 1 no address is given and ipt is
// left alone.
void CHNK73(std::string_view idgr, long long k, int, int ifile, long long& ipt, int nw, int& ierr) {
    auto& ch = RESULTS_FILES().chunks;
    auto& c = DHS_DAT();
    ierr = 0;
    auto failed = [&] {
        // For these two codes write_refused decides on ierr and no message is printed here.
        if (c.IERR == -319 || c.IERR == -219) {
            ierr = write_refused(-7318);
            return;
        }
        ierr = -7318;
        toolkit_print(" *** ERROR CHNK73, FLAG=" + I(ierr, 6) + " DHS ERROR FLAG=" + I(c.IERR, 6));
        toolkit_print("     Error in allocation of result file record." + std::string(ch.group.begin(), ch.group.end()) + I(ifile, 8) + I(nw, 8));
    };
    if (ifile == 0) {
        if (ch.file == 0) return;
        for (std::size_t s = 0; s < ch.next.size(); ++s)
            if (ch.left[s] > 0) REMS03(ch.file, static_cast<int>(ch.next[s]), static_cast<int>(ch.left[s]));
        if (c.IERR < 0) return failed();
        ch = ResultsFileTable::Chunks{};
        return;
    }
    if (ifile > 0 && ch.file == 0) {
        ch = ResultsFileTable::Chunks{};
        ch.file = ifile;
        const std::string g = group_text(idgr);
        std::copy(g.begin(), g.begin() + 8, ch.group.begin());
        ch.size = c.area(HDR_NWR) * c.NSPI;
    }
    const long long slot_k = std::max(k, 1LL);
    auto new_chunk = [&](std::size_t s) {
        int f = ch.file;
        const long long p = IAMS03(f, ch.size);
        if (c.IERR < 0 || p < 1) return false;
        // With a size of 1000 and p = 2301, r is 301: the 300 words from 3001 on are returned and
        // 700 are left, ending at 3000. A p one past a multiple of the size is already in line and
        // keeps the full length.
        const long long r = p % ch.size;
        long long left = ch.size;
        // the chunk ends at a multiple of its size: the words beyond go back
        if (r > 1) {
            REMS03(ch.file, static_cast<int>(p + ch.size - (r - 1)), static_cast<int>(r - 1));
            if (c.IERR < 0) return false;
            left -= r - 1;
        }
        ch.next[s] = p;
        ch.left[s] = left;
        return true;
    };
    if (ifile == ch.file && ch.size > 0) {
        // Chunks are added when k exceeds the highest value so far, but not beyond 50; used keeps
        // the true highest k for the mapping below.
        if (slot_k > ch.used) {
            for (long long s = ch.used + 1; s <= std::min(slot_k, 50LL); ++s)
                if (!new_chunk(static_cast<std::size_t>(s - 1))) return failed();
            ch.used = slot_k;
        }
        if (nw >= 1 && nw < ch.size) {
            // Up to 50 values of k have a chunk each. Beyond that they are spread evenly: with 200
            // in use, k = 101 gives 5000 / 200 + 1 = 26 and k = 200 gives 50.
            const long long f = ch.used <= 50 ? slot_k : (50 * slot_k - 50) / ch.used + 1;
            const auto s = static_cast<std::size_t>(std::clamp(f, 1LL, 50LL) - 1);
            const long long spi = std::max(c.NSPI, 1);
            // Rounded up to a multiple of NSPI, so that each record starts on the same kind of
            // boundary as the chunk: 7 words with NSPI 2 take 8.
            const long long length = (nw + spi - 1) / spi * spi;
            // A loop, because a new chunk can come back shortened by the alignment and still be
            // too small.
            while (ch.left[s] < length)
                if (!new_chunk(s)) return failed();
            ipt = ch.next[s];
            ch.next[s] += length;
            ch.left[s] -= length;
            return;
        }
        if (nw < 1) return;
    }
    if (nw < 1) return;
    int f = ifile;
    // Reached for another file than the one with the chunks, and for records as long as a chunk or
    // longer: these get an area of their own.
    const long long p = IAMS03(f, nw);
    if (c.IERR < 0 || p < 1) return failed();
    ipt = p;
}

// Passes the text part of a record to TXSW00 on files marked as swapped. Text starts at word 6 for
// TEXT and DATE and at word 5 for the type 41 groups, counted from 1; other groups are left alone.
void TXSW73(std::string_view idgr, int ifile, std::span<std::int32_t> record, int nwr) {
    const std::string name(trimmed(group_text(idgr)));
    int start = 0;
    if (name == "TEXT" || name == "DATE") start = 6;
    else if (predefined_type(name) == 41) start = 5;
    if (start == 0 || !md_swapped(ifile)) return;
    const long long end = std::min<long long>(nwr, static_cast<long long>(record.size()));
    // TXSW00 returns how many words it dealt with, and the next call starts after them. A result
    // of 0 or less ends the loop, which could not advance otherwise.
    for (long long pos = start; pos <= end;) {
        const int n = TXSW00(ifile, record.subspan(static_cast<std::size_t>(pos - 1), static_cast<std::size_t>(end - pos + 1)));
        if (n <= 0) break;
        pos += n;
    }
}

// Drops a group's descriptor without touching the file. A temporary table's scratch array is
// released first, since its slot number is held in the descriptor; if that fails the descriptor is
// kept and the result is false.
bool forget_group(int ind) {
    if (descriptor(ind, D_NWALL) < 0 && descriptor(ind, D_IATAB) >= 1) {
        int e = 0;
        SREL73(descriptor(ind, D_IATAB), e);
        if (e < 0) return false;
    }
    clear_descriptor(ind);
    return true;
}

}  // namespace pelhor

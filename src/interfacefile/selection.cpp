/*
 * Keeps track of which results files are read and written, and brings the pointer tables of one
 * result set of the direct-access input into memory. FSEL73 gives the input and the output side an
 * entry of a shared table; OPEN73 opens an MD-file and selects it through FSEL73. CSEL73 then
 * follows the packet chain of the selected input to the wanted result set and restores its data
 * groups. RSEL73 and CLOS73 undo this by forgetting groups and resetting entries. Entries,
 * descriptors and print switch are shared state in RESULTS_FILES, so an input must be selected
 * before CSEL73 has anything to do.
 */
#include "interfacefile/selection.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "datafile/buffer_pool.h"
#include "datafile/control.h"
#include "datafile/md_file.h"
#include "datafile/text_record.h"
#include "interfacefile/groups.h"
#include "interfacefile/layout.h"
#include "interfacefile/toolkit.h"
#include "services/files.h"
#include "services/format.h"
#include "services/text.h"
#include "services/units.h"

namespace pelhor {

using fmt::I;

namespace {

// Forms are compared as whole strings, so this one carries the blank padding to 11 characters that
// FSEL73 gives its arguments.
const std::string TUVELD_FORM = "TUVELD     ";

// n counts from 1 and is not checked here; a side without a selection holds 0, which callers must
// rule out first.
ResultsFileEntry& entry(int n) { return RESULTS_FILES().entries[static_cast<std::size_t>(n - 1)]; }

// Unit 0 with a blank form marks the entry as free for select_side, and result set -1 means that
// none is restored. The record size is left alone, because select_side sets it when the entry is
// taken again.
void free_entry(ResultsFileEntry& e) {
    e.unit = 0;
    e.form.assign(11, ' ');
    e.lookahead.assign(8, ' ');
    e.result_set = -1;
    e.data_start = 0;
    e.seq = SequentialState{};
}

bool is_open(int ifile) {
    const auto& c = DHS_DAT();
    return ifile >= 1 && ifile <= c.area(HDR_NMDF) && c.area(FILE_SLOT_WORDS * ifile + FR_KMAX) != 0;
}

// The first direct-access selection of the run sets the descriptor area up.
void first_direct_selection() {
    auto& t = RESULTS_FILES();
    // select_side tests this flag so that the set-up runs a single time; a second run would set
    // NPTAB to 0 and lose sight of the groups restored so far.
    t.direct_once = true;
    t.NPTAB = 0;
    t.loop_order = 1;
    t.last_group_in = 0;
    t.names[0].assign(8, ' ');
}

// Walks the control packets of MD-file md looking for a RESULTS packet: 0 found, 7341 not.
int results_present(int md) {
    int ierr = 0, p_layout = 1;
    long long p = 1;
    // The bound ends a walk through packets that point back to each other; such a chain counts as
    // holding no results.
    for (int packets = 0; packets < PACKET_CHAIN_LIMIT; ++packets) {
        Packet pk;
        if (!read_packet(md, p, pk)) return 7341;
        // An odd length does not stop the walk but is remembered, so a RESULTS packet found behind
        // a packet of length 120 still gives 7341.
        if (pk.length < 1 || pk.length > 100) ierr = 7341;
        const std::string& name = pk.name;
        if (name == "RESULTS") return ierr;
        if (name == "IEXT") {
            p = continuation(pk, p_layout);
            continue;
        }
        if (name == "TUVELD" || name == "SCRATCH") p_layout = packet_layout(pk);
        else if (name != "ALLOCATE" && name != "EXTEND" && name != "FILENAME") return 7341;
        if (pk.next == 0) return 7341;
        p = pk.next;
    }
    return 7341;
}

// One side of a selection. Returns 1 when the side was newly selected, 0 when not, -1 on 7399.
int select_side(int& current, int& unit, const std::string& form, bool input, int& ierr) {
    // The order of the tests matters: DEFAULT and CURRENT leave before the table is searched, then
    // an unchanged selection, then an existing entry is taken, and a free one last. A file
    // selected again thus finds its earlier entry with the width and record size it had.
    auto& t = RESULTS_FILES();
    const std::string side = input ? "     Input  result file is " : "     Output result file is ";
    if (form == "DEFAULT    ") return 0;
    if (form == "CURRENT    ") {
        unit = current > 0 ? entry(current).unit : 0;
        return 0;
    }
    if (current > 0 && entry(current).unit == unit && entry(current).form == form) return 0;
    const bool known = form == "FORMATTED  " || form == "UNFORMATTED" || form == TUVELD_FORM;
    int match = 0, free = 0;
    for (int n = 1; n <= RESULTS_FILE_ENTRIES; ++n) {
        auto& e = entry(n);
        // The absolute value lets a negative unit find its entry: -12 with form FORMATTED frees
        // the entry of unit 12 in that form and leaves this side with no selection.
        if (e.form == form && e.unit == std::abs(unit) && e.unit != 0) {
            if (unit < 0) {
                free_entry(e);
                current = 0;
                return 0;
            }
            match = n;
            break;
        }
        // The first free entry is noted but the search goes on, because a match may stand further
        // down.
        if (free == 0 && trimmed(e.form).empty() && e.unit == 0) free = n;
    }
    if (match > 0) {
        current = match;
        // A header kept from before the change of selection is dropped, so the next sequential
        // read takes its header from the file.
        entry(match).lookahead.assign(8, ' ');
        return 1;
    }
    if (!known) {
        if (current > 0) free_entry(entry(current));
        current = 0;
        return 0;
    }
    if (unit <= 0) return 0;
    if (free == 0) {
        if (t.IPSW > 0) toolkit_print("     MD-file:" + I(unit, 5) + " is empty.");
        ierr = 7399;
        return -1;
    }
    current = free;
    auto& e = entry(free);
    e.unit = unit;
    e.form = form;
    e.lookahead.assign(8, ' ');
    e.result_set = -1;
    e.data_start = 0;
    e.seq = SequentialState{};
    // an unformatted input learns its record size from its IRECSIZE record
    e.record_size = form == "UNFORMATTED" && !input ? 1024 : 0;
    if (form == TUVELD_FORM) {
        if (!t.direct_once) {
            first_direct_selection();
            const int before = DHS_DAT().IERR;
            const int found = results_present(unit);
            if (DHS_DAT().IERR != before) DHS_DAT().IERR = 0;
            if (t.IPSW > 0)
                toolkit_print("     MD-file:" + I(unit, 5) + (found == 0 ? " is direct access Results file." : " is empty."));
            // An output without a RESULTS packet is no error, as nothing need have been written to
            // it yet; an input gets 7341 but stays selected.
            if (input && found != 0) ierr = 7341;
        }
        if (t.IPSW > 0) toolkit_print(side + form + " MD-file" + I(unit, 4));
    } else if (t.IPSW > 0) {
        toolkit_print(side + form + " Fortran unit" + I(unit, 4));
    }
    return 1;
}

void header_diagnostic(int md, long long pointer, const std::string& name, std::span<const std::int32_t> words) {
    toolkit_print(" *** Pointer table header is empty or destroyed.");
    toolkit_print("     File:" + I(md, 4) + " Pointer:" + I(pointer, 12) + " Text:" + name);
    std::string line = "     Header:";
    for (std::size_t k = 0; k < 6; ++k) line += I(k < words.size() ? words[k] : 0, 10);
    toolkit_print(line);
}

// CSEL73 asks with statistics and so spares HSUPSTAT too; RSEL73 asks without and lets it go.
bool kept_group(const std::string& name, bool with_statistics) {
    const std::string_view n = trimmed(name);
    return n == "HIERARCH" || n == "HSUPTRAN" || (with_statistics && n == "HSUPSTAT");
}

// The stored mode is a code for a combination: 1 is SPLIT alone, 2 SPLIT and SUPER, 3 MATRIX
// alone, 4 SPLIT and MATRIX, 5 all three.
bool mode_includes(int mode, std::string_view option) {
    if (option == "SPLIT") return mode == 1 || mode == 2 || mode == 4 || mode == 5;
    if (option == "SUPER") return mode == 2 || mode == 5;
    if (option == "MATRIX") return mode == 3 || mode == 4 || mode == 5;
    return false;
}

// Restores the data group whose header is at `head` (its PTAB entry at `iphead`) under result set isel.
// Returns 0, 7337 (empty header skipped) or an error.
int restore_group(int md, long long head, long long iphead, int isel) {
    auto& t = RESULTS_FILES();
    const long long length = md_length(md);
    std::array<std::int32_t, 6> first{};
    // Near the end of the file fewer than six words are left: with a length of 1000 and a header
    // at 998 three are read and the others stay 0.
    const auto n = static_cast<std::size_t>(std::clamp<long long>(length - head + 1, 0, 6));
    if (head > length || !md_read(md, head, std::span<std::int32_t>(first.data(), n))) {
        header_diagnostic(md, head, "", first);
        return -7337;
    }
    if (first[0] == 0) {
        header_diagnostic(md, head, "", first);
        return 7337;
    }
    NameRecord rec;
    read_name_record(md, head, rec);
    std::vector<std::int32_t> words;
    GroupHeader h;
    bool sound = rec.words > 0;
    if (sound) {
        // The header stands right behind the name record and starts with its own length, so that
        // word is read first to size the buffer.
        std::array<std::int32_t, 1> hlen{};
        sound = md_read(md, head + rec.words, hlen) && (hlen[0] == 5 || hlen[0] == 7 || hlen[0] == 9);
        if (sound) {
            words.assign(static_cast<std::size_t>(hlen[0]), 0);
            sound = md_read(md, head + rec.words, words) && unpack_header(words, h);
        }
        const int c = type_references(h.type);
        sound = sound && h.iptab >= 1 && h.iptab + table_entries(c, h.allocated) <= length;
    }
    if (!sound) {
        header_diagnostic(md, head, rec.name, first);
        return -7337;
    }
    const std::string name = group_text(rec.name);
    int slot = 0;
    // A group of the same name from the same file takes its old slot again; a blank slot is looked
    // for when there is none. Comparing the file as well keeps equally named groups of two files
    // apart.
    for (int s = 1; s <= POINTER_TABLES && slot == 0; ++s)
        if (t.names[static_cast<std::size_t>(s)] == name && descriptor(group_index(s), D_IFTAB) == md) slot = s;
    for (int s = 1; s <= POINTER_TABLES && slot == 0; ++s)
        if (trimmed(t.names[static_cast<std::size_t>(s)]).empty()) slot = s;
    if (slot == 0) {
        toolkit_print("     Maximum number of Pointer tables exceeded.");
        return -7334;
    }
    t.NPTAB = std::max(t.NPTAB, slot);
    const int ind = group_index(slot);
    group_name(ind) = name;
    // Clearing the words first keeps values of the slot's former group out of those not set below.
    for (int w = 0; w < DESCRIPTOR_WORDS; ++w) descriptor(ind, static_cast<DescriptorWord>(w)) = 0;
    descriptor(ind, D_IFTAB) = md;
    descriptor(ind, D_IHEAD) = static_cast<int>(head);
    descriptor(ind, D_NRTAB) = h.type;
    descriptor(ind, D_IPTAB) = static_cast<int>(h.iptab);
    descriptor(ind, D_NWTAB) = static_cast<int>(h.used[0]);
    descriptor(ind, D_NWTAB2) = static_cast<int>(h.used[1]);
    descriptor(ind, D_NWTAB3) = static_cast<int>(h.used[2]);
    descriptor(ind, D_NWALL) = static_cast<int>(h.allocated[0]);
    descriptor(ind, D_NWALL2) = static_cast<int>(h.allocated[1]);
    descriptor(ind, D_NWALL3) = static_cast<int>(h.allocated[2]);
    descriptor(ind, D_LOOPOR) = t.loop_order;
    descriptor(ind, D_IPHEAD) = static_cast<int>(iphead);
    descriptor(ind, D_IRSEL) = isel;
    if (h.hlen == 5 && type_references(h.type) >= 2 && t.IPSW > 0)
        toolkit_print("     Pointer table header " + name + " expanded in memory.");
    if (h.hlen > 5 && t.IPSW > 2) toolkit_print("     Expanded pointer table header " + name + " read from file.");
    if (t.IPSW > 2)
        toolkit_print("     CSEL73, Data group restored, IDGR: " + name + I(ind, 8) + I(h.type, 8) + I(h.used[0], 8));
    return 0;
}

// Forgets the data groups that `chosen` picks, from the highest descriptor down; false (ierr -7311)
// when a scratch array cannot be given back.
template <class Chosen>
bool release_groups(const char* routine, int& ierr, Chosen chosen) {
    auto& t = RESULTS_FILES();
    for (int n = t.NPTAB; n >= 1; --n) {
        const int ind = group_index(n);
        const std::string name = t.names[static_cast<std::size_t>(n)];
        if (trimmed(name).empty() || !chosen(ind, name)) continue;
        if (t.IPSW > 2)
            toolkit_print("     " + std::string(routine) + ", Release of data group, IDGR: " + name +
                          I(type_references(descriptor(ind, D_NRTAB)), 8) + I(ind, 8) + I(descriptor(ind, D_NWALL), 8));
        if (!forget_group(ind)) {
            // On failure the chosen groups with higher descriptors are already gone while the
            // lower ones remain.
            ierr = -7311;
            toolkit_print(" *** ERROR " + std::string(routine) + ", FLAG=" + I(ierr, 6) + " Scratch array not located.");
            return false;
        }
    }
    return true;
}

}  // namespace

void OPEN73(int ifile, std::string_view directory, std::string_view name, std::string_view extension, std::string& status) {
    auto& t = RESULTS_FILES();
    auto& c = DHS_DAT();
    std::string file(512, ' ');
    FILNAM(directory, name, extension, file);
    const std::string fname(trimmed(file));
    auto could_not = [&] {
        status = "ERROR";
        toolkit_print(" Error from OPEN73: Could not open file.");
        toolkit_print(" File name: " + fname);
    };
    if (ifile < 1 || ifile > t.NMD) {
        could_not();
        toolkit_print(" Illegal MD-file number=" + I(ifile, 5));
        return;
    }
    if (is_open(ifile)) {
        MACL02(ifile);
        if (c.IERR > 0) c.IERR = 0;
    }
    // Taken before MAOP02, which returns its own result in status.
    const std::string keyword(trimmed(status.substr(0, std::min<std::size_t>(status.size(), 7))));
    int nws = 1;
    std::string cname = fname;
    MAOP02(ifile, nws, t.md_units[static_cast<std::size_t>(ifile - 1)], cname, status);
    // A negative IERR means that the open failed. It is reported through status and reset, so that
    // later calls do not meet it; a positive one is just cleared.
    if (c.IERR < 0) {
        could_not();
        c.IERR = 0;
        return;
    }
    if (c.IERR > 0) c.IERR = 0;
    const bool reading = keyword == "OLD" || keyword == "READ";
    if (trimmed(status) == "EMPTY" && reading) {
        toolkit_print(" Warning from OPEN73: Old file is empty.");
        toolkit_print(" File name: " + fname);
    }
    int ierr = 0, in = ifile, out = ifile, none = 0;
    if (reading) {
        // DEFAULT leaves the output side untouched, so the unit passed for it does not matter. The
        // 0 given here also becomes the toolkit's print switch until the next FSEL73.
        FSEL73(in, "TUVELD", none, "DEFAULT", 0, ierr);
        status = "RESULTS";
    } else {
        FSEL73(none, "DEFAULT", out, "TUVELD", 0, ierr);
    }
    if (ierr < 0) could_not();
}

void FSEL73(int& input_unit, std::string_view input_form, int& output_unit, std::string_view output_form, int ipsw, int& ierr) {
    auto& t = RESULTS_FILES();
    t.IPSW = ipsw;
    ierr = 0;
    const std::string in_form = fixed(input_form, 11), out_form = fixed(output_form, 11);
    if (ipsw > 2) {
        toolkit_print("     Maintenance file is fortran unit" + I(DHS_DAT().IW, 4) + " Printswitch" + I(ipsw, 4));
        toolkit_print("     Input  result file is " + in_form + " Fortran unit" + I(input_unit, 4));
        toolkit_print("     Output result file is " + out_form + " Fortran unit" + I(output_unit, 4));
    }
    if (!t.selected_once) {
        t.selected_once = true;
        for (auto& e : t.entries) free_entry(e);
    }
    const int newly = select_side(t.IIN, input_unit, in_form, true, ierr);
    if (newly < 0) return;
    if (newly > 0 && t.IOUT > 0 && entry(t.IOUT).unit == input_unit && entry(t.IOUT).form == in_form && in_form == TUVELD_FORM) {
        // the file written so far is read next: its temporary tables go onto the file first
        for (int n = t.NPTAB; n >= 1; --n) {
            const int ind = group_index(n);
            const int f = descriptor(ind, D_IFTAB);
            // A negative D_NWALL marks a table that is still temporary; the others need no
            // completion.
            if (trimmed(t.names[static_cast<std::size_t>(n)]).empty() || descriptor(ind, D_NWALL) >= 0) continue;
            if (f != input_unit && f != output_unit) continue;
            int e = 0;
            complete_table(ind, e);
        }
    }
    int out_ierr = 0;
    if (output_unit < 0 && out_form != "DEFAULT    " && out_form != "CURRENT    ") {
        select_side(t.IOUT, output_unit, out_form, false, out_ierr);
        return;
    }
    // the output side only reports what its packets hold
    if (select_side(t.IOUT, output_unit, out_form, false, out_ierr) < 0) ierr = 7399;
}

void CSEL73(int& isel, int& ierr) {
    auto& t = RESULTS_FILES();
    ierr = 0;
    const int md = input_md_file();
    if (md == 0) return;
    auto& e = entry(t.IIN);
    if (isel == e.result_set) return;
    // The entry stays at -1 until the last group is restored, so after an error exit the next call
    // reads the tables again instead of taking a half restored set for complete.
    e.result_set = -1;
    for (int n = t.NPTAB; n >= 1; --n) {
        const int ind = group_index(n);
        if (trimmed(t.names[static_cast<std::size_t>(n)]).empty() || descriptor(ind, D_IFTAB) != md) continue;
        if (kept_group(t.names[static_cast<std::size_t>(n)], true) && descriptor(ind, D_NWTAB) > 0) continue;
        forget_group(ind);
    }
    t.last_group_in = 0;
    auto error_exit = [&](int code) {
        ierr = code;
        toolkit_error_return("CSEL73", ierr);
    };
    auto packet_error = [&](long long p) {
        toolkit_print("     Error reading addressable result file.");
        toolkit_print("     File:" + I(md, 4) + " Pointer:" + I(p, 12));
        error_exit(-7325);
    };
    const long long length = md_length(md);
    long long ptab = 0;
    // The outer loop allows a second walk: when set 1 is asked for and IEND comes up first, isel
    // becomes 0 and the chain is walked again for the first set there is. In a file whose single
    // set is 7, asking for 1 restores set 7 and returns 7 in isel. With isel 0 an IEND ends in
    // 7345, so there is no third walk.
    for (bool found = false; !found;) {
        long long p = 1;
        int layout = 1;
        bool restart = false;
        for (int packets = 0; !found && !restart; ++packets) {
            // a chain of more packets than any results file holds (an IEXT loop among them) is no result set
            if (packets >= PACKET_CHAIN_LIMIT) {
                toolkit_print("     Superelement result data not found. IREF:" + I(isel, 8));
                return error_exit(-7346);
            }
            Packet pk;
            if (!read_packet(md, p, pk)) return packet_error(p);
            if (t.IPSW > 2) toolkit_print("     CSEL73, Text: " + pk.name);
            if (pk.name == "IEND") {
                ierr = 7345;
                if (t.IPSW > 0) toolkit_print("     Specified Reference not found. IREF:" + I(isel, 8));
                if (isel != 1) return;
                isel = 0;
                ierr = 0;
                restart = true;
                continue;
            }
            // Tested after IEND, which may end the chain; on another packet a zero link means that
            // the chain is broken.
            if (pk.next == 0) return packet_error(p);
            if (pk.name == "IEXT") {
                p = continuation(pk, layout);
                if (p < 1 || p > length) return packet_error(p);
                continue;
            }
            if (pk.name == "TUVELD" || pk.name == "SCRATCH") layout = packet_layout(pk);
            if (pk.name == "RESULTS") {
                long long set = 0;
                results_packet(pk, layout, set, ptab);
                if (t.IPSW > 4) {
                    std::string line = " Record:";
                    for (std::size_t k = 0; k < 5; ++k) line += I(k < pk.data.size() ? pk.data[k] : 0, 8);
                    toolkit_print(line);
                }
                if (isel == 0 || set == isel) {
                    isel = static_cast<int>(set);
                    found = true;
                    continue;
                }
            }
            p = pk.next;
        }
    }
    e.data_start = static_cast<int>(ptab);
    // the PTAB data group: its header, then the header addresses of the result set's data groups
    NameRecord rec;
    std::array<std::int32_t, 5> head{};
    if (!read_name_record(md, ptab, rec) || trimmed(rec.name) != "PTAB" || !md_read(md, ptab + rec.words, head) || head[0] != 5) {
        header_diagnostic(md, ptab, rec.name, head);
        return error_exit(-7337);
    }
    // The count is taken from the low 13 bits, and for a negative word the sign is restored: -3
    // gives 8189, less 8192 is -3. A count of 0 or below skips the range check and the loop, and
    // no groups are restored.
    long long n = head[3] & 0x1FFF;
    if (head[3] < 0 && n != 0) n -= 8192;
    const long long table = ptab + rec.words + 5;
    if (n > 0 && table + n > length) {
        toolkit_print("     Error reading pointer table.");
        toolkit_print("     File:" + I(md, 4) + " Pointer:" + I(table, 12));
        return error_exit(-7324);
    }
    std::vector<std::int32_t> block;
    // table is the address just before the first entry, hence k from 1. A table of 2500 entries is
    // read in blocks of 1024, 1024 and 452 words at k 1, 1025 and 2049.
    for (long long k = 1; k <= n; k += 1024) {
        block.assign(static_cast<std::size_t>(std::min(1024LL, n - k + 1)), 0);
        if (!md_read(md, table + k, block)) {
            toolkit_print("     Error reading pointer table.");
            toolkit_print("     File:" + I(md, 4) + " Pointer:" + I(table + k, 12));
            return error_exit(-7324);
        }
        for (std::size_t m = 0; m < block.size(); ++m) {
            if (block[m] <= 0) continue;
            const int r = restore_group(md, block[m], table + k + static_cast<long long>(m), isel);
            if (r < 0) return error_exit(r);
            // An empty header is remembered as 7337 while the remaining groups are still restored;
            // a damaged one ends the call.
            if (r > 0) ierr = r;
        }
    }
    e.result_set = isel;
}

void RSEL73(int& ierr) {
    auto& t = RESULTS_FILES();
    ierr = 0;
    const int out = output_md_file();
    if (out == 0) return;
    const int in = input_md_file();
    // In a mode with SPLIT the hierarchy groups go as well; otherwise HIERARCH and HSUPTRAN stay
    // in memory.
    const bool split = mode_includes(t.results_mode, "SPLIT");
    const bool released = release_groups("RSEL73", ierr, [&](int ind, const std::string& name) {
        const int f = descriptor(ind, D_IFTAB);
        return (f == in || f == out) && (split || !kept_group(name, false));
    });
    if (!released) return;
    t.last_group_in = 0;
    // Result set -1 makes the next CSEL73 read the tables again even for the set that was current.
    entry(t.IOUT).result_set = -1;
    entry(t.IOUT).data_start = 0;
    if (in > 0) {
        entry(t.IIN).result_set = -1;
        entry(t.IIN).data_start = 0;
    }
}

bool RMOD73(std::string_view option, std::string_view mode, int& imode) {
    auto& t = RESULTS_FILES();
    const std::string_view o = trimmed(option);
    if (o == "PUT") {
        t.results_mode = imode;
        return false;
    }
    if (o != "GET") return false;
    const std::string_view m = trimmed(mode);
    if (m != "SPLIT" && m != "SUPER" && m != "MATRIX") {
        imode = 0;
        return false;
    }
    imode = t.results_mode;
    return mode_includes(t.results_mode, m);
}

void CLOS73(int, int& ierr) {
    auto& t = RESULTS_FILES();
    ierr = 0;
    const int in = input_md_file(), out = output_md_file();
    if (in > 0 || out > 0) {
        long long ipt = 0;
        // A negative ierr set here lasts through the closing below, which does not reset it, and
        // turns into -7349 once the files are closed.
        CHNK73("", 0, 0, 0, ipt, 0, ierr);
        if (!release_groups("CLOS73", ierr, [](int, const std::string&) { return true; })) return;
        t.NPTAB = 0;
        auto& c = DHS_DAT();
        auto close_md = [&](int md, int side) {
            MACL02(md);
            if (c.IERR > 0) c.IERR = 0;
            free_entry(entry(side));
        };
        // One MD-file may serve as input and output; it is closed a single time and both entries
        // are freed.
        if (in > 0 && in == out) {
            close_md(in, t.IIN);
            free_entry(entry(t.IOUT));
        } else {
            if (out > 0) close_md(out, t.IOUT);
            if (in > 0) close_md(in, t.IIN);
        }
        if (out > 0) t.IOUT = 0;
        if (in > 0) t.IIN = 0;
        if (ierr < 0) {
            ierr = -7349;
            toolkit_print(" *** ERROR CLOS73, FLAG=" + I(ierr, 6) + " Error closing result file.");
            return;
        }
    }
    for (int* side : {&t.IOUT, &t.IIN}) {
        if (*side > 0 && entry(*side).form == "FORMATTED  ") {
            unit_close(entry(*side).unit);
            free_entry(entry(*side));
            *side = 0;
        }
    }
}

}  // namespace pelhor

// Whole-file transfer: every record of the current input results file copied into the current
// output, each in its own form, long records in pieces of at most 1024 words.
#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "interfacefile/groups.h"
#include "interfacefile/layout.h"
#include "interfacefile/record_access.h"
#include "interfacefile/records.h"
#include "interfacefile/selection.h"
#include "interfacefile/sequential.h"
#include "interfacefile/toolkit.h"
#include "services/format.h"
#include "services/text.h"

namespace pelhor {

using fmt::I;

namespace {

// Words of a record moved in one call, and of each further piece.
constexpr int RECORD_WORDS = 1028, SHORT_RECORD_WORDS = 1025, PIECE_WORDS = 1024;

// Entries count from 1, so n must be 1 to 10; MRES73 calls this only once it knows that both an
// input and an output are selected.
ResultsFileEntry& entry(int n) { return RESULTS_FILES().entries[static_cast<std::size_t>(n - 1)]; }

bool hierarchy_group(std::string_view name) {
    const std::string_view n = trimmed(name);
    return n == "HIERARCH" || n == "HSUPTRAN";
}

// Only the last digit of iopt chooses the groups: 1 leaves the two hierarchy groups out, 2 takes
// nothing else, other digits take every group. So 11 and 1 choose alike and differ only in whether
// MRES73 releases groups first.
bool wanted(int iopt, std::string_view name) {
    const int option = iopt % 10;
    if (option == 1) return !hierarchy_group(name);
    if (option == 2) return hierarchy_group(name);
    return true;
}

// Moves records from the current input to the current output through two buffers. one() reads into
// record_ and writes from it, then lets pieces() carry the rest of a long record through piece_.
// MRES73 also fills record_ with the special records it writes, so these must go out between
// records, not in the middle of one.
class Copy {
public:
    Copy(bool direct_input, bool sequential_output) : direct_in_(direct_input), seq_out_(sequential_output) {}

    // Writes a record; written: the words that went out. Returns the writer's status.
    int write(const std::string& name, int nwr, int lenrec, int& written) {
        int st = 0;
        if (seq_out_) {
            // The writer may lower n when it cuts to a whole line or record, so a copy is passed
            // and the words that really went out are worked out from it afterwards.
            int n = lenrec;
            write_sequential(name, nwr, record_, n, st);
            written = std::min(nwr, n);
            // write_sequential only returns its status, so the error line is given here, under the
            // name of the direct-access writer.
            if (st < 0) toolkit_error_return("PRES73", st);
        } else {
            PRES73(name, nwr, record_, lenrec, st);
            written = std::min(nwr, lenrec);
        }
        return st;
    }

    // The rest of a long record, piece after piece from word ipos on. Returns 0 or the status that
    // ended the copy.
    int pieces(const std::string& name, int input_ind, int ipos) {
        // The references of the record are needed to address its further pieces. The output's data
        // group tells how many there are; with status 7331 a single reference is assumed.
        int ind = 0, nref = 0, irec = 0, look = 0;
        FDGO73(name, ind, nref, irec, look);
        if (look == 7331) {
            nref = 1;
            irec = 0;
        }
        std::array<long long, 3> refs{};
        std::vector<std::int32_t> words(6);
        // The references are taken from the first six words, so record_ must still hold the start
        // of the record that one() has just copied.
        for (std::size_t k = 0; k < words.size(); ++k) words[k] = real_word(record_[k]);
        if (nref >= 1) record_references(words, static_cast<long long>(words.size()), nref, irec, refs);
        else if (input_ind > 0) refs[0] = descriptor(input_ind, D_IDSEQ);
        const std::array<int, 3> iref = {static_cast<int>(refs[0]), static_cast<int>(refs[1]), static_cast<int>(refs[2])};
        // A record of 3000 words of which 1028 are out starts here with ipos 1029: the first piece
        // has 1024 words and status 7304, the second starts at 2053 and has the last 948 with
        // status 0. A record that ends exactly at a piece may also finish through 7332.
        for (;;) {
            int nwr = 0, lenrec = PIECE_WORDS, st = 0;
            GREM73_R(name, nwr, iref, nref, ipos, piece_, lenrec, st);
            if (st == 7332) return 0;
            if (st != 0 && st != 7304) return st;
            int pst = 0;
            PREM73(name, nwr, iref, nref, ipos, piece_, lenrec, pst);
            if (pst != 0) return pst;
            ipos += nwr;
            if (st == 0) return 0;
        }
    }

    // Copies one record read with GREC73_R. Returns 0 to go on, 1 at the end of a group or the
    // input, else the status that ends the copy (in ierr).
    int one(std::string& name, int input_ind, int& ierr) {
        int nwr = 0, st = 0;
        // The tens digit of the type decides how many words the first read may take: type 121 has
        // 2 there and gets 1025, type 111 gets 1028. A sequential input has no descriptor at hand
        // and gets the larger limit.
        const int type = input_ind > 0 ? descriptor(input_ind, D_NRTAB) : 0;
        const int b = (type % 100) / 10;
        int lenrec = input_ind > 0 && b >= 2 ? SHORT_RECORD_WORDS : RECORD_WORDS;
        GREC73_R(name, nwr, record_, lenrec, st);
        // The end of a group leaves ierr alone, while the end of the input is passed on in it;
        // both stop the caller's loop.
        if (st == 7303) return 1;
        if (st == 7301 || st == 7302) {
            ierr = st;
            return 1;
        }
        if (st == 7354) return 0;  // the next records come in 24-column fields
        // These positive codes come with a record that can still be copied; any other nonzero
        // status ends the copy.
        if (st != 0 && st != 7304 && st != 7309 && st != 7331 && st != 7351 && st != 7352) {
            ierr = st;
            return st;
        }
        int written = 0;
        const int pst = write(name, nwr, lenrec, written);
        // A cut write is accepted only if the read was cut as well, because only then does
        // pieces() follow to bring the remaining words.
        if (pst != 0 && pst != 7305 && pst != 7307 && !(pst == 7304 && st == 7304)) {
            ierr = pst;
            return pst;
        }
        if (st == 7304) {
            // Counted from the words written rather than the words read, so that the next piece
            // joins on to what the output holds.
            const int r = pieces(name, input_ind, written + 1);
            if (r != 0) {
                ierr = r;
                return r;
            }
        }
        return 0;
    }

    bool direct_in_, seq_out_;
    std::vector<float> record_ = std::vector<float>(RECORD_WORDS, 0.0f);
    std::vector<float> piece_ = std::vector<float>(RECORD_WORDS, 0.0f);
};

}  // namespace

// Only the sequential reader can change lenrec; the direct-access reader receives it by value, so
// the caller's limit stays as it was.
void GREC73_R(std::string& idgr, int& nwr, std::span<float> record, int& lenrec, int& ierr) {
    if (sequential_input() != nullptr) return read_sequential("GREC73_R", false, idgr, nwr, record, lenrec, ierr);
    next_group_record("GREC73_R", 21, idgr, nwr, record, lenrec, ierr);
}

// Returns up to lenrec words of a known record from word ipos on. The references lead to an entry
// of the pointer table, the entry gives the record's word address, and the stored length there
// bounds the read. Where the direct-access path stops early, nwr stays 0. Status 7304 tells the
// caller to come back with ipos raised by nwr.
void GREM73_R(std::string_view idgr, int& nwr, std::span<const int> iref, int nref_given, int ipos, std::span<float> record,
              int& lenrec, int& ierr) {
    ierr = 0;
    nwr = 0;
    const std::string name = group_text(idgr);
    std::array<long long, 3> refs{};
    // References beyond nref_given count as 0, even if iref holds more.
    for (std::size_t k = 0; k < std::min<std::size_t>(3, iref.size()); ++k)
        if (static_cast<int>(k) < nref_given) refs[k] = iref[k];
    if (toolkit_print_switch() >= 4) toolkit_print("     GREM73, IDGR: " + name + I(refs[0], 8) + I(refs[1], 8) + I(refs[2], 8));
    // A sequential file can only go on from where it stands, so the references and ipos play no
    // part there.
    if (sequential_input() != nullptr) return continue_sequential(name, nwr, record, lenrec, ierr);
    auto error_exit = [&](int code) {
        ierr = code;
        toolkit_error_return("GREM73_R", ierr);
    };
    const int md = input_md_file();
    if (md == 0) {
        toolkit_print("     Impossible file type for operation. ");
        return error_exit(-7308);
    }
    int ind = 0, nref = 0, irec = 0, look = 0;
    FDGI73(name, ind, nref, irec, look);
    if (ind == 0) {
        ierr = 7309;
        if (toolkit_print_switch() >= 1) toolkit_print("     Pointer table does not exist, IDGR:" + name);
        return;
    }
    // A table with two or three references can be used only after it has been completed, which a
    // positive D_NWALL shows.
    if (nref >= 2 && descriptor(ind, D_NWALL) < 1) {
        ierr = 7321;
        if (toolkit_print_switch() >= 1) toolkit_print("     Pointer table is temporary and not completed." + name);
        return;
    }
    long long position = 0;
    // With a single reference the bound is tested first, and entry_position is called only if it
    // holds; with more references entry_position decides alone. A group without references is
    // addressed as if it had one.
    const bool inside = (nref >= 2 || (refs[0] >= 1 && refs[0] <= descriptor(ind, D_NWTAB))) &&
                        entry_position(ind, std::max(nref, 1), refs, position);
    if (!inside) {
        ierr = 7305;
        if (toolkit_print_switch() >= 1)
            toolkit_print("     Reference outside pointer table. IDGR:" + name + " NREF:" + I(nref, 8) + " IREF:" + I(refs[0], 8));
        return;
    }
    // The descriptor now names this record as the current one of the group. This happens before
    // the record is looked up, so the position moves even if the entry turns out to be empty.
    descriptor(ind, D_IDSEQ) = static_cast<int>(refs[0]);
    if (nref >= 2) descriptor(ind, D_IDSEQ2) = static_cast<int>(refs[1]);
    if (nref >= 3) descriptor(ind, D_IDSEQ3) = static_cast<int>(refs[2]);
    long long p = 0;
    if (!read_entry(ind, position, p)) {
        toolkit_print("     Error reading from pointer table.");
        return error_exit(-7324);
    }
    if (p < 1) {
        ierr = 7306;
        if (toolkit_print_switch() >= 1) toolkit_print("     Record does not exist. IDGR:" + name);
        return;
    }
    const int file = descriptor(ind, D_IFTAB);
    const long long length = stored_length(file, p);
    if (length < 0) {
        toolkit_print("     Error reading from results file. IDGR: " + name);
        return error_exit(-7325);
    }
    if (length == 0) {
        toolkit_print("     Record is empty or destroyed.");
        return error_exit(-7356);
    }
    // Rejecting these positions first guarantees that at least one word is left below, which the
    // clamp needs for a valid range.
    if (ipos > length || ipos < 1) {
        ierr = 7332;
        if (toolkit_print_switch() >= 1)
            toolkit_print("     Pointer is outside record size. " + name + I(refs[0], 8) + I(ipos, 8));
        return;
    }
    // With 3000 words stored and ipos 1029, 1972 are left; a lenrec of 1024 cuts that and sets
    // 7304. With ipos 2053 the 948 words left fit, and ierr stays 0.
    long long n = length - ipos + 1;
    const long long cap = std::clamp<long long>(std::min<long long>(lenrec, static_cast<long long>(record.size())), 0, n);
    if (cap < n) {
        n = cap;
        ierr = 7304;
    }
    std::vector<std::int32_t> words(static_cast<std::size_t>(n));
    // Word 1 of the record lies at address p itself, hence the minus 1.
    if (!md_read(file, p + ipos - 1, words)) {
        ierr = 0;
        toolkit_print("     Error reading from results file. IDGR: " + name);
        return error_exit(-7325);
    }
    for (std::size_t k = 0; k < words.size(); ++k) record[k] = word_real(words[k]);
    nwr = static_cast<int>(n);
}

// Checks the two files, writes the opening record an unformatted output needs, then copies. A
// direct-access input is taken data group by data group, with each table declared before its
// records; a sequential input is taken in file order, its reader declaring the groups as it meets
// them. A sequential output is closed with IEND. After a complete copy ierr can still be 7301 or
// 7302, the normal end of the input.
void MRES73(int iopt, int& ierr) {
    auto& t = RESULTS_FILES();
    ierr = 0;
    auto error_exit = [&](int code) {
        ierr = code;
        toolkit_error_return("MRES73", ierr);
    };
    const bool direct_in = input_md_file() > 0, seq_in = sequential_input() != nullptr;
    const bool direct_out = output_md_file() > 0, seq_out = sequential_output() != nullptr;
    if (!(direct_in || seq_in) || !(direct_out || seq_out)) {
        toolkit_print("     Impossible file type for operation. ");
        return error_exit(-7308);
    }
    ResultsFileEntry& in = entry(t.IIN);
    ResultsFileEntry& out = entry(t.IOUT);
    if (toolkit_print_switch() >= 3)
        toolkit_print("     MRES73 opt" + I(iopt, 4) + " from " + in.form + I(in.unit, 4) + " to " + out.form + I(out.unit, 4));
    // Unit numbers can be compared only between files of the same kind: MD-file 12 and sequential
    // unit 12 are different files.
    if (((direct_in && direct_out) || (seq_in && seq_out)) && in.unit == out.unit) {
        toolkit_print(" *** Impossible file type for operation.");
        toolkit_print("     Input  file:" + in.form + " Unit" + I(in.unit, 4));
        toolkit_print("     Output file:" + out.form + " Unit" + I(out.unit, 4));
        return error_exit(7308);
    }
    Copy copy(direct_in, seq_out);
    if (out.form == "UNFORMATTED") {
        // The record size equals the length of the pieces, and the IRECSIZE record tells a later
        // reader about it. It has to precede the data records, whose blocks are cut by it.
        out.record_size = PIECE_WORDS;
        const float recsize[2] = {2.0f, static_cast<float>(PIECE_WORDS)};
        std::copy(recsize, recsize + 2, copy.record_.begin());
        int written = 0;
        const int st = copy.write("IRECSIZE", 2, RECORD_WORDS, written);
        if (st < 0) return error_exit(st);
    }
    // the groups a caller declared on a fresh output for the copy stay; only a direct-access input's
    // groups are released before its tables are copied
    if (iopt < 10 && direct_out && direct_in) {
        int e = 0;
        RSEL73(e);
        if (e < 0) return error_exit(e);
    }
    if (direct_in) {
        const int md = input_md_file();
        for (int n = 1; n <= t.NPTAB; ++n) {
            // A copy of the name, because the reading routine takes it by reference and could
            // otherwise write into the table.
            std::string name = t.names[static_cast<std::size_t>(n)];
            if (trimmed(name).empty()) continue;
            const int ind = group_index(n);
            int type = descriptor(ind, D_NRTAB);
            // The type is split into its decimal digits, the hundreds counting as at least 1: type
            // 24 gives 1, 2 and 4. For RVNODDIS the type is put together again from them, so 24
            // becomes 124; other groups keep theirs.
            const int a = std::max(type / 100, 1), b = (type % 100) / 10, c = type % 10;
            if (trimmed(name) == "RVNODDIS") {
                type = 100 * a + 10 * b + c;
            } else if (seq_out && out.seq.width > 16) {
                const float format16[1] = {16.8f};
                std::copy(format16, format16 + 1, copy.record_.begin());
                int written = 0;
                const int st = copy.write("FORMAT16", 1, RECORD_WORDS, written);
                if (st < 0) return error_exit(st);
                out.seq.width = 16;
            }
            // The table also lists groups of other files, so those not on the input's MD-file are
            // passed over, as are groups with no extent.
            if (descriptor(ind, D_IFTAB) != md || !wanted(iopt, name) || descriptor(ind, D_NWTAB) == 0) continue;
            // A negative value marks a table that is not completed yet; it is completed before its
            // extents and records are used.
            if (descriptor(ind, D_NWALL) < 0) {
                int e = 0;
                complete_table(ind, e);
                if (e < 0) return error_exit(e);
            }
            // Puts the group back to its start. Without this, a group that had been read before
            // would be copied only from its current record on.
            for (auto w : {D_IDSEQ, D_IDSEQ2, D_IDSEQ3, D_IPSEQ}) descriptor(ind, w) = 0;
            const int ntab[3] = {descriptor(ind, D_NWTAB), descriptor(ind, D_NWTAB2), descriptor(ind, D_NWTAB3)};
            // A direct-access output needs a table for each group. A sequential one gets a
            // declaration only for certain types: 141 is declared because of its tens digit 4,
            // while 121 meets none of the conditions and its records go out undeclared.
            if (direct_out || c == 0 || c == 2 || c == 3 || b == 4 || a == 2) {
                int e = 0;
                PTAB73(name, ntab, type, e);
                if (e < 0) return error_exit(e);
            }
            for (;;) {
                const int r = copy.one(name, ind, ierr);
                if (r == 1) break;
                if (r != 0) {
                    // Positive codes go back to the caller silently; only negative ones get an
                    // error line.
                    if (ierr < 0) toolkit_error_return("MRES73", ierr);
                    return;
                }
            }
            if (ierr > 0 && ierr != 7301 && ierr != 7302) ierr = 0;
        }
    } else {
        for (;;) {
            // A fresh blank name for each record, since the reader fills in the group of whatever
            // comes next.
            std::string name(8, ' ');
            const int r = copy.one(name, 0, ierr);
            if (r == 1) break;
            if (r != 0) {
                if (ierr < 0) toolkit_error_return("MRES73", ierr);
                return;
            }
        }
    }
    if (seq_out) {
        // The input's own IEND was taken as the end of the data and not copied, so the output gets
        // a new one, after all groups. Its first word is 1, which the sequential reader reports as
        // 7302. A copy that stopped on an error has returned before this point and leaves no IEND.
        const float iend[4] = {1.0f, 0.0f, 0.0f, 0.0f};
        std::copy(iend, iend + 4, copy.record_.begin());
        int written = 0;
        const int st = copy.write("IEND", 4, RECORD_WORDS, written);
        if (st < 0) return error_exit(st);
    }
}

}  // namespace pelhor

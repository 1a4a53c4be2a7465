/*
 * Lays out the shared control area and opens the MD-, SAVE- and CD-files whose records stand in
 * it. OPEN00 checks its arguments, then runs MDOP00, SAOP00 and CDOP00 in that order, because the
 * later ones compute their slots from the file counts the earlier ones left in the header. The
 * cursor HDR_NEXT moves over each slot, and the words behind it are counted out as buffers. The
 * buffer pool, the allocation accounts and, on a new start, the first packets of the MD-files
 * follow. A negative IERR stops the remaining steps.
 */
#include "datafile/setup.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <string>
#include <vector>

#include "datafile/allocation.h"
#include "datafile/buffer_pool.h"
#include "datafile/catalogue.h"
#include "datafile/cd_array.h"
#include "datafile/control.h"
#include "datafile/md_file.h"
#include "datafile/md_transfer.h"
#include "services/format.h"
#include "services/text.h"

namespace pelhor {

using fmt::I;

namespace {

std::int32_t& W(long long i) { return DHS_DAT().area(static_cast<int>(i)); }

// A fresh area: everything after the header's slot cleared, the cursor at the first slot.
void fresh_area(int nwr) {
    auto& c = DHS_DAT();
    auto words = c.area.span();
    // The first nine words survive the clearing. The end is the smaller of HDR_LENGT and the real
    // size, so a length word above the size cannot carry the fill past the array.
    std::fill(words.begin() + 9, words.begin() + std::min<long long>(c.area(HDR_LENGT), static_cast<long long>(words.size())), 0);
    // A cursor above 0 marks the area as laid out; the opening routines take 0 as the sign that
    // they must call this first.
    c.area(HDR_NEXT) = 1;
    c.area(HDR_NWR) = nwr;
}

// The file record at node indx: an empty buffer chain and the given fields.
void file_record(int indx, int status, int type, int mode, int kmax, int indf) {
    // Status 0 is an opened file, -1 a slot only reserved.
    W(indx + FR_STATUS) = status;
    W(indx + FR_PENDING) = 0;
    W(indx + FR_TYPE) = type;
    W(indx + FR_BLOCK_MODE) = mode;
    W(indx + FR_KMAX) = kmax;
    W(indx + FR_INDF) = indf;
    // Tail and head pointing at the record itself are the empty chain; a 0 here would instead link
    // to index 0.
    W(indx + FR_TAIL) = indx;
    W(indx + FR_HEAD) = indx;
    W(indx + FR_MRC) = 0;
    W(indx - 1) = 0;  // no extension file
}

// Fewer than 3 buffers after the cursor is an error of the set-up routine.
bool enough_buffers(const char* routine, int nwr) {
    auto& c = DHS_DAT();
    // Both ends count, hence the + 1: with HDR_LENGT 10000 and the cursor at 1001, 9000 words are
    // free, and at nwr 256 each buffer takes 261 of them, which gives 34.
    const long long free_words = static_cast<long long>(c.area(HDR_LENGT)) - c.area(HDR_NEXT) + 1;
    const long long n = nwr > 0 ? free_words / (nwr + 5) : 0;
    c.area(HDR_NBUF) = static_cast<int>(std::max<long long>(0, n));
    if (n >= 3) return true;
    dhs_print("     *** BUFFER AREA" + I(free_words, 8) + " WORDS TOO SMALL FOR BUFFER SIZE" + I(nwr + 5, 5) + " WORDS ***");
    error_return(routine, -2);
    return false;
}

// The room a slot at the cursor needs: its packet and its file record.
bool slot_fits(long long cursor) { return cursor >= 1 && cursor + 2 * FILE_SLOT_WORDS <= DHS_DAT().area(HDR_LENGT); }

}  // namespace

// Opens or reserves nmdf files. The record of file i stands at FILE_SLOT_WORDS * i whatever the
// cursor says, so the file number alone finds it later. mxphys receives the maximum length of each
// opened file; the entry of a reserved one is left as it was.
void MDOP00(int nmdf, int nwr, std::span<const int> mnws, std::span<const int> mmdfu, std::span<int> mxphys) {
    auto& c = DHS_DAT();
    if (c.IERR < 0) return;
    const std::size_t n = static_cast<std::size_t>(std::max(nmdf, 0));
    if (nmdf < 0 || nmdf > 25 || mnws.size() < n || mmdfu.size() < n || mxphys.size() < n) {
        dhs_print("     *** MD-FILE TABLES DO NOT HOLD NMDF=" + I(nmdf, 6) + " FILES ***");
        error_return("MDOP00", -1);
        return;
    }
    if (nwr < 1 || nwr >= c.area(HDR_LENGT)) {
        // Size 0 yields no buffers, so this call prints the message and sets the error -2.
        enough_buffers("MDOP00", 0);
        return;
    }
    if (c.area(HDR_NEXT) <= 0) fresh_area(nwr);
    c.area(HDR_NWR) = nwr;
    c.area(HDR_NMDF) = nmdf;
    int nspi = 1;
    IDHS00("NSPI", nspi, 2);
    for (int i = 1; i <= nmdf; ++i) {
        const std::size_t k = static_cast<std::size_t>(i - 1);
        const int cursor = c.area(HDR_NEXT);
        if (!slot_fits(cursor)) {
            enough_buffers("MDOP00", nwr);
            return;
        }
        const int indx = FILE_SLOT_WORDS * i;
        // The sign of the unit plays no part here; only 0 matters, which reserves the slot without
        // opening a file.
        const int u = std::abs(mmdfu[k]);
        if (u == 0) {
            file_record(indx, -1, c.NIPRL, mnws[k], 0, 0);
            if (c.IPSWMD >= 0) dhs_print("     MD-FILE" + I(i, 5) + " RESERVED IO PACKET WITH INDEX" + I(cursor, 4));
        } else {
            if (mnws[k] == 0) {
                dhs_print("     *** MNWS(I)=0 I=" + I(i, 8) + " ILLEGAL FOR STANDARD VERSION ***");
                error_return("MDOP00", -6);
                return;
            }
            // With nwr 256, an entry of 1 gives block 256 and mode 1, 512 gives block 512 and mode
            // 512, and -512 gives block 512 and mode -512, the negative mode marking an unbuffered
            // file.
            const int block = mnws[k] == 1 ? nwr : std::abs(mnws[k]);
            // ICAS00 takes the unit by reference, and what it leaves there is the index stored in
            // the record; u keeps the unit number for the printed line.
            int unit = u;
            const int r = ICAS00(unit, block, mxphys[k]);
            if (r < 0) {
                dhs_print("     *** FILE NOT ESTABLISHED. STATUS:" + I(r, 8) + " WORDS ***");
                error_return("MDOP00", -1);
                return;
            }
            const int mode = mnws[k] == 1 ? 1 : (mnws[k] > 1 ? block : -block);
            // Real length in the last three digits, integer type in the thousands: length 1 with
            // nspi 2 gives 2001.
            file_record(indx, 0, (c.NIPRL % 1000) + 1000 * nspi, mode, mxphys[k], unit);
            if (c.IPSWMD >= 0)
                dhs_print("     MD-FILE" + I(i, 5) + " OPENED ON UNIT" + I(u, 4) + " WITH INDEX" + I(unit, 4) + " MAX LENGTH=" +
                          I(mxphys[k], 12) + " WORDS AND BLOCKSIZE=" + I(block, 6));
            if (mxphys[k] == MXPHYS_SEQUENTIAL) {
                dhs_print("     *** ADDRESSABLE FILE ON MAGNETIC TAPE ILLEGAL FOR STANDARD VERSION ***");
                error_return("MDOP00", -3);
                return;
            }
        }
        // Reached only when the file was set up or reserved; an error return leaves the cursor at
        // the slot that failed.
        c.area(HDR_NEXT) = cursor + FILE_SLOT_WORDS;
    }
    enough_buffers("MDOP00", nwr);
}

// A negative ncda asks for a restart with that many arrays: everything is set up alike, but the
// index blocks on the master file are kept instead of being zeroed.
void CDOP00(int ncda, int nwr, std::span<const int> mcdfu) {
    auto& c = DHS_DAT();
    if (c.IERR < 0) return;
    const bool restart = ncda < 0;
    ncda = std::abs(ncda);
    c.area(HDR_NCDF) = 2;
    if (ncda > 200 || mcdfu.size() < 2 || nwr < 4 || nwr >= c.area(HDR_LENGT)) {
        dhs_print("     *** CD STORAGE ARGUMENTS IN ERROR: NCDA=" + I(ncda, 6) + " NWR=" + I(nwr, 8));
        error_return("CDOP00", -1);
        return;
    }
    c.NCDA = ncda;
    c.cd_arrays = ncda;
    const int cursor0 = c.area(HDR_NEXT);
    if (cursor0 < 0) {
        error_return("CDOP00", -1);
        return;
    }
    if (cursor0 == 0) fresh_area(nwr);
    // the CD files take the slots after the MD-files and SAVE-files
    int file = c.area(HDR_NMDF) + c.area(HDR_NSF) + 1;
    // The cursor is computed afresh, not carried on: with 2 MD-files and 1 SAVE-file, file is 4,
    // the cursor goes to 3 slots + 1, and the master and CD records stand at 4 and 5 times
    // FILE_SLOT_WORDS.
    c.area(HDR_NEXT) = FILE_SLOT_WORDS * (file - 1) + 1;
    auto report = [&] {
        if (c.IPSWCD >= 0) {
            dhs_print("     MASTER-FILE AND CD-FILE OPENED ON UNITS" + I(mcdfu[0], 4) + " AND" + I(mcdfu[1], 4) + " FOR" +
                      I(ncda, 5) + " CD-ARRAYS WITH BLOCKSIZE " + I(nwr, 6));
            dhs_print("");
        }
    };
    auto fail = [&](int code) {
        error_return("CDOP00", code);
        report();
    };
    // Room for both file slots and four words per array must exist before anything is written
    // behind the cursor.
    const long long needed = static_cast<long long>(c.area(HDR_NEXT)) + 2 * FILE_SLOT_WORDS + 4LL * ncda + 12;
    if (needed > c.area(HDR_LENGT)) {
        enough_buffers("CDOP00", nwr);
        return;
    }
    if (mcdfu[0] == 0 || mcdfu[1] == 0) {
        c.area(HDR_NCDF) = 0;
        // Without both units no file is opened, but the room is still passed over, so buffers
        // start at the same place as with open files.
        c.area(HDR_NEXT) += 2 * FILE_SLOT_WORDS + 4 * ncda;
        return;
    }
    int indices[2] = {0, 0};
    int mx[2] = {0, 0};
    for (int f = 0; f < 2; ++f) {
        int unit = std::abs(mcdfu[static_cast<std::size_t>(f)]);
        if (ICAS00(unit, nwr, mx[f]) < 0) return fail(-1);
        if (mx[f] == MXPHYS_SEQUENTIAL) return fail(-4);
        const int indx = FILE_SLOT_WORDS * (file + f);
        file_record(indx, 0, (c.NIPRL % 1000) + 1000, 1, mx[f], unit);
        indices[f] = indx;
        c.area(HDR_NEXT) += FILE_SLOT_WORDS;
    }
    // The master file must hold one index block per array: 200 arrays at nwr 256 need 51200 words.
    if (mx[0] < static_cast<long long>(nwr) * ncda) return fail(-3);
    c.cd_master = indices[0];
    c.cd_file = indices[1];
    // Blocks 0 to ncda - 1 of the master file belong to the first index blocks, so the next free
    // one is number ncda; the CD-file starts empty.
    c.cd_next_master_block = ncda;
    c.cd_next_cd_block = 0;
    for (int k = 1; k <= ncda; ++k) {
        // Array k has its words 4 k behind the CD-file's record. Two of them point at the array's
        // own index, the same empty chain as in a file record.
        const int indi = c.cd_file + 4 * k;
        W(indi + 7) = indi;
        W(indi + 8) = indi;
        W(indi + 9) = 0;
        if (c.IPSWCD > 0) dhs_print("     CD-ARRAY INDX=" + I(indi, 8));
    }
    c.area(HDR_NEXT) += 4 * ncda;
    if (!restart) {
        // the first index block of every array, all zeros
        const std::vector<std::int32_t> zeros(static_cast<std::size_t>(nwr), 0);
        const int indf = W(c.cd_master + FR_INDF);
        // Word offsets count from 0 here, so array k + 1 gets block k. A count other than nwr
        // means the block was not fully written.
        for (int k = 0; k < ncda; ++k)
            if (IOUT00(indf, nwr, zeros, k * nwr, indf) != nwr) return fail(-7);
    }
    // the index blocks are readable on a restart too: what the file does not hold reads as zeros
    W(c.cd_master + FR_MRC) = nwr * ncda;
    if (!enough_buffers("CDOP00", nwr)) {
        report();
        return;
    }
    report();
}

// Takes the slots directly behind the MD-files, so HDR_NMDF must be final before this runs. Called
// on an area not yet laid out, it clears it with the buffer size already in the header.
void SAOP00(int nsf, std::span<const int> mnwsr, std::span<const int> msfu) {
    auto& c = DHS_DAT();
    if (c.IERR < 0) return;
    const std::size_t n = static_cast<std::size_t>(std::max(nsf, 0));
    if (nsf < 0 || nsf > 25 || mnwsr.size() < n || msfu.size() < n) {
        dhs_print("     *** SAVE-FILE TABLES DO NOT HOLD NSF=" + I(nsf, 6) + " FILES ***");
        return error_return("SAOP00", -1);
    }
    c.area(HDR_NSF) = nsf;
    if (c.area(HDR_NEXT) < 0) return error_return("SAOP00", -4);
    if (c.area(HDR_NEXT) == 0) fresh_area(c.area(HDR_NWR));
    // the SAVE-files take the slots after the MD-files
    c.area(HDR_NEXT) = FILE_SLOT_WORDS * c.area(HDR_NMDF) + 1;
    for (int i = 1; i <= nsf; ++i) {
        const std::size_t k = static_cast<std::size_t>(i - 1);
        const int cursor = c.area(HDR_NEXT);
        if (!slot_fits(cursor)) return error_return("SAOP00", -1);
        const int indx = FILE_SLOT_WORDS * (c.area(HDR_NMDF) + i);
        int mx = 0;
        if (msfu[k] == 0) {
            file_record(indx, -1, 0, mnwsr[k], 0, 0);
            if (c.IPSWSA >= 0) dhs_print("     SAVE-FILE" + I(i, 3) + " RESERVED IO PACKET WITH INDEX" + I(cursor, 4));
        } else {
            // a positive unit is a sequential scratch unit, a negative one a direct-access scratch file
            int unit = msfu[k] > 0 ? -msfu[k] : std::abs(msfu[k]);
            // ICAS00 gets the sign reversed: entry 9 goes in as -9, entry -9 as 9. The block size
            // is tested first, so no file is opened with a size below 1.
            if (mnwsr[k] < 1 || ICAS00(unit, mnwsr[k], mx) < 0) return error_return("SAOP00", -1);
            file_record(indx, 0, 0, mnwsr[k], mx, unit);
            if (c.IPSWSA >= 0) {
                std::string line = "     SAVE-FILE" + I(i, 3) + " OPENED ON UNIT" + I(std::abs(msfu[k]), 4) + " WITH INDEX" + I(unit, 4);
                if (msfu[k] > 0)
                    line += " ON MAGNETIC TAPE WITH BLOCKSIZE=" + I(mnwsr[k], 6) + " WORDS";
                else
                    line += " MAX LENGTH=" + I(mx, 10) + " WORDS AND BLOCKSIZE=" + I(mnwsr[k], 6) + " WORDS";
                dhs_print(line);
            }
        }
        c.area(HDR_NEXT) = cursor + FILE_SLOT_WORDS;
    }
}

// Starts each buffered, opened MD-file with a SCRATCH packet, an ALLOCATE packet if the file has
// an active account, and an IEND packet. It writes from word 1 on, over whatever stands there,
// which is why OPEN00 leaves it out on a restart.
void SCPK00(int, std::span<const int>, std::span<std::int32_t>) {
    auto& c = DHS_DAT();
    if (c.IERR < 0) return;
    for (int i = 1; i <= c.area(HDR_NMDF); ++i) {
        const int indx = FILE_SLOT_WORDS * i;
        // files opened by the set-up; an unbuffered file carries no packets
        if (W(indx + FR_KMAX) == 0 || W(indx + FR_BLOCK_MODE) < 0) continue;
        // Each write moves p on. Without an account it runs 1, 4, 10, 13, 18: three name words and
        // six header words, then three name words and five end words.
        int p = 1;
        // Filled before the first write, so FR_MRC goes in as it stood before this packet. The
        // leading 6 counts the header's words, itself included.
        const std::int32_t header[6] = {6, W(indx + FR_MRC), W(indx + FR_TYPE), c.NSPI, 0, 0};
        MAWS02(i, p, 3, packet_name("SCRATCH"));
        MAWS02(i, p, 6, header);
        AllocationAccount a{};
        if (c.NCDA >= 10 && c.cd_file > 0 && read_account(i, a) && a[ACC_STATUS] > 0) {
            // The + 1 is the length word itself, counted as in the other two packets.
            const std::int32_t length[1] = {account_packet_words(i) + 1};
            MAWS02(i, p, 3, packet_name("ALLOCATE"));
            MAWS02(i, p, 1, length);
            put_account(i, p, a);
        }
        const std::int32_t end[5] = {5, 0, 0, 0, 0};
        MAWS02(i, p, 3, packet_name("IEND"));
        MAWS02(i, p, 5, end);
        // One test per file is enough, since MAWS02 does nothing once IERR is negative.
        if (c.IERR < 0) return;
    }
}

// Entry point of the set-up. A negative nsf means a restart with -nsf SAVE-files, so a restart
// needs at least one. nwr works both ways: above 1 it sets the buffer size, otherwise it receives
// the one in the header.
void OPEN00(int ncda, int nmdf, int nsf, int& nwr, std::span<const int> mnwsr, std::span<const int> mnws,
            std::span<const int> mcdfu, std::span<const int> mmdfu, std::span<const int> msfu) {
    auto& c = DHS_DAT();
    c.IERR = 0;
    std::string version(30, ' ');
    VSTR00(version);
    const bool restart = nsf < 0;
    // INT_MIN has no positive counterpart; INT_MAX stands in and is refused below with -4.
    if (restart) nsf = nsf == INT_MIN ? INT_MAX : -nsf;
    auto entry_trace = [&] {
        dhs_print("");
        dhs_print("ENTERING OPEN00 : NCDA=" + I(ncda, 4) + " NMDF=" + I(nmdf, 4) + " NSF=" + I(nsf, 4) + " NWR=" + I(nwr, 5));
        auto values = [&](const char* label, std::span<const int> table, long long count) {
            if (count <= 0) return;
            dhs_print("");
            dhs_print(label);
            // The trace also runs after a failed argument check, when a table may be shorter than
            // its count, so the table's size bounds the loop.
            const std::size_t n = static_cast<std::size_t>(std::min<long long>(count, static_cast<long long>(table.size())));
            for (std::size_t first = 0; first < n; first += 20) {
                std::string line;
                for (std::size_t k = first; k < std::min(n, first + 20); ++k) line += I(table[k], 6);
                dhs_print(line);
            }
        };
        values(" MNWSR=", mnwsr, nsf);
        values(" MNWS=", mnws, nmdf);
        values(" MCDFU=", mcdfu, 2);
        values(" MMDFU=", mmdfu, nmdf);
        values(" MSFU=", msfu, nsf);
    };
    if (c.IPSWAL >= 0) {
        dhs_print("1    CONTROL INFORMATION FROM TUVELD DATA HANDLING SYSTEM.");
        dhs_print("     " + std::string(53, '*'));
        dhs_print("");
        dhs_print("     Subroutine library version : " + std::string(trimmed(version)));
    }
    if (c.IPSWAL >= 3) entry_trace();
    c.NCDA = ncda;
    c.NMDF = nmdf;
    c.NSF = nsf;
    // A cursor of 0 makes whichever opening routine runs first clear the area; the zero counts
    // keep slots of an earlier set-up from shifting the new ones when a file kind is absent.
    c.area(HDR_NEXT) = 0;
    c.area(HDR_NMDF) = 0;
    c.area(HDR_NSF) = 0;
    c.area(HDR_NCDF) = 0;
    if (nwr > 1)
        c.area(HDR_NWR) = nwr;
    else
        nwr = c.area(HDR_NWR);
    if (c.IPSWAL >= 0) dhs_print("     ");
    auto blank = [&] {
        if (c.IPSWAL >= 0) dhs_print("     ");
    };
    auto leave = [&] {
        if (c.IPSWAL >= 3) {
            dhs_print("");
            dhs_print("LEAVING OPEN00");
        }
    };
    auto fail = [&](int code) {
        error_return("OPEN00", code);
        entry_trace();
        leave();
    };

    // Clamped so that a count out of range cannot yield a huge size; the count itself is refused
    // in the checks below.
    const std::size_t md = static_cast<std::size_t>(std::clamp(nmdf, 0, 25));
    const std::size_t sf = static_cast<std::size_t>(std::clamp(nsf, 0, 25));
    if (ncda < 0 || ncda > 200) return fail(-2);
    // Must precede the two any_of scans, which run over the first md entries and rely on the
    // tables being that long.
    if (nmdf < 0 || nmdf > 25 || mnws.size() < md || mmdfu.size() < md) return fail(-3);
    if (nsf < 0 || nsf > 25 || mnwsr.size() < sf || msfu.size() < sf) return fail(-4);
    const bool md_blocks = std::any_of(mnws.begin(), mnws.begin() + static_cast<long>(md), [](int m) { return m >= 1; });
    if ((ncda >= 1 || md_blocks) && !(nwr > 0 && nwr < c.area(HDR_LENGT))) return fail(-5);
    // With NIWORK 1135 the largest block is 512, as 2 * 512 + 111 = 1135. The 2LL keeps the
    // doubling from overflowing.
    for (std::size_t i = 0; i < sf; ++i)
        if (mnwsr[i] <= 0 || 2LL * mnwsr[i] + 111 > c.NIWORK) return fail(-6);
    if (ncda >= 1 && (mcdfu.size() < 2 || mcdfu[0] < 0 || mcdfu[1] < 0)) return fail(-8);
    const bool md_open = std::any_of(mmdfu.begin(), mmdfu.begin() + static_cast<long>(md), [](int u) { return u > 0; });
    // An MD-file with a positive unit needs at least 10 CD-arrays, the same bound SCPK00 tests
    // before it reads an account.
    if (md_open && ncda < 10) return fail(-2);

    // Filled by MDOP00 and handed on to the allocation accounts, which need the maximum lengths.
    std::vector<int> mxphys(md, 0);
    if (nmdf >= 1) MDOP00(nmdf, nwr, mnws, mmdfu, mxphys);
    blank();
    nwr = c.area(HDR_NWR);
    if (c.IERR >= 0 && nsf >= 1) {
        SAOP00(nsf, mnwsr, msfu);
        blank();
    }
    if (c.IERR >= 0 && ncda >= 1) CDOP00(restart ? -ncda : ncda, nwr, mcdfu);
    // The pool comes after all file slots, when the cursor has reached its final place, and before
    // the first buffered transfers.
    if (c.IERR >= 0) BUOP01();
    if (c.IERR >= 0 && ncda > 0 && mcdfu.size() >= 2 && mcdfu[0] > 0 && mcdfu[1] > 0) {
        if (restart)
            ALRE03(nwr, mmdfu.first(md), mxphys);
        else
            ALOP03(nwr, mmdfu.first(md), mxphys);
        blank();
    }
    if (c.IERR >= 0 && ncda > 0 && !restart) {
        std::vector<std::int32_t> work(static_cast<std::size_t>(nwr) + 1, 0);
        // Follows ALOP03, because the ALLOCATE packets are made from the accounts.
        SCPK00(nwr, mmdfu.first(md), work);
        blank();
    }
    if (c.IERR < 0) return fail(-1);
    leave();
}

}  // namespace pelhor

/*
 * Copies runs of words between a caller's array and a direct-access file by way of a pool of
 * blocks of NWR words. Both transfers walk the run piece by piece: a pooled block is used where it
 * lies, a long stretch starting on a sector goes straight to or from the file, and otherwise a
 * buffer is obtained, entered in the hash chains and filled. The shared state is in the DHS_DAT
 * area: a buffer's owner word is -indx after a read and +indx once modified, and FR_MRC holds the
 * file's highest word. A pending write-behind is finished before the file itself is touched.
 */
#include "datafile/block_transfer.h"

#include <algorithm>
#include <string>

#include "datafile/buffer_pool.h"
#include "datafile/catalogue.h"
#include "datafile/control.h"
#include "services/format.h"
#include "services/messag.h"

namespace pelhor {

using fmt::I;

namespace {

std::int32_t& W(long long i) { return DHS_DAT().area(static_cast<int>(i)); }

// The block-transfer error exit: banner, flag and the arguments; the code is returned.
int fail(bool write, int code, int indx, int nw, int ip, bool walk) {
    const std::string name = write ? "IBWT02" : "IBRD02";
    dhs_print(" *** ERROR RETURN FROM " + name + " ***");
    dhs_print("     ERROR FLAG =" + I(code, 4));
    dhs_print(std::string(write ? "     Input arguments: INDX=" : "     INPUT ARGUMENTS : INDX=") + I(indx, 8) + " NW=" +
              I(nw, 10) + " IP=" + I(ip, 12));
    if (walk) WALK();
    return code;
}

// A sector start for the file: by its sector length when the block mode gives one, else by NWR.
bool sector_start(int indx, long long a) {
    // A block mode above 1 is itself the sector length. With mode 128 and NWR 512, address 384 is
    // a sector start; with mode 0 or 1 it is not, because 384 is no multiple of 512.
    const int mode = W(indx + FR_BLOCK_MODE);
    const long long step = mode > 1 ? mode : DHS_DAT().area(HDR_NWR);
    return a % step == 0;
}

// The pooled buffer holding a block, or 0.
int pooled(int indx, long long block) {
    long long length = 0;
    const int lad = IBTS02(indx, block, 0, length);
    return lad > 0 ? lad : 0;
}

// Reads the block at `block` into the buffer; words beyond those read become IZERO. Returns 0, or -3
// when the read failed.
int fill_from_file(int indx, int lad, long long block) {
    const int nwr = DHS_DAT().area(HDR_NWR);
    const int indf = W(indx + FR_INDF);
    auto words = buffer_words(lad);
    // A short count is accepted, so a block cut by the end of the file gets a tail of IZERO, and
    // -3 gives a block wholly of IZERO.
    int got = IINP00(indf, nwr, words, static_cast<int>(block), indf);
    if (got == -3) got = 0;  // nothing on the file there
    // This bound also keeps the start of the fill below inside the buffer.
    if (got < 0 || got > nwr) return -3;
    std::fill(words.begin() + got, words.end(), DHS_DAT().IZERO);
    return 0;
}

// Finishes the file's write-behind before the transfer goes to the file. Returns 0, or the code of
// the failure after its message: -7 a full device (for a write), else -11.
int finish_for_transfer(bool write, int indx) {
    auto& c = DHS_DAT();
    const WriteBehindResult r = finish_write_behind(indx);
    if (!r.pending || r.ok) return 0;
    const long long address = W(r.lad + BUF_ADDRESS);
    if (write && r.ist == -7) {
        dhs_print("     Unable to extend file. " + I(r.ist, 6) + I(W(indx + FR_INDF), 8) + I(W(indx + FR_MRC), 12) +
                  I(W(indx + FR_KMAX), 12));
        print_file_size(indx, address);
        return -7;
    }
    dhs_print("     Error from finish of asyncronous transfer." + I(r.ist, 6) + I(W(W(indx + FR_INDF) + PACKET_UNIT), 6) +
              I(address, 12));
    print_file_size(indx, address);
    // A read can meet the full device too, through the pending write it has to finish. The
    // returned code is then -11, and IERR carries the -7.
    if (r.ist == -7) c.IERR = -7;
    return -11;
}

}  // namespace

// Returns nw, 0 for an empty request, or a negative code. The pointer ip moves past the words only
// after the whole run is copied, so a failure inside the loop leaves ip as it was while the array
// may be partly filled.
int IBRD02(int indx, int nw, std::span<std::int32_t> array, int& ip) {
    auto& c = DHS_DAT();
    const int NWR = c.area(HDR_NWR);
    if (nw < 0 || static_cast<std::size_t>(nw) > array.size()) return fail(false, -4, indx, nw, ip, true);
    if (nw == 0) return 0;
    const long long mrc = W(indx + FR_MRC);
    // The run may end one word past FR_MRC: with mrc 1000 and ip 901, 101 words pass and 102 give
    // -20. The sum is taken in long long so that a large ip cannot overflow.
    if (static_cast<long long>(ip) + nw - 1 > mrc + 1 || ip < 1) return fail(false, -20, indx, nw, ip, true);
    const int indf = W(indx + FR_INDF);
    // Pointers count from 1, addresses from 0, so that a % NWR is the offset within a block.
    long long a = static_cast<long long>(ip) - 1;
    std::size_t pos = 0;
    long long rest = nw;
    while (rest > 0) {
        const long long off = a % NWR;
        long long length = rest;
        int lad = IBTS02(indx, a, 0, length);
        // the look-up found the chains broken, or could not finish a write-behind
        if (c.IERR < 0) return fail(false, c.IERR == -7 || c.IERR == -11 ? c.IERR : -1, indx, nw, ip, true);
        if (lad <= 0 && W(indx + FR_PENDING) != 0) {
            // a block of the file on its way to the file is finished before the file is read
            if (const int code = finish_for_transfer(false, indx); code != 0) return fail(false, code, indx, nw, ip, true);
            continue;
        }
        if (lad <= 0) {
            const bool direct = rest >= NWR && c.DIRTRA >= 0 && rest >= c.DIRTRA && sector_start(indx, a);
            if (direct) {
                // The direct part ends on a block boundary and the remainder takes another turn of
                // the loop. With NWR 512, a = 128 and rest = 1000, m is 1128 / 512 * 512 - 128 =
                // 896, which leaves 104 words.
                const long long m = (off + rest) / NWR * NWR - off;
                const int got = IINP00(indf, static_cast<int>(m), array.subspan(pos, static_cast<std::size_t>(m)),
                                       static_cast<int>(a), indf);
                if (got == m) {
                    // the pool may hold newer words than the file: a modified block replaces the words read
                    for (long long b = a - off; b < a + m; b += NWR) {
                        const int p = pooled(indx, b);
                        if (p == 0) continue;
                        if (W(p + BUF_OWNER) == 0) return fail(false, -7, indx, nw, ip, true);
                        if (W(p + BUF_OWNER) > 0) {
                            // Clips the block to the words read, since the first block may begin
                            // before a.
                            const long long from = std::max(b, a), to = std::min(b + NWR, a + m);
                            auto words = buffer_words(p);
                            std::copy(words.begin() + (from - b), words.begin() + (to - b),
                                      array.begin() + static_cast<long long>(pos) + (from - a));
                        }
                        stamp_buffer(p);
                    }
                    a += m;
                    pos += static_cast<std::size_t>(m);
                    rest -= m;
                    continue;
                }
                // short of data on the file: the current block goes through the pool
                if (got != -3 && !(got > 0 && got < m)) return fail(false, -1, indx, nw, ip, true);
            }
            lad = IBGT02(indx, a, 0, 0);
            if (lad < 0) {
                if (c.IERR == -7) {
                    dhs_print("     Unable to extend file size.");
                    return fail(false, -7, indx, nw, ip, true);
                }
                return fail(false, -6, indx, nw, ip, true);
            }
            const long long block = a - off;
            W(lad + BUF_ADDRESS) = static_cast<int>(block);
            // The negative owner marks an unmodified copy; the direct read above relies on the
            // sign to tell which pooled blocks replace the file's words.
            W(lad + BUF_OWNER) = -indx;
            IBST02(0, -indx, 1);
            hash_insert(indx, block, lad);
            if (fill_from_file(indx, lad, block) != 0) return fail(false, -3, indx, nw, ip, true);
        }
        // With NWR 512, off 500 and rest 30, this turn copies 12 words and the next one 18 from
        // the start of the following block.
        const long long n = std::min<long long>(NWR - off, rest);
        auto words = buffer_words(lad);
        std::copy(words.begin() + off, words.begin() + off + n, array.begin() + static_cast<long long>(pos));
        stamp_buffer(lad);
        a += n;
        pos += static_cast<std::size_t>(n);
        rest -= n;
    }
    ip = static_cast<int>(a + 1);
    if (start_write_behind(indx) != 0) return fail(false, -12, indx, nw, ip, true);
    return nw;
}

// Returns nw, 0 for an empty request, or a negative code. FR_MRC rises with each piece, so a
// failure in mid-run leaves the earlier pieces in place although ip has not moved. A negative
// FR_MRC refuses the write with -9.
int IBWT02(int indx, int nw, std::span<const std::int32_t> array, int& ip) {
    auto& c = DHS_DAT();
    const int NWR = c.area(HDR_NWR);
    if (nw < 0 || static_cast<std::size_t>(nw) > array.size() || ip < 1) return fail(true, -4, indx, nw, ip, false);
    if (nw == 0) return 0;
    if (W(indx + FR_MRC) < 0) return fail(true, -9, indx, nw, ip, false);
    const int indf = W(indx + FR_INDF);
    long long a = static_cast<long long>(ip) - 1;
    std::size_t pos = 0;
    long long rest = nw;
    while (rest > 0) {
        const long long mrc = W(indx + FR_MRC);
        // The end of the file rounded up to whole blocks: with NWR 512, mrc 600 gives 1024, mrc
        // 512 gives 512 and an empty file 0. It is worked out afresh on each turn because FR_MRC
        // grows in the loop.
        const long long end_blocks = mrc < 1 ? 0 : ((mrc - 1) / NWR + 1) * NWR;
        const long long off = a % NWR;
        const long long block = a - off;
        long long length = rest;
        int lad = IBTS02(indx, a, 0, length);
        if (c.IERR < 0) return fail(true, c.IERR == -7 || c.IERR == -11 ? c.IERR : -255, indx, nw, ip, true);
        if (lad <= 0 && W(indx + FR_PENDING) != 0) {
            if (const int code = finish_for_transfer(true, indx); code != 0) return fail(true, code, indx, nw, ip, code != -7);
            continue;
        }
        if (lad <= 0) {
            // With LZERO set, a block beyond the end must take the pool path, where the gap before
            // it is filled.
            const bool direct = (c.LZERO == 0 || block <= end_blocks) && rest >= NWR && rest >= c.DIRTRA &&
                                sector_start(indx, a);
            if (direct) {
                const long long m = (rest + off) / NWR * NWR - off;
                // the direct write supersedes every pooled block of the run, modified or not
                for (long long b = block + NWR; b < a + m; b += NWR) {
                    const int p = pooled(indx, b);
                    if (p != 0 && release_buffer(p) != 0) return fail(true, -255, indx, nw, ip, true);
                }
                const int put = IOUT00(indf, static_cast<int>(m), array.subspan(pos, static_cast<std::size_t>(m)),
                                       static_cast<int>(a), indf);
                if (put < 1) {
                    if (c.IERR == -7) return fail(true, -7, indx, nw, ip, false);
                    dhs_print("     Error from direct transfer. " + I(put, 10) + I(indf, 8) + I(ip, 12) + I(m, 10));
                    return fail(true, -1, indx, nw, ip, true);
                }
                W(indx + FR_MRC) = static_cast<int>(std::max<long long>(mrc, a + m));
                a += m;
                pos += static_cast<std::size_t>(m);
                rest -= m;
                continue;
            }
            lad = IBGT02(indx, a, 0, 0);
            if (lad < 0) return fail(true, c.IERR == -7 ? -7 : -6, indx, nw, ip, false);
            W(lad + BUF_ADDRESS) = static_cast<int>(block);
            hash_insert(indx, block, lad);
            auto words = buffer_words(lad);
            // A block at or past the end has nothing on the file to keep, so it starts as IZERO.
            // An older block is read first only when part of it will survive; one overwritten in
            // full needs no read.
            if (block >= end_blocks) {
                std::fill(words.begin(), words.end(), c.IZERO);
            } else if (off != 0 || rest < NWR) {
                if (fill_from_file(indx, lad, block) != 0) return fail(true, -3, indx, nw, ip, true);
            }
            if (c.LZERO != 0 && block > end_blocks) {
                // no unwritten blocks between the old end of the file and this one
                long long gap = end_blocks;
                // The buffer still holds nothing but IZERO here and serves as the filler, so this
                // must come before the caller's words are copied in. With NWR 512, end_blocks 1024
                // and block 2048, the blocks at 1024 and 1536 are written.
                for (; gap < block; gap += NWR) {
                    const int put = IOUT00(indf, NWR, words, static_cast<int>(gap), indf);
                    if (put != NWR) {
                        if (c.IERR == -7) return fail(true, -7, indx, nw, ip, false);
                        dhs_print("     Error clearing a block on file. " + I(put, 10) + I(indf, 8) + I(gap, 12) + I(NWR, 8));
                        return fail(true, -2, indx, nw, ip, true);
                    }
                }
                if (gap != block) return fail(true, -4, indx, nw, ip, false);
            }
        }
        // The old owner is kept because IBST02 needs both it and the new one; the block may have
        // been an unmodified copy until now.
        const int owner = W(lad + BUF_OWNER);
        W(lad + BUF_OWNER) = indx;
        IBST02(owner, indx, 1);
        const long long n = std::min<long long>(NWR - off, rest);
        auto words = buffer_words(lad);
        std::copy(array.begin() + static_cast<long long>(pos), array.begin() + static_cast<long long>(pos) + n,
                  words.begin() + off);
        stamp_buffer(lad);
        // As a counts from 0, a + n is the pointer of the last word stored. Rewriting earlier
        // words leaves the end unchanged.
        W(indx + FR_MRC) = static_cast<int>(std::max<long long>(W(indx + FR_MRC), a + n));
        a += n;
        pos += static_cast<std::size_t>(n);
        rest -= n;
    }
    ip = static_cast<int>(a + 1);
    // By now the words are stored and ip has advanced, so -12 reports a failed start of the
    // write-behind, not a missing copy.
    if (start_write_behind(indx) != 0) return fail(true, -12, indx, nw, ip, true);
    return nw;
}

}  // namespace pelhor

/*
 * Keeps numbered arrays of 32-bit words that can grow, in one CD-file cut into blocks, with a
 * master file of index blocks that map an array's block numbers to block addresses. A transfer
 * first searches the array's own buffer chain; on a miss the chain is lent to the CD-file record,
 * the block is found through a neighbour's links or the master file, or created, and the chain is
 * handed back. Space inside an array is allotted through first-free pointers held in CD-array 10.
 * The transfer and allocation routines do nothing while IERR is negative, so callers test it
 * afterwards.
 */
#include "datafile/cd_array.h"

#include <algorithm>
#include <string>
#include <vector>

#include "datafile/block_transfer.h"
#include "datafile/buffer_pool.h"
#include "datafile/control.h"
#include "services/format.h"
#include "services/messag.h"

namespace pelhor {

using fmt::I;

namespace {

std::int32_t& W(long long i) { return DHS_DAT().area(static_cast<int>(i)); }
int nwr() { return DHS_DAT().area(HDR_NWR); }
// A data block starts with three header words: the number of its first element, the address of the
// previous block and that of the next (0 for none). Index blocks have the same size, with their
// links in the same two words, so this count also gives the pointers per index block.
int per_block() { return nwr() - 3; }
// The node's chain head is at +8 and the highest element written at +9. Nodes lie four words
// apart, so array 1 uses cd_file+12 and cd_file+13, clear of the CD-file record's own chain head
// at cd_file+8.
int node_of(int ia) { return DHS_DAT().cd_file + 4 * ia; }

// Must hold before node_of is used, since the node address is computed without a range check.
bool array_ok(int ia) {
    const auto& c = DHS_DAT();
    return c.cd_file > 0 && ia >= 1 && ia <= c.cd_arrays;
}

// A word address (from 1) of a block that the file has handed out.
bool block_address_ok(long long address, int blocks_handed_out) {
    // With 256-word blocks and 3 handed out, the addresses 1, 257 and 513 pass; 300 is not a block
    // start and 769 is not handed out yet.
    return address >= 1 && (address - 1) % nwr() == 0 && (address - 1) / nwr() < blocks_handed_out;
}

// One word of a file through the pool; false when the transfer failed.
bool read_word(int indx, long long word, std::int32_t& value) {
    std::int32_t w[1] = {0};
    int ip = static_cast<int>(word);
    if (IBRD02(indx, 1, w, ip) != 1) return false;
    value = w[0];
    return true;
}

// A short transfer counts as a failure, like an error code.
bool write_words(int indx, long long word, std::span<const std::int32_t> words) {
    int ip = static_cast<int>(word);
    return IBWT02(indx, static_cast<int>(words.size()), words, ip) == static_cast<int>(words.size());
}

// Moves every buffer of one chain to the end of another.
void move_chain(int from, int to) {
    // Taking the head and appending it keeps the order of the buffers. The limit ends the loop
    // when damaged links would never lead back to the chain's own node.
    const int limit = DHS_DAT().area(HDR_NBUF) + 1;
    for (int n = 0; W(from + 8) != from && n < limit; ++n) {
        const int lad = W(from + 8);
        chain_unlink(lad);
        chain_push_back(to, lad);
    }
}

// Hands the code back unchanged, so bring_block can store it as the position and IWRB01 can return
// it as a negative result; IERR is not touched here.
int iwrb_error(int code, const char* message, int status, int ia, int ip, int indi) {
    dhs_print(std::string(message) + I(status, 6));
    dhs_print(" *** ERROR RETURN FROM IWRB01 ***");
    dhs_print("     ERROR FLAG =" + I(code, 4));
    dhs_print("     INPUT ARGUMENTS : IA=" + I(ia, 4) + " JJ=" + I(ip, 12) + " INDI=" + I(indi, 8));
    return code;
}

// The word address (from 1) in the master file of the pointer to data block j of array ia, following
// and, with `create`, making continuation index blocks. 0 when it cannot be found.
long long pointer_word(int ia, long long j, bool create, int& status) {
    auto& c = DHS_DAT();
    const int E = per_block();
    // The first index block of array ia is block ia of the master file. With 256-word blocks (253
    // pointers each), ia=2 and j=300 start at word 257, follow the link in word 259 once, and end
    // at pointer 47 of the next index block, its word address plus 50.
    long long index = static_cast<long long>(ia - 1) * nwr() + 1;
    for (int steps = 0; j >= E; ++steps) {
        if (steps > c.cd_next_master_block) {  // more steps than blocks: a loop
            status = -3;
            return 0;
        }
        std::int32_t next = 0;
        if (!read_word(c.cd_master, index + 2, next)) {
            status = -3;
            return 0;
        }
        if (next == 0) {
            // Without create this is no error: status stays 0 and only the result 0 tells the
            // caller that the index ends here.
            if (!create) return 0;
            const long long address = static_cast<long long>(c.cd_next_master_block) * nwr() + 1;
            if (address + nwr() - 1 > W(c.cd_master + FR_KMAX)) {
                status = -3;
                return 0;
            }
            std::vector<std::int32_t> block(static_cast<std::size_t>(nwr()), 0);
            block[1] = static_cast<std::int32_t>(index);
            const std::int32_t link[1] = {static_cast<std::int32_t>(address)};
            // The new block is written before the link to it, so a failed first write leaves no
            // link to an unwritten block. The counter advances only after both writes have
            // succeeded.
            if (!write_words(c.cd_master, address, block) || !write_words(c.cd_master, index + 2, link)) {
                status = -3;
                return 0;
            }
            ++c.cd_next_master_block;
            next = static_cast<std::int32_t>(address);
        } else if (!block_address_ok(next, c.cd_next_master_block)) {
            status = -3;
            return 0;
        }
        index = next;
        j -= E;
    }
    return index + 3 + j;
}

// The buffer holding element ip of array ia, brought in when needed; 0 on failure (IERR set).
int bring_block(int ia, int ip, int indi, int& position) {
    auto& c = DHS_DAT();
    const int E = per_block();
    const int cd = c.cd_file;
    // lend the array's buffers to the CD-file record, where the pool's look-up and stealing find them
    for (int lad = W(indi + 8), n = 0; lad != indi; lad = W(lad + 8), ++n)
        if (!pool_buffer(lad) || n > c.area(HDR_NBUF)) {
            dhs_print("     A buffer pointer has an impossible value." + I(cd, 8) + I(indi, 8) + I(lad, 10));
            position = iwrb_error(-1, "", 0, ia, ip, indi);
            return 0;
        }
    // The pointers were checked first because unlinking through a bad one would damage other
    // chains. From here on each return has to call give_back, or the array's buffers would stay
    // with the CD-file record.
    move_chain(indi, cd);
    auto give_back = [&] { move_chain(cd, indi); };

    // Blocks count from 0. With 253 elements per block, ip=600 gives j=2; that block begins at
    // element 507, so the position returned is 93.
    const long long j = (static_cast<long long>(ip) - 1) / E;
    long long address = 0;
    // a neighbouring block of the chain leads to the block through its links
    for (int lad = W(cd + 8); lad != cd; lad = W(lad + 8)) {
        const auto words = buffer_words(lad);
        const long long first = words[0];
        // A buffer whose first word cannot be the starting element of a block is passed over.
        if (first < 1 || (first - 1) % E != 0) continue;
        const long long k = (first - 1) / E;
        if (k == j) {
            // Moved to the front before the chain goes back; as move_chain keeps the order, the
            // block is then also first in the array's chain.
            chain_unlink(lad);
            chain_push_front(cd, lad);
            give_back();
            position = static_cast<int>(ip - first);
            return lad;
        }
        // Block j+1 names block j in its previous link, and block j-1 names it in its next link.
        // Stepping through an array in either direction thus needs no master file read once the
        // neighbouring block exists.
        if (k == j + 1 && words[1] > 0 && block_address_ok(words[1], c.cd_next_cd_block)) address = words[1];
        if (k + 1 == j && words[2] > 0 && block_address_ok(words[2], c.cd_next_cd_block)) address = words[2];
        if (address != 0) break;
    }
    int status = 0;
    if (address == 0) {
        // Creating here also makes the index blocks needed to reach j, so the backward search
        // below can look up lower blocks without creating, and treats a missing pointer word as an
        // error.
        const long long pw = pointer_word(ia, j, true, status);
        std::int32_t p = 0;
        if (pw == 0 || !read_word(c.cd_master, pw, p)) {
            give_back();
            position = iwrb_error(-3, "     Error reading from Master-file. ISTUS=", status, ia, ip, indi);
            return 0;
        }
        if (p != 0 && !block_address_ok(p, c.cd_next_cd_block)) {
            give_back();
            position = iwrb_error(-2, "     Error reading from CD-file. ISTUS=", -2, ia, ip, indi);
            return 0;
        }
        if (p == 0) {
            // blocks are created in order: from the one after the array's last block up to block j
            long long last = j - 1;
            std::int32_t previous = 0;
            for (; last >= 0; --last) {
                const long long w = pointer_word(ia, last, false, status);
                if (w == 0 || !read_word(c.cd_master, w, previous)) {
                    give_back();
                    position = iwrb_error(-3, "     Error reading from Master-file. ISTUS=", status, ia, ip, indi);
                    return 0;
                }
                if (previous != 0) break;
            }
            if (previous != 0 && !block_address_ok(previous, c.cd_next_cd_block)) previous = 0;
            // Filling the gap keeps the links unbroken: if only block 0 exists and block 2 is
            // wanted, block 1 is made first. Only the three header words are written; the elements
            // of a new block are not cleared.
            for (long long k = last + 1; k <= j; ++k) {
                const long long a = static_cast<long long>(c.cd_next_cd_block) * nwr() + 1;
                const long long w = pointer_word(ia, k, true, status);
                const std::int32_t header[3] = {static_cast<std::int32_t>(k * E + 1), previous, 0};
                const std::int32_t link[1] = {static_cast<std::int32_t>(a)};
                // The whole block must fit below the file's limit. Its header goes out first, then
                // the previous block's next link, then the master pointer; the block counter
                // advances only when all have succeeded.
                if (a + nwr() - 1 > W(cd + FR_KMAX) || w == 0 || !write_words(cd, a, header) ||
                    (previous > 0 && !write_words(cd, previous + 2, link)) || !write_words(c.cd_master, w, link)) {
                    give_back();
                    position = iwrb_error(-2, "     Error reading from CD-file. ISTUS=", -2, ia, ip, indi);
                    return 0;
                }
                ++c.cd_next_cd_block;
                previous = static_cast<std::int32_t>(a);
            }
            p = previous;
        }
        address = p;
    }
    std::int32_t first = 0;
    long long length = 0;
    // Reading the first word brings the block into the pool, and IBTS02, given the address counted
    // from 0, then yields its buffer. The word read must equal j*E+1, which catches a link or
    // pointer that leads to another block.
    const int lad = read_word(cd, address, first) ? IBTS02(cd, address - 1, 0, length) : 0;
    give_back();
    if (lad <= 0 || first != j * E + 1) {
        position = iwrb_error(-2, "     Error reading from CD-file. ISTUS=", -2, ia, ip, indi);
        return 0;
    }
    // the block joins the head of the array's chain
    chain_unlink(lad);
    // give_back has placed the buffer somewhere in the array's chain, so it is unlinked from there
    // before it goes to the front.
    chain_push_front(indi, lad);
    position = static_cast<int>(ip - first);
    return lad;
}

void cd_error(const char* routine, int code, const std::string& message, const std::string& entry) {
    auto& c = DHS_DAT();
    c.IERR = code;
    if (!message.empty()) dhs_print("     " + message);
    dhs_print(" *** ERROR RETURN FROM " + std::string(routine) + " ***");
    dhs_print("     ERROR FLAG =" + I(code, 4));
    dhs_print("     " + entry);
    WALK();
}

// On a read the elements go into `in`; on a write they come from `out`. ip moves past the last
// element only when everything succeeded; after a failure it is unchanged, though earlier blocks
// may already have been copied.
void cd_transfer(bool write, int ia, int& ip, int n, std::span<std::int32_t> in, std::span<const std::int32_t> out) {
    auto& c = DHS_DAT();
    if (c.IERR < 0) return;
    const char* routine = write ? "NCDW01" : "NCDR01";
    const std::string entry = std::string("ENTERING ") + routine + " : IA=" + I(ia, 4) + " IP=" + I(ip, 10) + " NW=" + I(n, 8);
    if (c.IPSWCD > 1) dhs_print("     " + entry);
    const std::size_t held = write ? out.size() : in.size();
    if (!array_ok(ia) || ip < 1 || n < 0 || static_cast<std::size_t>(n) > held)
        return cd_error(routine, -2, "*** Input argument in error.", entry);
    // Tested before the written length, so an empty read beyond the data is accepted.
    if (n == 0) return;
    const int indi = node_of(ia);
    if (!write && static_cast<long long>(ip) + n - 1 > W(indi + 9))
        return cd_error(routine, -3, "*** Attempt to read outside written data.", entry);
    if (static_cast<long long>(ip) + n - 1 > 2147483647LL) return cd_error(routine, -2, "*** Input argument in error.", entry);
    const int E = per_block();
    long long e = ip;
    std::size_t pos = 0;
    long long rest = n;
    while (rest > 0) {
        int lad = 0, offset = 0;
        for (int b = W(indi + 8), steps = 0; b != indi && steps <= c.area(HDR_NBUF); b = W(b + 8), ++steps) {
            if (!pool_buffer(b)) break;
            const long long d = e - buffer_words(b)[0];
            if (d >= 0 && d < E) {
                lad = b;
                offset = static_cast<int>(d);
                break;
            }
        }
        if (lad == 0) {
            lad = bring_block(ia, static_cast<int>(e), indi, offset);
            if (lad == 0) return cd_error(routine, -1, "", entry);
        }
        // A transfer is split at block ends: 200 elements from offset 93 of a 253-element block
        // move 160 here and the remaining 40 from offset 0 of the next block.
        const long long m = std::min<long long>(rest, E - offset);
        auto words = buffer_words(lad).subspan(static_cast<std::size_t>(3 + offset), static_cast<std::size_t>(m));
        if (write) {
            std::copy_n(out.begin() + static_cast<long long>(pos), m, words.begin());
            const int owner = W(lad + BUF_OWNER);
            W(lad + BUF_OWNER) = c.cd_file;  // written back to the CD-file by the pool
            IBST02(owner, c.cd_file, 1);
        } else {
            std::copy_n(words.begin(), m, in.begin() + static_cast<long long>(pos));
        }
        chain_unlink(lad);
        chain_push_front(indi, lad);
        // The counter rises only when another buffer was used last, so repeated access to the same
        // block does not consume stamps.
        if (W(lad + BUF_STAMP) != c.use_counter) W(lad + BUF_STAMP) = ++c.use_counter;
        e += m;
        pos += static_cast<std::size_t>(m);
        rest -= m;
    }
    ip = static_cast<int>(e);
    // Rewriting earlier elements never shortens the array. This length is the limit that later
    // reads are checked against.
    if (write) W(indi + 9) = std::max<int>(W(indi + 9), ip - 1);
    if (c.IPSWCD > 1) dhs_print(std::string("     LEAVING ") + routine + " : IP=" + I(ip, 10));
}

// The first free element of array iarr is element o + iarr - 1 of CD-array 10, o being its element 10.
int account_element(int iarr) {
    // A failed read yields 0 and so gives 0 here too, which the callers refuse as an element
    // number.
    const int o = ICDR00(10, 10);
    return o >= 1 ? o + iarr - 1 : 0;
}

}  // namespace

void NCDR01(int ia, int& ip, int n, std::span<std::int32_t> array) { cd_transfer(false, ia, ip, n, array, {}); }

void NCDW01(int ia, int& ip, int n, std::span<const std::int32_t> array) {
    cd_transfer(true, ia, ip, n, {}, array);
    if (DHS_DAT().IERR < 0) dhs_print(" *** ERROR RETURN FROM NCDW01 ***");
}

// The result 0 may be a stored value or a failure; IERR tells them apart.
int ICDR00(int ia, int ip) {
    auto& c = DHS_DAT();
    if (c.IERR < 0) return 0;
    std::int32_t value[1] = {0};
    int p = ip;
    const int before = c.IPSWCD;
    cd_transfer(false, ia, p, 1, value, {});
    c.IPSWCD = before;
    if (c.IERR < 0) {
        dhs_print(" *** ERROR RETURN FROM ICDR00 ***");
        dhs_print("     ERROR FLAG =" + I(c.IERR, 4));
        dhs_print("     ENTERING ICDR00 : IA=" + I(ia, 4) + " IP=" + I(ip, 10));
        return 0;
    }
    return value[0];
}

void CDAC01(int iarr, int& ip, int n, int icd) {
    auto& c = DHS_DAT();
    if (c.IERR < 0) return;
    const std::string entry = "ENTERING CDAC01 : IARR=" + I(iarr, 4) + " IP=" + I(ip, 10) + " NW=" + I(n, 8) + " ICD=" + I(icd, 10);
    if (c.IPSWCD > 0) dhs_print("     " + entry);
    const std::vector<std::int32_t> fill(static_cast<std::size_t>(std::clamp(n, 0, 300)), icd);
    // Written in pieces of at most 300 from one fill buffer: n=700 gives 300, 300 and 100, with ip
    // carried on by each write. A failed piece ends the loop, and the error is then reported as -1
    // whatever its cause.
    for (int left = n; left > 0 && c.IERR >= 0; left -= 300) NCDW01(iarr, ip, std::min(left, 300), fill);
    if (n < 0) c.IERR = -2;
    if (c.IERR < 0) {
        c.IERR = -1;
        dhs_print(" *** ERROR RETURN FROM CDAC01 ***");
        dhs_print("     ERROR FLAG =" + I(c.IERR, 4));
        dhs_print("     " + entry);
        return;
    }
    if (c.IPSWCD > 0) dhs_print("     LEAVING CDAC01 : IP=" + I(ip, 10));
}

// Returns the element's offset within its block, from 0, or a negative error code. On success the
// block's buffer is the first of the array's chain. A block that does not exist yet is created.
int IWRB01(int ia, int ip, int indi) {
    if (DHS_DAT().IERR < 0) return -1;
    if (!array_ok(ia) || indi != node_of(ia) || ip < 1) return iwrb_error(-1, "", 0, ia, ip, indi);
    int position = 0;
    bring_block(ia, ip, indi, position);
    return position;
}

int cd_written_length(int ia) { return array_ok(ia) ? W(node_of(ia) + 9) : 0; }

int ICDC03(int iarr, int p) {
    auto& c = DHS_DAT();
    if (!array_ok(iarr)) return 0;
    // Only whole free blocks count. With 256-word blocks, a limit of 2560 and FR_MRC at 1024,
    // 1535/256 gives 5 blocks, or 1265 elements; 500 written elements and p=401 add 100 more. The
    // unwritten rest of the array's last block is not included.
    const long long free_blocks = (static_cast<long long>(W(c.cd_file + FR_KMAX)) - W(c.cd_file + FR_MRC) - 1) / nwr();
    const long long n = (static_cast<long long>(W(node_of(iarr) + 9)) - p + 1) + free_blocks * per_block();
    return static_cast<int>(std::clamp<long long>(n, -2147483647LL, 2147483647LL));
}

// Returns the first of nw newly reserved elements and moves the stored pointer on by nw; nw=0 only
// reports the pointer. Failure returns 0 with IERR -2 for a bad argument, -1 for a failed transfer
// or -3 for too little room.
int IACD03(int iarr, int nw) {
    auto& c = DHS_DAT();
    if (c.IERR < 0) return 0;
    const std::string entry = "ENTERING IACD03 : IARR=" + I(iarr, 4) + " NW=" + I(nw, 10);
    auto fail = [&](int code) {
        c.IERR = code;
        dhs_print(" *** ERROR RETURN FROM IACD03 ***");
        dhs_print("     ERROR FLAG =" + I(code, 4));
        dhs_print("     " + entry);
        return 0;
    };
    if (nw < 0 || !array_ok(iarr)) return fail(-2);
    const int element = account_element(iarr);
    if (element < 1) return fail(-2);
    int p = ICDR00(10, element);
    if (c.IERR < 0) return fail(-1);
    if (nw > 0) {
        if (p < 1) {
            dhs_print(" *** WARNING FROM IACD03 ***");
            dhs_print(" FLAG =" + I(2, 4));
            dhs_print(" ALLOCATION POINTER IS NEGATIVE.");
            dhs_print(" IP=" + I(p, 10));
            p = 1;
            c.IERR = 0;
        }
        if (ICDC03(iarr, p) < nw) return fail(-3);
        int e = element;
        const std::int32_t next[1] = {p + nw};
        NCDW01(10, e, 1, next);
        if (c.IERR < 0) return fail(-1);
    }
    if (c.IPSWAL > 2) dhs_print("     LEAVING IACD03 : IP=" + I(p, 10));
    return p;
}

void RECD03(int iarr, int ip, int nw) {
    auto& c = DHS_DAT();
    if (c.IERR < 0) return;
    const std::string entry = "ENTERING RECD03 : IARR=" + I(iarr, 4) + " IP=" + I(ip, 10) + " NW=" + I(nw, 10);
    auto fail = [&](int code, const std::string& message) {
        c.IERR = code;
        if (!message.empty()) dhs_print("     " + message);
        dhs_print(" *** ERROR RETURN FROM RECD03 ***");
        dhs_print("     ERROR FLAG =" + I(code, 4));
        dhs_print("     " + entry);
    };
    if (!array_ok(iarr) || ip < 1 || nw < 1) return fail(-2, "");
    const int element = account_element(iarr);
    if (element < 1) return fail(-2, "");
    const int p = ICDR00(10, element);
    if (c.IERR < 0) return fail(-1, "");
    const long long end = static_cast<long long>(ip) + nw;
    // Space is released like a stack. With the pointer at 101, releasing 20 elements from 81 ends
    // exactly there and sets it back to 81; releasing 20 from 61 ends below it and changes
    // nothing, so pieces should be released in reverse order of allocation.
    if (end == p) {
        int e = element;
        const std::int32_t first[1] = {ip};
        NCDW01(10, e, 1, first);
    } else if (end > p) {
        return fail(-3, "FIRST FREE ELEMENT IN CD-ARRAY:" + I(p, 10));
    }
    if (c.IPSWAL > 2) dhs_print("     LEAVING RECD03");
}

}  // namespace pelhor

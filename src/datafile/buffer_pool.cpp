/*
 * Keeps a pool of block buffers inside the shared word area, so that file blocks are looked up,
 * reused, stolen and written back without extra I/O. BUOP01 must run first: it lays out the pool
 * header, the hashing table and the buffers. A transfer then asks IBTS02 for a block and, when it
 * is absent, IBGT02 for a buffer, which comes from the free chain or from the least recently used
 * tail of a file's chain. Modified blocks may leave on worker threads and are accounted when
 * finished; CLOS02 writes back what remains. The sign of a buffer's owner word runs through all of
 * it: positive modified, negative clean, zero free.
 */
#include "datafile/buffer_pool.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <future>
#include <map>
#include <string>
#include <system_error>
#include <utility>

#include "datafile/catalogue.h"
#include "datafile/cio.h"
#include "datafile/control.h"
#include "services/configuration.h"
#include "services/format.h"
#include "services/messag.h"
#include "services/units.h"

namespace pelhor {

using fmt::I;

namespace {

DataHandlingControl& C() { return DHS_DAT(); }
std::int32_t& W(long long i) { return DHS_DAT().area(static_cast<int>(i)); }
int nwr() { return C().area(HDR_NWR); }
// Distance between neighbouring buffers: two links, owner, address and stamp, then NWR data words.
// Node lad thus covers words lad + 7 to lad + 11 + NWR.
int lngtbf() { return nwr() + 5; }
int ixhash() { return C().area(HDR_IXHASH); }
// Zero until BUOP01 has set the header, so look-ups can tell that there is no table yet.
int nwhash() { return ixhash() > 0 ? W(ixhash() + POOL_NWHASH) : 0; }

// True when the words n+7 ... n+last of a node lie inside the area.
bool node_in_area(long long n, int last) { return n >= 0 && n + last <= static_cast<long long>(C().area.size()); }

// Trial division by odd divisors only, so n must be odd. The limit is the rounded root plus 1,
// which guards against rounding down; d < n keeps a small n such as 3 from being divided by
// itself.
bool is_prime_candidate(long long n) {
    const long long limit = std::llround(std::sqrt(static_cast<double>(n))) + 1;
    for (long long d = 3; d <= limit && d < n; d += 2)
        if (n % d == 0) return false;
    return true;
}

// The smallest prime not below n, by odd candidates from the first odd number above n - 1.
long long prime_not_below(long long n) {
    long long c = (n - 1) % 2 == 0 ? n : n;  // first odd number greater than n - 1
    // The candidates must be odd, as the test never divides by 2. From n = 32 the search tries 33
    // (divisible by 3), 35 (by 5) and stops at 37.
    if (c % 2 == 0) ++c;
    while (!is_prime_candidate(c)) c += 2;
    return c;
}

void report_slot_error(int slot, int lad, long long h) {
    dhs_print(" IBGT02 Undetected error in hashing table." + I(slot, 10) + I(lad, 10) + I(h, 10) + I(ixhash(), 10));
    WALK();
}

}  // namespace

// ---- Chains ----------------------------------------------------------------------------------------

void chain_unlink(int node) {
    // Chains are circular and doubly linked: word 7 is the previous node, word 8 the next. The
    // node ends linked to itself, so unlinking it a second time changes nothing.
    const int prev = W(node + 7), next = W(node + 8);
    W(prev + 8) = next;
    W(next + 7) = prev;
    W(node + 7) = node;
    W(node + 8) = node;
}

void chain_push_front(int head, int node) {
    // A head carries the same two link words as a node and points to itself when the chain is
    // empty. Then first is the head itself, and the third store sets its tail link without a
    // special case. The node must be out of any other chain beforehand.
    const int first = W(head + 8);
    W(node + 8) = first;
    W(node + 7) = head;
    W(first + 7) = node;
    W(head + 8) = node;
}

void chain_push_back(int head, int node) {
    // Mirror of chain_push_front: the node becomes the tail, which for a file's chain is the place
    // of the next buffer to be written behind or stolen.
    const int last = W(head + 7);
    W(node + 7) = last;
    W(node + 8) = head;
    W(last + 8) = node;
    W(head + 7) = node;
}

// Guards the walks and the look-ups: a number is accepted only if it lies exactly on the grid of
// buffers. With the first buffer at 100 and NWR 256 the step is 261, so 100, 361 and 622 pass
// while 362 does not.
bool pool_buffer(int lad) {
    if (ixhash() <= 0) return false;
    const auto& c = C();
    const int step = lngtbf();
    // A step of 5 or less means NWR is not positive, and the remainders below would be meaningless
    // or divide by zero.
    if (step <= 5) return false;
    // buffers of the area lie from the first buffer node in steps of NWR + 5; so do the extended ones
    const long long first = c.pool_first_buffer, count = c.pool_area_buffers;
    if (lad >= first && (lad - first) % step == 0 && (lad - first) / step < count) return node_in_area(lad, 11 + nwr());
    // The extended buffers have a grid of their own beyond LENGT; a start of 0 means there are
    // none.
    const long long xfirst = W(ixhash() + POOL_EXTENDED), xcount = c.pool_extended_buffers;
    if (xfirst > 0 && lad >= xfirst && (lad - xfirst) % step == 0 && (lad - xfirst) / step < xcount)
        return node_in_area(lad, 11 + nwr());
    return false;
}

std::span<std::int32_t> buffer_words(int lad) {
    // Area words count from 1 and span elements from 0, hence the 1 taken off. The node is not
    // checked here, so callers pass only one that pool_buffer would accept.
    return C().area.span().subspan(static_cast<std::size_t>(lad + BUF_DATA - 1), static_cast<std::size_t>(nwr()));
}

int hash_slot(int indx, long long address) {
    // The sum of record and block address modulo the table size. With indx 40, address 512 and 37
    // slots, 552 mod 37 gives slot 34. Owners are passed in without their sign, so a block keeps
    // its slot when it turns from modified to clean.
    const long long h = (static_cast<long long>(indx) + address) % nwhash();
    return ixhash() + POOL_SLOTS + static_cast<int>(h);
}

void hash_insert(int indx, long long address, int lad) {
    // A slot is 0 when empty, the buffer's number when one block hashes there, and otherwise minus
    // the number of blocks sharing it. A first block stores 361, a second turns that into -2, a
    // third into -3. From then on the slot names no buffer, and the file's chain has to be walked.
    std::int32_t& s = W(hash_slot(indx, address));
    if (s == 0)
        s = lad;
    else if (s > 0)
        s = -2;
    else
        --s;
}

void stamp_buffer(int lad) {
    // Higher stamps mean more recent use; IBGT02 compares them to choose a victim. A buffer
    // without a block has stamp 0, below the counter's starting value of 1.
    W(lad + BUF_STAMP) = C().use_counter;
    ++C().use_counter;
}

void IBST02(int old_owner, int new_owner, int count) {
    auto& c = C();
    // The counts are kept only while IPSWMD is not 0. A block that goes from owner 200 to -200
    // lowers its file's modified count by one and raises the clean count by one.
    if (old_owner == new_owner || c.IPSWMD == 0) return;
    auto add = [&](int owner, int n) {
        if (owner == 0) return;
        const std::size_t file = static_cast<std::size_t>(std::abs(owner) / FILE_SLOT_WORDS);
        auto& table = owner > 0 ? c.modified_buffers : c.clean_buffers;
        // Owners whose file number falls outside the tables are left uncounted.
        if (file < table.size()) table[file] += n;
    };
    add(old_owner, -count);
    add(new_owner, count);
}

void print_file_size(int indx, long long address) {
    int nbyin = 4;
    IDHS00("NBYIN", nbyin, 2);
    // Words up to the end of the block are turned into units of 1024 words, one more for a part
    // unit, then into bytes per word and gigabytes. The 4 set above holds unless IDHS00 supplies
    // another word size.
    const double gb = static_cast<double>((address + nwr()) / 1024 + 1) * nbyin / (1024.0 * 1024.0);
    dhs_print(" *** Error writing to file" + I(indx / FILE_SLOT_WORDS, 4) + " at pointer" + I(address, 12) + " length" +
              I(nwr(), 6) + " file size" + fmt::F(gb, 10, 3) + "GB");
}

namespace {

// Takes a buffer that held a block out of the hashing table and its chain and clears its owner,
// address and stamp. Returns 0, or -255 when its slot names another buffer.
int detach_buffer(int lad) {
    const int owner = W(lad + BUF_OWNER);
    if (owner != 0) {
        const int slot = hash_slot(std::abs(owner), W(lad + BUF_ADDRESS));
        std::int32_t& s = W(slot);
        // A positive slot has to name this very buffer; a negative one only counts, so one is
        // taken off and -1 becomes 0. An owned buffer whose slot is 0 also ends in the error
        // branch.
        if (s == lad)
            s = 0;
        else if (s < 0)
            ++s;
        else {
            report_slot_error(s, lad, slot - ixhash() - POOL_SLOTS);
            // Returned before anything is changed: the buffer keeps its owner, its address and its
            // place in the chain.
            return -255;
        }
    }
    IBST02(owner, 0, 1);
    chain_unlink(lad);
    W(lad + BUF_OWNER) = 0;
    W(lad + BUF_ADDRESS) = 0;
    W(lad + BUF_STAMP) = 0;
    return 0;
}

}  // namespace

int release_buffer(int lad) {
    if (detach_buffer(lad) != 0) return -255;
    // Freed buffers join the tail of the free chain while IBGT02 takes from its front, so the one
    // released last is reused last.
    chain_push_back(ixhash(), lad);
    return 0;
}

// ---- Write-behind -----------------------------------------------------------------------------------

namespace {

// A transfer left running on a worker thread: a block written behind (node: its buffer) or an
// unbuffered transfer of an MD-file (node: its work descriptor). A write writes the words taken when it
// started, so that the buffer or the caller's array is never read by the worker; a read reads into the
// caller's array. Its result: the words moved or -1, with the error number.
using WorkerResult = std::pair<int, int>;
// One running transfer. Of write and into only the one chosen by read is filled. The worker of a
// write looks at the words held in here, so the job has to reach its final place in the map before
// launch is called.
struct InTransit {
    int node = 0;
    int indf = 0;
    bool unbuffered = false;
    bool read = false;
    PreparedWrite write;
    PreparedRead into;
    std::span<std::int32_t> pairs;  // words whose two-word values are exchanged once read
    std::future<WorkerResult> done;
};

// The transfers in transit, by file record.
std::map<int, InTransit>& in_transit() {
    // Keyed by file record, so a file has at most one transfer running. Inserting or erasing other
    // entries of a std::map does not move this one, which keeps the words seen by a running worker
    // in place. Workers use only what they captured, not the map.
    static std::map<int, InTransit> jobs;
    return jobs;
}

// Starts the job's transfer on a worker thread; false when no thread could be had.
bool launch(InTransit& job) {
    // std::launch::async insists on a real thread and throws std::system_error when there is none.
    // The job is then still whole, and the caller undoes its own preparations.
    try {
        if (job.read) {
            const PreparedRead r = job.into;
            job.done = std::async(std::launch::async, [r] {
                int err = 0;
                const int got = cio_read_words(r.fd, r.iadr, r.words, r.swap, err);
                return WorkerResult(got, err);
            });
        } else {
            // Only the descriptor, the address and a view of the words are captured, so the worker
            // has no need of the pool, whose area belongs to the calling thread.
            const int fd = job.write.fd;
            const long long iadr = job.write.iadr;
            const std::span<const std::int32_t> words(job.write.words);
            job.done = std::async(std::launch::async, [fd, iadr, words] {
                int err = 0;
                const int r = cio_write_words(fd, iadr, words, err);
                return WorkerResult(r, err);
            });
        }
    } catch (const std::system_error&) {
        return false;
    }
    return true;
}

bool md_file_record(int indx) {
    // Records of MD-files sit at multiples of FILE_SLOT_WORDS from 1 to NMDF; other owners of
    // blocks are refused and so never get a write-behind.
    return indx > 0 && indx % FILE_SLOT_WORDS == 0 && indx / FILE_SLOT_WORDS <= C().area(HDR_NMDF);
}

void trace_write_behind(int op, int indx, int indf, int lad, long long address, int words, int ist) {
    // Operation 7 marks a write started, 8 a read started and 9 either one finished.
    auto& t = C().trace;
    t.unit = W(indf + PACKET_UNIT);
    t.indx = indx;
    t.n = words;
    t.ip = static_cast<int>(address);
    t.ia = 0;
    t.lad = lad;
    t.ist = ist;
    t.mrc = W(indx + FR_MRC);
    IOTR00(op);
}

}  // namespace

int start_write_behind(int indx) {
    auto& c = C();
    // Nothing is started while the file's earlier write-behind is still unfinished. A return of 0
    // therefore covers both "started" and "nothing to do"; only a failure gives -12.
    if (c.LASY != 1 || !md_file_record(indx) || W(indx + FR_PENDING) != 0 || W(indx + FR_BLOCK_MODE) <= 0) return 0;
    // the least recently used buffer, when it is modified and not the file's only one
    const int lad = W(indx + FR_TAIL);
    // A tail equal to the record means an empty chain, equal to the head a single buffer. A clean
    // block carries -indx as owner and is passed over, since it has nothing to write.
    if (lad == indx || lad == W(indx + FR_HEAD) || !pool_buffer(lad) || W(lad + BUF_OWNER) != indx) return 0;
    const int indf = W(indx + FR_INDF);
    const long long address = W(lad + BUF_ADDRESS);
    InTransit job;
    job.node = lad;
    job.indf = indf;
    // Done before any link is touched, so a refusal leaves the buffer in its chain as it was.
    if (prepare_direct_write(indf, nwr(), buffer_words(lad), static_cast<int>(address), job.write) < 1) return -12;
    // out of every chain, its links negated, until the write is finished
    chain_unlink(lad);
    // With lad 361 both links and FR_PENDING become -361. finish_write_behind recognises the
    // buffer by this mark, and real links must be restored before chain_unlink may handle it. Its
    // hashing slot stays, so a look-up still finds the block.
    W(lad + 7) = -lad;
    W(lad + 8) = -lad;
    W(indx + FR_PENDING) = -lad;
    ISTR00(indf);
    auto& slot = in_transit()[indx];
    slot = std::move(job);
    if (!launch(slot)) {
        // no thread to write on: the buffer goes back, modified, as if nothing had started
        in_transit().erase(indx);
        W(lad + 7) = lad;
        W(lad + 8) = lad;
        // It was the tail before, so this puts it back in its old place.
        chain_push_back(indx, lad);
        W(indx + FR_PENDING) = 0;
        IWAT00(indf);
        return -12;
    }
    trace_write_behind(7, indx, indf, lad, address, static_cast<int>(slot.write.words.size()), 0);
    return 0;
}

namespace {

// Waits for the write-behind of the file, reports and accounts it as the unit I/O does its own, and
// puts its buffer back into the chain as the least recently used one: clean when the block reached the
// file, still modified when it did not.
WriteBehindResult complete_write_behind(int indx, std::map<int, InTransit>::iterator it) {
    WriteBehindResult result;
    const int lad = it->second.node;
    result.pending = true;
    result.lad = lad;
    // Blocks until the worker is done, which has to come before the map entry with the words it
    // reads is erased. The write is moved out first because the accounting below still needs it.
    const auto [r, err] = it->second.done.get();
    const PreparedWrite write = std::move(it->second.write);
    const int indf = it->second.indf;
    in_transit().erase(it);
    const int status = complete_direct_write(indf, indf, write, r, err);
    // The count must be fetched before IWAT00 sets the counter to -1, after which ICHK00 would
    // return 0. A status of 0 or less is passed on as it is.
    result.ist = status > 0 ? ICHK00(indf, indf) : status;
    IWAT00(indf);
    result.ok = result.ist == static_cast<int>(write.words.size());
    W(lad + 7) = lad;
    W(lad + 8) = lad;
    chain_push_back(indx, lad);
    if (result.ok) {
        // The counts are moved while the owner word still holds the old value. The block keeps its
        // address and slot; only the sign of its owner changes.
        IBST02(W(lad + BUF_OWNER), -indx, 1);
        W(lad + BUF_OWNER) = -indx;
    }
    trace_write_behind(9, indx, indf, lad, write.iadr, static_cast<int>(write.words.size()), result.ist);
    return result;
}

}  // namespace

// Makes the file's buffer chain complete again. The result tells three cases apart: nothing was
// pending, pending with ok or a failing ist, and lost when the record named a write that was not
// running.
WriteBehindResult finish_write_behind(int indx) {
    WriteBehindResult result;
    if (!md_file_record(indx) || W(indx + FR_PENDING) == 0) return result;
    const int lad = -W(indx + FR_PENDING);
    // Cleared first, so that on every later path the record no longer names a write in transit.
    W(indx + FR_PENDING) = 0;
    const auto it = in_transit().find(indx);
    const bool running = it != in_transit().end() && !it->second.unbuffered && pool_buffer(it->second.node);
    if (running && it->second.node == lad && pool_buffer(lad)) return complete_write_behind(indx, it);
    // the record names a write that nobody is writing: there is nothing to wait for. A buffer left out
    // of its chain goes back into it, still modified; a write of another buffer is finished all the same.
    if (running) complete_write_behind(indx, it);
    result.lost = true;
    result.lad = lad;
    // Only a buffer that still bears the mark is outside its chain; pushing one that is already
    // linked would break the chain's links.
    if (pool_buffer(lad) && W(lad + 7) == -lad) {
        W(lad + 7) = lad;
        W(lad + 8) = lad;
        chain_push_back(indx, lad);
    }
    return result;
}

void wait_for_write_behinds() {
    for (auto& [indx, job] : in_transit())
        if (job.done.valid()) job.done.wait();
    in_transit().clear();
}

// ---- Work descriptors ----------------------------------------------------------------------------------

namespace {

// The first word above the buffers of the area: the descriptors' room reaches from there to LENGT.
long long work_floor() {
    const auto& c = C();
    // One past the last word of the last area buffer. With the first buffer at 100, NWR 256 and 3
    // buffers, the last one starts at 622 and ends at word 889, and the floor is 890. It drops by
    // itself when pool_area_buffers is lowered.
    return static_cast<long long>(c.pool_first_buffer) + static_cast<long long>(c.pool_area_buffers) * lngtbf() + 7;
}

// A record in use has non-zero links, because it hangs in a file's chain. The room must therefore
// be zeroed before it is offered, as BUOP01, take_over_last_buffer and release_work_descriptor do.
bool free_record(long long n) { return W(n + 1) == 0 && W(n + 7) == 0 && W(n + 8) == 0; }

// The highest free record of the descriptors' room, or 0.
int find_free_record() {
    const long long lengt = C().area(HDR_LENGT);
    // Record n covers words n + 1 to n + FILE_SLOT_WORDS, so the first one tried ends exactly at
    // LENGT. The search goes down from there and stops before a record would reach into the
    // buffers.
    for (long long n = lengt - FILE_SLOT_WORDS; n + 1 >= work_floor() && n > 0; n -= FILE_SLOT_WORDS)
        if (free_record(n)) return static_cast<int>(n);
    return 0;
}

// The area's last buffer leaves the pool and its words join the descriptors' room. False when it
// cannot be had: the area keeps 3 buffers, and a buffer that cannot be written back stays.
bool take_over_last_buffer(int indx) {
    auto& c = C();
    if (c.pool_area_buffers <= 3) return false;
    const int last = c.pool_first_buffer + (c.pool_area_buffers - 1) * lngtbf();
    // The last buffer is asked for by number, whether free or in use; IBGT02 writes a modified
    // block back first.
    int lad = IBGT02(indx, 0, last, 0);
    if (lad > 0 && lad != last) {
        // a block written behind was taken instead: it goes free and the last buffer is asked for again
        if (release_buffer(lad) != 0) return false;
        lad = IBGT02(indx, 0, last, 0);
    }
    if (lad <= 0) return false;
    if (lad != last) {
        release_buffer(lad);
        return false;
    }
    // IBGT02 has hung the buffer in the chain of indx, and it must leave that before its words are
    // given away. Lowering the count then makes pool_buffer refuse its number and opens its words
    // to find_free_record.
    chain_unlink(lad);
    --c.pool_area_buffers;
    c.area(HDR_NBUF) -= 1;
    // the set-up's cursor gives the buffer's words back
    c.area(HDR_NEXT) -= lngtbf();
    // All words of the buffer are cleared, otherwise old links or data would make the new records
    // look taken.
    for (long long k = lad + 7; k < lad + 7 + lngtbf(); ++k) W(k) = 0;
    return true;
}

}  // namespace

int get_work_descriptor(int indx, int words) {
    if (ixhash() <= 0 || words < 1) return 0;
    int n = find_free_record();
    if (n == 0 && take_over_last_buffer(indx)) n = find_free_record();
    if (n == 0) return 0;
    // The copy includes the file record's own links in words 7 and 8, so the node is pushed into
    // the chain only afterwards, when its true links replace them.
    for (int k = 1; k <= FILE_SLOT_WORDS; ++k) W(n + k) = W(indx + k);
    W(n + FR_STATUS) = words;
    chain_push_front(indx, n);
    return n;
}

bool work_descriptor(int node) {
    const long long lengt = C().area(HDR_LENGT);
    // Descriptors lie on a grid counted down from LENGT, above the buffers, and one already
    // released does not count.
    return ixhash() > 0 && node > 0 && node + 1 >= work_floor() && node <= lengt - FILE_SLOT_WORDS &&
           (lengt - node) % FILE_SLOT_WORDS == 0 && !free_record(node);
}

void release_work_descriptor(int node) {
    // Makes a second release harmless: the cleared words no longer pass for a descriptor.
    if (!work_descriptor(node)) return;
    chain_unlink(node);
    for (int k = 1; k <= FILE_SLOT_WORDS; ++k) W(node + k) = 0;
}

// ---- Unbuffered transfers left running (LMASY 1) ------------------------------------------------------

int start_unbuffered_transfer(int indx, bool write, std::span<std::int32_t> in, std::span<const std::int32_t> out,
                              int nw, int iadr, bool exchange_pairs) {
    // A return of 0 means that nothing was started, for example because the file is buffered or
    // already has a transfer running. A negative value is a refused request, and a positive one
    // the number of words under way. For a read the caller's array must stay valid until
    // finish_unbuffered_transfer.
    if (!md_file_record(indx) || W(indx + FR_BLOCK_MODE) >= 0 || in_transit().count(indx) != 0) return 0;
    const int indf = W(indx + FR_INDF);
    InTransit job;
    job.indf = indf;
    job.unbuffered = true;
    job.read = !write;
    // the request is checked, and the words of a write taken, as the unit I/O does at once
    const int go = write ? prepare_direct_write(indf, nw, out, iadr, job.write) : prepare_direct_read(indf, nw, in, iadr, job.into);
    // A refusal of 0 becomes -1, since 0 is kept for "not started".
    if (go < 1) return go == 0 ? -1 : go;
    const long long words = write ? static_cast<long long>(job.write.words.size()) : static_cast<long long>(job.into.words.size());
    if (exchange_pairs && !write) job.pairs = in.first(static_cast<std::size_t>(nw));
    job.node = get_work_descriptor(indx, static_cast<int>(words));
    if (job.node == 0) return 0;
    auto& slot = in_transit()[indx];
    slot = std::move(job);
    if (!launch(slot)) {
        // The descriptor goes first: slot refers to the map entry and is dead once that is erased.
        release_work_descriptor(slot.node);
        in_transit().erase(indx);
        return 0;
    }
    ISTR00(indf);
    trace_write_behind(write ? 7 : 8, indx, indf, slot.node, iadr, static_cast<int>(words), 0);
    return static_cast<int>(words);
}

UnbufferedResult finish_unbuffered_transfer(int indx) {
    UnbufferedResult result;
    auto it = in_transit().find(indx);
    // A write-behind under the same record is left alone; it belongs to finish_write_behind.
    if (it == in_transit().end() || !it->second.unbuffered) return result;
    InTransit job = std::move(it->second);
    in_transit().erase(it);
    result.pending = true;
    const auto [r, err] = job.done.get();
    // reported and accounted as the unit I/O reports and accounts its own transfers
    result.status = job.read ? complete_direct_read(job.indf, job.indf, job.into, r, err)
                             : complete_direct_write(job.indf, job.indf, job.write, r, err);
    // Exchanged only after a successful read, in place in the caller's array. An odd last word
    // stays put: a b c d e becomes b a d c e.
    if (result.status > 0 && !job.pairs.empty())
        for (std::size_t i = 0; i + 1 < job.pairs.size(); i += 2) std::swap(job.pairs[i], job.pairs[i + 1]);
    // Count first, IWAT00 second; in the other order the count would be lost and moved would be 0.
    result.moved = ICHK00(job.indf, job.indf);
    IWAT00(job.indf);
    release_work_descriptor(job.node);
    const long long address = job.read ? job.into.iadr : job.write.iadr;
    trace_write_behind(9, indx, job.indf, job.node, address, result.moved, result.status > 0 ? result.moved : result.status);
    return result;
}

// ---- Set-up -------------------------------------------------------------------------------------------

void BUOP01() {
    // The words from HDR_NEXT to LENGT are shared out in this order: pool header, hashing table,
    // buffers, then the room for work descriptors. A negative IERR from earlier steps stops the
    // set-up at once.
    auto& c = C();
    if (c.IERR < 0) return;
    if (c.IPSWAL > 1) dhs_print("     ENTERING BUOP01");
    const int NWR = nwr();
    const int LNGTBF = NWR + 5;
    const int LENGT = c.area(HDR_LENGT);
    const int nbyin = c.NBYIN > 0 ? c.NBYIN : 4;

    // The extended area: asked for once per run, appended to the area's words beyond LENGT.
    if (!c.extended_asked) {
        c.extended_asked = true;
        int size = 0;
        GETMSZ("DHSBUF  ", size);
        // DHSBUF is a size in bytes, LENEXT one in words, and the larger of the two wins: 8388608
        // bytes of 4-byte words make 2097152 words.
        if (size > 0) c.LENEXT = c.LENEXT > 0 ? std::max(c.LENEXT, size / nbyin) : size / nbyin;
    }
    int xfirst = 0;
    long long nx = 0;
    if (c.LENEXT > NWR && NWR > 0) {
        // as much as the program holds: the area and its extension stay within MAX_LENGT words
        const long long words = std::min<long long>(c.LENEXT, std::max<long long>(0, MAX_LENGT - static_cast<long long>(LENGT)));
        nx = words / LNGTBF;
        if (nx >= 1) {
            xfirst = LENGT;
            // A node's words begin 7 above its number, so nx buffers starting at node xfirst end
            // at word xfirst + nx * LNGTBF + 6.
            const long long need = static_cast<long long>(xfirst) + nx * LNGTBF + 6;
            if (static_cast<long long>(c.area.size()) < need) {
                FArray<std::int32_t> bigger(static_cast<int>(need));
                std::copy(c.area.span().begin(), c.area.span().end(), bigger.span().begin());
                // The area gets new storage here. References obtained through W before this line
                // would dangle, which is why the pool is laid out only afterwards.
                c.area = std::move(bigger);
            }
        } else {
            dhs_print("   * WARNING FROM BUOP01 *");
            dhs_print(" EXTENDED BUFFER AREA NOT ALLOCATED.");
            dhs_print("     REQUESTED BYTES:" + I(static_cast<long long>(c.LENEXT) * nbyin, 12) + "  GRANTED BYTES:" +
                      I(words * nbyin, 12));
        }
    }

    // the pool header
    int next = c.area(HDR_NEXT);
    const int header = next + 2;
    next += 3;
    // A first estimate, needed because the table's size depends on the number of buffers: each
    // buffer is charged LNGTBF words and 3 table slots, and each extended buffer 3 slots. The
    // final number is worked out once the table's real size is known.
    long long buffers = NWR > 0 ? (static_cast<long long>(LENGT) - next - 3 * nx - POOL_TOP_RESERVE) / (LNGTBF + 3) : 0;
    if (buffers < 3 || next < 3 || !node_in_area(header, POOL_SLOTS)) {
        c.IERR = -5;
        dhs_print(" *** ERROR RETURN FROM BUOP01 *** ERROR FLAG =" + I(c.IERR, 4));
        dhs_print("     Insufficient buffer area: LENGTH=" + I(LENGT, 10) + " NEXT=" + I(next, 10) + " LNGTBF=" +
                  I(LNGTBF, 8));
        dhs_print("     BUFFER AREA=" + I(static_cast<long long>(LENGT) - next, 10));
        dhs_print("     LEAVING BUOP01");
        return;
    }
    c.area(HDR_IXHASH) = header;
    // A head linked to itself is an empty chain; this one is the chain of free buffers.
    W(header + 7) = header;
    W(header + 8) = header;
    // At least three slots per estimated buffer keep collisions, and with them chain walks, rare.
    // An estimate of 10 buffers gives 32 and so a table of 37 slots.
    const long long table = prime_not_below(3 * (buffers + nx) + 2);
    // Fewer than 3 extended buffers are not used at all; the 0 stored here makes pool_buffer
    // ignore them.
    W(header + POOL_EXTENDED) = nx >= 3 ? xfirst : 0;
    W(header + POOL_NWHASH) = static_cast<int>(table);
    for (long long s = 0; s < table; ++s) W(header + POOL_SLOTS + s) = 0;
    if (c.IPSWAL >= 0) dhs_print(" HASHING TABLE WITH " + I(table, 8) + " ENTRIES AT INDEX" + I(header, 8));
    next += static_cast<int>(table) + 2;

    buffers = (static_cast<long long>(LENGT) - next - POOL_TOP_RESERVE) / LNGTBF;
    next += 2;
    c.area(HDR_NEXT) = next;
    c.pool_first_buffer = next;
    c.pool_area_buffers = static_cast<int>(buffers);
    c.pool_extended_buffers = 0;
    auto lay_out = [&](long long first, long long count) {
        for (long long b = 0; b < count; ++b) {
            const int lad = static_cast<int>(first + b * LNGTBF);
            W(lad + BUF_ADDRESS) = 0;
            W(lad + BUF_OWNER) = 0;
            W(lad + BUF_STAMP) = 0;
            // Pushed to the back in rising order, so IBGT02 hands out the lowest buffers first,
            // and those of the area before the extended ones.
            chain_push_back(header, lad);
        }
    };
    lay_out(next, buffers);
    // the words above the buffers hold the work descriptors of unbuffered transfers: none yet
    for (long long k = work_floor(); k <= LENGT; ++k) W(k) = 0;
    if (c.IPSWAL >= 0) {
        dhs_print(" BUFFER AREA=" + I(static_cast<long long>(LENGT) - next, 10));
        dhs_print(" BUFFER SIZE=" + I(NWR, 10));
        dhs_print(" NUMBER OF BUFFERS=" + I(buffers, 10));
    }
    if (nx >= 3) {
        c.pool_extended_buffers = static_cast<int>(nx);
        lay_out(xfirst, nx);
        buffers += nx;
        if (c.IPSWAL >= 0) {
            dhs_print(" EXTENDED BUFFER AREA=" + I(nx * LNGTBF, 10));
            dhs_print(" BUFFER SIZE=" + I(NWR, 10));
            dhs_print(" NUMBER OF BUFFERS=" + I(nx, 10));
        }
    }
    // The total of both kinds. The chain walks use it as their limit: more steps than buffers
    // means a loop.
    c.area(HDR_NBUF) = static_cast<int>(buffers);
    c.use_counter = 1;
    const std::size_t files = static_cast<std::size_t>(std::max(0, next / FILE_SLOT_WORDS)) + 1;
    c.clean_buffers.assign(files, 0);
    c.modified_buffers.assign(files, 0);
    if (c.IPSWAL > 1) dhs_print("     LEAVING BUOP01");
}

// ---- Look-up ------------------------------------------------------------------------------------------

int IBTS02(int indx, long long address, int, long long& length) {
    // Returns the buffer holding the word at address, with length set to 0; or minus the buffer of
    // the nearest later block within the run, with length cut to the words before it; or 0 when no
    // block of the run was found. Errors give 0 too, in part with IERR set.
    auto& c = C();
    if (ixhash() <= 0 || nwhash() <= 0) {
        dhs_print(" *** ERROR Hashing table is corrupted." + I(c.IERR, 6) + I(ixhash(), 10));
        WALK();
        return 0;
    }
    const int NWR = nwr();
    if (NWR < 1) {
        dhs_print(" *** ERROR NWR is wrong: " + I(c.IERR, 6) + I(NWR, 10));
        WALK();
        return 0;
    }
    // With NWR 256 and address 700 the word lies 188 words into the block that starts at 512.
    const long long off = address % NWR;
    const long long b0 = address - off;
    const int slot0 = hash_slot(indx, b0);
    const int s = W(slot0);
    auto holds = [&](int lad, long long block) {
        return std::abs(W(lad + BUF_OWNER)) == indx && W(lad + BUF_ADDRESS) == block;
    };
    auto to_head = [&](int lad) {
        chain_unlink(lad);
        chain_push_front(indx, lad);
    };
    bool walk = s < 0;
    // The slot may name another block with the same remainder. Then the wanted one is not in the
    // pool, because entering both would have made the slot negative.
    if (s > 0 && pool_buffer(s) && holds(s, b0)) {
        // The buffer is out of its chain with negated links, so to_head could not unlink it.
        // Finishing the write puts it back with real links first.
        if (W(indx + FR_PENDING) == -s) {
            // the block is on its way to the file: that write is finished first
            const WriteBehindResult f = finish_write_behind(indx);
            if (f.pending && !f.ok) {
                const int flag = f.ist == -7 ? -7 : -11;
                dhs_print(" *** ERROR RETURN FROM IBTS02 ***");
                dhs_print("     ERROR FLAG =" + I(flag, 4));
                if (flag == -7)
                    dhs_print("     Unable to extend file size." + I(s, 10) + I(b0, 12) + I(W(indx + FR_MRC), 12));
                else
                    dhs_print("     Wrong status from asynchronous IO " + I(s, 10) + I(b0, 12) + I(W(indx + FR_MRC), 12));
                c.IERR = flag;
                return 0;
            }
        }
        to_head(s);
        length = 0;
        return s;
    }
    if (!walk) {
        // Looks through the later blocks that begin inside the run. For address 700, length 600
        // and NWR 256 these are 768, 1024 and 1280. If 1024 is the first one found, length becomes
        // 324, the words to fetch before it.
        for (long long k = NWR; k < length + off; k += NWR) {
            const int t = W(hash_slot(indx, b0 + k));
            if (t == 0) continue;
            // A shared slot does not tell which blocks it counts, so only the chain can give the
            // answer.
            if (t < 0) {
                walk = true;
                break;
            }
            if (pool_buffer(t) && holds(t, b0 + k)) {
                length = b0 + k - address;
                return -t;
            }
        }
        if (!walk) return 0;
    }

    // the file's own chain, most recent first
    long long best = length;
    int candidate = 0;
    long long visited = 0;
    for (int lad = W(indx + FR_HEAD); lad != 0 && lad != indx; lad = W(lad + 8)) {
        if (!pool_buffer(lad)) {
            dhs_print("     ERROR RETURN FROM IBTS02 ERROR FLAG:" + I(-1, 4));
            dhs_print("     A buffer in front of control packet." + I(indx, 10) + I(lad, 10));
            WALK();
            c.IPSWMD = 4;
            c.IERR = -1;
            return 0;
        }
        // A sound chain cannot hold more nodes than there are buffers; without this limit a
        // damaged one would be walked for ever.
        if (++visited > c.area(HDR_NBUF)) {
            dhs_print("     Chain of buffers is linked in loop. N:" + I(visited, 10));
            c.IERR = -2;
            return 0;
        }
        // Distance from the wanted word to the start of the block. For address 700 block 512 gives
        // -188 and contains the word, while block 768 gives 68 and is a candidate for the nearest
        // later one.
        const long long d = W(lad + BUF_ADDRESS) - address;
        if (d > -NWR && d <= 0) {
            std::int32_t& slot = W(slot0);
            // A count of -1 says that one block is left in this slot, and it has just been found,
            // so the slot can name its buffer again and later look-ups skip the walk. Lower counts
            // must stay, as other blocks still share the slot.
            if (slot == 0 || slot == -1) {
                if (slot == 0) WALK();  // the table had lost the entry
                slot = lad;
            }
            to_head(lad);
            length = 0;
            return lad;
        }
        if (d > 0 && d < best) {
            best = d;
            candidate = lad;
        }
    }
    if (candidate != 0) {
        length = best;
        return -candidate;
    }
    return 0;
}

// ---- Obtaining a buffer -------------------------------------------------------------------------------

int IBGT02(int indx, long long, int wanted, int) {
    auto& c = C();
    const int header = ixhash();
    // On success the buffer is at the front of the chain of indx but has no owner, address or
    // stamp: the caller must set them and enter the block with hash_insert. Failures are negative.
    int lad = wanted > 0 && pool_buffer(wanted) ? wanted : 0;
    if (lad == 0) {
        const int first_free = W(header + 8);
        if (first_free != header && pool_buffer(first_free)) {
            lad = first_free;
            if (c.IPSWMD < -3)
                dhs_print(" IBGT02 FREE BUFFER: I=" + I(indx, 8) + " K=" + I(W(lad + BUF_OWNER), 8) + " LAD=" + I(lad, 8));
        } else {
            // the least recently used tail: MD-files by number, the master file, then the CD-arrays
            lad = c.pool_first_buffer;
            auto consider = [&](int head) {
                if (!node_in_area(head, 8)) return;
                const int tail = W(head + 7);
                if (tail != head && pool_buffer(tail) && W(tail + BUF_STAMP) < W(lad + BUF_STAMP)) lad = tail;
            };
            // Files with a negative block mode are passed over: their chains carry work
            // descriptors instead of buffers.
            for (int i = 1; i <= c.area(HDR_NMDF); ++i)
                if (W(FILE_SLOT_WORDS * i + FR_BLOCK_MODE) >= 0) consider(FILE_SLOT_WORDS * i);
            if (c.cd_master > 0) consider(c.cd_master);
            if (c.cd_file > 0)
                for (int k = 1; k <= c.cd_arrays; ++k) consider(c.cd_file + 4 * k);
            if (c.IPSWMD < -3)
                dhs_print(" IBGT02 STOLEN BUFFER: I=" + I(indx, 8) + " K=" + I(W(lad + BUF_OWNER), 8) + " LAD=" + I(lad, 8));
        }
    }
    // a stolen or wanted buffer whose file has a write-behind in transit: that write is finished
    // first, and the buffer it wrote is taken instead when it was used no more recently
    if (const int f = std::abs(W(lad + BUF_OWNER)); f != 0 && W(f + FR_PENDING) != 0) {
        const WriteBehindResult r = finish_write_behind(f);
        if (r.pending && !r.ok) {
            dhs_print(r.ist == -7 ? "     Unable to extend file size." : "     Wrong status from asynchronous IO ");
            print_file_size(f, W(r.lad + BUF_ADDRESS));
            // Kept at -1 or below, so that a failed write with status 0 is not taken for success.
            return -std::max(1, std::abs(r.ist));
        }
        // The finished buffer is now clean and can be had without a write. With stamps 40 on the
        // chosen buffer and 35 on the finished one, the latter is taken. This applies to a wanted
        // buffer too, so callers must compare the returned number.
        if (r.pending && W(lad + BUF_STAMP) >= W(r.lad + BUF_STAMP)) lad = r.lad;
    }
    // Read only now, because finishing the write-behind may have changed the buffer or turned its
    // owner negative.
    const int owner = W(lad + BUF_OWNER);
    if (owner > 0) {
        // a modified block goes back to its file before the buffer changes hands
        const int indf = W(owner + FR_INDF);
        const long long block = W(lad + BUF_ADDRESS);
        const int r = IOUT00(indf, nwr(), buffer_words(lad), static_cast<int>(block), indf);
        if (r != nwr()) {
            dhs_print(" *** ERROR FROM IBGT02 ***");
            dhs_print(" ERROR WRITING BUFFER TO FILE" + I(r, 10));
            print_file_size(owner, block);
            // the block stays modified in its chain, where a later look-up expects it
            return -std::abs(r == 0 ? 1 : r);
        }
    }
    // Works for free buffers as well: with owner 0 the table is skipped, and the unlinking takes
    // them out of the free chain.
    if (detach_buffer(lad) != 0) {
        HCHK02();
        return -255;
    }
    chain_push_front(indx, lad);
    return lad;
}

// ---- Write-back and check -----------------------------------------------------------------------------

void CLOS02() {
    // Empties the whole pool but keeps its layout, so it can be filled again without BUOP01. It
    // stops at the first write that fails; the buffers not yet reached keep their blocks.
    auto& c = C();
    if (c.IERR < 0 || ixhash() <= 0) return;
    const bool trace = c.IPSWMD > 0 || c.IPSWCD > 0;
    if (trace) dhs_print("     ENTERING CLOS02");
    const int step = lngtbf();
    auto flush = [&](long long first, long long count) {
        for (long long b = 0; b < count; ++b) {
            const int lad = static_cast<int>(first + b * step);
            // A buffer written behind has no real links, so its file's write is finished before
            // unlinking. The owner is read after that, and a block that has just reached the file
            // is not written twice.
            if (const int f = std::abs(W(lad + BUF_OWNER)); f != 0 && W(f + FR_PENDING) != 0) {
                const WriteBehindResult r = finish_write_behind(f);
                if (r.lost) {
                    dhs_print("     ERROR RETURN FROM IWAT00: IST=" + I(f, 10));
                    error_return("CLOS02", -12);
                    return false;
                }
                if (r.pending && !r.ok) {
                    int flag = -11;
                    const int indf = W(f + FR_INDF);
                    if (r.ist == -7) {
                        flag = -7;
                        dhs_print("     Unable to extend file when writing." + I(r.lad, 10) + I(W(r.lad + BUF_ADDRESS), 12) +
                                  I(W(f + FR_MRC), 12));
                        WALK();
                    } else {
                        dhs_print("     ERROR RETURN FROM ICHK00. IST:" + I(r.ist, 10) + " UNIT:" + I(W(indf + PACKET_UNIT), 6) +
                                  " INDT:" + I(indf, 8) + " NID:" + I(b + 1, 8) + " NB:" + I(c.area(HDR_NBUF), 8) +
                                  " LAD:" + I(r.lad, 10) + " IX:" + I(f, 8));
                    }
                    error_return("CLOS02", flag);
                    return false;
                }
            }
            const int owner = W(lad + BUF_OWNER);
            if (owner > 0) {
                const int indf = W(owner + FR_INDF);
                if (IOUT00(indf, nwr(), buffer_words(lad), W(lad + BUF_ADDRESS), indf) != nwr()) {
                    error_return("CLOS02", c.IERR == -7 ? -7 : -1);
                    return false;
                }
            }
            if (owner != 0) {
                IBST02(owner, 0, 1);
                chain_unlink(lad);
                // The hashing slots are not adjusted buffer by buffer; the whole table is cleared
                // once both groups are through.
                chain_push_back(ixhash(), lad);
            }
            W(lad + BUF_OWNER) = 0;
            W(lad + BUF_ADDRESS) = 0;
            W(lad + BUF_STAMP) = 0;
            std::fill(buffer_words(lad).begin(), buffer_words(lad).end(), 0);
        }
        return true;
    };
    if (!flush(c.pool_first_buffer, c.pool_area_buffers)) return;
    if (c.pool_extended_buffers > 0 && !flush(W(ixhash() + POOL_EXTENDED), c.pool_extended_buffers)) return;
    c.use_counter = 1;
    for (int s = 0; s < nwhash(); ++s) W(ixhash() + POOL_SLOTS + s) = 0;
    if (trace) dhs_print("     LEAVING CLOS02");
}

// Prints the state of the hashing table, then compares it with the chains. It is not purely a
// check: it finishes pending write-behinds and lets a slot of -1 name its buffer again.
void HCHK02() {
    auto& c = C();
    if (ixhash() <= 0) return;
    const int table = nwhash();
    long long active = 0, previous = 0, collisions = 0, unused = 0;
    for (int h = 0; h < table; ++h) {
        const int s = W(ixhash() + POOL_SLOTS + h);
        if (s > 0) {
            ++active;
            // The block in the named buffer must hash back to the very slot that names it.
            const bool ok = pool_buffer(s) && hash_slot(std::abs(W(s + BUF_OWNER)), W(s + BUF_ADDRESS)) == ixhash() + POOL_SLOTS + h;
            if (!ok)
                dhs_print(" ERROR  HCHK02 Hash table entry is wrong." + I(h, 8) + I(s, 10) +
                          I(pool_buffer(s) ? W(s + BUF_OWNER) : 0, 10) + I(pool_buffer(s) ? W(s + BUF_ADDRESS) : 0, 12));
        } else if (s == -1) {
            ++previous;
        } else if (s < -1) {
            // A slot of -3 stands for three blocks, so active, previous and collision entries
            // together give the number of blocks held, and what is left of NBUF is free.
            collisions -= s;
        } else {
            ++unused;
        }
    }
    const long long nbuf = c.area(HDR_NBUF);
    dhs_print("     Hashing table size" + I(table, 10));
    dhs_print("     Active entries    " + I(active, 10));
    dhs_print("     Previous collision" + I(previous, 10));
    dhs_print("     Collision entries " + I(collisions, 10));
    dhs_print("     Unused entries    " + I(unused, 10));
    dhs_print("     Free Buffers      " + I(nbuf - active - previous - collisions, 10));
    if (active + previous + collisions > nbuf) dhs_print(" ERROR  HCHK02 Number of Entries exceed Buffers.");

    if (c.IPSWMD > 2) dhs_print("     ENTERING HCHK02 : IFILE=" + I(1, 4));
    auto check_chain = [&](int head) {
        long long steps = 0;
        for (int lad = W(head + FR_HEAD); lad != head && lad != 0; lad = W(lad + 8)) {
            if (!pool_buffer(lad) || ++steps > nbuf) {
                c.IERR = -204;
                dhs_print("     CHAIN OF BUFFERS IS LINKED IN LOOP. N:" + I(steps, 10));
                return false;
            }
            std::int32_t& s = W(hash_slot(std::abs(W(lad + BUF_OWNER)), W(lad + BUF_ADDRESS)));
            // A slot below -1 is accepted, as it cannot name a buffer. Zero or another buffer's
            // number contradicts the chain and ends the check with -255.
            if (s == -1)
                s = lad;
            else if (s != lad && s >= -1) {
                c.IERR = -255;
                dhs_print(" HCHK02 Undetected error in hashing table." + I(s, 10) + I(lad, 10) + I(W(lad + BUF_OWNER), 10) +
                          I(W(lad + BUF_ADDRESS), 12));
                dhs_print("     Hashing table");
                for (int h = 0; h < table; ++h) dhs_print(I(W(ixhash() + POOL_SLOTS + h), 10));
                WALK();
                return false;
            }
        }
        return true;
    };
    bool ok = true;
    for (int i = 1; ok && i <= c.area(HDR_NMDF); ++i) {
        const int indx = FILE_SLOT_WORDS * i;
        if ((W(indx + FR_MRC) != 0 || W(indx + FR_KMAX) != 0) && W(indx + FR_BLOCK_MODE) >= 0) {
            // Brings the buffer in transit back into the chain, so that the walk and its count
            // include it.
            const WriteBehindResult r = finish_write_behind(indx);
            if (r.pending && !r.ok) {
                c.IERR = -211;
                dhs_print(" *** Error from finish of asyncronous transfer. IST:" + I(r.ist, 10));
                ok = false;
                break;
            }
            ok = check_chain(indx);
        }
    }
    if (ok && c.cd_master > 0) ok = check_chain(c.cd_master);
    if (!ok) error_return_lines("HCHK02");
    if (c.IPSWMD > 0) dhs_print("     LEAVING HCHK02 : NW=" + I(nbuf, 10));
}

// ---- Transfer-status words ----------------------------------------------------------------------------

namespace {
// A packet covers words indu to indu + PACKET_WORDS - 1; the status routines ignore a number whose
// packet would leave the area.
bool packet_ok(int indu) { return indu >= 1 && static_cast<long long>(indu) + PACKET_WORDS - 1 <= static_cast<long long>(C().area.size()); }
}  // namespace

int ICHK00(int indu, int indc) {
    // The counter is -1 when no transfer is open, 0 after a start, and otherwise the words moved.
    // Reading resets it to 0, so a count is delivered once; indu decides whether a transfer is
    // open, indc supplies the count.
    if (!packet_ok(indu) || !packet_ok(indc) || W(indu + PACKET_COUNTER) < 0) return 0;
    const int n = W(indc + PACKET_COUNTER);
    W(indc + PACKET_COUNTER) = 0;
    return n;
}

int IWAT00(int indu) {
    // Closes the transfer: from here until the next ISTR00, ICHK00 reports 0 for this packet.
    if (packet_ok(indu)) W(indu + PACKET_COUNTER) = -1;
    return 0;
}

int ISTR00(int indu) {
    if (packet_ok(indu)) W(indu + PACKET_COUNTER) = 0;
    return 0;
}

int ISTW00(int indu) { return ISTR00(indu); }

int IFLS00(int indu) {
    // Only packets with organisation 2 are committed; for others 0 is returned without touching a
    // file.
    if (!packet_ok(indu) || W(indu + PACKET_IORG) != 2) return 0;
    int err = 0, status = 0;
    CioCommit(W(indu + PACKET_DESCRIPTOR), err, status);
    return status;
}

int ILEN00(int indu) {
    // Fetching the status also resets the packet's counter, so a count still wanted has to be read
    // before this call.
    const int s = ICHK00(indu, indu);
    if (s < 0) return s;
    return packet_ok(indu) ? W(indu + PACKET_EXTENT) : 0;
}

int IDRT00(int op, int unit, int record, std::span<std::int32_t> array, int words) {
    // The transfer is held to the array's size, and a negative word count is treated as 0.
    const std::size_t n = std::min<std::size_t>(array.size(), static_cast<std::size_t>(std::max(0, words)));
    if (op == 1) {
        const auto bytes = std::as_bytes(array.first(n));
        return unit_write_direct(unit, record, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    }
    if (op == 2) {
        std::string data;
        const int s = unit_read_direct(unit, record, data);
        // End of file and a record that does not exist give the same -3; other errors keep their
        // own status.
        if (s == IOS_EOF || s == IOS_NO_RECORD) return -3;
        if (s != 0) return s;
        // A record shorter than the request fills only the front of the array; the words behind it
        // keep their values.
        std::memcpy(array.data(), data.data(), std::min(n * 4, data.size()));
        return 0;
    }
    return -999;
}

void ICPY02(std::span<const std::int32_t> from, std::span<std::int32_t> to, int n) {
    // The shortest of the two spans and n decides, so neither array is overrun, and a negative n
    // copies nothing.
    const std::size_t k = std::min({from.size(), to.size(), static_cast<std::size_t>(std::max(0, n))});
    std::copy_n(from.begin(), k, to.begin());
}

}  // namespace pelhor

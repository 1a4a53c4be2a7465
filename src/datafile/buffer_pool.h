// The buffer pool: every buffered word of an MD-file, of the master file and of the CD-file passes
// through one pool of block buffers of NWR words inside the buffer area, found again through a
// hashing table and kept in per-file chains ordered by recency (most recent at the head). With no
// free buffer left the least recently used tail among the files' chains is taken over (stolen),
// written back first when modified.
//
// Records in the buffer area are addressed by a node index N; their fields are the words N+k.
// File record (node INDX = 19 x file number):
//   N+1 status (0 in use, -1 reserved; the words of an unbuffered transfer left running)
//   N+2 pending write-behind: minus its buffer, 0 none
//   N+3 type word: real length + 1000 x integer type
//   N+4 block mode: > 0 buffered (1 means sectors of NWR words), < 0 unbuffered with sector |N+4|
//   N+5 maximum length KMAX (0 not open, negative protected against writing)
//   N+6 unit index INDF of the file's IO packet    N+7/N+8 buffer chain (tail/head)
//   N+9 current length MRC, the highest word written
// Pool header (node IXHASH): N+7/N+8 free chain, N+9 first extended buffer node (0 none),
//   N+10 NWHASH, slots N+12 ... N+11+NWHASH.
// Buffer (node LAD, NWR + 5 words from N+7): N+7/N+8 chain links, N+9 block word address (from 0,
//   a multiple of NWR), N+10 owner (+INDX modified, -INDX clean, 0 free), N+11 use stamp,
//   N+12 ... N+11+NWR the block's words.
// Hashing-table slots: 0 empty, a buffer, or -n when n buffers hash there (found by a chain walk).
#pragma once

#include <cstdint>
#include <span>

namespace pelhor {

inline constexpr int FR_STATUS = 1, FR_PENDING = 2, FR_TYPE = 3, FR_BLOCK_MODE = 4, FR_KMAX = 5, FR_INDF = 6,
                     FR_TAIL = 7, FR_HEAD = 8, FR_MRC = 9;
inline constexpr int BUF_ADDRESS = 9, BUF_OWNER = 10, BUF_STAMP = 11, BUF_DATA = 12;
inline constexpr int POOL_EXTENDED = 9, POOL_NWHASH = 10, POOL_SLOTS = 12;
// Words kept free at the top of the area after the last buffer.
inline constexpr int POOL_TOP_RESERVE = 199;

// Sets up the pool after the file records and CD-array entries. IERR -5 when fewer than 3 buffers fit.
void BUOP01();
// Look-up of word address `address` (from 0) of file indx for a run of `length` words: the buffer
// holding the address's block (moved to the head of the file's chain; length set to 0), or -buffer
// for the nearest later block of the run in the pool with length set to its distance in words, or 0.
int IBTS02(int indx, long long address, int ignored, long long& length);
// A buffer for file indx, linked at the head of its chain with owner, address and stamp 0 and no hash
// entry: the wanted buffer when positive, else a free one, else a stolen one (written back first when
// modified). Errors: -255 hashing table inconsistent, -|status| when the write-back failed.
int IBGT02(int indx, long long address, int wanted, int ignored);
// Enters buffer lad, holding block `address` of file indx, in the hashing table.
void hash_insert(int indx, long long address, int lad);
// The hashing-table slot word (index into the area) of a block of a file.
int hash_slot(int indx, long long address);
// Writes every modified buffer back and empties the pool: all buffers free and zero-filled, the use
// counter 1, every slot 0.
void CLOS02();
// Checks the hashing table and the chains and prints the statistics.
void HCHK02();

// Write-behind (parameter LASY 1). After a buffered transfer of an MD-file, its least recently used
// buffer, when modified and not its only one, leaves its chain (links negated, the file record's N+2
// holding minus the buffer) and its block is written on a worker thread from a copy of its words;
// the look-up, the steal, the transfers, the flush, the check and the close finish it where they meet
// it: the result is reported and accounted as the unit I/O does its own, the buffer rejoins its chain
// as the least recently used one, clean when the block reached the file and still modified when not.
// Starting returns 0, or -12 when the write could not be started (the buffer stays as it was).
int start_write_behind(int indx);
// Finishing: whether one was pending, the buffer, the status (the words counted since the write
// started, or the unit I/O's negative result: -7 a full device) and whether all its words were written;
// lost: the file record named a buffer in transit that no write was writing (nothing could be waited
// for; the buffer is back in its chain, still modified, and the record clear).
struct WriteBehindResult {
    bool pending = false;
    int lad = 0;
    int ist = 0;
    bool ok = true;
    bool lost = false;
};
WriteBehindResult finish_write_behind(int indx);
// Waits for every transfer still running, written behind or unbuffered, and forgets them (a new run of
// the system).
void wait_for_write_behinds();

// Work descriptors. An unbuffered transfer of an MD-file left running (parameter LMASY 1) is described
// by a work descriptor: a copy of the file's 19-word record among the free words above the area's
// buffers, its N+1 holding the words of the transfer, linked at the head of the file's (otherwise
// empty) buffer chain. Records are looked for from word LENGT downwards in steps of 19 words, down to
// the end of the area's buffers, a record being free when its words N+1, N+7 and N+8 are all 0; 10 fit
// above the buffers as the set-up leaves them. With none free the area's last buffer is taken over
// through IBGT02 (written back first when modified), the set-up's cursor NEXT goes down by its NWR + 5
// words and they join the descriptors' room, as long as 3 buffers stay in the area.
// get_work_descriptor returns the descriptor's node, or 0 when none can be had (IERR -7 when the
// buffer taken over could not be written back to a full device).
int get_work_descriptor(int indx, int words);
// Unlinks a descriptor from its file's chain and frees it (its 19 words 0).
void release_work_descriptor(int node);
// True when node is a work descriptor in use.
bool work_descriptor(int node);

// Unbuffered transfers of an MD-file left running (LMASY 1) on a worker thread, described by a work
// descriptor, the unit's counter started. A write writes a copy of the caller's words, taken at the
// start; a read reads straight into the caller's array, which must therefore stay as it is until the
// transfer has been finished. Starting returns the words the unit I/O is to move (the words of a write
// rounded up to whole sectors, a read cut at the end of the file), 0 when the transfer cannot be left
// running (no descriptor or no thread: the caller moves the words at once), or the unit I/O's negative
// result for a request it refuses (reported as IINP00 and IOUT00 report it). exchange_pairs: the
// two-word values of a read are exchanged once read (a double-precision file of the other byte order).
int start_unbuffered_transfer(int indx, bool write, std::span<std::int32_t> in, std::span<const std::int32_t> out,
                              int nw, int iadr, bool exchange_pairs);
// Finishing waits for the worker, reports and accounts the transfer as the unit I/O does its own,
// collects the unit's counter (ICHK00, IWAT00) and frees the descriptor: whether one was running, the
// unit I/O's result (below 1 a failure: -7 a full device) and the words counted.
struct UnbufferedResult {
    bool pending = false;
    int status = 0;
    int moved = 0;
};
UnbufferedResult finish_unbuffered_transfer(int indx);

// Transfer-status words of the catalogue's IO packets.
int ICHK00(int indu, int indc);
int IWAT00(int indu);
int ISTR00(int indu);
int ISTW00(int indu);
// Commits a direct-access file to disk (0 for a sequential unit); the byte-stream layer's status.
int IFLS00(int indu);
// The unit's length in words from its packet, or ICHK00's negative status.
int ILEN00(int indu);
// Direct-access record write (op 1) or read (op 2) of `words` words on a numbered unit: the I/O
// status, -3 at the end of the file, -999 for another op.
int IDRT00(int op, int unit, int record, std::span<std::int32_t> array, int words);
// Copies n words (at most what either side holds).
void ICPY02(std::span<const std::int32_t> from, std::span<std::int32_t> to, int n);
// Moves `count` buffers in the statistics from the old owner to the new (positive owners count as
// modified, negative as clean, 0 not at all).
void IBST02(int old_owner, int new_owner, int count);

// Pool helpers for the block transfers and the CD-arrays.
// True when lad is the node of a buffer of the pool.
bool pool_buffer(int lad);
// The words of a buffer's block.
std::span<std::int32_t> buffer_words(int lad);
// Chain operations on the circular lists (head node: its N+8 is the first element, N+7 the last).
void chain_unlink(int node);
void chain_push_front(int head, int node);
void chain_push_back(int head, int node);
// Takes a buffer out of the hashing table and its chain, makes it free and puts it in the free chain.
// Returns 0 or -255.
int release_buffer(int lad);
// Gives the buffer the present use stamp and advances the counter.
void stamp_buffer(int lad);
// Prints the size a file would have reached: " *** Error writing to file" ...
void print_file_size(int indx, long long address);

}  // namespace pelhor

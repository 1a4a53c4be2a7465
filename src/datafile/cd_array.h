// CD-arrays: numbered, growable integer arrays addressed by element from 1. Their elements live in
// data blocks of the CD-file (NWR words: the first element held, the previous and the next block's
// word address, then NWR - 3 elements), found through index blocks in the master file (word 2: the
// index block continued, word 3: the continuation index block, words 4 ... NWR: the word addresses of
// the array's data blocks), and pass through the buffer pool. Each array keeps its own chain of
// buffers and its written length (the highest element written) in its 4-word entry.
// Every address and link read from the two files is checked against the blocks handed out before use.
#pragma once

#include <cstdint>
#include <span>

namespace pelhor {

// Reads elements ip ... ip + n - 1 of CD-array ia into array; ip advanced. Errors set IERR: -2 an
// argument in error, -3 beyond the written length, -1 the block could not be brought in.
void NCDR01(int ia, int& ip, int n, std::span<std::int32_t> array);
// Writes them; raises the written length.
void NCDW01(int ia, int& ip, int n, std::span<const std::int32_t> array);
// Element ip of CD-array ia (0 after an error).
int ICDR00(int ia, int ip);
// Sets n elements from ip on to icd; ip advanced.
void CDAC01(int iarr, int& ip, int n, int icd);
// Brings the block holding element ip of CD-array ia into a buffer of the array's chain, creating the
// array's blocks up to it; the position of the element in the block (from 0), or a negative code
// (-1 impossible link, -2 CD-file error, -3 master-file error).
int IWRB01(int ia, int ip, int indi);
// A new stretch of nw elements of CD-array iarr: its first element (nw 0: the first free element).
int IACD03(int iarr, int nw);
// Releases the stretch ip ... ip + nw - 1 (only the newest stretch lowers the first free element).
void RECD03(int iarr, int ip, int nw);
// The written length of CD-array ia (its highest element written), 0 for an array that does not exist.
int cd_written_length(int ia);
// Elements CD-array iarr can still take from element p on.
int ICDC03(int iarr, int p);

}  // namespace pelhor

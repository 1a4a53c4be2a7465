// Buffered block transfers: a run of words between a caller's array and a buffered file (an MD-file,
// the master file or the CD-file), split at blocks of NWR words, served from the pool where the blocks
// are, brought in or created where not; long aligned runs (DIRTRA words and more) go straight to the
// file without displacing pooled blocks. Words of a block beyond the file's data, or never written,
// read as IZERO.
#pragma once

#include <cstdint>
#include <span>

namespace pelhor {

// Reads nw words from word ip (counted from 1) of file record indx into array; ip is advanced past
// them. Returns nw, or a negative code: -1 direct read failed, -3 a block read failed, -4 a negative
// count (or one beyond the array), -6 no buffer, -7 disk full or a pooled block without owner, -11
// finishing a write-behind failed, -12 starting one failed, -20 a run ending beyond the written data.
int IBRD02(int indx, int nw, std::span<std::int32_t> array, int& ip);
// Writes nw words of array to words ip ... ip + nw - 1; ip advanced; the current length raised.
// Returns nw, or: -1 direct write failed, -2 clearing a gap block failed, -3 reading a block for a
// partial write failed, -4 a negative count (or one beyond the array), -6 no buffer, -7 disk full,
// -9 a negative current length, -11 finishing a write-behind failed, -12 starting one failed, -255 the
// hashing table is inconsistent. With LASY 1 both end by starting the file's write-behind (buffer_pool.h).
int IBWT02(int indx, int nw, std::span<const std::int32_t> array, int& ip);

}  // namespace pelhor

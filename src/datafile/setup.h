// Setting the data handling system up: the MD-files and the CD storage take their slots of the buffer
// area in order (file i's IO packet at word 19i - 9, its file record at node 19i), then the CD-array
// entries, then the buffer pool (BUOP01). A system is started as MDOP00, CDOP00, BUOP01.
#pragma once

#include <span>

namespace pelhor {

// Sets up nmdf MD-files (at most 25): mmdfu(i) 0 reserves file i for a later open by name, else
// |mmdfu(i)| is the unit of a direct-access scratch file of block size nwr (mnws(i) 1), mnws(i) (> 1)
// or -mnws(i) (< 0, unbuffered). mxphys(i) receives each file's maximum length. Errors (IERR): -1 a
// file not opened (or tables shorter than nmdf), -2 fewer than 3 buffers fit, -3 a sequential unit,
// -6 mnws(i) 0.
void MDOP00(int nmdf, int nwr, std::span<const int> mnws, std::span<const int> mmdfu, std::span<int> mxphys);
// Sets up the master file and the CD-file on units mcdfu(1), mcdfu(2) with ncda CD-arrays (negative:
// a restart over existing storage) and blocks of nwr words; the master file's first index blocks are
// written as zeros. Errors (IERR): -1 a file not opened, -2 fewer than 3 buffers fit, -3 the master
// file too short, -4 a sequential unit, -7 writing the index blocks failed.
void CDOP00(int ncda, int nwr, std::span<const int> mcdfu);

}  // namespace pelhor

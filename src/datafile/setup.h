// Setting the data handling system up: the MD-files, the SAVE-files and the CD storage take their
// slots of the buffer area in order (file i's IO packet at word 19i - 9, its file record at node 19i),
// then the CD-array entries, then the buffer pool (BUOP01). OPEN00 starts the whole system: MDOP00,
// SAOP00, CDOP00, BUOP01, the allocation accounts (ALOP03) and the initial control packets (SCPK00).
#pragma once

#include <cstdint>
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
// Starts the system with ncda CD-arrays, nmdf MD-files and nsf SAVE-files (nsf given negative: a
// restart over existing CD storage). nwr above 1 sets the buffer size, else receives the size in force;
// mnwsr(nsf) SAVE-file record lengths, mnws(nmdf) MD-file block modes, mcdfu(2) the master file's and
// the CD-file's units, mmdfu(nmdf) MD-file units (0 reserves the file for an open by name), msfu(nsf)
// SAVE-file units. IERR on return: 0, -1 a set-up step failed, -2 ncda outside 0 ... 200 (or below 10
// with MD-files to open), -3 nmdf outside 0 ... 25, -4 nsf outside 0 ... 25, -5 buffer size, -6 SAVE-file
// record length, -8 a negative CD unit.
void OPEN00(int ncda, int nmdf, int nsf, int& nwr, std::span<const int> mnwsr, std::span<const int> mnws,
            std::span<const int> mcdfu, std::span<const int> mmdfu, std::span<const int> msfu);
// Sets up nsf SAVE-files: msfu(i) 0 reserves the slot, positive a sequential scratch unit, negative a
// direct-access scratch file on unit -msfu(i); records of mnwsr(i) words. Errors: -1 an open failed,
// -4 the area's cursor is invalid.
void SAOP00(int nsf, std::span<const int> mnwsr, std::span<const int> msfu);
// Writes the initial control packets (SCRATCH header, ALLOCATE with the account when the file has one,
// IEND) into every MD-file open.
void SCPK00(int nwr, std::span<const int> mmdfu, std::span<std::int32_t> work);

}  // namespace pelhor

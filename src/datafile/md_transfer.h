// Word transfers of the MD-files: values addressed by a pointer IPT counted from 1 in units of one
// value (single values one word; integers and reals the file's real length RL, the type word modulo
// 1000, both on the file and in the caller's array), checked against the file's limits and moved
// through the buffer pool, or straight to the file for an unbuffered file. Every routine returns at
// once while IERR is negative; an error sets IERR and prints the routine's error exit:
//   -1 the buffered transfer failed   -2 an argument in error   -3 a read beyond the written data
//   -4 a write beyond the file limit  -5 an unbuffered run not at a sector start
//   -6 the direct transfer failed     -7 the disk is full        -8 a real length below 1
//   -9 an integer that does not fit   -218 the file is not open  -219 the file is protected against writing
// Files of the other byte order read their words byte-reversed; a real or an integer of two words read
// from such a file has its two words exchanged too, so that it reads as its value.
//
// Integers: with NSPI 1 (one-word integers, the default) an integer takes RL words like a real. With
// NSPI 2 the caller's integers are two words each (a 64-bit integer in the machine's order): on a file
// of integer type 2 they move unchanged, two words each (value IPT at word 2 (IPT - 1) + 1); on a file
// of integer type 1 each is one word on the file (value IPT at word IPT), narrowed when written and
// widened when read, at most 1024 per call; a value beyond one word, or more than 1024 values, is
// refused with -9 and nothing is written.
//
// Unbuffered files with LMASY 1: a transfer is left running on a worker thread and returns at once; the
// file's status word records the words the unit is to move until the file's next transfer, its close
// (MACL02) or wait_md_transfer collects them, warning ("*** WARNING FROM MARS02 ***", "Incomplete
// asynchronous transfer from MD-file") when the unit counted another number, and failing with -6
// (-7 for a full device in the integer and real routines) when the transfer failed. A write takes a copy
// of the caller's words, so the array is free again on return. A READ MOVES THE WORDS STRAIGHT INTO THE
// CALLER'S ARRAY: the array must stay alive and untouched until the read has been collected; only then
// does it hold the words. Without a work descriptor or a thread to be had the transfer is done at once.
#pragma once

#include <cstdint>
#include <span>

namespace pelhor {

void MARS02(int ifile, int& ipt, int n, std::span<std::int32_t> array);
void MAWS02(int ifile, int& ipt, int n, std::span<const std::int32_t> array);
void MARI02(int ifile, int& ipt, int n, std::span<std::int32_t> array);
void MAWI02(int ifile, int& ipt, int n, std::span<const std::int32_t> array);
void MARD02(int ifile, int& ipt, int n, std::span<std::int32_t> array);
void MAWT02(int ifile, int& ipt, int n, std::span<const std::int32_t> array);
// Waits for the unbuffered transfer left running on MD-file ifile (LMASY 1) and collects it as the
// file's next transfer would, reporting a failure as the routine that started it: after it the words of
// a read are in the caller's array. Nothing when none is running; while IERR is negative it waits and
// collects without an error exit.
void wait_md_transfer(int ifile);
// The same for a close: collects the transfer whatever IERR, warning under `routine`'s name, and returns
// the unit I/O's result of the transfer (below 1 a failure, reported by the unit I/O only), or 1 when
// none was running.
int finish_md_transfer(int ifile, const char* routine);
// The file's integer type (type word / 1000), real length (type word modulo 1000), and values per
// sector (the block mode / RL, 1 when that is 0, 0 for a file not open, negative when unbuffered).
// A file number outside 1 ... NMDF sets IERR -1 and gives 0.
int MDIP02(int ifile);
// Sets n integers from ipt on to ival (ipt advanced), in chunks of the largest multiple of the file's
// values per sector up to 1024; a run above 10 x NWORK values goes in chunks of the library's integer
// work area, whose contents wait meanwhile in an area borrowed from the file's allocation account and
// are restored. IERR -1 on any failure (an unopened file included).
void MDCI02(int ifile, int& ipt, int n, int ival);
int MDPR02(int ifile);
int NWSI02(int ifile);

}  // namespace pelhor

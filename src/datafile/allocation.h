// Allocation accounts: every MD-file opened with a unit keeps a record of the stretches of the file
// in use, so that a caller can ask for room for N values and receive the pointer of a free area, and
// can give an area back for reuse. The accounts live in CD-array 10:
//   elements 1 ... 10          header: NWR, NWR - 3 (the length of a free-list block), seven 0, O
//   elements 10i+1 ... 10i+10  the account of MD-file i (i = 1 ... NMDF)
//   elements O ... O+NCDA-1    the first free element of each CD-array (O = 10 NMDF + 11)
//   from F0 on                 free-list blocks of NWR - 3 elements, one chain per MD-file
// Account words: 1 status (0 none, 1 in memory only, 2 also kept in the file's ALLOCATE packet, 3 read
// only), 2 ISAV (pointer of the packet's copy), 3/4 IPSL1/IPSL2 the current free area [IPSL1, IPSL2),
// 5 IPL1 the first pointer never handed out, 6 IPL2 one past the allocation limit (negative when the
// file is protected), 7 IPLU the lowest pointer handed out, 8 IPRFI the file's first free-list block.
// Free-list block: element 1 the next block (0 none), element 2 the entries counted, then (start, end)
// pairs of released areas, (0, 0) an empty entry.
// Areas are rounded up to whole sectors of the file (|NWSI02| values). Every routine returns at once
// while IERR is negative; the allocation and release routines set a positive IERR back to 0 first.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace pelhor {

inline constexpr int ACCOUNT_WORDS = 10;
inline constexpr int ACC_STATUS = 0, ACC_ISAV = 1, ACC_IPSL1 = 2, ACC_IPSL2 = 3, ACC_IPL1 = 4, ACC_IPL2 = 5,
                     ACC_IPLU = 6, ACC_IPRFI = 7;
using AllocationAccount = std::array<std::int32_t, ACCOUNT_WORDS>;

// Opens every account at the system start: mmdfu(i) > 0 gives file i an account with a free-list
// block, mxphys(i) its maximum length in words.
void ALOP03(int nwr, std::span<const int> mmdfu, std::span<const int> mxphys);
// Brings the accounts of existing CD storage up to date on a restart.
void ALRE03(int nwr, std::span<const int> mmdfu, std::span<const int> mxphys);
// The account of file ifile opened by name (unit iunit) with keyword cstat, at the file's ALLOCATE
// packet at pointer ipt (read for OLD, RESTART, READ; written for NEW, EMPTY, ANY, SCRATCH, UNKNOWN);
// ipt is advanced past the packet; mxphys the file's maximum length (negative when protected).
void ALMD03(int ifile, int nwr, int iunit, int& mxphys, std::string_view cstat, int& ipt);
// The pointer of an area for n single values, reals of the file's real length, or integers on file
// ifile (its negative: spreading mode over the later files); ifile returns the file that gave it.
int IAMS03(int& ifile, int n);
int IAMD03(int& ifile, int n);
int IAMI03(int& ifile, int n);
// Gives back the area of n single values, reals or integers that starts at ip.
void REMS03(int ifile, int ip, int n);
void REMD03(int ifile, int ip, int n);
void REMI03(int ifile, int ip, int n);
// Prints the account and the free list of file ifile.
void ALDU03(int ifile);
// Makes the released area with the highest start the current free area.
void ALPR03(int ifile);
// Enters the released area [start, end).
void ALAD03(int ifile, int start, int end);

// The account of file ifile from CD-array 10 (false when it cannot be read; IERR is then set).
bool read_account(int ifile, AllocationAccount& account);
// The account as the ALLOCATE packet of file ifile keeps it: its words are integers of the file's
// integer type (two words each, in the file's order, for a file of two-word integers).
int account_packet_words(int ifile);
// Writes the account at ipt of the file (ipt advanced).
void put_account(int ifile, int& ipt, const AllocationAccount& account);
// Reads the account at ipt of the file (ipt advanced); false when the transfer failed.
bool get_account(int ifile, int& ipt, AllocationAccount& account);

}  // namespace pelhor

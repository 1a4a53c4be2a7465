// MD-files opened by name and closed. An MD-file begins with a chain of named control packets from
// pointer 1: a name text record (8 characters, 3 words, header 2051), then a data block whose first
// word is its length counting itself.
//   "TUVELD"   length 5: end of data (the highest pointer written), real length, integer type, 0
//   "SCRATCH", "UNKNOWN", "EMPTY"  short headers, length 3: end of data, real length
//   "FILENAME" the file's name as a text record
//   "ALLOCATE" length 11: the file's allocation account
//   "EXTEND"   length, the file's maximum length, three words 0, the extension file's name (text
//              record): the file's words beyond that length are held by its extension file, from the
//              extension's word NWR + 1 on (word L + j at extension word NWR + j)
//   "RESULTS"  marks a direct-access results file
//   "IEXT"     the chain continues at the pointer in data word 3
//   "IEND"     length 5, ends the chain (as does any other name)
// A packet chain is followed for at most 1000 packets and only within the file; every length and
// pointer read from it is checked against the file's current length first.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace pelhor {

// Most packets a walk of a packet chain follows.
inline constexpr int PACKET_CHAIN_LIMIT = 1000;

// Opens MD-file ifile (1 ... NMDF) by name. nws: block mode (1 the system's buffer size, above 1 its
// own sector size, negative unbuffered, 0 refused), returning the sector size used for modes other than
// 1; iunit the unit (positive: the file keeps an allocation account); cname the file name (receives an
// extension file's name); cstat the keyword "NEW", "OLD", "READ", "EXTEND", "RESTART", "UNKNOWN", "ANY",
// "SCRATCH" or "EMPTY" in, and "EMPTY", "ERROR", "RESULTS" or unchanged out. Errors set IERR: -202 file
// number, -204 integer type or a damaged packet chain (the file is closed again), -205 backup rename,
// -206 block mode 0, -7 extension packet without an extension file set up (or one that failed to
// open), -208 file already open, or the catalogue's open failure. A file with an extension file
// returns "EXTEND", its extension open (keyword EXTEND) under the extension's file number.
void MAOP02(int ifile, int& nws, int iunit, std::string& cname, std::string& cstat);
// Sets MD-file `extension` (0: none) as the extension file of MD-file ifile, opened on `unit` when an
// EXTEND packet of ifile is met; neither file may be open. Returns 0, or -1 for numbers out of range.
int set_extension_file(int ifile, int extension, int unit);
// Closes MD-file ifil, or every MD-file and the CD storage files when ifil is 0: the header's end of
// data and the allocation account are brought up to date in the file, modified buffers written back.
// IERR -201 for a file number beyond the files, +209 for a file that is not open.
void MACL02(int ifil);

// The head of a control packet: its name (blank unless an 8-character text record), the words of its
// name record, its data block's length word, and whether that block (length word included) lies
// within the words a walk may read.
struct PacketHead {
    std::string name;
    int name_words = 0;
    int length = 0;
    bool block_inside = false;
};
// Reads the packet head at ipt of MD-file ifile within its first `limit` words (text words restored
// on a byte-swapped file). False when ipt lies outside those words or the read failed.
bool read_packet_head(int ifile, long long ipt, long long limit, PacketHead& head);
// The words of an MD-file that a packet walk may read: its current length, and no more than the file holds.
long long packet_limit(int ifile);
// Packs an 8-character packet name into its 3-word text record.
std::array<std::int32_t, 3> packet_name(std::string_view name);

}  // namespace pelhor

// The unit catalogue: every file of the data handling system is opened through ICAT00, as a
// sequential unformatted unit (IORG 1, the numbered units) or as a direct-access file of the byte-stream
// layer (IORG 2). The file's IO packet, seven words of the buffer area at the unit index INDU, is the
// handle of every later transfer:
//   INDU+0 extent: direct access, the length in words (-1 for an empty file opened OLD or READ); a
//          negative value -h means the length is not enforced and h is the highest word reached.
//          Sequential: -1 when opened OLD, else 0
//   INDU+1 position (1 after the open; sequential units: the next word)
//   INDU+2 unit number            INDU+3 NWS: sector (direct) or record (sequential) length in words
//   INDU+4 IORG (1 or 2; 0 once closed)
//   INDU+5 counter of words moved, -1 not counting
//   INDU+6 descriptor (direct access) or unit number (sequential)
// Direct-access names that end in ".HDN" (any letter case) and are opened OLD or READ are examined
// for the other byte order: such a file is read with the bytes of each word reversed, and opened
// OLD it is read-only (ISTAT 6).
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace pelhor {

inline constexpr int PACKET_EXTENT = 0, PACKET_POSITION = 1, PACKET_UNIT = 2, PACKET_NWS = 3, PACKET_IORG = 4,
                     PACKET_COUNTER = 5, PACKET_DESCRIPTOR = 6, PACKET_WORDS = 7;
// Largest length of a direct-access file, and of a sequential one, in words.
inline constexpr int MXPHYS_DIRECT = 2147483640;
inline constexpr int MXPHYS_SEQUENTIAL = 1000000000;

// Opens a file and fills its IO packet at INDU. istat in: 1 NEW, 2 OLD, 3 UNKNOWN, 5 SCRATCH,
// 6 READ; out: 5 for a scratch file; direct access 3 (holds data) or 4 (empty), 0 for an empty file
// opened OLD or READ, 6 for a byte-swapped file opened OLD; sequential 0. A blank name is
// "SCR<unit>" (SCRATCH) or "DHS<unit>" with the unit in 4 digits; a scratch name without "/" gets
// the run's scratch prefix. Returns 0, -1 to -5 for a bad argument (INDU, NWS, ISTAT, IORG, unit),
// the negative I/O status of a failed sequential open, or -1 for a failed direct open.
int ICAT00(int indu, int nws, int& mxphys, int iunit, std::string_view cname, int& istat, int iorg);
// A scratch file with a blank name on unit |iunit| (sequential when iunit < 0), its packet in the
// slot at the buffer area's cursor; iunit returns the unit index.
int ICAS00(int& iunit, int nws, int& mxphys);
// The same with status UNKNOWN and a name.
int ICAU00(int& iunit, int nws, int& mxphys, std::string_view cname);

// Direct-access transfers of nw words at word address iadr (a multiple of the unit's NWS), crediting
// the counter of unit index indc. IINP00 returns the words read (a request reaching past the extent
// is cut to it), -3 at the end of the data; IOUT00 writes whole sectors, the last one padded with
// zero words (buf itself is never read beyond nw words), and returns the words written. Errors: -1
// bad unit index, address or count; -7 device full (IERR too); -100 nothing written; else the
// byte-stream layer's failure value.
int IINP00(int indu, int nw, std::span<std::int32_t> buf, int iadr, int indc);
int IOUT00(int indu, int nw, std::span<const std::int32_t> buf, int iadr, int indc);

// IOUT00 in two halves, for a write that runs on another thread: prepare_direct_write checks the
// request as IOUT00 does (reporting a refusal and returning IOUT00's result for it, else 1) and takes
// the words to write (whole sectors, the last padded with zeros); the words are written with
// cio_write_words(fd, iadr, words); complete_direct_write, given that result and error number, reports
// a failure and accounts a success as IOUT00 does and returns IOUT00's result.
struct PreparedWrite {
    int fd = -1;
    long long iadr = 0;
    std::vector<std::int32_t> words;
};
int prepare_direct_write(int indu, int nw, std::span<const std::int32_t> buf, int iadr, PreparedWrite& w);
int complete_direct_write(int indu, int indc, const PreparedWrite& w, int r, int err);
// IINP00 in two halves likewise: prepare_direct_read checks the request and cuts it at the file's
// extent as IINP00 does (returning IINP00's result for a refusal or for nothing to read, else 1) and
// names the words to read; they are read with cio_read_words(fd, iadr, words, swap);
// complete_direct_read reports a failure and accounts a success as IINP00 does and returns its result.
struct PreparedRead {
    int fd = -1;
    long long iadr = 0;
    bool swap = false;
    std::span<std::int32_t> words;
};
int prepare_direct_read(int indu, int nw, std::span<std::int32_t> buf, int iadr, PreparedRead& r);
int complete_direct_read(int indu, int indc, const PreparedRead& r, int got, int err);

// Sequential records of NWS words: read (returns NWS), write, rewind and backspace (return 0).
// Errors return the negative I/O status.
int ITPI00(int indu, std::span<std::int32_t> a);
int ITPO00(int indu, std::span<const std::int32_t> a);
int ITPR00(int indu);
int ITPB00(int indu);
// Closes the unit of the packet (once: the packet is marked closed). Returns 0.
int ICLO00(int indu);
// For istat 1 (NEW) and a non-blank name, keeps an existing file as name + ".bak". Returns 0, or -205
// when the rename fails.
int DAOP00(std::string_view cname, int istat);
// The byte-order option of file slot islot (1 to 100; 0 for any other slot), after storing a nonzero
// value.
int ISWP00(int value, int islot);
// The file slot of a unit index.
inline int file_slot(int indu) { return (indu + 18) / 19; }
// One line of the transfer trace of the buffer routines: op is the transfer kind (1 IBWT, 2 IBRD,
// 3 IERR, 4 MAWT, 5 MARD, 6 FLSH, 7 IAWT, 8 IARD, 9 ICHK) whose fields the caller has put into the
// control block's trace. With |IPSWMD| 4 or more the kinds 7 to 9 also print the buffer chain of the
// file (trace field indx).
void IOTR00(int op);
// Prints the buffer chain of file record indx: one line per buffer (node, block address, owner, use
// stamp), most recent first, and the buffer in transit when a write-behind is pending; an unbuffered
// file's chain shows the work descriptor of a transfer left running (its node and words).
void print_buffer_chain(int indx);

}  // namespace pelhor

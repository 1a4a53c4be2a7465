// The data handling system's shared state: the control block with its print unit and print
// switches, the system parameters, the buffer area (one word array holding the system header, the
// file records with their IO packets, the CD-array entries, the block buffers and the hashing table)
// and the version record; the parameter routine IDHS00, the version string and the print routine.
//
// Conventions of every routine of the system:
// - a routine that finds IERR negative on entry returns at once (IDHS00 does not look at it);
// - on failure it sets IERR to its own negative code and writes the error-return lines
//   (error_return below), whatever the print switches say;
// - information and trace lines begin with five blanks;
// - print switches: below 0 error lines only, 0 and more information lines, 3 and more entry and exit
//   traces.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "services/farray.h"

namespace pelhor {

// Words of the system header at the start of the buffer area.
inline constexpr int HDR_LENGT = 1;        // length of the area in words
inline constexpr int HDR_NEXT = 2;         // next free word: 0 not set up, advanced by the set-up
inline constexpr int HDR_IXHASH = 3;       // node index of the pool header
inline constexpr int HDR_NWR = 4;          // block (buffer) size in words
inline constexpr int HDR_NBUF = 5;         // number of buffers
inline constexpr int HDR_NMDF = 6;         // number of MD-files
inline constexpr int HDR_NSF = 7;          // number of SAVE-files
inline constexpr int HDR_NCDF = 8;         // number of CD storage files (2 or 0)
inline constexpr int HDR_FILE_RECORD = 9;  // words per file slot (19)

inline constexpr int DEFAULT_LENGT = 1000000;
inline constexpr int DEFAULT_NWR = 1024;
inline constexpr int FILE_SLOT_WORDS = 19;
// Largest buffer area a parameter change may ask for (words): 1 GB.
inline constexpr int MAX_LENGT = 1 << 28;
// Byte-order option table: one entry per file slot.
inline constexpr int SWAP_OPTION_SLOTS = 100;
inline constexpr int SWAP_DETECT = -2;   // detect at the next open
inline constexpr int SWAP_SWAPPED = 2;   // found swapped by detection

struct DataHandlingControl {
    // Control block.
    int IERR = 0;
    int IW = 6;
    int MAXSUB = 36;
    int NWORK = 20000;
    int NCDA = 0;
    int NMDF = 0;
    int NSF = 0;
    int NIWORK = 7500;
    std::array<int, 9> IPSW{};  // IPSW01 ... IPSW09
    int IPSWCD = 0;
    int IPSWMD = 0;
    int IPSWAL = 0;
    int IPSWSA = 0;

    // System parameters.
    int NWS = 1;
    int DIRTRA = 16000;
    int LENEXT = 0;
    int NBYIN = 4;
    int NIPRL = 1;
    // 1: unbuffered transfers stay recorded as outstanding until the next one collects them.
    int LMASY = 0;
    // 1: write-behind of the buffer pool (block writes on a worker thread, finished where met again).
    int LASY = 0;
    int LZERO = 1;
    int IZERO = 0;

    // Parameters that only IDHS00 reads and sets.
    int FSAVE = 0;
    int NSPI = 1;
    int MEMA = 0, MEMH = 0, MEMR = 0, MEMP = 0, MEMV = 0;

    // The buffer area, word 1 first, addressed by word index; its header words are HDR_* above.
    FArray<std::int32_t> area;

    // Byte-order option of each file slot (ISWP00), slot 1 first.
    std::array<int, SWAP_OPTION_SLOTS> swap_option{};

    // Unit of the message log "TUVELD.MLG" (parameter IUMSG): 0 or negative, no log.
    int message_log_unit = 0;

    // Transfer trace of the buffer routines (IOTR00): the fields of the transfer being traced, the
    // calls and words counted per operation kind, and the lines written since the last heading.
    struct Trace {
        int unit = 0, indx = 0, n = 0, ip = 0, ia = 0, lad = 0, ist = 0, mrc = 0;
        std::array<long long, 10> calls{};
        std::array<long long, 10> words{};
        int lines = 0;
    } trace;

    // The buffer pool: the use counter (1 after a flush), whether the extended area has been asked
    // for (once per run), where the buffers lie, and the buffers each file holds clean and modified
    // (counted while IPSWMD is non-zero), by file number.
    int use_counter = 1;
    bool extended_asked = false;
    int pool_first_buffer = 0;
    int pool_area_buffers = 0;
    int pool_extended_buffers = 0;
    std::vector<long long> clean_buffers, modified_buffers;

    // CD storage: the file records (node indices) of the master file and the CD-file (0 none), the
    // number of CD-arrays, and the next free block of each file.
    int cd_master = 0;
    int cd_file = 0;
    int cd_arrays = 0;
    int cd_next_master_block = 0;
    int cd_next_cd_block = 0;

    // Allocation: whether the warning of the spreading mode has been given (once per run).
    bool spreading_warned = false;
    // The open status of the last MD-file opened by name (reused by the keyword EMPTY).
    int last_open_status = 0;
    // The library's integer work area of NWORK words (borrowed by the clearing of long integer runs).
    std::vector<std::int32_t> integer_work;

    // Version record (VERS00).
    std::string version_id = "TUVELDS";

    int header(int word) const { return area(word); }
    void reset();
    // A control block in its initial state.
    static DataHandlingControl initial();
};
// The one control block (inline: every transfer reaches it many times).
inline DataHandlingControl& DHS_DAT() {
    static DataHandlingControl control = DataHandlingControl::initial();
    return control;
}

// The library's version number and release date.
inline constexpr const char* DHS_VERSION = "4.3-2";
inline constexpr const char* DHS_RELEASE_DATE = "12-DEC-2026";

// Writes one line on the print unit IW.
void dhs_print(std::string_view line);
// Sets IERR to `code` and writes the error-return lines of `routine`: three empty lines,
// " *** ERROR RETURN FROM <routine> ***", an empty line and "     ERROR FLAG =" with IERR (3 digits).
void error_return(std::string_view routine, int code);
// The same lines for the present IERR, which is left as it is.
void error_return_lines(std::string_view routine);

// Reads (iop 2) or sets (iop 1) the named parameter (name compared without trailing blanks).
void IDHS00(std::string_view cpar, int& ipar, int iop);
// The library's version string, "TUVELD <version>/<date>/SP", blank-padded to text.size().
void VSTR00(std::string& text);
// The version record, each text cut or blank-padded to its own size().
void VERS00(std::string& id, std::string& title, std::string& version, std::string& f1, std::string& f2,
            std::string& date);
// Prints the first len characters of line on IW (a line over 132 characters with a warning and cut
// to 132) and blanks the line.
void PRTL00(std::string& line, int len);

}  // namespace pelhor

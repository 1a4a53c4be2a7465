// The interface-file toolkit's shared state and set-up: the results-file table (the current input
// and output files, ten selection entries, the print switch, 200 pointer-table descriptors with their
// data-group names, the work scratch arrays and the MD-file list), the table of 99 scratch arrays
// (CD-arrays of the data file system) with the routines that hand them out, find them and take them
// back, the toolkit's version record, and HDXTOL, which starts the data file system beneath it once.
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace pelhor {

inline constexpr int RESULTS_FILE_ENTRIES = 10;
inline constexpr int POINTER_TABLES = 200;
inline constexpr int DESCRIPTOR_WORDS = 18;
inline constexpr int SCRATCH_SLOTS = 99;
inline constexpr int MAX_TOOLKIT_MD_FILES = 99;

// Words of a pointer-table descriptor (from 0; the descriptor of data-group slot n starts at word
// 18n - 17 of the descriptor array, counted from 1: the index IND that names the data group).
enum DescriptorWord {
    D_IATAB, D_IPTAB, D_NWTAB, D_NWALL, D_IDSEQ, D_IFTAB, D_NRTAB, D_IPSEQ, D_LOOPOR, D_IHEAD, D_IPHEAD, D_IRSEL,
    D_NWTAB2, D_NWTAB3, D_NWALL2, D_NWALL3, D_IDSEQ2, D_IDSEQ3
};

// Scratch-array slot states.
inline constexpr int SLOT_NOT_OPENED = -2, SLOT_FREE = 0, SLOT_IN_USE = 1, SLOT_RESERVED = 2;

// What a sequential results file keeps between records: its field width, the look-ahead line (or,
// unformatted, values) behind the look-ahead name, what is still to come of a long record, and the
// data group of the record being written.
struct SequentialState {
    int width = 0;                      // 0 counts as 16; FORMAT16 and FORMAT24 records switch it
    std::string ahead_line;             // formatted: the look-ahead line as read
    std::array<float, 4> ahead{};       // unformatted: the look-ahead record's four values
    int continues = 0;                  // a long record in progress: 0 none, 1 counted, 2 text, 3 other types
    long long remaining = 0;            // counted record: words still to read
    int next_line = 0, lines = 0;       // text record: next line and number of lines,
    int text_columns = 72, indent = 0;  // their length and the blanks before them on a formatted line
    std::vector<float> pending;         // words read from the file and not yet handed out
    std::string current = std::string(8, ' ');  // output: data group of the record last written
};

struct ResultsFileEntry {
    int unit = 0;                       // sequential unit or MD-file number; 0 free
    std::string form = std::string(11, ' ');       // "FORMATTED  ", "UNFORMATTED", "TUVELD     "
    std::string lookahead = std::string(8, ' ');   // look-ahead data-group name of the sequential readers
    int record_size = 0;                // record size of an unformatted output
    int result_set = -1;                // selected result set (-1 none)
    int data_start = 0;                 // word address of the selected result data
    SequentialState seq;                // reading and writing state of a sequential file
};

struct ScratchSlot {
    int state = SLOT_NOT_OPENED;
    std::string owner = std::string(6, ' ');
    std::string description = std::string(50, ' ');
};

struct ResultsFileTable {
    int IIN = 0, IOUT = 0;
    std::array<ResultsFileEntry, RESULTS_FILE_ENTRIES> entries{};
    int IPSW = 0;
    int last_group_in = 0, last_group_out = 0;
    int loop_order = 0;
    int first_work_array = 0;
    int NPTAB = 0;
    std::vector<int> descriptors = std::vector<int>(POINTER_TABLES * DESCRIPTOR_WORDS, 0);
    std::array<std::string, POINTER_TABLES + 1> names{};  // slot 0 always blank
    int work_arrays = 2;
    std::array<int, 5> work_slots{8, 9, 0, 0, 0};
    int NMD = 0;
    std::vector<int> md_units;
    std::array<ScratchSlot, SCRATCH_SLOTS> slots{};
    int slot_found_last = 0;
    bool set_up = false;
    // whether a selection, and a direct-access selection, has been made in this run
    bool selected_once = false, direct_once = false;
    // results mode of RMOD73 (0 none, 1 SPLIT ... 5 SPLIT+SUPER+MATRIX)
    int results_mode = 0;
    // the record allocator: its current MD-file and data group, chunk size, chunk slots used and,
    // per slot, the next free word and the words left
    struct Chunks {
        int file = 0;
        std::array<char, 8> group{};
        int size = 0;
        long long used = 0;
        std::array<long long, 50> next{}, left{};
    } chunks;
    // version record
    std::string id = std::string(7, ' '), title = std::string(100, ' '), version = std::string(10, ' '),
                spare1 = std::string(10, ' '), spare2 = std::string(100, ' '), date = std::string(11, ' ');
    void reset();
};
ResultsFileTable& RESULTS_FILES();

// The toolkit's version number and release date.
inline constexpr const char* TOOLKIT_VERSION = "3.2-01";
inline constexpr const char* TOOLKIT_RELEASE_DATE = "12-DEC-2026";

// Sets the toolkit up and starts the data file system beneath it (first call only; later calls return
// at once and leave ierr). iw: print unit of the toolkit and the data file system; iwdhs -1 keeps the
// data file system silent, else it prints on iwdhs while it starts; ncda CD-arrays (10 becomes 30);
// mcdfu the master file's and the CD-file's units; nmd MD-files (at most 99) on units mdunit
// (negative units passed on as 0). ierr: 0, -1 (too many MD-files), or the data file system's flag.
void HDXTOL(int iw, int iwdhs, int& ncda, std::span<const int> mcdfu, int nmd, std::span<const int> mdunit, int& ierr);
// The toolkit's version record, each value cut or blank-padded to its argument's size().
void VERS73(std::string& id, std::string& title, std::string& version, std::string& f1, std::string& f2,
            std::string& date);
// The lowest free scratch slot, marked in use by owner and description; ierr -1 when none is free.
void SGET73(std::string_view owner, std::string_view descr, int& islot, int& ierr);
// A slot in use by owner whose description begins with descr (blank: any); the search starts at islot
// (1 ... 99) or after the slot found last, and wraps. descr receives the slot's whole description.
// ierr 0 found, 1 not.
void SFND73(std::string_view owner, std::string& descr, int& islot, int& ierr);
// Frees slot islot (-1: every slot in use). ierr 0, 1 (it was not in use), -1 (outside 1 ... 99),
// -2 (a slot the toolkit reserved).
void SREL73(int islot, int& ierr);

}  // namespace pelhor

// The record files of WAMIT (motion responses ".4", mean drift forces ".8" and ".9"), read in two
// passes: the first finds the grid of wave periods and headings, the second hands the records over
// block by block into the slots of that grid.
//
// A file is an optional title line and then one record per line: period (s), heading (degrees), and
// further numbers, among them an integer index (the motion or force component). The records of one
// period and one heading form a block; blocks follow heading by heading within a period, periods one
// after the other, each loop running up or down. Records of a period of 0 or less (WAMIT's zero and
// infinite periods) are passed over: they have no circular frequency.
#pragma once

#include <array>
#include <functional>
#include <string>

namespace pelhor::wamit {

// What the two record kinds differ in.
struct Layout {
    int values;           // numbers read from a record (period and heading first)
    int index;            // position (from 0) of the component index
    int max_block;        // the largest number of records in a block
    bool distinct;        // each component at most once in a block
    bool single_block;    // a file of a single block is complete (else it ends while its block is sought)
    int lowest_index;     // indices below this are refused ...
    bool skip_negative;   // ... unless negative indices are passed over (kept in the block, not stored)
};

inline constexpr Layout motion_records{7, 2, 6, true, true, 1, false};
inline constexpr Layout drift_records{6, 3, 12, false, false, 1, true};

struct Record {
    std::array<double, 8> v{};  // the numbers of the record, v[0] period, v[1] heading
    int index = 0;              // the component index
    int line = 0;               // its line number in the file
};

// The grid of the first pass.
struct Grid {
    int header = 0;        // 1 when line 1 is a title
    int periods = 0;       // number of periods
    int headings = 0;      // number of headings (the heading changes over the periods)
    int block = 0;         // records per block
    int period_order = 1;  // 1 when the periods decrease along the file (frequencies increase)
    int heading_order = 1; // 1 when the headings increase along the file
    std::string title;     // line 1 when it is a title, else empty
};

class RecordFile {
public:
    RecordFile(int unit, int msg_unit, const Layout& layout) : unit_(unit), msg_(msg_unit), layout_(layout) {}

    // First pass: the grid; rewinds the unit. false after the failure lines on the message unit.
    bool count(Grid& grid);

    // Second pass over a grid of periods x headings (both at least 1): visit(i, j, block) for every
    // block in the order of the file, i the frequency position (1 .. periods, ascending frequency)
    // and j the heading position (1 .. headings, ascending heading). Every record is checked against
    // its block and every block against its place in the grid. A visit that returns false has written
    // its failure lines and ends the pass. false after the failure lines.
    bool read(const Grid& grid, const std::function<bool(int, int, const Record*, int)>& visit);

    // The two failures of the reader: an unreadable (or missing) line, and a file that ended early.
    void read_error(int line);
    void not_read();

    // Whether `value` of record r times `scale`, its conversion to SI units, is a finite
    // single-precision number; otherwise false after the failure lines (a value kept as infinity
    // would be carried into every result).
    bool held(const Record& r, double value, double scale);

private:
    // The next record of the file, passing over records without a frequency. 0, IOS_EOF or a read
    // error (line_ is then the failing line).
    int next(Record& r);
    bool parse(const std::string& text, Record& r) const;

    int unit_, msg_;
    Layout layout_;
    int line_ = 0;
};

// True when line 1 is a title: of its first 120 characters split into words, the first or the second
// does not read as a number.
bool title_line(const std::string& line);

}  // namespace pelhor::wamit

// What the record reader and writer share: a data group as looked up, where its reference numbers
// stand in a record, the pointer-table entry of given references, and a record's stored words.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace pelhor {

struct GroupRef {
    int ind = 0, nref = 0, irec = 0, type = 0;
    std::string name;
    int value_length() const;
};

// Words (from 1) of a record that hold references 1 ... nref of a group of record kind irec.
std::array<int, 3> reference_words(int nref, int irec);
// The references of a record stored in its reference words (0 for a word the record does not have).
bool record_references(std::span<const std::int32_t> words, long long nwr, int nref, int irec, std::array<long long, 3>& refs);
// The table position of references (i, j, k) of descriptor ind within its allocated extents; false
// outside them.
bool entry_position(int ind, int nref, const std::array<long long, 3>& refs, long long& position);
// Reads the entry at position (from the scratch array or the file); false when it cannot be read.
bool read_entry(int ind, long long position, long long& entry);
bool write_entry(int ind, long long position, long long value);
// The stored length (word 1) of the record at pointer p of file `file`: 1 or more, 0 when the record is
// empty or destroyed, -1 when p (or, for `whole`, the record) lies outside the file's written words.
long long stored_length(int file, long long p, bool whole = true);
// Up to n words of the record at p into words (resized).
bool read_record_words(int file, long long p, long long n, std::vector<std::int32_t>& words);

}  // namespace pelhor

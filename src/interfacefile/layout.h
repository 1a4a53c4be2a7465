// The direct-access form of a results file as the toolkit reads and writes it: an MD-file whose
// control packets may carry a RESULTS packet (result-set identifier, address of the PTAB data group),
// the PTAB data group listing the header addresses of the result set's data groups, each data
// group's pointer-table header (name record, then 5, 7 or 9 header words) and table, and records
// addressed through the table by up to three reference numbers. Also the toolkit's own access to its
// descriptors and to the words of an MD-file or a scratch array, every address checked first.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "interfacefile/toolkit.h"

namespace pelhor {

// A data group's descriptor word (ind = 18n - 17 for data-group slot n) and its name.
int& descriptor(int ind, DescriptorWord word);
std::string& group_name(int ind);
inline int group_slot(int ind) { return (ind + 17) / 18; }
inline int group_index(int slot) { return 18 * slot - 17; }
// Clears the descriptor and blanks its name, lowering NPTAB when it was the last in use.
void clear_descriptor(int ind);

// Type code ITAB = 100a + 10b + c as stored on the file (100 ... 199 lose their hundred).
int stored_type_code(int itab);
inline int type_references(int type) { return type % 10; }
inline int type_record_kind(int type) { return (type % 100) / 10; }
inline int type_value_length(int type) { return type / 100 < 1 ? 1 : type / 100; }

// A pointer-table header's words beside the name: form (5, 7 or 9 words), type code, table address,
// used and allocated sizes per reference number.
struct GroupHeader {
    int hlen = 5;
    int type = 0;
    long long iptab = 0;
    std::array<long long, 3> used{}, allocated{};
};
// The header form a data group with c reference numbers and these allocated sizes is written in: the
// packed 5-word form while the packed sizes fit in a 32-bit word.
int header_form(int c, const std::array<long long, 3>& allocated);
// The hlen header words (packed for the 5-word form).
std::vector<std::int32_t> header_words(const GroupHeader& header);
// Interprets header words read from a file: false when the form does not fit the type code.
bool unpack_header(std::span<const std::int32_t> words, GroupHeader& header);
// Table entries of a data group with c reference numbers and these allocated sizes (the product over
// the reference numbers; NWALL for none), in 64 bits. Sizes read from a damaged file can multiply past
// any file: the count stops at TABLE_ENTRIES_LIMIT, which no file reaches.
inline constexpr long long TABLE_ENTRIES_LIMIT = 1LL << 62;
long long table_entries(int c, const std::array<long long, 3>& allocated);
// Offset from IPTAB of the entry of references (i, j, k).
long long entry_offset(int c, long long nwall2, long long nwall3, long long i, long long j, long long k);

// The current length of MD-file ifile in words (0 when not open), and whether it is byte-swapped.
long long md_length(int ifile);
bool md_swapped(int ifile);
// Single words of MD-file ifile at ipt (checked against the file's current length first) read or
// written; false when the words lie outside it or the data file system failed.
bool md_read(int ifile, long long ipt, std::span<std::int32_t> words);
bool md_write(int ifile, long long ipt, std::span<const std::int32_t> words);
// Elements of scratch array (CD-array) ia.
bool cd_read(int ia, long long ip, std::span<std::int32_t> words);
bool cd_write(int ia, long long ip, std::span<const std::int32_t> words);
// Table entries of a descriptor from its scratch array (IATAB >= 1) or its MD-file.
bool read_entries(int ind, long long position, std::span<std::int32_t> words);
bool write_entries(int ind, long long position, std::span<const std::int32_t> words);

// The name record at the start of a header: its 8-character name (blank when no sound text record),
// its words, and whether the words could be read.
struct NameRecord {
    std::string name = std::string(8, ' ');
    int words = 0;
};
bool read_name_record(int ifile, long long address, NameRecord& record);
// The name record of a data-group name.
std::vector<std::int32_t> name_record(std::string_view name);

// A real stored for an integer (length, reference, count) rounded to the nearest integer, halves away
// from zero; false when it is no finite value of the integer range.
bool stored_integer(float value, long long& result);
float word_real(std::int32_t word);
std::int32_t real_word(float value);

// The toolkit's print switch and print unit.
inline int toolkit_print_switch() { return RESULTS_FILES().IPSW; }
void toolkit_print(std::string_view line);
// " *** ERROR RETURN FROM <routine>, ERROR FLAG =" and the flag.
void toolkit_error_return(std::string_view routine, int ierr);
// A name blank-padded or cut to 8 characters.
std::string group_text(std::string_view name);

// After a failed write or allocation: -7319 with "Writing is not allowed on this file." when the data
// file system refused it because the file is protected (its flag -219 or -319, then reset), else code.
int write_refused(int code);

// The MD-file of the current input (or output) when it is a direct-access file, else 0.
int input_md_file();
int output_md_file();

// One step of a control-packet walk: the packet at `at`, its trimmed name, its data block.
struct Packet {
    long long at = 0, next = 0;
    std::string name;
    int length = 0;
    std::vector<std::int32_t> data;  // data words 1 ... (at most 8)
};
// Reads the packet at `at` of MD-file ifile; false when it cannot be read within the file (a packet
// without a sound name record has a blank name and no block).
bool read_packet(int ifile, long long at, Packet& packet);
// The pointer layout word P of a file header packet (1 or 2).
int packet_layout(const Packet& header);
// The result-set identifier and PTAB address of a RESULTS packet, and the address an IEXT packet
// continues at, under pointer layout p.
void results_packet(const Packet& packet, int p, long long& set, long long& ptab);
long long continuation(const Packet& packet, int p);

}  // namespace pelhor

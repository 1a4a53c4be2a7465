// Data groups and their pointer tables: the predefined data-group names with their type codes, the
// lookups by name on the input and output file, the declaration of a data group on the output file
// (table on the file, or temporary in a scratch array until its size is known), the writing and
// updating of table headers, the completion of temporary tables, the record allocator that packs
// records into chunks, and the restoring of text words in records read from byte-swapped files.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace pelhor {

// The type code (10b + c) of a predefined data-group name, or -1.
int predefined_type(std::string_view name);

// Looks data group idgr up among the descriptors of the input file, then of the output file.
// ind its descriptor index (0 none), nref and irec from its type code; ierr 0, 7309 (predefined, no
// table) or 7331 (unknown).
void FDGI73(std::string_view idgr, int& ind, int& nref, int& irec, int& ierr);
// The same on the output file only; a name with a descriptor on another file also gives 7309.
void FDGO73(std::string_view idgr, int& ind, int& nref, int& irec, int& ierr);
// Declares data group idgr on the output file with allocated sizes ntab (0 or less: still open)
// and type code itab. ierr 0, 7310 (exists; also after an extension), 7333 (reduction refused),
// or an error (-7311 ... -7335).
void PTAB73(std::string_view idgr, std::span<const int> ntab, int itab, int& ierr);
// Writes the header of descriptor ind to the output MD-file: creates header and table when the data
// group has none, else updates its used sizes.
void PHED73(std::string_view idgr, int ind, int nref, int& ierr);
// Completes the temporary table of data group idgr of the output file on the file.
void PTCL73(std::string_view idgr, int& ierr);
// Allocates nw words for a record on MD-file ifile in chunk slot k and returns the address in ipt;
// with ifile 0 gives back the free rest of every chunk.
void CHNK73(std::string_view idgr, long long k, int unused, int ifile, long long& ipt, int nw, int& ierr);
// Restores the text words of a record of nwr words read from MD-file ifile when the file is
// byte-swapped (TEXT and DATE from word 6, text groups from word 5).
void TXSW73(std::string_view idgr, int ifile, std::span<std::int32_t> record, int nwr);

// Completes the temporary table of descriptor ind (ierr as PTCL73).
void complete_table(int ind, int& ierr);
// Forgets descriptor ind: a temporary table's scratch array goes back (false when it cannot) and
// the descriptor is cleared.
bool forget_group(int ind);

}  // namespace pelhor

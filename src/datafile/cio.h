// The byte-stream layer under the data files: files opened by a numeric mode and moved in whole
// 32-bit words at word addresses (word address A is byte 4A, in 64 bits), with the bytes of every
// word read reversed for a file written in the other byte order. No routine writes a message; the
// callers report. Descriptors are those of the operating system; 0 is a valid descriptor.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace pelhor {

// Longest file name (trailing blanks removed) the layer accepts; a scratch file (mode 5) is not held to it.
inline constexpr int CIO_NAME_LENGTH = 512;

// Opens the first namelen characters of name (trailing blanks removed). mode: 1 new (refused when the
// file exists), 2 old (read-write, must exist), 3 unknown (read-write, created when missing),
// 5 scratch (created exclusively with mode 0600 and removed from its folder at once, so it vanishes
// on close), 6 read (read-only, must exist). fd: the descriptor, or -1 on failure with errno_ the
// system's error number (0 for a name over 512 characters or an unknown mode). nwords: the length in
// whole words (capped at the largest integer). The descriptor's swap flag is cleared.
void CioOpen(int mode, int& errno_, int& fd, int& nwords, std::string_view name, int namelen);
// op 1 writes nw words of buf at word address waddr; any other op reads nw words into buf (reversing
// the bytes of each word when the descriptor's swap flag is set). nmoved: whole words moved, 0 at the
// end of the file, or -1 with errno_ set. A count beyond buf or a negative count or address is refused
// (nmoved -1, errno_ EINVAL).
void CioTransfer(int fd, int op, long long waddr, int nw, std::span<std::int32_t> buf, int& errno_, int& nmoved);
// The same as two routines, for callers whose words are only read (write) or only written (read).
int cio_write_words(int fd, long long waddr, std::span<const std::int32_t> words, int& errno_);
int cio_read_words(int fd, long long waddr, std::span<std::int32_t> words, int& errno_);
// The read with the byte reversal given, not looked up: for a read on another thread.
int cio_read_words(int fd, long long waddr, std::span<std::int32_t> words, bool swap, int& errno_);
// Forces the file's data to disk; status 0, or -1 with errno_.
void CioCommit(int fd, int& errno_, int& status);
// Closes the descriptor and forgets its swap flag; status 0, or -1 with errno_.
void CioClose(int fd, int& errno_, int& status);
// For a scratch file (mode 5): "The scratch file <name> in the scratch folder <folder>", and where
// the folder asked for could not take it, that folder too; empty for any other descriptor.
std::string cio_scratch_place(int fd);
// Stores the swap flag of the descriptor (nonzero: words read are byte-reversed).
void CioSetSwap(int fd, int flag);
// The swap flag of the descriptor (0 when none is set).
int cio_swap_flag(int fd);
// Renames old to new, replacing an existing new in one step. status: 0 done; 1 old does not exist;
// -17 a name over 512 characters; -18 old is not writable; -16 new exists and the rename failed;
// otherwise the rename's failure value -1; errno_ the system's error number on failure.
void CioRename(std::string_view old_name, int oldlen, std::string_view new_name, int newlen, int& errno_,
               int& status);

}  // namespace pelhor

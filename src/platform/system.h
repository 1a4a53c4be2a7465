// The operating-system services the program's routines reach beyond numbered units: environment
// variables, the process id, renaming, scratch files, pauses, the clock, byte streams on file
// descriptors and raw memory blocks. Written for Linux (POSIX).
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace pelhor {

// ---- Environment, process, files -------------------------------------------------------------

// The value of an environment variable; nothing when it is not set.
std::optional<std::string> environment_value(std::string_view name);
// The process id (non-negative).
int process_id();

// A file grown past the process's file-size limit fails its write (and is reported as a failed
// write) instead of the process being ended by the signal without a word.
void fail_writes_past_size_limit();
// Renames `from` to `to`, replacing an existing `to`. Returns 1 when `from` does not exist, 0 on
// success, -1 when the system refuses the rename.
int rename_file(std::string_view from, std::string_view to);
// True when a file (or folder) of that name exists.
bool path_exists(std::string_view path);
// A name of a file to read is case-blind for the program's users: the path as given when it exists;
// else the one existing path that matches it part by part regardless of letter case. Where several
// do, the nearer what was written (from the first part on, one with the part as written before one
// without); where that leaves more than one, none is taken. Never used to choose a file to write: a
// name written is the file written.
struct NameLookup {
    std::string path;                  // the file found, else the path as given
    std::vector<std::string> several;  // the paths that match equally where none is taken, else empty
};
NameLookup look_up_name(std::string_view path);
// The path of look_up_name.
std::string case_blind_path(std::string_view path);
// Creates a scratch file exclusively (it must not exist yet), readable and writable by the owner
// only (mode 0600). Returns its descriptor, or -1 with errno set.
int create_scratch_file(std::string_view path);
// The system's temporary folder (/tmp): where scratch files go when TMPDIR is unset, and when the
// folder they were meant for cannot take them.
std::string system_temporary_folder();
// Creates a scratch file as create_scratch_file does, named `name` in `folder` (empty: the current
// folder; a name ending in XXXXXX gets those letters made unique), and removes its name at once, so
// that it vanishes when closed. Where that folder cannot take it (missing, no folder, not writable, a
// file system such as /proc that takes no file) it is made in the system's temporary folder under the
// same name; a name that exists already is refused (EEXIST). `made` gets the file's name (the last one tried when none could be made). Returns the
// descriptor, or -1 with errno set.
int make_unnamed_scratch_file(std::string_view folder, std::string_view name, std::string& made);

// ---- Byte streams on descriptors -----------------------------------------------------------------
// Binary files addressed by 64-bit byte offsets, for the word-addressed data files. Every routine
// returns -1 with errno set on failure; descriptors are closed on exec.

enum class StreamOpen {
    create_new,       // read-write; created, and refused when the name exists
    existing,         // read-write; the file must exist
    open_or_create,   // read-write; created when missing
    read_only,        // read-only; the file must exist
};
// Opens a file (new files get mode 0666 less the umask). Returns the descriptor.
int open_stream(std::string_view path, StreamOpen how);
// Reads up to `bytes` bytes at `offset`, going on after short transfers and interrupted calls until
// the count is met or the file ends. Returns the bytes read (fewer only at the end of the file).
long long read_stream_at(int descriptor, void* data, long long bytes, long long offset);
// Writes `bytes` bytes at `offset`, going on after short transfers and interrupted calls. Returns the
// bytes written (all of them) or -1.
long long write_stream_at(int descriptor, const void* data, long long bytes, long long offset);
// The file's length in bytes.
long long stream_length(int descriptor);
// Forces the file's data to the disk. Returns 0.
int commit_stream(int descriptor);
// Closes the descriptor. Returns 0.
int close_stream(int descriptor);
// Removes a name from its folder (a file still open stays readable through its descriptors).
// Returns 0.
int remove_path(std::string_view path);
// 0 when the file exists and may be opened for writing (for_writing) or at all; else the system's
// error number (ENOENT when there is no such file).
int path_access(std::string_view path, bool for_writing);

// ---- Clock ---------------------------------------------------------------------------------------

struct ClockReading {
    int year = 0, month = 0, day = 0;              // month 1..12, day 1..31
    int hour = 0, minute = 0, second = 0, millisecond = 0;
};
// The local date and time now.
ClockReading clock_now();
// The run-time library's 24-character clock text of the present local time, without its line end:
// "Sat Dec 12 17:42:23 2026".
std::string clock_text();
// Pauses the thread: 0 means 1000 ms; negative values and values above 10000 mean 10000 ms.
void SleepMillis(int milliseconds);
// The pause SleepMillis makes for a request, in milliseconds.
int sleep_duration(int milliseconds);

// ---- Character-word texts ------------------------------------------------------------------------
// The graphics package and the system-information routines pass texts as arrays of 32-bit words
// holding one character each (the low byte), with a separate length.

// Copies at most words.size() characters of the text into words; returns the count copied.
int text_to_words(std::string_view text, std::span<std::int32_t> words);
// The low bytes of the first `count` words as a text (count is limited to words.size()).
std::string words_to_text(std::span<const std::int32_t> words, int count);

// Writes the low bytes of `count` words to the descriptor (0 means 1, standard output) in blocks of at
// most 80 bytes; nothing for a count of 0 or less. Returns the count.
int WriteCharWords(int descriptor, std::span<const std::int32_t> words, int count);
// Reads one line from the descriptor (1 means 0, standard input) and stores its characters without the
// line feed, one per word, at most `maximum` (and at most words.size()); further characters of the line
// are read and dropped. Nothing after the line feed is consumed, so the next call reads the next line.
// Returns the number stored.
int ReadCharLine(int descriptor, std::span<std::int32_t> words, int maximum);
// True when the descriptor is a character device (a terminal line, a plotter port), which can answer.
bool is_character_device(int descriptor);
// Waits at most `milliseconds` until the descriptor has input to read; false when none came.
bool wait_for_input(int descriptor, int milliseconds);
// Creates or truncates the named file (at most 79 characters of the name are used) for binary reading
// and writing, mode 0644. Returns the descriptor, -1 on failure (errno set).
int OpenWriteFile(std::span<const std::int32_t> name, int length);
// The system's error number of the first write through WriteCharWords that failed on the descriptor
// since OpenWriteFile opened it (a full disk, a file-size limit); 0 when none did.
int descriptor_write_error(int descriptor);
// Clock text as character words: code 3 the date (weekday, month, day, year: 15 characters), code 4
// the time hh:mm:ss (8), code 5 the whole 24-character text plus a line end in a 25th word; at most
// words.size() characters are filled. Any other code gives length 0. Returns the length too.
int GetTimeText(int code, std::span<std::int32_t> words, int& length);

// ---- Memory blocks addressed by integers ---------------------------------------------------------

// The address of a variable as an integer.
template <class T>
std::intptr_t AddressOf(const T& variable) {
    return reinterpret_cast<std::intptr_t>(&variable);
}
// Copies `count` 32-bit words between `buffer` and the word array beginning at the address `base`,
// from the 1-based word `offset`: direction non-zero copies buffer to array, zero array to buffer.
// The count is limited to buffer.size(); a null base or an offset below 1 copies nothing.
// Returns the number of words copied.
int CopyWords(std::intptr_t base, int offset, std::span<std::int32_t> buffer, int count, int direction);
// Allocates `size` bytes and stores the block's address in `address` (0 when allocation fails or the
// size is below 1).
void AllocBytes(long long size, std::intptr_t& address);
// Releases a block from AllocBytes and sets the address to 0.
void FreeBlock(std::intptr_t& address);

// ---- Environment and rename as character words ---------------------------------------------------

// The value of the environment variable named by the first `name_length` words (at most 79, else
// length 0); no value gives 0. Returns the number of words filled.
int GetEnvWords(std::span<const std::int32_t> name, int name_length, std::span<std::int32_t> value);
// Renames (names of at most 255 characters, else -2): 1 when the old file does not exist, 0 on
// success, -1 when the rename fails; an existing new file is replaced.
int RenameWords(std::span<const std::int32_t> old_name, int old_length, std::span<const std::int32_t> new_name,
                int new_length);

}  // namespace pelhor

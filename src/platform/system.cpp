/*
 * Wraps the system calls the program needs: environment, file names, descriptors, clock, terminal
 * input and raw memory. The upper part takes ordinary strings and reports failure by a return
 * value, often with errno left set. The routines lower down take character words, one character in
 * the low byte of each, and convert them with words_to_text and text_to_words before using the
 * upper part or the system. WriteCharWords, OpenWriteFile and descriptor_write_error share a table
 * of the first failed write of each descriptor.
 */
#include "platform/system.h"

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <map>
#include <thread>
#include <vector>

namespace pelhor {

namespace {

// Only A to Z are changed, whatever the locale; bytes above 127 compare as they are.
char lower_char(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool equal_no_case(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (lower_char(a[i]) != lower_char(b[i])) return false;
    return true;
}

// A write may take only part of the data, so the loop goes on from where it stopped; one
// interrupted by a signal before taking anything is repeated. On false, errno tells the cause, and
// part of the data may already be written.
bool write_all(int fd, const char* data, std::size_t n) {
    while (n > 0) {
        ssize_t w = ::write(fd, data, n);
        if (w < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += w;
        n -= static_cast<std::size_t>(w);
    }
    return true;
}

// A name from character words, without its trailing blanks and NULs.
std::string name_from_words(std::span<const std::int32_t> words, int count) {
    std::string n = words_to_text(words, count);
    while (!n.empty() && (n.back() == ' ' || n.back() == '\0')) n.pop_back();
    return n;
}

std::tm local_tm(std::time_t t) {
    std::tm tm{};
    ::localtime_r(&t, &tm);
    return tm;
}

}  // namespace

std::optional<std::string> environment_value(std::string_view name) {
    const std::string n(name);
    // A name holding "=" cannot name a variable, since "=" ends the name in the environment.
    if (n.empty() || n.find('=') != std::string::npos) return std::nullopt;
    const char* v = std::getenv(n.c_str());
    if (!v) return std::nullopt;
    return std::string(v);
}

int process_id() { return static_cast<int>(::getpid()); }

// With the signal ignored, a write past the file size limit fails with EFBIG instead of ending the
// run.
void fail_writes_past_size_limit() { ::signal(SIGXFSZ, SIG_IGN); }

// stat follows links, so a link whose target is gone counts as missing.
bool path_exists(std::string_view path) {
    struct stat st {};
    const std::string p(path);
    return !p.empty() && ::stat(p.c_str(), &st) == 0;
}

int rename_file(std::string_view from, std::string_view to) {
    const std::string f(from), t(to);
    struct stat st {};
    // lstat looks at the name itself, so a link can be renamed even when its target is gone. A
    // missing source gives 1, a failed rename -1.
    if (f.empty() || ::lstat(f.c_str(), &st) != 0) return 1;
    // rename() replaces an existing target in one step, so the target is never lost halfway
    return ::rename(f.c_str(), t.c_str()) == 0 ? 0 : -1;
}

namespace {

constexpr std::size_t most_matches = 16;  // more are no names a user tells apart

// The existing paths below `reached` (a folder, "" for the current one) that match parts[i..] regardless
// of letter case, the nearer what was written first: where the part as written leads to any, the
// others of that folder are not looked at (Seas/NUMSPE.DAT is Seas/NumSpe.dat, not SEAS/numspe.dat),
// else each entry that matches it in other letters is followed. "." and ".." stand as written.
void matches_below(const std::string& reached, const std::vector<std::string>& parts, std::size_t i,
                   std::vector<std::string>& found) {
    // All parts are matched, so reached is a whole existing path; those past the sixteenth are
    // dropped.
    if (i == parts.size()) {
        if (found.size() < most_matches) found.push_back(reached);
        return;
    }
    const std::string& part = parts[i];
    // The current folder gives an empty prefix and the root stays "/", so neither a stray leading
    // slash nor a doubled one arises.
    const std::string prefix = reached.empty() ? std::string() : reached.back() == '/' ? reached : reached + '/';
    // The count before the descent shows afterwards whether the spelling as written led to any
    // complete path.
    const std::size_t before = found.size();
    if (part == "." || part == ".." || path_exists(prefix + part)) {
        matches_below(prefix + part, parts, i + 1, found);
        // A folder that exists as written but holds no match further down does not end the search:
        // its siblings in other letters are tried next.
        if (found.size() > before || part == "." || part == "..") return;
    }
    DIR* d = ::opendir(reached.empty() ? "." : reached.c_str());
    if (!d) return;
    std::vector<std::string> names;
    while (dirent* e = ::readdir(d))
        if (part != e->d_name && equal_no_case(e->d_name, part)) names.emplace_back(e->d_name);
    ::closedir(d);
    // readdir gives no fixed order; sorting makes the order of the matches, and the choice of
    // those kept at the limit, repeatable.
    std::sort(names.begin(), names.end());
    for (const std::string& n : names) matches_below(prefix + n, parts, i + 1, found);
}

}  // namespace

// The path comes back as written when it is empty, exists already, ends in "/" or matches nothing.
// One match replaces it; with more than one, path stays as written and several lists them, leaving
// the choice to the caller.
NameLookup look_up_name(std::string_view path) {
    const std::string p(path);
    NameLookup found{p, {}};
    if (p.empty() || path_exists(p) || p.back() == '/') return found;
    std::vector<std::string> parts;  // a doubled "/" is one
    // For "a//b" the ranges are 0 to 1, 2 to 2 and 3 to 4; the empty middle one is skipped,
    // leaving "a" and "b". A leading "/" vanishes the same way and is restored by the starting
    // folder below.
    for (std::size_t from = 0; from < p.size();) {
        std::size_t end = p.find('/', from);
        if (end == std::string::npos) end = p.size();
        if (end > from) parts.push_back(p.substr(from, end - from));
        from = end + 1;
    }
    std::vector<std::string> matches;
    matches_below(p.front() == '/' ? "/" : "", parts, 0, matches);
    if (matches.size() == 1) found.path = matches.front();
    else if (matches.size() > 1) found.several = std::move(matches);
    return found;
}

// Where several names match, this gives the path as written, not one of the matches.
std::string case_blind_path(std::string_view path) { return look_up_name(path).path; }

int create_scratch_file(std::string_view path) {
    const std::string p(path);
    if (p.empty()) {
        errno = ENOENT;
        return -1;
    }
    // O_EXCL makes the call fail when the name exists, even as a link, so no existing file is
    // opened or cut. Mode 0600 keeps other users out.
    return ::open(p.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
}

std::string system_temporary_folder() { return P_tmpdir; }

// The file is unlinked as soon as it is open, so it lives only through its descriptor and the
// system frees it at the last close. made holds the name tried last, also after a failure, so the
// caller can report it.
int make_unnamed_scratch_file(std::string_view folder, std::string_view name, std::string& made) {
    const auto make_in = [&](std::string_view in) {
        made.assign(in);
        if (!made.empty() && made.back() != '/') made += '/';
        made += name;
        // mkostemp writes the letters it chose over the X's in made, so the unlink below removes
        // the right name. Any other name is created exactly as given.
        const int fd = made.ends_with("XXXXXX") ? ::mkostemp(made.data(), O_CLOEXEC) : create_scratch_file(made);
        if (fd >= 0) ::unlink(made.c_str());
        return fd;
    };
    const int fd = make_in(folder);
    // a name that is taken is refused, never opened nor made elsewhere: it may be a file planted there
    if (fd >= 0 || errno == EEXIST || folder == system_temporary_folder()) return fd;
    return make_in(system_temporary_folder());
}

int open_stream(std::string_view path, StreamOpen how) {
    const std::string p(path);
    if (p.empty()) {
        errno = ENOENT;
        return -1;
    }
    int flags = O_CLOEXEC;
    switch (how) {
        case StreamOpen::create_new: flags |= O_RDWR | O_CREAT | O_EXCL; break;
        case StreamOpen::existing: flags |= O_RDWR; break;
        case StreamOpen::open_or_create: flags |= O_RDWR | O_CREAT; break;
        case StreamOpen::read_only: flags |= O_RDONLY; break;
    }
    int fd;
    // The mode counts only when the file is created, and the umask is taken from it.
    do fd = ::open(p.c_str(), flags, 0666);
    while (fd < 0 && errno == EINTR);
    return fd;
}

// Reads at the given offset without moving the descriptor's own position. A result below bytes
// means the end of the file was reached: asking for 100 bytes at offset 80 of a 100-byte file gets
// 20, then 0, and returns 20.
long long read_stream_at(int descriptor, void* data, long long bytes, long long offset) {
    if (bytes < 0 || offset < 0) {
        errno = EINVAL;
        return -1;
    }
    auto* p = static_cast<char*>(data);
    long long done = 0;
    while (done < bytes) {
        const ssize_t r = ::pread(descriptor, p + done, static_cast<std::size_t>(bytes - done),
                                  static_cast<off_t>(offset + done));
        if (r < 0) {
            if (errno == EINTR) continue;
            return -1;
        }
        if (r == 0) break;  // end of the file
        done += r;
    }
    return done;
}

// Returns bytes when everything was written, else -1; after -1 the first part of the data may
// already be in the file.
long long write_stream_at(int descriptor, const void* data, long long bytes, long long offset) {
    if (bytes < 0 || offset < 0) {
        errno = EINVAL;
        return -1;
    }
    const auto* p = static_cast<const char*>(data);
    long long done = 0;
    while (done < bytes) {
        const ssize_t w = ::pwrite(descriptor, p + done, static_cast<std::size_t>(bytes - done),
                                   static_cast<off_t>(offset + done));
        if (w < 0) {
            if (errno == EINTR) continue;
            return -1;
        }
        if (w == 0) {  // nothing taken and no error: count it as a full device
            errno = ENOSPC;
            return -1;
        }
        done += w;
    }
    return done;
}

long long stream_length(int descriptor) {
    struct stat st {};
    if (::fstat(descriptor, &st) != 0) return -1;
    return static_cast<long long>(st.st_size);
}

int commit_stream(int descriptor) {
    int r;
    do r = ::fsync(descriptor);
    while (r != 0 && errno == EINTR);
    return r == 0 ? 0 : -1;
}

int close_stream(int descriptor) {
    // a close interrupted by a signal has released the descriptor on Linux: never retry it
    return ::close(descriptor) == 0 || errno == EINTR ? 0 : -1;
}

int remove_path(std::string_view path) {
    const std::string p(path);
    return ::unlink(p.c_str()) == 0 ? 0 : -1;
}

// Returns the error number itself rather than -1. Without for_writing only existence is tested.
// access judges by the real user, not the effective one.
int path_access(std::string_view path, bool for_writing) {
    const std::string p(path);
    if (p.empty()) return ENOENT;
    return ::access(p.c_str(), for_writing ? W_OK : F_OK) == 0 ? 0 : errno;
}

ClockReading clock_now() {
    using namespace std::chrono;
    // The calendar fields and the milliseconds come from this one reading, so they belong to the
    // same moment.
    const auto now = system_clock::now();
    const std::time_t t = system_clock::to_time_t(now);
    const std::tm tm = local_tm(t);
    ClockReading r;
    // The system counts years from 1900 and months from 0.
    r.year = tm.tm_year + 1900;
    r.month = tm.tm_mon + 1;
    r.day = tm.tm_mday;
    r.hour = tm.tm_hour;
    r.minute = tm.tm_min;
    r.second = tm.tm_sec;
    r.millisecond = static_cast<int>(duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000);
    return r;
}

std::string clock_text() {
    const std::tm tm = local_tm(std::time(nullptr));
    char buf[64];
    // the asctime layout: weekday, month, day in 2 columns, time, year
    std::strftime(buf, sizeof buf, "%a %b %e %H:%M:%S %Y", &tm);
    std::string s(buf);
    // GetTimeText cuts this text by column, so its length is held at 24.
    s.resize(24, ' ');
    return s;
}

// 0 stands for one second; a negative time or one above 10000 becomes ten seconds.
int sleep_duration(int milliseconds) {
    if (milliseconds == 0) return 1000;
    if (milliseconds < 0 || milliseconds > 10000) return 10000;
    return milliseconds;
}

void SleepMillis(int milliseconds) {
    std::this_thread::sleep_for(std::chrono::milliseconds(sleep_duration(milliseconds)));
}

int text_to_words(std::string_view text, std::span<std::int32_t> words) {
    const std::size_t n = std::min(text.size(), words.size());
    // Going through unsigned char keeps bytes above 127 positive, as 128 to 255. Words past the
    // copied length are left untouched.
    for (std::size_t i = 0; i < n; ++i) words[i] = static_cast<unsigned char>(text[i]);
    return static_cast<int>(n);
}

std::string words_to_text(std::span<const std::int32_t> words, int count) {
    // A negative count gives empty text, and one beyond the span is cut to it.
    std::size_t n = count > 0 ? static_cast<std::size_t>(count) : 0;
    n = std::min(n, words.size());
    std::string s(n, ' ');
    for (std::size_t i = 0; i < n; ++i) s[i] = static_cast<char>(words[i] & 0xff);
    return s;
}

namespace {

// The first failed write of each descriptor written by WriteCharWords.
std::map<int, int>& write_failures() {
    static std::map<int, int> failures;
    return failures;
}

void write_words(int fd, const char* data, std::size_t n) {
    // try_emplace leaves an existing entry alone, so later failures do not hide the first cause.
    if (!write_all(fd, data, n)) write_failures().try_emplace(fd, errno != 0 ? errno : EIO);
}

}  // namespace

int descriptor_write_error(int descriptor) {
    const auto it = write_failures().find(descriptor);
    return it == write_failures().end() ? 0 : it->second;
}

// Returns count as it was given even when a write fails or the span is shorter; failures show only
// through descriptor_write_error. Descriptor 0 means standard output here, so its failures are
// recorded under 1.
int WriteCharWords(int descriptor, std::span<const std::int32_t> words, int count) {
    if (count <= 0) return count;
    const int fd = descriptor == 0 ? 1 : descriptor;
    const std::size_t n = std::min(static_cast<std::size_t>(count), words.size());
    char block[80];
    std::size_t used = 0;
    if (fd == 1) std::fflush(stdout);  // keep the order with what the C library buffered
    for (std::size_t i = 0; i < n; ++i) {
        block[used++] = static_cast<char>(words[i] & 0xff);
        // The text goes out in blocks of 80 bytes: 200 characters make writes of 80, 80 and 40.
        if (used == sizeof block) {
            write_words(fd, block, used);
            used = 0;
        }
    }
    if (used > 0) write_words(fd, block, used);
    return count;
}

// Stores one line without its line end and returns the number of characters stored. An empty line,
// the end of the input and a failed read with nothing stored all give 0. Descriptor 1 is read as
// standard input.
int ReadCharLine(int descriptor, std::span<std::int32_t> words, int maximum) {
    const int fd = descriptor == 1 ? 0 : descriptor;
    const std::size_t limit = std::min(maximum > 0 ? static_cast<std::size_t>(maximum) : 0, words.size());
    std::size_t stored = 0;
    // byte by byte: a block read could take bytes of the next line from a pipe or file, and they
    // would be lost to the next call
    for (;;) {
        char c = 0;
        const ssize_t got = ::read(fd, &c, 1);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0 || c == '\n') break;
        // Characters past the limit are still read but dropped, so the next call starts at the
        // next line.
        if (stored < limit) words[stored++] = static_cast<unsigned char>(c);
    }
    return static_cast<int>(stored);
}

bool is_character_device(int descriptor) {
    struct stat st {};
    return ::fstat(descriptor, &st) == 0 && S_ISCHR(st.st_mode);
}

bool wait_for_input(int descriptor, int milliseconds) {
    pollfd p{descriptor, POLLIN, 0};
    for (;;) {
        const int r = ::poll(&p, 1, milliseconds);
        if (r < 0 && errno == EINTR) continue;
        // A timeout gives false, and so does an error or a hang-up with nothing to read. A
        // negative time waits without limit.
        return r > 0 && (p.revents & POLLIN) != 0;
    }
}

int OpenWriteFile(std::span<const std::int32_t> name, int length) {
    // The name is cut to 79 characters before its trailing blanks are removed.
    const std::string n = name_from_words(name, std::min(length, 79));
    if (n.empty()) {
        errno = ENOENT;
        return -1;
    }
    const int fd = ::open(n.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    // The system hands out descriptor numbers again, so a failure noted for an earlier file must
    // not be charged to this one.
    if (fd >= 0) write_failures().erase(fd);
    return fd;
}

int GetTimeText(int code, std::span<std::int32_t> words, int& length) {
    const std::string t = clock_text();
    std::string s;
    // With "Thu Jan  1 00:00:00 1970", code 3 gives "Thu Jan  1 1970", code 4 "00:00:00" and code
    // 5 the whole text with a line end. Any other code gives length 0.
    if (code == 3) s = t.substr(0, 11) + t.substr(20, 4);
    else if (code == 4) s = t.substr(11, 8);
    else if (code == 5) s = t + "\n";
    length = text_to_words(s, words);
    return length;
}

// base is a memory address held as an integer, as AllocBytes gives it. Only the buffer's size is
// known here, so the caller must see to it that the block holds offset - 1 + count words.
int CopyWords(std::intptr_t base, int offset, std::span<std::int32_t> buffer, int count, int direction) {
    if (base == 0 || offset < 1 || count <= 0) return 0;
    const std::size_t n = std::min(static_cast<std::size_t>(count), buffer.size());
    // offset counts words from 1: offset 3 starts 8 bytes into the block. A nonzero direction
    // copies the buffer into the block, 0 copies the block into the buffer.
    auto* array = reinterpret_cast<std::int32_t*>(base) + (offset - 1);
    if (direction != 0) std::memcpy(array, buffer.data(), n * sizeof(std::int32_t));
    else std::memcpy(buffer.data(), array, n * sizeof(std::int32_t));
    return static_cast<int>(n);
}

// A size below 1 and a failed allocation both leave address 0, which CopyWords and FreeBlock
// accept. The block's contents are not set.
void AllocBytes(long long size, std::intptr_t& address) {
    address = 0;
    if (size < 1) return;
    void* p = std::malloc(static_cast<std::size_t>(size));
    address = reinterpret_cast<std::intptr_t>(p);
}

void FreeBlock(std::intptr_t& address) {
    std::free(reinterpret_cast<void*>(address));
    // Clearing the address makes a second call harmless, since free does nothing with a null
    // pointer.
    address = 0;
}

// An unset variable, an empty value and a name length outside 1 to 79 all give 0. A value longer
// than the span is cut.
int GetEnvWords(std::span<const std::int32_t> name, int name_length, std::span<std::int32_t> value) {
    if (name_length < 1 || name_length > 79) return 0;
    const std::string n = name_from_words(name, name_length);
    const auto v = environment_value(n);
    if (!v) return 0;
    return text_to_words(*v, value);
}

int RenameWords(std::span<const std::int32_t> old_name, int old_length, std::span<const std::int32_t> new_name,
                int new_length) {
    // -2 marks a name that is too long, apart from the 1 and -1 of rename_file.
    if (old_length > 255 || new_length > 255) return -2;
    return rename_file(name_from_words(old_name, old_length), name_from_words(new_name, new_length));
}

}  // namespace pelhor

#include "services/units.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstdint>
#include <cstring>
#include <map>

#include "platform/file_replacement.h"
#include "platform/message_box.h"
#include "platform/system.h"
#include "services/files.h"
#include "services/format.h"

namespace pelhor {

int iostat_from_errno(int err) {
    switch (err) {
        case 0: return 0;
        case ENOENT: return IOS_NOT_FOUND;
        case EEXIST: return 601;
        case EACCES:
        case EPERM: return 600;
        case EROFS: return 607;
        case EMFILE:
        case ENFILE: return 603;
        case ENOSPC: return 608;
        case ENAMETOOLONG:
        case ENOTDIR:
        case EISDIR: return IOS_NAME_ERROR;
        default: return 1000 + err;
    }
}

namespace {

enum class LastOp { none, read, write };

struct Unit {
    std::FILE* fp = nullptr;
    bool standard = false;        // standard input or output: never closed by us
    std::string name;             // file name as opened (blank for scratch and standard units)
    std::string real_name;        // resolved path, for finding the unit of a file
    bool formatted = true;
    bool direct = false;
    bool can_read = true;
    bool can_write = true;
    int recl = 0;
    LastOp last = LastOp::none;
    bool partial = false;         // a prompt was written without its line end
    bool truncated = false;       // the file has been cut at the first write after reading
    bool after_end = false;       // a read met the end of the file: the unit stands after it
    int write_error = 0;          // I/O status of the first failed write or flush: the file is incomplete
    long offset = -1;             // where the stream stands in the file, counted as it moves; -1 unknown
    // start offsets of the last records passed, for BACKSPACE: at most 2 * kept_starts of them, so a
    // long run's listing does not grow in memory with every line (an earlier record is found in the file)
    std::vector<long> starts;
    FileReplacement replacement;  // a file replaced whole: the temporary file being written
    // the temporary file is still to get the old contents it starts from: they are copied only when
    // something needs them (a read, an append), so a file written anew needs no room for its old size
    bool old_contents_pending = false;
};

constexpr std::size_t kept_starts = 512;

// Where the unit's stream stands: the running count, or asked of the stream when it is not known.
long where(Unit& u) {
    if (u.offset < 0) u.offset = std::ftell(u.fp);
    return u.offset;
}

// Moves the running count by `n` bytes passed (it becomes unknown when a transfer failed).
void advance(Unit& u, bool done, long n) { u.offset = done && u.offset >= 0 ? u.offset + n : -1; }

void remember_start(Unit& u, long start) {
    if (u.starts.size() >= 2 * kept_starts)
        u.starts.erase(u.starts.begin(), u.starts.begin() + static_cast<std::ptrdiff_t>(kept_starts));
    u.starts.push_back(start);
}

// A line about a file that the user must see whatever the run: on unit 6 (the screen, or the listing
// of a run with a listing file), and, when unit 6 is a file, on standard error as well, where the
// operator of a batch run looks.
void tell_user(int box, const std::string& line);

// A file name without its trailing blanks and NULs.
std::string file_name_of(std::string_view file) {
    std::string name(file);
    while (!name.empty() && (name.back() == ' ' || name.back() == '\0')) name.pop_back();
    return name;
}

// Why a name of a file to read takes none of the files it matches regardless of letter case.
std::string several_files_text(const std::string& name, const std::vector<std::string>& several) {
    std::string list;
    for (std::size_t i = 0; i < several.size(); ++i)
        list += (i == 0 ? "" : i + 1 == several.size() ? " and " : ", ") + several[i];
    return "The name " + name + " matches " + (several.size() == 2 ? "both " : "") + list +
           " regardless of letter case and none as written: name the file meant as its name is written";
}

// While another process holds the lock of a file to be written: the run says which file it waits for.
void tell_waiting(const std::string& file) {
    tell_user(MB_INFORMATION, " Waiting for " + file +
                                  ": another program holds its lock; the run goes on when the file is let go");
}

// The first failure to write the contents gathered for a file written in place is the scratch
// folder's, not the file's: the caller names the file that is not written, this the folder that
// failed. Told at once, whatever becomes of the unit afterwards.
void tell_scratch_failure(const Unit& u, int iostat) {
    if (u.write_error != 0 || !u.replacement.pending || !u.replacement.in_place) return;
    tell_user(MB_ERROR, " The scratch file " + u.replacement.scratch + " in the scratch folder " +
                            u.replacement.scratch_folder + " could not be written: " + iostat_reason(iostat) + "; " +
                            u.replacement.target + " is left as it was");
}

// Copies the old contents into a file replaced whole from them, before anything reads or adds to them.
int bring_old_contents(Unit& u) {
    if (!u.old_contents_pending) return 0;
    u.old_contents_pending = false;
    std::fflush(u.fp);
    if (const int err = copy_old_contents(u.replacement, tell_waiting); err != 0) {
        const int s = iostat_from_errno(err);
        // a copy cut short for want of room is cut by the scratch file it goes to
        if (err == ENOSPC || err == EDQUOT || err == EFBIG) tell_scratch_failure(u, s);
        if (u.write_error == 0) u.write_error = s;  // the copy is incomplete: the old file stays
        return s;
    }
    std::fseek(u.fp, 0, SEEK_SET);
    u.offset = 0;
    u.last = LastOp::none;
    return 0;
}

// Ends a prompt's line before the unit is positioned or read.
void end_partial(Unit& u) {
    if (!u.partial) return;
    advance(u, std::fputc('\n', u.fp) != EOF, 1);
    u.partial = false;
}

std::map<int, Unit>& table() {
    static std::map<int, Unit> units;
    return units;
}

Unit standard_unit(int unit) {
    Unit u;
    u.standard = true;
    if (unit == 5) {
        u.fp = stdin;
        u.can_write = false;
    } else {
        u.fp = stdout;
        u.can_read = false;
    }
    return u;
}

void ensure_standard() {
    auto& t = table();
    if (!t.count(5)) t[5] = standard_unit(5);
    if (!t.count(6)) t[6] = standard_unit(6);
}

Unit* find(int unit) {
    ensure_standard();
    auto& t = table();
    auto it = t.find(unit);
    return it == t.end() ? nullptr : &it->second;
}

std::string resolve(const std::string& name) {
    char buf[PATH_MAX];
    if (::realpath(name.c_str(), buf)) return buf;
    return name;
}

std::string upper(std::string_view s) {
    std::string r;
    for (char c : s) r += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    while (!r.empty() && r.back() == ' ') r.pop_back();
    return r;
}

// True when the stream is open on the file of that name (the same file, not just the same name: a
// file renamed away since, as by a ".bak" backup, is another file).
bool same_file(std::FILE* fp, const std::string& name) {
    if (!fp || name.empty()) return false;
    struct stat a {}, b {};
    if (::fstat(::fileno(fp), &a) != 0 || ::stat(name.c_str(), &b) != 0) return false;
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// A scratch file: created exclusively with mode 0600 in the folder of TMPDIR (else, or where that
// folder cannot take it, the system's temporary folder) and removed at once, so it vanishes when closed.
std::FILE* scratch_stream() {
    const auto dir = environment_value("TMPDIR");
    std::string made;
    const int fd =
        make_unnamed_scratch_file(dir && !dir->empty() ? *dir : system_temporary_folder(), "pelhorXXXXXX", made);
    if (fd < 0) return nullptr;
    std::FILE* fp = ::fdopen(fd, "w+b");
    if (!fp) {
        const int e = errno;
        ::close(fd);
        errno = e;
    }
    return fp;
}

// Switching between reading and writing on one stream needs a positioning call in between.
void switch_to(Unit& u, LastOp op) {
    if (u.standard) return;
    if (u.last != LastOp::none && u.last != op) std::fseek(u.fp, 0, SEEK_CUR);
    u.last = op;
}

// Keeps the first failure of a write: what is lost in the middle of a file makes it incomplete,
// however well the writes after it go.
int note_write_error(Unit& u, int err) {
    const int s = iostat_from_errno(err != 0 ? err : EIO);
    tell_scratch_failure(u, s);
    if (u.write_error == 0) u.write_error = s;
    return s;
}

enum class Closing {
    keep,     // the file is kept (a file replaced whole replaces the old one when it is complete)
    remove,   // the file is removed (a file replaced whole leaves the old one)
    abandon,  // a file replaced whole is not complete: the old one stays; others are kept
};

// Returns the write status of the file: 0, or the first failure of a write, the flush or the close
// (for a file replaced whole also of its sync and rename).
int close_unit(Unit& u, Closing how) {
    if (u.partial && u.fp && std::fputc('\n', u.fp) == EOF) note_write_error(u, errno);
    u.partial = false;
    if (u.standard) {
        if (u.fp && std::fflush(u.fp) != 0 && u.can_write) note_write_error(u, errno);
        return u.write_error;
    }
    if (u.fp && u.replacement.pending) {
        if (std::fflush(u.fp) != 0) note_write_error(u, errno);
        // a file neither read nor written is the old file as it was
        if (how == Closing::keep && u.write_error == 0 && !u.old_contents_pending) {
            if (const int err = commit_file_replacement(u.replacement, tell_waiting); err != 0)
                note_write_error(u, err);
        } else {
            abandon_file_replacement(u.replacement);
        }
        std::fclose(u.fp);
        u.fp = nullptr;
        return u.write_error;
    }
    if (u.fp && std::fclose(u.fp) != 0 && u.can_write) note_write_error(u, errno);
    u.fp = nullptr;
    if (how == Closing::remove && !u.name.empty()) std::remove(u.name.c_str());
    return u.write_error;
}

// A line on a unit of its own (a prompt waiting for its answer is ended first), written out at once:
// a run that waits next, or that a signal ends, shows it in its listing.
void write_line_now(int unit, const std::string& line) {
    Unit* u = find(unit);
    // unit 6 may be closed already when the run ends (the units are closed in turn)
    if (!u || !u->fp) return;
    end_partial(*u);
    unit_write(unit, line);
    unit_flush(unit);
}

void tell_user(int box, const std::string& line) {
    write_line_now(6, line);
    // the box without the listing's leading blank
    if (!unit_is_terminal(6)) ShowMessageBox(box, std::string_view(line).substr(line.starts_with(' ') ? 1 : 0));
}

}  // namespace

void units_reset() {
    auto& t = table();
    for (auto& [n, u] : t) close_unit(u, Closing::abandon);
    t.clear();
    ensure_standard();
}

int unit_open(int unit, const UnitOpen& spec) {
    if (unit < 0 || unit > 999) return IOS_BAD_UNIT;
    ensure_standard();
    const std::string status = upper(spec.status);
    const std::string form = upper(spec.form);
    const std::string access = upper(spec.access);
    const std::string action = upper(spec.action);
    std::string position = upper(spec.position);
    if (access == "APPEND") position = "APPEND";
    if (status != "OLD" && status != "NEW" && status != "UNKNOWN" && status != "SCRATCH" && status != "REPLACE")
        return IOS_KEYWORD;
    if (form != "FORMATTED" && form != "UNFORMATTED" && form != "BINARY") return IOS_KEYWORD;
    if (access != "SEQUENTIAL" && access != "DIRECT" && access != "APPEND") return IOS_KEYWORD;
    if (action != "READ" && action != "WRITE" && action != "READWRITE") return IOS_KEYWORD;
    if (access == "DIRECT" && spec.recl <= 0) return IOS_KEYWORD;
    std::string name = spec.file;
    while (!name.empty() && (name.back() == ' ' || name.back() == '\0')) name.pop_back();
    if (status != "SCRATCH" && name.empty()) return IOS_NAME_ERROR;
    // A file to read is found regardless of letter case where its name as written finds none; a file
    // written is the one named, never another whose name differs in case (it would be overwritten).
    if ((status == "OLD" || status == "UNKNOWN") && action == "READ") {
        const NameLookup found = look_up_name(name);
        if (!found.several.empty()) {
            tell_user(MB_ERROR, " " + several_files_text(name, found.several));
            return IOS_NOT_FOUND;
        }
        name = found.path;
    }

    Unit* old = find(unit);
    if (old && !old->standard && status != "SCRATCH" && same_file(old->fp, name)) return 0;
    const std::string real = status == "SCRATCH" ? std::string() : resolve(name);
    if (!real.empty()) {
        for (auto& [n, u] : table())
            if (n != unit && !u.standard && u.real_name == real) return IOS_ALREADY_OPEN;
    }

    Unit u;
    u.formatted = form == "FORMATTED";
    u.direct = access == "DIRECT";
    u.recl = spec.recl;
    u.can_read = action != "WRITE";
    u.can_write = action != "READ";
    if (status == "SCRATCH") {
        u.fp = scratch_stream();
        if (!u.fp) return iostat_from_errno(errno);
    } else {
        int flags = 0;
        if (u.can_read && u.can_write) flags = O_RDWR;
        else if (u.can_write) flags = O_WRONLY;
        else flags = O_RDONLY;
        if (status == "NEW") flags |= O_CREAT | O_EXCL;
        else if (status == "REPLACE") flags |= O_CREAT | O_TRUNC;
        else if (status == "UNKNOWN") flags |= O_CREAT;
        if (status == "REPLACE" && !u.can_write) return IOS_KEYWORD;
        // a read-only open of UNKNOWN must not create the file
        if (!u.can_write) flags &= ~O_CREAT;
        // a NUL inside the name would open the file named by its first part only
        if (name.find('\0') != std::string::npos) return IOS_NAME_ERROR;
        int fd = -1;
        if (spec.whole && u.can_write && (status == "UNKNOWN" || status == "REPLACE") && can_replace_whole(name)) {
            fd = begin_file_replacement(name, false, u.replacement);
            u.old_contents_pending = status == "UNKNOWN";
            // no scratch file for a write in place: the scratch folders are what failed, not the file
            if (fd < 0 && u.replacement.scratch_failed) {
                const int iostat = iostat_from_errno(errno);
                const FileReplacement& r = u.replacement;
                tell_user(MB_ERROR, " No scratch file can be made in the scratch folder " +
                                        (r.scratch_asked.empty() ? r.scratch_folder
                                                                 : r.scratch_asked + " nor in " + r.scratch_folder) +
                                        ": " + iostat_reason(iostat) + "; " + name + " is left as it was");
                return iostat;
            }
        } else {
            fd = ::open(name.c_str(), flags, 0666);
        }
        if (fd < 0) return iostat_from_errno(errno);
        // a folder opens for reading but is no file: every read of it would fail
        struct stat st {};
        if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
            ::close(fd);
            return iostat_from_errno(EISDIR);
        }
        const char* mode = (u.can_read && u.can_write) ? "r+b" : (u.can_write ? "wb" : "rb");
        u.fp = ::fdopen(fd, mode);
        if (!u.fp) {
            int e = errno;
            ::close(fd);
            abandon_file_replacement(u.replacement);
            return iostat_from_errno(e);
        }
        u.name = name;
        u.real_name = resolve(name);
    }
    if (u.replacement.in_place && unit != 6) {
        // the user should know that a run that fails in the write leaves the file incomplete
        write_line_now(6, " Note: no temporary file can be made beside " + u.replacement.target +
                              ": it is written in place when complete");
    }
    if (position == "APPEND") {
        if (const int s = bring_old_contents(u); s != 0) {
            close_unit(u, Closing::abandon);
            return s;
        }
        std::fseek(u.fp, 0, SEEK_END);
        u.truncated = true;
    } else {
        std::fseek(u.fp, 0, SEEK_SET);
        u.truncated = false;
    }
    u.offset = std::ftell(u.fp);
    if (old) close_unit(*old, Closing::keep);
    table()[unit] = std::move(u);
    return 0;
}

int unit_close(int unit, std::string_view status) {
    Unit* u = find(unit);
    if (!u) return 0;
    const std::string how = upper(status);
    const int written =
        close_unit(*u, how == "DELETE" ? Closing::remove : how == "ABANDON" ? Closing::abandon : Closing::keep);
    table().erase(unit);
    if (unit == 5 || unit == 6) ensure_standard();
    return written;
}

std::vector<UnitFailure> unit_close_all() {
    std::vector<UnitFailure> failures;
    auto& t = table();
    for (auto& [n, u] : t) {
        const std::string name = u.name;
        if (const int s = close_unit(u, Closing::abandon); s != 0) failures.push_back({n, name, s});
    }
    t.clear();
    std::fflush(stdout);
    std::fflush(stderr);
    return failures;
}

int unit_flush(int unit) {
    Unit* u = find(unit);
    if (!u || !u->fp) return IOS_NOT_OPEN;
    if (std::fflush(u->fp) != 0) note_write_error(*u, errno);
    return u->write_error;
}

int unit_write_error(int unit) {
    Unit* u = find(unit);
    return u ? u->write_error : 0;
}

void unit_flush_all() {
    for (auto& [n, u] : table())
        if (u.fp) std::fflush(u.fp);
}

bool unit_is_open(int unit) { return find(unit) != nullptr; }

std::string unit_file_name(int unit) {
    Unit* u = find(unit);
    return u ? u->name : std::string();
}

std::string unit_file_leaf(int unit) {
    std::string file = unit_file_name(unit);
    while (!file.empty() && file.back() == ' ') file.pop_back();
    const std::size_t slash = file.rfind('/');
    return slash == std::string::npos ? file : file.substr(slash + 1);
}

namespace {

// The number of the line of the unit's file that begins at or holds `position` (1 + the line ends
// before it); 0 for a unit not on a regular file.
long line_number_at(Unit& u, long position) {
    if (u.standard || u.direct || !u.fp) return 0;
    if (u.last == LastOp::write) std::fflush(u.fp);
    const int fd = ::fileno(u.fp);
    struct stat st {};
    if (position < 0 || fd < 0 || ::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) return 0;
    // counted from the file itself, which the stream's own position does not move
    long line = 1;
    char block[4096];
    for (long at = 0; at < position;) {
        const ssize_t n = ::pread(fd, block, static_cast<std::size_t>(std::min<long>(position - at, sizeof block)), at);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return 0;
        for (ssize_t k = 0; k < n; ++k) line += block[k] == '\n' ? 1 : 0;
        at += n;
    }
    return line;
}

}  // namespace

long unit_line_at(int unit) {
    Unit* u = find(unit);
    if (!u || u->standard || u->direct || !u->fp) return 0;
    return line_number_at(*u, where(*u));
}

long unit_line_read(int unit) {
    Unit* u = find(unit);
    if (!u || u->last != LastOp::read || u->starts.empty()) return 0;
    return line_number_at(*u, u->starts.back());
}

int unit_of_file(std::string_view file) {
    const std::string name = file_name_of(file);
    if (name.empty()) return -1;
    std::string real = resolve(case_blind_path(name));
    for (auto& [n, u] : table())
        if (!u.standard && u.real_name == real) return n;
    return -1;
}

bool file_exists(std::string_view file) {
    const std::string name = file_name_of(file);
    return !name.empty() && path_exists(case_blind_path(name));
}

bool file_exists_as_written(std::string_view file) {
    const std::string name = file_name_of(file);
    return path_exists(name);
}

std::string several_files_named(std::string_view file) {
    const std::string name = file_name_of(file);
    const NameLookup found = look_up_name(name);
    return found.several.empty() ? std::string() : several_files_text(name, found.several);
}

int unit_recl(int unit) {
    Unit* u = find(unit);
    return u ? u->recl : 0;
}

bool unit_is_regular_file(int unit) {
    Unit* u = find(unit);
    struct stat st {};
    return u && u->fp && !u->standard && ::fstat(::fileno(u->fp), &st) == 0 && S_ISREG(st.st_mode);
}

bool unit_is_terminal(int unit) {
    Unit* u = find(unit);
    return u && u->standard;
}

namespace {

int prepare_write(Unit& u) {
    if (!u.can_write) return IOS_READONLY;
    if (u.old_contents_pending) {
        // a write at the start cuts all the old contents: they are not needed
        if (!u.truncated && where(u) == 0) u.old_contents_pending = false;
        else if (const int s = bring_old_contents(u)) return s;
    }
    u.after_end = false;
    switch_to(u, LastOp::write);
    if (!u.standard && !u.truncated) {
        // a sequential write makes the record written the last one of the file (of a regular file: a
        // device or a pipe has no end to cut)
        long pos = where(u);
        std::fflush(u.fp);
        struct stat st {};
        if (pos >= 0 && ::fstat(::fileno(u.fp), &st) == 0 && S_ISREG(st.st_mode) &&
            ::ftruncate(::fileno(u.fp), pos) != 0)
            return note_write_error(u, errno);
        u.truncated = true;
    }
    if (!u.standard) remember_start(u, where(u));
    return 0;
}

}  // namespace

int unit_write(int unit, std::string_view record) {
    Unit* u = find(unit);
    if (!u) return IOS_NOT_OPEN;
    if (u->direct) return 31;
    if (!u->partial) {
        if (int s = prepare_write(*u)) return s;
    }
    u->partial = false;
    const bool written =
        std::fwrite(record.data(), 1, record.size(), u->fp) == record.size() && std::fputc('\n', u->fp) != EOF;
    advance(*u, written, static_cast<long>(record.size()) + 1);
    if (!written) return note_write_error(*u, errno);
    if (u->standard && std::fflush(u->fp) != 0) return note_write_error(*u, errno);
    return 0;
}

int unit_write_partial(int unit, std::string_view text) {
    Unit* u = find(unit);
    if (!u) return IOS_NOT_OPEN;
    if (u->direct) return 31;
    if (!u->partial) {
        if (int s = prepare_write(*u)) return s;
    }
    u->partial = true;
    const bool written = std::fwrite(text.data(), 1, text.size(), u->fp) == text.size();
    advance(*u, written, static_cast<long>(text.size()));
    if (!written) return note_write_error(*u, errno);
    if (std::fflush(u->fp) != 0) return note_write_error(*u, errno);
    return 0;
}

namespace {

// unit_read and unit_read_padded: padded passes over blanks beyond the longest record.
int read_record(int unit, std::string& record, bool padded) {
    Unit* u = find(unit);
    if (!u) return IOS_NOT_OPEN;
    if (!u->can_read) return IOS_READ_DENIED;
    if (u->direct) return 31;
    if (const int s = bring_old_contents(*u)) return s;
    if (!u->standard) end_partial(*u);
    switch_to(*u, LastOp::read);
    long start = u->standard ? 0 : where(*u);
    record.clear();
    int c;
    bool any = false;
    long passed = 0;
    while ((c = std::fgetc(u->fp)) != EOF) {
        any = true;
        ++passed;
        if (c == '\n') break;
        // no file of the program holds a longer record: a file without line ends (a device, say)
        // would otherwise be read for ever into memory
        // the carriage return of a CRLF line end is no character of the record: a longest line
        // written on Windows was refused as one character too long
        const bool line_end_next = c == '\r' && record.size() == IOS_LONGEST_RECORD;
        if (record.size() >= IOS_LONGEST_RECORD && !line_end_next) {
            // the blank rest of a padded line is read and dropped, however long it runs
            if (padded && (c == ' ' || c == '\r')) continue;
            std::ungetc(c, u->fp);
            advance(*u, true, passed - 1);
            u->after_end = false;
            // a carriage return taken as a line end that did not come (one alone, not before the line
            // feed) is no character of the record handed back either
            if (record.size() > IOS_LONGEST_RECORD) record.resize(IOS_LONGEST_RECORD);
            return IOS_RECORD_LENGTH;
        }
        record += static_cast<char>(c);
    }
    advance(*u, !std::ferror(u->fp), passed);
    if (!any) {
        if (std::ferror(u->fp)) {
            std::clearerr(u->fp);
            return 39;
        }
        std::clearerr(u->fp);
        u->after_end = true;
        return IOS_EOF;
    }
    u->after_end = false;
    if (!record.empty() && record.back() == '\r') record.pop_back();
    if (!u->standard) remember_start(*u, start);
    return 0;
}

}  // namespace

int unit_read(int unit, std::string& record) { return read_record(unit, record, false); }

int unit_read_padded(int unit, std::string& record) { return read_record(unit, record, true); }

int unit_skip_record(int unit) {
    Unit* u = find(unit);
    if (!u) return IOS_NOT_OPEN;
    if (!u->can_read) return IOS_READ_DENIED;
    if (u->direct) return 31;
    switch_to(*u, LastOp::read);
    long passed = 0;
    int c;
    while ((c = std::fgetc(u->fp)) != EOF) {
        if (passed == IOS_LONGEST_SKIP) {
            std::ungetc(c, u->fp);
            advance(*u, true, passed);
            return IOS_RECORD_LENGTH;
        }
        ++passed;
        if (c == '\n') break;
    }
    advance(*u, !std::ferror(u->fp), passed);
    if (std::ferror(u->fp)) {
        std::clearerr(u->fp);
        return 39;
    }
    return 0;
}

int unit_read_fixed(int unit, std::string& buffer, std::size_t length) {
    int s = unit_read(unit, buffer);
    if (s != 0) {
        buffer.assign(length, ' ');
        return s;
    }
    buffer.resize(length, ' ');
    return 0;
}

int unit_rewind(int unit) {
    Unit* u = find(unit);
    if (!u) return 0;
    if (u->standard) return 0;
    end_partial(*u);
    std::fflush(u->fp);
    std::fseek(u->fp, 0, SEEK_SET);
    u->offset = 0;
    u->last = LastOp::none;
    u->truncated = false;
    u->after_end = false;
    u->starts.clear();
    return 0;
}

int unit_backspace(int unit) {
    Unit* u = find(unit);
    if (!u) return IOS_NOT_OPEN;
    if (u->standard || u->direct) return IOS_BACKSPACE;
    end_partial(*u);
    std::fflush(u->fp);
    if (u->after_end) {
        // after the end of the file was read, backspace steps back over the end only: the next
        // write appends and the last record stays
        u->after_end = false;
        u->last = LastOp::none;
        return 0;
    }
    long target = 0;
    if (!u->starts.empty()) {
        target = u->starts.back();
        u->starts.pop_back();
    } else {
        // no record passed since the unit was positioned, or more than are kept: find the start of the
        // record before in the file
        const long pos = where(*u);
        if (pos <= 0) return 0;  // at the start: backspace does nothing
        if (!u->formatted) {
            // an unformatted record ends with its length marker
            unsigned char m[4];
            if (pos < 8 || std::fseek(u->fp, pos - 4, SEEK_SET) != 0 || std::fread(m, 1, 4, u->fp) != 4) {
                u->offset = -1;
                return IOS_UNFORMATTED;
            }
            std::uint32_t n = 0;
            for (int i = 0; i < 4; ++i) n |= static_cast<std::uint32_t>(m[i]) << (8 * i);
            target = pos - 8 - static_cast<long>(n);
            if (target < 0) {
                std::fseek(u->fp, pos, SEEK_SET);
                return IOS_UNFORMATTED;
            }
        } else {
            long p = pos - 1;
            // skip the line end of the previous record
            while (p > 0) {
                std::fseek(u->fp, p - 1, SEEK_SET);
                if (std::fgetc(u->fp) == '\n') break;
                --p;
            }
            target = p;
        }
    }
    std::fseek(u->fp, target, SEEK_SET);
    u->offset = target;
    u->last = LastOp::none;
    u->truncated = false;
    return 0;
}

int unit_endfile(int unit) {
    Unit* u = find(unit);
    if (!u) return IOS_NOT_OPEN;
    if (u->standard) return 0;
    if (!u->can_write) return IOS_READONLY;
    end_partial(*u);
    std::fflush(u->fp);
    long pos = where(*u);
    if (pos == 0) u->old_contents_pending = false;  // nothing of them stays
    else if (const int s = bring_old_contents(*u)) return s;
    if (pos >= 0 && ::ftruncate(::fileno(u->fp), pos) != 0) return 33;
    u->truncated = true;
    return 0;
}

int unit_read_list(int unit, std::span<double> values, int& count) {
    ListRead st;
    std::string rec;
    while (static_cast<std::size_t>(st.count) < values.size() && !st.ended) {
        int s = unit_read(unit, rec);
        if (s != 0) {
            count = st.count;
            return s;
        }
        s = list_read(rec, values.subspan(0), st);
        if (s != 0) {
            count = st.count;
            return s;
        }
    }
    count = st.count;
    return 0;
}

int unit_write_direct(int unit, int record_number, std::string_view data) {
    Unit* u = find(unit);
    if (!u) return IOS_NOT_OPEN;
    if (!u->direct) return 31;
    if (!u->can_write) return IOS_READONLY;
    if (record_number < 1) return IOS_RECORD_RANGE;
    if (const int s = bring_old_contents(*u)) return s;
    if (static_cast<int>(data.size()) > u->recl) return IOS_OVERFLOW;
    // formatted records end with a line end, so the file stays readable as text
    long size = u->recl + (u->formatted ? 1 : 0);
    switch_to(*u, LastOp::write);
    if (std::fseek(u->fp, static_cast<long>(record_number - 1) * size, SEEK_SET) != 0) return IOS_RECORD_RANGE;
    std::string rec(data);
    rec.resize(static_cast<std::size_t>(u->recl), u->formatted ? ' ' : '\0');
    if (u->formatted) rec += '\n';
    u->offset = -1;
    if (std::fwrite(rec.data(), 1, rec.size(), u->fp) != rec.size()) return iostat_from_errno(errno);
    u->last = LastOp::none;
    return 0;
}

int unit_read_direct(int unit, int record_number, std::string& data) {
    Unit* u = find(unit);
    if (!u) return IOS_NOT_OPEN;
    if (!u->direct) return 31;
    if (!u->can_read) return IOS_READ_DENIED;
    if (record_number < 1) return IOS_RECORD_RANGE;
    if (const int s = bring_old_contents(*u)) return s;
    long size = u->recl + (u->formatted ? 1 : 0);
    std::fflush(u->fp);
    if (std::fseek(u->fp, static_cast<long>(record_number - 1) * size, SEEK_SET) != 0) return IOS_NO_RECORD;
    u->offset = -1;
    data.assign(static_cast<std::size_t>(u->recl), '\0');
    std::size_t got = std::fread(data.data(), 1, data.size(), u->fp);
    u->last = LastOp::none;
    if (got != data.size()) {
        std::clearerr(u->fp);
        data.clear();
        return IOS_NO_RECORD;
    }
    return 0;
}

int unit_write_unformatted(int unit, std::span<const std::byte> data) {
    Unit* u = find(unit);
    if (!u) return IOS_NOT_OPEN;
    if (u->formatted || u->direct) return 31;
    if (data.size() > 0x7fffffffu) return IOS_OVERFLOW;
    if (int s = prepare_write(*u)) return s;
    unsigned char m[4];
    auto n = static_cast<std::uint32_t>(data.size());
    for (int i = 0; i < 4; ++i) m[i] = static_cast<unsigned char>((n >> (8 * i)) & 0xff);
    const bool written = std::fwrite(m, 1, 4, u->fp) == 4 &&
                         std::fwrite(data.data(), 1, data.size(), u->fp) == data.size() &&
                         std::fwrite(m, 1, 4, u->fp) == 4;
    advance(*u, written, static_cast<long>(data.size()) + 8);
    if (!written) return iostat_from_errno(errno);
    return 0;
}

int unit_read_unformatted(int unit, std::vector<std::byte>& data) {
    Unit* u = find(unit);
    if (!u) return IOS_NOT_OPEN;
    if (u->formatted || u->direct) return 31;
    if (!u->can_read) return IOS_READ_DENIED;
    if (const int s = bring_old_contents(*u)) return s;
    switch_to(*u, LastOp::read);
    long start = where(*u);
    u->offset = -1;  // asked of the stream again after the record's checks moved it
    unsigned char m[4];
    std::size_t got = std::fread(m, 1, 4, u->fp);
    if (got == 0) {
        std::clearerr(u->fp);
        return IOS_EOF;
    }
    if (got != 4) return IOS_UNFORMATTED;
    std::uint32_t n = 0;
    for (int i = 0; i < 4; ++i) n |= static_cast<std::uint32_t>(m[i]) << (8 * i);
    // the length marker comes from the file: check it against what is left before allocating
    long here = std::ftell(u->fp);
    std::fseek(u->fp, 0, SEEK_END);
    long end = std::ftell(u->fp);
    std::fseek(u->fp, here, SEEK_SET);
    if (static_cast<long>(n) + 4 > end - here) return IOS_UNFORMATTED;
    data.resize(n);
    if (std::fread(data.data(), 1, n, u->fp) != n) return IOS_UNFORMATTED;
    unsigned char t[4];
    if (std::fread(t, 1, 4, u->fp) != 4 || std::memcmp(m, t, 4) != 0) return IOS_UNFORMATTED;
    remember_start(*u, start);
    return 0;
}

}  // namespace pelhor

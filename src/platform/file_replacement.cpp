#include "platform/file_replacement.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/system.h"

namespace pelhor {

namespace {

// The file a name stands for: a link followed to its end (a dangling link names nothing to replace).
bool followed(const std::string& path, std::string& target) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) {
        target = path;
        return errno == ENOENT;
    }
    if (!S_ISLNK(st.st_mode)) {
        target = path;
        return true;
    }
    char buf[PATH_MAX];
    if (!::realpath(path.c_str(), buf)) return false;
    target = buf;
    return true;
}

// Permissions of a new file: 0666 less the umask.
mode_t new_file_mode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

bool copy_all(int from, int to) {
    char buf[65536];
    for (;;) {
        const ssize_t n = ::read(from, buf, sizeof buf);
        if (n == 0) return true;
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        for (ssize_t done = 0; done < n;) {
            const ssize_t w = ::write(to, buf + done, static_cast<std::size_t>(n - done));
            if (w < 0) {
                if (errno == EINTR) continue;
                return false;
            }
            done += w;
        }
    }
}

// Forces the folder entry of a rename to the disk (best effort: not every file system can).
void sync_folder(const std::string& file) {
    const std::size_t slash = file.find_last_of('/');
    const std::string folder = slash == std::string::npos ? std::string(".") : file.substr(0, slash == 0 ? 1 : slash);
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// The temporary files being written, where a signal handler can read them: a fixed table of names,
// each slot marked in use only once its name is complete.
constexpr int pending_slots = 32;
char pending_names[pending_slots][PATH_MAX];
volatile std::sig_atomic_t pending_used[pending_slots];
// The signals whose default action ends the run and that can be caught or held: kill's, Ctrl-C's, a
// closed terminal's, Ctrl-\'s, a reader gone from a pipe (`pelhor | head`), a CPU-time or file-size
// limit (ulimit -t, -f), the timers, the users' own, and (with the real-time signals, below) the rest.
// SIGKILL and SIGSTOP cannot be caught; a fault of the program itself (SIGSEGV, SIGBUS, SIGFPE, SIGILL,
// SIGABRT, SIGTRAP, SIGSYS) is no request to end and is not held: held, it would come again at once.
constexpr int ended_by[] = {SIGTERM, SIGINT,   SIGHUP,  SIGQUIT, SIGPIPE, SIGXCPU, SIGXFSZ,
                            SIGALRM, SIGVTALRM, SIGPROF, SIGUSR1, SIGUSR2,
#ifdef SIGPOLL
                            SIGPOLL,
#endif
#ifdef SIGPWR
                            SIGPWR,
#endif
#ifdef SIGSTKFLT
                            SIGSTKFLT,
#endif
};

// The signals above and the real-time ones (whose default action ends the run as well).
sigset_t end_signal_set() {
    sigset_t set {};
    ::sigemptyset(&set);
    for (const int sig : ended_by) ::sigaddset(&set, sig);
    for (int sig = SIGRTMIN; sig <= SIGRTMAX; ++sig) ::sigaddset(&set, sig);
    return set;
}

// Removes the temporary files and ends the run by the signal as it would have ended without us.
// Only async-signal-safe calls.
extern "C" void remove_pending_and_end(int signal_number) {
    for (int i = 0; i < pending_slots; ++i)
        if (pending_used[i]) ::unlink(pending_names[i]);
    struct sigaction dfl {};
    dfl.sa_handler = SIG_DFL;
    ::sigemptyset(&dfl.sa_mask);
    ::sigaction(signal_number, &dfl, nullptr);
    ::raise(signal_number);
}

// The handler is set once, and only for signals that would end the run anyway (one ignored, as under
// nohup, or handled elsewhere stays so).
void watch_end_signals() {
    static bool watching = false;
    if (watching) return;
    watching = true;
    const sigset_t ends = end_signal_set();
    for (int sig = 1; sig < NSIG; ++sig) {
        if (::sigismember(&ends, sig) != 1) continue;
        struct sigaction old {};
        if (::sigaction(sig, nullptr, &old) != 0 || old.sa_handler != SIG_DFL) continue;
        struct sigaction act {};
        act.sa_handler = remove_pending_and_end;
        act.sa_mask = ends;
        ::sigaction(sig, &act, nullptr);
    }
}

// Enters a temporary name in the table (a name that does not fit, or a full table, is simply not
// removed at a signal).
void note_pending(const std::string& name) {
    if (name.size() >= PATH_MAX) return;
    for (int i = 0; i < pending_slots; ++i) {
        if (pending_used[i]) continue;
        std::memcpy(pending_names[i], name.c_str(), name.size() + 1);
        std::atomic_signal_fence(std::memory_order_seq_cst);
        pending_used[i] = 1;
        return;
    }
}

void forget_pending(const std::string& name) {
    for (int i = 0; i < pending_slots; ++i) {
        if (pending_used[i] && name == pending_names[i]) {
            pending_used[i] = 0;
            std::atomic_signal_fence(std::memory_order_seq_cst);
            return;
        }
    }
}

// An unnamed scratch file for contents written in place at the commit: nothing is left behind
// whenever the run ends. It lies in the folder of TMPDIR, or in the system's temporary folder where
// TMPDIR names none that can take a file (missing, no folder, not writable): the file written in place
// does not depend on it. The folder and the name are kept for the messages of a failed write.
int scratch_descriptor(FileReplacement& r) {
    const char* dir = std::getenv("TMPDIR");
    const std::string asked = dir && *dir ? dir : system_temporary_folder();
    const int fd = make_unnamed_scratch_file(asked, "pelhorXXXXXX", r.scratch);
    const int err = errno;
    r.scratch_folder = r.scratch.substr(0, r.scratch.size() - std::string_view("/pelhorXXXXXX").size());
    r.scratch_asked = asked != r.scratch_folder ? asked : std::string();
    r.scratch_failed = fd < 0;
    errno = err;
    return fd;
}

// Takes the lock of the file open on `fd`: at once when it is free, else after the notice (once)
// when another process holds it. A file system that keeps no locks is written as before.
void take_lock(int fd, const std::string& file, LockWaitNotice notice, bool& noticed) {
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0 || errno != EWOULDBLOCK) return;
    if (notice && !noticed) notice(file);
    noticed = true;
    while (::flock(fd, LOCK_EX) != 0 && errno == EINTR) {
    }
}

bool same_file(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// Opens the target (with `flags`) and takes its lock, unless `locked` is a descriptor of the same file
// that holds it already (a second lock of it would wait for this run itself). Another run, or any
// program, may have renamed a new file over the target while this one waited: the file now under the
// name is the one to read or write, so it is opened and locked in turn. Returns the descriptor, or -1
// with errno set (ENOENT: there is no file).
int lock_target(const std::string& target, int flags, LockWaitNotice notice, int locked = -1) {
    bool noticed = false;
    for (;;) {
        const int fd = ::open(target.c_str(), flags | O_CLOEXEC);
        if (fd < 0) return -1;
        struct stat opened {}, held {}, named {};
        const bool ours = locked >= 0 && ::fstat(fd, &opened) == 0 && ::fstat(locked, &held) == 0 &&
                          same_file(opened, held);
        if (!ours) take_lock(fd, target, notice, noticed);
        if (::fstat(fd, &opened) != 0 || ::stat(target.c_str(), &named) != 0) {
            // the file removed meanwhile (ENOENT): there is nothing to add to or to write over
            const int err = errno;
            ::close(fd);
            errno = err;
            return -1;
        }
        if (same_file(opened, named)) return fd;
        ::close(fd);
    }
}

void let_lock_go(FileReplacement& r) {
    if (r.lock >= 0) ::close(r.lock);
    r.lock = -1;
}

// The signals that end a run held while a file is between its old and its new contents (or a
// temporary file between its creation and its entry in the table); one that comes meanwhile acts when
// they are let through again.
class EndSignalsHeld {
public:
    EndSignalsHeld() {
        const sigset_t ends = end_signal_set();
        ::sigprocmask(SIG_BLOCK, &ends, &before_);
    }
    ~EndSignalsHeld() {
        const int err = errno;
        ::sigprocmask(SIG_SETMASK, &before_, nullptr);
        errno = err;
    }
    EndSignalsHeld(const EndSignalsHeld&) = delete;
    EndSignalsHeld& operator=(const EndSignalsHeld&) = delete;

private:
    sigset_t before_ {};
};

// Writes the complete contents over the target and forces them to the disk. Returns 0 or the
// system's error number.
int write_in_place(const FileReplacement& r, LockWaitNotice notice) {
    // opened without truncation: nothing of the old file is lost before the lock is held. Another run
    // writing the same file in place waits here until that one is done (they mixed their contents
    // otherwise); a file added to holds the lock already, since its old contents were read. The file
    // written is the one under the name once the lock is held: the file opened before a wait may have
    // been renamed away meanwhile (by a run adding to it, or by mv), and what went into it was lost.
    const int out = lock_target(r.target, O_WRONLY, notice, r.lock);
    if (out < 0) return errno;
    int err = 0;
    {
        // a run stopped while the file was cut left it empty or half written
        const EndSignalsHeld held;
        if (::ftruncate(out, 0) != 0 || ::lseek(r.descriptor, 0, SEEK_SET) < 0 || !copy_all(r.descriptor, out))
            err = errno != 0 ? errno : EIO;
        if (err == 0 && ::fsync(out) != 0 && errno != EINVAL) err = errno;
        // the close lets the lock taken here go
        if (::close(out) != 0 && err == 0 && errno != EINTR) err = errno;
    }
    return err;
}

// True when a file of another owner in a folder with the sticky bit may not be renamed over by us.
bool sticky_keeps(const std::string& folder, const struct stat& old) {
    struct stat dir {};
    if (::stat(folder.empty() ? "." : folder.c_str(), &dir) != 0 || !(dir.st_mode & S_ISVTX)) return false;
    const uid_t me = ::geteuid();
    return me != 0 && old.st_uid != me && dir.st_uid != me;
}

// Gives the temporary file the old file's owner (the superuser only) or at least its group; false
// when the group cannot be kept.
bool keep_owner(int fd, const struct stat& old) {
    if (::fchown(fd, old.st_uid, old.st_gid) == 0) return true;
    if (::fchown(fd, static_cast<uid_t>(-1), old.st_gid) == 0) return true;
    struct stat st {};
    return ::fstat(fd, &st) == 0 && st.st_gid == old.st_gid;
}

}  // namespace

bool can_replace_whole(std::string_view path) {
    std::string target;
    if (path.empty() || !followed(std::string(path), target)) return false;
    struct stat st {};
    if (::stat(target.c_str(), &st) != 0) return errno == ENOENT;
    return S_ISREG(st.st_mode);
}

int begin_file_replacement(std::string_view path, bool keep_contents, FileReplacement& r) {
    r = FileReplacement{};
    std::string target;
    if (path.empty() || !followed(std::string(path), target)) {
        if (errno == 0) errno = ENOENT;
        return -1;
    }
    struct stat old {};
    const bool exists = ::stat(target.c_str(), &old) == 0;
    if (!exists && errno != ENOENT) return -1;
    if (exists && !S_ISREG(old.st_mode)) {
        errno = S_ISDIR(old.st_mode) ? EISDIR : EINVAL;
        return -1;
    }
    // a file that may not be written is not replaced behind its owner's back either
    if (exists && ::access(target.c_str(), W_OK) != 0) return -1;

    // ".<name>.XXXXXX" beside the target (the name shortened so that it fits in a folder entry)
    const std::size_t slash = target.find_last_of('/');
    const std::string folder = slash == std::string::npos ? std::string() : target.substr(0, slash + 1);
    const std::string leaf = slash == std::string::npos ? target : target.substr(slash + 1);
    std::string temp = folder + "." + leaf.substr(0, 200) + ".XXXXXX";
    bool in_place = exists && sticky_keeps(folder, old);
    int fd = -1;
    if (!in_place) {
        // no signal between the file's creation and its entry in the table
        watch_end_signals();
        {
            const EndSignalsHeld held;
            fd = ::mkostemp(temp.data(), O_CLOEXEC);
            if (fd >= 0) note_pending(temp);
        }
        // a file the user may write in a folder the user may not: written in place, as always
        if (fd < 0 && !(exists && (errno == EACCES || errno == EPERM))) return -1;
        if (fd >= 0 && exists && !keep_owner(fd, old)) {
            ::close(fd);
            ::unlink(temp.c_str());
            forget_pending(temp);
            fd = -1;
        }
        in_place = fd < 0;
    }
    if (in_place) {
        temp.clear();
        fd = scratch_descriptor(r);
        if (fd < 0) return -1;
    }
    auto fail = [&](int err) {
        ::close(fd);
        if (!temp.empty()) {
            ::unlink(temp.c_str());
            forget_pending(temp);
        }
        errno = err;
        return -1;
    };
    // the mode after the owner: a change of owner clears the set-id bits
    if (!in_place && ::fchmod(fd, exists ? (old.st_mode & 07777) : new_file_mode()) != 0) return fail(errno);
    r.target = target;
    r.temporary = temp;
    r.descriptor = fd;
    r.in_place = in_place;
    r.pending = true;
    if (exists && keep_contents) {
        if (const int err = copy_old_contents(r); err != 0) {
            let_lock_go(r);
            r = FileReplacement{};
            return fail(err);
        }
    }
    return fd;
}

int copy_old_contents(FileReplacement& r, LockWaitNotice notice) {
    // the lock stays until the new contents are in place: a second run adding to the file meanwhile
    // would add to the old contents, and one of the two additions would be lost
    if (r.lock < 0) {
        r.lock = lock_target(r.target, O_RDONLY, notice);
        if (r.lock < 0) return errno == ENOENT ? 0 : errno;
    }
    if (::lseek(r.lock, 0, SEEK_SET) < 0) return errno;
    const bool copied = copy_all(r.lock, r.descriptor);
    if (!copied) return errno != 0 ? errno : EIO;
    if (::lseek(r.descriptor, 0, SEEK_SET) < 0) return errno;
    return 0;
}

int commit_file_replacement(FileReplacement& r, LockWaitNotice notice) {
    if (!r.pending) return 0;
    r.pending = false;
    // the contents are complete: only now is the old file cut and written anew
    if (r.in_place) {
        const int err = write_in_place(r, notice);
        let_lock_go(r);
        return err;
    }
    int err = 0;
    if (r.descriptor >= 0 && ::fsync(r.descriptor) != 0) err = errno;
    if (err == 0 && ::rename(r.temporary.c_str(), r.target.c_str()) != 0) err = errno;
    if (err != 0) {
        ::unlink(r.temporary.c_str());
    } else {
        sync_folder(r.target);
    }
    forget_pending(r.temporary);
    r.temporary.clear();
    // after the rename: a run waiting for the lock finds the new file under the name
    let_lock_go(r);
    return err;
}

void abandon_file_replacement(FileReplacement& r) {
    if (!r.temporary.empty()) {
        ::unlink(r.temporary.c_str());
        forget_pending(r.temporary);
    }
    r.temporary.clear();
    r.pending = false;
    let_lock_go(r);
}

}  // namespace pelhor

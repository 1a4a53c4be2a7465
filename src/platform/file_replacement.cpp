#include "platform/file_replacement.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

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
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) return -1;
    auto fail = [&](int err) {
        ::close(fd);
        ::unlink(temp.c_str());
        errno = err;
        return -1;
    };
    if (::fchmod(fd, exists ? (old.st_mode & 07777) : new_file_mode()) != 0) return fail(errno);
    if (exists) {
        // the owner of the old file keeps it where the system allows (a run as the superuser)
        if (::fchown(fd, old.st_uid, old.st_gid) != 0) errno = 0;
        if (keep_contents) {
            const int in = ::open(target.c_str(), O_RDONLY | O_CLOEXEC);
            if (in < 0) return fail(errno);
            const bool copied = copy_all(in, fd);
            const int err = errno;
            ::close(in);
            if (!copied) return fail(err);
            if (::lseek(fd, 0, SEEK_SET) < 0) return fail(errno);
        }
    }
    r.target = target;
    r.temporary = temp;
    r.descriptor = fd;
    return fd;
}

int commit_file_replacement(FileReplacement& r) {
    if (r.temporary.empty()) return 0;
    int err = 0;
    if (r.descriptor >= 0 && ::fsync(r.descriptor) != 0) err = errno;
    if (err == 0 && ::rename(r.temporary.c_str(), r.target.c_str()) != 0) err = errno;
    if (err != 0) {
        ::unlink(r.temporary.c_str());
    } else {
        sync_folder(r.target);
    }
    r.temporary.clear();
    return err;
}

void abandon_file_replacement(FileReplacement& r) {
    if (!r.temporary.empty()) ::unlink(r.temporary.c_str());
    r.temporary.clear();
}

}  // namespace pelhor

#include "datafile/cio.h"

#include <cerrno>
#include <climits>
#include <map>
#include <string>

#include "platform/system.h"

namespace pelhor {

namespace {

// Swap flags by descriptor: a map, so that any descriptor the system hands out has its own entry.
std::map<int, int>& swap_flags() {
    static std::map<int, int> flags;
    return flags;
}

// Where each scratch file lies, by descriptor, for the message of a write that fails there.
std::map<int, std::string>& scratch_places() {
    static std::map<int, std::string> places;
    return places;
}

std::string name_of(std::string_view name, int length) {
    std::string n(name.substr(0, static_cast<std::size_t>(std::max(0, std::min<int>(length, static_cast<int>(name.size()))))));
    while (!n.empty() && n.back() == ' ') n.pop_back();
    return n;
}

void reverse_word_bytes(std::span<std::int32_t> words) {
    for (auto& w : words) {
        const auto u = static_cast<std::uint32_t>(w);
        w = static_cast<std::int32_t>((u >> 24) | ((u >> 8) & 0xff00u) | ((u << 8) & 0xff0000u) | (u << 24));
    }
}

}  // namespace

void CioOpen(int mode, int& errno_, int& fd, int& nwords, std::string_view name, int namelen) {
    errno_ = 0;
    fd = 0;
    nwords = 0;
    const std::string n = name_of(name, namelen);
    // a scratch file's folder is the user's TMPDIR, however long; where the system cannot take its
    // name the system's temporary folder serves
    if (mode != 5 && static_cast<int>(n.size()) > CIO_NAME_LENGTH) {
        fd = -1;
        return;
    }
    int d = -1;
    switch (mode) {
        case 1: d = open_stream(n, StreamOpen::create_new); break;
        case 2: d = open_stream(n, StreamOpen::existing); break;
        case 3: d = open_stream(n, StreamOpen::open_or_create); break;
        case 5: {
            // the scratch file leaves its folder at once: nobody else can open or replace it, and it
            // vanishes when closed; a folder that cannot take it (TMPDIR naming a missing one, say)
            // gives way to the system's temporary folder, as for every scratch file of the run
            const std::size_t slash = n.find_last_of('/');
            const std::string folder = slash == std::string::npos ? std::string() : n.substr(0, slash == 0 ? 1 : slash);
            std::string made;
            d = make_unnamed_scratch_file(folder, slash == std::string::npos ? n : n.substr(slash + 1), made);
            if (d >= 0) {
                const std::size_t at = made.find_last_of('/');
                const std::string in = at == std::string::npos ? std::string(".") : made.substr(0, at == 0 ? 1 : at);
                const std::string asked = folder.empty() ? std::string(".") : folder;
                std::string place = "The scratch file " + made + " in the scratch folder " + in;
                if (in != asked) place += " (the scratch folder " + asked + " could not take it)";
                scratch_places()[d] = place;
            }
            break;
        }
        case 6: d = open_stream(n, StreamOpen::read_only); break;
        default: fd = -1; return;
    }
    if (d < 0) {
        errno_ = errno;
        fd = -1;
        return;
    }
    const long long bytes = stream_length(d);
    nwords = bytes < 0 ? 0 : static_cast<int>(std::min<long long>(bytes / 4, INT_MAX));
    swap_flags().erase(d);
    if (mode != 5) scratch_places().erase(d);
    fd = d;
}

int cio_write_words(int fd, long long waddr, std::span<const std::int32_t> words, int& errno_) {
    errno_ = 0;
    if (waddr < 0 || waddr > LLONG_MAX / 8) {
        errno_ = EINVAL;
        return -1;
    }
    const long long r = write_stream_at(fd, words.data(), static_cast<long long>(words.size_bytes()), 4 * waddr);
    if (r < 0) {
        errno_ = errno;
        return -1;
    }
    return static_cast<int>(r / 4);
}

int cio_read_words(int fd, long long waddr, std::span<std::int32_t> words, int& errno_) {
    return cio_read_words(fd, waddr, words, cio_swap_flag(fd) != 0, errno_);
}

int cio_read_words(int fd, long long waddr, std::span<std::int32_t> words, bool swap, int& errno_) {
    errno_ = 0;
    if (waddr < 0 || waddr > LLONG_MAX / 8) {
        errno_ = EINVAL;
        return -1;
    }
    const long long r = read_stream_at(fd, words.data(), static_cast<long long>(words.size_bytes()), 4 * waddr);
    if (r < 0) {
        errno_ = errno;
        return -1;
    }
    // a trailing part of a word is reversed as a whole word too; it is not counted as moved
    if (swap) reverse_word_bytes(words.first(static_cast<std::size_t>((r + 3) / 4)));
    return static_cast<int>(r / 4);
}

void CioTransfer(int fd, int op, long long waddr, int nw, std::span<std::int32_t> buf, int& errno_, int& nmoved) {
    errno_ = 0;
    if (nw < 0 || static_cast<std::size_t>(nw) > buf.size()) {
        errno_ = EINVAL;
        nmoved = -1;
        return;
    }
    const auto words = buf.first(static_cast<std::size_t>(nw));
    nmoved = op == 1 ? cio_write_words(fd, waddr, words, errno_) : cio_read_words(fd, waddr, words, errno_);
}

void CioCommit(int fd, int& errno_, int& status) {
    errno_ = 0;
    status = commit_stream(fd);
    if (status < 0) errno_ = errno;
}

void CioClose(int fd, int& errno_, int& status) {
    errno_ = 0;
    swap_flags().erase(fd);
    scratch_places().erase(fd);
    status = close_stream(fd);
    if (status < 0) errno_ = errno;
}

std::string cio_scratch_place(int fd) {
    const auto it = scratch_places().find(fd);
    return it == scratch_places().end() ? std::string() : it->second;
}

void CioSetSwap(int fd, int flag) {
    if (flag == 0)
        swap_flags().erase(fd);
    else
        swap_flags()[fd] = flag;
}

int cio_swap_flag(int fd) {
    const auto it = swap_flags().find(fd);
    return it == swap_flags().end() ? 0 : it->second;
}

void CioRename(std::string_view old_name, int oldlen, std::string_view new_name, int newlen, int& errno_,
               int& status) {
    errno_ = 0;
    const std::string from = name_of(old_name, oldlen), to = name_of(new_name, newlen);
    if (static_cast<int>(from.size()) > CIO_NAME_LENGTH || static_cast<int>(to.size()) > CIO_NAME_LENGTH) {
        status = -17;
        return;
    }
    if (const int e = path_access(from, false); e != 0) {
        status = e == ENOENT ? 1 : 0;
        return;
    }
    if (const int e = path_access(from, true); e != 0) {
        status = -18;
        errno_ = e;
        return;
    }
    // one rename replaces an existing new name: no moment without either file
    const bool target_exists = path_access(to, false) == 0;
    const int r = rename_file(from, to);
    if (r == 0) {
        status = 0;
        return;
    }
    errno_ = errno;
    status = target_exists ? -16 : -1;
    if (r == 1) status = 1;  // old vanished in between
}

}  // namespace pelhor

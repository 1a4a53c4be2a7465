/*
 * Queries the system for the computer name, the login name, the processor number and the kernel
 * version. The query functions pass raw strings to processor_type_of_machine and os_version_text,
 * which work from their arguments alone. The word routines then run the results through
 * text_to_words, which cuts them to the caller's span. A failed query travels on as empty text or
 * 0, and blank_if_empty turns it into one blank for the two names.
 */
#include "platform/host.h"

#include <pwd.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <string_view>
#include <vector>

#include "platform/system.h"

namespace pelhor {

std::string host_computer_name() {
    // A name cut short by gethostname may lack its NUL, so the buffer starts zeroed and its last
    // byte is held back.
    char buf[HOST_NAME_MAX + 1] = {};
    if (::gethostname(buf, sizeof buf - 1) != 0) return {};
    return buf;
}

std::string host_login_name() {
    // sysconf gives -1 when the system sets no limit; 16384 bytes are then used.
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buf(size > 0 ? static_cast<std::size_t>(size) : 16384);
    passwd pw{};
    passwd* result = nullptr;
    // A user without an entry is no error to getpwuid_r: it returns 0 and leaves result null.
    if (::getpwuid_r(::geteuid(), &pw, buf.data(), buf.size(), &result) != 0 || !result || !result->pw_name)
        return {};
    return result->pw_name;
}

int processor_type_of_machine(std::string_view m) {
    if (m == "i386") return 386;
    if (m == "i486") return 486;
    if (m == "i586" || m == "i686") return 586;
    if (m == "ia64") return 2200;
    if (m == "x86_64" || m == "amd64") return 8664;
    if (m == "aarch64" || m == "arm64") return 43620;
    if (m.substr(0, 3) == "arm") return 448;
    return 0;
}

int host_processor_type() {
    utsname u{};
    if (::uname(&u) != 0) return 0;
    return processor_type_of_machine(u.machine);
}

std::string os_version_text(std::string_view system, std::string_view release) {
    unsigned v[3] = {0, 0, 0};
    std::size_t i = 0;
    for (int part = 0; part < 3; ++part) {
        if (i >= release.size() || release[i] < '0' || release[i] > '9') break;
        unsigned long n = 0;
        while (i < release.size() && release[i] >= '0' && release[i] <= '9') {
            // Further digits are skipped once n reaches 100000000, so n stays within nine digits
            // and fits an unsigned.
            if (n < 100000000ul) n = n * 10 + static_cast<unsigned>(release[i] - '0');
            ++i;
        }
        v[part] = static_cast<unsigned>(n);
        if (i < release.size() && release[i] == '.') ++i;
        else break;
    }
    char buf[96];
    std::snprintf(buf, sizeof buf, " %u.%u [%u]", v[0], v[1], v[2]);
    return std::string(system.empty() ? std::string_view("Linux") : system) + buf;
}

std::string host_os_version() {
    utsname u{};
    if (::uname(&u) != 0) return {};
    return os_version_text(u.sysname, u.release);
}

namespace {

int blank_if_empty(const std::string& text, std::span<std::int32_t> words) {
    return text_to_words(text.empty() ? std::string(" ") : text, words);
}

}  // namespace

int GetComputerNameWords(std::span<std::int32_t> words) { return blank_if_empty(host_computer_name(), words); }
int GetCpuTypeWords(std::span<std::int32_t> words) {
    return text_to_words(std::to_string(host_processor_type()), words);
}
int GetOsVersionWords(std::span<std::int32_t> words) { return text_to_words(host_os_version(), words); }
int GetUserNameWords(std::span<std::int32_t> words) { return blank_if_empty(host_login_name(), words); }

}  // namespace pelhor

// Host facts: computer name, login name, processor type and system version.
#include "platform/host.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <fstream>
#include <string>

#include "platform/system.h"

using namespace pelhor;

namespace {
// Gives the line without its newline, or an empty string if the file cannot be read.
std::string first_line(const char* file) {
    std::ifstream f(file);
    std::string s;
    std::getline(f, s);
    return s;
}
}  // namespace

// Names outside the table, the empty one included, give 0.
TEST(Host, ProcessorTypeTable) {
    struct Case { const char* machine; int type; };
    const Case cases[] = {{"x86_64", 8664}, {"amd64", 8664}, {"i386", 386}, {"i486", 486}, {"i686", 586},
                          {"ia64", 2200}, {"aarch64", 43620}, {"armv7l", 448}, {"riscv64", 0}, {"", 0}};
    for (const auto& c : cases) EXPECT_EQ(processor_type_of_machine(c.machine), c.type) << c.machine;
}

// The leading numbers become major.minor [patch], with 0 for each one missing. A fourth number is
// dropped, and so is a suffix: 6.1.0-18-amd64 gives [0], not [18].
TEST(Host, VersionTextFromRelease) {
    struct Case { const char* release; const char* text; };
    const Case cases[] = {
        {"6.1.0-18-amd64", "Linux 6.1 [0]"},
        {"5.15.167.4-microsoft-standard-WSL2", "Linux 5.15 [167]"},
        {"6.8", "Linux 6.8 [0]"},
        {"6", "Linux 6.0 [0]"},
        {"", "Linux 0.0 [0]"},
        {"4.19.0+", "Linux 4.19 [0]"},
    };
    for (const auto& c : cases) EXPECT_EQ(os_version_text("Linux", c.release), c.text) << c.release;
    EXPECT_EQ(os_version_text("FreeBSD", "14.1-RELEASE"), "FreeBSD 14.1 [0]");
}

TEST(Host, FactsOfThisMachine) {
    // the kernel's own files are an independent source for the name and the release
    EXPECT_EQ(host_computer_name(), first_line("/proc/sys/kernel/hostname"));
    // The expected text goes through os_version_text too, so this checks where the release comes
    // from; the table test above covers the format.
    EXPECT_EQ(host_os_version(), os_version_text("Linux", first_line("/proc/sys/kernel/osrelease")));
    const std::string login = host_login_name();
    EXPECT_FALSE(login.empty());
    // Root is the one account whose name is known beforehand; for others the test only asks for a
    // non-empty name.
    if (::geteuid() == 0) {
        EXPECT_EQ(login, "root");
    }
    // Zero is allowed because it is the result for a machine name outside the table.
    EXPECT_GE(host_processor_type(), 0);
}

// Each call returns how many words it filled, and only that many are read back. This lets w be
// reused without clearing, even when a shorter text follows a longer one.
TEST(Host, FactsAsCharacterWords) {
    std::array<std::int32_t, 80> w{};
    const std::string name = host_computer_name();
    const int n = GetComputerNameWords(w);
    // An empty name is expected as one blank, and a long one is cut to the 80 words of the array.
    EXPECT_EQ(words_to_text(w, n), name.empty() ? std::string(" ") : name.substr(0, 80));
    std::array<std::int32_t, 3> small{};
    EXPECT_EQ(GetOsVersionWords(small), 3);           // at most the caller's length
    EXPECT_EQ(words_to_text(small, 3), "Lin");
    const int m = GetCpuTypeWords(w);
    EXPECT_EQ(words_to_text(w, m), std::to_string(host_processor_type()));
    const int u = GetUserNameWords(w);
    EXPECT_EQ(words_to_text(w, u), host_login_name());
}

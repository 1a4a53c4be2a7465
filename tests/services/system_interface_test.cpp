// Environment, process id and profile lookups as fixed-length texts.
#include "services/system_interface.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/profile.h"
#include "services/text.h"

using namespace pelhor;
namespace fs = std::filesystem;

// Checks that each text lookup fills the caller's string to the length it already has, cutting or
// blank-padding the value, and gives all blanks when nothing is found. The strings therefore start
// at a chosen size, filled with question marks that must not survive. Both tests change the
// environment of the whole process.
TEST(SystemInterface, EnvironmentValuesAsFields) {
    ::setenv("PELHOR_FIELD_TEST", "/scratch/run", 1);
    std::string v(20, '?');
    ENVVAL("PELHOR_FIELD_TEST   ", v);                  // the name's trailing blanks do not count
    EXPECT_EQ(v, fixed("/scratch/run", 20));
    std::string shorter(4, '?');
    ENVVAL("PELHOR_FIELD_TEST", shorter);
    EXPECT_EQ(shorter, "/scr");
    ::unsetenv("PELHOR_FIELD_TEST");
    ENVVAL("PELHOR_FIELD_TEST", v);
    EXPECT_EQ(v, std::string(20, ' '));
    ENVVAL(std::string(256, 'N'), v);                  // a name longer than 255 characters
    EXPECT_EQ(v, std::string(20, ' '));
    // No process has the id -1, so an untouched variable would fail the check.
    int id = -1;
    PROCID(id);
    EXPECT_EQ(id, static_cast<int>(::getpid()));
}

TEST(SystemInterface, ProfileValuesAsFields) {
    const fs::path dir = fs::temp_directory_path() / ("pelhor_inival_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    // The temporary stream closes at the end of this statement, so the text is on file before the
    // first lookup.
    std::ofstream(dir / "Meridola.ini") << "[GENERAL]\nMERIDOLA_PSW=/opt/m/psw\nMERIDOLA_HOME=/opt/m/\n";
    const char* saved = std::getenv(INI_DIR_VARIABLE);
    // Copied because the later setenv may invalidate the pointer from getenv.
    const std::string saved_value = saved ? saved : "";
    ::setenv(INI_DIR_VARIABLE, dir.c_str(), 1);

    std::string value(30, '?');
    // The name differs from the file's in letter case and has trailing blanks, yet must find it.
    INIVAL("GENERAL", "MERIDOLA_PSW", "MERIDOLA.INI   ", value);
    EXPECT_EQ(value, fixed("/opt/m/psw", 30));
    INIVAL("GENERAL", "NO_SUCH_KEY", "MERIDOLA.INI", value);
    EXPECT_EQ(value, std::string(30, ' '));
    std::string home(12, '?');
    HOMDIR(home);
    EXPECT_EQ(home, fixed("/opt/m/", 12));

    ::unsetenv(INI_DIR_VARIABLE);
    // The field still holds the earlier path, which must give way to blanks.
    HOMDIR(home);
    EXPECT_EQ(home, std::string(12, ' '));
    if (saved) ::setenv(INI_DIR_VARIABLE, saved_value.c_str(), 1);
    fs::remove_all(dir);
}

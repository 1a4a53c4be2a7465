// Private profile (INI) files from the folder named by PELHOR_INI_DIR.
#include "platform/profile.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

using namespace pelhor;
namespace fs = std::filesystem;

namespace {
// Gives each test its own INI folder and points the variable at it. The environment belongs to the
// whole process, so the value found at the start is put back at the end.
struct Profiles : ::testing::Test {
    fs::path dir;
    std::string saved;
    // Tells a variable that was unset from one set to an empty text: the first has to be unset
    // again, not set to "".
    bool had = false;
    void SetUp() override {
        // Process number and test name together keep tests that run at the same time out of each
        // other's folders.
        dir = fs::temp_directory_path() / ("pelhor_ini_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir);
        // The comma puts both assignments under the if. The value is copied before setenv, which
        // may invalidate the pointer getenv returned.
        if (const char* v = std::getenv(INI_DIR_VARIABLE)) had = true, saved = v;
        ::setenv(INI_DIR_VARIABLE, dir.c_str(), 1);
    }
    void TearDown() override {
        if (had) ::setenv(INI_DIR_VARIABLE, saved.c_str(), 1);
        else ::unsetenv(INI_DIR_VARIABLE);
        fs::remove_all(dir);
    }
    // The stream is a temporary, closed at the end of the statement, so the text is in the file
    // before the next lookup.
    void write(const char* name, const char* text) { std::ofstream(dir / name) << text; }
};
}  // namespace

TEST_F(Profiles, LooksUpKeysBySectionRegardlessOfCase) {
    write("HALKO.INI",
          "; installation of the family\n"
          "[Other]\n"
          "HALKO_HOME=wrong\n"
          "[ Halko ]\n"
          "  halko_home =  \"/opt/halko/\"  \n"
          "HALKO_PSW = /opt/halko/psw\n"
          "EMPTY=\n"
          "MARKER=notfound\n"
          "[halko]\n"
          "LATER=only in the second section of that name\n");
    // The same key stands earlier under [Other] with another value, so the section must be
    // respected. Blanks around section, key and value are dropped, and so are the quotes.
    EXPECT_EQ(GetIniValue("halko.ini", "HALKO", "HALKO_HOME"), "/opt/halko/");
    EXPECT_EQ(GetIniValue("halko.ini", "Halko", "HALKO_PSW"), "/opt/halko/psw");
    // A key without a value is present and empty, which differs from a missing key.
    EXPECT_EQ(GetIniValue("halko.ini", "Halko", "EMPTY"), "");
    EXPECT_EQ(GetIniValue("halko.ini", "Halko", "MARKER"), std::nullopt);   // the lookup's default
    // Only the first of two sections with the same name is searched, even when the key is missing
    // there.
    EXPECT_EQ(GetIniValue("halko.ini", "Halko", "LATER"), std::nullopt);
    EXPECT_EQ(GetIniValue("halko.ini", "Halko", "MISSING"), std::nullopt);
    EXPECT_EQ(GetIniValue("halko.ini", "Nothing", "HALKO_HOME"), std::nullopt);
    EXPECT_EQ(GetIniValue("absent.ini", "Halko", "HALKO_HOME"), std::nullopt);
}

TEST_F(Profiles, HomeFolderFromEitherFile) {
    EXPECT_EQ(GetHomeDir(), std::nullopt);
    write("halko.ini", "[Halko]\nHALKO_HOME=/opt/halko/\n");
    // The same call was absent a moment ago, so the answer follows the files as they are now.
    EXPECT_EQ(GetHomeDir(), "/opt/halko/");
    write("MERIDOLA.INI", "[General]\nMERIDOLA_HOME=/opt/meridola/\n");
    EXPECT_EQ(GetHomeDir(), "/opt/meridola/");           // the first file wins
}

TEST_F(Profiles, WithoutTheFolderEveryLookupIsAbsent) {
    // The file is in place, so the absences below come from the missing variable alone.
    write("halko.ini", "[Halko]\nHALKO_HOME=/opt/halko/\n");
    ::unsetenv(INI_DIR_VARIABLE);
    EXPECT_EQ(GetIniValue("halko.ini", "Halko", "HALKO_HOME"), std::nullopt);
    EXPECT_EQ(GetHomeDir(), std::nullopt);
    // a name with its folder is read where it says, with "\" as the separator
    const std::string full = (dir / "halko.ini").string();
    EXPECT_EQ(GetIniValue(full, "Halko", "HALKO_HOME"), "/opt/halko/");
}

TEST_F(Profiles, LongValuesAreCut) {
    write("long.ini", ("[S]\nK=" + std::string(300, 'v') + "\n").c_str());
    // 300 characters are written and the first 255 come back.
    EXPECT_EQ(GetIniValue("long.ini", "S", "K"), std::string(255, 'v'));
}

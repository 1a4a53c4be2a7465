// The names a user gives the files the program writes and reads, as the guide's "How files are
// written" says they are taken: a file written is the one named, in the letters written, never another
// whose name (or folder) differs only in letter case; a file read is found regardless of letter case
// only where its name as written finds none, and not at all where several match it equally.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "example_run.h"

namespace {

using pelhor::test::ExampleRun;
using pelhor::test::find_line;
using pelhor::test::ProgramFolder;

// A batch run of the guide's mooring on vessel3.kor with the report file `report`, which saves the
// mooring system as `saved` (MOORING SYSTEM TO FILE) where that is given.
ExampleRun save_run(ProgramFolder& dir, const std::string& report, const std::string& saved) {
    std::vector<std::string> answers = {"@BATCH ON", "n", "3", report, "n", "Saved names", "/", "READ SYSTEM",
                                        "MOORING SYSTEM", "mooring.pel", "ALL DATA", "vessel3.kor", "n", "0"};
    if (!saved.empty())
        answers.insert(answers.end(), {"PRINT/DRAW/STORE SYSTEM", "MOORING SYSTEM TO FILE", saved, "n", "Saved", "0"});
    answers.emplace_back("99");
    return pelhor::test::run_guide_files(dir, answers);
}

// Output files named in other letters than the user's files were written over those files, status 0
// (a folder in other letters too: RUN1/ for run1/, out/ for Out/). A name in a folder that does not
// exist as written is a file in a missing folder, refused with status 2 as for any missing folder; a
// name beside a file of other letters is a new file. The user's files are left as they were.
TEST(FileNamesGiven, OutputsAreWrittenUnderTheNameAsWritten) {
    struct Case {
        const char* what;
        std::vector<std::string> users;  // the user's files, each in its folder
        const char* report;
        const char* saved;
        int status;
        const char* written;  // the file the run writes; nullptr when it is refused
    };
    const Case cases[] = {
        {"report RUN1/REPORT.DAT, only run1/report.dat", {"run1/report.dat"}, "RUN1/REPORT.DAT", "", 2, nullptr},
        {"system OUT/NEW_MOOR.PEL, only out/new_moor.pel", {"out/new_moor.pel"}, "REPORT.DAT", "OUT/NEW_MOOR.PEL", 2,
         nullptr},
        {"system out/kept.pel, only Out/kept.pel", {"Out/kept.pel"}, "REPORT.DAT", "out/kept.pel", 2, nullptr},
        {"report run1/REPORT.DAT beside run1/report.dat", {"run1/report.dat"}, "run1/REPORT.DAT", "", 0,
         "run1/REPORT.DAT"},
        {"system out/NEW_MOOR.PEL beside out/new_moor.pel", {"out/new_moor.pel"}, "REPORT.DAT", "out/NEW_MOOR.PEL", 0,
         "out/NEW_MOOR.PEL"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ProgramFolder dir;
        for (const std::string& file : c.users) {
            std::filesystem::create_directories((dir.path() / file).parent_path());
            dir.write(file, "the user's " + file + "\n");
        }
        const auto run = save_run(dir, c.report, c.saved);
        EXPECT_EQ(run.status, c.status) << run.err;
        for (const std::string& file : c.users) {
            EXPECT_EQ(dir.text(file), "the user's " + file + "\n") << file;
            EXPECT_FALSE(dir.exists(file + ".bak")) << file;
        }
        if (c.written != nullptr) {
            EXPECT_NE(dir.text(c.written).find(c.saved[0] != '\0' ? "LINE DATA" : "Saved names"), std::string::npos)
                << c.written;
            continue;
        }
        // nothing made in a folder of other letters
        const std::string named = c.saved[0] != '\0' ? c.saved : c.report;
        EXPECT_FALSE(dir.exists(named.substr(0, named.find('/')))) << named;
        if (c.saved[0] == '\0') {
            EXPECT_NE(find_line(run.listing, " Failed to open report file - program terminates"), -1);
        } else {
            EXPECT_NE(find_line(run.listing, "Answer   : " + std::string(c.saved)), -1) << dir.text("PELHOR.LIS");
            EXPECT_NE(find_line(run.listing, "Reason   : 29:FILE NOT FOUND"), -1);
        }
    }
}

// A system data file read is found in other letters (MOORING.PEL reads mooring.pel), but where two
// files match the name equally (mooring.pel and MOORING.PEL for Mooring.pel) neither is read: the
// listing names both, and the read fails as for a missing file.
TEST(FileNamesGiven, ASystemFileMatchingTwoFilesIsNotRead) {
    struct Case {
        const char* name;
        bool twin;  // MOORING.PEL beside mooring.pel
        bool read;
    };
    const Case cases[] = {{"MOORING.PEL", false, true}, {"mooring.pel", true, true}, {"Mooring.pel", true, false}};
    const std::string both = " The name Mooring.pel matches both MOORING.PEL and mooring.pel regardless of letter case";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProgramFolder dir;
        if (c.twin) dir.write("MOORING.PEL", "not a system file\n");
        const auto run = pelhor::test::run_guide_files(
            dir, {"@BATCH ON", "n", "3", "REPORT.DAT", "n", "Names read", "/", "READ SYSTEM", "MOORING SYSTEM", c.name,
                  "0", "99"});
        const bool refused = find_line(run.listing, "System data file is not found : " + std::string(c.name)) != -1;
        EXPECT_EQ(refused, !c.read) << dir.text("PELHOR.LIS");
        // the error report's lines are cut to its width: the first names both
        EXPECT_EQ(find_line(run.listing, both.substr(0, both.find(" regardless"))) != -1, !c.read);
        EXPECT_EQ(find_line(run.report, "* Mooring system data") != -1, c.read);
    }
}

// The guide says what the tests above check.
TEST(FileNamesGiven, GuideSaysHowNamesAreTaken) {
    const auto guide = [](const char* name) {
        return pelhor::test::joined_text(pelhor::test::file_text(std::string(PELHOR_SOURCE_DIR) + "/docs/" + name));
    };
    const std::string started = guide("getting-started.md"), menus = guide("menus.md");
    for (const char* statement :
         {"A file the program writes is the one named, in the letters written: `REPORT.DAT` beside a `report.dat` is "
          "another file, written anew while `report.dat` is left as it was (not written over, not kept as a backup)",
          "`OUT/NEW_MOOR.PEL` or `RUN1/REPORT.DAT` where the folder is `out` or `run1` lies in a missing folder",
          "Where several files match a name equally and none as written (`seas/numspe.dat` and `seas/NUMSPE.DAT` for "
          "`seas/Numspe.dat`), none is read",
          "The name seas/Numspe.dat matches both seas/NUMSPE.DAT and seas/numspe.dat regardless of letter case and "
          "none as written: name the file meant as its name is written"})
        EXPECT_NE(started.find(statement), std::string::npos) << statement;
    for (const char* statement :
         {"`MOORING.PEL` reads `mooring.pel`",
          "(where several files match the name equally in other letters, the line before names them)",
          "(`OUT/NEW_MOOR.PEL` where the folder is `out`: a file written is the one named, in its letters)"})
        EXPECT_NE(menus.find(statement), std::string::npos) << statement;
}

}  // namespace

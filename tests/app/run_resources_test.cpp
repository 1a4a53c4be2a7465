// Whole-program runs at the program's limits: a ceiling on memory, a long-term run of thousands of sea
// states, and files replaced whole in folders as users have them (another user's, a shared sticky
// one, a group's file, a nearly full disk, a run ended by a signal, a file whose lock another program
// holds), and files written in place where they cannot be replaced (a run ended by a signal, two runs
// at once, two runs adding to one file, an unusable or a full TMPDIR).
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/fanotify.h>
#include <sys/file.h>
#include <sys/inotify.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "program_run.h"

#if defined(__SANITIZE_ADDRESS__)
#define PELHOR_UNDER_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PELHOR_UNDER_SANITIZER 1
#endif
#endif

namespace pelhor {
namespace {

namespace fs = std::filesystem;

bool listing_has(const test::ProgramFolder& dir, const std::string& text) {
    for (const auto& line : dir.lines("PELHOR.LIS"))
        if (line.find(text) != std::string::npos) return true;
    return false;
}

// True when a started run has ended (it is left to be waited for).
bool has_ended(pid_t pid) {
    siginfo_t info {};
    return ::waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid == pid;
}

// Times a text occurs in another.
int occurrences(const std::string& text, const std::string& part) {
    int n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++n;
    return n;
}

// Waits at most `seconds` for `text` in the standard error of a started run; false when it ended or
// time ran out first.
bool error_output_shows(const test::StartedProgram& started, const std::string& text, int seconds) {
    for (int waited = 0; waited < 1000 * seconds; waited += 10) {
        if (test::file_text(started.err).find(text) != std::string::npos) return true;
        if (has_ended(started.pid)) return false;
        ::usleep(10000);
    }
    return false;
}

// ---- Memory -----------------------------------------------------------------------------------------

// The semi-submersible's equilibrium run under ceilings on its address space, halved between one too
// small for the program to be loaded at all (status 127 from the loader) and one it runs under: some
// ceiling between lets it start and not finish. There it must say so and end with status 2, not abort.
TEST(RunResources, NotEnoughMemorySaysSoAndEndsWithStatusTwo) {
#ifdef PELHOR_UNDER_SANITIZER
    GTEST_SKIP() << "the sanitizers reserve far more address space than any ceiling leaves";
#endif
    test::ProgramFolder dir;
    for (const char* f : {"semisub.pel", "semisub.kor"}) dir.copy_from_source(std::string("examples/semisub/") + f);
    dir.copy_from_source("examples/semisub/equilibrium6.inp", "PELHOR.INP");
    long low = 1000, high = 4000000;  // KB
    bool met = false;
    for (int step = 0; step < 24 && high - low > 64 && !met; ++step) {
        const long mid = (low + high) / 2;
        test::RunOptions options;
        options.address_space_kb = mid;
        const auto run = dir.run({"-L"}, options);
        if (run.status == 0) {
            high = mid;
        } else if (run.status == 127) {
            low = mid;
        } else {
            met = true;
            ASSERT_EQ(run.status, 2) << "ceiling " << mid << " KB\n" << run.err;
            EXPECT_NE(run.err.find("ERROR: not enough memory for \"EQUILIBRIUM POSITION\" "
                                   "(MOORING SYSTEM COMPUTATIONS): the run ends"),
                      std::string::npos)
                << run.err;
            EXPECT_TRUE(listing_has(dir, " ***** ERROR: not enough memory for"));
        }
    }
    EXPECT_TRUE(met) << "no ceiling between " << low << " and " << high << " KB stopped the run";
}

// A long-term run of `states` sea states: the semi-submersible's cycle (an environment record, the
// equilibrium, the response file) repeated once per record of an environment file.
test::ProgramOutcome long_term_run(int states) {
    test::ProgramFolder dir;
    for (const char* f : {"semisub.pel", "semisub.kor", "CYCLE.MAC"})
        dir.copy_from_source(std::string("examples/semisub/") + f);
    std::string env = "' sea states for a long-term run\n";
    for (int i = 0; i < states; ++i)
        env += "2026 1 " + std::to_string(1 + i / 4) + " " + std::to_string(6 * (i % 4)) + " 0  WI I " +
               std::to_string(15 + i % 10) + " 10 0  CU 0.5 0 0  WA JO " + std::to_string(3 + i % 3) +
               " 9 / 3.3 / / 0 0\n";
    dir.write("semisub.env", env);
    // one pass more than there are records: the pass that finds none ends the run
    std::string answers = test::file_text(fs::path(PELHOR_SOURCE_DIR) / "examples/semisub/longterm.inp");
    answers = std::regex_replace(answers, std::regex("@ DO CYCLE 4"), "@ DO CYCLE " + std::to_string(states + 1));
    dir.write("PELHOR.INP", answers);
    test::RunOptions options;
    options.seconds = 300;
    auto run = dir.run({"-L"}, options);
    EXPECT_EQ(static_cast<int>(dir.lines("RES.DAT").size()), states);
    return run;
}

// The listing of a long-term run grows by about 650 lines per sea state; what the program keeps in
// memory must not grow with it: 2000 sea states within 1.5 MB of 200.
TEST(RunResources, LongTermRunKeepsItsMemory) {
#ifdef PELHOR_UNDER_SANITIZER
    GTEST_SKIP() << "the sanitizers' own memory hides the program's";
#endif
    const auto few = long_term_run(200);
    const auto many = long_term_run(2000);
    ASSERT_EQ(few.status, 0) << few.err;
    ASSERT_EQ(many.status, 0) << many.err;
    ASSERT_GT(few.peak_memory_kb, 0);
    EXPECT_LE(many.peak_memory_kb - few.peak_memory_kb, 1536)
        << few.peak_memory_kb << " KB for 200 sea states, " << many.peak_memory_kb << " KB for 2000";
}

// ---- Files replaced whole ---------------------------------------------------------------------------

// The semi-submersible read, then its mooring system written to `system_file` (added to it when
// `append`) and its transfer functions to the KORPA file `korpa_file` (either may be blank: not
// written), `times` times.
std::vector<std::string> store_session(const std::string& system_file, const std::string& korpa_file,
                                       int times = 1, bool append = false) {
    std::vector<std::string> a = {"@BATCH ON", "n", "6", "REPORT.DAT", "n", "Files replaced whole", "/",
                                  "READ SYSTEM", "MOORING SYSTEM", "semisub.pel", "ALL DATA (as listed above)",
                                  "semisub.kor", "n", "0", "PRINT/DRAW/STORE SYSTEM"};
    for (int k = 0; k < times; ++k) {
        // MOORING SYSTEM TO FILE: the name, the append answer, no describing text
        if (!system_file.empty()) a.insert(a.end(), {"6", system_file, append ? "y" : "n", "/"});
        if (!korpa_file.empty()) a.insert(a.end(), {"WRITE DATA TO KORPA FILE", korpa_file});
    }
    a.insert(a.end(), {"0", "99"});
    return a;
}

void prepare_semisub(const test::ProgramFolder& dir) {
    for (const char* f : {"semisub.pel", "semisub.kor"}) dir.copy_from_source(std::string("examples/semisub/") + f);
}

struct stat status_of(const std::string& file) {
    struct stat st {};
    ::stat(file.c_str(), &st);
    return st;
}

// Names in a folder that begin with a dot: temporary files left behind.
std::vector<std::string> hidden_files(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder))
        if (e.path().filename().string().starts_with(".")) names.push_back(e.path().filename().string());
    return names;
}

// A file the user may write, in a folder the user may not write (another user's) or in a shared folder
// whose sticky bit keeps other users' files from being renamed over: written in place, as such files
// always were, once the whole contents are ready, with a note in the listing; its owner stays.
TEST(RunResources, WritableFileInAFolderOfAnotherUserIsWrittenInPlace) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs the superuser to run the program as another user";
    struct Case {
        const char* name;
        fs::perms folder;
    };
    const Case cases[] = {{"other user's folder", fs::perms::owner_all | fs::perms::group_read |
                                                      fs::perms::group_exec | fs::perms::others_read |
                                                      fs::perms::others_exec},
                          {"sticky shared folder", fs::perms::all | fs::perms::sticky_bit}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::ProgramFolder dir;
        prepare_semisub(dir);
        dir.open_to_everybody();
        fs::create_directory(dir.path() / "shared");
        const std::string target = dir.file("shared/out.pel");
        dir.write("shared/out.pel", "old contents\n");
        fs::permissions(target, fs::perms::all & ~(fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec));
        fs::permissions(dir.path() / "shared", c.folder);
        test::RunOptions options;
        options.unprivileged = true;
        dir.write("PELHOR.INP", test::answer_text(store_session("shared/out.pel", "")));
        const auto run = dir.run({"-L"}, options);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_FALSE(listing_has(dir, "IOSTAT = 600"));
        EXPECT_TRUE(listing_has(dir, "it is written in place when complete"));
        const std::string text = dir.text("shared/out.pel");
        EXPECT_EQ(text.find("old contents"), std::string::npos);
        EXPECT_NE(text.find("END"), std::string::npos);
        EXPECT_EQ(status_of(target).st_uid, 0u);
        EXPECT_TRUE(hidden_files(dir.path() / "shared").empty());
        fs::permissions(dir.path() / "shared", fs::perms::all);
    }
}

// A group member's rewrite of a file of the group keeps the file's group and permissions.
TEST(RunResources, GroupMembersRewriteKeepsTheGroup) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs the superuser to run the program as another user";
    constexpr gid_t group = 50;
    test::ProgramFolder dir;
    prepare_semisub(dir);
    dir.open_to_everybody();
    dir.write("out.kor", "old contents\n");
    ASSERT_EQ(::chown(dir.file("out.kor").c_str(), 0, group), 0);
    ASSERT_EQ(::chmod(dir.file("out.kor").c_str(), 0664), 0);
    test::RunOptions options;
    options.unprivileged = true;
    options.groups = {group};
    dir.write("PELHOR.INP", test::answer_text(store_session("", "out.kor")));
    const auto run = dir.run({"-L"}, options);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(dir.text("out.kor").find("Hydrostatic stiffness"), std::string::npos);
    const struct stat st = status_of(dir.file("out.kor"));
    EXPECT_EQ(st.st_gid, group);
    EXPECT_EQ(st.st_mode & 07777, 0664u);
}

// A short system file written over a long one on a nearly full disk: 1.7 KB over 42 KB with 20 KB
// free. The old contents are not needed (nothing is added to them), so no copy of them is made.
TEST(RunResources, RewriteNeedsNoRoomForTheOldContents) {
    test::ProgramFolder dir;
    prepare_semisub(dir);
    const test::SmallMount small(dir.path() / "small", "size=64k");
    if (!small.mounted) GTEST_SKIP() << "a small file system cannot be mounted here";
    dir.write("small/out.pel", std::string(42 * 1024, 'x'));
    const auto run = dir.run_line_mode(store_session("small/out.pel", ""));
    EXPECT_EQ(run.status, 0) << run.err;
    const std::string text = dir.text("small/out.pel");
    EXPECT_LT(text.size(), 4000u);
    EXPECT_NE(text.find("END"), std::string::npos);
    EXPECT_TRUE(hidden_files(small.at).empty());
}

// Signals whose default action ends a run and that can be caught: kill's, Ctrl-C's, a closed
// terminal's and Ctrl-\'s, a CPU-time limit's, a user's own, a timer's and that of a pipe whose
// reader has gone (`pelhor < answers | head`).
constexpr int end_signals[] = {SIGTERM, SIGINT, SIGHUP, SIGQUIT, SIGXCPU, SIGUSR1, SIGALRM, SIGPIPE};

// SIGQUIT and SIGXCPU end a run with a core dump where they are allowed: none from the runs started here.
void no_core_dumps() {
    const struct rlimit none {0, 0};
    ::setrlimit(RLIMIT_CORE, &none);
}

// A run ended by a signal while it writes a KORPA file leaves no temporary file beside it. The signal
// is sent as soon as the temporary file appears (watched with inotify).
TEST(RunResources, RunEndedBySignalLeavesNoTemporaryFile) {
    no_core_dumps();
    for (const int signal_number : end_signals) {
        SCOPED_TRACE(strsignal(signal_number));
        test::ProgramFolder dir;
        prepare_semisub(dir);
        dir.write("big.kor", "old contents\n");
        dir.write("PELHOR.INP", test::answer_text(store_session("", "big.kor", 20)));
        const int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        ASSERT_GE(watch, 0);
        ASSERT_GE(::inotify_add_watch(watch, dir.path().c_str(), IN_CREATE), 0);
        const auto started = dir.start({"-L"});
        bool sent = false;
        for (int waited = 0; waited < 60000 && !sent;) {
            struct pollfd p {watch, POLLIN, 0};
            if (::poll(&p, 1, 10) <= 0) {
                waited += 10;
                if (has_ended(started.pid)) break;
                continue;
            }
            alignas(struct inotify_event) char buf[4096];
            const ssize_t n = ::read(watch, buf, sizeof buf);
            for (ssize_t at = 0; at < n && !sent;) {
                const auto* e = reinterpret_cast<const struct inotify_event*>(buf + at);
                if (e->len > 0 && std::string(e->name).starts_with(".big.kor.")) {
                    ::kill(started.pid, signal_number);
                    sent = true;
                }
                at += static_cast<ssize_t>(sizeof(struct inotify_event) + e->len);
            }
        }
        ::close(watch);
        const auto run = test::finish_executable(started, 60);
        ASSERT_TRUE(sent) << "no temporary file was seen";
        EXPECT_EQ(run.status, 128 + signal_number);
        EXPECT_TRUE(hidden_files(dir.path()).empty());
        // the file is the old one or a complete new one, never a part
        const std::string text = dir.text("big.kor");
        EXPECT_TRUE(text == "old contents\n" || text.find("Hydrostatic stiffness") != std::string::npos);
    }
}

// The lines of a run's listing that are `line` itself (not glued to a prompt before it).
int listing_lines_equal(const fs::path& listing, const std::string& line) {
    const auto lines = test::file_lines(listing);
    return static_cast<int>(std::count(lines.begin(), lines.end(), line));
}

// A system file added to while another program holds its lock (anyone who may read a file can): the
// run says which file it waits for, on standard error and in the listing, on a line of its own that
// is in the listing file while the run waits (it came only after the wait before, glued to the next
// prompt). The lock let go, the run adds to the file; a signal instead ends the run, the listing
// still has the line and the file is as it was.
TEST(RunResources, RunWaitingForALockSaysWhichFile) {
    const std::string said =
        " Waiting for out.pel: another program holds its lock; the run goes on when the file is let go";
    for (const int ended_by : {0, SIGTERM}) {
        SCOPED_TRACE(ended_by == 0 ? "lock let go" : strsignal(ended_by));
        test::ProgramFolder dir;
        prepare_semisub(dir);
        dir.copy_from_source("examples/semisub/semisub.pel", "out.pel");
        const std::string old_text = dir.text("out.pel");
        dir.write("PELHOR.INP", test::answer_text(store_session("out.pel", "", 1, true)));
        const int holder = ::open(dir.file("out.pel").c_str(), O_RDONLY | O_CLOEXEC);
        ASSERT_GE(holder, 0);
        ASSERT_EQ(::flock(holder, LOCK_EX), 0);
        const auto started = dir.start({"-L"});
        const bool waiting = error_output_shows(started, "Waiting for out.pel: another program holds its lock", 30);
        const int listed_while_waiting = listing_lines_equal(dir.path() / "PELHOR.LIS", said);
        if (ended_by != 0) ::kill(started.pid, ended_by);
        ::close(holder);
        const auto run = test::finish_executable(started, 60);
        EXPECT_TRUE(waiting) << run.err;
        EXPECT_EQ(listed_while_waiting, 1);
        EXPECT_EQ(listing_lines_equal(dir.path() / "PELHOR.LIS", said), 1);
        if (ended_by != 0) {
            EXPECT_EQ(run.status, 128 + ended_by) << run.err;
            EXPECT_EQ(dir.text("out.pel"), old_text);
            continue;
        }
        EXPECT_EQ(run.status, 0) << run.err;
        // the example system and the one added, which ends with the same END line
        EXPECT_EQ(occurrences(dir.text("out.pel"), "VESSEL POSITION"), 2 * occurrences(old_text, "VESSEL POSITION"));
    }
}

// ---- Files written in place ------------------------------------------------------------------------

// A file the user may write in a folder the user may not ("shared/", the superuser's), so that the
// program, run as another user, writes it in place; beside it the files as the same sessions write them
// in a folder of the user's own, to compare with.
struct InPlaceFolder {
    test::ProgramFolder dir;
    std::string system_text, korpa_text;  // mooring system and KORPA file of the semi-submersible

    InPlaceFolder() {
        prepare_semisub(dir);
        no_core_dumps();
        const auto run = dir.run_line_mode(store_session("ref.pel", "ref.kor"));
        EXPECT_EQ(run.status, 0) << run.err;
        system_text = dir.text("ref.pel");
        korpa_text = dir.text("ref.kor");
        EXPECT_LT(system_text.size(), korpa_text.size());
        dir.open_to_everybody();
        fs::create_directory(dir.path() / "shared");
        dir.write("shared/out.dat", "old contents\n");
        fs::permissions(dir.file("shared/out.dat"), fs::perms::owner_read | fs::perms::owner_write |
                                                        fs::perms::group_read | fs::perms::group_write |
                                                        fs::perms::others_read | fs::perms::others_write);
        fs::permissions(dir.path() / "shared", fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                                   fs::perms::others_read | fs::perms::others_exec);
    }
    // The session writing shared/out.dat as a system file (added to it when `append`) or as a KORPA
    // file, started as another user in a folder of its own (`folder`, made here) with `tmpdir` as TMPDIR.
    test::StartedProgram start(bool korpa, const std::string& tmpdir, const std::string& folder,
                               bool append = false, bool read_only_tmp = false) const {
        const fs::path run = dir.path() / folder;
        fs::create_directories(run);
        fs::permissions(run, fs::perms::all);
        for (const char* file : {"semisub.pel", "semisub.kor"})
            fs::copy_file(dir.path() / file, run / file, fs::copy_options::overwrite_existing);
        const std::string target = "../shared/out.dat";
        std::ofstream(run / "PELHOR.INP")
            << test::answer_text(korpa ? store_session("", target) : store_session(target, "", 1, append));
        test::RunOptions options;
        options.unprivileged = true;
        options.environment = {{"TMPDIR", tmpdir}};
        options.read_only_tmp = read_only_tmp;
        return test::start_executable(PELHOR_EXE, run, {"-L"}, options);
    }
    std::string target_text() const { return dir.text("shared/out.dat"); }
};

// True when another process holds the lock (flock) of a file.
bool lock_is_held(const std::string& file) {
    const int probe = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (probe < 0) return false;
    const bool held = ::flock(probe, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(probe);
    return held;
}

// A file written in place whose lock another holds, over whose name a new file is renamed while the
// run waits: by mv (a plain rename, the test holding the lock), or by a run adding its system to the
// file (as the superuser, who may rename in the folder), which holds the lock while its user types the
// describing text (its answers come through a pipe, the last ones only once the other run waits). Once
// the lock is let go the waiting run writes into the file then under the name, which ends as that
// run's system (it went into the file renamed away, and was lost with status 0). The listing has the
// wait on a line of its own while the run waits.
TEST(RunResources, WriteInPlaceThatWaitedWritesTheFileUnderTheName) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs the superuser to run the program as another user";
    InPlaceFolder f;
    const std::string target = f.dir.file("shared/out.dat");
    const std::string said = " Waiting for ../shared/out.dat: another program holds its lock; the run goes on when "
                             "the file is let go";
    for (const bool by_a_run : {false, true}) {
        SCOPED_TRACE(by_a_run ? "a run adding to the file" : "mv");
        f.dir.write("shared/out.dat", "old contents\n");
        ::chmod(target.c_str(), 0666);
        int holder = -1, answers = -1;
        test::StartedProgram adder;
        std::vector<std::string> adder_answers = store_session("../shared/out.dat", "", 1, true);
        const auto typed = std::find(adder_answers.begin(), adder_answers.end(), "y") + 1;
        if (by_a_run) {
            const std::string folder = "adder";
            fs::create_directory(f.dir.path() / folder);
            for (const char* file : {"semisub.pel", "semisub.kor"})
                fs::copy_file(f.dir.path() / file, f.dir.path() / folder / file);
            const std::string input = f.dir.file(folder + "/PELHOR.INP");
            ASSERT_EQ(::mkfifo(input.c_str(), 0600), 0);
            answers = ::open(input.c_str(), O_RDWR | O_CLOEXEC);
            ASSERT_GE(answers, 0);
            adder = test::start_executable(PELHOR_EXE, f.dir.path() / folder, {"-L"});
            const std::string first = test::answer_text({adder_answers.begin(), typed});
            ASSERT_EQ(::write(answers, first.data(), first.size()), static_cast<ssize_t>(first.size()));
            for (int waited = 0; waited < 30000 && !lock_is_held(target) && !has_ended(adder.pid); waited += 10)
                ::usleep(10000);
            ASSERT_TRUE(lock_is_held(target)) << "the adding run took no lock";
        } else {
            holder = ::open(target.c_str(), O_RDONLY | O_CLOEXEC);
            ASSERT_GE(holder, 0);
            ASSERT_EQ(::flock(holder, LOCK_EX), 0);
        }
        const auto writer = f.start(false, f.dir.path().string(), by_a_run ? "after_run" : "after_mv");
        const bool waiting = error_output_shows(writer, "Waiting for ../shared/out.dat", 30);
        const fs::path listing = f.dir.path() / (by_a_run ? "after_run" : "after_mv") / "PELHOR.LIS";
        const int listed_while_waiting = listing_lines_equal(listing, said);
        if (by_a_run) {
            const std::string rest = test::answer_text({typed, adder_answers.end()});
            ASSERT_EQ(::write(answers, rest.data(), rest.size()), static_cast<ssize_t>(rest.size()));
            ::close(answers);
            const auto adder_run = test::finish_executable(adder, 60);
            EXPECT_EQ(adder_run.status, 0) << adder_run.err;
        } else {
            f.dir.write("shared/new.dat", "renamed over the name\n");
            ::chmod(f.dir.file("shared/new.dat").c_str(), 0666);
            ASSERT_EQ(::rename(f.dir.file("shared/new.dat").c_str(), target.c_str()), 0);
            ::close(holder);
        }
        const auto run = test::finish_executable(writer, 60);
        EXPECT_TRUE(waiting) << run.err;
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(listed_while_waiting, 1);
        EXPECT_TRUE(f.target_text() == f.system_text) << f.target_text().substr(0, 200);
    }
}

using test::SmallMount;

// A slow disk: the reads of one process from the files of a file system wait until the test lets them
// go on (fanotify permission events; reads of other processes go on at once).
class SlowDisk {
public:
    explicit SlowDisk(const std::string& mount_point) {
        fd_ = ::fanotify_init(FAN_CLASS_CONTENT | FAN_CLOEXEC, O_RDONLY | O_CLOEXEC);
        if (fd_ >= 0 && ::fanotify_mark(fd_, FAN_MARK_ADD | FAN_MARK_MOUNT, FAN_ACCESS_PERM, AT_FDCWD,
                                        mount_point.c_str()) != 0) {
            ::close(fd_);
            fd_ = -1;
        }
    }
    ~SlowDisk() { release(); }
    SlowDisk(const SlowDisk&) = delete;
    SlowDisk& operator=(const SlowDisk&) = delete;

    bool ready() const { return fd_ >= 0; }

    // Waits at most `seconds` for the first read by process `pid` and keeps it waiting; false when
    // none came (the process ended, or time ran out).
    bool hold_first_read_of(pid_t pid, int seconds) {
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        while (fd_ >= 0 && held_ < 0 && std::chrono::steady_clock::now() < limit) {
            struct pollfd p {fd_, POLLIN, 0};
            if (::poll(&p, 1, 10) <= 0) {
                if (has_ended(pid)) return false;
                continue;
            }
            alignas(struct fanotify_event_metadata) char buf[4096];
            const ssize_t n = ::read(fd_, buf, sizeof buf);
            if (n <= 0) continue;
            auto* e = reinterpret_cast<const struct fanotify_event_metadata*>(buf);
            for (ssize_t left = n; FAN_EVENT_OK(e, left); e = FAN_EVENT_NEXT(e, left)) {
                if (e->fd < 0) continue;
                if (held_ < 0 && e->pid == pid) {
                    held_ = e->fd;
                } else {
                    answer(e->fd);
                }
            }
        }
        return held_ >= 0;
    }

    // Lets the held read go on, and every read after it.
    void release() {
        if (held_ >= 0) answer(held_);
        held_ = -1;
        // the group closed: no more reads wait
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
    }

private:
    void answer(int event_fd) {
        const struct fanotify_response allow {event_fd, FAN_ALLOW};
        [[maybe_unused]] const ssize_t w = ::write(fd_, &allow, sizeof allow);
        ::close(event_fd);
    }
    int fd_ = -1;
    int held_ = -1;
};

// Writes in place whose scratch files lie on a slow disk (SlowDisk on a file system of the test's own).
class WriteInPlaceOnASlowDisk : public ::testing::Test {
protected:
    void SetUp() override {
        if (::geteuid() != 0) GTEST_SKIP() << "needs the superuser to run the program as another user";
        f = std::make_unique<InPlaceFolder>();
        scratch = std::make_unique<SmallMount>(f->dir.path() / "scratch");
        if (!scratch->mounted) GTEST_SKIP() << "a small file system cannot be mounted here";
        disk = std::make_unique<SlowDisk>(scratch->at);
        if (!disk->ready()) GTEST_SKIP() << "reads cannot be held here (fanotify)";
    }
    // the disk first, then the file system under it, then the folder
    void TearDown() override {
        disk.reset();
        scratch.reset();
        f.reset();
    }
    std::unique_ptr<InPlaceFolder> f;
    std::unique_ptr<SmallMount> scratch;
    std::unique_ptr<SlowDisk> disk;
};

// A run ended by a signal while it writes a file in place leaves the file whole: the signal is sent
// once the old contents are cut, while the run reads the new ones from its scratch file (that read
// held); the run ends by the signal after the new contents are written.
TEST_F(WriteInPlaceOnASlowDisk, RunEndedBySignalLeavesTheFileWhole) {
    for (const int signal_number : end_signals) {
        SCOPED_TRACE(strsignal(signal_number));
        f->dir.write("shared/out.dat", "old contents\n");
        if (!disk) disk = std::make_unique<SlowDisk>(scratch->at);
        ASSERT_TRUE(disk->ready());
        const auto started = f->start(true, scratch->at, "run");
        const bool held = disk->hold_first_read_of(started.pid, 60);
        if (held) ::kill(started.pid, signal_number);
        disk.reset();  // the held read goes on
        const auto run = test::finish_executable(started, 60);
        ASSERT_TRUE(held) << "the run read no scratch file\n" << run.err;
        EXPECT_EQ(run.status, 128 + signal_number) << run.err;
        // the old contents were cut when the signal came: only the whole new file will do
        EXPECT_TRUE(f->target_text() == f->korpa_text)
            << f->target_text().size() << " bytes of " << f->korpa_text.size();
    }
}

// Two runs writing the same file in place at once, the first held in the middle of its write: the
// second waits until the first is done, and one whole file results (the first's shorter system file
// mixed with the tail of the second's KORPA file otherwise).
TEST_F(WriteInPlaceOnASlowDisk, TwoRunsAtOnceLeaveOneWholeFile) {
    fs::create_directory(f->dir.path() / "scratch2");
    fs::permissions(f->dir.path() / "scratch2", fs::perms::all | fs::perms::sticky_bit);
    const auto first = f->start(false, scratch->at, "first");
    const bool held = disk->hold_first_read_of(first.pid, 60);
    const auto second = f->start(true, f->dir.file("scratch2"), "second");
    // the second run's whole write, or its wait for the first
    for (int waited = 0; waited < 3000 && !has_ended(second.pid);
         waited += 10)
        ::usleep(10000);
    disk->release();
    const auto first_run = test::finish_executable(first, 60);
    const auto second_run = test::finish_executable(second, 60);
    ASSERT_TRUE(held) << "the first run read no scratch file\n" << first_run.err;
    EXPECT_EQ(first_run.status, 0) << first_run.err;
    EXPECT_EQ(second_run.status, 0) << second_run.err;
    const std::string text = f->target_text();
    EXPECT_TRUE(text == f->system_text || text == f->korpa_text)
        << text.size() << " bytes; the system file has " << f->system_text.size() << ", the KORPA file "
        << f->korpa_text.size();
}

// Two runs adding the mooring system to one file written in place, the first held after it has read
// the old contents: the second waits for the first, says which file it waits for, and adds to the
// first one's contents. The file holds the old system and both additions (the second addition was
// lost when each run read the old contents before the other's write).
TEST_F(WriteInPlaceOnASlowDisk, TwoRunsAddingToOneFileKeepBothAdditions) {
    f->dir.write("shared/out.dat", f->system_text);
    fs::create_directory(f->dir.path() / "scratch2");
    fs::permissions(f->dir.path() / "scratch2", fs::perms::all | fs::perms::sticky_bit);
    const auto first = f->start(false, scratch->at, "first", true);
    const bool held = disk->hold_first_read_of(first.pid, 60);
    const auto second = f->start(false, f->dir.file("scratch2"), "second", true);
    const bool waiting = error_output_shows(second, "Waiting for ../shared/out.dat", 30);
    disk->release();
    const auto first_run = test::finish_executable(first, 60);
    const auto second_run = test::finish_executable(second, 60);
    ASSERT_TRUE(held) << "the first run read no scratch file\n" << first_run.err;
    EXPECT_TRUE(waiting) << second_run.err;
    EXPECT_EQ(first_run.status, 0) << first_run.err;
    EXPECT_EQ(second_run.status, 0) << second_run.err;
    // the system as written alone, three times over: each addition replaces the END line before it
    const std::string text = f->target_text();
    EXPECT_EQ(occurrences(text, "VESSEL POSITION"), 3 * occurrences(f->system_text, "VESSEL POSITION")) << text;
    EXPECT_EQ(occurrences(text, "\nEND\n"), occurrences(f->system_text, "\nEND\n")) << text;
}

// A scratch folder (TMPDIR) too full to gather the new contents of a file written in place: the run
// fails with status 2 and the old file whole, and the message names the scratch folder and the
// reason, not only the file that was not written.
TEST(RunResources, FullScratchFolderIsNamed) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs the superuser to run the program as another user";
    InPlaceFolder f;
    SmallMount scratch(f.dir.path() / "scratch");
    if (!scratch.mounted) GTEST_SKIP() << "a small file system cannot be mounted here";
    ASSERT_TRUE(scratch.fill());
    struct Case {
        const char* folder;
        bool korpa, append;  // the KORPA file, or the system file written anew or added to
    };
    for (const Case& c : {Case{"system", false, false}, Case{"korpa", true, false}, Case{"append", false, true}}) {
        SCOPED_TRACE(c.folder);
        f.dir.write("shared/out.dat", "old contents\n");
        const std::string folder = c.folder;
        const auto run = test::finish_executable(f.start(c.korpa, scratch.at, folder, c.append), 60);
        EXPECT_EQ(run.status, 2) << run.err;
        EXPECT_EQ(f.target_text(), "old contents\n");
        const std::string said =
            "in the scratch folder " + scratch.at + " could not be written: 608:NO SPACE LEFT ON DEVICE";
        EXPECT_NE(run.err.find(said), std::string::npos) << run.err;
        bool listed = false;
        const auto listing = test::file_lines(f.dir.path() / folder / "PELHOR.LIS");
        for (const auto& line : listing) listed = listed || line.find(said) != std::string::npos;
        EXPECT_TRUE(listed);
        // the system file written anew was opened: its failure shows when it is closed, as a write's
        if (!c.korpa && !c.append) {
            EXPECT_NE(std::find(listing.begin(), listing.end(), " Error writing file - the data could not all be written"),
                      listing.end());
            EXPECT_EQ(std::find(listing.begin(), listing.end(), " Error opening file - confer operative system manuals"),
                      listing.end());
        }
    }
}

// TMPDIR naming no folder that can take the scratch file of a write in place (none, a file, a folder
// the user may not write): the system's temporary folder serves, and the file is written.
TEST(RunResources, WriteInPlaceNeedsNoUsableTmpdir) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs the superuser to run the program as another user";
    InPlaceFolder f;
    f.dir.write("plain", "a file\n");
    fs::create_directory(f.dir.path() / "closed");
    fs::permissions(f.dir.path() / "closed", fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                                 fs::perms::others_read | fs::perms::others_exec);
    for (const char* tmpdir : {"missing", "plain", "closed"}) {
        SCOPED_TRACE(tmpdir);
        f.dir.write("shared/out.dat", "old contents\n");
        const auto run = test::finish_executable(f.start(true, f.dir.file(tmpdir), "run"), 60);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.err.find("Cannot open"), std::string::npos) << run.err;
        EXPECT_TRUE(f.target_text() == f.korpa_text) << f.target_text().substr(0, 80);
    }
}

// No folder that can take the scratch file of a write in place: TMPDIR names a missing folder and the
// system's temporary folder is read-only. The run fails with the old file whole, and the listing and
// standard error name both scratch folders before the file (the target, which may be written, was
// refused as "607:FILE READ-ONLY OR LOCKED AGAINST WRITING").
TEST(RunResources, NoUsableScratchFolderIsNamed) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs the superuser to run the program as another user";
    InPlaceFolder f;
    const std::string missing = f.dir.file("missing");
    const auto run = test::finish_executable(f.start(false, missing, "run", false, true), 60);
    if (run.status == 126) GTEST_SKIP() << "no mount namespace of its own can be made here";
    EXPECT_EQ(run.status, 2) << run.err;
    EXPECT_EQ(f.target_text(), "old contents\n");
    const std::string said = "No scratch file can be made in the scratch folder " + missing + " nor in /tmp: ";
    EXPECT_NE(run.err.find(said), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("; ../shared/out.dat is left as it was"), std::string::npos) << run.err;
    const std::string listing = f.dir.text("run/PELHOR.LIS");
    const auto at = listing.find(" " + said);
    ASSERT_NE(at, std::string::npos) << listing;
    // the folders come before the file's own error
    EXPECT_LT(at, listing.find("FILE NAME: ../shared/out.dat")) << listing.substr(at, 700);
}

// A 6-DOF read of the guide's hydrodynamic results file with TMPDIR a full folder: the scratch data
// files cannot be written, and the listing and standard error name the scratch folder (it said only
// "Error status from direct access CIO write: -1 Errno: 28" / "No space left on device"). A TMPDIR of
// 75 characters or more is the scratch folder too (the scratch files went into the working folder
// without a word: the run ended 0).
TEST(RunResources, FullScratchFolderOfAResultsFileReadIsNamed) {
    for (const std::string& folder : {std::string("scratch"), "long_" + std::string(120, 'd')}) {
        test::ProgramFolder dir;
        dir.copy_from_source("docs/examples/box.hdx");
        SmallMount scratch(dir.path() / folder);
        if (!scratch.mounted) GTEST_SKIP() << "a small file system cannot be mounted here";
        SCOPED_TRACE(scratch.at);
        ASSERT_TRUE(scratch.fill());
        dir.write("PELHOR.INP", test::answer_text({"@BATCH ON", "n", "6", "REPORT.DAT", "n", "Results file", "/",
                                                   "READ SYSTEM", "ALL DATA", "box.hdx", "1", "1", "1", "0", "99"}));
        test::RunOptions options;
        options.environment = {{"TMPDIR", scratch.at}};
        const auto run = dir.run({"-L"}, options);
        EXPECT_EQ(run.status, 2) << run.err;
        const std::regex said("The scratch file " + scratch.at + "/\\S+ in the scratch folder " + scratch.at +
                              " could not be written: 608:NO SPACE LEFT ON DEVICE");
        EXPECT_TRUE(std::regex_search(run.err, said)) << run.err;
        EXPECT_TRUE(std::regex_search(dir.text("PELHOR.LIS"), said));
    }
}

// A 6-DOF read of the guide's hydrodynamic results file, whose reader gathers the file in scratch data
// files, with TMPDIR naming no folder that can take them (one removed, a file, /proc): the system's
// temporary folder serves, as for the other scratch files, and the file is read (depth code 0 of
// box.hdx: deep water, taken as 10000 m). It failed with only "Direct access CIO OPEN failed".
TEST(RunResources, ResultsFileReadNeedsNoUsableTmpdir) {
    test::ProgramFolder dir;
    dir.copy_from_source("docs/examples/box.hdx");
    fs::create_directory(dir.path() / "removed");
    fs::remove(dir.path() / "removed");
    dir.write("plain", "a file\n");
    dir.write("PELHOR.INP", test::answer_text({"@BATCH ON", "n", "6", "REPORT.DAT", "n", "Results file", "/",
                                               "READ SYSTEM", "ALL DATA", "box.hdx", "1", "1", "1", "0", "99"}));
    for (const std::string& tmpdir : {dir.file("removed"), dir.file("plain"), std::string("/proc")}) {
        SCOPED_TRACE(tmpdir);
        test::RunOptions options;
        options.environment = {{"TMPDIR", tmpdir}};
        const auto run = dir.run({"-L"}, options);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_FALSE(listing_has(dir, "CIO OPEN failed"));
        EXPECT_TRUE(listing_has(dir, "* Transfer functions correspond to a water depth of 10000. m"));
    }
}

}  // namespace
}  // namespace pelhor

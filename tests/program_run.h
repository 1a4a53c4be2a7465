// Whole-program runs for the tests of every folder: a scratch folder of the run's own, the program
// started there with its arguments (no shell between), a time limit, and what it left behind.
//
//   pelhor::test::ProgramFolder dir;
//   dir.write("PELHOR.INP", "@BATCH ON\nn\n3\nREPORT.DAT\nn\nTitle\n/\n99\n");
//   const auto run = dir.run({"-L"});
//   EXPECT_EQ(run.status, 0);
//   const auto report = dir.lines("REPORT.DAT");
#pragma once

#include <fcntl.h>
#include <grp.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace pelhor::test {

// What a run hands back. `status` is the exit status; a run stopped at its time limit shows 124,
// one ended by a signal 128 + the signal's number.
struct ProgramOutcome {
    int status = -1;
    std::string out, err;
    long peak_memory_kb = -1;  // the run's largest resident memory (ru_maxrss)
};

// The factor on time limits that test the program's speed: unoptimised and checked under the
// sanitizers (scripts/sanitize.sh), the program runs several times slower.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr int speed_limit_factor = 5;
#else
inline constexpr int speed_limit_factor = 1;
#endif

struct RunOptions {
    std::string input;            // file in the folder read as standard input; empty: /dev/null
    int seconds = 120;            // time limit
    bool empty_home = true;       // PELHOR_HOME an empty folder and no PELHOR_INI_DIR: no configuration found
    std::vector<std::pair<std::string, std::string>> environment;  // further variables set for the run
    std::vector<std::string> unset;  // variables removed for the run (after `environment` is set)
    // Run as an unprivileged user (nobody, 65534) when the tests run as the superuser, so that file
    // permissions hold for the program as they do for its users; the folder must then be writable by
    // everybody (ProgramFolder::open_to_everybody).
    bool unprivileged = false;
    std::vector<unsigned> groups;  // supplementary groups of the unprivileged run
    long address_space_kb = 0;     // a ceiling on the run's address space (ulimit -v); 0 none
    // The system's temporary folder (/tmp) read-only and empty for the run: a mount namespace of the
    // run's own, so the superuser only; the run ends with status 126 where that cannot be made. The
    // run's folder is entered first and stays reachable by relative names.
    bool read_only_tmp = false;
};

// The lines of a text file, without their line ends; none when it cannot be read.
inline std::vector<std::string> file_lines(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The lines of a text, without their line ends.
inline std::vector<std::string> text_lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t from = 0;
    while (from < text.size()) {
        const std::size_t end = text.find('\n', from);
        if (end == std::string::npos) {
            lines.push_back(text.substr(from));
            break;
        }
        lines.push_back(text.substr(from, end - from));
        from = end + 1;
    }
    return lines;
}

// The numbers of a printed row, from its start up to the first word that is no number.
inline std::vector<double> row_numbers(const std::string& row) {
    std::istringstream in(row);
    std::vector<double> v;
    double x = 0;
    while (in >> x) v.push_back(x);
    return v;
}

// A text with every run of blanks and line breaks made one blank: a guide's sentences whatever their
// line breaks.
inline std::string joined_text(const std::string& text) {
    std::string out;
    for (const char ch : text) {
        const bool blank = std::isspace(static_cast<unsigned char>(ch)) != 0;
        if (blank && !out.empty() && out.back() == ' ') continue;
        out += blank ? ' ' : ch;
    }
    return out;
}

// The whole text of a file; empty when it cannot be read.
inline std::string file_text(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The answers as the text of an input file, one answer a line.
inline std::string answer_text(const std::vector<std::string>& answers) {
    std::string text;
    for (const auto& a : answers) text += a + "\n";
    return text;
}

// A program started and not yet waited for: its process and where its output goes.
struct StartedProgram {
    pid_t pid = -1;
    std::filesystem::path out, err, home;
};

// Starts an executable in `dir` with `args`, standard output and error going to files of its own;
// finish_executable waits for it.
inline StartedProgram start_executable(const std::string& executable, const std::filesystem::path& dir,
                                       const std::vector<std::string>& args, const RunOptions& options = {}) {
    namespace fs = std::filesystem;
    const fs::path out = dir.parent_path() / (dir.filename().string() + ".out");
    const fs::path err = dir.parent_path() / (dir.filename().string() + ".err");
    const fs::path home = dir.parent_path() / (dir.filename().string() + ".home");
    if (options.empty_home) fs::create_directories(home);
    const std::string input = options.input.empty() ? std::string("/dev/null") : (dir / options.input).string();

    const pid_t pid = ::fork();
    if (pid == 0) {
        if (::chdir(dir.c_str()) != 0) ::_exit(127);
        const int i = ::open(input.c_str(), O_RDONLY);
        const int o = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int e = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (i < 0 || o < 0 || e < 0) ::_exit(127);
        ::dup2(i, 0);
        ::dup2(o, 1);
        ::dup2(e, 2);
        if (options.empty_home) {
            ::setenv("PELHOR_HOME", home.c_str(), 1);
            ::unsetenv("PELHOR_INI_DIR");
        }
        for (const auto& [name, value] : options.environment) ::setenv(name.c_str(), value.c_str(), 1);
        for (const auto& name : options.unset) ::unsetenv(name.c_str());
        // the executable itself may lie below /tmp (a build there): it is opened before /tmp is covered
        const int executable_fd = options.read_only_tmp ? ::open(executable.c_str(), O_RDONLY | O_CLOEXEC) : -1;
        if (options.read_only_tmp && executable_fd < 0) ::_exit(127);
        if (options.read_only_tmp &&
            (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
             ::mount("tmpfs", "/tmp", "tmpfs", MS_RDONLY, "size=4k") != 0))
            ::_exit(126);
        if (options.unprivileged && ::geteuid() == 0) {
            constexpr uid_t nobody = 65534;
            std::vector<gid_t> groups(options.groups.begin(), options.groups.end());
            if (::setgroups(groups.size(), groups.data()) != 0 || ::setgid(nobody) != 0 || ::setuid(nobody) != 0)
                ::_exit(127);
        }
        if (options.address_space_kb > 0) {
            const rlim_t bytes = static_cast<rlim_t>(options.address_space_kb) * 1024;
            const struct rlimit limit {bytes, bytes};
            if (::setrlimit(RLIMIT_AS, &limit) != 0) ::_exit(127);
        }
        std::vector<char*> argv;
        argv.push_back(const_cast<char*>(executable.c_str()));
        for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        if (executable_fd >= 0) ::fexecve(executable_fd, argv.data(), environ);
        else ::execv(executable.c_str(), argv.data());
        ::_exit(127);
    }
    return {pid, out, err, home};
}

// Waits for a started program at most `seconds` (then stops it) and collects what it left.
inline ProgramOutcome finish_executable(const StartedProgram& started, int seconds) {
    namespace fs = std::filesystem;
    const pid_t pid = started.pid;
    const fs::path &out = started.out, &err = started.err, &home = started.home;
    ProgramOutcome run;
    if (pid < 0) return run;
    int wstatus = 0;
    bool stopped = false;
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    struct rusage usage {};
    for (;;) {
        const pid_t done = ::wait4(pid, &wstatus, WNOHANG, &usage);
        if (done == pid) {
            run.peak_memory_kb = usage.ru_maxrss;
            break;
        }
        if (done < 0) return run;
        if (std::chrono::steady_clock::now() >= limit) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &wstatus, 0);
            stopped = true;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    if (stopped)
        run.status = 124;
    else if (WIFEXITED(wstatus))
        run.status = WEXITSTATUS(wstatus);
    else if (WIFSIGNALED(wstatus))
        run.status = 128 + WTERMSIG(wstatus);
    run.out = file_text(out);
    run.err = file_text(err);
    std::error_code ec;
    fs::remove(out, ec);
    fs::remove(err, ec);
    fs::remove_all(home, ec);
    return run;
}

// Starts an executable in `dir` with `args` and waits for it; standard output and error are collected.
inline ProgramOutcome run_executable(const std::string& executable, const std::filesystem::path& dir,
                                     const std::vector<std::string>& args, const RunOptions& options = {}) {
    return finish_executable(start_executable(executable, dir, args, options), options.seconds);
}

// Starts the built program in `dir` with `args`.
inline ProgramOutcome run_program(const std::filesystem::path& dir, const std::vector<std::string>& args,
                                  const RunOptions& options = {}) {
    return run_executable(PELHOR_EXE, dir, args, options);
}

// A file system of the test's own (tmpfs, `options` as mount(8) takes them) mounted on a new folder,
// unmounted at the end; `mounted` is false where it cannot be mounted (not the superuser).
struct SmallMount {
    std::string at;
    bool mounted = false;
    explicit SmallMount(const std::filesystem::path& folder, const char* options = "size=1m,mode=1777")
        : at(folder.string()) {
        std::filesystem::create_directory(folder);
        mounted = ::mount("tmpfs", at.c_str(), "tmpfs", 0, options) == 0;
    }
    ~SmallMount() {
        if (mounted) ::umount(at.c_str());
    }
    SmallMount(const SmallMount&) = delete;
    SmallMount& operator=(const SmallMount&) = delete;
    // Fills the file system to its last byte with a file "filler"; false when the disk did not fill.
    bool fill() const {
        const int fd = ::open((at + "/filler").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
        if (fd < 0) return false;
        const std::string block(4096, 'x');
        while (::write(fd, block.data(), block.size()) > 0) {
        }
        const bool full = errno == ENOSPC;
        ::close(fd);
        return full;
    }
};

// A fresh folder of the test's own under the system's temporary folder, removed at the end.
class ProgramFolder {
public:
    ProgramFolder() {
        const auto base = std::filesystem::temp_directory_path();
        for (;;) {
            path_ = base / ("pelhor_run_" + std::to_string(::getpid()) + "_" + std::to_string(counter()++));
            std::error_code ec;
            if (std::filesystem::create_directory(path_, ec)) break;
        }
    }
    ~ProgramFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    ProgramFolder(const ProgramFolder&) = delete;
    ProgramFolder& operator=(const ProgramFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    // Lets a run as another user (RunOptions::unprivileged) write into the folder.
    void open_to_everybody() const {
        std::filesystem::permissions(path_, std::filesystem::perms::all);
    }
    std::string file(const std::string& name) const { return (path_ / name).string(); }

    void write(const std::string& name, const std::string& text) const {
        std::ofstream out(path_ / name, std::ios::binary);
        out << text;
    }
    // A file of the source tree (an example system, say) copied in under its own name or `as`.
    void copy_from_source(const std::string& relative, const std::string& as = "") const {
        const std::filesystem::path from = std::filesystem::path(PELHOR_SOURCE_DIR) / relative;
        std::filesystem::copy_file(from, path_ / (as.empty() ? from.filename().string() : as),
                                   std::filesystem::copy_options::overwrite_existing);
    }
    std::string text(const std::string& name) const { return file_text(path_ / name); }
    std::vector<std::string> lines(const std::string& name) const { return file_lines(path_ / name); }
    bool exists(const std::string& name) const { return std::filesystem::exists(path_ / name); }

    ProgramOutcome run(const std::vector<std::string>& args, const RunOptions& options = {}) const {
        return run_program(path_, args, options);
    }
    // The program started here without waiting (a run driven from outside, through its windows);
    // finish_executable waits for it.
    StartedProgram start(const std::vector<std::string>& args, const RunOptions& options = {}) const {
        return start_executable(PELHOR_EXE, path_, args, options);
    }
    // `pelhor -L` on the answers written as PELHOR.INP.
    ProgramOutcome run_line_mode(const std::vector<std::string>& answers, const RunOptions& options = {}) const {
        write("PELHOR.INP", answer_text(answers));
        return run({"-L"}, options);
    }

private:
    static int& counter() {
        static int n = 0;
        return n;
    }
    std::filesystem::path path_;
};

}  // namespace pelhor::test

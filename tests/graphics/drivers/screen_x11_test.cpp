// The screen device on a real X display (run under Xvfb by scripts/test.sh; skipped where no display
// opens): graphics_script opens device 72, xdotool finds its window and types into it, a window
// manager's close request arrives, and the dump shows the drawing.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <png.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "program_run.h"

// last: Xlib's macros would clash with the test framework's names
#include "graphics/x11_support.h"

namespace pelhor {
namespace {

using test::display_opens;
using test::output_of;
using test::png_pixel;

// graphics_script running on a script, its standard output read line by line.
class ScriptProcess {
public:
    ScriptProcess(const std::filesystem::path& dir, const std::string& script) {
        int pipe_fds[2];
        if (::pipe(pipe_fds) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            if (::chdir(dir.c_str()) != 0) ::_exit(127);
            ::dup2(pipe_fds[1], 1);
            ::close(pipe_fds[0]);
            ::unsetenv("PELHOR_SCREEN");
            ::setenv("PELHOR_SCREEN_DUMP", dir.c_str(), 1);
            ::execl(GRAPHICS_SCRIPT_EXE, GRAPHICS_SCRIPT_EXE, script.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(pipe_fds[1]);
        fd_ = pipe_fds[0];
        ::fcntl(fd_, F_SETFL, O_NONBLOCK);
    }
    ~ScriptProcess() {
        if (pid_ > 0 && !finished_) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
        if (fd_ >= 0) ::close(fd_);
    }
    // The next output line, or "(timeout)" after 20 seconds.
    std::string line() {
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        for (;;) {
            const std::size_t end = pending_.find('\n');
            if (end != std::string::npos) {
                std::string l = pending_.substr(0, end);
                pending_.erase(0, end + 1);
                return l;
            }
            char buffer[256];
            const ssize_t n = ::read(fd_, buffer, sizeof buffer);
            if (n > 0) {
                pending_.append(buffer, static_cast<std::size_t>(n));
                continue;
            }
            if (n == 0 || std::chrono::steady_clock::now() > limit) return "(timeout)";
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    int wait_exit() {
        int status = 0;
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (::waitpid(pid_, &status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > limit) return -1;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        finished_ = true;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

private:
    pid_t pid_ = -1;
    int fd_ = -1;
    bool finished_ = false;
    std::string pending_;
};

TEST(ScreenX11, TypedKeysAndACloseRequestReachTheWaits) {
    if (!display_opens()) GTEST_SKIP() << "no X display";
    if (output_of({"xdotool", "version"}).empty()) GTEST_SKIP() << "no xdotool";
    test::ProgramFolder dir;
    // a 400 x 300 window with backing store on the light scheme, a red triangle in it
    dir.write("calls.txt",
              "KAVI\nNITOPT 0,0,0,400,0,300,1,0,1,15 10\nNITDEV 72\nBGNPIC 1\nCOTIND 2\n"
              "POLY 0.1,0.5,0.3 0.1,0.1,0.5 3 1\nENDPIC\n"
              "INWAIT -1.0 201,-1 4 0\nINWAIT -1.0 211,-1 4 0\nREADWI\nWRITOL 911 1 1 0 0\n"
              "INWAIT -1.0 211,-1 4 0\nRLSDEV 72\n");
    ScriptProcess script(dir.path(), "calls.txt");
    const std::string found = output_of({"timeout", "20", "xdotool", "search", "--sync", "--name", "^KAVI-F 01$"});
    ASSERT_FALSE(found.empty()) << "the window was not found";
    const std::string id = found.substr(0, found.find('\n'));
    // code and kind; the modifier word shows Shift while the capital is typed
    output_of({"xdotool", "type", "--window", id, "A"});
    EXPECT_EQ(script.line(), "INWAIT 538976321 2 1 0");
    output_of({"xdotool", "type", "--window", id, "B"});
    EXPECT_EQ(script.line(), "INWAIT 66 2 1 0");
    EXPECT_EQ(script.line(), "READWI 1");
    output_of({SEND_WM_DELETE_EXE, id});
    EXPECT_EQ(script.line(), "INWAIT 1 13 0 0");
    EXPECT_EQ(script.wait_exit(), 0);
    // S = 299: the triangle's centroid (0.3, 0.233) at (90, 70) up, row 229 from the top
    int width = 0, height = 0;
    EXPECT_EQ(png_pixel(dir.file("window01.png"), 90, 229, width, height), 0xFF0000u);
    EXPECT_EQ(width, 400);
    EXPECT_EQ(height, 300);
    EXPECT_EQ(png_pixel(dir.file("window01.png"), 350, 20, width, height), 0xFFFFFFu);
}

}  // namespace
}  // namespace pelhor

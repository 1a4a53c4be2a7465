// What the tests on a real X display share: whether a display opens, the output of a helper command
// (xdotool, say) and a pixel of the PNG pictures the screen dumps (read by graphics/rendered_page.h).
// Include it last: Xlib's macros (None, Status) would clash with the test framework's names.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "graphics/rendered_page.h"

#include <X11/Xlib.h>

namespace pelhor::test {

inline bool display_opens() {
    const char* name = std::getenv("DISPLAY");
    if (name == nullptr || *name == '\0') return false;
    ::Display* d = XOpenDisplay(nullptr);
    if (d == nullptr) return false;
    XCloseDisplay(d);
    return true;
}

// Standard output of a command (no shell: the words are the arguments).
inline std::string output_of(const std::vector<std::string>& words) {
    int pipe_fds[2];
    if (::pipe(pipe_fds) != 0) return {};
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(pipe_fds[1], 1);
        ::close(pipe_fds[0]);
        std::vector<char*> argv;
        for (const auto& w : words) argv.push_back(const_cast<char*>(w.c_str()));
        argv.push_back(nullptr);
        ::execvp(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(pipe_fds[1]);
    std::string out;
    char buffer[256];
    for (ssize_t n; (n = ::read(pipe_fds[0], buffer, sizeof buffer)) > 0;) out.append(buffer, static_cast<std::size_t>(n));
    ::close(pipe_fds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    return out;
}

// The pixel (x, y) from the top of an 8-bit RGB PNG as 0xRRGGBB; 0xFFFFFFFF when it cannot be read.
inline unsigned png_pixel(const std::string& path, int x, int y, int& width, int& height) {
    const Image image = read_png(path);
    width = image.width;
    height = image.height;
    if (x < 0 || y < 0 || x >= width || y >= height || image.rgb.empty()) return 0xFFFFFFFFu;
    const auto p = image.at(x, y);
    return (static_cast<unsigned>(p[0]) << 16) | (static_cast<unsigned>(p[1]) << 8) | static_cast<unsigned>(p[2]);
}

}  // namespace pelhor::test

/*
 * Writes a message as one line on standard error. Both ShowMessageBox forms meet in the
 * string_view one, which has message_box_line trim the text and put the caption in front.
 */
#include "platform/message_box.h"

#include <unistd.h>

#include <cstdio>

namespace pelhor {

std::string_view message_box_caption(int code) {
    switch (code) {
        case MB_INFORMATION: return "Information";
        case MB_WARNING: return "Warning";
        case MB_ERROR: return "Error";
        case MB_HELP: return "Help";
        default: return "";
    }
}

std::string message_box_line(int code, std::string_view text) {
    std::size_t n = text.size();
    auto space = [](char c) {
        return c == '\0' || c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
    };
    while (n > 0 && space(text[n - 1])) --n;
    std::string body;
    body.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
        const char c = text[i];
        // The CR is dropped and its LF becomes the blank, so "a\r\nb" gives "a b" with a single
        // blank.
        if (c == '\r' && i + 1 < n && text[i + 1] == '\n') continue;  // a CR LF pair is one line end
        body += (c == '\n' || c == '\r') ? ' ' : (c == '\0' ? ' ' : c);
    }
    const std::string_view caption = message_box_caption(code);
    if (caption.empty()) return body;
    return std::string(caption) + ": " + body;
}

void ShowMessageBox(int code, const char* text, int length) {
    std::string_view t;
    // A null pointer or a length below 1 leaves t empty; the line is still written, as the caption
    // alone.
    if (text && length > 0) t = std::string_view(text, static_cast<std::size_t>(length));
    ShowMessageBox(code, t);
}

void ShowMessageBox(int code, std::string_view text) {
    // Output buffered earlier goes out first, so it stands before the message where both streams
    // share a terminal or file.
    std::fflush(stdout);
    const std::string line = message_box_line(code, text);
    if (code == MB_ERROR && ::isatty(2)) std::fputc('\a', stderr);
    std::fprintf(stderr, "%s\n", line.c_str());
    std::fflush(stderr);
}

int MsgWinExistsF(int& flag) {
    flag = 0;
    return 0;
}

}  // namespace pelhor

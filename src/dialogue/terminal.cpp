#include "dialogue/terminal.h"

#include <algorithm>
#include <cstdio>
#include <unistd.h>

#include "dialogue/graphics_dialogue.h"
#include "dialogue/lines.h"
#include "dialogue/switches.h"
#include "services/program.h"
#include "services/text.h"

namespace pelhor {

TerminalDialogue TEPUGDL;

namespace {

void put(std::string_view s) {
    std::fwrite(s.data(), 1, s.size(), stdout);
}

std::string_view shown(std::string_view text) {
    text = trimmed(text);
    return text.substr(0, std::min<std::size_t>(text.size(), 80));
}

}  // namespace

void terminal_open() {
    TEPUGDL.open = true;
    TEPUGDL.prompt_pending = false;
}

void terminal_write(int code, std::string_view text) {
    switch (code) {
    case 0:
        if (TEPUGDL.prompt_pending) put("\n");
        put(shown(text));
        put("\n");
        TEPUGDL.prompt_pending = false;
        break;
    case -1:
        if (TEPUGDL.prompt_pending) put("\n");
        TEPUGDL.prompt = std::string(shown(text));
        put(TEPUGDL.prompt);
        put(" ");
        TEPUGDL.prompt_pending = true;
        break;
    case -2:
        // the prompt is on the screen already; the line finishes it
        if (!TEPUGDL.prompt_pending) put(shown(text));
        put("\n");
        TEPUGDL.prompt_pending = false;
        break;
    default:
        break;
    }
    std::fflush(stdout);
}


void terminal_read(std::string& answer, int& status) {
    for (;;) {
        std::fflush(stdout);
        std::string line;
        int c;
        bool any = false;
        while ((c = std::fgetc(stdin)) != EOF) {
            any = true;
            if (c == '\n') break;
            // what lies beyond 132 characters is ignored: it is not kept either, so an endless line
            // piped in does not fill the memory
            if (c != '\r' && line.size() <= 132) line += static_cast<char>(c);
        }
        if (!any) {
            // the answers ended before the run did (the run's own end stops it before it reads on):
            // a failure, as when the answer file of a line-mode run runs out. A batch run hands the
            // end to the question, which names it
            status = 1;
            if (TEPUGDL.prompt_pending) put("\n");
            TEPUGDL.prompt_pending = false;
            if (TEPUSW[SW_BATCH] > 0) return;
            std::fputs("\n\n     Program terminated by routine TEPURL\n\n", stdout);
            std::fflush(stdout);
            STOPRUN(1);
        }
        const bool beyond = line.size() > 132;
        if (beyond) line.resize(132);  // typing beyond 132 characters is ignored
        // on a terminal the typed answer is on the screen already; from a pipe, show it after the prompt
        if (!isatty(STDIN_FILENO)) {
            put(line);
            put("\n");
        }
        if (is_window_command(line)) {
            if (TEPUGDL.prompt_pending) {
                put(TEPUGDL.prompt);
                put(" ");
            }
            continue;
        }
        TEPUGDL.prompt_pending = false;
        std::fflush(stdout);
        TEPULIO.answer_cut = beyond || LENTRM(line) > static_cast<int>(answer.size());
        assign_fixed(answer, line);
        status = 0;
        return;
    }
}

}  // namespace pelhor

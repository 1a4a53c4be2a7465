// The front page of the listing and the report file, the current date and time in the program's
// forms, and the host facts (computer, processor, operating system, login name, installation) that
// are fetched once per run and kept.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace pelhor {

// The host facts of the run, each fetched on first use (nothing held = not fetched yet).
struct HostFacts {
    std::optional<std::string> computer;    // 80 characters
    std::optional<std::string> processor;   // 80
    std::optional<std::string> os_version;  // 80
    std::optional<std::string> login;       // 20
    struct Installation {
        std::string text;        // installation and computer, 50 characters
        std::string processor;   // 50
        std::string os_version;  // 50
        int letter_case = 0;
    };
    std::optional<Installation> installation;
    void reset();
};
HostFacts& HOST_DAT();

// Each returns the cached fact cut or blank-padded to text.size().
void COMPNM(std::string& text);
void CPUTYP(std::string& text);
void OSVERS(std::string& text);
void USRNAM(std::string& text);
// The login name and the run mode (ISBTCH) in one call.
void USRINF(std::string& user, int& batch);
// The installation record: the first word of INSTALLATION ("," when missing) with the computer name
// behind it, the processor type, the operating-system version and the letter-case flag (LCASEF).
void INSTINF(std::string& installation, std::string& processor, std::string& os_version, int& letter_case);

// The current date as "12-DEC-2026" (11 characters) and time as "17:43:07" (8 characters).
void DATSTR(std::string& text);
void TIMSTR(std::string& text);

// Writes the text as one record on the standard output unit when the flag is 0.
void LISLIN(int flag, std::string_view text);

// Composes and writes the front page on the unit. style "SHORT" writes the 79-column page, "NONE"
// (and any other style) nothing.
void FRONTPG(int unit, std::string_view program_name, std::string_view title, std::string_view version,
             std::string_view update, std::string_view notes, std::string_view release_date,
             std::string_view style);

}  // namespace pelhor

// The installation configuration file: the installation describes itself (its name, addresses for
// the front page, the letter case it prefers, memory sizes for the data file system) in a plain text
// file that the program start reads once into a table of lines; any routine then asks for an entry by
// its key.
//
// Where the file is looked for: the file named by the profile entries MERIDOLA_PSW ("MERIDOLA.INI",
// section GENERAL) or HALKO_PSW ("HALKO.INI", section HALKO) when set; otherwise, in the home folder
// HOMDIR (or the installation folder when that is blank), first "etc/lconfig.cfg" (a local
// configuration, read as well) and then "etc/s80cnfg", and last "etc/s80cnfg" in the installation
// folder. The installation folder is named by the environment variable PELHOR_HOME
// (default "/usr/local/share/pelhor/").
//
// Records: column 1 is a marker ("." drops the record), column 2 is not read, columns 3 to 72 are
// the stored line. A line that begins with a non-blank starts an entry: key, then values; lines that
// begin with a blank continue it. "@name" in column 3 includes the named file.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace pelhor {

inline constexpr const char* HOME_VARIABLE = "PELHOR_HOME";
inline constexpr const char* DEFAULT_HOME = "/usr/local/share/pelhor/";

// The installation folder: PELHOR_HOME (with a closing "/") or the default above.
std::string installation_folder();

struct ConfigurationTable {
    static constexpr std::size_t capacity = 2000;
    static constexpr std::size_t line_length = 70;
    std::vector<std::string> lines;  // each line_length characters
    void reset();
};
ConfigurationTable& CONFIG_DAT();

// Fills the table, opening files on `unit`. Returns 0 when a configuration file was read, the negative
// I/O status of the last open when no candidate from the second on could be opened.
int CFGRED(int unit, std::string_view program_name);

// option "GET": the values of the entry `key` (words after the key, then the words of its
// continuation lines) into values[0..nmax-1], each cut to its own size(); n is the number found.
// Value slots beyond n are set to ",". Only the first line whose key matches (letter case counts)
// counts.
void CFGGET(std::string_view option, std::string_view key, std::span<std::string> values, int nmax, int& n);

// The configured memory size for a key (MSIZE-<program>-<key>, MSIZE-<program>, MSIZE), a value
// "<computer>=<size>" for this computer taking precedence; 0 when none is configured.
void GETMSZ(std::string_view key, int& size);

// 1 when the first value of LETTER-CASE is "UPPER", else 0.
int LCASEF();

// The note buffer: at most 120 notes, each an 8-character buffer name and a 132-character text.
struct NoteBuffer {
    static constexpr std::size_t capacity = 120;
    struct Note {
        std::string name;  // 8 characters
        std::string text;  // 132 characters
    };
    std::vector<Note> notes;
    void reset();
};
NoteBuffer& NOTE_DAT();

// option "CLEAR", "APPEND", "GET" or "PRINT" (compared upper-cased, first 10 characters).
// APPEND adds lines[0..count-1]; GET copies the notes of the buffer (all when the name is blank) into
// lines (at most count = lines' maximum) and returns their number; PRINT writes them on the standard
// output unit. status -1 when the buffer or the caller's lines overflow, else 0.
void NOTBUF(std::string_view option, std::string_view buffer, std::span<std::string> lines, int count,
            int& returned, int& status);

}  // namespace pelhor

// The argument library: the program's command line becomes a store of named arguments that any part
// of the program can query by name.
//
// An argument text holds named arguments ("/NAME" or "/NAME=value", the value quoted with ' or " when
// it holds blanks or slashes), negated arguments ("/NONAME" for the negatable ones), the short forms
// "-L" and "-LINE" of /INTERFACE=LINE, and bare words (the first three are kept as ARG1 to ARG3).
// Names and keyword values may be abbreviated, a hyphen standing for the rest of a hyphenated part
// (/F-E is /FORCED-EXIT). 34 names are known with a type; any other name is kept as text.
// Parse errors are reported on standard output as "Cmd.Line: <message>" and never stop the program.
// After the command line, the argument file named by ARGFILE supplies further arguments from its
// sections [<program name>] and [HALKO]; it never replaces a value given on the command line.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace pelhor {

// Argument types.
inline constexpr int ARG_SWITCH = 1;
inline constexpr int ARG_KEYWORD = 2;
inline constexpr int ARG_FILE = 3;
inline constexpr int ARG_TEXT = 4;
inline constexpr int ARG_INTEGER = 5;
inline constexpr int ARG_REAL = 6;

// One record of the known-argument table.
struct KnownArgument {
    const char* name;
    int negatable;
    int reserved;
    int type;
    std::vector<std::string> keywords;  // keyword type only
    int store_index = -1;               // entry in the parsed-argument store, -1 until stored
};

// One parsed argument.
struct ArgumentEntry {
    std::string name;    // the table name in full, or the name as written
    int type = ARG_TEXT;
    long long integer = 0;
    double real = 0.0;
    std::optional<std::string> value;  // the value text; nothing when no value was given
};

// The library's state: the known-argument table, the store of at most 100 parsed arguments and the
// settings of the parser.
struct ArgumentStore {
    static constexpr std::size_t capacity = 100;
    std::vector<KnownArgument> table;     // set up on first use
    std::vector<std::string> name_list;   // the 34 names, then NO + each negatable name
    std::vector<int> name_record;         // table record of each name-list entry
    std::vector<ArgumentEntry> entries;
    int positional = 0;   // bare words met so far
    int replace = 1;      // 1: a later value replaces an earlier one (0 while the file is read)
    int echo = 1;         // 0 NONE, 1 ERROR, 2 ALL
    std::string message;  // the pending error message
    std::string program;  // the program name given to ParseCommandLine
    void reset();
};
ArgumentStore& ARGS_DAT();

// Stores words[0] (the program name) as EXECUTABLE, parses the other words joined by blanks, reports
// the number of errors, then reads the argument file for the program name. Returns the errors counted.
int ParseCommandLine(std::string_view program_name, std::span<const std::string> words);
// Parses one argument text; returns the number of errors, -1 for an absent or blank text.
int ParseArgText(std::string_view text);
// Stores an argument by name (value: nothing when none was written). 0 on success, -1 on an error
// whose message is left pending, -2 when the store is full.
int SetArgByName(std::string_view name, std::optional<std::string_view> value);
// Checks and stores the value of table record `record` (from 0). 0, -1 or -2 as above.
int SetKnownArg(int record, int negated, std::optional<std::string_view> value);
// Adds or replaces an entry; returns its position (from 1), 0 when an existing entry is kept, -2 when
// the store is full.
int StoreArgValue(std::string_view name, int type, long long integer, double real,
                  std::optional<std::string_view> value);
// 1 when the name (possibly abbreviated) matches one stored argument, else 0.
int ArgGiven(std::string_view name);
// The value text of the matching stored argument. status 0 found with a value; 1 not given, or given
// without a value; 2 ambiguous among the stored names.
std::string GetArgValue(std::string_view name, int& status);
// The value into a blank-padded field of value.size() characters; status as GetArgValue, -4 when the
// value was cut to fit. The name's trailing blanks do not count.
void GetArgStringF(std::string_view name, std::string& value, int& status);
// Stores a handle as the integer value of the name (type integer, no value text).
int SetArgPointer(std::string_view name, std::intptr_t handle);
// Reads the argument file named by ARGFILE. Returns the errors counted, -1 when there is no file.
int ReadArgFile(std::string_view program_name);

// The stored entry of a name (exact name, letter case ignored); null when not stored.
const ArgumentEntry* find_argument(std::string_view name);

}  // namespace pelhor

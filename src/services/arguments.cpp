/*
 * Turns the command line, and then an argument file, into one shared list of named entries that
 * the query functions read back. ParseArgText cuts the text into names and values, SetArgByName
 * resolves a name against the known ones, SetKnownArg checks and converts the value by type, and
 * StoreArgValue adds or replaces the entry. Errors travel as a single pending message in the
 * store, which the parser counts, prints and clears after an argument. ParseCommandLine handles
 * its words before the file, because an argument names the file and the file may only fill gaps.
 */
#include "services/arguments.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <string>

#include "platform/system.h"
#include "services/c_strings.h"
#include "services/text.h"

namespace pelhor {

namespace {
ArgumentStore store;

// Must equal the number of rows in known_rows: set_up indexes the table with it, and in name_list
// it is the border between plain names and NO forms.
constexpr int kKnownCount = 34;

struct TableRow {
    const char* name;
    int negatable;
    int type;
    std::vector<std::string> keywords;
};

// The known arguments, in their fixed order.
std::vector<TableRow> known_rows() {
    // Row order carries meaning. EXECUTABLE must stay first because ParseCommandLine stores it as
    // record 0. A negatable keyword row needs its "off" word first, since negation takes the front
    // keyword, and the ARGINFO keywords must stand in the order of the echo levels 0, 1, 2.
    return {
        {"EXECUTABLE", 0, ARG_FILE, {}},
        {"HEADER", 1, ARG_KEYWORD, {"NONE", "SHORT"}},
        {"PREFIX", 0, ARG_FILE, {}},
        {"NAME", 0, ARG_FILE, {}},
        {"STATUS", 0, ARG_KEYWORD, {"OLD", "NEW", "UNKNOWN"}},
        {"ARGFILE", 1, ARG_FILE, {}},
        {"INTERFACE", 0, ARG_KEYWORD, {"LINE", "WINDOWS", "PICK", "COMMAND"}},
        {"COMPANY-NAME", 1, ARG_TEXT, {}},
        {"DISPLAY-DEVICE", 0, ARG_KEYWORD,
         {"3279", "APOLLO", "CDC-721", "DUMMY", "EGA", "SVGA-600x800", "SVGA-1024x768", "TDV-2200",
          "TPAZ-MONO", "TPAZ-COLOUR", "TX4014-15-16-54", "TX4105", "TX4107-09-13-15", "VT125", "VT240",
          "VT340", "VGA", "WESTWARD-3219", "WESTWARD-3220", "X-WINDOW"}},
        {"DISPLAY-COLOUR", 0, ARG_KEYWORD, {"ON", "OFF"}},
        {"PLOT-COLOUR", 0, ARG_KEYWORD, {"ON", "OFF", "GREYSCALE"}},
        {"PLOT-FORMAT", 0, ARG_KEYWORD,
         {"CGM-BINARY", "HPGL-2", "HPGL-7470", "HPGL-7550", "LN03-PLUS", "POSTSCRIPT", "HALKO-NEUTRAL",
          "WINDOWS-PRINTER"}},
        {"PLOT-PAGE-SIZE", 0, ARG_KEYWORD, {"A0", "A1", "A2", "A3", "A4", "A5"}},
        {"PLOT-ORIENTATION", 0, ARG_KEYWORD, {"PORTRAIT", "LANDSCAPE"}},
        {"READ-SUPERELEMENT", 1, ARG_INTEGER, {}},
        {"WRITE-SUPERELEMENT", 1, ARG_INTEGER, {}},
        {"COMMAND-FILE", 1, ARG_FILE, {}},
        {"FORCED-EXIT", 1, ARG_SWITCH, {}},
        {"MENUFILE", 1, ARG_FILE, {}},
        {"HELPFILE", 1, ARG_FILE, {}},
        {"ARGINFO", 1, ARG_KEYWORD, {"NONE", "ERROR", "ALL"}},
        {"STRUCTURE-TYPE", 0, ARG_TEXT, {}},
        {"EYEDIR-X", 0, ARG_REAL, {}},
        {"EYEDIR-Y", 0, ARG_REAL, {}},
        {"EYEDIR-Z", 0, ARG_REAL, {}},
        {"PROGRAM", 1, ARG_TEXT, {}},
        {"VERSION", 1, ARG_TEXT, {}},
        {"MODE", 1, ARG_TEXT, {}},
        {"PARENT-NETADDR", 0, ARG_INTEGER, {}},
        {"PARENT-NODE", 0, ARG_TEXT, {}},
        {"NETDEBUG", 1, ARG_SWITCH, {}},
        {"WINDOW-SIZE", 0, ARG_INTEGER, {}},
        {"PRINT-FORMFEED", 0, ARG_KEYWORD, {"ASCII", "FORTRAN"}},
        {"INPUT-FILE", 1, ARG_FILE, {}},
    };
}

// Sets the tables up on first use: the known arguments and the name list with the NO forms.
void set_up() {
    // A filled table marks the set-up as done, so every entry point can call this cheaply, and a
    // reset store is rebuilt at the next call.
    if (!store.table.empty()) return;
    for (TableRow& row : known_rows()) {
        store.table.push_back({row.name, row.negatable, 0, row.type, std::move(row.keywords), -1});
    }
    for (int i = 0; i < kKnownCount; ++i) {
        store.name_list.emplace_back(store.table[static_cast<std::size_t>(i)].name);
        store.name_record.push_back(i);
    }
    // The NO forms follow all plain names, so an index of kKnownCount or more means negated.
    // HEADER is the first negatable row: NOHEADER gets index 34 and name_record[34] is 1, the
    // record of HEADER.
    for (int i = 0; i < kKnownCount; ++i) {
        if (store.table[static_cast<std::size_t>(i)].negatable == 0) continue;
        store.name_list.push_back("NO" + std::string(store.table[static_cast<std::size_t>(i)].name));
        store.name_record.push_back(i);
    }
}

// Line ends count as blanks, so a file line can be parsed with its newline still attached.
bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

bool all_blank(std::string_view text) {
    for (char c : text) {
        if (!is_blank(c)) return false;
    }
    return true;
}

// Compares whole names, without abbreviations. The cast to unsigned char is needed because toupper
// is undefined for negative char values.
bool equal_no_case(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[i]))) return false;
    }
    return true;
}

// Adds a newline only where the text lacks one, as messages that quote an argument file line
// already end with its own.
void say(std::string_view text) {
    std::fwrite(text.data(), 1, text.size(), stdout);
    if (text.empty() || text.back() != '\n') std::fputc('\n', stdout);
}

// Prints the pending message (echo level ERROR or ALL) and clears it.
void show_message() {
    if (store.message.empty()) return;
    if (store.echo >= 1) say("Cmd.Line: " + store.message);
    // Cleared even when the echo level suppresses printing; otherwise the next argument would be
    // counted as an error too.
    store.message.clear();
}

// The entry of the list that a written word names: its index, -1 when ambiguous, -2 when none.
int match(const std::vector<std::string>& list, std::string_view word) {
    std::vector<const char*> keywords;
    keywords.reserve(list.size());
    for (const std::string& k : list) keywords.push_back(k.c_str());
    // MatchKeywordList needs a terminated string, which a view does not guarantee. The pointers in
    // keywords borrow from the list and live only for this call.
    const std::string written(word);
    return MatchKeywordList(keywords.data(), static_cast<int>(keywords.size()), written.c_str());
}

// The pointer leads into the entries vector, so it is valid only until an entry is added or the
// store is reset.
ArgumentEntry* entry_named(std::string_view name) {
    for (ArgumentEntry& e : store.entries) {
        if (equal_no_case(e.name, name)) return &e;
    }
    return nullptr;
}

// The stored entry that a (possibly abbreviated) name matches; status 0 found, 1 none, 2 ambiguous.
const ArgumentEntry* stored_match(std::string_view name, int& status) {
    set_up();
    // The candidates are the stored names, not the known table, so an abbreviation only has to be
    // unique among the arguments given so far.
    std::vector<std::string> names;
    names.reserve(store.entries.size());
    for (const ArgumentEntry& e : store.entries) names.push_back(e.name);
    const int k = match(names, trimmed(name));
    status = k >= 0 ? 0 : (k == -1 ? 2 : 1);
    return k >= 0 ? &store.entries[static_cast<std::size_t>(k)] : nullptr;
}
}  // namespace

// Empties the table as well as the entries, and thereby invalidates pointers obtained from
// find_argument.
void ArgumentStore::reset() { *this = ArgumentStore{}; }
ArgumentStore& ARGS_DAT() { return store; }

const ArgumentEntry* find_argument(std::string_view name) { return entry_named(name); }

// Names are compared in full here; abbreviations must be resolved by the caller. The text is
// copied, so the views need not outlive the call.
int StoreArgValue(std::string_view name, int type, long long integer, double real,
                  std::optional<std::string_view> value) {
    set_up();
    ArgumentEntry* entry = entry_named(name);
    int position = 0;
    if (entry == nullptr) {
        if (store.entries.size() >= ArgumentStore::capacity) {
            store.message = "Too many command line arguments. Max " + std::to_string(ArgumentStore::capacity) + " allowed.";
            return -2;
        }
        store.entries.push_back(ArgumentEntry{std::string(name), type, integer, real, std::nullopt});
        // Taken after push_back, which may have moved the whole vector.
        entry = &store.entries.back();
        position = static_cast<int>(store.entries.size());
    } else if (store.replace == 0) {
        return 0;
    } else {
        // Offset in the vector plus one: the third entry has offset 2 and position 3, which leaves
        // 0 free to mean "kept as it was".
        position = static_cast<int>(entry - store.entries.data()) + 1;
        entry->type = type;
        entry->integer = integer;
        entry->real = real;
    }
    entry->value = value ? std::optional<std::string>(std::string(*value)) : std::nullopt;
    if (store.echo == 2) say("     /" + entry->name + " = " + (entry->value ? *entry->value : "(Not specified)"));
    return position;
}

// Converts by the type of the record into an integer, a real and a text, and stores them only
// after all checks pass, so a refused value leaves the earlier entry intact.
int SetKnownArg(int record, int negated, std::optional<std::string_view> value) {
    set_up();
    if (record < 0 || record >= static_cast<int>(store.table.size())) {
        store.message = "SetKnownArg called with illegal index: " + std::to_string(record);
        return -1;
    }
    KnownArgument& known = store.table[static_cast<std::size_t>(record)];
    const std::string name = known.name;
    if (negated != 0 && known.negatable == 0) {
        store.message = "Negation (/NO" + name + ") of /" + name + " is not allowed.";
        return -1;
    }
    long long integer = 0;
    double real = 0.0;
    std::optional<std::string> text;
    switch (known.type) {
    // A switch ignores any written value; only the negation decides between 1 with ON and 0 with
    // OFF.
    case ARG_SWITCH:
        integer = negated ? 0 : 1;
        text = negated ? "OFF" : "ON";
        break;
    case ARG_KEYWORD:
        if (negated) {
            text = known.keywords.front();
        } else if (!value) {
            store.message = "/" + name + " must have a value.";
            return -1;
        } else {
            // The integer becomes the keyword index and the text its full spelling:
            // /PLOT-COLOUR=GR stores 2 and GREYSCALE, while O fits both ON and OFF and is
            // ambiguous.
            const int k = match(known.keywords, *value);
            if (k == -1) return 0;  // an ambiguous keyword leaves the argument as it was
            // A word that fits no keyword is still stored as written, with -1 as its integer to
            // tell it from a listed keyword.
            integer = k >= 0 ? k : -1;
            text = k >= 0 ? known.keywords[static_cast<std::size_t>(k)] : std::string(*value);
        }
        break;
    case ARG_FILE:
    case ARG_TEXT:
        // Negated, or written without a value, the argument is stored without text: ArgGiven then
        // answers 1 but GetArgValue gives status 1.
        if (!negated && value) text = std::string(*value);
        break;
    case ARG_INTEGER:
        if (!negated) {
            int number = 0;
            if (!value) {
                store.message = "/" + name + " must have an integer value.";
                return -1;
            }
            const std::string written(*value);
            if (ParseIntText(written.c_str(), number) != 1) {
                store.message = "/" + name + "(=" + written + ") must have an integer value.";
                return -1;
            }
            integer = number;
            // The text stays as written beside the converted number: 1e3 is stored as integer 1000
            // with the text "1e3".
            text = written;
        }
        break;
    case ARG_REAL:
        if (!negated) {
            if (!value) {
                store.message = "/" + name + " must have a numerical value.";
                return -1;
            }
            const std::string written(*value);
            if (ParseRealText(written.c_str(), real) != 1) {
                store.message = "/" + name + "(=" + written + ") must have a numerical value.";
                return -1;
            }
            text = written;
        }
        break;
    default:
        store.message = "Illegal argument type for: /" + name;
        return -1;
    }
    const int position = StoreArgValue(name, known.type, integer, real,
                                       text ? std::optional<std::string_view>(*text) : std::nullopt);
    if (position < 0) return position;
    // Positions count from 1 and store_index from 0. Position 0 means an existing entry was kept,
    // so the index already recorded stands.
    if (position > 0) known.store_index = position - 1;
    if (name == "ARGINFO") {
        // Reads the level back from the store rather than from the local integer, because a value
        // in the argument file may have been passed over for an earlier one. The new level applies
        // from the next argument on.
        const ArgumentEntry* stored = entry_named(name);
        store.echo = stored ? static_cast<int>(stored->integer) : store.echo;
    }
    return 0;
}

int SetArgByName(std::string_view name, std::optional<std::string_view> value) {
    set_up();
    if (name.empty()) return 0;
    const int k = match(store.name_list, name);
    if (k == -1) {
        store.message = "Ambiguous match: /" + std::string(name) + " has been ignored.";
        return -1;
    }
    // An unknown name is no error: it is stored as text under the spelling used, so NOFOO becomes
    // an entry NOFOO and not a negated FOO.
    if (k == -2) {
        const int position = StoreArgValue(name, ARG_TEXT, 0, 0.0, value);
        return position < 0 ? position : 0;
    }
    return SetKnownArg(store.name_record[static_cast<std::size_t>(k)], k >= kKnownCount ? 1 : 0, value);
}

int ParseArgText(std::string_view text) {
    set_up();
    if (all_blank(text)) return -1;
    int errors = 0;
    const std::size_t n = text.size();
    std::size_t i = 0;
    // Counts at most one error per argument, since only one message can be pending. It must follow
    // every step that may set a message.
    auto count_message = [&]() {
        if (!store.message.empty()) {
            ++errors;
            show_message();
        }
    };
    while (true) {
        while (i < n && is_blank(text[i])) ++i;
        if (i >= n) return errors;
        // Tested only where a new argument begins, so a -L inside a bare word or a value is not
        // taken for the short form.
        if (text[i] == '-' && i + 1 < n && std::toupper(static_cast<unsigned char>(text[i + 1])) == 'L') {
            // -L and -LINE: the short forms of /INTERFACE=LINE
            const bool line_form = n - i >= 5 && equal_no_case(text.substr(i, 5), "-LINE");
            const std::size_t length = line_form ? 5 : 2;
            // With -LINES the first five characters match -LINE but an S follows, so the word is
            // refused and then skipped up to the next blank.
            if (i + length < n && !is_blank(text[i + length])) {
                store.message = std::string(text.substr(i, length)) + " must stand by itself.";
            } else {
                SetArgByName("INTERFACE", "LINE");
            }
            count_message();
            while (i < n && !is_blank(text[i])) ++i;
            continue;
        }
        // A name ends at a blank, an equals sign or a slash, so /A/B gives two arguments. Blanks
        // around the equals sign are skipped, which makes "/NAME = x" the same as "/NAME=x".
        if (text[i] == '/') {
            ++i;
            const std::size_t start = i;
            while (i < n && !is_blank(text[i]) && text[i] != '=' && text[i] != '/') ++i;
            const std::string_view name = text.substr(start, i - start);
            if (name.empty()) {
                store.message = "Missing command line argument after / ";
                count_message();
                // The slash is already consumed, so the loop moves on: in "/ X" the X is then read
                // as a bare word.
                continue;
            }
            while (i < n && is_blank(text[i])) ++i;
            std::optional<std::string_view> value;
            if (i < n && text[i] == '=') {
                ++i;
                while (i < n && is_blank(text[i])) ++i;
                if (i < n && (text[i] == '\'' || text[i] == '"')) {
                    const char quote = text[i++];
                    const std::size_t close = text.find(quote, i);
                    // A quote that is never closed takes the rest of the text as its value.
                    const std::size_t end = close == std::string_view::npos ? n : close;
                    value = text.substr(i, end - i);
                    i = close == std::string_view::npos ? n : close + 1;
                } else {
                    // An unquoted value stops at a slash: /NAME=a/b stores a and then reads /b as
                    // another argument, and /NAME=/b has no value at all.
                    const std::size_t from = i;
                    while (i < n && !is_blank(text[i]) && text[i] != '/') ++i;
                    if (i == from) {
                        // nothing after the equals sign: the rest of the text is not read
                        store.message = "Missing value after /" + std::string(name) + "= ";
                        count_message();
                        return errors;
                    }
                    value = text.substr(from, i - from);
                }
            }
            SetArgByName(name, value);
            count_message();
            continue;
        }
        const std::size_t start = i;
        while (i < n && !is_blank(text[i]) && text[i] != '/') ++i;
        // The count runs on across calls, so bare words in the argument file continue the
        // numbering of the command line. From the fourth on they are dropped without a message.
        ++store.positional;
        if (store.positional <= 3) {
            StoreArgValue("ARG" + std::to_string(store.positional), ARG_TEXT, 0, 0.0, text.substr(start, i - start));
            count_message();
        }
    }
}

int ArgGiven(std::string_view name) {
    int status = 0;
    return stored_match(name, status) != nullptr ? 1 : 0;
}

std::string GetArgValue(std::string_view name, int& status) {
    const ArgumentEntry* entry = stored_match(name, status);
    if (entry == nullptr) return {};
    // The entry exists but carries no text, as after a negated file name or SetArgPointer; callers
    // see the same status as for an argument not given.
    if (!entry->value) {
        status = 1;
        return {};
    }
    return *entry->value;
}

void GetArgStringF(std::string_view name, std::string& value, int& status) {
    // The caller sets the field width through the size of value. Blanking first leaves a clean
    // blank field when the argument is not found.
    value.assign(value.size(), ' ');
    const std::string text = GetArgValue(trimmed(name), status);
    if (status != 0) return;
    if (CStrToF(text.c_str(), value) != 0) status = -4;
}

// With no value text, GetArgValue cannot return the handle; it is read from the integer field of
// the entry that find_argument gives.
int SetArgPointer(std::string_view name, std::intptr_t handle) {
    const int position = StoreArgValue(name, ARG_INTEGER, static_cast<long long>(handle), 0.0, std::nullopt);
    return position < 0 ? position : 0;
}

namespace {

// The longest line of an argument file: far more than any command line holds.
constexpr std::size_t longest_argument_line = 65536;

// The next line of the file with its line end, whole (a line read in pieces would give its pieces as
// separate arguments); false at the end of the file and, with `too_long` set, at a line beyond the
// longest (a file without line ends, such as a device, would be read for ever).
bool read_whole_line(std::FILE* file, std::string& line, bool& too_long) {
    line.clear();
    too_long = false;
    // An int, not a char, so that EOF stays distinct from a data byte of 255.
    int c;
    while ((c = std::fgetc(file)) != EOF) {
        if (line.size() >= longest_argument_line) {
            too_long = true;
            return false;
        }
        line += static_cast<char>(c);
        if (c == '\n') break;
    }
    // A blank line still holds its newline, so an empty line means end of file; a last line
    // without a newline is returned as well.
    return !line.empty();
}

}  // namespace

int ReadArgFile(std::string_view program_name) {
    set_up();
    const ArgumentEntry* argfile = entry_named("ARGFILE");
    // /NOARGFILE stores an entry without a value, so it ends here just like an ARGFILE that was
    // not given.
    if (argfile == nullptr || !argfile->value) return -1;
    const std::string name = *argfile->value;
    std::FILE* file = std::fopen(case_blind_path(name).c_str(), "r");
    if (file == nullptr) {
        if (store.echo == 2) say("Arg. file :  " + name + " not found");
        return -1;
    }
    if (store.echo == 2) say("Reading arg. file:  " + name + " ");
    // Must be set back to 1 before returning, or later calls could no longer replace a value;
    // there is no return between the two assignments.
    store.replace = 0;
    int errors = 0;
    bool taken = false;
    std::string whole;
    bool too_long = false;
    while (read_whole_line(file, whole, too_long)) {
        std::string_view line(whole);
        while (!line.empty() && is_blank(line.front()) && line.front() != '\n') line.remove_prefix(1);
        if (!line.empty() && line.front() == '[') {
            std::string_view section = line.substr(1);
            // Cuts at the closing bracket or, where it is missing, at the line end: "[ABC]" and
            // "[ABC" both give ABC.
            section = section.substr(0, section.find_first_of("]\r\n"));
            taken = equal_no_case(section, trimmed(program_name)) || equal_no_case(section, "HALKO");
            continue;
        }
        // Lines ahead of the first section heading are passed over too, as taken starts out false.
        if (!taken || all_blank(line)) continue;
        // The leading slash is optional in the file, but only for the first argument of a line: in
        // "A=1 B=2" the second part is read as a bare word.
        const std::string text = line.front() == '/' ? std::string(line) : "/" + std::string(line);
        const int found = ParseArgText(text);
        if (found > 0) {
            errors += found;
            // The parser has already printed and counted the errors themselves; this message only
            // adds the line they came from and is not counted.
            store.message = "Cannot interpret: " + std::string(line);
            show_message();
        }
    }
    // Reading stopped at the overlong line, so nothing after it in the file is used. Only its
    // first 80 characters are shown.
    if (too_long) {
        ++errors;
        store.message = "Cannot interpret: " + whole.substr(0, 80);
        show_message();
    }
    std::fclose(file);
    store.replace = 1;
    return errors;
}

int ParseCommandLine(std::string_view program_name, std::span<const std::string> words) {
    set_up();
    store.program = std::string(program_name);
    if (!words.empty()) SetKnownArg(0, 0, words[0]);
    std::string text = " ";
    // Joining with blanks lets one argument span several words: "/NAME", "=", "x" is read as
    // /NAME=x. In turn, a word that holds blanks is split unless it contains quote characters of
    // its own.
    for (std::size_t i = 1; i < words.size(); ++i) text += words[i] + " ";
    // With no words beyond the program name the text is blank and the parser returns -1, which
    // must not lower the count.
    int errors = std::max(ParseArgText(text), 0);
    if (errors > 0) {
        store.message = errors == 1 ? std::string("1 error in parsing of command line arguments.")
                                    : std::to_string(errors) + " errors in parsing of command line arguments.";
        show_message();
    }
    const int file_errors = ReadArgFile(program_name);
    return errors + std::max(file_errors, 0);
}

}  // namespace pelhor

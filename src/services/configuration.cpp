/*
 * Reads the configuration text into one table for the whole process and answers keyed questions
 * from it. CFGRED must run first: it chooses the files to open, filters their records, follows
 * their includes and leaves the kept lines in `table`. CFGGET then searches that table, and GETMSZ
 * and LCASEF are built on CFGGET. The first matching line wins, so the order in which files are
 * read decides which entry counts. A second shared store holds notes, managed by NOTBUF; CFGRED
 * records there which files opened or failed.
 */
#include "services/configuration.h"

#include <algorithm>

#include "services/files.h"
#include "services/format.h"
#include "services/front_page.h"
#include "services/program.h"
#include "services/system_interface.h"
#include "services/text.h"
#include "services/units.h"

namespace pelhor {

namespace {
ConfigurationTable table;
NoteBuffer note_buffer;

constexpr std::size_t kLine = ConfigurationTable::line_length;

// Reader flags for one run of CFGRED.
struct ReaderFlags {
    bool print = false;
    bool read_all = false;
    bool keep = false;
};

std::string slashes(std::string_view text) {
    std::string s(trimmed(text));
    std::replace(s.begin(), s.end(), '\\', '/');
    return s;
}

// A folder and a name joined without a separator of our own, one "/" where both bring one.
std::string join_folder(std::string_view folder, std::string_view name) {
    std::string joined(folder);
    // Without this "/home/u/" and "/etc/s80cnfg" would join as "/home/u//etc/s80cnfg". When
    // neither side brings a "/", none is added.
    if (!joined.empty() && joined.back() == '/' && !name.empty() && name.front() == '/') joined.pop_back();
    return joined + std::string(name);
}

void note(std::string_view text) {
    std::string line(text);
    int returned = 0, status = 0;
    NOTBUF("APPEND", "CFGFIL", std::span<std::string>(&line, 1), 1, returned, status);
}

bool starts_with(std::string_view line, std::string_view head) { return line.substr(0, head.size()) == head; }

// Whether the filter keeps a line (the line is the stored 70 characters).
bool keep_line(const std::string& line, std::string_view program, ReaderFlags& flags) {
    if (flags.read_all) return true;
    const bool blank_led = line.empty() || line[0] == ' ';
    // A continuation line shares the fate of the entry above it, which `keep` remembers from call
    // to call. It starts false, so blank-led lines before the first entry are dropped.
    if (blank_led && flags.keep) return true;
    const std::string own = "MSIZE-" + std::string(trimmed(program));
    // A prefix test, so that "MSIZE-ABC" and "MSIZE-ABC-KEY" both stay for program ABC.
    if (starts_with(line, own)) {
        flags.keep = true;
    } else if (starts_with(line, "MSIZE-") || blank_led) {
        flags.keep = false;  // another program's entry, with its continuation lines
    } else {
        flags.keep = true;
    }
    return flags.keep;
}

// Reads one open file into the table. Returns false when the table is full.
void read_file(int unit, std::string_view program, ReaderFlags& flags) {
    std::string record;
    while (table.lines.size() < ConfigurationTable::capacity) {
        if (unit_read(unit, record) != 0) break;
        if (!record.empty() && record[0] == '.') continue;
        // A record of two characters or fewer becomes 70 blanks, so the lines stored here have a
        // first character and line[0] can be read without a check.
        const std::string line = fixed(record.size() > 2 ? std::string_view(record).substr(2) : "", kLine);
        if (starts_with(line, "CONFIG-OPTIONS")) {
            // The blanks in the search texts keep " PRINT " from matching inside NOPRINT. Both
            // must lie within columns 16 to 70, so an option word starts at column 17 at the
            // earliest. With both forms on one line the NO form wins, being tested last.
            const std::string_view words = std::string_view(line).substr(15, 55);  // columns 16 to 70
            if (words.find(" PRINT ") != std::string_view::npos) flags.print = true;
            if (words.find(" NOPRINT ") != std::string_view::npos) flags.print = false;
            if (words.find(" READALL ") != std::string_view::npos) flags.read_all = true;
            if (words.find(" NOREADALL ") != std::string_view::npos) flags.read_all = false;
        }
        if (keep_line(line, program, flags)) table.lines.push_back(line);
    }
}

// Reads a file and then the files its "@" lines (and theirs) include, each once.
void read_with_includes(int unit, std::string_view program, ReaderFlags& flags) {
    // Starting at the current end skips the lines of files read before. Included lines are
    // appended after the including file's own lines, so for the same key the including file's
    // entry is found first.
    std::size_t search = table.lines.size();
    read_file(unit, program, flags);
    int iostat = 0;
    unit_close(unit);
    // The bound is read afresh on each pass, so "@" lines brought in by an include are reached
    // too. The table's capacity limits the loop even where files include one another.
    for (; search < table.lines.size(); ++search) {
        const std::string& line = table.lines[search];
        if (line[0] != '@') continue;
        // The name is copied before read_file appends to the table: growth can move the lines,
        // after which `line` must not be used.
        const std::string name = slashes(std::string_view(line).substr(1));
        if (name.empty()) continue;
        iostat = 0;
        OPNSEQ(unit, "", name, "", "READ", "FORMATTED", iostat);
        if (iostat != 0) continue;  // a missing include is skipped silently
        read_file(unit, program, flags);
        unit_close(unit);
    }
}

std::vector<std::string> words_of(std::string_view line) {
    std::vector<std::string> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && line[i] == ' ') ++i;
        const std::size_t start = i;
        while (i < line.size() && line[i] != ' ') ++i;
        if (i > start) words.emplace_back(line.substr(start, i - start));
    }
    return words;
}

// Zero doubles as "no size": text that is no integer, or lies outside plus or minus 2147483647,
// gives 0 and GETMSZ looks further.
int integer_or_zero(std::string_view text) {
    long long value = 0;
    const std::string_view word = trimmed(text);
    if (word.empty() || !parse_integer(word, value)) return 0;
    if (value < -2147483647LL || value > 2147483647LL) return 0;
    return static_cast<int>(value);
}
}  // namespace

std::string installation_folder() {
    std::string home(255, ' ');
    ENVVAL(HOME_VARIABLE, home);
    std::string folder = slashes(home);
    if (folder.empty()) return DEFAULT_HOME;
    if (folder.back() != '/') folder += '/';
    return folder;
}

void ConfigurationTable::reset() { lines.clear(); }
ConfigurationTable& CONFIG_DAT() { return table; }
void NoteBuffer::reset() { notes.clear(); }
NoteBuffer& NOTE_DAT() { return note_buffer; }

// Tries the candidates in order until one that is not local opens. The table is not cleared here,
// so a second run without CONFIG_DAT().reset() appends behind the old lines, and CFGGET keeps
// finding the old entries first.
int CFGRED(int unit, std::string_view program_name) {
    ReaderFlags flags;
    struct Candidate {
        std::string file;
        std::string folder;  // what " Config directory : " shows
        bool local;
    };
    std::vector<Candidate> candidates;
    std::string folder(255, ' ');
    INIVAL("GENERAL", "MERIDOLA_PSW", "MERIDOLA.INI", folder);
    if (LENTRM(folder) == 0) INIVAL("HALKO", "HALKO_PSW", "HALKO.INI", folder);
    std::string private_folder;
    if (LENTRM(folder) > 0) {
        const std::string file = slashes(folder);
        candidates.push_back({file, file, false});
    } else {
        HOMDIR(folder);
        std::string d = slashes(folder);
        if (d.empty()) d = installation_folder();
        private_folder = d;
        // Read ahead of the others, so its entries come first in the table and override the same
        // keys in the shared file.
        candidates.push_back({join_folder(d, "/etc/lconfig.cfg"), d, true});
        candidates.push_back({join_folder(d, "/etc/s80cnfg"), d, false});
        const std::string home = installation_folder();
        candidates.push_back({join_folder(home, "/etc/s80cnfg"), home, false});
    }

    int status = 0;
    int last_iostat = 0;
    std::string read_from;
    bool finished = false;
    for (const Candidate& c : candidates) {
        int iostat = 0;
        OPNSEQ(unit, "", c.file, "", "READ", "FORMATTED", iostat);
        if (iostat != 0) {
            if (!c.local) {
                note(" Configuration file failed: " + c.file);
                last_iostat = iostat;
            }
            continue;
        }
        note(" Configuration file opened: " + c.file);
        read_with_includes(unit, program_name, flags);
        read_from = c.folder;
        if (!c.local) {
            finished = true;
            break;
        }
    }
    // A local file alone does not count as success: its lines stay in the table, yet the status is
    // negative. An open status of 29 is returned as -29, one already negative as it is.
    if (!finished) status = last_iostat > 0 ? -last_iostat : (last_iostat < 0 ? last_iostat : -IOS_NOT_FOUND);

    if (flags.print && status == 0) {
        int iostat = 0;
        // The unit is free again, since read_with_includes closed it. A failed open only loses the
        // listing and does not change the returned status.
        OPNSEQ(unit, "", "config.dbg", "", "NEW", "FORMATTED", iostat);
        if (iostat == 0) {
            if (!private_folder.empty()) unit_write(unit, " Private directory: " + private_folder);
            unit_write(unit, " Config directory : " + read_from);
            unit_write(unit, " No of lines      : " + fmt::I(static_cast<long long>(table.lines.size()), 10));
            for (const std::string& line : table.lines) unit_write(unit, "     " + std::string(trimmed(line)));
            unit_close(unit);
        }
    }
    // words_of splits at blanks only, so tabs and line ends must become blanks before the first
    // lookup. The listing above is written before this replacement.
    for (std::string& line : table.lines) {
        std::replace_if(line.begin(), line.end(), [](char c) { return c == '\t' || c == '\n' || c == '\r'; }, ' ');
    }
    return status;
}

void CFGGET(std::string_view option, std::string_view key, std::span<std::string> values, int nmax, int& n) {
    if (!same_padded(option, "GET")) return;
    const std::size_t slots = std::min(values.size(), static_cast<std::size_t>(std::max(nmax, 0)));
    n = 0;
    for (std::size_t i = 0; i < slots; ++i) values[i].assign(values[i].size(), ' ');
    const std::string_view k = trimmed(key);
    std::size_t taken = 0;
    auto take = [&](std::span<const std::string> words) {
        for (const std::string& w : words) {
            if (taken >= slots) return;
            assign_fixed(values[taken], w);
            ++taken;
            if (LENTRM(values[taken - 1]) > 0) n = static_cast<int>(taken);
        }
    };
    if (!k.empty()) {
        for (std::size_t i = 0; i < table.lines.size(); ++i) {
            const std::string& line = table.lines[i];
            // The blank after the key makes the match whole: "MSIZE" does not match "MSIZE-ABC
            // 500". The length test comes first so that line[k.size()] exists.
            if (line.size() <= k.size() || line.compare(0, k.size(), k) != 0 || line[k.size()] != ' ') continue;
            std::vector<std::string> words = words_of(line);
            take(std::span<const std::string>(words).subspan(1));
            for (std::size_t j = i + 1; j < table.lines.size() && table.lines[j][0] == ' '; ++j) {
                words = words_of(table.lines[j]);
                take(words);
            }
            break;
        }
    }
    for (std::size_t i = 0; i < slots; ++i) {
        if (LENTRM(values[i]) == 0 && !values[i].empty()) values[i].replace(0, 1, ",");
    }
}

// Tries the keys from the most to the least specific and stops at the first that gives a size
// other than 0. With "MSIZE-ABC 500 NODE1=800", program ABC gets 800 on computer NODE1 and 500
// elsewhere.
void GETMSZ(std::string_view key, int& size) {
    std::string program(20, ' ');
    PRGNAM("GET", program);
    std::string computer(20, ' ');
    COMPNM(computer);
    const std::string own = "MSIZE-" + std::string(trimmed(program));
    std::vector<std::string> keys;
    if (LENTRM(key) > 0) keys.push_back(own + "-" + std::string(trimmed(key)));
    keys.push_back(own);
    keys.push_back("MSIZE");
    const std::string prefix = upper(trimmed(computer)) + "=";
    size = 0;
    for (const std::string& k : keys) {
        std::vector<std::string> values(30, std::string(50, ' '));
        int n = 0;
        CFGGET("GET", k, values, 30, n);
        if (n < 1) continue;
        int computer_size = 0;
        if (LENTRM(computer) > 0) {
            for (int i = 0; i < n; ++i) {
                const std::string_view v = trimmed(values[static_cast<std::size_t>(i)]);
                // computer names compare regardless of letter case, as the system treats them
                if (upper(v.substr(0, prefix.size())) == prefix) computer_size = integer_or_zero(v.substr(prefix.size()));
            }
        }
        if (computer_size != 0) {
            size = computer_size;
            return;
        }
        // Only the first value can be a plain size; when it has the form name=size for another
        // computer it converts to 0 and the next key is tried.
        const int plain = integer_or_zero(values[0]);
        if (plain != 0) {
            size = plain;
            return;
        }
    }
}

int LCASEF() {
    std::string value(15, ' ');
    int n = 0;
    // An absent entry leaves "," in the value, which is not "UPPER", so the result is 0.
    CFGGET("GET", "LETTER-CASE", std::span<std::string>(&value, 1), 1, n);
    return same_padded(value, "UPPER") ? 1 : 0;
}

void NOTBUF(std::string_view option, std::string_view buffer, std::span<std::string> lines, int count,
            int& returned, int& status) {
    const std::string opt = upper(trimmed(option.substr(0, std::min<std::size_t>(option.size(), 10))));
    const std::string name = fixed(buffer, 8);
    const bool all = LENTRM(buffer) == 0;
    status = 0;
    if (opt == "CLEAR") {
        if (all) {
            note_buffer.notes.clear();
        } else {
            std::erase_if(note_buffer.notes, [&](const NoteBuffer::Note& n) { return n.name == name; });
        }
    } else if (opt == "APPEND") {
        const std::size_t wanted = std::min(lines.size(), static_cast<std::size_t>(std::max(count, 0)));
        for (std::size_t i = 0; i < wanted; ++i) {
            if (note_buffer.notes.size() >= NoteBuffer::capacity) {
                status = -1;
                break;
            }
            note_buffer.notes.push_back({name, fixed(lines[i], 132)});
        }
    } else if (opt == "GET") {
        returned = 0;
        const std::size_t room = std::min(lines.size(), static_cast<std::size_t>(std::max(count, 0)));
        for (const auto& n : note_buffer.notes) {
            if (!all && n.name != name) continue;
            // Tested only once a further matching note turns up, so notes that exactly fill the
            // caller's lines still give status 0.
            if (static_cast<std::size_t>(returned) >= room) {
                status = -1;
                break;
            }
            assign_fixed(lines[static_cast<std::size_t>(returned)], n.text);
            ++returned;
        }
    } else if (opt == "PRINT") {
        for (const auto& n : note_buffer.notes) {
            if (all || n.name == name) unit_write(standard_output_unit(), " " + std::string(trimmed(n.text)));
        }
    }
}

}  // namespace pelhor

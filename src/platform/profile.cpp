/*
 * Reads single values from INI files. GetIniValue has profile_file_path locate the file, then
 * scans it line by line until the first matching key of the first matching section. Nothing is
 * cached: each lookup opens and reads the file again.
 */
#include "platform/profile.h"

#include <fstream>

#include "platform/system.h"

namespace pelhor {

namespace {

std::string_view strip(std::string_view s) {
    auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\0'; };
    while (!s.empty() && space(s.front())) s.remove_prefix(1);
    while (!s.empty() && space(s.back())) s.remove_suffix(1);
    return s;
}

bool same_no_case(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'a' && x <= 'z') x = static_cast<char>(x - 'a' + 'A');
        if (y >= 'a' && y <= 'z') y = static_cast<char>(y - 'a' + 'A');
        if (x != y) return false;
    }
    return true;
}

constexpr std::size_t value_limit = 255;

}  // namespace

std::optional<std::string> profile_file_path(std::string_view file) {
    std::string name(strip(file));
    for (char& c : name)
        if (c == '\\') c = '/';
    if (name.empty()) return std::nullopt;
    std::string path;
    // A name with a folder is used as it stands; a bare name needs the folder from the
    // environment, and without one the lookup ends here.
    if (name.find('/') != std::string::npos) {
        path = name;
    } else {
        const auto dir = environment_value(INI_DIR_VARIABLE);
        if (!dir || strip(*dir).empty()) return std::nullopt;
        std::string d(strip(*dir));
        if (d.back() != '/') d += '/';
        path = d + name;
    }
    // The letter case is settled before the test for existence, so a name written in other letters
    // still finds its file.
    path = case_blind_path(path);
    if (!path_exists(path)) return std::nullopt;
    return path;
}

std::optional<std::string> GetIniValue(std::string_view file, std::string_view section, std::string_view key) {
    const auto path = profile_file_path(file);
    if (!path) return std::nullopt;
    std::ifstream in(*path, std::ios::binary);
    if (!in) return std::nullopt;
    const std::string_view want_section = strip(section);
    const std::string_view want_key = strip(key);
    std::string line;
    bool in_section = false, seen_section = false;
    while (std::getline(in, line)) {
        const std::string_view l = strip(line);
        if (l.empty() || l.front() == ';' || l.front() == '#') continue;
        if (l.front() == '[') {
            const std::size_t close = l.find(']');
            // A header without "]" takes the rest of the line as its name: "[General" counts as
            // "General".
            const std::string_view name = strip(l.substr(1, close == std::string_view::npos ? l.size() - 1 : close - 1));
            // Reaching the next header while inside the wanted section ends the search, so a later
            // section of the same name is not read.
            if (seen_section && in_section) break;  // only the first matching section counts
            in_section = same_no_case(name, want_section);
            if (in_section) seen_section = true;
            continue;
        }
        if (!in_section) continue;
        const std::size_t eq = l.find('=');
        if (eq == std::string_view::npos) continue;
        if (!same_no_case(strip(l.substr(0, eq)), want_key)) continue;
        std::string_view v = strip(l.substr(eq + 1));
        // The size test keeps a lone quote from counting as both the opening and the closing one.
        if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
            v = v.substr(1, v.size() - 2);
        // The cut comes after the quotes are dropped, so they do not count towards the 255
        // characters.
        std::string value(v.substr(0, value_limit));
        if (value == "notfound") return std::nullopt;
        return value;
    }
    return std::nullopt;
}

std::optional<std::string> GetHomeDir() {
    // A key present with an empty value counts as found, so the second file is not asked then.
    if (auto v = GetIniValue("meridola.ini", "General", "MERIDOLA_HOME")) return v;
    return GetIniValue("halko.ini", "Halko", "HALKO_HOME");
}

}  // namespace pelhor

// Private profile files (INI files): "[section]" lines and "key=value" lines.
//
// A profile file named without a folder is read from the one folder named by the environment variable
// PELHOR_INI_DIR (matched regardless of letter case); when that variable is not set, or the file is not
// there, every lookup gives nothing and the caller uses its default. A name with a folder is read
// where it says ("\" counts as "/").
//
// Lookups follow the usual profile rules: section and key names compare regardless of letter case and
// of blanks around them; the first matching section and the first matching key in it count; the value
// is the text after the first "=", blanks around it removed and one pair of enclosing quotes ("" or
// '') dropped; lines beginning with ";" or "#" are comments. Values are cut to 255 characters.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace pelhor {

inline constexpr const char* INI_DIR_VARIABLE = "PELHOR_INI_DIR";

// The file a profile name refers to, or nothing when it cannot be located (see above).
std::optional<std::string> profile_file_path(std::string_view file);
// The value of a key in a section of a profile file; nothing when the file, the section or the key is
// absent (a value reading "notfound", the lookup's default, also counts as absent).
std::optional<std::string> GetIniValue(std::string_view file, std::string_view section, std::string_view key);
// The installation home folder: key "MERIDOLA_HOME" in section "General" of "meridola.ini"; when absent,
// key "HALKO_HOME" in section "Halko" of "halko.ini"; nothing when both are absent.
std::optional<std::string> GetHomeDir();

}  // namespace pelhor

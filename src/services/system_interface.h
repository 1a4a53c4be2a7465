// The operating system as the program's routines see it: fixed-length blank-padded texts in and out.
#pragma once

#include <string>
#include <string_view>

namespace pelhor {

// The value of an environment variable, cut or blank-padded to value.size(); blank when the variable
// is not set or its (trimmed) name is longer than 255 characters.
void ENVVAL(std::string_view name, std::string& value);
// The process id, a non-negative integer.
void PROCID(int& id);
// The value of a key in a section of a private profile file (see platform/profile.h for where the
// files are looked up), cut or blank-padded to value.size(); blank when absent.
void INIVAL(std::string_view section, std::string_view key, std::string_view file, std::string& value);
// The installation home folder, cut or blank-padded to directory.size(); blank when not configured.
void HOMDIR(std::string& directory);

}  // namespace pelhor

/*
 * Passes answers of the platform layer to callers that hold texts as blank-padded fields. An
 * absent value becomes an empty text, which assign_fixed turns into blanks, so callers cannot tell
 * an unset value from a blank one.
 */
#include "services/system_interface.h"

#include "platform/profile.h"
#include "platform/system.h"
#include "services/text.h"

namespace pelhor {

void ENVVAL(std::string_view name, std::string& value) {
    const std::string_view n = trimmed(name);
    std::optional<std::string> v;
    if (n.size() <= 255) v = environment_value(n);
    assign_fixed(value, v ? *v : std::string());
}

void PROCID(int& id) {
    id = process_id();
    if (id < 0) id = 0;
}

void INIVAL(std::string_view section, std::string_view key, std::string_view file, std::string& value) {
    const auto v = GetIniValue(trimmed(file), trimmed(section), trimmed(key));
    assign_fixed(value, v ? *v : std::string());
}

void HOMDIR(std::string& directory) {
    const auto v = GetHomeDir();
    assign_fixed(directory, v ? *v : std::string());
}

}  // namespace pelhor

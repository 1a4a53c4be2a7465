/*
 * Widens staged text to one 32-bit word per byte for a single channel write.
 */
#include "graphics/drivers/staged_output.h"

#include <cstdint>
#include <vector>

#include "platform/system.h"

namespace pelhor {

void write_staged(int channel, std::string& stage) {
    if (stage.empty()) return;
    std::vector<std::int32_t> words(stage.size());
    // Through unsigned char, byte 0xE9 becomes 233, never -23.
    for (std::size_t i = 0; i < stage.size(); ++i) words[i] = static_cast<unsigned char>(stage[i]);
    if (channel >= 0) WriteCharWords(channel, words, static_cast<int>(words.size()));
    stage.clear();
}

}  // namespace pelhor

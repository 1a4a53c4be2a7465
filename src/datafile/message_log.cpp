#include "datafile/message_log.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "datafile/control.h"
#include "services/text.h"

namespace pelhor {

void CMSG00(std::string_view text) {
    dhs_print(" ROUTINE CMSG00 CALLED:");
    dhs_print(" " + std::string(text));
}

int MSGA00(std::string_view text) {
    dhs_print(" " + fixed(text, 120));
    dhs_print(" ROUTINE MSGA00 CALLED:");
    return 0;
}

void CMSI00(int nchar, std::span<const std::int32_t> imsg) {
    std::string line(120, ' ');
    // one record of at most 15 words: 60 characters
    const int held = static_cast<int>(std::min<std::size_t>(imsg.size(), 15)) * 4;
    const int n = std::clamp(nchar, 0, held);
    if (n > 0) std::memcpy(line.data(), imsg.data(), static_cast<std::size_t>(n));
    CMSG00(line);
}

int MSGW00(int, int, int, int) {
    dhs_print(" DUMMY ROUTINE MSGW00 CALLED:");
    return 0;
}

void send_to_message_log(std::string_view line) {
    if (DHS_DAT().message_log_unit > 0) CMSG00(line);
}

}  // namespace pelhor

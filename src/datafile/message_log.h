// The message routines of the data handling system. The unit failures of the catalogue are reported
// through them; with no message-log unit (the only case in this program: nothing sets one) every
// message goes to the print unit IW and no log file is written.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace pelhor {

// " ROUTINE CMSG00 CALLED:" and the text behind a blank, on IW.
void CMSG00(std::string_view text);
// The text (120 characters) behind a blank, then " ROUTINE MSGA00 CALLED:", on IW. Returns 0.
int MSGA00(std::string_view text);
// A message held as words of four characters (in the machine's byte order): the first nchar
// characters (at most 60, at most what imsg holds) in a 120-character line, passed to CMSG00.
void CMSI00(int nchar, std::span<const std::int32_t> imsg);
// " DUMMY ROUTINE MSGW00 CALLED:" on IW. Returns 0.
int MSGW00(int, int, int, int);
// Sends a detail line of the unit routines to the message log when one is set (never, here).
void send_to_message_log(std::string_view line);

}  // namespace pelhor

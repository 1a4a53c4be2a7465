// The message routines of the data handling system. The unit failures of the catalogue are reported
// through them. With no message-log unit (0, the default) every message goes to the print unit IW and
// no log file is written. With a log unit set (parameter "IUMSG" of IDHS00) each message is appended,
// with the local date and time, to "TUVELD.MLG" in the current folder, opened on that unit and closed
// again for every message, and the same line goes to IW; a log that cannot be opened or closed gives
// a warning on IW and the message is not repeated there.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace pelhor {

// No log: " ROUTINE CMSG00 CALLED:" and the text behind a blank, on IW. With a log: the text behind a
// blank, then " DATE dd/mm-yyyy TIME hh:mm:ss" (day and hour in 3 columns), in the log and on IW.
void CMSG00(std::string_view text);
// The text (120 characters) behind a blank on IW; then " ROUTINE MSGA00 CALLED:" on IW without a log,
// or the same line without date in the log. Returns 0.
int MSGA00(std::string_view text);
// A message held as words of four characters (in the machine's byte order): the first nchar
// characters (at most 60, at most what imsg holds) in a 120-character line, passed to CMSG00.
void CMSI00(int nchar, std::span<const std::int32_t> imsg);
// " DUMMY ROUTINE MSGW00 CALLED:" on IW. Returns 0.
int MSGW00(int, int, int, int);
// Sends a detail line of the unit routines to the message log when one is set.
void send_to_message_log(std::string_view line);

}  // namespace pelhor

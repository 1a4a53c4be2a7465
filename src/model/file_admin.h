// File administration: every file of a run that the program's own routines open, close, rewind and
// backspace goes through FILADM by file number:
//   3 external read file (a system data file being read)   4 report file
//   5 response identification file                          6 temporary file
//   7 environment file                                       8 response file
//   9 external print file (a system data file being written)
#pragma once

#include <string>
#include <string_view>

namespace pelhor {

// FILADM options.
inline constexpr int FILADM_OPEN = 1;
inline constexpr int FILADM_CLOSE = 2;
inline constexpr int FILADM_REWIND = 3;
inline constexpr int FILADM_BACKSPACE = 4;
inline constexpr int FILADM_ASK = 5;   // ask the name (and the append question) without opening

// iop: option (above); ifil: file number 3..9; lfu: its unit; iquest 1 asks the name (the answer
// replaces `name`), any other value takes `name` as it stands; iftyp: file type (file 8: 0 direct
// access, 1 sequential; file 7 sets it to 1); nrec: words per record of a direct-access file 8 (set
// from the connected file when it is open already); prompt: the caller's prompt field, which
// receives the question text; msgunit: unit of the error reports.
// status: set only on failure (negative, after the framed report and the continue pause) and by the
// questions (0 after a normal answer); callers pass 0.
//   -1 input parameters out of range / end of input at a question, -2 file number out of range,
//   -3 wrong option, -10 the open, rewind, backspace or the writing out at the close failed,
//   -11 system data file not found.
// Files 4 and 9 ask "Append data to file if it already exists ?"; appending to a report file writes
// after its last line, to a print file in front of its END line.
// Files 3 and 7 are only read and are opened read-only (a file the user may not write is read as any
// other). A print file (9) is written beside an existing one of its name, from a copy of it, and
// replaces it at the close only when complete: a failed write, or a run killed before the close,
// leaves the old file whole.
void FILADM(int iop, int ifil, int lfu, int iquest, std::string& name, int& iftyp, int& nrec,
            std::string& prompt, int msgunit, int& status);

// The append answer of the last append question (1 yes, 0 no); tests and callers that write the END
// line of a print file look at it.
int filadm_append_answer();
// After an open of a named print file (file 9) that failed: a writer asks for the name again, and a
// batch run, whose next answer was written for another question, ends here with status 2 after the
// refusal of the name, with the system's reason for the failure (refuse_answer).
void refuse_print_file(std::string_view name);
// Forgets the state kept between calls (tests).
void filadm_reset();

}  // namespace pelhor

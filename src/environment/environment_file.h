// The environment file of a long-term simulation: one record of wind, current and sea state (or a
// directional wave spectrum) per time step, applied record by record. Four forms: the position form
// and the storm form (named by their first line), keyed records (answers to the environment
// dialogue behind five time values) and plain records of twelve values.
#pragma once

#include <span>
#include <string>

#include "services/farray.h"

namespace pelhor {

// What REAENV found: a record applied (or none read: a plain record's spectrum type not chosen),
// the planned end of the file (the run ends normally), or a record that cannot be read or holds a
// value that is refused (the run ends on a failure; nothing of the record is kept).
inline constexpr int ENVFILE_RECORD = 0;
inline constexpr int ENVFILE_END = 1;
inline constexpr int ENVFILE_FAILED = 2;

// Reads the next record of the environment file open on `unit` (form 0 unformatted, otherwise
// formatted), sets the environment from it and offers its values to the long-term store. items and
// title: work buffers of the caller's menus (72 and 80 characters); width: not used; status: the
// caller's status word, 0 after a record. At the end of the file and at a record that fails, the
// count of the records read goes to the terminal output and file 7 is closed; the caller then ends
// the run. A value that is no number, or none a single-precision real holds (NaN, infinity, beyond
// 3.4E38), and an answer the environment dialogue refuses are reported with the file, the record
// and the value's name.
int REAENV(int unit, int form, std::span<std::string> items, std::string& title, int width, int& status);

// What the reader keeps for the run (tests reset it).
struct EnvironmentFileState {
    int at_end = 0;           // the position form's last record has been applied
    int position_form = 0;
    int storm_form = 0;
    int first_call = 1;
    std::string line;         // the line read last
    std::string file;         // the file whose reading this is (its name as opened; empty before the first)
    float time[5] = {0, 0, 0, 0, 0};
    float wind_speed = 0.0f;  // the wind of the last position record
    float wind_direction = 0.0f;
    void reset() { *this = EnvironmentFileState{}; }
};
extern EnvironmentFileState REAENV_STATE;

// The environment file of the next pass is open on its unit as `file`. Another file than the one read
// so far (or the first) is read from its own start: its records are counted from its own first, and
// its form is named by its own first line; the time and wind carried from record to record stay as
// they are. The same file, however its name was written, goes on where its reading stands: one read
// to its end stays at its end.
void REAENV_FILE_OPENED(const std::string& file);

}  // namespace pelhor

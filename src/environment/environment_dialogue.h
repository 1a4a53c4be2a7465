// DEFINE/MODIFY ENVIRONMENT: the dialogue of wind, current, waves and swell. It shows the present
// values of a section, asks its questions with them as defaults, stores the answers in the
// environment data and the sea-state store, and in a long-term simulation offers the new values to
// the long-term result store. The environment file reader drives it with answers from a scratch file
// pushed as the next macro level.
#pragma once

#include <span>

namespace pelhor {

// status: the caller's status word, set to 0 whenever a question takes new values. mode(1) = 1: the
// dialogue is driven by the environment file, and mode(2..4) are the macro level, the replay flag
// and the recording flag the dialogue had before the file's answers were pushed; any other mode(1)
// is an interactive call.
void MODENV(int& status, std::span<const int, 4> mode);

// Points the dialogue's answers back to where they came from before the environment file's scratch
// file was pushed (macro level, replay and recording switches of the last file-driven call).
void ENVSW_RESTORE();
// Points them to the scratch file again: macro level one above the saved one, replaying, not
// recording.
void ENVSW_PUSH();

// What the dialogue keeps for the whole run (tests reset it).
struct EnvironmentDialogueMemory {
    int saved_level = 0, saved_replay = 0, saved_record = 0;
    // remembered answers of the wave section
    float beta = 1.25f, sigma_a = 0.07f, sigma_b = 0.09f;
    float lambda1 = 1.0f, height2 = 0.0f, period2 = 10.0f, direction2 = 0.0f;
    void reset() { *this = EnvironmentDialogueMemory{}; }
};
extern EnvironmentDialogueMemory MODENV_MEMORY;

}  // namespace pelhor

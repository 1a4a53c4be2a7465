// What the response statistics keep between calls during a run.
#pragma once

#include "services/farray.h"

namespace pelhor {

struct ResponseRunState {
    // The covariance pair of the low-frequency motion returned by the last linearisation that ended
    // with results (position cx, velocity cv; n x n, vessel axes at the mean heading, SI), the start
    // of the next one; have_pair tells whether there is one.
    bool have_pair = false;
    FArray<float> saved_cx;
    FArray<float> saved_cv;

    // The state at program start.
    void reset() { *this = ResponseRunState{}; }
};

// The one run state of the response statistics.
extern ResponseRunState RESPONSE_RUN;

}  // namespace pelhor

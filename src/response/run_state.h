// What the response statistics keep between calls during a run.
#pragma once

#include <complex>
#include <vector>

#include "services/farray.h"

namespace pelhor {

struct ResponseRunState {
    // The covariance pair of the low-frequency motion returned by the last linearisation that ended
    // with results (position cx, velocity cv; n x n, vessel axes at the mean heading, SI), the start
    // of the next one; have_pair tells whether there is one.
    bool have_pair = false;
    FArray<float> saved_cx;
    FArray<float> saved_cv;

    // The linearised low-frequency model of the statistics of the low-frequency motion, kept for the
    // run and rebuilt when a caller asks for it: built tells whether a stable one exists. Frequencies
    // w (rad/s), the total, wave-drift and wind-gust force spectra (frequency, p, q), damping and
    // stiffness, the modal data and the position and velocity covariances (vessel axes, SI).
    struct LfModel {
        bool built = false;
        std::vector<float> w;
        FArray<float> total, drift, wind;
        FArray<float> b, k;
        FArray<std::complex<float>> lambda, phi, gamma;
        FArray<float> cx, cv;
    } lf_model;

    // The state at program start.
    void reset() { *this = ResponseRunState{}; }
};

// The one run state of the response statistics.
extern ResponseRunState RESPONSE_RUN;

}  // namespace pelhor

/*
 * Defines the global environment records and the access to the sea state. The setter compares
 * before it overwrites and raises the counter at most once per call, so a reader that remembers
 * the counter can detect a change.
 */
#include "environment/environment_data.h"

#include <cmath>

namespace pelhor {

EnvironmentDat ENVIRONMENT_DAT;
SeaStateDat SEASTATE_DAT;

void GET_SEASTATE_COUNTER(int& counter) { counter = SEASTATE_DAT.counter; }

SeaState GET_SEASTATE() { return SEASTATE_DAT.state; }

namespace {

// Stores one optional value; true when it changed the stored one (a NaN always differs).
template <class T>
bool store(const std::optional<T>& given, T& stored) {
    if (!given.has_value()) return false;
    const bool changed = !(*given == stored);
    stored = *given;
    return changed;
}

}  // namespace

void SET_SEASTATE(const SeaStateUpdate& values) {
    SeaState& s = SEASTATE_DAT.state;
    bool changed = store(values.type, s.type);
    if (values.parameters.has_value()) {
        for (int i = 0; i < 7; ++i) {
            if (!((*values.parameters)[i] == s.parameters[i])) changed = true;
        }
        s.parameters = *values.parameters;
    }
    // The |= operator does not short-circuit, so each value is stored even after a change was
    // found; || would skip the rest.
    changed |= store(values.spreading, s.spreading);
    changed |= store(values.wave_direction, s.wave_direction);
    changed |= store(values.swell_height, s.swell_height);
    changed |= store(values.swell_period, s.swell_period);
    changed |= store(values.swell_deviation, s.swell_deviation);
    changed |= store(values.swell_direction, s.swell_direction);
    if (changed) ++SEASTATE_DAT.counter;
}

float JONSWAP_GAMMA(const float& hs, const float& tp) {
    float& gamma = SEASTATE_DAT.remembered_gamma;
    // Hs 9 and Tp 12 give exp(1.15), about 3.16. Before any computation the remembered 0 is
    // clamped to 1.
    if (hs > 0.0f) gamma = std::exp(5.75f - 1.15f * tp / std::sqrt(hs));
    if (gamma < 1.0f) gamma = 1.0f;
    if (gamma > 5.0f) gamma = 5.0f;
    return gamma;
}

}  // namespace pelhor

// The environment of the moored vessel for the whole run: wind, current on the vessel, the current
// profile of the mooring lines (ENVIRONMENT_DAT) and the sea state behind its store operations with
// a change counter (SEASTATE_DAT). Angles in rad, directions are propagation directions measured
// from north (X1) towards east (X2); dialogues, files and printouts use degrees.
#pragma once

#include "services/farray.h"

#include <array>
#include <optional>

namespace pelhor {

inline constexpr int MAX_CURRENT_LEVELS = 30;

struct EnvironmentDat {
    float current_speed = 0.0f;       // m/s, current on the vessel; 0: none
    float current_direction = 0.0f;   // rad
    int profile_changed = 0;          // 1: line characteristics that depend on the current must be regenerated
    int NLCUR = 0;                    // current levels on the lines: 0 none, 1 constant, 2..30 a profile
    char wind_spectrum = 'H';         // 'D' Davenport, 'H' Harris, 'I' ISO, 'A' API
    float wind_speed = 0.0f;          // m/s mean speed; 0: no wind
    float reference_height = 10.0f;   // m above mean water level
    float wind_direction = 0.0f;      // rad
    float scale_length = 1200.0f;     // m (Davenport, Harris)
    float drag_coefficient = 0.0025f; // surface drag coefficient (Davenport, Harris)
    float frequency_factor = 0.025f;  // API spectrum
    // Levels 1..NLCUR are meaningful: depth (m, downwards, not decreasing), speed (m/s), direction.
    FArray<float> ZLEV = FArray<float>(MAX_CURRENT_LEVELS);
    FArray<float> CURVEL = FArray<float>(MAX_CURRENT_LEVELS);
    FArray<float> CURDIR = FArray<float>(MAX_CURRENT_LEVELS);
    // Current velocity of each level in and normal to the vertical plane of one mooring line (m/s).
    FArray<float> in_plane = FArray<float>(MAX_CURRENT_LEVELS);
    FArray<float> normal = FArray<float>(MAX_CURRENT_LEVELS);

    void reset() { *this = EnvironmentDat{}; }
};
extern EnvironmentDat ENVIRONMENT_DAT;

// Spectrum types of the sea state.
inline constexpr int SPECTRUM_PM1 = 1;        // one-parameter Pierson-Moskowitz
inline constexpr int SPECTRUM_PM2 = 2;        // two-parameter Pierson-Moskowitz
inline constexpr int SPECTRUM_JONSWAP = 3;
inline constexpr int SPECTRUM_NUMERIC = 4;    // the numerical spectrum kept by the wave spectrum store
inline constexpr int SPECTRUM_DPS = 5;        // double-peaked (Torsethaugen)
inline constexpr int SPECTRUM_OCHI_HUBBLE = 6;

// The sea state. The seven parameters by type:
//   1 PM-1: Hs (m); Tz (s), derived as 5 sqrt(Hs)/1.408
//   2 PM-2: Hs (m), Tz (s)
//   3 JONSWAP: Hs (m), Tp (s), beta, gamma, sigma A, sigma B, alpha (as last computed)
//   4 numeric: not used
//   5 DPS: Hs (m), Tp (s)
//   6 Ochi-Hubble: Hs1 (m), Tp1 (s), lambda1, Hs2 (m), Tp2 (s), lambda2, direction of component 2 (rad)
// At start: a JONSWAP sea of height 0 (no waves).
struct SeaState {
    int type = SPECTRUM_JONSWAP;
    std::array<float, 7> parameters{0.0f, 5.0f, 1.25f, 3.3f, 0.07f, 0.09f, 0.0f};
    int spreading = 0;              // exponent n of cos^n spreading; 0: long-crested
    float wave_direction = 0.0f;    // rad; Ochi-Hubble: direction of component 1
    float swell_height = 0.0f;      // m, significant; 0: no swell
    float swell_period = 10.0f;     // s, peak period
    float swell_deviation = 1.0f;   // s, standard deviation of the peak period
    float swell_direction = 0.0f;   // rad
};

// The values a store changes; absent ones stay as stored.
struct SeaStateUpdate {
    std::optional<int> type{};
    std::optional<std::array<float, 7>> parameters{};
    std::optional<int> spreading{};
    std::optional<float> wave_direction{};
    std::optional<float> swell_height{};
    std::optional<float> swell_period{};
    std::optional<float> swell_deviation{};
    std::optional<float> swell_direction{};
};

// The sea-state store. Reach it through GET_SEASTATE, SET_SEASTATE and GET_SEASTATE_COUNTER.
struct SeaStateDat {
    SeaState state;
    int counter = 0;                    // raised by every store that changes something; only grows
    float remembered_gamma = 0.0f;      // the last peakedness JONSWAP_GAMMA computed

    void reset() { *this = SeaStateDat{}; }
};
extern SeaStateDat SEASTATE_DAT;

// The change counter; 0 while nothing has been stored since the start.
void GET_SEASTATE_COUNTER(int& counter);
// A copy of the whole sea state (the parameters are the caller's own copy).
SeaState GET_SEASTATE();
// Stores the given values; the counter rises by one when at least one of them differs from the
// stored value (exact comparison, so a NaN always counts as a change). The seven parameters are
// replaced together when any of them differs.
void SET_SEASTATE(const SeaStateUpdate& values);

// JONSWAP peakedness for Hs (m) and Tp (s): exp(5.75 - 1.15 Tp/sqrt(Hs)) clamped to [1, 5]. With
// Hs <= 0 the value of the last computation (clamped) is returned.
float JONSWAP_GAMMA(const float& hs, const float& tp);

}  // namespace pelhor

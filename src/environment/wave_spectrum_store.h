// The wave spectrum of the present sea state (WAVESPEC_DAT), recomputed only when the sea-state
// store has changed, and the numerical spectrum a user gives. The matrix layout is that of SPEC
// (environment/wave_spectrum.h): row 1 the directions (rad), column 1 the circular frequencies
// (rad/s), densities in m^2 s/rad.
#pragma once

#include "services/farray.h"

#include <cstddef>

namespace pelhor {

inline constexpr int MAX_SPECTRUM_FREQUENCIES = 500;
inline constexpr int MAX_SPECTRUM_DIRECTIONS = 36;

// A read-only view of the leading (NF + 1) x (ND + 1) part of a spectrum matrix, one-based, with
// the storage's column length. It stays valid until the next GET_WAVESPECTRUM or SET_WAVESPECTRUM.
class WaveSpectrumView {
public:
    WaveSpectrumView() = default;
    WaveSpectrumView(const float* data, int nf, int nd, int column_length)
        : data_(data), nf_(nf), nd_(nd), ld_(column_length) {}
    float operator()(int i, int j) const {
        return data_[static_cast<std::size_t>(i - 1) + static_cast<std::size_t>(ld_) * static_cast<std::size_t>(j - 1)];
    }
    int rows() const { return nf_ + 1; }
    int columns() const { return nd_ + 1; }
    int frequencies() const { return nf_; }   // NF
    int directions() const { return nd_; }    // ND
    float frequency(int i) const { return (*this)(i + 1, 1); }
    float direction(int j) const { return (*this)(1, j + 1); }
    float density(int i, int j) const { return (*this)(i + 1, j + 1); }

private:
    const float* data_ = nullptr;
    int nf_ = 0, nd_ = 0, ld_ = 1;
};

struct WavespecDat {
    FArray<float> matrix = FArray<float>(MAX_SPECTRUM_FREQUENCIES + 1, MAX_SPECTRUM_DIRECTIONS + 1);
    int NF = 0;
    int ND = 0;
    int computed_at = 0;   // sea-state change counter at the last computation
    float empty = 0.0f;    // the 1 x 1 spectrum while no sea state exists
    // The numerical spectrum as the user gave it, so that a swell can be added to it afresh.
    FArray<float> numeric;
    int numeric_nf = 0;
    int numeric_nd = 0;

    void reset() { *this = WavespecDat{}; }
};
extern WavespecDat WAVESPEC_DAT;

// The spectrum of the present sea state: the 1 x 1 empty spectrum before any sea-state value has
// been stored; recomputed through SPEC when the sea-state change counter has moved since the last
// computation (report detail 3 or more then prints the WAVE SPECTRUM table on the report unit).
WaveSpectrumView GET_WAVESPECTRUM();

// Stores a numerical spectrum M of (frequencies + 1) rows and (directions + 1) columns in the
// matrix layout, and sets the spectrum type to numeric. Refuses (with the error flag set) fewer
// than 2 frequencies, no direction, more than 500 frequencies or more than 36 directions; a
// refused matrix leaves the stored one as it was.
void SET_WAVESPECTRUM(const FArray<float>& M);

// Writes the WAVE SPECTRUM table of the stored matrix on `unit`.
void PRWSPEC(int unit);

}  // namespace pelhor

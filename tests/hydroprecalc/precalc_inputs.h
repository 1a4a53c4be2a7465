// Inputs of the motion precalculation for the tests and the benchmark: a semi-submersible with
// diagonal mass, added mass, damping and stiffness, its analytic excitation field and slender members.
#pragma once

#include <cmath>
#include <complex>
#include <string>
#include <vector>

#include "services/farray.h"

namespace pelhor::test {

struct PrecalcInputs {
    FArray<float> fre, dir;
    int isympr = 0;
    FArray<float> mass{6, 6}, stiffness{3, 3}, added, damping;
    FArray<std::complex<float>> wff;
    std::vector<float> ws, S;
};

// The excitation of a vessel symmetric about both vertical planes at heading b:
// (4e6·cos b·g, 4e6·sin b·g, 1.5e7·h, 6e7·sin b·g, 6e7·cos b·g, 2e6·sin 2b·g), g = ω·e^(−ω)·(1 + 0.3i),
// h = e^(−ω²/2)·(1 − 0.2i).
inline std::complex<double> semisub_excitation(int dof, double w, double b) {
    const std::complex<double> g = w * std::exp(-w) * std::complex<double>(1.0, 0.3);
    const std::complex<double> h = std::exp(-w * w / 2) * std::complex<double>(1.0, -0.2);
    switch (dof) {
        case 1: return 4e6 * std::cos(b) * g;
        case 2: return 4e6 * std::sin(b) * g;
        case 3: return 1.5e7 * h;
        case 4: return 6e7 * std::sin(b) * g;
        case 5: return 6e7 * std::cos(b) * g;
        default: return 2e6 * std::sin(2 * b) * g;
    }
}

// nf frequencies from w0 in steps dw; nd headings from 0 in steps db; a JONSWAP-free Pierson-Moskowitz
// sea state of Hs 8 m and peak period 12 s on the same frequencies.
inline PrecalcInputs semisub(int nf, double w0, double dw, int nd, double db, int code) {
    PrecalcInputs in;
    in.fre.resize(nf);
    in.dir.resize(nd);
    in.isympr = code;
    for (int i = 1; i <= nf; ++i) in.fre(i) = static_cast<float>(w0 + dw * (i - 1));
    for (int j = 1; j <= nd; ++j) in.dir(j) = static_cast<float>(db * (j - 1));
    const double m[6] = {2e7, 2e7, 2e7, 1.5e10, 1.5e10, 2.5e10};
    const double a[6] = {1e7, 1e7, 2e7, 8e9, 8e9, 1e10};
    const double b[6] = {1e5, 1e5, 3e5, 1e8, 1e8, 5e7};
    const double c[3] = {1.2e7, 3e9, 3e9};
    in.added.resize(6, 6, nf);
    in.damping.resize(6, 6, nf);
    for (int d = 1; d <= 6; ++d) {
        in.mass(d, d) = static_cast<float>(m[d - 1]);
        for (int i = 1; i <= nf; ++i) {
            in.added(d, d, i) = static_cast<float>(a[d - 1]);
            in.damping(d, d, i) = static_cast<float>(b[d - 1]);
        }
    }
    for (int d = 1; d <= 3; ++d) in.stiffness(d, d) = static_cast<float>(c[d - 1]);
    in.wff.resize(6, nd, nf);
    for (int i = 1; i <= nf; ++i)
        for (int j = 1; j <= nd; ++j)
            for (int d = 1; d <= 6; ++d) {
                const auto v = semisub_excitation(d, in.fre(i), in.dir(j));
                in.wff(d, j, i) = {static_cast<float>(v.real()), static_cast<float>(v.imag())};
            }
    const double hs = 8.0, wp = 2 * 3.141592653589793 / 12.0;
    for (int i = 1; i <= nf; ++i) {
        const double w = in.fre(i);
        in.ws.push_back(static_cast<float>(w));
        in.S.push_back(static_cast<float>(5.0 / 16.0 * hs * hs * std::pow(wp, 4) * std::pow(w, -5) *
                                          std::exp(-1.25 * std::pow(wp / w, 4))));
    }
    return in;
}

// The slender members of the semi-submersible: two pontoons and four columns.
inline const char* semisub_members =
    "2 4 0\n0\n-18 -40 -30 40 -30 1 2 10 8\n-18 -40 30 40 30 1 2 10 8\n"
    "30 30 -18 10 1 12\n30 -30 -18 10 1 12\n-30 30 -18 10 1 12\n-30 -30 -18 10 1 12\n";

}  // namespace pelhor::test

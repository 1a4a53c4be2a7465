// The tables of the bundled semi-submersible's vessel file (examples/semisub/semisub.kor) as its
// generator examples/semisub/make_korpa.py forms them, read the way the program reads a vessel table:
// linear between the table's frequencies and held at its end values outside them.
#pragma once

#include <cmath>

namespace pelhor::test {

// The frequencies (rad/s) of every table of semisub.kor.
inline constexpr double semisub_frequencies[9] = {0.35, 0.45, 0.55, 0.65, 0.75, 0.85, 1.0, 1.2, 1.5};

// The table of f at the semi's frequencies, read at w.
template <typename F>
double semisub_table(F f, double w) {
    const auto& t = semisub_frequencies;
    if (w <= t[0]) return f(t[0]);
    if (w >= t[8]) return f(t[8]);
    int i = 0;
    while (w > t[i + 1]) ++i;
    const double s = (w - t[i]) / (t[i + 1] - t[i]);
    return (1.0 - s) * f(t[i]) + s * f(t[i + 1]);
}

// The surge transfer function in head seas, e^(-k 10), k = w^2/g (m/m).
inline double semisub_surge_rao(double w) {
    return semisub_table([](double x) { return std::exp(-x * x / 9.81 * 10.0); }, w);
}

// The mean surge drift coefficient in head seas (N/m^2): the short-wave limit of four columns of 6 m
// radius, 4 (2/3) rho g r, times (k r)^4 / (1 + (k r)^4).
inline double semisub_head_sea_drift(double w) {
    return semisub_table(
        [](double x) {
            const double kr4 = std::pow(x * x / 9.81 * 6.0, 4.0);
            return 4.0 * (2.0 / 3.0) * 1025.0 * 9.81 * 6.0 * kr4 / (1.0 + kr4);
        },
        w);
}

}  // namespace pelhor::test

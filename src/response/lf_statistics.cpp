#include "response/lf_statistics.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <new>
#include <string>
#include <vector>

#include "dialogue/lines.h"
#include "dialogue/questions.h"
#include "dialogue/switches.h"
#include "environment/low_frequency_forces.h"
#include "environment/wave_spectrum_store.h"
#include "model/error_reporter.h"
#include "model/statpar.h"
#include "model/vessel_data.h"
#include "numerics/geometry.h"
#include "numerics/spectral.h"
#include "response/covariance_transform.h"
#include "response/lf_extremes.h"
#include "response/lf_linearisation.h"
#include "response/run_state.h"
#include "services/format.h"
#include "services/units.h"
#include "statics/environmental_force.h"
#include "statics/mooring_force.h"
#include "statics/total_force.h"

namespace pelhor {

namespace {

using Complex = std::complex<float>;
using LfModel = ResponseRunState::LfModel;
constexpr float pi = 3.14159265f;

StaticForce& installed_force() {
    static StaticForce force;
    return force;
}

void fail(int number, std::string_view text, int unit, int& status) {
    PELERR("LFSTAT", number, text, SEV_ERROR, unit);
    ERRSET();
    status = -1;
}

int unit_of(std::span<const int> units, std::size_t entry, int fallback) {
    return units.size() >= entry ? units[entry - 1] : fallback;
}

void write(int unit, const std::vector<std::string>& lines) {
    for (const auto& line : lines) unit_write(unit, line);
}

// The total force spectra, the upper triangle of each frequency's matrix (the yaw of the
// 3-degree-of-freedom model printed as 6).
std::vector<std::string> force_spectra_lines(const LfModel& model) {
    const int n = model.total.extent(2);
    const int nf = static_cast<int>(model.w.size());
    std::vector<std::string> out{"", "", " POWER SPECTRA OF LF FORCE"};
    const auto row = [&](int f, int first_row, int last_row) {
        std::string line = fmt::I(f, 4) + fmt::F(model.w[static_cast<std::size_t>(f - 1)], 6, 3);
        for (int p = first_row; p <= last_row; ++p)
            for (int q = p; q <= n; ++q) line += fmt::E(model.total(f, p, q), 11, 3);
        return line;
    };
    if (n == 3) {
        out.push_back("");
        out.push_back(" No. Omega   Spec11     Spec12     Spec16     Spec22     Spec26     Spec66");
        for (int f = 1; f <= nf; ++f) out.push_back(row(f, 1, 3));
        return out;
    }
    static const char* const headers[6] = {
        " No.    Omega       Spec11     Spec12     Spec13     Spec14     Spec15     Spec16",
        " No.    Omega     Spec22    Spec23    Spec24    Spec25    Spec26",
        " No.    Omega     Spec33    Spec34    Spec35    Spec36",
        " No.    Omega     Spec44    Spec45    Spec46",
        " No.    Omega     Spec55    Spec56",
        " No.    Omega     Spec66"};
    for (int p = 1; p <= 6; ++p) {
        out.push_back("");
        out.push_back(headers[p - 1]);
        for (int f = 1; f <= nf; ++f) out.push_back(row(f, p, p));
    }
    return out;
}

void matrix_lines(std::vector<std::string>& out, const FArray<float>& a) {
    const int n = a.extent(1);
    for (int i = 1; i <= n; ++i) {
        std::string line = " ";
        for (int j = 1; j <= n; ++j) {
            if (j > 1 && (j - 1) % 6 == 0) {
                out.push_back(line);
                line = " ";
            }
            line += fmt::E(a(i, j), 13, 5);
        }
        out.push_back(line);
    }
}

std::vector<std::string> coefficient_lines(const FArray<float>& mass, const LfModel& model) {
    std::vector<std::string> out{"", "", "", "======  COEFFICENT MATRICES OF LINEARIZED LF MODEL ======", "",
                                 "             (Units: kg, N, s, m, rad)", "", fmt::X(15) + "  **** Mass matrix ***",
                                 ""};
    matrix_lines(out, mass);
    out.push_back("");
    out.push_back(fmt::X(15) + " **** Damping matrix ***");
    matrix_lines(out, model.b);
    out.push_back("");
    out.push_back(fmt::X(15) + "**** Stiffness matrix ***");
    matrix_lines(out, model.k);
    return out;
}

std::vector<std::string> eigensystem_lines(const LfModel& model) {
    std::vector<std::string> out{"", "", fmt::X(12) + "*** Eigenvalues ***", ""};
    const int n2 = model.lambda.extent(1);
    for (int j = 1; j <= n2; ++j)
        out.push_back(" " + fmt::I(j, 2) + ": (" + fmt::E(model.lambda(j).real(), 12, 5) + "," +
                      fmt::E(model.lambda(j).imag(), 12, 5) + ")");
    out.push_back("");
    out.push_back("");
    out.push_back(fmt::X(10) + "*** Eigenvectors ***");
    out.push_back("");
    for (int first = 1; first <= n2; first += 3) {
        const int last = std::min(first + 2, n2);
        out.push_back("  Columns " + fmt::I(first, 2) + " - " + fmt::I(last, 2));
        out.push_back("");
        for (int i = 1; i <= n2; ++i) {
            std::string line = fmt::I(i, 2) + ":";
            for (int j = first; j <= last; ++j)
                line += "  (" + fmt::F(model.phi(i, j).real(), 8, 5) + ",  " + fmt::F(model.phi(i, j).imag(), 8, 5) + ")";
            out.push_back(line);
        }
    }
    return out;
}

bool ask(const std::string& question) {
    int file = 0, result = 0, present = 0, answer = 0, status = 0;
    std::array<int, 2> pair{0, 0};
    TEPUYNQ(file, result, pair, question, present, answer, status);
    return status >= 0 && answer == 1;
}

}  // namespace

void set_LFSTAT_force(StaticForce force) { installed_force() = std::move(force); }

StaticForce LFSTAT_force() {
    const StaticForce& installed = installed_force();
    if (installed) return installed;
    return [](std::span<float> f, std::span<const float> x, std::span<const float> v, int unit, int& s) {
        // x is a sample of the offset distribution, not a place the vessel takes
        const LineStateKeeper keep;
        FMTOT(f, x, v, unit, s);
    };
}

void LFSTAT(std::span<const int> units, int nresp, int& recompute, int dialogue, float duration,
            std::span<const float> position, std::span<const float> point, std::span<const float> angles,
            std::span<float> stdev, std::span<float> significant, std::span<float> extreme, std::span<float> tz,
            std::span<float> bandwidth, std::span<float> peak, int& stable, int& status) {
    for (auto out : {stdev, significant, extreme, tz, bandwidth, peak}) std::fill(out.begin(), out.end(), 0.0f);
    status = 0;
    stable = 0;
    const int screen = unit_of(units, 2, 6);
    const int report = unit_of(units, 4, 20);
    const int message = unit_of(units, 11, 6);
    const int ifile = TEPUGSW(3);
    const int iresu = TEPUGSW(4);
    const VesselDat& vessel = VESSEL_DAT;
    const FArray<float>& mass = vessel.mass_r.matrix;
    const int n = static_cast<int>(position.size());
    if (mass.empty()) {
        fail(4, "There is no vessel mass", message, status);
        return;
    }
    // a mass matrix of another model, or outputs shorter than the motions, would be read or written out of bounds
    const auto needed = static_cast<std::size_t>(nresp == 1 ? 1 : n);
    if ((n != 3 && n != 6) || mass.extent(1) != n || mass.extent(2) != n || nresp > n) {
        fail(3, "Number of DOFS must be 3 or 6", message, status);
        return;
    }
    for (auto out : {stdev, significant, extreme, tz, bandwidth, peak})
        if (nresp > 0 && out.size() < needed) {
            fail(3, "Number of DOFS must be 3 or 6", message, status);
            return;
        }
    const WaveSpectrumView spectrum = GET_WAVESPECTRUM();
    if (spectrum.frequencies() < 1) {
        fail(4, "Waves have not been specified", message, status);
        return;
    }
    LfModel& model = RESPONSE_RUN.lf_model;

    // without a stable model from an earlier call the statistics would read a model never made
    if (recompute != 0 || !model.built || model.b.extent(1) != n) {
        model = LfModel{};
        const int nlf = spectrum.frequencies() / 2;
        try {
            model.w.assign(static_cast<std::size_t>(nlf), 0.0f);
            model.total.resize(nlf, n, n);
            model.drift.resize(nlf, n, n);
            model.wind.resize(nlf, n, n);
            model.b.resize(n, n);
            model.k.resize(n, n);
            model.cx.resize(n, n);
            model.cv.resize(n, n);
        } catch (const std::bad_alloc&) {
            model = LfModel{};
            fail(1, "Allocation error", message, status);
            return;
        }
        const float heading = position[static_cast<std::size_t>(n - 1)];
        int fstatus = 0;
        FOSPLF(heading, model.w, model.total, model.drift, model.wind, screen, fstatus);
        if (fstatus < 0) {
            status = fstatus;
            return;
        }
        if (ifile >= 4) write(report, force_spectra_lines(model));
        const std::string wait = "WAIT ........ (linearizing LF model) .....";
        TEPUWBL(1, 1, 1, std::span<const std::string>(&wait, 1));
        const StaticForce force = LFSTAT_force();
        int lstatus = 0, lstable = 0;
        LFLINRZ(position, model.total, model.drift, model.wind, model.w, nlf, mass, model.b, model.k, model.lambda,
                model.phi, model.gamma, model.cx, model.cv, lstable, screen, lstatus, force);
        if (lstatus < 0) {
            status = lstatus;
            return;
        }
        status = lstatus;
        stable = lstable;
        const std::string unstable = " *** SYSTEM IS UNSTABLE ***";
        if (dialogue != 0 && iresu > 0) write(screen, coefficient_lines(mass, model));
        if (stable == 0) unit_write(screen, unstable);
        if (dialogue != 0 && ask("Write to file ?") && ifile > 0) write(report, coefficient_lines(mass, model));
        if (stable == 0) unit_write(report, unstable);
        if (dialogue != 0 && ask("Show eigensystem ?")) {
            if (iresu > 0) write(screen, eigensystem_lines(model));
            if (ask("Write to file ?") && ifile > 0) write(report, eigensystem_lines(model));
        }
        if (stable == 0) return;
        model.built = true;
        recompute = 0;
        if (nresp <= 0) return;
    }
    stable = 1;
    if (nresp <= 0) return;

    // Statistics of the point and direction on the saved model.
    FArray<float> cx = model.cx, cv = model.cv;
    int tstatus = 0;
    COVTRF(point, angles, cx, tstatus);
    if (tstatus >= 0) COVTRF(point, angles, cv, tstatus);
    if (tstatus < 0) {
        fail(3, "Number of DOFS must be 3 or 6", message, status);
        return;
    }
    for (int k = 1; k <= nresp; ++k) stdev[static_cast<std::size_t>(k - 1)] = std::sqrt(std::abs(cx(k, k)));
    const int kind = STATPAR.ISTATE(IEXTYP);
    for (int k = 1; k <= (nresp == 1 ? 1 : n); ++k) {
        const auto c = static_cast<std::size_t>(k - 1);
        STEXTR(kind, STATPAR.QUANTILE, pi, cx(k, k), cv(k, k), 0.0f, duration, significant[c], extreme[c], tz[c]);
    }
    if (STATPAR.ISTATE(IRAYLF) != 0) return;

    std::array<float, 6> total{}, drift{}, wind{}, current{}, fixed{};
    const auto part = [n](std::array<float, 6>& a) { return std::span<float>(a.data(), static_cast<std::size_t>(n)); };
    int estatus = 0;
    FMENV(part(total), part(drift), part(wind), part(current), part(fixed), position, message, estatus);
    if (estatus < 0) {
        status = estatus;
        return;
    }
    const float theta_d = ANGVEC(pi, drift[1], drift[0]);
    int xstatus = 0;
    EXTCTS(screen, nresp, mass, model.b, model.k, model.lambda, model.phi, model.gamma, model.drift, model.wind, model.w,
           point, angles, stdev, duration, theta_d, position, extreme, bandwidth, peak, xstatus);
    if (xstatus < 0) status = xstatus;
}

}  // namespace pelhor

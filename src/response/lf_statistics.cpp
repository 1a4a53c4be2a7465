#include "response/lf_statistics.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <new>
#include <string>
#include <vector>

#include "dialogue/lines.h"
#include "dialogue/questions.h"
#include "dialogue/switches.h"
#include "environment/environment_data.h"
#include "environment/low_frequency_forces.h"
#include "environment/wave_spectrum_store.h"
#include "model/error_reporter.h"
#include "model/line_characteristic.h"
#include "model/statpar.h"
#include "model/vessel_data.h"
#include "numerics/geometry.h"
#include "numerics/spectral.h"
#include "response/covariance_transform.h"
#include "response/lf_covariance.h"
#include "response/lf_extremes.h"
#include "response/lf_linearisation.h"
#include "response/run_state.h"
#include "services/format.h"
#include "services/units.h"
#include "statics/environmental_force.h"
#include "statics/mooring_force.h"
#include "statics/total_force.h"
#include "statics/vertical_balance.h"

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

// The name of degree of freedom k of the n-degree-of-freedom model.
std::string dof_name(int n, int k) {
    static const char* const names[6] = {"SURGE", "SWAY", "HEAVE", "ROLL", "PITCH", "YAW"};
    const int d = n == 3 && k == 3 ? 6 : k;
    return d >= 1 && d <= 6 ? names[d - 1] : "?";
}

// Rotations: degrees of freedom 4 to 6 of six, the third of three.
bool rotation(int n, int k) { return n == 6 ? k >= 4 : k == 3; }

// A mode of the linear model without damping: its place in the eigenvalues (the member of the pair
// with the positive imaginary part), the degree of freedom that holds most of its kinetic energy
// (mass(k, k) |phi(k)|^2) and its period (s).
struct UndampedMode {
    int j = 0, dof = 0;
    float period = 0.0f;
};

std::vector<UndampedMode> undamped_modes(const LfModel& model, const FArray<float>& mass) {
    std::vector<UndampedMode> modes;
    const int n2 = model.lambda.extent(1), n = n2 / 2;
    if (n < 1 || model.phi.extent(1) != n2 || mass.extent(1) != n) return modes;
    const float roundoff = eigenvalue_roundoff(model.lambda);
    for (int j = 1; j <= n2; ++j) {
        const Complex l = model.lambda(j);
        if (std::abs(l.real()) > roundoff || !(l.imag() > 0.0f)) continue;
        UndampedMode mode{j, 1, 2.0f * pi / l.imag()};
        float largest = -1.0f;
        for (int k = 1; k <= n; ++k) {
            const float energy = mass(k, k) * std::norm(model.phi(k, j));
            if (energy > largest) {
                largest = energy;
                mode.dof = k;
            }
        }
        modes.push_back(mode);
    }
    return modes;
}

std::vector<std::string> undamped_lines(const std::vector<UndampedMode>& modes, int n) {
    std::vector<std::string> out;
    for (const auto& m : modes) {
        out.push_back(" *** UNDAMPED LF MODE: " + dof_name(n, m.dof) + ", PERIOD" + fmt::F(m.period, 8, 1) + " s ***");
        out.push_back(fmt::X(5) + "Its LF statistics are unbounded without damping");
    }
    return out;
}

// A warning for every degree of freedom without linearised damping (within 1e-6 of critical).
std::vector<std::string> no_damping_lines(const LfModel& model, const FArray<float>& mass) {
    std::vector<std::string> out;
    const int n = model.b.extent(1);
    for (int k = 1; k <= n; ++k) {
        const float critical = 2.0f * std::sqrt(std::max(model.k(k, k), 0.0f) * std::max(mass(k, k), 0.0f));
        if (model.b(k, k) <= 1.0e-6f * critical) out.push_back(" *** NO LF DAMPING IN " + dof_name(n, k) + " ***");
    }
    return out;
}

// The responses (1 .. count, after the transformation to the point and direction) that an undamped
// mode moves: more than 1e-3 of the mode's largest motion, rotations measured at the yaw radius of
// gyration r.
std::array<bool, 6> unbounded_responses(const LfModel& model, const FArray<float>& mass,
                                        const std::vector<UndampedMode>& modes, std::span<const float> point,
                                        std::span<const float> angles, int count) {
    std::array<bool, 6> out{};
    const int n = mass.extent(1);
    const float m12 = 0.5f * (mass(1, 1) + mass(2, 2));
    const float r = m12 > 0.0f && mass(n, n) > 0.0f ? std::sqrt(mass(n, n) / m12) : 1.0f;
    const auto length = [&](int k) { return rotation(n, k) ? r : 1.0f; };
    for (const auto& mode : modes) {
        FArray<float> u(n, n);
        float largest = 0.0f;
        for (int p = 1; p <= n; ++p) {
            largest = std::max(largest, std::abs(model.phi(p, mode.j)) * length(p));
            for (int q = 1; q <= n; ++q) u(p, q) = (model.phi(p, mode.j) * std::conj(model.phi(q, mode.j))).real();
        }
        int status = 0;
        COVTRF(point, angles, u, status);
        for (int k = 1; k <= count && k <= n; ++k)
            if (status < 0 || std::sqrt(std::abs(u(k, k))) * length(k) > 1.0e-3f * largest)
                out[static_cast<std::size_t>(k - 1)] = true;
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
        // x is a sample of the offset distribution, not a place the vessel takes: its line state is not
        // kept, nor are tensions beyond a table there warned of
        const LineStateKeeper keep;
        const TableLimitPause pause;
        FMTOT(f, x, v, unit, s);
    };
}

bool write_vertical_balance(std::span<const float> position, std::initializer_list<int> units, int message,
                            int& status) {
    if (position.size() != 6) return true;
    // the weight and displacement are no part of the force sum: vessel data that leave weight,
    // buoyancy and lines out of balance would move the mean position the model is linearised about
    std::array<float, 6> force{};
    const std::array<float, 6> at_rest{};
    int force_status = 0;
    LFSTAT_force()(force, position, at_rest, message, force_status);
    // the linearisation's first force would fail the same way
    if (force_status < 0) {
        status = force_status;
        return false;
    }
    const std::vector<std::string> lines = vertical_balance_report(position, force, message, force_status);
    if (force_status < 0) {
        status = force_status;
        return false;
    }
    for (const int unit : units) write(unit, lines);
    return true;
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
    // A calm sea (no wave nor swell) without wind gusts drives no low-frequency motion: every statistic
    // is 0. Its spectrum has one frequency and no direction, so force spectra would have no frequencies.
    // The dialogue asks what it asks of a model, so that answers written for a sea fit a calm one.
    if (spectrum.directions() == 0 && (VESSEL_DAT.wind_flag == 0 || !(ENVIRONMENT_DAT.wind_speed > 0.0f))) {
        model = LfModel{};
        recompute = 0;
        stable = 1;
        if (dialogue != 0) {
            const std::string calm = "Calm sea and no wind: no LF motion";
            TEPUWBL(1, 1, 1, std::span<const std::string>(&calm, 1));
            ask("Write to file ?");
            if (ask("Show eigensystem ?")) ask("Write to file ?");
        }
        return;
    }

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
        if (!write_vertical_balance(position, {screen, report}, message, status)) return;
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
        // undamped modes and degrees of freedom without damping: their statistics would rest on the
        // least damping the covariances allow, so they are named here and left unbounded below
        std::vector<std::string> warnings = no_damping_lines(model, mass);
        if (stable != 0)
            for (auto& line : undamped_lines(undamped_modes(model, mass), n)) warnings.push_back(std::move(line));
        if (dialogue != 0 && iresu > 0) write(screen, coefficient_lines(mass, model));
        if (stable == 0) unit_write(screen, unstable);
        write(screen, warnings);
        if (dialogue != 0 && ask("Write to file ?") && ifile > 0) write(report, coefficient_lines(mass, model));
        if (stable == 0) unit_write(report, unstable);
        write(report, warnings);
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
    const int count = nresp == 1 ? 1 : n;
    for (int k = 1; k <= count; ++k) {
        const auto c = static_cast<std::size_t>(k - 1);
        STEXTR(kind, STATPAR.QUANTILE, pi, cx(k, k), cv(k, k), 0.0f, duration, significant[c], extreme[c], tz[c]);
    }
    // A response an undamped mode moves has no finite statistics: infinite standard deviation,
    // significant amplitude and extreme, no period, rather than the figures of the least damping.
    const std::vector<UndampedMode> undamped = undamped_modes(model, mass);
    const std::array<bool, 6> unbounded = unbounded_responses(model, mass, undamped, point, angles, count);
    const auto mark_unbounded = [&] {
        constexpr float infinite = std::numeric_limits<float>::infinity();
        for (int k = 1; k <= count; ++k) {
            const auto c = static_cast<std::size_t>(k - 1);
            if (!unbounded[c]) continue;
            if (k <= nresp) stdev[c] = infinite;
            significant[c] = extreme[c] = infinite;
            tz[c] = bandwidth[c] = peak[c] = 0.0f;
        }
    };
    if (STATPAR.ISTATE(IRAYLF) != 0) {
        mark_unbounded();
        return;
    }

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
    // the modal integrals of an undamped mode divide by its zero real part: the extremes take the
    // modal data the covariances were computed with
    FArray<Complex> lambda = model.lambda, phi = model.phi;
    if (!undamped.empty()) least_modal_damping(lambda, phi);
    EXTCTS(screen, nresp, mass, model.b, model.k, lambda, phi, model.gamma, model.drift, model.wind, model.w, point,
           angles, stdev, duration, theta_d, position, extreme, bandwidth, peak, xstatus);
    if (xstatus < 0) status = xstatus;
    // a motion the model does not excite has no peaks: the response spectra give it only round-off
    for (int k = 1; k <= count; ++k)
        if (cx(k, k) == 0.0f) {
            const auto c = static_cast<std::size_t>(k - 1);
            extreme[c] = bandwidth[c] = peak[c] = 0.0f;
        }
    mark_unbounded();
}

}  // namespace pelhor

/*
 * Asks for the type of motion and a point on the vessel, then prints the statistics of the
 * specific force there. The wave-frequency (WF) branch turns motion transfer functions into force
 * spectra and takes their moments; the low-frequency (LF) branch linearises the LF model and reads
 * roll and pitch variances from its covariances. Each branch fills a Statistics record, and the
 * extremes are combined when both ran. The calculations finish before the first result block is
 * printed. The point is kept in SPEC_FORCE_POINT, and STATPAR supplies the kind and quantile of
 * the extremes.
 */
#include "response/specific_force.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <string>
#include <vector>

#include "dialogue/questions.h"
#include "environment/low_frequency_forces.h"
#include "environment/wave_spectrum_store.h"
#include "model/error_reporter.h"
#include "model/line_characteristic.h"
#include "model/statpar.h"
#include "model/vessel_data.h"
#include "numerics/geometry.h"
#include "numerics/interpolation.h"
#include "numerics/spectral.h"
#include "response/covariance_transform.h"
#include "response/lf_linearisation.h"
#include "response/lf_statistics.h"
#include "response/motion_command.h"
#include "response/response_dialogue.h"
#include "services/format.h"
#include "services/text.h"
#include "services/units.h"

namespace pelhor {

SpecificForcePoint SPEC_FORCE_POINT;

namespace {

using namespace fmt;
using Complex = std::complex<float>;

constexpr float pi = 3.1415927f;
constexpr float g = 9.81f;
constexpr const char* name = "SPEC_FORCE";

// Components, motions and frequencies are counted from 1 here, as in FArray; this gives the
// matching 0-based index of a std container. k must be at least 1.
std::size_t at(int k) { return static_cast<std::size_t>(k - 1); }

// One entry per component in the order surge, sway, heave, in N/kg except tz (s) and eps2 (no
// unit). The LF branch sets neither heave nor eps2, so these keep their zeros and block() is told
// not to print them.
struct Statistics {
    std::array<float, 3> stdev{}, significant{}, extreme{}, tz{}, eps2{};
};

// Reports the text and sets the command's status together, so a caller only has to return false.
// Pass a callee's negative code as value to keep it; otherwise the status becomes -1.
void fail(std::string_view text, int& status, int value = -1) {
    ERRLIN(name, text, SEV_ERROR);
    status = value;
}

// WF statistics of the three components; false after a reported failure.
bool wf_statistics(float heading, const std::array<float, 3>& point, float duration, Statistics& s, int& status) {
    const VesselDat& v = VESSEL_DAT;
    if (v.wfm_state != 2 || v.wfm.empty()) {
        fail("Wave to motion transfer functions have not been read", status);
        return false;
    }
    const WaveSpectrumView view = GET_WAVESPECTRUM();
    const int nf = view.frequencies(), nd = view.directions();
    std::vector<float> w, response;
    FArray<Complex> h;
    try {
        w.resize(static_cast<std::size_t>(std::max(nf, 0)));
        response.assign(static_cast<std::size_t>(std::max(nf, 0)), 0.0f);
        h.resize(std::max(nf, 0), 1, 6);
    } catch (const std::bad_alloc&) {
        fail("ALLOCATE error", status);
        return false;
    }
    // The transfer functions are interpolated at the spectrum's own frequencies, so the force
    // spectra need no second frequency grid.
    for (int i = 1; i <= nf; ++i) w[at(i)] = view.frequency(i);
    std::array<std::vector<float>, 3> spectra;
    for (auto& s_k : spectra) s_k.assign(static_cast<std::size_t>(std::max(nf, 0)), 0.0f);
    for (int j = 1; j <= nd && nf > 0; ++j) {
        // one direction at a time: the interpolation walks its points forward only
        const float theta[1] = {ANG2PI(view.direction(j) - heading)};
        std::string message(80, ' ');
        TABIPD(v.fre.span(), v.dir.span(), v.wfm, w, theta, h, message);
        // TABIPD reports trouble through the text alone: the message goes in blank, and anything
        // left in it afterwards counts as a failure.
        if (!trimmed(message).empty()) {
            fail(trimmed(message), status);
            return false;
        }
        for (int i = 1; i <= nf; ++i) {
            const std::array<Complex, 6> hm{h(i, 1, 1), h(i, 1, 2), h(i, 1, 3), h(i, 1, 4), h(i, 1, 5), h(i, 1, 6)};
            // The six motions are combined as complex numbers before the modulus is taken, because
            // their phases decide whether the gravity and acceleration parts add or cancel.
            const auto f = specific_force_transfer(hm, w[at(i)], point);
            // Wave directions are treated as independent, so their response spectra add. No
            // direction step enters the sum: density(i, j) has to be the density of the whole
            // direction bin.
            for (int k = 1; k <= 3; ++k) spectra[at(k)][at(i)] += std::norm(f[at(k)]) * view.density(i, j);
        }
    }
    const int kind = STATPAR.ISTATE(IEXTYP);
    for (int k = 1; k <= 3; ++k) {
        float m0 = 0, m1 = 0, m2 = 0, m4 = 0, e2 = 0, q = 0;
        SPMOM(spectra[at(k)], w, nf, m0, m1, m2, m4, e2, q);
        // The zeroth moment of the force spectrum is its variance, hence the square root.
        s.stdev[at(k)] = std::sqrt(m0);
        s.eps2[at(k)] = e2;
        STEXTR(kind, STATPAR.QUANTILE, pi, m0, m2, m4, duration, s.significant[at(k)], s.extreme[at(k)], s.tz[at(k)]);
    }
    return true;
}

// LF statistics of surge and sway; false after a failure (reported here or by the callee).
bool lf_statistics(std::span<const float> position, const std::array<float, 3>& point, float duration, Statistics& s,
                   int screen, int& status) {
    const VesselDat& v = VESSEL_DAT;
    if (v.mass_flag == 0 || v.mass_r.matrix.extent(1) != 6 || v.mass_r.matrix.extent(2) != 6) {
        fail("Vessel mass has not been read", status);
        return false;
    }
    // The integer division keeps twice nlf within the number of wave frequencies, the limit WAVFOR
    // sets for its arrays; 41 wave frequencies give 20 low frequencies.
    const int nlf = GET_WAVESPECTRUM().frequencies() / 2;
    std::vector<float> w;
    FArray<float> total, drift, wind, b, k, cx, cv;
    FArray<Complex> lambda, phi, gamma;
    try {
        w.assign(static_cast<std::size_t>(nlf), 0.0f);
        total.resize(nlf, 6, 6);
        drift.resize(nlf, 6, 6);
        wind.resize(nlf, 6, 6);
        b.resize(6, 6);
        k.resize(6, 6);
        cx.resize(6, 6);
        cv.resize(6, 6);
    } catch (const std::bad_alloc&) {
        fail("ALLOCATE error", status);
        return false;
    }
    int fstatus = 0;
    // Must come before LFLINRZ, which takes the frequencies and the total, drift and wind force
    // spectra from these arrays. position[5] is the heading, so the 6-value position that
    // SPEC_FORCE insists on for LF is a precondition.
    FOSPLF(position[5], w, total, drift, wind, screen, fstatus);
    if (fstatus < 0) {
        status = fstatus;
        return false;
    }
    if (!write_vertical_balance(position, {screen}, screen, status)) return false;
    unit_write(screen, "");
    unit_write(screen, " WAIT....linearizing LF model....");
    int lstatus = 0, stable = 0;
    LFLINRZ(position, total, drift, wind, w, nlf, v.mass_r.matrix, b, k, lambda, phi, gamma, cx, cv, stable, screen,
            lstatus, LFSTAT_force());
    if (lstatus < 0) {
        fail("Error in linearizing LF-model", status, lstatus);
        return false;
    }
    if (stable == 0) {
        ERRLIN(name, "LF-model unstable", SEV_ERROR);
        return false;
    }
    // Two zero angles: the covariances are moved to the point but keep the vessel axes, which
    // lf_specific_force expects.
    const float no_turn[2] = {0.0f, 0.0f};
    int tstatus = 0;
    COVTRF(point, no_turn, cx, tstatus);
    COVTRF(point, no_turn, cv, tstatus);
    if (tstatus != 0) {
        fail("Error when transforming covariance matrices", status, tstatus);
        return false;
    }
    std::array<float, 2> sd{}, sig{}, ext{}, period{};
    // Works on the covariances of position (cx) and velocity (cv); their diagonal entries 4 and 5,
    // roll and pitch, are all it reads.
    lf_specific_force(cx, cv, duration, sd, sig, ext, period);
    for (int c = 1; c <= 2; ++c) {
        s.stdev[at(c)] = sd[at(c)];
        s.significant[at(c)] = sig[at(c)];
        s.extreme[at(c)] = ext[at(c)];
        s.tz[at(c)] = period[at(c)];
    }
    return true;
}

// Builds the text of one result block without writing it, so print() can send the same lines to
// screen and report. The combined block has extremes only and passes lines_of_statistics false;
// the LF block has no eps2 and passes width false. components is 2 for LF, which has no heave.
std::vector<std::string> block(const std::string& title, const std::array<float, 3>& point, const Statistics& s,
                               int components, bool lines_of_statistics, bool width, float duration) {
    static const char* const names[3] = {"SURGE", "SWAY ", "HEAVE"};
    std::vector<std::string> out{"", "", X(9) + title, X(9) + std::string(title.size(), '-')};
    for (auto& line : specified_point_lines(point)) out.push_back(line);
    // The duration is in seconds and is rounded to whole minutes for the heading text only: 10800
    // s prints as 180.
    const long long minutes = std::lround(duration / 60.0f);
    for (int k = 1; k <= components; ++k) {
        out.push_back("");
        out.push_back(X(9) + "Component of motion:   " + names[k - 1]);
        out.push_back(X(9) + "Estimated maximum amplitude (" + I(minutes, 5) + " min. ) ...:" +
                      F(s.extreme[at(k)], 7, 2) + " N/kg");
        if (!lines_of_statistics) continue;
        out.push_back(X(9) + "Significant amplitude ........................:" + F(s.significant[at(k)], 7, 2) +
                      " N/kg");
        out.push_back(X(9) + "Zero crossing period  ........................:" + F(s.tz[at(k)], 7, 2) + " s");
        if (width) out.push_back(X(9) + "Spectrum width parameter .....................:" + F(s.eps2[at(k)], 9, 4));
        out.push_back(X(9) + "Standard deviation ...........................:" + F(s.stdev[at(k)], 7, 2) + " N/kg");
    }
    return out;
}

// Writes the block on the screen and, when the user asks, on the report file; false when the
// question failed (reported with `failure`).
bool print(const std::vector<std::string>& lines, int screen, int report, std::string_view failure, int& status) {
    // The screen copy comes before the question, so the user sees the result before deciding
    // whether to file it.
    response::write_lines(screen, lines);
    int ask_status = 0;
    const int yes = response::yes_no("Write result to file (N)?     ", 0, ask_status);
    if (ask_status < 0) {
        fail(failure, status, ask_status);
        return false;
    }
    if (yes == 1) response::write_lines(report, lines);
    return true;
}

}  // namespace

// The acceleration of the point is -w^2 times its displacement, which is the origin's translation
// plus rotation times lever arm. Gravity adds g times pitch to surge and -g times roll to sway; to
// first order in the angles heave gets none. With w = 0.5, pitch 0.01 rad/m and x3 = -20 (20 m
// above the origin), surge is 9.81 * 0.01 + 0.25 * 0.2 = 0.148 N/kg per metre.
std::array<Complex, 3> specific_force_transfer(std::span<const Complex, 6> h, float w, std::span<const float, 3> point) {
    const float w2 = w * w;
    const float x1 = point[0], x2 = point[1], x3 = point[2];
    return {g * h[4] - w2 * (h[0] + x3 * h[4] - x2 * h[5]), -g * h[3] - w2 * (h[1] - x3 * h[3] + x1 * h[5]),
            -w2 * (h[2] + x2 * h[3] - x1 * h[4])};
}

// Only the gravity part is counted; the slow accelerations are left out. The statistics are made
// for the angle in radians and then multiplied by g, so a pitch variance of 0.0004 gives a
// deviation of 0.02 rad and 0.196 N/kg in surge. The opposite sign of the roll term does not
// matter to a variance.
void lf_specific_force(const FArray<float>& cx, const FArray<float>& cv, float duration, std::span<float, 2> stdev,
                       std::span<float, 2> significant, std::span<float, 2> extreme, std::span<float, 2> tz) {
    const int kind = STATPAR.ISTATE(IEXTYP);
    // surge from pitch (5), sway from roll (4)
    const int angle[2] = {5, 4};
    for (std::size_t c = 0; c < 2; ++c) {
        const int r = angle[c];
        float hs = 0, ext = 0, period = 0;
        // The variances of angle and angular velocity stand in for the spectral moments m0 and m2.
        // No fourth moment is available from the covariances, so 0 is passed.
        STEXTR(kind, STATPAR.QUANTILE, pi, cx(r, r), cv(r, r), 0.0f, duration, hs, ext, period);
        stdev[c] = g * std::sqrt(std::abs(cx(r, r)));
        significant[c] = g * hs;
        extreme[c] = g * ext;
        // Scaling by g changes the size of the force but not its period.
        tz[c] = period;
    }
}

void SPEC_FORCE(std::span<const int> units, std::span<const float> position, float duration, int& status) {
    // every tension found beyond a characteristic table is reported once per line when the command ends
    const TableLimitWatch table_limits("SPEC_FORCE");
    status = 0;
    ERRCLR();
    const int screen = response::unit_entry(units, 2, 6);
    const int report = response::unit_entry(units, 4, 20);
    const bool six = position.size() == 6;
    if (!six && position.size() != 3) return;

    const std::vector<std::string> items = {fixed("WF MOTION (INDUCED BY 1ST-ORDER WAVE FORCES)", 70),
                                            fixed("LF MOTION (BY 2ND-ORDER WAVE FORCES + WIND FORCES)", 70),
                                            fixed("WF + LF MOTION", 70)};
    int choice = -1;
    for (;;) {
        int menu_status = 0;
        choice = response::menu("CALCULATION OF SPECIFIC FORCE", items, 2, -1, menu_status);
        if (menu_status < 0 || choice < 1 || choice > 3) {
            if (menu_status < 0) status = menu_status;
            ERRLIN(name, "Specification of type of motion failed", SEV_ERROR);
            return;
        }
        // A 3-value position has no roll or pitch, from which the LF force is made, so only the WF
        // choice passes with it.
        if (choice == 1 || six) break;
        ERRLIN(name, "LF specific force only if 6-dof LF model is chosen", SEV_ERROR);
        // the menu again; a batch run's next answer was written for another question
        refuse_answer("CALCULATION OF SPECIFIC FORCE", trimmed(items[static_cast<std::size_t>(choice - 1)]),
                      "LF specific force only if 6-dof LF model is chosen");
    }
    const bool wf = choice != 2, lf = choice != 1;

    // A reference into the run's stored point, so the answers below outlast this call.
    std::array<float, 3>& p = SPEC_FORCE_POINT.point;
    if (response::ask_real("X1-coordinate (positive towards bow) [m]:", p[0], -1000.0, 1000.0) < 0 ||
        response::ask_real("X2-coordinate (positive towards starboard) [m]:", p[1], -1000.0, 1000.0) < 0 ||
        response::ask_real("X3-coordinate (positive downwards) [m]:", p[2], -1000.0, 1000.0) < 0)
        return;

    Statistics wf_stats, lf_stats, combined;
    // The heading is the last value in both the 3-value and the 6-value layout.
    const float heading = position.back();
    if (wf && !wf_statistics(heading, p, duration, wf_stats, status)) return;
    if (lf && !lf_statistics(position, p, duration, lf_stats, screen, status)) return;
    if (wf && lf) {
        // The two extremes are not expected at the same moment, so each is paired with the other's
        // significant amplitude and the larger sum is kept. WF 0.8 significant and 1.5 extreme
        // with LF 0.3 and 0.5 gives max(1.3, 1.8) = 1.8 N/kg.
        for (int k = 1; k <= 2; ++k)
            combined.extreme[at(k)] = std::max(wf_stats.significant[at(k)] + lf_stats.extreme[at(k)],
                                               wf_stats.extreme[at(k)] + lf_stats.significant[at(k)]);
        // The LF branch gives no heave force, so the combined heave is the WF extreme alone.
        combined.extreme[2] = wf_stats.extreme[2];
    }

    // A failed file question ends the command here, and the later blocks are not shown.
    if (wf && !print(block("* SPECIFIC FORCE, WF MOTION *", p, wf_stats, 3, true, true, duration), screen, report,
                     "Error in writing result WF-motion", status))
        return;
    if (lf && !print(block("* SPECIFIC FORCE, LF MOTION *", p, lf_stats, 2, true, false, duration), screen, report,
                     "Error in writing result LF-motion", status))
        return;
    if (wf && lf)
        print(block("* SPECIFIC FORCE, WF AND LF MOTION *", p, combined, 3, false, false, duration), screen, report,
              "Error in writing result WF + LF-motion", status);
}

}  // namespace pelhor

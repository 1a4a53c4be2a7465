/*
 * Lets the user pick one motion at a time from a menu and prints its transfer functions to the
 * screen, the report file or both. PRTRFU cuts the requested counts to what the arrays hold, finds
 * wave numbers if a rotation is wanted per unit wave slope, and hands both to tables(), which only
 * builds text. The menu returns after each motion until an answer fails or falls outside 1 to 6.
 */
#include "response/transfer_printout.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "environment/wave_number.h"
#include "model/error_reporter.h"
#include "numerics/geometry.h"
#include "response/response_dialogue.h"
#include "services/format.h"
#include "services/text.h"
#include "services/units.h"

namespace pelhor {

namespace {

constexpr float pi = 3.1415927f;
constexpr float g = 9.81f;
constexpr float to_degrees = 180.0f / pi;

// The order is fixed: the menu choice, the third index of wfm and the place in this list are the
// same number, less one for the list.
const std::array<std::string, 6> dof_names = {"SURGE", "SWAY", "HEAVE", "ROLL", "PITCH", "YAW"};

// A view of the caller's arrays without copies, so it must not outlive the PRTRFU call. nfre and
// ndir are the printed counts, already cut to fit.
struct Table {
    int nfre = 0, ndir = 0;
    std::span<const float> fre, dir;
    const FArray<std::complex<float>>* wfm = nullptr;
    std::string_view id;
};

// The tables of motion m, one per direction (the header lines go with the first).
std::vector<std::vector<std::string>> tables(const Table& t, int m, std::span<const float> wave_number) {
    using namespace fmt;
    std::vector<std::vector<std::string>> out;
    std::string id(t.id.substr(0, std::min<std::size_t>(t.id.size(), 72)));
    // Padding to the full 72 characters puts the closing quotation mark in the same column for
    // short and long texts.
    id.resize(72, ' ');
    std::vector<std::string> lines{"", "", X(20) + "TRANSFER FUNCTIONS IN " + dof_names[static_cast<std::size_t>(m - 1)],
                                   "", "", X(3) + "\"" + id + "\""};
    for (int j = 1; j <= t.ndir; ++j) {
        lines.push_back("");
        lines.push_back(X(20) + "WAVE DIRECTION " + F(t.dir[static_cast<std::size_t>(j - 1)] * to_degrees, 6, 1) +
                        " DEG.");
        lines.push_back("");
        lines.push_back(X(15) + "FRQUENCY      PERIOD    AMPL. RATIO    PHASE");
        lines.push_back(X(15) + "(RAD/SEC)      (SEC)");
        lines.push_back("");
        for (int i = 1; i <= t.nfre; ++i) {
            const float w = t.fre[static_cast<std::size_t>(i - 1)];
            const std::complex<float> h = (*t.wfm)(i, j, m);
            float amplitude = std::sqrt(h.real() * h.real() + h.imag() * h.imag());
            // An empty wave_number means amplitudes per metre of wave. Otherwise it needs a value
            // for each printed frequency, and dividing by k gives the ratio to the wave slope:
            // 0.02 rad/m at k = 0.04 per metre becomes 0.5.
            if (!wave_number.empty()) {
                const float k = wave_number[static_cast<std::size_t>(i - 1)];
                // A wave number near zero, as at zero frequency, would make the ratio blow up; the
                // amplitude then stays per metre.
                if (k > 1e-8f) amplitude /= k;
            }
            const float phase = ATAN2G(h.imag(), h.real()) * to_degrees;
            // a zero frequency has no period; its field is left blank rather than divided by zero
            const std::string period = w > 0.0f ? F(2.0f * pi / w, 5, 2) : X(5);
            lines.push_back(X(17) + F(w, 5, 3) + X(8) + period + X(6) + E(amplitude, 8, 3) + X(6) + F(phase, 6, 1));
        }
        out.push_back(std::move(lines));
        // A moved-from vector has no guaranteed content, so it is emptied before the next
        // direction is collected.
        lines.clear();
    }
    // Without directions the header lines were never moved out, and they come back as the only
    // block.
    if (!lines.empty()) out.push_back(std::move(lines));
    return out;
}

}  // namespace

void PRTRFU(std::span<const int> units, int nfre, int ndir, int nfre_print, int ndir_print, std::span<const float> fre,
            std::span<const float> dir, const FArray<std::complex<float>>& wfm, float depth, std::string_view id) {
    const int screen = response::unit_entry(units, 2, 6);
    const int report = response::unit_entry(units, 4, 20);
    // the counts come from the caller; nothing beyond what the arrays hold is printed
    Table t;
    // Negative counts become 0. An array with fewer than six motions gives no rows, because
    // tables() reads wfm at the chosen motion without checking.
    t.nfre = std::clamp(std::min(nfre_print, nfre), 0,
                        std::min(static_cast<int>(fre.size()), wfm.extent(3) >= 6 ? wfm.extent(1) : 0));
    t.ndir = std::clamp(std::min(ndir_print, ndir), 0, std::min(static_cast<int>(dir.size()), wfm.extent(2)));
    t.fre = fre;
    t.dir = dir;
    t.wfm = &wfm;
    t.id = id;
    // the wave numbers at the depth the vessel file gives, which its reader multiplied the rotations
    // by (a depth below 10 m was taken as deep water here, printing the slopes 3 times too large);
    // without a depth, deep water
    const float h = depth > 0.0f ? depth : 10000.0f;

    std::vector<std::string> items;
    for (const auto& name : dof_names) items.push_back(fixed(name, 69));
    // This answer and the last menu choice are kept outside the loop and offered as defaults the
    // next time round.
    int dimensionless = 0;
    int choice = 1;
    for (;;) {
        int status = 0;
        choice = response::menu(fixed("PRINT TRANSFER FUNCTIONS", 65), items, 1, choice, status);
        if (status < 0 || choice < 1 || choice > 6) return;
        const bool rotation = choice >= 4;
        if (rotation) {
            dimensionless = response::yes_no("Dimensionless relative to wave slope ?", dimensionless, status);
            if (status < 0) return;
        }
        // the wave numbers first: a table is printed whole or not at all
        std::vector<float> k;
        // rotation is tested again because an earlier yes is still stored when a translation is
        // chosen, and translations are not scaled by slope.
        if (rotation && dimensionless == 1) {
            k.resize(static_cast<std::size_t>(t.nfre));
            for (int i = 1; i <= t.nfre; ++i) {
                int wstatus = 0;
                k[static_cast<std::size_t>(i - 1)] = WAVN(pi, fre[static_cast<std::size_t>(i - 1)], g, h, wstatus);
                if (wstatus < 0) {
                    PELERR("PRTRFU", std::nullopt,
                           "Wave number not found for frequency" + fmt::F(fre[static_cast<std::size_t>(i - 1)], 8, 3) +
                               " - transfer functions not printed",
                           SEV_ERROR, screen);
                    ERRSET();
                    // Emptying the list marks the failure for the test after the loop, which goes
                    // back to the menu.
                    k.clear();
                    break;
                }
            }
            // With no frequencies the list is empty without any failure, so the count is tested
            // too and the headings are still printed.
            if (k.empty() && t.nfre > 0) continue;
        }
        const auto blocks = tables(t, choice, k);
        if (response::yes_no("Write to screen ?", 0, status) == 1) {
            for (std::size_t b = 0; b < blocks.size(); ++b) {
                response::write_lines(screen, blocks[b]);
                if (t.ndir > 0) response::pause();
            }
        }
        if (status < 0) return;
        // When both units are the same the tables could only land in the same place twice, so the
        // file question is skipped.
        if (screen != report) {
            if (response::yes_no("Write to file ?", 0, status) == 1)
                for (const auto& block : blocks) response::write_lines(report, block);
            if (status < 0) return;
        }
    }
}

}  // namespace pelhor

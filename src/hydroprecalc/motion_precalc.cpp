#include "hydroprecalc/motion_precalc.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "hydroprecalc/element_file.h"
#include "hydroprecalc/viscous_iteration.h"
#include "model/error_reporter.h"
#include "services/files.h"
#include "services/text.h"
#include "services/units.h"

namespace pelhor {

namespace {

using cfloat = std::complex<float>;

constexpr float pi = 3.1415927f;
constexpr float gravity = 9.81f;
constexpr float water_density = 1025.0f;
constexpr const char* routine = "WAMADM";

// The exchanged form the iteration works on: real and imaginary parts swapped.
cfloat exchanged(cfloat z) { return {z.imag(), z.real()}; }

// One output heading: its value, the input heading it comes from and the motions that change sign.
struct Mapping {
    float heading;
    int source;
    std::array<float, 6> sign;
};

std::array<float, 6> signs(std::initializer_list<int> negated) {
    std::array<float, 6> s{1, 1, 1, 1, 1, 1};
    for (int m : negated) s[static_cast<std::size_t>(m - 1)] = -1.0f;
    return s;
}

// The output headings by the symmetry code. The motions refer to headings shifted by π from those of
// the excitation (code 0), and a symmetry plane gives the heading of its mirror image: β → −β for the
// plane of x and z (sway, roll and yaw change sign), β → π − β for the plane of y and z.
std::vector<Mapping> heading_map(const FArray<float>& dir, int code) {
    const int n = dir.extent(1);
    std::vector<Mapping> map;
    auto add = [&](float heading, int source, std::initializer_list<int> negated) {
        map.push_back({heading, source, signs(negated)});
    };
    if (code == 0) {
        const int h = n / 2;
        for (int m = 1; m <= h + 1; ++m) add(dir(h + m) - pi, h + m, {1, 4});
        for (int m = h + 2; m <= n; ++m) add(dir(m - h) + pi, m - h, {1, 4});
    } else if (code == 1) {
        for (int m = 1; m <= n; ++m) add(pi - dir(n + 1 - m), n + 1 - m, {1, 2, 6});
        for (int m = n + 1; m <= 2 * n - 1; ++m) add(pi + dir(m - n + 1), m - n + 1, {1, 4});
    } else {
        for (int m = 1; m <= n; ++m) add(dir(m), m, {2, 5});
        for (int m = n + 1; m <= 2 * n - 1; ++m) add(pi - dir(2 * n - m), 2 * n - m, {1, 2, 6});
        for (int m = 2 * n; m <= 3 * n - 2; ++m) add(pi + dir(m - 2 * n + 2), m - 2 * n + 2, {1, 4});
        for (int m = 3 * n - 1; m <= 4 * n - 3; ++m) add(2.0f * pi - dir(4 * n - 2 - m), 4 * n - 2 - m, {4, 5, 6});
    }
    return map;
}

// The data's shape, or the text of why it cannot be used.
std::string check_inputs(const FArray<float>& wff_fre, const FArray<float>& wff_dir, int code,
                         const FArray<float>& stiffness, const FArray<float>& added_mass,
                         const FArray<float>& damping, const FArray<cfloat>& wff) {
    const int nf = wff_fre.extent(1), nd = wff_dir.extent(1);
    if (nf < 1 || nd < 1) return "No wave excitation transfer functions are defined";
    if (code < 0 || code > 2) return "Symmetry code of the wave excitation must be 0, 1 or 2, not " + std::to_string(code);
    if (code == 0 && nd % 2 == 0)
        return "Wave excitation without symmetry needs an odd number of headings, not " + std::to_string(nd);
    if (wff.extent(1) != 6 || wff.extent(2) != nd || wff.extent(3) != nf)
        return "Wave excitation table does not match its " + std::to_string(nf) + " frequencies and " +
               std::to_string(nd) + " headings";
    if (added_mass.extent(1) != 6 || added_mass.extent(2) != 6 || added_mass.extent(3) < nf)
        return "Frequency-dependent added mass needs a 6 x 6 matrix for each of " + std::to_string(nf) + " frequencies";
    if (damping.extent(1) != 6 || damping.extent(2) != 6 || damping.extent(3) < nf)
        return "Frequency-dependent damping needs a 6 x 6 matrix for each of " + std::to_string(nf) + " frequencies";
    if (stiffness.extent(1) != 3 || stiffness.extent(2) != 3) return "Hydrostatic stiffness is not a 3 x 3 matrix";
    return {};
}

}  // namespace

void WAMADM(FArray<cfloat>& wfm, FArray<float>& fre, FArray<float>& dir, int& isympr, const FArray<float>& wff_fre,
            const FArray<float>& wff_dir, int wff_isympr, float /*depth*/, const FArray<float>& structural_mass,
            const FArray<float>& stiffness, const FArray<float>& added_mass, const FArray<float>& damping,
            const FArray<cfloat>& wff, std::span<const float> omega_s, std::span<const float> S,
            std::string_view element_file, const UnitList& units, int& status) {
    status = 0;
    ERRCLR();
    if (structural_mass.extent(1) != 6 || structural_mass.extent(2) != 6 || structural_mass.extent(3) != 1) {
        ERRLIN(routine, "Vessel structural mass 6DOF has not been defined", SEV_ERROR);
        status = -1;
        return;
    }
    if (const std::string why = check_inputs(wff_fre, wff_dir, wff_isympr, stiffness, added_mass, damping, wff);
        !why.empty()) {
        ERRLIN(routine, why, SEV_ERROR);
        status = -1;
        return;
    }
    const int nf = wff_fre.extent(1), nd = wff_dir.extent(1);

    // The element file: the name without its leading and trailing blanks, at most 72 characters.
    std::string_view significant = trimmed(element_file);
    significant.remove_prefix(std::min(significant.find_first_not_of(' '), significant.size()));
    std::string name(significant);
    if (name.size() > 72) name.resize(72);
    SlenderModel model;
    {
        const int unit = units(3);
        UnitOpen spec;
        spec.file = name;
        spec.status = "OLD";
        spec.action = "READ";
        std::string why;
        if (const int ios = unit_open(unit, spec); ios != 0) {
            why = "cannot be opened: " + iostat_text(ios);
        } else {
            read_slender_members(unit, model, why);
            unit_close(unit);
        }
        if (!why.empty()) {
            ERRLIN(routine, "Element file " + name + " " + why, SEV_ERROR);
            status = -1;
            return;
        }
    }

    std::vector<float> omega(static_cast<std::size_t>(nf)), k(static_cast<std::size_t>(nf));
    FArray<float> MA(6, 6, nf), B(6, 6, nf), C(6, 6, nf);
    for (int i = 1; i <= nf; ++i) {
        const float w = wff_fre(i);
        omega[static_cast<std::size_t>(i - 1)] = w;
        k[static_cast<std::size_t>(i - 1)] = w * w / gravity;  // deep water, whatever the depth
        for (int c = 1; c <= 6; ++c)
            for (int r = 1; r <= 6; ++r) {
                MA(r, c, i) = structural_mass(r, c) + added_mass(r, c, i);
                B(r, c, i) = damping(r, c, i);
            }
        for (int c = 1; c <= 3; ++c)
            for (int r = 1; r <= 3; ++r) C(r + 2, c + 2, i) = stiffness(r, c);
    }
    // The iteration solves (C − ω²M − iωB)·X = F; the data hold (C − ω²M + iωB)·X = wff. Exchanging the
    // real and imaginary parts on the way in and out turns one into the other.
    FArray<cfloat> F(nf, nd, 6);
    for (int i = 1; i <= nf; ++i)
        for (int j = 1; j <= nd; ++j)
            for (int d = 1; d <= 6; ++d) F(i, j, d) = exchanged(wff(d, j, i));
    std::vector<float> headings(static_cast<std::size_t>(nd));
    for (int j = 1; j <= nd; ++j) headings[static_cast<std::size_t>(j - 1)] = wff_dir(j);

    FArray<cfloat> potential, motion;
    VISITR(omega, k, headings, model.zref, water_density, F, MA, B, C, model, omega_s, S, potential, motion,
           units(2));

    const std::vector<Mapping> map = heading_map(wff_dir, wff_isympr);
    const int nout = static_cast<int>(map.size());
    fre.resize(nf);
    dir.resize(nout);
    wfm.resize(nf, nout, 6);
    for (int i = 1; i <= nf; ++i) fre(i) = omega[static_cast<std::size_t>(i - 1)];
    for (int m = 1; m <= nout; ++m) {
        const Mapping& to = map[static_cast<std::size_t>(m - 1)];
        dir(m) = to.heading;
        for (int i = 1; i <= nf; ++i)
            for (int d = 1; d <= 6; ++d)
                wfm(i, m, d) = to.sign[static_cast<std::size_t>(d - 1)] * exchanged(motion(i, to.source, d));
    }
    isympr = 0;
}

}  // namespace pelhor

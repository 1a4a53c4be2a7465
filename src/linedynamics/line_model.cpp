/*
 * Translates the static line and the vessel data into the tables of the element model. The calls
 * build on each other: element_model_control derives the counts in ICTRL, size_element_model
 * allocates the tables from them, and INISYS checks that input and tables agree before filling
 * them. FEMPAR also draws on ICTRL for the analysis parameters, while FEMARR stands apart and
 * recasts the vessel's transfer functions. Line geometry and top motion change axes on the way,
 * with components 2 and 3 reversed in sign.
 */
#include "linedynamics/line_model.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <utility>

#include "dialogue/questions.h"
#include "model/error_reporter.h"
#include "services/format.h"

namespace pelhor {

namespace {

// INISYS also holds products of these two as literals: 512.5 is RHO/2, 817.83167 is RHO/2 times
// sqrt(8/pi), and 10055.25 is RHO * G. A change of either value must be carried into those
// literals and the plain 9.81f and 1025.0f as well.
constexpr float G = 9.81f;
constexpr float RHO = 1025.0f;

// Strain at which the piecewise-linear curve (strains, tensions) of n points, extended linearly beyond
// its ends, reaches the tension t: the first interval holding t, else the end interval nearer in value.
double strain_at_tension(std::span<const float> strain, std::span<const float> tension, int n, double t) {
    // Needs n of at least 2, since an interval is always read; INISYS calls it just for curves of
    // more than one point.
    const auto X = [&](int i) { return static_cast<double>(strain[static_cast<std::size_t>(i - 1)]); };
    const auto Y = [&](int i) { return static_cast<double>(tension[static_cast<std::size_t>(i - 1)]); };
    int j = 0;
    for (int i = 1; i < n && j == 0; ++i) {
        // The product is zero or negative when t lies between the two tensions or on one of them,
        // so this works for rising and falling intervals.
        if ((Y(i) - t) * (Y(i + 1) - t) <= 0.0) j = i;
    }
    if (j == 0) {
        const int low_end = std::fabs(Y(1) - t) <= std::fabs(Y(n) - t) ? 1 : n - 1;
        j = low_end;
    }
    const double dy = Y(j + 1) - Y(j);
    // A flat interval has no unique strain, so its left end is taken, which also avoids a division
    // by zero.
    if (dy == 0.0) return X(j);
    // The same formula extrapolates. With strains 0 and 0.01 at tensions 0 and 1000, t = 1500
    // gives 0.015.
    return X(j) + (t - Y(j)) * (X(j + 1) - X(j)) / dy;
}

int refuse(int LPU, const std::string& text) {
    PELERR("INISYS", std::nullopt, text, SEV_ERROR, LPU);
    return -1;
}

}  // namespace

// Derives the counts from the segment table by the same rules INISYS applies when it checks them,
// so the two must change together.
void element_model_control(const FArray<int>& ISEG, int NSEG, int bottom_contact, FArray<int>& ICTRL) {
    ICTRL.resize(100);
    NSEG = std::clamp(NSEG, 0, ISEG.size2());
    int nel = 0, nbuoy = 0, neatab = 0;
    for (int j = 1; j <= NSEG; ++j) {
        nel += ISEG(2, j);
        // This is the highest buoy number in use, not the number of segments with a buoy; a number
        // that is skipped still takes up a column in the buoy tables.
        nbuoy = std::max(nbuoy, ISEG(3, j));
        // A single-point segment stores one stiffness, any other its strains and tensions.
        // Segments of 1 and 5 points need 1 + 10 = 11 places.
        neatab += ISEG(4, j) == 1 ? 1 : 2 * ISEG(4, j);
    }
    const int nnode = nel + 1;
    // Words 1, 4, 8 and 69 are the sizes that size_element_model reads back; FEMPAR passes on
    // words 7, 46 and 76.
    const std::pair<int, int> words[] = {{1, NSEG},  {2, 24},   {3, 36},     {4, neatab}, {6, 10},
                                         {7, 3},     {8, nbuoy}, {12, 16},   {13, 1},     {15, 1},
                                         {16, nnode}, {18, 5},   {19, 2},     {20, 3},     {36, 1},
                                         {38, bottom_contact},   {40, 5},     {46, 1},     {47, 1},
                                         {53, 1},    {69, nel},  {75, 1},     {76, 3 * nnode - 6},
                                         {77, 1}};
    for (const auto& [word, value] : words) ICTRL(word) = value;
}

// Negative counts are taken as zero. A chain has one node more than it has elements, and AXPTR one
// entry more than there are segments, so that the last stiffness table has an end too.
void size_element_model(const FArray<int>& ICTRL, ElementModel& model) {
    const int nseg = std::max(ICTRL(1), 0), neatab = std::max(ICTRL(4), 0), nbuoy = std::max(ICTRL(8), 0);
    const int nel = std::max(ICTRL(69), 0), nnode = nel + 1;
    model.SEGGRP.resize(24, nseg);
    model.SEGPRP.resize(36, nseg);
    model.AXSTIF.resize(neatab);
    model.AXPTR.resize(nseg + 1);
    model.ELGEO.resize(10, nel);
    model.ELSEG.resize(nel);
    model.BUOYDF.resize(3, nbuoy);
    model.BUOYPR.resize(9, nbuoy);
    model.NODCOR.resize(3, nnode);
    model.ENVPAR.resize(15);
    model.NODVEC.resize(3, nnode);
    model.ELINER.resize(3 * nel);
    model.ELDRAG.resize(3 * nel);
    model.TOPVEC.fill(0.0);
}

// Reorders the table from (frequency, direction, dof) to the (direction, frequency, dof) that
// TRANOM takes. All six dofs are allocated even when wfm has fewer, and those it lacks are not
// written here.
void FEMARR(FArray<std::complex<float>>& TRFVES, FArray<float>& FREVES, FArray<float>& DIRVES,
            const FArray<std::complex<float>>& wfm, const FArray<float>& fre, const FArray<float>& dir) {
    // the counts are those of the frequency and direction lists, as far as the table holds them
    const int nfreq = std::min(static_cast<int>(fre.size()), wfm.size1());
    const int ndir = std::min(static_cast<int>(dir.size()), wfm.size2());
    const int ndof = std::min(6, wfm.size3());
    FREVES.resize(nfreq);
    DIRVES.resize(ndir);
    TRFVES.resize(ndir, nfreq, 6);
    for (int k = 1; k <= nfreq; ++k) FREVES(k) = fre(k);
    // Mirroring the angle reverses the order, so the list is read backwards to stay increasing, as
    // DLINT's check demands. Directions 0, 1.5 and 3 become about 3.28, 4.78 and 6.28.
    for (int j = 1; j <= ndir; ++j) DIRVES(j) = 6.2831855f - dir(ndir + 1 - j);
    for (int d = 1; d <= ndof; ++d) {
        const float s = d == 1 || d == 4 ? -1.0f : 1.0f;
        for (int k = 1; k <= nfreq; ++k) {
            for (int j = 1; j <= ndir; ++j) {
                // The values must be picked with the same reversed index as DIRVES, or they would
                // belong to the wrong directions.
                const std::complex<float> v = wfm(k, ndir + 1 - j, d);
                TRFVES(j, k, d) = {s * v.real(), s * v.imag()};
            }
        }
    }
}

// Needs ICTRL as element_model_control leaves it. IPARB repeats several words of IPARA, so IPARA
// has to be filled first.
void FEMPAR(const FArray<int>& ICTRL, FArray<int>& IPARA, FArray<int>& IPARB, FArray<int>& element_flags,
            FArray<float>& RPARB, FArray<float>& RPARA, FArray<int>& node_flags, float depth,
            std::span<const float> frequencies, int PN) {
    const int nel = std::max(ICTRL(69), 0);
    element_flags.resize(nel, 1, 1, 1);
    IPARA.resize(50);
    const std::pair<int, int> a[] = {{1, PN}, {2, 3}, {3, 100}, {4, 1}, {5, nel}, {8, nel}, {9, 6}, {10, 1}};
    for (const auto& [word, value] : a) IPARA(word) = value;
    IPARB.resize(50);
    const std::pair<int, int> b[] = {{1, 1},         {2, 1},         {3, 2},          {4, ICTRL(46)},
                                     {6, IPARA(1)},  {8, 1},         {9, 1},          {11, 1},
                                     {12, 1},        {14, IPARA(3)}, {15, IPARA(2)},  {16, 3 * nel},
                                     {17, ICTRL(76)}, {18, ICTRL(7)}, {19, IPARA(9)}, {20, 6},
                                     {21, 1}};
    for (const auto& [word, value] : b) IPARB(word) = value;
    node_flags.resize(nel + 1);
    // Marks the last node, the end of the line away from the anchor.
    node_flags(nel + 1) = 1;
    RPARA.resize(50);
    RPARA(1) = 0.005f;
    // Words 2 and 3 are the alpha and beta that DYNMAT reads: no mass-proportional damping, and a
    // stiffness-proportional part that at w = 1 gives an imaginary part of 5 percent of K.
    RPARA(2) = 0.0f;
    RPARA(3) = 0.05f;
    RPARA(4) = depth;
    // only the frequencies the list holds
    const int n = std::min(PN, static_cast<int>(frequencies.size()));
    if (n >= 1) {
        RPARA(7) = frequencies[0];
        RPARA(8) = frequencies[static_cast<std::size_t>(n - 1)];
    }
    RPARA(9) = 9.81f;
    RPARB.resize(35);
}

// Refuses with -1 before any table is written, so a failed check leaves the model as it was. A
// buoy with no positive volume brings a warning and does not change the returned 0.
int INISYS(const FArray<int>& ICTRL, ElementModel& model, const LineInput& line, int LPU) {
    const int nseg = ICTRL(1), nbuoy = ICTRL(8), nel = ICTRL(69), nnode = nel + 1;
    // every count must fit the tables it indexes before anything is read through it
    if (nseg < 1 || line.ISEG.size2() < nseg || line.ISEG.size1() < 4 || line.RSEG.size2() < nseg ||
        line.RSEG.size1() < 9 || model.SEGGRP.size2() < nseg || model.AXPTR.size() < static_cast<std::size_t>(nseg + 1)) {
        return refuse(LPU, "Segment tables do not hold " + std::to_string(nseg) + " segments");
    }
    int total = 0, neatab = 0;
    for (int i = 1; i <= nseg; ++i) {
        const int np = line.ISEG(4, i), b = line.ISEG(3, i);
        // The curve takes rows 10 to 9 + 2 np of RSEG, so 5 points need 19 rows. A single-point
        // segment uses none of them.
        if (line.ISEG(2, i) < 1 || np < 1 || (np > 1 && 9 + 2 * np > line.RSEG.size1())) {
            return refuse(LPU, "Segment " + std::to_string(i) + " has no elements or too many curve points");
        }
        // Buoy 0 means none. The properties are read from rows 2k to 2k + 5 with k = IBUOY(1, b),
        // hence the lower bound on k and the row count tested.
        if (b < 0 || b > nbuoy || (b > 0 && (b > line.IBUOY.size2() || b > line.RBUOY.size2() ||
                                             line.IBUOY(1, b) < 1 ||
                                             2 * line.IBUOY(1, b) + 5 > line.RBUOY.size1()))) {
            return refuse(LPU, "Buoy " + std::to_string(b) + " of segment " + std::to_string(i) +
                                   " is not in the buoy tables");
        }
        total += line.ISEG(2, i);
        neatab += np == 1 ? 1 : 2 * np;
    }
    // The elements summed over the segments must equal the count in ICTRL exactly, since ranges
    // and node numbers below follow from that sum.
    if (total != nel || model.ELGEO.size2() < nel || model.AXSTIF.size() < static_cast<std::size_t>(neatab) ||
        line.coordinates.size1() < 3 || line.coordinates.size2() < nnode ||
        line.tensions.size() < static_cast<std::size_t>(nnode) || model.NODCOR.size2() < nnode ||
        model.BUOYDF.size2() < nbuoy || model.BUOYPR.size2() < nbuoy || model.ELSEG.size() < static_cast<std::size_t>(nel) ||
        model.ELINER.size() < static_cast<std::size_t>(3 * nel) || model.ELDRAG.size() < static_cast<std::size_t>(3 * nel)) {
        return refuse(LPU, "Node or element tables do not hold " + std::to_string(nel) + " elements");
    }

    // element groups, elements numbered from the anchor segment by segment
    model.SEGGRP.fill(0);
    int e = 1;
    for (int i = 1; i <= nseg; ++i) {
        model.SEGGRP(1, i) = 1;
        // The ranges join without gaps: segments of 4 and 6 elements get 1 to 4 and 5 to 10. ELSEG
        // is the reverse lookup.
        model.SEGGRP(2, i) = e;
        e += line.ISEG(2, i);
        model.SEGGRP(3, i) = e - 1;
        model.SEGGRP(4, i) = line.ISEG(4, i);
        model.SEGGRP(11, i) = line.ISEG(3, i);
        model.SEGGRP(13, i) = 1;
        for (int k = model.SEGGRP(2, i); k <= model.SEGGRP(3, i); ++k) model.ELSEG(k) = i;
    }
    model.ELINER.fill(0.0f);
    model.ELDRAG.fill(0.0f);
    model.SEGPRP.fill(0.0f);
    int p = 1;
    for (int i = 1; i <= nseg; ++i) {
        const float D = line.RSEG(2, i), E = line.RSEG(3, i), fA = line.RSEG(4, i), w = line.RSEG(5, i),
                    r = line.RSEG(6, i), CDn = line.RSEG(7, i), CDt = line.RSEG(8, i);
        // w is the weight in water and r its ratio to the weight in air, both per length. With w =
        // 870 and r = 0.87 the weight in air is 1000, m is about 101.9 and A about 0.0129; r = 1
        // means no displaced volume.
        const float m = w / (r * G);         // mass per length
        const float A = (m - w / G) / RHO;   // displaced volume per length
        const float Ma = RHO * 3.1415927f * D * D * 0.25f;  // cross-flow added mass per length
        model.SEGPRP(1, i) = line.RSEG(1, i);
        model.SEGPRP(3, i) = m;
        model.SEGPRP(4, i) = A;
        model.SEGPRP(7, i) = 512.5f * D * CDt;
        model.SEGPRP(8, i) = model.SEGPRP(9, i) = 512.5f * D * CDn;
        model.SEGPRP(12, i) = model.SEGPRP(13, i) = Ma;
        model.SEGPRP(22, i) = w / r;
        // Weight in air less weight in water, the buoyancy per length: 1000 - 870 = 130 for the
        // same values.
        model.SEGPRP(23, i) = (1.0f / r - 1.0f) * w;
        model.SEGPRP(36, i) = line.RSEG(1, i);
        for (int k = model.SEGGRP(2, i); k <= model.SEGGRP(3, i); ++k) {
            // (rho/2) sqrt(8/pi): the factor of the stochastic drag linearisation
            model.ELINER(3 * k - 2) = RHO * A;
            // The first of an element's three values is along the line and the other two across
            // it; the cross-flow added mass Ma enters just the latter.
            model.ELINER(3 * k - 1) = model.ELINER(3 * k) = RHO * A + Ma;
            model.ELDRAG(3 * k - 2) = 817.83167f * D * CDt;
            model.ELDRAG(3 * k - 1) = model.ELDRAG(3 * k) = 817.83167f * D * CDn;
        }
        // axial stiffness table
        const int np = line.ISEG(4, i);
        const float AD = D * D * 0.7853982f;
        model.AXPTR(i) = p;
        if (np == 1) {
            // One point means a linear material, so the table is the single value EA.
            model.AXSTIF(p) = E * AD * fA;
            p += 1;
        } else {
            for (int j = 1; j <= np; ++j) {
                // RSEG gives the stresses first and the strains after them; the table is stored
                // the other way round, strains first, with the stresses turned into tensions by
                // the area AD and the factor fA.
                model.AXSTIF(p + j - 1) = line.RSEG(9 + np + j, i);
                model.AXSTIF(p + np + j - 1) = AD * line.RSEG(9 + j, i) * fA;
            }
            p += 2 * np;
        }
    }
    // Closes the last table, so segment i occupies AXPTR(i) to AXPTR(i + 1) - 1. Segments of 1 and
    // 5 points give pointers 1, 2 and 12.
    model.AXPTR(nseg + 1) = p;

    // element geometry: the unstretched length that carries the mean static tension
    for (int k = 1; k <= nel; ++k) {
        const int s = model.ELSEG(k), np = line.ISEG(4, s);
        double L2 = 0.0;
        for (int c = 1; c <= 3; ++c) {
            const double d = static_cast<double>(line.coordinates(c, k + 1)) - line.coordinates(c, k);
            L2 += d * d;
        }
        const double L = std::sqrt(L2);
        const double Tm = (static_cast<double>(line.tensions(k)) + line.tensions(k + 1)) / 2.0;
        const auto table = model.AXSTIF.span().subspan(static_cast<std::size_t>(model.AXPTR(s) - 1));
        if (np == 1) {
            const double EA = table[0];
            // Inverts L = L0 (1 + Tm/EA). With L = 100, EA = 1e6 and Tm = 1e4 the unstretched
            // length is about 99.01.
            model.ELGEO(1, k) = L * EA / (EA + Tm);
        } else {
            const auto n = static_cast<std::size_t>(np);
            model.ELGEO(1, k) = L / (1.0 + strain_at_tension(table.first(n), table.subspan(n, n), np, Tm));
        }
        // Rows 2 to 10 start as a 3 x 3 unit matrix, whose diagonal falls on rows 2, 6 and 10.
        for (int c = 2; c <= 10; ++c) model.ELGEO(c, k) = c == 2 || c == 6 || c == 10 ? 1.0 : 0.0;
    }

    for (int b = 1; b <= nbuoy; ++b) {
        model.BUOYDF(1, b) = 3;
        model.BUOYDF(2, b) = 1;
        model.BUOYDF(3, b) = 0;
    }
    for (int i = 1; i <= nseg; ++i) {
        const int b = line.ISEG(3, i);
        if (b == 0) continue;
        const int k = line.IBUOY(1, b);
        const auto v = [&](int row) { return line.RBUOY(2 * k + row, b); };
        const float W = v(0), ch = v(1), cv = v(2), M = v(3), ah = v(4), av = v(5);
        // Volume from mass and weight in water W, which is negative for a floating buoy: M = 1000
        // and W = -10300.5 give 20110.5 / 10055.25 = 2 m^3.
        const float V = (M * 9.81f - W) / 10055.25f;
        if (V <= 0.0f) {
            // what the volume is made of, so that the user can give the mass that is missing
            std::string volume = fmt::G(V, 15, 8);
            volume.erase(volume.find_last_not_of(' ') + 1);
            const std::string lines[6] = {
                "Estimated volume of buoy No." + fmt::I(b, 12) + " is negative:",
                "Vol =" + volume + " m^3",
                "The volume is (mass x g - weight in water)/(rho g): the mass bmass in BUOY",
                "DATA is missing or less than the weight in water / g (a clump weight needs",
                "its own mass). The element method takes bmass and the added masses bmass x",
                "cmh, bmass x cmv as given: without them the point has no mass there."};
            ERRTXT("INISYS", lines, SEV_WARNING);
            int file = 0, result = 0, status = 0;
            std::array<int, 2> pair{0, 0};
            TEPUCON(file, result, pair, 1, status);
        }
        // The cross-flow coefficient and added mass are entered twice, for the two horizontal
        // directions. A volume that brought the warning is stored unchanged.
        const float record[9] = {M, V, ch, ch, cv, M * ah, M * ah, M * av, -W};
        for (int r = 1; r <= 9; ++r) model.BUOYPR(r, b) = record[r - 1];
    }

    const std::array<float, 6>& t = line.top;
    // Reversing axes 2 and 3 together is a half turn about axis 1, so the rotations t[3] to t[5]
    // take the same signs as the translations. NODCOR and NODVEC below must follow the same rule.
    model.TOPVEC = {t[0], -t[1], -t[2], t[3], -t[4], -t[5]};
    const bool has_vector = line.node_vector.size1() >= 3 && line.node_vector.size2() >= nnode;
    for (int n = 1; n <= nnode; ++n) {
        for (int c = 1; c <= 3; ++c) {
            const double sign = c == 1 ? 1.0 : -1.0;
            model.NODCOR(c, n) = sign * line.coordinates(c, n);
            model.NODVEC(c, n) = has_vector ? sign * line.node_vector(c, n) : 0.0;
        }
    }

    // the spring that the first segment's own weight compresses by one radius (none without a radius)
    const float w1 = line.RSEG(5, 1), D1 = line.RSEG(2, 1);
    const float kb = D1 > 0.0f ? w1 / (D1 / 2.0f) : 0.0f;
    // Words 11 to 15 stay zero, as the loop below sets 1 to 10. The bed stiffness kb enters words
    // 4 and 9, and one hundredth of it word 8.
    model.ENVPAR.fill(0.0f);
    // the bed is the plane through the anchor that the static line lies on, at the bottom level there
    const float env[10] = {9.81f, 1025.0f, 1.0f, kb, line.depth, 9.81f, D1 / 2.0f - line.zref, 0.01f * kb, kb,
                           line.slope};
    for (int i = 1; i <= 10; ++i) model.ENVPAR(i) = env[i - 1];
    return 0;
}

}  // namespace pelhor

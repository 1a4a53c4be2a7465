/*
 * Runs the element analysis of one mooring line in one sea. VANADM checks the tables and array
 * sizes, clears the results, builds the element model from the segments, then the matrix topology
 * and the system, and hands everything to FD_PEL, which receives the result arrays. The steps
 * depend on each other in that order, and the first failure ends the call with a message and
 * status -1. Transfer functions are kept in a global state between calls.
 */
#include "linedynamics/element_driver.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>
#include <vector>

#include "linedynamics/line_model.h"
#include "linedynamics/sea_state.h"
#include "linedynamics/system_assembly.h"
#include "numerics/geometry.h"
#include "services/units.h"

namespace pelhor {

// Holds the converted transfer functions together with the number they were made for. It is shared
// by all calls, so calls running at the same time would write to the same tables.
VanadmState VANADM_STATE;

namespace {

std::size_t sz(int n) { return static_cast<std::size_t>(n > 0 ? n : 0); }

// One message line of the driver; the status is then -1.
void refuse(int lpu, const std::string& text, int& ierr) {
    unit_write(lpu, " ERROR in VANADM: " + text);
    ierr = -1;
}

FArray<float> as_array(std::span<const float> v) {
    FArray<float> a(static_cast<int>(v.size()));
    std::copy(v.begin(), v.end(), a.span().begin());
    return a;
}

}  // namespace

void VANADM(std::span<float> tsig, std::span<float> tsigf, std::span<float> textr, std::span<float> tzt, float tdur,
            std::span<const float> vespos, float reldir, int nseg, const FArray<int>& iseg, const FArray<float>& rseg,
            const FArray<float>& node_xyz, std::span<const float> node_tension, const FArray<int>& ibuoy,
            const FArray<float>& rbuoy, const FArray<float>& node_current, int ntfrd,
            const FArray<std::complex<float>>& tfves, std::span<const float> freves, std::span<const float> dirves,
            std::span<const float> frqlst, std::span<const float> splst, const SeaNamed& sea, float wdepth,
            float zanchor, float anbot, int ibotco, int lpu, int& ierr) {
    ierr = 0;
    // every failure names the sea it happened in; FD_PEL names it in its own report
    const auto fail = [&](int unit, const std::string& text, int& status) {
        refuse(unit, text, status);
        write_failed_sea(sea, unit);
    };
    // counts of the line, each checked against the tables it will index
    if (nseg < 1 || nseg > iseg.size2() || nseg > rseg.size2() || iseg.size1() < 4) {
        return fail(lpu, "the line has no segments in its tables", ierr);
    }
    int nel = 0, nbuoy = 0;
    for (int j = 1; j <= nseg; ++j) {
        // Row 2 of the segment table gives elements, row 3 a buoy number. Segments of 10, 20 and 5
        // elements make 35 elements and 36 nodes; a negative count adds nothing.
        nel += std::max(iseg(2, j), 0);
        nbuoy = std::max(nbuoy, iseg(3, j));
    }
    const int nnod = nel + 1;
    if (nel < 1) return fail(lpu, "the line has no elements", ierr);
    if (nbuoy > ibuoy.size2() || nbuoy > rbuoy.size2()) {
        return fail(lpu, "buoy number " + std::to_string(nbuoy) + " is beyond the buoy records", ierr);
    }
    const std::size_t n = sz(nnod);
    // Six vessel values are needed because exactly six are copied to line.top below.
    if (node_xyz.size1() < 3 || node_xyz.size2() < nnod || node_tension.size() < n || tsig.size() < n ||
        tsigf.size() < n || textr.size() < n || tzt.size() < n || vespos.size() < 6) {
        return fail(lpu, "the node or result arrays do not hold " + std::to_string(nnod) + " nodes", ierr);
    }
    const int nfreq = static_cast<int>(frqlst.size());
    if (nfreq >= 2) {
        // the analysis integrates on an equidistant grid: other frequencies would not match their spectrum
        const double step = (static_cast<double>(frqlst[sz(nfreq - 1)]) - frqlst[0]) / (nfreq - 1);
        for (int i = 1; i < nfreq; ++i) {
            if (std::fabs(static_cast<double>(frqlst[sz(i)]) - frqlst[sz(i - 1)] - step) > 0.001 * std::fabs(step)) {
                return fail(lpu, "analysis frequencies are not equidistant", ierr);
            }
        }
    }
    // Cleared after the input checks, so a call refused by one of them leaves the result arrays
    // untouched, while a later failure finds them at zero.
    for (int i = 1; i <= nnod; ++i) tsig[sz(i - 1)] = tsigf[sz(i - 1)] = textr[sz(i - 1)] = tzt[sz(i - 1)] = 0.0f;

    FArray<int> ICTRL;
    element_model_control(iseg, nseg, ibotco, ICTRL);

    VanadmState& s = VANADM_STATE;
    // The tables are recognised by their number alone. Other values under the same ntfrd would not
    // be noticed and the kept tables would be used, so a new set needs a new number.
    if (s.NTFKEY != ntfrd) {
        FEMARR(s.TFV, s.FREV, s.DIRV, tfves, as_array(freves), as_array(dirves));
        s.NTFKEY = ntfrd;
    }
    const float wavdir = ANG2PI(-reldir);

    FArray<int> IPARA, IPARB, IHYD, NODFLG;
    FArray<float> RPARB, RPARA;
    FEMPAR(ICTRL, IPARA, IPARB, IHYD, RPARB, RPARA, NODFLG, wdepth, frqlst, nfreq);

    LineInput line;
    line.ISEG = iseg;
    line.RSEG = rseg;
    line.IBUOY = ibuoy;
    line.RBUOY = rbuoy;
    line.coordinates = node_xyz;
    line.tensions.resize(nnod);
    std::copy(node_tension.begin(), node_tension.begin() + static_cast<std::ptrdiff_t>(n), line.tensions.span().begin());
    line.node_vector = node_current;
    std::copy(vespos.begin(), vespos.begin() + 6, line.top.begin());
    line.depth = wdepth;
    line.zref = zanchor;
    line.slope = anbot;
    ElementModel model;
    // The arrays are sized from ICTRL before INISYS receives the model; the length test that
    // follows reads the node coordinates from it.
    size_element_model(ICTRL, model);
    if (INISYS(ICTRL, model, line, lpu) != 0) return fail(lpu, "Error return from INISYS", ierr);
    // a zero-length element has no direction and would divide by its length in its stiffness
    for (int e = 1; e <= nel; ++e) {
        const double dx = model.NODCOR(1, e + 1) - model.NODCOR(1, e), dy = model.NODCOR(2, e + 1) - model.NODCOR(2, e),
                     dz = model.NODCOR(3, e + 1) - model.NODCOR(3, e);
        // Lengths are computed from the model's coordinates rather than from node_xyz, so the test
        // sees what the stiffness will use.
        if (std::sqrt(dx * dx + dy * dy + dz * dz) < 1.0e-6) {
            return fail(lpu, "element " + std::to_string(e) + " is shorter than 1.0E-6 m", ierr);
        }
    }

    SkylineTopology topology;
    int status = 0;
    BUILDFEM(ICTRL, topology, lpu, status);
    if (status != 0) return fail(lpu, "Error return from BUILDFEM", ierr);
    LineSystem system;
    BUILDSYS(ICTRL, topology, model, ibuoy, rbuoy, system, lpu, status);
    if (status != 0) return fail(lpu, "Error return from BUILDSYS", ierr);

    // Has two values per frequency. A shorter splst leaves the rest at 0, and values beyond that
    // size are ignored.
    std::vector<double> spwave(2 * sz(nfreq), 0.0);
    for (std::size_t i = 0; i < std::min(spwave.size(), splst.size()); ++i) spwave[i] = splst[i];
    FD_PEL(ICTRL, topology, model, system, NODFLG, IPARA, IPARB, IHYD, RPARA, spwave, s.TFV, s.FREV, s.DIRV, wavdir,
           tsig, tsigf, textr, tzt, tdur, sea, lpu, status);
    if (status != 0) return refuse(lpu, "Error return from FD_PEL", ierr);
}

}  // namespace pelhor

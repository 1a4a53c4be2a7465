/*
 * Computes the dynamic tension statistics of the line's nodes in one sea state by solving the
 * motion frequency by frequency and repeating the solution until the linearised drag agrees with
 * the velocities it causes. FD_PEL drives the work: prepare_sea_state sizes and fills the work
 * record, FD1SEA iterates on the drag and leaves the displacements there, and PRINFD_PEL turns
 * those into tensions. All three share one SeaStateWork, so they must run in that order. Unless
 * switched off, FD1SEA and PRINFD_PEL run a second time on a scaled wave spectrum, and that pass
 * replaces the extreme tensions.
 */
#include "linedynamics/sea_state.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "linedynamics/drag_linearisation.h"
#include "linedynamics/element_errors.h"
#include "linedynamics/fairlead_motion.h"
#include "linedynamics/frequency_system.h"
#include "linedynamics/response_variances.h"
#include "linedynamics/skyline_solver.h"
#include "linedynamics/tension_results.h"
#include "linedynamics/wave_kinematics.h"
#include "dialogue/switches.h"
#include "model/statpar.h"
#include "numerics/spectral.h"
#include "services/format.h"
#include "services/units.h"

namespace pelhor {

namespace {

// A negative count becomes 0, so an array sized with it is empty rather than huge. The same
// function turns a 1-based index into an offset, as sz(i - 1).
std::size_t sz(int n) { return static_cast<std::size_t>(n > 0 ? n : 0); }

constexpr float PI_SINGLE = 3.1415927f;

void clear(std::vector<double>& v) { std::fill(v.begin(), v.end(), 0.0); }

// The doubles of frequency k of a (direction, dof, frequency) complex array.
std::span<const double> frequency_slice(const FArray<std::complex<double>>& a, int k) {
    // The first two indices run fastest in storage, so the values of one frequency lie together,
    // and a complex number may be read as two doubles. The empty case returns first because
    // element (1, 1, k) then does not exist.
    const std::size_t n = sz(a.size1()) * sz(a.size2());
    if (n == 0) return {};
    return {reinterpret_cast<const double*>(&a(1, 1, k)), 2 * n};
}

// "Iteration no " (and "Frequency no  ", "Element no   ") lines after a report of FD1SEA.
void where_lines(int LPU, int iteration, int frequency = 0, int element = 0) {
    unit_write(LPU, fmt::X(7) + "Iteration no " + fmt::I(iteration, 4));
    if (frequency > 0) unit_write(LPU, fmt::X(7) + "Frequency no  " + fmt::I(frequency, 4));
    if (element > 0) unit_write(LPU, fmt::X(7) + "Element no   " + fmt::I(element, 4));
}

// The report of a failed sea state: the block number and the sea's Hs and Tp.
void sea_state_failure(const SeaNamed& sea, int LPU, int& IERR) {
    ERRRET("FD_PEL", 7200, LPU, IERR);
    write_failed_sea(sea, LPU);
}

}  // namespace

void write_failed_sea(const SeaNamed& sea, int LPU) {
    unit_write(LPU, "");
    unit_write(LPU, fmt::X(7) + " Sea state block number " + fmt::I(1, 5));
    unit_write(LPU, fmt::X(7) + " Hs = " + fmt::F(sea.hs, 10, 3) + " Tp = " + fmt::F(sea.tp, 10, 3));
    unit_write(LPU, "");
}

// Must run before anything is stored in w, since it discards the former contents of its vectors.
// Negative control counts are taken as 0. A factor 2 in a size of the solver arrays makes room for
// (real, imaginary) pairs.
void size_sea_state_work(const FArray<int>& ICTRL, const FArray<int>& SOLCTL, int NFREQ, int NFV, int NDV,
                         SeaStateWork& w) {
    w.NEL = std::max(ICTRL(69), 0);
    w.NNOD = std::max(SOLCTL(1), 0);
    w.NDOF = std::max(SOLCTL(3), 0);
    w.NPRES = std::max(SOLCTL(9), 0);
    w.NEQ = std::max(SOLCTL(11), 0);
    w.NSKY = std::max(SOLCTL(12), 0);
    w.NFREQ = std::max(NFREQ, 0);
    w.NDIR = 1;
    // With three points per element, point p of element e has the running number (e - 1) * 3 + p:
    // the points of element 4 are 10 to 12. RESVA2 counts them in the same way.
    w.NIPEL = 3;
    w.NIP = w.NIPEL * w.NEL;
    const std::size_t nip = sz(w.NIP), nel = sz(w.NEL), nf = sz(w.NFREQ);
    for (auto* v : {&w.X, &w.Y, &w.ZPT}) v->assign(nip, 0.0);
    w.W.assign(sz(w.NIPEL), 0.0);
    w.XI.assign(sz(w.NIPEL), 0.0);
    w.ELLEN.assign(nel, 0.0);
    w.FREQ.assign(nf, 0.0);
    w.WAVNUM.assign(nf, 0.0);
    // The first NFREQ values belong to the first wave system and the next NFREQ to the second;
    // FD1SEA splits the array at that place.
    w.SPWAVE.assign(2 * nf, 0.0);
    w.IELPT.assign(nip, 0);
    w.ATT.resize(2, w.NIP, w.NFREQ);
    w.ATTF.resize(2, w.NIP);
    w.VMEAN.resize(3, w.NIP);
    w.TELEM.resize(9, w.NEL);
    w.VECTORS.clear();
    w.PHASE.clear();
    w.WDIR.assign(sz(w.NDIR), 0.0);
    w.WDIRW.assign(sz(w.NDIR), 0.0);
    w.TFA.resize(NDV, w.NFREQ, 6);
    w.TFD.resize(w.NDIR, w.NFREQ, 6);
    w.RPXYZ.resize(w.NDIR, w.NPRES, w.NFREQ);
    // TRANOM and TRADIR use this scratch array in turn, so it has the size of the larger need.
    // With 50 analysis frequencies, 30 vessel frequencies, 8 vessel directions and one wave
    // direction that is max(80, 9) = 80 pairs, or 160 doubles.
    w.TFWORK.assign(2 * sz(std::max(w.NFREQ + NFV, NDV + w.NDIR)), 0.0);
    w.CDRAG.resize(3, w.NEL);
    w.CLIND.resize(3, w.NEL);
    w.CINERT.resize(3, w.NEL);
    w.DAMSKY.assign(sz(w.NSKY), 0.0);
    w.A.assign(2 * sz(w.NSKY), 0.0);
    w.N.assign(2 * sz(w.NEQ) * sz(w.NPRES), 0.0);
    w.P.assign(2 * sz(w.NEQ) * sz(w.NDIR), 0.0);
    w.ELLOAD.assign(2 * 12 * sz(w.NDIR), 0.0);
    w.EM.assign(144, 0.0);
    w.PREWORK.assign(2 * sz(w.NPRES), 0.0);
    // One block of 2 NDOF NDIR doubles per frequency. With 33 dofs and one direction a block has
    // 66 doubles, and that of frequency 3 starts at offset 132.
    w.DISP.assign(2 * sz(w.NDOF) * sz(w.NDIR) * nf, 0.0);
    w.VARU.resize(w.NIP, 6);
    w.VARR.resize(w.NIP, 6);
    w.COVRU.resize(w.NIP, 9);
    w.SDREL.resize(w.NIP, 6);
    w.DRGAMP.resize(3, w.NIP);
    w.SPDISP.resize(w.NNOD, w.NFREQ, 3);
    w.SPCROS.resize(w.NNOD, w.NFREQ, 12);
    w.VARND.resize(w.NNOD, 3);
    w.WORK12.resize(w.NFREQ, 12);
    for (auto* v : {&w.OLDX, &w.OLDY, &w.OLDZ}) v->assign(nip, 0.0);
    w.WORK1.assign(nf, 0.0);
    w.WORK2.assign(nf, 0.0);
    w.RESULT.assign(6 * nf, 0.0);
    w.TFBLK.assign(10 * sz(w.NDIR), 0.0);
    w.ST.assign(nf, 0.0);
}

// Fixed-point iteration on the standard deviations SDREL of the relative velocity: they give the
// damping, the damping gives the motion, and the motion gives new deviations. On return DISP holds
// the last solution and ITER the number of the last iteration. Reaching the iteration limit is
// reported but leaves IERR at 0, so the caller goes on with the last iterate.
void FD1SEA(const FArray<int>& ICTRL, const SkylineTopology& topology, const ElementModel& model,
            const LineSystem& system, const FArray<int>& IPARA, const FArray<int>& IPARB, const FArray<int>& IHYD,
            const FArray<float>& RPARA, SeaStateWork& w, int& ITER, int LPU, int& IERR) {
    IERR = 0;
    ITER = 0;
    const int nnodis = IPARB(18);
    if (nnodis != 3 && nnodis != 6 && nnodis != 12) {
        IERR = -1;
        ERRRET("FD1SEA", 7010, LPU, IERR);
        unit_write(LPU, fmt::X(7) + "WRONG ELEMENT TYPE - NNODIS = " + fmt::I(nnodis, 4));
        unit_write(LPU, fmt::X(7) + "LEGAL VALUES 3, 6 AND 12 ( BAR AND BEAM )");
        unit_write(LPU, fmt::X(7) + "CHECK FEM PROGRAM OF VANTIR INTERFACE !");
        unit_write(LPU, "");
        return;
    }
    const int nel = ICTRL(69), nfreq = w.NFREQ, ndir = w.NDIR, nip = w.NIP, maxit = IPARB(14);
    const int iwaves = IPARA(11), second = IPARB(13), ndof2 = 2 * w.NDOF, neq2 = 2 * w.NEQ;
    const float tol = RPARA(1);
    const int lcol = 6;  // element load column: two nodes of three dofs
    // FD_PEL calls this twice with the same w. Clearing the response here makes the second pass
    // start from a line at rest and not from the first pass; geometry, attenuation factors and
    // wave vectors are kept.
    for (auto* v : {&w.DAMSKY, &w.A, &w.DISP, &w.OLDX, &w.OLDY, &w.OLDZ}) clear(*v);
    for (auto* a : {&w.VARU, &w.VARR, &w.COVRU, &w.SDREL, &w.SPDISP, &w.VARND, &w.WORK12}) a->fill(0.0);
    w.SPCROS.fill({0.0, 0.0});
    const std::span<const double> spwave1(w.SPWAVE.data(), sz(nfreq)), spwave2(w.SPWAVE.data() + nfreq, sz(nfreq));
    // The particle velocities do not depend on the line's response, so their covariances are
    // formed once, ahead of the iteration. They do depend on SPWAVE, which is why a scaled
    // spectrum needs a new call of FD1SEA.
    PARVAR(nip, nfreq, ndir, ndir, second, w.WDIR, w.FREQ, w.WORK1, w.WORK2, spwave2, spwave1, w.WDIRW, w.ZPT, w.ATT,
           w.VARU, iwaves, LPU, IERR);
    if (IERR == 0) {
        // COVRU and VARR are still zero here, so the first damping rests on the water's motion
        // past a line that does not move.
        STADEV(nip, w.IELPT, w.VMEAN, w.COVRU, w.VARR, w.VARU, w.ZPT, w.SDREL, w.TELEM, w.DRGAMP, IHYD.span(), iwaves,
               LPU, IERR);
    }
    if (IERR != 0) {
        ERRRET("FD1SEA", 7100, LPU, IERR);
        return;
    }
    ITER = 1;
    // With no iterations allowed, DISP stays zero and ITER is 1.
    if (maxit < 1) return;
    const FArray<int>& MEQNO = topology.MEQNO;
    for (int k = 1;; ++k) {
        ITER = k;
        // The damping depends on SDREL and not on the frequency, so one matrix per iteration
        // serves the whole frequency loop.
        HYDAMP(w.NIPEL, topology.SOLCTL, MEQNO, topology.MPENOD, topology.MENOD, topology.MSKY, topology.CCOEF,
               topology.MPMCEQ, topology.MCDOF, w.TELEM, nel, w.CDRAG, w.CLIND, w.W, w.SDREL, w.ZPT, w.ELLEN,
               topology.MPNDOF, w.EM, w.DAMSKY, LPU, IERR);
        if (IERR < 0) break;
        for (int i = 1; i <= nfreq; ++i) {
            const double omega = w.FREQ[sz(i - 1)];
            // P gathers the loads of all elements at one frequency and later holds the solution,
            // so it must start from zero again. ELLOAD is cleared too: without waves WAVLOD is
            // skipped and zeros are assembled.
            clear(w.P);
            clear(w.ELLOAD);
            if (iwaves != 0) {
                for (int p = 1; p <= nip; ++p) w.ATTF(1, p) = w.ATT(1, p, i), w.ATTF(2, p) = w.ATT(2, p, i);
            }
            for (int e = 1; e <= nel; ++e) {
                if (iwaves != 0) {
                    // The wave load uses SDREL through the linearised drag, so it changes from one
                    // iteration to the next and cannot be kept from an earlier one.
                    WAVLOD(w.ELLEN[sz(e - 1)], omega, w.VECTORS[sz(i - 1)], w.ATTF, w.CINERT.column(e),
                           w.TELEM.column(e).first<9>(), w.CDRAG.column(e), w.CLIND.column(e), w.W, w.SDREL, lcol,
                           ndir, w.NIPEL, nip, e, w.ELLOAD);
                }
                ASLOAD(w.P, w.ELLOAD, topology.MENOD, topology.MPENOD, MEQNO, topology.MPNDOF, neq2, lcol, ndir, e);
            }
            const std::span<const double> rp = frequency_slice(w.RPXYZ, i);
            if (w.NEQ > 0) {
                // The order matters: DYNMAT forms the system matrix A and the coupling N to the
                // driven dofs, PRELOD uses N to bring the driven motions into P, and COMSOL then
                // replaces the loads in P by the solution. A is formed anew for each frequency
                // because omega enters it.
                DYNMAT(w.A, w.N, system.SKYK, system.RCOUP, system.SKYM, w.DAMSKY, RPARA, omega, w.NSKY, w.NEQ,
                       w.NPRES);
                if (w.NPRES > 0) PRELOD(w.P, w.N, rp, w.NEQ, ndir, w.NPRES, w.PREWORK);
                COMSOL(w.A, w.P, topology.MSKY, 1.0e-6, neq2, ndir, LPU, 3, IERR);
            }
            // a line of one element has no free dof: its displacements are the driven motions
            const std::span<double> disp(w.DISP.data() + sz(i - 1) * sz(ndof2) * sz(ndir), sz(ndof2) * sz(ndir));
            if (IERR == 0) {
                // Joins the solved free dofs in P and the driven motions rp into the full
                // displacement vector of this frequency, which PRISPC then turns into node
                // spectra.
                DINORE(disp, w.P, rp, w.WDIRW, MEQNO, w.NPRES, ndof2, neq2, 2 * ndir, w.PREWORK, LPU, IERR);
                PRISPC(i, ndir, ndir, ndof2, w.NNOD, 0, ndir, topology.MPNDOF, model.NODCOR,
                       w.WAVNUM[sz(i - 1)], spwave2[sz(i - 1)], spwave1[sz(i - 1)], w.WDIR, disp, w.WDIRW, w.SPDISP, w.SPCROS, LPU, IERR);
            }
            if (IERR != 0) {
                ERRRET("FD1SEA", 7300, LPU, IERR);
                where_lines(LPU, k, i);
                return;
            }
        }
        // Stands after the frequency loop because its integrals need the spectra of all
        // frequencies.
        RESVA2(nel, nip, w.NNOD, nfreq, w.NIPEL, topology.MENOD, topology.MPENOD, w.WORK12, w.SPCROS, w.FREQ, w.ATT,
               w.SPDISP, w.VARND, w.COVRU, w.VARR, LPU, IERR, iwaves != 0);
        if (IERR < 0) break;
        // STADEV overwrites SDREL, so the values that gave this iteration's damping are saved
        // first, for the averaging and for the convergence test.
        for (int p = 1; p <= nip; ++p) {
            w.OLDX[sz(p - 1)] = w.SDREL(p, 1);
            w.OLDY[sz(p - 1)] = w.SDREL(p, 2);
            w.OLDZ[sz(p - 1)] = w.SDREL(p, 3);
        }
        STADEV(nip, w.IELPT, w.VMEAN, w.COVRU, w.VARR, w.VARU, w.ZPT, w.SDREL, w.TELEM, w.DRGAMP, IHYD.span(), iwaves,
               LPU, IERR);
        if (IERR < 0) break;
        for (int p = 1; p <= nip; ++p) {
            // Taking the mean of old and new values damps swings between iterations. The test
            // below sees the averaged value, so half of the raw change: old 0.80 and new 1.00 give
            // 0.90, and a change of 0.10 is tested. Columns 4 to 6 keep their new values.
            w.SDREL(p, 1) = 0.5 * (w.SDREL(p, 1) + w.OLDX[sz(p - 1)]);
            w.SDREL(p, 2) = 0.5 * (w.SDREL(p, 2) + w.OLDY[sz(p - 1)]);
            w.SDREL(p, 3) = 0.5 * (w.SDREL(p, 3) + w.OLDZ[sz(p - 1)]);
        }
        int converged = 0;
        CONTES(nip, tol, w.SDREL.column(1), w.SDREL.column(2), w.SDREL.column(3), w.OLDX, w.OLDY, w.OLDZ, converged,
               LPU, IERR);
        if (IERR < 0) break;
        // DISP was solved with the damping of the old deviations; within the tolerance it is
        // accepted without another solution.
        if (converged == 1) return;
        if (k >= maxit) {
            int count = k;
            ERRRET("FD1SEA", 7200, LPU, count);
            where_lines(LPU, k);
            IERR = 0;
            return;
        }
    }
    // a failure inside the iteration ends it with its status: its results are not those of a solution
    ERRRET("FD1SEA", 7200, LPU, IERR);
    where_lines(LPU, ITER);
}

// Needs DISP from FD1SEA and the same SPWAVE that FD1SEA used. R1 receives the standard deviation,
// R2 the significant value, R3 the extreme for the duration TDUR and R4 the period, at the nodes.
// On a failure the nodes of the elements already handled have been overwritten.
void PRINFD_PEL(std::span<float> R1, std::span<float> R2, std::span<float> R3, std::span<float> R4, float TDUR,
                const SkylineTopology& topology, const LineSystem& system, const FArray<int>& IPARB,
                SeaStateWork& w, int LPU, int& IERR) {
    IERR = 0;
    const int nfreq = w.NFREQ, nnod = w.NNOD;
    const int ictrl[5] = {nfreq, w.NDIR, IPARB(8), 6, IPARB(18)};
    const int kind = STATPAR.ISTATE(IEXTYP);
    for (int e = 1; e <= w.NEL; ++e) {
        CALFOR(e, 1, w.NDOF, w.NDIR, topology.MENOD, topology.MPENOD, topology.MPNDOF, ictrl, system.EMATT, w.DISP,
               w.RESULT, w.TFBLK, LPU, IERR);
        if (IERR < 0) {
            ERRRET("PRINFD_PEL", 7100, LPU, IERR);
            return;
        }
        for (int k = 1; k <= nfreq; ++k) {
            // RESULT has six values per frequency and the first is used, so frequency 3 reads
            // offset 12. Its square times the wave spectrum is the response spectrum, whose zeroth
            // moment m0 is the variance.
            const double h = w.RESULT[6 * sz(k - 1)];
            w.ST[sz(k - 1)] = h * h * w.SPWAVE[sz(k - 1)];
        }
        double m0 = 0, m1 = 0, m2 = 0, m4 = 0;
        TRMOM(w.ST, w.FREQ, nfreq, m0, m1, m2, m4);
        // An element's results go to its first node. In a line of 10 elements this fills nodes 1
        // to 10, and node 11 gets its values from the copy after the loop.
        const int p = topology.MENOD(topology.MPENOD(e));
        float hs = 0, extreme = 0, tz = 0;
        STEXTR(kind, STATPAR.QUANTILE, PI_SINGLE, static_cast<float>(m0), static_cast<float>(m2),
               static_cast<float>(m4), TDUR, hs, extreme, tz);
        R1[sz(p - 1)] = static_cast<float>(std::sqrt(m0));
        R2[sz(p - 1)] = hs;
        R3[sz(p - 1)] = extreme;
        R4[sz(p - 1)] = tz;
    }
    // the top node is only the second end of the last element: it repeats the node before it
    if (nnod >= 2) {
        for (auto r : {R1, R2, R3, R4}) r[sz(nnod - 1)] = r[sz(nnod - 2)];
    }
}

// Each step feeds the next: sizing comes first, BERNT sets the frequencies, wave numbers and point
// positions, TRANOM brings the vessel's transfer functions to those frequencies, TRADIR derives
// the driven node motions from them, and WAVKIN uses the positions and wave numbers.
void prepare_sea_state(const FArray<int>& ICTRL, const SkylineTopology& topology, const ElementModel& model,
                       const FArray<int>& node_flags, const FArray<int>& IPARA, const FArray<float>& RPARA,
                       std::span<const double> SPWAVE, const FArray<std::complex<float>>& TRFVES,
                       const FArray<float>& FREVES, const FArray<float>& DIRVES, float WAVDIR, SeaStateWork& w,
                       const SeaNamed& sea, int LPU, int& IERR) {
    IERR = 0;
    const int nfv = static_cast<int>(FREVES.size()), ndv = static_cast<int>(DIRVES.size());
    size_sea_state_work(ICTRL, topology.SOLCTL, IPARA(1), nfv, ndv, w);
    const int nel = w.NEL, nfreq = w.NFREQ;
    // element geometry and coefficients in the layouts of the kernels
    for (int e = 1; e <= nel; ++e) {
        // Row 1 of ELGEO is the unstretched length, so the nine direction cosines are taken from
        // rows 2 to 10.
        for (int r = 1; r <= 9; ++r) w.TELEM(r, e) = model.ELGEO(r + 1, e);
        for (int k = 1; k <= 3; ++k) {
            w.CDRAG(k, e) = model.ELDRAG(3 * (e - 1) + k);
            w.CINERT(k, e) = model.ELINER(3 * (e - 1) + k);
        }
    }
    // Copies no more than both arrays hold. If the caller gives NFREQ values, the second wave
    // system keeps the zeros from the sizing.
    std::copy(SPWAVE.begin(), SPWAVE.begin() + static_cast<std::ptrdiff_t>(std::min(SPWAVE.size(), w.SPWAVE.size())),
              w.SPWAVE.begin());
    const float env[4] = {RPARA(4), RPARA(7), RPARA(8), RPARA(9)};
    BERNT(nfreq, w.NIPEL, nel, ICTRL(36), topology.MENOD, topology.MPENOD, model.NODCOR, model.NODVEC, w.TELEM, env,
          w.ELLEN, w.X, w.Y, w.ZPT, w.W, w.FREQ, w.WAVNUM, w.ATT, w.VMEAN, w.XI, w.IELPT, w.NIP, LPU, IERR);
    TRANOM(ndv, nfv, nfreq, FREVES.span(), w.FREQ, TRFVES, w.TFA, w.TFWORK, static_cast<int>(w.TFWORK.size()), LPU,
           IERR);
    if (IERR != 0) {
        ERRRET("FD_PEL", 7020, LPU, IERR);
        write_failed_sea(sea, LPU);
        return;
    }
    w.WDIR[0] = WAVDIR;
    w.WDIRW[0] = 1.0;
    if (w.NPRES > 0 && ICTRL(53) != 0) {
        // one vessel, its motion reference point the vessel position; the nodes it drives by their flags
        FArray<double> vesrec(18, 1);
        for (int c = 1; c <= 3; ++c) vesrec(c, 1) = model.TOPVEC[sz(c - 1)];
        const std::vector<int> counts = {0, 0, ndv};
        TRADIR(1, w.NDIR, nfreq, w.NPRES, w.NNOD, topology.MEQNO, topology.MPNDOF, node_flags.span(), counts, vesrec, 0,
               DIRVES.span(), w.WDIR, model.NODCOR, w.TFA, w.TFD, w.TFWORK, w.RPXYZ, static_cast<int>(w.TFWORK.size()),
               LPU, IERR);
        if (IERR != 0) {
            sea_state_failure(sea, LPU, IERR);
            return;
        }
    }
    WAVKIN(w.NIP, nfreq, w.NDIR, w.WDIR, w.X, w.Y, w.WAVNUM, w.IELPT, w.TELEM, w.VECTORS, w.PHASE, IERR);
}

// The work record is local, so nothing carries over between calls and the caller's spectrum is not
// changed by the scaling. R1, R2 and R4 come from the first pass; R3 comes from the second pass if
// there is one.
void FD_PEL(const FArray<int>& ICTRL, const SkylineTopology& topology, const ElementModel& model,
            const LineSystem& system, const FArray<int>& node_flags, const FArray<int>& IPARA,
            const FArray<int>& IPARB, const FArray<int>& IHYD, const FArray<float>& RPARA,
            std::span<const double> SPWAVE, const FArray<std::complex<float>>& TRFVES, const FArray<float>& FREVES,
            const FArray<float>& DIRVES, float WAVDIR, std::span<float> R1, std::span<float> R2, std::span<float> R3,
            std::span<float> R4, float TDUR, const SeaNamed& sea, int LPU, int& IERR) {
    SeaStateWork w;
    prepare_sea_state(ICTRL, topology, model, node_flags, IPARA, RPARA, SPWAVE, TRFVES, FREVES, DIRVES, WAVDIR, w, sea,
                      LPU, IERR);
    if (IERR != 0) return;
    int iterations = 0;
    FD1SEA(ICTRL, topology, model, system, IPARA, IPARB, IHYD, RPARA, w, iterations, LPU, IERR);
    if (IERR == 0) PRINFD_PEL(R1, R2, R3, R4, TDUR, topology, system, IPARB, w, LPU, IERR);
    if (IERR != 0) return sea_state_failure(sea, LPU, IERR);
    const int top = w.NNOD;
    // without a dynamic tension at the top there is no level to scale the sea state to
    if (STATPAR.ISTATE(IRAYWF) != 0 || top < 1 || !(R1[sz(top - 1)] > 0.0f)) return;
    const float r = R3[sz(top - 1)] / R1[sz(top - 1)];
    // If the damping did not change, the second pass would give back the first extreme: sigma = 20
    // kN and extreme = 76 kN give r = 3.8 and c = 7.22, the deviation grows by sqrt(c) = 2.687 to
    // 53.7 kN, and sqrt(2) times that is 76 kN. A different result therefore shows the effect of
    // the drag at the higher level. The top node's c serves the whole line.
    const float c = 0.5f * r * r;
    for (double& s : w.SPWAVE) s *= c;
    // The second pass linearises the drag at the extreme level: of its statistics only the standard
    // deviation is used, as sqrt(2) sigma_2 for the extreme. The significant value and the period stay
    // those of the sea state itself; the scaled sea state's would be sqrt(c) times too large and
    // belong to no sea that the line sees.
    const std::vector<float> first_extreme(R3.begin(), R3.end());
    // Separate arrays keep the second pass from overwriting the first pass's R1, R2 and R4, which
    // are results of the sea state itself.
    std::vector<float> sigma2(R1.size(), 0.0f), significant2(R1.size(), 0.0f), extreme2(R1.size(), 0.0f),
        period2(R1.size(), 0.0f);
    FD1SEA(ICTRL, topology, model, system, IPARA, IPARB, IHYD, RPARA, w, iterations, LPU, IERR);
    if (IERR == 0) PRINFD_PEL(sigma2, significant2, extreme2, period2, TDUR, topology, system, IPARB, w, LPU, IERR);
    // If the second pass fails, R3 still holds the first pass's extremes and IERR is not 0.
    if (IERR != 0) return sea_state_failure(sea, LPU, IERR);
    for (std::size_t i = 0; i < R3.size(); ++i) R3[i] = 1.4142135f * sigma2[i];
    if (TEPUGSW(SW_RESULT) >= 5) {
        unit_write(LPU, " Element method: second pass on the wave spectrum scaled to the extreme level");
        unit_write(LPU, "   Top node: extreme/sigma r =" + fmt::F(r, 8, 4) + "   spectrum scale c = r**2/2 =" +
                            fmt::F(c, 9, 4));
        unit_write(LPU, "   Node  ---- first pass (sea state) ---  --- second pass ---    Extreme   Extreme/");
        unit_write(LPU, "            Sigma      Tz   Extreme          Sigma      Tz   sqrt(2) S2     Sigma");
        unit_write(LPU, "             (kN)     (s)      (kN)           (kN)     (s)        (kN)");
        for (const int n : {top, 1}) {
            const std::size_t i = sz(n - 1);
            // Divides the second pass's extreme by the first pass's deviation, with 0 printed for
            // a node without dynamic tension.
            const float ratio = R1[i] > 0.0f ? R3[i] / R1[i] : 0.0f;
            unit_write(LPU, fmt::I(n, 7) + fmt::F(R1[i] / 1000.0f, 10, 2) + fmt::F(R4[i], 8, 3) +
                                fmt::F(first_extreme[i] / 1000.0f, 10, 2) + fmt::F(sigma2[i] / 1000.0f, 15, 2) +
                                fmt::F(period2[i], 8, 3) + fmt::F(R3[i] / 1000.0f, 13, 2) + fmt::F(ratio, 10, 3));
        }
    }
}

}  // namespace pelhor

// The frequency-domain analysis of one line model in one sea state: the drag-linearisation iteration
// (damping from the relative-velocity statistics, the complex system at every analysis frequency, the
// response variances, new statistics, relaxation and convergence test), the tension statistics of
// every node, and the driver that prepares the wave kinematics and the driven top motion and runs
// a second pass on the scaled sea state for extremes beyond the Rayleigh assumption.
//
// One wave direction (the sea state's), weight 1; the driven dofs are those of the anchor (fixed) and
// of the top node (following the vessel). Work arrays are sized once per line by size_sea_state_work;
// nothing is allocated in the iteration.
#pragma once

#include <complex>
#include <span>
#include <vector>

#include "linedynamics/line_model.h"
#include "linedynamics/system_assembly.h"
#include "services/farray.h"

namespace pelhor {

// Per-line arrays of the analysis (double precision unless stated).
struct SeaStateWork {
    int NEL = 0, NNOD = 0, NDOF = 0, NEQ = 0, NSKY = 0, NPRES = 0, NFREQ = 0, NDIR = 1, NIPEL = 3, NIP = 0;
    // points, frequencies and wave kinematics
    std::vector<double> X, Y, ZPT, W, XI, ELLEN, FREQ, WAVNUM, SPWAVE;
    std::vector<int> IELPT;
    FArray<double> ATT, ATTF, VMEAN, TELEM;
    std::vector<FArray<double>> VECTORS, PHASE;
    // wave direction and weights, driven motion
    std::vector<double> WDIR, WDIRW;
    FArray<std::complex<double>> TFA, TFD, RPXYZ;
    std::vector<double> TFWORK;
    // element coefficients (3, NEL): drag, linear damping, inertia
    FArray<float> CDRAG, CLIND, CINERT;
    // frequency loop
    std::vector<double> DAMSKY, A, N, P, ELLOAD, EM, PREWORK, DISP;
    // covariances and linearisation
    FArray<double> VARU, VARR, COVRU, SDREL, DRGAMP, SPDISP, VARND, WORK12;
    FArray<std::complex<double>> SPCROS;
    std::vector<double> OLDX, OLDY, OLDZ, WORK1, WORK2;
    // results
    std::vector<double> RESULT, TFBLK, ST;
};

// Sizes (and clears) the work of a line model (ICTRL, SOLCTL of its topology) with NFREQ analysis
// frequencies and vessel transfer functions of NFV frequencies and NDV directions.
void size_sea_state_work(const FArray<int>& ICTRL, const FArray<int>& SOLCTL, int NFREQ, int NFV, int NDV,
                         SeaStateWork& work);

// The drag-linearisation iteration of one sea state on the prepared work (points, frequencies,
// spectrum SPWAVE, direction, driven motion RPXYZ): at most IPARB(14) iterations; ITER the last one.
// IERR 0 (converged, or the warning at label 7200 after the last iteration); negative on failure, with
// the error report under "FD1SEA" (labels 7010, 7100, 7200, 7300, 7400).
void FD1SEA(const FArray<int>& ICTRL, const SkylineTopology& topology, const ElementModel& model,
            const LineSystem& system, const FArray<int>& IPARA, const FArray<int>& IPARB, const FArray<int>& IHYD,
            const FArray<float>& RPARA, SeaStateWork& work, int& ITER, int LPU, int& IERR);

// Tension statistics of every node from the iteration's displacements: per element the tension
// transfer function of its first end (CALFOR), the spectrum |H|^2 S, its moments and the short-term
// statistics of STATPAR's kind and quantile over TDUR; node n of element n gets R1 = sigma, R2 the
// significant value, R3 the extreme, R4 the zero-crossing period; the top node repeats node NNOD - 1.
// IERR 0, or CALFOR's status (reported under "PRINFD_PEL", label 7100).
void PRINFD_PEL(std::span<float> R1, std::span<float> R2, std::span<float> R3, std::span<float> R4, float TDUR,
                const SkylineTopology& topology, const LineSystem& system, const FArray<int>& IPARB,
                SeaStateWork& work, int LPU, int& IERR);

// The sea state a line is analysed in, as a failure report names it: significant wave height (m) and
// peak period (s).
struct SeaNamed {
    double hs = 0.0, tp = 0.0;
};

// The lines that name the sea a failure of the element method happened in, after the failure's own
// report: "Sea state block number", then "Hs =" and "Tp =".
void write_failed_sea(const SeaNamed& sea, int LPU);

// The preparation of the sea state of a line: work sized, element coefficients, points, frequencies,
// wave numbers and attenuation, the vessel transfer functions at the analysis frequencies and the
// direction WAVDIR, the driven top motion RPXYZ (nodes flagged in node_flags follow the vessel) and
// the wave factors. IERR 0, or negative with the report under "FD_PEL", which names the sea `sea`.
void prepare_sea_state(const FArray<int>& ICTRL, const SkylineTopology& topology, const ElementModel& model,
                       const FArray<int>& node_flags, const FArray<int>& IPARA, const FArray<float>& RPARA,
                       std::span<const double> SPWAVE, const FArray<std::complex<float>>& TRFVES,
                       const FArray<float>& FREVES, const FArray<float>& DIRVES, float WAVDIR, SeaStateWork& work,
                       const SeaNamed& sea, int LPU, int& IERR);
// The same for a sea state that has no name to report.
inline void prepare_sea_state(const FArray<int>& ICTRL, const SkylineTopology& topology, const ElementModel& model,
                              const FArray<int>& node_flags, const FArray<int>& IPARA, const FArray<float>& RPARA,
                              std::span<const double> SPWAVE, const FArray<std::complex<float>>& TRFVES,
                              const FArray<float>& FREVES, const FArray<float>& DIRVES, float WAVDIR,
                              SeaStateWork& work, int LPU, int& IERR) {
    prepare_sea_state(ICTRL, topology, model, node_flags, IPARA, RPARA, SPWAVE, TRFVES, FREVES, DIRVES, WAVDIR, work,
                      SeaNamed{}, LPU, IERR);
}

// The sea state of one line: points, frequencies and wave numbers, the vessel transfer functions
// (model convention, TRFVES (NDV, NFV, 6)) at the analysis frequencies and the wave direction WAVDIR,
// the driven top motion, the wave factors, the iteration and the tension statistics; without
// STATPAR's Rayleigh switch for wave-frequency tension a second pass on the spectrum scaled by
// 0.5 (R3/R1)^2 at the top node (skipped when R1 there is 0): R3 then is sqrt(2) times the second
// pass's standard deviation at every node; R1, R2 and R4 stay the first pass's (the sea state's own).
// With the result switch IRESU at 5 the scale and both passes' statistics at the top and the anchor
// are written on LPU. SPWAVE: 2 NFREQ spectral values. IERR 0, or negative with the report under
// "FD_PEL", which names the sea state `sea`.
void FD_PEL(const FArray<int>& ICTRL, const SkylineTopology& topology, const ElementModel& model,
            const LineSystem& system, const FArray<int>& node_flags, const FArray<int>& IPARA,
            const FArray<int>& IPARB, const FArray<int>& IHYD, const FArray<float>& RPARA,
            std::span<const double> SPWAVE, const FArray<std::complex<float>>& TRFVES, const FArray<float>& FREVES,
            const FArray<float>& DIRVES, float WAVDIR, std::span<float> R1, std::span<float> R2, std::span<float> R3,
            std::span<float> R4, float TDUR, const SeaNamed& sea, int LPU, int& IERR);

}  // namespace pelhor

// Motion of the line model's driven end: the vessel's motion transfer functions interpolated to the
// analysis frequencies and wave directions, and the complex motion of every node connected to a vessel
// as the prescribed motion of the model's constrained dofs.
//
// Vessel transfer functions: complex values by vessel direction (the directions of all vessels one after
// another), frequency and dof 1 to 6 (surge, sway, heave, roll, pitch, yaw). Vessel records VESREC
// (18, vessels): rows 1 to 3 the vessel's motion reference point in model axes. RPXYZ (NDIR, NPRES,
// NFREQ): the motion of each prescribed dof, numbered j by its constraint equation (MEQNO = -j).
// 2 pi is the single-precision 6.2831855 throughout.
#pragma once

#include <complex>
#include <span>

#include "services/farray.h"

namespace pelhor {

// Linear interpolation of YIN over XIN (NIN points) at XOUT (NOUT points, in increasing order) into
// YOUT; outside XIN the end intervals are extended. With checked = 0 it first checks that XIN (and,
// when NOUT > 1, XOUT) increase strictly and sets checked = 1; a failed check gives IERR -1 with a
// report under "DLINT " (label 1011 for XIN, 1012 for XOUT). A table of one point gives YIN(1), an
// empty one 0.
void DLINT(std::span<const double> YIN, std::span<double> YOUT, std::span<const float> XIN,
           std::span<const double> XOUT, int NIN, int NOUT, int& checked, int LPU, int& IERR);

// The vessel transfer functions TFV (NDIRV, NFREV, 6) interpolated over the vessel frequencies FREV to
// the analysis frequencies FREQ: TFA (NDIRV, NFREQ, 6), the real and imaginary parts exchanged (the
// interpolated imaginary part becomes the real part). Below the first and above the last vessel
// frequency the table's end values are held, not extended. The vessel data hold T with the time factor
// e^(+i w t) (as WAMIT): the motion Re(T A e^(+i w t)) for the wave whose elevation along X3 (down) is
// Re(A e^(+i w t)) at the vessel origin. The line model solves with e^(-i w t), its wave's upward
// elevation Re(i A e^(i (phi - w t))) with the phase phi of WAVKIN: it needs i conj(T), which is
// exactly the exchange. So the
// fairlead runs its orbit the way the vessel does (a motion that leads another in T leads it in the
// model) and in step with the model's waves; T in model axes comes from FEMARR (surge and roll negated).
// WORK: MAXWRK values, at least 2 (NFREV + NFREQ).
// IERR 0; -1 when an interpolation fails (label 1000 + dof or 2000 + dof under "TRANOM") or when
// the work array is too small (after a warning with the first index beyond it; nothing is written).
void TRANOM(int NDIRV, int NFREV, int NFREQ, std::span<const float> FREV, std::span<const double> FREQ,
            const FArray<std::complex<float>>& TFV, FArray<std::complex<double>>& TFA, std::span<double> WORK,
            int MAXWRK, int LPU, int& IERR);

// The frequency-interpolated transfer functions TFA interpolated over each vessel's directions DIRV to
// the analysis directions DIRS (NDIR): TFD (NDIR, NFREQ, 6 NVES), dof d of vessel v in column
// 6 (v - 1) + d; then the prescribed motion RPXYZ (CREPMA). Vessel v has NDIRVS(2 v + 1) directions;
// each analysis direction is first brought into the vessel's range by +-2 pi (in place). NODVES (NNOD):
// the vessel of each node (0 none); vessel v uses record IOFF + v. WORK: MAXWRK values, at least
// 2 (directions of a vessel + NDIR). IERR 0 or -1 (reported under "TRADIR"), as TRANOM.
void TRADIR(int NVES, int NDIR, int NFREQ, int NPRES, int NNOD, const FArray<int>& MEQNO, const FArray<int>& MPNDOF,
            std::span<const int> NODVES, std::span<const int> NDIRVS, const FArray<double>& VESREC, int IOFF,
            std::span<const float> DIRV, std::span<double> DIRS, const FArray<double>& XNODE,
            const FArray<std::complex<double>>& TFA, FArray<std::complex<double>>& TFD, std::span<double> WORK,
            FArray<std::complex<double>>& RPXYZ, int MAXWRK, int LPU, int& IERR);

// Prescribed motion of the nodes connected to a vessel: u = (T1, T2, T3) + (T4, T5, T6) x r, r the node
// less the vessel's reference point, followed by the rotations (T4, T5, T6); dof d of the node whose
// MEQNO is -j receives component d in RPXYZ(direction, j, frequency). RPXYZ is cleared first.
// IERR 0, or -1 (reported under "CREPMA" with " *** Too many dofs at intermediate node") for a
// connected node of more than six dofs.
void CREPMA(int NDIR, int NFREQ, int NPRES, int NNOD, const FArray<int>& MEQNO, const FArray<int>& MPNDOF,
            std::span<const int> NODVES, const FArray<double>& XNODE, const FArray<std::complex<double>>& TFD,
            FArray<std::complex<double>>& RPXYZ, const FArray<double>& VESREC, int IOFF, int LPU, int& IERR);

}  // namespace pelhor

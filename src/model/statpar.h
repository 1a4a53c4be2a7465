// Statistical parameters and program state: the program-wide error flag, the quantile of the
// extreme-value computations and the 14-element state vector that tells the menus and computations
// which parts of the system exist (mooring system, thrusters, ATA, transfer functions) and whether
// the static external force is up to date. The short-term duration is held by the main program.
#pragma once

#include "services/farray.h"

namespace pelhor {

// Elements of ISTATE (1-based). Elements 1, 2, 3, 5 and 11 carry no meaning and stay 0.
enum IstateElement : int {
    IMTFST = 4,   // motion transfer functions: 0 not read, 2 read
    ITHRDF = 6,   // thrusters defined: 1 at least one thruster, 0 none
    IMOODF = 7,   // mooring system defined: 1 yes, 0 no
    ILTFRD = 8,   // line-dynamics transfer-function file read: 1 yes
    IATA = 9,     // ATA state: -1 not defined, 0 off, 1 on, 2 on with >= 3 ATA-controlled components
    ISTFOR = 10,  // static external force state: 1 up to date, 0 to be recomputed
    IRAYLF = 12,  // 1: low-frequency motion maxima from Rayleigh peaks; 0: non-Rayleigh
    IRAYWF = 13,  // 1: wave-frequency tension maxima from Rayleigh peaks; 0: non-Rayleigh
    IEXTYP = 14,  // kind of maximum: 0 expected, 1 most probable, 2 from QUANTILE
};

struct StatPar {
    static constexpr int istate_size = 14;
    int IERRFL = 0;          // program error flag; reached through ERRGET/ERRSET/ERRCLR/ERRLIN/ERRTXT
    float QUANTILE = 0.9f;   // quantile of kind-2 maxima, 0.1 .. 0.999
    FArray<int> ISTATE{istate_size};  // ISTATE(1..14); IATA starts at -1

    StatPar() { reset(); }
    // The start values of the run.
    void reset();
};

// The one block of the run.
extern StatPar STATPAR;

}  // namespace pelhor

/*
 * Defines the run's parameter block and restores its start values.
 */
#include "model/statpar.h"

namespace pelhor {

StatPar STATPAR;

void StatPar::reset() {
    IERRFL = 0;
    QUANTILE = 0.9f;
    ISTATE.resize(istate_size);
    ISTATE(IATA) = -1;
}

}  // namespace pelhor

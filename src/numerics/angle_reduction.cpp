/*
 * Two truncating steps: whole turns go first, then the outer half-turn folds.
 */
#include "numerics/angle_reduction.h"

#include <cmath>

namespace pelhor {

float ANGRED(float p, float a) {
    const float two_p = 2.0f * p;
    const float r = a - two_p * std::trunc(a / two_p);
    return r - two_p * std::trunc(r / p);
}

}  // namespace pelhor

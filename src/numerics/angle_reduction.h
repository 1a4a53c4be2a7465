// Reduction of an angle into a principal range.
#pragma once

namespace pelhor {

// The angle a reduced into -p..p for a half period p > 0: r = a - 2p trunc(a / 2p), then
// r - 2p trunc(r / p), in single precision. An r of exactly p gives -p and of exactly -p gives p.
float ANGRED(float p, float a);

}  // namespace pelhor

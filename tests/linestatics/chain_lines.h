// The system file of the whole-program runs of single chain lines.
#pragma once

namespace pelhor::test {

// Two 800 m chain lines (1000 N/m in water, EA 1e11 N/m2 x 0.007854 m2 = 7.854e8 N) of one catenary
// characteristic, fairleads 10 m and anchors 110 m deep, flat frictionless bed.
inline const char* const two_chains = R"(' Two chain lines of one catenary characteristic on a flat frictionless bed
VESSEL POSITION
Two chain lines in 110 m water
   0.0          0.0          0.0          0.0
LINE DATA
     1      1      1      0      1
   40.0         0.0
   0.0          800.0        0.0
LINE DATA
     2      1      1      0      1
  -40.0         0.0
   180.0        800.0        0.0
LINE CHARACTERISTIC DATA
     1
     2     40      1
     1      1      0
   0.0          10.0         110.0        2000.0       0.0
     1      0     20      0    800.0      1    6000.0      2
   1  0.1000  1.0E8    1.0000   1.0        0.8100   1.0000   0.2000
END
)";

}  // namespace pelhor::test

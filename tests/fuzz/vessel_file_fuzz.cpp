// The vessel-file readers on any file: the first byte chooses the reader and the degrees of freedom
// (bit 0: 6 degrees of freedom; bits 1 to 3: the mass from a KORPA file, the mass from a WAMIT output
// file, the current and damping coefficients, the wind coefficients, the WAMIT run parameters), the
// rest is the file.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_support.h"
#include "hydroprecalc/wamit_parameters.h"
#include "model/error_reporter.h"
#include "model/vessel_data.h"
#include "vesseldata/current_coefficients.h"
#include "vesseldata/vessel_mass.h"
#include "vesseldata/wind_coefficients.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace pelhor;
    if (size < 1) return 0;
    const int dof6 = data[0] & 1;
    const int reader = (data[0] >> 1) % 5;
    fuzz::batch_dialogue(true);
    ERRCLR();
    const std::string file = fuzz::write_input(reader == 1 || reader == 4 ? "vessel.out" : "vessel.kor", data + 1, size - 1);
    static VesselDat vessel;
    vessel.reset();
    int status = 0;
    if (reader == 4) {
        WamitParameters wamit;
        WAMPAR(54, file, wamit, 6, status);
    } else if (fuzz::open_input(10, file)) {
        switch (reader) {
        case 0: RMASS(1, 10, dof6, vessel, 6, status); break;
        case 1: RMASS(3, 10, dof6, vessel, 6, status); break;
        case 2: RDRACO(10, dof6, vessel, 6, status); break;
        default: RWINCO(10, dof6, vessel, 6, status); break;
        }
    }
    units_reset();
    return 0;
}
